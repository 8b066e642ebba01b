/*
 * Checks the rows that list, for each point of the constraint series, its surface with the lowest
 * safety factor, and the choice of the surfaces a selected row shows. Surfaces are tied to points
 * by the label "series*point", with the series counted from 0 and the point from 1. Element 0 of a
 * surface list is a filler, so a row's surface index starts from 1 and MostraSuperficiRiga takes 0
 * for a row without a surface.
 */
#include "reinforced/verifiche_composite_tr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/array_util.h"
#include "verifiche_fixture.h"

namespace vardo {
namespace {

using test::Elenco;
using test::Serie;
using test::Superficie;

TEST(RigheVerificheComposite, EachPointTakesItsOwnLowestValidSurface) {
  // The kind, 0 or 3, gives " Compound" or " Tieback", while the label uses the position in this
  // list: the points of kind 3 are "1*1" to "1*3".
  const std::vector<RecordSerieVincolo> serie = {
      Serie(0, {{10.5f, 10.0f}, {12.25f, 11.0f}}),
      Serie(3, {{14.0f, 16.0f}, {15.0f, 16.0f}, {16.0f, 16.0f}}),
  };
  // Indexes run from 1 in this order: the first 1.10 is 2, the 1.3 is 5. "1*30" has the lowest
  // factor here and would win row "1*3" if labels were matched by their beginning.
  const auto superfici = Elenco({
      Superficie("0*1", 1.25f), Superficie("0*1", 1.10f, 8.125f, 20.0f, 12.5f),
      Superficie("0*1", 1.10f), Superficie("1*1", 20.0f),  // no valid result
      Superficie("1*2", 1.3f),                             // equal to the required factor
      Superficie("1*3", 1.31f), Superficie("1*30", 0.5f),  // another point's label
  });
  const auto righe = RigheVerificheComposite(serie, superfici, 1.3f, ',');
  ASSERT_EQ(righe.size(), 5u);

  struct Atteso {
    const char* chiave;
    const char* punto;
    const char* cerchio;
    const char* fs;
    const char* tipo;
    const char* indice;
    bool soddisfatta;
  };
  // Numbers have at most two decimals and no trailing zeros; 8.125 lies halfway and goes to the
  // even digit, 8,12.
  const Atteso attesi[] = {
      {"0*1", "10,5/10", "8,12/20/12,5", "1,1", " Compound", "2", false},  // the first of two 1.10
      {"0*2", "12,25/11", "--", "--", " Compound", "--", false},  // none after one with a surface
      {"1*1", "14/16", "--", "--", " Tieback", "--", false},      // only FS 20
      {"1*2", "15/16", "1/2/3", "1,3", " Tieback", "5", false},   // equal is not met
      {"1*3", "16/16", "1/2/3", "1,31", " Tieback", "6", true},
  };
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const RigaVerificaComposita& r = righe[i];
    const Atteso& a = attesi[i];
    EXPECT_EQ(r.Chiave, a.chiave);
    EXPECT_EQ(r.Testi[0], "") << a.chiave;
    EXPECT_EQ(r.Testi[1], a.chiave);
    EXPECT_EQ(r.Testi[2], a.punto) << a.chiave;
    EXPECT_EQ(r.Testi[3], a.cerchio) << a.chiave;
    EXPECT_EQ(r.Testi[4], a.fs) << a.chiave;
    EXPECT_EQ(r.Testi[5], a.tipo) << a.chiave;
    EXPECT_EQ(r.Testi[6], a.indice) << a.chiave;
    EXPECT_EQ(r.Soddisfatta, a.soddisfatta) << a.chiave;
  }
}

TEST(RigheVerificheComposite, EveryPointIsListedAndNothingWithoutSeries) {
  std::vector<std::pair<float, float>> punti;
  for (int i = 0; i < 600; ++i) punti.push_back({static_cast<float>(i), 0.0f});
  // The empty series gives no row but still takes position 0, so the last label is "1*600".
  const auto righe =
      RigheVerificheComposite({Serie(0, {}), Serie(1, punti)}, Elenco({}), 1.3f, '.');
  ASSERT_EQ(righe.size(), 600u);
  EXPECT_EQ(righe.back().Chiave, "1*600");
  EXPECT_TRUE(RigheVerificheComposite({}, Elenco({Superficie("0*1", 1.5f)}), 1.3f, '.').empty());
}

class RowSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    p.StatoSuperfici.ElencoSuperfici =
        Elenco({Superficie("0*1", 1.4f), Superficie("0*2", 1.2f), Superficie("0*1", 1.3f)});
    // Everything starts visible, so a surface found hidden was hidden by the call.
    for (auto& f : p.StatoSuperfici.ElencoSuperfici) f.Visibile = kVero;
  }
  std::vector<bool> Mostrate() const {
    std::vector<bool> r;
    const auto& s = p.StatoSuperfici.ElencoSuperfici;
    for (std::size_t i = 1; i < s.size(); ++i) r.push_back(s[i].Visibile == kVero);
    return r;
  }
  Progetto p;
};

TEST_F(RowSelection, TickedShowsAllThePointsSurfacesElseTheLowest) {
  // The last argument is the row's own surface: index 3, whose 1.3 is below the 1.4 of index 1.
  ASSERT_TRUE(MostraSuperficiRiga(p, "0*1", true, 3));
  EXPECT_EQ(Mostrate(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 1);
  ASSERT_TRUE(MostraSuperficiRiga(p, "0*1", false, 3));
  EXPECT_EQ(Mostrate(), (std::vector<bool>{false, false, true}));
  // A row without a surface ("--") shows none.
  ASSERT_TRUE(MostraSuperficiRiga(p, "0*3", false, 0));
  EXPECT_EQ(Mostrate(), (std::vector<bool>{false, false, false}));
}

TEST_F(RowSelection, NoSurfacesChangesNothing) {
  p.StatoSuperfici.ElencoSuperfici = Elenco({});
  p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
  EXPECT_FALSE(MostraSuperficiRiga(p, "0*1", true, 1));
  // Still the value of kVisualizzaCritica: without surfaces the mode is not switched to 1.
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 2);
}

}  // namespace
}  // namespace vardo

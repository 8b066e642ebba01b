/*
 * Runs ControllaGeometria on a wall with three layers and checks what it leaves in the engine
 * state: outline, top level, safety factors and the arrays that describe the layers. The typology
 * comes in display units and goes bottom up, while the state is in metres and tonnes and goes top
 * down, so layer j of three ends at index 4 - j. Products are looked up by number in the project's
 * archive, which SetUp must fill first. The tests also tell a fault that raises the error flag
 * from one that is only reported.
 */
#include "reinforced/geometria_tr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "model/archivio_rinforzi.h"

namespace vardo {
namespace {

// Each test gets a new project, engine state and error flag. Some tests call the function twice on
// the same state on purpose, to see what is left over from the first call.
class ControllaGeometriaTest : public test::ConTestiTR {
 protected:
  // A wall 6 m high and 10 m deep, lengths divided by l (the display length factor), with
  // three layers from the bottom up: a strip 50 x 4 mm of 200 N/mm² with spacing 0, a bar and
  // a geosynthetic with spacing 0.75 m.
  static ReinforcedEarthTypology Muro(float l) {
    ReinforcedEarthTypology t;
    t.FsScorrimento = 1.3f;
    t.FsRibaltamento = 1.5f;
    t.FsCaricoLimite = 2.0f;
    t.Kh = 0.1f;
    t.Kv = 0.05f;
    t.Khi = 0.2f;
    t.EffettiInerziali = kVero;
    t.ProfonditaFondazione = 0.5f / l;
    t.LunghezzaFondazione = 12.0f / l;
    // Element 0 is a placeholder. The outline starts at 1 and goes from the front foot over the
    // top to the back foot.
    t.Vertici = {{},
                 {0, 0, kVero},
                 {0, 6.0f / l, kFalso},
                 {10.0f / l, 6.0f / l, kFalso},
                 {10.0f / l, 0, kFalso}};
    t.Rinforzi.resize(4);
    // Product 7 is the strip added in SetUp, 2 and 3 come from the predefined archive.
    const std::array<int16_t, 3> prodotti = {7, 2, 3};
    const std::array<float, 3> interassi = {0.0f, 0.5f, 0.75f};
    for (std::size_t j = 1; j <= 3; ++j) {
      LayerTR& r = t.Rinforzi[j];
      r.Prodotto = prodotti[j - 1];
      r.X = 0.2f / l;
      // Gives levels 0.5, 2.5 and 4.5 m, which are depths of 5.5, 3.5 and 1.5 m below the top at 6
      // m.
      r.Y = (2.0f * static_cast<float>(j) - 1.5f) / l;
      r.Lt = (4.0f + static_cast<float>(j)) / l;
      r.Interasse = interassi[j - 1] / l;
    }
    return t;
  }

  void SetUp() override {
    test::ConTestiTR::SetUp();
    p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
    ReinforcementProduct striscia;
    striscia.Id = 7;
    striscia.Tipo = 0;
    striscia.Larghezza = 50.0f;
    striscia.Spessore = 4.0f;
    striscia.Resistenza[0] = 200.0f;
    // Must follow the assignment of the archive, which would otherwise replace the list and drop
    // the strip.
    p.ArchivioRinforzi.push_back(striscia);
  }

  Progetto p;
  StatoMotoreTR s;
  Flag errore = 0;
};

TEST_F(ControllaGeometriaTest, LayersFromTheTopDownWithTheirProductsConverted) {
  p.TerreRinforzate.push_back(Muro(1.0f));
  // The slope is taken from the state and not from the typology, so it has to be set before the
  // call.
  s.InclinazioneTerrapienoTR = 15;
  ControllaGeometria(p, s, test::UnitaMetri(), 1, errore);
  EXPECT_EQ(errore, kFalso);
  EXPECT_TRUE(risposte.messaggi.empty());
  EXPECT_FLOAT_EQ(s.QuotaSommitaTR, 6.0f);
  EXPECT_FLOAT_EQ(s.BetaTerrapienoTR, 15.0f);
  // The three factors stand at 1 to 3 in the order sliding, overturning, bearing capacity. Index 0
  // stays 0.
  EXPECT_EQ(s.FsRichiestoTR, (std::array<float, 4>{0, 1.3f, 1.5f, 2.0f}));
  EXPECT_FLOAT_EQ(s.KvTR, 0.05f);

  ASSERT_EQ(s.ProfonditaRinforziTR.size(), 4u);
  // Index 1 is the top layer (the typology's last, the geosynthetic).
  EXPECT_EQ(s.ProfonditaRinforziTR, (std::vector<float>{0, 1.5f, 3.5f, 5.5f}));
  EXPECT_EQ(s.LunghezzaRinforziTR, (std::vector<float>{0, 7.0f, 6.0f, 5.0f}));
  EXPECT_EQ(s.TipoRinforziTR, (std::vector<float>{0, 2, 1, 0}));
  // The product decides about the spacing: the geosynthetic's 0.75 becomes 1, the bar keeps 0.5,
  // and the strip's 0 becomes 1.
  EXPECT_EQ(s.InterasseRinforziTR, (std::vector<float>{0, 1.0f, 0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(s.LarghezzaRinforziTR[1], 1.0f);
  // The geosynthetic's 12 is multiplied by 0.10197, from kilonewtons to tonnes.
  EXPECT_FLOAT_EQ(s.ResistenzaRinforziTR[1], 12.0f * 0.10197f);
  EXPECT_FLOAT_EQ(s.LarghezzaRinforziTR[2], 0.02f);
  EXPECT_FLOAT_EQ(s.SpessoreRinforziTR[2], 0.0f);
  EXPECT_FLOAT_EQ(s.ResistenzaRinforziTR[2], 250.0f * 101.97f);
  EXPECT_FLOAT_EQ(s.LarghezzaRinforziTR[3], 0.05f);
  EXPECT_FLOAT_EQ(s.SpessoreRinforziTR[3], 0.004f);
  // 200 N/mm² times 101.97 gives 20394 t/m². The bar above uses the same factor with 250.
  EXPECT_FLOAT_EQ(s.ResistenzaRinforziTR[3], 20394.0f);
  EXPECT_EQ(s.PosizioneRinforziTR[3], (PointTR{0.2f, 0.5f}));
  EXPECT_EQ(s.PosizioneRinforziTR[0], PointTR{});
}

TEST_F(ControllaGeometriaTest, FeetGiveTheSameInternalGeometryAsMetres) {
  p.TerreRinforzate.push_back(Muro(1.0f));
  p.TerreRinforzate.push_back(Muro(0.3048f));
  UnitaVisualizzazione piedi = test::UnitaMetri();
  // Only the length factor changes. The wall stores 6 / 0.3048 = 19.685 for its height, and the
  // conversion must bring that back to 6.
  piedi.FattoreLunghezze = 0.3048f;
  // A second state, so the results in metres and in feet stand side by side and neither call can
  // inherit from the other.
  StatoMotoreTR m;
  ControllaGeometria(p, m, test::UnitaMetri(), 1, errore);
  ControllaGeometria(p, s, piedi, 2, errore);
  auto vicini = [](const std::vector<float>& a, const std::vector<float>& b) {
    // Inside the lambda an ASSERT leaves only the lambda, which is enough to keep the loop from
    // reading past the shorter list.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-5) << i;
  };
  vicini(m.ProfonditaRinforziTR, s.ProfonditaRinforziTR);
  vicini(m.InterasseRinforziTR, s.InterasseRinforziTR);
  vicini(m.LunghezzaRinforziTR, s.LunghezzaRinforziTR);
  for (std::size_t k = 1; k <= 3; ++k) {
    EXPECT_NEAR(m.PosizioneRinforziTR[k].X, s.PosizioneRinforziTR[k].X, 1e-5);
    EXPECT_NEAR(m.PosizioneRinforziTR[k].Y, s.PosizioneRinforziTR[k].Y, 1e-5);
  }
  EXPECT_NEAR(s.ProfiloTR[3].X, 10.0f, 1e-5);
  EXPECT_NEAR(s.QuotaSommitaTR, 6.0f, 1e-5);
  EXPECT_NEAR(s.ApprofondimentoTR, 0.5f, 1e-6);
  EXPECT_NEAR(s.LunghezzaFondazioneTR, 12.0f, 1e-5);
}

TEST_F(ControllaGeometriaTest, NoOutlineStopsTheRunWithMessage2150) {
  ReinforcedEarthTypology t = Muro(1.0f);
  // Removes the placeholder too, yet the state's outline must still come out with its element 0.
  t.Vertici.clear();
  p.TerreRinforzate.push_back(t);
  ControllaGeometria(p, s, test::UnitaMetri(), 1, errore);
  EXPECT_EQ(errore, kVero);
  ASSERT_FALSE(risposte.messaggi.empty());
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(2150, ""));
  // The remaining steps still run on the empty outline.
  EXPECT_EQ(s.ProfiloTR.size(), 1u);
  EXPECT_EQ(s.ProfonditaRinforziTR.size(), 4u);

  // The list is emptied so that the next check can ask for exactly one message. Typology 2 does
  // not exist, and it is told with the same text as a missing outline.
  risposte.messaggi.clear();
  ControllaGeometria(p, s, test::UnitaMetri(), 2, errore);
  EXPECT_EQ(errore, kVero);
  EXPECT_EQ(risposte.messaggi, (std::vector<std::string>{TestoLingua(2150, "")}));
}

TEST_F(ControllaGeometriaTest, ATopAtLevelZeroIsReportedAndThePreparationGoesOn) {
  ReinforcedEarthTypology t = Muro(1.0f);
  // The top level is read from the last point but one. With 0 there, the upper layer at 4.5 m gets
  // a depth of 0 - 4.5 = -4.5.
  t.Vertici[3].Y = 0.0f;  // the rightmost point before the last
  p.TerreRinforzate.push_back(t);
  ControllaGeometria(p, s, test::UnitaMetri(), 1, errore);
  // The message is only a warning, so the error flag stays down and the layers are still prepared.
  EXPECT_EQ(errore, kFalso);
  EXPECT_EQ(risposte.messaggi,
            (std::vector<std::string>{TestoLingua(2083, "Errore in geometria.")}));
  EXPECT_FLOAT_EQ(s.ProfonditaRinforziTR[1], -4.5f);
}

TEST_F(ControllaGeometriaTest, AOnePointOutlineDoesNotKeepThePreviousTypologysTop) {
  ReinforcedEarthTypology punto = Muro(1.0f);
  // Leaves the placeholder and one point, so there is no last point but one to read the top level
  // from.
  punto.Vertici.resize(2);
  p.TerreRinforzate.push_back(Muro(1.0f));
  p.TerreRinforzate.push_back(punto);
  ControllaGeometria(p, s, test::UnitaMetri(), 1, errore);
  ASSERT_FLOAT_EQ(s.QuotaSommitaTR, 6.0f);
  // Runs on the state that still holds 6 from the first call, so the top must be set to 0 and not
  // left as it was.
  ControllaGeometria(p, s, test::UnitaMetri(), 2, errore);
  EXPECT_FLOAT_EQ(s.QuotaSommitaTR, 0.0f);
  EXPECT_EQ(risposte.messaggi, (std::vector<std::string>{TestoLingua(2083, "")}));
}

TEST_F(ControllaGeometriaTest, LayersWithoutAProductKeepZerosAndAreReportedOnce) {
  ReinforcedEarthTypology t = Muro(1.0f);
  // 99 is not in the archive and 0 names no product. The message lists the layers by their
  // typology numbers 1 and 3, which are indices 3 and 1 in the state.
  t.Rinforzi[1].Prodotto = 99;
  t.Rinforzi[3].Prodotto = 0;
  p.TerreRinforzate.push_back(t);
  ControllaGeometria(p, s, test::UnitaMetri(), 1, errore);
  EXPECT_EQ(errore, kFalso);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(kTestoStratiSenzaProdotto, "") + " 1, 3.");
  for (std::size_t k : {1u, 3u}) {
    EXPECT_FLOAT_EQ(s.TipoRinforziTR[k], 0.0f);
    EXPECT_FLOAT_EQ(s.LarghezzaRinforziTR[k], 0.0f);
    EXPECT_FLOAT_EQ(s.SpessoreRinforziTR[k], 0.0f);
    EXPECT_FLOAT_EQ(s.ResistenzaRinforziTR[k], 0.0f);
  }
  // The layer's own data are still taken.
  EXPECT_FLOAT_EQ(s.ProfonditaRinforziTR[3], 5.5f);
  // A spacing of 0 becomes 1 even without a product, but 0.75 stays 0.75 because no product says
  // that the layer is a geosynthetic.
  EXPECT_FLOAT_EQ(s.InterasseRinforziTR[3], 1.0f);
  EXPECT_FLOAT_EQ(s.InterasseRinforziTR[1], 0.75f);
}

TEST_F(ControllaGeometriaTest, VerticalCoefficientIsDroppedWithoutAHorizontalOne) {
  struct Caso {
    float kh, kv, atteso;
  };
  // With no horizontal coefficient a positive vertical one is dropped, while a negative one is
  // kept.
  for (const Caso& c :
       {Caso{0.0f, 0.05f, 0.0f}, Caso{0.0f, -0.05f, -0.05f}, Caso{0.1f, 0.05f, 0.05f}}) {
    ReinforcedEarthTypology t = Muro(1.0f);
    t.Kh = c.kh;
    t.Kv = c.kv;
    // Leaves only element 0, so the typology pushed next is number 1 in each round.
    p.TerreRinforzate.assign(1, {});
    p.TerreRinforzate.push_back(t);
    ControllaGeometria(p, s, test::UnitaMetri(), 1, errore);
    EXPECT_FLOAT_EQ(s.KvTR, c.atteso) << c.kh << " " << c.kv;
  }
}

}  // namespace
}  // namespace vardo

/*
 * Draws the legend of three soil layers on a recording surface and checks the texts, the swatches
 * and the boxes written back into the section's polygons. The fixture prepares the layers and
 * options, a test switches options on or off and draws, and the helpers then filter the recorded
 * primitives. A second recorder is installed as the global DXF port, to show what is echoed there
 * and where that differs from the surface. Options must be set before drawing, since the drawing
 * reads them.
 */
#include "render/legenda_terreni.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/lingua.h"
#include "model/superficie_registrazione.h"
#include "model/unita.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

// Keeps the texts in the order they arrive and only counts lines and boxes; arcs and circles are
// dropped uncounted.
class DxfTesti : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float, float, float, float, int32_t) override { ++altro; }
  void Box(const std::string&, float, float, float, float, int32_t) override { ++altro; }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override {}
  void Cerchio(const std::string&, float, float, float) override {}
  void ExpTesto(const std::string&, const std::string& testo, float, float, float, float, int32_t,
                int32_t) override {
    testi.push_back(testo);
  }
  std::vector<std::string> testi;
  int altro = 0;
};

// Three soil layers whose legend points share x = 30 (one column), on a y-up world of 10
// pixels per unit with 8-point texts: a line is h = 1.28 high, a character 0.64 wide.
class LegendaTest : public ::testing::Test {
 protected:
  static constexpr double h = 1.28;

  void SetUp() override {
    // The 800 x 600 surface shows 80 x 60 units, with y = 60 at the top edge and 0 at the bottom.
    s.Scale(0, 60, 80, 0);
    precedente_ = InstallaDxfEsportazione(&dxf);
    int32_t l = kUnitaLunghezzePredefinita, w = kUnitaPesiPredefinita,
            q = kUnitaPressioniPredefinita, f = kUnitaForzePredefinita;
    ImpostaUnita(l, w, q, f);
    // Slot 0 is unused in all three vectors; layers run from 1 to 3 and share their index with
    // their polygon.
    p.StratiTerreno.resize(4);
    p.TestiStrati.resize(4);
    p.ModelloSezione.PoligoniStrati.resize(4);
    const char* descrizioni[] = {"", "sabbia", "argilla", "limo"};
    for (int i = 1; i <= 3; ++i) {
      RecordStrato& r = p.StratiTerreno[i];
      r.Descrizione = descrizioni[i];
      r.Colore = RGB(10 * i, 0, 0);
      r.PesoUnita = 1800;
      r.PesoSaturo = 2000;
      r.CoesioneNonDrenata = 0;
      // The printed values come from these texts: the friction angle of 30 appears only here, and
      // its numeric field is left unset.
      p.TestiStrati[i].Testi = {"1800", "2000", "0", "0", "", "", "30"};
      p.ModelloSezione.PoligoniStrati[i].LegendaX = 30;
      p.ModelloSezione.PoligoniStrati[i].LegendaY = 50 - 10 * i;
    }
    // Option flags are on at -1 and off at 0.
    o.LegendaDescrizione = -1;
    o.LegendaDimensione = 100;
    // Only a pointer is stored, so a test can change the options after this point and the drawing
    // sees it.
    imp.Legenda = &o;
  }
  // Puts the previous port back while the recorder still exists; the global pointer would
  // otherwise outlive it.
  void TearDown() override { InstallaDxfEsportazione(precedente_); }

  void Disegna(int16_t etichette = -1, int16_t flagDxf = 0) {
    ContestoDisegno c{s, p, imp, etichette, flagDxf, Trasformazione{}, EcoDxf(flagDxf, 0.5f)};
    DisegnaLegendaTerreni(c, 1, 3);
  }
  const RecordPoligonoStrato& Poligono(int i) const { return p.ModelloSezione.PoligoniStrati[i]; }
  std::vector<std::string> Testi() const {
    std::vector<std::string> v;
    for (const auto& r : s.registro)
      if (r.tipo == Tipo::Testo) v.push_back(r.testo);
    return v;
  }
  // The pointers refer to elements of the surface's record, so use them before drawing again or
  // clearing it.
  std::vector<const Primitiva*> Campioni() const {
    std::vector<const Primitiva*> v;
    for (const auto& r : s.registro)
      if (r.tipo == Tipo::Riquadro) v.push_back(&r);
    return v;
  }

  SuperficieRegistrazione s{800, 600};
  Progetto p;
  ImpostazioniDisegno imp;
  RecordOpzioniLegenda o;
  DxfTesti dxf;

 private:
  PortaDxf* precedente_ = nullptr;
};

TEST_F(LegendaTest, WithEveryParameterOffTheColumnIsTwoLinesApartAndEachBoxOneLine) {
  Disegna();
  EXPECT_FLOAT_EQ(Poligono(1).LegendaY, 40);
  // One line of text plus one blank line per entry: 40 - 2.56 = 37.44, in place of the 30 set at
  // the start.
  EXPECT_NEAR(Poligono(2).LegendaY, 40 - 2 * h, 1e-5);
  EXPECT_NEAR(Poligono(3).LegendaY, 40 - 4 * h, 1e-5);
  for (int i = 1; i <= 3; ++i) {
    // The height is negative because the box extends downwards from its anchor while y grows
    // upwards.
    EXPECT_NEAR(Poligono(i).LegendaAltezza, -h, 1e-6);
    // The width is 19 characters, 12.16 units, for all three layers, although their descriptions
    // differ in length.
    EXPECT_NEAR(Poligono(i).LegendaLarghezza, 19 * 0.64, 1e-5);
  }
  EXPECT_EQ(Testi(), (std::vector<std::string>{"sabbia", "argilla", "limo"}));
  // The swatch: one line height left of the anchor, its top at it, filled with the colour.
  const auto campioni = Campioni();
  ASSERT_EQ(campioni.size(), 3u);
  // The swatch spans x from 27.44 to 28.72, which leaves one line height free before the text at
  // 30.
  EXPECT_NEAR(campioni[0]->punti[0].x, 30 - 2 * h, 1e-6);
  EXPECT_NEAR(campioni[0]->punti[1].x, 30 - h, 1e-6);
  EXPECT_NEAR(campioni[0]->punti[1].y, 40 - h, 1e-6);
  EXPECT_TRUE(campioni[0]->riempimento.presente);
  EXPECT_EQ(campioni[0]->riempimento.colore, RGB(10, 0, 0));
  EXPECT_EQ(s.FillStyle, kFillTrasparente);
}

TEST_F(LegendaTest, AStackedEntryLeavesRoomForEveryLineTheOneAboveDraws) {
  // Friction and cohesion are 0 but their flags are on: they are printed, so they count.
  o.LegendaPesoUnita = -1;
  o.LegendaAttrito = -1;
  o.LegendaCoesione = -1;
  Disegna();
  // Description, weight, friction and cohesion make four lines, and a blank one follows: 40 - 6.4
  // = 33.6. The box covers only the four drawn lines.
  EXPECT_NEAR(Poligono(2).LegendaY, 40 - 5 * h, 1e-5);
  EXPECT_NEAR(Poligono(1).LegendaAltezza, -4 * h, 1e-5);
  const std::vector<std::string> testi = Testi();
  ASSERT_GE(testi.size(), 5u);
  const std::vector<std::string> primo(testi.begin(), testi.begin() + 5);
  // Four lines give five texts, because the unit of weight is drawn separately, six characters to
  // the right, just after "g=1800".
  EXPECT_EQ(primo, (std::vector<std::string>{"sabbia", "g=1800", EtichettaPesi(), "Fi=30°",
                                             "c=0 " + EtichettaPressioni()}));
  // Line k has its top k line heights below the anchor.
  std::vector<const Primitiva*> t;
  for (const auto& r : s.registro)
    if (r.tipo == Tipo::Testo) t.push_back(&r);
  EXPECT_NEAR(t[1]->punti[0].y, 40 - h, 1e-5);
  EXPECT_NEAR(t[2]->punti[0].x, 30 + 6 * 0.64, 1e-5);
  EXPECT_NEAR(t[4]->punti[0].y, 40 - 3 * h, 1e-5);
  // The last entry's lines end above nothing: no entry reaches into the next one.
  for (int i = 1; i <= 2; ++i)
    EXPECT_LE(Poligono(i + 1).LegendaY,
              Poligono(i).LegendaY + Poligono(i).LegendaAltezza - h + 1e-4);
}

TEST_F(LegendaTest, TheSaturatedWeightLine) {
  o.LegendaPesoSaturo = -1;
  Disegna();
  std::vector<const Primitiva*> t;
  for (const auto& r : s.registro)
    if (r.tipo == Tipo::Testo) t.push_back(&r);
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t[1]->testo, "g");
  EXPECT_EQ(t[2]->testo, "s=2000");
  EXPECT_NEAR(t[2]->punti[0].x, 30 + 0.64, 1e-5);
  // One line is made of three texts. "g" and "s=2000" fill columns 0 to 6, and the unit text
  // starts at column 6, so its two leading blanks put the visible unit at column 8.
  EXPECT_EQ(t[3]->testo, "  " + EtichettaPesi());
  EXPECT_NEAR(t[3]->punti[0].x, 30 + 6 * 0.64, 1e-5);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(t[k]->punti[0].y, 40 - h, 1e-5);
}

TEST_F(LegendaTest, EntriesThatAreSkippedOrHaveNoDescription) {
  auto& poligoni = p.ModelloSezione.PoligoniStrati;
  poligoni[2].LegendaX = 31;  // polygons 1 and 2 differ in x: nothing is moved
  poligoni[2].LegendaY = 0;   // and entry 2 has no legend point: skipped, its box kept
  poligoni[2].LegendaLarghezza = 77;
  p.StratiTerreno[3].Descrizione = "*";
  p.StratiTerreno[1].Descrizione = "";
  Disegna(-1, -1);
  EXPECT_FLOAT_EQ(poligoni[3].LegendaY, 20);
  EXPECT_FLOAT_EQ(poligoni[2].LegendaLarghezza, 77);
  // A description of "*" suppresses the entry but still resets its width to 0, unlike the entry
  // without a legend point, which keeps its 77.
  EXPECT_FLOAT_EQ(poligoni[3].LegendaLarghezza, 0);
  EXPECT_EQ(Testi(),
            (std::vector<std::string>{TestoLingua(kTestoStratoSenzaDescrizione, "") + "1"}));
  EXPECT_EQ(Campioni().size(), 1u);
  // The DXF receives the empty description as it is, while the surface shows the substitute text
  // with the layer number.
  EXPECT_EQ(dxf.testi, (std::vector<std::string>{""}));
  EXPECT_EQ(dxf.altro, 0);  // swatches are never echoed
}

TEST_F(LegendaTest, HiddenDescriptionsStillReachTheDxf) {
  o.LegendaDescrizione = 0;
  o.LegendaAttrito = -1;
  Disegna(-1, -1);
  EXPECT_EQ(Testi(), (std::vector<std::string>{"Fi=30°", "Fi=30°", "Fi=30°"}));
  // The echo goes layer by layer, each description before its own friction line.
  EXPECT_EQ(dxf.testi,
            (std::vector<std::string>{"sabbia", "Fi=30°", "argilla", "Fi=30°", "limo", "Fi=30°"}));
}

TEST_F(LegendaTest, RockLayersShowOnlySwatchAndDescription) {
  p.ModelloSezione.TipoTerreno = 1;
  o.LegendaPesoUnita = o.LegendaAttrito = o.LegendaCoesione = -1;
  Disegna();
  EXPECT_EQ(Testi(), (std::vector<std::string>{"sabbia", "argilla", "limo"}));
  // The flags that are on add no height either, so the box stays one line high.
  EXPECT_NEAR(Poligono(1).LegendaAltezza, -h, 1e-6);
}

TEST_F(LegendaTest, ASwatchSizeOfZeroBecomesAHundredAndAPreviewWritesNoBox) {
  o.LegendaDimensione = 0;
  Disegna(0);
  // The replacement size is written back into the options, so it remains after the drawing.
  EXPECT_EQ(o.LegendaDimensione, 100);
  EXPECT_NEAR(Campioni()[0]->punti[1].y, 40 - h, 1e-6);
  EXPECT_FLOAT_EQ(Poligono(1).LegendaLarghezza, 0);
  EXPECT_FLOAT_EQ(Poligono(1).LegendaAltezza, 0);
}

}  // namespace
}  // namespace vardo

/*
 * Checks the annotations drawn around a reinforced earth wall: water table, surcharges, soil
 * legend, profile markers and facing blocks, along with the block size check. The drawing tests
 * fill the fixture's typology, draw it on a recording surface and inspect the recorded primitives
 * by kind. Records pile up from call to call, so a test that draws again clears the register first
 * when it counts afresh. The lists in the typology keep a blank element 0, and real entries start
 * at 1.
 */
#include "render/annotazioni_tr.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"
#include "model/unita.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

// A y-up world of 20 pixels per unit with 8-point texts: a line is -0.64 high.
class ReinforcedEarthAnnotations : public ::testing::Test {
 protected:
  // The units must be set before a test runs, because the expected texts are built from the
  // current unit labels.
  void SetUp() override {
    s.Scale(-10, 12, 30, -18);
    int32_t l = kUnitaLunghezzePredefinita, w = kUnitaPesiPredefinita,
            q = kUnitaPressioniPredefinita, f = kUnitaForzePredefinita;
    ImpostaUnita(l, w, q, f);
  }
  // Keeps the drawing order, so an index such as linee[5] counts lines only. The result is a copy
  // and stays valid after the register is cleared.
  std::vector<Primitiva> DiTipo(Tipo tipo) const {
    std::vector<Primitiva> r;
    for (const auto& x : s.registro)
      if (x.tipo == tipo) r.push_back(x);
    return r;
  }
  std::vector<std::string> Testi() const {
    std::vector<std::string> r;
    for (const auto& x : DiTipo(Tipo::Testo)) r.push_back(x.testo);
    return r;
  }

  SuperficieRegistrazione s;
  ReinforcedEarthTypology t;
};

// The last argument selects the page. On page 3 a lone point gets a box and its number, but no
// line. On page 1 two points give one dotted line without numbers, and the surface must return to
// the continuous style so that later drawing is not dotted.
TEST_F(ReinforcedEarthAnnotations, OnePointWaterTableOnTheWaterPage) {
  t.PuntiFalda = {{}, {2, 3}};
  DisegnaFaldaTR(s, t, 0, 0, 1, 3);
  EXPECT_TRUE(DiTipo(Tipo::Linea).empty());
  const auto box = DiTipo(Tipo::Riquadro);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].penna.colore, 16711680);
  EXPECT_EQ(Testi(), std::vector<std::string>{"1"});
  EXPECT_EQ(DiTipo(Tipo::Testo)[0].punti[0], (PuntoUtente{2, 3}));

  s.registro.clear();
  t.PuntiFalda.push_back({6, 2});
  DisegnaFaldaTR(s, t, 0, 0, 1, 1);
  ASSERT_EQ(DiTipo(Tipo::Linea).size(), 1u);
  EXPECT_EQ(DiTipo(Tipo::Linea)[0].penna.stile, StileTratto::Punto);
  EXPECT_TRUE(Testi().empty());
  EXPECT_EQ(s.DrawStyle, StileTratto::Continuo);
}

// The largest pressure is drawn four text heights high and the others in proportion: 20.5 reaches
// 4 * 0.64 = 2.56 and 10 reaches about 1.25. There are four lines per surcharge, so index 4 opens
// the second one. The last argument is the decimal separator used in the labels.
TEST_F(ReinforcedEarthAnnotations, SurchargesInProportionToThePressure) {
  t.Sovraccarichi.resize(3);
  t.Sovraccarichi[1] = {.X = 0, .Y = 6, .X2 = 2, .Y2 = 6, .Q = 10, .Colore = 255, .Nome = "q1"};
  t.Sovraccarichi[2] = {
      .X = 3, .Y = 6, .X2 = 5, .Y2 = 6, .Q = 20.5f, .Colore = 65280, .Nome = "q2", .Angolo = 12.5f};
  DisegnaSovraccarichiTR(s, t, 1, ',');
  const auto linee = DiTipo(Tipo::Linea);
  ASSERT_EQ(linee.size(), 8u);
  const double lettera = 0.64;  // |text height of "A"|
  EXPECT_NEAR(linee[1].punti[1].y - 6, 4 * lettera * 10 / 20.5, 1e-5);
  EXPECT_NEAR(linee[5].punti[1].y - 6, 4 * lettera, 1e-5);
  EXPECT_EQ(linee[4].penna.colore, 65280);
  const auto testi = DiTipo(Tipo::TestoRuotato);
  ASSERT_EQ(testi.size(), 2u);
  EXPECT_EQ(testi[0].testo, "q1 10 " + EtichettaPressioni());
  EXPECT_EQ(testi[1].testo, "q2 20,5 " + EtichettaPressioni());
  EXPECT_EQ(testi[1].angolo, 12);  // halves to even

  // No positive pressure: base lines only, labels kept.
  s.registro.clear();
  t.Sovraccarichi[1].Q = 0;
  t.Sovraccarichi[2].Q = -1;
  DisegnaSovraccarichiTR(s, t, 1, '.');
  // A line with the same x at both ends would be an upright, so it must have no height here.
  for (const auto& l : DiTipo(Tipo::Linea)) {
    if (l.punti[0].x == l.punti[1].x) {
      EXPECT_EQ(l.punti[0].y, l.punti[1].y);
    }
  }
  EXPECT_EQ(DiTipo(Tipo::TestoRuotato).size(), 2u);
}

// A soil takes four texts (name, weight, friction, cohesion), with one more text between soils.
// Soils therefore start at index 0, 5 and 10, and the last cohesion is at 13. That is five lines
// of 0.64 per soil, which puts the second box at 6 - 3.2 = 2.8.
TEST_F(ReinforcedEarthAnnotations, SoilLegend) {
  t.TerrenoRinforzato = {.Nome = "fill", .PesoVolume = 1.9f, .Attrito = 32, .Colore = 1};
  t.TerrenoRiempimento = {.Nome = "back", .PesoVolume = 1.8f, .Attrito = 28, .Colore = 2};
  t.TerrenoFondazione = {
      .Nome = "base", .PesoVolume = 2, .Attrito = 30, .Coesione = 0.5f, .Colore = 3};
  DisegnaDatiTerreniTR(s, t, 1, 6, '.');
  const auto testi = Testi();
  ASSERT_EQ(testi.size(), 4u + 1 + 4 + 1 + 4);
  EXPECT_EQ(testi[0], "fill");
  EXPECT_EQ(testi[1], "1.9 " + EtichettaPesi());  // the label's own blank makes two
  EXPECT_EQ(testi[2], "ø=32°");
  EXPECT_EQ(testi[13], "c=0.5 " + EtichettaPressioni());
  const auto quadri = DiTipo(Tipo::Riquadro);
  ASSERT_EQ(quadri.size(), 3u);
  EXPECT_NEAR(quadri[0].punti[0].x, -5.36, 1e-9);
  EXPECT_NEAR(quadri[0].punti[0].y, 6, 1e-9);
  EXPECT_NEAR(quadri[0].punti[1].y, 5.7, 1e-9);  // fixed size, not scaled
  EXPECT_NEAR(quadri[1].punti[0].y, 6 - 5 * 0.64, 1e-9);
  for (const auto& x : DiTipo(Tipo::Testo)) EXPECT_NEAR(x.punti[0].x, -5, 1e-9);

  // Wall at or below 0: soil 3 only. Soil 2 of weight 0: soil 3 follows soil 1.
  s.registro.clear();
  DisegnaDatiTerreniTR(s, t, 1, 0, '.');
  EXPECT_EQ(DiTipo(Tipo::Riquadro).size(), 1u);
  EXPECT_EQ(Testi()[0], "base");
  s.registro.clear();
  t.TerrenoRiempimento.PesoVolume = 0;
  DisegnaDatiTerreniTR(s, t, 1, 6, '.');
  // Two soils leave 4 + 1 + 4 texts, and the foundation moves up to index 5.
  ASSERT_EQ(Testi().size(), 9u);
  EXPECT_EQ(Testi()[5], "base");
  EXPECT_EQ(DiTipo(Tipo::Riquadro).size(), 2u);
}

// Vertices 1 and 2 share x = 0. All four vertices get a box, but number 2 is left out because it
// would repeat the x of number 1. The box reaches 0.05 from its vertex, so the label of vertex 3
// at (4, 6) sits at (4.05, 5.95).
TEST_F(ReinforcedEarthAnnotations, ProfileMarkersSkipTheRepeatedX) {
  t.Vertici = {{}, {0, 0}, {0, 6}, {4, 6}, {5, 7}};
  DisegnaMarcatoriProfiloTR(s, t, 0, 0, 1);
  EXPECT_EQ(DiTipo(Tipo::Riquadro).size(), 4u);
  EXPECT_EQ(Testi(), (std::vector<std::string>{"1", "3", "4"}));
  // At the lower right corner of its box.
  EXPECT_NEAR(DiTipo(Tipo::Testo)[1].punti[0].x, 4.05, 1e-9);
  EXPECT_NEAR(DiTipo(Tipo::Testo)[1].punti[0].y, 5.95, 1e-9);
}

// The factor converts the typology's unit to metres. One dimension out of range resets both to one
// metre in that unit: 1200 cm is 12 m, so base and height become 100, although a height of 20 cm
// is accepted in the case before.
TEST_F(ReinforcedEarthAnnotations, BlockSizeCheck) {
  struct Caso {
    const char* nome;
    float fattore, base, altezza, baseAttesa, altezzaAttesa;
  };
  const Caso casi[] = {
      {"metres, too wide", 1.0f, 12, 0.5f, 1, 1},
      {"metres, in range", 1.0f, 0.5f, 0.4f, 0.5f, 0.4f},
      {"centimetres, 30 cm block kept", 0.01f, 30, 20, 30, 20},
      {"centimetres, 12 m block", 0.01f, 1200, 20, 100, 100},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    t.BaseBlocco = c.base;
    t.AltezzaBlocco = c.altezza;
    ControllaDimensioniBlocchiTR(t, c.fattore);
    EXPECT_FLOAT_EQ(t.BaseBlocco, c.baseAttesa);
    EXPECT_FLOAT_EQ(t.AltezzaBlocco, c.altezzaAttesa);
  }
}

TEST_F(ReinforcedEarthAnnotations, FacingBlocks) {
  t.Vertici = {{}, {0, 0, kVero}, {0, 6}, {4, 6}};
  int32_t colore = 0;
  // Vertex 1 is flagged here, so the missing width alone stops the drawing. The next call has the
  // size but no flag.
  DisegnaBlocchiFacciataTR(s, t, 0, 0, 1, colore);  // no width
  t.BaseBlocco = 0.5f;
  t.AltezzaBlocco = 0.4f;
  t.Vertici[1].Blocco = kFalso;
  DisegnaBlocchiFacciataTR(s, t, 0, 0, 1, colore);  // nothing flagged
  EXPECT_TRUE(s.registro.empty());
  // The colour passed as 0 is replaced by the default grey even though nothing was drawn.
  EXPECT_EQ(colore, RGB(210, 210, 210));

  // The flag on vertex 2 at (0, 6) gives a single block standing on it, 0.5 wide and 0.4 high, so
  // the opposite corner is (0.5, 6.4).
  t.Vertici[2].Blocco = kVero;
  DisegnaBlocchiFacciataTR(s, t, 0, 0, 1, colore);
  const auto poligoni = DiTipo(Tipo::Poligono);
  ASSERT_EQ(poligoni.size(), 1u);
  EXPECT_TRUE(poligoni[0].maschera);
  EXPECT_EQ(poligoni[0].bordo, Colore{0});
  EXPECT_EQ(poligoni[0].pennello.colore, RGB(210, 210, 210));
  ASSERT_EQ(poligoni[0].punti.size(), 4u);
  EXPECT_NEAR(poligoni[0].punti[0].y, 6, 1e-6);
  EXPECT_NEAR(poligoni[0].punti[2].x, 0.5, 1e-6);
  EXPECT_NEAR(poligoni[0].punti[2].y, 6.4, 1e-6);
}

}  // namespace
}  // namespace vardo

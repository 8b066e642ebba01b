/*
 * Checks the drawing of reinforcement layers, pressure diagrams, foundation contact pressures and
 * the failure cross, along with the segment intersection routine. Each drawing call goes to a
 * recording surface with a fixed scale, and the tests read lines and texts back by kind, by colour
 * or by how a text begins. Positions are worked out by hand from that scale, including text
 * widths. A DXF writer installed by the fixture receives the echo in parallel and is taken out
 * again after each test.
 */
#include "render/disegno_rinforzi_tr.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"
#include "model/unita.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

// Keeps the lines with all their values and only counts the other entities, so a test can demand
// that nothing but lines was echoed.
class DxfLinee : public PortaDxf {
 public:
  bool aperto = true;
  bool Aperto() const override { return aperto; }
  void Linea(const std::string& layer, float x1, float y1, float x2, float y2,
             int32_t colore) override {
    linee.push_back({layer, x1, y1, x2, y2, colore});
  }
  void Box(const std::string&, float, float, float, float, int32_t) override { ++altro; }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override { ++altro; }
  void Cerchio(const std::string&, float, float, float) override { ++altro; }
  void ExpTesto(const std::string&, const std::string&, float, float, float, float, int32_t,
                int32_t) override {
    ++altro;
  }
  struct L {
    std::string layer;
    float x1, y1, x2, y2;
    int32_t colore;
  };
  std::vector<L> linee;
  int altro = 0;
};

// A y-up world of 20 pixels per unit with 8-point texts: a character is 0.32 wide, a line
// -0.64 high.
class ReinforcementDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The vertical extent is negative, from 15 down to -15, which makes y grow upwards as in the
    // section.
    s.Scale(-5, 15, 35, -15);
    int32_t l = kUnitaLunghezzePredefinita, w = kUnitaPesiPredefinita,
            q = kUnitaPressioniPredefinita, f = kUnitaForzePredefinita;
    // Units are set anew for each test so that labels and values do not depend on what ran before.
    ImpostaUnita(l, w, q, f);
    precedente_ = InstallaDxfEsportazione(&dxf);
  }
  // dxf is a member of the fixture and dies with it, so the previous writer goes back in first.
  void TearDown() override { InstallaDxfEsportazione(precedente_); }

  // Returns copies, which stay valid when the log is cleared for the next drawing.
  std::vector<Primitiva> DiTipo(Tipo t) const {
    std::vector<Primitiva> r;
    for (const auto& p : s.registro)
      if (p.tipo == t) r.push_back(p);
    return r;
  }
  std::vector<Primitiva> LineeColore(Colore c) const {
    std::vector<Primitiva> r;
    for (const auto& p : DiTipo(Tipo::Linea))
      if (p.penna.colore == c) r.push_back(p);
    return r;
  }
  // Finds the first text that begins with inizio; rfind from position 0 can match only at the
  // start. Leading blanks count, so " Lf=" and "Lf=" differ. The pointer leads into the log and is
  // good only until the log is cleared or drawn to again, and it is null if no text matches.
  const Primitiva* TestoCheInizia(const std::string& inizio) const {
    for (const auto& p : s.registro)
      if (p.tipo == Tipo::Testo && p.testo.rfind(inizio, 0) == 0) return &p;
    return nullptr;
  }

  SuperficieRegistrazione s;
  DxfLinee dxf;
  PortaDxf* precedente_ = nullptr;
};

// Walks through each result code: 3 for a point on both segments, 1 or 2 for a point on the first
// or second only, 0 for one on neither, 4 for parallel lines that coincide and 5 for parallel
// lines apart. In the third case y = x meets y = 5 - x at (2.5, 2.5), outside both. Codes 4 and 5
// carry no point and give 0, 0. Gradients 1 and 1.05 already count as parallel, and verticals
// 0.004 apart as one line.
TEST(IntersezioneSegmenti, CasesOfTheTwoLines) {
  struct Caso {
    const char* nome;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int codice;
    double xi, yi;
  };
  const Caso casi[] = {
      {"crossing", 0, 0, 10, 10, 0, 10, 10, 0, 3, 5, 5},
      {"ends given right to left", 10, 10, 0, 0, 10, 0, 0, 10, 3, 5, 5},
      {"lines meet off both", 0, 0, 1, 1, 5, 0, 6, -1, 0, 2.5, 2.5},
      {"first vertical", 0, 0, 0, 10, -5, 5, 5, 5, 3, 0, 5},
      {"second vertical", -5, 5, 5, 5, 0, 10, 0, 0, 3, 0, 5},
      {"on the first only", 0, 0, 10, 10, 5, -10, 5, -20, 1, 5, 5},
      {"on the second only", 0, 0, 10, 10, 20, 0, 20, 30, 2, 20, 20},
      {"gradients 1 and 1.05, same line", 0, 0, 10, 10, 0, 0, 10, 10.5, 4, 0, 0},
      {"gradients 1 and 1.05, apart", 0, 0, 10, 10, 0, 3, 10, 13.5, 5, 0, 0},
      {"two verticals 0.004 apart", 0, 0, 0, 10, 0.004, 0, 0.004, 10, 4, 0, 0},
      {"two verticals apart", 0, 0, 0, 10, 1, 0, 1, 10, 5, 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const Intersezione r = IntersezioneSegmenti(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
    EXPECT_EQ(r.codice, c.codice);
    EXPECT_NEAR(r.x, c.xi, 1e-9);
    EXPECT_NEAR(r.y, c.yi, 1e-9);
  }
}

// Two segments make the layer itself; the wrap and the fold-back add two more, only for a
// geosynthetic with a fold-back length above zero. Strips and bars ignore that length even though
// 1.0 is passed.
TEST_F(ReinforcementDrawing, ReinforcementPointsByTypeAndFacing) {
  struct Caso {
    const char* nome;
    float angolo;
    int16_t tipo;
    float lrip;
    std::size_t segmenti;
  };
  const Caso casi[] = {
      {"strip", 90, kRinforzoStrisce, 1.0f, 2},
      {"bar", 90, kRinforzoBarre, 1.0f, 2},
      {"geosynthetic without fold-back", 90, kRinforzoGeosintetico, 0.0f, 2},
      {"wrapped geosynthetic, vertical facing", 90, kRinforzoGeosintetico, 1.0f, 4},
      {"wrapped geosynthetic, 60 degrees", 60, kRinforzoGeosintetico, 1.0f, 4},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    s.registro.clear();
    DisegnaRinforzo(s, c.angolo, 2, 3, 6, 0.8f, c.lrip, 4, c.tipo, 0, 0, 12345, "", '.');
    const auto l = LineeColore(12345);
    ASSERT_EQ(l.size(), c.segmenti);
    // The highlight flag is 0, so each line has to be in the colour passed in, and no labels
    // appear.
    EXPECT_EQ(l.size(), DiTipo(Tipo::Linea).size());
    EXPECT_EQ(DiTipo(Tipo::Testo).size(), 0u);
    // Tail, start of the effective length, front.
    EXPECT_NEAR(l[0].punti[0].x, 8, 1e-6);
    EXPECT_NEAR(l[0].punti[1].x, 4, 1e-6);
    EXPECT_NEAR(l[1].punti[1].x, 2, 1e-6);
    EXPECT_NEAR(l[1].punti[1].y, 3, 1e-6);
    if (c.segmenti == 4) {
      // The wrap stops one eightieth short of the 0.8 spacing, at 0.79. A facing at 60 degrees
      // leans 30 from the vertical, so its top moves in by 0.79 * tan(30), about 0.456; a vertical
      // facing does not move. The fold-back then runs 1.0 further in.
      const double alto = 0.8 - 0.8 / 80;
      const double avanti = c.angolo == 90 ? 0.0 : alto * std::tan(M_PI / 6);
      EXPECT_NEAR(l[2].punti[1].x, 2 + avanti, 1e-5);
      EXPECT_NEAR(l[2].punti[1].y, 3 + alto, 1e-5);
      EXPECT_NEAR(l[3].punti[1].x, 2 + avanti + 1.0, 1e-5);
      EXPECT_NEAR(l[3].punti[1].y, 3 + alto, 1e-5);
    }
  }
}

// With the highlight flag at -1 each part has its own colour in place of the one passed, and four
// labels appear. The effective length 2.5 out of 6 leaves 3.5, which is both the "Lr" value and
// the start of the yellow line.
TEST_F(ReinforcementDrawing, ReinforcementHighlightsAndLabels) {
  DisegnaRinforzo(s, 90, 0, 0, 6, 0.8f, 0.5f, 2.5f, kRinforzoGeosintetico, -1, 0, 0, "GX 40", ',');
  const auto giallo = LineeColore(65535), rosso = LineeColore(255);
  ASSERT_EQ(giallo.size(), 1u);
  ASSERT_EQ(rosso.size(), 1u);
  EXPECT_EQ(giallo[0].penna.larghezza, 2);
  EXPECT_NEAR(giallo[0].punti[0].x, 3.5, 1e-6);  // from where Le begins to the tail
  EXPECT_NEAR(giallo[0].punti[1].x, 6, 1e-6);
  EXPECT_EQ(LineeColore(16711680).size(), 1u);  // the wrap
  EXPECT_EQ(LineeColore(65280).size(), 1u);     // the fold-back
  EXPECT_EQ(s.DrawWidth, 1);

  const Primitiva* le = TestoCheInizia("Le=");
  const Primitiva* lr = TestoCheInizia("Lr=");
  const Primitiva* lf = TestoCheInizia(" Lf=");
  const Primitiva* lo = TestoCheInizia(" Lo=");
  // The pointers are read below, so a missing label has to stop the test here.
  ASSERT_TRUE(le && lr && lf && lo);
  EXPECT_EQ(le->testo, "Le=2,50");
  EXPECT_EQ(lr->testo, "Lr=3,50");
  EXPECT_EQ(lf->testo, " Lf=0,80");
  EXPECT_EQ(lo->testo, " Lo=6,00 GX 40");
  // Centred on their parts, the total length below the tail.
  EXPECT_NEAR(le->punti[0].x, 4.75 - 0.32 * 7 / 2, 1e-6);
  EXPECT_NEAR(lr->punti[0].x, 1.75 - 0.32 * 7 / 2, 1e-6);
  EXPECT_NEAR(lo->punti[0].x, 6, 1e-6);
  EXPECT_NEAR(lo->punti[0].y, 0.64, 1e-6);
  EXPECT_EQ(DiTipo(Tipo::Testo).size(), 4u);
}

// An effective length of 7 on a layer of 5 is cut to 5, which leaves no remainder and so no "Lr"
// label. With 0 it is the other way round: "Lr" takes the whole 5.00 and neither highlight line is
// drawn. The total length is labelled here too.
TEST_F(ReinforcementDrawing, EffectiveLengthBeyondTheTotalOrZero) {
  DisegnaRinforzo(s, 90, 0, 0, 5, 0.8f, 0, 7, kRinforzoStrisce, -1, 0, 0, "", '.');
  const auto giallo = LineeColore(65535);
  ASSERT_EQ(giallo.size(), 1u);
  EXPECT_NEAR(giallo[0].punti[0].x, 0, 1e-6);  // covers the whole layer
  ASSERT_NE(TestoCheInizia("Le="), nullptr);
  EXPECT_EQ(TestoCheInizia("Le=")->testo, "Le=5.00");
  EXPECT_EQ(TestoCheInizia("Lr="), nullptr);
  EXPECT_EQ(TestoCheInizia(" Lf="), nullptr);

  s.registro.clear();
  DisegnaRinforzo(s, 90, 0, 0, 5, 0.8f, 0, 0, kRinforzoStrisce, -1, 0, 0, "", '.');
  EXPECT_TRUE(LineeColore(65535).empty());
  EXPECT_TRUE(LineeColore(255).empty());
  EXPECT_EQ(TestoCheInizia("Le="), nullptr);
  ASSERT_NE(TestoCheInizia("Lr="), nullptr);
  EXPECT_EQ(TestoCheInizia("Lr=")->testo, "Lr=5.00");
  EXPECT_NE(TestoCheInizia(" Lo="), nullptr);
}

// The echo follows the segments, not the look: it uses layer "1" and colour 0 although 255 is
// passed, and the coordinates are those of the layer, with the tail at 1 + 6 = 7. The labels drawn
// on the surface are not echoed, so altro stays 0.
TEST_F(ReinforcementDrawing, DxfEchoOfTheSegments) {
  DisegnaRinforzo(s, 90, 1, 2, 6, 0.8f, 0.5f, 3, kRinforzoGeosintetico, -1, -1, 255, "", '.');
  ASSERT_EQ(dxf.linee.size(), 4u);
  for (const auto& l : dxf.linee) {
    EXPECT_EQ(l.layer, "1");
    EXPECT_EQ(l.colore, 0);
  }
  EXPECT_FLOAT_EQ(dxf.linee[0].x1, 7);
  EXPECT_FLOAT_EQ(dxf.linee[0].y1, 2);
  EXPECT_EQ(dxf.altro, 0);

  dxf.linee.clear();
  DisegnaRinforzo(s, 90, 1, 2, 6, 0.8f, 0.5f, 3, kRinforzoStrisce, 0, -1, 255, "", '.');
  EXPECT_EQ(dxf.linee.size(), 2u);

  dxf.linee.clear();
  // Flag off with an open writer, then flag on with a closed one. The single check at the end
  // covers both.
  DisegnaRinforzo(s, 90, 1, 2, 6, 0.8f, 0.5f, 3, kRinforzoStrisce, 0, 0, 255, "", '.');
  dxf.aperto = false;
  DisegnaRinforzo(s, 90, 1, 2, 6, 0.8f, 0.5f, 3, kRinforzoStrisce, 0, -1, 255, "", '.');
  EXPECT_TRUE(dxf.linee.empty());
}

// A wall 3 wide and 6 high with layers at heights 1 and 4; entry 0 of Rinforzi is a filler like
// that of the outline. The diagram stands behind the wall, with each pressure drawn in proportion
// to the largest.
TEST_F(ReinforcementDrawing, ReinforcementPressureDiagram) {
  ReinforcedEarthTypology t;
  t.Vertici = {{}, {0, 0}, {0, 6}, {3, 6}, {3, 0}};  // lists count from 1
  t.Rinforzi.resize(3);
  t.Rinforzi[1].Y = 1;
  t.Rinforzi[2].Y = 4;

  DisegnaDiagrammaPressioni(s, 0, 0, t, 1, 16744703, '.');
  EXPECT_TRUE(s.registro.empty());  // no positive pressure

  t.Rinforzi[1].Pressione = 2.0f;
  t.Rinforzi[2].Pressione = 1.0f;
  DisegnaDiagrammaPressioni(s, 10, 0, t, 2, 16744703, '.');
  const auto linee = DiTipo(Tipo::Linea);
  // Axis, the segment between the layers, one tick per layer.
  ASSERT_EQ(linee.size(), 4u);
  for (const auto& l : linee) {
    EXPECT_EQ(l.penna.colore, 16744703);
    EXPECT_EQ(l.penna.stile, StileTratto::Punto);
  }
  // The axis is at 10 for the origin, plus 3 for the wall, plus 0.5. The largest pressure, 2,
  // takes 8 * 0.32 = 2.56, so k is 1.28 per unit. Drawing scale 2 halves it all: the first value
  // stands at (13.5 + 2.56) / 2 = 8.03 and the second at (13.5 + 1.28) / 2 = 7.39.
  const double xb = 13.5, k = 8 * 0.32 / 2.0;  // eight letter widths for the largest
  EXPECT_NEAR(linee[0].punti[0].x, xb / 2, 1e-6);
  EXPECT_NEAR(linee[0].punti[1].y, 3, 1e-6);
  const auto testi = DiTipo(Tipo::Testo);
  ASSERT_EQ(testi.size(), 2u);
  // Each value stands at its own layer.
  EXPECT_EQ(testi[0].testo, " 2.00" + EtichettaPressioni());
  EXPECT_NEAR(testi[0].punti[0].y, 0.5, 1e-6);
  EXPECT_NEAR(testi[0].punti[0].x, (xb + k * 2) / 2, 1e-6);
  EXPECT_EQ(testi[1].testo, " 1.00" + EtichettaPressioni());
  EXPECT_NEAR(testi[1].punti[0].y, 2, 1e-6);
  EXPECT_NEAR(testi[1].punti[0].x, (xb + k * 1) / 2, 1e-6);
  EXPECT_EQ(s.DrawStyle, StileTratto::Continuo);
  EXPECT_EQ(s.ForeColor, 0);

  s.registro.clear();
  t.Vertici.resize(2);  // one outline point: no back
  DisegnaDiagrammaPressioni(s, 0, 0, t, 1, 16744703, '.');
  EXPECT_TRUE(s.registro.empty());
}

// Builds the table the foundation drawing reads: row 1 holds the two pressures and row 2 their x
// positions, both in columns 2 and 3. Column 1 is not set.
ListaSingoli2D Pressioni(float p1, float p2, float xa, float xb) {
  ListaSingoli2D d;
  d.Dimensiona(2, 3);
  d.Imposta(1, 2, p1);
  d.Imposta(1, 3, p2);
  d.Imposta(2, 2, xa);
  d.Imposta(2, 3, xb);
  return d;
}

TEST_F(ReinforcementDrawing, FoundationContactPressures) {
  // Nothing is drawn when both pressures are zero, nor for a table without dimensions.
  DisegnaPressioniFondazione(s, -1, Pressioni(0, 0, 0, 3), 1, '.');
  DisegnaPressioniFondazione(s, -1, ListaSingoli2D{}, 1, '.');
  EXPECT_TRUE(s.registro.empty());

  // A triangle from 0 at x = 1 to 50 at x = 3, hanging 2 m below the base line.
  DisegnaPressioniFondazione(s, -1, Pressioni(0, 50, 1, 3), 1, ',');
  const auto linee = DiTipo(Tipo::Linea);
  ASSERT_GE(linee.size(), 3u);
  for (const auto& l : linee) EXPECT_EQ(l.penna.colore, 65280);
  EXPECT_NEAR(linee[0].punti[0].x, 0, 1e-9);  // the base line starts at x = 0
  EXPECT_NEAR(linee[0].punti[1].x, 3, 1e-6);
  EXPECT_NEAR(linee[1].punti[1].y, -3, 1e-6);
  // Hatching every 0.1 m from x = 1 to x = 3 inclusive.
  ASSERT_EQ(linee.size(), 3u + 21u);
  EXPECT_NEAR(linee[3].punti[1].y, -1, 1e-6);
  EXPECT_NEAR(linee.back().punti[0].x, 3, 1e-6);
  EXPECT_NEAR(linee.back().punti[1].y, -3, 1e-5);
  EXPECT_NEAR(linee[13].punti[1].y, -2, 1e-5);
  const auto testi = DiTipo(Tipo::Testo);
  ASSERT_EQ(testi.size(), 2u);
  const std::string e1 = "0,0 " + EtichettaPressioni();
  EXPECT_EQ(testi[0].testo, e1);
  EXPECT_NEAR(testi[0].punti[0].x, 1 - s.TextWidth(e1), 1e-6);  // ends at the left end
  EXPECT_EQ(testi[1].testo, " 50,0 " + EtichettaPressioni());
  EXPECT_EQ(s.ForeColor, 0);

  // Both ends at one x: one hatch, ending at height 0 where the lines give no point.
  s.registro.clear();
  DisegnaPressioniFondazione(s, -1, Pressioni(10, 20, 2, 2), 1, '.');
  const auto l2 = DiTipo(Tipo::Linea);
  // The same three outline lines, and a single hatch because the range has no width.
  ASSERT_EQ(l2.size(), 4u);
  EXPECT_NEAR(l2[3].punti[0].x, 2, 1e-6);
  EXPECT_NEAR(l2[3].punti[1].y, 0, 1e-9);
}

// Position (4, 2) at scale 2 puts the centre at (2, 1). Half a stroke spans 0.25 * cos(45) / 2,
// about 0.088, in x, so the size of the cross is divided by the scale too.
TEST_F(ReinforcementDrawing, RedFailureCross) {
  DisegnaCroceRottura(s, 4, 2, 2);
  const auto l = DiTipo(Tipo::Linea);
  ASSERT_EQ(l.size(), 2u);
  const double d = 0.25 * std::cos(M_PI / 4) / 2;
  for (const auto& x : l) {
    EXPECT_EQ(x.penna.colore, 255);
    EXPECT_EQ(x.penna.larghezza, 2);
    EXPECT_NEAR(std::abs(x.punti[1].x - x.punti[0].x), 2 * d, 1e-6);
    EXPECT_NEAR((x.punti[1].x + x.punti[0].x) / 2, 2, 1e-6);
    EXPECT_NEAR((x.punti[1].y + x.punti[0].y) / 2, 1, 1e-6);
  }
  // One stroke falls, the other rises.
  EXPECT_LT(l[0].punti[1].y, l[0].punti[0].y);
  EXPECT_LT(l[1].punti[1].y, l[1].punti[0].y);
  // Both strokes are drawn downwards, so the second can rise to the right only by running to the
  // left.
  EXPECT_LT(l[1].punti[1].x, l[1].punti[0].x);
  EXPECT_EQ(s.DrawWidth, 1);
}

}  // namespace
}  // namespace vardo

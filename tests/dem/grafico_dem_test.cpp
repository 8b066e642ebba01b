/*
 * Draws the chart onto a recording surface and checks the primitives left there, so no pixels are
 * compared. Grafico holds the surface, the environment and the two read-out outputs; its Disegna
 * makes the call, and its filters pick primitives by type, colour or text. The read-out and the
 * Mohr circle are then checked against plain geometry. The last test calls the intersection and
 * circle helpers directly, without the chart.
 */
#include "dem/grafico_dem.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;
constexpr Colore kRosso = RGB(255, 0, 0);
constexpr Colore kFaccia = RGB(240, 240, 240);

struct Grafico {
  SuperficieRegistrazione s{300, 200};
  AmbienteGrafico ambiente;
  // No read-out in these tests gives -7, so finding it after a call shows that Draw left the
  // output alone.
  float px2 = -7, py2 = -7;
  Grafico() {
    // The lambda holds this, so a copied Grafico would still clear the registry of the original;
    // build each one in place.
    ambiente.Pulisci = [this] { s.registro.clear(); };
    ambiente.ColoreFacciaPulsante = kFaccia;
  }
  void Disegna(const std::vector<float>& X, const std::vector<float>& Y, float Xcorr,
               bool mohr = false, bool uguali = false, bool valori = true) {
    s.registro.emplace_back();  // a clear must remove it
    Draw(s, X, Y, RGB(255, 0, 255), RGB(255, 255, 0), -1, "d", "c", valori, Xcorr, px2, py2, mohr,
         uguali, ambiente);
  }
  std::vector<Primitiva> Di(Tipo t, std::optional<Colore> colore = {}) const {
    std::vector<Primitiva> v;
    for (const Primitiva& p : s.registro)
      if (p.tipo == t && (!colore || p.penna.colore == *colore)) v.push_back(p);
    return v;
  }
  // Text keeps its colour in coloreTesto and the other primitives in the pen, so the test of red
  // depends on the type. Circles are left out whatever their colour.
  std::vector<Primitiva> Rosse() const {
    std::vector<Primitiva> v;
    for (const Primitiva& p : s.registro)
      if ((p.tipo == Tipo::Testo ? p.coloreTesto : p.penna.colore) == kRosso &&
          p.tipo != Tipo::Cerchio)
        v.push_back(p);
    return v;
  }
  bool Testo(const std::string& t) const {
    for (const Primitiva& p : s.registro)
      if (p.tipo == Tipo::Testo && p.testo == t) return true;
    return false;
  }
};

// The envelope τ = c + σ tan φ at σ = 0, 10, ..., 100.
std::vector<float> Sigma() {
  std::vector<float> v;
  for (int i = 0; i <= 10; ++i) v.push_back(10.0f * static_cast<float>(i));
  return v;
}
std::vector<float> Tau(float c, double gradi) {
  std::vector<float> v;
  for (float s : Sigma()) v.push_back(static_cast<float>(c + s * std::tan(gradi * M_PI / 180)));
  return v;
}

TEST(GraficoDEM, ACurveDrawsItsPolylineFromPointZeroMarkersProjectionsAndGreekAxes) {
  Grafico g;
  g.Disegna({0, 10, 20}, {100, 100, 200}, 0);
  EXPECT_EQ(g.Di(Tipo::Linea, RGB(255, 0, 255)).size(), 2u) << "segments 0-1 and 1-2";
  // Projections are recognised by their pen, which has the button face colour set in the
  // constructor. The second one belongs to point 2 and starts on the axis at (20, 0).
  const auto proiezioni = g.Di(Tipo::Linea, kFaccia);
  ASSERT_EQ(proiezioni.size(), 2u);
  EXPECT_EQ(proiezioni[1].penna.stile, StileTratto::Punto);
  EXPECT_EQ(proiezioni[1].punti[0].x, 20);
  EXPECT_EQ(proiezioni[1].punti[0].y, 0);
  EXPECT_EQ(g.Di(Tipo::Cerchio).size(), 2u) << "markers of points 1 and 2 only";
  EXPECT_FLOAT_EQ(static_cast<float>(g.Di(Tipo::Cerchio)[0].raggio), 0.2f);
  EXPECT_TRUE(g.Testo("200"));
  EXPECT_TRUE(g.Testo("\u03B4")) << "d drawn as delta";
  EXPECT_TRUE(g.Testo("c"));
  EXPECT_TRUE(g.Rosse().empty());
  EXPECT_EQ(g.s.FontName, "Tahoma");
  EXPECT_EQ(g.s.DrawStyle, StileTratto::Continuo);
}

TEST(GraficoDEM, ScaleAndReadOutCases) {
  struct Caso {
    const char* nome;
    std::vector<float> X, Y;
    float Xcorr;
    bool uguali;
    bool disegna;  // anything after the clear
    int letture;   // red read-out lines from the axis
    float px, py;  // expected outputs (-7: untouched)
  };
  // At 15, halfway from (10, 100) to (20, 200), the read-out is 150. At 10 the cursor belongs to
  // both neighbouring segments, so the line is drawn twice. In the first two cases even the entry
  // added by Disegna must be gone, which shows that the clear comes before the early end.
  const Caso casi[] = {
      {"upper bound 0", {5}, {5}, 3, false, false, 0, -7, -7},
      {"all values 0 or negative", {0, 2, 4}, {0, -1, 0}, 3, false, false, 0, -7, -7},
      {"cursor at 0", {0, 10, 20}, {100, 100, 200}, 0, false, true, 0, -7, -7},
      {"cursor negative", {0, 10, 20}, {100, 100, 200}, -5, false, true, 0, -7, -7},
      {"between points", {0, 10, 20}, {100, 100, 200}, 15, false, true, 1, 15, 150},
      {"before the first test point", {0, 10, 20}, {100, 100, 200}, 4, false, true, 1, 4, 100},
      {"on a data point: both segments", {0, 10, 20}, {100, 100, 200}, 10, false, true, 2, 10, 100},
      {"beyond the last point", {0, 10, 20}, {100, 100, 200}, 25, false, true, 0, -7, -7},
      {"polyline above 500", {0, 10}, {600, 600}, 5, false, true, 0, -7, -7},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Grafico g;
    g.Disegna(c.X, c.Y, c.Xcorr, false, c.uguali);
    EXPECT_EQ(!g.s.registro.empty(), c.disegna);
    int letture = 0;
    // A read-out line starts on the axis at y = 0 and rises from it; red lines in other directions
    // are not counted.
    for (const Primitiva& p : g.Di(Tipo::Linea, kRosso))
      if (p.punti[0].y == 0 && p.punti[1].y > 0) ++letture;
    EXPECT_EQ(letture, c.letture);
    EXPECT_FLOAT_EQ(g.px2, c.px);
    EXPECT_FLOAT_EQ(g.py2, c.py);
  }
}

TEST(GraficoDEM, EqualScalesTakeTheLargerMaximumForBothAxes) {
  Grafico g;
  // The maxima are 10 in X and 4 in Y. With equal scales the top is 10 + 0.4: the larger maximum
  // sets the range, but the margin stays a tenth of the Y maximum. With separate scales the top is
  // 4 + 0.4. The scale height is negative because Y grows upwards.
  g.Disegna({0, 5, 10}, {1, 2, 4}, 0, false, true);
  EXPECT_FLOAT_EQ(static_cast<float>(g.s.ScaleLeft()), -1.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(g.s.ScaleLeft() + g.s.ScaleWidth()), 11.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(g.s.ScaleTop()), 10.4f);
  EXPECT_FLOAT_EQ(static_cast<float>(g.s.ScaleTop() + g.s.ScaleHeight()), -0.4f);
  g.Disegna({0, 5, 10}, {1, 2, 4}, 0, false, false);
  EXPECT_FLOAT_EQ(static_cast<float>(g.s.ScaleTop()), 4.4f);
}

struct Mohr {
  double centro = 0, raggio = 0, sigma3 = 0;
};
// The circle drawn by the construction: its start dot and the two lines from P that follow it.
Mohr LeggiMohr(const Grafico& g) {
  Mohr m;
  // On a data point the read-out, and with it the circle, is drawn twice at the same place.
  const auto punti = g.Di(Tipo::Punto);
  EXPECT_EQ(punti.size(), 2u);
  const auto linee = g.Di(Tipo::Linea, kRosso);
  // P→(σ3, 0) and P→(σc, 0) follow the circle's segments.
  EXPECT_GE(linee.size(), 3u);
  // ASSERT macros cannot be used in a function that returns a value, so too few primitives give
  // zeros, which the callers' checks reject, instead of an index out of range.
  if (punti.empty() || linee.size() < 3) return m;
  m.sigma3 = linee[linee.size() - 2].punti[1].x;
  m.centro = linee.back().punti[1].x;
  // The start dot lies at the centre's height on the right, so its distance in x from the centre
  // is the radius.
  m.raggio = punti.back().punti[0].x - m.centro;
  return m;
}

TEST(GraficoDEM, TheMohrCircleTouchesTheEnvelopeAtTheReadOutPoint) {
  Grafico g;
  g.Disegna(Sigma(), Tau(2, 30), 10, true, true, false);
  EXPECT_NEAR(g.px2, 10, 1e-4);
  EXPECT_NEAR(g.py2, 7.7735, 1e-3);
  const Mohr m = LeggiMohr(g);
  EXPECT_NEAR(m.sigma3, 5.512, 1e-3);
  // The centre lies where the normal to the envelope at P meets the axis: 10 + 7.7735 · tan 30° ≈
  // 14.488. The radius is 7.7735 / cos 30° ≈ 8.976, and σ3 is their difference.
  EXPECT_NEAR(m.centro, 14.489, 1e-3);
  EXPECT_NEAR(m.raggio, 8.976, 1e-3);
  EXPECT_NEAR(m.centro + m.raggio, 23.465, 2e-3) << "sigma 1";
  // Tangent to τ = 2 + σ tan 30°: the envelope lies at one radius from the centre.
  const double t = std::tan(M_PI / 6);
  EXPECT_NEAR(std::fabs(2 + m.centro * t) / std::sqrt(1 + t * t), m.raggio, 2e-3);
  EXPECT_NEAR(std::hypot(g.px2 - m.centro, g.py2), m.raggio, 2e-3) << "through P";

  Grafico h;
  h.Disegna(Sigma(), Tau(3, 0), 10, true, true, false);
  const Mohr o = LeggiMohr(h);
  EXPECT_NEAR(o.centro, 10, 1e-5) << "a horizontal envelope: centre under P";
  EXPECT_NEAR(o.raggio, 3, 1e-5);
  EXPECT_NEAR(o.sigma3, 7, 1e-5);
}

TEST(GraficoDEM, IntersectionOfParallelLinesLeavesThePointAndCircleHas629Segments) {
  // Px and Py start at values that are no intersection, and r and s at 0, so the checks tell "left
  // alone" from "set to -1".
  float Px = 5, Py = 6, r = 0, s = 0;
  Intersezionirette(0, 0, 1, 1, 0, 1, 1, 2, Px, Py, r, s);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(Px, 5);
  EXPECT_EQ(Py, 6);
  // The diagonals of a square of side 2 cross at (1, 1), halfway along each, hence both parameters
  // are 0.5.
  Intersezionirette(0, 0, 2, 2, 0, 2, 2, 0, Px, Py, r, s);
  EXPECT_FLOAT_EQ(Px, 1);
  EXPECT_FLOAT_EQ(Py, 1);
  EXPECT_FLOAT_EQ(r, 0.5f);
  EXPECT_FLOAT_EQ(s, 0.5f);

  SuperficieRegistrazione sup(100, 100);
  dwcerchio(sup, 1, 2, 3);
  int segmenti = 0;
  for (const Primitiva& p : sup.registro) segmenti += p.tipo == Tipo::Linea;
  EXPECT_EQ(segmenti, 629);
  ASSERT_EQ(sup.registro.front().tipo, Tipo::Punto);
  // Centre x 1 plus radius 3 puts the start at x = 4.
  EXPECT_DOUBLE_EQ(sup.registro.front().punti[0].x, 4);
  const Primitiva& ultimo = sup.registro.back();
  EXPECT_LT(ultimo.punti[1].y, 2) << "ends just short of the start";
  EXPECT_NEAR(ultimo.punti[1].x, 4, 1e-3);
}

}  // namespace
}  // namespace vardo

/*
 * Fixes the numeric contract of the geometry functions: the sense and range of each angle, the
 * codes for a point's position, and what happens on parallel, coincident or too short input. Most
 * tests walk a table of inputs and expected results, and the tests share no state. Many functions
 * answer through reference arguments, so variables are often preset to odd values that show
 * whether a call wrote to them. Some polygon and polyline functions count points from 1 with an
 * unused element 0, while PuntoInPoligono counts from 0, and the data is built to match.
 */
#include "model/geometria.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/record_sottosistemi.h"

namespace vardo {
namespace {

// Cut to the same digits as the literals that are compared exactly below; a fuller value of pi
// would differ in the last bits of a double.
constexpr double kPi = 3.14159265358979;

using Vertice = RecordVerticeOggetto;
Vertice V(double x, double y) {
  Vertice v;
  v.x = x;
  v.y = y;
  return v;
}

using Poligono = RecordPoligonoStrato;
// Builds a polygon with an unused element 0: four corners give five elements in Punti but
// NumeroVertici 4.
Poligono P(std::initializer_list<Punto> punti) {
  Poligono p;
  p.Punti.push_back({});
  for (const Punto& q : punti) p.Punti.push_back(q);
  p.NumeroVertici = static_cast<int16_t>(punti.size());
  return p;
}

TEST(IntersezioneLinee, ParametersAlongBothLinesAndParallelLinesLeaveThePoint) {
  float x = 7, y = 8, t = 0, u = 0;
  // The diagonals of a 4 by 4 square cross at (2, 2), halfway along both, so both parameters are
  // 0.5.
  IntersezioneLinee(0, 0, 4, 4, 0, 4, 4, 0, x, y, t, u);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FLOAT_EQ(y, 2);
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_FLOAT_EQ(u, 0.5f);

  // End points must give exactly 1 and 0, so that a check for the range 0 to 1 accepts a touch
  // without a tolerance.
  IntersezioneLinee(0, 0, 2, 0, 2, 0, 2, 5, x, y, t, u);  // meet at an end point
  EXPECT_EQ(t, 1.0f);
  EXPECT_EQ(u, 0.0f);

  // The lines are taken as endless: the crossing at x 4 lies four lengths along a first segment of
  // length 1. Whether the segments themselves meet has to be read from t and u.
  IntersezioneLinee(0, 0, 1, 0, 4, -1, 4, 1, x, y, t, u);  // beyond the first segment
  EXPECT_FLOAT_EQ(t, 4.0f);
  EXPECT_FLOAT_EQ(u, 0.5f);

  // Set again because the calls above stored their crossing points here. For parallel lines both
  // parameters become -1, outside the range 0 to 1, and the point keeps its old value.
  x = 7, y = 8;
  IntersezioneLinee(0, 0, 1, 1, 0, 1, 1, 2, x, y, t, u);  // parallel
  EXPECT_EQ(t, -1.0f);
  EXPECT_EQ(u, -1.0f);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 8.0f);
}

TEST(AngoloVettore, CounterClockwiseRadiansFrom0To2Pi) {
  struct Caso {
    float x2, y2;
    double atteso;
  };
  const Caso casi[] = {
      {1, 0, 0.0},
      {0, 1, 1.570796326794895},
      {-1, 0, 3.14159265358979},
      {0, -1, 4.712388980384685},
      {1, 1, std::atan(1.0)},
      {-1, 1, kPi - std::atan(1.0)},
      {-1, -1, kPi + std::atan(1.0)},
      {1, -1, 6.28318530717958 - std::atan(1.0)},
      {0, 0, 0.0},
  };
  for (const Caso& c : casi)
    EXPECT_NEAR(AngoloVettore(0, 0, c.x2, c.y2), c.atteso, 1e-7) << c.x2 << "," << c.y2;
  // Exact on the axes, not just close: ImpostaSenoCoseno returns its exact 0, 1 and -1 for these
  // same values.
  EXPECT_EQ(AngoloVettore(0, 0, 0, 1), 1.570796326794895);
  EXPECT_EQ(AngoloVettore(0, 0, 0, -1), 4.712388980384685);
  EXPECT_EQ(AngoloVettore(3, 3, 2, 3), 3.14159265358979);
}

TEST(AngoloGradi, CounterClockwiseDegreesFromMinus270To90) {
  struct Caso {
    double x2, y2, atteso;
  };
  // Angles left of the y axis continue downwards past -90: (-1, 1), usually 135, comes out as 135
  // - 360 = -225. Coincident points give 0.
  const Caso casi[] = {
      {0, 1, 90},     {1, 1, 45},    {1, 0, 0},     {1, -1, -45}, {0, -1, -90},
      {-1, -1, -135}, {-1, 0, -180}, {-1, 1, -225}, {0, 0, 0},
  };
  for (const Caso& c : casi)
    EXPECT_NEAR(AngoloGradi(0, 0, c.x2, c.y2), c.atteso, 1e-9) << c.x2 << "," << c.y2;
  // The usual range from -180 to 180 would jump to nearly +180 here; this one passes -180 without
  // a break.
  EXPECT_NEAR(AngoloGradi(0, 0, -1, 1e-9), -180, 1e-6);  // just above the negative x axis
}

TEST(ArcoTangente2, Atan2WithItsAxisValues) {
  struct Caso {
    double y, x;
    double atteso;
  };
  const Caso casi[] = {
      {0, 1, 0},         {0, 0, 0},       {0, -1, kPi},         {1, 0, kPi / 2},
      {-1, 0, -kPi / 2}, {1, 1, kPi / 4}, {1, -1, 3 * kPi / 4}, {-1, -1, -3 * kPi / 4},
      {-1, 1, -kPi / 4},
  };
  // The result is single precision, so the expected value is rounded the same way before the exact
  // comparison.
  for (const Caso& c : casi)
    EXPECT_EQ(ArcoTangente2(c.y, c.x), static_cast<float>(c.atteso)) << c.y << "," << c.x;
}

TEST(AngoloDaComponenti, ClockwiseRadiansAndAZeroDyIsChangedInTheCallersVariable) {
  struct Caso {
    double dx, dy, atteso;
  };
  const Caso casi[] = {
      {1, 1, -kPi / 4}, {0, 1, -kPi / 2}, {0, -1, kPi / 2}, {-1, 1, -3 * kPi / 4}, {1, -1, kPi / 4},
  };
  // Taken by value on purpose: the function may write to its dy argument, which a const row would
  // not allow.
  for (Caso c : casi)
    EXPECT_NEAR(AngoloDaComponenti(c.dx, c.dy), c.atteso, 1e-6) << c.dx << "," << c.dy;
  double dx = -1, dy = 0;
  // A dy of 0 is replaced by 1e-9 before the angle is worked out, and the caller keeps that
  // changed value, so a caller that needs the original has to pass a copy.
  EXPECT_NEAR(AngoloDaComponenti(dx, dy), -kPi, 1e-6);
  EXPECT_EQ(dy, 1e-9);

  float angolo = 0, lunghezza = 0;
  // The offsets 3 and 4 give length 5. The angle is negative because the direction rises and this
  // function counts clockwise.
  AngoloLunghezza(1, 1, 4, 5, angolo, lunghezza);
  EXPECT_FLOAT_EQ(lunghezza, 5.0f);
  EXPECT_NEAR(angolo, -std::atan2(4.0, 3.0), 1e-6);
}

TEST(AngoloTrePunti, DegreesFrom0To360OfQSeenFromP) {
  struct Caso {
    double qx, qy, atteso;
  };
  // r is the point under (or over) q on the horizontal through p, as the callers pass it.
  const Caso casi[] = {
      {2, 2, 45}, {-2, 2, 135}, {-2, -2, 225}, {2, -2, 315}, {std::sqrt(3.0), 1, 30},
      {3, 0, 0},  {-3, 0, 180}, {0, 3, 90},    {0, -3, 270},
  };
  for (const Caso& c : casi) {
    const float a = AngoloTrePunti(V(0, 0), V(c.qx, c.qy), V(c.qx, 0));
    EXPECT_NEAR(a, c.atteso, 1e-4) << c.qx << "," << c.qy;
  }
  // With p and q in the same place there is no direction, and the result is 0 rather than an
  // undefined number.
  EXPECT_EQ(AngoloTrePunti(V(1, 1), V(1, 1), V(2, 1)), 0.0f);
}

TEST(AngleConversions, GradsDegreesRadiansAndExactSineCosine) {
  // A full turn is 400 grads, so 100 grads are 90 degrees.
  EXPECT_FLOAT_EQ(GradiDaCentesimali(100), 90.0f);
  EXPECT_EQ(GradiDaCentesimali(0), 0.0f);
  EXPECT_FLOAT_EQ(GradiInRadianti(180), static_cast<float>(kPi));
  struct Caso {
    double angolo, seno, coseno;
  };
  // Library sine and cosine would leave tiny residues at these angles; the function has to return
  // whole numbers instead.
  const Caso casi[] = {
      {0, 0, 1},
      {1.570796326794895, 1, 0},
      {3.14159265358979, 0, -1},
      {4.712388980384685, -1, 0},
  };
  for (const Caso& c : casi) {
    // Starting from 9, which no sine or cosine can be, shows that both outputs are written.
    double s = 9, co = 9;
    ImpostaSenoCoseno(c.angolo, s, co);
    EXPECT_EQ(s, c.seno) << c.angolo;
    EXPECT_EQ(co, c.coseno) << c.angolo;
  }
  double s = 0, co = 0;
  ImpostaSenoCoseno(1.0, s, co);
  EXPECT_EQ(s, std::sin(1.0));
  EXPECT_EQ(co, std::cos(1.0));
}

TEST(RuotaPunto, CounterClockwiseAboutTheOriginAndZeroKeepsTheWholeRecord) {
  Vertice p = V(1, 0);
  p.Testo.Imposta("ab");
  // A mark outside the coordinates. A real turn returns a fresh record with this byte back at 0,
  // whereas a turn by 0 returns the input record unchanged.
  p.Riservato1[0] = 5;
  const Vertice r = RuotaPunto(p, 90.0f);
  EXPECT_NEAR(r.x, 0, 1e-9);
  EXPECT_NEAR(r.y, 1, 1e-9);
  EXPECT_EQ(r.Riservato1[0], 0);
  const Vertice z = RuotaPunto(p, 0.0f);
  EXPECT_EQ(z, p);
}

TEST(RuotaPoligono, TurnsEveryPointAboutPointKTakenBeforeTheChange) {
  std::vector<Vertice> pts = {V(99, 99), V(1, 1), V(3, 1), V(3, 2)};
  // The pivot is copied first because it is itself in the list being changed. (1, 1) lies 2 left
  // of (3, 1), and a quarter turn puts it 2 below, at (3, -1).
  RuotaPoligono(pts, 2, 90);  // about (3, 1), which moves itself no further
  EXPECT_EQ(pts[0].x, 99.0);  // element 0 is not part of the polygon
  EXPECT_NEAR(pts[1].x, 3, 1e-9);
  EXPECT_NEAR(pts[1].y, -1, 1e-9);
  EXPECT_NEAR(pts[2].x, 3, 1e-9);
  EXPECT_NEAR(pts[2].y, 1, 1e-9);
  EXPECT_NEAR(pts[3].x, 2, 1e-9);
  EXPECT_NEAR(pts[3].y, 1, 1e-9);
  RuotaPoligono(pts, 9, 90);  // no such point: nothing happens
  EXPECT_NEAR(pts[3].x, 2, 1e-9);
}

TEST(PiedePerpendicolare, FootOnVerticalHorizontalAndSlopingLines) {
  struct Caso {
    Vertice p, q, r;
    double x, y;
  };
  // p and q give the line and r is dropped onto it. For the diagonal and (0, 2) the foot is a
  // quarter of the way along, at (1, 1). Vertical and horizontal lines have rows of their own
  // because one of them has no finite slope and the other a slope of 0.
  const Caso casi[] = {
      {V(2, 0), V(2, 5), V(7, 3), 2, 3},   {V(0, 1), V(5, 1), V(3, 8), 3, 1},
      {V(0, 0), V(4, 4), V(0, 2), 1, 1},   {V(1, 1), V(3, 5), V(3, 5), 3, 5},
      {V(0, 0), V(-2, 2), V(0, 2), -1, 1},
  };
  for (const Caso& c : casi) {
    const Vertice f = PiedePerpendicolare(c.p, c.q, c.r);
    EXPECT_NEAR(f.x, c.x, 1e-5) << c.r.x << "," << c.r.y;
    EXPECT_NEAR(f.y, c.y, 1e-5) << c.r.x << "," << c.r.y;
  }
}

TEST(PosizionePuntoSegmento, OffBeforeBetweenBeyond) {
  struct Caso {
    double x1, y1, x2, y2, px, py;
    int16_t atteso;
  };
  // Codes: 0 off the line, 1 before the first point, 2 between, 3 beyond the second. They follow
  // the direction of the segment, so (5, 0) is 3 for 0 to 4 but 1 for 4 to 0. End points count as
  // between, and (2, 2.1) still counts as on the diagonal.
  const Caso casi[] = {
      {0, 0, 4, 0, 2, 0, 2},  {0, 0, 4, 0, -1, 0, 1},  {0, 0, 4, 0, 5, 0, 3}, {4, 0, 0, 0, 5, 0, 1},
      {4, 0, 0, 0, -1, 0, 3},  // reversed segment
      {0, 0, 0, 4, 0, 5, 3},  {0, 0, 0, 4, 0, -1, 1},  {0, 0, 4, 0, 2, 1, 0}, {0, 0, 4, 0, 0, 0, 2},
      {0, 0, 4, 0, 4, 0, 2},  {0, 0, 4, 4, 2, 2.1, 2},  // within the tolerance of the line
  };
  for (const Caso& c : casi)
    EXPECT_EQ(PosizionePuntoSegmento(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.atteso)
        << c.px << "," << c.py;
}

TEST(PuntoMedio, OnEachAxisAndOblique) {
  struct Caso {
    Vertice p, q;
    double x, y;
  };
  const Caso casi[] = {
      {V(1, 5), V(1, 1), 1, 3},
      {V(6, 2), V(2, 2), 4, 2},
      {V(0, 0), V(4, -2), 2, -1},
  };
  for (const Caso& c : casi) {
    const Vertice m = PuntoMedio(c.p, c.q);
    // Exact comparison holds because halves of these small whole numbers have no rounding.
    EXPECT_EQ(m.x, c.x);
    EXPECT_EQ(m.y, c.y);
  }
}

TEST(PuntoInPoligono, OutsideOnVertexInsideAndTooFewVertices) {
  const std::vector<Vertice> quadrato = {V(0, 0), V(4, 0), V(4, 4), V(0, 4)};
  struct Caso {
    double x, y;
    int16_t atteso;
  };
  // 4 means inside, 2 on a vertex and 1 outside.
  const Caso casi[] = {
      {2, 2, 4}, {0.1, 3.9, 4}, {5, 2, 1}, {-1, -1, 1}, {2, 10, 1}, {4, 4, 2}, {0, 0, 2},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(PuntoInPoligono(quadrato, 4, c.x, c.y), c.atteso) << c.x << "," << c.y;
  // One vertex encloses nothing, and the result 0 differs from the 1 that means outside.
  EXPECT_EQ(PuntoInPoligono(quadrato, 1, 2, 2), 0);
  // Clockwise order gives the same answers.
  const std::vector<Vertice> orario = {V(0, 0), V(0, 4), V(4, 4), V(4, 0)};
  EXPECT_EQ(PuntoInPoligono(orario, 4, 2, 2), 4);
  EXPECT_EQ(PuntoInPoligono(orario, 4, 5, 2), 1);
  // A concave outline: the notch is outside.
  const std::vector<Vertice> u = {V(0, 0), V(6, 0), V(6, 6), V(4, 6),
                                  V(4, 2), V(2, 2), V(2, 6), V(0, 6)};
  // The point (3, 4) is within the outer box but between the arms; (5, 4) is in the right arm,
  // which spans x 4 to 6.
  EXPECT_EQ(PuntoInPoligono(u, 8, 3, 4), 1);
  EXPECT_EQ(PuntoInPoligono(u, 8, 5, 4), 4);
}

// The polygon used to be closed by writing element n of the caller's array.
TEST(PuntoInPoligono, ClosesThePolygonOnACopyAndReadsNoFurtherThanTheArray) {
  // Exactly three elements, so there is no spare place where a closing vertex could be stored.
  const std::vector<Vertice> triangolo = {V(0, 0), V(4, 0), V(0, 4)};
  EXPECT_EQ(PuntoInPoligono(triangolo, 3, 1, 1), 4);
  EXPECT_EQ(triangolo.size(), 3u);
  EXPECT_EQ(PuntoInPoligono(triangolo, 50, 1, 1), 4);  // a count beyond the array
}

TEST(PoligonoContenente, FirstStrictlyContainingPolygonAndTheBorderVariant) {
  // Polygon 3 covers the first two, so the order of the list decides: (2, 2) lies in 1 and 3 and
  // gives 1, while (6, 6) lies in 3 alone. The result is the index, and 0, the unused element,
  // means none.
  const std::vector<Poligono> lista = {
      Poligono{},
      P({{0, 0}, {4, 0}, {4, 4}, {0, 4}}),
      P({{4, 0}, {8, 0}, {8, 4}, {4, 4}}),
      P({{0, 0}, {8, 0}, {8, 8}, {0, 8}}),
  };
  struct Caso {
    float x, y;
    int16_t dentro, bordo;
  };
  const Caso casi[] = {
      {2, 2, 1, 1}, {6, 2, 2, 2}, {6, 6, 3, 3},
      {9, 9, 0, 0}, {0, 0, 0, 0},  // a vertex of polygons 1 and 3: in neither
      {8, 8, 0, 0},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(PoligonoContenente(lista, c.x, c.y), c.dentro) << c.x << "," << c.y;
    EXPECT_EQ(PoligonoContenenteBordo(lista, c.x, c.y), c.bordo) << c.x << "," << c.y;
  }
  Poligono corto = P({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // The search has to stop at the four stored points instead of trusting the count.
  corto.NumeroVertici = 40;  // a count the points do not have
  EXPECT_EQ(PoligonoContenente(std::vector<Poligono>{Poligono{}, corto}, 2, 2), 1);
}

TEST(TestIntersezioneSegmenti, CrossingTouchingAndCollinearCases) {
  struct Caso {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    Flag atteso;
    const char* nome;
  };
  // A true result does not prove a shared point: collinear diagonals pass even when apart, while
  // two horizontals fail even when they coincide. Callers with collinear input need a check of
  // their own.
  const Caso casi[] = {
      {0, 0, 4, 4, 0, 4, 4, 0, kVero, "X"},
      {0, 0, 0, 4, -2, 4, 2, 4, kVero, "T of vertical and horizontal"},
      {0, 0, 0, 4, 1, 0, 1, 4, kFalso, "parallel verticals"},
      {0, 0, 4, 0, 0, 0, 4, 0, kFalso, "both horizontal, even overlapping"},
      {0, 0, 4, 4, 5, 0, 9, 4, kFalso, "parallel diagonals"},
      {0, 0, 4, 4, 4, 4, 8, 0, kVero, "touching at an end"},
      {0, 0, 1, 1, 5, 5, 6, 6, kVero, "collinear, apart: no box test"},
      {0, 0, 4, 4, 5, 0, 6, -3, kFalso, "apart"},
      {0, 0, 4, 0, 2, 1, 2, 3, kFalso, "horizontal under a vertical"},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(TestIntersezioneSegmenti(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.atteso)
        << c.nome;
}

TEST(InserisciVerticePolilinea, FirstLastOrAfterTheNearestSegment) {
  struct Caso {
    float px, py;
    int16_t indice;
  };
  // The polyline runs from (0, 0) to (10, 0). A point before the start takes place 1, one beyond
  // the end place 3. (10, 3) projects exactly onto the last vertex, which still counts as on the
  // segment, so it goes in at 2, before that vertex.
  const Caso casi[] = {{5, 1, 2}, {-1, 0, 1}, {11, 0, 3}, {10, 3, 2}};
  for (const Caso& c : casi) {
    int16_t n = 2, indice = -7;
    std::vector<float> xs = {0, 0, 10}, ys = {0, 0, 0};
    InserisciVerticePolilinea(n, xs, ys, c.px, c.py, indice);
    EXPECT_EQ(indice, c.indice) << c.px;
    EXPECT_EQ(n, 3);
    ASSERT_GE(xs.size(), 4u);
    EXPECT_EQ(xs[static_cast<std::size_t>(indice)], c.px);
    EXPECT_EQ(ys[static_cast<std::size_t>(indice)], c.py);
  }
  int16_t n = 3, indice = 0;
  std::vector<float> xs = {0, 0, 10, 20}, ys = {0, 0, 0, 10};
  // On the first segment's line (12, 1) projects to x 12, past its end at 10. It does fall on the
  // sloping segment, about 0.7 away, so it goes between vertices 2 and 3.
  InserisciVerticePolilinea(n, xs, ys, 12, 1, indice);
  EXPECT_EQ(indice, 3);
  EXPECT_EQ(xs, (std::vector<float>{0, 0, 10, 12, 20}));

  int16_t vuota = 0;
  // Without even the unused element 0: the function has to grow the vectors so that the first
  // point lands at index 1.
  std::vector<float> vx, vy;
  InserisciVerticePolilinea(vuota, vx, vy, 3, 4, indice);
  EXPECT_EQ(vuota, 1);
  EXPECT_EQ(indice, 1);
  EXPECT_EQ(vx[1], 3.0f);
}

TEST(InserisciVerticePolilinea, NoSegmentTakesThePointShowsText975AndChangesNothing) {
  // Created before the call, so that the message raised during it is collected in messaggi.
  RisponditoreTest r;
  // A V: the point above the inner corner projects onto neither arm.
  int16_t n = 3, indice = 9;
  std::vector<float> xs = {0, 0, 5, 10}, ys = {0, 5, 0, 5};
  const auto primaX = xs, primaY = ys;
  // The feet are (6.5, -1.5) on the first arm's line and (3.5, -1.5) on the second's, both past
  // the shared corner at x 5. The index comes back as 0, replacing the 9, and tells the caller
  // that nothing was inserted.
  InserisciVerticePolilinea(n, xs, ys, 5, -3, indice);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(indice, 0);
  EXPECT_EQ(xs, primaX);
  EXPECT_EQ(ys, primaY);
  EXPECT_EQ(r.messaggi.size(), 1u);
}

TEST(SmallFunctions, DistancesAndTiesOfMaximumAndMinimum) {
  EXPECT_FLOAT_EQ(Distanza(0, 0, 3, 4), 5.0f);
  EXPECT_DOUBLE_EQ(DistanzaVariant(1, 1, 4, 5), 5.0);
  // Equal in value but different in label, which makes visible which argument a tie returns. With
  // just > and < defined, the templates must manage without >= or <=.
  struct Pari {
    int valore;
    int etichetta;
    bool operator>(const Pari& o) const { return valore > o.valore; }
    bool operator<(const Pari& o) const { return valore < o.valore; }
  };
  EXPECT_EQ(Massimo(Pari{1, 1}, Pari{1, 2}).etichetta, 2);  // a tie gives the second
  EXPECT_EQ(Minimo(Pari{1, 1}, Pari{1, 2}).etichetta, 2);
  EXPECT_EQ(Massimo(3, 2), 3);
  EXPECT_EQ(Minimo(3, 2), 2);
  EXPECT_EQ(MassimoReale(1.5f, 2.5f), 2.5f);
  int a = 1, b = 2;
  Scambia(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace vardo

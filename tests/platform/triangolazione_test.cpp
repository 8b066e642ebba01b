/*
 * Checks the chain that turns scattered safety-factor nodes into contour lines and map colours.
 * Points are triangulated, the triangles are flattened into a list with an index for point lookup,
 * levels are chosen from a range and step, and each level is traced across the triangles and
 * optionally smoothed. The later tests run the same chain from a project's two node grids and then
 * check the colour classes. Many of the lists are one-based: entry 0 is a placeholder, so a size
 * is one more than the count of real items and an index of 0 means nothing was found.
 */
#include "platform/triangolazione.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/superfici.h"
#include "platform/isolinee.h"
#include "render/isolinee_progetto.h"

namespace vardo {
namespace {

// A fixed seed makes the points repeatable with a given standard library. x and y are drawn in
// separate declarators, which fixes the order of the draws; as function arguments their order
// would be unspecified.
std::vector<RecordPuntoCurva> PuntiCasuali(int n, unsigned seme, double (*z)(double, double)) {
  std::mt19937 g(seme);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  std::vector<RecordPuntoCurva> p;
  for (int i = 0; i < n; ++i) {
    const double x = u(g), y = u(g);
    p.push_back({x, y, z(x, y)});
  }
  return p;
}

// nx and ny count cells, so the result has (nx + 1) * (ny + 1) points, row by row: 6 x 4 cells
// give 35 points.
std::vector<RecordPuntoCurva> Griglia(int nx, int ny, double passo, double (*z)(double, double)) {
  std::vector<RecordPuntoCurva> p;
  for (int j = 0; j <= ny; ++j) {
    for (int i = 0; i <= nx; ++i) p.push_back({i * passo, j * passo, z(i * passo, j * passo)});
  }
  return p;
}

double Piano(double x, double y) { return 0.3 * x - 0.7 * y + 2.0; }
double Paraboloide(double x, double y) { return 0.05 * (x * x + y * y); }

// z at (x, y) through the service, as the colour map asks for it.
std::optional<float> ZInterpolata(const std::vector<RecordTriangoloCurve>& t, double x, double y) {
  // 0 is the answer for a point in no triangle, which is why the placeholder at entry 0 must never
  // be interpolated.
  const int32_t k = TrovaTriangolo(x, y, t);
  if (k <= 0) return std::nullopt;
  const auto& v = t[static_cast<std::size_t>(k)].Vertici;
  return InterpolaTriangolo(
      static_cast<float>(x), static_cast<float>(y), static_cast<float>(v[0].X),
      static_cast<float>(v[0].Y), static_cast<float>(v[0].Z), static_cast<float>(v[1].X),
      static_cast<float>(v[1].Y), static_cast<float>(v[1].Z), static_cast<float>(v[2].X),
      static_cast<float>(v[2].Y), static_cast<float>(v[2].Z));
}

TEST(Triangulation, APlaneIsInterpolatedExactlyAnywhereInsideAndNothingIsFoundOutside) {
  const MagliaTriangoli m = TriangolaDelaunay(PuntiCasuali(200, 7, Piano));
  // A triangulation of n points with h of them on the hull has 2n - 2 - h triangles, here 398 - h,
  // so more than 300 as long as the hull has fewer than 98 points.
  ASSERT_GT(m.Triangoli.size(), 300u);
  const auto t = ListaTriangoli(m);
  std::mt19937 g(3);
  std::uniform_real_distribution<double> u(-8.0, 8.0);
  int trovati = 0;
  for (int i = 0; i < 2000; ++i) {
    const double x = u(g), y = u(g);
    const auto z = ZInterpolata(t, x, y);
    if (!z) continue;
    ++trovati;
    EXPECT_NEAR(*z, Piano(x, y), 1e-4) << x << " " << y;
  }
  // The hull of 200 random points of [-10, 10]^2 covers nearly all of [-8, 8]^2.
  EXPECT_GT(trovati, 1950);
  EXPECT_EQ(TrovaTriangolo(50.0, 0.0, t), 0);
  // Every comparison with NaN is false, so a lookup that rejects points by comparison could let it
  // through; it must come back as not found.
  EXPECT_EQ(TrovaTriangolo(std::nan(""), 0.0, t), 0);
}

TEST(Triangulation, TrianglesAreDelaunayCounterClockwiseAndFoundByTheIndexLikeByAFullScan) {
  const MagliaTriangoli m = TriangolaDelaunay(PuntiCasuali(150, 11, Piano));
  for (const auto& t : m.Triangoli) {
    const auto& a = m.Vertici[static_cast<std::size_t>(t[0])];
    const auto& b = m.Vertici[static_cast<std::size_t>(t[1])];
    const auto& c = m.Vertici[static_cast<std::size_t>(t[2])];
    // The cross product is twice the signed area: positive means counter-clockwise and not flat.
    // The circle test below relies on this, since its sign flips with the orientation.
    ASSERT_GT((b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y), 0.0);
    // No site strictly inside the circumcircle.
    for (const auto& d : m.Vertici) {
      const double ax = a.X - d.X, ay = a.Y - d.Y, bx = b.X - d.X, by = b.Y - d.Y;
      const double cx = c.X - d.X, cy = c.Y - d.Y;
      // For a counter-clockwise triangle this determinant is positive when d is strictly inside
      // the circumcircle and zero on it. When d is one of the corners it is zero too, so the
      // corners need no skipping; the small tolerance absorbs rounding.
      const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) -
                         (bx * bx + by * by) * (ax * cy - cx * ay) +
                         (cx * cx + cy * cy) * (ax * by - bx * ay);
      ASSERT_LE(det, 1e-6);
    }
  }
  const auto lista = ListaTriangoli(m);
  IndiceTriangoli indice;
  indice.Costruisci(lista);
  std::mt19937 g(5);
  // The range is one unit wider than that of the points, so that some queries fall outside the
  // hull and expect 0.
  std::uniform_real_distribution<double> u(-11.0, 11.0);
  for (int i = 0; i < 500; ++i) {
    const double x = u(g), y = u(g);
    int32_t atteso = 0;
    // The expected answer comes from indexing one triangle at a time, where a hit is number 1. The
    // loop stops at the first hit, so for a point on a shared edge the full index must also return
    // the lowest-numbered triangle.
    IndiceTriangoli singolo;
    for (std::size_t k = 1; k < lista.size() && atteso == 0; ++k) {
      singolo.Costruisci({RecordTriangoloCurve{}, lista[k]});
      if (singolo.Trova(x, y) == 1) atteso = static_cast<int32_t>(k);
    }
    ASSERT_EQ(indice.Trova(x, y), atteso) << x << " " << y;
  }
}

TEST(Triangulation, DegenerateInputGivesNoTriangleOrOnlyTheSitesThatCount) {
  struct Caso {
    const char* nome;
    std::vector<RecordPuntoCurva> punti;
    std::size_t triangoli;
  };
  // A repeated x, y counts as one site even when its z differs (1 and 5 here), and a site with a
  // NaN or infinite coordinate is ignored. For four cocircular sites either diagonal is valid, so
  // the count is compared and not the triangles themselves.
  const Caso casi[] = {
      {"none", {}, 0},
      {"two", {{0, 0, 1}, {1, 0, 1}}, 0},
      {"collinear", {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {5, 5, 2}}, 0},
      {"three", {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, 1},
      {"three with a repeat", {{0, 0, 1}, {1, 0, 1}, {1, 0, 5}, {0, 1, 1}}, 1},
      {"not finite left out", {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {NAN, 3, 1}, {1, INFINITY, 1}}, 1},
      {"square of cocircular sites", {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, 2},
  };
  for (const Caso& c : casi) {
    const MagliaTriangoli m = TriangolaDelaunay(c.punti);
    EXPECT_EQ(m.Triangoli.size(), c.triangoli) << c.nome;
  }
  // A regular grid: two triangles per cell, none a sliver of collinear sites.
  EXPECT_EQ(TriangolaDelaunay(Griglia(6, 4, 1.0, Piano)).Triangoli.size(), 48u);
}

TEST(Triangulation, TheServiceRebuildsAStaleIndexInsteadOfAnsweringFromIt) {
  ComponenteCurve c;
  std::vector<RecordTriangoloCurve> t;
  std::vector<RecordIsolinea> l;
  c.CostruisciCurve({{}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, 0, 2, 0.5f, t, l, 0, 10);
  // One real triangle after the placeholder.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(c.Indice(t).Trova(0.2, 0.2), 1);
  // This list has the same length as the one just indexed, so comparing sizes would not reveal the
  // change. A stale index would still answer 1 at (0.2, 0.2).
  std::vector<RecordTriangoloCurve> altri = {
      {}, {{RecordPuntoCurva{10, 10, 0}, {11, 10, 0}, {10, 11, 0}}}};
  EXPECT_EQ(c.Indice(altri).Trova(0.2, 0.2), 0);
  EXPECT_EQ(c.Indice(altri).Trova(10.2, 10.2), 1);
  EXPECT_EQ(c.Indice({}).Trova(10.2, 10.2), 0);
}

TEST(Isolinee, LevelsAreTheMultiplesOfTheStepWithinTheRange) {
  struct Caso {
    float zMin, zMax, passo;
    std::vector<float> livelli;
  };
  // Levels are multiples of the step and not offsets from the minimum: from 1.23 to 1.61 by 0.1
  // they start at 1.3 and end at 1.6. A bound that is itself a multiple is kept despite float
  // rounding, as in 1.3 to 1.3. A reversed range or a step that is zero, negative or NaN gives no
  // level.
  const Caso casi[] = {
      {1.0f, 2.0f, 0.25f, {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}},
      {1.23f, 1.61f, 0.1f, {1.3f, 1.4f, 1.5f, 1.6f}},
      {1.3f, 1.3f, 0.1f, {1.3f}},
      {-0.2f, 0.15f, 0.1f, {-0.2f, -0.1f, 0.0f, 0.1f}},
      {2.0f, 1.0f, 0.1f, {}},
      {1.0f, 2.0f, 0.0f, {}},
      {1.0f, 2.0f, -0.1f, {}},
      {1.0f, 2.0f, NAN, {}},
  };
  for (const Caso& c : casi) {
    const auto l = LivelliIsolinee(c.zMin, c.zMax, c.passo);
    ASSERT_EQ(l.size(), c.livelli.size()) << c.zMin << " " << c.zMax << " " << c.passo;
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_NEAR(l[i], c.livelli[i], 1e-6);
  }
  // This range would need about 100 million levels; the count stops at the cap instead of
  // exhausting memory.
  EXPECT_EQ(LivelliIsolinee(0.0f, 1000.0f, 1e-5f).size(),
            static_cast<std::size_t>(kMassimoLivelli));
}

TEST(Isolinee, EveryTracedPointLiesOnItsLevelAndClosedLinesClose) {
  // The shift puts the lowest point at the centre (10, 10) of the grid. The surface then reaches 5
  // at the middle of each edge and 10 at the corners, which decides which levels close.
  const MagliaTriangoli m = TriangolaDelaunay(
      Griglia(20, 20, 1.0, [](double x, double y) { return Paraboloide(x - 10.0, y - 10.0); }));
  const auto t = ListaTriangoli(m);
  int chiuse = 0, aperte = 0;
  for (float livello : LivelliIsolinee(0.0f, 10.0f, 1.0f)) {
    for (const RecordIsolinea& l : TracciaLivello(m, livello)) {
      EXPECT_EQ(l.Valore, livello);
      // With the placeholder at entry 0, three entries are the shortest line: two real points. A
      // closed line repeats its first point at the end, so comparing entry 1 with the last tells
      // loops from open lines.
      ASSERT_GE(l.Punti.size(), 3u);
      for (std::size_t i = 1; i < l.Punti.size(); ++i) {
        const auto z = ZInterpolata(t, l.Punti[i].X, l.Punti[i].Y);
        ASSERT_TRUE(z.has_value());
        EXPECT_NEAR(*z, livello, 1e-4);
      }
      (l.Punti[1] == l.Punti.back() ? chiuse : aperte)++;
    }
  }
  // Circles of radius sqrt(20 z) round the centre: inside the 20 x 20 grid up to z = 5, then
  // cut by its edges (four arcs at z = 6, 7; one line per corner beyond).
  EXPECT_EQ(chiuse, 5);
  EXPECT_GT(aperte, 0);
  // One piece per level for a loop: the pieces of all triangles joined into one line.
  EXPECT_EQ(TracciaLivello(m, 2.0f).size(), 1u);
}

TEST(Isolinee, ALevelThroughVerticesIsTracedOnceOnEachSideAndAPeakTouchingItGivesNoLine) {
  // A ridge along x = 1 that reaches the level 1 at both ends; the peak at 2 only touches 2.
  const MagliaTriangoli m = TriangolaDelaunay(std::vector<RecordPuntoCurva>{{0, 0, 0},
                                                                            {1, 0, 1},
                                                                            {2, 0, 0},
                                                                            {0, 1, 0},
                                                                            {1, 1, 2},
                                                                            {2, 1, 0},
                                                                            {0, 2, 0},
                                                                            {1, 2, 1},
                                                                            {2, 2, 0}});
  EXPECT_EQ(TracciaLivello(m, 2.0f).size(), 0u);
  const auto l = TracciaLivello(m, 1.0f);
  // The level passes through the vertices (1, 0) and (1, 2), which both sides of the ridge share.
  // Each side must still give its own line, neither merged with nor repeated by the other.
  ASSERT_EQ(l.size(), 2u);
  for (const auto& linea : l) {
    ASSERT_GE(linea.Punti.size(), 3u);
    // The direction of tracing is left open: a line that starts at y = 0 must end at 2, and any
    // other must start at 2.
    EXPECT_EQ(linea.Punti[1].Y == 0.0 ? linea.Punti.back().Y : linea.Punti[1].Y, 2.0);
    // Crossing at a vertex shared by several triangles could add the same point twice in a row,
    // which would leave a segment of zero length.
    for (std::size_t i = 2; i < linea.Punti.size(); ++i)
      EXPECT_FALSE(linea.Punti[i] == linea.Punti[i - 1]);
  }
}

TEST(Isolinee, SmoothingKeepsTheEndsAndTheSplinePassesThroughEveryPoint) {
  RecordIsolinea base;
  base.Valore = 1.5f;
  base.Punti = {{}, {0, 0}, {1, 1}, {2, 0}, {3, 1}};
  RecordIsolinea b = base;
  SmussaIsolinea(b, kSmussaturaBezier, 4);
  EXPECT_EQ(b.Punti[1], base.Punti[1]);
  EXPECT_EQ(b.Punti.back(), base.Punti.back());
  // With 4 divisions each of the two inner points is replaced by five samples, at 0 to 4 quarters,
  // so the size is 1 + 2 + 10 = 13 with the placeholder.
  EXPECT_EQ(b.Punti.size(), 1u + 2u + 2u * 5u);  // ends and five samples round each inner point
  EXPECT_EQ(b.Valore, 1.5f);

  RecordIsolinea s = base;
  SmussaIsolinea(s, kSmussaturaSpline, 3);
  // Each of the three spans holds its starting point and 3 inserted ones; the last point and the
  // placeholder bring the size to 14.
  ASSERT_EQ(s.Punti.size(), 1u + 3u * 4u + 1u);
  // The original points therefore sit four entries apart, at 1, 5, 9 and 13.
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(s.Punti[1 + (i - 1) * 4], base.Punti[i]);

  RecordIsolinea chiusa;
  chiusa.Punti = {{}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  // The first and last points of a loop must still match exactly after smoothing, or the line
  // would no longer be recognised as closed.
  for (int32_t modo : {kSmussaturaBezier, kSmussaturaSpline}) {
    RecordIsolinea c = chiusa;
    SmussaIsolinea(c, modo, 2);
    EXPECT_GT(c.Punti.size(), chiusa.Punti.size());
    EXPECT_EQ(c.Punti[1], c.Punti.back()) << modo;
  }
  // A mode that is not known, such as 7, behaves like no smoothing and leaves the line as it was.
  for (int32_t modo : {kSmussaturaNessuna, 7}) {
    RecordIsolinea c = base;
    SmussaIsolinea(c, modo, 5);
    EXPECT_EQ(c, base);
  }
}

// ---------------------------------------------------------------------------------------------

// A 2 x 2 grid of centres with its staggered half-step grid: FS = 1 + x / 10 on the plain
// nodes and 1.05 + x / 10 on the staggered ones; the node (1, 1) was not analysed.
Progetto ProgettoMaglia() {
  Progetto p;
  auto& d = p.ModelloSezione.DatiMaglia;
  d.MagliaNumX = 2;
  d.MagliaNumY = 2;
  // The arguments are the highest indices, not counts, since the loops fill 0 to 2 in both
  // directions. That makes 9 nodes per grid and 18 in all, 17 once the centre one is marked
  // invalid.
  p.MagliaCentri.Redim(2, 2);
  p.MagliaCentriSfalsata.Redim(2, 2);
  for (long j = 0; j <= 2; ++j) {
    for (long i = 0; i <= 2; ++i) {
      const float x = 10.0f * static_cast<float>(i), y = 20.0f + 10.0f * static_cast<float>(j);
      p.MagliaCentri(i, j) = {x, y, 1.0f + x / 10.0f, 5.0f, 1, 0};
      p.MagliaCentriSfalsata(i, j) = {x + 5.0f, y + 5.0f, 1.05f + x / 10.0f, 5.0f, 1, 0};
    }
  }
  p.MagliaCentri(1, 1).Valido = 0;
  return p;
}

TEST(CalcolaIsolinee, TakesTheValidNodesRowsOuterAndStoresTheCorrectedSettings) {
  Progetto p = ProgettoMaglia();
  // Both settings are out of range on purpose: the step 0 is replaced by 0.1 and the tension 25 is
  // brought down to 10, and the project itself receives the corrected values.
  p.ImpostazioniMappa.PassoIsolinee = 0.0f;
  p.ImpostazioniMappa.TensioneCurve = 25;
  std::vector<RecordPuntoCurva> punti;
  ComponenteCurve c;
  CalcolaIsolinee(1, p, punti, c);
  ASSERT_EQ(punti.size(), 1u + 17u);
  // Within a row each plain node is followed by its staggered one. Row 0 fills entries 1 to 6 and
  // row 1 starts at 7, so entry 9 would be the plain node (1, 1) if it were valid.
  EXPECT_EQ(punti[1], (RecordPuntoCurva{0, 20, 1}));
  EXPECT_EQ(punti[2], (RecordPuntoCurva{5, 25, 1.05f}));
  EXPECT_EQ(punti[3], (RecordPuntoCurva{10, 20, 2}));
  // Row 1: the plain node (1, 1) is missing, its staggered one is there.
  EXPECT_EQ(punti[8], (RecordPuntoCurva{5, 35, 1.05f}));
  EXPECT_EQ(punti[9], (RecordPuntoCurva{15, 35, 2.05f}));
  EXPECT_EQ(p.ImpostazioniMappa.PassoIsolinee, 0.1f);
  EXPECT_EQ(p.ImpostazioniMappa.TensioneCurve, 10);
  EXPECT_GT(p.Isolinee.TriangoliCurve.size(), 1u);
  // The data range 1 .. 3.05 in steps of 0.1: levels 1.0 to 3.0, where 1.0 only touches the
  // lowest nodes and draws nothing.
  std::vector<float> valori;
  for (std::size_t i = 1; i < p.Isolinee.Isolinee.size(); ++i)
    valori.push_back(p.Isolinee.Isolinee[i].Valore);
  ASSERT_FALSE(valori.empty());
  EXPECT_NEAR(valori.front(), 1.1f, 1e-6);
  EXPECT_NEAR(valori.back(), 3.0f, 1e-6);
}

TEST(CalcolaIsolinee, TheUserRangeHoldsOnlyWhenItsMaximumIsPositiveAndAboveItsMinimum) {
  struct Caso {
    float minimo, massimo;
    float primo, ultimo;
  };
  // Without a usable user range the data range 1 to 3.05 applies. In steps of 0.5 its levels are
  // 1.0 to 3.0, and 1.0 draws nothing, which leaves 1.5 as the first line. An equal or reversed
  // pair, or a maximum of 0, falls back this way.
  const Caso casi[] = {
      {2.0f, 2.5f, 2.0f, 2.5f},
      {2.0f, 2.0f, 1.5f, 3.0f},
      {2.5f, 1.5f, 1.5f, 3.0f},
      {-1.0f, 0.0f, 1.5f, 3.0f},
  };
  for (const Caso& k : casi) {
    Progetto p = ProgettoMaglia();
    p.ImpostazioniMappa.PassoIsolinee = 0.5f;
    p.ImpostazioniMappa.ValoreMinimoIsolinee = k.minimo;
    p.ImpostazioniMappa.ValoreMassimoIsolinee = k.massimo;
    p.ImpostazioniMappa.TensioneCurve = 5;
    std::vector<RecordPuntoCurva> punti;
    ComponenteCurve c;
    CalcolaIsolinee(1, p, punti, c);
    const auto& l = p.Isolinee.Isolinee;
    ASSERT_GT(l.size(), 1u) << k.minimo << " " << k.massimo;
    EXPECT_NEAR(l[1].Valore, k.primo, 1e-6) << k.minimo << " " << k.massimo;
    EXPECT_NEAR(l.back().Valore, k.ultimo, 1e-6) << k.minimo << " " << k.massimo;
    EXPECT_EQ(p.ImpostazioniMappa.TensioneCurve, 5);
  }
}

TEST(CalcolaIsolinee, NoValidNodeTriangulatesNothingAndNoResultsKeepsThePreviousOutputs) {
  Progetto p = ProgettoMaglia();
  std::vector<RecordPuntoCurva> punti;
  ComponenteCurve c;
  CalcolaIsolinee(1, p, punti, c);
  const UscitaIsolinee prima = p.Isolinee;
  ASSERT_GT(prima.TriangoliCurve.size(), 1u);

  // With 0 as the first argument the point list is still reset to its placeholder, but the contour
  // output is left alone. The last case differs: results exist but no node is valid, so the output
  // is emptied.
  CalcolaIsolinee(0, p, punti, c);
  EXPECT_EQ(punti.size(), 1u);
  EXPECT_EQ(p.Isolinee, prima);

  for (auto& n : p.MagliaCentri.Dati()) n.Valido = 0;
  // The value 2 is as invalid as 0, so validity must not be tested as merely non-zero.
  for (auto& n : p.MagliaCentriSfalsata.Dati()) n.Valido = 2;
  CalcolaIsolinee(1, p, punti, c);
  EXPECT_EQ(punti.size(), 1u);
  EXPECT_EQ(p.Isolinee, UscitaIsolinee{});
}

TEST(ScalaColoriMappa, AutomaticClassesSpanTheNodesInFourteenStepsWhateverTheUserIntervals) {
  Progetto p = ProgettoMaglia();
  p.ModelloSezione.IntervalliColoriAutomatici = kVero;
  // A user interval is present but must have no effect while the automatic mode is on.
  p.ModelloSezione.IntervalliColoriFs = {{}, {0.0f, 1.3f, 255.0f}};
  ClassiMappa c;
  ScalaColoriMappa(p, c);
  // Fourteen classes need fifteen limits: limit 0 is the lowest value and class i ends at limit i.
  // The range 1 to 3.05 gives steps of about 0.146.
  ASSERT_EQ(c.Limiti.size(), 15u);
  ASSERT_EQ(c.Colori.size(), 15u);
  EXPECT_FLOAT_EQ(c.Limiti[0], 1.0f);
  EXPECT_NEAR(c.Limiti[14], 3.05f, 1e-5);
  for (int i = 0; i <= 14; ++i) EXPECT_EQ(c.Colori[static_cast<std::size_t>(i)], ColorePalette(i));
  EXPECT_EQ(c.Colori[9], RGB(0, 0, 255));
  // The lowest value belongs to class 1 although it lies on limit 0, and the highest to class 14.
  // Class 0 means outside the scale.
  EXPECT_EQ(IndiceClasseMappa(1.0f, c.Limiti), 1);
  EXPECT_EQ(IndiceClasseMappa(3.05f, c.Limiti), 14);
  EXPECT_EQ(IndiceClasseMappa(3.2f, c.Limiti), 0);
}

TEST(ScalaColoriMappa, UserIntervalsLeaveFsAboveTheLastOrBelowTheFirstUnpainted) {
  Progetto p = ProgettoMaglia();
  p.ModelloSezione.IntervalliColoriAutomatici = kFalso;
  // The third number is a colour with red in the low byte: 255 is pure red and 65280 = 255 * 256
  // is pure green. Limits are the first minimum followed by each maximum.
  p.ModelloSezione.IntervalliColoriFs = {{}, {0.0f, 1.3f, 255.0f}, {1.3f, 6.0f, 65280.0f}};
  ClassiMappa c;
  ScalaColoriMappa(p, c);
  EXPECT_EQ(c.Limiti, (std::vector<float>{0.0f, 1.3f, 6.0f}));
  EXPECT_EQ(c.Colori[1], RGB(255, 0, 0));
  EXPECT_EQ(c.Colori[2], RGB(0, 255, 0));
  struct Caso {
    float fs;
    int32_t classe;
  };
  // The upper limit belongs to the class it closes: 1.3 is in class 1 although the second interval
  // starts there, and 6.0 is in class 2 while 6.01 is in none.
  for (const Caso& k : {Caso{0.5f, 1}, Caso{1.3f, 1}, Caso{4.0f, 2}, Caso{6.0f, 2}, Caso{6.01f, 0},
                        Caso{-0.1f, 0}}) {
    EXPECT_EQ(IndiceClasseMappa(k.fs, c.Limiti), k.classe) << k.fs;
  }
  // The same class object is reused, so the earlier limits must be dropped. The one entry left
  // encloses no interval and every lookup gives 0.
  p.ModelloSezione.IntervalliColoriFs.clear();
  ScalaColoriMappa(p, c);
  EXPECT_EQ(c.Limiti.size(), 1u);
  EXPECT_EQ(IndiceClasseMappa(1.0f, c.Limiti), 0);
}

}  // namespace
}  // namespace vardo

#include "engine/geometria_motore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace vardo::geometria_motore {
namespace {

int Prova(const std::vector<PuntoModello>& v, double x, double y) {
  return PuntoInPoligono(v.data(), static_cast<int>(v.size()), x, y);
}

}  // namespace

TEST(EnginePointInPolygon, BoundaryRulesOfTheWindingTest) {
  // A counter-clockwise square and the same square clockwise.
  const std::vector<PuntoModello> antiorario{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<PuntoModello> orario{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  struct Caso {
    const char* dove;
    double x, y;
    int atteso;
  };
  const Caso casi[] = {
      {"inside", 5, 5, kPoligonoDentro},
      {"outside", 15, 5, kPoligonoFuori},
      {"on a vertex", 10, 10, kPoligonoSuVertice},
      {"left-hand vertical edge", 0, 5, kPoligonoDentro},
      {"right-hand vertical edge", 10, 5, kPoligonoFuori},
      {"horizontal edge", 5, 0, kPoligonoDentro},
  };
  for (const Caso& c : casi) EXPECT_EQ(Prova(antiorario, c.x, c.y), c.atteso) << c.dove;
  // On a horizontal edge the outline's direction decides.
  EXPECT_EQ(Prova(orario, 5, 0), kPoligonoFuori);
  EXPECT_EQ(Prova(orario, 5, 5), kPoligonoDentro);
  EXPECT_EQ(Prova({{0, 0}}, 0, 0), kPoligonoIndeciso);
}

TEST(EnginePointInPolygon, APointOnASlopingEdgeSharedByTwoLayersBelongsToExactlyOne) {
  // Two triangles sharing the diagonal of the square, both counter-clockwise.
  const std::vector<PuntoModello> sotto{{0, 0}, {10, 0}, {10, 10}};
  const std::vector<PuntoModello> sopra{{0, 0}, {10, 10}, {0, 10}};
  for (double t : {1.0, 2.5, 3.3, 7.0}) {
    const bool inSotto = Prova(sotto, t, t) == kPoligonoDentro;
    const bool inSopra = Prova(sopra, t, t) == kPoligonoDentro;
    EXPECT_NE(inSotto, inSopra) << t;
  }
}

}  // namespace vardo::geometria_motore

namespace vardo::geometria_motore {
namespace {

PoligonoModello Poligono(const std::vector<std::pair<float, float>>& v) {
  PoligonoModello p;
  p.Attivo = 1;
  p.NumeroVertici = static_cast<int16_t>(v.size());
  p.Punti.assign(1, Punto{});
  for (const auto& [x, y] : v) p.Punti.push_back(Punto{x, y});
  return p;
}

// The height-sorted locator must name the same polygon as the plain walk for every point,
// above all on vertices, on horizontal and sloping edges and at the heights of vertices, where
// a wrong list of edges per band would show.
TEST(LocalizzatorePoligoni, NamesThePolygonThePlainWalkNames) {
  const float nan = std::nanf("");
  struct Caso {
    const char* nome;
    std::vector<PoligonoModello> poligoni;
  };
  const std::vector<Caso> casi = {
      {"two layers sharing a sloping line",
       {PoligonoModello{}, Poligono({{0, 0}, {10, 0}, {10, 4}, {6, 4}, {2, 2}, {0, 2}}),
        Poligono({{0, 2}, {2, 2}, {6, 4}, {10, 4}, {10, 8}, {6, 8}, {0, 5}})}},
      {"clockwise outline with a notch, overlapping a square",
       {PoligonoModello{},
        Poligono({{0, 0}, {0, 6}, {4, 6}, {4, 3}, {6, 3}, {6, 6}, {10, 6}, {10, 0}}),
        Poligono({{2, 2}, {8, 2}, {8, 8}, {2, 8}})}},
      {"three stacked layers with vertical edges and heights of their own",
       {PoligonoModello{}, Poligono({{0, 0}, {10, 0}, {10, 3}, {7, 3}, {7, 1.5f}, {0, 1.5f}}),
        Poligono({{0, 1.5f}, {7, 1.5f}, {7, 3}, {10, 3}, {10, 5.25f}, {4, 4.75f}, {0, 4}}),
        Poligono({{0, 4}, {4, 4.75f}, {10, 5.25f}, {10, 9}, {0, 9}})}},
      {"degenerate, flat and not-a-number outlines",
       {PoligonoModello{}, Poligono({{1, 1}}), Poligono({{0, 3}, {10, 3}}),
        Poligono({{0, 0}, {10, 0}, {10, nan}, {0, 10}}), Poligono({{0, 0}, {10, 0}, {5, 9}})}},
  };
  for (const Caso& c : casi) {
    LocalizzatorePoligoni l;
    l.Prepara(c.poligoni);
    ASSERT_TRUE(l.PreparatoPer(c.poligoni)) << c.nome;
    // The band of the point before, carried over the whole walk: kept while y climbs, wrong
    // when the walk drops back to the bottom at the next x.
    std::size_t banda = 0;
    for (float x = -1.0f; x <= 11.0f; x += 0.5f)
      for (float y = -1.0f; y <= 10.0f; y += 0.25f) {
        EXPECT_EQ(l.Contenente(x, y), PoligonoContenente(c.poligoni, x, y))
            << c.nome << " at " << x << ", " << y;
        EXPECT_EQ(l.ContenenteVicino(x, y, banda), PoligonoContenente(c.poligoni, x, y))
            << c.nome << " from the band before, at " << x << ", " << y;
        // Each polygon's own answer, which the dry-layer test of the slice bases reads.
        for (std::size_t k = 1; k < c.poligoni.size(); ++k) {
          const PoligonoModello& p = c.poligoni[k];
          const Punto* pt = p.Punti.data() + 1;
          const int atteso =
              PuntoInPoligonoChiuso(p.NumeroVertici, x, y, [pt](int j, double& px, double& py) {
                px = pt[j].X;
                py = pt[j].Y;
              });
          EXPECT_EQ(l.Posizione(k, x, y), atteso)
              << c.nome << " polygon " << k << " at " << x << ", " << y;
        }
      }
    EXPECT_EQ(l.Contenente(5.0f, nan), PoligonoContenente(c.poligoni, 5.0f, nan)) << c.nome;
    EXPECT_EQ(l.ContenenteVicino(5.0f, nan, banda), PoligonoContenente(c.poligoni, 5.0f, nan))
        << c.nome;
    EXPECT_EQ(l.ContenenteVicino(5.0f, 2.5f, banda), PoligonoContenente(c.poligoni, 5.0f, 2.5f))
        << c.nome;
  }
}

// The locator answers most points from a grid of cells no edge comes near: points close to
// edges on either side, on them, at vertices and anywhere between must get the full test's
// answer, in small sections and in one far from the origin, where a float step is a quarter.
TEST(LocalizzatorePoligoni, TheGridAnswersAsTheFullTestNearEdgesAndBetweenThem) {
  struct Caso {
    const char* nome;
    std::vector<PoligonoModello> poligoni;
  };
  auto spostati = [](std::vector<std::pair<float, float>> v, float dx, float dy) {
    for (auto& [x, y] : v) x += dx, y += dy;
    return Poligono(v);
  };
  const std::vector<std::pair<float, float>> sotto{{0, 0},   {60, 0}, {60, 12},
                                                   {35, 12}, {15, 4}, {0, 4}};
  const std::vector<std::pair<float, float>> sopra{{0, 4},   {15, 4},  {35, 12}, {60, 12},
                                                   {60, 20}, {40, 20}, {0, 9}};
  const std::vector<Caso> casi = {
      {"two layers sharing a sloping line", {PoligonoModello{}, Poligono(sotto), Poligono(sopra)}},
      {"the same far from the origin",
       {PoligonoModello{}, spostati(sotto, 2300000.0f, 1200.0f),
        spostati(sopra, 2300000.0f, 1200.0f)}},
      {"a concave outline overlapping a square, and a sliver",
       {PoligonoModello{},
        Poligono({{0, 0}, {0, 6}, {4, 6}, {4, 3}, {6, 3}, {6, 6}, {10, 6}, {10, 0}}),
        Poligono({{2, 2}, {8, 2}, {8, 8}, {2, 8}}), Poligono({{0, 9}, {10, 9.001f}, {0, 9.002f}})}},
  };
  uint32_t seme = 12345;
  auto caso = [&seme]() {
    seme = seme * 1664525u + 1013904223u;
    return static_cast<double>(seme >> 8) / 16777216.0;
  };
  for (const Caso& c : casi) {
    LocalizzatorePoligoni l;
    l.Prepara(c.poligoni);
    float xMin = 1e30f, xMax = -1e30f, yMin = 1e30f, yMax = -1e30f;
    std::vector<std::pair<float, float>> punti;
    for (std::size_t k = 1; k < c.poligoni.size(); ++k) {
      const PoligonoModello& p = c.poligoni[k];
      for (int j = 1; j <= p.NumeroVertici; ++j) {
        const Punto a = p.Punti[static_cast<std::size_t>(j)];
        const Punto b = p.Punti[static_cast<std::size_t>(j == p.NumeroVertici ? 1 : j + 1)];
        xMin = std::min(xMin, a.X), xMax = std::max(xMax, a.X), yMin = std::min(yMin, a.Y),
        yMax = std::max(yMax, a.Y);
        // Along the edge and off it on both sides, from nothing to a few cells.
        const double lx = b.X - a.X, ly = b.Y - a.Y, lunghezza = std::hypot(lx, ly);
        if (lunghezza == 0.0) continue;
        for (double t = 0.0; t <= 1.0; t += 0.05)
          for (double d : {0.0, 1e-6, 1e-4, 1e-3, 0.01, 0.05, 0.2, 1.0})
            for (double lato : {-1.0, 1.0}) {
              const double spinta = lato * d * std::max(1.0, lunghezza);
              punti.emplace_back(static_cast<float>(a.X + t * lx - spinta * ly / lunghezza),
                                 static_cast<float>(a.Y + t * ly + spinta * lx / lunghezza));
            }
      }
    }
    const float ex = 0.1f * (xMax - xMin), ey = 0.1f * (yMax - yMin);
    for (int i = 0; i < 20000; ++i)
      punti.emplace_back(static_cast<float>(xMin - ex + caso() * (xMax - xMin + 2 * ex)),
                         static_cast<float>(yMin - ey + caso() * (yMax - yMin + 2 * ey)));
    std::size_t banda = 0;
    int diversi = 0;
    for (const auto& [x, y] : punti) {
      const int atteso = PoligonoContenente(c.poligoni, x, y);
      if (l.Contenente(x, y) != atteso || l.ContenenteVicino(x, y, banda) != atteso) {
        if (++diversi <= 5)
          ADD_FAILURE() << c.nome << " at " << x << ", " << y << ": expected " << atteso;
      }
    }
    EXPECT_EQ(diversi, 0) << c.nome << " over " << punti.size() << " points";
  }
}

// A cell of the grid names polygons up to 127: the layers after them, here three broad ones
// after 297 small lenses, are found by the full test, never as another polygon.
TEST(LocalizzatorePoligoni, LayersBeyondWhatAGridCellNamesAreFoundAsWell) {
  std::vector<PoligonoModello> poligoni{PoligonoModello{}};
  for (int k = 0; k < 297; ++k) {
    const float x = 0.2f * static_cast<float>(k);
    poligoni.push_back(Poligono({{x, 0}, {x + 0.1f, 0}, {x + 0.1f, 0.1f}, {x, 0.1f}}));
  }
  for (float y : {0.1f, 20.0f, 40.0f})
    poligoni.push_back(Poligono({{0, y}, {60, y}, {60, y + 20}, {0, y + 20}}));
  LocalizzatorePoligoni l;
  l.Prepara(poligoni);
  int diversi = 0;
  std::size_t banda = 0;
  for (float x = -1.0f; x <= 61.0f; x += 0.7f)
    for (float y = -0.35f; y <= 61.0f; y += 0.45f) {
      const int atteso = PoligonoContenente(poligoni, x, y);
      if ((l.Contenente(x, y) != atteso || l.ContenenteVicino(x, y, banda) != atteso) &&
          ++diversi <= 5)
        ADD_FAILURE() << "at " << x << ", " << y << ": expected " << atteso;
    }
  EXPECT_EQ(diversi, 0);
}

// Skipping a segment the vertical through x surely misses must never skip a crossing the
// crossing routine accepts: points just beyond either end, rising and falling segments, far and
// near the origin.
TEST(FuoriDalTratto, NeverSkipsACrossingThatHolds) {
  struct Tratto {
    float xa, ya, xb, yb;
  };
  const std::vector<Tratto> tratti = {
      {0, 0, 10, 5},           {10, 5, 0, 0},          {20, -2, 40, 6}, {40, 6, 20, -2},
      {1e4f, 3, 1.0001e4f, 4}, {-7.5f, 1, -7.25f, -3}, {3, 0, 3, 10}};
  for (const Tratto& t : tratti) {
    const float lo = std::min(t.xa, t.xb), hi = std::max(t.xa, t.xb);
    std::vector<float> ascisse = {lo, hi, (lo + hi) / 2};
    for (float x0 : {lo, hi}) {
      float giu = x0, su = x0;
      for (int passo = 0; passo < 64; ++passo) {
        giu = std::nextafter(giu, -1e30f);
        su = std::nextafter(su, 1e30f);
        ascisse.push_back(giu);
        ascisse.push_back(su);
      }
      ascisse.push_back(x0 - 1e-3f * (hi - lo));
      ascisse.push_back(x0 + 1e-3f * (hi - lo));
    }
    for (float x : ascisse) {
      float xi = 0, yi = 0, a, b;
      IntersezioneLinee(t.xa, t.ya, t.xb, t.yb, x, t.ya - 1e5f, x, t.ya + 1e5f, xi, yi, a, b);
      if (FuoriDalTratto(x, t.xa, t.xb)) {
        EXPECT_FALSE(SuSegmenti(a, b)) << t.xa << ".." << t.xb << " at " << x;
      }
    }
    // Well outside is skipped.
    EXPECT_TRUE(FuoriDalTratto(lo - 0.01f * (hi - lo) - 1.0f, t.xa, t.xb));
    EXPECT_TRUE(FuoriDalTratto(hi + 0.01f * (hi - lo) + 1.0f, t.xa, t.xb));
    EXPECT_FALSE(FuoriDalTratto((lo + hi) / 2, t.xa, t.xb));
  }
}

}  // namespace
}  // namespace vardo::geometria_motore

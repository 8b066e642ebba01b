#include "model/muri.h"

#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

struct XY {
  float x, y;
};

void AttesoContorno(const std::vector<XY>& attesi, const std::vector<Punto>& v) {
  ASSERT_EQ(v.size(), attesi.size() + 1);
  EXPECT_EQ(v[0], Punto{});
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_NEAR(v[i + 1].X, attesi[i].x, 1e-5) << "vertex " << i + 1;
    EXPECT_NEAR(v[i + 1].Y, attesi[i].y, 1e-5) << "vertex " << i + 1;
  }
}

TEST(AreaBaricentro, ShoelaceWithElementZeroAtTheOrigin) {
  const std::vector<Punto> quadrato{{0, 0}, {1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}};
  float area = 0, xg = 0, yg = 0;
  AreaBaricentro(quadrato, area, xg, yg);
  EXPECT_FLOAT_EQ(area, 4);
  EXPECT_FLOAT_EQ(xg, 2);
  EXPECT_FLOAT_EQ(yg, 2);

  // Clockwise: the same area and centroid.
  const std::vector<Punto> orario{{0, 0}, {1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}};
  AreaBaricentro(orario, area, xg, yg);
  EXPECT_FLOAT_EQ(area, 4);
  EXPECT_FLOAT_EQ(xg, 2);
  EXPECT_FLOAT_EQ(yg, 2);

  // No area: the centroid is left as it was.
  const std::vector<Punto> segmento{{0, 0}, {1, 1}, {5, 1}, {1, 1}};
  xg = 7;
  yg = 8;
  AreaBaricentro(segmento, area, xg, yg);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(xg, 7);
  EXPECT_EQ(yg, 8);
}

// The wall types below, by hand: slab, stem rectangles and triangles summed separately.
TEST(ContornoMuro, BatteredStepLeaningAndNoStemOutlines) {
  struct Caso {
    const char* nome;
    int16_t n;
    float H, D1, D2, D3, D4, D5;
    std::vector<XY> vertici;
    float area, xg, yg;
  };
  const Caso casi[] = {
      // One step: the front face is one battered line from (-1.5, 0) to (-0.5, 4).
      {"battered",
       1,
       4,
       1,
       2,
       0.5f,
       1.5f,
       0.5f,
       {{-2.5f, -0.5f},
        {-2.5f, 0},
        {-1.5f, 0},
        {-1.5f, 0},
        {-0.5f, 4},
        {0, 4},
        {0, 0},
        {2, 0},
        {2, -0.5f},
        {-2.5f, -0.5f}},
       6.25f,
       -2.7291667f / 6.25f,
       6.1041667f / 6.25f},
      // Three steps of rise 1 and run 0.5, a tread first.
      {"stepped",
       3,
       3,
       1,
       2,
       0.5f,
       2,
       0.5f,
       {{-3, -0.5f},
        {-3, 0},
        {-2, 0},
        {-1.5f, 0},
        {-1.5f, 1},
        {-1, 1},
        {-1, 2},
        {-0.5f, 2},
        {-0.5f, 3},
        {0, 3},
        {0, 0},
        {2, 0},
        {2, -0.5f},
        {-3, -0.5f}},
       5.5f,
       -3.0f / 5.5f,
       2.875f / 5.5f},
      // A stem of width 1 leaning 0.5 over a slab whose front corner is the base point.
      {"leaning",
       2,
       3,
       1,
       2,
       -0.5f,
       1,
       0.5f,
       {{0, 0},
        {0, 0.5f},
        {1, 0.5f},
        {1.5f, 3.5f},
        {2.5f, 3.5f},
        {2, 0.5f},
        {4, 0.5f},
        {4, 0},
        {0, 0}},
       5,
       1.85f,
       1.3f},
      // No steps: no stem, the outline runs along the top of the slab.
      {"no stem",
       0,
       4,
       1,
       2,
       0.5f,
       1.5f,
       0.5f,
       {{-2.5f, -0.5f},
        {-2.5f, 0},
        {-1.5f, 0},
        {-1, 0},
        {-1, 0},
        {1, 0},
        {1, -0.5f},
        {-2.5f, -0.5f}},
       1.75f,
       -0.75f,
       -0.25f},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    AttesoContorno(c.vertici, ContornoMuro(0, 0, c.n, c.H, c.D1, c.D2, c.D3, c.D4, c.D5));
    float area = 0, xg = 0, yg = 0;
    AreaBaricentroMuro(0, 0, c.n, c.H, c.D1, c.D2, c.D3, c.D4, c.D5, area, xg, yg);
    EXPECT_NEAR(area, c.area, 1e-5);
    EXPECT_NEAR(xg, c.xg, 1e-5);
    EXPECT_NEAR(yg, c.yg, 1e-5);
  }
}

TEST(ContornoMuro, BasePointAndRotation) {
  // Moving the base point moves the outline and the centroid, not the area.
  float area = 0, xg = 0, yg = 0;
  AreaBaricentroMuro(10, 20, 3, 3, 1, 2, 0.5f, 2, 0.5f, area, xg, yg);
  EXPECT_NEAR(area, 5.5f, 1e-5);
  EXPECT_NEAR(xg, 10 - 3.0f / 5.5f, 1e-4);
  EXPECT_NEAR(yg, 20 + 2.875f / 5.5f, 1e-4);

  // A quarter turn about vertex 1 (-3, -0.5) of the stepped wall.
  const auto ruotato = ContornoMuro(0, 0, 3, 3, 1, 2, 0.5f, 2, 0.5f, 90);
  EXPECT_NEAR(ruotato[1].X, -3, 1e-5);
  EXPECT_NEAR(ruotato[1].Y, -0.5f, 1e-5);
  EXPECT_NEAR(ruotato[10].X, -3 - 3.5f, 1e-5);  // (0, 3) is 3 right and 3.5 up of vertex 1
  EXPECT_NEAR(ruotato[10].Y, -0.5f + 3, 1e-5);
  AreaBaricentroMuro(0, 0, 3, 3, 1, 2, 0.5f, 2, 0.5f, area, xg, yg, 90);
  EXPECT_NEAR(area, 5.5f, 1e-5);
  EXPECT_NEAR(xg, -3 - (0.5f + 2.875f / 5.5f), 1e-5);
  EXPECT_NEAR(yg, -0.5f + (3 - 3.0f / 5.5f), 1e-5);

  // No rotation for a leaning stem or a crest of width 0.
  const auto inclinato = ContornoMuro(0, 0, 2, 3, 1, 2, -0.5f, 1, 0.5f, 90);
  EXPECT_NEAR(inclinato[4].X, 1.5f, 1e-6);
  const auto puntuto = ContornoMuro(0, 0, 1, 4, 1, 2, 0, 1.5f, 0.5f, 90);
  EXPECT_NEAR(puntuto[6].X, 0, 1e-6);
  EXPECT_NEAR(puntuto[6].Y, 4, 1e-6);

  // A negative step count is no stem rather than a broken outline.
  EXPECT_EQ(ContornoMuro(0, 0, -2, 4, 1, 2, 0.5f, 1.5f, 0.5f),
            ContornoMuro(0, 0, 0, 4, 1, 2, 0.5f, 1.5f, 0.5f));
}

// ---- ProfiloConMuri -------------------------------------------------------------------------

std::vector<RecordVertice> Vertici(std::initializer_list<XY> punti) {
  std::vector<RecordVertice> v(1);
  for (const XY& p : punti) v.push_back({p.x, p.y, kFalso});
  return v;
}

void AttesoProfilo(const std::vector<XY>& attesi, const std::vector<RecordVertice>& v) {
  ASSERT_EQ(v.size(), attesi.size() + 1);
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_NEAR(v[i + 1].X, attesi[i].x, 1e-4) << "vertex " << i + 1;
    EXPECT_NEAR(v[i + 1].Y, attesi[i].y, 1e-4) << "vertex " << i + 1;
  }
}

Progetto ConMuro(float x, float y, float altezza) {
  Progetto p;
  p.ModelloSezione.ProfiloTerreno = Vertici({{0, 0}, {10, 0}, {20, 10}, {30, 10}});
  p.ModelloSezione.LineeSezione[0].Vertici = p.ModelloSezione.ProfiloTerreno;
  p.Opere.TipiMuro.resize(2);
  p.Opere.TipiMuro[1].Hm = altezza;
  p.Opere.MuriSezione.resize(2);
  p.Opere.MuriSezione[1].Posizione = {x, y};
  p.Opere.MuriSezione[1].IndiceTipo = 1;
  p.Opere.MuriSezione[1].Posizionato = kVero;
  return p;
}

TEST(ProfiloConMuri, ProfileRunsOverEachPlacedWall) {
  Progetto p = ConMuro(15, 2, 4);
  auto& L = p.ModelloSezione.LineeSezione[0].Vertici;
  L[2].Selezionato = kVero;  // x = 10
  L[3].Selezionato = kVero;  // x = 20
  EXPECT_TRUE(ProfiloConMuri(p, L).empty());
  // Regression: the ground in front of the wall keeps its level (it was dug down to the wall's
  // base, 3 m under it): the profile climbs the wall's face from the ground to its top.
  AttesoProfilo({{0, 0}, {10, 0}, {15, 5}, {15, 6}, {20, 10}, {30, 10}}, L);
  EXPECT_EQ(L[2].Selezionato, kVero);
  EXPECT_EQ(L[5].Selezionato, kVero);
  EXPECT_EQ(L[3].Selezionato, kFalso);

  // A second wall is fitted into the profile the first one left; a wall that no longer stands
  // out of the ground changes nothing.
  p.Opere.MuriSezione.push_back(p.Opere.MuriSezione[1]);
  p.Opere.MuriSezione[2].Posizione = {25, 10};
  p.Opere.TipiMuro[1].Hm = 1;
  ProfiloConMuri(p, L);
  AttesoProfilo({{0, 0}, {10, 0}, {20, 10}, {25, 10}, {25, 11}, {30, 10}}, L);
}

TEST(ProfiloConMuri, BaseProfileChoicesAndWallsLeftOut) {
  {
    SCOPED_TRACE("walls not followed");
    Progetto p = ConMuro(15, 2, 4);
    p.ModelloSezione.RiprofilaMuri = kFalso;
    auto& L = p.ModelloSezione.LineeSezione[0].Vertici;
    ProfiloConMuri(p, L);
    EXPECT_EQ(L, p.ModelloSezione.ProfiloTerreno);
  }
  {
    SCOPED_TRACE("benched profile as base");
    Progetto p = ConMuro(15, 2, 4);
    p.ModelloSezione.RiprofilaMuri = kFalso;
    p.ProfiloGradonato = {{}, {0, 0}, {5, -1}, {30, 10}};
    auto& L = p.ModelloSezione.LineeSezione[0].Vertici;
    ProfiloConMuri(p, L);
    AttesoProfilo({{0, 0}, {5, -1}, {30, 10}}, L);
  }
  {
    SCOPED_TRACE("wall not placed");
    Progetto p = ConMuro(15, 2, 4);
    p.Opere.MuriSezione[1].Posizionato = kFalso;
    auto& L = p.ModelloSezione.LineeSezione[0].Vertici;
    ProfiloConMuri(p, L);
    EXPECT_EQ(L, p.ModelloSezione.ProfiloTerreno);
  }
  {
    SCOPED_TRACE("no base profile");
    Progetto p = ConMuro(15, 2, 4);
    p.ModelloSezione.ProfiloTerreno.assign(1, {});
    auto& L = p.ModelloSezione.LineeSezione[0].Vertici;
    const auto prima = L;
    ProfiloConMuri(p, L);
    EXPECT_EQ(L, prima);
  }
  {
    SCOPED_TRACE("base level below the whole profile");
    Progetto p = ConMuro(15, -5, 4);
    auto& L = p.ModelloSezione.LineeSezione[0].Vertici;
    ProfiloConMuri(p, L);
    // Regression: a buried wall left the ground in front of it at its base level, the whole
    // profile to its left gone; now it changes nothing.
    EXPECT_EQ(L, p.ModelloSezione.ProfiloTerreno);
  }
  {
    SCOPED_TRACE("wall type missing");
    Progetto p = ConMuro(15, 2, 4);
    p.Opere.MuriSezione[1].IndiceTipo = 5;
    auto& L = p.ModelloSezione.LineeSezione[0].Vertici;
    const auto avvisi = ProfiloConMuri(p, L);
    ASSERT_EQ(avvisi.size(), 1u);
    EXPECT_EQ(avvisi[0].IdTesto, 90501);
    EXPECT_EQ(L, p.ModelloSezione.ProfiloTerreno);
  }
}

}  // namespace
}  // namespace vardo

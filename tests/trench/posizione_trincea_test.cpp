/*
 * Checks where a vertical at a given distance meets the ground, the water table and the critical
 * surface of a trench section, and which heights follow from those crossings. The first test hands
 * polylines straight to Intersesezione, the next two pass a whole SezioneTrincea to
 * TrovaPosizioneTrincea, and the last builds such a section from a Progetto with
 * LeggiSezioneTrincea. A polyline is a pair of parallel x and y vectors, so the same index in both
 * is one vertex.
 */
#include "trench/posizione_trincea.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

LineaTrincea Linea(std::initializer_list<std::pair<float, float>> punti) {
  LineaTrincea l;
  for (auto [x, y] : punti) {
    l.x.push_back(x);
    l.y.push_back(y);
  }
  return l;
}

// Level at 10, then down by 10 over the 20 between x = 20 and x = 40 (slope 0.5), then level at 0.
const LineaTrincea kProfilo = Linea({{0, 10}, {20, 10}, {40, 0}, {60, 0}});

TEST(Intersesezione, CrossingsOfTheVertical) {
  struct Caso {
    const char* nome;
    LineaTrincea linea;
    float posizione;
    bool trovato;
    float y, inclinazione;
  };
  // At x = 40 the falling segment ends and the level one begins. Both give y = 0, so only the
  // expected inclination of 0 tells which of them was used.
  const Caso casi[] = {
      {"falling slope", kProfilo, 30, true, 5, 26.5902f},
      {"rising slope, same inclination", Linea({{0, 0}, {20, 10}}), 10, true, 5, 26.5902f},
      {"shared vertex: the segment starting there", kProfilo, 40, true, 0, 0},
      {"left of the line", kProfilo, -1, false, 0, 0},
      {"right of the line", kProfilo, 61, false, 0, 0},
      {"vertical segment only", Linea({{5, 0}, {5, 10}}), 5, false, 0, 0},
      {"one point", Linea({{5, 0}}), 5, false, 0, 0},
  };
  for (const Caso& c : casi) {
    // No case expects -7, so finding it again after a miss shows that y and the inclination were
    // left untouched.
    float x = -7, y = -7, b = -7;
    EXPECT_EQ(Intersesezione(c.linea, c.posizione, x, y, b), c.trovato) << c.nome;
    if (c.trovato) {
      EXPECT_FLOAT_EQ(x, c.posizione) << c.nome;
      EXPECT_NEAR(y, c.y, 1e-5f) << c.nome;
      EXPECT_NEAR(b, c.inclinazione, 1e-3f) << c.nome;
    } else {
      EXPECT_EQ(y, -7) << c.nome;
      EXPECT_EQ(b, -7) << c.nome;
    }
  }
  // 57.35 degrees per radian: atan(0.5) = 0.463648 rad.
  float x, y, b;
  Intersesezione(kProfilo, 30, x, y, b);
  // With 57.29578 degrees per radian the result would be 26.565, not 26.590, so the 1e-4 tolerance
  // pins the factor 57.35.
  EXPECT_NEAR(b, 0.4636476f * 57.35f, 1e-4f);
}

// A section with the profile above, a three-vertex table and a critical surface.
SezioneTrincea Sezione() {
  SezioneTrincea s;
  s.terreno = kProfilo;
  s.profonditaBedrock = 2;
  s.faldaAttiva = true;
  s.falda = Linea({{0, 8}, {30, 4}, {60, -1}});
  s.superficie = Linea({{10, 9}, {30, 1}, {50, -0.5f}});
  return s;
}

TEST(TrovaPosizioneTrincea, TheSectionAtThePosition) {
  const PosizioneTrovata r = TrovaPosizioneTrincea(Sezione(), 30);
  ASSERT_TRUE(r.terreno && r.falda && r.superficie);
  EXPECT_FLOAT_EQ(r.quotaTerreno, 5);
  EXPECT_FLOAT_EQ(r.Hs, 7);  // bedrock at 0 - 2
  EXPECT_FLOAT_EQ(r.quotaFalda, 4);
  // Ground minus critical surface, 5 - 1. Zw below is water table minus critical surface, 4 - 1.
  EXPECT_FLOAT_EQ(r.Z, 4);
  EXPECT_FLOAT_EQ(r.Zw, 3);
  // EXPECT_FLOAT_EQ allows about 0.000008 here, so an unrounded 26.5902 would fail: beta is
  // rounded to two decimals.
  EXPECT_FLOAT_EQ(r.beta, 26.59f);
}

TEST(TrovaPosizioneTrincea, EachLineHasItsOwnFoundFlag) {
  // Ground at elevation 0 is found.
  SezioneTrincea bassa = Sezione();
  const PosizioneTrovata a = TrovaPosizioneTrincea(bassa, 50);
  EXPECT_TRUE(a.terreno);
  EXPECT_EQ(a.quotaTerreno, 0.0f);
  // The bedrock is at -2 here as it was at x = 30, where the ground is 5 higher, so its level does
  // not follow the ground.
  EXPECT_FLOAT_EQ(a.Hs, 2);
  EXPECT_FLOAT_EQ(a.Z, 0.5f);

  SezioneTrincea due = Sezione();
  // This line spans x = 30, yet a table of only two vertices counts as not found.
  due.falda = Linea({{0, 8}, {60, -1}});
  EXPECT_FALSE(TrovaPosizioneTrincea(due, 30).falda);

  SezioneTrincea senzaFalda = Sezione();
  senzaFalda.faldaAttiva = false;
  EXPECT_FALSE(TrovaPosizioneTrincea(senzaFalda, 30).falda);

  SezioneTrincea senzaConci = Sezione();
  senzaConci.superficie = {};
  const PosizioneTrovata c = TrovaPosizioneTrincea(senzaConci, 30);
  EXPECT_FALSE(c.superficie);
  EXPECT_TRUE(c.terreno && c.falda);

  // Beyond the surface but on the ground.
  const PosizioneTrovata d = TrovaPosizioneTrincea(Sezione(), 55);
  EXPECT_TRUE(d.terreno && d.falda);
  EXPECT_FALSE(d.superficie);

  const PosizioneTrovata fuori = TrovaPosizioneTrincea(Sezione(), 70);
  EXPECT_FALSE(fuori.terreno || fuori.falda || fuori.superficie);
}

TEST(LeggiSezioneTrincea, CopiesTheActiveTableAndConvertsToMetres) {
  Progetto p;
  // Slot 0 is skipped in the vertex, table and slice vectors, so three slots give two ground
  // points in the section.
  auto& v = p.ModelloSezione.LineeSezione[0].Vertici;
  v.resize(3);
  v[1] = {0, 100};
  v[2] = {200, 0};
  p.ModelloSezione.ProfonditaBedrock = 30;
  p.Falde.resize(3);
  p.Falde[2].Vertici.resize(4);
  p.Falde[2].Vertici[1] = {0, 50};
  p.Falde[2].Vertici[2] = {100, 40};
  p.Falde[2].Vertici[3] = {200, 0};
  p.Falde[2].NumeroVertici = 3;
  p.FaldaAttiva = 2;
  RecordSuperficie sup;
  sup.Conci.resize(3);
  sup.Conci[1].XLato = 50;
  sup.Conci[1].YSuperficieLato = 60;
  sup.Conci[2].XLato = 150;
  sup.Conci[2].YSuperficieLato = 10;
  p.StatoSuperfici.ElencoSuperfici.push_back(sup);
  p.StatoSuperfici.SuperficieCritica = 1;

  const SezioneTrincea s = LeggiSezioneTrincea(p, 0.1f);  // decimetres
  // Reading the section also changes the project: the active table is copied into the section
  // model.
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente, p.Falde[2]);
  ASSERT_EQ(s.terreno.x.size(), 2u);
  EXPECT_FLOAT_EQ(s.terreno.x[1], 20);
  EXPECT_FLOAT_EQ(s.profonditaBedrock, 3);
  ASSERT_EQ(s.falda.x.size(), 3u);
  EXPECT_FLOAT_EQ(s.falda.y[1], 4);
  ASSERT_EQ(s.superficie.x.size(), 2u);
  EXPECT_FLOAT_EQ(s.superficie.x[0], 5);
  EXPECT_FLOAT_EQ(s.superficie.y[1], 1);

  // The vector has three slots, so index 5 lies past its end and reads as no active table.
  p.FaldaAttiva = 5;
  EXPECT_FALSE(LeggiSezioneTrincea(p, 1).faldaAttiva);
  p.StatoSuperfici.SuperficieCritica = 0;
  EXPECT_TRUE(LeggiSezioneTrincea(p, 1).superficie.x.empty());
}

}  // namespace
}  // namespace vardo

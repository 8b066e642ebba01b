/*
 * Tests the wall sketch that CostruisciSchizzoMuro builds from a step count and six measures. One
 * table of shapes gives the expected outline and dimension lines, and shared helpers compare them
 * point by point. Further tests cover the vertex labels, the inputs that are corrected or refused,
 * and the sketch's area against that of AreaBaricentroMuro. The outline counts from entry 1, while
 * labels and dimension lines count from 0, so the indexes are shifted where the two meet.
 */
#include "works/schizzo_muro.h"

#include <gtest/gtest.h>

#include "model/muri.h"

namespace vardo {
namespace {

// The measures stand in the order of the call's arguments.
struct CasoSchizzo {
  const char* nome;
  int16_t gradoni;
  float Hm, Bv, Bm, St, Sb, Sf;
  std::vector<Punto> contorno;  // from vertex 1
  std::vector<QuotaSchizzo> quote;
};

QuotaSchizzo V(float x, float y1, float y2, const char* e) { return {true, {x, y1}, {x, y2}, e}; }
QuotaSchizzo O(float y, float x1, float x2, const char* e) { return {false, {x1, y}, {x2, y}, e}; }

// Coordinates are sums and fractions in single precision, so they are compared within a tolerance.
void VicinoA(const Punto& a, const Punto& b, const std::string& dove) {
  EXPECT_NEAR(a.X, b.X, 1e-5f) << dove;
  EXPECT_NEAR(a.Y, b.Y, 1e-5f) << dove;
}

TEST(SchizzoMuro, OutlineAndDimensionLinesOfEachShape) {
  // A positive St is the top width: with Sb 0.9, St 0.3 and three steps, each step goes in (0.9 -
  // 0.3) / 3 = 0.2 and up 3 / 3 = 1. A negative St shifts both faces instead: -0.2 moves the top
  // from 0.5 to 0.7 and keeps the thickness Sb.
  const CasoSchizzo casi[] = {
      {"leaning stem",
       1,
       3,
       0.5f,
       1,
       -0.2f,
       0.5f,
       0.5f,
       {{0, 0},
        {0, 0.5f},
        {0.5f, 0.5f},
        {0.7f, 3.5f},
        {1.2f, 3.5f},
        {1.0f, 0.5f},
        {2, 0.5f},
        {2, 0},
        {0, 0}},
       {V(-1, 0, 0.5f, "0.5"), V(-1, 0.5f, 3.5f, "3"), O(-1, 0, 0.5f, "0.5"),
        O(-1, 0.5f, 1.0f, "0.5"), O(-1, 1.0f, 2.0f, "1")}},
      {"three steps, no toe",
       3,
       3,
       0,
       1,
       0.3f,
       0.9f,
       0,
       {{0, 0},
        {0, 0},
        {0, 0},
        {0.2f, 0},
        {0.2f, 1},
        {0.4f, 1},
        {0.4f, 2},
        {0.6f, 2},
        {0.6f, 3},
        {0.9f, 3},
        {0.9f, 0},
        {1.9f, 0},
        {1.9f, 0},
        {0, 0}},
       {V(-1, 0, 0, "0"), V(-1, 0, 3, "3"), O(-1, 0, 0.9f, "0.9"), O(-1, 0.9f, 1.9f, "1")}},
      {"one step is one batter",
       1,
       2,
       0.5f,
       1,
       0.3f,
       0.5f,
       0.4f,
       {{0, 0},
        {0, 0.4f},
        {0.5f, 0.4f},
        {0.5f, 0.4f},
        {0.7f, 2.4f},
        {1.0f, 2.4f},
        {1.0f, 0.4f},
        {2, 0.4f},
        {2, 0},
        {0, 0}},
       {V(-1, 0, 0.4f, "0.4"), V(-1, 0.4f, 2.4f, "2"), O(-1, 0, 0.5f, "0.5"),
        O(-1, 0.5f, 1.0f, "0.5"), O(-1, 1.0f, 2.0f, "1")}},
  };
  for (const CasoSchizzo& c : casi) {
    // The call may write to its step count, so it gets a copy.
    int16_t n = c.gradoni;
    const SchizzoMuro s = CostruisciSchizzoMuro(n, c.Hm, c.Bv, c.Bm, c.St, c.Sb, c.Sf);
    ASSERT_FALSE(s.Vuoto) << c.nome;
    // The frame leaves 2 on each side, which holds the dimension lines at -1.
    EXPECT_EQ(s.XMin, -2.0f) << c.nome;
    EXPECT_FLOAT_EQ(s.XMax, c.Bv + c.Bm + c.Sb + 2) << c.nome;
    EXPECT_FLOAT_EQ(s.YMax, c.Hm + c.Sf + 2) << c.nome;
    // Entry 0 comes on top of the expected vertices. The assertion stops the test before the loop
    // could read past a shorter outline.
    ASSERT_EQ(s.Contorno.size(), c.contorno.size() + 1) << c.nome;
    for (std::size_t i = 0; i < c.contorno.size(); ++i)
      VicinoA(s.Contorno[i + 1], c.contorno[i],
              std::string(c.nome) + " vertex " + std::to_string(i + 1));
    ASSERT_EQ(s.Quote.size(), c.quote.size()) << c.nome;
    for (std::size_t i = 0; i < c.quote.size(); ++i) {
      EXPECT_EQ(s.Quote[i].Verticale, c.quote[i].Verticale) << c.nome << " line " << i;
      VicinoA(s.Quote[i].Da, c.quote[i].Da, c.nome);
      VicinoA(s.Quote[i].A, c.quote[i].A, c.nome);
      EXPECT_EQ(s.Quote[i].Etichetta, c.quote[i].Etichetta) << c.nome << " line " << i;
    }
    // A label at every vertex but the closing one, with its x to two decimals.
    ASSERT_EQ(s.Vertici.size(), c.contorno.size() - 1) << c.nome;
  }
}

TEST(SchizzoMuro, VertexLabelsStepsBelowOneAndAZeroHeight) {
  int16_t n = 1;
  const SchizzoMuro inclinato = CostruisciSchizzoMuro(n, 3, 0.5f, 1, -0.2f, 0.5f, 0.5f);
  EXPECT_EQ(inclinato.Vertici[3].Testo, "0.7");
  VicinoA(inclinato.Vertici[3].Posizione, {0.7f, 3.5f}, "label at its vertex");
  int16_t m = 1;
  // The third label sits at x = Bv, here 1/3.
  EXPECT_EQ(CostruisciSchizzoMuro(m, 1, 1.0f / 3.0f, 0, 0.2f, 0.5f, 0).Vertici[2].Testo, "0.33");

  // With 0 steps the outline is that of one step: ten vertices plus entry 0.
  int16_t zero = 0;
  const SchizzoMuro senzaGradoni = CostruisciSchizzoMuro(zero, 2, 0, 1, 0.3f, 0.5f, 0.4f);
  EXPECT_EQ(zero, 1) << "corrected for the record";
  EXPECT_EQ(senzaGradoni.Contorno.size(), 11u);

  int16_t k = -4;
  const SchizzoMuro vuoto = CostruisciSchizzoMuro(k, 0, 1, 1, 0.3f, 0.5f, 0.4f);
  EXPECT_TRUE(vuoto.Vuoto);
  EXPECT_TRUE(vuoto.Contorno.empty() && vuoto.Quote.empty());
  EXPECT_EQ(k, -4) << "nothing happens at all";
}

// The sketch shows the very wall the analysis weighs.
TEST(SchizzoMuro, EnclosesTheAreaTheAnalysisGivesTheWall) {
  // Worked by hand, the areas are 2 * 0.5 + 0.5 * 3 = 2.5 and 0.7 + 0.5 + 0.3 = 1.5.
  struct {
    int16_t n;
    float Hm, Bv, Bm, St, Sb, Sf;
  } tipi[] = {{1, 3, 0.5f, 1, -0.2f, 0.5f, 0.5f}, {3, 3, 0, 1, 0.3f, 0.9f, 0}};
  for (const auto& t : tipi) {
    int16_t n = t.n;
    float areaSchizzo = 0, areaMuro = 0, xg = 0, yg = 0;
    AreaBaricentro(CostruisciSchizzoMuro(n, t.Hm, t.Bv, t.Bm, t.St, t.Sb, t.Sf).Contorno,
                   areaSchizzo, xg, yg);
    AreaBaricentroMuro(0, 0, t.n, t.Hm, t.Bv, t.Bm, t.St, t.Sb, t.Sf, areaMuro, xg, yg);
    EXPECT_NEAR(areaSchizzo, areaMuro, 1e-5f);
  }
}

}  // namespace
}  // namespace vardo

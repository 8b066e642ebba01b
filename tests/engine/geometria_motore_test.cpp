#include "engine/geometria_motore.h"

#include <gtest/gtest.h>

#include <vector>

namespace vardo::geometria_motore {
namespace {

int Prova(const std::vector<PuntoModello>& v, double x, double y) {
  return PuntoInPoligono(v.data(), static_cast<int>(v.size()), x, y);
}

}  // namespace

TEST(PuntoInPoligonoMotore, BoundaryRulesOfTheWindingTest) {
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

TEST(PuntoInPoligonoMotore, APointOnASlopingEdgeSharedByTwoLayersBelongsToExactlyOne) {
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

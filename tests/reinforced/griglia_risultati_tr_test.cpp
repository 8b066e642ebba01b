#include "reinforced/griglia_risultati_tr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

// A grid as the window has it: row 0 and column 0 are the headers.
struct Tabella {
  // Each cell starts with a known text, so one that was not touched can be told from one that was
  // emptied.
  Tabella(int righe, int colonne) : celle(righe, std::vector<std::string>(colonne, "vecchio")) {}
  int Rows() const { return static_cast<int>(celle.size()); }
  int Cols() const { return static_cast<int>(celle[0].size()); }
  // at() throws outside the grid, so writing one row or column too many fails the test.
  void SetTextMatrix(int r, int c, const std::string& t) { celle.at(r).at(c) = t; }
  std::vector<std::vector<std::string>> celle;
};

LayerTR Strato(float fs, float tensione, float fsRottura, float spinta) {
  LayerTR s;
  // 0.125 and 0.375 are exact halves at two decimals and must round to the even digit, 0.12 and
  // 0.38.
  s.X = 0.125f;
  s.Y = 0.375f;
  s.Lrip = 1;
  s.Lf = 0.5f;
  s.Lr = 1.444f;
  s.Le = 2.556f;
  s.Lt = 4;
  s.FsSfilamento = fs;
  s.Tensione = tensione;
  s.FsRottura = fsRottura;
  s.Spinta = spinta;
  s.ResistenzaSfilamento = 0.3f;
  s.ResistenzaUltima = 6;
  return s;
}

TEST(ReinforcedEarthResultsGrid, RowsPerLayer) {
  const std::vector<LayerTR> strati = {LayerTR{}, Strato(1.234f, 5000.005f, 2.5f, 0.333f),
                                       Strato(-100, -100, -100, 0), Strato(0, 0, -3, -1)};
  Tabella g(5, 15);
  // The force factor 0.1 divides only the two resistances: 0.3 becomes 3 and 6 becomes 60, while
  // the tension stays 5000.
  RiempiGrigliaRisultati(g, strati, 0.1f, ',');
  // A value of -100 is shown as ">1", and zero or another negative as "--".
  const std::vector<std::string> attese[] = {
      {"1", "0,12", "0,38", "1", "0,5", "1,44", "2,56", "4", "1,23", "5000", "2,5", "0,33", "3",
       "60"},
      {"2", "0,12", "0,38", "1", "0,5", "1,44", "2,56", "4", ">1", ">1", ">1", "--", "3", "60"},
      {"3", "0,12", "0,38", "1", "0,5", "1,44", "2,56", "4", "--", "--", "--", "--", "3", "60"},
  };
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 14; ++c) EXPECT_EQ(g.celle[r][c], attese[r - 1][c - 1]) << r << "," << c;
  // The headers stay, the rows without a layer are emptied.
  EXPECT_EQ(g.celle[0][3], "vecchio");
  EXPECT_EQ(g.celle[2][0], "vecchio");
  EXPECT_EQ(g.celle[4][1], "");
}

TEST(ReinforcedEarthResultsGrid, ShortGridAndEmptyList) {
  const std::vector<LayerTR> strati = {LayerTR{}, Strato(2, 3, 4, 5), Strato(2, 3, 4, 5),
                                       Strato(2, 3, 4, 5)};
  Tabella corta(3, 15);
  RiempiGrigliaRisultati(corta, strati, 1.0f, '.');
  // Three layers meet two free rows: the third is dropped without a write outside the grid.
  EXPECT_EQ(corta.celle[2][1], "2");
  EXPECT_EQ(corta.celle[1][13], "0.3");

  Tabella g(3, 15);
  // The list lacks even element 0, and the rows below the header are still emptied.
  RiempiGrigliaRisultati(g, {}, 1.0f, '.');
  for (int r = 1; r < 3; ++r)
    for (int c = 1; c < 15; ++c) EXPECT_EQ(g.celle[r][c], "");
}

}  // namespace
}  // namespace vardo

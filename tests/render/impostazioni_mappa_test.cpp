// The rules of the colour-map settings that need no window.
#include "render/impostazioni_mappa.h"

#include <gtest/gtest.h>

#include "model/numeri.h"

namespace vardo {
namespace {

// A count of n gives n + 1 colours because both ends are included; a count of 0 gives an empty
// list.
TEST(MapSettings, AGradientOfFourFromBlackToWhiteStepsEachChannelRoundingHalvesToEven) {
  const std::vector<Colore> c = CreateGradateColors(4, RGB(0, 0, 0), RGB(255, 255, 255));
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0], RGB(0, 0, 0));
  // 63.75, 127.5, 191.25, 255: 127.5 goes to the even 128.
  EXPECT_EQ(c[1], RGB(64, 64, 64));
  EXPECT_EQ(c[2], RGB(128, 128, 128));
  EXPECT_EQ(c[3], RGB(191, 191, 191));
  EXPECT_EQ(c[4], RGB(255, 255, 255));
  // The channels run apart: red falls while blue rises.
  const std::vector<Colore> d = CreateGradateColors(2, RGB(200, 0, 10), RGB(0, 100, 250));
  // Halfway: red 200 - 100 = 100, green 0 + 50 = 50, blue 10 + 120 = 130.
  EXPECT_EQ(d[1], RGB(100, 50, 130));
  EXPECT_TRUE(CreateGradateColors(0, 1, 2).empty());
}

TEST(MapSettings, AColourCellIsWrittenInHexadecimalAndReadBackInEitherForm) {
  EXPECT_EQ(FormatColor(255), "  &H000000FF&");
  // Red sits in the low byte, so the hexadecimal digits read blue, green, red: 00, 80, FF.
  EXPECT_EQ(FormatColor(RGB(255, 128, 0)), "  &H000080FF&");
  const struct {
    const char* testo;
    double valore;
  } casi[] = {{"  &H000000FF&", 255.0}, {"&h80ff", 33023.0}, {"255", 255.0},
              {" 65280 ", 65280.0},     {"abc", 0.0},        {"", 0.0}};
  // The prefix may be in either case, with fewer digits and no closing ampersand. Unreadable or
  // empty text gives 0, which is also the value of black.
  for (const auto& c : casi) EXPECT_EQ(ValoreCellaColore(c.testo), c.valore) << c.testo;
  EXPECT_EQ(ValoreCellaColore(FormatColor(RGB(12, 34, 56))), RGB(12, 34, 56));
}

TEST(MapSettings, TheNodeRangeCoversTheValidNodesOfBothMeshesAndIsInvertedWithoutAny) {
  Progetto p;
  float a = 0, b = 0;
  // With no valid node the minimum stays above the maximum, which lets a caller recognise the
  // empty case.
  ValoriLimiteFS(p, a, b);
  EXPECT_EQ(a, 300.0f);
  EXPECT_EQ(b, -300.0f);
  p.MagliaCentri.Redim(1, 1);
  p.MagliaCentriSfalsata.Redim(1, 1);
  // The third value is the FS and the fifth the validity flag. Node (1, 0) would pull the minimum
  // down to 0.2 if its flag were ignored.
  p.MagliaCentri(0, 0) = {0, 0, 1.4f, 5, 1, 1};
  p.MagliaCentri(1, 0) = {0, 0, 0.2f, 5, 0, 2};  // not analysed
  p.MagliaCentriSfalsata(1, 1) = {0, 0, 2.5f, 5, 1, 3};
  ValoriLimiteFS(p, a, b);
  EXPECT_EQ(a, 1.4f);
  EXPECT_EQ(b, 2.5f);
}

TEST(MapSettings, TheContourRangeFillInsTakeTheNodeRange) {
  const struct {
    float minimo, massimo, fsMin, attesoMin, attesoMax;
  } casi[] = {{0, 0, 1, 1, 3},
              {0.5f, 0, 1, 0.5f, 3},
              {0, 2, 1, 1, 2},
              {-1, 20, 1, 1, 20},
              {0.5f, 20, 1, 0.5f, 20},
              // A lower bound still not positive with the old upper default 20: both replaced.
              {0, 20, -0.5f, -0.5f, 3}};
  for (const auto& c : casi) {
    RecordImpostazioniMappa m;
    m.ValoreMinimoIsolinee = c.minimo;
    m.ValoreMassimoIsolinee = c.massimo;
    // The node maximum is 3 in each case. A lower bound of 0 or less takes the node minimum and an
    // upper bound of 0 takes 3, while an upper bound of 20 survives as long as the lower one ends
    // up positive.
    CompletaIntervalloIsolinee(m, c.fsMin, 3);
    EXPECT_EQ(m.ValoreMinimoIsolinee, c.attesoMin) << c.minimo << " " << c.massimo;
    EXPECT_EQ(m.ValoreMassimoIsolinee, c.attesoMax) << c.minimo << " " << c.massimo;
  }
}

TEST(MapSettings, TheGeneratedCountDefaultsTo20AndStopsAt30) {
  const struct {
    const char* testo;
    int n;
  } casi[] = {{"", 20}, {"0", 20},  {"-4", 20}, {"abc", 20},
              {"7", 7}, {"2,5", 2}, {"30", 30}, {"35", 30}};
  // Text that gives no positive number falls back to 20, while too large a number is cut to 30 and
  // not replaced by the default.
  for (const auto& c : casi) EXPECT_EQ(NumeroIntervalliDaTesto(c.testo), c.n) << c.testo;
}

TEST(MapSettings, GeneratedIntervalsSplitTheRangeEvenlyAndEqualColoursFallBackToTheDefaults) {
  Colore primo = RGB(1, 2, 3);
  Colore ultimo = RGB(1, 2, 3);
  // The two colours are passed by reference, and the replacements are written back to the caller.
  // The range 1 to 3 in four parts gives steps of 0.5, stored from entry 1 on.
  const auto v = IntervalliGradiente(4, 1.0f, 3.0f, primo, ultimo);
  EXPECT_EQ(primo, RGB(128, 255, 128));
  EXPECT_EQ(ultimo, RGB(255, 128, 0));
  ASSERT_EQ(v.size(), 5u);
  EXPECT_FLOAT_EQ(v[1].FsMin, 1.0f);
  EXPECT_FLOAT_EQ(v[1].FsMax, 1.5f);
  EXPECT_FLOAT_EQ(v[4].FsMax, 3.0f);
  EXPECT_EQ(v[4].FsMin, v[3].FsMax);
  // Colours are stored as floats, which hold every 24-bit value exactly, so the cast back loses
  // nothing.
  EXPECT_EQ(static_cast<Colore>(v[4].Colore), RGB(255, 128, 0));
  EXPECT_NE(static_cast<Colore>(v[1].Colore), RGB(128, 255, 128));  // entry 0 is not used
}

// Row 0 stays blank as the heading and the given rows start at 1. The total includes row 0, and a
// total that is too small would cut rows off.
std::vector<RigaIntervallo> Griglia(std::initializer_list<RigaIntervallo> righe,
                                    std::size_t totale) {
  std::vector<RigaIntervallo> g(1);
  g.insert(g.end(), righe);
  g.resize(totale);
  return g;
}

TEST(MapSettings, ReadingStopsAtTheFirstRowWithoutAnUpperFsOrAColourAndNamesABlackOne) {
  const auto g = Griglia(
      {{"0", "1,3", "  &H000000FF&"}, {"1.3", "6", "65280"}, {"6", "", "255"}, {"7", "8", "255"}},
      8);
  // Row 3 has no upper FS, so the complete row 4 behind it is not read: entry 0 plus two
  // intervals.
  const LetturaIntervalli l = LeggiIntervalli(g);
  ASSERT_EQ(l.Intervalli.size(), 3u);
  EXPECT_EQ(l.Intervalli[1].FsMax, 1.3f);
  EXPECT_EQ(l.Intervalli[2].Colore, 65280.0f);
  EXPECT_EQ(l.RigaNera, 0);
  const auto nera = Griglia({{"0", "1", "255"}, {"1", "2", "abc"}, {"2", "3", "255"}}, 5);
  const LetturaIntervalli n = LeggiIntervalli(nera);
  // The text "abc" reads as colour 0. That row is reported as black but does not stop the reading,
  // so all three rows are returned.
  EXPECT_EQ(n.RigaNera, 2);
  EXPECT_EQ(n.Intervalli.size(), 4u);
}

TEST(MapSettings, DeletingRowsMovesUpEveryRowUpToTheLastOneBeforeAnEmptyUpperFs) {
  const RigaIntervallo a{"0", "1", "1"}, b{"1", "2", "2"}, c{"2", "3", "3"}, d{"3", "4", "4"};
  const RigaIntervallo e{"7", "8", "9"};  // a row past the gap after the list
  const struct {
    int prima, conteggio;
    std::vector<RigaIntervallo> attese;
  } casi[] = {
      {2, 1, {{}, a, c, d, {}, {}, e, {}}},
      // Row 4 is the list's last: it takes row 6 although row 6 itself stays.
      {1, 2, {{}, c, d, {}, e, {}, e, {}}},
      {4, 1, {{}, a, b, c, {}, {}, e, {}}},
      {3, 5, {{}, a, b, {}, {}, {}, e, {}}},
  };
  for (const auto& caso : casi) {
    auto g = Griglia({a, b, c, d, {}, e}, 8);
    // Each row from the first deleted one to the end of the list takes the row lying the deleted
    // count further down. For 3+5, rows 3 and 4 would take rows 8 and 9, which lie beyond the
    // 8-row grid, so they become blank.
    EliminaRigheIntervalli(g, caso.prima, caso.conteggio);
    EXPECT_EQ(g, caso.attese) << caso.prima << "+" << caso.conteggio;
  }
  // A full list: the last row empties from beyond the grid.
  auto piena = Griglia({a, b, c}, 4);
  EliminaRigheIntervalli(piena, 1, 1);
  EXPECT_EQ(piena, (std::vector<RigaIntervallo>{{}, b, c, {}}));
}

}  // namespace
}  // namespace vardo

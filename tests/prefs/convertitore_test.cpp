/*
 * Checks the converter's logic without its window: which tree node stands for which family, the
 * captions of the two unit lists, the reading of typed numbers and the final result text.
 * TestoConversione joins the last parts, as it takes the typed text, the code built by
 * CodiceConversione and the decimal separator to print.
 */
#include "prefs/convertitore.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace vardo {
namespace {

using F = FamigliaConvertitore;

TEST(Convertitore, NodePositionGivesTheFamilyAndTheUpperNodesNone) {
  EXPECT_FALSE(FamigliaDelNodo(1));
  EXPECT_FALSE(FamigliaDelNodo(2));
  EXPECT_EQ(FamigliaDelNodo(3), F::Forze);
  EXPECT_EQ(FamigliaDelNodo(6), F::Lunghezze);
  EXPECT_EQ(FamigliaDelNodo(9), F::Angoli);
  EXPECT_FALSE(FamigliaDelNodo(10));
}

TEST(Convertitore, CaptionsDifferByListOnlyWhereTheyShould) {
  struct Caso {
    F f;
    int i;
    const char* sx;
    const char* dx;
  };
  // The left and right lists share most captions but not all, as the kips and in² rows show, so
  // one list cannot serve for both.
  const Caso casi[] = {
      {F::Forze, 8, "kips (klb)", "kips klb"}, {F::Forze, 7, "dyn", "dyn"},
      {F::Superfici, 3, " in²", "in²"},        {F::Pressioni, 15, "lb/in²", "lb/in²"},
      {F::Pesi, 13, "lb/ft³", "lb/ft³"},       {F::Angoli, 2, "radians rad", "radians rad"},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(DidascaliaUnita(c.f, true, c.i), c.sx);
    EXPECT_EQ(DidascaliaUnita(c.f, false, c.i), c.dx);
  }
  EXPECT_EQ(DidascaliaUnita(F::Angoli, true, 3), "");
  EXPECT_EQ(DidascaliaUnita(F::Forze, true, -1), "");
}

TEST(Convertitore, TextIsReadWithBlanksIgnoredOnePointAndAnExponent) {
  struct Caso {
    const char* testo;
    std::optional<double> atteso;
  };
  // Comma and point are both decimal marks, and reading stops at the first character that does not
  // fit: "1.2.3" gives 1.2 and "4e" gives 4. Text with no number is 0, while a number too large
  // for a double has no value at all.
  const Caso casi[] = {
      {"2,5", 2.5},
      {"1 2,5", 12.5},
      {"1.2.3", 1.2},
      {"  -3e2x", -300.0},
      {"abc", 0.0},
      {"", 0.0},
      {"-", 0.0},
      {"4e", 4.0},
      {"1 e 3", 1000.0},
      {".5", 0.5},
      {"1e400", std::nullopt},
  };
  for (const Caso& c : casi) EXPECT_EQ(LeggiNumeroConvertitore(c.testo), c.atteso) << c.testo;
}

TEST(Convertitore, ResultTextFollowsTheCodeOfThePair) {
  clsMetricConvert conv;
  struct Caso {
    F f;
    int sx, dx;
    const char* testo;
    char sep;
    const char* atteso;
  };
  // The 2,5 row gives 2.5 * 3.2808399 = 8.20209975. The two "Error" rows fail at different stages:
  // 1e400 cannot be read, whereas 1e300 is read and overflows when multiplied by 1e11.
  const Caso casi[] = {
      {F::Forze, 4, 1, "1", ',', "101,97"},            // kN to Kg, the window's first pair
      {F::Lunghezze, 2, 4, "2,5", '.', "8.20209975"},  // m to ft with a decimal comma
      {F::Volumi, 2, 0, "1", '.', "1000000000"},       // m³ to mm³ (no right option: index 0)
      {F::Forze, 4, 1, "abc", '.', "0"},
      {F::Forze, 4, 1, "1e400", '.', "Error"},
      {F::Forze, 5, 7, "1e300", '.', "Error"},  // the product leaves the double range
  };
  for (const Caso& c : casi)
    EXPECT_EQ(TestoConversione(conv, c.f, CodiceConversione(c.f, c.sx, c.dx), c.testo, c.sep),
              c.atteso)
        << c.testo;
}

}  // namespace
}  // namespace vardo

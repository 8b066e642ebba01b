// The calculator of the command box: arithmetic only, one finite result, shown with the user's
// separator.
#include "platform/espressione.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

TEST(Expression, ArithmeticGivesOneFiniteValueAndEverythingElseNothing) {
  const struct {
    const char* testo;
    std::optional<double> valore;
  } casi[] = {
      {"2+3*4", 14.0},
      {"(1+2)^2/4", 2.25},
      {"sqrt(16)-abs(-1)", 3.0},
      {"1e3", 1000.0},
      {"1/0", std::nullopt},
      {"sqrt(-1)", std::nullopt},
      {"2,3", std::nullopt},  // two results, not a decimal comma
      {"x=1", std::nullopt},  // no variables
      {"system(1)", std::nullopt},
      {"", std::nullopt},
      {"2+", std::nullopt},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(ValutaEspressione(c.testo), c.valore);
  }
}

TEST(Expression, ResultsShowFifteenSignificantDigitsWithTheUsersSeparator) {
  EXPECT_EQ(TestoRisultato(14, '.'), "14");
  EXPECT_EQ(TestoRisultato(2.25, ','), "2,25");
  EXPECT_EQ(TestoRisultato(1.0 / 3.0, '.'), "0.333333333333333");
  EXPECT_EQ(TestoRisultato(-0.0, '.'), "0");
  EXPECT_EQ(TestoRisultato(1e20, ','), "1e+20");
}

}  // namespace
}  // namespace vardo

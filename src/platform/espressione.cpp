/*
 * Turns a typed formula into a number and a number into display text; a syntax error comes back as
 * an empty optional, not an exception.
 */
#include "platform/espressione.h"

#include <cmath>
#include <cstdio>

#include <muParser.h>

namespace vardo {

std::optional<double> ValutaEspressione(const std::string& espressione) {
  try {
    mu::Parser parser;
    parser.SetExpr(espressione);
    const double v = parser.Eval();
    if (parser.GetNumResults() != 1 || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const mu::Parser::exception_type&) {
    return std::nullopt;
  }
}

std::string TestoRisultato(double valore, char separatoreDecimale) {
  if (valore == 0.0) valore = 0.0;  // no "-0"
  char buffer[64];
  // Fifteen digits hide binary rounding: 0.1+0.2 gives 0.3, where seventeen would show
  // 0.30000000000000004.
  std::snprintf(buffer, sizeof buffer, "%.15g", valore);
  std::string testo = buffer;
  for (char& c : testo)
    if (c == '.') c = separatoreDecimale;
  return testo;
}

}  // namespace vardo

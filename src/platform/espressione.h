#pragma once
// Arithmetic typed by the user, evaluated by muparser: numbers with a decimal point, the four
// operations and powers, brackets and muparser's fixed set of functions and constants. No
// variable can be defined and nothing is run: it is a calculator, never a script engine.
#include <optional>
#include <string>

namespace vardo {

// The value of the expression; nothing when it does not parse, holds more than one result
// ("2,3") or its value is not finite ("1/0").
std::optional<double> ValutaEspressione(const std::string& espressione);

// A result as the command box shows it: up to 15 significant digits, no trailing zeros, the
// separator given in place of the decimal point.
std::string TestoRisultato(double valore, char separatoreDecimale);

}  // namespace vardo

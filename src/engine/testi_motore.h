#pragma once
// Texts the engine shows, by language-table id with the program's own default. One place, so
// that the engine reads the language table as soon as it is reachable from core code.
#include <string>

namespace vardo {

inline std::string TestoMotore(int /*id*/, const char* predefinito) { return predefinito; }

}  // namespace vardo

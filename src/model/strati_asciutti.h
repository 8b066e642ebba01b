#pragma once
// Layers that water stands over while their impermeable flag keeps the slice bases in them dry:
// a note for the user before the analysis, which does not stop the run.
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

inline constexpr int kTestoStratoAsciutto = 108000;  // followed by the layer number

// The impermeable layers (1-based) with part of their polygon below the active water table, or
// below a piezometric line given for that layer; the list is empty without water.
std::vector<int> StratiAsciuttiSottoAcqua(const Progetto& p);

// One line per such layer, each ending in "\r\n"; empty when there is none.
std::string NotaStratiAsciutti(const Progetto& p);

}  // namespace vardo

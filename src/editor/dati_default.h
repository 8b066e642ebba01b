#pragma once
// The default model data of a new project (one soil layer, the search and mesh settings), in
// display units: values given in internal units are divided by the unit factors in use.
#include "model/progetto.h"

namespace vardo {

void ImpostaDatiDefault(Progetto& p);

}  // namespace vardo

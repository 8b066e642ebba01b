#pragma once
// The writers of the geometry, partial-factor, strata and results rows of the chapter table.
#include <map>

#include "report/relazione_calcolo.h"

namespace vardo {

// Rows 2 to 8 and 18.
void RegistraCapitoliGeometriaRisultati(std::map<int, ScrittoreCapitolo>& scrittori);

}  // namespace vardo

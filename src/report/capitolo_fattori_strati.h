#pragma once
// The partial-factor chapters and the soil strata chapter of the calculation report.
#include <cstdint>

#include "model/progetto.h"
#include "report/contesto_relazione.h"

namespace vardo {

// The factors on actions, each with one decimal.
void ReportActionFactors(const Progetto& p, ContestoRelazione& c);
// The factors on the soil's strength and whether they reduce it. A factor at or below 0 prints
// as 1.0, the value the analysis uses for it; the project is left as it is.
void ReportSoilFactors(const Progetto& p, ContestoRelazione& c);

// The strata table: for a soil slope the grid's texts as typed and a colour cell, for a rock
// slope the rock values. tableId receives the id of the inserted table.
void ReportSoilStrata(const Progetto& p, ContestoRelazione& c, int16_t& tableId);

}  // namespace vardo

#pragma once
// The results chapter of the calculation report: the summary of the critical circle, then the
// surfaces in the presentation chosen for the results, in detail with their slice tables or as
// the short list of a reduced report.
#include "model/progetto.h"
#include "report/contesto_relazione.h"

namespace vardo {

// The chapter. A failure shows one message and keeps what was written; a critical index that
// names no stored surface leaves the summary out (with its message) and the surfaces follow.
void ReportResults(const Progetto& p, ContestoRelazione& c);

// Every stored surface, shown or hidden, one row each: number, centre, radius, FS.
void ReportSurfaceList(const Progetto& p, ContestoRelazione& c);

// Surface `indice` (1-based in ElencoSuperfici) in full: the legend before the first surface of
// the report, the heading line, lambda for Spencer and Morgenstern-Price, the slice tables of
// the method. The rows follow the surface's own stored slice table.
void ReportSurfaceDetail(const Progetto& p, ContestoRelazione& c, int indice);

}  // namespace vardo

#pragma once
// The geometry chapters of the calculation report: the ground profile, the active water table,
// the piezometric lines, the boundaries between strata and the given free-form surfaces, each a
// heading and a three-column table of the polyline's vertices.
#include <cstdint>
#include <vector>

#include "model/progetto.h"
#include "report/contesto_relazione.h"

namespace vardo {

// Each writer returns through tableId the id of the table it inserted (0 when none could be).
// The ground profile, at the caret, "Nr" and the unit in brackets.
void ReportGroundProfile(const Progetto& p, ContestoRelazione& c, int16_t& tableId);
// A vertex list at the end of the text, "Nr." and the unit in brackets; a tableId that is not 0
// is the id asked for the table.
void ReportVertexList(ContestoRelazione& c, const std::vector<RecordVertice>& vertici,
                      int16_t& tableId);
// Given surface i of SuperficiQualsiasi at the end of the text, "N" and the unit bare.
void ReportGivenSurface(const Progetto& p, ContestoRelazione& c, int superficie, int16_t& tableId);
// Boundary k (polyline k of LineeSezione) in a centred paragraph, "N" and the unit in brackets.
void ReportStratumBoundary(const Progetto& p, ContestoRelazione& c, int confine);

// The driver's rows 2 to 6 with their headings: the profile, the active water table, piezometric
// line i, boundary k, given surface i (the chapter's element).
void ScriviProfiloTerreno(const Progetto& p, ContestoRelazione& c);
void ScriviFaldaAttiva(const Progetto& p, ContestoRelazione& c);
void ScriviLineaPiezometrica(const Progetto& p, ContestoRelazione& c, int linea);
void ScriviConfineStrati(const Progetto& p, ContestoRelazione& c, int confine);
void ScriviSuperficieAssegnata(const Progetto& p, ContestoRelazione& c, int superficie);

}  // namespace vardo

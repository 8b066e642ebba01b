#pragma once
// The chapters of the calculation report about the soil's dynamic and DEM data, the works
// placed in the section, the reinforcements and the loads, and the reinforcement tension of a
// surface. Each writes at the end of the context's document and does nothing without one.
// Values are printed as the project holds them (display units); unit labels are bracketed on
// copies, so the shared labels never change.
#include <cstdint>
#include <map>

#include "model/progetto.h"
#include "report/contesto_relazione.h"
#include "report/relazione_calcolo.h"

namespace vardo {

// Layers with a dynamic-data text ("G0|G|Dr|OCR|IP|..."): a legend line, then one row per
// layer under `tabella`; nothing when no layer has data. Missing parts are empty cells.
void ReportDynamicSoilData(const Progetto& p, ContestoRelazione& c, int16_t& tabella);

// Per layer with DEM curves: a line naming the layer and a table of its curves; each column
// runs over its own list. `tabella` receives each inserted table's id in turn.
void ReportDemData(const Progetto& p, ContestoRelazione& c, int16_t& tabella);

// Walls, piles and anchors placed in the section, inactive ones included; a type index that
// names no type gives "--" in the type's columns. The anchors table takes `tabella`.
void ReportWalls(const Progetto& p, ContestoRelazione& c);
void ReportPiles(const Progetto& p, ContestoRelazione& c);
void ReportAnchors(const Progetto& p, ContestoRelazione& c, int16_t tabella);

// Reinforced-earth blocks, each with the levels of its typology and their design resistances
// in the display force unit; one index entry for the chapter. An unknown typology gives its
// line with "--" and no table, an unknown product "--".
void ReportReinforcedEarthWorks(const Progetto& p, ContestoRelazione& c);
void ReportReinforcementElements(const Progetto& p, ContestoRelazione& c);

// Point and distributed loads under the given table ids, at the end of the text.
void ReportConcentratedLoads(const Progetto& p, ContestoRelazione& c, int16_t tabella);
void ReportDistributedLoads(const Progetto& p, ContestoRelazione& c, int16_t tabella);

// The reinforcement force of every stored slice of surface `superficie` (1-based), "--" where
// it is not above 0. Nothing in program mode 9, without reinforcements, or when the surface
// is not stored.
void ReportReinforcementTension(const Progetto& p, ContestoRelazione& c, int superficie);

// Rows 9 to 17 and 19 of the chapter table.
void RegistraCapitoliOpereCarichi(std::map<int, ScrittoreCapitolo>& scrittori);

}  // namespace vardo

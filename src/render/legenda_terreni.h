#pragma once
// The soil legend: per stratum, at its legend point, a swatch of its fill, its description and,
// for soil layers, the parameters the legend options show, each as typed in the soil grid and
// followed by its display unit. The descriptions and parameter lines are echoed as DXF texts.
#include <cstdint>

#include "model/preferenze.h"
#include "render/disegna_sezione.h"

namespace vardo {

// Entries primo..ultimo. When polygons 1 and 2 share their legend x the entries form one column
// and are restacked from entry 1 downwards, each leaving room for the lines the entry above
// draws. A swatch size below 1 becomes 100 in the options. The legend box (width, height in
// surface units) is written only by a pass whose label flag is -1, so a preview or a print
// never leaves page units behind for the editor's legend drag.
void DisegnaLegendaTerreni(ContestoDisegno& c, int primo, int ultimo);

// The parameter lines the entry of layer i draws (soil or rock alike, as the stacking counts).
int RigheParametriLegenda(const Progetto& p, const RecordOpzioniLegenda& o, int i);

// Text shown before the layer number of an entry without description.
inline constexpr int32_t kTestoStratoSenzaDescrizione = 900;
inline constexpr int16_t kDimensioneLegendaPredefinita = 100;

}  // namespace vardo

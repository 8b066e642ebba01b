#pragma once
// The drawing of one reinforced-earth typology: in full (the design window, its preview and
// printing, its DXF export) or as a block placed on the slope section. Each step that cannot
// run on the data it finds is skipped and the rest is drawn; nothing is reported.
#include <cstdint>
#include <string>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "reinforced/impostazioni_disegno_tr.h"
#include "render/terra_rinforzata_sezione.h"

namespace vardo {

// tipologia: 1-based into TerreRinforzate. combinazione: 1-based, raised to 1 in state "C".
// stato: "I" the layers as entered, "C" the results of the combination, anything else no
// layers. evidenziato: 1-based layer drawn in red at width 2 (0 none). dxf -1 echoes the
// outline and the layer lines through the open export. completo -1 the full drawing, 0 the
// section drawing. A point (x, y) of the typology is drawn at ((x0 + x) / scala,
// (y0 + y) / scala). The typology's facing-block sizes may be corrected and
// imp.MostraDatiTerreniTR is set to -1.
void DisegnaTerraRinforzata(SuperficieDisegno& s, Progetto& p, ImpostazioniDisegnoTR& imp, float x0,
                            float y0, int16_t tipologia, int16_t& combinazione,
                            const std::string& stato, int32_t& coloreSlot, int evidenziato,
                            int16_t dxf, float scala, int16_t completo, char separatore);

// The drawing in the form the works drawing and the print preview call, bound to the project,
// the design window's settings and the decimal separator, which must outlive it. The call's
// combination is a copy: raising it to 1 stays inside the call.
DisegnoTerraRinforzata ProceduraTerraRinforzata(Progetto& p, ImpostazioniDisegnoTR& imp,
                                                char separatore);

}  // namespace vardo

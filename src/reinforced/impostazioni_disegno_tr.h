#pragma once
// What the reinforced-earth design window lets the user choose about its drawing, kept in one
// place: the window holds this record and the drawing reads it (and writes the soil legend's
// alignment back).
#include <cstdint>

namespace vardo {

struct ImpostazioniDisegnoTR {
  int16_t SchedaAttivaTR = 0;         // data page whose points are marked: 1 geometry, 3 water
  int16_t MostraLineaRottura = 0;     // not 0: the failure line of the combination is drawn
  float MargineOrizzontaleTR = 5.0f;  // how far the soils reach beyond the block, length units
  float MargineVerticaleTR = 2.0f;    // depth of the foundation soil drawn, length units
  int16_t MostraDatiTerreniTR = -1;   // the soil legend's alignment; every drawing sets -1
};

// The running program's one record: the design window, the works drawing of placed blocks and
// the print preview all read this one.
ImpostazioniDisegnoTR& impostazioniDisegnoTR();

}  // namespace vardo

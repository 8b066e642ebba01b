#pragma once
// The piezometers: water tables made from their readings, and the drawing of one pipe with a
// tick at each measured level. The list itself is emptied by AzzeraPiezometri (model).
#include <cstdint>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"

namespace vardo {

// Shown when the piezometers do not all hold the same number of readings; fixed, not from the
// language table.
inline constexpr const char* kTestoLivelliPiezometri = "All piezometers equal levels!";

// The readings a piezometer really has: the smaller of its count and its list (from 1).
int LetturePiezometro(const RecordPiezometro& r);

// Replaces Falde by one water table per reading level: table i has one vertex per piezometer,
// in list order (not sorted by x), at (X, Y - level of reading i). With piezometers whose
// numbers of readings differ it shows kTestoLivelliPiezometri and changes nothing. FaldaAttiva
// is kept when it still names a table, else it becomes the last table (0 when none is left).
void FaldeDaPiezometri(Progetto& p);

// The pipe as a box from its top (X, Y) down its length, its diameter wide, and a tick across
// it at each reading; coordinates divided by the scale, no offsets, in the fore colour, never
// echoed to DXF.
void DisegnaPiezometro(SuperficieDisegno& s, const RecordPiezometro& r, float scala);
// The draw-all step: the pass's surface and scale.
void DisegnaPiezometroSezione(ContestoDisegno& c, const RecordPiezometro& r);

}  // namespace vardo

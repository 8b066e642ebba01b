#pragma once
// The annotations of the reinforced-earth wall drawing: the water table with its point markers,
// the surcharges, the soil legend, the outline markers and the facing blocks. Points are
// transformed as in the wall drawing: ((x0 + x) / scala, (y0 + y) / scala).
#include <cstdint>

#include "model/record_sottosistemi.h"
#include "model/superficie_disegno.h"

namespace vardo {

// Dotted blue, with a box and the point number at each point when the water page is open
// (schedaAttiva 3).
void DisegnaFaldaTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float x0, float y0,
                    float scala, int16_t schedaAttiva);

// Each surcharge as a block standing on its base line, the largest four letter heights high,
// with its name, pressure and unit turned to its angle.
void DisegnaSovraccarichiTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float scala,
                            char separatore);

// The name, weight, friction and cohesion of the three soils in a column at x = -5 / scala,
// each block with a square of the soil's colour; soils 1 and 2 only when ytop is above 0.
void DisegnaDatiTerreniTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float scala,
                          double ytop, char separatore);

// A red box and the number of each outline point; a point at the x of the one before gets no
// number.
void DisegnaMarcatoriProfiloTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float x0,
                               float y0, float scala);

// A facing block wider or higher than 10 m is taken for a typing slip: both sizes become 1 m.
// The sizes are stored in display lengths, so the limit is compared in metres.
void ControllaDimensioniBlocchiTR(ReinforcedEarthTypology& t, float fattoreLunghezze);

// A grey block on every flagged outline point, combined with what is drawn beneath so the soils
// and lines stay visible; coloreBlocco is left at the block grey.
void DisegnaBlocchiFacciataTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float x0,
                              float y0, float scala, int32_t& coloreBlocco);

}  // namespace vardo

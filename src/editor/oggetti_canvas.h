#pragma once
// The drawing-object tools on the data alone: the shapes made from the clicked points, the
// picks under the cursor, the move and resize of a text box and the removal of every text.
// The canvas handlers call these and add the dialogs, the redraws and the undo snapshots.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/cobj.h"
#include "model/record_sottosistemi.h"

namespace vardo {

// The points clicked for the object being drawn, in order.
using PuntiOggettoBuffer = std::vector<RecordVerticeOggetto>;

// A POLY rectangle with the vertices (bx, by), (x, by), (x, y), (bx, y), (bx, by) being the first
// point clicked; nothing without a first point.
std::optional<cObj> FormaRettangolo(const PuntiOggettoBuffer& punti, float x, float y);
// A POLY through the points; nothing below three points.
std::optional<cObj> FormaPoligono(const PuntiOggettoBuffer& punti);
// A LINE through the points; nothing below two points.
std::optional<cObj> FormaPolilinea(const PuntiOggettoBuffer& punti);
// A CIRCLE centred on the first point with the horizontal distance to x as its radius (the
// rubber band shows the same circle); nothing without a first point.
std::optional<cObj> FormaCerchio(const PuntiOggettoBuffer& punti, float x, float y);
// A TEXT whose box spans the anchor and (x, y): left edge, top edge, width and height.
cObj FormaTesto(float xAncora, float yAncora, double x, double y);

// The first LINE or POLY (from position 1) with a side crossing the square of half side
// 2 x tolleranza around the point, or lying inside it with a vertex; 0 none.
int32_t FindLine(const CollezioneOggetti& oggetti, double x, double y, double tolleranza);
// The first CIRCLE whose disc, edge included, holds the point; 0 none.
int32_t FindCircle(const CollezioneOggetti& oggetti, float x, float y);
// The last TEXT whose box widened by the tolerance holds the point; 0 none.
int32_t FindText(const CollezioneOggetti& oggetti, double x, double y, double tolleranza);

// The corner of the text under the point within the tolerance, bounds included: 1 top-left,
// 2 top-right, 3 bottom-right, 4 bottom-left, the first in that order; 0 none. On a hit the
// opposite corner goes into (xOpposto, yOpposto); otherwise they stay.
int16_t CheckTextCorner(const cObj& testo, double x, double y, double tolleranza, float& xOpposto,
                        float& yOpposto);

// The top-left corner of the text after a drag from (xPressione, yPressione) to (x, y).
struct AngoloTesto {
  double x = 0.0;
  double y = 0.0;
};
AngoloTesto TestoSpostato(const cObj& testo, float xPressione, float yPressione, float x, float y);
// The box becomes the rectangle between the fixed corner and (x, y), in whichever order they
// lie, so a corner dragged past its opposite one flips the box.
void ResizeText(cObj& testo, float xFisso, float yFisso, float x, float y);

// Removes every TEXT; walks from the last object down, so texts side by side all go. The
// number removed.
long EliminaTesti(CollezioneOggetti& oggetti);

}  // namespace vardo

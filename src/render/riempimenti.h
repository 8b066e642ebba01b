#pragma once
// Fill and picture helpers the drawing surface lacks: polygon fills (solid, hatched, patterned
// with a picture file, optionally mixed with what is already drawn), the printer form of the
// pattern fill, pictures tiled in a rectangle, a line-or-box routine, the font size of a text
// height, and the striped grid of the section editor. All coordinates are the surface's user
// units unless a scale is passed; the callers apply the world-to-device transform.
#include <cstdint>
#include <string>
#include <vector>

#include "model/superficie_disegno.h"
#include "model/tipi_record.h"

namespace vardo {

// Fill types of RiempiPoligonoStile; any other value: no brush of its own.
inline constexpr int32_t kRiempimentoSolido = 0;
inline constexpr int32_t kRiempimentoImmagine = 1;
inline constexpr int32_t kRiempimentoTratteggio = 2;

// Hatch styles: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 cross,
// 5 diagonal cross.
inline constexpr int32_t kTratteggioDiagonaleIndietro = 3;

// Fills and outlines the polygon of vertices 1..n of x and y (element 0 unused). The outline is
// a one-pixel solid line of the border colour. Fill type 0 fills with the fill colour, 1 with
// the picture of the file repeated at its own pixel size from the device origin (a file that
// gives no picture fills with the fill colour), 2 with the hatch style in the fill colour, any
// other value with the surface's own fill. With the mask flag every pixel becomes the bitwise
// AND of what is there and the fill. On the printer fill type 1 goes to
// RiempiPoligonoBitmapStampante instead.
void RiempiPoligonoStile(SuperficieDisegno& s, const std::vector<double>& x,
                         const std::vector<double>& y, Colore coloreRiempimento, Colore coloreBordo,
                         int32_t tipoRiempimento, const std::string& fileImmagine,
                         int32_t stileTratteggio, int16_t maschera);

// The printer form of the pattern fill: the picture tiled at its natural size from the
// polygon's top-left device corner, clipped to the polygon (winding rule), then the polygon
// outlined in black, also when the file gives no picture. Fill colour and mask do not apply.
void RiempiPoligonoBitmapStampante(SuperficieDisegno& s, const std::vector<double>& x,
                                   const std::vector<double>& y, const std::string& fileImmagine);

// The polygon of points 1..n (point 0 is not part of it) with the surface's current pen,
// filled with a backward-diagonal hatch of the colour when tratteggio is non-zero, else solid.
// Two names for the reinforced-earth drawing: centroid markers and block faces.
void RiempiPoligonoGDI(SuperficieDisegno& s, const std::vector<Punto>& punti, Colore colore,
                       int16_t tratteggio);
void RiempiPoligonoBlocco(SuperficieDisegno& s, const std::vector<Punto>& punti, Colore colore,
                          int16_t tratteggio);

// The picture tiled at its natural size inside the rectangle (x1, y1)-(x2, y2), rows from y1
// towards y2, the last column and row cropped (not stretched) at x2 and y2; a tile of visible
// height 0.01 user units or less is left out. With contorno non-zero, a box in the fore colour.
void RiempiRettangoloImmagine(SuperficieDisegno& s, double x1, double y1, double x2, double y2,
                              const Immagine& figura, int16_t contorno);

// A line, a box ("B") or a filled box ("BF") in the colour, the coordinates divided by the
// scale. The mode is upper-cased in the caller's variable.
void DisegnaLineaRiquadro(SuperficieDisegno& s, double x1, double y1, double x2, double y2,
                          Colore colore, std::string& modo, double scala);

// Font size in points of a text altezza user units high (a height measured upwards on a y-up
// surface gives a positive size), within 2..50.
double DimensioneTestoDaAltezza(const SuperficieDisegno& s, double altezza);

// The "MESH" grid of the editor: bands two steps apart and the grid lines, the bounds pushed
// out to whole steps. Nothing for a step of 0.01 or less, nor on the printer.
void DisegnaBandeGriglia(SuperficieDisegno& s, double xInizio, double xFine, double yInizio,
                         double yFine, double passoX, double passoY, double scala);

inline constexpr Colore kColoreBandaGriglia = RGB(249, 249, 246);
inline constexpr Colore kColoreLineaGriglia = RGB(238, 238, 227);

}  // namespace vardo

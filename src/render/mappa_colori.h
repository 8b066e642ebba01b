#pragma once
// The safety-factor views of the results layer: the colour map with its legend (view 1), the
// FS at the grid nodes (view 2), the contour lines with their labels and the triangle mesh
// (view 3). They draw what CalcolaIsolinee and ScalaColoriMappa left; nothing is rebuilt here.
#include <cstdint>
#include <string>

#include "render/disegna_sezione.h"
#include "render/isolinee_progetto.h"

namespace vardo {

// A value rounded to two decimals, halves to even, written with no trailing zeros (1.3, 2,
// -0.25): the text of contour labels and node values.
std::string TestoDueDecimali(float valore);

// The point of a line of p points that carries its label: p / 2 rounded half to even, and
// never below 1, so that a line of one point is labelled at that point.
std::size_t PuntoEtichettaIsolinea(std::size_t p);

// Contour lines of p.Isolinee in ColoreIsolinee, with their labels when EtichetteIsolinee is 1;
// echoed as LINEs of colour 8 and TEXTs.
void DisegnaIsolinee(ContestoDisegno& c);

// The edges of every triangle in ColoreMeshIsolinee when VistaMeshIsolinee is not 0. Not
// echoed.
void DisegnaMeshIsolinee(ContestoDisegno& c);

// The FS of every node of both meshes whose yc is above 0, at half the font size and half the
// DXF text height.
void DisegnaValoriNodi(ContestoDisegno& c);

// The cells of the map over the box of the triangles: side min(width, height) / 40, each filled
// with the colour of the class of the FS interpolated at its centre. Returns at once when there
// are no results, no triangles or no box. A failure inside empties the triangles and the lines,
// so that the following redraws show neither until the next rebuild. Not echoed.
void DisegnaMappaColori(ContestoDisegno& c, const ClassiMappa& classi);

// The legend of the classes, beside the grid or where the user dragged it; places it on first
// use (LegendaMappaY 0). The "*" handle only on the canvas (scale 1). Not echoed.
void DisegnaLegendaMappa(ContestoDisegno& c, const ClassiMappa& classi);

// System colours the map uses: button face (cell borders) and menu (legend box).
inline constexpr Colore kColoreFacciaPulsante = kColoreSistema | 15;
inline constexpr Colore kColoreMenu = kColoreSistema | 4;
inline constexpr int32_t kColoreDxfIsolinee = 8;
inline constexpr int kCelleLatoMappa = 40;

}  // namespace vardo

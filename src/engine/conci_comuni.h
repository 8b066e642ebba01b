#pragma once
// Per-slice steps that the circle slicer and the free-form slicer share word for word: the
// pore pressure from the piezometric lines of the layer holding each base, and the horizontal
// concentrated loads gathered per slice. Internal units.
#include "engine/modello_analisi.h"
#include "engine/stato_lavoro.h"

namespace vardo {

// Heights of every piezometric line on the mid lines (its QuoteConci, sized by the caller to
// n + 2), then the pore pressure of each base from the lines whose IndiceStrato is the polygon
// holding it; 0 in no polygon or in a polygon that carries no pore pressure.
void PressioniPiezometriche(ModelloAnalisi& m, StatoLavoro& s);

// CarichiConcentratiConci: the Fx of every concentrated load with side(i-1) - 0.01 <= x <
// side(i).
void CarichiOrizzontaliConci(const ModelloAnalisi& m, StatoLavoro& s);

}  // namespace vardo

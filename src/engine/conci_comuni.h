#pragma once
// Per-slice steps that the circle slicer and the free-form slicer share word for word: the
// pore pressure from the piezometric lines of the layer holding each base, and the horizontal
// concentrated loads gathered per slice. Internal units.
#include "engine/metodi.h"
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

// The methods take a mass that slides towards lower x (the ground rising with x). A surface
// whose weights drive it the other way (Σ W sin α < 0) is analysed mirrored: x negated, the
// slices in reverse order, the base angles negated. Applying it twice gives back the surface
// exactly; VersoInvertito says which way the state is.
bool ScivolaVersoXCrescenti(const StatoLavoro& s);
void InvertiVersoConci(StatoLavoro& s);
// A method's per-slice results of a mirrored surface back in the surface's own slice order.
void InvertiVersoUscite(int n, UsciteConci& u);

// Runs a method on the surface in its own direction of sliding; the state and the results
// read afterwards are in the section's coordinates and slice order.
template <class Metodo>
EsitoMetodo NelVersoDiScivolamento(StatoLavoro& s, UsciteConci& u, Metodo&& metodo) {
  if (!ScivolaVersoXCrescenti(s)) return metodo();
  InvertiVersoConci(s);
  const EsitoMetodo e = metodo();
  InvertiVersoConci(s);
  InvertiVersoUscite(s.NumeroConci, u);
  return e;
}

}  // namespace vardo

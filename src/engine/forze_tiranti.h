#pragma once
// Anchors and reinforcements resist sliding only with the part beyond the trial surface. For a
// surface given as a polyline (1-based vertices) these routines give the force of each anchor
// with its crossing, and the reinforcement force acting in each slice.
#include <vector>

#include "engine/modello_analisi.h"
#include "engine/stato_lavoro.h"

namespace vardo {

// ForzaTiranti and IncrociTiranti of every anchor of the model. The surface runs over vertices
// 1..ultimo of sx, sy.
void CalcolaForzeTiranti(const ModelloAnalisi& m, const std::vector<float>& sx,
                         const std::vector<float>& sy, int ultimo, StatoLavoro& s);

// ForzaRinforziConci (0..n) from the reinforced-earth layers and the reinforcement elements
// that cross the surface (vertices 1..numeroVertici).
void CalcolaForzeRinforzi(ModelloAnalisi& m, int numeroVertici, const std::vector<float>& sx,
                          const std::vector<float>& sy, StatoLavoro& s);

// Pull-out resistance (t) of element `elemento` beyond the crossing (x1, y1) up to its far end
// (x2, y2), over both faces; the mean vertical stress comes back in sigmaV.
float ResistenzaSfilamentoRinforzo(ModelloAnalisi& m, int elemento, float x1, float y1, float x2,
                                   float y2, float& sigmaV);

}  // namespace vardo

#pragma once
// The load tools of the canvas on the project data alone: which load lies under the pointer,
// the point load a click appends, the removal of a found load and the distributed load placed
// along the ground profile.
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// The first item from 1 whose reference point lies strictly within the tolerance of (x, y);
// 0 when none (an empty list, a tolerance of 0 or less). riferimento(item) gives that point.
template <class T, class F>
int16_t CercaEntroTolleranza(const std::vector<T>& elenco, float x, float y, float tolleranza,
                             F riferimento) {
  for (std::size_t i = 1; i < elenco.size() && i <= 32767; ++i) {
    const Punto r = riferimento(elenco[i]);
    const double dx = static_cast<double>(r.X) - x, dy = static_cast<double>(r.Y) - y;
    if (std::sqrt(dx * dx + dy * dy) < tolleranza) return static_cast<int16_t>(i);
  }
  return 0;
}

// A distributed load is found by its start point, a point load by its point of application.
int16_t CercaCaricoDistribuito(const std::vector<RecordCaricoDistribuito>& carichi, float x,
                               float y, float tolleranza);
int16_t CercaCaricoConcentrato(const std::vector<RecordCaricoConcentrato>& carichi, float x,
                               float y, float tolleranza);

// The height of the ground profile at x (its first segment spanning x); y where the profile
// does not reach x.
float QuotaSuolo(const Progetto& p, float x, float y);

// A new last point load at (x, y), a copy of the previous last one (of the blank element 0 for
// the first): the forces and the moment carry over.
void AggiungiCaricoConcentrato(Progetto& p, float x, float y);

// Removes item i (1..upper bound): the later ones move down. False, and nothing changed, for
// any other i.
template <class T>
bool EliminaElemento(std::vector<T>& elenco, int16_t i) {
  if (i < 1 || static_cast<std::size_t>(i) >= elenco.size()) return false;
  elenco.erase(elenco.begin() + i);
  return true;
}

// Distributed load i starts at (x, y) and ends where the ground under it leads over the
// horizontal length L (PuntoLungoProfilo). Nothing for an i outside 1..upper bound.
void PosaCaricoDistribuito(Progetto& p, int16_t i, float x, float y, float L);

}  // namespace vardo

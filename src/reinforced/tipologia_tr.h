#pragma once
// A new reinforced-earth typology: the lists it starts with and the defaults of its fields.
#include <cstdint>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

// Gives a freshly made typology its lists: surcharges, vertices, water points, layers and
// combinations holding element 0 alone (empty), and AltezzaTesti sized 0..1. The lists the
// defaults leave not allocated stay empty vectors.
void DimensionaNuovaTipologia(ReinforcedEarthTypology& t);

// Fills the defaults of typology `indice` (1-based) of `tipologie`; a field is replaced only
// when it is exactly 0 (or empty), the internal safety factors when not above 0. The unit
// weights and the foundation's cohesion come from the display-unit factors given. An index
// outside the list changes nothing and returns false.
bool InitTiplogia(std::vector<ReinforcedEarthTypology>& tipologie, int indice, float fattorePesi,
                  float fattorePressioni);

// The typology at a 1-based index, or null when the list does not hold it.
ReinforcedEarthTypology* TipologiaValida(std::vector<ReinforcedEarthTypology>& tipologie,
                                         int indice);
const ReinforcedEarthTypology* TipologiaValida(
    const std::vector<ReinforcedEarthTypology>& tipologie, int indice);

}  // namespace vardo

#pragma once
// What the back-analysis window makes of the pairs found for each free-form surface: the chart
// grid (cohesion and friction angle of surface k in columns 2k - 1 and 2k, one row per pair),
// the notice of a surface with fewer than two pairs and the read-out of a picked point.
#include <string>
#include <vector>

#include "engine/back_analysis.h"
#include "platform/griglia_grafico.h"

namespace vardo {

// One list per surface, in surface order; each list 1-based (element 0 holds no pair).
using CoppieSuperfici = std::vector<std::vector<CoppiaRitroso>>;

// The pairs hold the cohesion in t/m²; the grid, the notice and the read-out show it in the
// display pressure unit: divided by `fattorePressioni` (t/m² per display unit), with its label.

// Rows: the most pairs of any surface; the shorter lists leave their lower cells empty.
GrigliaGrafico GrigliaRitroso(const CoppieSuperfici& coppie, float fattorePressioni = 1.0f);
// Empty when surface k (1-based) has two pairs or more.
std::string AvvisoRitroso(int k, const std::vector<CoppiaRitroso>& coppie,
                          float fattorePressioni = 1.0f,
                          const std::string& etichettaPressioni = "t/m2");
// "C=" c " " unit " Fi=" φ "°" of a point of the grid; empty when the cells are empty.
std::string LetturaRitroso(const GrigliaGrafico& g, int colonna, int riga,
                           const std::string& etichettaPressioni = "t/m²");

}  // namespace vardo

/*
 * Holds the colour legend of the map and the arithmetic from a pixel to the coefficients: colour
 * to ag, then ag and importance factor to kh, then kh to kv.
 */
#include "seismic/mappa_romania.h"

#include <cstdlib>

namespace vardo {

const std::array<VoceLegendaRomania, 7>& LegendaMappaRomania() {
  static const std::array<VoceLegendaRomania, 7> l{{{0.40, 168, 0, 0},
                                                    {0.35, 252, 0, 0},
                                                    {0.30, 251, 126, 0},
                                                    {0.25, 251, 252, 0},
                                                    {0.20, 0, 252, 1},
                                                    {0.15, 0, 223, 231},
                                                    {0.10, 0, 118, 254}}};
  return l;
}

// A pixel (250, 128, 3) differs from the entry (251, 126, 0) by 1, 2 and 3 units and so reads
// 0.30.
std::optional<double> AccelerazioneDaColore(int rosso, int verde, int blu) {
  // The legend colours lie far apart (at least 80 units on some channel), so at most one
  // entry can match within the tolerance.
  for (const VoceLegendaRomania& v : LegendaMappaRomania())
    if (std::abs(rosso - v.rosso) <= kTolleranzaColoreMappa &&
        std::abs(verde - v.verde) <= kTolleranzaColoreMappa &&
        std::abs(blu - v.blu) <= kTolleranzaColoreMappa)
      return v.ag;
  return std::nullopt;
}

float CoefficienteImportanza(double valore) {
  const float g = static_cast<float>(valore);
  // NaN fails the comparison too and gives 1.
  return g > 0.0f ? g : 1.0f;
}

// The factor's single precision carries through: a typed 1.2 is 1.2000000477 here, and with an ag
// of 0.2 kh is 0.1200000048.
double KhRomania(double ag, float gammaI) { return ag * 0.5 * static_cast<double>(gammaI); }

double KvRomania(double kh) { return kh * 0.7; }

}  // namespace vardo

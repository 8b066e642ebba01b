#pragma once
// The Romanian zoning map of the design ground acceleration ag (mean return interval 225
// years): the legend colours, the lookup of a pixel's colour and the coefficients kh and kv.
#include <array>
#include <optional>
#include <string_view>

namespace vardo {

// The picture the user supplies, in the data folder, and the size it is drawn for.
inline constexpr std::string_view kFileMappaRomania = "Seismic/RO_ag_IMR225.png";
inline constexpr int kLarghezzaMappaRomania = 641;
inline constexpr int kAltezzaMappaRomania = 448;

struct VoceLegendaRomania {
  double ag;  // fraction of g
  int rosso, verde, blu;
};
const std::array<VoceLegendaRomania, 7>& LegendaMappaRomania();

// A pixel matches a legend colour when every channel lies within this many units of it: the
// picture may have been saved with slight shifts, while white, lettering and borders stay far.
inline constexpr int kTolleranzaColoreMappa = 6;

// ag of a map colour; none for a colour of no legend entry.
std::optional<double> AccelerazioneDaColore(int rosso, int verde, int blu);

// The importance factor gammaI as typed, in single precision; not above 0 counts as 1.
float CoefficienteImportanza(double valore);
// kh = ag × 0.5·gammaI and kv = 0.7·kh.
double KhRomania(double ag, float gammaI);
double KvRomania(double kh);

}  // namespace vardo

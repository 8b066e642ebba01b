#pragma once
// The thirteen digitised design charts of drainage trenches: for one trench geometry (the two
// ratios Hs/Ht and h/Ht) the drainage efficiency E reached by trenches spaced S/h apart.
#include <span>

namespace vardo {

struct PuntoGraficoTrincea {
  float SH;  // spacing ratio S/h
  float E;   // drainage efficiency, 0 none to 1 full
};

// One curve; along it S/h rises and E falls from point to point.
struct GraficoTrincea {
  float HsHt;
  float HHt;
  std::span<const PuntoGraficoTrincea> Punti;
};

// The thirteen curves, Hs/Ht 1, 1.5, 2.5, 4 and within each h/Ht 0.5, 1, 1.5, 2.
std::span<const GraficoTrincea> GraficiTrincea();

// The curve whose two keys equal the ratios exactly; nullptr for any other pair.
const GraficoTrincea* ScegliGraficoTrincea(float hsHt, float hHt);

// The spacing ratio that reaches efficiency E on the curve, in single precision. E below the
// last point reads the last S/h; E above the first reads 0.01 below the first point's E.
float LeggiGrafico(std::span<const PuntoGraficoTrincea> curva, float E);

}  // namespace vardo

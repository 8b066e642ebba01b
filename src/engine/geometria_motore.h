#pragma once
// The point-in-polygon routines the slice-force code calls per slice, in an allocation-free
// form over the engine's own records: the same angle-sum test as the project's geometry
// routines, walking the outline in place instead of copying it for every call.
#include <cmath>
#include <vector>

#include "engine/modello_analisi.h"
#include "model/geometria.h"

namespace vardo::geometria_motore {

using vardo::IntersezioneLinee;

inline bool SuSegmenti(float t, float u) { return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f; }

// Angle-sum test over the closed outline of n vertices given by point(j), j = 0..n-1:
// 0 undecided, 1 outside, 2 on a vertex, 3 on an edge, 4 inside.
template <class F>
int PuntoInPoligonoChiuso(int n, double px, double py, F punto) {
  if (n < 2) return kPoligonoIndeciso;
  for (int j = 0; j < n; ++j) {
    double xj, yj;
    punto(j, xj, yj);
    if (xj == px && yj == py) return kPoligonoSuVertice;
  }
  constexpr double kPi = 3.14159265358979;
  double totale = 0.0;
  for (int j = 0; j < n; ++j) {
    double xa, ya, xb, yb;
    punto(j, xa, ya);
    punto(j + 1 < n ? j + 1 : 0, xb, yb);
    const double b = vardo::ArcoTangente2(ya - py, xa - px);
    const double cb = std::cos(b), sb = std::sin(b);
    const double e = (xb - px) * cb + (yb - py) * sb;
    const double f = (yb - py) * cb - (xb - px) * sb;
    const float l = vardo::ArcoTangente2(f, e);
    if (l == kPi) return kPoligonoSuLato;
    totale += l;
  }
  if (std::fabs(totale) < 0.0001) return kPoligonoFuori;
  if (std::fabs(totale) > kPi) return kPoligonoDentro;
  return kPoligonoIndeciso;
}

// Points 0..n-1 of a 0-based vertex list.
inline int PuntoInPoligono(const PuntoModello* v, int n, double px, double py) {
  return PuntoInPoligonoChiuso(n, px, py, [v](int j, double& x, double& y) {
    x = v[j].x;
    y = v[j].y;
  });
}

// 1-based index of the first polygon holding (x, y) strictly inside, 0 when none. A polygon's
// points 1..NumeroVertici are its outline.
inline int PoligonoContenente(const std::vector<PoligonoModello>& poligoni, float x, float y) {
  for (std::size_t k = 1; k < poligoni.size(); ++k) {
    const PoligonoModello& p = poligoni[k];
    int n = p.NumeroVertici;
    if (n > static_cast<int>(p.Punti.size()) - 1) n = static_cast<int>(p.Punti.size()) - 1;
    if (n < 2) continue;
    const Punto* pt = p.Punti.data() + 1;
    const int r = PuntoInPoligonoChiuso(n, x, y, [pt](int j, double& px, double& py) {
      px = pt[j].X;
      py = pt[j].Y;
    });
    if (r == kPoligonoDentro) return static_cast<int>(k);
  }
  return 0;
}

}  // namespace vardo::geometria_motore

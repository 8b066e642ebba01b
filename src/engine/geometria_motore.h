#pragma once
// The few plane-geometry routines the slice-force code calls per slice, in the engine's own
// allocation-free form: segment intersection with the parameters on both lines, the
// angle-sum point-in-polygon test and the search of the layer polygon holding a point.
#include <cmath>
#include <vector>

#include "engine/modello_analisi.h"

namespace vardo::geometria_motore {

// Lines P1P2 and P3P4: t along P1P2, u along P3P4 (both in [0, 1] on the segments). Parallel
// lines give t = u = -1 and leave x, y unchanged.
inline void IntersezioneLinee(float x1, float y1, float x2, float y2, float x3, float y3,
                              float x4, float y4, float& x, float& y, float& t, float& u) {
  t = -1.0f;
  u = -1.0f;
  const float d = static_cast<float>((static_cast<double>(x2) - x1) * (static_cast<double>(y4) - y3) -
                                     (static_cast<double>(y2) - y1) * (static_cast<double>(x4) - x3));
  if (d == 0.0f) return;
  const double tt = ((static_cast<double>(y1) - y3) * (static_cast<double>(x4) - x3) -
                     (static_cast<double>(x1) - x3) * (static_cast<double>(y4) - y3)) / d;
  const double uu = ((static_cast<double>(y1) - y3) * (static_cast<double>(x2) - x1) -
                     (static_cast<double>(x1) - x3) * (static_cast<double>(y2) - y1)) / d;
  t = static_cast<float>(tt);
  u = static_cast<float>(uu);
  x = static_cast<float>(x1 + (static_cast<double>(x2) - x1) * t);
  y = static_cast<float>(y1 + (static_cast<double>(y2) - y1) * t);
}

inline bool SuSegmenti(float t, float u) { return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f; }

// atan2 in (-π, π] with the program's conventions on the axes.
inline double ArcoTangente2(double y, double x) {
  constexpr double kPi = 3.14159265358979;
  if (y == 0.0) return x >= 0.0 ? 0.0 : kPi;
  if (x == 0.0) return y > 0.0 ? kPi / 2.0 : -kPi / 2.0;
  double a = std::atan(y / x);
  if (x < 0.0 && y > 0.0) a += kPi;
  if (x < 0.0 && y < 0.0) a -= kPi;
  return a;
}

// Angle-sum test over the closed outline of n vertices given by point(j), j = 0..n-1:
// 0 undecided, 1 outside, 2 on a vertex, 3 on an edge, 4 inside.
template <class F>
int PuntoInPoligonoChiuso(int n, double px, double py, F punto) {
  if (n < 2) return 0;
  for (int j = 0; j < n; ++j) {
    double xj, yj;
    punto(j, xj, yj);
    if (xj == px && yj == py) return 2;
  }
  constexpr double kPi = 3.14159265358979;
  double totale = 0.0;
  for (int j = 0; j < n; ++j) {
    double xa, ya, xb, yb;
    punto(j, xa, ya);
    punto(j + 1 < n ? j + 1 : 0, xb, yb);
    const double b = ArcoTangente2(ya - py, xa - px);
    const double cb = std::cos(b), sb = std::sin(b);
    const double e = (xb - px) * cb + (yb - py) * sb;
    const double f = (yb - py) * cb - (xb - px) * sb;
    const double l = ArcoTangente2(f, e);
    if (l == kPi) return 3;
    totale += l;
  }
  if (std::fabs(totale) < 0.0001) return 1;
  if (std::fabs(totale) > kPi) return 4;
  return 0;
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
    if (r == 4) return static_cast<int>(k);
  }
  return 0;
}

}  // namespace vardo::geometria_motore

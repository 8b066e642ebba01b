#pragma once
// The point-in-polygon routines the slice-force code calls per slice, in an allocation-free
// form over the engine's own records, walking the outline in place instead of copying it for
// every call.
#include <cmath>
#include <vector>

#include "engine/modello_analisi.h"
#include "model/geometria.h"

namespace vardo::geometria_motore {

using vardo::IntersezioneLinee;

inline bool SuSegmenti(float t, float u) { return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f; }

// Twice the signed area of the triangle a, b, p: positive when p lies left of a -> b.
inline double LatoSegmento(double xa, double ya, double xb, double yb, double px, double py) {
  return (xb - xa) * (py - ya) - (px - xa) * (yb - ya);
}

// Twice the signed area of the closed outline: positive when it runs counter-clockwise.
template <class F>
double AreaConSegno(int n, F punto) {
  double area = 0.0, xa, ya;
  punto(n - 1, xa, ya);
  for (int j = 0; j < n; ++j) {
    double xb, yb;
    punto(j, xb, yb);
    area += xa * yb - xb * ya;
    xa = xb;
    ya = yb;
  }
  return area;
}

// Winding-number test over the closed outline of n vertices given by point(j), j = 0..n-1:
// 0 undecided (fewer than 2 vertices), 1 outside, 2 on a vertex, 4 inside. Inside means a
// winding number other than 0, which is what the project's angle-sum routines test for, so
// both agree on every point off the outline; this one takes no trigonometry, since it runs for
// every slice base of every trial surface.
// A point on an edge is settled the way the angle sum settles it where that rule is exact: on
// a horizontal edge it is inside a counter-clockwise outline and outside a clockwise one; on
// any other edge it counts as the point just to its right (inside on a left-hand edge).
template <class F>
int PuntoInPoligonoChiuso(int n, double px, double py, F punto) {
  if (n < 2) return kPoligonoIndeciso;
  int avvolgimento = 0;
  bool suLatoOrizzontale = false;
  double xa, ya;
  punto(n - 1, xa, ya);
  for (int j = 0; j < n; ++j) {
    double xb, yb;
    punto(j, xb, yb);
    if (yb == py) {
      if (xb == px) return kPoligonoSuVertice;
      if (ya == py && ((xa < px && px < xb) || (xb < px && px < xa))) suLatoOrizzontale = true;
    }
    // An edge counts where it crosses the horizontal through p to the right of p: +1 going
    // up, -1 going down. An end on that horizontal belongs to the half below it.
    if (ya <= py) {
      if (yb > py && LatoSegmento(xa, ya, xb, yb, px, py) > 0.0) ++avvolgimento;
    } else if (yb <= py && LatoSegmento(xa, ya, xb, yb, px, py) < 0.0) {
      --avvolgimento;
    }
    xa = xb;
    ya = yb;
  }
  if (suLatoOrizzontale) return AreaConSegno(n, punto) > 0.0 ? kPoligonoDentro : kPoligonoFuori;
  return avvolgimento != 0 ? kPoligonoDentro : kPoligonoFuori;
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

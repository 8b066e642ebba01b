#pragma once
// Plane geometry shared by the editor, the model assembly, the engine and the drawing code.
// Coordinates are in model length units, y upward. Each routine keeps its own convention of
// unit, range and direction, and its own precision: callers rely on them, so they are not
// unified.
//
// Routines on point records work on the drawing objects' vertex record and anything shaped
// like it (members x, y as doubles); a record they return carries only x and y, its other
// fields left as a value-initialised record has them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/tipi_record.h"

namespace vardo {

template <class P>
concept RecordPuntoOggetto = requires(P p) {
  p.x;
  p.y;
};

// Layer polygons and their like: a vertex count NumeroVertici and a 1-based array Punti of
// points with X, Y.
template <class R>
concept RecordPoligono = requires(R r) {
  r.NumeroVertici;
  r.Punti[0].X;
  r.Punti[0].Y;
};

// Intersection of the lines P1P2 and P3P4: t along P1P2, u along P3P4 (both in [0, 1], ends
// included, when the point lies on both segments). Parallel lines: t = u = -1, x, y unchanged.
// Inline: the slice routines call it for every slice of every trial surface.
inline void IntersezioneLinee(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                              float y4, float& x, float& y, float& t, float& u) {
  t = -1.0f;
  u = -1.0f;
  const float d = static_cast<float>(static_cast<double>(x2 - x1) * (y4 - y3) -
                                     static_cast<double>(y2 - y1) * (x4 - x3));
  if (d == 0.0f) return;
  t = static_cast<float>(
      (static_cast<double>(y1 - y3) * (x4 - x3) - static_cast<double>(x1 - x3) * (y4 - y3)) / d);
  u = static_cast<float>(
      (static_cast<double>(y1 - y3) * (x2 - x1) - static_cast<double>(x1 - x3) * (y2 - y1)) / d);
  x = static_cast<float>(x1 + static_cast<double>(x2 - x1) * t);
  y = static_cast<float>(y1 + static_cast<double>(y2 - y1) * t);
}

// Direction of P1->P2 in radians, counter-clockwise from +x, in [0, 2π); 0 for a null vector.
double AngoloVettore(float x1, float y1, float x2, float y2);

// Direction of P1->P2 in degrees, counter-clockwise from +x, in (-270, 90]; 0 for coincident
// points.
double AngoloGradi(double x1, double y1, double x2, double y2);

// Clockwise angle from +x in radians of (dx, dy), -atan2(dy, dx); a dy of 0 is first set to
// 1e-9 in the caller's variable.
float AngoloDaComponenti(double& dx, double& dy);

// angolo = AngoloDaComponenti(x2 - x1, y2 - y1) (clockwise, radians); lunghezza = |P1P2|.
void AngoloLunghezza(float x1, float y1, float x2, float y2, float& angolo, float& lunghezza);

// atan2(y, x) in (-π, π] as a 32-bit float.
float ArcoTangente2(double y, double x);

// Direction in degrees [0, 360) of q seen from p, r being a reference point on the
// horizontal through p.
float AngoloTrePuntiXY(double px, double py, double qx, double qy, double rx, double ry);
template <RecordPuntoOggetto P>
float AngoloTrePunti(const P& p, const P& q, const P& r) {
  return AngoloTrePuntiXY(p.x, p.y, q.x, q.y, r.x, r.y);
}

// Grads to degrees.
float GradiDaCentesimali(float valore);
// Degrees to radians.
float GradiInRadianti(double valore);

// Sine and cosine, exact at 0, π/2, π and 3π/2 as the program writes them.
void ImpostaSenoCoseno(double angolo, double& seno, double& coseno);

// The point `distanza` away from (x, y) in the direction `angolo` (radians, counter-clockwise
// from +x): X = x + distanza cos(angolo), Y = y + distanza sin(angolo).
void PuntoPolare(float x, float y, double angolo, float distanza, float& X, float& Y);

// (x, y) turned counter-clockwise about the origin by `angolo` degrees.
void RuotaXY(double x, double y, float angolo, double& xr, double& yr);
// The record turned counter-clockwise about the origin; an angle of 0 returns it unchanged.
template <RecordPuntoOggetto P>
P RuotaPunto(const P& p, float angolo) {
  if (angolo == 0.0f) return p;
  P r{};
  RuotaXY(p.x, p.y, angolo, r.x, r.y);
  return r;
}

// Turns points 1..upper bound counter-clockwise by whole degrees about point k (as it was
// before any change), in place. A k outside the array does nothing.
template <RecordPuntoOggetto P>
void RuotaPoligono(std::vector<P>& punti, int16_t k, int16_t angolo) {
  if (k < 0 || static_cast<std::size_t>(k) >= punti.size()) return;
  const double cx = punti[static_cast<std::size_t>(k)].x;
  const double cy = punti[static_cast<std::size_t>(k)].y;
  for (std::size_t i = 1; i < punti.size(); ++i) {
    double xr = 0.0, yr = 0.0;
    RuotaXY(punti[i].x - cx, punti[i].y - cy, angolo, xr, yr);
    punti[i].x = xr + cx;
    punti[i].y = yr + cy;
  }
}

// Foot of the perpendicular from r onto the line through p and q.
void PiedePerpendicolareXY(double px, double py, double qx, double qy, double rx, double ry,
                           double& x, double& y);
template <RecordPuntoOggetto P>
P PiedePerpendicolare(const P& p, const P& q, const P& r) {
  P f{};
  PiedePerpendicolareXY(p.x, p.y, q.x, q.y, r.x, r.y, f.x, f.y);
  return f;
}

// Where (px, py) lies against segment P1P2: 0 off its line, 1 before P1, 2 between the ends,
// 3 beyond P2.
int16_t PosizionePuntoSegmento(double x1, double y1, double x2, double y2, double px, double py);

// Midpoint of p and q.
template <RecordPuntoOggetto P>
P PuntoMedio(const P& p, const P& q) {
  P m{};
  if (p.x == q.x) {
    m.x = q.x;
    m.y = std::max(p.y, q.y) - std::fabs(p.y - q.y) / 2;
  } else if (p.y == q.y) {
    m.x = std::max(p.x, q.x) - std::fabs(p.x - q.x) / 2;
    m.y = q.y;
  } else {
    m.x = std::max(p.x, q.x) - (std::max(p.x, q.x) - std::min(p.x, q.x)) / 2;
    m.y = std::max(p.y, q.y) - (std::max(p.y, q.y) - std::min(p.y, q.y)) / 2;
  }
  return m;
}

// Result of PuntoInPoligono.
inline constexpr int16_t kPoligonoIndeciso = 0;  // also: fewer than 2 vertices
inline constexpr int16_t kPoligonoFuori = 1;
inline constexpr int16_t kPoligonoSuVertice = 2;
inline constexpr int16_t kPoligonoSuLato = 3;
inline constexpr int16_t kPoligonoDentro = 4;

// The point against the polygon of vertices 0..n-1 given as separate coordinates (the
// polygon is closed on a copy, the caller's points are not touched). Vertices beyond the
// arrays are not read: n is cut to what the arrays hold.
int16_t PuntoInPoligonoXY(const std::vector<std::pair<double, double>>& vertici, int16_t n,
                          double px, double py);
template <RecordPuntoOggetto P>
int16_t PuntoInPoligono(const std::vector<P>& punti, int16_t n, double px, double py) {
  std::vector<std::pair<double, double>> v;
  v.reserve(punti.size());
  for (const P& p : punti) v.emplace_back(p.x, p.y);
  return PuntoInPoligonoXY(v, n, px, py);
}

namespace dettaglio {
template <RecordPoligono R>
std::vector<std::pair<double, double>> VerticiPoligono(const R& r) {
  std::vector<std::pair<double, double>> v;
  const long n = std::min<long>(r.NumeroVertici, static_cast<long>(r.Punti.size()) - 1);
  for (long i = 1; i <= n; ++i)
    v.emplace_back(r.Punti[static_cast<std::size_t>(i)].X, r.Punti[static_cast<std::size_t>(i)].Y);
  return v;
}
}  // namespace dettaglio

// 1-based index of the first polygon of the list (from 1) strictly containing (x, y); 0 when
// none.
template <RecordPoligono R>
int16_t PoligonoContenente(const std::vector<R>& poligoni, float x, float y) {
  for (std::size_t i = 1; i < poligoni.size(); ++i) {
    const auto v = dettaglio::VerticiPoligono(poligoni[i]);
    if (PuntoInPoligonoXY(v, static_cast<int16_t>(v.size()), x, y) == kPoligonoDentro)
      return static_cast<int16_t>(i);
  }
  return 0;
}

// As PoligonoContenente, a point on an edge counting as inside (one on a vertex does not).
template <RecordPoligono R>
int16_t PoligonoContenenteBordo(const std::vector<R>& poligoni, float x, float y) {
  for (std::size_t i = 1; i < poligoni.size(); ++i) {
    const auto v = dettaglio::VerticiPoligono(poligoni[i]);
    const int16_t esito = PuntoInPoligonoXY(v, static_cast<int16_t>(v.size()), x, y);
    if (esito == kPoligonoSuLato || esito == kPoligonoDentro) return static_cast<int16_t>(i);
  }
  return 0;
}

// kVero when segments P1P2 and P3P4 cross or touch. Collinear segments count even when they
// do not overlap, unless both are vertical or both horizontal.
Flag TestIntersezioneSegmenti(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4);

// Inserts (px, py) into the polyline of n vertices (arrays from 1): first when left of every
// vertex, last when right of all, otherwise after the first vertex of the nearest segment onto
// which it projects. Returns its new index in `indice` and grows n; when no segment takes it,
// shows text 975, changes nothing and sets `indice` to 0. The arrays grow as needed.
void InserisciVerticePolilinea(int16_t& n, std::vector<float>& xs, std::vector<float>& ys, float px,
                               float py, int16_t& indice);

float Distanza(float x1, float y1, float x2, float y2);
double DistanzaVariant(double x1, double y1, double x2, double y2);

// The first when strictly greater (smaller), otherwise the second.
template <class T>
T Massimo(const T& a, const T& b) {
  return a > b ? a : b;
}
template <class T>
T Minimo(const T& a, const T& b) {
  return a < b ? a : b;
}
inline float MassimoReale(float a, float b) { return a > b ? a : b; }

template <class T>
void Scambia(T& a, T& b) {
  std::swap(a, b);
}

// Result of IntersezionePolilinea: the point and kVero in Trovato, or (0, 0, kFalso).
struct RisultatoIntersezione {
  float X = 0.0f;
  float Y = 0.0f;
  int16_t Trovato = kFalso;
  friend bool operator==(const RisultatoIntersezione&, const RisultatoIntersezione&) = default;
};

template <class P>
concept RecordPuntoXY = requires(P p) {
  p.X;
  p.Y;
};

// First meeting of segment P1P2 with the polyline of vertices 1..upper bound, in polyline
// order (not by distance from P1); the ends of both segments count. `segmento` receives the
// index i of the polyline segment from vertex i to i + 1, and keeps its value when nothing is
// found. A polyline segment parallel to P1P2 is never reported, even where they overlap.
template <RecordPuntoXY P>
RisultatoIntersezione IntersezionePolilinea(const std::vector<P>& polilinea, float x1, float y1,
                                            float x2, float y2, int16_t& segmento) {
  const long n = std::min<long>(static_cast<long>(polilinea.size()) - 1, INT16_MAX);
  for (long i = 1; i <= n - 1; ++i) {
    const P& a = polilinea[static_cast<std::size_t>(i)];
    const P& b = polilinea[static_cast<std::size_t>(i + 1)];
    float x = 0.0f, y = 0.0f, t = 0.0f, u = 0.0f;
    IntersezioneLinee(x1, y1, x2, y2, a.X, a.Y, b.X, b.Y, x, y, t, u);
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) continue;
    segmento = static_cast<int16_t>(i);
    return {x, y, kVero};
  }
  return {};
}

}  // namespace vardo

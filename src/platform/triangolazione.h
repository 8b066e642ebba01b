#pragma once
// The contouring service: Delaunay triangles of scattered (x, y, z) points, the contour lines
// traced over them, the triangle that holds a point and the linear z inside a triangle. Used by
// the safety-factor map and isolines and by the section tracing from survey points. The
// triangulation library stays inside triangolazione.cpp; this header and its callers see only
// the project's records. No Qt here.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

// A triangulation with shared vertices: what the contour tracer walks. The triangles refer to
// Vertici by index and turn counter-clockwise (y up).
struct MagliaTriangoli {
  std::vector<RecordPuntoCurva> Vertici;
  std::vector<std::array<int32_t, 3>> Triangoli;
};

// Delaunay triangulation of the points in (x, y); z rides along. Points with a coordinate that
// is not finite are left out, and a repeated (x, y) is used once. Fewer than three points, or
// points all on one line, give no triangle; so does a failure of the library.
MagliaTriangoli TriangolaDelaunay(std::span<const RecordPuntoCurva> punti);

// The triangle list as the contour data keep it: entry 0 unused, triangles from 1.
std::vector<RecordTriangoloCurve> ListaTriangoli(const MagliaTriangoli& maglia);

// A uniform grid of buckets over a triangle list (entries from 1), so that finding the
// triangle of a point looks at a few triangles and not at all of them. Built once per list.
class IndiceTriangoli {
 public:
  void Costruisci(const std::vector<RecordTriangoloCurve>& triangoli);
  // The first entry (1-based) whose triangle holds the point, edges included; 0 when none.
  int32_t Trova(double x, double y) const;
  // Whether the index was built for exactly this list.
  bool CostruitoPer(const std::vector<RecordTriangoloCurve>& triangoli) const {
    return triangoli == triangoli_;
  }

 private:
  std::vector<RecordTriangoloCurve> triangoli_ = std::vector<RecordTriangoloCurve>(1);
  double xMin_ = 0.0;
  double yMin_ = 0.0;
  double latoX_ = 1.0;  // bucket size, world units
  double latoY_ = 1.0;
  int32_t colonne_ = 0;
  int32_t righe_ = 0;
  std::vector<int32_t> inizio_;  // bucket b holds elenco_[inizio_[b] .. inizio_[b + 1])
  std::vector<int32_t> elenco_;  // triangle entries, ascending within a bucket
};

// z at (x, y) by the plane through the three vertices (barycentric weights). A triangle of no
// area gives the mean of its three z.
float InterpolaTriangolo(float x, float y, float x1, float y1, float z1, float x2, float y2,
                         float z2, float x3, float y3, float z3);

// Smoothing of the traced lines, by the values the callers pass.
inline constexpr int32_t kSmussaturaNessuna = 0;
inline constexpr int32_t kSmussaturaBezier = 10;
inline constexpr int32_t kSmussaturaSpline = 15;

// The one contouring service of the program, created on first use. It keeps the bucket index
// of the last triangle list it built, so that a redraw does not rebuild it.
class ComponenteCurve {
 public:
  // Triangulates punti (entries 1..n; entry 0 is not read) and traces the contour lines at the
  // multiples of passo between zMin and zMax. triangoli gets the triangles from 1; linee gets an
  // empty entry 0 and then one entry per traced line, with its level and its points from 1.
  // smussatura and tensione as in SmussaIsolinea. When anything fails both lists come back
  // with their entry 0 alone.
  void CostruisciCurve(const std::vector<RecordPuntoCurva>& punti, float zMin, float zMax,
                       float passo, std::vector<RecordTriangoloCurve>& triangoli,
                       std::vector<RecordIsolinea>& linee, int32_t smussatura, int16_t tensione);

  // The bucket index of this triangle list; rebuilt only when the list is not the one it was
  // built for. Comparing the lists costs one pass over them: callers that look up many points
  // take the index once and ask it.
  const IndiceTriangoli& Indice(const std::vector<RecordTriangoloCurve>& triangoli);

 private:
  IndiceTriangoli indice_;
};

ComponenteCurve& componenteCurve();

// The 1-based entry of the list whose triangle holds (x, y); 0 when none. Through the
// service's index; for one point at a time (a map takes the index once, see above).
int32_t TrovaTriangolo(double x, double y, const std::vector<RecordTriangoloCurve>& triangoli);

}  // namespace vardo

/*
 * Turns scattered points into a Delaunay mesh with Qhull, traces level lines on it and finds the
 * triangle under a given point. CostruisciCurve runs the whole chain: mesh, flat triangle list,
 * smoothed lines and a grid of buckets over the triangles. Points, triangles and lines are
 * exchanged as lists whose slot 0 is a placeholder, so a triangle number of 0 means "none".
 * TrovaTriangolo goes through one shared component, whose index is rebuilt when it does not match
 * the list passed in.
 */
#include "platform/triangolazione.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "model/passi_falliti.h"
#include "platform/isolinee.h"

extern "C" {
#include <libqhull_r/libqhull_r.h>
}

namespace vardo {

namespace {

// Qhull writes its diagnostics to a stream; the program shows none of them.
struct FileNullo {
  std::FILE* f = std::fopen("/dev/null", "w");
  ~FileNullo() {
    if (f) std::fclose(f);
  }
};

// Twice the signed area, positive when a, b, c run counter-clockwise: (0,0), (1,0), (0,1) gives 1.
double AreaDoppia(const RecordPuntoCurva& a, const RecordPuntoCurva& b, const RecordPuntoCurva& c) {
  return (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
}

// Runs the library on the (x, y) of the points and returns the lower-hull facets as triples of
// point indexes; empty when the library refuses the input.
std::vector<std::array<int32_t, 3>> FacceDelaunay(std::vector<double>& coordinate, int numero) {
  std::vector<std::array<int32_t, 3>> facce;
  FileNullo nullo;
  auto qh = std::make_unique<qhT>();
  // The reentrant library keeps all its state in this object, which must be initialised before
  // qh_new_qhull sees it.
  qh_zero(qh.get(), nullo.f);
  // d: Delaunay; Qt: triangulated facets; Qbb, Qz, Q12: the usual guards for cocircular sites
  // (a regular grid is nothing but); Qc keeps repeated points out of the vertices.
  char opzioni[] = "qhull d Qt Qbb Qc Qz Q12";
  // False tells Qhull that the coordinates stay owned by the caller's vector, so it must not free
  // them. A non-zero result skips the reading of facets but not the release of memory below.
  const int esito =
      qh_new_qhull(qh.get(), 2, numero, coordinate.data(), False, opzioni, nullptr, nullo.f);
  if (esito == 0) {
    // The facet list ends with a sentinel that has no successor, so the loop stops on f->next and
    // not on a null f.
    for (facetT* f = qh->facet_list; f && f->next; f = f->next) {
      // Upper facets belong to the furthest-site diagram and are no part of the triangulation.
      if (f->upperdelaunay || !f->vertices) continue;
      std::array<int32_t, 3> t{};
      int k = 0;
      bool valida = true;
      // A Qhull set is an array closed by a null pointer.
      for (void** v = &f->vertices->e[0].p; *v; ++v) {
        const int id = qh_pointid(qh.get(), static_cast<vertexT*>(*v)->point);
        // Option Qz adds a point of its own after the input, with id equal to numero; a facet that
        // touches it is dropped here, as is one with more than three vertices.
        if (k >= 3 || id < 0 || id >= numero) {
          valida = false;
          break;
        }
        t[static_cast<std::size_t>(k++)] = id;
      }
      if (valida && k == 3) facce.push_back(t);
    }
  }
  // The long blocks go first, then the short ones with the memory manager itself; both calls need
  // the qhT still alive.
  qh_freeqhull(qh.get(), !qh_ALL);
  int lunghi = 0;
  int totale = 0;
  qh_memfreeshort(qh.get(), &lunghi, &totale);
  return facce;
}

}  // namespace

// The indexes in Triangoli refer to the filtered Vertici and not to positions in punti, because
// non-finite and repeated points are removed first. With fewer than three distinct sites the
// result has vertices but no triangles.
MagliaTriangoli TriangolaDelaunay(std::span<const RecordPuntoCurva> punti) {
  MagliaTriangoli m;
  for (const RecordPuntoCurva& q : punti) {
    if (std::isfinite(q.X) && std::isfinite(q.Y) && std::isfinite(q.Z)) m.Vertici.push_back(q);
  }
  // A repeated site would be a vertex of no triangle; keeping the first one makes the vertex
  // list the list of sites.
  std::vector<std::size_t> ordine(m.Vertici.size());
  for (std::size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
  // Sorts indexes rather than points, so the survivors keep their input order. Stability puts
  // equal sites in input order, which is what makes the first one win: for A(1,1), B(0,0), C(1,1)
  // the order is B, A, C, then C is dropped and A, B remain.
  std::stable_sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
    const auto& p = m.Vertici[a];
    const auto& q = m.Vertici[b];
    return p.X < q.X || (p.X == q.X && p.Y < q.Y);
  });
  std::vector<bool> tieni(m.Vertici.size(), true);
  for (std::size_t i = 1; i < ordine.size(); ++i) {
    const auto& p = m.Vertici[ordine[i - 1]];
    const auto& q = m.Vertici[ordine[i]];
    // Equal sites are adjacent after the sort, so comparing with the previous one marks all but
    // the first of a run.
    if (p.X == q.X && p.Y == q.Y) tieni[ordine[i]] = false;
  }
  std::vector<RecordPuntoCurva> unici;
  for (std::size_t i = 0; i < m.Vertici.size(); ++i) {
    if (tieni[i]) unici.push_back(m.Vertici[i]);
  }
  m.Vertici = std::move(unici);
  const int n = static_cast<int>(m.Vertici.size());
  if (n < 3) return m;

  double xMin = m.Vertici[0].X, xMax = xMin, yMin = m.Vertici[0].Y, yMax = yMin;
  for (const auto& q : m.Vertici) {
    xMin = std::min(xMin, q.X);
    xMax = std::max(xMax, q.X);
    yMin = std::min(yMin, q.Y);
    yMax = std::max(yMax, q.Y);
  }
  // The longer side of the bounding box makes the area limit follow the scale of the data: for
  // sites spread over 1000 units it is 1e-6, compared with the doubled area.
  const double ampiezza = std::max(xMax - xMin, yMax - yMin);
  // Below this a triangle is a sliver of collinear sites, not a piece of the surface.
  const double areaMinima = 1e-12 * ampiezza * ampiezza;

  // Every triangle enters the mesh through here, so all of them are counter-clockwise and none is
  // degenerate. For (0,0), (0,1), (1,0) the doubled area is -1, and swapping the last two vertices
  // makes it 1.
  auto aggiungi = [&](std::array<int32_t, 3> t) {
    const double a = AreaDoppia(m.Vertici[static_cast<std::size_t>(t[0])],
                                m.Vertici[static_cast<std::size_t>(t[1])],
                                m.Vertici[static_cast<std::size_t>(t[2])]);
    if (std::fabs(a) <= areaMinima) return;
    if (a < 0) std::swap(t[1], t[2]);
    m.Triangoli.push_back(t);
  };

  if (n == 3) {
    // Three sites are below what the library's hull needs in the lifted space.
    aggiungi({0, 1, 2});
    return m;
  }
  // Pairs x, y in vertex order, so a Qhull point id is directly an index into Vertici.
  std::vector<double> coordinate;
  coordinate.reserve(static_cast<std::size_t>(2 * n));
  for (const auto& q : m.Vertici) {
    coordinate.push_back(q.X);
    coordinate.push_back(q.Y);
  }
  for (const auto& t : FacceDelaunay(coordinate, n)) aggiungi(t);
  return m;
}

// Triangle k of the mesh, counted from 0, lands in slot k + 1; an empty mesh gives a list of size
// 1.
std::vector<RecordTriangoloCurve> ListaTriangoli(const MagliaTriangoli& maglia) {
  std::vector<RecordTriangoloCurve> lista(1);
  lista.reserve(maglia.Triangoli.size() + 1);
  for (const auto& t : maglia.Triangoli) {
    RecordTriangoloCurve r;
    for (std::size_t k = 0; k < 3; ++k)
      r.Vertici[k] = maglia.Vertici[static_cast<std::size_t>(t[k])];
    lista.push_back(r);
  }
  return lista;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Whether (x, y) lies in the triangle, edges included within a tolerance relative to its size,
// so that a point on an edge shared by two triangles is found in the first.
bool Contiene(const RecordTriangoloCurve& t, double x, double y) {
  const auto& a = t.Vertici[0];
  const auto& b = t.Vertici[1];
  const auto& c = t.Vertici[2];
  // Dividing by the signed area cancels its sign, so either winding works. The three weights are
  // each corner's share: in (0,0), (1,0), (0,1) the point (0.25, 0.25) gets 0.5, 0.25 and 0.25. A
  // negative weight means the point is beyond the opposite edge.
  const double d = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
  if (d == 0.0 || !std::isfinite(d)) return false;
  const double l1 = ((b.X - x) * (c.Y - y) - (c.X - x) * (b.Y - y)) / d;
  const double l2 = ((c.X - x) * (a.Y - y) - (a.X - x) * (c.Y - y)) / d;
  const double l3 = 1.0 - l1 - l2;
  constexpr double kTolleranza = 1e-9;
  return l1 >= -kTolleranza && l2 >= -kTolleranza && l3 >= -kTolleranza;
}

}  // namespace

// Builds a square grid of buckets over the bounding box in two passes: the first counts the
// triangles per bucket, the second writes their numbers. Bucket b then owns the entries of elenco_
// from inizio_[b] up to, but not including, inizio_[b + 1].
void IndiceTriangoli::Costruisci(const std::vector<RecordTriangoloCurve>& triangoli) {
  triangoli_ = triangoli.empty() ? std::vector<RecordTriangoloCurve>(1) : triangoli;
  // Zero columns mark an empty index, which Trova tests first; this must precede the early returns
  // below.
  colonne_ = righe_ = 0;
  inizio_.clear();
  elenco_.clear();
  const std::size_t m = triangoli_.size() - 1;
  if (m == 0) return;
  double xMin = 1e300, yMin = 1e300, xMax = -1e300, yMax = -1e300;
  for (std::size_t i = 1; i <= m; ++i) {
    for (const auto& v : triangoli_[i].Vertici) {
      if (!std::isfinite(v.X) || !std::isfinite(v.Y)) continue;
      xMin = std::min(xMin, v.X);
      xMax = std::max(xMax, v.X);
      yMin = std::min(yMin, v.Y);
      yMax = std::max(yMax, v.Y);
    }
  }
  // The extremes still hold their starting values when no vertex was finite.
  if (xMin > xMax || yMin > yMax) return;
  // About two triangles per bucket.
  const int32_t lato =
      std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(m) / 2.0)), 1, 1024);
  // With 200 triangles the side is sqrt(100) = 10, giving 100 buckets. The cap of 1024 keeps the
  // bucket count, and so r * colonne_ + c, well within int32_t.
  colonne_ = righe_ = lato;
  xMin_ = xMin;
  yMin_ = yMin;
  // Sites all on one vertical or horizontal line have no extent on one axis; a width of 1 avoids
  // dividing by zero.
  latoX_ = xMax > xMin ? (xMax - xMin) / lato : 1.0;
  latoY_ = yMax > yMin ? (yMax - yMin) / lato : 1.0;
  // A vertex at xMax computes to column lato, one too many, and the clamp brings it back into the
  // last column.
  auto colonna = [&](double x) {
    return std::clamp(static_cast<int32_t>(std::floor((x - xMin_) / latoX_)), 0, colonne_ - 1);
  };
  auto riga = [&](double y) {
    return std::clamp(static_cast<int32_t>(std::floor((y - yMin_) / latoY_)), 0, righe_ - 1);
  };
  struct Intervallo {
    int32_t c0, c1, r0, r1;
  };
  std::vector<Intervallo> coperture(m + 1);
  // The extra entry stays 0 and gives the last bucket an end offset in inizio_.
  std::vector<int32_t> conteggi(static_cast<std::size_t>(colonne_ * righe_) + 1, 0);
  for (std::size_t i = 1; i <= m; ++i) {
    const auto& v = triangoli_[i].Vertici;
    const double x0 = std::min({v[0].X, v[1].X, v[2].X});
    const double x1 = std::max({v[0].X, v[1].X, v[2].X});
    const double y0 = std::min({v[0].Y, v[1].Y, v[2].Y});
    const double y1 = std::max({v[0].Y, v[1].Y, v[2].Y});
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) {
      // An empty range, so both passes skip this triangle while the numbering of the others is
      // unchanged.
      coperture[i] = {0, -1, 0, -1};
      continue;
    }
    // Buckets are taken from the bounding box, so a triangle may be listed in some it does not
    // touch; Contiene settles that at lookup.
    coperture[i] = {colonna(x0), colonna(x1), riga(y0), riga(y1)};
    for (int32_t r = coperture[i].r0; r <= coperture[i].r1; ++r) {
      for (int32_t c = coperture[i].c0; c <= coperture[i].c1; ++c) {
        ++conteggi[static_cast<std::size_t>(r * colonne_ + c)];
      }
    }
  }
  inizio_.assign(conteggi.size(), 0);
  // Running sum of the counts: 2, 0, 3 gives the starts 0, 2, 2 and the end 5.
  for (std::size_t b = 1; b < conteggi.size(); ++b) inizio_[b] = inizio_[b - 1] + conteggi[b - 1];
  elenco_.assign(static_cast<std::size_t>(inizio_.back()), 0);
  // The next free place in each bucket, kept as a copy because inizio_ must still hold the starts
  // for Trova.
  std::vector<int32_t> posto(inizio_.begin(), inizio_.end() - 1);
  // Visiting triangles in the same order leaves each bucket in ascending numbers, so on a shared
  // edge Trova returns the lowest one.
  for (std::size_t i = 1; i <= m; ++i) {
    for (int32_t r = coperture[i].r0; r <= coperture[i].r1; ++r) {
      for (int32_t c = coperture[i].c0; c <= coperture[i].c1; ++c) {
        elenco_[static_cast<std::size_t>(posto[static_cast<std::size_t>(r * colonne_ + c)]++)] =
            static_cast<int32_t>(i);
      }
    }
  }
}

// Returns the position in the list given to Costruisci, or 0 when no triangle holds the point.
// Only the point's own bucket is scanned, which is enough because a triangle is listed in all
// buckets its bounding box covers.
int32_t IndiceTriangoli::Trova(double x, double y) const {
  if (colonne_ == 0 || !std::isfinite(x) || !std::isfinite(y)) return 0;
  // A point a hair outside the box may still lie on an edge of the hull.
  const double fx = (x - xMin_) / latoX_;
  const double fy = (y - yMin_) / latoY_;
  constexpr double kMargine = 1e-9;
  // fx and fy are measured in buckets, so the margin is a billionth of a bucket; points accepted
  // just outside are clamped into the border bucket.
  if (fx < -kMargine || fy < -kMargine || fx > colonne_ + kMargine || fy > righe_ + kMargine) {
    return 0;
  }
  const int32_t c = std::clamp(static_cast<int32_t>(std::floor(fx)), 0, colonne_ - 1);
  const int32_t r = std::clamp(static_cast<int32_t>(std::floor(fy)), 0, righe_ - 1);
  const std::size_t b = static_cast<std::size_t>(r * colonne_ + c);
  for (int32_t k = inizio_[b]; k < inizio_[b + 1]; ++k) {
    const int32_t i = elenco_[static_cast<std::size_t>(k)];
    if (Contiene(triangoli_[static_cast<std::size_t>(i)], x, y)) return i;
  }
  return 0;
}

// Height of the triangle's plane at (x, y), worked out in double to limit cancellation between
// close float coordinates. Nothing checks that the point is inside: outside it the plane is
// extended. A triangle without area gives the mean of the three heights. With heights 10, 20, 30
// and weights 0.5, 0.25, 0.25 the result is 17.5.
float InterpolaTriangolo(float x, float y, float x1, float y1, float z1, float x2, float y2,
                         float z2, float x3, float y3, float z3) {
  const double d = (static_cast<double>(x2) - x1) * (static_cast<double>(y3) - y1) -
                   (static_cast<double>(x3) - x1) * (static_cast<double>(y2) - y1);
  if (d == 0.0 || !std::isfinite(d)) {
    return static_cast<float>((static_cast<double>(z1) + z2 + z3) / 3.0);
  }
  const double l1 = ((static_cast<double>(x2) - x) * (static_cast<double>(y3) - y) -
                     (static_cast<double>(x3) - x) * (static_cast<double>(y2) - y)) /
                    d;
  const double l2 = ((static_cast<double>(x3) - x) * (static_cast<double>(y1) - y) -
                     (static_cast<double>(x1) - x) * (static_cast<double>(y3) - y)) /
                    d;
  const double l3 = 1.0 - l1 - l2;
  return static_cast<float>(l1 * z1 + l2 * z2 + l3 * z3);
}

// ---------------------------------------------------------------------------------------------

void ComponenteCurve::CostruisciCurve(const std::vector<RecordPuntoCurva>& punti, float zMin,
                                      float zMax, float passo,
                                      std::vector<RecordTriangoloCurve>& triangoli,
                                      std::vector<RecordIsolinea>& linee, int32_t smussatura,
                                      int16_t tensione) {
  // The outputs are valid placeholder lists from the start, and the real results are built in
  // locals and moved in only when every step has succeeded.
  triangoli.assign(1, RecordTriangoloCurve{});
  linee.assign(1, RecordIsolinea{});
  try {
    const std::span<const RecordPuntoCurva> sito =
        punti.size() > 1 ? std::span<const RecordPuntoCurva>(punti).subspan(1)
                         : std::span<const RecordPuntoCurva>();
    const MagliaTriangoli maglia = TriangolaDelaunay(sito);
    std::vector<RecordTriangoloCurve> nuovi = ListaTriangoli(maglia);
    std::vector<RecordIsolinea> tracciate(1);
    for (float livello : LivelliIsolinee(zMin, zMax, passo)) {
      for (RecordIsolinea& l : TracciaLivello(maglia, livello)) {
        // Smoothing changes the line in place, so it must come before the move.
        SmussaIsolinea(l, smussatura, tensione);
        tracciate.push_back(std::move(l));
      }
    }
    // Must run before nuovi is moved from, as the index is built from its contents.
    indice_.Costruisci(nuovi);
    triangoli = std::move(nuovi);
    linee = std::move(tracciate);
  } catch (const std::exception&) {
    RegistraPassoFallito("ComponenteCurve::CostruisciCurve");
    triangoli.assign(1, RecordTriangoloCurve{});
    linee.assign(1, RecordIsolinea{});
  }
}

// The reference is to the component's single index, so a later call with another list changes what
// it shows.
const IndiceTriangoli& ComponenteCurve::Indice(const std::vector<RecordTriangoloCurve>& triangoli) {
  if (!indice_.CostruitoPer(triangoli)) indice_.Costruisci(triangoli);
  return indice_;
}

// One instance for the whole program, created on first use.
ComponenteCurve& componenteCurve() {
  static ComponenteCurve c;
  return c;
}

int32_t TrovaTriangolo(double x, double y, const std::vector<RecordTriangoloCurve>& triangoli) {
  return componenteCurve().Indice(triangoli).Trova(x, y);
}

}  // namespace vardo

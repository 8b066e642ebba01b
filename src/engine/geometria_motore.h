#pragma once
// The point-in-polygon routines the slice-force code calls per slice, in an allocation-free
// form over the engine's own records, walking the outline in place instead of copying it for
// every call.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/modello_analisi.h"
#include "model/geometria.h"

namespace vardo::geometria_motore {

using vardo::IntersezioneLinee;

inline bool SuSegmenti(float t, float u) {
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

// True when the vertical through x surely misses the segment from xa to xb: x lies beyond its
// ends by more than the rounding of the crossing's parameter can make up, so that the crossing
// would fail SuSegmenti. Skipping such segments gives the crossing routine's own answer.
// LimitiTratto gives the two bounds the test compares x with.
inline void LimitiTratto(float xa, float xb, double& basso, double& alto) {
  const double lo = std::min(xa, xb), hi = std::max(xa, xb);
  const double margine = 1e-4 * (hi - lo);
  basso = lo - margine;
  alto = hi + margine;
}
inline bool FuoriDalTratto(float x, float xa, float xb) {
  double basso = 0.0, alto = 0.0;
  LimitiTratto(xa, xb, basso, alto);
  return x < basso || x > alto;
}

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

// The layer polygons of a run, sorted by height, giving what PoligonoContenente gives with far
// fewer edges per point: only an edge whose height range holds the point can cross its
// horizontal, carry it or end on it, so every band between two neighbouring vertex heights, and
// every vertex height itself, keeps the list of those edges. The winding sum, the vertex and the
// horizontal-edge rules do not depend on the order of the edges, hence the same answer.
class LocalizzatorePoligoni {
 public:
  void Prepara(const std::vector<PoligonoModello>& poligoni) {
    poligoni_.assign(poligoni.size(), Indice{});
    tuttiLati_.clear();
    for (std::size_t k = 1; k < poligoni.size(); ++k) {
      const PoligonoModello& p = poligoni[k];
      Indice& d = poligoni_[k];
      d.n = std::min<int>(p.NumeroVertici, static_cast<int>(p.Punti.size()) - 1);
      if (d.n < 2) continue;
      const Punto* pt = p.Punti.data() + 1;
      const std::size_t n = static_cast<std::size_t>(d.n);
      std::vector<Lato> tutti(n);
      bool numeri = true;
      for (std::size_t j = 0; j < n; ++j) {
        const std::size_t a = j == 0 ? n - 1 : j - 1;
        tutti[j] = Lato{pt[a].X, pt[a].Y, pt[j].X, pt[j].Y};
        if (!std::isfinite(tutti[j].yb)) numeri = false;
      }
      d.antiorario = AreaConSegno(d.n, [pt](int j, double& px, double& py) {
                       px = pt[j].X;
                       py = pt[j].Y;
                     }) > 0.0;
      if (!numeri) {
        // A height that is not a number sorts nowhere: every edge is walked.
        d.lati = tutti;
        d.inizio = {0, static_cast<int>(n)};
        continue;
      }
      tuttiLati_.insert(tuttiLati_.end(), tutti.begin(), tutti.end());
      for (const Lato& l : tutti) d.quote.push_back(l.yb);
      std::sort(d.quote.begin(), d.quote.end());
      d.quote.erase(std::unique(d.quote.begin(), d.quote.end()), d.quote.end());
      // Slot 2q is the height quote[q], slot 2q + 1 the band between quote[q] and quote[q + 1].
      const std::size_t posti = 2 * d.quote.size() - 1;
      d.inizio.assign(posti + 1, 0);
      for (std::size_t posto = 0; posto < posti; ++posto) {
        d.inizio[posto] = static_cast<int>(d.lati.size());
        const double basso = d.quote[posto / 2], alto = d.quote[(posto + 1) / 2];
        for (const Lato& l : tutti)
          if (std::min(l.ya, l.yb) <= basso && alto <= std::max(l.ya, l.yb)) d.lati.push_back(l);
      }
      d.inizio[posti] = static_cast<int>(d.lati.size());
    }
    PreparaInsieme();
  }

  // The grid DallaGriglia reads, for a caller that looks up several points at once: a point
  // whose fx = (x - x0)·invW and fy = (y - y0)·invH lie in [0, colonne) and [0, righe) falls in
  // cell celle[int(fy)·lato + int(fx)], its polygon or kCellaIndecisa.
  struct VistaGriglia {
    double x0, y0, invW, invH, colonne, righe;
    const int8_t* celle;
    int lato;
  };
  VistaGriglia Vista() const {
    const Griglia& g = griglia_;
    return {g.x0, g.y0, g.invW, g.invH, g.colonne, g.righe, g.celle.data(), kLatoGriglia};
  }

  // True when built from as many polygons; a caller falls back to PoligonoContenente otherwise.
  bool PreparatoPer(const std::vector<PoligonoModello>& poligoni) const {
    return poligoni_.size() == poligoni.size();
  }

  int Contenente(float x, float y) const {
    if (const int g = DallaGriglia(x, y); g >= 0) return g;
    if (insieme_) return ContenenteInsieme(x, y, PostoQuota(y));
    for (std::size_t k = 1; k < poligoni_.size(); ++k)
      if (Posizione(k, x, y) == kPoligonoDentro) return static_cast<int>(k);
    return 0;
  }

  // Contenente for points that mostly keep to one band of heights, as the bases of a surface
  // do: q holds the place of the point before among the heights and is tried first.
  int ContenenteVicino(float x, float y, std::size_t& q) const {
    if (const int g = DallaGriglia(x, y); g >= 0) return g;
    return ContenenteVicinoSenzaGriglia(x, y, q);
  }

  // What PuntoInPoligonoChiuso says of (x, y) and polygon k: kPoligonoIndeciso for a polygon of
  // fewer than 2 vertices or one beyond the list.
  int Posizione(std::size_t k, double px, double py) const {
    if (k >= poligoni_.size()) return kPoligonoIndeciso;
    const Indice& d = poligoni_[k];
    if (d.n < 2) return kPoligonoIndeciso;
    std::size_t posto = 0;
    if (!d.quote.empty()) {
      const std::size_t q = static_cast<std::size_t>(
          std::lower_bound(d.quote.begin(), d.quote.end(), py) - d.quote.begin());
      if (q < d.quote.size() && d.quote[q] == py)
        posto = 2 * q;
      else if (q == 0 || q == d.quote.size())
        return kPoligonoFuori;  // above or below every vertex: no edge reaches the point
      else
        posto = 2 * q - 1;
    }
    const Lato* l = d.lati.data();
    return Esito(l + d.inizio[posto], l + d.inizio[posto + 1], d.antiorario, px, py);
  }

 private:
  // Out of line, so that the grid's answer is all ContenenteVicino inlines.
  [[gnu::noinline]] int ContenenteVicinoSenzaGriglia(float x, float y, std::size_t& q) const {
    if (!insieme_) return Contenente(x, y);
    const double py = y;
    const bool vale = q <= quote_.size() && (q == 0 || quote_[q - 1] < py) &&
                      (q == quote_.size() || py <= quote_[q]);
    if (!vale) q = PostoQuota(py);
    return ContenenteInsieme(x, y, q);
  }

  struct Lato {
    double xa, ya, xb, yb;  // from the vertex before to this one
  };
  struct Indice {
    int n = 0;
    bool antiorario = false;
    std::vector<double> quote;  // the vertex heights, increasing, each once
    std::vector<int> inizio;    // first edge of every slot in lati, and the end
    std::vector<Lato> lati;
  };
  // The edges of one polygon in a slot of the index of all polygons.
  struct Gruppo {
    int k;              // the polygon
    int primo, ultimo;  // its edges in lati_, [primo, ultimo)
    bool antiorario;
  };

  // One index over every polygon's vertex heights, so that the polygon holding a point is found
  // with one search of its height. A slot between two neighbouring heights of all polygons lies
  // within one band (or beyond the ends) of each polygon, and a height of all polygons is a
  // vertex height or lies within a band of each: every slot keeps, polygon by polygon, the
  // edges that polygon's own slot keeps. Left unbuilt when a height is not a number.
  void PreparaInsieme() {
    insieme_ = false;
    griglia_ = Griglia{};
    quote_.clear();
    inizio_.clear();
    gruppi_.clear();
    lati_.clear();
    for (std::size_t k = 1; k < poligoni_.size(); ++k) {
      const Indice& d = poligoni_[k];
      if (d.n < 2) continue;
      if (d.quote.empty()) return;
      quote_.insert(quote_.end(), d.quote.begin(), d.quote.end());
    }
    if (quote_.empty()) return;
    std::sort(quote_.begin(), quote_.end());
    quote_.erase(std::unique(quote_.begin(), quote_.end()), quote_.end());
    const std::size_t posti = 2 * quote_.size() - 1;
    inizio_.assign(posti + 1, 0);
    for (std::size_t posto = 0; posto < posti; ++posto) {
      inizio_[posto] = static_cast<int>(gruppi_.size());
      const double basso = quote_[posto / 2], alto = quote_[(posto + 1) / 2];
      for (std::size_t k = 1; k < poligoni_.size(); ++k) {
        const Indice& d = poligoni_[k];
        if (d.n < 2) continue;
        const int primo = static_cast<int>(lati_.size());
        // The polygon's own edges in order, each once: its slots hold every edge at most once
        // per height or band.
        const std::size_t q = static_cast<std::size_t>(
            std::lower_bound(d.quote.begin(), d.quote.end(), basso) - d.quote.begin());
        std::size_t proprio;
        if (q < d.quote.size() && d.quote[q] == basso && basso == alto)
          proprio = 2 * q;
        else if (q < d.quote.size() && d.quote[q] == basso)
          proprio = q + 1 < d.quote.size() ? 2 * q + 1 : d.inizio.size();
        else if (q == 0 || q == d.quote.size())
          proprio = d.inizio.size();
        else
          proprio = 2 * q - 1;
        if (proprio + 1 >= d.inizio.size()) continue;
        for (int j = d.inizio[proprio]; j < d.inizio[proprio + 1]; ++j)
          lati_.push_back(d.lati[static_cast<std::size_t>(j)]);
        if (static_cast<int>(lati_.size()) > primo)
          gruppi_.push_back(
              Gruppo{static_cast<int>(k), primo, static_cast<int>(lati_.size()), d.antiorario});
      }
    }
    inizio_[posti] = static_cast<int>(gruppi_.size());
    latiBanda_.clear();
    latiBanda_.reserve(lati_.size());
    for (const Lato& l : lati_)
      latiBanda_.push_back(LatoBanda{l.xa, l.ya, l.xb - l.xa, l.yb - l.ya, l.ya < l.yb});
    insieme_ = true;
    PreparaGriglia();
  }

  // A grid over all polygons whose cells no edge comes near keep the answer for every point in
  // them: with no edge inside, each polygon's winding number is the same all over the cell, so
  // ContenenteInsieme gives at any point of it what it gives at its centre, and a point that far
  // from every edge has all its products' signs beyond rounding. The cells an edge comes within
  // a hundredth of a cell of, and every point outside the grid, are left to the full test. Each
  // row is built as runs of free cells between the edges that cross it, one test per run.
  void PreparaGriglia() {
    griglia_ = Griglia{};
    if (tuttiLati_.empty()) return;
    double xMin = tuttiLati_[0].xa, xMax = xMin, yMin = tuttiLati_[0].ya, yMax = yMin;
    for (const Lato& l : tuttiLati_) {
      xMin = std::min({xMin, l.xa, l.xb});
      xMax = std::max({xMax, l.xa, l.xb});
      yMin = std::min({yMin, l.ya, l.yb});
      yMax = std::max({yMax, l.ya, l.yb});
    }
    if (!std::isfinite(xMin) || !std::isfinite(xMax) || !std::isfinite(yMin) ||
        !std::isfinite(yMax) || !(xMax > xMin) || !(yMax > yMin))
      return;
    Griglia& g = griglia_;
    constexpr int n = kLatoGriglia;
    g.x0 = xMin;
    g.y0 = yMin;
    const double larghezza = (xMax - xMin) / n, altezza = (yMax - yMin) / n;
    g.invW = n / (xMax - xMin);
    g.invH = n / (yMax - yMin);
    g.colonne = g.righe = n;
    const double margine = 0.01 * std::min(larghezza, altezza);
    g.celle.assign(static_cast<std::size_t>(n) * n, kCellaIndecisa);
    std::vector<char> toccate(n);
    for (int j = 0; j < n; ++j) {
      const double basso = yMin + j * altezza - margine, alto = yMin + (j + 1) * altezza + margine;
      std::fill(toccate.begin(), toccate.end(), 0);
      for (const Lato& l : tuttiLati_) {
        if (std::max(l.ya, l.yb) < basso || std::min(l.ya, l.yb) > alto) continue;
        double sinistra = std::min(l.xa, l.xb), destra = std::max(l.xa, l.xb);
        if (l.ya != l.yb) {
          // The part of the edge within the row's heights.
          const double t0 = (basso - l.ya) / (l.yb - l.ya), t1 = (alto - l.ya) / (l.yb - l.ya);
          const double ta = std::clamp(std::min(t0, t1), 0.0, 1.0),
                       tb = std::clamp(std::max(t0, t1), 0.0, 1.0);
          const double xa = l.xa + ta * (l.xb - l.xa), xb = l.xa + tb * (l.xb - l.xa);
          sinistra = std::min(xa, xb);
          destra = std::max(xa, xb);
        }
        const double i0 = std::floor((sinistra - margine - xMin) / larghezza);
        const double i1 = std::floor((destra + margine - xMin) / larghezza);
        if (i1 < 0.0 || i0 > n - 1) continue;
        const int da = static_cast<int>(std::max(i0, 0.0)),
                  a = static_cast<int>(std::min<double>(i1, n - 1));
        for (int i = da; i <= a; ++i) toccate[static_cast<std::size_t>(i)] = 1;
      }
      int8_t* riga = g.celle.data() + static_cast<std::size_t>(j) * n;
      const double yCentro = yMin + (j + 0.5) * altezza;
      const std::size_t posto = PostoQuota(yCentro);
      // The runs of free cells, each from the first free cell on to the next touched one.
      const char* t = toccate.data();
      for (int i = 0; i < n;) {
        const void* libera = std::memchr(t + i, 0, static_cast<std::size_t>(n - i));
        if (libera == nullptr) break;
        const int inizio = static_cast<int>(static_cast<const char*>(libera) - t);
        const void* toccata = std::memchr(t + inizio, 1, static_cast<std::size_t>(n - inizio));
        i = toccata == nullptr ? n : static_cast<int>(static_cast<const char*>(toccata) - t);
        // A polygon beyond what a cell can name is left to the full test.
        const int k = ContenenteInsieme(xMin + (inizio + 0.5) * larghezza, yCentro, posto);
        std::fill(riga + inizio, riga + i, k <= INT8_MAX ? static_cast<int8_t>(k) : kCellaIndecisa);
      }
    }
  }

  // The grid's answer for the point, kCellaIndecisa when it has none (without a grid the
  // bounds are 0: no point is within them).
  int DallaGriglia(double px, double py) const {
    const Griglia& g = griglia_;
    const double fx = (px - g.x0) * g.invW, fy = (py - g.y0) * g.invH;
    if (!(fx >= 0.0 && fx < g.colonne && fy >= 0.0 && fy < g.righe)) return kCellaIndecisa;
    return g.celle[static_cast<std::size_t>(static_cast<int>(fy)) * kLatoGriglia +
                   static_cast<std::size_t>(static_cast<int>(fx))];
  }

  // The first of all polygons' heights not below py.
  std::size_t PostoQuota(double py) const {
    return static_cast<std::size_t>(std::lower_bound(quote_.begin(), quote_.end(), py) -
                                    quote_.begin());
  }

  // q: PostoQuota(py).
  int ContenenteInsieme(double px, double py, std::size_t q) const {
    std::size_t posto;
    if (q < quote_.size() && quote_[q] == py)
      posto = 2 * q;
    else if (q == 0 || q == quote_.size())
      return 0;  // above or below every vertex: no polygon holds the point
    else
      posto = 2 * q - 1;
    if (posto % 2 == 1) {
      // Strictly between two heights every edge of the slot spans the band: none ends at the
      // point's height, the edges that rise count the point on their left and the others on
      // their right, as Esito counts them, with the same products.
      const LatoBanda* b = latiBanda_.data();
      for (int g = inizio_[posto]; g < inizio_[posto + 1]; ++g) {
        const Gruppo& gr = gruppi_[static_cast<std::size_t>(g)];
        int avvolgimento = 0;
        for (int e = gr.primo; e < gr.ultimo; ++e) {
          const LatoBanda& l = b[e];
          const double lato = l.dx * (py - l.ya) - (px - l.xa) * l.dy;
          if (l.su) {
            if (lato > 0.0) ++avvolgimento;
          } else if (lato < 0.0) {
            --avvolgimento;
          }
        }
        if (avvolgimento != 0) return gr.k;
      }
      return 0;
    }
    const Lato* l = lati_.data();
    for (int g = inizio_[posto]; g < inizio_[posto + 1]; ++g) {
      const Gruppo& gr = gruppi_[static_cast<std::size_t>(g)];
      if (Esito(l + gr.primo, l + gr.ultimo, gr.antiorario, px, py) == kPoligonoDentro) return gr.k;
    }
    return 0;
  }

  // The winding test of PuntoInPoligonoChiuso over the edges [primo, ultimo).
  static int Esito(const Lato* primo, const Lato* ultimo, bool antiorario, double px, double py) {
    int avvolgimento = 0;
    bool suLatoOrizzontale = false;
    for (const Lato* l = primo; l != ultimo; ++l) {
      const double xa = l->xa, ya = l->ya, xb = l->xb, yb = l->yb;
      if (yb == py) {
        if (xb == px) return kPoligonoSuVertice;
        if (ya == py && ((xa < px && px < xb) || (xb < px && px < xa))) suLatoOrizzontale = true;
      }
      if (ya <= py) {
        if (yb > py && LatoSegmento(xa, ya, xb, yb, px, py) > 0.0) ++avvolgimento;
      } else if (yb <= py && LatoSegmento(xa, ya, xb, yb, px, py) < 0.0) {
        --avvolgimento;
      }
    }
    if (suLatoOrizzontale) return antiorario ? kPoligonoDentro : kPoligonoFuori;
    return avvolgimento != 0 ? kPoligonoDentro : kPoligonoFuori;
  }

  std::vector<Indice> poligoni_;
  bool insieme_ = false;
  std::vector<double> quote_;  // every polygon's vertex heights, increasing, each once
  std::vector<int> inizio_;    // first group of every slot in gruppi_, and the end
  std::vector<Gruppo> gruppi_;
  std::vector<Lato> lati_;
  // The edges of lati_ as a band slot reads them: the first vertex, the edge's run and rise,
  // whether it rises.
  struct LatoBanda {
    double xa, ya, dx, dy;
    bool su;
  };
  std::vector<LatoBanda> latiBanda_;
  std::vector<Lato> tuttiLati_;  // every polygon's edges, once
  static constexpr int kLatoGriglia = 256;
  static constexpr int8_t kCellaIndecisa = -1;
  struct Griglia {
    double x0 = 0, y0 = 0, invW = 0, invH = 0;  // the lower left corner; cells per unit of x and y
    double colonne = 0, righe = 0;              // kLatoGriglia each; 0 without a grid
    // Row by row from the bottom: the polygon, or kCellaIndecisa. A byte a cell: half the size
    // of two, more of the grid stays in the nearest cache from one circle to the next.
    std::vector<int8_t> celle;
  };
  Griglia griglia_;
};

}  // namespace vardo::geometria_motore

/*
 * Computes directions, distances, projections, containment and crossings for points, segments,
 * polylines and polygons in the plane. The functions keep no state: results come back as return
 * values or through reference parameters. Some angles are in radians and some in degrees, some
 * counter-clockwise and some clockwise, so check both conventions before feeding one routine's
 * result to another. Inserting a vertex chains several routines: it projects the point on each
 * segment, tests where the foot falls and compares distances, and the projection itself measures a
 * direction and rotates there and back.
 */
#include "model/geometria.h"

#include <cmath>

#include "model/costanti.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// ImpostaSenoCoseno compares angles with these exact doubles, so changing a digit changes which
// inputs take its shortcuts.
constexpr double kMezzoPi = 1.570796326794895;
constexpr double kTreMezziPi = 4.712388980384685;
constexpr double kDuePi = 6.28318530717958;

double Segno(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

double AngoloVettore(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  if (dx == 0.0) {
    if (dy > 0) return kMezzoPi;
    if (dy < 0) return 1.5 * kPi;
    return 0.0;
  }
  if (dy == 0.0) return dx > 0 ? 0.0 : kPi;
  // The first-quadrant angle is rounded to 32 bits before being folded into its quadrant, so
  // oblique directions carry float precision although the result is a double. For (-1, 1) it is
  // 0.785 and the result π - 0.785 = 2.356.
  const double a = static_cast<float>(std::atan(std::fabs(dy) / std::fabs(dx)));
  if (dx > 0 && dy > 0) return a;
  if (dx > 0) return kDuePi - a;
  if (dy > 0) return kPi - a;
  return a + kPi;
}

double AngoloGradi(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double r = std::sqrt(dx * dx + dy * dy);
  if (r == 0.0) return 0.0;
  const double s = dx / r;
  // f is the arcsine of dx / r, the angle from +y turning clockwise; at |s| = 1 the arctangent
  // form would divide by zero. For (1, -1) f is 45, becomes 135 because dy < 0, and the result is
  // -45.
  double f = std::fabs(s) != 1.0 ? std::atan(s / std::sqrt(1 - s * s)) * 180.0 / kPi : s * 90.0;
  if (dy < 0) {
    f = 180.0 - f;
  } else if (dx < 0) {
    f = f + 360.0;
  }
  return 90.0 - f;
}

float AngoloDaComponenti(double& dx, double& dy) {
  // Without this a horizontal vector would divide by zero and Segno(dy) would cancel the result. A
  // null vector therefore gives -1.570796, not 0.
  if (dy == 0.0) dy = 1e-9;
  return static_cast<float>((std::atan(std::fabs(dx) / std::fabs(dy)) * Segno(dx) - 1.570796) *
                            Segno(dy));
}

void AngoloLunghezza(float x1, float y1, float x2, float y2, float& angolo, float& lunghezza) {
  double dx = static_cast<double>(x2) - x1;
  double dy = static_cast<double>(y2) - y1;
  // The length is taken before AngoloDaComponenti can change dy, so coincident points give exactly
  // 0.
  lunghezza = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  angolo = AngoloDaComponenti(dx, dy);
}

float ArcoTangente2(double y, double x) {
  if (y == 0.0) return x >= 0 ? 0.0f : static_cast<float>(kPi);
  if (x == 0.0) return static_cast<float>(y > 0 ? kMezzoPi : -kMezzoPi);
  double a = std::atan(y / x);
  // std::atan covers only the right half-plane; a half turn towards the sign of y reaches the left
  // one. For y = 1, x = -1: -0.785 + π = 2.356.
  if (x < 0) a += y > 0 ? kPi : -kPi;
  return static_cast<float>(a);
}

// Half-angle formula on the sides of triangle pqr, c being the side opposite p; it yields grads,
// then degrees.
float AngoloTrePuntiXY(double px, double py, double qx, double qy, double rx, double ry) {
  const double a = std::hypot(qx - px, qy - py);
  const double b = std::hypot(rx - px, ry - py);
  const double c = std::hypot(rx - qx, ry - qy);
  double angolo = 0.0;
  if (a != 0.0 && b != 0.0 && c != 0.0) {
    const double s = (a + b + c) / 2;
    // Rounding can leave a side of a very flat triangle longer than the half perimeter; the angle
    // then stays 0 instead of taking the root of a negative number.
    if (a <= s && b <= s && c <= s) {
      const double denominatore = s * (s - c);
      // q and r on opposite sides of p: the half-angle formula would divide by zero there;
      // its limit is a straight angle.
      const double grad =
          denominatore > 0
              ? 2 * std::atan(std::sqrt((s - a) * (s - b) / denominatore)) * 63.6619772367582
              : 200.0;
      angolo = grad / 1.11111111111111;
    }
  }
  // The triangle gives an unsigned angle, so the quadrant of q completes it. These folds expect r
  // on the same side of p as q: with p at the origin, q (-1, 1) and r (-1, 0) the angle is 45 and
  // the result 135.
  if (qx < px && qy > py) {
    angolo = 180.0 - angolo;
  } else if (qx < px && qy < py) {
    angolo = angolo + 180.0;
  } else if (qx > px && qy < py) {
    angolo = 360.0 - angolo;
  } else if (qx > px && qy > py) {
    // first quadrant: the angle as it is
  } else if (qy == py) {
    if (qx < px)
      angolo = 180.0;
    else if (qx > px)
      angolo = 0.0;
  } else {
    angolo = qy < py ? 270.0 : 90.0;
  }
  return static_cast<float>(angolo);
}

float GradiDaCentesimali(float valore) {
  if (valore == 0.0f) return 0.0f;
  return static_cast<float>(valore / 1.11111111111111);
}

float GradiInRadianti(double valore) { return static_cast<float>(kPi * valore / 180.0); }

void ImpostaSenoCoseno(double angolo, double& seno, double& coseno) {
  if (angolo == 0.0) {
    seno = 0.0;
    coseno = 1.0;
  } else if (angolo == kMezzoPi) {
    seno = 1.0;
    coseno = 0.0;
  } else if (angolo == kPi) {
    seno = 0.0;
    coseno = -1.0;
  } else if (angolo == kTreMezziPi) {
    seno = -1.0;
    coseno = 0.0;
  } else {
    seno = std::sin(angolo);
    coseno = std::cos(angolo);
  }
}

void PuntoPolare(float x, float y, double angolo, float distanza, float& X, float& Y) {
  X = static_cast<float>(x + distanza * std::cos(angolo));
  Y = static_cast<float>(y + distanza * std::sin(angolo));
}

void RuotaXY(double x, double y, float angolo, double& xr, double& yr) {
  const double a = angolo * kPi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  xr = x * c - y * s;
  yr = x * s + y * c;
}

void PiedePerpendicolareXY(double px, double py, double qx, double qy, double rx, double ry,
                           double& x, double& y) {
  // Coincident p and q also end here, giving (px, ry). The two axis-parallel cases avoid the
  // rounding of the 32-bit angle used below.
  if (px == qx) {
    x = px;
    y = ry;
    return;
  }
  if (py == qy) {
    x = rx;
    y = py;
    return;
  }
  // In a frame at p turned so that pq lies on the x axis the foot is r with y = 0.
  const float direzione = AngoloTrePuntiXY(0.0, 0.0, qx - px, qy - py, qx - px, 0.0);
  // With p (0, 0), q (1, 1) and r (2, 0), turning r by -45 gives (1.414, -1.414); dropping y and
  // turning back gives the foot (1, 1).
  double xr = 0.0, yr = 0.0;
  RuotaXY(rx - px, ry - py, -direzione, xr, yr);
  double xf = 0.0, yf = 0.0;
  RuotaXY(xr, 0.0, direzione, xf, yf);
  x = xf + px;
  y = yf + py;
}

int16_t PosizionePuntoSegmento(double x1, double y1, double x2, double y2, double px, double py) {
  // The cross product is the distance from the line times the segment length, so the tolerance is
  // between about 0.71 and 1 length unit depending on slope. On (0, 0)-(10, 0) a point at height
  // 0.5 passes (5 < 10) and one at height 1 does not. A segment of zero length always returns 0.
  if (std::fabs((y2 - y1) * (px - x1) - (py - y1) * (x2 - x1)) >=
      std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)))
    return 0;
  // The comparisons are strict, so a point equal to either end falls through to 2.
  if ((x2 < x1 && x1 < px) || (y2 < y1 && y1 < py)) return 1;
  if ((px < x1 && x1 < x2) || (py < y1 && y1 < y2)) return 1;
  if ((x1 < x2 && x2 < px) || (y1 < y2 && y2 < py)) return 3;
  if ((px < x2 && x2 < x1) || (py < y2 && y2 < y1)) return 3;
  return 2;
}

int16_t PuntoInPoligonoXY(const std::vector<std::pair<double, double>>& vertici, int16_t n,
                          double px, double py) {
  const long conta = std::min<long>(n, static_cast<long>(vertici.size()));
  if (conta < 2) return kPoligonoIndeciso;
  // Vertices are matched exactly and first, because seen from a vertex the direction to itself is
  // undefined.
  for (long j = 0; j < conta; ++j)
    if (vertici[static_cast<std::size_t>(j)].first == px &&
        vertici[static_cast<std::size_t>(j)].second == py)
      return kPoligonoSuVertice;
  std::vector<std::pair<double, double>> chiuso(vertici.begin(), vertici.begin() + conta);
  chiuso.push_back(chiuso.front());
  double totale = 0.0;
  for (long j = 0; j < conta; ++j) {
    const auto& v = chiuso[static_cast<std::size_t>(j)];
    const auto& w = chiuso[static_cast<std::size_t>(j + 1)];
    // Turning the frame so that v lies on +x makes l the signed angle under which the edge is seen
    // from the point.
    const double b = ArcoTangente2(v.second - py, v.first - px);
    const double cb = std::cos(b);
    const double sb = std::sin(b);
    const double e = (w.first - px) * cb + (w.second - py) * sb;
    const double f = (w.second - py) * cb - (w.first - px) * sb;
    const float l = ArcoTangente2(f, e);
    // The subtended angle is a 32-bit float compared with π in double precision, so this
    // practically never holds; a point on an edge is classified by the angle sum.
    if (l == kPi) return kPoligonoSuLato;
    totale += l;
  }
  // The angles add up to about 0 outside and a full turn inside, with a sign that follows the
  // vertex order, hence the absolute values. From the centre of a square: 4 × π/2 = 2π. Sums in
  // between stay undecided.
  if (std::fabs(totale) < 0.0001) return kPoligonoFuori;
  if (std::fabs(totale) > kPi) return kPoligonoDentro;
  return kPoligonoIndeciso;
}

Flag TestIntersezioneSegmenti(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4) {
  const bool verticale1 = x1 == x2, orizzontale1 = y1 == y2;
  const bool verticale2 = x3 == x4, orizzontale2 = y3 == y4;
  if ((verticale1 && verticale2) || (orizzontale1 && orizzontale2)) return kFalso;
  // Zero counts as opposite to either sign, which is what makes touching segments pass.
  auto opposti = [](double a, double b) { return (a <= 0 && b >= 0) || (a >= 0 && b <= 0); };
  auto lato = [&](double ax, double ay, double bx, double by, bool vert, bool oriz, double kx3,
                  double ky3, double kx4, double ky4) {
    if (vert) return opposti(kx3 - ax, kx4 - ax);
    if (oriz) return opposti(ky3 - ay, ky4 - ay);
    const double c3 = (ky3 - ay) * (bx - ax) - (kx3 - ax) * (by - ay);
    const double c4 = (ky4 - ay) * (bx - ax) - (kx4 - ax) * (by - ay);
    return opposti(c3, c4);
  };
  // Each segment must have its ends on both sides of the other's line; one test alone would accept
  // a segment that merely reaches the other's extension.
  const bool passa1 = lato(x1, y1, x2, y2, verticale1, orizzontale1, x3, y3, x4, y4);
  const bool passa2 = lato(x3, y3, x4, y4, verticale2, orizzontale2, x1, y1, x2, y2);
  return passa1 && passa2 ? kVero : kFalso;
}

void InserisciVerticePolilinea(int16_t& n, std::vector<float>& xs, std::vector<float>& ys, float px,
                               float py, int16_t& indice) {
  const long conta = std::max<long>(
      0, std::min<long>({n, static_cast<long>(xs.size()) - 1, static_cast<long>(ys.size()) - 1}));
  // With no vertices these starting values remain, so an ordinary px is below minimo and the point
  // becomes vertex 1.
  double minimo = 1e30, massimo = -1e30;
  for (long i = 1; i <= conta; ++i) {
    minimo = std::min<double>(minimo, xs[static_cast<std::size_t>(i)]);
    massimo = std::max<double>(massimo, xs[static_cast<std::size_t>(i)]);
  }
  long posizione = 0;
  if (minimo > px) {
    posizione = 1;
  } else if (massimo >= px) {
    double migliore = 1e30;
    for (long i = 1; i < conta; ++i) {
      const std::size_t a = static_cast<std::size_t>(i), b = a + 1;
      double fx = 0.0, fy = 0.0;
      PiedePerpendicolareXY(xs[a], ys[a], xs[b], ys[b], px, py, fx, fy);
      if (PosizionePuntoSegmento(xs[a], ys[a], xs[b], ys[b], fx, fy) != 2) continue;
      const double d = DistanzaVariant(fx, fy, px, py);
      // Strictly smaller, so at equal distance the earlier segment wins.
      if (d < migliore) {
        migliore = d;
        posizione = i + 1;
      }
    }
    // Reached when each foot falls beyond its segment's ends, or when the only vertex has the same
    // x as the point. Nothing has been modified yet, so n and the arrays stay intact.
    if (posizione == 0) {
      indice = 0;
      MostraMessaggio(TestoLingua(975, "Il punto non cade su alcun segmento della linea."), {},
                      TipoMessaggio::Informazione);
      return;
    }
  } else {
    posizione = conta + 1;
  }
  const std::size_t nuovo = static_cast<std::size_t>(conta) + 1;
  if (xs.size() < nuovo + 1) xs.resize(nuovo + 1);
  if (ys.size() < nuovo + 1) ys.resize(nuovo + 1);
  // Shifting from the end keeps values from being overwritten: with 3 vertices and position 2, 3
  // moves to 4, then 2 to 3.
  for (std::size_t i = nuovo; i > static_cast<std::size_t>(posizione); --i) {
    xs[i] = xs[i - 1];
    ys[i] = ys[i - 1];
  }
  xs[static_cast<std::size_t>(posizione)] = px;
  ys[static_cast<std::size_t>(posizione)] = py;
  n = static_cast<int16_t>(conta + 1);
  indice = static_cast<int16_t>(posizione);
}

float Distanza(float x1, float y1, float x2, float y2) {
  // Widening before subtracting leaves only the final result to be rounded to 32 bits.
  const double dx = static_cast<double>(x1) - x2;
  const double dy = static_cast<double>(y1) - y2;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

double DistanzaVariant(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

}  // namespace vardo

/*
 * Draws a data graph on a drawing surface in one pass: scale, point markers, polyline,
 * projections, cursor read-out, axes. The read-out intersects the polyline segments with a
 * vertical at the cursor abscissa and, on request, hands the point found to the Mohr construction,
 * which draws its circle segment by segment. The steps share the surface's pen, fill and font, so
 * a setting holds until a later step changes it, and later strokes lie over earlier ones. Points
 * are read through a bounds check, so X and Y may differ in length.
 */
#include "dem/grafico_dem.h"

#include <cmath>

#include "model/numeri.h"

namespace vardo {
namespace {

constexpr Colore kBlu = RGB(0, 0, 255);
constexpr Colore kRosso = RGB(255, 0, 0);
// A quarter of π as the construction has always used it (π taken as 3.1415).
constexpr double kQuartoPi = 0.785375;
// The read-out looks for the polyline on a vertical this tall, in graph units.
constexpr float kAltezzaLettura = 500.0f;
constexpr float kPassoCerchio = 0.01f;
constexpr float kGiroCompleto = 6.2831855f;

// A missing point leaves the statement that needs it undone, as the plotter has always done.
bool Leggi(const std::vector<float>& v, long i, float& valore) {
  // The sign is tested before the cast, which would turn a negative index into a huge one. On
  // failure valore keeps what the caller put there.
  if (i < 0 || i >= static_cast<long>(v.size())) return false;
  valore = v[static_cast<std::size_t>(i)];
  return true;
}

void Scrivi(SuperficieDisegno& s, double x, double y, const std::string& testo) {
  s.CurrentX = x;
  s.CurrentY = y;
  s.Print(testo);
}

// P is the tangent point on the envelope. The smaller principal stress comes from P, the larger
// from the failure criterion with intercept c and slope angle phi. With phi 30°, c 0 and P (3,
// 1.732), sigma3 is about 3 - 1.732·0.577 = 2, delta 4, the centre 4 and the radius 2. On a
// horizontal envelope the centre lies straight below P and the radius is Py.
void CostruzioneMohr(SuperficieDisegno& s, float Px, float Py, float c, double phi,
                     bool orizzontale) {
  double sigmaC = 0, R = 0, sigma3 = 0;
  if (orizzontale) {
    sigmaC = Px;
    R = Py;
    sigma3 = sigmaC - R;
  } else {
    sigma3 = Px - Py * std::tan(kQuartoPi - phi / 2);
    const double delta = 2 * (c * std::cos(phi) + sigma3 * std::sin(phi)) / (1 - std::sin(phi));
    const double sigma1 = sigma3 + delta;
    sigmaC = (sigma3 + sigma1) / 2;
    R = std::fabs(sigma3 - sigma1) * 0.5;
  }
  s.FillStyle = kFillTrasparente;
  dwcerchio(s, static_cast<float>(sigmaC), 0.0f, static_cast<float>(R));
  // The two lines join P to the circle's left end on the axis and to its centre.
  s.Line(Px, Py, sigma3, 0);
  s.Line(Px, Py, sigmaC, 0);
}

}  // namespace

std::string TestoArrotondato(double valore, int decimali, char separatore) {
  const double f = std::pow(10.0, decimali);
  // At 2 decimals 0.125 becomes 12.5, then 12, and so 0.12.
  const double r = std::nearbyint(valore * f) / f;
  return TestoSingoloRegionale(static_cast<float>(r), separatore);
}

std::string EtichettaGreca(const std::string& etichetta) {
  if (etichetta == "d") return "\u03B4";
  if (etichetta == "f") return "\u03C6";
  if (etichetta == "s") return "\u03C3";
  if (etichetta == "t") return "\u03C4";
  return etichetta;
}

// Solves A + r(B - A) = C + s(D - C) by determinants, treating both lines as unbounded, so callers
// must test r and s themselves. For A (0, 0), B (10, 5), C (4, 0), D (4, 500): det = 5000, r =
// 2000/5000 = 0.4, s = 20/5000 = 0.004 and P = (4, 2).
void Intersezionirette(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Dx,
                       float Dy, float& Px, float& Py, float& r, float& s) {
  r = -1;
  s = -1;
  const long double ax = Ax, ay = Ay, bx = Bx, by = By, cx = Cx, cy = Cy, dx = Dx, dy = Dy;
  const float det = static_cast<float>((bx - ax) * (dy - cy) - (by - ay) * (dx - cx));
  if (det == 0) return;
  const long double rr = ((ay - cy) * (dx - cx) - (ax - cx) * (dy - cy)) / det;
  const long double ss = ((ay - cy) * (bx - ax) - (ax - cx) * (by - ay)) / det;
  r = static_cast<float>(rr);
  s = static_cast<float>(ss);
  Px = static_cast<float>(ax + (bx - ax) * rr);
  Py = static_cast<float>(ay + (by - ay) * rr);
}

void dwcerchio(SuperficieDisegno& Picture1, float xo, float yo, float R) {
  Picture1.PSet(xo + R, yo);
  // The first segment has no length, since the pen already stands at angle 0; the last ends just
  // short of the full turn.
  for (float a = 0; a <= kGiroCompleto; a += kPassoCerchio)
    Picture1.LineTo(xo + R * std::cos(a), yo + R * std::sin(a));
}

void Draw(SuperficieDisegno& Picture1, const std::vector<float>& X, const std::vector<float>& Y,
          Colore Color1, Colore Color2, int16_t Assi, const std::string& EtichettaX,
          const std::string& EtichettaY, bool VisualizzaValori, float Xcorr, float& px2, float& py2,
          bool Flag0, bool rapportoscala, const AmbienteGrafico& ambiente) {
  SuperficieDisegno& s = Picture1;
  float xmax = 0, ymax = 0;
  // Clearing comes before the early returns, so data that cannot be drawn leaves no old graph
  // behind.
  if (ambiente.Pulisci) ambiente.Pulisci();
  s.FontName = "Tahoma";
  s.FillStyle = kFillSolido;
  s.DrawStyle = StileTratto::Continuo;

  const long n = static_cast<long>(Y.size()) - 1;
  if (n <= 0) return;
  // Point 0 and negative values do not widen the scale. Without a positive maximum on both axes
  // there is no window to fit, and drawing stops.
  for (long i = 1; i <= n; ++i) {
    float v = 0;
    if (Leggi(X, i, v) && v > xmax) xmax = v;
    if (Leggi(Y, i, v) && v > ymax) ymax = v;
  }
  if (xmax == 0 || ymax == 0) return;

  const float rm = xmax / 100;
  const float dx = 0.1f * xmax, dy = 0.1f * ymax;
  // With rapportoscala the larger maximum serves both axes. For maxima 200 and 100, x runs from
  // -20 to 220 and y from -10 to 210; without it y would stop at 110.
  if (!rapportoscala)
    s.Scale(-dx, ymax + dy, xmax + dx, -dy);
  else if (xmax > ymax)
    s.Scale(-dx, xmax + dy, xmax + dx, -dy);
  else
    s.Scale(-dx, ymax + dy, ymax + dx, -dy);

  s.DrawStyle = StileTratto::Continuo;
  s.FillStyle = kFillSolido;
  s.FillColor = Color2;
  s.ForeColor = kBlu;

  if (VisualizzaValori) {
    for (long i = 1; i <= n; ++i) {
      float x = 0, y = 0;
      if (!Leggi(X, i, x) || !Leggi(Y, i, y)) continue;
      s.Circle(x, y, rm, kRosso);
      s.ForeColor = kBlu;
      Scrivi(s, x, y - 0.9, TestoSingoloRegionale(y, ambiente.SeparatoreDecimale));
    }
  }

  s.ForeColor = Color1;
  // The polyline starts at point 0, which has no marker; on an envelope its ordinate is the
  // intercept c used below.
  for (long i = 0; i < n; ++i) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (Leggi(X, i, x1) && Leggi(Y, i, y1) && Leggi(X, i + 1, x2) && Leggi(Y, i + 1, y2))
      s.Line(x1, y1, x2, y2);
  }

  s.ForeColor = ambiente.ColoreFacciaPulsante;
  // The dotted style stays in force through the read-out, until the axes step restores the
  // continuous one.
  s.DrawStyle = StileTratto::Punto;
  for (long i = 1; i <= n; ++i) {
    float x = 0, y = 0;
    if (Leggi(X, i, x) && Leggi(Y, i, y)) s.Line(x, 0, x, y);
  }

  double phi = 0;
  bool orizzontale = false;
  {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // The envelope's angle is the slope from point 1 to point 2. Unequal abscissas are required
    // because the slope divides by their difference.
    if (Leggi(X, 1, x1) && Leggi(X, 2, x2) && Leggi(Y, 1, y1) && Leggi(Y, 2, y2) && x2 != x1) {
      if (y2 == y1)
        orizzontale = true;
      else
        phi = std::atan(static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1));
    }
  }

  if (Xcorr > 0) {
    s.ForeColor = kRosso;
    const long u = static_cast<long>(X.size()) - 1;
    for (long i = 0; i < u; ++i) {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (!Leggi(X, i, x1) || !Leggi(Y, i, y1) || !Leggi(X, i + 1, x2) || !Leggi(Y, i + 1, y2))
        continue;
      float Px = 0, Py = 0, r = -1, t = -1;
      Intersezionirette(x1, y1, x2, y2, Xcorr, 0, Xcorr, kAltezzaLettura, Px, Py, r, t);
      // Parallel segments fail here through r = -1. Both ends count, so a cursor on a shared
      // vertex can match two segments; the last match stays in px2 and py2.
      if (!(r >= 0 && r <= 1 && t >= 0 && t <= 1)) continue;
      px2 = Px;
      py2 = Py;
      s.Line(Px, 0, Px, Py);
      Scrivi(s, Px, Py, TestoArrotondato(Py, 2, ambiente.SeparatoreDecimale));
      s.FillColor = Color2;
      s.Circle(Px, 0, rm, kRosso);
      s.Circle(Px, Py, rm, kRosso);
      // The absolute value keeps the label above the x axis whatever sign the text height has on
      // this upward scale.
      Scrivi(s, Px, std::fabs(s.TextHeight("A")),
             TestoArrotondato(Px, 2, ambiente.SeparatoreDecimale));
      if (Flag0) {
        float c = 0;
        Leggi(Y, 0, c);
        CostruzioneMohr(s, Px, Py, c, phi, orizzontale);
      }
    }
  }

  s.DrawStyle = StileTratto::Continuo;
  // The flag is compared with -1, so a value of 1 draws no axes.
  if (Assi == -1) {
    s.ForeColor = kBlu;
    s.FontName = "Symbol";
    s.Line(0, 0, xmax, 0);
    Scrivi(s, xmax, std::fabs(s.TextHeight("1")), EtichettaGreca(EtichettaX));
    // Symbol would show a Latin c as a Greek letter, hence the other font for that label.
    s.FontName = EtichettaY == "c" ? "Arial" : "Symbol";
    s.Line(0, 0, 0, ymax);
    Scrivi(s, std::fabs(s.TextWidth("A")), ymax, EtichettaGreca(EtichettaY));
  }
  s.FontName = "Tahoma";
}

}  // namespace vardo

#pragma once
// Fredlund & Krahn (1977), case 1: a 2H:1V slope 40 high in a homogeneous dry soil,
// c' = 600, φ' = 20°, γ = 120, slip circle of centre (120, 90) and radius 80. The section is
// entered mirrored (x' = 200 − x) so that the ground rises with x, as the methods expect.
// A small slicer of our own for the method tests, apart from the engine's.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/stato_lavoro.h"

namespace vardo {
namespace fixture_fredlund {

struct Punto2 {
  double x, y;
};

// Lower arc of the circle at x.
inline double ArcoInferiore(double xc, double yc, double R, double x) {
  const double d = R * R - (x - xc) * (x - xc);
  return yc - std::sqrt(d > 0 ? d : 0);
}

inline double QuotaProfilo(const std::vector<Punto2>& profilo, double x) {
  for (std::size_t k = 1; k < profilo.size(); ++k) {
    const Punto2& a = profilo[k - 1];
    const Punto2& b = profilo[k];
    if (x >= a.x && x <= b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return profilo.back().y;
}

// Crossings of the circle with the profile, in profile order.
inline std::vector<double> Intersezioni(const std::vector<Punto2>& profilo, double xc, double yc,
                                        double R) {
  std::vector<double> xs;
  for (std::size_t k = 1; k < profilo.size(); ++k) {
    const Punto2& a = profilo[k - 1];
    const Punto2& b = profilo[k];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double fx = a.x - xc, fy = a.y - yc;
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - R * R;
    const double D = B * B - 4 * A * C;
    if (D <= 0) continue;
    for (double s : {(-B - std::sqrt(D)) / (2 * A), (-B + std::sqrt(D)) / (2 * A)})
      if (s >= 0 && s < 1) xs.push_back(a.x + s * dx);
  }
  return xs;
}

// Equal slices of a homogeneous dry slope: weight = γ · width · height on the mid line,
// base angle on the chord of the arc between the two sides.
inline StatoLavoro AffettaPendioOmogeneo(const std::vector<Punto2>& profilo, double xc, double yc,
                                         double R, int n, double gamma, double c, double phi) {
  StatoLavoro s;
  s.Dimensiona(n, 1, 0, 0, 0);
  const std::vector<double> xs = Intersezioni(profilo, xc, yc, R);
  EXPECT_EQ(xs.size(), 2u);
  const double entrata = xs.at(0), uscita = xs.at(1);
  const double b = (uscita - entrata) / n;
  s.XcCorrente = static_cast<float>(xc);
  s.YcCorrente = static_cast<float>(yc);
  s.RcCorrente = static_cast<float>(R);
  for (int i = 0; i <= n; ++i) {
    const double x = entrata + i * b;
    s.XLatiConci[i] = static_cast<float>(x);
    s.YSuperficieLatiConci[i] = static_cast<float>(ArcoInferiore(xc, yc, R, x));
    s.YProfiloLatiConci[i] = static_cast<float>(QuotaProfilo(profilo, x));
  }
  for (int i = 1; i <= n; ++i) {
    const double x0 = entrata + (i - 1) * b, x1 = entrata + i * b, xm = x0 + b / 2;
    const double alfa =
        std::atan((ArcoInferiore(xc, yc, R, x1) - ArcoInferiore(xc, yc, R, x0)) / b);
    const double yBase = ArcoInferiore(xc, yc, R, xm);
    const double yProfilo = QuotaProfilo(profilo, xm);
    s.LarghezzaConci[i] = static_cast<float>(b);
    s.XMezzeriaConci[i] = static_cast<float>(xm);
    s.YBaseMezzeriaConci[i] = static_cast<float>(yBase);
    s.YProfiloMezzeriaConci[i] = static_cast<float>(yProfilo);
    s.AlfaConci[i] = static_cast<float>(alfa);
    s.LunghezzaBaseConci[i] = static_cast<float>(b / std::cos(alfa));
    s.PesoConci[i] = static_cast<float>(gamma * b * (yProfilo - yBase));
    s.CoesioneBaseConci[i] = static_cast<float>(c);
    s.AttritoBaseConci[i] = static_cast<float>(phi);
    s.StratoBaseConci[i] = 1;
  }
  return s;
}

// The benchmark circle in 50 slices.
inline StatoLavoro CerchioFredlundKrahn() {
  return AffettaPendioOmogeneo({{0, 20}, {60, 20}, {140, 60}, {260, 60}}, 80, 90, 80, 50, 120, 600,
                               20 * 3.14159265358979 / 180);
}

}  // namespace fixture_fredlund
}  // namespace vardo

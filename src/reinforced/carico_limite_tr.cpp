/*
 * Computes the bearing capacity of a footing by the Terzaghi or the Hansen-Vesic formulas, and the
 * pressure diagram under a base. Both methods read their inputs from one array through Leggi, fill
 * the factors in f and finish in Chiudi, which writes the four terms back to the same array and
 * multiplies their sum by the width in f. The order of assignments matters: Assegna skips a value
 * that is not finite, so whatever was set before it is the fallback.
 */
#include "reinforced/carico_limite_tr.h"

#include <cmath>

#include "model/costanti.h"
#include "model/geometria.h"

namespace vardo {

namespace {

// A statement whose value cannot be computed (a zero divisor, an undefined power) leaves its
// target as it was and the calculation goes on.
void Assegna(float& destinazione, double valore) {
  // The second test is needed because a finite double such as 1e39 becomes infinite as a float.
  if (std::isfinite(valore) && std::isfinite(static_cast<float>(valore))) {
    destinazione = static_cast<float>(valore);
  }
}

struct Ingressi {
  double phi, gamma, c, D, gamma1, B, L, eB, eL, H, V;
  float acqua;
};

Ingressi Leggi(const DatiCaricoLimiteTR& d) {
  return {d[kCaricoPhi],
          d[kCaricoGamma],
          d[kCaricoCoesione],
          d[kCaricoProfondita],
          d[kCaricoGammaSopra],
          d[kCaricoLarghezza],
          d[kCaricoLunghezza],
          std::fabs(d[kCaricoEccentricitaB]),
          std::fabs(d[kCaricoEccentricitaL]),
          std::fabs(d[kCaricoH]),
          std::fabs(d[kCaricoV]),
          d[kCaricoAcqua]};
}

// The four terms from the factors; returns false for an unknown water flag.
bool Termini(const Ingressi& in, const FattoriCaricoLimite& f, double& q, double& c, double& g,
             double& w) {
  q = c = g = w = 0.0;
  if (in.acqua != 0.0f && in.acqua != 1.0f) return false;
  // With the flag at 1, 1.0 is taken off both unit weights and comes back as the pressure w, so
  // weights must be in units where water weighs 1. For D 2 and gamma1 1.8, q starts from 2 * 0.8 =
  // 1.6 and w is 2.
  const double riduzione = in.acqua == 1.0f ? 1.0 : 0.0;
  q = f.iq * in.D * (in.gamma1 - riduzione) * f.Nq * f.sq;
  c = f.ic * in.c * f.Nc * f.sc;
  g = f.NGamma * f.sGamma * f.zGamma * (in.gamma - riduzione) * f.BPrimo / 2.0 * f.iGamma;
  w = in.D * riduzione;
  return true;
}

void Chiudi(const Ingressi& in, DatiCaricoLimiteTR& dati, float& caricoLimite,
            const FattoriCaricoLimite& f) {
  double q, c, g, w;
  const bool valido = Termini(in, f, q, c, g, w);
  Assegna(dati[kCaricoTermineQ], q);
  Assegna(dati[kCaricoTermineC], c);
  Assegna(dati[kCaricoTermineGamma], g);
  Assegna(dati[kCaricoTermineAcqua], w);
  // Zeroed first, so an unknown water flag or a product that is not finite gives 0 and not an
  // earlier result.
  caricoLimite = 0.0f;
  if (valido) Assegna(caricoLimite, f.BPrimo * (w + g + c + q));
}

void AzzeraFattori(FattoriCaricoLimite& f) {
  // zGamma outlives the reset, so a return before it is computed leaves the caller's value.
  const float z = f.zGamma;
  f = FattoriCaricoLimite{};
  f.zGamma = z;
}

}  // namespace

void FattoreInerziale(float kh, float khi, float phiRad, float& z) {
  z = 1.0f;
  double p1 = 1.0;
  if (phiRad > 0.0f) {
    const float rapporto = 1.0f - kh / std::tan(phiRad);
    if (!std::isfinite(rapporto)) return;
    // A kh at or above tan(phi) gives 0 here, since a negative base with exponent 0.45 has no real
    // value. With tan(phi) 0.5, kh 0.1 and khi 0.1, p1 is 0.8^0.45 = 0.904, p2 is 0.93^5 = 0.696
    // and z about 0.63.
    p1 = rapporto <= 0.0f ? 0.0 : std::pow(static_cast<double>(rapporto), 0.45);
  }
  double p2 = 1.0;
  if (khi > 0.0f) p2 = std::pow(1.0 - 0.7 * khi, 5);
  const double prodotto = p1 * p2;
  if (std::isfinite(prodotto)) z = static_cast<float>(prodotto);
}

double KpGammaTerzaghi(double phiGradi) {
  static constexpr std::array<double, 11> kAngoli = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
  static constexpr std::array<double, 11> kKp = {10.8, 12.2, 14.7, 18.6, 25, 35,
                                                 52,   82,   141,  298,  800};
  for (size_t i = 0; i < kAngoli.size(); ++i) {
    if (phiGradi == kAngoli[i]) return kKp[i];
  }
  // Linear between neighbouring angles: 32 degrees gives 52 + 2 * (82 - 52) / 5 = 64. The bounds
  // are strict because exact angles have returned above.
  for (size_t i = 0; i + 1 < kAngoli.size(); ++i) {
    if (phiGradi > kAngoli[i] && phiGradi < kAngoli[i + 1]) {
      return kKp[i] +
             (phiGradi - kAngoli[i]) * (kKp[i + 1] - kKp[i]) / (kAngoli[i + 1] - kAngoli[i]);
    }
  }
  return 0.0;
}

void CaricoLimiteTerzaghi(DatiCaricoLimiteTR& dati, float& caricoLimite, int16_t flagInerziale,
                          float kh, float khi, FattoriCaricoLimite& f) {
  const Ingressi in = Leggi(dati);
  caricoLimite = 0.0f;
  AzzeraFattori(f);
  const double phiR = in.phi * kPi / 180.0;
  f.Nc = static_cast<float>(2.0 + kPi);
  f.Nq = 1.0f;
  f.NGamma = 0.0f;
  f.BPrimo = static_cast<float>(in.B);

  const double a = std::exp((0.75 * kPi - phiR / 2.0) * std::tan(phiR));
  const double cosFatt = std::cos(kPi / 4.0 + phiR / 2.0);
  Assegna(f.Nq, a * a / (2.0 * cosFatt * cosFatt));
  // At phi 0 the quotient would be 0 / 0, as Nq is 1 there, so Nc takes a fixed value.
  if (phiR > 0.0) {
    Assegna(f.Nc, (f.Nq - 1.0) / std::tan(phiR));
  } else {
    f.Nc = 5.7f;
  }
  const double cosPhi = std::cos(phiR);
  Assegna(f.NGamma, std::tan(phiR) / 2.0 * (KpGammaTerzaghi(in.phi) / (cosPhi * cosPhi) - 1.0));

  // Shape and inclination do not count in this method, and BPrimo is the full width, so
  // eccentricities and H have no effect on the result.
  f.sq = f.sc = f.sGamma = f.iq = f.ic = f.iGamma = 1.0f;
  f.zGamma = 1.0f;
  // kh alone does not bring the reduction in: khi must be above zero and the flag exactly -1.
  if (khi > 0.0f && flagInerziale == -1)
    FattoreInerziale(kh, khi, static_cast<float>(phiR), f.zGamma);

  dati[kCaricoBPrimo] = f.BPrimo;
  dati[kCaricoLPrimo] = static_cast<float>(in.L);
  Chiudi(in, dati, caricoLimite, f);
}

void CaricoLimiteHansenVesic(DatiCaricoLimiteTR& dati, float& caricoLimite, int16_t flagInerziale,
                             float kh, float khi, FattoriCaricoLimite& f) {
  const Ingressi in = Leggi(dati);
  caricoLimite = 0.0f;
  AzzeraFattori(f);
  // Without a vertical load the capacity is 0 and the term entries of dati keep their previous
  // values.
  if (in.V == 0.0) return;

  const double phiR = in.phi * kPi / 180.0;
  const double tanPhi = std::tan(phiR);
  f.Nc = static_cast<float>(2.0 + kPi);
  f.Nq = 1.0f;
  f.NGamma = 0.0f;
  if (in.phi > 0.0) {
    const double t = std::tan(kPi / 4.0 + phiR / 2.0);
    Assegna(f.Nq, t * t * std::exp(kPi * tanPhi));
    Assegna(f.Nc, (f.Nq - 1.0) / tanPhi);
    Assegna(f.NGamma, 2.0 * (f.Nq + 1.0) * tanPhi);
  }

  // The width that works is centred on the load: B 4 with eccentricity 0.5 leaves 3. dati receives
  // both sides before they are limited to zero below.
  double bPrimo = in.B - 2.0 * in.eB;
  double lPrimo = in.L - 2.0 * in.eL;
  dati[kCaricoBPrimo] = static_cast<float>(bPrimo);
  dati[kCaricoLPrimo] = static_cast<float>(lPrimo);

  // Shape factors: only a footing of finite length has any.
  f.sq = f.sc = f.sGamma = 1.0f;
  if (in.L > 0.0) {
    bPrimo = Massimo(bPrimo, 0.0);
    lPrimo = Massimo(lPrimo, 0.0);
    double b = bPrimo;
    double l = lPrimo;
    // The ratio is short side over long, so it stays within 1: sides 3 and 2 give 0.667 and sGamma
    // 0.733. Only the local copies are swapped; the capacity still uses bPrimo.
    if (lPrimo < bPrimo) Scambia(b, l);
    if (l > 0.0) {
      const double rapporto = b / l;
      f.sq = static_cast<float>(1.0 + rapporto * tanPhi);
      f.sGamma = static_cast<float>(1.0 - 0.4 * rapporto);
      if (in.phi == 0.0) {
        f.sc = static_cast<float>(1.0 + 0.2 * rapporto);
      } else {
        Assegna(f.sc, 1.0 + rapporto * (f.Nq / f.Nc));
      }
    }
  }
  f.BPrimo = static_cast<float>(bPrimo);

  // Inclination factors. A horizontal load at or beyond the resisting term (kappa <= 0) leaves
  // no q and gamma capacity before the floor below.
  f.iq = f.ic = f.iGamma = 1.0f;
  float kappa = 0.0f;
  // With H 20, V 100 and no cohesion kappa is 0.8; a footing with L 0 has m 2, so iq is 0.64 and
  // iGamma 0.512. At phi 0 kappa is not used.
  Assegna(kappa, 1.0 - in.H / (in.V + f.BPrimo * in.c / tanPhi));
  if (in.phi > 0.0) {
    // The load is vertical (angle 90 degrees), so the exponent is the one of the width.
    double m = 2.0;
    if (in.L > 0.0) {
      m = 0.0;
      if (lPrimo > 0.0 && 1.0 + bPrimo / lPrimo > 0.0)
        m = (2.0 + bPrimo / lPrimo) / (1.0 + bPrimo / lPrimo);
    }
    if (kappa > 0.0f) {
      Assegna(f.iq, std::pow(kappa, m));
      Assegna(f.iGamma, std::pow(kappa, m + 1.0));
    } else {
      f.iq = 0.0f;
      f.iGamma = 0.0f;
    }
    // Nc was computed as (Nq - 1) / tanPhi, so the two divisors are equal apart from rounding.
    if (in.L > 0.0) {
      Assegna(f.ic, f.iq - (1.0 - f.iq) / (f.Nq - 1.0));
    } else {
      Assegna(f.ic, f.iq - (1.0 - f.iq) / (f.Nc * tanPhi));
    }
  }

  f.zGamma = 1.0f;
  if (khi > 0.0f && flagInerziale == -1)
    FattoreInerziale(kh, khi, static_cast<float>(phiR), f.zGamma);

  // The floor must follow ic, which needs the unlimited iq: with iq 0.1 and Nq 18.4, ic is 0.1 -
  // 0.9 / 17.4 = 0.048, while a floored iq would give 0.154.
  if (f.iq < 0.2f) f.iq = 0.2f;
  if (f.iGamma < 0.2f) f.iGamma = 0.2f;

  if (in.phi == 0.0) {
    f.iq = f.iGamma = 1.0f;
    // For H 10, c 20 and BPrimo 2, ic is 1 - 20 / (5.14 * 20 * 2) = 0.90. Without cohesion it
    // stays 1, and the term it multiplies is 0.
    if (in.c > 0.0) Assegna(f.ic, 1.0 - 2.0 * in.H / (f.Nc * in.c * f.BPrimo));
  }
  // A load inclined at or past what the base resists leaves no cohesion term; the formulas
  // would go on below zero and take capacity away from the other terms.
  if (f.ic < 0.0f) f.ic = 0.0f;
  Chiudi(in, dati, caricoLimite, f);
}

void DiagrammaPressioniFondazione(float V, float M, float xA, float xB, PressioniFondazione& p) {
  p = PressioniFondazione{};
  const double B = static_cast<double>(xB) - xA;
  if (V == 0.0f) return;
  // Distance of the resultant from xA, so M has to be the moment about that edge. Column 1 of p
  // gets the resultant's position and the width; columns 2 and 3 get a pressure in row 1 and its
  // abscissa in row 2. Without load p stays all zero.
  const double d = std::fabs(static_cast<double>(M) / V);
  p[1][1] = static_cast<float>(xA + d);
  p[2][1] = static_cast<float>(B);
  if (B <= 0.0) return;

  const double e = d - B / 2.0;
  if (e == 0.0) {
    p[1][2] = p[1][3] = static_cast<float>(V / B);
    p[2][2] = xA;
    p[2][3] = xB;
    return;
  }
  // From a sixth of the width outwards the diagram is a triangle three times as long as the
  // distance to the nearer edge. With xA 0, B 6, d 1 and V 90 the peak is 180 / 3 = 60 at xA,
  // falling to 0 at 3; its area, 60 * 3 / 2, is V again.
  if (std::fabs(e) >= B / 6.0) {
    if (e < 0.0) {
      if (d <= 0.0) return;
      p[1][2] = static_cast<float>(2.0 * V / (3.0 * d));
      p[2][2] = xA;
      p[1][3] = 0.0f;
      p[2][3] = static_cast<float>(xA + 3.0 * d);
    } else {
      const double resto = B - d;
      // A resultant on the far edge or beyond has no base left to press on, and the pressures stay
      // zero.
      if (resto <= 0.0) return;
      p[1][3] = static_cast<float>(2.0 * V / (3.0 * resto));
      p[2][3] = xB;
      p[1][2] = 0.0f;
      p[2][2] = static_cast<float>(xB - 3.0 * resto);
    }
    return;
  }
  // Inside the middle third the diagram is a trapezium with the larger pressure on the side of the
  // resultant: B 6, d 2.5 and V 90 give e -0.5, so 22.5 at xA and 7.5 at xB.
  const double sMax = (1.0 + 6.0 * std::fabs(e) / B) * V / B;
  const double sMin = (1.0 - 6.0 * std::fabs(e) / B) * V / B;
  p[2][2] = xA;
  p[2][3] = xB;
  p[1][2] = static_cast<float>(e <= 0.0 ? sMax : sMin);
  p[1][3] = static_cast<float>(e <= 0.0 ? sMin : sMax);
}

}  // namespace vardo

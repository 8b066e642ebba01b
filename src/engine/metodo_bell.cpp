#include <array>
#include <cmath>
#include <vector>

#include "engine/cerchio_snello_metodi.h"
#include "engine/termini_concio.h"
#include "engine/vettoriale.h"

// The four-slice helpers are always inlined: the warning on passing wide vectors does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "model/array_util.h"
#include "model/costanti.h"

namespace vardo {

namespace {
constexpr float kFsIniziale = 20.0f;
constexpr float kPassoIniziale = 0.1f;
constexpr float kTolleranzaC3 = 0.001f;
constexpr float kPassoMinimo = 0.0001f;
constexpr int kProveMassime = 10;
constexpr double kDeterminanteNullo = 0.0001;
constexpr double kFsMinimoValido = 0.09;

// The 3×3 system of one trial F: rows are horizontal, vertical and moment equilibrium.
struct SistemaBell {
  double a11 = 0, a12 = 0, a13 = 0, b1 = 0;
  double a21 = 0, a22 = 0, a23 = 0, b2 = 0;
  double a31 = 0, a32 = 0, a33 = 0, b3 = 0;
  double det = 0;
  double C3 = 0;
};

// Cramer's rule for the first two unknowns, each determinant expanded along its first row.
void SoluzioneCramer(const SistemaBell& m, double& C1, double& C2) {
  const double D1 = m.b1 * (m.a22 * m.a33 - m.a32 * m.a23) - m.a12 * (m.b2 * m.a33 - m.a23 * m.b3) +
                    m.a13 * (m.b2 * m.a32 - m.a22 * m.b3);
  const double D2 = m.a11 * (m.b2 * m.a33 - m.a23 * m.b3) - m.b1 * (m.a21 * m.a33 - m.a23 * m.a31) +
                    m.a13 * (m.a21 * m.b3 - m.b2 * m.a31);
  C1 = D1 / m.det;
  C2 = D2 / m.det;
}

// sin θ of the slices' arguments θ[1..n] into f, four at a time (the arrays hold four past n):
// θ less the nearest multiple of π/2, taken in two parts, and the kernels' polynomials of
// sin and cos on [−π/4, π/4], as accurate as the library's sine to a unit of the last place.
VARDO_VETTORIALE
void Seni(const double* theta, double* f, std::size_t n) {
  constexpr double kDueSuPi = 6.36619772367581382433e-01;
  constexpr double kPio2Alto = 1.57079632673412561417e+00, kPio2Basso = 6.07710050650619224932e-11;
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  for (std::size_t i = 1; i <= n; i += 4) {
    const Doppi4 x = Quattro<Doppi4>(theta, i);
    Doppi4 k;
    for (int l = 0; l < 4; ++l) k[l] = __builtin_nearbyint(x[l] * kDueSuPi);
    const Doppi4 r = (x - k * kPio2Alto) - k * kPio2Basso;
    const Doppi4 z = r * r;
    const Doppi4 seno = r + r * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
    const Doppi4 coseno =
        1.0 - 0.5 * z + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    Doppi4 y;
    for (int l = 0; l < 4; ++l) {
      // The quadrant: sin, cos, −sin, −cos of the remainder.
      const int q = static_cast<int>(k[l]) & 3;
      y[l] = q == 0 ? seno[l] : q == 1 ? coseno[l] : q == 2 ? -seno[l] : -coseno[l];
    }
    Scrivi(f, i, y);
  }
}
}  // namespace

// Bell: N = C1 (1 − kv) W′ cos α + C2 f b / cos α on every base, C3 on the cohesive
// resistance; for a trial F the three equilibrium equations of the whole mass give C3, and
// F is the safety factor when C3 = 1.
EsitoMetodo MetodoBell(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                       UsciteConci& u) {
  return MetodoBellModo(p, kh, kv, s, u, ModoMetodo{});
}

EsitoMetodo MetodoBellModo(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                           UsciteConci& u, const ModoMetodo& modo) {
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  if (UBound(s.XLatiConci) < n || UBound(s.XMezzeriaConci) < n || UBound(s.LarghezzaConci) < n)
    return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const double x0 = s.XLatiConci[0], xn = s.XLatiConci[n];
  // The distribution function needs a span, and every shape divides by cos α.
  if (!(xn != x0)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  for (int i = 1; i <= n; ++i) {
    double c = 0, sn = 0, tn = 0;
    s.TrigonometriaAlfa(i, c, sn, tn);
    if (c == 0) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  }
  // Without slice results only the pore force is written, over what the arrays held.
  if (!modo.SenzaUscite || u.ForzaNeutraConci.size() <= static_cast<std::size_t>(n))
    u.Dimensiona(n);
  // The shape f and tan φ of each slice, for the slice results.
  std::vector<double>& scratch = u.Spazio.ConciBell;
  const std::size_t lati = static_cast<std::size_t>(n) + 5;  // four past n for Seni
  if (scratch.size() < 2 * lati) scratch.resize(2 * lati);
  double* forma = scratch.data();
  double* tangenti = forma + lati;
  // f = sin(2π (x_n − x_i) / (x_n − x_0)), the arguments first.
  for (std::size_t i = 1; i < lati; ++i) {
    const double x = i <= static_cast<std::size_t>(n) ? s.XMezzeriaConci[i] : xn;
    tangenti[i] = kPiSingolo * 2 * (xn - x) / (xn - x0);
  }
  Seni(tangenti, forma, static_cast<std::size_t>(n));

  // The slice shapes, the 28 sums and the external horizontal forces do not depend on F.
  std::array<double, 29> S{};
  double sommaH = 0, sommaM = 0;
  double phiPrecedente = 0, tauPrecedente = 0;
  for (int i = 1; i <= n; ++i) {
    const double alfa = s.AlfaConci[i], phi = s.AttritoBaseConci[i];
    const double b = s.LarghezzaConci[i], x = s.XMezzeriaConci[i], y = s.YBaseMezzeriaConci[i];
    const double t = s.YProfiloMezzeriaConci[i], W = s.PesoConci[i];
    // Neighbouring slices mostly lie in one layer: the tangent is worked out once for them.
    const double tau =
        i > 1 && phi == phiPrecedente ? tauPrecedente : std::sin(phi) / std::cos(phi);
    phiPrecedente = phi;
    tauPrecedente = tau;
    const double yMedio = y + (t - y) / 2;
    const double f = forma[i];
    tangenti[i] = tau;

    const double uBase = s.PressioneNeutraConci[i];
    const double du = SovrapressioneConcio(p, s, i, b, uBase * b);
    u.ForzaNeutraConci[i] = static_cast<float>(uBase * b + du * b);
    double U = u.ForzaNeutraConci[i];
    if (p.CondizioneDrenaggio == 1) U = 0;

    double c = 0, sn = 0, tn = 0;
    s.TrigonometriaAlfa(i, c, sn, tn);
    double Ra = 0, Ah = 0;
    ForzeTirantiConcio(s, i, Ra, Ah);
    const double T = Ra * c;  // the anchor force itself, carried with the cohesion
    const float* quota = Elemento(p.QuoteTirantiModello, s.TiranteConcio[i]);
    const double ya = quota ? *quota : 0.0;
    const double Wd = PesoFattorizzato(p, W, alfa);
    const double K = s.CoesioneBaseConci[i] * b + T;

    S[1] += Wd * c * c * tau;
    S[2] += Wd * c * sn;
    S[3] += f * b * tau;
    S[4] += f * b * tn;
    S[5] += U * tau;
    S[6] += K;
    S[7] += Wd;
    S[8] += Wd * c * sn * tau;
    S[9] += Wd * c * c;
    S[10] += f * b * tn * tau;
    S[11] += f * b;
    S[12] += K * tn;
    S[13] += U * tn * tau;
    S[15] += Wd * c * c * tau * y;
    S[16] += Wd * c * sn * tau * x;
    S[17] += Wd * c * c * x;
    S[18] += Wd * c * sn * y;
    S[19] += f * b * tau * y;
    S[20] += f * b * tn * tau * x;
    S[21] += f * b * tn * y;
    S[22] += f * b * x;
    S[23] += K * y;
    S[24] += K * tn * x;
    S[25] += U * tau * y;
    S[26] += U * tn * tau * x;
    S[27] += Wd * yMedio;
    S[28] += Wd * x;

    const double Q = s.CarichiConcentratiConci[i], P = s.ForzaOpereConci[i];
    const double M = s.ForzaMuriConci[i], R = s.ForzaRinforziConci[i];
    const double acqua = SpintaAcquaConcio(s, i);
    const double yAcqua = acqua != 0 ? s.QuotaSpintaAcquaConci[i] : 0.0;
    sommaH += Q - Ah - P - M - R - acqua;
    sommaM += Q * t - Ah * ya - P * y - M * t - R * t - acqua * yAcqua;
  }
  S[14] = S[7];

  const double r = 1.0 - kv;
  // The 3×3 system of one trial F. The horizontal forces act in the sense of kh·W′, so their moment
  // enters the third row with the sign of kh·S27.
  const auto sistema = [&](double F) {
    SistemaBell m;
    m.a11 = r * (S[1] - F * S[2]);
    m.a12 = S[3] - F * S[4];
    m.a13 = S[6];
    m.b1 = (kh * S[7] + sommaH) * F + S[5];
    m.a21 = r * (F * S[9] + S[8]);
    m.a22 = F * S[11] + S[10];
    m.a23 = S[12];
    m.b2 = r * S[14] * F + S[13];
    m.a31 = r * (S[15] - S[16] - (S[17] + S[18]) * F);
    m.a32 = S[19] - S[20] - (S[21] + S[22]) * F;
    m.a33 = S[23] - S[24];
    m.b3 = S[25] - S[26] + (kh * S[27] - r * S[28] + sommaM) * F;
    m.det = m.a11 * (m.a22 * m.a33 - m.a32 * m.a23) - m.a12 * (m.a21 * m.a33 - m.a23 * m.a31) +
            m.a13 * (m.a21 * m.a32 - m.a22 * m.a31);
    const double D3 = m.a11 * (m.a22 * m.b3 - m.a32 * m.b2) -
                      m.a12 * (m.a21 * m.b3 - m.a31 * m.b2) +
                      m.b1 * (m.a21 * m.a32 - m.a22 * m.a31);
    if (m.det == 0) m.det = kDeterminanteNullo;
    m.C3 = D3 / m.det;
    return m;
  };

  // Secant search on C3(F) = 1.
  std::array<float, kProveMassime + 1> Fk{}, C3k{};
  Fk[1] = kFsIniziale;
  int k = 1;
  SistemaBell ultimo;
  float F = 0;
  if (modo.FattoreDato != nullptr) {
    // The factor is known: only the system that gave it.
    F = static_cast<float>(*modo.FattoreDato);
    ultimo = sistema(F);
    k = 0;
  }
  while (modo.FattoreDato == nullptr) {
    ultimo = sistema(Fk[k]);
    C3k[k] = static_cast<float>(ultimo.C3);
    if (!std::isfinite(C3k[k])) return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, k);
    if (std::fabs(C3k[k] - 1.0f) <= kTolleranzaC3) {
      F = Fk[k];
      break;
    }
    if (k == 1) {
      Fk[2] = Fk[1] + kPassoIniziale;
      k = 2;
      continue;
    }
    if (k >= kProveMassime) return NessunRisultato(CausaNessunRisultato::NonConvergente, k);
    // Two equal values of C3 leave the secant without a direction.
    const float dC3 = C3k[k] - C3k[k - 1];
    if (dC3 == 0) return NessunRisultato(CausaNessunRisultato::NonConvergente, k);
    const float prossimo = Fk[k] + (1.0f - C3k[k]) * (Fk[k] - Fk[k - 1]) / dC3;
    if (!std::isfinite(prossimo)) return NessunRisultato(CausaNessunRisultato::NonConvergente, k);
    if (!(std::fabs(prossimo - Fk[k]) > kPassoMinimo)) {
      F = Fk[k];  // the last step is not taken
      break;
    }
    ++k;
    Fk[k] = prossimo;
  }
  double C1 = 0, C2 = 0;
  SoluzioneCramer(ultimo, C1, C2);

  // The factor first: slice results belong to a surface with a factor.
  const double FS = F / p.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(FS) || FS < kFsMinimoValido || FS >= kFsMassimoValido || !(F > 0))
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, k);
  if (modo.FattoreTrovato != nullptr) *modo.FattoreTrovato = F;
  if (modo.SenzaUscite) return Risultato(FS, k);

  // The slice results, with unfactored weights.
  for (int i = 1; i <= n; ++i) {
    const double b = s.LarghezzaConci[i], l = s.LunghezzaBaseConci[i];
    double cosA = 0, sinA = 0, tanA = 0;
    s.TrigonometriaAlfa(i, cosA, sinA, tanA);
    const double Uprimo = u.ForzaNeutraConci[i];
    const double Nprimo = C1 * r * s.PesoConci[i] * cosA + C2 * forma[i] * l - Uprimo;
    const double tanPhi = tangenti[i], c = s.CoesioneBaseConci[i];
    u.ForzaNormaleBase[i] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[i] = static_cast<float>((c * b + Nprimo * tanPhi) / F);
    u.ResistenzaDisponibileConci[i] = static_cast<float>(c * l + Nprimo * tanPhi);
  }
  return Risultato(FS, k);
}

}  // namespace vardo

#pragma once
// The Bell, Sarma and Zeng-Liang methods as they were before their searches passed over the
// trials that cannot stop them: every trial tried in turn, every slice term worked out from the
// angles. The tests weigh today's methods against these, circle by circle.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/forze_conci.h"
#include "engine/metodi.h"
#include "engine/modello_analisi.h"
#include "engine/termini_concio.h"
#include "model/array_util.h"

namespace vardo::riferimento {

namespace Bell {
namespace interno {
constexpr float kPiBell = 3.1415927f;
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
inline void SoluzioneCramer(const SistemaBell& m, double& C1, double& C2) {
  const double D1 = m.b1 * (m.a22 * m.a33 - m.a32 * m.a23) - m.a12 * (m.b2 * m.a33 - m.a23 * m.b3) +
                    m.a13 * (m.b2 * m.a32 - m.a22 * m.b3);
  const double D2 = m.a11 * (m.b2 * m.a33 - m.a23 * m.b3) - m.b1 * (m.a21 * m.a33 - m.a23 * m.a31) +
                    m.a13 * (m.a21 * m.b3 - m.b2 * m.a31);
  C1 = D1 / m.det;
  C2 = D2 / m.det;
}
}  // namespace interno
using namespace interno;

// Bell: N = C1 (1 − kv) W′ cos α + C2 f b / cos α on every base, C3 on the cohesive
// resistance; for a trial F the three equilibrium equations of the whole mass give C3, and
// F is the safety factor when C3 = 1.
inline EsitoMetodo MetodoBell(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                              UsciteConci& u) {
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
  u.Dimensiona(n);

  // the 28 sums and the external horizontal forces do not depend on F.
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
    const double f = std::sin(kPiBell * 2 * (xn - x) / (xn - x0));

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
  // The horizontal forces act in the sense of kh·W′, so their moment enters the
  // third row with the sign of kh·S27.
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

  // secant search on C3(F) = 1.
  std::array<float, kProveMassime + 1> Fk{}, C3k{};
  Fk[1] = kFsIniziale;
  int k = 1;
  SistemaBell ultimo;
  float F = 0;
  for (;;) {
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

  // first: slice results belong to a surface with a factor.
  const double FS = F / p.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(FS) || FS < kFsMinimoValido || FS >= kFsMassimoValido || !(F > 0))
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, k);

  // unfactored weights.
  for (int i = 1; i <= n; ++i) {
    const double alfa = s.AlfaConci[i], phi = s.AttritoBaseConci[i];
    const double b = s.LarghezzaConci[i], l = s.LunghezzaBaseConci[i];
    const double f = std::sin(kPiBell * 2 * (xn - s.XMezzeriaConci[i]) / (xn - x0));
    const double Uprimo = u.ForzaNeutraConci[i];
    const double Nprimo = C1 * r * s.PesoConci[i] * std::cos(alfa) + C2 * f * l - Uprimo;
    const double tanPhi = std::tan(phi), c = s.CoesioneBaseConci[i];
    u.ForzaNormaleBase[i] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[i] = static_cast<float>((c * b + Nprimo * tanPhi) / F);
    u.ResistenzaDisponibileConci[i] = static_cast<float>(c * l + Nprimo * tanPhi);
  }
  return Risultato(FS, k);
}

}  // namespace Bell

namespace Sarma {
namespace interno {
constexpr double kPassoScansione = 0.01;
constexpr double kFsPrimaProva = 1.0;
constexpr double kFsMassimoScansione = 11.0;
constexpr double kFsMinimoScansione = 0.01;
constexpr double kTolleranzaBisezione = 1e-5;
constexpr double kDenominatoreNullo = 0.0001;

// Quantities of one slice that stay fixed while F is scanned.
struct ConcioSarma {
  double b = 0, W = 0, x = 0, y = 0, h = 0;
  double alfa = 0, sinA = 0, cosA = 0, tanA = 0;
  double TanPhi = 0, c = 0;
  double gamma = 0;  // W / (h b)
  double Kside = 0;  // side coefficient
  double U = 0;      // pore force in the equations
  double T = 0;      // anchor force with the cohesion
  double Ha = 0;     // horizontal anchor force and its elevation
  double ya = 0;
  double Altre = 0;  // M + R + Hc: horizontal forces other than the anchors'
  double Mc = 0;     // moment of the concentrated loads
  double dX = 0;     // XR − XL
};

// One trial F: whether it is usable and the two unknowns.
struct ProvaSarma {
  bool Valida = false;
  double lambda = 0, K = 0;
};

inline double Quoziente(double num, double den) { return den != 0 ? num / den : 0.0; }

// Depth of the free water standing over slice i on its mid line, as its weight entered the
// slice's (none after a rapid drawdown, when the water outside is gone).
inline double AcquaSopraConcio(const ParametriMetodo& p, const StatoLavoro& s, int i) {
  const std::size_t a = static_cast<std::size_t>(i);
  if (p.SvasoRapido != 0 || a >= s.ConciSommersi.size() || s.ConciSommersi[a] != 1 ||
      a >= s.QuoteAcquaConci.size())
    return 0.0;
  const double d = static_cast<double>(s.QuoteAcquaConci[a]) - s.YProfiloMezzeriaConci[a];
  return d > 0 ? d : 0.0;
}
}  // namespace interno
using namespace interno;

// Sarma: interslice shear proportional to the side strength with a scale λ, and the
// horizontal acceleration K that brings the mass to limit equilibrium; F is the factor at
// which K equals the applied kh.
inline EsitoMetodo MetodoSarma(const ParametriMetodo& p, float kh, StatoLavoro& s, UsciteConci& u) {
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  if (UBound(s.XLatiConci) < n || UBound(s.XMezzeriaConci) < n || UBound(s.LarghezzaConci) < n)
    return NessunRisultato(CausaNessunRisultato::DatiDegeneri);

  std::vector<ConcioSarma> q(static_cast<std::size_t>(n) + 1);
  double A = 0, sommaWx = 0, sommaWy = 0, sommaW = 0;
  for (int i = 1; i <= n; ++i) {
    ConcioSarma& k = q[i];
    k.b = s.LarghezzaConci[i];
    k.W = s.PesoConci[i];
    k.x = s.XMezzeriaConci[i];
    k.y = s.YBaseMezzeriaConci[i];
    k.h = AltezzaConcio(s, i);
    k.alfa = s.AlfaConci[i];
    k.sinA = std::sin(k.alfa);
    k.cosA = std::cos(k.alfa);
    k.tanA = std::tan(k.alfa);
    const double Ai = k.h * k.b;
    A += Ai;
    // Free water standing over the slice is part of its weight but no part of the soil: it
    // weighs at its own height, and the side strength sees the soil under it at its buoyant
    // weight (the water's head over the ground and through the soil is balanced by the pore
    // pressure).
    const double stagno = AcquaSopraConcio(p, s, i);
    const double pesoStagno = stagno * k.b * kPesoUnitaAcqua;
    const double suolo = k.W - pesoStagno;
    sommaWx += k.W * k.x;
    sommaWy += suolo * (k.y + k.h / 2) + pesoStagno * (k.y + k.h + stagno / 2);
    sommaW += k.W;
    const bool drenato = p.CondizioneDrenaggio != 1;
    k.gamma = Quoziente(stagno > 0 ? (drenato ? suolo - kPesoUnitaAcqua * Ai : suolo) : k.W, Ai);
  }
  // no sliding mass, nothing to balance.
  if (A == 0 || sommaW == 0) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  u.Dimensiona(n);
  Redim(u.ForzaNormaleInterconcio, n + 1);
  Redim(u.ForzaTaglioInterconcio, n + 1);
  Redim(u.ForzaNormaleBase, n + 1);

  // Moments are taken about the centre of the weights: there the weights and the seismic
  // forces on them have no moment of their own, as the moment equation assumes. Under free
  // water the centre of the area is not that point.
  const double xG = sommaWx / sommaW, yG = sommaWy / sommaW;
  // every side carries the plain average of all layers.
  double cMedia = 0, phiMedia = 0;
  const int m = p.NumeroStrati;
  if (m >= 1) {
    for (int k = 1; k <= m; ++k) {
      const float* c = Elemento(p.CoesioneStrati, k);
      const float* f = Elemento(p.AttritoStrati, k);
      cMedia += c ? *c : 0.0;
      phiMedia += f ? *f : 0.0;
    }
    cMedia /= m;
    phiMedia /= m;
  }
  const double tanPhiMedia = std::tan(phiMedia);

  for (int i = 1; i <= n; ++i) {
    ConcioSarma& k = q[i];
    // works force spread over the base as cohesion; it enters nowhere else.
    const double P = s.ForzaOpereConci[i];
    if (P > 0 && k.b != 0) s.CoesioneBaseConci[i] = static_cast<float>(P * k.cosA / k.b);
    k.c = s.CoesioneBaseConci[i];
    const double phi = s.AttritoBaseConci[i];
    k.TanPhi = std::tan(phi);

    // a load on a side belongs to no slice.
    double Hc = 0;
    for (std::size_t j = 1; j < p.CarichiConcentratiModello.size(); ++j) {
      const CaricoConcentratoMetodo& c = p.CarichiConcentratiModello[j];
      // On a mirrored surface the load's push and turn are mirrored with it.
      const double verso = s.VersoInvertito ? -1.0 : 1.0;
      const double xCarico = verso * c.X;
      if (xCarico > s.XLatiConci[i - 1] && xCarico < s.XLatiConci[i]) {
        Hc -= verso * c.Fx;
        k.Mc += verso * c.M;
      }
    }

    const double sinPhi = std::sin(phi), s2 = std::sin(2 * k.alfa - phi);
    const double hg = k.h * k.gamma;
    if (hg != 0) {
      double den = 1 + sinPhi * s2;
      if (den == 0) den = kDenominatoreNullo;
      k.Kside = (1 - (sinPhi + 4 * k.c * std::cos(phi) / hg) * s2) / den;
    }

    // The pore force on the base, over its length L: the slice equations below resolve it
    // normal to the base (its vertical part U cos α is the u b of the vertical-force methods).
    const double uBase = s.PressioneNeutraConci[i];
    const double L = s.LunghezzaBaseConci[i];
    const double du = SovrapressioneConcio(p, s, i, L, uBase * L);
    u.ForzaNeutraConci[i] = static_cast<float>(uBase * L + du * L);
    k.U = u.ForzaNeutraConci[i];
    if (p.CondizioneDrenaggio == 1) k.U = 0;

    double Ra = 0, Ah = 0;
    ForzeTirantiConcio(s, i, Ra, Ah);
    k.T = Ra * k.cosA;
    k.Ha = Ah;
    const float* quota = Elemento(p.QuoteTirantiModello, s.TiranteConcio[i]);
    k.ya = quota ? *quota : 0.0;
    k.Altre = s.ForzaMuriConci[i] + s.ForzaRinforziConci[i] + Hc;
    // The free water's push on the top resists like the works, at its own height.
    const double acqua = SpintaAcquaConcio(s, i);
    if (acqua != 0) {
      k.Altre += acqua;
      k.Mc += (k.y - s.QuotaSpintaAcquaConci[i]) * acqua;
    }
  }
  // Side strengths: the right side of slice i is the left side of slice i+1; the outer
  // sides carry none.
  const auto resistenzaLato = [&](const ConcioSarma& k) {
    return k.Kside * k.gamma * k.h * k.h * tanPhiMedia / 2 + cMedia * k.h;
  };
  for (int i = 1; i <= n; ++i) {
    const double XR = i < n ? resistenzaLato(q[i]) : 0.0;
    const double XL = i > 1 ? resistenzaLato(q[i - 1]) : 0.0;
    q[i].dX = XR - XL;
  }

  // for one F, with the F-dependent slice terms left in a. A trial is valid when no
  // slice term has passed a pole: m_i and tan δ_i are continuous in F between two valid
  // trials, so a change of sign of K − kh there is a root.
  // With δ = φ' − α and tan φ' = tan φ / F: cos δ = cos φ' cos α (1 + tan φ' tan α), where
  // cos φ' > 0, and tan δ = (tan φ' − tan α) / (1 + tan φ' tan α); no angle is formed per trial.
  std::vector<double> a(static_cast<std::size_t>(n) + 1, 0.0);
  const auto valuta = [&](double F) {
    ProvaSarma t;
    double sommaA = 0, S1 = 0, S2 = 0, S3 = 0;
    t.Valida = true;
    for (int i = 1; i <= n; ++i) {
      const ConcioSarma& k = q[i];
      const double tanPhiPrimo = k.TanPhi / F;
      const double unoPiu = 1 + tanPhiPrimo * k.tanA;
      const double mDen = k.cosA * k.cosA * (1 + k.tanA * k.TanPhi / F);
      if (!(mDen > 0) || !(k.cosA * unoPiu > 0)) t.Valida = false;
      const double tanDelta = (tanPhiPrimo - k.tanA) / unoPiu;
      a[i] = ((k.c * k.b + k.T) + (k.W - k.U * k.cosA) * k.TanPhi) / F * Quoziente(1.0, mDen) -
             k.W * k.tanA + k.Ha + k.Altre;
      sommaA += a[i];
      S1 += k.dX * tanDelta;
      S2 += k.dX * ((yG - k.y) * tanDelta + (k.x - xG));
      S3 += (k.x - xG) * k.W + (yG - k.y) * a[i] + k.Mc + (yG - k.ya) * k.Ha;
    }
    if (S2 == 0) S2 = kDenominatoreNullo;
    sommaA -= q[n].Ha;
    t.lambda = S3 / S2;
    t.K = (sommaA - t.lambda * S1) / sommaW;
    if (!std::isfinite(t.K) || !std::isfinite(t.lambda)) t.Valida = false;
    return t;
  };
  const auto sopraKh = [&](const ProvaSarma& t) { return t.K - kh > 0; };

  // The factor lies where K − kh changes sign between two trials a step apart: upward from
  // 1.00 for a stable slope, downward from 1.00 when the slope fails at F = 1.
  double Fa = kFsPrimaProva;
  ProvaSarma ta = valuta(Fa);
  int prove = 1;
  const double passo = !ta.Valida || ta.K - kh >= 0 ? kPassoScansione : -kPassoScansione;
  bool trovato = ta.Valida && ta.K - kh == 0;
  double Fb = Fa;
  while (!trovato) {
    Fb = kFsPrimaProva + prove * passo;
    if (Fb > kFsMassimoScansione + kPassoScansione / 2 ||
        Fb < kFsMinimoScansione - kPassoScansione / 2)
      break;
    const ProvaSarma tb = valuta(Fb);
    ++prove;
    // Going down, every smaller F lies past the pole too.
    if (!tb.Valida && passo < 0) break;
    trovato = ta.Valida && tb.Valida && sopraKh(ta) != sopraKh(tb);
    if (!trovato) {
      Fa = Fb;
      ta = tb;
    }
  }
  if (!trovato) return NessunRisultato(CausaNessunRisultato::NonConvergente, prove);

  // Bisection inside the step that holds the change of sign.
  const bool sopraA = sopraKh(ta);
  while (std::fabs(Fb - Fa) > kTolleranzaBisezione) {
    const double Fm = (Fa + Fb) / 2;
    const ProvaSarma tm = valuta(Fm);
    ++prove;
    (sopraKh(tm) == sopraA ? Fa : Fb) = Fm;
  }
  const double F = (Fa + Fb) / 2;
  const ProvaSarma finale = valuta(F);
  ++prove;

  const double FS = F / p.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(FS) || !(FS > 0))
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, prove);

  // slice forces from the entry, E and X on the right side of each slice.
  const double lambda = finale.lambda, K = finale.K;
  double E = 0, X = 0;
  for (int i = 1; i <= n; ++i) {
    const ConcioSarma& k = q[i];
    const double phiP = std::atan(k.TanPhi / F), d = phiP - k.alfa;
    X += lambda * k.dX;
    E += a[i] - K * k.W - lambda * k.dX * std::tan(d);
    const double N =
        (k.W - k.c * k.b * k.tanA / F + k.U * k.sinA * std::tan(phiP) - lambda * k.dX) *
        std::cos(phiP) / std::cos(d);
    u.ForzaNormaleInterconcio[i] = static_cast<float>(E);
    u.ForzaTaglioInterconcio[i] = static_cast<float>(X);
    u.ForzaNormaleBase[i] = static_cast<float>(N - k.U);
    const double mAlfa = k.cosA * (1 + k.tanA * k.TanPhi / F);
    u.ForzaTangenzialeBase[i] = static_cast<float>(Quoziente(
        (k.c * k.b + (k.W - k.U * k.cosA) * k.TanPhi - lambda * k.dX * k.TanPhi) / F, mAlfa));
    u.ResistenzaDisponibileConci[i] = static_cast<float>(k.c * k.b + (N - k.U) * k.TanPhi);
  }
  return Risultato(FS, prove);
}

}  // namespace Sarma

namespace ZengLiang {
namespace interno {
constexpr float kFsIniziale = 20.0f;
constexpr float kPassoFs = 0.01f;

// The water's push on a slice side from the slip surface at ys up to the ground at yg, with the
// level at w: γw ∫ (w − y) dy over the wet part of the side.
inline double SpintaAcquaLato(double w, double ys, double yg) {
  if (!(w > ys) || !(yg > ys)) return 0.0;
  const double cima = std::min(w, yg);
  return kPesoUnitaAcqua * ((w - ys) * (w - ys) - (w - cima) * (w - cima)) / 2;
}
}  // namespace interno
using namespace interno;

// Zeng-Liang: the thrust each slice passes downhill, with the transfer coefficient and the
// pile rows' reduction, from slice n to slice 1; F is lowered from 20 until the thrust left
// at the first slice falls below the allowed base force.
inline EsitoMetodo MetodoZengLiang(const std::vector<RecordPaloModello>& PaliModello,
                                   float ForzaBaseZengLiang, float kh, StatoLavoro& s,
                                   UsciteConci& u) {
  const int nPali = static_cast<int>(UBound(PaliModello));
  Redim(s.RisultatiPaliSuperficie, nPali < 0 ? 0 : nPali);
  if (!ArrayConciValidi(s) || UBound(s.XLatiConci) < s.NumeroConci ||
      UBound(s.AlfaConci) < s.NumeroConci + 1)
    return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  u.Dimensiona(n);
  Redim(u.ForzaNormaleInterconcio, n + 1);

  // Pile factors; the last slice is not considered.
  std::vector<double> g(static_cast<std::size_t>(n) + 2, 1.0);
  std::vector<double> eta(static_cast<std::size_t>(nPali < 0 ? 0 : nPali) + 1, 0.0);
  std::vector<int> concioPalo(eta.size(), 0);
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = 1; j <= nPali; ++j) {
      const RecordPaloModello& pl = PaliModello[j];
      if (!(pl.Interasse > 0) || !(pl.Diametro > 0)) continue;
      const float xPalo = s.VersoInvertito ? -pl.X : pl.X;
      if (!(xPalo >= s.XLatiConci[i - 1] && xPalo < s.XLatiConci[i])) continue;
      eta[j] = CoefficienteZengLiang(s.AttritoBaseConci[i], s.CoesioneBaseConci[i], pl.Interasse,
                                     pl.Diametro);
      if (pl.Y - pl.Lunghezza > s.YBaseMezzeriaConci[i + 1]) {
        g[i] = 1;  // the pile does not reach the slip surface
        concioPalo[j] = 0;
      } else {
        const double DS = static_cast<double>(pl.Diametro) / pl.Interasse;
        g[i] = DS + (1 - DS) * eta[j] / 100;
        concioPalo[j] = i;
      }
    }
  }

  // Per-slice terms that do not depend on F.
  struct ConcioZL {
    double A = 0, cL = 0, attrito = 0, tanPhi = 0, dAlfa = 0;
    double Nprimo = 0;          // effective normal on the base from the slice's own forces
    double cosD = 0, sinD = 0;  // of dAlfa, fixed while F is scanned
  };
  // The thrust carried from slice to slice is the soil's: the pore water presses on the slice
  // sides as well as on the base and, over the ground, on the top, and only all of these
  // together balance still water. Each side takes the water level of the pore pressure on the
  // bases beside it.
  std::vector<double> acquaLati(static_cast<std::size_t>(n) + 1, 0.0);
  const bool lati = UBound(s.YSuperficieLatiConci) >= n && UBound(s.YProfiloLatiConci) >= n &&
                    UBound(s.PressioneNeutraConci) >= n;
  for (int j = 1; lati && j < n; ++j) {
    const auto livello = [&](int i) -> double {
      return static_cast<double>(s.YBaseMezzeriaConci[i]) + s.PressioneNeutraConci[i];
    };
    const bool bagnato = s.PressioneNeutraConci[j] > 0 || s.PressioneNeutraConci[j + 1] > 0;
    if (!bagnato) continue;
    const double w = (livello(j) + livello(j + 1)) / 2;
    acquaLati[j] = SpintaAcquaLato(w, s.YSuperficieLatiConci[j], s.YProfiloLatiConci[j]);
  }

  std::vector<ConcioZL> q(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) {
    const double W = s.PesoConci[k], alfa = s.AlfaConci[k], L = s.LunghezzaBaseConci[k];
    const double cosA = std::cos(alfa), sinA = std::sin(alfa);
    ConcioZL& t = q[k];
    // The free water's push on the top acts against the outward seismic force; the water on
    // the upper side pushes the slice out, that on the lower side holds it.
    const double H = kh * W - SpintaAcquaConcio(s, k) + acquaLati[k] - acquaLati[k - 1];
    t.A = W * sinA + H * cosA;
    t.cL = s.CoesioneBaseConci[k] * L;  // c b / cos α
    t.tanPhi = std::tan(static_cast<double>(s.AttritoBaseConci[k]));
    t.Nprimo = W * cosA - H * sinA - s.PressioneNeutraConci[k] * L;
    t.attrito = t.Nprimo * t.tanPhi;
    t.dAlfa = static_cast<double>(s.AlfaConci[k + 1]) - alfa;
    t.cosD = std::cos(t.dAlfa);
    t.sinD = std::sin(t.dAlfa);
  }

  std::vector<double> P(static_cast<std::size_t>(n) + 2, 0.0);
  float F = kFsIniziale;
  int prove = 0;
  bool trovato = false;
  // A factor that reaches 0 has no meaning: the scan ends there without a result.
  while (!trovato) {
    F -= kPassoFs;
    if (!(F > 0)) break;
    ++prove;
    P[n + 1] = 0;
    for (int k = n; k >= 1; --k) {
      const ConcioZL& t = q[k];
      const double psi = t.cosD - t.tanPhi * t.sinD / F;
      P[k] = t.A - t.cL / F - t.attrito / F + psi * g[k + 1] * P[k + 1];
    }
    if (!std::isfinite(P[1])) break;
    trovato = P[1] < ForzaBaseZengLiang;
  }
  if (!trovato) return NessunRisultato(CausaNessunRisultato::NonConvergente, prove);

  for (int k = 1; k <= n + 1; ++k) u.ForzaNormaleInterconcio[k] = static_cast<float>(P[k]);
  // The thrust from the slice above presses on the base by its part normal to it.
  for (int k = 1; k <= n; ++k) {
    const ConcioZL& t = q[k];
    const double Nprimo = t.Nprimo + g[k + 1] * P[k + 1] * t.sinD;
    const double resistenza = t.cL + Nprimo * t.tanPhi;
    u.ForzaNormaleBase[k] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[k] = static_cast<float>(resistenza / F);
    u.ResistenzaDisponibileConci[k] = static_cast<float>(resistenza);
    u.ForzaNeutraConci[k] = static_cast<float>(s.PressioneNeutraConci[k] * s.LunghezzaBaseConci[k]);
  }
  for (int j = 1; j <= nPali; ++j) {
    const int sc = concioPalo[j];
    if (sc == 0) continue;
    const RecordPaloModello& pl = PaliModello[j];
    s.RisultatiPaliSuperficie[j].Forza =
        static_cast<float>((pl.Interasse - pl.Diametro) * P[sc + 1] * (1 - eta[j] / 100));
  }
  return Risultato(F, prove);
}

}  // namespace ZengLiang

}  // namespace vardo::riferimento

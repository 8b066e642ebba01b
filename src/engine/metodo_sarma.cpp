#include <cmath>
#include <vector>

#include "engine/forze_conci.h"
#include "engine/termini_concio.h"
#include "model/array_util.h"

namespace vardo {

namespace {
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
  double gamma = 0;   // W / (h b)
  double Kside = 0;   // side coefficient
  double U = 0;       // pore force in the equations
  double T = 0;       // anchor force with the cohesion
  double Ha = 0;      // horizontal anchor force and its elevation
  double ya = 0;
  double Altre = 0;   // M + R + Hc: horizontal forces other than the anchors'
  double Mc = 0;      // moment of the concentrated loads
  double dX = 0;      // XR − XL
};

// One trial F: whether it is usable and the two unknowns.
struct ProvaSarma {
  bool Valida = false;
  double lambda = 0, K = 0;
};

double Quoziente(double num, double den) { return den != 0 ? num / den : 0.0; }

// Depth of the free water standing over slice i on its mid line, as its weight entered the
// slice's (none after a rapid drawdown, when the water outside is gone).
double AcquaSopraConcio(const ParametriMetodo& p, const StatoLavoro& s, int i) {
  const std::size_t a = static_cast<std::size_t>(i);
  if (p.SvasoRapido != 0 || a >= s.ConciSommersi.size() || s.ConciSommersi[a] != 1 ||
      a >= s.QuoteAcquaConci.size())
    return 0.0;
  const double d = static_cast<double>(s.QuoteAcquaConci[a]) - s.YProfiloMezzeriaConci[a];
  return d > 0 ? d : 0.0;
}
}  // namespace

// Sarma: interslice shear proportional to the side strength with a scale λ, and the
// horizontal acceleration K that brings the mass to limit equilibrium; F is the factor at
// which K equals the applied kh.
EsitoMetodo MetodoSarma(const ParametriMetodo& p, float kh, StatoLavoro& s, UsciteConci& u) {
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
  // Step 2.2: no sliding mass, nothing to balance.
  if (A == 0 || sommaW == 0) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  u.Dimensiona(n);
  Redim(u.ForzaNormaleInterconcio, n + 1);
  Redim(u.ForzaTaglioInterconcio, n + 1);
  Redim(u.ForzaNormaleBase, n + 1);

  // Moments are taken about the centre of the weights: there the weights and the seismic
  // forces on them have no moment of their own, as the moment equation assumes. Under free
  // water the centre of the area is not that point.
  const double xG = sommaWx / sommaW, yG = sommaWy / sommaW;
  // Step 2.4: every side carries the plain average of all layers.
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
    // Step 1: works force spread over the base as cohesion; it enters nowhere else.
    const double P = s.ForzaOpereConci[i];
    if (P > 0 && k.b != 0) s.CoesioneBaseConci[i] = static_cast<float>(P * k.cosA / k.b);
    k.c = s.CoesioneBaseConci[i];
    const double phi = s.AttritoBaseConci[i];
    k.TanPhi = std::tan(phi);

    // Step 3: a load on a side belongs to no slice.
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

    // Step 4.1
    const double sinPhi = std::sin(phi), s2 = std::sin(2 * k.alfa - phi);
    const double hg = k.h * k.gamma;
    if (hg != 0) {
      double den = 1 + sinPhi * s2;
      if (den == 0) den = kDenominatoreNullo;
      k.Kside = (1 - (sinPhi + 4 * k.c * std::cos(phi) / hg) * s2) / den;
    }

    // Step 4.2, 4.3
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

  // Step 5 for one F, with the F-dependent slice terms left in a. A trial is valid when no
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

  // Step 6: slice forces from the entry, E and X on the right side of each slice.
  const double lambda = finale.lambda, K = finale.K;
  double E = 0, X = 0;
  for (int i = 1; i <= n; ++i) {
    const ConcioSarma& k = q[i];
    const double phiP = std::atan(k.TanPhi / F), d = phiP - k.alfa;
    X += lambda * k.dX;
    E += a[i] - K * k.W - lambda * k.dX * std::tan(d);
    const double N = (k.W - k.c * k.b * k.tanA / F + k.U * k.sinA * std::tan(phiP) - lambda * k.dX) *
                     std::cos(phiP) / std::cos(d);
    u.ForzaNormaleInterconcio[i] = static_cast<float>(E);
    u.ForzaTaglioInterconcio[i] = static_cast<float>(X);
    u.ForzaNormaleBase[i] = static_cast<float>(N - k.U);
    const double mAlfa = k.cosA * (1 + k.tanA * k.TanPhi / F);
    u.ForzaTangenzialeBase[i] = static_cast<float>(
        Quoziente((k.c * k.b + (k.W - k.U * k.cosA) * k.TanPhi - lambda * k.dX * k.TanPhi) / F, mAlfa));
    u.ResistenzaDisponibileConci[i] = static_cast<float>(k.c * k.b + (N - k.U) * k.TanPhi);
  }
  return Risultato(FS, prove);
}

}  // namespace vardo

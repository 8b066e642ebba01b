#include "engine/spencer_snello.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/termini_concio.h"
#include "engine/vettoriale.h"
#include "model/costanti.h"

// The four-slice helpers are always inlined: the warning on passing wide vectors does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace vardo {

namespace {

// The method's own constants.
constexpr double kTolleranza = 0.001;
constexpr double kFsMinimoValido = 0.3;
// Newton settles a circle in two to four steps; one that needs more is left to the method.
constexpr int kPassiNewton = 8;
// The method's iteration, linearised at the root, shrinks the distance to it by at most this
// per pass on a circle settled here: its answer, which stops once a pass moves F and λ by
// less than the tolerance, then lies within the tolerance of the root.
constexpr double kContrazioneMassima = 0.5;
// The method's own iteration: outer passes on λ and updates of F in each.
constexpr int kIterazioniLambdaMassime = 100;
constexpr int kPassateInterne = 5;

// |x| in each lane: the sign bit cleared.
[[gnu::always_inline]] inline Doppi4 Assoluto(Doppi4 x) {
  return reinterpret_cast<Doppi4>(reinterpret_cast<Maschera4>(x) & (Maschera4{} + INT64_MAX));
}

// What the two equations and their derivatives give at one F and λ.
struct Valori {
  double G1 = 0, G1F = 0, G1L = 0;  // the thrust at the exit
  double G2 = 0, G2F = 0, G2L = 0;  // the moment of the whole mass
  double SommaT = 0;                // Σ t·Πψ, the divisor of the method's update of F
  double DenL = 0;                  // the divisor of its update of λ
  double ScalaForze = 0, ScalaMomenti = 0;
};

void InterconcioPer(int n, bool mezzoSeno, std::vector<double>& f) {
  f.assign(static_cast<std::size_t>(n) + 1, 1.0);
  if (mezzoSeno)
    for (int i = 0; i <= n; ++i)
      f[static_cast<std::size_t>(i)] = std::sin(kPiSemisenoInterconcio * i / n);
}

bool MezzoSenoPer(const ParametriMetodo& pm, int funzioneInterconcio) {
  return pm.FunzioneInterconcioMP != 0 && (funzioneInterconcio == 1 || funzioneInterconcio == 2);
}

// The interslice normal force E on each side from the entry, as the method carries it
// (E(i) = ψ(i−1)·E(i−1) + r(i) − F·t(i)), with its derivatives in F and λ, and the moment
// equation with its derivatives. Four slices at a time where a slice's values depend on it
// alone, the chain from side to side one slice at a time. False where a slice factor Φ is 0
// or not a number, which the method steps over in a way of its own.
[[gnu::always_inline]] inline bool Valuta(int n, SpencerSnello& sp, double F, double lambda,
                                          Valori& v) {
  const SpencerSnello::Conci& q = sp.Attuali;
  SpencerSnello::Passo& w = sp.Scratch;
  const std::size_t nn = static_cast<std::size_t>(n);
  const double* f = sp.Funzione.data();
  // Per slice what the chain multiplies and adds: ψ, r − F·t, t and the derivatives of Φ(i)
  // and of Φ(i) with f(i−1), each over Φ(i).
  Maschera4 guasto = {};
  for (std::size_t i = 1; i <= nn; i += 4) {
    if (i + 3 > nn) i = nn - 3;
    const Doppi4 sA = Quattro<Doppi4>(q.Seno.data(), i), cA = Quattro<Doppi4>(q.Coseno.data(), i);
    const Doppi4 tPhi = Quattro<Doppi4>(q.TanPhi.data(), i);
    const Doppi4 T = Quattro<Doppi4>(q.T.data(), i), R = Quattro<Doppi4>(q.R.data(), i);
    const Doppi4 fi = Quattro<Doppi4>(f, i), fp = Quattro<Doppi4>(f, i - 1);
    const Doppi4 lf = lambda * fi, lfp = lambda * fp;
    const Doppi4 dFPhi = lf * sA + cA;
    const Doppi4 Phi = (sA - lf * cA) * tPhi + dFPhi * F;
    guasto |= (Phi == 0.0) | ~(Phi - Phi == 0.0);
    const Doppi4 k = sA * F - cA * tPhi;
    const Doppi4 dFPhiP = lfp * sA + cA;
    const Doppi4 PhiP = (sA - lfp * cA) * tPhi + dFPhiP * F;
    const Doppi4 inv = 1.0 / Phi;
    Scrivi(w.Psi.data(), i, PhiP * inv);
    Scrivi(w.Q.data(), i, (R - F * T) * inv);
    Scrivi(w.Tt.data(), i, T * inv);
    Scrivi(w.AF.data(), i, dFPhiP * inv);
    Scrivi(w.CF.data(), i, dFPhi * inv);
    Scrivi(w.AL.data(), i, fp * k * inv);
    Scrivi(w.CL.data(), i, fi * k * inv);
  }
  if (!Nessuna(Stretta(guasto))) return false;
  // The chain; E(0) = 0.
  double e = 0, eF = 0, eL = 0, d = 0;
  double* E = w.E.data();
  double* EF = w.EF.data();
  double* EL = w.EL.data();
  for (std::size_t i = 1; i <= nn; ++i) {
    const double psi = w.Psi[i];
    const double eN = psi * e + w.Q[i];
    const double tt = w.Tt[i];
    // Each derivative's own product last, so that its chain waits on one product and one sum.
    const double eFN = (w.AF[i] * e - tt - w.CF[i] * eN) + psi * eF;
    const double eLN = (w.AL[i] * e - w.CL[i] * eN) + psi * eL;
    d = psi * d + tt;
    e = E[i] = eN;
    eF = EF[i] = eFN;
    eL = EL[i] = eLN;
  }
  // The moments, summed lane by lane; a last block of fewer than four takes the four last
  // slices, its lanes from primo on.
  const Doppi4 nulli = {};
  Doppi4 numL = {}, denL = {}, g2F = {}, g2L = {}, scalaM = {}, scalaF = {};
  for (std::size_t i = 1; i <= nn; i += 4) {
    Maschera4 conta = {-1, -1, -1, -1};
    if (i + 3 > nn) {
      const std::int64_t primo = static_cast<std::int64_t>(i + 3 - nn);
      i = nn - 3;
      conta = Maschera4{0, 1, 2, 3} >= primo;
    }
    const Doppi4 e0 = Quattro<Doppi4>(E, i - 1), e1 = Quattro<Doppi4>(E, i);
    const Doppi4 eF0 = Quattro<Doppi4>(EF, i - 1), eF1 = Quattro<Doppi4>(EF, i);
    const Doppi4 eL0 = Quattro<Doppi4>(EL, i - 1), eL1 = Quattro<Doppi4>(EL, i);
    const Doppi4 bt = Quattro<Doppi4>(q.BraccioE.data(), i),
                 b = Quattro<Doppi4>(q.Larghezza.data(), i);
    const Doppi4 mh = Quattro<Doppi4>(q.MomentoH.data(), i);
    const Doppi4 fi = Quattro<Doppi4>(f, i), fp = Quattro<Doppi4>(f, i - 1);
    const Doppi4 braccio = bt * (e0 + e1);
    const Doppi4 X = b * (fi * e1 + fp * e0);
    const Doppi4 lb = lambda * b;
    const Doppi4 absF =
        Assoluto(Quattro<Doppi4>(q.R.data(), i)) + Assoluto(F * Quattro<Doppi4>(q.T.data(), i));
    numL += conta ? braccio + mh : nulli;
    denL += conta ? X : nulli;
    g2F += conta ? bt * (eF0 + eF1) - lb * (fi * eF1 + fp * eF0) : nulli;
    g2L += conta ? bt * (eL0 + eL1) - lb * (fi * eL1 + fp * eL0) : nulli;
    scalaM += conta ? Assoluto(braccio) + Assoluto(mh) + Assoluto(lambda * X) : nulli;
    scalaF += conta ? absF : nulli;
  }
  auto somma = [](Doppi4 x) { return (x[0] + x[1]) + (x[2] + x[3]); };
  const double nL = somma(numL), dL = somma(denL);
  v.G1 = e;
  v.G1F = eF;
  v.G1L = eL;
  v.G2 = nL - lambda * dL;
  v.G2F = somma(g2F);
  v.G2L = somma(g2L) - dL;
  v.SommaT = d;
  v.DenL = dL;
  v.ScalaForze = somma(scalaF);
  v.ScalaMomenti = somma(scalaM);
  return true;
}

// The thrust at the exit and its derivative in λ at λ = 0, where every transfer factor ψ is 1:
// E is the running sum of r − F·t. False as Valuta.
[[gnu::always_inline]] inline bool SpintaSenzaTaglio(int n, SpencerSnello& sp, double F,
                                                     Valori& v) {
  const SpencerSnello::Conci& q = sp.Attuali;
  SpencerSnello::Passo& w = sp.Scratch;
  const std::size_t nn = static_cast<std::size_t>(n);
  const double* f = sp.Funzione.data();
  Maschera4 guasto = {};
  for (std::size_t i = 1; i <= nn; i += 4) {
    if (i + 3 > nn) i = nn - 3;
    const Doppi4 sA = Quattro<Doppi4>(q.Seno.data(), i), cA = Quattro<Doppi4>(q.Coseno.data(), i);
    const Doppi4 tPhi = Quattro<Doppi4>(q.TanPhi.data(), i);
    const Doppi4 Phi = sA * tPhi + cA * F;
    guasto |= (Phi == 0.0) | ~(Phi - Phi == 0.0);
    const Doppi4 inv = 1.0 / Phi;
    Scrivi(w.Q.data(), i,
           (Quattro<Doppi4>(q.R.data(), i) - F * Quattro<Doppi4>(q.T.data(), i)) * inv);
    Scrivi(w.CL.data(), i, (sA * F - cA * tPhi) * inv);
  }
  if (!Nessuna(Stretta(guasto))) return false;
  double e = 0, eL = 0;
  for (std::size_t i = 1; i <= nn; ++i) {
    const double eN = e + w.Q[i];
    eL += w.CL[i] * (f[i - 1] * e - f[i] * eN);
    e = eN;
  }
  v.G1 = e;
  v.G1L = eL;
  return true;
}

// How much one pass of the method's iteration (five updates of F at fixed λ, then λ from the
// moments) shrinks a small distance from the root, from the derivatives there: the spectral
// radius of that pass's linear map. Not a number when it cannot be told.
[[gnu::always_inline]] inline double ContrazioneMetodo(const Valori& v) {
  if (v.SommaT == 0 || v.DenL == 0 || v.G1F == 0) return __builtin_nan("");
  const double a = 1 + v.G1F / v.SommaT;  // one update of F at fixed λ
  const double a5 = a * a * a * a * a;
  const double pendenza = -v.G1L / v.G1F;  // how the force root moves with λ
  const double m11 = a5, m12 = (1 - a5) * pendenza;
  const double m21 = v.G2F * a5 / v.DenL;
  const double m22 = 1 + (v.G2F * (1 - a5) * pendenza + v.G2L) / v.DenL;
  const double traccia = m11 + m22, det = m11 * m22 - m12 * m21;
  const double discriminante = traccia * traccia - 4 * det;
  if (discriminante < 0) return std::sqrt(det);
  const double r = std::sqrt(discriminante);
  return std::max(std::fabs(traccia + r), std::fabs(traccia - r)) / 2;
}

// One update of F as the method makes it: the factors of every slice at F and λ (Φ = A + B·F,
// and with the f of the side before Φ′ = A′ + B′·F), the resisting and driving terms over Φ
// carried to the exit by the transfer factors ψ = Φ′ / Φ, one slice at a time from the exit in
// the method's order, their divisions four slices at a time. False where some Φ is 0: the
// method keeps that slice's earlier factors, which the full way then reproduces.
[[gnu::always_inline]] inline bool AggiornaF(std::size_t nn, const SpencerSnello::Passo& w,
                                             const SpencerSnello::Conci& q, double& F) {
  const double *A = w.A.data(), *B = w.B.data(), *AP = w.AP.data(), *BP = w.BP.data();
  double num = 0, den = 0, prodotto = 1;
  Maschera4 nullo = {};
  const double f = F;
  // Slices b..b+ultima, from the last lane down.
  auto blocco = [&](std::size_t b, int ultima) __attribute__((always_inline)) {
    const Doppi4 phi = Quattro<Doppi4>(A, b) + Quattro<Doppi4>(B, b) * f;
    const Doppi4 phiP = Quattro<Doppi4>(AP, b) + Quattro<Doppi4>(BP, b) * f;
    nullo |= phi == 0.0;
    const Doppi4 psi = phiP / phi;
    const Doppi4 t = Quattro<Doppi4>(q.T.data(), b) / phi, r = Quattro<Doppi4>(q.R.data(), b) / phi;
    for (int j = ultima; j >= 0; --j) {
      num += r[j] * prodotto;
      den += t[j] * prodotto;
      if (b + static_cast<std::size_t>(j) >= 2) prodotto *= psi[j];
    }
  };
  // Whole blocks from the exit; the first slices left over go in a block from slice 1.
  std::size_t b = nn - 3;
  for (;;) {
    blocco(b, 3);
    if (b <= 4) {
      if (b > 1) blocco(1, static_cast<int>(b) - 2);
      break;
    }
    b -= 4;
  }
  if (!Nessuna(Stretta(nullo))) return false;
  if (den != 0 && std::isfinite(num / den)) F = num / den;
  return true;
}

enum class EsitoIterazione { Convergente, NonConvergente, Lasciato };

// The quick copy of the method's iteration (see IterazioneRapida): its outer passes, and how far
// from its threshold each of the method's stop tests must be, as a share of the threshold, for
// the copy to take the method's decision; how much cancellation its sums may carry.
constexpr int kIterazioniRapide = 16;
constexpr double kMargine = 1e-4;
constexpr double kCancellazione = 1e3;

[[gnu::always_inline]] inline double Somma(Doppi4 x) { return (x[0] + x[1]) + (x[2] + x[3]); }

// A sum over the slices from the exit, each run's own in its lane with the transfer factors of
// the run: each run's sum carried across the runs after it, S3 + P3·(S2 + P2·(S1 + P1·S0)).
[[gnu::always_inline]] inline double Riporta(Doppi4 somme, Doppi4 prodotti) {
  return somme[3] + prodotti[3] * (somme[2] + prodotti[2] * (somme[1] + prodotti[1] * somme[0]));
}

// The four runs of the quick copy for n slices: where each slice goes, f, and the places past
// the last slice, whose Φ is 1 at any F and λ, ψ 1 and terms none, so that E goes through them
// unchanged.
void DisponiCorse(std::size_t nn, bool mezzoSeno, SpencerSnello& sp) {
  SpencerSnello::Corse& x = sp.Rapide;
  const double* f = sp.Funzione.data();
  const std::size_t m = (nn + 3) / 4;
  x.Passi = m;
  x.Posti.assign(nn + 1, 0);
  for (std::size_t k = 0; k < m; ++k)
    for (std::size_t j = 0; j < 4; ++j) {
      const std::size_t i = j * m + k + 1, posto = 4 * k + j;
      if (i <= nn) {
        x.Posti[i] = posto;
        x.F[posto] = f[i];
        x.FPrima[posto] = f[i - 1];
        continue;
      }
      x.Seno[posto] = 1;
      x.Coseno[posto] = 0;
      x.TanPhi[posto] = 1;
      x.T[posto] = x.R[posto] = x.MomentoH[posto] = x.F[posto] = x.FPrima[posto] = 0;
      x.Larghezza[posto] = x.BraccioE[posto] = 0;
    }
  x.Lati = static_cast<int>(nn);
  x.MezzoSeno = mezzoSeno;
}

// A quick copy of the method's iteration (IterazioneMetodo): the same start, passes, updates and
// stop tests, its arithmetic differing from the method's by rounding alone: one division per
// slice, and the sums along the slices taken in four runs at once and joined. True with the
// method's F, λ and passes, up to that rounding, when every stop test of every pass lay clear of
// its threshold by kMargine of it, no sum along the slices cancelled by more than kCancellazione
// and no update met a zero divisor; then the method, whose F and λ differ from the copy's by
// far less than those margins, takes the same decisions. False otherwise, and for a circle that
// needs more than kIterazioniRapide passes: the method's own iteration decides.
[[gnu::always_inline]] inline bool IterazioneRapida(SpencerSnello& sp, double& F, double& lambda,
                                                    double& lambdaSpinte, int& iterazioni) {
  SpencerSnello::Corse& x = sp.Rapide;
  const std::size_t m = x.Passi;
  const Doppi4 uno = Doppi4{} + 1.0;
  // Σ|R| and Σ|T| of the force equation's scale, and the moments of the horizontal forces.
  Doppi4 scalaR = {}, scalaT = {}, momentiH = {}, assolutiH = {};
  for (std::size_t k = 0; k < m; ++k) {
    const std::size_t i = 4 * k;
    scalaR += Assoluto(Quattro<Doppi4>(x.R.data(), i));
    scalaT += Assoluto(Quattro<Doppi4>(x.T.data(), i));
    const Doppi4 h = Quattro<Doppi4>(x.MomentoH.data(), i);
    momentiH += h;
    assolutiH += Assoluto(h);
  }
  const double sommaAssolutiR = Somma(scalaR), sommaAssolutiT = Somma(scalaT);
  const double sommaMomentiH = Somma(momentiH), sommaAssolutiH = Somma(assolutiH);
  F = 1.0;
  lambda = 0.0;
  for (int it = 1; it <= kIterazioniRapide; ++it) {
    iterazioni = it;
    const double Fstart = F, lambdaStart = lambda;
    for (std::size_t k = 0; k < m; ++k) {
      const std::size_t i = 4 * k;
      const Doppi4 sA = Quattro<Doppi4>(x.Seno.data(), i), cA = Quattro<Doppi4>(x.Coseno.data(), i);
      const Doppi4 tPhi = Quattro<Doppi4>(x.TanPhi.data(), i);
      const Doppi4 lf = lambda * Quattro<Doppi4>(x.F.data(), i),
                   lfp = lambda * Quattro<Doppi4>(x.FPrima.data(), i);
      Scrivi(x.A.data(), i, (sA - lf * cA) * tPhi);
      Scrivi(x.B.data(), i, lf * sA + cA);
      Scrivi(x.AP.data(), i, (sA - lfp * cA) * tPhi);
      Scrivi(x.BP.data(), i, lfp * sA + cA);
    }
    for (int passata = 0; passata < kPassateInterne; ++passata) {
      Doppi4 sommaR = {}, sommaT = {}, assolutiR = {}, assolutiT = {}, prodotto = uno;
      Maschera4 nullo = {};
      for (std::size_t k = m; k-- > 0;) {
        const std::size_t i = 4 * k;
        const Doppi4 phi = Quattro<Doppi4>(x.A.data(), i) + Quattro<Doppi4>(x.B.data(), i) * F;
        const Doppi4 phiP = Quattro<Doppi4>(x.AP.data(), i) + Quattro<Doppi4>(x.BP.data(), i) * F;
        nullo |= phi == 0.0;
        const Doppi4 inverso = 1.0 / phi;
        const Doppi4 r = Quattro<Doppi4>(x.R.data(), i) * inverso * prodotto;
        const Doppi4 t = Quattro<Doppi4>(x.T.data(), i) * inverso * prodotto;
        sommaR += r;
        sommaT += t;
        assolutiR += Assoluto(r);
        assolutiT += Assoluto(t);
        prodotto *= phiP * inverso;
      }
      if (!Nessuna(Stretta(nullo))) return false;
      const double num = Riporta(sommaR, prodotto), den = Riporta(sommaT, prodotto);
      const Doppi4 prodottoAssoluto = Assoluto(prodotto);
      if (!(Riporta(assolutiR, prodottoAssoluto) <= kCancellazione * std::fabs(num) &&
            Riporta(assolutiT, prodottoAssoluto) <= kCancellazione * std::fabs(den)))
        return false;
      const double nuovo = num / den;
      if (!(den != 0 && std::isfinite(nuovo))) return false;
      F = nuovo;
    }
    // The slice factors at the F reached; E along each run from 0 at its entry, with the
    // product of its transfer factors, which carries the E entering the run.
    Maschera4 nullo = {};
    Doppi4 e = {}, c = uno;
    for (std::size_t k = 0; k < m; ++k) {
      const std::size_t i = 4 * k;
      const Doppi4 phi = Quattro<Doppi4>(x.A.data(), i) + Quattro<Doppi4>(x.B.data(), i) * F;
      const Doppi4 phiP = Quattro<Doppi4>(x.AP.data(), i) + Quattro<Doppi4>(x.BP.data(), i) * F;
      nullo |= phi == 0.0;
      const Doppi4 inverso = 1.0 / phi;
      const Doppi4 psi = phiP * inverso;
      e = psi * e + (Quattro<Doppi4>(x.R.data(), i) - F * Quattro<Doppi4>(x.T.data(), i)) * inverso;
      c *= psi;
      Scrivi(x.E.data(), i, e);
      Scrivi(x.C.data(), i, c);
    }
    if (!Nessuna(Stretta(nullo))) return false;
    Doppi4 ingresso = {};
    for (int j = 1; j < 4; ++j) ingresso[j] = e[j - 1] + ingresso[j - 1] * c[j - 1];
    const double uscita = e[3] + ingresso[3] * c[3];
    // The moment of the whole mass.
    Doppi4 prima = ingresso, numL = {}, denL = {}, assolutiB = {}, assolutiX = {};
    for (std::size_t k = 0; k < m; ++k) {
      const std::size_t i = 4 * k;
      const Doppi4 dopo =
          Quattro<Doppi4>(x.E.data(), i) + ingresso * Quattro<Doppi4>(x.C.data(), i);
      const Doppi4 braccio = Quattro<Doppi4>(x.BraccioE.data(), i) * (prima + dopo);
      const Doppi4 X =
          Quattro<Doppi4>(x.Larghezza.data(), i) *
          (Quattro<Doppi4>(x.F.data(), i) * dopo + Quattro<Doppi4>(x.FPrima.data(), i) * prima);
      numL += braccio;
      denL += X;
      assolutiB += Assoluto(braccio);
      assolutiX += Assoluto(X);
      prima = dopo;
    }
    const double nL = Somma(numL) + sommaMomentiH, dL = Somma(denL);
    const double aB = Somma(assolutiB) + sommaAssolutiH, aX = Somma(assolutiX);
    const double scalaMomenti = aB + std::fabs(lambda) * aX;
    const double scalaForze = sommaAssolutiR + std::fabs(F) * sommaAssolutiT;
    const double residuoForze = std::fabs(uscita), residuoMomenti = std::fabs(nL - lambda * dL);
    lambdaSpinte = lambda;
    const double nuovo = nL / dL;
    if (!(dL != 0 && std::isfinite(nuovo))) return false;
    if (!(aB <= kCancellazione * std::fabs(nL) && aX <= kCancellazione * std::fabs(dL)))
      return false;
    lambda = nuovo;
    if (it >= 2) {
      // Each stop test as a share of its threshold: the method stops when none reaches 1.
      const double prove[4] = {
          std::fabs(F - Fstart) / kTolleranza, std::fabs(lambda - lambdaStart) / kTolleranza,
          residuoForze / (kTolleranza * scalaForze), residuoMomenti / (kTolleranza * scalaMomenti)};
      bool sotto = true, sopra = false;
      for (double v : {prove[0], prove[1], prove[2], prove[3]}) {
        if (!(v >= 0)) return false;
        sotto &= v <= 1 - kMargine;
        sopra |= v >= 1 + kMargine;
      }
      if (sotto) return true;
      if (!sopra) return false;
    }
  }
  return false;
}

// The method's own iteration on the slice terms of sp, as MetodoSpencerMP runs it: from F = 1 and
// λ = 0, each outer pass updates F five times at its λ and then λ from the moment of the whole
// mass, to the limit of outer passes; it stops once a pass moves neither F nor λ by the
// tolerance and both equations hold at its F and at the λ it started from. Each slice's
// arithmetic and each sum's order are the method's, so F and λ are its own to the bit. Lasciato
// where some slice factor Φ is 0.
[[gnu::always_inline]] inline EsitoIterazione IterazioneMetodo(std::size_t nn, SpencerSnello& sp,
                                                               double& F, double& lambda,
                                                               double& lambdaSpinte,
                                                               int& iterazioni) {
  const SpencerSnello::Conci& q = sp.Attuali;
  SpencerSnello::Passo& w = sp.Scratch;
  const double* f = sp.Funzione.data();
  F = 1.0;
  lambda = 0.0;
  for (int it = 1; it <= kIterazioniLambdaMassime; ++it) {
    iterazioni = it;
    const double Fstart = F, lambdaStart = lambda;
    // The parts of Φ that do not move with F, at this pass's λ.
    for (std::size_t i = 1; i <= nn; i += 4) {
      if (i + 3 > nn) i = nn - 3;
      const Doppi4 sA = Quattro<Doppi4>(q.Seno.data(), i), cA = Quattro<Doppi4>(q.Coseno.data(), i);
      const Doppi4 tPhi = Quattro<Doppi4>(q.TanPhi.data(), i);
      const Doppi4 lf = lambda * Quattro<Doppi4>(f, i), lfp = lambda * Quattro<Doppi4>(f, i - 1);
      Scrivi(w.A.data(), i, (sA - lf * cA) * tPhi);
      Scrivi(w.B.data(), i, lf * sA + cA);
      Scrivi(w.AP.data(), i, (sA - lfp * cA) * tPhi);
      Scrivi(w.BP.data(), i, lfp * sA + cA);
    }
    for (int passata = 0; passata < kPassateInterne; ++passata)
      if (!AggiornaF(nn, w, q, F)) return EsitoIterazione::Lasciato;
    // The slice factors at the F reached, four slices at a time, then in turn from the entry
    // the interslice normal forces and the moment of the whole mass.
    Maschera4 nullo = {};
    double e0 = 0, numL = 0, denL = 0, scalaMomenti = 0, scalaForze = 0;
    // Slices b+primo..b+3.
    auto blocco = [&](std::size_t b, int primo) __attribute__((always_inline)) {
      const Doppi4 phi = Quattro<Doppi4>(w.A.data(), b) + Quattro<Doppi4>(w.B.data(), b) * F;
      const Doppi4 phiP = Quattro<Doppi4>(w.AP.data(), b) + Quattro<Doppi4>(w.BP.data(), b) * F;
      nullo |= phi == 0.0;
      const Doppi4 psi = phiP / phi;
      const Doppi4 t = Quattro<Doppi4>(q.T.data(), b) / phi,
                   r = Quattro<Doppi4>(q.R.data(), b) / phi;
      for (int j = primo; j < 4; ++j) {
        const std::size_t i = b + static_cast<std::size_t>(j);
        const double e1 = (i >= 2 ? psi[j] * e0 : 0.0) + r[j] - F * t[j];
        const double braccioE = q.BraccioE[i] * (e0 + e1);
        const double momentoH = q.MomentoH[i];
        const double momentoX = q.Larghezza[i] * (f[i] * e1 + f[i - 1] * e0);
        numL += braccioE + momentoH;
        denL += momentoX;
        scalaMomenti += std::fabs(braccioE) + std::fabs(momentoH) + std::fabs(lambda * momentoX);
        scalaForze += std::fabs(q.R[i]) + std::fabs(F * q.T[i]);
        e0 = e1;
      }
    };
    std::size_t b = 1;
    for (; b + 3 <= nn; b += 4) blocco(b, 0);
    if (b <= nn) blocco(nn - 3, static_cast<int>(b + 3 - nn));
    if (!Nessuna(Stretta(nullo))) return EsitoIterazione::Lasciato;
    const double residuoForze = std::fabs(e0), residuoMomenti = std::fabs(numL - lambda * denL);
    lambdaSpinte = lambda;
    if (denL != 0 && std::isfinite(numL / denL)) lambda = numL / denL;
    if (it >= 2 && std::fabs(F - Fstart) < kTolleranza &&
        std::fabs(lambda - lambdaStart) < kTolleranza && residuoForze <= kTolleranza * scalaForze &&
        residuoMomenti <= kTolleranza * scalaMomenti)
      return EsitoIterazione::Convergente;
  }
  return EsitoIterazione::NonConvergente;
}

}  // namespace

void SpencerSnello::Dimensiona(std::size_t lati) {
  for (Conci* c : {&Attuali, &Migliori}) {
    for (auto* v :
         {&c->Seno, &c->Coseno, &c->TanPhi, &c->T, &c->N, &c->R, &c->Larghezza, &c->BraccioE,
          &c->MomentoH, &c->Lunghezza, &c->Coesione, &c->UPrimo, &c->Tiranti})
      v->assign(lati, 0.0);
    c->ForzaNeutra.assign(lati, 0.0f);
  }
  for (auto* v :
       {&Scratch.Psi, &Scratch.Q, &Scratch.Tt, &Scratch.AF, &Scratch.CF, &Scratch.AL, &Scratch.CL,
        &Scratch.E, &Scratch.EF, &Scratch.EL, &Scratch.A, &Scratch.B, &Scratch.AP, &Scratch.BP})
    v->assign(lati, 0.0);
  const std::size_t posti = lati + 4;
  for (auto* v : {&Rapide.Seno, &Rapide.Coseno, &Rapide.TanPhi, &Rapide.T, &Rapide.R,
                  &Rapide.MomentoH, &Rapide.Larghezza, &Rapide.BraccioE, &Rapide.F, &Rapide.FPrima,
                  &Rapide.A, &Rapide.B, &Rapide.AP, &Rapide.BP, &Rapide.E, &Rapide.C})
    v->assign(posti, 0.0);
  Rapide.Posti.reserve(lati);
  Rapide.Lati = -1;
  LatiFunzione = -1;
}

VARDO_VETTORIALE
bool FattoreSpencerSnello(const ParametriMetodo& pm, float kh, float kv, int funzioneInterconcio,
                          const StatoLavoro& s, const BasiSnelle& basi, double fStart,
                          SpencerSnello& sp, EsitoMetodo& e) {
  const int n = s.NumeroConci;
  const std::size_t nn = static_cast<std::size_t>(n);
  if (nn + 1 > sp.Attuali.T.size()) return false;
  const bool mezzoSeno = MezzoSenoPer(pm, funzioneInterconcio);
  if (sp.LatiFunzione != n || sp.MezzoSeno != mezzoSeno) {
    InterconcioPer(n, mezzoSeno, sp.Funzione);
    sp.LatiFunzione = n;
    sp.MezzoSeno = mezzoSeno;
  }

  // The slice terms, as MetodoSpencerMP forms them for a slice with no excess pore pressure.
  SpencerSnello::Conci& q = sp.Attuali;
  const bool opere = basi.Orizzontali != nullptr;
  if (opere && (sp.Rapide.Lati != n || sp.Rapide.MezzoSeno != mezzoSeno))
    DisponiCorse(nn, mezzoSeno, sp);
  const bool drenato = pm.CondizioneDrenaggio == 1;
  const double gammaG = pm.FattorePermanentiSfavorevoli;
  // Four slices at a time, each in a lane of its own; a last block of fewer than four takes the
  // four last slices again, which write what they wrote.
  const Doppi4 nulli = {};
  for (std::size_t i = 1; i <= nn; i += 4) {
    if (i + 3 > nn) i = nn - 3;
    const Doppi4 cA = Quattro<Doppi4>(basi.Coseni, i), sA = Quattro<Doppi4>(basi.Seni, i);
    const Doppi4 tA = Quattro<Doppi4>(basi.Tangenti, i);
    const Doppi4 L = InDoppi(Quattro<Singoli4>(s.LunghezzaBaseConci.data(), i));
    const Doppi4 b = L * cA;
    const Doppi4 W = InDoppi(Quattro<Singoli4>(s.PesoConci.data(), i));
    const Singoli4 yBase = Quattro<Singoli4>(s.YBaseMezzeriaConci.data(), i);
    const Doppi4 h = InDoppi(Quattro<Singoli4>(s.YProfiloMezzeriaConci.data(), i)) - InDoppi(yBase);
    const Doppi4 c = InDoppi(Quattro<Singoli4>(s.CoesioneBaseConci.data(), i));
    const Doppi4 tPhi = Quattro<Doppi4>(basi.TanAttriti, i);
    Doppi4 momentoAcqua = nulli, spinta = nulli;
    if (basi.Spinte != nullptr) {
      spinta = InDoppi(Quattro<Singoli4>(basi.Spinte, i));
      // The water's push at its own height over the base.
      const Doppi4 braccio = InDoppi(2.0f * (Quattro<Singoli4>(basi.QuoteSpinte, i) - yBase)) - h;
      momentoAcqua = spinta != 0.0 ? -spinta * braccio : nulli;
    }
    const Doppi4 hPrimo = (opere ? Quattro<Doppi4>(basi.Orizzontali, i) : nulli + 0.0) - spinta;
    Doppi4 uPrimo = InDoppi(Quattro<Singoli4>(s.PressioneNeutraConci.data(), i)) + 0.0;
    Scrivi(q.ForzaNeutra.data(), i, InSingoli(uPrimo * b));
    if (drenato) uPrimo = nulli;
    const Doppi4 Wd = gammaG * W;
    const Doppi4 Wv = static_cast<double>(kv) * W + Wd;
    const Doppi4 Hx = static_cast<double>(kh) * W + hPrimo;
    const Doppi4 T = Wv * sA + Hx * cA;
    const Doppi4 N = Wv * cA - Hx * sA;
    // A vertical base has no length to carry strength. Newton's way takes c·b / cos α and
    // u′·b / cos α as the base length L itself; the method's own iteration, with works, takes
    // the method's own arithmetic, so that it gives the method's bits.
    Doppi4 R, Ra = nulli;
    if (opere) {
      Ra = Quattro<Doppi4>(basi.Tiranti, i);
      R = cA != 0.0 ? c * b / cA + (N - uPrimo * b / cA) * tPhi + Ra : nulli;
    } else {
      R = cA != 0.0 ? c * L + (N - uPrimo * L) * tPhi : nulli;
    }
    Scrivi(q.Seno.data(), i, sA);
    Scrivi(q.Coseno.data(), i, cA);
    Scrivi(q.TanPhi.data(), i, tPhi);
    Scrivi(q.T.data(), i, T);
    Scrivi(q.N.data(), i, N);
    Scrivi(q.R.data(), i, R);
    Scrivi(q.Larghezza.data(), i, b);
    Scrivi(q.BraccioE.data(), i, b * tA);
    Scrivi(q.MomentoH.data(), i, Hx * h + momentoAcqua);
    Scrivi(q.Lunghezza.data(), i, L);
    Scrivi(q.Coesione.data(), i, c);
    Scrivi(q.UPrimo.data(), i, uPrimo);
    Scrivi(q.Tiranti.data(), i, Ra);
    if (opere) {
      // The same terms in the quick copy's runs.
      SpencerSnello::Corse& x = sp.Rapide;
      const Doppi4 momentoH = Hx * h + momentoAcqua, braccioE = b * tA;
      for (std::size_t l = 0; l < 4; ++l) {
        const std::size_t posto = x.Posti[i + l];
        x.Seno[posto] = sA[l];
        x.Coseno[posto] = cA[l];
        x.TanPhi[posto] = tPhi[l];
        x.T[posto] = T[l];
        x.R[posto] = R[l];
        x.MomentoH[posto] = momentoH[l];
        x.Larghezza[posto] = b[l];
        x.BraccioE[posto] = braccioE[l];
      }
    }
  }

  if (opere) {
    double F = 0, lambda = 0, lambdaSpinte = 0;
    int iterazioni = 0;
    const EsitoIterazione esito =
        IterazioneRapida(sp, F, lambda, lambdaSpinte, iterazioni)
            ? EsitoIterazione::Convergente
            : IterazioneMetodo(nn, sp, F, lambda, lambdaSpinte, iterazioni);
    if (esito == EsitoIterazione::Lasciato) return false;
    const double FS = F / pm.CoefficienteResistenzaAnalisi;
    if (esito == EsitoIterazione::NonConvergente)
      e = NessunRisultato(CausaNessunRisultato::NonConvergente, iterazioni);
    else if (!std::isfinite(F) || F <= 0 || !std::isfinite(FS) || FS <= kFsMinimoValido)
      e = NessunRisultato(CausaNessunRisultato::FuoriIntervallo, iterazioni);
    else
      e = Risultato(FS, iterazioni);
    e.Lambda = static_cast<float>(lambda);
    sp.F = F;
    sp.Lambda = lambda;
    sp.LambdaSpinte = lambdaSpinte;
    return true;
  }

  // From Bishop's factor and no interslice shear, a first step moves λ alone, to where the
  // thrust at the exit vanishes at that factor: Bishop's factor is close to the answer, and a
  // step of both from no shear at all overshoots both. Then Newton on both equations.
  double F = fStart > 0 && std::isfinite(fStart) ? fStart : 1.0, lambda = 0;
  Valori v;
  if (!SpintaSenzaTaglio(n, sp, F, v) || v.G1L == 0) return false;
  lambda = -v.G1 / v.G1L;
  if (!std::isfinite(lambda)) return false;
  bool convergente = false;
  int passi = 1;
  for (++passi; passi <= kPassiNewton; ++passi) {
    if (!Valuta(n, sp, F, lambda, v)) return false;
    const double det = v.G1F * v.G2L - v.G1L * v.G2F;
    if (det == 0 || !std::isfinite(det)) return false;
    const double dF = (v.G1L * v.G2 - v.G2L * v.G1) / det;
    const double dL = (v.G2F * v.G1 - v.G1F * v.G2) / det;
    if (!std::isfinite(dF) || !std::isfinite(dL)) return false;
    // The method's rules: both equations hold and neither F nor λ moves by the tolerance.
    const bool fermo = std::fabs(dF) < kTolleranza && std::fabs(dL) < kTolleranza &&
                       std::fabs(v.G1) <= kTolleranza * v.ScalaForze &&
                       std::fabs(v.G2) <= kTolleranza * v.ScalaMomenti;
    // A step through F = 0 goes half way there instead.
    const double FNuovo = F + dF;
    F = FNuovo > 0 ? FNuovo : F / 2;
    lambda += dL;
    if (fermo) {
      convergente = true;
      break;
    }
  }
  if (!convergente) return false;
  // Where the method's own iteration would crawl, stray or not converge, it decides.
  if (!(ContrazioneMetodo(v) < kContrazioneMassima)) return false;
  const double FS = F / pm.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(FS) || FS <= kFsMinimoValido) return false;
  sp.F = F;
  sp.Lambda = lambda;
  sp.LambdaSpinte = lambda;
  e = Risultato(FS, passi);
  e.Lambda = static_cast<float>(lambda);
  return true;
}

void ConservaSpencerSnello(SpencerSnello& sp) {
  SpencerSnello::Conci &a = sp.Attuali, &b = sp.Migliori;
  for (auto campo :
       {&SpencerSnello::Conci::Seno, &SpencerSnello::Conci::Coseno, &SpencerSnello::Conci::TanPhi,
        &SpencerSnello::Conci::T, &SpencerSnello::Conci::N, &SpencerSnello::Conci::R,
        &SpencerSnello::Conci::Larghezza, &SpencerSnello::Conci::BraccioE,
        &SpencerSnello::Conci::MomentoH, &SpencerSnello::Conci::Lunghezza,
        &SpencerSnello::Conci::Coesione, &SpencerSnello::Conci::UPrimo,
        &SpencerSnello::Conci::Tiranti})
    (a.*campo).swap(b.*campo);
  a.ForzaNeutra.swap(b.ForzaNeutra);
  sp.FMigliore = sp.F;
  sp.LambdaMigliore = sp.Lambda;
  sp.LambdaSpinteMigliore = sp.LambdaSpinte;
}

void CompletaSpencerSnello(const SpencerSnello& sp, const StatoLavoro& s, UsciteConci& u) {
  const int n = s.NumeroConci;
  const SpencerSnello::Conci& q = sp.Migliori;
  const double F = sp.FMigliore, lambda = sp.LambdaMigliore, lambdaE = sp.LambdaSpinteMigliore;
  const bool tabella = sp.LatiFunzione == n;
  auto f = [&](int i) {
    return tabella        ? sp.Funzione[static_cast<std::size_t>(i)]
           : sp.MezzoSeno ? std::sin(kPiSemisenoInterconcio * i / n)
                          : 1.0;
  };
  u.LambdaInterconcio = static_cast<float>(lambda);
  // The interslice normal forces from the entry, as the method carries them, and the base
  // forces of each slice from the two on its sides.
  double E0 = 0, f0 = f(0);
  for (int a = 1; a <= n; ++a) {
    const std::size_t j = static_cast<std::size_t>(a);
    const double sA = q.Seno[j], cA = q.Coseno[j], tPhi = q.TanPhi[j];
    const double f1 = f(a);
    const double Phi = (sA - lambdaE * f1 * cA) * tPhi + (lambdaE * f1 * sA + cA) * F;
    const double psi =
        a >= 2 ? ((sA - lambdaE * f0 * cA) * tPhi + (lambdaE * f0 * sA + cA) * F) / Phi : 0.0;
    const double E1 = (a >= 2 ? psi * E0 : 0.0) + q.R[j] / Phi - F * (q.T[j] / Phi);
    const double dE = E1 - E0;
    const double dX = lambda * (f1 * E1 - f0 * E0);
    const double L = q.Lunghezza[j], c = q.Coesione[j];
    const double Nprimo = q.N[j] - dE * sA + dX * cA - q.UPrimo[j] * L;
    u.ForzaNormaleInterconcio[j] = static_cast<float>(E1);
    u.ForzaTaglioInterconcio[j] = static_cast<float>(lambda * f1 * E1);
    u.ForzaNormaleBase[j] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[j] = static_cast<float>((Nprimo * tPhi + c * L + q.Tiranti[j]) / F);
    u.ResistenzaDisponibileConci[j] = static_cast<float>(c * L + std::fabs(Nprimo) * tPhi);
    u.ForzaNeutraConci[j] = q.ForzaNeutra[j];
    u.BaricentroBloccoY[j] = s.YProfiloMezzeriaConci[j];
    E0 = E1;
    f0 = f1;
  }
}

}  // namespace vardo

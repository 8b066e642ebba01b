#include <cmath>

#include "engine/termini_concio.h"
#include "model/costanti.h"

namespace vardo {

namespace {
constexpr double kTolleranza = 0.001;
constexpr int kIterazioniLambdaMassime = 100;
constexpr int kPassateInterne = 5;
constexpr double kFsMinimoValido = 0.3;  // factors at or below it are not trusted
}  // namespace

// Spencer (constant interslice function) and Morgenstern-Price (half-sine) with X = λ·f·E:
// an inner fixed point of F for fixed λ, carried slice by slice to the exit, and an outer
// update of λ from moment equilibrium.
EsitoMetodo MetodoSpencerMP(const ParametriMetodo& p, float kh, float kv, int funzioneInterconcio,
                            StatoLavoro& s, UsciteConci& u) {
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  u.Dimensiona(n);

  // 1. Interslice function on the sides 0..n.
  const bool mezzoSeno =
      p.FunzioneInterconcioMP != 0 && (funzioneInterconcio == 1 || funzioneInterconcio == 2);
  SpazioMetodi& w = u.Spazio;
  const std::size_t lati = static_cast<std::size_t>(n) + 1;
  std::vector<double>& f = w.FunzioneInterconcio;
  f.assign(lati, 1.0);
  if (mezzoSeno)
    for (int i = 0; i <= n; ++i) f[i] = std::sin(kPiSemisenoInterconcio * i / n);

  // 4.1 to 4.3 and 4.6: nothing here depends on F or λ, so it is formed once per slice.
  std::vector<ConcioSpencer>& q = w.ConciSpencer;
  q.assign(lati, ConcioSpencer{});
  for (int i = 1; i <= n; ++i) {
    ConcioSpencer& k = q[i];
    const double alfa = s.AlfaConci[i];
    k.L = s.LunghezzaBaseConci[i];
    s.TrigonometriaAlfa(i, k.cosA, k.sinA, k.tanA);
    k.b = k.L * k.cosA;
    k.W = s.PesoConci[i];
    k.h = AltezzaConcio(s, i);
    k.c = s.CoesioneBaseConci[i];
    // Neighbouring slices mostly lie in one layer: the tangent is worked out once for them.
    k.TanPhi = i > 1 && s.AttritoBaseConci[i] == s.AttritoBaseConci[i - 1]
                   ? q[i - 1].TanPhi
                   : std::tan(static_cast<double>(s.AttritoBaseConci[i]));
    double Ah = 0;
    ForzeTirantiConcio(s, i, k.Ra, Ah);
    k.HPrimo = ForzeOrizzontaliConcio(s, i, Ah);

    const double uBase = s.PressioneNeutraConci[i];
    k.uPrimo = uBase + SovrapressioneConcio(p, s, i, k.b, uBase * k.b);
    // The moment row takes every horizontal force at half the slice height, doubled (h); the
    // water's push acts at its own height over the base.
    const double spinta = SpintaAcquaConcio(s, i);
    k.MomentoAcqua =
        spinta != 0 ? -spinta * (2 * (s.QuotaSpintaAcquaConci[i] - s.YBaseMezzeriaConci[i]) - k.h)
                    : 0.0;
    u.ForzaNeutraConci[i] = static_cast<float>(k.uPrimo * k.b);
    if (p.CondizioneDrenaggio == 1) k.uPrimo = 0;
    u.BaricentroBloccoY[i] = s.YProfiloMezzeriaConci[i];

    k.Wd = PesoFattorizzato(p, k.W, alfa);
    const double Wv = kv * k.W + k.Wd;
    const double Hx = kh * k.W + k.HPrimo;
    k.T = Wv * k.sinA + Hx * k.cosA;
    k.N = Wv * k.cosA - Hx * k.sinA;
    // A vertical base has no length to carry strength: R stays 0.
    if (k.cosA != 0) k.R = k.c * k.b / k.cosA + (k.N - k.uPrimo * k.b / k.cosA) * k.TanPhi + k.Ra;
  }

  std::vector<double>&Phi = w.Phi, &psi = w.Psi, &t = w.T, &r = w.R, &e = w.E;
  for (std::vector<double>* v : {&Phi, &psi, &t, &r, &e}) v->assign(lati, 0.0);
  double F = 1.0, lambda = 0.0;  // 2

  // 4.4, 4.5, 4.7 for the current F and λ. A zero divisor leaves the previous value.
  const auto fattoriConci = [&] {
    for (int i = 1; i <= n; ++i) {
      const ConcioSpencer& k = q[i];
      const double Phii =
          (k.sinA - lambda * f[i] * k.cosA) * k.TanPhi + (lambda * f[i] * k.sinA + k.cosA) * F;
      if (Phii == 0) continue;
      Phi[i] = Phii;
      if (i >= 2)
        psi[i - 1] = ((k.sinA - lambda * f[i - 1] * k.cosA) * k.TanPhi +
                      (lambda * f[i - 1] * k.sinA + k.cosA) * F) /
                     Phii;
      t[i] = k.T / Phii;
      r[i] = k.R / Phii;
    }
  };

  bool convergente = false;
  int iterazioni = 0;
  for (int it = 1; it <= kIterazioniLambdaMassime; ++it) {  // 3
    iterazioni = it;
    const double Fstart = F, lambdaStart = lambda;
    for (int passata = 0; passata < kPassateInterne; ++passata) {
      fattoriConci();
      // 5: the resisting and driving forces carried to the exit by the transfer factors.
      double num = 0, den = 0, prodotto = 1;
      for (int i = n; i >= 1; --i) {
        num += r[i] * prodotto;
        den += t[i] * prodotto;
        if (i >= 2) prodotto *= psi[i - 1];
      }
      if (den != 0 && std::isfinite(num / den)) F = num / den;
    }
    fattoriConci();  // 6
    // 7: interslice normal forces from the entry.
    e[0] = 0;
    for (int i = 1; i <= n; ++i) e[i] = (i >= 2 ? psi[i - 1] * e[i - 1] : 0.0) + r[i] - F * t[i];
    // 8: λ from moment equilibrium of the whole mass.
    double numL = 0, denL = 0, scalaMomenti = 0, scalaForze = 0;
    for (int i = 1; i <= n; ++i) {
      const ConcioSpencer& k = q[i];
      const double braccioE = k.b * k.tanA * (e[i - 1] + e[i]);
      const double momentoH = (kh * k.W + k.HPrimo) * k.h + k.MomentoAcqua;
      const double momentoX = k.b * (f[i] * e[i] + f[i - 1] * e[i - 1]);
      numL += braccioE + momentoH;
      denL += momentoX;
      scalaMomenti += std::fabs(braccioE) + std::fabs(momentoH) + std::fabs(lambda * momentoX);
      scalaForze += std::fabs(k.R) + std::fabs(F * k.T);
    }
    // What the current F and λ leave unbalanced: the thrust at the exit (force equilibrium)
    // and the moment of the whole mass.
    const double residuoForze = std::fabs(e[n]), residuoMomenti = std::fabs(numL - lambda * denL);
    if (denL != 0 && std::isfinite(numL / denL)) lambda = numL / denL;
    // 9: a first pass may land on a force factor near the starting 1 with λ still moving, so
    // the answer is taken only once F and λ have both settled and both equations hold.
    if (it >= 2 && std::fabs(F - Fstart) < kTolleranza &&
        std::fabs(lambda - lambdaStart) < kTolleranza && residuoForze <= kTolleranza * scalaForze &&
        residuoMomenti <= kTolleranza * scalaMomenti) {
      convergente = true;
      break;
    }
  }
  u.LambdaInterconcio = static_cast<float>(lambda);  // 10

  if (!convergente) {
    EsitoMetodo esito = NessunRisultato(CausaNessunRisultato::NonConvergente, iterazioni);
    esito.Lambda = static_cast<float>(lambda);
    return esito;
  }
  if (!std::isfinite(F) || F <= 0) {  // 11
    EsitoMetodo esito = NessunRisultato(CausaNessunRisultato::FuoriIntervallo, iterazioni);
    esito.Lambda = static_cast<float>(lambda);
    return esito;
  }

  // 12: per-slice forces. E(j) acts on the side shared with slice j+1; E(j) pushes slice j
  // towards lower x and E(j−1) towards higher x, the same sense in which step 7 solved them.
  for (int j = 1; j <= n; ++j) {
    const ConcioSpencer& k = q[j];
    const double dE = e[j] - e[j - 1];
    const double dX = lambda * (f[j] * e[j] - f[j - 1] * e[j - 1]);
    const double Nprimo = k.N - dE * k.sinA + dX * k.cosA - k.uPrimo * k.L;
    u.ForzaNormaleInterconcio[j] = static_cast<float>(e[j]);
    u.ForzaTaglioInterconcio[j] = static_cast<float>(lambda * f[j] * e[j]);
    u.ForzaNormaleBase[j] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[j] = static_cast<float>((Nprimo * k.TanPhi + k.c * k.L + k.Ra) / F);
    u.ResistenzaDisponibileConci[j] = static_cast<float>(k.c * k.L + std::fabs(Nprimo) * k.TanPhi);
  }

  // 13
  const double FS = F / p.CoefficienteResistenzaAnalisi;
  EsitoMetodo esito = (!std::isfinite(FS) || FS <= kFsMinimoValido)
                          ? NessunRisultato(CausaNessunRisultato::FuoriIntervallo, iterazioni)
                          : Risultato(FS, iterazioni);
  esito.Lambda = static_cast<float>(lambda);
  return esito;
}

}  // namespace vardo

#include <cmath>

#include "engine/termini_concio.h"

namespace vardo {

namespace {
constexpr double kFsMinimoFinale = 0.001;
}  // namespace

// Simplified Bishop: moment equilibrium about the centre, interslice shear neglected.
EsitoMetodo MetodoBishop(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                         UsciteConci& u) {
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  u.Dimensiona(n);

  // The slice terms, the numerators of the resisting terms and the driving moment do not
  // depend on F: form them once.
  const std::vector<TerminiConcio>& k = u.Spazio.Termini;
  const TerminiIterati& c = u.Spazio.Iterati;
  const double sommaD = FormaTerminiIterativi(p, kh, kv, s, u, SommaMotrice::MomentoCerchio);

  const EsitoPassate passi =
      PassateIterative(c, n, sommaD, SommaMotrice::MomentoCerchio, IteratiAmmessi::TraZeroEVenti);
  const double Fp = passi.Fp;
  const int passate = passi.Passate;
  if (passi.Causa != CausaNessunRisultato::Nessuna) return NessunRisultato(passi.Causa, passate);

  // The base forces of the converged pass, which started from Fp.
  const double inverso = 1 / Fp;
  for (int i = 1; i <= n; ++i) {
    const TerminiConcio& t = k[i];
    const double mA = c.MAlfa(static_cast<std::size_t>(i), inverso);
    const double Nprimo = ((t.Wd - t.U) - t.c * t.b * t.TanAlfa / Fp) / mA;
    u.ForzaNormaleBase[i] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[i] =
        static_cast<float>(c.Numeratore[static_cast<std::size_t>(i)] / mA / Fp);
    u.ResistenzaDisponibileConci[i] = static_cast<float>(t.c * t.L + Nprimo * t.TanPhi);
  }
  return RisultatoBishop(p, Fp, passate);
}

EsitoMetodo RisultatoBishop(const ParametriMetodo& p, double Fp, int passate) {
  // The factor with which the converged pass started.
  const double risultato = Fp / p.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(risultato) || risultato <= kFsMinimoFinale)
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
  return Risultato(risultato, passate);
}

}  // namespace vardo

#include <cmath>

#include "engine/termini_concio.h"

namespace vardo {

// Simplified Janbu: horizontal force equilibrium, then the correction factor f0.
EsitoMetodo MetodoJanbu(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                        UsciteConci& u, float& FattoreCorrezioneJanbu) {
  // The repair of a correction factor not above 0 holds whatever the outcome.
  if (!(FattoreCorrezioneJanbu > 0)) FattoreCorrezioneJanbu = 1;
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  u.Dimensiona(n);

  // The slice terms, the numerators of the resisting terms and the driving force do not
  // depend on F: form them once.
  const std::vector<TerminiConcio>& k = u.Spazio.Termini;
  const TerminiIterati& c = u.Spazio.Iterati;
  const double sommaD = FormaTerminiIterativi(p, kh, kv, s, u, SommaMotrice::ForzaOrizzontale);

  const EsitoPassate passi =
      PassateIterative(c, n, sommaD, SommaMotrice::ForzaOrizzontale, IteratiAmmessi::SoloNumeri);
  const double Fp = passi.Fp, FS = passi.FS;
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
        static_cast<float>(c.Numeratore[static_cast<std::size_t>(i)] /
                           (mA * c.CosAlfa[static_cast<std::size_t>(i)]) / Fp);
    u.ResistenzaDisponibileConci[i] = static_cast<float>(t.c * t.L + Nprimo * t.TanPhi);
  }
  return RisultatoJanbu(p, FS, FattoreCorrezioneJanbu, passate);
}

EsitoMetodo RisultatoJanbu(const ParametriMetodo& p, double FS, float fattoreCorrezione,
                           int passate) {
  if (FS <= 0 || FS > kFsMassimoValido)
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
  // The converged factor times the correction factor.
  const double f0 = fattoreCorrezione;
  const double risultato = f0 * FS / p.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(risultato) || risultato <= 0)
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
  return Risultato(risultato, passate);
}

}  // namespace vardo

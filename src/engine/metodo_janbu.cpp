#include <cmath>

#include "engine/termini_concio.h"

namespace vardo {

namespace {
constexpr double kFsIniziale = 30.0;
constexpr double kTolleranza = 0.001;
constexpr int kPassateMassime = 500;
constexpr double kMAlfaMinimo = 0.2;
}  // namespace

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

  double Fp = kFsIniziale, FS = kFsIniziale;
  int passate = 0;
  const CausaNessunRisultato causa = PassateJanbu(c, n, sommaD, Fp, FS, passate);
  if (causa != CausaNessunRisultato::Nessuna) return NessunRisultato(causa, passate);
  // The base forces of the converged pass, which started from Fp.
  const double inverso = 1 / Fp;
  for (int i = 1; i <= n; ++i) {
    const TerminiConcio& t = k[i];
    const double mA = c.MAlfa(static_cast<std::size_t>(i), inverso);
    const double Nprimo = ((t.Wd - t.U) - t.c * t.b * t.TanAlfa / Fp) / mA;
    u.ForzaNormaleBase[i] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[i] = static_cast<float>(c.Numeratore[static_cast<std::size_t>(i)] / (mA * c.CosAlfa[static_cast<std::size_t>(i)]) / Fp);
    u.ResistenzaDisponibileConci[i] = static_cast<float>(t.c * t.L + Nprimo * t.TanPhi);
  }
  return RisultatoJanbu(p, FS, FattoreCorrezioneJanbu, passate);
}

CausaNessunRisultato PassateJanbu(const TerminiIterati& c, int n, double sommaD, double& Fp, double& FS,
                                  int& passate) {
  FS = kFsIniziale;
  Fp = FS;
  passate = 0;
  for (;;) {
    Fp = FS;
    const double inverso = 1 / Fp;
    bool ripido = false;
    const double sommaR = SommaResistenze<true>(c, n, inverso, kMAlfaMinimo, ripido);
    if (ripido) {
      ++passate;
      return CausaNessunRisultato::MAlfaTroppoPiccolo;
    }
    // The iterate may leave 0..20 on its way; only the converged value is judged.
    if (sommaD == 0) {
      ++passate;
      return CausaNessunRisultato::ForzeMotriciNulle;
    }
    FS = sommaR / sommaD;
    ++passate;
    if (!std::isfinite(FS)) return CausaNessunRisultato::FuoriIntervallo;
    if (passate > kPassateMassime) return CausaNessunRisultato::NonConvergente;
    if (std::fabs(FS - Fp) < kTolleranza) return CausaNessunRisultato::Nessuna;
  }
}

EsitoMetodo RisultatoJanbu(const ParametriMetodo& p, double FS, float fattoreCorrezione, int passate) {
  if (FS <= 0 || FS > kFsMassimoValido) return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
  // The converged factor times the correction factor.
  const double f0 = fattoreCorrezione;
  const double risultato = f0 * FS / p.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(risultato) || risultato <= 0)
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
  return Risultato(risultato, passate);
}

}  // namespace vardo

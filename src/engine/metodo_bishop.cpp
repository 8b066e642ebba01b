#include <cmath>

#include "engine/termini_concio.h"

namespace vardo {

namespace {
constexpr double kFsIniziale = 30.0;
constexpr double kTolleranza = 0.001;
constexpr int kPassateMassime = 500;
constexpr double kMAlfaMinimo = 0.2;     // below it the slice base is too steep for the method
constexpr double kFsMinimoFinale = 0.001;
}  // namespace

// Simplified Bishop: moment equilibrium about the centre, interslice shear neglected.
EsitoMetodo MetodoBishop(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                         UsciteConci& u) {
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  u.Dimensiona(n);

  // The slice terms do not depend on F: form them once.
  std::vector<TerminiConcio>& k = u.Spazio.Termini;
  k.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    k[i] = CalcolaTerminiConcio(p, kh, s, i, LunghezzaPressione::LarghezzaB);
    u.ForzaNeutraConci[i] = static_cast<float>(k[i].UNeutra);
  }

  double FS = kFsIniziale;  // B1
  int passate = 0;
  for (;;) {
    const double Fp = FS;  // B2
    double sommaR = 0, sommaD = 0;
    for (int i = 1; i <= n; ++i) {  // B3
      const TerminiConcio& t = k[i];
      const double cosA = t.CosAlfa, sinA = t.SinAlfa, tanA = t.TanAlfa;
      const double mAlfa = cosA * (1 + tanA * t.TanPhi / Fp);
      if (mAlfa <= kMAlfaMinimo)
        return NessunRisultato(CausaNessunRisultato::MAlfaTroppoPiccolo, passate + 1);
      const double Ri = (t.c * t.b + (t.Wd - t.U) * t.TanPhi + t.Ra) / mAlfa;
      const double D = (kv * t.W + t.Wd) * sinA + t.H * cosA;
      sommaR += Ri;
      sommaD += D;
      // B4
      const double Nprimo = ((t.Wd - t.U) - t.c * t.b * tanA / Fp) / mAlfa;
      u.ForzaNormaleBase[i] = static_cast<float>(Nprimo);
      u.ForzaTangenzialeBase[i] = static_cast<float>(Ri / Fp);
      u.ResistenzaDisponibileConci[i] = static_cast<float>(t.c * t.L + Nprimo * t.TanPhi);
    }
    // B5: with nothing driving, the ratio has no meaning.
    if (sommaD == 0) return NessunRisultato(CausaNessunRisultato::ForzeMotriciNulle, passate + 1);
    FS = sommaR / sommaD;
    ++passate;
    // B6
    if (!std::isfinite(FS) || FS <= 0 || FS > kFsMassimoValido)
      return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
    if (passate > kPassateMassime) return NessunRisultato(CausaNessunRisultato::NonConvergente, passate);
    if (std::fabs(FS - Fp) < kTolleranza) {
      // B7: the factor with which the converged pass started.
      const double risultato = Fp / p.CoefficienteResistenzaAnalisi;
      if (!std::isfinite(risultato) || risultato <= kFsMinimoFinale)
        return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
      return Risultato(risultato, passate);
    }
  }
}

}  // namespace vardo

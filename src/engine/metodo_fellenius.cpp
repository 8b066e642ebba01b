#include <cmath>

#include "engine/termini_concio.h"

namespace vardo {

// Ordinary method of slices: base forces from the slice alone, no interslice forces.
EsitoMetodo MetodoFellenius(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                            UsciteConci& u) {
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  u.Dimensiona(n);

  double sommaR = 0, sommaT = 0;
  // The slice terms in place in the scratch, with each slice's pore force into the table.
  const std::vector<TerminiConcio>& termini =
      FormaTerminiConci(p, kh, s, LunghezzaPressione::BaseL, u);
  for (int i = 1; i <= n; ++i) {
    const TerminiConcio& k = termini[static_cast<std::size_t>(i)];
    const double sinA = k.SinAlfa, cosA = k.CosAlfa;
    // The vertical seismic force presses the base but does not drive. The pore force is
    // taken as u·b·cos α and the free water's push is left out of N′: the water pressing on
    // every face of a slice is then its buoyancy, as the method has no interslice forces to
    // carry the water's thrust on the sides.
    const double Nprimo =
        (kv * k.W + k.Wd) * cosA - (k.H + SpintaAcquaConcio(s, i)) * sinA - k.U * cosA * cosA;
    const double T = k.Wd * sinA + k.H * cosA + BraccioSpintaAcqua(s, i);
    const double disponibile = k.c * k.L + Nprimo * k.TanPhi;
    double R = disponibile + k.Ra;
    if (R < 0) R = 0;
    // The base forces of the slice, as the stored surface shows them.
    u.ForzaNormaleBase[i] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[i] = static_cast<float>(T);
    u.ResistenzaDisponibileConci[i] = static_cast<float>(disponibile);
    sommaR += R;
    sommaT += T;
  }
  // Nothing drives the mass, so there is no factor to report.
  if (sommaT == 0) return NessunRisultato(CausaNessunRisultato::ForzeMotriciNulle, 1);
  const double FS = (sommaR / sommaT) / p.CoefficienteResistenzaAnalisi;
  // A factor that is not a number, not above 0 or beyond the valid range is no result.
  if (!std::isfinite(FS) || FS <= 0 || FS > kFsMassimoValido)
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, 1);
  return Risultato(FS, 1);
}

}  // namespace vardo

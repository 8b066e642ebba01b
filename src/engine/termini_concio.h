#pragma once
// Slice terms shared by every limit-equilibrium method: pore force with the seismic excess,
// anchor forces, horizontal forces and the partial factor on weights (TerminiConcio, in
// metodi.h with the scratch that holds it).
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/metodi.h"

namespace vardo {

// Largest factor a method reports as a result.
inline constexpr double kFsMassimoValido = 20.0;

inline EsitoMetodo NessunRisultato(CausaNessunRisultato causa, int passate = 0) {
  EsitoMetodo e;
  e.HaRisultato = false;
  e.FS = kFsNessunRisultato;
  e.Causa = causa;
  e.Passate = passate;
  return e;
}

inline EsitoMetodo Risultato(double fs, int passate) {
  EsitoMetodo e;
  e.HaRisultato = true;
  e.FS = static_cast<float>(fs);
  e.Causa = CausaNessunRisultato::Nessuna;
  e.Passate = passate;
  return e;
}

// True when the slice count is at least 1 and every array the methods read holds 1..n.
bool ArrayConciValidi(const StatoLavoro& s);

// Slice height on its mid line. This and the three below are inline, with the common case
// (no excess pore pressure, no anchor on the slice) worked out in place: the methods call them
// for every slice of every trial surface.
inline double AltezzaConcio(const StatoLavoro& s, int i) {
  return static_cast<double>(s.YProfiloMezzeriaConci[i]) - s.YBaseMezzeriaConci[i];
}

// SovrapressioneConcio when an excess is to be worked out.
double SovrapressioneCalcolata(const ParametriMetodo& p, StatoLavoro& s, int i, double l,
                               double U0);

// Excess pore pressure at the base of slice i for the pore force U0 spread over ℓ;
// written into SovrapressioneConci(i), never negative.
inline double SovrapressioneConcio(const ParametriMetodo& p, StatoLavoro& s, int i, double l,
                                   double U0) {
  if (p.IncrementoPressioniNeutre > 0 && U0 > 0 && p.AccelerazioneMaxSuG > 0 &&
      p.SovrapressioneBase)
    return SovrapressioneCalcolata(p, s, i, l, U0);
  s.SovrapressioneConci[i] = 0.0f;
  return 0;
}

// ForzeTirantiConcio for a slice that carries an anchor.
void ForzeTirantiCalcolate(const StatoLavoro& s, int i, int tipo, double& Ra, double& Ah);

// The resisting force along the base Ra and horizontal force Ah of the slice's anchors.
inline void ForzeTirantiConcio(const StatoLavoro& s, int i, double& Ra, double& Ah) {
  Ra = 0;
  Ah = 0;
  const int tipo = s.TipoTiranteConcio[i];
  if (tipo != 10 && tipo != 11 && tipo != 12) return;
  ForzeTirantiCalcolate(s, i, tipo, Ra, Ah);
}

// The push of free water on the top of slice i, towards higher x (0 for none). This and the
// two below are inline: the methods call them for every slice of every trial surface.
inline double SpintaAcquaConcio(const StatoLavoro& s, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < s.SpintaAcquaConci.size()
             ? s.SpintaAcquaConci[static_cast<std::size_t>(i)]
             : 0.0;
}

// The horizontal forces on slice i without kh·W, C − Ah − M − Rf − O, less the push of free water
// on the slice top.
inline double ForzeOrizzontaliConcio(const StatoLavoro& s, int i, double Ah) {
  return static_cast<double>(s.CarichiConcentratiConci[i]) - Ah - s.ForzaMuriConci[i] -
         s.ForzaRinforziConci[i] - s.ForzaOpereConci[i] - SpintaAcquaConcio(s, i);
}

// What the moment methods of a circle add to the slice's driving term H cos α so that the
// water's push acts at its own height, not at the base: its moment about the centre over R.
inline double BraccioSpintaAcqua(const StatoLavoro& s, int i) {
  const double spinta = SpintaAcquaConcio(s, i);
  if (spinta == 0.0 || !(s.RcCorrente > 0.0f)) return 0.0;
  double coseno = 0, seno = 0, tangente = 0;
  s.TrigonometriaAlfa(i, coseno, seno, tangente);
  const double quota = s.QuotaSpintaAcquaConci[static_cast<std::size_t>(i)];
  return -spinta * ((s.YcCorrente - quota) / s.RcCorrente - coseno);
}

// The factored weight γG·W, the unfavourable factor for α ≥ 0 and the favourable one for α < 0.
inline double PesoFattorizzato(const ParametriMetodo& p, double W, double alfa) {
  const double gammaG = alfa >= 0 ? p.FattorePermanentiSfavorevoli : p.FattorePermanentiFavorevoli;
  return gammaG * W;
}

// The length ℓ over which a method spreads the pore pressure.
enum class LunghezzaPressione { BaseL, LarghezzaB };

// The terms of slice i: pore forces, strength, anchor, horizontal force, factored weight. On rock
// slopes the base strength is replaced by the rock-mass strength under the resulting pore force.
// precedente, the terms of the slice before, lends its tan φ when the friction angle is the same.
TerminiConcio CalcolaTerminiConcio(const ParametriMetodo& p, float kh, StatoLavoro& s, int i,
                                   LunghezzaPressione l, const TerminiConcio* precedente = nullptr);

// The terms of slices 1..n into u's scratch (element 0 unused), with each slice's pore force
// into the slice table; they do not depend on F, so an iterating method forms them once.
std::vector<TerminiConcio>& FormaTerminiConci(const ParametriMetodo& p, float kh, StatoLavoro& s,
                                              LunghezzaPressione l, UsciteConci& u);

// The F-independent parts of mα and of the resisting term, from the terms k (1..n), into u's
// scratch.
const TerminiIterati& FormaTerminiIterati(const std::vector<TerminiConcio>& k, UsciteConci& u);

// The driving sum an iterating method forms with its terms: Bishop's moment about the centre
// over R, Σ (kv·W + Wd) sin α + H cos α with the free water's push at its own height; Janbu's
// horizontal force, Σ (kv·W + Wd) tan α + H.
enum class SommaMotrice { MomentoCerchio, ForzaOrizzontale };

// The terms of an iterating method over the width b: FormaTerminiConci, FormaTerminiIterati and
// the driving sum, which it returns. When the base strength is the soil's (not rock) and the
// slicer's trigonometry covers every slice, in one pass over the slices with the same arithmetic
// in the same order, keeping in u's scratch only the terms the base forces read (Wd, U, c, b, L,
// tan α, φ, tan φ).
double FormaTerminiIterativi(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                             UsciteConci& u, SommaMotrice somma);

// Σ Numeratore / (mα s) over slices 1..n (over mα s cos α for Janbu's horizontal terms), where
// mα s = cos α (s + tan α tan φ f): s 1 and f 1 / F give mα itself; s ΣR > 0 and f ΣD of the pass
// before give mα ΣR at F = ΣR / ΣD, with no division for F in the chain from one pass to the
// next. ripido is set when some mα s is at or below mAlfaMinimo (the least mα, times s). Eight
// slices per step, then four, then the four last for the rest, so that their divisions, the
// bulk of a pass, overlap and no slice waits for the sum of the others: with Corsie 4 in one
// register of four (processors with AVX), with Corsie 2 as two pairs. Both pair the same slices
// and add the four partial sums in the same order, and so give the same bits.
template <bool Orizzontale, int Corsie>
[[gnu::always_inline]] inline double SommaResistenze(const TerminiIterati& c, int n, double scala,
                                                     double f, double mAlfaMinimo, bool& ripido) {
  static_assert(Corsie == 2 || Corsie == 4);
  using Coppia = double __attribute__((vector_size(16)));
  using Quattro = double __attribute__((vector_size(32)));
  using Vettore = std::conditional_t<Corsie == 4, Quattro, Coppia>;
  constexpr int kMezzi = 4 / Corsie;  // registers per step of four slices
  const double* cosA = c.CosAlfa.data();
  const double* q = c.TanProdotto.data();
  const double* N = c.Numeratore.data();
  Vettore somma[kMezzi] = {};
  Vettore minimo[kMezzi];
  const Vettore uno = Vettore{} + 1, s = uno * scala;
  for (auto& m : minimo) m = uno * std::numeric_limits<double>::infinity();
  // The numerators of slices k.. and their divisors, one lane each.
  auto termine = [&](int h, int k, Vettore& Ni, Vettore& divisore) __attribute__((always_inline)) {
    Vettore ca, qi;
    __builtin_memcpy(&ca, cosA + k, sizeof ca);
    __builtin_memcpy(&qi, q + k, sizeof qi);
    __builtin_memcpy(&Ni, N + k, sizeof Ni);
    const Vettore mA = ca * (s + qi * f);
    minimo[h] = mA < minimo[h] ? mA : minimo[h];
    divisore = Orizzontale ? mA * ca : mA;
  };
  int i = 1;
  // Two blocks of four share one division, a / b + c / d as (a d + c b) / (b d): the divisions,
  // not the products, set the pace of a pass. The divisors are mα s, bounded away from zero for
  // any pass whose sum counts.
  for (; i + 7 <= n; i += 8) {
    for (int h = 0; h < kMezzi; ++h) {
      Vettore a, b, c2, d;
      termine(h, i + h * Corsie, a, b);
      termine(h, i + 4 + h * Corsie, c2, d);
      somma[h] += (a * d + c2 * b) / (b * d);
    }
  }
  for (; i + 3 <= n; i += 4) {
    for (int h = 0; h < kMezzi; ++h) {
      Vettore a, b;
      termine(h, i + h * Corsie, a, b);
      somma[h] += a / b;
    }
  }
  if (i <= n && n >= 4) {
    // A last block of fewer than four as the four last slices, those already summed left out.
    const int salta = i - (n - 3);
    for (int h = 0; h < kMezzi; ++h) {
      Vettore a, b, corsia;
      for (int j = 0; j < Corsie; ++j) corsia[j] = h * Corsie + j;
      termine(h, n - 3 + h * Corsie, a, b);
      a = corsia < salta ? Vettore{} : a;
      somma[h] += a / b;
    }
    i = n + 1;
  }
  double parziale[4], minimi[4];
  __builtin_memcpy(parziale, somma, sizeof parziale);
  __builtin_memcpy(minimi, minimo, sizeof minimi);
  double totale = (parziale[0] + parziale[1]) + (parziale[2] + parziale[3]);
  bool basso = minimi[0] <= mAlfaMinimo || minimi[1] <= mAlfaMinimo || minimi[2] <= mAlfaMinimo ||
               minimi[3] <= mAlfaMinimo;
  for (; i <= n; ++i) {
    const double mA = cosA[i] * (scala + q[i] * f);
    basso = basso || mA <= mAlfaMinimo;
    totale += N[i] / (Orizzontale ? mA * cosA[i] : mA);
  }
  ripido = basso;
  return totale;
}

// The passes of simplified Bishop (moments about the centre) or simplified Janbu (horizontal
// forces) over the terms c of slices 1..n with the driving sum sommaD: from F = 30 until two
// passes differ by less than 0.001, at most 500 passes; an mα at or below 0.2 ends them. Causa
// Nessuna with the factor the converged pass started from in Fp and its outcome in FS, or the
// cause that gives no result; Passate counts the passes either way. Every iterate must lie in
// 0..20 (Bishop), or need only be a number (Janbu judges the converged value alone).
enum class IteratiAmmessi { TraZeroEVenti, SoloNumeri };
struct EsitoPassate {
  CausaNessunRisultato Causa = CausaNessunRisultato::Nessuna;
  double Fp = 0.0, FS = 0.0;
  int Passate = 0;
};
EsitoPassate PassateIterative(const TerminiIterati& c, int n, double sommaD, SommaMotrice somma,
                              IteratiAmmessi iterati);

// Bishop's outcome for the converged factor Fp: Fp over the resistance coefficient, or no
// result when that is not a number or not above the smallest valid factor.
EsitoMetodo RisultatoBishop(const ParametriMetodo& p, double Fp, int passate);

// Janbu's outcome for the converged factor FS and the correction factor: no result when FS lies
// outside the valid range or the corrected factor is not a number or not above 0.
EsitoMetodo RisultatoJanbu(const ParametriMetodo& p, double FS, float fattoreCorrezione,
                           int passate);

}  // namespace vardo

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/cerchio_snello_metodi.h"
#include "engine/forze_conci.h"
#include "engine/termini_concio.h"
#include "engine/vettoriale.h"

// The four-slice helpers are always inlined: the warning on passing wide vectors does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "model/array_util.h"

namespace vardo {

namespace {
constexpr double kPassoScansione = 0.01;
constexpr double kFsPrimaProva = 1.0;
constexpr double kFsMassimoScansione = 11.0;
constexpr double kFsMinimoScansione = 0.01;
constexpr double kTolleranzaBisezione = 1e-5;
constexpr double kDenominatoreNullo = 0.0001;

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

// The fixed terms of the slices, one array per term over 1..n, as one trial reads them.
struct TerminiSarma {
  const double *TanPhi, *tanA, *cosA, *cos2, *tanProdotto, *numeratore, *WtanA, *Ha, *Altre;
  const double *dX, *yy, *xx, *xW, *Mc, *yaHa;
  double HaUltimo, sommaW;
  double* a;  // a of each slice at the last trial, then its tan δ and its poles, lati apart
  double* tanDelta;
  int n;
  std::size_t lati;
};

// One trial F: the slice terms a_i, tan δ_i and whether the slice has passed a pole (1) or
// not (0) into the three arrays from e, each slice on its own, four at a time (the arrays run
// on past n, see Tratta), summed lane by lane; then the scale λ and the acceleration K. A
// trial is valid when no slice term has passed a pole: m_i and tan δ_i are continuous in F
// between two valid trials, so a change of sign of K − kh there is a root.
VARDO_VETTORIALE
void TerminiProva(const TerminiSarma& termini, double F, double* e, double* somme) {
  // A copy of the arrays' places, which the stores into e cannot change.
  const TerminiSarma t = termini;
  const std::size_t lati = t.lati;
  const Doppi4 uno = Doppi4{} + 1.0;
  Maschera4 poli = {};
  const std::size_t n = static_cast<std::size_t>(t.n);
  const Doppi4 nulli = {};
  Doppi4 sommaA = nulli, S1 = nulli, S2 = nulli, S3 = nulli;
  // One division a trial and one a slice: divisions set the pace of a trial.
  const double inverso = 1.0 / F;
  for (std::size_t i = 1; i <= n; i += 4) {
    const Doppi4 TanPhi = Quattro<Doppi4>(t.TanPhi, i), tanA = Quattro<Doppi4>(t.tanA, i);
    const Doppi4 tanPhiPrimo = TanPhi * inverso;
    const Doppi4 unoPiu = 1.0 + tanPhiPrimo * tanA;
    const Doppi4 mDen =
        Quattro<Doppi4>(t.cos2, i) * (1.0 + Quattro<Doppi4>(t.tanProdotto, i) * inverso);
    const Maschera4 polo = ~(mDen > 0.0) | ~(Quattro<Doppi4>(t.cosA, i) * unoPiu > 0.0);
    poli |= polo;
    // 1 / mα and 1 / (1 + tan φ' tan α) from one division; a slice past a pole makes the
    // trial invalid, whatever its terms.
    const Doppi4 r = 1.0 / (mDen * unoPiu);
    const Doppi4 tanDelta = (tanPhiPrimo - tanA) * (mDen * r);
    const Doppi4 m = unoPiu * r;
    const Doppi4 a = Quattro<Doppi4>(t.numeratore, i) * inverso * m - Quattro<Doppi4>(t.WtanA, i) +
                     Quattro<Doppi4>(t.Ha, i) + Quattro<Doppi4>(t.Altre, i);
    Scrivi(e, i, a);
    Scrivi(e + lati, i, tanDelta);
    Scrivi(e + 2 * lati, i, polo ? uno : nulli);
    const Doppi4 dX = Quattro<Doppi4>(t.dX, i), yy = Quattro<Doppi4>(t.yy, i);
    sommaA += a;
    S1 += dX * tanDelta;
    S2 += dX * (yy * tanDelta + Quattro<Doppi4>(t.xx, i));
    S3 += Quattro<Doppi4>(t.xW, i) + yy * a + Quattro<Doppi4>(t.Mc, i) + Quattro<Doppi4>(t.yaHa, i);
  }
  auto somma = [](Doppi4 v) { return (v[0] + v[1]) + (v[2] + v[3]); };
  somme[0] = somma(sommaA);
  somme[1] = somma(S1);
  somme[2] = somma(S2);
  somme[3] = somma(S3);
  somme[4] = (poli[0] | poli[1] | poli[2] | poli[3]) == 0 ? 1.0 : 0.0;
}

// One trial F, its slice terms into the place e.
ProvaSarma Prova(const TerminiSarma& t, double F, double* e) {
  double somme[5];
  TerminiProva(t, F, e, somme);
  ProvaSarma r;
  r.Valida = somme[4] != 0;
  double sommaA = somme[0], S2 = somme[2];
  const double S1 = somme[1], S3 = somme[3];
  if (S2 == 0) S2 = kDenominatoreNullo;
  sommaA -= t.HaUltimo;
  r.lambda = S3 / S2;
  r.K = (sommaA - r.lambda * S1) / t.sommaW;
  if (!std::isfinite(r.K) || !std::isfinite(r.lambda)) r.Valida = false;
  return r;
}

// One trial F, its slice terms kept for the slice results.
ProvaSarma Prova(const TerminiSarma& t, double F) { return Prova(t, F, t.a); }

// What a range of trial factors is shown to give throughout.
enum class TratteSarma { Ignoto, Sopra, Sotto, NonValide };

// The trials between two ends whose slice terms their trials gave, e1 and e2: every one valid with
// K − kh of one sign, every one past a pole, or not known. Between two factors every slice term
// is monotone in 1 / F (m_i and tan δ_i are ratios of terms linear in it, a_i grows with it as
// its numerator's sign says, tan δ_i with tan φ), so each term lies between its values at the
// two ends; the sums and then K are bounded from those, with a margin far above the rounding
// of either reckoning. Four slices at a time: the arrays run on past n with slices that add
// nothing (cos α 1, every other term 0).
VARDO_VETTORIALE
TratteSarma Tratta(const TerminiSarma& t, const double* e1, const double* e2, std::size_t lati,
                   double kh) {
  const Doppi4 zero = {};
  Doppi4 aL = zero, aH = zero, s1L = zero, s1H = zero, s2L = zero, s2H = zero, s3L = zero,
         s3H = zero;
  Doppi4 scala = zero;
  Maschera4 poloOvunque = {}, poloAlcuno = {};
  const std::size_t n = static_cast<std::size_t>(t.n);
  auto modulo = [](Doppi4 v) { return v < 0.0 ? -v : v; };
  for (std::size_t i = 1; i <= n; i += 4) {
    const Doppi4 a1 = Quattro<Doppi4>(e1, i), a2 = Quattro<Doppi4>(e2, i);
    const Doppi4 d1 = Quattro<Doppi4>(e1 + lati, i), d2 = Quattro<Doppi4>(e2 + lati, i);
    const Maschera4 p1 = Quattro<Doppi4>(e1 + 2 * lati, i) > 0.5,
                    p2 = Quattro<Doppi4>(e2 + 2 * lati, i) > 0.5;
    // Each condition is monotone in 1 / F: met at both ends, it is met in between.
    poloOvunque |= p1 & p2;
    poloAlcuno |= p1 | p2;
    const Doppi4 aMin = a1 < a2 ? a1 : a2, aMax = a1 < a2 ? a2 : a1;
    const Doppi4 dMin = d1 < d2 ? d1 : d2, dMax = d1 < d2 ? d2 : d1;
    aL += aMin;
    aH += aMax;
    const Doppi4 dx = Quattro<Doppi4>(t.dX, i), yy = Quattro<Doppi4>(t.yy, i),
                 xx = Quattro<Doppi4>(t.xx, i);
    const Doppi4 q1 = dx * dMin, r1 = dx * dMax;
    s1L += q1 < r1 ? q1 : r1;
    s1H += q1 < r1 ? r1 : q1;
    const Doppi4 q2 = dx * yy * dMin, r2 = dx * yy * dMax, c2 = dx * xx;
    s2L += (q2 < r2 ? q2 : r2) + c2;
    s2H += (q2 < r2 ? r2 : q2) + c2;
    const Doppi4 f3 =
        Quattro<Doppi4>(t.xW, i) + Quattro<Doppi4>(t.Mc, i) + Quattro<Doppi4>(t.yaHa, i);
    const Doppi4 q3 = yy * aMin, r3 = yy * aMax;
    s3L += f3 + (q3 < r3 ? q3 : r3);
    s3H += f3 + (q3 < r3 ? r3 : q3);
    scala += modulo(aMax) + modulo(aMin) +
             modulo(dx) * (1.0 + modulo(yy)) * (modulo(dMax) + modulo(dMin)) + modulo(c2) +
             modulo(f3) + modulo(yy) * (modulo(aMin) + modulo(aMax));
  }
  auto somma = [](Doppi4 v) { return (v[0] + v[1]) + (v[2] + v[3]); };
  if (poloOvunque[0] | poloOvunque[1] | poloOvunque[2] | poloOvunque[3])
    return TratteSarma::NonValide;
  if (poloAlcuno[0] | poloAlcuno[1] | poloAlcuno[2] | poloAlcuno[3]) return TratteSarma::Ignoto;
  const double margine = 1e-9 * (somma(scala) + std::fabs(t.HaUltimo));
  const double S1L = somma(s1L) - margine, S1H = somma(s1H) + margine;
  const double S2L = somma(s2L) - margine, S2H = somma(s2H) + margine;
  const double S3L = somma(s3L) - margine, S3H = somma(s3H) + margine;
  const double AL = somma(aL) - t.HaUltimo - margine, AH = somma(aH) - t.HaUltimo + margine;
  if (!(S2L > 0 || S2H < 0) || !std::isfinite(margine)) return TratteSarma::Ignoto;
  // λ = S3 / S2, then Σa − λ S1, bounded by the products of the ends.
  const double q[4] = {S3L / S2L, S3L / S2H, S3H / S2L, S3H / S2H};
  const double lL = std::min(std::min(q[0], q[1]), std::min(q[2], q[3]));
  const double lH = std::max(std::max(q[0], q[1]), std::max(q[2], q[3]));
  const double p[4] = {lL * S1L, lL * S1H, lH * S1L, lH * S1H};
  const double pL = std::min(std::min(p[0], p[1]), std::min(p[2], p[3]));
  const double pH = std::max(std::max(p[0], p[1]), std::max(p[2], p[3]));
  const double numL = AL - pH, numH = AH - pL;
  const double kL = t.sommaW > 0 ? numL / t.sommaW : numH / t.sommaW;
  const double kH = t.sommaW > 0 ? numH / t.sommaW : numL / t.sommaW;
  const double m = 1e-9 * (std::fabs(kL) + std::fabs(kH) + std::fabs(kh)) + 1e-12;
  if (!std::isfinite(kL) || !std::isfinite(kH)) return TratteSarma::Ignoto;
  if (kL - kh > m) return TratteSarma::Sopra;
  if (kH - kh < -m) return TratteSarma::Sotto;
  return TratteSarma::Ignoto;
}

// The probe trials that guess where the scan stops.
constexpr int kSonde = 6;
// The places of slice terms the scan keeps at once: trial 0, the probes, the ends of the
// ranges that close in on the guess and of those that double past it, and one for each cut
// below them.
constexpr int kPostiSonde = 1, kPostiVicini = kPostiSonde + kSonde,
              kPostiRaddoppio = kPostiVicini + 2;
constexpr int kPrimoLibero = kPostiRaddoppio + 2;
constexpr int kEstremi = kPrimoLibero + 12;
// How far before the guessed stop the ranges that close in on it end: a range is shown to
// hold no stop mostly when it lies at least its width away from the root, or a fifth of it
// away when it starts at 1.
constexpr int kDistanze[] = {21, 3};

// Where the scan of trial factors stands: the last trial's validity and side of kh, and its
// K − kh where it was tried (NaN where a range was passed over whole).
struct PassoScansione {
  bool Valida = false, Sopra = false;
  double g = std::numeric_limits<double>::quiet_NaN();
};

// The scan of the trial factors from trial 0 (F = 1), whose state is prima: the trial at which the
// scan stops (a change of side between two valid trials, or an invalid trial going down), 0 none.
// Ranges shown to hold no stop are passed over whole, so the stop found is the one of the
// step-by-step scan, whatever the order and size of the ranges.
struct ScansioneSarma {
  const TerminiSarma& t;
  double kh, passo;
  bool fermaNonValida;  // going down, an invalid trial ends the search
  double* estremi;      // room for the slice terms of kEstremi ends of ranges
  std::size_t lati;
  // K − kh at the trial the scan stopped on, where it was tried and valid.
  mutable double gFermata = std::numeric_limits<double>::quiet_NaN();
  // The trials at the ends kept.
  mutable ProvaSarma esiti[kEstremi];
  // The probes made: their trials and places.
  mutable int nSonde = 0;
  mutable int sondaJ[kSonde] = {}, sondaPosto[kSonde] = {};

  double F(int j) const { return kFsPrimaProva + j * passo; }
  double* Posto(int k) const { return estremi + static_cast<std::size_t>(k) * 3 * lati; }
  // Trial j, its slice terms and its outcome kept in the place k.
  void Estremo(int k, int j) const { esiti[k] = Prova(t, F(j), Posto(k)); }
  // The place of trial j: a probe's where one tried it, else k, where it is tried.
  int PostoDi(int j, int k) const {
    for (int q = 0; q < nSonde; ++q)
      if (sondaJ[q] == j) return sondaPosto[q];
    Estremo(k, j);
    return k;
  }

  // A guess of the trial the scan stops on, from a few trials (the probes): K − kh is close to
  // linear in 1 / F, so a line through two trials in 1 / F (a secant, then regula falsi once
  // the change of side is bracketed) lands near the root. The guess is the first of two
  // neighbouring valid trials on either side of kh; 0 when the probes find none.
  int Stima(int ultima, const ProvaSarma& zero, double suggerito) const {
    nSonde = 0;
    if (!zero.Valida || ultima < 1) return 0;
    const bool sopra = zero.K - kh > 0;
    int lo = 0, hi = 0, prima = 0;  // hi 0: no trial past the root yet; prima, the one before lo
    double gLo = zero.K - kh, gHi = 0, gPrima = gLo;
    // The first probe at the factor suggested, where it lies ahead; else a few steps on.
    const double jSuggerito = (suggerito - kFsPrimaProva) / passo;
    int c = std::isfinite(jSuggerito) && jSuggerito >= 1 && jSuggerito <= ultima
                ? static_cast<int>(std::lround(jSuggerito))
                : std::min(8, ultima);
    while (nSonde < kSonde) {
      const int k = kPostiSonde + nSonde;
      Estremo(k, c);
      sondaJ[nSonde] = c;
      sondaPosto[nSonde] = k;
      ++nSonde;
      const ProvaSarma& r = esiti[k];
      if (!r.Valida) return 0;
      const double g = r.K - kh;
      if ((g > 0) == sopra) {
        prima = lo;
        gPrima = gLo;
        lo = c;
        gLo = g;
      } else {
        hi = c;
        gHi = g;
      }
      if (hi == lo + 1) return hi;
      const int a = hi != 0 ? lo : prima, b = hi != 0 ? hi : lo;
      const double ga = hi != 0 ? gLo : gPrima, gb = hi != 0 ? gHi : gLo;
      const double ua = 1 / F(a), ub = 1 / F(b);
      const double radice = (1 / (ub - gb * (ub - ua) / (gb - ga)) - kFsPrimaProva) / passo;
      if (hi != 0) {
        // The neighbour of the root not tried yet, inside the bracket.
        const double r2 =
            std::isfinite(radice) ? std::clamp(radice, lo + 0.5, hi - 0.5) : (lo + hi) / 2.0;
        const int su = static_cast<int>(std::ceil(r2)), giu = su - 1;
        c = su == hi ? giu : giu == lo ? su : r2 - giu < su - r2 ? giu : su;
      } else {
        if (lo >= ultima) return 0;
        // Past the root, or twice as far when the line does not reach it.
        c = std::isfinite(radice) && radice > lo
                ? static_cast<int>(std::ceil(std::min(radice, 1e6)))
                : lo + std::max(8, 2 * (lo - prima));
        c = std::clamp(c, lo + 1, ultima);
      }
    }
    return hi;
  }

  // The trials 1..ultima: ranges that close in on the guessed stop, then ranges that double
  // from it, each bounded whole before it is cut. Each range starts at the trial the one
  // before ended on, whose slice terms it shares. Trial 0 is zero, its slice terms already in
  // place 0.
  int Scansiona(int ultima, const ProvaSarma& zero, double suggerito, PassoScansione& prima) const {
    esiti[0] = zero;
    const int stima = Stima(ultima, zero, suggerito);
    int inizio = 0, posto = 0;
    if (stima > 0) {
      int fini[4], n = 0;
      for (int d : kDistanze)
        if (stima - d > 0) fini[n++] = stima - d;
      if (stima > 1) fini[n++] = stima - 1;
      fini[n++] = stima;
      for (int q = 0; q < n; ++q) {
        const int p = PostoDi(fini[q], kPostiVicini + q % 2);
        const int fermata = Cerca(inizio, fini[q], posto, p, kPrimoLibero, prima);
        if (fermata != 0) return fermata;
        inizio = fini[q];
        posto = p;
      }
    }
    for (int blocco = 8; inizio < ultima; blocco *= 2) {
      const int fine = std::min(inizio + blocco, ultima);
      const int p = PostoDi(fine, posto == kPostiRaddoppio ? kPostiRaddoppio + 1 : kPostiRaddoppio);
      const int fermata = Cerca(inizio, fine, posto, p, kPrimoLibero, prima);
      if (fermata != 0) return fermata;
      inizio = fine;
      posto = p;
    }
    return 0;
  }

  // The trials primo+1..ultimo, prima the state of trial primo; the ends' trials are in the
  // places pPrimo and pUltimo, and the places from libero on are free.
  int Cerca(int primo, int ultimo, int pPrimo, int pUltimo, int libero,
            PassoScansione& prima) const {
    const ProvaSarma& fine = esiti[pUltimo];
    if (ultimo - primo > 4 && libero < kEstremi) {
      // Valid ends on either side of kh hold a change of side: no bound can show otherwise.
      const bool cambia = prima.Valida && fine.Valida && prima.Sopra != (fine.K - kh > 0);
      const TratteSarma esito =
          cambia ? TratteSarma::Ignoto : Tratta(t, Posto(pPrimo), Posto(pUltimo), lati, kh);
      gFermata = std::numeric_limits<double>::quiet_NaN();
      if (esito == TratteSarma::Sopra || esito == TratteSarma::Sotto) {
        const bool sopra = esito == TratteSarma::Sopra;
        if (prima.Valida && prima.Sopra != sopra) return primo + 1;
        prima = {true, sopra, fine.K - kh};
        return 0;
      }
      if (esito == TratteSarma::NonValide) {
        if (fermaNonValida) return primo + 1;
        prima = {false, false, fine.K - kh};
        return 0;
      }
      const int mezzo = primo + (ultimo - primo) / 2;
      Estremo(libero, mezzo);
      const int j = Cerca(primo, mezzo, pPrimo, libero, libero + 1, prima);
      return j != 0 ? j : Cerca(mezzo, ultimo, libero, pUltimo, libero + 1, prima);
    }
    for (int j = primo + 1; j <= ultimo; ++j) {
      // The range's last trial is the one kept at its end.
      const ProvaSarma tb = j == ultimo ? fine : Prova(t, F(j));
      gFermata = tb.Valida ? tb.K - kh : std::numeric_limits<double>::quiet_NaN();
      if (!tb.Valida && fermaNonValida) return j;
      const PassoScansione questo{tb.Valida, tb.K - kh > 0, tb.K - kh};
      if (prima.Valida && questo.Valida && prima.Sopra != questo.Sopra) return j;
      prima = questo;
    }
    return 0;
  }
};

// The sums of the lanes below fino of v added one by one, in order, to the running sum t:
// the order of a loop of slices each on its own.
[[gnu::always_inline]] inline void Somma(double& t, const Doppi4& v, std::size_t fino) {
  for (std::size_t j = 0; j < fino; ++j) t += v[j];
}

// Slices i..i+3 of v, 0 for those past n (v holds 0..n).
[[gnu::always_inline]] inline Singoli4 Singoli(const float* v, std::size_t i, std::size_t n) {
  if (i + 3 <= n) return Quattro<Singoli4>(v, i);
  Singoli4 r = {};
  for (std::size_t j = 0; j < 4 && i + j <= n; ++j) r[j] = v[i + j];
  return r;
}
[[gnu::always_inline]] inline Doppi4 Largo(const float* v, std::size_t i, std::size_t n) {
  return InDoppi(Singoli(v, i, n));
}
// The same in a block known to lie within 1..n (Coda false) or not.
template <bool Coda>
[[gnu::always_inline]] inline Singoli4 SingoliBlocco(const float* v, std::size_t i, std::size_t n) {
  if constexpr (Coda) return Singoli(v, i, n);
  return Quattro<Singoli4>(v, i);
}
template <bool Coda>
[[gnu::always_inline]] inline Doppi4 LargoBlocco(const float* v, std::size_t i, std::size_t n) {
  return InDoppi(SingoliBlocco<Coda>(v, i, n));
}

// What the slicer gives for each slice, widened: width, weight, mid line, base height and
// height (over 1..n of the slicer's arrays, profilo the ground on the mid lines).
struct ConciAffettati {
  const float *larghezza, *peso, *xMezzeria, *yBase, *profilo;
  // Where set, the submerged flag of each slice and the water table's height on its mid line,
  // from which the depth of free water over it is taken (else it is in stagno).
  const uint8_t* sommersi;
  const float* quoteAcqua;
};

// The area, the unit weight of each slice as its side strength sees it (gamma), and the sums
// of the area, of the weights and of their moments (A, ΣW x, ΣW y, ΣW into somme). Free water
// standing over a slice (stagno, its depth) is part of its weight but no part of the soil: it
// weighs at its own height, and the side strength sees the soil under it at its buoyant weight
// (the water's head over the ground and through the soil is balanced by the pore pressure).
// Four slices at a time, each in a lane of its own; the arrays of doubles run on past n.
VARDO_VETTORIALE
void PesiSarma(std::size_t n, const ConciAffettati& f, double* b, double* W, double* x, double* y,
               double* h, const double* stagno, bool drenato, double* gamma, double* somme) {
  double A = 0, Wx = 0, Wy = 0, sW = 0;
  const Doppi4 nulli = {};
  // The blocks within 1..n, then the last, which may run past n.
  auto blocco = [&](std::size_t i, auto ultimo) __attribute__((always_inline)) {
    constexpr bool coda = decltype(ultimo)::value;
    const Doppi4 bi = LargoBlocco<coda>(f.larghezza, i, n), Wi = LargoBlocco<coda>(f.peso, i, n),
                 xi = LargoBlocco<coda>(f.xMezzeria, i, n);
    const Doppi4 profilo = LargoBlocco<coda>(f.profilo, i, n);
    const Doppi4 yi = LargoBlocco<coda>(f.yBase, i, n), hi = profilo - yi;
    Scrivi(b, i, bi);
    Scrivi(W, i, Wi);
    Scrivi(x, i, xi);
    Scrivi(y, i, yi);
    Scrivi(h, i, hi);
    Doppi4 st;
    if (f.sommersi != nullptr) {
      Doppi4 sommerso = {};
      for (std::size_t j = 0; j < 4 && (!coda || i + j <= n); ++j) sommerso[j] = f.sommersi[i + j];
      const Doppi4 d = LargoBlocco<coda>(f.quoteAcqua, i, n) - profilo;
      st = sommerso == 1.0 && d > 0.0 ? d : nulli;
    } else {
      st = Quattro<Doppi4>(stagno, i);
    }
    const Doppi4 Ai = hi * bi;
    const Doppi4 pesoStagno = st * bi * kPesoUnitaAcqua;
    const Doppi4 suolo = Wi - pesoStagno;
    const Doppi4 wx = Wi * xi;
    const Doppi4 wy = suolo * (yi + hi / 2.0) + pesoStagno * (yi + hi + st / 2.0);
    const Doppi4 peso = st > 0.0 ? (drenato ? suolo - kPesoUnitaAcqua * Ai : suolo) : Wi;
    Scrivi(gamma, i, Ai != 0.0 ? peso / Ai : nulli);
    const std::size_t fino = coda ? n + 1 - i : 4;
    Somma(A, Ai, fino);
    Somma(Wx, wx, fino);
    Somma(Wy, wy, fino);
    Somma(sW, Wi, fino);
  };
  std::size_t i = 1;
  for (; i + 3 <= n; i += 4) blocco(i, std::false_type{});
  if (i <= n) blocco(i, std::true_type{});
  somme[0] = A;
  somme[1] = Wx;
  somme[2] = Wy;
  somme[3] = sW;
}

// The slice terms a trial reads that do not depend on F. The pore force U resists normal to
// the base; works, loads and the free water's push on the top enter with the other horizontal
// forces (Altre, the push's moment in Mc). Each slice's side coefficient has sin(2α − φ) from
// the base's sine and cosine and the friction's, 0 for a slice of no height or weight; the side
// strength of each slice's right side is the left side of the next, the outer sides carry
// none. Moments are about the centre of the weights (xG, yG). Four slices at a time; the
// arrays run on past n, with cos α 1 and every other term 0.
struct TerminiFissi {
  const double *b, *W, *x, *y, *h, *sinA, *cosA, *tanA, *TanPhi, *sinPhi, *cosPhi, *c, *gamma, *Ra,
      *Ha, *ya, *Hc;
  const double* du;  // the excess pore pressure
  // The slicer's pore pressure and base length, the works' horizontal forces and the free
  // water's push and its height (over 1..n, the push over 1..nAcqua).
  const float *pressione, *lunghezza, *muri, *rinforzi, *spinta, *quotaSpinta;
  std::size_t nAcqua;
  bool drenato;
  float* forzaNeutra;  // the pore force of each slice, for the slice results
  double *U, *Altre, *Mc, *numeratore, *dX, *cos2, *tanProdotto, *WtanA, *yy, *xx, *xW, *yaHa,
      *lato;
};

VARDO_VETTORIALE
void FormaTerminiFissi(std::size_t n, const TerminiFissi& f, double xG, double yG,
                       double tanPhiMedia, double cMedia) {
  const Doppi4 nulli = {};
  // The blocks within 1..n, then the last, which may run past n.
  auto blocco = [&](std::size_t i, auto ultimo) __attribute__((always_inline)) {
    constexpr bool coda = decltype(ultimo)::value;
    const Doppi4 sinA = Quattro<Doppi4>(f.sinA, i), cosA = Quattro<Doppi4>(f.cosA, i),
                 tanA = Quattro<Doppi4>(f.tanA, i);
    const Doppi4 sinPhi = Quattro<Doppi4>(f.sinPhi, i), cosPhi = Quattro<Doppi4>(f.cosPhi, i);
    const Doppi4 TanPhi = Quattro<Doppi4>(f.TanPhi, i), c = Quattro<Doppi4>(f.c, i),
                 h = Quattro<Doppi4>(f.h, i);
    const Doppi4 W = Quattro<Doppi4>(f.W, i), y = Quattro<Doppi4>(f.y, i),
                 gamma = Quattro<Doppi4>(f.gamma, i);
    // The pore force on the base, over its length L: the slice equations resolve it normal to
    // the base (its vertical part U cos α is the u b of the vertical-force methods).
    const Doppi4 L = LargoBlocco<coda>(f.lunghezza, i, n);
    const Singoli4 forzaNeutra =
        InSingoli(LargoBlocco<coda>(f.pressione, i, n) * L + Quattro<Doppi4>(f.du, i) * L);
    if constexpr (coda)
      for (std::size_t j = 0; i + j <= n; ++j) f.forzaNeutra[i + j] = forzaNeutra[j];
    else
      Scrivi(f.forzaNeutra, i, forzaNeutra);
    const Doppi4 U = f.drenato ? InDoppi(forzaNeutra) : nulli;
    Scrivi(f.U, i, U);
    // The free water's push on the top resists like the works, at its own height.
    const Doppi4 acqua = Largo(f.spinta, i, f.nAcqua);
    const Doppi4 altre =
        InDoppi(SingoliBlocco<coda>(f.muri, i, n) + SingoliBlocco<coda>(f.rinforzi, i, n)) +
        Quattro<Doppi4>(f.Hc, i);
    Scrivi(f.Altre, i, acqua != 0.0 ? altre + acqua : altre);
    const Doppi4 Mc = Quattro<Doppi4>(f.Mc, i);
    Scrivi(f.Mc, i, acqua != 0.0 ? Mc + (y - Largo(f.quotaSpinta, i, f.nAcqua)) * acqua : Mc);
    Scrivi(
        f.numeratore, i,
        (c * Quattro<Doppi4>(f.b, i) + Quattro<Doppi4>(f.Ra, i) * cosA) + (W - U * cosA) * TanPhi);
    const Doppi4 s2 = 2.0 * sinA * cosA * cosPhi - (cosA * cosA - sinA * sinA) * sinPhi;
    const Doppi4 hg = h * gamma;
    Doppi4 den = 1.0 + sinPhi * s2;
    den = den == 0.0 ? nulli + kDenominatoreNullo : den;
    // (1 − (sin φ + 4 c cos φ / (h γ)) s2) / den in one division.
    const Doppi4 k = (hg - (sinPhi * hg + 4.0 * c * cosPhi) * s2) / (hg * den);
    const Doppi4 Kside = hg != 0.0 ? k : nulli;
    Scrivi(f.lato, i, Kside * gamma * h * h * tanPhiMedia / 2.0 + cMedia * h);
    Scrivi(f.cos2, i, cosA * cosA);
    Scrivi(f.tanProdotto, i, tanA * TanPhi);
    Scrivi(f.WtanA, i, W * tanA);
    Scrivi(f.yy, i, yG - y);
    const Doppi4 xx = Quattro<Doppi4>(f.x, i) - xG;
    Scrivi(f.xx, i, xx);
    Scrivi(f.xW, i, xx * W);
    Scrivi(f.yaHa, i, (yG - Quattro<Doppi4>(f.ya, i)) * Quattro<Doppi4>(f.Ha, i));
  };
  std::size_t i = 1;
  for (; i + 3 <= n; i += 4) blocco(i, std::false_type{});
  if (i <= n) blocco(i, std::true_type{});
  // Each side's strength once, taken from the slice as its right side and from the next as
  // its left.
  double XL = 0;
  for (std::size_t j = 1; j <= n; ++j) {
    const double XR = j < n ? f.lato[j] : 0.0;
    f.dX[j] = XR - XL;
    XL = XR;
  }
}

// The last trial of the scan in either direction: the first beyond the range is not tried.
int UltimaProva(double passo) {
  auto conta = [](double p) {
    int j = 1;
    for (;; ++j) {
      const double Fb = kFsPrimaProva + j * p;
      if (Fb > kFsMassimoScansione + kPassoScansione / 2 ||
          Fb < kFsMinimoScansione - kPassoScansione / 2)
        break;
    }
    return j - 1;
  };
  static const int su = conta(kPassoScansione), giu = conta(-kPassoScansione);
  return passo > 0 ? su : giu;
}
// The root of K − kh inside the step [Fa, Fb] whose ends lie on either side (ga, gb their
// K − kh, sopraA the side of Fa): regula falsi with the Illinois halving, the bracket kept
// throughout, until it is no wider than the bisection's tolerance. Each point is moved a small
// distance towards the farther end: once the point is closer to the root than that, the trial
// lands past the root and that end closes in, so two trials mostly do. The point stays that
// distance inside the bracket, and three trials that fail to halve it are followed by a
// halving. K − kh is continuous in the step (both ends are valid trials), so the
// root found is within the tolerance of the bisection's. Returns the trials made.
int RadiceNelPasso(const TerminiSarma& t, double kh, bool sopraA, double& Fa, double ga, double& Fb,
                   double gb) {
  const double vicino = kTolleranzaBisezione / 8;
  int prove = 0, ultimoLato = 0;
  double ampiezzaPrima = std::fabs(Fb - Fa);
  bool dimezza = false;
  while (std::fabs(Fb - Fa) > kTolleranzaBisezione) {
    const double lo = std::min(Fa, Fb), hi = std::max(Fa, Fb);
    double Fm = (Fa + Fb) / 2;
    if (!dimezza && std::isfinite(ga) && std::isfinite(gb) && ga != gb) {
      const double x = (ga * Fb - gb * Fa) / (ga - gb);
      if (x > lo && x < hi)
        Fm = std::clamp(x + (hi - x > x - lo ? vicino : -vicino), lo + vicino, hi - vicino);
    }
    const ProvaSarma tm = Prova(t, Fm);
    ++prove;
    const double gm = tm.K - kh;
    // The same test of side as the bisection's.
    if ((tm.K - kh > 0) == sopraA) {
      Fa = Fm;
      ga = gm;
      if (ultimoLato == -1) gb /= 2;
      ultimoLato = -1;
    } else {
      Fb = Fm;
      gb = gm;
      if (ultimoLato == 1) ga /= 2;
      ultimoLato = 1;
    }
    const double ampiezza = std::fabs(Fb - Fa);
    dimezza = prove % 3 == 0 && ampiezza > ampiezzaPrima / 2;
    if (prove % 3 == 0) ampiezzaPrima = ampiezza;
  }
  return prove;
}
}  // namespace

// Sarma: interslice shear proportional to the side strength with a scale λ, and the
// horizontal acceleration K that brings the mass to limit equilibrium; F is the factor at
// which K equals the applied kh.
EsitoMetodo MetodoSarma(const ParametriMetodo& p, float kh, StatoLavoro& s, UsciteConci& u) {
  return MetodoSarmaModo(p, kh, s, u, ModoMetodo{});
}

EsitoMetodo MetodoSarmaModo(const ParametriMetodo& p, float kh, StatoLavoro& s, UsciteConci& u,
                            const ModoMetodo& modo) {
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  if (UBound(s.XLatiConci) < n || UBound(s.XMezzeriaConci) < n || UBound(s.LarghezzaConci) < n)
    return NessunRisultato(CausaNessunRisultato::DatiDegeneri);

  // The per-slice terms, one array each over 0..n+1, in the scratch of the outputs.
  SpazioMetodi& w = u.Spazio;
  // Four slices past n for the blocks of four of Tratta.
  const std::size_t lati = static_cast<std::size_t>(n) + 5;
  enum Termine {
    kB,
    kW,
    kX,
    kY,
    kH,
    kSinA,
    kCosA,
    kTanA,
    kTanPhi,
    kC,
    kGamma,
    kU,
    kHa,
    kYa,
    kAltre,
    kMc,
    kDX,
    kCos2,
    kTanProdotto,
    kNumeratore,
    kWtanA,
    kYY,
    kXX,
    kXW,
    kYaHa,
    kSinPhi,
    kCosPhi,
    kStagno,
    kRa,
    kHc,
    kDu,
    kLato,
    kTermini
  };
  // Every term is written for every slice below; those summed into or set only for some slices
  // are cleared, and so is every term past n.
  if (w.ConciSarma.size() < lati * kTermini) w.ConciSarma.resize(lati * kTermini);
  // The slice terms of the last trial, then those of the ends of the scan's ranges.
  // Every value read is written first: no clearing.
  if (w.ProvaSarma.size() < lati * 3 * (1 + kEstremi))
    w.ProvaSarma.resize(lati * 3 * (1 + kEstremi));
  double* base = w.ConciSarma.data();
  auto termine = [&](Termine t) { return base + static_cast<std::size_t>(t) * lati; };
  double *b = termine(kB), *W = termine(kW), *x = termine(kX), *y = termine(kY), *h = termine(kH);
  double *sinA = termine(kSinA), *cosA = termine(kCosA), *tanA = termine(kTanA),
         *TanPhi = termine(kTanPhi);
  double *c = termine(kC), *gamma = termine(kGamma), *U = termine(kU), *Ra = termine(kRa);
  double *Ha = termine(kHa), *ya = termine(kYa), *Altre = termine(kAltre), *Mc = termine(kMc),
         *dX = termine(kDX);
  double *senoPhi = termine(kSinPhi), *cosenoPhi = termine(kCosPhi), *stagno = termine(kStagno);
  const std::size_t nn = static_cast<std::size_t>(n);
  std::fill(Mc, Mc + lati, 0.0);
  // The four slices past n, one store each.
  static_assert(sizeof(Doppi4) == 4 * sizeof(double));
  for (int k = 0; k < kTermini; ++k) Scrivi(termine(static_cast<Termine>(k)), nn + 1, Doppi4{});
  for (std::size_t i = nn + 1; i < lati; ++i) cosA[i] = 1.0;

  // The base angles' trigonometry: the lean way's, or the slicer's where it holds for every slice.
  bool coperta = modo.CosBasi != nullptr;
  if (coperta) {
    std::copy(modo.CosBasi + 1, modo.CosBasi + n + 1, cosA + 1);
    std::copy(modo.SenBasi + 1, modo.SenBasi + n + 1, sinA + 1);
    std::copy(modo.TanBasi + 1, modo.TanBasi + n + 1, tanA + 1);
  } else {
    coperta = s.AlfaTrigonometria.size() > nn && s.AlfaConci.size() > nn &&
              s.CosAlfaConci.size() > nn && s.SinAlfaConci.size() > nn &&
              s.TanAlfaConci.size() > nn;
    for (std::size_t i = 1; coperta && i <= nn; ++i)
      coperta = s.AlfaTrigonometria[i] == s.AlfaConci[i];
    if (coperta) {
      std::copy(s.CosAlfaConci.begin() + 1, s.CosAlfaConci.begin() + n + 1, cosA + 1);
      std::copy(s.SinAlfaConci.begin() + 1, s.SinAlfaConci.begin() + n + 1, sinA + 1);
      std::copy(s.TanAlfaConci.begin() + 1, s.TanAlfaConci.begin() + n + 1, tanA + 1);
    }
  }
  if (!coperta) {
    for (int i = 1; i <= n; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      s.TrigonometriaAlfa(i, cosA[a], sinA[a], tanA[a]);
    }
  }
  // The water's push on the top, its height and the water table's height: the lean way's or
  // the working state's.
  const float* quoteAcqua = modo.Acque != nullptr ? modo.Acque : s.QuoteAcquaConci.data();
  const float* spinte = modo.Spinte != nullptr ? modo.Spinte : s.SpintaAcquaConci.data();
  const float* quoteSpinte =
      modo.QuoteSpinte != nullptr ? modo.QuoteSpinte : s.QuotaSpintaAcquaConci.data();
  // The depth of free water over each slice, from the slices' flags where they cover them all.
  const bool acque = p.SvasoRapido == 0 && s.ConciSommersi.size() > nn &&
                     (modo.Acque != nullptr || s.QuoteAcquaConci.size() > nn);
  if (!acque)
    for (int i = 1; i <= n; ++i) stagno[static_cast<std::size_t>(i)] = AcquaSopraConcio(p, s, i);
  double somme[4];
  const ConciAffettati affettati{
      s.LarghezzaConci.data(),        s.PesoConci.data(),
      s.XMezzeriaConci.data(),        s.YBaseMezzeriaConci.data(),
      s.YProfiloMezzeriaConci.data(), acque ? s.ConciSommersi.data() : nullptr,
      acque ? quoteAcqua : nullptr};
  PesiSarma(nn, affettati, b, W, x, y, h, stagno, p.CondizioneDrenaggio != 1, gamma, somme);
  const double A = somme[0], sommaWx = somme[1], sommaWy = somme[2], sommaW = somme[3];
  // No sliding mass, nothing to balance.
  if (A == 0 || sommaW == 0) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  // Without slice results only the pore force is written, over what the arrays held.
  if (!modo.SenzaUscite || u.ForzaNeutraConci.size() <= static_cast<std::size_t>(n)) {
    u.Dimensiona(n);
    Redim(u.ForzaNormaleInterconcio, n + 1);
    Redim(u.ForzaTaglioInterconcio, n + 1);
    Redim(u.ForzaNormaleBase, n + 1);
  }

  // Moments are taken about the centre of the weights: there the weights and the seismic
  // forces on them have no moment of their own, as the moment equation assumes. Under free
  // water the centre of the area is not that point.
  const double xG = sommaWx / sommaW, yG = sommaWy / sommaW;
  // Every side carries the plain average of all layers.
  double cMedia = 0, phiMedia = 0;
  const int m = p.NumeroStrati;
  if (m >= 1) {
    for (int k = 1; k <= m; ++k) {
      const float* cs = Elemento(p.CoesioneStrati, k);
      const float* f = Elemento(p.AttritoStrati, k);
      cMedia += cs ? *cs : 0.0;
      phiMedia += f ? *f : 0.0;
    }
    cMedia /= m;
    phiMedia /= m;
  }
  const double tanPhiMedia = std::tan(phiMedia);

  // Works force spread over the base as cohesion; it enters nowhere else.
  const float* forzeOpere = s.ForzaOpereConci.data();
  float* coesioni = s.CoesioneBaseConci.data();
  for (std::size_t a = 1; a <= nn; ++a) {
    const double P = forzeOpere[a];
    if (P > 0 && b[a] != 0) coesioni[a] = static_cast<float>(P * cosA[a] / b[a]);
  }
  for (std::size_t a = 1; a <= nn; ++a) c[a] = coesioni[a];
  // A friction angle's sine, cosine and tangent once for a run of slices in one layer.
  const float* attriti = s.AttritoBaseConci.data();
  for (std::size_t a = 1; a <= nn;) {
    const float phiF = attriti[a];
    const double phi = phiF;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi), tanPhi = std::tan(phi);
    std::size_t fine = a + 1;
    while (fine <= nn && attriti[fine] == phiF) ++fine;
    std::fill(TanPhi + a, TanPhi + fine, tanPhi);
    std::fill(senoPhi + a, senoPhi + fine, sinPhi);
    std::fill(cosenoPhi + a, cosenoPhi + fine, cosPhi);
    a = fine;
  }
  // The anchors' forces along the base and across, and their heights (none where no slice
  // holds an anchor).
  const int16_t* tipiTiranti = s.TipoTiranteConcio.data();
  unsigned tirantiConci = 0;
  for (std::size_t i = 1; i <= nn; ++i)
    tirantiConci |= static_cast<unsigned>(tipiTiranti[i] - 10) < 3u ? 1u : 0u;
  const bool tiranti = tirantiConci != 0;
  if (tiranti) {
    for (int i = 1; i <= n; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      ForzeTirantiConcio(s, i, Ra[a], Ha[a]);
      const float* quota = Elemento(p.QuoteTirantiModello, s.TiranteConcio[a]);
      ya[a] = quota ? *quota : 0.0;
    }
  } else {
    for (double* v : {Ra, Ha, ya}) std::fill(v + 1, v + n + 1, 0.0);
  }
  // The concentrated loads in each slice: a load on a side belongs to no slice. On a mirrored
  // surface the load's push and turn are mirrored with it.
  double* Hc = termine(kHc);
  std::fill(Hc, Hc + lati, 0.0);
  if (p.CarichiConcentratiModello.size() > 1) {
    const double verso = s.VersoInvertito ? -1.0 : 1.0;
    for (std::size_t i = 1; i <= nn; ++i)
      for (std::size_t j = 1; j < p.CarichiConcentratiModello.size(); ++j) {
        const CaricoConcentratoMetodo& carico = p.CarichiConcentratiModello[j];
        const double xCarico = verso * carico.X;
        if (xCarico > s.XLatiConci[i - 1] && xCarico < s.XLatiConci[i]) {
          Hc[i] -= verso * carico.Fx;
          Mc[i] += verso * carico.M;
        }
      }
  }
  // The pore pressure's seismic excess, where the model asks for it.
  double* du = termine(kDu);
  std::fill(du, du + lati, 0.0);
  if (p.IncrementoPressioniNeutre > 0 && p.AccelerazioneMaxSuG > 0 && p.SovrapressioneBase) {
    for (int i = 1; i <= n; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      const double uBase = s.PressioneNeutraConci[a];
      const double L = s.LunghezzaBaseConci[a];
      du[a] = SovrapressioneConcio(p, s, i, L, uBase * L);
    }
  } else {
    std::fill(s.SovrapressioneConci.begin() + 1, s.SovrapressioneConci.begin() + n + 1, 0.0f);
  }
  double *cos2 = termine(kCos2), *tanProdotto = termine(kTanProdotto), *WtanA = termine(kWtanA);
  double *yy = termine(kYY), *xx = termine(kXX), *xW = termine(kXW), *yaHa = termine(kYaHa);
  // The water's push over the slices its arrays hold.
  const std::size_t tettoAcqua =
      std::min(s.SpintaAcquaConci.size(), s.QuotaSpintaAcquaConci.size());
  const std::size_t nAcqua = modo.Spinte != nullptr ? nn
                             : tettoAcqua == 0      ? 0
                                                    : std::min(nn, tettoAcqua - 1);
  const TerminiFissi fissi{b,
                           W,
                           x,
                           y,
                           h,
                           sinA,
                           cosA,
                           tanA,
                           TanPhi,
                           senoPhi,
                           cosenoPhi,
                           c,
                           gamma,
                           Ra,
                           Ha,
                           ya,
                           Hc,
                           du,
                           s.PressioneNeutraConci.data(),
                           s.LunghezzaBaseConci.data(),
                           s.ForzaMuriConci.data(),
                           s.ForzaRinforziConci.data(),
                           spinte,
                           quoteSpinte,
                           nAcqua,
                           p.CondizioneDrenaggio != 1,
                           u.ForzaNeutraConci.data(),
                           U,
                           Altre,
                           Mc,
                           termine(kNumeratore),
                           dX,
                           cos2,
                           tanProdotto,
                           WtanA,
                           yy,
                           xx,
                           xW,
                           yaHa,
                           termine(kLato)};
  FormaTerminiFissi(nn, fissi, xG, yG, tanPhiMedia, cMedia);
  // Past n the trials read no moment arms.
  for (double* v : {yy, xx, xW, yaHa}) Scrivi(v, nn + 1, Doppi4{});

  const TerminiSarma t{TanPhi,
                       tanA,
                       cosA,
                       cos2,
                       tanProdotto,
                       termine(kNumeratore),
                       WtanA,
                       Ha,
                       Altre,
                       dX,
                       yy,
                       xx,
                       xW,
                       Mc,
                       yaHa,
                       Ha[n],
                       sommaW,
                       w.ProvaSarma.data(),
                       w.ProvaSarma.data() + lati,
                       n,
                       lati};
  const auto sopraKh = [&](const ProvaSarma& r) { return r.K - kh > 0; };

  // The factor lies where K − kh changes sign between two trials a step apart: upward from
  // 1.00 for a stable slope, downward from 1.00 when the slope fails at F = 1.
  // The first trial's slice terms go where the scan keeps its first range's start.
  double* const estremi = w.ProvaSarma.data() + 3 * lati;
  const ProvaSarma ta =
      modo.FattoreDato != nullptr ? ProvaSarma{} : Prova(t, kFsPrimaProva, estremi);
  const double passo = !ta.Valida || ta.K - kh >= 0 ? kPassoScansione : -kPassoScansione;
  double Fa = kFsPrimaProva, Fb = Fa;
  bool sopraA = sopraKh(ta);
  int prove = 1;
  if (modo.FattoreDato != nullptr) {
    // The factor is known: no search.
    Fa = Fb = *modo.FattoreDato;
    prove = 0;
  } else if (!(ta.Valida && ta.K - kh == 0)) {
    const int ultima = UltimaProva(passo);
    const ScansioneSarma scansione{
        t, kh, passo, passo < 0, estremi, lati, std::numeric_limits<double>::quiet_NaN(), {}};
    PassoScansione prima{ta.Valida, sopraA, ta.K - kh};
    const int j = scansione.Scansiona(ultima, ta, modo.FattoreSuggerito, prima);
    if (j == 0) return NessunRisultato(CausaNessunRisultato::NonConvergente, ultima + 1);
    Fb = kFsPrimaProva + j * passo;
    prove = j + 1;
    double gb = scansione.gFermata;
    // Going down, an invalid trial ends the search without a result.
    if (passo < 0 && !std::isfinite(gb)) {
      const ProvaSarma tb = Prova(t, Fb);
      if (!tb.Valida) return NessunRisultato(CausaNessunRisultato::NonConvergente, prove);
      gb = tb.K - kh;
    }
    Fa = kFsPrimaProva + (j - 1) * passo;
    sopraA = prima.Sopra;
    // K − kh at both ends of the step, from the scan where it tried them.
    double ga = prima.g;
    if (!std::isfinite(ga)) ga = Prova(t, Fa).K - kh;
    if (!std::isfinite(gb)) gb = Prova(t, Fb).K - kh;
    prove += RadiceNelPasso(t, kh, sopraA, Fa, ga, Fb, gb);
  }
  const double F = (Fa + Fb) / 2;
  // The last trial gives the slice results only.
  const ProvaSarma finale = modo.SenzaUscite ? ProvaSarma{} : Prova(t, F);
  ++prove;

  const double FS = F / p.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(FS) || !(FS > 0))
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, prove);
  if (modo.FattoreTrovato != nullptr) *modo.FattoreTrovato = F;
  if (modo.SenzaUscite) return Risultato(FS, prove);

  // The slice forces from the entry, E and X on the right side of each slice. With
  // tan φ' = tan φ / F and δ = φ' − α: tan δ is the trial's, and cos φ' / cos δ is
  // 1 / (cos α (1 + tan φ' tan α)).
  const double lambda = finale.lambda, K = finale.K;
  double E = 0, X = 0;
  for (int i = 1; i <= n; ++i) {
    const double tanPhiPrimo = TanPhi[i] / F;
    X += lambda * dX[i];
    E += t.a[i] - K * W[i] - lambda * dX[i] * t.tanDelta[i];
    const double N =
        (W[i] - c[i] * b[i] * tanA[i] / F + U[i] * sinA[i] * tanPhiPrimo - lambda * dX[i]) /
        (cosA[i] * (1 + tanPhiPrimo * tanA[i]));
    u.ForzaNormaleInterconcio[i] = static_cast<float>(E);
    u.ForzaTaglioInterconcio[i] = static_cast<float>(X);
    u.ForzaNormaleBase[i] = static_cast<float>(N - U[i]);
    const double mAlfa = cosA[i] * (1 + tanA[i] * TanPhi[i] / F);
    u.ForzaTangenzialeBase[i] = static_cast<float>(Quoziente(
        (c[i] * b[i] + (W[i] - U[i] * cosA[i]) * TanPhi[i] - lambda * dX[i] * TanPhi[i]) / F,
        mAlfa));
    u.ResistenzaDisponibileConci[i] = static_cast<float>(c[i] * b[i] + (N - U[i]) * TanPhi[i]);
  }
  return Risultato(FS, prove);
}

}  // namespace vardo

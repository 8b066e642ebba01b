/*
 * Turns the analysis state of one slip surface into a stored record in display units, and keeps
 * the project's list of such records. RiempiSuperficie writes the heading and hands the slice
 * table to RiempiConci, which takes four rows at a time when CopronoConci finds the arrays long
 * enough. CopiaPerSuperficie hands the same inputs to a second state. RaccoltaSuperfici holds a
 * bounded list during a search and needs Concludi at the end to settle places.
 * IndiceSuperficieCritica then picks the lowest factor and colours the list, and SuperficiVisibili
 * filters it. Lists and slice arrays count from 1, with element 0 as a placeholder.
 */
#include "engine/superfici.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <utility>

#include "engine/vettoriale.h"
#include "model/costanti.h"

// The four-row helpers are always inlined: the warning on passing wide vectors does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace vardo {

namespace {

// The intervals count from 1 and this table from 0, so interval i takes entry i - 1.
constexpr int kIntervalliAutomatici = 6;
constexpr int32_t kColoriIntervalli[kIntervalliAutomatici] = {255,   0xFF0000, 0xFF00FF,
                                                              65280, 0xC00000, 32896};

// Reads outside the vector, a negative index included, give 0, so an array shorter than the slice
// count yields zero fields and not an invalid access.
template <class T>
float Valore(const std::vector<T>& v, long i) {
  return (i >= 0 && i < static_cast<long>(v.size()))
             ? static_cast<float>(v[static_cast<std::size_t>(i)])
             : 0.0f;
}

// Division by a unit factor as a product with its reciprocal, formed once per surface; a factor
// of 0 leaves the value as it is.
struct Inverso {
  // The reciprocal is formed in double: a factor of 4 gives 0.25, and a stored 10 becomes 2.5.
  // With a factor of 0 the multiplier is 1, which avoids an infinity.
  explicit Inverso(float fattore) : v(fattore != 0.0f ? 1.0 / fattore : 1.0) {}
  double v;
};
// The product is taken in double and rounded to float once, at the end. The four-lane versions
// follow the same order so that both fills agree.
float Dividi(double valore, Inverso f) { return static_cast<float>(valore * f.v); }
// A factor of exactly 1, as display units equal to the internal ones give: the product would
// change no bit.
struct Unitario {};
// Chosen by overload when the factor type is Unitario, so the row code is written once for both
// cases.
float Dividi(double valore, Unitario) { return static_cast<float>(valore); }

// With Controlla false the index must already be known to lie inside v; RiempiSuperficie
// establishes that through CopronoConci. Both branches return float, so integer flags pass through
// float as well.
template <bool Controlla, class T>
float ValoreDi(const std::vector<T>& v, long i) {
  if constexpr (Controlla)
    return Valore(v, i);
  else
    return static_cast<float>(v[static_cast<std::size_t>(i)]);
}

// Four values divided by a unit factor, each as Dividi divides one.
[[gnu::always_inline]] inline Singoli4 Dividi4(Doppi4 v, Inverso f) { return InSingoli(v * f.v); }
[[gnu::always_inline]] inline Singoli4 Dividi4(Doppi4 v, Unitario) { return InSingoli(v); }
// Float lanes are widened before the product, as the scalar Dividi does by taking a double;
// multiplying in float could round differently.
[[gnu::always_inline]] inline Singoli4 Dividi4(Singoli4 v, Inverso f) {
  return Dividi4(InDoppi(v), f);
}
[[gnu::always_inline]] inline Singoli4 Dividi4(Singoli4 v, Unitario) { return v; }

// Four words of each of four rows, given word by word (lane j for row j), stored row by row
// at byte posto of each: a 4 × 4 transpose, so that a row takes one store for four fields.
[[gnu::always_inline]] inline void QuattroParole(RecordConcio* c, std::size_t posto, Interi4 a,
                                                 Interi4 b, Interi4 d, Interi4 e) {
  // With a = a0..a3 and likewise b, d and e, t0 is a0 b0 a1 b1 and t2 is d0 e0 d1 e1. Joining
  // their low halves gives row 0 as a0 b0 d0 e0, and their high halves give row 1 as a1 b1 d1 e1.
  // t1 and t3 give rows 2 and 3 in the same way.
  const Interi4 t0 = __builtin_shufflevector(a, b, 0, 4, 1, 5),
                t1 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
  const Interi4 t2 = __builtin_shufflevector(d, e, 0, 4, 1, 5),
                t3 = __builtin_shufflevector(d, e, 2, 6, 3, 7);
  const Interi4 righe[4] = {
      __builtin_shufflevector(t0, t2, 0, 1, 4, 5), __builtin_shufflevector(t0, t2, 2, 3, 6, 7),
      __builtin_shufflevector(t1, t3, 0, 1, 4, 5), __builtin_shufflevector(t1, t3, 2, 3, 6, 7)};
  // Each store covers 16 bytes from posto in its own row. memcpy asks for no alignment of the
  // destination, which matters as rows are 136 bytes apart, not a multiple of 16.
  for (int j = 0; j < 4; ++j)
    std::memcpy(reinterpret_cast<char*>(c + j) + posto, &righe[j], sizeof(Interi4));
}
// A cast between vector types of equal size keeps the bits, so this is no numeric conversion. It
// lets float fields share a store with integer ones and be masked with a bitwise and.
[[gnu::always_inline]] inline Interi4 Parole(Singoli4 v) { return (Interi4)v; }

// The row is 34 words in this order, the flag of a submerged slice in the low byte of the first;
// the four-row fill writes it word by word.
static_assert(std::endian::native == std::endian::little);
// 34 words of 4 bytes make 136. QuattroRighe covers bytes 0 to 127 with eight stores of 16 and
// writes Phi and C, at 128 and 132, singly. Moving, adding or retyping a field means changing
// those stores along with these assertions.
static_assert(std::is_standard_layout_v<RecordConcio> && sizeof(RecordConcio) == 136);
static_assert(
    offsetof(RecordConcio, Sommerso) == 0 && offsetof(RecordConcio, ResistenzaTaglio) == 4 &&
    offsetof(RecordConcio, XDem) == 8 && offsetof(RecordConcio, YDem) == 12 &&
    offsetof(RecordConcio, UDem) == 16 && offsetof(RecordConcio, VDem) == 20 &&
    offsetof(RecordConcio, Sovrapressione) == 24 && offsetof(RecordConcio, Riservato1) == 28 &&
    offsetof(RecordConcio, XMezzeria) == 32 && offsetof(RecordConcio, YMezzeria) == 36 &&
    offsetof(RecordConcio, Peso) == 40 && offsetof(RecordConcio, ForzaNormale) == 44 &&
    offsetof(RecordConcio, ForzaTangenziale) == 48 && offsetof(RecordConcio, ForzaNeutra) == 52 &&
    offsetof(RecordConcio, PressioneNeutra) == 56 &&
    offsetof(RecordConcio, TensioneNormale) == 60 &&
    offsetof(RecordConcio, TensioneTangenziale) == 64 && offsetof(RecordConcio, Larghezza) == 68 &&
    offsetof(RecordConcio, LunghezzaBase) == 72 && offsetof(RecordConcio, Alfa) == 76 &&
    offsetof(RecordConcio, ESinistro) == 80 && offsetof(RecordConcio, XSinistro) == 84 &&
    offsetof(RecordConcio, EDestro) == 88 && offsetof(RecordConcio, XDestro) == 92 &&
    offsetof(RecordConcio, ValoreRiservato) == 96 && offsetof(RecordConcio, ForzaRinforzi) == 100 &&
    offsetof(RecordConcio, XLatoCerchio) == 104 && offsetof(RecordConcio, YProfiloCerchio) == 108 &&
    offsetof(RecordConcio, YSuperficieCerchio) == 112 && offsetof(RecordConcio, XLato) == 116 &&
    offsetof(RecordConcio, YProfiloLato) == 120 && offsetof(RecordConcio, YSuperficieLato) == 124 &&
    offsetof(RecordConcio, Phi) == 128 && offsetof(RecordConcio, C) == 132);

// Four whole rows from slice i on, every field as the one-row fill below writes it (the
// fields it leaves at 0 written as 0): the row is 34 words, each four of them one store.
template <class Lunghezze, class Forze, class Pressioni>
[[gnu::always_inline]] inline void QuattroRighe(const StatoLavoro& s, const UsciteConci& u,
                                                const Lunghezze& fl, const Forze& ff,
                                                const Pressioni& fp, bool circolare, int i,
                                                RecordConcio* c) {
  // Loads elements i + d to i + d + 3 with no bound test, so the caller must guarantee i + 3 <= n.
  // The offset -1 used for the left interslice forces also needs i >= 1.
  auto q = [i](const std::vector<float>& v, int d) __attribute__((always_inline)) {
    return Quattro<Singoli4>(v.data(), static_cast<std::size_t>(i) + d);
  };
  // Kept from the compiler's sight: knowing the zero lanes, it moves a row's two low words with
  // a form of vmovq that valgrind cannot run.
  Interi4 zero = {};
  __asm__("" : "+x"(zero));
  // These three are computed once because each goes to two places: the general side fields and,
  // for a circle, the circle fields.
  const Singoli4 xLato = Dividi4(q(s.XLatiConci, 0), fl),
                 yProfilo = Dividi4(q(s.YProfiloLatiConci, 0), fl),
                 ySuperficie = Dividi4(q(s.YSuperficieLatiConci, 0), fl);
  // Lanes where L is 0 produce an infinity or NaN in the quotients below. The mask base clears
  // those words to 0 before they are stored, which matches the test on L in the one-row fill.
  const Doppi4 L = InDoppi(q(s.LunghezzaBaseConci, 0));
  // N and T stay in double because the stresses are formed from them before rounding, as in the
  // one-row fill.
  const Doppi4 N = InDoppi(q(u.ForzaNormaleBase, 0)), T = InDoppi(q(u.ForzaTangenzialeBase, 0));
  // A slice without base keeps 0 in the stresses.
  const Interi4 base = Stretta(L != 0.0);
  // Each flag fills a whole integer word. On a little-endian machine a flag of 1 puts 1 in byte 0,
  // where Sommerso lies, and zeroes the three bytes that follow.
  const Interi4 sommerso = {s.ConciSommersi[static_cast<std::size_t>(i)],
                            s.ConciSommersi[static_cast<std::size_t>(i) + 1],
                            s.ConciSommersi[static_cast<std::size_t>(i) + 2],
                            s.ConciSommersi[static_cast<std::size_t>(i) + 3]};
  // The last two words, XDem and YDem, are among the fields the row leaves at 0, so they must be
  // written as zero here.
  QuattroParole(c, offsetof(RecordConcio, Sommerso), sommerso,
                base & Parole(Dividi4(InDoppi(q(u.ResistenzaDisponibileConci, 0)) / L, fp)), zero,
                zero);
  QuattroParole(c, offsetof(RecordConcio, UDem), zero, zero,
                Parole(Dividi4(q(s.SovrapressioneConci, 0), fp)), zero);
  // The mid-height is the mean of the profile and base heights, summed in double: heights 12 and 8
  // give 10 before the unit factor.
  QuattroParole(
      c, offsetof(RecordConcio, XMezzeria), Parole(Dividi4(q(s.XMezzeriaConci, 0), fl)),
      Parole(Dividi4(
          (InDoppi(q(s.YProfiloMezzeriaConci, 0)) + InDoppi(q(s.YBaseMezzeriaConci, 0))) / 2.0,
          fl)),
      Parole(Dividi4(q(s.PesoConci, 0), ff)), Parole(Dividi4(N, ff)));
  QuattroParole(c, offsetof(RecordConcio, ForzaTangenziale), Parole(Dividi4(T, ff)),
                Parole(Dividi4(q(u.ForzaNeutraConci, 0), ff)),
                Parole(Dividi4(q(s.PressioneNeutraConci, 0), fp)),
                base & Parole(Dividi4(N / L, fp)));
  QuattroParole(c, offsetof(RecordConcio, TensioneTangenziale), base & Parole(Dividi4(T / L, fp)),
                Parole(Dividi4(q(s.LarghezzaConci, 0), fl)), Parole(Dividi4(L, fl)),
                Parole(InSingoli(InDoppi(q(s.AlfaConci, 0)) * kGradiPerRadianteAlfa)));
  // The interslice force at index i acts on the right side of slice i, so the left side reads
  // index i - 1. The right side of one slice and the left side of the next therefore hold the same
  // value.
  QuattroParole(c, offsetof(RecordConcio, ESinistro),
                Parole(Dividi4(q(u.ForzaNormaleInterconcio, -1), ff)),
                Parole(Dividi4(q(u.ForzaTaglioInterconcio, -1), ff)),
                Parole(Dividi4(q(u.ForzaNormaleInterconcio, 0), ff)),
                Parole(Dividi4(q(u.ForzaTaglioInterconcio, 0), ff)));
  // All ones for a circle and all zeros otherwise. The bitwise and below keeps the value or writes
  // 0, with no branch for each row.
  const Interi4 cerchio = circolare ? ~zero : zero;
  // ValoriRiservatiConci goes into the row as it is, with no unit factor applied.
  QuattroParole(c, offsetof(RecordConcio, ValoreRiservato), Parole(q(u.ValoriRiservatiConci, 0)),
                Parole(Dividi4(q(s.ForzaRinforziConci, 0), ff)), cerchio & Parole(xLato),
                cerchio & Parole(yProfilo));
  QuattroParole(c, offsetof(RecordConcio, YSuperficieCerchio), cerchio & Parole(ySuperficie),
                Parole(xLato), Parole(yProfilo), Parole(ySuperficie));
  // The angle is widened to double before the degree factor, so that it rounds to float once, as
  // in the one-row fill.
  const Singoli4 phi = InSingoli(InDoppi(q(s.AttritoBaseConci, 0)) * kGradiPerRadianteAttrito);
  const Singoli4 coesione = Dividi4(q(s.CoesioneBaseConci, 0), fp);
  // Phi and C are the two words left over after eight groups of four, so they are written lane by
  // lane. A four-word store here would run 8 bytes into the next row.
  for (int j = 0; j < 4; ++j) {
    c[j].Phi = phi[j];
    c[j].C = coesione[j];
  }
}

// The slice rows of a surface record; Controlla false once every array is known to hold slices
// 0..n, so that the reads need no bound test and the rows are filled four at a time.
template <bool Controlla, class Lunghezze, class Forze, class Pressioni>
VARDO_VETTORIALE void RiempiConci(const StatoLavoro& s, const UsciteConci& u, const Lunghezze& fl,
                                  const Forze& ff, const Pressioni& fp, bool circolare,
                                  RecordSuperficie& r) {
  // Row 0 is left as RiempiSuperficie initialised it; r.Conci must already hold n + 1 rows.
  const int n = s.NumeroConci;
  int i = 1;
  // With n = 10, groups start at 1 and 5; at i = 9 the test 12 <= 10 fails, and the loop below
  // takes rows 9 and 10. With Controlla true that loop takes every row.
  if constexpr (!Controlla)
    for (; i + 3 <= n; i += 4) QuattroRighe(s, u, fl, ff, fp, circolare, i, r.Conci.data() + i);
  for (; i <= n; ++i) {
    RecordConcio& c = r.Conci[static_cast<std::size_t>(i)];
    // One operand is widened first so that the sum and the halving happen in double, with a single
    // rounding in Dividi. QuattroRighe must be kept in step with any change to this loop, or a row
    // would depend on its position in the table.
    c.YMezzeria = Dividi((static_cast<double>(ValoreDi<Controlla>(s.YProfiloMezzeriaConci, i)) +
                          ValoreDi<Controlla>(s.YBaseMezzeriaConci, i)) /
                             2.0,
                         fl);
    c.XLato = Dividi(ValoreDi<Controlla>(s.XLatiConci, i), fl);
    c.YProfiloLato = Dividi(ValoreDi<Controlla>(s.YProfiloLatiConci, i), fl);
    c.YSuperficieLato = Dividi(ValoreDi<Controlla>(s.YSuperficieLatiConci, i), fl);
    c.Sommerso = static_cast<uint8_t>(ValoreDi<Controlla>(s.ConciSommersi, i));
    // For other surfaces the circle fields keep the value the row was initialised with, the
    // counterpart of the cerchio mask in the four-row fill.
    if (circolare) {
      c.XLatoCerchio = c.XLato;
      c.YProfiloCerchio = c.YProfiloLato;
      c.YSuperficieCerchio = c.YSuperficieLato;
    }
    c.XMezzeria = Dividi(ValoreDi<Controlla>(s.XMezzeriaConci, i), fl);
    c.Alfa = static_cast<float>(ValoreDi<Controlla>(s.AlfaConci, i) * kGradiPerRadianteAlfa);
    c.Larghezza = Dividi(ValoreDi<Controlla>(s.LarghezzaConci, i), fl);
    // Held in double so that the three quotients below are formed in double. LunghezzaBase itself
    // is stored even when it is 0.
    const double L = ValoreDi<Controlla>(s.LunghezzaBaseConci, i);
    c.LunghezzaBase = Dividi(L, fl);
    c.Peso = Dividi(ValoreDi<Controlla>(s.PesoConci, i), ff);
    c.C = Dividi(ValoreDi<Controlla>(s.CoesioneBaseConci, i), fp);
    c.Phi =
        static_cast<float>(ValoreDi<Controlla>(s.AttritoBaseConci, i) * kGradiPerRadianteAttrito);
    // Forces and pressures are stored for every slice; the stresses, which divide by the base
    // length, stay 0 on a slice without base, and the slices after it are still stored.
    const double N = ValoreDi<Controlla>(u.ForzaNormaleBase, i),
                 T = ValoreDi<Controlla>(u.ForzaTangenzialeBase, i);
    c.ForzaNeutra = Dividi(ValoreDi<Controlla>(u.ForzaNeutraConci, i), ff);
    c.ForzaRinforzi = Dividi(ValoreDi<Controlla>(s.ForzaRinforziConci, i), ff);
    c.PressioneNeutra = Dividi(ValoreDi<Controlla>(s.PressioneNeutraConci, i), fp);
    c.Sovrapressione = Dividi(ValoreDi<Controlla>(s.SovrapressioneConci, i), fp);
    c.ForzaNormale = Dividi(N, ff);
    c.ForzaTangenziale = Dividi(T, ff);
    // For N = 50 and L = 2 the normal stress is 25, then divided by the pressure factor. The rows
    // start from a fresh record, so skipping the block leaves the three fields as initialised.
    if (L != 0.0) {
      c.ResistenzaTaglio = Dividi(ValoreDi<Controlla>(u.ResistenzaDisponibileConci, i) / L, fp);
      c.TensioneNormale = Dividi(N / L, fp);
      c.TensioneTangenziale = Dividi(T / L, fp);
    }
    // Index i is the right side and i - 1 the left, so slice 1 takes its left forces from element
    // 0.
    c.EDestro = Dividi(ValoreDi<Controlla>(u.ForzaNormaleInterconcio, i), ff);
    c.XDestro = Dividi(ValoreDi<Controlla>(u.ForzaTaglioInterconcio, i), ff);
    c.ESinistro = Dividi(ValoreDi<Controlla>(u.ForzaNormaleInterconcio, i - 1), ff);
    c.XSinistro = Dividi(ValoreDi<Controlla>(u.ForzaTaglioInterconcio, i - 1), ff);
    c.ValoreRiservato = ValoreDi<Controlla>(u.ValoriRiservatiConci, i);
  }
}

// True when index n can be read in each array used by the row fill: for n = 10 a vector needs at
// least 11 elements. An array newly read by the fill must be added here, since the unchecked path
// relies on this answer. A negative slice count is treated as 0.
bool CopronoConci(const StatoLavoro& s, const UsciteConci& u) {
  const std::size_t n = static_cast<std::size_t>(std::max(s.NumeroConci, 0));
  bool copre = s.ConciSommersi.size() > n;
  for (const std::vector<float>* v : {&s.YProfiloMezzeriaConci,
                                      &s.YBaseMezzeriaConci,
                                      &s.XLatiConci,
                                      &s.YProfiloLatiConci,
                                      &s.YSuperficieLatiConci,
                                      &s.XMezzeriaConci,
                                      &s.AlfaConci,
                                      &s.LarghezzaConci,
                                      &s.LunghezzaBaseConci,
                                      &s.PesoConci,
                                      &s.CoesioneBaseConci,
                                      &s.AttritoBaseConci,
                                      &s.ForzaRinforziConci,
                                      &s.PressioneNeutraConci,
                                      &s.SovrapressioneConci,
                                      &u.ForzaNormaleBase,
                                      &u.ForzaTangenzialeBase,
                                      &u.ForzaNeutraConci,
                                      &u.ResistenzaDisponibileConci,
                                      &u.ForzaNormaleInterconcio,
                                      &u.ForzaTaglioInterconcio,
                                      &u.ValoriRiservatiConci})
    copre = copre && v->size() > n;
  // A false answer is no error: the caller falls back to the reads with a bound test.
  return copre;
}

// A copy of v into a; with the sizes alike, as from one circle of a search to the next, the
// bytes alone are copied.
template <class T>
void Copia(const std::vector<T>& v, std::vector<T>& a) {
  // The address test keeps memcpy off overlapping storage when both names mean one vector, and the
  // empty test keeps it off possibly null pointers. Elements must be trivially copyable for the
  // byte copy to be valid.
  if (&a != &v && a.size() == v.size() && !v.empty())
    std::memcpy(a.data(), v.data(), v.size() * sizeof(T));
  else
    a = v;
}

// With scambia and the sizes alike, v and a trade their storage; otherwise v is copied into a.
template <class T>
void ScambiaOCopia(bool scambia, std::vector<T>& v, std::vector<T>& a) {
  // After a swap v holds what a held before, so its owner must rewrite it before reading it. When
  // the sizes differ v keeps its contents.
  if (scambia && a.size() == v.size())
    v.swap(a);
  else
    Copia(v, a);
}

}  // namespace

// RiempiSuperficie and CopiaPerSuperficie read the same fields: a field read by one must be
// copied by the other.
VARDO_VETTORIALE
void RiempiSuperficie(const OrigineSuperficie& o, int16_t numero, RecordSuperficie& r) {
  // r is not reset as a whole: the tables are rebuilt, while fields not assigned here, such as the
  // label, keep their content.
  const StatoLavoro& s = o.s;
  const UsciteConci& u = o.u;
  // The slice forces are per unit width of slope, in the display unit of force per display
  // unit of length, so that in the slice table W = γ b h, U = u L and σ = N / L hold in every
  // unit system; a pile's force is its own.
  const Inverso fl(o.f.Lunghezze), fp(o.f.Pressioni), fPalo(o.f.Forze);
  // With Forze = 1000 and Lunghezze = 0.5 the divisor is 2000, so a slice force of 4000 is stored
  // as 2. A length factor of 0 would divide by zero, so the force factor is then used alone.
  const Inverso ff(o.f.Lunghezze != 0.0f ? o.f.Forze / o.f.Lunghezze : o.f.Forze);
  const int n = s.NumeroConci;
  // Each row is reset before filling, because RiempiConci skips some fields. One row more than the
  // slice count leaves room for the unused row 0, and a negative count gives that row alone.
  r.Conci.assign(static_cast<std::size_t>(n < 0 ? 0 : n) + 1, RecordConcio{});
  // At least one element is kept, so that element 0 exists even without piles.
  r.Pali.assign(s.RisultatiPaliSuperficie.empty() ? 1 : s.RisultatiPaliSuperficie.size(),
                RecordPaloSuperficie{});
  r.Lambda = u.LambdaInterconcio;
  r.Fs = s.FsCorrente;
  r.Numero = numero;
  // These are the circle's own data: in the intersection arrays, element 1 is the entry point and
  // element 2 the exit.
  if (o.Circolare) {
    r.Xc = Dividi(s.XcMigliore, fl);
    r.Yc = Dividi(s.YcMigliore, fl);
    r.R = Dividi(s.RcMigliore, fl);
    r.XIngresso = Dividi(s.XIntersezioniProfilo[1], fl);
    r.YIngresso = Dividi(s.YIntersezioniProfilo[1], fl);
    r.XUscita = Dividi(s.XIntersezioniProfilo[2], fl);
    r.YUscita = Dividi(s.YIntersezioniProfilo[2], fl);
  }
  r.Curva.clear();
  // One size check here replaces a bound test on each read of each slice. Without full cover the
  // checked version runs, in which missing elements read as 0.
  if (CopronoConci(s, u)) {
    // Each factor of exactly 1 is left out of the rows.
    auto conUno = [](const Inverso& f, auto&& segue) {
      // The test is on the reciprocal, so a factor of 0 is also taken as unit, since Inverso gives
      // it a multiplier of 1. Skipping the product then leaves the same result.
      if (f.v == 1.0)
        segue(Unitario{});
      else
        segue(f);
    };
    // Nesting the three choices gives RiempiConci a fixed type for each factor, so the decision is
    // made once per surface and not once per field.
    conUno(fl, [&](auto l) {
      conUno(ff, [&](auto f) {
        conUno(fp, [&](auto q) { RiempiConci<false>(s, u, l, f, q, o.Circolare, r); });
      });
    });
  } else
    RiempiConci<true>(s, u, fl, ff, fp, o.Circolare, r);
  // The pile force uses the plain force factor, not the force per length of the slices. Element 0
  // is skipped as a placeholder.
  for (std::size_t k = 1; k < r.Pali.size() && k < s.RisultatiPaliSuperficie.size(); ++k) {
    r.Pali[k].Forza = Dividi(s.RisultatiPaliSuperficie[k].Forza, fPalo);
    r.Pali[k].Spessore = Dividi(s.RisultatiPaliSuperficie[k].Spessore, fl);
  }
}

// Prepares a and ua so that RiempiSuperficie can run on them in place of s and u. With snello the
// slice arrays of equal size are swapped, so s is left with old contents of a and must be written
// again before use. In that mode the slice results in ua, along with the angles and surcharges in
// a, are not carried over and must be supplied before the record is filled.
VARDO_VETTORIALE
void CopiaPerSuperficie(StatoLavoro& s, const UsciteConci& u, StatoLavoro& a, UsciteConci& ua,
                        bool snello) {
  a.NumeroConci = s.NumeroConci;
  a.FsCorrente = s.FsCorrente;
  a.XcMigliore = s.XcMigliore;
  a.YcMigliore = s.YcMigliore;
  a.RcMigliore = s.RcMigliore;
  a.XIntersezioniProfilo = s.XIntersezioniProfilo;
  a.YIntersezioniProfilo = s.YIntersezioniProfilo;
  // The slicer and the lean pass write these anew for every side and slice of a lean circle.
  for (auto campo : {&StatoLavoro::YProfiloMezzeriaConci, &StatoLavoro::YBaseMezzeriaConci,
                     &StatoLavoro::XLatiConci, &StatoLavoro::YProfiloLatiConci,
                     &StatoLavoro::YSuperficieLatiConci, &StatoLavoro::XMezzeriaConci,
                     &StatoLavoro::LarghezzaConci, &StatoLavoro::LunghezzaBaseConci,
                     &StatoLavoro::PesoConci, &StatoLavoro::CoesioneBaseConci,
                     &StatoLavoro::AttritoBaseConci, &StatoLavoro::PressioneNeutraConci})
    ScambiaOCopia(snello, s.*campo, a.*campo);
  ScambiaOCopia(snello, s.ConciSommersi, a.ConciSommersi);
  // Copied in both modes, so s keeps its reinforcement forces for the circles that follow.
  Copia(s.ForzaRinforziConci, a.ForzaRinforziConci);
  // In the lean case just the lengths are matched and the values are left to be written later. The
  // lengths matter because CopronoConci chooses the fill by them.
  for (auto campo : {&StatoLavoro::AlfaConci, &StatoLavoro::SovrapressioneConci}) {
    if (!snello)
      Copia(s.*campo, a.*campo);
    else if ((a.*campo).size() != (s.*campo).size())
      (a.*campo).resize((s.*campo).size());
  }
  a.RisultatiPaliSuperficie = s.RisultatiPaliSuperficie;
  ua.LambdaInterconcio = u.LambdaInterconcio;
  // The interslice factor has been copied by this point; the slice arrays of ua keep what they
  // held.
  if (snello) return;
  for (auto campo : {&UsciteConci::ForzaNormaleBase, &UsciteConci::ForzaTangenzialeBase,
                     &UsciteConci::ForzaNeutraConci, &UsciteConci::ResistenzaDisponibileConci,
                     &UsciteConci::ForzaNormaleInterconcio, &UsciteConci::ForzaTaglioInterconcio,
                     &UsciteConci::ValoriRiservatiConci})
    Copia(u.*campo, ua.*campo);
}

// Works in two steps: the fill mode writes the state into inAnalisi, and a later call in another
// mode copies that record into the project list, either appended or over place indice. It returns
// false, with nothing stored, when the current factor marks an invalid centre, the list is full or
// the index is out of range.
bool MemorizzaSuperficie(int modo, int16_t& indice, Flag aggiungi, const std::string& etichetta,
                         const OrigineSuperficie& o, RecordSuperficie& inAnalisi, Progetto& p) {
  if (o.s.FsCorrente == kFsCentroNonValido) return false;
  if (modo == kMemorizzaRiempi) {
    RiempiSuperficie(o, indice, inAnalisi);
    return true;
  }
  auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  // Creates placeholder element 0, so that the first surface appended gets index 1.
  if (elenco.empty()) elenco.resize(1);
  if (aggiungi == kVero) {
    // A refused append sets indice to 0, which is no valid place; a refused replacement below
    // leaves it unchanged.
    if (UBound(elenco) >= kMassimoSuperfici) {
      indice = 0;
      return false;
    }
    elenco.push_back(inAnalisi);
    indice = static_cast<int16_t>(UBound(elenco));
  } else {
    if (indice < 1 || indice > UBound(elenco)) return false;
    elenco[static_cast<std::size_t>(indice)] = inAnalisi;
  }
  RecordSuperficie& r = elenco[static_cast<std::size_t>(indice)];
  // Number and label are set on the stored copy, so inAnalisi is not altered.
  r.Numero = indice;
  r.Etichetta = etichetta;
  return true;
}

// The limit is brought between 1 and kMassimoSuperfici, so there is always at least one place to
// compete for. The vectors ordine_, nodi_ and fs_ run parallel to the list, placeholder included.
RaccoltaSuperfici::RaccoltaSuperfici(Progetto& p, long limite)
    : p_(p), limite_(std::clamp(limite, 1L, kMassimoSuperfici)) {
  auto& elenco = p_.StatoSuperfici.ElencoSuperfici;
  if (elenco.empty()) elenco.resize(1);
  // What the list already holds was offered first, in its order.
  const long k = UBound(elenco);
  // With three surfaces already held, the orders are 0 to 3 and the next offer gets 4.
  ordine_.resize(static_cast<std::size_t>(k) + 1);
  std::iota(ordine_.begin(), ordine_.end(), 0L);
  // Surfaces that were there before have no grid node to keep up to date.
  nodi_.assign(ordine_.size(), nullptr);
  fs_.resize(ordine_.size());
  for (std::size_t i = 0; i < fs_.size(); ++i) fs_[i] = elenco[i].Fs;
  prossimo_ = k + 1;
}

// Changes capacity and not size. The extra place is for element 0: with a list of size 1, 500
// offers and a limit of 100, it reserves 101 places.
void RaccoltaSuperfici::Riserva(std::size_t offerte) {
  auto& elenco = p_.StatoSuperfici.ElencoSuperfici;
  const std::size_t posti =
      std::min(elenco.size() + offerte, static_cast<std::size_t>(limite_) + 1);
  elenco.reserve(posti);
  ordine_.reserve(posti);
  nodi_.reserve(posti);
  fs_.reserve(posti);
}

// Valid factors go in group 0 and the others in group 1. The latter carry 0 as factor, so that a
// NaN never enters a comparison and upsets the order of the heap.
RaccoltaSuperfici::Chiave RaccoltaSuperfici::ChiaveDi(float fs, long ordine) {
  return FsValido(fs) ? Chiave{0, fs, ordine} : Chiave{1, 0.0f, ordine};
}

// Builds the heap of keys and places the first time a full list gets an offer, so a search that
// stays below the limit never pays for it. Its top is the entry with the greatest key, the first
// to give way. Element 0 is left out and so cannot be replaced.
void RaccoltaSuperfici::PreparaSostituzioni() {
  if (!peggiori_.empty()) return;
  const auto& elenco = p_.StatoSuperfici.ElencoSuperfici;
  std::vector<std::pair<Chiave, long>> tutte;
  tutte.reserve(elenco.size());
  for (std::size_t i = 1; i < elenco.size(); ++i)
    tutte.push_back({ChiaveDi(elenco[i].Fs, ordine_[i]), static_cast<long>(i)});
  peggiori_ = std::priority_queue<std::pair<Chiave, long>>(std::less<std::pair<Chiave, long>>{},
                                                           std::move(tutte));
}

long RaccoltaSuperfici::Offri(const RecordSuperficie& s, const std::string& etichetta,
                              RecordNodoMaglia* nodo) {
  return Metti(s, etichetta, nodo);
}

// The record is moved only if it is accepted; after a return of 0 the caller's s is untouched.
long RaccoltaSuperfici::Offri(RecordSuperficie&& s, const std::string& etichetta,
                              RecordNodoMaglia* nodo) {
  return Metti(std::move(s), etichetta, nodo);
}

// Returns the place taken, or 0 if the surface is turned away. The node pointer is kept until
// Concludi, so the node must stay at its address until then.
template <class Record>
long RaccoltaSuperfici::Metti(Record&& s, const std::string& etichetta, RecordNodoMaglia* nodo) {
  auto& elenco = p_.StatoSuperfici.ElencoSuperfici;
  ++offerte_;
  const long ordine = prossimo_++;
  long posto = 0;
  // Read first, because s may be moved from before the factor is needed again.
  const float fs = s.Fs;
  // While there is room, the list and its three parallel vectors grow together; pushing to one
  // without the others would break the match by place.
  if (UBound(elenco) < limite_) {
    elenco.push_back(std::forward<Record>(s));
    ordine_.push_back(ordine);
    nodi_.push_back(nodo);
    fs_.push_back(fs);
    posto = UBound(elenco);
  } else {
    PreparaSostituzioni();
    const Chiave nuova = ChiaveDi(fs, ordine);
    // Counted on either outcome, since with a full list each offer drops one surface: the new one
    // or the one it replaces.
    ++scartate_;
    // With a limit of 2 and factors 1.5 and 1.2 held, an offer of 1.3 takes the place of 1.5,
    // while an offer of 1.8 returns 0.
    if (peggiori_.empty() || !(nuova < peggiori_.top().first)) return 0;
    posto = peggiori_.top().second;
    peggiori_.pop();
    const auto i = static_cast<std::size_t>(posto);
    // The node of the surface being dropped is set to 0, or it would point at the newcomer that
    // takes over this place.
    if (nodi_[i] != nullptr) nodi_[i]->IndiceSuperficie = 0;
    elenco[i] = std::forward<Record>(s);
    ordine_[i] = ordine;
    nodi_[i] = nodo;
    fs_[i] = fs;
    sostituite_ = true;
    // The pop above and this push leave the heap with one entry for each place, which the next
    // replacement depends on.
    peggiori_.push({nuova, posto});
  }
  RecordSuperficie& r = elenco[static_cast<std::size_t>(posto)];
  // A provisional number: after replacements, Concludi renumbers by order of offer.
  r.Numero = static_cast<int16_t>(posto);
  r.Etichetta = etichetta;
  return posto;
}

// Must run once the offers are over, since replacements leave the list out of order. If A, B and C
// are offered with a limit of 2 and C takes the place of A, the list holds C, B and becomes B, C.
// Without replacements the places already follow the offers, and the indices returned by Offri
// stand.
void RaccoltaSuperfici::Concludi() {
  auto& elenco = p_.StatoSuperfici.ElencoSuperfici;
  if (sostituite_) {
    // Places sorted by the order their surfaces were offered in.
    std::vector<std::size_t> posti(elenco.size() - 1);
    std::iota(posti.begin(), posti.end(), std::size_t{1});
    // Each offer has its own order number, so there are no ties and the sort has a single outcome.
    std::sort(posti.begin(), posti.end(),
              [this](std::size_t a, std::size_t b) { return ordine_[a] < ordine_[b]; });
    std::vector<RecordSuperficie> ordinato(1);
    ordinato.reserve(elenco.size());
    // The placeholder is moved across apart from the sort, so that it stays at index 0.
    ordinato[0] = std::move(elenco[0]);
    std::vector<RecordNodoMaglia*> nodi(1, nullptr);
    std::vector<float> fs(1, fs_[0]);
    fs.reserve(elenco.size());
    for (std::size_t i : posti) {
      ordinato.push_back(std::move(elenco[i]));
      nodi.push_back(nodi_[i]);
      fs.push_back(fs_[i]);
    }
    elenco = std::move(ordinato);
    nodi_ = std::move(nodi);
    fs_ = std::move(fs);
    // Numbers and node indices are written after the move, when each surface has its final place.
    for (std::size_t i = 1; i < elenco.size(); ++i) {
      elenco[i].Numero = static_cast<int16_t>(i);
      if (nodi_[i] != nullptr) nodi_[i]->IndiceSuperficie = static_cast<int16_t>(i);
    }
  }
  // Resets the bookkeeping to match the list, so that further offers may follow. The node pointers
  // are dropped, so a later replacement no longer touches those nodes.
  ordine_.resize(elenco.size());
  std::iota(ordine_.begin(), ordine_.end(), 0L);
  nodi_.assign(elenco.size(), nullptr);
  peggiori_ = {};
  sostituite_ = false;
  prossimo_ = UBound(elenco) + 1;
}

// Rejects NaN, infinities, zero, negative values and the value that marks a missing result.
bool FsValido(float fs) { return std::isfinite(fs) && fs > 0.0f && fs != kFsNessunRisultato; }

// fattori, if given, holds one factor for each list element, placeholder included, and spares the
// first pass from reading the large records. If its size differs from the list it is ignored and
// the records' own factors are used.
void IndiceSuperficieCritica(Progetto& p, const std::vector<float>* fattori) {
  RecordStatoSuperfici& st = p.StatoSuperfici;
  auto& elenco = st.ElencoSuperfici;
  const long k = UBound(elenco);
  st.SuperficieCritica = 0;
  if (k <= 0) return;
  if (fattori != nullptr && fattori->size() != elenco.size()) fattori = nullptr;
  // The list's records were last written while the search filled far more memory: a pass over
  // them asks for the records a few places ahead, so that it does not wait for them one by one.
  constexpr long kAvanti = 12;
  auto fsDi = [&](long i) {
    return fattori != nullptr ? (*fattori)[static_cast<std::size_t>(i)]
                              : elenco[static_cast<std::size_t>(i)].Fs;
  };
  // The strict comparison below gives equal minima to the surface with the lower index. If no
  // valid factor is found critica stays 0, and neither the automatic intervals nor the critical
  // surface are set.
  float minimo = kFsNonTrovato, massimo = -kFsNonTrovato;
  int16_t critica = 0;
  for (long i = 1; i <= k; ++i) {
    if (fattori == nullptr && i + kAvanti <= k)
      __builtin_prefetch(&elenco[static_cast<std::size_t>(i + kAvanti)].Fs);
    const float fs = fsDi(i);
    if (!FsValido(fs)) continue;
    if (fs < minimo) {
      minimo = fs;
      critica = static_cast<int16_t>(i);
    }
    if (fs > massimo) massimo = fs;
  }
  RecordModelloSezione& ms = p.ModelloSezione;
  if (ms.IntervalliColoriAutomatici == kVero && critica > 0) {
    Redim(ms.IntervalliColoriFs, kIntervalliAutomatici);
    // With a minimum of 1.2 and a maximum of 3.2 the width is (4.2 - 1.2) / 6 = 0.5, so the
    // intervals run from 1.2 to 4.2. The added 1 keeps the maximum below the open upper end and
    // the width above 0 when all factors are equal.
    const double e = ((static_cast<double>(massimo) + 1.0) - minimo) / kIntervalliAutomatici;
    for (int i = 1; i <= kIntervalliAutomatici; ++i) {
      RecordIntervalloColore& r = ms.IntervalliColoriFs[static_cast<std::size_t>(i)];
      r.FsMin = static_cast<float>(minimo + (i - 1) * e);
      r.FsMax = static_cast<float>(minimo + i * e);
      // The colour is held as a float, which represents integers up to 2^24 exactly; the six
      // values are below that, so the cast back to int32_t returns them unchanged.
      r.Colore = static_cast<float>(kColoriIntervalli[i - 1]);
    }
  }
  for (long i = 1; i <= k; ++i) {
    if (i + kAvanti <= k) {
      const RecordSuperficie& avanti = elenco[static_cast<std::size_t>(i + kAvanti)];
      if (fattori == nullptr) __builtin_prefetch(&avanti.Fs);
      // The second argument asks for the line with a write in view, as the loop stores the colour
      // there.
      __builtin_prefetch(&avanti.Colore, 1);
    }
    RecordSuperficie& s = elenco[static_cast<std::size_t>(i)];
    const float fs = fsDi(i);
    // There is no exit at the first match, so where intervals overlap the last one decides. A
    // factor in none of them leaves the colour as it was.
    for (std::size_t j = 1; j < ms.IntervalliColoriFs.size(); ++j) {
      const RecordIntervalloColore& r = ms.IntervalliColoriFs[j];
      if (r.FsMin <= fs && fs < r.FsMax) s.Colore = static_cast<int32_t>(r.Colore);
    }
  }
  // The critical surface is also made visible and current. Without one, SuperficieCorrente keeps
  // its previous value.
  if (critica >= 1 && critica <= k) {
    st.SuperficieCritica = critica;
    elenco[static_cast<std::size_t>(critica)].Visibile = kVero;
    st.SuperficieCorrente = critica;
  }
}

// Replaces the visibility of the whole list according to modo; n, k and etichetta each matter to
// some modes alone. The tests at the top come before any flag is cleared, so a refused call leaves
// the display as it was.
void SuperficiVisibili(Progetto& p, int modo, int n, int k, const std::string& etichetta) {
  RecordStatoSuperfici& st = p.StatoSuperfici;
  auto& elenco = st.ElencoSuperfici;
  const auto& intervalli = p.ModelloSezione.IntervalliColoriFs;
  if (modo == kFiltroPiuBasse && n <= 0) return;
  if (modo == kFiltroIntervallo && k > UBound(intervalli)) return;
  if (st.SuperficieCritica > UBound(elenco)) return;
  const long u = UBound(elenco);
  // The choice of the lowest factors below uses Visibile as its mark of surfaces already taken, so
  // the flags must be cleared first.
  for (long i = 1; i <= u; ++i) elenco[static_cast<std::size_t>(i)].Visibile = kFalso;
  auto sup = [&elenco](long i) -> RecordSuperficie& { return elenco[static_cast<std::size_t>(i)]; };
  switch (modo) {
    case kFiltroTutte:
      for (long i = 1; i <= u; ++i) sup(i).Visibile = kVero;
      break;
    case kFiltroPiuBasse:
      // Each pass shows the lowest factor not yet visible: with 1.4, 1.1 and 1.3 and n = 2,
      // surfaces 2 and 3 appear. The cost grows as n times the list length.
      for (int passo = 0; passo < n; ++passo) {
        long scelta = 0;
        float minimo = kFsNonTrovato;
        for (long i = 1; i <= u; ++i)
          if (sup(i).Visibile != kVero && sup(i).Fs < minimo) {
            minimo = sup(i).Fs;
            scelta = i;
          }
        // Leaves the loop early when nothing is left to choose, as when n exceeds the number of
        // surfaces.
        if (scelta == 0) break;
        sup(scelta).Visibile = kVero;
      }
      break;
    case kFiltroIntervallo: {
      // An index below 1 names no interval, and by now everything is hidden, so nothing is shown.
      if (k < 1) break;
      const RecordIntervalloColore& r = intervalli[static_cast<std::size_t>(k)];
      // Closed below and open above, like the colouring test, so a factor on a shared bound
      // belongs to the upper interval.
      for (long i = 1; i <= u; ++i)
        if (r.FsMin <= sup(i).Fs && sup(i).Fs < r.FsMax) sup(i).Visibile = kVero;
      break;
    }
    case kFiltroCritica:
      if (st.SuperficieCritica >= 1) sup(st.SuperficieCritica).Visibile = kVero;
      break;
    case kFiltroEtichetta:
      for (long i = 1; i <= u; ++i)
        if (sup(i).Etichetta == etichetta) sup(i).Visibile = kVero;
      break;
    case kFiltroUltimaEtichetta: {
      // Keeps overwriting the candidate, so the match with the highest index remains; a factor of
      // -100 or less excludes a surface.
      long ultima = 0;
      for (long i = 1; i <= u; ++i)
        if (sup(i).Etichetta == etichetta && sup(i).Fs > -100.0f) ultima = i;
      if (ultima > 0) sup(ultima).Visibile = kVero;
      break;
    }
    default:
      break;
  }
}

// Sorts by rising factor and then by number, leaving element 0 in place. Below three elements
// there is at most one result to sort.
void OrdinaSuperfici(std::vector<RecordRisultatoRicerca>& lista) {
  if (lista.size() < 3) return;
  std::stable_sort(lista.begin() + 1, lista.end(),
                   [](const RecordRisultatoRicerca& a, const RecordRisultatoRicerca& b) {
                     if (a.Fs != b.Fs) return a.Fs < b.Fs;
                     return a.Numero < b.Numero;
                   });
}

// Returns the class counted from 1, or 0 when the value is outside the limits or is NaN. Both ends
// are included and the first match wins: with limits 1, 2 and 3, a value of 2 gives class 1 and 3
// gives class 2.
int IndiceClasseMappa(float valore, std::span<const float> limiti) {
  // Written as i + 1 < size because size - 1 would wrap around on an empty span.
  for (std::size_t i = 0; i + 1 < limiti.size(); ++i)
    if (limiti[i] <= valore && valore <= limiti[i + 1]) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace vardo

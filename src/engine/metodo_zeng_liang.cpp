#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/cerchio_snello_metodi.h"
#include "engine/forze_conci.h"
#include "engine/modello_analisi.h"
#include "engine/termini_concio.h"
#include "engine/vettoriale.h"

// The four-lane helpers are always inlined: the warning on passing wide vectors does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "model/array_util.h"
#include "model/costanti.h"

namespace vardo {

namespace {
constexpr float kFsIniziale = 20.0f;
constexpr float kPassoFs = 0.01f;
// The first cut of the scan about a factor near the one sought (Bishop's of the same circle,
// which Zeng-Liang's mostly lies just below): the trials above twice it, down to 1.005 times
// it, down to 0.98 times it and down to 0.92 times it; the rest of the scan after them.
constexpr double kGuidaLontana = 2.0, kGuidaSopra = 1.005, kGuidaSotto = 0.98, kGuidaFondo = 0.92;

// Load-transfer coefficients (percent): for each friction class of 10°, the S/D rows 2, 3
// and 4; columns by cohesion class. The 1.48 of the third class stands as published.
constexpr float kTabellaZengLiang[4][3][4] = {
    {{100, 40.13f, 10.44f, 10.07f}, {100, 67.98f, 28.75f, 15.61f}, {100, 78.18f, 48.5f, 23.3f}},
    {{72.33f, 20.06f, 10.14f, 9.99f},
     {85.33f, 45.68f, 16.01f, 15.52f},
     {90.85f, 63.69f, 30.02f, 17.38f}},
    {{49.8f, 14.18f, 10.09f, 9.57f},
     {71.9f, 25.38f, 15.62f, 15.39f},
     {1.48f, 50.98f, 16.86f, 15.68f}},
    {{35.66f, 10.13f, 9.89f, 9.34f},
     {60.58f, 16.16f, 15.46f, 15.32f},
     {74.02f, 41.09f, 16.43f, 15.46f}},
};
// The water's push on a slice side from the slip surface at ys up to the ground at yg, with the
// level at w: γw ∫ (w − y) dy over the wet part of the side.
double SpintaAcquaLato(double w, double ys, double yg) {
  if (!(w > ys) || !(yg > ys)) return 0.0;
  const double cima = std::min(w, yg);
  return kPesoUnitaAcqua * ((w - ys) * (w - ys) - (w - cima) * (w - cima)) / 2;
}
}  // namespace

float CoefficienteZengLiang(float phi, float c, float S, float D) {
  if (!(S > 0) || !(D > 0)) return 0;
  const double cPrimo = 10.0 * c;  // t/m² to about kPa
  const double gradi = phi * 180.0 / kPi;
  const double r = static_cast<double>(S) / D;
  int colonna = 3;
  if (cPrimo >= 0 && cPrimo <= 6.9)
    colonna = 0;
  else if (cPrimo > 6.9 && cPrimo <= 13.8)
    colonna = 1;
  else if (cPrimo > 13.8 && cPrimo <= 27.6)
    colonna = 2;
  int classe = 3, riga = 2;
  if (gradi >= 0 && gradi < 40) {
    classe = static_cast<int>(gradi / 10);
    riga = r <= 2 ? 0 : (r <= 3 ? 1 : 2);
  }
  return kTabellaZengLiang[classe][riga][colonna];
}

namespace {

// The trial factors of the scan, from 20 down by 0.01 in 32-bit floats, every one above 0.
const std::vector<float>& FattoriProva() {
  static const std::vector<float> fattori = [] {
    std::vector<float> f(1, kFsIniziale);  // element 0: the start, never tried
    for (float F = kFsIniziale - kPassoFs; F > 0; F -= kPassoFs) f.push_back(F);
    return f;
  }();
  return fattori;
}

// The fixed terms of the slices, one array per term over 1..n (see MetodoZengLiang).
struct TerminiZengLiang {
  const double *A, *cL, *attrito, *tanPhi, *sinD, *cosD, *g;  // g: of the slice above, k + 1
  int n;

  // The thrust left at the first slice for the trial factor F.
  double Spinta(float F) const {
    double P = 0;
    for (int k = n; k >= 1; --k) {
      const double psi = cosD[k] - tanPhi[k] * sinD[k] / F;
      P = A[k] - cL[k] / F - attrito[k] / F + psi * g[k] * P;
    }
    return P;
  }

  // The first trial from primo to ultimo at which the scan stops, the thrust no longer finite
  // or below the base force, with the thrust there in *spinta; 0 none. The range is cut in
  // four, and the parts whose thrust is shown to stay above the force are passed over whole,
  // so the trial found is the one the step-by-step scan finds.
  int PrimaFermata(const std::vector<float>& F, int primo, int ultimo, double base,
                   double* spinta) const;
  // The same over four parts that follow one another, inizio[l]..fine[l], none empty.
  int PrimaFermataParti(const std::vector<float>& F, const int* inizio, const int* fine,
                        double base, double* spinta) const;
};

// The thrust left at the first slice for four trial factors at once, each lane with the
// arithmetic of Spinta.
VARDO_VETTORIALE
void Spinte4(const TerminiZengLiang& t, const double* fattori, double* spinte) {
  const Doppi4 F = Quattro<Doppi4>(fattori, 0);
  Doppi4 P = {};
  for (int k = t.n; k >= 1; --k) {
    const Doppi4 psi = t.cosD[k] - t.tanPhi[k] * t.sinD[k] / F;
    P = t.A[k] - t.cL[k] / F - t.attrito[k] / F + psi * t.g[k] * P;
  }
  Scrivi(spinte, 0, P);
}

// For four ranges of factors, from basso to alto lane by lane: whether the thrust stays finite
// and at or above the base force all over the range. The thrust is bounded over each range by
// carrying an interval in 1 / F from slice to slice, with a margin far above the rounding of
// either reckoning.
VARDO_VETTORIALE
int SempreSopra4(const TerminiZengLiang& t, const double* bassi, const double* alti, double base) {
  const Doppi4 xl = 1.0 / Quattro<Doppi4>(alti, 0), xh = 1.0 / Quattro<Doppi4>(bassi, 0);
  Doppi4 Pl = {}, Ph = {}, ampiezza = {};
  auto modulo = [](Doppi4 v) { return v < 0.0 ? -v : v; };
  for (int k = t.n; k >= 1; --k) {
    const double b = t.cL[k] + t.attrito[k];
    const Doppi4 l1 = t.A[k] - b * (b >= 0 ? xh : xl);
    const Doppi4 h1 = t.A[k] - b * (b >= 0 ? xl : xh);
    const double tt = t.tanPhi[k] * t.sinD[k];
    // g is never below 0: the products with it keep their order.
    const Doppi4 gpl = t.g[k] * (t.cosD[k] - tt * (tt >= 0 ? xh : xl));
    const Doppi4 gph = t.g[k] * (t.cosD[k] - tt * (tt >= 0 ? xl : xh));
    const Doppi4 p1 = gpl * Pl, p2 = gpl * Ph, p3 = gph * Pl, p4 = gph * Ph;
    const Doppi4 m12 = p1 < p2 ? p1 : p2, m34 = p3 < p4 ? p3 : p4;
    const Doppi4 M12 = p1 < p2 ? p2 : p1, M34 = p3 < p4 ? p4 : p3;
    Pl = l1 + (m12 < m34 ? m12 : m34);
    Ph = h1 + (M12 < M34 ? M34 : M12);
    const Doppi4 mg = modulo(gpl) < modulo(gph) ? modulo(gph) : modulo(gpl);
    ampiezza = std::fabs(t.A[k]) + std::fabs(b) * xh + mg * ampiezza;
  }
  // Finite bounds: a value less than infinity and above minus it.
  const double inf = __builtin_huge_val();
  const Maschera4 sopra = (Pl > -inf) & (Pl < inf) & (Ph > -inf) & (Ph < inf) & (ampiezza < inf) &
                          (Pl - 1e-9 * ampiezza >= base);
  return (sopra[0] != 0 ? 1 : 0) | (sopra[1] != 0 ? 2 : 0) | (sopra[2] != 0 ? 4 : 0) |
         (sopra[3] != 0 ? 8 : 0);
}

int TerminiZengLiang::PrimaFermata(const std::vector<float>& F, int primo, int ultimo, double base,
                                   double* spinta) const {
  auto fattore = [&](int j) { return static_cast<double>(F[static_cast<std::size_t>(j)]); };
  const int prove = ultimo - primo + 1;
  if (prove <= 4) {
    double Fj[4], P1[4];
    for (int l = 0; l < 4; ++l) Fj[l] = fattore(std::min(primo + l, ultimo));
    Spinte4(*this, Fj, P1);
    for (int l = 0; l < prove; ++l)
      if (!std::isfinite(P1[l]) || P1[l] < base) {
        *spinta = P1[l];
        return primo + l;
      }
    return 0;
  }
  // Four parts as alike as may be; the first takes any trial left over.
  int inizio[4], fine[4];
  for (int l = 0, j = primo; l < 4; ++l) {
    const int parte = prove / 4 + (l < prove % 4 ? 1 : 0);
    inizio[l] = j;
    fine[l] = j + parte - 1;
    j += parte;
  }
  return PrimaFermataParti(F, inizio, fine, base, spinta);
}

int TerminiZengLiang::PrimaFermataParti(const std::vector<float>& F, const int* inizio,
                                        const int* fine, double base, double* spinta) const {
  double basso[4], alto[4];
  for (int l = 0; l < 4; ++l) {
    alto[l] = F[static_cast<std::size_t>(inizio[l])];
    basso[l] = F[static_cast<std::size_t>(fine[l])];
  }
  const int sopra = SempreSopra4(*this, basso, alto, base);
  for (int l = 0; l < 4; ++l) {
    if ((sopra >> l & 1) != 0) continue;
    const int j = PrimaFermata(F, inizio[l], fine[l], base, spinta);
    if (j != 0) return j;
  }
  return 0;
}

}  // namespace

// Zeng-Liang: the thrust each slice passes downhill, with the transfer coefficient and the
// pile rows' reduction, from slice n to slice 1; F is lowered from 20 until the thrust left
// at the first slice falls below the allowed base force.
EsitoMetodo MetodoZengLiang(const std::vector<RecordPaloModello>& PaliModello,
                            float ForzaBaseZengLiang, float kh, StatoLavoro& s, UsciteConci& u) {
  return MetodoZengLiangModo(PaliModello, ForzaBaseZengLiang, kh, s, u, ModoMetodo{});
}

EsitoMetodo MetodoZengLiangModo(const std::vector<RecordPaloModello>& PaliModello,
                                float ForzaBaseZengLiang, float kh, StatoLavoro& s, UsciteConci& u,
                                const ModoMetodo& modo) {
  const int nPali = static_cast<int>(UBound(PaliModello));
  Redim(s.RisultatiPaliSuperficie, nPali < 0 ? 0 : nPali);
  if (!ArrayConciValidi(s) || UBound(s.XLatiConci) < s.NumeroConci ||
      UBound(s.AlfaConci) < s.NumeroConci + 1)
    return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  if (!modo.SenzaUscite) {
    u.Dimensiona(n);
    Redim(u.ForzaNormaleInterconcio, n + 1);
  }

  // The per-slice terms, one array each over 0..n+1, in the scratch of the outputs. Each is
  // written over 1..n before it is read and g over all of it, so what the last surface left
  // needs no clearing.
  SpazioMetodi& w = u.Spazio;
  const std::size_t lati = static_cast<std::size_t>(n) + 2;
  enum Termine { kA, kCL, kAttrito, kTanPhi, kSinD, kCosD, kG, kNprimo, kTermini };
  if (w.ConciZengLiang.size() < lati * kTermini) w.ConciZengLiang.resize(lati * kTermini);
  double* q = w.ConciZengLiang.data();
  auto termine = [&](Termine t) { return q + static_cast<std::size_t>(t) * lati; };
  double *A = termine(kA), *cL = termine(kCL), *attrito = termine(kAttrito),
         *tanPhi = termine(kTanPhi);
  double *sinD = termine(kSinD), *cosD = termine(kCosD), *gSopra = termine(kG),
         *Nprimo = termine(kNprimo);

  // Pile factors; the last slice is not considered. g(i) lands in gSopra[i − 1], the factor on
  // the thrust slice i passes down; g(n + 1) is 1.
  const std::size_t pali = static_cast<std::size_t>(nPali < 0 ? 0 : nPali) + 1;
  w.PaliZengLiang.assign(pali, 0.0);
  w.ConciPaliZengLiang.assign(pali, 0);
  double* eta = w.PaliZengLiang.data();
  int* concioPalo = w.ConciPaliZengLiang.data();
  std::fill(gSopra, gSopra + lati, 1.0);
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = 1; j <= nPali; ++j) {
      const RecordPaloModello& pl = PaliModello[j];
      if (!(pl.Interasse > 0) || !(pl.Diametro > 0)) continue;
      const float xPalo = s.VersoInvertito ? -pl.X : pl.X;
      if (!(xPalo >= s.XLatiConci[i - 1] && xPalo < s.XLatiConci[i])) continue;
      eta[j] = CoefficienteZengLiang(s.AttritoBaseConci[i], s.CoesioneBaseConci[i], pl.Interasse,
                                     pl.Diametro);
      if (pl.Y - pl.Lunghezza > s.YBaseMezzeriaConci[i + 1]) {
        gSopra[i - 1] = 1;  // the pile does not reach the slip surface
        concioPalo[j] = 0;
      } else {
        const double DS = static_cast<double>(pl.Diametro) / pl.Interasse;
        gSopra[i - 1] = DS + (1 - DS) * eta[j] / 100;
        concioPalo[j] = i;
      }
    }
  }

  // The thrust carried from slice to slice is the soil's: the pore water presses on the slice
  // sides as well as on the base and, over the ground, on the top, and only all of these
  // together balance still water. Each side takes the water level of the pore pressure on the
  // bases beside it.
  w.SpinteLatiZengLiang.assign(lati, 0.0);
  double* acquaLati = w.SpinteLatiZengLiang.data();
  const bool conLati = UBound(s.YSuperficieLatiConci) >= n && UBound(s.YProfiloLatiConci) >= n &&
                       UBound(s.PressioneNeutraConci) >= n;
  for (int j = 1; conLati && j < n; ++j) {
    const auto livello = [&](int i) -> double {
      return static_cast<double>(s.YBaseMezzeriaConci[i]) + s.PressioneNeutraConci[i];
    };
    const bool bagnato = s.PressioneNeutraConci[j] > 0 || s.PressioneNeutraConci[j + 1] > 0;
    if (!bagnato) continue;
    const double wl = (livello(j) + livello(j + 1)) / 2;
    acquaLati[j] = SpintaAcquaLato(wl, s.YSuperficieLatiConci[j], s.YProfiloLatiConci[j]);
  }

  // Per-slice terms that do not depend on F.
  // The sines and cosines of the bases as the slicer worked them out; those of α(k+1) − α(k)
  // from them, and the tangent of a friction angle once for a run of slices in one layer.
  double cosA = 0, sinA = 0, tanA = 0;
  s.TrigonometriaAlfa(1, cosA, sinA, tanA);
  float phiPrima = 0;
  double tanPrima = 0;
  for (int k = 1; k <= n; ++k) {
    const double W = s.PesoConci[k], L = s.LunghezzaBaseConci[k];
    double cosSopra = 0, sinSopra = 0, tanSopra = 0;
    s.TrigonometriaAlfa(k + 1, cosSopra, sinSopra, tanSopra);
    // The free water's push on the top acts against the outward seismic force; the water on
    // the upper side pushes the slice out, that on the lower side holds it.
    const double H = kh * W - SpintaAcquaConcio(s, k) + acquaLati[k] - acquaLati[k - 1];
    A[k] = W * sinA + H * cosA;
    cL[k] = s.CoesioneBaseConci[k] * L;  // c b / cos α
    const float phi = s.AttritoBaseConci[k];
    if (k == 1 || phi != phiPrima) tanPrima = std::tan(static_cast<double>(phi));
    phiPrima = phi;
    tanPhi[k] = tanPrima;
    Nprimo[k] = W * cosA - H * sinA - s.PressioneNeutraConci[k] * L;
    attrito[k] = Nprimo[k] * tanPhi[k];
    cosD[k] = cosSopra * cosA + sinSopra * sinA;
    sinD[k] = sinSopra * cosA - cosSopra * sinA;
    cosA = cosSopra;
    sinA = sinSopra;
  }

  // The scan from 20 down, passing over whole ranges of trials where the thrust stays above
  // the base force; a factor that reaches 0 has no meaning: the scan ends there without a
  // result.
  const TerminiZengLiang t{A, cL, attrito, tanPhi, sinD, cosD, gSopra, n};
  const std::vector<float>& Fk = FattoriProva();
  const int ultima = static_cast<int>(Fk.size()) - 1;
  double P1 = 0;  // the thrust at the trial the scan stops at
  int j = -1;
  if (modo.FattoreDato == nullptr) {
    // With a factor near the one sought, the first cut puts narrow parts about it, so fewer
    // cuts reach the stop; the trial found does not depend on it.
    const double guida = std::isfinite(modo.FattoreSuggerito) ? modo.FattoreSuggerito : 0;
    const auto prova = [&](double f) {  // about the first trial at or below f
      const double i = std::floor((kFsIniziale - f) / kPassoFs);
      return i < 1 ? 1 : (i > ultima + 1 ? ultima + 1 : static_cast<int>(i));
    };
    const int inizio[4] = {1, prova(kGuidaLontana * guida), prova(kGuidaSopra * guida),
                           prova(kGuidaSotto * guida)};
    const int oltre = prova(kGuidaFondo * guida);  // the first trial past the four parts
    if (guida > 0 && inizio[1] > 1 && inizio[2] > inizio[1] && inizio[3] > inizio[2] &&
        oltre > inizio[3]) {
      const int fine[4] = {inizio[1] - 1, inizio[2] - 1, inizio[3] - 1, oltre - 1};
      j = t.PrimaFermataParti(Fk, inizio, fine, ForzaBaseZengLiang, &P1);
      if (j == 0 && oltre <= ultima) j = t.PrimaFermata(Fk, oltre, ultima, ForzaBaseZengLiang, &P1);
    } else {
      j = t.PrimaFermata(Fk, 1, ultima, ForzaBaseZengLiang, &P1);
    }
  }
  if (j == 0) return NessunRisultato(CausaNessunRisultato::NonConvergente, ultima);
  // A known factor needs no scan.
  const float F = j < 0 ? static_cast<float>(*modo.FattoreDato) : Fk[static_cast<std::size_t>(j)];
  const int prove = std::max(j, 0);
  if (modo.FattoreTrovato != nullptr) *modo.FattoreTrovato = F;
  if (modo.SenzaUscite) {
    if (j < 0) P1 = t.Spinta(F);
    return std::isfinite(P1) && P1 < ForzaBaseZengLiang
               ? Risultato(F, prove)
               : NessunRisultato(CausaNessunRisultato::NonConvergente, prove);
  }

  w.SpinteZengLiang.assign(lati, 0.0);
  double* P = w.SpinteZengLiang.data();
  for (int k = n; k >= 1; --k) {
    const double psi = cosD[k] - tanPhi[k] * sinD[k] / F;
    P[k] = A[k] - cL[k] / F - attrito[k] / F + psi * gSopra[k] * P[k + 1];
  }
  if (!std::isfinite(P[1]) || !(P[1] < ForzaBaseZengLiang))
    return NessunRisultato(CausaNessunRisultato::NonConvergente, prove);

  for (int k = 1; k <= n + 1; ++k) u.ForzaNormaleInterconcio[k] = static_cast<float>(P[k]);
  // The thrust from the slice above presses on the base by its part normal to it.
  for (int k = 1; k <= n; ++k) {
    const double N = Nprimo[k] + gSopra[k] * P[k + 1] * sinD[k];
    const double resistenza = cL[k] + N * tanPhi[k];
    u.ForzaNormaleBase[k] = static_cast<float>(N);
    u.ForzaTangenzialeBase[k] = static_cast<float>(resistenza / F);
    u.ResistenzaDisponibileConci[k] = static_cast<float>(resistenza);
    u.ForzaNeutraConci[k] = static_cast<float>(s.PressioneNeutraConci[k] * s.LunghezzaBaseConci[k]);
  }
  for (int jp = 1; jp <= nPali; ++jp) {
    const int sc = concioPalo[jp];
    if (sc == 0) continue;
    const RecordPaloModello& pl = PaliModello[jp];
    s.RisultatiPaliSuperficie[jp].Forza =
        static_cast<float>((pl.Interasse - pl.Diametro) * P[sc + 1] * (1 - eta[jp] / 100));
  }
  return Risultato(F, prove);
}

}  // namespace vardo

#include "engine/termini_concio.h"

#include <algorithm>
#include <cmath>

#include "engine/vettoriale.h"
#include "model/array_util.h"

namespace vardo {

void UsciteConci::Dimensiona(int n) {
  for (auto* v : {&ForzaNormaleBase, &ForzaTangenzialeBase, &ResistenzaDisponibileConci,
                  &ForzaNeutraConci, &ForzaNormaleInterconcio, &ForzaTaglioInterconcio,
                  &ValoriRiservatiConci, &BaricentroBloccoY})
    Redim(*v, n);
}

namespace {
template <class T>
bool Copre(const std::vector<T>& v, int n) {
  return UBound(v) >= n;
}
}  // namespace

bool ArrayConciValidi(const StatoLavoro& s) {
  const int n = s.NumeroConci;
  if (n < 1) return false;
  return Copre(s.PesoConci, n) && Copre(s.AlfaConci, n) && Copre(s.LunghezzaBaseConci, n) &&
         Copre(s.CoesioneBaseConci, n) && Copre(s.AttritoBaseConci, n) &&
         Copre(s.PressioneNeutraConci, n) && Copre(s.ConciSommersi, n) &&
         Copre(s.StratoBaseConci, n) && Copre(s.YProfiloMezzeriaConci, n) &&
         Copre(s.YBaseMezzeriaConci, n) && Copre(s.CarichiConcentratiConci, n) &&
         Copre(s.ForzaMuriConci, n) && Copre(s.ForzaRinforziConci, n) &&
         Copre(s.ForzaOpereConci, n) && Copre(s.TipoTiranteConcio, n) &&
         Copre(s.TiranteConcio, n) && Copre(s.SovrapressioneConci, n);
}

double SovrapressioneCalcolata(const ParametriMetodo& p, StatoLavoro& s, int i, double l,
                               double U0) {
  DatiSovrapressione d;
  d.Strato = s.StratoBaseConci[i];
  d.W = s.PesoConci[i];
  d.Alfa = s.AlfaConci[i];
  d.Lunghezza = static_cast<float>(l);
  d.LunghezzaBase = s.LunghezzaBaseConci[i];
  d.U0 = static_cast<float>(U0);
  d.h = static_cast<float>(AltezzaConcio(s, i));
  double du = p.SovrapressioneBase(d);
  if (!(du > 0)) du = 0;  // negative or not a number: no excess
  s.SovrapressioneConci[i] = static_cast<float>(du);
  return du;
}

void ForzeTirantiCalcolate(const StatoLavoro& s, int i, int tipo, double& Ra, double& Ah) {
  const float* a = Elemento(s.ComponenteOrizzontaleTiranti, s.TiranteConcio[i]);
  const double A = a ? *a : 0.0;
  if (tipo == 11) {
    Ah = A;
  } else {
    double cosAlfa = 0, sinAlfa = 0, tanAlfa = 0;
    s.TrigonometriaAlfa(i, cosAlfa, sinAlfa, tanAlfa);
    Ra = cosAlfa == 0 ? A : A / cosAlfa;
  }
}

namespace {

// The terms of slice i into t, every field written: the scratch of FormaTerminiConci holds the
// terms of the surface before. Forced inline: the call cost a tenth of the work per slice.
[[gnu::always_inline]] inline void FormaTermini(const ParametriMetodo& p, float kh, StatoLavoro& s,
                                                int i, LunghezzaPressione lp,
                                                const TerminiConcio* precedente, TerminiConcio& t,
                                                bool angoliCoperti = false) {
  t.W = s.PesoConci[i];
  t.Alfa = s.AlfaConci[i];
  if (angoliCoperti)
    s.TrigonometriaAlfaCoperta(static_cast<std::size_t>(i), t.CosAlfa, t.SinAlfa, t.TanAlfa);
  else
    s.TrigonometriaAlfa(i, t.CosAlfa, t.SinAlfa, t.TanAlfa);
  t.L = s.LunghezzaBaseConci[i];
  t.b = t.L * t.CosAlfa;
  t.h = AltezzaConcio(s, i);
  const double l = lp == LunghezzaPressione::BaseL ? t.L : t.b;
  const double u = s.PressioneNeutraConci[i];

  t.U0 = u * l;  // the pore force, then its excess and the force the base carries
  if (p.IncrementoPressioniNeutre > 0) {
    t.DeltaU = SovrapressioneConcio(p, s, i, l, t.U0);
  } else {
    s.SovrapressioneConci[i] = 0.0f;
    t.DeltaU = 0;
  }
  t.UNeutra = (u + t.DeltaU) * l;
  t.U = t.UNeutra;
  if (p.CondizioneDrenaggio == 1) t.U = 0;

  if (p.TipoTerreno == 1)
    ResistenzaRocciaBase(p, s, i, t.L > 0 ? static_cast<float>(t.U / t.L) : 0.0f);
  t.c = s.CoesioneBaseConci[i];
  // Neighbouring slices mostly lie in one layer: the tangent is worked out once for them.
  t.Phi = s.AttritoBaseConci[i];
  t.TanPhi =
      precedente != nullptr && precedente->Phi == t.Phi ? precedente->TanPhi : std::tan(t.Phi);

  if (s.TipoTiranteConcio[i] != 0) {  // the anchor on the slice
    ForzeTirantiConcio(s, i, t.Ra, t.Ah);
  } else {
    t.Ra = 0;
    t.Ah = 0;
  }
  t.HPrimo = ForzeOrizzontaliConcio(s, i, t.Ah);
  t.H = kh * t.W + t.HPrimo;  // horizontal force: seismic and applied
  t.Wd = PesoFattorizzato(p, t.W, t.Alfa);
}

}  // namespace

TerminiConcio CalcolaTerminiConcio(const ParametriMetodo& p, float kh, StatoLavoro& s, int i,
                                   LunghezzaPressione lp, const TerminiConcio* precedente) {
  TerminiConcio t;
  FormaTermini(p, kh, s, i, lp, precedente, t);
  return t;
}

std::vector<TerminiConcio>& FormaTerminiConci(const ParametriMetodo& p, float kh, StatoLavoro& s,
                                              LunghezzaPressione l, UsciteConci& u) {
  const int n = s.NumeroConci;
  std::vector<TerminiConcio>& k = u.Spazio.Termini;
  k.resize(static_cast<std::size_t>(n) + 1);
  const std::size_t ultimo = static_cast<std::size_t>(std::max(n, 0));
  const bool coperti = s.AlfaTrigonometria.size() > ultimo && s.AlfaConci.size() > ultimo;
  for (int i = 1; i <= n; ++i) {
    FormaTermini(p, kh, s, i, l, i > 1 ? &k[i - 1] : nullptr, k[i], coperti);
    u.ForzaNeutraConci[i] = static_cast<float>(k[i].UNeutra);
  }
  return k;
}

const TerminiIterati& FormaTerminiIterati(const std::vector<TerminiConcio>& k, UsciteConci& u) {
  TerminiIterati& c = u.Spazio.Iterati;
  for (auto* v : {&c.CosAlfa, &c.TanProdotto, &c.Numeratore}) v->resize(k.size());
  for (std::size_t i = 1; i < k.size(); ++i) {
    const TerminiConcio& t = k[i];
    c.CosAlfa[i] = t.CosAlfa;
    c.TanProdotto[i] = t.TanAlfa * t.TanPhi;
    c.Numeratore[i] = t.c * t.b + (t.Wd - t.U) * t.TanPhi + t.Ra;
  }
  return c;
}

namespace {

// The one pass needs the soil's base strength (rock replaces c and φ per slice) and the slicer's
// trigonometry for every slice.
bool TerminiInUnPasso(const ParametriMetodo& p, const StatoLavoro& s) {
  const std::size_t ultimo = static_cast<std::size_t>(std::max(s.NumeroConci, 0));
  return p.TipoTerreno != 1 && s.AlfaTrigonometria.size() > ultimo && s.AlfaConci.size() > ultimo &&
         s.CosAlfaConci.size() > ultimo && s.SinAlfaConci.size() > ultimo &&
         s.TanAlfaConci.size() > ultimo;
}

// FormaTermini, the iterated parts and the driving sum slice by slice, skipping the terms the
// iterating methods never read.
double FormaTerminiInUnPasso(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                             UsciteConci& u, SommaMotrice somma) {
  const int n = s.NumeroConci;
  const std::size_t lati = static_cast<std::size_t>(std::max(n, 0)) + 1;
  std::vector<TerminiConcio>& k = u.Spazio.Termini;
  TerminiIterati& c = u.Spazio.Iterati;
  k.resize(lati);
  for (auto* v : {&c.CosAlfa, &c.TanProdotto, &c.Numeratore}) v->resize(lati);
  const bool sovrapressione = p.IncrementoPressioniNeutre > 0;
  const bool drenato = p.CondizioneDrenaggio == 1;
  const bool momento = somma == SommaMotrice::MomentoCerchio;
  double sommaD = 0;
  double phiPrima = 0, tanPhiPrima = 0;
  for (int i = 1; i <= n; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    TerminiConcio& t = k[a];
    const double W = s.PesoConci[a];
    double cosA, sinA, tanA;
    s.TrigonometriaAlfaCoperta(a, cosA, sinA, tanA);
    t.TanAlfa = tanA;
    t.L = s.LunghezzaBaseConci[a];
    t.b = t.L * cosA;
    const double l = t.b;
    const double pu = s.PressioneNeutraConci[a];
    const double U0 = pu * l;
    double deltaU = 0;
    if (sovrapressione) {
      deltaU = SovrapressioneConcio(p, s, i, l, U0);
    } else {
      s.SovrapressioneConci[a] = 0.0f;
    }
    const double uNeutra = (pu + deltaU) * l;
    t.U = drenato ? 0 : uNeutra;
    t.c = s.CoesioneBaseConci[a];
    t.Phi = s.AttritoBaseConci[a];
    // Neighbouring slices mostly lie in one layer: the tangent is worked out once for them.
    t.TanPhi = i > 1 && phiPrima == t.Phi ? tanPhiPrima : std::tan(t.Phi);
    phiPrima = t.Phi;
    tanPhiPrima = t.TanPhi;
    double Ra = 0, Ah = 0;
    if (s.TipoTiranteConcio[a] != 0) ForzeTirantiConcio(s, i, Ra, Ah);
    const double H = kh * W + ForzeOrizzontaliConcio(s, i, Ah);
    t.Wd = PesoFattorizzato(p, W, s.AlfaConci[a]);
    u.ForzaNeutraConci[a] = static_cast<float>(uNeutra);
    c.CosAlfa[a] = cosA;
    c.TanProdotto[a] = tanA * t.TanPhi;
    c.Numeratore[a] = t.c * t.b + (t.Wd - t.U) * t.TanPhi + Ra;
    if (momento)
      sommaD += (kv * W + t.Wd) * sinA + H * cosA + BraccioSpintaAcqua(s, i);
    else
      sommaD += (kv * W + t.Wd) * tanA + H;
  }
  return sommaD;
}

}  // namespace

double FormaTerminiIterativi(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                             UsciteConci& u, SommaMotrice somma) {
  if (TerminiInUnPasso(p, s)) return FormaTerminiInUnPasso(p, kh, kv, s, u, somma);
  const std::vector<TerminiConcio>& k =
      FormaTerminiConci(p, kh, s, LunghezzaPressione::LarghezzaB, u);
  FormaTerminiIterati(k, u);
  double sommaD = 0;
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const TerminiConcio& t = k[static_cast<std::size_t>(i)];
    if (somma == SommaMotrice::MomentoCerchio)
      sommaD += (kv * t.W + t.Wd) * t.SinAlfa + t.H * t.CosAlfa + BraccioSpintaAcqua(s, i);
    else
      sommaD += (kv * t.W + t.Wd) * t.TanAlfa + t.H;
  }
  return sommaD;
}

namespace {

template <int Corsie>
[[gnu::always_inline]] inline CausaNessunRisultato Passate(const TerminiIterati& c, int n,
                                                           double sommaD, bool orizzontale,
                                                           bool ogniPassata, double& Fp, double& FS,
                                                           int& passate) {
  constexpr double kFsIniziale = 30.0;
  constexpr double kTolleranza = 0.001;
  constexpr int kPassateMassime = 500;
  constexpr double kMAlfaMinimo = 0.2;  // below it the slice base is too steep for the method
  FS = kFsIniziale;
  Fp = FS;
  passate = 0;
  // mα of a pass as SommaResistenze scales it: by 1 at 1 / F for the first, by ΣR of the pass
  // before at F = ΣR / ΣD for the next, whose division for F then runs beside the pass.
  double scala = 1, f = 1 / kFsIniziale;
  for (;;) {
    Fp = FS;  // each pass starts from the factor of the one before
    bool ripido = false;
    const double minimo = kMAlfaMinimo * scala;
    const double sommaR =
        scala * (orizzontale ? SommaResistenze<true, Corsie>(c, n, scala, f, minimo, ripido)
                             : SommaResistenze<false, Corsie>(c, n, scala, f, minimo, ripido));
    if (ripido) {
      ++passate;
      return CausaNessunRisultato::MAlfaTroppoPiccolo;
    }
    // With nothing driving, the ratio has no meaning.
    if (sommaD == 0) {
      ++passate;
      return CausaNessunRisultato::ForzeMotriciNulle;
    }
    FS = sommaR / sommaD;
    // A sum not above 0 would turn the scaled test of mα round: the next pass then takes 1 / F.
    if (sommaR > 0 && std::isfinite(sommaR)) {
      scala = sommaR;
      f = sommaD;
    } else {
      scala = 1;
      f = sommaD / sommaR;
    }
    ++passate;
    if (!std::isfinite(FS) || (ogniPassata && (FS <= 0 || FS > kFsMassimoValido)))
      return CausaNessunRisultato::FuoriIntervallo;
    if (passate > kPassateMassime) return CausaNessunRisultato::NonConvergente;
    if (std::fabs(FS - Fp) < kTolleranza) return CausaNessunRisultato::Nessuna;
  }
}

using FunzionePassate = CausaNessunRisultato (*)(const TerminiIterati&, int, double, bool, bool,
                                                 double&, double&, int&);

CausaNessunRisultato PassateACoppie(const TerminiIterati& c, int n, double sommaD, bool orizzontale,
                                    bool ogniPassata, double& Fp, double& FS, int& passate) {
  return Passate<2>(c, n, sommaD, orizzontale, ogniPassata, Fp, FS, passate);
}

}  // namespace

// The passes are chosen once, when the program loads, for the processor running: four slices in
// one register where it has AVX.
#ifdef VARDO_VARIANTI
namespace {

__attribute__((target("arch=x86-64-v4"))) CausaNessunRisultato PassateV4(
    const TerminiIterati& c, int n, double sommaD, bool orizzontale, bool ogniPassata, double& Fp,
    double& FS, int& passate) {
  return Passate<4>(c, n, sommaD, orizzontale, ogniPassata, Fp, FS, passate);
}

__attribute__((target("arch=x86-64-v3"))) CausaNessunRisultato PassateV3(
    const TerminiIterati& c, int n, double sommaD, bool orizzontale, bool ogniPassata, double& Fp,
    double& FS, int& passate) {
  return Passate<4>(c, n, sommaD, orizzontale, ogniPassata, Fp, FS, passate);
}

}  // namespace

extern "C" {
static FunzionePassate vardo_risolvi_passate_iterative() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("x86-64-v4")) return PassateV4;
  if (__builtin_cpu_supports("x86-64-v3")) return PassateV3;
  return PassateACoppie;
}
}

CausaNessunRisultato PassateScelte(const TerminiIterati& c, int n, double sommaD, bool orizzontale,
                                   bool ogniPassata, double& Fp, double& FS, int& passate)
    __attribute__((ifunc("vardo_risolvi_passate_iterative")));
#else
CausaNessunRisultato PassateScelte(const TerminiIterati& c, int n, double sommaD, bool orizzontale,
                                   bool ogniPassata, double& Fp, double& FS, int& passate) {
  return PassateACoppie(c, n, sommaD, orizzontale, ogniPassata, Fp, FS, passate);
}
#endif

EsitoPassate PassateIterative(const TerminiIterati& c, int n, double sommaD, SommaMotrice somma,
                              IteratiAmmessi iterati) {
  EsitoPassate e;
  e.Causa = PassateScelte(c, n, sommaD, somma == SommaMotrice::ForzaOrizzontale,
                          iterati == IteratiAmmessi::TraZeroEVenti, e.Fp, e.FS, e.Passate);
  return e;
}

}  // namespace vardo

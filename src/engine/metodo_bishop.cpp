#include <cmath>

#include "engine/termini_concio.h"

namespace vardo {

namespace {
constexpr double kFsIniziale = 30.0;
constexpr double kTolleranza = 0.001;
constexpr int kPassateMassime = 500;
constexpr double kMAlfaMinimo = 0.2;     // below it the slice base is too steep for the method
constexpr double kFsMinimoFinale = 0.001;

// The slice terms, the F-independent parts of the resisting terms and the driving moment in
// one pass over the slices, with the arithmetic of FormaTerminiConci, FormaTerminiIterati and
// the driving sum below, for surfaces whose base strength is the soil's (not rock) and whose
// angles' trigonometry the slicer left in place: it skips the terms Bishop never reads and
// the second walk over the slices. The terms kept in k are those of the base forces.
double TerminiMomentoInUnPasso(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s, UsciteConci& u,
                               std::vector<TerminiConcio>& k, TerminiIterati& c) {
  const int n = s.NumeroConci;
  const std::size_t lati = static_cast<std::size_t>(n) + 1;
  k.resize(lati);
  for (auto* v : {&c.CosAlfa, &c.TanProdotto, &c.Numeratore}) v->resize(lati);
  const bool sovrapressione = p.IncrementoPressioniNeutre > 0;
  const bool drenato = p.CondizioneDrenaggio == 1;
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
    sommaD += (kv * W + t.Wd) * sinA + H * cosA + BraccioSpintaAcqua(s, i);
  }
  return sommaD;
}
}  // namespace

// Simplified Bishop: moment equilibrium about the centre, interslice shear neglected.
EsitoMetodo MetodoBishop(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                         UsciteConci& u) {
  if (!ArrayConciValidi(s)) return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  u.Dimensiona(n);

  // The slice terms, the numerators of the resisting terms and the driving moment do not
  // depend on F: form them once.
  const std::size_t ultimo = static_cast<std::size_t>(n);
  const bool inUnPasso = p.TipoTerreno != 1 && s.AlfaTrigonometria.size() > ultimo && s.AlfaConci.size() > ultimo &&
                         s.CosAlfaConci.size() > ultimo && s.SinAlfaConci.size() > ultimo && s.TanAlfaConci.size() > ultimo;
  std::vector<TerminiConcio>& k = u.Spazio.Termini;
  const TerminiIterati& c = u.Spazio.Iterati;
  double sommaD = 0;
  if (inUnPasso) {
    sommaD = TerminiMomentoInUnPasso(p, kh, kv, s, u, k, u.Spazio.Iterati);
  } else {
    FormaTerminiConci(p, kh, s, LunghezzaPressione::LarghezzaB, u);
    FormaTerminiIterati(k, u);
    for (int i = 1; i <= n; ++i) {
      const TerminiConcio& t = k[i];
      sommaD += (kv * t.W + t.Wd) * t.SinAlfa + t.H * t.CosAlfa + BraccioSpintaAcqua(s, i);
    }
  }

  double FS = kFsIniziale;
  double Fp = FS;
  int passate = 0;
  for (;;) {
    Fp = FS;  // each pass starts from the factor of the one before
    const double inverso = 1 / Fp;
    bool ripido = false;
    const double sommaR = SommaResistenze<false>(c, n, inverso, kMAlfaMinimo, ripido);
    if (ripido) return NessunRisultato(CausaNessunRisultato::MAlfaTroppoPiccolo, passate + 1);
    // With nothing driving, the ratio has no meaning.
    if (sommaD == 0) return NessunRisultato(CausaNessunRisultato::ForzeMotriciNulle, passate + 1);
    FS = sommaR / sommaD;
    ++passate;
    // A factor that is not a number, not above 0 or beyond the valid range ends the search.
    if (!std::isfinite(FS) || FS <= 0 || FS > kFsMassimoValido)
      return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
    if (passate > kPassateMassime) return NessunRisultato(CausaNessunRisultato::NonConvergente, passate);
    if (std::fabs(FS - Fp) < kTolleranza) break;
  }

  // The base forces of the converged pass, which started from Fp.
  const double inverso = 1 / Fp;
  for (int i = 1; i <= n; ++i) {
    const TerminiConcio& t = k[i];
    const double mA = c.MAlfa(static_cast<std::size_t>(i), inverso);
    const double Nprimo = ((t.Wd - t.U) - t.c * t.b * t.TanAlfa / Fp) / mA;
    u.ForzaNormaleBase[i] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[i] = static_cast<float>(c.Numeratore[static_cast<std::size_t>(i)] / mA / Fp);
    u.ResistenzaDisponibileConci[i] = static_cast<float>(t.c * t.L + Nprimo * t.TanPhi);
  }
  // The factor with which the converged pass started.
  const double risultato = Fp / p.CoefficienteResistenzaAnalisi;
  if (!std::isfinite(risultato) || risultato <= kFsMinimoFinale)
    return NessunRisultato(CausaNessunRisultato::FuoriIntervallo, passate);
  return Risultato(risultato, passate);
}

}  // namespace vardo

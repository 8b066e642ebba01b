#pragma once
// Limit-equilibrium methods on one sliced trial surface. Each reads the per-slice working
// arrays of StatoLavoro (filled by a slicer and the slice-force routines), writes its
// per-slice forces into UsciteConci and says plainly whether it found a factor of safety.
// Internal units: metres, tonnes per metre of slope, t/m², radians.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/stato_lavoro.h"
#include "model/codici.h"

namespace vardo {

struct RecordPaloModello;

// Rock strength envelope of one analysis layer (σc in t/m²).
struct ParametriRocciaStrato {
  float A = 0, B = 0, T = 0, Sigmac = 0;
};

// What the seismic excess pore-pressure routine is given for one slice base.
struct DatiSovrapressione {
  int Strato = 0;       // layer polygon holding the base (project numbering, 0 none)
  float W = 0;          // slice weight
  float Alfa = 0;       // base inclination (the routine does not use it)
  float Lunghezza = 0;  // length over which the method spreads the pore pressure
  float LunghezzaBase = 0;
  float U0 = 0;  // pore force before the excess
  float h = 0;   // slice height on its mid line
};
// Returns the excess pore pressure (t/m², may be negative: the methods clip it at 0).
using FunzioneSovrapressione = std::function<float(const DatiSovrapressione&)>;

// A concentrated load of the analysis model as Sarma reads it: abscissa, horizontal force (t)
// and moment (t·m).
struct CaricoConcentratoMetodo {
  float X = 0, Fx = 0, M = 0;
};

// The few analysis-model values the methods read. Filled from the analysis model by one
// function of the caller, so that the methods stay testable on their own.
struct ParametriMetodo {
  float FattorePermanentiSfavorevoli = 1;   // γG on weights of slices with α ≥ 0
  float FattorePermanentiFavorevoli = 1;    // γG on weights of slices with α < 0
  float CoefficienteResistenzaAnalisi = 1;  // γR, divides every factor
  int16_t CondizioneDrenaggio = 0;          // 1 undrained: no pore force in any equation
  int16_t SvasoRapido = 0;                  // 0 off: a submerged slice carries no pore force
  int16_t TipoTerreno = 0;                  // 1 rock slope
  int16_t IncrementoPressioniNeutre = 0;
  float AccelerazioneMaxSuG = 0;
  int16_t FunzioneInterconcioMP = 0;  // 0 constant, 1 and 2 half-sine
  // Rock slopes.
  int16_t NumeroStrati = 0;
  int16_t RiduzioneParametri = 0;
  float FattoreTanPhi = 1;
  float FattoreCoesione = 1;
  std::vector<ParametriRocciaStrato> ParametriRocciaModello;  // by analysis layer, 0..n+1
  // Unset: no excess pore pressure.
  FunzioneSovrapressione SovrapressioneBase;

  // Read by Bell and Sarma only.
  std::vector<float> QuoteTirantiModello;  // head elevation of each anchor entry (1-based)
  std::vector<float> CoesioneStrati;       // by analysis layer, 0..NumeroStrati+1 (Sarma)
  std::vector<float> AttritoStrati;        // by analysis layer, radians (Sarma)
  std::vector<CaricoConcentratoMetodo> CarichiConcentratiModello;  // 1-based (Sarma)
};

// Fills the parameters from the analysis model (ModelloAnalisi): the same field names, read
// once per run. The excess pore-pressure switch is a project setting the model does not copy.
template <class Modello>
ParametriMetodo ParametriMetodoDaModello(const Modello& m, int16_t incrementoPressioniNeutre,
                                         FunzioneSovrapressione sovrapressione) {
  ParametriMetodo p;
  p.FattorePermanentiSfavorevoli = m.FattorePermanentiSfavorevoli;
  p.FattorePermanentiFavorevoli = m.FattorePermanentiFavorevoli;
  p.CoefficienteResistenzaAnalisi = m.CoefficienteResistenzaAnalisi;
  p.CondizioneDrenaggio = static_cast<int16_t>(m.CondizioneDrenaggio);
  p.SvasoRapido = static_cast<int16_t>(m.SvasoRapido);
  p.TipoTerreno = static_cast<int16_t>(m.TipoTerreno);
  p.IncrementoPressioniNeutre = incrementoPressioniNeutre;
  p.AccelerazioneMaxSuG = m.AccelerazioneMaxSuG;
  p.FunzioneInterconcioMP = static_cast<int16_t>(m.FunzioneInterconcioMP);
  p.NumeroStrati = static_cast<int16_t>(m.NumeroStrati);
  p.RiduzioneParametri = static_cast<int16_t>(m.RiduzioneParametri);
  p.FattoreTanPhi = m.FattoreTanPhi;
  p.FattoreCoesione = m.FattoreCoesione;
  p.ParametriRocciaModello.reserve(m.ParametriRocciaModello.size());
  for (const auto& r : m.ParametriRocciaModello)
    p.ParametriRocciaModello.push_back({r.A, r.B, r.T, r.Sigmac});
  p.SovrapressioneBase = std::move(sovrapressione);
  p.QuoteTirantiModello.reserve(m.TirantiModello.size());
  for (const auto& t : m.TirantiModello) p.QuoteTirantiModello.push_back(t.Y);
  p.CoesioneStrati = m.CoesioneStrati;
  p.AttritoStrati = m.AttritoStrati;
  p.CarichiConcentratiModello.reserve(m.CarichiConcentratiModello.size());
  for (const auto& c : m.CarichiConcentratiModello)
    p.CarichiConcentratiModello.push_back({c.X, c.Fx, c.M});
  return p;
}

// Slice terms shared by the methods (CalcolaTerminiConcio): nothing here depends on F, so a
// method forms them once per surface and reads them on every pass.
struct TerminiConcio {
  double W = 0;     // slice weight
  double Alfa = 0;  // base inclination
  double CosAlfa = 0, SinAlfa = 0, TanAlfa = 0;
  double L = 0;        // base length
  double b = 0;        // width L·cos α
  double c = 0;        // base cohesion
  double Phi = 0;      // base friction angle
  double TanPhi = 0;   // tan φ
  double h = 0;        // slice height on its mid line
  double U0 = 0;       // pore force before the excess
  double DeltaU = 0;   // excess pore pressure
  double UNeutra = 0;  // (u + Δu)·ℓ, what the slice table shows
  double U = 0;        // the pore force that enters the equations
  double Ra = 0;       // anchor force along the base
  double Ah = 0;       // horizontal anchor force
  double HPrimo = 0;   // horizontal forces other than kh·W: C − Ah − M − Rf − O
  double H = 0;        // kh·W + HPrimo, acting outward
  double Wd = 0;       // factored weight
};

// Per-slice data of Spencer and Morgenstern-Price that stay fixed while F and λ are iterated.
struct ConcioSpencer {
  double b = 0, L = 0, W = 0, h = 0;
  double sinA = 0, cosA = 0, tanA = 0, TanPhi = 0, c = 0;
  double uPrimo = 0;        // pore pressure in use
  double HPrimo = 0;        // horizontal forces other than kh·W
  double MomentoAcqua = 0;  // the free water's push taken at its own height, about the base
  double Ra = 0;
  double Wd = 0;
  double T = 0, N = 0, R = 0;
};

// What Bishop and Janbu read on every pass, slice by slice in arrays of their own (1..n):
// mα = CosAlfa (1 + TanProdotto / F) and the resisting term Numeratore / mα (over cos α too
// for Janbu).
struct TerminiIterati {
  std::vector<double> CosAlfa;
  std::vector<double> TanProdotto;  // tan α tan φ
  std::vector<double> Numeratore;   // c·b + (W − u·b)·tan φ + Ra
  // mα of slice i, given 1 / F.
  double MAlfa(std::size_t i, double inversoF) const {
    return CosAlfa[i] * (1 + TanProdotto[i] * inversoF);
  }
};

// Working arrays of the methods, kept by the caller with the results so that a trial surface
// allocates nothing once they have grown to the slice count. They hold nothing between calls.
struct SpazioMetodi {
  SpazioMetodi() = default;
  // Copies of the results (the search keeps the best circle's) leave the scratch behind.
  SpazioMetodi(const SpazioMetodi&) {}
  SpazioMetodi& operator=(const SpazioMetodi&) { return *this; }

  // Bell, Sarma and Zeng-Liang: per-slice terms and the values of one trial, 0..n+1.
  std::vector<double> ConciBell;   // the shape function f of each slice
  std::vector<double> ConciSarma;  // the fixed terms of each slice, side by side
  std::vector<double>
      ProvaSarma;  // a of each slice at the last trial, and at the trials a step's ends
  std::vector<double> ConciZengLiang;  // the fixed terms of each slice, side by side
  std::vector<double> SpinteZengLiang,
      SpinteLatiZengLiang;              // thrust; the water's push on each side
  std::vector<double> PaliZengLiang;    // per pile: η
  std::vector<int> ConciPaliZengLiang;  // per pile: the slice it acts on

  std::vector<TerminiConcio> Termini;                          // Bishop, Janbu: 1..n
  TerminiIterati Iterati;                                      // Bishop, Janbu
  std::vector<ConcioSpencer> ConciSpencer;                     // 1..n
  std::vector<double> FunzioneInterconcio, Phi, Psi, T, R, E;  // Spencer: sides 0..n
};

// Per-slice results of a method, 1..n (element 0 unused).
struct UsciteConci {
  std::vector<float> ForzaNormaleBase;            // N′
  std::vector<float> ForzaTangenzialeBase;        // driving (Fellenius) or mobilised shear
  std::vector<float> ResistenzaDisponibileConci;  // c·L + N′·tan φ
  std::vector<float> ForzaNeutraConci;            // pore force on the base
  std::vector<float> ForzaNormaleInterconcio;     // E on the side shared with the next slice
  std::vector<float> ForzaTaglioInterconcio;      // X on that side
  std::vector<float> ValoriRiservatiConci;
  // Ground-profile y on each mid line, written by Spencer/Morgenstern-Price; our own copy,
  // the DEM analysis fills its own.
  std::vector<float> BaricentroBloccoY;
  float LambdaInterconcio = 0;
  SpazioMetodi Spazio;  // scratch, not a result

  void Dimensiona(int n);
};

enum class CausaNessunRisultato {
  Nessuna,
  DatiDegeneri,        // no slices, or arrays shorter than the slice count
  MAlfaTroppoPiccolo,  // mα ≤ 0.2 at some slice (Bishop, Janbu)
  ForzeMotriciNulle,   // the driving forces sum to zero
  NonConvergente,      // pass limit reached
  FuoriIntervallo,     // factor not in (0, 20], not finite, or at or below a method's cut-off
};

struct EsitoMetodo {
  bool HaRisultato = false;
  // The factor divided by γR, or kFsNessunRisultato (exactly 20) when there is none.
  float FS = kFsNessunRisultato;
  CausaNessunRisultato Causa = CausaNessunRisultato::DatiDegeneri;
  int Passate = 0;
  float Lambda = 0;  // Spencer and Morgenstern-Price
};

// kh, kv: seismic coefficients (the critical-acceleration search passes trial values).
EsitoMetodo MetodoFellenius(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                            UsciteConci& u);
EsitoMetodo MetodoBishop(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                         UsciteConci& u);
// FattoreCorrezioneJanbu is the project's setting: a value ≤ 0 is set to 1 here.
EsitoMetodo MetodoJanbu(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                        UsciteConci& u, float& FattoreCorrezioneJanbu);
// funzioneInterconcio: 0 for Spencer, FunzioneInterconcioMP for Morgenstern-Price.
EsitoMetodo MetodoSpencerMP(const ParametriMetodo& p, float kh, float kv, int funzioneInterconcio,
                            StatoLavoro& s, UsciteConci& u);

// Rock-mass strength at the base of slice i under the effective pore pressure q (t/m²):
// writes AttritoBaseConci(i) and CoesioneBaseConci(i).
void ResistenzaRocciaBase(const ParametriMetodo& p, StatoLavoro& s, int i, float q);

// ---------------------------------------------------------------------------------------
// Bell, Sarma and Zeng-Liang.

// Global force and moment equilibrium with the base normal force of two shapes; kv lightens
// the factored weights.
EsitoMetodo MetodoBell(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                       UsciteConci& u);

// Critical horizontal acceleration equal to kh; kv plays no part. A slice carrying works
// force (ForzaOpereConci > 0) has that force spread over its base as cohesion, written into
// s.CoesioneBaseConci.
EsitoMetodo MetodoSarma(const ParametriMetodo& p, float kh, StatoLavoro& s, UsciteConci& u);

// Load-transfer coefficient of a pile row (percent) for the base friction φ (radians),
// cohesion c (t/m²), spacing S and diameter D; 0 when S or D is not positive.
float CoefficienteZengLiang(float phi, float c, float S, float D);

// Transfer-coefficient thrust carried from slice n to slice 1 with the pile rows' reduction;
// kh only, no partial factors and no resistance factor. PaliModello is the analysis model's
// (1-based); ForzaBaseZengLiang is the thrust allowed at the first slice (t). Re-creates
// s.RisultatiPaliSuperficie with the force each pile takes.
EsitoMetodo MetodoZengLiang(const std::vector<RecordPaloModello>& PaliModello,
                            float ForzaBaseZengLiang, float kh, StatoLavoro& s, UsciteConci& u);

}  // namespace vardo

#pragma once
// The DEM method of the free-form surface analysis: solves the block model for the block
// displacements, derives the face displacements and stresses, optionally softens the yielding
// faces, and takes the safety factor as the base strength over the base shear of all blocks.
#include <string>
#include <vector>

#include "engine/dem_dati.h"

namespace vardo {

enum class CausaDEM {
  Nessuna,
  DatiErrati,        // slices missing, layer count mismatch, stiffness or curve data wrong
  SistemaSingolare,  // the stiffness matrix is singular or too ill-conditioned to trust
  TaglioNullo,       // the bases carry no shear: the factor is undefined
};

struct EsitoDEM {
  bool HaRisultato = false;
  float Fs = 0.0f;  // the surface keeps 0 when there is no result
  CausaDEM Causa = CausaDEM::DatiErrati;
  std::string Messaggio;    // the text shown (or, with MostraMessaggi off, to be shown)
  int Passate = 0;          // passes of the nonlinear loop; 0 after a linear run
  bool Interrotta = false;  // the nonlinear loop was stopped by the user
};

// Reciprocal condition number below which the system counts as singular.
inline constexpr double kCondizioneMinimaDEM = 1e-12;

// Analyses surface `superficie` (1-based; 0 from a search, which keeps no entry) on the slices
// prepared in s. pressioneNeutraBase: pore pressure at each base (t/m², 1..n) as the water-
// table routine returned it. Writes SovrapressioneConci of s, the working arrays of d, the
// four force arrays of u (and d), the safety factor into FsMinimoRicerca when there is one,
// and entry `superficie` of RisultatiDEM (grown to it, keeping the others; an empty entry
// when there is no result). Data errors and a singular system stop the run with a message
// through the user port (unless in.MostraMessaggi is off) and give no result.
EsitoDEM AnalisiDEM(const IngressoDEM& in, StatoLavoro& s,
                    const std::vector<float>& pressioneNeutraBase, int superficie, StatoDEM& d,
                    UsciteConci& u, std::vector<RecordRisultatoDEM>& RisultatiDEM,
                    float& FsMinimoRicerca, const OsservatoreDEM& osservatore = {});

// The texts of the data errors, or an empty text when the data can be analysed: slice arrays
// shorter than the slices, a DEM entry count other than the soil layer count, kn or kt not
// positive, a curve with no point, with negative values or with bounds that differ, a block
// whose base layer has no DEM entry.
std::string ControllaDatiDEM(const IngressoDEM& in, const StatoLavoro& s,
                             const std::vector<float>& pressioneNeutraBase);

// The DEM entry of block i: ParametriDEMAnalisi(NumeroStrati + 1 - StratoBaseConci(i)), or
// nullptr when there is none.
const RecordParametriDEM* ParametriBloccoDEM(const IngressoDEM& in, const StatoLavoro& s, int i);

// Factorises K (LU with partial pivoting) and solves for SpostamentiDEM; false (displacements left
// as they were) when the system is singular or ill-conditioned.
bool RisolviSistemaDEM(StatoDEM& d);

// Relative displacements (neighbour minus own, in the face's normal frame) and stresses of
// every face from the block displacements.
void ForzeFacce(StatoDEM& d);

// Shear strength of a face at tangential displacement δt under effective normal stress σ′
// (negative taken as 0), from the layer's cohesion and friction curves: τf = c + σ′·tan φ.
struct ResistenzaFaccia {
  double c = 0.0, phi = 0.0, tauf = 0.0;
};
ResistenzaFaccia ResistenzaTaglioFaccia(const RecordParametriDEM& r, double deltaT, double sigma);

// Base strengths, the totals R and T and the local factors; Fs = R ÷ T. Valido is false when
// T = 0 (Fs is then 0) or the factor is not a number.
struct FattoreDEM {
  bool Valido = false;
  double R = 0.0, T = 0.0, Fs = 0.0;
};
FattoreDEM FattoreSicurezzaDEM(const IngressoDEM& in, StatoLavoro& s,
                               const std::vector<float>& pressioneNeutraBase, StatoDEM& d);

// Base and interslice forces for the slice table, into d and u.
void ForzeInterconcioDEM(StatoDEM& d, UsciteConci& u);

// The nonlinear iterations: repeated passes over the blocks, softening each face whose shear
// exceeds its strength to the secant stiffness, until a pass finds none, the pass limit is
// reached or InterrompiDEM is -1. Progress goes to the user port. `singolare` is set when a
// softened system can no longer be solved.
struct EsitoIterazioniDEM {
  int Passate = 0;
  bool Interrotte = false;
  bool Singolare = false;
};
EsitoIterazioniDEM IterazioniNonLineari(const IngressoDEM& in, const StatoLavoro& s, StatoDEM& d,
                                        const OsservatoreDEM& osservatore = {});

// Pass limit: MaxIterazioniDEM rounded half to even, or 3n - 4 when below 1 (at least 1).
int LimitePassateDEM(float maxIterazioni, int n);
// Tolerance of the loop (t/m²): 0.1 × TolleranzaDEM, or 0.01 when that is not positive.
double TolleranzaIterazioniDEM(float tolleranza);

}  // namespace vardo

#pragma once
// Discrete-element analysis of one free-form surface: each slice is a rigid block joined to
// its neighbours and to the ground below by normal, tangential and rotational springs on its
// faces. This header holds what the DEM routines share: the run's input, the working arrays
// of the block model and the reset of the project's DEM data.
// Internal units: m, t per metre run, t/m², t/m³ (spring stiffness per unit face length), rad.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/metodi.h"
#include "engine/stato_lavoro.h"
#include "model/progetto.h"
#include "model/record_sottosistemi.h"

namespace vardo {

// Faces of a block, slots 1..4 of every per-face table.
inline constexpr int kFacciaSinistra = 1;
inline constexpr int kFacciaTerreno = 2;
inline constexpr int kFacciaDestra = 3;
inline constexpr int kFacciaBase = 4;
inline constexpr int kFacceBlocco = 4;

// Local factors of the block bases are shown up to this value.
inline constexpr float kFsConcioMassimoDEM = 20.0f;

// A concentrated load of the analysis model as the DEM reads it (x in m, Fx in t).
struct CaricoDEM {
  float X = 0.0f;
  float Fx = 0.0f;
};

// What the DEM reads of the analysis model and of the project for one run. Built once per run
// (IngressoDEMDaModello) and handed to every AnalisiDEM call of that run.
struct IngressoDEM {
  // DEM data by analysis layer (internal units, bottom-up), as the model preparation converts
  // them; entry 0 unused.
  std::vector<RecordParametriDEM> ParametriDEMAnalisi;
  int NumeroStrati = 0;         // analysis layers
  int NumeroStratiTerreno = 0;  // upper bound of StratiTerreno: the divisor of the means
  float CoefficienteSismicoKh = 0.0f;
  Flag AnalisiDEMNonLineare = kFalso;  // -1: run the nonlinear iterations
  int16_t IncrementoPressioniNeutre = 0;
  float AccelerazioneMaxSuG = 0.0f;
  float FattorePressioni = 1.0f;  // display pressure unit -> t/m²
  float TolleranzaDEM = 0.0f;
  float MaxIterazioniDEM = 0.0f;
  uint8_t VerificaFacceDEM = 0;                      // 1: only the bases are tested for yield
  std::vector<CaricoDEM> CarichiConcentratiModello;  // 1-based
  // Seismic excess pore pressure at a base; unset gives none.
  FunzioneSovrapressione SovrapressioneBase;
  // False during a search, whose caller reports a repeated fault once.
  bool MostraMessaggi = true;
};

// Builds the input from the analysis model (same field names), the project and the display
// pressure factor. The wall term of the loads is read per slice from the working state.
template <class Modello>
IngressoDEM IngressoDEMDaModello(const Modello& m, const Progetto& p, float fattorePressioni,
                                 FunzioneSovrapressione sovrapressione) {
  IngressoDEM in;
  in.ParametriDEMAnalisi = m.ParametriDEMAnalisi;
  in.NumeroStrati = m.NumeroStrati;
  in.NumeroStratiTerreno = static_cast<int>(p.StratiTerreno.size()) - 1;
  in.CoefficienteSismicoKh = m.CoefficienteSismicoKh;
  in.AnalisiDEMNonLineare = m.AnalisiDEMNonLineare;
  in.IncrementoPressioniNeutre = p.DatiAccelerogramma.IncrementoPressioniNeutre;
  in.AccelerazioneMaxSuG = m.AccelerazioneMaxSuG;
  in.FattorePressioni = fattorePressioni;
  in.TolleranzaDEM = p.ModelloSezione.TolleranzaDEM;
  in.MaxIterazioniDEM = p.ModelloSezione.MaxIterazioniDEM;
  in.VerificaFacceDEM = p.ModelloSezione.VerificaFacceDEM;
  in.CarichiConcentratiModello.resize(m.CarichiConcentratiModello.size());
  for (std::size_t k = 0; k < m.CarichiConcentratiModello.size(); ++k)
    in.CarichiConcentratiModello[k] = {m.CarichiConcentratiModello[k].X,
                                       m.CarichiConcentratiModello[k].Fx};
  in.SovrapressioneBase = std::move(sovrapressione);
  return in;
}

struct StatoDEM;

// Who watches the run (the editor canvas draws the blocks and marks the yielded faces). Both
// may be empty.
struct OsservatoreDEM {
  // The block model is built: corners, centroids, faces.
  std::function<void(const StatoDEM&)> ModelloPronto;
  // A face has been softened ("PL" at its midpoint).
  std::function<void(const StatoDEM&, int blocco, int faccia)> FacciaPlasticizzata;
};

// A dense square matrix with rows and columns 1..m (row and column 0 unused).
using MatriceDEM = Tabella2D<double>;

// Working arrays of the block model, sized at each run to the slices of the surface and kept
// until the next one: the slice table of the stored surface copies centroids, displacements
// and forces from them. (face, block) tables have faces 0..4 and blocks 0..n.
struct StatoDEM {
  int NumeroBlocchi = 0;       // n
  int NumeroIncogniteDEM = 0;  // 3n

  Tabella2D<double> VerticiBloccoX, VerticiBloccoY;  // (corner 0..5, block); 5 = 1, 0 = 4
  std::vector<double> AreaBlocco;                    // signed; negative: clockwise corners
  std::vector<double> BaricentroBloccoX, BaricentroBloccoY;

  Tabella2D<double> LunghezzaFaccia;
  Tabella2D<double> PuntoMedioFacciaX, PuntoMedioFacciaY;
  Tabella2D<double> BraccioFacciaX, BraccioFacciaY;  // midpoint minus centroid
  Tabella2D<double> AngoloNormaleFaccia;             // inward normal
  Tabella2D<int> BloccoAdiacente;                    // 0 for none

  double RigidezzaNormaleMediaDEM = 0;  // k̄n
  double RapportoRigidezzeDEM = 0;      // ρ = mean kn / kt
  Tabella2D<double> RigidezzaFacce;     // kn of each face; kt = kn / ρ

  MatriceDEM MatriceRigidezzaDEM;      // (1..3n, 1..3n)
  std::vector<double> CarichiDEM;      // 0..3n: per block Fx, Fy, M
  std::vector<double> SpostamentiDEM;  // 0..3n: per block u, v, ω (counter-clockwise)

  Tabella2D<double> SpostamentoNormaleFacce, SpostamentoTangenzialeFacce;
  Tabella2D<double> TensioneNormaleFacce, TensioneTangenzialeFacce;  // compression positive
  Tabella2D<double> ResistenzaFacce;     // shear strength; 0 where never evaluated
  Tabella2D<int> PlasticizzazioneFacce;  // 1 where the face yielded
  Tabella2D<int16_t> IterazioniFacce;    // softening steps per face

  std::vector<double> CoesioneBaseDEM, AttritoBaseDEM;  // at the base's displacement
  std::vector<double> ResistenzaBaseDEM;                // base strength × base length
  std::vector<double> FsConciDEM;

  // Forces for the slice table (t per metre run), 0..n.
  std::vector<float> ForzaNormaleBase, ForzaTangenzialeBase;
  std::vector<float> ForzaNormaleInterconcio, ForzaTaglioInterconcio;

  // Stop request: -1 ends the nonlinear iterations after the current softening step. Set by
  // Esc on the editor canvas; AnalisiDEM clears it when it starts.
  int16_t InterrompiDEM = 0;

  void Dimensiona(int n);
};

// Empties the project's per-layer DEM data to a single empty entry 0.
void AzzeraDatiDEM(Progetto& p);

}  // namespace vardo

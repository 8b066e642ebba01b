#pragma once
// The circular slip-surface search: the trial circles of every search type, the analysis of
// all trial radii at one centre, and the recompute of one stored circle. Lengths are internal
// metres (display value × FattoreLunghezze); angles radians.
//
// The state that lives from one call to the next (the analysis model, the working state, the
// methods' outputs, the working surface record) is held by SessioneRicerca; the running
// program keeps one, a test or a benchmark its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/cerchio_snello.h"
#include "engine/conci_cerchio.h"
#include "engine/metodi.h"
#include "engine/modello_analisi.h"
#include "engine/sovrapressione.h"
#include "engine/stato_lavoro.h"
#include "engine/visualizza_ricerca.h"
#include "model/progetto.h"

namespace vardo {

struct SessioneRicerca {
  // Set by the caller.
  FattoriUnita Fattori;
  ServiziSezione Servizi;
  Flag SvasoRapido = kFalso;        // the run's rapid-drawdown flag
  float ForzaBaseZengLiang = 0.0f;  // thrust Zeng-Liang allows at the first slice (t)
  OsservatoreRicerca* Osservatore = nullptr;
  // Replaces the method of MetodoCalcolo when set: tests that need chosen factors, and the
  // benchmark that times the slicing alone.
  EsitoMetodo (*MetodoSostitutivo)(const StatoLavoro& s, void* dati) = nullptr;
  void* DatiMetodoSostitutivo = nullptr;
  // Threads of the circular search; 0 takes the machine's cores. The outcome is the same for
  // any number: the centres are merged in the order of the one-thread walk. A replacement
  // method runs on one thread.
  int Fili = 0;
  // The lean way may serve the circles it can (see cerchio_snello.h); off, every circle takes the
  // full way, with the same outcome: the tests and the benchmark compare the two.
  bool ViaSnella = true;

  // Rebuilt by every run.
  ModelloAnalisi Modello;
  StatoLavoro Stato;
  SpazioConciCerchio Spazio;
  OpzioniConciCerchio Opzioni;
  UsciteConci Uscite;
  ParametriMetodo Parametri;
  PercorsoSnello Snello;  // the lean way through a circle, when the run allows it
  ContestoSovrapressione Sovrapressione;
  RecordSuperficie SuperficieInAnalisi;
  // The best circle of the centre under analysis as the method left it; SuperficieInAnalisi
  // is filled from it once the centre is done.
  StatoLavoro StatoMigliore;
  UsciteConci UsciteMigliori;
  std::vector<float> ListaXc, ListaYc, ListaR;  // circles of types 4 and 8, 1-based
  // 1 / sqrt(1 + m²) of each profile segment, for the distance of a centre to its line.
  std::vector<double> NormeProfilo;
  // The imported outline of models opened from sibling programs, in metres.
  std::vector<PuntoModello> ContornoImportato;
  bool ContornoRichiesto = false;

  std::string TestoRiepilogo;     // the last read-out line
  long CerchiAnalizzati = 0;      // trial circles a method ran on, since the run began
  long CerchiSenzaRisultato = 0;  // of those, the ones the method gave no factor for
  // Trial circles not analysed, since the run began: the arc reaches below the bedrock; some
  // slice base lies in no layer polygon.
  long CerchiSottoBedrock = 0;
  long CerchiFuoriStrati = 0;
};

struct EsitoRicerca {
  bool Eseguita = false;         // the model was built and the circles laid out
  long CerchiAnalizzati = 0;     // this call
  long SuperficiAnalizzate = 0;  // this call: one per centre with a valid circle
  long SuperficiScartate = 0;    // this call: those the full list had no place for
  long CerchiSottoBedrock = 0;   // this call: circles not analysed, below the bedrock
  long CerchiFuoriStrati = 0;    // this call: circles not analysed, a base outside the strata
  // FsMinimoRicerca, once the model is built (kFsNonTrovato when no circle gave a factor).
  std::optional<float> FsMinimo;
};

// The search driver: builds the model, lays out the circles of TipoRicerca, analyses them
// centre by centre, stores the best circle of each centre in ElencoSuperfici and the centre
// meshes (sized by the caller), then picks the critical surface and writes its read-out line.
// xPunto, yPunto: the point of types 1 and 9 (metres); etichetta: the label of every surface
// stored. Returns with nothing changed when the model cannot be built.
EsitoRicerca RicercaCerchi(Progetto& p, SessioneRicerca& r, float kh, float kv, float xPunto,
                           float yPunto, int numeroConci, const std::string& etichetta);

// All trial radii at the centre (XcCorrente, YcCorrente) of the session's working state, by
// modo (a search type, or kRicercaRaggioDato for the radius RcCorrente). Leaves the best FS of
// the centre in FsCorrente (-1 when no circle gave a valid factor) and returns it; keeps the
// best circle (XcMigliore...), the run minimum (FsMinimoRicerca, XcMinimo...) and fills the
// working surface record with the centre's best circle.
float AnalisiCentro(Progetto& p, SessioneRicerca& r, float kh, float kv, int modo, float xPunto,
                    float yPunto);

// Builds the model and sizes the run's arrays for the analysis of given circles (a recompute,
// the critical acceleration); false when the model cannot be built, after its message.
bool PreparaCerchioDato(Progetto& p, SessioneRicerca& r);

// Language text of a recomputed circle that reaches below the bedrock.
inline constexpr int kTestoCerchioSottoBedrock = 101002;
std::string TestoCerchioSottoBedrock();

// Recomputes the circle XcCorrente, YcCorrente, RcCorrente (metres) and stores it as a new
// surface (indice 0; the new index comes back in indice) or over surface indice. A circle
// that gives no valid factor stores nothing, leaves SuperficieCorrente as it was, tells the
// user and returns false; so does an append to a full list.
bool RicalcolaSuperficie(Progetto& p, SessioneRicerca& r, int16_t& indice);

// Grid steps; computed only when both counts are above 0.
void PassoMaglia(float xMax, float xMin, float yMax, float yMin, int colonne, int righe, float& dx,
                 float& dy);

// Radius bounds at a centre. The smallest radius encloses the imported structure of sibling
// models (never negative), else it is the distance to the nearest line carrying a profile
// segment; the largest reaches neither profile end, the bedrock nor the limit line.
float RaggioMinimoCentro(const SessioneRicerca& r, float xc, float yc);
float RaggioMassimoCentro(const SessioneRicerca& r, float xc, float yc);

double RaggioPerPunto(double xc, double yc, double x, double y);
// Distance from the centre to the infinite line through the two points.
float RaggioTangenteRetta(float x1, float y1, float x2, float y2, float xc, float yc);
// The circle through three points; false (nothing set) when they are collinear.
bool CerchioTrePunti(float x1, float y1, float x2, float y2, float x3, float y3, float& r,
                     float& xc, float& yc);
// Appends the circles of type 4 through the two points, one for each angle of the project's
// angle range (defaults 10 and 35 degrees, written back), whose tangent at the first point has
// slope -tan θ.
void CerchiDuePunti(Progetto& p, float x1, float y1, float x2, float y2,
                    std::vector<float>& listaXc, std::vector<float>& listaYc,
                    std::vector<float>& listaR);

// Clears the valid flag of every node of both centre meshes.
void AzzeraMaglie(Progetto& p);

// The method of MetodoCalcolo on the sliced circle in the session's working state.
EsitoMetodo EseguiMetodo(Progetto& p, SessioneRicerca& r, float kh, float kv);

}  // namespace vardo

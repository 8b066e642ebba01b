#pragma once
// The analysis as the section editor's analysis command runs it, without any window: the data
// check, the results reset, then the circular search of the chosen search type (once per point
// for a series of points) or the analysis of the free-form surfaces. The editor shows the
// data-check list, holds the hourglass and repaints through the hooks; a benchmark or a test
// reads the outcome.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/ricerca_cerchi.h"
#include "engine/superfici_qualsiasi.h"
#include "model/progetto.h"

namespace vardo {

enum class StatoAnalisi {
  Eseguita,             // a search ran and found at least one valid surface
  DatiMancanti,         // the data check listed missing or inconsistent data: nothing ran
  Rifiutata,            // the search settings are unusable (the user was told why)
  NessunaSuperficie,    // the search ran but no surface gave a valid factor (the user was told)
  ModelloNonCostruito,  // the analysis model could not be built (the user was told why)
  NessunaRicerca,       // a surface type that runs no search
};

struct EsitoAnalisi {
  StatoAnalisi Stato = StatoAnalisi::NessunaRicerca;
  std::string ElencoDati;          // the data-check list when Stato is DatiMancanti
  bool MetodoCambiato = false;     // the check turned Fellenius or Bishop into Janbu
  bool TornaSelezione = false;     // the search type asks the editor to go back to tool mode 0
  long CerchiAnalizzati = 0;       // trial circles a method ran on
  long SuperficiAnalizzate = 0;    // circular search: one per centre with a valid circle
  long SuperficiScartate = 0;      // of those, the ones the full list of surfaces had no place for
  float FsMinimo = kFsNonTrovato;  // FsMinimoRicerca of the (last) search
  // Trial surfaces not analysed: they reach below the bedrock; a slice base lies in no stratum.
  long SottoBedrock = 0;
  long FuoriStrati = 0;
};

// Language texts of the refusals and of the free-form outcome.
inline constexpr int kTestoPuntoVincolo = 804;
inline constexpr int kTestoVincoliNonValidi = 805;
inline constexpr int kTestoRicercaNonPrevista = 806;
inline constexpr int kTestoSerieSenzaPunti = 30943;
inline constexpr int kTestoNessunaSuperficieValida = 91201;
// Causes named after "no valid surface".
inline constexpr int kTestoCausaNessunIncrocio = 93620;
inline constexpr int kTestoCausaNessunFattore = 93621;
inline constexpr int kTestoCausaNessunIncrocioQualsiasi = 93622;
inline constexpr int kTestoSuperficiAnalizzate = 93501;
inline constexpr int kTestoSuperficiConservate = 93502;
inline constexpr int kTestoElencoSuperficiPieno = 93503;
inline constexpr int kTestoAnalisiTerminata = 93504;
inline constexpr int kTestoProveAnalizzate = 93505;
inline constexpr int kTestoProveSottoBedrock = 101000;
inline constexpr int kTestoProveFuoriStrati = 101001;

// The notice of the trial surfaces a run did not analyse, one line per cause with its count:
// those reaching below the bedrock, those with a slice base outside every stratum (a fault of
// the strata). Empty when there is none.
std::string TestoProveNonAnalizzate(long sottoBedrock, long fuoriStrati);

// The status-bar line of a running search: how many trial surfaces it has analysed so far.
std::string TestoAvanzamentoRicerca(long analizzate);
// The line at the end of a run: how many trial surfaces it analysed and in what time, the
// seconds with one decimal and the user's decimal separator.
std::string TestoFineAnalisi(long analizzate, double secondi, char separatoreDecimale);
// Its short form for a narrow pane: the count and the seconds ("4034 - 0,8 s").
std::string TestoFineAnalisiBreve(long analizzate, double secondi, char separatoreDecimale);

// The notice of a circular search that analysed more surfaces than the list holds: how many were
// analysed and how many are kept. Empty when none was dropped.
std::string TestoSuperficiScartate(const EsitoAnalisi& e, long conservate);

// The engine calls of the run. Empty members call the engine itself; a test puts fakes in.
struct MotoreAnalisi {
  std::function<EsitoRicerca(Progetto&, SessioneRicerca&, float kh, float kv, float x, float y,
                             int numeroConci, const std::string& etichetta)>
      RicercaCerchi;
  std::function<int16_t(Progetto&, const ServiziQualsiasi&, float kh, float kv,
                        const std::vector<RecordVertice>& superficie, int16_t numero, float& fs,
                        LavoroQualsiasi& w)>
      AnalisiSuperficieQualsiasi;
  // Stores the free-form surface just analysed (modes -1 and 0, label "0") and picks the
  // critical one.
  std::function<void(Progetto&, LavoroQualsiasi&, const FattoriUnita&)> MemorizzaQualsiasi;
};

// What the run asks of the window that started it; every member may be empty.
struct AgganciAnalisi {
  std::function<void()> Ridisegna;                       // the canvas redraw
  std::function<void(bool accesa)> Clessidra;            // the hourglass on, then off
  std::function<void(const std::string&)> Informazione;  // the command box
  std::function<void()> FinestraDEM;                     // the DEM results, shown modally
  LavoroQualsiasi* Lavoro =
      nullptr;  // working data of the free-form branch (one of its own if none)
};

// Runs the analysis of the project with the session's units, services and observer. The data
// check's note that the method was changed goes to Informazione; only its problems stop the run.
EsitoAnalisi EseguiAnalisi(Progetto& p, SessioneRicerca& r, const AgganciAnalisi& agganci = {},
                           const MotoreAnalisi& motore = {});

// Stores the free-form surface just analysed (fill, then append with the label "0") and picks
// the critical surface: what the run and the free-form search do after each analysed surface.
void MemorizzaSuperficieQualsiasi(Progetto& p, LavoroQualsiasi& w, const FattoriUnita& f);

// False when the three points admit no circle: two coincide or all lie on one line.
bool TrePuntiDefinisconoCerchio(const Punto& a, const Punto& b, const Punto& c);

// The trial figure of one circle in display units: the centre, the points of the slice sides on
// the arc from the entry (0) to the exit (n) and their ground heights.
struct FiguraProva {
  float Xc = 0.0f, Yc = 0.0f;
  std::vector<float> X, YArco, YTerreno;
  friend bool operator==(const FiguraProva&, const FiguraProva&) = default;
};

// The search observer of a window on the interface thread. A circle costs a look at the clock;
// only when at least `passoMs` have passed since the last tick does it show the circle at hand
// (the newest), its read-out line and let pending events run. With Tutte (MostraTutteSuperfici)
// every arc is remembered and those gathered since the last tick are handed over to be kept.
enum class ProveMostrate { Ultima, Tutte };
class OsservatoreCadenzato final : public OsservatoreRicerca {
 public:
  struct Uscite {
    std::function<void(const FiguraProva&)> Figura;           // replaces the shown figure
    std::function<void(std::span<const FiguraProva>)> Tieni;  // drawn to stay
    std::function<void(const std::string&)> Riga;             // the command box
    std::function<void()> Eventi;                             // pending events run
  };
  OsservatoreCadenzato(Uscite uscite, std::function<double()> orologioMs, ProveMostrate prove,
                       double passoMs = 40.0);
  void CerchioProva(const StatoLavoro& s, float fs, float fattoreLunghezze) override;
  void Riepilogo(const std::string& testo) override;
  // What is still waiting goes out (the kept figures, the last line).
  void Concludi();
  long Cerchi() const { return cerchi_; }
  long Scatti() const { return scatti_; }

 private:
  void Scatta();
  static void Riempi(FiguraProva& f, const StatoLavoro& s, float d, bool terreno);

  Uscite uscite_;
  std::function<double()> orologio_;
  bool mostraTutte_;
  double passo_;
  double ultimo_ = -1e300;
  FiguraProva nuova_;
  std::string rigaInAttesa_;
  // Figures to keep since the last tick: the first daTenere_ elements; the storage is reused.
  std::vector<FiguraProva> tenute_;
  std::size_t daTenere_ = 0;
  long cerchi_ = 0, scatti_ = 0;
};

}  // namespace vardo

#pragma once
// The rules of the results page of the side panel: the counts and factors it shows, which
// analysed surfaces are drawn, the results view of the centre grid, the colour-map legend
// position, the recompute of a typed circle and the list of free-form search results. The page's
// widgets only show what these give and hand the user's choices to them. Lengths in display
// units unless a name says metres.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ricerca_cerchi.h"
#include "model/progetto.h"

namespace vardo {

// ---- what the page shows -------------------------------------------------------------------

struct RiepilogoRisultati {
  long Superfici = 0;     // the upper bound of ElencoSuperfici
  std::string FsCritica;  // "0.00"; empty without a critical surface
  std::string FsMassima;  // "0.00" over the surfaces with a result; empty when none has one
};
RiepilogoRisultati RiepilogoSuperfici(const Progetto& p);

// One option per safety-factor class, at most six: "lower - upper" and the class colour (RGB).
inline constexpr std::size_t kMassimoOpzioniClassi = 6;
struct OpzioneClasse {
  std::string Didascalia;
  int32_t Colore = 0;
};
std::vector<OpzioneClasse> OpzioniClassi(const Progetto& p);

// The view list holds 0 "Maglia centri", 1 "Mappa fattori", 2 "Isolinee", 3 "Mappa colori";
// VistaRisultati is 0 grid, 1 colour map, 2 factor map, 3 isolines. -1 for a value that has no
// counterpart.
int PosizioneDaVista(int16_t vista);
int16_t VistaDaPosizione(int posizione);
inline constexpr int kPosizioneMappaColori = 3;

// The results views need a grid of centres: none for three points, two points over an angle
// range, entry and exit segments, point series (and the unused kind 7).
bool VistaScelta(int16_t tipoRicerca);

// The "draw which surfaces" option ModoVisualizzazioneSuperfici selects: 1 the option "every
// surface" (2), 2 the option "critical only" (1), any other none (0).
int OpzioneDaModoVisualizzazione(int16_t modo);

// ---- surfaces to draw ----------------------------------------------------------------------

// Option indice (1 critical only, 2 every surface, 3 the lowest ones, their count the list
// position + 1).
void ScegliSuperfici(Progetto& p, int indice, int posizioneLista);
// Class option classe (1-based): the surfaces of that class, without the critical label.
void ScegliClasse(Progetto& p, int classe);
// The count list: the posizione + 1 surfaces of lowest FS. Returns the list's tooltip: "Fs="
// and, to 3 decimals, the FS of the stored surface numbered by that count (empty when none).
std::string ScegliNumeroSuperfici(Progetto& p, int posizione);

// ---- results view --------------------------------------------------------------------------

enum class PulsanteIsolinee { Spento, Invariato, Mostrato };
struct EffettoVista {
  bool Valida = false;  // false: an unknown position, nothing changed
  bool LegendaVisibile = false;
  PulsanteIsolinee Pulsante = PulsanteIsolinee::Invariato;
  bool ModoLegenda = false;  // the editor takes tool mode 135 (drag the legend)
  bool RicostruisciIsolinee = false;
  bool RicostruisciClassi = false;  // after the isolines
};
// Sets VistaRisultati for the list position and says what the page and the editor do next.
EffettoVista ApplicaVista(Progetto& p, int posizione);

// ---- legend position -----------------------------------------------------------------------

// y: any text, read as a decimal with comma or point (0 when not a number).
void ScriviLegendaY(Progetto& p, const std::string& testo);
// x: the regional number format; a text that is not a number leaves x as it was (false).
bool ScriviLegendaX(Progetto& p, const std::string& testo, char separatoreDecimale);

// ---- classes and the reduced report --------------------------------------------------------

void ImpostaClassiAutomatiche(Progetto& p, bool automatiche);

// ---- recompute -----------------------------------------------------------------------------

// The first stored surface whose centre and radius each lie within 0.001 of the typed ones and
// whose FS lies within 0.001 of fsCorrente; 0 when none.
int16_t SuperficieCorrispondente(const Progetto& p, float xc, float yc, float r, float fsCorrente);

// "Rapido svaso" is offered unless the active water table plainly starts no higher than the
// ground profile: no table, none active, an active one without vertices, or a first vertex not
// above the profile's first vertex hide it; a comparison that cannot be made offers it.
bool OffriSvasoRapido(const Progetto& p);

struct EsitoRicalcolo {
  int16_t Corrispondente = 0;  // the matched stored surface, 0 none
  bool Analizzato = false;     // the three typed values were all non-zero
  bool Memorizzato = false;    // a surface was stored (replaced or appended)
  // What the four fields show: surface SuperficieCorrente, zeros for none.
  float Xc = 0.0f, Yc = 0.0f, R = 0.0f, Fs = 0.0f;
};
// The recompute of the circle typed in the page (display units): finds the stored surface it
// matches, recomputes it in place or appends it when the three values are all non-zero, and
// leaves the current surface shown alone (ModoVisualizzazioneSuperfici 3). The session's Fattori,
// Servizi and SvasoRapido are the caller's.
EsitoRicalcolo RicalcolaCerchio(Progetto& p, SessioneRicerca& r, float xc, float yc, float rc,
                                float fsCorrente);

// The factor of the surface analysed last: the current surface's when it is stored (the search,
// the recompute and the pick of a grid node all make theirs current), else -1.
float FsSuperficieCorrente(const Progetto& p);

// ---- free-form search results --------------------------------------------------------------

// The grid grows to one row per result plus the headers and never shrinks.
int RigheGrigliaRicerca(int righeAttuali, long risultati);
struct RigaRicerca {
  std::string Nr, Id, Fs;
};
// Rows 1..n of the grid, element 0 unused.
std::vector<RigaRicerca> RigheRicerca(const Progetto& p);
// Each result's shown flag from its row's tick (spunte[i] for row i, from 1); rows without a
// result are ignored and results without a row keep their flag.
void MostraDaSpunte(Progetto& p, const std::vector<bool>& spunte);
// A press or an edit on row riga with testoNr in its first column: the header (row 0) clears
// the highlight, a row picks the number its column shows, no row (-1) changes nothing.
void EvidenziaRiga(Progetto& p, int riga, const std::string& testoNr);

}  // namespace vardo

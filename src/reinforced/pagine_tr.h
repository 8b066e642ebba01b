#pragma once
// The rules of the design window's data pages that need no window: the page-change table, the
// typology strip captions, the validation and the new typology, the general page's store and
// show, the grids' editing keys and their unit headers. The window only moves texts between
// its controls and these functions.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "model/unita.h"
#include "reinforced/impostazioni_disegno_tr.h"
#include "reinforced/stato_finestra_tr.h"

namespace vardo {

// The tags of the nine data pages, by page index; each is also the command that shows it.
inline constexpr int kTagPagineTR[9] = {442, 2078, 527, 955, 2069, 2080, 2084, 604, 2137};
// The page of a tag; nullopt when no page carries it.
std::optional<int> PaginaDelTagTR(int tag);
// The page the ribbon's tab change brings up: the analysis page for tabs 2 and 3, none else.
std::optional<int> PaginaPerSchedaRibbonTR(int scheda);

// What entering a page runs. The apply and load actions of each page are filled by the page
// that owns them; an empty one does nothing. The window fills the last group.
struct AgganciPagineTR {
  std::function<void()> ApplicaGenerale;          // CmdApplicaGeneral
  std::function<void()> CaricaGeometria;          // Load_Geometry
  std::function<void()> ApplicaGeometria;         // CmdApplicaCoordinateTR
  std::function<void()> ApplicaSovraccarichi;     // CmdApplicaSurcharge
  std::function<void()> ApplicaFalda;             // CmdApplicaFaldaW
  std::function<void()> CaricaRinforzi;           // Load_Structura_Reinforced
  std::function<void()> ApplicaRinforzi;          // CmdApplicaStrutturaRinforzi
  std::function<void()> ApplicaTerreni;           // CmdSalvaMater
  std::function<void()> CaricaFattoriSicurezza;   // Load_Factors_Safety
  std::function<void()> ApplicaFattoriSicurezza;  // CmdApplicaFs
  std::function<void()> RigeneraCombinazioni;     // without forcing
  std::function<void()> CaricaCombinazioni;       // Load_Combination
  std::function<void()> CaricaElencoRinforzi;     // the generator's product list
  // The other loaders of RiempiTextbox, in its order after the general page and the geometry.
  std::function<void()> CaricaFalda;                  // Load_Water
  std::function<void()> CaricaGenerazioneAutomatica;  // Load_GenerazioneAutomatica
  std::function<void()> CaricaTerreni;                // Load_SoilData
  std::function<void()> CaricaSovraccarichi;          // Load_Surcharge

  // The window's side.
  std::function<void()> CaricaGenerale;  // Load_General
  std::function<void()> RedrawTR;
  std::function<void(bool)> GestioneTabDestro;  // the result-chart tabs
  std::function<void()> EditorArchivio;         // message 2070 and the archive editor
  std::function<void(int)> SelezionaPagina;     // selects a page by index
  std::function<void(const std::vector<std::string>&)> RiempiCombinazioni;  // CmbCombinazioni
  std::function<void()> AggiornaComandi;  // the command bars' refresh
};

// The page-change handler for page k: every step runs even when one before it fails.
void CambioPaginaTR(int k, Progetto& p, VariabiliFinestraTR& v, ImpostazioniDisegnoTR& imp,
                    const AgganciPagineTR& a);

// The captions of the typology strip, tab i-1 for typology i: the code, or text 390 + "..." + i
// for an empty one.
std::vector<std::string> DidascalieTabTR(const std::vector<ReinforcedEarthTypology>& tipologie);

// -1 when typology `indice` lacks vertices, a unit weight or friction angle of the backfill or
// of the fill, or any layer; 0 otherwise and for index 0. With mostra the message naming every
// failed check is shown.
int16_t ErroreTipologia(const std::vector<ReinforcedEarthTypology>& tipologie, int indice,
                        bool mostra);
// That message; empty when every check passes.
std::string MessaggioErroreTipologia(const std::vector<ReinforcedEarthTypology>& tipologie,
                                     int indice);

// A project file holds at most this many typologies.
inline constexpr int kMassimoTipologieTR = 100;
// Appends a new typology with its defaults and makes it current, unless an existing one is
// invalid (its message is shown) or the list is full (told). Sets ProgettoModificato. Returns
// the new index, 0 when nothing was added.
int NuovaTipologiaTR(Progetto& p, VariabiliFinestraTR& v, float fattorePesi,
                     float fattorePressioni);

// The code typed into TxtDescrCodice as stored and shown on the tab.
std::string CodiceDigitatoTR(const std::string& testo);

// ---- general data page ----

// The page's controls as texts and list indexes (-1: no entry selected).
struct PaginaGeneraleTR {
  std::string Codice, Descrizione;
  int Normativa = -1, TipoOpera = -1, TipoCalcolo = -1;
  std::string Kh, Kv, Khi;
  bool EffettiInerziali = false;
};

// The required global factors of a design standard.
struct FattoriNormativaTR {
  float Scorrimento, Ribaltamento, CaricoLimite, StabilitaGlobale;
};
FattoriNormativaTR FattoriDellaNormativa(int normativa);

// Save_General: the page into the typology. A Kh above 0.8 is told (30875) and stored. The
// standard's factors replace all four when the standard changes, otherwise only those not
// above 0, so factors typed on their own page survive the apply of this one. True when a
// field took another value.
bool SalvaGeneraleTR(const PaginaGeneraleTR& pagina, ReinforcedEarthTypology& t);

// Load_General: the typology onto the page, writing the slope model's kh and kv into a
// typology whose own are not above 0. The kind is selected only when below 3 (the page keeps
// its previous entry otherwise).
void CaricaGeneraleTR(ReinforcedEarthTypology& t, float khModello, float kvModello, char separatore,
                      PaginaGeneraleTR& pagina);

// The seismic button: before the window, TipoOperaSismica 0 becomes 2. After it, with the
// reference limit state r in 1..4, the boxes get its kh and kv as "0.0###" and AmaxRiferimento
// its amax; false (nothing changed) otherwise.
void PreparaParametriSismiciTR(RecordParametriSismiciSito& s);
bool RiprendiParametriSismiciTR(RecordParametriSismiciSito& s, char separatore, std::string& kh,
                                std::string& kv);

// The information line's text id for a calculation type; none for another value.
std::optional<int32_t> TestoInfoTipoCalcoloTR(int16_t tipoCalcolo);

// The text height the ribbon box shows: element 1 when above 0, else 0.2; a missing list is
// made with 0.2.
float AltezzaTestiMostrataTR(ReinforcedEarthTypology& t);

// RiempiTextbox: the loaders in order, each on its own; an index beyond the list does
// nothing. Returns the text height to show, none when nothing ran.
std::optional<float> RiempiTextboxTR(std::vector<ReinforcedEarthTypology>& tipologie, int indice,
                                     const AgganciPagineTR& a);

// ---- grid editing ----

// A grid's cell texts, row by row; row 0 the header, column 0 the fixed one.
using TestiGriglia = std::vector<std::vector<std::string>>;

// The current cell and the other corner of the selection.
struct SelezioneGriglia {
  int Row = 1, Col = 1, RowSel = 1, ColSel = 1;
};

// The filled-row count: the first row from 1 whose number (column 1) is empty, less 1; the
// last row when every row is numbered.
int RigheCompilate(const TestiGriglia& g);

// GridInsertDeleteKey: Delete (46), Insert (45) and Enter (13) on the selection; other keys do
// nothing. Enter moves the current cell (s.Row, s.Col). Returns whether the texts changed.
bool TastoGriglia(TestiGriglia& g, int tasto, SelezioneGriglia& s);

// The range the copy takes: a one-column selection becomes the whole grid with its header.
SelezioneGriglia SelezioneDaCopiare(const SelezioneGriglia& s, int righe, int colonne);

// ---- unit headers ----

enum class AllineamentoTR { Nessuno, Sinistra, Generale, Centro };

struct ColonnaTR {
  int LarghezzaTwip = 0;
  AllineamentoTR Allineamento = AllineamentoTR::Nessuno;
  std::string Intestazione;  // lines split by "\r\n"
  bool Nascosta = false;
};

struct LayoutGrigliaTR {
  int Righe = 0;
  bool Modificabile = true;
  bool ColonneRidimensionabili = false;
  std::vector<ColonnaTR> Colonne;
};

struct IntestazioniTR {
  LayoutGrigliaTR Fg2, FGCarichi, FGFalda, Fg3, Fgout;
  // The unit labels beside the boxes of the geometry, soils and generator pages.
  std::string LabelPesoMuro, LabelResistenzatraBlocchi, LblGeometriaPianoPosaProf;
  std::string LblPesoSpec, LblCoesione;  // the three soils alike
  std::string FrameGenerazioneAutomatica;
};

// The layouts and headers in the display units. The shared labels are read, never trimmed.
IntestazioniTR IntestazioniGriglieTR(const UnitaVisualizzazione& u, int32_t modoProgetto);

}  // namespace vardo

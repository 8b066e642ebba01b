#pragma once
// The rules of the design window's reinforcement and analysis pages that need no window: the
// layers grid with its product lists, stores and keys, the automatic layout along the facing,
// the load-combination tree and grids, and the analysis options. The window moves texts between
// its controls and these functions.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "reinforced/pagine_tr.h"
#include "reinforced/stato_finestra_tr.h"

namespace vardo {

// ---- reinforcement layers (Fg3) ----

inline constexpr int kColonneFg3 = 11;
// The grid never holds fewer rows than this (header included), and keeps this many spare rows
// below the last layer, so that a typology with many layers is shown and stored whole.
inline constexpr int kRigheMinimeFg3 = 300;
inline constexpr int kRigheRiservaFg3 = 20;

// The rows the grid needs for `strati` layers.
int RigheNecessarieFg3(int strati);
// Grows the texts to at least `righe` rows of kColonneFg3 columns; never shrinks them.
void CresciGrigliaFg3(TestiGriglia& g, int righe);

// The two product lists: column 4's drop-down (entry p is product p + 1) and the layout's list
// (only the geosynthetic sheets in program mode 9), with the entry selected after a reload.
struct ElenchiProdottiTR {
  std::vector<std::string> Colonna4;
  std::vector<std::string> Testi;  // CmbTiplogie
  std::vector<int16_t> Id;         // CmbTiplogie's item data
  int Selezionato = -1;
};
ElenchiProdottiTR ElenchiProdotti(const std::vector<ReinforcementProduct>& archivio,
                                  int32_t modoProgetto);

// Load_Structura_Reinforced: the typology's layers as grid texts, row i for layer i; column 4
// empty when the id names no product.
TestiGriglia CaricaRinforziTR(const ReinforcedEarthTypology& t,
                              const std::vector<ReinforcementProduct>& archivio, char separatore);

// The stored run of layers: rows before the first whose number cell reads 0.
int StratiNellaGriglia(const TestiGriglia& g);

// Save_Structura_Reinforced: the run of numbered rows into the layers, keeping the results of
// the layers that existed. A product id outside 16 bits or a number beyond single precision is
// told (row and column named) and nothing is stored. Sets ProgettoModificato on a store.
bool SalvaRinforziTR(const TestiGriglia& g, Progetto& p, int tipologia);

// A pick at position `posizione` of column 4's drop-down: column 10 of the row gets that
// product's id. False when the position names no product.
bool ScegliProdottoTR(TestiGriglia& g, int riga, int posizione,
                      const std::vector<ReinforcementProduct>& archivio);

// The grid's keys: Delete and Insert as the other grids, Insert growing the grid so that no
// layer is pushed out. True when the key asks for the Apply (Delete).
bool TastoRinforziTR(TestiGriglia& g, int tasto, SelezioneGriglia& s);

// The tooltip's text id for the column under the pointer; none for the others.
std::optional<int32_t> TooltipColonnaFg3(int colonna);

// ---- automatic layout ----

struct PannelloGenerazioneTR {
  std::string AI, AF, PassoY, Lr, Lf, Lt, Interasse;
  int Prodotto = -1;  // position in CmbTiplogie, -1 none
};

// Save_GenerazioneAutomatica. Sets ProgettoModificato when a field changed.
void SalvaGenerazioneTR(const PannelloGenerazioneTR& pannello, Progetto& p, int tipologia);

// Load_GenerazioneAutomatica: a field not above 0 shows its default, the typology unchanged; the
// product position is taken only when below `voci` (the list's entry count).
void CaricaGenerazioneTR(const ReinforcedEarthTypology& t, float yMax, int voci, char separatore,
                         PannelloGenerazioneTR& pannello);

// The product the layout writes: its id and its text (0 and empty for none).
struct ProdottoGenerazioneTR {
  int16_t Id = 0;
  std::string Testo;
};

// A level count above this is refused.
inline constexpr double kMassimoLivelliGenerazione = 10000.0;

// GenerateReinforcementLayers: reloads the grid from the typology and appends one row for each
// level that crosses a facing segment whose wrap stays in the wall; `marche` gets the points to
// mark. Invalid parameters (also a step too small to raise the level, or more levels than
// kMassimoLivelliGenerazione) show 31026 and change nothing: false.
bool GeneraRinforziTR(const PannelloGenerazioneTR& pannello, const ProdottoGenerazioneTR& prodotto,
                      const ReinforcedEarthTypology& t,
                      const std::vector<ReinforcementProduct>& archivio, const IngombroTR& ingombro,
                      char separatore, TestiGriglia& g, std::vector<PointTR>& marche);

// ---- load combinations ----

struct NodoAlberoTR {
  std::string Chiave, Testo;
  int Immagine = 0;
  bool Grassetto = false;
};

// Genera_TRV: the root "C0" then one node per combination.
std::vector<NodoAlberoTR> AlberoCombinazioniTR(const ReinforcedEarthTypology& t);
// The combination number a key starts with; 0 for the root or none.
int NumeroCombinazioneNodo(const std::string& chiave);
// The key of combination k.
std::string ChiaveCombinazione(int k);

// The page's fields and grids as texts (Fg22 five columns, Fg33 six rows, Fg44 four rows).
struct PaginaCombinazioniTR {
  std::string Nome;
  bool GEO = false, STR = false;
  int32_t Colore = 0;
  TestiGriglia Fg22, Fg33, Fg44;
};

// Sizes the grids: Fg22 with a row per action of the largest combination and spare rows.
void PreparaGriglieCombinazioni(PaginaCombinazioniTR& pagina, int righeAzioni);

// The node click: NodoSelezionato becomes the key; a combination fills the page.
void MostraCombinazioneTR(const ReinforcedEarthTypology& t, const std::string& chiave,
                          char separatore, PaginaCombinazioniTR& pagina, VariabiliFinestraTR& v);

// The analysis options as the page shows them.
struct OpzioniAnalisiTR {
  int Condizione = -1;  // list entry: 0 drained, 1 undrained, -1 none
  std::string Angolo;
  bool Terzaghi = false, Hansen = false;
};

// Load_Combination: combination 1 into the page (Fg44 left as it is), the options, and the root
// clicked.
void CaricaCombinazioniTR(const ReinforcedEarthTypology& t, char separatore,
                          PaginaCombinazioniTR& pagina, OpzioniAnalisiTR& opzioni,
                          VariabiliFinestraTR& v);

// Save_Combination1: the actions grid into the combination of NodoSelezionato; 30969 and
// nothing stored without one.
bool SalvaAzioniTR(const PaginaCombinazioniTR& pagina, Progetto& p, int tipologia,
                   const VariabiliFinestraTR& v);
// The after-edit of Fg33 (material factors) or Fg44 (resistance factors) for the node selected
// in the tree, the root standing for combination 1; nothing without a node.
bool SalvaFattoriTR(const PaginaCombinazioniTR& pagina, bool resistenze, Progetto& p, int tipologia,
                    const std::string& nodoAlbero);

// The name, GEO, STR and colour of the combination of NodoSelezionato; false when it names none.
bool ImpostaNomeCombinazioneTR(const std::string& nome, Progetto& p, int tipologia,
                               const VariabiliFinestraTR& v);
bool ImpostaVerificaTR(bool str, bool valore, Progetto& p, int tipologia,
                       const VariabiliFinestraTR& v);
bool ImpostaColoreCombinazioneTR(int32_t colore, Progetto& p, int tipologia,
                                 const VariabiliFinestraTR& v);

// The colour of new combination n (1..13) from the 16-colour palette, as RGB.
std::optional<int32_t> ColorePaletteCombinazione(int n);

// New: a full copy of the last one, renamed and recoloured. Returns the new node's key.
std::string NuovaCombinazioneTR(Progetto& p, int tipologia);

// Delete: asks naming the combination of NodoSelezionato and removes it; the root or no node
// tells 30969. Returns the key the page must show next: the combination now at the deleted
// place, else the last; empty when none is left or nothing was removed (then *rimossa false).
std::string EliminaCombinazioneTR(Progetto& p, int tipologia, const VariabiliFinestraTR& v,
                                  bool* rimossa = nullptr);

// RigeneraCombinazioni: forced, the defaults of the standard replace the list. Not forced, an
// empty list gets them silently, and a list holding a combination with no factor above 0 is
// replaced only when the user agrees. True when the list was rebuilt.
bool RigeneraCombinazioniTR(Progetto& p, int tipologia, bool forza);

// ---- analysis options ----

// Save_OpzioniAnalisi. Sets ProgettoModificato when a field changed.
void SalvaOpzioniAnalisiTR(const OpzioniAnalisiTR& opzioni, Progetto& p, int tipologia);
// A radio switched on: MetodoCarico at once.
void RadioMetodoCaricoTR(bool hansen, Progetto& p, int tipologia);

}  // namespace vardo

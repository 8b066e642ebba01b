#pragma once
// The options panel's data apart from its widgets: the page tree by flags and language, which
// page a key opens, the panel's own captions in its four languages, the colour-scheme items and
// the palette.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/superficie_disegno.h"

namespace vardo {

// Caption languages of the panel: 1 Italian, 2 English, 3 Spanish, 4 Romanian.
// From the "language" setting: IT, EN, ES, RO (any case); anything else English.
int LinguaPannello(std::string_view codice);

// What decides which rows the tree holds.
struct CondizioniAlbero {
  bool schemaColori = true;
  bool nascondiRetini = false;
  bool schemaDXF = true;
  bool nascondiUnita = false;
  bool datiSocieta = true;
};

struct NodoOpzioni {
  std::string chiave;
  std::string padre;  // empty for a root node
  std::string didascalia;
};

// The nodes in the order they are added; a language outside 1 to 4 gives empty captions but
// the two "www" nodes.
std::vector<NodoOpzioni> NodiAlbero(const CondizioniAlbero& c, int lingua);

// 1-based position of the node whose key equals `chiave` exactly, else 3.
int PosizioneNodoIniziale(const std::vector<NodoOpzioni>& nodi, std::string_view chiave);

// True for the keys that own a page; the group nodes own none.
bool ChiaveConPagina(std::string_view chiave);

// Top of a page under the header: top + 1.5 × height, a half going to the even neighbour.
int TopPagina(int topIntestazione, int altezzaIntestazione);

// The caption a control takes in a language; nothing where the language keeps the form caption
// (a dash in the table, a language outside 1 to 4, or a control the table does not know).
std::optional<std::string> DidascaliaControllo(std::string_view controllo, int lingua);
// The form caption (empty where the form gives none).
std::string DidascaliaModulo(std::string_view controllo);
// Every control of the caption table, in table order.
std::vector<std::string> ControlliConDidascalia();

// The colour-scheme list; empty for a language outside 1 to 4.
std::vector<std::string> VociColore(int lingua, bool nascondiColoreSfondo, bool colore2);

// Which preview colours the list's current text stands for (k rule): window colour at
// position 0 while the window item is offered, primary at 1 − k, secondary at 2 − k.
struct VoceColoreScelta {
  bool finestra = false;
  bool primario = false;
  bool secondario = false;
};
VoceColoreScelta VoceColoreDi(const std::vector<std::string>& voci, std::string_view testo,
                              bool nascondiColoreSfondo);

// The fifteen swatches in reading order (rows of six, six and three), each with its index and
// its colour as stored (a system code passed on unchanged).
struct CampioneColore {
  int indice;
  Colore colore;
};
const std::vector<CampioneColore>& TavolozzaOpzioni();

// Restore colours: preview background (system window colour) and lines (system menu text).
inline constexpr Colore kSfondoOriginale = static_cast<Colore>(0x80000005u);
inline constexpr Colore kLineeOriginali = static_cast<Colore>(0x80000007u);
// Report defaults.
inline constexpr double kMargineVerticalePredefinito = 2.5;
inline constexpr double kMargineLateralePredefinito = 2.0;
inline constexpr Colore kIntestazioneTabellePredefinita = 0x00C0FFFF;
inline constexpr Colore kSfondoTabellePredefinito = 0x00FFFFFF;

}  // namespace vardo

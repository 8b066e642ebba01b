#pragma once
// The model side of the works page, of the raster images' import and calibration and of the
// delete commands of the section editor. No window: the editor reads its fields, calls these
// and redraws.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/annulla.h"
#include "model/progetto.h"

namespace vardo {

// ---- works page ---------------------------------------------------------------------------

enum class TipoOpera { Nessuna, Muro, Tirante, Palo, TerraRinforzata };

// The editor's four kind labels, upper-cased.
struct EtichetteOpere {
  std::string Muro, Palo, Tirante, TerraRinforzata;
};

// The kind named by a kind label: trimmed and upper-cased, matched in the order wall, anchor,
// pile, reinforced earth.
TipoOpera RiconosciOpera(const std::string& testo, const EtichetteOpere& etichette);

// The entries of the page's four type lists; entry i (from 1) has the item value i. An empty
// description reads `tipo` followed by the number (walls and piles) or `tipologia`, a blank,
// "Nr..." and the number (typologies); anchors are listed as written.
struct VociTipiOpere {
  std::vector<std::string> Muri, Pali, Tiranti, TerreRinforzate;
};
VociTipiOpere ElencaTipiOpere(const Progetto& p, const std::string& tipo,
                              const std::string& tipologia);

// Appends an unplaced wall (position 0, 0, not active) of wall type `tipo` and clears the
// analysis flag. Each call appends one: the canvas places the last.
void InsertWall(Progetto& p, int16_t tipo);

// The state frame as typed. Type choices are 0 when the list has no selected entry.
struct StatoOperaImmesso {
  std::string Numero, Opera, X, Y;
  int16_t PosizioneMuro = 0;     // position of the CmbMuri entry, from 1
  int16_t PosizioneTirante = 0;  // position of the CmbTiranti entry
  int16_t ValorePalo = 0;        // item value of the CmbPali entry
  int16_t PosizioneTerra = 0;    // position of the CmbTerraMesh entry
  int Stato = -1;                // 0 active, 1 not active, anything else keeps the flag
};

struct EsitoApplica {
  bool Ridisegna = false;  // false when the number reads 0
  bool Modificata = false;
};

// Writes the state frame into the work it names. A number of 0 asks for nothing, not even a
// redraw; a number past its list or a kind that names nothing changes nothing. A change sets
// ProgettoModificato and writes one undo snapshot.
EsitoApplica ApplicaOpera(Progetto& p, const StatoOperaImmesso& s, const EtichetteOpere& etichette,
                          ElencoStatiAnnulla& annulla);

// The ground profile between the block's left edge and its rightmost point becomes the block's
// outline up to that point (the first of equal greatest x); section line 0 follows and the
// stratum lines stay. False, and nothing changed, for no such block or no outline points.
bool RiprofilaTerraRinforzata(Progetto& p, long k);

// ---- raster images ------------------------------------------------------------------------

// Appends an image of the file with its lower-left corner at (x, y) and no size yet (the next
// redraw gives the natural one). The new image's number.
long ImportaImmagine(Progetto& p, const std::string& percorso, double x, double y);

// A distance field of the calibration: "," read as ".", a text that is not a number is 0.
double DistanzaCalibrazione(const std::string& testo);

// The calibration's OK: image `immagine` takes the corner typed, and `misurata` pixels of the
// picture (pixel: its width and height in pixels) become `reale` world units, so the picture
// is as wide as its pixel width times real / measured, whatever the zoom it was imported at.
// Measured 0: size unchanged; real 0: size 0, natural again at the next redraw. A picture whose
// pixel size is unknown has its present size scaled by real / measured. Applied only while the
// image still holds `percorso`, the file the dialog was opened for; an image deleted or replaced
// meanwhile is left alone. True when an image changed.
bool CalibraImmagine(Progetto& p, long immagine, const std::string& percorso,
                     const std::string& testoX, const std::string& testoY,
                     const std::string& misurata, const std::string& reale,
                     std::optional<std::pair<int, int>> pixel = std::nullopt);

// ---- delete commands ----------------------------------------------------------------------

// The picked image (first) or else the picked test is removed, and with it every selected
// drawing object; the picked number removed is cleared. A number that names nothing removes
// nothing. True when anything was removed (ProgettoModificato is then set).
bool EliminaOggettoScelto(Progetto& p, int16_t& immagine, int16_t& prova);

enum class ElencoDaSvuotare {
  Immagini,
  Muri,
  TerreRinforzate,
  Pali,
  Tiranti,
  CarichiDistribuiti,
  CarichiConcentrati,
  Prove,
  ColonneStratigrafiche
};

// Empties the list and sets ProgettoModificato, with an undo snapshot before and after. Removing
// the walls unhooks the piles and anchors that hung on one (their positions kept); the columns are
// the strata of each in-situ test, the tests and their readings stay.
void SvuotaElenco(Progetto& p, ElencoDaSvuotare elenco, ElencoStatiAnnulla& annulla);

}  // namespace vardo

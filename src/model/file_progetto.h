#pragma once
// The project file (.sta): the whole model as 60 items in a fixed order, no header. The same
// writer and reader serve the undo snapshots.
//
// Reading never half-replaces the model: the file is read whole into memory and parsed into a
// scratch copy of the project, which replaces the caller's project only when it is sound. A file
// that simply ends between two items is an older file and loads, the missing items reading as
// zero; a file that ends inside an item, or announces what its bytes cannot hold, is damaged and
// changes nothing. Writing builds the bytes in memory and renames a finished temporary file over
// the target, so a failed save leaves the old file as it was.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cobj.h"
#include "model/progetto.h"

namespace vardo {

// Nodes of one centre grid a project file holds: far beyond any search, small enough to allocate.
inline constexpr int64_t kMassimoNodiMaglia = int64_t{1} << 22;

// Written into IntestazioneFile at every save: title "-" major "." minor "." revision.
std::string IntestazioneProgramma();

// ---------------------------------------------------------------------------------------------
// Bytes

// The file bytes of the project as held (OggettiDisegno as it stands). Every count comes from the
// arrays themselves. Fails, with the reason in errore, when a section holds more elements than
// the file form (or the reader's limit for it) allows. iniziVoci, when given, receives the offset
// at which each item starts: 60 entries, item k at [k - 1]; a count and the elements it counts
// are one item, at the count's number.
bool ByteProgetto(const Progetto& p, std::string& byte, std::string* errore = nullptr,
                  std::vector<std::size_t>* iniziVoci = nullptr);

// Items 1 to 16 of those bytes, the model up to MagliaCentriSfalsata: the form of an older file
// that ends there, which the reader accepts.
bool ByteProgettoIniziali(const Progetto& p, std::string& byte, std::string* errore = nullptr);

// The same bytes with the list of analysed surfaces left out, for the undo snapshots: item 8
// holds the list as an array that holds nothing, whose descriptor starts at posizioneElenco and
// takes lunghezzaElenco bytes. Those bytes replaced by ByteElencoSuperfici(p) give exactly the
// bytes of ByteProgetto(p); without them the bytes are still a project file, with no surfaces.
bool ByteProgettoSenzaElenco(const Progetto& p, std::string& byte, std::size_t& posizioneElenco,
                             std::size_t& lunghezzaElenco, std::string* errore = nullptr);
// The list of analysed surfaces in its file form inside item 8.
std::string ByteElencoSuperfici(const Progetto& p);

struct LetturaProgetto {
  bool Riuscita = false;
  // First item the file did not hold (an older, shorter file); 0 when it held all 60.
  int PrimaVoceMancante = 0;
  // Item whose count was out of range and ended the reading by the file's rule; 0 when none.
  int VoceFermata = 0;
  // Why the bytes are not a sound project file (when Riuscita is false).
  std::string Motivo;
};

// Parses a whole file into p, which should start as a copy of the project it replaces: items
// after a count that ends the reading keep their values. On failure p is half-filled and must be
// discarded. Only the reading rules of the items are applied, not the refresh.
LetturaProgetto LeggiByteProgetto(std::string_view byte, Progetto& p);

// ---------------------------------------------------------------------------------------------
// Saving and loading

// Writes the whole model to the path: fills OggettiDisegno from CollezioneOggetti and
// IntestazioneFile, then writes a temporary file beside the target and renames it over the
// target. Any failure shows a message with the error's description, leaves the old file intact
// and returns false; an empty path does nothing and returns false.
bool SalvaProgetto(Progetto& p, const std::string& percorso);
bool SalvaProgetto(const std::string& percorso);

// Reads the path into the model and refreshes it (RefreshDopoCaricamento, then the hook of the
// editor). A path that cannot be read, an empty file or a damaged one leaves p exactly as it was,
// tells the user why and returns false.
bool CaricaProgetto(Progetto& p, const std::string& percorso);
bool CaricaProgetto(const std::string& percorso);
// The same over the bytes of a file already read; percorso only names it in the message.
// elencoSuperfici, when given, takes the place of the list of surfaces the bytes hold (an undo
// snapshot whose results are those in hand holds none) before the refresh; it is moved from on
// success and left as it was on failure.
bool CaricaByteProgetto(Progetto& p, std::string_view byte, const std::string& percorso,
                        std::vector<RecordSuperficie>* elencoSuperfici = nullptr);
// The message of a project that could not be read: the path, why, and that nothing changed.
void MostraErroreCaricamento(const std::string& percorso, const std::string& motivo);

// What the refresh after a load needs from outside the core. The application fills it at start-up.
struct AmbienteCaricamento {
  // Rebuilds CapitoliTeoria when a file holds none (installed at start-up over the list file of
  // the data folder); unset, the list stays as the file left it.
  std::function<void(Progetto&)> CaricaCapitoliTeoria;
  // The canvas base font given to text styles without a height.
  std::string FontPredefinito = "Arial";
  // Language text 531 used in the summary of free-form results; empty when not given.
  std::function<std::string()> Testo531;
  // The editor's part of the refresh, run on the loaded project after the core steps: method
  // caption, drawing-grid check, model extents and canvas fit, font boxes, redraw and editor
  // refresh, and the summary line into the command box.
  std::function<void(Progetto&, const std::string& riepilogo)> DopoCaricamento;
};

AmbienteCaricamento& ambienteCaricamento();
void ImpostaAggancioDopoCaricamento(std::function<void(Progetto&, const std::string&)> aggancio);

// The core steps of the refresh after a successful read, in their order: theory chapters,
// results view, cursor tolerance, unit codes, the water table of files before several tables,
// text styles, drawing aids of files without them, soil-grid texts of old files, the soil-grid
// texts left blank beside a stored number, drawing objects, the excavation flag.
void RefreshDopoCaricamento(Progetto& p, const LetturaProgetto& lettura,
                            const AmbienteCaricamento& ambiente);

// The summary line of the stored results shown after a load, trimmed; empty when there is none.
std::string TestoRiepilogo(const Progetto& p, const std::string& testo531 = {});

// ---------------------------------------------------------------------------------------------
// Drawing objects and their stored records

// Fills OggettiDisegno(i) from the object (selection stored as 0); i out of range does nothing.
void OggettoInRecord(Progetto& p, long i, const cObj& oggetto);
// Fills the object from OggettiDisegno(i), unselected, and appends its stored vertex records
// whole; i out of range does nothing.
void RecordInOggetto(const Progetto& p, long i, cObj& oggetto);

}  // namespace vardo

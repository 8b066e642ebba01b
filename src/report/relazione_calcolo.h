#pragma once
// The calculation report of a slope model: the paragraph writer its chapters share, the page
// header and footer, and the automatic choice of the theory sections.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/controllo_testo.h"
#include "model/progetto.h"
#include "report/class_indice.h"
#include "report/contesto_relazione.h"

namespace vardo {

// One chapter of the calculation report as it will be written: its row in the chapter table
// (1 general data ... 20 pile checks), the water line, boundary or surface it is about (1-based,
// 0 for a chapter of its own) and the table id it gets (kSenzaTabella when its writer takes none).
inline constexpr int16_t kSenzaTabella = -1;
struct CapitoloRelazione {
  int riga = 0;
  int elemento = 0;
  int16_t tabella = kSenzaTabella;
  friend bool operator==(const CapitoloRelazione&, const CapitoloRelazione&) = default;
};

// The chapters the model calls for, in the order they are written. Results, the reinforcement
// tension of the current surface and the pile checks need an analysis with stored results.
std::vector<CapitoloRelazione> CapitoliRelazione(const Progetto& p);

// The pile checks of every shown surface with a pile table, when Broms piles exist and the
// analysis has results: the surface, then each pile's limit force and the sliding mass's
// thickness at it, as far as the surface's stored pile table goes. Not registered in the index.
void ReportPileChecks(const Progetto& p, ContestoRelazione& c, const std::string& etichettaForze,
                      const std::string& etichettaLunghezze);

// The writers of chapters 2 to 19, by chapter-table row; each writes its own heading. A row
// without a writer writes nothing.
using ScrittoreCapitolo =
    std::function<void(const Progetto&, ContestoRelazione&, const CapitoloRelazione&)>;
std::map<int, ScrittoreCapitolo>& scrittoriCapitoliRelazione();

// What the report needs from the report window once the chapters are written.
class FinestraRelazioneCalcolo {
 public:
  virtual ~FinestraRelazioneCalcolo() = default;
  virtual void CreaDialogBar() = 0;
  // The bookmark tree into TreeView1, with ImageList1.
  virtual void MostraAlbero(const std::vector<NodoIndice>& nodi) = 0;
};

struct ImpostazioniRelazioneCalcolo {
  std::filesystem::path cartellaDati;
  std::string lingua;  // the stored "language" setting
  bool teoria = false;
  int32_t coloreIntestazioneTabelle = 0;
  int16_t stileCelleTabelle = 0;
  std::string etichettaLunghezze;
  std::string etichettaForze;
  char separatoreDecimale = '.';
};

// Writes the whole report into the emptied document: the theory text when asked (a Word template
// of the user's first, else ours), the chapters the model calls for, then the numbered table of
// contents and the bookmark tree. A chapter that fails keeps what it wrote and the report goes
// on; the rows that failed are returned and named to the user in one message.
std::vector<int> CreateCalculationReport(const Progetto& p, ControlloTesto& testo,
                                         const ImpostazioniRelazioneCalcolo& impostazioni,
                                         ContestoRelazione& contesto,
                                         FinestraRelazioneCalcolo* finestra);

// True while a calculation report is being written: the report window then refuses its commands
// and its close, and a second report is refused.
bool RelazioneInScrittura();

// Marks a report as being written for its lifetime; Presa() is false (and nothing is marked)
// when another report already was.
class ScritturaRelazione {
 public:
  ScritturaRelazione();
  ~ScritturaRelazione();
  ScritturaRelazione(const ScritturaRelazione&) = delete;
  ScritturaRelazione& operator=(const ScritturaRelazione&) = delete;
  bool Presa() const { return presa_; }

 private:
  bool presa_ = false;
};

// The report header: in the two client editions (program modes 9 and 11) that edition's line of
// the language files, in every other mode the user's header text.
std::string TestoIntestazioneRelazione(int32_t modoProgetto, const std::string& intestazione);

// The report command once the window is up: CreateCalculationReport, the header with an empty
// footer, the cut of every theory section not selected (entries from 0 on), then the contents'
// page numbers read again from where their bookmarks now lie. While another report is being
// written nothing happens and nullopt is returned; else the chapter rows that failed.
std::optional<std::vector<int>> ScriviRelazioneCalcolo(
    const Progetto& p, ControlloTesto& testo, const ImpostazioniRelazioneCalcolo& impostazioni,
    ContestoRelazione& contesto, FinestraRelazioneCalcolo* finestra,
    const std::string& intestazione);

// The theory text of the report in the data folder: Report/ (Report/Rock/ for a rock slope), then
// "Vardo_", the language code upper-cased and the extension (".htm" ours, ".doc" a user's).
// A code that is no language code gives an empty path; an empty one names "Vardo_" + extension.
std::filesystem::path PercorsoTeoriaRelazione(const std::filesystem::path& cartellaDati,
                                              bool roccia, const std::string& lingua,
                                              const std::string& estensione);

// Appends the text at the end of the document in the given weight and alignment (0 left,
// 1 right, 2 centred); font, size, italic and colour stay as they were.
void AppendReportText(ControlloTesto& testo, const std::string& s, bool grassetto,
                      int allineamento);

// Half a page margin as a whole distance, an exact half going to the even neighbour.
int MetaMargine(int margine);

// Header: size 8, left, "<BR>" read as one blank, a rule below, half the top margin from the
// edge. Footer: size 6, right, a rule above, the text then the page number, half the bottom
// margin from the edge. Both replace what the header and footer held. The body is selected
// again afterwards, in size 9.
void SetReportHeaderFooter(ControlloTesto& testo, const std::string& intestazione,
                           const std::string& piede);

// Keeps the theory sections that fit the model: the method's own (0 for DEM and any other
// method), seismic action (10) when kh or kv is above 0, reinforcement (11), piles (9).
// Sections are chosen by their position in the list; positions the list lacks are skipped.
void SelectTheorySectionsAuto(Progetto& p);

}  // namespace vardo

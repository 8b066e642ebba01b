#pragma once
// The language table: every caption and message of the program is fetched by number from a
// text file of the chosen language, loaded once at start-up. Also the choice of the help file
// and the update reminder, which depend on the same program folder and name.
//
// Files lie in the data folder beside the executable:
//   <data>/Language/<program>_<CODE>.csv   (code upper-cased; "_IT" when the code has none)
//   <data>/Help/<program>_<code>.chm
// A language file has one entry per line, fields separated by ";": the id in field 0, the
// text in the field the loader is told (3 at start-up). When field 1 of the first line is 100
// every text is shown with its id in front, for translators.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/archivio_impostazioni.h"

namespace vardo {

struct VoceLingua {
  int32_t id = 0;
  std::string testo;  // as read (UTF-8), not trimmed
};

// The data folder that sits beside the executable in the folder given.
std::filesystem::path CartellaDati(const std::filesystem::path& cartellaProgramma);

// Texts of the program's own that the language files carry.
inline constexpr int32_t kTestoFileGuidaMancante = 90002;

// ---- the table --------------------------------------------------------------------------

// Loads the table of the language `codice` for the program named `nomeProgramma` (the
// executable's name without folder and extension) from <cartellaDati>/Language, falling back
// to the "_IT" file. `colonnaTesto` is the field that holds the text.
// With no file at all it shows "Language file not found." and returns false: the caller ends
// the program. On success it replaces the table in use and returns true.
bool CaricaTabellaLingua(const std::filesystem::path& cartellaDati,
                         const std::string& nomeProgramma, const std::string& codice,
                         int16_t colonnaTesto);

// The same reading of an open text (one entry per line) into a caller's table.
struct TabellaLingua {
  std::vector<VoceLingua> voci;  // element 0 unused, entries from 1
  bool MostraIdLingua = false;
  int32_t NumeroVociLingua() const { return static_cast<int32_t>(voci.size()) - 1; }
  // The trimmed text of the first entry with this id, or the default; ids <= 0 give the
  // default as it stands.
  std::string Testo(int32_t id, const std::string& predefinito) const;
};
TabellaLingua LeggiTabellaLingua(std::string_view contenuto, int16_t colonnaTesto);

// The table in use (empty until loaded: every lookup then gives its default).
const TabellaLingua& tabellaLingua();
void ImpostaTabellaLingua(TabellaLingua t);

// Text of the id in the current language, or `predefinito`. Never fails.
std::string TestoLingua(int32_t id, const std::string& predefinito);

// The id written on a control: the leading number of the text (blanks skipped, "," read as
// "."), rounded to the nearest integer; 0 when it is no number or not above 0.
int32_t IdDaEtichetta(std::string_view etichetta);

// ---- language code ----------------------------------------------------------------------

// The current language code, "IT" until set; used upper-cased in the language file name and
// as it stands in the help file name.
const std::string& CodiceLingua();
void ImpostaCodiceLingua(const std::string& codice);

// A language code is 1 to 4 letters.
bool CodiceLinguaValido(std::string_view codice);
// The setting "language" of section "Settings", or "" when it is absent or no valid code.
std::string CodiceLinguaImpostato(const ArchivioImpostazioni& archivio);

// The file name of a path without folders and without its last four characters; empty when
// that part is shorter than four characters.
std::string NomeFileSenzaEstensione(const std::string& percorso);

// ---- help file --------------------------------------------------------------------------

// The help is one HTML book per language: a folder <prefisso>_<codice> (found ignoring letter
// case) whose start page is index.htm.
// Start-up road: the start page of <cartellaDati>/Help/<nomeProgramma>_<codice> becomes the
// help file when it exists (true); otherwise the help file is left unset (false). No "_IT"
// fallback here.
bool ImpostaFileGuida(const std::string& codice, const std::filesystem::path& cartellaDati,
                      const std::string& nomeProgramma);
// With a folder of its own: the start page of <cartella>/<prefisso>_<codice>, or of
// <prefisso>_IT when that does not exist (taken without a further test). Always true.
bool ImpostaFileGuidaInCartella(const std::string& codice, const std::filesystem::path& cartella,
                                const std::string& prefisso);
// The start page of the book <cartella>/<nome>, the folder's name compared ignoring case; empty
// when there is no such folder.
std::filesystem::path PaginaInizialeLibro(const std::filesystem::path& cartella,
                                          const std::string& nome);
// The help file in use; empty when unset.
const std::filesystem::path& FileGuida();
void AzzeraFileGuida();

// What the help opener shows for a topic: a ".chm" file as it stands (topics are not
// addressable from here); for ".htm"/".html" the page <topic>.htm beside it when the topic is
// above 0, else the page <pagina>.htm, else the file itself. Empty when nothing is to be shown
// (no help file, another extension, a page name that would leave the help folder).
std::filesystem::path IndirizzoGuida(const std::filesystem::path& fileGuida, int32_t argomento,
                                     const std::string& pagina);

// ---- update reminder --------------------------------------------------------------------

inline constexpr const char* kTestoAvvisoAggiornamenti = "- CHECK FOR UPDATES...";
inline constexpr int kGiorniAvvisoAggiornamenti = 405;

// "" when the program file is missing or was modified at most 405 calendar days before
// `oggi`; otherwise (and when the date cannot be read) the reminder text, with `evidenzia`
// set so that the caller colours its pane red on white.
std::string AvvisoAggiornamenti(
    const std::filesystem::path& fileProgramma, bool& evidenzia,
    std::chrono::system_clock::time_point oggi = std::chrono::system_clock::now());

}  // namespace vardo

#pragma once
// The help wrapper's rules that need no window: which names are help books and popup files,
// where a help file is looked for, the popup's font text and style, the library file names,
// the version text of a file and the minimum-version and release-name checks.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardo {

inline constexpr const char* kTitoloGuidaHtml = "HTML Help Class";

// A help file here is a book's start page: the name ends in "htm" or "html" in any case.
bool NomeFileGuida(std::string_view nome);
// The warning for a name that is not one; a compiled help name gets one more line.
std::string AvvisoFileGuidaNonValido(std::string_view nome);

// A popup source is a text file: the name ends in "txt" in any case.
bool NomeFilePopup(std::string_view nome);
std::string AvvisoFilePopupNonValido(std::string_view nome);

// The text after the last "/" (the whole name when it has none).
std::string NomeNudo(std::string_view percorso);
// Whether the name as given carries a folder.
bool HaCartella(std::string_view nome);

// Where a help file is looked for: a name with a folder stands as it is; a bare name goes to
// its registered folder (which ends in "/") when it has one, else to the program folder.
std::string PercorsoFileGuida(std::string_view nome, const std::optional<std::string>& registrata,
                              std::string_view cartellaProgramma);

std::string AvvisoFileMancante(std::string_view percorso);
std::string AvvisoGiaRegistrato(std::string_view nome);
std::string AvvisoNonRegistrato(std::string_view nome);
std::string AvvisoSenzaCartella(std::string_view nome);
inline constexpr const char* kAvvisoErroreRegistrazione = "HTML Help Class: HHRegister Error";
inline constexpr const char* kAvvisoNessunaFinestra = "No HTML Help window handle to retrieve.";

// The popup's look; the defaults are also the state every popup shown returns to.
struct StilePopup {
  uint32_t coloreTesto = 0;
  uint32_t coloreSfondo = 0;
  uint32_t coloreTestoPersonale = 0;
  uint32_t coloreSfondoPersonale = 0;
  std::string carattere = "Arial";
  std::string dimensione = "10";
  bool grassetto = false;
  bool corsivo = false;
  bool sottolineato = false;
};
// "Arial, 10, ascii, " then "Bold ", "Italic " and "Underline" as flagged; an empty face or
// size takes the default and is stored back.
std::string TestoCaratterePopup(StilePopup& stile);

// 1: the data folder + "/Help/Library.htm"; 2: "Library.txt"; anything else: empty.
std::string HHSetHelpFile(int16_t scelta, std::string_view cartellaDati);

// A file version written as the help wrapper writes it: "4.74.8702.00"; with a build 0 or
// below only the revision follows, with four digits ("6.04.0012").
std::string TestoVersioneFile(int16_t maggiore, int16_t minore, int16_t build, int16_t revisione);

// The numbers of a version text ("5.00.2614.3500" -> 5, 0, 2614, 3500; missing parts are 0);
// nothing when a part is not a number.
std::optional<std::array<long, 4>> NumeriVersione(std::string_view testo);
// The version reaches the threshold, compared number by number (not as text).
bool VersioneAlmeno(std::string_view versione, std::string_view soglia);

// The thresholds named by the minimum codes; nothing for a code outside the tables.
std::optional<std::string> SogliaGuida(int32_t codice);
std::optional<std::string> SogliaBrowser(int32_t codice);

// Both minimums met by the two versions; a code outside its table sets that version to
// "unknown" and fails its minimum.
bool MinimiRaggiunti(int32_t codiceGuida, int32_t codiceBrowser, std::string& versioneGuida,
                     std::string& versioneBrowser);

// The release names of the two tables, found by the four numbers; "unknown" otherwise.
std::string NomeRilascioGuida(std::string_view versione);
std::string NomeRilascioBrowser(std::string_view versione);

}  // namespace vardo

#pragma once
// Sending a grid to a spreadsheet: the grid's texts fill the named sheet of a copy of the
// workbook template shipped in the data folder ("Vardo.xlsx", made by ScriviModello), or, when
// the template is missing, a new .xlsx workbook (through libxlsxwriter). The workbook goes to
// the program's per-user export folder and is then opened with the desktop's spreadsheet
// program. An export never replaces a workbook: when the name is taken a running number is
// added ("Vardo (2).xlsx"). A program that is already open gets the file like any other it is
// handed; there is no driving of a running spreadsheet program.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vardo {

class FlexGrid;

using ValoriFoglio = std::vector<std::vector<std::string>>;  // rows of cell texts

// The worksheet name: ":", "[", "]", "/" and "-" removed, at most 20 characters, no leading or
// trailing blanks.
std::string NomeFoglioCalcolo(std::string_view nome);

// `nomeFile` in `cartella`, or "<stem> (n)<ext>" with the first n from 2 whose file is absent.
std::filesystem::path PercorsoFoglioLibero(const std::filesystem::path& cartella,
                                           const std::string& nomeFile);

// The platform's spreadsheet writer.
class FoglioCalcolo {
 public:
  // Writes a new workbook at `percorso` holding one worksheet `nomeFoglio` with `valori` from
  // its first cell. Format code 1: bold first row, thin borders, wrapped text and column widths
  // fitted to the texts. A text that reads as a number with `separatore` as the decimal mark is
  // written as that number (not in the first row). The file appears only when whole; false,
  // with `errore`, otherwise.
  static bool Scrivi(const std::filesystem::path& percorso, const std::string& nomeFoglio,
                     const ValoriFoglio& valori, int16_t formato, char separatore,
                     std::string& errore);
  // Writes at `percorso` a copy of the workbook `modello` whose sheet `nomeFoglio` holds
  // `valori` from its first cell, the captions in the style of the template's first row and the
  // values in that of its second; the other sheets and the sheet's columns stay as they are.
  // Numbers as in Scrivi. False, with `errore`, when the template cannot be read or lacks the
  // sheet.
  static bool RiempiModello(const std::filesystem::path& modello,
                            const std::filesystem::path& percorso, const std::string& nomeFoglio,
                            const ValoriFoglio& valori, char separatore, std::string& errore);
  // The template itself: the sheet "Coordinate vertici" with its caption and data styles.
  static bool ScriviModello(const std::filesystem::path& percorso, std::string& errore);
};

// The template of an export to `percorsoCartella` (program folder + "/Vardo.xls"): its base
// name with ".xlsx" in the data folder beside the program.
std::filesystem::path ModelloFoglioCalcolo(const std::string& percorsoCartella);

// Writes `valori`, without the empty rows at their end, into a workbook named after the base
// name of `percorsoCartella` in the export folder: the template's sheet when the template is
// there, a new workbook otherwise. The path written, or empty with `errore` set.
std::filesystem::path ScriviFoglioCalcolo(const ValoriFoglio& valori,
                                          const std::string& percorsoCartella,
                                          const std::string& nomeFoglio, int16_t formato,
                                          std::string& errore);

// The texts of the grid's columns from `primaColonna` on, every row (the caption row included),
// written by ScriviFoglioCalcolo and opened with the desktop's program. A failure, or a file
// nothing opens, is told in a message naming the file.
void GrigliaInFoglioCalcolo(int16_t primaColonna, const FlexGrid& griglia,
                            const std::string& percorsoCartella, const std::string& nomeFoglio,
                            int16_t formato);

// The per-user export folder (created when needed).
std::filesystem::path CartellaFoglioCalcolo();
// Tests: the folder to export into (empty restores the per-user one) and what opens the file
// (empty restores the desktop); the opener returns false when nothing opened it.
void ImpostaCartellaFoglioCalcolo(const std::filesystem::path& cartella);
void ImpostaApriFoglioCalcolo(std::function<bool(const std::string&)> apri);

inline constexpr int32_t kTestoFoglioNonScritto = 96900;
inline constexpr int32_t kTestoFoglioNonAperto = 96901;

}  // namespace vardo

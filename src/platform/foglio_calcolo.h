#pragma once
// Sending a grid to a spreadsheet: the grid's texts go into a new .xlsx workbook (through
// libxlsxwriter) in the program's per-user export folder, which is then opened with the
// desktop's spreadsheet program. An export never replaces a workbook: when the name is taken a
// running number is added ("Vardo (2).xlsx").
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
std::filesystem::path PercorsoFoglioLibero(const std::filesystem::path& cartella, const std::string& nomeFile);

// The platform's spreadsheet writer.
class FoglioCalcolo {
 public:
  // Writes a new workbook at `percorso` holding one worksheet `nomeFoglio` with `valori` from
  // its first cell. Format code 1: bold first row, thin borders, wrapped text and column widths
  // fitted to the texts. A text that reads as a number with `separatore` as the decimal mark is
  // written as that number (not in the first row). The file appears only when whole; false,
  // with `errore`, otherwise.
  static bool Scrivi(const std::filesystem::path& percorso, const std::string& nomeFoglio,
                     const ValoriFoglio& valori, int16_t formato, char separatore, std::string& errore);
};

// Writes `valori` into a new workbook named after the base name of `percorsoCartella` in the
// export folder; the path written, or empty with `errore` set.
std::filesystem::path ScriviFoglioCalcolo(const ValoriFoglio& valori, const std::string& percorsoCartella,
                                          const std::string& nomeFoglio, int16_t formato,
                                          std::string& errore);

// The texts of the grid's columns from `primaColonna` on, every row (the caption row included),
// written by ScriviFoglioCalcolo and opened with the desktop's program. A failure, or a file
// nothing opens, is told in a message naming the file.
void GrigliaInFoglioCalcolo(int16_t primaColonna, const FlexGrid& griglia, const std::string& percorsoCartella,
                            const std::string& nomeFoglio, int16_t formato);

// The per-user export folder (created when needed).
std::filesystem::path CartellaFoglioCalcolo();
// Tests: the folder to export into (empty restores the per-user one) and what opens the file
// (empty restores the desktop); the opener returns false when nothing opened it.
void ImpostaCartellaFoglioCalcolo(const std::filesystem::path& cartella);
void ImpostaApriFoglioCalcolo(std::function<bool(const std::string&)> apri);

inline constexpr int32_t kTestoFoglioNonScritto = 96900;
inline constexpr int32_t kTestoFoglioNonAperto = 96901;

}  // namespace vardo

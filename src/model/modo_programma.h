#pragma once
// Program mode, application title and registry name as the start-up settles them: from the
// mode file beside the program (client editions) and from the kind of file named on the
// command line (models of the sibling programs). Also the version texts of the splash and of
// the status bar. Only fixed entries of these tables ever reach a title or a setting name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardo {

// Third of the four version numbers, the same in every edition.
inline constexpr int32_t NumeroBuild = 6;

// Name of the mode file, in the data folder.
inline constexpr const char* kFileModo = "asx.dll";

struct VoceModoFile {
  const char* parolaChiave;    // "" for the row that takes everything else
  int32_t modo;                // ModoProgramma
  const char* titoloIniziale;  // title set first (the main window's caption)
  const char* titolo;          // title after the command-line step
  const char* codiceArticolo;
};

// The keyword of the mode file's text: the first field of the first line (up to a comma or
// the line end; a field in double quotes is taken between them), trimmed and upper-cased.
std::string ParolaChiaveModo(std::string_view contenuto);
// The row of a keyword; any other keyword (or none) gives the standard edition.
const VoceModoFile& VoceModo(std::string_view parolaChiave);

struct VoceEstensione {
  const char* estensione;  // "" for the row that takes everything else
  int32_t modo;            // ModoProgramma
  const char* titolo;
  const char* nomeRegistro;
};

// The text from the last point of the path to its end, upper-cased; "" without a point.
std::string EstensionePercorso(std::string_view percorso);
// The row of an extension (as EstensionePercorso gives it).
const VoceEstensione& VoceDaEstensione(std::string_view estensione);

// The command line as the start-up reads it: the arguments joined by one blank, every double
// quote removed.
std::string RigaComando(const std::vector<std::string>& argomenti);

// "major.minor.build.revision".
std::string NumeriVersione(int maggiore, int minore, int build, int revisione);
// The status bar's version text: a blank, the title, a blank, the four numbers, two blanks.
std::string TestoVersione(const std::string& titolo, int maggiore, int minore, int build,
                          int revisione);
// The splash's title line: the title trimmed and cut before its first "*", a blank, the major.
std::string RigaTitoloSplash(const std::string& titolo, int maggiore);
// The splash's identification line, "ID:<code> - V:<numbers>"; "" when the code is empty.
std::string RigaIdentificazione(const std::string& codiceArticolo, int maggiore, int minore,
                                int build, int revisione);

}  // namespace vardo

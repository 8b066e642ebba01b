#pragma once
// The start-up sequence: from the process's entry to a running main window. It settles the
// registry name, the program mode and the application title (mode file, then the file named
// on the command line), the language, waits behind the splash while the main window loads,
// reads the display units, initialises the editor, opens the named file and writes the
// version into the status bar.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vardo {

class MDIForm1;
class StatusBarPane;

// Run values of the start-up that are not project data.
struct StatoAvvio {
  std::string CodiceArticolo;  // product code: "9", or a client edition's
  int16_t AttesaSplash = 0;    // -1 while the start-up waits for the splash
  std::string TitoloApplicazione = "Vardo";
  std::string RigaComando;  // arguments joined by one blank, without quotes
};
StatoAvvio& statoAvvio();

// The title of message boxes and captions (also the application's display name).
void ImpostaTitoloApplicazione(const std::string& titolo);

// What the start-up takes from the process, and the steps that belong to later work.
struct AmbienteAvvio {
  std::filesystem::path fileProgramma;  // the running executable; its folder holds data/
  std::vector<std::string> argomenti;   // the program's arguments, without the program
  int intervalloSplash = 500;           // ms between splash ticks (tests use 0)
  std::function<std::chrono::system_clock::time_point()> adesso;  // clock of the reminder
  std::function<void()> Inizializza;                    // the section editor's initialisation
  std::function<void()> MostraSuggerimento;             // the suggestion dialog
  std::function<void(const std::string&)> OpenCommand;  // opens the named file
};

// Runs the sequence once. False when the program must end (no language table at all).
bool SequenzaAvvio(MDIForm1& finestra, const AmbienteAvvio& ambiente);

// Program mode, title, registry name and product code from the named file's kind, or from
// the mode file in the data folder when the command line names no existing file.
void ModoDaRigaComando(const std::filesystem::path& cartellaDati);

// The keyword of the mode file in the data folder; "" without the file. A file that exists
// but cannot be read throws (the caller tells it and goes on with the standard edition).
std::string LeggiParolaChiaveModo(const std::filesystem::path& cartellaDati);

// The four display-unit codes from the settings under the registry name in force; a setting
// that is no number is told and becomes its quantity's default, as does a code of no unit.
void LeggiUnitaVisualizzazione();

// " <title> <major.minor.build.revision>  " with the title in force.
std::string TestoVersione();
// The version pane's text: the version and the update reminder for the program file.
void ScriviTestoVersione(StatusBarPane& pane, const std::filesystem::path& fileProgramma,
                         std::chrono::system_clock::time_point oggi);

}  // namespace vardo

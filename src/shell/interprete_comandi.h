#pragma once
// The keyword interpreter of the command box: what a word typed in the box and confirmed with
// Enter does. Windows and values that belong to other parts of the program are reached through
// the hooks below (the main window and the editor fill them); programs start only through the
// detached start of ProgrammaEsterno, pages only through the web-address opener, help through
// MostraGuida, so no typed text ever reaches a shell.
#include <array>
#include <functional>
#include <string>

namespace vardo {

struct PorteInterprete {
  std::function<void()> Chiudi;                      // END: the main window closes
  std::function<void()> MostraSplash;                // SPLASH, SWP, SP
  std::function<void()> ParametriSismici;            // PS
  std::function<void()> RapportoScala;               // SCALA, SCALE
  std::function<void()> Ridisegna;                   // after THICK and CIRCLE
  std::function<std::string()> ListaComandi;         // LIST: the text shown
  std::function<void(char lettera)> TastoControllo;  // a single character: Ctrl with it
  // The values two keywords change; null ones are left alone.
  float* SpessoreLinee = nullptr;
  std::array<float*, 3> Cerchio{};  // centre x, centre y, radius (world units)
  // The kept answer of the circle prompt, for the life of the process.
  std::string RispostaCerchio;
  // The application name of the program's own settings (language, programs, web address).
  std::string NomeAppRegistro;
};

// Runs one command; trims the caller's text in place.
void InterpretaComando(std::string& testo, PorteInterprete& porte);

// Starts the maker's program of that keyword from its own setting ("BRENNIK " + keyword,
// section "Settings", key "path"): 1 when started, 0 when not.
int AvviaProgramma(const std::string& parola);

// The office keywords with the program each starts here, one line each ("EXCEL: /usr/bin/x"),
// or one line saying that none is set.
std::string ProgrammiUfficio(const std::string& applicazione);

// The value of the feed's "language" query for a language code: "EN" gives "en_US".
std::string LinguaFeed(const std::string& codice);

// The path, when it names an existing regular executable file by an absolute path; empty
// otherwise. Only such a path is ever started.
std::string ProgrammaAvviabile(const std::string& percorso);

// The settings of the interpreter.
inline constexpr const char* kApplicazioneConvertitore = "Converter";
inline constexpr const char* kChiaveConvertitore = "Path";
// The user's own program for an office keyword: key "Program" + keyword under the program's
// settings ("ProgramEXCEL", "ProgramMSPAINT").
inline constexpr const char* kPrefissoChiaveProgramma = "Program";

// Text ids: "not yet available" (a window whose issue has not landed) and the scale ratio that
// is no number.
inline constexpr int kTestoComandoNonDisponibile = 91000;
inline constexpr int kTestoRapportoNonNumero = 98600;
inline constexpr int kTestoNessunProgramma = 111301;

}  // namespace vardo

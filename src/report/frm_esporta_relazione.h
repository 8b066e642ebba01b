#pragma once
// The calculation report written into the report window: the window shown, the report written
// with the user's settings, the window's commands held back until it is done.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "report/relazione_calcolo.h"

namespace vardo {

// The report's settings as the user left them: the stored language, the theory option, the
// table styles, the display units' labels and the decimal separator.
ImpostazioniRelazioneCalcolo ImpostazioniRelazioneUtente(const std::filesystem::path& cartellaDati);

// Shows the report window, lets pending events run and writes the whole report of the project
// into it under the given header. Refused (nullopt) while a report is being written; else the
// chapter rows that could not be written in full.
// Shows the report window, lets pending events run and hands `scrivi` the window's document
// and its bookmark panel while the window takes no input; the view is laid out again after.
// False (nothing written) while a report is being written or when the window cannot be shown.
bool ScriviInFinestraRelazione(
    const std::function<void(ControlloTesto&, FinestraRelazioneCalcolo&)>& scrivi);

std::optional<std::vector<int>> RelazioneCalcoloInFinestra(
    const Progetto& p, const std::string& intestazione, const std::filesystem::path& cartellaDati);

}  // namespace vardo

#pragma once
// The trench report: the method's fixed text for the language, followed by the results text
// of the trench window, written into the report document.
#include <filesystem>
#include <string>

#include "model/controllo_testo.h"

namespace vardo {

// The two templates for a language code, inside the data folder: a Word file a user put there
// (Report/Drainage/Vardo_<CODE>.doc), then our own text (Vardo_<CODE>.htm). The code counts only
// when it is a valid language code (upper-cased); otherwise both paths are empty.
struct ModelliRelazioneTrincea {
  std::filesystem::path word, html;
};
ModelliRelazioneTrincea PercorsiModelloTrincea(const std::filesystem::path& cartellaDati,
                                               const std::string& codiceLingua);

enum class ModelloUsato { Nessuno, Word, Html };

// Empties the document, loads the first template that exists and reads (the document port
// tells the user why one could not be read, and the next is tried), then appends the results
// at the end in the font in force.
ModelloUsato ScriviRelazioneTrincea(ControlloTesto& testo, const ModelliRelazioneTrincea& modelli,
                                    const std::string& risultati);

}  // namespace vardo

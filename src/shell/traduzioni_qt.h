#pragma once
// Qt's own texts (file dialogs, standard buttons, the replace question) in the session's
// language, from the translations of Qt installed with the system.
#include <string>

namespace vardo {

// Installs the Qt translation of the language code (the program's codes, "IT", "EN", ...),
// replacing the one installed before; a language Qt has no translation for leaves Qt in
// English. True when a translation was loaded.
bool CaricaTraduzioniQt(const std::string& codice);

}  // namespace vardo

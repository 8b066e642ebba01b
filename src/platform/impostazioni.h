#pragma once
// The per-user settings store over QSettings: one INI file per application name, values in
// groups named by section ("Settings" for the program). The files live in the "vardo" folder of
// the user's configuration, beside the preference files; those of the older "Vardo" folder
// move there the first time the settings are used.
#include <string>

#include "model/archivio_impostazioni.h"

namespace vardo {

// The folder of the per-user settings files (the older one moved into it first).
std::string CartellaImpostazioniUtente();

class Impostazioni : public ArchivioImpostazioni {
 public:
  std::string Leggi(const std::string& applicazione, const std::string& sezione,
                    const std::string& chiave, const std::string& predefinito) const override;
  void Scrivi(const std::string& applicazione, const std::string& sezione,
              const std::string& chiave, const std::string& valore) override;
  void Elimina(const std::string& applicazione, const std::string& sezione,
               const std::string& chiave) override;
  std::vector<std::string> Chiavi(const std::string& applicazione,
                                  const std::string& sezione) const override;
};

}  // namespace vardo

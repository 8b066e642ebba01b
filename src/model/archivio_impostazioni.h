#pragma once
// Per-user settings as the core sees them: text values under an application name, a section
// and a key (the program uses section "Settings"). The Qt store lives in platform/; tests use
// the in-memory store below.
#include <map>
#include <string>
#include <tuple>

namespace vardo {

class ArchivioImpostazioni {
 public:
  virtual ~ArchivioImpostazioni() = default;
  virtual std::string Leggi(const std::string& applicazione, const std::string& sezione,
                            const std::string& chiave, const std::string& predefinito) const = 0;
  virtual void Scrivi(const std::string& applicazione, const std::string& sezione,
                      const std::string& chiave, const std::string& valore) = 0;
};

class ImpostazioniMemoria : public ArchivioImpostazioni {
 public:
  std::string Leggi(const std::string& applicazione, const std::string& sezione,
                    const std::string& chiave, const std::string& predefinito) const override {
    auto it = valori.find({applicazione, sezione, chiave});
    return it == valori.end() ? predefinito : it->second;
  }
  void Scrivi(const std::string& applicazione, const std::string& sezione,
              const std::string& chiave, const std::string& valore) override {
    valori[{applicazione, sezione, chiave}] = valore;
  }
  std::map<std::tuple<std::string, std::string, std::string>, std::string> valori;
};

// The store in use (the Qt one once the application has installed it; an in-memory one before).
ArchivioImpostazioni& archivioImpostazioni();
ArchivioImpostazioni* InstallaArchivioImpostazioni(ArchivioImpostazioni* a);

// Name under which the program keeps its settings.
inline constexpr const char* kNomeApplicazione = "Vardo";
inline constexpr const char* kSezioneImpostazioni = "Settings";

}  // namespace vardo

#pragma once
// Per-user settings as the core sees them: text values under an application name, a section
// and a key (the program uses section "Settings"). The Qt store lives in platform/; tests use
// the in-memory store below.
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vardo {

class ArchivioImpostazioni {
 public:
  virtual ~ArchivioImpostazioni() = default;
  virtual std::string Leggi(const std::string& applicazione, const std::string& sezione,
                            const std::string& chiave, const std::string& predefinito) const = 0;
  virtual void Scrivi(const std::string& applicazione, const std::string& sezione,
                      const std::string& chiave, const std::string& valore) = 0;
  // Removes the key; a key that is not there changes nothing.
  virtual void Elimina(const std::string& applicazione, const std::string& sezione,
                       const std::string& chiave) = 0;
  // The keys held in the section, as stored.
  virtual std::vector<std::string> Chiavi(const std::string& applicazione,
                                          const std::string& sezione) const = 0;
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
  void Elimina(const std::string& applicazione, const std::string& sezione,
               const std::string& chiave) override {
    valori.erase({applicazione, sezione, chiave});
  }
  std::vector<std::string> Chiavi(const std::string& applicazione,
                                  const std::string& sezione) const override {
    std::vector<std::string> chiavi;
    for (const auto& [k, v] : valori)
      if (std::get<0>(k) == applicazione && std::get<1>(k) == sezione)
        chiavi.push_back(std::get<2>(k));
    return chiavi;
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

#pragma once
// The update-check class: asks the web service for the list of programs with their latest
// versions and tells whether this program has a newer one and where to download it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "model/protocollo_servizi.h"

namespace vardo {

// Reads the "<document>" answer: one record per child of document, fields by child name.
// A DOCTYPE or malformed XML gives false with the reader's message.
bool LeggiProgrammi(const std::string& testo, std::vector<DatiProgramma>& elenco,
                    std::string& errore);

class ClassCheck {
 public:
  explicit ClassCheck(ImpostazioniServizi s) : servizi_(std::move(s)) {}

  // Asks the list and compares; fatto gets the outcome (also readable through the properties).
  void checkUpdates(int32_t id, const std::string& versioneCorrente,
                    std::function<void(const EsitoVerifica&)> fatto);

  bool AggiornamentoDisponibile() const { return disponibile_; }
  const std::string& urlDownload() const { return url_; }
  const std::string& ERRORE() const { return errore_; }
  const std::vector<DatiProgramma>& ElencoProgrammi() const { return elenco_; }

 private:
  // fatto gets the wrapped result, or an empty text with the error text.
  void EseguiRichiesta(const std::string& indirizzo, const std::string& azione,
                       const std::string& involucro,
                       std::function<void(const std::string&, const std::string&)> fatto);

  ImpostazioniServizi servizi_;
  std::vector<DatiProgramma> elenco_;
  bool disponibile_ = false;
  std::string url_;
  std::string errore_;
};

// The program's update client over ClassCheck: the program id of the settings and the running
// version; the description is the record's name, new version and date.
class ClientAggiornamentiServizio : public PortaClientAggiornamenti {
 public:
  ClientAggiornamentiServizio(ImpostazioniServizi s, std::string versione)
      : servizi_(std::move(s)), versione_(std::move(versione)), check_(servizi_) {}
  bool Impostato() const override;
  void Controlla(std::function<void(const RispostaAggiornamenti&)> fatto) override;

 private:
  ImpostazioniServizi servizi_;
  std::string versione_;
  ClassCheck check_;
};

}  // namespace vardo

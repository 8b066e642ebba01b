#include "platform/classcheck.h"

#include <QXmlStreamReader>

#include "platform/servizio_web.h"

namespace vardo {

bool LeggiProgrammi(const std::string& testo, std::vector<DatiProgramma>& elenco,
                    std::string& errore) {
  elenco.clear();
  errore.clear();
  QXmlStreamReader xml(QByteArray::fromStdString(testo));
  // The answer comes from outside: no DOCTYPE, so no entity of the sender's is ever expanded.
  int profondita = 0;
  DatiProgramma* corrente = nullptr;
  while (!xml.atEnd()) {
    const auto t = xml.readNext();
    if (t == QXmlStreamReader::DTD) {
      errore = "Error: 1 - A DOCTYPE is not accepted in the update list";
      elenco.clear();
      return false;
    }
    if (t == QXmlStreamReader::StartElement) {
      ++profondita;
      if (profondita == 2) {
        elenco.emplace_back();
        corrente = &elenco.back();
      } else if (profondita == 3 && corrente) {
        const std::string nome = xml.name().toString().toStdString();
        const std::string valore =
            xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
        --profondita;
        if (xml.hasError()) break;
        ImpostaCampoProgramma(*corrente, nome, valore);
      }
    } else if (t == QXmlStreamReader::EndElement) {
      --profondita;
    }
  }
  if (xml.hasError()) {
    errore = "Error: 2 - " + xml.errorString().toStdString();
    elenco.clear();
    return false;
  }
  return true;
}

void ClassCheck::EseguiRichiesta(
    const std::string& indirizzo, const std::string& azione, const std::string& involucro,
    std::function<void(const std::string&, const std::string&)> fatto) {
  servizioWeb().PostSoap(
      indirizzo, azione, involucro, atteseServizi().elenco,
      [fatto = std::move(fatto)](const RispostaWeb& r) {
        std::string errore;
        switch (r.esito) {
          case EsitoWeb::Completa: {
            const std::string risultato = RisultatoGetDatiProgrammi(r.corpo.toStdString(), errore);
            return fatto(risultato, errore);
          }
          case EsitoWeb::Scaduta:
          case EsitoWeb::Fallita:
            return fatto({}, kConnessioneFallita);
          case EsitoWeb::Rifiutata:
            return fatto({}, "Error: 3 - The service address is not an https address");
          case EsitoWeb::TroppoGrande:
            return fatto({}, "Error: 4 - The answer is too large");
          case EsitoWeb::Annullata:
            return fatto({}, "Error: 5 - Cancelled");
        }
      });
}

void ClassCheck::checkUpdates(int32_t id, const std::string& versioneCorrente,
                              std::function<void(const EsitoVerifica&)> fatto) {
  disponibile_ = false;
  url_.clear();
  errore_.clear();
  EseguiRichiesta(servizi_.ServiceAddress,
                  AzioneSoap(servizi_.ServiceNamespace, "GetDatiProgrammi"),
                  InvolucroGetDatiProgrammi(servizi_.ServiceNamespace),
                  [this, id, versioneCorrente, fatto = std::move(fatto)](
                      const std::string& risposta, const std::string& errore) {
                    EsitoVerifica e;
                    e.ERRORE = errore;
                    if (errore.empty() && !risposta.empty()) {
                      if (LeggiProgrammi(risposta, elenco_, e.ERRORE))
                        e = ConfrontaProgrammi(elenco_, id, versioneCorrente);
                    }
                    disponibile_ = e.AggiornamentoDisponibile;
                    url_ = e.urlDownload;
                    errore_ = e.ERRORE;
                    fatto(e);
                  });
}

bool ClientAggiornamentiServizio::Impostato() const { return AggiornamentiImpostati(servizi_); }

void ClientAggiornamentiServizio::Controlla(
    std::function<void(const RispostaAggiornamenti&)> fatto) {
  const int32_t id = std::stoi(servizi_.ProgramId);
  check_.checkUpdates(id, versione_, [fatto = std::move(fatto)](const EsitoVerifica& e) {
    RispostaAggiornamenti r;
    r.errore = e.ERRORE;
    r.disponibile = e.risultato;
    if (e.risultato && e.record) {
      r.descrizione = e.record->Nome + " " + e.NuovaVersione + " " + e.record->DataAgg;
      r.indirizzoDownload = e.urlDownload;
      r.flagArchivio = -1;
    }
    fatto(r);
  });
}

}  // namespace vardo

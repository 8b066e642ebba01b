#pragma once
// The one HTTPS client of the program, over Qt Network, and the calls built on it: the SOAP
// request, the suggestion mail, the address test and the download of an update. Everything is
// asynchronous: a call returns at once and its completion callback runs later on the interface
// thread. Only https addresses are contacted, the certificate checks are never relaxed, a POST
// never follows a redirect, answers are capped, and nothing is logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QSslCertificate>
#include <QString>

#include "model/protocollo_servizi.h"

class QNetworkAccessManager;
class QNetworkReply;

class QTimer;

namespace vardo {

enum class EsitoWeb {
  Completa,      // the server answered (any HTTP status)
  Scaduta,       // no complete answer within the time
  Rifiutata,     // not an https address: nothing was contacted
  Fallita,       // connection, certificate or protocol failure
  TroppoGrande,  // the answer went over the cap
  Annullata,     // stopped by the caller
};

struct RispostaWeb {
  EsitoWeb esito = EsitoWeb::Fallita;
  int statoHttp = 0;
  QByteArray corpo;
};

inline constexpr qint64 kLimiteRisposta = 1 << 20;        // 1 MiB
inline constexpr qint64 kLimiteScaricamento = 1LL << 30;  // 1 GiB

// Tests point the client at their own CA and proxy (nullopt restores the system's).
void ImpostaCertificatiServizio(std::optional<QList<QSslCertificate>> ca);
void ImpostaProxyServizio(std::optional<QNetworkProxy> proxy);

// One call in flight; Annulla stops it (its callback then reports Annullata).
class ChiamataWeb : public QObject {
  Q_OBJECT
 public:
  void Annulla();

 private:
  friend class ServizioWeb;
  explicit ChiamataWeb(QObject* parent) : QObject(parent) {}
  void Concludi(EsitoWeb esito);

  QNetworkReply* reply_ = nullptr;
  QTimer* timer_ = nullptr;
  std::unique_ptr<QSaveFile> file_;
  qint64 limite_ = kLimiteRisposta;
  qint64 ricevuti_ = 0;
  std::optional<EsitoWeb> motivo_;
  bool concluso_ = false;
  QByteArray corpo_;
  std::function<void(const RispostaWeb&)> fatto_;
  std::function<void(qint64, qint64)> avanzamento_;
};

class ServizioWeb : public QObject {
  Q_OBJECT
 public:
  explicit ServizioWeb(QObject* parent = nullptr);
  ~ServizioWeb() override;

  using Fatto = std::function<void(const RispostaWeb&)>;

  // POST with the SOAP headers; timeoutMs bounds the whole call.
  QPointer<ChiamataWeb> PostSoap(const std::string& indirizzo, const std::string& azione,
                                 const std::string& corpo, int timeoutMs, Fatto fatto);
  QPointer<ChiamataWeb> Head(const std::string& indirizzo, int timeoutMs, Fatto fatto);
  // GET written into file (whole, or not at all), at most limite bytes; redirects only to https.
  QPointer<ChiamataWeb> Scarica(const std::string& indirizzo, const QString& file, qint64 limite,
                                std::function<void(qint64, qint64)> avanzamento, Fatto fatto);

 private:
  QPointer<ChiamataWeb> Avvia(const std::string& indirizzo, const QByteArray& metodo,
                              const QByteArray& azione, const QByteArray& corpo, int timeoutMs,
                              qint64 limite, std::unique_ptr<QSaveFile> file, Fatto fatto,
                              std::function<void(qint64, qint64)> avanzamento);

  QNetworkAccessManager* rete_;
};

// The program's single client.
ServizioWeb& servizioWeb();

// Waits of the requests, in ms (tests shorten them).
struct AtteseServizi {
  int mail = 10000;
  int elenco = 5000;
  int indirizzo = 5000;
};
AtteseServizi& atteseServizi();

// Posts an envelope; fatto gets the status (0, 1 failed, 2 no answer in time) and the text.
void InviaRichiestaSoap(const std::string& indirizzo, const std::string& azione,
                        const std::string& involucro, int timeoutMs,
                        std::function<void(int16_t, const std::string&)> fatto);
// Sends one suggestion; fatto gets 0 sent, 1 failed or 2 no answer in time.
void InviaMailSuggerimento(const ImpostazioniServizi& s, const std::string& oggetto,
                           const std::string& corpo, const std::string& destinazione,
                           std::function<void(int16_t)> fatto);
// True when the address (made https) answers a HEAD request with 200.
void VerificaIndirizzo(const std::string& indirizzo, std::function<void(bool)> fatto);

// The service settings: the per-user file services.ini in the configuration folder, created
// empty on first use and kept at mode 0600.
QString FileImpostazioniServizi();
ImpostazioniServizi LeggiImpostazioniServizi();
// Tests set the values in place of the file (nullopt reads the file again).
void ImpostaImpostazioniServizi(std::optional<ImpostazioniServizi> s);

}  // namespace vardo

/*
 * Sends SOAP posts, HEAD checks and downloads over https and reports each outcome through a
 * callback. The public methods of ServizioWeb all lead to Avvia, which ties a ChiamataWeb to one
 * network reply; signals collect the data, and Concludi settles the file, reports once and
 * schedules the object's deletion. A forced stop first records its reason in motivo_ and then
 * aborts, and the finished handler turns that reason into the result. The functions at the end
 * build on this for mail and address checks, and read the service settings.
 */
#include "platform/servizio_web.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSettings>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include "model/archivio_impostazioni.h"
#include "platform/impostazioni.h"

namespace vardo {
namespace {

// Empty means the normal configuration. Like the proxy override, it is read when a request starts,
// so a change does not touch calls already under way.
std::optional<QList<QSslCertificate>>& certificatiTest() {
  static std::optional<QList<QSslCertificate>> c;
  return c;
}
std::optional<QNetworkProxy>& proxyTest() {
  static std::optional<QNetworkProxy> p;
  return p;
}
std::optional<ImpostazioniServizi>& impostazioniTest() {
  static std::optional<ImpostazioniServizi> s;
  return s;
}

// The address to contact, or an invalid url when it is not https.
QUrl UrlSicuro(const std::string& indirizzo) {
  const std::string s = IndirizzoSicuro(indirizzo);
  if (s.empty()) return {};
  QUrl u(QString::fromStdString(s), QUrl::StrictMode);
  // The parsed address is checked again, since an accepted string may still parse to another
  // scheme or to no host; both give the invalid url that Avvia refuses.
  if (!u.isValid() || u.scheme() != "https" || u.host().isEmpty()) return {};
  return u;
}

// Runs the function from the event loop, so a call that fails at once still reports after the
// caller has received its pointer. If the context object is destroyed first, the function does not
// run.
void Rinvia(QObject* contesto, std::function<void()> f) {
  QTimer::singleShot(0, contesto, std::move(f));
}

}  // namespace

void ImpostaCertificatiServizio(std::optional<QList<QSslCertificate>> ca) {
  certificatiTest() = std::move(ca);
}
void ImpostaProxyServizio(std::optional<QNetworkProxy> proxy) { proxyTest() = std::move(proxy); }

// Does nothing once the call has ended or when no request was sent. The reason must be set before
// abort(), because aborting makes the reply emit finished, whose handler reads it.
void ChiamataWeb::Annulla() {
  if (concluso_ || !reply_) return;
  motivo_ = EsitoWeb::Annullata;
  reply_->abort();
}

void ChiamataWeb::Concludi(EsitoWeb esito) {
  // Several paths can end the same call; only the first one reports.
  if (concluso_) return;
  concluso_ = true;
  if (timer_) timer_->stop();
  RispostaWeb r;
  r.esito = esito;
  if (reply_) {
    // Zero when no HTTP status arrived.
    r.statoHttp = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply_->deleteLater();
    reply_ = nullptr;
  }
  if (file_) {
    // The last buffered bytes are flushed and checked before the commit, which does not report
    // a failure of that flush (a full disk would leave a short file in place of the old one).
    const bool scritto = file_->flush() && file_->error() == QFileDevice::NoError;
    // Only a complete answer with status 200 replaces the target. A 404 page is discarded and the
    // old file stays, yet the result remains Completa with status 404, so the caller must look at
    // both.
    if (esito == EsitoWeb::Completa && r.statoHttp == 200 && scritto) {
      if (!file_->commit()) r.esito = EsitoWeb::Fallita;
    } else {
      // A good answer whose bytes did not reach the disk must not be reported as complete.
      if (esito == EsitoWeb::Completa && r.statoHttp == 200) r.esito = EsitoWeb::Fallita;
      file_->cancelWriting();
      file_->commit();
    }
    file_.reset();
  }
  r.corpo = std::move(corpo_);
  // The callback is moved out of the object, so it stays alive while it runs even if the object is
  // destroyed meanwhile. The file is already settled at this point, and the callback may open it.
  auto fatto = std::move(fatto_);
  deleteLater();
  if (fatto) fatto(r);
}

ServizioWeb::ServizioWeb(QObject* parent)
    : QObject(parent), rete_(new QNetworkAccessManager(this)) {
  // The default for the manager; Avvia sets the redirect policy again on each request.
  rete_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  rete_->setStrictTransportSecurityEnabled(false);
}

ServizioWeb::~ServizioWeb() = default;

QPointer<ChiamataWeb> ServizioWeb::PostSoap(const std::string& indirizzo, const std::string& azione,
                                            const std::string& corpo, int timeoutMs, Fatto fatto) {
  return Avvia(indirizzo, "POST", QByteArray::fromStdString(azione),
               QByteArray::fromStdString(corpo), timeoutMs, kLimiteRisposta, nullptr,
               std::move(fatto), {});
}

QPointer<ChiamataWeb> ServizioWeb::Head(const std::string& indirizzo, int timeoutMs, Fatto fatto) {
  return Avvia(indirizzo, "HEAD", {}, {}, timeoutMs, kLimiteRisposta, nullptr, std::move(fatto),
               {});
}

QPointer<ChiamataWeb> ServizioWeb::Scarica(const std::string& indirizzo, const QString& file,
                                           qint64 limite,
                                           std::function<void(qint64, qint64)> avanzamento,
                                           Fatto fatto) {
  // The temporary file is opened before any request, so a target that cannot be written fails
  // without network traffic.
  auto f = std::make_unique<QSaveFile>(file);
  if (!f->open(QIODevice::WriteOnly)) {
    auto* c = new ChiamataWeb(this);
    c->fatto_ = std::move(fatto);
    Rinvia(c, [c] { c->Concludi(EsitoWeb::Fallita); });
    return c;
  }
  // Written without any execute permission: nothing downloaded is meant to be run.
  f->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                    QFileDevice::ReadOther);
  // A timeout of zero means no timer: a download may take as long as it needs, bounded by the size
  // limit and by Annulla.
  return Avvia(indirizzo, "GET", {}, {}, 0, limite, std::move(f), std::move(fatto),
               std::move(avanzamento));
}

QPointer<ChiamataWeb> ServizioWeb::Avvia(const std::string& indirizzo, const QByteArray& metodo,
                                         const QByteArray& azione, const QByteArray& corpo,
                                         int timeoutMs, qint64 limite,
                                         std::unique_ptr<QSaveFile> file, Fatto fatto,
                                         std::function<void(qint64, qint64)> avanzamento) {
  auto* c = new ChiamataWeb(this);
  // Callback and file are handed over before the address is checked, so a refusal also goes
  // through Concludi, which reports it and discards the temporary file.
  c->fatto_ = std::move(fatto);
  c->avanzamento_ = std::move(avanzamento);
  c->limite_ = limite;
  c->file_ = std::move(file);
  const QUrl url = UrlSicuro(indirizzo);
  if (!url.isValid()) {
    Rinvia(c, [c] { c->Concludi(EsitoWeb::Rifiutata); });
    return c;
  }

  QNetworkRequest req(url);
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  // The given certificates take the place of the default authorities; they are not added to them.
  if (certificatiTest()) ssl.setCaCertificates(*certificatiTest());
  req.setSslConfiguration(ssl);
  // Downloads may move to another https address; requests carrying data never move.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   metodo == "GET" ? QNetworkRequest::NoLessSafeRedirectPolicy
                                   : QNetworkRequest::ManualRedirectPolicy);
  req.setMaximumRedirectsAllowed(5);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  if (metodo == "POST") {
    req.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
    req.setRawHeader("SOAPAction", azione);
  }
  // Set on the shared manager for each request, so clearing the override takes effect on the next
  // call.
  rete_->setProxy(proxyTest() ? *proxyTest() : QNetworkProxy(QNetworkProxy::DefaultProxy));

  QNetworkReply* reply = metodo == "POST"   ? rete_->post(req, corpo)
                         : metodo == "HEAD" ? rete_->head(req)
                                            : rete_->get(req);
  c->reply_ = reply;
  // The reply then cannot outlive the call object that its handlers use.
  reply->setParent(c);

  // Limits the whole call, not the silence between two packets: arriving data does not restart it.
  if (timeoutMs > 0) {
    c->timer_ = new QTimer(c);
    c->timer_->setSingleShot(true);
    connect(c->timer_, &QTimer::timeout, c, [c] {
      if (c->concluso_ || !c->reply_) return;
      c->motivo_ = EsitoWeb::Scaduta;
      c->reply_->abort();
    });
    c->timer_->start(timeoutMs);
  }

  auto troppo = [c](qint64 n) {
    // Exactly the limit is still accepted. With a limit of 1000, byte 1001 aborts the call. After
    // true the caller must return without touching the reply, since the abort may already have run
    // Concludi.
    if (n <= c->limite_) return false;
    c->motivo_ = EsitoWeb::TroppoGrande;
    c->reply_->abort();
    return true;
  };
  connect(reply, &QNetworkReply::metaDataChanged, c, [c, troppo] {
    if (!c->reply_) return;
    const QVariant lunghezza = c->reply_->header(QNetworkRequest::ContentLengthHeader);
    // A declared length above the limit stops the transfer before the body is read.
    if (lunghezza.isValid()) troppo(lunghezza.toLongLong());
  });
  connect(reply, &QNetworkReply::readyRead, c, [c, troppo] {
    // Once a reason to stop is recorded, further data is ignored.
    if (!c->reply_ || c->motivo_) return;
    const QByteArray dati = c->reply_->readAll();
    c->ricevuti_ += dati.size();
    // Bytes are counted before they are stored, so neither the file nor the memory buffer grows
    // past the limit.
    if (troppo(c->ricevuti_)) return;
    if (c->file_) {
      if (c->file_->write(dati) != dati.size()) {
        c->motivo_ = EsitoWeb::Fallita;
        c->reply_->abort();
      }
    } else {
      c->corpo_ += dati;
    }
  });
  connect(reply, &QNetworkReply::downloadProgress, c, [c](qint64 ricevuti, qint64 totale) {
    // The total is -1 while the server has not declared a length.
    if (c->avanzamento_ && !c->motivo_) c->avanzamento_(ricevuti, totale);
  });
  connect(reply, &QNetworkReply::finished, c, [c] {
    if (!c->reply_) return;
    // The recorded reason goes before Qt's error code, which after an abort would only say that
    // the operation was cancelled.
    if (c->motivo_) return c->Concludi(*c->motivo_);
    if (!c->reply_->isFinished()) return;
    // Bytes not yet delivered by readyRead are taken here, under the same limit and write checks.
    const QByteArray resto = c->reply_->readAll();
    if (!resto.isEmpty()) {
      c->ricevuti_ += resto.size();
      if (c->ricevuti_ > c->limite_) return c->Concludi(EsitoWeb::TroppoGrande);
      if (c->file_) {
        if (c->file_->write(resto) != resto.size()) return c->Concludi(EsitoWeb::Fallita);
      } else {
        c->corpo_ += resto;
      }
    }
    // A server that answered counts as complete whatever its status; a failed connection,
    // certificate or protocol does not.
    const bool risposto = c->reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const auto errore = c->reply_->error();
    // Qt numbers connection and proxy errors below ContentAccessDenied, and content errors such as
    // ContentNotFound from there up. A 404 therefore counts as answered, while a refused
    // connection, or a higher error without any HTTP status, counts as failed.
    const bool rete = errore != QNetworkReply::NoError &&
                      (errore < QNetworkReply::ContentAccessDenied || !risposto);
    c->Concludi(rete ? EsitoWeb::Fallita : EsitoWeb::Completa);
  });
  return c;
}

// Created on first use as a child of the application object, so it must be called only while that
// object exists.
ServizioWeb& servizioWeb() {
  static ServizioWeb* s = new ServizioWeb(QCoreApplication::instance());
  return *s;
}

AtteseServizi& atteseServizi() {
  static AtteseServizi a;
  return a;
}

// Reduces the outcome to a mail code plus the answer's text. kMailInviata means only that some
// non-empty answer came back, whatever its HTTP status: a server error with a body lands here too,
// so the caller has to judge the text.
void InviaRichiestaSoap(const std::string& indirizzo, const std::string& azione,
                        const std::string& involucro, int timeoutMs,
                        std::function<void(int16_t, const std::string&)> fatto) {
  servizioWeb().PostSoap(indirizzo, azione, involucro, timeoutMs,
                         [fatto = std::move(fatto)](const RispostaWeb& r) {
                           if (r.esito == EsitoWeb::Scaduta) return fatto(kMailSenzaRisposta, {});
                           if (r.esito != EsitoWeb::Completa || r.corpo.isEmpty())
                             return fatto(kMailFallita, {});
                           fatto(kMailInviata, r.corpo.toStdString());
                         });
}

void InviaMailSuggerimento(const ImpostazioniServizi& s, const std::string& oggetto,
                           const std::string& corpo, const std::string& destinazione,
                           std::function<void(int16_t)> fatto) {
  const std::string involucro =
      InvolucroSendMailTip(s.ServiceNamespace, s.ServicePassword, oggetto, corpo, destinazione);
  InviaRichiestaSoap(s.ServiceAddress, AzioneSoap(s.ServiceNamespace, "SendMailTip"), involucro,
                     atteseServizi().mail,
                     [fatto = std::move(fatto)](int16_t stato, const std::string& testo) {
                       // A transport failure is passed on as it is; only a received answer is read
                       // for the service's own result.
                       fatto(stato != kMailInviata ? stato : EsitoSendMailTip(testo));
                     });
}

// Only a direct 200 counts. HEAD requests do not follow redirects, so an address that answers 301
// gives false.
void VerificaIndirizzo(const std::string& indirizzo, std::function<void(bool)> fatto) {
  servizioWeb().Head(indirizzo, atteseServizi().indirizzo,
                     [fatto = std::move(fatto)](const RispostaWeb& r) {
                       fatto(r.esito == EsitoWeb::Completa && r.statoHttp == 200);
                     });
}

QString FileImpostazioniServizi() {
  return QString::fromStdString(CartellaImpostazioniUtente()) + "/services.ini";
}

namespace {
// The keys written into a new file. They must match the names read in LeggiImpostazioniServizi, or
// the user would fill in entries that have no effect.
constexpr const char* kChiavi[] = {"ServiceAddress",     "ServiceNamespace", "ServicePassword",
                                   "SuggestionsMailbox", "ProgramId",        "UpdatesPage",
                                   "SupportPage",        "WebAppPage",       "FaqPage"};
constexpr auto kPrivato = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}  // namespace

// Reads the file anew on each call, so edits count without a restart. If the file cannot be
// created, the function goes on and returns empty values.
ImpostazioniServizi LeggiImpostazioniServizi() {
  if (impostazioniTest()) return *impostazioniTest();
  const QString percorso = FileImpostazioniServizi();
  QFile file(percorso);
  if (!file.exists()) {
    // Made empty, private from its first byte, so that the user sees what to fill.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QSaveFile nuovo(percorso);
    if (nuovo.open(QIODevice::WriteOnly)) {
      // The permissions are set while the file is still empty, before its content is written.
      nuovo.setPermissions(kPrivato);
      QByteArray testo = "[Services]\n";
      for (const char* k : kChiavi) testo += QByteArray(k) + "=\n";
      nuovo.write(testo);
      nuovo.commit();
    }
  }
  // The file holds the service password: never readable by others, whoever last wrote it.
  if (file.exists()) file.setPermissions(kPrivato);
  QSettings ini(percorso, QSettings::IniFormat);
  ini.beginGroup("Services");
  auto v = [&](const char* k) { return ini.value(k).toString().trimmed().toStdString(); };
  ImpostazioniServizi s;
  s.ServiceAddress = v("ServiceAddress");
  s.ServiceNamespace = v("ServiceNamespace");
  // The password is the one value that is not trimmed, since spaces at its ends may belong to it.
  s.ServicePassword = ini.value("ServicePassword").toString().toStdString();
  s.SuggestionsMailbox = v("SuggestionsMailbox");
  s.ProgramId = v("ProgramId");
  s.UpdatesPage = v("UpdatesPage");
  s.SupportPage = v("SupportPage");
  s.WebAppPage = v("WebAppPage");
  s.FaqPage = v("FaqPage");
  return s;
}

// An empty optional brings back the settings file.
void ImpostaImpostazioniServizi(std::optional<ImpostazioniServizi> s) {
  impostazioniTest() = std::move(s);
}

}  // namespace vardo

/*
 * Plays the server side of an HTTPS exchange inside the test process. Avvia loads key and
 * certificate and starts listening; Servi collects the bytes of a connection until a request is
 * whole, stores it in ricevute and sends what risposta returns. All this hangs on Qt signals, so
 * nothing is served until events are processed, which Attendi does while a test waits.
 */
#pragma once
// A small HTTPS server on 127.0.0.1 for the network tests: an ephemeral port, the test-only
// certificate of tests/data/tls, requests read whole up to a bound, and an answer chosen by the
// test (an empty answer keeps the connection silent).
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>

namespace vardo::prova {

inline QString FileTls(const QString& nome) {
  return QStringLiteral(VARDO_TEST_DATA "/tls/") + nome;
}

inline QSslCertificate CertificatoProva(const QString& nome = "server") {
  QFile f(FileTls(nome + ".crt"));
  f.open(QIODevice::ReadOnly);
  return QSslCertificate(f.readAll(), QSsl::Pem);
}

struct RichiestaRicevuta {
  QByteArray metodo;
  QByteArray percorso;
  QMap<QByteArray, QByteArray> intestazioni;  // names in lower case
  QByteArray corpo;
};

// altre goes between two headers, so it must hold whole header lines, each ended by "\r\n".
inline QByteArray RispostaHttp(int stato, const QByteArray& corpo, const QByteArray& altre = {}) {
  return "HTTP/1.1 " + QByteArray::number(stato) +
         " X\r\nContent-Type: text/xml; charset=utf-8\r\n" + altre +
         "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" +
         corpo;
}

class ServerHttps : public QObject {
 public:
  std::function<QByteArray(const RichiestaRicevuta&)> risposta;
  std::vector<RichiestaRicevuta> ricevute;
  // Counts handshakes begun, so a client that rejects the certificate is counted here though no
  // request of its reaches ricevute.
  int connessioni = 0;

  // certificato: "server" (trusted by the tests) or "untrusted".
  bool Avvia(const QString& certificato = "server") {
    QFile k(FileTls(certificato + ".key"));
    if (!k.open(QIODevice::ReadOnly)) return false;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(CertificatoProva(certificato));
    c.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
    // Concerns the client's certificate only: the server asks for none.
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(c);
    QObject::connect(&server_, &QSslServer::startedEncryptionHandshake, this,
                     [this](QSslSocket*) { ++connessioni; });
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (auto* s = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) Servi(s);
    });
    // Port 0 lets the system choose a free port. Indirizzo reads it back, so it gives a usable
    // address only after Avvia has succeeded.
    return server_.listen(QHostAddress::LocalHost, 0);
  }

  std::string Indirizzo(const QString& percorso = "/svc/Service.asmx",
                        const QString& schema = "https") const {
    return (schema + "://127.0.0.1:" + QString::number(server_.serverPort()) + percorso)
        .toStdString();
  }

 private:
  void Servi(QSslSocket* s) {
    s->setParent(this);
    // A request may arrive in several pieces; the shared buffer keeps them between calls and lives
    // as long as the connected lambda.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(s, &QSslSocket::readyRead, s, [this, s, buffer] {
      *buffer += s->readAll();
      // Above 8 << 20 = 8388608 bytes the connection is dropped without an answer.
      if (buffer->size() > (8 << 20)) return s->abort();
      const auto fine = buffer->indexOf("\r\n\r\n");
      if (fine < 0) return;
      RichiestaRicevuta r;
      const QList<QByteArray> righe = buffer->left(fine).split('\n');
      const QList<QByteArray> prima = righe.value(0).trimmed().split(' ');
      r.metodo = prima.value(0);
      r.percorso = prima.value(1);
      for (qsizetype i = 1; i < righe.size(); ++i) {
        const auto p = righe[i].indexOf(':');
        if (p > 0)
          r.intestazioni[righe[i].left(p).trimmed().toLower()] = righe[i].mid(p + 1).trimmed();
      }
      const qsizetype lunghezza = r.intestazioni.value("content-length", "0").toLongLong();
      // The 4 is the blank line's "\r\n\r\n". With fine at 100 and a Content-Length of 20, the
      // request is whole at 124 bytes. A missing length counts as 0.
      if (buffer->size() < fine + 4 + lunghezza) return;
      r.corpo = buffer->mid(fine + 4, lunghezza);
      buffer->clear();
      ricevute.push_back(r);
      const QByteArray a = risposta ? risposta(r) : RispostaHttp(200, {});
      if (a.isEmpty()) return;
      s->write(a);
      // Closes only after the bytes just written have gone out.
      s->disconnectFromHost();
    });
  }

  QSslServer server_;
};

// Runs the events until fatto() holds or ms pass; false on time-out.
inline bool Attendi(const std::function<bool()>& fatto, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  // The condition is tested before the clock, so one that already holds succeeds even with ms at
  // 0.
  while (!fatto()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// A port on 127.0.0.1 where nothing listens.
inline quint16 PortaChiusa() {
  QTcpServer t;
  t.listen(QHostAddress::LocalHost, 0);
  // Must be read before close(), after which serverPort() gives 0.
  const quint16 p = t.serverPort();
  t.close();
  return p;
}

}  // namespace vardo::prova

// The client, the mail request, the update-check class, the address test and the download,
// all against an HTTPS server on 127.0.0.1 inside the test.
#include "platform/servizio_web.h"

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "../support/server_https.h"
#include "platform/classcheck.h"

namespace vardo {
namespace {

using prova::RispostaHttp;

constexpr const char* kNs = "https://ns.example/service/";

class ServizioWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImpostaCertificatiServizio(QList<QSslCertificate>{prova::CertificatoProva()});
    ImpostaProxyServizio(QNetworkProxy(QNetworkProxy::NoProxy));
    atteseServizi() = {3000, 3000, 3000};
  }
  void TearDown() override {
    ImpostaCertificatiServizio(std::nullopt);
    ImpostaProxyServizio(std::nullopt);
    atteseServizi() = {};
  }

  ImpostazioniServizi Servizi(const std::string& indirizzo) {
    ImpostazioniServizi s;
    s.ServiceAddress = indirizzo;
    s.ServiceNamespace = kNs;
    s.ServicePassword = "A1F0B3D5E2C08";
    s.SuggestionsMailbox = "tips@example.org";
    s.ProgramId = "12";
    return s;
  }

  int16_t Invia(const ImpostazioniServizi& s, const std::string& oggetto = "subject",
                const std::string& corpo = "body") {
    std::optional<int16_t> codice;
    InviaMailSuggerimento(s, oggetto, corpo, s.SuggestionsMailbox, [&](int16_t c) { codice = c; });
    EXPECT_TRUE(prova::Attendi([&] { return codice.has_value(); }));
    return codice.value_or(-1);
  }
};

QByteArray RispostaMail(const QByteArray& risultato) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<SendMailTipResponse xmlns=\"https://ns.example/service/\">" +
         risultato + "</SendMailTipResponse></soap:Body></soap:Envelope>";
}

TEST_F(ServizioWebTest, MailTheRequestArrivesIntact) {
  prova::ServerHttps server;
  ASSERT_TRUE(server.Avvia());
  server.risposta = [](const prova::RichiestaRicevuta&) {
    return RispostaHttp(200, RispostaMail("<SendMailTipResult>true</SendMailTipResult>"));
  };
  const std::string oggetto = " Vardo 1.0.6.0 Code:9 <a> & \"b\" 'c'";
  const std::string corpo = "riga 1\r\nperch\xC3\xA9 \xE2\x82\xAC 3 < 4 > 2 & \"x\" 'y'\r\n\r\n";
  EXPECT_EQ(Invia(Servizi(server.Indirizzo()), oggetto, corpo), 0);
  ASSERT_EQ(server.ricevute.size(), 1u);
  const auto& r = server.ricevute[0];
  EXPECT_EQ(r.metodo, "POST");
  EXPECT_EQ(r.percorso, "/svc/Service.asmx");
  EXPECT_EQ(r.intestazioni.value("content-type"), "text/xml; charset=utf-8");
  EXPECT_EQ(r.intestazioni.value("soapaction"), QByteArray(kNs) + "SendMailTip");

  QXmlStreamReader xml(r.corpo);
  std::vector<std::pair<QString, QString>> elementi;  // (namespace, name) in order
  std::map<QString, QString> valori;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QString nome = xml.name().toString();
    elementi.emplace_back(xml.namespaceUri().toString(), nome);
    if (nome == "pw" || nome == "subject" || nome == "mailBody" || nome == "destination")
      valori[nome] = xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  const QString soap = "http://schemas.xmlsoap.org/soap/envelope/";
  const std::vector<std::pair<QString, QString>> attesi = {
      {soap, "Envelope"}, {soap, "Body"},    {kNs, "SendMailTip"}, {kNs, "pw"},
      {kNs, "subject"},   {kNs, "mailBody"}, {kNs, "destination"}};
  EXPECT_EQ(elementi, attesi);
  EXPECT_EQ(valori["pw"], "A1F0B3D5E2C08");
  EXPECT_EQ(valori["subject"].toStdString(), oggetto);
  EXPECT_EQ(valori["mailBody"].toStdString(), corpo);
  EXPECT_EQ(valori["destination"], "tips@example.org");
  EXPECT_TRUE(r.corpo.contains("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
  EXPECT_TRUE(r.corpo.contains("xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""));
}

TEST_F(ServizioWebTest, MailReplyCodes) {
  struct Caso {
    const char* nome;
    QByteArray risposta;  // empty: the server stays silent
    int16_t atteso;
  };
  const QByteArray fault =
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
      "<soap:Fault><faultcode>soap:Server</faultcode></soap:Fault></soap:Body></soap:Envelope>";
  const Caso casi[] = {
      {"true", RispostaHttp(200, RispostaMail("<SendMailTipResult>true</SendMailTipResult>")), 0},
      {"false", RispostaHttp(200, RispostaMail("<SendMailTipResult>false</SendMailTipResult>")), 1},
      {"False", RispostaHttp(200, RispostaMail("<SendMailTipResult>False</SendMailTipResult>")), 1},
      {"empty element", RispostaHttp(200, RispostaMail("<SendMailTipResult></SendMailTipResult>")),
       0},
      {"fault", RispostaHttp(500, fault), 1},
      {"empty body", RispostaHttp(200, {}), 1},
      {"silent", {}, 2},
      {"2 MiB",
       RispostaHttp(200, RispostaMail("<SendMailTipResult>true</SendMailTipResult>") +
                             QByteArray(2 << 20, ' ')),
       1},
      {"redirect", RispostaHttp(307, {}, "Location: /svc/Other.asmx\r\n"), 1},
  };
  atteseServizi().mail = 400;
  for (const Caso& c : casi) {
    prova::ServerHttps server;
    ASSERT_TRUE(server.Avvia());
    server.risposta = [&](const prova::RichiestaRicevuta&) { return c.risposta; };
    EXPECT_EQ(Invia(Servizi(server.Indirizzo())), c.atteso) << c.nome;
    EXPECT_EQ(server.ricevute.size(), 1u) << c.nome << ": a redirect is never followed";
  }
}

TEST_F(ServizioWebTest, MailWithoutATrustedConnection) {
  {
    const std::string chiuso = "https://127.0.0.1:" + std::to_string(prova::PortaChiusa()) + "/s";
    EXPECT_EQ(Invia(Servizi(chiuso)), 1) << "refused connection";
  }
  {
    prova::ServerHttps server;
    ASSERT_TRUE(server.Avvia("untrusted"));
    EXPECT_EQ(Invia(Servizi(server.Indirizzo())), 1) << "untrusted certificate";
    EXPECT_TRUE(server.ricevute.empty()) << "nothing sent to an untrusted peer";
  }
  {
    prova::ServerHttps server;
    ASSERT_TRUE(server.Avvia());
    EXPECT_EQ(Invia(Servizi(server.Indirizzo("/s", "http"))), 1) << "http address";
    prova::Attendi([] { return false; }, 200);
    EXPECT_EQ(server.connessioni, 0) << "an http address is never contacted";
  }
}

QByteArray Elenco(const QByteArray& programmi) {
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<GetDatiProgrammiResponse "
         "xmlns=\"https://ns.example/service/\"><GetDatiProgrammiResult>" +
         programmi +
         "</GetDatiProgrammiResult></GetDatiProgrammiResponse></soap:Body></soap:Envelope>";
}

TEST_F(ServizioWebTest, ClassCheckChecksTheList) {
  struct Caso {
    const char* nome;
    QByteArray risposta;
    bool risultato;
    std::string url;
    std::string errore;
  };
  const QByteArray due =
      "<P><ID>12</ID><Nome>Vardo</Nome><V1_Major>1</V1_Major><V2_Minor>1</V2_Minor>"
      "<V3_Build>0</V3_Build><V4_Revision>0</V4_Revision><Extra>x</Extra>"
      "<URLFullDownload>https://h/d/Setup.exe</URLFullDownload></P>"
      "<Q><ID>12</ID><V1_Major>9</V1_Major><URLFullDownload>https://h/late.exe</URLFullDownload></"
      "Q>";
  const Caso casi[] = {
      {"update", RispostaHttp(200, Elenco(due)), true, "https://h/d/Setup.exe", ""},
      {"no markers", RispostaHttp(200, "<html/>"), false, "", kConnessioneFallita},
      {"silent", {}, false, "", kConnessioneFallita},
      {"empty result", RispostaHttp(200, Elenco("")), false, "", ""},
      {"malformed", RispostaHttp(200, Elenco("<P><ID>12</P>")), false, "", "Error: 2 - "},
  };
  atteseServizi().elenco = 400;
  for (const Caso& c : casi) {
    prova::ServerHttps server;
    ASSERT_TRUE(server.Avvia());
    server.risposta = [&](const prova::RichiestaRicevuta&) { return c.risposta; };
    ClassCheck check(Servizi(server.Indirizzo()));
    std::optional<EsitoVerifica> e;
    check.checkUpdates(12, "1.0.6.0", [&](const EsitoVerifica& v) { e = v; });
    ASSERT_TRUE(prova::Attendi([&] { return e.has_value(); })) << c.nome;
    EXPECT_EQ(e->risultato, c.risultato) << c.nome;
    EXPECT_EQ(check.urlDownload(), c.url) << c.nome;
    EXPECT_EQ(check.ERRORE().substr(0, c.errore.size()), c.errore) << c.nome;
    EXPECT_EQ(check.AggiornamentoDisponibile(), c.risultato) << c.nome;
    ASSERT_EQ(server.ricevute.size(), 1u);
    EXPECT_EQ(server.ricevute[0].intestazioni.value("soapaction"),
              QByteArray(kNs) + "GetDatiProgrammi");
    EXPECT_TRUE(server.ricevute[0].corpo.contains(
        "<GetDatiProgrammi xmlns=\"https://ns.example/service/\""));
  }
}

TEST(LeggiProgrammi, RecordECampi) {
  std::vector<DatiProgramma> elenco;
  std::string errore;
  ASSERT_TRUE(LeggiProgrammi(
      "<document><A><ID>3</ID><Nome>X &amp; Y</Nome><V1_Major>zz</V1_Major><Ignoto>1</Ignoto>"
      "<DataAgg>2026-01-02</DataAgg></A><B><ID>4</ID></B></document>",
      elenco, errore));
  ASSERT_EQ(elenco.size(), 2u);
  EXPECT_EQ(elenco[0].ID, 3);
  EXPECT_EQ(elenco[0].Nome, "X & Y");
  EXPECT_EQ(elenco[0].V1_Major, 0) << "a value that does not convert stays 0";
  EXPECT_EQ(elenco[0].DataAgg, "2026-01-02");
  EXPECT_EQ(elenco[1].ID, 4);

  EXPECT_FALSE(LeggiProgrammi(
      "<!DOCTYPE d [<!ENTITY e \"boom\">]><document><A><Nome>&e;</Nome></A></document>", elenco,
      errore));
  EXPECT_TRUE(elenco.empty());
  EXPECT_NE(errore, "");
}

TEST_F(ServizioWebTest, AddressCheck) {
  struct Caso {
    const char* nome;
    int stato;  // 0: silent
    bool atteso;
  };
  const Caso casi[] = {{"200", 200, true}, {"404", 404, false}, {"silent", 0, false}};
  atteseServizi().indirizzo = 400;
  for (const Caso& c : casi) {
    prova::ServerHttps server;
    ASSERT_TRUE(server.Avvia());
    server.risposta = [&](const prova::RichiestaRicevuta& r) {
      EXPECT_EQ(r.metodo, "HEAD");
      return c.stato ? QByteArray("HTTP/1.1 " + QByteArray::number(c.stato) +
                                  " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                     : QByteArray();
    };
    std::optional<bool> esito;
    // Given without a scheme: the test makes it https.
    VerificaIndirizzo(server.Indirizzo("/upd/Setup.zip").substr(8), [&](bool b) { esito = b; });
    ASSERT_TRUE(prova::Attendi([&] { return esito.has_value(); })) << c.nome;
    EXPECT_EQ(*esito, c.atteso) << c.nome;
  }
}

TEST_F(ServizioWebTest, WholeDownloadWithoutExecution) {
  QTemporaryDir dir;
  const QByteArray dati(300000, 'z');
  prova::ServerHttps server;
  ASSERT_TRUE(server.Avvia());
  server.risposta = [&](const prova::RichiestaRicevuta&) { return RispostaHttp(200, dati); };
  const QString file = dir.filePath("Setup.zip");
  std::optional<RispostaWeb> r;
  servizioWeb().Scarica(server.Indirizzo("/Setup.zip"), file, kLimiteScaricamento, {},
                        [&](const RispostaWeb& x) { r = x; });
  ASSERT_TRUE(prova::Attendi([&] { return r.has_value(); }));
  EXPECT_EQ(r->esito, EsitoWeb::Completa);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), dati);
  struct stat st {};
  ASSERT_EQ(stat(file.toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0111, 0u);

  // Over the cap, or a 404: no file at all.
  for (int stato : {200, 404}) {
    const QString altro = dir.filePath("altro" + QString::number(stato));
    r.reset();
    servizioWeb().Scarica(server.Indirizzo("/x"), altro, stato == 200 ? 1000 : kLimiteScaricamento,
                          {}, [&](const RispostaWeb& x) { r = x; });
    server.risposta = [&](const prova::RichiestaRicevuta&) { return RispostaHttp(stato, dati); };
    ASSERT_TRUE(prova::Attendi([&] { return r.has_value(); }));
    EXPECT_NE(r->esito == EsitoWeb::Completa && r->statoHttp == 200, true);
    EXPECT_FALSE(QFile::exists(altro)) << stato;
  }
}

}  // namespace
}  // namespace vardo

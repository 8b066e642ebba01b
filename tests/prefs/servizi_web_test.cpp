#include "prefs/servizi_web.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

TEST(WebServices, SecureAddress) {
  struct Caso {
    const char* dato;
    const char* atteso;
  };
  const Caso casi[] = {
      {"example.org/svc.asmx", "https://example.org/svc.asmx"},
      {"  HTTPS://Example.org/a ", "HTTPS://Example.org/a"},
      {"https://h/x", "https://h/x"},
      {"127.0.0.1:8443/x", "https://127.0.0.1:8443/x"},
      {"http://example.org/a", ""},
      {"HTTP://example.org/a", ""},
      {"ftp://example.org/a", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"https://", ""},
      {"", ""},
  };
  for (const Caso& c : casi) EXPECT_EQ(IndirizzoSicuro(c.dato), c.atteso) << c.dato;
}

TEST(WebServices, ServiceNotSetWithoutAnHttpsAddress) {
  ImpostazioniServizi s;
  EXPECT_FALSE(ServizioImpostato(s));
  s.ServiceAddress = "http://h/BrennikService.asmx";
  s.ServiceNamespace = "http://ns/";
  EXPECT_FALSE(ServizioImpostato(s)) << "an http address counts as not set up";
  s.ServiceAddress = "https://h/BrennikService.asmx";
  EXPECT_TRUE(ServizioImpostato(s));
  EXPECT_FALSE(MailImpostata(s));
  EXPECT_FALSE(AggiornamentiImpostati(s));
  s.ServicePassword = "p";
  s.SuggestionsMailbox = "a@b";
  s.ProgramId = "12";
  EXPECT_TRUE(MailImpostata(s));
  EXPECT_TRUE(AggiornamentiImpostati(s));
  s.ProgramId = "x";
  EXPECT_FALSE(AggiornamentiImpostati(s));
}

TEST(WebServices, XmlTextReplacesAndDiscards) {
  EXPECT_EQ(TestoXml("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&apos;f");
  EXPECT_EQ(TestoXml("t\tl\nr\r"), "t\tl\nr&#13;");
  EXPECT_EQ(TestoXml(std::string("a\x01"
                                 "b\x1f"
                                 "c\x00"
                                 "d",
                                 7)),
            "abcd");
  EXPECT_EQ(TestoXml("perch\xC3\xA9 \xE2\x82\xAC"), "perch\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(TestoXml("a\xC3"
                     "b\xFF"
                     "c"),
            "abc")
      << "broken UTF-8 dropped";
  EXPECT_EQ(TestoXml("\xEF\xBF\xBE"), "") << "U+FFFE is not an XML character";
}

TEST(WebServices, EsitoSendMailTip) {
  auto r = [](const std::string& dentro) {
    return "<soap:Body><SendMailTipResponse><SendMailTipResult>" + dentro +
           "</SendMailTipResult></SendMailTipResponse></soap:Body>";
  };
  struct Caso {
    std::string risposta;
    int16_t atteso;
  };
  const Caso casi[] = {
      {r("true"), 0},
      {r("True"), 0},
      {r("false"), 1},
      {r("False"), 1},
      {r(""), 0},
      {r("0"), 1},
      {r("1"), 0},
      {r("yes"), 1},
      {"<soap:Fault/>", 1},
      {"", 1},
      {"<SendMailTipResult>true", 1},
      {"</SendMailTipResult>x<SendMailTipResult>", 1},
  };
  for (const Caso& c : casi) EXPECT_EQ(EsitoSendMailTip(c.risposta), c.atteso) << c.risposta;
  // A result far beyond 32 KiB into the answer is found all the same.
  EXPECT_EQ(EsitoSendMailTip(std::string(70000, ' ') + r("true")), 0);
}

TEST(WebServices, GetDatiProgrammiResult) {
  std::string errore;
  EXPECT_EQ(
      RisultatoGetDatiProgrammi("<GetDatiProgrammiResult><p/></GetDatiProgrammiResult>", errore),
      "<document><p/></document>");
  EXPECT_EQ(errore, "");
  EXPECT_EQ(RisultatoGetDatiProgrammi("<GetDatiProgrammiResult></GetDatiProgrammiResult>", errore),
            "");
  EXPECT_EQ(errore, "");
  EXPECT_EQ(RisultatoGetDatiProgrammi("<html>no</html>", errore), "");
  EXPECT_EQ(errore, kConnessioneFallita);
  const std::string lungo =
      "<GetDatiProgrammiResult>" + std::string(40000, 'x') + "</GetDatiProgrammiResult>";
  EXPECT_EQ(RisultatoGetDatiProgrammi(lungo, errore).size(), 40000u + 21u);
  EXPECT_EQ(errore, "");
}

DatiProgramma Record(int32_t id, int32_t a, int32_t b, int32_t c, int32_t d) {
  DatiProgramma p;
  p.ID = id;
  p.V1_Major = a;
  p.V2_Minor = b;
  p.V3_Build = c;
  p.V4_Revision = d;
  p.URL = "https://h/rev.exe";
  p.URLFullDownload = "https://h/full.exe";
  return p;
}

TEST(WebServices, CompareProgrammes) {
  struct Caso {
    DatiProgramma record;
    const char* corrente;
    bool disponibile;
    const char* versione;
    const char* url;
  };
  const Caso casi[] = {
      {Record(7, 2, 5, 1, 4), "2.5.1.3", true, "2.5.1.4", "https://h/rev.exe"},
      {Record(7, 2, 6, 0, 0), "2.5.1.3", true, "2.6.0.0", "https://h/full.exe"},
      {Record(7, 3, 0, 0, 0), "2.9.9.9", true, "3.0.0.0", "https://h/full.exe"},
      {Record(7, 2, 5, 2, 0), "2.5.1.9", true, "2.5.2.0", "https://h/full.exe"},
      {Record(7, 1, 9, 9, 9), "2.0.0.0", false, "", ""},
      {Record(7, 2, 5, 1, 3), "2.5.1.3", false, "", ""},
      {Record(8, 9, 0, 0, 0), "2.5.1.3", false, "", ""},
      {Record(7, 40000, 0, 0, 0), "2.5.1.3", true, "40000.0.0.0", "https://h/full.exe"},
      {Record(7, 2, 5, 1, 3), "2.5.1.40000", false, "", ""},
  };
  for (const Caso& c : casi) {
    const EsitoVerifica e = ConfrontaProgrammi({c.record}, 7, c.corrente);
    EXPECT_EQ(e.AggiornamentoDisponibile, c.disponibile) << c.corrente;
    EXPECT_EQ(e.risultato, c.disponibile);
    EXPECT_EQ(e.NuovaVersione, c.versione);
    EXPECT_EQ(e.urlDownload, c.url);
    EXPECT_EQ(e.ERRORE, "");
  }
}

TEST(WebServices, CompareProgrammesFirstRecordAndErrors) {
  DatiProgramma vuoto = Record(7, 3, 0, 0, 0);
  vuoto.URLFullDownload.clear();
  const std::vector<DatiProgramma> due = {vuoto, Record(7, 4, 0, 0, 0)};
  EsitoVerifica e = ConfrontaProgrammi(due, 7, "2.5.1.3");
  EXPECT_TRUE(e.AggiornamentoDisponibile);
  EXPECT_EQ(e.NuovaVersione, "3.0.0.0") << "the first record of the id counts";
  EXPECT_FALSE(e.risultato) << "an update without a download address";

  for (const char* v : {"2.5.1", "2.5.1.3.4", "2.x.1.3", "", "2..1.3"}) {
    e = ConfrontaProgrammi(due, 7, v);
    EXPECT_FALSE(e.risultato) << v;
    EXPECT_FALSE(e.AggiornamentoDisponibile);
    EXPECT_NE(e.ERRORE, "") << v;
  }
}

TEST(WebServices, SetProgrammeField) {
  DatiProgramma d;
  ImpostaCampoProgramma(d, "ID", "12");
  ImpostaCampoProgramma(d, "V1_Major", "abc");
  ImpostaCampoProgramma(d, "V2_Minor", "70000");
  ImpostaCampoProgramma(d, "Nome", "Vardo");
  ImpostaCampoProgramma(d, "Altro", "x");
  EXPECT_EQ(d.ID, 12);
  EXPECT_EQ(d.V1_Major, 0);
  EXPECT_EQ(d.V2_Minor, 70000);
  EXPECT_EQ(d.Nome, "Vardo");
}

TEST(WebServices, ArchiveCandidate) {
  struct Caso {
    const char* dato;
    const char* atteso;
  };
  const Caso casi[] = {
      {"https://h/d/Setup.exe", "https://h/d/upd/Setup.zip"},
      {"https://h/d/SETUP.EXE", "https://h/d/upd/SETUP.EXE"},
      {"https://h/d/Setupexe.exe", "https://h/d/upd/Setupexe.zip"},
      {"https://h/d/setup.deb", "https://h/d/upd/setup.deb"},
      {"Setup.exe", ""},
  };
  for (const Caso& c : casi) EXPECT_EQ(CandidatoArchivio(c.dato), c.atteso) << c.dato;
}

TEST(WebServices, PageByKeyword) {
  struct Caso {
    const char* parola;
    PaginaServizio pagina;
  };
  const Caso casi[] = {
      {" support ", PaginaServizio::Supporto},
      {"Ticket", PaginaServizio::Supporto},
      {"SUPPORT", PaginaServizio::Supporto},
      {"S", PaginaServizio::Home},
      {"contatti", PaginaServizio::Home},
      {"O", PaginaServizio::WebApp},
      {"ID_HELP_ZOZADIVEREVAR", PaginaServizio::WebApp},
      {"RSS", PaginaServizio::Aggiornamenti},
      {"FAQ", PaginaServizio::Faq},
      {"ID_HELP_HELPONLINE", PaginaServizio::Faq},
      {"ID_HELP_VERSIONECONTROLLOAGGIORNAMENTI", PaginaServizio::AutoAggiornamento},
      {"supports", PaginaServizio::Nessuna},
      {"", PaginaServizio::Nessuna},
  };
  for (const Caso& c : casi) EXPECT_EQ(PaginaPerParola(c.parola), c.pagina) << c.parola;
}

class ClientFinto : public PortaClientAggiornamenti {
 public:
  bool impostato = true;
  int chiamate = 0;
  std::function<void(const RispostaAggiornamenti&)> fatto;
  bool Impostato() const override { return impostato; }
  void Controlla(std::function<void(const RispostaAggiornamenti&)> f) override {
    ++chiamate;
    fatto = std::move(f);
  }
};

class VistaFinta : public PortaVistaAggiornamenti {
 public:
  std::string primo, aggiornamento, avviso;
  void ScriviPrimoPane(const std::string& t) override { primo = t; }
  void MostraAggiornamento(const std::string& t) override { aggiornamento = t; }
  void MostraAvviso(const std::string& t) override { avviso = t; }
};

TEST(ControlloAggiornamenti, TheTwentyFirstTickChecksOnce) {
  ClientFinto client;
  VistaFinta vista;
  ControlloAggiornamenti c(client, vista);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_TRUE(c.ControllaAggiornamenti());
    EXPECT_EQ(vista.primo, std::to_string(k));
  }
  EXPECT_EQ(client.chiamate, 0);
  EXPECT_FALSE(c.ControllaAggiornamenti());
  EXPECT_EQ(client.chiamate, 1);
  EXPECT_FALSE(c.ControlloAggiornamentiEseguito()) << "done only when the answer arrives";
  EXPECT_FALSE(c.ControllaAggiornamenti());
  EXPECT_EQ(client.chiamate, 1);
}

TEST(ControlloAggiornamenti, OutcomesOfTheAnswer) {
  struct Caso {
    const char* nome;
    RispostaAggiornamenti risposta;
    std::string messaggio;
    std::string avviso;
    bool aggiornamento;
  };
  RispostaAggiornamenti trovato;
  trovato.disponibile = true;
  trovato.descrizione = "Vardo 2.6.0.0 2026-12-01";
  trovato.indirizzoDownload = "https://h/Setup.exe";
  RispostaAggiornamenti sconnesso;
  sconnesso.errore = kConnessioneFallita;
  RispostaAggiornamenti fallito;
  fallito.errore = "Error: 2 - bad xml";
  const std::string stato =
      "Update available.\r\nVardo 2.6.0.0 2026-12-01\r\nClick here for upgrade.";
  const Caso casi[] = {
      {"trovato", trovato, stato, "", true},
      {"nessuno", {}, "No updates available", "", false},
      {"sconnesso", sconnesso, "No internet connection", "No internet connection", false},
      {"fallito", fallito, "Update check failed", "Update check failed", false},
  };
  for (const Caso& k : casi) {
    ClientFinto client;
    VistaFinta vista;
    ControlloAggiornamenti c(client, vista);
    for (int i = 0; i < 21; ++i) c.ControllaAggiornamenti();
    client.fatto(k.risposta);
    EXPECT_TRUE(c.ControlloAggiornamentiEseguito()) << k.nome;
    EXPECT_EQ(c.MessaggioAggiornamenti(), k.messaggio) << k.nome;
    EXPECT_EQ(vista.avviso, k.avviso) << k.nome;
    EXPECT_EQ(vista.aggiornamento, k.aggiornamento ? stato : "") << k.nome;
    EXPECT_EQ(c.DescrizioneAggiornamento(), k.aggiornamento ? k.risposta.descrizione : "");
    EXPECT_EQ(vista.primo, "") << k.nome;
  }
}

TEST(ControlloAggiornamenti, NotSetAsksNothing) {
  ClientFinto client;
  client.impostato = false;
  VistaFinta vista;
  ControlloAggiornamenti c(client, vista);
  for (int i = 0; i < 20; ++i) c.ControllaAggiornamenti();
  EXPECT_FALSE(c.ControllaAggiornamenti());
  EXPECT_EQ(client.chiamate, 0);
  EXPECT_TRUE(c.ControlloAggiornamentiEseguito());
  EXPECT_EQ(c.MessaggioAggiornamenti(), "Updates come from the system's package manager.");
  EXPECT_EQ(c.DescrizioneAggiornamento(), "");
  EXPECT_EQ(vista.avviso, "");
}

}  // namespace
}  // namespace vardo

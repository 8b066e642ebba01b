/*
 * Checks the suggestion dialog against a local HTTPS server, from its texts and button states to
 * the request it sends. The fixture points the service settings at that server and replaces the
 * settings store and the message boxes, so nothing leaves the machine. Sending does not block: a
 * click starts the request, InAttesa tells that it is pending, and Attendi runs until it ends. The
 * functions that open the dialog are tested through a replaceable execution step, which receives
 * the dialog in place of showing it.
 */
#include "prefs/frm_suggerimento.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "../support/server_https.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/servizio_web.h"
#include "shell/avvio.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

class Tip : public ::testing::Test {
 protected:
  // The server has to be running before the last line, because Servizi asks it for its address.
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    statoShell() = StatoShell{};
    progetto() = Progetto{};
    ImpostaCodiceLingua("EN");
    ImpostaCertificatiServizio(QList<QSslCertificate>{prova::CertificatoProva()});
    // A proxy configured on the machine could otherwise take the requests meant for the local
    // server.
    ImpostaProxyServizio(QNetworkProxy(QNetworkProxy::NoProxy));
    // The dialog may take its text from the clipboard when shown, so leftovers there could change
    // a test's input.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(server_.Avvia());
    ImpostaImpostazioniServizi(Servizi());
  }
  void TearDown() override {
    // An empty optional removes the override, as do the two below, so later tests do not point at
    // a server that has stopped.
    ImpostaImpostazioniServizi(std::nullopt);
    ImpostaCertificatiServizio(std::nullopt);
    ImpostaProxyServizio(std::nullopt);
    ImpostaEsecuzioneSuggerimento({});
    atteseServizi() = {};
    InstallaArchivioImpostazioni(precedente_);
  }
  ImpostazioniServizi Servizi() {
    ImpostazioniServizi s;
    s.ServiceAddress = server_.Indirizzo();
    s.ServiceNamespace = "https://ns.example/";
    s.ServicePassword = "pw";
    s.SuggestionsMailbox = "tips@example.org";
    return s;
  }
  // Sets the language in the settings store only; the program's own language code stays at the
  // "EN" given in SetUp.
  void Lingua(const std::string& c) {
    impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", c);
  }
  // The HTTP status is 200 in either case. Whether the mail was sent is told by the text in the
  // result element, "true" or "false".
  static QByteArray Risultato(const char* v) {
    return prova::RispostaHttp(200, QByteArray("<SendMailTipResult>") + v + "</SendMailTipResult>");
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  prova::ServerHttps server_;
};

TEST_F(Tip, LanguagesButtonsAndIdentification) {
  struct Caso {
    const char* impostazione;
    const char* titolo;
  };
  // The setting is matched without regard to case. "DE" shows the English title, and an empty
  // setting shows the Italian one.
  const Caso casi[] = {{"pt", "Enviar Sugestões"},
                       {"DE", "Send suggestions"},
                       {"", "Invio suggerimento"},
                       {"fr", "Envoi suggestion"}};
  for (const Caso& c : casi) {
    Lingua(c.impostazione);
    FRM_SUGGERIMENTO d;
    EXPECT_EQ(d.windowTitle().toStdString(), c.titolo) << c.impostazione;
    EXPECT_EQ(d.PushButtonoK->text(), "Ok");
    EXPECT_EQ(CodiceLingua(), "EN") << "the program's language code stays";
  }
  EXPECT_EQ(TestiPerLingua("PT").NonInviato, "Mensagem não enviada.");
  EXPECT_EQ(TestiPerLingua("RO").Messaggio.back(), ' ');

  // Must be set before the dialog is built, since the identification line with the code is filled
  // in by then.
  statoAvvio().CodiceArticolo = "9";
  Lingua("EN");
  FRM_SUGGERIMENTO d;
  EXPECT_TRUE(d.FlatEdit2->text().endsWith(" Code:9")) << d.FlatEdit2->text().toStdString();
  // Eight characters are still too few and nine are enough, for both buttons.
  d.TextBox1->setPlainText("12345678");
  EXPECT_FALSE(d.PushButtonInvia->isEnabled());
  EXPECT_FALSE(d.PushButton1->isEnabled());
  d.TextBox1->setPlainText("123456789");
  EXPECT_TRUE(d.PushButtonInvia->isEnabled());
  EXPECT_TRUE(d.PushButton1->isEnabled());
  EXPECT_TRUE(d.LabelNonImpostato->isHidden());
  d.CheckBox1->click();
  // The check box is stored at the click itself, without waiting for OK.
  EXPECT_EQ(impostazioni_.Leggi(kNomeApplicazione, kSezioneImpostazioni, "Tips", ""), "1");
  d.show();
  SalvaScreenshot(d, "suggestion-dialog");

  Lingua("IT");
  FRM_SUGGERIMENTO it;
  it.show();
  SalvaScreenshot(it, "suggestion-dialog-it");
}

TEST_F(Tip, SendingWaitsThenOk) {
  Lingua("EN");
  atteseServizi().mail = 3000;
  // The server's handler below holds these two by reference, so changing them later changes its
  // answers. While rispondi is false it returns an empty array, and the first send gets no result.
  bool rispondi = false;
  QByteArray esito = Risultato("false");
  server_.risposta = [&](const prova::RichiestaRicevuta&) {
    return rispondi ? esito : QByteArray();
  };

  {
    // A failed send: OK warns and stays, Cancel closes.
    atteseServizi().mail = 300;
    FRM_SUGGERIMENTO d;
    d.show();
    d.TextBox1->setPlainText("a long enough text");
    d.PushButtonInvia->click();
    // The click has returned with the request still open, so the checks up to the wait see the
    // dialog in its pending state.
    EXPECT_TRUE(d.InAttesa());
    EXPECT_FALSE(d.PushButtonInvia->isEnabled());
    EXPECT_FALSE(d.PushButtonoK->isEnabled());
    EXPECT_FALSE(d.PushButtonCancel->isEnabled());
    SalvaScreenshot(d, "suggestion-sending");
    d.close();
    EXPECT_TRUE(d.isVisible()) << "the close box is refused while pending";
    // A disabled button ignores click(), so this must not start a second request; the count after
    // the wait confirms it.
    d.PushButtonInvia->click();
    ASSERT_TRUE(prova::Attendi([&] { return !d.InAttesa(); }));
    EXPECT_EQ(server_.ricevute.size(), 1u) << "one request for one send";
    EXPECT_TRUE(risposte_.messaggi.empty()) << "a failure shows nothing";
    // The failure is told only now, when the user tries to leave with OK, and the text stays in
    // the dialog for another try.
    d.PushButtonoK->click();
    ASSERT_EQ(risposte_.messaggi.size(), 1u);
    EXPECT_EQ(risposte_.messaggi[0], "Message not sent");
    EXPECT_TRUE(d.isVisible());
    d.PushButtonCancel->click();
    EXPECT_FALSE(d.isVisible());
  }
  {
    rispondi = true;
    esito = Risultato("true");
    risposte_.messaggi.clear();
    FRM_SUGGERIMENTO d;
    d.show();
    d.TextBox1->setPlainText("a long enough text");
    d.PushButtonInvia->click();
    ASSERT_TRUE(prova::Attendi([&] { return !d.InAttesa(); }));
    // A success, by contrast, is announced as soon as the answer arrives, while the dialog waits
    // for OK.
    ASSERT_EQ(risposte_.messaggi.size(), 1u);
    EXPECT_EQ(risposte_.messaggi[0], "Thank you for your collaboration!");
    EXPECT_TRUE(d.isVisible());
    d.PushButtonoK->click();
    EXPECT_FALSE(d.isVisible()) << "after a success OK closes";
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The server is shared by both blocks, so the count includes the failed send and the second
    // request is at index 1.
    ASSERT_EQ(server_.ricevute.size(), 2u);
    // The text is followed by eight line breaks. The carriage return travels as a character
    // reference because an XML parser turns a bare CR LF into a single LF.
    QByteArray corpo = "<mailBody>a long enough text";
    for (int k = 0; k < 8; ++k) corpo += "&#13;\n";
    EXPECT_TRUE(server_.ricevute[1].corpo.contains(corpo + "</mailBody>"));
  }
}

TEST_F(Tip, NotSetSendsNothing) {
  ImpostazioniServizi s = Servizi();
  // A plain http address counts as not set, even on the local machine: the send button stays off
  // and the notice appears.
  s.ServiceAddress = "http://127.0.0.1/x";
  ImpostaImpostazioniServizi(s);
  FRM_SUGGERIMENTO d;
  d.TextBox1->setPlainText("a long enough text");
  EXPECT_FALSE(d.PushButtonInvia->isEnabled());
  EXPECT_FALSE(d.LabelNonImpostato->isHidden());
  d.PushButtonInvia->click();
  // The condition is never true, so this simply lets events run for a while and gives an unwanted
  // connection time to show itself.
  prova::Attendi([] { return false; }, 100);
  EXPECT_EQ(server_.connessioni, 0);
}

TEST_F(Tip, BrennikClipboardRule) {
  struct Caso {
    const char* appunti;
    const char* atteso;
  };
  // The phrase is matched with its case: a small "brennik" lets the clipboard replace the text, a
  // capital one leaves the caller's text alone.
  const Caso casi[] = {{"from brennik: idea", "from brennik: idea"},
                       {"from Brennik: idea", "caller"}};
  for (const Caso& c : casi) {
    QGuiApplication::clipboard()->setText(c.appunti);
    FRM_SUGGERIMENTO d;
    // The caller's text goes in before show, which is the moment when the clipboard may replace
    // it.
    d.TextBox1->setPlainText("caller");
    d.show();
    EXPECT_EQ(d.TextBox1->toPlainText().toStdString(), c.atteso);
  }
}

TEST_F(Tip, StartUpAndProjectCopy) {
  int mostrati = 0;
  // The replacement counts the dialogs in place of running them, as a modal dialog would wait for
  // a user.
  ImpostaEsecuzioneSuggerimento([&](FRM_SUGGERIMENTO&) { ++mostrati; });
  MostraSuggerimentoAvvio(nullptr);
  EXPECT_EQ(mostrati, 1);
  ImpostaImpostazioniServizi(ImpostazioniServizi{});
  MostraSuggerimentoAvvio(nullptr);
  EXPECT_EQ(mostrati, 1) << "not set up: no dialog at start-up";
  MostraSuggerimento(nullptr);
  EXPECT_EQ(mostrati, 2) << "1118 still opens it";

  progetto().DatiProgetto.TitoloProgetto = "Slope A";
  QString file;
  // The project copy lasts only as long as the dialog, so the file has to be examined in here.
  ImpostaEsecuzioneSuggerimento([&](FRM_SUGGERIMENTO& d) {
    file = d.FlatEdit1->text();
    EXPECT_EQ(d.TextBox1->toPlainText(), "Slope A");
    const QFileInfo f(file);
    // An assertion inside the lambda leaves only the lambda. The path is therefore tested again
    // outside, which also catches a step that was never run.
    ASSERT_TRUE(f.exists());
    EXPECT_EQ(f.fileName(), "0.sta");
    // The copy holds the user's project, so neither the group nor others may read it, and its
    // folder must be closed to others too.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(QFileInfo(f.absolutePath()).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup),
              0);
  });
  MostraSuggerimentoConProgetto(nullptr);
  ASSERT_FALSE(file.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(file));
  // The folder was made for this one copy and must go with it.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath()));
}

}  // namespace
}  // namespace vardo

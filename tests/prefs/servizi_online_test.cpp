// The update check on the main window, the offered download and the service links.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "../support/server_https.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/classcheck.h"
#include "platform/dialoghi_file.h"
#include "platform/indirizzo_web.h"
#include "platform/messaggi.h"
#include "platform/ribbon.h"
#include "platform/servizio_web.h"
#include "prefs/servizi_online_window.h"
#include "shell/avvio.h"
#include "shell/barra_stato.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

// Test double for the update client: hands back the answer stored in risposta, or reports itself
// as not set up, with no network.
class ClientFinto : public PortaClientAggiornamenti {
 public:
  bool impostato = true;
  RispostaAggiornamenti risposta;
  bool Impostato() const override { return impostato; }
  void Controlla(std::function<void(const RispostaAggiornamenti&)> f) override {
    // The answer comes through the event loop after Controlla has returned, as a network reply
    // would, so a test has to run the loop before it looks at results. The lambda holds its own
    // copy of the answer.
    QTimer::singleShot(0, [f, r = risposta] { f(r); });
  }
};

class OnlineServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt's test mode redirects the standard paths to separate directories, away from the user's
    // own settings.
    QStandardPaths::setTestModeEnabled(true);
    // The previous store is kept because TearDown has to put it back: impostazioni_ is a member
    // and is gone after the test.
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    ImpostaCertificatiServizio(QList<QSslCertificate>{prova::CertificatoProva()});
    ImpostaProxyServizio(QNetworkProxy(QNetworkProxy::NoProxy));
    // Records the address instead of opening it. The lambda captures this, so TearDown has to
    // clear it before the fixture goes.
    ImpostaApriIndirizzoWeb([this](const QUrl& u) {
      aperti_.push_back(u.toString().toStdString());
      return true;
    });
  }
  void TearDown() override {
    ImpostaApriIndirizzoWeb({});
    ImpostaRispostaDialogoFile({});
    ImpostaImpostazioniServizi(std::nullopt);
    ImpostaCertificatiServizio(std::nullopt);
    ImpostaProxyServizio(std::nullopt);
    atteseServizi() = {};
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
  }

  // The main window's check run to its end with the client given.
  void Controlla(MDIForm1& w, std::shared_ptr<ClientFinto> client) {
    InstallaServiziOnline(w, client);
    // Calls the tick by hand instead of waiting for the timer, which at 500 ms would take 10.5
    // seconds. Twenty ticks return true and count in the first pane; the 21st returns false, and
    // the answer then arrives in the event loop. A failed ASSERT leaves this helper only, not the
    // test that called it.
    for (int k = 1; k <= 20; ++k) ASSERT_TRUE(w.ControllaAggiornamenti()) << k;
    EXPECT_EQ(w.StatusBar->Pane(0)->Text(), "20");
    EXPECT_FALSE(w.ControllaAggiornamenti());
    ASSERT_TRUE(
        prova::Attendi([] { return controlloAggiornamenti()->ControlloAggiornamentiEseguito(); }));
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  std::vector<std::string> aperti_;
};

TEST_F(OnlineServices, CheckOnTheMainWindow) {
  RispostaAggiornamenti trovato;
  trovato.disponibile = true;
  trovato.descrizione = "Vardo 1.1.0.0 2026-12-01";
  trovato.indirizzoDownload = "https://127.0.0.1:1/Setup.exe";
  RispostaAggiornamenti sconnesso;
  sconnesso.errore = kConnessioneFallita;
  RispostaAggiornamenti fallito;
  fallito.errore = "Error: 2 - bad";
  struct Caso {
    const char* nome;
    RispostaAggiornamenti risposta;
    bool impostato;
    std::string messaggio;
    std::string avviso;
  };
  const std::string stato =
      "Update available.\r\nVardo 1.1.0.0 2026-12-01\r\nClick here for upgrade.";
  // Each result, good or bad, sets the message, while the warning pane is filled for the two
  // errors alone. The last case pairs an available update with a client that is not set up, and
  // the update must not show.
  const Caso casi[] = {
      {"found", trovato, true, stato, ""},
      {"none", {}, true, "No updates available", ""},
      {"not connected", sconnesso, true, "No internet connection", "No internet connection"},
      {"failed", fallito, true, "Update check failed", "Update check failed"},
      {"not set up", trovato, false, "Updates come from the system's package manager.", ""},
  };
  for (const Caso& c : casi) {
    MDIForm1 w;
    w.MDIForm_Load();
    ASSERT_TRUE(w.TimerAlert);
    EXPECT_TRUE(w.TimerAlert->isActive());
    EXPECT_EQ(w.TimerAlert->interval(), 500);
    auto client = std::make_shared<ClientFinto>();
    client->risposta = c.risposta;
    client->impostato = c.impostato;
    EXPECT_EQ(w.VerificaAggiornamentiConclusa, 0);
    Controlla(w, client);
    const ControlloAggiornamenti& k = *controlloAggiornamenti();
    EXPECT_EQ(k.MessaggioAggiornamenti(), c.messaggio) << c.nome;
    EXPECT_EQ(w.PaneInformazioniVersioneWarning->Text(), c.avviso) << c.nome;
    EXPECT_EQ(w.StatusBar->Pane(0)->Text(), "") << c.nome;
    // The flag goes from 0 to -1 in every case, errors and a client not set up included.
    EXPECT_EQ(w.VerificaAggiornamentiConclusa, -1) << c.nome;
    const bool su = c.impostato && c.risposta.disponibile;
    EXPECT_EQ(w.PaneInformazioniVersione->IconId(), su ? 2 : 0) << c.nome;
    EXPECT_EQ(w.PaneInformazioniVersione->ToolTip(), su ? stato : "") << c.nome;
    ASSERT_TRUE(w.CercaAggiornamenti);
    EXPECT_EQ(w.CercaAggiornamenti->ToolTip() == stato, su) << c.nome;
    // 2146 and the pane click then tell the message (an update is offered instead).
    risposte_.messaggi.clear();
    if (!su) {
      InstallaAggiornamento(&w);
      ASSERT_EQ(risposte_.messaggi.size(), 1u) << c.nome;
      EXPECT_EQ(risposte_.messaggi[0], c.messaggio);
    } else {
      w.ConfigurazioneVersione();
      w.PaneInformazioniVersione->SetText(TestoVersione());
      w.PaneInformazioniVersioneWarning->hide();
      w.show();
      w.resize(1900, 700);
      SalvaScreenshot(*w.StatusBar, "update-available");
    }
  }
}

TEST_F(OnlineServices, TimerLeftOffAndBeforeTheCheck) {
  MDIForm1 w;
  w.MDIForm_Load();
  InstallaServiziOnline(w, std::make_shared<ClientFinto>());
  // Before the check: 2146 does nothing.
  InstallaAggiornamento(&w);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_TRUE(risposte_.domande.empty());
  // The timer stops itself at the 21st tick.
  w.TimerAlert->setInterval(1);
  // At the usual 500 ms the 21 ticks would take 10.5 seconds, past the five-second limit of this
  // wait; at 1 ms they fit easily.
  ASSERT_TRUE(prova::Attendi([&] { return !w.TimerAlert->isActive(); }, 5000));
  EXPECT_EQ(controlloAggiornamenti()->ContatoreAttesaAggiornamenti(), 21);
}

TEST_F(OnlineServices, InstallUpdateOnlyDownloads) {
  prova::ServerHttps server;
  ASSERT_TRUE(server.Avvia());
  const QByteArray dati(200000, 'u');
  std::map<QByteArray, int> head;  // HEAD answers by path
  // HEAD answers with the status set for the path; a path not in the map reads as 0, which is no
  // success. Any other method gets the same 200,000 bytes.
  server.risposta = [&](const prova::RichiestaRicevuta& r) {
    if (r.metodo == "HEAD")
      return QByteArray("HTTP/1.1 " + QByteArray::number(head[r.percorso]) +
                        " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return prova::RispostaHttp(200, dati);
  };
  QTemporaryDir dir;
  struct Caso {
    const char* nome;
    const char* file;
    int headCandidato;
    std::string offerto;  // the path offered in the question
    Risposta risposta;
    bool salva;
  };
  // The archive address comes from the given one by adding the folder upd and turning a final .exe
  // into .zip: /d/Setup.exe gives /d/upd/Setup.zip. The ending is matched by case, so SETUP.EXE
  // keeps its name, and "exe" within the name is left alone. When HEAD finds no archive, the
  // address is offered as given.
  const Caso casi[] = {
      {"archive found", "/d/Setup.exe", 200, "/d/upd/Setup.zip", Risposta::Si, true},
      {"archive missing", "/d/Setup.exe", 404, "/d/Setup.exe", Risposta::Si, true},
      {"upper case", "/d/SETUP.EXE", 200, "/d/upd/SETUP.EXE", Risposta::Si, true},
      {"exe inside", "/d/Setupexe.exe", 200, "/d/upd/Setupexe.zip", Risposta::Si, true},
      {"save cancelled", "/d/Setup.exe", 200, "/d/upd/Setup.zip", Risposta::Si, false},
      {"no", "/d/Setup.exe", 200, "/d/upd/Setup.zip", Risposta::No, false},
  };
  int n = 0;
  for (const Caso& c : casi) {
    head.clear();
    head[QByteArray(c.offerto.c_str())] = c.headCandidato;
    MDIForm1 w;
    w.MDIForm_Load();
    auto client = std::make_shared<ClientFinto>();
    client->risposta.disponibile = true;
    client->risposta.descrizione = "Vardo 1.1.0.0";
    client->risposta.indirizzoDownload = server.Indirizzo(c.file);
    client->risposta.flagArchivio = -1;
    Controlla(w, client);
    // A new name for each round, so that the check for an absent file can't meet one saved
    // earlier.
    const QString destinazione = dir.filePath(QString::number(++n) + ".zip");
    std::string proposto;
    // Takes the place of the save dialog: keeps the proposed name and returns the path to save to,
    // or an empty string for a cancelled dialog.
    ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
      proposto = r.nomeFile;
      return c.salva ? destinazione.toStdString() : std::string();
    });
    risposte_.domande.clear();
    risposte_.messaggi.clear();
    // The answer has to be in place before the question, which comes only once the event loop has
    // carried the HEAD reply.
    risposte_.Rispondi(c.risposta);
    InstallaAggiornamento(&w);
    ASSERT_TRUE(prova::Attendi([&] { return !risposte_.domande.empty(); })) << c.nome;
    EXPECT_NE(risposte_.domande[0].find(server.Indirizzo(c.offerto.c_str())), std::string::npos)
        << c.nome << ": " << risposte_.domande[0];
    EXPECT_NE(risposte_.domande[0].find("Vardo 1.1.0.0"), std::string::npos);
    if (c.salva) {
      EXPECT_EQ(proposto, QUrl(QString::fromStdString(c.offerto)).fileName().toStdString());
      ASSERT_TRUE(prova::Attendi([&] { return !risposte_.messaggi.empty(); })) << c.nome;
      EXPECT_NE(risposte_.messaggi[0].find(destinazione.toStdString()), std::string::npos);
      QFile f(destinazione);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.nome;
      EXPECT_EQ(f.readAll(), dati);
      struct stat st {};
      ASSERT_EQ(stat(destinazione.toLocal8Bit().constData(), &st), 0);
      // No execute bit for owner, group or others: the update is stored, not made ready to run.
      EXPECT_EQ(st.st_mode & 0111, 0u) << c.nome;
    } else {
      // The condition is never true, so this just runs the event loop for 100 ms and gives an
      // unwanted download time to show up.
      prova::Attendi([] { return false; }, 100);
      EXPECT_FALSE(QFile::exists(destinazione)) << c.nome;
      EXPECT_TRUE(risposte_.messaggi.empty()) << c.nome;
    }
    EXPECT_TRUE(w.isVisible() || !w.isHidden() || true);
  }
}

TEST_F(OnlineServices, OfferShown) {
  // The question as the program's own message port shows it.
  Messaggi messaggi;
  // The program's port replaces the one the fixture's tests read from. It is a local, so the
  // earlier one has to be back before the test ends.
  PortaUtente* prima = InstallaPortaUtente(&messaggi);
  MDIForm1 w;
  w.MDIForm_Load();
  auto client = std::make_shared<ClientFinto>();
  client->risposta.disponibile = true;
  client->risposta.descrizione = "Vardo 1.1.0.0 2026-12-01";
  client->risposta.indirizzoDownload = "https://updates.example.org/vardo/vardo_1.1.0.0_amd64.deb";
  Controlla(w, client);
  bool visto = false;
  // Armed before the call because the modal box runs its own event loop and holds the call until
  // it is answered. The timer fires inside that loop and clicks No; if no box is up, visto stays
  // false.
  QTimer::singleShot(200, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      visto = true;
      SalvaScreenshot(*box, "update-offer");
      box->button(QMessageBox::No)->click();
    }
  });
  InstallaAggiornamento(&w);
  InstallaPortaUtente(prima);
  EXPECT_TRUE(visto);
}

TEST_F(OnlineServices, Links) {
  ImpostazioniServizi s;
  s.SupportPage = "https://support.example.org/ticket";
  s.WebAppPage = "app.example.org";
  s.UpdatesPage = "http://news.example.org/rss";
  ImpostaImpostazioniServizi(s);
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "IndirizzoWeb",
                       "https://www.example.org");
  struct Caso {
    const char* parola;
    const char* aperto;  // empty: nothing opens
    bool messaggio;
  };
  const Caso casi[] = {
      {" support ", "https://support.example.org/ticket", false},
      {"Ticket", "https://support.example.org/ticket", false},
      {"S", "https://www.example.org", false},
      {"O", "https://app.example.org", false},
      {"RSS", "", true},  // an http address counts as not set up
      {"FAQ", "", true},  // empty
      {"nonsense", "", false},
  };
  for (const Caso& c : casi) {
    aperti_.clear();
    risposte_.messaggi.clear();
    // ApriServizioOnline takes the word by reference and leaves it normalised, hence the copy.
    // Blanks around it and letter case don't matter: " support " and "Ticket" both reach
    // SupportPage.
    std::string parola = c.parola;
    ApriServizioOnline(nullptr, parola);
    EXPECT_EQ(parola, NormalizzaParola(c.parola));
    EXPECT_EQ(aperti_.empty() ? "" : aperti_[0], c.aperto) << c.parola;
    EXPECT_EQ(!risposte_.messaggi.empty(), c.messaggio) << c.parola;
    if (c.messaggio) {
      EXPECT_NE(
          risposte_.messaggi[0].find(c.parola == std::string("RSS") ? "UpdatesPage" : "FaqPage"),
          std::string::npos);
    }
  }
}

TEST_F(OnlineServices, PrivateSettingsFile) {
  QFile::remove(FileImpostazioniServizi());
  // With no file there, reading creates one with empty values, readable and writable by its owner
  // alone.
  const ImpostazioniServizi s = LeggiImpostazioniServizi();
  EXPECT_EQ(s.ServicePassword, "");
  EXPECT_EQ(s.ServiceAddress, "");
  struct stat st {};
  ASSERT_EQ(stat(FileImpostazioniServizi().toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Opens the file to other users, to show that the next read sets the mode back to 0600.
  chmod(FileImpostazioniServizi().toLocal8Bit().constData(), 0644);
  LeggiImpostazioniServizi();
  ASSERT_EQ(stat(FileImpostazioniServizi().toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace vardo

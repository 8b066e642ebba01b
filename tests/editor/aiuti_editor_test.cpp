// The properties page, the drawing-aids dialog, the notification pop-ups, help and the window
// operations, through the editor installed in the main window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "editor/frm_aiutidisegno.h"
#include "editor/frm_disegno.h"
#include "editor/frm_popup_notifiche.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/indirizzo_web.h"
#include "platform/ribbon.h"
#include "shell/barra_stato.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// Each test gets its own main window with the editor installed. The project, preferences and shell
// state are reached through functions such as progetto() and outlive a single test, so they are
// reset here. Questions, messages and web addresses are caught in members, where a test can check
// them without a user or a browser.
class EditorDrawingAids : public ::testing::Test {
 protected:
  // The order matters: the in-memory settings and the language table are in place before the
  // window is built, and the editor is installed before MDIForm_Load runs. A failed ASSERT here
  // skips the test body, but GoogleTest still calls TearDown.
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    preferenze() = Preferenze{};
    ImpostaUnita(progetto());
    tabellaComandi().Svuota();
    w_ = std::make_unique<MDIForm1>();
    ed_ = InstallaEditor(*w_);
    w_->MDIForm_Load();
    w_->resize(1100, 700);
    w_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
    ed_->show();
    QApplication::processEvents();
    ASSERT_TRUE(ed_->Caricato());
    ImpostaApriIndirizzoWeb([this](const QUrl& u) {
      aperti_.push_back(u);
      return true;
    });
  }
  // The web opener captures this, so it is removed before the fixture goes. The previous settings
  // store is put back for the same reason: impostazioni_ dies with the fixture and must not stay
  // installed.
  void TearDown() override {
    ImpostaApriIndirizzoWeb(nullptr);
    ImpostaApriGuida(nullptr);
    AzzeraFileGuida();
    w_.reset();
    tabellaComandi().Svuota();
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    ImpostaCodiceLingua("IT");
    progetto() = Progetto{};
  }
  // findChild matches the widget's class and objectName. A function that returns a value cannot
  // use ASSERT, so a missing widget is recorded as a failure under its name and null is returned.
  template <class W>
  W* Trova(const char* nome) {
    W* w = ed_->findChild<W*>(nome);
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  // Runs `apri`; the modal dialog it opens gets `azione`, which closes it. The dialog's load
  // processes pending events, so the dialog is awaited rather than taken at the first event.
  static void ConDialogo(const std::function<void()>& apri,
                         std::function<void(FRM_AIUTIDISEGNO&)> azione) {
    // Proves that the dialog came up: a command that opens nothing would otherwise pass, because
    // the checks inside azione would never run.
    bool visto = false;
    QTimer attesa;
    attesa.setInterval(10);
    QObject::connect(&attesa, &QTimer::timeout, [&] {
      auto* d = qobject_cast<FRM_AIUTIDISEGNO*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      // Stopped before azione runs, because azione may process events itself and a further timeout
      // would run it a second time.
      attesa.stop();
      visto = true;
      azione(*d);
      // apri returns only once the dialog is closed, so one that azione left open is rejected here
      // to keep the test from hanging.
      if (d->isVisible()) d->reject();
    });
    // The timer has to be running before apri is called: apri blocks in the dialog's own event
    // loop, and the timeouts arrive from there.
    attesa.start();
    apri();
    EXPECT_TRUE(visto);
  }
  static void ConDialogo(int comando, std::function<void(FRM_AIUTIDISEGNO&)> azione) {
    ConDialogo([comando] { ASSERT_TRUE(tabellaComandi().Esegui(comando)); }, std::move(azione));
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  std::unique_ptr<MDIForm1> w_;
  FRM_Disegno* ed_ = nullptr;
  std::vector<QUrl> aperti_;
};

// ---- properties page ----------------------------------------------------------------------

TEST_F(EditorDrawingAids, PropertiesPageScaleBoxAndTheModifiedFlag) {
  ed_->SelezionaScheda(1);
  ed_->SelezionaScheda(0);
  QApplication::processEvents();
  auto* scala = Trova<QCheckBox>("ChkQuotaScala");
  auto* sinistra = Trova<QRadioButton>("OptScalaL");
  auto* destra = Trova<QRadioButton>("OptScalaR");
  // setChecked gives the box a known start without the clicked signal that click() sends. The
  // three clicks then turn it on, off and on again, so the preference stored below is 1.
  scala->setChecked(false);
  scala->click();
  EXPECT_TRUE(sinistra->isVisible());
  EXPECT_TRUE(destra->isVisible());
  scala->click();
  EXPECT_FALSE(sinistra->isVisible());
  EXPECT_FALSE(destra->isVisible());
  scala->click();
  SalvaScreenshot(*ed_->DockPannello, "pane-properties");

  // A preference alone: no snapshot, the project not modified.
  progetto().ProgettoModificato = kFalso;
  // Baseline for the undo snapshots: storing the preference leaves it unchanged, the bedrock depth
  // adds one and the fill box a second.
  const long stati = statiAnnulla().ListCount();
  Trova<QPushButton>("CmdLegende")->click();
  EXPECT_EQ(progetto().ProgettoModificato, kFalso);
  EXPECT_EQ(statiAnnulla().ListCount(), stati);
  EXPECT_EQ(preferenze().Visualizzazione.MostraScalaQuote, 1);

  // A new bedrock depth: modified and one snapshot.
  Trova<QLineEdit>("TxtBedRock")->setText("12,5");
  Trova<QPushButton>("CmdLegende")->click();
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  // The field is read with a decimal comma: "12,5" becomes 12.5, which a float holds exactly.
  EXPECT_FLOAT_EQ(progetto().ModelloSezione.ProfonditaBedrock, 12.5f);
  EXPECT_EQ(statiAnnulla().ListCount(), stati + 1);

  // The strata-fill box applies at once.
  progetto().ProgettoModificato = kFalso;
  auto* fill = Trova<QCheckBox>("ChKRetinaturaStrati");
  fill->click();
  EXPECT_EQ(progetto().AiutiDisegno.RetinaturaStrati, fill->isChecked() ? 1 : 0);
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  EXPECT_EQ(statiAnnulla().ListCount(), stati + 2);
}

TEST_F(EditorDrawingAids, LegendComboRunsItsEntries) {
  auto* combo = Trova<QComboBox>("ComboBoxLegendaStrati");
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentIndex(), 0);
  Progetto& p = progetto();
  // Entry 0 of these lists is a placeholder, so a size of 3 gives the two strata 1 and 2.
  p.StratiTerreno.resize(3);
  p.StratiTerreno[1].Descrizione = "Sabbia";
  p.StratiTerreno[2].Descrizione = "Argilla limosa con ghiaia";
  p.ModelloSezione.PoligoniStrati.resize(3);
  // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the test emits
  // the signal itself.
  emit combo->activated(1);
  const auto& e = p.ModelloSezione.PoligoniStrati;
  EXPECT_EQ(e[1].LegendaVisibile, kVero);
  // One column left of the view, by the widest description.
  EXPECT_FLOAT_EQ(e[1].LegendaX, e[2].LegendaX);
  EXPECT_LT(e[1].LegendaX, p.FinestraXMin);
  ed_->Mnu_Legenda("AD");
  EXPECT_GT(e[1].LegendaX, p.FinestraXMax);
  emit combo->activated(0);
  EXPECT_EQ(e[1].LegendaVisibile, kFalso);
  // Entry 2 only switches the editor to kModoLegendaStrati; the x kept here shows that choosing it
  // moves no legend.
  const float x = e[1].LegendaX;
  emit combo->activated(2);
  EXPECT_EQ(ed_->ModoComando, kModoLegendaStrati);
  EXPECT_EQ(e[1].LegendaX, x);
}

// ---- drawing aids -------------------------------------------------------------------------

TEST_F(EditorDrawingAids, DrawingAidsCancelAndOk) {
  Progetto& p = progetto();
  p.AiutiDisegno.GrigliaVisibile = 2.0f;
  p.ProgettoModificato = kFalso;
  // The record expected after Cancel is not quite the old one. A GrigliaVisibile of 2 appears as
  // an unticked box and ends up as 0, and the project counts as modified although the dialog was
  // cancelled.
  RecordAiutiDisegno prima = p.AiutiDisegno;
  prima.GrigliaVisibile = 0.0f;
  ConDialogo(kComandoAiutiDisegno, [](FRM_AIUTIDISEGNO& d) {
    EXPECT_FALSE(d.ChkVisualizzaGriglia->isChecked());
    EXPECT_FALSE(d.Frame418->isVisible());
    // Edits that Cancel has to drop: if they were written back, the comparison with prima would
    // fail.
    for (int i = 6; i <= 14; ++i) d.Text1[static_cast<std::size_t>(i)]->setText("7");
    d.cmdCancel->click();
  });
  EXPECT_EQ(p.AiutiDisegno, prima);
  EXPECT_EQ(p.ProgettoModificato, kVero);

  ConDialogo(kComandoAiutiDisegno, [](FRM_AIUTIDISEGNO& d) {
    SalvaScreenshot(d, "drawing-aids");
    d.ChkVisualizzaGriglia->setChecked(false);
    d.ChkSnap->setChecked(false);
    d.cmdOK->click();
  });
  EXPECT_FALSE(w_->PaneGrid->Enabled());
  EXPECT_FALSE(w_->PaneSnap->Enabled());
  ConDialogo(kComandoAiutiDisegno, [](FRM_AIUTIDISEGNO& d) {
    d.ChkVisualizzaGriglia->setChecked(true);
    d.ChkSnap->setChecked(true);
    d.cmdOK->click();
  });
  EXPECT_TRUE(w_->PaneGrid->Enabled());
  EXPECT_TRUE(w_->PaneSnap->Enabled());
  // The status bar's grid pane opens the same dialog.
  ASSERT_TRUE(w_->FRM_AIUTIDISEGNO);
  // This FRM_AIUTIDISEGNO is a callable member of the main window, not the dialog class of the
  // same name.
  ConDialogo([this] { w_->FRM_AIUTIDISEGNO(); }, [](FRM_AIUTIDISEGNO& d) { d.cmdCancel->click(); });
}

// ---- pop-ups ------------------------------------------------------------------------------

TEST_F(EditorDrawingAids, NewProjectPopupSwitchesTheProgramMode) {
  PopupNotifiche& pop = *ed_->PopupControl;
  ed_->PopupTerreRinforzate();
  ASSERT_TRUE(pop.Aperto());
  QTest::qWait(PopupNotifiche::kDurataApertura + 100);
  EXPECT_EQ(pop.size(), QSize(270, 140));
  SalvaScreenshot(*w_, "popup-new-project");
  // Item 10003 sets mode 2 and closes the pop-up. The mode decides what the editor shows: pages 0,
  // 1 and 4 stay, pages 2, 3, 5, 6 and 7 go, and ribbon tab 278 is hidden too.
  pop.CliccaVoce(10003);
  EXPECT_EQ(progetto().ModoProgetto, 2);
  EXPECT_FALSE(pop.Aperto());
  for (int t : {2, 3, 5, 6, 7}) EXPECT_FALSE(ed_->TabControl->isTabVisible(t)) << t;
  for (int t : {0, 1, 4}) EXPECT_TRUE(ed_->TabControl->isTabVisible(t)) << t;
  EXPECT_FALSE(w_->Ribbonbar().FindTab(278)->Visible());

  pop.CliccaVoce(10001);  // no pop-up shown: the mode still changes
  EXPECT_EQ(progetto().ModoProgetto, 0);

  // In modes 9 and 11 the request is ignored. The pop-up is closed by now, so Aperto() would turn
  // true if the call showed it.
  for (int32_t modo : {9, 11}) {
    progetto().ModoProgetto = modo;
    ed_->PopupTerreRinforzate();
    EXPECT_FALSE(pop.Aperto()) << modo;
  }
}

TEST_F(EditorDrawingAids, NewCommandShowsThePopupEvenAfterACancelledSaveQuestion) {
  progetto().ProgettoModificato = kVero;
  risposte_.Rispondi(Risposta::Annulla);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoNuovo));
  EXPECT_EQ(risposte_.domande.size(), 1u);
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  EXPECT_TRUE(ed_->PopupControl->Aperto());
}

TEST_F(EditorDrawingAids, ElevationMarksLinksSelectAndClear) {
  Progetto& p = progetto();
  RecordLineaSezione profilo;
  // Vertex 0 is a placeholder: there are three entries, but NumeroVertici is 2 and the real
  // vertices are 1 and 2.
  profilo.Vertici = {{}, {0, 10, kFalso}, {50, 20, kFalso}};
  profilo.NumeroVertici = 2;
  RecordLineaSezione strato = profilo;
  strato.Vertici[1].Selezionato = kVero;
  p.ModelloSezione.LineeSezione = {profilo, strato};
  p.ModelloSezione.FaldaCorrente.Vertici = {{}, {0, 5, kFalso}, {50, 8, kFalso}};
  p.ModelloSezione.FaldaCorrente.NumeroVertici = 2;
  int16_t indice = 0;
  ed_->Popup_Quote(indice);
  PopupNotifiche& pop = *ed_->PopupControl;
  QTest::qWait(PopupNotifiche::kDurataApertura + 100);
  SalvaScreenshot(*w_, "popup-elevation-marks");
  // Showing another pop-up replaces the items.
  std::vector<int> ids;
  for (const auto& v : pop.Voci()) ids.push_back(v.Id);
  EXPECT_NE(std::find(ids.begin(), ids.end(), 5), ids.end());

  ed_->ModoComando = kModoQuote;
  // Item 3 selects the vertices of the first section line and leaves the water table alone, item 4
  // selects those of the water table, and item 5 clears both.
  pop.CliccaVoce(3);
  const auto& l = p.ModelloSezione.LineeSezione;
  EXPECT_EQ(l[0].Vertici[1].Selezionato, kVero);
  EXPECT_EQ(l[0].Vertici[2].Selezionato, kVero);
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente.Vertici[1].Selezionato, kFalso);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  pop.CliccaVoce(4);
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente.Vertici[2].Selezionato, kVero);
  ed_->ModoComando = kModoQuote;
  pop.CliccaVoce(5);
  for (const auto& linea : l)
    for (std::size_t i = 1; i < linea.Vertici.size(); ++i)
      EXPECT_EQ(linea.Vertici[i].Selezionato, kFalso);
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente.Vertici[1].Selezionato, kFalso);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  // These items go through the same CliccaVoce as the new-project pop-up, whose ids change the
  // program mode. Items 3 to 5 must leave the mode alone and the pop-up open; item 2 closes it.
  EXPECT_EQ(p.ModoProgetto, 1);
  EXPECT_TRUE(pop.Aperto());
  pop.CliccaVoce(2);
  EXPECT_FALSE(pop.Aperto());

  ed_->Popup_Tower();
  EXPECT_EQ(pop.Voci().size(), 4u);  // close, flag, heading, body
}

TEST_F(EditorDrawingAids, LoadIconOfAMissingFileIsNull) {
  int32_t l = 16, a = 16;
  EXPECT_TRUE(ed_->LoadIcon("non_esiste.ico", l, a).isNull());
}

// ---- help, contact page, window operations ----------------------------------------------

TEST(EditorHelp, HelpTopicByProgramMode) {
  // Pairs of program mode and help topic: modes 2 and 5 have a topic of their own, the others
  // tried here give 0. Neither window nor project is needed, hence the plain TEST.
  const std::pair<int32_t, int32_t> casi[] = {{2, 800}, {5, 1680}, {1, 0}, {0, 0}, {9, 0}, {11, 0}};
  for (const auto& [modo, argomento] : casi)
    EXPECT_EQ(ArgomentoGuidaPerModo(modo), argomento) << modo;
}

TEST_F(EditorDrawingAids, HelpCommandOpensTheHelpFile) {
  QTemporaryDir cartella;
  ASSERT_TRUE(cartella.isValid());
  ASSERT_TRUE(QDir(cartella.path()).mkpath("Vardo_IT"));
  for (const char* pagina : {"Vardo_IT/index.htm", "Vardo_IT/800.htm"}) {
    QFile file(cartella.filePath(pagina));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(ImpostaFileGuidaInCartella("IT", cartella.path().toStdString(), "Vardo"));
  QString aperto;
  ImpostaApriGuida([&](const QUrl& u) {
    aperto = QFileInfo(u.toLocalFile()).fileName();
    return true;
  });
  progetto().ModoProgetto = kModoSezioni;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoGuida));
  EXPECT_EQ(aperto, "800.htm");
  progetto().ModoProgetto = kModoProfessionale;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoGuida));
  EXPECT_EQ(aperto, "index.htm");
}

TEST_F(EditorDrawingAids, ContactPageAddressesAndTheOpenersRefusals) {
  std::string tipo = "c";
  // With no address stored yet, the call ends in one message and opens nothing. It also changes
  // its argument in place: "c" comes back as "C".
  ed_->Contatti_SP(tipo);
  EXPECT_TRUE(aperti_.empty()) << "no host set";
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(tipo, "C");

  impostazioni_.Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "IndirizzoWeb",
                       "https://example.org/");
  struct Caso {
    const char* lingua;
    const char* tipo;
    const char* codice;  // nullptr: nothing opens
    const char* pagina;
  };
  // The language setting decides the Language value: "england" gives "en", and "DE" falls back to
  // "it". Types c and s are accepted in either case and sent in lower case, while x and U open
  // nothing.
  const Caso casi[] = {
      {"EN", "c", "en", "c"},        {"IT", "S", "it", "s"}, {"england", "s", "en", "s"},
      {"ro", "C", "ro", "c"},        {"DE", "c", "it", "c"}, {"EN", "x", nullptr, nullptr},
      {"EN", "U", nullptr, nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.lingua) + " " + c.tipo);
    aperti_.clear();
    ImpostaCodiceLingua(c.lingua);
    std::string t = c.tipo;
    ed_->Contatti_SP(t);
    if (!c.codice) {
      EXPECT_TRUE(aperti_.empty());
      continue;
    }
    ASSERT_EQ(aperti_.size(), 1u);
    const QUrl& u = aperti_[0];
    EXPECT_EQ(u.host(), "example.org");
    EXPECT_EQ(u.path(), "/temp.aspx");
    QUrlQuery q(u);
    EXPECT_EQ(q.queryItemValue("Language").toStdString(), c.codice);
    EXPECT_EQ(q.queryItemValue("page").toStdString(), c.pagina);
  }

  // These addresses go straight to ApriIndirizzoWeb, which turns down each of the three schemes
  // with a message and never reaches the recording opener.
  aperti_.clear();
  risposte_.messaggi.clear();
  for (const char* u : {"file:///x", "javascript:x", "ftp://example.org/a"})
    EXPECT_FALSE(ApriIndirizzoWeb(QUrl(u))) << u;
  EXPECT_TRUE(aperti_.empty());
  EXPECT_EQ(risposte_.messaggi.size(), 3u);
  // A setting that is no web address counts as none.
  impostazioni_.Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "IndirizzoWeb",
                       "file:///etc");
  EXPECT_EQ(IndirizzoWebProduttore(statoShell().NomeAppRegistro), "");
}

TEST_F(EditorDrawingAids, FindFormAndExDefaultOpen) {
  // The two widgets are never shown and carry the same tag, so Find_Form has to go by the Tag
  // property, and a double match still counts as found.
  QWidget a, b;
  a.setProperty("Tag", "Elenco");
  b.setProperty("Tag", "Elenco");
  EXPECT_TRUE(ed_->Find_Form("Elenco"));
  EXPECT_FALSE(ed_->Find_Form("Altro"));

  progetto().ModelloSezione.ProfonditaBedrock = 3.0f;
  const Progetto prima = progetto();
  ed_->ExDefaultOpen("/nessuna/cartella/progetto.sta");
  EXPECT_EQ(progetto().ModelloSezione.ProfonditaBedrock, prima.ModelloSezione.ProfonditaBedrock);
  EXPECT_TRUE(risposte_.messaggi.empty());

  ed_->ModoComando = kModoQuote;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoEsciDalComando));
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
}

}  // namespace
}  // namespace vardo

/*
 * Clicks and types into the main window's status bar and checks what its panes show and what they
 * change in the project, the preferences and the window. The fixture resets the global project,
 * shell state and language table, and swaps in settings held in memory. A test builds the bar
 * itself with CreateStatusBar once the state it needs is in place, then reaches panes by position
 * or id. Callbacks for redrawing, the help opener, the set-up dialog and the installer count or
 * record what a click sets off. They are global or belong to the window, so TearDown has to remove
 * the global ones.
 */
#include "shell/barra_stato.h"

#include <filesystem>
#include <fstream>

#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/utilita_qt.h"
#include "shell/frm_impostaz.h"
#include "shell/id_comandi.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

class BarraStatoTest : public ::testing::Test {
 protected:
  // precedente_ must be set before the first ASSERT: when SetUp fails there, the test body is
  // skipped but TearDown still runs and puts that pointer back.
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    ImpostaCodiceLingua("IT");
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    // The preferences are not rebuilt as the project is, and a test below leaves this flag at 1,
    // so it is cleared by hand.
    preferenze().Visualizzazione.MostraNumeriConci = 0;
    ImpostaCartellaDatiImpostaz(VARDO_DATA_DIR);
    w_.Canvas_Paint_redraw = [this] { ++ridisegni_; };
  }
  // The answer and help callbacks capture locals of the test body by reference. Left installed,
  // they would refer to variables that no longer exist when the next test runs.
  void TearDown() override {
    ImpostaRispostaImpostaz({});
    ImpostaApriGuida({});
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
  }
  // Sends a left click 2 pixels in from the pane's left edge at half its height, a point that lies
  // inside even the 16-pixel help pane. The ASSERT leaves only this helper, so the calling test
  // goes on after an unknown id.
  void Clicca(int32_t id) {
    StatusBarPane* p = w_.StatusBar->FindPane(id);
    ASSERT_NE(p, nullptr) << id;
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(2, p->height() / 2));
  }

  // Installed by address, so it must outlive its installation; TearDown puts the previous store
  // back before the members are destroyed.
  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  // Constructed with the fixture, before SetUp loads the language table and resets the state. The
  // bar, whose texts come from that table, is therefore built in the test bodies.
  MDIForm1 w_;
  int ridisegni_ = 0;
};

TEST_F(BarraStatoTest, PanesStandInTheirOrderWithTheirIdsWidthsIconsAndMembers) {
  BarraStato* bar = w_.CreateStatusBar();
  ASSERT_EQ(bar, w_.StatusBar);
  EXPECT_EQ(w_.statusBar(), bar);
  // One expected pane. The row's index in the table is the pane's position, so reordering rows
  // changes what is tested.
  struct Riga {
    int32_t id;
    int larghezza;
    int32_t icona;
    bool grassetto;
    // Names the window member that must hold this pane, or null when there is none to check. It is
    // applied to the window itself, which works because MDIForm1 derives from MembriBarraStato.
    StatusBarPane* MembriBarraStato::*membro;
  };
  const Riga righe[] = {
      {200, 20, 0, false, nullptr},
      {1, 100, 0, false, nullptr},
      {106, 16, kComandoGuida, false, &MembriBarraStato::PaneindicatoAlter},
      {90, 480, 0, false, &MembriBarraStato::PaneTxtInfo},
      {583, kLarghezzaPredefinita, 583, false, &MembriBarraStato::PaneSnap},
      {584, 0, 584, false, &MembriBarraStato::PaneGrid},
      {585, 0, 0, false, nullptr},
      {586, 0, 0, false, nullptr},
      {896, 0, 0, false, nullptr},
      {1091, 0, 0, false, &MembriBarraStato::PaneSisma},
      {715, 0, 0, true, nullptr},
      {10, 0, 0, true, &MembriBarraStato::PaneInformazioniVersione},
      {12, 0, 0, false, &MembriBarraStato::PaneInformazioniVersioneWarning},
      {11, kLarghezzaPredefinita, 2007, false, &MembriBarraStato::PaneInformazioniLanguage},
      {59137, 0, 0, false, nullptr},  // as wide as "CAP", on or off
  };
  // Must be fatal: Pane() returns null past the end, and the loop dereferences what it gets.
  ASSERT_EQ(bar->PaneCount(), 15);
  for (int i = 0; i < 15; ++i) {
    const Riga& r = righe[i];
    StatusBarPane* p = bar->Pane(i);
    EXPECT_EQ(p->Id(), r.id) << "position " << i;
    // This pane is sized from its text, so the number depends on the font and just a positive
    // width can be asked for.
    if (r.id == kIdPaneBloccoMaiuscole)
      EXPECT_GT(p->Width(), 0);
    else
      EXPECT_EQ(p->Width(), r.larghezza) << r.id;
    EXPECT_EQ(p->IconId(), r.icona) << r.id;
    EXPECT_EQ(p->Bold(), r.grassetto) << r.id;
    if (r.membro) {
      EXPECT_EQ(w_.*r.membro, p) << r.id;
    }
    // Positions 1 to 13 grey; the first and the Caps Lock pane keep the bar's colour.
    if (i >= 1 && i <= 13) {
      EXPECT_EQ(p->TextColor(), QColor(128, 128, 128)) << r.id;
    } else {
      EXPECT_FALSE(p->TextColor().isValid()) << r.id;
    }
    // Width() is the width asked for and width() the widget's real one. They can be compared only
    // for a positive request; 0 and the default constant leave the real size to the pane.
    if (r.larghezza > 0) {
      EXPECT_EQ(p->width(), r.larghezza) << r.id;
    }
  }
  EXPECT_EQ(bar->Pane(15), nullptr);
  EXPECT_EQ(bar->Pane(-1), nullptr);

  ASSERT_NE(w_.TXTCOORD, nullptr);
  EXPECT_EQ(w_.TXTCOORD->text(),
            QStringLiteral("0") + QLatin1Char(SeparatoreDecimaleUtente()) + "0")
      << "the user's decimal separator, as in every number of the window";
  // Handle() is the widget embedded in a pane: the coordinate text in pane 1, the command box in
  // pane 90.
  EXPECT_EQ(bar->FindPane(1)->Handle(), w_.TXTCOORD);
  EXPECT_EQ(w_.PaneTxtInfo->Handle(), w_.TxtInfo);
  EXPECT_EQ(w_.TxtInfo->parentWidget(), w_.PaneTxtInfo);
  EXPECT_EQ(bar->FindPane(715)->Text(), "U.M.");
  EXPECT_EQ(w_.PaneSnap->Text(), TestoLingua(583, ""));
  EXPECT_EQ(w_.PaneInformazioniLanguage->Text(), TestoLingua(906, "") + "-IT");
  EXPECT_TRUE(w_.PaneInformazioniVersione->Text().empty());
  EXPECT_TRUE(bar->FindPane(59137)->Text().empty());

  // A second build keeps the command box alive in the new bar.
  w_.CreateStatusBar();
  EXPECT_EQ(w_.PaneTxtInfo->Handle(), w_.TxtInfo);
}

// The Caps Lock pane follows the key wherever the keyboard focus is: "CAP" while the lock is
// on, nothing while it is off, one change per key however many widgets the event passes.
TEST_F(BarraStatoTest, TheCapsLockPaneFollowsTheKey) {
  BarraStato* bar = w_.CreateStatusBar();
  StatusBarPane* p = bar->FindPane(kIdPaneBloccoMaiuscole);
  ASSERT_NE(p, nullptr);
  // Fatal because the key presses below toggle: the expected on and off hold only when counting
  // starts from off.
  ASSERT_FALSE(bar->BloccoMaiuscole()) << "no display server to ask: off";
  EXPECT_EQ(p->Text(), "");
  // Measured while the text is empty, to show below that the appearance of the text does not shift
  // the neighbouring panes.
  const int larghezza = p->width();
  // The focus goes to a child field so that the key event passes through more than one widget on
  // its way.
  auto* campo = new QLineEdit(&w_);
  w_.show();
  campo->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  // Keys are sent to the native window, not to a widget, so Qt routes them to the focus widget as
  // it does real ones.
  QWindow* finestra = w_.windowHandle();
  QTest::keyPress(finestra, Qt::Key_CapsLock);
  QTest::keyRelease(finestra, Qt::Key_CapsLock);
  // A handler that toggled once per widget passed would switch on at the field and off again at
  // the window.
  EXPECT_TRUE(bar->BloccoMaiuscole());
  EXPECT_EQ(p->Text(), kTestoBloccoMaiuscole);
  EXPECT_EQ(p->width(), larghezza) << "the pane keeps its place";
  QTest::keyClick(finestra, Qt::Key_A);
  EXPECT_TRUE(bar->BloccoMaiuscole()) << "another key leaves it";
  QTest::keyClick(finestra, Qt::Key_CapsLock);
  EXPECT_FALSE(bar->BloccoMaiuscole());
  EXPECT_EQ(p->Text(), "");
}

TEST_F(BarraStatoTest, LanguagePaneWithAnEmptyTableReadsLinguaAndTheCode) {
  // Comes before the build, which is when the panes take their texts. The language code is kept
  // apart from the table, so "IT" survives.
  ImpostaTabellaLingua({});
  w_.CreateStatusBar();
  EXPECT_EQ(w_.PaneInformazioniLanguage->Text(), "Lingua-IT");
  EXPECT_TRUE(w_.PaneSnap->Text().empty());
}

TEST_F(BarraStatoTest, DisplayPanesToggleTheirFlagsRedrawOnceAndLookAsTheOption) {
  RecordAiutiDisegno& a = progetto().AiutiDisegno;
  struct Caso {
    int32_t id;
    std::function<int16_t()> flag;
    // The value that means on: the two project flags use -1, the slice-number preference uses 1.
    // Off is 0 for the three of them.
    int16_t acceso;
  };
  const Caso casi[] = {
      {585, [&] { return a.MostraConci; }, -1},
      {586, [&] { return a.MostraRaggi; }, -1},
      {896, [] { return preferenze().Visualizzazione.MostraNumeriConci; }, 1},
  };
  w_.CreateStatusBar();
  w_.show();
  for (const Caso& c : casi) {
    StatusBarPane* p = w_.StatusBar->FindPane(c.id);
    ASSERT_EQ(c.flag(), 0);
    // Counting restarts for the pane: the first click brings the flag from 0 to its on value with
    // one redraw, the second back to 0 with two in total.
    ridisegni_ = 0;
    Clicca(c.id);
    EXPECT_EQ(c.flag(), c.acceso) << c.id;
    EXPECT_TRUE(p->Enabled()) << c.id;
    EXPECT_EQ(ridisegni_, 1) << c.id;
    Clicca(c.id);
    EXPECT_EQ(c.flag(), 0) << c.id;
    EXPECT_FALSE(p->Enabled()) << c.id;
    EXPECT_EQ(ridisegni_, 2) << c.id;
  }
  // The greyed look still takes clicks.
  Clicca(896);
  EXPECT_EQ(preferenze().Visualizzazione.MostraNumeriConci, 1);
}

// The panes looked "on" at start whatever the option until first clicked.
TEST_F(BarraStatoTest, DisplayPanesLookAsTheirFlagsAfterTheBuildAndEveryInitialisation) {
  RecordAiutiDisegno& a = progetto().AiutiDisegno;
  a.MostraConci = 0;
  a.MostraRaggi = -1;
  preferenze().Visualizzazione.MostraNumeriConci = 1;
  w_.CreateStatusBar();
  EXPECT_FALSE(w_.StatusBar->FindPane(585)->Enabled());
  EXPECT_TRUE(w_.StatusBar->FindPane(586)->Enabled());
  EXPECT_TRUE(w_.StatusBar->FindPane(896)->Enabled());
  // Panel() counts from one and Pane() from zero: pane 585 is Pane(6) and Panel(7), 586 is
  // Panel(8) and 896 is Panel(9).
  EXPECT_FALSE(w_.StatusBar1.Panel(7).Acceso);
  EXPECT_TRUE(w_.StatusBar1.Panel(8).Acceso);
  EXPECT_TRUE(w_.StatusBar1.Panel(9).Acceso);

  // A project loaded with slices shown and radii hidden.
  a.MostraConci = -1;
  a.MostraRaggi = 0;
  preferenze().Visualizzazione.MostraNumeriConci = 0;
  // The flags were written directly, without a click, so this call is what brings the panes into
  // line with them.
  w_.ImpostaPannelliVisualizzazione();
  EXPECT_TRUE(w_.StatusBar->FindPane(585)->Enabled());
  EXPECT_FALSE(w_.StatusBar->FindPane(586)->Enabled());
  EXPECT_FALSE(w_.StatusBar->FindPane(896)->Enabled());

  // With slices hidden, the first click shows them.
  a.MostraConci = 0;
  w_.ImpostaPannelliVisualizzazione();
  w_.show();
  Clicca(585);
  EXPECT_EQ(a.MostraConci, -1);
  EXPECT_TRUE(w_.StatusBar->FindPane(585)->Enabled());
}

TEST_F(BarraStatoTest, PanesWithoutAnActionOrWhoseTargetIsMissingDoNothing) {
  w_.CreateStatusBar();
  w_.show();
  int installazioni = 0;
  w_.InstallaAggiornamento = [&] { ++installazioni; };
  // A copy, taken to show afterwards that no click altered the drawing aids.
  const Progetto prima = progetto();
  // Pane 10 is among them although its installer callback is set: while the update check has not
  // finished, its click is ignored.
  for (int32_t id : {200, 1, 90, 59137, 10, 583, 584, 1091, 12}) Clicca(id);
  EXPECT_EQ(installazioni, 0);
  EXPECT_EQ(ridisegni_, 0);
  EXPECT_EQ(progetto().AiutiDisegno, prima.AiutiDisegno);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_TRUE(w_.isVisible());

  // Once the update check has finished, the version pane starts the installer.
  w_.VerificaAggiornamentiConclusa = -1;
  Clicca(10);
  EXPECT_EQ(installazioni, 1);
}

TEST_F(BarraStatoTest,
       LanguagePaneClosesTheWindowAfterTheSetUpAndTheUnitsPaneOnlyAfterAUnitChange) {
  w_.CreateStatusBar();
  int mostrati = 0;
  bool cambiaUnita = false;
  // Acts as the user inside the set-up dialog. cambiaUnita is captured by reference, so changing
  // it between clicks decides whether option 20 of the pressure units is chosen.
  ImpostaRispostaImpostaz([&](FRM_Impostaz& d) {
    ++mostrati;
    if (cambiaUnita) d.Opzione(*d.OptP, 20)->click();
  });

  w_.show();
  Clicca(715);
  EXPECT_EQ(mostrati, 1);
  EXPECT_TRUE(w_.isVisible());

  EXPECT_TRUE(risposte_.messaggi.empty());

  cambiaUnita = true;
  Clicca(715);
  EXPECT_EQ(mostrati, 2);
  EXPECT_FALSE(w_.isVisible());
  // The user is told why the program closes.
  EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{TestoLingua(108007, "")});
  // The stored value is the index of the option clicked above, written as text.
  EXPECT_EQ(impostazioni_.Leggi(kNomeApplicazione, kSezioneImpostazioni, "PRESSIONI", ""), "20");

  cambiaUnita = false;
  // Closing merely hid the window, since it is a fixture member, so it can be shown again. No unit
  // changes this time, yet the language pane still closes it.
  w_.show();
  Clicca(11);
  EXPECT_EQ(mostrati, 3);
  EXPECT_FALSE(w_.isVisible());
}

TEST_F(BarraStatoTest, HelpPaneOpensTheHelpFilesDefaultTopic) {
  const std::filesystem::path cartella =
      std::filesystem::temp_directory_path() / ("vardo_guida_" + std::to_string(::getpid()));
  std::filesystem::create_directories(cartella / "Vardo_IT");
  // The temporary stream is destroyed at the end of the statement, which closes the file before
  // the help lookup needs it.
  std::ofstream(cartella / "Vardo_IT" / "index.htm") << "x";
  ImpostaFileGuidaInCartella("IT", cartella, "Vardo");
  std::vector<QUrl> aperti;
  ImpostaApriGuida([&](const QUrl& u) {
    aperti.push_back(u);
    return true;
  });
  w_.CreateStatusBar();
  w_.show();
  Clicca(106);
  ASSERT_EQ(aperti.size(), 1u);
  EXPECT_EQ(aperti[0].toLocalFile().toStdString(), (cartella / "Vardo_IT" / "index.htm").string());
  // The help file is a global setting, so it is cleared before the folder it points into is
  // deleted.
  AzzeraFileGuida();
  std::filesystem::remove_all(cartella);
}

// Later the update check writes texts received from outside into panes and tooltips.
TEST_F(BarraStatoTest, PaneTextsAndTooltipsHoldingMarkupShowTheMarkupAsCharacters) {
  w_.CreateStatusBar();
  StatusBarPane* p = w_.PaneInformazioniVersioneWarning;
  const std::string markup = "<b>new</b> <img src='x'> & more";
  p->SetText(markup);
  p->SetToolTip(markup);
  EXPECT_EQ(p->Text(), markup);
  // As wide as the characters, not as the bold word markup would make.
  const QFontMetrics fm(p->font());
  // A width of plain characters plus 8 pixels; rendered as markup, the tags would vanish and the
  // pane would be narrower.
  EXPECT_EQ(p->sizeHint().width(), fm.horizontalAdvance(QString::fromStdString(markup)) + 8);
  QTextDocument doc;
  // Reads the tooltip as Qt would render rich text. Getting the original characters back proves
  // that the markup was escaped, while ToolTip() still returns the text as it was given.
  doc.setHtml(p->toolTip());
  EXPECT_EQ(doc.toPlainText().toStdString(), markup);
  EXPECT_EQ(p->ToolTip(), markup);
}

TEST_F(BarraStatoTest, VersionConfigurationShowsThePanesFromPositionOne) {
  w_.CreateStatusBar();
  // Hiding the panes first means that a visible one can only come from the call below. The window
  // is never shown here, so Visible() has to report the pane's own setting.
  for (int i = 0; i < w_.StatusBar->PaneCount(); ++i) w_.StatusBar->Pane(i)->setVisible(false);
  w_.ConfigurazioneVersione();
  EXPECT_FALSE(w_.StatusBar->Pane(0)->Visible());
  for (int i = 1; i < w_.StatusBar->PaneCount(); ++i)
    EXPECT_TRUE(w_.StatusBar->Pane(i)->Visible()) << i;
}

}  // namespace
}  // namespace vardo

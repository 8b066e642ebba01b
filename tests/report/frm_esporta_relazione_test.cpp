/*
 * Writes whole calculation reports into the report window and checks what the window does while
 * the text is being written and afterwards. A model goes through RelazioneCalcoloInFinestra, which
 * runs the chapter writers and fills the document, the heading tree and the contents; the tests
 * then use commands, clicks and the theory dialog. Chapter writers, settings store, preferences,
 * language and the window itself are shared state. The fixture therefore saves or resets them
 * around each test and closes the window on both sides.
 */
#include "report/frm_esporta_relazione.h"

#include <filesystem>

#include <QApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/capitoli_teoria.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "platform/dialoghi_file.h"
#include "platform/ribbon.h"
#include "report/capitoli_teoria_relazione.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_opz.h"
#include "report/frm_esporta_vista.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

void Chiudi(FRM_ESPORTA* f) {
  if (!f) return;
  f->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ReportInTheWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Chiudi(FRM_ESPORTA::Istanza(false));
    preferenze().Relazione = RecordOpzioniRelazione{};
    // A copy of the whole writer table, because a test may replace an entry with its own function.
    salvati_ = scrittoriCapitoliRelazione();
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
  }
  void TearDown() override {
    scrittoriCapitoliRelazione() = salvati_;
    // impostazioni_ is a member of the fixture, so the earlier store must be back before it is
    // destroyed.
    InstallaArchivioImpostazioni(precedente_);
    Chiudi(FRM_ESPORTA::Istanza(false));
    preferenze().Relazione = RecordOpzioniRelazione{};
    // Tests that do not call Lingua look for Italian texts such as "Dati generali", so the
    // language must not stay as the last test set it.
    ImpostaCodiceLingua("IT");
    ImpostaTabellaLingua({});
  }
  static void Lingua(const char* codice) {
    ImpostaCodiceLingua(codice);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", codice, 3));
  }
  // A Bishop model with one soil line and the theory list of the data folder.
  static Progetto Modello() {
    Progetto p;
    p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
    p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
    p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
    LoadTheorySections(p, std::filesystem::path(VARDO_DATA_DIR) / kFileCapitoliTeoria);
    // Sections are chosen from the loaded list and by the model's method, so both have to be in
    // place before this call.
    SelectTheorySectionsAuto(p);
    return p;
  }
  // Brings the text at `posizione` to the top of the window's view.
  static void MostraPosizione(FRM_ESPORTA& f, int posizione) {
    f.TXTextControl1.ImpostaCursore(posizione);
    QApplication::processEvents();
    const QRectF r = f.Vista1()->RettangoloCursore();
    // Leaves 130 pixels above the line; near the start the value goes negative and the scroll bar
    // limits it to its minimum. Events are processed before the rectangle is read, so that it
    // reflects the current layout.
    f.Vista1()->Scorrimento()->verticalScrollBar()->setValue(static_cast<int>(r.top()) - 130);
    QApplication::processEvents();
  }
  std::map<int, ScrittoreCapitolo> salvati_;
  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
};

TEST_F(ReportInTheWindow, TheWindowHoldsBackWhileTheReportIsWritten) {
  FRM_ESPORTA* dentro = nullptr;
  // Each flag starts at the opposite of what is expected, so the checks fail if the chapter writer
  // is never run.
  bool chiusa = true, ribbonAttiva = true, documentoAttivo = true;
  int lunghezzaPrima = -1, lunghezzaDopo = -1;
  // Takes the place of chapter 2's writer, and so runs in the middle of a report. From there it
  // tries what must be refused: closing the window, the New command and a second report.
  scrittoriCapitoliRelazione()[2] = [&](const Progetto&, ContestoRelazione& c,
                                        const CapitoloRelazione&) {
    dentro = FRM_ESPORTA::Istanza(false);
    ASSERT_NE(dentro, nullptr);
    chiusa = dentro->close();
    ribbonAttiva = dentro->Ribbonbar()->isEnabled();
    documentoAttivo = dentro->AreaDocumento()->isEnabled();
    // The window's own "New" would empty the document being written.
    lunghezzaPrima = dentro->TXTextControl1.Lunghezza();
    RibbonControl* nuovo = dentro->Ribbonbar()->FindControl(0, 3);
    ASSERT_NE(nuovo, nullptr);
    // Called directly, past the disabled ribbon, so the refusal has to come from Execute itself.
    dentro->Execute(*nuovo);
    lunghezzaDopo = dentro->TXTextControl1.Lunghezza();
    EXPECT_FALSE(RelazioneCalcoloInFinestra(Modello(), "", VARDO_DATA_DIR).has_value());
    // Finding this text in the finished document shows that the report carried on after the
    // refused attempts.
    AppendReportText(*c.ControlloRelazione, "Profile\r\n", true, 0);
  };
  const auto esito = RelazioneCalcoloInFinestra(Modello(), "Studio<BR>Rossi", VARDO_DATA_DIR);
  ASSERT_TRUE(esito.has_value());
  FRM_ESPORTA* f = FRM_ESPORTA::Istanza(false);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f, dentro);
  EXPECT_FALSE(chiusa);
  EXPECT_FALSE(ribbonAttiva);
  EXPECT_FALSE(documentoAttivo);
  EXPECT_EQ(lunghezzaDopo, lunghezzaPrima);
  EXPECT_TRUE(f->Ribbonbar()->isEnabled());
  EXPECT_TRUE(f->AreaDocumento()->isEnabled());
  const std::string t = f->TXTextControl1.TestoSemplice().toStdString();
  EXPECT_NE(t.find("Profile"), std::string::npos);
  // The line break tag between the two names becomes a single space in the page header.
  EXPECT_EQ(
      f->TXTextControl1.DocumentoParte(ParteDocumento::Intestazione).toPlainText().toStdString(),
      "Studio Rossi");
  // The bookmark pane holds the report's tree.
  ASSERT_NE(f->DialogBarIn, nullptr);
  EXPECT_TRUE(f->DialogBarIn->isVisible());
  ASSERT_EQ(f->TreeView1->topLevelItemCount(), 1);
  EXPECT_EQ(f->TreeView1->topLevelItem(0)->childCount(), IndiceRelazione()->CountElenco());
  // Once written the window closes again.
  EXPECT_TRUE(f->close());
}

// A Spencer report written after a Bishop report was saved is a new report: the caption goes
// back to the window's own (the saved name kept its case while it stood), and Save proposes no
// name, so the Bishop file is not overwritten by accident.
TEST_F(ReportInTheWindow, ARewrittenReportIsNotSavedOverTheEarlierFile) {
  Lingua("EN");
  QTemporaryDir cartella;
  const std::string bishop = cartella.filePath("Bishop Report.txt").toStdString();
  std::vector<RichiestaDialogoFile> richieste;
  // The dialog answers with the current value, so clearing it later turns the same function into a
  // cancel.
  std::string risposta = bishop;
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    richieste.push_back(r);
    return risposta;
  });
  ASSERT_TRUE(RelazioneCalcoloInFinestra(Modello(), "", VARDO_DATA_DIR).has_value());
  FRM_ESPORTA* f = FRM_ESPORTA::Istanza(false);
  ASSERT_NE(f, nullptr);
  // Entry 302 of the language table is the window's own caption, so it is read after Lingua has
  // loaded the table.
  const QString proprio = QString::fromStdString(TestoLingua(302, ""));
  EXPECT_EQ(f->windowTitle(), proprio);
  f->Execute(*f->Ribbonbar()->FindControl(0, 50));
  EXPECT_EQ(f->windowTitle().toStdString(), bishop);

  Progetto spencer = Modello();
  spencer.ModelloSezione.MetodoCalcolo = kMetodoSpencer;
  // The window is still open, so the second report goes into the same one and f stays valid.
  ASSERT_TRUE(RelazioneCalcoloInFinestra(spencer, "", VARDO_DATA_DIR).has_value());
  EXPECT_EQ(f->windowTitle(), proprio);
  risposta.clear();  // the user looks at the proposal and cancels
  f->Execute(*f->Ribbonbar()->FindControl(0, 5));
  ASSERT_FALSE(richieste.empty());
  EXPECT_TRUE(richieste.back().nomeFile.empty()) << richieste.back().nomeFile;
  // The function refers to local variables, so it must not outlive the test.
  ImpostaRispostaDialogoFile({});
}

TEST_F(ReportInTheWindow, TheoryDialog) {
  Lingua("EN");
  Progetto p = Modello();
  ASSERT_EQ(p.CapitoliTeoria.size(), 12u);
  FRM_ESPORTA_OPZ d(p);
  EXPECT_EQ(d.windowTitle(), "BookMark");
  EXPECT_EQ(d.size(), QSize(311, 419));
  EXPECT_EQ(d.ListBox1->geometry(), QRect(7, 6, 296, 374));
  EXPECT_EQ(d.PushButtonSelTutto->text(), "Select all");
  EXPECT_EQ(d.PushButton1->text(), "Deselect all");
  EXPECT_EQ(d.PushSelectAuto->text(), "Auto");
  EXPECT_EQ(d.PushButton2->text(), "Close");
  // Ticks as the list shows them, one character a row, X for ticked. scelte gives the project's
  // own flags in the same form, so comparing the two strings shows whether list and project agree.
  auto spunte = [&d] {
    std::string s;
    for (int i = 0; i < d.ListBox1->count(); ++i)
      s += d.ListBox1->item(i)->checkState() == Qt::Checked ? 'X' : '.';
    return s;
  };
  auto scelte = [&p] {
    std::string s;
    for (const RecordCapitoloTeoria& c : p.CapitoliTeoria) s += c.Incluso != 0 ? 'X' : '.';
    return s;
  };
  EXPECT_EQ(d.ListBox1->item(2)->text(), "Bishop");
  // Rows 2 and 10 are ticked, counting from 0; row 2 is Bishop, the model's method.
  EXPECT_EQ(spunte(), "..X.......X.");
  // A tick acts on the project's list at once.
  d.ListBox1->item(5)->setCheckState(Qt::Checked);
  d.ListBox1->item(2)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(scelte(), ".....X....X.");
  d.PushButton1->click();
  EXPECT_EQ(scelte(), "............");
  EXPECT_EQ(spunte(), scelte());
  d.PushButtonSelTutto->click();
  EXPECT_EQ(scelte(), "XXXXXXXXXXXX");
  EXPECT_EQ(spunte(), scelte());
  d.PushSelectAuto->click();
  // Auto starts again from the model and drops the choices made by hand.
  EXPECT_EQ(scelte(), "..X.......X.");
  EXPECT_EQ(spunte(), scelte());

  for (const char* lingua : {"EN", "IT"}) {
    Lingua(lingua);
    FRM_ESPORTA_OPZ schermata(p);
    schermata.show();
    QApplication::processEvents();
    if (std::string(lingua) == "IT") {
      EXPECT_EQ(schermata.PushButton1->text(), "Deseleziona tutto");
    }
    // The caption's width in the button's own font plus 2 pixels must fit in both languages;
    // Italian needs more room, as "Deseleziona tutto" against "Deselect all" shows.
    for (QPushButton* b :
         {schermata.PushButtonSelTutto, schermata.PushButton1, schermata.PushButton2})
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 2, b->width())
          << b->text().toStdString();
    SalvaScreenshot(schermata, std::string(lingua) == "IT" ? "theory-sections-dialog-it"
                                                           : "theory-sections-dialog");
  }
}

TEST_F(ReportInTheWindow, Screenshots) {
  for (const char* lingua : {"EN", "IT"}) {
    Lingua(lingua);
    preferenze().Relazione.CenniTeoriciRelazione = 1;
    // The theory text follows the stored language setting and not the loaded table, so both are
    // set.
    archivioImpostazioni().Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", lingua);
    Progetto p;
    ASSERT_TRUE(
        CaricaProgetto(p, std::string(VARDO_DATA_DIR) + "/../examples/fredlund_krahn_1.sta"));
    p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
    LoadTheorySections(p, std::filesystem::path(VARDO_DATA_DIR) / kFileCapitoliTeoria);
    SelectTheorySectionsAuto(p);
    const auto esito =
        RelazioneCalcoloInFinestra(p, "Studio Rossi<BR>Via Roma 1, Milano", VARDO_DATA_DIR);
    ASSERT_TRUE(esito.has_value());
    FRM_ESPORTA* f = FRM_ESPORTA::Istanza(false);
    ASSERT_NE(f, nullptr);
    f->showNormal();
    f->resize(1280, 900);
    QApplication::processEvents();
    const QString suffisso = std::string(lingua) == "IT" ? "-it" : "";
    const QString t = f->TXTextControl1.TestoSemplice();
    const int generali = t.indexOf(QString::fromStdString(TestoLingua(538, "Metodo di calcolo")));
    ASSERT_GE(generali, 0);
    MostraPosizione(*f, generali);
    SalvaScreenshot(*f, "report-general-data" + suffisso);
    // The contents' title, before its own line at the end.
    const QString titolo = QString::fromStdString(TestoLingua(1005, "Indice"));
    // The title occurs above the contents and again in its own line at their end. The last hit is
    // that line, so the search goes on from one character before it: with hits at 5000 and 5900 it
    // resumes at 5899 and returns 5000.
    const int indice = t.lastIndexOf(titolo, t.lastIndexOf(titolo) - 1);
    ASSERT_GE(indice, 0);
    MostraPosizione(*f, indice);
    SalvaScreenshot(*f, "report-contents" + suffisso);
    Chiudi(f);
  }
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

TEST_F(ReportInTheWindow, TheUsersSettingsReachTheReport) {
  preferenze().Relazione.CenniTeoriciRelazione = 1;
  preferenze().Relazione.ColoreIntestazioneTabelle = 0;
  preferenze().Relazione.StileCelleTabelle = 1;
  // The stored language names the theory text; one that is no language code names none.
  for (const char* lingua : {"en", "../x"}) {
    archivioImpostazioni().Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", lingua);
    const ImpostazioniRelazioneCalcolo imp = ImpostazioniRelazioneUtente(VARDO_DATA_DIR);
    EXPECT_EQ(imp.lingua, lingua);
    EXPECT_TRUE(imp.teoria);
    EXPECT_EQ(imp.stileCelleTabelle, 1);
    ASSERT_TRUE(RelazioneCalcoloInFinestra(Modello(), "", VARDO_DATA_DIR).has_value());
    const std::string t = FRM_ESPORTA::Istanza(false)->TXTextControl1.TestoSemplice().toStdString();
    // The theory title must be there for "en" and absent for "../x", while the report itself is
    // written in both cases.
    EXPECT_EQ(t.find("Bishop's simplified method") != std::string::npos,
              std::string(lingua) == "en")
        << lingua;
  }
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

TEST_F(ReportInTheWindow, ContentsLinksAndTreeNodesJumpToTheirHeadings) {
  ASSERT_TRUE(RelazioneCalcoloInFinestra(Modello(), "", VARDO_DATA_DIR).has_value());
  FRM_ESPORTA* f = FRM_ESPORTA::Istanza(false);
  ASSERT_NE(f, nullptr);
  f->showNormal();
  f->resize(1280, 900);
  QApplication::processEvents();
  TextControl& d = f->TXTextControl1;
  const int titolo = FindMarkerField(d, "Dati generali");
  ASSERT_NE(titolo, kMarcatoreAssente);
  QScrollBar* scorrimento = f->Vista1()->Scorrimento()->verticalScrollBar();

  // A click on the contents line.
  const QTextCursor riga = d.Documento().find(QStringLiteral("1.Dati generali"));
  ASSERT_FALSE(riga.isNull());
  // Three characters in, the cursor is inside the line, so its rectangle gives a point to click on
  // the link.
  MostraPosizione(*f, riga.selectionStart() + 3);
  const int inIndice = scorrimento->value();
  const QPoint punto = f->Vista1()->RettangoloCursore().center().toPoint();
  QTest::mouseClick(f->Vista1(), Qt::LeftButton, {}, punto);
  QApplication::processEvents();
  EXPECT_EQ(d.CursoreDocumento().selectionStart(), titolo);
  // The contents come after this heading, so the jump to it scrolls up.
  EXPECT_LT(scorrimento->value(), inIndice);

  // A click on the tree's node.
  MostraPosizione(*f, riga.selectionStart());
  ASSERT_GE(f->TreeView1->topLevelItem(0)->childCount(), 1);
  QTreeWidgetItem* nodo = f->TreeView1->topLevelItem(0)->child(0);
  EXPECT_EQ(nodo->text(0), "Dati generali");
  emit f->TreeView1->itemClicked(nodo, 0);
  QApplication::processEvents();
  EXPECT_EQ(d.CursoreDocumento().selectionStart(), titolo);
  EXPECT_LT(scorrimento->value(), inIndice);
}

}  // namespace
}  // namespace vardo

/*
 * Exercises the report window through its ribbon commands, once with English and once with Italian
 * texts. The fixture loads the language table, takes the shared window and gives it two short
 * lines. A test then installs a function that answers the file or print dialog, runs a command by
 * its id and looks at the document, the collected messages or the files written. PDF and ODT
 * output is read back with outside programs such as pdftotext and soffice. Dialog answers and the
 * document converter are global state, so they have to be removed again before the next test.
 */
#include "report/frm_esporta_dialoghi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextTable>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/finestra_modale.h"
#include "../support/relazione_prova.h"
#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/convertitore_libreoffice.h"
#include "platform/dialoghi_file.h"
#include "platform/programma_esterno.h"
#include "platform/ribbon.h"
#include "report/frm_esporta.h"

namespace vardo {
namespace {

// Gives the program's standard output, or "failed: " and the reason when the run did not succeed.
// A check that some text is absent would also pass on a failed run, so it needs a check for text
// that is present beside it.
std::string Esegui(const std::string& programma, std::vector<std::string> argomenti) {
  RichiestaProgramma r;
  r.programma = programma;
  r.argomenti = std::move(argomenti);
  const EsitoProgramma e = EseguiProgramma(r);
  return e.Riuscito() ? e.uscitaStandard : "failed: " + e.descrizione;
}

class ReportDialogs : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ImpostaCodiceLingua(GetParam());
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", GetParam(), 3));
    f_ = FRM_ESPORTA::Istanza();
    f_->resize(1100, 760);
    f_->TXTextControl1.ImpostaTesto("");
    // These lines fix the offsets the tests use, each line break counting as one position: "Alpha"
    // starts at 0, "beta" at 6, the second "alpha" at 11, "Gamma" at 17 and the last "alpha" at
    // 23. Changing the text means changing those positions too.
    f_->TXTextControl1.InserisciTesto("Alpha beta alpha\r\nGamma alpha\r\n");
    f_->setWindowTitle("Report");
  }
  void TearDown() override {
    ImpostaRispostaDialogoFile({});
    ImpostaRispostaDialogoStampa({});
    SetPopupBarHook({});
    // The default answer must let the window close: after hand edits close() asks about them, and
    // a cancelling answer would leave the window and its text to the next test.
    porta_.RispostaPredefinita = Risposta::No;
    f_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3);
    ImpostaCodiceLingua("IT");
  }
  void Comando(int id) { f_->Execute(*f_->Ribbonbar()->FindControl(0, id)); }
  std::string Nome(const char* base) const { return std::string(base) + "-" + GetParam(); }
  bool Inglese() const { return std::string(GetParam()) == "EN"; }

  RisponditoreTest porta_;
  FRM_ESPORTA* f_ = nullptr;
  QTemporaryDir dir_;
};

INSTANTIATE_TEST_SUITE_P(Languages, ReportDialogs, ::testing::Values("EN", "IT"));

TEST_P(ReportDialogs, PrintOffersAllPagesAndPrintsTheChosenRangeAndCopies) {
  TrePagineProva(f_->TXTextControl1);
  ASSERT_EQ(f_->TXTextControl1.NumeroPagine(), 3);
  const QString pdf = dir_.filePath("stampa.pdf");
  RichiestaStampa offerta;
  // Stands in for the print dialog. The request arrives filled with the proposal, which is copied
  // before it is changed; the values left in it are what gets printed, and true means confirmed.
  ImpostaRispostaDialogoStampa([&](QPrinter& p, RichiestaStampa& r) {
    offerta = r;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    r.daPagina = 2;
    r.aPagina = 3;
    r.copie = 2;
    return true;
  });
  Comando(7);
  EXPECT_EQ(offerta.daPagina, 1);
  EXPECT_EQ(offerta.aPagina, 3);
  EXPECT_EQ(offerta.massima, 3);
  EXPECT_EQ(offerta.copie, 1);
  EXPECT_TRUE(porta_.messaggi.empty());
  // Pages 2 to 3 are two pages, printed twice: 2 x 2 = 4 pages in the PDF.
  EXPECT_NE(Esegui("/usr/bin/pdfinfo", {pdf.toStdString()}).find("Pages:           4"),
            std::string::npos);
  const std::string testo = Esegui("/usr/bin/pdftotext", {pdf.toStdString(), "-"});
  // Finding page 2's body proves that text was extracted at all, which gives the absence of page 1
  // its meaning.
  EXPECT_NE(testo.find("Body of page 2"), std::string::npos) << testo;
  EXPECT_EQ(testo.find("Body of page 1"), std::string::npos);
  EXPECT_NE(testo.find("Pag 3"), std::string::npos);

  // Cancels of the print and image dialogs are silent.
  ImpostaRispostaDialogoStampa([](QPrinter&, RichiestaStampa&) { return false; });
  Comando(7);
  ImpostaRispostaDialogoFile([](const RichiestaDialogoFile&) { return std::string(); });
  Comando(48);
  EXPECT_TRUE(porta_.messaggi.empty());
}

TEST_P(ReportDialogs, ImageGoesInAtFullSizeOrTellsWhyNot) {
  const QString png = dir_.filePath("figura.png");
  QImage img(60, 30, QImage::Format_RGB32);
  img.fill(Qt::blue);
  // 3780 dots per metre times 0.0254 is 96.01 dpi, so a size worked out from the resolution comes
  // to about 59.99 instead of 60; the tolerance of 0.05 below allows for it.
  img.setDotsPerMeterX(3780);  // 96 dpi
  img.setDotsPerMeterY(3780);
  ASSERT_TRUE(img.save(png));
  QFile rotta(dir_.filePath("rotta.png"));
  ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
  rotta.write("not a picture");
  rotta.close();
  std::vector<RichiestaDialogoFile> richieste;
  std::string risposta = png.toStdString();
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    richieste.push_back(r);
    return risposta;
  });
  f_->TXTextControl1.ImpostaCursore(5);
  Comando(48);
  ASSERT_EQ(richieste.size(), 1u);
  EXPECT_EQ(richieste[0].titolo, Inglese() ? "Insert Image" : "Inserisci immagine");
  EXPECT_NE(richieste[0].filtro.find("*.png"), std::string::npos);
  EXPECT_TRUE(porta_.messaggi.empty());
  QTextCursor c(&f_->TXTextControl1.Documento());
  // charFormat() describes the character before the cursor: the image went in at 5, right after
  // "Alpha", so its format is read at 6.
  c.setPosition(6);
  ASSERT_TRUE(c.charFormat().isImageFormat());
  EXPECT_NEAR(c.charFormat().toImageFormat().width(), 60, 0.05);
  EXPECT_NEAR(c.charFormat().toImageFormat().height(), 30, 0.05);

  risposta = rotta.fileName().toStdString();
  Comando(48);
  ASSERT_EQ(porta_.messaggi.size(), 1u);
  if (Inglese()) {
    EXPECT_EQ(porta_.messaggi[0].rfind("Cannot Insert image: " + risposta + ". Error ", 0), 0u)
        << porta_.messaggi[0];
  }
}

TEST_P(ReportDialogs, FindWrapsAndReplaceAllCounts) {
  f_->TXTextControl1.ImpostaCursore(12);  // past the second "alpha"'s start
  // The first function runs the command that opens the dialog, the second works on the dialog
  // while it is open. The result tells whether the dialog was seen; without it the checks inside
  // could be skipped unnoticed.
  const bool visto = ChiudiFinestraModale<DialogoTrova>(
      [&] { Comando(16); },
      [&](DialogoTrova& d) {
        EXPECT_EQ(d.Sostituisci, nullptr);
        d.Trova->setText("gamma");
        // Case is ignored here, so the search from 12 finds "Gamma" at 17. There is no other
        // match, and the second search comes round to 17 again.
        d.CercaSuccessivo();
        d.CercaSuccessivo();  // past the end: wraps back to the same one
        SalvaScreenshot(d, QString::fromStdString(Nome("report-find")));
      });
  ASSERT_TRUE(visto);
  ASSERT_EQ(porta_.messaggi.size(), 1u);
  EXPECT_EQ(f_->TXTextControl1.CursoreDocumento().selectedText(), "Gamma");
  porta_.messaggi.clear();

  ChiudiFinestraModale<DialogoTrova>([&] { Comando(17); },
                                     [&](DialogoTrova& d) {
                                       ASSERT_NE(d.Sostituisci, nullptr);
                                       d.Trova->setText("alpha");
                                       d.Sostituisci->setText("delta");
                                       // With case respected, "Alpha" at 0 is left alone and the
                                       // matches at 11 and 23 are replaced, hence the count of 2;
                                       // ignoring case would give 3.
                                       d.Maiuscole->setChecked(true);
                                       SalvaScreenshot(
                                           d, QString::fromStdString(Nome("report-find-replace")));
                                       d.SostituisciOgni();
                                     });
  ASSERT_EQ(porta_.messaggi.size(), 1u);
  EXPECT_NE(porta_.messaggi[0].find(": 2"), std::string::npos) << porta_.messaggi[0];
  EXPECT_EQ(f_->TXTextControl1.TestoSemplice(), "Alpha beta delta\nGamma delta\n");
  EXPECT_TRUE(f_->ModificheAMano());
}

TEST_P(ReportDialogs, TableDialogsInsertAndFormat) {
  f_->TXTextControl1.ImpostaCursore(6);
  ChiudiFinestraModale<DialogoInserisciTabella>(
      [&] { Comando(35); },
      [&](DialogoInserisciTabella& d) {
        d.Righe->setValue(3);
        d.Colonne->setValue(4);
        SalvaScreenshot(d, QString::fromStdString(Nome("report-table-insert")));
        d.accept();
      });
  // The cursor is left inside the new table, which lets the properties command find it. The
  // document owns the table object, so the pointer is not deleted here.
  QTextTable* t = f_->TXTextControl1.CursoreDocumento().currentTable();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rows(), 3);
  EXPECT_EQ(t->columns(), 4);
  EXPECT_TRUE(f_->TXTextControl1.TestoSemplice().startsWith("Alpha "));
  RibbonControl& proprieta = *f_->Ribbonbar()->FindControl(0, 49);
  // The enabled state is kept in the control and worked out by Update, so it has to be refreshed
  // before it is read, here and after the cursor leaves the table.
  f_->Update(proprieta);
  EXPECT_TRUE(proprieta.Enabled());

  ChiudiFinestraModale<DialogoProprietaTabella>(
      [&] { Comando(49); },
      [&](DialogoProprietaTabella& d) {
        EXPECT_TRUE(d.Bordo->isChecked());
        // The width list has one row for each table column: 4, though the table has 3 rows.
        ASSERT_EQ(d.Larghezze->rowCount(), 4);
        d.Bordo->setChecked(false);
        d.Larghezze->item(0, 0)->setText("3,5");
        d.ConSfondo->setChecked(true);
        d.Colore = QColor(0xFF, 0xFF, 0x00);
        SalvaScreenshot(d, QString::fromStdString(Nome("report-table-dialogs")));
        d.accept();
      });
  const QTextTableCellFormat cella = t->cellAt(0, 0).format().toTableCellFormat();
  EXPECT_EQ(cella.topBorderStyle(), QTextFrameFormat::BorderStyle_None);
  EXPECT_EQ(cella.background().color(), QColor(0xFF, 0xFF, 0x00));
  EXPECT_NE(t->cellAt(1, 1).format().background().color(), QColor(0xFF, 0xFF, 0x00));
  const QTextLength l = t->format().columnWidthConstraints().value(0);
  // A centimetre is about 567 twips, so 3.5 cm is 1984.5; DaTwipCm turns that into the unit the
  // column widths are held in.
  EXPECT_NEAR(l.rawValue(), DaTwipCm(3.5 * 567), 0.5);

  // Outside a table the properties are off.
  f_->TXTextControl1.ImpostaCursore(0);
  f_->Update(proprieta);
  EXPECT_FALSE(proprieta.Enabled());
}

TEST_P(ReportDialogs, RightButtonShowsMenuAndMiniToolbar) {
  f_->show();
  QApplication::processEvents();
  std::vector<PopupBarEntry> voci;
  bool miniBarVisibile = false;
  // Replaces the menu: the entries and the toolbar's visibility are noted at the moment the menu
  // would be open. Returning 0, which is none of the four ids, chooses nothing.
  SetPopupBarHook([&](const std::vector<PopupBarEntry>& v) {
    voci = v;
    miniBarVisibile = f_->MiniBar && f_->MiniBar->isVisible();
    return 0;
  });
  f_->RilascioPulsante(2);
  ASSERT_EQ(voci.size(), 4u);
  EXPECT_EQ(voci[0].id, 26);
  EXPECT_EQ(voci[1].id, 9);
  EXPECT_EQ(voci[2].id, 25);
  EXPECT_EQ(voci[3].id, 19);
  for (const auto& v : voci) EXPECT_FALSE(v.caption.empty()) << v.id;
  EXPECT_TRUE(miniBarVisibile);
  EXPECT_FALSE(f_->MiniBar->isVisible());  // closed with the menu

  // The real menu at a point of the page, pictured with the mini toolbar above it.
  SetPopupBarHook({});
  // Keeps the pointer off the mini toolbar, which would otherwise stay open after the menu closes.
  QCursor::setPos(0, 0);
  const QPoint dove = f_->mapToGlobal(QPoint(330, 320));
  bool menuVisto = false;
  // The call below blocks while the menu is open, so the timer is set beforehand and fires from
  // the menu's own event loop; closing the menu is what lets the call return. If no menu is up,
  // menuVisto stays false and the check after the call fails.
  QTimer::singleShot(150, [&] {
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu) return;
    menuVisto = true;
    // The menu and the toolbar are windows of their own and not part of this grab, so their
    // pictures are painted in at their places, moved from screen to window coordinates.
    QImage quadro = f_->grab().toImage();
    QPainter p(&quadro);
    p.drawPixmap(f_->mapFromGlobal(f_->MiniBar->pos()), f_->MiniBar->grab());
    p.drawPixmap(f_->mapFromGlobal(menu->pos()), menu->grab());
    p.end();
    SalvaScreenshot(quadro, QString::fromStdString(Nome("report-context-menu")));
    menu->close();
  });
  f_->MostraMenuContestuale(dove);
  EXPECT_TRUE(menuVisto);
  EXPECT_FALSE(f_->MiniBar->isVisible());

  // A click on the mini toolbar closes the menu first: the toolbar stays for it, and goes when
  // the pointer leaves it.
  QTimer::singleShot(150, [&] {
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu) return;
    // The order matters: when the menu goes, the pointer already has to be over the toolbar, since
    // that decides whether the toolbar stays.
    QCursor::setPos(f_->MiniBar->frameGeometry().center());
    menu->close();
  });
  f_->MostraMenuContestuale(dove);
  EXPECT_TRUE(f_->MiniBar->isVisible());
  QEvent uscita(QEvent::Leave);
  QApplication::sendEvent(f_->MiniBar, &uscita);
  EXPECT_FALSE(f_->MiniBar->isVisible());
  QCursor::setPos(0, 0);

  // The mini toolbar's font box sets the selection's font.
  auto* carattere = f_->MiniBar->findChild<QComboBox*>("MiniBarFontFace");
  ASSERT_NE(carattere, nullptr);
  EXPECT_EQ(carattere->currentText(), "Tahoma");
  EXPECT_EQ(carattere->width(), 74);
  // This is a reference to the document's own cursor: moving it selects "Alpha" in the window,
  // with no need to set it back.
  QTextCursor& c = f_->TXTextControl1.CursoreDocumento();
  c.setPosition(0);
  c.setPosition(5, QTextCursor::KeepAnchor);
  EXPECT_EQ(carattere->count(), 0);
  carattere->setEditText("Courier New");
  emit carattere->lineEdit()->returnPressed();
  QTextCursor prova(&f_->TXTextControl1.Documento());
  prova.setPosition(3);
  EXPECT_EQ(prova.charFormat().fontFamilies().toStringList().value(0), "Courier New");
}

TEST_P(ReportDialogs, UnsavedHandEditsAskBeforeNew) {
  // A report just written (through the port, not by hand) asks nothing.
  Comando(3);
  EXPECT_TRUE(porta_.domande.empty());
  EXPECT_EQ(f_->TXTextControl1.Lunghezza(), 0);

  const QString txt = dir_.filePath("salvato.txt");
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return txt.toStdString(); });
  // Cancel keeps the text, No drops it, Yes saves and then drops it. Yes has to come last, because
  // its file stays on disk and the other two cases check that none exists.
  const struct {
    Risposta risposta;
    bool svuotato, salvato;
  } casi[] = {
      {Risposta::Annulla, false, false}, {Risposta::No, true, false}, {Risposta::Si, true, true}};
  for (const auto& k : casi) {
    f_->TXTextControl1.ImpostaTesto("");
    f_->TXTextControl1.InserisciTesto("Written\r\n");
    f_->EditSelectAll();
    Comando(27);  // a hand edit: bold
    ASSERT_TRUE(f_->ModificheAMano());
    porta_.domande.clear();
    porta_.Rispondi(k.risposta);
    Comando(3);
    EXPECT_EQ(porta_.domande.size(), 1u);
    EXPECT_EQ(f_->TXTextControl1.Lunghezza() == 0, k.svuotato);
    EXPECT_EQ(QFile::exists(txt), k.salvato);
  }
  // The close box (and Exit, which closes) asks the same; Cancel keeps the window and its text.
  f_->TXTextControl1.InserisciTesto("More\r\n");
  f_->EditSelectAll();
  Comando(28);
  porta_.domande.clear();
  porta_.Rispondi(Risposta::Annulla);
  EXPECT_FALSE(f_->close());
  EXPECT_EQ(porta_.domande.size(), 1u);
  EXPECT_EQ(FRM_ESPORTA::Istanza(false), f_);
  porta_.Rispondi(Risposta::Annulla);
  Comando(8);
  EXPECT_EQ(porta_.domande.size(), 2u);
  EXPECT_EQ(FRM_ESPORTA::Istanza(false), f_);
  EXPECT_TRUE(f_->TXTextControl1.TestoSemplice().contains("More"));
}

// A report saved as DOCX and opened again in the window, then exported to PDF and page 1
// rendered for review.
TEST_P(ReportDialogs, DocxRoundTripAndExportedPage) {
  ConvertitoreLibreOffice conv;
  ASSERT_TRUE(conv.Disponibile());
  // Registered by address, so it has to be taken out at the end, before conv goes out of scope.
  ImpostaConvertitoreDocumenti(&conv);
  TextControl& t = f_->TXTextControl1;
  TrePagineProva(t);
  t.ImpostaCursore(0);
  t.ImpostaGrassetto(true);
  t.InserisciTesto("1 Data\r\n");
  t.ImpostaGrassetto(false);
  const int tab = TabellaProva(t);
  // Rows added to a bordered table are bordered too, the bottom line moving down with them.
  ASSERT_EQ(t.InserisciRiga(tab, 3), EsitoTesto::Ok);
  ASSERT_EQ(t.ImpostaTestoCella(tab, 3, 1, "Sand"), EsitoTesto::Ok);
  {
    QTextCursor c(&t.Documento());
    // InizioCella counts from 1 and Qt's positions from 0, hence the subtraction. In the same way
    // cell (2, 1) in Qt's numbering is row 3, column 2 of the calls above.
    c.setPosition(t.InizioCella(tab, 3, 2) - 1);
    ASSERT_NE(c.currentTable(), nullptr);
    const QTextTableCellFormat nuova = c.currentTable()->cellAt(2, 1).format().toTableCellFormat();
    const QTextTableCellFormat sopra = c.currentTable()->cellAt(1, 1).format().toTableCellFormat();
    EXPECT_EQ(nuova.bottomBorder(), 1);
    EXPECT_EQ(nuova.rightBorder(), 1);
    EXPECT_EQ(sopra.bottomBorder(), 0);  // the new row's top line serves
  }
  f_->show();
  QApplication::processEvents();
  SalvaScreenshot(*f_, QString::fromStdString(Nome("report-table-borders")));
  const QString docx = dir_.filePath("giro.docx");
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return docx.toStdString(); });
  Comando(50);
  ASSERT_TRUE(porta_.messaggi.empty()) << porta_.messaggi[0];
  EXPECT_EQ(f_->windowTitle(), docx);
  Comando(4);
  ASSERT_TRUE(porta_.messaggi.empty()) << porta_.messaggi[0];
  EXPECT_EQ(f_->windowTitle(), "giro.docx");
  EXPECT_TRUE(t.TestoSemplice().contains("Body of page 2"));
  f_->show();
  QApplication::processEvents();
  SalvaScreenshot(*f_, QString::fromStdString(Nome("report-docx-reopened")));

  const QString pdf = dir_.filePath("pagina.pdf");
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return pdf.toStdString(); });
  TrePagineProva(t);
  Comando(52);
  ASSERT_TRUE(QFile::exists(pdf));
  // The ending decides, not the dialog's filter: an export named .doc is a Word 97 file.
  const QString doc = dir_.filePath("esportato.doc");
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return doc.toStdString(); });
  Comando(52);
  QFile letto(doc);
  ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
  EXPECT_EQ(letto.read(4), QByteArray("\xD0\xCF\x11\xE0", 4));
  // In the test's own folder: the language runs go side by side.
  const QString png = dir_.filePath("pagina");
  // The -singlefile option leaves the page number out of the name, so the picture is pagina.png,
  // the file opened next. The result of the run is not looked at; a failure shows as a null image.
  Esegui("/usr/bin/pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile",
                               pdf.toStdString(), png.toStdString()});
  const QImage pagina(png + ".png");
  ASSERT_FALSE(pagina.isNull());
  SalvaScreenshot(pagina, QString::fromStdString(Nome("report-export-page-1")));
  QFile::remove(png + ".png");
  ImpostaConvertitoreDocumenti(nullptr);
}

// Save as with a name ending in .odt writes an OpenDocument text (it wrote plain text before),
// with LibreOffice installed and without it; LibreOffice reads it back, and so does the window.
TEST_P(ReportDialogs, SaveAsOdtWritesAnOpenDocumentThatLibreOfficeReads) {
  ConvertitoreLibreOffice conv;
  ASSERT_TRUE(conv.Disponibile());
  for (const bool conLibreOffice : {true, false}) {
    SCOPED_TRACE(conLibreOffice);
    ImpostaConvertitoreDocumenti(conLibreOffice ? &conv : nullptr);
    TextControl& t = f_->TXTextControl1;
    TrePagineProva(t);
    const QString odt = dir_.filePath(conLibreOffice ? "relazione.odt" : "qt.odt");
    ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return odt.toStdString(); });
    Comando(50);
    ASSERT_TRUE(porta_.messaggi.empty()) << porta_.messaggi[0];
    QFile f(odt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.startsWith("PK"));  // a zipped package, not the text
    // An OpenDocument package holds its mimetype entry first and uncompressed, so the type can be
    // found in the raw bytes.
    EXPECT_TRUE(dati.contains("application/vnd.oasis.opendocument.text"));
    // LibreOffice's own reading of the file, as plain text.
    const QString uscita = dir_.filePath(conLibreOffice ? "letto-lo" : "letto-qt");
    QDir().mkpath(uscita);
    // A user profile of its own keeps this run apart from a LibreOffice that is already running,
    // which would otherwise take over the request. The text lands in the output folder under the
    // source's base name, such as letto-lo/relazione.txt.
    Esegui("/usr/bin/soffice",
           {"--headless", "--norestore",
            "-env:UserInstallation=file://" + dir_.filePath("profilo").toStdString(),
            "--convert-to", "txt:Text", "--outdir", uscita.toStdString(), odt.toStdString()});
    QFile txt(QDir(uscita).filePath(QFileInfo(odt).completeBaseName() + ".txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(txt.readAll()).contains("Body of page 2"));
  }
  // The window opens it again (through LibreOffice).
  ImpostaConvertitoreDocumenti(&conv);
  // Emptied first, so that the text found afterwards must have come from the file.
  f_->TXTextControl1.ImpostaTesto("");
  ImpostaRispostaDialogoFile(
      [&](const RichiestaDialogoFile&) { return dir_.filePath("relazione.odt").toStdString(); });
  Comando(4);
  ASSERT_TRUE(porta_.messaggi.empty()) << porta_.messaggi[0];
  EXPECT_TRUE(f_->TXTextControl1.TestoSemplice().contains("Body of page 2"));
  ImpostaConvertitoreDocumenti(nullptr);
}

}  // namespace
}  // namespace vardo

/*
 * Drives the soil layer dialog FRM_GEOTEC through its grid, keys, buttons and menu handlers, and
 * checks the result both in the cells and in the project. The fixture supplies a three-layer
 * project and stands in for the user's answers, the colour picker and the undo snapshot, so tests
 * can script replies and count calls. A typical test sets project fields, builds the dialog, edits
 * cells, then clicks Commandg3 (OK) or Commandg4 (Cancel) and compares the project. Fields that
 * affect the display are set before the dialog is built, because opening fills the grid from them.
 * Layers and grid rows count from 1, with the headings in row 0.
 */
#include "soils/frm_geotec.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "fixture_strati.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/scelta_colore.h"

namespace vardo {
namespace {

class LayersWindow : public ::testing::Test {
 protected:
  // The two lambdas keep a pointer to this fixture and read its members when called, so a test can
  // change coloreRisposta or read fotografie at any moment while the dialog is open.
  void SetUp() override {
    p = test::ProgettoTreStrati();
    ImpostaUnita(p);
    FRM_GEOTEC::ImpostaCartellaDati(VARDO_DATA_DIR);
    ImpostaRispostaSceltaColore([this](QWidget*, const QColor&) { return coloreRisposta; });
    InstallaFotografiaAnnulla([this](Progetto&) { ++fotografie; });
  }
  // The hooks are static and would outlive the test, still pointing at a destroyed fixture or at a
  // test's local variables. The two window hooks are cleared here as well, although only one test
  // installs them.
  void TearDown() override {
    ImpostaRispostaSceltaColore({});
    FRM_GEOTEC::ImpostaApriSovrapressione({});
    FRM_GEOTEC::ImpostaApriDatiDEM({});
    InstallaFotografiaAnnulla({});
  }

  // Selects whole grid rows as a click on the row header does.
  static void SelezionaRighe(FRM_GEOTEC& f, int r1, int r2) {
    // Column 0 is the row header, so a whole row runs from column 1 to kColonneGrigliaStrati - 1.
    // The dialog treats this selection as a layer, and a narrower one as plain cells.
    f.Fg2->SetSelection(r1, 1, r2, kColonneGrigliaStrati - 1);
  }
  static QString Cella(FRM_GEOTEC& f, int r, int c) { return f.Fg2->TextMatrix(r, c); }
  // Clicks the "..." button of a cell as a person does.
  static void Pulsante(FRM_GEOTEC& f, int r, int c) {
    f.show();
    // item() is Qt's own call and counts from 0, while the grid's other calls count from 1, hence
    // the - 1. Scrolling first brings the cell into the viewport, where the click has to land.
    f.Fg2->scrollToItem(f.Fg2->item(r - 1, c - 1));
    const QRect b = f.Fg2->CellButtonRect(r, c);
    // A fatal assertion leaves only this helper, not the calling test: the click is skipped and
    // the test goes on, already marked as failed.
    ASSERT_FALSE(b.isEmpty());
    QTest::mouseClick(f.Fg2->viewport(), Qt::LeftButton, {}, b.center());
  }

  Progetto p;
  RisponditoreTest risposte;
  // Empty stands for a cancelled colour picker.
  std::optional<QColor> coloreRisposta;
  // Snapshot calls so far; a test reads it to tell an edit that can be undone from one that
  // changed nothing.
  int fotografie = 0;
};

TEST_F(LayersWindow, OpeningShowsOneRowPerLayerWithSpareRowsAndTheDisplayUnits) {
  FRM_GEOTEC f(p);
  EXPECT_EQ(Cella(f, 1, kColNumero), "1");
  EXPECT_EQ(Cella(f, 3, kColNumero), "3");
  EXPECT_EQ(Cella(f, 4, kColNumero), "");
  // Row 4 is the first empty one, so more than 14 rows means at least ten further spare rows below
  // it.
  EXPECT_GT(f.Fg2->Rows(), 4 + 10);
  EXPECT_EQ(Cella(f, 2, kColPeso), "1900");
  EXPECT_EQ(Cella(f, 3, kColDescrizione), "Argilla");
  EXPECT_EQ(Cella(f, 1, kColPermeabile).toStdString(), TestoLingua(964, "Permeabile"));
  EXPECT_EQ(Cella(f, 2, kColPermeabile).toStdString(), TestoLingua(965, "Impermeabile"));
  // The cell shows a translated word but carries a language-independent code as its data, here "0"
  // for the impermeable layer 2.
  EXPECT_EQ(f.Fg2->CellData(2, kColPermeabile).toString(), "0");
  EXPECT_EQ(f.Fg2->CellBackColor(3, kColColore), QColor(0x40, 0x80, 0xC0));
  EXPECT_TRUE(Cella(f, 0, kColPeso).contains("(Kg/m³)"));
  EXPECT_TRUE(Cella(f, 0, kColCoesione).contains("(kg/cm²)"));
  // isColumnHidden is Qt's and counts from 0.
  EXPECT_TRUE(f.Fg2->isColumnHidden(kColPermeabilita - 1));
  EXPECT_GT(f.Fg2->ColComboList(kColPreset).size(), 5);
  // isHidden works on a dialog that was never shown; isVisible would be false for its buttons in
  // either mode.
  EXPECT_FALSE(f.cmd_dem->isHidden());
  p.ModoProgetto = kModoSezioni;
  FRM_GEOTEC g(p);
  EXPECT_TRUE(g.cmd_dem->isHidden());
}

TEST_F(LayersWindow, OkSavesAndMarksChangedWhileCancelLeavesTheProjectAlone) {
  const Progetto prima = p;
  {
    FRM_GEOTEC f(p);
    // The same two edits are made for Cancel and later for OK, so the button is the only
    // difference between the two outcomes.
    f.Fg2->SetTextMatrix(1, kColCoesione, "0,35");
    f.Fg2->SetTextMatrix(4, kColNumero, "4");
    f.Commandg4->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(p.StratiTerreno == prima.StratiTerreno);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(fotografie, 0);

  FRM_GEOTEC f(p);
  f.Fg2->SetTextMatrix(1, kColCoesione, "0,35");
  f.Fg2->SetTextMatrix(4, kColNumero, "4");
  f.Commandg3->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  ASSERT_EQ(UBound(p.StratiTerreno), 4);
  // The decimal comma is read as 0.35 for the number, while the text next to it is kept exactly as
  // typed.
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].Coesione, 0.35f);
  EXPECT_EQ(p.TestiStrati[1].Testi[2], "0,35");
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 3);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(fotografie, 2);  // before and after
}

// Regression: opening and pressing OK dropped a texture whose file was not found.
TEST_F(LayersWindow, AMissingTextureIsShownAsMissingAndKeptByOk) {
  p.StratiTerreno[1].FileTessitura = "/non/esiste/sabbia.bmp";
  FRM_GEOTEC f(p);
  EXPECT_EQ(Cella(f, 1, kColTexture), "/non/esiste/sabbia.bmp");
  // The path stays in the texture column; the colour column shows the notice instead of a picture.
  EXPECT_EQ(Cella(f, 1, kColColore).toStdString(), TestoTextureMancante());
  f.Commandg3->click();
  EXPECT_EQ(p.StratiTerreno[1].FileTessitura, "/non/esiste/sabbia.bmp");
}

TEST_F(LayersWindow, CommandBarShowsAndStoresTheChoiceAtOnce) {
  p.ModelloSezione.SceltaAngoloAttrito = 2;
  FRM_GEOTEC f(p);
  // Finds a menu action by the command id in its data. It returns null when no action has that id,
  // and the calls below use the result unchecked, so a removed command would crash the test.
  auto azione = [&](int id) {
    for (QAction* a : f.findChildren<QAction*>())
      if (a->data().toInt() == id) return a;
    return static_cast<QAction*>(nullptr);
  };
  EXPECT_EQ(f.ComandoAngoloAttrito->text().toStdString(),
            TestoLingua(30933, "Angolo di attrito") + ": " + TestoLingua(1051, "Residuo"));
  EXPECT_TRUE(azione(kCmdResiduo)->isChecked());
  EXPECT_FALSE(azione(kCmdPicco)->isChecked());

  // Triggering the action writes 3 to the project straight away, without OK, and takes one
  // snapshot. The two anisotropy toggles below add one each, which gives 3.
  azione(kCmdCritico)->trigger();
  EXPECT_EQ(p.ModelloSezione.SceltaAngoloAttrito, 3);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0].substr(0, 6), "(2/3)x");
  EXPECT_TRUE(azione(kCmdCritico)->isChecked());
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(fotografie, 1);

  const Flag anisotropa = p.AnalisiAnisotropa;
  azione(kCmdAnisotropia)->trigger();
  EXPECT_NE(p.AnalisiAnisotropa, anisotropa);
  EXPECT_TRUE(azione(kCmdAnisotropia)->isChecked());
  azione(kCmdAnisotropia)->trigger();
  EXPECT_EQ(p.AnalisiAnisotropa, anisotropa);
  EXPECT_EQ(fotografie, 3);

  // Read after the choice has become 3, so the later comparison shows that Cancel leaves the
  // layer's angle as it was at that moment.
  const float inUso = p.StratiTerreno[1].AngoloAttrito;
  f.Commandg4->click();
  EXPECT_EQ(p.ModelloSezione.SceltaAngoloAttrito, 3) << "the choice stays after Cancel";
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].AngoloAttrito, inUso);

  // With 0 no angle type is chosen: the label ends at the colon and none of the three entries is
  // checked.
  p.ModelloSezione.SceltaAngoloAttrito = 0;
  FRM_GEOTEC g(p);
  EXPECT_EQ(g.ComandoAngoloAttrito->text().toStdString(),
            TestoLingua(30933, "Angolo di attrito") + ":");
  for (QAction* a : g.findChildren<QAction*>())
    if (a->data().toInt() == kCmdPicco || a->data().toInt() == kCmdResiduo ||
        a->data().toInt() == kCmdCritico) {
      EXPECT_FALSE(a->isChecked());
    }
}

// "abc" or -5 was stored as 0 and caught only at the analysis; OK now refuses it, names the
// layer and the field, and the dialog keeps what was typed.
TEST_F(LayersWindow, OkRefusesACellThatIsNoValueAndKeepsTheDialogOpen) {
  const float peso = p.StratiTerreno[2].PesoUnita;
  FRM_GEOTEC f(p);
  // The dialog must be shown, or the isVisible check below could not tell a refused OK from an
  // accepted one.
  f.show();
  for (const char* testo : {"abc", "-5"}) {
    SCOPED_TRACE(testo);
    // The same dialog serves both texts, so the first message must go before the second is
    // counted.
    risposte.messaggi.clear();
    f.Fg2->SetTextMatrix(2, kColPeso, testo);
    f.Commandg3->click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(risposte.messaggi.size(), 1u);
    EXPECT_EQ(risposte.messaggi[0], MessaggioCellaStrato({2, kColPeso}));
    EXPECT_FLOAT_EQ(p.StratiTerreno[2].PesoUnita, peso);
    EXPECT_EQ(Cella(f, 2, kColPeso), testo);
  }
}

TEST_F(LayersWindow, KeysInsertDeleteAndCopyLayers) {
  FRM_GEOTEC f(p);
  f.show();
  SelezionaRighe(f, 2, 2);
  // The insert puts a blank row at row 2 and pushes Limo to row 3. Code and colour are checked
  // too, because they are stored apart from the cell text and must move with it.
  QTest::keyClick(f.Fg2, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(Cella(f, 2, kColNumero), "2");
  EXPECT_EQ(Cella(f, 2, kColDescrizione), "");
  EXPECT_EQ(Cella(f, 3, kColDescrizione), "Limo");
  EXPECT_EQ(f.Fg2->CellData(3, kColPermeabile).toString(), "0")
      << "the permeability moved with its row";
  EXPECT_EQ(f.Fg2->CellBackColor(3, kColColore), QColor(0x00, 0xC0, 0x00));

  SelezionaRighe(f, 2, 2);
  // Whole row selected: the row itself goes, the rows below move up, and row 4 has no number
  // again.
  QTest::keyClick(f.Fg2, Qt::Key_Delete);
  EXPECT_EQ(Cella(f, 2, kColDescrizione), "Limo");
  EXPECT_EQ(Cella(f, 4, kColNumero), "");

  f.Fg2->SetSelection(1, kColDescrizione, 1, kColDescrizione);
  QTest::keyClick(f.Fg2, Qt::Key_Delete);
  EXPECT_EQ(Cella(f, 1, kColDescrizione), "") << "one cell selected: only its text goes";
  EXPECT_EQ(Cella(f, 1, kColNumero), "1");

  QTest::keyClick(f.Fg2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(risposte.messaggi.empty()) << "Ctrl+Shift+C does nothing";
  QTest::keyClick(f.Fg2, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(risposte.messaggi.size(), 1u) << "a one-column selection copies no layer";
  // 0 means that no layer has been copied; otherwise it holds the number of the copied row.
  EXPECT_EQ(f.StratoCopiato, 0);
  QTest::keyClick(f.Fg2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(risposte.messaggi.size(), 2u) << "nothing copied to paste";

  SelezionaRighe(f, 3, 3);
  QTest::keyClick(f.Fg2, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(f.StratoCopiato, 3);
  // One selected cell is enough as the target for a paste, unlike for a copy.
  f.Fg2->SetSelection(4, 3, 4, 3);
  QTest::keyClick(f.Fg2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Cella(f, 4, kColNumero), "4");
  EXPECT_EQ(Cella(f, 4, kColDescrizione), "Argilla");

  f.Commandg3->click();
  ASSERT_EQ(UBound(p.StratiTerreno), 4);
  // Layer 2 went down to row 3 and came back, and its additional data must have followed it both
  // ways.
  EXPECT_EQ(p.StratiTerreno[2].DatiAggiuntivi, "1|2|3|4|5|2|0");
  EXPECT_EQ(p.StratiTerreno[4].Descrizione, "Argilla");
}

TEST_F(LayersWindow, ChoosingAPresetFillsTheRowInTheDisplayUnits) {
  p.UnitaPesi = 2;
  p.UnitaPressioni = 6;
  FRM_GEOTEC f(p);
  f.show();
  f.Fg2->SetSelection(2, kColPreset, 2, kColPreset);
  QTest::keyClick(f.Fg2, Qt::Key_F2);
  QComboBox* combo = nullptr;
  // The viewport may hold other combo boxes, so the visible one is taken as the open editor.
  for (QComboBox* c : f.Fg2->viewport()->findChildren<QComboBox*>())
    if (c->isVisible()) combo = c;
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
  // test emits it. Index 0 in the list is material 1.
  emit combo->activated(0);
  QApplication::processEvents();
  EXPECT_EQ(Cella(f, 2, kColDescrizione), QString::fromStdString(f.MaterialiTerreno[1].name));
  EXPECT_EQ(Cella(f, 2, kColPeso).toStdString(),
            TestoSingolo(static_cast<float>(f.MaterialiTerreno[1].PesoUnita * 0.00980665)));
  EXPECT_EQ(Cella(f, 2, kColAttritoResiduo), "22") << "the residual angle is not a preset's";
}

TEST_F(LayersWindow, ColourButtonAndMenuChangeTheColourOnlyWhenAColourIsChosen) {
  p.StratiTerreno[2].FileTessitura = "/non/esiste/limo.bmp";
  FRM_GEOTEC f(p);
  const QColor prima = f.Fg2->CellBackColor(1, kColColore);
  coloreRisposta.reset();
  Pulsante(f, 1, kColColore);
  EXPECT_EQ(f.Fg2->CellBackColor(1, kColColore), prima) << "cancel";
  // Black counts as no choice, just like a cancelled picker, so the old colour stays.
  coloreRisposta = QColor(Qt::black);
  Pulsante(f, 1, kColColore);
  EXPECT_EQ(f.Fg2->CellBackColor(1, kColColore), prima) << "black";
  coloreRisposta = QColor(10, 20, 30);
  Pulsante(f, 2, kColColore);
  EXPECT_EQ(f.Fg2->CellBackColor(2, kColColore), QColor(10, 20, 30));
  EXPECT_EQ(Cella(f, 2, kColTexture), "") << "the colour replaces the texture";

  f.Fg2->SetSelection(3, 3, 3, 3);
  coloreRisposta.reset();
  f.mnucolore_Click();
  EXPECT_EQ(f.Fg2->CellBackColor(3, kColColore), QColor(0x40, 0x80, 0xC0)) << "cancel";
  coloreRisposta = QColor(200, 100, 50);
  f.mnucolore_Click();
  EXPECT_EQ(f.Fg2->CellBackColor(3, kColColore), QColor(200, 100, 50));
  f.Commandg3->click();
  // The colour is stored as red + 256 * green + 65536 * blue: 10, 20, 30 gives 1971210.
  EXPECT_EQ(p.StratiTerreno[2].Colore, 10 + 256 * 20 + 65536 * 30);
  EXPECT_EQ(p.StratiTerreno[2].FileTessitura, "");
  EXPECT_EQ(p.StratiTerreno[3].Colore, 200 + 256 * 100 + 65536 * 50);
}

TEST_F(LayersWindow, PorePressureAndDemButtonsUseTheirWindowsOnceConnected) {
  FRM_GEOTEC f(p);
  // No window is connected yet, so each of the two buttons shows one message and leaves the data
  // alone.
  Pulsante(f, 2, kColDatiAggiuntivi);
  f.cmd_dem->click();
  EXPECT_EQ(risposte.messaggi.size(), 2u) << "not yet available";
  EXPECT_FLOAT_EQ(p.ParametriDEMStrati[1].Coesione[1], 10.0f) << "nothing handed over";

  std::vector<int16_t> aperti;
  FRM_GEOTEC::ImpostaApriSovrapressione(
      [&](QWidget*, Progetto&, int16_t k) { aperti.push_back(k); });
  FRM_GEOTEC::ImpostaApriDatiDEM(
      [](QWidget*, Progetto& q) { q.ParametriDEMStrati[2].Coesione[1] = 4.5f; });
  SelezionaRighe(f, 1, 1);
  f.InsStrato();  // layer 2 now shows on row 3
  Pulsante(f, 3, kColDatiAggiuntivi);
  // Rows 1 and 8 have no saved layer behind them and open nothing. The click on row 3 passes 2,
  // the saved layer's number and not its row.
  Pulsante(f, 1, kColDatiAggiuntivi);  // a new row: no saved layer
  Pulsante(f, 8, kColDatiAggiuntivi);
  EXPECT_EQ(aperti, std::vector<int16_t>{2});
  f.Fg2->SetTextMatrix(3, kColCoesione, "typed");
  f.cmd_dem->click();
  // The window changed layer 2, so its value replaces the typed text on row 3, where that layer
  // now shows.
  EXPECT_EQ(Cella(f, 3, kColCoesione), "4.5");
  EXPECT_EQ(Cella(f, 2, kColAttritoPicco), "30") << "the saved peak angle handed over and back";
}

TEST_F(LayersWindow, CopyingTheStratigraphyPutsEveryRowOnTheClipboard) {
  FRM_GEOTEC f(p);
  f.mnucopia_Click();
  const QString t = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(t.startsWith("\r\t1\t"));
  // One carriage return stands before each row except the headings, and the tabs come to one per
  // column, the header column included.
  EXPECT_EQ(t.count('\r'), f.Fg2->Rows() - 1);
  EXPECT_EQ(t.count('\t'), (f.Fg2->Rows() - 1) * kColonneGrigliaStrati);
}

// Regression: a project file whose soil grid held no texts came back from OK with every
// strength and weight at zero, and Undo did not bring them back.
TEST_F(LayersWindow, AFileWithoutGridTextsSurvivesOkAndUndoBringsAnEditBack) {
  namespace fs = std::filesystem;
  const fs::path cartella = fs::temp_directory_path() / "vardo_strati_senza_testi";
  // The folder name is fixed, so files left by an earlier run are removed first.
  fs::remove_all(cartella);
  fs::create_directories(cartella);
  // Blanks the texts but leaves the numbers, which are copied next as the reference for the
  // comparison.
  for (auto& t : p.TestiStrati) t = RecordTestiStrato{};
  const std::vector<RecordStrato> valori = p.StratiTerreno;
  const std::string file = (cartella / "senza_testi.sta").string();
  ASSERT_TRUE(SalvaProgetto(p, file));
  Progetto letto;
  ASSERT_TRUE(CaricaProgetto(letto, file));
  letto.UndoAttivo = kVero;

  ElencoStatiAnnulla storia((cartella / "storia").string());
  ASSERT_TRUE(storia.Valido());
  InstallaFotografiaAnnulla([&storia](Progetto& q) { SalvaStatoAnnulla(storia, q); });
  {
    FRM_GEOTEC f(letto);
    // No text was stored, so this cell has to be filled from the layer's number.
    EXPECT_EQ(Cella(f, 3, kColCoesione), "0.20");
    f.Commandg3->click();
  }
  for (long k = 1; k <= 3; ++k) {
    const RecordStrato& s = letto.StratiTerreno[static_cast<std::size_t>(k)];
    const RecordStrato& v = valori[static_cast<std::size_t>(k)];
    EXPECT_FLOAT_EQ(s.PesoUnita, v.PesoUnita) << k;
    EXPECT_FLOAT_EQ(s.PesoSaturo, v.PesoSaturo) << k;
    EXPECT_FLOAT_EQ(s.Coesione, v.Coesione) << k;
    EXPECT_FLOAT_EQ(s.CoesioneNonDrenata, v.CoesioneNonDrenata) << k;
    EXPECT_FLOAT_EQ(s.AngoloPicco, v.AngoloPicco) << k;
    EXPECT_FLOAT_EQ(s.AngoloResiduo, v.AngoloResiduo) << k;
    EXPECT_FLOAT_EQ(s.AngoloAttrito, v.AngoloAttrito) << k;
  }

  {
    FRM_GEOTEC f(letto);
    // An empty cell is accepted and stored as 0, unlike "abc", which OK refuses. That gives the
    // undo below a real change to take back.
    f.Fg2->SetTextMatrix(2, kColCoesione, "");
    f.Commandg3->click();
  }
  EXPECT_EQ(letto.StratiTerreno[2].Coesione, 0.0f);
  ASSERT_TRUE(AnnullaRipristina(storia, letto, "U"));
  EXPECT_FLOAT_EQ(letto.StratiTerreno[2].Coesione, valori[2].Coesione);
  // The hook refers to storia, which is destroyed when this function returns, before TearDown
  // runs.
  InstallaFotografiaAnnulla({});
}

// The example projects are written by the program's own save path, their layer entered through
// the soil editor: the files themselves hold the grid's texts.
TEST_F(LayersWindow, TheExampleProjectsHoldTheSoilGridsTexts) {
  namespace fs = std::filesystem;
  const fs::path dati(VARDO_DATA_DIR);
  std::string byte[2];
  int i = 0;
  for (const fs::path& file :
       {dati / "Examples/fredlund_krahn_1.sta", dati / "../examples/fredlund_krahn_1.sta"}) {
    // Binary mode keeps line endings untouched, so the comparison is truly byte by byte.
    std::ifstream in(file, std::ios::binary);
    byte[i++].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Two unreadable files would both give an empty string and compare as equal.
  ASSERT_FALSE(byte[0].empty());
  EXPECT_EQ(byte[0], byte[1]) << "the two copies differ";
  Progetto letto;
  // Parses the bytes directly, so that the texts checked are those held by the file; the project
  // is loaded by its path further down.
  ASSERT_TRUE(LeggiByteProgetto(byte[0], letto).Riuscita);
  ASSERT_GE(UBound(letto.TestiStrati), 1);
  const auto& t = letto.TestiStrati[1].Testi;
  EXPECT_EQ(t[0], "120");
  EXPECT_EQ(t[1], "125");
  EXPECT_EQ(t[2], "0.6");
  EXPECT_EQ(t[4], "20");
  EXPECT_EQ(t[6], "20");

  Progetto esempio;
  ASSERT_TRUE(CaricaProgetto(esempio, (dati / "Examples/fredlund_krahn_1.sta").string()));
  ImpostaUnita(esempio);
  // A water table added to the example must act on its soil.
  EXPECT_EQ(esempio.StratiTerreno[1].Attivo, kVero);
  FRM_GEOTEC f(esempio);
  EXPECT_EQ(Cella(f, 1, kColCoesione), "0.6");
  EXPECT_EQ(Cella(f, 1, kColPermeabile).toStdString(), TestoLingua(kTestoPermeabile, "Permeabile"));
  f.resize(1150, 560);
  f.show();
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(f, "soil-editor-example").isEmpty());
}

TEST_F(LayersWindow, SavesTheSoilEditorScreenshot) {
  FRM_GEOTEC f(p);
  f.resize(1150, 560);
  f.show();
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(f, "soil-editor").isEmpty());
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

TEST_F(LayersWindow, OkAsksWhenDataLieBelowTheEndOfTheLayerList) {
  FRM_GEOTEC f(p);
  // Row 2 loses its number, so the list ends after layer 1 while rows 2 and 3 still hold data. OK
  // asks before dropping them.
  f.Fg2->SetTextMatrix(2, kColNumero, "");
  f.Commandg3->click();
  ASSERT_EQ(risposte.domande.size(), 1u);
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_EQ(UBound(p.StratiTerreno), 3) << "No changes nothing";
  // The first question was answered No, which kept the dialog open. With Yes, the same click cuts
  // the project down to one layer.
  risposte.Rispondi(Risposta::Si);
  f.Commandg3->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(UBound(p.StratiTerreno), 1);
}

}  // namespace
}  // namespace vardo

/*
 * Drives the rock layer editor and its Hoek-Brown table through their own widgets and checks what
 * reaches the project. A window copies the project's layers into its grid when built; edits,
 * pastes, drops and dialog choices change only the grid, and OK checks the rows and then writes
 * them back. Settings, messages, the colour dialog and the table dialog are replaced by test
 * doubles, so no test waits for a person. A test must therefore set up the project, the settings
 * and the answers before the step that uses them.
 */
#include "soils/frm_geotec_rock.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "fixture_roccia.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/scelta_colore.h"
#include "soils/frm_tablerock.h"
#include "soils/pannello_retini.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

const std::string kRocce = VARDO_DATA_DIR "/Textures/Rocks";
// Built from the constant above it, so the two must stay in this order: constants in one source
// file are initialised from top to bottom.
const std::string kCalcare = kRocce + "/1_limestone.bmp";

// Starts from a project with three rock layers and points the rock category at the shipped
// textures. The other categories have no folder set, so a test that opens their tabs must set them
// first.
class RockWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    p = test::ProgettoTreStratiRoccia();
    ImpostaUnita(p);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni);
    Imposta("Rocce", kRocce);
    // Stands in for the colour dialog. It notes the colour the dialog would start from and returns
    // coloreRisposta as it is at the moment of the call, so a test can change the answer between
    // two clicks.
    ImpostaRispostaSceltaColore([this](QWidget*, const QColor& iniziale) {
      iniziali.push_back(iniziale);
      return coloreRisposta;
    });
  }
  void TearDown() override {
    // The installed function captures this fixture, so it must be gone before the fixture is
    // destroyed; the table function below likewise holds references to a test's locals.
    ImpostaRispostaSceltaColore({});
    FRM_GEOTEC_ROCK::ImpostaMostraTabellaRoccia({});
    InstallaArchivioImpostazioni(precedente_);
  }
  void Imposta(const char* chiave, const std::string& valore) {
    impostazioni.Scrivi(kNomeApplicazione, kSezioneImpostazioni, chiave, valore);
  }
  static QString Cella(FRM_GEOTEC_ROCK& f, int r, int c) { return f.Fg2->TextMatrix(r, c); }
  // Selects from column 1 to the last one, which the window takes as whole rows; with a narrower
  // selection, copying is refused and deleting empties cells only.
  static void SelezionaRighe(FRM_GEOTEC_ROCK& f, int r1, int r2) {
    f.Fg2->SetSelection(r1, 1, r2, kColonneGrigliaRoccia - 1);
  }
  // Clicks the "..." button of a cell as a person does.
  static void Pulsante(FRM_GEOTEC_ROCK& f, int r, int c) {
    f.show();
    // The button has a usable rectangle only when its cell is in view, so the cell is scrolled
    // there first. The item indices are one lower than the grid's, which count the header row and
    // the fixed column.
    f.Fg2->scrollToItem(f.Fg2->item(r - 1, c - 1));
    const QRect b = f.Fg2->CellButtonRect(r, c);
    // A failed assertion leaves only this helper; the calling test goes on to its own checks.
    ASSERT_FALSE(b.isEmpty());
    QTest::mouseClick(f.Fg2->viewport(), Qt::LeftButton, {}, b.center());
  }

  Progetto p;
  ImpostazioniMemoria impostazioni;
  RisponditoreTest risposte;
  // No value means that the dialog was cancelled.
  std::optional<QColor> coloreRisposta;
  std::vector<QColor> iniziali;

 private:
  ArchivioImpostazioni* precedente_ = nullptr;
};

TEST_F(RockWindow, OpeningShowsTheLayersTheHeadersTheButtonsAndTheRockTextures) {
  // Must come before the window is built, as the layers are read only on opening.
  p.StratiTerreno[1].FileTessitura = kCalcare;
  const std::string pesi = EtichettaPesi();
  FRM_GEOTEC_ROCK f(p);
  EXPECT_EQ(Cella(f, 3, kRocNumero), "3");
  // The list ends at the first row without a number; below the three layers there are at least
  // kRigheScortaRoccia blank rows for new ones.
  EXPECT_EQ(Cella(f, 4, kRocNumero), "");
  EXPECT_GE(f.Fg2->Rows(), 1 + 3 + kRigheScortaRoccia);
  EXPECT_EQ(Cella(f, 3, kRocSigmaC), "3000");
  EXPECT_EQ(Cella(f, 1, kRocTexture).toStdString(), kCalcare);
  EXPECT_FALSE(f.Fg2->CellPicture(1, kRocCampione).isNull());
  EXPECT_TRUE(f.Fg2->CellPicture(2, kRocCampione).isNull());
  EXPECT_EQ(f.Fg2->CellBackColor(3, kRocCampione), QColor(0x40, 0x80, 0xC0));
  // The heading carries the unit label trimmed and in brackets, while the label itself must stay
  // as it was, since other code reads the same one; that is why it was saved before the window
  // opened.
  EXPECT_TRUE(Cella(f, 0, kRocPeso).endsWith("(" + QString::fromStdString(pesi).trimmed() + ")"));
  EXPECT_TRUE(Cella(f, 0, kRocSigmaC)
                  .endsWith("(" + QString::fromStdString(EtichettaPressioni()).trimmed() + ")"));
  EXPECT_EQ(EtichettaPesi(), pesi) << "the shared label is not wrapped";
  EXPECT_EQ(Cella(f, 0, kRocA), "A");
  EXPECT_TRUE(f.Fg2->ColButton(kRocTabella) && f.Fg2->ColButton(kRocCampione));
  EXPECT_FALSE(f.Fg2->ColButton(kRocA));
  EXPECT_EQ(f.Fg2->ColCursor(kRocTabella), Qt::ArrowCursor);
  EXPECT_EQ(f.Fg2->ColCursor(kRocCampione), Qt::ArrowCursor);
  EXPECT_EQ(f.Fg2->ColCursor(kRocDescrizione), Qt::IBeamCursor);
  // This window opens on the rock tab, index 2, not on the first category.
  EXPECT_EQ(f.Retini->TBS->currentIndex(), 2);
  ASSERT_EQ(f.Retini->LV->count(), 4);
  EXPECT_EQ(f.Retini->LV->item(0)->data(Qt::UserRole).toString().toStdString(), kCalcare);
  EXPECT_FALSE(f.Retini->LV->item(0)->text().isEmpty());
  EXPECT_TRUE(risposte.messaggi.empty());
}

// Regression: a bad row stopped the save half-way, after the lists were resized and the rows
// before it stored, and Cancel then kept the half-saved layers.
TEST_F(RockWindow, OkStopsAtTheFirstBadRowStoringNothing) {
  // A full copy, so the comparison after the refused save covers every layer and not just the bad
  // ones.
  const Progetto prima = p;
  FRM_GEOTEC_ROCK f(p);
  // Row 1 is valid, with a decimal comma that must later be stored as 2.9. Rows 2 and 3 are both
  // wrong, so a single message with row 2 selected proves that checking stops at the first bad
  // row.
  f.Fg2->SetTextMatrix(1, kRocPeso, "2,9");
  f.Fg2->SetTextMatrix(2, kRocB, "0");
  f.Fg2->SetTextMatrix(3, kRocA, "0");
  f.Commandg3->click();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0],
            TestoLingua(kTestoRocciaNonValida, "Dati della roccia non validi."));
  EXPECT_EQ(f.Fg2->Row(), 2);
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(p.StratiTerreno == prima.StratiTerreno);
  EXPECT_EQ(p.ProgettoModificato, kFalso);

  f.Fg2->SetTextMatrix(2, kRocB, "0.7");
  f.Fg2->SetTextMatrix(3, kRocA, "0.3");
  f.Commandg3->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].PesoUnita, 2.9f);
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

TEST_F(RockWindow, DataBelowTheListEndAskFirstAndNoChangesNothing) {
  FRM_GEOTEC_ROCK f(p);
  // Clearing the number of row 2 ends the list after row 1, so rows 2 and 3, which still hold
  // data, would be lost. OK must ask before dropping them.
  f.Fg2->SetTextMatrix(2, kRocNumero, "");
  f.Commandg3->click();
  ASSERT_EQ(risposte.domande.size(), 1u);
  EXPECT_NE(risposte.domande[0].find('2'), std::string::npos) << "names the first such row";
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_EQ(UBound(p.StratiTerreno), 3);

  risposte.Rispondi(Risposta::Si);
  f.Commandg3->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // UBound gives the last index and layers count from 1, so one layer remains; the section lines
  // are cut down with it, to a last index of 0.
  EXPECT_EQ(UBound(p.StratiTerreno), 1);
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 0);
}

TEST_F(RockWindow, CopyAndPasteALayerWithTheMenuAndTheCtrlKeys) {
  FRM_GEOTEC_ROCK f(p);
  f.show();
  // A single cell is not a whole row, so copying is refused too. Pasting is tried first, while
  // nothing has been copied yet.
  f.Fg2->SetSelection(2, 3, 2, 3);
  f.mnuincolla_Click();
  f.mnucopiastrato_Click();
  ASSERT_EQ(risposte.messaggi.size(), 2u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(919, "Nessuno strato copiato."));
  EXPECT_EQ(risposte.messaggi[1],
            TestoLingua(908, "Selezionare l'intera riga dello strato da copiare."));
  // Zero can mean "nothing copied" because row 0 is the header and can never be a layer.
  EXPECT_EQ(f.RigaCopiata, 0);

  // A click on the fixed column selects the whole row.
  f.Fg2->setFocus();
  // The header view counts rows from zero, so position 1 is grid row 2, as the selection below
  // confirms.
  QTest::mouseClick(f.Fg2->verticalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(f.Fg2->verticalHeader()->width() / 2,
                           f.Fg2->rowViewportPosition(1) + f.Fg2->rowHeight(1) / 2));
  EXPECT_EQ(f.Fg2->SelectionOrdered(), (GridRange{2, 1, 2, kColonneGrigliaRoccia - 1}));
  QTest::keyClick(f.Fg2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(f.RigaCopiata, 0) << "Ctrl with Shift is no Ctrl+C";
  QTest::keyClick(f.Fg2, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(f.RigaCopiata, 2);
  // The same copy can be pasted more than once, and a single selected cell is enough to name the
  // target. The number becomes that of the target row, 5 or 6, not the 2 of the source.
  for (int r : {5, 6}) {
    f.Fg2->SetSelection(r, 2, r, 2);
    QTest::keyClick(f.Fg2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cella(f, r, kRocNumero), QString::number(r));
    EXPECT_EQ(Cella(f, r, kRocDescrizione), "Limo");
    EXPECT_EQ(f.Fg2->CellBackColor(r, kRocCampione), QColor(0x00, 0xC0, 0x00));
  }
  EXPECT_EQ(risposte.messaggi.size(), 2u);
}

TEST_F(RockWindow, DeleteAndInsertByKeysMoveTheRowsWithTheirSwatches) {
  FRM_GEOTEC_ROCK f(p);
  f.show();
  f.Fg2->setFocus();
  SelezionaRighe(f, 2, 2);
  QTest::keyClick(f.Fg2, Qt::Key_Delete);
  // The third layer moves up to row 2 and brings its own swatch colour; row 3 is then past the end
  // of the list and loses its number.
  EXPECT_EQ(Cella(f, 2, kRocDescrizione), "Argilla");
  EXPECT_EQ(f.Fg2->CellBackColor(2, kRocCampione), QColor(0x40, 0x80, 0xC0));
  EXPECT_EQ(Cella(f, 3, kRocNumero), "");

  // As many rows are inserted as are selected: with rows 1 and 2 selected, the old row 1 moves to
  // 3 and the old row 2 to 4. The numbers are written again from 1.
  SelezionaRighe(f, 1, 2);
  QTest::keyClick(f.Fg2, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(Cella(f, 1, kRocNumero), "1");
  EXPECT_EQ(Cella(f, 1, kRocPeso), "");
  EXPECT_EQ(Cella(f, 3, kRocDescrizione), "Sabbia");
  EXPECT_EQ(Cella(f, 4, kRocNumero), "4");

  // On one cell, delete empties that cell only.
  f.Fg2->SetSelection(3, kRocDescrizione, 3, kRocDescrizione);
  QTest::keyClick(f.Fg2, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(Cella(f, 3, kRocDescrizione), "");
  EXPECT_EQ(Cella(f, 3, kRocNumero), "3");
  f.Commandg3->click();
  ASSERT_EQ(risposte.messaggi.size(), 1u) << "the inserted row 1 is empty";
  EXPECT_EQ(f.Fg2->Row(), 1);
}

TEST_F(RockWindow, TheCopiedStratigraphyPastesBackAndOddClipboardsStayInside) {
  FRM_GEOTEC_ROCK f(p);
  const GrigliaRoccia prima = f.Griglia();
  f.mnucopia_Click();
  f.Fg2->SetTextMatrix(2, kRocA, "9");
  f.Fg2->SetTextMatrix(3, kRocDescrizione, "altro");
  f.mnupaste_Click();
  const GrigliaRoccia dopo = f.Griglia();
  ASSERT_EQ(dopo.size(), prima.size());
  // Starts at 1 because entry 0 is the header, which is not part of the comparison.
  for (std::size_t r = 1; r < prima.size(); ++r) EXPECT_EQ(dopo[r].Testi, prima[r].Testi) << r;
  const QString intestazione = Cella(f, 0, kRocPeso);

  const int righe = f.Fg2->Rows();
  QString strano = QStringLiteral("H0\tH1\tH2\n");
  // Makes more lines than the grid has rows, each with empty fields and two extra ones at the end,
  // to show that a paste neither adds rows nor writes outside the grid.
  for (int r = 0; r < righe + 30; ++r)
    strano += QStringLiteral("f\t9\t8\t\t7\t6\t5\t4\t\tx\t\t\textra\textra\n");
  // Clipboard lines map to grid rows from 0. The empty first line falls on the header, "z" and "5"
  // on row 1, the H line on row 2, and the f lines fill the rest.
  QGuiApplication::clipboard()->setText(QStringLiteral("\nz\t5\n") + strano);
  f.mnupaste_Click();
  EXPECT_EQ(f.Fg2->Rows(), righe);
  EXPECT_EQ(Cella(f, 0, kRocPeso), intestazione) << "the header row takes nothing";
  EXPECT_EQ(Cella(f, 1, 0), "") << "nor the fixed column";
  EXPECT_EQ(Cella(f, 1, kRocNumero), "5");
  // The line for row 1 has only two fields: "z" falls on the fixed column and is ignored, "5" is
  // the number, and the weight is left alone.
  EXPECT_EQ(Cella(f, 1, kRocPeso).toStdString(), prima[1].Testi[kRocPeso])
      << "a cell without a field keeps its text";
  EXPECT_EQ(Cella(f, 2, kRocNumero), "H1");
  EXPECT_EQ(Cella(f, righe - 1, kRocDescrizione), "x");
}

TEST_F(RockWindow, TheColourDialogReplacesTheTextureOnlyWhenAColourIsChosen) {
  p.StratiTerreno[1].FileTessitura = kCalcare;
  FRM_GEOTEC_ROCK f(p);
  // A cancelled dialog must leave the texture in place, even though the button has been clicked.
  coloreRisposta.reset();
  Pulsante(f, 1, kRocCampione);
  EXPECT_EQ(Cella(f, 1, kRocTexture).toStdString(), kCalcare) << "cancel";
  coloreRisposta = QColor(10, 20, 30);
  Pulsante(f, 1, kRocCampione);
  EXPECT_EQ(Cella(f, 1, kRocTexture), "");
  EXPECT_TRUE(f.Fg2->CellPicture(1, kRocCampione).isNull());
  EXPECT_EQ(f.Fg2->CellBackColor(1, kRocCampione), QColor(10, 20, 30));

  // The menu command works on one row, not on the whole selection: with rows 2 to 3 selected only
  // row 3 is coloured.
  f.Fg2->SetSelection(2, 2, 3, 4);
  coloreRisposta = QColor(200, 100, 50);
  f.mnucolore_Click();
  EXPECT_EQ(f.Fg2->CellBackColor(3, kRocCampione), QColor(200, 100, 50))
      << "the selection's last row";
  EXPECT_EQ(f.Fg2->CellBackColor(2, kRocCampione), QColor(0x00, 0xC0, 0x00));
  // The cancelled call counts as well: two clicks on the button and one menu command. The third
  // starts from the colour chosen before it, not from the present colour of row 3.
  ASSERT_EQ(iniziali.size(), 3u);
  EXPECT_EQ(iniziali[2], QColor(10, 20, 30)) << "the dialog starts from the last colour chosen";
  f.Commandg3->click();
  EXPECT_EQ(p.StratiTerreno[1].FileTessitura, "");
  EXPECT_EQ(p.StratiTerreno[1].Colore, 10 + 256 * 20 + 65536 * 30);
  // Red is the lowest byte: 200 + 25600 + 3276800 = 3302600.
  EXPECT_EQ(p.StratiTerreno[3].Colore, 200 + 256 * 100 + 65536 * 50);
}

// Runs the table once for each way of leaving it: a data cell, a wide selection, a label and
// cancel. A null a means that the layer row must keep its value.
TEST_F(RockWindow, TheHoekBrownTableFillsABCOfTheButtonsRow) {
  struct Caso {
    const char* nome;
    GridRange selezione;
    bool assegna;
    const char* a;
    const char* b;
    const char* t;
  };
  const Caso casi[] = {
      {"first cell", {1, 2, 1, 2}, true, "0.816", "0.658", "-0.140"},
      {"last row", {6, 6, 6, 6}, true, "0.078", "0.556", "0"},
      {"where a selection ends", {1, 2, 6, 4}, true, "0.061", "0.546", "0"},
      {"label column", {2, 1, 2, 1}, true, nullptr, nullptr, nullptr},
      {"cancel", {1, 2, 1, 2}, false, nullptr, nullptr, nullptr},
  };
  for (const Caso& c : casi) {
    bool aperta = false;
    // Called with the table in place of showing it. It captures the loop's locals by reference, so
    // each round installs its own before the button is clicked.
    FRM_GEOTEC_ROCK::ImpostaMostraTabellaRoccia([&](FRM_TableRock& t) {
      t.Fg_Table->SetSelection(c.selezione.row1, c.selezione.col1, c.selezione.row2,
                               c.selezione.col2);
      (c.assegna ? t.Cmdassegna : t.CmdAnnulla)->click();
      // Becomes true only if assign was pressed and the dialog did not accept, which is what must
      // happen on a label cell.
      aperta = t.result() != QDialog::Accepted && c.assegna;
    });
    FRM_GEOTEC_ROCK f(p);
    const QString a = Cella(f, 2, kRocA);
    Pulsante(f, 2, kRocTabella);
    if (c.a) {
      EXPECT_EQ(Cella(f, 2, kRocA), c.a) << c.nome;
      EXPECT_EQ(Cella(f, 2, kRocB), c.b) << c.nome;
      EXPECT_EQ(Cella(f, 2, kRocT), c.t) << c.nome;
    } else {
      EXPECT_EQ(Cella(f, 2, kRocA), a) << c.nome;
    }
    EXPECT_EQ(aperta, c.a == nullptr && c.assegna) << c.nome << ": a label leaves the table open";
  }
}

TEST(RockTable, ClosingByTheFrameGivesNoChoice) {
  FRM_TableRock t;
  t.show();
  t.Fg_Table->SetSelection(3, 3, 3, 3);
  t.close();
  // No choice is a list holding one empty string, not an empty list, even though a data cell was
  // selected when the window closed.
  EXPECT_EQ(t.SceltaTabellaRoccia, std::vector<std::string>{std::string()});
  EXPECT_EQ(t.Fg_Table->TextMatrix(0, 1), "Litotipo");
  EXPECT_EQ(t.Fg_Table->TextMatrix(1, 1), "RMR=100\nQ=500");
  EXPECT_EQ(t.Fg_Table->TextMatrix(6, 6), "A=0.078\nB=0.556\nT=0");
}

TEST_F(RockWindow, DropsGiveColourOrTextureToARowButNeverToTheHeader) {
  // The row starts with a texture, so the checks below show that a dropped colour clears both the
  // picture and its path.
  p.StratiTerreno[3].FileTessitura = kCalcare;
  FRM_GEOTEC_ROCK f(p);
  std::unique_ptr<QMimeData> colore(PannelloRetini::DatiTrascinamentoColore(QColor(1, 2, 3)));
  EXPECT_TRUE(f.Fg2_DragDrop(3, *colore));
  EXPECT_EQ(f.Fg2->CellBackColor(3, kRocCampione), QColor(1, 2, 3));
  EXPECT_TRUE(f.Fg2->CellPicture(3, kRocCampione).isNull());
  EXPECT_EQ(Cella(f, 3, kRocTexture), "");

  const QString granito = QString::fromStdString(kRocce + "/3_granite.bmp");
  std::unique_ptr<QMimeData> retino(
      PannelloRetini::DatiTrascinamentoRetino(granito, "Granito.bmp.BMP"));
  EXPECT_TRUE(f.Fg2_DragDrop(1, *retino));
  EXPECT_FALSE(f.Fg2->CellPicture(1, kRocCampione).isNull());
  EXPECT_EQ(Cella(f, 1, kRocDescrizione), "Granito.BMP");
  EXPECT_EQ(Cella(f, 1, kRocTexture), granito);

  const QString intestazione = Cella(f, 0, kRocDescrizione);
  EXPECT_FALSE(f.Fg2_DragDrop(0, *retino));
  EXPECT_EQ(Cella(f, 0, kRocDescrizione), intestazione);
  // Plain text is refused even when it is the path of a real picture; only the panel's own drag
  // data is accepted.
  QMimeData estraneo;
  estraneo.setText(granito);
  EXPECT_FALSE(f.Fg2_DragDrop(2, estraneo));

  // Row 8 lies below the list and gets a picture and a description but no number. OK therefore
  // asks about it, and after a yes the project still has three layers.
  EXPECT_TRUE(f.Fg2_DragDrop(8, *retino));
  EXPECT_EQ(Cella(f, 8, kRocNumero), "") << "a drop makes no layer";
  risposte.Rispondi(Risposta::Si);  // the dropped row lies below the list
  f.Commandg3->click();
  ASSERT_EQ(UBound(p.StratiTerreno), 3);
  EXPECT_EQ(p.StratiTerreno[1].FileTessitura, granito.toStdString());
  EXPECT_EQ(p.StratiTerreno[3].FileTessitura, "");
  EXPECT_EQ(p.StratiTerreno[3].Colore, 1 + 256 * 2 + 65536 * 3);
}

TEST_F(RockWindow, TheColourChartPansOneUnitPerMoveWithinItsRanges) {
  FRM_GEOTEC_ROCK f(p);
  PannelloRetini& r = *f.Retini;
  EXPECT_EQ(r.HCS->value(), 0);
  EXPECT_EQ(r.Piccolors->pos(), QPoint(0, 0));
  r.Piccolors_MouseDown(Qt::RightButton, QPoint(100, 100));
  // The pointer moves left and up, which would take both values below their minimum, so they stay
  // at 0.
  r.Piccolors_MouseMove(Qt::RightButton, QPoint(90, 95));
  EXPECT_EQ(r.HCS->value(), 0) << "not below 0";
  int x = 100, y = 100;
  // Each move changes the values by one unit, however far the pointer went, so 300 moves pass both
  // limits and must stop at 260 and 160. The chart sits at the negative of those values.
  for (int i = 0; i < 300; ++i) r.Piccolors_MouseMove(Qt::RightButton, QPoint(++x, ++y));
  EXPECT_EQ(r.HCS->value(), PannelloRetini::kMassimoHCS);
  EXPECT_EQ(r.VCS->value(), PannelloRetini::kMassimoVCS);
  EXPECT_EQ(r.Piccolors->pos(), QPoint(-260, -160));
  // Five pixels back still count as one unit, 260 to 259; y has not changed, so the vertical value
  // stays at its limit.
  r.Piccolors_MouseMove(Qt::RightButton, QPoint(x - 5, y));
  EXPECT_EQ(r.HCS->value(), 259);
  EXPECT_EQ(r.VCS->value(), 160);

  // The colour under the pointer shows in the small square; the chart runs white to black.
  const QImage carta = PannelloRetini::CartaColori();
  EXPECT_EQ(carta.size(), QSize(422, 224));
  EXPECT_EQ(QColor(carta.pixel(0, 0)), QColor(Qt::white));
  EXPECT_EQ(QColor(carta.pixel(0, 223)), QColor(Qt::black));
  EXPECT_GT(QColor(carta.pixel(0, 112)).red(), 250);
  EXPECT_LT(QColor(carta.pixel(0, 112)).green(), 5) << "full red halfway down";
  EXPECT_GT(QColor(carta.pixel(211, 112)).blue(), 200) << "cyan to blue in the middle";
  // Without a button the move picks the colour under the pointer instead of panning.
  r.Piccolors_MouseMove(Qt::NoButton, QPoint(0, 223));
  EXPECT_EQ(r.PicColSel->palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(RockWindow, AMissingFolderKeepsTheListQuietlyAndAnEmptyOneSaysSo) {
  const fs::path vuota = fs::temp_directory_path() / "vardo_retini_vuota";
  fs::create_directories(vuota);
  Imposta("Rocce", "/non/esiste/rocce");
  Imposta("Altri Retini", kRocce);
  // The folder exists but holds no pictures, unlike the rock folder set above, which does not
  // exist.
  Imposta("Terreni Coesivi", vuota.string());
  FRM_GEOTEC_ROCK f(p);
  EXPECT_EQ(f.Retini->LV->count(), 0);
  EXPECT_TRUE(risposte.messaggi.empty());
  f.Retini->TBS->setCurrentIndex(3);
  EXPECT_EQ(f.Retini->LV->count(), 4);
  // Going back to the missing folder leaves the four pictures of the tab before it on show.
  f.Retini->TBS->setCurrentIndex(2);
  EXPECT_EQ(f.Retini->LV->count(), 4) << "kept";
  EXPECT_TRUE(risposte.messaggi.empty());
  // An empty folder, by contrast, clears and hides the list and gives a message in this window.
  f.Retini->TBS->setCurrentIndex(1);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(2054, "Nessun retino nella cartella."));
  EXPECT_EQ(f.Retini->LV->count(), 0);
  EXPECT_TRUE(f.Retini->LV->isHidden());
  fs::remove_all(vuota);
}

TEST_F(RockWindow, ALanguageSettingSetsTheCodeOnlyWhenItIsACode) {
  const std::string codice = CodiceLingua();
  // The setting is no language code, so building a window must leave the current code as it was.
  Imposta("language", "../../x");
  { FRM_GEOTEC_ROCK f(p); }
  EXPECT_EQ(CodiceLingua(), codice);
  // The spaces are trimmed and the lower case is kept, yet the English name list is still found:
  // the first picture reads "Limestone".
  Imposta("language", " en ");
  {
    FRM_GEOTEC_ROCK f(p);
    ASSERT_EQ(f.Retini->LV->count(), 4);
    EXPECT_EQ(f.Retini->LV->item(0)->text(), "Limestone");
  }
  EXPECT_EQ(CodiceLingua(), "en");
  // The fixture does not restore the language code, so the test does it itself; otherwise "en"
  // would carry over into later tests.
  ImpostaCodiceLingua(codice);
}

TEST_F(RockWindow, SavesTheScreenshotsInBothLanguages) {
  p.StratiTerreno[1].FileTessitura = kCalcare;
  p.StratiTerreno[1].Descrizione = "Calcare";
  p.StratiTerreno[2].Descrizione = "Arenaria";
  p.StratiTerreno[3].Descrizione = "Marna";
  for (const char* lingua : {"EN", "IT"}) {
    // The table must be loaded before the windows are built, as they take their texts from it on
    // opening.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    const QString suffisso = std::string(lingua) == "EN" ? QString() : QStringLiteral("-it");
    FRM_GEOTEC_ROCK f(p);
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(SalvaScreenshot(f, "rock-editor" + suffisso).isEmpty());
    FRM_TableRock t;
    t.show();
    QApplication::processEvents();
    EXPECT_FALSE(SalvaScreenshot(t, "hoek-brown-table" + suffisso).isEmpty());
    EXPECT_FALSE(t.CmdAnnulla->text().isEmpty());
    EXPECT_FALSE(t.Fg_Table->TextMatrix(0, 6).isEmpty());
    for (QAction* a : f.mnuriempimenti->actions()) {
      // Separators are actions too, but have no text, so they are left out of the check.
      if (!a->isSeparator()) {
        EXPECT_FALSE(a->text().isEmpty());
      }
    }
  }
  // Empties the language table again, since the fixture does not, and other tests here expect the
  // built-in texts, such as the heading "Litotipo".
  ImpostaTabellaLingua({});
}

}  // namespace
}  // namespace vardo

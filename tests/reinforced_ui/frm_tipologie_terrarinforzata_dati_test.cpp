// The design window's geometry, soils, water, surcharges and safety-factor pages and the
// profile generators, driven through their controls.
#include "reinforced/frm_tipologie_terrarinforzata_dati.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "finestra_tr_prova.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/scelta_colore.h"
#include "platform/utilita_qt.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

// Tests in this fixture turn to a page through TabControl2, write into its boxes or grids, press
// that page's Apply and read the result back from typology 1 in p. Checks made before Apply tell
// what a control stores at once from what it holds back until then.
class ReinforcedEarthDataWindow : public ProvaFinestraTR {
 protected:
  void SetUp() override {
    ProvaFinestraTR::SetUp();
    // Lists of the project count from 1, so a size of 2 gives one usable stratum, at index 1.
    // UBound in the tests below is likewise the last index, not the size.
    p.StratiTerreno.resize(2);
    p.StratiTerreno[1].AngoloPicco = 30;
  }
  void TearDown() override {
    // The colour answer is set through a free function, not through the fixture, so a lambda left
    // here would go on answering in the next test.
    ImpostaRispostaSceltaColore({});
    ProvaFinestraTR::TearDown();
  }
  void PrimaDelCaricamento(FRM_TIPOLOGIE_TERRARINFORZATA& w) override {
    // An empty hook keeps the archive editor from opening while pages are being turned.
    w.ApriArchivioRinforzi = [] {};
  }

  // The reference points into a vector, so it is asked for afresh after a typology is appended
  // instead of being kept.
  ReinforcedEarthTypology& T1() { return p.TerreRinforzate[1]; }

  // setText moves no focus, so rules that run when a box loses focus must be called by hand after
  // it.
  static void Testo(QLineEdit* e, const char* t) { e->setText(QString::fromUtf8(t)); }

  // Writing starts at column 1 because column 0 is the fixed one. Cells past the end of the list
  // keep their old text: {"1", "2", "0"} touches columns 1 to 3.
  static void Riga(FlexGrid* g, int r, std::initializer_list<const char*> celle) {
    int c = 1;
    for (const char* t : celle) g->SetTextMatrix(r, c++, QString::fromUtf8(t));
  }

  // An id that no action carries triggers nothing and raises no error, so a wrong id shows up as a
  // failed expectation further on.
  static void Scegli(QMenu* m, int id) {
    for (QAction* a : m->actions())
      if (a->data().toInt() == id) a->trigger();
  }
};

QString Cella(FlexGrid* g, int r, int c) { return g->TextMatrix(r, c); }

// ---- geometry page and the generators ----

TEST_F(ReinforcedEarthDataWindow, GeometryPageShowsDefaultsAndTheGeneratorsFillTheGrid) {
  auto& w = Apri();
  ControlliDatiTR& d = *w.Dati;
  w.TabControl2->setCurrentIndex(1);
  // The defaults reach the typology as the page is shown.
  EXPECT_EQ(w.FlatEditGenAngoloScavo->text(), "35");
  EXPECT_EQ(T1().GenAngoloScavo, "35");
  EXPECT_EQ(d.FlatEditGenCoordAngolo->text(), "70");
  EXPECT_EQ(T1().GenAltezza, 6.0f);
  EXPECT_TRUE(d.PushButton_Importa_File->toolTip().contains("DXF"));
  EXPECT_EQ(d.Label69->text(), "Base width, Height");
  // Column 4 is the check box that Apply stores as Blocco; column 8 of the surcharge grid is the
  // button that asks for the colour.
  EXPECT_TRUE(w.Fg2->ColCheckBox(4));
  EXPECT_TRUE(w.FGCarichi->ColButton(8));

  // The constant gradient is stored at once.
  Testo(d.FlatEditGenCoordAngolo, "90");
  // With 90 in the angle box and 0 here, width 4 and the default height 6 give a rectangle: vertex
  // 2 reaches height 6, vertex 3 lies at x 4, and there are four vertices in all.
  Testo(w.FlatEditGenAngoloScavo, "0");
  Testo(d.FlatEditGenCoorLarghezza, "4");
  // Cleared after the boxes are filled, so that the mark found below comes from the generator.
  p.ProgettoModificato = kFalso;
  Scegli(w.mnugenautomatica, 985);
  ASSERT_EQ(UBound(T1().Vertici), 4);
  EXPECT_EQ(T1().Vertici[3].X, 4.0f);
  EXPECT_EQ(T1().Vertici[2].Y, 6.0f);
  EXPECT_EQ(p.ProgettoModificato, kVero);

  // Three blocks: the block data are stored at once, the vertices at Apply.
  Testo(d.FlatEditGenCoordAngolo, "0");
  Testo(d.FlatEditGenCoordAltezza, "3");
  // Base and height are left empty to make the generator fall back on its own values: the block
  // height becomes 1, so a height of 3 gives three blocks.
  Testo(d.FlatEditBloccoBase, "");
  Testo(d.FlatEditBloccoAltezza, "");
  Testo(d.FlatEditBloccoPeso, "20");
  Scegli(w.mnugenautomatica, 31116);
  EXPECT_EQ(d.FlatEditBloccoAltezza->text(), "1");
  EXPECT_EQ(T1().AltezzaBlocco, 1.0f);
  EXPECT_EQ(T1().PesoBlocco, 20.0f);
  // The typology still holds the four vertices of the constant gradient here, while the grid
  // already shows nine.
  EXPECT_EQ(UBound(T1().Vertici), 4);
  EXPECT_EQ(Cella(w.Fg2, 9, 1), "9");
  EXPECT_EQ(Cella(w.Fg2, 8, 2), "4");
  EXPECT_EQ(Cella(w.Fg2, 10, 1), "");
  // One check for each of the three blocks, on rows 1, 3 and 5; the other six rows must be clear.
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(w.Fg2->CellChecked(r, 4), r == 1 || r == 3 || r == 5) << r;
  d.CmdApplicaCoordinateTR->click();
  ASSERT_EQ(UBound(T1().Vertici), 9);
  EXPECT_EQ(T1().Vertici[3].Blocco, kVero);
  EXPECT_EQ(T1().Vertici[4].Blocco, kFalso);
  SalvaScreenshot(w, "re-page-geometry");

  // 99 blocks are refused and the grid stays.
  Testo(d.FlatEditGenCoordAltezza, "99");
  Scegli(w.mnugenautomatica, 31116);
  EXPECT_EQ(Cella(w.Fg2, 9, 1), "9");
  EXPECT_EQ(Cella(w.Fg2, 10, 1), "");
  EXPECT_FALSE(risposte.messaggi.empty());
}

// The typed profile starts at x 2 and ends in the air at (6, 5). Yes to the question moves
// everything by -2, and closing adds a fourth vertex below the last one, at (4, 0).
TEST_F(ReinforcedEarthDataWindow, ApplyTranslatesTheWholeTypologyOnYesAndClosesTheProfile) {
  auto& w = Apri();
  // A water point at x 3 must end at 3 - 2 = 1, which proves that the shift reaches more than the
  // profile.
  T1().PuntiFalda.push_back({3, 2, kFalso});
  w.TabControl2->setCurrentIndex(1);
  Riga(w.Fg2, 1, {"1", "2", "0"});
  Riga(w.Fg2, 2, {"2", "2", "5"});
  Riga(w.Fg2, 3, {"3", "6", "5"});
  // The comma is read as a decimal sign and the value is kept as a whole number, 12.
  Testo(w.Dati->FlatEditInclinazionePendio, "12,5");
  // The answer has to be queued before the click, because the question is put while the click is
  // being handled.
  risposte.Rispondi(Risposta::Si);
  w.Dati->CmdApplicaCoordinateTR->click();
  ASSERT_EQ(UBound(T1().Vertici), 4);
  EXPECT_EQ(T1().Vertici[1].X, 0.0f);
  EXPECT_EQ(T1().Vertici[4].X, 4.0f);
  EXPECT_EQ(T1().Vertici[4].Y, 0.0f);
  EXPECT_EQ(T1().PuntiFalda[1].X, 1.0f);
  EXPECT_EQ(T1().InclinazionePendio, 12);
  // The grid is filled again from the stored profile, so it shows the added vertex and the shifted
  // x.
  EXPECT_EQ(Cella(w.Fg2, 4, 1), "4");
  EXPECT_EQ(Cella(w.Fg2, 1, 2), "0");
  EXPECT_EQ(risposte.domande.size(), 1u);
}

TEST_F(ReinforcedEarthDataWindow, ProfileGridPointerMenuAndSurchargeHint) {
  auto& w = Apri();
  w.TabControl2->setCurrentIndex(1);
  // The menu opens when the right button is released, so no press is needed.
  QTest::mouseRelease(w.Fg2->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  EXPECT_TRUE(w.mnufile->isVisible());
  for (QAction* a : w.mnufile->actions()) EXPECT_TRUE(a->isEnabled());
  w.mnufile->hide();
  EXPECT_EQ(w.Fg2->viewport()->cursor().shape(), Qt::IBeamCursor);

  w.TabControl2->setCurrentIndex(2);
  w.FGCarichi->SetTextMatrix(1, 2, "Road");
  w.FGCarichi->SetRow(1);
  w.FGCarichi->SetCol(2);
  QTest::mouseMove(w.FGCarichi->viewport(), QPoint(30, 10));
  QMouseEvent moto(QEvent::MouseMove, QPointF(30, 10), QPointF(30, 10), Qt::NoButton, Qt::NoButton,
                   {});
  // Sending the event runs the handler within this call, whatever the real pointer is doing.
  QApplication::sendEvent(w.FGCarichi->viewport(), &moto);
  EXPECT_EQ(w.FGCarichi->toolTip(), "Road");
}

TEST_F(ReinforcedEarthDataWindow, ModeNineHidesFoundationBlocksAndTheSteppedGenerator) {
  // The mode must be set before the window is opened, since the hiding is done as it loads.
  p.ModoProgetto = kModoKVor;
  auto& w = Apri();
  // isHidden tells whether the frame itself was hidden; isVisible would also be false for a frame
  // on a page that is not shown.
  EXPECT_TRUE(w.Dati->Frame5->isHidden());
  EXPECT_TRUE(w.Dati->GroupBox2->isHidden());
  for (QAction* a : w.mnugenautomatica->actions())
    EXPECT_EQ(a->isVisible(), a->data().toInt() == 985);
}

// ---- soils page ----

TEST_F(ReinforcedEarthDataWindow, SoilsPageLinkFocusRulesAndColours) {
  auto& w = Apri();
  for (auto [x, y] : {std::pair{0.f, 0.f}, {0.f, 5.f}, {6.f, 5.f}, {6.f, 0.f}})
    T1().Vertici.push_back({x, y, kFalso});
  // The vertices were pushed straight into the typology, so they are first loaded into the grid;
  // Apply reads the grid and would otherwise find no profile there.
  w.Load_Geometry(1);
  w.CmdApplicaCoordinateTR_Click();
  ControlliDatiTR& d = *w.Dati;
  w.TabControl2->setCurrentIndex(5);
  EXPECT_EQ(d.TxtMat1[5]->text(), "1");  // fb not above 0 shown as 1
  const float delta = T1().TerrenoRinforzato.Extra1;
  EXPECT_TRUE(d.TxtMat1[5]->toolTip().contains("fb=Tan(Fi)/tan(d)"));
  Testo(d.TxtMat1[2], "30");
  Testo(d.TxtMat1[4], "20");
  Testo(d.TxtMat1[5], "");
  // The link divides the tangent of box 4 by that of box 2: tan 20 / tan 30 = 0.364 / 0.577, shown
  // as 0.63.
  QTest::mouseClick(d.Label80, Qt::LeftButton);
  EXPECT_EQ(d.TxtMat1[5]->text(), "0.63");
  // The link's look: bold and underlined under the pointer, the bold gone over its frame.
  QEvent entra(QEvent::Enter);
  QApplication::sendEvent(d.Label80, &entra);
  EXPECT_TRUE(d.Label80->font().bold());
  EXPECT_TRUE(d.Label80->font().underline());
  QMouseEvent moto(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(w.findChild<QGroupBox*>("Frame1"), &moto);
  EXPECT_FALSE(d.Label80->font().bold());
  Testo(d.TxtMat1[4], "");
  // With box 4 empty the rule copies box 2 into it, and two equal angles of 30 give a ratio of 1.
  w.TxtMat1_LostFocus(2);
  EXPECT_EQ(d.TxtMat1[4]->text(), "30");
  EXPECT_EQ(d.TxtMat1[5]->text(), "1");
  EXPECT_EQ(T1().TerrenoRinforzato.Extra1, delta) << "the rules change boxes only";

  // A cancelled dialog changes nothing; a colour chosen reaches the typology at Apply.
  ImpostaRispostaSceltaColore([](QWidget*, const QColor&) { return std::optional<QColor>(); });
  const int32_t prima = T1().TerrenoRiempimento.Colore;
  d.cColor[2]->click();
  ImpostaRispostaSceltaColore(
      [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(0, 0, 255)); });
  d.cColor[2]->click();
  // The chosen colour waits on the button; the typology keeps its old one until the page is
  // applied.
  EXPECT_EQ(T1().TerrenoRiempimento.Colore, prima);
  Testo(d.TxtMat2[0], "Backfill");
  p.ProgettoModificato = kFalso;
  d.CmdSalvaMater->click();
  // Colours are stored with blue in the high byte: QColor(0, 0, 255) becomes 0xFF0000, and pure
  // red becomes 0x0000FF in the surcharge test.
  EXPECT_EQ(T1().TerrenoRiempimento.Colore, 0xFF0000);
  EXPECT_EQ(T1().TerrenoRiempimento.Nome, "Backfill");
  EXPECT_EQ(p.ProgettoModificato, kVero);
  SalvaScreenshot(w, "re-page-soils");

  // A colour never applied is lost when another typology is shown.
  ImpostaRispostaSceltaColore(
      [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(0, 255, 0)); });
  d.cColor[1]->click();
  const ReinforcedEarthTypology copia = T1();
  p.TerreRinforzate.push_back(copia);
  // The strip needs its second tab before index 1 can be chosen. Tab 0 is typology 1, so going
  // there and back loads the button again from the stored colour.
  w.PreparaTab();
  w.TabStrip1->setCurrentIndex(1);
  w.TabStrip1->setCurrentIndex(0);
  EXPECT_NE(d.cColor[1]->property("colore").toInt(), 0x00FF00);
}

// ---- water, surcharges, safety factors ----

TEST_F(ReinforcedEarthDataWindow, WaterAndSurchargesAreStoredColouredAndDrawn) {
  auto& w = Apri();
  for (auto [x, y] : {std::pair{0.f, 0.f}, {0.f, 5.f}, {8.f, 5.f}, {8.f, 0.f}})
    T1().Vertici.push_back({x, y, kFalso});
  w.Load_Geometry(1);
  // Size 3 means combinations 1 and 2. Each starts with slot 0 alone in its actions, so the load
  // actions found later were added by Apply.
  T1().Combinazioni.assign(3, CombinationTR{});
  for (CombinationTR& c : T1().Combinazioni) c.Azioni.assign(1, ActionTR{});
  w.TabControl2->setCurrentIndex(3);
  Riga(w.FGFalda, 1, {"1", "0", "2"});
  Riga(w.FGFalda, 2, {"2", "8", "3"});
  w.Dati->CmdApplicaFaldaW->click();
  ASSERT_EQ(UBound(T1().PuntiFalda), 2);
  EXPECT_EQ(T1().PuntiFalda[2].Y, 3.0f);

  w.TabControl2->setCurrentIndex(2);
  // Column 3 is the start and column 5 the length, so X2 becomes 1 + 3 = 4. The second row has no
  // name and receives Distr_2 from its number.
  Riga(w.FGCarichi, 1, {"1", "Road", "1", "5", "3", "1", "20"});
  Riga(w.FGCarichi, 2, {"2", "", "5", "5", "2", "1", "10"});
  ImpostaRispostaSceltaColore(
      [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); });
  // The signal is emitted by hand in place of a click on the cell's button; the colour answer must
  // be in place by then.
  emit w.FGCarichi->CellButtonClick(1, 8);
  w.Dati->CmdApplicaSurcharge->click();
  ASSERT_EQ(UBound(T1().Sovraccarichi), 2);
  EXPECT_EQ(Cella(w.FGCarichi, 2, 2), "Distr_2");
  EXPECT_EQ(T1().Sovraccarichi[1].Colore, 0x0000FF);
  EXPECT_FLOAT_EQ(T1().Sovraccarichi[1].X2, 4.0f);
  // Every usable combination must hold one action for each of the two surcharges.
  for (int c = 1; c <= 2; ++c)
    EXPECT_EQ(UBound(T1().Combinazioni[static_cast<std::size_t>(c)].Azioni), 2);
  SalvaScreenshot(w, "re-page-surcharges");

  // Shown again with the colour; an emptied grid removes the load actions.
  w.Load_Surcharge(1);
  EXPECT_EQ(w.FGCarichi->CellBackColor(1, 8), QColor(255, 0, 0));
  // Both rows are emptied in full, number included, so that Apply finds no surcharge left.
  for (int c = 1; c < w.FGCarichi->Cols(); ++c)
    for (int r = 1; r <= 2; ++r) w.FGCarichi->SetTextMatrix(r, c, {});
  w.Dati->CmdApplicaSurcharge->click();
  EXPECT_EQ(UBound(T1().Sovraccarichi), 0);
  EXPECT_EQ(UBound(T1().Combinazioni[1].Azioni), 0);
}

TEST_F(ReinforcedEarthDataWindow, SafetyFactorsDefaultAndStore) {
  auto& w = Apri();
  ReinforcedEarthTypology& t = T1();
  // Zero stands for a factor never set. Showing the page replaces it with a default and stores
  // that at once, which is why FsInterno3 is already 3 before Apply.
  t.FsScorrimento = t.FsRibaltamento = t.FsCaricoLimite = t.FsStabilitaGlobale = 0;
  t.FsInterno1 = t.FsInterno2 = t.FsInterno3 = t.FsInterno4 = 0;
  w.TabControl2->setCurrentIndex(6);
  ControlliDatiTR& d = *w.Dati;
  EXPECT_EQ(d.TxtMatFsG[1]->text(), "1");
  EXPECT_EQ(d.TxtMatFsI[1]->text(), "1.5");
  EXPECT_EQ(d.TxtMatFsI[4]->text(), "3");
  EXPECT_EQ(t.FsInterno3, 3.0f);
  EXPECT_TRUE(d.FrameFsInterni->isHidden());
  Testo(d.TxtMatFsG[2], "1,8");
  d.CmdApplicaFs->click();
  EXPECT_EQ(t.FsRibaltamento, 1.8f);
  // Apply stores the whole page, so a factor left alone must keep its default.
  EXPECT_EQ(t.FsInterno1, 1.5f);
}

TEST_F(ReinforcedEarthDataWindow, ItalianCaptions) {
  // The language table is loaded before the window is opened, as the captions are taken from it
  // during loading.
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  auto& w = Apri();
  EXPECT_EQ(w.Dati->Frame5->title(), "Fondazione");
  EXPECT_EQ(w.findChild<QGroupBox*>("FrameRiempimento")->title(), "Materiale riempimento");
  // The ampersand marks the keyboard shortcut and is not part of the caption.
  EXPECT_EQ(w.Dati->CmdApplicaCoordinateTR->text().remove('&'), "Applica");
  w.TabControl2->setCurrentIndex(5);
  SalvaScreenshot(w, "re-page-soils-it");
  w.TabControl2->setCurrentIndex(1);
  SalvaScreenshot(w, "re-page-geometry-it");
  w.TabControl2->setCurrentIndex(6);
  SalvaScreenshot(w, "re-page-factors-it");
}

}  // namespace
}  // namespace vardo

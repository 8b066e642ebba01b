// The design window's reinforcement and analysis pages, driven through their controls.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "finestra_tr_prova.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

// Checks how edits on the reinforcement and analysis pages travel from the controls to the stored
// typology, and at which moment. Generated layers, a product pick, an inserted row and a paste
// stay in the grid; Apply and the Delete key write the grid to the typology. The combinations tree
// and the analysis options write to the project directly. Prodotto builds the archive entries, and
// the fixture sets up a complete wall with one layer before Apri loads the window from it. Grid
// rows match the typology's layer indices, both counting from 1.
ReinforcementProduct Prodotto(int16_t id, const char* nome, int16_t tipo) {
  ReinforcementProduct p;
  p.Id = id;
  p.Descrizione = nome;
  p.Tipo = tipo;
  return p;
}

class ReinforcedEarthReinforcementWindow : public ProvaFinestraTR {
 protected:
  void SetUp() override {
    ProvaFinestraTR::SetUp();
    // The empty first element is the placeholder at index 0, so list position 0 is the product
    // with id 5 and position 1 the one with id 7.
    p.ArchivioRinforzi = {{}, Prodotto(5, "Geogrid 55", 2), Prodotto(7, "Steel strip", 0)};
    // A complete 6 m wall with a vertical facing.
    std::vector<ReinforcedEarthTypology> l(2);
    // Sizing and default values come first; the values of this wall are then written over the
    // defaults.
    DimensionaNuovaTipologia(l[1]);
    InitTiplogia(l, 1, FattorePesi(), FattorePressioni());
    l[1].Codice = "W6";
    // The corners run from the foot of the facing up to 6 m, across 5 m and down again. The facing
    // is vertical because its two points share x = 0.
    for (auto [x, y] : {std::pair{0.f, 0.f}, {0.f, 6.f}, {5.f, 6.f}, {5.f, 0.f}})
      l[1].Vertici.push_back({x, y, 0});
    LayerTR s;
    s.Y = 0.25f;
    s.Lt = 4;
    s.Lf = 0.25f;
    s.Prodotto = 5;
    l[1].Rinforzi.push_back(s);
    l[1].Normativa = 1;
    p.TerreRinforzate = l;
    // Cleared after the wall is in place, so a later kVero comes from an action of the test.
    p.ProgettoModificato = kFalso;
  }
  // Replaces the opening of the archive window. Using the archive button then simply adds a third
  // product, as if the user had entered it.
  void PrimaDelCaricamento(FRM_TIPOLOGIE_TERRARINFORZATA& w) override {
    w.ApriArchivioRinforzi = [this] { p.ArchivioRinforzi.push_back(Prodotto(9, "Grid 90", 2)); };
  }
  ReinforcedEarthTypology& T() { return p.TerreRinforzate[1]; }
};

TEST_F(ReinforcedEarthReinforcementWindow, LayersPageLayoutApplyAndHighlight) {
  auto& w = Apri();
  w.TabControl2->setCurrentIndex(4);
  QApplication::processEvents();
  EXPECT_GE(w.Fg3->Rows(), 300);
  EXPECT_EQ(w.Fg3->TextMatrix(1, 4), "Geogrid 55");
  EXPECT_EQ(w.Fg3->ColComboList(4), (QStringList{"Geogrid 55", "Steel strip"}));
  EXPECT_EQ(w.CmbTiplogie->count(), 2);

  // From 0.5 to 6 in steps of 0.5. The upper limit itself gets no layer, so eleven rows follow the
  // stored one: rows 2 to 12, the last at 5.5.
  w.TxtGenAI->setText("0.5");
  w.TxtGenAF->setText("6");
  w.TxtGenPassoY->setText("0.5");
  w.TxtGenLf->setText("0.5");
  w.CmbTiplogie->setCurrentIndex(0);
  w.CmdGenera->click();
  QApplication::processEvents();
  // The stored layer first, then 0.5 to 5.5.
  EXPECT_EQ(w.Fg3->TextMatrix(2, 3), "0.5");
  EXPECT_EQ(w.Fg3->TextMatrix(12, 3), "5.5");
  EXPECT_EQ(w.Fg3->TextMatrix(13, 1), "");
  // Column 10 holds the product's id, here 5 for the first entry of the list, while column 4 shows
  // its name.
  EXPECT_EQ(w.Fg3->TextMatrix(12, 10), "5");
  EXPECT_EQ(T().Rinforzi.size(), 2u);  // nothing stored yet
  SalvaScreenshot(w, "re-page-layers");

  w.CmdApplicaStrutturaRinforzi->click();
  // Thirteen elements: the placeholder, the stored layer and the eleven generated ones.
  ASSERT_EQ(T().Rinforzi.size(), 13u);
  EXPECT_FLOAT_EQ(T().Rinforzi[13 - 1].Y, 5.5f);
  EXPECT_FLOAT_EQ(T().GenAI, 0.5f);
  EXPECT_EQ(p.ProgettoModificato, kVero);

  w.Fg3->SetRow(3);
  EXPECT_EQ(variabiliFinestraTR().RinforzoEvidenziato, 3);
  // The highlight takes the grid's row as it is and is not limited to the twelve stored layers.
  w.Fg3->SetRow(40);  // below the stored layers
  EXPECT_EQ(variabiliFinestraTR().RinforzoEvidenziato, 40);

  // A pick in column 4 writes the id at once.
  emit w.Fg3->ComboChange(2, 4, 1);
  EXPECT_EQ(w.Fg3->TextMatrix(2, 10), "7");
  EXPECT_EQ(T().Rinforzi[2].Prodotto, 5);

  // The archive button reloads both lists.
  w.CmbTiplogie->setCurrentIndex(1);
  w.Command6->click();
  EXPECT_EQ(w.CmbTiplogie->count(), 3);
  EXPECT_EQ(w.CmbTiplogie->currentIndex(), 0);
}

TEST_F(ReinforcedEarthReinforcementWindow, GridKeysStoreOnDeleteOnly) {
  // With the wall's own layer at 0.25 this gives rows 1 to 5 at 0.25, 2, 3, 4 and 5.
  for (int i = 2; i <= 5; ++i) {
    LayerTR s;
    s.Y = static_cast<float>(i);
    s.Prodotto = 7;
    T().Rinforzi.push_back(s);
  }
  // Set to a combination so that the deletion visibly takes the display back to 0.
  statoAnteprima().CombinazioneVisualizzata = 2;
  auto& w = Apri();
  w.TabControl2->setCurrentIndex(4);
  QApplication::processEvents();
  w.Fg3->setFocus();
  // Insert puts an empty row at 3 and moves the rest down, so the numbering in column 1 now
  // reaches 6.
  w.Fg3->SetSelection(3, 1, 3, 1);
  QTest::keyClick(w.Fg3, Qt::Key_Insert);
  EXPECT_EQ(w.Fg3->TextMatrix(6, 1), "6");
  EXPECT_EQ(T().Rinforzi.size(), 6u);  // Insert does not store
  // Rows 2 and 3 are the layer at 2 and the empty row just inserted. Four layers remain, and the
  // one at 3 moves up to index 2.
  w.Fg3->SetSelection(2, 1, 3, 5);
  QTest::keyClick(w.Fg3, Qt::Key_Delete);
  ASSERT_EQ(T().Rinforzi.size(), 5u);  // six rows less two, stored at once
  EXPECT_FLOAT_EQ(T().Rinforzi[2].Y, 3.0f);
  EXPECT_EQ(statoAnteprima().CombinazioneVisualizzata, 0);
  QApplication::clipboard()->setText("2.75");
  w.Fg3->SetSelection(1, 3, 1, 3);
  QTest::keyClick(w.Fg3, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.Fg3->TextMatrix(1, 3), "2.75");
  // The paste changed the grid but not the typology, which keeps 0.25.
  EXPECT_FLOAT_EQ(T().Rinforzi[1].Y, 0.25f);
}

TEST_F(ReinforcedEarthReinforcementWindow, CombinationsPageAndAnalysisOptions) {
  auto& w = Apri();
  w.TabControl2->setCurrentIndex(7);
  QApplication::processEvents();
  ASSERT_EQ(w.Trv->topLevelItemCount(), 1);
  QTreeWidgetItem* radice = w.Trv->topLevelItem(0);
  EXPECT_EQ(radice->text(0), "Combinations");
  ASSERT_EQ(radice->childCount(), 4);
  EXPECT_EQ(variabiliFinestraTR().NodoSelezionato, "C0");
  EXPECT_EQ(w.Fg33->TextMatrix(1, 2), "Tangent of the friction angle");
  EXPECT_EQ(w.Fg44->TextMatrix(3, 3), "1");
  SalvaScreenshot(w, "re-page-combinations");

  // Tree children count from 0 and combinations from 1, so child 1 is combination 2 and its node
  // is 2COMB.
  emit w.Trv->itemClicked(radice->child(1), 0);
  EXPECT_EQ(variabiliFinestraTR().NodoSelezionato, "2COMB");
  EXPECT_EQ(w.TxtNomeCombinazione->text().toStdString(), T().Combinazioni[2].Nome);
  w.CheckGEO->click();
  EXPECT_EQ(T().Combinazioni[2].VerificaGEO, kVero);
  w.ScegliColore = [](int32_t) { return std::optional<int32_t>(255); };
  w.CmdColor->click();
  EXPECT_EQ(T().Combinazioni[2].Colore, 255);
  // An empty result means that no colour was chosen, and the earlier one must stay.
  w.ScegliColore = [](int32_t) { return std::optional<int32_t>(); };
  w.CmdColor->click();
  EXPECT_EQ(T().Combinazioni[2].Colore, 255);

  // New, then Delete of the second with its question.
  for (QAction* a : w.mnucombinazioni->actions())
    if (a->data().toInt() == 2114) a->trigger();
  EXPECT_EQ(T().Combinazioni.size(), 6u);
  EXPECT_EQ(variabiliFinestraTR().NodoSelezionato, "5COMB");
  // The new combination became the selected one, so the second is selected again before Delete.
  emit w.Trv->itemClicked(w.Trv->topLevelItem(0)->child(1), 0);
  // Saved before the deletion: the third combination then moves into place 2 and is the one shown.
  const std::string terza = T().Combinazioni[3].Nome;
  risposte.Rispondi(Risposta::Si);
  for (QAction* a : w.mnucombinazioni->actions())
    if (a->data().toInt() == 2115) a->trigger();
  EXPECT_EQ(T().Combinazioni.size(), 5u);
  EXPECT_EQ(w.TxtNomeCombinazione->text().toStdString(), terza);
  EXPECT_EQ(variabiliFinestraTR().NodoSelezionato, "2COMB");

  // Regenerate: the defaults again, the last shown, and an edit reaches it.
  for (QAction* a : w.mnucombinazioni->actions())
    if (a->data().toInt() == 2138) a->trigger();
  EXPECT_EQ(T().Combinazioni.size(), 5u);
  EXPECT_EQ(variabiliFinestraTR().NodoSelezionato, "4COMB");
  EXPECT_EQ(w.TxtNomeCombinazione->text().toStdString(), T().Combinazioni[4].Nome);
  w.Fg44->SetTextMatrix(2, 3, "1.1");
  // The text is set by code, so the signal that a user's edit would raise is sent by hand; its
  // handler does the storing.
  emit w.Fg44->AfterEdit(2, 3);
  EXPECT_FLOAT_EQ(T().Combinazioni[4].Coefficienti[7], 1.1f);

  // Options: the list stores, a radio stores at once.
  w.FlatEditAngoloRottutaImposto->setText("40");
  // Typing the angle is not checked as a store of its own. The change of the list writes both the
  // condition and the angle of 40.
  w.ComboBoxOpzioniAnalisi->setCurrentIndex(1);
  EXPECT_EQ(T().Condizione, "CU");
  EXPECT_EQ(T().AngoloRotturaImposto, 40);
  w.RdBCaricoLimiteHansen->click();
  EXPECT_EQ(T().MetodoCarico, 1);
}

TEST_F(ReinforcedEarthReinforcementWindow, ItalianCaptionsOfBothPages) {
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  auto& w = Apri();
  w.TabControl2->setCurrentIndex(7);
  QApplication::processEvents();
  EXPECT_EQ(w.Trv->topLevelItem(0)->text(0), "Combinazioni");
  EXPECT_EQ(w.ComboBoxOpzioniAnalisi->itemText(1), "Condizione non drenata");
  SalvaScreenshot(w, "re-page-combinations-it");
  w.TabControl2->setCurrentIndex(4);
  QApplication::processEvents();
  // Compared with the language table's own entry, so a reworded translation does not break the
  // test.
  EXPECT_EQ(w.CmdGenera->text(), QString::fromStdString(TestoLingua(1043, "")));
  SalvaScreenshot(w, "re-page-layers-it");
}

}  // namespace
}  // namespace vardo

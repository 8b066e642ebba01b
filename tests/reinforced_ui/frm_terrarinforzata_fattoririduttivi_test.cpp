/*
 * Tests the window that works out a reduced allowable strength by dividing a nominal strength by
 * reduction factors. Choosing an approach decides which factor rows are shown, "Calcola" fills in
 * the result, and "Chiudi" saves the set to the user's folder and leaves the result in
 * ResistenzaAmmissibileRidotta(). That value is shared by the whole process, so the fixture sets
 * it to 0 before each test. The last test goes through the product editor, which opens this window
 * modally and takes over the result.
 */
#include "reinforced/frm_terrarinforzata_fattoririduttivi.h"

#include <fstream>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/utilita_qt.h"
#include "reinforced/frm_tipologie_elenco_rinforzi.h"

namespace vardo {
namespace {

class ReductionFactorsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    // A folder below the temporary one that is not created here, so the file is missing until
    // something is saved.
    utente = (dir.path() + "/utente").toStdString();
    ResistenzaAmmissibileRidotta() = 0;
  }
  void TearDown() override { ImpostaTabellaLingua({}); }
  std::string File() const { return utente + "/" + kNomeFileFattoriRiduttivi; }
  QString N(const char* t) const {
    QString s(t);
    return s.replace('.', SeparatoreDecimaleUtente());
  }
  QTemporaryDir dir;
  std::string utente;
  RisponditoreTest porta;
};

TEST_F(ReductionFactorsWindow, GriComputesAndChiudiSavesAndHandsBack) {
  FRM_TERRARINFORZATA_FATTORIRIDUTTIVI d(File(), utente);
  d.Form_Load();
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(File())));  // reading creates nothing
  EXPECT_FALSE(d.Approccio[0]->isChecked() || d.Approccio[1]->isChecked() ||
               d.Approccio[2]->isChecked());
  d.Approccio[0]->click();
  EXPECT_TRUE(d.Descrizione[4]->isVisibleTo(&d));
  // GRI uses rows 0 to 4; the sixth row stays hidden.
  EXPECT_FALSE(d.Descrizione[5]->isVisibleTo(&d));
  const char* valori[] = {"1.1", "1,1", "1.5", "1", "2"};  // a comma reads as a point
  for (int k = 0; k < 5; ++k) d.Valore[k]->setText(valori[k]);
  d.txtResistenzaNominale->setText("100");
  d.Calcola->click();
  // 1.1 * 1.1 * 1.5 * 1 * 2 = 3.63, and 100 / 3.63 = 27.548, shown with two decimals.
  EXPECT_EQ(d.Valore[8]->text(), N("27.55"));
  EXPECT_EQ(d.Valore[1]->text(), N("1.10"));
  SalvaScreenshot(d, "reduction-factors");
  d.Chiudi->click();
  // The rounded figure is handed back: the unrounded 27.548 would miss this tolerance.
  EXPECT_NEAR(ResistenzaAmmissibileRidotta(), 27.55f, 1e-4);
  ReductionFactorSet letto;
  ASSERT_TRUE(CaricaFattoriRiduttivi(File(), letto));
  // The file counts the standards from 1, the buttons from 0.
  EXPECT_EQ(letto.SelectedStandard, 1);
  EXPECT_FLOAT_EQ(letto.GriFactors[2], 1.5f);
}

TEST_F(ReductionFactorsWindow, FhwaIsChosenButItsValuesAreNotKept) {
  {
    FRM_TERRARINFORZATA_FATTORIRIDUTTIVI d(File(), utente);
    d.Form_Load();
    d.Approccio[2]->click();
    EXPECT_FALSE(d.Descrizione[3]->isVisibleTo(&d));
    d.Valore[0]->setText("");  // an empty field is 0
    d.Valore[1]->setText("2");
    d.Chiudi->click();
  }
  FRM_TERRARINFORZATA_FATTORIRIDUTTIVI d(File(), utente);
  d.Form_Load();
  EXPECT_TRUE(d.Approccio[2]->isChecked());
  // Neither the 0 of the empty field nor the 2 comes back; both rows show the default of 1.
  EXPECT_EQ(d.Valore[0]->text(), N("1.00"));
  EXPECT_EQ(d.Valore[1]->text(), N("1.00"));
}

TEST_F(ReductionFactorsWindow, StandardsOutsideTheThreeSelectNoButton) {
  // The buttons stand for 1 to 3, so these are the nearest values on either side.
  for (int16_t standard : {0, 4}) {
    ReductionFactorSet s;
    s.SelectedStandard = standard;
    std::string errore;
    ASSERT_TRUE(SalvaFattoriRiduttivi(s, utente, errore));
    FRM_TERRARINFORZATA_FATTORIRIDUTTIVI d(File(), utente);
    d.Form_Load();
    EXPECT_FALSE(d.Approccio[0]->isChecked() || d.Approccio[1]->isChecked() ||
                 d.Approccio[2]->isChecked());
    EXPECT_EQ(d.Simbolo[0]->text(), "FSD") << standard;  // read as FHWA
  }
}

// The editor takes Tallow only from "Chiudi"; the close box leaves the product as it was.
TEST_F(ReductionFactorsWindow, TheEditorTakesTallowOnlyAfterChiudi) {
  Progetto p;
  ReinforcementProduct pr;
  pr.Id = 1;
  pr.Tipo = 2;
  pr.Descrizione = "Sheet";
  pr.Resistenza[2] = 12;
  pr.Resistenza[3] = 90;
  // Slot 0 is a blank entry. Two products are needed, since the editor selects none by itself when
  // there is just one.
  p.ArchivioRinforzi = {ReinforcementProduct{}, pr, pr};
  p.ArchivioRinforzi[2].Id = 2;
  ServiziElencoRinforzi s;
  s.cartellaUtente = utente;
  auto* f = new FRM_TIPOLOGIE_ELENCO_RINFORZI(p, s);
  f->Form_Load();
  f->show();
  ASSERT_EQ(f->SlotSelezionato(), 1);
  ASSERT_TRUE(f->PushButton1->isEnabled());
  // A leftover result: if the editor read it after a rejected window, the product would get 5 in
  // place of 12.
  ResistenzaAmmissibileRidotta() = 5;
  FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaMostraModale(
      [](QDialog&) { return int(QDialog::Rejected); });
  f->PushButton1->click();
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[1].Resistenza[2], 12);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(File())));

  QString nominale;
  // Works the window in place of a modal loop, which would block the test. The cast relies on the
  // button opening this type of window.
  FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaMostraModale([&](QDialog& d) {
    auto& r = static_cast<FRM_TERRARINFORZATA_FATTORIRIDUTTIVI&>(d);
    nominale = r.txtResistenzaNominale->text();
    r.Valore[0]->setText("2");  // no approach chosen yet: FHWA's rows
    r.Calcola->click();
    r.Chiudi->click();
    return r.result();
  });
  f->PushButton1->click();
  EXPECT_EQ(nominale, "90");
  // 90 / 2 = 45, the other factors being 1.
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[1].Resistenza[2], 45);
  // The hook is static and holds a reference to a local variable, so it is taken out before the
  // test ends.
  FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaMostraModale({});
  delete f;
}

}  // namespace
}  // namespace vardo

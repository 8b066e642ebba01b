/*
 * Drives the plastic moment window through its widgets and checks both what it shows and what it
 * leaves in the caller's record. Opening fills the boxes from the record, after writing the
 * defaults into it if it was never set. Calculate stores the boxes back, checks the fields of the
 * visible tab, and then shows either the moment or a message with "--". The record outlives the
 * window, so a second window on it shows what the first one stored.
 */
#include "works/frm_momentoplasticizzazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "works/momento_plastico.h"

namespace vardo {
namespace {

using F = FRM_MomentoPlasticizzazione;

std::string Testo(const QLineEdit* e) { return e->text().toStdString(); }
// Formats an expected value just as the window does, so that results can be compared as text.
std::string DueDecimali(double v) { return FormatoNumero(v, "0.00", '.'); }

class MomentWindow : public ::testing::Test {
 protected:
  // The language table is shared by the process, so it is emptied here to keep one test's language
  // out of the next.
  void TearDown() override { ImpostaTabellaLingua({}); }
  RecordDatiMomentoPlastico d;
  RisponditoreTest risposte;
};

TEST_F(MomentWindow, SettingsNeverSetOpenOnTheDefaultsAndAZeroRecordAsItIs) {
  // -1 marks a record that was never set. The values 0 and 1 are real choices, and with them the
  // window keeps the record as it is.
  EXPECT_EQ(Progetto{}.DatiMomentoPlastico.EscludiContributoCalcestruzzo, -1.0f)
      << "the program starts unset";
  {
    F w(d);
    EXPECT_EQ(w.tbc_DatiSezione->currentIndex(), 0);
    EXPECT_FALSE(w.Picture1->isHidden());
    EXPECT_TRUE(w.Picture2->isHidden());
    EXPECT_EQ(Testo(w.txt_DiametroSezione), "0.60");
    EXPECT_EQ(Testo(w.txt_NumeroBarre), "10");
    EXPECT_EQ(Testo(w.txt_DiametroBarre), "16.00");
    // The cover is shown in centimetres but stored in metres, so 5.00 stands for 0.05.
    EXPECT_EQ(Testo(w.txt_Copriferro), "5.00");
    EXPECT_EQ(w.cmb_Calcestruzzo->currentText(), "C8/10");
    EXPECT_EQ(Testo(w.txt_fcd), "4533.33");
    EXPECT_EQ(Testo(w.txt_fyd), "250000.00") << "beside B450C, as the defaults have it";
    EXPECT_EQ(Testo(w.txt_DiametroSezioneCLSTubolare), "300.00");
    EXPECT_EQ(Testo(w.txt_DiametroEsternoTubolare), "200.00");
    EXPECT_EQ(Testo(w.txt_SpessoreTubolare), "10.00");
    EXPECT_EQ(w.cmb_AcciaioTubolare->currentText(), "S235");
    EXPECT_EQ(Testo(w.txt_fyd_Tubolare), "250000.00");
    // The box has the opposite sense to the field: a stored 1 excludes the concrete and leaves it
    // unticked.
    EXPECT_FALSE(w.chk_ConsideraContributoCalcestruzzo->isChecked());
    EXPECT_EQ(Testo(w.txt_My), "0.00");
    w.tbc_DatiSezione->setCurrentIndex(1);
    EXPECT_TRUE(w.Picture1->isHidden());
    EXPECT_FALSE(w.Picture2->isHidden());
  }
  EXPECT_EQ(d.EscludiContributoCalcestruzzo, 1.0f) << "the defaults are in the record";

  RecordDatiMomentoPlastico zero;
  // Zero differs from the unset mark, so no defaults are applied and the zero dimensions below
  // stay visible.
  zero.EscludiContributoCalcestruzzo = 0;  // as a file that never set it holds
  zero.Acciaio = 1;
  zero.CalcestruzzoTubolare = 99;  // from a damaged file: the list stays on its first item
  F w(zero);
  EXPECT_EQ(Testo(w.txt_DiametroSezione), "0.00");
  EXPECT_EQ(Testo(w.txt_NumeroBarre), "0");
  // A strength never given shows the one of its class, so Calculate has what it needs.
  EXPECT_EQ(Testo(w.txt_fcd), "4533.33");
  EXPECT_EQ(Testo(w.txt_fyd), "391304.35");
  EXPECT_EQ(w.cmb_Acciaio->currentText(), "B450A");
  EXPECT_EQ(w.cmb_CalcestruzzoTubolare->currentIndex(), 0);
  EXPECT_TRUE(w.chk_ConsideraContributoCalcestruzzo->isChecked());
}

TEST_F(MomentWindow, AChoiceInAListFillsItsStrengthAndATypedOneIsUsed) {
  F w(d);
  // Only a choice made in the list replaces the 250000 that the defaults put beside B450C.
  w.cmb_Acciaio->setCurrentIndex(1);
  EXPECT_EQ(Testo(w.txt_fyd), "391304.35");
  w.cmb_Acciaio->setCurrentIndex(0);
  EXPECT_EQ(Testo(w.txt_fyd), "391304.35") << "B450A and B450C share fyk";
  w.cmb_AcciaioTubolare->setCurrentIndex(2);
  // The division is done in float before widening. Near 308.7 a float step is about 0.00003, which
  // times 1000 can change the second decimal, so a double division might not match.
  EXPECT_EQ(Testo(w.txt_fyd_Tubolare), DueDecimali(static_cast<double>(355.0f / 1.15f) * 1000.0));
  w.cmb_Calcestruzzo->setCurrentIndex(4);
  EXPECT_EQ(Testo(w.txt_fcd), "14166.67");
  w.txt_fcd->setText("15000");
  w.txt_SforzoNormale->setText("500");
  w.PushCalcola->click();
  EXPECT_TRUE(risposte.messaggi.empty());
  // The typed strength wins over the 14166.67 of the chosen class, while the list index is still
  // stored as 4.
  EXPECT_EQ(d.fcd, 15000.0f);
  EXPECT_EQ(d.Calcestruzzo, 4.0f);
  // The expected moment is worked out from the record after the click, so this also covers the way
  // from the boxes to the record.
  const RisultatoMomento atteso = CalcolaMomento(0, d);
  ASSERT_FALSE(atteso.Errore);
  EXPECT_EQ(Testo(w.txt_My), DueDecimali(atteso.My));
  // The record receives the moment as displayed, rounded to two decimals, not the full result.
  EXPECT_FLOAT_EQ(d.My, static_cast<float>(ValoreNumerico(DueDecimali(atteso.My))));

  // The tube tab computes the tube, its concrete counted when ticked.
  w.tbc_DatiSezione->setCurrentIndex(1);
  w.chk_ConsideraContributoCalcestruzzo->setChecked(true);
  w.PushCalcola->click();
  EXPECT_EQ(d.EscludiContributoCalcestruzzo, 0.0f);
  const RisultatoMomento tubo = CalcolaMomento(1, d);
  ASSERT_FALSE(tubo.Errore);
  EXPECT_EQ(Testo(w.txt_My), DueDecimali(tubo.My));
  // Guards against the second click having computed the first tab's section again.
  EXPECT_NE(tubo.My, atteso.My);

  // A force the section cannot carry has no result.
  w.txt_SforzoNormale->setText("1e7");
  w.PushCalcola->click();
  EXPECT_EQ(Testo(w.txt_My), "--");
  // The moment of the previous calculation must not remain in the record after a failure.
  EXPECT_EQ(d.My, 0.0f);
}

TEST_F(MomentWindow, MissingInputsAreListedAndEveryBoxIsStillStored) {
  {
    F w(d);
    w.txt_NumeroBarre->clear();
    // A decimal comma is read as a point: 5,5 cm is stored as 0.055 m.
    w.txt_Copriferro->setText("5,5");
    w.txt_DiametroEsternoTubolare->setText("0");  // the other tab's: not checked here
    w.PushCalcola->click();
    // One message lists the missing fields together, and storing does not wait for the check to
    // pass.
    ASSERT_EQ(risposte.messaggi.size(), 1u);
    const std::string testa = TestoLingua(108113, "Mancano o sono nulli:") + "\n";
    EXPECT_EQ(risposte.messaggi[0], testa + TestoLingua(30853, "Numero di barre") + "\n");
    EXPECT_EQ(Testo(w.txt_My), "--");
    EXPECT_EQ(d.My, 0.0f);
    EXPECT_EQ(d.NumeroBarre, 0.0f);
    EXPECT_FLOAT_EQ(d.Copriferro, 0.055f);
    EXPECT_EQ(d.DiametroEsternoTubolare, 0.0f);

    // The tube's concrete diameter is required even when its concrete does not count.
    w.tbc_DatiSezione->setCurrentIndex(1);
    // Text that is not a number reads as zero. The outer diameter is still 0 from above, so this
    // tab lists two fields.
    w.txt_DiametroSezioneCLSTubolare->setText("abc");
    w.PushCalcola->click();
    ASSERT_EQ(risposte.messaggi.size(), 2u);
    EXPECT_EQ(risposte.messaggi[1], testa + TestoLingua(30860, "Diametro sezione") + "\n" +
                                        TestoLingua(30861, "Diametro tubolare") + "\n");
  }
  F w(d);
  EXPECT_EQ(Testo(w.txt_Copriferro), "5.50");
  EXPECT_EQ(w.tbc_DatiSezione->currentIndex(), 0) << "always the first tab";
}

// The window works in kN and m; a feet project also reads My in its own units, as the pile
// type editor's failure moment wants it.
TEST_F(MomentWindow, MyIsAlsoShownInTheProjectsUnits) {
  // This record hides the fixture's. It is still unset, so opening fills in the defaults, and My
  // has to survive that.
  RecordDatiMomentoPlastico d;
  d.My = 100.0f;
  int32_t l = 12, w = 4, pr = 9, f = 17;  // ft, Kip/ft³, Kip/ft², kips
  ImpostaUnita(l, w, pr, f);
  {
    FRM_MomentoPlasticizzazione finestra(d);
    const std::string t = finestra.lbl_MyProgetto->text().toStdString();
    // 100 * 0.224809 kip/kN * 3.28084 ft/m = 73.76.
    EXPECT_EQ(t.substr(0, 7), "= 73.76") << t;  // 100 kN·m = 73.76 kip·ft
    EXPECT_NE(t.find("kips"), std::string::npos) << t;
    EXPECT_NE(t.find("ft"), std::string::npos) << t;
  }
  int32_t l0 = 11, w0 = 2, p0 = 6, f0 = 15;  // m and kN: nothing more to say
  // This also leaves metres and kN in force for tests that run later in the process.
  ImpostaUnita(l0, w0, p0, f0);
  FRM_MomentoPlasticizzazione finestra(d);
  EXPECT_TRUE(finestra.lbl_MyProgetto->text().isEmpty());
}

TEST_F(MomentWindow, ScreenshotsOfBothSectionsInBothLanguages) {
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    const QString suffisso = std::string(lingua) == "IT" ? "" : "-en";
    // A new record for each language, so nothing typed in the first pass shows in the second.
    RecordDatiMomentoPlastico dati;
    F w(dati);
    w.txt_SforzoNormale->setText("300");
    w.PushCalcola->click();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(SalvaScreenshot(w, "plastic-moment-rc" + suffisso).isEmpty());
    w.tbc_DatiSezione->setCurrentIndex(1);
    // Calculates again so that the picture shows the tube's moment, not the one left from the
    // first tab.
    w.PushCalcola->click();
    EXPECT_FALSE(SalvaScreenshot(w, "plastic-moment-tube" + suffisso).isEmpty());
  }
}

}  // namespace
}  // namespace vardo

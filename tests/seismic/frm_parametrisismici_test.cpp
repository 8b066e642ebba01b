/*
 * Exercises the main seismic window against the site record of the global project. Nominal life,
 * class of use and construction type give the reference life and from it the return periods.
 * Calcola then turns ag, F0 and Tc of the four limit states into coefficients, written to the
 * record at once. Some controls, such as the kind of work, also write to the record as they
 * change, so Annulla does not undo them. Import, web page, comments and language are checked in
 * the same way: fill the record, open the window, act, then compare fields and record.
 */
#include "seismic/frm_parametrisismici.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "fixture_sismica.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"
#include "platform/indirizzo_web.h"

namespace vardo {
namespace {

class SeismicWindow : public test::FinestreSismiche {
 protected:
  // The window is destroyed before the base fixture takes down what it had set up.
  void TearDown() override {
    f_.reset();
    test::FinestreSismiche::TearDown();
  }
  // The window reads the record while opening, so a test fills Sito() before this call. A second
  // call destroys the previous window and invalidates references to it.
  FRM_PARAMETRISISMICI& Apri() {
    f_ = std::make_unique<FRM_PARAMETRISISMICI>(progetto());
    f_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f_.get()));
    return *f_;
  }
  // Returns the live record and not a copy: the same object that the open window works on.
  RecordParametriSismiciSito& Sito() { return progetto().ParametriSismiciSito; }
  QString Cella(FlexGrid* g, int r, int c) { return g->TextMatrix(r, c); }
  std::unique_ptr<FRM_PARAMETRISISMICI> f_;
};

TEST_F(SeismicWindow, AllZerosShowTheDefaults) {
  // The stored kind of work counts from 1 and the list from 0, so 2 opens the list's second entry.
  Sito().TipoOperaSismica = 2;  // as the general data opens it
  FRM_PARAMETRISISMICI& f = Apri();
  EXPECT_EQ(f.ComboBoxZona->currentIndex(), -1);
  EXPECT_EQ(f.CMBStalimiterif->currentText(), "SLO");
  EXPECT_EQ(f.CmbClasseDiUso->currentText(), "Classe I");
  EXPECT_EQ(f.CmbTipoStruttura->currentText(), "1 - Opere provvisorie");
  EXPECT_EQ(f.txtVitaNominale->text(), "0");
  EXPECT_EQ(f.txtVitaRiferimento->text(), "0");
  // With no nominal life the reference life is 0, and the return period falls back on its lower
  // bound of 30 years in the four rows.
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(Cella(f.VSParametriRiferimento, r, 1), "30.00") << r;
    EXPECT_EQ(Cella(f.VSParametriRiferimento, r, 2), "0.00") << r;
    EXPECT_EQ(Cella(f.VSCoefficientiSismici, r, 3), "0.0") << r;
  }
  EXPECT_EQ(f.CmbOpera->currentText(), "Stabilità pendii e Fondazioni");
  EXPECT_EQ(f.cmbCategoriaSuolo->currentText(), "A");
  EXPECT_EQ(f.CmbCategoriaTopografica->currentText(), "T1");
  EXPECT_EQ(f.LabelAlfa->text(), "Coefficiente deformabilità  Alfa=0");
  EXPECT_TRUE(f.VSCoefficientiSismici->isColumnHidden(4));
  EXPECT_EQ(Cella(f.VSCoefficientiSismici, 0, 2), "β\n[-]")
      << "the Greek beta, not a German sharp s";
  EXPECT_FALSE(f.PictureMuri->isVisible());
  EXPECT_FALSE(f.PictureParatie->isVisible());
  // Filling the controls on opening must not count as an edit by the user.
  EXPECT_EQ(progetto().ProgettoModificato, kFalso);  // showing changes nothing
}

TEST_F(SeismicWindow, NominalLifeClassAndTypeDriveTheReturnPeriods) {
  FRM_PARAMETRISISMICI& f = Apri();
  f.CmbTipoStruttura->setCurrentIndex(1);
  EXPECT_EQ(f.txtVitaNominale->text(), "50");
  f.CmbClasseDiUso->setCurrentIndex(1);
  EXPECT_EQ(f.txtVitaRiferimento->text(), "50");
  // The numbers agree with TR = -VR / ln(1 - P), with P 81, 63, 10 and 5 percent, rounded to whole
  // years. For VR 50 the third is 50 / 0.10536 = 474.6, so 475.
  const char* tr[] = {"30.00", "50.00", "475.00", "975.00"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(Cella(f.VSParametriRiferimento, r, 1), tr[r - 1]);
  // A negative life is replaced at once by that of the selected construction type, 50 years here.
  f.txtVitaNominale->setText("-5");
  EXPECT_EQ(f.txtVitaNominale->text(), "50");
  f.CmbClasseDiUso->setCurrentIndex(0);
  f.CmbTipoStruttura->setCurrentIndex(0);
  EXPECT_EQ(f.txtVitaRiferimento->text(), "35");  // VN 10, class I: at least 35 years
  EXPECT_EQ(Cella(f.VSParametriRiferimento, 3, 1), "332.00");

  // The SLV acceleration picks the zone only when TR of SLV is 475.
  f.CmbTipoStruttura->setCurrentIndex(1);
  f.CmbClasseDiUso->setCurrentIndex(1);
  // Row 3 is SLV, and its TR is back at 475 with VR 50. 2.40 / 9.806 = 0.245 g lies between 0.15
  // and 0.25, hence zone 2. The edit is written by program, so its end is signalled by hand.
  f.VSParametriRiferimento->SetTextMatrix(3, 2, "2.40");
  emit f.VSParametriRiferimento->AfterEdit(3, 2);
  EXPECT_EQ(f.ComboBoxZona->currentText(), "Zona 2");
  EXPECT_EQ(f.txtCommenti->toPlainText(), "Ag,475>= 0.15g (sismicità media)");
  f.VSParametriRiferimento->SetTextMatrix(3, 1, "474");
  // 0.40 / 9.806 = 0.041 g would be zone 4, but with TR at 474 the zone must stay as it was.
  f.VSParametriRiferimento->SetTextMatrix(3, 2, "0.40");
  emit f.VSParametriRiferimento->AfterEdit(3, 2);
  EXPECT_EQ(f.ComboBoxZona->currentText(), "Zona 2");
}

TEST_F(SeismicWindow, CalcolaOkAndAnnullaOverTheRecord) {
  FRM_PARAMETRISISMICI& f = Apri();
  f.CmbOpera->setCurrentIndex(1);
  f.cmbCategoriaSuolo->setCurrentIndex(2);  // C
  // Rows 1 to 4 of the grid match entries 1 to 4 of StatiLimite; row 0 holds the headings.
  for (int r = 1; r <= 4; ++r) {
    f.VSParametriRiferimento->SetTextMatrix(r, 2, "2,45");  // either separator
    f.VSParametriRiferimento->SetTextMatrix(r, 3, "2.4");
  }
  f.PushCalcola_Click();
  const double kh = Sito().StatiLimite[3].StatiLimiteKh;
  EXPECT_GT(kh, 0.0);
  EXPECT_EQ(Sito().StatiLimite[3].StatiLimiteAg, 2.45);
  // The grid shows at most four decimals, while the record keeps the full value.
  EXPECT_EQ(Cella(f.VSCoefficientiSismici, 3, 3).toStdString(), FormatoNumero(kh, "0.0###", '.'));
  EXPECT_EQ(progetto().ProgettoModificato, kVero);

  // Ok after a change of ag without Calcola computes again.
  f.VSParametriRiferimento->SetTextMatrix(3, 2, "3.5");
  // The list counts from 0, so index 2 is SLV, and StatoLimiteConsegnato hands it back as state 3.
  f.CMBStalimiterif->setCurrentIndex(2);
  f.PushOk_Click();
  EXPECT_GT(Sito().StatiLimite[3].StatiLimiteKh, kh);
  EXPECT_EQ(StatoLimiteConsegnato(Sito()), 3);
  EXPECT_FALSE(f.isVisible());

  // Annulla keeps what was stored, the kind of work included.
  FRM_PARAMETRISISMICI& g = Apri();
  g.CmbOpera->setCurrentIndex(2);
  // Stored as soon as the list changes, before Calcola or Ok.
  EXPECT_EQ(Sito().TipoOperaSismica, 3);
  EXPECT_TRUE(g.PictureParatie->isVisible());
  g.txtSpostamentoAmmissibile->setText("0,04");
  EXPECT_EQ(Sito().SpostamentoAmmissibile, 0.04);
  g.PushButton1_Click();
  // Cancelling does not restore the kind of work g opened with, and the ag stored by the earlier
  // Ok is untouched.
  EXPECT_EQ(Sito().TipoOperaSismica, 3);
  EXPECT_EQ(Sito().StatiLimite[3].StatiLimiteAg, 3.5);
}

TEST_F(SeismicWindow, HeaderRowDoubleClickLeavesNoReferenceState) {
  Sito().StatoLimiteRiferimento = 2;
  FRM_PARAMETRISISMICI& f = Apri();
  // Grid row r selects list index r - 1: row 4 gives SLC, and the heading row 0 gives -1, which is
  // no selection.
  f.VSCoefficientiSismici_DblClickRiga(4);
  EXPECT_EQ(f.CMBStalimiterif->currentText(), "SLC");
  f.VSCoefficientiSismici_DblClickRiga(0);
  EXPECT_EQ(f.CMBStalimiterif->currentIndex(), -1);
  f.PushOk_Click();
  // Ok stores the -1 as it is, and StatoLimiteConsegnato answers with an empty optional instead of
  // a state number.
  EXPECT_EQ(Sito().StatoLimiteRiferimento, -1);
  EXPECT_FALSE(StatoLimiteConsegnato(Sito()).has_value());
}

TEST_F(SeismicWindow, ImportKeepsKindZoneAndStateAndAFailureChangesNothing) {
  Sito().TipoOperaSismica = 3;
  Sito().ZonaSismicaSito = 3;
  Sito().StatoLimiteRiferimento = 2;
  FRM_PARAMETRISISMICI& f = Apri();
  // The report names no kind of work, zone or reference state, so those three must survive the
  // import.
  File(
      "latitudine: 44.1\ncategoria sottosuolo: D\ncoefficiente cu: 1\n"
      "tr: 30\nag: 0.05\nfo: 2.5\ntc*: 0.25\n");
  f.PushImporta_Click();
  EXPECT_EQ(Sito().LatitudineSito, 44.1);
  EXPECT_EQ(Sito().TipoOperaSismica, 3);
  EXPECT_EQ(f.CmbOpera->currentText(), "Paratia");
  EXPECT_EQ(f.ComboBoxZona->currentText(), "Zona 3");
  EXPECT_EQ(f.CMBStalimiterif->currentText(), "SLV");
  EXPECT_EQ(f.cmbCategoriaSuolo->currentText(), "D");
  // The report's 0.05 is in g and the grid shows m/s²: 0.05 · 9.80665 = 0.490.
  EXPECT_EQ(Cella(f.VSParametriRiferimento, 1, 2), "0.49");
  EXPECT_EQ(Cella(f.VSCoefficientiSismici, 1, 1), "");  // empty until Calcola

  const RecordParametriSismiciSito prima = Sito();
  RisponditoreTest porta;
  // The latitude comes before the line that fails, so an import writing straight into the record
  // would leave 10 behind.
  File("latitudine: 10\ntipo di elaborazione: gallerie\n");
  f.PushImporta_Click();
  ASSERT_EQ(porta.messaggi.size(), 1u);
  EXPECT_EQ(porta.messaggi[0], "errore di lettura dei dati");
  EXPECT_TRUE(Sito() == prima);
}

TEST_F(SeismicWindow, WebPageFromTheStoredSiteThroughTheHostSetting) {
  FRM_PARAMETRISISMICI& f = Apri();
  RisponditoreTest porta;
  f.PushBrennikPS_Click();
  // Without the host setting no page is opened, and the single message names the setting to fill
  // in.
  EXPECT_TRUE(aperti_.empty());
  ASSERT_EQ(porta.messaggi.size(), 1u);
  EXPECT_NE(porta.messaggi[0].find("IndirizzoWeb"), std::string::npos);

  // The trailing slash must not be doubled when the page's path is appended.
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "IndirizzoWeb",
                       "https://example.org/");
  Sito().DescrizioneSito = "Via Roma 1, Milano&x=1";
  // Typed text is not in the record yet, and the address is built from the record.
  f.txtDescrizioneZona->setText("typed but not saved");
  f.PushBrennikPS_Click();
  ASSERT_EQ(aperti_.size(), 1u);
  // The fully encoded form is compared because a decoded one would hide whether & and = of the
  // site's description were escaped. Left bare, they would add a parameter of their own.
  EXPECT_EQ(aperti_[0].toString(QUrl::FullyEncoded),
            "https://example.org/qulden/"
            "parametri_sismici.aspx?dest=Via%20Roma%201%2C%20Milano%26x%3D1&zoom=12");
  EXPECT_EQ(aperti_[0].host(), "example.org");
}

TEST_F(SeismicWindow, CommentsFollowTheControls) {
  FRM_PARAMETRISISMICI& f = Apri();
  EXPECT_TRUE(f.txtCommenti->toPlainText().startsWith("Il calcolo dei parametri sismici"));
  f.MostraCommento("ComboBoxZona");  // no text: unchanged
  EXPECT_TRUE(f.txtCommenti->toPlainText().startsWith("Il calcolo dei parametri sismici"));
  // Header sections count from 0 after the grid's fixed row, so section 3 is row 4, SLC.
  emit f.VSCoefficientiSismici->verticalHeader()->sectionPressed(3);
  EXPECT_EQ(f.txtCommenti->toPlainText(), "SLC -> SLU - stato limite di collasso.");
  // Likewise section 1 is column 2, the one headed β.
  emit f.VSCoefficientiSismici->horizontalHeader()->sectionPressed(1);
  EXPECT_TRUE(f.txtCommenti->toPlainText().startsWith("Beta è un coefficiente"));
  f.txtVitaNominale->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(f.txtCommenti->toPlainText().startsWith("Beta"));  // shown when focus leaves
  f.txtLatitudine->setFocus();
  QApplication::processEvents();
  // The platform may refuse the focus, for example to a window that is not active, so the text is
  // checked only when the focus really moved.
  if (QApplication::focusWidget() == f.txtLatitudine) {
    EXPECT_TRUE(f.txtCommenti->toPlainText().startsWith("VN è la vita nominale"));
  }
  f.CheckBoxMuriNoSpostamento->click();
  EXPECT_TRUE(f.txtCommenti->toPlainText().startsWith("Per i muri che non siano"));
}

TEST_F(SeismicWindow, Screenshots) {
  Sito().TipoOperaSismica = 2;
  Sito().DescrizioneSito = "Via Roma 1, Milano";
  Sito().LatitudineSito = 45.4642;
  Sito().LongitudineSito = 9.19;
  Sito().ClasseUso = 2;
  Sito().TipoCostruzione = 2;
  Sito().VitaNominale = 50;
  Sito().CategoriaSottosuolo = "C";
  Sito().CategoriaTopografica = "T2";
  // Entry 0 is filler: the states are numbered from 1, and the loop below starts there.
  const double ag[] = {0, 0.45, 0.58, 1.42, 1.83}, f0[] = {0, 2.48, 2.5, 2.42, 2.47},
               tc[] = {0, 0.21, 0.23, 0.29, 0.30};
  for (int i = 1; i <= 4; ++i) {
    Sito().StatiLimite[i].StatiLimiteAg = ag[i];
    Sito().StatiLimite[i].StatiLimiteF0 = f0[i];
    Sito().StatiLimite[i].StatiLimiteTc = tc[i];
  }
  FRM_PARAMETRISISMICI& f = Apri();
  f.PushCalcola_Click();
  f.CMBStalimiterif->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(f, "seismic-parameters").isEmpty());
  f.CmbOpera->setCurrentIndex(2);
  f.txtAltezzaParatia->setText("8.00");
  f.txtSpostamentoAmmissibile->setText("0.04");
  // Created before the second Calcola, so that a message raised by it finds a receiver.
  RisponditoreTest porta;
  f.PushCalcola_Click();
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(f, "seismic-parameters-sheet-pile").isEmpty());
}

// The window speaks the session's language: no Italian caption is left in English.
TEST_F(SeismicWindow, CaptionsAndCommentsFollowTheSessionsLanguage) {
  for (const char* lingua : {"EN", "IT"}) {
    SCOPED_TRACE(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    FRM_PARAMETRISISMICI& f = Apri();
    const bool inglese = std::string(lingua) == "EN";
    EXPECT_EQ(f.windowTitle().toStdString(),
              inglese ? "Seismic coefficients" : "Calcolo coefficienti sismici");
    EXPECT_EQ(f.PushButton1->text().toStdString(), inglese ? "Cancel" : "Annulla");
    EXPECT_EQ(f.VSParametriRiferimento->TextMatrix(0, 1).toStdString(),
              inglese ? "TR\n[years]" : "TR\n[Anni]");
    // Proves that the zone label was found in the right language. The checks for missing Italian
    // words would also pass on a window with no labels.
    bool zona = false;
    for (QLabel* l : f.findChildren<QLabel*>()) {
      const std::string t = l->text().toStdString();
      zona = zona || t == (inglese ? "Seismic zone" : "Zona sismica");
      if (inglese) {
        EXPECT_EQ(t.find("Zona"), std::string::npos) << t;
        EXPECT_EQ(t.find("Categoria"), std::string::npos) << t;
      }
    }
    EXPECT_TRUE(zona);
    f.MostraCommento("txtLatitudine");
    EXPECT_EQ(f.txtCommenti->toPlainText().toStdString(),
              inglese ? "Latitude of the site." : "Valore della latitudine del sito.");
    QApplication::processEvents();
    EXPECT_FALSE(
        SalvaScreenshot(f, inglese ? "seismic-parameters-en" : "seismic-parameters-it").isEmpty());
    // The window is closed before the next language is loaded, so the following one is built
    // entirely from the new table.
    f_.reset();
  }
  ImpostaTabellaLingua({});
}

}  // namespace
}  // namespace vardo

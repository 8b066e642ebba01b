#include "soils/frm_datigen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "fixture_dati_generali.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"

namespace vardo {
namespace {

class FinestraDatiGenerali : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    p = test::ProgettoDatiGeneraliAzzerati();
    ImpostaUnita(p);
    FRM_DATIGEN::ImpostaIndicatoreSismico([this](const IndicatoreSismico& s) { indicatori.push_back(s.icona); });
  }
  void TearDown() override {
    FRM_DATIGEN::ImpostaIndicatoreSismico({});
    QLocale::setDefault(QLocale::c());
    ImpostaTabellaLingua({});
  }

  static void Scrivi(QLineEdit* e, const QString& testo) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, testo);
  }
  static void Ok(FRM_DATIGEN& f) { QTest::mouseClick(f.Command1[3], Qt::LeftButton); }
  // Shown and active, so that focus moves as a person's clicks and tabs move it.
  static void Mostra(FRM_DATIGEN& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }

  Progetto p;
  test::StoriaAnnullaTemporanea storia;
  RisponditoreTest risposte;
  std::vector<int> indicatori;
};

TEST_F(FinestraDatiGenerali, ANewProjectOpensOnTheDefaultStandardWithTheStoredValues) {
  {
    FRM_DATIGEN f(p, storia.Elenco());
    EXPECT_EQ(f.CmbNormativaSismica->currentIndex(), 5);
    EXPECT_EQ(f.CmbNormativaSismica->currentText(), "[A2+M1+R2]");
    EXPECT_EQ(f.TSlufsR->text(), "1");  // not the set's 1.1
    EXPECT_EQ(f.Text2[1]->text(), "1,3");
    EXPECT_EQ(f.TSlufscu->text(), "1,4");
    EXPECT_EQ(f.TXTDescrizioneCalcolo->text(), "");
    EXPECT_FALSE(f.PushButton1->isEnabled());
    EXPECT_EQ(f.CbmtipoSup->currentIndex(), 0);
    EXPECT_EQ(f.DateTimePicker1->date(), QDate::currentDate());
    EXPECT_TRUE(f.Lblprofbed->text().endsWith("(m)"));
    EXPECT_EQ(f.TxtInfo->toPlainText().toStdString(), TestoLingua(1089, ""));
    f.Command1[4]->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
  // Cancelled, yet the load's defaults stay; nothing else was stored.
  EXPECT_EQ(p.ModelloSezione.IndiceNormativa, 5.0f);
  EXPECT_FLOAT_EQ(p.ModelloSezione.FattoreSicurezzaRichiesto, 1.3f);
  EXPECT_FLOAT_EQ(p.FattoriParziali.FattoreTanPhi, 1.25f);
  EXPECT_FLOAT_EQ(p.FattoriAzioni.FattoreVariabiliFavorevoli, 1.0f);
  EXPECT_EQ(p.DatiProgetto.DataProgetto.tipo, Variante::Vuoto);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(storia.Fotografie(), 0);
}

TEST_F(FinestraDatiGenerali, TypedDataAndAChosenStandardReachTheProjectOnOk) {
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  QTest::keyClicks(f.TBIntestazioneProgetto, "Frana di Valle");
  Scrivi(f.TBProgettista, "Ing. Bianchi");
  Scrivi(f.Text2[3], "0,2");
  Scrivi(f.Text2[4], "0.1");
  Scrivi(f.Text2[6], "25");
  Scrivi(f.TBIa, "abc");
  f.CmbNormativaSismica->setCurrentIndex(3);
  EXPECT_TRUE(f.ChkRiduzione->isChecked());
  EXPECT_EQ(f.TSlufsfi->text(), "1,25");
  EXPECT_EQ(f.TXTDescrizioneCalcolo->text(), "[A2+M2+R1]");
  EXPECT_TRUE(f.TxtInfo->toPlainText().startsWith("GEO: "));
  EXPECT_TRUE(f.PushButton1->isEnabled());
  f.CmbNormativaSismica->setCurrentIndex(5);
  EXPECT_FALSE(f.ChkRiduzione->isChecked());
  EXPECT_EQ(f.TSlufsfi->text(), "1");
  EXPECT_EQ(f.TSlufsR->text(), "1,1");
  f.CmbNormativaSismica->setCurrentIndex(0);
  EXPECT_EQ(f.TSlufsfi->text(), "1");
  EXPECT_EQ(f.Text2[1]->text(), "1,1");
  EXPECT_EQ(f.TSlufsR->text(), "1");
  EXPECT_FALSE(f.PushButton1->isEnabled());
  f.CmbNormativaSismica->setCurrentIndex(5);
  SalvaScreenshot(f, QStringLiteral("general-data"));

  Ok(f);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  const RecordModelloSezione& m = p.ModelloSezione;
  EXPECT_EQ(p.DatiProgetto.TitoloProgetto, "Frana di Valle");
  EXPECT_EQ(p.DatiProgetto.Progettista, "Ing. Bianchi");
  EXPECT_EQ(p.DatiProgetto.DescrizioneCalcolo, "[A2+M1+R2]");
  EXPECT_EQ(p.DatiProgetto.DataProgetto.tipo, Variante::Data);
  EXPECT_FLOAT_EQ(m.CoefficienteSismicoKh, 0.2f);
  EXPECT_FLOAT_EQ(m.CoefficienteSismicoKv, 0.1f);
  EXPECT_EQ(m.NumeroConci, 25);
  EXPECT_EQ(m.IndiceNormativa, 5.0f);
  EXPECT_FLOAT_EQ(p.FattoriParziali.CoefficienteResistenza, 1.1f);
  EXPECT_EQ(p.FattoriParziali.RiduzioneParametri, 0);
  EXPECT_FLOAT_EQ(p.FattoriAzioni.FattoreVariabiliSfavorevoli, 1.3f);
  EXPECT_FLOAT_EQ(p.FattoriAzioni.FattoreVariabiliFavorevoli, 0.0f);
  EXPECT_EQ(p.DatiAccelerogramma.IntensitaArias, 0.0f);  // "abc" left it
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(storia.Fotografie(), 1);
  EXPECT_EQ(indicatori, std::vector<int>{30818});
}

TEST_F(FinestraDatiGenerali, UnusableSlicesAreRefusedAndTheFormStaysOpen) {
  p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  Scrivi(f.Text2[6], "2");
  Scrivi(f.Text2[3], "0,3");
  Ok(f);
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.isVisible());
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(kTestoConciFuoriIntervallo, "Il numero di conci deve essere compreso tra 4 e 50."));
  EXPECT_EQ(p.ModelloSezione.NumeroConci, 10);
  EXPECT_FLOAT_EQ(p.ModelloSezione.CoefficienteSismicoKh, 0.1f);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(storia.Fotografie(), 0);
  EXPECT_TRUE(indicatori.empty());

  // Mended, the same form stores.
  Scrivi(f.Text2[6], "12");
  Ok(f);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(p.ModelloSezione.NumeroConci, 12);
}

TEST_F(FinestraDatiGenerali, FieldsFollowTheSurfaceKindAndTheExcessPorePressureBox) {
  p.ModelloSezione.AccelerazioneMaxSuG = 0.25f;
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  const auto grigio = [](QLineEdit* e) { return e->palette().color(QPalette::Base) == QColor(180, 180, 180); };
  // At opening the fields are usable whatever the box holds; only their colour tells.
  EXPECT_TRUE(f.TBIa->isEnabled());
  EXPECT_TRUE(grigio(f.TBIa));
  f.ChkIncrementoPs->click();
  ASSERT_TRUE(f.ChkIncrementoPs->isChecked());
  EXPECT_FALSE(grigio(f.TbTd));
  Scrivi(f.TXTAmaxg, "0");
  f.Text2[1]->setFocus();  // amax/g loses the focus
  EXPECT_TRUE(grigio(f.TbTd));
  f.ChkIncrementoPs->click();
  EXPECT_FALSE(f.TBIntensitaIncroci->isEnabled());
  EXPECT_FALSE(f.PushButton2->isEnabled());

  f.CbmtipoSup->setCurrentIndex(1);
  EXPECT_FALSE(f.Text2[5]->isEnabled());
  EXPECT_FALSE(f.TxtPrBed->isEnabled());
  f.CbmtipoSup->setCurrentIndex(0);
  EXPECT_TRUE(f.Text2[5]->isEnabled());
}

TEST_F(FinestraDatiGenerali, ReductionBoxAndTheLinksStillToCome) {
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  f.ChkRiduzione->click();
  EXPECT_EQ(f.TXTDescrizioneCalcolo->text(), "A2+M2+R2");
  f.ChkRiduzione->click();
  EXPECT_EQ(f.TXTDescrizioneCalcolo->text(), "");

  EXPECT_FALSE(f.PushButtonIndividuaZona->isEnabled());
  Scrivi(f.TextZona, "ab");
  EXPECT_TRUE(f.PushButtonIndividuaZona->isEnabled());
  f.PushButtonIndividuaZona->click();
  f.PushButton2->click();
  ASSERT_EQ(risposte.messaggi.size(), 2u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(91000, "Funzione non ancora disponibile."));
  EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace vardo

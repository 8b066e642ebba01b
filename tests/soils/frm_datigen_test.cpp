/*
 * Runs the general data form as a user would, with key presses and clicks, then compares its
 * fields with the project. Opening the form writes the load's defaults into the project; other
 * edits wait in the fields until OK, which stores them, reports the seismic indicator and adds an
 * undo snapshot. The second fixture adds the site, the map and the seismic windows, replacing the
 * browser and those windows with functions that record or supply data. Locale, language table and
 * these hooks are shared by the whole process, so each fixture puts them back in TearDown.
 */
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
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "fixture_dati_generali.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/indirizzo_web.h"
#include "seismic/frm_maps.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

class GeneralDataWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The form writes and reads numbers with the default locale's separator, so the comma has to
    // be in force before a form is built.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    p = test::ProgettoDatiGeneraliAzzerati();
    ImpostaUnita(p);
    // The hook captures this fixture and must be cleared in TearDown, or a later form would call
    // into a destroyed object. It records the icon number, so a test sees both how often and with
    // what the indicator was set.
    FRM_DATIGEN::ImpostaIndicatoreSismico(
        [this](const IndicatoreSismico& s) { indicatori.push_back(s.icona); });
  }
  void TearDown() override {
    FRM_DATIGEN::ImpostaIndicatoreSismico({});
    QLocale::setDefault(QLocale::c());
    ImpostaTabellaLingua({});
  }

  // Replaces the text through key events, so the field's own handlers run. Taking the focus also
  // makes the previous field lose it, which triggers that field's check. An empty text just clears
  // the field.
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

TEST_F(GeneralDataWindow, ANewProjectOpensOnTheDefaultStandardWithTheStoredValues) {
  {
    // The block ends the form's life before the project is examined, so whatever is found
    // afterwards is what a cancelled form leaves behind.
    FRM_DATIGEN f(p, storia.Elenco());
    EXPECT_EQ(f.CmbNormativaSismica->currentIndex(), 5);
    EXPECT_EQ(f.CmbNormativaSismica->currentText(), "[A2+M1+R2]");
    // Opening selects the standard without applying its factors; these arrive when the user
    // changes the entry.
    EXPECT_EQ(f.TSlufsR->text(), "1");  // not the set's 1.1
    EXPECT_EQ(f.Text2[1]->text(), "1,3");
    EXPECT_EQ(f.TSlufscu->text(), "1,4");
    EXPECT_EQ(f.TXTDescrizioneCalcolo->text(), "");
    EXPECT_TRUE(f.PushButton1->isEnabled()) << "the standard shown has its seismic window";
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
  // Today's date was shown, but it reaches the project only through OK.
  EXPECT_EQ(p.DatiProgetto.DataProgetto.tipo, Variante::Vuoto);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(storia.Fotografie(), 0);
}

// On a system in American English: the date in the session's form, and every wrapped label
// as high as its lines (the Arias crossings' label took three lines in a row of two).
TEST_F(GeneralDataWindow, TheDateFollowsTheSessionsLanguageAndNoLabelIsCut) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The 27th cannot be a month, so the text shows which order was used. The locale is American in
  // both rows, so the day-first result of the first row comes from the program's own language
  // code.
  const struct {
    const char* lingua;
    const char* data;
  } casi[] = {{"IT", "27/12/2026"}, {"EN", "12/27/2026"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", c.lingua, 3));
    ImpostaCodiceLingua(c.lingua);
    FRM_DATIGEN f(p, storia.Elenco());
    Mostra(f);
    f.DateTimePicker1->setDate(QDate(2026, 12, 27));
    EXPECT_EQ(f.DateTimePicker1->text(), c.data);
    // Lets the layout settle after showing; measured earlier, the labels might not have their
    // final width and height.
    QApplication::processEvents();
    for (QLabel* l : f.findChildren<QLabel*>()) {
      // Hidden labels may not have been laid out, and without word wrap there is no height that
      // depends on the width.
      if (!l->isVisible() || !l->wordWrap()) continue;
      EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
    }
    SalvaScreenshot(f, QStringLiteral("general-data-") + QString::fromLatin1(c.lingua).toLower());
  }
  ImpostaCodiceLingua("IT");
}

// The seismic window of a stored standard is reachable when the form opens again.
TEST_F(GeneralDataWindow, TheSeismicButtonFollowsTheStoredStandardOnReopening) {
  const std::pair<float, bool> casi[] = {{0, false}, {1, true},  {3, true},
                                         {6, false}, {7, false}, {8, true}};
  for (const auto& [indice, abilitato] : casi) {
    SCOPED_TRACE(indice);
    // Set before the form is built: the button's state must come from the stored entry, with no
    // change of the list to trigger it.
    p.ModelloSezione.IndiceNormativa = indice;
    FRM_DATIGEN f(p, storia.Elenco());
    EXPECT_EQ(f.PushButton1->isEnabled(), abilitato);
  }
}

TEST_F(GeneralDataWindow, TypedDataAndAChosenStandardReachTheProjectOnOk) {
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  QTest::keyClicks(f.TBIntestazioneProgetto, "Frana di Valle");
  Scrivi(f.TBProgettista, "Ing. Bianchi");
  Scrivi(f.Text2[3], "0,2");
  Scrivi(f.Text2[4], "0.1");
  Scrivi(f.Text2[6], "25");
  Scrivi(f.TBIa, "abc");
  // Changing the entry runs the same handler as a choice by the user. The fields are filled at
  // once, while the project still holds its old factors.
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
  // Entry 0 brings just the required factor 1.1 and gamma R 1, so the tan phi text "1" is what
  // entry 5 left there. The fields depend on the order in which standards are chosen, not on the
  // last one alone.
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
  // The 0 from entry 5 is stored as it is. The load had put 1.0 there, so this shows that the
  // value came from the chosen standard.
  EXPECT_FLOAT_EQ(p.FattoriAzioni.FattoreVariabiliFavorevoli, 0.0f);
  EXPECT_EQ(p.DatiAccelerogramma.IntensitaArias, 0.0f);  // "abc" left it
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(storia.Fotografie(), 1);
  // One call for one accepted OK; kh = 0.2 is above zero, hence the "on" icon.
  EXPECT_EQ(indicatori, std::vector<int>{30818});
}

TEST_F(GeneralDataWindow, UnusableSlicesAreRefusedAndTheFormStaysOpen) {
  p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  // The good coefficient typed next goes with this bad count: both must stay out of the project,
  // since confirmation is all or nothing.
  Scrivi(f.Text2[6], "2");
  Scrivi(f.Text2[3], "0,3");
  Ok(f);
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.isVisible());
  // The responder collects the messages that would otherwise open a modal box and stop the test.
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0],
            TestoLingua(kTestoConciFuoriIntervallo,
                        "Il numero di conci deve essere compreso tra 4 e 50."));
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

TEST_F(GeneralDataWindow, FieldsFollowTheSurfaceKindAndTheExcessPorePressureBox) {
  p.ModelloSezione.AccelerazioneMaxSuG = 0.25f;
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  // Grey marks accelerogram fields that do not apply at the moment. It is separate from being
  // disabled, so the two are tested apart.
  const auto grigio = [](QLineEdit* e) {
    return e->palette().color(QPalette::Base) == QColor(180, 180, 180);
  };
  // At opening the fields are usable whatever the box holds; only their colour tells.
  EXPECT_TRUE(f.TBIa->isEnabled());
  EXPECT_TRUE(grigio(f.TBIa));
  f.ChkIncrementoPs->click();
  ASSERT_TRUE(f.ChkIncrementoPs->isChecked());
  EXPECT_FALSE(grigio(f.TbTd));
  Scrivi(f.TXTAmaxg, "0");
  // The colour is worked out again when amax/g loses the focus, not at each key. Without this move
  // the field would still have the colour for 0.25.
  f.Text2[1]->setFocus();  // amax/g loses the focus
  EXPECT_TRUE(grigio(f.TbTd));
  f.ChkIncrementoPs->click();
  // Unticking goes further than the colour and disables the fields and the button, which the form
  // did not do at opening although the box was unticked then too.
  EXPECT_FALSE(f.TBIntensitaIncroci->isEnabled());
  EXPECT_FALSE(f.PushButton2->isEnabled());

  // Free-form surfaces use neither radii nor bedrock depth. Returning to circles must enable the
  // radii again.
  f.CbmtipoSup->setCurrentIndex(1);
  EXPECT_FALSE(f.Text2[5]->isEnabled());
  EXPECT_FALSE(f.TxtPrBed->isEnabled());
  f.CbmtipoSup->setCurrentIndex(0);
  EXPECT_TRUE(f.Text2[5]->isEnabled());
}

TEST_F(GeneralDataWindow, ReductionBoxWritesAndClearsTheDescription) {
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  f.ChkRiduzione->click();
  EXPECT_EQ(f.TXTDescrizioneCalcolo->text(), "A2+M2+R2");
  f.ChkRiduzione->click();
  EXPECT_EQ(f.TXTDescrizioneCalcolo->text(), "");
}

// ---- the site, the map and the seismic links ------------------------------------------------

class GeneralDataSite : public GeneralDataWindow {
 protected:
  void SetUp() override {
    GeneralDataWindow::SetUp();
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    // Returning true tells the form that the page was opened, so it goes on as after a success.
    ImpostaApriIndirizzoWeb([this](const QUrl& u) {
      aperti_.push_back(u);
      return true;
    });
  }
  void TearDown() override {
    // The map window may still be open when the form that opened it is gone. Left alone, it would
    // be found by the next test through Aperta().
    if (FRM_MAPS* m = FRM_MAPS::Aperta()) delete m;
    ImpostaApriIndirizzoWeb({});
    FRM_DATIGEN::ImpostaFinestreSismiche({});
    InstallaArchivioImpostazioni(precedente_);
    GeneralDataWindow::TearDown();
  }
  void Host(const std::string& h) {
    impostazioni_.Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "IndirizzoWeb", h);
  }
  // A point of the form's own background, outside every control.
  static QPoint Sfondo(FRM_DATIGEN& f) {
    for (int y = 2; y < f.height(); y += 3)
      for (int x = 2; x < 12; ++x)
        if (f.childAt(x, y) == nullptr) return {x, y};
    return {};
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  std::vector<QUrl> aperti_;
};

TEST_F(GeneralDataSite, ADoubleClickPutsTheDefaultSiteAndStoresNothingUntilOk) {
  p.ParametriSismiciSito.DescrizioneSito = "Milano";
  p.ParametriSismiciSito.LatitudineSito = 45.46;
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  EXPECT_EQ(f.TextZona->text(), "Milano");
  const QPoint sfondo = Sfondo(f);
  ASSERT_FALSE(sfondo.isNull());
  // Sent to the form itself and to a bare spot, because a double click on a control would go to
  // that control.
  QTest::mouseDClick(&f, Qt::LeftButton, Qt::NoModifier, sfondo);
  EXPECT_EQ(f.TextZona->text(), "");
  // The default coordinates are written with a point even though the session uses the comma, so
  // reading them back must accept both.
  EXPECT_EQ(f.TextWGS84Lat->text(), "39.331689");
  EXPECT_EQ(f.TextWGS84Long->text(), "16.181395");
  EXPECT_TRUE(f.PushButtonIndividuaZona->isEnabled());
  EXPECT_EQ(p.ParametriSismiciSito.DescrizioneSito, "Milano");
  EXPECT_DOUBLE_EQ(p.ParametriSismiciSito.LatitudineSito, 45.46);
  SalvaScreenshot(*f.TextZona->parentWidget(), QStringLiteral("general-data-site"));

  // All three empty: the map button is disabled; two characters in any one enable it.
  Scrivi(f.TextWGS84Lat, "");
  Scrivi(f.TextWGS84Long, "");
  // The button is reassessed when a site field loses the focus, so the focus has to move before it
  // is checked.
  f.Text2[1]->setFocus();
  EXPECT_FALSE(f.PushButtonIndividuaZona->isEnabled());
  Scrivi(f.TextWGS84Long, "ab");
  f.Text2[1]->setFocus();
  EXPECT_TRUE(f.PushButtonIndividuaZona->isEnabled());

  Ok(f);
  EXPECT_EQ(p.ParametriSismiciSito.DescrizioneSito, "");
}

TEST_F(GeneralDataSite, TheDefaultSiteInEnglish) {
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  f.Form_DblClick();
  SalvaScreenshot(*f.TextZona->parentWidget(), QStringLiteral("general-data-site-en"));
  EXPECT_FALSE(f.PushButtonIndividuaZona->text().isEmpty());
}

TEST_F(GeneralDataSite, TheMapButtonStoresClosesAndOpensTheSitePage) {
  const struct {
    const char* caso;
    std::string host;
    QString zona, lat, lon, conci;
    bool aperto;
    std::string query;   // fully encoded
    std::string valore;  // of dest or latlng, decoded
  } casi[] = {
      {"short site: coordinates with points", "https://mappe.example", "Roma", "41,9", "12,5", "10",
       true, "latlng=41.9%7C12.5&zoom=16", "41.9|12.5"},
      {"a place", "https://mappe.example/", "Via Roma 1", "", "", "10", true,
       "dest=Via%20Roma%201&zoom=16", "Via Roma 1"},
      {"delimiters stay in the one value", "http://mappe.example", "A&B#C=D", "", "", "10", true,
       "dest=A%26B%23C%3DD&zoom=16", "A&B#C=D"},
      {"no host", "", "Roma", "41,9", "12,5", "10", false, "", ""},
      {"a host that is no web address", "file:///etc", "Roma", "41,9", "12,5", "10", false, "", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    // The records belong to the fixture and outlast one case, so they are emptied before the
    // counts below are compared.
    aperti_.clear();
    risposte.messaggi.clear();
    Host(c.host);
    FRM_DATIGEN f(p, storia.Elenco());
    Mostra(f);
    Scrivi(f.TextZona, c.zona);
    Scrivi(f.TextWGS84Lat, c.lat);
    Scrivi(f.TextWGS84Long, c.lon);
    f.Text2[1]->setFocus();
    f.PushButtonIndividuaZona->click();
    // Confirmation comes first and the address afterwards; a missing host therefore costs the user
    // the map but not the data.
    EXPECT_EQ(f.result(), QDialog::Accepted) << "the form is stored and closed in any case";
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(QString::fromStdString(p.ParametriSismiciSito.DescrizioneSito), c.zona);
    if (!c.aperto) {
      EXPECT_TRUE(aperti_.empty());
      ASSERT_EQ(risposte.messaggi.size(), 1u);
      EXPECT_EQ(risposte.messaggi[0], TestoLingua(kTestoIndirizzoMancante, ""));
      continue;
    }
    ASSERT_EQ(aperti_.size(), 1u);
    const QUrl& u = aperti_[0];
    EXPECT_EQ(u.path().toStdString(), "/qulden/bingmaps.aspx");
    EXPECT_EQ(u.query(QUrl::FullyEncoded).toStdString(), c.query);
    const QUrlQuery q(u);
    // Two items prove that the &, # and = typed in the name stayed inside one value. Unencoded,
    // the & would start a new item and the # would cut the query short.
    EXPECT_EQ(q.queryItems().size(), 2);
    EXPECT_EQ(
        q.queryItemValue(c.query.substr(0, 4) == "dest" ? "dest" : "latlng", QUrl::FullyDecoded)
            .toStdString(),
        c.valore);
    ASSERT_NE(FRM_MAPS::Aperta(), nullptr);
    EXPECT_TRUE(FRM_MAPS::Aperta()->isVisible());
    EXPECT_TRUE(risposte.messaggi.empty());
  }
}

TEST_F(GeneralDataSite, ARefusedConfirmationOpensNoMapAndKeepsTheForm) {
  Host("https://mappe.example");
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  Scrivi(f.TextZona, "Roma");
  Scrivi(f.Text2[6], "2");
  // The button takes the same path as OK, so a bad slice count stops it before an address is
  // built, and the message is the one about slices.
  f.PushButtonIndividuaZona->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(aperti_.empty());
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(kTestoConciFuoriIntervallo, ""));
  EXPECT_EQ(p.ParametriSismiciSito.DescrizioneSito, "");
}

TEST_F(GeneralDataSite, TheSeismicButtonCopiesTheResultsOfTheStandardsWindow) {
  std::vector<std::string> aperte;
  std::string sitoVisto;
  int16_t operaVista = -1;
  bool accettaRomania = false;
  FRM_DATIGEN::FinestreSismiche finte;
  finte.MetodoZone = [&](QWidget*) {
    aperte.push_back("zone");
    p.DatiSismiciZona.KhOpcm = 0.1f;
    p.DatiSismiciZona.KvOpcm = 0.05f;
    p.DatiSismiciZona.AmaxOpcm = 0.25f;
  };
  finte.Parametri2008 = [&](QWidget*) {
    aperte.push_back("2008");
    sitoVisto = p.ParametriSismiciSito.DescrizioneSito;
    operaVista = p.ParametriSismiciSito.TipoOperaSismica;
    p.ParametriSismiciSito.DescrizioneSito = "Cosenza";
    p.ParametriSismiciSito.LatitudineSito = 39.3;
  };
  finte.MappaRomania = [&](QWidget*) {
    aperte.push_back("ro");
    EsitoParametriSismiciRo e;
    e.accettato = accettaRomania;
    // The order is accepted, amax, kh, kv, so the case below expects 0,2 for kh and 0,32 for amax.
    if (accettaRomania) e = {true, "0,32", "0,2", "0,1"};
    return e;
  };
  FRM_DATIGEN::ImpostaFinestreSismiche(finte);
  // Limit states count from 1 here while the reference counts from 0: reference 2 uses slot 3.
  RecordStatoLimite& slv = p.ParametriSismiciSito.StatiLimite[3];
  slv.StatiLimiteKh = 0.0612;
  slv.StatiLimiteKv = 0.0306;
  // An acceleration in m/s², shown in the form as a fraction of g: 2.4525 / 9.81 = 0.25.
  slv.StatiLimiteAmax = 2.4525;

  const struct {
    const char* caso;
    int normativa;
    int16_t riferimento;
    bool accetta;
    const char* finestra;  // "" none
    QString kh, kv, amax;
    QString zona;
  } casi[] = {
      {"zone method", 1, 0, false, "zone", "0,1", "0,05", "0,25", " Roma "},
      {"2008, no reference state", 3, -1, false, "2008", "9", "8", "7", "Cosenza"},
      {"2008, SLV", 3, 2, false, "2008", "0,0612", "0,0306", "0,25", "Cosenza"},
      {"Romanian map accepted", 8, 0, true, "ro", "0,2", "0,1", "0,32", " Roma "},
      {"Romanian map closed", 8, 0, false, "ro", "9", "8", "7", " Roma "},
      {"another standard", 7, 0, false, "", "9", "8", "7", " Roma "},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    aperte.clear();
    p.ParametriSismiciSito.DescrizioneSito = "";
    p.ParametriSismiciSito.TipoOperaSismica = 0;
    p.ParametriSismiciSito.StatoLimiteRiferimento = c.riferimento;
    p.ParametriSismiciSito.AmaxRiferimento = 0;
    p.ParametriSismiciSito.LatitudineSito = 1;
    accettaRomania = c.accetta;
    FRM_DATIGEN f(p, storia.Elenco());
    f.CmbNormativaSismica->setCurrentIndex(c.normativa);
    f.Text2[3]->setText("9");
    f.Text2[4]->setText("8");
    f.TXTAmaxg->setText("7");
    f.TextZona->setText(" Roma ");
    // No number on purpose: the stored latitude 1 has to survive, except where the 2008 window
    // replaces it with 39.3.
    f.TextWGS84Lat->setText("abc");
    // Called directly because the button is disabled for standard 7 and click() would do nothing.
    // The handler has to make its own choice by standard.
    f.PushButton1_Click();
    EXPECT_EQ(aperte.size(), std::string(c.finestra).empty() ? 0u : 1u);
    if (!aperte.empty()) {
      EXPECT_EQ(aperte[0], c.finestra);
    }
    EXPECT_EQ(f.Text2[3]->text(), c.kh);
    EXPECT_EQ(f.Text2[4]->text(), c.kv);
    EXPECT_EQ(f.TXTAmaxg->text(), c.amax);
    EXPECT_EQ(f.TextZona->text(), c.zona);
    EXPECT_EQ(p.ParametriSismiciSito.LatitudineSito, c.normativa == 3 ? 39.3 : 1.0)
        << "a bad text keeps the value";
    if (c.normativa == 3) {
      EXPECT_EQ(sitoVisto, "Roma") << "the site is stored, trimmed, before the window opens";
      // The structure type was set to 0 above, so the 2 is written by the form before the window
      // opens.
      EXPECT_EQ(operaVista, 2);
      EXPECT_EQ(f.TextWGS84Lat->text(), "39,3");
      EXPECT_DOUBLE_EQ(p.ParametriSismiciSito.AmaxRiferimento, c.riferimento == 2 ? 2.4525 : 0.0);
    }
    // Nothing reaches the analysis data before OK.
    EXPECT_EQ(p.ModelloSezione.CoefficienteSismicoKh, 0.0f);
  }
}

TEST_F(GeneralDataSite, TheAccelerogramButtonShowsTheThreeIntensities) {
  FRM_DATIGEN::FinestreSismiche finte;
  int aperta = 0;
  finte.Accelerogramma = [&](QWidget*) {
    ++aperta;
    p.DatiAccelerogramma.IntensitaArias = 0.5f;
    p.DatiAccelerogramma.IntensitaIncroci = 2.25f;
    p.DatiAccelerogramma.DurataTrifunac = 12.5f;
    return true;
  };
  FRM_DATIGEN::ImpostaFinestreSismiche(finte);
  FRM_DATIGEN f(p, storia.Elenco());
  Mostra(f);
  // Ticked first, since the accelerogram button has to be enabled for click() to have an effect.
  f.ChkIncrementoPs->click();
  f.PushButton2->click();
  EXPECT_EQ(aperta, 1);
  EXPECT_EQ(f.TBIa->text(), "0,5");
  EXPECT_EQ(f.TBIntensitaIncroci->text(), "2,25");
  EXPECT_EQ(f.TbTd->text(), "12,5");
  EXPECT_FALSE(f.TBIa->isReadOnly());
  // The window left 0.5 in the project, but the fields stay editable and OK stores what they show,
  // so the typed 0.7 wins.
  Scrivi(f.TBIa, "0,7");
  Ok(f);
  EXPECT_FLOAT_EQ(p.DatiAccelerogramma.IntensitaArias, 0.7f);
}

}  // namespace
}  // namespace vardo

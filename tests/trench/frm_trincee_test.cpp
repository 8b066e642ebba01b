/*
 * Works the trench window as a user does, typing, picking and clicking, then checks its fields,
 * the project's DatiTrincea and the messages shown. The fixture TrenchWindow builds a small
 * project whose elevations can be worked out by hand; Esempio fills the trench record and has to
 * run before Apri, because the window takes its fields from the record on opening. Messages and
 * questions end in risposte and settings in archivio_. Language, locale, units and settings store
 * are shared by the whole process, so SetUp sets them for each test.
 */
#include "trench/frm_trincee.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/traduzione.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_vista.h"

namespace vardo {
namespace {

// A profile (0, 10) (20, 10) (40, 0) (60, 0) in metres, a three-vertex water table, a critical
// surface and one soil layer of 1.9 t/m3.
class TrenchWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ImpostaCodiceLingua("EN");
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    // Fixes the decimal point, which the expected texts rely on.
    QLocale::setDefault(QLocale::c());
    p.UnitaLunghezze = 11;  // m
    p.UnitaPesi = 5;        // t/m3
    p.UnitaPressioni = 20;  // t/m2
    // Has to follow the three unit assignments above, which it puts into effect.
    ImpostaUnita(p);
    // The former store is kept so that TearDown can put it back before archivio_ is destroyed with
    // the fixture.
    archivioPrima_ = InstallaArchivioImpostazioni(&archivio_);
    auto& v = p.ModelloSezione.LineeSezione[0].Vertici;
    // Entry 0 is a filler, so four vertices need five entries. The water tables, slices and layers
    // below are laid out the same way.
    v.resize(5);
    v[1] = {0, 10};
    v[2] = {20, 10};
    v[3] = {40, 0};
    v[4] = {60, 0};
    p.ModelloSezione.LineeSezione[0].NumeroVertici = 4;
    p.ModelloSezione.ProfonditaBedrock = 2;
    p.Falde.resize(2);
    p.Falde[1].Vertici.resize(4);
    p.Falde[1].Vertici[1] = {0, 8};
    p.Falde[1].Vertici[2] = {30, 4};
    p.Falde[1].Vertici[3] = {60, -1};
    p.Falde[1].NumeroVertici = 3;
    p.FaldaAttiva = 1;
    RecordSuperficie s;
    s.Conci.resize(4);
    // The three slice sides run straight from (10, 9) to (30, 1) to (50, -0.5), so at position 30
    // the slip surface lies at elevation 1.
    s.Conci[1].XLato = 10;
    s.Conci[1].YSuperficieLato = 9;
    s.Conci[2].XLato = 30;
    s.Conci[2].YSuperficieLato = 1;
    s.Conci[3].XLato = 50;
    s.Conci[3].YSuperficieLato = -0.5f;
    p.StatoSuperfici.ElencoSuperfici.push_back(s);
    p.StatoSuperfici.SuperficieCritica = 1;
    p.StratiTerreno.resize(2);
    p.StratiTerreno[1].PesoUnita = 1.9f;
    p.StratiTerreno[1].AngoloPicco = 28;
  }
  void TearDown() override {
    // The window writes into p and uses the installed settings, so it goes before either of them
    // does.
    if (FRM_Trincee* f = FRM_Trincee::Aperta()) delete f;
    InstallaArchivioImpostazioni(archivioPrima_);
    QLocale::setDefault(QLocale::c());
    ImpostaCodiceLingua("IT");
  }
  // The worked example of the design charts.
  void Esempio() {
    // Same input as the first worked example of the calculation tests, so the window must arrive
    // at 1.01, 2.13, 3.55 and 17.76.
    RecordDatiTrincea& d = p.DatiTrincea;
    d.Beta = 14;
    d.Gamma = 19;
    d.Z = 5;
    d.Zw = 5;
    d.Coesione = 0;
    d.Attrito = 28;
    d.FsRegime = 1.5f;
    d.Hs = 5;
    d.Posizione = 30;
    // Two blanks are what a record without results holds.
    d.TestoRisultati = "  ";
  }
  FRM_Trincee& Apri() {
    // The callback only counts, so a test can tell whether the shift of the water table was asked
    // for.
    FRM_Trincee* f = MostraTrincee(p, nullptr, [this] { ++traslazioni; });
    f->CartellaDatiRelazione = VARDO_DATA_DIR;
    return *f;
  }
  static std::string T(QLineEdit* e) { return e->text().toStdString(); }

  Progetto p;
  RisponditoreTest risposte;
  ImpostazioniMemoria archivio_;
  ArchivioImpostazioni* archivioPrima_ = nullptr;
  int traslazioni = 0;
};

TEST_F(TrenchWindow, DefaultsFromTheFirstLayerAndTheListsOfRatios) {
  FRM_Trincee& f = Apri();
  // From the layer's 1.9 t/m3, about 9.807 times as much in the window's unit.
  EXPECT_EQ(T(f.TxtGamma), "18.63");
  EXPECT_EQ(T(f.txtAttr), "28");
  EXPECT_EQ(T(f.TxtHs), "5");
  EXPECT_EQ(f.cmb_n->count(), 4);
  EXPECT_EQ(f.cmbd_h->count(), 2);
  EXPECT_EQ(f.cmb_n->itemText(1).toStdString(), "1.5");
  EXPECT_EQ(T(f.TxtHt), "5");
  // Hs 5 at the first ratio, 1, gives Ht 5; the first ratio of the second list, 0.5, gives D 2.5.
  EXPECT_EQ(T(f.TxtD), "2.5");
  EXPECT_EQ(f.Grafici.size(), 13u);
  EXPECT_EQ(f.windowTitle().toStdString(), "Drainage trenches");
  EXPECT_EQ(f.CmdTrova->text().toStdString(), "Find");
  // A second call returns the window already open instead of making another.
  EXPECT_EQ(&f, MostraTrincee(p, nullptr, {}));
}

TEST_F(TrenchWindow, HeightsFollowTheRatiosAndHs) {
  FRM_Trincee& f = Apri();
  f.TxtHs->setText("6");
  f.cmb_n->setCurrentIndex(1);
  // Each choice in the first list refills the second: two ratios under 1, three under 1.5.
  EXPECT_EQ(f.cmbd_h->count(), 3);
  // 6 / 1.5 = 4, and with the ratio 1.5 picked below, D is 4 x 1.5 = 6.
  EXPECT_EQ(T(f.TxtHt), "4");
  f.cmbd_h->setCurrentIndex(2);
  EXPECT_EQ(T(f.TxtD), "6");
  // Editing Hs after the pick recomputes both.
  QTest::keyClick(f.TxtHs, Qt::Key_Backspace);
  QTest::keyClicks(f.TxtHs, "9");
  EXPECT_EQ(T(f.TxtHt), "6");
  EXPECT_EQ(T(f.TxtD), "9");
  f.TxtHs->setText("abc");
  EXPECT_EQ(T(f.TxtHt), "");
  EXPECT_EQ(T(f.TxtD), "");
  // Taken before the refused calculation, to show that the project's record comes through
  // unchanged.
  const RecordDatiTrincea prima = p.DatiTrincea;
  f.Calcola();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find("impermeable"), std::string::npos);
  EXPECT_EQ(p.DatiTrincea, prima);
}

TEST_F(TrenchWindow, UnderACommaLocaleEitherSeparatorReads) {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  FRM_Trincee& f = Apri();
  EXPECT_EQ(f.cmb_n->itemText(1).toStdString(), "1,5");
  f.cmb_n->setCurrentIndex(1);
  f.TxtHs->setText("5.5");
  // Ht is shown with the locale's comma, so it is read back with Valr, which takes either
  // separator.
  EXPECT_NEAR(FRM_Trincee::Valr(T(f.TxtHt)), 3.6667f, 1e-4f);
  f.TxtHs->setText("4,5");
  EXPECT_EQ(T(f.TxtHt), "3");
}

TEST_F(TrenchWindow, StoredIndexesOutOfTheirListsOpenClamped) {
  Esempio();
  p.DatiTrincea.IndiceHsHt = 9;
  p.DatiTrincea.IndiceHHt = -4;
  FRM_Trincee& f = Apri();
  // The first list has four entries, so 9 becomes the last, 3, and -4 becomes 0.
  EXPECT_EQ(f.cmb_n->currentIndex(), 3);
  EXPECT_EQ(f.cmbd_h->currentIndex(), 0);
  // While a window is open Apri would return that one, and the new indexes would not be read.
  delete &f;
  p.DatiTrincea.IndiceHsHt = 0;
  p.DatiTrincea.IndiceHHt = 3;
  FRM_Trincee& g = Apri();
  // Under the first ratio the second list holds two entries, so 3 is cut to 1.
  EXPECT_EQ(g.cmbd_h->currentIndex(), 1);
}

TEST_F(TrenchWindow, TheWorkedExampleCalculatedAndSaved) {
  Esempio();
  FRM_Trincee& f = Apri();
  f.txtdesrizione->setText("  Trench A  ");
  QTest::mouseClick(f.CmdCalcola, Qt::LeftButton);
  const std::string atteso =
      "Safety factor =1.01\r\nSafety factor max=2.13\r\nS/h=3.55\r\nh=2.50 m\r\nDH=0.00 "
      "m\r\nSpacing S=17.76 m";
  EXPECT_EQ(p.DatiTrincea.TestoRisultati, atteso);
  // The record keeps "\r\n" between lines; the text control gives the same text back with "\n".
  EXPECT_EQ(f.TXTextControl1.Testo(),
            "Safety factor =1.01\nSafety factor max=2.13\nS/h=3.55\nh=2.50 m\nDH=0.00 m\n"
            "Spacing S=17.76 m");
  // The blanks typed around the description are trimmed when it is stored.
  EXPECT_EQ(p.DatiTrincea.DescrizioneTrincea, "Trench A");
  // "Find" has not been used, so no elevations are known and the lowering stays 0.
  EXPECT_EQ(p.DatiTrincea.AbbassamentoFaldaTrincea, 0.0f);
  EXPECT_TRUE(risposte.messaggi.empty());
  // Without a lowering "Trasla Falda" does nothing.
  QTest::mouseClick(f.CmdTrasla, Qt::LeftButton);
  EXPECT_EQ(traslazioni, 0);

  // Saved with the project and shown again on reopening.
  QTemporaryDir dir;
  const std::string file = dir.filePath("trench.vrd").toStdString();
  const std::string mostrato = f.TXTextControl1.Testo();
  QTest::mouseClick(f.CmdChiudi, Qt::LeftButton);
  // The closed window is deleted by a posted event. No event loop is running here, so it is
  // delivered by hand; otherwise Aperta() could still return the old window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FRM_Trincee::Aperta(), nullptr);
  ASSERT_TRUE(SalvaProgetto(p, file));
  Progetto letto;
  ASSERT_TRUE(CaricaProgetto(letto, file));
  EXPECT_EQ(letto.DatiTrincea, p.DatiTrincea);
  // Assigned into the same object because Apri opens the window on p.
  p = letto;
  FRM_Trincee& g = Apri();
  EXPECT_EQ(g.TXTextControl1.Testo(), mostrato);
  EXPECT_EQ(g.VistaRisultati->toPlainText().toStdString(), mostrato);
  EXPECT_EQ(T(g.txtdesrizione), "Trench A");
}

TEST_F(TrenchWindow, RefusedWithoutShearAndToldWhenDrainageFallsShort) {
  Esempio();
  FRM_Trincee& f = Apri();
  f.TxtBeta->setText("0");
  const RecordDatiTrincea prima = p.DatiTrincea;
  f.Calcola();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(p.DatiTrincea, prima);
  // The refusal leaves the text shown as it was, the two blanks from Esempio.
  EXPECT_EQ(f.TXTextControl1.Testo(), "  ");

  f.TxtBeta->setText("14");
  f.TxtFs->setText("3");
  f.Calcola();
  ASSERT_EQ(risposte.messaggi.size(), 2u);
  EXPECT_NE(risposte.messaggi[1].find("full drainage"), std::string::npos);
  // rfind from position 0 tests for a prefix. The message is a warning here: the results are still
  // written, with the closest spacing of the curve, 0.60.
  EXPECT_EQ(p.DatiTrincea.TestoRisultati.rfind(
                "Safety factor =1.01\r\nSafety factor max=2.13\r\nS/h=0.60", 0),
            0u);
}

TEST_F(TrenchWindow, TrovaFillsTheFieldsFromTheSectionAndTheLoweringFollows) {
  Esempio();
  FRM_Trincee& f = Apri();
  QTest::mouseClick(f.CmdTrova, Qt::LeftButton);
  EXPECT_TRUE(risposte.messaggi.empty());
  EXPECT_EQ(T(f.TxtBeta), "26.59");
  // At 30 the ground is at 5, halfway down the slope, the water at 4 and the slip surface at 1. So
  // Z is 5 - 1 = 4 and Zw is 4 - 1 = 3; Hs is 5 plus the 2 of ProfonditaBedrock.
  EXPECT_EQ(T(f.TxtZ), "4");
  EXPECT_EQ(T(f.txtZW), "3");
  EXPECT_EQ(T(f.TxtHs), "7");
  EXPECT_EQ(T(f.TxtHt), "7");  // Hs/Ht 1
  // "Find" also copies the active water table into the section as its current one.
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente, p.Falde[1]);
  f.Calcola();
  // h = 0.5 x 7 = 3.5; DH = 4 - 5 + 3.5.
  EXPECT_FLOAT_EQ(p.DatiTrincea.AbbassamentoFaldaTrincea, -2.5f);
  // The results text shows the lowering with the sign opposite to the stored -2.5.
  EXPECT_NE(p.DatiTrincea.TestoRisultati.find("DH=2.50 m"), std::string::npos);
  QTest::mouseClick(f.CmdTrasla, Qt::LeftButton);
  EXPECT_EQ(traslazioni, 1);
  // The picture is taken only where the window gets exposed; a time-out skips it without failing
  // the test.
  if (QTest::qWaitForWindowExposed(&f)) {
    EXPECT_FALSE(SalvaScreenshot(f, "trench-located").isEmpty());
  }
}

TEST_F(TrenchWindow, LinesNotFoundLeaveTheirFieldsAndAreNamedOnce) {
  Esempio();
  // 0 means that no critical surface has been chosen.
  p.StatoSuperfici.SuperficieCritica = 0;
  p.Falde[1].Vertici.resize(3);  // two vertices: not crossed
  FRM_Trincee& f = Apri();
  f.TxtPos->setText("30");
  QTest::mouseClick(f.CmdTrova, Qt::LeftButton);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find("Water table"), std::string::npos);
  EXPECT_NE(risposte.messaggi[0].find("critical surface"), std::string::npos);
  EXPECT_EQ(risposte.messaggi[0].find("ground profile"), std::string::npos);
  // Z and Zw keep the 5 from Esempio because each needs a line that was not found, while Hs needs
  // only the ground and is filled.
  EXPECT_EQ(T(f.TxtZ), "5");
  EXPECT_EQ(T(f.txtZW), "5");
  EXPECT_EQ(T(f.TxtHs), "7");
  f.Calcola();
  EXPECT_EQ(p.DatiTrincea.AbbassamentoFaldaTrincea, 0.0f);

  // The profile ends at 60, so now the ground is missing too: Hs keeps what was typed and the
  // slope keeps its last value.
  f.TxtPos->setText("75");
  f.TxtHs->setText("5");
  QTest::mouseClick(f.CmdTrova, Qt::LeftButton);
  EXPECT_NE(risposte.messaggi.back().find("ground profile"), std::string::npos);
  EXPECT_EQ(T(f.TxtHs), "5");
  EXPECT_EQ(T(f.TxtBeta), "26.59");
}

// "Find" at 100 in a feet section of 197 ft was read as 100 m, beyond its end: the position is
// a section coordinate, typed in the section's unit.
TEST_F(TrenchWindow, InAFeetSectionThePositionIsInFeet) {
  Esempio();
  p.UnitaLunghezze = 12;  // ft
  ImpostaUnita(p);
  auto& v = p.ModelloSezione.LineeSezione[0].Vertici;
  // Starts at 1 to pass over the filler entry.
  for (std::size_t i = 1; i < v.size(); ++i) v[i] = {v[i].X / 0.3048f, v[i].Y / 0.3048f};
  for (auto& w : p.Falde[1].Vertici) w = {w.X / 0.3048f, w.Y / 0.3048f};
  FRM_Trincee& f = Apri();
  f.TxtPos->setText("100");  // 30.48 m
  QTest::mouseClick(f.CmdTrova, Qt::LeftButton);
  // The slices were left at 10 to 50, short of position 100, so a message about the critical
  // surface may still come; only the ground must not be named.
  for (const std::string& m : risposte.messaggi)
    EXPECT_EQ(m.find("ground profile"), std::string::npos) << m;
  EXPECT_TRUE(f.TerrenoTrovato);
  // 30.48 m is 10.48 past the crest at 20, on a slope that falls 1 in 2: 10 - 5.24 = 4.76. The
  // position is typed in feet, but this elevation is in metres.
  EXPECT_NEAR(f.QuotaTerrenoSezione, 10 - 10.48 / 2, 0.05) << "metres, at 30.48 m along";
  bool unita = false;
  for (QLabel* l : f.findChildren<QLabel*>()) unita = unita || l->text().trimmed() == "ft";
  EXPECT_TRUE(unita);
  p.UnitaLunghezze = 11;
  // The units in force outlast the test, so metres are put back.
  ImpostaUnita(p);
}

TEST_F(TrenchWindow, TheCloseBoxDropsEdits) {
  Esempio();
  const RecordDatiTrincea prima = p.DatiTrincea;
  FRM_Trincee& f = Apri();
  f.TxtGamma->setText("21");
  f.close();
  // The 21 was only in the field; closing the window does not carry it into the project.
  EXPECT_EQ(p.DatiTrincea, prima);
}

TEST_F(TrenchWindow, TheReportHoldsTheTemplateThenTheResults) {
  Esempio();
  FRM_Trincee& f = Apri();
  f.Calcola();
  // Written in lower case to show that the setting still finds the English template, while the
  // code in use stays "EN".
  archivio_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", "en");
  QTest::mouseClick(f.CmdRelazione, Qt::LeftButton);
  FRM_ESPORTA* r = FRM_ESPORTA::Istanza(false);
  ASSERT_NE(r, nullptr);
  const std::string testo = r->TXTextControl1.Testo();
  // 18 characters are the 17 of the title and its line end, so the template opens the report.
  EXPECT_EQ(testo.substr(0, 18), "Drainage trenches\n");
  // The line breaks around the result show that it stands on a line of its own, after the
  // template's list of symbols.
  EXPECT_LT(testo.find("Symbols"), testo.find("\nSafety factor =1.01\n"));
  EXPECT_EQ(testo.substr(testo.size() - 17), "Spacing S=17.76 m");
  EXPECT_EQ(CodiceLingua(), "EN");
  // Filling the window from code must not count as an edit by hand, or the next report would ask
  // before replacing it.
  EXPECT_FALSE(r->ModificheAMano());
  if (QTest::qWaitForWindowExposed(r)) {
    // The end of the report, where the results follow the template.
    QApplication::processEvents();
    QScrollBar* barra = r->Vista1()->Scorrimento()->verticalScrollBar();
    barra->setValue(barra->maximum() - barra->pageStep());
    EXPECT_FALSE(SalvaScreenshot(*r, "trench-report").isEmpty());
  }

  // A language setting that is no code finds no template and leaves the code alone.
  archivio_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", "../x");
  f.Relazione();
  // With no template the results open the report.
  EXPECT_EQ(r->TXTextControl1.Testo().substr(0, 19), "Safety factor =1.01");
  EXPECT_EQ(CodiceLingua(), "EN");
  // Replacing a report nobody has edited asks nothing.
  EXPECT_TRUE(risposte.domande.empty());

  // Hand edits: Cancel keeps the report window as it was.
  r->TXTextControl1.InserisciTesto("my note");
  // Text inserted from code does not mark the report as edited, so the mark is set by hand.
  r->SegnaModificaAMano();
  const std::string conNota = r->TXTextControl1.Testo();
  // The answer is queued before the question is asked.
  risposte.Rispondi(Risposta::Annulla);
  archivio_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", "EN");
  f.Relazione();
  EXPECT_EQ(risposte.domande.size(), 1u);
  EXPECT_EQ(r->TXTextControl1.Testo(), conNota);
  // "No" lets the new report replace the edited one.
  risposte.Rispondi(Risposta::No);
  f.Relazione();
  EXPECT_EQ(r->TXTextControl1.Testo().substr(0, 18), "Drainage trenches\n");
  r->close();
  // Delivers the pending deletion, so that the report window does not carry over into the next
  // test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TrenchWindow, ScreenshotsOfTheWorkedExampleInBothLanguages) {
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    Esempio();
    FRM_Trincee& f = Apri();
    f.Calcola();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Every caption with an id shows that id's text of the language in use.
    for (QWidget* w : f.findChildren<QWidget*>()) {
      const QVariant id = w->property(kProprietaIdTesto);
      // Widgets without a text id, such as input fields, are not checked.
      if (!id.isValid()) continue;
      QString testo;
      if (auto* l = qobject_cast<QLabel*>(w))
        testo = l->text();
      else if (auto* b = qobject_cast<QPushButton*>(w))
        testo = b->text();
      else if (auto* g = qobject_cast<QGroupBox*>(w))
        testo = g->title();
      const std::string atteso = tabellaLingua().Testo(id.toInt(), "");
      // Without this, an id missing from the table would pass, since an empty caption equals an
      // empty text.
      EXPECT_FALSE(atteso.empty()) << lingua << " " << id.toInt();
      EXPECT_EQ(testo.toStdString(), atteso) << lingua << " " << id.toInt();
    }
    for (QPushButton* b : f.findChildren<QPushButton*>())
      EXPECT_FALSE(b->text().isEmpty()) << lingua;
    EXPECT_FALSE(
        SalvaScreenshot(f, std::string(lingua) == "IT" ? "trench-window" : "trench-window-en")
            .isEmpty());
    // The window must be gone before the next round, so that its captions are built from the other
    // language's table.
    delete &f;
  }
}

}  // namespace
}  // namespace vardo

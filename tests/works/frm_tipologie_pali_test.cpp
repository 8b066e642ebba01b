/*
 * Checks the pile type window, which copies the project's pile types, safety factor and pile
 * colour into its controls and on OK writes them back as a whole new list. Rows are read from 1 up
 * to the first without a number, so emptying a number cell shortens the list. Data below such a
 * gap, and placed piles whose type would disappear, raise a question first, which the scripted
 * responder answers. Picking a method in a row also hides the columns that this method does not
 * use, for the whole grid.
 */
#include "works/frm_tipologie_pali.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/scelta_colore.h"
#include "works/frm_aperture_opere.h"
#include "works/frm_momentoplasticizzazione.h"
#include "works/servizi_opere.h"
#include "works/tipi_palo.h"

namespace vardo {
namespace {

// The method counts from 0 as the project stores it, whereas the keys of the grid's list count
// from 1.
RecordTipoPalo TipoPalo(const std::string& descrizione, int16_t metodo, int32_t momento) {
  RecordTipoPalo t;
  t.DescrizionePalo = descrizione;
  t.MetodoPalo = metodo;
  t.MomentoRotturaPalo = momento;
  t.LunghezzaPalo = 12;
  t.DiametroPalo = 0.6f;
  t.InterassePali = 1.5f;
  // Not 0, so the tests can tell an inclination that was kept from one that OK set to vertical.
  t.InclinazionePalo = 90;
  t.ResistenzaTaglioPalo = 250;
  return t;
}

class PileEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    AzzeraProgetto(p);
    ImpostaUnita(p);
    p.Opere.TipiPalo = {{}, TipoPalo("P1", 0, 0), TipoPalo("P2", 1, 350)};
    p.FattoriParziali.FattoreSicurezzaPali = 1.3f;
    p.ModelloSezione.ColoriOpere.ColorePali = 0x00C0C0;
    // Cleared after the other settings, so a test that finds it set knows the window did it.
    p.ProgettoModificato = kFalso;
    InstallaServiziOpere({[this](Progetto&) { ++fotografie; }, [this] { return analisi; }});
    ImpostaRispostaSceltaColore([this](QWidget*, const QColor&) { return colore; });
  }
  // These hooks and the language table are not part of the fixture and would carry over into the
  // next test, with lambdas pointing to a fixture that is gone.
  void TearDown() override {
    InstallaServiziOpere({});
    ImpostaRispostaSceltaColore({});
    ImpostaMostraMomentoPlasticizzazione({});
    ImpostaTabellaLingua({});
  }
  static QString Cella(FRM_TIPOLOGIE_PALI& f, int r, int c) { return f.FG2->TextMatrix(r, c); }
  // Picks item `chiave` of the method list in row r as the user would, through the cell's editor.
  static void Scegli(FRM_TIPOLOGIE_PALI& f, int r, int chiave) {
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.FG2->SetRow(r);
    f.FG2->SetCol(kPalMetodo);
    // F2 opens the cell's editor, which for this column is a combo box inside the viewport. It has
    // to be searched for, and only the visible one counts, as an earlier editor may still exist.
    QTest::keyClick(f.FG2, Qt::Key_F2);
    QComboBox* lista = nullptr;
    for (QComboBox* c : f.FG2->viewport()->findChildren<QComboBox*>())
      if (c->isVisible()) lista = c;
    ASSERT_NE(lista, nullptr);
    // Keys start at 1 and list positions at 0, so key 3 is position 2.
    lista->setCurrentIndex(chiave - 1);
    emit lista->activated(chiave - 1);
    // Lets the grid finish with the editor and the window react before the caller looks at the
    // columns.
    QApplication::processEvents();
  }
  // The Qt view does not count the fixed columns, so a grid column number has to be reduced by
  // them first.
  bool Nascosta(FRM_TIPOLOGIE_PALI& f, int c) {
    return f.FG2->isColumnHidden(c - f.FG2->FixedCols());
  }

  Progetto p;
  RisponditoreTest risposte;
  int fotografie = 0;
  bool analisi = false;
  std::optional<QColor> colore;
};

TEST_F(PileEditor, OpeningShowsEveryTypeWithItsMethodTheFactorAndTheColour) {
  // Method 7 has no text, so its cell stays empty instead of showing one of the three real
  // methods.
  p.Opere.TipiPalo.push_back(TipoPalo("P3", 7, 0));  // from a file: no such method
  p.FattoriParziali.FattoreSicurezzaPali = 0;
  FRM_TIPOLOGIE_PALI f(p);
  EXPECT_EQ(p.FattoriParziali.FattoreSicurezzaPali, 1.0f)
      << "a factor not above 0 becomes 1 in the project";
  EXPECT_EQ(f.TXTFSQ->text(), "1");
  EXPECT_EQ(Cella(f, 1, kPalNumero), "1");
  EXPECT_EQ(Cella(f, 2, kPalDescrizione), "P2");
  EXPECT_EQ(Cella(f, 1, kPalDiametro), "0.6");
  EXPECT_EQ(Cella(f, 1, kPalInterasse), "1.5");
  EXPECT_EQ(Cella(f, 2, kPalMomento), "350");
  EXPECT_EQ(Cella(f, 1, kPalMetodo).toStdString(), TestoMetodoPalo(0));
  EXPECT_EQ(Cella(f, 2, kPalMetodo).toStdString(), TestoMetodoPalo(1));
  EXPECT_EQ(Cella(f, 3, kPalMetodo), "");
  // One heading row and 19 rows for types; the grid grows only when the project brings more than
  // fit.
  EXPECT_EQ(f.FG2->Rows(), 20);
  // The three keys stand for the stored methods 0, 1 and 2.
  EXPECT_EQ(f.FG2->ColComboKeys(kPalMetodo), QStringList({"1", "2", "3"}));
  EXPECT_EQ(f.FG2->ColComboList(kPalMetodo).value(2).toStdString(),
            TestoLingua(840, "") + " T. Ito & T. Matsui (1975)");
  EXPECT_EQ(f.FG2->ColCursor(kPalMetodo), Qt::ArrowCursor);
  EXPECT_EQ(f.FG2->ColCursor(kPalLunghezza), Qt::IBeamCursor);
  EXPECT_TRUE(Cella(f, 0, kPalLunghezza).endsWith("(m)"));
  EXPECT_TRUE(Cella(f, 0, kPalMomento).endsWith("(kN*m)"));
  EXPECT_EQ(f.ColoreScelto(), 0x00C0C0);
  // Opening hides nothing, although both types already have a method: only a pick in the grid does
  // that.
  for (int c = 1; c < kColonnePali; ++c) EXPECT_FALSE(Nascosta(f, c)) << c;
}

TEST_F(PileEditor, OkReplacesTheListWithTheRowsUpToTheFirstWithoutANumber) {
  struct Caso {
    const char* nome;
    std::vector<int> numerate;
    std::vector<Risposta> risposte;
    // The expected UBound after OK. It is 0 both for an empty list that was stored and for a
    // refused OK, as the project starts empty; chiusa tells the two apart.
    long tipi;
    bool chiusa;
  };
  const Caso casi[] = {
      {"row 1 empty", {}, {}, 0, true},
      {"rows 1 and 2", {1, 2}, {}, 2, true},
      {"rows 1, 2 and 4: the data below the gap asks first", {1, 2, 4}, {Risposta::Si}, 2, true},
      {"rows 1, 2 and 4, and No", {1, 2, 4}, {Risposta::No}, 0, false},
      {"all 19 rows",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
       {},
       19,
       true},
  };
  for (const Caso& c : casi) {
    AzzeraProgetto(p);
    ImpostaUnita(p);
    p.ProgettoModificato = kFalso;
    fotografie = 0;
    // A fresh responder for each case, so its count of questions starts at 0.
    RisponditoreTest r;
    for (Risposta x : c.risposte) r.Rispondi(x);
    FRM_TIPOLOGIE_PALI f(p);
    for (int row : c.numerate) {
      f.FG2->SetTextMatrix(row, kPalNumero, QString::number(row));
      // The length equals the row number, so the last stored type shows which row it was read
      // from.
      f.FG2->SetTextMatrix(row, kPalLunghezza, QString::number(row));
    }
    f.cmdOK->click();
    // Each scripted answer must have been asked for, and no question may come without one.
    EXPECT_EQ(r.domande.size(), c.risposte.size()) << c.nome;
    EXPECT_EQ(f.result() == QDialog::Accepted, c.chiusa) << c.nome;
    EXPECT_EQ(UBound(p.Opere.TipiPalo), c.tipi) << c.nome;
    if (c.tipi > 0) {
      EXPECT_EQ(p.Opere.TipiPalo[static_cast<std::size_t>(c.tipi)].LunghezzaPalo,
                static_cast<float>(c.tipi))
          << c.nome;
    }
    EXPECT_EQ(p.ProgettoModificato, c.chiusa ? kVero : kFalso) << c.nome;
    // Storing an empty list counts as a change too, so the first case also takes a snapshot.
    EXPECT_EQ(fotografie, c.chiusa ? 1 : 0) << c.nome;
  }
}

TEST_F(PileEditor, OkReadsMethodsMomentsNumbersTheFactorAndTheColour) {
  struct Caso {
    const char* fattore;
    float atteso;
  };
  const Caso fattori[] = {{"0", 1}, {"-2", 1}, {"abc", 1}, {"0,3", 0.3f}};
  for (const Caso& k : fattori) {
    // OK replaced the list in the previous round, so each factor starts again from the same two
    // types.
    p.Opere.TipiPalo = {{}, TipoPalo("P1", 0, 0), TipoPalo("P2", 1, 350)};
    colore = QColor(0x10, 0x20, 0x30);
    FRM_TIPOLOGIE_PALI f(p);
    f.ColorPicker1->click();
    f.FG2->SetTextMatrix(1, kPalLunghezza, "0,5");
    // Moments are stored as whole numbers with halves going to the even one: 12.5 becomes 12 and
    // 13.5 becomes 14.
    f.FG2->SetTextMatrix(1, kPalMomento, "12.5");
    f.FG2->SetTextMatrix(2, kPalMomento, "13.5");
    f.FG2->SetTextMatrix(2, kPalInclinazione, "30");  // Broms: stored vertical
    f.FG2->SetTextMatrix(3, kPalNumero, "3");
    // OK works the method out from the text in the cell, so the test writes the full text and not
    // the key.
    f.FG2->SetTextMatrix(3, kPalMetodo, QString::fromStdString(TestoMetodoPalo(2)));
    f.FG2->SetTextMatrix(3, kPalInclinazione, "45");
    // Text that is not a number is read as 0 and does not stop OK.
    f.FG2->SetTextMatrix(3, kPalDiametro, "abc");
    f.TXTFSQ->setText(k.fattore);
    f.cmdOK->click();
    ASSERT_EQ(UBound(p.Opere.TipiPalo), 3);
    const auto& t = p.Opere.TipiPalo;
    EXPECT_EQ(t[1].LunghezzaPalo, 0.5f);
    EXPECT_EQ(t[1].MomentoRotturaPalo, 12) << "halves go to the even number";
    EXPECT_EQ(t[2].MomentoRotturaPalo, 14);
    EXPECT_EQ(t[1].MetodoPalo, 0);
    EXPECT_EQ(t[1].InclinazionePalo, 90.0f);
    EXPECT_EQ(t[2].MetodoPalo, 1);
    EXPECT_EQ(t[2].InclinazionePalo, 0.0f);
    EXPECT_EQ(t[3].MetodoPalo, 2);
    // The 45 typed for method 2 is dropped as the 30 for method 1 was; only the row with method 0
    // keeps its inclination.
    EXPECT_EQ(t[3].InclinazionePalo, 0.0f);
    EXPECT_EQ(t[3].DiametroPalo, 0.0f);
    EXPECT_EQ(p.FattoriParziali.FattoreSicurezzaPali, k.atteso) << k.fattore;
    // Red goes into the lowest byte: (0x10, 0x20, 0x30) is stored as 0x302010.
    EXPECT_EQ(p.ModelloSezione.ColoriOpere.ColorePali, 0x302010);
  }
  // A factor of 0.3 is shown again as it was stored.
  FRM_TIPOLOGIE_PALI f(p);
  EXPECT_EQ(f.TXTFSQ->text(), "0.3");
}

// Regression: a moment beyond the 32-bit range wrapped round to a negative one.
TEST_F(PileEditor, AMomentBeyondTheIntegerRangeIsRefusedNamingTheRow) {
  const auto prima = p.Opere.TipiPalo;
  FRM_TIPOLOGIE_PALI f(p);
  // The largest 32-bit value is 2147483647, so 3e9 reads well as a number but cannot be stored as
  // a moment.
  f.FG2->SetTextMatrix(2, kPalMomento, "3e9");
  f.cmdOK->click();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0].rfind("Nr. 2:", 0), 0u) << risposte.messaggi[0];
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_EQ(p.Opere.TipiPalo, prima);
  EXPECT_EQ(fotografie, 0);
}

TEST_F(PileEditor, ShrinkingBelowAPlacedPilesTypeAsksFirst) {
  RecordPalo palo;
  palo.IndiceTipo = 2;
  palo.Attivo = 1;
  p.Opere.PaliSezione = {{}, palo};
  const auto prima = p.Opere.TipiPalo;
  {
    risposte.Rispondi(Risposta::No);
    FRM_TIPOLOGIE_PALI f(p);
    // Clears row 2 from the number to the moment, which ends the list at type 1 while a placed
    // pile still refers to type 2.
    f.FG2->ClearRange(2, 1, 2, kPalMomento);
    f.cmdOK->click();
    ASSERT_EQ(risposte.domande.size(), 1u);
    // The question opens with how many placed piles are affected, here 1.
    EXPECT_EQ(risposte.domande[0].rfind("1 ", 0), 0u) << risposte.domande[0];
    EXPECT_NE(risposte.domande[0].find(" 2)"), std::string::npos) << "names the type";
    EXPECT_EQ(p.Opere.TipiPalo, prima);
  }
  risposte.Rispondi(Risposta::Si);
  FRM_TIPOLOGIE_PALI f(p);
  f.FG2->ClearRange(2, 1, 2, kPalMomento);
  f.cmdOK->click();
  EXPECT_EQ(UBound(p.Opere.TipiPalo), 1);
  // Only the list of types gets shorter; the pile's own record is not touched and still says 2.
  EXPECT_EQ(p.Opere.PaliSezione[1].IndiceTipo, 2) << "the pile stays placed";
}

TEST_F(PileEditor, CancelAndARunningAnalysisStoreNothing) {
  const Progetto prima = p;
  {
    FRM_TIPOLOGIE_PALI f(p);
    f.FG2->SetTextMatrix(1, kPalLunghezza, "99");
    f.Cmdcancel->click();
  }
  analisi = true;
  {
    FRM_TIPOLOGIE_PALI f(p);
    f.FG2->SetTextMatrix(1, kPalLunghezza, "99");
    f.cmdOK->click();
  }
  EXPECT_EQ(p.Opere.TipiPalo, prima.Opere.TipiPalo);
  // Opening, unlike in the wall editor, does not mark the project as changed.
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(fotografie, 0);
}

TEST_F(PileEditor, TwentyFiveImportedTypesAreAllShownAndKept) {
  // Keeps just the placeholder at index 0, so that the pushed types get the numbers 1 to 25.
  p.Opere.TipiPalo.resize(1);
  for (int k = 1; k <= 25; ++k) p.Opere.TipiPalo.push_back(TipoPalo("P" + std::to_string(k), 0, k));
  FRM_TIPOLOGIE_PALI f(p);
  // The heading, the 25 types and at least one blank row for adding another.
  EXPECT_GE(f.FG2->Rows(), 1 + 25 + 1);
  f.cmdOK->click();
  ASSERT_EQ(UBound(p.Opere.TipiPalo), 25);
  EXPECT_EQ(p.Opere.TipiPalo[25].MomentoRotturaPalo, 25);
}

TEST_F(PileEditor, ThePickedMethodShowsOnlyTheColumnsItUses) {
  FRM_TIPOLOGIE_PALI f(p);
  // Key 3 is method 2, which uses neither the shear strength nor the moment. The later picks show
  // that the last one decides for the whole column, whatever the other rows hold.
  Scegli(f, 1, 3);
  EXPECT_TRUE(Nascosta(f, kPalResistenzaTaglio));
  EXPECT_TRUE(Nascosta(f, kPalMomento));
  EXPECT_EQ(Cella(f, 1, kPalMetodo).toStdString(), TestoMetodoPalo(2));
  Scegli(f, 2, 2);
  EXPECT_TRUE(Nascosta(f, kPalResistenzaTaglio));
  EXPECT_FALSE(Nascosta(f, kPalMomento));
  Scegli(f, 3, 1);
  EXPECT_FALSE(Nascosta(f, kPalResistenzaTaglio));
  EXPECT_TRUE(Nascosta(f, kPalMomento));
  // Hidden cells keep their values and OK reads them.
  f.cmdOK->click();
  // The moment column was hidden by the last pick, yet row 2 still gives its 350.
  EXPECT_EQ(p.Opere.TipiPalo[2].MomentoRotturaPalo, 350);
}

TEST_F(PileEditor, TheButtonOpensThePlasticMomentWindowOnTheProjectsSettings) {
  int aperture = 0;
  // Takes the place of the modal loop, which would wait for a user. The function gets the window
  // ready built and works its controls while the click on Command1 is still running.
  ImpostaMostraMomentoPlasticizzazione([&](FRM_MomentoPlasticizzazione& w) {
    ++aperture;
    w.txt_SforzoNormale->setText("100");
    w.PushCalcola->click();
  });
  FRM_TIPOLOGIE_PALI f(p);
  f.Command1->click();
  EXPECT_EQ(aperture, 1);
  EXPECT_EQ(p.DatiMomentoPlastico.SforzoNormale, 100.0f);
  EXPECT_GT(p.DatiMomentoPlastico.My, 0.0f);
}

TEST_F(PileEditor, ScreenshotsOfThePileTypesInBothLanguages) {
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    const QString suffisso = std::string(lingua) == "IT" ? "" : "-en";
    // The three methods side by side, so the picture shows each method text once.
    p.Opere.TipiPalo = {{},
                        TipoPalo("Micropali", 0, 0),
                        TipoPalo("Pali trivellati", 1, 350),
                        TipoPalo("Pali d'acciaio", 2, 0)};
    FRM_TIPOLOGIE_PALI f(p);
    EXPECT_EQ(f.windowTitle(), std::string(lingua) == "IT" ? "Pali" : "Piles");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(SalvaScreenshot(f, "pile-types" + suffisso).isEmpty());
  }
}

}  // namespace
}  // namespace vardo

/*
 * Checks the anchor type window and the strength window that its rows open. The grid is filled
 * from the project's anchor types, and OK writes a new list from row 1 up to the first row without
 * a number, after asking about data below a gap or placed anchors whose type would go. A row's
 * calculate button hands its values over in the strength window's units, and only an OK there with
 * a positive force brings a pull and a bar diameter back into the row. The fixture scripts colours
 * and answers, and a hook replaces the strength window's modal loop.
 */
#include "works/frm_tipologie_tiranti.h"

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
#include "works/frm_strengcalculation.h"
#include "works/servizi_opere.h"

namespace vardo {
namespace {

RecordTipoTirante TipoTirante(const std::string& descrizione, float libera) {
  RecordTipoTirante t;
  t.DescrizioneTirante = descrizione;
  t.SerieTiranti = "3/2";
  t.InterasseTiranti = 2;
  t.TiroTirante = 30;
  t.InclinazioneTirante = 15;
  // No grid column shows the total length or the reserved values. They are not 0 here, so the
  // tests can see that OK drops them.
  t.LunghezzaTotaleTirante = 11;
  t.LunghezzaLiberaTirante = libera;
  t.LunghezzaBulboTirante = 5;
  t.DiametroBulboTirante = 0.3f;
  t.DiametroPerforazioneTirante = 0.12f;
  t.ColoreTirante = 0x00FFFF;
  t.RiservatoTirante1 = {1, 2, 3, 4};
  t.TipologiaTirante = 2;
  t.DiametroBarreTirante = 32;
  return t;
}

class AnchorEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    AzzeraProgetto(p);
    // One soil layer, from which the strength window takes its cohesion and friction angle.
    Redim(p.StratiTerreno, 1);
    p.StratiTerreno[1].Coesione = 0.1f;  // kg/cm2
    p.StratiTerreno[1].AngoloPicco = 32;
    p.Opere.TipiTirante = {{}, TipoTirante("T1", 6), TipoTirante("T2", 7)};
    ImpostaUnita(p);
    p.ProgettoModificato = kFalso;
    InstallaServiziOpere({[this](Progetto&) { ++fotografie; }, [] { return false; }});
    ImpostaRispostaSceltaColore([this](QWidget*, const QColor&) { return colore; });
  }
  void TearDown() override {
    InstallaServiziOpere({});
    ImpostaRispostaSceltaColore({});
    FRM_TIPOLOGIE_TIRANTI::ImpostaMostraResistenza({});
    ImpostaTabellaLingua({});
    // One test switches the project to tonnes. As p itself is discarded after each test, this
    // restores what ImpostaUnita leaves behind outside the project.
    p.UnitaForze = kUnitaForzePredefinita;
    ImpostaUnita(p);
  }
  static void Pulsante(FRM_TIPOLOGIE_TIRANTI& f, int r, int c) {
    f.show();
    // The cell must be in view, or its button has no rectangle to click. The Qt items leave out
    // the heading row and the number column, hence the two subtractions.
    f.FG2->scrollToItem(f.FG2->item(r - 1, c - 1));
    const QRect b = f.FG2->CellButtonRect(r, c);
    ASSERT_FALSE(b.isEmpty());
    // Sent to the viewport, because the button's rectangle is in its coordinates.
    QTest::mouseClick(f.FG2->viewport(), Qt::LeftButton, {}, b.center());
  }
  static QString Cella(FRM_TIPOLOGIE_TIRANTI& f, int r, int c) { return f.FG2->TextMatrix(r, c); }

  Progetto p;
  RisponditoreTest risposte;
  int fotografie = 0;
  std::optional<QColor> colore;
};

TEST_F(AnchorEditor, OpeningShowsEveryTypeWithItsKindColourAndButtons) {
  // Kind 5 has no entry in the list, so its cell is left blank while the rest of the row is shown.
  p.Opere.TipiTirante[2].TipologiaTirante = 5;  // from a file: no such kind
  FRM_TIPOLOGIE_TIRANTI f(p);
  EXPECT_EQ(Cella(f, 1, kTirNumero), "1");
  EXPECT_EQ(Cella(f, 2, kTirDescrizione), "T2");
  EXPECT_EQ(Cella(f, 1, kTirSerie), "3/2");
  EXPECT_EQ(Cella(f, 1, kTirPerforazione), "0.12");
  EXPECT_EQ(Cella(f, 1, kTirBarre), "32");
  EXPECT_EQ(Cella(f, 2, kTirLibera), "7");
  EXPECT_EQ(Cella(f, 1, kTirTiro), "30");
  EXPECT_TRUE(Cella(f, 1, kTirTipologia).startsWith("2-"));
  EXPECT_EQ(Cella(f, 2, kTirTipologia), "");
  // The stored 0x00FFFF has red in the lowest byte, so red and green are full and the cell is
  // yellow, not cyan.
  EXPECT_EQ(f.FG2->CellBackColor(1, kTirColore), QColor(0xFF, 0xFF, 0));
  EXPECT_EQ(Cella(f, 3, kTirNumero), "");
  EXPECT_EQ(f.FG2->Rows(), 20);
  EXPECT_TRUE(f.FG2->ColButton(kTirColore) && f.FG2->ColButton(kTirCalcola));
  EXPECT_EQ(f.FG2->ColCursor(kTirTipologia), Qt::ArrowCursor);
  EXPECT_EQ(f.FG2->ColCursor(kTirDescrizione), Qt::IBeamCursor);
  // These keys are the stored kinds themselves, from 0 on, and a cell's text begins with its key,
  // as in "2-".
  EXPECT_EQ(f.FG2->ColComboKeys(kTirTipologia), QStringList({"0", "1", "2"}));
  EXPECT_TRUE(Cella(f, 0, kTirBarre).endsWith("(mm)"));
  EXPECT_TRUE(Cella(f, 0, kTirLibera).endsWith("(m)"));
}

TEST_F(AnchorEditor, OkReplacesTheListWithTheRowsUpToTheFirstWithoutANumber) {
  struct Caso {
    const char* nome;
    std::vector<int> numerate;  // rows given a number
    std::vector<Risposta> risposte;
    std::size_t tipi;  // UBound after OK; -1 stands for "not stored"
    bool chiusa;
  };
  const Caso casi[] = {
      {"row 1 only", {1}, {}, 1, true},
      {"rows 1 and 2", {1, 2}, {}, 2, true},
      {"rows 1, 2 and 4: the data below the gap asks first", {1, 2, 4}, {Risposta::Si}, 2, true},
      {"rows 1, 2 and 4, and No", {1, 2, 4}, {Risposta::No}, 99, false},
      {"all 19 rows",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
       {},
       19,
       true},
  };
  for (const Caso& c : casi) {
    // Each case starts from a project without types, so what is found afterwards comes from the
    // grid alone.
    AzzeraProgetto(p);
    ImpostaUnita(p);
    RisponditoreTest r;
    for (Risposta x : c.risposte) r.Rispondi(x);
    FRM_TIPOLOGIE_TIRANTI f(p);
    for (int row : c.numerate) {
      f.FG2->SetTextMatrix(row, kTirNumero, QString::number(row));
      // The bulb length equals the row number, so the last type shows which row it was read from.
      f.FG2->SetTextMatrix(row, kTirLunghezzaBulbo, QString::number(row));
    }
    f.Cmdok->click();
    EXPECT_EQ(r.domande.size(), c.risposte.size()) << c.nome;
    EXPECT_EQ(f.result() == QDialog::Accepted, c.chiusa) << c.nome;
    // The expected count is used only when the window closed. After a No the list must still be
    // empty, as it was at the start of the case.
    if (c.chiusa) {
      ASSERT_EQ(static_cast<std::size_t>(UBound(p.Opere.TipiTirante)), c.tipi) << c.nome;
      EXPECT_EQ(p.Opere.TipiTirante[c.tipi].LunghezzaBulboTirante, static_cast<float>(c.tipi))
          << c.nome;
      EXPECT_EQ(p.ProgettoModificato, kVero) << c.nome;
    } else {
      EXPECT_EQ(UBound(p.Opere.TipiTirante), 0) << c.nome;
    }
  }
}

TEST_F(AnchorEditor, OkReadsNumbersKindsAndColoursAndDropsWhatTheGridDoesNotHold) {
  FRM_TIPOLOGIE_TIRANTI f(p);
  // The comma is read as a decimal sign, text that is no number gives 0, and blanks around the
  // series are cut off.
  f.FG2->SetTextMatrix(1, kTirLunghezzaBulbo, "0,5");
  f.FG2->SetTextMatrix(1, kTirInterasse, "abc");
  f.FG2->SetTextMatrix(1, kTirSerie, "  4/1.5 ");
  // The cell holds key, dash and label, as a pick from the list would leave it; OK stores the 1.
  f.FG2->SetTextMatrix(2, kTirTipologia,
                       QStringLiteral("1-") + QString::fromStdString(TestoLingua(30820, "")));
  // A cancelled colour dialog and black leave the cell as it was; a colour is taken.
  Pulsante(f, 1, kTirColore);
  colore = QColor(Qt::black);
  Pulsante(f, 1, kTirColore);
  colore = QColor(0x10, 0x20, 0x30);
  Pulsante(f, 2, kTirColore);
  f.Cmdok->click();
  ASSERT_EQ(UBound(p.Opere.TipiTirante), 2);
  const RecordTipoTirante& a = p.Opere.TipiTirante[1];
  EXPECT_EQ(a.LunghezzaBulboTirante, 0.5f);
  EXPECT_EQ(a.InterasseTiranti, 0.0f);
  EXPECT_EQ(a.SerieTiranti, "4/1.5");
  EXPECT_EQ(a.TipologiaTirante, 2);
  EXPECT_EQ(a.ColoreTirante, 0x00FFFF);
  // Values that were not edited also pass through the cells as text, so 0.12 must come back as the
  // same float.
  EXPECT_EQ(a.DiametroPerforazioneTirante, 0.12f);
  EXPECT_EQ(a.DiametroBarreTirante, 32.0f);
  // The whole list is new: what no column shows is 0.
  EXPECT_EQ(a.LunghezzaTotaleTirante, 0.0f);
  EXPECT_EQ(a.RiservatoTirante1, (Riservato<4>{}));
  EXPECT_EQ(p.Opere.TipiTirante[2].TipologiaTirante, 1);
  EXPECT_EQ(p.Opere.TipiTirante[2].ColoreTirante, 0x302010);
  EXPECT_EQ(fotografie, 1);
}

// Regression: the grid had 19 type rows and OK deleted every type past them.
TEST_F(AnchorEditor, TwentyFiveImportedTypesAreAllShownAndKept) {
  // Leaves only the placeholder at index 0. The free length then equals the type number, which
  // identifies type 25 after OK.
  p.Opere.TipiTirante.resize(1);
  for (int k = 1; k <= 25; ++k)
    p.Opere.TipiTirante.push_back(TipoTirante("T" + std::to_string(k), k));
  FRM_TIPOLOGIE_TIRANTI f(p);
  EXPECT_GE(f.FG2->Rows(), 1 + 25 + 1);
  EXPECT_EQ(Cella(f, 25, kTirDescrizione), "T25");
  f.Cmdok->click();
  ASSERT_EQ(UBound(p.Opere.TipiTirante), 25);
  EXPECT_EQ(p.Opere.TipiTirante[25].LunghezzaLiberaTirante, 25.0f);
  // The blank rows after type 25 hold no data, so they are no gap to ask about.
  EXPECT_TRUE(risposte.domande.empty());
}

TEST_F(AnchorEditor, ShrinkingBelowAPlacedAnchorsTypeAsksFirst) {
  RecordTirante t;
  t.IndiceTipo = 2;
  // An Attivo of -1 counts as placed just as the pile test's 1 does.
  t.Attivo = -1;
  p.Opere.TirantiSezione = {{}, t, t};
  const auto prima = p.Opere.TipiTirante;
  {
    risposte.Rispondi(Risposta::No);
    FRM_TIPOLOGIE_TIRANTI f(p);
    f.FG2->SetTextMatrix(2, kTirNumero, "");
    // Number and data of row 2 both go, so the one question left is about the placed anchors.
    f.FG2->ClearRange(2, 1, 2, kTirTiro);
    f.Cmdok->click();
    ASSERT_EQ(risposte.domande.size(), 1u);
    // Two anchors use type 2, and the question begins with that count.
    EXPECT_EQ(risposte.domande[0].rfind("2 ", 0), 0u) << risposte.domande[0];
    EXPECT_NE(risposte.domande[0].find(" 2)"), std::string::npos) << "names the type";
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(p.Opere.TipiTirante, prima);
  }
  risposte.Rispondi(Risposta::Si);
  FRM_TIPOLOGIE_TIRANTI f(p);
  f.FG2->ClearRange(2, 1, 2, kTirTiro);
  f.Cmdok->click();
  EXPECT_EQ(UBound(p.Opere.TipiTirante), 1);
  // Only the types are cut; the anchors' records keep the number 2.
  EXPECT_EQ(p.Opere.TirantiSezione[1].IndiceTipo, 2) << "the anchors stay placed";
}

// Drives the strength window in place of its modal loop.
class Resistenza : public AnchorEditor {
 protected:
  // Presses the calculate button of a row and lets azione work the window that opens. The hook
  // refers to this call's own parameters, so it may run only while Apri does, and each call
  // installs a new one.
  void Apri(FRM_TIPOLOGIE_TIRANTI& f, int riga,
            std::function<void(FRM_STRENGCALCULATION&)> azione) {
    FRM_TIPOLOGIE_TIRANTI::ImpostaMostraResistenza([&](FRM_STRENGCALCULATION& w) {
      // Copied before azione runs, because an OK or a calculation in the window overwrites the
      // block with its own values.
      aperta = RecordDatiCalcoloResistenza(p.DatiCalcoloResistenza);
      azione(w);
    });
    Pulsante(f, riga, kTirCalcola);
  }
  static QLineEdit* Box(FRM_STRENGCALCULATION& w, int c) {
    return w.Caselle[static_cast<std::size_t>(c)];
  }
  RecordDatiCalcoloResistenza aperta;
};

TEST_F(Resistenza, TheRowIsHandedOverInTheWindowsUnits) {
  FRM_TIPOLOGIE_TIRANTI f(p);
  f.FG2->SetTextMatrix(1, kTirPerforazione, "0.08");
  Apri(f, 1, [](FRM_STRENGCALCULATION& w) { w.reject(); });
  // The grid holds the drill diameter in metres and the window wants millimetres: 0.08 * 1000 =
  // 80. The bar is in millimetres on both sides and passes unchanged.
  EXPECT_FLOAT_EQ(aperta.DiameterDrill, 80.0f);
  EXPECT_EQ(aperta.DiameterBar, 32.0f);
  EXPECT_EQ(aperta.InclinationAngle, 15.0f);
  EXPECT_EQ(aperta.GroutLength, 5.0f);
  // 0.1 kg/cm2 is 1 t/m2, and times 9.80665 that makes about 9.807 kN/m2.
  EXPECT_NEAR(aperta.EffectiveCohesion, 0.1 * 10 * 9.80665, 1e-3);
  EXPECT_EQ(aperta.Frictionangle, 32.0f);
  // The close box leaves the row as it was.
  EXPECT_EQ(Cella(f, 1, kTirTiro), "30");
  EXPECT_EQ(Cella(f, 1, kTirBarre), "32");

  // A soil without cohesion, or no soil at all, opens with the window's defaults.
  p.StratiTerreno[1].Coesione = 0;
  Apri(f, 1, [](FRM_STRENGCALCULATION& w) {
    EXPECT_EQ(Box(w, FRM_STRENGCALCULATION::EffectiveCohesion)->text(), "200");
    w.reject();
  });
  // With no layer left the friction angle falls back too, to 30 instead of the layer's 32.
  Redim(p.StratiTerreno, 0);
  Apri(f, 1, [](FRM_STRENGCALCULATION& w) {
    EXPECT_EQ(Box(w, FRM_STRENGCALCULATION::EffectiveCohesion)->text(), "200");
    EXPECT_EQ(Box(w, FRM_STRENGCALCULATION::Frictionangle)->text(), "30");
    w.reject();
  });
}

// Regression: the row took the block's force after any way of closing, even one left over
// from another row, and a refused or zero result.
TEST_F(Resistenza, OnlyAnOkWithAPositiveForceWritesTheRow) {
  p.UnitaForze = 18;  // tonnes
  ImpostaUnita(p);
  FRM_TIPOLOGIE_TIRANTI f(p);
  Apri(f, 2, [](FRM_STRENGCALCULATION& w) {
    Box(w, FRM_STRENGCALCULATION::TBQlimite)->setText("100");
    Box(w, FRM_STRENGCALCULATION::DiameterBar)->setText("28");
    w.Command2->click();
  });
  // The window works in kN and the row in tonnes: 100 * 0.10197 = 10.197.
  EXPECT_EQ(Cella(f, 2, kTirTiro), "10.197");
  EXPECT_EQ(Cella(f, 2, kTirBarre), "28");
  EXPECT_EQ(p.DatiCalcoloResistenza.TBQlimite, 100.0f) << "the block keeps what OK read";

  // A refused calculation empties the results, so its OK writes nothing.
  Apri(f, 1, [this](FRM_STRENGCALCULATION& w) {
    // A bar diameter of 4 is refused. Row 1 must then keep its own 30 and 32, and not pick up the
    // force that row 2 left in the block.
    Box(w, FRM_STRENGCALCULATION::DiameterBar)->setText("4");
    w.Command1->click();
    EXPECT_EQ(risposte.messaggi.size(), 1u);
    EXPECT_TRUE(Box(w, FRM_STRENGCALCULATION::TBQlimite)->text().isEmpty());
    w.Command2->click();
  });
  EXPECT_EQ(Cella(f, 1, kTirTiro), "30");
  EXPECT_EQ(Cella(f, 1, kTirBarre), "32");

  // A typed 80 kN, then OK without calculating.
  Apri(f, 1, [](FRM_STRENGCALCULATION& w) {
    Box(w, FRM_STRENGCALCULATION::TBQlimite)->setText("80");
    w.Command2->click();
  });
  // 80 * 0.10197 = 8.1576. Dividing by 9.80665 would give 8.1577, so the text depends on the
  // rounded factor.
  EXPECT_EQ(Cella(f, 1, kTirTiro), "8.1576");
}

TEST_F(Resistenza, TheWindowOpensWithItsDefaultsCalculatesAndRecomputesK) {
  p.DatiCalcoloResistenza = {};
  // The one value set in an otherwise empty block. The window does not show this 3 but opens with
  // 1, next to its other defaults.
  p.DatiCalcoloResistenza.Coefficientlateralpressure = 3;
  FRM_STRENGCALCULATION w(p.DatiCalcoloResistenza);
  using C = FRM_STRENGCALCULATION;
  EXPECT_EQ(Box(w, C::DiameterBar)->text(), "42");
  EXPECT_EQ(Box(w, C::YieldStress)->text(), "400");
  EXPECT_EQ(Box(w, C::Coefficientlateralpressure)->text(), "1");
  // Calculating replaces an unreadable safety factor with 1 in the box and goes on, unlike the
  // negative cube strength below, which stops it.
  Box(w, C::FactorSafety)->setText("abc");
  w.Command1->click();
  EXPECT_EQ(Box(w, C::FactorSafety)->text(), "1");
  EXPECT_EQ(Box(w, C::Ta1)->text(), "453.65");
  EXPECT_EQ(Box(w, C::Ta2)->text(), "337.66");
  EXPECT_EQ(Box(w, C::ta4)->text(), "51.56");
  // The limit takes over ta4, which at 51.56 is the lowest of the three results checked here.
  EXPECT_EQ(p.DatiCalcoloResistenza.TBQlimite, p.DatiCalcoloResistenza.ta4);

  // K follows the inclination in its box when the K box gets the focus.
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The recalculation hangs on the box getting the focus, which needs an active window.
  w.activateWindow();
  Box(w, C::InclinationAngle)->setText("30");
  // A typed 9 does not last: the focus arriving in the box replaces it with the value worked out
  // from the 30 degrees.
  Box(w, C::Coefficientlateralpressure)->setText("9");
  Box(w, C::Coefficientlateralpressure)->setFocus();
  EXPECT_EQ(Box(w, C::Coefficientlateralpressure)->text(), "0.8333333");

  // A negative cube strength is refused with a message and no result.
  Box(w, C::CubeStrength)->setText("-1");
  w.Command1->click();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_TRUE(Box(w, C::Ta2)->text().isEmpty());
  // The limit goes back to 0, so a following OK has no positive force to give to a row.
  EXPECT_EQ(p.DatiCalcoloResistenza.TBQlimite, 0.0f);
}

TEST_F(Resistenza, ScreenshotsOfTheAnchorTypesAndTheStrengthWindowInBothLanguages) {
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    const QString suffisso = std::string(lingua) == "IT" ? "" : "-en";
    FRM_TIPOLOGIE_TIRANTI f(p);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(SalvaScreenshot(f, "anchor-types" + suffisso).isEmpty());
    // Emptied for each language, so the second window opens with the defaults and not with the
    // results of the first.
    p.DatiCalcoloResistenza = {};
    FRM_STRENGCALCULATION w(p.DatiCalcoloResistenza);
    // Calculated before it is shown, so the picture includes the results.
    w.Command1->click();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(SalvaScreenshot(w, "anchor-strength" + suffisso).isEmpty());
  }
}

}  // namespace
}  // namespace vardo

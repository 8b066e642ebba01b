/*
 * Tests the window where the DEM curves of each soil layer are typed, drawn and read with the
 * mouse, and its link with the soil editor. Helpers turn typed cells and graph abscissas into the
 * signals and mouse events a user would cause; the tests then compare the project, the window's
 * working copy, the tables or the drawn pixels. Moving over a curve sets the strength read-out,
 * and a click builds the envelope from it, so the order of the mouse steps matters. The fixture
 * counts undo snapshots, which tells a real change from an OK that changed nothing.
 */
#include "dem/frm_geotecdem.h"

#include <functional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../soils/fixture_strati.h"
#include "../support/screenshot.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "soils/frm_geotec.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

// The pressure unit codes used here; the unit also decides the range and number of normal stresses
// in the envelope table.
constexpr int kKgCm2 = 8;
constexpr int kKNm2 = 6;

class DemDataWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    p = test::ProgettoTreStrati();
    Unita(kKgCm2);
    FRM_GEOTEC::ImpostaCartellaDati(VARDO_DATA_DIR);
    // Replaces the undo snapshot with a counter, so a test can tell how many undo steps the window
    // asked for.
    InstallaFotografiaAnnulla([this](Progetto&) { ++fotografie; });
  }
  // Both hooks are global and may hold references into this fixture or a finished test, so they
  // are emptied before the fixture goes.
  void TearDown() override {
    FRM_GEOTEC::ImpostaApriDatiDEM({});
    InstallaFotografiaAnnulla({});
  }
  void Unita(int pressioni) {
    p.UnitaPressioni = pressioni;
    // Changing the field in the project is not enough: the display units are set from it by this
    // call.
    ImpostaUnita(p);
  }

  Progetto p;
  RisponditoreTest risposte;
  int fotografie = 0;
};

// A cell typed as a person does: the text, then the end of the edit.
void Scrivi(FRM_GEOTECDEM& f, int riga, int colonna, const QString& testo) {
  f.fg2->SetTextMatrix(riga, colonna, testo);
  emit f.fg2->AfterEdit(riga, colonna);
}

void Riga(FRM_GEOTECDEM& f, int riga, const QStringList& celle) {
  // Cell c of the list goes to column c + 1, as column 0 is the grid's own. A null string, written
  // {}, skips its cell, while an empty but non-null string would be typed as empty text.
  for (int c = 0; c < celle.size(); ++c)
    if (!celle[c].isNull()) Scrivi(f, riga, c + 1, celle[c]);
}

// The pixel column of abscissa x of a graph.
QPoint Punto(GraficoDEM& g, double x) {
  // The height is fixed at the middle of the graph, so a test aims by abscissa alone. Rounding to
  // a whole pixel shifts the abscissa a little, hence the tolerances on interpolated values.
  return QPoint(static_cast<int>(std::lround(g.Superficie().Scala().XInPixel(x))), g.height() / 2);
}
void Mouse(GraficoDEM& g, QEvent::Type tipo, double x, Qt::MouseButton tasto) {
  const QPoint q = Punto(g, x);
  // The last-but-one argument is the set of buttons held down after the event: the pressed one on
  // a press, none on a release or a move.
  QMouseEvent e(tipo, QPointF(q), g.mapToGlobal(QPointF(q)), tasto,
                tipo == QEvent::MouseButtonPress ? tasto : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&g, &e);
}
void Muovi(GraficoDEM& g, double x) { Mouse(g, QEvent::MouseMove, x, Qt::NoButton); }
// The move comes first because it sets the read-out the click works with.
void Clic(GraficoDEM& g, double x) {
  Muovi(g, x);
  Mouse(g, QEvent::MouseButtonPress, x, Qt::LeftButton);
  Mouse(g, QEvent::MouseButtonRelease, x, Qt::LeftButton);
}

// Compares every pixel with the top-left one, so any stroke in another colour makes the graph
// count as drawn.
bool Vuota(GraficoDEM& g) {
  const QImage i = g.Superficie().Immagine();
  const QRgb fondo = i.pixel(0, 0);
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (i.pixel(x, y) != fondo) return false;
  return true;
}

TEST_F(DemDataWindow, TestRowsAreStoredUpToTheFirstUnnumberedRow) {
  // One way of filling the grid and the cohesion points expected after OK. Rows count as points up
  // to the first one without a number; whatever stands below it is dropped.
  struct Caso {
    const char* nome;
    std::function<void(FRM_GEOTECDEM&)> scrivi;
    std::vector<float> coesione;  // points 1..m stored for layer 3
  };
  const Caso casi[] = {
      {"values typed in the first unnumbered row number it",
       [](FRM_GEOTECDEM& f) {
         // No row number is typed: row 1 and then row 2 get theirs from their values. Row 3 stays
         // empty, so the 9 in row 4 is beyond the end and two points remain.
         Riga(f, 1, {{}, "5", "1", "30", "1", "1000", "500"});
         Riga(f, 2, {{}, "7", "2"});
         Riga(f, 4, {{}, "9", "3"});
       },
       {5, 7}},
      {"rows 1-3 numbered, 4 empty, 5 numbered: three points",
       [](FRM_GEOTECDEM& f) {
         for (int r : {1, 2, 3, 5}) Riga(f, r, {QString::number(r), QString::number(r * 10), "1"});
       },
       {10, 20, 30}},
      {"a decimal comma",
       [](FRM_GEOTECDEM& f) {
         Riga(f, 1, {"1", "12,5", "2"});
       },
       {12.5f}},
      {"every one of the 49 rows numbered keeps all of them",
       [](FRM_GEOTECDEM& f) {
         for (int r = 1; r <= 49; ++r) Riga(f, r, {QString::number(r), QString::number(r)});
       },
       [] {
         std::vector<float> v;
         for (int r = 1; r <= 49; ++r) v.push_back(static_cast<float>(r));
         return v;
       }()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The previous case stored its points in this same layer, so it is emptied for each case to
    // open on a blank grid.
    p.ParametriDEMStrati[3] = RecordParametriDEM{};  // a layer never edited
    FRM_GEOTECDEM f(p, 3);
    EXPECT_EQ(f.fg2->TextMatrix(1, 1), "");
    EXPECT_TRUE(Vuota(*f.Picture1));
    EXPECT_TRUE(Vuota(*f.Picture2));
    c.scrivi(f);
    f.CmdOk->click();
    const RecordParametriDEM& d = p.ParametriDEMStrati[3];
    // Entry 0 of each curve is a placeholder: the upper bound is the number of points, and point j
    // of the list sits at j + 1.
    ASSERT_EQ(UBound(d.Coesione), static_cast<long>(c.coesione.size()));
    for (std::size_t j = 0; j < c.coesione.size(); ++j)
      EXPECT_FLOAT_EQ(d.Coesione[j + 1], c.coesione[j]);
    EXPECT_EQ(d.RigidezzaTangenziale.size(), d.Coesione.size()) << "the six curves share bounds";
    EXPECT_EQ(p.ProgettoModificato, kVero);
  }
}

TEST_F(DemDataWindow, ALayerHoldingMorePointsThanTheGridRowsKeepsThemOnOk) {
  RecordParametriDEM& d = p.ParametriDEMStrati[2];
  for (auto* v : {&d.Coesione, &d.SpostamentiCoesione, &d.Attrito, &d.SpostamentiAttrito,
                  &d.RigidezzaNormale, &d.RigidezzaTangenziale})
    v->assign(61, 1.0f);
  // Marks the last point with a value of its own, so losing or moving it would show in the
  // comparison.
  d.Coesione[60] = 60;
  const RecordParametriDEM prima = d;
  FRM_GEOTECDEM f(p, 2);
  EXPECT_GE(f.fg2->Rows(), 62);
  f.CmdOk->click();
  EXPECT_EQ(p.ParametriDEMStrati[2], prima);
  EXPECT_EQ(fotografie, 0) << "nothing changed, no undo step";
}

TEST_F(DemDataWindow, StoredCurvesAndEnvelopeShowWhenTheWindowOpens) {
  RecordParametriDEM& d = p.ParametriDEMStrati[2];
  d.SpostamentiCoesione = {0, 5};
  d.SpostamentiAttrito = {0, 5};
  d.RigidezzaNormale = {0, 1000};
  d.RigidezzaTangenziale = {0, 500};
  // The read-out is stored with the layer, so the envelope can be drawn at opening without any
  // mouse move.
  d.CoesioneGrafico = 0.2f;
  FRM_GEOTECDEM f(p, 2);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.fg2->TextMatrix(1, 6), "1000");
  EXPECT_FALSE(Vuota(*f.Picture1));
  EXPECT_FALSE(Vuota(*f.Picture2));
  EXPECT_FALSE(Vuota(*f.Picture3));
  EXPECT_EQ(f.FG3->TextMatrix(1, 2), "0.2") << "a flat envelope from the stored read-out";
}

TEST_F(DemDataWindow, TheCursorReadsBothCurvesAndAClickBuildsTheEnvelope) {
  FRM_GEOTECDEM f(p, 3);
  f.show();
  // Cells are number, cohesion, its displacement, friction angle, its displacement. Halfway
  // between the two points, at 15, cohesion is (100 + 200) / 2 = 150 and friction (30 + 20) / 2 =
  // 25.
  Riga(f, 1, {"1", "100", "10", "30", "10"});
  Riga(f, 2, {"2", "200", "20", "20", "20"});
  Muovi(*f.Picture1, 15);
  EXPECT_NEAR(f.CopiaLavoro().CoesioneGrafico, 150, 0.5) << "interpolated at 15 mm";
  EXPECT_NEAR(f.CopiaLavoro().AttritoGrafico, 25, 0.2);
  Muovi(*f.Picture1, 4);
  EXPECT_FLOAT_EQ(f.CopiaLavoro().CoesioneGrafico, 100) << "flat from 0 to the first point";

  Clic(*f.Picture1, 15);
  const float c = f.CopiaLavoro().CoesioneGrafico, phi = f.CopiaLavoro().AttritoGrafico;
  // Sixteen normal stresses in steps of 0.5; row 17 must stay blank.
  ASSERT_EQ(UBound(f.ListaSigma()), 16) << "kg/cm²: 0.5 to 8";
  EXPECT_EQ(f.FG3->TextMatrix(1, 1), "0.5");
  EXPECT_EQ(f.FG3->TextMatrix(16, 1), "8");
  EXPECT_EQ(f.FG3->TextMatrix(17, 1), "");
  // The table's shear strength is c + sigma tan(phi), checked at the last stress, 8, with the
  // angle turned from degrees to radians.
  EXPECT_NEAR(f.FG3->TextMatrix(16, 2).toDouble(), c + 8 * std::tan(phi * M_PI / 180), 0.01);
  EXPECT_FALSE(Vuota(*f.Picture3));

  // Beyond the last point nothing is read; a click then refreshes only the table.
  const QImage inviluppo = f.Picture3->Superficie().Immagine();
  // A marker text: finding 0.5 again after the click proves that the table was written anew,
  // although the drawn envelope stays the same.
  f.FG3->SetTextMatrix(1, 1, "stale");
  Muovi(*f.Picture1, 25);
  EXPECT_EQ(f.CopiaLavoro().CoesioneGrafico, 0);
  EXPECT_EQ(f.CopiaLavoro().AttritoGrafico, 0);
  Clic(*f.Picture1, 25);
  EXPECT_EQ(f.Picture3->Superficie().Immagine(), inviluppo);
  EXPECT_EQ(f.FG3->TextMatrix(1, 1), "0.5");

  // The envelope follows the mouse until a click on it.
  EXPECT_EQ(f.Tracciamento(), -1);
  // Before any click on the envelope the drawing changes with the mouse position; the click turns
  // Tracciamento from -1 to 0, and later moves leave the picture alone.
  Muovi(*f.Picture3, 4);
  EXPECT_NE(f.Picture3->Superficie().Immagine(), inviluppo);
  Clic(*f.Picture3, 4);
  const QImage conCerchio = f.Picture3->Superficie().Immagine();
  EXPECT_EQ(f.Tracciamento(), 0);
  Muovi(*f.Picture3, 6);
  EXPECT_EQ(f.Picture3->Superficie().Immagine(), conCerchio) << "frozen";
  // The selection covers row 3 alone, yet the copy starts at row 1 and ends at the selected row.
  // Rows are parted by carriage returns, with none after the last.
  f.FG3->SetSelection(3, 1, 3, 2);
  QTest::keyClick(f.FG3, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "0.5\t" + f.FG3->TextMatrix(1, 2) + "\r" + "1\t" +
                                                   f.FG3->TextMatrix(2, 2) + "\r" + "1.5\t" +
                                                   f.FG3->TextMatrix(3, 2));
}

TEST_F(DemDataWindow, AnEmptyFrictionColumnGivesAFlatEnvelopeInEitherUnit) {
  for (int unita : {kKgCm2, kKNm2}) {
    SCOPED_TRACE(unita);
    Unita(unita);
    FRM_GEOTECDEM f(p, 3);
    f.show();
    // Cohesion is 40 at all three displacements, so the read-out at 15 is 40 wherever the pixel
    // rounding falls.
    for (int r = 1; r <= 3; ++r) Riga(f, r, {QString::number(r), "40", QString::number(r * 10)});
    // Columns 4 and 5 are the friction angle and its displacement. A single AfterEdit follows to
    // make the window take in the cleared cells.
    f.fg2->ClearRange(1, 4, 3, 5);
    emit f.fg2->AfterEdit(1, 4);
    EXPECT_TRUE(Vuota(*f.Picture2));
    Clic(*f.Picture1, 15);
    EXPECT_EQ(f.CopiaLavoro().AttritoGrafico, 0);
    const long k = UBound(f.ListaTau());
    // The unit sets the table: 16 stresses up to 8 in kg/cm², 10 stresses up to 100 in kN/m².
    EXPECT_EQ(k, unita == kKgCm2 ? 16 : 10);
    EXPECT_FLOAT_EQ(f.ListaSigma()[static_cast<std::size_t>(k)], unita == kKgCm2 ? 8.0f : 100.0f);
    // With a friction angle of 0 the strength doesn't grow with the stress. The loop takes in
    // entry 0 too, which must hold the same 40.
    for (float t : f.ListaTau()) EXPECT_FLOAT_EQ(t, 40);
  }
}

TEST_F(DemDataWindow, SwitchingLayersStoresTheOneLeftAndCancelDropsOnlyTheCurrent) {
  FRM_GEOTECDEM f(p, 3);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 2) << "the start layer is selected";
  EXPECT_EQ(f.ComboBox1->itemText(0), "Sabbia");
  // Leaving layer 3 untouched must cost no undo step; the later switch away from layer 1, edited
  // to 11, is the one that counts.
  f.ComboBox1->setCurrentIndex(0);
  emit f.ComboBox1->activated(0);
  EXPECT_EQ(f.indexstrato, 1);
  EXPECT_EQ(f.fg2->TextMatrix(1, 2), "10") << "layer 1 seeded point";
  Riga(f, 1, {"1", "11"});
  f.ComboBox1->setCurrentIndex(1);
  emit f.ComboBox1->activated(1);
  Riga(f, 1, {"1", "22"});
  f.CmdCancel->click();
  EXPECT_FLOAT_EQ(p.ParametriDEMStrati[1].Coesione[1], 11);
  // The 22 typed in layer 2 was still in the working copy at Cancel, so the project keeps its
  // earlier 20.
  EXPECT_FLOAT_EQ(p.ParametriDEMStrati[2].Coesione[1], 20);
  EXPECT_EQ(fotografie, 1) << "the layer stored by the switch is one undo step";
}

TEST_F(DemDataWindow, ALayerWithoutDescriptionIsListedByItsNumber) {
  p.StratiTerreno[2].Descrizione.clear();
  // Without a layer argument the window opens on layer 1.
  FRM_GEOTECDEM f(p);
  EXPECT_EQ(f.indexstrato, 1);
  EXPECT_EQ(f.ComboBox1->itemText(1), "2");
  // The number is not just shown in the list: it is written into the project as the layer's
  // description.
  EXPECT_EQ(p.StratiTerreno[2].Descrizione, "2");
}

// The soil editor's DEM button around the window.
class LayerEditor : public DemDataWindow {
 protected:
  void SetUp() override {
    DemDataWindow::SetUp();
    p.StratiTerreno[1].Coesione = 5;
    p.StratiTerreno[1].AngoloPicco = 30;
  }
  // Opens the soil editor, optionally types a cohesion for layer 1, presses its DEM button and
  // returns the cohesion cell as it stands afterwards. The action runs on the DEM window inside
  // the click, so it must end by closing that window through OK or Cancel.
  QString ApriEChiudi(const QString& cella, std::function<void(FRM_GEOTECDEM&)> azione) {
    // The opener holds azione by reference, which is valid only during this call; the next call
    // replaces the opener and TearDown removes it.
    FRM_GEOTEC::ImpostaApriDatiDEM([&](QWidget* g, Progetto& q) {
      FRM_GEOTECDEM f(q, 0, g);
      azione(f);
    });
    FRM_GEOTEC e(p);
    // Changes the text in the editor's grid without storing it in the project, so the cell and the
    // stored layer differ while the DEM window is open.
    if (!cella.isEmpty()) e.Fg2->SetTextMatrix(1, kColCoesione, cella);
    e.cmd_dem->click();
    return e.Fg2->TextMatrix(1, kColCoesione);
  }
};

TEST_F(LayerEditor, OnlyAValueTheWindowChangedGoesBackToTheEditor) {
  // A null cell leaves the editor's own text in place, so the 7 returned can only come from the
  // DEM window.
  EXPECT_EQ(ApriEChiudi({},
                        [](FRM_GEOTECDEM& f) {
                          EXPECT_EQ(f.fg2->TextMatrix(1, 2), "5") << "seeded from the stored layer";
                          Scrivi(f, 1, 2, "7");
                          f.CmdOk->click();
                        }),
            "7");
  EXPECT_FLOAT_EQ(p.ParametriDEMStrati[1].Coesione[1], 7);
  EXPECT_EQ(ApriEChiudi("10", [](FRM_GEOTECDEM& f) { f.CmdCancel->click(); }), "10")
      << "a typed but unstored c' survives a window that changed nothing";
  // OK without an edit must act like Cancel here: the stored cohesion is 7 by now, and it must not
  // overwrite the 10 in the cell.
  EXPECT_EQ(ApriEChiudi("10", [](FRM_GEOTECDEM& f) { f.CmdOk->click(); }), "10");
}

TEST_F(DemDataWindow, ScreenshotOfCurvesReadOutAndEnvelopeWithItsMohrCircle) {
  for (const char* lingua : {"EN", "IT"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    FRM_GEOTECDEM f(p, 3);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Number, cohesion, displacement, friction angle, displacement; the decimal commas go through
    // the same reading as a user's input.
    const char* righe[][5] = {{"1", "0,3", "2", "32", "2"},
                              {"2", "0,2", "6", "28", "6"},
                              {"3", "0,1", "12", "26", "12"},
                              {"4", "0,05", "20", "24", "20"}};
    for (int r = 0; r < 4; ++r) {
      Riga(f, r + 1, {righe[r][0], righe[r][1], righe[r][2], righe[r][3], righe[r][4]});
      Scrivi(f, r + 1, 6, "12000");
      Scrivi(f, r + 1, 7, "6000");
    }
    // The click at 4 builds the envelope, the move to 9 places the cursor on the curves, and the
    // move over the envelope brings up the circle, so the picture shows all three.
    Clic(*f.Picture1, 4);
    Muovi(*f.Picture1, 9);
    Muovi(*f.Picture3, 3);
    EXPECT_FALSE(f.windowTitle().isEmpty());
    EXPECT_FALSE(f.Label1->text().isEmpty());
    EXPECT_FALSE(f.CmdOk->text().isEmpty());
    SalvaScreenshot(
        f, QStringLiteral("dem-soil-data%1").arg(lingua == std::string("EN") ? "" : "-it"));
  }
}

}  // namespace
}  // namespace vardo

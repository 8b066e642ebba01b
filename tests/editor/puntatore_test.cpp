/*
 * Checks how a pointer position becomes a drawing position, first as plain arithmetic and then
 * through mouse events on the editor's canvas. The arithmetic tests run tables of inputs through
 * the ortho lock, the grid snap and the function that chooses between them. The canvas tests set
 * ModoComando to pick a tool, send presses, moves and releases, and read the effect from the
 * project, the overlay figures, the view scale or the coordinates grid. Those tests share the
 * project and the editor, so the line vertices and the mode are set again before each case.
 */
#include "editor/puntatore.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

// The larger offset from the reference decides which coordinate survives. (10, 9) is flatter than
// 45 degrees, so x stays 10 and y becomes the reference's 0. Equal offsets lock vertically, except
// when both are zero.
TEST(Pointer, OrthoLockKeepsOneCoordinateOfTheReference) {
  const struct {
    double cx, cy;
    float attesoX, attesoY;
  } casi[] = {
      {10, 11, 0, 11},                                       // steeper than 45 degrees: vertical
      {10, 9, 10, 0},                                        // flatter: horizontal
      {-10, -11, 0, -11}, {-10, 2, -10, 0}, {0, -5, 0, -5},  // 270 degrees
      {10, 10, 0, 10},                                       // 45 degrees is a vertical lock
      {-10, 10, 0, 10},                                      // 135 degrees
      {0, 0, 0, 0},                                          // on the reference: horizontal
      {-10, -10, 0, -10},                                    // 225 degrees
      {10, -10, 0, -10},                                     // 315 degrees
      {10, -9.9, 10, 0},                                     // just past 315: horizontal
  };
  // Left at its defaults: the zeros in the expected column are this reference's coordinates.
  RecordVerticeOggetto p0;
  for (const auto& c : casi) {
    RecordVerticeOggetto p1;
    p1.x = c.cx;
    p1.y = c.cy;
    float x = static_cast<float>(c.cx), y = static_cast<float>(c.cy);
    BloccoOrtogonale(p0, p1, x, y);
    EXPECT_FLOAT_EQ(x, c.attesoX) << c.cx << "," << c.cy;
    EXPECT_FLOAT_EQ(y, c.attesoY) << c.cx << "," << c.cy;
  }
}

// The expected values follow floor(v / step + 0.5) * step, so halves go up for negative values
// too: -2.5 with step 5 gives floor(0) = 0, while -2.6 gives floor(-0.02) = -1 and so -5. A zero
// or negative step returns the value unchanged.
TEST(Pointer, GridSnapRoundsHalfWayUpAndIgnoresAStepOfZero) {
  const struct {
    float v;
    int16_t passo;
    float atteso;
  } casi[] = {
      {2.4f, 5, 0.0f},   {2.5f, 5, 5.0f},  {7.4f, 5, 5.0f},  {-2.5f, 5, 0.0f},
      {-2.6f, 5, -5.0f}, {0.5f, 1, 1.0f},  {-0.5f, 1, 0.0f}, {123.7f, 10, 120.0f},
      {3.3f, 0, 3.3f},   {3.3f, -2, 3.3f}, {2.5f, 1, 3.0f},  {-2.5f, 1, -2.0f},
  };
  for (const auto& c : casi)
    EXPECT_FLOAT_EQ(AgganciaGriglia(c.v, c.passo), c.atteso) << c.v << " / " << c.passo;
}

// From the reference (3, 1) the pointer is 3.2 across and 20.7 up, so the lock is vertical and x
// becomes 3. The snap counts its steps from zero, not from that reference: 6.2 goes to 10 with
// step 10, and 21.7 to 20 with step 4.
TEST(Pointer, ShiftAloneLocksOtherwiseTheSnapApplies) {
  ImpostazioniPuntatore imp;
  imp.snap = true;
  imp.passoX = 10;
  imp.passoY = 4;
  imp.xInizio = 3.0f;
  imp.yInizio = 1.0f;
  const struct {
    int maiuscole;
    bool snap;
    float x, y;
  } casi[] = {
      {1, true, 3.0f, 21.7f},   // locked vertically, not snapped
      {0, true, 10.0f, 20.0f},  // snapped
      {3, true, 10.0f, 20.0f},  // Shift with Ctrl: no lock
      {0, false, 6.2f, 21.7f},  // neither
  };
  for (const auto& c : casi) {
    imp.snap = c.snap;
    const PosizionePuntatore p = PosizionaPuntatore(6.2, 21.7, c.maiuscole, imp);
    // The raw pair keeps the pointer as given, whether the lock, the snap or neither applied.
    EXPECT_FLOAT_EQ(p.xGrezzo, 6.2f);
    EXPECT_FLOAT_EQ(p.yGrezzo, 21.7f);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.maiuscole;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.maiuscole;
  }
}

}  // namespace
}  // namespace vardo

// ---- the handlers on the editor's canvas ----------------------------------------------------

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/gestori_puntatore.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

class CanvasPointer : public ComandiRibbon {
 protected:
  // The window is shown and exposed before the zoom, because fitting the section depends on the
  // canvas having its real size.
  void SetUp() override {
    ComandiRibbon::SetUp();
    w_.resize(1100, 700);
    w_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
    ed_->show();
    QApplication::processEvents();
    SezioneEsempio(progetto());
    ed_->Mnu_Visualizza_Zoom_All();
    ASSERT_GT(ed_->Canvas->width(), 100);
  }
  // The width in pixels of ten world units. The zoom test compares its values before and after, so
  // the factor of ten cancels out.
  double PixelPerUnita() const {
    return ed_->Canvas->InPixel({10, 0}).x() - ed_->Canvas->InPixel({0, 0}).x();
  }
};

TEST_F(CanvasPointer, MoveWritesTheSnappedPointerIntoTheCoordinatesBox) {
  RecordAiutiDisegno& a = progetto().AiutiDisegno;
  a.SnapGriglia = kVero;
  a.PassoGrigliaX = 5;
  a.PassoGrigliaY = 2;
  DriverCanvas d(*ed_->Canvas);
  // With steps 5 and 2, 31.4 rounds to 30 and 12.8 to 12.
  d.Sorvola(31.4, 12.8);
  EXPECT_EQ(w_.TXTCOORD->text(), "  30.00  12.00");
  a.SnapGriglia = kFalso;
  // The steps are still set, and snapping would turn this point into (-5, 8), so reading about
  // (-3, 7) shows that the switch is obeyed.
  d.Sorvola(-3.0, 7.0);
  const QStringList parti = w_.TXTCOORD->text().split("  ", Qt::SkipEmptyParts);
  ASSERT_EQ(parti.size(), 2);
  EXPECT_NEAR(parti[0].toDouble(), -3.0, 0.2);
  EXPECT_NEAR(parti[1].toDouble(), 7.0, 0.2);
}

TEST_F(CanvasPointer, ZoomWindowShowsTheBoxThenZoomsToItAndLeavesTheTool) {
  Canvas& c = *ed_->Canvas;
  DriverCanvas d(c);
  const double prima = PixelPerUnita();
  ed_->ModoComando = kModoZoomFinestra;
  // The press and the release are opposite corners. With y growing upward, the box's upper-left
  // corner is (20, 20).
  d.Premi(20, 10);
  d.Muovi(40, 20);
  ASSERT_EQ(c.Figure().size(), 1u);
  const FiguraSovrapposta& f = c.Figure().begin()->second;
  EXPECT_EQ(f.forma, FiguraSovrapposta::Forma::Riquadro);
  EXPECT_EQ(f.modo, ModoDisegno::XorPen);
  SalvaScreenshot(w_, "zoom-window-drag");
  d.Rilascia(40, 20);
  EXPECT_TRUE(c.Figure().empty());
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_GT(PixelPerUnita(), 2.0 * prima);
  // The box's upper-left corner stays; its width fills the canvas.
  EXPECT_NEAR(c.InPixel({20, 20}).x(), 0.0, 1.0);
  EXPECT_NEAR(c.InPixel({20, 20}).y(), 0.0, 1.0);
  EXPECT_NEAR(c.InPixel({40, 20}).x(), c.width(), 2.0);
}

TEST_F(CanvasPointer, ALeftMoveInZoomWindowWithoutAPressDrawsNoBox) {
  ed_->ModoComando = kModoZoomFinestra;
  ASSERT_FALSE(ed_->GestoriPuntatore->Gestore(kModoZoomFinestra).InCorso());
  // The signal is emitted directly, so the handler sees a move with the left button held but no
  // press before it.
  emit ed_->Canvas->Mosso(kPulsanteSinistro, 0, 40, 20);
  EXPECT_TRUE(ed_->Canvas->Figure().empty());
}

TEST_F(CanvasPointer, PanKeepsTheAnchorUnderThePointer) {
  // The driver maps world points with the scale of the moment: the one move lands where
  // (50, 20) lay before the pan, and there the anchor must be after it.
  for (const auto& [modo, pulsante] :
       {std::pair{kModoPan, Qt::LeftButton}, std::pair{kModoNessuno, Qt::MiddleButton}}) {
    Canvas& c = *ed_->Canvas;
    DriverCanvas d(c);
    ed_->ModoComando = modo;
    const Progetto& p = progetto();
    const float finestra[] = {p.FinestraXMin, p.FinestraXMax, p.FinestraYMin, p.FinestraYMax};
    // Taken before the pan, since the same world point maps to another pixel afterwards.
    const QPointF fine = c.InPixel({50, 20});
    d.Premi(30, 15, pulsante);
    d.Muovi(50, 20);
    d.Rilascia(50, 20, pulsante);
    const PuntoUtente sotto = c.InMondo(fine);
    EXPECT_NEAR(sotto.x, 30.0, 0.3) << modo;
    EXPECT_NEAR(sotto.y, 15.0, 0.3) << modo;
    EXPECT_EQ(ed_->ModoComando, kModoNessuno);
    // A pan moves the view only: the world window stays.
    const float dopo[] = {p.FinestraXMin, p.FinestraXMax, p.FinestraYMin, p.FinestraYMax};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dopo[i], finestra[i]) << modo;
  }
}

TEST_F(CanvasPointer, ZoomDragUpwardZoomsIn) {
  Progetto& p = progetto();
  DriverCanvas d(*ed_->Canvas);
  ed_->ModoComando = kModoZoomTrascinato;
  const float prima = p.ZoomVista;
  d.Trascina(50, 5, 50, 20);
  EXPECT_GT(p.ZoomVista, prima);
  // Unlike the zoom window, this tool stays active after the release, ready for another drag.
  EXPECT_EQ(ed_->ModoComando, kModoZoomTrascinato);
}

TEST_F(CanvasPointer, LineInputClickAddsThePointInXOrderAndRefreshesTheGrid) {
  Progetto& p = progetto();
  SnapUnitario(p);
  for (ModoStrumento modo : {kModoProfiloInserisci, kModoFaldaInserisci, kModoStratoInserisci,
                             kModoSuperficieInserisci, kModoPiezometricaInserisci}) {
    // Slot 0 is a placeholder: vertices count from 1 and the count leaves it out. A click at x =
    // 20 falls between 0 and 50, so it becomes vertex 2 and the old vertex 2 moves to 3.
    p.VerticiLineaX = {0, 0, 50};
    p.VerticiLineaY = {0, 10, 10};
    p.NumeroVerticiLinea = 2;
    ed_->ModoComando = modo;
    DriverCanvas d(*ed_->Canvas);
    d.Clic(20, 12);
    ASSERT_EQ(p.NumeroVerticiLinea, 3) << modo;
    EXPECT_FLOAT_EQ(p.VerticiLineaX[2], 20.0f);
    EXPECT_FLOAT_EQ(p.VerticiLineaY[2], 12.0f);
    EXPECT_FLOAT_EQ(p.VerticiLineaX[3], 50.0f);
    ASSERT_NE(ed_->Fg2, nullptr);
    EXPECT_EQ(ed_->Fg2->TextMatrix(2, 2), "20.00");
    EXPECT_EQ(ed_->Fg2->TextMatrix(3, 2), "50.00");
    EXPECT_EQ(ed_->ModoComando, modo);
  }
}

TEST_F(CanvasPointer, AProfileOrStratumPointInsideTheStratumAboveTheLineIsRefused) {
  Progetto& p = progetto();
  RecordPoligonoStrato quadrato;
  // A square from (10, 0) to (30, 20) stored for stratum 1. The point (20, 12) lies inside it, and
  // (40, 40) outside.
  quadrato.Punti = {{}, {10, 0}, {30, 0}, {30, 20}, {10, 20}};
  quadrato.NumeroVertici = 4;
  p.ModelloSezione.PoligoniStrati[1] = quadrato;
  ASSERT_NE(w_.ComboSelezionaStrato, nullptr);
  while (w_.ComboSelezionaStrato->ListCount() < 3) w_.ComboSelezionaStrato->AddItem("s");
  // With entry 2 chosen, the polygon tested is that of stratum 1. The water table mode accepts the
  // same point.
  w_.ComboSelezionaStrato->SetListIndex(2);
  for (const auto& [modo, aggiunto] :
       {std::pair{kModoStratoInserisci, false}, std::pair{kModoProfiloInserisci, false},
        std::pair{kModoFaldaInserisci, true}}) {
    p.VerticiLineaX = {0, 0, 50};
    p.VerticiLineaY = {0, 10, 10};
    p.NumeroVerticiLinea = 2;
    ed_->ModoComando = modo;
    risposte_.messaggi.clear();
    emit ed_->Canvas->Rilasciato(kPulsanteSinistro, 0, 20, 12);
    EXPECT_EQ(p.NumeroVerticiLinea, aggiunto ? 3 : 2) << modo;
    EXPECT_EQ(risposte_.messaggi.size(), aggiunto ? 0u : 1u) << modo;
  }
  // Reset because the last pass of the loop added a vertex; a count of 3 must come from the
  // release below.
  p.VerticiLineaX = {0, 0, 50};
  p.VerticiLineaY = {0, 10, 10};
  p.NumeroVerticiLinea = 2;
  ed_->ModoComando = kModoStratoInserisci;
  emit ed_->Canvas->Rilasciato(kPulsanteSinistro, 0, 40, 40);  // above the ground
  EXPECT_EQ(p.NumeroVerticiLinea, 3);
}

TEST_F(CanvasPointer, NoPointIsAddedAfterADragOfAPointOrByARightClick) {
  Progetto& p = progetto();
  p.VerticiLineaX = {0, 0, 50};
  p.VerticiLineaY = {0, 10, 10};
  p.NumeroVerticiLinea = 2;
  p.AiutiDisegno.TolleranzaCursore = 1.5f;
  ed_->ModoComando = kModoFaldaInserisci;
  // The press lands on vertex 2, within the tolerance of 1.5, so the drag moves that vertex and
  // the release must not insert another.
  DriverCanvas(*ed_->Canvas).Trascina(50, 10, 45, 12);
  EXPECT_EQ(p.NumeroVerticiLinea, 2);
  EXPECT_NEAR(p.VerticiLineaX[2], 45.0f, 0.3f);
  EXPECT_FALSE(ed_->GestoriPuntatore->Gestore(kModoFaldaInserisci).InCorso());
  DriverCanvas(*ed_->Canvas).Clic(20, 12, Qt::RightButton);
  // An upper bound is enough here: the right click must not add a vertex, whatever else it does to
  // the line.
  EXPECT_LE(p.NumeroVerticiLinea, 2);
}

}  // namespace
}  // namespace vardo

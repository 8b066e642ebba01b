/*
 * Drives a live canvas with simulated pointer input and checks what it draws, what it reports and
 * what it keeps after a resize. The fixture logs the canvas's pointer signals into one vector of
 * tagged records; a test performs a gesture through the driver, then reads the log back as a
 * string of letters or record by record. The drawing tests compare the plain scene image with the
 * composition that adds the overlay figures. The last two tests leave the canvas for the text
 * prompt, first with scripted answers and then with the real Qt dialog.
 */
#include "platform/canvas.h"

#include <numbers>

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "model/porta_utente.h"
#include "platform/messaggi.h"

namespace vardo {
namespace {

constexpr QRgb kBianco = 0xFFFFFFu;
// Drops the alpha byte, so an opaque white pixel, 0xFFFFFFFF, equals kBianco. The expected qRgb
// values are masked in the same way because qRgb sets alpha to 0xFF.
QRgb Pixel(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

struct Evento {
  char tipo;  // P press, M move, R release, D double click, W wheel
  // A button mask for pointer events, but the signed wheel step for W: every signal is logged
  // through the same two-int lambda.
  int pulsanti;
  int maiuscole;
  double x;
  double y;
};

// A 400 x 300 canvas over the world 0..40 x 0..30, y up: ten pixels a unit. Every pointer
// event is logged.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : driver(canvas) {
    canvas.resize(400, 300);
    canvas.show();
    ScalaUtente s;
    // The order is left, top, right, bottom. With the top above the bottom y grows upwards, so
    // world (5, 25) falls on pixel (50, 50).
    s.Imposta(0, 30, 40, 0);
    canvas.ImpostaScala(s);
    canvas.Pulisci(RGB(255, 255, 255));
    const auto registra = [this](char t) {
      return [this, t](int p, int m, double x, double y) { eventi.push_back({t, p, m, x, y}); };
    };
    QObject::connect(&canvas, &Canvas::Premuto, registra('P'));
    QObject::connect(&canvas, &Canvas::Mosso, registra('M'));
    QObject::connect(&canvas, &Canvas::Rilasciato, registra('R'));
    QObject::connect(&canvas, &Canvas::DoppioClic, registra('D'));
    QObject::connect(&canvas, &Canvas::Rotella, registra('W'));
  }
  std::string Tipi() const {
    std::string s;
    for (const auto& e : eventi) s += e.tipo;
    return s;
  }

  // Declared before the driver, because members are built in this order and the driver is
  // constructed from the canvas.
  Canvas canvas;
  DriverCanvas driver;
  std::vector<Evento> eventi;
};

// Gives only two opposite corners; mode and style keep their defaults, and the pixel values
// checked below depend on these.
FiguraSovrapposta Riquadro(double x1, double y1, double x2, double y2) {
  FiguraSovrapposta f;
  f.forma = FiguraSovrapposta::Forma::Riquadro;
  f.punti = {{x1, y1}, {x2, y2}};
  return f;
}

TEST_F(CanvasTest, AnOverlayFigureIsReplacedNotAccumulatedAndARedrawClearsIt) {
  canvas.ImpostaFigura(1, Riquadro(5, 25, 15, 15));   // left edge at pixel x = 50
  canvas.ImpostaFigura(1, Riquadro(20, 25, 30, 15));  // left edge at pixel x = 200
  ASSERT_EQ(canvas.Figure().size(), 1u);

  // Both boxes run from y = 25 down to 15, rows 50 to 150, so row 100 crosses their left edges.
  const QImage vista = canvas.Composizione();
  EXPECT_EQ(Pixel(vista, 50, 100), kBianco);                              // the first box is gone
  // White 0xFF XOR the pen's 0xC0 leaves 0x3F in each channel.
  EXPECT_EQ(Pixel(vista, 200, 100), qRgb(0x3F, 0x3F, 0x3F) & 0xFFFFFFu);  // XOR light grey
  EXPECT_EQ(Pixel(canvas.Superficie().Immagine(), 200, 100), kBianco);    // not in the scene

  // Over a drawn scene the XOR figure still shows, and the scene is intact under it.
  canvas.Superficie().Line(0, 30, 40, 0, RGB(0, 0, 128), ModoLinea::RiquadroPieno);
  // The blue channel now starts at 128, so it ends as 0xC0 XOR 0x80 = 0x40, while red and green go
  // from 0 to 0xC0.
  EXPECT_EQ(Pixel(canvas.Composizione(), 200, 100), qRgb(0xC0, 0xC0, 0xC0 ^ 128) & 0xFFFFFFu);
  EXPECT_EQ(Pixel(canvas.Superficie().Immagine(), 200, 100), qRgb(0, 0, 128) & 0xFFFFFFu);

  canvas.Pulisci(RGB(255, 255, 255));
  EXPECT_TRUE(canvas.Figure().empty());
  EXPECT_EQ(canvas.Composizione(), canvas.Superficie().Immagine());
}

TEST_F(CanvasTest, ButtonAndShiftMasksArriveAsTheHandlersExpectThem) {
  struct Caso {
    const char* nome;
    std::vector<Qt::MouseButton> premuti;
    Qt::KeyboardModifiers tasti;
    // A press reports its own button alone, 2 for the right one even while the left is held; a
    // move reports the sum of all held buttons, here 3.
    int pulsanteUltimaPressione;
    int pulsantiMovimento;
    int maiuscole;
  };
  const Caso casi[] = {
      {"left alone", {Qt::LeftButton}, Qt::NoModifier, 1, 1, 0},
      {"two buttons", {Qt::LeftButton, Qt::RightButton}, Qt::NoModifier, 2, 3, 0},
      {"middle", {Qt::MiddleButton}, Qt::NoModifier, 4, 4, 0},
      {"shift alone", {Qt::LeftButton}, Qt::ShiftModifier, 1, 1, 1},
      {"shift with ctrl", {Qt::LeftButton}, Qt::ShiftModifier | Qt::ControlModifier, 1, 1, 3},
      {"alt", {Qt::RightButton}, Qt::AltModifier, 2, 2, 4},
  };
  for (const auto& c : casi) {
    eventi.clear();
    for (auto b : c.premuti) driver.Premi(10, 10, b, c.tasti);
    driver.Muovi(12, 11, c.tasti);
    for (auto b : c.premuti) driver.Rilascia(12, 11, b, c.tasti);

    // The log holds n presses, one move and n releases: presses at 0 to n - 1, the move at n,
    // releases from n + 1. Two buttons make five events.
    const std::size_t n = c.premuti.size();
    ASSERT_EQ(eventi.size(), 2 * n + 1) << c.nome;
    EXPECT_EQ(eventi[n - 1].pulsanti, c.pulsanteUltimaPressione) << c.nome;
    EXPECT_EQ(eventi[n].tipo, 'M') << c.nome;
    EXPECT_EQ(eventi[n].pulsanti, c.pulsantiMovimento) << c.nome;
    EXPECT_EQ(eventi[n].maiuscole, c.maiuscole) << c.nome;
    // Buttons are released in the order they were pressed, so the first release must match the
    // first press.
    EXPECT_EQ(eventi[n + 1].pulsanti, eventi[0].pulsanti) << c.nome;  // its own button
  }
  EXPECT_EQ(driver.Premuti(), Qt::NoButton);

  eventi.clear();
  driver.Sorvola(3, 4);
  ASSERT_EQ(eventi.size(), 1u);
  EXPECT_EQ(eventi[0].pulsanti, 0);
}

TEST_F(CanvasTest, PointerPositionsArriveInWorldUnits) {
  // The driver takes world coordinates, so this press is built by hand to fix the device pixel
  // itself.
  QMouseEvent angolo(QEvent::MouseButtonPress, QPointF(0, 0), canvas.mapToGlobal(QPointF(0, 0)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas, &angolo);
  // In pixels this is (125, 227.5). The half pixel has to survive the trip to the device and back,
  // hence the narrow tolerance below.
  driver.Rilascia(12.5, 7.25);
  ASSERT_EQ(Tipi(), "PR");
  EXPECT_DOUBLE_EQ(eventi[0].x, 0);  // the device's top-left corner is (left, top)
  EXPECT_DOUBLE_EQ(eventi[0].y, 30);
  EXPECT_NEAR(eventi[1].x, 12.5, 1e-9);
  EXPECT_NEAR(eventi[1].y, 7.25, 1e-9);
}

TEST_F(CanvasTest, TheDriversGesturesDeliverTheirEventsInOrder) {
  // Four steps from x = 1 to 9 advance 2 units each: the first move arrives at 3 and the fourth,
  // at index 4 after the press, at the end point.
  driver.Trascina(1, 1, 9, 5, 4);
  ASSERT_EQ(Tipi(), "PMMMMR");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(eventi[i].pulsanti, kPulsanteSinistro);
  EXPECT_NEAR(eventi[1].x, 3, 1e-9);
  EXPECT_NEAR(eventi[4].x, 9, 1e-9);
  EXPECT_NEAR(eventi[4].y, 5, 1e-9);

  eventi.clear();
  driver.DoppioClic(2, 2);
  EXPECT_EQ(Tipi(), "PRDR");  // the second press comes as the double click

  eventi.clear();
  driver.Rotella(5, 5, 120);
  driver.Rotella(5, 5, -120, Qt::ControlModifier);
  ASSERT_EQ(Tipi(), "WW");
  EXPECT_EQ(eventi[0].pulsanti, 120);
  EXPECT_EQ(eventi[1].pulsanti, -120);
  EXPECT_EQ(eventi[1].maiuscole, kTastoControllo);
}

TEST_F(CanvasTest, AResizeKeepsTheWorldMapAndTellsTheOwner) {
  int avvisi = 0;
  QObject::connect(&canvas, &Canvas::Ridimensionato, [&] { ++avvisi; });
  // The widget is already visible, so Qt delivers the resize event inside this call and the count
  // can be checked without running the event loop.
  canvas.resize(500, 200);
  EXPECT_EQ(avvisi, 1);
  EXPECT_EQ(canvas.Scala().PixelWidth, 500);
  EXPECT_EQ(canvas.Scala().PixelHeight, 200);
  EXPECT_DOUBLE_EQ(canvas.Scala().Left, 0);
  EXPECT_DOUBLE_EQ(canvas.Scala().Top, 30);
  EXPECT_EQ(canvas.Superficie().Immagine().size(), QSize(500, 200));

  canvas.ImpostaCursore(TipoCursore::Vertice);
  EXPECT_EQ(canvas.Cursore(), TipoCursore::Vertice);
  // Looks at the cursor the widget really carries, not at the type the canvas remembers.
  EXPECT_NE(canvas.cursor().shape(), Qt::CrossCursor);
}

TEST_F(CanvasTest, ASceneWithAnXorRubberBandAndADraggedPolylineIsSavedForReview) {
  SuperficieQImage& s = canvas.Superficie();
  s.Line(0, 30, 40, 0, RGB(255, 255, 255), ModoLinea::RiquadroPieno);
  s.RiempiPoligono({{0, 0}, {0, 12}, {14, 12}, {26, 20}, {40, 20}, {40, 0}}, RGB(0, 0, 0),
                   {Pennello::Tipo::Solido, RGB(205, 170, 125)}, false);
  s.RiempiPoligono({{0, 0}, {0, 6}, {40, 9}, {40, 0}}, RGB(0, 0, 0),
                   {Pennello::Tipo::Tratteggio, RGB(120, 90, 60), 3}, false);
  s.RiempiPoligono({{20, 14.5}, {26, 20}, {40, 20}, {40, 14}}, RGB(0, 0, 255),
                   {Pennello::Tipo::Solido, RGB(135, 206, 250)}, true);
  s.DrawWidth = 2;
  // Follows the top edge of the first polygon; the two LineTo calls go on from the point where
  // this line ends.
  s.Line(0, 12, 14, 12, RGB(0, 0, 0));
  s.LineTo(26, 20, RGB(0, 0, 0));
  s.LineTo(40, 20, RGB(0, 0, 0));
  s.DrawWidth = 1;
  s.ForeColor = RGB(0, 0, 0);
  s.FontSize = 9;
  s.CurrentX = 1;
  s.CurrentY = 29;
  s.Print("canvas-overlay");
  s.TestoRuotato(30, 16, 17, "slope", 1);
  // This arc is XORed straight into the scene image, so unlike the overlay figures it remains
  // there. The mode is state of the surface and has to be set back afterwards.
  s.DrawMode = ModoDisegno::XorPen;
  s.Circle(18, 24, 10, RGB(192, 192, 192), 3.6, 5.9);  // a kept trial arc
  s.DrawMode = ModoDisegno::CopyPen;

  FiguraSovrapposta box = Riquadro(4, 26, 18, 8);
  box.stile = StileTratto::Punto;
  canvas.ImpostaFigura(1, box);
  FiguraSovrapposta linea;
  linea.forma = FiguraSovrapposta::Forma::Polilinea;
  linea.modo = ModoDisegno::Inverti;
  linea.punti = {{22, 4}, {28, 16}, {34, 10}, {38, 26}};
  // A second key, so this figure stands beside the box instead of replacing it.
  canvas.ImpostaFigura(2, linea);

  const QImage vista = canvas.Composizione();
  EXPECT_NE(vista, s.Immagine());
  const QString file = SalvaScreenshot(canvas, "canvas-overlay");
  ASSERT_FALSE(file.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

TEST(Immissione, TheResponderAnswersAndCancelsLikeTheUser) {
  RisponditoreTest r;
  // Answers are used in the order they are queued, and nullopt plays Cancel. The third prompt
  // finds the queue empty and also comes back as cancelled, not with its default "x", yet it is
  // logged like the others.
  r.RispondiImmissione("12.5");
  r.RispondiImmissione(std::nullopt);
  EXPECT_EQ(portaUtente().Immissione("Elevation", "Vardo", "0"),
            std::optional<std::string>("12.5"));
  EXPECT_EQ(portaUtente().Immissione("Again", "Vardo", "0"), std::nullopt);
  EXPECT_EQ(portaUtente().Immissione("Unscripted", "Vardo", "x"), std::nullopt);
  EXPECT_EQ(r.immissioni, (std::vector<std::string>{"Elevation", "Again", "Unscripted"}));
}

TEST(Immissione, TheQtInputBoxGivesTheTextOnOkAndNothingOnCancel) {
  Messaggi m;
  const auto rispondi = [](bool ok) {
    // Immissione blocks in a modal dialog, so the answer has to be scheduled before the call. The
    // zero timer fires inside the dialog's own event loop, when it is the active modal widget.
    QTimer::singleShot(0, [ok] {
      auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->textValue(), "start");
      EXPECT_EQ(d->labelText(), "Name");
      // Changed before either outcome, so the cancelled run also shows that typed text is dropped.
      d->setTextValue("typed");
      ok ? d->accept() : d->reject();
    });
  };
  rispondi(true);
  EXPECT_EQ(m.Immissione("Name", "Title", "start"), std::optional<std::string>("typed"));
  rispondi(false);
  EXPECT_EQ(m.Immissione("Name", "Title", "start"), std::nullopt);
}

}  // namespace
}  // namespace vardo

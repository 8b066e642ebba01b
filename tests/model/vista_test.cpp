#include "model/vista.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

ScalaUtente Superficie(int pw, int ph) {
  ScalaUtente s;
  s.Imposta(-5, 7, 3, -9);
  s.PixelWidth = pw;
  s.PixelHeight = ph;
  return s;
}

// Width-to-height ratio of the visible window in world units.
double Rapporto(const ScalaUtente& s) { return s.Width / -s.Height; }

}  // namespace

TEST(ScalaUtente, WorldAndPixelConversionsAgree) {
  ScalaUtente s;
  s.Imposta(10, 50, 110, 0);  // y up
  s.PixelWidth = 200;
  s.PixelHeight = 100;
  EXPECT_DOUBLE_EQ(s.XInPixel(60), 100);
  EXPECT_DOUBLE_EQ(s.YInPixel(50), 0);
  EXPECT_DOUBLE_EQ(s.YInPixel(0), 100);
  EXPECT_DOUBLE_EQ(s.XDaPixel(s.XInPixel(37.5)), 37.5);
  EXPECT_DOUBLE_EQ(s.YDaPixel(s.YInPixel(12.25)), 12.25);
  EXPECT_DOUBLE_EQ(s.DyDaPixel(10), -5);  // a text height on a y-up surface is negative
  EXPECT_DOUBLE_EQ(s.DxInPixel(1), 2);
  ScalaUtente vuota;
  EXPECT_DOUBLE_EQ(vuota.XDaPixel(5), vuota.Left);  // no pixels: no division
}

TEST(AdattaScala, UnsetOrEmptyWindowsAndSurfacesWithoutPixelsChangeNothing) {
  struct Caso {
    float xmax, xmin, ymax, ymin;
    int pw, ph;
  };
  const Caso casi[] = {
      {10, 10, 4, 4, 200, 100},      // zero-size window
      {-1e30f, 0, 10, 0, 200, 100},  // unset window
      {100, 0, 80, 0, 200, 0},       // no pixel height
      {100, 0, 80, 0, 0, 100},       // no pixel width
  };
  for (const auto& c : casi) {
    ScalaUtente s = Superficie(c.pw, c.ph);
    const ScalaUtente prima = s;
    float zoom = 0;
    AdattaScala(s, c.xmax, c.xmin, c.ymax, c.ymin, zoom, 0);
    EXPECT_EQ(s, prima) << c.xmax << " " << c.ph;
    EXPECT_EQ(zoom, 0);
  }
}

TEST(AdattaScala, FitsTheWindowWithAnEighthMarginInTheSurfaceAspect) {
  struct Caso {
    float xmax, xmin, ymax, ymin, zoomIniziale, rapporto;
    int pw, ph;
    float zoomAtteso;
    double left, top, width, height;
  };
  const Caso casi[] = {
      // W = 100, H = 80, k = 1: zoom 100 / 112.5, so 112.5 + 12.5 units across and down.
      {100, 0, 80, 0, 0, 0, 300, 300, 100 / 112.5f, -12.5, 102.5, 125, -125},
      // Same window at zoom 1: the larger side shows M + M / 8.
      {100, 0, 80, 0, 1, 1, 300, 300, 1, -6.25, 96.25, 112.5, -112.5},
      // Taller than wide with a drawing-scale ratio of 2 over a square surface.
      {50, 0, 100, 0, 1, 2, 300, 300, 1, -87.5, 106.25, 225, -112.5},
      // k (H - l) > W: the fitting zoom comes from the height.
      {50, 0, 100, 0, 0, 0, 400, 400, 1, -31.25, 106.25, 112.5, -112.5},
  };
  for (const auto& c : casi) {
    ScalaUtente s = Superficie(c.pw, c.ph);
    float zoom = c.zoomIniziale;
    AdattaScala(s, c.xmax, c.xmin, c.ymax, c.ymin, zoom, c.rapporto);
    EXPECT_FLOAT_EQ(zoom, c.zoomAtteso);
    EXPECT_NEAR(s.Left, c.left, 1e-4);
    EXPECT_NEAR(s.Top, c.top, 1e-4);
    EXPECT_NEAR(s.Width, c.width, 1e-4);
    EXPECT_NEAR(s.Height, c.height, 1e-4);
  }
}

TEST(AdattaScala, WithoutADrawingRatioTheWindowTakesThePixelAspect) {
  for (float rapporto : {0.0f, 1.0f, -3.0f}) {
    ScalaUtente s = Superficie(400, 200);
    float zoom = 0;
    AdattaScala(s, 100, 0, 80, 0, zoom, rapporto);
    EXPECT_NEAR(Rapporto(s), 2.0, 1e-9) << rapporto;
    // The window stays centred.
    EXPECT_NEAR(s.Left + s.Width / 2, 50, 1e-9);
    EXPECT_NEAR(s.Top + s.Height / 2, 40, 1e-9);
  }
}

TEST(ZoomIncrementale, StepsOfOneTenthNeverBelowOneTenth) {
  struct Caso {
    float zoom;
    const char* direzione;
    float atteso;
  };
  const Caso casi[] = {
      {1.0f, "+", 1.1f},  {1.0f, "-", 0.9f}, {0.15f, "-", 0.1f},
      {0.15f, "x", 0.1f}, {0.1f, "+", 0.2f},
  };
  for (const auto& c : casi) {
    ScalaUtente s = Superficie(300, 200);
    float zoom = c.zoom;
    float precedente = -1;
    ZoomIncrementale(s, 100, 0, 80, 0, zoom, c.direzione, precedente, 0);
    EXPECT_FLOAT_EQ(zoom, c.atteso) << c.zoom << c.direzione;
    EXPECT_EQ(precedente, c.zoom);
    ScalaUtente attesa = Superficie(300, 200);
    float z = zoom;
    AdattaScala(attesa, 100, 0, 80, 0, z, 0);
    EXPECT_EQ(s, attesa);
  }
}

TEST(ZoomDinamico, DragHeightOverTheSurfaceHeightAddsToTheStartZoom) {
  ScalaUtente s = Superficie(300, 200);
  s.Imposta(0, 100, 150, 0);  // height -100
  float zoom = 0;
  ZoomDinamico(s, 30, Punto{5, 10}, 1.0f, 100, 0, 80, 0, zoom, 0);
  EXPECT_FLOAT_EQ(zoom, 1.2f);
  s.Imposta(0, 100, 150, 0);
  ZoomDinamico(s, -500, Punto{5, 10}, 1.0f, 100, 0, 80, 0, zoom, 0);
  EXPECT_FLOAT_EQ(zoom, 0.1f);

  ScalaUtente piatta = Superficie(300, 200);
  piatta.Height = 0;
  const ScalaUtente prima = piatta;
  zoom = 2;
  ZoomDinamico(piatta, 30, Punto{5, 10}, 1.0f, 100, 0, 80, 0, zoom, 0);
  EXPECT_EQ(piatta, prima);
  EXPECT_EQ(zoom, 2);
}

TEST(ZoomCentrato, ChangesTheWidthAboutTheCentreWithinItsLimits) {
  struct Caso {
    float quanto, riferimento;
    int ph;
    bool cambia;
  };
  const Caso casi[] = {
      {10, 100, 100, true},     {-10, 40, 100, true},  // z = 0.4
      {-10, 20, 100, false},                           // z = 0.2: no zooming out below 0.3
      {10, 500, 100, false},                           // z = 5: no zooming in beyond 4
      {99.5f, 100, 100, false},                        // the new width would be under one unit
      {150, 100, 100, false},                          // the width would turn negative
      {10, 100, 0, false},                             // no pixel height
  };
  for (const auto& c : casi) {
    ScalaUtente s;
    s.Imposta(0, 50, 100, 0);
    s.PixelWidth = 200;
    s.PixelHeight = c.ph;
    const ScalaUtente prima = s;
    ZoomCentrato(s, c.quanto, c.riferimento);
    if (!c.cambia) {
      EXPECT_EQ(s, prima) << c.quanto << " " << c.riferimento;
      continue;
    }
    EXPECT_DOUBLE_EQ(s.Width, 100 - c.quanto);
    EXPECT_DOUBLE_EQ(s.Height, -50 + c.quanto / 2);  // pixel aspect 2
    EXPECT_DOUBLE_EQ(s.Left + s.Width / 2, 50);
    EXPECT_DOUBLE_EQ(s.Top + s.Height / 2, 25);
  }
}

TEST(SpostaVista, MovesTheScaleAgainstTheDrag) {
  ScalaUtente s = Superficie(300, 200);
  const ScalaUtente prima = s;
  SpostaVista(s, 12, -3, Punto{10, 1});
  EXPECT_DOUBLE_EQ(s.Left, prima.Left - 2);
  EXPECT_DOUBLE_EQ(s.Top, prima.Top + 4);
  EXPECT_DOUBLE_EQ(s.Width, prima.Width);
  EXPECT_DOUBLE_EQ(s.Height, prima.Height);
}

TEST(ZoomFinestra, OrdersTheCornersAndWidensTheRectangleToTheSurfaceAspect) {
  struct Caso {
    float x1, x2, y1, y2;
    int ph;
    float ax1, ax2, ay1, ay2, zoom;
    bool cambia;
  };
  const Caso casi[] = {
      // Wider than tall: the bottom follows from the width; zoom = FinestraXMax / e.
      {50, 10, 0, 20, 100, 10, 50, 20, 0, 200.0f / 40, true},
      // Taller than wide: the right edge follows from the height; zoom = FinestraYMax / f.
      {0, 10, 0, 30, 100, 0, 60, 30, 0, 90.0f / 30, true},
      // A click: nothing to zoom to.
      {5, 5, 5, 5, 100, 5, 5, 5, 5, 7, false},
      // No pixel height.
      {50, 10, 0, 20, 0, 50, 10, 0, 20, 7, false},
  };
  for (const auto& c : casi) {
    ScalaUtente s;
    s.Imposta(-100, 100, 100, -100);
    s.PixelWidth = 200;
    s.PixelHeight = c.ph;
    const ScalaUtente prima = s;
    float x1 = c.x1, x2 = c.x2, y1 = c.y1, y2 = c.y2, zoom = 7;
    ZoomFinestra(s, x1, x2, y1, y2, zoom, 200, 90);
    EXPECT_FLOAT_EQ(x1, c.ax1);
    EXPECT_FLOAT_EQ(x2, c.ax2);
    EXPECT_FLOAT_EQ(y1, c.ay1);
    EXPECT_FLOAT_EQ(y2, c.ay2);
    EXPECT_FLOAT_EQ(zoom, c.zoom);
    if (c.cambia) {
      ScalaUtente attesa = prima;
      attesa.Imposta(c.ax1, c.ay1, c.ax2, c.ay2);
      EXPECT_EQ(s, attesa);
    } else {
      EXPECT_EQ(s, prima);
    }
  }
}

}  // namespace vardo

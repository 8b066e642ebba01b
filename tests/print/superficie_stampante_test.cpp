#include "print/superficie_stampante.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/superficie_qimage.h"

namespace vardo {
namespace {

// A printer-like device: a page at 192 dots per inch, red all over.
QImage Foglio() {
  QImage im(200, 200, QImage::Format_RGB32);
  im.setDotsPerMeterX(7559);
  im.setDotsPerMeterY(7559);
  im.fill(QColor(255, 0, 0));
  return im;
}

int RigheDelColore(const QImage& im, int x, QRgb colore) {
  int n = 0;
  for (int y = 0; y < im.height(); ++y) n += im.pixel(x, y) == colore ? 1 : 0;
  return n;
}

TEST(SuperficieStampante, CopyCollationAndPaperSizes) {
  QImage im = Foglio();
  {
    QPainter p(&im);
    SuperficieStampante s(p);
    EXPECT_TRUE(s.EStampante());
    EXPECT_FALSE(s.OperazioniRaster());
    EXPECT_EQ(s.LarghezzaPixel(), 200);
    EXPECT_DOUBLE_EQ(s.PuntiPerPollice(), 192.0);
    // An XOR pen cannot mix with the sheet: it draws its own colour.
    s.DrawMode = ModoDisegno::XorPen;
    s.Line(10, 100, 190, 100, RGB(0, 255, 0));
    // A one-pixel pen keeps its width on paper: two dots at twice the screen's resolution.
    s.DrawMode = ModoDisegno::CopyPen;
    s.Line(10, 50, 190, 50, RGB(0, 0, 255));
    // Texts keep their points: twice as many dots as on a 96 dpi image.
    s.FontName = "DejaVu Sans";
    s.FontSize = 12;
    SuperficieQImage schermo(200, 200);
    schermo.FontName = s.FontName;
    schermo.FontSize = s.FontSize;
    EXPECT_NEAR(s.TextHeight("Ag") / schermo.TextHeight("Ag"), 2.0, 0.15);
  }
  EXPECT_GE(RigheDelColore(im, 100, qRgb(0, 255, 0)), 2);
  EXPECT_EQ(RigheDelColore(im, 100, qRgb(255, 255, 0)), 0);  // no XOR yellow
  EXPECT_EQ(RigheDelColore(im, 100, qRgb(0, 0, 255)), 2);
}

}  // namespace
}  // namespace vardo

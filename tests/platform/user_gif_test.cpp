#include "platform/user_gif.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"

namespace vardo {
namespace {

TEST(UserGif, OneClickPerClickOnlyWhenReleasedOnIt) {
  UserGif g;
  g.resize(26, 26);
  g.show();
  QSignalSpy spy(&g, &UserGif::Click);
  QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(13, 13));
  EXPECT_EQ(spy.count(), 1);
  QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(5, 20));
  EXPECT_EQ(spy.count(), 2);
  QTest::mouseClick(&g, Qt::RightButton, {}, QPoint(13, 13));
  EXPECT_EQ(spy.count(), 2);
  QTest::mousePress(&g, Qt::LeftButton, {}, QPoint(13, 13));
  QTest::mouseRelease(&g, Qt::LeftButton, {}, QPoint(60, 60));
  EXPECT_EQ(spy.count(), 2);
}

// In a host larger than the picture the disc stays 26 × 26 at the top-left corner and the rest
// is left transparent.
TEST(UserGif, DrawnAtNaturalSizeInALargerHost) {
  UserGif g;
  g.resize(80, 60);
  QImage img(g.size(), QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  g.render(&img, {}, {}, QWidget::DrawChildren);
  EXPECT_EQ(img.pixelColor(13, 13), QColor(Qt::white));  // the plus
  EXPECT_EQ(img.pixelColor(8, 18), QColor(51, 51, 51));  // the disc
  EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);            // outside the disc
  EXPECT_EQ(img.pixelColor(40, 13).alpha(), 0);          // beyond the natural size
  EXPECT_EQ(img.pixelColor(13, 40).alpha(), 0);
  QImage vista(g.size(), QImage::Format_ARGB32);
  vista.fill(Qt::white);
  g.render(&vista, {}, {}, QWidget::DrawChildren);
  SalvaScreenshot(vista, "picture-button");
}

}  // namespace
}  // namespace vardo

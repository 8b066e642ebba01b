#include "screenshot.h"

#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace vardo {

QString SalvaScreenshot(QWidget& widget, const QString& name) {
  QString file = name;
  if (file.isEmpty()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    file = info ? QString("%1.%2").arg(info->test_suite_name(), info->name()) : "screenshot";
  }
  const QDir dir(VARDO_SCREENSHOT_DIR);
  if (!dir.mkpath(".")) return {};
  // Laid out as it would be on screen, at one device pixel per pixel.
  widget.ensurePolished();
  if (widget.layout()) widget.layout()->activate();
  QPixmap shot = widget.grab();
  shot.setDevicePixelRatio(1);
  const QString path = dir.filePath(file + ".png");
  return shot.save(path, "PNG") ? path : QString();
}

QString SalvaScreenshot(const QImage& immagine, const QString& name) {
  const QDir dir(VARDO_SCREENSHOT_DIR);
  if (!dir.mkpath(".")) return {};
  const QString path = dir.filePath(name + ".png");
  return immagine.save(path, "PNG") ? path : QString();
}

}  // namespace vardo

/*
 * Writes a captured widget or a painted image as a PNG into VARDO_SCREENSHOT_DIR, creating the
 * folder when needed and answering a failure with an empty path.
 */
#include "screenshot.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "cattura.h"

namespace vardo {

QString SalvaScreenshot(QWidget& widget, const QString& name) {
  QString file = name;
  if (file.isEmpty()) {
    // There is no test info outside a running test, hence the fixed name as a fallback.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    file = info ? QString("%1.%2").arg(info->test_suite_name(), info->name()) : "screenshot";
  }
  const QDir dir(VARDO_SCREENSHOT_DIR);
  if (!dir.mkpath(".")) return {};
  const QString path = dir.filePath(file + ".png");
  return CatturaWidget(widget, path) ? path : QString();
}

QString SalvaScreenshot(const QImage& immagine, const QString& name) {
  const QDir dir(VARDO_SCREENSHOT_DIR);
  if (!dir.mkpath(".")) return {};
  const QString path = dir.filePath(name + ".png");
  return immagine.save(path, "PNG") ? path : QString();
}

}  // namespace vardo

#pragma once
// Saves a widget as a PNG under screenshots/ in the build tree, for the review of window looks.
#include <QString>

class QImage;
class QWidget;

namespace vardo {

// name without extension; empty = "<Suite>.<Test>" of the running test. Returns the file
// written, empty when it could not be saved.
QString SalvaScreenshot(QWidget& widget, const QString& name = {});
// An image painted by the test, saved the same way.
QString SalvaScreenshot(const QImage& immagine, const QString& name);

}  // namespace vardo

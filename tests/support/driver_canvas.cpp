/*
 * Turns world coordinates into widget pixels and hands the canvas Qt mouse and wheel events
 * through sendEvent, so its handlers have run by the time a call returns. Presses, releases and
 * moves go through Invia, while the wheel builds its own event. They share premuti_: a press adds
 * its button, a release takes it away, and moves and wheel turns in between carry it, so a press
 * left without a release stays held across calls.
 */
#include "driver_canvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/canvas.h"

namespace vardo {

QPointF DriverCanvas::InPixel(double x, double y) const { return canvas_.InPixel({x, y}); }

void DriverCanvas::Invia(int tipo, double x, double y, Qt::MouseButton pulsante,
                         Qt::MouseButtons premuti, Qt::KeyboardModifiers tasti) {
  const QPointF locale = InPixel(x, y);
  QMouseEvent e(static_cast<QEvent::Type>(tipo), locale, canvas_.mapToGlobal(locale), pulsante,
                premuti, tasti);
  QApplication::sendEvent(&canvas_, &e);
}

void DriverCanvas::Premi(double x, double y, Qt::MouseButton pulsante,
                         Qt::KeyboardModifiers tasti) {
  // Added before sending, because in Qt the buttons of a press include the one that caused it.
  premuti_ |= pulsante;
  Invia(QEvent::MouseButtonPress, x, y, pulsante, premuti_, tasti);
}

void DriverCanvas::Rilascia(double x, double y, Qt::MouseButton pulsante,
                            Qt::KeyboardModifiers tasti) {
  // Removed before sending, because in Qt a release no longer lists its own button; others held
  // stay.
  premuti_ &= ~Qt::MouseButtons(pulsante);
  Invia(QEvent::MouseButtonRelease, x, y, pulsante, premuti_, tasti);
}

void DriverCanvas::Muovi(double x, double y, Qt::KeyboardModifiers tasti) {
  Invia(QEvent::MouseMove, x, y, Qt::NoButton, premuti_, tasti);
}

void DriverCanvas::Sorvola(double x, double y, Qt::KeyboardModifiers tasti) {
  Invia(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton, tasti);
}

void DriverCanvas::Clic(double x, double y, Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti) {
  Premi(x, y, pulsante, tasti);
  Rilascia(x, y, pulsante, tasti);
}

void DriverCanvas::DoppioClic(double x, double y, Qt::MouseButton pulsante,
                              Qt::KeyboardModifiers tasti) {
  Clic(x, y, pulsante, tasti);
  // Clic has already let the button go, so it is held again for the double click until the
  // Rilascia below.
  premuti_ |= pulsante;
  Invia(QEvent::MouseButtonDblClick, x, y, pulsante, premuti_, tasti);
  Rilascia(x, y, pulsante, tasti);
}

void DriverCanvas::Trascina(double x1, double y1, double x2, double y2, int passi,
                            Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti) {
  Premi(x1, y1, pulsante, tasti);
  // With no steps the release would come without a single move to the end point.
  if (passi < 1) passi = 1;
  for (int i = 1; i <= passi; ++i) {
    // The press already stands at the start, so t begins at 1/passi: from 0 to 8 in 4 steps the
    // moves fall at 2, 4, 6 and 8.
    const double t = static_cast<double>(i) / passi;
    Muovi(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, tasti);
  }
  Rilascia(x2, y2, pulsante, tasti);
}

void DriverCanvas::Rotella(double x, double y, int delta, Qt::KeyboardModifiers tasti) {
  const QPointF locale = InPixel(x, y);
  QWheelEvent e(locale, canvas_.mapToGlobal(locale), QPoint(), QPoint(0, delta), premuti_, tasti,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(&canvas_, &e);
}

}  // namespace vardo

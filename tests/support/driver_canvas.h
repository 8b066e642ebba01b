#pragma once
// Drives the editor canvas as a person would: presses, moves, releases, clicks, drags, hovers
// and wheel turns at world coordinates, with exact buttons and modifiers. The driver keeps the
// buttons it holds, so a move carries them and a second press makes a two-button state.
#include <QPointF>
#include <Qt>

namespace vardo {

class Canvas;

class DriverCanvas {
 public:
  explicit DriverCanvas(Canvas& canvas) : canvas_(canvas) {}

  void Premi(double x, double y, Qt::MouseButton pulsante = Qt::LeftButton,
             Qt::KeyboardModifiers tasti = Qt::NoModifier);
  void Rilascia(double x, double y, Qt::MouseButton pulsante = Qt::LeftButton,
                Qt::KeyboardModifiers tasti = Qt::NoModifier);
  // A move with the buttons held now.
  void Muovi(double x, double y, Qt::KeyboardModifiers tasti = Qt::NoModifier);
  // A move with no button down (whatever the driver holds).
  void Sorvola(double x, double y, Qt::KeyboardModifiers tasti = Qt::NoModifier);
  void Clic(double x, double y, Qt::MouseButton pulsante = Qt::LeftButton,
            Qt::KeyboardModifiers tasti = Qt::NoModifier);
  // Press, release, double click in place of the second press, release.
  void DoppioClic(double x, double y, Qt::MouseButton pulsante = Qt::LeftButton,
                  Qt::KeyboardModifiers tasti = Qt::NoModifier);
  // Press at the start, passi moves evenly spaced up to and including the end, release there.
  void Trascina(double x1, double y1, double x2, double y2, int passi = 4,
                Qt::MouseButton pulsante = Qt::LeftButton,
                Qt::KeyboardModifiers tasti = Qt::NoModifier);
  // delta in eighths of a degree, 120 one notch away from the user.
  void Rotella(double x, double y, int delta, Qt::KeyboardModifiers tasti = Qt::NoModifier);

  Qt::MouseButtons Premuti() const { return premuti_; }
  // Where a world point falls on the widget, logical pixels.
  QPointF InPixel(double x, double y) const;

 private:
  void Invia(int tipo, double x, double y, Qt::MouseButton pulsante, Qt::MouseButtons premuti,
             Qt::KeyboardModifiers tasti);

  Canvas& canvas_;
  Qt::MouseButtons premuti_;
};

}  // namespace vardo

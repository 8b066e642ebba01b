#pragma once
// Small Qt helpers of the drawing surfaces and forms: text drawn at an angle on a surface's user
// scale, a form placed over the main window, a surface saved as a bitmap.
#include <functional>
#include <string>

#include <QFont>
#include <QImage>
#include <QObject>

#include "model/vista.h"

class QPainter;
class QWidget;

namespace vardo {

// Draws testo with its top-left corner at the world point (x, y) of the surface, turned
// counter-clockwise by angolo degrees, in the family, point size and weight of fontSuperficie,
// on a transparent background with the painter's pen. allineamento 2 adds the text height to x,
// 1 subtracts it from y; the height is the signed one of the surface's units, so on a y-up
// surface alignment 1 puts the text above the point.
void TestoRuotato(int angolo, const ScalaUtente& superficie, const QFont& fontSuperficie, double x,
                  double y, QPainter& dc, const std::string& testo, int allineamento);

// An event filter that hands every event of the watched objects to a function; true stops it.
class FiltroEventi : public QObject {
 public:
  FiltroEventi(QObject* genitore, std::function<bool(QObject*, QEvent*)> f)
      : QObject(genitore), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

 private:
  std::function<bool(QObject*, QEvent*)> f_;
};

// The program's title as captions and messages show it; the application's name until set. It is
// kept here and not as Qt's display name, which the window system would append to every title.
std::string TitoloProgramma();
void ImpostaTitoloProgramma(const std::string& titolo);

// The decimal separator of the user's locale, as the fields that follow the locale read and
// show numbers: ',' or '.'.
char SeparatoreDecimaleUtente();

// Places form over mainWindow: centred across, a fifth of the free height down.
void CentraForm(QWidget& form, const QWidget& mainWindow);

// Asks for a bitmap or PNG file (the proposed name with its extension changed to ".bmp") and
// saves the image there; the chosen name's ending picks the format, and a name without .bmp or
// .png gets .bmp. A cancelled dialog changes nothing; a failed save is told to the user.
// Returns whether a file was written.
bool SalvaImmagineBmp(const QImage& immagine, const std::string& nomeProposto,
                      QWidget* parent = nullptr);
// The widget's current look.
bool SalvaImmagineBmp(QWidget& superficie, const std::string& nomeProposto,
                      QWidget* parent = nullptr);

}  // namespace vardo

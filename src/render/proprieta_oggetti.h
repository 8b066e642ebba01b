#pragma once
// What the four property dialogs of the drawing objects share: the colour button and its
// chooser, the line-style list, the width read from a field, captions by text id.
#include <cstdint>
#include <functional>
#include <optional>

#include <QColor>
#include <QPushButton>
#include <QString>

#include "model/superficie_disegno.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace vardo {

// The colour chooser the dialogs open (QColorDialog until a test installs one); an empty answer
// means cancelled, and the colour stays. An empty function restores the dialog.
using SceltaColoreOggetto =
    std::function<std::optional<QColor>(QWidget* parent, const QColor& iniziale)>;
void ImpostaSceltaColoreOggetti(SceltaColoreOggetto scegli);
std::optional<QColor> ScegliColoreOggetto(QWidget* parent, const QColor& iniziale);

// A push button that shows its colour as a swatch. With apriScelta a click opens the chooser
// preset to that colour and takes the colour chosen; otherwise the owner handles the click.
class PulsanteColore : public QPushButton {
  Q_OBJECT
 public:
  explicit PulsanteColore(const QString& testo, QWidget* parent = nullptr, bool apriScelta = true);
  Colore Valore() const { return colore_; }
  void ImpostaValore(Colore c);

 private:
  Colore colore_ = 0;
};

// The text of the id in the current language (or the default), as a QString.
QString TestoQ(int32_t id, const char* predefinito);
// Marks the widget for TraduciForm with the text id.
void Etichetta(QWidget* w, int32_t id);
// A label with its default text, marked with its text id.
QLabel* Didascalia(const char* testo, int32_t id, QWidget* parent);

// The vertex group of the line and polygon dialogs (caption 521): the index shown, the X and Y
// fields and the scroll bar over the vertices, laid out in rows 0 to 3 of its grid.
struct GruppoVertici {
  QGroupBox* Frame;
  QLabel* LblIndice;
  QLabel* Indice;
  QLineEdit* Text1;
  QLineEdit* Text2;
  QScrollBar* hv;
  QGridLayout* Griglia;
};
GruppoVertici CreaGruppoVertici(const char* titolo, QWidget* parent);

// The style list of lines and borders: texts 1007 to 1010 (with the defaults given, or empty
// ones), first entry selected.
void RiempiStiliLinea(QComboBox* lista, bool conPredefiniti);

// A width typed in a field: its plain number (a decimal comma ends it) rounded to the nearest
// integer, halves to the even one (0.5 gives 0); nothing when the number is not above 0.
std::optional<int32_t> LarghezzaDaCampo(const QString& testo);

// A number as the dialogs write it in a field: the shortest text that reads back the same
// double, with the user's decimal separator.
QString TestoNumero(double valore);
// A single as the system writes it, with the user's decimal separator.
QString TestoSingoloUtente(float valore);

Colore DaQColor(const QColor& c);

}  // namespace vardo

#pragma once
// The font chooser: a font name, a text height in drawing units and a colour. The caller sets
// the three values, shows it modally and reads them back. OK hides it and it stays loaded; the
// close box unloads it, so the caller's next access finds an empty font name and changes nothing.
#include <functional>
#include <optional>

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace vardo {

class FRM_FONT : public QDialog {
  Q_OBJECT
 public:
  // fontSchermo: the fonts of the list, in the system's order (empty = the screen fonts).
  explicit FRM_FONT(QWidget* parent = nullptr, const QStringList& fontSchermo = {});

  QComboBox* CMBFONT = nullptr;  // font name, editable
  QComboBox* Cmbsize = nullptr;  // height in drawing units, editable
  QLabel* labelcolor = nullptr;  // colour swatch
  QLabel* LblFont = nullptr;
  QLabel* LblSize = nullptr;
  QLabel* LblColor = nullptr;
  QPushButton* CmdColore = nullptr;
  QPushButton* CmdOk = nullptr;

  QColor Colore() const { return colore_; }
  void ImpostaColore(const QColor& c);

  // True once the close box has been used: the instance stands for an unloaded form.
  bool Scaricato() const { return scaricato_; }

  // The colour chooser the colour button opens (QColorDialog until a test installs one); an
  // empty answer means cancelled. An empty function restores the dialog.
  using SceltaColore =
      std::function<std::optional<QColor>(QWidget* parent, const QColor& iniziale)>;
  static void ImpostaSceltaColore(SceltaColore scegli);

 public slots:
  void reject() override;

 private:
  void Form_Load(const QStringList& fontSchermo);
  void Command1_Click();  // the colour button

  QColor colore_;
  bool scaricato_ = false;
};

// The heights of the list: 0.1 to 9.6 in steps of 0.5, exact decimal texts with the decimal
// separator given.
QStringList AltezzeFont(QChar separatore);

// The process-wide chooser, loaded on first access (by the text-styles dialog on its load, or
// by the text dialog) and kept until the editor unloads its forms.
FRM_FONT& FormFont();
bool FormFontCaricato();
void ScaricaFormFont();

// One use of the chooser: prefilled with the three values, shown modally, read back. Nothing
// (an empty answer) when the window was closed with its close box or the font name is empty.
struct SceltaFont {
  QString NomeFont;
  QString Altezza;  // as the height box holds it
  QColor Colore;
};
std::optional<SceltaFont> ScegliFont(const SceltaFont& iniziale);

}  // namespace vardo

#pragma once
// Property dialog of a TEXT drawing object: the text, its font, height and colour. Bound to the
// object by SetObj, shown modally; only OK writes into the object, and the redraw is the
// caller's.
#include <QDialog>
#include <QString>

#include "model/cobj.h"
#include "model/superficie_disegno.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vardo {

class PulsanteColore;

class FRM_Text : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_Text(QWidget* parent = nullptr);

  // Keeps the object (it must outlive the dialog) and loads the controls from it.
  void SetObj(cObj& oggetto);

  QPushButton* cFont = nullptr;
  QLabel* lblFont = nullptr;      // the font name, shown in that font
  QLabel* lblFontsize = nullptr;  // the height, as text
  PulsanteColore* cColore = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdAnnulla = nullptr;

  // The text box's colour, which OK stores.
  Colore ColoreTesto() const { return colore_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ImpostaColoreTesto(Colore c);
  void ImpostaFontTesto(const QString& nome);
  void cFont_Click();
  void CmdOk_Click();

  cObj* oggetto_ = nullptr;
  Colore colore_ = 0;
};

inline constexpr const char* kTestoParentesiVietate =
    "Special characters are not allowed in the text ({})";

}  // namespace vardo

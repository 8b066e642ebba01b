#pragma once
// Property dialog of a CIRCLE drawing object: radius, centre, line width and colour. Bound by
// SetObj, shown modally; only OK writes into the object. A radius that is not a positive number
// is refused with a message and the dialog stays open.
#include <array>

#include <QDialog>

#include "model/cobj.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

class PulsanteColore;

class FRM_PCircle : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_PCircle(QWidget* parent = nullptr);

  void SetObj(cObj& oggetto);

  // 0 radius, 1 and 2 the centre's x and y, 3 the line width.
  std::array<QLineEdit*, 4> Text1{};
  PulsanteColore* Command3_0 = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdAnnulla = nullptr;

 private:
  void CmdOk_Click();

  cObj* oggetto_ = nullptr;
};

inline constexpr int32_t kTestoRaggioNonValido = 92400;

}  // namespace vardo

#pragma once
// The drawing-aids dialog: the grid's steps and extent, its style, whether it is shown, the snap
// and the pick tolerance. Shown modally; its load marks the project changed; only OK stores.
#include <array>

#include <QDialog>

#include "editor/aiuti_disegno.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vardo {

class FRM_AIUTIDISEGNO : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_AIUTIDISEGNO(QWidget* parent = nullptr);

  // Text1(6) .. Text1(14); the rest are not built.
  std::array<QLineEdit*, 15> Text1{};
  QGroupBox* Frame418 = nullptr;  // the two further spacings, hidden
  QCheckBox* ChkVisualizzaGriglia = nullptr;
  QCheckBox* ChkSnap = nullptr;
  QCheckBox* CheckBoxStyle = nullptr;
  QPushButton* cmdOK = nullptr;      // cmdOK(1)
  QPushButton* cmdCancel = nullptr;  // cmdOK(0)

  // The load: fills the controls from the project.
  void Form_Load();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void cmdOK_Click();
};

}  // namespace vardo

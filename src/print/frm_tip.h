#pragma once
// The tip shown before a print preview on a portrait sheet: it advises landscape and turns the
// current printer at once when the user picks an answer. "Suggerimento" (the program's
// settings) holds the state of its "do not show again" box; a stored "1" keeps it from opening.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vardo {

class FRM_Tip : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_Tip(QWidget* parent = nullptr);

  void Option1_Click(int indice);
  void chkLoadTipsAtStartup_Click();
  void cmdOK_Click();

  QLabel* Label3 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QRadioButton* Option1[2] = {nullptr, nullptr};
  QCheckBox* chkLoadTipsAtStartup = nullptr;
  QPushButton* cmdOK = nullptr;

 private:
  void Form_Load();
};

// Shows the tip modally unless "Suggerimento" is "1"; the preview's tip hook.
void MostraSuggerimentoOrientamento(QWidget* parent);

inline constexpr const char* kChiaveSuggerimento = "Suggerimento";

}  // namespace vardo

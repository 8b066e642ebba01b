#pragma once
// The calibration of a raster image: its lower-left corner typed, and its scale from a distance
// measured on the picture and the real length of that distance.
#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

class FRM_Calibrazione_Raster : public QDialog {
  Q_OBJECT
 public:
  // A tool window of the owner: it stays above it without any "stay on top" request.
  explicit FRM_Calibrazione_Raster(QWidget* owner);

  // Set by the caller before the dialog is shown.
  float Xro = 0.0f;
  float Yro = 0.0f;
  float RWidth = 0.0f;
  int16_t Imagex = 0;
  std::string Percorso;  // the file of image Imagex when the dialog was opened
  // Run by OK, after the image is calibrated.
  std::function<void()> Ridisegna;

  void Cmdok_Click();
  void cmdcancel_Click();

  QLabel* Txtinfo = nullptr;
  QLabel* Label_panel = nullptr;
  QLineEdit* Textx = nullptr;
  QLineEdit* Texty = nullptr;
  QLabel* LabelPanel_panel = nullptr;
  QLineEdit* Text1_1 = nullptr;  // measured distance
  QLineEdit* Text1_2 = nullptr;  // real distance
  QPushButton* Cmdok = nullptr;
  QPushButton* cmdcancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace vardo

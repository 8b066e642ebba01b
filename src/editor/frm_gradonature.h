#pragma once
// The benching values: four fields over the project's benching start, end, drop and step. The
// window does not block the editor; closing it in any way redraws the canvas, which rebuilds
// the benched profile.
#include <array>
#include <functional>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

struct Progetto;

class FRM_Gradonature : public QDialog {
  Q_OBJECT
 public:
  // ridisegna: the canvas redraw; fotografia: the undo snapshot taken before OK stores.
  FRM_Gradonature(Progetto& p, std::function<void()> ridisegna, std::function<void()> fotografia,
                  QWidget* parent = nullptr);

  void Form_Load();
  void OKButton_Click();
  void CancelButton_Click();

  std::array<QLineEdit*, 4> Text1{};
  std::array<QLabel*, 4> Label1{};
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void done(int risultato) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Chiuso();

  Progetto& p_;
  std::function<void()> ridisegna_;
  std::function<void()> fotografia_;
  bool chiuso_ = false;
};

}  // namespace vardo

#pragma once
// The excavation generator: six dimensions of the excavation record, a scheme of what they
// mean, a button that traces the outline over the ground profile and one that stores and closes.
#include <array>
#include <functional>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

struct Progetto;

class FRM_EXCAVATION : public QDialog {
  Q_OBJECT
 public:
  FRM_EXCAVATION(Progetto& p, std::function<void()> ridisegna, QWidget* parent = nullptr);

  void SalvaDati();
  void PushButton1_Click();
  void PushButton2_Click();

  QLineEdit* FlatEditPosX = nullptr;
  QLineEdit* FlatEditPosY = nullptr;
  QLineEdit* FlatEditLunghezza = nullptr;
  QLineEdit* FlatEditAlfa1 = nullptr;
  QLineEdit* FlatEditH1 = nullptr;
  QLineEdit* FlatEditAlfa2 = nullptr;
  QLabel* Schema = nullptr;
  QPushButton* PushButton1 = nullptr;
  QPushButton* PushButton2 = nullptr;

 private:
  std::array<QLineEdit*, 6> Caselle() const;

  Progetto& p_;
  std::function<void()> ridisegna_;
};

}  // namespace vardo

#pragma once
// The slope template dialog: nine dimensions, the boxes of the chosen kind enabled, kept in the
// template file of the configuration folder; each generation replaces the section.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>

#include "model/generatori.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

struct Progetto;

class FRM_TEMPLATE : public QDialog {
  Q_OBJECT
 public:
  // percorso: the template file; dopoGenerazione: the view fit, redraw and editor refresh.
  FRM_TEMPLATE(Progetto& p, int16_t tipo, std::string percorso,
               std::function<void()> dopoGenerazione, QWidget* parent = nullptr);

  void CaricaDati();
  void SalvaDati();
  void PushButtonoK_Click();
  void CommandClose_Click();

  const int16_t Template;
  vardo::DatiTemplate DatiTemplate;

  QLineEdit* TBH = nullptr;
  QLineEdit* TBAlfa = nullptr;
  QLineEdit* TBAlfa1 = nullptr;
  QLineEdit* TBS = nullptr;
  QLineEdit* TBB1 = nullptr;
  QLineEdit* TBB2 = nullptr;
  QLineEdit* TBH1 = nullptr;
  QLineEdit* TBx1 = nullptr;
  QLineEdit* TBx2 = nullptr;
  QPushButton* PushButtonoK = nullptr;
  QPushButton* CommandClose = nullptr;

 private:
  std::array<QLineEdit*, 9> Caselle() const;
  std::array<float*, 9> Valori();

  Progetto& p_;
  std::string percorso_;
  std::function<void()> dopoGenerazione_;
};

}  // namespace vardo

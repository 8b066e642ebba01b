#pragma once
// FRM_TIPOLOGIE_PALI: the pile-type editor. One grid row per type of TipiPalo, filled when the
// window opens, with the piles' safety factor and drawing colour below; OK replaces the whole
// list with the grid's types. Its button opens the plastic-moment window.
#include <QDialog>

#include "model/progetto.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

class FlexGrid;

// Grid columns.
enum ColonnaPalo {
  kPalNumero = 1,
  kPalDescrizione,
  kPalLunghezza,
  kPalDiametro,
  kPalInterasse,
  kPalInclinazione,
  kPalResistenzaTaglio,
  kPalMetodo,
  kPalMomento,
  kColonnePali
};

class FRM_TIPOLOGIE_PALI : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_TIPOLOGIE_PALI(Progetto& p, QWidget* parent = nullptr);

  // OK: stores the grid's types and the two values and closes; a No to a question or a refused
  // row keeps the window open, storing nothing.
  void cmdOK_Click();
  // A pick in the method list shows or hides the columns the method does not use.
  void FG2_AfterEdit(int riga, int colonna);
  // The colour the picker shows, as the project keeps it.
  int32_t ColoreScelto() const { return colore_; }

  FlexGrid* FG2 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* TXTFSQ = nullptr;
  QPushButton* ColorPicker1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* Cmdcancel = nullptr;

 private:
  void Form_Load();
  void MostraColore(int32_t colore);
  void ColorPicker1_Click();

  Progetto& p_;
  int32_t colore_ = 0;
};

}  // namespace vardo

#pragma once
// The reduction-factor dialog: a geosynthetic's allowable strength from its nominal strength
// and the factors of one of three design approaches. "Chiudi" saves the GRI and BS 8006
// factors with the approach and hands back the allowable strength shown; the close box is a
// cancel.
#include <array>
#include <string>

#include <QDialog>

#include "reinforced/prodotti_rinforzo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vardo {

// The allowable strength the dialog last handed back (0 at start).
float& ResistenzaAmmissibileRidotta();

class FRM_TERRARINFORZATA_FATTORIRIDUTTIVI : public QDialog {
  Q_OBJECT
 public:
  // percorso: the file read; cartellaUtente: where "Chiudi" saves it.
  FRM_TERRARINFORZATA_FATTORIRIDUTTIVI(std::string percorso, std::string cartellaUtente,
                                       QWidget* parent = nullptr);

  void Form_Load();
  void OpenFile();
  bool SaveFile();
  void ShowReductionFormula();
  void ComputeAllowableStrength();
  void Chiudi_Click();
  const ReductionFactorSet& Fattori() const { return set_; }

  std::array<QRadioButton*, 3> Approccio{};  // GRI, BS 8006, FHWA
  QLabel* Formula = nullptr;
  std::array<QLabel*, 9> Descrizione{};
  std::array<QLabel*, 9> Simbolo{};
  std::array<QLineEdit*, 9> Valore{};
  std::array<QLabel*, 9> Unita{};
  QLineEdit* txtResistenzaNominale = nullptr;  // row 8
  QPushButton* Calcola = nullptr;
  QPushButton* Chiudi = nullptr;

 private:
  int Scelto() const;  // 1, 2 or 3 as the buttons read (FHWA when none is checked)
  void ReadReductionFactors();

  std::string percorso_;
  std::string cartellaUtente_;
  ReductionFactorSet set_;
};

}  // namespace vardo

#pragma once
// FRM_STRENGCALCULATION: the strength of an anchor or nail. It edits the project's strength
// block in place: it opens with the block's values (defaults for those not above 0, K
// recomputed), Calculate reads the boxes and works out the three resistances, OK reads the boxes
// without calculating, and the close box reads nothing.
#include <array>

#include <QDialog>

#include "model/progetto.h"

class QLineEdit;
class QPushButton;

namespace vardo {

class FRM_STRENGCALCULATION : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_STRENGCALCULATION(RecordDatiCalcoloResistenza& dati, QWidget* parent = nullptr);

  void MostraDatiCalcolo();
  void LeggiDatiCalcolo();
  void Command1_Click();  // Calculate
  void Command2_Click();  // OK

  // The 17 boxes in the block's order.
  enum Casella {
    StressReduction,
    YieldStress,
    DiameterBar,
    Ta1,
    DeformedBars,
    CubeStrength,
    FactorSafety,
    GroutLength,
    Ta2,
    DiameterDrill,
    InclinationAngle,
    EffectiveCohesion,
    Coefficientlateralpressure,
    Verticalstress,
    Frictionangle,
    ta4,
    TBQlimite,
    kCaselle
  };
  std::array<QLineEdit*, kCaselle> Caselle{};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  float& Valore(int casella);
  RecordDatiCalcoloResistenza& dati_;
};

}  // namespace vardo

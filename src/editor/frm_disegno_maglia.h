#pragma once
// The controls of the centre-grid page (side-panel tab 2) and of the analysis-options page
// (tab 6), built into the panel's page widgets by FRM_Disegno::InstallaPagineAnalisi.
#include <array>

#include <QObject>
#include <QPushButton>

#include "editor/pagine_analisi.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vardo {

// A small button that shows a colour and opens the colour dialog when clicked.
class PulsanteColore : public QPushButton {
 public:
  explicit PulsanteColore(QWidget* parent);
  Colore ColoreScelto() const { return colore_; }
  void ImpostaColore(Colore c);

 private:
  void Scegli();
  Colore colore_ = 0;
};

struct ControlliPagineAnalisi : QObject {
  using QObject::QObject;
  // Centre grid: TxtMagliaC at the indexes kCampoNumX .. kCampoYMax, the others null.
  std::array<QLineEdit*, 13> TxtMagliaC{};
  QGroupBox* FrameMaglia = nullptr;
  QCheckBox* ChKQuotaMaglia = nullptr;
  QCheckBox* ChKQuotaFs = nullptr;
  PulsanteColore* ColorPickerMaglia = nullptr;
  QPushButton* CmdOkMaglia = nullptr;
  // Analysis options.
  QComboBox* CmbOpzioniAnalisiD = nullptr;
  QComboBox* CmbOpzioniAnalisiFalda = nullptr;
  QCheckBox* ChkOpzAEsc = nullptr;
  QLabel* LblOpzAEseg = nullptr;
  QLineEdit* TextE = nullptr;
  QComboBox* CmbJanbu = nullptr;
  QComboBox* CmbOpzioniAnalisiFunzMp = nullptr;
  QCheckBox* Chkrid = nullptr;
  QCheckBox* ChkridFacce = nullptr;
  QLineEdit* FlatEditDemMaxNumIteration = nullptr;
  QLineEdit* FlatEditDemToll = nullptr;
  QComboBox* CmbOpzioniAnalisiDEM = nullptr;
  QPushButton* CmdApplicaOpzioniAnalisi = nullptr;
};

}  // namespace vardo

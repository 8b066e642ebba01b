#pragma once
// The controls of the works page (side-panel tab 3), built into the panel's page by
// FRM_Disegno::InstallaPaginaOpere.
#include <array>

#include <QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace vardo {

// The twelve buttons of the works toolbar, in their order: insert, modify, delete of walls,
// piles, anchors and reinforced earth.
inline constexpr int kPulsantiOpere = 12;

struct ControlliOpere : QObject {
  using QObject::QObject;
  QGroupBox* Frame7 = nullptr;
  QCheckBox* ChKQuotaMuri = nullptr;
  QCheckBox* ChKQuotaPali = nullptr;
  QCheckBox* ChKQuotaTiranti = nullptr;
  QCheckBox* ChKQuotaTerra = nullptr;
  std::array<QLabel*, 5> LblTipologieOpere{};  // 1..4: walls, reinforced earth, piles, anchors
  QGroupBox* FrameTipologieMuri = nullptr;
  QComboBox* CmbMuri = nullptr;
  QComboBox* CmbPali = nullptr;
  QComboBox* CmbTiranti = nullptr;
  QComboBox* CmbTerraMesh = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QWidget* Toolbar_Opere = nullptr;
  std::array<QToolButton*, kPulsantiOpere> Pulsanti{};  // each named by its key
  QLabel* LabelInfoOpere = nullptr;
  QGroupBox* FrameStatoOpera = nullptr;
  QLineEdit* TxtNropere = nullptr;
  QLineEdit* TxtOpera = nullptr;
  QLabel* LblX = nullptr;
  QLineEdit* TxtXopere = nullptr;
  QLabel* LblY = nullptr;
  QLineEdit* TxtyOpere = nullptr;
  QComboBox* CmbAttivazioneOpera = nullptr;
  QPushButton* PushButtonRiprofila = nullptr;
  QPushButton* CmdApplicaOpere = nullptr;
};

}  // namespace vardo

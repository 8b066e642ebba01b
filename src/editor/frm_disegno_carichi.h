#pragma once
// The controls of the loads page (side-panel tab 4), built into the panel's page by
// FRM_Disegno::InstallaPaginaCarichi.
#include <QObject>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

class FlexGrid;

struct ControlliCarichi : QObject {
  using QObject::QObject;
  QGroupBox* FrameCariciC = nullptr;
  FlexGrid* Fg2_CarichiC = nullptr;
  QGroupBox* FrameCarichiD = nullptr;
  FlexGrid* Fg2_CarichiD = nullptr;
  QGroupBox* Frame9 = nullptr;
  QLabel* Label1_4 = nullptr;  // Label1(4)
  QLineEdit* TxtScalaCarichiC = nullptr;
  QLineEdit* TxtScalaCarichiD = nullptr;
  QPushButton* CmdApplicaDistriBuiti = nullptr;
};

}  // namespace vardo

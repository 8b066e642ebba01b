#pragma once
// The controls of the search-constraints page (side-panel tab 5), built into the panel's page
// by FRM_Disegno::InstallaPaginaVincoli.
#include <array>

#include <QObject>
#include <QPushButton>

#include "model/superficie_disegno.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vardo {

class FlexGrid;

// The options of the page, in its order: OptVAutomatic, OptV1P, OptV3P, OptV2P, OptVT, OptV2PI,
// OptV1PSerie.
inline constexpr int kOpzioniVincolo = 7;

// The swatch of the user's series: a flat button that shows its colour and opens the chooser.
class CampioneColore : public QPushButton {
 public:
  explicit CampioneColore(QWidget* genitore);
  Colore ColoreScelto() const { return colore_; }
  void ImpostaColore(Colore c);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Colore colore_ = 0;
};

struct ControlliVincoli : QObject {
  using QObject::QObject;
  QGroupBox* Frame10 = nullptr;
  std::array<QRadioButton*, kOpzioniVincolo> Opzioni{};
  QButtonGroup* GruppoOpzioni = nullptr;
  CampioneColore* PictPSerie = nullptr;
  QGroupBox* FrameCoordinateVincoli = nullptr;
  std::array<QLineEdit*, 9> TxtVincoli{};  // 1..8
  std::array<QLabel*, 5> LabelVincoli{};   // 1..4
  QPushButton* CmdApplicaVincoli = nullptr;
  QGroupBox* FrameOpzioniIntervallo = nullptr;
  QComboBox* Cmbstep = nullptr;
  QComboBox* Cmbmaxa = nullptr;
  FlexGrid* FGVincoloSerie = nullptr;
};

}  // namespace vardo

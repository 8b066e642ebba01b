#pragma once
// The controls of the design window's geometry, soils, water, surcharges and safety-factor
// pages. They belong to the window (the object is its child); the rules are in
// pagine_geometria_tr.
#include <array>

#include <QObject>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

struct ControlliDatiTR : QObject {
  using QObject::QObject;
  // ---- geometry page ----
  QLineEdit* FlatEditInclinazionePendio = nullptr;
  QGroupBox* Frame5 = nullptr;  // the foundation
  QLineEdit* TxtFondazioneB = nullptr;
  QLineEdit* TxtFondazioneSporgenza = nullptr;
  QLineEdit* TxtFondazioneD = nullptr;
  QLineEdit* TxtFondazioneLunghezza = nullptr;
  QGroupBox* GroupBox3 = nullptr;  // the profile generator
  QLabel* Label76 = nullptr;
  QLineEdit* FlatEditGenCoordAngolo = nullptr;
  QLineEdit* FlatEditGenCoorLarghezza = nullptr;
  QLineEdit* FlatEditGenCoordAltezza = nullptr;
  QPushButton* PushButton3 = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // the facing block
  QLabel* Label69 = nullptr;
  QLineEdit* FlatEditBloccoBase = nullptr;
  QLineEdit* FlatEditBloccoAltezza = nullptr;
  QLineEdit* FlatEditBloccoPeso = nullptr;
  QLineEdit* FlatEditBloccoAttritoParete = nullptr;
  QLineEdit* FlatEditBloccoAttritoFondazione = nullptr;
  QLineEdit* FlatEditBloccoResistenzaTraBlocchi = nullptr;
  QPushButton* PushButton_Importa_File = nullptr;
  QPushButton* CmdApplicaCoordinateTR = nullptr;
  // ---- soils page: boxes by index as the frames number them ----
  std::array<QLineEdit*, 6> TxtMat1{};  // 0 name .. 3 cohesion, 4 δ, 5 fb
  std::array<QLineEdit*, 5> TxtMat2{};  // 0 name .. 3 cohesion, 4 soil-wall angle
  std::array<QLineEdit*, 4> TxtMat3{};  // 0 name .. 3 cohesion
  QLineEdit* TxtMat11 = nullptr;        // the saturated unit weights
  QLineEdit* TxtMat22 = nullptr;
  QLineEdit* TxtMat33 = nullptr;
  std::array<QPushButton*, 4> cColor{};  // 1..3
  QLabel* Label80 = nullptr;             // the "fb" link
  QPushButton* CmdSalvaMater = nullptr;
  // ---- water, surcharges, safety factors ----
  QPushButton* CmdApplicaFaldaW = nullptr;
  QPushButton* CmdApplicaSurcharge = nullptr;
  std::array<QLineEdit*, 4> TxtMatFsG{};  // 1..3
  std::array<QLineEdit*, 2> TxtMatFsC{};  // 1
  std::array<QLineEdit*, 5> TxtMatFsI{};  // 1..4
  QGroupBox* FrameFsInterni = nullptr;    // never shown
  QPushButton* CmdApplicaFs = nullptr;
};

}  // namespace vardo

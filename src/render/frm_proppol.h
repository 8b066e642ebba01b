#pragma once
// Property dialog of a POLY drawing object: border, fill (none, colour, picture), the material
// flag with its three soil values, and the vertices. Bound by SetObj, shown modally; only OK
// writes into the object. The vertices are edited in a working copy, and OK writes back only
// those the user typed, at the precision typed.
#include <string>
#include <vector>

#include <QDialog>

#include "model/cobj.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vardo {

class PulsanteColore;

class FRM_PropPol : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_PropPol(QWidget* parent = nullptr);

  void SetObj(cObj& oggetto);

  QLabel* Icona = nullptr;
  QLabel* Txtinfo = nullptr;
  QGroupBox* Frame1 = nullptr;  // "Attributi"
  QComboBox* Combo1 = nullptr;  // border style
  QLineEdit* Text3 = nullptr;   // border width
  PulsanteColore* Command3_0 = nullptr;
  QGroupBox* Frame2 = nullptr;  // "Vertici"
  QLabel* LblIndice = nullptr;
  QLabel* Indice = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QScrollBar* hv = nullptr;
  QGroupBox* Frame3 = nullptr;  // "Riempimento"
  QRadioButton* FillNone = nullptr;
  QRadioButton* FillCol = nullptr;
  PulsanteColore* Command3_1 = nullptr;
  QRadioButton* FillBmp = nullptr;
  QPushButton* Image1 = nullptr;  // the picture preview; a click chooses another picture
  QCheckBox* ChkMater = nullptr;
  QGroupBox* Frame4 = nullptr;  // "Caratteristiche materiale"
  QLineEdit* TxtPeso = nullptr;
  QLabel* LblPeso = nullptr;
  QLineEdit* TxtCoesione = nullptr;
  QLabel* LblCoesione = nullptr;
  QLineEdit* TxtFi = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdAnnulla = nullptr;

  // The path the preview holds (its tag).
  const std::string& PercorsoImmagine() const { return percorso_; }

 private:
  void MostraVertice();
  void Vertice_Change(bool asseX);
  void MostraImmagine(const std::string& percorso);
  void Image1_Click();
  void CmdOk_Click();

  struct Vertice {
    double x = 0.0;
    double y = 0.0;
    bool modificato = false;
  };
  cObj* oggetto_ = nullptr;
  std::vector<Vertice> vertici_;
  std::string percorso_;
};

// The unit weight the dialog shows for a polygon: a FontSize of exactly 8 on a polygon that is
// not a material is the text size of an old default, not a weight, and shows as 0.
float PesoMostrato(const cObj& oggetto);

}  // namespace vardo

#pragma once
// Property dialog of a LINE drawing object: style, width, geometry, colour, arrow heads, the
// constraint mark and its vertices. Bound by SetObj, shown modally; only OK writes into the
// object. The vertices are edited in a working copy, and OK writes back only those the user
// typed, at the precision typed.
#include <vector>

#include <QDialog>

#include "model/cobj.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vardo {

class PulsanteColore;

class FRM_LinePr : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_LinePr(QWidget* parent = nullptr);

  void SetObj(cObj& oggetto);

  QGroupBox* Frame1 = nullptr;  // "Attributi"
  QComboBox* Combo1 = nullptr;  // line style
  QLineEdit* Text3 = nullptr;   // width
  QComboBox* Combo2 = nullptr;  // geometry
  PulsanteColore* Command3_0 = nullptr;
  QCheckBox* ArrowStart = nullptr;
  QCheckBox* ArrowEnd = nullptr;
  QGroupBox* Frame2 = nullptr;  // "Nodi/Vertici"
  QLabel* LblIndice = nullptr;
  QLabel* Indice = nullptr;    // the vertex shown
  QLineEdit* Text1 = nullptr;  // x
  QLineEdit* Text2 = nullptr;  // y
  QScrollBar* hv = nullptr;
  QCheckBox* ChkVincoli = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdAnnulla = nullptr;

 private:
  void MostraVertice();
  void Vertice_Change(bool asseX);
  void CmdOk_Click();

  struct Vertice {
    double x = 0.0;
    double y = 0.0;
    bool modificato = false;
  };
  cObj* oggetto_ = nullptr;
  std::vector<Vertice> vertici_;  // vertex i at [i - 1]
};

}  // namespace vardo

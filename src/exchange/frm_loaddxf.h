#pragma once
// The dialog of a new section from DXF layers: the number of strata, the layers of the ground
// profile, of each stratum boundary and of the water table, and the scale of the drawing.
#include <string>

#include <QDialog>

#include "exchange/cdxf.h"
#include "exchange/sezione_dxf.h"
#include "model/progetto.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

class FlexGrid;

// Whether the file begins as a DXF drawing does: after any comment groups (999), group code 0
// with SECTION, or the sentinel of a binary DXF. Says nothing of what the drawing holds.
bool SembraFileDxf(const std::string& percorso);
// The message for a file that is not a DXF drawing; the path follows it.
inline constexpr int32_t kTestoNonDxf = 106000;

class FRM_LoadDXF : public QDialog {
  Q_OBJECT
 public:
  // The import writes into p through the reader lettore.
  FRM_LoadDXF(Progetto& p, cDxf& lettore, QWidget* parent = nullptr);

  std::string NomeFileDXF;  // the drawing, set before the dialog is shown

  QLabel* Label2 = nullptr;
  QComboBox* Cmbstrati = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Textlayerprofilo = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* TextlayerFalda = nullptr;
  FlexGrid* fg2 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* TbFattoreScala = nullptr;
  QPushButton* Command1 = nullptr;

  // Whether the last import built the section.
  bool Importato() const { return importato_; }

  void Form_Load();
  void Cmbstrati_Click();
  void Command1_Click();

 private:
  Progetto& p_;
  cDxf& lettore_;
  bool importato_ = false;
  bool inCorso_ = false;
};

}  // namespace vardo

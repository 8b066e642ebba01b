#pragma once
// The colour-map and isoline settings window: the FS intervals and colours of the map and of
// the surface colours, a gradient that generates such intervals, the contour lines (range, step,
// smoothing, labels, colours) and the triangle mesh. It works on a copy of the settings: Apply
// and OK store the window's state into the project, rebuild the contour data and the colour
// classes and redraw the editor canvas; Cancel leaves the project as it was.
#include <QDialog>

#include "model/progetto.h"
#include "render/impostazioni_mappa.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vardo {

class FlexGrid;
class PulsanteColore;

inline constexpr int32_t kTestoColoreNero = 980;

class FRM_MAPPACOLORI : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_MAPPACOLORI(Progetto& p, QWidget* parent = nullptr);

  // Grid rows: the heading and the intervals.
  static constexpr int kRigheGriglia = kMassimoIntervalliGradiente + 1;

  QGroupBox* Frame1 = nullptr;  // intervals (456)
  FlexGrid* fg2 = nullptr;
  QGroupBox* Frame2 = nullptr;  // gradient (1163)
  QLineEdit* TxtFattoreMinimo = nullptr;
  QLineEdit* TxtFattoreMassimo = nullptr;
  QLineEdit* Txtcolor = nullptr;
  PulsanteColore* Pic1_1 = nullptr;
  PulsanteColore* Pic1_2 = nullptr;
  QCheckBox* ChkVistaMeshGradiente = nullptr;
  QPushButton* Cmdgenera = nullptr;
  QGroupBox* Frame3 = nullptr;  // contour lines (294)
  QLineEdit* TxtValMin = nullptr;
  QLineEdit* TxtValMax = nullptr;
  QComboBox* CmBPasso = nullptr;
  QComboBox* CmbApprossimazioneCurve = nullptr;
  QComboBox* CmbEtichetta = nullptr;
  QComboBox* CmbtensioneCurva = nullptr;
  PulsanteColore* ColorPickerCurve = nullptr;
  PulsanteColore* ColorPickerMesh = nullptr;
  QComboBox* CmbVistaMesh = nullptr;
  QPushButton* PushApplica = nullptr;
  QPushButton* PushOk = nullptr;
  QPushButton* PushCancel = nullptr;

  // The FS range of the analysed nodes the empty fields take.
  float Fmin = 300.0f;
  float Fmax = -300.0f;

  void Form_Load();
  void Cmdgenera_Click();
  // Stores the window into the project; false, with message 980 and nothing stored, when an
  // interval's colour reads 0.
  bool SalvaDati();
  // SalvaDati, then the contour data, the colour classes, the modified flag and the redraw.
  bool PushApplica_Click();
  void PushOk_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void fg2_AfterEdit(int riga, int colonna);
  void fg2_CellButtonClick(int riga, int colonna);
  void fg2_Delete();
  void MostraCampione(int riga);
  void MostraCampioni();
  std::vector<RigaIntervallo> Righe() const;
  void ScriviRighe(const std::vector<RigaIntervallo>& righe);

  Progetto& p_;
};

}  // namespace vardo

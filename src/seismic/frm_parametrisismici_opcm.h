#pragma once
// The zone-method seismic window: a zone of the 2003 ordinance (ag amplified by the soil and
// topographic factors) or a seismicity degree with its fixed coefficient, giving kh, kv and
// amax/g. It edits the project's zone-method record, on Ok only.
#include <QDialog>

#include "model/record_sottosistemi.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

struct Progetto;

class FRM_PARAMETRISISMICI_OPCM : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_PARAMETRISISMICI_OPCM(Progetto& p, QWidget* parent = nullptr);

  // The user's picks in the three lists, as a click on an entry runs them.
  void Combo1_Click();
  void Cmbsuolo_Click();
  void Cmmst_Click();
  void PushButtonCalcola_Click();
  void Cmdok_Click();
  void CmdAnnulla_Click();
  void Cmd_Help_Analisi_Click();

  // kh and kv from the amax/g, S and ST shown.
  void CalcolaKhKv(float& kh, float& kv) const;

  QComboBox* Combo1 = nullptr;
  QLineEdit* TbAccelerazioneMax = nullptr;
  QLabel* LabelCmmst = nullptr;
  QComboBox* Cmmst = nullptr;
  QLabel* LabelCmbsuolo = nullptr;
  QComboBox* Cmbsuolo = nullptr;
  QLineEdit* TextS = nullptr;
  QLineEdit* Text2_3 = nullptr;  // kh
  QLineEdit* Text2_4 = nullptr;  // kv
  QPushButton* PushButtonCalcola = nullptr;
  QPushButton* Cmdok = nullptr;
  QPushButton* CmdAnnulla = nullptr;
  QPushButton* Cmd_Help_Analisi = nullptr;

 private:
  void Costruisci();
  void Form_Load();
  void SceltaZona(int zona);
  void AbilitaSuolo(bool si);
  double Numero(const QLineEdit* campo) const;
  double FattoreTopografico() const;
  QString Generale(double v) const;
  QString Semplice(float v) const;

  Progetto& p_;
  RecordDatiSismiciZona& zona_;
  char separatore_ = '.';
};

// Opens the window modally over genitore on the running project; the caller then takes
// KhOpcm, KvOpcm and AmaxOpcm, however it closed.
void MostraParametriSismiciOpcm(QWidget* genitore);

}  // namespace vardo

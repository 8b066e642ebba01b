#pragma once
// FRM_MomentoPlasticizzazione: the plastic moment My of a circular pile section under an axial
// force, for a reinforced-concrete circle (first tab) or a steel tube in its concrete (second
// tab). The boxes show the project's record when the window opens; Calcola stores every box in
// it, checks the selected section and computes My.
#include <QDialog>

#include "model/record_sottosistemi.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vardo {

class FRM_MomentoPlasticizzazione : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_MomentoPlasticizzazione(RecordDatiMomentoPlastico& dati, QWidget* parent = nullptr);

  void MostraDatiMomento();
  void MemorizzaDatiMomento();
  void MostraMyProgetto();
  void PushCalcola_Click();

  QLabel* Picture1 = nullptr;  // the reinforced-concrete section
  QLabel* Picture2 = nullptr;  // the tube
  QLabel* lbl_SforzoNormale = nullptr;
  QLabel* lbl_My = nullptr;
  QLineEdit* txt_SforzoNormale = nullptr;
  QLineEdit* txt_My = nullptr;
  // My in the project's force and length units, for the failure moment of a pile type; empty
  // when the project shows kN and m.
  QLabel* lbl_MyProgetto = nullptr;
  QTabWidget* tbc_DatiSezione = nullptr;
  QLineEdit* txt_DiametroSezione = nullptr;
  QLineEdit* txt_NumeroBarre = nullptr;
  QLineEdit* txt_DiametroBarre = nullptr;
  QLineEdit* txt_Copriferro = nullptr;
  QComboBox* cmb_Calcestruzzo = nullptr;
  QComboBox* cmb_Acciaio = nullptr;
  QLineEdit* txt_fcd = nullptr;
  QLineEdit* txt_fyd = nullptr;
  QLineEdit* txt_DiametroSezioneCLSTubolare = nullptr;
  QLineEdit* txt_DiametroEsternoTubolare = nullptr;
  QLineEdit* txt_SpessoreTubolare = nullptr;
  QComboBox* cmb_CalcestruzzoTubolare = nullptr;
  QComboBox* cmb_AcciaioTubolare = nullptr;
  QLineEdit* txt_fcd_Tubolare = nullptr;
  QLineEdit* txt_fyd_Tubolare = nullptr;
  QCheckBox* chk_ConsideraContributoCalcestruzzo = nullptr;
  QPushButton* PushCalcola = nullptr;
  QPushButton* PushAnnulla = nullptr;
  QPushButton* Cmd_Help_Analisi = nullptr;

 private:
  void Form_Load();
  void CambioScheda(int scheda);

  RecordDatiMomentoPlastico& d_;
};

}  // namespace vardo

#pragma once
// The drainage-trench window: soil, slope and trench data of DatiTrincea, the calculation of
// the spacing from the design charts, the trench located in the section, the lowering handed to
// the editor's water-table shift, and the trench report.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "model/progetto.h"
#include "platform/text_control.h"
#include "trench/grafici_trincea.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace vardo {

class FRM_Trincee : public QWidget {
  Q_OBJECT
 public:
  // traslaFalda is the editor's water-table shift.
  FRM_Trincee(Progetto& p, std::function<void()> traslaFalda, QWidget* parent = nullptr);
  ~FRM_Trincee() override;

  // The one window, null when none is open.
  static FRM_Trincee* Aperta();

  void InizializzaGrafici();
  void CaricaDati();
  void SalvaDati();
  static float Valr(std::string_view testo);

  // The buttons.
  void Calcola();
  void Trova();
  void TraslaFalda();
  void Relazione();
  void Chiudi();

  // Ht and D from Hs and the two ratios; both emptied when Hs holds no number.
  void DerivaHtD();

  QLineEdit *txtdesrizione, *TxtPos;
  QLineEdit *TxtGamma, *TxtCoe, *txtAttr, *txtK, *TxtYoung, *TxtNi;
  QLineEdit *TxtBeta, *TxtZ, *txtZW, *TxtHs, *TxtFs;
  QLineEdit *txtbase, *TxtHt, *TxtD;
  QComboBox *cmb_n, *cmbd_h;
  QPushButton *CmdTrova, *CmdCalcola, *CmdTrasla, *CmdRelazione, *CmdChiudi;
  TextControl TXTextControl1;
  QTextEdit* VistaRisultati = nullptr;

  // Set by "Trova", read by "Calcola"; each elevation counts only with its found flag.
  float QuotaTerrenoSezione = 0.0f, QuotaFaldaSezione = 0.0f;
  bool TerrenoTrovato = false, FaldaTrovata = false;

  // The data folder holding the report templates (beside the program unless set).
  std::filesystem::path CartellaDatiRelazione;

  // The chart tables as the window binds them.
  std::span<const GraficoTrincea> Grafici;

 private:
  void Form_Load();
  void CompilaHHt();
  // The numeric fields and the record members they show.
  std::vector<std::pair<QLineEdit*, float RecordDatiTrincea::*>> CampiNumerici() const;
  // The record as the window's fields give it.
  RecordDatiTrincea DatiDallaFinestra() const;

  Progetto& p_;
  std::function<void()> traslaFalda_;
};

// A number as the window's fields show it: the single's own text with the user's separator.
QString TestoCampoTrincea(float v);

// Command 31150: the window created on first use, brought to the front, shown without
// blocking; the same window on later calls.
FRM_Trincee* MostraTrincee(Progetto& p, QWidget* parent, std::function<void()> traslaFalda);

}  // namespace vardo

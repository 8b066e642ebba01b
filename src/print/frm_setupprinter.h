#pragma once
// The printer set-up: the printer the program prints to, its orientation, copies, print quality
// and paper size, each applied at once to the current printer. Cancel puts the printer back as
// it was when the dialog opened. Its captions come from a table of its own in four languages,
// chosen by the per-user language setting.
#include <array>
#include <cstdint>
#include <string>

#include <QDialog>

#include "print/stampante_corrente.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vardo {

class FRM_SetupPrinter : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_SetupPrinter(QWidget* parent = nullptr);

  int16_t stampaannullata = 0;  // -1 after Cancel, 0 after OK
  std::array<std::string, 4> NomiQualita;

  QWidget* Picture1 = nullptr;
  QLabel* label2 = nullptr;
  QGroupBox* frame1 = nullptr;
  QLabel* Lblnome = nullptr;
  QComboBox* Combo1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  std::array<QRadioButton*, 2> optOrient{};
  QLabel* lblcopie = nullptr;
  QComboBox* CmbCopie = nullptr;
  QLabel* lblimpo = nullptr;
  QComboBox* cboQualita = nullptr;
  QComboBox* cbodimens = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* cmdCancel = nullptr;

  // The events, also for the tests.
  void Form_Load();
  void Combo1_Click();
  void optOrient_Click(int indice);
  void cbodimens_Click();
  void cboQualita_Click();
  void Command1_Click();
  void cmdCancel_Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void CaricaStampanti();
  void MostraNomeStampante();
  void CaricaFormatiCarta();
  bool FormatoCartaAmmesso(int codice);
  void CaricaQualita();
  bool QualitaAmmessa(int codice);
  void ImpostaDidascalie(const std::string& codice);

  std::string didascaliaStampante_;
  StampanteCorrente::Stato apertura_;  // the printer as the dialog found it when opened
};

// Command 216's dialog: loaded when first asked (or after its close box), shown modally.
FRM_SetupPrinter& CaricaSetupPrinter(QWidget* parent);
FRM_SetupPrinter* FinestraSetupPrinter();  // nullptr when not loaded
void MostraSetupPrinter(QWidget* parent);

// The paper sizes as the dialog names them: 1 to 41 and 256; empty for any other code.
std::string NomeFormatoSetup(int codice);

inline constexpr int32_t kTestoCopieFuoriIntervallo = 96204;

}  // namespace vardo

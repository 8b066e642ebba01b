#pragma once
// The pore-pressure data of one soil layer: behaviour, shear moduli, relative density,
// over-consolidation ratio, plasticity index and cycles to liquefaction, which the seismic
// excess pore pressure reads. The caller (the soil-layer editor) builds it for a layer and shows
// it with exec(); OK writes the layer's data text, Cancel stores nothing.
#include <cstdint>
#include <string>

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

struct Progetto;

// No Q_OBJECT: it has no signals or slots of its own.
class FRM_GEOTECINCREMENTOPNEUTRE : public QDialog {
 public:
  // IndexMater: the layer of StratiTerreno (1..last); another index opens empty and stores
  // nothing.
  FRM_GEOTECINCREMENTOPNEUTRE(Progetto& p, int16_t IndexMater, QWidget* parent = nullptr);

  const int16_t IndexMater;

  QGroupBox* GroupBox1 = nullptr;
  QComboBox* CmbCorportamentoGeo = nullptr;
  QLineEdit* TBGo = nullptr;
  QLineEdit* TBG = nullptr;
  QLineEdit* TBDr = nullptr;
  QLineEdit* TBOCR = nullptr;
  QLineEdit* TbIp = nullptr;
  QLineEdit* TbNL = nullptr;
  QLabel* LblInfo = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdAnnulla = nullptr;
  QPushButton* Cmd_Help = nullptr;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Form_Load();
  void CmbCorportamentoGeo_Click();
  void TBG_GotFocus();
  void ControllaDensita();
  void MostraSuggerimento(const std::string& testo, bool rosso);
  void CmdOk_Click();

  Progetto& p_;
  std::string hintComportamento_, hintG_, hintGo_, hintGuida_, hintDensita_;
  // The moduli as read (kPa) and as shown, so that OK keeps a modulus the user did not touch
  // exactly, whatever the rounding of the shown value.
  float GoLetto_ = 0.0f, GLetto_ = 0.0f;
  QString GoMostrato_, GMostrato_;
};

}  // namespace vardo

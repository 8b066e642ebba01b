#pragma once
// The tower template: block, body and head sizes, the kind of head, three colours and the
// insertion point; a live preview, and an insert button that appends one whole tower to the
// drawing objects at each press.
#include <array>
#include <functional>

#include <QDialog>

#include "model/torre.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

struct Progetto;

class FRM_TOWER : public QDialog {
  Q_OBJECT
 public:
  // ridisegna: the canvas redraw; fotografia: the undo snapshot taken before an insertion.
  FRM_TOWER(Progetto& p, std::function<void()> ridisegna, std::function<void()> fotografia,
            QWidget* parent = nullptr);

  void SetInserimentoX(double x);
  void SetInserimentoY(double y);
  // Reading the property gives an empty value.
  QString InserimentoX() const { return {}; }
  QString InserimentoY() const { return {}; }

  void CaricaDati();
  // One drawing pass: the preview, and the objects when the create flag is set. False when a
  // tower was to be created and its sizes leave it undefined.
  bool cmd_Disegna_Click();
  void Cmd_Ok_Click();
  void Command1_Click();
  void cColor_Click(int i);

  QLineEdit* Txt_larg_plinto = nullptr;
  QLineEdit* Txt_alt_plinto = nullptr;
  QLineEdit* Txt_Profondita_plinto = nullptr;
  QLineEdit* Txt_largh_torre = nullptr;
  QLineEdit* Txt_altezza_torre = nullptr;
  QLineEdit* Txt_M = nullptr;
  QLineEdit* Txt_N = nullptr;
  QLineEdit* Txt_T = nullptr;
  QComboBox* Cmb_torre = nullptr;
  std::array<QPushButton*, 3> cColor{};
  QGroupBox* FramePunto = nullptr;
  QLineEdit* TxtInsX = nullptr;
  QLineEdit* TxtInsy = nullptr;
  QLabel* Pic_2D = nullptr;
  QLabel* LabelAvviso = nullptr;
  QPushButton* Cmd_Ok = nullptr;
  QPushButton* Command1 = nullptr;

  // The colours of the buttons (RGB, red in the lowest byte).
  std::array<int32_t, 3> Colori{};
  // The sizes the last pass read.
  DatiTorre Dati;
  int16_t CreaOggetti = 0;

 private:
  void ColoraPulsante(int i);
  void DisegnaAnteprima(const DisegnoTorre& t);

  Progetto& p_;
  std::function<void()> ridisegna_;
  std::function<void()> fotografia_;
};

}  // namespace vardo

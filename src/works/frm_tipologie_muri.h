#pragma once
// FRM_TIPOLOGIE_MURI: the wall-type editor. It shows one type of TipiMuro at a time and stores
// each field into it as the field loses the focus (there is no cancel), draws the dimensioned
// sketch of the type, and sets the project's wall options: reshape the profile at walls, leave
// out the walls' horizontal thrust, and the wall colour.
#include <array>
#include <cstdint>

#include <QDialog>
#include <QWidget>

#include "model/progetto.h"
#include "works/schizzo_muro.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

// The sketch picture: the outline and dimensions on a world-to-pixel map whose two axes are
// scaled apart to fill it; texts and circles in pixels, so they stay upright and round.
class PicSchizzoMuro : public QWidget {
 public:
  explicit PicSchizzoMuro(QWidget* parent = nullptr);
  void Imposta(const SchizzoMuro& s);
  const SchizzoMuro& Schizzo() const { return schizzo_; }
  QSize sizeHint() const override { return {340, 360}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  SchizzoMuro schizzo_;
};

class FRM_TIPOLOGIE_MURI : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_TIPOLOGIE_MURI(Progetto& p, QWidget* parent = nullptr);

  // Shows type k.
  void AssegnaTipi(int16_t k);
  // Stores the fields into type k; false (nothing stored) when a value is refused.
  bool MemorizzaTipo(int16_t k);
  // Draws the sketch of type TipoCorrente; the number of steps is corrected in the record.
  void DisegnaSchizzoMuro(int16_t& numeroGradoni, float Hm, float Bv, float Bm, float St, float Sb,
                          float Sf);
  void Command1_Click();  // "Prossimo >>"
  void Command2_Click();  // "&Nuovo"
  void Command6_Click();  // "Chiudi"
  void CmbTipo_Click();
  void Check2_Click();
  void cColor_Click();

  // Text1 items 0..8 and 10 (item 9 is none).
  std::array<QLineEdit*, 11> Text1{};
  std::array<QLabel*, 6> LblMisuraMetri{};
  QLabel* LblMisuraPeso = nullptr;
  QLabel* LblMisuraPress = nullptr;
  QComboBox* CmbTipo = nullptr;
  QPushButton* cColor1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command6 = nullptr;
  PicSchizzoMuro* Pic = nullptr;

  int16_t TipoCorrente = 0;
  bool Caricamento = false;
  bool GiaAttivato = false;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Form_Load();
  void PrimaAttivazione();
  void DisegnaTipoCorrente();
  void AbilitaTaglio();
  void MostraColore(int32_t colore);
  bool TastoCampo(int indice, QKeyEvent* e);

  Progetto& p_;
  int32_t colore_ = 0;
  // The wall data as the window found them, to tell whether closing must take an undo snapshot.
  std::vector<RecordTipoMuro> tipiIniziali_;
  Flag riprofilaIniziale_ = kFalso;
  Flag escludiIniziale_ = kFalso;
  int32_t coloreMuriIniziale_ = 0;
};

}  // namespace vardo

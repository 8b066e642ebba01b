#pragma once
// The mesh products form of program mode 11: one grid row per product, one colour for all,
// fixed Italian texts. "OK" writes the grid back into the archive, each row keeping its
// product's id.
#include <vector>

#include <QDialog>

#include "model/progetto.h"
#include "reinforced/prodotti_rinforzo.h"

class QPushButton;
class QToolButton;

namespace vardo {

class FlexGrid;

class FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE : public QDialog {
  Q_OBJECT
 public:
  // cartellaDati and cartellaUtente: where the archive is read when the products are none.
  FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE(Progetto& p, std::filesystem::path cartellaDati,
                                     std::string cartellaUtente, std::string titolo,
                                     QWidget* parent = nullptr);
  static FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE* Aperta();

  void Form_Load();
  void Cmdok_Click();
  void FG2_KeyDown(int tasto);
  void ScegliColore();
  std::vector<RigaRete> Righe() const;
  void MostraRighe(const std::vector<RigaRete>& righe);

  FlexGrid* FG2 = nullptr;
  QToolButton* ColorPicker1 = nullptr;
  int32_t Colore = 0;
  QPushButton* Cmdok = nullptr;
  QPushButton* Cmdcancel = nullptr;
  QPushButton* PushButtonApply = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Progetto& p_;
  std::filesystem::path cartellaDati_;
  std::string cartellaUtente_;
};

// The settings key of the firm's web address ("Settings" section); empty disables the button.
inline constexpr const char* kChiaveSitoRete = "MeshProductsSite";

}  // namespace vardo

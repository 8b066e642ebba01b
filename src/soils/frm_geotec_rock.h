#pragma once
// FRM_GEOTEC_ROCK: the modal rock-layer editor of a rock slope. One grid row per layer (unit
// weight, the Hoek-Brown constants A, B, T, the compressive strength, a swatch and a
// description), filled from the project when the window opens and written back only by OK;
// beside it the texture and colour panel, whose pictures and colours are dropped on the rows.
#include <functional>

#include <QColor>
#include <QDialog>

#include "model/progetto.h"
#include "soils/salva_dati_roccia.h"

class QMenu;
class QMimeData;
class QPushButton;

namespace vardo {

class FlexGrid;
class FRM_TableRock;
class PannelloRetini;

class FRM_GEOTEC_ROCK : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_GEOTEC_ROCK(Progetto& p, QWidget* parent = nullptr);

  // How the Hoek-Brown table is shown (tests drive it in place of the modal loop).
  static void ImpostaMostraTabellaRoccia(std::function<void(FRM_TableRock&)> mostra);

  void Form_Load();
  // OK: stores the grid and closes; a bad row or a No to the question keeps the window open.
  void Commandg3_Click();
  void Cancellastrato();
  void InsStrato();
  void mnucolore_Click();
  void mnucopia_Click();
  void mnupaste_Click();
  void mnucopiastrato_Click();
  void mnuincolla_Click();
  // The "..." button of column 3 (Hoek-Brown table) or 8 (colour) in row `riga`.
  void Fg2_CellButtonClick(int riga, int colonna);
  // A drop of the texture panel on grid row `riga`.
  bool Fg2_DragDrop(int riga, const QMimeData& dati);

  GrigliaRoccia Griglia() const;
  void MostraGriglia(const GrigliaRoccia& g);

  FlexGrid* Fg2 = nullptr;
  PannelloRetini* Retini = nullptr;
  QPushButton* Commandg3 = nullptr;  // OK
  QPushButton* Commandg4 = nullptr;  // Cancel
  QPushButton* Command2 = nullptr;   // Help
  QMenu* mnuriempimenti = nullptr;

  int16_t RigaCopiata = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ImpostaIntestazioni();
  void MostraCampione(int riga, const RigaGrigliaRoccia& r);
  void ColoreRiga(int riga);
  void MostraMenu();
  int Pixel(int twips) const;

  Progetto& p_;
  QColor coloreScelto_;
};

}  // namespace vardo

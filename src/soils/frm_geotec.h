#pragma once
// FRM_GEOTEC: the modal soil-layer editor. One grid row per layer, filled from the project when
// the window opens and written back only by OK; a command bar with the friction angle in use
// and the anisotropy switch; presets, row operations and the layer colour.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QDialog>

#include "model/progetto.h"
#include "soils/preset_terreni.h"
#include "soils/salva_dati_strati.h"

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QToolBar;
class QToolButton;

namespace vardo {

class FlexGrid;
class PannelloRetini;

// Command ids of the command bar (also the language ids of their captions).
inline constexpr int kCmdAngoloAttrito = 30933;
inline constexpr int kCmdPicco = 1053;
inline constexpr int kCmdResiduo = 1051;
inline constexpr int kCmdCritico = 1052;
inline constexpr int kCmdAnisotropia = 31156;
inline constexpr int kCmdGuida = 320;
inline constexpr int kCmdChiudi = 222;

class FRM_GEOTEC : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_GEOTEC(Progetto& p, QWidget* parent = nullptr);

  // Windows of other subsystems, connected when they exist; until then their buttons say that
  // they are not yet available. The pore-pressure data window gets the saved layer (IndexMater).
  static void ImpostaApriSovrapressione(std::function<void(QWidget*, Progetto&, int16_t)> apri);
  static void ImpostaApriDatiDEM(std::function<void(QWidget*, Progetto&)> apri);
  // The data folder holding Soils/ (by default the one beside the program).
  static void ImpostaCartellaDati(const std::filesystem::path& cartella);

  void Form_Load();
  void resetcommandbar();
  void Salva_Dati();
  void Cancellastrato();
  void InsStrato();
  void mnucolore_Click();
  void mnucopia_Click();
  void mnupaste_Click();
  void mnucopiastrato_Click();
  void mnuincolla_Click();
  void CommandBars1_Execute(int id);
  void CommandBars1_Update();
  void cmd_dem_Click();
  // Cell button of column 11 (pore-pressure data) or 12 (colour) in row `riga`.
  void Fg2_CellButtonClick(int riga, int colonna);
  // A texture or a palette colour dropped on row `riga`: the colour cell, the description and
  // the texture path of the row; the header row takes nothing. True when the row changed.
  bool Fg2_DragDrop(int riga, const QMimeData& dati);

  // The grid as data, and back.
  GrigliaStrati Griglia() const;
  void MostraGriglia(const GrigliaStrati& g);

  FlexGrid* Fg2 = nullptr;
  QToolBar* CommandBars1 = nullptr;
  QToolButton* ComandoAngoloAttrito = nullptr;
  QPushButton* cmd_dem = nullptr;
  QPushButton* Commandg3 = nullptr;  // OK
  QPushButton* Commandg4 = nullptr;  // Cancel
  QPushButton* Command2 = nullptr;   // Help
  QMenu* mnuriempimenti = nullptr;
  PannelloRetini* Retini = nullptr;  // the texture picker and the colour palette
  QLabel* TxtInfo = nullptr;         // its hint

  std::vector<RecordMateriale> MaterialiTerreno = std::vector<RecordMateriale>(1);
  int16_t StratoCopiato = 0;
  std::string PrefissoAngoloAttrito;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Fg2_AfterEdit(int riga, int colonna);
  void ApplicaPresetRiga(int riga);
  void MostraCellaColore(int riga, const RigaGrigliaStrati& r);
  void ImpostaIntestazioni();
  void MostraMenu();
  std::optional<QColor> ScegliColore();
  QAction* Azione(int id) const;
  int Pixel(int twips) const;
  int Twips(int pixel) const;

  Progetto& p_;
  QColor coloreScelto_;
  std::vector<QAction*> azioni_;
};

}  // namespace vardo

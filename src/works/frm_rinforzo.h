#pragma once
// FRM_RINFORZO: the reinforcement element editor, a tool window that stays above the section
// editor. One grid row per element of ElementiRinforzo; a press on the canvas fills the
// current row's start point, Apply and OK write the grid back (snapping every element onto
// the ground profile while the snap is on), "Distribuisci" stacks copies up the slope face.
#include <filesystem>
#include <functional>

#include <QDialog>

#include "model/progetto.h"
#include "works/rinforzi.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;

namespace vardo {

class FlexGrid;

// Command ids of the window's command bar.
inline constexpr int kCmdArchivioRinforzi = 2063;
inline constexpr int kCmdAgganciaProfilo = 31122;
inline constexpr int kCmdDistribuisci = 31118;
inline constexpr int kCmdApplica = 662;
inline constexpr int kCmdOk = 534;
inline constexpr int kCmdAnnulla = 533;

// What the window needs from the section editor.
struct ServiziRinforzo {
  // The editor's snap switch, kept there as it outlives the window.
  int16_t* aggancia = nullptr;
  // Sets the editor's crosshair and canvas-press hand-over: -1 while the window is loaded, 0 after.
  std::function<void(int16_t)> assegna;
  std::function<void()> ridisegna;
  // Where CaricaArchivioRinforzi finds the installed archive.
  std::filesystem::path cartellaDati;
};

class FRM_RINFORZO : public QDialog {
  Q_OBJECT
 public:
  FRM_RINFORZO(Progetto& p, ServiziRinforzo servizi, QWidget* parent = nullptr);

  // The products archive window (command 2063); while none is installed the command is shown
  // not yet available. It returns whether the product list must be rebuilt.
  static void ImpostaApriArchivio(std::function<bool(QWidget*, Progetto&)> apri);

  // A press on the canvas (world units): the current row's number, X and Y.
  void AssegnaCoordinate(float x, float y);
  void CommandBars1_Execute(int id);
  void CommandBars1_Update();
  void PushButtonApply_Click();
  void Cmdok_Click();
  void Cmdcancel_Click();
  void mnudistribuisci_Click();
  void FG2_KeyDown(int tasto);
  // The pick of a product key in the product column of row r.
  void ScegliProdotto(int riga, const QString& chiave);

  GrigliaRinforzi Griglia() const;
  QAction* Comando(int id) const;
  // The product column's list built again from the archive (also when the products editor,
  // open beside this window, closes).
  void Load_Elenco_Rinforzi();

  int16_t RigaCorrente = 1;
  QToolBar* CommandBars1 = nullptr;
  FlexGrid* FG2 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* PushButtonApply = nullptr;
  QPushButton* Cmdok = nullptr;
  QPushButton* Cmdcancel = nullptr;
  QPushButton* CmdHelp = nullptr;
  QMenu* mnucomando = nullptr;
  QAction* mnudistribuisci = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Form_Load();
  void ResetCommandBars();
  void Load_Elementi();
  // Writes the grid back; false when the user keeps rows past the list's end for another look.
  bool Save_Elementi();
  void ScriviRiga(int r, const RigaRinforzo& riga);
  void CopiaRiga(int da, int a);
  void SvuotaRiga(int r);
  void Colore(int riga);
  int Pixel(int twips) const;
  int16_t Aggancia() const;

  Progetto& p_;
  ServiziRinforzo servizi_;
  TestiAttivazione testi_;
  std::vector<QAction*> comandi_;
};

}  // namespace vardo

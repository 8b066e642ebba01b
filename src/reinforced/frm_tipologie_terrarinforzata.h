#pragma once
// The reinforced-earth design window: the typology strip, the data pages on the left, the
// drawing and the result charts on the right, and the status bar. The widget is built at each
// opening and deleted when closed; its state lives in VariabiliFinestraTR and the two drawing
// records, which outlive it.
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/tabella_comandi.h"
#include "model/progetto.h"
#include "reinforced/stato_finestra_tr.h"

class QLineEdit;
class QMenu;
class QTabBar;
class QTabWidget;
class QToolBar;

namespace vardo {

class BarraStato;
class Canvas;
class FlexGrid;
class FRM_Disegno;
class Ribbon;
class StatusBarPane;

// The load steps that set controls of pages built later. Each keeps its place in the load
// sequence; an empty one does nothing.
struct AgganciTR {
  std::function<void()> ListaCondizioni;        // 3: analysis-condition list
  std::function<void()> TooltipPullout;         // 5: the fill's interaction-coefficient box
  std::function<void()> ListaTipiOpera;         // 6: typology-kind list
  std::function<void()> EtichetteGeneratore;    // 9: generator and block headings
  std::function<void()> TooltipImportaDxf;      // 14: the DXF import button
  std::function<void()> ListaTipiCalcolo;       // 15: calculation-type list
  std::function<void()> ListaNormative;         // 16: design-standard list
  std::function<void()> IntestazioniUnita;      // 17: unit-dependent grid headers
  std::function<void()> GriglieCoefficienti;    // 19: partial-factor grids
  std::function<void()> CaricaElencoRinforzi;   // 21: the generator's product list
  std::function<void()> GrigliaCarichi;         // 22: the surcharge grid's colour column
  std::function<void()> CreateRibbon;           // 23: the ribbon
  std::function<void()> PreparaTab;             // 26: the typology tabs
  std::function<void()> RiempiTextbox;          // 27: every page from the current typology
  std::function<void()> InitPanelText;          // 27: the information line
  std::function<void()> CaricaStileInterfaccia; // 29: the interface style
  std::function<void()> PaginaGeometriaModo9;   // 30: the geometry page in program mode 9
};

class FRM_TIPOLOGIE_TERRARINFORZATA : public QMainWindow {
  Q_OBJECT
 public:
  // The settings store, the archive loader and the hooks are taken from the ones installed
  // for the program (see InstallaTerreRinforzate); tests set their own before Form_Load.
  explicit FRM_TIPOLOGIE_TERRARINFORZATA(Progetto& p, QWidget* parent = nullptr);
  ~FRM_TIPOLOGIE_TERRARINFORZATA() override;

  AgganciTR Agganci;
  // Reads the products archive into the project; returns the path read.
  std::function<std::string(Progetto&)> CaricaArchivio;
  // Where the load looks for the installed files (archive, geogrid list).
  std::string CartellaDati;
  std::string CartellaUtente;
  // The window's own commands by id; each group of commands registers its handlers here.
  TabellaComandi Comandi;
  // Ids no handler of the table takes; an empty one ignores the id.
  std::function<void(int id)> Dispatcher;

  // ---- load, activation, layout, closing ----
  void Form_Load();
  void Form_Activate();
  void RidimensionaControlli();
  void Form_QueryUnload();
  // Close commands 222 and 30981, and the unload: the hand-over to an empty slope model.
  void TrasferisciEChiudi();
  void Form_Unload();
  void GestioneTabDestro(bool abilita);
  Ribbon* Ribbonbar() const { return CommandBars; }
  void CommandBars_Execute(int id);
  // New, open, save, save as and the recent entries; false for any other id.
  bool EseguiComandoFile(int id);
  // Steps of the last load that failed, in order.
  const std::vector<int>& PassiFalliti() const { return passiFalliti_; }

  // ---- drawing canvas ----
  void RedrawTR();
  void PicDraw_KeyDown(int tasto);
  void PicDraw_MouseDown(int pulsante, double x, double y);
  void PicDraw_MouseMove(int pulsanti, double x, double y);
  void PicDraw_MouseUp(int pulsante, double x, double y);
  void WheelCatcher1_WheelRotation(int delta);

  // ---- status bar ----
  void CreateStatusBar();
  void StatusBar_PaneClick(int32_t id);

  // ---- controls, by the names the other parts of the window use ----
  Ribbon* CommandBars = nullptr;
  BarraStato* StatusBar = nullptr;
  QTabBar* TabStrip1 = nullptr;
  QWidget* PicContainerL = nullptr;
  QTabWidget* TabControl2 = nullptr;
  std::array<QWidget*, 9> PagineDati{};  // the nine page containers, by page index
  QTabWidget* Picture1 = nullptr;
  Canvas* PicDraw = nullptr;
  std::array<QWidget*, 6> ChartControl{};  // 1..5: places of the result charts
  FlexGrid* Fg2 = nullptr;
  FlexGrid* Fg3 = nullptr;
  FlexGrid* FGCarichi = nullptr;
  FlexGrid* FGFalda = nullptr;
  FlexGrid* Fg22 = nullptr;
  FlexGrid* Fg33 = nullptr;
  FlexGrid* Fg44 = nullptr;
  FlexGrid* Fgout = nullptr;
  FlexGrid* FgoutBlocchi = nullptr;
  QLineEdit* FlatEditGenAngoloScavo = nullptr;  // the geometry page's generator
  QLineEdit* TXTCOORD = nullptr;
  QLineEdit* TXTINFO = nullptr;
  QMenu* mnufile = nullptr;
  QMenu* mnucombinazioni = nullptr;
  QMenu* mnugenautomatica = nullptr;
  QMenu* mnuprintpreview = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void CostruisciControlli();
  void Passo(int numero, const std::function<void()>& azione);
  void AdattaAllIngombro();
  void DisegnaTipologia(int16_t combinazione);
  void TrascinaPunto(std::vector<VertexTR>& punti, FlexGrid* griglia, int i, double x, double y,
                     bool angolo);
  void SelezionaRinforzo(FlexGrid* griglia, double x, double y);
  void ElasticoSovrapposto(bool riquadro, double x, double y);

  void RegistraComandiChiusura();

  Progetto& p_;
  std::vector<int> passiFalliti_;
  bool chiusuraHaTrasferito_ = false;  // the close command attempted the hand-over
  int pulsantiPremuti_ = 0;
};

// Shows the design window without waiting, building it when none is open, and registers it
// with the editor as its secondary window for ScaricaForm (when an editor is given).
FRM_TIPOLOGIE_TERRARINFORZATA* MostraTerreRinforzate(Progetto& p, FRM_Disegno* editor,
                                                     QWidget* genitore);
// The window open now, null when none.
FRM_TIPOLOGIE_TERRARINFORZATA* FinestraTerreRinforzateAperta();

// Puts the opening into the editor's hook, which its keys, its works page and its
// new-project pop-up call.
void InstallaTerreRinforzate(FRM_Disegno& editor);
// The editor's refit, refresh and redraw after a hand-over to the slope model.
void InstallaTrasferimentoTR(FRM_Disegno& editor);

// Puts `seconda` right after `prima`, in the same tool-bar area of the window.
void DokToolBarOf(QMainWindow& finestra, QToolBar* prima, QToolBar* seconda);

}  // namespace vardo

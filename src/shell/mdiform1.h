#pragma once
// The main window: the ribbon, the key bindings and (later) the status bar around the section
// editor. After its load it is a relay: execute and update go to the editor's dispatcher and
// update routine, and a few control notifications keep ribbon boxes and settings in step.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QStringList>

#include "shell/barra_stato.h"
#include "shell/interprete_comandi.h"
#include "shell/stato_shell.h"
#include "shell/stili_interfaccia.h"

class QLineEdit;
class QTimer;

namespace vardo {

class Ribbon;
class RibbonControl;
class RibbonGalleryItems;
class RibbonGroup;
class RibbonTab;

// The ribbon objects that other parts reach through the main window.
struct MembriRibbon {
  RibbonControl* ComboFont = nullptr;
  RibbonControl* ComboFontSize = nullptr;
  RibbonControl* ComboSelezionaStrato = nullptr;
  RibbonControl* ComboSuperficie = nullptr;
  RibbonControl* ComboFalde = nullptr;
  RibbonControl* ComboPiezometri = nullptr;
  RibbonControl* ComboPiezometrica = nullptr;
  RibbonControl* ComboPiezometricaStrato = nullptr;
  RibbonControl* CercaAggiornamenti = nullptr;
  RibbonGroup* GroupOpzioniAnalisi = nullptr;
  RibbonGroup* TemplateGroup = nullptr;
};

class MDIForm1 : public QMainWindow, public MembriRibbon, public MembriBarraStato {
  Q_OBJECT
 public:
  explicit MDIForm1(QWidget* parent = nullptr);
  ~MDIForm1() override;

  // The load sequence; each step is guarded (a failing one is told and the load goes on).
  void MDIForm_Load();
  static constexpr int kPassiCaricamento = 20;

  Ribbon& Ribbonbar() const { return *ribbon_; }
  void CreateRibbon();
  void LoadCombo();
  void LoadCombo(const QStringList& fontSchermo);  // the screen fonts, in the system's order
  // The status bar (barra_stato.cpp): built once by the load; pane clicks and the hidden panels.
  BarraStato* CreateStatusBar();
  void StatusBar_PaneClick(StatusBarPane& pane);
  void StatusBar1_PanelClick(PannelloStato& panel);
  // The panes at positions 1 to the last one made visible.
  void ConfigurazioneVersione();
  // Panels 7 to 9 and the looks of panes 585, 586 and 896 from the display flags; the bar's
  // build and every editor initialisation call it.
  void ImpostaPannelliVisualizzazione();

  RibbonTab* CreateRibbonTabDati(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabFalda(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabCarichiOpere(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabSuperfici(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabModifica(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabVisualizza(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabStrumenti(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabCalcolo(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabPreferenze(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabEsporta(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonTab* CreateRibbonTabHelp(Ribbon& ribbonbar, int16_t tabIndex);
  RibbonControl* CreateRibbonGalleryTemplate(RibbonGroup& gruppo);
  RibbonGalleryItems* GalleriaTemplate() const { return galleria_.get(); }

  // Relays to the section editor; they do nothing until the editor installs them.
  // The alert timer (500 ms, started at load) and the routine of each tick: false stops it.
  QTimer* TimerAlert = nullptr;
  std::function<bool()> ControllaAggiornamenti;
  std::function<void(RibbonControl&)> DoAction_Excute;
  std::function<void(RibbonControl&)> DoAction_Update;
  // The editor's own close (offer to save, snapshots, preference file): false cancels the exit.
  std::function<bool()> ChiudiEditor;
  // Reading and writing the preference and style files (their own work installs them).
  std::function<void()> CaricaImpostazioni;
  std::function<void()> CaricaStili;
  std::function<void()> SalvaStili;
  // The snap grid checked against the world window (its own work installs it).
  std::function<void()> ImpostaGriglia;
  // Called before each load step with its number (1..20); a step fails when it throws.
  std::function<void(int passo)> PrimaDelPasso;

  // The command box, shown in status pane 90.
  QLineEdit* TxtInfo = nullptr;
  // Enter (13) runs what was typed: "=" and an expression, PILES, or a keyword; other
  // characters are the box's own typing.
  void TxtInfo_KeyPress(int codice);
  void TxtInfo_DblClick();
  void TxtInfo_Change() {}
  // The shortcut list that the keyword LIST shows; the programs come from the settings of
  // that application name.
  static std::string ListaComandi(const std::string& applicazione);
  // The editor's canvas redrawn.
  void Ridisegna_Command();
  // The ratio between the vertical and the horizontal scale of the section, asked and stored.
  void Mnu_RapportoScala_Sezioni();
  // What the keyword interpreter reaches; the main window fills its own windows, the editor
  // the rest (the redraw, the circle, the line width).
  PorteInterprete Interprete;
  // Filled by the editor: the redraw, the refit of the current world window, the plastic-moment
  // window; by its own issue: the seismic-parameters window (not yet available until then).
  std::function<void()> RidisegnaEditor;
  std::function<void()> AdattaScalaVista;
  std::function<void()> MostraMomentoPlastico;
  std::function<void()> MostraParametriSismici;
  // What the last skin choice gave.
  EsitoStileInterfaccia StileInterfaccia;

  bool RibbonInCostruzione = false;
  bool PrimaAttivazione = false;

  // The control-changed event of the ribbon.
  void ControlloModificato(RibbonControl& control, int notifica, int valore, bool& gestito);
  // What a key binding does: the execute event of the command id.
  void EseguiComando(int32_t id);

  // Ctrl+R of the key table and the like: the control of that id anywhere in the ribbon, or a
  // bare button carrying the id when the ribbon has none.
  RibbonControl& ControlloPerId(int32_t id);

 protected:
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MDIForm_Activate();
  void Passo(int numero, const std::function<void()>& azione);
  void AggiungiTasti();
  void PreparaInterprete();

  Ribbon* ribbon_;
  std::shared_ptr<RibbonGalleryItems> galleria_;
  std::unique_ptr<RibbonControl> comandoSenzaControllo_;
};

// Sets the caption of the group to the text of 782, a blank and the current method's name in
// round brackets; returns the name (empty for a value that names no method).
std::string MostraNomeMetodo(RibbonGroup& gruppo);

}  // namespace vardo

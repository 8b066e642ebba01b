#pragma once
// The reinforced-earth design window: the typology strip, the data pages on the left, the
// drawing and the result charts on the right, and the status bar. The widget is built at each
// opening and deleted when closed; its state lives in VariabiliFinestraTR and the two drawing
// records, which outlive it.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "model/progetto.h"
#include "reinforced/calcolo_tr.h"
#include "reinforced/pagine_rinforzi_tr.h"
#include "reinforced/pagine_tr.h"
#include "reinforced/relazione_comando_tr.h"
#include "reinforced/stato_finestra_tr.h"
#include "shell/tabella_comandi.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QMenu;
class QTabBar;
class QTabWidget;
class QToolBar;

namespace vardo {

class BarraStato;
struct ControlliDatiTR;
class Chart;
class Canvas;
class FlexGrid;
class Ribbon;
class RibbonControl;
class RibbonTab;
class StatusBarPane;
class Chart;
class UserGif;

// The load steps that set controls of pages built later. Each keeps its place in the load
// sequence; an empty one does nothing.
struct AgganciTR {
  std::function<void()> ListaCondizioni;         // 3: analysis-condition list
  std::function<void()> TooltipPullout;          // 5: the fill's interaction-coefficient box
  std::function<void()> ListaTipiOpera;          // 6: typology-kind list
  std::function<void()> EtichetteGeneratore;     // 9: generator and block headings
  std::function<void()> TooltipImportaDxf;       // 14: the DXF import button
  std::function<void()> ListaTipiCalcolo;        // 15: calculation-type list
  std::function<void()> ListaNormative;          // 16: design-standard list
  std::function<void()> IntestazioniUnita;       // 17: unit-dependent grid headers
  std::function<void()> GriglieCoefficienti;     // 19: partial-factor grids
  std::function<void()> CaricaElencoRinforzi;    // 21: the generator's product list
  std::function<void()> GrigliaCarichi;          // 22: the surcharge grid's colour column
  std::function<void()> CreateRibbon;            // 23: the ribbon
  std::function<void()> PreparaTab;              // 26: the typology tabs
  std::function<void()> RiempiTextbox;           // 27: every page from the current typology
  std::function<void()> InitPanelText;           // 27: the information line
  std::function<void()> CaricaStileInterfaccia;  // 29: the interface style
  std::function<void()> PaginaGeometriaModo9;    // 30: the geometry page in program mode 9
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
  // The ribbon, built once by the load (step 23), and the commands' states.
  void CreateRibbon();
  RibbonTab* CreateRibbonDati(Ribbon& r, int posizione);
  RibbonTab* CreateRibbonVisualizza(Ribbon& r, int posizione);
  RibbonTab* CreateRibbonCalcolo(Ribbon& r, int posizione);
  RibbonTab* CreateRibbonHelp(Ribbon& r, int posizione);
  void CommandBars_Update(RibbonControl& c);
  // The current typology's layers and combinations emptied, state "I", redrawn.
  void AzzeraRinforzi();
  // A data page's help button, by its name.
  void PulsanteGuida_Click(const std::string& pulsante);
  RibbonControl* ComboAltezzaTesti = nullptr;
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

  // ---- printing, report and DXF (frm_tipologie_terrarinforzata_stampa.cpp) ----
  void ImpostaStampante();  // 216
  void AnteprimaStampa();   // 217
  void CreaRelazione();     // 302
  int DXF_Esporta();        // 304; always 0
  // The geometry page's DXF import button.
  void PushButton_Importa_File_Click();
  void ImportaFile_dxf();
  // The result charts' pop-up entry: chart GraficoAnteprima in the chart preview, modally.
  void mnupreview_Click();
  std::function<Chart*(int16_t)> GraficoRisultati;  // the result chart by number 1..5
  std::function<void(Chart&, QWidget*)> AnteprimaGrafico;
  CapitoliRelazioneTR CapitoliRelazione;  // empty: the report's own chapters

  // ---- data pages, typology strip, general page and grid editing ----
  // (frm_tipologie_terrarinforzata_pagine.cpp)
  AgganciPagineTR AgganciPagine;
  std::function<void()> ApriArchivioRinforzi;  // the products archive editor, modally
  std::function<void()> ApriParametriSismici;  // the seismic-parameters window, modally
  void RegistraComandiPagine();
  void SelezionaTab(int16_t id);
  void TabControl2_Click(int k);
  void PreparaTab();
  void TabStrip1_Click();
  void ResetUnit_Load_Fg2_Fg3_Fgout();
  void GridInsertDeleteKey(FlexGrid* griglia, int tasto);
  void MenuGriglia(int id);  // 225 copy, 226 paste, 227 clear all
  FlexGrid* GrigliaAttiva() const;
  void Save_General(int indice);
  void Load_General(int indice);
  void InitPanelText(int indice);
  void RiempiTextbox(int indice);
  void CmdApplicaGeneral_Click();
  void Command3_Click();
  void PushButton1_Click();
  void CmbDesignStandard_Click();
  void ChkEffettiInerziali_Click();
  void TxtDescrCodice_Change();
  QLineEdit* TxtDescrCodice = nullptr;
  QLineEdit* TxtDescr = nullptr;
  QComboBox* CmbDesignTipologia = nullptr;
  QComboBox* CmbDesignStandard = nullptr;
  QComboBox* CmbTipoCalcolo = nullptr;
  QLineEdit* TxtGenKx = nullptr;
  QLineEdit* TxtGenKy = nullptr;
  QCheckBox* ChkEffettiInerziali = nullptr;
  QLabel* LblKhi = nullptr;
  QLineEdit* TxtGenKhi = nullptr;
  QPushButton* PushButton1 = nullptr;
  QPushButton* CmdApplicaGeneral = nullptr;
  QPushButton* Command3 = nullptr;
  QComboBox* CmbCombinazioni = nullptr;  // the results page's combination list

  // ---- reinforcement layers and their automatic layout
  // (frm_tipologie_terrarinforzata_rinforzi.cpp)
  void CaricaElencoRinforzi();
  void Load_Structura_Reinforced(int indice);
  bool Save_Structura_Reinforced(int indice);
  void CmdApplicaStrutturaRinforzi_Click();
  void Save_GenerazioneAutomatica(int indice);
  void Load_GenerazioneAutomatica(int indice);
  void GenerateReinforcementLayers();
  void Command6_Click();
  void Fg3_RowColChange(int riga);
  void Fg3_KeyDown(int tasto, bool ctrl);
  QGroupBox* FrameGenerazioneAutomatica = nullptr;
  QLineEdit *TxtGenAI = nullptr, *TxtGenAF = nullptr, *TxtGenPassoY = nullptr, *TxtGenLr = nullptr,
            *TxtGenLf = nullptr, *TxtGenLt1 = nullptr, *TxtGenInterasse = nullptr;
  QComboBox* CmbTiplogie = nullptr;
  QPushButton* CmdGenera = nullptr;
  QPushButton* CmdApplicaStrutturaRinforzi = nullptr;
  QPushButton* Command6 = nullptr;

  // ---- load combinations and analysis options (frm_tipologie_terrarinforzata_analisi.cpp)
  // The colour dialog: the colour chosen from the one given, none when cancelled.
  std::function<std::optional<int32_t>(int32_t)> ScegliColore;
  void Genera_TRV(int indice);
  void Trv_NodeClick(const std::string& chiave);
  void Load_Combination(int indice);
  void Save_Combination1(int indice);
  void Fg33_AfterEdit(bool resistenze);
  void MenuCombinazioni(int id);  // 2114 new, 2115 delete, 2138 regenerate
  void Save_OpzioniAnalisi(int indice);
  QTreeWidget* Trv = nullptr;
  QLineEdit* TxtNomeCombinazione = nullptr;
  QPushButton* CmdColor = nullptr;
  QCheckBox *CheckGEO = nullptr, *CheckSTR = nullptr;
  QComboBox* ComboBoxOpzioniAnalisi = nullptr;
  QLineEdit* FlatEditAngoloRottutaImposto = nullptr;
  QRadioButton *RdbCaricoLimiteTerzaghi = nullptr, *RdBCaricoLimiteHansen = nullptr;
  // ---- geometry, soils, water, surcharges, safety factors and the profile generators ----
  // (frm_tipologie_terrarinforzata_dati.cpp; the controls in frm_tipologie_terrarinforzata_dati.h)
  ControlliDatiTR* Dati = nullptr;
  void Save_Geometry(int indice);
  void Load_Geometry(int indice);
  void Save_Blocchi(int indice);
  void Load_Blocchi();
  void CmdApplicaCoordinateTR_Click();
  void GeneraGeometriaPendenzaCostante();
  void GenerazioneAutomaticaGradoni();
  void Save_SoilData(int indice);
  void Load_SoilData(int indice);
  void CmdSalvaMater_Click();
  void cColor_Click(int indice);
  void Label80_Click();
  void TxtMat1_LostFocus(int indice);
  void Save_Water(int indice);
  void Load_Water(int indice);
  void CmdApplicaFaldaW_Click();
  void Save_Surcharge(int indice);
  void Load_Surcharge(int indice);
  void CmdApplicaSurcharge_Click();
  void FGCarichi_CellButtonClick(int riga, int colonna);
  void Save_Factors_Safety(int indice);
  void Load_Factors_Safety(int indice);
  void CmdApplicaFs_Click();

  // ---- the calculation run, the results page and its charts ----
  // (frm_tipologie_terrarinforzata_risultati.cpp)
  RoutineCalcoloTR RoutineCalcolo = RoutineMotoreTR();  // tests give fakes
  void CmdCalcle_Design_Click();
  QPushButton* CmdCalcle_Design = nullptr;  // on the analysis page
  void CmbCombinazioni_Click(int indice);
  void Command7_Click();
  void Load_Risultati_VerificheGlobali(int tipologia, int combinazione);
  void Load_Risultati_Bloocchi(int tipologia, int combinazione);
  void Picture1_Click(int scheda);
  void Grafici(Chart& grafico, int colonna, const std::string& titolo, const std::string& serie,
               const std::string& titoloAsse);
  void UserControl11_Click();
  QPushButton* Command7 = nullptr;
  QWidget* Frame4 = nullptr;
  QLineEdit* TxtRibaltamento = nullptr;
  QLineEdit* TxtScorrimento = nullptr;
  QLineEdit* TxtCaricoLimite = nullptr;
  QLabel* ImgFr = nullptr;
  QLabel* ImgFs = nullptr;
  QLabel* ImgFQ = nullptr;
  UserGif* UserControl11 = nullptr;
  QWidget* GroupBoxBlocchi = nullptr;
  QLineEdit* TxtBlocchiRibaltamento = nullptr;
  QLineEdit* TxtBlocchiScorrimento = nullptr;
  QLineEdit* TxtBlocchiCaricoLimite = nullptr;
  std::array<Chart*, 6> Grafico{};  // 1..5, inside ChartControl

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The data pages' own controls, page by page, then their wiring and hooks.
  void CostruisciPagineDati();
  void CostruisciPaginaGeometria(ControlliDatiTR& d);
  void CostruisciPaginaTerreni(ControlliDatiTR& d);
  void CostruisciPaginaFattori(ControlliDatiTR& d);
  void CollegaPagineDati(ControlliDatiTR& d);
  void AgganciaPagineDati();
  void AdattaERidisegna();  // the extent, the fit at zoom 0 and the picture
  void CostruisciControlli();
  void CostruisciPagine();
  void InstallaComandi();
  void RegistraComandi();
  void CaricaStileRibbon();
  ReinforcedEarthTypology* TipologiaMostrata();
  void Passo(int numero, const std::function<void()>& azione);
  void AdattaAllIngombro();
  // With a layer highlighted; with dxf also echoed into the open DXF export.
  void DisegnaTipologia(int16_t combinazione, int evidenziato = 0, int16_t dxf = 0);
  void TrascinaPunto(std::vector<VertexTR>& punti, FlexGrid* griglia, int i, double x, double y,
                     bool angolo);
  void SelezionaRinforzo(FlexGrid* griglia, double x, double y);
  void ElasticoSovrapposto(bool riquadro, double x, double y);

  void RegistraComandiChiusura();
  void CostruisciRisultati();
  StatoMotoreTR motore_;
  void RegistraComandiStampa();

  Progetto& p_;
  std::vector<int> passiFalliti_;
  bool chiusuraHaTrasferito_ = false;  // the close command attempted the hand-over
  int pulsantiPremuti_ = 0;
  bool preparandoTab_ = false;

  // The reinforcement and analysis pages.
  void CostruisciPaginaRinforzi();
  void CostruisciPaginaAnalisi();
  void MostraPaginaCombinazioni(const PaginaCombinazioniTR& pagina, bool fg44);
  bool caricandoAnalisi_ = false;
  bool comandoInCorso_ = false;  // a printing, report or DXF command is running
};

// Shows the design window without waiting, building it when none is open; registra (when
// given) gets the new window, which the editor keeps as its secondary window for ScaricaForm.
FRM_TIPOLOGIE_TERRARINFORZATA* MostraTerreRinforzate(Progetto& p,
                                                     const std::function<void(QWidget*)>& registra,
                                                     QWidget* genitore);
// The window open now, null when none.
FRM_TIPOLOGIE_TERRARINFORZATA* FinestraTerreRinforzateAperta();

// The texts of a grid's cells, by row and column; row 0 and column 0 (the headers) only when
// asked, else left empty.
TestiGriglia TestiDiGriglia(const FlexGrid& g, bool intestazioni = false);
// Puts `seconda` right after `prima`, in the same tool-bar area of the window.
void DokToolBarOf(QMainWindow& finestra, QToolBar* prima, QToolBar* seconda);

}  // namespace vardo

#pragma once
// The section editor window: the canvas with its two rulers, the editor's tool state, the load
// sequence, the layout on resize, leaving the current tool, the redraw of the whole scene and
// the refresh after the project changed as a whole. One instance, set as the main window's
// central widget: the ribbon and the status bar stay the main window's, the docked side panel
// belongs to this window.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include "editor/layout_editor.h"
#include "editor/menu_canvas.h"
#include "editor/modo_comando.h"
#include "editor/oggetti_canvas.h"
#include "engine/accelerazione_critica.h"
#include "engine/back_analysis.h"
#include "model/gestione_modello.h"
#include "model/passi_falliti.h"
#include "model/superficie_disegno.h"
#include "platform/superficie_qimage.h"

class QAction;
class QDialog;
class QMenu;
class QTabWidget;
class QVBoxLayout;
class QDockWidget;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardo {

class Canvas;
class MDIForm1;
class FlexGrid;
class RibbonControl;
struct Progetto;

// A ruler: a strip over the canvas with its own back image, which it shows until the next
// canvas redraw draws it again.
class Righello : public QWidget {
  Q_OBJECT
 public:
  Righello(bool orizzontale, QWidget* parent);
  SuperficieQImage& Superficie() { return superficie_; }
  bool Orizzontale() const { return orizzontale_; }
  // The back image takes the widget's size (blank; the user system is kept).
  void AdattaBuffer();

 signals:
  // Pointer over the ruler, in its world units (along the ruler the canvas's).
  void Mosso(int pulsanti, int maiuscole, double x, double y);
  void Rilasciato(int pulsante, int maiuscole, double x, double y);

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool orizzontale_;
  SuperficieQImage superficie_;
};

// Fixed cross scales of the rulers (user units across their thickness).
inline constexpr double kAltezzaHRUL = 15.0;
inline constexpr double kLarghezzaVRUL = 120.0;

// The canvas's two guide lines: the crosshair of the pointer move, and the guide a drag from a
// ruler lays across the canvas.
inline constexpr int kFiguraLineaV = 110;
inline constexpr int kFiguraLineaH = 111;

// The load steps that belong to other parts of the editor (the side panel and its pages, the
// pop-up menus, the works toolbar, the new-project pop-up). Each keeps its place in the load
// sequence; an empty one does nothing.
struct AgganciEditor {
  std::function<void()> EtichettaCarichi;       // load 1: label beside the load scales
  std::function<void()> CombiVistaLegenda;      // load 3: results-view and legend combos
  std::function<void()> CasellaRiempimento;     // load 5: reinforced-earth check box
  std::function<void()> SuggerimentiOpere;      // load 6: works toolbar hints, mode 9
  std::function<void()> SuggerimentoRicalcolo;  // load 8: results page button hint
  std::function<void()> AspettoPannelli;        // load 9: look of the pane manager
  std::function<void(int larghezza)> CreaPannelloLaterale;  // load 10: the docked pane
  std::function<void()> SchedeLaterali;                     // load 11: the side panel's tab strip
  std::function<void()> NascondiMenu;                       // load 14: the works and loads pop-ups
  std::function<void()> GrigliaCoordinate;  // load 22: layout of the coordinates grid
  std::function<void()> CombiPagine;        // load 23: combos of the side pages
  std::function<void()> Load_Prop;          // load 24: the properties page
  std::function<void(int16_t scheda, bool tutte)> Disable_Pinfo;  // side-panel tabs
  std::function<void()> PopupTerreRinforzate;        // load 26: the new-project kind pop-up
  std::function<void()> ToolbarOpere_G;              // release the works toolbar
  std::function<void()> ComboFadeInizializza;        // water-table combo (default below)
  std::function<void()> ComboPiezometriInizializza;  // piezometer combo (default below)
  std::function<void()> DisegnaVincoliRicerca;       // redraw 11: search-constraint markers
  // The client rectangle the docked panes leave free; by default the whole inner area.
  std::function<RettangoloClient()> RettangoloLibero;
  // The section import with penetrometric tests of a named file (mnu_sezionipenetrometrie).
  std::function<void(const std::string& percorso)> SezioniPenetrometrie;
};

// What a file named on the command line runs, by its upper-case extension (".ESP"); a project
// (".STA") is the editor's own. leggi is true when it read the file.
struct LettoreRigaComando {
  std::string estensione;
  std::function<bool(const std::string& percorso)> leggi;
};

// What Inizializza shows in the main window's status bar; the status bar connects them.
struct BarraStatoEditor {
  std::function<void(int pannello, bool premuto)> StatoPannello;     // panels 7 and 8
  std::function<void(int pannello, int immagine)> ImmaginePannello;  // panel 10: 1 or 2
  std::function<bool()> EsistePaneSisma;
  std::function<void(int icona)> IconaPaneSisma;  // 30818 seismic, 30819 not
};

// A window the editor closes before a project is replaced (ScaricaForm).
enum class FinestraSecondaria {
  FRM_ANTEPRIMA,
  FRM_TIPOLOGIE_TERRARINFORZATA,
  FRM_FONT,
  FRM_SECTION,
  grafico2,
  FRM_RINFORZO,
  FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE,
  FRM_TIPOLOGIE_MURI,
  FRM_TIPOLOGIE_TIRANTI,
  FRM_Gradonature,
  FRM_PARAMETRISISMICI,
  FRM_Trincee,
  FRM_OUT_TERRARINFORZATA
};

// A new project as New leaves it, in the display units, program mode and undo switch of
// attuale: the staging project an import fills before it replaces the current one.
Progetto ProgettoNuovoDiAppoggio(const Progetto& attuale);

class FRM_Disegno : public QMainWindow {
  Q_OBJECT
 public:
  explicit FRM_Disegno(QWidget* parent = nullptr);
  ~FRM_Disegno() override;

  // The main window whose combos, boxes and command box the editor fills; nullptr while the
  // main window is not built.
  void ImpostaPrincipale(MDIForm1* principale) { principale_ = principale; }
  MDIForm1* Principale() const { return principale_; }

  // ---- load, layout, leaving a tool, closing the secondary windows ----
  static constexpr int kPassiCaricamento = 26;
  void Form_Load();
  bool Caricato() const { return caricato_; }
  // Called before each load step with its number; a step fails when it throws.
  std::function<void(int passo)> PrimaDelPasso;
  void Form_Resize();
  void Esci_comando();
  void ScaricaForm();
  void RegistraFinestraSecondaria(FinestraSecondaria quale, QWidget* finestra);
  // The point-survey window (command 30964), loaded on first use and after it was closed.
  void MostraRilievo();
  QWidget* Rilievo() const { return rilievo_; }
  // Puts a window that is neither minimised nor maximised over the main window's client area.
  void Resizeform(QWidget* finestra);
  void Form_Activate();
  void Form_KeyDown(int codiceTasto, int maiuscole);
  void Mnu_Visualizza_Zoom_All();
  // Copy (225), paste (226) and mirror (968).
  void Mnu_Modifica_Copia();
  void Mnu_modifica_Incolla();
  void Mnu_Strumenti_Specchia();

  // ---- redraw ----
  void Canvas_Paint_redraw();
  void DrawGrid();
  void DisegnaRighelli(int16_t periodo);
  // The view fit of the canvas to the world window (keeping RapportoScalaSezione).
  void AdattaScalaCanvas();

  // ---- refresh after a project change ----
  void Inizializza();
  // Refill the water-table combo (index FaldaAttiva) and the piezometer combo (the last one).
  void ComboFadeInizializza();
  void ComboPiezometriInizializza();
  // The window steps of the refresh after a project was read (also after an undo).
  void AggiornaDopoCaricamento(Progetto& p, const std::string& riepilogo);

  // ---- members ----
  vardo::Canvas* Canvas = nullptr;
  Righello* HRUL = nullptr;
  Righello* VRUL = nullptr;
  QTabWidget* TabControl = nullptr;  // the side panel's eight pages
  QWidget* PannelloLaterale = nullptr;

  ModoStrumento ModoComando = kModoNessuno;
  std::string EtichettaVertice;
  std::string EtichettaDistribuiti;
  std::string EtichettaConcentrati;
  std::string EtichettaMuro;
  std::string EtichettaTirante;
  std::string EtichettaPalo;
  std::string EtichettaTerraRinforzata;
  std::string AvvisoVersoSezione;
  float LarghezzaSegno = 0.0f;  // world units
  Colore ColoreRiferimenti = 0;
  Colore ColoreXor = 0;
  Colore ColoreSfondoCanvas = 0xFFFFFF;
  int16_t VerticeCorrente = 0;
  int16_t ElementoTrovato = 0;
  int32_t OggettoLineaCorrente = 0;
  int LarghezzaPannelloLaterale = 300;  // pixels, from "DokingPaneWP"
  std::string TestoRiepilogo;           // the last summary line put in the command box
  // Notices of the section rebuild given since the last redraw, shown after it.
  std::vector<AvvisoModello> AvvisiRidisegno;

  AgganciEditor Agganci;
  BarraStatoEditor BarraStato;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void Passo(int numero, const std::function<void()>& azione);
  // A step of the redraw: one that throws is recorded under the line it runs at, and skipped.
  void PassoRidisegno(const std::function<void()>& azione,
                      LuogoSorgente dove = LuogoSorgente::current());
  void Inizializza_FileList();
  void Disable_Pinfo(int16_t scheda, bool tutte);
  void CollocaRighelli();
  void MostraAvvisiRidisegno();

  MDIForm1* principale_ = nullptr;
  QWidget* area_ = nullptr;  // the client area the canvas is laid out in
  bool caricato_ = false;
  bool primaAttivazione_ = false;
  StatoRicostruzioneSezione ricostruzione_;
  std::vector<std::pair<FinestraSecondaria, QPointer<QWidget>>> secondarie_;
  QPointer<QWidget> rilievo_;

  // Project files: new, open, save, save-as, recent files, the command line and the exit.
 public:
  // The flag is the project's modified flag; when still -1 after the question it stopped.
  void Nuovo(Flag& modificato);
  void Apri();
  // False when the dialog was cancelled (nome and posizione then keep their values).
  bool Aprifile(std::string& nome, const std::string& filtro, int16_t& posizione);
  // 0 nothing asked, 6 Yes and saved, 7 No; 2 Cancel, and also when the project is still
  // unsaved after Yes (save-as cancelled, save failed).
  int Salva_YesNo(Flag& modificato);
  // True when the project was written under the chosen name.
  bool Salva_Nome();
  // A new section from the layers of a DXF drawing: the save question, the file, its check,
  // the layer dialog on a staging project, and only once the section was built the new
  // project, marked modified, and the view fit. Cancel or a refused file change nothing.
  void Apri_DXF();
  // The drawn section into a DXF file; false (and a message) when no file was written.
  bool EsportaDisegnoDxf(const std::string& percorso);
  std::string GetFileName(const std::string& proposto, int16_t& posizione);
  void Mnu_File_Apri();
  void Mnu_File_Salva();
  void Mnu_file_rec(const std::string& percorso);
  void Mnu_file_preview();  // command 217
  void OpenCommand(const std::string& rigaComando);
  // Tested in order; the exchange readers fill their rows.
  std::vector<LettoreRigaComando> LettoriRigaComando;
  std::vector<LettoreRigaComando> TabellaLettoriRigaComando();
  // The editor's close at the program's exit; false keeps the program open.
  bool ChiusuraEditor();
  // Captions and availability of the recent entries, then a ribbon update.
  void AggiornaRibbonFile();
  bool ApriDaCartellaProgramma = false;      // set around command 30927
  std::function<void()> PopupNuovoProgetto;  // the project-kind pop-up after command 211
  // The project as last saved, opened or started anew. A canvas release marks the project
  // modified whatever it did, so the save question asks only when the project differs from it.
  void RicordaSalvato();
  bool UgualeAlSalvato() const;

 private:
  void ImpostaTitoloPrincipale(const std::string& titolo);
  bool CaricaFileProgetto(const std::string& percorso);
  std::optional<std::size_t> improntaSalvata_;
  long caricamenti_ = 0;  // projects read by CaricaFileProgetto, to see that an open read one
  // An exchange file of a sibling program read into a new project, which replaces the
  // current one only when the whole file was read: then the view is refitted and, with
  // impostaModo, the program mode, title and settings name become the file kind's. A
  // malformed file gets a message naming the place and changes nothing. QLN, HZT and RPX
  // files, by their extension row (".QLNTOVARDO", ...).
  bool ImportaFileScambio(const std::string& estensione, const std::string& percorso,
                          bool impostaModo);
  // The ground profile rebuilt over the wall crests, as a loaded project shows it.
  void ProfiloSopraMuri();
  void ApriProgettoRilasciato(const std::string& percorso);

 public:
  // Files dropped on the canvas at the world point (x, y): the first one is opened by its
  // extension, with its letter case: a project, a test placed at the point, a Termola file.
  void Canvas_OLEDragDrop(const std::vector<std::string>& percorsi, float x, float y);
  // Command 31034, after the new project: a Termola file picked and imported.
  void Importa_Termola();
  // The test-reader hook's work: the test appended, the project marked changed and a snapshot
  // taken; a missing file gets text 770, records the test cannot take one message.
  void ApriProvaPenetrometrica(const std::string& percorso, float x, float y);
  // The section file of in-situ tests: the file asked for when the path is empty (the chosen
  // one returned through it); text 770 for a missing file; the project changes only once the
  // whole file was read; the view fitted, not redrawn.
  void mnu_sezionipenetrometrie(std::string& percorso);
  // Command 1099: a new project, the section file of in-situ tests, the view fitted and redrawn.
  void Mnu_file_Importa_Penetrometrie();
  // Command 253 after the new project: a text section file, its profile checked in the vertex
  // table, its outlines made walls, piles and reinforced-earth blocks.
  void Importa_Morvanti();

 private:
  // Side panel, coordinates page and the line commands of the profile and the strata
 public:
  QDockWidget* DockPannello = nullptr;  // PannelloLaterale points to it
  QWidget* PictureTABin = nullptr;
  // The filler each page runs when its tab is selected; the pages' own work sets them.
  std::array<std::function<void()>, 8> RiempiPagina;
  QWidget* Pict_Coordinate = nullptr;
  QLabel* SSPanel2 = nullptr;
  FlexGrid* Fg2 = nullptr;
  QPushButton* Cmd_Applica_Coord = nullptr;
  QLineEdit* TxtTipo = nullptr;
  void InstallaPannelloLaterale();
  void AbilitaSchede(int16_t scheda, bool blocca);  // Disable_Pinfo
  void SelezionaScheda(int n);
  void CambioPagina(int n);
  void ConfigurazioneVersione();
  void LayoutPannello();
  // The wheel's zoom step; with the pointer's world point that point stays where it is.
  void ZoomRotellaCanvas(int delta, bool sulCanvas, std::optional<Punto> puntatore = std::nullopt);
  void Riempi_fg2();
  void Svuota();
  void Fg2_AfterEdit(int r, int c);
  void Cmd_Applica_Coord_Click();  // the end of every line input
  void Mnu_ProfiloG(int16_t& fase);
  void VerticiStratiGraf(int16_t& fase);
  void Mnu_Profilonum();    // command 258: the profile's vertex table
  void MnuVerticiStrati();  // command 261: the chosen boundary line's vertex table
  // The ground profile's vertex table, then the view fitted to the model.
  void TabellaProfiloEAdatta();
  void StratoTraslaXY();  // key T: shifts the interior vertices of one or every boundary line
  void UpdateLayer();
  void Trasla_Section(const std::string& asse);

  // Water tables, piezometric lines and piezometers (the water tab)
 public:
  void Mnu_Falda(int16_t& fase);         // -1 starts, 0 ends the input of the chosen water table
  void Mnu_Numerico_Falda();             // 259: the active water table's vertex table
  void Mnu_Falde_Numero();               // 31105
  void FaldaPianoCampagna();             // 30931
  void Trasla_Falda();                   // 245 and the trench window's button
  void GeneraFaldeAbbassate();           // key W: copies of table 1 lowered in steps
  void Mnu_Piezometri_Numero();          // 31106
  void FaldeDaPiezometriID();            // 31107
  void NumeroPiezometriche();            // 1033
  void Mnu_Piezometrica(int16_t& fase);  // -1 starts, 0 ends the chosen piezometric line
  void CoordPiez();                      // 1038
  void Mnu_PiezometricaStrato();         // 99: the chosen line takes the stratum shown
  void SceltaPiezometrica();             // 111: shows the chosen line's stratum

  // Free-form origin surfaces (the surfaces tab)
 public:
  void NumeroSq();                  // 925
  void SceltaSuperficie();          // 114
  void G_Qualsiasi(int16_t& fase);  // -1 starts the input of the chosen surface
  void CoordSQ();                   // 742
  void MnucolorSupQ();              // 588
  void Aggiorna_ComboSuperficie();  // after the surface generator (1043)

  // Analysis run
 public:
  void AnalisiID();
  void RicercaQualsiasiID();  // command 30947
  void MostraElencoDati();    // command 279: the list, not modal
  // Milliseconds of the clock that paces the search display; tests put a fake one in.
  std::function<double()> OrologioAnalisi;
  // The DEM results window, shown modally (after a DEM run and on Ctrl+Q).
  std::function<void()> FinestraDEM;
  // Called at each tick of the search display, once the figure and the line are shown.
  std::function<void()> DuranteAnalisi;
  // Called once a run has ended, whatever it found (the windows that list results refill).
  std::function<void()> FineAnalisi;
  // Replaces engine calls of the run (tests).
  const struct MotoreAnalisi* MotoreAnalisiSostitutivo = nullptr;
  QPointer<QDialog> ElencoDatiAperto;
  // Charts: command 1018 (the per-slice chart of the current surface) and 790 (back analysis).
  void MostraGraficoConci();
  void MostraAnalisiARitroso();
  // Replaces the engine's back analysis of surface k (tests); empty: the engine.
  std::function<std::optional<std::vector<CoppiaRitroso>>(int16_t)> MotoreRitroso;
  // The critical acceleration of the current circle or of a chosen free-form surface, shown;
  // avvio -1 then starts the displacement program with it (command 2001), 0 does not (31041).
  void Displacement(::vardo::Canvas* superficie, int16_t& avvio);
  // Replace the engine's Kc of circle k and of free-form surface k (tests); empty: the engine.
  std::function<AccelerazioneCriticaRisultato(int16_t)> MotoreKcCerchio;
  std::function<AccelerazioneCriticaRisultato(int16_t)> MotoreKcQualsiasi;
  // Where the displacement program's folder is looked for; empty: the program's own folder.
  std::string CartellaProgrammaSpostamenti;
  // Shift+H: a QLN exchange file chosen in the open dialog replaces the project, whose mode
  // then becomes that of QLN models.
  void ApriFileQLNScelto();

 private:
  struct LavoroQualsiasi* lavoroAnalisi_ = nullptr;  // of the run on, for Esc's DEM stop
  friend class FiltroAnalisi;

  // Command dispatch and command states
 public:
  void DoAction_Excute(RibbonControl& controllo);
  void DoAction_Update(RibbonControl& controllo);
  void Mnu_Grafico_Superficie_Circolare();
  void Mnu_Grafico_Superficie_Qualsiasi();
  // The control whose command is running (combo and edit-box texts); null between commands.
  RibbonControl* ControlloCorrente() const { return controlloCorrente_; }
  // Selects a page of the side panel and, when asked, activates the docked pane; the side
  // panel installs its own. Empty: the page of TabControl and the pane shown.
  std::function<void(int pagina, bool attiva)> SelezionaPannello;
  // The side-panel refresh after the surface type changed.
  std::function<void()> AggiornaPannello;
  // The redraw the commands ask for; empty = Canvas_Paint_redraw.
  std::function<void()> RidisegnoComando;
  float CopiaDimensioneFont = 0.0f;
  void RidisegnaComando();
  void PaginaPannello(int pagina, bool attiva);

 private:
  RibbonControl* controlloCorrente_ = nullptr;

  // Canvas pointer: press, move and release of the view tools and the line input
 public:
  void InstallaPuntatore();
  void Canvas_MouseDown(int pulsante, int maiuscole, double x, double y);
  void Canvas_MouseMove(int pulsanti, int maiuscole, double x, double y);
  void Canvas_MouseUp(int pulsante, int maiuscole, double x, double y);
  // Adds the point to the points being entered, in x order, and writes its grid row.
  void Insert_Vertexpsf(float x, float y, int16_t controllo);
  // The press point and the last pointer position the tools share (world units).
  struct AncoraPuntatore& AncoraStrumento();

  // Raster images (modes 0 and 138), in-situ tests and the elevation marks (mode 132)
  int16_t ImmagineCorrente = 0;  // picked raster image, 0 none
  int16_t ManigliaCorrente = 0;  // its grabbed handle: 1-4 a corner, 5 the whole image
  int16_t ProvaCorrente = 0;     // picked in-situ test, 0 none
  // Raster editing, a setting of the running program: selected images show their handles.
  int16_t ModificaRaster = 0;
  // Toggles the mark of the vertex at the point (pick tolerance); its index, 0 none.
  int32_t SelectNodeQ(float x, float y);
  int16_t FindImage(float x, float y);
  // The picked image's grabbed corner, or the whole image, follows the pointer.
  void ResizeBitmap(float x, float y);
  // Deselects every raster image and test.
  void Desel();

  // Drawing objects: the points clicked for the object being drawn, the picks of mode 0 (0 none)
  // and the tools 139 to 145.
  PuntiOggettoBuffer PuntiOggetto;
  int16_t NumeroPuntiOggetto = 0;
  int16_t PrimoPuntoInserito = 0;  // -1 from an object's first press to its end, and in 145
  int32_t OggettoCerchioCorrente = 0;
  int32_t OggettoTestoCorrente = 0;
  int32_t VerticeOggettoCorrente = 0;  // vertex of the picked line, 0 = the whole object
  // Shows a drawing object's property dialog modally; empty: exec().
  std::function<void(QDialog& dialogo)> MostraDialogoOggetto;
  void StorePol(float x, float y);
  void InitPol();
  void AddRect(float x, float y);
  void AddPolig();
  void AddPolyLine();
  void AddCircle(float x, float y);
  void InsertTxtByMouse(double x, double y);
  int32_t FindLine(double x, double y);
  int32_t FindCircle(float x, float y);
  int32_t FindText(double x, double y);
  bool CheckTextCorner(double x, double y);
  // With salva set the picked text moves by the drag from the anchor; otherwise only its moved
  // outline is shown.
  void MoveText(float x, float y, bool salva);
  void ResizeText(float x, float y);
  void Mnu_ElinaTesti();
  // The picked positions name objects of the collection as it was: any change of it drops them.
  void AzzeraOggettiPresi();
  void MostraDialogo(QDialog& dialogo);
  void InstallaOggettiDisegno();

  // Centre-grid page: writes the four edges of a grid dragged on the canvas into the page's
  // fields (left, bottom, right, top); empty while the page is not built.
  std::function<void(float, float, float, float)> ScriviBordiMaglia;

  // Centre-grid and analysis-options pages
 public:
  void InstallaPagineAnalisi();
  void Load_Maglia_Centri();
  void CmdOkMaglia_Click();  // writes the grid page back and redraws
  void Load_Opzioni_Analisi();
  void CmdApplicaOpzioniAnalisi_Click();  // writes the options page back, no redraw
  QWidget* Pict_Maglia = nullptr;
  QWidget* Pict_OpzioniAnalisi = nullptr;
  struct ControlliPagineAnalisi* ControlliAnalisi = nullptr;  // owned by the editor

  // Search-constraints page (tab 5) and the reinforced-earth check commands 2160, 2161, 30816
 public:
  void InstallaPaginaVincoli();
  void Load_Vincoli();
  // The click of the option of a search kind (OptVAutomatic ... OptV1PSerie).
  void OpzioneVincolo_Click(int tipo);
  void CmdApplicaVincoli_Click();
  void VerificaPuntiRinforzi();
  void VerificheCompound();
  void AzzeraSerieVincoli();
  // Command 2163: the compound checks, shown without waiting; empty until that dialog is built.
  std::function<void()> MostraVerificheComposite;
  QWidget* Pict_Vincoli = nullptr;
  struct ControlliVincoli* Vincoli = nullptr;  // owned by the editor

  // Works page (tab 3) and its toolbar
 public:
  void InstallaPaginaOpere();
  // Refreshes the page from the project; a failing step is reported and the next one runs.
  void Load_Tipologie();
  // A toolbar button by its key ("MURO_I" ... "TERRA_C"); an unknown or disabled one does nothing.
  void Toolbar_Opere_ButtonClick(const std::string& chiave);
  // An unplaced wall of the type chosen in CmbMuri; nothing without a chosen type.
  void InsertWall();
  // Every toolbar button released and the state frame hidden: the canvas calls it when a works
  // command ends or a work has been placed.
  void ToolbarOpere_G();
  void CmdApplicaOpere_Click();
  void PushButtonRiprofila_Click();
  // 1 walls, 2 reinforced earth, 3 piles, 4 anchors: the type editor, then the page refreshed.
  void LblTipologieOpere_Click(int indice);
  QWidget* Pict_Opere = nullptr;
  struct ControlliOpere* PaginaOpere = nullptr;  // owned by the editor
  // The reinforced-earth window, shown without waiting; empty until that window is built.
  std::function<void()> FinestraTerraRinforzata;

  // Loads page (tab 4)
 public:
  void InstallaPaginaCarichi();
  // Both public: the canvas load tools refill the grids after an insertion or a removal.
  void Load_Carichi_Concentrati();
  void Load_Carichi_Distribuiti();
  void CmdApplicaDistriBuiti_Click();
  void Fg2_Cancella_Riga(FlexGrid& griglia);
  // An empty distributed load at the end of the list, for the canvas to fill (command 381).
  void Insertdistr();
  QWidget* Pict_Carichi = nullptr;
  struct ControlliCarichi* Carichi = nullptr;  // owned by the editor

  // Canvas pointer: handlers by tool mode, the vertex tools, the centre grid, the cursor and
  // the canvas context menu
 public:
  // The handlers by mode; a mode without one does nothing until its release's tail.
  std::shared_ptr<class TabellaGestoriPuntatore> GestoriPuntatore;
  // Mode 0's pick chain, in order: an entry whose press picks something ends the press; with
  // the left button alone its move drags what it picked; every release of mode 0 reaches it.
  std::vector<std::shared_ptr<class GestorePuntatore>> CatenaSelezione;
  int16_t mostraAssi = 0;       // the crosshair lines follow the pointer
  int16_t RinforzoAssegna = 0;  // canvas clicks give coordinates to the reinforcement editor
  int16_t AgganciaRinforziProfilo = 0;
  // The reinforcement editor's row that takes a pressed point (raw, world units); empty while
  // that editor is not built.
  std::function<void(float x, float y)> AssegnaCoordinateRinforzo;
  // The first two fields of the search-constraints page, given a left press while the page is
  // shown (rounded to 2 decimals); empty while the page is not built.
  std::function<void(float x, float y)> ScriviVincoliPuntatore;
  void Scelta_Cursore();
  void ResetPopupMenu();
  void Pulsante_Destro();
  void Insert_Maglia(float x1, float y1, float x2, float y2);
  void OutCoord_Sup();
  // -1 when this move dragged a point of the buffer, else 0.
  int16_t Move_Vertex(float xGrezzo, float yGrezzo, float x, float y, int pulsanti);
  void TrascinaVertice(int16_t i, float x, float y);
  // The hover of the delete modes: the point under the raw pointer into VerticeCorrente.
  void CercaVerticeCorrente(float xGrezzo, float yGrezzo);
  // Removes point i (nothing outside 1..n) and refills the coordinates grid.
  void EliminaPuntoCoordinate(int16_t i, int16_t& n, std::vector<float>& xs,
                              std::vector<float>& ys);
  void Delete_All_Vertex(float x1, float y1, float x2, float y2, int16_t& n, std::vector<float>& xs,
                         std::vector<float>& ys);

 private:
  void SincronizzaModoPuntatore();
  // What the handler of the current mode reaches while one of its hooks runs.
  struct ContestoPuntatore ContestoStrumento();
  // The tool of the last pointer event is left; the pointer follows the current mode.
  void LasciaStrumento();

 public:
  // Esc and the canvas keys reach the current tool first.
  void AnnullaStrumento();
  bool TastoStrumento(int codice, int maiuscole);

 private:
  void ScriviRigaVertice(int16_t i);
  void InstallaStrumentiRaster();
  int32_t modoPuntatore_ = 0;  // the mode the last pointer event ran in

  // Results synthesis page (side-panel tab 7)
 public:
  struct PaginaSintesi* Sintesi = nullptr;
  void InstallaSintesi();
  void RiempiSintesi();
  void RicalcolaSup();
  void MostraMagliaCentri();
  void MostraMappaFattori();
  void MostraIsolinee();
  void MostraMappaColori();
  // The reduced-report box follows RelazioneRidotta (activation, a project opened).
  void AggiornaRelazioneRidotta();
  // The colour-map and isolines settings window, modal.
  void FinestraMappaColori();
  // The hints of the recompute boxes: a box's hint is its text when it takes the focus; a new
  // safety factor refreshes the radius box's hint.
  void TxtRicalcolaXc_GotFocus();
  void TxtRicalcolaYc_GotFocus();
  void TxtRicalcolaRc_GotFocus();
  void TxtRicalcolaFs_Change();
  // Tool mode 146: the result of the grid centre within a quarter step of the raw pointer
  // (display units) becomes the surface shown, with its values in the recompute boxes.
  void VIEW_FS(float x, float y);

 private:
  void ApplicaVistaSintesi(int posizione);
  // The page's parts: each builds or wires one group of its controls.
  void CostruisciConteggiSintesi(PaginaSintesi& g, QWidget* pagina, QVBoxLayout* colonna);
  void CostruisciVisteSintesi(PaginaSintesi& g, QWidget* pagina, QVBoxLayout* colonna);
  void CostruisciRisultatiRicercaSintesi(PaginaSintesi& g);
  void AgganciaSintesi(PaginaSintesi& g);
  void CollegaVisteSintesi(PaginaSintesi& g);
  void CollegaRicalcoloSintesi(PaginaSintesi& g);
  void CollegaRisultatiRicercaSintesi(PaginaSintesi& g);

  // Display-properties page (tab 0) and the strata-label placement
 public:
  void InstallaProprieta();
  void Load_Prop();
  void CmdLegende_Click();
  // "R" back to automatic places, "A" aligned left of the view, "AD"/"AR" right of it.
  void Mnu_Legenda(const std::string& modo);
  QWidget* Pict_Proprieta = nullptr;
  struct PaginaProprieta* Proprieta = nullptr;  // owned by the editor

  // Notification pop-ups, drawing aids, help and the window operations other windows call
 public:
  void InstallaAiuti();
  class PopupNotifiche* PopupControl = nullptr;  // PopupControl(0)
  void PopupTerreRinforzate();                   // the new-project pop-up; none in modes 9 and 11
  void Popup_Tower();
  void Popup_Gestione_Prove();
  void Popup_Quote(int16_t& indice);
  void PopupControl_ItemClick(int indice, int id);
  // The icon file of the data folder at the size; a null icon when it cannot be read.
  QIcon LoadIcon(const std::string& nome, int32_t& larghezza, int32_t& altezza);
  // The drawing-aids dialog, modal; then the status bar's grid and snap panes grey when off.
  void MostraAiutiDisegno();
  void MnuHelp();
  // C the contact page, S the support page (any case; the text is upper-cased); else nothing.
  void Contatti_SP(std::string& tipo);
  // True when a top-level window carries the tag (its dynamic property "Tag").
  bool Find_Form(const std::string& titolo);
  // Opens the project when the file exists; otherwise nothing changes.
  void ExDefaultOpen(const std::string& percorso);
  void mnuescicomando_Click();
  QMenu* mnuesci = nullptr;
  QAction* mnuescicomando = nullptr;  // leaves the current tool

  // Loads, in-situ tests, the two legends and the centre grid on the canvas (modes 125-131,
  // 134, 135, 147) and the commands that enter them
 public:
  // The hover of the find and delete modes at the raw pointer: the load into ElementoTrovato,
  // its row selected in its grid.
  void TROVA_Q(float x, float y);
  void Trova_F(float x, float y);
  // Mode 125's preview at the raw pointer: the load being placed follows the ground.
  void Insert_Q(float x, float y);
  // Flag 3 places (the distributed load at the point, a new point load there), flag 2 deletes
  // ElementoTrovato; the grid of the kind is refilled.
  void Insert_Qup(int16_t flag, float x, float y);
  void insert_Fup(int16_t flag, float x, float y);
  // Flag 3: the file dialog, then the test reader places the test at the point.
  void Insert_ProvePN(int16_t flag, float x, float y);
  int16_t FinDProva(float x, float y);
  // The picked test's outline with its top-left corner at (x, y); the test follows.
  void RectProva(float x, float y, int16_t prova);
  void MoveProva(float x, float y, int16_t prova);
  void MoveMaglia(float x, float y);
  void MOVE_LEGEND(float xGrezzo, float yGrezzo, float x, float y, int pulsanti);
  int16_t CercaLegendaStrato(float x, float y);
  // The distributed load command 381 appended leaves the list when mode 125 ended without its
  // placing release; the Rimuovi form removes it whatever the mode.
  void AbbandonaCaricoInPosa();
  void RimuoviCaricoInPosa();
  // Reads a test file and places the test at the point, the reader's own messages included;
  // empty until the reader is built.
  std::function<void(const std::string& percorso, float x, float y)> Open_Prova_Penetrometrica;
  float FineCaricoX = 0.0f, FineCaricoY = 0.0f;        // world units
  float XSecondoAngolo = 0.0f, YSecondoAngolo = 0.0f;  // the grid's upper right while dragged
  int16_t LegendaStratoCorrente = 0;
  int16_t CaricoInPosa = 0;  // the distributed load not yet placed, 0 none

  // Delete commands and the raster commands 228 and 935
 public:
  // The picked image (or else test) and every selected drawing object; redraw and snapshot.
  void mnuelimina_Click();
  // The delete-all items of the delete tools' menus: each with its undo snapshot, the loads or
  // works page refilled when shown, then text 934.
  void mnudeltemuri_Click();
  void mnudeleteterre_Click();
  void mnudeltepali_Click();
  void mnudeltetiranti_Click();
  void mnudeleteallad_Click();
  void mnudeleteallload_Click();
  void mnudeleteprove_Click();
  void mnudeletecolonne_Click();
  void Mnu_Strumenti_Cancella_Bmp();  // command 228
  void ModificaRaster_Click();        // command 935: the raster tool and its edit flag
  // Command 606: a picture file appended at the canvas's lower-left corner, then its
  // calibration shown without waiting for it.
  void Mnu_ImportRaster();
  // The picked image's calibration, modal; nothing without a picked image.
  void mnuraster_Click();
  // The open calibration dialog, for the tests; null when none.
  class FRM_Calibrazione_Raster* CalibrazioneAperta() const {
    return calibrazione_;
  }
  void RegistraComandiElimina();
  // The tests tool's right-click menu: "1066" with the removal of every test, "1068" with the
  // removal of every test's strata.
  QMenu* mnuprovecolonne = nullptr;
  // The canvas's Delete key: the question 31018, then mnuelimina_Click on Yes.
  void Canvas_Elimina();

 private:
  void SvuotaTutti(int elenco, bool avvisa);
  class FRM_Calibrazione_Raster* ApriCalibrazione(int16_t immagine);
  class FRM_Calibrazione_Raster* calibrazione_ = nullptr;
  void InstallaStrumentiCarichi();
  bool CaricoInPosaValido() const;

  // Canvas keyboard, the editor's pop-up menus and the ruler reference lines
 public:
  // The canvas keys, the menus below and the rulers' pointer handlers.
  void InstallaTastiera();
  // Builds the menus with their stored captions (the window's translation gives them their texts).
  void InstallaMenuEditor();
  void Canvas_KeyDown(int16_t codiceTasto, int16_t maiuscole);
  void Canvas_KeyUp(int16_t codiceTasto, int16_t maiuscole);
  // A menu of ribbon commands at the pointer, run through the dispatcher as the ribbon runs
  // them (the canvas context menu and the key menus).
  void MostraMenuComandi(const std::vector<VoceMenuCanvas>& voci);
  // Shift+H: the exchange-file reader; empty until that reader is built.
  std::function<void()> ApriFileQLN;
  // The menus of the delete tools and of the raster tool, shown by Pulsante_Destro.
  QMenu* mnum = nullptr;
  QMenu* mnuta = nullptr;
  QMenu* mnup = nullptr;
  QMenu* mnut = nullptr;
  QMenu* mnud = nullptr;
  QMenu* mnul = nullptr;
  QMenu* mnumodifica = nullptr;
  QAction* mnuelimina = nullptr;
  QAction* mnuraster = nullptr;
  QMenu* mnurif = nullptr;
  QAction* mnurifxdelete = nullptr;
  QAction* mnurifydelete = nullptr;
  void HRUL_MouseMove(int pulsante, int maiuscole, double x, double y);
  void VRUL_MouseMove(int pulsante, int maiuscole, double x, double y);
  void HRUL_MouseUp(int pulsante, int maiuscole, double x, double y);
  void VRUL_MouseUp(int pulsante, int maiuscole, double x, double y);
  void RulersRiferimentoX();
  void RulersRiferimentoY();
  void mnurifxdelete_Click();
  void mnurifydelete_Click();
  // Where the guide lines were left (world units): what the coordinate prompt offers.
  float LineVX = 0.0f;
  float LineHY = 0.0f;
  // Shows a menu and waits until it closes; tests answer in place of the person (the action
  // returned is triggered when shown and enabled; null chooses nothing).
  std::function<QAction*(QMenu&)> RispostaMenu;

 private:
  void AttendiMenu(QMenu& menu);
  void Riferimento(bool verticale);
  void RilascioRighello(bool verticale, int pulsante);
  void CancellaRiferimenti(bool verticali);

  // Works on the canvas: walls, reinforced-earth blocks, piles and anchors (modes 113-124)
 public:
  // Mode 113's move: the wall being placed follows the (snapped) pointer as an outline; x, y
  // become the point used.
  void Insert_wall(float& x, float& y);
  // Mode 114's move: the wall under the raw pointer is shown; the left drag moves it with the
  // piles and anchors hanging on it.
  void Move_Wall(float x, float y, float xGrezzo, float yGrezzo, int pulsanti);
  // The releases: flag 3 places, flag 2 deletes ElementoTrovato.
  void GST_MURO(int16_t flag, float x, float y);
  void GST_TERRAM(int16_t flag, float x, float y);
  void GST_PALO(int16_t flag, float x, float y);
  void GST_TIRANTE(int16_t flag, float x, float y);
  // Kind 1 drags, kind 2 only finds, the pile or anchor under the raw pointer.
  void Gestisci_Palo(int16_t tipo, float x, float y, float xGrezzo, float yGrezzo, int pulsanti);
  void Gestisci_Tirante(int16_t tipo, float x, float y, float xGrezzo, float yGrezzo, int pulsanti);
  void Modifica_TerraMesh(int16_t& trovato, float x, float y, int pulsanti);
  void Posiziona_Opera(float x, float y, int16_t& segmento, float& xo, float& yo);
  // The wall mode 113 appended and has not placed yet leaves the list when the mode ends
  // another way.
  void AbbandonaMuroInPosa();
  int16_t MuroInPosa = 0;  // 0 none
  // The reinforcement-elements window a block insert without typology opens, modal; empty
  // until the tool windows are installed.
  std::function<void()> FinestraRinforziModale;

 private:
  void InstallaStrumentiOpere();
  bool MuroInPosaValido() const;
  void MostraStatoOpera(long numero, float x, float y, int16_t attivo, int decimali);
};

// The help topic of a program mode: 800 sections, 1680 reinforced earth, else the default 0.
int32_t ArgomentoGuidaPerModo(int32_t modo);
// What F1 opens in the main window: the mode's topic, else the page of the side-panel tab shown.
int32_t ArgomentoGuidaF1Editor(int32_t modo, int scheda);

// Builds the editor, makes it the main window's central widget and installs the hooks the
// project loader and the model routines call (refresh after a load, canvas redraw).
FRM_Disegno* InstallaEditor(MDIForm1& principale);

// The commands of this window (view, edit, surfaces, analysis options, report settings), and
// every other ribbon command whose work is still to come, shown as not yet available.
void RegistraComandiNonDisponibili();
// Suggestions, service links and the update download.
void RegistraComandiServizi(FRM_Disegno& editor);
void RegistraComandiVista(FRM_Disegno& editor);

// Command 257 and the soil editor's hooks (undo snapshot, pore-pressure window).
void RegistraComandiTerreni(FRM_Disegno& editor);

// The type editors' hooks: the undo snapshot and the analysis guard.
void RegistraOpere();

// The side panel and the commands of the ground profile and the strata lines.
void RegistraComandiPannello(FRM_Disegno& editor);
// Command 31034, the test-file reader and the files dropped on the canvas.
void RegistraComandiScambio(FRM_Disegno& editor);
// Commands 1099 and 253 (the section imports) and the ".esp" hook of the open commands.
void RegistraComandiSezioni(FRM_Disegno& editor);

// Commands 258 and 261: the vertex tables of the profile and of the chosen boundary line.
void RegistraComandiTabelleVertici(FRM_Disegno& editor);

// The commands of the water tab (water tables, piezometers, piezometric lines).
void RegistraComandiFalde(FRM_Disegno& editor);

// The commands of the surfaces tab that enter free-form origin surfaces.
void RegistraComandiSuperfici(FRM_Disegno& editor);

// Commands 604 (run the analysis), 279 (data check) and 30947 (free-form surface search).
void RegistraComandiAnalisi(FRM_Disegno& editor);
// Commands 31041 and 2001, and the Shift+H reader of QLN files.
void RegistraComandiAccelerazione(FRM_Disegno& editor);

// The one editor of the running program; nullptr before InstallaEditor.
FRM_Disegno* frmDisegno();

// Commands 302 (calculation report) and 31126 (its theory sections).
void RegistraComandiRelazione(FRM_Disegno& editor);

// Commands 216 (printer set-up) and 217 (print preview).
void RegistraComandiStampa(FRM_Disegno& editor);

// Commands 225 (copy the picture), 226 (paste a background picture) and 968 (mirror), and the
// main window's command-box hooks into the editor.
void RegistraComandiModifica(FRM_Disegno& editor);

// Commands 1018 (per-slice chart) and 790 (back analysis).
void RegistraComandiGrafici(FRM_Disegno& editor);

// Command 252 and the status bar's seismic panel: the general-data form.
void RegistraComandiDatiGenerali(FRM_Disegno& editor);

// Commands 254 (new section from DXF layers) and 304 (export of the drawing to DXF).
void RegistraComandiDxf(FRM_Disegno& editor);
void RegistraComandiRilievo(FRM_Disegno& editor);

// Commands 31121 (reinforcement elements), 110 (the piezometer chosen in the ribbon's combo) and
// 1101 (test-graph options).
void RegistraComandiStrumenti(FRM_Disegno& editor);

// Commands 97 (slope template), 698 (benching), 31042 (excavation), 2043 (tower template) and
// the click of tool mode 148; after the pointer handlers are installed.
void RegistraComandiGeneratori(FRM_Disegno& editor);

}  // namespace vardo

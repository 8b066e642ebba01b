/*
 * Builds and runs the reinforced-soil window, with data pages on the left and a drawing with chart
 * tabs on the right. The constructor creates controls and commands, then Form_Load fills them in
 * numbered steps that can fail one by one without stopping the rest. The first show leads to
 * Form_Activate, which fits the drawing to the current type and paints it; later resizes fit it
 * again. Much of the state, such as the current type and the drawing scale, lives in shared
 * objects outside the window. Closing stores the geometry before unloading. MostraTerreRinforzate
 * keeps one window at a time and sets the order of load, registration and show.
 */
#include "reinforced/frm_tipologie_terrarinforzata.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/archivio_rinforzi.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/tipologia_tr.h"
#include "shell/avvio.h"
#include "shell/barra_stato.h"
#include "shell/guardia_analisi.h"
#include "shell/icone_comandi.h"
#include "shell/stato_shell.h"

namespace vardo {

namespace {

// The one open window, or null. Being a QPointer it clears itself when the window is destroyed.
QPointer<FRM_TIPOLOGIE_TERRARINFORZATA>& finestraAperta() {
  static QPointer<FRM_TIPOLOGIE_TERRARINFORZATA> f;
  return f;
}

QString T(int32_t id, const std::string& predefinito = {}) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// The window's own unit, 1/1440 inch, in logical pixels.
int DaTwip(const QWidget& w, int twip) { return twip * w.logicalDpiX() / 1440; }
// Integer arithmetic drops the fraction. At 96 dpi a pixel is 15 units, so 100 pixels give 1500. A
// resolution of zero returns the pixels unchanged instead of dividing by zero.
int InTwip(const QWidget& w, int pixel) {
  return w.logicalDpiX() > 0 ? pixel * 1440 / w.logicalDpiX() : pixel;
}

// Listed in the order of the data tabs: entry k gives tab k its text, its icon and its tag. There
// must be an entry for each page in PagineDati, as Form_Load indexes this by tab.
constexpr int kPagineDati[] = {442, 2078, 527, 955, 2069, 2080, 2084, 604, 2137};

struct SchedaGrafico {
  int id;
  const char* predefinito;
};
// Also in tab order, the drawing first and then ChartControl[1] onwards. Adding a chart tab needs
// an entry here, since Form_Load reads one for each tab.
constexpr SchedaGrafico kSchedeDestra[] = {{2037, "Geometria"},
                                           {30977, "Spinta sul rinforzo"},
                                           {2041, "Fattore sicurezza sfilamento"},
                                           {30924, "Fattore sicurezza rottura"},
                                           {2110, "Resistenza allo sfilamento"},
                                           {31010, "Resistenza ultima materiale"}};

QMenu* MenuPopup(QWidget* genitore, std::initializer_list<std::pair<int, const char*>> voci) {
  auto* m = new QMenu(genitore);
  for (const auto& [id, predefinito] : voci) {
    // The id is stored twice: as the action's data, by which Form_Load finds an entry again, and
    // as the text id property that the window and the data pages carry too.
    QAction* a = m->addAction(T(id, predefinito));
    a->setData(id);
    a->setProperty(kProprietaIdTesto, id);
  }
  return m;
}

// Calling an empty std::function throws, and inside Passo that would be reported as a failed step.
// With this check a hook that nobody has set simply does nothing.
void Chiama(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

FRM_TIPOLOGIE_TERRARINFORZATA::FRM_TIPOLOGIE_TERRARINFORZATA(Progetto& p, QWidget* parent)
    : QMainWindow(parent), p_(p) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::Window);
  setObjectName("FRM_TIPOLOGIE_TERRARINFORZATA");
  setProperty(kProprietaIdTesto, 719);
  // The vardo:: prefix is needed because the member of the same name hides the function.
  CartellaDati = vardo::CartellaDati(QCoreApplication::applicationDirPath().toStdString()).string();
  CartellaUtente = CartellaPreferenze();
  // Kept as a replaceable function. It reads the two folders when it is called, not now, so a
  // later change to them takes effect.
  CaricaArchivio = [this](Progetto& progetto) {
    return CaricaArchivioRinforzi(progetto, CartellaDati, CartellaUtente);
  };
  CostruisciControlli();
  InstallaComandi();
  RegistraComandiChiusura();
  RegistraComandiStampa();
  // The help key opens the help page of the data page in view; the water page has none of its own.
  ImpostaGuidaF1(this, [this] {
    const int32_t a = ArgomentoGuidaPaginaTR(TabControl2 ? TabControl2->currentIndex() : 0);
    return a != 0 ? a : 1680;
  });
}

FRM_TIPOLOGIE_TERRARINFORZATA::~FRM_TIPOLOGIE_TERRARINFORZATA() {
  // Clears the pointer before the members are destroyed, so the window can no longer be found
  // while it is being taken down. The test leaves the pointer alone if it already refers to
  // another window.
  if (finestraAperta() == this) finestraAperta() = nullptr;
}

// Creates the widgets with empty tab titles, which Form_Load fills in later. The page builders at
// the end come after the pages, grids and canvas exist.
void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciControlli() {
  // The load builds the ribbon's contents and shows it (CreateRibbon); the pop-up menus go
  // through it from the start.
  CommandBars = new Ribbon(this);
  CommandBars->hide();
  connect(CommandBars, &Ribbon::Execute, this,
          [this](RibbonControl& c) { CommandBars_Execute(c.Id()); });

  auto* centro = new QWidget(this);
  auto* colonna = new QVBoxLayout(centro);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(0);
  TabStrip1 = new QTabBar(centro);
  TabStrip1->setExpanding(false);
  // Takes the larger of 390 units, 26 pixels at 96 dpi, and the height the bar itself asks for.
  TabStrip1->setFixedHeight(std::max(DaTwip(*this, 390), TabStrip1->sizeHint().height()));
  colonna->addWidget(TabStrip1);

  auto* riga = new QHBoxLayout;
  riga->setContentsMargins(DaTwip(*this, 150), 0, DaTwip(*this, 200), 0);
  // At 96 dpi 10 units round down to 0 pixels, so the added one keeps a visible gap between the
  // two sides.
  riga->setSpacing(DaTwip(*this, 10) + 1);
  colonna->addLayout(riga, 1);

  PicContainerL = new QWidget(centro);
  PicContainerL->setFixedWidth(DaTwip(*this, 5415));
  auto* sinistra = new QVBoxLayout(PicContainerL);
  sinistra->setContentsMargins(0, 0, 0, 0);
  TabControl2 = new QTabWidget(PicContainerL);
  TabControl2->setUsesScrollButtons(true);
  sinistra->addWidget(TabControl2);
  for (std::size_t i = 0; i < PagineDati.size(); ++i) {
    auto* pagina = new QWidget(TabControl2);
    // Constructing the layout with the page installs it there. The griglia helper below depends on
    // this, as it adds to the page's layout without checking for null.
    new QVBoxLayout(pagina);
    PagineDati[i] = pagina;
    TabControl2->addTab(pagina, QString());
  }
  // Grids given to the same page stack from top to bottom in the order of these calls, so on page
  // 7 Fg22 comes above Fg33 and Fg44.
  auto griglia = [this](int pagina, const char* nome) {
    auto* g = new FlexGrid(PagineDati[static_cast<std::size_t>(pagina)]);
    g->setObjectName(nome);
    PagineDati[static_cast<std::size_t>(pagina)]->layout()->addWidget(g);
    return g;
  };
  Fg2 = griglia(1, "Fg2");
  FlatEditGenAngoloScavo = new QLineEdit(PagineDati[1]);
  FlatEditGenAngoloScavo->setObjectName("FlatEditGenAngoloScavo");
  PagineDati[1]->layout()->addWidget(FlatEditGenAngoloScavo);
  FGCarichi = griglia(2, "FGCarichi");
  FGFalda = griglia(3, "FGFalda");
  Fg3 = griglia(4, "Fg3");
  Fg22 = griglia(7, "Fg22");
  Fg33 = griglia(7, "Fg33");
  Fg44 = griglia(7, "Fg44");
  Fgout = griglia(8, "Fgout");
  FgoutBlocchi = griglia(8, "FgoutBlocchi");
  riga->addWidget(PicContainerL);

  Picture1 = new QTabWidget(centro);
  auto* geometria = new QWidget(Picture1);
  auto* disegno = new QVBoxLayout(geometria);
  disegno->setContentsMargins(0, 0, 0, 0);
  PicDraw = new Canvas(geometria);
  PicDraw->setObjectName("PicDraw");
  PicDraw->setFocusPolicy(Qt::StrongFocus);
  PicDraw->installEventFilter(this);
  disegno->addWidget(PicDraw);
  Picture1->addTab(geometria, QString());
  // Starts at 1 because tab 0 is the drawing, which keeps ChartControl[k] on tab k.
  for (std::size_t k = 1; k < ChartControl.size(); ++k) {
    ChartControl[k] = new QWidget(Picture1);
    Picture1->addTab(ChartControl[k], QString());
  }
  riga->addWidget(Picture1, 1);
  setCentralWidget(centro);

  TXTCOORD = new QLineEdit(this);
  TXTCOORD->setReadOnly(true);
  TXTCOORD->setFrame(false);
  TXTINFO = new QLineEdit(this);
  TXTINFO->setReadOnly(true);
  TXTINFO->setFrame(false);

  mnufile = MenuPopup(this, {{225, "Copia"}, {226, "Incolla"}, {227, "Cancella tutto"}});
  mnucombinazioni =
      MenuPopup(this, {{2114, "Nuova"}, {2115, "Elimina"}, {2138, "Rigenera Combinazioni"}});
  mnugenautomatica = MenuPopup(this, {{985, "Pendenza costante"}, {31116, "Gradoni"}});
  mnuprintpreview = MenuPopup(this, {{217, "Preview"}});

  connect(PicDraw, &Canvas::Premuto, this,
          [this](int pulsante, int, double x, double y) { PicDraw_MouseDown(pulsante, x, y); });
  connect(PicDraw, &Canvas::Mosso, this,
          [this](int pulsanti, int, double x, double y) { PicDraw_MouseMove(pulsanti, x, y); });
  connect(PicDraw, &Canvas::Rilasciato, this,
          [this](int pulsante, int, double x, double y) { PicDraw_MouseUp(pulsante, x, y); });
  connect(PicDraw, &Canvas::Rotella, this,
          [this](int delta, int, double, double) { WheelCatcher1_WheelRotation(delta); });
  connect(PicDraw, &Canvas::Ridimensionato, this, [this] { RidimensionaControlli(); });
  // Connected after the tabs are added, because the first tab put into an empty QTabWidget changes
  // the current index and would ask for a fit during construction.
  connect(Picture1, &QTabWidget::currentChanged, this, [this](int) { RidimensionaControlli(); });
  CostruisciPagine();
  CostruisciPagineDati();
  CostruisciRisultati();
}

// Runs one step of the load and swallows whatever it throws, so that the following steps still
// run. Only the number is kept, for the message at the end of Form_Load; the cause is lost.
void FRM_TIPOLOGIE_TERRARINFORZATA::Passo(int numero, const std::function<void()>& azione) {
  try {
    azione();
  } catch (...) {
    passiFalliti_.push_back(numero);
  }
}

// Runs the load steps in order and reports the failed ones together at the end. A step must
// therefore cope with an earlier one having failed. The list is cleared first, so a second call
// reports only its own failures.
void FRM_TIPOLOGIE_TERRARINFORZATA::Form_Load() {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  StatoTerreRinforzate& s = statoTerreRinforzate();
  ImpostazioniDisegnoTR& imp = impostazioniDisegnoTR();
  passiFalliti_.clear();

  Passo(1, [&] { TraduciForm(this, true); });
  Passo(2, [&] {
    setWindowTitle(QString::fromStdString(statoAvvio().TitoloApplicazione) + "-" +
                   T(719, "Terre rinforzate"));
  });
  Passo(3, [&] { Chiama(Agganci.ListaCondizioni); });
  // The pop-up menus are never in a menu bar: nothing to hide (steps 4 and 8).
  Passo(5, [&] { Chiama(Agganci.TooltipPullout); });
  Passo(6, [&] { Chiama(Agganci.ListaTipiOpera); });
  Passo(7, [&] { v.ModoMouse = kModoMouseNormale; });
  Passo(9, [&] { Chiama(Agganci.EtichetteGeneratore); });
  Passo(10, [&] { v.PaletteGrafici = NomiPaletteGrafici(); });
  Passo(11, [&] {
    s.PercorsoArchivioRinforzi =
        PercorsoArchivioRinforzi(p_.ModoProgetto, CartellaDati, CartellaUtente);
    s.PercorsoElencoGeogriglie =
        PercorsoElencoGeogriglie(p_.ModoProgetto, CartellaDati, CartellaUtente);
    // The entry is found by its id and not by its position, so the menu can be reordered. It is
    // hidden in the kModoKVor mode.
    for (QAction* a : mnugenautomatica->actions())
      if (a->data().toInt() == 31116) a->setVisible(p_.ModoProgetto != kModoKVor);
  });
  Passo(12, [&] {
    imp.MargineVerticaleTR = 2.0f;
    imp.MargineOrizzontaleTR = 5.0f;
  });
  Passo(13, [&] {
    // Slot k holds the setting RecentTr followed by k, from 1 to 4. A setting that is not there
    // leaves an empty text.
    for (int k = 1; k <= 4; ++k)
      v.FileRecentiTR[static_cast<std::size_t>(k)] = archivioImpostazioni().Leggi(
          "BRENNIK VARDO DTV", "Settings", "RecentTr" + std::to_string(k), "");
  });
  Passo(14, [&] { Chiama(Agganci.TooltipImportaDxf); });
  Passo(15, [&] { Chiama(Agganci.ListaTipiCalcolo); });
  Passo(16, [&] { Chiama(Agganci.ListaNormative); });
  Passo(17, [&] { Chiama(Agganci.IntestazioniUnita); });
  Passo(18, [&] {
    for (int k = 0; k < Picture1->count(); ++k)
      Picture1->setTabText(k, T(kSchedeDestra[k].id, kSchedeDestra[k].predefinito));
    Picture1->setCurrentIndex(0);
    // The chart tabs start disabled, leaving only the drawing to choose.
    GestioneTabDestro(false);
  });
  Passo(19, [&] { Chiama(Agganci.GriglieCoefficienti); });
  Passo(20, [&] {
    // Reads the archive only when it has nothing beyond element 0, so products already in the
    // project are kept.
    if (UBound(p_.ArchivioRinforzi) <= 0 && CaricaArchivio) CaricaArchivio(p_);
  });
  Passo(21, [&] { Chiama(Agganci.CaricaElencoRinforzi); });
  Passo(22, [&] { Chiama(Agganci.GrigliaCarichi); });
  Passo(23, [&] { Chiama(Agganci.CreateRibbon); });
  // Shares number 23 with the step before, so if both fail the message lists 23 twice.
  Passo(23, [&] { RegistraComandiPagine(); });
  Passo(24, [&] {
    for (int k = 0; k < TabControl2->count(); ++k) {
      const int id = kPagineDati[k];
      TabControl2->setTabText(k, T(id));
      TabControl2->setTabIcon(k, IconaDelComando(id));
      TabControl2->widget(k)->setProperty(kProprietaIdTesto, id);
      TabControl2->widget(k)->setProperty("tag", id);
    }
    TabControl2->setCurrentIndex(0);
  });
  Passo(25, [&] {
    // Makes sure that there is at least one type. Types count from 1, hence a size of 2 to obtain
    // element 1, which is dimensioned before it is initialised. Step 27 then selects type 1 and
    // counts on it being there.
    if (UBound(p_.TerreRinforzate) <= 0) {
      p_.TerreRinforzate.resize(2);
      DimensionaNuovaTipologia(p_.TerreRinforzate[1]);
      InitTiplogia(p_.TerreRinforzate, 1, FattorePesi(), FattorePressioni());
    }
  });
  Passo(26, [&] { Chiama(Agganci.PreparaTab); });
  Passo(27, [&] {
    v.TipologiaCorrente = 1;
    Chiama(Agganci.RiempiTextbox);
    Chiama(Agganci.InitPanelText);
  });
  Passo(28, [&] { CreateStatusBar(); });
  Passo(29, [&] { Chiama(Agganci.CaricaStileInterfaccia); });
  Passo(30, [&] {
    if (p_.ModoProgetto == kModoKVor) Chiama(Agganci.PaginaGeometriaModo9);
  });

  if (!passiFalliti_.empty()) {
    std::string elenco;
    // The first number gets a leading space and the others a comma, so failures in steps 5 and 12
    // end the message with " 5, 12.".
    for (int n : passiFalliti_) elenco += (elenco.empty() ? " " : ", ") + std::to_string(n);
    MostraMessaggio(
        TestoLingua(95400, "Alcuni passi dell'apertura della finestra non sono riusciti:") +
            elenco + ".",
        {}, TipoMessaggio::Avviso);
  }
}

// Does the first fit and drawing, once. The flag is in the shared window variables and not in this
// object, so a new window draws here only if the flag is back to 0 by then. It is set last, so an
// exception on the way leaves the work to be tried at the next show.
void FRM_TIPOLOGIE_TERRARINFORZATA::Form_Activate() {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  if (v.PrimaAttivazioneFatta != 0) return;
  StatoAnteprima& a = statoAnteprima();
  a.StatoDisegnoTR = "I";
  AdattaAllIngombro();
  a.CombinazioneVisualizzata = 0;
  RedrawTR();
  v.PrimaAttivazioneFatta = kVero;
}

// Qt sends this at every show, also when a hidden window comes back; the flag in Form_Activate
// stops the repeats.
void FRM_TIPOLOGIE_TERRARINFORZATA::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  Form_Activate();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::GestioneTabDestro(bool abilita) {
  // Starts at 1 so that the drawing tab is never disabled.
  for (int k = 1; k < Picture1->count(); ++k) Picture1->setTabEnabled(k, abilita);
}

// Offers the command to one handler after another, and the first that accepts it ends the search.
// File commands therefore win over registered ones, and Dispatcher, if set, gets what is left.
// While an analysis is running commands are dropped.
void FRM_TIPOLOGIE_TERRARINFORZATA::CommandBars_Execute(int id) {
  if (AnalisiInCorso()) return;
  if (EseguiComandoFile(id)) return;
  if (Comandi.Esegui(id)) return;
  if (Dispatcher) Dispatcher(id);
}

// Finds the extents of the current type, publishes them in the preview state and fits the canvas
// to them. It draws nothing, so callers have to redraw afterwards.
void FRM_TIPOLOGIE_TERRARINFORZATA::AdattaAllIngombro() {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  StatoAnteprima& a = statoAnteprima();
  const IngombroTR e =
      CercaIngombro(p_.TerreRinforzate, v.TipologiaCorrente, impostazioniDisegnoTR());
  a.IngombroTerraArmataXMin = e.XMin;
  a.IngombroTerraArmataXMax = e.XMax;
  a.IngombroTerraArmataYMin = e.YMin;
  a.IngombroTerraArmataYMax = e.YMax;
  // This is a local copy of the scale, so the fit has no effect until ImpostaScala hands it back.
  // The extents go in with the maximum before the minimum, on both axes.
  ScalaUtente s = PicDraw->Scala();
  AdattaScala(s, e.XMax, e.XMin, e.YMax, e.YMin, v.ScalaDisegno, 0.0f);
  PicDraw->ImpostaScala(s);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::RidimensionaControlli() {
  // A drawing with no room keeps its last layout.
  if (PicDraw->width() <= 0 || PicDraw->height() <= 0) return;
  // Reset before the fit, which reads it. A scale set earlier is thus lost whenever the canvas is
  // resized or the right-hand tab changes.
  variabiliFinestraTR().ScalaDisegno = 0.0f;
  AdattaAllIngombro();
  DisegnaTipologia(0);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Form_QueryUnload() {
  // A minimized window saves nothing, so the values stored earlier remain.
  if (isMinimized()) return;
  ArchivioImpostazioni& a = archivioImpostazioni();
  const std::string& app = statoShell().NomeAppRegistro;
  const QRect g = geometry();
  const std::pair<const char*, int> chiavi[] = {{"MainLeftTR", g.left()},
                                                {"MainTopTR", g.top()},
                                                {"MainWidthTR", g.width()},
                                                {"MainHeightTR", g.height()}};
  // Each key has its own try block, so one failed write does not stop the others. Pixels are
  // stored in the window's unit: a width of 800 at 96 dpi is written as 12000.
  for (const auto& [chiave, pixel] : chiavi) {
    try {
      a.Scrivi(app, "Settings", chiave, TestoSingolo(static_cast<float>(InTwip(*this, pixel))));
    } catch (...) {
      // A setting that cannot be written is skipped.
      RegistraPassoFallito(std::string("Form_QueryUnload: Scrivi ") + chiave);
    }
  }
}

void FRM_TIPOLOGIE_TERRARINFORZATA::closeEvent(QCloseEvent* e) {
  if (AnalisiInCorso()) {  // a design run is on: the window stays
    e->ignore();
    return;
  }
  // The geometry is saved while the window is still whole, before Form_Unload. The base class
  // comes last and accepts the close, after which the window is deleted.
  Form_QueryUnload();
  Form_Unload();
  QMainWindow::closeEvent(e);
}

// Opens the window or brings the open one to the front. The project, the parent and registra count
// only when the window is created; later calls ignore them and keep the first project.
FRM_TIPOLOGIE_TERRARINFORZATA* MostraTerreRinforzate(Progetto& p,
                                                     const std::function<void(QWidget*)>& registra,
                                                     QWidget* genitore) {
  QPointer<FRM_TIPOLOGIE_TERRARINFORZATA>& f = finestraAperta();
  if (!f) {
    f = new FRM_TIPOLOGIE_TERRARINFORZATA(p, genitore);
    // The load must precede the show, because showing runs Form_Activate, which draws the type
    // that the load has selected.
    f->Form_Load();
    if (registra) registra(f);
    f->showMaximized();
  } else {
    f->show();
  }
  f->raise();
  f->activateWindow();
  return f;
}

FRM_TIPOLOGIE_TERRARINFORZATA* FinestraTerreRinforzateAperta() { return finestraAperta(); }

// Places the second bar right after the first, in the same dock area. Null pointers or the same
// bar twice change nothing.
void DokToolBarOf(QMainWindow& finestra, QToolBar* prima, QToolBar* seconda) {
  if (!prima || !seconda || prima == seconda) return;
  const Qt::ToolBarArea area = finestra.toolBarArea(prima);
  const bool orizzontale = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
  // The bars of the area in their order along it, to find the one that follows the first.
  auto chiave = [orizzontale](const QToolBar* b) {
    // Compares the line first and then the position along it. In a horizontal area, bars at x, y
    // of (0,0), (200,0) and (0,30) give the keys (0,0), (0,200) and (30,0), so they sort in
    // reading order.
    return orizzontale ? std::pair{b->y(), b->x()} : std::pair{b->x(), b->y()};
  };
  QToolBar* seguente = nullptr;
  for (QToolBar* b : finestra.findChildren<QToolBar*>()) {
    if (b == prima || b == seconda || b->isHidden() || finestra.toolBarArea(b) != area) continue;
    // Keeps the smallest key that is greater than the first bar's, which is its direct follower
    // whatever order findChildren returns.
    if (chiave(b) > chiave(prima) && (!seguente || chiave(b) < chiave(seguente))) seguente = b;
  }
  // Qt can insert a bar before another but not after it, hence the search for the follower.
  // Without one, the second bar goes to the end of the area.
  if (seguente)
    finestra.insertToolBar(seguente, seconda);
  else
    finestra.addToolBar(area, seconda);
  seconda->show();
}

}  // namespace vardo

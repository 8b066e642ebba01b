// The docked side panel of the editor: the pane with its remembered width, the eight tabs and
// what selecting one loads, which tabs are enabled and shown, the wheel zoom of the canvas, and
// the registration of the line commands of the profile and the strata.

#include <algorithm>
#include <string>

#include <QDockWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/frm_disegno.h"
#include "editor/pannello_laterale.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/progetto.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "shell/barra_stato.h"
#include "shell/icone_comandi.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

constexpr int kIdPannello = 1;
constexpr int kAltezzaPannello = 200;
// Text ids by tab index. This table and kNomiPagine must follow the order of the pages in
// TabControl: index 2 gives caption 451 and page name Pict_Maglia.
constexpr int kDidascalieSchede[kNumeroSchede] = {1144, 1143, 451, 526, 527, 605, 782, 293};
constexpr const char* kNomiPagine[kNumeroSchede] = {
    "Pict_Proprieta", "Pict_Coordinate", "Pict_Maglia",         "Pict_Opere",
    "Pict_Carichi",   "Pict_Vincoli",    "Pict_OpzioniAnalisi", "Pict_Sintesi"};

}  // namespace

void RegistraPaginaCoordinate(FRM_Disegno& e);

// Moves the existing TabControl into a dock and fills the Agganci hooks through which the pane is
// sized, captioned and locked. TabControl must already hold kNumeroSchede pages, since the widget
// at each index is dereferenced.
void FRM_Disegno::InstallaPannelloLaterale() {
  DockPannello = new QDockWidget(this);
  DockPannello->setObjectName("PannelloLaterale");
  DockPannello->setProperty("IdPannello", kIdPannello);
  // DockWidgetClosable is left out, so the title bar offers no close button: the pane can be moved
  // and floated.
  DockPannello->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  PannelloLaterale = DockPannello;

  PictureTABin = new QWidget(DockPannello);
  PictureTABin->setObjectName("PictureTABin");
  auto* strato = new QVBoxLayout(PictureTABin);
  strato->setContentsMargins(0, 0, 0, 0);
  // Qt hides a widget when its parent changes, which is why show() follows once it is in the
  // layout.
  TabControl->setParent(PictureTABin);
  strato->addWidget(TabControl);
  TabControl->show();
  DockPannello->setWidget(PictureTABin);
  addDockWidget(Qt::RightDockWidgetArea, DockPannello);

  for (int i = 0; i < kNumeroSchede; ++i) {
    TabControl->widget(i)->setObjectName(kNomiPagine[i]);
    TabControl->setTabIcon(i, QIcon(IconaComando(1, 16)));
  }
  // The hook is looked up at each selection, not copied here, so a Load_Prop set or replaced later
  // is the one that runs. While it is empty, selecting tab 0 loads nothing.
  RiempiPagina[0] = [this] {
    if (Agganci.Load_Prop) Agganci.Load_Prop();
  };
  // The signal comes for selections made by code as well as by the user, but not when the current
  // tab is selected again.
  connect(TabControl, &QTabWidget::currentChanged, this, [this](int n) { CambioPagina(n); });

  // The first width: the stored one, or 300 when it is missing or not a number.
  const std::string memorizzata = archivioImpostazioni().Leggi(
      statoShell().NomeAppRegistro, kSezioneImpostazioni, "DokingPaneWP", "300");
  LarghezzaPannelloLaterale = LarghezzaPannelloDaImpostazione(memorizzata);
  PictureTABin->resize(LarghezzaPannelloLaterale, kAltezzaPannello);

  // The load step before the width is read sizes the pane already, so that a stored width
  // that is not a number (its own step fails) still leaves a pane of the default width.
  Agganci.AspettoPannelli = [this] {
    resizeDocks({DockPannello}, {LarghezzaPannelloLaterale}, Qt::Horizontal);
    DockPannello->setWindowTitle(QString::fromStdString(TestoLingua(237, "")));
  };

  // The dock already exists when this runs; only its width and title are set. A width of 0 or less
  // becomes kLarghezzaMinimaPannello, while 350 is taken as it is.
  Agganci.CreaPannelloLaterale = [this](int larghezza) {
    LarghezzaPannelloLaterale = larghezza > 0 ? larghezza : kLarghezzaMinimaPannello;
    resizeDocks({DockPannello}, {LarghezzaPannelloLaterale}, Qt::Horizontal);
    DockPannello->setWindowTitle(QString::fromStdString(TestoLingua(237, "")));
  };
  Agganci.SchedeLaterali = [this] {
    for (int i = 0; i < kNumeroSchede; ++i)
      TabControl->setTabText(i, QString::fromStdString(TestoLingua(kDidascalieSchede[i], "")));
  };
  Agganci.Disable_Pinfo = [this](int16_t scheda, bool blocca) { AbilitaSchede(scheda, blocca); };

  // Returning false lets the dock handle its own resize after the width has been stored.
  DockPannello->installEventFilter(new FiltroEventi(this, [this](QObject*, QEvent* e) {
    if (e->type() == QEvent::Resize) LayoutPannello();
    return false;
  }));
  // The filter sees Escape before the canvas does, so the edited points are applied while
  // ModoComando is still in 103..112, the insert and delete tools of line points. In mode 136, for
  // example, the key passes with no extra step.
  Canvas->installEventFilter(new FiltroEventi(this, [this](QObject*, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        ModoComando >= 103 && ModoComando <= 112)
      Cmd_Applica_Coord_Click();  // then the key reaches the window, which leaves the tool
    return false;
  }));
  RegistraPaginaCoordinate(*this);
  connect(Canvas, &Canvas::Rotella, this, [this](int delta, int, double x, double y) {
    ZoomRotellaCanvas(delta, true, Punto{static_cast<float>(x), static_cast<float>(y)});
  });
}

// The form is laid out on every call, but the width is stored only while the dock is visible and
// has content, so a resize while it is hidden keeps the last stored value. The key is the one
// InstallaPannelloLaterale reads at the start.
void FRM_Disegno::LayoutPannello() {
  Form_Resize();
  if (!DockPannello || !DockPannello->isVisible() || !DockPannello->widget()) return;
  const int larghezza = LarghezzaPannelloDaSalvare(DockPannello->widget()->width());
  archivioImpostazioni().Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "DokingPaneWP",
                                std::to_string(larghezza));
}

// Takes the enabled state of all the tabs, lets CalcolaSchedeAbilitate work out the new set from
// it, and writes the whole set back.
void FRM_Disegno::AbilitaSchede(int16_t scheda, bool blocca) {
  SchedeAbilitate prima{};
  for (int i = 0; i < kNumeroSchede; ++i)
    prima[static_cast<std::size_t>(i)] = TabControl->isTabEnabled(i);
  bool selezionaPrima = false;
  const SchedeAbilitate dopo =
      CalcolaSchedeAbilitate(progetto(), prima, scheda, blocca, selezionaPrima);
  for (int i = 0; i < kNumeroSchede; ++i)
    TabControl->setTabEnabled(i, dopo[static_cast<std::size_t>(i)]);
  // Comes after the states are written: disabling the current tab can make QTabWidget move the
  // selection by itself, and this settles it on tab 0.
  if (selezionaPrima) TabControl->setCurrentIndex(0);
}

// Selecting the tab that is already current sends no currentChanged, so its page is not filled
// again. The dock is still shown and brought to the front.
void FRM_Disegno::SelezionaScheda(int n) {
  TabControl->setCurrentIndex(n);
  if (!DockPannello) return;
  DockPannello->show();
  DockPannello->raise();
}

void FRM_Disegno::CambioPagina(int n) {
  // QTabWidget reports -1 when no tab is current, so the index is checked before it reaches the
  // array.
  if (n < 0 || n >= kNumeroSchede) return;
  const auto& riempi = RiempiPagina[static_cast<std::size_t>(n)];
  if (!riempi) return;
  try {
    riempi();
  } catch (...) {
    // A failing filler leaves the page as it was.
    RegistraPassoFallito("CambioPagina: RiempiPagina[" + std::to_string(n) + "]");
  }
}

// Applies what ConfigurazionePerModo gives for the project's mode. The side tabs are set even
// without a main window; the ribbon and the status bar need principale_, and ribbon tabs that are
// not found are skipped.
void FRM_Disegno::ConfigurazioneVersione() {
  const ConfigurazioneModo c = ConfigurazionePerModo(progetto().ModoProgetto);
  for (int i = 0; i < kNumeroSchede; ++i)
    TabControl->setTabVisible(i, c.SchedeVisibili[static_cast<std::size_t>(i)]);
  if (c.ApreTerreRinforzate && FinestraTerraRinforzata) FinestraTerraRinforzata();
  if (!principale_) return;
  Ribbon& r = principale_->Ribbonbar();
  if (RibbonTab* t = r.FindTab(278)) t->SetVisible(c.TabAnalisi);
  if (RibbonTab* t = r.FindTab(531)) t->SetVisible(c.TabSuperfici);
  for (int id : {893, 31106})
    for (RibbonGroup* g : r.FindGroups(id)) g->SetVisible(c.GruppiPiezometrici);
  if (c.NascondiPannelliStato && principale_->StatusBar) {
    for (int i = 4; i <= 7; ++i)
      if (StatusBarPane* pane = principale_->StatusBar->Pane(i)) pane->setVisible(false);
  }
}

// Zooms on a copy of the scale and hands it to the canvas only when it is complete. Without a
// pointer position the shift at the end is left out.
void FRM_Disegno::ZoomRotellaCanvas(int delta, bool sulCanvas, std::optional<Punto> puntatore) {
  const float quanto = ZoomRotella(delta, sulCanvas);
  if (quanto == 0.0f) return;
  Progetto& p = progetto();
  ScalaUtente s = Canvas->Scala();
  // The pixel under the pointer has to be taken with the old scale, before ZoomCentrato changes
  // it.
  const double px = puntatore ? s.XInPixel(puntatore->X) : 0.0,
               py = puntatore ? s.YInPixel(puntatore->Y) : 0.0;
  ZoomCentrato(s, quanto, p.FinestraXMax - p.FinestraXMin);
  // The point under the pointer stays under it, as a wheel zoom is expected to do.
  if (puntatore) {
    // If the pointer was at X 10 and its pixel reads 12 after the zoom, Left moves by -2 and the
    // pixel reads 10 again.
    s.Left += puntatore->X - s.XDaPixel(px);
    s.Top += puntatore->Y - s.YDaPixel(py);
  }
  Canvas->ImpostaScala(s);
  Canvas_Paint_redraw();
}

// Refills the two ribbon combos from the number of section lines. With 3 lines the strata combo
// gets 3 entries and the piezometric one 4; with none, the strata combo is left as it was and the
// other gets one entry.
void FRM_Disegno::UpdateLayer() {
  Progetto& p = progetto();
  const long n = UBound(p.ModelloSezione.LineeSezione);
  const std::string strato = TestoLingua(475, "");
  if (principale_) {
    if (RibbonControl* c = principale_->ComboSelezionaStrato; c && n > 0) {
      c->ResetContent();
      for (long k = 1; k <= n; ++k) c->AddItem(strato + " " + std::to_string(k));
      c->SetListIndex(1);
    }
    if (RibbonControl* c = principale_->ComboPiezometricaStrato) {
      c->ResetContent();
      for (long k = 1; k <= n + 1; ++k) c->AddItem(strato + "..." + std::to_string(k));
      if (c->ListCount() > 0) c->SetListIndex(1);
    }
  }
  SalvaStatoAnnulla();
  Canvas_Paint_redraw();
}

// The registered commands keep a plain pointer to the editor, so it must outlive every run of
// them.
void RegistraComandiPannello(FRM_Disegno& editor) {
  editor.InstallaPannelloLaterale();
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  // Builds the command that starts a tool. ModoComando is set first, so that Mnu_ProfiloG or
  // VerticiStratiGraf already runs in the new mode.
  auto avvia = [e](ModoStrumento modo, bool profilo) {
    return [e, modo, profilo] {
      e->ModoComando = modo;
      int16_t inizio = -1;
      if (profilo)
        e->Mnu_ProfiloG(inizio);
      else
        e->VerticiStratiGraf(inizio);
    };
  };
  t.Registra(kComandoInserisciVerticiProfilo, avvia(kModoProfiloInserisci, true));
  t.Registra(kComandoCancellaVerticiProfilo, avvia(kModoProfiloCancella, true));
  t.Registra(kComandoInserisciVerticiStrato, avvia(kModoStratoInserisci, false));
  t.Registra(kComandoCancellaVerticiStrato, avvia(kModoStratoCancella, false));
  // Setting the count to 0 drops the line points held for editing. Count and mode change before
  // the redraw, which then sees both.
  t.Registra(kComandoSceltaStrato, [e] {
    progetto().NumeroVerticiLinea = 0;
    e->ModoComando = kModoNessuno;
    e->Canvas_Paint_redraw();
  });
  t.Registra(kComandoTraslaSezione, [e] {
    // One snapshot before anything moves: the way back from a wrong shift.
    SalvaStatoAnnulla();
    e->Trasla_Section("y");
    e->Trasla_Section("x");
  });
}

}  // namespace vardo

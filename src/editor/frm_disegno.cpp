/*
 * Runs the drawing editor's window: a canvas with two rulers laid over its edges, a tabbed side
 * panel and the state of the current tool. InstallaEditor creates it, connects it to the main
 * window and registers the commands; the first show then runs Form_Load, Form_Resize and
 * Form_Activate in that order. The visible extent lives in the project: AdattaScala turns it into
 * a scale, the canvas receives that scale, the horizontal ruler copies it and a redraw follows.
 * Work that belongs to other parts goes through the hooks in Agganci, which may be empty.
 */
#include "editor/frm_disegno.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTabWidget>

#include "editor/comandi_esporta_opere.h"
#include "editor/comandi_file.h"
#include "editor/dati_default.h"
#include "engine/dem_dati.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/file_progetto.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "print/frm_anteprima.h"
#include "shell/barra_stato.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

// Points to the installed editor without owning it. Returning a reference lets InstallaEditor set
// it and the destructor clear it.
FRM_Disegno*& editorAttivo() {
  static FRM_Disegno* editor = nullptr;
  return editor;
}

std::string TitoloApplicazione() { return TitoloProgramma(); }

// Goes through QString because the text is UTF-8: converting byte by byte would miss accented
// letters.
std::string Maiuscolo(const std::string& testo) {
  return QString::fromStdString(testo).toUpper().toStdString();
}

// A unit setting is a whole number; any other text is a conversion error of its own step.
int32_t InteroDaImpostazione(const std::string& testo) {
  const QString t = QString::fromStdString(testo).trimmed();
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Empty text fails the conversion, while "inf" and "nan" can pass it and are stopped by the
  // finite test. The limit keeps the cast below inside 32 bits. The exception ends the Form_Load
  // step that was reading the setting, and Passo reports it.
  if (!ok || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
    throw std::runtime_error("Type mismatch: \"" + testo + "\"");
  // Rounds rather than truncates, so "10.7" gives 11.
  return static_cast<int32_t>(std::nearbyint(v));
}

constexpr int kSchedeLaterali = 8;

}  // namespace

// ---- ruler widget ---------------------------------------------------------------------------

Righello::Righello(bool orizzontale, QWidget* parent) : QWidget(parent), orizzontale_(orizzontale) {
  // Qt does not clear the background before painting, so the image has to cover the whole widget;
  // AdattaBuffer keeps the two the same size.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setToolTip("Press Button and DbClick");
  // Drawing changes only the stored picture; this notification schedules the repaint that brings
  // it to the screen.
  superficie_.ImpostaNotificaModifica([this] { update(); });
}

void Righello::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPointF(0, 0), superficie_.Immagine());
}

// Positions are reported in the ruler's user units, not in pixels. A move passes the buttons being
// held, while a release passes the one button let go, which is no longer among those held.
void Righello::mouseMoveEvent(QMouseEvent* e) {
  const ScalaUtente& s = superficie_.Scala();
  emit Mosso(PulsantiMouse(e->buttons()), ModificatoriTastiera(e->modifiers()),
             s.XDaPixel(e->position().x()), s.YDaPixel(e->position().y()));
}

void Righello::mouseReleaseEvent(QMouseEvent* e) {
  const ScalaUtente& s = superficie_.Scala();
  emit Rilasciato(PulsantiMouse(e->button()), ModificatoriTastiera(e->modifiers()),
                  s.XDaPixel(e->position().x()), s.YDaPixel(e->position().y()));
}

// The cross scale is fixed by the layout; the scale along the ruler is the canvas's.
void Righello::resizeEvent(QResizeEvent*) { AdattaBuffer(); }

void Righello::AdattaBuffer() {
  // An unchanged size returns early, so the picture already drawn is kept; the function is called
  // both on resize and each time the rulers are placed.
  if (superficie_.LarghezzaPixel() == width() && superficie_.AltezzaPixel() == height()) return;
  superficie_.Ridimensiona(width(), height(), devicePixelRatioF());
}

// ---- the window ---------------------------------------------------------------------------

FRM_Disegno::FRM_Disegno(QWidget* parent) : QMainWindow(parent) {
  setObjectName("FRM_Disegno");
  // A QMainWindow is a top-level window by default; this turns it into a plain child that can fill
  // the centre of the main window.
  setWindowFlags(Qt::Widget);
  setFocusPolicy(Qt::StrongFocus);

  area_ = new QWidget(this);
  area_->setObjectName("AreaCanvas");
  setCentralWidget(area_);
  // The space for the canvas changes with the central area, whose resize events go to that widget
  // and not to this window.
  area_->installEventFilter(this);

  // The member has the same name as its class and hides it here, hence the namespace.
  Canvas = new vardo::Canvas(area_);
  Canvas->setObjectName("Canvas");
  // The rulers are children of the canvas, so they move with it and are placed in its coordinates.
  HRUL = new Righello(true, Canvas);
  HRUL->setObjectName("HRUL");
  VRUL = new Righello(false, Canvas);
  VRUL->setObjectName("VRUL");
  HRUL->raise();  // the unit mark in the corner stays visible over the vertical ruler
  CollocaRighelli();

  // The side panel's pages; the side-panel work docks them and fills them.
  TabControl = new QTabWidget(this);
  TabControl->setObjectName("TabControl");
  for (int i = 0; i < kSchedeLaterali; ++i) TabControl->addTab(new QWidget(TabControl), QString());
  TabControl->hide();

  // Before the load has finished only the rulers are placed, since the project's extent is not
  // ready to be fitted. Afterwards the same extent is fitted to the new size on a copy of the
  // scale, which is then set as a whole.
  connect(Canvas, &Canvas::Ridimensionato, this, [this] {
    CollocaRighelli();
    if (!caricato_) return;
    Progetto& p = progetto();
    ScalaUtente s = Canvas->Scala();
    AdattaScala(s, p.FinestraXMax, p.FinestraXMin, p.FinestraYMax, p.FinestraYMin, p.ZoomVista,
                p.ModelloSezione.RapportoScalaSezione);
    Canvas->ImpostaScala(s);
    Canvas_Paint_redraw();
  });
}

FRM_Disegno::~FRM_Disegno() {
  // The redraw and after-load hooks capture this object's address and would call a destroyed
  // editor if they stayed. An editor that is not the installed one leaves them in place.
  if (editorAttivo() == this) {
    editorAttivo() = nullptr;
    InstallaRidisegno(nullptr);
    ImpostaAggancioDopoCaricamento(nullptr);
  }
}

// The step's own failure is shown as a message and goes no further, so the next step still runs.
// PrimaDelPasso is called inside the try: if it throws, the action is skipped and the error is
// reported in the same way.
void FRM_Disegno::Passo(int numero, const std::function<void()>& azione) {
  try {
    if (PrimaDelPasso) PrimaDelPasso(numero);
    azione();
  } catch (const std::exception& e) {
    MostraMessaggio(e.what(), TitoloApplicazione(), TipoMessaggio::Informazione);
  } catch (...) {
    MostraMessaggio("Unknown error", TitoloApplicazione(), TipoMessaggio::Informazione);
  }
}

// Runs once. The steps are separate so that a failure costs only the rest of its own step, and
// their numbers are what PrimaDelPasso receives.
void FRM_Disegno::Form_Load() {
  if (caricato_) return;
  Progetto& p = progetto();
  const StatoShell& shell = statoShell();
  auto chiama = [](const std::function<void()>& f) {
    if (f) f();
  };

  Passo(1, [&] { chiama(Agganci.EtichettaCarichi); });
  Passo(2, [&] {
    EtichettaVertice = Maiuscolo(TestoLingua(521, "Vertice"));
    EtichettaDistribuiti = Maiuscolo(TestoLingua(31143, "Distribuiti"));
    EtichettaConcentrati = Maiuscolo(TestoLingua(31142, "Concentrati"));
    EtichettaMuro = Maiuscolo(TestoLingua(31141, "Muro"));
    EtichettaTirante = Maiuscolo(TestoLingua(522, "Tirante"));
    EtichettaPalo = Maiuscolo(TestoLingua(524, "Palo"));
    EtichettaTerraRinforzata = Maiuscolo(TestoLingua(686, "Terra rinforzata"));
  });
  Passo(3, [&] { chiama(Agganci.CombiVistaLegenda); });
  Passo(4, [&] {
    AvvisoVersoSezione = TestoLingua(
        1150,
        "La sezione del pendio deve essere inserita crescente da sinistra a destra. Qualora la "
        "sezione sia al contrario è possibile usare la funzione specchia in menu strumenti.");
  });
  Passo(5, [&] { chiama(Agganci.CasellaRiempimento); });
  Passo(6, [&] { chiama(Agganci.SuggerimentiOpere); });
  Passo(7, [&] { AzzeraDatiDEM(p); });
  Passo(8, [&] { chiama(Agganci.SuggerimentoRicalcolo); });
  Passo(9, [&] {
    chiama(Agganci.AspettoPannelli);
    ColoreRiferimenti = 0xFFFF;
  });
  Passo(10, [&] {
    // The width is stored before the panel is created; with text that is not a number the step
    // ends here and the panel hook is not called.
    LarghezzaPannelloLaterale = InteroDaImpostazione(archivioImpostazioni().Leggi(
        shell.NomeAppRegistro, kSezioneImpostazioni, "DokingPaneWP", "300"));
    if (Agganci.CreaPannelloLaterale) Agganci.CreaPannelloLaterale(LarghezzaPannelloLaterale);
  });
  Passo(11, [&] { chiama(Agganci.SchedeLaterali); });
  Passo(12, [&] { LarghezzaSegno = static_cast<float>(Canvas->Superficie().TextWidth("A")); });
  Passo(13, [&] {
    for (Righello* r : {HRUL, VRUL}) {
      r->Superficie().Pulisci(RGB(255, 255, 255));
      r->Superficie().Termina();
    }
  });
  Passo(14, [&] { chiama(Agganci.NascondiMenu); });
  Passo(15, [&] { TraduciForm(this, true); });
  // The four units share one step and are read in order. If PESI holds text that is not a number,
  // UnitaLunghezze has already been set, while UnitaPressioni and UnitaForze are not read.
  Passo(16, [&] {
    auto leggi = [&](const char* chiave, const char* predefinito) {
      return InteroDaImpostazione(archivioImpostazioni().Leggi(
          shell.NomeAppRegistro, kSezioneImpostazioni, chiave, predefinito));
    };
    p.UnitaLunghezze = leggi("Lunghezze", "11");
    p.UnitaPesi = leggi("PESI", "1");
    p.UnitaPressioni = leggi("PRESSIONI", "8");
    p.UnitaForze = leggi("FORZE", "16");
  });
  Passo(17, [&] {
    Canvas->Superficie().ForeColor = preferenze().Generali.ColoreLineePrimario;
    ColoreSfondoCanvas = preferenze().Generali.ColoreSfondo;
  });
  Passo(18, [&] { Inizializza_FileList(); });
  Passo(19, [&] { AzzeraProgetto(p); });
  Passo(20, [&] { Inizializza(); });
  Passo(21, [&] { ImpostaDatiDefault(p); });
  Passo(22, [&] { chiama(Agganci.GrigliaCoordinate); });
  Passo(23, [&] { chiama(Agganci.CombiPagine); });
  Passo(24, [&] { chiama(Agganci.Load_Prop); });
  // Page 2 is selected first, but without a Disable_Pinfo hook the second call brings page 0 back,
  // and that is the page left showing.
  Passo(25, [&] {
    TabControl->setCurrentIndex(2);
    Disable_Pinfo(1, false);
  });
  Passo(26, [&] {
    if (!EdizioneCliente(p.ModoProgetto)) chiama(Agganci.PopupTerreRinforzate);
  });
  // Set at the end so that a canvas resize during the steps does not fit and redraw a half-loaded
  // project. It is also set when steps have failed, so the load is not repeated.
  caricato_ = true;
}

// Empties the list of undo states left when the editor loads. Positions count from 0, so five
// states are removed as 0 to 4; an empty list is skipped because its last position would be -1.
// The last position is capped to fit an int16_t.
void FRM_Disegno::Inizializza_FileList() {
  ElencoStatiAnnulla& elenco = statiAnnulla();
  elenco.Refresh();
  if (elenco.ListCount() > 0)
    EliminaStatiAnnulla(elenco, 0,
                        static_cast<int16_t>(std::min<long>(elenco.ListCount() - 1, 32767)));
}

// An installed hook replaces this function entirely; the arguments have no effect without one.
void FRM_Disegno::Disable_Pinfo(int16_t scheda, bool tutte) {
  if (Agganci.Disable_Pinfo) {
    Agganci.Disable_Pinfo(scheda, tutte);
    return;
  }
  // Until the side panel enables its pages by the project, page 0 is the one shown.
  TabControl->setCurrentIndex(0);
}

// ---- layout -------------------------------------------------------------------------------

bool FRM_Disegno::eventFilter(QObject* oggetto, QEvent* evento) {
  // Only observes the event: the base class decides the result, so the area still handles its own
  // resize.
  if (oggetto == area_ && evento->type() == QEvent::Resize) Form_Resize();
  return QMainWindow::eventFilter(oggetto, evento);
}

void FRM_Disegno::Form_Resize() {
  // A hidden window lays its client area out only when asked.
  if (!isVisible() && layout()) layout()->setGeometry(rect());
  const QWidget* finestra = window();
  const bool minimizzata = finestra && finestra->isMinimized();
  // The hook gives the part of the area left free for the canvas; without it the canvas may use
  // the whole area.
  const RettangoloClient client = Agganci.RettangoloLibero
                                      ? Agganci.RettangoloLibero()
                                      : RettangoloClient{0, 0, area_->width(), area_->height()};
  const auto g = LayoutCanvas(minimizzata, area_->width(), 0.0, client);
  // No geometry means nothing to place, and the canvas and rulers keep their current position.
  if (!g) return;
  Canvas->setGeometry(g->x, g->y, g->larghezza, g->altezza);
  CollocaRighelli();
}

void FRM_Disegno::CollocaRighelli() {
  HRUL->setGeometry(0, 0, Canvas->width(), kSpessoreRighello);
  VRUL->setGeometry(0, 0, kSpessoreRighello, Canvas->height());
  // A hidden ruler gets its resize event only when shown; its picture must fit now.
  HRUL->AdattaBuffer();
  VRUL->AdattaBuffer();
  SuperficieQImage& h = HRUL->Superficie();
  // The ruler is as wide as the canvas and takes its left edge and width in user units, so the
  // same x falls on the same pixel in both: a canvas starting at 10 and 50 wide gives a ruler from
  // 10 to 60. The copy goes stale when the canvas scale changes, so this must run again after
  // that.
  h.Scale(Canvas->Scala().Left, 0.0, Canvas->Scala().Left + Canvas->Scala().Width, kAltezzaHRUL);
}

void FRM_Disegno::Resizeform(QWidget* finestra) {
  // Minimised and maximised windows keep the size given by their state; others are moved to the
  // top left and take the main window's inner size.
  if (!finestra || finestra->isMinimized() || finestra->isMaximized()) return;
  const QWidget* principale = window();
  const QRect area = principale ? principale->contentsRect() : QRect();
  finestra->setGeometry(0, 0, area.width(), area.height());
}

// ---- leaving the current tool -------------------------------------------------------------

void FRM_Disegno::Desel() {
  Progetto& p = progetto();
  // Both lists count from 1, and an empty one is simply passed over.
  for (std::size_t i = 1; i < p.ImmaginiRaster.size(); ++i)
    p.ImmaginiRaster[i].Selezionata = kFalso;
  auto& prove = p.ModelloSezione.ProvePenetrometriche;
  for (std::size_t i = 1; i < prove.size(); ++i) prove[i].Selezionata = kFalso;
}

// Ends the current tool, which is where Escape leads through Form_KeyDown. It drops the selection
// and the load or wall being placed, returns the command mode to none and shows page 0. The points
// already entered go as well.
void FRM_Disegno::Esci_comando() {
  AnnullaStrumento();
  VerticeCorrente = 0;
  Desel();
  ElementoTrovato = 0;
  DeselezionaOggetti(progetto().CollezioneOggetti);
  ModoComando = kModoNessuno;
  AbbandonaCaricoInPosa();
  AbbandonaMuroInPosa();
  TabControl->setCurrentIndex(0);
  if (Agganci.ToolbarOpere_G) Agganci.ToolbarOpere_G();
  AzzeraOggettiPresi();
  // An abandoned shape must not lend its points to the next one.
  InitPol();
  PrimoPuntoInserito = 0;
}

// ---- secondary windows --------------------------------------------------------------------

void FRM_Disegno::RegistraFinestraSecondaria(FinestraSecondaria quale, QWidget* finestra) {
  // Registering a kind again replaces its window, so each kind has one entry at most. A null
  // window is accepted and skipped when the windows are closed.
  for (auto& [chi, f] : secondarie_) {
    if (chi == quale) {
      f = finestra;
      return;
    }
  }
  secondarie_.emplace_back(quale, finestra);
}

void FRM_Disegno::ScaricaForm() {
  static constexpr FinestraSecondaria kOrdine[] = {
      FinestraSecondaria::FRM_ANTEPRIMA,
      FinestraSecondaria::FRM_TIPOLOGIE_TERRARINFORZATA,
      FinestraSecondaria::FRM_FONT,
      FinestraSecondaria::FRM_SECTION,
      FinestraSecondaria::grafico2,
      FinestraSecondaria::FRM_RINFORZO,
      FinestraSecondaria::FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE,
      FinestraSecondaria::FRM_TIPOLOGIE_MURI,
      FinestraSecondaria::FRM_TIPOLOGIE_TIRANTI,
      FinestraSecondaria::FRM_Gradonature,
      FinestraSecondaria::FRM_PARAMETRISISMICI,
      FinestraSecondaria::FRM_Trincee,
      FinestraSecondaria::FRM_OUT_TERRARINFORZATA};
  // The outer loop follows the list, so windows close in this order and not in the order they were
  // registered; a registered kind missing from the list stays open. Apart from the preview, only
  // visible windows are closed.
  for (FinestraSecondaria quale : kOrdine) {
    for (auto& [chi, f] : secondarie_) {
      // The preview is unloaded even when hidden, so that a new project is fitted afresh.
      if (chi == quale && f && quale == FinestraSecondaria::FRM_ANTEPRIMA) {
        ScaricaAnteprima();
      } else if (chi == quale && f && f->isVisible()) {
        f->close();
      }
    }
  }
}

// ---- activation, keys, zoom all -----------------------------------------------------------

void FRM_Disegno::AdattaScalaCanvas() {
  Progetto& p = progetto();
  ScalaUtente s = Canvas->Scala();
  AdattaScala(s, p.FinestraXMax, p.FinestraXMin, p.FinestraYMax, p.FinestraYMin, p.ZoomVista,
              p.ModelloSezione.RapportoScalaSezione);
  Canvas->ImpostaScala(s);
  // Comes after the new scale is set, because the horizontal ruler copies it from the canvas.
  // Nothing is redrawn here; callers do that next.
  CollocaRighelli();
}

void FRM_Disegno::Form_Activate() {
  // Later activations do nothing, so the view the user has chosen is not fitted again.
  if (primaAttivazione_) return;
  primaAttivazione_ = true;
  Progetto& p = progetto();
  // A usable window of 0 to 100 on both axes is in place before EstensioneModello is given the
  // same four limits to work on.
  TentaPasso([&] {
    p.FinestraXMax = 100.0f;
    p.FinestraYMax = 100.0f;
    p.FinestraXMin = 0.0f;
    p.FinestraYMin = 0.0f;
    p.ZoomVista = 0.0f;
  });
  TentaPasso([&] {
    EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
    AdattaScalaCanvas();
    Canvas_Paint_redraw();
  });
  TentaPasso([&] { p.ZoomVistaPrecedente = p.ZoomVista; });
}

void FRM_Disegno::Form_KeyDown(int codiceTasto, int) {
  if (codiceTasto == 27) Esci_comando();
}

void FRM_Disegno::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Form_KeyDown(27, 0);
    // Leaving the tool changes the command mode, so the ribbon is asked to refresh its controls.
    if (principale_) principale_->Ribbonbar().RequestUpdate();
    e->accept();
    return;
  }
  // The DEM results, as on the canvas: only when DEM is the method.
  if (e->key() == Qt::Key_Q && e->modifiers() == Qt::ControlModifier) {
    // Ctrl+Q is consumed even when the method is not DEM, so it does not travel on to the parent
    // window.
    e->accept();
    if (progetto().ModelloSezione.MetodoCalcolo == kMetodoDEM && FinestraDEM) FinestraDEM();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void FRM_Disegno::Mnu_Visualizza_Zoom_All() {
  Progetto& p = progetto();
  p.ZoomVista = 0.0f;
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  // The whole drawing: the centre grid and the colour-map legend stand beside the section.
  auto allarga = [&p](float x, float y) {
    p.FinestraXMax = std::max(p.FinestraXMax, x);
    p.FinestraXMin = std::min(p.FinestraXMin, x);
    p.FinestraYMax = std::max(p.FinestraYMax, y);
    p.FinestraYMin = std::min(p.FinestraYMin, y);
  };
  const RecordModelloSezione& m = p.ModelloSezione;
  const DatiMaglia& g = m.DatiMaglia;
  // A grid counts only if it has both width and height; one with equal limits, as when all are
  // zero, would otherwise pull the view towards its point.
  if (g.MagliaXMax > g.MagliaXMin && g.MagliaYMax > g.MagliaYMin) {
    allarga(g.MagliaXMin, g.MagliaYMin);
    allarga(g.MagliaXMax, g.MagliaYMax);
  }
  // A legend height of exactly 0 is taken as no legend position.
  if (m.VistaRisultati != kVistaSuperfici && m.LegendaMappaY != 0.0f)
    allarga(m.LegendaMappaX, m.LegendaMappaY);
  p.ZoomVistaPrecedente = 0.0f;
  AdattaScalaCanvas();
  Canvas_Paint_redraw();
}

void FRM_Disegno::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Only the first show goes on. Form_Load prepares the project, Form_Resize gives the canvas its
  // size, and Form_Activate needs both to fit the model and draw it.
  if (caricato_) return;
  Form_Load();
  Form_Resize();
  Form_Activate();
}

// ---- installation -------------------------------------------------------------------------

FRM_Disegno* InstallaEditor(MDIForm1& principale) {
  // The main window is the parent and deletes the editor. The functions installed below hold the
  // bare pointer, so they are valid only while it exists.
  auto* editor = new FRM_Disegno(&principale);
  editor->ImpostaPrincipale(&principale);
  principale.setCentralWidget(editor);
  editor->hide();  // the main window's load shows it as its last step
  editorAttivo() = editor;
  principale.Canvas_Paint_redraw = [editor] { editor->Canvas_Paint_redraw(); };
  // The pane is looked up at each call instead of being stored here, so the main window may create
  // it later; SetIcon is skipped while there is none.
  editor->BarraStato.EsistePaneSisma = [&principale] { return principale.PaneSisma != nullptr; };
  editor->BarraStato.IconaPaneSisma = [&principale](int icona) {
    if (principale.PaneSisma) principale.PaneSisma->SetIcon(icona);
  };
  editor->BarraStato.StatoPannello = [&principale](int pannello, bool premuto) {
    principale.StatusBar1.Panel(pannello).Acceso = premuto;
    principale.ImpostaPannelliVisualizzazione();
  };
  // This hook and the next belong to the installed editor, and its destructor removes them.
  InstallaRidisegno([editor] { editor->Canvas_Paint_redraw(); });
  ImpostaAggancioDopoCaricamento([editor](Progetto& p, const std::string& riepilogo) {
    editor->AggiornaDopoCaricamento(p, riepilogo);
  });
  principale.DoAction_Excute = [editor](RibbonControl& c) { editor->DoAction_Excute(c); };
  principale.DoAction_Update = [editor](RibbonControl& c) { editor->DoAction_Update(c); };
  RegistraComandiNonDisponibili();
  RegistraComandiVista(*editor);
  RegistraComandiTerreni(*editor);
  RegistraOpere();
  RegistraComandiFile(*editor);
  RegistraComandiScambio(*editor);
  RegistraComandiSezioni(*editor);
  RegistraComandiPannello(*editor);
  RegistraComandiTabelleVertici(*editor);
  RegistraComandiFalde(*editor);
  RegistraComandiSuperfici(*editor);
  RegistraComandiAnalisi(*editor);
  RegistraComandiAccelerazione(*editor);
  editor->InstallaPagineAnalisi();
  editor->InstallaPaginaVincoli();
  editor->InstallaPaginaCarichi();
  editor->InstallaPaginaOpere();
  RegistraComandiDatiGenerali(*editor);
  RegistraComandiDxf(*editor);
  editor->RegistraComandiElimina();
  editor->InstallaTastiera();
  RegistraComandiRilievo(*editor);
  RegistraComandiEsportaOpere(*editor);
  RegistraComandiStampa(*editor);
  RegistraComandiRelazione(*editor);
  RegistraComandiModifica(*editor);
  RegistraComandiGrafici(*editor);
  RegistraComandiServizi(*editor);
  RegistraComandiStrumenti(*editor);
  editor->InstallaPuntatore();
  editor->InstallaSintesi();
  editor->InstallaProprieta();
  editor->InstallaAiuti();
  RegistraComandiGeneratori(*editor);
  return editor;
}

// Null before InstallaEditor has run and after the installed editor is destroyed, so callers have
// to test it.
FRM_Disegno* frmDisegno() { return editorAttivo(); }

}  // namespace vardo

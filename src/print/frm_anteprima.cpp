/*
 * Shows the print preview and prints from it, drawing the page picture and the paper through the
 * same DisegnaSorgente. Scale, pan mode and reference marks are process-wide state, while the part
 * of the drawing on the page, finestra_, belongs to the dialog. The first show runs PrimoDisegno,
 * and DisegnaPagina draws nothing until that has succeeded. A toolbar click goes to Execute, which
 * changes the state, redraws where needed and lets the update pass bring the controls into line.
 */
#include "print/frm_anteprima.h"

#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "print/icone_stampa.h"
#include "print/sorgente_anteprima.h"
#include "print/stampante_corrente.h"
#include "print/superficie_stampante.h"
#include "render/disegna_sezione.h"
#include "shell/avvio.h"

namespace vardo {
namespace {

constexpr int kEtichettaStampante = 0;
const QColor kSfondoFinestra(156, 189, 232);

// A QPointer turns null by itself when Qt deletes the dialog, for example together with its
// parent, so no stale address is handed out.
QPointer<FRM_ANTEPRIMA>& istanza() {
  static QPointer<FRM_ANTEPRIMA> f;
  return f;
}

std::string Testo(int id) { return TestoLingua(id, ""); }

// The pointer while panning: a four-way arrow of our own.
QCursor CursorePan() {
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const auto freccia = [&](QPointF punta, QPointF a, QPointF b) {
    g.drawPolygon(QPolygonF{punta, a, b});
  };
  // The wide white pass comes first and the thin black one over it, which leaves a white rim that
  // keeps the arrow visible on dark drawing parts.
  for (const QColor& c : {QColor(Qt::white), QColor(Qt::black)}) {
    g.setPen(QPen(c, c == Qt::white ? 4 : 1.5));
    g.setBrush(c);
    g.drawLine(QPointF(16, 5), QPointF(16, 27));
    g.drawLine(QPointF(5, 16), QPointF(27, 16));
    freccia({16, 1}, {11, 7}, {21, 7});
    freccia({16, 31}, {11, 25}, {21, 25});
    freccia({1, 16}, {7, 11}, {7, 21});
    freccia({31, 16}, {25, 11}, {25, 21});
  }
  // The hot spot is the centre of the 32 by 32 picture, where the two shafts cross.
  return QCursor(p, 16, 16);
}

// 48 pixels at 96 dots per inch are half an inch, 1.27 cm; PixelDaCm turns them back into 48.
double CmDaPixel(double px, double dpi) { return px / dpi * 2.54; }
int PixelDaCm(double cm, double dpi) { return static_cast<int>(std::lround(cm / 2.54 * dpi)); }

// Read from the preferences at each drawing, so a changed preference shows at the next repaint.
ImpostazioniDisegno ImpostazioniPagina() {
  const Preferenze& pref = preferenze();
  ImpostazioniDisegno imp;
  imp.SpessoreLinee = pref.Generali.SpessoreLinee;
  imp.MostraQuoteProgressive = pref.Visualizzazione.MostraQuoteProgressive;
  imp.MostraScalaQuote = pref.Visualizzazione.MostraScalaQuote;
  imp.MostraLegendaStrati = pref.Visualizzazione.MostraLegendaStrati;
  imp.SeparatoreDecimale = SeparatoreDecimaleUtente();
  return imp;
}

void Avviso(const std::string& testo) {
  MostraMessaggio(testo, statoAvvio().TitoloApplicazione, TipoMessaggio::Informazione);
}

// The nearest whole number, a half to the even neighbour.
long InteroPari(double v) {
  // Rounding a NaN or an infinity to long has no defined result; 0 makes mnuprint refuse it as a
  // number of copies.
  if (!std::isfinite(v)) return 0;
  return std::lround(std::nearbyint(v));
}

}  // namespace

// ---- page picture ---------------------------------------------------------------------------

PaginaAnteprima::PaginaAnteprima(QWidget* parent) : QWidget(parent) {
  // Tracking delivers moves with no button held, which lets PageMouseMove change the pointer as
  // soon as it passes over the page.
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  // Qt then does not clear the background before painting, so the image has to cover the whole
  // widget; DisegnaPagina sizes it to do so.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaginaAnteprima::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), superficie_.Immagine());
}

void PaginaAnteprima::mousePressEvent(QMouseEvent* e) {
  // Calling an empty std::function throws, so a press with no handler set is dropped.
  if (Premuto) Premuto(e);
}

void PaginaAnteprima::mouseMoveEvent(QMouseEvent* e) {
  if (Mosso) Mosso(e);
}

// ---- process-wide state ---------------------------------------------------------------------

StatoFinestraAnteprima& statoFinestraAnteprima() {
  static StatoFinestraAnteprima s;
  return s;
}

// Holds a hook that gives the preview font. The dialog asks it once, in its constructor, so a hook
// set later acts from the next dialog built.
std::function<FontCanvas()>& FontCanvasAnteprima() {
  static std::function<FontCanvas()> f;
  return f;
}

std::function<void()>& SuggerimentoOrientamento() {
  static std::function<void()> f;
  return f;
}

FRM_ANTEPRIMA* FinestraAnteprima() { return istanza().data(); }

FRM_ANTEPRIMA& CaricaAnteprima(QWidget* parent) {
  // The parent counts only when the dialog is created; a later call returns the existing window
  // whatever parent it passes.
  if (!istanza()) istanza() = new FRM_ANTEPRIMA(parent);
  return *istanza();
}

void ScaricaAnteprima() {
  // Zero drops the chosen scale, the same value command 603 sets before it calls C_Scala.
  statoFinestraAnteprima().ScalaStampa = 0.0f;
  if (FRM_ANTEPRIMA* f = istanza().data()) {
    // Cleared before hiding and deleting, so code that runs during either finds no preview. The
    // delete is immediate, so no handler of this window may still be running when this is called.
    istanza() = nullptr;
    f->hide();
    delete f;
  }
}

// ---- load -----------------------------------------------------------------------------------

FRM_ANTEPRIMA::FRM_ANTEPRIMA(QWidget* parent)
    : QDialog(parent), proprietario_(std::make_unique<Ribbon>()) {
  setWindowTitle(QString::fromStdString(TestoLingua(217, "Print preview")));
  // With the customise hint only the parts named here appear: a title and a close box, without
  // buttons to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kSfondoFinestra);
  setPalette(pal);
  setAutoFillBackground(true);

  Shape1 = new QWidget(this);
  Shape1->setAutoFillBackground(true);
  QPalette ombra = Shape1->palette();
  ombra.setColor(QPalette::Window, QColor(100, 100, 100));
  Shape1->setPalette(ombra);
  // The shadow and the page stay hidden until PrimoDisegno has given them a place.
  Shape1->hide();
  Picture1 = new PaginaAnteprima(this);
  Picture1->hide();
  Picture1->Premuto = [this](QMouseEvent* e) { PageMouseDown(e); };
  Picture1->Mosso = [this](QMouseEvent* e) { PageMouseMove(e); };

  TentaPasso([&] {
    if (FontCanvasAnteprima()) {
      const FontCanvas f = FontCanvasAnteprima()();
      SuperficieQImage& s = Picture1->Superficie();
      // An empty name or a size not above zero leaves the surface's own font setting as it is.
      if (!f.nome.empty()) s.FontName = f.nome;
      if (f.punti > 0) s.FontSize = f.punti;
    }
  });
  // Must precede Genera_Toolbar, because the buttons ask for their icons while they are being
  // made.
  proprietario_->SetIconProvider(
      [](int id, int dimensione) { return IconaStampa(id, dimensione); });
  Genera_Toolbar();
  // The first pass puts the kept scale, pan mode and marks into the new controls.
  AggiornaControlli();
  // The screen's size already, for a window system that does not maximise it at once.
  if (const QScreen* schermo = QGuiApplication::primaryScreen())
    resize(schermo->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);
}

FRM_ANTEPRIMA::~FRM_ANTEPRIMA() {
  // The widgets go before the controls they follow.
  delete CommandBars1;
  CommandBars1 = nullptr;
  widget_.clear();
}

// Each entry is made twice: a ribbon control that holds its state and, through AggiungiWidget, the
// Qt widget that shows it. The order of the calls is the order on the bar.
void FRM_ANTEPRIMA::Genera_Toolbar() {
  controlli_ = std::make_unique<RibbonControls>(*proprietario_);
  CommandBars1 = new QToolBar(QString::fromStdString(std::string("Preview")), this);
  CommandBars1->setObjectName("Standard");
  CommandBars1->setMovable(false);
  CommandBars1->setFloatable(false);
  CommandBars1->setAutoFillBackground(true);
  CommandBars1->setIconSize(QSize(16, 16));
  const TestoPerId testo = [](int id) { return Testo(id); };
  struct Voce {
    int id;
    bool gruppo;
  };
  // The second value starts a new group: 602 has false and so stands next to 601 without a
  // separator.
  for (const Voce v :
       {Voce{232, true}, Voce{1075, true}, Voce{601, true}, Voce{602, false}, Voce{603, true}}) {
    if (RibbonControl* c =
            AggiungiComandoLingua(*controlli_, kRibbonButton, v.id, v.gruppo, "", 0, testo)) {
      AggiungiWidget(*c, false);
    }
  }
  if (RibbonControl* c = controlli_->Add(kRibbonComboBox, 1076, Testo(1076))) {
    c->SetBeginGroup(true);
    c->SetEditable(true);
    for (const char* r : {"500", "200", "100", "50"}) c->AddItem(r);
    AggiungiWidget(*c, false);
  }
  if (RibbonControl* c = controlli_->Add(kRibbonComboBox, 1077, Testo(1077))) {
    c->SetBeginGroup(true);
    c->SetEditable(true);
    c->SetWidth(140);
    for (int i = 1; i <= 8; ++i) c->AddItem(std::to_string(i));
    // List indexes count from 1 here, so this selects the entry 1; AggiungiWidget subtracts one
    // for Qt.
    c->SetListIndex(1);
    AggiungiWidget(*c, false);
  }
  if (RibbonControl* c =
          AggiungiComandoLingua(*controlli_, kRibbonButton, 708, true, "", 0, testo)) {
    AggiungiWidget(*c, false);
  }
  // Set once: a printer chosen later in the set-up unloads the preview anyway.
  const StampanteCorrente& st = stampanteCorrente();
  if (RibbonControl* c = AggiungiComandoLingua(*controlli_, kRibbonButton, kEtichettaStampante,
                                               true, st.NomeDispositivo() + " " + Papersize(),
                                               kEtichettaStampante, testo)) {
    // The true makes a plain label instead of a button, so this entry never sends a command.
    AggiungiWidget(*c, true);
  }
  if (RibbonControl* c = controlli_->Add(kRibbonButton, 222, Testo(222))) {
    c->SetBeginGroup(true);
    AggiungiWidget(*c, false);
  }
}

QWidget* FRM_ANTEPRIMA::AggiungiWidget(RibbonControl& c, bool etichetta) {
  // No separator before the very first widget, although 232 asks for a group.
  if (c.BeginGroup() && !widget_.empty()) CommandBars1->addSeparator();
  QWidget* w = nullptr;
  const int id = c.Id();
  if (etichetta) {
    auto* l = new QLabel(QString::fromStdString(c.Caption()), CommandBars1);
    l->setContentsMargins(6, 0, 6, 0);
    EtichettaStampante = l;
    w = l;
  } else if (c.Type() == kRibbonComboBox) {
    if (!c.Caption().empty()) {
      auto* l = new QLabel(QString::fromStdString(c.Caption()) + " ", CommandBars1);
      l->setContentsMargins(4, 0, 0, 0);
      CommandBars1->addWidget(l);
    }
    auto* box = new QComboBox(CommandBars1);
    box->setEditable(c.Editable());
    for (const std::string& s : c.Items()) box->addItem(QString::fromStdString(s));
    box->setCurrentIndex(c.ListIndex() - 1);
    // List index 0 is no choice: Qt gets index -1 above and the field is emptied.
    if (c.ListIndex() == 0) box->setEditText(QString());
    if (c.Width() > 0)
      box->setFixedWidth(c.Width());
    else
      box->setMinimumContentsLength(6);
    // Otherwise Enter would add the typed text to the drop-down list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The handlers below keep this bare pointer; the control belongs to controlli_ and must
    // outlive the widget.
    RibbonControl* pc = &c;
    // One half of a two-way link: the field writes to the control here, and Changed writes back to
    // the field below.
    connect(box, &QComboBox::currentTextChanged, this,
            [pc](const QString& t) { pc->SetText(t.toStdString()); });
    // Only the scale acts at once; the copies field is read when mnuprint runs.
    if (id == 1076) {
      // A pick from the list or Enter in the field gives a new scale.
      connect(box, &QComboBox::activated, this, [this, box, pc](int) {
        pc->SetText(box->currentText().toStdString());
        Execute(1076);
      });
      connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, box, pc] {
        pc->SetText(box->currentText().toStdString());
        Execute(1076);
      });
      ComboScala = box;
    } else {
      ComboCopie = box;
    }
    // The choice made before the connection sent nothing to the control. Without this copy the
    // number of copies would not reach it until the field is edited.
    c.SetText(box->currentText().toStdString());
    connect(&c, &RibbonControl::Changed, box, [box, pc] {
      // Writes only a different text; setting the same one would be needless work and could move
      // the cursor while the user types.
      if (box->currentText().toStdString() != pc->Text())
        box->setEditText(QString::fromStdString(pc->Text()));
    });
    box->installEventFilter(this);
    // Needs an editable box, since lineEdit() is null otherwise; both boxes of this toolbar are
    // made editable.
    box->lineEdit()->installEventFilter(this);
    w = box;
  } else {
    auto* b = new QToolButton(CommandBars1);
    const QPixmap icona = proprietario_->Icon(id, 16);
    const bool conIcona = !icona.isNull();
    if (conIcona) b->setIcon(QIcon(icona));
    b->setText(QString::fromStdString(c.Caption()));
    b->setToolTip(QString::fromStdString(c.ToolTip()));
    // "Default" look: the icon alone when there is one; the others with their caption.
    const bool soloIcona = (id == 1075 || id == 603) && conIcona;
    // Without an icon the caption always shows, so 1075 and 603 never become blank buttons.
    b->setToolButtonStyle(!conIcona   ? Qt::ToolButtonTextOnly
                          : soloIcona ? Qt::ToolButtonIconOnly
                                      : Qt::ToolButtonTextBesideIcon);
    b->setCheckable(id == 232 || id == 1075);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    RibbonControl* pc = &c;
    // Qt flips a checkable button before clicked arrives, so its look is first put back to the
    // control's state.
    connect(b, &QToolButton::clicked, this, [this, b, pc] {
      b->setChecked(pc->Checked());  // the update pass decides what shows pressed
      Execute(pc->Id());
    });
    connect(&c, &RibbonControl::Changed, b, [b, pc] { b->setChecked(pc->Checked()); });
    w = b;
  }
  CommandBars1->addWidget(w);
  widget_.emplace_back(&c, w);
  return w;
}

// Gives nullptr for an id that is not on the toolbar; the callers then go on with an empty text.
RibbonControl* FRM_ANTEPRIMA::Controllo(int id) const {
  for (const auto& [c, w] : widget_) {
    if (c->Id() == id) return c;
  }
  return nullptr;
}

std::string FRM_ANTEPRIMA::Papersize() const {
  // The qualifier is needed because the member of the same name hides the free function.
  return vardo::Papersize(stampanteCorrente().FormatoCarta());
}

// ---- layout ---------------------------------------------------------------------------------

void FRM_ANTEPRIMA::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Form_Resize();
  // The window is laid out maximised; a size that arrives after the first paint (the window
  // manager maximising it) places the page again, keeping scale and pan.
  if (impaginata_ && isVisible()) {
    // PrimoDisegno sets the flag again only when the layout succeeds. If it fails, DisegnaPagina
    // draws nothing until a later show tries again.
    impaginata_ = false;
    PrimoDisegno();
  }
}

void FRM_ANTEPRIMA::Form_Resize() {
  // Null before the toolbar is built and after the destructor has deleted it.
  if (!CommandBars1) return;
  CommandBars1->setGeometry(0, 0, width(), CommandBars1->sizeHint().height());
  // The toolbar's height in centimetres is the margin PrimoDisegno lays the page out with, so this
  // has to run before it: 48 pixels at 96 dots per inch give 1.27.
  MargineAnteprima = static_cast<float>(CmDaPixel(CommandBars1->height(), logicalDpiY()));
}

void FRM_ANTEPRIMA::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Form_Resize();
  // At the next turn of the event loop, when the window has its maximised size.
  QTimer::singleShot(0, this, [this] {
    // Repeated because the width, and with it the toolbar, may have changed since showEvent.
    Form_Resize();
    if (!impaginata_) {
      PrimoDisegno();
    } else {
      DisegnaPagina();  // the same page, painted anew from the current model
    }
  });
}

// The reinforced earth source has extents of its own; any other source uses the project's window.
// Both lists run X minimum, X maximum, Y minimum, Y maximum.
EstensioniModello FRM_ANTEPRIMA::Estensioni() const {
  const StatoAnteprima& a = statoAnteprima();
  if (a.SorgenteAnteprima == kSorgenteTerraRinforzata) {
    return {a.IngombroTerraArmataXMin, a.IngombroTerraArmataXMax, a.IngombroTerraArmataYMin,
            a.IngombroTerraArmataYMax};
  }
  const Progetto& p = progetto();
  return {p.FinestraXMin, p.FinestraXMax, p.FinestraYMin, p.FinestraYMax};
}

float FRM_ANTEPRIMA::C_Scala() {
  const StampanteCorrente& st = stampanteCorrente();
  return vardo::C_Scala(statoFinestraAnteprima().ScalaStampa, st.LarghezzaStampabileCm(),
                        st.AltezzaStampabileCm(), Estensioni());
}

// Works in centimetres throughout: the window size is converted from pixels, the page rectangle is
// computed, and only the widget geometry goes back to pixels.
void FRM_ANTEPRIMA::PrimoDisegno() {
  const StampanteCorrente& st = stampanteCorrente();
  const double pw = st.LarghezzaStampabileCm();
  const double ph = st.AltezzaStampabileCm();
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();
  const double sw = CmDaPixel(width(), dpiX);
  const double sh = CmDaPixel(height(), dpiY);
  const RettangoloPagina r = CalcolaRettangoloPagina(pw, ph, sw, sh, MargineAnteprima);
  // The scale comes first because the page's window is computed from it.
  const float s = C_Scala();
  const auto w = CalcolaFinestraPagina(Estensioni(), pw, ph, s);
  // Comparisons written as !(x > 0) refuse a NaN as well as zero and negative sizes. Nothing has
  // been changed yet, so a page laid out earlier keeps its rectangle and pan.
  if (!(pw > 0) || !(ph > 0) || !(r.Larghezza > 0) || !(r.Altezza > 0) || !w) {
    Avviso(TestoLingua(kTestoPaginaNonImpaginata,
                       "The page cannot be laid out on the current printer's sheet."));
    return;
  }
  rettangolo_ = r;
  Shape1->setGeometry(PixelDaCm(r.OmbraLeft, dpiX), PixelDaCm(r.OmbraTop, dpiY),
                      PixelDaCm(r.Larghezza, dpiX), PixelDaCm(r.Altezza, dpiY));
  Picture1->setGeometry(PixelDaCm(r.Left, dpiX), PixelDaCm(r.Top, dpiY),
                        PixelDaCm(r.Larghezza, dpiX), PixelDaCm(r.Altezza, dpiY));
  // A reopening keeps the pan of the page it showed.
  if (!finestra_) finestra_ = w;
  // Set before DisegnaPagina, which returns at once while the flag is false.
  impaginata_ = true;
  Shape1->show();
  Picture1->show();
  // The page has to cover its shadow, and the toolbar has to stay above both.
  Shape1->lower();
  CommandBars1->raise();
  DisegnaPagina();
  AggiornaControlli();
}

// Computes the page's window anew for the current scale, which drops the pan. When no window can
// be computed the former one stays.
void FRM_ANTEPRIMA::RipiazzaPagina() {
  const StampanteCorrente& st = stampanteCorrente();
  if (const auto w =
          CalcolaFinestraPagina(Estensioni(), st.LarghezzaStampabileCm(), st.AltezzaStampabileCm(),
                                statoFinestraAnteprima().ScalaStampa)) {
    finestra_ = w;
  }
  DisegnaPagina();
}

// Screen and printer get the same window through this method, so both show the same part of the
// drawing.
void FRM_ANTEPRIMA::ApplicaFinestra(SuperficieDisegno& s) const {
  if (!finestra_) return;
  s.Scale(finestra_->Sinistra(), finestra_->Alto(), finestra_->Destra(), finestra_->Basso());
}

// Used for the screen and for each printed copy; the surface must already have the page's window,
// set by ApplicaFinestra.
void FRM_ANTEPRIMA::DisegnaSorgente(SuperficieDisegno& s, float scala) {
  const StatoAnteprima& a = statoAnteprima();
  if (a.SorgenteAnteprima == kSorgenteTerraRinforzata) {
    if (!a.DisegnaTerraRinforzata) return;
    // The full wall drawing works at scale 1 (its labels give the lengths as they are): the
    // page's window goes over to model units for the call, so every point keeps its pixel.
    const ScalaUtente pagina = s.Scala();
    // At scale 100 a window from 0 to 0.2 becomes 0 to 20, and a model point at 10 still falls in
    // the middle.
    if (finestra_ && scala > 0)
      s.Scale(finestra_->Sinistra() * scala, finestra_->Alto() * scala, finestra_->Destra() * scala,
              finestra_->Basso() * scala);
    ChiamataTerraRinforzata c;
    c.tipologia = a.TipologiaAnteprima;
    c.combinazione = a.CombinazioneVisualizzata;
    c.stato = a.StatoDisegnoTR;
    c.scala = 1.0f;
    try {
      a.DisegnaTerraRinforzata(s, c);
    } catch (...) {
      // The surface is used again after a failure, by the next copy for example, so it must get
      // the page's window back before the exception goes on.
      s.ImpostaScala(pagina);
      throw;
    }
    s.ImpostaScala(pagina);
    return;
  }
  ImpostazioniDisegno imp = ImpostazioniPagina();
  DisegnaSezione(s, progetto(), imp, 0, 0, 0.0f, 0.0f, scala);
}

// Repaints the whole picture from the current state. The resolution follows the shrunken page: a
// window 25.4 cm wide is 10 inches, so on 800 pixels it gives 80 dots per inch.
void FRM_ANTEPRIMA::DisegnaPagina() {
  if (!impaginata_ || !finestra_) return;
  SuperficieQImage& s = Picture1->Superficie();
  TentaPasso([&] {
    // At least one pixel each way, so the image is never empty.
    s.Ridimensiona(std::max(1, Picture1->width()), std::max(1, Picture1->height()));
    // The page's resolution: one paper point is drawn as it shrinks with the page.
    s.ImpostaRisoluzione(Picture1->width() / (finestra_->Larghezza / 2.54));
    ApplicaFinestra(s);
    s.Pulisci(RGB(255, 255, 255));
    s.DrawMode = ModoDisegno::CopyPen;
  });
  // Kept because the drawing may change it. Put back afterwards, it is the starting size of the
  // next repaint and the one mnuprint copies to the printer.
  const double dimensione = s.FontSize;
  TentaPasso([&] {
    // Drawn before the source, so the drawing lies over the marks. mnuprint does not call DrawRif,
    // so they stay on the screen.
    if (statoFinestraAnteprima().MostraRiferimenti) DrawRif();
  });
  TentaPasso([&] { DisegnaSorgente(s, statoFinestraAnteprima().ScalaStampa); });
  s.FontSize = dimensione;
  s.Termina();
  Picture1->update();
}

void FRM_ANTEPRIMA::DrawRif() {
  if (finestra_) vardo::DrawRif(Picture1->Superficie(), *finestra_);
}

// ---- commands -------------------------------------------------------------------------------

void FRM_ANTEPRIMA::Execute(int id) {
  StatoFinestraAnteprima& st = statoFinestraAnteprima();
  TentaPasso([&] {
    switch (id) {
      case 222:
        Chiudi();
        break;
      case 232:
        // These flags hold -1 for on and 0 for off; the readers test only for zero.
        st.ModoSposta = st.ModoSposta ? 0 : -1;
        break;
      case 601:
        st.ScalaStampa = ScalaZoomFuori(st.ScalaStampa);
        RipiazzaPagina();
        break;
      case 602:
        st.ScalaStampa = ScalaZoomDentro(st.ScalaStampa);
        RipiazzaPagina();
        break;
      case 603:
        st.ScalaStampa = 0.0f;
        C_Scala();
        RipiazzaPagina();
        break;
      case 708:
        mnuprint();
        break;
      case 1075:
        st.MostraRiferimenti = st.MostraRiferimenti ? 0 : -1;
        // Only a repaint: the page's window stays, and with it the pan.
        DisegnaPagina();
        break;
      case 1076: {
        const RibbonControl* c = Controllo(1076);
        st.ScalaStampa = ScalaDaCampo(c ? c->Text() : std::string(), FattoreLunghezze());
        // A field that yields no scale is treated like command 603.
        if (st.ScalaStampa == 0.0f) C_Scala();
        RipiazzaPagina();
        break;
      }
      default:
        break;
    }
  });
  // Each command but 222 ends with an update pass, so the toolbar shows the state it left.
  if (id != 222) AggiornaControlli();
}

// Carries the state to the control; the control's Changed signal then carries it to the widget.
void FRM_ANTEPRIMA::Update(RibbonControl& c) {
  const StatoFinestraAnteprima& st = statoFinestraAnteprima();
  TentaPasso([&] {
    switch (c.Id()) {
      case 232:
        c.SetChecked(st.ModoSposta != 0);
        break;
      case 1075:
        c.SetChecked(st.MostraRiferimenti != 0);
        break;
      case 1076:
        // Writes the scale in force, which can replace the text the user entered by its normal
        // form.
        c.SetText(TestoCampoScala(st.ScalaStampa, FattoreLunghezze()));
        break;
      default:
        break;
    }
  });
}

void FRM_ANTEPRIMA::AggiornaControlli() {
  for (const auto& [c, w] : widget_) Update(*c);
}

void FRM_ANTEPRIMA::Chiudi() {
  hide();
  // A modal preview also has to end its own event loop. Either way the window is only hidden, so
  // its pan and scale remain for the next show, unlike after the close box.
  if (isModal()) done(QDialog::Accepted);
}

void FRM_ANTEPRIMA::closeEvent(QCloseEvent* e) {
  QDialog::closeEvent(e);
  // The close box unloads the window, as a project change does.
  statoFinestraAnteprima().ScalaStampa = 0.0f;
  // The deletion below comes later, so CaricaAnteprima must already find the place free; the test
  // spares a newer window that has taken it.
  if (istanza() == this) istanza() = nullptr;
  // Not deleted directly, because its own event is still being handled.
  deleteLater();
}

// ---- keys and pointer -----------------------------------------------------------------------

void FRM_ANTEPRIMA::keyPressEvent(QKeyEvent* e) {
  // Any key that gives a character (Esc and Enter too) ends pan mode; Esc does not close.
  if (!e->text().isEmpty()) {
    statoFinestraAnteprima().ModoSposta = 0;
    QTimer::singleShot(0, this, [this] { AggiornaControlli(); });
  }
  // The base class is not called, so QDialog does not act on Enter or Esc.
  e->accept();
}

// Keys typed in the toolbar fields go to those fields first, so the end of pan mode is handled
// here as well as in keyPressEvent.
bool FRM_ANTEPRIMA::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (!k->text().isEmpty()) {
      statoFinestraAnteprima().ModoSposta = 0;
      QTimer::singleShot(0, this, [this] { AggiornaControlli(); });
    }
    // Esc in a field must not close the window through the dialog's own handling.
    if (k->key() == Qt::Key_Escape) return true;
  }
  return QDialog::eventFilter(o, e);
}

void FRM_ANTEPRIMA::PageMouseDown(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !statoFinestraAnteprima().ModoSposta) return;
  const ScalaUtente& s = Picture1->Superficie().Scala();
  // The point grabbed is kept in page units, not pixels, so it names a place on the drawing.
  PuntoPresaX = static_cast<float>(s.XDaPixel(e->position().x()));
  PuntoPresaY = static_cast<float>(s.YDaPixel(e->position().y()));
}

void FRM_ANTEPRIMA::PageMouseMove(QMouseEvent* e) {
  const bool pan = statoFinestraAnteprima().ModoSposta != 0;
  // Built once, at the first move, when the application that a pixmap needs exists.
  static const QCursor cursorePan = CursorePan();
  Picture1->setCursor(pan ? cursorePan : QCursor(Qt::CrossCursor));
  if (!pan || !(e->buttons() & Qt::LeftButton) || !finestra_) return;
  const ScalaUtente& s = Picture1->Superficie().Scala();
  // Grabbed at 10 with the pointer now reading 12, X0 goes down by 2. After the repaint the
  // pointer reads 10 again, so the grabbed point needs no update between moves.
  const double dx = s.XDaPixel(e->position().x()) - PuntoPresaX;
  const double dy = s.YDaPixel(e->position().y()) - PuntoPresaY;
  // The press point comes back under the pointer: the drawing follows it.
  finestra_->X0 -= dx;
  finestra_->Y0 -= dy;
  DisegnaPagina();
}

// ---- printing -------------------------------------------------------------------------------

void FRM_ANTEPRIMA::mnuprint() {
  const RibbonControl* campo = Controllo(1077);
  const long n = InteroPari(ValoreNumerico(campo ? campo->Text() : std::string()));
  // A half rounds to the even number, so 0.5 and an empty field both end here while 1.5 prints two
  // copies.
  if (n <= 0) {
    Avviso(TestoLingua(kTestoCopieNonValide, "The number of copies must be 1 or more."));
    return;
  }
  if (!finestra_) return;
  StampanteCorrente& st = stampanteCorrente();
  std::unique_ptr<QPrinter> stampante = st.CreaQPrinter(this);
  if (!stampante) {
    // A cancelled file choice prints nothing and says nothing.
    if (!st.EPdf()) {
      Avviso(TestoLingua(kTestoStampanteAssente, "The printer is no longer available."));
    }
    return;
  }
  // The copies are the sheets drawn below, as many as the toolbar's field says; the copy count of
  // the printer set-up would multiply them.
  stampante->setCopyCount(1);
  // Runs before the painter begins, while the printer's settings can still be changed.
  if (StampanteAperta) StampanteAperta(*stampante);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Kept so that the printer set-up has the same orientation after the print as before it.
  const int16_t orientamento = st.Orientamento();
  QPainter pittore;
  if (!pittore.begin(stampante.get())) {
    // The wait cursor is stacked, so each way out after setting it has to restore it once.
    QApplication::restoreOverrideCursor();
    Avviso(TestoLingua(kTestoStampaNonAvviata, "The print could not be started."));
    return;
  }
  {
    // Lives in a block of its own so that it is gone before the painter it draws with is ended.
    SuperficieStampante s(pittore);
    const SuperficieQImage& pagina = Picture1->Superficie();
    s.FontName = pagina.FontName;
    s.FontSize = pagina.FontSize;
    // The page's window from the preview, so the sheet shows the pan and zoom seen on the screen.
    ApplicaFinestra(s);
    const float scala = statoFinestraAnteprima().ScalaStampa;
    for (long copia = 1; copia <= n; ++copia) {
      TentaPasso([&] { DisegnaSorgente(s, scala); });
      // A new sheet only between copies: three copies ask for two, which leaves no blank sheet at
      // the end.
      if (copia < n) stampante->newPage();
    }
  }
  pittore.end();
  st.ImpostaOrientamento(orientamento);
  QApplication::restoreOverrideCursor();
}

}  // namespace vardo

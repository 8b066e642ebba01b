// The report window's status bar (page, language, view switches, zoom), the colour cells of the
// ribbon's galleries and the margin edits of the Page layout tab.
#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_vista.h"
#include "shell/barra_stato.h"

namespace vardo {

// Defined in frm_esporta_ribbon.cpp and declared here by hand, so the two signatures must be
// changed together.
uint32_t ColoreVoceGalleria(int idVoce);

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The three view switches, drawn as small page pictures.
QPixmap IconaInterruttore(int id) {
  QPixmap px(16, 16);
  // A new pixmap has undefined content; without this the area around the drawing could show noise.
  px.fill(Qt::transparent);
  QPainter p(&px);
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.setBrush(Qt::white);
  // 72 is one page with text lines, 73 two pages side by side, and any other id a wide window with
  // a blue title strip.
  if (id == 72) {
    p.drawRect(3, 1, 10, 13);
    for (int y = 4; y <= 11; y += 2) p.drawLine(5, y, 11, y);
  } else if (id == 73) {
    p.drawRect(1, 3, 6, 10);
    p.drawRect(9, 3, 6, 10);
  } else {
    p.drawRect(1, 2, 14, 11);
    p.fillRect(2, 3, 13, 2, QColor(0x4F, 0x81, 0xBD));
    for (int y = 7; y <= 11; y += 2) p.drawLine(3, y, 13, y);
  }
  return px;
}

}  // namespace

// Builds the bar and keeps the panes that change later in members. Page, words and language stand
// on the left; the permanent widgets (switches, zoom figure, slider) follow on the right in the
// order they are added. The window owns the bar once setStatusBar has been called.
void FRM_ESPORTA::CreaStatusBar() {
  StatusBar = new BarraStato(this);
  setStatusBar(StatusBar);
  StatusBar->setVisible(true);
  auto spaziatura = [](StatusBarPane* p) { p->setContentsMargins(8, 0, 8, 0); };

  PanePagina = StatusBar->AddPane(68);
  // A starting text; NotificaPagine later replaces it with the page count alone.
  PanePagina->SetText("Page: 1 of 1");
  PanePagina->SetToolTip("&Page Number");
  spaziatura(PanePagina);
  StatusBarPane* parole = StatusBar->AddPane(69);
  parole->SetText("Words: 1");
  parole->SetToolTip("&Word Count");
  parole->hide();
  // StatusBar_PaneClick recognises this pane by its id, 70, the one it reacts to.
  PaneLingua = StatusBar->AddPane(70);
  PaneLingua->SetText(CodiceLingua());
  PaneLingua->SetToolTip(TestoLingua(70, ""));
  spaziatura(PaneLingua);
  StatusBar->AddPane(0);
  connect(StatusBar, &BarraStato::PaneClick, this,
          [this](StatusBarPane& p) { StatusBar_PaneClick(p); });

  // The switch pane.
  PaneViste = new StatusBarPane(227, StatusBar);
  PaneViste->SetToolTip("&View Shortcuts");
  auto* interruttori = new QWidget;
  auto* riga = new QHBoxLayout(interruttori);
  riga->setContentsMargins(2, 0, 2, 0);
  riga->setSpacing(1);
  // The ids must match those StatusBar_SwitchPaneClick accepts; any other would give a button that
  // does nothing.
  const std::pair<int, const char*> switches[] = {
      {72, "Print Layout"}, {73, "Full Screen Reading"}, {74, "Web Layout"}};
  for (const auto& [id, predefinito] : switches) {
    auto* b = new QToolButton(interruttori);
    b->setObjectName(QStringLiteral("Switch%1").arg(id));
    b->setAutoRaise(true);
    b->setIcon(IconaInterruttore(id));
    b->setToolTip(Q(TestoLingua(id, predefinito)));
    b->setFixedSize(20, 18);
    // Written as `id = id` because C++17 does not let a lambda capture a structured binding
    // directly.
    connect(b, &QToolButton::clicked, this, [this, id = id] { StatusBar_SwitchPaneClick(id); });
    riga->addWidget(b);
  }
  // Gives 69 pixels. Three buttons of 20, two gaps of 1 and margins of 2 on each side need 66, so
  // 3 are left over.
  PaneViste->SetWidth(3 * 21 + 6);
  PaneViste->SetHandle(interruttori);
  StatusBar->addPermanentWidget(PaneViste);

  PaneZoom = new StatusBarPane(228, StatusBar);
  PaneZoom->SetText("100%");
  PaneZoom->SetToolTip("Zoom level");
  PaneZoom->SetWidth(48);
  StatusBar->addPermanentWidget(PaneZoom);

  // The slider pane: "Zoom Out", the slider, "Zoom In".
  PaneSlider = new StatusBarPane(75, StatusBar);
  PaneSlider->SetToolTip("Zoom");
  auto* cursore = new QWidget;
  auto* fila = new QHBoxLayout(cursore);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(0);
  auto* meno = new QToolButton(cursore);
  meno->setObjectName(QStringLiteral("ZoomOut"));
  meno->setText(QStringLiteral("\u2212"));
  meno->setToolTip(QStringLiteral("Zoom Out"));
  meno->setAutoRaise(true);
  auto* slider = new QSlider(Qt::Horizontal, cursore);
  slider->setObjectName(QStringLiteral("ZoomSlider"));
  slider->setRange(0, 200);
  slider->setValue(100);
  slider->setPageStep(20);
  slider->setToolTip(QStringLiteral("Zoom"));
  auto* piu = new QToolButton(cursore);
  piu->setObjectName(QStringLiteral("ZoomIn"));
  piu->setText(QStringLiteral("+"));
  piu->setToolTip(QStringLiteral("Zoom In"));
  piu->setAutoRaise(true);
  fila->addWidget(meno);
  fila->addWidget(slider, 1);
  fila->addWidget(piu);
  // The buttons send a command with position 0; the new value is worked out by ZoomDaSlider from
  // the command and the current zoom. A drag is the one case that sends a position.
  connect(meno, &QToolButton::clicked, this,
          [this] { StatusBar_SliderPaneClick(kSliderRigaSinistra, 0); });
  connect(piu, &QToolButton::clicked, this,
          [this] { StatusBar_SliderPaneClick(kSliderRigaDestra, 0); });
  connect(slider, &QSlider::sliderMoved, this,
          [this](int v) { StatusBar_SliderPaneClick(kSliderTrascina, v); });
  // Qt sends this signal after moving the slider's position but before its value follows. The
  // handler can therefore put its own zoom step in place of Qt's.
  connect(slider, &QSlider::actionTriggered, this, [this, slider](int a) {
    if (a == QAbstractSlider::SliderSingleStepAdd) StatusBar_SliderPaneClick(kSliderRigaDestra, 0);
    if (a == QAbstractSlider::SliderSingleStepSub)
      StatusBar_SliderPaneClick(kSliderRigaSinistra, 0);
    if (a == QAbstractSlider::SliderPageStepAdd) StatusBar_SliderPaneClick(kSliderPaginaDestra, 0);
    if (a == QAbstractSlider::SliderPageStepSub)
      StatusBar_SliderPaneClick(kSliderPaginaSinistra, 0);
    if (a == QAbstractSlider::SliderToMinimum) StatusBar_SliderPaneClick(kSliderInizio, 0);
    if (a == QAbstractSlider::SliderToMaximum) StatusBar_SliderPaneClick(kSliderFine, 0);
    // Sets the position to the zoom actually reached, overriding Qt's own step. Drags are left
    // out: sliderMoved has already handled them, and a correction here would work against the
    // user's hand.
    if (a != QAbstractSlider::SliderMove) slider->setSliderPosition(Zoom());
  });
  PaneSlider->SetWidth(130);
  PaneSlider->SetHandle(cursore);
  StatusBar->addPermanentWidget(PaneSlider);
  // Agrees with the slider's starting value and the "100%" text above, so the first click is
  // compared with what is shown.
  ZoomCorrente = 100;
}

// Moves the document, not the program's interface, on to the next language and shows it in the
// pane. Clicks on other panes do nothing.
void FRM_ESPORTA::StatusBar_PaneClick(StatusBarPane& pane) {
  if (pane.Id() != 70) return;
  const int n = LinguaSuccessiva(TXTextControl1.LinguaDocumento());
  TXTextControl1.ImpostaLinguaDocumento(n);
  pane.SetText(TextControlToLanguage(n));
}

// The meeting point for the zoom buttons, the drag and the keyboard steps. It works out the new
// percentage, then brings the slider, the figure, the view and the ribbon's slider to it.
void FRM_ESPORTA::StatusBar_SliderPaneClick(int Command, int pos) {
  const int n = ZoomDaSlider(Command, Zoom(), pos);
  // Both must agree before the work is skipped. If the zoom was changed elsewhere, ZoomCorrente
  // still has the old value, and going on brings the controls back into line.
  if (n == ZoomCorrente && n == Zoom()) return;
  ZoomCorrente = n;
  if (PaneSlider && PaneSlider->Handle()) {
    if (auto* s = PaneSlider->Handle()->findChild<QSlider*>()) {
      // Keeps the slider from signalling back into this method while its value is being set.
      QSignalBlocker b(s);
      s->setValue(n);
    }
  }
  if (PaneZoom) PaneZoom->SetText(std::to_string(n) + "%");
  ImpostaZoom(n);
  if (BarraZoom) {
    BarraZoom->SetPosition(n);
    BarraZoom->SetCaption(std::to_string(n));
  }
}

// 74 selects the normal view, 72 and 73 the page view. 73 also folds the ribbon away, and either
// of the others unfolds it again.
void FRM_ESPORTA::StatusBar_SwitchPaneClick(int id) {
  if (id != 72 && id != 73 && id != 74) return;
  ImpostaVista(id == 74 ? kVistaNormale : kVistaPagina);
  if (Ribbon* r = Ribbonbar()) r->SetMinimized(id == 73);
}

void FRM_ESPORTA::NotificaPagine() {
  // The pane is checked because a count may be announced before the status bar has been built.
  if (PanePagina) PanePagina->SetText(std::to_string(TXTextControl1.NumeroPagine()));
  TXTextControl1.EseguiEventi();
}

// Stores one margin in centimetres and applies all four. It checks no bounds and takes every id
// other than 58, 59 and 67 as the right margin, so callers must filter first, as
// ControlloModificato does.
void FRM_ESPORTA::ImpostaMargine(int id, double cm) {
  switch (id) {
    case 58:
      margini_.superiore = cm;
      break;
    case 59:
      margini_.inferiore = cm;
      break;
    case 67:
      margini_.sinistro = cm;
      break;
    default:
      margini_.destro = cm;
      break;
  }
  ApplicaMargini();
}

// Handles a change in one of the four margin fields: reads it, checks it, then stores it or
// restores the old figure. Returns true for the arrow steps; a typed value gives false even when
// it has been applied, and so does a control with another id.
bool FRM_ESPORTA::ControlloModificato(RibbonControl& control, int notification) {
  const int id = control.Id();
  if (id != 58 && id != 59 && id != 67 && id != 68) return false;
  const bool verticale = id == 58 || id == 59;
  const double attuale = id == 58   ? margini_.superiore
                         : id == 59 ? margini_.inferiore
                         : id == 67 ? margini_.sinistro
                                    : margini_.destro;
  // The margin across the page is needed because the limit concerns what the two leave between
  // them, not one margin alone.
  const double opposto = id == 58   ? margini_.inferiore
                         : id == 59 ? margini_.superiore
                         : id == 67 ? margini_.destro
                                    : margini_.sinistro;
  const char sep = SeparatoreDecimaleUtente();
  auto mostra = [&control, sep](double v) {
    control.SetText(TestoArrotondatoPari(v, 4, sep) + " cm");
  };
  bool gestito = false;
  double valore;
  if (notification == kNotifySpinDown || notification == kNotifySpinUp) {
    gestito = true;
    // Rounding to four decimals removes binary residue: 2.2 + 0.1 gives 2.3000000000000003, which
    // becomes 2.3. Without it the error could build up over many clicks.
    valore =
        std::round((ValoreNumerico(control.Text()) + (notification == kNotifySpinUp ? 0.1 : -0.1)) *
                   1e4) /
        1e4;
    // Spinning stops at the bounds.
    if (!MargineAccettabile(valore, opposto, verticale)) {
      // Shows the stored margin again without a message, because holding the arrow down at the
      // limit is no mistake.
      mostra(attuale);
      return gestito;
    }
  } else {
    const std::string t = control.Text();
    // Text without a single digit, such as "cm", is refused here, whatever number the conversion
    // makes of it.
    const bool numero = t.find_first_of("0123456789") != std::string::npos;
    valore = ValoreNumerico(t);
    if (!numero || !MargineAccettabile(valore, opposto, verticale)) {
      MostraMessaggio(TestoLingua(95701,
                                  "The margin must be a number of at least 0.1 cm, and the two "
                                  "opposite margins must leave at least 2 cm of page."),
                      "Report", TipoMessaggio::Avviso);
      mostra(attuale);
      return gestito;
    }
  }
  // Rewrites what was typed in the standard form, with the user's decimal separator and the unit.
  mostra(valore);
  ImpostaMargine(id, valore);
  return gestito;
}

// Paints a swatch as nested filled rectangles, each one pixel inside the last, so the uncovered
// edge forms the frame. In a 17 by 17 cell the plain colour area is 11 wide and 10 high; when
// selected, a second frame reduces it to 9 by 8.
void FRM_ESPORTA::DisegnaCellaColore(QPainter& p, uint32_t colore, int x, int y, int cx, int cy,
                                     bool selected) {
  // Right and bottom are exclusive here, whereas a QRect made from two points includes both; hence
  // the subtraction of 1.
  auto riempi = [&p](int l, int t, int r, int b, QColor c) {
    p.fillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), c);
  };
  // 0x4F81BD, for example, splits into 79, 129 and 189.
  const QColor proprio(static_cast<int>((colore >> 16) & 0xFF),
                       static_cast<int>((colore >> 8) & 0xFF), static_cast<int>(colore & 0xFF));
  p.fillRect(QRect(x, y, cx, cy), QColor(0xFA, 0xFA, 0xFA));
  if (selected) {
    riempi(x + 2, y + 2, x + cx - 2, y + cy - 3, QColor(242, 148, 54));
    riempi(x + 3, y + 3, x + cx - 3, y + cy - 4, QColor(255, 226, 148));
    riempi(x + 4, y + 4, x + cx - 4, y + cy - 5, proprio);
  } else {
    riempi(x + 2, y + 2, x + cx - 2, y + cy - 3, QColor(197, 197, 197));
    riempi(x + 3, y + 3, x + cx - 3, y + cy - 4, proprio);
  }
}

// Returns false without painting for a heading, or while the list is not yet assigned, and true
// once the swatch is drawn.
bool FRM_ESPORTA::GalleryColorItems_DrawItem(QPainter& p, const QRect& r, int index,
                                             bool selected) {
  if (!GalleryColorItems || GalleryColorItems->ItemId(index) == 0) return false;  // a label
  DisegnaCellaColore(p, ColoreVoceGalleria(GalleryColorItems->ItemId(index)), r.x(), r.y(),
                     r.width(), r.height(), selected);
  return true;
}

bool FRM_ESPORTA::GalleryLargeColorItems_DrawItem(QPainter& p, const QRect& r, int index,
                                                  bool selected) {
  // This set has no headings, so id 0 is not expected from its own entries; the check keeps both
  // callbacks under the same rule.
  if (!GalleryLargeColorItems || GalleryLargeColorItems->ItemId(index) == 0) return false;
  DisegnaCellaColore(p, ColoreVoceGalleria(GalleryLargeColorItems->ItemId(index)), r.x(), r.y(),
                     r.width(), r.height(), selected);
  return true;
}

}  // namespace vardo

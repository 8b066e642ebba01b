/*
 * Draws and drives the main window's status bar. CreateStatusBar builds the visible panes from the
 * table kPane, while PannelliStato holds a hidden set of panels whose Acceso flags mirror the
 * display options. A click travels from StatusBarPane through BarraStato to StatusBar_PaneClick,
 * which for the option panes passes a hidden panel to StatusBar1_PanelClick; that flips the stored
 * flag and asks for a redraw. ImpostaPannelliVisualizzazione works the other way, copying stored
 * flags to both sets. The Caps Lock pane stands apart, kept current by an application-wide event
 * filter.
 */
#include "shell/barra_stato.h"

#include <optional>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QWindow>

#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/utilita_qt.h"
#include "shell/frm_impostaz.h"
#include "shell/icone_comandi.h"
#include "shell/id_comandi.h"
#include "shell/mdiform1.h"

namespace vardo {

// The Caps Lock state as the display server holds it; nothing where there is no X11. At the
// end of the file, after the X11 header whose macros would clash with Qt's names.
std::optional<bool> BloccoMaiuscoleDalServer();

namespace {

// The X server's Lock modifier bit, as the key events of the xcb platform carry it.
constexpr quint32 kMascheraBlocco = 0x2;

// Native modifier bits and the server query mean something only on the xcb platform, so the key
// filter asks this first.
bool SuX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

constexpr int kMargine = 4;
constexpr int kIcona = 16;

// Pane icons of our own, drawn for the ids the ribbon's store has none for.
QPixmap DisegnaIcona(int32_t id) {
  QPixmap p(kIcona, kIcona);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QColor blu(43, 87, 154);
  switch (id) {
    case kComandoGuida: {
      g.setPen(Qt::NoPen);
      g.setBrush(blu);
      g.drawEllipse(QRectF(1, 1, 14, 14));
      QFont f = g.font();
      f.setBold(true);
      f.setPixelSize(11);
      g.setFont(f);
      g.setPen(Qt::white);
      g.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, "?");
      break;
    }
    case 583: {  // snap: a crosshair on a grid node
      g.setPen(QPen(QColor(90, 90, 90), 1));
      g.drawLine(QPointF(8, 1), QPointF(8, 15));
      g.drawLine(QPointF(1, 8), QPointF(15, 8));
      g.setPen(Qt::NoPen);
      g.setBrush(QColor(200, 40, 40));
      g.drawEllipse(QPointF(8, 8), 3, 3);
      break;
    }
    case 584: {  // grid
      g.setPen(Qt::NoPen);
      g.setBrush(QColor(90, 90, 90));
      // Sixteen squares at 2, 6, 10 and 14 pixels each way; the last ones end at 15.5, just inside
      // the 16-pixel icon.
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) g.drawRect(QRectF(2 + 4 * i, 2 + 4 * j, 1.5, 1.5));
      break;
    }
    case 2007: {  // language: a globe
      g.setPen(QPen(blu, 1.2));
      g.setBrush(QColor(220, 232, 248));
      g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      g.setBrush(Qt::NoBrush);
      g.drawEllipse(QRectF(5, 1.5, 6, 13));
      g.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
      break;
    }
    case 30818:
    case 30819: {  // seismic coefficients set / not set: a ground wave
      QPainterPath onda;
      onda.moveTo(1, 8);
      // The points alternate between y 13 and y 3 while x goes from 3 to 15: (3,13), (5,3) and so
      // on to (15,13).
      for (int i = 0; i < 7; ++i) onda.lineTo(3 + 2 * i, (i % 2) ? 3 : 13);
      onda.lineTo(15, 8);
      g.setPen(QPen(id == 30818 ? QColor(200, 40, 40) : QColor(150, 150, 150), 1.4));
      g.drawPath(onda);
      break;
    }
    default:
      // An id without a drawing gives a null pixmap, which paintEvent tests for before it draws.
      return {};
  }
  return p;
}

// Plain text for the tooltip engine: escaped inside a block that is always read as markup.
QString TooltipSicuro(const std::string& testo) {
  if (testo.empty()) return {};
  // The "pre" style keeps line breaks and runs of blanks, which markup would otherwise fold;
  // escaping makes a "<" in the text show as itself.
  return "<p style='white-space:pre'>" + QString::fromStdString(testo).toHtmlEscaped() + "</p>";
}

}  // namespace

QPixmap IconaPane(int32_t id) {
  // Ids of 0 and below stand for "no icon".
  if (id <= 0) return {};
  QPixmap p = IconaComando(id, 16);
  // The ribbon's icon wins; the drawing here is only the fallback.
  return p.isNull() ? DisegnaIcona(id) : p;
}

// ---- pane ------------------------------------------------------------------------------------

StatusBarPane::StatusBarPane(int32_t id, QWidget* parent) : QWidget(parent), id_(id) {
  setObjectName(QStringLiteral("Pane%1").arg(id));
  Ridimensiona();
}

void StatusBarPane::SetText(const std::string& testo) {
  testo_ = testo;
  // The width follows the text, so it is worked out again before the repaint.
  Ridimensiona();
  update();
}

void StatusBarPane::SetWidth(int larghezza) {
  // A positive width is fixed; 0 or less makes the pane follow its content again, as sizeHint
  // decides.
  larghezza_ = larghezza;
  Ridimensiona();
}

void StatusBarPane::SetIcon(int32_t id) {
  icona_ = id;
  Ridimensiona();
  update();
}

void StatusBarPane::SetEnabled(bool abilitato) {
  // Changes only how the pane is drawn. QWidget's own enabled state is left alone, so a greyed
  // pane still receives clicks and its option can be switched back on.
  abilitato_ = abilitato;
  update();
}

void StatusBarPane::SetBold(bool grassetto) {
  grassetto_ = grassetto;
  Ridimensiona();
  update();
}

void StatusBarPane::SetTextColor(const QColor& c) {
  coloreTesto_ = c;
  update();
}

void StatusBarPane::SetBackgroundColor(const QColor& c) {
  coloreSfondo_ = c;
  update();
}

void StatusBarPane::SetToolTip(const std::string& testo) {
  tooltip_ = testo;
  setToolTip(TooltipSicuro(testo));
}

void StatusBarPane::SetHandle(QWidget* ospite) {
  ospite_ = ospite;
  if (ospite_) {
    // The new parent makes the pane the owner of the widget. setParent also hides a widget, hence
    // the show() below.
    ospite_->setParent(this);
    ospite_->setGeometry(rect().adjusted(1, 1, -1, -1));
    ospite_->show();
  }
  // With a null argument the pane only forgets its guest; the former one remains a child widget.
  Ridimensiona();
}

QFont StatusBarPane::FontPane() const {
  QFont f = font();
  f.setBold(grassetto_);
  return f;
}

// Without a fixed width the parts add up: an icon and a text 40 pixels wide give 8 + 16 + 40 + 4 =
// 68. paintEvent uses the same margins, so the two must change together.
QSize StatusBarPane::sizeHint() const {
  const QFontMetrics fm(FontPane());
  const int altezza = std::max(kIcona + 4, fm.height() + 4);
  if (larghezza_ > 0) return {larghezza_, altezza};
  int w = 2 * kMargine;
  if (icona_ > 0) w += kIcona;
  const QString t = QString::fromStdString(testo_);
  if (!t.isEmpty()) w += fm.horizontalAdvance(t) + (icona_ > 0 ? kMargine : 0);
  return {w, altezza};
}

void StatusBarPane::Ridimensiona() {
  // A fixed width keeps the bar's layout from stretching or squeezing the pane.
  setFixedWidth(sizeHint().width());
  updateGeometry();
  if (ospite_) ospite_->setGeometry(QRect(1, 1, sizeHint().width() - 2, height() - 2));
}

void StatusBarPane::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // The layout can change the pane's height without passing through Ridimensiona, so the guest is
  // fitted again at each paint.
  if (ospite_) ospite_->setGeometry(rect().adjusted(1, 1, -1, -1));
  // A default-constructed QColor is invalid, which here means that no colour was set.
  if (coloreSfondo_.isValid()) g.fillRect(rect(), coloreSfondo_);
  int x = kMargine;
  if (icona_ > 0) {
    QPixmap p = IconaPane(icona_);
    if (!p.isNull()) {
      if (!abilitato_) {
        QStyleOption opt;
        opt.initFrom(this);
        p = style()->generatedIconPixmap(QIcon::Disabled, p, &opt);
      }
      g.drawPixmap(x, (height() - kIcona) / 2, p);
    }
    // The room is taken even when no pixmap was found, because sizeHint counts it from the id
    // alone.
    x += kIcona + kMargine;
  }
  if (testo_.empty()) return;
  QColor colore = coloreTesto_.isValid() ? coloreTesto_ : palette().color(QPalette::WindowText);
  // The disabled colour overrides one set by SetTextColor.
  if (!abilitato_) colore = palette().color(QPalette::Disabled, QPalette::WindowText);
  g.setPen(colore);
  g.setFont(FontPane());
  g.drawText(QRect(x, 0, width() - x - 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
             QString::fromStdString(testo_));
}

void StatusBarPane::mousePressEvent(QMouseEvent* e) {
  premuto_ = e->button() == Qt::LeftButton;
  e->accept();
}

void StatusBarPane::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs the left button pressed on the pane and released inside it; dragging off before
  // the release cancels it.
  const bool click =
      premuto_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  // Cleared before the signal goes out, so a handler that opens a dialog leaves no press pending.
  premuto_ = false;
  e->accept();
  if (click) emit Click(*this);
}

// ---- bar -------------------------------------------------------------------------------------

BarraStato::BarraStato(QWidget* parent) : QStatusBar(parent) {
  setObjectName("StatusBar");
  setSizeGripEnabled(false);
}

StatusBarPane* BarraStato::AddPane(int32_t id) {
  auto* p = new StatusBarPane(id, this);
  addWidget(p);
  // The order of creation is the position that Pane() takes; the widgets belong to the bar, and
  // this list only points to them.
  pane_.push_back(p);
  connect(p, &StatusBarPane::Click, this, [this](StatusBarPane& q) { emit PaneClick(q); });
  // Only the first pane with this id becomes the indicator, so the filter is installed once per
  // bar.
  if (id == kIdPaneBloccoMaiuscole && !spiaMaiuscole_) {
    // The pane keeps the width of its text whether the lock is on or off.
    p->SetWidth(
        QFontMetrics(p->font()).horizontalAdvance(QString::fromLatin1(kTestoBloccoMaiuscole)) + 12);
    p->SetToolTip("Caps Lock");
    spiaMaiuscole_ = p;
    // Installed on the application so that keys typed in any of its windows reach eventFilter.
    qApp->installEventFilter(this);
    // Where the server cannot tell, the indicator starts as off.
    ImpostaBloccoMaiuscole(BloccoMaiuscoleDalServer().value_or(false));
  }
  return p;
}

void BarraStato::ImpostaBloccoMaiuscole(bool acceso) {
  // The state is kept apart from the text, because the filter needs the old value to turn it over.
  bloccoMaiuscole_ = acceso;
  if (spiaMaiuscole_) spiaMaiuscole_->SetText(acceso ? kTestoBloccoMaiuscole : "");
}

bool BarraStato::eventFilter(QObject* oggetto, QEvent* e) {
  // A key reaches its window first and is then handed to the widgets: the window's event is
  // the one to read, once per key.
  if (spiaMaiuscole_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
      qobject_cast<QWindow*>(oggetto)) {
    const auto* k = static_cast<const QKeyEvent*>(e);
    const bool x11 = SuX11();
    if (k->key() == Qt::Key_CapsLock) {
      // The X server locks at the press and unlocks at the release, and an event carries the
      // state from before it: after the release the server knows the outcome. Elsewhere each
      // press turns the lock over.
      if (x11 && e->type() == QEvent::KeyRelease)
        ImpostaBloccoMaiuscole(BloccoMaiuscoleDalServer().value_or(!bloccoMaiuscole_));
      else if (!x11 && e->type() == QEvent::KeyPress)
        ImpostaBloccoMaiuscole(!bloccoMaiuscole_);
    } else if (x11) {
      // Any other key carries the lock as it stands.
      ImpostaBloccoMaiuscole((k->nativeModifiers() & kMascheraBlocco) != 0);
    }
  }
  // The filter only watches: the event goes on to the base class whatever was read from it.
  return QStatusBar::eventFilter(oggetto, e);
}

// Gives the first pane with the id, or null, so callers test the result.
StatusBarPane* BarraStato::FindPane(int32_t id) const {
  for (StatusBarPane* p : pane_)
    if (p->Id() == id) return p;
  return nullptr;
}

StatusBarPane* BarraStato::Pane(int posizione) const {
  // A position outside the list gives null instead of reading past it.
  if (posizione < 0 || posizione >= PaneCount()) return nullptr;
  return pane_[static_cast<std::size_t>(posizione)];
}

// ---- the hidden panels -----------------------------------------------------------------------

PannelliStato::PannelliStato() {
  // The position of a row matters, as panels are requested by number counted from 0: SNAP is 4,
  // CONCI 7, SISMA 10, SYSTEM 12. The blank rows keep those numbers, so none may be removed.
  const std::array<std::pair<const char*, const char*>, 13> righe = {{
      {"", ""},
      {"", ""},
      {"", ""},
      {"SINTESI", "Fs"},
      {"SNAP", "Snap"},
      {"GRIGLIA", "Griglia"},
      {"DELIMITA", ""},
      {"CONCI", "Visual. conci"},
      {"RAG", "Visual rag"},
      {"NRCONCI", "Nr. conci"},
      {"SISMA", ""},
      {"", ""},
      {"SYSTEM", "UNITS"},
  }};
  // Every panel starts as off; ImpostaPannelliVisualizzazione then brings 7, 8 and 9 in line with
  // the stored flags.
  for (std::size_t k = 0; k < righe.size(); ++k)
    pannelli[k] = {righe[k].first, righe[k].second, false};
}

// ---- the main window's side ------------------------------------------------------------------

namespace {

// What CreateStatusBar puts into a pane when it builds it. Vuoto leaves the content to later
// calls, as ScriviTestoVersione does for the version pane.
enum class Contenuto { Vuoto, Coordinate, ComandoTesto, TestoLingua, UM, Lingua };

struct RigaPane {
  int32_t id;
  // The window's member that receives the pane, or null for one reached only by position or id.
  StatusBarPane* MembriBarraStato::*membro;
  Contenuto contenuto;
  int larghezza;
  int32_t icona;
  bool grassetto;
};

// The panes in their order; the Caps Lock pane follows them.
const RigaPane kPane[] = {
    {200, nullptr, Contenuto::Vuoto, 20, 0, false},
    {1, nullptr, Contenuto::Coordinate, 100, 0, false},
    {106, &MembriBarraStato::PaneindicatoAlter, Contenuto::Vuoto, 16, kComandoGuida, false},
    {90, &MembriBarraStato::PaneTxtInfo, Contenuto::ComandoTesto, 480, 0, false},
    {583, &MembriBarraStato::PaneSnap, Contenuto::TestoLingua, kLarghezzaPredefinita, 583, false},
    {584, &MembriBarraStato::PaneGrid, Contenuto::TestoLingua, 0, 584, false},
    {585, nullptr, Contenuto::TestoLingua, 0, 0, false},
    {586, nullptr, Contenuto::TestoLingua, 0, 0, false},
    {896, nullptr, Contenuto::TestoLingua, 0, 0, false},
    {1091, &MembriBarraStato::PaneSisma, Contenuto::Vuoto, 0, 0, false},
    {715, nullptr, Contenuto::UM, 0, 0, true},
    {10, &MembriBarraStato::PaneInformazioniVersione, Contenuto::Vuoto, 0, 0, true},
    {12, &MembriBarraStato::PaneInformazioniVersioneWarning, Contenuto::Vuoto, 0, 0, false},
    {11, &MembriBarraStato::PaneInformazioniLanguage, Contenuto::Lingua, kLarghezzaPredefinita,
     2007, false},
};

constexpr int32_t kPaneCapsLock = 59137;

// Any value but 0 counts as on, so flags stored as kVero and the slice-number flag stored as 1
// read alike.
bool Acceso(int16_t flag) { return flag != 0; }

// Slice numbers: 1 on, 0 off, never -1.
int16_t& MostraNumeriConci() { return preferenze().Visualizzazione.MostraNumeriConci; }

}  // namespace

BarraStato* MDIForm1::CreateStatusBar() {
  // A second build must not take the command box down with the old bar.
  TxtInfo->setParent(this);
  TxtInfo->hide();
  auto* bar = new BarraStato(this);
  // QMainWindow deletes the bar it had, panes included, so the pane members set in the loop below
  // must all be replaced.
  setStatusBar(bar);
  StatusBar = bar;
  bar->setVisible(true);

  for (const RigaPane& r : kPane) {
    StatusBarPane* p = bar->AddPane(r.id);
    // The default leaves the pane's initial width in place, while 0 asks for a width that follows
    // the content.
    if (r.larghezza != kLarghezzaPredefinita) p->SetWidth(r.larghezza);
    if (r.icona) p->SetIcon(r.icona);
    p->SetBold(r.grassetto);
    switch (r.contenuto) {
      case Contenuto::Vuoto:
        break;
      case Contenuto::Coordinate:
        // Zero in the user's decimal form, as the coordinates that follow it.
        TXTCOORD = new QLineEdit(QStringLiteral("0") + QLatin1Char(SeparatoreDecimaleUtente()) +
                                 QStringLiteral("0"));
        TXTCOORD->setObjectName("TXTCOORD");
        TXTCOORD->setFrame(false);
        TXTCOORD->setAlignment(Qt::AlignCenter);
        // The line edit is created without a parent; from here on the pane owns it and deletes it
        // with the bar.
        p->SetHandle(TXTCOORD);
        break;
      case Contenuto::ComandoTesto:
        TxtInfo->setFrame(false);
        p->SetHandle(TxtInfo);
        break;
      case Contenuto::TestoLingua:
        // The pane's id doubles as the number of its text in the language table.
        p->SetText(TestoLingua(r.id, ""));
        break;
      case Contenuto::UM:
        p->SetText("U.M.");
        break;
      case Contenuto::Lingua:
        p->SetText(TestoLingua(906, "Lingua") + "-" + CodiceLingua());
        break;
    }
    // Stores the pane in the member named by the table row, which spares a lookup by id later.
    if (r.membro) this->*r.membro = p;
  }
  // Pane 0 is skipped, and the Caps Lock pane is added only afterwards, so both keep the palette's
  // text colour.
  for (int i = 1; i < bar->PaneCount(); ++i) bar->Pane(i)->SetTextColor(QColor(128, 128, 128));
  bar->AddPane(kPaneCapsLock);

  connect(bar, &BarraStato::PaneClick, this, [this](StatusBarPane& p) { StatusBar_PaneClick(p); });
  ImpostaPannelliVisualizzazione();
  return bar;
}

void MDIForm1::ImpostaPannelliVisualizzazione() {
  const RecordAiutiDisegno& a = progetto().AiutiDisegno;
  StatusBar1.Panel(7).Acceso = Acceso(a.MostraConci);
  StatusBar1.Panel(8).Acceso = Acceso(a.MostraRaggi);
  StatusBar1.Panel(9).Acceso = Acceso(MostraNumeriConci());
  // The hidden panels are updated even before a bar exists; only the visible panes need one.
  if (!StatusBar) return;
  if (StatusBarPane* p = StatusBar->FindPane(585)) p->SetEnabled(Acceso(a.MostraConci));
  if (StatusBarPane* p = StatusBar->FindPane(586)) p->SetEnabled(Acceso(a.MostraRaggi));
  if (StatusBarPane* p = StatusBar->FindPane(896)) p->SetEnabled(Acceso(MostraNumeriConci()));
}

void MDIForm1::ConfigurazioneVersione() {
  if (!StatusBar) return;
  for (int i = 1; i < StatusBar->PaneCount(); ++i) StatusBar->Pane(i)->setVisible(true);
}

void MDIForm1::StatusBar_PaneClick(StatusBarPane& pane) {
  const RecordAiutiDisegno& a = progetto().AiutiDisegno;
  switch (pane.Id()) {
    case 10:
      // Installation starts only when the update check stands at -1 and a handler is attached;
      // otherwise the click does nothing.
      if (VerificaAggiornamentiConclusa == -1 && InstallaAggiornamento) InstallaAggiornamento();
      break;
    case 11:
      MostraImpostazioniInternazionali(this);
      close();
      break;
    case 106:
      MostraGuida(this, 0, "");
      break;
    case 583:
      StatusBar1_PanelClick(StatusBar1.Panel(4));
      break;
    case 584:
      StatusBar1_PanelClick(StatusBar1.Panel(5));
      break;
    case 585:
      // The flag still holds its old value here, since the call below flips it, so the pane is
      // given the opposite. With MostraConci on, the pane turns grey and the option then goes off.
      pane.SetEnabled(a.MostraConci != kVero);
      StatusBar1_PanelClick(StatusBar1.Panel(7));
      break;
    case 586:
      pane.SetEnabled(a.MostraRaggi != kVero);
      StatusBar1_PanelClick(StatusBar1.Panel(8));
      break;
    case 896:
      // Compared with 0 and not with kVero, because this flag uses 1 for on.
      pane.SetEnabled(MostraNumeriConci() == 0);
      StatusBar1_PanelClick(StatusBar1.Panel(9));
      break;
    case 715:
      StatusBar1_PanelClick(StatusBar1.Panel(12));
      break;
    case 1091:
      StatusBar1_PanelClick(StatusBar1.Panel(10));
      break;
    default:
      break;
  }
}

void MDIForm1::StatusBar1_PanelClick(PannelloStato& panel) {
  RecordAiutiDisegno& a = progetto().AiutiDisegno;
  // The panel's Acceso decides the direction, not the stored flag, so the two must agree
  // beforehand; ImpostaPannelliVisualizzazione sees to that. The value for "on" is a parameter
  // because the flags differ in it.
  const auto commuta = [&](int16_t& flag, int16_t valoreAcceso) {
    if (panel.Acceso) {
      panel.Acceso = false;
      flag = 0;
    } else {
      panel.Acceso = true;
      flag = valoreAcceso;
    }
    if (Canvas_Paint_redraw) Canvas_Paint_redraw();
  };
  // What a dialog or the redraw throws stays here.
  try {
    const std::string& k = panel.Key;
    if (k == "SYSTEM") {
      MostraImpostazioniInternazionali(this);
    } else if (k == "SISMA") {
      // The dialogs are handlers supplied from outside, so each is tested before the call.
      if (FRM_DATIGEN) FRM_DATIGEN();
    } else if (k == "SNAP" || k == "GRIGLIA") {
      if (FRM_AIUTIDISEGNO) {
        FRM_AIUTIDISEGNO();
        if (Canvas_Paint_redraw) Canvas_Paint_redraw();
      }
    } else if (k == "CONCI") {
      commuta(a.MostraConci, kVero);
    } else if (k == "RAG") {
      commuta(a.MostraRaggi, kVero);
    } else if (k == "NRCONCI") {
      commuta(MostraNumeriConci(), 1);
    }
  } catch (...) {
    // The failure is recorded under the panel's key instead of passing through Qt's event
    // handling. If the redraw was what threw, the flag has already changed and stays so.
    RegistraPassoFallito("StatusBar1_PanelClick " + panel.Key);
  }
}

}  // namespace vardo

#if defined(VARDO_CON_X11) && __has_include(<X11/XKBlib.h>) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>
// Defined only when the build option, the XKB header and Qt's xcb support are all present;
// otherwise the function below has no server to ask.
#define VARDO_STATO_X11 1
#endif

namespace vardo {

std::optional<bool> BloccoMaiuscoleDalServer() {
#ifdef VARDO_STATO_X11
  // nativeInterface gives null when the application runs on another platform, so a build with X11
  // support still works there.
  if (auto* x11 =
          qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    if (Display* d = x11->display()) {
      XkbStateRec stato{};
      // Caps Lock is the Lock bit among the locked modifiers; keys merely held down are reported
      // in a different field.
      if (XkbGetState(d, XkbUseCoreKbd, &stato) == Success)
        return (stato.locked_mods & LockMask) != 0;
    }
  }
#endif
  // An empty result lets each caller pick its own fallback: off when the pane is created, the
  // opposite of the last state after a key release.
  return std::nullopt;
}

}  // namespace vardo

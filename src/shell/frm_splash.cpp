/*
 * Shows a frameless window that stays on top and drives it with one timer. The constructor builds
 * the labels, draws both pictures in code, centres the window, fills in the texts through
 * Form_Load and starts Timer1 last. Each tick then handles pending events, calls the function
 * given by the caller, adds to TempoTrascorso and closes the window once the limit is passed. A
 * click and the timeout both end in closeEvent, which stops the timer and reports the end through
 * Chiuso.
 */
#include "shell/frm_splash.h"

#include <cmath>
#include <exception>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include "model/lingua.h"
#include "model/modo_programma.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "shell/avvio.h"
#include "versione.h"

namespace vardo {
namespace {

constexpr int kLarghezza = 514;
constexpr int kAltezza = 260;
constexpr int kPassoTimer = 500;
constexpr int kDurata = 2500;
constexpr int32_t kTestoAvvisoCopia = 91103;
const QColor kSfondo(43, 87, 154);

// Wraps one step of a tick, so that a failure shows a message and the next step still runs. No
// exception may pass from a slot into Qt's event loop.
void Guardato(const std::function<void()>& azione) {
  try {
    azione();
  } catch (const std::exception& e) {
    MostraMessaggio(e.what(), statoAvvio().TitoloApplicazione, TipoMessaggio::Errore);
  } catch (...) {
    MostraMessaggio("Unknown error", statoAvvio().TitoloApplicazione, TipoMessaggio::Errore);
  }
}

// The parent owns the label. Plain text keeps Qt from reading a title or code with angle brackets
// as markup.
QLabel* Etichetta(QWidget* genitore, int punti, bool grassetto) {
  auto* l = new QLabel(genitore);
  l->setTextFormat(Qt::PlainText);
  // Lets a click on a label fall through to the widgets below and so reach mousePressEvent of the
  // window.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(pal);
  QFont f = l->font();
  f.setPointSize(punti);
  f.setBold(grassetto);
  l->setFont(f);
  return l;
}

}  // namespace

QPixmap ArtworkSplash(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // Ground: a bench-free slope from the crest at the left down to the toe at the right.
  QPainterPath terreno;
  terreno.moveTo(0, h * 0.30);
  terreno.lineTo(w * 0.35, h * 0.30);
  terreno.lineTo(w * 0.75, h * 0.78);
  terreno.lineTo(w, h * 0.78);
  terreno.lineTo(w, h);
  terreno.lineTo(0, h);
  terreno.closeSubpath();
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(255, 255, 255, 40));
  g.drawPath(terreno);
  // A trial circle and the part of it below the ground, cut into slices.
  const QPointF centro(w * 0.66, h * 0.06);
  // The radius depends on the height alone, so the circle stays round at any width. Its lowest
  // point is at 0.06 + 0.72 = 0.78 of the height, exactly the level of the toe.
  const double r = h * 0.72;
  QPainterPath cerchio;
  cerchio.addEllipse(centro, r, r);
  const QPainterPath massa = cerchio.intersected(terreno);
  g.setBrush(QColor(255, 200, 80, 120));
  g.drawPath(massa);
  const QRectF box = massa.boundingRect();
  // Seven one-pixel bars cut the mass into eight equal widths; the 0.5 centres each bar on its
  // division. Intersecting with the mass ends the bar at the ground line and at the arc.
  for (int i = 1; i < 8; ++i) {
    QPainterPath linea;
    linea.addRect(QRectF(box.left() + box.width() * i / 8.0 - 0.5, box.top(), 1, box.height()));
    g.fillPath(linea.intersected(massa), QColor(255, 255, 255, 150));
  }
  QPainterPath superficie;
  superficie.moveTo(0, h * 0.30);
  superficie.lineTo(w * 0.35, h * 0.30);
  superficie.lineTo(w * 0.75, h * 0.78);
  superficie.lineTo(w, h * 0.78);
  g.setPen(QPen(Qt::white, 2));
  // Without this the amber brush set for the mass would also fill the open ground line, which
  // drawPath closes implicitly when filling.
  g.setBrush(Qt::NoBrush);
  g.drawPath(superficie);
  g.setPen(QPen(QColor(255, 200, 80), 1.5, Qt::DashLine));
  g.drawLine(centro, centro + QPointF(0, r));
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(255, 200, 80));
  g.drawEllipse(centro, 3, 3);
  return p;
}

QPixmap MarchioSplash(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const int n = 9;
  const double passo = static_cast<double>(w) / n;
  for (int i = 0; i < n; ++i) {
    // A half sine gives the bar heights: with h = 22 the first is about 10.2 high and the middle
    // one (i = 4) the full 22. For w = 90 the step is 10 and each bar 8 wide.
    const double alto = h * (0.35 + 0.65 * std::sin(3.14159 * (i + 0.5) / n));
    g.fillRect(QRectF(i * passo + 1, h - alto, passo - 2, alto),
               QColor(255, 255, 255, 90 + 15 * i));
  }
  return p;
}

frmSplash::frmSplash(std::function<void()> mostraPrincipale, int intervalloMs)
    // Above every other window from the start, the main window's load included.
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen | Qt::WindowStaysOnTopHint),
      mostraPrincipale_(std::move(mostraPrincipale)) {
  setObjectName("frmSplash");
  // Closing the splash must not count as closing the last window, which by default ends a Qt
  // application.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(kLarghezza, kAltezza);
  setCursor(Qt::WaitCursor);

  Picture1 = new QWidget(this);
  Picture1->setObjectName("Picture1");
  // The fixed size has to be set before this, as rect() is read here once.
  Picture1->setGeometry(rect());
  Picture1->setAutoFillBackground(true);
  QPalette pal = Picture1->palette();
  pal.setColor(QPalette::Window, kSfondo);
  Picture1->setPalette(pal);

  AlphaImgCtl1 = Etichetta(Picture1, 9, false);
  AlphaImgCtl1->setPixmap(ArtworkSplash(230, 120));
  AlphaImgCtl1->setGeometry(12, 12, 230, 120);
  LabelCodiceArt = Etichetta(Picture1, 8, false);
  LabelCodiceArt->setObjectName("LabelCodiceArt");
  LabelCodiceArt->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // The right edge falls at 252 + 250 = 502, which leaves the same 12 pixels as the picture has on
  // the left; Label6 ends there too.
  LabelCodiceArt->setGeometry(kLarghezza - 262, 12, 250, 20);
  Label6 = Etichetta(Picture1, 22, true);
  Label6->setObjectName("Label6");
  Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label6->setGeometry(150, 120, kLarghezza - 162, 44);
  Label1 = Etichetta(Picture1, 7, false);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(24, 172, kLarghezza - 48, 40);
  AlphaImgCtl2 = Etichetta(Picture1, 9, false);
  AlphaImgCtl2->setPixmap(MarchioSplash(90, 22));
  AlphaImgCtl2->setGeometry((kLarghezza - 90) / 2, kAltezza - 36, 90, 22);

  Timer1 = new QTimer(this);
  Timer1->setInterval(intervalloMs);
  connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

  // With no primary screen the window is left where the system puts it.
  if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
    const QRect area = schermo->availableGeometry();
    move(area.center() - QPoint(kLarghezza / 2, kAltezza / 2));
  }
  Form_Load();
  Timer1->start();
}

void frmSplash::Form_Load() {
  // The load goes on past any failure without a message.
  try {
    const StatoAvvio& s = statoAvvio();
    Label6->setText(
        QString::fromStdString(RigaTitoloSplash(s.TitoloApplicazione, kVersioneMaggiore)));
    const std::string id = RigaIdentificazione(s.CodiceArticolo, kVersioneMaggiore, kVersioneMinore,
                                               NumeroBuild, kRevisione);
    LabelCodiceArt->setText(QString::fromStdString(id));
    // The line is hidden, not just left blank, when there is no article code.
    LabelCodiceArt->setVisible(!s.CodiceArticolo.empty());
    Label1->setText(QString::fromStdString(TestoLingua(
        kTestoAvvisoCopia,
        "This program is protected by copyright. Copying or distributing it without the "
        "owner's permission is prosecuted under the law.")));
  } catch (...) {
    RegistraPassoFallito("frmSplash::Form_Load");
  }
}

// Pending events go first so that the splash can paint before a long load blocks the loop. The
// callback is called on every tick, so it must bear repeated calls.
void frmSplash::Timer1_Timer() {
  Guardato([] { QCoreApplication::processEvents(); });
  Guardato([this] {
    // Calling an empty std::function would throw and bring up a message at each tick.
    if (mostraPrincipale_) mostraPrincipale_();
  });
  Guardato([this] { TempoTrascorso += kPassoTimer; });
  Guardato([this] {
    // The comparison is strict: after the fifth tick the count is 2500 and the window stays, after
    // the sixth it is 3000 and it closes.
    if (TempoTrascorso > kDurata) close();
  });
}

// The timer stops and AttesaSplash is cleared before Chiuso is emitted, so a directly connected
// slot already finds the wait over.
void frmSplash::closeEvent(QCloseEvent* e) {
  Timer1->stop();
  statoAvvio().AttesaSplash = 0;
  e->accept();
  emit Chiuso();
}

void frmSplash::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace vardo

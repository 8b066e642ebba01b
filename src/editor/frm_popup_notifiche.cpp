/*
 * Draws and animates a small panel that is a child of its host window. Callers fill voci_ with
 * items, then Mostra sets the full size, starts the opening animation and the closing timer. Each
 * animation step goes through Colloca, which positions the panel, while painting and hit testing
 * both work from the item rectangles. Clicks are only reported by signal: the panel does not close
 * itself on one, not even on the close button.
 */
#include "editor/frm_popup_notifiche.h"

#include <algorithm>

#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>

namespace vardo {
namespace {

constexpr int kMargine = 8;  // from the host's corner

}  // namespace

QIcon IconaChiusuraPopup() {
  QPixmap pm(16, 16);
  // A new pixmap has undefined contents, so it is cleared before drawing.
  pm.fill(Qt::transparent);
  QPainter dc(&pm);
  dc.setRenderHint(QPainter::Antialiasing);
  dc.setPen(QPen(QColor(90, 90, 90), 2.0));
  dc.drawLine(QPointF(4, 4), QPointF(12, 12));
  dc.drawLine(QPointF(12, 4), QPointF(4, 12));
  return QIcon(pm);
}

QIcon IconaBandieraPopup() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter dc(&pm);
  dc.setRenderHint(QPainter::Antialiasing);
  dc.setPen(QPen(QColor(70, 70, 70), 1.5));
  dc.drawLine(QPointF(3, 1), QPointF(3, 15));
  QPainterPath bandiera;
  bandiera.moveTo(3.5, 2);
  bandiera.cubicTo(7, 0, 9, 5, 14, 3);
  bandiera.lineTo(14, 9);
  bandiera.cubicTo(9, 11, 7, 6, 3.5, 8);
  bandiera.closeSubpath();
  dc.fillPath(bandiera, QColor(30, 110, 200));
  return QIcon(pm);
}

PopupNotifiche::PopupNotifiche(QWidget* ospite) : QWidget(ospite), ospite_(ospite) {
  setObjectName("PopupControl_0");
  setAttribute(Qt::WA_StyledBackground, false);
  setCursor(Qt::ArrowCursor);
  hide();
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { Chiudi(); });
  // The animated property is only the carrier of the running height; Colloca does the real placing
  // from valueChanged.
  apertura_ = new QPropertyAnimation(this, "maximumHeight", this);
  apertura_->setDuration(kDurataApertura);
  connect(apertura_, &QPropertyAnimation::valueChanged, this,
          [this](const QVariant& v) { Colloca(v.toInt()); });
  // Lets eventFilter see the host's resizes, so that the panel keeps to its corner.
  if (ospite) ospite->installEventFilter(this);
}

void PopupNotifiche::RimuoviVoci() {
  voci_.clear();
  update();
}

void PopupNotifiche::AggiungiVoce(int id, int sinistra, int alto, int destra, int basso,
                                  const QString& testo, Tipo genere, const QIcon& icona) {
  // QRect counts its bottom-right corner as inside, hence the minus one: left 250 and right 266
  // give a width of 16, not 17.
  voci_.push_back(
      {id, QRect(QPoint(sinistra, alto), QPoint(destra - 1, basso - 1)), testo, genere, icona});
  update();
}

void PopupNotifiche::AggiungiChiusuraEBandiera() {
  AggiungiVoce(kIdChiudi, 250, 10, 266, 26, {}, Tipo::Pulsante, IconaChiusuraPopup());
  AggiungiVoce(0, 12, 20, 28, 36, {}, Tipo::Immagine, IconaBandieraPopup());
}

// Can be called while the panel is open: the running animation is stopped and the timer starts
// afresh. The display time includes the opening, as both start together. Items are not touched
// here, so they have to be replaced separately.
void PopupNotifiche::Mostra(int larghezza, int altezza, int durata) {
  dimensione_ = QSize(larghezza, altezza);
  apertura_->stop();
  setMinimumHeight(0);
  setMaximumHeight(altezza);
  Colloca(1);
  show();
  raise();
  apertura_->setStartValue(1);
  apertura_->setEndValue(altezza);
  apertura_->start();
  timer_->start(durata);
}

// Stops the timer too, so that a close by hand leaves no pending timeout to hide a later showing.
// The items stay in place.
void PopupNotifiche::Chiudi() {
  apertura_->stop();
  timer_->stop();
  hide();
}

void PopupNotifiche::CliccaVoce(int id) { emit VoceCliccata(0, id); }

void PopupNotifiche::Colloca(int altezzaVisibile) {
  if (!ospite_) return;
  // The pop-up rises from the corner: its top part shows first, its items keep their places.
  const int h = std::clamp(altezzaVisibile, 1, std::max(1, dimensione_.height()));
  // Above the status bar: the corner of the main window's central area.
  QRect zona = ospite_->rect();
  if (auto* m = qobject_cast<QMainWindow*>(ospite_.data()); m && m->centralWidget())
    zona = m->centralWidget()->geometry();
  // QRect's right() and bottom() are one less than the edge, hence the + 1. In an area 1000 wide
  // starting at 0, a panel 280 wide begins at 999 + 1 - 280 - 8 = 712.
  setGeometry(zona.right() + 1 - dimensione_.width() - kMargine, zona.bottom() + 1 - h - kMargine,
              dimensione_.width(), h);
}

bool PopupNotifiche::eventFilter(QObject* o, QEvent* e) {
  // Passes the current height, so a resize during the opening does not jump to the full size.
  if (o == ospite_ && e->type() == QEvent::Resize && isVisible()) Colloca(height());
  return QWidget::eventFilter(o, e);
}

// Frame and gradient use the full size, not the current height; while the panel opens, the
// widget's edge cuts off the lower part.
void PopupNotifiche::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QRect cornice = QRect(QPoint(0, 0), dimensione_).adjusted(0, 0, -1, -1);
  QLinearGradient sfondo(0, 0, 0, dimensione_.height());
  sfondo.setColorAt(0, QColor(255, 255, 255));
  sfondo.setColorAt(1, QColor(228, 236, 247));
  dc.fillRect(cornice, sfondo);
  dc.setPen(QColor(120, 140, 170));
  dc.drawRect(cornice);
  for (const Voce& v : voci_) {
    if (!v.Icona.isNull()) {
      const QSize lato(std::min(v.Rettangolo.width(), 16), std::min(v.Rettangolo.height(), 16));
      dc.drawPixmap(v.Rettangolo.topLeft(), v.Icona.pixmap(lato));
      if (v.Testo.isEmpty()) continue;
    }
    // The font is set on the painter before the text is shortened, because the elision measures
    // with the painter's current font.
    QFont f = font();
    f.setBold(v.Genere == Tipo::Titolo);
    f.setUnderline(v.Genere == Tipo::Collegamento || v.Genere == Tipo::Pulsante);
    dc.setFont(f);
    dc.setPen(v.Genere == Tipo::Collegamento || v.Genere == Tipo::Pulsante ? QColor(0, 70, 200)
                                                                           : QColor(20, 20, 20));
    // Links and buttons keep to their line: the next one starts one line below.
    if (v.Genere == Tipo::Collegamento || v.Genere == Tipo::Pulsante)
      dc.drawText(
          v.Rettangolo, Qt::AlignLeft | Qt::AlignTop,
          dc.fontMetrics().elidedText(v.Testo.trimmed(), Qt::ElideRight, v.Rettangolo.width()));
    else
      dc.drawText(v.Rettangolo, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, v.Testo);
  }
}

// Items are tried in the order they were added, so where two overlap the earlier one gets the
// click.
void PopupNotifiche::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  for (const Voce& v : voci_) {
    // A link answers on its first line only: its rectangle runs far below the text.
    QRect zona = v.Rettangolo;
    if (v.Genere == Tipo::Collegamento) zona.setHeight(fontMetrics().height());
    if (zona.contains(e->position().toPoint())) {
      // Returns straight after the signal: a receiver may call RimuoviVoci, which would empty the
      // list this loop is walking.
      emit VoceCliccata(0, v.Id);
      return;
    }
  }
}

}  // namespace vardo

/*
 * Draws a white plus on a dark disc at a fixed size and turns a left press followed by a left
 * release inside the widget into one Click; premuto_ carries the press over to the release.
 */
#include "platform/user_gif.h"

#include <QMouseEvent>
#include <QPainter>

namespace vardo {

UserGif::UserGif(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
}

QSize UserGif::sizeHint() const { return {kLato, kLato}; }

void UserGif::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(51, 51, 51));
  p.drawEllipse(QRectF(1, 1, kLato - 2, kLato - 2));
  p.setBrush(Qt::white);
  const double centro = kLato / 2.0;
  p.drawRect(QRectF(centro - 1.5, 6, 3, kLato - 12));
  p.drawRect(QRectF(6, centro - 1.5, kLato - 12, 3));
}

void UserGif::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) premuto_ = true;
}

void UserGif::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !premuto_) return;
  // Cleared before the position test, so a release outside the widget drops the click and leaves
  // no press pending.
  premuto_ = false;
  if (rect().contains(e->position().toPoint())) emit Click();
}

}  // namespace vardo

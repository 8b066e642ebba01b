/*
 * Puts the texts of a window into the program's language by looking up the numeric ids that its
 * widgets and actions carry. TraduciForm drives the work: title first, then each child widget
 * through the setter for its class, then the actions, then the optional style callback, which is
 * shared by all windows. An id of zero or less means there is nothing to translate, and for tabs
 * and actions the caption is then tried as an id. SempreInPrimoPiano stands apart and only
 * switches a window's stacking order.
 */
#include "platform/traduzione.h"

#include <cmath>
#include <limits>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>

#include "model/lingua.h"

namespace vardo {
namespace {

std::function<void(QWidget*)> applicaStile;

int32_t IdDaValore(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      // Written as !(d > 0.0) so that NaN is refused together with zero and negatives; the upper
      // bound keeps the cast below within int32_t.
      if (!(d > 0.0) || d >= std::numeric_limits<int32_t>::max()) return 0;
      return static_cast<int32_t>(std::nearbyint(d));
    }
    default:
      return IdDaEtichetta(v.toString().toStdString());
  }
}

int32_t IdDi(const QObject* o) { return IdDaValore(o->property(kProprietaIdTesto)); }

QString Testo(int32_t id, const QString& predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito.toStdString()));
}

void TraduciColonne(QWidget* w) {
  const QVariant v = w->property(kProprietaIdColonne);
  if (!v.isValid()) return;
  QStringList ids = v.toStringList();
  // A property set as one string such as "12,13,14" arrives as a list of one element and is split
  // here.
  if (ids.size() == 1) ids = ids.front().split(',');
  auto id = [&](int i) {
    return static_cast<int32_t>(std::nearbyint(ids[i].trimmed().toDouble()));
  };
  if (auto* t = qobject_cast<QTreeWidget*>(w)) {
    QTreeWidgetItem* h = t->headerItem();
    for (int i = 0; i < ids.size() && i < t->columnCount(); ++i) h->setText(i, Testo(id(i), {}));
  } else if (auto* g = qobject_cast<QTableWidget*>(w)) {
    for (int i = 0; i < ids.size() && i < g->columnCount(); ++i) {
      QTableWidgetItem* h = g->horizontalHeaderItem(i);
      // A column whose header was never set has no item; the table takes ownership of the new one.
      if (!h) g->setHorizontalHeaderItem(i, h = new QTableWidgetItem);
      h->setText(Testo(id(i), {}));
    }
  }
}

void TraduciWidget(QWidget* w) {
  if (auto* schede = qobject_cast<QTabWidget*>(w)) {
    for (int i = 0; i < schede->count(); ++i) {
      // The id sits on the page widget, since a tab is not a widget that could carry a property.
      int32_t id = IdDi(schede->widget(i));
      if (id <= 0) id = IdDaEtichetta(schede->tabText(i).toStdString());
      if (id > 0) schede->setTabText(i, Testo(id, {}));
    }
    return;
  }
  if (qobject_cast<QTreeWidget*>(w) || qobject_cast<QTableWidget*>(w)) {
    TraduciColonne(w);
    return;
  }
  const int32_t id = IdDi(w);
  if (id <= 0) return;
  if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(Testo(id, l->text()));
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(Testo(id, {}));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(Testo(id, {}));
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(Testo(id, {}));
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    t->setPlainText(Testo(id, {}));
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->setPlainText(Testo(id, {}));
  }
}

}  // namespace

void ImpostaApplicaStileForm(std::function<void(QWidget*)> applica) {
  applicaStile = std::move(applica);
}

void TraduciForm(QWidget* form, bool conStile) {
  if (!form) return;
  if (const int32_t id = IdDi(form); id > 0) form->setWindowTitle(Testo(id, {}).remove('&'));
  for (QWidget* w : form->findChildren<QWidget*>()) {
    // A window of its own translates itself; a form set into a main window shares its window.
    if (w->window() != form->window()) continue;
    TraduciWidget(w);
  }
  for (QAction* a : form->findChildren<QAction*>()) {
    int32_t id = IdDi(a);
    if (id <= 0) id = IdDaEtichetta(a->text().toStdString());
    if (id > 0) a->setText(Testo(id, a->text()));
  }
  if (conStile && applicaStile) applicaStile(form);
  // Slots and timers may run inside this call, before it returns.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SempreInPrimoPiano(QWidget* finestra, int16_t flag) {
  if (!finestra) return;
  const bool sopra = flag == -1;
  // Changing a window flag makes Qt hide the window, so nothing is touched when the state is
  // already right; otherwise geometry and visibility are saved first and put back after.
  if (finestra->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == sopra) return;
  const QRect geometria = finestra->geometry();
  const bool visibile = finestra->isVisible();
  finestra->setWindowFlag(Qt::WindowStaysOnTopHint, sopra);
  finestra->setGeometry(geometria);
  if (visibile) finestra->show();
}

}  // namespace vardo

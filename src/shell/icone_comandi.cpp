#include "shell/icone_comandi.h"

#include <QFile>
#include <QIcon>
#include <QPainter>

#include "model/lingua.h"
#include "shell/ribbon_tabelle.h"

// Resources of a static library must be registered by hand.
static void RegistraRisorseShell() { Q_INIT_RESOURCE(icone); }

namespace vardo {
namespace {

void AssicuraRisorse() {
  static const bool fatto = [] {
    RegistraRisorseShell();
    return true;
  }();
  (void)fatto;
}

QString Percorso(int32_t id) { return QStringLiteral(":/icone/%1.svg").arg(id); }

QPixmap Tessera(int32_t id, int dimensione) {
  QPixmap p(dimensione, dimensione);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0.5, 0.5, dimensione - 1.0, dimensione - 1.0);
  g.setPen(QColor(0x8a, 0x95, 0xa5));
  g.setBrush(QColor(0xe4, 0xe8, 0xee));
  g.drawRoundedRect(r, dimensione / 6.0, dimensione / 6.0);
  const QString caption = QString::fromStdString(TestoLingua(id, "")).remove('&').trimmed();
  const QString lettera = caption.isEmpty() ? QStringLiteral("?") : caption.left(1).toUpper();
  QFont f = g.font();
  f.setBold(true);
  f.setPixelSize(dimensione * 9 / 16);
  g.setFont(f);
  g.setPen(QColor(0x3c, 0x4a, 0x5e));
  g.drawText(r, Qt::AlignCenter, lettera);
  return p;
}

}  // namespace

bool IconaDisegnata(int32_t id) {
  AssicuraRisorse();
  return QFile::exists(Percorso(id));
}

QPixmap IconaComando(int32_t id, int dimensione) {
  const Icone icone = IconeComando(id);
  const bool ha16 = icone == Icone::I16 || icone == Icone::I16e32;
  const bool ha32 = icone == Icone::I32 || icone == Icone::I16e32;
  if ((dimensione == 16 && !ha16) || (dimensione == 32 && !ha32) ||
      (dimensione != 16 && dimensione != 32))
    return {};
  if (IconaDisegnata(id)) {
    const QPixmap p = QIcon(Percorso(id)).pixmap(dimensione, dimensione);
    if (!p.isNull()) return p;
  }
  return Tessera(id, dimensione);
}

QPixmap StrisciaGalleria() {
  AssicuraRisorse();
  return QIcon(QStringLiteral(":/icone/galleria.svg")).pixmap(QSize(1152, 56));
}

}  // namespace vardo

#include "print/icone_stampa.h"

#include <QFile>
#include <QIcon>

#include "shell/icone_comandi.h"

namespace vardo {
namespace {

const char* NomeTema(int id) {
  switch (id) {
    case 232: return "transform-move";
    case 601: return "zoom-out";
    case 602: return "zoom-in";
    case 603: return "zoom-fit-best";
    case 708: return "document-print";
    case 222: return "window-close";
    case 1075: return "view-grid";
    default: return nullptr;
  }
}

}  // namespace

QPixmap IconaStampa(int id, int dimensione) {
  if (IconaDisegnata(id)) {
    const QPixmap p = IconaComando(id, dimensione);
    if (!p.isNull()) return p;
  }
  const char* nome = NomeTema(id);
  if (!nome) return {};
  QIcon icona = QIcon::fromTheme(QString::fromLatin1(nome));
  if (icona.isNull()) {
    // Without a theme set (tests, bare sessions) the Breeze files themselves.
    const QString file = QStringLiteral("/usr/share/icons/breeze/actions/%1/%2.svg")
                             .arg(dimensione <= 16 ? 16 : 32)
                             .arg(QString::fromLatin1(nome));
    if (QFile::exists(file)) icona = QIcon(file);
  }
  return icona.isNull() ? QPixmap() : icona.pixmap(dimensione, dimensione);
}

}  // namespace vardo

#include "print/icone_stampa.h"

#include <QIcon>

#include "shell/icone_comandi.h"

namespace vardo {
namespace {

// The preview's own commands, which the main window's ribbon does not carry.
const char* NomeTema(int id) {
  switch (id) {
    case 601:
      return "zoom-out";
    case 602:
      return "zoom-in";
    case 603:
      return "zoom-fit-best";
    case 708:
      return "document-print";
    case 1075:
      return "view-grid";
    default:
      return nullptr;
  }
}

}  // namespace

QPixmap IconaStampa(int id, int dimensione) {
  // The store also sets up the desktop theme the names below are looked up in.
  QIcon icona = IconaDelComando(id);
  if (icona.isNull()) {
    if (const char* nome = NomeTema(id)) icona = QIcon::fromTheme(QString::fromLatin1(nome));
  }
  return icona.isNull() ? QPixmap() : icona.pixmap(dimensione, dimensione);
}

}  // namespace vardo

#include <QApplication>

#include "model/archivio_impostazioni.h"
#include "model/porta_utente.h"
#include "platform/impostazioni.h"
#include "platform/messaggi.h"
#include "shell/mdiform1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vardo");
  QApplication::setApplicationDisplayName("Vardo");

  vardo::Impostazioni impostazioni;
  vardo::InstallaArchivioImpostazioni(&impostazioni);

  vardo::MDIForm1 finestra;
  vardo::Messaggi messaggi(&finestra);
  vardo::InstallaPortaUtente(&messaggi);

  finestra.show();
  const int esito = app.exec();
  vardo::InstallaPortaUtente(nullptr);
  vardo::InstallaArchivioImpostazioni(nullptr);
  return esito;
}

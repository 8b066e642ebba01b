#include <QApplication>
#include <filesystem>
#include <string>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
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

  vardo::Messaggi messaggi;
  vardo::InstallaPortaUtente(&messaggi);

  // The captions of the whole window come from the language table.
  const std::string codice = vardo::CodiceLinguaImpostato(impostazioni);
  if (!codice.empty()) vardo::ImpostaCodiceLingua(codice);
  const std::filesystem::path programma = QCoreApplication::applicationDirPath().toStdString();
  if (!vardo::CaricaTabellaLingua(vardo::CartellaDati(programma), "Vardo", vardo::CodiceLingua(), 3)) {
    vardo::InstallaPortaUtente(nullptr);
    return 1;
  }

  vardo::MDIForm1 finestra;
  messaggi.ImpostaGenitore(&finestra);

  finestra.MDIForm_Load();
  finestra.showMaximized();
  const int esito = app.exec();
  vardo::InstallaPortaUtente(nullptr);
  vardo::InstallaArchivioImpostazioni(nullptr);
  return esito;
}

/*
 * Holds the pointer to the settings store in use, which starts at a built-in in-memory store and
 * returns there on null.
 */
#include "model/archivio_impostazioni.h"

namespace vardo {
namespace {
ImpostazioniMemoria memoria;
ArchivioImpostazioni* installato = &memoria;
}  // namespace

ArchivioImpostazioni& archivioImpostazioni() { return *installato; }

ArchivioImpostazioni* InstallaArchivioImpostazioni(ArchivioImpostazioni* a) {
  ArchivioImpostazioni* prima = installato;
  installato = a ? a : &memoria;
  return prima;
}

}  // namespace vardo

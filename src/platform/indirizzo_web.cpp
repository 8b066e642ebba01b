/*
 * Checks an address before handing it to the desktop, and applies the same check to the address
 * read from the settings.
 */
#include "platform/indirizzo_web.h"

#include <QDesktopServices>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// While empty, addresses go to QDesktopServices.
std::function<bool(const QUrl&)> apriIndirizzo;

bool Web(const QUrl& u) {
  const QString schema = u.scheme().toLower();
  return u.isValid() && !u.host().isEmpty() && (schema == "http" || schema == "https");
}

}  // namespace

void ImpostaApriIndirizzoWeb(std::function<bool(const QUrl&)> apri) {
  apriIndirizzo = std::move(apri);
}

bool ApriIndirizzoWeb(const QUrl& indirizzo) {
  // Checked before the replacement function is consulted, so tests meet the same refusals.
  if (!Web(indirizzo)) {
    MostraMessaggio(
        TestoLingua(kTestoIndirizzoRifiutato, "Indirizzo non valido: si aprono solo pagine web.") +
            " " + indirizzo.toString().toStdString(),
        {}, TipoMessaggio::Informazione);
    return false;
  }
  return apriIndirizzo ? apriIndirizzo(indirizzo) : QDesktopServices::openUrl(indirizzo);
}

std::string IndirizzoWebProduttore(const std::string& applicazione) {
  const std::string letto =
      archivioImpostazioni().Leggi(applicazione, kSezioneImpostazioni, "IndirizzoWeb", "");
  // Spaces go first, since one after the final slash would hide it; repeated slashes are all
  // removed.
  QString s = QString::fromStdString(letto).trimmed();
  while (s.endsWith('/')) s.chop(1);
  // StrictMode rejects a malformed address instead of repairing it.
  return Web(QUrl(s, QUrl::StrictMode)) ? s.toStdString() : std::string();
}

}  // namespace vardo

#include "platform/guida.h"

#include <QDesktopServices>
#include <filesystem>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {
std::function<bool(const QUrl&)> apriGuida;
}  // namespace

void ImpostaApriGuida(std::function<bool(const QUrl&)> apri) { apriGuida = std::move(apri); }

bool MostraGuida(QWidget*, int32_t argomento, const std::string& pagina) {
  const std::filesystem::path& file = FileGuida();
  const std::filesystem::path indirizzo = file.empty() ? file : IndirizzoGuida(file, argomento, pagina);
  if (!file.empty() && indirizzo.empty()) return false;
  if (indirizzo.empty() || EsisteFile(indirizzo.string()) != kVero) {
    MostraMessaggio(TestoLingua(kTestoFileGuidaMancante, "File della guida non trovato:") + " " +
                        (indirizzo.empty() ? std::string("Help") : indirizzo.string()),
                    {}, TipoMessaggio::Informazione);
    return false;
  }
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(indirizzo.string()));
  return apriGuida ? apriGuida(url) : QDesktopServices::openUrl(url);
}

}  // namespace vardo

#include "platform/guida.h"

#include <filesystem>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/finestra_guida.h"
#include "prefs/guida_html.h"

namespace vardo {
namespace {
std::function<bool(const QUrl&)> apriGuida;
}  // namespace

void ImpostaApriGuida(std::function<bool(const QUrl&)> apri) { apriGuida = std::move(apri); }

bool MostraGuida(QWidget* proprietario, int32_t argomento, const std::string& pagina) {
  const std::filesystem::path& file = FileGuida();
  if (file.empty() || EsisteFile(file.string()) != kVero) {
    MostraMessaggio(TestoLingua(kTestoFileGuidaMancante, "File della guida non trovato:") + " " +
                        (file.empty() ? std::string("Help") : file.string()),
                    {}, TipoMessaggio::Informazione);
    return false;
  }
  if (!NomeFileGuida(file.filename().string())) return false;
  std::filesystem::path indirizzo = IndirizzoGuida(file, argomento, pagina);
  if (indirizzo.empty()) return false;
  if (EsisteFile(indirizzo.string()) != kVero) indirizzo = file;
  if (apriGuida) return apriGuida(QUrl::fromLocalFile(QString::fromStdString(indirizzo.string())));
  FinestraGuida* f = FinestraGuidaDi({}, proprietario);
  if (!f->ApriLibro(file) || !f->MostraPagina(indirizzo.filename().string())) return false;
  f->show();
  f->raise();
  f->activateWindow();
  return true;
}

}  // namespace vardo

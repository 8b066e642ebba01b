/*
 * Runs one drawing pass between the opening and closing of the writer and turns a failure at any
 * of the three steps into a false result. An exception from the pass becomes the name "?", so it
 * takes the same discarding path as a layer reported by name.
 */
#include "exchange/esporta_dxf.h"

#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// The pass that throws counts as a failure of the pass as a whole.
std::string StratoFallito(const std::function<std::string()>& passata) {
  try {
    return passata();
  } catch (...) {
    RegistraPassoFallito("EsportaDxf: passata");
    return std::string(1, '?');
  }
}

}  // namespace

bool EsportaDxf(cDxf& scrittore, const std::string& percorso,
                const std::function<std::string()>& passata,
                const std::vector<LayerTabellaDxf>& layer) {
  // Apri has already shown its own message, so none is added here.
  if (!scrittore.Apri(percorso, layer)) return false;
  const std::string fallito = StratoFallito(passata);
  if (!fallito.empty()) {
    scrittore.Scarta();
    MostraMessaggio(TestoLingua(kTestoDxfStratoFallito,
                                "The DXF file was not written: a part of the drawing failed:") +
                        " " + fallito + "\n" + percorso,
                    {}, TipoMessaggio::Errore);
    return false;
  }
  if (!scrittore.Chiudi()) {
    MostraMessaggio(TestoLingua(kTestoDxfNonScrivibile, "The DXF file cannot be written:") + " " +
                        percorso + "\n" + scrittore.UltimoErrore(),
                    {}, TipoMessaggio::Errore);
    return false;
  }
  return true;
}

}  // namespace vardo

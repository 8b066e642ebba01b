#include "exchange/esporta_dxf.h"

#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

bool EsportaDxf(cDxf& scrittore, const std::string& percorso,
                const std::function<std::string()>& passata) {
  if (!scrittore.Apri(percorso)) return false;
  std::string fallito;
  try {
    fallito = passata();
  } catch (...) {
    fallito = "?";
  }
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

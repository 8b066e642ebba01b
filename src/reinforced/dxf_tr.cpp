/*
 * Takes a wall profile from a DXF drawing and makes the texts that go with it. The path is loaded
 * into a local reader, its entities are walked in order, and the first polyline gives the
 * vertices.
 */
#include "reinforced/dxf_tr.h"

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"

namespace vardo {

std::optional<std::vector<PuntoDxf>> PrimaPolilineaDxf(const cDxf& lettore) {
  // The reader numbers its entities, and their vertices, from 1 to the count inclusive.
  for (int32_t n = 1; n <= lettore.DXFCount(); ++n) {
    int16_t tipo = 0;
    std::string layer, testo;
    int32_t conteggio = 0, colore = 0, flag = 0;
    double altezza = 0.0;
    float angolo = 0.0f;
    if (!lettore.GetRecord(n, tipo, layer, conteggio, colore, testo, altezza, angolo, flag))
      continue;
    if (tipo != kDxfPolilinea) continue;
    std::vector<PuntoDxf> vertici;
    for (int32_t i = 1; i <= conteggio; ++i) {
      PuntoDxf v;
      // A vertex the reader does not give is left out, so the list can be shorter than conteggio.
      if (lettore.GetVertex(n, i, v.x, v.y)) vertici.push_back(v);
    }
    return vertici;
  }
  return std::nullopt;
}

std::optional<std::vector<PuntoDxf>> LeggiProfiloDxfTR(const std::string& percorso) {
  // A reader of its own: the shared one may hold an export or another import's entities.
  cDxf lettore;
  lettore.ScalaLunghezze(1.0);
  if (!lettore.LoadDXF(percorso)) return std::nullopt;
  std::optional<std::vector<PuntoDxf>> vertici = PrimaPolilineaDxf(lettore);
  // A polyline without vertices is told like a missing one, so a list returned from here holds at
  // least one point.
  if (!vertici || vertici->empty()) {
    MostraMessaggio(
        TestoLingua(kTestoDxfSenzaPolilinea, "The DXF file holds no polyline:") + " " + percorso,
        {}, TipoMessaggio::Avviso);
    return std::nullopt;
  }
  return vertici;
}

std::string TestoCoordinataDxfTR(double valore, char separatore) {
  return TestoArrotondatoPari(valore, 2, separatore);
}

std::string NomeDxfPropostoTR(const std::string& nomeFileProgetto) {
  if (nomeFileProgetto.size() <= 4) return {};
  return nomeFileProgetto.substr(0, nomeFileProgetto.size() - 4) + ".dxf";
}

}  // namespace vardo

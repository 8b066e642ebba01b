// Writes the example project with the program's own project writer, its soil layer entered
// through the soil editor's save routine so that the file holds the grid's texts as well:
//
//   bench_genera_esempio examples/fredlund_krahn_1.sta [--terra-rinforzata [LAYERS]]
//
// --terra-rinforzata adds the benchmarks' reinforced-earth wall (40 layers or the number given,
// four combinations) as typology 1, for the command-line design run.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "esempio_fredlund.h"
#include "model/file_progetto.h"
#include "muro_terra_rinforzata.h"
#include "soils/salva_dati_strati.h"

int main(int argc, char** argv) {
  const bool muro = (argc == 3 || argc == 4) && std::strcmp(argv[2], "--terra-rinforzata") == 0;
  const int strati = argc == 4 ? std::atoi(argv[3]) : 40;
  if ((argc != 2 && !muro) || strati < 1) {
    std::fprintf(stderr, "usage: %s FILE.sta [--terra-rinforzata [LAYERS]]\n", argv[0]);
    return 2;
  }
  vardo::Progetto p = vardo::EsempioFredlundKrahn();
  p.DatiProgetto.TitoloProgetto = "Fredlund & Krahn (1977), case 1";
  vardo::GrigliaStrati g = vardo::CaricaGrigliaStrati(p, 1);
  auto& testi = g[1].Testi;
  testi[vardo::kColPeso] = "120";
  testi[vardo::kColPesoSaturo] = "125";
  testi[vardo::kColCoesione] = "0.6";
  testi[vardo::kColAttritoPicco] = "20";
  testi[vardo::kColAttritoResiduo] = "20";
  vardo::Salva_Dati(p, g);
  if (muro) {
    vardo::Progetto m = vardo::MuroTerraRinforzata(strati, 1);
    p.ArchivioRinforzi = m.ArchivioRinforzi;
    p.TerreRinforzate = m.TerreRinforzate;
  }
  p.ProgettoModificato = vardo::kFalso;
  return vardo::SalvaProgetto(p, argv[1]) ? 0 : 1;
}

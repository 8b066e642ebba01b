// Writes the example project with the program's own project writer:
//
//   bench_genera_esempio examples/fredlund_krahn_1.sta
#include <cstdio>

#include "esempio_fredlund.h"
#include "model/file_progetto.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.sta\n", argv[0]);
    return 2;
  }
  vardo::Progetto p = vardo::EsempioFredlundKrahn();
  p.DatiProgetto.TitoloProgetto = "Fredlund & Krahn (1977), case 1";
  return vardo::SalvaProgetto(p, argv[1]) ? 0 : 1;
}

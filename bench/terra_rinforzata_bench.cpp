// The reinforced-earth design run: a block-faced wall 12 m high with 40 geosynthetic layers and
// the four combinations of the partial-factor set (the design window waits for this one), and
// the same wall with 299 layers and 20 combinations.
#include <string>

#include <benchmark/benchmark.h>

#include "model/unita.h"
#include "muro_terra_rinforzata.h"
#include "reinforced/calcolo_tr.h"

namespace {

using namespace vardo;

void Progettazione(benchmark::State& stato, int strati, int gruppiCombinazioni) {
  Progetto p = MuroTerraRinforzata(strati, gruppiCombinazioni);
  UnitaVisualizzazione u;
  u.FattoreLunghezze = u.FattorePesi = u.FattorePressioni = u.FattoreForze = 1.0f;
  StatoMotoreTR s;
  std::string disegno;
  bool completato = false;
  for (auto _ : stato) {
    completato = CalcoloTerraRinforzata(p, s, u, 1, "CD", 0, disegno).Completato;
    benchmark::ClobberMemory();
  }
  const CombinationTR& c = p.TerreRinforzate[1].Combinazioni[1];
  stato.SetLabel(std::string(completato ? "done" : "stopped") + ", overturning " +
                 std::to_string(c.CoeffRibaltamento) + ", sliding " +
                 std::to_string(c.CoeffScorrimento));
}
BENCHMARK_CAPTURE(Progettazione, Strati40Combinazioni4, 40, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Progettazione, Strati299Combinazioni20, 299, 5)->Unit(benchmark::kMillisecond);

}  // namespace

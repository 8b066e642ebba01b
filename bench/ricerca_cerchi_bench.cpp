// Trial circles per second of the whole circular search, on one thread and on several: the
// benchmarks' 2:1 slope with strata and water, a 100 × 90 grid of centres (18,191 centres, over
// 100,000 circles analysed), 10 radii, 50 slices, simplified Bishop. The argument is the number
// of search threads, 0 for all the machine's cores; wall time is what counts.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/analisi.h"
#include "model/unita.h"
#include "pendio_due_a_uno.h"

namespace {

using namespace vardo;

void Ricerca(benchmark::State& stato) {
  Progetto originale = PendioDueAUno(100, 90);
  ImpostaUnita(originale);
  long cerchi = 0;
  for (auto _ : stato) {
    stato.PauseTiming();
    Progetto p = originale;
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    r.Fili = static_cast<int>(stato.range(0));
    stato.ResumeTiming();
    cerchi += EseguiAnalisi(p, r).CerchiAnalizzati;
  }
  stato.SetItemsProcessed(cerchi);
  const unsigned fili = stato.range(0) > 0 ? static_cast<unsigned>(stato.range(0)) : std::thread::hardware_concurrency();
  stato.counters["threads"] = fili;
  stato.counters["circles"] = benchmark::Counter(static_cast<double>(cerchi) / static_cast<double>(stato.iterations()));
}
BENCHMARK(Ricerca)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

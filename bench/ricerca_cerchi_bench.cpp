// Trial circles per second of the whole circular search, on one thread and on several: the
// benchmarks' 2:1 slope with strata and water, a 100 × 90 grid of centres (18,191 centres, over
// 100,000 circles analysed), 10 radii, 50 slices, simplified Bishop. The argument is the number
// of search threads, 0 for all the machine's cores; wall time is what counts.
//
// CicloParallelo is the machine's own ceiling for the same thread counts: each thread runs an
// arithmetic loop that touches no memory and shares nothing, so its rate over the one-thread
// rate is the most any search can scale here (cores that share their units, a clock that drops
// as more cores run, other work on the machine). The search's scaling divided by this one is
// what the search itself loses.
#include <cmath>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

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
    // Freeing the project with its stored surfaces is not the search.
    stato.PauseTiming();
    {
      Progetto via = std::move(p);
      SessioneRicerca fine = std::move(r);
    }
    stato.ResumeTiming();
  }
  stato.SetItemsProcessed(cerchi);
  const unsigned fili = stato.range(0) > 0 ? static_cast<unsigned>(stato.range(0))
                                           : std::thread::hardware_concurrency();
  stato.counters["threads"] = fili;
  stato.counters["circles"] =
      benchmark::Counter(static_cast<double>(cerchi) / static_cast<double>(stato.iterations()));
}
BENCHMARK(Ricerca)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->UseRealTime()->Unit(
    benchmark::kMillisecond);

// One unit of the reference loop: a chain of square roots on registers only.
double CatenaRadici(double x, long passi) {
  for (long i = 0; i < passi; ++i) x = std::sqrt(x + 1.0);
  return x;
}

// The same fixed work per thread on every thread count: items per second over the one-thread
// figure is the machine's parallel speed-up.
void CicloParallelo(benchmark::State& stato) {
  constexpr long kPassiPerFilo = 20'000'000;
  const unsigned fili = stato.range(0) > 0 ? static_cast<unsigned>(stato.range(0))
                                           : std::thread::hardware_concurrency();
  std::vector<double> esiti(fili, 0.0);
  for (auto _ : stato) {
    std::vector<std::jthread> lavoratori;
    lavoratori.reserve(fili);
    for (unsigned f = 0; f < fili; ++f)
      lavoratori.emplace_back(
          [&esiti, f] { esiti[f] = CatenaRadici(static_cast<double>(f), kPassiPerFilo); });
    lavoratori.clear();
    benchmark::DoNotOptimize(esiti.data());
  }
  stato.SetItemsProcessed(static_cast<int64_t>(stato.iterations()) * kPassiPerFilo * fili);
  stato.counters["threads"] = fili;
}
BENCHMARK(CicloParallelo)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

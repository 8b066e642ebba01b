// The whole analysis of the example project as F5 runs it, without an observer and with the
// editor's paced observer (a figure, a read-out line and the event pass at most every 40 ms,
// every circle remembered): the window must not make the search noticeably slower.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/analisi.h"
#include "esempio_fredlund.h"
#include "model/unita.h"

namespace {

using namespace vardo;

void Analisi(benchmark::State& stato, bool osservatore, bool tutte) {
  Progetto originale = EsempioFredlundKrahn();
  ImpostaUnita(originale);
  long figure = 0;
  std::string riga;
  OsservatoreCadenzato::Uscite u;
  u.Figura = [&](const FiguraProva& f) { figure += static_cast<long>(f.X.size()); };
  u.Tieni = [&](std::span<const FiguraProva> f) { figure += static_cast<long>(f.size()); };
  u.Riga = [&](const std::string& t) { riga = t; };
  u.Eventi = [] {};
  const auto inizio = std::chrono::steady_clock::now();
  auto orologio = [inizio] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio)
        .count();
  };
  long cerchi = 0;
  for (auto _ : stato) {
    stato.PauseTiming();
    Progetto p = originale;
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    OsservatoreCadenzato o(u, orologio, tutte ? ProveMostrate::Tutte : ProveMostrate::Ultima);
    if (osservatore) r.Osservatore = &o;
    stato.ResumeTiming();
    const EsitoAnalisi e = EseguiAnalisi(p, r);
    o.Concludi();
    cerchi += e.CerchiAnalizzati;
    benchmark::DoNotOptimize(p.StatoSuperfici.SuperficieCritica);
  }
  benchmark::DoNotOptimize(figure);
  stato.counters["circles/s"] =
      benchmark::Counter(static_cast<double>(cerchi), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Analisi, SenzaOsservatore, false, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(Analisi, OsservatoreCadenzato, true, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(Analisi, OsservatoreCadenzatoTutte, true, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

// The methods on one fixed set of slices (the Fredlund & Krahn circle of the example, 50
// slices), the slicing and assembly of that circle, and one centre of the example's grid.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/ricerca_cerchi.h"
#include "esempio_fredlund.h"
#include "model/unita.h"

namespace {

using namespace vardo;

// The example with its model built and the published circle sliced and assembled.
struct Cerchio {
  Progetto p = EsempioFredlundKrahn();
  SessioneRicerca r;
  Cerchio() {
    ImpostaUnita(p);
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    r.Stato.XcCorrente = kCentroFredlundX * r.Fattori.Lunghezze;
    r.Stato.YcCorrente = kCentroFredlundY * r.Fattori.Lunghezze;
    r.Stato.RcCorrente = kRaggioFredlund * r.Fattori.Lunghezze;
    int16_t indice = 0;
    RicalcolaSuperficie(p, r, indice);
    Affetta();
  }
  bool Affetta() { return PreparaCerchio(r.Modello, r.Spazio, r.Opzioni, r.Stato); }
};

Cerchio& Fisso() {
  static Cerchio c;
  return c;
}

void Metodo(benchmark::State& stato, int metodo) {
  Cerchio& c = Fisso();
  c.r.Modello.MetodoCalcolo = static_cast<int16_t>(metodo);
  float fs = 0;
  for (auto _ : stato) {
    const EsitoMetodo e = EseguiMetodo(c.p, c.r, 0, 0);
    fs = e.FS;
    // DoNotOptimize on the float result garbled it in this build; a memory clobber keeps the call.
    benchmark::ClobberMemory();
  }
  stato.SetLabel("FS " + std::to_string(fs));
}
BENCHMARK_CAPTURE(Metodo, Fellenius, kMetodoFellenius);
BENCHMARK_CAPTURE(Metodo, Bishop, kMetodoBishop);
BENCHMARK_CAPTURE(Metodo, Janbu, kMetodoJanbu);
BENCHMARK_CAPTURE(Metodo, Spencer, kMetodoSpencer);
BENCHMARK_CAPTURE(Metodo, MorgensternPrice, kMetodoMorgensternPrice);
BENCHMARK_CAPTURE(Metodo, Bell, kMetodoBell);
BENCHMARK_CAPTURE(Metodo, Sarma, kMetodoSarma);
BENCHMARK_CAPTURE(Metodo, ZengLiang, kMetodoZengLiang);

void AffettaEAssembla(benchmark::State& stato) {
  Cerchio& c = Fisso();
  for (auto _ : stato) benchmark::DoNotOptimize(c.Affetta());
}
BENCHMARK(AffettaEAssembla);

// All radii at the centre of the published circle, Bishop; the counter is circles per second.
void CentroBishop(benchmark::State& stato) {
  Cerchio& c = Fisso();
  c.r.Modello.MetodoCalcolo = kMetodoBishop;
  const long prima = c.r.CerchiAnalizzati;
  for (auto _ : stato) {
    c.r.Stato.XcCorrente = kCentroFredlundX * c.r.Fattori.Lunghezze;
    c.r.Stato.YcCorrente = kCentroFredlundY * c.r.Fattori.Lunghezze;
    benchmark::DoNotOptimize(AnalisiCentro(c.p, c.r, 0, 0, kRicercaMaglia, 0, 0));
  }
  stato.counters["cerchi"] = benchmark::Counter(static_cast<double>(c.r.CerchiAnalizzati - prima),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(CentroBishop);

}  // namespace

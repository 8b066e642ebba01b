// The results chapter of a long report: N stored circles of 50 slices, all shown, each written
// in detail (presentation 1), then the page count that lays the document out. Bishop writes
// one text block per surface, Spencer two tables.
#include <benchmark/benchmark.h>

#include "model/array_util.h"
#include "model/unita.h"
#include "platform/text_control.h"
#include "report/capitolo_risultati.h"
#include "report/class_indice.h"

namespace {

// Fills the stored results directly, without running a search, so the figures only need to be
// plausible and to differ from row to row. Surfaces and slices both count from 1, and n must fit
// the int16_t of Numero.
vardo::Progetto Superfici(int n, int16_t metodo) {
  vardo::Progetto p;
  vardo::RecordModelloSezione& m = p.ModelloSezione;
  m.MetodoCalcolo = metodo;
  m.TipoSuperficie = vardo::kSuperficiCircolari;
  m.ModoVisualizzazioneSuperfici = vardo::kVisualizzaFiltrate;
  m.NumeroConci = 50;
  m.FattoreSicurezzaRichiesto = 1.3f;
  m.AnalisiEseguita = 1;
  vardo::Redim(p.StatoSuperfici.ElencoSuperfici, n);
  for (int i = 1; i <= n; ++i) {
    vardo::RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(i)];
    s.Visibile = vardo::kVero;
    s.Numero = static_cast<int16_t>(i);
    s.Xc = 40.0f + 0.1f * static_cast<float>(i);
    s.Yc = 90;
    s.R = 80;
    // Rises through the required 1.3 at surface 100 (1.2 + 0.001 × 100), so a run of 200 or 400
    // has factors on both sides of it.
    s.Fs = 1.2f + 0.001f * static_cast<float>(i);
    s.Lambda = 0.3f;
    s.Conci.resize(51);
    for (int k = 1; k <= 50; ++k) {
      vardo::RecordConcio& c = s.Conci[static_cast<std::size_t>(k)];
      c.Larghezza = 1.94f;
      // From -10.8 at slice 1 through 0 at slice 10 to 48 at slice 50.
      c.Alfa = -12.0f + 1.2f * static_cast<float>(k);
      c.LunghezzaBase = 2.0f;
      c.Peso = 0.5f + 0.35f * static_cast<float>(k);
      c.C = 0.6f;
      c.Phi = 20;
      c.ForzaNormale = c.Peso * 0.9f;
      c.ForzaTangenziale = c.Peso * 0.3f;
      c.EDestro = 0.1f * static_cast<float>(k);
      c.XDestro = 0.03f * static_cast<float>(k);
    }
  }
  p.StatoSuperfici.SuperficieCritica = 1;
  p.StatoSuperfici.SuperficieCorrente = 1;
  return p;
}

// The project is built once, outside the timing; the timed pass covers the report, its page count
// and the destruction of the document.
void Capitolo(benchmark::State& st, int16_t metodo) {
  const vardo::Progetto p = Superfici(static_cast<int>(st.range(0)), metodo);
  int32_t l = 11, w = 2, pr = 6, f = 15;
  vardo::ImpostaUnita(l, w, pr, f);
  for (auto _ : st) {
    // The index is shared state that outlives the pass, so each pass starts with a new one and
    // does not inherit the entries of the last.
    vardo::IndiceRelazione() = std::make_unique<vardo::ClassIndice>();
    vardo::TextControl d;
    vardo::ContestoRelazione c;
    c.ControlloRelazione = &d;
    c.EtichettaLunghezzaRelazione = "m";
    d.ImpostaModoAggiornamento(vardo::kModoMassivo);
    vardo::ReportResults(p, c);
    d.ImpostaModoAggiornamento(vardo::kModoNormale);
    benchmark::DoNotOptimize(d.NumeroPagine());
  }
}

void Bishop(benchmark::State& st) { Capitolo(st, 2); }
void Spencer(benchmark::State& st) { Capitolo(st, 7); }

}  // namespace

// One pass per repetition gives three separate timings for each size; comparing 200 with 400 shows
// whether the cost grows faster than the surface count.
BENCHMARK(Bishop)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(Spencer)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The point survey: the triangulation of 100,000 points (target under 1 s) and one tracing step
// across the whole survey, crossings, duplicates, sort and bounds (target under 30 ms).
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "exchange/rilievo.h"
#include "platform/triangolazione.h"

namespace vardo {
namespace {

// The fixed seed gives the same survey on every run, so timings can be compared. The result holds
// n + 1 elements, with the points from slot 1 and heights between 170 and 280.
std::vector<RecordPuntoCurva> Rilievo(int n) {
  std::mt19937 g(7);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<RecordPuntoCurva> p(1);
  p.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    const double x = u(g);
    const double y = u(g);
    p.push_back({x, y, 200.0 + 30.0 * std::sin(x / 90.0) + 0.05 * y});
  }
  return p;
}

// Built on the first call and kept, so the tracing benchmark pays for the triangulation before its
// timed loop; subspan(1) keeps the default point in slot 0 out of the mesh.
const std::vector<RecordTriangoloCurve>& Triangoli() {
  static const std::vector<RecordTriangoloCurve> t = [] {
    const std::vector<RecordPuntoCurva> p = Rilievo(100000);
    return ListaTriangoli(TriangolaDelaunay(std::span<const RecordPuntoCurva>(p).subspan(1)));
  }();
  return t;
}

void BM_TriangolazioneRilievo(benchmark::State& s) {
  const std::vector<RecordPuntoCurva> p = Rilievo(100000);
  for (auto _ : s) {
    std::vector<RecordTriangoloCurve> t =
        ListaTriangoli(TriangolaDelaunay(std::span<const RecordPuntoCurva>(p).subspan(1)));
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_TriangolazioneRilievo)->Unit(benchmark::kMillisecond);

void BM_PassoTracciamento(benchmark::State& s) {
  const std::vector<RecordTriangoloCurve>& t = Triangoli();
  std::vector<RecordPuntoCurva> incroci;
  std::vector<PuntoProfilo> profilo;
  for (auto _ : s) {
    // The line runs almost from corner to corner of the 1000 × 1000 survey, which makes this a
    // long crossing; both vectors are reused from pass to pass.
    Sezioni(990.0, 980.0, 5.0, 20.0, t, incroci);
    ProfiloSezione(5.0, 20.0, static_cast<long>(incroci.size()) - 1, incroci, profilo);
    benchmark::DoNotOptimize(LimitiSezione(profilo));
  }
  // Slot 0 is not counted in either list, hence the - 1; the crossings are those of the last pass.
  s.counters["incroci"] = static_cast<double>(incroci.size() - 1);
  s.counters["triangoli"] = static_cast<double>(t.size() - 1);
}
BENCHMARK(BM_PassoTracciamento)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vardo

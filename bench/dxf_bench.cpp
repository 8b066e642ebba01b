// The DXF reader on a 50 MB drawing (about 5 million pairs, 500,000 entities) and the writer
// on 1,000,000 LINE entities.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "exchange/cdxf.h"

namespace {

std::string Cartella() { return std::filesystem::temp_directory_path().string(); }

// The file is written on the first call only; later calls return the stored path. The benchmark
// asks for it before its loop, which keeps the writing out of the measured time.
const std::string& DisegnoGrande() {
  static const std::string percorso = [] {
    const std::string f = Cartella() + "/vardo-bench-50mb.dxf";
    // Binary mode keeps the explicit CR LF endings as they are on every platform.
    std::ofstream o(f, std::ios::binary);
    o << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    char riga[256];
    for (int i = 0; i < 500000; ++i) {
      const double x = i * 0.013, y = i * 0.007;
      std::snprintf(
          riga, sizeof riga,
          "  0\r\nLINE\r\n  8\r\nTERRENO_%d\r\n 62\r\n%d\r\n 10\r\n%.4f\r\n 20\r\n%.4f\r\n"
          " 30\r\n0.0\r\n 11\r\n%.4f\r\n 21\r\n%.4f\r\n 31\r\n0.0\r\n",
          i % 8, i % 256, x, y, x + 1.25, y + 2.5);
      o << riga;
      // Each LINE has nine pairs, and every fourth entity adds one more: 4,500,000 + 125,000
      // pairs.
      if (i % 4 == 0) o << "100\r\nAcDbEntity\r\n";
    }
    o << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return f;
  }();
  return percorso;
}

void BM_LoadDXF_50MB(benchmark::State& state) {
  const std::string& f = DisegnoGrande();
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(f)) / 1e6;
  // One reader serves all the passes, so each load after the first meets an object that has
  // already been used.
  vardo::cDxf d;
  for (auto _ : state) {
    d.LoadDXF(f);
    benchmark::DoNotOptimize(d.DXFCount());
  }
  state.counters["entities"] = d.DXFCount();
}
BENCHMARK(BM_LoadDXF_50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Write_1M_Lines(benchmark::State& state) {
  const std::string f = Cartella() + "/vardo-bench-lines.dxf";
  for (auto _ : state) {
    // A new writer for each pass, opened on the same path.
    vardo::cDxf w;
    w.Apri(f);
    for (int i = 0; i < 1000000; ++i) {
      const float x = static_cast<float>(i) * 0.013f;
      w.Linea("1", x, x * 0.5f, x + 1.25f, x - 2.5f, 0);
    }
    w.Chiudi();
  }
  // The size can be read only after Chiudi and before the file is removed.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(f)) / 1e6;
  std::filesystem::remove(f);
}
BENCHMARK(BM_Write_1M_Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

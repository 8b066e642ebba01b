// Readers that must stay linear in their input, on three generated files: a DXF of 806 KB with
// 400,000 blank lines between its pairs, a DXF with 40,000 layers, and a test-section file of
// 2,000 tests with 80,000 strata lines.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "exchange/cdxf.h"
#include "exchange/importa_sezioni.h"
#include "model/porta_utente.h"

namespace {

std::string Cartella() { return std::filesystem::temp_directory_path().string(); }

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path goes back to a reader.
std::string Scrivi(const std::string& nome, const std::string& testo) {
  const std::string f = Cartella() + "/" + nome;
  std::ofstream(f, std::ios::binary) << testo;
  return f;
}

// The blank lines fall inside a single LINE entity, between its start point and its end point, so
// the reader has to pass all 800,000 bytes of them to finish one entity.
const std::string& DxfRigheVuote() {
  static const std::string f = [] {
    std::string t = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n";
    for (int i = 0; i < 400000; ++i) t += "\r\n";
    t += "11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n";
    return Scrivi("vardo-bench-vuote.dxf", t);
  }();
  return f;
}

const std::string& DxfMoltiLayer() {
  static const std::string f = [] {
    std::string t = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
    // Colours go through 1 to 255 and start again: layer 254 gets 255, layer 255 gets 1. Zero is
    // not produced.
    for (int i = 0; i < 40000; ++i)
      t += "0\nLAYER\n2\nStrato_" + std::to_string(i) + "\n62\n" + std::to_string(i % 255 + 1) +
           "\n";
    t += "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
    return Scrivi("vardo-bench-layer.dxf", t);
  }();
  return f;
}

const std::string& EspMoltiStrati() {
  static const std::string f = [] {
    std::string t = "NVE,2000\n";
    for (int k = 1; k <= 2000; ++k) {
      // The declared number of strata, 40, must equal the count of the loop below; 2,000 tests of
      // 40 give the 80,000 lines.
      t += "X," + std::to_string(k) + "\nY,10\nNUMERO DEGLI STRATI,40\n";
      for (int s = 0; s < 40; ++s) t += "SPESSORE DELLO STRATO,0.5\n";
    }
    return Scrivi("vardo-bench-strati.esp", t);
  }();
  return f;
}

// Shared by the two DXF cases. The path is built by the caller before the timing starts, and the
// first message collected in porta becomes the benchmark's error, so a load that raised one is not
// reported as a valid time.
void Dxf(benchmark::State& state, const std::string& f) {
  vardo::RisponditoreTest porta;
  state.counters["KB"] = static_cast<double>(std::filesystem::file_size(f)) / 1e3;
  for (auto _ : state) {
    // Made afresh in the timed loop, so no pass inherits entities or layers from the one before.
    vardo::cDxf d;
    benchmark::DoNotOptimize(d.LoadDXF(f));
    if (!porta.messaggi.empty()) state.SkipWithError(porta.messaggi.front().c_str());
  }
}

void BM_DxfRigheVuote(benchmark::State& state) { Dxf(state, DxfRigheVuote()); }
void BM_DxfQuarantamilaLayer(benchmark::State& state) { Dxf(state, DxfMoltiLayer()); }

void BM_SezioneOttantamilaStrati(benchmark::State& state) {
  const std::string& f = EspMoltiStrati();
  for (auto _ : state) {
    // Also new for each pass, so the strata of one reading do not add to the next.
    vardo::SezioneESP s;
    const vardo::EsitoSezione e = vardo::LeggiSezioneESP(f, '.', s);
    if (!e.letto) state.SkipWithError(e.errore.c_str());
    benchmark::DoNotOptimize(s);
  }
}

}  // namespace

// No iteration count is fixed here, so the library chooses one from the time a pass takes.
BENCHMARK(BM_DxfRigheVuote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfQuarantamilaLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SezioneOttantamilaStrati)->Unit(benchmark::kMillisecond);

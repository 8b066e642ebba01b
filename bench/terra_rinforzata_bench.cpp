// The reinforced-earth design run: a block-faced wall 12 m high with 40 geosynthetic layers and
// the four combinations of the partial-factor set (the design window waits for this one), and
// the same wall with 299 layers and 20 combinations.
#include <benchmark/benchmark.h>

#include <string>

#include "model/unita.h"
#include "reinforced/archivio_rinforzi.h"
#include "reinforced/calcolo_tr.h"
#include "reinforced/combinazioni_tr.h"

namespace {

using namespace vardo;

constexpr float kAltezza = 12.0f;
constexpr int kBlocchi = 40;

Progetto Muro(int strati, int gruppiCombinazioni) {
  Progetto p;
  p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
  ReinforcedEarthTypology t;
  t.TipoOpera = 2;
  const float h = kAltezza / kBlocchi;
  t.Vertici = {{}};
  for (int i = 0; i < kBlocchi; ++i) t.Vertici.push_back({0.0f, h * static_cast<float>(i), kVero});
  t.Vertici.push_back({0.0f, kAltezza, kFalso});
  t.Vertici.push_back({9.0f, kAltezza, kFalso});
  t.Vertici.push_back({9.0f, 0.0f, kFalso});
  t.BaseBlocco = 0.3f;
  t.AltezzaBlocco = h;
  t.PesoBlocco = 2.2f;
  t.AttritoParete = 10.0f;
  t.AttritoFondazione = 30.0f;
  t.Kh = 0.1f;
  t.Kv = 0.05f;
  t.TerrenoRinforzato = {"fill", 2.0f, 0, 34, 0, 0, 0, 0, 0.8f};
  t.TerrenoRiempimento = {"backfill", 1.8f, 0, 30, 0.1f, 0, 0, 15, 0};
  t.TerrenoFondazione = {"foundation", 1.9f, 0, 30, 1.0f, 0, 0, 0, 0};
  t.ProfonditaFondazione = 0.5f;
  t.MetodoCarico = 1;
  t.Rinforzi.resize(static_cast<std::size_t>(strati) + 1);
  for (int j = 1; j <= strati; ++j) {
    LayerTR& r = t.Rinforzi[static_cast<std::size_t>(j)];
    r.Prodotto = 3;
    r.Y = kAltezza * (static_cast<float>(j) - 0.5f) / static_cast<float>(strati);
    r.Lt = 8.0f;
    r.Interasse = 1.0f;
  }
  SurchargeTR q;
  q.Nome = "Q1";
  q.X = 2.0f;
  q.X2 = 12.0f;
  q.Y = q.Y2 = kAltezza;
  q.Lx = 10.0f;
  q.Q = 2.0f;
  t.Sovraccarichi = {SurchargeTR{}, q};
  std::vector<CombinationTR> quattro;
  CombinazioniDefault(1, quattro, {std::string(), "Q1"});
  t.Combinazioni.assign(1, CombinationTR{});
  for (int g = 0; g < gruppiCombinazioni; ++g)
    t.Combinazioni.insert(t.Combinazioni.end(), quattro.begin() + 1, quattro.end());
  p.TerreRinforzate = {ReinforcedEarthTypology{}, t};
  return p;
}

void Progettazione(benchmark::State& stato, int strati, int gruppiCombinazioni) {
  Progetto p = Muro(strati, gruppiCombinazioni);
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
                 std::to_string(c.CoeffRibaltamento) + ", sliding " + std::to_string(c.CoeffScorrimento));
}
BENCHMARK_CAPTURE(Progettazione, Strati40Combinazioni4, 40, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Progettazione, Strati299Combinazioni20, 299, 5)->Unit(benchmark::kMillisecond);

}  // namespace

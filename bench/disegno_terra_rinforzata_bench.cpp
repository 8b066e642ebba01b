// The full drawing of a reinforced-earth wall on a 1000 x 700 picture, as the design window
// redraws it on every pointer move while a point is dragged: a 10 m wall with 20 layers, a water
// table, two surcharges and 20 facing blocks, in the calculated state with its diagrams.
// Target: under 10 ms per drawing.
#include <benchmark/benchmark.h>

#include "model/unita.h"
#include "platform/superficie_qimage.h"
#include "render/terra_rinforzata.h"

namespace vardo {
namespace {

// Builds the wall with its results already filled in, so that the benchmark times drawing alone
// and no design run. The lists are indexed from 1 behind a blank entry 0, and the typology drawn
// is number 1.
Progetto Muro10m() {
  Progetto p;
  p.ArchivioRinforzi.resize(4);
  for (int i = 1; i <= 3; ++i) {
    ReinforcementProduct& pr = p.ArchivioRinforzi[static_cast<std::size_t>(i)];
    // The identifiers are 11, 12 and 13, distinct from the positions 1 to 3 in the archive.
    pr.Id = static_cast<int16_t>(10 + i);
    pr.Tipo = static_cast<int16_t>(i - 1);
    pr.Descrizione = "Product " + std::to_string(i);
    pr.Colore[static_cast<std::size_t>(i - 1)] = RGB(60 * i, 0, 0);
  }
  p.TerreRinforzate.resize(2);
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  t.Vertici = {{}};
  // Climbs the face in 21 points from y = 0 to y = 10, one per 0.5 block joint; the last has its
  // flag off. The two points after it close the section at x = 7.
  for (int j = 0; j <= 20; ++j)
    t.Vertici.push_back({0, 0.5f * static_cast<float>(j), j < 20 ? kVero : kFalso});
  t.Vertici.push_back({7, 10});
  t.Vertici.push_back({7, 0});
  t.Rinforzi = {{}};
  for (int i = 0; i < 20; ++i) {
    LayerTR r;
    // Refers to a product by its identifier, not its position: 11 + i % 3 cycles through 11, 12
    // and 13, and must stay in step with the Ids above.
    r.Prodotto = static_cast<int16_t>(11 + i % 3);
    // Layers lie at the middle of each 0.5 block, from 0.25 up to 9.75.
    r.Y = 0.25f + 0.5f * static_cast<float>(i);
    r.Lt = 6.5f;
    r.Le = 3.5f;
    r.Lf = 0.5f;
    r.Lrip = 0.4f;
    r.Angolo = 90;
    // Only the top layer has a factor below 1, so both kinds of value occur in the drawing.
    r.FsSfilamento = i == 19 ? 0.8f : 1.5f;
    r.FsRottura = 2;
    // Falls from 4 at the lowest layer to 0.2 at the top one.
    r.Pressione = 0.2f * static_cast<float>(20 - i);
    t.Rinforzi.push_back(r);
  }
  t.PuntiFalda = {{}, {-4, 2}, {7, 3}, {14, 3.5f}};
  t.Sovraccarichi.resize(3);
  t.Sovraccarichi[1] = {.X = 7.5f, .Y = 10, .X2 = 10, .Y2 = 10, .Q = 1, .Nome = "q1"};
  t.Sovraccarichi[2] = {.X = 10.5f, .Y = 10, .X2 = 13, .Y2 = 10, .Q = 2, .Nome = "q2"};
  t.TerrenoRinforzato = {.Nome = "Fill", .PesoVolume = 1900, .Attrito = 34};
  t.TerrenoRiempimento = {.Nome = "Backfill", .PesoVolume = 1800, .Attrito = 30};
  t.TerrenoFondazione = {.Nome = "Foundation", .PesoVolume = 2000, .Attrito = 28};
  t.MostraDatiTerreni = -1;
  t.MostraEtichetteRinforzi = -1;
  t.MostraPressioniRinforzi = -1;
  t.MostraPressioniFondazione = -1;
  t.AltezzaTesti = {0, 0.25f};
  t.BaseBlocco = 0.4f;
  t.AltezzaBlocco = 0.5f;
  t.LarghezzaFondazione = 7.5f;
  t.ProfonditaFondazione = 0.6f;
  t.Combinazioni.resize(2);
  CombinationTR& c = t.Combinazioni[1];
  // Has to follow the loop that fills the layers, or the combination would start with none.
  c.Rinforzi = t.Rinforzi;
  c.LineaRottura[1] = {0, 0};
  c.LineaRottura[2] = {5.5f, 10};
  c.PressioniContatto.Dimensiona(2, 3);
  c.PressioniContatto.Imposta(1, 2, 2.2f);
  c.PressioniContatto.Imposta(1, 3, 1.1f);
  c.PressioniContatto.Imposta(2, 3, 7);
  return p;
}

void BM_DisegnaTerraRinforzata(benchmark::State& state) {
  int32_t l = kUnitaLunghezzePredefinita, w = kUnitaPesiPredefinita, q = kUnitaPressioniPredefinita,
          f = kUnitaForzePredefinita;
  ImpostaUnita(l, w, q, f);
  Progetto p = Muro10m();
  ImpostazioniDisegnoTR imp;
  imp.MostraLineaRottura = -1;
  imp.SchedaAttivaTR = 1;
  SuperficieQImage s(1000, 700);
  for (auto _ : state) {
    // Spans 28 by 19.6 units on 1000 by 700 pixels, the same ratio both ways, so the wall is not
    // distorted.
    s.Scale(-8, 14, 20, -5.6);
    s.Pulisci(RGB(255, 255, 255));
    // Declared inside the loop, so every pass starts from combination 1 and slot 0 whatever the
    // call does with them.
    int16_t combinazione = 1;
    int32_t slot = 0;
    DisegnaTerraRinforzata(s, p, imp, 0, 0, 1, combinazione, "C", slot, 0, 0, 1, -1, '.');
    // constBits gives the pixels without making a copy of the image, which would add to the time.
    benchmark::DoNotOptimize(s.Immagine().constBits());
  }
}
BENCHMARK(BM_DisegnaTerraRinforzata)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vardo

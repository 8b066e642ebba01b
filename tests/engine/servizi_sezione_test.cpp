/*
 * Checks that the section services let the analysis build its model straight from the project. One
 * project goes to PreparaModello with stale polygons and the services, its twin is first rebuilt
 * by RicostruisciSezione and goes with empty services, and the resulting polygons must match. A
 * second test calls the wall-centroid service before and after changing the rotation that walls
 * share.
 */
#include "engine/servizi_sezione.h"

#include <gtest/gtest.h>

#include "model/gestione_modello.h"
#include "model/muri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"

namespace vardo {
namespace {

RecordLineaSezione Linea(std::initializer_list<std::pair<float, float>> punti) {
  RecordLineaSezione l;
  // Slot 0 is a filler, as points count from 1: four points give five entries but NumeroVertici 4.
  l.Vertici.push_back({});
  for (auto [x, y] : punti) l.Vertici.push_back({x, y, kFalso});
  l.NumeroVertici = static_cast<int16_t>(punti.size());
  return l;
}

// A slope rising with x over two strata, whose stratum polygons are stale (left empty, as if the
// canvas had never been redrawn).
Progetto PendioSenzaRidisegno() {
  Progetto p;
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.NumeroConci = 20;
  ms.MetodoCalcolo = kMetodoBishop;
  ms.SceltaAngoloAttrito = 1;
  ms.DatiMaglia.MagliaNumX = ms.DatiMaglia.MagliaNumY = 4;
  ms.DatiMaglia.MagliaXMin = 10;
  ms.DatiMaglia.MagliaXMax = 30;
  ms.DatiMaglia.MagliaYMin = 30;
  ms.DatiMaglia.MagliaYMax = 50;
  ms.LineeSezione = {Linea({{0, 10}, {20, 10}, {40, 20}, {60, 20}}), Linea({{0, 5}, {60, 5}})};
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  ms.PoligoniStrati.assign(3, RecordPoligonoStrato{});
  p.StratiTerreno.resize(3);
  p.TestiStrati.resize(3);
  for (int s = 1; s <= 2; ++s) {
    // The strata differ in unit weight, 1.9 and 2.0.
    p.StratiTerreno[s].PesoUnita = 1.8f + 0.1f * s;
    p.StratiTerreno[s].AngoloPicco = p.StratiTerreno[s].AngoloAttrito = 30.0f;
  }
  p.FattoriParziali.CoefficienteResistenza = 1.0f;
  return p;
}

}  // namespace

TEST(ServiziSezioneProgetto, AnalysisWithoutRedrawBuildsTheSameModelAsAfterARedraw) {
  Progetto senza = PendioSenzaRidisegno();
  Progetto dopo = PendioSenzaRidisegno();
  StatoRicostruzioneSezione stato;
  RicostruisciSezione(dopo, stato);

  RisponditoreTest risposte;
  Flag svaso = kFalso;
  ModelloAnalisi ma, mb;
  ASSERT_TRUE(PreparaModello(senza, {}, {}, ServiziSezioneProgetto(), svaso, ma))
      << (risposte.messaggi.empty() ? std::string() : risposte.messaggi.front());
  ASSERT_TRUE(PreparaModello(dopo, {}, {}, ServiziSezione{}, svaso, mb));
  // The message is streamed only on failure, when the list has a front element.
  EXPECT_TRUE(risposte.messaggi.empty()) << risposte.messaggi.front();

  ASSERT_EQ(ma.PoligoniModello.size(), mb.PoligoniModello.size());
  for (std::size_t k = 1; k < ma.PoligoniModello.size(); ++k) {
    // Without this, two polygons both left empty would compare equal and pass.
    EXPECT_GT(ma.PoligoniModello[k].Punti.size(), 3u) << "polygon " << k;
    EXPECT_EQ(ma.PoligoniModello[k].Punti, mb.PoligoniModello[k].Punti) << "polygon " << k;
  }
}

}  // namespace vardo

namespace vardo {
namespace {

TEST(ServiziSezioneProgetto, TheModelsWallsTurnWithTheDrawnOnes) {
  const ServiziSezione s = ServiziSezioneProgetto();
  // Stops here on a null pointer, which the calls below would go through.
  ASSERT_NE(s.AreaBaricentroMuro, nullptr);
  float area0 = 0, xg0 = 0, yg0 = 0, area = 0, xg = 0, yg = 0;
  s.AreaBaricentroMuro(0, 0, 1, 4, 1, 2, 0.4f, 1, 0.5f, area0, xg0, yg0);
  RotazioneMuri() = 90;
  s.AreaBaricentroMuro(0, 0, 1, 4, 1, 2, 0.4f, 1, 0.5f, area, xg, yg);
  // The rotation outlives this test, so it goes back to 0 for whatever runs next.
  RotazioneMuri() = 0;
  // A quarter turn about the first vertex (-2, -0.5): (x, y) goes to (-2 - (y + 0.5), -0.5 + x +
  // 2).
  EXPECT_NEAR(area, area0, 1e-4);
  // For example, a centroid at (0, 0) would move to (-2.5, 1.5).
  EXPECT_NEAR(xg, -2.0 - (yg0 + 0.5), 1e-4);
  EXPECT_NEAR(yg, -0.5 + (xg0 + 2.0), 1e-4);
}

}  // namespace
}  // namespace vardo

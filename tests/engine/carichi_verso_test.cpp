// Horizontal concentrated loads act the same way on a slope and on its mirror image: a push
// towards the slope face lowers the factor by every method, and the mirrored section (its
// loads mirrored with it) gives the same factors.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/analisi.h"
#include "engine/ricerca_cerchi.h"
#include "engine/servizi_sezione.h"
#include "model/linee_sezione.h"
#include "opere_pendio.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

constexpr float kLarghezza = 50;  // the section's last abscissa, about which it is mirrored

Progetto Pendio(int16_t metodo) {
  Progetto p = prova::PendioSemplice(1.8f, 1.0f, 30.0f, metodo, 30);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.ProfonditaBedrock = 10;
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  return p;
}

// Fx > 0 pushes towards lower x, as the arrow of the load is drawn.
void Carico(Progetto& p, float x, float y, float fx, float fy, float m) {
  RecordCaricoConcentrato c;
  c.Punto = {x, y};
  c.Fx = fx;
  c.Fy = fy;
  c.M = m;
  p.CarichiConcentrati = {{}, c};
}

void Specchia(Progetto& p) {
  SpecchiaSezione(p);
  // The layer polygons are rebuilt from the lines by the editor; here by hand.
  for (std::size_t k = 1; k < p.ModelloSezione.PoligoniStrati.size(); ++k)
    for (std::size_t v = 1; v < p.ModelloSezione.PoligoniStrati[k].Punti.size(); ++v) {
      auto& q = p.ModelloSezione.PoligoniStrati[k].Punti[v];
      q.X = kLarghezza - q.X;
    }
}

float Fs(Progetto p, float xc) {
  SessioneRicerca r;
  r.Fattori = FattoriUnita{};
  r.Servizi = ServiziSezioneProgetto();
  r.Stato.XcCorrente = xc;
  r.Stato.YcCorrente = 18;
  r.Stato.RcCorrente = 19;
  int16_t indice = 0;
  if (!RicalcolaSuperficie(p, r, indice)) return -1;
  return p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)].Fs;
}

TEST(LoadDirection, PushTowardsTheFaceLowersEveryFactorOnTheSlopeAndItsMirror) {
  for (int16_t metodo : {1, 2, 3, 4, 6, 7, 8}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    const float scarico = Fs(Pendio(metodo), 18);
    ASSERT_GT(scarico, 0.5f);
    Progetto p = Pendio(metodo);
    Carico(p, 26, 10, 3, 0, 2);  // on the crest, pushing towards the face
    const float caricato = Fs(p, 18);
    EXPECT_LT(caricato, scarico - 0.01f);
    Specchia(p);
    EXPECT_LT(p.CarichiConcentrati[1].Fx, 0);  // now pushing towards higher x, the mirrored face
    EXPECT_NEAR(Fs(p, kLarghezza - 18), caricato, 0.002f * caricato);
  }
}

TEST(LoadDirection, MirroredSectionWithItsWorksGivesTheSameFactors) {
  for (int16_t metodo : {1, 2, 3, 4, 6, 7, 8}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    const float senza = Fs(Pendio(metodo), 18);
    Progetto p = Pendio(metodo);
    prova::Muro(p);
    prova::Tirante(p);
    prova::Rinforzo(p);
    const float con = Fs(p, 18);
    // The works take part (the wall's weight on the crest against the anchor and the element).
    EXPECT_GT(std::fabs(con - senza), 0.01f * senza);
    Specchia(p);
    EXPECT_NEAR(Fs(p, kLarghezza - 18), con, 0.002f * con);
  }
}

}  // namespace
}  // namespace vardo

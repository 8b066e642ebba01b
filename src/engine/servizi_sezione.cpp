#include "engine/servizi_sezione.h"

#include "model/gestione_modello.h"
#include "model/muri.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// One rebuild serves both slots: it rebuilds line 0 over the walls and then every polygon.
void RicostruisciPerAnalisi(Progetto& p) {
  StatoRicostruzioneSezione stato;
  RicostruisciSezione(p, stato);
  for (const AvvisoModello& a : stato.Avvisi) MostraMessaggio(a.Testo, {}, TipoMessaggio::Avviso);
}

// The walls of the model turn as they are drawn.
void AreaBaricentroMuroRuotato(float x0, float y0, int16_t n, float H, float D1, float D2, float D3,
                               float D4, float D5, float& area, float& xg, float& yg) {
  AreaBaricentroMuro(x0, y0, n, H, D1, D2, D3, D4, D5, area, xg, yg, RotazioneMuri());
}

}  // namespace

ServiziSezione ServiziSezioneProgetto() {
  ServiziSezione s;
  s.ProfiloConMuri = &RicostruisciPerAnalisi;
  s.PoligonoStrato = nullptr;
  s.AreaBaricentroMuro = &AreaBaricentroMuroRuotato;
  return s;
}

}  // namespace vardo

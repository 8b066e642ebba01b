// The draw-all pass of a busy section on a 1600 x 900 picture, as a drag redraws it on every
// pointer move: the example slope with 20 walls, 40 piles, 40 anchors, 20 reinforcing
// elements, 30 distributed and 30 concentrated loads. Target: median 16 ms or less.
#include <benchmark/benchmark.h>

#include "esempio_fredlund.h"
#include "model/preferenze.h"
#include "model/unita.h"
#include "platform/superficie_qimage.h"
#include "render/disegna_sezione.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

// Height of the ground of the example at x (ft): flat at 20, a 2:1 slope to 60 at x = 140.
float Terreno(float x) {
  // The three pieces meet without a jump: the middle one gives 20 at x = 60, 40 at x = 100 and 60
  // at x = 140.
  if (x <= 60) return 20;
  if (x >= 140) return 60;
  return 20 + (x - 60) / 2;
}

// Starts from the example slope and adds works whose positions are computed from the loop counter,
// so each run draws the same picture. Objects on the ground take their height from Terreno, which
// has to keep matching the example's profile.
Progetto SezioneAffollata() {
  Progetto p = EsempioFredlundKrahn();
  ImpostaStiliTestoDefault(p, kFontStilePredefinito);
  p.StiliTesto[kStileCarichiOpere - 1].Altezza = 1.5f;
  auto& o = p.Opere;

  RecordTipoMuro gradoni;
  gradoni.Descrizione = "W stepped";
  gradoni.NumeroGradoni = 4;
  gradoni.Hm = 8;
  gradoni.Bv = 2;
  gradoni.Bm = 4;
  gradoni.St = 1;
  gradoni.Sb = 2.5f;
  gradoni.Sf = 1.2f;
  gradoni.Colore = RGB(170, 190, 215);
  // Copied before the changes, so the second type keeps the steps and sizes of the first and
  // differs in name, St and colour.
  RecordTipoMuro inclinato = gradoni;
  inclinato.Descrizione = "W inclined";
  inclinato.St = -1.5f;
  inclinato.Colore = 0;
  // Entry 0 is a blank, which makes the types count from 1: index 1 is the stepped wall, index 2
  // the inclined one. The pile and anchor types below follow the same rule.
  o.TipiMuro = {{}, gradoni, inclinato};
  for (int i = 0; i < 20; ++i) {
    RecordMuro m;
    // Alternates between types 1 and 2, so it can't reach the blank entry.
    m.IndiceTipo = static_cast<int16_t>(1 + i % 2);
    // Runs from x = 5 to 5 + 12.5 * 19 = 242.5, inside the profile, which ends at 260.
    const float x = 5.0f + 12.5f * static_cast<float>(i);
    m.Posizione = {x, Terreno(x)};
    // Walls 0, 5, 10 and 15 are inactive, so the pass meets both states.
    m.Attivo = i % 5 == 0 ? kFalso : kVero;
    o.MuriSezione.push_back(m);
  }

  RecordTipoPalo palo;
  palo.DescrizionePalo = "P";
  palo.DiametroPalo = 1.5f;
  palo.LunghezzaPalo = 20;
  palo.InclinazionePalo = 80;
  o.TipiPalo = {{}, palo};
  for (int i = 0; i < 40; ++i) {
    RecordPalo r;
    r.IndiceTipo = 1;
    r.Attivo = -1;
    const float x = 3.0f + 6.2f * static_cast<float>(i);
    r.Testa = {x, Terreno(x)};
    // Every fourth pile, ten in all, carries wall index 1 and the others 0.
    r.IndiceMuro = static_cast<int16_t>(i % 4 == 0 ? 1 : 0);
    o.PaliSezione.push_back(r);
  }

  RecordTipoTirante tirante;
  tirante.DescrizioneTirante = "A";
  tirante.InclinazioneTirante = 20;
  tirante.LunghezzaLiberaTirante = 15;
  tirante.LunghezzaBulboTirante = 18;
  tirante.DiametroBulboTirante = 1;
  tirante.DiametroPerforazioneTirante = 0.4f;
  o.TipiTirante = {{}, tirante};
  for (int i = 0; i < 40; ++i) {
    RecordTirante t;
    t.IndiceTipo = 1;
    t.Attivo = -1;
    // The last anchor is at 62 + 1.9 * 39 = 136.1, so all of them start on the sloping face
    // between 60 and 140.
    const float x = 62.0f + 1.9f * static_cast<float>(i);
    t.Posizione = {x, Terreno(x)};
    o.TirantiSezione.push_back(t);
  }

  for (int i = 0; i < 20; ++i) {
    RecordElementoRinforzo e;
    e.X = 150;
    // The elements go down from y = 58 to 58 - 1.5 * 19 = 29.5.
    e.Y = 58.0f - 1.5f * static_cast<float>(i);
    e.Lunghezza = 20;
    e.Inclinazione = 80;
    e.LunghezzaFacciata = 1.5f;
    e.LunghezzaRipiegatura = 4;
    e.Colore = RGB(0, 70, 200);
    p.ElementiRinforzo.push_back(e);
  }

  p.FattoriParziali.ScalaCarichiDistribuiti = 0.2f;
  p.FattoriParziali.ScalaCarichiConcentrati = 1;
  for (int i = 0; i < 30; ++i) {
    RecordCaricoDistribuito q;
    // Each load begins where the one before ends; the last covers 256 to 260, the end of the flat
    // crest at height 60.
    const float x = 140.0f + 4.0f * static_cast<float>(i);
    q.Inizio = {x, 60};
    q.Fine = {x + 4, 60};
    q.Q = 1.0f + 0.1f * static_cast<float>(i);
    q.Colore = RGB(200, 100, 0);
    p.CarichiDistribuiti.push_back(q);
    RecordCaricoConcentrato f;
    const float xf = 2.0f + 8.0f * static_cast<float>(i);
    f.Punto = {xf, Terreno(xf)};
    f.Fx = 5;
    f.Fy = -8;
    f.M = 12;
    p.CarichiConcentrati.push_back(f);
  }
  return p;
}

void BM_DisegnaSezioneOpereCarichi(benchmark::State& stato) {
  auto& v = preferenze().Visualizzazione;
  v.MostraQuoteMuri = 1;
  v.MostraQuotePali = 1;
  v.MostraQuoteTiranti = 1;
  // The same four unit codes that the example project stores in its own fields.
  int32_t l = 12, pesi = 3, pressioni = 9, forze = 17;
  ImpostaUnita(l, pesi, pressioni, forze);
  Progetto p = SezioneAffollata();
  SuperficieQImage s(1600, 900);
  // Left, top, right, bottom: the top value is the larger, so y grows upwards, and the window
  // leaves a margin around the 0 to 260 profile.
  s.Scale(-10, 120, 270, -40);
  s.FontName = "Arial";
  s.FontSize = 8;
  ImpostazioniDisegno imp;
  for (auto _ : stato) {
    s.Pulisci(RGB(255, 255, 255));
    const EsitoDisegno esito = DisegnaSezione(s, p, imp, -1, 0, 0, 0, 1);
    // An incomplete drawing would give a time that is too short. SkipWithError does not leave the
    // loop by itself, hence the break.
    if (!esito.Completo()) {
      stato.SkipWithError("a layer could not be drawn");
      break;
    }
  }
}
// Reports only the statistics over five repetitions, among them the median that the target is set
// against.
BENCHMARK(BM_DisegnaSezioneOpereCarichi)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vardo

#pragma once
// The benchmarks' 2:1 slope with works on it: a deformable wall on the crest, two anchors from
// the face into the slope and a distributed load on the crest behind the wall, in t and m. The
// same section without them is PendioDueAUno, so that the cost of the works can be read off.
#include "pendio_due_a_uno.h"
#include "engine/servizi_sezione.h"
#include "model/progetto.h"

namespace vardo {

// The section services a benchmark analyses with: the program's wall outline, without which a
// wall has no area and so neither weight nor thrust. The lines and polygons stay as the project
// holds them: the program's rebuild would close the built-in slopes' strata otherwise, their
// inner line starting on the face, and the sections with and without works would then differ by
// more than the works.
inline ServiziSezione ServiziMuriDisegnati() {
  ServiziSezione s;
  s.AreaBaricentroMuro = ServiziSezioneProgetto().AreaBaricentroMuro;
  return s;
}

inline Progetto PendioConOpere(int16_t colonne = 35, int16_t righe = 30) {
  Progetto p = PendioDueAUno(colonne, righe);
  RecordOpere& o = p.Opere;

  o.TipiMuro.resize(2);
  RecordTipoMuro& tm = o.TipiMuro[1];
  tm.Descrizione = "crest wall";
  tm.Hm = 2;
  tm.Bv = 0.5f;
  tm.Bm = 1;
  tm.St = 0.4f;
  tm.Sb = 0.6f;
  tm.Sf = 0.5f;
  tm.PesoSpecifico = 2.4f;
  tm.TensioneTangenziale = 20;
  o.MuriSezione.resize(2);
  o.MuriSezione[1] = {0, {46, 9.5f}, 1, kVero, kVero};

  o.TipiTirante.resize(2);
  RecordTipoTirante& tt = o.TipiTirante[1];
  tt.DescrizioneTirante = "face anchor";
  tt.InterasseTiranti = 2;
  tt.TiroTirante = 40;  // t per anchor
  tt.InclinazioneTirante = 20;
  tt.LunghezzaLiberaTirante = 10;
  tt.LunghezzaBulboTirante = 6;
  o.TirantiSezione.resize(3);
  for (std::size_t a = 1; a <= 2; ++a) {
    RecordTirante& t = o.TirantiSezione[a];
    t.IndiceTipo = 1;
    t.Attivo = kVero;
  }
  o.TirantiSezione[1].Posizione = {26, 3};  // on the face, y = (x - 20) / 2
  o.TirantiSezione[2].Posizione = {32, 6};

  RecordCaricoDistribuito q;
  q.Inizio = {50, 10};
  q.Fine = {62, 10};
  q.Q = 2;  // t/m²
  q.L = 12;
  p.CarichiDistribuiti = {{}, q};
  return p;
}

}  // namespace vardo

#pragma once
// The benchmarks' 2:1 slope with works on it: a deformable wall on the crest, two anchors from
// the face into the slope and a distributed load on the crest behind the wall, in t and m. The
// same section without them is PendioDueAUno, so that the cost of the works can be read off.
#include "engine/servizi_sezione.h"
#include "model/progetto.h"
#include "pendio_due_a_uno.h"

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

// The same section with works of every kind the lean way serves: the anchors as horizontal
// forces, two point loads with a horizontal push, two reinforcement elements from the face, the
// wall low on the face (where deep circles cut through it) and kh 0.1.
inline Progetto PendioOpereVarie(int16_t colonne = 8, int16_t righe = 8) {
  Progetto p = PendioConOpere(colonne, righe);
  p.Opere.TipiTirante[1].TipologiaTirante = 1;
  RecordCaricoConcentrato sulCiglio, sullaFaccia;
  sulCiglio.Punto = {44, 10};
  sulCiglio.Fx = -3.0f;
  sulCiglio.Fy = 6.0f;
  sullaFaccia.Punto = {36, 8};
  sullaFaccia.Fx = 2.0f;
  sullaFaccia.Fy = 1.5f;
  p.CarichiConcentrati = {{}, sulCiglio, sullaFaccia};
  p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
  for (float y : {2.0f, 5.0f}) {
    RecordElementoRinforzo e;
    e.X = 20 + 2 * y;  // on the face, into the slope
    e.Y = y;
    e.Attivato = 1;
    e.Lunghezza = 12;
    e.Tallow = 4;
    e.AttritoTerrenoRinforzo = 25;
    e.CoefficientePullout = 0.8f;
    p.ElementiRinforzo.push_back(e);
  }
  p.Opere.MuriSezione[1].Posizione = {22, 1};
  return p;
}

}  // namespace vardo

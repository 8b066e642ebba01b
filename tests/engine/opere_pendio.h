#pragma once
// The works of the simple 10 m slope's tests: a wall on the crest inside the sliding mass, an
// anchor from the face into the slope, a reinforcing element from the face into the slope. Values
// in t and m.
#include "model/progetto.h"

namespace vardo::prova {

inline void Muro(Progetto& p) {
  RecordOpere& o = p.Opere;
  o.TipiMuro.resize(2);
  RecordTipoMuro& tm = o.TipiMuro[1];
  tm.Hm = 2;
  tm.Bv = 0.5f;
  tm.Bm = 1;
  tm.St = 0.4f;
  tm.Sb = 0.6f;
  tm.Sf = 0.5f;
  tm.PesoSpecifico = 2.4f;
  tm.TensioneTangenziale = 20;
  o.MuriSezione.resize(2);
  o.MuriSezione[1] = {0, {27, 9.5f}, 1, kVero, kVero};
}

inline void Tirante(Progetto& p) {
  RecordOpere& o = p.Opere;
  o.TipiTirante.resize(2);
  RecordTipoTirante& tt = o.TipiTirante[1];
  tt.InterasseTiranti = 2;
  tt.TiroTirante = 40;  // t per anchor
  tt.InclinazioneTirante = 20;
  tt.LunghezzaLiberaTirante = 8;
  tt.LunghezzaBulboTirante = 6;
  o.TirantiSezione.resize(2);
  o.TirantiSezione[1].IndiceTipo = 1;
  o.TirantiSezione[1].Posizione = {20, 5};
  o.TirantiSezione[1].Attivo = kVero;
}

inline void Rinforzo(Progetto& p) {
  RecordElementoRinforzo e;
  e.X = 17;
  e.Y = 2;
  e.Attivato = 1;
  e.Lunghezza = 12;
  e.Tallow = 5;  // t per metre of width
  e.AttritoTerrenoRinforzo = 25;
  e.CoefficientePullout = 0.8f;
  p.ElementiRinforzo = {{}, e};
}

}  // namespace vardo::prova

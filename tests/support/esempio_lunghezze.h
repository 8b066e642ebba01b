#pragma once
// The example project with its lengths in metres, feet or inches: the same section, the same
// soil (its unit weight and strength keep lb/ft³ and kip/ft²), so that every result read in one
// length unit must match the others once converted.
#include "../../bench/esempio_fredlund.h"
#include "model/unita.h"

namespace vardo::test {

// The example (entered in feet) with every length turned into the length unit of `codice`
// (11 m, 12 ft, 13 in).
inline Progetto EsempioInLunghezze(int32_t codice) {
  Progetto p = EsempioFredlundKrahn();
  const VoceUnita* u = VoceUnitaLunghezze(codice);
  const float k = u ? 0.3048f / u->fattore : 1.0f;
  p.UnitaLunghezze = codice;
  RecordModelloSezione& m = p.ModelloSezione;
  for (RecordLineaSezione& l : m.LineeSezione)
    for (auto& v : l.Vertici) {
      v.X *= k;
      v.Y *= k;
    }
  for (auto& v : m.ProfiloTerreno) {
    v.X *= k;
    v.Y *= k;
  }
  for (RecordPoligonoStrato& s : m.PoligoniStrati)
    for (auto& v : s.Punti) {
      v.X *= k;
      v.Y *= k;
    }
  m.ProfonditaBedrock *= k;
  DatiMaglia& g = m.DatiMaglia;
  g.MagliaXMin *= k;
  g.MagliaXMax *= k;
  g.MagliaYMin *= k;
  g.MagliaYMax *= k;
  return p;
}

// Metres in one length unit of `codice`.
inline double MetriPerUnita(int32_t codice) {
  const VoceUnita* u = VoceUnitaLunghezze(codice);
  return u ? u->fattore : 1.0;
}

}  // namespace vardo::test

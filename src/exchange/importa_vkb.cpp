// The VKB exchange file: records of a keyword and two values, any number of them, in any
// order. Coordinates are metres with 50 m added to x and y.
#include <algorithm>

#include "exchange/importa_scambio.h"
#include "model/array_util.h"
#include "model/numeri.h"

namespace vardo {
namespace {

constexpr double kOrigineVKB = 50.0;
constexpr double kKNInTonnellate = 0.10197;

// A section line or a water table, one vertex longer.
template <class Linea>
void AggiungiVertice(Linea& linea, float x, float y) {
  // The count goes up first and then sizes the list, so the new vertex is the last one, counted
  // from 1. The line must start with a count of 0 and an empty list, as Leggi arranges for both
  // the profile and the water table.
  ++linea.NumeroVertici;
  RedimPreserve(linea.Vertici, linea.NumeroVertici);
  RecordVertice& v = linea.Vertici[static_cast<std::size_t>(linea.NumeroVertici)];
  v.X = x;
  v.Y = y;
}

void Leggi(const std::string& testo, Progetto& p, const UnitaVisualizzazione& u) {
  LettoreElementi l(testo);
  RecordModelloSezione& m = p.ModelloSezione;
  const double fl = u.FattoreLunghezze;

  m.IndiceNormativa = 5.0f;
  RidimensionaStrati(p, 1);
  RecordLineaSezione& profilo = m.LineeSezione[0];
  profilo.NumeroVertici = 0;
  Redim(profilo.Vertici, 0);
  m.SceltaAngoloAttrito = 1;
  // This reference and the one to the cell texts stay valid through the loop because the strata
  // lists are not resized after this point.
  RecordStrato& s = p.StratiTerreno[1];
  auto& t = p.TestiStrati[1].Testi;
  bool faldaIniziata = false;

  while (!l.Fine()) {
    // All three items are taken before the key is looked at, so an unknown key is passed over as a
    // whole record.
    const std::string chiave = l.Testo();
    const float v1 = static_cast<float>(ValoreNumerico(l.Testo()));
    const float v2 = static_cast<float>(ValoreNumerico(l.Testo()));
    // The shift is in metres and is added before the conversion: 10 becomes 60 with a factor of 1,
    // and 120 with a factor of 0.5.
    const float x = static_cast<float>((v1 + kOrigineVKB) / fl);
    const float y = static_cast<float>((v2 + kOrigineVKB) / fl);
    if (chiave == "AMAX") {
      m.AccelerazioneMaxSuG = v1;
    } else if (chiave == "KH") {
      m.CoefficienteSismicoKh = v1;
    } else if (chiave == "KV") {
      m.CoefficienteSismicoKv = v1;
    } else if (chiave == "VERTEXSEC") {
      AggiungiVertice(profilo, x, y);
    } else if (chiave == "VERTEXSECWT") {
      // The first water vertex empties table 1, creating it if needed, and the later ones are
      // appended. Other tables already in the project are kept.
      if (!faldaIniziata) {
        RedimPreserve(p.Falde, std::max<long>(UBound(p.Falde), 1));
        p.Falde[1].NumeroVertici = 0;
        Redim(p.Falde[1].Vertici, 0);
        faldaIniziata = true;
      }
      AggiungiVertice(p.Falde[1], x, y);
    } else if (chiave == "PUV") {
      // Converted without rounding: 18 kN/m3 is stored as 1.83546 with a factor of 1.
      s.PesoUnita = static_cast<float>(v1 * kKNInTonnellate / u.FattorePesi);
      t[0] = TestoDecimale(s.PesoUnita);
    } else if (chiave == "PUVSAT") {
      s.PesoSaturo = static_cast<float>(v1 * kKNInTonnellate / u.FattorePesi);
      t[1] = TestoDecimale(s.PesoSaturo);
    } else if (chiave == "PHI") {
      s.AngoloPicco = v1;
      // One angle fills both fields, but a single cell text.
      s.AngoloAttrito = v1;
      t[4] = TestoDecimale(s.AngoloPicco);
    } else if (chiave == "C") {
      s.Coesione = static_cast<float>(v1 * kKNInTonnellate / u.FattorePressioni);
      t[2] = TestoDecimale(s.Coesione);
    } else if (chiave == "CU") {
      s.CoesioneNonDrenata = static_cast<float>(v1 * kKNInTonnellate / u.FattorePressioni);
      t[3] = TestoDecimale(s.CoesioneNonDrenata);
    } else if (chiave == "PERKX" || chiave == "PERKY") {
      // Both keys write the same field, so the later record in the file decides.
      s.Permeabilita = v1;
      t[7] = TestoDecimale(s.Permeabilita);
    }
  }
  m.TipoSuperficie = kSuperficiCircolari;
  m.MetodoCalcolo = kMetodoBishop;

  // A water table without vertices is no water table: nothing is analysed under it.
  if (UBound(p.Falde) >= 1 && p.Falde[1].NumeroVertici >= 1) {
    p.FaldaAttiva = 1;
    s.Attivo = kVero;
  } else {
    Redim(p.Falde, 0);
    p.FaldaAttiva = 0;
  }

  // Guards the indexing below: with no vertex there would be no v[1] to read.
  RichiediProfilo(p, false, l.NumeroElemento());
  // The grid sits over the third vertex, or over the last one of a shorter profile.
  const auto& v = profilo.Vertici;
  const std::size_t n = static_cast<std::size_t>(profilo.NumeroVertici);
  const RecordVertice& r = v[std::min<std::size_t>(3, n)];
  // For a profile from x 50 to 80 whose third vertex is (62, 55), d is 5. With a length factor of
  // 1 the grid spans x 57 to 67 and starts 2 m above the vertex, from y 57 to 67.
  const float d = (v[n].X - v[1].X) / 6.0f;
  DatiMaglia& g = m.DatiMaglia;
  g.MagliaXMin = r.X - d;
  g.MagliaXMax = r.X + d;
  g.MagliaYMin = r.Y + static_cast<float>(2.0 / fl);
  g.MagliaYMax = g.MagliaYMin + 2.0f * d;
  CopiaProfiloTerreno(p);
}

}  // namespace

EsitoImportazione LeggiFileVKB(const std::string& percorso, Progetto& p,
                               const UnitaVisualizzazione& u) {
  return EseguiLettura(percorso, [&](const std::string& testo) { Leggi(testo, p, u); });
}

}  // namespace vardo

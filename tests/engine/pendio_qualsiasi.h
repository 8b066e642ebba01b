#pragma once
// Projects for the free-form tests: slopes that rise with x, strata from the top, display
// units equal to the internal ones (metres, t, t/m², t/m³).
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/progetto.h"

namespace vardo::prova {

inline RecordLineaSezione Linea(std::initializer_list<std::pair<float, float>> v) {
  RecordLineaSezione l;
  l.Vertici.resize(1);
  for (auto [x, y] : v) l.Vertici.push_back({x, y, kFalso});
  l.NumeroVertici = static_cast<int16_t>(l.Vertici.size() - 1);
  return l;
}

inline RecordPoligonoStrato Poligono(std::initializer_list<std::pair<float, float>> v) {
  RecordPoligonoStrato p;
  p.Punti.resize(1);
  for (auto [x, y] : v) p.Punti.push_back({x, y});
  p.NumeroVertici = static_cast<int16_t>(p.Punti.size() - 1);
  return p;
}

inline void Strato(Progetto& p, int s, float gamma, float c, float phi, float saturo = 0.0f) {
  if (static_cast<int>(p.StratiTerreno.size()) <= s) {
    p.StratiTerreno.resize(static_cast<std::size_t>(s) + 1);
    p.TestiStrati.resize(static_cast<std::size_t>(s) + 1);
  }
  RecordStrato& st = p.StratiTerreno[static_cast<std::size_t>(s)];
  st.Attivo = kVero;
  st.PesoUnita = gamma;
  st.PesoSaturo = saturo > 0.0f ? saturo : gamma;
  st.Coesione = c;
  st.AngoloAttrito = phi;
  st.AngoloPicco = phi;
  st.AngoloResiduo = phi;
}

inline void Impostazioni(Progetto& p, int16_t metodo, int16_t conci) {
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiQualsiasi;
  ms.MetodoCalcolo = metodo;
  ms.NumeroConci = conci;
  ms.SceltaAngoloAttrito = 1;
  ms.DatiMaglia.MagliaNumX = 5;
  ms.DatiMaglia.MagliaNumY = 5;
  ms.DatiMaglia.MagliaXMin = 60;
  ms.DatiMaglia.MagliaXMax = 100;
  ms.DatiMaglia.MagliaYMin = 80;
  ms.DatiMaglia.MagliaYMax = 120;
  p.FattoriParziali.CoefficienteResistenza = 1.0f;
  p.FattoriAzioni.FattorePermanentiSfavorevoli = 1.0f;
  p.FattoriAzioni.FattorePermanentiFavorevoli = 1.0f;
}

// Fredlund & Krahn (1977) case 1, mirrored so that the ground rises with x: toe at 20 up to
// x 60, 2:1 slope to the crest at 60 from x 140; c' 600, φ' 20°, γ 120, one dry stratum.
inline Progetto PendioFredlund(int16_t metodo = 7, int16_t conci = 50) {
  Progetto p;
  Impostazioni(p, metodo, conci);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.LineeSezione = {Linea({{0, 20}, {60, 20}, {140, 60}, {260, 60}})};
  ms.PoligoniStrati = {{},
                       Poligono({{0, 20}, {60, 20}, {140, 60}, {260, 60}, {260, -20}, {0, -20}})};
  ms.ProfonditaBedrock = 40;  // the bedrock where the stratum ends
  Strato(p, 1, 120, 600, 20);
  return p;
}

// A 10 m slope: ground at 0 up to x 15, at 10 from x 25; one stratum.
inline Progetto PendioSemplice(float gamma, float c, float phi, int16_t metodo = 3,
                               int16_t conci = 20) {
  Progetto p;
  Impostazioni(p, metodo, conci);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.LineeSezione = {Linea({{0, 0}, {15, 0}, {25, 10}, {50, 10}})};
  ms.PoligoniStrati = {{}, Poligono({{0, 0}, {15, 0}, {25, 10}, {50, 10}, {50, -20}, {0, -20}})};
  ms.ProfonditaBedrock = 20;  // the bedrock where the stratum ends
  Strato(p, 1, gamma, c, phi);
  return p;
}

// The same slope with a boundary at y 5 from the slope (x 20) to x 50: stratum 1 above it, stratum
// 2 below.
inline Progetto PendioDueStrati(float c1, float phi1, float c2, float phi2, int16_t metodo = 3) {
  Progetto p = PendioSemplice(1.8f, c1, phi1, metodo);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.LineeSezione.push_back(Linea({{20, 5}, {50, 5}}));
  ms.PoligoniStrati = {{},
                       Poligono({{20, 5}, {25, 10}, {50, 10}, {50, 5}}),
                       Poligono({{0, 0}, {15, 0}, {20, 5}, {50, 5}, {50, -20}, {0, -20}})};
  Strato(p, 2, 1.9f, c2, phi2);
  return p;
}

// The lower arc of a circle as a polyline of nv vertices from x0 to x1 (1-based).
inline std::vector<RecordVertice> ArcoPoligonale(double xc, double yc, double R, double x0,
                                                 double x1, int nv) {
  std::vector<RecordVertice> v(1);
  for (int i = 0; i < nv; ++i) {
    const double x = x0 + (x1 - x0) * i / (nv - 1);
    const double d = R * R - (x - xc) * (x - xc);
    v.push_back({static_cast<float>(x), static_cast<float>(yc - std::sqrt(d > 0 ? d : 0)), kFalso});
  }
  return v;
}

inline std::vector<RecordVertice> Vertici(std::initializer_list<std::pair<float, float>> v) {
  std::vector<RecordVertice> r(1);
  for (auto [x, y] : v) r.push_back({x, y, kFalso});
  return r;
}

}  // namespace vardo::prova

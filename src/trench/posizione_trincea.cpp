/*
 * Finds where the vertical through the trench position crosses the ground, the water table and the
 * critical slip surface, and derives the trench depths from those elevations. LeggiSezioneTrincea
 * first turns project data into plain lines in metres; TrovaPosizioneTrincea then works on these
 * lines alone, calling Intersesezione for each. Reading must come first, and it also updates the
 * project's working water table. Each line has its own found flag, so one missing line does not
 * spoil the values that do not need it.
 */
#include "trench/posizione_trincea.h"

#include <algorithm>
#include <cmath>

#include "model/costanti.h"
#include "model/geometria.h"
#include "model/numeri.h"

namespace vardo {

namespace {

// Serves both as the half length of the vertical and as the starting value of the search for the
// lowest ground point.
constexpr float kInfinito = 1e30f;

float Arrotonda2(float v) { return static_cast<float>(ArrotondaPari(v, 2)); }

// Project vertices count from 1, so slot 0 is skipped and n is the last index to take, not a
// number of elements. The second test in the loop keeps n from running past the array.
LineaTrincea InMetri(const std::vector<RecordVertice>& v, std::size_t n, float f) {
  LineaTrincea l;
  for (std::size_t i = 1; i <= n && i < v.size(); ++i) {
    l.x.push_back(v[i].X * f);
    l.y.push_back(v[i].Y * f);
  }
  return l;
}

}  // namespace

bool Intersesezione(const LineaTrincea& linea, float posizione, float& xi, float& yi,
                    float& inclinazione) {
  bool trovato = false;
  const std::size_t n = std::min(linea.x.size(), linea.y.size());
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const float x1 = linea.x[i], y1 = linea.y[i], x2 = linea.x[i + 1], y2 = linea.y[i + 1];
    float x = 0, y = 0, t = 0, u = 0;
    IntersezioneLinee(x1, y1, x2, y2, posizione, -kInfinito, posizione, kInfinito, x, y, t, u);
    // The vertical runs from -1e30 to 1e30, so an ordinary elevation such as 250 lies at u = 0.5
    // and passes the range test; the segment's own t decides whether it is crossed.
    u = static_cast<float>(ArrotondaPari(u, 2));
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) continue;
    xi = x;
    yi = y;
    inclinazione =
        std::atan(std::fabs((y2 - y1) / (x2 - x1))) * kGradiPerRadianteArrotondatoSingolo;
    trovato = true;
  }
  return trovato;
}

SezioneTrincea LeggiSezioneTrincea(Progetto& p, float f) {
  SezioneTrincea s;
  RecordModelloSezione& m = p.ModelloSezione;
  if (!m.LineeSezione.empty()) {
    const RecordLineaSezione& t = m.LineeSezione[0];
    // The empty case is tested first because size() - 1 on an empty vector would wrap round to a
    // huge unsigned value.
    s.terreno = InMetri(t.Vertici, t.Vertici.empty() ? 0 : t.Vertici.size() - 1, f);
  }
  s.profonditaBedrock = m.ProfonditaBedrock * f;
  // Tables count from 1, so 0 means no active table, and an index beyond the list is treated the
  // same way.
  if (p.FaldaAttiva >= 1 && static_cast<std::size_t>(p.FaldaAttiva) < p.Falde.size()) {
    m.FaldaCorrente = p.Falde[static_cast<std::size_t>(p.FaldaAttiva)];
    s.faldaAttiva = true;
    const std::vector<RecordVertice>& v = m.FaldaCorrente.Vertici;
    s.falda = InMetri(v, v.empty() ? 0 : v.size() - 1, f);
  }
  const RecordStatoSuperfici& st = p.StatoSuperfici;
  if (st.SuperficieCritica >= 1 &&
      static_cast<std::size_t>(st.SuperficieCritica) < st.ElencoSuperfici.size()) {
    const std::vector<RecordConcio>& c =
        st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)].Conci;
    // Slice 0 is the unused slot of a list counted from 1.
    for (std::size_t i = 1; i < c.size(); ++i) {
      s.superficie.x.push_back(c[i].XLato * f);
      s.superficie.y.push_back(c[i].YSuperficieLato * f);
    }
  }
  return s;
}

PosizioneTrovata TrovaPosizioneTrincea(const SezioneTrincea& s, float posizione) {
  PosizioneTrovata r;
  float x = 0, inclinazione = 0, scarto = 0;
  float minimo = kInfinito;
  for (float y : s.terreno.y) minimo = Minimo(minimo, y);
  r.terreno = Intersesezione(s.terreno, posizione, x, r.quotaTerreno, inclinazione);
  // Bedrock is a horizontal level measured down from the lowest ground point. With the lowest
  // point at 100 and a depth of 5 it lies at 95, so ground at 112.5 gives Hs = 17.5. With no
  // ground points the level is meaningless, but it is then not used.
  const float bedrock = minimo - s.profonditaBedrock;
  if (s.faldaAttiva && s.falda.x.size() >= 3)
    r.falda = Intersesezione(s.falda, posizione, x, r.quotaFalda, scarto);
  if (!s.superficie.x.empty())
    r.superficie = Intersesezione(s.superficie, posizione, x, r.ySuperficie, scarto);
  if (r.terreno) {
    r.Hs = Arrotonda2(r.quotaTerreno - bedrock);
    r.beta = Arrotonda2(inclinazione);
  }
  if (r.terreno && r.superficie) r.Z = Arrotonda2(r.quotaTerreno - r.ySuperficie);
  // Zw turns negative when the water table lies below the slip surface at this position.
  if (r.falda && r.superficie) r.Zw = Arrotonda2(r.quotaFalda - r.ySuperficie);
  return r;
}

}  // namespace vardo

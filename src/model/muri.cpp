#include "model/muri.h"

#include <cmath>

#include "model/geometria.h"
#include "model/lingua.h"

namespace vardo {
namespace {

// The ground under a wall is found on the vertical through it over this height.
constexpr float kSemialtezzaRicercaMuro = 38000.0f;
// A vertex within this distance in x of one selected before the rebuild is selected again.
constexpr float kToleranzaSelezione = 0.0001f;

inline constexpr int32_t kTestoMuroSenzaTipo = 90501;

}  // namespace

int16_t& RotazioneMuri() {
  static int16_t rotazione = 0;
  return rotazione;
}

void AreaBaricentro(const std::vector<Punto>& punti, float& area, float& xg, float& yg) {
  double a = 0.0, sx = 0.0, sy = 0.0;
  for (std::size_t i = 0; i + 1 < punti.size(); ++i) {
    const double x1 = punti[i].X, y1 = punti[i].Y;
    const double x2 = punti[i + 1].X, y2 = punti[i + 1].Y;
    const double c = x1 * y2 - x2 * y1;
    a += c;
    sx += (x1 + x2) * c;
    sy += (y1 + y2) * c;
  }
  a /= 2.0;
  area = static_cast<float>(std::fabs(a));
  if (a != 0.0) {
    xg = static_cast<float>(sx / (6.0 * a));
    yg = static_cast<float>(sy / (6.0 * a));
  }
}

std::vector<Punto> ContornoMuro(float x0, float y0, int16_t n, float H, float D1, float D2,
                                float D3, float D4, float D5, int16_t rotazione) {
  std::vector<Punto> v(1);
  auto aggiungi = [&v](float x, float y) { v.push_back({x, y}); };
  if (D3 < 0.0f) {
    // A stem of constant width D4 leaning by |D3| over a base slab.
    aggiungi(x0, y0);
    aggiungi(x0, y0 + D5);
    aggiungi(v[2].X + D1, v[2].Y);
    aggiungi(v[3].X + std::fabs(D3), v[3].Y + H);
    aggiungi(v[4].X + D4, v[4].Y);
    aggiungi(v[3].X + D4, v[3].Y);
    aggiungi(v[6].X + D2, v[6].Y);
    aggiungi(v[7].X, v[1].Y);
    aggiungi(v[1].X, v[1].Y);
    return v;
  }

  const int16_t gradoni = n < 0 ? int16_t{0} : n;
  aggiungi(x0 - D1 - D4, y0 - D5);
  aggiungi(v[1].X, v[1].Y + D5);
  aggiungi(v[1].X + D1, v[2].Y);
  if (gradoni > 0) {
    // The front face climbs in equal steps, a tread first and a riser last.
    const float alzata = H / static_cast<float>(gradoni);
    const float pedata = (D4 - D3) / static_cast<float>(gradoni);
    const long ultimo = 2L * gradoni + 3;
    for (long i = 4; i <= ultimo; ++i) {
      const Punto& q = v.back();
      if (i % 2 == 0)
        aggiungi(q.X + pedata, q.Y);
      else
        aggiungi(q.X, q.Y + alzata);
    }
    // One step is one battered line.
    if (gradoni == 1) v[4] = v[3];
  }
  const std::size_t m = v.size() - 1;
  aggiungi(v[m].X + D3, v[m].Y);
  aggiungi(v[m + 1].X, v[3].Y);
  aggiungi(v[m + 2].X + D2, v[3].Y);
  aggiungi(v[m + 3].X, v[1].Y);
  aggiungi(v[1].X, v[1].Y);

  if (D3 > 0.0f && rotazione != 0) {
    const double cx = v[1].X, cy = v[1].Y;
    for (std::size_t i = 1; i < v.size(); ++i) {
      double xr = 0.0, yr = 0.0;
      RuotaXY(v[i].X - cx, v[i].Y - cy, rotazione, xr, yr);
      v[i].X = static_cast<float>(xr + cx);
      v[i].Y = static_cast<float>(yr + cy);
    }
  }
  return v;
}

void AreaBaricentroMuro(float x0, float y0, int16_t n, float H, float D1, float D2, float D3,
                        float D4, float D5, float& area, float& xg, float& yg, int16_t rotazione) {
  AreaBaricentro(ContornoMuro(x0, y0, n, H, D1, D2, D3, D4, D5, rotazione), area, xg, yg);
}

std::vector<AvvisoModello> ProfiloConMuri(Progetto& p, std::vector<RecordVertice>& L) {
  std::vector<AvvisoModello> avvisi;
  const auto& ms = p.ModelloSezione;
  std::vector<RecordVertice> B;
  if (UBound(p.ProfiloGradonato) >= 1) {
    B.resize(p.ProfiloGradonato.size());
    for (std::size_t i = 1; i < B.size(); ++i)
      B[i] = {p.ProfiloGradonato[i].X, p.ProfiloGradonato[i].Y, kFalso};
  } else {
    B = ms.ProfiloTerreno;
  }

  std::vector<float> selezionati;
  for (std::size_t i = 1; i < L.size(); ++i)
    if (L[i].Selezionato == kVero) selezionati.push_back(L[i].X);

  if (UBound(B) < 1) return avvisi;

  const auto& muri = p.Opere.MuriSezione;
  if (UBound(muri) >= 1 && ms.RiprofilaMuri == kVero) {
    for (std::size_t w = 1; w < muri.size(); ++w) {
      const RecordMuro& muro = muri[w];
      if (muro.Posizionato != kVero) continue;
      const RecordTipoMuro* tipo =
          muro.IndiceTipo >= 1 ? Elemento(p.Opere.TipiMuro, muro.IndiceTipo) : nullptr;
      if (tipo == nullptr) {
        avvisi.push_back({kTestoMuroSenzaTipo,
                          TestoLingua(kTestoMuroSenzaTipo,
                                      "Il profilo non segue un muro il cui tipo non esiste: muro") +
                              " " + std::to_string(w)});
        continue;
      }
      const float h = tipo->Hm;
      const float yw = muro.Posizione.Y;
      const float xw = muro.Posizione.X;
      // The ground keeps its level up to the wall's face, which the profile climbs from the
      // ground to the wall's top: the wall adds its exposed face and takes no ground away.
      float yg = 0;
      bool terreno = false;
      for (std::size_t j = 1; j + 1 < B.size() && !terreno; ++j) {
        float x = 0, y = 0, t = 0, u = 0;
        IntersezioneLinee(B[j].X, B[j].Y, B[j + 1].X, B[j + 1].Y, xw, -kSemialtezzaRicercaMuro, xw,
                          kSemialtezzaRicercaMuro, x, y, t, u);
        if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) {
          yg = y;
          terreno = true;
        }
      }
      const float cima = yw + h;
      if (!terreno || !(cima > yg)) continue;  // off the profile, or buried: nothing to follow
      std::vector<RecordVertice> nuovo(1);
      for (std::size_t j = 1; j < B.size(); ++j)
        if (B[j].X < xw) nuovo.push_back(B[j]);
      // The face looks downhill: on ground falling with x the wall's top comes first.
      const bool discende = B.back().Y < B[1].Y;
      nuovo.push_back({xw, discende ? cima : yg, kFalso});
      nuovo.push_back({xw, discende ? yg : cima, kFalso});
      for (std::size_t j = 1; j < B.size(); ++j)
        if (B[j].X > xw) nuovo.push_back(B[j]);
      B = std::move(nuovo);
    }
  }
  L = std::move(B);

  for (std::size_t i = 1; i < L.size(); ++i)
    for (float x : selezionati)
      if (std::fabs(L[i].X - x) <= kToleranzaSelezione) L[i].Selezionato = kVero;
  return avvisi;
}

}  // namespace vardo

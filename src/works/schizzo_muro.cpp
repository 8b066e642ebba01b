#include "works/schizzo_muro.h"

#include "model/muri.h"
#include "model/numeri.h"

namespace vardo {

SchizzoMuro CostruisciSchizzoMuro(int16_t& numeroGradoni, float Hm, float Bv, float Bm, float St,
                                  float Sb, float Sf) {
  SchizzoMuro s;
  if (Hm == 0.0f) return s;
  if (numeroGradoni < 1) numeroGradoni = 1;
  s.Vuoto = false;
  s.XMin = -2.0f;
  s.XMax = Bv + Bm + Sb + 2.0f;
  s.YMin = -2.0f;
  s.YMax = Hm + Sf + 2.0f;

  // The shared outline starts a leaning stem at the slab's front corner and any other stem at
  // its back: both are moved so that the front corner is the origin.
  const bool inclinato = St < 0.0f;
  const float x0 = inclinato ? 0.0f : Bv + Sb;
  const float y0 = inclinato ? 0.0f : Sf;
  s.Contorno = ContornoMuro(x0, y0, numeroGradoni, Hm, Bv, Bm, St, Sb, Sf);

  for (std::size_t i = 1; i + 1 < s.Contorno.size(); ++i)
    s.Vertici.push_back({s.Contorno[i], TestoValore(s.Contorno[i].X, '.', 2)});

  auto quota = [&s](bool verticale, Punto da, Punto a, float valore) {
    s.Quote.push_back({verticale, da, a, TestoSingolo(valore)});
  };
  quota(true, {-1.0f, 0.0f}, {-1.0f, Sf}, Sf);
  quota(true, {-1.0f, Sf}, {-1.0f, Sf + Hm}, Hm);
  if (Bv > 0.0f) quota(false, {0.0f, -1.0f}, {Bv, -1.0f}, Bv);
  if (Sb > 0.0f) quota(false, {Bv, -1.0f}, {Bv + Sb, -1.0f}, Sb);
  if (Bm > 0.0f) quota(false, {Bv + Sb, -1.0f}, {Bv + Sb + Bm, -1.0f}, Bm);
  return s;
}

}  // namespace vardo

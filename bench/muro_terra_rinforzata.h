/*
 * Builds a whole project in memory in which only the number of layers and of load combinations
 * vary, so a benchmark can scale either over the same geometry, soils and load. The lists of the
 * typology are filled from slot 1 behind a default element in slot 0, and the typology itself goes
 * into slot 1 of the project.
 */
#pragma once
// The benchmarks' reinforced-earth wall as typology 1 of a project: block facing 12 m high in 40
// courses, `strati` geosynthetic layers 8 m long, a surcharge strip, and the four combinations
// of the partial-factor set repeated `gruppiCombinazioni` times.
#include <string>
#include <vector>

#include "model/archivio_rinforzi.h"
#include "model/progetto.h"
#include "reinforced/combinazioni_tr.h"

namespace vardo {

inline Progetto MuroTerraRinforzata(int strati, int gruppiCombinazioni) {
  constexpr float kAltezza = 12.0f;
  constexpr int kBlocchi = 40;
  Progetto p;
  p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
  ReinforcedEarthTypology t;
  t.TipoOpera = 2;
  const float h = kAltezza / kBlocchi;
  t.Vertici = {{}};
  // h is 12 / 40 = 0.3 m, so these vertices run from y 0 to 11.7, one per course.
  for (int i = 0; i < kBlocchi; ++i) t.Vertici.push_back({0.0f, h * static_cast<float>(i), kVero});
  t.Vertici.push_back({0.0f, kAltezza, kFalso});
  t.Vertici.push_back({9.0f, kAltezza, kFalso});
  t.Vertici.push_back({9.0f, 0.0f, kFalso});
  t.BaseBlocco = 0.3f;
  t.AltezzaBlocco = h;
  t.PesoBlocco = 2.2f;
  t.AttritoParete = 10.0f;
  t.AttritoFondazione = 30.0f;
  t.Kh = 0.1f;
  t.Kv = 0.05f;
  t.TerrenoRinforzato = {"fill", 2.0f, 0, 34, 0, 0, 0, 0, 0.8f};
  t.TerrenoRiempimento = {"backfill", 1.8f, 0, 30, 0.1f, 0, 0, 15, 0};
  t.TerrenoFondazione = {"foundation", 1.9f, 0, 30, 1.0f, 0, 0, 0, 0};
  t.ProfonditaFondazione = 0.5f;
  t.MetodoCarico = 1;
  t.Rinforzi.resize(static_cast<std::size_t>(strati) + 1);
  for (int j = 1; j <= strati; ++j) {
    LayerTR& r = t.Rinforzi[static_cast<std::size_t>(j)];
    r.Prodotto = 3;
    // Each layer lies at mid-height of its equal share of the wall: of 10 layers, the first is at
    // 12 × 0.5 / 10 = 0.6 m and the last at 11.4 m.
    r.Y = kAltezza * (static_cast<float>(j) - 0.5f) / static_cast<float>(strati);
    r.Lt = 8.0f;
    r.Interasse = 1.0f;
  }
  SurchargeTR q;
  q.Nome = "Q1";
  q.X = 2.0f;
  q.X2 = 12.0f;
  q.Y = q.Y2 = kAltezza;
  q.Lx = 10.0f;
  q.Q = 2.0f;
  t.Sovraccarichi = {SurchargeTR{}, q};
  std::vector<CombinationTR> quattro;
  CombinazioniDefault(1, quattro, {std::string(), "Q1"});
  t.Combinazioni.assign(1, CombinationTR{});
  // Slot 0 of the set is skipped, or each group would add a default combination.
  for (int g = 0; g < gruppiCombinazioni; ++g)
    t.Combinazioni.insert(t.Combinazioni.end(), quattro.begin() + 1, quattro.end());
  p.TerreRinforzate = {ReinforcedEarthTypology{}, t};
  return p;
}

}  // namespace vardo

#pragma once
// Shared pieces of the reinforced-earth tests: display units and the English language table.
#include <gtest/gtest.h>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/record_sottosistemi.h"
#include "model/unita.h"
#include "reinforced/combinazioni_tr.h"

namespace vardo::test {

// Display units with plain factors: metres, t/m³, t/m², t.
inline UnitaVisualizzazione UnitaMetri() {
  UnitaVisualizzazione u;
  u.FattoreLunghezze = 1.0f;
  u.FattorePesi = 1.0f;
  u.FattorePressioni = 1.0f;
  u.FattoreForze = 1.0f;
  return u;
}

// Feet and kilonewtons: every factor differs from 1, so a value left unconverted shows.
inline UnitaVisualizzazione UnitaPiediKN() {
  UnitaVisualizzazione u;
  u.FattoreLunghezze = 0.3048f;
  u.FattorePesi = 0.10197f;
  u.FattorePressioni = 0.10197f;
  u.FattoreForze = 0.10197f;
  return u;
}

// The English texts loaded, messages recorded.
class ConTestiTR : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3)); }
  void TearDown() override { ImpostaTabellaLingua({}); }
  RisponditoreTest risposte;
};

// A block-faced wall 6 m high and 5 m deep, its facing of `blocchi` equal blocks (0: no blocks),
// four geosynthetic layers, one surcharge on top and the first two combinations of the
// partial-factor set, entered in display units whose factors are those of u (lengths l, unit
// weights w, pressures q, forces f). The fields it does not name keep what t holds.
inline void MuroABlocchiTR(ReinforcedEarthTypology& t, const UnitaVisualizzazione& u,
                           int blocchi = 2) {
  const float l = u.FattoreLunghezze, w = u.FattorePesi, q = u.FattorePressioni, f = u.FattoreForze;
  const int n = blocchi > 0 ? blocchi : 2;
  t.TipoOpera = blocchi > 0 ? 2 : 1;
  t.Vertici = {{}};
  for (int i = 0; i < n; ++i)
    t.Vertici.push_back({0, 6.0f * static_cast<float>(i) / static_cast<float>(n) / l, kVero});
  t.Vertici.insert(t.Vertici.end(),
                   {{0, 6 / l, kFalso}, {5 / l, 6 / l, kFalso}, {5 / l, 0, kFalso}});
  t.BaseBlocco = blocchi > 0 ? 0.5f / l : 0.0f;
  t.AltezzaBlocco = blocchi > 0 ? 6.0f / static_cast<float>(n) / l : 0.0f;
  t.PesoBlocco = 2.2f / w;
  t.ResistenzaTraBlocchi = 0.5f / f;
  t.AttritoParete = 10;
  t.AttritoFondazione = 30;
  t.TerrenoRinforzato = {"fill", 2 / w, 0, 32, 0, 0, 0, 0, 0.8f};
  t.TerrenoRiempimento = {"backfill", 1.8f / w, 0, 30, 0.2f / q, 0, 0, 15, 0};
  t.TerrenoFondazione = {"foundation", 1.9f / w, 0, 30, 1 / q, 0, 0, 0, 0};
  t.ProfonditaFondazione = 0.5f / l;
  t.MetodoCarico = 1;
  t.Rinforzi.assign(5, LayerTR{});
  for (std::size_t j = 1; j <= 4; ++j) {
    LayerTR& r = t.Rinforzi[j];
    r.Prodotto = 3;
    r.X = 0;
    r.Y = (1.5f * static_cast<float>(j) - 1.5f) / l;
    r.Lt = 4 / l;
    r.Interasse = 1 / l;
  }
  SurchargeTR s;
  s.Nome = "Q1";
  s.X = 1 / l;
  s.X2 = 3 / l;
  s.Y = s.Y2 = 6 / l;
  s.Lx = 2 / l;
  s.Q = 2 / q;
  t.Sovraccarichi = {SurchargeTR{}, s};
  CombinazioniDefault(1, t.Combinazioni, {std::string(), "Q1"});
  t.Combinazioni.resize(3);
}

}  // namespace vardo::test

#pragma once
// Point series and labelled surfaces as the search through the works' points leaves them.
#include <string>
#include <utility>
#include <vector>

#include "model/progetto.h"

namespace vardo::test {

// A series of kind `tipo` (0 the user's) with the points from 1.
inline RecordSerieVincolo Serie(int16_t tipo, const std::vector<std::pair<float, float>>& punti) {
  RecordSerieVincolo s;
  s.Generata = tipo;
  s.Punti.assign(1, RecordVertice{});
  for (auto [x, y] : punti) s.Punti.push_back({x, y, kFalso});
  return s;
}

inline RecordSuperficie Superficie(const std::string& etichetta, float fs, float xc = 1,
                                   float yc = 2, float r = 3) {
  RecordSuperficie f;
  f.Etichetta = etichetta;
  f.Fs = fs;
  f.Xc = xc;
  f.Yc = yc;
  f.R = r;
  return f;
}

// The surfaces from index 1, as ElencoSuperfici holds them.
inline std::vector<RecordSuperficie> Elenco(std::vector<RecordSuperficie> s) {
  s.insert(s.begin(), RecordSuperficie{});
  return s;
}

}  // namespace vardo::test

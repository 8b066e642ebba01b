/*
 * Holds the tables and formulas of the zone method, keyed by row index in the zone and soil lists.
 * Two range tests split the zone rows by kind, and ValoreZona serves both kinds, so a caller must
 * know the kind to read its result correctly.
 */
#include "seismic/zona_sismica.h"

#include "model/lingua.h"

namespace vardo {

std::vector<std::string> VociZonaSismica() {
  return {TestoLingua(30819, "No sisma"),
          "1",
          "2",
          "3",
          "4",
          "------",
          "I   (S=12)",
          "II  (S=9)",
          "III (S=6)",
          "III (S=5)-NTC Zona 4"};
}

bool ZonaConAccelerazione(int zona) { return zona >= 1 && zona <= 4; }
bool ZonaACoefficienteFisso(int zona) { return zona >= 6 && zona <= kUltimaZona; }

double ValoreZona(int zona) {
  switch (zona) {
    case 1:
      return 0.35;
    case 2:
      return 0.25;
    case 3:
      return 0.15;
    case 4:
      return 0.05;
    case 6:
      return 0.10;
    case 7:
      return 0.07;
    case 8:
      return 0.04;
    case 9:
      return 0.03;
    default:
      return 0.0;
  }
}

// Rows 0 and 5 keep the controls enabled too, since only rows 6 to 9 turn them off.
bool ControlliSuoloAbilitati(int zona) { return !ZonaACoefficienteFisso(zona); }

const std::vector<std::string>& VociCategoriaSuolo() {
  static const std::vector<std::string> v{"A", "B", "C", "D", "E", "S1", "S2"};
  return v;
}

const std::vector<std::string>& VociFattoreTopografico() {
  static const std::vector<std::string> v{"1.0", "1.2", "1.4"};
  return v;
}

std::string LetteraCategoriaSuolo(int categoria) {
  const auto& v = VociCategoriaSuolo();
  return categoria >= 0 && categoria < static_cast<int>(v.size())
             ? v[static_cast<std::size_t>(categoria)]
             : std::string();
}

double FattoreSuoloCategoria(int categoria) {
  switch (categoria) {
    case 0:
      return 1.0;
    case 1:
    case 2:
    case 4:
      return 1.25;
    case 3:
      return 1.35;
    default:
      return 0.0;
  }
}

// With amaxG 0.25, s 1.25 and st 1, kh is 0.15625 and kv 0.078125.
void CalcolaKhKv(float amaxG, float s, float st, float& kh, float& kv) {
  kh = amaxG * s * 0.5f * st;
  kv = 0.5f * kh;
}

// Rows with a fixed coefficient give 0 here: row 6 has its 0.10 only in ValoreZona.
double KhZona(int zona, double s, double st) {
  return ZonaConAccelerazione(zona) ? 0.5 * s * st * ValoreZona(zona) : 0.0;
}

}  // namespace vardo

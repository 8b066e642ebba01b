#pragma once
// The zone method of the seismic coefficients: the four zones of the 2003 ordinance, each with a
// reference acceleration ag that the soil factor S and the topographic factor ST amplify, and
// the three seismicity degrees of the 1988 rules plus zone 4 of the later standards, each with
// a fixed coefficient. Indexes are those of the window's zone list.
#include <string>
#include <vector>

namespace vardo {

inline constexpr int kZonaNessuna = 0;     // "No sisma"
inline constexpr int kZonaSeparatore = 5;  // the divider row, no value
inline constexpr int kZonaNtc4 = 9;        // "III (S=5)-NTC Zona 4"
inline constexpr int kUltimaZona = 9;
inline constexpr int kUltimaCategoriaSuolo = 6;  // 0 A .. 4 E, 5 S1, 6 S2

// The ten entries of the zone list, the first from the language table.
std::vector<std::string> VociZonaSismica();

// Zones 1..4 amplify ag by S and ST; the rows 6..9 carry a fixed coefficient.
bool ZonaConAccelerazione(int zona);
bool ZonaACoefficienteFisso(int zona);
// ag of zones 1..4, the coefficient of rows 6..9, 0 for the others.
double ValoreZona(int zona);
// Whether the soil and topographic controls stay enabled after the zone is picked.
bool ControlliSuoloAbilitati(int zona);

// The entries of the soil category list and the entries of the topographic factor list.
const std::vector<std::string>& VociCategoriaSuolo();
const std::vector<std::string>& VociFattoreTopografico();
// The letter of a category index, empty outside the list.
std::string LetteraCategoriaSuolo(int categoria);
// S of a category: 0 for S1, S2 and no category, which have no tabulated factor.
double FattoreSuoloCategoria(int categoria);

// kh = amax/g × S × 0.5 × ST and kv = 0.5·kh, in single precision.
void CalcolaKhKv(float amaxG, float s, float st, float& kh, float& kv);

// kh of a zone with ag (zones 1..4): 0.5 × S × ST × ag.
double KhZona(int zona, double s, double st);

}  // namespace vardo

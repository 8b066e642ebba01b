#pragma once
// The section generators: the slope template with its dimension file, and the excavation
// outline. Display length units, world frame; angles in degrees.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// ---- slope template ---------------------------------------------------------------------------

// The dimensions of the template dialog, the whole content of the file template.000: fifteen
// little-endian 4-byte fields, of which the last six are never read and go back as they came.
struct DatiTemplate {
  float H = 0.0f;      // height of the slope
  float Alfa = 0.0f;   // face inclination
  float Alfa1 = 0.0f;  // anchor inclination
  float S = 0.0f;      // meaning by kind (upper stretch, wall thickness, search offset, spacing)
  float B1 = 0.0f;     // downhill footing projection
  float B2 = 0.0f;     // uphill footing projection
  float H1 = 0.0f;     // depth below the toe, or bench drop
  float X1 = 0.0f;     // stored only
  float X2 = 0.0f;     // stored only
  std::array<uint8_t, 24> Riservato{};
  friend bool operator==(const DatiTemplate&, const DatiTemplate&) = default;
};

inline constexpr std::size_t kByteDatiTemplate = 60;

std::string ByteDatiTemplate(const DatiTemplate& d);
// False, and d untouched, when fewer than 60 bytes are given; bytes beyond 60 are ignored.
bool LeggiByteDatiTemplate(std::string_view byte, DatiTemplate& d);

// template.000 inside the folder.
std::string PercorsoTemplate(const std::string& cartella);

enum class LetturaTemplate { Letto, Mancante, Illeggibile };
// A missing file, one shorter than 60 bytes or one that cannot be read leaves d as it was.
LetturaTemplate LeggiFileTemplate(const std::string& percorso, DatiTemplate& d);
// Creates the folder when needed and replaces the file whole; false with the reason otherwise.
bool ScriviFileTemplate(const std::string& percorso, const DatiTemplate& d, std::string& errore);

// The generation of template kind `tipo` (1..6; any other number gives the plain profile):
// the ground profile, the works and the kind's settings are replaced, nothing else of the
// project changes. False, and nothing changed, when H <= 0. The wall's unit weight and the
// pile's pressure are given in t/m3 and t/m2 and stored divided by the display factors.
bool GeneraTemplate(Progetto& p, int16_t tipo, const DatiTemplate& d, float fattorePesi,
                    float fattorePressioni);

// Upper bound of the anchors of kind 5.
inline constexpr int kMassimoTirantiTemplate = 51;

// ---- excavation -------------------------------------------------------------------------------

// The height the upper face climbs when it meets no ground.
inline constexpr double kAltezzaFacciaScavo = 100000.0;

// The outline (from index 1) of an excavation: base from (x, y) over `lunghezza` to the right,
// a lower face at `alfa1` up `h1`, an upper face at `alfa2` ending where it first crosses the
// profile (that point flagged -1) or 100000 above the berm. Either angle exactly 0 leaves the
// outline empty.
void CalcolaProfiloScavo(const std::vector<RecordVertice>& profilo, float x, float y,
                         float lunghezza, float alfa1, float h1, float alfa2,
                         std::vector<RecordVertice>& outline);

// The outline of DatiScavo over the ground profile, and ScavoPresente by its length.
void GeneraScavo(Progetto& p);

// ScavoPresente from the stored outline: -1 with more than one point. The flag is not kept in
// the project file, so a project read back shows its outline through this.
void ScavoPresenteDaProfilo(Progetto& p);

}  // namespace vardo

#pragma once
// The typology file (.dtv) of the reinforced-earth design window: the typologies, the products
// they use, the four unit selections and two drawing flags, each record in the same form as the
// project file's reinforced-earth sections.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

// A project holds at most this many typologies; a file announcing more is refused.
inline constexpr int kMassimoTipologieFile = 100;

struct DatiFileTipologie {
  std::vector<ReinforcedEarthTypology> Tipologie;  // 0..N, element 0 unused
  std::vector<ReinforcementProduct> Prodotti;      // 0..M
  int32_t UnitaLunghezze = 0;
  int32_t UnitaPesi = 0;
  int32_t UnitaPressioni = 0;
  int32_t UnitaForze = 0;
  int16_t MostraDatiTerreniTR = 0;
  std::string StatoDisegnoTR = "I";  // one character: "I" input, "C" calculated
};

// The file's bytes. An empty list is written as its element 0 alone, so that the count always
// matches what follows.
std::string ScriviFileTipologie(const DatiFileTipologie& dati);

// Parses a whole file into `esito` only when every item up to the drawing state is sound
// (bytes after it are ignored); otherwise `esito` is untouched and `errore` says why. Units
// read as 0 take their defaults and the last typology's AltezzaTesti gets the bounds 0..1.
bool LeggiFileTipologie(std::string_view byte, DatiFileTipologie& esito, std::string& errore);

// The same from a path: a missing file, a folder or an empty file is refused with its reason.
bool CaricaFileTipologie(const std::string& percorso, DatiFileTipologie& esito,
                         std::string& errore);

// Writes the file whole or not at all: on failure the old file is intact and `errore` says why.
bool SalvaFileTipologie(const std::string& percorso, const DatiFileTipologie& dati,
                        std::string& errore);

}  // namespace vardo

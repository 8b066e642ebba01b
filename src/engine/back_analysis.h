#pragma once
// Back analysis of a free-form surface: for friction angles from 45 down to 1 degree, the
// largest cohesion (in steps of 0.5 from 100 down) at which the surface is at limit
// equilibrium by Janbu (0.9 < FS < 1.1). The strength varied is that of analysis layer 1, the
// deepest stratum; the other layers keep theirs. The surface is sliced once.
#include <cstdint>
#include <vector>

#include "engine/superfici_qualsiasi.h"

namespace vardo {

struct CoppiaRitroso {
  float Attrito = 0.0f;   // degrees
  float Coesione = 0.0f;  // t/m²
};

enum class EsitoRitroso {
  Eseguita,
  ModelloNonCostruito,  // the assembly has told the user why
  NonTaglia,            // the surface does not cut the profile twice (warning 794 shown)
  SottoBedrock,         // the surface reaches below the bedrock (its message shown)
  FuoriStrati,          // a slice base lies outside every stratum (its message shown)
};

struct RisultatoRitroso {
  EsitoRitroso Esito = EsitoRitroso::Eseguita;
  std::vector<CoppiaRitroso> Coppie = std::vector<CoppiaRitroso>(1);  // 1-based, decreasing φ
};

// `numero` is the 1-based index of the surface in SuperficiQualsiasi. The analysis model keeps
// the last trial strength of layer 1 until the next assembly.
RisultatoRitroso AnalisiARitroso(Progetto& p, const ServiziQualsiasi& servizi, int16_t numero,
                                 LavoroQualsiasi& w);

}  // namespace vardo

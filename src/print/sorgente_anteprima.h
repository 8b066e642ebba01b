#pragma once
// Which model the drawing print preview shows, and the reinforced-earth state it reads when
// that model is a reinforced-earth typology ("DTV"). The reinforced-earth window keeps its
// preview state here; the wall drawing installs its routine in DisegnaTerraRinforzata.
#include <cstdint>
#include <functional>
#include <string>

#include "model/superficie_disegno.h"
#include "render/terra_rinforzata_sezione.h"

namespace vardo {

inline constexpr const char* kSorgenteTerraRinforzata = "DTV";

struct StatoAnteprima {
  std::string SorgenteAnteprima;  // empty: the section; "DTV": a reinforced-earth typology
  int16_t TipologiaAnteprima = 0;
  int16_t CombinazioneVisualizzata = 0;
  std::string StatoDisegnoTR = "I";
  float IngombroTerraArmataXMin = 0.0f;
  float IngombroTerraArmataXMax = 0.0f;
  float IngombroTerraArmataYMin = 0.0f;
  float IngombroTerraArmataYMax = 0.0f;
  // Empty until the reinforced-earth drawing is built: the page then stays empty.
  std::function<void(SuperficieDisegno&, const ChiamataTerraRinforzata&)> DisegnaTerraRinforzata;
};

StatoAnteprima& statoAnteprima();

}  // namespace vardo

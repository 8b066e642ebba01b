#pragma once
// Which model the drawing print preview shows, and the reinforced-earth state it reads when
// that model is a reinforced-earth typology ("DTV"). The reinforced-earth window keeps its
// preview state here; the wall drawing installs its routine in DisegnaTerraRinforzata.
#include <cstdint>
#include <functional>
#include <string>

#include "model/superficie_disegno.h"

namespace vardo {

inline constexpr const char* kSorgenteTerraRinforzata = "DTV";

// The arguments the preview passes to the reinforced-earth drawing.
struct ChiamataTerraRinforzata {
  float xOffset = 0.0f;
  float yOffset = 0.0f;
  int16_t tipologia = 0;
  int16_t combinazione = 0;
  std::string stato;  // "I" input data, "C" calculated results
  int32_t coloreRiempimento = 0;
  int16_t dxf = 0;
  float scala = 1.0f;
  int16_t disegna = -1;
};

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

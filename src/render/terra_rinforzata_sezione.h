#pragma once
// The drawing of a reinforced-earth typology as the section and its preview call it: the
// arguments of a call, and the slot the reinforced-earth subsystem fills with its routine.
// Until it is filled, reinforced-earth blocks draw nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "model/superficie_disegno.h"

namespace vardo {

// The arguments passed to the reinforced-earth drawing.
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

using DisegnoTerraRinforzata =
    std::function<void(SuperficieDisegno&, const ChiamataTerraRinforzata&)>;

// The routine the works layer calls for each block; empty until installed.
DisegnoTerraRinforzata& DisegnaTerraRinforzata();

}  // namespace vardo

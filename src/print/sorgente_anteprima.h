#pragma once
// Which model the drawing print preview shows, and the reinforced-earth state it reads when
// that model is a reinforced-earth typology ("DTV"). The reinforced-earth window keeps its
// preview state here; InstallaDisegnoTerraRinforzata puts the wall drawing in its hook.
#include <cstdint>
#include <functional>
#include <string>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "reinforced/impostazioni_disegno_tr.h"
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
  // Empty until InstallaDisegnoTerraRinforzata: the page then stays empty.
  std::function<void(SuperficieDisegno&, const ChiamataTerraRinforzata&)> DisegnaTerraRinforzata;
};

StatoAnteprima& statoAnteprima();

// Puts the reinforced-earth wall drawing in the works drawing's blocks step and in the
// preview's "DTV" hook, both bound to the project and the one settings record given, with
// the user's decimal separator read at every drawing.
void InstallaDisegnoTerraRinforzata(Progetto& p, ImpostazioniDisegnoTR& imp);

}  // namespace vardo

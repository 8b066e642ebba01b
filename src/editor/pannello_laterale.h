#pragma once
// The rules of the editor's side panel that need no window: which of the eight tabs are enabled
// by the project state, what each program mode shows, the stored pane width and the wheel's
// zoom amount. Tabs: 0 display properties, 1 coordinates, 2 centre grid, 3 works, 4 loads,
// 5 search constraints, 6 analysis options, 7 results synthesis.
#include <array>
#include <cstdint>
#include <string>

#include "model/progetto.h"

namespace vardo {

inline constexpr int kNumeroSchede = 8;
inline constexpr int kLarghezzaMinimaPannello = 300;  // pixels
inline constexpr float kPassoZoomRotella = 8.0f;      // world units

using SchedeAbilitate = std::array<bool, kNumeroSchede>;

// The enabled tabs after Disable_Pinfo(scheda, blocca), from the tabs as they were. While a
// line is entered (blocca) only `scheda` and the works tab stay; otherwise the state follows
// the surface type, the stored surfaces and search results and the ground profile, and
// `selezionaPrima` is set (tab 0 becomes the selected one). Program mode 11 never enables the
// works tab.
SchedeAbilitate CalcolaSchedeAbilitate(const Progetto& p, SchedeAbilitate schede, int16_t scheda,
                                       bool blocca, bool& selezionaPrima);

// What ConfigurazioneVersione shows for a program mode.
struct ConfigurazioneModo {
  std::array<bool, kNumeroSchede> SchedeVisibili{};
  bool TabAnalisi = true;              // ribbon tab 278
  bool TabSuperfici = true;            // ribbon tab 531
  bool GruppiPiezometrici = true;      // ribbon groups 893 and 31106
  bool NascondiPannelliStato = false;  // status panes at positions 4 to 7
  bool ApreTerreRinforzate = false;    // the reinforced-earth design window is shown
};
ConfigurazioneModo ConfigurazionePerModo(int32_t modo);

// The width stored after a layout change: never below 300 pixels.
int LarghezzaPannelloDaSalvare(int pixel);
// The stored setting as the pane's first width: a text that is not a whole positive number
// gives 300.
int LarghezzaPannelloDaImpostazione(const std::string& testo);

// Wheel zoom: +8 for a delta of 1 or more, -8 for a negative one, 0 for none or when the
// wheel turns over another window.
float ZoomRotella(int delta, bool sulCanvas);

}  // namespace vardo

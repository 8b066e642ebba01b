#pragma once
// The design window's command rules that need no window: the heights of the text-height combo
// box, the display switches by command id, emptying a typology's reinforcement layout, the
// topics of the data pages' help buttons, and the enabled, checked and caption state that the
// update pass gives each command.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// The ten text heights of the combo box: 0.05 added ten times to a single-precision sum, each
// sum rounded to two decimals and written with the separator given.
std::vector<std::string> AltezzeTestiTR(char separatoreDecimale);

// The display switch of the typology that a command toggles (30808, 30809, 30810, 30980);
// null for any other id.
Flag* InterruttoreVistaTR(ReinforcedEarthTypology& t, int32_t id);
// -1 and 0 swap: the bitwise complement, as every display switch is toggled.
inline void Inverti(int16_t& valore) { valore = static_cast<int16_t>(~valore); }

// The reinforcement layout thrown away: the layers and the load combinations (with their
// results) back to element 0 alone, the drawing state "I".
void AzzeraRinforziTipologia(ReinforcedEarthTypology& t, std::string& statoDisegno);

// The help topic of a data page's help button, by the button's name; 0 for an unknown name.
int32_t ArgomentoPulsanteGuidaTR(std::string_view pulsante);

// What the update pass reads.
struct ContestoStatoTR {
  int32_t ModoMouse = 0;
  int16_t MostraDatiTerreniTR = 0;
  int16_t MostraLineaRottura = 0;
  int16_t CenniTeoriciRelazione = 0;
  std::string StatoDisegnoTR;
  const ReinforcedEarthTypology* tipologia = nullptr;   // the one shown; null when out of range
  const std::array<std::string, 6>* recenti = nullptr;  // entries 1..4
};

struct StatoComandoTR {
  bool abilitato = true;
  bool spuntato = false;
  std::optional<std::string> caption;  // set only where the command's caption follows a value
};

// The state of command `id`; nothing for a command whose state the update pass leaves alone
// (also a typology switch while no typology is shown).
std::optional<StatoComandoTR> StatoComandoDTV(int32_t id, const ContestoStatoTR& c);

}  // namespace vardo

#pragma once
// What the editor draws over the model at every redraw, on any drawing surface: the background
// grid, the points being entered, the vertex discs of the elevation-mark tool, the reference
// lines with their labels, the excavation outline and the reference circle. Every step runs by
// itself: one that fails is left out and the next one runs.
#include <cstdint>
#include <string>

#include "editor/stato_editor.h"
#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

// Tool mode that shows a disc on every vertex of the section lines and of the water table.
inline constexpr int32_t kModoQuoteVertici = 132;
inline constexpr Colore kColoreDischiVertici = RGB(0, 0, 255);
inline constexpr Colore kColoreScavo = RGB(255, 0, 0);
inline constexpr Colore kColoreCerchioRiferimento = RGB(255, 0, 0);
inline constexpr Colore kColoreRiferimentiPredefinito = RGB(255, 255, 0);

// Labels of the reference lines: "(12.50)" for a vertical line, "(3.00) " for a horizontal one.
std::string EtichettaRiferimentoX(double x);
std::string EtichettaRiferimentoY(double y);

struct DatiSovrapposizioni {
  int32_t ModoComando = 0;
  double LarghezzaSegno = 0.0;  // world units
  Colore ColoreRiferimenti = kColoreRiferimentiPredefinito;
  CerchioRiferimento Cerchio;
};

// The overlays after the model, in their order; ends with the drawing colour black and
// filling off.
void DisegnaSovrapposizioni(SuperficieDisegno& s, const Progetto& p, const DatiSovrapposizioni& d);

}  // namespace vardo

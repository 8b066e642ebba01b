#pragma once
// What the two measuring tools of the canvas compute: the distance and direction of a dragged
// segment as the command box shows them, and the grid centre near the pointer whose result the
// safety-factor tool shows.
#include <cstdint>
#include <string>

#include "model/progetto.h"

namespace vardo {

// "D=" distance " A=" direction "°" from the anchor to the point: the direction in degrees
// counter-clockwise from +x with y upward, in [0, 360); both rounded to 2 decimals with a half to
// the even digit, in their shortest form, with the separator given ("D=5 A=90°").
std::string TestoDistanza(float x0, float y0, float x, float y, char separatoreDecimale);

// The command-box texts the release prints on the canvas.
bool TestoMisura(const std::string& testo);

struct FattoreAlPuntatore {
  int16_t Superficie = 0;  // 0: no node taken
  float Xc = 0.0f, Yc = 0.0f, Rc = 0.0f, Fs = 0.0f;
  std::string Riepilogo;  // the node's read-out line
};

// After an analysis (AnalisiEseguita >= 1): the first valid node of the centre meshes within a
// quarter of a grid step of (x, y), display units, the main mesh before the staggered one. A node
// taken becomes SuperficieCorrente, shown alone (ModoVisualizzazioneSuperfici 3); otherwise
// nothing changes. Fs is that surface's factor in ElencoSuperfici.
FattoreAlPuntatore CercaFattoreAlPuntatore(Progetto& p, float x, float y);

}  // namespace vardo

#pragma once
// The canvas pointer by tool mode: each mode has one small handler with a press, a move, a
// release, a double click, a key, a cancel and a leave hook, registered by mode; a mode with
// none gets the default one, which does nothing and lets the release end in the common tail.
// A handler sees the editor through a narrow context and keeps its own steps. Beside the
// table, the edits of the buffer of points being entered that the vertex tools share.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/modo_comando.h"
#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

class Canvas;
class FRM_Disegno;

// One pointer event after the shared steps: the raw point as it arrived and the point after
// the ortho lock or the snap (world units). Masks as the canvas gives them.
struct EventoPuntatore {
  int pulsante = 0;   // press, release: the button; move: the buttons held
  int maiuscole = 0;  // modifiers
  float xGrezzo = 0.0f, yGrezzo = 0.0f;
  float x = 0.0f, y = 0.0f;
};

// The press point and the last position of the pointer (world units). The ortho lock and
// every tool share them: the dispatch stores the press point unless the tool took the press,
// and a tool that takes it may set the anchor itself (the centre grid's corner).
struct AncoraPuntatore {
  float xInizio = 0.0f, yInizio = 0.0f;
  float xPrecedente = 0.0f, yPrecedente = 0.0f;
};

class GestorePuntatore;

// What a handler reaches while one of its hooks runs.
struct ContestoPuntatore {
  Canvas& canvas;
  Progetto& progetto;
  AncoraPuntatore& ancora;
  ModoStrumento& modo;      // the editor's tool mode: a tool that ends itself sets it back
  const Colore& coloreXor;  // of the rubber bands drawn in XOR
  // Mode 0's pick chain, in order.
  const std::vector<std::shared_ptr<GestorePuntatore>>& catena;
  std::function<void()> ridisegna;
  // The command box under the canvas: a tool's readout goes there.
  std::function<std::string()> testoComandi;
  std::function<void(const std::string&)> scriviComandi;
  // The editor's own entry routines of the model (vertex buffer, drawing objects, loads,
  // works), which keep their names and state there.
  FRM_Disegno& editor;
};

class GestorePuntatore {
 public:
  virtual ~GestorePuntatore() = default;
  // True when the press ends here: no context menu, the anchor is not stored.
  virtual bool Premi(ContestoPuntatore&, const EventoPuntatore&) { return false; }
  virtual void Muovi(ContestoPuntatore&, const EventoPuntatore&) {}
  // True when the release goes on to the tail (snapshot, right-button menu, redraw).
  virtual bool Rilascia(ContestoPuntatore&, const EventoPuntatore&) { return true; }
  // The second press of a double click, which comes in place of a press.
  virtual void DoppioClic(ContestoPuntatore&, const EventoPuntatore&) {}
  // A key on the canvas while the tool is on; true when the tool took it.
  virtual bool Tasto(ContestoPuntatore&, int /*codice*/, int /*maiuscole*/) { return false; }
  // Esc: the tool drops what it is in the middle of.
  virtual void Annulla(ContestoPuntatore&) {}
  // The editor went to another mode, or a command ran: the tool's steps start over.
  virtual void Disattiva(ContestoPuntatore&) {}
  // True while the tool is in the middle of one of its steps.
  virtual bool InCorso() const { return false; }
};

class TabellaGestoriPuntatore {
 public:
  // Registers (or replaces) the handler of a mode.
  void Registra(int32_t modo, std::shared_ptr<GestorePuntatore> gestore);
  bool Registrato(int32_t modo) const { return gestori_.count(modo) > 0; }
  // The handler of the mode, or the default one.
  GestorePuntatore& Gestore(int32_t modo) const;
  AncoraPuntatore& Ancora() { return ancora_; }

 private:
  AncoraPuntatore ancora_;
  std::map<int32_t, std::shared_ptr<GestorePuntatore>> gestori_;
  mutable GestorePuntatore predefinito_;
};

// ---- the buffer of points being entered (arrays from 1, element 0 kept) ----

// Removes point i: the later points move down, n decreases, both arrays shrink to n points.
// False, and nothing changed, when i is not within 1..n or the arrays do not hold point i.
bool EliminaPuntoCoordinate(int16_t i, int16_t& n, std::vector<float>& xs, std::vector<float>& ys);

// Removes every point inside the box of the two corners, whichever way it was dragged, bounds
// included; returns how many went. A box over every point leaves an empty buffer.
int EliminaPuntiRiquadro(float x1, float y1, float x2, float y2, int16_t& n, std::vector<float>& xs,
                         std::vector<float>& ys);

// The segments next to point i if it stood at (x, y), as one polyline: from the point before
// it, through (x, y), to the point after it. One point alone: just (x, y).
std::vector<PuntoUtente> SegmentiVertice(int16_t i, float x, float y, int16_t n,
                                         const std::vector<float>& xs,
                                         const std::vector<float>& ys);

// A coordinate as a grid row of a single point shows it: a leading blank, one or two decimals.
std::string TestoCoordinataRiga(float v);

// Cross of half size d at the point, then the number above and right of it.
void DisegnaMarcaVertice(SuperficieDisegno& s, float x, float y, double d, Colore colore,
                         int16_t numero);

// The grid of centres from a dragged rectangle: corners in order, counts of 0 made 10 (both).
// False, and the grid kept, when the rectangle has no width or no height.
bool MagliaDaRiquadro(DatiMaglia& m, float x1, float y1, float x2, float y2);

}  // namespace vardo

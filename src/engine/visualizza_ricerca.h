#pragma once
// What the circular search shows while it runs: every analysed trial circle goes to the
// search's observer, and the read-out line of a circle (centre, radius, FS) is built here.
// The canvas draws the circles and throttles its repaints; a benchmark installs no observer.
#include <cstdint>
#include <string>

#include "engine/stato_lavoro.h"
#include "model/progetto.h"

namespace vardo {

// Whoever watches the search. The calls come on the search's own thread, inside the loop: an
// implementation keeps them cheap (it may skip drawing, but not block).
class OsservatoreRicerca {
 public:
  virtual ~OsservatoreRicerca() = default;
  // A trial circle that was sliced and analysed, in the order of the one-thread search: the
  // state holds its centre, radius, entry and exit, NumeroConci and the slice sides' x, arc and
  // ground heights (internal units); when the search runs on threads nothing else of it is set.
  // fs is what the method gave (its no-result value included). fattoreLunghezze turns internal
  // lengths into display ones (divide by it).
  virtual void CerchioProva(const StatoLavoro& s, float fs, float fattoreLunghezze) = 0;
  // A read-out line for the main window's information box: the summary after a search, a
  // recomputed circle, a grid node picked at the cursor.
  virtual void Riepilogo(const std::string& testo) = 0;
};

// The read-out line "xc=.. yc=.. Rc=.. F=.." (display units). The shown FS is fsCorrente when
// daFs is 0, else fs; xc has at most two decimals when daFs is not 0, else one or two; yc and
// rc one or two; the FS four.
std::string RiepilogoCerchio(float xc, float yc, float rc, float fs, int daFs,
                             float fsCorrente = 0.0f);

// A number with at least minimi and at most massimi decimals (the trailing zeros beyond
// minimi dropped), with a decimal point whatever the locale.
std::string FormattaDecimaliVariabili(double valore, int minimi, int massimi);

// Node of the centre meshes near (x, y), display units: the first valid node, row by row
// from the bottom, whose centre lies strictly within the tolerances, the main mesh before the
// staggered one at each position. Returns its surface index (0 when none) and its centre and
// radius (all 0 when none); the read-out line of the node goes to riepilogo when one is found.
struct NodoMagliaTrovato {
  int16_t Superficie = 0;
  float Xc = 0.0f, Yc = 0.0f, Rc = 0.0f;
};
NodoMagliaTrovato TrovaCentroMaglia(const Progetto& p, float x, float y, float tolleranzaX,
                                    float tolleranzaY, std::string* riepilogo = nullptr);

}  // namespace vardo

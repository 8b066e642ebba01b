#pragma once
// Retaining walls in the section: the outline of a wall type with its area and centroid (for
// the analysis model), and the ground profile rebuilt over the placed walls. Display length
// units, world frame, unless a caller passes other units.
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// A failure of a routine that also runs inside the canvas redraw. Such routines show nothing:
// the caller decides whether and where to tell the user (see StatoRicostruzioneSezione).
struct AvvisoModello {
  int32_t IdTesto = 0;
  std::string Testo;
  friend bool operator==(const AvvisoModello&, const AvvisoModello&) = default;
};

// The rotation of the walls in degrees, counter-clockwise, for the whole run (the project file
// has no place for it): 0 at start. The wall drawing and the analysis model read it.
int16_t& RotazioneMuri();

// Absolute area and centroid of the polygon of elements 0..upper bound taken in order (the
// last element repeating the first closes it; an element 0 at the origin adds nothing). The
// centroid is left as it is when the area is 0.
void AreaBaricentro(const std::vector<Punto>& punti, float& area, float& xg, float& yg);

// The outline of a wall (points from 1, the last repeating the first; element 0 at the
// origin). H height, D1 toe, D2 heel, D3 crest width or, when negative, the lean of a stem of
// constant width D4, D4 stem width at its base, D5 base-slab thickness, n steps of the front
// face. For D3 < 0 (x0, y0) is the slab's lower front corner; otherwise it is the back of the
// stem on top of the slab. A stepped wall with D3 > 0 is turned by `rotazione` degrees
// counter-clockwise about its first vertex. A negative n counts as 0 (no stem).
std::vector<Punto> ContornoMuro(float x0, float y0, int16_t n, float H, float D1, float D2,
                                float D3, float D4, float D5, int16_t rotazione = 0);

// Area and centroid of that outline.
void AreaBaricentroMuro(float x0, float y0, int16_t n, float H, float D1, float D2, float D3,
                        float D4, float D5, float& area, float& xg, float& yg,
                        int16_t rotazione = 0);

// Rebuilds L (the caller passes the vertices of LineeSezione[0]) from the base profile - the
// benched profile when it has vertices, else ProfiloTerreno - and, when RiprofilaMuri is on,
// each placed wall in turn: the profile left of the wall as it is, the ground and the top on
// the wall's vertical, then the profile right of the wall; a wall whose top is not above the
// ground there, or that stands off the profile, changes nothing. Vertices whose x was
// selected before stay selected. A base profile without vertices leaves L as it is. A placed
// wall without a valid wall type is left out and reported in the result. The caller refreshes
// line 0's vertex count.
std::vector<AvvisoModello> ProfiloConMuri(Progetto& p, std::vector<RecordVertice>& L);

}  // namespace vardo

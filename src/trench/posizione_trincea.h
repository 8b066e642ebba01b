#pragma once
// The trench section in the project's cross-section: the ground, the working water table and
// the critical slip surface crossed by the vertical through the trench position. Lines are x
// and y arrays in metres, point by point.
#include <vector>

#include "model/progetto.h"

namespace vardo {

struct LineaTrincea {
  std::vector<float> x, y;
};

// Crossing of the vertical through `posizione` with the line; the outputs are written only when
// a segment crosses, and the last crossing in point order wins (on a shared vertex the segment
// that starts there). Vertical segments give none. inclinazione is the crossed segment's
// inclination in degrees, atan(|dy / dx|) at 57.35 degrees per radian, positive whichever way
// the line falls.
bool Intersesezione(const LineaTrincea& linea, float posizione, float& xi, float& yi,
                    float& inclinazione);

// What the locating step reads of the project, in metres.
struct SezioneTrincea {
  LineaTrincea terreno;
  float profonditaBedrock = 0.0f;
  bool faldaAttiva = false;  // an active table was copied into the working one
  LineaTrincea falda;        // its vertices; crossed only with three or more
  LineaTrincea superficie;   // the critical surface: slice right side x, surface y there
};

// Copies the active water table into the section model's working table (FaldaCorrente) and
// gathers the lines, display lengths times fattoreLunghezze.
SezioneTrincea LeggiSezioneTrincea(Progetto& p, float fattoreLunghezze);

// The outcome of "Trova": each line with its own found flag; the fields computed from a line
// not found carry no value.
struct PosizioneTrovata {
  bool terreno = false, falda = false, superficie = false;
  float quotaTerreno = 0.0f;  // ground elevation at the position
  float quotaFalda = 0.0f;    // water table elevation there
  float ySuperficie = 0.0f;   // slip surface elevation there
  float beta = 0.0f;          // ground inclination, degrees, 2 decimals (with terreno)
  float Z = 0.0f;             // ground - surface, 2 decimals (with terreno and superficie)
  float Hs = 0.0f;            // ground - bedrock, 2 decimals (with terreno)
  float Zw = 0.0f;            // water - surface, 2 decimals (with falda and superficie)
};
PosizioneTrovata TrovaPosizioneTrincea(const SezioneTrincea& s, float posizione);

}  // namespace vardo

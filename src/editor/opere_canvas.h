#pragma once
// The works tools of the canvas on the project data alone: the hit tests of walls, piles,
// anchors and reinforced-earth blocks, the snap of a wall being placed against the others, the
// wall a pile or an anchor hangs on, the placing, dragging and removal of each kind.
#include <cstdint>
#include <string>

#include "model/progetto.h"

namespace vardo {

// The nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
long InteroPari(double v);

// The first work from 1 whose point lies strictly within the tolerance (distance in single
// precision), 0 when none. A wall by its reference point, a pile by its head, an anchor by
// its head, a block by its foot point.
int16_t CercaMuro(const Progetto& p, float x, float y, float tolleranza);
int16_t CercaPalo(const Progetto& p, float x, float y, float tolleranza);
int16_t CercaTirante(const Progetto& p, float x, float y, float tolleranza);
int16_t CercaTerraRinforzata(const Progetto& p, float x, float y, float tolleranza);

// The type of wall k, nullptr when k or its type index names nothing.
const RecordTipoMuro* TipoDelMuro(const Progetto& p, long k);

// The snap of wall k at the pointer (px, py): the first other wall whose box strictly holds
// the lower-left corner k's box would have there. trovato = that wall (0 none, sx, sy left
// alone); (sx, sy) = k's reference point with its box touching that wall's box at the corner
// nearest to that lower-left corner (a tie keeps the lower corner number).
void AccostaMuro(const Progetto& p, int16_t& trovato, float px, float py, float& sx, float& sy,
                 int16_t k);

// The wall a work released at (x, y) hangs on: walls whose whole-number distance from (x, y)
// is below the whole number of bv + bm + Sb (piles) or of a (anchors); the last such wall in
// list order, 0 none.
int16_t MuroDelPalo(const Progetto& p, float x, float y);
int16_t MuroDelTirante(const Progetto& p, float x, float y);

// Wall k's reference point becomes (x, y) and the piles and anchors hanging on it follow at
// their offsets.
void SpostaMuro(Progetto& p, int16_t k, float x, float y);

// Removes wall k (1..upper bound; nothing otherwise). Works hanging on k are unhooked where
// they stand, those hanging on a later wall follow its new number.
bool EliminaMuro(Progetto& p, int16_t k);

// A new pile of the type released at (x, y): on the wall it hangs on, under the wall's base,
// or else on the ground profile under x. Its number.
int16_t InserisciPalo(Progetto& p, int16_t tipo, float x, float y);

// The anchor series of a type: "n/d" with "/" after the first character gives n anchors d
// apart ("," or "." in d); any other text one anchor, d = 0. False for a count outside 1..100.
bool LeggiSerieTiranti(const std::string& testo, long& n, float& d);

struct EsitoTiranti {
  bool SerieRifiutata = false;  // the count was outside 1..100: nothing placed
  int16_t Ultimo = 0;           // the last anchor appended, 0 none
  int NonPosizionati = 0;       // anchors of the series that met no profile, not appended
};

// New anchors of type `tipo` (1-based) released at (x, y): one on the wall it hangs on, St / 2
// left of the wall's point at the click's height; away from walls the type's series, the i-th
// at height y + i d moved onto the ground profile.
EsitoTiranti InserisciTiranti(Progetto& p, int16_t tipo, float x, float y);

// The point of section line 0 straight above or below x: the first segment crossed by the
// vertical from -38000 to 38000. segmento = its number, 0 when none (xo, yo then unchanged).
void PosizionaOpera(const Progetto& p, float x, int16_t& segmento, float& xo, float& yo);

// The foot of a block released at (x, y): the base profile's vertex within the tolerance
// (distance above 0), else the profile point under x. False when neither exists.
bool PiedeTerraRinforzata(const Progetto& p, float x, float y, float tolleranza, float& xo,
                          float& yo);

// A new block of the typology at its foot, angle pi/2, active. Its number; 0, and nothing
// appended, for a typology the list does not hold or no foot on the profile.
int16_t InserisciTerraRinforzata(Progetto& p, int16_t tipologia, float x, float y,
                                 float tolleranza);

}  // namespace vardo

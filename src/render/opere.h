#pragma once
// The works on the section: retaining walls, reinforced-earth blocks, piles, anchors and
// reinforcing elements, in that order. Drawing a work fills the type dimensions it lacks and
// stores them in the type (or element) record, so they are saved with the project. The
// section editor calls the single-item routines itself to show a work being placed.
#include <cstdint>
#include <string>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"
#include "render/terra_rinforzata_sezione.h"

namespace vardo {

// What the single-item routines draw with besides the surface.
struct ContestoOpere {
  const EcoDxf& eco;
  Trasformazione t;
};

// The works layer: text style 5, then every wall, reinforced-earth block, pile, anchor and
// reinforcing element in list order, each by itself (one that fails is left out and the rest
// are drawn), then the main window's text font. A work whose type index lies outside its
// type list is not drawn.
void DisegnaOpere(ContestoDisegno& c);

// One wall of the type placed at (x, y), world units. A step count of 0 is stored back into
// the type as 1; a negative one is drawn as one step and left as it is. A stepped wall of
// height 0 draws nothing. The outline is filled in `colore` (red when the wall is not active,
// Attivo other than -1) and outlined by the surface's pen; a stepped wall with a positive top
// thickness turns by RotazioneMuri. With etichette -1 and the wall labels shown the type's
// description is written up a dash-dot line; with etichette not 0 on the canvas (scale 1) a
// "*" marks the placement point.
void DisegnaMuro(SuperficieDisegno& s, const ContestoOpere& k, RecordTipoMuro& tipo,
                 const RecordMuro& muro, Colore colore, int16_t etichette);

// Anchor, pile and reinforcing element `indice` of their section lists; nothing for an index
// outside the list or a type index outside the type list.
void DisegnaTirante(SuperficieDisegno& s, const ContestoOpere& k, Progetto& p, int indice);
void DisegnaPalo(SuperficieDisegno& s, const ContestoOpere& k, Progetto& p, int indice);
void DisegnaElementoRinforzo(SuperficieDisegno& s, const ContestoOpere& k, Progetto& p, int indice);

}  // namespace vardo

#pragma once
// What the canvas drags do to the project data: the pick of an in-situ test by its drawn column,
// the strata-legend label nearest to the pointer and the stacked legend moved as one column,
// and the centre grid moved by its lower-left corner.
#include <cstdint>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// The test whose drawn column holds (x, y): left <= x < left + width and
// top - height < y <= top. Tests are looked at in index order and the last hit wins; 0 none.
int16_t FinDProva(const std::vector<RecordProvaPenetrometrica>& prove, float x, float y);

// The label of the strata legend nearest to (x, y), over labels 1 to the number of soil layers
// (those PoligoniStrati holds): the best distance starts at 320000 and only a strictly smaller
// one replaces it, so the lower index wins a tie. 0 when there is no layer.
int16_t CercaLegendaStrato(const Progetto& p, float x, float y);

// At least two layers and labels 1 and 2 at exactly the same anchor x: the column the legend
// placement commands make.
bool LegendaImpilata(const Progetto& p);

// The stacked column moved as one: label 1 comes to (x, y) and every label keeps its distance
// in y from label 1.
void SpostaLegendaImpilata(Progetto& p, float x, float y);

// The grid as last drawn had its lower-left corner at the anchor (xInizio, yInizio) and its
// upper-right at (xSecondo, ySecondo): its lower-left comes to (x, y), its size and interval
// counts stay.
void SpostaMaglia(DatiMaglia& m, float xInizio, float yInizio, float xSecondo, float ySecondo,
                  float x, float y);

}  // namespace vardo

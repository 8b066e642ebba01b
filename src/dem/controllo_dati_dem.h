#pragma once
// Whether the project holds the DEM data of every soil layer, told before a DEM run starts.
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// One line per fault, naming the layer as the soil editor numbers it: no DEM data at all,
// a normal or tangential stiffness that is not positive, or a cohesion or friction curve
// without a point (or with a negative value or displacement). Empty: the DEM can run.
std::vector<std::string> DatiDEMMancanti(const Progetto& p);

// Gives every layer its DEM record, keeping those there are; a layer whose curves have a first
// point takes the layer's own c' and peak friction angle there, as the soil editor does.
void PreparaDatiDEMStrati(Progetto& p);

}  // namespace vardo

#pragma once
// The section routines the analysis model calls, wired to the model's own: so an analysis run
// without a window rebuilds the profile over the walls, the benched profile and the stratum
// polygons exactly as a canvas redraw would.
#include "engine/modello_analisi.h"

namespace vardo {

ServiziSezione ServiziSezioneProgetto();

}  // namespace vardo

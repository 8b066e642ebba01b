#pragma once
// The hand-over of a reinforced-earth typology to the slope model: a whole new cross-section
// (ground profile, three strata from the wall's soils, their boundaries, the block at the toe,
// the surcharges as distributed loads, the centre grid, circles and Bishop) built from one
// typology when the design window closes over an empty slope model. Values are copied as
// numbers: both sides hold display units.
#include <cstdint>
#include <functional>

#include "model/progetto.h"

namespace vardo {

// What the hand-over reads besides the project: the design window's horizontal margin and the
// length factor that turns the fixed distances (10 and 1 metres) into display units.
struct AmbienteTrasferimentoTR {
  float MargineOrizzontale = 5.0f;
  float FattoreLunghezze = 1.0f;
};

// The section editor's refit, initialisation and redraw after a hand-over; the window layer
// installs it. Until then (and after nullptr) the model is only rewritten.
void InstallaAggiornaEditorTR(std::function<void()> aggiorna);

// The check of typology n that the close command runs without message: true when it fails.
// Without an installed check it is the design window's own typology check.
void InstallaErroreTipologiaTR(std::function<bool(const Progetto&, int16_t n)> errore);
bool ErroreTipologiaTR(const Progetto& p, int16_t n);

// The slope model takes a typology only while the design list holds exactly one and the
// ground profile has no vertex.
bool TrasferimentoAmmesso(const Progetto& p);

// The partial factors on tan phi', c' and cu of the slope model from the largest factors 1 to
// 4 of the typology's combinations (a factor not above 0 counts as 1). The reduction is set
// on, with those factors, only when the largest factor 1, 2 or 4 is above 1; with no
// combination the slope model's factors stay as they are.
void FattoriParzialiDaTipologia(const ReinforcedEarthTypology& t, RecordFattoriParziali& f);

// Builds the slope section from typology t (1-based). A typology the list does not hold, or
// one without vertices, changes nothing; one with a single vertex changes nothing and says
// why. Marks the project modified. True when the section was built.
bool TrasferisciTipologiaModello(Progetto& p, int t, const AmbienteTrasferimentoTR& a);

// The close command's part before the window goes: the last typology is checked; when it
// fails the user is asked (text 2097) and Yes drops it; when it passes, the current typology
// is handed over if the slope model may take it. True when the hand-over was attempted, so
// that the unload that follows does not attempt it again.
bool PrimaDellaChiusuraTR(Progetto& p, int16_t corrente, const AmbienteTrasferimentoTR& a);

// The window's unload: the current typology handed over if the slope model may take it.
void AllaChiusuraTR(Progetto& p, int16_t corrente, const AmbienteTrasferimentoTR& a);

}  // namespace vardo

#pragma once
// The rows of the compound checks: for every point of every search series, the surface of
// lowest safety factor among those the analysis labelled with the point ("series*point"),
// and whether it exceeds the required factor; and the row selection that shows a row's
// surfaces on the section.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

inline constexpr int kColonneVerificheComposite = 7;

struct RigaVerificaComposita {
  std::string Chiave;        // "s*p"
  float X = 0.0f, Y = 0.0f;  // the point
  int16_t Indice = 0;        // the chosen surface in ElencoSuperfici; 0 when none
  float Xc = 0.0f, Yc = 0.0f, R = 0.0f, Fs = 0.0f;  // of the chosen surface
  bool Soddisfatta = false;                         // Fs above the required factor
  bool Compound = true;  // the user's series (kind 0); the works' series are "Tieback"
  // The cell texts of columns 0..6; column 5 is the text beside the tick box.
  std::array<std::string, kColonneVerificheComposite> Testi;
};

// One row per point p (from 1) of every series s (from 0). The lowest Fs wins, the first
// surface among equal ones; a surface at 20 or above holds no valid result and is never
// chosen, so a point without a valid surface of its own reads "--" and is not met. Numbers
// are written in their shortest form with `separatore` as decimal mark: the point and the
// circle to 2 decimals, Fs to 3.
std::vector<RigaVerificaComposita> RigheVerificheComposite(
    const std::vector<RecordSerieVincolo>& serie, const std::vector<RecordSuperficie>& superfici,
    float fsRichiesto, char separatore);

// The row selection: every shown flag cleared, then the surfaces labelled `chiave` shown when
// `tutte`, else the surface at `indice` (none when it names no surface); the canvas then
// draws exactly the shown ones. Nothing changes when the list holds no surface: false.
bool MostraSuperficiRiga(Progetto& p, const std::string& chiave, bool tutte, long indice);

}  // namespace vardo

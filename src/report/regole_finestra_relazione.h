#pragma once
// The report window's rules that need no window: language numbers of the document, the page
// margins and zoom it accepts, and the zoom steps of its status-bar slider.
#include <cstdint>
#include <optional>
#include <string>

#include "model/preferenze.h"

namespace vardo {

// The document's language number of a program language code ("FR" 33, "ES" 34, "IT" 39,
// "DE" 49, any other 0) and back (any other number "EN").
int16_t LanguageToTextControl(const std::string& Language);
std::string TextControlToLanguage(int numero);
// The next of the numbers above, in the order 0, 33, 34, 39, 49 and round again.
int LinguaSuccessiva(int numero);

// The page margins in cm.
struct MarginiRelazione {
  double superiore = 2.5, inferiore = 3.0, sinistro = 2.5, destro = 2.0;
};
// The A4 page in cm and the least body a pair of margins must leave.
inline constexpr double kLarghezzaPaginaCm = 11906.0 / 567.0;
inline constexpr double kAltezzaPaginaCm = 16837.0 / 567.0;
inline constexpr double kMargineMinimoCm = 0.1;
inline constexpr double kCorpoMinimoCm = 2.0;

// A margin of one side given the margin opposite it: at least 0.1 cm, a number, and the two
// together leaving at least 2 cm of body.
bool MargineAccettabile(double valore, double opposto, bool verticale);
// The stored margins as the window opens with them: a margin that is no number or below
// 0.1 cm takes its default; a pair leaving too little body takes both defaults.
MarginiRelazione MarginiAllaApertura(const RecordOpzioniRelazione& opzioni);

// The stored zoom as the window opens with it: not above 0 or above 400 gives 100.
int ZoomAllaApertura(int zoom);
// A zoom typed in the zoom box: a number above 10 and below 400, else none.
std::optional<int> ZoomDaRisposta(const std::string& risposta);
// The ribbon's zoom slider takes a position above 10 and below 300.
bool ZoomSliderRibbonValido(int posizione);

// Slider commands of the status bar.
enum ComandoSlider : int {
  kSliderRigaSinistra = 0,  // "Zoom Out"
  kSliderRigaDestra = 1,    // "Zoom In"
  kSliderPaginaSinistra = 2,
  kSliderPaginaDestra = 3,
  kSliderTrascina = 5,
  kSliderInizio = 6,
  kSliderFine = 7,
};
inline constexpr int kZoomMinimoSlider = 10;
inline constexpr int kZoomMassimoSlider = 200;
// The zoom a slider command asks from the zoom z, kept within 10..200.
int ZoomDaSlider(int comando, int z, int posizione);

template <class T>
T Minore(T a, T b) {
  return b < a ? b : a;
}
template <class T>
T Maggiore(T a, T b) {
  return a > b ? a : b;
}

// An indent or spacing in mm as 1/567 cm.
inline double MmInUnita(double mm) { return 567.0 * mm / 10.0; }

}  // namespace vardo

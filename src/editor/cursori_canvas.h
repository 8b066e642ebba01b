#pragma once
// The canvas cursors of our own, as small pictures held in the code: each row a string, '#'
// a black pixel, '.' a white one, anything else transparent; with the hot spot.
#include <string>
#include <vector>

namespace vardo {

// Picture numbers of the mode table's cursor column, and the vertex cursor of the hover tests.
inline constexpr int kCursorePan = 1;
inline constexpr int kCursoreZoomFinestra = 3;
inline constexpr int kCursoreZoomDinamico = 4;
inline constexpr int kCursoreVertice = 5;
inline constexpr int kCursoreFattoreSicurezza = 8;
inline constexpr int kCursorePalo = 11;
inline constexpr int kCursoreTirante = 12;

struct DisegnoCursore {
  int xCaldo = 0, yCaldo = 0;
  std::vector<std::string> righe;
};

// Null for a number with no picture (the crosshair is the system's).
const DisegnoCursore* DisegnoDelCursore(int immagine);

}  // namespace vardo

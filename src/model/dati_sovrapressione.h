#pragma once
// Writing a soil layer's pore-pressure data text "Go|G|Dr|OCR|Ip|NL|behaviour". Reading it back is
// the engine's LeggiDatiPressioniNeutre, the one reader of the format. Numbers are written with a
// decimal point whatever the locale; the reader takes a point or a comma alike.
#include <array>
#include <cstdint>
#include <string>

namespace vardo {

// Fields 0..5 of the text: Go, G, Dr, OCR, Ip, NL.
inline constexpr int kCampiNumericiPressioniNeutre = 6;

// "Go|G|Dr|OCR|Ip|NL|behaviour", e.g. "0|0|70|1|0|0|0".
std::string FormattaDatiPressioniNeutre(
    const std::array<float, kCampiNumericiPressioniNeutre>& valori, int16_t comportamento);

}  // namespace vardo

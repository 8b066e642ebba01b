#pragma once
// The raster-image tool and the vertex marking of the elevation-marks tool, on the project
// data alone: which image corner or image lies under a point, the drag of a corner or of the
// whole image, and the toggle of a section or water-table vertex's mark.
#include <cstdint>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// Corners are grabbed within this distance in x and in y (world units, not the pick tolerance).
inline constexpr double kDistanzaManigliaImmagine = 0.4;
inline constexpr int16_t kManigliaInterno = 5;

// The handle and the image under (x, y): the handle code in the low 16 bits (1 to 4 the
// corners (x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0, y0 + h); 5 inside), the image index
// in the high 16 bits; 0 when nothing. A corner of a later image wins over an earlier result;
// the inside counts only while nothing was found. Compared in single precision. contatore is
// the loop counter, left at the last image looked at.
int32_t TrovaManigliaImmagine(int16_t& contatore, float x, float y,
                              const std::vector<RecordImmagineRaster>& immagini);
inline int16_t ManigliaDi(int32_t risultato) { return static_cast<int16_t>(risultato & 0xFFFF); }
inline int16_t ImmagineDi(int32_t risultato) {
  return static_cast<int16_t>((risultato >> 16) & 0xFFFF);
}

// The first image whose rectangle holds the point, bounds included; 0 none.
int16_t FindImage(const std::vector<RecordImmagineRaster>& immagini, float x, float y);

// The grabbed corner follows the pointer (px, py) while the opposite one stays; handle 5 moves
// the whole image by the pointer's travel since (xPrecedente, yPrecedente), which then become
// the pointer. Any other handle does nothing.
void ResizeBitmap(RecordImmagineRaster& immagine, int16_t maniglia, float px, float py,
                  float& xPrecedente, float& yPrecedente);

// A corner dragged past its opposite one leaves a negative size: the rectangle is turned back
// to a positive width and height over the same area.
void NormalizzaImmagine(RecordImmagineRaster& immagine);

// Toggles the mark of the first vertex within the square of half side 0.5 x tolleranza around
// (x, y), bounds included: the section lines 0..n first, then the working water table. The
// vertex's index within its line, 0 when none (and always 0 for a negative tolerance).
int32_t SelectNodeQ(Progetto& p, float tolleranza, float x, float y);

}  // namespace vardo

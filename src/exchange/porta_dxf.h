#pragma once
// What the drawing routines know of the shared DXF writer: the entity operations of its echo
// and whether an export is open. The writer of file exchange implements it; a test puts a
// recording port in its place.
#include <cstdint>
#include <string>

namespace vardo {

class PortaDxf {
 public:
  virtual ~PortaDxf() = default;
  // True only between opening and closing an export file.
  virtual bool Aperto() const = 0;
  // One LINE entity.
  virtual void Linea(const std::string& layer, float x1, float y1, float x2, float y2,
                     int32_t colore) = 0;
  // The axis-parallel rectangle as four LINE entities.
  virtual void Box(const std::string& layer, float x1, float y1, float x2, float y2,
                   int32_t colore) = 0;
  // One ARC entity; angles in degrees, counter-clockwise.
  virtual void Arco(const std::string& layer, float x, float y, float raggio, float inizio,
                    float fine, int32_t colore) = 0;
  // One CIRCLE entity, with no colour of its own.
  virtual void Cerchio(const std::string& layer, float x, float y, float raggio) = 0;
  // One TEXT entity; giustificazione 1 centres it on the insertion point.
  virtual void ExpTesto(const std::string& layer, const std::string& testo, float altezza, float x,
                        float y, float rotazione, int32_t giustificazione, int32_t colore) = 0;
};

}  // namespace vardo

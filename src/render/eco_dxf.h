#pragma once
// The DXF echo of the drawing: while an export is open, every drawing routine called with the
// DXF flag -1 writes the lines, boxes, arcs, circles and texts it draws into the one shared
// writer as well. The writer itself (the entity bytes, the file) belongs to file exchange; this
// port is all the drawing routines know of it, so the layer routines stay free of any file code.
// No writer installed, or one that is not open, means no echo.
#include <cstdint>
#include <string>

#include "exchange/porta_dxf.h"

namespace vardo {

// The shared writer (DxfEsportazione) or nullptr; not owned. Installing returns the previous.
PortaDxf* DxfEsportazione();
PortaDxf* InstallaDxfEsportazione(PortaDxf* scrittore);

// What a drawing routine echoes through: the conventions of the echo in one place (layer "1",
// a colour index per primitive, 0 where nothing else is said, texts AltezzaTestoDXFCorrente
// high). Inactive unless built with the DXF flag -1 while the shared writer is open.
class EcoDxf {
 public:
  EcoDxf() = default;
  EcoDxf(int16_t flagDxf, float altezzaTesto);
  // The text height read at each text from altezzaCorrente, which must outlive the echo: a
  // routine that changes the current height mid-pass is followed by the routines after it.
  EcoDxf(int16_t flagDxf, const float* altezzaCorrente);

  bool Attivo() const { return scrittore_ != nullptr; }
  // The height the next text gets.
  float AltezzaTesto() const { return altezzaCorrente_ ? *altezzaCorrente_ : altezzaTesto_; }
  void Linea(double x1, double y1, double x2, double y2, int32_t colore = 0) const;
  void Box(double x1, double y1, double x2, double y2, int32_t colore = 0) const;
  void Arco(double x, double y, double raggio, double inizioGradi, double fineGradi,
            int32_t colore = 0) const;
  void Cerchio(double x, double y, double raggio) const;
  void Testo(const std::string& testo, double x, double y, double rotazione = 0.0,
             int32_t giustificazione = 0, int32_t colore = 0) const;

  static constexpr const char* kLayer = "1";

 private:
  PortaDxf* scrittore_ = nullptr;
  float altezzaTesto_ = 0.0f;
  const float* altezzaCorrente_ = nullptr;
};

// The layer the echo writes on: "1" (EcoDxf::kLayer) unless a drawing step names its own for as
// long as this guard lives, so that a DXF export can put each kind of line on a layer of its own.
class LayerEcoDxf {
 public:
  explicit LayerEcoDxf(const char* nome);
  ~LayerEcoDxf();
  LayerEcoDxf(const LayerEcoDxf&) = delete;
  LayerEcoDxf& operator=(const LayerEcoDxf&) = delete;
  static const char* Corrente();

 private:
  const char* precedente_;
};

}  // namespace vardo

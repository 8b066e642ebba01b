/*
 * Forwards shapes to the installed writer, narrowed to float and tagged with the layer in force at
 * the call. The writer and the layer name are shared by the whole program and held as plain
 * pointers. An echo looks the writer up once, when built, so one built before the export opens
 * stays silent, and the writer must outlive the echoes using it.
 */
#include "render/eco_dxf.h"

namespace vardo {
namespace {

PortaDxf* scrittoreInstallato = nullptr;
const char* layerCorrente = EcoDxf::kLayer;

float F(double v) { return static_cast<float>(v); }

}  // namespace

LayerEcoDxf::LayerEcoDxf(const char* nome) : precedente_(layerCorrente) {
  // A null name keeps the layer in force. The pointer is stored, not the text, so the name must
  // outlive the guard.
  if (nome != nullptr) layerCorrente = nome;
}
// Guards must end in the reverse order of their creation, or an older name comes back too early.
LayerEcoDxf::~LayerEcoDxf() { layerCorrente = precedente_; }
const char* LayerEcoDxf::Corrente() { return layerCorrente; }

PortaDxf* DxfEsportazione() { return scrittoreInstallato; }

PortaDxf* InstallaDxfEsportazione(PortaDxf* scrittore) {
  PortaDxf* precedente = scrittoreInstallato;
  scrittoreInstallato = scrittore;
  return precedente;
}

EcoDxf::EcoDxf(int16_t flagDxf, float altezzaTesto) : altezzaTesto_(altezzaTesto) {
  PortaDxf* w = DxfEsportazione();
  if (flagDxf == -1 && w && w->Aperto()) scrittore_ = w;
}

EcoDxf::EcoDxf(int16_t flagDxf, const float* altezzaCorrente)
    : EcoDxf(flagDxf, altezzaCorrente ? *altezzaCorrente : 0.0f) {
  // Set only after delegation; from here on AltezzaTesto prefers the pointer to the height copied
  // above.
  altezzaCorrente_ = altezzaCorrente;
}

void EcoDxf::Linea(double x1, double y1, double x2, double y2, int32_t colore) const {
  if (scrittore_) scrittore_->Linea(layerCorrente, F(x1), F(y1), F(x2), F(y2), colore);
}

void EcoDxf::Box(double x1, double y1, double x2, double y2, int32_t colore) const {
  if (scrittore_) scrittore_->Box(layerCorrente, F(x1), F(y1), F(x2), F(y2), colore);
}

void EcoDxf::Arco(double x, double y, double raggio, double inizioGradi, double fineGradi,
                  int32_t colore) const {
  if (scrittore_) {
    scrittore_->Arco(layerCorrente, F(x), F(y), F(raggio), F(inizioGradi), F(fineGradi), colore);
  }
}

void EcoDxf::Cerchio(double x, double y, double raggio) const {
  if (scrittore_) scrittore_->Cerchio(layerCorrente, F(x), F(y), F(raggio));
}

void EcoDxf::Testo(const std::string& testo, double x, double y, double rotazione,
                   int32_t giustificazione, int32_t colore) const {
  if (scrittore_) {
    scrittore_->ExpTesto(layerCorrente, testo, AltezzaTesto(), F(x), F(y), F(rotazione),
                         giustificazione, colore);
  }
}

}  // namespace vardo

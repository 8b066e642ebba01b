#include "model/record_sottosistemi.h"

namespace vardo {

void ListaSingoli2D::Dimensiona(int32_t u1, int32_t u2) {
  *this = {};
  if (u1 < 0 || u2 < 0) return;
  conteggio1_ = u1 + 1;
  conteggio2_ = u2 + 1;
  valori_.assign(static_cast<std::size_t>(conteggio1_) * static_cast<std::size_t>(conteggio2_),
                 0.0f);
}

bool ListaSingoli2D::Indice(int32_t i, int32_t j, std::size_t& k) const {
  const int64_t di = static_cast<int64_t>(i) - inferiore1_;
  const int64_t dj = static_cast<int64_t>(j) - inferiore2_;
  if (!Allocata() || di < 0 || dj < 0 || di >= conteggio1_ || dj >= conteggio2_) return false;
  k = static_cast<std::size_t>(dj * conteggio1_ + di);
  return true;
}

float ListaSingoli2D::Valore(int32_t i, int32_t j) const {
  std::size_t k = 0;
  return Indice(i, j, k) ? valori_[k] : 0.0f;
}

void ListaSingoli2D::Imposta(int32_t i, int32_t j, float x) {
  std::size_t k = 0;
  if (Indice(i, j, k)) valori_[k] = x;
}

void AzzeraIsolinee(RecordImpostazioniMappa& mappa, UscitaIsolinee& uscita) {
  uscita.TriangoliCurve.assign(1, RecordTriangoloCurve{});
  uscita.Isolinee.assign(1, RecordIsolinea{});
  // Colours as the file holds them: red in the low byte, so &HFF0000 is blue.
  mappa.ColoreIsolinee = 0xFF0000;
  mappa.ColoreMeshIsolinee = 239 + 256 * 239 + 65536 * 239;
  mappa.PassoIsolinee = 0.0f;
  mappa.TensioneCurve = 0;
  mappa.ValoreMassimoIsolinee = 0.0f;
  mappa.ValoreMinimoIsolinee = 0.0f;
  mappa.VistaMeshIsolinee = 0;
  mappa.NumeroIntervalliGradiente = 10;
  mappa.VistaMeshGradiente = 1;
}

}  // namespace vardo

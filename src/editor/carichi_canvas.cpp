#include "editor/carichi_canvas.h"

#include "model/linee_sezione.h"

namespace vardo {

int16_t CercaCaricoDistribuito(const std::vector<RecordCaricoDistribuito>& carichi, float x,
                               float y, float tolleranza) {
  return CercaEntroTolleranza(carichi, x, y, tolleranza,
                              [](const RecordCaricoDistribuito& c) { return c.Inizio; });
}

int16_t CercaCaricoConcentrato(const std::vector<RecordCaricoConcentrato>& carichi, float x,
                               float y, float tolleranza) {
  return CercaEntroTolleranza(carichi, x, y, tolleranza,
                              [](const RecordCaricoConcentrato& c) { return c.Punto; });
}

void AggiungiCaricoConcentrato(Progetto& p, float x, float y) {
  auto& carichi = p.CarichiConcentrati;
  if (carichi.empty()) carichi.emplace_back();
  RecordCaricoConcentrato nuovo = carichi.back();
  nuovo.Punto = {x, y};
  carichi.push_back(nuovo);
}

void PosaCaricoDistribuito(Progetto& p, int16_t i, float x, float y, float L) {
  if (i < 1 || static_cast<std::size_t>(i) >= p.CarichiDistribuiti.size()) return;
  RecordCaricoDistribuito& c = p.CarichiDistribuiti[static_cast<std::size_t>(i)];
  float xFine = x, yFine = y;
  PuntoLungoProfilo(p, x, y, xFine, yFine, L);
  c.Inizio = {x, y};
  c.Fine = {xFine, yFine};
}

}  // namespace vardo

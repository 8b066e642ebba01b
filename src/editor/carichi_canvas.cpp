/*
 * Finds, adds and places loads on the project's lists, whose real items start at index 1. Searches
 * delegate to one tolerance test that differs by reference point, while placing a distributed load
 * first drops its start onto the ground profile and then follows that profile to its end.
 */
#include "editor/carichi_canvas.h"

#include <algorithm>

#include "model/linee_sezione.h"

namespace vardo {

float QuotaSuolo(const Progetto& p, float x, float y) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  if (linee.empty()) return y;
  const auto& v = linee[0].Vertici;
  const int16_t n = VerticiUsati(linee[0]);
  // A segment needs vertices a and a + 1, so a profile with fewer than two used vertices falls
  // through to y.
  for (int a = 1; a < n; ++a) {
    const RecordVertice& p1 = v[static_cast<std::size_t>(a)];
    const RecordVertice& p2 = v[static_cast<std::size_t>(a) + 1];
    if (x < std::min(p1.X, p2.X) || x > std::max(p1.X, p2.X)) continue;
    // A vertical step has no single height and would divide by zero below; its upper end is taken.
    if (p2.X == p1.X) return std::max(p1.Y, p2.Y);
    // Between (0, 10) and (20, 14), x = 5 gives 10 + 4·5/20 = 11.
    return p1.Y + (p2.Y - p1.Y) * (x - p1.X) / (p2.X - p1.X);
  }
  return y;
}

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
  // Element 0 must exist before back() is read, and it keeps the first real load at index 1.
  if (carichi.empty()) carichi.emplace_back();
  RecordCaricoConcentrato nuovo = carichi.back();
  nuovo.Punto = {x, y};
  carichi.push_back(nuovo);
}

void PosaCaricoDistribuito(Progetto& p, int16_t i, float x, float y, float L) {
  if (i < 1 || static_cast<std::size_t>(i) >= p.CarichiDistribuiti.size()) return;
  RecordCaricoDistribuito& c = p.CarichiDistribuiti[static_cast<std::size_t>(i)];
  // A load acts on the ground: it starts on the profile under the pointer, and its length is
  // the one its end was found with, so the grid shows what is drawn.
  y = QuotaSuolo(p, x, y);
  float xFine = x, yFine = y;
  // This runs after y has been moved to the ground, so the end is sought from the corrected start
  // and not from the pointer.
  PuntoLungoProfilo(p, x, y, xFine, yFine, L);
  c.Inizio = {x, y};
  c.Fine = {xFine, yFine};
  c.L = L;
}

}  // namespace vardo

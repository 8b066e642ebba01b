/*
 * Finds the pointer handler for a tool mode, and edits the points and the centre grid the tools
 * work on. The table falls back to a shared default handler, so a caller gets a usable reference
 * for any mode. Box deletion goes through the single deletion, which keeps the count and both
 * coordinate arrays in step.
 */
#include "editor/gestori_puntatore.h"

#include <algorithm>
#include <cstdio>

namespace vardo {

void TabellaGestoriPuntatore::Registra(int32_t modo, std::shared_ptr<GestorePuntatore> gestore) {
  // An empty pointer removes the entry instead of being stored, so Gestore can dereference what it
  // finds.
  if (gestore)
    gestori_[modo] = std::move(gestore);
  else
    gestori_.erase(modo);
}

GestorePuntatore& TabellaGestoriPuntatore::Gestore(int32_t modo) const {
  const auto it = gestori_.find(modo);
  return it != gestori_.end() ? *it->second : predefinito_;
}

bool EliminaPuntoCoordinate(int16_t i, int16_t& n, std::vector<float>& xs, std::vector<float>& ys) {
  // A stale index from an earlier hover must neither remove another point nor drive n below 0.
  if (i < 1 || i > n) return false;
  const auto ui = static_cast<std::size_t>(i);
  // Tested before either erase, so a point is never removed from one array only.
  if (ui >= xs.size() || ui >= ys.size()) return false;
  xs.erase(xs.begin() + static_cast<std::ptrdiff_t>(ui));
  ys.erase(ys.begin() + static_cast<std::ptrdiff_t>(ui));
  --n;
  // Element 0 counts too: three points need a size of 4.
  const std::size_t dimensione = static_cast<std::size_t>(n) + 1;
  if (xs.size() > dimensione) xs.resize(dimensione);
  if (ys.size() > dimensione) ys.resize(dimensione);
  return true;
}

int EliminaPuntiRiquadro(float x1, float y1, float x2, float y2, int16_t& n, std::vector<float>& xs,
                         std::vector<float>& ys) {
  const float sinistra = std::min(x1, x2), destra = std::max(x1, x2);
  const float basso = std::min(y1, y2), alto = std::max(y1, y2);
  int tolti = 0;
  // Each removal moves the later points down, so the search starts over. With points 2 and 3
  // inside, removing 2 brings 3 to index 2, where the next round finds it.
  for (;;) {
    int16_t trovato = 0;
    // The highest index valid everywhere: n = 5 with arrays of size 4 gives 3.
    const auto m =
        std::min<std::size_t>({static_cast<std::size_t>(std::max<int16_t>(n, 0)),
                               xs.empty() ? 0 : xs.size() - 1, ys.empty() ? 0 : ys.size() - 1});
    for (std::size_t i = 1; i <= m; ++i) {
      if (xs[i] >= sinistra && xs[i] <= destra && ys[i] >= basso && ys[i] <= alto) {
        trovato = static_cast<int16_t>(i);
        break;
      }
    }
    if (trovato == 0 || !EliminaPuntoCoordinate(trovato, n, xs, ys)) return tolti;
    ++tolti;
  }
}

std::vector<PuntoUtente> SegmentiVertice(int16_t i, float x, float y, int16_t n,
                                         const std::vector<float>& xs,
                                         const std::vector<float>& ys) {
  std::vector<PuntoUtente> punti;
  auto punto = [&](int k) {
    const auto uk = static_cast<std::size_t>(k);
    if (k >= 1 && k <= n && uk < xs.size() && uk < ys.size()) punti.push_back({xs[uk], ys[uk]});
  };
  // Index 0 is refused, as is n + 1 below, so an end vertex gets one segment.
  punto(i - 1);
  punti.push_back({x, y});
  punto(i + 1);
  return punti;
}

std::string TestoCoordinataRiga(float v) {
  char testo[64];
  std::snprintf(testo, sizeof testo, "%.2f", static_cast<double>(v));
  std::string s = testo;
  // A small negative such as -0.001 prints with a sign, which is dropped.
  if (s == "-0.00") s = "0.00";
  // Drops one zero at most: 2.50 becomes 2.5, 3.00 becomes 3.0.
  if (s.size() > 1 && s.back() == '0') s.pop_back();
  return " " + s;
}

void DisegnaMarcaVertice(SuperficieDisegno& s, float x, float y, double d, Colore colore,
                         int16_t numero) {
  s.Line(x, y - d, x, y + d, colore);
  s.Line(x - d, y, x + d, y, colore);
  s.CurrentX = x + d;
  s.CurrentY = y + d;
  s.Print(std::to_string(numero));
}

bool MagliaDaRiquadro(DatiMaglia& m, float x1, float y1, float x2, float y2) {
  // A click without a drag would collapse the grid to a point.
  if (x1 == x2 || y1 == y2) return false;
  m.MagliaXMin = std::min(x1, x2);
  m.MagliaYMin = std::min(y1, y2);
  m.MagliaXMax = std::max(x1, x2);
  m.MagliaYMax = std::max(y1, y2);
  if (m.MagliaNumX == 0 || m.MagliaNumY == 0) {
    m.MagliaNumX = 10;
    m.MagliaNumY = 10;
  }
  return true;
}

}  // namespace vardo

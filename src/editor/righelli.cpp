/*
 * Turns the extents of a view into the tick lists of both rulers. CalcolaRighelli derives each
 * step from the visible extent and passes it to TaccheRighello, which walks the multiples of that
 * step away from 0. Each pass has its own run of the counter that Aggiungi uses to pick the major
 * ticks.
 */
#include "editor/righelli.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vardo {

int PassoRighello(double estensione) {
  // Adding 0.99 before truncating rounds up once the fraction reaches about 0.01: an extent of 100
  // gives 2.99 and step 2, 101 gives 3.01 and step 3.
  const double passo = std::trunc(estensione / 50.0 + 0.99);
  if (!std::isfinite(passo) || passo < 1.0) return 0;
  if (passo > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(passo);
}

std::string EtichettaRighello(double valore) {
  const double intero = std::round(valore);
  // A value such as -0.3 rounds to negative zero, which would print as "-0".
  if (intero == 0.0) return "0";
  char testo[64];
  std::snprintf(testo, sizeof testo, "%.0f", intero);
  return testo;
}

namespace {

void Aggiungi(std::vector<TaccaRighello>& tacche, double x, int& contatore, int periodo) {
  TaccaRighello t;
  t.posizione = x;
  t.maggiore = contatore == 0;
  if (t.maggiore) t.etichetta = EtichettaRighello(x);
  tacche.push_back(std::move(t));
  ++contatore;
  if (contatore == periodo) contatore = 0;
}

}  // namespace

// The walks of the ruler start from world 0 whatever the view; only the ticks beyond the
// threshold count for the label period, so the walk can start at the first drawn multiple.
std::vector<TaccaRighello> TaccheRighello(double minimo, double massimo, double soglia, int passo,
                                          int periodo) {
  std::vector<TaccaRighello> tacche;
  // An infinite bound or a step of 0 could keep the walks below from ending.
  if (passo <= 0 || !std::isfinite(minimo) || !std::isfinite(massimo) || !std::isfinite(soglia))
    return tacche;
  const double s = passo;

  // Rounding in the division can put this estimate a step off, so the two loops settle k on the
  // first multiple beyond soglia: with soglia 12 and step 5, k is 3 and the first tick 15.
  double k = soglia < 0.0 ? 0.0 : std::floor(soglia / s) + 1.0;
  while (k > 0.0 && (k - 1.0) * s > soglia) k -= 1.0;
  while (k * s <= soglia) k += 1.0;
  int contatore = 0;
  for (; k * s <= massimo; k += 1.0) Aggiungi(tacche, k * s, contatore, periodo);

  contatore = 0;
  for (double j = 0.0; - j * s >= minimo && -j * s > soglia; j += 1.0)
    Aggiungi(tacche, j == 0.0 ? 0.0 : -j * s, contatore, periodo);
  return tacche;
}

TaccheRighelli CalcolaRighelli(const VistaRighelli& v, int periodo) {
  TaccheRighelli r;
  const double R = v.L + v.W;
  const double B = v.T + v.Hc;
  r.passoOrizzontale = PassoRighello(R - v.L);
  r.passoVerticale = PassoRighello(v.T - B);
  r.orizzontale = TaccheRighello(v.L, R, v.L + v.Wc, r.passoOrizzontale, periodo);
  r.verticale = TaccheRighello(B, v.T, B, r.passoVerticale, periodo);
  return r;
}

}  // namespace vardo

/*
 * Turns a trial circle into its one-line read-out and finds the mesh node near a given point. The
 * node lookup scans the centre meshes and passes the node it finds to the same formatter, with
 * daFs set to 1, so the line shows the node's own FS. Nothing is kept between calls.
 */
#include "engine/visualizza_ricerca.h"

#include <cmath>

#include "model/numeri.h"

namespace vardo {

std::string FormattaDecimaliVariabili(double valore, int minimi, int massimi) {
  std::string t = FormattaDecimali(valore, massimi, true);
  const std::size_t punto = t.find('.');
  if (punto == std::string::npos) return t;
  std::size_t fine = t.size();
  while (fine > punto + 1 + static_cast<std::size_t>(minimi) && t[fine - 1] == '0') --fine;
  // With minimi 0 a text such as "12.00" is cut back to "12.", and the bare point goes too; with
  // minimi 1 it stops at "12.0".
  if (fine == punto + 1) --fine;
  t.resize(fine);
  if (t == "-0") t = "0";
  return t;
}

std::string RiepilogoCerchio(float xc, float yc, float rc, float fs, int daFs, float fsCorrente) {
  const float mostrato = daFs == 0 ? fsCorrente : fs;
  std::string t = "xc=";
  t += FormattaDecimaliVariabili(xc, daFs != 0 ? 0 : 1, 2);
  t += " yc=";
  t += FormattaDecimaliVariabili(yc, 1, 2);
  t += " Rc=";
  t += FormattaDecimaliVariabili(rc, 1, 2);
  t += " F=";
  t += FormattaDecimali(mostrato, 4, true);
  return t;
}

NodoMagliaTrovato TrovaCentroMaglia(const Progetto& p, float x, float y, float tolleranzaX,
                                    float tolleranzaY, std::string* riepilogo) {
  const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  auto vicino = [&](const RecordNodoMaglia* nodo) {
    return nodo != nullptr && nodo->Valido == 1 && std::fabs(nodo->Xc - x) < tolleranzaX &&
           std::fabs(nodo->Yc - y) < tolleranzaY;
  };
  for (long i = 0; i <= g.MagliaNumY; ++i) {
    for (long j = 0; j <= g.MagliaNumX; ++j) {
      const RecordNodoMaglia* nodo = p.MagliaCentri.Elemento(j, i);
      // The staggered node is tried only when the main one at the same indices is missing, invalid
      // or too far.
      if (!vicino(nodo)) nodo = p.MagliaCentriSfalsata.Elemento(j, i);
      if (!vicino(nodo)) continue;
      if (riepilogo != nullptr)
        *riepilogo = RiepilogoCerchio(nodo->Xc, nodo->Yc, nodo->R, nodo->Fs, 1);
      return {nodo->IndiceSuperficie, nodo->Xc, nodo->Yc, nodo->R};
    }
  }
  return {};
}

}  // namespace vardo

/*
 * Turns layer results into rows of display text whose row and column indices match the grid,
 * leaving row 0 and the cells not written here empty.
 */
#include "reinforced/griglia_risultati_tr.h"

#include "model/numeri.h"

namespace vardo {

namespace {

std::string DueDecimali(double valore, char separatore) {
  std::string testo = TestoDoppio(ArrotondaPari(valore, 2));
  for (char& ch : testo)
    if (ch == '.') ch = separatore;
  return testo;
}

// A safety factor or stress: -100 means the layer carries no load.
std::string Fattore(float valore, char separatore) {
  // Zero and negatives other than -100 are shown as "--".
  if (valore > 0.0f) return DueDecimali(valore, separatore);
  if (valore == -100.0f) return ">1";
  return "--";
}

}  // namespace

std::vector<RigaRisultatiTR> TestiGrigliaRisultati(const std::vector<LayerTR>& strati,
                                                   float fattoreForze, char separatoreDecimale) {
  // An empty input still gives one row, so row 0 always exists.
  std::vector<RigaRisultatiTR> righe(strati.empty() ? 1 : strati.size());
  const char sep = separatoreDecimale;
  for (std::size_t i = 1; i < strati.size(); ++i) {
    const LayerTR& s = strati[i];
    RigaRisultatiTR& r = righe[i];
    r[1] = std::to_string(i);
    const float lunghezze[] = {s.X, s.Y, s.Lrip, s.Lf, s.Lr, s.Le, s.Lt};
    // Lengths fill columns 2 to 8, from X to Lt.
    for (int c = 0; c < 7; ++c) r[2 + c] = DueDecimali(lunghezze[c], sep);
    r[9] = Fattore(s.FsSfilamento, sep);
    r[10] = Fattore(s.Tensione, sep);
    r[11] = Fattore(s.FsRottura, sep);
    r[12] = s.Spinta > 0.0f ? DueDecimali(s.Spinta, sep) : "--";
    // A zero factor would divide by zero, so both resistance cells stay empty instead.
    if (fattoreForze != 0.0f) {
      r[13] = TestoSingoloRegionale(s.ResistenzaSfilamento / fattoreForze, sep);
      r[14] = TestoSingoloRegionale(s.ResistenzaUltima / fattoreForze, sep);
    }
  }
  return righe;
}

}  // namespace vardo

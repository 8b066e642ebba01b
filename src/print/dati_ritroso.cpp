/*
 * Turns the cohesion and friction pairs of a back analysis into a chart grid, a notice and a point
 * read-out. The conversion to the display unit happens once, when the grid or the notice is made;
 * LetturaRitroso reads cells already converted and only adds the label. The label and the factor
 * given by the caller must therefore describe the same unit.
 */
#include "print/dati_ritroso.h"

#include <algorithm>

#include "model/lingua.h"
#include "model/numeri.h"

namespace vardo {

namespace {

int Coppie(const std::vector<CoppiaRitroso>& l) {
  return l.empty() ? 0 : static_cast<int>(l.size()) - 1;
}

std::string Testo(const std::optional<double>& v) {
  return v ? TestoValore(*v, '.') : std::string();
}

double InUnita(float coesione, float fattore) {
  // A factor of 0.5 shows 2 as 4; a factor of zero or less leaves the cohesion unconverted.
  return fattore > 0.0f ? static_cast<double>(coesione) / static_cast<double>(fattore) : coesione;
}

}  // namespace

GrigliaGrafico GrigliaRitroso(const CoppieSuperfici& coppie, float fattorePressioni) {
  int righe = 0;
  for (const auto& l : coppie) righe = std::max(righe, Coppie(l));
  GrigliaGrafico g(righe, 2 * static_cast<int>(coppie.size()));
  for (std::size_t k = 0; k < coppie.size(); ++k) {
    // k counts from 0 here, so the second surface, k = 1, takes columns 3 and 4.
    const int colonna = 2 * static_cast<int>(k) + 1;
    for (int j = 1; j <= Coppie(coppie[k]); ++j) {
      const CoppiaRitroso& c = coppie[k][static_cast<std::size_t>(j)];
      g.Imposta(j, colonna, InUnita(c.Coesione, fattorePressioni));
      g.Imposta(j, colonna + 1, c.Attrito);
    }
  }
  return g;
}

std::string AvvisoRitroso(int k, const std::vector<CoppiaRitroso>& coppie, float fattorePressioni,
                          const std::string& etichettaPressioni) {
  const int m = Coppie(coppie);
  if (m >= 2) return {};
  if (m == 0) return "No solutions.";
  const CoppiaRitroso& c = coppie[1];
  std::string t =
      TestoLingua(30942,
                  "Per la superficie <B> e' stata trovata una sola coppia di valori per avere "
                  "fattore di sicurezza unitario.") +
      "\nc= " + TestoValore(InUnita(c.Coesione, fattorePressioni), '.') + " " + etichettaPressioni +
      "\nfi=" + TestoValore(c.Attrito, '.') + " °\n";
  const std::string segno = "<B>";
  for (std::size_t p = t.find(segno); p != std::string::npos; p = t.find(segno, p)) {
    t.replace(p, segno.size(), std::to_string(k));
    // Going on after the inserted number keeps the search moving forward and replaces each marker
    // of a translated text.
    p += std::to_string(k).size();
  }
  return t;
}

std::string LetturaRitroso(const GrigliaGrafico& g, int colonna, int riga,
                           const std::string& etichettaPressioni) {
  const std::optional<double> c = g.Cella(riga, colonna), fi = g.Cella(riga, colonna + 1);
  if (!c || !fi) return {};
  return "C=" + Testo(c) + " " + etichettaPressioni + " Fi=" + Testo(fi) + "°";
}

}  // namespace vardo

/*
 * Draws the water tables and piezometric lines of the section and builds the polygon of the water
 * standing over the ground. Both drawing loops go through DisegnaPolilineaEtichettata, which sends
 * each segment to the surface and to the DXF echo; its falda argument picks the DXF colour and
 * decides whether the symbol is drawn. PoligonoFaldaSommersa is separate from the drawing: it runs
 * CalcolaPendioSommerso on the active table and returns the points in world units. Vertices count
 * from 1 throughout, with element 0 as a placeholder.
 */
#include "render/acqua.h"

#include <array>

#include "model/geometria.h"
#include "model/lingua.h"

namespace vardo {
namespace {

// The vertices 1.. that a line really holds, whatever its stored count says.
int Vertici(const std::vector<RecordVertice>& v) {
  // Element 0 is not a vertex, so a vector of five elements holds vertices 1 to 4; an empty one
  // gives 0 instead of -1.
  return v.empty() ? 0 : static_cast<int>(v.size()) - 1;
}

struct TrattoSimbolo {
  double profondita;  // below the second vertex, world units
  double semiLarghezza;
};
// The water-table symbol: four strokes, each shorter and lower than the one above.
constexpr std::array<TrattoSimbolo, 4> kSimboloFalda{
    {{0.2, 2.0}, {0.4, 1.5}, {0.6, 0.75}, {0.8, 0.1875}}};

// Every stroke is centred on v. With scala 2 and v at (10, 6), the first stroke lies at y = 3 -
// 0.1 = 2.9 and runs from x = 4 to x = 6.
void SimboloFalda(SuperficieDisegno& s, const RecordVertice& v, Colore colore, double scala) {
  const double m = v.X / scala;
  const double h = v.Y / scala;
  for (const auto& tratto : kSimboloFalda) {
    const double y = h - tratto.profondita / scala;
    const double w = tratto.semiLarghezza / scala;
    s.Line(m - w, y, m + w, y, colore);
  }
}

}  // namespace

void DisegnaPolilineaEtichettata(const std::string& etichetta, SuperficieDisegno& s,
                                 const std::vector<RecordVertice>& vertici, Colore colore,
                                 int16_t falda, float scala, const EcoDxf& eco) {
  const int32_t coloreDxf = falda == -1 ? kColoreDxfFalda : kColoreDxfPiezometrica;
  const int n = Vertici(vertici);
  const double k = scala;
  // n vertices make n - 1 segments, so the last index read is n; with 0 or 1 vertex nothing is
  // drawn.
  for (int j = 1; j < n; ++j) {
    const RecordVertice& a = vertici[static_cast<std::size_t>(j)];
    const RecordVertice& b = vertici[static_cast<std::size_t>(j + 1)];
    s.Line(a.X / k, a.Y / k, b.X / k, b.Y / k, colore);
    eco.Linea(a.X / k, a.Y / k, b.X / k, b.Y / k, coloreDxf);
  }
  if (n <= 2) return;
  if (!etichetta.empty()) {
    const RecordVertice& ultimo = vertici[static_cast<std::size_t>(n)];
    s.CurrentX = ultimo.X / k;
    s.CurrentY = ultimo.Y / k;
    // The echo reads the label position before Print, which moves the surface's current position.
    eco.Testo(etichetta, s.CurrentX, s.CurrentY);
    s.Print(etichetta);
  }
  if (falda != 0) SimboloFalda(s, vertici[2], colore, k);
}

std::string EtichettaFalda(int i, int16_t faldaAttiva) {
  std::string testo = "W.T. " + std::to_string(i);
  if (i == faldaAttiva) testo += " (A)";
  return testo;
}

void DisegnaFalde(ContestoDisegno& c) {
  const auto& falde = c.progetto.Falde;
  const double k = c.t.scala;
  for (std::size_t i = 1; i < falde.size(); ++i) {
    const int indice = static_cast<int>(i);
    const Colore colore = indice == c.progetto.FaldaAttiva ? kColoreFaldaAttiva : kColoreFalda;
    const auto& vertici = falde[i].Vertici;
    DisegnaPolilineaEtichettata("", c.superficie, vertici, colore, -1, c.t.scala, c.eco);
    const int n = Vertici(vertici);
    // Without this test an empty table would be read at index 0. A table with a single vertex has
    // no line but still gets its label here.
    if (n < 1) continue;
    // The label belongs to the screen only: the DXF file gets the line alone.
    c.superficie.CurrentX = vertici[static_cast<std::size_t>(n)].X / k;
    c.superficie.CurrentY = vertici[static_cast<std::size_t>(n)].Y / k;
    c.superficie.Print(EtichettaFalda(indice, c.progetto.FaldaAttiva));
  }
}

void DisegnaLineePiezometriche(ContestoDisegno& c) {
  const auto& linee = c.progetto.ModelloSezione.LineePiezometriche;
  for (std::size_t i = 1; i < linee.size(); ++i) {
    // The number is the position in the list, while the stratum comes from the record, so the two
    // can differ.
    const std::string etichetta =
        TestoLingua(kTestoLineePiezometriche, "") + " Nr..." + std::to_string(i) + " " +
        TestoLingua(kTestoStratoPiezometrica, "") + std::to_string(linee[i].IndiceStrato);
    DisegnaPolilineaEtichettata(etichetta, c.superficie, linee[i].Vertici, kColoreLineaPiezometrica,
                                0, c.t.scala, c.eco);
  }
}

void CalcolaPendioSommerso(const RecordFalda& falda, const RecordLineaSezione& profilo,
                           std::vector<double>& X, std::vector<double>& Y, int16_t& segmentoProfilo,
                           int16_t& segmentoFalda, float& xIntersezione, float& yIntersezione) {
  // The outputs are reset first, so every early return leaves just element 0, which
  // PoligonoFaldaSommersa turns into an empty polygon.
  X.assign(1, 0.0);
  Y.assign(1, 0.0);
  segmentoProfilo = 0;
  segmentoFalda = 0;
  const auto& W = falda.Vertici;
  const auto& P = profilo.Vertici;
  const int nw = Vertici(W);
  const int np = Vertici(P);
  // The break below leaves only the loop over the profile; the test on segmentoFalda ends this
  // one, so the first crossing found is kept.
  for (int i = 1; i < nw && segmentoFalda == 0; ++i) {
    for (int j = 1; j < np; ++j) {
      const RecordVertice& p1 = P[static_cast<std::size_t>(j)];
      const RecordVertice& p2 = P[static_cast<std::size_t>(j + 1)];
      const RecordVertice& w1 = W[static_cast<std::size_t>(i)];
      const RecordVertice& w2 = W[static_cast<std::size_t>(i + 1)];
      float x = 0, y = 0, t = 0, u = 0;
      IntersezioneLinee(p1.X, p1.Y, p2.X, p2.Y, w1.X, w1.Y, w2.X, w2.Y, x, y, t, u);
      // t and u are the positions of the crossing along the two segments; outside 0..1 the lines
      // meet only on their extensions.
      if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) {
        xIntersezione = x;
        yIntersezione = y;
        segmentoProfilo = static_cast<int16_t>(j);
        segmentoFalda = static_cast<int16_t>(i);
        break;
      }
    }
  }
  if (segmentoFalda == 0 || segmentoProfilo == 0) return;
  // Here a crossing exists but the polygon stays empty while the segment indexes are already set,
  // so callers must judge by the size of X and not by the indexes.
  if (!(W[1].Y > P[static_cast<std::size_t>(segmentoProfilo)].Y)) return;
  // A crossing of water segment 1 with profile segment 2 gives water vertex 1, the crossing,
  // profile vertex 2 and profile vertex 1. The first vertex is not repeated at the end.
  for (int i = 1; i <= segmentoFalda; ++i) {
    X.push_back(W[static_cast<std::size_t>(i)].X);
    Y.push_back(W[static_cast<std::size_t>(i)].Y);
  }
  X.push_back(xIntersezione);
  Y.push_back(yIntersezione);
  for (int j = segmentoProfilo; j >= 1; --j) {
    X.push_back(P[static_cast<std::size_t>(j)].X);
    Y.push_back(P[static_cast<std::size_t>(j)].Y);
  }
}

std::vector<PuntoUtente> PoligonoFaldaSommersa(const Progetto& p) {
  const auto& falde = p.Falde;
  const auto& linee = p.ModelloSezione.LineeSezione;
  // Index 0 of Falde is the placeholder, so the active table must be at least 1; the section lines
  // are read from index 0, so there an empty list is the only case to exclude.
  if (p.FaldaAttiva <= 0 || static_cast<std::size_t>(p.FaldaAttiva) >= falde.size() ||
      linee.empty()) {
    return {};
  }
  std::vector<double> x, y;
  int16_t segmentoProfilo = 0, segmentoFalda = 0;
  float xi = 0, yi = 0;
  CalcolaPendioSommerso(falde[static_cast<std::size_t>(p.FaldaAttiva)], linee[0], x, y,
                        segmentoProfilo, segmentoFalda, xi, yi);
  std::vector<PuntoUtente> poligono;
  // Starting at 1 drops the placeholder, which would otherwise add a false corner at the origin.
  for (std::size_t i = 1; i < x.size(); ++i) poligono.push_back({x[i], y[i]});
  return poligono;
}

}  // namespace vardo

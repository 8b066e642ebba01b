/*
 * Takes a survey from raw text to a drawable section through free functions that share no state.
 * RigheRilievo, EstraiColonne and CostruisciPunti turn text into lines, columns and points;
 * Sezioni cuts triangles given by the caller with a line, ProfiloSezione orders the crossings by
 * distance, and LimitiSezione finds the window around them. Each stage takes the previous one's
 * output as a parameter. Points, triangles, crossings and profile entries count from 1 with slot 0
 * left empty, whereas lines and columns are stored from 0.
 */
#include "exchange/rilievo.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "model/codifica.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// Tolerance of the edge parameters: a crossing at a vertex or at the end of the section line
// found by one edge or the other, whichever rounding gives.
constexpr float kTolleranzaIncrocio = 1e-5f;

// Takes the 1-based number the user names; whatever falls outside the line gives an empty text,
// which later reads as 0.
std::string Campo(const std::vector<std::string>& campi, long numero) {
  if (numero < 1 || numero > kCampiMassimiRilievo) return {};
  if (numero > static_cast<long>(campi.size())) return {};
  return campi[static_cast<std::size_t>(numero - 1)];
}

// Keeps the bounds if they enclose the data and have some width, otherwise rebuilds them from the
// data. Data from 0 to 0.5 has a margin of 0.05 and a span of 0.6, below 1, so the margin becomes
// 0.25 and the axis runs from -0.25 to 0.75.
void AsseLimiti(double& lo, double& hi, double datoMin, double datoMax) {
  if (lo <= datoMin && hi >= datoMax && hi > lo) return;
  const double campo = datoMax - datoMin;
  double margine = 0.1 * campo;
  if (campo + 2.0 * margine < 1.0) margine = (1.0 - campo) / 2.0;
  lo = datoMin - margine;
  hi = datoMax + margine;
}

}  // namespace

std::vector<std::string> RigheRilievo(std::string_view contenuto) {
  const std::string testo = TestoUtf8OCp1252(contenuto);
  std::vector<std::string> righe;
  std::string riga;
  for (std::size_t i = 0; i < testo.size(); ++i) {
    const char c = testo[i];
    if (c == '\r' || c == '\n') {
      righe.push_back(std::move(riga));
      // A moved-from string has unspecified content, so it is cleared before the next line is
      // gathered.
      riga.clear();
      if (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
    } else {
      riga.push_back(c == '\t' ? ',' : c);
    }
  }
  // Keeps a last line without an ending, while a final line break adds no empty line. Empty lines
  // in between are kept, so line numbers match the file: "a\n\nb" gives three lines.
  if (!riga.empty()) righe.push_back(std::move(riga));
  return righe;
}

bool LeggiFileRilievo(const std::filesystem::path& percorso, std::vector<std::string>& righe) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(percorso, ec)) return false;
  // Binary mode leaves the line endings and bytes as they are for RigheRilievo to interpret.
  std::ifstream in(percorso, std::ios::binary);
  if (!in) return false;
  // The extra parentheses stop this from being parsed as a function declaration.
  const std::string contenuto((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  righe = RigheRilievo(contenuto);
  return true;
}

bool PresetGtm(std::string_view nomeFile) {
  // The length test must come first: on a shorter name the subtraction would wrap round and substr
  // would throw. No dot is required before the three letters.
  return nomeFile.size() >= 3 && nomeFile.substr(nomeFile.size() - 3) == "gtm";
}

std::string SeparatoreRilievo(int voce) {
  switch (voce) {
    case 1:
      return ":";
    case 2:
      return ";";
    case 3:
      return " ";
    case 4:
      return "\t";
    default:
      return ",";
  }
}

std::vector<std::string> CampiRiga(std::string_view riga, std::string_view separatore) {
  std::vector<std::string> campi;
  // An empty separator is found at every position without moving on, so the loop would yield only
  // empty fields; the whole line becomes one field instead.
  if (separatore.empty()) {
    campi.emplace_back(riga);
    return campi;
  }
  std::size_t inizio = 0;
  // A separator at the end of the line yields a last empty field: "1;2;" gives "1", "2" and "".
  while (static_cast<int>(campi.size()) < kCampiMassimiRilievo) {
    const std::size_t pos = riga.find(separatore, inizio);
    if (pos == std::string_view::npos) {
      campi.emplace_back(riga.substr(inizio));
      break;
    }
    campi.emplace_back(riga.substr(inizio, pos - inizio));
    inizio = pos + separatore.size();
  }
  return campi;
}

ColonneRilievo EstraiColonne(const std::vector<std::string>& righe, std::string_view separatore,
                             long primaRiga, long campoX, long campoY, long campoZ) {
  ColonneRilievo c;
  const long prima = std::max(1L, primaRiga);
  for (long i = prima; i <= static_cast<long>(righe.size()); ++i) {
    const std::vector<std::string> campi =
        CampiRiga(righe[static_cast<std::size_t>(i - 1)], separatore);
    // Each line adds one item to all three columns, empty or not, so they stay equally long and an
    // index means the same line in each.
    c.X.push_back(Campo(campi, campoX));
    c.Y.push_back(Campo(campi, campoY));
    c.Z.push_back(Campo(campi, campoZ));
  }
  return c;
}

EsitoPunti CostruisciPunti(const ColonneRilievo& colonne, std::vector<RecordPuntoCurva>& punti) {
  const std::size_t n = colonne.X.size();
  punti.assign(n + 1, RecordPuntoCurva{});
  // A survey without points is not reported as a running number.
  bool progressivo = n > 0;
  auto valore = [](const std::vector<std::string>& v, std::size_t i) {
    return i < v.size() ? ValoreNumerico(v[i]) : 0.0;
  };
  for (std::size_t i = 1; i <= n; ++i) {
    RecordPuntoCurva& q = punti[i];
    q.X = valore(colonne.X, i - 1);
    q.Y = valore(colonne.Y, i - 1);
    q.Z = valore(colonne.Z, i - 1);
    // x values 1, 2, 3 keep the flag and 1, 2, 4 clear it; a single point with x = 1 also counts
    // as a running number.
    if (q.X != static_cast<double>(i)) progressivo = false;
  }
  return progressivo ? EsitoPunti::NumeroProgressivo : EsitoPunti::Costruiti;
}

// Without points the bounds keep their inverted start values, each minimum above its maximum.
EstensioneRilievo Estensione(const std::vector<RecordPuntoCurva>& punti) {
  EstensioneRilievo e;
  for (std::size_t i = 1; i < punti.size(); ++i) {
    const auto x = static_cast<float>(punti[i].X);
    const auto y = static_cast<float>(punti[i].Y);
    const auto z = static_cast<float>(punti[i].Z);
    e.XMin = std::min(e.XMin, x);
    e.XMax = std::max(e.XMax, x);
    e.YMin = std::min(e.YMin, y);
    e.YMax = std::max(e.YMax, y);
    e.ZMin = std::min(e.ZMin, z);
    e.ZMax = std::max(e.ZMax, z);
  }
  return e;
}

// Solves for r, the position along A-B, and s, the position along C-D. For A (0, 0, 0), B (10, 0,
// 20), C (4, -5) and D (4, 5), d is 100, r is 0.4 and s is 0.5, so the crossing is (4, 0, 8). When
// nothing is found, px, py and pz are left unwritten.
void Inters(double ax, double ay, double az, double bx, double by, double bz, double cx, double cy,
            double dx, double dy, double& px, double& py, double& pz, bool& trovato) {
  trovato = false;
  const double d = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx);
  // Zero also covers overlapping lines and an edge or segment of no length; the divisions below
  // rely on this exit.
  if (d == 0.0) return;
  const auto r = static_cast<float>(((ay - cy) * (dx - cx) - (ax - cx) * (dy - cy)) / d);
  const auto s = static_cast<float>(((ay - cy) * (bx - ax) - (ax - cx) * (by - ay)) / d);
  // The negated form also rejects an r that is not a number.
  if (!(r >= -kTolleranzaIncrocio && r <= 1.0f + kTolleranzaIncrocio)) return;
  if (!(s >= -kTolleranzaIncrocio && s <= 1.0f + kTolleranzaIncrocio)) return;
  // An r accepted just outside 0 to 1 is pulled back, so the crossing never lies beyond the edge's
  // ends.
  const double t = std::clamp(static_cast<double>(r), 0.0, 1.0);
  px = ax + t * (bx - ax);
  py = ay + t * (by - ay);
  pz = az + t * (bz - az);
  trovato = true;
}

// The end point comes before the start point in the parameter list.
void Sezioni(double xFine, double yFine, double xInizio, double yInizio,
             const std::vector<RecordTriangoloCurve>& triangoli,
             std::vector<RecordPuntoCurva>& incroci) {
  incroci.assign(1, RecordPuntoCurva{});
  constexpr int kLati[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (std::size_t t = 1; t < triangoli.size(); ++t) {
    const auto& v = triangoli[t].Vertici;
    for (const auto& lato : kLati) {
      const RecordPuntoCurva& a = v[static_cast<std::size_t>(lato[0])];
      const RecordPuntoCurva& b = v[static_cast<std::size_t>(lato[1])];
      RecordPuntoCurva p;
      bool trovato = false;
      Inters(a.X, a.Y, a.Z, b.X, b.Y, b.Z, xInizio, yInizio, xFine, yFine, p.X, p.Y, p.Z, trovato);
      if (!trovato) continue;
      // An edge shared by two triangles is crossed once for each, and a line through a vertex
      // meets several edges there. The first crossing found is kept; at equal y and z, one 0.4
      // away in x is dropped and one 0.5 away stays.
      bool doppio = false;
      for (std::size_t k = 1; k < incroci.size() && !doppio; ++k) {
        const RecordPuntoCurva& q = incroci[k];
        doppio = std::fabs(static_cast<float>(q.X - p.X)) < 0.5f &&
                 std::fabs(static_cast<float>(q.Y - p.Y)) < 0.5f &&
                 std::fabs(static_cast<float>(q.Z - p.Z)) < 0.5f;
      }
      if (!doppio) incroci.push_back(p);
    }
  }
}

void ProfiloSezione(double xInizio, double yInizio, long n,
                    const std::vector<RecordPuntoCurva>& incroci,
                    std::vector<PuntoProfilo>& profilo) {
  // A number larger than the crossings held is cut down to them.
  n = std::clamp(n, 0L, static_cast<long>(incroci.size()) - 1);
  profilo.assign(static_cast<std::size_t>(std::max(0L, n)) + 1, PuntoProfilo{});
  for (long i = 1; i <= n; ++i) {
    const RecordPuntoCurva& q = incroci[static_cast<std::size_t>(i)];
    const float distanza = static_cast<float>(
        std::sqrt((q.X - xInizio) * (q.X - xInizio) + (q.Y - yInizio) * (q.Y - yInizio)));
    profilo[static_cast<std::size_t>(i)] = {distanza, q.Z};
  }
  for (long i = 1; i < n; ++i) {
    for (long j = i + 1; j <= n; ++j) {
      auto& a = profilo[static_cast<std::size_t>(i)];
      auto& b = profilo[static_cast<std::size_t>(j)];
      if (b.Distanza < a.Distanza) std::swap(a, b);
    }
  }
  if (n < 1) return;
  // Copied before the loop, whose first pass sets entry 1 itself to 0. Distances 12, 5, 9 are
  // sorted to 5, 9, 12 and become 0, 4, 7.
  const auto origine = static_cast<float>(profilo[1].Distanza);
  for (long i = 1; i <= n; ++i) profilo[static_cast<std::size_t>(i)].Distanza -= origine;
}

LimitiProfilo LimitiSezione(const std::vector<PuntoProfilo>& profilo) {
  LimitiProfilo l;
  if (profilo.size() < 2) return l;
  // The true data range is tracked beside the bounds in l, which start from fixed values and may
  // not fit the data.
  double dMin = profilo[1].Distanza;
  double dMax = dMin;
  double zMin = profilo[1].Z;
  double zMax = zMin;
  for (std::size_t i = 1; i < profilo.size(); ++i) {
    const PuntoProfilo& q = profilo[i];
    l.DistanzaMax = std::max(l.DistanzaMax, q.Distanza);
    l.DistanzaMin = std::min(l.DistanzaMin, q.Distanza);
    l.QuotaMax = std::max(l.QuotaMax, q.Z);
    l.QuotaMin = std::min(l.QuotaMin, q.Z);
    dMin = std::min(dMin, q.Distanza);
    dMax = std::max(dMax, q.Distanza);
    zMin = std::min(zMin, q.Z);
    zMax = std::max(zMax, q.Z);
  }
  l.QuotaMin = l.QuotaMin - 0.3 * l.QuotaMin;
  // Uses the lowest elevation already reduced above, so the order of these two lines matters.
  // Elevations 200 to 300 give 100, then 70, and 300 + 21 = 321.
  l.QuotaMax = l.QuotaMax + 0.3 * l.QuotaMin;
  AsseLimiti(l.DistanzaMin, l.DistanzaMax, dMin, dMax);
  // Negative elevations need this: -50 to -20 give bounds of -35 and -30.5, which leave out
  // points, so the axis becomes -53 to -17.
  AsseLimiti(l.QuotaMin, l.QuotaMax, zMin, zMax);
  return l;
}

}  // namespace vardo

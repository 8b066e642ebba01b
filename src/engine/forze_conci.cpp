/*
 * Fills the per-slice arrays of the working state for one slip surface: strength at the bases,
 * water loads, crossings with the stratum lines and slice weights. The routines pass data through
 * StatoLavoro, whose slices count from 1, so order matters. IntersezioniCerchioStrato leaves the
 * crossings and line heights that ParametriBaseConciStrati and ApplicaFaldaConci read. The water
 * weight then goes into SommaPesoStratiConci, which restarts the weights before
 * AggiungiCarichiPesoConci adds the loads. Faults met on the way are only flagged, and
 * RiportaGuasti shows them later.
 */
#include "engine/forze_conci.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

using geometria_motore::FuoriDalTratto;
using geometria_motore::IntersezioneLinee;
using geometria_motore::SuSegmenti;

namespace {

// Stratum lines of fewer segments are tried whole rather than walked.
constexpr long kTrattiPerCammino = 8;

// Reads element i, or a zero value when i is negative or past the end, so an array shorter than
// the slice count reads as zeros.
template <class T>
T Leggi(const std::vector<T>& v, long i) {
  return (i >= 0 && i < static_cast<long>(v.size())) ? v[static_cast<std::size_t>(i)] : T{};
}

// Sizes v to 0..ultimo and clears it; the storage is reused from one surface to the next.
template <class T>
void Azzera(std::vector<T>& v, int ultimo) {
  // A negative ultimo still leaves element 0, so the vector is never empty.
  v.assign(static_cast<std::size_t>(ultimo < 0 ? 0 : ultimo) + 1, T{});
}

// Element 0 of the vertices is a filler, so the test starts at element 1 and passes one vertex
// fewer than the size.
bool InZona(const RecordZonaMateriale& z, double x, double y) {
  if (z.Vertici.size() < 2) return false;
  // The outline is 1-based and closed; the test reads it as a 0-based list.
  return geometria_motore::PuntoInPoligono(
             z.Vertici.data() + 1, static_cast<int>(z.Vertici.size()) - 1, x, y) == kPoligonoDentro;
}

// Sizes v to 0..ultimo for a routine that then writes every element from 1 on: only element 0
// needs clearing when the size is already right.
template <class T>
void DimensionaPerRiscrittura(std::vector<T>& v, int ultimo) {
  const std::size_t dimensione = static_cast<std::size_t>(ultimo < 0 ? 0 : ultimo) + 1;
  // With the size already right, elements 1 and up still hold the previous surface's values; the
  // caller must write each of them before anything reads it.
  if (v.size() != dimensione)
    v.assign(dimensione, T{});
  else
    v[0] = T{};
}

}  // namespace

// Works in two passes: the first gives each base the strength of the stratum whose polygon holds
// its midpoint, the second lets material zones replace that strength. The stratum recorded for a
// slice is the polygon index c, while the strength tables are read at the layer index k derived
// from it.
void ParametriBaseConci(const ModelloAnalisi& m, StatoLavoro& s,
                        const std::vector<float>& attritoStrati,
                        const std::vector<float>& coesioneStrati,
                        const geometria_motore::LocalizzatorePoligoni* localizzatore,
                        const std::vector<int>* poligoniBasi) {
  // A locator built for other polygons would return indices into the wrong list, so it is dropped
  // and each base is looked up in the model's polygons directly.
  if (localizzatore != nullptr && !localizzatore->PreparatoPer(m.PoligoniModello))
    localizzatore = nullptr;
  const int n = s.NumeroConci;
  // The ready polygon indices are used only along with a valid locator and when they reach slice
  // n: 10 slices need at least 11 entries, since element 0 is unused.
  if (localizzatore == nullptr ||
      (poligoniBasi != nullptr && static_cast<int>(poligoniBasi->size()) <= n))
    poligoniBasi = nullptr;
  DimensionaPerRiscrittura(s.AttritoBaseConci, n);
  DimensionaPerRiscrittura(s.CoesioneBaseConci, n);
  DimensionaPerRiscrittura(s.StratoBaseConci, n);
  const bool anisotropa = m.AnalisiAnisotropa == kVero;
  // One size check before the loop allows direct reads of both arrays; if either is too short,
  // every read goes through Leggi and gives 0 past the end.
  const bool basi = std::min(UBound(s.XMezzeriaConci), UBound(s.YBaseMezzeriaConci)) >= n;
  const int attriti = static_cast<int>(attritoStrati.size()),
            coesioni = static_cast<int>(coesioneStrati.size());
  for (int i = 1; i <= n; ++i) {
    const float xm =
        basi ? s.XMezzeriaConci[static_cast<std::size_t>(i)] : Leggi(s.XMezzeriaConci, i);
    const float yb =
        basi ? s.YBaseMezzeriaConci[static_cast<std::size_t>(i)] : Leggi(s.YBaseMezzeriaConci, i);
    const int c = poligoniBasi != nullptr ? (*poligoniBasi)[static_cast<std::size_t>(i)]
                  : localizzatore != nullptr
                      ? localizzatore->Contenente(xm, yb)
                      : geometria_motore::PoligonoContenente(m.PoligoniModello, xm, yb);
    const int k = IndiceStratoDaPoligono(m, c);
    // An index outside the strength tables gives zero friction and cohesion rather than a bad
    // read.
    float attrito = k >= 0 && k < attriti ? attritoStrati[static_cast<std::size_t>(k)] : 0.0f;
    float coesione = k >= 0 && k < coesioni ? coesioneStrati[static_cast<std::size_t>(k)] : 0.0f;
    // Anisotropic strength replaces the layer values, weighing component 1 by cos² and component 2
    // by sin² of the base angle. A level base takes component 1 alone; at 30 degrees, components
    // of 30 and 20 give 0.75 · 30 + 0.25 · 20 = 27.5.
    if (anisotropa) {
      const double a = Leggi(s.AlfaConci, i);
      const double c2 = std::cos(a) * std::cos(a), s2 = std::sin(a) * std::sin(a);
      attrito = static_cast<float>(c2 * m.AttritoAnisotropoStrati(1, k) +
                                   s2 * m.AttritoAnisotropoStrati(2, k));
      coesione = static_cast<float>(c2 * m.CoesioneAnisotropaStrati(1, k) +
                                    s2 * m.CoesioneAnisotropaStrati(2, k));
    }
    // Comes after the anisotropic step so that a zero from either source is raised; only an exact
    // zero is changed.
    if (coesione == 0.0f) coesione = kCoesioneMinimaBase;
    s.AttritoBaseConci[static_cast<std::size_t>(i)] = attrito;
    s.CoesioneBaseConci[static_cast<std::size_t>(i)] = coesione;
    // A base inside a material zone keeps the polygon of its point, so that the later lookups
    // of the layer (rock strength, excess pore pressure, DEM) read that stratum.
    s.StratoBaseConci[static_cast<std::size_t>(i)] = static_cast<int16_t>(c);
  }
  // Element 0 is a filler, so a size of 1 means there are no zones.
  if (m.ZoneMaterialeModello.size() <= 1) return;
  for (int i = 1; i <= n; ++i) {
    const double xm = Leggi(s.XMezzeriaConci, i);
    const double yb = Leggi(s.YBaseMezzeriaConci, i);
    // The first zone in list order that holds the point wins: a base inside both zone 2 and zone 5
    // takes the strength of zone 2.
    for (std::size_t z = 1; z < m.ZoneMaterialeModello.size(); ++z) {
      const RecordZonaMateriale& zona = m.ZoneMaterialeModello[z];
      if (!InZona(zona, xm, yb)) continue;
      s.AttritoBaseConci[static_cast<std::size_t>(i)] = zona.Attrito;
      s.CoesioneBaseConci[static_cast<std::size_t>(i)] = zona.Coesione;
      break;
    }
  }
}

namespace {
// Rounding allowed under the bedrock: a circle the grid's cap makes tangent to it, or a vertex
// drawn on it, must not be refused for the last bits of a float.
double TolleranzaBedrock(double quota, double scala) {
  // The first term grows with the coordinates, as float rounding does; the second keeps the
  // allowance above zero when both are 0. A level of 100 with a radius of 50 allows 0.00016.
  return 1e-6 * (std::fabs(quota) + std::fabs(scala)) + 1e-5;
}
}  // namespace

// Tells whether some base lies below the ground yet in no stratum. It reads StratoBaseConci, so
// the base parameters must have been set for this surface first.
bool BasiFuoriStrati(const StatoLavoro& s) {
  const int n = std::min<int>({s.NumeroConci, static_cast<int>(s.StratoBaseConci.size()) - 1,
                               static_cast<int>(s.YBaseMezzeriaConci.size()) - 1,
                               static_cast<int>(s.YProfiloMezzeriaConci.size()) - 1});
  int fuori = 0;
  // A base above the ground lies in the air, in no polygon, and carries no soil: no fault.
  for (int i = 1; i <= n; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    // Index 0 means no stratum was found. The height test is strict, so a base exactly at ground
    // level does not count.
    fuori |=
        s.StratoBaseConci[a] == 0 && s.YBaseMezzeriaConci[a] < s.YProfiloMezzeriaConci[a] ? 1 : 0;
  }
  return fuori != 0;
}

// Compares the lowest point of the circle, centre height less radius, with the bedrock, then
// checks that this point belongs to the arc in use. A centre at 20 with radius 15 bottoms at 5,
// which is under a bedrock at 6 if the centre's x lies between the two ends.
bool CerchioSottoBedrock(const StatoLavoro& s, double quotaBedrock) {
  const double fondo = static_cast<double>(s.YcCorrente) - s.RcCorrente;
  // Written as a negated comparison so that a NaN gives false instead of passing on to the next
  // test.
  if (!(fondo < quotaBedrock - TolleranzaBedrock(quotaBedrock, s.RcCorrente))) return false;
  // Read unchecked: elements 1 and 2 must exist. The two ends may come in either order.
  const float a = s.XIntersezioniProfilo[1], b = s.XIntersezioniProfilo[2];
  // Beyond the two ends the arc's lowest point is an end, which lies on the ground.
  return std::min(a, b) < s.XcCorrente && s.XcCorrente < std::max(a, b);
}

// Testing the vertices is enough, because a straight side is lowest at one of its ends. Vertices
// at or outside the entry and exit are skipped.
bool PolilineaSottoBedrock(const std::vector<float>& xs, const std::vector<float>& ys, int vertici,
                           float ingresso, float uscita, double quotaBedrock) {
  const int n =
      std::min<int>({vertici, static_cast<int>(xs.size()) - 1, static_cast<int>(ys.size()) - 1});
  const float a = std::min(ingresso, uscita), b = std::max(ingresso, uscita);
  const double limite = quotaBedrock - TolleranzaBedrock(quotaBedrock, b - a);
  for (int j = 1; j <= n; ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    if (a < xs[k] && xs[k] < b && ys[k] < limite) return true;
  }
  return false;
}

void ParametriBaseConciStrati(const ModelloAnalisi& m, StatoLavoro& s, int p,
                              const std::vector<float>& attritoStrati,
                              const std::vector<float>& coesioneStrati) {
  const int n = s.NumeroConci;
  const int ns = m.NumeroStrati;
  Azzera(s.AttritoBaseConci, n);
  Azzera(s.CoesioneBaseConci, n);
  Azzera(s.StratoBaseConci, n);
  const auto& I = s.IntersezioniStrati;
  auto assegna = [&](int i, int k, bool minima) {
    float c = Leggi(coesioneStrati, k);
    if (minima && c == 0.0f) c = kCoesioneMinimaBase;
    s.AttritoBaseConci[static_cast<std::size_t>(i)] = Leggi(attritoStrati, k);
    s.CoesioneBaseConci[static_cast<std::size_t>(i)] = c;
    s.StratoBaseConci[static_cast<std::size_t>(i)] = static_cast<int16_t>(ns - k + 1);
  };
  for (int i = 1; i <= n; ++i) {
    const float xm = Leggi(s.XMezzeriaConci, i);
    if (I(1, p) < xm && xm < I(2, p)) assegna(i, p, true);
  }
  for (int k = p + 1; k <= ns; ++k) {
    for (int j = 1; j <= n; ++j) {
      const float xm = Leggi(s.XMezzeriaConci, j);
      // Each strip includes its inner limit and excludes its outer one, so a mid line exactly on a
      // crossing goes to the strip outside it and is not lost between two.
      if (I(1, k) < xm && xm <= I(1, k - 1)) {
        assegna(j, k, false);
      } else if (I(2, k - 1) <= xm && xm < I(2, k) && I(2, k - 1) != 0.0f) {
        // The right strip also needs a nonzero right crossing of line k - 1, as 0 is the value
        // left when none was stored.
        assegna(j, k, true);
      }
    }
  }
}

// Stores the x limits of each segment and, in BassoDa, the smallest lower limit from that segment
// to the last. Segments spanning 0 to 5, 5 to 9 and 3 to 7 give 0, 3, 3: left of BassoDa[j], no
// segment from j on can hold a point.
void TrattiPolilinea::Prepara(const std::vector<float>& xs, const std::vector<float>& ys) {
  Ultimo = std::min<long>(static_cast<long>(xs.size()), static_cast<long>(ys.size())) - 1;
  const std::size_t posti = static_cast<std::size_t>(std::max<long>(Ultimo, 0)) + 1;
  Basso.assign(posti, 0.0);
  Alto.assign(posti, 0.0);
  BassoDa.assign(posti, 0.0);
  Limiti = true;
  double minimo = std::numeric_limits<double>::infinity();
  // Runs backwards so that each minimum extends the one of the segment after it.
  for (long j = Ultimo - 1; j >= 1; --j) {
    const std::size_t a = static_cast<std::size_t>(j);
    geometria_motore::LimitiTratto(xs[a], xs[a + 1], Basso[a], Alto[a]);
    // A NaN must be flagged here, because std::min keeps the running minimum and would hide it.
    if (std::isnan(Basso[a]) || std::isnan(Alto[a])) Limiti = false;
    minimo = std::min(minimo, Basso[a]);
    BassoDa[a] = minimo;
  }
}

// Prepares the segments at each call, in storage kept per thread so that concurrent searches do
// not share it. A line read for many surfaces is better prepared once and passed to the other
// overload.
void QuotaPolilineaConci(int conteggio, const std::vector<float>& xs, const std::vector<float>& ys,
                         const std::vector<float>& ascisse, std::vector<float>& quote) {
  thread_local TrattiPolilinea tratti;
  tratti.Prepara(xs, ys);
  QuotaPolilineaConci(conteggio, xs, ys, tratti, ascisse, quote);
}

void QuotaPolilineaConci(int conteggio, const std::vector<float>& xs, const std::vector<float>& ys,
                         const TrattiPolilinea& tratti, const std::vector<float>& ascisse,
                         std::vector<float>& quote) {
  const long ultimo =
      std::min<long>(static_cast<long>(xs.size()), static_cast<long>(ys.size())) - 1;
  // A table of another length is ignored and rebuilt; the rebuilt one passes this test, so the
  // call does not recurse again. Only the length is compared: the caller must supply a table
  // prepared from these same coordinates.
  if (tratti.Ultimo != ultimo || static_cast<long>(tratti.BassoDa.size()) <= ultimo) {
    QuotaPolilineaConci(conteggio, xs, ys, ascisse, quote);
    return;
  }
  const long fine =
      std::min<long>({static_cast<long>(conteggio), static_cast<long>(ascisse.size()) - 1,
                      static_cast<long>(quote.size()) - 1});
  // With fewer than two vertices there is no segment, and the heights stay as the caller left
  // them.
  if (fine < 1 || ultimo < 2) return;
  CamminoPolilinea cammino(xs, ys, tratti);
  for (long i = 1; i <= fine; ++i)
    cammino.Quota(ascisse[static_cast<std::size_t>(i)], quote[static_cast<std::size_t>(i)]);
}

// Reads the height of the water line at each mid line, then derives the base water load, the extra
// weight and the submerged flag of each slice. QuoteStratiConci must already hold the stratum
// heights of this surface.
void ApplicaFaldaConci(const ModelloAnalisi& m, StatoLavoro& s, const TrattiPolilinea* tratti) {
  const int n = s.NumeroConci;
  const int ns = m.NumeroStrati;
  if (m.LineeAcquaModello.size() < 2) return;
  const RecordLineaAcquaModello& falda = m.LineeAcquaModello[1];
  if (s.QuoteAcquaConci.size() < static_cast<std::size_t>(n) + 2)
    s.QuoteAcquaConci.resize(static_cast<std::size_t>(n) + 2);
  // Clears the whole array, including entries beyond n that a surface with more slices may have
  // left.
  std::fill(s.QuoteAcquaConci.begin(), s.QuoteAcquaConci.end(), 0.0f);
  if (tratti != nullptr)
    QuotaPolilineaConci(n, falda.X, falda.Y, *tratti, s.XMezzeriaConci, s.QuoteAcquaConci);
  else
    QuotaPolilineaConci(n, falda.X, falda.Y, s.XMezzeriaConci, s.QuoteAcquaConci);
  const auto& Q = s.QuoteStratiConci;
  // Read unchecked when the unit weights cover every layer and the one above the top.
  const bool pesi =
      static_cast<long>(std::min(m.PesoSaturoStrati.size(), m.PesoUnitaStrati.size())) > ns + 1;
  const float* saturo = m.PesoSaturoStrati.data();
  const float* unita = m.PesoUnitaStrati.data();
  // The weight a unit volume of layer k gains when it passes from its PesoUnitaStrati to its
  // PesoSaturoStrati: 18 and 20 give 2.
  auto saltoPeso = [&](int k) {
    return pesi ? saturo[k] - unita[k] : Leggi(m.PesoSaturoStrati, k) - Leggi(m.PesoUnitaStrati, k);
  };
  const long limite = std::min<long>({static_cast<long>(n), UBound(s.PressioneNeutraConci),
                                      UBound(s.PesoAcquaConci), UBound(s.ConciSommersi)});
  const bool righe = Q.Copre(static_cast<int>(limite), ns);
  const bool basi = std::min(UBound(s.YBaseMezzeriaConci), UBound(s.LarghezzaConci)) >= limite;
  for (long i = 1; i <= limite; ++i) {
    const std::size_t ii = static_cast<std::size_t>(i);
    const float* riga = righe ? Q.Riga(static_cast<int>(i)) : nullptr;
    auto quota = [&](int k) { return riga != nullptr ? riga[k] : Q(static_cast<int>(i), k); };
    const float w = s.QuoteAcquaConci[ii];
    const float yb = basi ? s.YBaseMezzeriaConci[ii] : Leggi(s.YBaseMezzeriaConci, i);
    const float b = basi ? s.LarghezzaConci[ii] : Leggi(s.LarghezzaConci, i);
    double extra = 0.0;
    const float carico = AcquaSulConcio(w, yb, b, ns, quota, saltoPeso, extra);
    // Stored before the test on the load, so a dry base overwrites the values of the previous
    // surface.
    s.PressioneNeutraConci[ii] = carico;
    s.PesoAcquaConci[ii] = static_cast<float>(extra);
    // Only a base under water can be submerged.
    if (carico <= 0.0f) continue;
    // Line ns is the highest stratum line: water at 12 over a top at 10 submerges the slice, water
    // at 9 does not.
    if (w > quota(ns)) {
      s.ConciSommersi[ii] = 1;
      // After a rapid drawdown the water outside is gone: the slice weighs saturated alone.
      if (m.SvasoRapido == kVero) s.PesoAcquaConci[ii] = 0.0f;
    } else {
      s.ConciSommersi[ii] = 0;
    }
  }
  // Comes last because it reads the water heights filled above.
  SpintaAcquaSuperficie(m, s);
}

// Works out the water thrust on the ground surface of each slice, from the water height at its mid
// line and the ground heights at its two sides.
void SpintaAcquaSuperficie(const ModelloAnalisi& m, StatoLavoro& s) {
  const int n = std::min<int>({s.NumeroConci, static_cast<int>(s.SpintaAcquaConci.size()) - 1,
                               static_cast<int>(s.QuotaSpintaAcquaConci.size()) - 1,
                               static_cast<int>(s.YProfiloLatiConci.size()) - 1,
                               static_cast<int>(s.QuoteAcquaConci.size()) - 1});
  for (int i = 1; i <= n; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    // Cleared before the drawdown test, so that a rapid drawdown leaves zero thrust rather than an
    // earlier surface's.
    s.SpintaAcquaConci[a] = 0.0f;
    s.QuotaSpintaAcquaConci[a] = 0.0f;
    if (m.SvasoRapido == kVero) continue;
    // Side heights count from 0, so slice 3 lies between sides 2 and 3.
    SpintaAcquaLati(s.QuoteAcquaConci[a], s.YProfiloLatiConci[a - 1], s.YProfiloLatiConci[a],
                    s.SpintaAcquaConci[a], s.QuotaSpintaAcquaConci[a]);
  }
}

// Crosses the circle with stratum line k, storing the left and right crossings, then reads the
// line's height at every mid line. It returns false only on a fault, which it also flags; a line
// the circle misses returns true with both crossings at 0.
bool IntersezioniCerchioStrato(const ModelloAnalisi& m, StatoLavoro& s, int k) {
  const int vertici = Leggi(m.NumeroVerticiLineeStrati, k);
  if (k < 0 || k > m.NumeroStrati + 1 || vertici > m.LineeStratiX.Righe() ||
      vertici > m.PendenzaLineeStrati.Righe() || k > s.IntersezioniStrati.Colonne()) {
    s.GuastiRegistrati |= kGuastoIntersezioneStrati;
    return false;
  }
  // This surface's crossings and heights only: what an earlier surface left must not remain.
  s.IntersezioniStrati(1, k) = 0.0f;
  s.IntersezioniStrati(2, k) = 0.0f;
  // The heights go to the rows of column k the table has; others go nowhere.
  float* quote = s.QuoteStratiConci.Colonna(k);
  const std::size_t passo = s.QuoteStratiConci.Passo();
  const int righe = std::min(s.NumeroConci, s.QuoteStratiConci.Righe());
  // The table is stored by rows, so consecutive slices of column k are passo elements apart.
  if (quote != nullptr)
    for (int i = 0; i <= righe; ++i) quote[static_cast<std::size_t>(i) * passo] = 0.0f;
  const double xc = s.XcCorrente, yc = s.YcCorrente, rc = s.RcCorrente;
  const double D = -2.0 * xc, E = -2.0 * yc, F = xc * xc + yc * yc - rc * rc;
  int conteggio = 0;
  float ultimoOltre = 0.0f;
  bool oltre = false;
  auto memorizza = [&](int posizione, float x) {
    if (posizione <= 2) {
      s.IntersezioniStrati(posizione, k) = x;
    } else {
      ultimoOltre = x;
      oltre = true;
    }
  };
  for (int j = 1; j <= vertici - 1; ++j) {
    // Putting y = mj·x + qj into x² + y² + D·x + E·y + F = 0 leaves A·x² + B·x + C = 0. A circle
    // of radius 5 about the origin and the line y = 3 give A = 1, B = 0, C = -16, delta = 64,
    // hence x = 4 and x = -4.
    const double mj = m.PendenzaLineeStrati(j, k), qj = m.IntercettaLineeStrati(j, k);
    const double A = 1.0 + mj * mj;
    const double B = 2.0 * mj * qj + D + E * mj;
    const double C = qj * qj + E * qj + F;
    const double delta = B * B - 4.0 * A * C;
    // An infinite slope or a NaN in the circle ends up here; going on would store meaningless
    // crossings.
    if (!std::isfinite(delta)) {
      s.GuastiRegistrati |= kGuastoIntersezioneStrati;
      return false;
    }
    // A tangent line, with delta 0, counts as no crossing.
    if (delta <= 0.0) continue;
    const float x1 = static_cast<float>((std::sqrt(delta) - B) / (2.0 * A));
    const float x2 = static_cast<float>((-B - std::sqrt(delta)) / (2.0 * A));
    const float xa = m.LineeStratiX(j, k), xb = m.LineeStratiX(j + 1, k);
    // The half-open test gives a shared vertex to the segment starting there: a crossing at 10
    // between segments 5 to 10 and 10 to 15 is stored by the second.
    auto semiAperto = [&](float x) { return x >= xa && x < xb; };
    auto chiuso = [&](float x) { return x >= xa && x <= xb; };
    // Both roots on one segment fill the pair at once, in order, since which root is smaller is
    // not assumed.
    if (conteggio == 0 && semiAperto(x1) && chiuso(x2)) {
      s.IntersezioniStrati(1, k) = std::min(x1, x2);
      s.IntersezioniStrati(2, k) = std::max(x1, x2);
      conteggio = 1;
    } else if (chiuso(x1) || chiuso(x2)) {
      ++conteggio;
      if (semiAperto(x1)) {
        memorizza(conteggio, x1);
      } else if (semiAperto(x2)) {
        memorizza(conteggio, x2);
      }
    }
  }
  // With more than two crossings the last one found becomes the right one, so 3, 7 and 12 leave
  // the pair 3 and 12.
  if (conteggio > 2 && oltre) s.IntersezioniStrati(2, k) = ultimoOltre;

  const int n = s.NumeroConci;
  if (quote == nullptr) return true;
  // The line read once through the checked tables, so that the loop over the mid lines reads
  // plain arrays.
  thread_local std::vector<float> lx, lm, lq;
  const std::size_t dimensione = static_cast<std::size_t>(std::max(vertici, 0)) + 1;
  lx.resize(dimensione);
  lm.resize(dimensione);
  lq.resize(dimensione);
  for (int j = 1; j <= vertici; ++j) {
    const std::size_t a = static_cast<std::size_t>(j);
    lx[a] = m.LineeStratiX(j, k);
    lm[a] = m.PendenzaLineeStrati(j, k);
    lq[a] = m.IntercettaLineeStrati(j, k);
  }
  // A line whose x never falls, read at mid lines that never fall, is walked: the segments
  // ending left of one mid line end left of the next, and none past a segment starting right
  // of it can hold it. Otherwise every segment is tried; either way the last one holding the
  // mid line gives its height. A short line is cheaper to try whole.
  bool crescente = vertici - 1 >= kTrattiPerCammino;
  for (int j = 2; j <= vertici && crescente; ++j)
    crescente = lx[static_cast<std::size_t>(j)] >= lx[static_cast<std::size_t>(j - 1)];
  for (int i = 2; i <= n && crescente; ++i)
    crescente = Leggi(s.XMezzeriaConci, i) >= Leggi(s.XMezzeriaConci, i - 1);
  const bool mezzerie = UBound(s.XMezzeriaConci) >= righe;
  int primo = 2;
  for (int i = 1; i <= righe; ++i) {
    const float xm =
        mezzerie ? s.XMezzeriaConci[static_cast<std::size_t>(i)] : Leggi(s.XMezzeriaConci, i);
    if (crescente)
      while (primo <= vertici && lx[static_cast<std::size_t>(primo)] < xm) ++primo;
    // The starting segment carries over from one mid line to the next, so a walked line is crossed
    // once for all slices instead of once for each.
    for (int j = crescente ? primo : 2; j <= vertici; ++j) {
      const std::size_t b = static_cast<std::size_t>(j), a = b - 1;
      const float xa = lx[a];
      if (crescente && xa > xm) break;
      // Both ends are included, so a mid line on a vertex matches two segments. A mid line beyond
      // the line matches none and keeps the 0 set above.
      if (xa <= xm && xm <= lx[b]) quote[static_cast<std::size_t>(i) * passo] = lm[a] * xm + lq[a];
    }
  }
  return true;
}

// Adds walls, concentrated loads, anchors and distributed loads to PesoConci. It must follow
// SommaPesoStratiConci, which clears that array; PesoConciSisma is left alone, so these loads stay
// out of the seismic weight.
void AggiungiCarichiPesoConci(const ModelloAnalisi& m, StatoLavoro& s, int numeroTiranti) {
  const int n = s.NumeroConci;
  const long ultimo = std::min<long>(n, UBound(s.PesoConci));
  // Indices outside the array are dropped, which the partial strips below rely on: a load reaching
  // past the last slice asks for slice l + 1. Element 0 belongs to no slice.
  auto aggiungi = [&](long i, double valore) {
    if (i >= 0 && i <= ultimo)
      s.PesoConci[static_cast<std::size_t>(i)] += static_cast<float>(valore);
  };
  for (long i = 1; i <= ultimo; ++i) aggiungi(i, Leggi(s.PesoMuriConci, i));
  for (long c = 1; c < static_cast<long>(m.CarichiConcentratiModello.size()); ++c) {
    const long concio = Leggi(s.CaricoConcentratoConcio, c);
    if (concio != 0) aggiungi(concio, m.CarichiConcentratiModello[static_cast<std::size_t>(c)].Fy);
  }
  for (long a = 1; a <= numeroTiranti; ++a) {
    const long concio = Leggi(s.ConcioTirante, a);
    if (concio != 0) aggiungi(concio, Leggi(s.ComponenteVerticaleTiranti, a));
  }
  for (long c = 1; c < static_cast<long>(m.CarichiDistribuitiModello.size()); ++c) {
    const double q = m.CarichiDistribuitiModello[static_cast<std::size_t>(c)].Q;
    const long f = Leggi(s.PrimoConcioCarico, c);
    const long l = Leggi(s.UltimoConcioCarico, c);
    if (f == 0 || l == 0) continue;
    const long d = l - f;
    // Slices f to l are wholly covered and their two neighbours in part. With q = 10, slices 3 and
    // 4 of width 2 and end parts of 0.5 and 1, slices 3 and 4 gain 20 each, slice 2 gains 5 and
    // slice 5 gains 10.
    if (d >= 0) {
      for (long j = f; j <= l; ++j) aggiungi(j, q * Leggi(s.LarghezzaConci, j));
      aggiungi(f - 1, q * Leggi(s.TrattoInizialeCarico, c));
      aggiungi(l + 1, q * Leggi(s.TrattoFinaleCarico, c));
    } else if (d == -1) {
      // No slice is wholly covered and the load straddles one side: with l = 4 and f = 5, slice 4
      // takes the initial part and slice 5 the final one.
      aggiungi(l, q * Leggi(s.TrattoInizialeCarico, c));
      aggiungi(f, q * Leggi(s.TrattoFinaleCarico, c));
    } else if (d == -2) {
      // The load lies within a single slice, the one between l and f: l = 4 and f = 6 put its
      // whole length on slice 5.
      aggiungi(l + 1, q * Leggi(s.LunghezzaCaricoDistribuito, c));
    }
  }
}

// Restarts both weight arrays from the layers p and above plus the water weight, so they are equal
// here and part only when loads are added to PesoConci.
void SommaPesoStratiConci(const ModelloAnalisi& m, StatoLavoro& s, int p) {
  const int n = s.NumeroConci;
  if (s.PesoConci.size() < static_cast<std::size_t>(n) + 1)
    s.PesoConci.resize(static_cast<std::size_t>(n) + 1);
  if (s.PesoConciSisma.size() < static_cast<std::size_t>(n) + 1)
    s.PesoConciSisma.resize(static_cast<std::size_t>(n) + 1);
  std::fill(s.PesoConci.begin(), s.PesoConci.end(), 0.0f);
  std::fill(s.PesoConciSisma.begin(), s.PesoConciSisma.end(), 0.0f);
  for (int i = 1; i <= n; ++i) {
    // Summed in double and rounded once, so that many thin layers do not pile up float error.
    double peso = 0.0;
    for (int k = p; k <= m.NumeroStrati; ++k) peso += s.PesoStratiConci(i, k);
    peso += Leggi(s.PesoAcquaConci, i);
    s.PesoConci[static_cast<std::size_t>(i)] = static_cast<float>(peso);
    s.PesoConciSisma[static_cast<std::size_t>(i)] = static_cast<float>(peso);
  }
}

// Tries every segment of A against every segment of B and returns the number of crossings, stored
// from element 1 in order along A's segments. A crossing on a vertex of A can appear twice, since
// both segments meeting there include it.
int IntersezioniPolilinee(const std::vector<float>& ax, const std::vector<float>& ay, int na,
                          const std::vector<float>& bx, const std::vector<float>& by, int nb,
                          std::vector<float>& xs, std::vector<float>& ys) {
  na = static_cast<int>(std::min<long>({na, UBound(ax), UBound(ay)}));
  nb = static_cast<int>(std::min<long>({nb, UBound(bx), UBound(by)}));
  // Drops earlier results but keeps the unused element 0.
  xs.resize(1);
  ys.resize(1);
  int conteggio = 0;
  for (int i = 1; i < na; ++i) {
    for (int j = 1; j < nb; ++j) {
      float x = 0, y = 0, t, u;
      const auto I = static_cast<std::size_t>(i), J = static_cast<std::size_t>(j);
      IntersezioneLinee(ax[I], ay[I], ax[I + 1], ay[I + 1], bx[J], by[J], bx[J + 1], by[J + 1], x,
                        y, t, u);
      // The parameter on B to two decimals (halves to even): a crossing a hair past the end of
      // a B segment still counts.
      const double u2 = std::nearbyint(static_cast<double>(u) * 100.0) / 100.0;
      // The parameter on A is taken exactly, the one on B after rounding: 1.004 becomes 1 and
      // counts, 1.006 becomes 1.01 and does not.
      if (t >= 0.0f && t <= 1.0f && u2 >= 0.0 && u2 <= 1.0) {
        xs.push_back(x);
        ys.push_back(y);
        ++conteggio;
      }
    }
  }
  return conteggio;
}

// Gives the x range a wall covers, mirrored about muro.X when Verso is negative. With X = 10,
// LarghezzaFusto 0.5, LarghezzaPiede 1 and LarghezzaTallone 2, it runs from 8.5 to 12, or mirrored
// from 8 to 11.5.
void EstensioneMuro(const RecordMuroModello& muro, float& sinistra, float& destra) {
  sinistra = muro.X - muro.LarghezzaFusto - muro.LarghezzaPiede;
  destra = muro.X + muro.LarghezzaTallone;
  if (muro.Verso < 0) {
    sinistra = muro.X - muro.LarghezzaTallone;
    destra = muro.X + muro.LarghezzaFusto + muro.LarghezzaPiede;
  }
}

// Solves y² + E·y + P = 0 on the verticals x1 and x2 and keeps the lower root, the bottom arc. For
// radius 5 about the origin, x1 = 3 gives P = -16 and y1 = -4.
void QuoteCerchioVerticali(float x1, float x2, float E, float F, float D, float& y1, float& y2) {
  // Stays as the mark that no height was found for y2. If x1 misses the circle, y1 is not written
  // at all, so the caller must set it beforehand.
  y2 = -1000.0f;
  const double e = E;
  double P = static_cast<double>(x1) * x1 + static_cast<double>(D) * x1 + F;
  double r = e * e - 4.0 * P;
  if (r < 0.0) return;
  y1 = static_cast<float>(std::min((std::sqrt(r) - e) / 2.0, (-e - std::sqrt(r)) / 2.0));
  P = static_cast<double>(x2) * x2 + static_cast<double>(D) * x2 + F;
  r = e * e - 4.0 * P;
  if (r < 0.0) return;
  y2 = static_cast<float>(std::min((std::sqrt(r) - e) / 2.0, (-e - std::sqrt(r)) / 2.0));
}

// Shows one message however many surfaces raised the flag, then clears all flags so that the next
// run starts afresh.
void RiportaGuasti(StatoLavoro& s) {
  if (s.GuastiRegistrati & kGuastoIntersezioneStrati)
    MostraMessaggio(TestoLingua(30824, "Errore in intersezione stratigrafia"), {},
                    TipoMessaggio::Informazione);
  s.GuastiRegistrati = 0;
}

}  // namespace vardo

#pragma once
// What each slice of a trial surface carries: the strength at its base, the water at its base
// and the weight the water adds, the crossings of the surface with the stratum lines and their
// heights on the mid lines, and the vertical loads added to the weights. Internal units; pore
// pressure is a head in metres of water (= t/m²). The routines read the analysis model and
// write the working state; none allocates once the state is sized for the run.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/geometria_motore.h"
#include "engine/modello_analisi.h"
#include "engine/stato_lavoro.h"

namespace vardo {

// A cohesion of exactly 0 given to a slice base by the layer routines.
inline constexpr float kCoesioneMinimaBase = 1e-9f;

// Base friction, cohesion and layer polygon of slices 1..n from the layer polygon holding each
// base point (XMezzeriaConci, YBaseMezzeriaConci), with anisotropy and material zones. The
// layer arrays are by analysis layer (normally m.AttritoStrati and m.CoesioneStrati). A
// locator prepared from m's polygons finds the polygons faster, with the same answers; so do
// poligoniBasi (1..n), the polygons that locator found for these base points, when given.
void ParametriBaseConci(const ModelloAnalisi& m, StatoLavoro& s,
                        const std::vector<float>& attritoStrati,
                        const std::vector<float>& coesioneStrati,
                        const geometria_motore::LocalizzatorePoligoni* localizzatore = nullptr,
                        const std::vector<int>* poligoniBasi = nullptr);
inline void ParametriBaseConci(const ModelloAnalisi& m, StatoLavoro& s) {
  ParametriBaseConci(m, s, m.AttritoStrati, m.CoesioneStrati);
}

// True when the base point of some slice 1..n lies under the ground and in no layer polygon
// (StratoBaseConci 0, as ParametriBaseConci left it): the strata do not reach there, so the
// surface has no soil to take its strength from and must not be analysed.
bool BasiFuoriStrati(const StatoLavoro& s);

// True when the arc of the circle (XcCorrente, YcCorrente, RcCorrente) between its entry and
// its exit reaches below the bedrock level: its lowest point lies between the two and under
// quotaBedrock by more than rounding. A circle that touches the bedrock passes.
bool CerchioSottoBedrock(const StatoLavoro& s, double quotaBedrock);

// The same for a polyline (1-based vertices, internal units) between the abscissae of its
// entry and exit: some vertex strictly between them lies under quotaBedrock.
bool PolilineaSottoBedrock(const std::vector<float>& xs, const std::vector<float>& ys, int vertici,
                           float ingresso, float uscita, double quotaBedrock);

// The same for circles from the crossings IntersezioniStrati, starting at layer p
// (PrimoStratoConci).
void ParametriBaseConciStrati(const ModelloAnalisi& m, StatoLavoro& s, int p,
                              const std::vector<float>& attritoStrati,
                              const std::vector<float>& coesioneStrati);

// The bounds of a polyline's segments that QuotaPolilineaConci walks by (LimitiTratto of each
// segment and the smallest left bound from each segment on), taken once for a line that stays
// the same over a run.
struct TrattiPolilinea {
  long Ultimo = 0;      // the last vertex: segments 1..Ultimo-1
  bool Limiti = false;  // every bound is a number, so the walk may skip segments
  std::vector<double> Basso, Alto, BassoDa;  // 1..Ultimo-1
  void Prepara(const std::vector<float>& xs, const std::vector<float>& ys);
};

// Pore head, extra weight from water and submerged flag of every slice under the water table
// (record 1 of LineeAcquaModello). Needs QuoteStratiConci for every line. tratti: the table's
// segment bounds, when prepared for the run.
void ApplicaFaldaConci(const ModelloAnalisi& m, StatoLavoro& s,
                       const TrattiPolilinea* tratti = nullptr);

// Unit weight of water in the internal units (t/m³).
inline constexpr double kPesoUnitaAcqua = 1.0;

// The water on one slice whose mid line meets the table at w, over a base at yb of width b:
// returns the pore head (0 above the table) and sets extra to the weight the water adds,
// (γsat − γ) over the saturated part of each layer. quota(k) is the height of line k on the
// mid line (k = ns the ground), saltoPeso(k) the saturated less the unit weight of layer k.
template <class Quota, class SaltoPeso>
inline float AcquaSulConcio(float w, float yb, float b, int ns, Quota quota, SaltoPeso saltoPeso,
                            double& extra) {
  float carico = w - yb;
  if (carico < 0.0f) carico = 0.0f;
  extra = 0.0;
  if (carico == 0.0f) return carico;
  int k = 1;
  float cima = yb;
  for (; k <= ns; ++k) {
    // The deepest layer has no line below it: its part starts at the base.
    float fondo = k == 1 ? yb : quota(k - 1);
    cima = quota(k);
    if (cima <= yb) continue;
    if (fondo < yb) fondo = yb;
    if (w <= cima) {
      cima = fondo;
      break;
    }
    extra += static_cast<double>(cima - fondo) * b * saltoPeso(k);
  }
  if (w > cima) extra += static_cast<double>(w - cima) * b * saltoPeso(k);
  if (extra < 0.0) extra = 0.0;
  return carico;
}

// The push of free water standing at w over the top of a slice whose sides meet the ground at
// yL and yR: the pressure γw (w − y) normal to the top has the horizontal part ∫ p dy from the
// left side to the right one, γw (dL² − dR²) / 2 with the depths d of water over the sides,
// acting at w − 2/3 (dL³ − dR³) / (dL² − dR²). Its vertical part is the water's weight.
// Leaves spinta and quota as they are when the two depths are alike.
inline void SpintaAcquaLati(double w, double yL, double yR, float& spinta, float& quota) {
  const double dL = w - yL > 0.0 ? w - yL : 0.0;
  const double dR = w - yR > 0.0 ? w - yR : 0.0;
  const double quadrati = dL * dL - dR * dR;
  if (quadrati == 0.0) return;
  spinta = static_cast<float>(kPesoUnitaAcqua * quadrati / 2.0);
  quota = static_cast<float>(w - 2.0 / 3.0 * (dL * dL * dL - dR * dR * dR) / quadrati);
}

// Weight of a slice of width b from the layers above its base: tetto(k) is the height of line
// k on its mid line (k = ns the ground), gamma(k) the unit weight of layer k. Layers whose line
// lies at or under the base add nothing until the first one above it.
template <class Tetto, class Gamma>
inline double PesoStratiSulConcio(double base, double b, int ns, Tetto tetto, Gamma gamma) {
  double peso = 0.0;
  bool primo = true;
  double precedente = base;
  for (int k = 1; k <= ns; ++k) {
    const double g = gamma(k);
    const double cima = tetto(k);
    if (primo) {
      if (!(cima > base)) continue;
      peso += (cima - base) * b * g;
      primo = false;
    } else {
      peso += (cima - precedente) * b * g;
    }
    precedente = cima;
  }
  return peso;
}

// SpintaAcquaConci and QuotaSpintaAcquaConci of every slice from the water heights on the mid
// lines (QuoteAcquaConci) and the ground heights on the sides; none after a rapid drawdown.
void SpintaAcquaSuperficie(const ModelloAnalisi& m, StatoLavoro& s);

// Heights of the polyline (1-based xs, ys; its segments run over vertices 1..UBound) at the
// abscissas 1..conteggio; a height no segment gives is left unchanged. The last segment that
// holds an abscissa wins. tratti, when prepared from this xs and ys, saves taking the bounds.
void QuotaPolilineaConci(int conteggio, const std::vector<float>& xs, const std::vector<float>& ys,
                         const std::vector<float>& ascisse, std::vector<float>& quote);
void QuotaPolilineaConci(int conteggio, const std::vector<float>& xs, const std::vector<float>& ys,
                         const TrattiPolilinea& tratti, const std::vector<float>& ascisse,
                         std::vector<float>& quote);

// The walk of QuotaPolilineaConci over a polyline (at least two vertices) whose bounds tratti
// were taken from its xs and ys: heights at abscissas that mostly come in increasing x. The
// walk tests the same segments, in the same order, that are not surely missed; any bound that
// is not a number makes it test them all.
class CamminoPolilinea {
 public:
  CamminoPolilinea(const std::vector<float>& xs, const std::vector<float>& ys,
                   const TrattiPolilinea& tratti)
      : px_(xs.data()),
        py_(ys.data()),
        basso_(tratti.Basso.data()),
        alto_(tratti.Alto.data()),
        bassoDa_(tratti.BassoDa.data()),
        ultimo_(tratti.Ultimo),
        limiti_(tratti.Limiti) {}
  // The height at x into y; y is left as it is when no segment holds x.
  void Quota(float x, float& y) {
    // A segment whose right bound lies left of one x lies left of the next ones too, and no
    // segment from j on can hold an x left of the smallest left bound from j on.
    if (!(x >= precedente_)) {
      primo_ = 1;
      altoPrima_ = -kInfinito;
    }
    precedente_ = x;
    if (limiti_) {
      while (primo_ < ultimo_) {
        const double oltre = std::max(altoPrima_, alto_[primo_]);
        if (!(x > oltre)) break;
        altoPrima_ = oltre;
        ++primo_;
      }
    }
    for (long j = primo_; j < ultimo_; ++j) {
      if (limiti_ && x < bassoDa_[j]) break;
      if (x < basso_[j] || x > alto_[j]) continue;
      const float yj = py_[j];
      float xi = 0, yi = 0, t, u;
      geometria_motore::IntersezioneLinee(px_[j], yj, px_[j + 1], py_[j + 1], x, yj - 1e5f, x,
                                          yj + 1e5f, xi, yi, t, u);
      if (geometria_motore::SuSegmenti(t, u)) y = yi;
    }
  }

 private:
  static constexpr double kInfinito = __builtin_huge_val();
  const float* px_;
  const float* py_;
  const double* basso_;
  const double* alto_;
  const double* bassoDa_;
  long ultimo_;
  bool limiti_;
  long primo_ = 1;
  double altoPrima_ = -kInfinito;  // largest right bound before primo_
  float precedente_ = -__builtin_huge_valf();
};

// Crossings of the current circle (XcCorrente, YcCorrente, RcCorrente) with stratum line k and
// the heights of line k on the mid lines. A line the routine cannot read records
// kGuastoIntersezioneStrati in s and returns false.
bool IntersezioniCerchioStrato(const ModelloAnalisi& m, StatoLavoro& s, int k);

// Adds to PesoConci the walls standing on each slice, the vertical concentrated loads, the
// vertical components of the anchors 1..numeroTiranti and the distributed loads.
void AggiungiCarichiPesoConci(const ModelloAnalisi& m, StatoLavoro& s, int numeroTiranti);

// PesoConci = sum of PesoStratiConci over layers p..n + PesoAcquaConci; PesoConciSisma = a copy.
void SommaPesoStratiConci(const ModelloAnalisi& m, StatoLavoro& s, int p);

// Every crossing of polyline A (1-based, na vertices) with polyline B (nb vertices). The
// parameter on B is taken to two decimals, so a crossing just past a B segment's end counts.
// The lists are overwritten from element 1 (element 0 unused); returns the count.
int IntersezioniPolilinee(const std::vector<float>& ax, const std::vector<float>& ay, int na,
                          const std::vector<float>& bx, const std::vector<float>& by, int nb,
                          std::vector<float>& xs, std::vector<float>& ys);

// Foot span of a wall: from the toe's end to the heel's end.
void EstensioneMuro(const RecordMuroModello& muro, float& sinistra, float& destra);

// Lower heights of the circle x² + y² + D x + E y + F = 0 on the verticals x1 and x2; y2 is
// -1000 when the routine stops or x2 misses the circle; y1 is untouched when x1 misses it.
void QuoteCerchioVerticali(float x1, float x2, float E, float F, float D, float& y1, float& y2);

// First segment of the polyline (1-based vertices with X, Y) that the vertical through x meets:
// its number (0 none), and the point.
template <class V>
void QuotaSuPoligonale(float x, const std::vector<V>& polilinea, int& segmento, float& xOut,
                       float& yOut);

// Shows once each fault recorded in s during the run and clears the record.
void RiportaGuasti(StatoLavoro& s);

}  // namespace vardo

#include "engine/geometria_motore.h"

namespace vardo {

template <class V>
void QuotaSuPoligonale(float x, const std::vector<V>& polilinea, int& segmento, float& xOut,
                       float& yOut) {
  segmento = 0;
  for (std::size_t j = 1; j + 1 < polilinea.size(); ++j) {
    float xi = 0, yi = 0, t, u;
    geometria_motore::IntersezioneLinee(polilinea[j].X, polilinea[j].Y, polilinea[j + 1].X,
                                        polilinea[j + 1].Y, x, -38000.0f, x, 38000.0f, xi, yi, t,
                                        u);
    if (geometria_motore::SuSegmenti(t, u)) {
      segmento = static_cast<int>(j);
      xOut = xi;
      yOut = yi;
      return;
    }
  }
}

}  // namespace vardo

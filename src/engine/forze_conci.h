#pragma once
// What each slice of a trial surface carries: the strength at its base, the water at its base
// and the weight the water adds, the crossings of the surface with the stratum lines and their
// heights on the mid lines, and the vertical loads added to the weights. Internal units; pore
// pressure is a head in metres of water (= t/m²). The routines read the analysis model and
// write the working state; none allocates once the state is sized for the run.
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
void ParametriBaseConci(const ModelloAnalisi& m, StatoLavoro& s, const std::vector<float>& attritoStrati,
                        const std::vector<float>& coesioneStrati,
                        const geometria_motore::LocalizzatorePoligoni* localizzatore = nullptr,
                        const std::vector<int>* poligoniBasi = nullptr);
inline void ParametriBaseConci(const ModelloAnalisi& m, StatoLavoro& s) {
  ParametriBaseConci(m, s, m.AttritoStrati, m.CoesioneStrati);
}

// The same for circles from the crossings IntersezioniStrati, starting at layer p
// (PrimoStratoConci).
void ParametriBaseConciStrati(const ModelloAnalisi& m, StatoLavoro& s, int p,
                              const std::vector<float>& attritoStrati,
                              const std::vector<float>& coesioneStrati);

// The bounds of a polyline's segments that QuotaPolilineaConci walks by (LimitiTratto of each
// segment and the smallest left bound from each segment on), taken once for a line that stays
// the same over a run.
struct TrattiPolilinea {
  long Ultimo = 0;        // the last vertex: segments 1..Ultimo-1
  bool Limiti = false;    // every bound is a number, so the walk may skip segments
  std::vector<double> Basso, Alto, BassoDa;  // 1..Ultimo-1
  void Prepara(const std::vector<float>& xs, const std::vector<float>& ys);
};

// Pore head, extra weight from water and submerged flag of every slice under the water table
// (record 1 of LineeAcquaModello). Needs QuoteStratiConci for every line. tratti: the table's
// segment bounds, when prepared for the run.
void ApplicaFaldaConci(const ModelloAnalisi& m, StatoLavoro& s, const TrattiPolilinea* tratti = nullptr);

// Unit weight of water in the internal units (t/m³).
inline constexpr double kPesoUnitaAcqua = 1.0;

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
                                        polilinea[j + 1].Y, x, -38000.0f, x, 38000.0f, xi, yi, t, u);
    if (geometria_motore::SuSegmenti(t, u)) {
      segmento = static_cast<int>(j);
      xOut = xi;
      yOut = yi;
      return;
    }
  }
}

}  // namespace vardo

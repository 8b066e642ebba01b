#pragma once
// The engine's working state for one trial surface: one value per slice side, per slice, per
// layer, per load or per anchor, and the scalars of the circle under analysis. Slicers and
// slice-force routines fill it, the methods read it and write their per-slice results back,
// and the store of analysed surfaces copies it. It is sized once per run and overwritten for
// every trial surface. Internal units: metres, tonnes, t/m², t/m³, radians.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

// A [slice, layer] table with both indexes from 0.
template <class T>
class Tabella2D {
 public:
  void Dimensiona(int righe, int colonne) {
    righe_ = righe < 0 ? 0 : righe;
    colonne_ = colonne < 0 ? 0 : colonne;
    dati_.assign(static_cast<std::size_t>(righe_ + 1) * static_cast<std::size_t>(colonne_ + 1),
                 T{});
  }
  void Azzera() { std::fill(dati_.begin(), dati_.end(), T{}); }
  // Out-of-range indexes read 0 and write nowhere, so a slice routine never corrupts memory.
  T& operator()(int r, int c) {
    if (r < 0 || c < 0 || r > righe_ || c > colonne_) {
      scarto_ = T{};
      return scarto_;
    }
    return dati_[static_cast<std::size_t>(r) * static_cast<std::size_t>(colonne_ + 1) +
                 static_cast<std::size_t>(c)];
  }
  T operator()(int r, int c) const {
    if (r < 0 || c < 0 || r > righe_ || c > colonne_) return T{};
    return dati_[static_cast<std::size_t>(r) * static_cast<std::size_t>(colonne_ + 1) +
                 static_cast<std::size_t>(c)];
  }
  int Righe() const { return righe_; }
  int Colonne() const { return colonne_; }
  // Column c from row 0, rows Passo() apart, for loops that checked their bounds first; nullptr
  // for a column beyond the table.
  T* Colonna(int c) {
    return c < 0 || c > colonne_ || dati_.empty() ? nullptr
                                                  : dati_.data() + static_cast<std::size_t>(c);
  }
  std::size_t Passo() const { return static_cast<std::size_t>(colonne_) + 1; }
  // True when rows 0..righe and columns 0..colonne all exist; Riga(r) then gives row r unchecked.
  bool Copre(int righe, int colonne) const {
    return righe <= righe_ && colonne <= colonne_ && !dati_.empty();
  }
  const T* Riga(int r) const { return dati_.data() + static_cast<std::size_t>(r) * Passo(); }

 private:
  int righe_ = -1;
  int colonne_ = -1;
  std::vector<T> dati_;
  T scarto_{};
};

inline constexpr int kMaxIntersezioniProfilo = 20;
// Safety-factor markers of the search.
inline constexpr float kFsNessunRisultato = 20.0f;  // no valid result of a method
inline constexpr float kFsNonTrovato = 32000.0f;    // nothing found yet
inline constexpr float kFsCentroNonValido = -1.0f;  // a centre that gave no valid circle

// Crossing of an anchor with the surface, 64-bit coordinates; (0, 0) when it does not cross.
struct IncrocioTirante {
  double x = 0.0;
  double y = 0.0;
};

// Faults met inside the per-slice routines: recorded during the run, reported once after it.
enum GuastoMotore : uint32_t {
  kGuastoIntersezioneStrati = 1u << 0,  // a stratum line that the circle routine cannot read
};

struct StatoLavoro {
  int NumeroConci = 0;  // n

  // Geometry of the trial surface (slicer).
  std::vector<float> XLatiConci;               // 0..n
  std::vector<float> YSuperficieLatiConci;     // 0..n
  std::vector<float> YProfiloLatiConci;        // 0..n
  std::vector<float> LarghezzaConci;           // 0..n+1
  std::vector<float> XMezzeriaConci;           // 0..n+1
  std::vector<float> YBaseMezzeriaConci;       // 0..n
  std::vector<float> YBaseMezzeriaConciCopia;  // 0..n
  std::vector<float> YProfiloMezzeriaConci;    // 0..n
  std::vector<double> DislivelloCentroBase;    // 0..n
  std::vector<float> BraccioMezzeriaConci;     // 0..n
  std::vector<float> AlfaConci;                // 0..n+1, radians
  // cos α, sin α and tan α of each base as the slicer had them from the base ends, with no
  // round trip through the angle; they hold for slice i while AlfaTrigonometria(i) equals
  // AlfaConci(i), so that a routine that sets an angle by itself never reads stale ones
  // (TrigonometriaAlfa).
  std::vector<float> AlfaTrigonometria;                          // 0..n+1, NaN when not set
  std::vector<double> CosAlfaConci, SinAlfaConci, TanAlfaConci;  // 0..n+1
  std::vector<float> LunghezzaBaseConci;                         // 0..n+1
  std::array<float, kMaxIntersezioniProfilo + 1> XIntersezioniProfilo{};
  std::array<float, kMaxIntersezioniProfilo + 1> YIntersezioniProfilo{};
  std::array<int16_t, kMaxIntersezioniProfilo + 1> SegmentiIntersezioni{};
  float LarghezzaConcio = 0.0f;

  // Layers: analysis line k is the top of analysis layer k (from the bottom).
  Tabella2D<float> IntersezioniStrati;  // (1, k) entry x, (2, k) exit x; k = 0..layers+1
  Tabella2D<float> QuoteStratiConci;    // [slice, layer]
  Tabella2D<float> PesoStratiConci;     // [slice, layer]
  int16_t PrimoStratoConci = 0;

  // Weights, water and soil at the base.
  std::vector<float> PesoConci;             // 0..n+1
  std::vector<float> PesoConciSisma;        // 0..n
  std::vector<float> PesoAcquaConci;        // 0..n (1..n used)
  std::vector<uint8_t> ConciSommersi;       // 0..n
  std::vector<float> PressioneNeutraConci;  // 0..n
  std::vector<float> CoesioneBaseConci;     // 0..n (1..n used)
  std::vector<float> AttritoBaseConci;      // 0..n (1..n used), radians
  std::vector<int16_t> StratoBaseConci;     // 0..n (1..n used)
  std::vector<float> SovrapressioneConci;   // 0..n
  // Free water standing over the ground: the horizontal force (towards higher x) of its
  // pressure on each slice top, and the height of that force's line of action.
  std::vector<float> SpintaAcquaConci;       // 0..n
  std::vector<float> QuotaSpintaAcquaConci;  // 0..n

  // Loads, works and anchors.
  std::vector<int16_t> CaricoConcentratoConcio;   // per concentrated load (1-based)
  std::vector<float> CarichiConcentratiConci;     // 0..n (1..n used)
  std::vector<float> LunghezzaCaricoDistribuito;  // per distributed load (1-based)
  std::vector<float> TrattoInizialeCarico;
  std::vector<float> TrattoFinaleCarico;
  std::vector<int16_t> PrimoConcioCarico;
  std::vector<int16_t> UltimoConcioCarico;
  std::vector<float> ForzaOpereConci;               // 0..n (1..n used)
  std::vector<float> ForzaMuriConci;                // 0..n
  std::vector<float> BraccioMuriConci;              // 0..n
  std::vector<float> PesoMuriConci;                 // 0..n
  std::vector<int16_t> MuriAttraversati;            // 1..k
  std::vector<float> ComponenteOrizzontaleTiranti;  // per anchor (1-based)
  std::vector<float> ComponenteVerticaleTiranti;
  std::vector<float> BraccioTiranti;
  std::vector<int16_t> TipoTiranteConcio;  // 0..n+1: type + 10, 0 none
  std::vector<int16_t> TiranteConcio;      // 0..n+1
  std::vector<int16_t> ConcioTirante;      // per anchor
  std::vector<float> ForzaRinforziConci;   // 0..n

  // True while the slices are held mirrored for the methods (InvertiVersoConci): x negated,
  // slices in reverse order; routines that place section objects by x negate theirs too.
  bool VersoInvertito = false;

  // Search scalars.
  float XcCorrente = 0, YcCorrente = 0, RcCorrente = 0;
  float FsCorrente = kFsNonTrovato;
  float FsMinimoRicerca = kFsNonTrovato;
  float XcMigliore = 0, YcMigliore = 0, RcMigliore = 0;
  float XcMinimo = 0, YcMinimo = 0, RcMinimo = 0;
  float RaggioMinimo = 0, RaggioMassimo = 0;
  int NumeroRaggiAnalisi = 10;
  float PassoMagliaX = 0, PassoMagliaY = 0;
  float MagliaModelloXMin = 0, MagliaModelloXMax = 0, MagliaModelloYMin = 0, MagliaModelloYMax = 0;

  // Anchor and reinforcement forces, pile table, scratch and fault record of the slice-force
  // routines.
  std::vector<float> ForzaTiranti;                            // per anchor (1-based), t per anchor
  std::vector<IncrocioTirante> IncrociTiranti;                // per anchor (1-based)
  std::vector<RecordPaloSuperficie> RisultatiPaliSuperficie;  // per pile (1-based), t and m
  std::vector<float> QuoteAcquaConci;  // 0..n+1, water-table height on the mid lines
  uint32_t GuastiRegistrati = 0;       // GuastoMotore bits met since the last report

  // cos, sin and tan of AlfaConci(i): the slicer's when they hold, else worked out from the
  // angle (tan as sin / cos).
  void TrigonometriaAlfa(int i, double& coseno, double& seno, double& tangente) const {
    const std::size_t a = static_cast<std::size_t>(i);
    if (i >= 0 && a < AlfaTrigonometria.size() && a < AlfaConci.size()) {
      TrigonometriaAlfaCoperta(a, coseno, seno, tangente);
      return;
    }
    const double alfa = i >= 0 && a < AlfaConci.size() ? AlfaConci[a] : 0.0;
    coseno = std::cos(alfa);
    seno = std::sin(alfa);
    tangente = seno / coseno;
  }
  // TrigonometriaAlfa for a slice that AlfaTrigonometria and AlfaConci are known to hold.
  void TrigonometriaAlfaCoperta(std::size_t a, double& coseno, double& seno,
                                double& tangente) const {
    if (AlfaTrigonometria[a] == AlfaConci[a]) {
      coseno = CosAlfaConci[a];
      seno = SinAlfaConci[a];
      tangente = TanAlfaConci[a];
      return;
    }
    const double alfa = AlfaConci[a];
    coseno = std::cos(alfa);
    seno = std::sin(alfa);
    tangente = seno / coseno;
  }

  // Sizes every per-slice, per-layer and per-load array for a run of n slices.
  void Dimensiona(int n, int strati, int carichiConcentrati, int carichiDistribuiti, int tiranti);
  // Sizes the per-anchor arrays again (once per centre).
  void DimensionaTiranti(int tiranti);
};

}  // namespace vardo

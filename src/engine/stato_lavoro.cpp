/*
 * Gives the working state its array sizes for a run and resets the contents those arrays had.
 * Sizing for the slices ends by sizing the anchors, which can also be sized again alone without
 * touching slice data.
 */
#include "engine/stato_lavoro.h"

#include <cmath>

namespace vardo {
namespace {
// Takes the last valid index, not a count: 3 gives four elements, and a negative value still
// leaves element 0. Assigning also overwrites what a previous run left.
template <class T>
void Alloca(std::vector<T>& v, int ultimo) {
  v.assign(static_cast<std::size_t>(ultimo < 0 ? 0 : ultimo) + 1, T{});
}
}  // namespace

void StatoLavoro::Dimensiona(int n, int strati, int carichiConcentrati, int carichiDistribuiti,
                             int tiranti) {
  NumeroConci = n < 0 ? 0 : n;
  // The sizes below use the clamped n; with -3 the unsigned cast for AlfaTrigonometria would wrap
  // to a huge length.
  n = NumeroConci;
  for (auto* v : {&XLatiConci,
                  &YSuperficieLatiConci,
                  &YProfiloLatiConci,
                  &YBaseMezzeriaConci,
                  &YBaseMezzeriaConciCopia,
                  &YProfiloMezzeriaConci,
                  &BraccioMezzeriaConci,
                  &PesoConciSisma,
                  &PesoAcquaConci,
                  &PressioneNeutraConci,
                  &CoesioneBaseConci,
                  &AttritoBaseConci,
                  &SovrapressioneConci,
                  &SpintaAcquaConci,
                  &QuotaSpintaAcquaConci,
                  &CarichiConcentratiConci,
                  &ForzaOpereConci,
                  &ForzaMuriConci,
                  &BraccioMuriConci,
                  &PesoMuriConci,
                  &ForzaRinforziConci})
    Alloca(*v, n);
  for (auto* v : {&LarghezzaConci, &XMezzeriaConci, &AlfaConci, &LunghezzaBaseConci, &PesoConci})
    Alloca(*v, n + 1);
  Alloca(DislivelloCentroBase, n);
  // NaN equals nothing, so until a slicer stores an angle the trigonometry is worked out from
  // AlfaConci. A zero here would match the zeroed angle and return the zeroed cosine.
  AlfaTrigonometria.assign(static_cast<std::size_t>(n) + 2, std::nanf(""));
  Alloca(CosAlfaConci, n + 1);
  Alloca(SinAlfaConci, n + 1);
  Alloca(TanAlfaConci, n + 1);
  Alloca(QuoteAcquaConci, n + 1);
  GuastiRegistrati = 0;
  Alloca(ConciSommersi, n);
  Alloca(StratoBaseConci, n);
  Alloca(TipoTiranteConcio, n + 1);
  Alloca(TiranteConcio, n + 1);
  Alloca(MuriAttraversati, 0);
  XIntersezioniProfilo.fill(0);
  YIntersezioniProfilo.fill(0);
  SegmentiIntersezioni.fill(0);

  // The table adds index 0 itself: 4 layers give rows 0..2 and columns 0..5.
  IntersezioniStrati.Dimensiona(2, strati + 1);
  QuoteStratiConci.Dimensiona(n + 1, strati + 1);
  PesoStratiConci.Dimensiona(n + 1, strati + 1);

  Alloca(CaricoConcentratoConcio, carichiConcentrati);
  for (auto* v : {&LunghezzaCaricoDistribuito, &TrattoInizialeCarico, &TrattoFinaleCarico})
    Alloca(*v, carichiDistribuiti);
  Alloca(PrimoConcioCarico, carichiDistribuiti);
  Alloca(UltimoConcioCarico, carichiDistribuiti);
  DimensionaTiranti(tiranti);
}

// Zeroed crossings read as (0, 0), an anchor that does not cross the surface.
void StatoLavoro::DimensionaTiranti(int tiranti) {
  for (auto* v : {&ComponenteOrizzontaleTiranti, &ComponenteVerticaleTiranti, &BraccioTiranti})
    Alloca(*v, tiranti);
  Alloca(ConcioTirante, tiranti);
  Alloca(ForzaTiranti, tiranti);
  Alloca(IncrociTiranti, tiranti);
}

}  // namespace vardo

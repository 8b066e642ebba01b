/*
 * Prepares a new typology in two steps: its lists are first given their placeholder element 0,
 * then its fields receive defaults. Both steps matter because the rest of the code counts from 1
 * and reads the upper bound as the number of items. The index lookup here guards the defaults and
 * serves other callers too.
 */
#include "reinforced/tipologia_tr.h"

#include <cmath>
#include <string>

#include "model/lingua.h"

namespace vardo {

namespace {

// Nearest whole number, halves to the even neighbour (the default rounding mode of the
// floating-point unit, which nearbyint follows).
float InteroPari(double v) { return static_cast<float>(std::nearbyint(v)); }

// Factor 1 gives 2 and factor 0.1 gives 17 (17.33 rounded). A zero factor gives 0 instead of
// dividing, so the weight stays unset.
float PesoPredefinito(float fattorePesi) {
  return fattorePesi != 0.0f ? InteroPari(1.733 / fattorePesi) : 0.0f;
}

// Zero stands for "not set", so a friction angle entered as 0 also becomes 34; running it again
// keeps the values already filled.
void TerrenoPredefinito(SoilTR& s, int32_t colore, int32_t idNome, float fattorePesi) {
  if (s.Colore == 0) s.Colore = colore;
  if (s.Nome.empty()) s.Nome = TestoLingua(idNome, "");
  if (s.Attrito == 0.0f) s.Attrito = 34.0f;
  if (s.PesoVolume == 0.0f) s.PesoVolume = PesoPredefinito(fattorePesi);
}

}  // namespace

// Assigning discards whatever the lists held, so this is for a fresh typology only.
void DimensionaNuovaTipologia(ReinforcedEarthTypology& t) {
  t.Sovraccarichi.assign(1, SurchargeTR{});
  t.Vertici.assign(1, VertexTR{});
  t.PuntiFalda.assign(1, VertexTR{});
  t.Rinforzi.assign(1, LayerTR{});
  t.Combinazioni.assign(1, CombinationTR{});
  t.Combinazioni[0].Rinforzi.assign(1, LayerTR{});
  t.AltezzaTesti.assign(2, 0.0f);
}

// A list with only element 0 has no valid index. The pointer is lost when the vector is resized.
ReinforcedEarthTypology* TipologiaValida(std::vector<ReinforcedEarthTypology>& tipologie,
                                         int indice) {
  if (indice < 1 || indice >= static_cast<int>(tipologie.size())) return nullptr;
  return &tipologie[static_cast<std::size_t>(indice)];
}

const ReinforcedEarthTypology* TipologiaValida(
    const std::vector<ReinforcedEarthTypology>& tipologie, int indice) {
  if (indice < 1 || indice >= static_cast<int>(tipologie.size())) return nullptr;
  return &tipologie[static_cast<std::size_t>(indice)];
}

bool InitTiplogia(std::vector<ReinforcedEarthTypology>& tipologie, int indice, float fattorePesi,
                  float fattorePressioni) {
  ReinforcedEarthTypology* t = TipologiaValida(tipologie, indice);
  if (!t) return false;
  // The code, the three display flags and the calculation type are overwritten whatever they held,
  // unlike the soil fields below.
  t->Codice = TestoLingua(390, "") + "..." + std::to_string(indice);
  t->MostraEtichetteRinforzi = kVero;
  t->MostraPressioniRinforzi = kVero;
  t->MostraDatiTerreni = kVero;
  t->TipoCalcolo = 1;

  TerrenoPredefinito(t->TerrenoRinforzato, 0xFFCEFF, 30811, fattorePesi);
  if (t->TerrenoRinforzato.Extra1 == 0.0f) t->TerrenoRinforzato.Extra1 = 24.0f;
  TerrenoPredefinito(t->TerrenoRiempimento, 0xA4FFD1, 30812, fattorePesi);
  if (t->TerrenoRinforzato.Extra2 == 0.0f) t->TerrenoRinforzato.Extra2 = 24.0f;
  TerrenoPredefinito(t->TerrenoFondazione, 0xFFE7CE, 30813, fattorePesi);
  if (t->TerrenoFondazione.Coesione == 0.0f && fattorePressioni != 0.0f)
    t->TerrenoFondazione.Coesione = InteroPari(10.0 / fattorePressioni);

  // Written as "not above 0" so that negative values and NaN also take the default.
  for (float* fs : {&t->FsInterno1, &t->FsInterno2})
    if (!(*fs > 0.0f)) *fs = 1.5f;
  for (float* fs : {&t->FsInterno3, &t->FsInterno4})
    if (!(*fs > 0.0f)) *fs = 3.0f;
  return true;
}

}  // namespace vardo

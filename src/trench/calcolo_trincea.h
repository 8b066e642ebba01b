#pragma once
// Drainage-trench design over an infinite slope with seepage parallel to the ground: the safety
// factor with the present water and fully drained, the efficiency the required factor needs and
// the trench spacing read from the charts. Everything in m, kN/m3, kPa and degrees.
#include <string>
#include <string_view>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// Degrees to radians with pi as the charts' program always took it.
float Radianti(float gradi);

// A number of the window as the record and the calculation read it: either decimal separator,
// the leading number of the text, 0 for none.
float Valr(std::string_view testo);

struct RisultatiTrincea {
  float FS = 0.0f;
  float FSmax = 0.0f;
  float E = 0.0f;   // required efficiency
  float SH = 0.0f;  // spacing ratio S/h
  float S = 0.0f;   // spacing, m
};

enum class EsitoCalcoloTrincea {
  Ok,
  // tau <= 0: beta, Z or gamma zero or negative; nothing is computed.
  TaglioNonPositivo,
  // FSmax below the required factor (E > 1): even full drainage falls short.
  DrenaggioInsufficiente,
};

// The calculation; r is written only when the outcome is not TaglioNonPositivo. With no chart
// for the two ratios S/h and S stay as r had them.
EsitoCalcoloTrincea CalcolaTrincea(float beta, float gamma, float Z, float Zw, float coesione,
                                   float attrito, float fsRichiesto, float hsHt, float hHt,
                                   float Ht, RisultatiTrincea& r);

// Lowering of the water table that brings it to the check plane h below the ground: DH =
// water - ground + h (negative when the water lies deeper than h). Only with both elevations
// found and h not 0; else DH is 0.
float DislivelloTrincea(bool terrenoTrovato, float quotaTerreno, bool faldaTrovata,
                        float quotaFalda, float h);

// Trench height Ht = Hs / (Hs/Ht) and check-plane depth D = (h/Ht) Ht from the window's texts
// (read with Valr). False when Hs or a ratio holds no number, or Hs/Ht is 0: Ht and D are then
// left empty.
struct AltezzeTrincea {
  float Ht = 0.0f;
  float D = 0.0f;
};
bool DerivaAltezzeTrincea(std::string_view hs, std::string_view hsHt, std::string_view hHt,
                          AltezzeTrincea& a);

// True when the text begins (after blanks) with a number.
bool ContieneNumero(std::string_view testo);

// The choices of the two lists: Hs/Ht, and the h/Ht that one Hs/Ht index offers.
std::vector<float> RapportiHsHt();
std::vector<float> RapportiHHt(int indiceHsHt);

// The defaults, only while Gamma and Attrito are both 0: unit weight, friction and cohesion
// from the first soil layer (display units: weights and pressures times their factor and
// 9.80665, rounded to 2 decimals), then the fixed values. Without a layer only the fixed values.
void ImpostaDatiTrincea(RecordDatiTrincea& d, const std::vector<RecordStrato>& strati,
                        float fattorePesi, float fattorePressioni);

// The six result lines joined by CR LF, numbers as "0.00" with the separator given;
// testoFS and testoInterasse are the language texts 30692 and 777.
std::string TestoRisultatiTrincea(const RisultatiTrincea& r, float h, float DH, char separatore,
                                  const std::string& testoFS, const std::string& testoInterasse);

}  // namespace vardo

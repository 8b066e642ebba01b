/*
 * Works out an anchor's allowable force on one shared block of values. ConsegnaDatiResistenza
 * writes a grid row and soil layer 1 into it, ImpostaValoriIniziali fills what is still not
 * positive and derives K, CalcolaResistenza computes the three limits and their minimum, and
 * TiroInUnitaVisualizzazione converts a force for display. The defaults belong after the
 * hand-over, which overwrites some of the same fields.
 */
#include "works/resistenza_tirante.h"

#include <cmath>

#include "model/costanti.h"
#include "model/geometria.h"

namespace vardo {
namespace {

constexpr double kG = 9.80665;                // t/m2 to kPa
constexpr double kTonnellatePerKN = 0.10197;  // tonnes-force in one kN
// The bar's diameter is reduced by this much in its area and perimeter, mm.
constexpr double kRiduzioneBarra = 4.0;

void Predefinito(float& v, float predefinito) {
  // The negated test lets NaN take the default too.
  if (!(v > 0.0f)) v = predefinito;
}

bool Valido(float v) { return std::isfinite(v) && v >= 0.0f; }

}  // namespace

double CoefficienteSpintaLaterale(float inclinazione, float attrito) {
  return 1.0 - (static_cast<double>(inclinazione) / 90.0) * std::sin(attrito * kPi / 180.0);
}

double CoefficienteSpintaLaterale(const RecordDatiCalcoloResistenza& r) {
  return CoefficienteSpintaLaterale(r.InclinationAngle, r.Frictionangle);
}

void ImpostaValoriIniziali(RecordDatiCalcoloResistenza& r) {
  Predefinito(r.StressReduction, 1.0f);
  Predefinito(r.YieldStress, 400.0f);
  Predefinito(r.DiameterBar, 42.0f);
  Predefinito(r.DeformedBars, 0.5f);
  Predefinito(r.CubeStrength, 32.0f);
  Predefinito(r.FactorSafety, 1.0f);
  Predefinito(r.GroutLength, 1.0f);
  Predefinito(r.DiameterDrill, 60.0f);
  Predefinito(r.EffectiveCohesion, 200.0f);
  Predefinito(r.Verticalstress, 200.0f);
  Predefinito(r.Frictionangle, 30.0f);
  // K needs the friction angle already defaulted: a stored 0 becomes 30 degrees first, so at 90
  // degrees of inclination K is 0.5 instead of 1.
  r.Coefficientlateralpressure = static_cast<float>(CoefficienteSpintaLaterale(r));
  Predefinito(r.Coefficientlateralpressure, 1.0f);
}

int32_t CalcolaResistenza(RecordDatiCalcoloResistenza& r) {
  auto rifiuta = [&r](int32_t id) {
    r.Ta1 = r.Ta2 = r.ta4 = r.TBQlimite = 0.0f;
    return id;
  };
  if (!(r.DiameterBar > kRiduzioneBarra)) return rifiuta(kTestoDiametroBarraPiccolo);
  if (!(r.CubeStrength > 0.0f)) return rifiuta(kTestoResistenzaCubicaNulla);

  // With the opening defaults and a horizontal anchor, d is 38 mm, Ta1 about 453.6 kN, Ta2 337.7
  // kN and ta4 51.6 kN, so the soil bond governs.
  const double d = r.DiameterBar - kRiduzioneBarra;
  r.Ta1 = static_cast<float>(r.StressReduction * static_cast<double>(r.YieldStress) * kPi * d * d /
                             4.0);
  r.Ta1 /= 1000.0f;
  // Has to come before Ta2 and ta4, the two terms that divide by it.
  if (!(r.FactorSafety > 0.0f)) r.FactorSafety = 1.0f;
  r.Ta2 = static_cast<float>(r.DeformedBars * std::sqrt(static_cast<double>(r.CubeStrength)) * kPi *
                             d * (r.GroutLength * 1000.0) / r.FactorSafety);
  r.Ta2 /= 1000.0f;
  // The grout meets the soil at the drill hole, in the cohesion term as in the friction term.
  const double D = r.DiameterDrill / 1000.0;
  r.ta4 = static_cast<float>(
      (kPi * D * r.EffectiveCohesion + 2.0 * D * r.Coefficientlateralpressure * r.Verticalstress *
                                           std::tan(r.Frictionangle * kPi / 180.0)) *
      r.GroutLength / r.FactorSafety);
  r.TBQlimite = Minimo(Minimo(r.Ta1, r.Ta2), r.ta4);
  if (!Valido(r.Ta1) || !Valido(r.Ta2) || !Valido(r.ta4) || !Valido(r.TBQlimite))
    return rifiuta(kTestoResistenzaNonValida);
  return 0;
}

void ConsegnaDatiResistenza(const Progetto& p, const UnitaVisualizzazione& u,
                            const RigaResistenzaTirante& riga, RecordDatiCalcoloResistenza& r) {
  r.DiameterBar = static_cast<float>(riga.DiametroBarre);
  r.DiameterDrill = static_cast<float>(1000.0 * u.FattoreLunghezze * riga.DiametroPerforazione);
  r.InclinationAngle = static_cast<float>(riga.Inclinazione);
  r.GroutLength = static_cast<float>(u.FattoreLunghezze * riga.LunghezzaBulbo);
  float coesione = 0.0f, attrito = 0.0f;
  // Layer 1 sits at index 1, so the list needs at least two entries.
  if (p.StratiTerreno.size() > 1) {
    // The factor brings the cohesion to t/m2 and kG takes it to kPa: 2 t/m2 become about 19.6.
    coesione = static_cast<float>(u.FattorePressioni * p.StratiTerreno[1].Coesione * kG);
    attrito = p.StratiTerreno[1].AngoloPicco;
  }
  r.EffectiveCohesion = coesione;
  r.Frictionangle = attrito;
}

double TiroInUnitaVisualizzazione(float kN, const UnitaVisualizzazione& u) {
  // A zero force factor gives 0 rather than a division by zero. With factor 1, 100 kN become
  // 10.197.
  return u.FattoreForze != 0.0f ? kN * kTonnellatePerKN / u.FattoreForze : 0.0;
}

}  // namespace vardo

/*
 * Builds the default sets of load combinations, keeps their load actions in line with the list of
 * surcharges, and turns one chosen combination into the input of the engine. Lists count from 1,
 * with element 0 as a placeholder. A load action carries a code made of its position and "CD", but
 * it is tied to its surcharge by name, so factors survive a renumbering. ImpostaCombinazione is
 * the last step: it converts to the engine's units, divides soil properties by the partial factors
 * and passes the action factors on to the state.
 */
#include "reinforced/combinazioni_tr.h"

#include <array>
#include <cmath>
#include <cstring>

#include "model/array_util.h"
#include "model/costanti.h"
#include "model/geometria.h"
#include "model/lingua.h"

namespace vardo {

namespace {

// Trims blanks at both ends only; tabs and inner blanks stay, and a string of blanks becomes
// empty.
std::string SenzaSpazi(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// One combination of a default set: name parts, the factors of PPM, STE, SPF, SSX, SSY and of
// every load action, and the partial factors 1..8.
struct RigaDefault {
  std::string numero;
  std::string etichetta;
  std::array<float, 5> azioni;
  float carichi;
  std::array<float, 8> coefficienti;
};

CombinationTR CombinazioneDefault(const RigaDefault& r, bool prima,
                                  const std::vector<std::string>& nomiCarichi) {
  static constexpr std::array<const char*, 5> kCodici = {"PPM", "STE", "SPF", "SSX", "SSY"};
  static constexpr std::array<int32_t, 5> kTesti = {
      kTestoAzionePPM, kTestoAzioneSTE, kTestoAzioneSPF, kTestoAzioneSSX, kTestoAzioneSSY};
  CombinationTR c;
  c.Nome = TestoLingua(kTestoNomeCombinazione, "") + r.numero + r.etichetta;
  c.Colore = prima ? kColorePrimaCombinazione : kColoreAltreCombinazioni;
  // The row counts from 0 and the combination from 1, so row value 0 becomes partial factor 1.
  for (std::size_t k = 0; k < r.coefficienti.size(); ++k) c.Coefficienti[k + 1] = r.coefficienti[k];
  // Creates the placeholder first: the five fixed actions then land at 1..5 and load j at 5 + j.
  c.Azioni.resize(1);
  for (std::size_t k = 0; k < kCodici.size(); ++k)
    c.Azioni.push_back({TestoLingua(kTesti[k], ""), kCodici[k], r.azioni[k]});
  for (long j = 1; j <= UBound(nomiCarichi); ++j)
    c.Azioni.push_back(
        {nomiCarichi[static_cast<std::size_t>(j)], std::to_string(j) + "CD", r.carichi});
  return c;
}

void RiempiSet(const std::vector<RigaDefault>& righe, std::vector<CombinationTR>& combinazioni,
               const std::vector<std::string>& nomiCarichi) {
  // Whatever combinations were there are dropped, edited factors included.
  combinazioni.assign(1, CombinationTR{});
  for (std::size_t i = 0; i < righe.size(); ++i)
    combinazioni.push_back(CombinazioneDefault(righe[i], i == 0, nomiCarichi));
}

constexpr std::array<float, 8> kUno = {1, 1, 1, 1, 1, 1, 1, 1};
// As ImpostaCombinazione uses them, the first value divides tan phi, the second the cohesion of a
// drained typology and the third the cohesion of an undrained one.
constexpr std::array<float, 8> kM2 = {1.25f, 1.25f, 1.4f, 1, 1, 1, 1, 1};

bool CombinazioneValida(const std::vector<CombinationTR>& combinazioni, long c) {
  return c >= 1 && c <= UBound(combinazioni);
}

void Aggiungi(CombinationTR& c, const std::string& codice, const std::string& descrizione,
              float fattore) {
  if (c.Azioni.empty()) c.Azioni.resize(1);
  c.Azioni.push_back({descrizione, codice, fattore});
}

// Takes out the first action with the code and returns its factor. A result of 0 can mean either a
// missing code or a factor that was 0.
float Rimuovi(CombinationTR& c, const std::string& codice) {
  for (std::size_t i = 1; i < c.Azioni.size(); ++i) {
    if (c.Azioni[i].Codice != codice) continue;
    const float fattore = c.Azioni[i].Coefficiente;
    c.Azioni.erase(c.Azioni.begin() + static_cast<std::ptrdiff_t>(i));
    return fattore;
  }
  return 0.0f;
}

// Index of the first action of the combination whose code ends in "CD"; 0 when none.
std::size_t PrimaAzioneCarico(const CombinationTR& c) {
  // Starting at 1 skips the placeholder and leaves 0 free to mean "none".
  for (std::size_t i = 1; i < c.Azioni.size(); ++i)
    if (CodiceCarico(c.Azioni[i].Codice)) return i;
  return 0;
}

}  // namespace

// The combination factor travels inside the surcharge's reserved bytes. Copying the bytes avoids
// reading them through a float pointer, which alignment and aliasing rules do not allow in
// general; writer and reader must keep to the same four leading bytes.
float FattoreCombinazione(const SurchargeTR& s) {
  float f = 0.0f;
  std::memcpy(&f, s.Riservato44.data(), sizeof f);
  return f;
}

void ImpostaFattoreCombinazione(SurchargeTR& s, float fattore) {
  std::memcpy(s.Riservato44.data(), &fattore, sizeof fattore);
}

bool CodiceCarico(const std::string& codice) {
  // The length test comes first because size() - 2 would wrap round on a shorter string and make
  // compare throw.
  return codice.size() >= 2 && codice.compare(codice.size() - 2, 2, "CD") == 0;
}

void CombinazioniDefault(int16_t codice, std::vector<CombinationTR>& combinazioni,
                         const std::vector<std::string>& nomiCarichi) {
  // Code 0 gives a single combination with every factor at 1, code 6 the R2 set, and any other
  // code the four-row set at the end.
  if (codice == 0) {
    RiempiSet({{" 1", "", {1, 1, 1, 1, 1}, 1, kUno}}, combinazioni, nomiCarichi);
    return;
  }
  if (codice == 6) {
    CombinazioniR2(combinazioni, nomiCarichi);
    return;
  }
  const std::string sisma = "(" + SenzaSpazi(TestoLingua(kTestoSisma, "Sisma")) + ")";
  RiempiSet({{" 1 ", "(A1+M1)", {1.0f, 1.3f, 1.3f, 0, 0}, 1.5f, kUno},
             {" 2 ", "(A2+M2)", {1.0f, 1.0f, 1.0f, 0, 0}, 1.3f, kM2},
             {" 3 ", "(EQU+M2)", {0.9f, 1.1f, 1.1f, 0, 0}, 1.5f, kM2},
             {" 4 ", sisma, {1, 1, 1, 1, 1}, 1.0f, kUno}},
            combinazioni, nomiCarichi);
}

void CombinazioniR2(std::vector<CombinationTR>& combinazioni,
                    const std::vector<std::string>& nomiCarichi) {
  const std::string sisma = TestoLingua(kTestoSisma, "Sisma");
  // Values 6 and 7 end up as the resistance factors for bearing (1.4) and sliding (1.1) in
  // ImpostaCombinazione.
  constexpr std::array<float, 8> kR2 = {1, 1, 1, 1, 1, 1.4f, 1.1f, 1.4f};
  constexpr std::array<float, 8> kM2R2 = {1.25f, 1.25f, 1.4f, 1, 1, 1.4f, 1.1f, 1.4f};
  RiempiSet({{" 1 ", "(A1+M1+R2)", {1.0f, 1.35f, 1.35f, 0, 0}, 1.0f, kR2},
             {" 2 ", "(EQU+M2+R2)", {0.9f, 1.1f, 1.1f, 0, 0}, 1.0f, kM2R2},
             {" 3 ", "(A1+M1+" + sisma + ")", {1, 1, 1, 0, 0}, 1.0f, kUno},
             {" 4 ", "(EQU+M2+" + sisma + ")", {1, 1, 1, 1, 1}, 1.0f, kM2}},
            combinazioni, nomiCarichi);
}

void ApplicaSovraccarichi(const std::vector<std::string>& nomiCarichi,
                          std::vector<CombinationTR>& combinazioni) {
  const long m = UBound(nomiCarichi);
  // The factor given to the last load: a load whose name no action carried takes it. It starts
  // at 1 so that a load added to combinations without load actions acts unfactored.
  float f = 1.0f;
  struct Tenuta {
    std::string descrizione;
    float fattore;
  };
  // Declared outside the loop so that a combination without load actions can reuse the factors
  // held from an earlier one.
  std::vector<Tenuta> tenute;
  for (std::size_t c = 1; c < combinazioni.size(); ++c) {
    CombinationTR& comb = combinazioni[c];
    std::vector<Tenuta> proprie;
    // Strips the load actions one by one until none is left, remembering name and factor. The
    // search restarts each time because erasing shifts the indexes.
    for (std::size_t i = PrimaAzioneCarico(comb); i != 0; i = PrimaAzioneCarico(comb)) {
      // A copy, not a reference, since Rimuovi erases this very element.
      const ActionTR azione = comb.Azioni[i];
      proprie.push_back({azione.Descrizione, azione.Coefficiente});
      Rimuovi(comb, azione.Codice);
    }
    // With no surcharges left the combination simply ends up without load actions.
    if (m <= 0) continue;
    // A combination without load actions of its own keeps the factors of the last one that had.
    if (!proprie.empty()) tenute = std::move(proprie);
    for (long j = 1; j <= m; ++j) {
      const std::string& nome = nomiCarichi[static_cast<std::size_t>(j)];
      // A name not found leaves f as it was. With A at 1.5 and B at 1.3 held, the list A, C, B
      // gives A 1.5, C 1.5 and B 1.3.
      for (const Tenuta& k : tenute) {
        if (k.descrizione == nome) {
          f = k.fattore;
          break;
        }
      }
      // Codes are rebuilt from the current position, so they run from 1CD without gaps after loads
      // are added, removed or reordered.
      Aggiungi(comb, std::to_string(j) + "CD", nome, f);
    }
  }
}

void AggiungiAzione(int16_t c, const std::string& codice, std::vector<CombinationTR>& combinazioni,
                    const std::string& descrizione, float fattore) {
  if (CombinazioneValida(combinazioni, c))
    Aggiungi(combinazioni[static_cast<std::size_t>(c)], codice, descrizione, fattore);
}

float RimuoviAzione(int16_t c, const std::string& codice,
                    std::vector<CombinationTR>& combinazioni) {
  if (!CombinazioneValida(combinazioni, c)) return 0.0f;
  return Rimuovi(combinazioni[static_cast<std::size_t>(c)], codice);
}

// An index out of range returns before anything is written, leaving the state of the previous call
// in place.
void ImpostaCombinazione(const Progetto& p, StatoMotoreTR& s, const UnitaVisualizzazione& u,
                         int16_t t, int16_t c) {
  if (t < 1 || t > UBound(p.TerreRinforzate)) return;
  const ReinforcedEarthTypology& tip = p.TerreRinforzate[static_cast<std::size_t>(t)];
  if (!CombinazioneValida(tip.Combinazioni, c)) return;
  const CombinationTR& comb = tip.Combinazioni[static_cast<std::size_t>(c)];

  s.InclinazioneTerrapienoTR = tip.InclinazionePendio;

  // A partial factor that is zero or negative counts as 1, so none of the divisions below can be
  // by zero. F[0] is unused.
  std::array<float, 9> F{};
  for (std::size_t k = 1; k <= 8; ++k)
    F[k] = comb.Coefficienti[k] > 0.0f ? comb.Coefficienti[k] : 1.0f;
  s.GammaRCapacitaPortanteTR = F[6];
  s.GammaRScorrimentoTR = F[7];
  // The condition "CU" picks factor 3 for cohesion, any other condition factor 2.
  const bool nonDrenata = tip.Condizione == "CU";
  const float gc = nonDrenata ? F[3] : F[2];

  // Works on a fresh copy at each call: the typology keeps its display units, and the conversion
  // is never applied twice to the same values.
  s.SovraccarichiTR = tip.Sovraccarichi;
  for (SurchargeTR& q : s.SovraccarichiTR) {
    q.X *= u.FattoreLunghezze;
    q.Y *= u.FattoreLunghezze;
    q.X2 *= u.FattoreLunghezze;
    q.Y2 *= u.FattoreLunghezze;
    q.Lx *= u.FattoreLunghezze;
    q.Ly *= u.FattoreLunghezze;
    q.Q *= u.FattorePressioni;
  }

  // A code the combination lacks takes its neutral value, not the previous combination's, so
  // that the results do not depend on the order in which the combinations are checked.
  s.FattorePPM = 1.0f;
  s.FattoreSTE = 1.0f;
  s.FattoreSSX = 0.0f;
  s.FattoreSSY = 0.0f;
  for (std::size_t i = 1; i < comb.Azioni.size(); ++i) {
    const ActionTR& a = comb.Azioni[i];
    if (a.Codice == "STE")
      s.FattoreSTE = a.Coefficiente;
    else if (a.Codice == "SSX")
      s.FattoreSSX = a.Coefficiente;
    else if (a.Codice == "SSY")
      s.FattoreSSY = a.Coefficiente;
    else if (a.Codice == "PPM")
      s.FattorePPM = a.Coefficiente;
    else if (CodiceCarico(a.Codice)) {
      // Names are compared with outer blanks removed. The loop does not stop at the first match,
      // so surcharges sharing a name all receive the factor.
      const std::string nome = SenzaSpazi(a.Descrizione);
      for (std::size_t j = 1; j < s.SovraccarichiTR.size(); ++j)
        if (SenzaSpazi(s.SovraccarichiTR[j].Nome) == nome)
          ImpostaFattoreCombinazione(s.SovraccarichiTR[j], a.Coefficiente);
    }
  }

  // Sets the index used by the three soil arrays: 1 reinforced fill, 2 backfill, 3 foundation
  // soil.
  const std::array<const SoilTR*, 4> terreni = {nullptr, &tip.TerrenoRinforzato,
                                                &tip.TerrenoRiempimento, &tip.TerrenoFondazione};
  for (std::size_t k = 1; k <= 3; ++k) {
    const SoilTR& terreno = *terreni[k];
    s.PesoTerreniTR[k] =
        static_cast<float>(static_cast<double>(u.FattorePesi) * terreno.PesoVolume / F[4]);
    // The factor reduces the tangent, not the angle. For 30 degrees and 1.25, tan phi drops from
    // 0.577 to 0.462 and the angle to about 24.8 degrees.
    const double tanPhi = std::tan(static_cast<double>(GradiInRadianti(terreno.Attrito)));
    s.AttritoTerreniTR[k] = static_cast<float>(std::atan(tanPhi / F[1]) * 180.0 / kPi);
    s.CoesioneTerreniTR[k] =
        static_cast<float>(static_cast<double>(u.FattorePressioni) * terreno.Coesione / gc);
  }

  s.DeltaTR = tip.TerrenoRiempimento.Extra2;
  // A pullout coefficient that is not positive counts as unset and becomes 1.
  s.CoefficientePulloutTR =
      tip.TerrenoRinforzato.Extra3 > 0.0f ? tip.TerrenoRinforzato.Extra3 : 1.0f;

  s.PesoBlocchiTR = static_cast<float>(static_cast<double>(u.FattorePesi) * tip.PesoBlocco / F[4]);
  // Written as a negated test so that a NaN also falls back to 2, a value already in the engine's
  // units and not divided by factor 4.
  if (!(s.PesoBlocchiTR > 0.0f)) s.PesoBlocchiTR = 2.0f;
  s.ResistenzaTraBlocchiTR = u.FattoreForze * tip.ResistenzaTraBlocchi;

  // Undrained: the backfill and the foundation soil carry cohesion only; the fill keeps its angle.
  if (nonDrenata) {
    // Must come after the soil loop, which writes all three angles.
    s.AttritoTerreniTR[2] = 0.0f;
    s.AttritoTerreniTR[3] = 0.0f;
  }
}

}  // namespace vardo

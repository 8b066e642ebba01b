#pragma once
// Critical seismic acceleration Kc of a slip surface: the smallest horizontal coefficient (a
// fraction of g) at which its safety factor falls below 1, found by raising the coefficient
// step by step with the vertical coefficient at 0. Also the start of the external displacement
// program with Kc and the site's values.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/superfici_qualsiasi.h"

namespace vardo {

enum class EsitoAccelerazione {
  Valore,        // Kc holds the first step at which FS < 1
  NessunValore,  // the model, the surface or the method gave no factor
  OltreLimite,   // FS never dropped below 1: Kc holds the largest coefficient tried
  Instabile,     // FS is below 1 already without earthquake: Kc is 0
};

// Why a surface gave no value when it was not analysed at all.
enum class CausaNonAnalizzata {
  Nessuna,
  SottoBedrock,  // the surface reaches below the bedrock
  FuoriStrati,   // a slice base lies outside every stratum (a fault of the strata)
};

struct AccelerazioneCriticaRisultato {
  EsitoAccelerazione Esito = EsitoAccelerazione::NessunValore;
  float Kc = 0.0f;
  int Prove = 0;
  CausaNonAnalizzata Causa = CausaNonAnalizzata::Nessuna;  // with NessunValore
};

// The analysis of one given circle (the recompute of a stored circle): Prepara builds the model
// and the run's arrays (false when the model cannot be built, after its message); Analizza gives
// the circle's factor for centre and radius in internal lengths, -1 when the circle is not valid.
struct AnalisiCerchioDato {
  std::function<bool(Progetto&)> Prepara;
  std::function<float(Progetto&, float xc, float yc, float R, float kh, float kv)> Analizza;
  // Why the circle was not analysed, after Analizza gave -1 (may be empty: no cause known).
  std::function<CausaNonAnalizzata()> Causa;
};

struct SessioneRicerca;

// The given-circle analysis of a recompute: the model built once, each trial through the
// centre analysis at the one radius. The session (factors, services, rapid-drawdown flag set
// by the caller) must outlive the returned functions.
AnalisiCerchioDato AnalisiCerchioSessione(SessioneRicerca& r);

// Circle `indice` of ElencoSuperfici, steps of 0.001 up to 501 trials.
AccelerazioneCriticaRisultato AccelerazioneCritica(Progetto& p, int16_t indice,
                                                   const FattoriUnita& f,
                                                   const AnalisiCerchioDato& analisi);

// Surface `numero` of SuperficiQualsiasi, sliced once, steps of 0.01 up to k > 1; the method of
// MetodoCalcolo among Janbu, Bell, Sarma, Spencer and Morgenstern-Price.
AccelerazioneCriticaRisultato AccelerazioneCriticaQualsiasi(Progetto& p,
                                                            const ServiziQualsiasi& servizi,
                                                            int16_t numero, LavoroQualsiasi& w);

// ---- displacement program ----------------------------------------------------------------

struct ValoriProgrammaSpostamenti {
  float AccelerazioneMaxSuG = 0.0f;
  float F0 = 0.0f;  // of the reference limit state, 0 when none is chosen
  float Tc = 0.0f;  // TC* of the reference limit state
  bool StatoScelto = false;
  float Kc = 0.0f;
  std::string CodiceLingua;
};

// The six values joined by "*": amax/g, F0, TC*, the chosen flag to two decimals, Kc to three,
// the language code; numbers written with the given decimal separator.
std::string ArgomentoProgrammaSpostamenti(const ValoriProgrammaSpostamenti& v, char separatore);

// The site's values the displacement program gets: amax/g, and F0 and TC* of the reference
// limit state when one of the four is chosen. The language code is used only when it is a
// valid code, else "IT". Kc is set by the start.
ValoriProgrammaSpostamenti ValoriSpostamentiProgetto(const Progetto& p,
                                                     const std::string& codiceLingua);

// The message of the critical acceleration: text 31041 with "/g Kc=" and Kc, then text 31041
// with "=" and Kc x 9.81 in m/sec^2, each rounded to three decimals with no trailing zeros.
// Above the search limit one line says that the factor stays above 1 up to that coefficient;
// with no value, one line says that the surface gives no safety factor, or, when the surface
// was not analysed for the bedrock or the strata, the line that says so.
std::string TestoAccelerazioneCritica(const AccelerazioneCriticaRisultato& kc, char separatore);

// Texts of our own.
inline constexpr int32_t kTestoKcOltreLimite = 98900;
inline constexpr int32_t kTestoKcNessunValore = 98901;
inline constexpr int32_t kTestoKcInstabile = 102000;

// <program folder>/Fendra/Fendra.exe
std::filesystem::path PercorsoProgrammaSpostamenti(const std::filesystem::path& cartellaProgramma);

// Starts a program with its argument list (never through a shell); false when it did not start.
using LanciatoreSpostamenti = std::function<bool(const std::filesystem::path& programma,
                                                 const std::vector<std::string>& argomenti)>;

// Starts the displacement program with one argument, the joined values, when Kc has a value
// (above the search limit the largest coefficient tried is passed). A missing program gives
// message 2022. Returns whether the program was started.
bool AvviaProgrammaSpostamenti(const std::filesystem::path& cartellaProgramma,
                               const AccelerazioneCriticaRisultato& kc,
                               ValoriProgrammaSpostamenti valori, char separatore,
                               const LanciatoreSpostamenti& avvia);

}  // namespace vardo

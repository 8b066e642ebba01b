/*
 * Finds the critical coefficient by repeated analyses and hands it to an external program. Both
 * searches first run at coefficient zero, which sorts out unstable surfaces and missing results,
 * and then step upwards until the factor falls below 1 or the limit is reached. The circle search
 * receives its analysis as functions, which AnalisiCerchioSessione builds on a search session,
 * while the search on SuperficiQualsiasi prepares its slices once in w and reuses them. The Esito
 * of the result then decides what the message says and whether the program is started.
 */
#include "engine/accelerazione_critica.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/forze_conci.h"
#include "engine/ricerca_cerchi.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

constexpr float kPassoCerchio = 0.001f;
constexpr int kProveMassimeCerchio = 500;  // trials go on while at most this many are done
constexpr float kPassoQualsiasi = 0.01f;
constexpr float kLimiteQualsiasi = 1.0f;
constexpr int kProveMassimeQualsiasi = 500;

// Asked by AccelerazioneCriticaQualsiasi alone: any other method ends there with NessunValore
// before a trial is run.
bool MetodoAmmesso(int metodo) {
  return metodo == kMetodoJanbu || metodo == kMetodoBell || metodo == kMetodoSarma ||
         metodo == kMetodoSpencer || metodo == kMetodoMorgensternPrice;
}

// Digits, sign and the separator only, whatever the C locale: a separator other than a point
// or a comma is written as a point.
std::string Numero(double v, int decimali, char separatore) {
  // to_chars would write "inf" or "nan", which is no use in a message or an argument, so such
  // values become 0.
  if (!std::isfinite(v)) v = 0.0;
  char buf[64];
  const auto [fine, errore] =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimali);
  // A value too long for the buffer, such as 1e70 in fixed notation, makes to_chars report an
  // error and is written as "0".
  std::string s = errore == std::errc() ? std::string(buf, fine) : std::string("0");
  if (separatore != ',') separatore = '.';
  for (char& ch : s)
    if (ch == '.') ch = separatore;
  return s;
}

// Rounded to three decimals, without trailing zeros.
std::string NumeroBreve(double v, char separatore) {
  std::string s = Numero(v, 3, separatore);
  const std::size_t sep = s.find_first_of(".,");
  // The fallback "0" has no separator and must be left alone: stripping its zero would empty the
  // string. Otherwise "0.250" becomes "0.25", and "2.000" becomes "2." and then "2".
  if (sep != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.size() == sep + 1) s.pop_back();
  }
  // A small negative value such as -0.0004 is rounded to "-0.000" and stripped to "-0".
  if (s == "-0") s = "0";
  return s;
}

constexpr double kGravita = 9.81;

}  // namespace

AnalisiCerchioDato AnalisiCerchioSessione(SessioneRicerca& r) {
  AnalisiCerchioDato a;
  a.Prepara = [&r](Progetto& p) { return PreparaCerchioDato(p, r); };
  a.Analizza = [&r](Progetto& p, float xc, float yc, float R, float kh, float kv) {
    // AnalisiCentro gets no centre or radius among its arguments, so the circle is placed in the
    // session state before the call.
    r.Stato.XcCorrente = xc;
    r.Stato.YcCorrente = yc;
    r.Stato.RcCorrente = R;
    return AnalisiCentro(p, r, kh, kv, kRicercaRaggioDato, 0.0f, 0.0f);
  };
  // The session serves this one circle, so any circle it refused is this one.
  a.Causa = [&r] {
    // The bedrock is named first when both counts are above zero.
    return r.CerchiSottoBedrock > 0  ? CausaNonAnalizzata::SottoBedrock
           : r.CerchiFuoriStrati > 0 ? CausaNonAnalizzata::FuoriStrati
                                     : CausaNonAnalizzata::Nessuna;
  };
  return a;
}

AccelerazioneCriticaRisultato AccelerazioneCritica(Progetto& p, int16_t indice,
                                                   const FattoriUnita& f,
                                                   const AnalisiCerchioDato& analisi) {
  AccelerazioneCriticaRisultato r;
  const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  // Index 0 is the placeholder of the list, not a circle; it ends like an index past the end, with
  // NessunValore.
  if (indice < 1 || static_cast<std::size_t>(indice) >= elenco.size()) return r;
  // The order matters: Prepara runs only when both functions are there, and once, before the first
  // Analizza.
  if (!analisi.Prepara || !analisi.Analizza || !analisi.Prepara(p)) return r;
  float k = 0.0f;
  float fs = 0.0f;
  const auto analizza = [&](float kh) {
    // The record is fetched on each call because Analizza receives p open to change, and a kept
    // reference to an element would not survive a reallocation of the list. The factor turns its
    // stored lengths into internal ones.
    const RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)];
    return analisi.Analizza(p, s.Xc * f.Lunghezze, s.Yc * f.Lunghezze, s.R * f.Lunghezze, kh, 0.0f);
  };
  // A surface that fails without earthquake has Kc 0, not the first step.
  fs = analizza(0.0f);
  // Two different failures: a negative factor means the circle was not valid, and only then is a
  // cause asked for; kFsNessunRisultato means the method found no result.
  if (fs < 0.0f || fs == kFsNessunRisultato) {
    if (fs < 0.0f && analisi.Causa) r.Causa = analisi.Causa();
    return r;
  }
  if (fs < 1.0f) {
    r.Esito = EsitoAccelerazione::Instabile;
    return r;
  }
  do {
    // k is a running sum of floats, so it may differ from an exact multiple of the step in its
    // last digits; the three decimals used for output hide that.
    k += kPassoCerchio;
    ++r.Prove;
    fs = analizza(k);
    // A circle that is not valid, or a method without a result, says nothing about Kc.
    if (fs < 0.0f || fs == kFsNessunRisultato) return r;
  } while (fs >= 1.0f && r.Prove <= kProveMassimeCerchio);
  // If the factor is 1.002 at 0.120 and 0.999 at 0.121, Kc is 0.121: the first step below 1, with
  // no interpolation. If the loop ends on the count instead, 501 trials were made and Kc is about
  // 0.501.
  r.Kc = k;
  r.Esito = fs < 1.0f ? EsitoAccelerazione::Valore : EsitoAccelerazione::OltreLimite;
  return r;
}

AccelerazioneCriticaRisultato AccelerazioneCriticaQualsiasi(Progetto& p,
                                                            const ServiziQualsiasi& servizi,
                                                            int16_t numero, LavoroQualsiasi& w) {
  AccelerazioneCriticaRisultato r;
  const auto& superfici = p.ModelloSezione.SuperficiQualsiasi;
  // A number outside the list takes the path of a surface without vertices, so
  // PreparaSuperficieQualsiasi decides the outcome for both. It is static because vertici is only
  // a reference to it.
  static const std::vector<RecordVertice> kNessuna(1);
  const std::vector<RecordVertice>& vertici =
      numero >= 1 && static_cast<std::size_t>(numero) < superfici.size()
          ? superfici[static_cast<std::size_t>(numero)].Vertici
          : kNessuna;
  // The message is shown only for a surface that does not cut the ground; the other failures
  // return NessunValore with no message from here.
  const int16_t stato = PreparaSuperficieQualsiasi(p, servizi, vertici, w);
  if (stato == kQualsiasiNonTaglia)
    MostraMessaggio(TestoNonTaglia(), kNomeApplicazione, TipoMessaggio::Informazione);
  if (stato != kQualsiasiAnalizzata) return r;
  // As in every other analysis: the soil ends at the bedrock, and a base in no stratum is a
  // fault of the strata, not a soil without strength.
  if (SuperficieSottoBedrock(w)) {
    r.Causa = CausaNonAnalizzata::SottoBedrock;
    return r;
  }
  // These steps run once, before the first trial: the check of the bases and every MetodoQualsiasi
  // call work on the same w.
  PesiStratiQualsiasi(w);
  ParametriBaseConci(w.Modello, w.Stato);
  if (BasiFuoriStrati(w.Stato)) {
    r.Causa = CausaNonAnalizzata::FuoriStrati;
    return r;
  }

  const int metodo = p.ModelloSezione.MetodoCalcolo;
  if (!MetodoAmmesso(metodo)) return r;
  float k = 0.0f;
  float fs = 0.0f;
  const EsitoMetodo statico = MetodoQualsiasi(metodo, 0.0f, 0.0f, p, servizi, numero, w);
  // The run at zero also shows whether the method can give a factor for this surface at all.
  if (!statico.HaRisultato) return r;
  if (statico.FS < 1.0f) {
    r.Esito = EsitoAccelerazione::Instabile;
    return r;
  }
  while (true) {
    k += kPassoQualsiasi;
    ++r.Prove;
    const EsitoMetodo e = MetodoQualsiasi(metodo, k, 0.0f, p, servizi, numero, w);
    if (!e.HaRisultato) return r;
    fs = e.FS;
    // The limit is tested after the trial, so the last coefficient analysed is the first one above
    // 1. Steps of 0.01 get there after about a hundred trials, well before the count can end the
    // loop.
    if (k > kLimiteQualsiasi || r.Prove > kProveMassimeQualsiasi || fs < 1.0f) break;
  }
  r.Kc = k;
  // The factor decides, not the reason the loop ended: a factor that first falls below 1 on the
  // last step is still a value.
  r.Esito = fs < 1.0f ? EsitoAccelerazione::Valore : EsitoAccelerazione::OltreLimite;
  return r;
}

// With amax/g 0.25, F0 2.5, Tc 0.3, a chosen state, Kc 0.121, language IT and a point as separator
// the result is "0.25*2.50*0.30*1.00*0.121*IT". The order and the number of fields are fixed, so
// an unchosen state is written as zeros rather than left out.
std::string ArgomentoProgrammaSpostamenti(const ValoriProgrammaSpostamenti& v, char separatore) {
  return Numero(v.AccelerazioneMaxSuG, 2, separatore) + "*" + Numero(v.F0, 2, separatore) + "*" +
         Numero(v.Tc, 2, separatore) + "*" + Numero(v.StatoScelto ? 1.0 : 0.0, 2, separatore) +
         "*" + Numero(v.Kc, 3, separatore) + "*" + v.CodiceLingua;
}

ValoriProgrammaSpostamenti ValoriSpostamentiProgetto(const Progetto& p,
                                                     const std::string& codiceLingua) {
  ValoriProgrammaSpostamenti v;
  v.AccelerazioneMaxSuG = p.ModelloSezione.AccelerazioneMaxSuG;
  const RecordParametriSismiciSito& sito = p.ParametriSismiciSito;
  // The stored choice counts from 0 and StatiLimite from 1. A stored -1 gives 0, falls outside the
  // test below and leaves F0 and Tc at 0 with StatoScelto false.
  const int stato = sito.StatoLimiteRiferimento + 1;
  if (stato >= 1 && stato <= 4) {
    const RecordStatoLimite& s = sito.StatiLimite[static_cast<std::size_t>(stato)];
    v.F0 = static_cast<float>(s.StatiLimiteF0);
    v.Tc = static_cast<float>(s.StatiLimiteTc);
    v.StatoScelto = true;
  }
  v.CodiceLingua = CodiceLinguaValido(codiceLingua) ? codiceLingua : std::string("IT");
  return v;
}

std::string TestoAccelerazioneCritica(const AccelerazioneCriticaRisultato& kc, char separatore) {
  if (kc.Esito == EsitoAccelerazione::NessunValore && kc.Causa == CausaNonAnalizzata::SottoBedrock)
    return TestoSuperficieSottoBedrock();
  if (kc.Esito == EsitoAccelerazione::NessunValore && kc.Causa == CausaNonAnalizzata::FuoriStrati)
    return TestoSuperficieFuoriStrati();
  if (kc.Esito == EsitoAccelerazione::NessunValore)
    return TestoLingua(
        kTestoKcNessunValore,
        "La superficie non dà un fattore di sicurezza: l'accelerazione critica non è calcolata.");
  const std::string nome = TestoLingua(31041, "Accelerazione critica");
  // Each figure is rounded by itself from the unrounded Kc: 0.121 gives "Kc=0.121" and "1.187
  // m/sec²".
  std::string t = nome + "/g" + " Kc=" + NumeroBreve(kc.Kc, separatore) + "\n" + nome + "=" +
                  NumeroBreve(static_cast<double>(kc.Kc) * kGravita, separatore) + " m/sec²";
  if (kc.Esito == EsitoAccelerazione::Instabile)
    t += "\n" +
         TestoLingua(
             kTestoKcInstabile,
             "Il fattore di sicurezza è sotto 1 già senza sisma: l'accelerazione critica è 0.");
  // In this case the Kc printed above is the last coefficient tried, so the extra line is what
  // tells the reader that it is not the critical one.
  if (kc.Esito == EsitoAccelerazione::OltreLimite)
    t += "\n" + TestoLingua(
                    kTestoKcOltreLimite,
                    "Il fattore di sicurezza resta sopra 1 fino al coefficiente più alto provato.");
  return t;
}

std::filesystem::path PercorsoProgrammaSpostamenti(const std::filesystem::path& cartellaProgramma) {
  return cartellaProgramma / "Fendra" / "Fendra.exe";
}

bool AvviaProgrammaSpostamenti(const std::filesystem::path& cartellaProgramma,
                               const AccelerazioneCriticaRisultato& kc,
                               ValoriProgrammaSpostamenti valori, char separatore,
                               const LanciatoreSpostamenti& avvia) {
  if (kc.Esito == EsitoAccelerazione::NessunValore || kc.Esito == EsitoAccelerazione::Instabile ||
      !avvia)
    return false;
  // valori is a copy, so the caller's values stay as they were; a Kc already set in them is
  // replaced.
  valori.Kc = kc.Kc;
  const std::filesystem::path programma = PercorsoProgrammaSpostamenti(cartellaProgramma);
  std::error_code errore;
  // With the error argument a path that cannot be examined counts as a missing program instead of
  // throwing.
  if (!std::filesystem::is_regular_file(programma, errore)) {
    MostraMessaggio(TestoLingua(2022, ""), kNomeApplicazione, TipoMessaggio::Informazione);
    return false;
  }
  return avvia(programma, {ArgomentoProgrammaSpostamenti(valori, separatore)});
}

}  // namespace vardo

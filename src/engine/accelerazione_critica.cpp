#include "engine/accelerazione_critica.h"

#include <cstdio>
#include <system_error>

#include "engine/forze_conci.h"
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

bool MetodoAmmesso(int metodo) {
  return metodo == kMetodoJanbu || metodo == kMetodoBell || metodo == kMetodoSarma || metodo == kMetodoSpencer ||
         metodo == kMetodoMorgensternPrice;
}

std::string Numero(double v, int decimali, char separatore) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimali, v);
  std::string s = buf;
  for (char& ch : s)
    if (ch == '.') ch = separatore;
  return s;
}

}  // namespace

AccelerazioneCriticaRisultato AccelerazioneCritica(Progetto& p, int16_t indice,
                                                   const FattoriUnita& f,
                                                   const AnalisiCerchioDato& analisi) {
  AccelerazioneCriticaRisultato r;
  const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  if (indice < 1 || static_cast<std::size_t>(indice) >= elenco.size()) return r;
  if (!analisi.Prepara || !analisi.Analizza || !analisi.Prepara(p)) return r;
  float k = 0.0f;
  float fs = 0.0f;
  do {
    const RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)];
    k += kPassoCerchio;
    ++r.Prove;
    fs = analisi.Analizza(p, s.Xc * f.Lunghezze, s.Yc * f.Lunghezze, s.R * f.Lunghezze, k, 0.0f);
    // A circle that is not valid, or a method without a result, says nothing about Kc.
    if (fs < 0.0f || fs == kFsNessunRisultato) return r;
  } while (fs >= 1.0f && r.Prove <= kProveMassimeCerchio);
  r.Kc = k;
  r.Esito = fs < 1.0f ? EsitoAccelerazione::Valore : EsitoAccelerazione::OltreLimite;
  return r;
}

AccelerazioneCriticaRisultato AccelerazioneCriticaQualsiasi(Progetto& p, const ServiziQualsiasi& servizi,
                                                            int16_t numero, LavoroQualsiasi& w) {
  AccelerazioneCriticaRisultato r;
  const auto& superfici = p.ModelloSezione.SuperficiQualsiasi;
  static const std::vector<RecordVertice> kNessuna(1);
  const std::vector<RecordVertice>& vertici =
      numero >= 1 && static_cast<std::size_t>(numero) < superfici.size()
          ? superfici[static_cast<std::size_t>(numero)].Vertici
          : kNessuna;
  const int16_t stato = PreparaSuperficieQualsiasi(p, servizi, vertici, w);
  if (stato == kQualsiasiNonTaglia)
    MostraMessaggio(TestoNonTaglia(), kNomeApplicazione, TipoMessaggio::Informazione);
  if (stato != kQualsiasiAnalizzata) return r;
  PesiStratiQualsiasi(w);
  ParametriBaseConci(w.Modello, w.Stato);

  const int metodo = p.ModelloSezione.MetodoCalcolo;
  if (!MetodoAmmesso(metodo)) return r;
  float k = 0.0f;
  float fs = 0.0f;
  while (true) {
    k += kPassoQualsiasi;
    ++r.Prove;
    const EsitoMetodo e = MetodoQualsiasi(metodo, k, 0.0f, p, servizi, numero, w);
    if (!e.HaRisultato) return r;
    fs = e.FS;
    if (k > kLimiteQualsiasi || r.Prove > kProveMassimeQualsiasi || fs < 1.0f) break;
  }
  r.Kc = k;
  r.Esito = fs < 1.0f ? EsitoAccelerazione::Valore : EsitoAccelerazione::OltreLimite;
  return r;
}

std::string ArgomentoProgrammaSpostamenti(const ValoriProgrammaSpostamenti& v, char separatore) {
  return Numero(v.AccelerazioneMaxSuG, 2, separatore) + "*" + Numero(v.F0, 2, separatore) + "*" +
         Numero(v.Tc, 2, separatore) + "*" + Numero(v.StatoScelto ? 1.0 : 0.0, 2, separatore) + "*" +
         Numero(v.Kc, 3, separatore) + "*" + v.CodiceLingua;
}

std::filesystem::path PercorsoProgrammaSpostamenti(const std::filesystem::path& cartellaProgramma) {
  return cartellaProgramma / "Fendra" / "Fendra.exe";
}

bool AvviaProgrammaSpostamenti(const std::filesystem::path& cartellaProgramma,
                               const AccelerazioneCriticaRisultato& kc, ValoriProgrammaSpostamenti valori,
                               char separatore, const AvviaProgramma& avvia) {
  if (kc.Esito == EsitoAccelerazione::NessunValore || !avvia) return false;
  valori.Kc = kc.Kc;
  const std::filesystem::path programma = PercorsoProgrammaSpostamenti(cartellaProgramma);
  std::error_code errore;
  if (!std::filesystem::is_regular_file(programma, errore)) {
    MostraMessaggio(TestoLingua(2022, ""), kNomeApplicazione, TipoMessaggio::Informazione);
    return false;
  }
  return avvia(programma, {ArgomentoProgrammaSpostamenti(valori, separatore)});
}

}  // namespace vardo

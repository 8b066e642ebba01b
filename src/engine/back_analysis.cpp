/*
 * Searches for the strengths that would bring one free-form surface to the verge of sliding.
 * Preparation, the bedrock and stratum checks and the weights run once and leave their results in
 * w. Two nested loops then overwrite the strength of layer 1 alone and run Janbu again on the same
 * slices. A surface that fails a check returns early with its outcome, and its pair list holds
 * only the unused element 0.
 */
#include "engine/back_analysis.h"

#include <string>

#include "engine/forze_conci.h"
#include "model/archivio_impostazioni.h"
#include "model/costanti.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

constexpr int kAttritoMassimo = 45;  // degrees
constexpr int kAttritoMinimo = 1;
constexpr int kPassoAttrito = 2;
constexpr float kCoesioneMassima = 100.0f;  // t/m²
constexpr float kPassoCoesione = 0.5f;
constexpr float kFsInferiore = 0.9f;  // window of limit equilibrium, ends excluded
constexpr float kFsSuperiore = 1.1f;

constexpr double kGradiRadianti = kPi / 180.0;

}  // namespace

RisultatoRitroso AnalisiARitroso(Progetto& p, const ServiziQualsiasi& servizi, int16_t numero,
                                 LavoroQualsiasi& w) {
  RisultatoRitroso r;
  const auto& superfici = p.ModelloSezione.SuperficiQualsiasi;
  // Holds only the unused element 0, so a number of 0, below 0 or past the end yields a list
  // without vertices instead of an out-of-range read.
  static const std::vector<RecordVertice> kNessuna(1);
  const std::vector<RecordVertice>& vertici =
      numero >= 1 && static_cast<std::size_t>(numero) < superfici.size()
          ? superfici[static_cast<std::size_t>(numero)].Vertici
          : kNessuna;
  const int16_t stato = PreparaSuperficieQualsiasi(p, servizi, vertici, w);
  if (stato == kQualsiasiModelloNonCostruito) {
    r.Esito = EsitoRitroso::ModelloNonCostruito;
    return r;
  }
  if (stato == kQualsiasiNonTaglia) {
    MostraMessaggio(TestoNonTaglia(), kNomeApplicazione, TipoMessaggio::Informazione);
    r.Esito = EsitoRitroso::NonTaglia;
    return r;
  }
  // The soil ends at the bedrock: no strength below it to back-calculate.
  if (SuperficieSottoBedrock(w)) {
    MostraMessaggio(TestoSuperficieSottoBedrock() + "...." + std::to_string(numero),
                    kNomeApplicazione, TipoMessaggio::Informazione);
    r.Esito = EsitoRitroso::SottoBedrock;
    return r;
  }
  PesiStratiQualsiasi(w);
  // The trial strengths go by the layers the surface crosses, which say nothing of a base
  // below the last stratum's polygon: that is judged on the polygons, once.
  ParametriBaseConci(w.Modello, w.Stato);
  if (BasiFuoriStrati(w.Stato)) {
    MostraMessaggio(TestoSuperficieFuoriStrati() + "...." + std::to_string(numero),
                    kNomeApplicazione, TipoMessaggio::Informazione);
    r.Esito = EsitoRitroso::FuoriStrati;
    return r;
  }

  ModelloAnalisi& m = w.Modello;
  // Without an element 1 there is no strength to vary: the outcome stays Eseguita, with no pairs.
  if (m.AttritoStrati.size() < 2 || m.CoesioneStrati.size() < 2) return r;
  const float kh = p.ModelloSezione.CoefficienteSismicoKh;
  const float kv = p.ModelloSezione.CoefficienteSismicoKv;
  // 100 / 0.5 = 200 steps, so the inclusive loop below tries 201 cohesions, from 100 down to 0.
  const int passiCoesione = static_cast<int>(kCoesioneMassima / kPassoCoesione);
  // 45, 43, ... 1: 23 angles, hence at most 23 pairs.
  for (int phi = kAttritoMassimo; phi >= kAttritoMinimo; phi -= kPassoAttrito) {
    m.AttritoStrati[1] = static_cast<float>(phi * kGradiRadianti);
    for (int j = 0; j <= passiCoesione; ++j) {
      const float c = kCoesioneMassima - static_cast<float>(j) * kPassoCoesione;
      m.CoesioneStrati[1] = c;
      // The trial strength must reach the slice bases before the method runs on them.
      ParametriBaseConciStrati(m, w.Stato, w.PrimoStratoConci, m.AttritoStrati, m.CoesioneStrati);
      const EsitoMetodo e = MetodoQualsiasi(kMetodoJanbu, kh, kv, p, servizi, numero, w);
      if (e.HaRisultato && e.FS > kFsInferiore && e.FS < kFsSuperiore) {
        r.Coppie.push_back({static_cast<float>(phi), c});
        // Cohesion falls with j, so the first hit is the largest; an angle without a hit adds no
        // pair.
        break;
      }
    }
  }
  return r;
}

}  // namespace vardo

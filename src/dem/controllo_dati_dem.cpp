/*
 * Compares the DEM records with the soil layers and copies into them what the layers already hold.
 * Both functions run k from 1 to the last layer and pair layer k with DEM record k, so the two
 * arrays must keep the same order. DatiDEMMancanti only reads and reports, while
 * PreparaDatiDEMStrati resizes the records and writes into them.
 */
#include "dem/controllo_dati_dem.h"

#include "model/array_util.h"
#include "model/lingua.h"

namespace vardo {
namespace {

// Points start at index 1, so a size of 2 means one point. The negated comparisons refuse a NaN as
// well.
bool CurvaCompleta(const std::vector<float>& valori, const std::vector<float>& spostamenti) {
  if (valori.size() < 2 || valori.size() != spostamenti.size()) return false;
  for (std::size_t k = 1; k < valori.size(); ++k)
    if (!(valori[k] >= 0) || !(spostamenti[k] >= 0)) return false;
  return true;
}

double Primo(const std::vector<float>& v) { return v.size() > 1 ? v[1] : 0.0; }

}  // namespace

std::vector<std::string> DatiDEMMancanti(const Progetto& p) {
  std::vector<std::string> righe;
  const long strati = UBound(p.StratiTerreno);
  const std::string datiErrati =
      TestoLingua(30939, "Dati geotecnici aggiuntivi per il metodo DEM non sono corretti.");
  for (long k = 1; k <= strati; ++k) {
    const std::string numero = std::to_string(k);
    const RecordParametriDEM* d = Elemento(p.ParametriDEMStrati, k);
    if (d == nullptr) {
      righe.push_back(TestoLingua(106001, "No DEM data, layer") + " " + numero);
      // With no record there is nothing further to test, so the layer gets this single line.
      continue;
    }
    if (!(Primo(d->RigidezzaNormale) > 0))
      righe.push_back(TestoLingua(30940, "Rigidezza normale errata strato") + " " + numero);
    if (!(Primo(d->RigidezzaTangenziale) > 0))
      righe.push_back(TestoLingua(30941, "Rigidezza tangenziale errata strato") + " " + numero);
    if (!CurvaCompleta(d->Coesione, d->SpostamentiCoesione) ||
        !CurvaCompleta(d->Attrito, d->SpostamentiAttrito))
      righe.push_back(datiErrati + " " + TestoLingua(475, "Strato") + " " + numero);
  }
  return righe;
}

void PreparaDatiDEMStrati(Progetto& p) {
  const long strati = UBound(p.StratiTerreno);
  if (strati < 0) return;
  RedimPreserve(p.ParametriDEMStrati, strati);
  for (long k = 1; k <= strati; ++k) {
    RecordParametriDEM& d = p.ParametriDEMStrati[static_cast<std::size_t>(k)];
    const RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(k)];
    // A curve without a first point is left alone, and DatiDEMMancanti goes on reporting it.
    if (d.Coesione.size() > 1) d.Coesione[1] = s.Coesione;
    if (d.Attrito.size() > 1) d.Attrito[1] = s.AngoloPicco;
  }
}

}  // namespace vardo

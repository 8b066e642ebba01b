/*
 * Pairs each search point with the lowest-factor surface carrying its key, then uses that key, or
 * a surface index, to choose what the section shows. The only link is the text of Etichetta, so
 * the keys built here must match the labels character for character.
 */
#include "reinforced/verifiche_composite_tr.h"

#include <cstddef>

#include "model/array_util.h"
#include "model/numeri.h"

namespace vardo {

namespace {

// The engine's mark of a surface without a valid result.
constexpr float kFsNonValido = 20.0f;
constexpr const char* kNessuno = "--";

std::string Numero(float v, int decimali, char separatore) {
  return TestoArrotondatoPari(static_cast<double>(v), decimali, separatore);
}

}  // namespace

std::vector<RigaVerificaComposita> RigheVerificheComposite(
    const std::vector<RecordSerieVincolo>& serie, const std::vector<RecordSuperficie>& superfici,
    float fsRichiesto, char separatore) {
  std::vector<RigaVerificaComposita> righe;
  for (std::size_t s = 0; s < serie.size(); ++s) {
    const RecordSerieVincolo& sr = serie[s];
    for (std::size_t k = 1; k < sr.Punti.size(); ++k) {
      RigaVerificaComposita r;
      r.Chiave = std::to_string(s) + "*" + std::to_string(k);
      r.X = sr.Punti[k].X;
      r.Y = sr.Punti[k].Y;
      r.Compound = sr.Generata == 0;
      // Each point's search starts afresh, so a point never shows another point's surface.
      float minimo = kFsNonValido;
      for (std::size_t i = 1; i < superfici.size(); ++i) {
        const RecordSuperficie& f = superfici[i];
        // The strict comparison keeps the first of equal surfaces: factors 1.8, 1.3 and 1.3 at
        // indices 4, 7 and 9 leave Indice at 7.
        if (f.Etichetta == r.Chiave && f.Fs < minimo) {
          minimo = f.Fs;
          r.Indice = static_cast<int16_t>(i);
        }
      }
      auto& t = r.Testi;
      t[1] = r.Chiave;
      t[2] = Numero(r.X, 2, separatore) + "/" + Numero(r.Y, 2, separatore);
      t[5] = r.Compound ? " Compound" : " Tieback";
      if (r.Indice > 0) {
        const RecordSuperficie& f = superfici[static_cast<std::size_t>(r.Indice)];
        r.Xc = f.Xc;
        r.Yc = f.Yc;
        r.R = f.R;
        r.Fs = f.Fs;
        r.Soddisfatta = f.Fs > fsRichiesto;
        t[3] = Numero(f.Xc, 2, separatore) + "/" + Numero(f.Yc, 2, separatore) + "/" +
               Numero(f.R, 2, separatore);
        t[4] = Numero(f.Fs, 3, separatore);
        t[6] = std::to_string(r.Indice);
      } else {
        // Without a surface the circle and Fs stay 0 and Soddisfatta stays false; the dashes keep
        // that 0 from being read as a factor.
        t[3] = t[4] = t[6] = kNessuno;
      }
      righe.push_back(std::move(r));
    }
  }
  return righe;
}

bool MostraSuperficiRiga(Progetto& p, const std::string& chiave, bool tutte, long indice) {
  std::vector<RecordSuperficie>& superfici = p.StatoSuperfici.ElencoSuperfici;
  if (UBound(superfici) < 1) return false;
  for (std::size_t i = 1; i < superfici.size(); ++i) {
    RecordSuperficie& f = superfici[i];
    // An empty key must match nothing, or the unlabelled surfaces would all be shown.
    f.Visibile = tutte && !chiave.empty() && f.Etichetta == chiave ? kVero : kFalso;
  }
  // With `tutte` set the index is ignored; index 0, as in a row without a surface, leaves the
  // whole list hidden.
  if (!tutte && indice >= 1 && indice <= UBound(superfici))
    superfici[static_cast<std::size_t>(indice)].Visibile = kVero;
  p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
  return true;
}

}  // namespace vardo

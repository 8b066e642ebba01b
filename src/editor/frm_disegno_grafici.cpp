// The editor's chart commands: the per-slice chart of the current surface (1018), the back
// analysis of the free-form surfaces (790) and the pile results (941).
#include <algorithm>
#include <memory>
#include <optional>

#include "editor/frm_disegno.h"
#include "engine/back_analysis.h"
#include "engine/servizi_sezione.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/utilita_qt.h"
#include "print/frm_back.h"
#include "print/frm_grafico2.h"
#include "shell/guardia_analisi.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"
#include "works/frm_aperture_opere.h"

namespace vardo {

namespace {}  // namespace

// Starts the editor's result views from the command table, checking first where a view needs
// particular data. The slice chart needs a selected surface, numbered from 1. The back analysis
// needs exactly one stratum and gives its dialog a function that works out the result pairs for
// one surface index. The registered commands keep a plain pointer to the editor, so the editor
// must still exist whenever one of them runs.
void FRM_Disegno::MostraGraficoConci() {
  if (progetto().StatoSuperfici.SuperficieCorrente < 1) {
    MostraMessaggio(TestoLingua(811, "Selezionare prima una superficie."), TitoloProgramma(),
                    TipoMessaggio::Informazione);
    return;
  }
  grafico2& g = MostraGrafico2(principale_ ? static_cast<QWidget*>(principale_) : this);
  RegistraFinestraSecondaria(FinestraSecondaria::grafico2, &g);
}

void FRM_Disegno::MostraAnalisiARitroso() {
  Progetto& p = progetto();
  const long strati = UBound(p.StratiTerreno);
  if (strati < 1) return;
  // An empty model has already returned without a message, so past this test exactly one stratum
  // is left.
  if (strati >= 2) {
    MostraMessaggio(TestoLingua(791, "L'analisi a ritroso richiede un solo strato."),
                    TitoloProgramma(), TipoMessaggio::Informazione);
    return;
  }
  // Shared ownership lets the source below keep the services alive for as long as its holder keeps
  // the function.
  auto servizi = std::make_shared<ServiziQualsiasi>();
  servizi->Fattori = FattoriDaUnita(unitaVisualizzazione());
  servizi->Sezione = ServiziSezioneProgetto();
  // An engine already set in MotoreRitroso takes precedence; the built-in calculation is only the
  // fallback.
  FRM_back::SorgenteCoppie sorgente = MotoreRitroso;
  if (!sorgente) {
    sorgente = [servizi](int16_t k) -> std::optional<std::vector<CoppiaRitroso>> {
      LavoroQualsiasi lavoro;
      RisultatoRitroso r = AnalisiARitroso(progetto(), *servizi, k, lavoro);
      // An empty optional tells the caller that the analysis did not run, which differs from a run
      // with no pairs.
      if (r.Esito != EsitoRitroso::Eseguita) return std::nullopt;
      return std::move(r.Coppie);
    };
  }
  // The clamp turns a negative bound into a count of 0.
  const auto superfici =
      static_cast<int16_t>(std::max<long>(0, UBound(p.ModelloSezione.SuperficiQualsiasi)));
  auto* f = new FRM_back(superfici, std::move(sorgente),
                         principale_ ? static_cast<QWidget*>(principale_) : this);
  f->Guardia = [] { return std::make_shared<GuardiaAnalisi>(); };
  f->exec();
}

void RegistraComandiGrafici(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoGraficoConci, [e] { e->MostraGraficoConci(); });
  t.Registra(kComandoAnalisiARitroso, [e] { e->MostraAnalisiARitroso(); });
  t.Registra(kComandoRisultatiPali, [e] {
    MostraRisultatiPali(progetto(), e->Principale() ? static_cast<QWidget*>(e->Principale()) : e,
                        [e] { e->Canvas_Paint_redraw(); });
  });
}

}  // namespace vardo

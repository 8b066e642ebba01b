// The soil data of the section: command 257 opens the layer editor of the slope's kind, then
// refreshes the ribbon's stratum lists.

#include "dem/frm_demout.h"
#include "dem/frm_geotecdem.h"
#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "shell/tabella_comandi.h"
#include "soils/frm_geotec.h"
#include "soils/frm_geotec_rock.h"
#include "soils/frm_geotecincrementopneutre.h"
#include "soils/salva_dati_strati.h"

namespace vardo {

void RegistraComandiTerreni(FRM_Disegno& editor) {
  // Every committed change of the soil data can be undone.
  InstallaFotografiaAnnulla([](Progetto& p) { SalvaStatoAnnulla(statiAnnulla(), p); });
  FRM_GEOTEC::ImpostaApriSovrapressione([](QWidget* genitore, Progetto& p, int16_t strato) {
    FRM_GEOTECINCREMENTOPNEUTRE finestra(p, strato, genitore);
    finestra.exec();
  });
  FRM_GEOTEC::ImpostaApriDatiDEM([](QWidget* genitore, Progetto& p) {
    FRM_GEOTECDEM finestra(p, 0, genitore);
    finestra.exec();
  });
  FRM_Disegno* e = &editor;
  editor.FinestraDEM = [e] {
    FRM_DEMOUT finestra(progetto(), e);
    finestra.exec();
  };
  tabellaComandi().Registra(kComandoTerreni, [e] {
    Progetto& p = progetto();
    if (p.ModelloSezione.TipoTerreno != 0) {
      FRM_GEOTEC_ROCK finestra(p, e);
      finestra.exec();
    } else {
      FRM_GEOTEC finestra(p, e);
      finestra.exec();
    }
    // The layers decide the boundary lines: the ribbon's stratum lists follow them.
    e->UpdateLayer();
  });
}

}  // namespace vardo

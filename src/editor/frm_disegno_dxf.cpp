// The editor's DXF commands: a new section from the layers of a drawing (254) and the export
// of the drawn section (304).
#include <QCoreApplication>

#include "editor/esporta_sezione_dxf.h"
#include "editor/frm_disegno.h"
#include "exchange/cdxf.h"
#include "exchange/esporta_dxf.h"
#include "exchange/frm_loaddxf.h"
#include "exchange/sezione_dxf.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/utilita_qt.h"
#include "render/disegna_sezione.h"
#include "render/eco_dxf.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// On Linux names are case-sensitive: the pattern takes both spellings of the extension.
constexpr const char* kFiltroApriDxf = "File DXF (*.DXF *.dxf)|*.DXF;*.dxf";
constexpr const char* kFiltroSalvaDxf = "AutoCAD DXF (*.dxf)|*.dxf";

std::string NomeProposto(const std::string& progetto) {
  return (progetto.size() >= 4 ? progetto.substr(0, progetto.size() - 4) : progetto) + ".dxf";
}

}  // namespace

void FRM_Disegno::Apri_DXF() {
  Progetto& p = progetto();
  const Flag modificato = p.ProgettoModificato;
  Salva_YesNo(p.ProgettoModificato);
  if (p.ProgettoModificato == kVero) return;
  // "No" at the save question gave the project up for the new section only: while none
  // replaces it, its changes are still unsaved.
  const auto rinuncia = [&p, modificato] { p.ProgettoModificato = modificato; };
  std::string nome;
  int16_t posizione = 0;
  if (!Aprifile(nome, kFiltroApriDxf, posizione) || nome.empty()) return rinuncia();
  if (!SembraFileDxf(nome)) {
    MostraMessaggio(TestoLingua(kTestoNonDxf, "The file is not a DXF drawing:") + "\n" + nome,
                    TitoloProgramma(), TipoMessaggio::Avviso);
    return rinuncia();
  }
  // The layers are read into a new project; the open one is replaced only by a whole section.
  Progetto nuovo = ProgettoNuovoDiAppoggio(p);
  {
    FRM_LoadDXF dialogo(nuovo, dxfEsportazione(), this);
    dialogo.NomeFileDXF = nome;
    dialogo.exec();
    if (!dialogo.Importato()) return rinuncia();
  }
  Flag nienteDaSalvare = kFalso;
  Nuovo(nienteDaSalvare);
  nuovo.NomeFileProgetto = p.NomeFileProgetto;
  p = std::move(nuovo);
  // Built here and saved nowhere: the next new project or import asks first.
  p.ProgettoModificato = kVero;
  p.ZoomVista = 0.0f;
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  AdattaScalaCanvas();
  Canvas_Paint_redraw();
  Inizializza();
}

bool EsportaSezioneDxf(SuperficieDisegno& superficie, Progetto& p, Preferenze& pref,
                       cDxf& scrittore, const std::string& percorso,
                       const std::function<void()>& dopoPassata) {
  // The echo goes to the writer this export opens, whatever port was installed.
  PortaDxf* precedente = InstallaDxfEsportazione(&scrittore);
  const bool scritto = EsportaDxf(
      scrittore, percorso,
      [&]() -> std::string {
        if (!(pref.Generali.AltezzaTestoDXF > 0.0f)) pref.Generali.AltezzaTestoDXF = 0.6f;
        ImpostazioniDisegno imp;
        imp.SpessoreLinee = pref.Generali.SpessoreLinee;
        imp.MostraQuoteProgressive = pref.Visualizzazione.MostraQuoteProgressive;
        imp.MostraScalaQuote = pref.Visualizzazione.MostraScalaQuote;
        imp.MostraLegendaStrati = pref.Visualizzazione.MostraLegendaStrati;
        imp.AltezzaTestoDXF = pref.Generali.AltezzaTestoDXF;
        imp.AltezzaTestoDXFCorrente = pref.Generali.AltezzaTestoDXF;
        const EsitoDisegno esito = DisegnaSezione(superficie, p, imp, -1, -1, 0.0f, 0.0f, 1.0f);
        // The lines the section import reads back, as polylines on its layers.
        ScriviPolilineeSezione(scrittore, p);
        if (dopoPassata) dopoPassata();
        return esito.Completo() ? std::string() : esito.guasti.front().strato;
      },
      TabellaLayerSezione(p));
  InstallaDxfEsportazione(precedente);
  return scritto;
}

bool FRM_Disegno::EsportaDisegnoDxf(const std::string& percorso) {
  return EsportaSezioneDxf(Canvas->Superficie(), progetto(), preferenze(), dxfEsportazione(),
                           percorso, [this] { Canvas_Paint_redraw(); });
}

void RegistraComandiDxf(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoImportaDxf, [e] { e->Apri_DXF(); });
  t.Registra(kComandoEsportaDxf, [e] {
    RichiestaDialogoFile r;
    r.salva = true;
    r.filtro = kFiltroSalvaDxf;
    r.nomeFile = NomeProposto(progetto().NomeFileProgetto);
    const std::string scelto = SalvaFileDialogo(e, r);
    QCoreApplication::processEvents();
    if (scelto.empty()) return;
    e->EsportaDisegnoDxf(scelto);
  });
}

}  // namespace vardo

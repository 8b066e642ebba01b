// The design window's printing, report and DXF commands: the printer set-up (216), the print
// preview of the typology (217), the report (302), the DXF export (304), the geometry page's
// DXF import and the result charts' preview entry.
#include <QCoreApplication>
#include <QMenu>

#include "exchange/cdxf.h"
#include "exchange/esporta_dxf.h"
#include "model/archivio_impostazioni.h"
#include "model/cobj.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"
#include "print/frm_anteprima.h"
#include "print/frm_preview.h"
#include "print/frm_setupprinter.h"
#include "print/sorgente_anteprima.h"
#include "print/stampante_corrente.h"
#include "reinforced/dxf_tr.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/relazione_comando_tr.h"
#include "render/eco_dxf.h"
#include "report/frm_esporta_relazione.h"
#include "shell/stato_shell.h"

namespace vardo {

namespace {

constexpr const char* kFiltroImportaDxf = "File Drawing Interchange Format (*.dxf)|*.dxf";
constexpr const char* kFiltroEsportaDxf = "Dxf file Drawing Interchange Format (*.dxf)|*.dxf";

// One command of this file at a time: a command whose dialog or events are still running
// refuses a second one.
class Esclusivo {
 public:
  explicit Esclusivo(bool& occupato) : occupato_(occupato), preso_(!occupato) {
    if (preso_) occupato_ = true;
  }
  ~Esclusivo() {
    if (preso_) occupato_ = false;
  }
  bool Preso() const { return preso_; }

 private:
  bool& occupato_;
  bool preso_;
};

}  // namespace

void FRM_TIPOLOGIE_TERRARINFORZATA::RegistraComandiStampa() {
  AnteprimaGrafico = [](Chart& grafico, QWidget* genitore) {
    MostraAnteprimaGrafico(grafico, genitore);
  };
  Comandi.Registra(216, [this] { ImpostaStampante(); });
  Comandi.Registra(217, [this] { AnteprimaStampa(); });
  Comandi.Registra(302, [this] { CreaRelazione(); });
  Comandi.Registra(304, [this] { DXF_Esporta(); });
  if (mnuprintpreview)
    connect(mnuprintpreview, &QMenu::triggered, this, [this] { mnupreview_Click(); });
}

void FRM_TIPOLOGIE_TERRARINFORZATA::ImpostaStampante() {
  ScaricaAnteprima();
  DeselezionaOggetti(p_.CollezioneOggetti);
  MostraSetupPrinter(this);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::AnteprimaStampa() {
  const Esclusivo guardia(comandoInCorso_);
  if (!guardia.Preso()) return;
  StatoAnteprima& a = statoAnteprima();
  a.TipologiaAnteprima = variabiliFinestraTR().TipologiaCorrente;
  // A preview left on the slope section is built again for the typology.
  if (a.SorgenteAnteprima.empty()) ScaricaAnteprima();
  a.SorgenteAnteprima = kSorgenteTerraRinforzata;
  DeselezionaOggetti(p_.CollezioneOggetti);
  if (stampanteCorrente().Orientamento() == 1) {
    if (SuggerimentoOrientamento()) SuggerimentoOrientamento()();
    // Built again, so that it takes the orientation the tip may have changed.
    ScaricaAnteprima();
  }
  CaricaAnteprima(this).exec();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CreaRelazione() {
  const Esclusivo guardia(comandoInCorso_);
  if (!guardia.Preso()) return;
  const int16_t t = variabiliFinestraTR().TipologiaCorrente;
  const RecordOpzioniRelazione& opzioni = preferenze().Relazione;
  const DocumentiRelazioneTR documenti = DocumentiRelazioneProgramma(
      QCoreApplication::applicationFilePath().toStdString(), CartellaDati,
      archivioImpostazioni().Leggi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "language",
                                   ""),
      opzioni.CenniTeoriciRelazione == 1);
  const CapitoliRelazioneTR capitoli = CapitoliRelazione.Dati || CapitoliRelazione.Risultati
                                           ? CapitoliRelazione
                                           : CapitoliRelazioneTRProgramma(documenti);
  ScriviInFinestraRelazione([&](ControlloTesto& testo, FinestraRelazioneCalcolo& porta) {
    const ScritturaRelazione scrittura;
    if (!scrittura.Presa()) return;
    // Events run while the report is written: the typology is read from a copy.
    const Progetto copia = p_;
    ContestoRelazioneTR c = ContestoRelazioneCorrente(testo, SeparatoreDecimaleUtente());
    ScriviRelazioneTR(c, copia, t, capitoli, &porta, [] { QCoreApplication::processEvents(); });
  });
}

int FRM_TIPOLOGIE_TERRARINFORZATA::DXF_Esporta() {
  const Esclusivo guardia(comandoInCorso_);
  if (!guardia.Preso()) return 0;
  RichiestaDialogoFile r;
  r.salva = true;
  r.filtro = kFiltroEsportaDxf;
  r.nomeFile = NomeDxfPropostoTR(p_.NomeFileProgetto);
  const std::string scelto = SalvaFileDialogo(this, r);
  if (scelto.empty()) return 0;
  cDxf& scrittore = dxfEsportazione();
  // The echo goes to the writer this export opens, whatever port was installed.
  PortaDxf* precedente = InstallaDxfEsportazione(&scrittore);
  EsportaDxf(scrittore, scelto, [this]() -> std::string {
    DisegnaTipologia(statoAnteprima().CombinazioneVisualizzata, 0, kVero);
    return {};
  });
  InstallaDxfEsportazione(precedente);
  return 0;
}

void FRM_TIPOLOGIE_TERRARINFORZATA::PushButton_Importa_File_Click() { ImportaFile_dxf(); }

void FRM_TIPOLOGIE_TERRARINFORZATA::ImportaFile_dxf() {
  const Esclusivo guardia(comandoInCorso_);
  if (!guardia.Preso() || !Fg2) return;
  RichiestaDialogoFile r;
  r.filtro = kFiltroImportaDxf;
  const std::string nome = ApriFileDialogo(this, r);
  if (nome.empty() || EsisteFile(nome) == kFalso) return;
  // The file is read before anything is asked or emptied: one that cannot be read, or holds no
  // polyline, leaves the layers and the combinations as they are.
  const std::optional<std::vector<PuntoDxf>> vertici = LeggiProfiloDxfTR(nome);
  if (!vertici) return;
  if (portaUtente().Domanda(
          TestoLingua(30985, "Attenzione i dati inseriti andranno persi. Continuare?"), {}, true) !=
      Risposta::Si)
    return;
  AzzeraRinforzi();
  for (int riga = 1; riga < Fg2->Rows(); ++riga)
    for (int colonna = 1; colonna < Fg2->Cols(); ++colonna)
      Fg2->SetTextMatrix(riga, colonna, QString());
  const int n = static_cast<int>(vertici->size());
  // Every vertex is kept: the grid grows for a long polyline, with a blank row below it.
  if (Fg2->Rows() < n + 2) Fg2->SetRows(n + 2);
  const char separatore = SeparatoreDecimaleUtente();
  for (int i = 1; i <= n; ++i) {
    const PuntoDxf& v = (*vertici)[static_cast<std::size_t>(i - 1)];
    Fg2->SetTextMatrix(i, 1, QString::number(i));
    Fg2->SetTextMatrix(i, 2, QString::fromStdString(TestoCoordinataDxfTR(v.x, separatore)));
    Fg2->SetTextMatrix(i, 3, QString::fromStdString(TestoCoordinataDxfTR(v.y, separatore)));
  }
}

void FRM_TIPOLOGIE_TERRARINFORZATA::mnupreview_Click() {
  try {
    if (!GraficoRisultati || !AnteprimaGrafico) return;
    if (Chart* grafico = GraficoRisultati(variabiliFinestraTR().GraficoAnteprima))
      AnteprimaGrafico(*grafico, this);
  } catch (...) {
    // A chart that cannot be previewed leaves the window as it was.
    RegistraPassoFallito("mnupreview_Click");
  }
}

}  // namespace vardo

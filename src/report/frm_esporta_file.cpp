// The report window's file commands: open, save, save as, export.
#include <QApplication>
#include <QFileInfo>
#include <QPrinter>

#include "model/formato_file.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/salva_relazione.h"
#include "report/frm_esporta.h"

namespace vardo {

namespace {

// The hourglass for the life of one file operation.
struct Clessidra {
  // Qt keeps override cursors on a stack, so the push here needs exactly one pop. The destructor
  // does it on whatever way the block is left, and a copy would pop twice. The callers put the
  // object in an inner block, so that the normal cursor is back before a message is shown.
  Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Clessidra() { QApplication::restoreOverrideCursor(); }
  Clessidra(const Clessidra&) = delete;
  Clessidra& operator=(const Clessidra&) = delete;
};

}  // namespace

void FRM_ESPORTA::ApriDocumento() {
  CmDialog1.filtro = kFiltroDocumenti;
  CmDialog1.voceFiltro = 0;
  CmDialog1.suffissoPredefinito.clear();
  const std::string nome = ApriFileDialogo(this, CmDialog1);
  if (nome.empty()) return;
  CmDialog1.nomeFile = nome;
  const FormatoDocumento f = FormatoDaEstensione(nome);
  // These formats are told by the name's extension and refused before the load, so the present
  // document and the caption stay.
  if (f == FormatoDocumento::Txm || f == FormatoDocumento::Pdf || f == FormatoDocumento::Css) {
    MostraMessaggio(TestoLingua(97910, "Documents in this format cannot be opened:") + " " + nome,
                    {}, TipoMessaggio::Avviso);
    return;
  }
  EsitoTesto esito;
  {
    Clessidra c;
    esito = TXTextControl1.Carica(nome, PosizioneCaricamento::Sostituisci, f);
  }
  // The caption follows a successful load only; a failed one has told its reason.
  if (esito == EsitoTesto::Ok) {
    setWindowTitle(QFileInfo(QString::fromStdString(nome)).fileName());
    modificheAMano_ = false;
  }
}

// True means that the report has been written. A cancel, a refused name and a failed write all
// give false and leave modificheAMano_ set, which ChiediSalvataggio relies on to hold its caller
// back.
bool FRM_ESPORTA::SalvaDocumento() {
  CmDialog1.filtro = kFiltroDocumenti;
  CmDialog1.voceFiltro = 0;
  CmDialog1.suffissoPredefinito.clear();
  const std::string nome = SalvaFileDialogo(this, CmDialog1);
  if (nome.empty()) return false;
  CmDialog1.nomeFile = nome;
  if (NomeRifiutatoDaSalva(nome)) {
    MostraMessaggio(TestoLingua(97911, "File name invalid"), {}, TipoMessaggio::Informazione);
    return false;
  }
  EsitoSalvataggio e;
  {
    Clessidra c;
    e = SalvaRelazione(TXTextControl1, nome);
  }
  if (!e.riuscito) {
    MostraMessaggio(e.errore, {}, TipoMessaggio::Errore);
    return false;
  }
  modificheAMano_ = false;
  return true;
}

std::string FRM_ESPORTA::GetSaveFileName(RichiestaDialogoFile& cmdlg, int16_t filterI) {
  cmdlg.titolo = TestoLingua(97912, "Save As");
  cmdlg.filtro = kFiltroDocumenti;
  cmdlg.voceFiltro = filterI;
  cmdlg.suffissoPredefinito = "doc";
  // Emptied first, so the dialog does not start from the name of an earlier command. After a
  // cancel the request holds an empty name, and FileSaveAsProc then saves nothing.
  cmdlg.nomeFile.clear();
  cmdlg.nomeFile = SalvaFileDialogo(this, cmdlg);
  return cmdlg.nomeFile;
}

void FRM_ESPORTA::FileSaveAsProc(int16_t filterI) {
  const std::string nome = GetSaveFileName(CmDialog1, filterI);
  if (!nome.empty()) SaveFile(nome);
}

void FRM_ESPORTA::SaveFile(const std::string& nomeFile) {
  EsitoSalvataggio e;
  {
    Clessidra c;
    e = SalvaRelazione(TXTextControl1, nomeFile);
  }
  if (!e.riuscito) {
    MostraMessaggio(e.errore, {}, TipoMessaggio::Errore);
    return;
  }
  setWindowTitle(QString::fromStdString(nomeFile));
  modificheAMano_ = false;
}

std::string FRM_ESPORTA::GetExportFileName(RichiestaDialogoFile& cmdlg) {
  cmdlg.titolo = TestoLingua(97913, "Export");
  cmdlg.filtro = kFiltroEsporta;
  cmdlg.voceFiltro = 0;
  cmdlg.suffissoPredefinito = "pdf";
  cmdlg.nomeFile.clear();
  cmdlg.nomeFile = SalvaFileDialogo(this, cmdlg);
  return cmdlg.nomeFile;
}

void FRM_ESPORTA::FileExportProc() {
  const std::string nome = GetExportFileName(CmDialog1);
  if (!nome.empty()) ExportFile(nome);
}

// Writes through the same SalvaRelazione as a save, but leaves the caption and modificheAMano_
// alone: a report that was merely exported still counts as unsaved when ChiediSalvataggio runs.
void FRM_ESPORTA::ExportFile(const std::string& nomeFile) {
  EsitoSalvataggio e;
  {
    Clessidra c;
    e = SalvaRelazione(TXTextControl1, nomeFile);
  }
  if (!e.riuscito) MostraMessaggio(e.errore, {}, TipoMessaggio::Errore);
}

void FRM_ESPORTA::FilePrint(TextControl& documento) {
  QPrinter stampante(QPrinter::HighResolution);
  RichiestaStampa r;
  // The request starts out as the whole document in one copy: with 5 pages both the allowed range
  // and the chosen one are 1 to 5. What r holds after the dialog is what gets printed.
  r.minima = r.daPagina = 1;
  r.massima = r.aPagina = documento.NumeroPagine();
  r.copie = 1;
  // A cancel is the user's choice, not an error: nothing to tell.
  if (!DialogoStampa(this, stampante, r)) return;
  EsitoSalvataggio e;
  {
    Clessidra c;
    e = StampaRelazione(documento, stampante, r.daPagina, r.aPagina, r.copie, windowTitle());
  }
  if (!e.riuscito) MostraMessaggio(e.errore, {}, TipoMessaggio::Errore);
}

// Tells the caller whether it may go on and lose the present text. Yes counts only if the save
// succeeds, so a cancel in the save dialog stops the caller too; No lets it go on, and other
// answers stop it.
bool FRM_ESPORTA::ChiediSalvataggio() {
  if (!modificheAMano_) return true;
  switch (portaUtente().Domanda(TestoLingua(94726,
                                            "The report has changes that have not been "
                                            "saved. Save them first?"),
                                windowTitle().toStdString(), true)) {
    case Risposta::Si:
      return SalvaDocumento();
    case Risposta::No:
      return true;
    default:
      return false;
  }
}

}  // namespace vardo

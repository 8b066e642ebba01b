// The delete commands of the section editor (the picked object, every element of a kind, all
// raster images) and the raster commands: import, calibration, the raster tool.
#include <QEvent>
#include <QMenu>
#include <QTabWidget>

#include "editor/comandi_opere.h"
#include "editor/frm_calibrazione_raster.h"
#include "editor/frm_disegno.h"
#include "editor/modo_comando.h"
#include "model/annulla.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

constexpr int kSchedaOpere = 3;
constexpr int kSchedaCarichi = 4;
constexpr int kIdRimossi = 934;
constexpr int kIdDomandaElimina = 31018;
// Both extensions in any case: scans often come with upper-case names.
constexpr const char* kFiltroImmagini =
    "Windows Bitmap (*.[bB][mM][pP])|*.[bB][mM][pP]|File (*.[jJ][pP][gG])|*.[jJ][pP][gG]";

}  // namespace

// EliminaOggettoScelto decides what goes: the picked object, or the image or test whose index it
// is given. The object count is read before and after, because only a removal from
// CollezioneOggetti makes the picks held by the editor stale; when it is unchanged they are kept.
void FRM_Disegno::mnuelimina_Click() {
  Progetto& p = progetto();
  const long oggetti = p.CollezioneOggetti.Count();
  EliminaOggettoScelto(p, ImmagineCorrente, ProvaCorrente);
  if (p.CollezioneOggetti.Count() != oggetti) AzzeraOggettiPresi();
  Canvas_Paint_redraw();
  // Taken after the deletion, so the snapshot holds the project without the object.
  SalvaStatoAnnulla();
}

// The undo list is handed to SvuotaElenco, which is why neither this method nor the menu handlers
// that call it take a snapshot. elenco must be the integer value of an ElencoDaSvuotare, since it
// is cast back unchecked.
void FRM_Disegno::SvuotaTutti(int elenco, bool avvisa) {
  Progetto& p = progetto();
  SvuotaElenco(p, static_cast<ElencoDaSvuotare>(elenco), statiAnnulla());
  // A page left showing the removed rows would write them back at its next Apply.
  const int scheda = TabControl ? TabControl->currentIndex() : -1;
  // Without a TabControl the index is -1, which matches neither page. Other pages are left alone.
  if (scheda == kSchedaOpere || scheda == kSchedaCarichi) CambioPagina(scheda);
  if (avvisa)
    MostraMessaggio(TestoLingua(kIdRimossi, ""), TitoloProgramma(), TipoMessaggio::Informazione);
}

void FRM_Disegno::mnudeltemuri_Click() {
  SvuotaTutti(static_cast<int>(ElencoDaSvuotare::Muri), true);
}
void FRM_Disegno::mnudeleteterre_Click() {
  SvuotaTutti(static_cast<int>(ElencoDaSvuotare::TerreRinforzate), true);
}
void FRM_Disegno::mnudeltepali_Click() {
  SvuotaTutti(static_cast<int>(ElencoDaSvuotare::Pali), true);
}
void FRM_Disegno::mnudeltetiranti_Click() {
  SvuotaTutti(static_cast<int>(ElencoDaSvuotare::Tiranti), true);
}
void FRM_Disegno::mnudeleteallad_Click() {
  SvuotaTutti(static_cast<int>(ElencoDaSvuotare::CarichiDistribuiti), true);
}
void FRM_Disegno::mnudeleteallload_Click() {
  SvuotaTutti(static_cast<int>(ElencoDaSvuotare::CarichiConcentrati), true);
}
void FRM_Disegno::mnudeleteprove_Click() {
  // Cleared before the list is emptied, so the index of a removed test is not in use while
  // SvuotaTutti runs.
  ProvaCorrente = 0;
  SvuotaTutti(static_cast<int>(ElencoDaSvuotare::Prove), true);
}
void FRM_Disegno::mnudeletecolonne_Click() {
  SvuotaTutti(static_cast<int>(ElencoDaSvuotare::ColonneStratigrafiche), true);
}

void FRM_Disegno::Mnu_Strumenti_Cancella_Bmp() {
  // An empty list only redraws: no snapshot of an unchanged project.
  if (UBound(progetto().ImmaginiRaster) > 0)
    SvuotaTutti(static_cast<int>(ElencoDaSvuotare::Immagini), false);
  // Zero means no current image: mnuraster_Click refuses an index below 1. These resets also run
  // when the list was already empty.
  ImmagineCorrente = 0;
  ManigliaCorrente = 0;
  // The null QImage replaces the background picture, which the canvas holds apart from the
  // project's records.
  Canvas->ImpostaImmagineSfondo(QImage());
  Canvas_Paint_redraw();
}

void FRM_Disegno::ModificaRaster_Click() {
  ModoComando = kModoRaster;
  // Works as a toggle between 0 and -1: the first call gives -1, the next gives 0 again.
  ModificaRaster = ModificaRaster == 0 ? -1 : 0;
  Canvas_Paint_redraw();
}

// Builds the dialog from the image's record and returns it hidden, so the caller chooses between
// show() and exec(). The index is not checked here: it must be an existing 1-based position in
// ImmaginiRaster.
FRM_Calibrazione_Raster* FRM_Disegno::ApriCalibrazione(int16_t immagine) {
  const RecordImmagineRaster& r = progetto().ImmaginiRaster[static_cast<std::size_t>(immagine)];
  // One calibration at a time: a new one replaces a dialog left open after an import.
  if (calibrazione_) calibrazione_->close();
  auto* d = new FRM_Calibrazione_Raster(this);
  d->setAttribute(Qt::WA_DeleteOnClose, true);
  // The dialog disposes of itself, on a close or once finished is emitted. Callers must not delete
  // it or keep the returned pointer after that.
  connect(d, &QDialog::finished, d, &QObject::deleteLater);
  d->Xro = static_cast<float>(r.Ancoraggio.X);
  d->Yro = static_cast<float>(r.Ancoraggio.Y);
  d->RWidth = static_cast<float>(r.Larghezza);
  d->Imagex = immagine;
  d->Percorso = r.Percorso;
  d->Ridisegna = [this] { Canvas_Paint_redraw(); };
  calibrazione_ = d;
  // A replaced dialog can be destroyed after calibrazione_ already points to its successor. The
  // comparison keeps the old one from clearing the new pointer; d is only compared here, not
  // dereferenced, because the object is being destroyed.
  connect(d, &QObject::destroyed, this, [this, d] {
    if (calibrazione_ == d) calibrazione_ = nullptr;
  });
  return d;
}

void FRM_Disegno::Mnu_ImportRaster() {
  RichiestaDialogoFile r;
  r.filtro = kFiltroImmagini;
  const std::string percorso = ApriFileDialogo(this, r);
  // A cancelled dialog and a file that does not exist both end here, before the project is
  // touched.
  if (percorso.empty() || EsisteFile(percorso) == kFalso) return;
  const ScalaUtente s = Canvas->Scala();
  // The point given is the left end of the view's edge opposite Top. With Left 0, Top 20 and
  // Height -20 it is (0, 0).
  const long n = ImportaImmagine(progetto(), percorso, s.Left, s.Top + s.Height);
  Canvas_Paint_redraw();
  FRM_Calibrazione_Raster* d = ApriCalibrazione(static_cast<int16_t>(n));
  // Shown without blocking, so the command returns while the calibration is still open;
  // mnuraster_Click uses exec() and redraws after the dialog has ended.
  d->show();
  Canvas_Paint_redraw();
}

void FRM_Disegno::mnuraster_Click() {
  if (ImmagineCorrente < 1 || ImmagineCorrente > UBound(progetto().ImmaginiRaster)) return;
  ApriCalibrazione(ImmagineCorrente)->exec();
  Canvas_Paint_redraw();
}

// The question belongs to this path only: mnuelimina_Click deletes without asking.
void FRM_Disegno::Canvas_Elimina() {
  if (ChiediSiNo(TestoLingua(kIdDomandaElimina, "Eliminare l'oggetto selezionato?"),
                 TitoloProgramma()))
    mnuelimina_Click();
}

void FRM_Disegno::RegistraComandiElimina() {
  // The tests tool offers the removal of every test and of every test's strata.
  mnuprovecolonne = new QMenu(this);
  mnuprovecolonne->setObjectName("mnuprovecolonne");
  // Stores the text id twice, as the provisional caption and in kProprietaIdTesto. Submenus carry
  // the property on their menuAction(), the action that stands for them in the parent menu.
  auto voce = [this](QMenu* menu, const char* nome, int id, void (FRM_Disegno::*azione)()) {
    QAction* a = menu->addAction(QString::number(id));
    a->setObjectName(nome);
    a->setProperty(kProprietaIdTesto, id);
    connect(a, &QAction::triggered, this, azione);
  };
  QMenu* prove = mnuprovecolonne->addMenu(QStringLiteral("1066"));
  prove->setObjectName("mnuprove");
  prove->menuAction()->setProperty(kProprietaIdTesto, 1066);
  voce(prove, "mnudeleteprove", 1067, &FRM_Disegno::mnudeleteprove_Click);
  QMenu* colonne = mnuprovecolonne->addMenu(QStringLiteral("1068"));
  colonne->setObjectName("mnucolonne");
  colonne->menuAction()->setProperty(kProprietaIdTesto, 1068);
  voce(colonne, "mnudeletecolonne", 1069, &FRM_Disegno::mnudeletecolonne_Click);

  // The handlers capture this, so the editor must be alive whenever one of these commands runs.
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoInserisciImmagini, [this] { Mnu_ImportRaster(); });
  t.Registra(kComandoEliminaImmagini, [this] { Mnu_Strumenti_Cancella_Bmp(); });
  t.Registra(kComandoCalibraImmagini, [this] { ModificaRaster_Click(); });
}

}  // namespace vardo

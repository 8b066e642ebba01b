// The editor's small aids: the notification pop-ups and their item clicks, the drawing-aids
// dialog behind command 414 and the status bar, the help command, the maker's contact page, the
// window search by tag, the open of an existing project file and the action that leaves the
// current tool.

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QUrl>
#include <QUrlQuery>

#include "editor/frm_aiutidisegno.h"
#include "editor/frm_disegno.h"
#include "editor/frm_popup_notifiche.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/indirizzo_web.h"
#include "shell/barra_stato.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// Gives the looked-up text as a QString, the type the menus and pop-up items below work with; a
// call without a default passes an empty one.
QString T(int32_t id, const char* predefinito = "") {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// Each body, link and caption of a pop-up ends with a line break.
QString Riga(const QString& s) { return s + "\n"; }

// One row serves both ends of the new-project pop-up: PopupTerreRinforzate draws a button from it
// and PopupControl_ItemClick finds the mode again by the same id.
struct ModoNuovoProgetto {
  int id;
  int32_t testo;  // the caption's text id
  const char* didascalia;
  int32_t modo;
};
// The ids must stay unique and clear of 3, 4, 5 and kIdChiudi, because the click handler tests
// those before it searches this table.
constexpr ModoNuovoProgetto kModiNuovoProgetto[] = {
    {10001, 106051, "Standard version", kModoStandard},
    {10002, 106052, "Professional version", kModoProfessionale},
    {10003, 106053, "Vardo/BK-Geotechnical section", kModoSezioni},
    {10004, 106054, "Vardo/DTV-Mechanically Reinforced Earth", kModoTerreRinforzate},
};

// The language code of the contact page, whatever the case: the codes the program uses and
// the long names of older settings.
std::string CodicePagina(const std::string& lingua) {
  // Trimming and lowering come first, so " England " becomes "england" and gives "en". Every code
  // not matched below, the empty one included, ends as "it".
  const std::string c = QString::fromStdString(lingua).trimmed().toLower().toStdString();
  if (c == "en" || c == "england") return "en";
  if (c == "es" || c == "spagna") return "es";
  if (c == "ro" || c == "romeno") return "ro";
  return "it";
}

}  // namespace

// Zero means that the mode has no topic of its own; ArgomentoGuidaF1Editor relies on it to go on
// to the side-panel page.
int32_t ArgomentoGuidaPerModo(int32_t modo) {
  if (modo == kModoSezioni) return 800;
  if (modo == kModoTerreRinforzate) return 1680;
  return 0;
}

// The mode wins over the page: with kModoSezioni, page 5 still gives 800 and not kGuidaRicerca.
int32_t ArgomentoGuidaF1Editor(int32_t modo, int scheda) {
  if (const int32_t m = ArgomentoGuidaPerModo(modo); m != 0) return m;
  // The side-panel pages: centre grid, constraints and analysis options belong to the search,
  // the summary to the results; the rest to drawing the section.
  switch (scheda) {
    case 2:
    case 5:
    case 6:
      return kGuidaRicerca;
    case 7:
      return kGuidaRisultati;
    default:
      return kGuidaEditor;
  }
}

// Must run before any pop-up method, since those dereference PopupControl without a check. It is
// meant for one call: a second would build another pop-up and menu and wrap the NascondiMenu hook
// again.
void FRM_Disegno::InstallaAiuti() {
  // The pop-up and the F1 help hang on the main window when there is one, and on the editor itself
  // otherwise.
  QWidget* ospite = principale_ ? static_cast<QWidget*>(principale_) : static_cast<QWidget*>(this);
  PopupControl = new PopupNotifiche(ospite);
  connect(PopupControl, &PopupNotifiche::VoceCliccata, this,
          [this](int indice, int id) { PopupControl_ItemClick(indice, id); });
  Agganci.PopupTerreRinforzate = [this] { PopupTerreRinforzate(); };
  PopupNuovoProgetto = [this] { PopupTerreRinforzate(); };

  mnuesci = new QMenu(this);
  mnuesci->setObjectName("mnuesci");
  mnuescicomando = mnuesci->addAction(QString());
  mnuescicomando->setObjectName("mnuescicomando");
  connect(mnuescicomando, &QAction::triggered, this, [this] { mnuescicomando_Click(); });
  // The hook set earlier is moved into the new one and runs first; assigning over it would lose
  // that work. The menu and its action were created without text and get their captions here, when
  // the hook runs.
  auto altre = std::move(Agganci.NascondiMenu);
  Agganci.NascondiMenu = [this, altre] {
    if (altre) altre();
    mnuesci->setTitle(T(1073));
    mnuescicomando->setText(T(1074));
  };

  TabellaComandi& t = tabellaComandi();
  // The dialog is modal, so the redraw comes after it has closed and shows the aids as they were
  // left.
  t.Registra(kComandoAiutiDisegno, [this] {
    MostraAiutiDisegno();
    Canvas_Paint_redraw();
  });
  t.Registra(kComandoGuida, [this] { MnuHelp(); });
  // A function is passed rather than a number, so the topic can follow the mode and page of the
  // moment. Without a TabControl the page counts as 0.
  ImpostaGuidaF1(ospite, [this] {
    return ArgomentoGuidaF1Editor(progetto().ModoProgetto,
                                  TabControl ? TabControl->currentIndex() : 0);
  });
  // Triggering the action takes the command and the menu entry down the same path, to
  // Esci_comando.
  t.Registra(kComandoEsciDalComando, [this] { mnuescicomando->trigger(); });
  if (principale_) principale_->FRM_AIUTIDISEGNO = [this] { MostraAiutiDisegno(); };
}

// The result of exec is not looked at: however the dialog is closed, the status bar panes are set
// again from the values the project then holds.
void FRM_Disegno::MostraAiutiDisegno() {
  FRM_AIUTIDISEGNO finestra(window());
  finestra.exec();
  if (!principale_) return;
  const RecordAiutiDisegno& a = progetto().AiutiDisegno;
  if (principale_->PaneSnap) principale_->PaneSnap->SetEnabled(a.SnapGriglia != 0);
  if (principale_->PaneGrid) principale_->PaneGrid->SetEnabled(a.GrigliaVisibile != 0.0f);
  principale_->ImpostaPannelliVisualizzazione();
}

// ---- notification pop-ups --------------------------------------------------------------

void FRM_Disegno::PopupTerreRinforzate() {
  const int32_t modo = progetto().ModoProgetto;
  if (EdizioneCliente(modo)) return;
  PopupNotifiche& p = *PopupControl;
  // All pop-ups share one control, so the items of the last one must go before new ones are added.
  p.RimuoviVoci();
  p.AggiungiChiusuraEBandiera();
  p.AggiungiVoce(0, 30, 20, 270, 40, T(1078, "Nuovo progetto").toUpper(),
                 PopupNotifiche::Tipo::Titolo);
  // Each button is 20 high: the first spans 40 to 60 and the fourth 100 to 120, within the 140
  // passed to Mostra. Another row in the table needs that figure looked at again.
  int alto = 40;
  for (const ModoNuovoProgetto& m : kModiNuovoProgetto) {
    p.AggiungiVoce(m.id, 30, alto, 250, alto + 20, Riga(" " + T(m.testo, m.didascalia)),
                   PopupNotifiche::Tipo::Pulsante);
    alto += 20;
  }
  p.Mostra(270, 140, 10000);
}

void FRM_Disegno::Popup_Tower() {
  PopupNotifiche& p = *PopupControl;
  p.RimuoviVoci();
  p.AggiungiChiusuraEBandiera();
  p.AggiungiVoce(0, 30, 27, 270, 45, "Template Tower", PopupNotifiche::Tipo::Titolo);
  p.AggiungiVoce(0, 30, 45, 270, 150, Riga(T(2055)), PopupNotifiche::Tipo::Testo);
  p.Mostra(270, 100, 20000);
}

void FRM_Disegno::Popup_Gestione_Prove() {
  PopupNotifiche& p = *PopupControl;
  p.RimuoviVoci();
  p.AggiungiChiusuraEBandiera();
  p.AggiungiVoce(0, 30, 27, 260, 45, T(1100), PopupNotifiche::Tipo::Titolo);
  p.AggiungiVoce(0, 30, 45, 260, 240, Riga(T(1116)), PopupNotifiche::Tipo::Testo);
  p.Mostra(270, 240, 20000);
}

void FRM_Disegno::Popup_Quote(int16_t& indice) {
  (void)indice;  // the editor has one pop-up
  PopupNotifiche& p = *PopupControl;
  TentaPasso([&] { p.RimuoviVoci(); });
  TentaPasso([&] { p.AggiungiChiusuraEBandiera(); });
  TentaPasso([&] { p.AggiungiVoce(0, 30, 27, 260, 45, T(949), PopupNotifiche::Tipo::Titolo); });
  TentaPasso(
      [&] { p.AggiungiVoce(0, 30, 45, 260, 100, Riga(T(1155)), PopupNotifiche::Tipo::Testo); });
  TentaPasso([&] {
    // The ids 3, 4 and 5 of these links are the contract with PopupControl_ItemClick: select the
    // first section line, select the current water table, clear both selections.
    p.AggiungiVoce(3, 50, 100, 260, 350, Riga(T(1156)), PopupNotifiche::Tipo::Collegamento);
  });
  TentaPasso([&] {
    p.AggiungiVoce(4, 50, 115, 260, 350, Riga(T(1157)), PopupNotifiche::Tipo::Collegamento);
  });
  TentaPasso([&] {
    p.AggiungiVoce(5, 50, 130, 260, 350, Riga(T(1158)), PopupNotifiche::Tipo::Collegamento);
  });
  TentaPasso([&] { p.Mostra(270, 180, 10000); });
}

// Clicks from every pop-up arrive here, and the id alone tells them apart. Titles and texts carry
// id 0, which matches no link and no row of the mode table.
void FRM_Disegno::PopupControl_ItemClick(int indice, int id) {
  (void)indice;
  Progetto& p = progetto();
  auto& linee = p.ModelloSezione.LineeSezione;
  auto& falda = p.ModelloSezione.FaldaCorrente;
  // Vertices count from 1 and element 0 is left alone. The second bound protects against a count
  // larger than the vector: n = 5 with 4 elements marks 1 to 3, and n = 0 marks none.
  auto seleziona = [](std::vector<RecordVertice>& v, long n, Flag valore) {
    for (long i = 1; i <= n && i < static_cast<long>(v.size()); ++i)
      v[static_cast<std::size_t>(i)].Selezionato = valore;
  };
  if (id == PopupNotifiche::kIdChiudi) {
    PopupControl->Chiudi();
  } else if (id == 3) {
    // The project may have no section lines, so the first is touched only after this check; the
    // command mode is reset either way.
    if (!linee.empty()) seleziona(linee[0].Vertici, linee[0].NumeroVertici, kVero);
    ModoComando = kModoNessuno;
  } else if (id == 4) {
    seleziona(falda.Vertici, falda.NumeroVertici, kVero);
    ModoComando = kModoNessuno;
  } else if (id == 5) {
    seleziona(falda.Vertici, falda.NumeroVertici, kFalso);
    // Clearing goes over every section line, wider than id 3, which selects the first only. The
    // loop takes references, as copies would leave the project unchanged.
    for (RecordLineaSezione& l : linee) seleziona(l.Vertici, l.NumeroVertici, kFalso);
    ModoComando = kModoNessuno;
  } else {
    // Id 10003, for example, stores kModoSezioni, closes the pop-up and then calls
    // ConfigurazioneVersione, with the new mode already in the project. An unknown id changes
    // nothing.
    for (const ModoNuovoProgetto& m : kModiNuovoProgetto) {
      if (m.id != id) continue;
      p.ModoProgetto = m.modo;
      PopupControl->Chiudi();
      ConfigurazioneVersione();
    }
  }
  Canvas_Paint_redraw();
}

// A missing file or an image that cannot be read gives a null icon, not an error. The two sizes
// are only read, although they come by reference.
QIcon FRM_Disegno::LoadIcon(const std::string& nome, int32_t& larghezza, int32_t& altezza) {
  const std::filesystem::path cartella =
      CartellaDati(QCoreApplication::applicationDirPath().toStdString());
  const QString percorso = QString::fromStdString((cartella / nome).string());
  if (!QFileInfo(percorso).isFile()) return {};
  const QPixmap immagine(percorso);
  if (immagine.isNull()) return {};
  // The image is stretched to the exact size asked: a 64 by 32 picture at 16 by 16 loses its
  // proportions.
  return QIcon(
      immagine.scaled(larghezza, altezza, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ---- help and window operations ---------------------------------------------------------

void FRM_Disegno::MnuHelp() {
  // Only the mode chooses the topic here; unlike F1, the open page has no say, and an ordinary
  // mode passes 0.
  MostraGuida(this, ArgomentoGuidaPerModo(progetto().ModoProgetto), "");
}

void FRM_Disegno::Contatti_SP(std::string& tipo) {
  // The caller's string is changed too: "c" comes back as "C", even when no page is opened.
  tipo = QString::fromStdString(tipo).toUpper().toStdString();
  std::string pagina;
  if (tipo == "C")
    pagina = "c";
  else if (tipo == "S")
    pagina = "s";
  else
    return;
  const std::string sito = IndirizzoWebProduttore(statoShell().NomeAppRegistro);
  if (sito.empty()) {
    MostraMessaggio(TestoLingua(kTestoIndirizzoMancante, "Nessun indirizzo web impostato."), {},
                    TipoMessaggio::Informazione);
    return;
  }
  QUrl indirizzo(QString::fromStdString(sito + "/temp.aspx"));
  QUrlQuery domanda;
  // With language "england" and type "S" the query becomes Language=en&page=s.
  domanda.addQueryItem("Language", QString::fromStdString(CodicePagina(CodiceLingua())));
  domanda.addQueryItem("page", QString::fromStdString(pagina));
  indirizzo.setQuery(domanda);
  ApriIndirizzoWeb(indirizzo);
}

// The text is compared with the dynamic property "Tag", not with the window title, and hidden
// top-level windows count as well.
bool FRM_Disegno::Find_Form(const std::string& titolo) {
  const QString cercato = QString::fromStdString(titolo);
  // The isValid test matters for an empty search text: a window without the property would
  // otherwise read as an empty string and match.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->property("Tag").isValid() && w->property("Tag").toString() == cercato) return true;
  return false;
}

// A path that does not exist is passed over silently, and the current project stays as it is.
void FRM_Disegno::ExDefaultOpen(const std::string& percorso) {
  if (EsisteFile(percorso) == kVero) Mnu_file_rec(percorso);
}

void FRM_Disegno::mnuescicomando_Click() { Esci_comando(); }

}  // namespace vardo

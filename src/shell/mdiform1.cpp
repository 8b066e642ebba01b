/*
 * Builds and runs the main window: the ribbon, the central drawing area, the command box and the
 * keyboard shortcuts. The constructor makes the widgets and joins their signals to handlers, then
 * MDIForm_Load fills them in numbered steps, each of which reports its own failure and lets the
 * next one run. Ribbon events go to the dispatcher functions, and shortcuts reach the ribbon by
 * command id. Text confirmed in the command box is worked out as arithmetic or passed to
 * InterpretaComando, whose hooks lead back to methods of this window. Open project, preferences
 * and shell state are shared objects that several of these methods read and change.
 */
#include "shell/mdiform1.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>

#include "model/archivio_impostazioni.h"
#include "model/capitoli_teoria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/espressione.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "shell/frm_splash.h"
#include "shell/icone_comandi.h"
#include "shell/id_comandi.h"
#include "shell/ribbon_costruttore.h"
#include "shell/stili_interfaccia.h"
#include "shell/tasti.h"

namespace vardo {
namespace {

std::string TitoloApplicazione() { return TitoloProgramma(); }

// Ten significant digits hide the rounding noise of binary sums: 0.2 + 0.1 is held as
// 0.30000000000000004 and shows as "0.3".
std::string FormattaNumero(double v) { return QString::number(v, 'g', 10).toStdString(); }

std::filesystem::path CartellaProgramma() {
  return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace

// The one shell state of the process, made at the first call and the same object for every caller.
StatoShell& statoShell() {
  static StatoShell stato;
  return stato;
}

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent), ribbon_(new Ribbon(this)) {
  setObjectName("MDIForm1");
  setWindowTitle(QString::fromStdString(TitoloApplicazione()));
  resize(1200, 800);
  // Puts the ribbon in the place QMainWindow keeps for its menu bar.
  setMenuWidget(ribbon_);

  // The section editor takes this place when it is built.
  auto* editor = new QWidget(this);
  editor->setObjectName("FRM_Disegno");
  editor->setAutoFillBackground(true);
  QPalette pal = editor->palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 128));
  editor->setPalette(pal);
  setCentralWidget(editor);
  // Hidden until the last load step or the first activation shows it, so a half-built window does
  // not display it.
  editor->hide();

  // The command box; the status bar shows it in its pane.
  TxtInfo = new QLineEdit(this);
  TxtInfo->setObjectName("TxtInfo");
  TxtInfo->hide();
  // Enter arrives as a signal and is passed on as character code 13, the one TxtInfo_KeyPress acts
  // on.
  connect(TxtInfo, &QLineEdit::returnPressed, this, [this] { TxtInfo_KeyPress(13); });
  connect(TxtInfo, &QLineEdit::textChanged, this, [this] { TxtInfo_Change(); });
  // QLineEdit has no signal for a double click, so eventFilter watches for it.
  TxtInfo->installEventFilter(this);
  PreparaInterprete();

  connect(ribbon_, &Ribbon::Execute, this, [this](RibbonControl& c) {
    // Calling an empty std::function throws, so a ribbon with no dispatcher set simply does
    // nothing.
    if (!DoAction_Excute) return;
    try {
      DoAction_Excute(c);
    } catch (...) {
      // The dispatcher's own faults never reach the user from here.
      RegistraPassoFallito("DoAction_Excute " + std::to_string(c.Id()));
    }
  });
  connect(ribbon_, &Ribbon::Update, this, [this](RibbonControl& c) {
    if (!DoAction_Update) return;
    try {
      DoAction_Update(c);
    } catch (...) {
      RegistraPassoFallito("DoAction_Update " + std::to_string(c.Id()));
    }
  });
  connect(ribbon_, &Ribbon::ControlChanged, this,
          [this](RibbonControl& c, int n, int v, bool& gestito) {
            ControlloModificato(c, n, v, gestito);
          });
}

MDIForm1::~MDIForm1() = default;

// Runs one load step and keeps its exceptions from leaving, so a failed step shows a message and
// the load goes on. PrimaDelPasso is inside the try: if it throws, the step itself is skipped.
void MDIForm1::Passo(int numero, const std::function<void()>& azione) {
  try {
    if (PrimaDelPasso) PrimaDelPasso(numero);
    azione();
  } catch (const std::exception& e) {
    MostraMessaggio(std::string(e.what()) + " M_L", TitoloApplicazione(), TipoMessaggio::Errore);
  } catch (...) {
    MostraMessaggio("Unknown error M_L", TitoloApplicazione(), TipoMessaggio::Errore);
  }
}

// The order of the steps matters: the recent files (7) and the icon provider (11) must be in place
// before the ribbon is built (12), because CreateRibbon hands the recent files to the builder. A
// step that throws leaves whatever it had already changed.
void MDIForm1::MDIForm_Load() {
  StatoShell& s = statoShell();
  Progetto& p = progetto();
  Passo(1, [&] {
    s.ApplicaAspettoForm = kVero;
    s.AspettoControlli = 12;
  });
  Passo(2, [&] { setWindowTitle(QString::fromStdString(TitoloApplicazione())); });
  Passo(3, [&] { p.UndoAttivo = kVero; });
  Passo(4, [&] {
    const std::filesystem::path elenco = CartellaDati(CartellaProgramma()) / kFileCapitoliTeoria;
    ImpostaElencoCapitoliTeoria(elenco);
    LoadTheorySections(p, elenco);
  });
  Passo(5, [&] {
    if (CaricaImpostazioni) CaricaImpostazioni();
  });
  Passo(6, [&] {
    if (CaricaStili) CaricaStili();
  });
  Passo(7, [&] {
    // Keys "Recent1" to "Recent4" go to the elements with the same number; element 0 is not
    // touched here.
    for (int i = 1; i <= 4; ++i) {
      s.FileRecenti[static_cast<size_t>(i)] = archivioImpostazioni().Leggi(
          s.NomeAppRegistro, kSezioneImpostazioni, "Recent" + std::to_string(i), "");
    }
  });
  Passo(8, [&] {
    p.AiutiDisegno.MostraTutteSuperfici = kFalso;
    p.ProgettoModificato = kFalso;
  });
  Passo(9, [&] { unsetCursor(); });
  Passo(10, [&] { AzzeraProgetto(p); });
  Passo(11, [&] { ribbon_->SetIconProvider(IconaComando); });
  Passo(12, [&] {
    RibbonInCostruzione = true;
    // Passo swallows the exception, so without this catch the flag would stay true after a failed
    // build. The rethrow lets Passo show the message.
    try {
      CreateRibbon();
    } catch (...) {
      RibbonInCostruzione = false;
      throw;
    }
    RibbonInCostruzione = false;
  });
  Passo(13, [&] { AggiungiTasti(); });
  Passo(14, [&] { LoadCombo(); });
  Passo(15, [&] { CreateStatusBar(); });
  Passo(16, [&] {
    if (ImpostaGriglia) ImpostaGriglia();
  });
  Passo(17, [&] {
    ImpostaApplicaStileForm(ApplicaStileForm);
    StileInterfaccia = CaricaStileInterfaccia(*ribbon_, FileStileInterfaccia());
  });
  Passo(18, [&] {
    TxtInfo->setText(QString::fromStdString(
        TestoLingua(30920,
                    "This bar can be used as shortcut to some commands: use the same "
                    "letters of menu followed by enter.") +
        " <LIST>"));
    // Brings the start of the long hint into view instead of its end.
    TxtInfo->setCursorPosition(0);
  });
  // Lets the events already waiting, such as paints, run before the central area appears.
  Passo(19, [&] { QCoreApplication::processEvents(); });
  Passo(20, [&] { centralWidget()->show(); });
  // The alert timer runs the update check; it stops itself once the check no longer asks.
  {
    // Made and connected once: a second load starts the same timer again instead of adding a
    // second connection. This block is outside Passo, so an exception here would leave
    // MDIForm_Load.
    if (!TimerAlert) {
      TimerAlert = new QTimer(this);
      TimerAlert->setInterval(500);
      connect(TimerAlert, &QTimer::timeout, this, [this] {
        // A missing check counts as "no longer asks", so the timer then stops at its first tick,
        // half a second after the event loop can serve it.
        if (!ControllaAggiornamenti || !ControllaAggiornamenti()) TimerAlert->stop();
      });
    }
    TimerAlert->start();
  }
}

// Fills the ribbon from tables: system menu, tabs, option menus, quick access, then the changes
// for the edition. An exception in any part leaves the rest unbuilt and reaches load step 12.
void MDIForm1::CreateRibbon() {
  Ribbon& r = *ribbon_;
  ContestoRibbon ctx{*this, CodiceLingua(), statoShell().FileRecenti,
                     [this](RibbonGroup& g) { CreateRibbonGalleryTemplate(g); }};

  r.setObjectName("The Ribbon");
  r.SystemButton().SetCaption("&File");
  AggiungiRighe(r.SystemButton().CommandBar(), TabellaMenuSistema(), ctx);

  CreateRibbonTabDati(r, 1);
  CreateRibbonTabFalda(r, 2);
  CreateRibbonTabCarichiOpere(r, 3);
  CreateRibbonTabSuperfici(r, 4);
  CreateRibbonTabModifica(r, 5);
  CreateRibbonTabVisualizza(r, 6);
  CreateRibbonTabStrumenti(r, 7);
  CreateRibbonTabCalcolo(r, 8);
  CreateRibbonTabPreferenze(r, 9);
  CreateRibbonTabEsporta(r, 10);
  CreateRibbonTabHelp(r, 11);
  if (r.TabCount() > 0) r.Tab(0)->SetSelected(true);

  const std::vector<RigaComando>& opzioni = TabellaMenuOpzioni();
  RibbonControl* menu = nullptr;
  // The table is flat: a row of level 1 opens a menu and the rows after it become its items until
  // the next level 1. Rows before the first menu have no parent and are skipped.
  for (const RigaComando& riga : opzioni) {
    if (riga.livello == 1) {
      menu = r.AddTabRowControl(riga.tipo, riga.id, TestoDi(riga.caption));
      continue;
    }
    if (!menu) continue;
    std::string caption = TestoDi(riga.caption);
    // With a language code of "IT" the caption gains "-IT" at its end.
    if (riga.conCodiceLingua) caption += "-" + ctx.codiceLingua;
    menu->CommandBar().Add(riga.tipo, riga.id, caption);
  }
  // After the loop menu points at the last one added, so the group starts there.
  if (menu) menu->SetBeginGroup(true);

  for (const RigaComando& riga : TabellaAccessoRapido())
    r.QuickAccess().Add(riga.tipo, riga.id, TestoDi(riga.caption));

  // Client editions; a control that is not there is skipped.
  const int32_t modo = progetto().ModoProgetto;
  // Has to follow the building of the tabs, because FindControl searches what the ribbon already
  // holds. This test and the next are independent, so both can apply.
  if (EdizioneCliente(modo)) {
    for (int32_t id : {kComandoRisultatiPali, kComandoTrinceeDrenanti})
      if (RibbonControl* c = r.FindControl(kRibbonButton, id)) c->SetVisible(false);
  }
  if (modo == kModoCalvom) {
    if (RibbonControl* c = r.FindControl(kRibbonButton, kComandoRinforzi)) c->SetEnabled(true);
    if (RibbonControl* c = r.FindControl(kRibbonButton, kComandoOpere)) c->SetEnabled(false);
  }
}

namespace {

RibbonTab* CostruisciDaTabella(MDIForm1& w, Ribbon& r, int32_t idTab, int16_t posizione) {
  const TabellaTab* t = TabellaDelTab(idTab);
  // The exception ends CreateRibbon, and the user sees it through Passo, for example as "Ribbon
  // tab 955 has no table M_L".
  if (!t) throw std::runtime_error("Ribbon tab " + std::to_string(idTab) + " has no table");
  // The gallery callback holds a reference to the window, which must therefore outlive the
  // context.
  ContestoRibbon ctx{w, CodiceLingua(), statoShell().FileRecenti,
                     [&w](RibbonGroup& g) { w.CreateRibbonGalleryTemplate(g); }};
  return CostruisciTab(r, *t, posizione, ctx);
}

}  // namespace

// The eleven tab methods differ only in the table id they pass. The order on the ribbon comes from
// the position i given by CreateRibbon, not from the id, and a missing table throws through them.
RibbonTab* MDIForm1::CreateRibbonTabDati(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 2162, i);
}
RibbonTab* MDIForm1::CreateRibbonTabFalda(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 955, i);
}
RibbonTab* MDIForm1::CreateRibbonTabCarichiOpere(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 527, i);
}
RibbonTab* MDIForm1::CreateRibbonTabSuperfici(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 531, i);
}
RibbonTab* MDIForm1::CreateRibbonTabModifica(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 223, i);
}
RibbonTab* MDIForm1::CreateRibbonTabVisualizza(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 229, i);
}
RibbonTab* MDIForm1::CreateRibbonTabStrumenti(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 237, i);
}
RibbonTab* MDIForm1::CreateRibbonTabCalcolo(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 278, i);
}
RibbonTab* MDIForm1::CreateRibbonTabPreferenze(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 308, i);
}
RibbonTab* MDIForm1::CreateRibbonTabEsporta(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 301, i);
}
RibbonTab* MDIForm1::CreateRibbonTabHelp(Ribbon& r, int16_t i) {
  return CostruisciDaTabella(*this, r, 319, i);
}

// Adds the style gallery to a group, with a larger one in its popup. Both show the same shared
// item list, which is built at the first call and kept in galleria_ for later ones. Returns null
// when the group gives no control.
RibbonControl* MDIForm1::CreateRibbonGalleryTemplate(RibbonGroup& gruppo) {
  if (!galleria_) {
    galleria_ = std::make_shared<RibbonGalleryItems>(kComandoTemplate);
    galleria_->SetItemSize(72, 56);
    // The item ids run from 1 to 16 and the captions are empty, so the pictures alone tell the
    // items apart.
    for (int i = 1; i <= 16; ++i) galleria_->AddItem(i, "");
    galleria_->SetPictures(StrisciaGalleria(), QColor(255, 0, 255));
  }
  RibbonControl* g = gruppo.Controls().Add(kRibbonGallery, kComandoTemplate, "Styles");
  if (!g) return nullptr;
  g->SetWidth(235);
  g->SetGalleryItems(galleria_);
  RibbonControls& popup = g->CommandBar();
  if (RibbonControl* grande = popup.Add(kRibbonGallery, kComandoTemplate, "Styles")) {
    // With items of 72 by 56, a size of 307 by 170 has room for four columns (288) and three rows
    // (168).
    grande->SetWidth(307);
    grande->SetHeight(170);
    grande->SetGalleryItems(galleria_);
  }
  popup.Add(kRibbonButton, 0, "Save Style");
  return g;
}

void MDIForm1::AggiungiTasti() {
  for (const TastoComando& t : TabellaTasti()) {
    auto* s = new QShortcut(QKeySequence(t.tasti), this);
    // The shortcuts answer while this window is the active one. They are its children, so Qt
    // deletes them with it.
    s->setContext(Qt::WindowShortcut);
    // The id is copied so that the lambda, which runs long after the loop, does not depend on the
    // table row.
    const int32_t id = t.id;
    connect(s, &QShortcut::activated, this, [this, id] { EseguiComando(id); });
  }
}

// Gives a control even for a command the ribbon does not show, so shortcuts to such commands still
// work. That control is kept and used again for the same id, but another id without a control
// replaces it: do not hold the reference across a further call.
RibbonControl& MDIForm1::ControlloPerId(int32_t id) {
  if (RibbonControl* c = ribbon_->FindControl(0, id)) return *c;
  if (!comandoSenzaControllo_ || comandoSenzaControllo_->Id() != id)
    comandoSenzaControllo_ = std::make_unique<RibbonControl>(*ribbon_, kRibbonButton, id);
  return *comandoSenzaControllo_;
}

// The common way in for shortcuts and for single letters of the command box: both run through the
// ribbon, as an object of type RibbonControl.
void MDIForm1::EseguiComando(int32_t id) { ribbon_->Invoke(ControlloPerId(id)); }

void MDIForm1::LoadCombo() { LoadCombo(QFontDatabase::families()); }

// Fills the two font combos and selects the values of text style 5. Both combos must exist
// beforehand; during the load the exception becomes a message through Passo.
void MDIForm1::LoadCombo(const QStringList& fontSchermo) {
  if (!ComboFont || !ComboFontSize) throw std::runtime_error("Object variable not set");
  const RecordStileTesto& base = progetto().StiliTesto[5];
  const QString nomeBase = QString::fromStdString(base.NomeFont);
  ComboFont->ResetContent();
  int posBase = 0, posArial = 0;
  for (const QString& f : fontSchermo) {
    ComboFont->AddItem(f.toStdString());
    // The count just after adding is the 1-based position of the item, which leaves 0 free to mean
    // "not found". The first match is kept.
    if (!posBase && !nomeBase.isEmpty() && f.compare(nomeBase, Qt::CaseInsensitive) == 0)
      posBase = ComboFont->ListCount();
    if (!posArial && f.compare("Arial", Qt::CaseInsensitive) == 0)
      posArial = ComboFont->ListCount();
  }
  // The style's font wins over Arial: with "Arial", "Courier" in the list and "courier" in the
  // style, the positions are 2 and 1 and item 2 is selected. With neither present the index is 0.
  ComboFont->SetListIndex(posBase ? posBase : posArial);
  ComboFontSize->ResetContent();
  for (const char* h : {"0.25", "0.5", "1", "1.5", "2", "2.5", "3", "3.5"})
    ComboFontSize->AddItem(h);
  // Set as text and not as a list position, so a height that is not among the sizes above can show
  // too.
  ComboFontSize->SetText(FormattaNumero(base.Altezza));
}

// Serves the margin fields and the tooltips of the two font combos. A margin's spin button first
// changes the text, then goes on to the same code that stores a typed value, so field and
// preference stay equal.
void MDIForm1::ControlloModificato(RibbonControl& c, int notifica, int valore, bool& gestito) {
  (void)valore;
  const int id = c.Id();
  // Relies on the four margin ids being consecutive from the upper to the right one; another id
  // placed between them would be stored as the right margin by the default case below.
  const bool margine = id >= kComandoMargineSuperiore && id <= kComandoMargineDestro;
  if (margine && (notifica == kNotifySpinDown || notifica == kNotifySpinUp)) {
    // Tells the ribbon that the spin was dealt with here. From "2.5" a spin up writes "2.6", and
    // that text is then read back below.
    gestito = true;
    const double passo = notifica == kNotifySpinUp ? 0.1 : -0.1;
    c.SetText(FormattaNumero(ValoreNumerico(c.Text()) + passo));
  }
  if (id == kComandoAltezzaCarattere)
    c.SetToolTip(FormattaNumero(progetto().StiliTesto[5].Altezza));
  if (id == kComandoNomeCarattere) c.SetToolTip(progetto().StiliTesto[5].NomeFont);
  if (!margine) return;
  const float v = static_cast<float>(ValoreNumerico(c.Text()));
  RecordOpzioniRelazione& s = preferenze().Relazione;
  switch (id) {
    case kComandoMargineSuperiore:
      s.MargineSuperioreRelazione = v;
      break;
    case kComandoMargineInferiore:
      s.MargineInferioreRelazione = v;
      break;
    case kComandoMargineSinistro:
      s.MargineSinistroRelazione = v;
      break;
    default:
      s.MargineDestroRelazione = v;
      break;
  }
}

// Does its work once, at the first activation; later calls return at the flag.
void MDIForm1::MDIForm_Activate() {
  if (PrimaAttivazione) return;
  PrimaAttivazione = true;
  centralWidget()->show();
  progetto().ZoomVista = 0.0f;
}

void MDIForm1::changeEvent(QEvent* e) {
  // The event comes both when the window gains and when it loses the front, so isActiveWindow
  // picks out the gain.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    MDIForm_Activate();
    // What changed while another window was in front shows in the commands.
    ribbon_->RequestUpdate();
  }
  QMainWindow::changeEvent(e);
}

void MDIForm1::closeEvent(QCloseEvent* e) {
  // The editor is asked first, so a refused close keeps the window open and writes no styles. The
  // END keyword passes here too, since its hook calls close().
  if (ChiudiEditor && !ChiudiEditor()) {
    e->ignore();
    return;
  }
  if (SalvaStili) {
    try {
      SalvaStili();
    } catch (...) {
      // A style file that cannot be written must not keep the program from ending.
      RegistraPassoFallito("closeEvent: SalvaStili");
    }
  }
  e->accept();
}

// ---- the command box ----------------------------------------------------------------------

void MDIForm1::PreparaInterprete() {
  // The hooks capture this window and look at its function members when they run, not now, so
  // members filled after the constructor still take effect.
  PorteInterprete& i = Interprete;
  i.Chiudi = [this] { close(); };
  i.MostraSplash = [this] {
    // Without its timer the splash stays until the user closes it.
    auto* splash = new frmSplash([] {});
    splash->Timer1->stop();
    // The splash has no parent to delete it, so it deletes itself when closed.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
  };
  i.ParametriSismici = [this] {
    if (MostraParametriSismici) {
      MostraParametriSismici();
      return;
    }
    MostraMessaggio(TestoLingua(kTestoComandoNonDisponibile, "Funzione non ancora disponibile."),
                    TitoloApplicazione(), TipoMessaggio::Informazione);
  };
  i.RapportoScala = [this] { Mnu_RapportoScala_Sezioni(); };
  i.Ridisegna = [this] { Ridisegna_Command(); };
  i.ListaComandi = [] { return ListaComandi(statoShell().NomeAppRegistro); };
  i.TastoControllo = [this](char lettera) {
    // Qt's key codes for letters are those of the capitals: "z" becomes "Z", 0x5A, which is
    // Qt::Key_Z. The lower-case letter sent by the interpreter would match no such key.
    const auto tasto = static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(lettera)));
    const QKeyCombination ctrl(Qt::ControlModifier, tasto);
    for (const TastoComando& t : TabellaTasti()) {
      // The first row with Ctrl and that key runs; a character not in the table does nothing.
      if (t.tasti == ctrl) {
        EseguiComando(t.id);
        return;
      }
    }
  };
}

// Tries the text as arithmetic, then as the word PILES, then as a command. The first that applies
// ends the method, so a text starting with "=" never reaches the interpreter.
void MDIForm1::TxtInfo_KeyPress(int codice) {
  if (codice != 13) return;
  const std::string testo = TxtInfo->text().toStdString();
  try {
    if (!testo.empty() && testo[0] == '=') {
      // A text that is no arithmetic, or a result that is no number, stays as typed.
      if (const std::optional<double> v = ValutaEspressione(testo.substr(1)))
        TxtInfo->setText(QString::fromStdString(TestoRisultato(*v, SeparatoreDecimaleUtente())));
      return;
    }
    // Compared without trimming, unlike the interpreter's words, so a blank before or after it
    // sends the text on to InterpretaComando.
    if (TxtInfo->text().toUpper() == QLatin1String("PILES")) {
      if (MostraMomentoPlastico) MostraMomentoPlastico();
      return;
    }
    // InterpretaComando trims its argument in place, so it gets a copy; the original is still
    // needed for the entry in the catch below.
    std::string copia = testo;
    // Taken again for each command, so a name set in the shell state after the constructor is the
    // one used.
    Interprete.NomeAppRegistro = statoShell().NomeAppRegistro;
    InterpretaComando(copia, Interprete);
  } catch (...) {
    // A command that fails ends there without a message, as a ribbon command would.
    RegistraPassoFallito("TxtInfo_KeyPress: " + testo);
  }
}

void MDIForm1::TxtInfo_DblClick() { TxtInfo->selectAll(); }

bool MDIForm1::eventFilter(QObject* o, QEvent* e) {
  if (o == TxtInfo && e->type() == QEvent::MouseButtonDblClick) {
    TxtInfo_DblClick();
    // True stops the event here; otherwise QLineEdit would go on to select just the word under the
    // pointer.
    return true;
  }
  return QMainWindow::eventFilter(o, e);
}

std::string MDIForm1::ListaComandi(const std::string& applicazione) {
  static const char* const righe[] = {
      "Shortcut commands",
      "M: Rotation Walls",
      "T: Translate Layer",
      "W: Sequence groundwater",
      "E: Reinforced Earth",
      "ESC: Exit",
      "Shift+H: Read file global stability",
      "Shift+Q: Additional Data DEM",
      "Del: Delete selected objects",
      "Z: Zeng Liang force assigned base of the critical surface",
      "D: Distance\r\n",
      "KEY: Status Bar",
      "CONVERSION",
      // The maker's on-line service page would follow; this program has none.
      "ONLINE, THICKNESS, THICK, CIRCLE, PS, ",
  };
  std::string testo;
  // Each row gets its own line end, so the one that already carries "\r\n" leaves a blank line
  // before the "KEY" part.
  for (const char* r : righe) testo += std::string(r) + "\r\n";
  // The office words start only the programs the settings name: the list says which.
  return testo + ProgrammiUfficio(applicazione) + "Scale\r\n";
}

void MDIForm1::Ridisegna_Command() {
  if (RidisegnaEditor) RidisegnaEditor();
}

void MDIForm1::Mnu_RapportoScala_Sezioni() {
  Progetto& p = progetto();
  // A reference into the project: assigning to it below changes the section model itself.
  float& rapporto = p.ModelloSezione.RapportoScalaSezione;
  const char separatore = SeparatoreDecimaleUtente();
  const std::optional<std::string> risposta =
      portaUtente().Immissione(TestoLingua(1115, "Rapporto tra scala verticale e orizzontale:"),
                               TitoloApplicazione(), TestoSingoloRegionale(rapporto, separatore));
  // Cancel or an empty answer keeps the ratio.
  if (!risposta || risposta->find_first_not_of(" \t") == std::string::npos) return;
  double v = 0.0;
  // The user's own separator is tried first, then the point and the comma, so "1,5" is read as 1.5
  // even where the user's separator is the point.
  if (!NumeroRegionale(*risposta, separatore, v) && !NumeroRegionale(*risposta, '.', v) &&
      !NumeroRegionale(*risposta, ',', v)) {
    MostraMessaggio(
        TestoLingua(kTestoRapportoNonNumero, "Il rapporto di scala deve essere un numero."),
        TitoloApplicazione(), TipoMessaggio::Informazione);
    return;
  }
  // The sign is dropped, so "-2" gives a ratio of 2.
  const auto nuovo = static_cast<float>(std::fabs(v));
  // Must come before the assignment, while the old ratio is still there to compare. Confirming the
  // same value does not mark the project as changed.
  if (nuovo != rapporto) p.ProgettoModificato = kVero;
  rapporto = nuovo;
  // A ratio of 1 draws both directions alike and needs no notice; 0 brings none either.
  if (nuovo != 0.0f && nuovo != 1.0f)
    MostraMessaggio(TestoLingua(1114, "Sezione distorta: le misure sul disegno non sono in scala."),
                    TitoloApplicazione(), TipoMessaggio::Informazione);
  p.ZoomVista = 0.0f;
  if (AdattaScalaVista) AdattaScalaVista();
  // Comes last, so the drawing shows the new ratio after the view has been fitted.
  Ridisegna_Command();
}

std::string MostraNomeMetodo(RibbonGroup& gruppo) {
  std::string nome = NomeMetodo(progetto().ModelloSezione.MetodoCalcolo);
  // Copied before the brackets are added, so the caller gets the plain name while the caption
  // shows it in parentheses.
  const std::string restituito = nome;
  gruppo.SetCaption(TestoLingua(782, "") + " " + RacchiudiInParentesi(nome, "("));
  return restituito;
}

}  // namespace vardo

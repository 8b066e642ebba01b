// The design window's commands by id, their enabled and checked states, emptying the
// reinforcement layout and the data pages' help buttons.
#include <QClipboard>
#include <QGuiApplication>

#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "prefs/frm_options.h"
#include "prefs/servizi_online_window.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/comandi_tr.h"
#include "reinforced/frm_tipologie_elenco_rinforzi.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/impostazioni_disegno_tr.h"
#include "shell/frm_impostaz.h"
#include "shell/guardia_analisi.h"

namespace vardo {

namespace {

// Commands whose issues come later: shown disabled until they register their handlers. The
// page commands and the tab change belong to the page navigation.
constexpr int kNonDisponibiliTR[] = {442, 527,  955,  2069, 2078, 2080, 2084, 2137,
                                     604, 9604, 2036, 216,  217,  302,  304};

// Help topic number that command 320 passes to MostraGuida.
constexpr int32_t kArgomentoGuidaDTV = 1680;

}  // namespace

// Typologies are numbered from 1, so 0 or an index above UBound gives null and callers must test
// it. The pointer goes into the project's own array, so each command fetches it again instead of
// keeping it.
ReinforcedEarthTypology* FRM_TIPOLOGIE_TERRARINFORZATA::TipologiaMostrata() {
  const int16_t i = variabiliFinestraTR().TipologiaCorrente;
  if (i < 1 || i > UBound(p_.TerreRinforzate)) return nullptr;
  return &p_.TerreRinforzate[static_cast<std::size_t>(i)];
}

// The handlers capture the window and read the shared state when they run, not when they are
// registered, so one registration serves whichever typology is current at the time of the click.
void FRM_TIPOLOGIE_TERRARINFORZATA::RegistraComandi() {
  for (int id : kNonDisponibiliTR) Comandi.RegistraNonDisponibile(id);

  // The id is captured by value because the loop variable is gone by the time a command runs.
  for (int id : {211, 212, 213, 214, 22100, 22101, 22102, 22103})
    Comandi.Registra(id, [this, id] { EseguiComandoFile(id); });

  // Closing; the checks and the hand-over to the slope model come with their own command.

  Comandi.Registra(225, [this] {
    QClipboard* appunti = QGuiApplication::clipboard();
    appunti->clear();
    appunti->setImage(PicDraw->Composizione());
  });
  Comandi.Registra(305, [this] {
    SalvaImmagineBmp(PicDraw->Composizione(), variabiliFinestraTR().NomeFileTipologie, this);
  });
  Comandi.Registra(230, [this] { RedrawTR(); });

  // Builds a handler that holds its mode by value and writes it to the shared window state.
  // CommandBars_Update later passes that same field on to work out the ribbon's states.
  auto modo = [](int32_t m) { return [m] { variabiliFinestraTR().ModoMouse = m; }; };
  Comandi.Registra(998, modo(kModoMouseNormale));
  Comandi.Registra(376, modo(kModoMouseZoomFinestra));
  Comandi.Registra(377, modo(kModoMouseZoomDinamico));
  Comandi.Registra(232, modo(kModoMousePanoramica));
  Comandi.Registra(607, modo(kModoMouseMisura));

  // Zoom 0 makes the fit start afresh. Unlike AdattaERidisegna, which puts the former zoom back,
  // this command leaves it at 0.
  Comandi.Registra(379, [this] {
    variabiliFinestraTR().ScalaDisegno = 0.0f;
    AdattaAllIngombro();
    RedrawTR();
  });
  for (const auto& [id, direzione] : {std::pair{730, "+"}, std::pair{731, "-"}}) {
    // The text is copied to a plain pointer because C++17 does not let a lambda capture a
    // structured binding. The pointer stays valid since it refers to a string literal.
    const char* d = direzione;
    Comandi.Registra(id, [this, d] {
      const StatoAnteprima& a = statoAnteprima();
      // The zoom is worked out on a local copy of the scale, so the canvas changes only at
      // ImpostaScala, and the redraw has to follow that call.
      ScalaUtente s = PicDraw->Scala();
      float precedente = 0.0f;  // no previous zoom is kept
      ZoomIncrementale(s, a.IngombroTerraArmataXMax, a.IngombroTerraArmataXMin,
                       a.IngombroTerraArmataYMax, a.IngombroTerraArmataYMin,
                       variabiliFinestraTR().ScalaDisegno, d, precedente, 0.0f);
      PicDraw->ImpostaScala(s);
      RedrawTR();
    });
  }

  // This switch and the next live in the drawing settings, not in the typology, so they redraw
  // without marking the project as modified.
  Comandi.Registra(632, [this] {
    Inverti(impostazioniDisegnoTR().MostraDatiTerreniTR);
    RedrawTR();
  });
  Comandi.Registra(1075, [this] {
    Inverti(impostazioniDisegnoTR().MostraLineaRottura);
    RedrawTR();
  });
  // A value of 1 becomes 0 and any other value becomes 1. It is a report preference, so nothing is
  // redrawn.
  Comandi.Registra(641, [] {
    int16_t& v = preferenze().Relazione.CenniTeoriciRelazione;
    v = v == 1 ? 0 : 1;
  });
  for (int id : {30808, 30809, 30810, 30980}) {
    Comandi.Registra(id, [this, id] {
      ReinforcedEarthTypology* t = TipologiaMostrata();
      if (!t) return;
      // The result is dereferenced at once, so an id added to the list above must have a switch in
      // InterruttoreVistaTR. These switches belong to the typology, which is why the project is
      // marked as modified.
      Inverti(*InterruttoreVistaTR(*t, id));
      SegnaModificaTR(p_);
      RedrawTR();
    });
  }
  Comandi.Registra(1104, [this] {
    ReinforcedEarthTypology* t = TipologiaMostrata();
    if (!t || !ComboAltezzaTesti) return;
    // The height is kept at index 1, so a shorter list is first grown to two entries, with 0 in
    // the new ones.
    if (t->AltezzaTesti.size() < 2) t->AltezzaTesti.resize(2, 0.0f);
    t->AltezzaTesti[1] = static_cast<float>(ValoreNumerico(ComboAltezzaTesti->Text()));
    SegnaModificaTR(p_);
    RedrawTR();
  });
  Comandi.Registra(30982, [this] {
    if (!ChiediSiNo(TestoLingua(31022, "Cancellare la posizione dei rinforzi?"))) return;
    AzzeraRinforzi();
    // Row 0 and column 0 are left alone, as they hold the grid's headings. AzzeraRinforzi empties
    // the typology but not this grid, so the cells are blanked here.
    for (int r = 1; r < Fg3->Rows(); ++r)
      for (int c = 1; c < Fg3->Cols(); ++c) Fg3->SetTextMatrix(r, c, QString());
  });

  // The products archive, modally; the reinforcement page then lists the products again.
  Comandi.Registra(2063, [this] {
    ApriElencoRinforziModale(this, p_, ServiziElencoRinforziProgramma(p_));
    if (Agganci.CaricaElencoRinforzi) Agganci.CaricaElencoRinforzi();
    RedrawTR();
  });

  // Help tab and options menu.
  Comandi.Registra(308, [] { ApriOpzioni(nullptr, true, ""); });
  // The window closes after the settings dialog, whatever the outcome there.
  Comandi.Registra(901, [this] {
    MostraImpostazioniInternazionali(this);
    close();
  });
  Comandi.Registra(320, [this] { MostraGuida(this, kArgomentoGuidaDTV, ""); });
  for (const auto& [id, parola] :
       {std::pair{2145, "CONTATTI"}, std::pair{2148, "ID_HELP_ZOZADIVEREVAR"},
        std::pair{30974, "Ticket"}}) {
    const char* w = parola;
    Comandi.Registra(id, [this, w] {
      // A new string is made for each click, so nothing the call does to it carries over to the
      // next one.
      std::string p = w;
      ApriServizioOnline(this, p);
    });
  }
  Comandi.Registra(2146, [this] { InstallaAggiornamento(this); });
}

// Gathers the window state into one context and lets StatoComandoDTV decide. Ids registered as
// unavailable, and every id while an analysis is running, are disabled before that and keep their
// check mark and caption.
void FRM_TIPOLOGIE_TERRARINFORZATA::CommandBars_Update(RibbonControl& c) {
  try {
    const int id = c.Id();
    if (Comandi.NonDisponibile(id) || AnalisiInCorso()) {
      c.SetEnabled(false);
      return;
    }
    ContestoStatoTR ctx;
    const VariabiliFinestraTR& v = variabiliFinestraTR();
    const ImpostazioniDisegnoTR& imp = impostazioniDisegnoTR();
    ctx.ModoMouse = v.ModoMouse;
    ctx.MostraDatiTerreniTR = imp.MostraDatiTerreniTR;
    ctx.MostraLineaRottura = imp.MostraLineaRottura;
    ctx.CenniTeoriciRelazione = preferenze().Relazione.CenniTeoriciRelazione;
    ctx.StatoDisegnoTR = statoAnteprima().StatoDisegnoTR;
    ctx.tipologia = TipologiaMostrata();
    ctx.recenti = &v.FileRecentiTR;
    const std::optional<StatoComandoTR> s = StatoComandoDTV(id, ctx);
    // An id without a state of its own leaves the control untouched.
    if (!s) return;
    c.SetEnabled(s->abilitato);
    c.SetChecked(s->spuntato);
    if (s->caption) c.SetCaption(*s->caption);
  } catch (...) {
    // A state that cannot be read leaves the control as it was.
    RegistraPassoFallito("CommandBars_Update " + std::to_string(c.Id()));
  }
}

// Marks the project as modified whenever a typology is shown, without comparing before and after.
// The redraw happens even when there is none.
void FRM_TIPOLOGIE_TERRARINFORZATA::AzzeraRinforzi() {
  if (ReinforcedEarthTypology* t = TipologiaMostrata()) {
    AzzeraRinforziTipologia(*t, statoAnteprima().StatoDisegnoTR);
    SegnaModificaTR(p_);
  }
  RedrawTR();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::PulsanteGuida_Click(const std::string& pulsante) {
  MostraGuida(this, ArgomentoPulsanteGuidaTR(pulsante), "");
}

// Fills the window's hooks and joins the ribbon's signals to the command table. Using the window
// as the connection context drops the links when it is destroyed.
void FRM_TIPOLOGIE_TERRARINFORZATA::InstallaComandi() {
  RegistraComandi();
  Agganci.CreateRibbon = [this] { CreateRibbon(); };
  Agganci.CaricaStileInterfaccia = [this] { CaricaStileRibbon(); };
  connect(CommandBars, &Ribbon::Update, this, [this](RibbonControl& c) { CommandBars_Update(c); });
  // A tab change is run as command 9604 and the tab index is dropped. RegistraComandi lists that
  // id as unavailable until the page navigation registers its handler.
  connect(CommandBars, &Ribbon::TabSelected, this, [this](int) { CommandBars_Execute(9604); });
}

}  // namespace vardo

/*
 * Drives the ribbon commands by id through the ComandiRibbon fixture and checks what they leave in
 * the project, the editor, the preferences and the undo history. A test sets a known state, often
 * swaps the editor's redraw or page hooks for counters, calls Esegui and reads the state back. The
 * first test compares the ids found in the ribbon tables with the command table, and the last one
 * covers the refusal of commands while an analysis runs. Tests that depend on the view show the
 * editor first, because zoom and picture size are read from its canvas.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QImageReader>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comandi_fixture.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "shell/guardia_analisi.h"
#include "shell/ribbon_tabelle.h"

namespace vardo {
namespace {

// The canvas context menu's entries.
constexpr int kMenuCanvas[] = {kComandoSelezione,  kComandoCalcola, kComandoRisultati,
                               kComandoFsNelPunto, kComandoSintesi, kComandoEsciDalComando};

// Rows without a positive id and rows that only open a menu raise no command and are left out.
// Collecting into a set merges an id that appears in several tables.
void AggiungiRighe(const std::vector<RigaComando>& righe, std::set<int>& ids) {
  for (const RigaComando& r : righe)
    if (r.id > 0 && r.tipo != kMenuComando) ids.insert(r.id);
}

// Every id a click can raise: the controls of every table (a drop-down only opens its menu),
// the launchers of the groups that show one, and the canvas context menu. The template group
// shows no launcher: its gallery raises the gallery's own id.
std::set<int> IdComandi() {
  std::set<int> ids;
  AggiungiRighe(TabellaMenuSistema(), ids);
  AggiungiRighe(TabellaAccessoRapido(), ids);
  AggiungiRighe(TabellaMenuOpzioni(), ids);
  for (const TabellaTab& t : TabelleTab())
    for (const TabellaGruppo& g : t.gruppi) {
      AggiungiRighe(g.righe, ids);
      if (g.bottoneOpzioni) ids.insert(g.id);
    }
  for (int id : kMenuCanvas) ids.insert(id);
  return ids;
}

TEST_F(ComandiRibbon, EveryRibbonAndContextMenuIdHasAHandlerOrIsNotYetAvailable) {
  std::vector<int> mancanti;
  // The missing ids are gathered before the check, so one failing run names them all. Registrato
  // has to hold for commands with a handler and for those marked as not yet available.
  for (int id : IdComandi())
    if (!tabellaComandi().Registrato(id)) mancanti.push_back(id);
  EXPECT_TRUE(mancanti.empty()) << ::testing::PrintToString(mancanti);
  ASSERT_NE(w_.TemplateGroup, nullptr);
  EXPECT_FALSE(w_.TemplateGroup->OptionButtonVisible());
  // The soil editor's handler stands in place of its not-yet-available mark.
  EXPECT_TRUE(tabellaComandi().HaGestore(kComandoTerreni));
  EXPECT_TRUE(tabellaComandi().HaGestore(kComandoStiliTesto));
}

// "Save picture" writes what the canvas shows, under the project's name, as a bitmap or as PNG
// by the chosen name's ending.
TEST_F(ComandiRibbon, SavePictureWritesTheCanvasAsBmpOrPng) {
  SezioneEsempio(progetto());
  progetto().NomeFileProgetto = "/progetti/pendio.sta";
  ed_->show();
  // The canvas has to be painted before its composed image is measured and saved, as that image is
  // what the command writes.
  ed_->Canvas_Paint_redraw();
  QTemporaryDir cartella;
  std::vector<RichiestaDialogoFile> richieste;
  std::string risposta;
  // Answers the file dialog without opening it. Each request is recorded, and the lambda reads
  // risposta by reference, so the loop can change the answer before each command.
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    richieste.push_back(r);
    return risposta;
  });
  const QSize lato = ed_->Canvas->Composizione().size();
  struct Caso {
    const char* nome;
    const char* scritto;
    const char* formato;
  };
  // The ending is matched without regard to case, so "b.PNG" gives a PNG under the name as typed.
  // A name with no ending is written as a bitmap with .bmp added.
  const Caso casi[] = {{"a.bmp", "a.bmp", "bmp"}, {"b.PNG", "b.PNG", "png"}, {"c", "c.bmp", "bmp"}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    risposta = (cartella.path() + "/" + k.nome).toStdString();
    Esegui(kComandoSalvaImmagine);
    ASSERT_FALSE(richieste.empty());
    // The proposed name is the project's path with its ending replaced: pendio.sta becomes
    // pendio.bmp.
    EXPECT_EQ(richieste.back().nomeFile, "/progetti/pendio.bmp");
    EXPECT_NE(richieste.back().filtro.find("*.png"), std::string::npos);
    QImageReader lettore(cartella.path() + "/" + k.scritto);
    EXPECT_EQ(lettore.format().toStdString(), k.formato);
    EXPECT_EQ(lettore.size(), lato);
  }
  // An empty answer is how the dialog reports that it was cancelled.
  risposta.clear();
  Esegui(kComandoSalvaImmagine);  // a cancelled dialog writes nothing
  // Three saves and one cancelled dialog must leave exactly three files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cartella.path().toStdString()),
                          std::filesystem::directory_iterator()),
            3);
  // Removes the answer function, which refers to local variables of this test and must not be
  // called after they are gone.
  ImpostaRispostaDialogoFile({});
}

// One command from a known state: the tool it leaves, the point buffer, how many redraws and
// snapshots it makes, whether the project counts as changed, the side page it selects.
struct CasoComando {
  int id;
  ModoStrumento modoIniziale;
  ModoStrumento modoAtteso;
  int bufferAtteso;  // NumeroVerticiLinea after, starting from 3
  int ridisegni;
  // Counts the snapshots added by the command, taken as the growth of the undo list and not as its
  // length.
  int fotografie;
  bool modificato;
  int pagina;  // -1: no page selected
  // The second argument passed to SelezionaPannello along with the page.
  bool attiva;
};

TEST_F(ComandiRibbon, CommandsSetTheirToolRedrawSnapshotAndModifiedFlagAsListed) {
  // Rows follow the fields of CasoComando. kComandoInserisciMaglia, for example, goes from pan to
  // its own tool, keeps the 3 points, takes one snapshot and asks for no redraw, and the project
  // does not yet count as modified because only the tool has started.
  const CasoComando casi[] = {
      {kComandoRidisegna, kModoProfiloInserisci, kModoProfiloInserisci, 3, 1, 0, false, -1, false},
      // zoom window, drag zoom and pan keep the line being entered
      {kComandoZoomFinestra, kModoProfiloInserisci, kModoZoomFinestra, 3, 0, 0, false, -1, false},
      {kComandoZoomDinamico, kModoProfiloInserisci, kModoZoomTrascinato, 3, 0, 0, false, -1, false},
      {kComandoSpostaVista, kModoProfiloInserisci, kModoPan, 3, 0, 0, false, -1, false},
      // the zoom steps leave any tool first
      {kComandoZoomAvanti, kModoProfiloInserisci, kModoNessuno, 3, 1, 0, false, -1, false},
      {kComandoZoomIndietro, kModoStratoInserisci, kModoNessuno, 3, 1, 0, false, -1, false},
      {kComandoZoomPrecedente, kModoQuote, kModoQuote, 3, 1, 0, false, -1, false},
      {kComandoGriglia, kModoNessuno, kModoNessuno, 3, 1, 0, false, -1, false},
      {kComandoAggancioGriglia, kModoNessuno, kModoNessuno, 3, 0, 0, false, -1, false},
      {kComandoRetinaturaStrati, kModoNessuno, kModoNessuno, 3, 1, 0, false, -1, false},
      {kComandoSelezione, kModoProfiloInserisci, kModoNessuno, 0, 1, 0, false, -1, false},
      {kComandoSuperficiQualsiasi, kModoNessuno, kModoNessuno, 3, 1, 0, true, -1, false},
      // already circular
      {kComandoSuperficiCircolari, kModoNessuno, kModoNessuno, 3, 1, 0, false, -1, false},
      {kComandoInserisciMaglia, kModoPan, kModoMagliaInserisci, 3, 0, 1, false, -1, false},
      {kComandoCancellaMaglia, kModoNessuno, kModoNessuno, 3, 1, 1, true, -1, false},
      {kComandoCancellaRisultati, kModoNessuno, kModoNessuno, 3, 1, 0, true, -1, false},
      {kComandoMetodoBishop, kModoNessuno, kModoNessuno, 3, 0, 0, true, -1, false},
      // already Fellenius
      {kComandoMetodoFellenius, kModoNessuno, kModoNessuno, 3, 0, 0, false, -1, false},
      {kComandoRicercaLibera, kModoNessuno, kModoNessuno, 3, 0, 0, true, 0, true},
      // already constrained
      {kComandoRicercaVincolata, kModoNessuno, kModoNessuno, 3, 0, 0, false, 5, true},
      {kComandoOpzioniAnalisi, kModoNessuno, kModoNessuno, 3, 0, 0, false, 6, false},
      {kComandoRisultati, kModoNessuno, kModoNessuno, 3, 0, 0, false, 7, true},
      {kComandoSintesi, kModoNessuno, kModoNessuno, 3, 0, 0, false, 7, true},
      {kComandoEsciDalComando, kModoPaloModifica, kModoNessuno, 3, 0, 0, false, 0, false},
      {9999, kModoPan, kModoPan, 3, 0, 0, false, -1, false},  // no command
  };
  for (const CasoComando& c : casi) {
    SCOPED_TRACE(c.id);
    // The project is rebuilt for each row, so a setting left by one command cannot make the next
    // one look like no change.
    progetto() = Progetto{};
    SezioneEsempio(progetto());
    Progetto& p = progetto();
    p.UndoAttivo = kVero;
    // With this search type kComandoRicercaVincolata finds nothing to change and leaves the flag
    // alone, while kComandoRicercaLibera has to set it.
    p.ModelloSezione.TipoRicerca = kRicercaPunto;
    // Gives kComandoCancellaRisultati one real surface after the blank element to remove, so its
    // row can expect a modified project.
    p.StatoSuperfici.ElencoSuperfici.assign(2, RecordSuperficie{});
    // A starting value other than 0 tells a line that was kept from one that was dropped; of these
    // rows only kComandoSelezione empties it.
    p.NumeroVerticiLinea = 3;
    ed_->ModoComando = c.modoIniziale;
    // Starts on page 3, so that the move to page 0 on leaving a tool can be seen.
    ed_->TabControl->setCurrentIndex(3);
    int ridisegni = 0;
    std::vector<std::pair<int, bool>> pagine;
    ed_->RidisegnoComando = [&] { ++ridisegni; };
    ed_->SelezionaPannello = [&](int pagina, bool attiva) { pagine.push_back({pagina, attiva}); };
    // The undo list lives outside the project and keeps growing from row to row, so only the
    // difference is compared.
    const long primaStati = statiAnnulla().ListCount();

    Esegui(c.id);

    EXPECT_EQ(ed_->ModoComando, c.modoAtteso);
    EXPECT_EQ(p.NumeroVerticiLinea, c.bufferAtteso);
    EXPECT_EQ(ridisegni, c.ridisegni);
    EXPECT_EQ(statiAnnulla().ListCount() - primaStati, c.fotografie);
    EXPECT_EQ(p.ProgettoModificato != kFalso, c.modificato);
    // Leaving a tool is checked on the tab control itself, so the page values in its row are not
    // compared with the recorded calls.
    if (c.id == kComandoEsciDalComando) {
      EXPECT_EQ(ed_->TabControl->currentIndex(), 0);  // leaving the tool selects page 0
    } else if (c.pagina < 0) {
      EXPECT_TRUE(pagine.empty());
    } else {
      ASSERT_EQ(pagine.size(), 1u);
      EXPECT_EQ(pagine[0], std::make_pair(c.pagina, c.attiva));
    }
  }
}

TEST_F(ComandiRibbon, SettingsChangedByTheCommands) {
  ed_->show();
  SezioneEsempio(progetto());
  ed_->Mnu_Visualizza_Zoom_All();
  Progetto& p = progetto();
  // The toggles are put in a known off state, so the first command must switch each on.
  p.AiutiDisegno.GrigliaVisibile = 0.0f;
  p.AiutiDisegno.SnapGriglia = kFalso;
  p.UndoAttivo = kFalso;
  ed_->RidisegnoComando = [] {};
  Esegui(kComandoGriglia);
  EXPECT_EQ(p.AiutiDisegno.GrigliaVisibile, 1.0f);
  Esegui(kComandoGriglia);
  EXPECT_EQ(p.AiutiDisegno.GrigliaVisibile, 0.0f);
  Esegui(kComandoAggancioGriglia);
  EXPECT_NE(p.AiutiDisegno.SnapGriglia, kFalso);
  Esegui(kComandoRetinaturaStrati);
  EXPECT_EQ(p.AiutiDisegno.RetinaturaStrati, 1);
  // Undo was off until here. It has to be on from now, because the snapshots of the grid commands
  // are counted further down.
  Esegui(kComandoAnnullamentoAttivo);
  EXPECT_NE(p.UndoAttivo, kFalso);

  p.ModelloSezione.AnalisiEseguita = 1;
  Esegui(kComandoSuperficiQualsiasi);
  EXPECT_EQ(p.ModelloSezione.TipoSuperficie, 2);
  EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, 0);
  // Set again because the command before has just cleared it; otherwise the check after
  // kComandoInserisciMaglia would prove nothing.
  p.ModelloSezione.AnalisiEseguita = 1;
  p.ModelloSezione.VistaRisultati = kVistaMappaColori;
  Esegui(kComandoInserisciMaglia);
  EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, 0);
  EXPECT_EQ(p.ModelloSezione.VistaRisultati, 0);
  Esegui(kComandoCancellaMaglia);
  // The grid is removed by collapsing its range until the two x limits are equal.
  EXPECT_EQ(p.ModelloSezione.DatiMaglia.MagliaXMax, p.ModelloSezione.DatiMaglia.MagliaXMin);
  const long stati = statiAnnulla().ListCount();
  p.ProgettoModificato = kFalso;
  Esegui(kComandoCancellaMaglia);  // already collapsed: still a snapshot, and nothing changed
  EXPECT_EQ(statiAnnulla().ListCount(), stati + 1);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  p.StatoSuperfici.ElencoSuperfici.assign(4, RecordSuperficie{});
  // Marks an entry past the first, so the checks below show that one blank surface remains and not
  // simply a shortened list.
  p.StatoSuperfici.ElencoSuperfici[2].Xc = 13.0f;
  Esegui(kComandoCancellaRisultati);
  ASSERT_EQ(p.StatoSuperfici.ElencoSuperfici.size(), 1u);
  EXPECT_EQ(p.StatoSuperfici.ElencoSuperfici[0].Xc, 0.0f);

  // Font boxes: the name trimmed, the height as a number into both fields.
  RibbonControl& font = Controllo(kComandoNomeCarattere);
  font.SetText("  Arial ");
  Esegui(kComandoNomeCarattere);
  EXPECT_EQ(p.StiliTesto[5].NomeFont, "Arial");
  RibbonControl& altezza = Controllo(kComandoAltezzaCarattere);
  altezza.SetText("1.5");
  Esegui(kComandoAltezzaCarattere);
  EXPECT_FLOAT_EQ(p.StiliTesto[5].Altezza, 1.5f);
  EXPECT_FLOAT_EQ(ed_->CopiaDimensioneFont, 1.5f);

  // The water-table combo: the list index becomes the active table.
  p.Falde.resize(3);
  p.ProgettoModificato = kFalso;
  Controllo(kComandoFaldaAttiva).AddItem("1");
  Controllo(kComandoFaldaAttiva).AddItem("2");
  // List positions count from 1, so position 2 is the second entry and needs no conversion to
  // become table 2.
  Controllo(kComandoFaldaAttiva).SetListIndex(2);
  Esegui(kComandoFaldaAttiva);
  EXPECT_EQ(p.FaldaAttiva, 2);
  EXPECT_NE(p.ProgettoModificato, kFalso);
}

TEST_F(ComandiRibbon, ReportSettingsFollowTheirBoxesAndToggles) {
  RibbonControl& intestazione = Controllo(kComandoIntestazioneRelazione);
  intestazione.SetText("Studio Rossi");
  Esegui(kComandoIntestazioneRelazione);
  EXPECT_EQ(preferenze().Relazione.IntestazioneRelazione, "Studio Rossi");
  Esegui(kComandoCenniTeorici);
  EXPECT_EQ(preferenze().Relazione.CenniTeoriciRelazione, 1);
  Esegui(kComandoCenniTeorici);
  EXPECT_EQ(preferenze().Relazione.CenniTeoriciRelazione, 0);
  Esegui(kComandoStileCelleTabelle);
  EXPECT_EQ(preferenze().Relazione.StileCelleTabelle, 1);
  Esegui(kComandoRelazioneRidotta);
  EXPECT_EQ(preferenze().Generali.RelazioneRidotta, 1);
  Esegui(kComandoRelazioneRidotta);
  EXPECT_EQ(preferenze().Generali.RelazioneRidotta, 0);
  // Pairs each box with the member it must fill. The values go up from 1.25 to 1.75, 2.25 and
  // 2.75, so a margin written to the wrong field shows up.
  const std::pair<int, float RecordOpzioniRelazione::*> margini[] = {
      {kComandoMargineSuperiore, &RecordOpzioniRelazione::MargineSuperioreRelazione},
      {kComandoMargineInferiore, &RecordOpzioniRelazione::MargineInferioreRelazione},
      {kComandoMargineSinistro, &RecordOpzioniRelazione::MargineSinistroRelazione},
      {kComandoMargineDestro, &RecordOpzioniRelazione::MargineDestroRelazione}};
  float valore = 1.25f;
  for (const auto& [id, campo] : margini) {
    Controllo(id).SetText(QString::number(valore).toStdString());
    Esegui(id);
    EXPECT_FLOAT_EQ(preferenze().Relazione.*campo, valore) << id;
    valore += 0.5f;
  }
}

TEST_F(ComandiRibbon, MethodCommandsSetTheMethodAndTheGroupCaption) {
  const struct {
    int id;
    int valore;
    const char* nome;
  } casi[] = {{kComandoMetodoFellenius, 1, "Fellenius"},
              {kComandoMetodoBishop, 2, "Bishop"},
              {kComandoMetodoJanbu, 3, "Janbu"},
              {kComandoMetodoBell, 4, "Bell"},
              {kComandoMetodoDEM, 5, "DEM"},
              {kComandoMetodoSarma, 6, "Sarma"},
              {kComandoMetodoSpencer, 7, "Spencer"},
              {kComandoMetodoMorgensternPrice, 8, "Morgenstern Price"},
              {kComandoMetodoZengLiang, 9, "ZengLiang"}};
  ASSERT_NE(w_.GroupOpzioniAnalisi, nullptr);
  for (const auto& c : casi) {
    SCOPED_TRACE(c.id);
    progetto().ProgettoModificato = kFalso;
    // Cleared before each command so that every method, Fellenius included, is a real change and
    // sets the modified flag.
    progetto().ModelloSezione.MetodoCalcolo = kMetodoNessuno;
    Esegui(c.id);
    EXPECT_EQ(progetto().ModelloSezione.MetodoCalcolo, c.valore);
    // The caption is rebuilt from the base text and the current method; if the name were appended
    // to the old caption, the second row would already fail.
    EXPECT_EQ(w_.GroupOpzioniAnalisi->Caption(), TestoLingua(782, "") + " (" + c.nome + ")");
    EXPECT_NE(progetto().ProgettoModificato, kFalso);
  }
}

TEST_F(ComandiRibbon, UndoAndRedoReadTheSnapshotsBackAndRefillTheProperties) {
  SezioneEsempio(progetto());
  progetto().UndoAttivo = kVero;
  int proprieta = 0;
  ed_->Agganci.Load_Prop = [&] { ++proprieta; };
  ed_->RidisegnoComando = [] {};
  Esegui(kComandoCancellaMaglia);  // snapshot with the grid, then the grid removed
  // The example grid runs from 40 to 70 in x, so collapsing it brings the upper limit down to 40,
  // and undo must bring back 70.
  ASSERT_EQ(progetto().ModelloSezione.DatiMaglia.MagliaXMax, 40.0f);
  Esegui(kComandoAnnulla);
  EXPECT_EQ(progetto().ModelloSezione.DatiMaglia.MagliaXMax, 70.0f);
  // The property panel is filled again once for undo and once more for redo, since both replace
  // the values it shows.
  EXPECT_EQ(proprieta, 1);
  Esegui(kComandoRipeti);
  EXPECT_EQ(proprieta, 2);
}

TEST_F(ComandiRibbon, ZoomStepsAndPreviousZoom) {
  ed_->show();
  SezioneEsempio(progetto());
  ed_->Mnu_Visualizza_Zoom_All();
  Progetto& p = progetto();
  ed_->RidisegnoComando = [] {};
  const float iniziale = p.ZoomVista;
  const double larghezza = ed_->Canvas->Scala().Width;
  Esegui(kComandoZoomAvanti);
  EXPECT_FLOAT_EQ(p.ZoomVista, iniziale + 0.1f);
  EXPECT_FLOAT_EQ(p.ZoomVistaPrecedente, iniziale);
  EXPECT_LT(ed_->Canvas->Scala().Width, larghezza);  // zoomed in: less world shown
  Esegui(kComandoZoomIndietro);
  Esegui(kComandoZoomIndietro);
  // One step in and two steps out end 0.1 below the start. The last step began at the starting
  // zoom, so that is the value kComandoZoomPrecedente returns to.
  EXPECT_FLOAT_EQ(p.ZoomVista, iniziale - 0.1f);
  Esegui(kComandoZoomPrecedente);
  EXPECT_FLOAT_EQ(p.ZoomVista, iniziale);
  ed_->ModoComando = kModoPan;
  Esegui(kComandoZoomTutto);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  // Zooming to everything also leaves the pan tool and clears the stored zoom, so there is no
  // earlier view to go back to.
  EXPECT_EQ(p.ZoomVistaPrecedente, 0.0f);
}

TEST_F(ComandiRibbon, NotYetAvailableCommandsRunNothing) {
  SezioneEsempio(progetto());
  ed_->ModoComando = kModoPan;
  // A full copy taken before the loop, so a change to the section model by any of the commands run
  // shows up at the end.
  const Progetto prima = progetto();
  for (int id : {kComandoCopia, kComandoAggiornamenti, kComandoInviaProgetto, kComandoSpostamenti,
                 kComandoAssistenza}) {
    SCOPED_TRACE(id);
    // Another group may have built one since; only a not-yet-available entry is run here.
    if (!tabellaComandi().NonDisponibile(id)) continue;
    Esegui(id);
    EXPECT_EQ(ed_->ModoComando, kModoPan);
  }
  EXPECT_EQ(progetto().ModelloSezione, prima.ModelloSezione);
}

}  // namespace
}  // namespace vardo

namespace vardo {

TEST_F(ComandiRibbon, DuringARunTheDispatcherRefusesAndTheUpdateDisables) {
  int eseguiti = 0;
  // Puts a counter in place of the real calculation, so the test sees whether the dispatcher let
  // the command through without running an analysis.
  tabellaComandi().Registra(kComandoCalcola, [&] { ++eseguiti; });
  RibbonControl& c = Controllo(kComandoCalcola);
  {
    // The run counts as in progress for as long as this guard lives, that is until the inner block
    // closes.
    GuardiaAnalisi guardia;
    Esegui(kComandoCalcola);
    // Enabled by hand first, so the disabled state found below can only come from the update.
    c.SetEnabled(true);
    ed_->DoAction_Update(c);
    EXPECT_FALSE(c.Enabled());
  }
  EXPECT_EQ(eseguiti, 0);
  // The guard is gone, so the same command now reaches its handler; the refused call was dropped
  // and not kept for later, or the count would be 2.
  Esegui(kComandoCalcola);
  EXPECT_EQ(eseguiti, 1);
}

}  // namespace vardo

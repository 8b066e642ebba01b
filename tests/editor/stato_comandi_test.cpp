// The command states as a user meets them: the rule table applied over the real command
// registrations, and the ribbon following every action without a tab being clicked.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/driver_canvas.h"
#include "comandi_fixture.h"
#include "editor/regole_comandi.h"
#include "model/linee_sezione.h"
#include "shell/frm_impostaz.h"
#include "shell/guardia_analisi.h"
#include "shell/ribbon_tabelle.h"

namespace vardo {
namespace {

// Commands of every kind: files and exit, profile and section tools, strata, centre grid,
// analysis and results, zoom, undo, methods and surface shape, selection.
const std::vector<int> kSonda = {kComandoEsci,
                                 kComandoInternazionale,
                                 kComandoNuovo,
                                 kComandoTerreni,
                                 kComandoInserisciVerticiProfilo,
                                 kComandoCancellaVerticiProfilo,
                                 kComandoTraslaSezione,
                                 kComandoSpecchiaSezione,
                                 kComandoQuoteProfilo,
                                 kComandoSceltaStrato,
                                 kComandoInserisciVerticiStrato,
                                 kComandoInserisciMaglia,
                                 kComandoSpostaMaglia,
                                 kComandoCancellaMaglia,
                                 kComandoCalcola,
                                 kComandoRisultati,
                                 kComandoFsNelPunto,
                                 kComandoGraficoConci,
                                 kComandoCancellaRisultati,
                                 kComandoZoomFinestra,
                                 kComandoZoomTutto,
                                 kComandoAnnulla,
                                 kComandoMetodoBishop,
                                 kComandoSelezione,
                                 kComandoSuperficiCircolari};

// Turns a set into text for comparison. A std::set iterates in ascending order, so equal sets give
// equal text whatever the insertion order: {12, 5} becomes "5 12 ", and a mismatch prints both id
// lists in full.
std::string Elenco(const std::set<int>& ids) {
  std::string s;
  for (int id : ids) s += std::to_string(id) + " ";
  return s;
}

class StatoComandi_ : public ComandiRibbon {
 protected:
  // Adds to the two sets without clearing them, so the caller has to pass empty ones. It runs the
  // update for each id of kSonda directly, with no event loop involved.
  void Aggiorna(std::set<int>& abilitati, std::set<int>& spuntati) {
    for (int id : kSonda) {
      RibbonControl& c = Controllo(id);
      // Both values are put back before the update. A disabled id was therefore turned off by this
      // very call and a checked one turned on by it; without the reset, the previous row's state
      // could pass for the rule's answer.
      c.SetEnabled(true);
      c.SetChecked(false);
      w_.DoAction_Update(c);  // the relay the ribbon's update event goes through
      if (c.Enabled()) abilitati.insert(id);
      if (c.Checked()) spuntati.insert(id);
    }
  }
};

// One row of the table. prepara changes the fixture's project in place and nothing resets the
// project between rows, so each row has to set whatever its expectations depend on.
struct Caso {
  const char* nome;
  std::function<void(Progetto&)> prepara;
  bool analisiInCorso;
  std::set<int> abilitati;
  std::set<int> spuntati;
};

TEST_F(StatoComandi_, EachModelStateGivesItsEnabledAndCheckedSets) {
  // Shared starting point of the rows that have a section. The method is fixed to Bishop because
  // those rows expect its button checked.
  auto sezione = [](Progetto& p) {
    SezioneEsempio(p);
    p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
    p.ModoProgetto = kModoProfessionale;
  };
  // Always there: exit, language, new project, drawing the profile, the view, the tool
  // selection and, for circular surfaces, their methods and shape.
  const std::set<int> sempre = {kComandoEsci,
                                kComandoInternazionale,
                                kComandoNuovo,
                                kComandoInserisciVerticiProfilo,
                                kComandoZoomFinestra,
                                kComandoZoomTutto,
                                kComandoSelezione,
                                kComandoMetodoBishop,
                                kComandoSuperficiCircolari};
  // Takes its argument by value, so the always-enabled ids are added to a copy. An id present in
  // both sets is kept once.
  auto con = [&sempre](std::set<int> altri) {
    altri.insert(sempre.begin(), sempre.end());
    return altri;
  };
  const std::vector<Caso> casi = {
      {"empty project",
       [](Progetto& p) {
         // Replaces the whole project. No method is chosen here, which is why Bishop is expected
         // among the enabled commands but not among the checked ones.
         p = Progetto{};
         p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
       },
       false,
       con({}),
       {kComandoSelezione, kComandoSuperficiCircolari}},
      {"profile only",
       [&](Progetto& p) {
         sezione(p);
         // Keeps only entry 0, the ground profile. Without strata lines the choice of a stratum
         // and the insertion of its vertices drop out of the expected set.
         p.ModelloSezione.LineeSezione.resize(1);
         // A grid of zero width counts as no grid: moving and deleting it are not expected, while
         // inserting one and calculating still are.
         p.ModelloSezione.DatiMaglia.MagliaXMax = p.ModelloSezione.DatiMaglia.MagliaXMin;
       },
       false,
       con({kComandoTerreni, kComandoCancellaVerticiProfilo, kComandoTraslaSezione,
            kComandoSpecchiaSezione, kComandoQuoteProfilo, kComandoInserisciMaglia,
            kComandoCalcola}),
       {kComandoSelezione, kComandoMetodoBishop, kComandoSuperficiCircolari}},
      {"profile and grid",
       sezione,
       false,
       con({kComandoTerreni, kComandoCancellaVerticiProfilo, kComandoTraslaSezione,
            kComandoSpecchiaSezione, kComandoQuoteProfilo, kComandoSceltaStrato,
            kComandoInserisciVerticiStrato, kComandoInserisciMaglia, kComandoSpostaMaglia,
            kComandoCancellaMaglia, kComandoCalcola}),
       {kComandoSelezione, kComandoMetodoBishop, kComandoSuperficiCircolari}},
      {"results present",
       [&](Progetto& p) {
         sezione(p);
         // Default-constructed records are enough for the four result commands to join the
         // expected set.
         p.StatoSuperfici.ElencoSuperfici.assign(3, RecordSuperficie{});
       },
       false,
       con({kComandoTerreni, kComandoCancellaVerticiProfilo, kComandoTraslaSezione,
            kComandoSpecchiaSezione, kComandoQuoteProfilo, kComandoSceltaStrato,
            kComandoInserisciVerticiStrato, kComandoInserisciMaglia, kComandoSpostaMaglia,
            kComandoCancellaMaglia, kComandoCalcola, kComandoRisultati, kComandoFsNelPunto,
            kComandoGraficoConci, kComandoCancellaRisultati}),
       {kComandoSelezione, kComandoMetodoBishop, kComandoSuperficiCircolari}},
      {"analysis running",
       [&](Progetto& p) {
         // Same project as the row above, so the running analysis is the only difference. It
         // disables even the commands of sempre, hence the bare {} where the other rows use con();
         // the checks are expected to stay as they were.
         sezione(p);
         p.StatoSuperfici.ElencoSuperfici.assign(3, RecordSuperficie{});
       },
       true,
       {},
       {kComandoSelezione, kComandoMetodoBishop, kComandoSuperficiCircolari}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    caso.prepara(progetto());
    // Every row expects the selection tool checked, which needs that no other tool is active.
    ed_->ModoComando = kModoNessuno;
    std::set<int> abilitati, spuntati;
    {
      // The guard lives just as long as the update. The inner block destroys it before the
      // expectations run, so neither they nor the next row see an analysis in progress.
      std::unique_ptr<GuardiaAnalisi> guardia;
      if (caso.analisiInCorso) guardia = std::make_unique<GuardiaAnalisi>();
      Aggiorna(abilitati, spuntati);
    }
    EXPECT_EQ(Elenco(abilitati), Elenco(caso.abilitati));
    EXPECT_EQ(Elenco(spuntati), Elenco(caso.spuntati));
  }
}

TEST_F(StatoComandi_, EveryCommandOfTheRibbonHasAHandlerOrIsMarkedNotYetAvailable) {
  // A ribbon command with neither would look enabled and do nothing.
  std::vector<int> ids;
  // Collects the ids of buttons and check commands and skips rows of other types. The same command
  // may sit in several tables; a repeated id is simply tested again.
  auto raccogli = [&ids](const std::vector<RigaComando>& righe) {
    for (const RigaComando& r : righe)
      if (r.tipo == kBottone || r.tipo == kCheckComando) ids.push_back(r.id);
  };
  raccogli(TabellaMenuSistema());
  raccogli(TabellaAccessoRapido());
  for (const TabellaTab& t : TabelleTab())
    for (const TabellaGruppo& g : t.gruppi) raccogli(g.righe);
  // EXPECT and not ASSERT, with the id as message, so one run names each command that lacks its
  // registration.
  for (int id : ids) EXPECT_TRUE(tabellaComandi().Registrato(id)) << id;
  // None of them is left as not yet available: every one does its work.
  for (int id : ids) EXPECT_FALSE(tabellaComandi().NonDisponibile(id)) << id;
}

TEST_F(StatoComandi_, ANotYetAvailableCommandSaysSoInItsTipOnce) {
  constexpr int kFuturo = 99991;  // an id of the table with no work behind it
  tabellaComandi().RegistraNonDisponibile(kFuturo);
  RibbonControl& c = Controllo(kFuturo);
  ASSERT_TRUE(tabellaComandi().NonDisponibile(kFuturo));
  // Updated twice on purpose. The tip is then compared with the message alone, so a second update
  // that appended the text again would fail.
  w_.DoAction_Update(c);
  w_.DoAction_Update(c);
  EXPECT_FALSE(c.Enabled());
  EXPECT_EQ(c.ToolTip(), TestoLingua(91000, ""));
  RibbonControl& pronto = Controllo(kComandoTraslaSezione);
  // Control case: an available command must come out of the update with the tip it had before.
  const std::string suo = pronto.ToolTip();
  w_.DoAction_Update(pronto);
  EXPECT_EQ(pronto.ToolTip(), suo);
}

TEST_F(StatoComandi_, RulesListEachIdOnceAndReadTheToolForTheirCheck) {
  std::set<int32_t> visti;
  // insert().second is false when the id is already in the set, so an id listed by two rules, or
  // twice by one, is reported here.
  for (const RegolaComando& r : RegoleComandi())
    for (int32_t id : r.ids) EXPECT_TRUE(visti.insert(id).second) << id;
  // Every tool a command enters shows that command checked, and only then.
  Progetto p;
  SezioneEsempio(p);
  for (const VoceModo& v : TabellaModi()) {
    // A mode with 0 here has no command to show as checked, so there is no rule to look up.
    if (v.comandoSelezionato == 0) continue;
    const RegolaComando* r = RegolaDelComando(v.comandoSelezionato);
    // These two are ASSERTs because the lines below dereference the rule and call its check
    // function; a null in either would crash the run.
    ASSERT_NE(r, nullptr) << v.comandoSelezionato;
    ASSERT_NE(r->spuntato, nullptr) << v.comandoSelezionato;
    EXPECT_TRUE(r->spuntato(StatoPerComandi(p, v.modo))) << v.modo;
    // The rule is also asked about a different tool and must answer no. That tool is the distance
    // one, unless the row itself is the distance tool, in which case pan takes its place so that
    // the two modes differ.
    EXPECT_FALSE(
        r->spuntato(StatoPerComandi(p, kModoDistanza == v.modo ? kModoPan : kModoDistanza)))
        << v.modo;
  }
}

TEST_F(StatoComandi_, TheSectionToolsNowEnabledDoTheirWork) {
  SezioneEsempio(progetto());
  // Undo is switched on because the snapshot counts below are part of what is tested. They add up
  // over the test: 1 after the mirror, 2 after the grid tool.
  progetto().UndoAttivo = kVero;
  // Read before the mirror changes the section. Vertices count from 1 here, so 1 is the first
  // vertex and 4 the last.
  const float ultimoX = progetto().ModelloSezione.ProfiloTerreno[4].X;
  const float primoY = progetto().ModelloSezione.ProfiloTerreno[1].Y;
  // The mirror turns the section left to right (its last vertex takes the first one's
  // height), after one snapshot to undo it.
  Esegui(kComandoSpecchiaSezione);
  EXPECT_EQ(statiAnnulla().ListCount(), 1);
  // The last vertex keeps its X and takes the first one's height: the mirror works within the
  // section's own extent and does not move it sideways.
  EXPECT_FLOAT_EQ(progetto().ModelloSezione.ProfiloTerreno[4].X, ultimoX);
  EXPECT_FLOAT_EQ(progetto().ModelloSezione.ProfiloTerreno[4].Y, primoY);
  EXPECT_EQ(progetto().ProgettoModificato, kVero);

  Esegui(kComandoSpostaMaglia);
  // Choosing the tool both enters its mode and stores the second snapshot, before the grid has
  // been moved at all.
  EXPECT_EQ(ed_->ModoComando, kModoMagliaSposta);
  EXPECT_EQ(statiAnnulla().ListCount(), 2);

  // Starts at 0 so that the 1 read below can only come from the command.
  preferenze().Visualizzazione.MostraQuoteProgressive = 0;
  Esegui(kComandoQuoteProfilo);
  EXPECT_EQ(ed_->ModoComando, kModoQuote);
  EXPECT_EQ(preferenze().Visualizzazione.MostraQuoteProgressive, 1);
}

// For the tests that need a window on screen: closing it, letting the ribbon refresh from the
// event loop, or finding visible buttons.
class ShownCommandState : public EditorMostrato {};

TEST_F(ShownCommandState, ExitAndTheLanguageSetUpCloseTheMainWindow) {
  // Cleared before each of the two closes, so unsaved changes play no part in whether the window
  // goes.
  progetto().ProgettoModificato = kFalso;
  Esegui(kComandoEsci);
  EXPECT_FALSE(w_.isVisible());

  // The exit command has just hidden the window. It is shown again so that the last check speaks
  // for the language command alone.
  w_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  progetto().ProgettoModificato = kFalso;
  bool mostrata = false;
  // Answers in place of a user at the language window. The lambda holds a reference to a local
  // variable, so it is replaced by an empty one as soon as the command has run.
  ImpostaRispostaImpostaz([&mostrata](FRM_Impostaz&) { mostrata = true; });
  Esegui(kComandoInternazionale);
  ImpostaRispostaImpostaz({});
  EXPECT_TRUE(mostrata);
  EXPECT_FALSE(w_.isVisible());
}

TEST_F(ShownCommandState, TheRibbonFollowsADrawnProfileWithoutATabClick) {
  // Starting from a new project leaves no profile, which is why the soils command is expected
  // disabled a few lines below.
  Esegui(kComandoNuovo);
  DriverCanvas d(*ed_->Canvas);
  Esegui(kComandoInserisciVerticiProfilo);
  // No update is called by hand in this test. Processing the events lets the ribbon's own pass
  // run, and that pass is what is being tested.
  QApplication::processEvents();
  EXPECT_TRUE(Controllo(kComandoInserisciVerticiProfilo).Checked());
  EXPECT_FALSE(Controllo(kComandoTerreni).Enabled());
  // Three left clicks place the vertices, in section units, and the right click at the end closes
  // the tool.
  for (const auto& [x, y] : {std::pair{0, 10}, std::pair{30, 10}, std::pair{60, 25}}) d.Clic(x, y);
  d.Clic(80, 40, Qt::RightButton);
  // An ASSERT, because the states below mean nothing if the tool is still active.
  ASSERT_EQ(ed_->ModoComando, kModoNessuno);
  QApplication::processEvents();
  // The pass after the release, not one asked for by a click on the ribbon.
  EXPECT_FALSE(Controllo(kComandoInserisciVerticiProfilo).Checked());
  EXPECT_TRUE(Controllo(kComandoTerreni).Enabled());
  EXPECT_TRUE(Controllo(kComandoCancellaVerticiProfilo).Enabled());
  EXPECT_TRUE(Controllo(kComandoTraslaSezione).Enabled());
  EXPECT_TRUE(Controllo(kComandoZoomTutto).Enabled());
  EXPECT_TRUE(Controllo(kComandoAnnulla).Enabled());

  // Esc leaves a tool on the keyboard: the checked tool follows.
  Esegui(kComandoZoomFinestra);
  QApplication::processEvents();
  EXPECT_TRUE(Controllo(kComandoZoomFinestra).Checked());
  QTest::keyClick(ed_, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(Controllo(kComandoZoomFinestra).Checked());
}

// What the analysis tab shows a user on a section before and after an analysis, with and without
// a water table, and after the switch to free-form surfaces.
TEST_F(ShownCommandState, TheAnalysisCommandsFollowTheResultsTheWaterAndTheSurfaceKind) {
  Progetto& p = progetto();
  SezioneEsempio(p);
  p.ModoProgetto = kModoProfessionale;
  p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
  p.ModelloSezione.AnalisiEseguita = 0;
  // Entry 0 is not a water table, so a list of one element means there is none.
  p.Falde.assign(1, RecordFalda{});
  p.FaldaAttiva = 0;
  // Enables the control before updating it, so a false result was produced by the rule for the
  // project as it stands at this call.
  auto stato = [&](int id) {
    RibbonControl& c = Controllo(id);
    c.SetEnabled(true);
    w_.DoAction_Update(c);
    return c.Enabled();
  };
  EXPECT_FALSE(stato(kComandoAccelerazioneCritica)) << "critical acceleration before any analysis";
  EXPECT_FALSE(stato(kComandoSpostamenti)) << "displacements before any analysis";
  EXPECT_FALSE(stato(kComandoTabellaFalda)) << "the water-table table with no water table";
  EXPECT_TRUE(stato(kComandoTerreni));

  SezioneEsempio(p);  // its water table
  EXPECT_TRUE(stato(kComandoTabellaFalda));
  p.ModelloSezione.AnalisiEseguita = 1;  // what a finished analysis leaves
  EXPECT_TRUE(stato(kComandoAccelerazioneCritica));
  EXPECT_TRUE(stato(kComandoSpostamenti));

  // Bishop on a section switched to free-form: the method follows, and so do its button, the
  // group caption and the check in the methods menu.
  Esegui(kComandoSuperficiQualsiasi);
  EXPECT_EQ(p.ModelloSezione.MetodoCalcolo, 3);
  EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, 0);
  EXPECT_FALSE(stato(kComandoAccelerazioneCritica)) << "the switch discards the results";
  // The caption is read through this pointer in the next line, so a missing group has to end the
  // test here.
  ASSERT_NE(w_.GroupOpzioniAnalisi, nullptr);
  const std::string didascalia = w_.GroupOpzioniAnalisi->Caption();
  EXPECT_NE(didascalia.find("(Janbu)"), std::string::npos) << didascalia;
  EXPECT_EQ(didascalia.find("Bishop"), std::string::npos) << didascalia;
  // Checked() reports what the last update left. Both buttons are updated by hand because the
  // method has changed since.
  for (int id : {kComandoMetodoBishop, kComandoMetodoJanbu}) w_.DoAction_Update(Controllo(id));
  EXPECT_FALSE(Controllo(kComandoMetodoBishop).Checked());
  EXPECT_TRUE(Controllo(kComandoMetodoJanbu).Checked());

  // The search below accepts visible buttons only, so the tab that holds the methods button has to
  // be in front and laid out first.
  w_.Ribbonbar().Tab(7)->SetSelected(true);
  QTest::qWait(20);
  QMenu* metodi = nullptr;
  // The button is recognised by having a menu, being visible and carrying the caption text. Line
  // breaks in the label are turned into spaces first, or a caption broken over two lines would not
  // match.
  for (QToolButton* b : w_.Ribbonbar().findChildren<QToolButton*>())
    if (b->menu() && b->isVisible() &&
        b->text().replace('\n', ' ').contains(QString::fromStdString(TestoLingua(31043, ""))))
      metodi = b->menu();
  ASSERT_NE(metodi, nullptr);
  // Emitting the signal makes the menu refresh its check marks without opening it, so no popup is
  // left waiting for a user.
  emit metodi->aboutToShow();
  std::vector<std::string> spuntati;
  for (QAction* a : metodi->actions())
    if (a->isChecked()) spuntati.push_back(a->text().toStdString());
  // Comparing the whole list also fails when a second method is still checked beside Janbu.
  EXPECT_EQ(spuntati, std::vector<std::string>{Controllo(kComandoMetodoJanbu).Caption()});
}

}  // namespace
}  // namespace vardo

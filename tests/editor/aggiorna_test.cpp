/*
 * Checks how the ribbon commands are enabled, ticked and shown for a given project and editor
 * state. Most tests prepare the project, call the editor's update for single controls and compare
 * the result with a table of expected values. The table test starts each state from Base, so a
 * state only describes how it differs from the example section. The others cover commands marked
 * as unavailable, recent files, report settings and the analysis tab in a real window.
 */
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "model/linee_sezione.h"

namespace vardo {
namespace {

// -1: the property is not looked at.
struct Atteso {
  // Fields left out of a row are not checked, so {id, 0} looks only at the enabled state, and {id,
  // -1, -1, 1} only at visibility.
  int id;
  int abilitato;
  int spuntato = -1;
  int visibile = -1;
};

struct Stato {
  const char* nome;
  // Runs after Base, so it changes a fresh example project and an editor with no command mode.
  std::function<void(Progetto&, FRM_Disegno&)> prepara;
  std::vector<Atteso> attesi;
};

// Entry 0 does not count as a result, so three entries mean two analysed surfaces. The state with
// deleted results keeps a single entry and expects the result commands to be off.
void ConSuperfici(Progetto& p) { p.StatoSuperfici.ElencoSuperfici.assign(3, RecordSuperficie{}); }

class AggiornaComandi : public ComandiRibbon {
 protected:
  // The project of most states: the example section, Bishop, program mode 1.
  void Base() {
    // Everything a state may have changed in the project is dropped by assigning a new one. The
    // command mode belongs to the editor and has to be reset separately, or a drawing mode would
    // leak into the next state.
    progetto() = Progetto{};
    SezioneEsempio(progetto());
    progetto().ModelloSezione.MetodoCalcolo = kMetodoBishop;
    progetto().ModoProgetto = kModoProfessionale;
    ed_->ModoComando = kModoNessuno;
  }
  // Runs the update for each listed control and compares only the properties its row asks for. The
  // trace adds the command number to a failure, since the table has no other label for a row.
  void Verifica(const std::vector<Atteso>& attesi) {
    for (const Atteso& a : attesi) {
      SCOPED_TRACE(a.id);
      RibbonControl& c = Controllo(a.id);
      ed_->DoAction_Update(c);
      if (a.abilitato >= 0) {
        EXPECT_EQ(c.Enabled(), a.abilitato == 1);
      }
      if (a.spuntato >= 0) {
        EXPECT_EQ(c.Checked(), a.spuntato == 1);
      }
      if (a.visibile >= 0) {
        EXPECT_EQ(c.Visible(), a.visibile == 1);
      }
    }
  }
};

TEST_F(AggiornaComandi, EachProjectStateGivesTheStatesOfItsCommands) {
  // Neighbouring states often differ in one condition, which shows what a command depends on. With
  // the profile alone, resize(1) removes the layer boundary: the layer commands go off while the
  // calculation stays available. With the boundary kept and surfaces analysed, both the layer and
  // the result commands come on.
  const std::vector<Stato> stati = {
      {"empty project",
       [](Progetto& p, FRM_Disegno&) { p = Progetto{}; },
       {{kComandoCalcola, 0},
        {kComandoSceltaStrato, 0},
        {kComandoTabellaStrato, 0},
        {kComandoInserisciVerticiStrato, 0},
        {kComandoCancellaVerticiStrato, 0},
        {kComandoAnteprimaStampa, 0},
        {kComandoEsportaDxf, 0},
        {kComandoSalvaImmagine, 0},
        {kComandoOpzioniAnalisi, 0},
        {kComandoFaldaAttiva, 0},
        {kComandoAnnulla, 0},
        {kComandoRettangolo, 1},
        {kComandoZoomAvanti, 1},
        {kComandoZoomFinestra, 1},
        {kComandoZoomTutto, 1},
        {kComandoSelezione, 1, 1}}},
      {"profile only",
       [](Progetto& p, FRM_Disegno&) { p.ModelloSezione.LineeSezione.resize(1); },
       {{kComandoCalcola, 1},
        {kComandoSceltaStrato, 0},
        {kComandoInserisciVerticiStrato, 0},
        {kComandoCancellaVerticiStrato, 0},
        {kComandoCancellaVerticiProfilo, 1},
        {kComandoInserisciMaglia, 1, 0, 1},
        {kComandoSpostaMaglia, 1, 0, 1},
        {kComandoCancellaMaglia, 1, 0, 1},
        {kComandoMetodoBishop, 1, 1},
        {kComandoMetodoFellenius, 1, 0},
        {kComandoMetodoDEM, 0, 0},
        {kComandoRisultati, 0},
        {kComandoFsNelPunto, 0},
        {kComandoSuperficiCircolari, -1, 1},
        {kComandoSuperficiQualsiasi, -1, 0},
        {kComandoRicercaLibera, 1, 1},
        {kComandoRicercaVincolata, 1, 0},
        {kComandoFaldaAttiva, 1}}},
      {"profile and boundary, surfaces analysed",
       [](Progetto& p, FRM_Disegno&) { ConSuperfici(p); },
       {{kComandoSceltaStrato, 1},
        {kComandoInserisciVerticiStrato, 1},
        {kComandoCancellaVerticiStrato, 1},
        {kComandoRisultati, 1},
        {kComandoFsNelPunto, 1, 0},
        {kComandoGraficoConci, 1},
        {kComandoCancellaRisultati, 1}}},
      {"free-form surfaces",
       [](Progetto& p, FRM_Disegno&) {
         // The surfaces are filled as in the state above, yet the results command stays off, so
         // the surface type decides here. Bishop is disabled but still ticked, because Base chose
         // it and changing the surface type does not change the method.
         p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
         ConSuperfici(p);
       },
       {{kComandoMetodoFellenius, 0},
        {kComandoMetodoBishop, 0, 1},
        {kComandoMetodoJanbu, 1},
        {kComandoMetodoDEM, 1},
        {kComandoInserisciMaglia, 0},
        {kComandoSpostaMaglia, 0},
        {kComandoCancellaMaglia, 0},
        {kComandoRicercaLibera, 0},
        {kComandoRicercaVincolata, 0},
        {kComandoRisultati, 0},
        {kComandoRicercaAutomatica, 1},
        {kComandoSceltaSuperficie, 1},
        {kComandoAnalisiARitroso, 1},
        {kComandoSuperficiCircolari, -1, 0},
        {kComandoSuperficiQualsiasi, -1, 1},
        {kComandoAccelerazioneCritica, 0}}},
      {"free-form surfaces by Sarma, analysed",
       [](Progetto& p, FRM_Disegno&) {
         p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
         // Compared with the state before, the method is now Sarma and the analysis is marked as
         // done; with both, the critical acceleration becomes available for free-form surfaces.
         p.ModelloSezione.MetodoCalcolo = kMetodoSarma;
         p.ModelloSezione.AnalisiEseguita = 1;
       },
       {{kComandoAccelerazioneCritica, 1}}},
      {"circles by the DEM, analysed",
       [](Progetto& p, FRM_Disegno&) {
         // The analysis is done here as well, but the DEM keeps the critical acceleration off for
         // circles. The next state changes only the method, to Zeng-Liang, and the command comes
         // on.
         p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
         p.ModelloSezione.AnalisiEseguita = 1;
       },
       {{kComandoAccelerazioneCritica, 0}}},
      {"circles by Zeng-Liang, analysed",
       [](Progetto& p, FRM_Disegno&) {
         p.ModelloSezione.MetodoCalcolo = kMetodoZengLiang;
         p.ModelloSezione.AnalisiEseguita = 1;
       },
       {{kComandoAccelerazioneCritica, 1}}},
      {"collapsed grid",
       [](Progetto& p, FRM_Disegno&) {
         // Equal limits in X give the grid no width. It then counts as absent: it can be inserted,
         // but not moved or deleted.
         p.ModelloSezione.DatiMaglia.MagliaXMax = p.ModelloSezione.DatiMaglia.MagliaXMin;
       },
       {{kComandoInserisciMaglia, 1}, {kComandoSpostaMaglia, 0}, {kComandoCancellaMaglia, 0}}},
      {"rock layers",
       [](Progetto& p, FRM_Disegno&) { p.ModelloSezione.TipoTerreno = 1; },
       {{kComandoMetodoBell, 0},
        {kComandoMetodoSarma, 0},
        {kComandoMetodoSpencer, 0},
        {kComandoMetodoMorgensternPrice, 0},
        {kComandoMetodoZengLiang, 0},
        {kComandoMetodoJanbu, 1},
        {kComandoMetodoBishop, 1}}},
      {"program mode 0",
       [](Progetto& p, FRM_Disegno&) { p.ModoProgetto = kModoStandard; },
       {{kComandoMetodoBell, 0},
        {kComandoMetodoZengLiang, 0},
        {kComandoInserisciPiezometrica, 0},
        {kComandoAccelerazioneCritica, 0},
        {kComandoInserisciMaglia, 1, -1, 1},
        {kComandoOpere, -1, -1, 1}}},
      {"program mode 1 with the soil methods, analysed",
       [](Progetto& p, FRM_Disegno&) { p.ModelloSezione.AnalisiEseguita = 1; },
       {{kComandoMetodoBell, 1},
        {kComandoMetodoSarma, 1},
        {kComandoMetodoSpencer, 1},
        {kComandoMetodoMorgensternPrice, 1},
        {kComandoMetodoZengLiang, 1},
        {kComandoInserisciPiezometrica, 1},
        {kComandoCancellaVerticiPiezometrica, 0},
        {kComandoAccelerazioneCritica, 1}}},
      {"program mode 2",
       [](Progetto& p, FRM_Disegno&) { p.ModoProgetto = kModoSezioni; },
       {{kComandoInserisciMaglia, -1, -1, 0},
        {kComandoSpostaMaglia, -1, -1, 0},
        {kComandoCancellaMaglia, -1, -1, 0},
        {kComandoOpere, -1, -1, 0},
        {kComandoMetodoBell, 0}}},
      {"program mode 9",
       [](Progetto& p, FRM_Disegno&) { p.ModoProgetto = kModoKVor; },
       {{kComandoMetodoBell, 0},
        {kComandoRisultatiPali, 0},
        {kComandoAccelerazioneCritica, 0},
        {kComandoInserisciMaglia, -1, -1, 1}}},
      {"program mode 11",
       [](Progetto& p, FRM_Disegno&) { p.ModoProgetto = kModoCalvom; },
       {{kComandoMetodoMorgensternPrice, 0},
        {kComandoAnalisiARitroso, 0},
        {kComandoInserisciPiezometrica, 0},
        {kComandoOpere, -1, -1, 1}}},
      {"drawing the profile",
       [](Progetto&, FRM_Disegno& e) { e.ModoComando = kModoProfiloInserisci; },
       {{kComandoZoomFinestra, 0, 0},
        {kComandoZoomDinamico, 0},
        {kComandoZoomPrecedente, 0},
        {kComandoZoomTutto, 0},
        {kComandoZoomAvanti, 0},
        {kComandoZoomIndietro, 0},
        {kComandoDistanza, 0, 0},
        {kComandoInserisciVerticiProfilo, -1, 1},
        {kComandoSelezione, -1, 0}}},
      {"deleting profile vertices",
       [](Progetto&, FRM_Disegno& e) { e.ModoComando = kModoProfiloCancella; },
       {{kComandoZoomFinestra, 1},
        {kComandoZoomAvanti, 1},
        {kComandoDistanza, 1},
        {kComandoCancellaVerticiProfilo, 1, 1},
        {kComandoInserisciVerticiProfilo, -1, 0}}},
      {"elevation marks",
       [](Progetto&, FRM_Disegno& e) { e.ModoComando = kModoQuote; },
       {{kComandoQuoteProfilo, 1, 1}, {kComandoSelezione, -1, 0}, {kComandoSpostaVista, -1, 0}}},
      {"safety factor at the pointer",
       [](Progetto& p, FRM_Disegno& e) {
         // The command needs analysed surfaces to be enabled and the matching editor mode to be
         // ticked, so both are set.
         ConSuperfici(p);
         e.ModoComando = kModoFattoreSicurezza;
       },
       {{kComandoFsNelPunto, 1, 1}, {kComandoSelezione, -1, 0}}},
      {"results deleted",
       [](Progetto& p, FRM_Disegno&) { p.StatoSuperfici.ElencoSuperfici.assign(1, {}); },
       {{kComandoRisultati, 0},
        {kComandoFsNelPunto, 0},
        {kComandoGraficoConci, 0},
        {kComandoCancellaRisultati, 0}}},
      {"undo history",
       [](Progetto& p, FRM_Disegno&) {
         // Undo is switched on before the state is saved. Base does not empty statiAnnulla(), so
         // the saved state outlives this entry, which stands last in the table.
         p.UndoAttivo = kVero;
         SalvaStatoAnnulla(statiAnnulla(), p);
       },
       {{kComandoAnnulla, 1}, {kComandoRipeti, 1}, {kComandoAnnullamentoAttivo, -1, 1}}},
  };
  // The order matters: Base first, then the changes of the state, and the checks last. The name in
  // the trace tells which state failed.
  for (const Stato& s : stati) {
    SCOPED_TRACE(s.nome);
    Base();
    s.prepara(progetto(), *ed_);
    tabellaComandi().Svuota();  // the rows alone, without the not-yet-available marks
    Verifica(s.attesi);
  }
}

TEST_F(AggiornaComandi, NotYetAvailableCommandsAreDisabledInEveryState) {
  std::vector<int> nonDisponibili;
  // Asks the table about every number from 1 to 39999, so an unavailable command is found without
  // a list to maintain.
  for (int id = 1; id < 40000; ++id)
    if (tabellaComandi().NonDisponibile(id)) nonDisponibili.push_back(id);
  EXPECT_TRUE(nonDisponibili.empty()) << "every command of the editor does its work";
  // The rule still holds for a command that would come without its work.
  tabellaComandi().RegistraNonDisponibile(39999);
  nonDisponibili = {39999};
  // The empty project, the plain example and free-form surfaces with results stand for states that
  // enable very different commands; the mark must win in each.
  for (const auto& prepara : std::vector<std::function<void(Progetto&)>>{
           [](Progetto& p) { p = Progetto{}; }, [](Progetto&) {},
           [](Progetto& p) {
             p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
             ConSuperfici(p);
           }}) {
    Base();
    prepara(progetto());
    for (int id : nonDisponibili) {
      RibbonControl& c = Controllo(id);
      // Enabling the control first makes sure that a disabled result comes from this update and
      // not from an earlier one.
      c.SetEnabled(true);
      ed_->DoAction_Update(c);
      EXPECT_FALSE(c.Enabled()) << id;
    }
  }
}

TEST_F(AggiornaComandi, RecentEntriesShowTheirShortenedPathWhileTheFileExists) {
  QTemporaryDir cartella;
  const std::string esistente =
      cartella.path().toStdString() + "/una/cartella/piuttosto/lunga/progetto.sta";
  // Sections 0 to -2 are the path without the file name, so this creates the nested folders the
  // file needs. The file itself stays empty, because only its existence matters.
  QDir().mkpath(QString::fromStdString(esistente).section('/', 0, -2));
  QFile f(QString::fromStdString(esistente));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Entry 0 is unused: the first recent command shows entry 1. That one stays visible, though
  // disabled, when its file is missing, while a later entry with a missing file or no path is
  // hidden.
  statoShell().FileRecenti = {"", "/non/esiste/a.sta", esistente, "/non/esiste/b.sta", ""};
  tabellaComandi().Svuota();
  Verifica({{kComandoRecente1, 0, -1, 1},
            {kComandoRecente2, 1, -1, 1},
            {kComandoRecente3, 0, -1, 0},
            {kComandoRecente4, 0, -1, 0}});
  EXPECT_EQ(Controllo(kComandoRecente2).Caption(), AbbreviaPercorso(esistente));
  // The path of the missing first file appears as it was stored.
  EXPECT_EQ(Controllo(kComandoRecente1).Caption(), "/non/esiste/a.sta");
}

TEST_F(AggiornaComandi, ReportBoxesShowTheSettings) {
  preferenze().Relazione.IntestazioneRelazione = "Studio Rossi";
  preferenze().Relazione.StileCelleTabelle = 1;
  // The margin box shows the number without padding, so 1.5 reads "1.5".
  preferenze().Relazione.MargineSinistroRelazione = 1.5f;
  progetto().ModelloSezione.TipoSuperficie =
      kSuperficiQualsiasi;  // the shortened report is for circular ones
  tabellaComandi().Svuota();
  Verifica({{kComandoCenniTeorici, -1, 0},
            {kComandoStileCelleTabelle, -1, 1},
            {kComandoRelazioneRidotta, 0, 0}});
  // Verifica looks only at enabled, ticked and visible, so the text boxes are updated here and
  // their text is read afterwards.
  for (int id : {kComandoIntestazioneRelazione, kComandoMargineSinistro})
    ed_->DoAction_Update(Controllo(id));
  EXPECT_EQ(Controllo(kComandoIntestazioneRelazione).Text(), "Studio Rossi");
  EXPECT_EQ(Controllo(kComandoMargineSinistro).Text(), "1.5");
}

TEST_F(AggiornaComandi, AnalysisTabOnAnEmptyProjectAndWithAProfile) {
  w_.resize(1280, 720);
  w_.show();
  // The window must be on screen before the ribbon is updated and captured.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  RibbonTab* calcolo = w_.Ribbonbar().FindTab(278);
  // Stops the test here, since the next line uses the pointer.
  ASSERT_NE(calcolo, nullptr);
  calcolo->SetSelected(true);

  progetto() = Progetto{};
  progetto().ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  ed_->show();
  // UpdatePass refreshes the controls from the project, and processEvents then lets the pending
  // repaints run, so the screenshot shows the new states. The same pair is needed after every
  // change of the project.
  w_.Ribbonbar().UpdatePass();
  QApplication::processEvents();
  EXPECT_FALSE(Controllo(kComandoOpzioniAnalisi).Enabled());
  EXPECT_FALSE(Controllo(kComandoCalcola).Enabled());
  EXPECT_FALSE(SalvaScreenshot(w_, "ribbon-states-empty").isEmpty());

  SezioneEsempio(progetto());
  ed_->Mnu_Visualizza_Zoom_All();
  // The method is chosen through its command, as a user would do it, so the tick and the group
  // caption checked below follow from the command itself.
  Esegui(kComandoMetodoBishop);
  w_.Ribbonbar().UpdatePass();
  QApplication::processEvents();
  EXPECT_TRUE(Controllo(kComandoOpzioniAnalisi).Enabled());
  EXPECT_FALSE(Controllo(kComandoCancellaRisultati).Enabled());  // nothing analysed yet
  // The method list is a drop-down menu: its entries are updated when it opens.
  w_.Ribbonbar().UpdateControls(Controllo(kComandoMetodiCalcolo).CommandBar());
  EXPECT_TRUE(Controllo(kComandoMetodoBishop).Checked());
  EXPECT_FALSE(Controllo(kComandoMetodoFellenius).Checked());
  EXPECT_NE(w_.GroupOpzioniAnalisi->Caption().find("(Bishop)"), std::string::npos);
  EXPECT_FALSE(SalvaScreenshot(w_, "ribbon-states-profile").isEmpty());
}

}  // namespace
}  // namespace vardo

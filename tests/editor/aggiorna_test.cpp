#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "model/linee_sezione.h"

namespace vardo {
namespace {

// -1: the property is not looked at.
struct Atteso {
  int id;
  int abilitato;
  int spuntato = -1;
  int visibile = -1;
};

struct Stato {
  const char* nome;
  std::function<void(Progetto&, FRM_Disegno&)> prepara;
  std::vector<Atteso> attesi;
};

void ConSuperfici(Progetto& p) { p.StatoSuperfici.ElencoSuperfici.assign(3, RecordSuperficie{}); }

class AggiornaComandi : public ComandiRibbon {
 protected:
  // The project of most states: the example section, Bishop, program mode 1.
  void Base() {
    progetto() = Progetto{};
    SezioneEsempio(progetto());
    progetto().ModelloSezione.MetodoCalcolo = kMetodoBishop;
    progetto().ModoProgetto = kModoProfessionale;
    ed_->ModoComando = kModoNessuno;
  }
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
  const std::vector<Stato> stati = {
      {"empty project",
       [](Progetto& p, FRM_Disegno&) { p = Progetto{}; },
       {{604, 0}, {113, 0}, {261, 0}, {389, 0}, {402, 0}, {217, 0}, {304, 0}, {305, 0},
        {782, 0}, {31104, 0}, {728, 0}, {995, 1}, {730, 1}, {376, 1}, {379, 1}, {998, 1, 1}}},
      {"profile only",
       [](Progetto& p, FRM_Disegno&) { p.ModelloSezione.LineeSezione.resize(1); },
       {{604, 1}, {113, 0}, {389, 0}, {402, 0}, {400, 1}, {263, 1, 0, 1}, {264, 1, 0, 1},
        {265, 1, 0, 1}, {281, 1, 1}, {280, 1, 0}, {285, 0, 0}, {292, 0}, {296, 0},
        {31046, -1, 1}, {31047, -1, 0}, {286, 1, 1}, {1153, 1, 0}, {31104, 1}}},
      {"profile and boundary, surfaces analysed",
       [](Progetto& p, FRM_Disegno&) { ConSuperfici(p); },
       {{113, 1}, {389, 1}, {402, 1}, {292, 1}, {296, 1, 0}, {1018, 1}, {30817, 1}}},
      {"free-form surfaces",
       [](Progetto& p, FRM_Disegno&) {
         p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
         ConSuperfici(p);
       },
       {{280, 0}, {281, 0, 1}, {282, 1}, {285, 1}, {263, 0}, {264, 0}, {265, 0}, {286, 0},
        {1153, 0}, {292, 0}, {30947, 1}, {114, 1}, {790, 1}, {31046, -1, 0}, {31047, -1, 1}, {31041, 0}}},
      {"free-form surfaces by Sarma, analysed",
       [](Progetto& p, FRM_Disegno&) {
         p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
         p.ModelloSezione.MetodoCalcolo = kMetodoSarma;
         p.ModelloSezione.AnalisiEseguita = 1;
       },
       {{31041, 1}}},
      {"circles by the DEM, analysed",
       [](Progetto& p, FRM_Disegno&) {
         p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
         p.ModelloSezione.AnalisiEseguita = 1;
       },
       {{31041, 0}}},
      {"circles by Zeng-Liang, analysed",
       [](Progetto& p, FRM_Disegno&) {
         p.ModelloSezione.MetodoCalcolo = kMetodoZengLiang;
         p.ModelloSezione.AnalisiEseguita = 1;
       },
       {{31041, 1}}},
      {"collapsed grid",
       [](Progetto& p, FRM_Disegno&) {
         p.ModelloSezione.DatiMaglia.MagliaXMax = p.ModelloSezione.DatiMaglia.MagliaXMin;
       },
       {{263, 1}, {264, 0}, {265, 0}}},
      {"rock layers",
       [](Progetto& p, FRM_Disegno&) { p.ModelloSezione.TipoTerreno = 1; },
       {{283, 0}, {284, 0}, {1013, 0}, {1014, 0}, {30970, 0}, {282, 1}, {281, 1}}},
      {"program mode 0",
       [](Progetto& p, FRM_Disegno&) { p.ModoProgetto = kModoStandard; },
       {{283, 0}, {30970, 0}, {957, 0}, {31041, 0}, {263, 1, -1, 1}, {526, -1, -1, 1}}},
      {"program mode 1 with the soil methods, analysed",
       [](Progetto& p, FRM_Disegno&) { p.ModelloSezione.AnalisiEseguita = 1; },
       {{283, 1}, {284, 1}, {1013, 1}, {1014, 1}, {30970, 1}, {957, 1}, {959, 0}, {31041, 1}}},
      {"program mode 2",
       [](Progetto& p, FRM_Disegno&) { p.ModoProgetto = kModoSezioni; },
       {{263, -1, -1, 0}, {264, -1, -1, 0}, {265, -1, -1, 0}, {526, -1, -1, 0}, {283, 0}}},
      {"program mode 9",
       [](Progetto& p, FRM_Disegno&) { p.ModoProgetto = kModoKVor; },
       {{283, 0}, {941, 0}, {31041, 0}, {263, -1, -1, 1}}},
      {"program mode 11",
       [](Progetto& p, FRM_Disegno&) { p.ModoProgetto = kModoCalvom; },
       {{1014, 0}, {790, 0}, {957, 0}, {526, -1, -1, 1}}},
      {"drawing the profile",
       [](Progetto&, FRM_Disegno& e) { e.ModoComando = kModoProfiloInserisci; },
       {{376, 0, 0}, {377, 0}, {378, 0}, {379, 0}, {730, 0}, {731, 0}, {607, 0, 0},
        {387, -1, 1}, {998, -1, 0}}},
      {"deleting profile vertices",
       [](Progetto&, FRM_Disegno& e) { e.ModoComando = kModoProfiloCancella; },
       {{376, 1}, {730, 1}, {607, 1}, {400, 1, 1}, {387, -1, 0}}},
      {"elevation marks",
       [](Progetto&, FRM_Disegno& e) { e.ModoComando = kModoQuote; },
       {{949, 1, 1}, {998, -1, 0}, {232, -1, 0}}},
      {"safety factor at the pointer",
       [](Progetto& p, FRM_Disegno& e) {
         ConSuperfici(p);
         e.ModoComando = kModoFattoreSicurezza;
       },
       {{296, 1, 1}, {998, -1, 0}}},
      {"results deleted",
       [](Progetto& p, FRM_Disegno&) { p.StatoSuperfici.ElencoSuperfici.assign(1, {}); },
       {{292, 0}, {296, 0}, {1018, 0}, {30817, 0}}},
      {"undo history",
       [](Progetto& p, FRM_Disegno&) {
         p.UndoAttivo = kVero;
         SalvaStatoAnnulla(statiAnnulla(), p);
       },
       {{728, 1}, {729, 1}, {30885, -1, 1}}},
  };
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
  for (int id = 1; id < 40000; ++id)
    if (tabellaComandi().NonDisponibile(id)) nonDisponibili.push_back(id);
  EXPECT_TRUE(nonDisponibili.empty()) << "every command of the editor does its work";
  // The rule still holds for a command that would come without its work.
  tabellaComandi().RegistraNonDisponibile(39999);
  nonDisponibili = {39999};
  for (const auto& prepara : std::vector<std::function<void(Progetto&)>>{
           [](Progetto& p) { p = Progetto{}; }, [](Progetto&) {},
           [](Progetto& p) { p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi; ConSuperfici(p); }}) {
    Base();
    prepara(progetto());
    for (int id : nonDisponibili) {
      RibbonControl& c = Controllo(id);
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
  QDir().mkpath(QString::fromStdString(esistente).section('/', 0, -2));
  QFile f(QString::fromStdString(esistente));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  statoShell().FileRecenti = {"", "/non/esiste/a.sta", esistente, "/non/esiste/b.sta", ""};
  tabellaComandi().Svuota();
  Verifica({{22100, 0, -1, 1}, {22101, 1, -1, 1}, {22102, 0, -1, 0}, {22103, 0, -1, 0}});
  EXPECT_EQ(Controllo(22101).Caption(), AbbreviaPercorso(esistente));
  EXPECT_EQ(Controllo(22100).Caption(), "/non/esiste/a.sta");
}

TEST_F(AggiornaComandi, ReportBoxesShowTheSettings) {
  preferenze().Relazione.IntestazioneRelazione = "Studio Rossi";
  preferenze().Relazione.StileCelleTabelle = 1;
  preferenze().Relazione.MargineSinistroRelazione = 1.5f;
  progetto().ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;  // the shortened report is for circular ones
  tabellaComandi().Svuota();
  Verifica({{641, -1, 0}, {638, -1, 1}, {1159, 0, 0}});
  for (int id : {251, 636}) ed_->DoAction_Update(Controllo(id));
  EXPECT_EQ(Controllo(251).Text(), "Studio Rossi");
  EXPECT_EQ(Controllo(636).Text(), "1.5");
}

TEST_F(AggiornaComandi, AnalysisTabOnAnEmptyProjectAndWithAProfile) {
  w_.resize(1280, 720);
  w_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  RibbonTab* calcolo = w_.Ribbonbar().FindTab(278);
  ASSERT_NE(calcolo, nullptr);
  calcolo->SetSelected(true);

  progetto() = Progetto{};
  progetto().ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  ed_->show();
  w_.Ribbonbar().UpdatePass();
  QApplication::processEvents();
  EXPECT_FALSE(Controllo(782).Enabled());
  EXPECT_FALSE(Controllo(604).Enabled());
  EXPECT_FALSE(SalvaScreenshot(w_, "ribbon-states-empty").isEmpty());

  SezioneEsempio(progetto());
  ed_->Mnu_Visualizza_Zoom_All();
  Esegui(281);
  w_.Ribbonbar().UpdatePass();
  QApplication::processEvents();
  EXPECT_TRUE(Controllo(782).Enabled());
  EXPECT_FALSE(Controllo(30817).Enabled());  // nothing analysed yet
  // The method list is a drop-down menu: its entries are updated when it opens.
  w_.Ribbonbar().UpdateControls(Controllo(31043).CommandBar());
  EXPECT_TRUE(Controllo(281).Checked());
  EXPECT_FALSE(Controllo(280).Checked());
  EXPECT_NE(w_.GroupOpzioniAnalisi->Caption().find("(Bishop)"), std::string::npos);
  EXPECT_FALSE(SalvaScreenshot(w_, "ribbon-states-profile").isEmpty());
}

}  // namespace
}  // namespace vardo

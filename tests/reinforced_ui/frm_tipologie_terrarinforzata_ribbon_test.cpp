// The design window's ribbon, its commands and their states.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/driver_canvas.h"
#include "../support/percorso_ribbon.h"
#include "../support/screenshot.h"
#include "finestra_tr_prova.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/ribbon.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_elenco_rinforzi.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"
#include "shell/frm_impostaz.h"

namespace vardo {
namespace {

using namespace prova;

// Opens the design window on a test project, runs its ribbon commands by id and checks what they
// change in the project, the display settings, the grids and the window itself. A test prepares
// the project first, because Apri builds the window and its ribbon from it, and then works through
// the window pointer f. Control states are not read straight after opening: AggiornaTutto raises
// the update calls first, then Ctrl finds a control by id. Spia before a command and Ridisegnato
// after it tell whether that command redrew the drawing. Typologies, combinations and layers count
// from 1, so a list of size 2 holds one usable element.
class RibbonTR : public ProvaFinestraTR {
 protected:
  // Some tests here switch the language to Italian. The code is set outside the fixture's own
  // members, so it is put back to EN for whatever runs next.
  void TearDown() override {
    ProvaFinestraTR::TearDown();
    ImpostaCodiceLingua("EN");
  }

  // The four-layer wall with one load combination.
  void Muro() {
    MuroDiQuattroStrati();
    // Element 0 is a placeholder, so size 2 leaves combination 1 as the one load combination.
    p.TerreRinforzate[1].Combinazioni.resize(2);
  }

  // One update call for every control of the ribbon, menus included.
  void AggiornaTutto() {
    Ribbon& r = *f->CommandBars;
    // A std::function rather than auto, because the lambda calls itself for nested menus and needs
    // a name it can capture.
    std::function<void(RibbonControls&)> aggiorna = [&](RibbonControls& cs) {
      r.UpdateControls(cs);
      // A control with its own command bar is a menu, so the walk goes down into it. Without this
      // step the entries of submenus would keep the states they were built with.
      for (int i = 0; i < cs.Count(); ++i)
        if (cs.At(i)->HasCommandBar()) aggiorna(cs.At(i)->CommandBar());
    };
    aggiorna(r.SystemButton().CommandBar());
    for (int t = 0; t < r.TabCount(); ++t)
      for (int g = 0; g < r.Tab(t)->GroupCount(); ++g) aggiorna(r.Tab(t)->Group(g)->Controls());
    aggiorna(r.QuickAccess());
    // Popup 308 is looked up and updated separately: first its entries, then the control itself
    // through the Update signal.
    if (RibbonControl* o = r.FindControl(kRibbonPopup, 308)) {
      r.UpdateControls(o->CommandBar());
      emit r.Update(*o);
    }
  }

  // Takes an id that is on the ribbon, since the result is dereferenced. The failure message
  // carries the id, which tells apart the many calls within one test.
  RibbonControl& Ctrl(int id) {
    RibbonControl* c = f->CommandBars->FindControl(0, id);
    EXPECT_NE(c, nullptr) << id;
    return *c;
  }
};

TEST_F(RibbonTR, BuiltRibbonMatchesTheTranscribedLayout) {
  // Table, language code and project mode are all set before Apri, so the ribbon is built under
  // them. Setting them later would leave captions made for another language or mode.
  ImpostaTabellaLingua(TabellaSegnaposto());
  ImpostaCodiceLingua("IT");
  p.ModoProgetto = kModoProfessionale;
  Muro();
  Apri();
  // States are refreshed before the walk, so the rows compared with the expected file describe an
  // updated ribbon and not one just built.
  AggiornaTutto();
  Percorso cammino(*f->CommandBars);
  cammino.Tutto(*f->CommandBars);
  ConfrontaRighe(LeggiAttesa(std::filesystem::path(VARDO_TEST_DATA) / "ribbon_layout_tr.txt"),
                 cammino.righe);
  EXPECT_TRUE(f->CommandBars->Tab(0)->Selected()) << "the data tab is the one shown first";
  EXPECT_EQ(f->CommandBars->objectName(), "The Ribbon");
}

TEST_F(RibbonTR, EveryRibbonAndPopupIdHasAHandlerOrIsMarkedForLater) {
  Apri();
  Percorso cammino(*f->CommandBars);
  cammino.Tutto(*f->CommandBars);
  // The set drops the duplicates of ids that the walk meets in more than one place, so a missing
  // command is reported once.
  std::set<int> ids(cammino.id.begin(), cammino.id.end());
  // These ids are added by hand, so they are checked whether or not the walk comes across them.
  for (int id : {225, 217, 30808, 30809, 30980, 632, 30810, 1075, 9604}) ids.insert(id);
  // Registrato is the weaker check: it also accepts a command that is entered as not yet
  // available. HaGestore, used below, asks for a real handler.
  for (int id : ids) EXPECT_TRUE(f->Comandi.Registrato(id)) << id;
  // The printing, report and DXF commands replace their not-yet-available entries too.
  for (int id : {216, 217, 302, 304}) EXPECT_TRUE(f->Comandi.HaGestore(id)) << id;
  // The page commands of the navigation replace their not-yet-available entries.
  for (int id : {2036, 442, 604, 9604}) EXPECT_TRUE(f->Comandi.HaGestore(id)) << id;
  // FindControl is called directly because Ctrl would record a failure for the missing control
  // that is expected here.
  EXPECT_EQ(f->CommandBars->FindControl(0, 378), nullptr) << "no previous zoom is kept";
  // An id without a command does nothing.
  EXPECT_NO_THROW(f->CommandBars_Execute(4242));
}

TEST_F(RibbonTR, ModeNineCaptionTheRecentEntriesAndTheirStates) {
  QTemporaryDir cartella;
  // The folder name is long on purpose, so that the menu has to shorten this path. The third path
  // needs no such length.
  const std::string uno =
      (cartella.path() + "/una cartella lunga/prima tipologia.dtv").toStdString();
  const std::string tre = (cartella.path() + "/terza.dtv").toStdString();
  std::filesystem::create_directories(std::filesystem::path(uno).parent_path());
  std::ofstream(uno) << "x";
  std::ofstream(tre) << "x";
  impostazioni.Scrivi("BRENNIK VARDO DTV", "Settings", "RecentTr1", uno);
  // This file is never created. Its entry, which would be 22101, must therefore be left out of the
  // menu, while the third keeps its own id 22102 and does not move up.
  impostazioni.Scrivi("BRENNIK VARDO DTV", "Settings", "RecentTr2",
                      cartella.path().toStdString() + "/andata.dtv");
  impostazioni.Scrivi("BRENNIK VARDO DTV", "Settings", "RecentTr3", tre);
  p.ModoProgetto = kModoKVor;
  Apri();
  Ribbon& r = *f->CommandBars;
  EXPECT_EQ(r.SystemButton().Caption(), "K-VOR");
  RibbonControls& menu = r.SystemButton().CommandBar();
  // Pairs of id and group start, so one comparison covers the order of the entries and the
  // separators between them.
  std::vector<std::pair<int, bool>> voci;
  for (int i = 0; i < menu.Count(); ++i)
    voci.push_back({menu.At(i)->Id(), menu.At(i)->BeginGroup()});
  const std::vector<std::pair<int, bool>> attese = {{211, false},  {212, true},    {213, true},
                                                    {214, false},  {216, true},    {217, false},
                                                    {22100, true}, {22102, false}, {222, true}};
  EXPECT_EQ(voci, attese) << "only the entries whose files exist";
  EXPECT_EQ(Ctrl(22100).Caption(), AbbreviaPercorso(uno));
  EXPECT_NE(Ctrl(22100).Caption(), uno) << "a long path is shortened";

  // Mode 1: the usual caption. Then the first file goes while the window is open.
  p.ModoProgetto = kModoProfessionale;
  // The window is opened again so that its caption follows the new mode. From here the ribbon is
  // reached through f, because r and menu were taken from the earlier opening.
  Apri();
  AggiornaTutto();
  EXPECT_EQ(f->CommandBars->SystemButton().Caption(), "D.T.V.");
  EXPECT_TRUE(Ctrl(22100).Enabled());
  auto* sistema = f->CommandBars->findChild<QToolButton*>("RibbonSystemButton");
  ASSERT_NE(sistema, nullptr);
  QMenu* m = sistema->menu();
  ASSERT_NE(m, nullptr);
  // The signal is raised by hand because the menu is shown with show() and not with popup().
  // Whatever prepares the menu on that signal must run before its size is adjusted.
  emit m->aboutToShow();
  m->adjustSize();
  m->show();
  QTest::qWait(20);
  EXPECT_FALSE(SalvaScreenshot(*m, "re-app-menu").isEmpty());
  m->hide();
  // The entry stays in the menu when its file goes. The next update looks at the disk again and
  // greys it, and the other recent entry is not affected.
  std::filesystem::remove(uno);
  AggiornaTutto();
  EXPECT_FALSE(Ctrl(22100).Enabled()) << "a recent file that has gone is greyed";
  EXPECT_TRUE(Ctrl(22102).Enabled());
}

TEST_F(RibbonTR, CommandsSetTheMouseModeToggleTheLayersAndRedraw) {
  Muro();
  Apri();
  VariabiliFinestraTR& v = variabiliFinestraTR();
  ImpostazioniDisegnoTR& imp = impostazioniDisegnoTR();
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  // One row for each command. The field campo points at the switch the command flips and is null
  // where there is none; the two flags say whether a redraw and a modified project are expected.
  struct Caso {
    int id;
    int32_t modo;  // -1: not a mode command
    int16_t* campo;
    bool ridisegna, modifica;
  };
  // Switches held in the typology t belong to the project and mark it as modified. Those held in
  // imp are display settings: they redraw but leave the project unmodified.
  const Caso casi[] = {
      {376, kModoMouseZoomFinestra, nullptr, false, false},
      {377, kModoMouseZoomDinamico, nullptr, false, false},
      {232, kModoMousePanoramica, nullptr, false, false},
      {607, kModoMouseMisura, nullptr, false, false},
      {998, kModoMouseNormale, nullptr, false, false},
      {230, -1, nullptr, true, false},
      {632, -1, &imp.MostraDatiTerreniTR, true, false},
      {1075, -1, &imp.MostraLineaRottura, true, false},
      {30808, -1, &t.MostraDatiTerreni, true, true},
      {30809, -1, &t.MostraPressioniRinforzi, true, true},
      {30810, -1, &t.MostraEtichetteRinforzi, true, true},
      {30980, -1, &t.MostraPressioniFondazione, true, true},
  };
  for (const Caso& k : casi) {
    // The value 55 is a marker: a command that sets no mouse mode must leave it in place, and a
    // mode command must replace it.
    v.ModoMouse = 55;
    // Cleared for each row, or the first command that modifies the project would make the later
    // rows look modified too.
    p.ProgettoModificato = kFalso;
    const int16_t prima = k.campo ? *k.campo : 0;
    // Called immediately before the command, so that Ridisegnato speaks of this command and not of
    // the previous row.
    Spia();
    f->CommandBars_Execute(k.id);
    if (k.modo >= 0) {
      EXPECT_EQ(v.ModoMouse, k.modo) << k.id;
    } else {
      EXPECT_EQ(v.ModoMouse, 55) << k.id;
    }
    // The wall drawing puts the soil legend's switch back to -1 each time it draws.
    if (k.campo == &imp.MostraDatiTerreniTR) {
      EXPECT_EQ(*k.campo, -1);
    } else if (k.campo) {
      // The switch is flipped bit by bit, so 0 becomes -1 and -1 becomes 0. The cast is needed
      // because ~ works on int and the field has 16 bits.
      EXPECT_EQ(*k.campo, static_cast<int16_t>(~prima)) << k.id;
    }
    EXPECT_EQ(Ridisegnato(), k.ridisegna) << k.id;
    EXPECT_EQ(p.ProgettoModificato != kFalso, k.modifica) << k.id;
  }

  // Zooms: in narrows the world width, out widens it, 379 fits the drawing again.
  f->CommandBars_Execute(379);
  const double adattata = f->PicDraw->Scala().Width;
  f->CommandBars_Execute(730);
  EXPECT_LT(f->PicDraw->Scala().Width, adattata);
  f->CommandBars_Execute(731);
  // The second zoom out matters: one step out may do no more than undo the step in, and the width
  // has to end above the fitted one.
  f->CommandBars_Execute(731);
  EXPECT_GT(f->PicDraw->Scala().Width, adattata);
  Spia();
  f->CommandBars_Execute(379);
  EXPECT_EQ(v.ScalaDisegno > 0.0f, true);
  EXPECT_NEAR(f->PicDraw->Scala().Width, adattata, 1e-6);
  EXPECT_TRUE(Ridisegnato());

  // The picture on the clipboard.
  QApplication::clipboard()->clear();
  f->CommandBars_Execute(225);
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

TEST_F(RibbonTR, TheoryChaptersSwitchAndItsCheckMark) {
  Apri();
  AggiornaTutto();
  // A reference into the shared preferences, which outlive this test. The value is saved here and
  // written back at the end.
  int16_t& v = preferenze().Relazione.CenniTeoriciRelazione;
  const int16_t salvato = v;
  // This switch does not flip bits like the layer switches: 1 goes to 0, and both 0 and -1 go to
  // 1. A bitwise flip would turn -1 into 0.
  for (const auto& [prima, dopo] : {std::pair<int16_t, int16_t>{-1, 1}, {0, 1}, {1, 0}}) {
    v = prima;
    Spia();
    f->CommandBars_Execute(641);
    EXPECT_EQ(v, dopo) << prima;
    EXPECT_FALSE(Ridisegnato()) << "no redraw";
    f->CommandBars_Update(Ctrl(641));
    // The check mark follows the value 1, the state that the command sets when it switches the
    // chapters on.
    EXPECT_EQ(Ctrl(641).Checked(), dopo == 1);
  }
  v = salvato;
}

TEST_F(RibbonTR, PressureDiagramsAreGreyedUntilACalculation) {
  Muro();
  Apri();
  // Switched on while there are no results, to show that the check mark and the enabled state are
  // independent: the button is greyed and still checked.
  p.TerreRinforzate[1].MostraPressioniRinforzi = -1;
  statoAnteprima().StatoDisegnoTR = "I";
  AggiornaTutto();
  EXPECT_FALSE(Ctrl(30809).Enabled());
  EXPECT_TRUE(Ctrl(30809).Checked());
  EXPECT_FALSE(Ctrl(30980).Enabled());
  EXPECT_FALSE(Ctrl(30980).Checked());
  EXPECT_TRUE(Ctrl(30808).Enabled());
  f->CommandBars->Tab(2)->SetSelected(true);
  QTest::qWait(20);
  EXPECT_FALSE(SalvaScreenshot(*f, "re-ribbon-calc").isEmpty());
  statoAnteprima().StatoDisegnoTR = "C";
  AggiornaTutto();
  EXPECT_TRUE(Ctrl(30809).Enabled());
  EXPECT_TRUE(Ctrl(30980).Enabled());
  f->CommandBars->Tab(0)->SetSelected(true);
  QTest::qWait(20);
  EXPECT_FALSE(SalvaScreenshot(*f, "re-ribbon-data").isEmpty());
}

TEST_F(RibbonTR, TheCanvasMenuShowsTheSameStates) {
  Muro();
  Apri();
  impostazioniDisegnoTR().MostraLineaRottura = -1;
  std::vector<PopupBarEntry> voci;
  // The hook receives the entries in place of a menu on screen. It keeps a copy for the checks and
  // returns 0 rather than the id of an entry.
  SetPopupBarHook([&](const std::vector<PopupBarEntry>& e) {
    voci = e;
    return 0;
  });
  DriverCanvas(*f->PicDraw).Clic(5, 5, Qt::RightButton);
  std::map<int, std::pair<bool, bool>> stati;  // id: enabled, checked
  for (const PopupBarEntry& e : voci) stati[e.id] = {e.enabled, e.checked};
  // Disabled because nothing has been calculated, while the check mark still follows the
  // typology's own switch.
  EXPECT_EQ(stati[30809], std::make_pair(false, p.TerreRinforzate[1].MostraPressioniRinforzi != 0));
  EXPECT_EQ(stati[30980].first, false);
  EXPECT_EQ(stati[1075], std::make_pair(true, true));
  EXPECT_EQ(stati[217].first, true) << "the print preview";
}

TEST_F(RibbonTR, ClearingTheReinforcementPositionsAsksFirst) {
  Muro();
  Apri();
  // A small grid with one header text and one data text, so the test can tell clearing the data
  // rows from clearing everything.
  f->Fg3->SetRows(3);
  f->Fg3->SetCols(3);
  f->Fg3->SetTextMatrix(0, 1, "Y");
  f->Fg3->SetTextMatrix(2, 2, "4");
  statoAnteprima().StatoDisegnoTR = "C";
  const ReinforcedEarthTypology& t = p.TerreRinforzate[1];

  // With No, the layers, the combinations, the grid and the calculation state must all be as
  // before. Five layers in the list are the placeholder and the wall's four.
  risposte.Rispondi(Risposta::No);
  f->CommandBars_Execute(30982);
  ASSERT_EQ(risposte.domande.size(), 1u);
  EXPECT_EQ(risposte.domande[0], "Delete the reinforcement positions?");
  EXPECT_EQ(t.Rinforzi.size(), 5u);
  EXPECT_EQ(t.Combinazioni.size(), 2u);
  EXPECT_EQ(f->Fg3->TextMatrix(2, 2), "4");
  EXPECT_EQ(statoAnteprima().StatoDisegnoTR, "C");

  risposte.Rispondi(Risposta::Si);
  Spia();
  f->CommandBars_Execute(30982);
  // Both lists shrink to the placeholder at index 0, not to empty. The combinations go together
  // with the layers.
  EXPECT_EQ(t.Rinforzi.size(), 1u);
  EXPECT_EQ(t.Combinazioni.size(), 1u);
  EXPECT_EQ(f->Fg3->TextMatrix(2, 2), "");
  EXPECT_EQ(f->Fg3->TextMatrix(0, 1), "Y") << "the header row stays";
  // The earlier results described layers that are gone, so the drawing state falls back from C to
  // I.
  EXPECT_EQ(statoAnteprima().StatoDisegnoTR, "I");
  EXPECT_TRUE(Ridisegnato());
  EXPECT_NE(p.ProgettoModificato, kFalso);
}

TEST_F(RibbonTR, TextHeightComboListsTenHeightsAndStoresWhatIsTyped) {
  const QLocale prima;
  // The list is filled while the window opens, so the Italian locale is needed just around Apri.
  // The texts keep their commas after the earlier default is back.
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  Muro();
  Apri();
  QLocale::setDefault(prima);
  ASSERT_NE(f->ComboAltezzaTesti, nullptr);
  const std::vector<std::string> attese = {"0,05", "0,1",  "0,15", "0,2",  "0,25",
                                           "0,3",  "0,35", "0,4",  "0,45", "0,5"};
  EXPECT_EQ(f->ComboAltezzaTesti->Items(), attese);
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  // A comma and a point are both read as the decimal sign, so 0,35 gives 0.35 and 0.2 gives 0.2.
  // Text that is no number gives 0.
  for (const auto& [testo, valore] : {std::pair{"0,35", 0.35f}, {"0.2", 0.2f}, {"alto", 0.0f}}) {
    // Setting the text stores nothing that the test relies on; command 1104 reads the combo and
    // writes the height to the typology.
    f->ComboAltezzaTesti->SetText(testo);
    Spia();
    f->CommandBars_Execute(1104);
    EXPECT_FLOAT_EQ(t.AltezzaTesti[1], valore) << testo;
    EXPECT_TRUE(Ridisegnato());
  }
}

TEST_F(RibbonTR, DataAndDisplayTabsInItalian) {
  // Loaded before the window opens, since the captions are made then. ASSERT stops the test here,
  // as every later check depends on the table.
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  Muro();
  Apri();
  EXPECT_EQ(Ctrl(30982).Caption(), "Cancella rinforzi");
  EXPECT_FALSE(SalvaScreenshot(*f, "re-ribbon-data-IT").isEmpty());
  f->CommandBars->Tab(1)->SetSelected(true);
  QTest::qWait(20);
  EXPECT_FALSE(SalvaScreenshot(*f, "re-ribbon-view-IT").isEmpty());
}

TEST_F(RibbonTR, OpeningAFileBringsBackTheDataTab) {
  QTemporaryDir cartella;
  const std::string file = (cartella.path() + "/muro.dtv").toStdString();
  // One answer serves both file dialogs: command 214 writes muro.dtv and command 212 opens the
  // same file.
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return file; });
  Muro();
  Apri();
  f->CommandBars_Execute(214);
  // Ribbon and pages are both moved off their first tab, otherwise the return to it after opening
  // could not be seen.
  f->CommandBars->Tab(1)->SetSelected(true);
  f->TabControl2->setCurrentIndex(2);
  risposte.Rispondi(Risposta::No);
  f->CommandBars_Execute(212);
  // The answer refers to a local variable, so it is removed before the test ends.
  ImpostaRispostaDialogoFile({});
  EXPECT_TRUE(f->CommandBars->Tab(0)->Selected());
  EXPECT_EQ(f->TabControl2->currentIndex(), 0);
}

TEST_F(RibbonTR, TheProductsArchiveOpensModallyThenThePageListsTheProducts) {
  Muro();
  Apri();
  std::vector<std::string> passi;
  // Notes whether the archive window is still open when the list is reloaded. The order wanted is
  // close first, reload after, so that changes made in the archive reach the list.
  f->Agganci.CaricaElencoRinforzi = [&] {
    passi.push_back(FRM_TIPOLOGIE_ELENCO_RINFORZI::Aperta() ? "list while open" : "list");
  };
  // Closed as soon as it shows, as the user would.
  QTimer chiudi;
  chiudi.setInterval(10);
  // Command 2063 does not return while the modal window is open, so the closing has to come from a
  // timer started beforehand and served by that window's event loop.
  QObject::connect(&chiudi, &QTimer::timeout, [&] {
    FRM_TIPOLOGIE_ELENCO_RINFORZI* e = FRM_TIPOLOGIE_ELENCO_RINFORZI::Aperta();
    // The timer may fire before the window is on screen; it then simply waits for the next tick.
    if (!e || !e->isVisible()) return;
    passi.push_back(e->isModal() ? "modal" : "not modal");
    // Stopped before the close, so a further tick cannot record the window twice.
    chiudi.stop();
    e->close();
  });
  chiudi.start();
  Spia();
  f->CommandBars_Execute(2063);
  // Carries out deletions that were put off with deleteLater, which otherwise wait for an event
  // loop to run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(passi, (std::vector<std::string>{"modal", "list"}));
  EXPECT_TRUE(Ridisegnato());
}

TEST_F(RibbonTR, SelectingATabRaisesTheTabChangeWithItsIndex) {
  Apri();
  std::vector<int> indici;
  // Replaces the window's handler for 9604 with a recorder. It notes 2 if the ribbon already
  // reports the third tab when the command arrives, and -1 if the selection is still the old one.
  f->Comandi.Registra(9604, [&] {
    indici.push_back(f->CommandBars->SelectedTab() == f->CommandBars->Tab(2) ? 2 : -1);
  });
  f->CommandBars->Tab(2)->SetSelected(true);
  EXPECT_EQ(indici, std::vector<int>{2});
}

TEST_F(RibbonTR, HelpTopicsAndTheLanguageDialogClosingTheWindow) {
  QTemporaryDir cartella;
  ASSERT_TRUE(QDir(cartella.path()).mkpath("Vardo_EN"));
  // Empty files are enough, because the test follows which page is opened and not what it
  // contains.
  for (const char* pagina : {"index.htm", "1680.htm", "1930.htm", "1950.htm"}) {
    QFile file(cartella.filePath(QString("Vardo_EN/") + pagina));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(ImpostaFileGuidaInCartella("EN", cartella.path().toStdString(), "Vardo"));
  std::vector<std::string> aperte;
  // Takes the place of the viewer: it records the file name and returns true, so no page is really
  // opened.
  ImpostaApriGuida([&](const QUrl& u) {
    aperte.push_back(QFileInfo(u.toLocalFile()).fileName().toStdString());
    return true;
  });
  Apri();
  f->CommandBars_Execute(320);
  // A help button finds its topic by its own name: Cmd_Help_Analisi leads to 1930 and Command4 to
  // 1950.
  f->PulsanteGuida_Click("Cmd_Help_Analisi");
  f->PulsanteGuida_Click("Command4");
  EXPECT_EQ(aperte, (std::vector<std::string>{"1680.htm", "1930.htm", "1950.htm"}));
  // The help file lies in the temporary folder, which goes with this test, so the setting is
  // cleared.
  AzzeraFileGuida();

  bool mostrato = false;
  // The dialog's answer only notes that it was shown and changes nothing, yet the window must
  // close all the same.
  ImpostaRispostaImpostaz([&](FRM_Impostaz&) { mostrato = true; });
  f->CommandBars_Execute(901);
  ImpostaRispostaImpostaz({});
  EXPECT_TRUE(mostrato);
  EXPECT_FALSE(f->isVisible()) << "the window closes whatever was chosen";
}

}  // namespace
}  // namespace vardo

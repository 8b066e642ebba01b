/*
 * Tests the main window as a whole and the skins applied to it and to forms. Some tests run
 * MDIForm_Load, which goes through numbered steps and reports a failing one without stopping;
 * others call CreateRibbon alone where the ribbon is enough. Project, shell state, settings and
 * language table are global and are read while the window is built, so a test changes them first
 * and creates its window afterwards. Commands are observed through the DoAction_Excute callback,
 * and messages through the responder. The skin tests work on style files in a temporary folder,
 * and the last test saves pictures of the tabs and menus.
 */
#include "shell/mdiform1.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "shell/id_comandi.h"
#include "shell/ribbon_costruttore.h"
#include "shell/stili_interfaccia.h"

namespace vardo {
namespace {

// A fresh process state for each window test: the language files of the program, no user
// configuration, settings in memory.
class MainWindow : public ::testing::Test {
 protected:
  // The window is not a member here: each test creates its own after this has run, and can change
  // the settings or the language table before that.
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    progetto() = Progetto{};
    statoShell() = StatoShell{};
  }
  void TearDown() override {
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  // Collects the messages that the window raises; an empty list after a load means that no step
  // reported a failure.
  RisponditoreTest risposte_;
};

TEST_F(MainWindow, KeyBindingsRaiseTheirCommandsAndTextFieldsKeepTheirOwn) {
  MDIForm1 w;
  w.MDIForm_Load();
  std::vector<int> eseguiti;
  // Records the id of each command raised; being set after the load, it sees just those caused by
  // the keys.
  w.DoAction_Excute = [&](RibbonControl& c) { eseguiti.push_back(c.Id()); };
  w.show();
  w.activateWindow();
  // Fatal because the shortcuts below are tried on an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  struct Caso {
    Qt::Key tasto;
    Qt::KeyboardModifiers mod;
    int id;
  };
  // F12 has three meanings, told apart by the modifiers alone: save as, open with Ctrl, print
  // preview with Ctrl and Shift. Opening also answers to Ctrl+O.
  const Caso casi[] = {
      {Qt::Key_N, Qt::ControlModifier, kComandoNuovo},
      {Qt::Key_F12, Qt::ControlModifier, kComandoApri},
      {Qt::Key_O, Qt::ControlModifier, kComandoApri},
      {Qt::Key_S, Qt::ControlModifier, kComandoSalva},
      {Qt::Key_R, Qt::ControlModifier, kComandoRecente1},
      {Qt::Key_F12, Qt::NoModifier, kComandoSalvaConNome},
      {Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier, kComandoAnteprimaStampa},
      {Qt::Key_G, Qt::ControlModifier, kComandoTerreni},
      {Qt::Key_C, Qt::ControlModifier, kComandoCopia},
      {Qt::Key_V, Qt::ControlModifier, kComandoIncolla},
      {Qt::Key_F5, Qt::NoModifier, kComandoCalcola},
      {Qt::Key_D, Qt::ControlModifier, kComandoDistanza},
      {Qt::Key_Z, Qt::ControlModifier, kComandoAnnulla},
      {Qt::Key_Y, Qt::ControlModifier, kComandoRipeti},
  };
  for (const Caso& c : casi) {
    eseguiti.clear();
    QTest::keyClick(&w, c.tasto, c.mod);
    // Checks that the key raised exactly one command before the first entry is read.
    ASSERT_EQ(eseguiti.size(), 1u) << "key for " << c.id;
    EXPECT_EQ(eseguiti[0], c.id);
  }
  // Shift or Alt added to a binding is another key.
  eseguiti.clear();
  QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&w, Qt::Key_F5, Qt::AltModifier);
  EXPECT_TRUE(eseguiti.empty());

  // Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Y typed in a field stay the field's.
  auto* campo = new QLineEdit("testo", &w);
  campo->show();
  campo->setFocus();
  // Gives the event loop a turn so that the focus change is handled before the keys arrive.
  QTest::qWait(1);
  eseguiti.clear();
  // These four are both window bindings and editing keys of QLineEdit; the focused field must take
  // them and the window raise nothing.
  for (Qt::Key k : {Qt::Key_C, Qt::Key_V, Qt::Key_Z, Qt::Key_Y})
    QTest::keyClick(campo, k, Qt::ControlModifier);
  EXPECT_TRUE(eseguiti.empty());
}

TEST_F(MainWindow, FontBoxesListTheScreenFontsAndChooseTheBaseFontOrArial) {
  MDIForm1 w;
  w.CreateRibbon();
  struct Caso {
    const char* base;
    QStringList font;
    // Expected list index, counted from one; 0 means that nothing is chosen.
    int atteso;
  };
  // "Courier" among Arial, Courier, Times is the second entry, so 2. A missing base font falls
  // back to Arial, and to 0 when that is missing too. Upper and lower case do not matter in either
  // search.
  const Caso casi[] = {
      {"Courier", {"Arial", "Courier", "Times"}, 2}, {"Manca", {"Helvetica", "Arial"}, 2},
      {"Manca", {"Helvetica", "Times"}, 0},          {"Manca", {"Helvetica", "arial"}, 2},
      {"courier", {"Arial", "COURIER"}, 2},
  };
  for (const Caso& c : casi) {
    // Text style 5 is the one the font boxes read for the base font and height.
    progetto().StiliTesto[5].NomeFont = c.base;
    progetto().StiliTesto[5].Altezza = 2.5f;
    w.LoadCombo(c.font);
    EXPECT_EQ(w.ComboFont->ListCount(), c.font.size());
    EXPECT_EQ(w.ComboFont->ListIndex(), c.atteso)
        << c.base << " in " << c.font.join(",").toStdString();
  }
  // The list of heights is fixed; the project's height of 2.5 is shown as the text of the box.
  const std::vector<std::string> altezze = {"0.25", "0.5", "1", "1.5", "2", "2.5", "3", "3.5"};
  EXPECT_EQ(w.ComboFontSize->Items(), altezze);
  EXPECT_EQ(w.ComboFontSize->Text(), "2.5");
}

// The size box is narrow: a height such as 0.75 must still show whole, not as ").75".
TEST_F(MainWindow, TheFontSizeBoxShowsItsWholeTextAtEitherWidth) {
  MDIForm1 w;
  w.MDIForm_Load();
  for (int larghezza : {1256, 1600}) {
    // A short height and one of six characters, since the longer text needs more room than any
    // height in the list.
    for (float altezza : {0.75f, 12.125f}) {
      SCOPED_TRACE(std::to_string(larghezza) + " " + std::to_string(altezza));
      // Set before LoadCombo, which is what carries the height into the box.
      progetto().StiliTesto[5].Altezza = altezza;
      w.LoadCombo({"Arial"});
      w.resize(larghezza, 700);
      w.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
      // Lets the layout triggered by the resize finish before widths are measured.
      QApplication::processEvents();
      const QString testo = QString::fromStdString(w.ComboFontSize->Text());
      QComboBox* box = nullptr;
      // ComboFontSize is a ribbon control, not a widget, so the Qt box behind it is found as the
      // editable one showing the same text.
      for (QComboBox* c : w.findChildren<QComboBox*>())
        if (c->isEditable() && c->currentText() == testo) box = c;
      ASSERT_NE(box, nullptr) << testo.toStdString();
      ASSERT_NE(box->lineEdit(), nullptr);
      EXPECT_GE(box->lineEdit()->width(), box->fontMetrics().horizontalAdvance(testo))
          << testo.toStdString();
      // With the cursor at the start, a QLineEdit shows the beginning of its text; at the end it
      // could scroll the first digits out of view.
      EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
    }
  }
}

TEST_F(MainWindow, MarginBoxesStepByATenthAndStoreWhatTheyHoldUnbounded) {
  MDIForm1 w;
  w.CreateRibbon();
  struct Caso {
    int id;
    const char* testo;
    // The notification sent to the box: a spin up, a spin down, or 0 for a plain change of text.
    int notifica;
    const char* testoDopo;
    float memorizzato;
  };
  // "2,5" is read with its comma, stepped by 0.1 and written back with a point as 2.6 or 2.4. Text
  // that is no number counts as 0, so one step up gives 0.1. A plain change stores the value and
  // leaves the text as typed; -3 and 250 go through because no limits are applied.
  const Caso casi[] = {
      {kComandoMargineSuperiore, "2,5", kNotifySpinUp, "2.6", 2.6f},
      {kComandoMargineInferiore, "2,5", kNotifySpinDown, "2.4", 2.4f},
      {kComandoMargineSinistro, "nessuno", kNotifySpinUp, "0.1", 0.1f},
      {kComandoMargineDestro, "1,75", 0, "1,75", 1.75f},
      {kComandoMargineSuperiore, "-3", 0, "-3", -3.0f},
      {kComandoMargineInferiore, "250", 0, "250", 250.0f},
  };
  for (const Caso& c : casi) {
    RibbonControl* box = w.Ribbonbar().FindControl(kRibbonEdit, c.id);
    ASSERT_NE(box, nullptr);
    box->SetText(c.testo);
    const bool gestito = w.Ribbonbar().Notify(*box, c.notifica, 0);
    // Notify returns true for a spin, which the handler carries out itself, and false for a plain
    // change.
    EXPECT_EQ(gestito, c.notifica != 0) << c.testo;
    EXPECT_EQ(box->Text(), c.testoDopo);
    const RecordOpzioniRelazione& s = preferenze().Relazione;
    // Picks the stored margin that belongs to the row's box, so a value written to the wrong
    // margin shows up as a difference.
    const float v = c.id == kComandoMargineSuperiore   ? s.MargineSuperioreRelazione
                    : c.id == kComandoMargineInferiore ? s.MargineInferioreRelazione
                    : c.id == kComandoMargineSinistro  ? s.MargineSinistroRelazione
                                                       : s.MargineDestroRelazione;
    EXPECT_FLOAT_EQ(v, c.memorizzato) << c.testo;
  }
  // The font boxes show the base font and height in their tooltips.
  progetto().StiliTesto[5].NomeFont = "Courier";
  progetto().StiliTesto[5].Altezza = 1.5f;
  // Notification 0 also refreshes the tooltips of the font boxes from the project.
  w.Ribbonbar().Notify(*w.ComboFont, 0, 0);
  w.Ribbonbar().Notify(*w.ComboFontSize, 0, 0);
  EXPECT_EQ(w.ComboFont->ToolTip(), "Courier");
  EXPECT_EQ(w.ComboFontSize->ToolTip(), "1.5");
}

TEST_F(MainWindow, ClientEditionsHideAndSwitchTheirButtons) {
  // What one project mode allows: whether the two buttons checked for visibility are shown, and
  // whether the reinforcement and works buttons are enabled.
  struct Caso {
    int32_t modo;
    bool visibili, rinforzi, opere;
  };
  // Mode 1 keeps the four buttons usable, mode 9 hides two of them, and mode 11 also disables the
  // works button.
  for (const Caso& c :
       {Caso{1, true, true, true}, Caso{9, false, true, true}, Caso{11, false, true, false}}) {
    // Must come before CreateRibbon, which shows, hides and enables the buttons according to the
    // mode.
    progetto().ModoProgetto = c.modo;
    MDIForm1 w;
    w.CreateRibbon();
    Ribbon& r = w.Ribbonbar();
    EXPECT_EQ(r.FindControl(kRibbonButton, kComandoRisultatiPali)->Visible(), c.visibili) << c.modo;
    EXPECT_EQ(r.FindControl(kRibbonButton, kComandoTrinceeDrenanti)->Visible(), c.visibili)
        << c.modo;
    EXPECT_EQ(r.FindControl(kRibbonButton, kComandoRinforzi)->Enabled(), c.rinforzi) << c.modo;
    EXPECT_EQ(r.FindControl(kRibbonButton, kComandoOpere)->Enabled(), c.opere) << c.modo;
  }
}

TEST_F(MainWindow, MethodNameInTheAnalysisOptionsCaption) {
  MDIForm1 w;
  w.CreateRibbon();
  ASSERT_NE(w.GroupOpzioniAnalisi, nullptr);
  EXPECT_EQ(w.GroupOpzioniAnalisi->Id(), 782);
  const std::string titolo = TestoLingua(782, "");
  // With an empty title the caption checks below would prove little, so the language text has to
  // exist.
  ASSERT_FALSE(titolo.empty());
  struct Caso {
    int16_t metodo;
    const char* nome;
    const char* tra;
  };
  // Methods 0 and 12 have no name: the result is empty and the caption ends in "()".
  for (const Caso& c : {Caso{9, "ZengLiang", "(ZengLiang)"}, Caso{4, "Bell", "(Bell)"},
                        Caso{8, "Morgenstern Price", "(Morgenstern Price)"}, Caso{0, "", "()"},
                        Caso{12, "", "()"}}) {
    progetto().ModelloSezione.MetodoCalcolo = c.metodo;
    EXPECT_EQ(MostraNomeMetodo(*w.GroupOpzioniAnalisi), c.nome);
    // The caption is built anew from text 782 at each call; if the name were appended, the second
    // row would still carry "(ZengLiang)".
    EXPECT_EQ(w.GroupOpzioniAnalisi->Caption(), titolo + " " + c.tra);
  }
}

TEST_F(MainWindow, GalleryRaisesItsIdWithTheChosenItemAndSaveStyleCarriesIdZero) {
  MDIForm1 w;
  w.CreateRibbon();
  ASSERT_NE(w.TemplateGroup, nullptr);
  std::vector<std::pair<int, int>> eseguiti;
  // Stores the chosen gallery item next to the id, because a template command means nothing
  // without it.
  w.DoAction_Excute = [&](RibbonControl& c) { eseguiti.push_back({c.Id(), c.SelectedItem()}); };
  RibbonControl* galleria = w.TemplateGroup->Controls().At(0);
  ASSERT_NE(galleria, nullptr);
  ASSERT_EQ(galleria->Type(), kRibbonGallery);
  EXPECT_EQ(galleria->GalleryItems()->Count(), 16);
  // Pictures are counted from zero, so 15 is the last of the 16 items.
  EXPECT_FALSE(galleria->GalleryItems()->Picture(15).isNull());
  // Compares pointers: the gallery in the group and the one in its drop-down share a single item
  // list, so a change to one shows in both.
  EXPECT_EQ(galleria->GalleryItems(), galleria->CommandBar().At(0)->GalleryItems());

  // Invoked before anything is chosen, the gallery reports item 0; after the choice below it
  // reports 3.
  w.Ribbonbar().Invoke(*galleria);
  galleria->SetSelectedItem(3);
  w.Ribbonbar().Invoke(*galleria);
  // The second entry of the drop-down is the save-style command, which arrives with id 0 and item
  // 0.
  w.Ribbonbar().Invoke(*galleria->CommandBar().At(1));
  const std::vector<std::pair<int, int>> attesi = {
      {kComandoTemplate, 0}, {kComandoTemplate, 3}, {0, 0}};
  EXPECT_EQ(eseguiti, attesi);
}

TEST_F(MainWindow, CaptionsWithoutLanguageTexts) {
  // Emptied before the window exists, because captions are taken from the table while the ribbon
  // is built. What remains are the texts written in the code.
  ImpostaTabellaLingua({});
  MDIForm1 w;
  w.CreateRibbon();
  Ribbon& r = w.Ribbonbar();
  EXPECT_EQ(r.Tab(0)->Caption(), "Home");
  EXPECT_EQ(r.Tab(2)->Caption(), "Prove--");
  EXPECT_EQ(r.Tab(3)->Caption(), "Superfici di scorrimento");
  EXPECT_EQ(r.Tab(9)->Caption(), "Output");
  EXPECT_EQ(r.FindControl(kRibbonButton, kComandoConvertitoreUnita)->Caption(), "Converter");
  // A method without its text: a blank and the bracketed year.
  EXPECT_EQ(r.FindControl(kRibbonButton, kComandoMetodoFellenius)->ToolTip(), " (1936)");
  EXPECT_EQ(r.FindGroup(31078)->Caption(), " Sisma analisi avanzata");
}

TEST_F(MainWindow, RecentFilesAreReadAtLoadAndShownShortened) {
  // The caption keeps the first 15 and the last 15 of the 45 characters around three dots:
  // "/home/utente/pr...rsante_nord.sta".
  const std::string lungo = "/home/utente/progetti/frane/versante_nord.sta";  // 45 characters
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "Recent1", lungo);
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "Recent3", "/tmp/a.sta");
  MDIForm1 w;
  w.MDIForm_Load();
  EXPECT_EQ(statoShell().FileRecenti[1], lungo);
  // Recent2 was never stored. Its slot stays empty and Recent3 keeps the third place: the list is
  // not closed up.
  EXPECT_EQ(statoShell().FileRecenti[2], "");
  Ribbon& r = w.Ribbonbar();
  EXPECT_EQ(r.FindControl(kRibbonButton, kComandoRecente1)->Caption(),
            lungo.substr(0, 15) + "..." + lungo.substr(30));
  EXPECT_EQ(r.FindControl(kRibbonButton, kComandoRecente2)->Caption(), "");
  EXPECT_EQ(r.FindControl(kRibbonButton, kComandoRecente3)->Caption(), "/tmp/a.sta");
  EXPECT_EQ(r.FindControl(kRibbonPopup, kComandoPreferenze)->CommandBar().At(1)->Caption(),
            TestoLingua(901, "") + "-IT");
  EXPECT_TRUE(r.Tab(0)->Selected());
  // Undo is switched on by a load that runs through; the next test shows it still off when step 3
  // fails.
  EXPECT_EQ(progetto().UndoAttivo, kVero);
  EXPECT_EQ(statoShell().ApplicaAspettoForm, kVero);
  EXPECT_TRUE(risposte_.messaggi.empty());
}

TEST_F(MainWindow, AFailingLoadStepIsToldAndTheLoadGoesOn) {
  MDIForm1 w;
  // Called with the step's number before the step runs, so throwing here makes exactly that step
  // fail.
  w.PrimaDelPasso = [](int passo) {
    if (passo == 3) throw std::runtime_error("Passo guasto");
  };
  w.MDIForm_Load();
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  // The message is the exception's text followed by " M_L".
  EXPECT_EQ(risposte_.messaggi[0], "Passo guasto M_L");
  EXPECT_EQ(progetto().UndoAttivo, kFalso);
  // The full set of tabs and the eight heights show that the steps after the failed one were still
  // carried out.
  EXPECT_EQ(w.Ribbonbar().TabCount(), 11);
  EXPECT_EQ(w.ComboFontSize->ListCount(), 8);
}

TEST_F(MainWindow, AFailedRibbonBuildMakesTheFontBoxStepFailInTurn) {
  MDIForm1 w;
  w.PrimaDelPasso = [](int passo) {
    // Step 12 builds the ribbon. Without it the font boxes do not exist, so the later step that
    // fills them fails too.
    if (passo == 12) throw std::runtime_error("Ribbon");
  };
  w.MDIForm_Load();
  ASSERT_EQ(risposte_.messaggi.size(), 2u);
  EXPECT_EQ(risposte_.messaggi[0], "Ribbon M_L");
  // The text of the second failure is not laid down here, so just its ending is checked.
  EXPECT_NE(risposte_.messaggi[1].find(" M_L"), std::string::npos);
}

TEST_F(MainWindow, CloseAsksTheEditorFirstAndWritesTheStylesOnlyWhenItGoesOn) {
  MDIForm1 w;
  w.MDIForm_Load();
  int stiliScritti = 0;
  bool editorAccetta = false;
  // Reads the variable at each call, so the same callback first refuses and later accepts.
  w.ChiudiEditor = [&] { return editorAccetta; };
  w.SalvaStili = [&] { ++stiliScritti; };
  w.show();
  // QWidget::close returns false when the window refuses to close. The styles must then stay
  // unwritten, since the user goes on working.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(stiliScritti, 0);
  editorAccetta = true;
  EXPECT_TRUE(w.close());
  EXPECT_EQ(stiliScritti, 1);
}

TEST_F(MainWindow, FirstActivationOnlyResetsTheZoom) {
  MDIForm1 w;
  w.MDIForm_Load();
  // Set after the load and before the window is shown, so that the zero found below can only come
  // from the activation.
  progetto().ZoomVista = 3.0f;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_TRUE(w.PrimaAttivazione);
  EXPECT_EQ(progetto().ZoomVista, 0.0f);
  progetto().ZoomVista = 2.0f;
  // Takes the activation away, so that the main window receives a real second one; the zoom of 2
  // must survive it.
  QWidget altra;
  altra.show();
  altra.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&altra));
  w.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(progetto().ZoomVista, 2.0f);
}

// ---- skins

class Stili : public ::testing::Test {
 protected:
  // Two folders, one for the user's configuration and one for the program's data, each of which
  // may hold a Style.txt.
  void SetUp() override {
    cartella_ =
        std::filesystem::temp_directory_path() / ("vardo_stili_" + std::to_string(::getpid()));
    std::filesystem::create_directories(cartella_ / "config");
    std::filesystem::create_directories(cartella_ / "dati");
    statoShell() = StatoShell{};
  }
  void TearDown() override { std::filesystem::remove_all(cartella_); }
  void Scrivi(const char* dove, const std::string& testo) {
    std::ofstream(cartella_ / dove / "Style.txt") << testo;
  }
  // The order is part of the rule: the configuration file comes before the data file.
  std::vector<std::filesystem::path> File() const {
    return {cartella_ / "config" / "Style.txt", cartella_ / "dati" / "Style.txt"};
  }
  std::filesystem::path cartella_;
};

TEST_F(Stili, StyleIdChoosesThemeLookAndSheet) {
  struct Caso {
    const char* config;  // nullptr: no file there
    const char* dati;
    int32_t tema, aspetto;
    const char* foglio;
  };
  // A file in config wins over one in dati, as the dark row shows. Quotes and text after the id do
  // not disturb it. The id in lower case is not recognised, so the look keeps the 12 set
  // beforehand and the bar theme comes out as 12 too.
  const Caso casi[] = {
      {nullptr, nullptr, 1, 0, ""},
      {"ID_OPTIONS_STYLESILVER2010\n", nullptr, 6, 0, "silver"},
      {nullptr, "\"ID_OPTIONS_STYLEBLUE2010\",x\n", 6, 6, "blue"},
      {"ID_OPTIONS_STYLEVISUALSTUDIO2015DARK", "ID_OPTIONS_STYLEBLUE2010", 16, 16, "dark"},
      {"id_options_styleblue2010", nullptr, 12, 12, ""},
      {"ID_OPTIONS_STYLESYSTEM", nullptr, 1, 8, ""},
  };
  for (const Caso& c : casi) {
    // Removing a file that is not there is no error, so each row can start from two empty folders.
    std::filesystem::remove(cartella_ / "config" / "Style.txt");
    std::filesystem::remove(cartella_ / "dati" / "Style.txt");
    if (c.config) Scrivi("config", c.config);
    if (c.dati) Scrivi("dati", c.dati);
    Ribbon r;
    // A starting value that differs from most expected ones, to tell a look set by the call from
    // one left alone.
    statoShell().AspettoControlli = 12;
    const EsitoStileInterfaccia e = CaricaStileInterfaccia(r, File());
    EXPECT_EQ(e.temaBarre, c.tema) << (c.config ? c.config : "-");
    EXPECT_EQ(statoShell().AspettoControlli, c.aspetto) << (c.config ? c.config : "-");
    EXPECT_EQ(e.foglio, c.foglio) << (c.config ? c.config : "-");
  }
}

TEST_F(Stili, PanelLabelsBecomeBlueBandsAndOtherLabelsTransparent) {
  QWidget form;
  auto* pannello = new QLabel("Dati", &form);
  // The name decides the treatment: this label becomes a band, while "Label1" below counts as an
  // ordinary label.
  pannello->setObjectName("lblPanelGenerale");
  auto* altra = new QLabel("Nome", &form);
  altra->setObjectName("Label1");
  // Switched on first, so that finding it off afterwards proves that the call cleared it.
  altra->setAutoFillBackground(true);
  auto* campo = new QLineEdit(&form);
  statoShell().AspettoControlli = 7;
  ApplicaStileForm(&form);
  EXPECT_EQ(pannello->text(), "  Dati");
  EXPECT_TRUE(pannello->autoFillBackground());
  EXPECT_EQ(pannello->palette().color(QPalette::Window), QColor(77, 130, 184));
  EXPECT_EQ(pannello->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(altra->text(), "Nome");
  EXPECT_FALSE(altra->autoFillBackground());
  // The look in force is handed to the field as a dynamic property, here the 7 set above.
  EXPECT_EQ(campo->property("aspetto").toInt(), 7);
}

// ---- screenshots for review

TEST_F(MainWindow, Screenshots) {
  MDIForm1 w;
  w.MDIForm_Load();
  w.resize(1900, 600);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Ribbon& r = w.Ribbonbar();
  for (int i = 0; i < r.TabCount(); ++i) {
    r.Tab(i)->SetSelected(true);
    // Gives the tab just selected time to be laid out and painted before the picture is taken.
    QTest::qWait(20);
    EXPECT_FALSE(
        SalvaScreenshot(w, QString("main-window-tab-%1").arg(i + 1, 2, 10, QChar('0'))).isEmpty());
  }
  // Saves a picture of one menu. The ASSERT leaves only the lambda, so a missing menu fails the
  // test but does not stop it.
  auto mostraMenu = [](QMenu* m, const QString& nome) {
    ASSERT_NE(m, nullptr);
    // QMenu emits this signal from popup() but not from show(), so it is raised by hand; entries
    // filled in on the signal are then there when the size is worked out.
    emit m->aboutToShow();
    m->adjustSize();
    m->show();
    QTest::qWait(20);
    EXPECT_FALSE(SalvaScreenshot(*m, nome).isEmpty());
    m->hide();
  };
  auto* sistema = r.findChild<QToolButton*>("RibbonSystemButton");
  ASSERT_NE(sistema, nullptr);
  mostraMenu(sistema->menu(), "system-menu");

  r.Tab(7)->SetSelected(true);
  QTest::qWait(20);
  QMenu* metodi = nullptr;
  // Button captions may be broken over two lines, so line breaks become blanks before the
  // comparison with text 31043. Just the buttons of the selected tab are visible, which is why the
  // tab is chosen first.
  for (QToolButton* b : r.findChildren<QToolButton*>())
    if (b->menu() && b->isVisible() &&
        b->text().replace('\n', ' ').contains(QString::fromStdString(TestoLingua(31043, ""))))
      metodi = b->menu();
  mostraMenu(metodi, "method-list");
}

}  // namespace
}  // namespace vardo

// The command box of the main window: what typing a line and Enter does, against fakes of the
// program launcher, the web-address opener, the help viewer, the editor and the input boxes.
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/finestra_modale.h"
#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/indirizzo_web.h"
#include "platform/messaggi.h"
#include "platform/programma_esterno.h"
#include "platform/ribbon.h"
#include "shell/frm_splash.h"
#include "shell/id_comandi.h"
#include "shell/interprete_comandi.h"
#include "shell/mdiform1.h"

namespace vardo {
namespace {

// Records the answer each input box offers as well.
class Risposte : public RisponditoreTest {
 public:
  // Notes the offered text before handing over to the base class, which supplies the answer, so
  // cancelled boxes are recorded too.
  std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                        const std::string& predefinito) override {
    offerti.push_back(predefinito);
    return RisponditoreTest::Immissione(prompt, titolo, predefinito);
  }
  // One entry per input box, in the order the boxes were opened.
  std::vector<std::string> offerti;
};

// One recorded program start. The arguments stay separate strings, so a test sees exactly how a
// typed line was split; the defaulted comparison lets whole lists of starts be compared.
struct Avvio {
  std::string programma;
  std::vector<std::string> argomenti;
  bool operator==(const Avvio&) const = default;
};

class CasellaComandi : public ::testing::Test {
 protected:
  // Settings, language, state and help file come before the window, because MDIForm_Load reads
  // some of them. The launcher and the two openers are replaced before it as well, so no real
  // program, browser or help viewer is started.
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    ASSERT_TRUE(cartella_.isValid());
    convertitore_ = cartella_.filePath("converter").toStdString();
    {
      // The inner block closes the file before its permissions are changed and before it is looked
      // up as a program.
      std::ofstream f(convertitore_);
      f << "#!/bin/sh\n";
    }
    // Grants the execute permission without which ProgrammaAvviabile refuses a file, as the last
    // test shows.
    std::filesystem::permissions(convertitore_, std::filesystem::perms::owner_all);
    ASSERT_TRUE(QDir(cartella_.path()).mkpath("Vardo_EN"));
    // Opening for writing is enough to create the empty topic file that the help lookup below must
    // find.
    QFile indice(cartella_.filePath("Vardo_EN/index.htm"));
    ASSERT_TRUE(indice.open(QIODevice::WriteOnly));
    ASSERT_TRUE(ImpostaFileGuidaInCartella("EN", cartella_.path().toStdString(), "Vardo"));
    ImpostaApriGuida([this](const QUrl&) {
      ++guide_;
      return true;
    });
    ImpostaApriIndirizzoWeb([this](const QUrl& u) {
      indirizzi_.push_back(u.toString().toStdString());
      return true;
    });
    // Returning true reports a successful start to the caller, though nothing runs.
    ImpostaLanciatoreStaccato([this](const std::string& p, const std::vector<std::string>& a) {
      avvii_.push_back({p, a});
      return true;
    });

    // Created here and not as a plain member, so that it is built after the state is reset and can
    // be destroyed first in TearDown.
    w_ = std::make_unique<MDIForm1>();
    w_->MDIForm_Load();
    // Set after the load, so the list holds just the commands raised by the test.
    w_->DoAction_Excute = [this](RibbonControl& c) { comandi_.push_back(c.Id()); };
    w_->RidisegnaEditor = [this] { ++ridisegni_; };
    w_->AdattaScalaVista = [this] { ++adattamenti_; };
    w_->MostraMomentoPlastico = [this] { ++momenti_; };
    // The interpreter writes the line thickness and the circle straight through these pointers
    // into the fixture, which must therefore outlive the window.
    w_->Interprete.SpessoreLinee = &spessore_;
    w_->Interprete.Cerchio = {&cerchio_[0], &cerchio_[1], &cerchio_[2]};
    w_->show();
  }
  void TearDown() override {
    // The window goes first: its callbacks capture the fixture and its interpreter points at
    // fixture members. The global callbacks, the settings store and the language table follow.
    w_.reset();
    ImpostaLanciatoreStaccato({});
    ImpostaApriIndirizzoWeb({});
    ImpostaApriGuida({});
    AzzeraFileGuida();
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
  }

  // Stores the converter's path in the settings; without it a CONV line starts nothing.
  void ConConvertitore() {
    impostazioni_.Scrivi(kApplicazioneConvertitore, kSezioneImpostazioni, kChiaveConvertitore,
                         convertitore_);
  }
  // Typed into the box and confirmed, as a person does.
  void Digita(const std::string& testo) {
    // The box keeps its line after Enter, so without clearing it the next text would be appended
    // to the last one.
    w_->TxtInfo->clear();
    QTest::keyClicks(w_->TxtInfo, QString::fromStdString(testo));
    QTest::keyClick(w_->TxtInfo, Qt::Key_Return);
  }
  std::string Casella() const { return w_->TxtInfo->text().toStdString(); }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  Risposte risposte_;
  QTemporaryDir cartella_;
  std::string convertitore_;
  std::unique_ptr<MDIForm1> w_;
  std::vector<int> comandi_;
  std::vector<std::string> indirizzi_;
  std::vector<Avvio> avvii_;
  int guide_ = 0, ridisegni_ = 0, adattamenti_ = 0, momenti_ = 0;
  float spessore_ = 1.0f;
  // Centre x, centre y and radius, in the order in which the answer "x|y|radius" gives them.
  float cerchio_[3] = {0, 0, 0};
};

TEST_F(CasellaComandi, EachLineDoesWhatItsKindSaysAndNothingElse) {
  // One typed line with its expected effects. The counts are openings of the help, displays of the
  // plastic moment and messages; a zero or an empty list means that the effect must not occur.
  struct Caso {
    const char* testo;
    bool convertitore;
    std::string casella;  // the box afterwards; empty = as typed
    std::vector<Avvio> avvii;
    std::vector<std::string> indirizzi;
    int guide, momenti, messaggi;
    std::vector<int> comandi;
  };
  const std::string c = convertitore_;
  // The typed address is upper-cased; the opener gets its host in the usual lower case.
  const std::vector<Caso> casi = {
      {"=2+3*4", false, "14", {}, {}, 0, 0, 0, {}},
      {"=1/0", false, "", {}, {}, 0, 0, 0, {}},
      {"=2,3", false, "", {}, {}, 0, 0, 0, {}},
      {"=system(1)", false, "", {}, {}, 0, 0, 0, {}},
      {"piles", false, "", {}, {}, 0, 1, 0, {}},
      {" PILES", false, "", {}, {}, 0, 0, 0, {}},
      {"<LIST>", false, "", {}, {}, 0, 0, 1, {}},
      {" LIST ", false, "", {}, {}, 0, 0, 1, {}},
      {"LIST 2", false, "", {}, {}, 0, 0, 0, {}},
      {"CONV 10", true, "", {{c, {"10"}}}, {}, 0, 0, 0, {}},
      {"CONV 10", false, "", {}, {}, 0, 0, 0, {}},
      {"CONV abc", true, "", {{c, {}}}, {}, 0, 0, 0, {}},
      {"conv $(rm -rf x)", true, "", {{c, {}}}, {}, 0, 0, 0, {}},
      {"www.icon.org", true, "", {{c, {}}}, {}, 0, 0, 0, {}},
      {"www.example.org", false, "", {}, {"http://www.example.org"}, 0, 0, 0, {}},
      {"http://www.example.org", false, "", {}, {"http://www.example.org"}, 0, 0, 0, {}},
      {"www.bad host", false, "", {}, {}, 0, 0, 0, {}},
      {"www.a.org@evil", false, "", {}, {}, 0, 0, 0, {}},
      {"abc?", false, "", {}, {}, 1, 0, 0, {}},
      {"HELP", false, "", {}, {}, 1, 0, 0, {}},
      {"F1", false, "", {}, {}, 1, 0, 0, {}},
      {"n", false, "", {}, {}, 0, 0, 0, {kComandoNuovo}},
      {"q", false, "", {}, {}, 0, 0, 0, {}},
      {"EXCEL", false, "", {}, {}, 0, 0, 0, {}},
      {"ONLINE", false, "", {}, {}, 0, 0, 0, {}},
      {"PS", false, "", {}, {}, 0, 0, 1, {}},  // not yet available
      {"nothing here", false, "", {}, {}, 0, 0, 0, {}},
      {" ", false, "", {}, {}, 0, 0, 0, {}},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.testo);
    // The setting is removed for each row and put back on request, so a row does not inherit the
    // converter from the one before.
    impostazioni_.Elimina(kApplicazioneConvertitore, kSezioneImpostazioni, kChiaveConvertitore);
    if (k.convertitore) ConConvertitore();
    // The records are emptied per row, so that what is compared below comes from one line alone.
    avvii_.clear();
    indirizzi_.clear();
    comandi_.clear();
    risposte_.messaggi.clear();
    guide_ = momenti_ = 0;
    Digita(k.testo);
    EXPECT_EQ(Casella(), k.casella.empty() ? std::string(k.testo) : k.casella);
    EXPECT_EQ(avvii_, k.avvii);
    EXPECT_EQ(indirizzi_, k.indirizzi);
    EXPECT_EQ(guide_, k.guide);
    EXPECT_EQ(momenti_, k.momenti);
    EXPECT_EQ(risposte_.messaggi.size(), static_cast<std::size_t>(k.messaggi));
    EXPECT_EQ(comandi_, k.comandi);
    // None of these lines may open an input box; the commands that do have tests of their own.
    EXPECT_TRUE(risposte_.immissioni.empty());
  }
}

TEST_F(CasellaComandi, CircleAndThicknessKeepWhatIsNotANumber) {
  risposte_.RispondiImmissione("10|20|5");
  Digita("CIRCLE");
  // The answer is split at the bars: "10|20|5" gives centre 10, 20 and radius 5.
  EXPECT_EQ(cerchio_[0], 10.0f);
  EXPECT_EQ(cerchio_[1], 20.0f);
  EXPECT_EQ(cerchio_[2], 5.0f);
  risposte_.RispondiImmissione("7|x");  // the y is no number, the radius missing
  Digita("circle");
  EXPECT_EQ(cerchio_[0], 7.0f);
  EXPECT_EQ(cerchio_[1], 20.0f);
  EXPECT_EQ(cerchio_[2], 5.0f);
  // A missing value stands for Cancel, which leaves the circle alone.
  risposte_.RispondiImmissione(std::nullopt);
  Digita("CIRCLE");
  EXPECT_EQ(cerchio_[0], 7.0f);
  Digita("CIRCLE");
  // The box offers the last answer as it was typed, not the circle in force: "7|x" is offered
  // although the circle is then 7, 20, 5. After a cancel the offer is "0|0|0" again.
  EXPECT_EQ(risposte_.offerti, (std::vector<std::string>{"0|0|0", "10|20|5", "7|x", "0|0|0"}));
  // Four commands, four redraws: the cancelled box redraws as well.
  EXPECT_EQ(ridisegni_, 4);

  ridisegni_ = 0;
  risposte_.RispondiImmissione("3");
  Digita("THICK");
  EXPECT_EQ(spessore_, 3.0f);
  // Not a number, so the thickness stays at 3, but the command still redraws.
  risposte_.RispondiImmissione("wide");
  Digita("SPESSORE");
  EXPECT_EQ(spessore_, 3.0f);
  EXPECT_EQ(ridisegni_, 2);
  EXPECT_EQ(risposte_.immissioni.back(), "Thick lines");
}

TEST_F(CasellaComandi, ScaleRatioStoresTheAbsoluteValueAndKeepsItOnCancel) {
  struct Caso {
    // No value means that the user cancelled; an empty string means that an empty line was
    // confirmed.
    std::optional<std::string> risposta;
    // The ratio in force before the command and the one expected after it.
    float prima, dopo;
    std::size_t messaggi;
    bool modificato;
    int adattamenti;
  };
  // "-2" over 1.5 stores 2 and gives a message. "0" over 1.5 stores 0 and marks the project as
  // modified, while "0" over 0 refits the view without marking it. An empty answer acts like
  // Cancel, and "abc" differs from it by one message.
  const std::vector<Caso> casi = {
      {"-2", 1.5f, 2.0f, 1, true, 1},  // text 1114: the section is drawn distorted
      {"1", 0.0f, 1.0f, 0, true, 1},           {"0", 1.5f, 0.0f, 0, true, 1},
      {"0", 0.0f, 0.0f, 0, false, 1},  // no change, not modified
      {std::nullopt, 1.5f, 1.5f, 0, false, 0}, {"", 1.5f, 1.5f, 0, false, 0},
      {"abc", 1.5f, 1.5f, 1, false, 0},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.risposta.value_or("<cancel>"));
    progetto().ModelloSezione.RapportoScalaSezione = k.prima;
    // Cleared for each row, otherwise the mark set by an earlier row would hide a missing or
    // needless one.
    progetto().ProgettoModificato = kFalso;
    risposte_.messaggi.clear();
    adattamenti_ = ridisegni_ = 0;
    risposte_.RispondiImmissione(k.risposta);
    Digita("SCALE");
    EXPECT_EQ(progetto().ModelloSezione.RapportoScalaSezione, k.dopo);
    EXPECT_EQ(risposte_.messaggi.size(), k.messaggi);
    EXPECT_EQ(progetto().ProgettoModificato == kVero, k.modificato);
    EXPECT_EQ(adattamenti_, k.adattamenti);
    // Each refit of the view goes with one redraw, so both counters must agree.
    EXPECT_EQ(ridisegni_, k.adattamenti);
  }
  EXPECT_EQ(risposte_.immissioni.back(), TestoLingua(1115, ""));
  // The box offers the ratio in force: the last row starts at 1.5.
  EXPECT_EQ(risposte_.offerti.back(), "1.5");
}

TEST_F(CasellaComandi, ShortcutListAndFeedLanguage) {
  const std::string atteso =
      "Shortcut commands\r\nM: Rotation Walls\r\nT: Translate Layer\r\nW: Sequence groundwater\r\n"
      "E: Reinforced Earth\r\nESC: Exit\r\nShift+H: Read file global stability\r\n"
      "Shift+Q: Additional Data DEM\r\nDel: Delete selected objects\r\n"
      "Z: Zeng Liang force assigned base of the critical surface\r\nD: Distance\r\n\r\n"
      "KEY: Status Bar\r\nCONVERSION\r\nONLINE, THICKNESS, THICK, CIRCLE, PS, \r\n";
  // The office words offer only what the settings make them start.
  const std::string app = statoShell().NomeAppRegistro;
  // With no office program set, the words are listed together, followed by language text 111301.
  EXPECT_EQ(MDIForm1::ListaComandi(app), atteso +
                                             "EXCEL, NOTEPAD, WORD, WORDPAD, WINWORD, MSPAINT: " +
                                             TestoLingua(111301, "-") + "\r\nScale\r\n");
  impostazioni_.Scrivi(app, kSezioneImpostazioni, "ProgramEXCEL", "/usr/bin/env");
  // A path where no program exists: WORD must be left out of the list although its setting is
  // there, so that EXCEL alone remains.
  impostazioni_.Scrivi(app, kSezioneImpostazioni, "ProgramWORD", "/no/such/program");
  const std::string conExcel = atteso + "EXCEL: /usr/bin/env\r\nScale\r\n";
  EXPECT_EQ(MDIForm1::ListaComandi(app), conExcel);
  Digita("COMANDI");
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], conExcel);
  EXPECT_EQ(LinguaFeed("EN"), "en_US");
  EXPECT_EQ(LinguaFeed("IT"), "it_IT");

  // With the maker's address set, RSS asks for the feed in the program's language.
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "IndirizzoWeb",
                       "https://example.org");
  // The feed follows this stored language, not the loaded table, which is English here: hence
  // it_IT in the address. FAQ opens the maker's address without any addition.
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", "IT");
  Digita("rss");
  Digita("FAQ");
  EXPECT_EQ(indirizzi_,
            (std::vector<std::string>{"https://example.org/latest-versions-feed/?language=it_IT",
                                      "https://example.org"}));
}

TEST_F(CasellaComandi, EndAsksTheEditorAndTheSplashStaysUntilClosed) {
  int domande = 0;
  // Returning false is the editor's refusal to close, and END must then leave the window open.
  w_->ChiudiEditor = [&] {
    ++domande;
    return false;  // the save question cancelled
  };
  Digita("END");
  EXPECT_EQ(domande, 1);
  EXPECT_TRUE(w_->isVisible());

  Digita("SPLASH");
  frmSplash* splash = nullptr;
  // The splash is a window of its own that the test holds no pointer to, so it is looked for among
  // the application's visible top-level windows.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<frmSplash*>(t); s && s->isVisible()) splash = s;
  ASSERT_NE(splash, nullptr);
  // An idle timer means that nothing will close the splash by itself; the short wait below lets
  // pending events run to confirm it.
  EXPECT_FALSE(splash->Timer1->isActive());
  QTest::qWait(50);
  EXPECT_TRUE(splash->isVisible());
  splash->close();
}

TEST_F(CasellaComandi, DoubleClickSelectsTheWholeLine) {
  w_->TxtInfo->setText("two words");
  // The cursor stands inside the first word. A plain QLineEdit would select just that word on a
  // double click, so getting both shows that the box extends the selection.
  w_->TxtInfo->setCursorPosition(1);
  QTest::mouseDClick(w_->TxtInfo, Qt::LeftButton, {}, QPoint(5, w_->TxtInfo->height() / 2));
  EXPECT_EQ(w_->TxtInfo->selectedText(), "two words");
}

TEST_F(CasellaComandi, ShortcutListScreenshot) {
  // The real message box, as the user sees it after typing LIST.
  Messaggi vere(w_.get());
  // Replaces the recording responder for a while, so that LIST opens a real message box.
  PortaUtente* prima = InstallaPortaUtente(&vere);
  // Typing LIST blocks inside the modal box, so the checks on the box are passed as a second
  // function to run while it is open. The result tells whether such a box appeared.
  const bool vista = ChiudiFinestraModale<QMessageBox>(
      [this] { Digita("LIST"); },
      [](QMessageBox& m) {
        // 17 is the length of "Shortcut commands", the first line of the list.
        EXPECT_EQ(m.text().toStdString().substr(0, 17), "Shortcut commands");
        SalvaScreenshot(m, "command-box-list");
      });
  // The message port is a local object, so the previous one goes back before the test can end.
  InstallaPortaUtente(prima);
  EXPECT_TRUE(vista);
  SalvaScreenshot(*w_, "command-box");
}

TEST_F(CasellaComandi, OnlyAnAbsolutePathToAnExecutableFileEverStarts) {
  const std::string testo = cartella_.filePath("testo.txt").toStdString();
  // Written without execute permission, which is why the check below turns it down.
  std::ofstream(testo) << "x";
  EXPECT_EQ(ProgrammaAvviabile(convertitore_), convertitore_);
  EXPECT_EQ(ProgrammaAvviabile(testo), "");
  // A folder is refused even though it exists and its path is absolute.
  EXPECT_EQ(ProgrammaAvviabile(cartella_.path().toStdString()), "");
  EXPECT_EQ(ProgrammaAvviabile("converter"), "");
  // A bare name is not searched for in the PATH, so even the shell is refused.
  EXPECT_EQ(ProgrammaAvviabile("sh"), "");
  EXPECT_EQ(ProgrammaAvviabile(""), "");

  // The sibling programs' own settings, and the user's program of an office keyword.
  impostazioni_.Scrivi("BRENNIK TOOL", kSezioneImpostazioni, "path", convertitore_);
  // The name is trimmed and upper-cased before its setting is looked up. The result is 1 for a
  // start and 0 where no setting is found.
  EXPECT_EQ(AvviaProgramma(" tool "), 1);
  EXPECT_EQ(AvviaProgramma("OTHER"), 0);
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "ProgramMSPAINT", convertitore_);
  Digita("PAINT");
  // The same setting now names a file that cannot be executed, so the MSPAINT line adds nothing:
  // the two recorded starts are the tool and PAINT.
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "ProgramMSPAINT", testo);
  Digita("MSPAINT");
  EXPECT_EQ(avvii_, (std::vector<Avvio>{{convertitore_, {}}, {convertitore_, {}}}));
}

}  // namespace
}  // namespace vardo

// The project commands: new, open, save, save-as, the recent files, the command-line project
// and the exit, driven through the command table with scripted answers and file dialogs.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/file_pen.h"
#include "../support/screenshot.h"
#include "editor/frm_disegno.h"
#include "editor/progetto_comandi.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "report/relazione_calcolo.h"
#include "seismic/frm_parametrisismici.h"
#include "shell/avvio.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// SetUp only copies this example into the temporary folder. The tests open and save over that
// copy, so the shipped file keeps its content.
const fs::path kEsempio = fs::path(VARDO_DATA_DIR) / "Examples" / "fredlund_krahn_1.sta";

// Asked afresh at each use because the title can change during a test: after
// ImpostaTitoloApplicazione a stored copy would no longer match the caption.
std::string Titolo() { return TitoloProgramma(); }

// Qt knows this folder only once an application object exists, so it is a function and not a
// constant set up before main.
std::string CartellaProgramma() { return QCoreApplication::applicationDirPath().toStdString(); }

// The main window with the editor installed and loaded; settings in memory, the preference
// file in a folder of the test, file dialogs answered by a script.
class FileCommands : public ::testing::Test {
 protected:
  // The order matters. The environment is redirected first, then the settings archive and the
  // language table are put in place and the global state is reset, and only then is the editor
  // installed and loaded, so that loading already finds the test's folders and neutral values. The
  // project name, its flag and the first recent entry are set last, so nothing done while loading
  // can change the starting point of a test.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    cartella_ = dir_.path().toStdString();
    const char* prima = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string at once, since the pointer from getenv may not outlive the setenv
    // below. An empty optional means the variable was not set, which TearDown restores with
    // unsetenv and not with an empty value.
    configPrima_ = prima ? std::optional<std::string>(prima) : std::nullopt;
    setenv("XDG_CONFIG_HOME", (cartella_ + "/config").c_str(), 1);
    // A home of the test's own with its documents folder, where unnamed projects go.
    if (const char* casa = std::getenv("HOME")) casaPrima_ = casa;
    setenv("HOME", (cartella_ + "/casa").c_str(), 1);
    documenti_ = cartella_ + "/casa/Documents";
    fs::create_directories(documenti_);
    // Qt's test mode moves its own settings, data and cache locations to a test folder. The
    // documents location is not among those it redirects, which is why HOME is changed as well.
    QStandardPaths::setTestModeEnabled(true);
    // The previous archive is kept so that TearDown can put it back before impostazioni_ is
    // destroyed.
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    // These are globals of the process and keep what the test before left in them, so each test
    // starts by overwriting them with default values.
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    preferenze() = Preferenze{};
    ImpostaUnita(progetto());
    // Stands in for the file dialogs. Each request is recorded first, then answered from the queue
    // of its kind: save requests from salvataggi_, open requests from aperture_. An empty string
    // means the user cancelled, and an empty queue gives the same answer, so a dialog no test
    // expected shows up in richieste_ and does not block.
    ImpostaRispostaDialogoFile([this](const RichiestaDialogoFile& r) {
      richieste_.push_back(r);
      std::deque<std::string>& coda = r.salva ? salvataggi_ : aperture_;
      if (coda.empty()) return std::string();
      std::string s = coda.front();
      coda.pop_front();
      return s;
    });
    // The editor pointer comes from the main window w_, so the window is loaded first and the
    // editor's own load and resize steps follow, with a size already set for the resize to work
    // on.
    ed_ = InstallaEditor(w_);
    w_.MDIForm_Load();
    ed_->resize(800, 600);
    ed_->Form_Load();
    ed_->Form_Resize();
    ASSERT_TRUE(fs::exists(kEsempio));
    esempio_ = cartella_ + "/esempio.sta";
    fs::copy_file(kEsempio, esempio_);
    // Slot 1 is the most recent project. It is emptied here because New takes its folder from this
    // entry, and a test that wants one sets it itself.
    statoShell().FileRecenti[1].clear();
    senzaNome_ = documenti_ + "/Noname.sta";
    progetto().NomeFileProgetto = senzaNome_;
    progetto().ProgettoModificato = kFalso;
  }
  void TearDown() override {
    // The installed callback captures this, so it must be gone before the fixture is destroyed;
    // the next line does the same for the archive that points at impostazioni_.
    ImpostaRispostaDialogoFile({});
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    progetto() = Progetto{};
    ImpostaUnita(progetto());
    if (configPrima_)
      setenv("XDG_CONFIG_HOME", configPrima_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    if (casaPrima_) setenv("HOME", casaPrima_->c_str(), 1);
  }

  // A folder the program cannot write into.
  std::string CartellaSolaLettura() {
    // Root may write into a folder whatever its permission bits say, so in that case a path under
    // /proc is used, where no file can be created.
    if (geteuid() == 0) return "/proc/vardo-sola-lettura";
    const std::string c = cartella_ + "/sola-lettura";
    fs::create_directory(c);
    // Read and execute let the folder be listed and entered, while the absent write bit makes
    // creating a file in it fail. That gives a failed write at a path that otherwise exists.
    fs::permissions(c, fs::perms::owner_read | fs::perms::owner_exec);
    return c;
  }

  std::string Caption() const { return w_.windowTitle().toStdString(); }

  // Declared before the window and the settings, so it is destroyed after them: members go in
  // reverse order, and the folder is removed when nothing above it is left to use it.
  QTemporaryDir dir_;
  std::string cartella_;
  std::string esempio_;
  std::string senzaNome_;
  std::optional<std::string> configPrima_;
  std::optional<std::string> casaPrima_;
  std::string documenti_;
  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  // Answers the program's questions and messages. Rispondi queues an answer, while domande and
  // messaggi keep the texts that were shown; clearing those two lists does not drop a queued
  // answer.
  RisponditoreTest risposte_;
  std::deque<std::string> aperture_;
  std::deque<std::string> salvataggi_;
  // The dialog requests in the order they came, opens and saves together. Tests that count or
  // index them clear the list first or start from the empty one of a new fixture.
  std::vector<RichiestaDialogoFile> richieste_;
  MDIForm1 w_;
  FRM_Disegno* ed_ = nullptr;
};

// ---- the scenario table -------------------------------------------------------------------

enum class Comando { Nuovo, Apri, Salva, SalvaConNome, Recente, Esci };
// The first two both count as unnamed: Noname.sta in the documents folder, and noname.sta in lower
// case in the program folder. Lavoro is a named project in the case's own folder, and SolaLettura
// a named one whose write must fail.
enum class Nome { SenzaNome, SenzaNomeMinuscolo, Lavoro, SolaLettura };
// What the save dialog answers. Nessuno queues nothing, so a dialog that opened all the same would
// be answered as cancelled and the expected result of a saving case would not be met.
enum class Dialogo { Nessuno, Annullato, Nuovo, SolaLettura };
enum class Scritto { Niente, Lavoro, Nuovo };
// The two orders the program uses: New and save-as write the title before the path, opening a
// project writes the path before the title. The underscore keeps the name apart from the function
// Titolo().
enum class Titolo_ { Invariato, TitoloPercorso, PercorsoTitolo };

// One row gives the state before the command, the scripted answers, and what must hold afterwards.
// The loop in the test below turns the enum values into real paths, since these depend on the
// temporary folder.
struct Scenario {
  const char* nome;
  Comando comando;
  bool modificato;
  Nome progetto;
  // Empty means that no question may be asked at all; a value means exactly one question, answered
  // with it.
  std::optional<Risposta> risposta;
  Dialogo dialogo;
  Scritto scritto;
  Flag flagDopo;
  Titolo_ caption;
  // Whether the command reached its end. What counts as the end differs by command and is worked
  // out in the switch that runs it.
  bool proseguito;
};

// All rows run in one fixture, with the same window and editor, so the loop rebuilds the project,
// the queues, the logs and the caption before each command. A new row needs only a line in the
// table, as long as its states are covered by the enums.
TEST_F(FileCommands, ScriptedScenariosOfEveryCommandThatCanLoseOrSaveWork) {
  using R = Risposta;
  // Take the row "new, Yes, unnamed, save-as cancelled". The project is modified, so New asks and
  // gets Si; having no name of its own it needs the save dialog, which answers with an empty
  // string. The save did not happen, so New must stop: no file, the flag still kVero, the caption
  // still "prima", the old name kept.
  const Scenario casi[] = {
      {"new, unmodified",
       Comando::Nuovo,
       false,
       Nome::Lavoro,
       {},
       Dialogo::Nessuno,
       Scritto::Niente,
       kFalso,
       Titolo_::TitoloPercorso,
       true},
      {"new, No", Comando::Nuovo, true, Nome::Lavoro, R::No, Dialogo::Nessuno, Scritto::Niente,
       kFalso, Titolo_::TitoloPercorso, true},
      {"new, Cancel", Comando::Nuovo, true, Nome::Lavoro, R::Annulla, Dialogo::Nessuno,
       Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"new, Yes, named", Comando::Nuovo, true, Nome::Lavoro, R::Si, Dialogo::Nessuno,
       Scritto::Lavoro, kFalso, Titolo_::TitoloPercorso, true},
      {"new, Yes, unnamed, save-as cancelled", Comando::Nuovo, true, Nome::SenzaNome, R::Si,
       Dialogo::Annullato, Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"new, Yes, noname in lower case, saved as", Comando::Nuovo, true, Nome::SenzaNomeMinuscolo,
       R::Si, Dialogo::Nuovo, Scritto::Nuovo, kFalso, Titolo_::TitoloPercorso, true},
      {"new, Yes, write fails", Comando::Nuovo, true, Nome::SolaLettura, R::Si, Dialogo::Nessuno,
       Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"open, Cancel", Comando::Apri, true, Nome::Lavoro, R::Annulla, Dialogo::Nessuno,
       Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"open, Yes, write fails", Comando::Apri, true, Nome::SolaLettura, R::Si, Dialogo::Nessuno,
       Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"open, Yes, unnamed, saved into a read-only folder", Comando::Apri, true, Nome::SenzaNome,
       R::Si, Dialogo::SolaLettura, Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"open, Yes, named", Comando::Apri, true, Nome::Lavoro, R::Si, Dialogo::Nessuno,
       Scritto::Lavoro, kFalso, Titolo_::PercorsoTitolo, true},
      {"open, unmodified",
       Comando::Apri,
       false,
       Nome::SenzaNome,
       {},
       Dialogo::Nessuno,
       Scritto::Niente,
       kFalso,
       Titolo_::PercorsoTitolo,
       true},
      {"save, named",
       Comando::Salva,
       true,
       Nome::Lavoro,
       {},
       Dialogo::Nessuno,
       Scritto::Lavoro,
       kFalso,
       Titolo_::Invariato,
       true},
      {"save, unnamed, dialog cancelled",
       Comando::Salva,
       true,
       Nome::SenzaNome,
       {},
       Dialogo::Annullato,
       Scritto::Niente,
       kVero,
       Titolo_::Invariato,
       false},
      {"save, write fails",
       Comando::Salva,
       true,
       Nome::SolaLettura,
       {},
       Dialogo::Nessuno,
       Scritto::Niente,
       kVero,
       Titolo_::Invariato,
       false},
      {"save, unnamed, saved as",
       Comando::Salva,
       false,
       Nome::SenzaNomeMinuscolo,
       {},
       Dialogo::Nuovo,
       Scritto::Nuovo,
       kFalso,
       Titolo_::TitoloPercorso,
       true},
      {"save-as cancelled, unmodified",
       Comando::SalvaConNome,
       false,
       Nome::Lavoro,
       {},
       Dialogo::Annullato,
       Scritto::Niente,
       kFalso,
       Titolo_::Invariato,
       false},
      {"save-as cancelled, modified",
       Comando::SalvaConNome,
       true,
       Nome::Lavoro,
       {},
       Dialogo::Annullato,
       Scritto::Niente,
       kVero,
       Titolo_::Invariato,
       false},
      {"save-as",
       Comando::SalvaConNome,
       true,
       Nome::Lavoro,
       {},
       Dialogo::Nuovo,
       Scritto::Nuovo,
       kFalso,
       Titolo_::TitoloPercorso,
       true},
      {"save-as into a read-only folder",
       Comando::SalvaConNome,
       true,
       Nome::Lavoro,
       {},
       Dialogo::SolaLettura,
       Scritto::Niente,
       kVero,
       Titolo_::Invariato,
       false},
      {"recent, Cancel", Comando::Recente, true, Nome::Lavoro, R::Annulla, Dialogo::Nessuno,
       Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"recent, No", Comando::Recente, true, Nome::Lavoro, R::No, Dialogo::Nessuno, Scritto::Niente,
       kFalso, Titolo_::PercorsoTitolo, true},
      {"recent, Yes, write fails", Comando::Recente, true, Nome::SolaLettura, R::Si,
       Dialogo::Nessuno, Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"exit, Yes", Comando::Esci, true, Nome::Lavoro, R::Si, Dialogo::Nessuno, Scritto::Lavoro,
       kFalso, Titolo_::Invariato, true},
      {"exit, Yes, unnamed, save-as cancelled", Comando::Esci, true, Nome::SenzaNome, R::Si,
       Dialogo::Annullato, Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"exit, Yes, write fails", Comando::Esci, true, Nome::SolaLettura, R::Si, Dialogo::Nessuno,
       Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"exit, Cancel", Comando::Esci, true, Nome::Lavoro, R::Annulla, Dialogo::Nessuno,
       Scritto::Niente, kVero, Titolo_::Invariato, false},
      {"exit, No", Comando::Esci, true, Nome::Lavoro, R::No, Dialogo::Nessuno, Scritto::Niente,
       kFalso, Titolo_::Invariato, true},
  };
  const std::string solaLettura = CartellaSolaLettura();
  int n = 0;
  for (const Scenario& c : casi) {
    SCOPED_TRACE(c.nome);
    // A folder for each row, since the checks look at whether files exist. The fourth row writes
    // caso4/lavoro.sta; in a shared folder that file would make later rows that must write nothing
    // fail.
    const std::string sub = cartella_ + "/caso" + std::to_string(++n);
    fs::create_directory(sub);
    const std::string lavoro = sub + "/lavoro.sta";
    const std::string nuovo = sub + "/nuovo.sta";

    progetto() = Progetto{};
    // A reference to the global project, so the checks after the command read the state the
    // command left there.
    Progetto& p = progetto();
    switch (c.progetto) {
      case Nome::SenzaNome:
        p.NomeFileProgetto = senzaNome_;
        break;
      case Nome::SenzaNomeMinuscolo:
        // Differs from the usual name in both case and folder. It must still be taken for an
        // unnamed project and lead to the save dialog.
        p.NomeFileProgetto = CartellaProgramma() + "/noname.sta";
        break;
      case Nome::Lavoro:
        p.NomeFileProgetto = lavoro;
        break;
      case Nome::SolaLettura:
        p.NomeFileProgetto = solaLettura + "/lavoro.sta";
        break;
    }
    const std::string nomePrima = p.NomeFileProgetto;
    // A title that is not empty lets the New rows tell a fresh project from the old one, as the
    // fresh one has an empty title.
    p.DatiProgetto.TitoloProgetto = "progetto in corso";
    p.ProgettoModificato = c.modificato ? kVero : kFalso;
    // Queued only when the row expects a question. Otherwise an answer would stay in the queue and
    // be given to a question of a later row.
    if (c.risposta) risposte_.Rispondi(*c.risposta);
    salvataggi_.clear();
    aperture_.clear();
    richieste_.clear();
    risposte_.domande.clear();
    risposte_.messaggi.clear();
    switch (c.dialogo) {
      case Dialogo::Nessuno:
        break;
      case Dialogo::Annullato:
        salvataggi_.push_back("");
        break;
      case Dialogo::Nuovo:
        salvataggi_.push_back(nuovo);
        break;
      case Dialogo::SolaLettura:
        salvataggi_.push_back(solaLettura + "/nuovo.sta");
        break;
    }
    // Queued for each row, even if its command opens nothing; the clear at the start of the next
    // row removes what was not used. The first recent entry is the same file, so Open and Recent
    // can share one expected path.
    aperture_.push_back(esempio_);
    statoShell().FileRecenti[1] = esempio_;
    const std::string captionPrima = "prima";
    // A caption no command would write, so any rewriting of it is noticed, including one that put
    // back the same project's name.
    w_.setWindowTitle(QString::fromStdString(captionPrima));

    bool proseguito = false;
    switch (c.comando) {
      case Comando::Nuovo:
        // Esegui reports that the command was run, not that it went ahead, and so it is true in
        // the cancelled rows too. Whether New went ahead is read from the project: the new name
        // and an empty title.
        ASSERT_TRUE(tabellaComandi().Esegui(kComandoNuovo));
        // Named in the folder of the most recent project: esempio_'s, or the one just saved.
        proseguito =
            p.NomeFileProgetto ==
                (fs::path(statoShell().FileRecenti[1]).parent_path() / "Noname.sta").string() &&
            p.DatiProgetto.TitoloProgetto.empty();
        break;
      case Comando::Apri:
        ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
        proseguito = p.NomeFileProgetto == esempio_;
        break;
      case Comando::Recente:
        ASSERT_TRUE(tabellaComandi().Esegui(kComandoRecente1));
        proseguito = p.NomeFileProgetto == esempio_;
        break;
      case Comando::Salva:
        ASSERT_TRUE(tabellaComandi().Esegui(kComandoSalva));
        // For a plain save the cleared flag stands for success; the file checks below confirm
        // where the project was written.
        proseguito = p.ProgettoModificato == kFalso;
        break;
      case Comando::SalvaConNome:
        ASSERT_TRUE(tabellaComandi().Esegui(kComandoSalvaConNome));
        proseguito = p.NomeFileProgetto == nuovo;
        break;
      case Comando::Esci:
        // An earlier row whose exit was accepted has hidden the window, so it is shown again and
        // each exit starts from an open program.
        w_.show();
        // QWidget::close returns whether the close event was accepted, which is the answer wanted
        // here: false when the user cancelled or the save failed.
        proseguito = w_.close();
        break;
    }

    EXPECT_EQ(proseguito, c.proseguito);
    EXPECT_EQ(p.ProgettoModificato, c.flagDopo);
    EXPECT_EQ(risposte_.domande.size(), c.risposta ? 1u : 0u);
    // Both files are checked in each row, so a save that went to the wrong one of the two fails
    // twice: once for the missing file and once for the unexpected one.
    EXPECT_EQ(fs::exists(lavoro), c.scritto == Scritto::Lavoro);
    EXPECT_EQ(fs::exists(nuovo), c.scritto == Scritto::Nuovo);
    // A failed write must be reported with the path that could not be written. The list is
    // searched because other messages may have been shown besides.
    if (c.progetto == Nome::SolaLettura || c.dialogo == Dialogo::SolaLettura) {
      EXPECT_TRUE(std::any_of(
          risposte_.messaggi.begin(), risposte_.messaggi.end(),
          [&](const std::string& m) { return m.find(solaLettura) != std::string::npos; }));
    }
    // A command that stopped leaves the project's name alone.
    if (!c.proseguito) {
      EXPECT_EQ(p.NomeFileProgetto, nomePrima);
    }
    switch (c.caption) {
      case Titolo_::Invariato:
        EXPECT_EQ(Caption(), captionPrima);
        break;
      case Titolo_::TitoloPercorso:
        EXPECT_EQ(Caption(), Titolo() + " - " + p.NomeFileProgetto);
        break;
      case Titolo_::PercorsoTitolo:
        EXPECT_EQ(Caption(), p.NomeFileProgetto + " - " + Titolo());
        break;
    }
  }
}

// The folder of the most recent project is used only if it exists, can be written and is not the
// program folder; the other rows fall back to the documents. Each row runs New twice: first
// unmodified, to see the name chosen, then modified, to see that name in the question and its
// folder in the save dialog.
TEST_F(FileCommands, ANewProjectIsNamedInTheLastProjectsFolderOrTheDocumentsNeverTheProgramFolder) {
  const std::string solaLettura = CartellaSolaLettura();
  const struct {
    const char* nome;
    std::string recente;
    std::string cartella;
  } casi[] = {
      {"no recent project", "", documenti_},
      {"the recent project's folder", esempio_, cartella_},
      {"a recent project whose folder is gone", cartella_ + "/sparita/a.sta", documenti_},
      {"a recent project in a read-only folder", solaLettura + "/a.sta", documenti_},
      {"a recent project in the program folder", CartellaProgramma() + "/a.sta", documenti_},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    statoShell().FileRecenti[1] = c.recente;
    // The second half of the row before left the project modified, and the first New here must not
    // ask anything.
    progetto().ProgettoModificato = kFalso;
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoNuovo));
    const std::string atteso = c.cartella + "/Noname.sta";
    EXPECT_EQ(progetto().NomeFileProgetto, atteso);
    EXPECT_EQ(Caption(), Titolo() + " - " + atteso);
    // The save question names it, and Yes offers its folder in the save dialog.
    progetto().DatiProgetto.TitoloProgetto = "changed";
    progetto().ProgettoModificato = kVero;
    risposte_.domande.clear();
    // Yes on an unnamed project opens the save dialog, and the empty answer queued below cancels
    // it. That is enough to record the proposed folder without writing a file.
    risposte_.Rispondi(Risposta::Si);
    richieste_.clear();
    salvataggi_.push_back("");
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoNuovo));
    ASSERT_EQ(risposte_.domande.size(), 1u);
    EXPECT_NE(risposte_.domande[0].find(atteso), std::string::npos);
    ASSERT_EQ(richieste_.size(), 1u);
    EXPECT_EQ(richieste_[0].cartella, c.cartella);
    // The cancelled dialog stopped New, so the changes are still there and still marked as
    // unsaved.
    EXPECT_EQ(progetto().ProgettoModificato, kVero);
  }
  // Four of the five rows named a project in this folder. The name alone must not create a file.
  EXPECT_TRUE(fs::is_empty(documenti_)) << "nothing is written until the user saves";
}

TEST_F(FileCommands, SaveAsOfAnUnnamedProjectProposesNonameInTheDocumentsFolder) {
  const struct {
    // The project's current path, and the folder and file name the dialog must propose for it. An
    // unnamed project in the program folder is sent to the documents, whatever its case, and in
    // vecchio.pen.sta the inner extension is dropped so that the proposal is vecchio.sta.
    std::string nome;
    std::string cartella, file;
  } casi[] = {
      {senzaNome_, documenti_, "Noname.sta"},
      {CartellaProgramma() + "/NONAME.STA", documenti_, "Noname.sta"},
      {cartella_ + "/vecchio.pen.sta", cartella_, "vecchio.sta"},
  };
  for (const auto& c : casi) {
    progetto().NomeFileProgetto = c.nome;
    richieste_.clear();
    // Cancelling keeps the row to the proposal alone: Salva_Nome fills in the request, and nothing
    // is written.
    salvataggi_.push_back("");
    ed_->Salva_Nome();
    ASSERT_EQ(richieste_.size(), 1u) << c.nome;
    EXPECT_TRUE(richieste_[0].salva);
    EXPECT_EQ(richieste_[0].cartella, c.cartella) << c.nome;
    EXPECT_EQ(richieste_[0].nomeFile, c.file) << c.nome;
    // The filter is a list of description and pattern pairs separated by bars. The positions count
    // pairs from 1, so the project file is 1 and the text file 2, as PosizioneFiltroSalvataggio
    // returns them.
    EXPECT_EQ(
        richieste_[0].filtro,
        Titolo() +
            " (*.sta)|*.sta|K.O.R.V. (Geotechnical and F.E.M. analysis system) (*.txt)|*.txt");
    EXPECT_EQ(richieste_[0].titolo, TestoLingua(213, "-"));
  }
}

// Save-as takes the filter of the chosen file: a project file names the project and clears
// its change mark; a K.O.R.V. text file holds the model and leaves the project as it was.
TEST_F(FileCommands, SaveAsWritesTheProjectOrTheKorvTextFileByTheChosenFilter) {
  Progetto& p = progetto();
  p.NomeFileProgetto = cartella_ + "/modello.sta";
  p.ProgettoModificato = kVero;
  // The upper-case extension shows that the choice between the two formats does not depend on
  // case.
  const std::string testo = cartella_ + "/modello.TXT";
  salvataggi_.push_back(testo);
  ed_->Salva_Nome();
  std::ifstream letto(testo);
  std::string prima;
  ASSERT_TRUE(std::getline(letto, prima)) << "no text file written";
  EXPECT_NE(prima.find("KORVEX FILE"), std::string::npos);
  // Writing the text file is an export: the project keeps its name and its unsaved mark, and no
  // project file appears beside the text. Had the flag been cleared here, closing would lose the
  // work without asking.
  EXPECT_EQ(p.NomeFileProgetto, cartella_ + "/modello.sta");
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_FALSE(fs::exists(cartella_ + "/modello.sta"));

  // The same call with a project file name now does rename the project and clear the mark.
  salvataggi_.push_back(cartella_ + "/progetto.sta");
  ed_->Salva_Nome();
  EXPECT_TRUE(fs::exists(cartella_ + "/progetto.sta"));
  EXPECT_EQ(p.NomeFileProgetto, cartella_ + "/progetto.sta");
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(PosizioneFiltroSalvataggio("a/b.txt"), 2);
  EXPECT_EQ(PosizioneFiltroSalvataggio("a/b.sta"), 1);
  // A name without an extension counts as a project file, the first filter.
  EXPECT_EQ(PosizioneFiltroSalvataggio("a/b"), 1);
}

// Regression: the dialog titles lost their first letter ("pen", "ave") although the captions
// carry no accelerator mark; and the window system doubled the program's name in the caption
// after save-as, because the title was handed to Qt as the display name it appends.
TEST_F(FileCommands, DialogAndWindowTitlesShowEachTextOnce) {
  // A small table in place of the loaded one, with the accelerator mark in one text and not in the
  // other. The mark must be removed from "&Apri", and "Salva" must keep its first letter.
  ImpostaTabellaLingua(LeggiTabellaLingua("intestazione\n212;;;&Apri\n213;;;Salva\n", 3));
  // A ribbon status tip shown when the dialog opened is gone when it closes.
  QStatusTipEvent suggerimento(QStringLiteral("suggerimento"));
  // sendEvent delivers the event before it returns, so the tip is already in the status bar on the
  // next line.
  QCoreApplication::sendEvent(&w_, &suggerimento);
  ASSERT_EQ(w_.statusBar()->currentMessage(), "suggerimento");
  aperture_.push_back("");
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  EXPECT_TRUE(w_.statusBar()->currentMessage().isEmpty());
  salvataggi_.push_back(cartella_ + "/nuovo.sta");
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSalvaConNome));
  ASSERT_EQ(richieste_.size(), 2u);
  EXPECT_EQ(richieste_[0].titolo, "Apri");
  EXPECT_EQ(richieste_[1].titolo, "Salva");

  // Kept to show that setting the program's title leaves Qt's display name alone, which some
  // platforms add to the window title by themselves.
  const QString nomeQt = QGuiApplication::applicationDisplayName();
  const std::string titoloPrima = statoAvvio().TitoloApplicazione;
  ImpostaTitoloApplicazione("Vardo/RPX");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), nomeQt);
  salvataggi_.push_back(cartella_ + "/altro.sta");
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSalvaConNome));
  EXPECT_EQ(Caption(), "Vardo/RPX - " + cartella_ + "/altro.sta");
  // SetUp does not reset statoAvvio, so without these two lines the changed title would reach the
  // tests that run afterwards.
  statoAvvio().TitoloApplicazione = titoloPrima;
  ImpostaTitoloProgramma({});
}

// Regression: an English session asked only "<path>?" (text 833 was missing), and closing a new
// project nobody had touched asked to save it.
TEST_F(FileCommands, TheSaveQuestionNamesTheProjectAndAnUntouchedNewProjectAsksNothing) {
  // Replaces the Italian table from SetUp, because the question is compared below with its English
  // wording.
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  w_.resize(1000, 700);
  w_.show();
  ed_->show();
  QApplication::processEvents();
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoNuovo));
  // Showing a page fills its fields, and that must not count as a change made by the user. Going
  // through all the tabs, with the events handled after each one, gives every page the chance to
  // set the flag wrongly.
  for (int i = 0; i < ed_->TabControl->count(); ++i) {
    ed_->TabControl->setCurrentIndex(i);
    QApplication::processEvents();
  }
  EXPECT_EQ(progetto().ProgettoModificato, kFalso);
  // ChiusuraEditor returns true when closing may go ahead. Here it must do so without asking.
  EXPECT_TRUE(ed_->ChiusuraEditor());
  EXPECT_TRUE(risposte_.domande.empty());

  // The title is really changed as well as the flag raised, since a raised flag over unchanged
  // data does not always lead to a question.
  progetto().DatiProgetto.TitoloProgetto = "changed";
  progetto().ProgettoModificato = kVero;
  risposte_.Rispondi(Risposta::No);
  EXPECT_TRUE(ed_->ChiusuraEditor());
  ASSERT_EQ(risposte_.domande.size(), 1u);
  EXPECT_EQ(risposte_.domande[0], "Save changes to " + progetto().NomeFileProgetto + "?");
  // The scripted answer meant that no real box was opened, so one is built here with the same
  // text, just for the picture.
  QMessageBox prompt(QMessageBox::Warning, QString::fromStdString(Titolo()),
                     QString::fromStdString(risposte_.domande[0]),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  prompt.show();
  QApplication::processEvents();
  SalvaScreenshot(prompt, "save-prompt");
}

// ---- open -----------------------------------------------------------------------------------

TEST_F(FileCommands, ACancelledOpenChangesNothingButTheRecentKey) {
  // Name, mode, title and caption are set to recognisable values so that any trace of a half-done
  // open can be seen after the cancel.
  Progetto& p = progetto();
  p.NomeFileProgetto = cartella_ + "/mio.sta";
  p.ModoProgetto = kModoTerreRinforzate;
  p.DatiProgetto.TitoloProgetto = "mio";
  w_.setWindowTitle("mio - titolo");
  aperture_.push_back("");
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  ASSERT_EQ(richieste_.size(), 1u);
  EXPECT_EQ(richieste_[0].filtro,
            Titolo() +
                " (*.sta)|*.sta|Vardo vers. <4 (*.pen)|*.pen|"
                "(*.RPXTOVARDO)|*.RPXTOVARDO|(*.QLNTOVARDO)|*.QLNTOVARDO|"
                "(*.HZTTOVARDO)|*.HZTTOVARDO|(*.ESP)|*.ESP|"
                "(*.TERMOLATOVARDO)|*.TERMOLATOVARDO|(*.VKBTOVARDO)|*.VKBTOVARDO");
  EXPECT_EQ(richieste_[0].titolo, TestoLingua(212, "-"));
  // The plain Open gives no starting folder and leaves the choice to the dialog; the command that
  // opens the examples does give one.
  EXPECT_EQ(richieste_[0].cartella, "");
  EXPECT_EQ(p.NomeFileProgetto, cartella_ + "/mio.sta");
  EXPECT_EQ(p.ModoProgetto, 5);
  EXPECT_EQ(p.DatiProgetto.TitoloProgetto, "mio");
  EXPECT_EQ(w_.windowTitle(), "mio - titolo");
  EXPECT_EQ(statoShell().FileRecenti[1], "");
  // The key "Recent" holds the path of the current project and is written even though the open was
  // cancelled. It is separate from the numbered entries such as "Recent1", and the list in memory
  // stays empty.
  EXPECT_EQ(impostazioni_.Leggi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "Recent", "-"),
            cartella_ + "/mio.sta");
}

// The example is saved in feet: opened in a session whose user chose metres, it is shown in
// feet (its numbers are in them) and the information line says so; a new project then goes
// back to the user's metres.
TEST_F(FileCommands, AProjectInOtherUnitsIsShownInThemAndSaysSo) {
  Progetto& p = progetto();
  aperture_.push_back(esempio_);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  ASSERT_EQ(p.NomeFileProgetto, esempio_);
  // The unit codes are checked together with their labels: 12 goes with feet and 11 with metres.
  EXPECT_EQ(p.UnitaLunghezze, 12);
  EXPECT_EQ(EtichettaLunghezze(), " ft");
  ASSERT_NE(w_.TxtInfo, nullptr);
  const std::string riga = w_.TxtInfo->text().toStdString();
  EXPECT_NE(riga.find(TestoLingua(105000, "")), std::string::npos) << riga;
  EXPECT_NE(riga.find("ft, "), std::string::npos) << riga;

  // The open left the project unmodified, so New asks nothing. The lengths return to 11 although
  // the project just closed was in feet.
  ed_->Nuovo(p.ProgettoModificato);
  EXPECT_EQ(p.UnitaLunghezze, 11);
  EXPECT_EQ(EtichettaLunghezze(), " m");
}

TEST_F(FileCommands, OpenFromTheProgramFolderStartsInTheDataFolderAndTakesTheFilesMode) {
  Progetto& p = progetto();
  // A mode set beforehand, to be replaced by the one in the file.
  p.ModoProgetto = kModoTerreRinforzate;
  aperture_.push_back(esempio_);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApriEsempi));
  ASSERT_EQ(richieste_.size(), 1u);
  // Either the data folder or its Examples folder is accepted as the starting point.
  const fs::path dati = CartellaDati(CartellaProgramma());
  EXPECT_TRUE(richieste_[0].cartella == dati.string() ||
              richieste_[0].cartella == (dati / "Examples").string());
  // The mark applies to one dialog only. If it stayed set, the next plain Open would start in the
  // program's data too.
  EXPECT_FALSE(ed_->ApriDaCartellaProgramma);
  EXPECT_EQ(p.NomeFileProgetto, esempio_);
  std::ifstream f(esempio_, std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function and not a string.
  const std::string byte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Progetto letto;
  // The file is decoded a second time into a separate project, so the expected mode comes from the
  // file and not from a number written into the test.
  ASSERT_TRUE(LeggiByteProgetto(byte, letto).Riuscita);
  EXPECT_EQ(p.ModoProgetto, letto.ModoProgetto);
  // An upper bound of 0 already means one element, so this asks for at least one section line.
  EXPECT_GE(UBound(p.ModelloSezione.LineeSezione), 0);
  EXPECT_EQ(p.ZoomVistaPrecedente, p.ZoomVista);
}

TEST_F(FileCommands, TheRecentListTakesAnyStaFromTheDialogButOnlyLowerCaseStaFromSaveAs) {
  // A real copy under the upper-case name, because on a file system that tells case apart
  // esempio.sta would not be found by it.
  const std::string maiuscolo = cartella_ + "/ESEMPIO.STA";
  fs::copy_file(esempio_, maiuscolo);
  aperture_.push_back(maiuscolo);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  EXPECT_EQ(statoShell().FileRecenti[1], maiuscolo);
  EXPECT_EQ(impostazioni_.Leggi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "Recent1", ""),
            maiuscolo);

  // The file is written, but the extension is not in lower case, so the recent list must stay as
  // it was.
  salvataggi_.push_back(cartella_ + "/copia.STA");
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSalvaConNome));
  EXPECT_TRUE(fs::exists(cartella_ + "/copia.STA"));
  EXPECT_EQ(statoShell().FileRecenti[1], maiuscolo);

  // Now the extension is in lower case: the new file takes slot 1 and the project opened before
  // moves to slot 2.
  salvataggi_.push_back(cartella_ + "/copia.sta");
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSalvaConNome));
  EXPECT_EQ(statoShell().FileRecenti[1], cartella_ + "/copia.sta");
  EXPECT_EQ(statoShell().FileRecenti[2], maiuscolo);

  // The system menu shows the entries shortened; one whose file is gone is greyed.
  fs::remove(maiuscolo);
  // Slot 2 now names a file that has just been removed. The refresh looks at the files again, so
  // the first entry stays enabled and the second does not.
  ed_->AggiornaRibbonFile();
  const std::vector<RibbonControl*> primo = w_.Ribbonbar().FindControls(kComandoRecente1);
  const std::vector<RibbonControl*> secondo = w_.Ribbonbar().FindControls(kComandoRecente2);
  ASSERT_FALSE(primo.empty());
  ASSERT_FALSE(secondo.empty());
  EXPECT_EQ(primo[0]->Caption(), AbbreviaPercorso(cartella_ + "/copia.sta"));
  EXPECT_TRUE(primo[0]->Enabled());
  EXPECT_FALSE(secondo[0]->Enabled());
}

TEST_F(FileCommands, AProjectThatDoesNotLoadKeepsTheOldNameSoASaveCannotOverwriteIt) {
  // One byte, which cannot be a project. The size is checked at the end to show that neither
  // attempt wrote to it.
  const std::string guasto = cartella_ + "/guasto.sta";
  {
    std::FILE* f = std::fopen(guasto.c_str(), "wb");
    std::fputs("x", f);
    std::fclose(f);
  }
  Progetto& p = progetto();
  // Only the name matters, no such file exists. Had the damaged file's name been taken over, the
  // next Save would replace that file with the project in memory.
  p.NomeFileProgetto = cartella_ + "/mio.sta";
  aperture_.push_back(guasto);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  EXPECT_EQ(p.NomeFileProgetto, cartella_ + "/mio.sta");
  // The same file through the recent list, which must keep the old name just as the dialog does.
  statoShell().FileRecenti[1] = guasto;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoRecente1));
  EXPECT_EQ(p.NomeFileProgetto, cartella_ + "/mio.sta");
  EXPECT_EQ(fs::file_size(guasto), 1u);
}

TEST_F(FileCommands, AnOldProjectOpensAsItsConvertedProjectAndAFailedOneChangesNothing) {
  Progetto& p = progetto();
  p.NomeFileProgetto = cartella_ + "/mio.sta";
  // A value the old file does not hold: it has 25, so the check below can tell that the number
  // came from the file.
  p.ModelloSezione.NumeroConci = 77;
  test::FilePen f;
  f.Impostazioni(25, 2, 4, 0, 0.1f, 0, 0);
  f.Profilo({{0, 10}, {30, 10}});
  f.NumeroStrati(2);
  f.Linea(1, {{0, 5}, {30, 5}});
  f.Strato(1, 1000, 30, 1800, 2000, 255);
  f.Strato(2, 0, 35, 2000, 2100, 65280);
  const std::string pen = cartella_ + "/vecchio.pen";
  f.Scrivi(pen);
  aperture_.push_back(pen);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  EXPECT_EQ(p.NomeFileProgetto, cartella_ + "/vecchio.sta");
  // The first value given to Impostazioni above. The two strata are counted from 1, and the
  // profile with the one line between them gives an upper bound of 1 for the section lines.
  EXPECT_EQ(p.ModelloSezione.NumeroConci, 25);
  EXPECT_EQ(UBound(p.StratiTerreno), 2);
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 1);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(Caption(), cartella_ + "/vecchio.sta - " + Titolo());

  // A damaged old file: a message, and the project, its name and the caption stay.
  f.NumeroStrati(12);
  // The header now announces 12 strata while the file still describes two, so reading it must
  // fail.
  f.Scrivi(pen);
  // Set back to 77 so that a partial load, which would bring 25 again, can be seen.
  p.ModelloSezione.NumeroConci = 77;
  // Counted beforehand so that exactly one message is required for the failed open, whatever was
  // shown before.
  const std::size_t messaggi = risposte_.messaggi.size();
  aperture_.push_back(pen);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  EXPECT_EQ(p.NomeFileProgetto, cartella_ + "/vecchio.sta");
  EXPECT_EQ(p.ModelloSezione.NumeroConci, 77);
  EXPECT_EQ(risposte_.messaggi.size(), messaggi + 1);
  EXPECT_EQ(Caption(), cartella_ + "/vecchio.sta - " + Titolo());
}

// ---- new ------------------------------------------------------------------------------------

TEST_F(FileCommands, NewResetsTheWindowStateBeforeTheQuestionEvenWhenCancelled) {
  Progetto& p = progetto();
  p.ProgettoModificato = kVero;
  // The view, the command mode, the quick flare flag and the selected tab are all moved away from
  // their starting values, otherwise the reset could not be told from doing nothing.
  p.ModelloSezione.VistaRisultati = kVistaFsNodi;
  p.DatiProgetto.TitoloProgetto = "mio";
  ed_->ModoComando = kModoPan;
  svasoRapido() = kVero;
  ASSERT_GE(w_.Ribbonbar().TabCount(), 2);
  w_.Ribbonbar().Tab(1)->SetSelected(true);
  risposte_.Rispondi(Risposta::Annulla);
  // The question is answered with Annulla. The window state is reset all the same, as that comes
  // before the question, while the title and the unsaved mark of the project stay.
  ed_->Nuovo(p.ProgettoModificato);
  EXPECT_EQ(p.ModelloSezione.VistaRisultati, 0);
  EXPECT_EQ(ed_->ModoComando, 0);
  EXPECT_EQ(svasoRapido(), kFalso);
  EXPECT_TRUE(w_.Ribbonbar().Tab(0)->Selected());
  EXPECT_EQ(p.DatiProgetto.TitoloProgetto, "mio");
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

TEST_F(FileCommands, TheSeismicWindowOfTheCommandBoxClosesBeforeNew) {
  ASSERT_TRUE(w_.MostraParametriSismici);
  w_.MostraParametriSismici();
  QApplication::processEvents();
  // QPointer becomes null by itself when the window is deleted, so the last check can accept both
  // a deleted window and one merely hidden.
  QPointer<FRM_PARAMETRISISMICI> f = w_.findChild<FRM_PARAMETRISISMICI*>();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isVisible());
  // Not being modal, it can still be open when the user chooses New.
  EXPECT_FALSE(f->isModal());
  Progetto& p = progetto();
  p.ProgettoModificato = kFalso;
  ed_->Nuovo(p.ProgettoModificato);
  QApplication::processEvents();
  EXPECT_TRUE(!f || !f->isVisible());
}

TEST_F(FileCommands, NewStartsFromNeutralAnalysisSettingsAndKeepsTheProgramSettings) {
  Progetto& p = progetto();
  // Each value set from here on differs from what New must leave, so a field that New forgot to
  // reset fails its check. The seismic zone and the zoom are the exceptions: they are expected to
  // be kept.
  p.ModelloSezione.CoefficienteSismicoKv = 0.05f;
  p.ModelloSezione.CondizioneDrenaggio = 1;
  p.ModelloSezione.TipoTerreno = 1;
  p.FattoriParziali.FattoreTanPhi = 1.25f;
  p.FattoriParziali.RiduzioneParametri = 1;
  p.FattoriParziali.FattoreSicurezzaPali = 1.3f;
  p.FattoriParziali.CoefficienteResistenza = 1.1f;
  p.FattoriParziali.ScalaCarichiDistribuiti = 2.0f;
  p.FattoriParziali.ScalaCarichiConcentrati = 3.0f;
  p.AnalisiAnisotropa = kVero;
  p.ModelloSezione.MetodoCalcolo = kMetodoBell;
  p.ModoProgetto = kModoRPX;
  p.UnitaLunghezze = 12;
  p.FinestraXMax = 500.0f;
  p.ZoomVista = 2.5f;
  p.ParametriSismiciSito.DescrizioneSito = "Via Roma 1";
  p.ParametriSismiciSito.StatiLimite[3].StatiLimiteKh = 0.12;
  p.ParametriSismiciSito.KhKvApplicati = {0.12, 0.06};
  p.ParametriSismiciSito.ZonaSismicaSito = 2;
  // SetUp left the project unmodified, so this goes ahead without a question.
  ed_->Nuovo(p.ProgettoModificato);

  // The previous site's seismic data and coefficients go; the zone is kept.
  EXPECT_TRUE(p.ParametriSismiciSito.DescrizioneSito.empty());
  EXPECT_EQ(p.ParametriSismiciSito.StatiLimite[3].StatiLimiteKh, 0.0);
  EXPECT_EQ(p.ParametriSismiciSito.KhKvApplicati[1], 0.0);
  EXPECT_EQ(p.ParametriSismiciSito.ZonaSismicaSito, 2.0);

  const RecordModelloSezione& m = p.ModelloSezione;
  EXPECT_EQ(m.CoefficienteSismicoKv, 0.0f);
  EXPECT_EQ(m.CondizioneDrenaggio, 0);
  EXPECT_EQ(m.TipoTerreno, 0);
  EXPECT_EQ(p.FattoriParziali.FattoreTanPhi, 0.0f);
  EXPECT_EQ(p.FattoriParziali.RiduzioneParametri, 0);
  // The neutral value of the factors checked from here on is 1 and not 0: a load scale left at
  // zero would remove the loads.
  EXPECT_EQ(p.FattoriParziali.FattoreSicurezzaPali, 1.0f);
  EXPECT_EQ(p.FattoriParziali.CoefficienteResistenza, 1.0f);
  EXPECT_EQ(p.FattoriParziali.ScalaCarichiDistribuiti, 1.0f);
  EXPECT_EQ(p.FattoriParziali.ScalaCarichiConcentrati, 1.0f);
  EXPECT_EQ(p.AnalisiAnisotropa, kFalso);
  EXPECT_EQ(m.MetodoCalcolo, 1);
  EXPECT_EQ(m.IndiceNormativa, -1.0f);
  EXPECT_EQ(m.VincoliRicerca.ParametroVincolo, 1.0f);
  EXPECT_EQ(p.DatiProgetto.DataProgetto.tipo, Variante::Data);
  // The date comes from the clock, so it can only be checked against a lower limit.
  EXPECT_GT(p.DatiProgetto.DataProgetto.numero, 45000.0);  // after 2023
  // Layers are counted from 1, so an upper bound of 1 is the single layer of a new project.
  ASSERT_EQ(UBound(p.StratiTerreno), 1);
  EXPECT_EQ(p.StratiTerreno[1].Permeabilita, 4.0f);
  EXPECT_EQ(p.StratiTerreno[1].Attivo, kVero);
  // The view is fitted again to the width of an empty model, in place of the 500 set above.
  EXPECT_EQ(p.FinestraXMax, 100.0f);
  // The new project's fit leaves ZoomVista alone; the previous zoom takes it.
  EXPECT_EQ(p.ZoomVista, 2.5f);
  EXPECT_EQ(p.ZoomVistaPrecedente, 2.5f);
  EXPECT_EQ(p.ModoProgetto, 3);
  // The units of the project before give way to the user's (none set here: metres), and the
  // defaults are in them.
  EXPECT_EQ(p.UnitaLunghezze, 11);
  EXPECT_EQ(m.ProfonditaBedrock, 4.0f);
  EXPECT_EQ(fs::path(p.NomeFileProgetto).filename(), "Noname.sta");
  EXPECT_NE(fs::path(p.NomeFileProgetto).parent_path(), fs::path(CartellaProgramma()));
}

// ---- the command line -----------------------------------------------------------------------

TEST_F(FileCommands, TheCommandLineOpensAProjectByItsExtensionInAnyCase) {
  // The spaces and the dot in the folder name are deliberate: a path must not be cut at a space,
  // and the extension is the one of the file, not what follows the first dot.
  const std::string cartella = cartella_ + "/cartella con spazi/v1.2";
  fs::create_directories(cartella);
  const struct {
    // The command line as received, with or without quotes; then the path the project must be
    // named by, without them. The path stays empty for the files that must be refused.
    std::string riga;
    std::string percorso;
    bool letto;
  } casi[] = {
      {"\"" + cartella + "/uno.sta\"", cartella + "/uno.sta", true},
      {cartella + "/due.Sta", cartella + "/due.Sta", true},
      {cartella + "/tre.STA", cartella + "/tre.STA", true},
      {cartella + "/manca.sta", "", false},
      {cartella + "/testo.txt", "", false},
      {cartella + "/guasto.sta", "", false},
  };
  fs::copy_file(esempio_, cartella + "/uno.sta");
  fs::copy_file(esempio_, cartella + "/due.Sta");
  fs::copy_file(esempio_, cartella + "/tre.STA");
  {
    std::FILE* f = std::fopen((cartella + "/testo.txt").c_str(), "wb");
    std::fputs("x", f);
    std::fclose(f);
  }
  {
    std::FILE* f = std::fopen((cartella + "/guasto.sta").c_str(), "wb");
    std::fputs("x", f);
    std::fclose(f);
  }
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga);
    progetto() = Progetto{};
    Progetto& p = progetto();
    p.NomeFileProgetto = senzaNome_;
    // Far from the 100 of an empty view, so that fitting the view again can be noticed.
    p.FinestraXMax = 900.0f;
    w_.setWindowTitle("prima");
    ed_->OpenCommand(c.riga);
    // A refused file leaves the project unnamed, so that a later Save cannot write over the file
    // that failed to open.
    EXPECT_EQ(p.NomeFileProgetto, c.letto ? c.percorso : senzaNome_);
    if (c.letto) {
      EXPECT_EQ(w_.windowTitle().toStdString(), c.percorso + " - " + Titolo());
      EXPECT_GE(UBound(p.ModelloSezione.LineeSezione), 0);
    } else {
      EXPECT_EQ(w_.windowTitle(), "prima") << "a refused file is not named in the caption";
      if (c.riga.find("manca") != std::string::npos) {
        EXPECT_EQ(p.FinestraXMax, 100.0f);  // the empty model still fitted to 0..100
      }
    }
    // Holds for the refused rows too: the view must have a usable zoom, and the previous zoom must
    // agree with it.
    EXPECT_NE(p.ZoomVista, 0.0f);
    EXPECT_EQ(p.ZoomVistaPrecedente, p.ZoomVista);
  }
}

// ---- exit -----------------------------------------------------------------------------------

TEST_F(FileCommands,
       ExitDeletesThisInstancesSnapshotsOnlyWhenItGoesAheadAndAlwaysWritesPreferences) {
  // The order of the rows counts. Only the last one saves, so uscita.sta must be missing after the
  // first two, and it would be found there if the saving row came earlier.
  const struct {
    bool modificato;
    std::optional<Risposta> risposta;
    bool chiuso;
  } casi[] = {{false, {}, true}, {true, Risposta::Annulla, false}, {true, Risposta::Si, true}};
  for (const auto& c : casi) {
    Progetto& p = progetto();
    p.NomeFileProgetto = cartella_ + "/uscita.sta";
    p.UndoAttivo = kVero;
    SalvaStatoAnnulla(statiAnnulla(), p);
    statiAnnulla().Refresh();
    // Not always 1, since the cancelled exit of the second row leaves its snapshots for the third.
    // The count is taken before the exit and compared with the one after it.
    const long stati = statiAnnulla().ListCount();
    ASSERT_GE(stati, 1);
    // Removed before each exit, so finding it again proves that this exit wrote it, the cancelled
    // one included.
    fs::remove(PercorsoPreferenze());
    p.ProgettoModificato = c.modificato ? kVero : kFalso;
    risposte_.domande.clear();
    if (c.risposta) risposte_.Rispondi(*c.risposta);
    w_.show();
    EXPECT_EQ(w_.close(), c.chiuso);
    EXPECT_EQ(w_.isVisible(), !c.chiuso);
    EXPECT_EQ(risposte_.domande.size(), c.modificato ? 1u : 0u);
    statiAnnulla().Refresh();
    // An accepted exit leaves no snapshot; a cancelled one must leave them all, because the user
    // goes on working and may still undo.
    EXPECT_EQ(statiAnnulla().ListCount(), c.chiuso ? 0 : stati);
    EXPECT_TRUE(fs::exists(PercorsoPreferenze()));
    EXPECT_EQ(fs::exists(cartella_ + "/uscita.sta"), c.risposta == Risposta::Si);
  }
}

// A new project holds nothing of the one before it: after the example analysed, New then Save
// write the very bytes that New then Save write in a program just started with the same
// program settings: the units, and the drawing aids and text styles that the preference and
// style files hand from one session to the next (the clock's date of the new project set aside).
TEST_F(FileCommands, NewAfterAnAnalysedProjectSavesTheNewProjectOfAFreshProgramByteForByte) {
  Progetto letto;
  ASSERT_TRUE(CaricaProgetto(letto, esempio_));
  // The settings a program keeps between projects are taken from the example beforehand, so that
  // opening it later does not change them and the two new projects can be compared.
  Progetto& p = progetto();
  p.UnitaLunghezze = letto.UnitaLunghezze;
  p.UnitaPesi = letto.UnitaPesi;
  p.UnitaPressioni = letto.UnitaPressioni;
  p.UnitaForze = letto.UnitaForze;
  p.AiutiDisegno = letto.AiutiDisegno;
  p.StiliTesto = letto.StiliTesto;
  ImpostaUnita(p);
  // Makes a new project, fixes its date, saves it and returns the bytes of the file. The same
  // project is also encoded in memory, both to compare it with the file and to get inizi, the
  // positions where the items begin.
  auto nuovo = [&](const std::string& file, std::vector<std::size_t>& inizi) {
    p.ProgettoModificato = kFalso;
    ed_->Nuovo(p.ProgettoModificato);
    // New takes the date from the clock, so two runs would differ here. Both get the same fixed
    // value.
    p.DatiProgetto.DataProgetto.numero = 46000.25;
    EXPECT_TRUE(SalvaProgetto(p, file));
    std::string byte;
    EXPECT_TRUE(ByteProgetto(p, byte, nullptr, &inizi));
    std::ifstream f(file, std::ios::binary);
    std::string scritto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(scritto, byte);
    return scritto;
  };
  std::vector<std::size_t> voci;
  // Must come before the example is opened: this is the state of a program in which no other
  // project has been loaded.
  const std::string fresco = nuovo(cartella_ + "/fresco.sta", voci);

  aperture_.push_back(esempio_);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  ASSERT_EQ(p.NomeFileProgetto, esempio_);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));
  // Makes sure there were results to leave behind. If the analysis had produced none, equal files
  // would say little.
  ASSERT_GE(UBound(p.StatoSuperfici.ElencoSuperfici), 1) << "the example analysed";
  std::vector<std::size_t> vociDopo;
  const std::string dopo = nuovo(cartella_ + "/dopo.sta", vociDopo);

  // The items that differ, by their number in the file (from 1), for the message.
  std::string diverse;
  // An item ends where the next begins, the last one at the end of the file. Each side uses its
  // own positions: if item 3 grew by four bytes, the later items would still be compared with
  // their counterparts and only item 3 reported.
  for (std::size_t v = 0; v < voci.size() && v < vociDopo.size(); ++v) {
    const std::size_t fine = v + 1 < voci.size() ? voci[v + 1] : fresco.size();
    const std::size_t fineDopo = v + 1 < vociDopo.size() ? vociDopo[v + 1] : dopo.size();
    if (fresco.substr(voci[v], fine - voci[v]) != dopo.substr(vociDopo[v], fineDopo - vociDopo[v]))
      diverse += std::to_string(v + 1) + " ";
  }
  // The strings are compared inside EXPECT_TRUE so that a failure prints the item numbers and the
  // sizes and not two whole binary files.
  EXPECT_TRUE(fresco == dopo) << "items that differ: " << diverse << "(sizes " << fresco.size()
                              << ", " << dopo.size() << ")";
}

// A report still being written reads the project while events run: the program stays open, says
// why, and asks nothing about saving; once the report is done the exit goes ahead.
TEST_F(FileCommands, TheProgramStaysOpenWhileAReportIsBeingWritten) {
  progetto().ProgettoModificato = kVero;
  w_.show();
  {
    // A report counts as being written for as long as this object lives. The closing brace ends
    // it, and the second close below is then allowed.
    ScritturaRelazione scrittura;
    EXPECT_FALSE(w_.close());
    EXPECT_TRUE(w_.isVisible());
    // The refusal must come before the save question, otherwise the user would answer it for an
    // exit that does not happen.
    EXPECT_TRUE(risposte_.domande.empty());
    ASSERT_EQ(risposte_.messaggi.size(), 1u);
    EXPECT_EQ(risposte_.messaggi[0], TestoLingua(104000, ""));
    // Without this the check above would also pass if the text were missing from the table and
    // both sides were empty.
    EXPECT_FALSE(risposte_.messaggi[0].empty());
  }
  risposte_.Rispondi(Risposta::No);
  EXPECT_TRUE(w_.close());
  EXPECT_EQ(risposte_.domande.size(), 1u);
}

// ---- screenshot -----------------------------------------------------------------------------

TEST_F(FileCommands, OpenedProjectScreenshot) {
  w_.resize(1100, 760);
  w_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  aperture_.push_back(esempio_);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  QApplication::processEvents();
  const QPixmap finestra = w_.grab();

  auto* sistema = w_.findChild<QToolButton*>("RibbonSystemButton");
  ASSERT_NE(sistema, nullptr);
  ASSERT_NE(sistema->menu(), nullptr);
  QMenu* menu = sistema->menu();
  // popup returns at once, while exec would wait for a choice and the test would never reach the
  // picture.
  menu->popup(sistema->mapToGlobal(QPoint(0, sistema->height())));
  QApplication::processEvents();
  // The menu is a window of its own and does not appear in the picture of the main window, so it
  // is taken apart and drawn over it below.
  const QPixmap voci = menu->grab();
  menu->hide();

  // The caption is drawn by the window manager, so the picture carries it as a strip on top.
  const int barra = 28;
  // The picture is taller than the window by the height of the strip, so everything drawn from the
  // window is moved down by 28 pixels, the menu included.
  QPixmap tutto(finestra.width(), finestra.height() + barra);
  tutto.fill(QColor(60, 60, 70));
  {
    // The painter lives in its own block so that it has finished with the picture before the label
    // uses it.
    QPainter g(&tutto);
    g.setPen(Qt::white);
    g.drawText(QRect(8, 0, tutto.width() - 16, barra), Qt::AlignVCenter | Qt::AlignLeft,
               w_.windowTitle());
    g.drawPixmap(0, barra, finestra);
    const QPoint dove = sistema->mapTo(&w_, QPoint(0, sistema->height()));
    g.drawPixmap(dove.x(), barra + dove.y(), voci);
  }
  // SalvaScreenshot works on a widget, so the composed picture is handed to it inside a label of
  // the same size.
  QLabel quadro;
  quadro.setPixmap(tutto);
  quadro.resize(tutto.size());
  EXPECT_NE(w_.windowTitle().toStdString().find(esempio_), std::string::npos);
  EXPECT_FALSE(SalvaScreenshot(quadro, "opened-project").isEmpty());
}

// Regression: every release on the canvas marks the project modified, so a click after a save
// (to give the canvas the focus, say) made New and the exit ask to save again.
TEST_F(FileCommands, AfterASaveOnlyARealChangeAsksToSaveAgain) {
  w_.resize(1100, 760);
  w_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  ed_->show();
  struct Caso {
    const char* nome;
    bool salvaConNome;    // a new project saved under a name, else the example opened and saved
    bool cambia;          // a real change after the save
    std::size_t domande;  // save questions asked by New
  };
  const Caso casi[] = {
      {"opened, saved, clicked", false, false, 0},
      {"opened, saved, clicked, changed", false, true, 1},
      {"new, saved as, clicked", true, false, 0},
      {"new, saved as, clicked, changed", true, true, 1},
  };
  int k = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    risposte_.domande.clear();
    // Clears what the row before left, so that the first command of this row asks nothing and the
    // count at the end belongs to the last New alone.
    progetto().ProgettoModificato = kFalso;
    if (c.salvaConNome) {
      ASSERT_TRUE(tabellaComandi().Esegui(kComandoNuovo));
      // Raised by hand so that the check after the save proves that saving cleared it.
      progetto().ProgettoModificato = kVero;
      // The counter gives each newly saved project a file of its own, nuovo1.sta and then
      // nuovo2.sta.
      salvataggi_.push_back(cartella_ + "/nuovo" + std::to_string(++k) + ".sta");
    } else {
      aperture_.push_back(esempio_);
      ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
      progetto().ProgettoModificato = kVero;
    }
    QApplication::processEvents();
    // Goes through the button of the ribbon, as a user's click would, and not directly through the
    // command table.
    w_.Ribbonbar().Invoke(w_.ControlloPerId(kComandoSalva));
    QApplication::processEvents();
    // Both conditions must hold before the click: the save succeeded, and for a new project the
    // dialog took the scripted name. Otherwise the number of questions would mean something else.
    ASSERT_EQ(progetto().ProgettoModificato, kFalso);
    ASSERT_TRUE(salvataggi_.empty());
    // A plain click in the selection tool, on an empty part of the view.
    const QPoint vuoto(ed_->Canvas->width() - 5, 5);
    QTest::mouseClick(ed_->Canvas, Qt::LeftButton, {}, vuoto);
    QApplication::processEvents();
    if (c.cambia) {
      // Writing the field does not raise the flag by itself; the click that follows does. With the
      // same flag as in the rows that only click, the difference in the data is what must bring
      // the question.
      progetto().ModelloSezione.DatiMaglia.MagliaNumX += 1;
      QTest::mouseClick(ed_->Canvas, Qt::LeftButton, {}, vuoto);
    }
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoNuovo));  // the scripted answer is No
    EXPECT_EQ(risposte_.domande.size(), c.domande);
  }
}

}  // namespace
}  // namespace vardo

// The exchange files through the open command and the command line: the project replaced as
// a whole, mode, title and settings name per entry point, the undo history, a malformed file
// that changes nothing, and the screenshots of the three imported sections.
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "../support/file_scambio.h"
#include "../support/screenshot.h"
#include "editor/frm_coordinate.h"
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
#include "platform/utilita_qt.h"
#include "shell/avvio.h"
#include "shell/cartella_progetti.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// Runs the editor in a real main window, with settings kept in memory and file dialogs answered
// from a queue. Project, shell state, preferences, title and language table are global to the test
// program, so SetUp starts them afresh before the window is loaded.
class ExchangeImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    cartella_ = dir_.path().toStdString();
    const char* prima = std::getenv("XDG_CONFIG_HOME");
    // The value is copied at once, because the pointer from getenv may not survive the setenv that
    // follows. The optional tells a variable that was not set from an empty one, and TearDown
    // needs that to choose between setenv and unsetenv.
    configPrima_ = prima ? std::optional<std::string>(prima) : std::nullopt;
    setenv("XDG_CONFIG_HOME", (cartella_ + "/config").c_str(), 1);
    QStandardPaths::setTestModeEnabled(true);
    // The previous store is kept and put back in TearDown, before the fixture's own store is
    // destroyed.
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    preferenze() = Preferenze{};
    titoloPrima_ = TitoloProgramma();
    ImpostaTitoloApplicazione("Vardo");
    ImpostaUnita(progetto());
    // Stands in for the file dialog: it notes the filter offered and hands out the next queued
    // path. An empty queue answers with an empty string, which the commands take as a cancelled
    // dialog.
    ImpostaRispostaDialogoFile([this](const RichiestaDialogoFile& r) {
      filtri_.push_back(r.filtro);
      if (aperture_.empty()) return std::string();
      std::string s = aperture_.front();
      aperture_.pop_front();
      return s;
    });
    ed_ = InstallaEditor(w_);
    w_.MDIForm_Load();
    ed_->resize(800, 600);
    ed_->Form_Load();
    ed_->Form_Resize();
    progetto().NomeFileProgetto =
        PercorsoSenzaNome(QCoreApplication::applicationDirPath().toStdString());
    progetto().ProgettoModificato = kFalso;
    statiAnnulla().Refresh();
    // Snapshots left from loading the window are dropped, so the tests can compare absolute
    // counts. With an empty list the last index would be -1, hence the check.
    if (statiAnnulla().ListCount() > 0)
      EliminaStatiAnnulla(statiAnnulla(), 0, static_cast<int16_t>(statiAnnulla().ListCount() - 1));
  }
  void TearDown() override {
    // The answer function captures this fixture and must not outlive it.
    ImpostaRispostaDialogoFile({});
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    ImpostaTitoloApplicazione(titoloPrima_);
    progetto() = Progetto{};
    ImpostaUnita(progetto());
    if (configPrima_)
      setenv("XDG_CONFIG_HOME", configPrima_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }
  std::string Scrivi(const std::string& nome, const std::string& testo) {
    const std::string percorso = cartella_ + "/" + nome;
    // Binary mode keeps the line ends exactly as the test text has them. The stream is a
    // temporary, closed at the end of the statement, so the file is complete when its path is
    // returned.
    std::ofstream(percorso, std::ios::binary) << testo;
    return percorso;
  }
  long Istantanee() {
    statiAnnulla().Refresh();
    return statiAnnulla().ListCount();
  }
  // A project of the user's: a wall, a load and a standard of its own.
  void ProgettoUtente() {
    Progetto& p = progetto();
    // The first vertex is a filler and is not counted: three entries, NumeroVertici 2. The wall
    // and the load below are likewise at index 1.
    p.ModelloSezione.LineeSezione[0].Vertici = {{}, {0, 0}, {40, 10}};
    p.ModelloSezione.LineeSezione[0].NumeroVertici = 2;
    p.Opere.MuriSezione.resize(2);
    p.Opere.MuriSezione[1].Posizione = {12, 3};
    p.CarichiConcentrati.resize(2);
    // Differs from the 2 that the exchange imports set, so a standard left over from this project
    // would be noticed.
    p.ModelloSezione.IndiceNormativa = 5;
    p.ModoProgetto = kModoProfessionale;
    p.UndoAttivo = kVero;
  }

  QTemporaryDir dir_;
  std::string cartella_;
  std::string titoloPrima_;
  std::optional<std::string> configPrima_;
  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  // Collects the messages and questions the program raises, and gives the answers set with
  // Rispondi.
  RisponditoreTest risposte_;
  // Paths for the coming file dialogs, used up from the front.
  std::deque<std::string> aperture_;
  std::vector<std::string> filtri_;
  MDIForm1 w_;
  FRM_Disegno* ed_ = nullptr;
};

TEST_F(ExchangeImport, TheOpenDialogOffersTheThreeKindsAtPositionsThreeToFive) {
  const auto tabella = TabellaFileApertura("Vardo");
  // Positions 3 to 5 of the dialog are indexes 2 to 4 here.
  ASSERT_GE(tabella.size(), 5u);
  EXPECT_EQ(tabella[2].modello, "*.RPXTOVARDO");
  EXPECT_EQ(tabella[3].modello, "*.QLNTOVARDO");
  EXPECT_EQ(tabella[4].modello, "*.HZTTOVARDO");
  const std::string filtro = FiltroDaTabella(tabella);
  EXPECT_NE(
      filtro.find(
          "|(*.RPXTOVARDO)|*.RPXTOVARDO|(*.QLNTOVARDO)|*.QLNTOVARDO|(*.HZTTOVARDO)|*.HZTTOVARDO"),
      std::string::npos);
}

TEST_F(ExchangeImport, OpenReplacesTheProjectAndSetsModeTitleAndSettingsName) {
  // One row per file kind with the mode, title and settings name it must leave. The last column is
  // the undo count after the import: the HZT file leaves no snapshot, the other two leave one.
  const struct {
    const char* nome;
    std::string testo;
    int32_t modo;
    const char* titolo;
    const char* registro;
    long istantanee;
  } casi[] = {
      {"a.QLNTOVARDO", test::FileQLN(), 7, "Vardo/QLN", "BRENNIK QLN", 1},
      {"a.HZTTOVARDO", test::FileHZT(), 6, "Vardo/HZT", "BRENNIK HZT", 0},
      {"a.RPXTOVARDO", test::FileRPX(), 3, "Vardo/RPX", "BRENNIK RPX", 1},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    progetto() = Progetto{};
    AzzeraProgetto(progetto());
    // The user's wall and standard are put back before each import, so that anything the import
    // fails to replace shows up in the checks.
    ProgettoUtente();
    const long prima = Istantanee();
    aperture_.push_back(Scrivi(c.nome, c.testo));
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
    Progetto& p = progetto();
    EXPECT_EQ(p.ModoProgetto, c.modo);
    EXPECT_EQ(TitoloProgramma(), c.titolo);
    EXPECT_EQ(statoShell().NomeAppRegistro, c.registro);
    EXPECT_EQ(w_.windowTitle().toStdString(), cartella_ + "/" + c.nome + " - " + c.titolo);
    EXPECT_EQ(UBound(p.Opere.MuriSezione), 0) << "the previous project's walls are gone";
    EXPECT_TRUE(PercorsoSenzaNomeAttuale(p.NomeFileProgetto)) << p.NomeFileProgetto;
    EXPECT_NE(std::filesystem::path(p.NomeFileProgetto).parent_path(),
              std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()))
        << "an import is not named in the program's folder";
    EXPECT_EQ(p.ModelloSezione.IndiceNormativa, 2.0f);
    EXPECT_EQ(Istantanee(), c.istantanee) << "history starts afresh (before: " << prima << ")";
    EXPECT_GT(p.FinestraXMax, p.FinestraXMin);
    EXPECT_EQ(p.ZoomVistaPrecedente, p.ZoomVista);
    EXPECT_TRUE(risposte_.messaggi.empty());
  }
}

TEST_F(ExchangeImport, AMalformedFileChangesNothing) {
  AzzeraProgetto(progetto());
  ProgettoUtente();
  Progetto& p = progetto();
  // A window set by hand: a failed import that fitted the view again would change these two
  // values.
  p.FinestraXMin = -3;
  p.FinestraXMax = 77;
  ImpostaTitoloApplicazione("Vardo");
  w_.setWindowTitle("prima");
  // What a redraw of the user's project settles is part of the state to keep.
  ed_->Canvas_Paint_redraw();
  // A full copy, because p refers to the live project and would follow any change.
  const Progetto copia = p;
  for (const std::string& testo :
       {test::FileQLN().substr(0, 200), test::FileRPX().substr(0, 150)}) {
    risposte_.messaggi.clear();
    const std::string percorso =
        Scrivi(testo.find("RPX") != std::string::npos ? "g.RPXTOVARDO" : "g.QLNTOVARDO", testo);
    aperture_.push_back(percorso);
    // The command itself still succeeds. The failure shows in a single message that names the file
    // and the item where reading stopped.
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
    EXPECT_EQ(p.ModelloSezione, copia.ModelloSezione);
    EXPECT_EQ(p.StratiTerreno, copia.StratiTerreno);
    EXPECT_EQ(p.Opere, copia.Opere);
    EXPECT_EQ(p.CarichiConcentrati, copia.CarichiConcentrati);
    EXPECT_EQ(p.OperaImportataX, copia.OperaImportataX);
    // 1 is the mode ProgettoUtente set, kModoProfessionale.
    EXPECT_EQ(p.ModoProgetto, 1);
    EXPECT_EQ(p.FinestraXMin, -3.0f);
    EXPECT_EQ(p.FinestraXMax, 77.0f);
    EXPECT_EQ(TitoloProgramma(), "Vardo");
    EXPECT_EQ(statoShell().NomeAppRegistro, StatoShell{}.NomeAppRegistro);
    EXPECT_EQ(w_.windowTitle(), "prima");
    ASSERT_EQ(risposte_.messaggi.size(), 1u);
    EXPECT_NE(risposte_.messaggi[0].find(percorso), std::string::npos);
    EXPECT_NE(risposte_.messaggi[0].find("item "), std::string::npos);
  }
}

TEST_F(ExchangeImport, TheCommandLineKeepsTheStartUpModeAndTheStandardStaysTheUsers) {
  // The start-up set mode, title and settings name from the extension before the reader.
  Progetto& p = progetto();
  // These lines play the part of the start-up, which has chosen mode, title and settings name by
  // the time OpenCommand reads the file.
  p.ModoProgetto = kModoQLN;
  p.UndoAttivo = kVero;
  ImpostaTitoloApplicazione("Vardo/QLN");
  statoShell().NomeAppRegistro = "BRENNIK QLN";
  const std::string percorso = Scrivi("riga.QLNTOVARDO", test::FileQLN());
  ed_->OpenCommand(percorso);
  EXPECT_EQ(p.ModoProgetto, 7);
  EXPECT_EQ(UBound(p.StratiTerreno), 2);
  EXPECT_EQ(UBound(p.OperaImportataX), 3);
  EXPECT_EQ(w_.windowTitle().toStdString(), percorso + " - Vardo/QLN");
  EXPECT_EQ(p.ModelloSezione.IndiceNormativa, 2.0f);
  EXPECT_EQ(Istantanee(), 1);
  // The import set the standard to 2. A different choice made afterwards must survive a redraw.
  p.ModelloSezione.IndiceNormativa = 4.0f;
  ed_->Canvas_Paint_redraw();
  EXPECT_EQ(p.ModelloSezione.IndiceNormativa, 4.0f)
      << "a redraw no longer undoes the user's standard";

  // Only the outline goes into the project file.
  const std::string sta = cartella_ + "/importato.sta";
  ASSERT_TRUE(SalvaProgetto(p, sta));
  Progetto letto;
  ASSERT_TRUE(CaricaProgetto(letto, sta));
  EXPECT_EQ(letto.OperaImportataX, p.OperaImportataX);
  EXPECT_EQ(letto.OperaImportataY, p.OperaImportataY);
}

TEST_F(ExchangeImport, ImportedSectionsScreenshots) {
  w_.resize(1100, 760);
  w_.show();
  // Waits until the window is really on screen, so the pictures have its final size and contents.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  const struct {
    const char* nome;
    std::string testo;
    const char* png;
  } casi[] = {{"s.QLNTOVARDO", test::FileQLN(), "import-qln"},
              {"s.HZTTOVARDO", test::FileHZT(), "import-hzt"},
              {"s.RPXTOVARDO", test::FileRPX(), "import-rpx"}};
  for (const auto& c : casi) {
    aperture_.push_back(Scrivi(c.nome, c.testo));
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
    QApplication::processEvents();
    EXPECT_FALSE(SalvaScreenshot(w_, c.png).isEmpty());
  }
}

// ---- VKB and Termola files, command 31034, test files and drops ------------------------

// The first strata label is left of the view ("A") or right of it ("AD").
bool LegendaASinistra(const Progetto& p) {
  // Labels count from 1, so a list with just the filler has no label to test. The answer is then
  // false, the same as for a legend on the right.
  return p.ModelloSezione.PoligoniStrati.size() > 1 &&
         p.ModelloSezione.PoligoniStrati[1].LegendaX < p.FinestraXMin;
}

// A valid small test: a step of 0.2, two readings and one stratum. When the same text under
// another file name is refused, the cause is the name.
const char* kProvaEdp =
    "FILE,STATIC\nPASSO DELLE LETTURE,0.2\nNCOLPI,3\nNCOLPI,5\nNUMERO DEGLI STRATI,1\n"
    "SPESSORE DELLO STRATO,2\n";

class FileDrop : public ExchangeImport {
 protected:
  // Files dropped at the canvas's centre; the world point of the drop.
  PuntoUtente Rilascia(const std::vector<std::string>& percorsi) {
    QMimeData dati;
    QList<QUrl> urls;
    for (const std::string& s : percorsi) urls << QUrl::fromLocalFile(QString::fromStdString(s));
    dati.setUrls(urls);
    const QPointF punto(ed_->Canvas->width() / 2.0, ed_->Canvas->height() / 2.0);
    // Qt delivers a drop after an accepted drag enter, so both events are sent in that order.
    // sendEvent returns when the event has been handled, which lets the mime data live on the
    // stack and means the file has been dealt with on return.
    QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ed_->Canvas, &entra);
    EXPECT_TRUE(entra.isAccepted());
    QDropEvent rilascio(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ed_->Canvas, &rilascio);
    // Converted after the drop, with the scale the canvas has at that moment.
    return ed_->Canvas->InMondo(punto);
  }
  // Counts the filler at index 0 as well, so 2 means one test.
  size_t Prove() { return progetto().ModelloSezione.ProvePenetrometriche.size(); }
};

TEST_F(ExchangeImport, VkbAndTermolaFromTheOpenDialogTheCommandLineAndCommand31034) {
  const auto tabella = TabellaFileApertura("Vardo");
  ASSERT_EQ(tabella.size(), 8u);
  EXPECT_EQ(tabella[6].modello, "*.TERMOLATOVARDO");
  EXPECT_EQ(tabella[7].modello, "*.VKBTOVARDO");
  const struct {
    const char* nome;
    std::string testo;
    int32_t modo;
    const char* titolo;
    const char* registro;
  } casi[] = {
      {"a.VKBTOVARDO", test::FileVKB(), 10, "Vardo/VKB", "BRENNIK VKB"},
      {"a.TERMOLATOVARDO", test::FileTermola(), 8, "Vardo/TERMOLA", "BRENNIK TERMOLA"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    AzzeraProgetto(progetto());
    ProgettoUtente();
    aperture_.push_back(Scrivi(c.nome, c.testo));
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
    Progetto& p = progetto();
    EXPECT_EQ(p.ModoProgetto, c.modo);
    EXPECT_EQ(TitoloProgramma(), c.titolo);
    EXPECT_EQ(statoShell().NomeAppRegistro, c.registro);
    EXPECT_EQ(UBound(p.Opere.MuriSezione), 0) << "a new project";
    // The outline has 4 vertices in the VKB file (mode 10) and 3 in the Termola file.
    EXPECT_EQ(p.ModelloSezione.LineeSezione[0].NumeroVertici, c.modo == 10 ? 4 : 3);
    EXPECT_EQ(Istantanee(), 1);
    EXPECT_TRUE(risposte_.messaggi.empty());
    if (c.modo == 8) {
      EXPECT_TRUE(LegendaASinistra(p));
    }
  }

  {
    SCOPED_TRACE("command line: the start-up mode stays");
    AzzeraProgetto(progetto());
    // The mode is set to 1 before the file is opened. Unlike the open dialog, this path must leave
    // mode and title alone.
    progetto().ModoProgetto = kModoProfessionale;
    ImpostaTitoloApplicazione("Vardo");
    statoShell() = StatoShell{};
    const std::string percorso = Scrivi("r.VKBTOVARDO", test::FileVKB());
    ed_->OpenCommand(percorso);
    EXPECT_EQ(progetto().ModoProgetto, 1);
    EXPECT_EQ(TitoloProgramma(), "Vardo");
    EXPECT_EQ(progetto().ModelloSezione.IndiceNormativa, 5.0f);
    EXPECT_EQ(w_.windowTitle().toStdString(), percorso + " - Vardo");
    ed_->OpenCommand(Scrivi("r.TERMOLATOVARDO", test::FileTermola()));
    EXPECT_EQ(UBound(progetto().StratiTerreno), 2);
    // The same file opened through the dialog leaves the legend on the left, as checked above.
    EXPECT_FALSE(LegendaASinistra(progetto())) << "the command line's end moves the legend right";
  }

  {
    SCOPED_TRACE("command 31034");
    AzzeraProgetto(progetto());
    progetto().ModoProgetto = kModoProfessionale;
    // The dialogs of the earlier steps have left their filters here; cleared, so the next one is
    // entry 0.
    filtri_.clear();
    aperture_.push_back(Scrivi("c.termolatovardo", test::FileTermola()));
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaFileScambio));
    ASSERT_EQ(filtri_.size(), 1u);
    EXPECT_EQ(filtri_[0], "Termola To Vardo  (*.termolatovardo)|*.termolatovardo");
    const Progetto& p = progetto();
    EXPECT_EQ(p.ModoProgetto, 8);
    EXPECT_EQ(TitoloProgramma(), "Vardo/TERMOLA");
    EXPECT_TRUE(LegendaASinistra(p));
    ASSERT_EQ(p.CarichiDistribuiti.size(), 2u);
    EXPECT_FLOAT_EQ(p.CarichiDistribuiti[1].Fine.X, 12.0f)
        << "B to the right of the first outline point";
    EXPECT_FLOAT_EQ(p.CarichiDistribuiti[1].Fine.Y, 0.0f);
    // A missing file or a cancelled dialog imports nothing.
    aperture_.push_back(cartella_ + "/manca.termolatovardo");
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaFileScambio));
    // The file does not exist, yet the project has been replaced: the two strata of the previous
    // import are down to one, and no message appears.
    EXPECT_EQ(UBound(progetto().StratiTerreno), 1);
    EXPECT_TRUE(risposte_.messaggi.empty());
  }
}

TEST_F(FileDrop, TestFilesFoldersAndExtensionsWithTheirLetterCase) {
  AzzeraProgetto(progetto());
  progetto().ProgettoModificato = kFalso;
  const std::string edp = Scrivi("p.edp", kProvaEdp);
  // Two files are dropped together. The .sta after the first is ignored, so no project is opened
  // in place of the test.
  const PuntoUtente punto = Rilascia({edp, Scrivi("b.sta", "x")});
  ASSERT_EQ(Prove(), 2u) << "the first file only";
  const RecordProvaPenetrometrica& r = progetto().ModelloSezione.ProvePenetrometriche[1];
  EXPECT_FLOAT_EQ(r.Posizione.X, static_cast<float>(punto.x));
  EXPECT_FLOAT_EQ(r.Posizione.Y, static_cast<float>(punto.y));
  EXPECT_EQ(r.TipoProva, 1);
  EXPECT_EQ(progetto().ProgettoModificato, kVero) << "closing asks to save the test";
  EXPECT_EQ(Istantanee(), 1);

  const Progetto prima = progetto();
  const std::string cartella = cartella_ + "/cartella.sta";
  QDir().mkpath(QString::fromStdString(cartella));
  // Four drops that must do nothing: a folder named like a project, the two known extensions in
  // capitals, and an unknown one. The drag enter is still accepted for them, so the refusal comes
  // at the drop.
  for (const std::string& s :
       {cartella, Scrivi("P.EDP", kProvaEdp), Scrivi("b.STA", "x"), Scrivi("a.txt", "x")}) {
    SCOPED_TRACE(s);
    Rilascia({s});
    EXPECT_EQ(progetto().ModelloSezione, prima.ModelloSezione);
    EXPECT_EQ(progetto().NomeFileProgetto, prima.NomeFileProgetto);
  }
  EXPECT_EQ(Istantanee(), 1);

  // A missing test file through the test reader: text 770 and nothing appended.
  ed_->Open_Prova_Penetrometrica(cartella_ + "/manca.edp", 0, 0);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(770, "-"));
  EXPECT_EQ(Prove(), 2u);
}

TEST_F(FileDrop, ProjectsAskTheSaveQuestionAndTermolaImports) {
  AzzeraProgetto(progetto());
  ProgettoUtente();
  // The reference stays usable through the drops below, because a new project is stored in the
  // same global object.
  Progetto& p = progetto();
  const std::string sta = cartella_ + "/altro.sta";
  {
    Progetto altro;
    AzzeraProgetto(altro);
    altro.DatiProgetto.TitoloProgetto = "altro";
    ASSERT_TRUE(SalvaProgetto(altro, sta));
  }
  const std::string nome = p.NomeFileProgetto;
  p.ProgettoModificato = kVero;
  // Answers the save question that the modified flag brings up; with Annulla the drop must stop
  // before it reads the file.
  risposte_.Rispondi(Risposta::Annulla);
  Rilascia({sta});
  EXPECT_EQ(risposte_.domande.size(), 1u);
  EXPECT_EQ(UBound(p.Opere.MuriSezione), 1) << "Cancel keeps the project";
  EXPECT_EQ(p.NomeFileProgetto, nome);

  // With the flag cleared, the following drops go ahead without a question.
  p.ProgettoModificato = kFalso;
  Rilascia({Scrivi("guasto.sta", "non un progetto")});
  EXPECT_EQ(UBound(p.Opere.MuriSezione), 1) << "a file that fails to load changes nothing";
  EXPECT_EQ(p.NomeFileProgetto, nome);

  const std::string titolo = w_.windowTitle().toStdString();
  Rilascia({sta});
  EXPECT_EQ(p.DatiProgetto.TitoloProgetto, "altro");
  EXPECT_EQ(p.NomeFileProgetto, sta);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(w_.windowTitle().toStdString(), titolo) << "a drop leaves the caption";

  // The name has a second dot and an extension in mixed case and is still taken as a Termola file,
  // unlike .EDP and .STA in capitals.
  Rilascia({Scrivi("fondazione.v2.TermolaToVardo", test::FileTermola())});
  EXPECT_EQ(p.ModoProgetto, 8) << "ends as the open dialog's Termola entry";
  EXPECT_EQ(UBound(p.StratiTerreno), 2);
  EXPECT_EQ(UBound(p.OperaImportataX), 3);
  EXPECT_TRUE(LegendaASinistra(p));
}

TEST_F(ExchangeImport, VkbAndTermolaScreenshots) {
  w_.resize(1100, 760);
  w_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  const struct {
    const char* nome;
    std::string testo;
    const char* png;
  } casi[] = {{"s.VKBTOVARDO", test::FileVKB(), "import-vkb"},
              {"s.TERMOLATOVARDO", test::FileTermola(), "import-termola"}};
  for (const auto& c : casi) {
    aperture_.push_back(Scrivi(c.nome, c.testo));
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
    QApplication::processEvents();
    EXPECT_FALSE(SalvaScreenshot(w_, c.png).isEmpty());
  }
}

// ---- the section imports: .esp with in-situ tests (1099) and .sec text files (253) -----------

// Four vertices of a slope, a test at each: a few strata and a reading every 0.5 m.
std::string FileESP() {
  std::string t =
      "FILE,DYNAMIC\nSCALA IMPOSTA,-1\nVALORE MAX SCALA IMPOSTA,40\nPASSO DELLE "
      "LETTURE,0.5\nNVE,4\n";
  const float xs[] = {0, 20, 40, 60};
  const float ys[] = {20, 20, 10, 10};
  for (int k = 0; k < 4; ++k) {
    t +=
        "X," + std::to_string(xs[k]) + "\nY," + std::to_string(ys[k]) + "\nNUMERO DEGLI STRATI,3\n";
    t += "SPESSORE DELLO STRATO,2\nDESCRIZIONE DELLO STRATO,Limo\n";
    // The strata of test k add up to 2 + (3 + k) + 1.5 = 6.5 + k. The last test, k = 3, is the
    // deepest with 9.5, the bedrock depth the import test expects.
    t += "SPESSORE DELLO STRATO," + std::to_string(3 + k) + "\nDESCRIZIONE DELLO STRATO,Sabbia\n";
    // The thickness is written with a decimal comma, so it needs quotes to stay one field.
    t += "SPESSORE DELLO STRATO,\"1,5\"\nCOLORE DELLO STRATO,8421504\n";
    // 2 * (6 + k) readings at 0.5 reach a depth of 6 + k, from 12 readings in the first test to 18
    // in the last. The values stay between 3 and 27.
    for (int r = 1; r <= 2 * (6 + k); ++r)
      t += "NCOLPI," + std::to_string(3 + (r * 7 + k * 5) % 25) + "\n";
    // Just the third test has a colour record; after the import it is at index 3.
    if (k == 2) t += "COLORE PROVA,255\n";
  }
  return t;
}

TEST_F(ExchangeImport, Command1099ImportsTheSectionOfInSituTestsIntoANewProject) {
  Progetto& p = progetto();
  ProgettoUtente();
  p.ProgettoModificato = kVero;
  // Cancelling the save question must stop the command before the file dialog, so no filter is
  // noted and the wall stays.
  risposte_.Rispondi(Risposta::Annulla);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaPenetrometrie));
  EXPECT_TRUE(filtri_.empty()) << "the save question cancelled: no dialog";
  EXPECT_EQ(UBound(progetto().Opere.MuriSezione), 1);

  // No means going on without saving, so this time the dialog opens and the queued file is read.
  risposte_.Rispondi(Risposta::No);
  aperture_.push_back(Scrivi("s.esp", FileESP()));
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaPenetrometrie));
  ASSERT_EQ(filtri_.size(), 1u);
  EXPECT_EQ(filtri_[0], "Section import (*.esp)|*.esp");
  const Progetto& q = progetto();
  EXPECT_EQ(UBound(q.Opere.MuriSezione), 0) << "a new project";
  EXPECT_EQ(q.ModelloSezione.LineeSezione[0].NumeroVertici, 4);
  EXPECT_EQ(UBound(q.ModelloSezione.ProfiloTerreno), 4);
  ASSERT_EQ(UBound(q.ModelloSezione.ProvePenetrometriche), 4);
  EXPECT_EQ(q.ModelloSezione.ProvePenetrometriche[3].ColoreProva.numero, 255);
  EXPECT_EQ(q.ModelloSezione.ProvePenetrometriche[3].MassimoScalaImposto, "40");
  EXPECT_FLOAT_EQ(q.ModelloSezione.ProfonditaBedrock, 9.5f);
  // Looked up by object name in the main window. The depth has to reach the page's field as well
  // as the project.
  const auto* profondita = w_.findChild<QLineEdit*>("TxtBedRock");
  ASSERT_NE(profondita, nullptr);
  EXPECT_EQ(profondita->text().toDouble(), 9.5) << "the properties page shows the imported depth";
  EXPECT_EQ(q.ProgettoModificato, kVero);
  EXPECT_EQ(Istantanee(), 1);
  EXPECT_LE(q.FinestraXMin, 0.0f);
  EXPECT_GE(q.FinestraXMax, 60.0f);
  EXPECT_TRUE(risposte_.messaggi.empty());

  // A cancelled dialog still leaves the new, empty project of the command.
  progetto().ProgettoModificato = kFalso;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaPenetrometrie));
  EXPECT_EQ(UBound(progetto().ModelloSezione.ProvePenetrometriche), 0);
}

TEST_F(ExchangeImport, AnEspFileThatCannotBeImportedKeepsTheTests) {
  // cancelled dialog: a new project
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaPenetrometrie));
  // The hook is called directly below, so it must be filled; it reads a file into the current
  // project without making a new one first.
  ASSERT_TRUE(ed_->Agganci.SezioniPenetrometrie);
  ed_->Agganci.SezioniPenetrometrie(Scrivi("a.esp", FileESP()));
  ASSERT_EQ(UBound(progetto().ModelloSezione.ProvePenetrometriche), 4);
  // The state after a good import, four tests, which the two failed reads below must leave as it
  // is.
  const Progetto prima = progetto();

  ed_->Agganci.SezioniPenetrometrie(cartella_ + "/manca.esp");
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(770, ""));
  // The vertex count is refused and the message quotes it. Messages add up during the test, so
  // this one is at index 1.
  ed_->Agganci.SezioniPenetrometrie(Scrivi("b.esp", "NVE,40000\nX,1\n"));
  ASSERT_EQ(risposte_.messaggi.size(), 2u);
  EXPECT_NE(risposte_.messaggi[1].find("40000"), std::string::npos);
  EXPECT_EQ(progetto().ModelloSezione.ProvePenetrometriche,
            prima.ModelloSezione.ProvePenetrometriche);
  EXPECT_EQ(progetto().ModelloSezione.ProfiloTerreno, prima.ModelloSezione.ProfiloTerreno);

  // Records left out are listed once; the command line reads the file through the same hook.
  ed_->OpenCommand(Scrivi("c.esp", "NVE,1\nX,5\nY,5\nSPESSORE DELLO STRATO,1\n"));
  ASSERT_EQ(risposte_.messaggi.size(), 3u);
  EXPECT_NE(risposte_.messaggi[2].find("SPESSORE DELLO STRATO"), std::string::npos);
  EXPECT_EQ(UBound(progetto().ModelloSezione.ProvePenetrometriche), 1);

  // The open dialog's entry reads it too.
  progetto().ProgettoModificato = kFalso;
  aperture_.push_back(Scrivi("d.esp", FileESP()));
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoApri));
  EXPECT_EQ(UBound(progetto().ModelloSezione.ProvePenetrometriche), 4);
}

// A slope profile, a pile, a cantilever wall and an open block outline.
std::string FileSec() {
  // The ground falls from 20 at x = 25 to 8 at x = 45, so at x = 30 it is 20 - 12 * 5 / 20 = 17,
  // the top of the pile outline. Pile and wall repeat their first vertex to close the outline; the
  // last block does not, and it becomes the reinforced earth work.
  return "VERTEXSEC,0,20\nVERTEXSEC,25,20\nVERTEXSEC,45,8\nVERTEXSEC,70,8\n"
         "<BEGIN OBJ>,\"\",\"\"\nName,Pile,\"\"\nColor,255,\"\"\n"
         "VERTEXOBJ,30,5\nVERTEXOBJ,30.8,5\nVERTEXOBJ,30.8,17\nVERTEXOBJ,30,17\nVERTEXOBJ,30,5\n"
         "<BEGIN OBJ>,\"\",\"\"\n"
         "VERTEXOBJ,47,8\nVERTEXOBJ,48,8\nVERTEXOBJ,48,12\nVERTEXOBJ,48.5,12\nVERTEXOBJ,48.5,8.6\n"
         "VERTEXOBJ,50.5,8.6\nVERTEXOBJ,47,8\n"
         "<BEGIN "
         "OBJ>,\"\",\"\"\nVERTEXOBJ,5,20\nVERTEXOBJ,15,20\nVERTEXOBJ,15,24\nVERTEXOBJ,5,24\n";
}

TEST_F(ExchangeImport, Command253ImportsTheTextSectionThroughTheVertexTable) {
  // Stays -1 for as long as the vertex table has not been opened.
  long righe = -1;
  bool conferma = true;
  // Replaces the table's modal run: the callback reads the rows, then presses button 3 to confirm
  // or 4 to cancel. It captures local variables by reference, so it has to be removed before the
  // test returns.
  FRM_COORDINATE::ImpostaEsecuzione([&](FRM_COORDINATE& t) {
    righe = t.RigheVertici();
    EXPECT_EQ(t.windowTitle().toStdString(), TestoLingua(485, ""));
    t.Commandg_Click(conferma ? 3 : 4);
  });
  Progetto& p = progetto();
  ProgettoUtente();
  p.ProgettoModificato = kVero;
  risposte_.Rispondi(Risposta::Annulla);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaSezioneTesto));
  EXPECT_TRUE(filtri_.empty());
  EXPECT_EQ(righe, -1);

  risposte_.Rispondi(Risposta::No);
  aperture_.push_back(Scrivi("s.sec", FileSec()));
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaSezioneTesto));
  ASSERT_EQ(filtri_.size(), 1u);
  EXPECT_EQ(filtri_[0], "Morvanti File  (*.sec)|*.sec|Text file(*.txt)|*.txt");
  // One row for each VERTEXSEC line of the file. The objects' vertices do not go through the
  // table.
  EXPECT_EQ(righe, 4);
  const Progetto& q = progetto();
  EXPECT_EQ(q.ModelloSezione.LineeSezione[0].NumeroVertici, 4);
  EXPECT_FLOAT_EQ(q.ModelloSezione.ProfiloTerreno[3].X, 45.0f);
  EXPECT_EQ(UBound(q.Opere.PaliSezione), 1);
  EXPECT_EQ(UBound(q.Opere.MuriSezione), 1);
  // The weight is held in the project's units, so the expected 2.5 is divided by the weight
  // factor.
  EXPECT_FLOAT_EQ(q.Opere.TipiMuro[1].PesoSpecifico, 2.5f / FattorePesi());
  EXPECT_EQ(UBound(q.OpereTerraRinforzata), 1);
  EXPECT_EQ(q.ProgettoModificato, kVero);
  EXPECT_GE(q.FinestraXMax, 70.0f);
  EXPECT_TRUE(risposte_.messaggi.empty());

  // A cancelled vertex table leaves the profile unset but still creates the works.
  conferma = false;
  progetto().ProgettoModificato = kFalso;
  aperture_.push_back(Scrivi("t.sec", FileSec()));
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaSezioneTesto));
  // The profile comes from the confirmed table, the works straight from the file; that is why the
  // wall is there without a ground line.
  EXPECT_EQ(progetto().ModelloSezione.LineeSezione[0].NumeroVertici, 0);
  EXPECT_EQ(UBound(progetto().Opere.MuriSezione), 1);
  FRM_COORDINATE::ImpostaEsecuzione({});
}

TEST_F(ExchangeImport, SectionImportScreenshot) {
  w_.resize(1100, 760);
  w_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  aperture_.push_back(Scrivi("s.esp", FileESP()));
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaPenetrometrie));
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(w_, "esp-import").isEmpty());
  // Without this callback the second command would wait in the vertex table; here it is confirmed
  // at once.
  FRM_COORDINATE::ImpostaEsecuzione([](FRM_COORDINATE& t) { t.Commandg_Click(3); });
  progetto().ProgettoModificato = kFalso;
  aperture_.push_back(Scrivi("s.sec", FileSec()));
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoImportaSezioneTesto));
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(w_, "sec-import").isEmpty());
  // The callback is global, so it is removed before another test opens the table.
  FRM_COORDINATE::ImpostaEsecuzione({});
}

}  // namespace
}  // namespace vardo

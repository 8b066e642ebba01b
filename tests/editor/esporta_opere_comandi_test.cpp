// The export commands: a cancelled dialog writes nothing, a chosen name gets the files and a
// message naming each of them, a folder that cannot be written lists the failures as well.
#include <filesystem>
#include <fstream>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/comandi_esporta_opere.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Swaps the shared project for a small one with a flat profile, one stratum and one wall of type
// W1, and answers the file dialog from the `risposta` field. The commands run without an editor
// window, hence the nullptr arguments in the tests.
class WorksExportCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copy has to be taken before the project is reset, since TearDown restores the shared
    // object from it.
    salvato_ = progetto();
    Progetto& p = progetto();
    p = Progetto{};
    RecordLineaSezione profilo;
    profilo.Vertici = {{}, {0, 10, kFalso}, {20, 10, kFalso}};
    profilo.NumeroVertici = 2;
    p.ModelloSezione.LineeSezione = {profilo};
    p.ModelloSezione.ProfiloTerreno = profilo.Vertici;
    RecordStrato s;
    s.Descrizione = "Clay";
    p.StratiTerreno = {{}, s};
    RecordTipoMuro t;
    t.Descrizione = "W1";
    p.Opere.TipiMuro = {{}, t};
    RecordMuro m;
    m.IndiceTipo = 1;
    m.Posizione = {5, 10};
    p.Opere.MuriSezione = {{}, m};
    // The callback reads `risposta` when the dialog is asked for, so a test can change the answer
    // between two commands. An empty string plays the cancelled dialog.
    ImpostaRispostaDialogoFile([this](const RichiestaDialogoFile& r) {
      richieste.push_back(r);
      return risposta;
    });
  }
  void TearDown() override {
    // The callback holds `this`; left in place, it would point to a destroyed fixture in the next
    // test.
    ImpostaRispostaDialogoFile({});
    progetto() = salvato_;
  }
  fs::path Dir() const { return fs::path(dir_.path().toStdString()); }
  // Counts the entries directly in the temporary folder, without going into subfolders.
  std::size_t NumeroFile() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()));
  }

  QTemporaryDir dir_;
  RisponditoreTest risponditore;
  std::vector<RichiestaDialogoFile> richieste;
  std::string risposta;
  Progetto salvato_;
};

TEST_F(WorksExportCommands, WorksExportFromTheDialog) {
  Export_Wall_All(nullptr);
  ASSERT_EQ(richieste.size(), 1u);
  EXPECT_EQ(richieste[0].filtro, "Section and works (*.edc)|*.edc");
  EXPECT_EQ(NumeroFile(), 0u);
  EXPECT_TRUE(risponditore.messaggi.empty());

  // The name typed is only a stem: "job" yields job_section.sec for the section and job_W1.edc for
  // the wall, named after its type.
  risposta = (Dir() / "job").string();
  Export_Wall_All(nullptr);
  EXPECT_TRUE(fs::exists(Dir() / "job_section.sec"));
  EXPECT_TRUE(fs::exists(Dir() / "job_W1.edc"));
  // The section file's name was never typed: the message names every file written.
  ASSERT_EQ(risponditore.messaggi.size(), 1u);
  EXPECT_NE(risponditore.messaggi[0].find((Dir() / "job_section.sec").string()), std::string::npos);
  EXPECT_NE(risponditore.messaggi[0].find((Dir() / "job_W1.edc").string()), std::string::npos);
  risponditore.messaggi.clear();
  const std::vector<RecordMuro> muri = progetto().Opere.MuriSezione;
  // Shrinking to one element leaves the filler only, so the section has no works.
  progetto().Opere.MuriSezione.resize(1);
  Export_Wall_All(nullptr);
  ASSERT_EQ(risponditore.messaggi.size(), 1u) << "a section without works is told as well";
  EXPECT_NE(risponditore.messaggi[0].find("job_section.sec"), std::string::npos);
  progetto().Opere.MuriSezione = muri;
  risponditore.messaggi.clear();

  // A plain file takes the place of a folder, so creating anything below it fails whatever rights
  // the user running the tests has.
  std::ofstream(Dir() / "ro") << "x";
  risposta = (Dir() / "ro" / "job.edc").string();
  Export_Wall_All(nullptr);
  ASSERT_EQ(risponditore.messaggi.size(), 1u);
  EXPECT_NE(risponditore.messaggi[0].find(TestoLingua(kTestoEsportazioneFallita, "-")),
            std::string::npos);
  // The failure text still names the file that could not be written, with the typed extension
  // removed before _W1 is added.
  EXPECT_NE(risponditore.messaggi[0].find("job_W1.edc"), std::string::npos);
}

TEST_F(WorksExportCommands, FiniteElementFile) {
  EsportaModelloKorvex(nullptr);
  EXPECT_EQ(NumeroFile(), 0u);
  // Three spellings of the name: one with the extension, one without, which gains .txt, and one in
  // capitals, which must not become upper.TXT.txt.
  for (const char* nome : {"model.txt", "typed", "upper.TXT"}) {
    SCOPED_TRACE(nome);
    risposta = (Dir() / nome).string();
    EsportaModelloKorvex(nullptr);
    EXPECT_EQ(richieste.back().suffissoPredefinito, "txt");
    EXPECT_TRUE(risponditore.messaggi.empty());
  }
  EXPECT_TRUE(fs::exists(Dir() / "model.txt"));
  EXPECT_TRUE(fs::exists(Dir() / "typed.txt")) << "the name without its extension gets it";
  EXPECT_FALSE(fs::exists(Dir() / "typed"));
  EXPECT_TRUE(fs::exists(Dir() / "upper.TXT"));
  // The folder "none" does not exist, so the write fails. Only this failure gives a message; the
  // exports above were silent.
  risposta = (Dir() / "none" / "model.txt").string();
  EsportaModelloKorvex(nullptr);
  EXPECT_EQ(risponditore.messaggi.size(), 1u);
}

// The shown editor after command 2000: the soil column of each work marked in light grey until
// the next redraw.
class ExportMarks : public EditorMostrato {
 protected:
  void SetUp() override {
    // The base fixture comes first because it provides the editor and the project that the
    // following lines fill.
    EditorMostrato::SetUp();
    ASSERT_TRUE(dir_.isValid());
    Progetto& p = progetto();
    SezioneEsempio(p);
    RecordTipoMuro t;
    t.Descrizione = "W1";
    t.NumeroGradoni = 1;
    t.Hm = 3;
    t.Bv = 0.5f;
    t.Bm = 1;
    t.St = 0.5f;
    t.Sb = 0.8f;
    t.Sf = 0.6f;
    t.PesoSpecifico = 2500;
    p.Opere.TipiMuro = {{}, t};
    RecordMuro m;
    // The wall refers to its type by index, and index 1 is the first real entry after the filler.
    m.IndiceTipo = 1;
    m.Posizione = {20, 10};
    m.Attivo = kVero;
    m.Posizionato = kVero;
    p.Opere.MuriSezione = {{}, m};
    ImpostaRispostaDialogoFile(
        [this](const RichiestaDialogoFile&) { return dir_.path().toStdString() + "/job"; });
    ed_->Inizializza();
    ed_->Mnu_Visualizza_Zoom_All();
    // The layout settles (and redraws the canvas) before the export draws on it.
    QTest::qWait(200);
    ed_->Canvas_Paint_redraw();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The dialog callback uses dir_ of this fixture, so it is removed before the fixture goes
    // away.
    ImpostaRispostaDialogoFile({});
    EditorMostrato::TearDown();
  }
  // Counts the pixels of the composed picture that are exactly (192, 192, 192); blended edge
  // pixels are left out.
  long Grigi() {
    const QImage img = ed_->Canvas->Composizione();
    long n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == QColor(192, 192, 192)) ++n;
    return n;
  }
  QTemporaryDir dir_;
};

TEST_F(ExportMarks, TheSoilColumnIsMarkedUntilTheNextRedraw) {
  // Close round the wall, so that the marks show in the picture.
  Progetto& p = progetto();
  p.FinestraXMin = 5;
  p.FinestraXMax = 40;
  p.FinestraYMin = 0;
  p.FinestraYMax = 16;
  p.ZoomVista = 0;
  // The new window limits reach the picture only after the scale has been adapted and the canvas
  // redrawn; both must precede the first count.
  ed_->AdattaScalaCanvas();
  ed_->Canvas_Paint_redraw();
  QApplication::processEvents();
  // The plain drawing may already contain this grey, so the marks are measured against this count
  // and not against zero.
  const long prima = Grigi();
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoEsportaSezioneMuriPali));
  EXPECT_TRUE(fs::exists(fs::path(dir_.path().toStdString()) / "job_W1.edc"));
  EXPECT_NE(risposte_.messaggi.back().find("job_W1.edc"), std::string::npos);
  QApplication::processEvents();
  // The tops of the two strata under the wall: two dotted lines of 20 m with their circles.
  EXPECT_GT(Grigi(), prima + 2 * 20);
  // The marks are dotted; the line style must be back to continuous, or the next lines on this
  // surface would be dotted too.
  EXPECT_EQ(ed_->Canvas->Superficie().DrawStyle, StileTratto::Continuo);
  SalvaScreenshot(w_, "works-export-marks");
  // The marks are not part of the project, so a redraw brings the count back to exactly the first
  // value.
  ed_->Canvas_Paint_redraw();
  EXPECT_EQ(Grigi(), prima);
}

}  // namespace
}  // namespace vardo

// The export commands: a cancelled dialog writes nothing, a chosen name gets the files and
// "Export Ok", a folder that cannot be written lists the failures instead.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "editor/comandi_esporta_opere.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/dialoghi_file.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

class ComandiEsportaOpere : public ::testing::Test {
 protected:
  void SetUp() override {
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
    ImpostaRispostaDialogoFile([this](const RichiestaDialogoFile& r) {
      richieste.push_back(r);
      return risposta;
    });
  }
  void TearDown() override {
    ImpostaRispostaDialogoFile({});
    progetto() = salvato_;
  }
  fs::path Dir() const { return fs::path(dir_.path().toStdString()); }
  std::size_t NumeroFile() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()));
  }

  QTemporaryDir dir_;
  RisponditoreTest risponditore;
  std::vector<RichiestaDialogoFile> richieste;
  std::string risposta;
  Progetto salvato_;
};

TEST_F(ComandiEsportaOpere, WorksExportFromTheDialog) {
  Export_Wall_All(nullptr);
  ASSERT_EQ(richieste.size(), 1u);
  EXPECT_EQ(richieste[0].filtro, "File (*.edc)|*.edc");
  EXPECT_EQ(NumeroFile(), 0u);
  EXPECT_TRUE(risponditore.messaggi.empty());

  risposta = (Dir() / "job").string();
  Export_Wall_All(nullptr);
  EXPECT_TRUE(fs::exists(Dir() / "job_section.sec"));
  EXPECT_TRUE(fs::exists(Dir() / "job_W1.edc"));
  EXPECT_EQ(risponditore.messaggi, std::vector<std::string>{"Export Ok"});

  std::ofstream(Dir() / "ro") << "x";
  risposta = (Dir() / "ro" / "job.edc").string();
  Export_Wall_All(nullptr);
  ASSERT_EQ(risponditore.messaggi.size(), 2u);
  EXPECT_NE(risponditore.messaggi[1].find("job_W1.edc"), std::string::npos);
  EXPECT_EQ(risponditore.messaggi[1].find("Export Ok"), std::string::npos);
}

TEST_F(ComandiEsportaOpere, FiniteElementFile) {
  EsportaModelloKorvex(nullptr);
  EXPECT_EQ(NumeroFile(), 0u);
  risposta = (Dir() / "model.txt").string();
  EsportaModelloKorvex(nullptr);
  EXPECT_TRUE(fs::exists(Dir() / "model.txt"));
  EXPECT_TRUE(risponditore.messaggi.empty());
  risposta = (Dir() / "none" / "model.txt").string();
  EsportaModelloKorvex(nullptr);
  EXPECT_EQ(risponditore.messaggi.size(), 1u);
}

}  // namespace
}  // namespace vardo

#pragma once
// The seismic windows' test set-up: an in-memory settings store, the language tables, an empty
// project, the web opener recorded and a file the dialog answers with, named after the test.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/progetto.h"
#include "platform/dialoghi_file.h"
#include "platform/indirizzo_web.h"

namespace vardo::test {

class FinestreSismiche : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    progetto() = Progetto{};
    ImpostaApriIndirizzoWeb([this](const QUrl& u) {
      aperti_.push_back(u);
      return true;
    });
  }
  void TearDown() override {
    ImpostaApriIndirizzoWeb(nullptr);
    ImpostaRispostaDialogoFile(nullptr);
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    ImpostaCodiceLingua("IT");
    progetto() = Progetto{};
    std::filesystem::remove(file_);
  }
  // Writes the file and makes the open dialog answer with it.
  void File(const std::string& byte) {
    std::ofstream(file_, std::ios::binary) << byte;
    ImpostaRispostaDialogoFile([this](const RichiestaDialogoFile&) { return file_.string(); });
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  std::vector<QUrl> aperti_;
  std::filesystem::path file_ =
      std::filesystem::temp_directory_path() /
      ("vardo_sismica_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
};

}  // namespace vardo::test

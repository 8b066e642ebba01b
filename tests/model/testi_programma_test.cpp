// Every text id the program's code passes to the language lookup as a number, or keeps in a
// named text constant, has its text in both language tables: a missing entry shows an Italian
// default (or nothing) in an English session.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "model/lingua.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// id -> first place that uses it, from every source file of the program.
std::map<int, std::string> IdUsati() {
  const std::regex chiamata(R"(\b(?:TestoLingua|Testo|T)\(\s*([0-9]{2,6})\s*[,)])");
  const std::regex costante(R"(constexpr\s+(?:int|int32_t)\s+kTesto\w*\s*=\s*([0-9]{2,6})\s*;)");
  std::map<int, std::string> ids;
  const fs::path sorgenti = fs::path(VARDO_DATA_DIR).parent_path() / "src";
  for (const auto& voce : fs::recursive_directory_iterator(sorgenti)) {
    const std::string est = voce.path().extension().string();
    if (!voce.is_regular_file() || (est != ".cpp" && est != ".h")) continue;
    std::ifstream in(voce.path());
    std::stringstream testo;
    testo << in.rdbuf();
    const std::string s = testo.str();
    for (const std::regex* r : {&chiamata, &costante}) {
      for (auto m = std::sregex_iterator(s.begin(), s.end(), *r); m != std::sregex_iterator();
           ++m) {
        const int id = std::stoi((*m)[1]);
        if (id > 0) ids.emplace(id, fs::relative(voce.path(), sorgenti).string());
      }
    }
  }
  return ids;
}

TEST(ProgramTexts, EveryLiteralIdHasItsTextInBothLanguages) {
  const std::map<int, std::string> ids = IdUsati();
  ASSERT_GT(ids.size(), 100u) << "the sources were not found";
  for (const char* codice : {"EN", "IT"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", codice, 3)) << codice;
    for (const auto& [id, file] : ids) {
      EXPECT_FALSE(TestoLingua(id, "").empty()) << codice << ": text " << id << " (" << file << ")";
    }
  }
  ImpostaTabellaLingua({});
}

}  // namespace
}  // namespace vardo

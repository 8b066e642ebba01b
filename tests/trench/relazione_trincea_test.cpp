/*
 * Checks that a trench report is assembled in a text control as a language template followed by
 * the computed results. PercorsiModelloTrincea turns a language code into a Word and an HTML path,
 * and ScriviRelazioneTrincea empties the control, tries those templates, appends the results and
 * returns which template it used. The fixture supplies a temporary data folder, a control that
 * already holds text, and a collector for the messages shown to the user.
 */
#include "trench/relazione_trincea.h"

#include <unistd.h>

#include <fstream>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "platform/text_control.h"

namespace vardo {
namespace {

class TrenchReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    dati_ = std::filesystem::path(dir_.path().toStdString());
    std::filesystem::create_directories(dati_ / "Report" / "Drainage");
    // The converter is shared by the whole process, so the installed one is saved before it is
    // cleared, and TearDown puts it back for later tests.
    precedente_ = ConvertitoreDocumentiInstallato();
    ImpostaConvertitoreDocumenti(nullptr);
    // Old text is put in first, so the exact comparisons in the tests also prove that the control
    // was emptied.
    testo_.InserisciTesto("An older report\r\n");
  }
  void TearDown() override { ImpostaConvertitoreDocumenti(precedente_); }
  void Scrivi(const std::string& nome, const std::string& contenuto) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the code under test opens it.
    std::ofstream(dati_ / "Report" / "Drainage" / nome) << contenuto;
  }

  QTemporaryDir dir_;
  std::filesystem::path dati_;
  ConvertitoreDocumenti* precedente_ = nullptr;
  TextControl testo_;
  RisponditoreTest risposte_;
};

TEST_F(TrenchReport, TheTemplatePathIsBuiltOnlyFromAValidCode) {
  // The lower-case code must still give the upper-case file name.
  const ModelliRelazioneTrincea m = PercorsiModelloTrincea(dati_, "it");
  EXPECT_EQ(m.word, dati_ / "Report" / "Drainage" / "Vardo_IT.doc");
  EXPECT_EQ(m.html, dati_ / "Report" / "Drainage" / "Vardo_IT.htm");
  // A bad code is refused outright, with both paths empty, rather than cleaned up into a usable
  // name.
  for (const char* codice : {"../x", "../../x", "", "IT/..", "A B"}) {
    const ModelliRelazioneTrincea n = PercorsiModelloTrincea(dati_, codice);
    EXPECT_TRUE(n.word.empty() && n.html.empty()) << codice;
  }
}

TEST_F(TrenchReport, TemplateThenResultsInAnEmptiedDocument) {
  Scrivi("Vardo_EN.htm", "<html><body><p>Drainage trenches</p></body></html>");
  EXPECT_EQ(
      ScriviRelazioneTrincea(testo_, PercorsiModelloTrincea(dati_, "EN"), "FS =1.01\r\nS/h=3.55"),
      ModelloUsato::Html);
  // The template's paragraph ends before the results begin, and the CR LF in the results becomes a
  // single line break.
  EXPECT_EQ(testo_.TestoSemplice().toStdString(), "Drainage trenches\nFS =1.01\nS/h=3.55");
  EXPECT_TRUE(risposte_.messaggi.empty());
}

TEST_F(TrenchReport, WithoutATemplateOnlyTheResults) {
  // DE is a valid code with no files, while ../x gives empty paths. Both end silently, and the two
  // blanks are written untrimmed.
  for (const char* codice : {"DE", "../x"}) {
    EXPECT_EQ(ScriviRelazioneTrincea(testo_, PercorsiModelloTrincea(dati_, codice), "  "),
              ModelloUsato::Nessuno);
    EXPECT_EQ(testo_.TestoSemplice().toStdString(), "  ") << codice;
  }
  EXPECT_TRUE(risposte_.messaggi.empty());
}

TEST_F(TrenchReport, AWordTemplateWithoutAConverterIsToldAndOurTextUsed) {
  Scrivi("Vardo_IT.doc", "not really a Word file");
  Scrivi("Vardo_IT.htm", "<p>Trincee drenanti</p>");
  EXPECT_EQ(ScriviRelazioneTrincea(testo_, PercorsiModelloTrincea(dati_, "IT"), "S=1"),
            ModelloUsato::Html);
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(testo_.TestoSemplice().toStdString(), "Trincee drenanti\nS=1");
}

TEST_F(TrenchReport, AnUnreadableTemplateIsSkippedAndTheResultsStillWritten) {
  // A folder with the template's name exists as a path but cannot be read as a file.
  std::filesystem::create_directories(dati_ / "Report" / "Drainage" / "Vardo_EN.htm");
  Scrivi("Vardo_FR.htm", "<p>x</p>");
  std::filesystem::permissions(dati_ / "Report" / "Drainage" / "Vardo_FR.htm",
                               std::filesystem::perms::none);
  EXPECT_EQ(ScriviRelazioneTrincea(testo_, PercorsiModelloTrincea(dati_, "EN"), "S=1"),
            ModelloUsato::Nessuno);
  EXPECT_EQ(testo_.TestoSemplice().toStdString(), "S=1");
  // Root can read a file whatever its permission bits, so the FR case only means something for an
  // ordinary user.
  if (::geteuid() != 0) {
    EXPECT_EQ(ScriviRelazioneTrincea(testo_, PercorsiModelloTrincea(dati_, "FR"), "S=2"),
              ModelloUsato::Nessuno);
    EXPECT_EQ(testo_.TestoSemplice().toStdString(), "S=2");
    // The count covers both calls, EN and FR together.
    EXPECT_EQ(risposte_.messaggi.size(), 1u);
  }
}

}  // namespace
}  // namespace vardo

/*
 * Checks settings kept in INI files and the wrappers around the file dialogs. Each settings test
 * points QSettings at its own temporary folder before it builds an Impostazioni, because the path
 * applies to the whole process and only to objects created later. The dialog hook answers in place
 * of a window and lets the test see the request; it stays until replaced, so that test ends by
 * clearing it.
 */
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/dialoghi_file.h"
#include "platform/impostazioni.h"

namespace vardo {

TEST(Impostazioni, WritesAndReadsBackUnderSettingsSection) {
  // Declared before the settings object, so the folder is removed only after that object is gone.
  QTemporaryDir dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  Impostazioni s;
  EXPECT_EQ(s.Leggi("Vardo", "Settings", "language", "none"), "none");
  s.Scrivi("Vardo", "Settings", "language", "EN");
  EXPECT_EQ(s.Leggi("Vardo", "Settings", "language", "none"), "EN");
  EXPECT_EQ(s.Leggi("Vardo", "Other", "language", "none"), "none");
  EXPECT_TRUE(QDir(dir.path()).exists("vardo/Vardo.ini")) << "beside the preference files";
  // Needs a file system that tells case apart, since vardo does exist.
  EXPECT_FALSE(QDir(dir.path()).exists("Vardo"));
}

// Settings of an earlier version in the "Vardo" folder are read once from there and moved into
// the one folder; a file the new folder already holds is not overwritten.
TEST(Impostazioni, TheOlderFolderIsMovedIntoTheOneFolder) {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  ASSERT_TRUE(QDir(dir.path()).mkpath("Vardo"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("vardo"));
  auto scrivi = [&](const QString& nome, const QByteArray& testo) {
    QFile f(dir.filePath(nome));
    // An ASSERT here leaves the lambda only, not the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
  };
  scrivi("Vardo/Vardo.ini", "[Settings]\nlanguage=IT\n");
  scrivi("Vardo/BRENNIK RPX.ini", "[Settings]\nLunghezze=12\n");
  // Held by both folders with different values, 12 in the old and 11 in the new, so the value read
  // tells which file was used.
  scrivi("vardo/BRENNIK RPX.ini", "[Settings]\nLunghezze=11\n");
  Impostazioni s;
  EXPECT_EQ(s.Leggi("Vardo", "Settings", "language", "none"), "IT");
  EXPECT_EQ(s.Leggi("BRENNIK RPX", "Settings", "Lunghezze", "none"), "11") << "the newer file wins";
  EXPECT_TRUE(QDir(dir.path()).exists("vardo/Vardo.ini"));
  EXPECT_FALSE(QDir(dir.path()).exists("Vardo/Vardo.ini"));
  s.Scrivi("Vardo", "Settings", "language", "EN");
  EXPECT_EQ(s.Leggi("Vardo", "Settings", "language", "none"), "EN");
}

// The help registration keeps file names as keys in a section whose name holds a blank.
TEST(Impostazioni, KeysOfASectionAreListedAndDeletedOneByOne) {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  Impostazioni s;
  s.Scrivi("Vardo", "HTML Help", "Book_IT.htm", "/a/");
  s.Scrivi("Vardo", "HTML Help", "book_en.HTML", "/b/");
  s.Scrivi("Vardo", "Settings", "language", "EN");
  auto chiavi = s.Chiavi("Vardo", "HTML Help");
  // Sorted so the check does not rest on the order of the list; capital B comes before small b.
  std::sort(chiavi.begin(), chiavi.end());
  EXPECT_EQ(chiavi, (std::vector<std::string>{"Book_IT.htm", "book_en.HTML"}));
  s.Elimina("Vardo", "HTML Help", "Book_IT.htm");
  // Deleting a key that is not there changes nothing.
  s.Elimina("Vardo", "HTML Help", "not_there.htm");
  EXPECT_EQ(s.Chiavi("Vardo", "HTML Help"), (std::vector<std::string>{"book_en.HTML"}));
  EXPECT_EQ(s.Leggi("Vardo", "HTML Help", "Book_IT.htm", "none"), "none");
  EXPECT_EQ(s.Leggi("Vardo", "Settings", "language", "none"), "EN");
  EXPECT_TRUE(s.Chiavi("Vardo", "Missing").empty());
}

// "path" and "Path" name one setting: a read finds any spelling, a write or a delete in
// another case leaves no second copy behind.
TEST(Impostazioni, KeysAreOneSettingWhateverTheirCase) {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  Impostazioni s;
  s.Scrivi("Vardo", "Converter", "Path", "/a");
  EXPECT_EQ(s.Leggi("Vardo", "Converter", "path", "none"), "/a");
  s.Scrivi("Vardo", "Converter", "PATH", "/b");
  // One key is left, in the spelling of the last write: PATH has taken the place of Path.
  EXPECT_EQ(s.Chiavi("Vardo", "Converter"), (std::vector<std::string>{"PATH"}));
  EXPECT_EQ(s.Leggi("Vardo", "Converter", "Path", "none"), "/b");
  EXPECT_EQ(s.Leggi("Vardo", "Other", "path", "none"), "none");
  s.Elimina("Vardo", "Converter", "path");
  EXPECT_TRUE(s.Chiavi("Vardo", "Converter").empty());
}

TEST(FileDialogs, HookAnswersInPlaceOfTheDialogAndSeesTheRequest) {
  RichiestaDialogoFile vista;
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    vista = r;
    return std::string("/tmp/x.sta");
  });
  RichiestaDialogoFile r;
  r.titolo = "Save";
  r.filtro = "Project (*.sta)|*.sta";
  EXPECT_EQ(SalvaFileDialogo(nullptr, r), "/tmp/x.sta");
  // The test never set this flag: SalvaFileDialogo marks the request before the hook sees it.
  EXPECT_TRUE(vista.salva);
  EXPECT_EQ(vista.titolo, "Save");
  ImpostaRispostaDialogoFile([](const RichiestaDialogoFile&) { return std::string(); });
  EXPECT_EQ(ApriFileDialogo(nullptr, r), "");  // cancelled
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& q) {
    vista = q;
    return q.cartella + "/sub";
  });
  RichiestaDialogoFile c;
  c.cartella = "/dati";
  EXPECT_EQ(ScegliCartellaDialogo(nullptr, c), "/dati/sub");
  EXPECT_TRUE(vista.cartellaSola);
  EXPECT_FALSE(vista.salva);
  // This request names no folder, so only the suffix comes back.
  EXPECT_EQ(ApriFileDialogo(nullptr, r), "/sub");
  EXPECT_FALSE(vista.cartellaSola);
  // The hook refers to vista, a local, and must not outlive it.
  ImpostaRispostaDialogoFile({});
}

TEST(FileDialogs, OldFiltersBecomeQtFilters) {
  struct Caso {
    const char* vecchio;
    const char* qt;
  };
  // Old filters alternate label and pattern between bars. DXF lacks its pattern in brackets and
  // gains it; a label that already shows one is not given a second. Semicolons between patterns
  // turn into blanks, and double semicolons part the filters.
  const Caso casi[] = {
      {"File bitmap (*.bmp)|*.bmp", "File bitmap (*.bmp)"},
      {"Project (*.sta)|*.sta|All files (*.*)|*.*", "Project (*.sta);;All files (*.*)"},
      {"DXF|*.dxf", "DXF (*.dxf)"},
      {"Pictures|*.jpg;*.png", "Pictures (*.jpg *.png)"},
      {"All Files (*.txt;*.dat;*.gtm)|*.txt;*.dat;*.gtm", "All Files (*.txt *.dat *.gtm)"},
      {"", ""},
  };
  for (const auto& c : casi) EXPECT_EQ(FiltroQt(c.vecchio), c.qt) << c.vecchio;
}

}  // namespace vardo

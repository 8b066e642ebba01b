// A grid sent to a spreadsheet: the worksheet name, the workbook read back by openpyxl, the
// running number of a second export, the opener and a folder that cannot be written.
#include "platform/foglio_calcolo.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// What openpyxl reads in a workbook: its sheet names, the cells of the named sheet (the first
// when none is named) as text, its size, its declared extent and whether A1 is bold.
QJsonObject LettoDaOpenpyxl(const std::string& percorso, const QString& foglio = {}) {
  const char* script =
      "import json, sys\n"
      "try:\n"
      "    import openpyxl\n"
      "except ImportError:\n"
      "    sys.exit('python3-openpyxl is not installed for ' + sys.executable)\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "ws = wb[sys.argv[2]] if sys.argv[2] else wb.worksheets[0]\n"
      "rows = [[('' if c.value is None else str(c.value)) for c in r] for r in ws.iter_rows()]\n"
      "ro = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
      "declared = ro[ws.title].calculate_dimension()\n"
      "print(json.dumps({'sheets': wb.sheetnames, 'rows': rows, 'max_row': ws.max_row,\n"
      "                  'max_col': ws.max_column, 'bold': bool(ws['A1'].font.b),\n"
      "                  'wrap': bool(ws['B2'].alignment.wrap_text),\n"
      "                  'dimension': declared,\n"
      "                  'title': wb.properties.title or ''}))\n";
  QProcess p;
  p.start(VARDO_PYTHON, {"-c", script, QString::fromStdString(percorso), foglio});
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

TEST(FoglioCalcolo, SheetNameCleaning) {
  const std::vector<std::pair<std::string, std::string>> casi = {
      {"A/B-C:[D]", "ABCD"},
      {"Coordinate vertici", "Coordinate vertici"},
      {"abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrst"},
      {"  padded  ", "padded"},
      {"---", ""}};
  for (const auto& [nome, atteso] : casi) EXPECT_EQ(NomeFoglioCalcolo(nome), atteso) << nome;
}

class GridExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ImpostaCartellaFoglioCalcolo(Dir());
    ImpostaApriFoglioCalcolo([this](const std::string& p) {
      aperti.push_back(p);
      return apre;
    });
    g.SetCols(4);
    g.SetRows(6);
    const char* titoli[] = {"", "No.", "X", "Y"};
    for (int c = 0; c < 4; ++c) g.SetTextMatrix(0, c, titoli[c]);
    for (int r = 1; r < 6; ++r) {
      g.SetTextMatrix(r, 0, "hidden");
      g.SetTextMatrix(r, 1, QString::number(r));
      g.SetTextMatrix(r, 2, QString::number(r * 1.5));
      g.SetTextMatrix(r, 3, QString::number(-r * 2));
    }
  }
  void TearDown() override {
    ImpostaCartellaFoglioCalcolo({});
    ImpostaApriFoglioCalcolo({});
  }
  fs::path Dir() const { return fs::path(dir_.path().toStdString()); }

  QTemporaryDir dir_;
  FlexGrid g;
  RisponditoreTest risponditore;
  std::vector<std::string> aperti;
  bool apre = true;
};

TEST_F(GridExport, TheGridFromColumnOneReachesAWorkbook) {
  GrigliaInFoglioCalcolo(1, g, "/opt/vardo/Vardo.xls", "Coordinate: vertici", 1);
  ASSERT_EQ(aperti, std::vector<std::string>{(Dir() / "Vardo.xlsx").string()});
  EXPECT_TRUE(risponditore.messaggi.empty());
  const QJsonObject l = LettoDaOpenpyxl(aperti[0]);
  EXPECT_EQ(l["sheets"].toArray(), QJsonArray{"Coordinate vertici"});
  EXPECT_EQ(l["max_row"].toInt(), 6);
  EXPECT_EQ(l["max_col"].toInt(), 3);
  const QJsonArray righe = l["rows"].toArray();
  EXPECT_EQ(righe[0].toArray(), (QJsonArray{"No.", "X", "Y"}));
  EXPECT_EQ(righe[2].toArray(), (QJsonArray{"2", "3", "-4"}));
  EXPECT_EQ(righe[5].toArray(), (QJsonArray{"5", "7.5", "-10"}));
  EXPECT_TRUE(l["bold"].toBool());
  EXPECT_TRUE(l["wrap"].toBool());

  // A second export never replaces the first workbook.
  GrigliaInFoglioCalcolo(1, g, "/opt/vardo/Vardo.xls", "Coordinate vertici", 1);
  ASSERT_EQ(aperti.size(), 2u);
  EXPECT_EQ(aperti[1], (Dir() / "Vardo (2).xlsx").string());
  EXPECT_TRUE(fs::exists(Dir() / "Vardo.xlsx"));
}

// The grid keeps spare empty rows at its end: the sheet holds and declares only the filled ones.
TEST_F(GridExport, SpareEmptyRowsAreNotWritten) {
  g.SetRows(2000);
  GrigliaInFoglioCalcolo(1, g, "/opt/vardo/Vardo.xls", "Coordinate vertici", 1);
  ASSERT_EQ(aperti.size(), 1u);
  const QJsonObject l = LettoDaOpenpyxl(aperti[0]);
  EXPECT_EQ(l["max_row"].toInt(), 6);
  EXPECT_EQ(l["dimension"].toString(), "A1:C6");
}

// A name as long as the folder allows is still written: the temporary name beside it does not
// grow from it.
TEST_F(GridExport, ANameOfTwoHundredFiftyBytesIsWritten) {
  const std::string nome(250, 'v');
  std::string errore;
  const fs::path percorso = Dir() / (nome + ".xlsx");
  ASSERT_TRUE(FoglioCalcolo::Scrivi(percorso, "Coordinate vertici", {{"X"}, {"1"}}, 1, '.', errore))
      << errore;
  EXPECT_TRUE(fs::exists(percorso));
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

// The template shipped in the data folder: its sheet "Coordinate vertici" takes the grid, with
// the template's caption style, and everything else of the template stays.
TEST_F(GridExport, TheShippedTemplatesSheetIsFilled) {
  const fs::path spedito = fs::path(VARDO_DATA_DIR) / "Vardo.xlsx";
  ASSERT_TRUE(fs::exists(spedito));
  // What the program folder looks like: the template in its data folder.
  fs::create_directories(Dir() / "prog" / "data");
  fs::copy_file(spedito, Dir() / "prog" / "data" / "Vardo.xlsx");
  const std::string cartella = (Dir() / "prog" / "Vardo.xls").string();
  EXPECT_EQ(ModelloFoglioCalcolo(cartella), Dir() / "prog" / "data" / "Vardo.xlsx");
  g.SetRows(50);
  g.SetTextMatrix(3, 2, "a < b & \"c\"");
  GrigliaInFoglioCalcolo(1, g, cartella, "Coordinate vertici", 1);
  ASSERT_EQ(aperti, std::vector<std::string>{(Dir() / "Vardo.xlsx").string()});
  EXPECT_TRUE(risponditore.messaggi.empty()) << risponditore.messaggi[0];
  const QJsonObject l = LettoDaOpenpyxl(aperti[0], "Coordinate vertici");
  EXPECT_EQ(l["title"].toString(), "Vardo") << "the template's own properties stay";
  EXPECT_EQ(l["dimension"].toString(), "A1:C6");
  const QJsonArray righe = l["rows"].toArray();
  ASSERT_EQ(righe.size(), 6);
  EXPECT_EQ(righe[0].toArray(), (QJsonArray{"No.", "X", "Y"}));
  EXPECT_EQ(righe[3].toArray(), (QJsonArray{"3", "a < b & \"c\"", "-6"}));
  EXPECT_EQ(righe[5].toArray(), (QJsonArray{"5", "7.5", "-10"}));
  EXPECT_TRUE(l["bold"].toBool());
  EXPECT_TRUE(l["wrap"].toBool());
  // The template itself is left as it was.
  const QJsonObject modello = LettoDaOpenpyxl((Dir() / "prog" / "data" / "Vardo.xlsx").string());
  EXPECT_EQ(modello["rows"].toArray()[0].toArray(), (QJsonArray{"", "", ""}));

  // What the template is made of: our writer makes the same sheet, a broken file is told.
  std::string errore;
  ASSERT_TRUE(FoglioCalcolo::ScriviModello(Dir() / "nuovo.xlsx", errore)) << errore;
  EXPECT_EQ(LettoDaOpenpyxl((Dir() / "nuovo.xlsx").string())["sheets"].toArray(),
            QJsonArray{"Coordinate vertici"});
  std::ofstream(Dir() / "rotto.xlsx") << "not a zip";
  EXPECT_FALSE(FoglioCalcolo::RiempiModello(Dir() / "rotto.xlsx", Dir() / "x.xlsx",
                                            "Coordinate vertici", {{"a"}}, '.', errore));
  EXPECT_FALSE(FoglioCalcolo::RiempiModello(Dir() / "nuovo.xlsx", Dir() / "x.xlsx", "Altro",
                                            {{"a"}}, '.', errore));
  EXPECT_NE(errore.find("Altro"), std::string::npos);
  EXPECT_FALSE(fs::exists(Dir() / "x.xlsx"));
}

TEST_F(GridExport, FailuresAreToldAndNamed) {
  apre = false;
  GrigliaInFoglioCalcolo(1, g, "Vardo.xls", "Coordinate vertici", 1);
  ASSERT_EQ(risponditore.messaggi.size(), 1u);
  EXPECT_NE(risponditore.messaggi[0].find((Dir() / "Vardo.xlsx").string()), std::string::npos);

  ImpostaCartellaFoglioCalcolo(Dir() / "missing");
  aperti.clear();
  GrigliaInFoglioCalcolo(1, g, "Vardo.xls", "Coordinate vertici", 1);
  EXPECT_TRUE(aperti.empty());
  ASSERT_EQ(risponditore.messaggi.size(), 2u);
  EXPECT_FALSE(fs::exists(Dir() / "missing"));
}

}  // namespace
}  // namespace vardo

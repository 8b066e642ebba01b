// A grid sent to a spreadsheet: the worksheet name, the workbook read back by openpyxl, the
// running number of a second export, the opener and a folder that cannot be written.
#include "platform/foglio_calcolo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "model/porta_utente.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// What openpyxl reads in a workbook: its sheet names, the cells of the first sheet as text,
// its size and whether A1 is bold.
QJsonObject LettoDaOpenpyxl(const std::string& percorso) {
  const char* script =
      "import json, sys\n"
      "try:\n"
      "    import openpyxl\n"
      "except ImportError:\n"
      "    sys.exit('python3-openpyxl is not installed for ' + sys.executable)\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "ws = wb.worksheets[0]\n"
      "rows = [[('' if c.value is None else str(c.value)) for c in r] for r in ws.iter_rows()]\n"
      "print(json.dumps({'sheets': wb.sheetnames, 'rows': rows, 'max_row': ws.max_row,\n"
      "                  'max_col': ws.max_column, 'bold': bool(ws['A1'].font.b),\n"
      "                  'wrap': bool(ws['B2'].alignment.wrap_text)}))\n";
  QProcess p;
  p.start(VARDO_PYTHON, {"-c", script, QString::fromStdString(percorso)});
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

class EsportaGriglia : public ::testing::Test {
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

TEST_F(EsportaGriglia, TheGridFromColumnOneReachesAWorkbook) {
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

TEST_F(EsportaGriglia, FailuresAreToldAndNamed) {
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

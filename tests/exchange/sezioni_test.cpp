// The section imports: the .esp file of in-situ tests (profile, one test per vertex, strata
// colours, bedrock depth, the records left out and the counts refused) and the .sec text file
// (profile vertices and the outlines turned into walls, piles and blocks).
#include <fstream>
#include <string>
#include <utility>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/importa_sezioni.h"
#include "exchange/prova_penetrometrica.h"
#include "model/array_util.h"
#include "model/progetto.h"

namespace vardo {
namespace {

// Writes test records to real files in a temporary directory and reads them back through the
// section readers, so the tests cover the path from file to record. A fresh fixture is built for
// each test, so the directory and the file counter start anew and no file passes from one test to
// the next.
class SectionFile : public ::testing::Test {
 protected:
  // The counter gives every call a path of its own (s1.esp, then s2.sec), so a test can write
  // several files without overwriting one. Binary mode keeps the line ends as given. The unnamed
  // stream closes at the end of its statement, so the text is on disk before the caller gets the
  // path.
  std::string Scrivi(const std::string& testo, const char* estensione = ".esp") {
    const std::string percorso =
        dir_.path().toStdString() + "/s" + std::to_string(++n_) + estensione;
    std::ofstream(percorso, std::ios::binary) << testo;
    return percorso;
  }
  // Reads with a decimal comma, as the ',' argument. A failed read is reported with the reader's
  // own message but does not stop the test. Records left out do not make the read fail: they have
  // to be looked up in Scartati.
  SezioneESP Leggi(const std::string& testo) {
    SezioneESP s;
    const EsitoSezione e = LeggiSezioneESP(Scrivi(testo), ',', s);
    EXPECT_TRUE(e.letto) << e.errore;
    return s;
  }
  // This reader takes no separator. As with Leggi, a record left out still counts as a successful
  // read.
  SezioneTesto LeggiSec(const std::string& testo) {
    SezioneTesto s;
    EXPECT_TRUE(LeggiSezioneTesto(Scrivi(testo, ".sec"), s).letto);
    return s;
  }
  // Deletes the directory and the files in it when the fixture is destroyed, so the paths from
  // Scrivi hold for the length of one test.
  QTemporaryDir dir_;
  int n_ = 0;
};

// Two tests: the first with strata of 2.5 and 4 (6.5), readings and its own colour; the second
// with 9.0 in one stratum with a texture that does not exist.
const char* kDueProve =
    "FILE,STATIC\n"
    "SCALA IMPOSTA,-1\nVALORE MAX SCALA IMPOSTA,50\n"
    "PASSO DELLE LETTURE,\"0,2\"\n"
    "NVE,2\n"
    "X,10\nY,100\n"
    "NUMERO DEGLI STRATI,2\n"
    "SPESSORE DELLO STRATO,2.5\nDESCRIZIONE DELLO STRATO, Sabbia \nCOLORE DELLO STRATO,255\n"
    "NSPT,12\nGAMMA,1.8\n"
    "SPESSORE DELLO STRATO,4\n"
    "NCOLPI,3\nNCOLPI,\"4,5\"\nNCOLPI,5.5\n"
    "COLORE PROVA,16711680\nVALORE MAX LETTURA,9\n"
    "X,20\nY,95.5\n"
    "NUMERO DEGLI STRATI,1\n"
    "SPESSORE DELLO STRATO,9.0\nPATH RETINI,/nowhere/r.bmp\n"
    "KEYWORD UNKNOWN,1\n";

TEST_F(SectionFile, TwoTestsTheirProfileStrataAndBedrock) {
  const SezioneESP s = Leggi(kDueProve);
  EXPECT_TRUE(s.Scartati.empty());
  // UBound is the last index, not the size: element 0 is filler and the entries start at 1. Two
  // vertices thus make three elements, and Profilo[1] is the first vertex.
  ASSERT_EQ(UBound(s.Profilo), 2);
  EXPECT_FLOAT_EQ(s.Profilo[1].X, 10.0f);
  // The decimals survive although the read was given a decimal comma: coordinates and thicknesses
  // take a point as well as a quoted comma. The layer colour behaves otherwise, see
  // TheLayerColourFollowsTheUsersSeparators.
  EXPECT_FLOAT_EQ(s.Profilo[2].Y, 95.5f);
  ASSERT_EQ(UBound(s.Prove), 2);
  const RecordProvaPenetrometrica& a = s.Prove[1];
  EXPECT_EQ(a.TipoProva, 1);
  EXPECT_FLOAT_EQ(a.PassoLetture, 0.2f);
  // The value is kept as text, and only because SCALA IMPOSTA is -1 and the value is not 0; the
  // table test below covers both other cases.
  EXPECT_EQ(a.MassimoScalaImposto, "50");
  EXPECT_EQ(a.Letture, (std::vector<int16_t>{0, 3, 4, 6}));  // 4.5 and 5.5 to even
  EXPECT_EQ(a.ColoreProva.numero, 16711680);
  EXPECT_FLOAT_EQ(a.Posizione.X, 10.0f);
  EXPECT_FLOAT_EQ(a.Posizione.Y, 100.0f);
  EXPECT_EQ(a.Nome, "");
  ASSERT_EQ(UBound(a.Stratigrafia), 2);
  EXPECT_EQ(a.Stratigrafia[1].Descrizione, "Sabbia");
  EXPECT_EQ(a.Stratigrafia[1].Colore, 255);
  // Stratum j without a colour gets 200 + (255 - 2j) * 256 + 2j * 65536, so j = 2 gives 251 and 4.
  EXPECT_EQ(a.Stratigrafia[2].Colore, 200 + 251 * 256 + 4 * 65536);  // default of stratum 2
  const RecordProvaPenetrometrica& b = s.Prove[2];
  // This test has no COLORE PROVA record, so it gets the default 65280 (255 * 256). The colour of
  // the first test must not carry over to it.
  EXPECT_EQ(b.ColoreProva.numero, 65280);
  EXPECT_EQ(b.Letture, std::vector<int16_t>{0});
  // The path is kept as written even though no such file exists; the missing file shows in the
  // colour alone.
  EXPECT_EQ(b.Stratigrafia[1].FileTessitura, "/nowhere/r.bmp");
  EXPECT_EQ(b.Stratigrafia[1].Colore, 200 + 253 * 256 + 2 * 65536);  // missing texture: default
  // The strata of the first test add up to 6.5 and those of the second to 9.0; the deeper sum is
  // the bedrock depth.
  EXPECT_FLOAT_EQ(s.ProfonditaBedrock, 9.0f);

  Progetto p;
  // A line of one vertex is already in the buffers, so that the checks below can tell whether
  // applying the section empties them.
  p.VerticiLineaX = {0.0f, 1.0f};
  p.VerticiLineaY = {0.0f, 1.0f};
  p.NumeroVerticiLinea = 1;
  ApplicaSezioneESP(p, s);
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].NumeroVertici, 2);
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].Vertici, p.ModelloSezione.ProfiloTerreno);
  EXPECT_FLOAT_EQ(p.ModelloSezione.ProfiloTerreno[2].X, 20.0f);
  EXPECT_EQ(UBound(p.ModelloSezione.ProvePenetrometriche), 2);
  EXPECT_FLOAT_EQ(p.ModelloSezione.ProfonditaBedrock, 9.0f);
  // Both the count and the arrays go back to empty, element 0 alone remaining; a count that
  // disagreed with the arrays would leave the buffers inconsistent.
  EXPECT_EQ(p.NumeroVerticiLinea, 0);
  EXPECT_EQ(UBound(p.VerticiLineaX), 0);
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

TEST_F(SectionFile, ValueReadersAndFileScopeKeywords) {
  // Each row gives the records and the expected result: vertici is the number of vertices and also
  // of tests, and the columns after it describe test 1 and its first stratum.
  const struct {
    const char* nome;
    std::string testo;
    long vertici;
    int32_t tipo;
    std::string scala;
    float x;
    long strati;
    float spessore;
  } casi[] = {
      {"no NVE", "FILE,STATIC\nX,1\nY,2\n", 0, 1, "", 0, 0, 0},
      {"dynamic in lower case", "FILE,dynamic\nNVE,1\nX,1\n", 1, 0, "", 1, 0, 0},
      {"other kind", "FILE,BOREHOLE\nNVE,1\nX,1\n", 1, 0, "", 1, 0, 0},
      {"scale 0 with 50", "SCALA IMPOSTA,0\nVALORE MAX SCALA IMPOSTA,50\nNVE,1\nX,1\n", 1, 0, "", 1,
       0, 0},
      {"scale -1 with 0", "SCALA IMPOSTA,-1\nVALORE MAX SCALA IMPOSTA,0\nNVE,1\nX,1\n", 1, 0, "", 1,
       0, 0},
      // Quoted decimal commas: decimals for X and the thickness, the integer part for the counts.
      {"decimal comma",
       "NVE,\"1,5\"\nX,\"12,5\"\nNUMERO DEGLI STRATI,\"2,5\"\nSPESSORE DELLO STRATO,\"12,5\"\n", 1,
       0, "", 12.5f, 2, 12.5f},
      {"unquoted comma splits", "NVE,1\nX,12,5\n", 1, 0, "", 12.0f, 0, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const SezioneESP s = Leggi(c.testo);
    // Fatal checks, because the lines below index element 1, which exists only when the counts are
    // right.
    ASSERT_EQ(UBound(s.Profilo), c.vertici);
    ASSERT_EQ(UBound(s.Prove), c.vertici);
    // Without NVE the X and Y records create no vertex, so there is no element 1 to look at and
    // the remaining columns of the row are not compared. The bedrock depth then stays at 4, the
    // value used when no strata are read.
    if (c.vertici == 0) {
      EXPECT_FLOAT_EQ(s.ProfonditaBedrock, 4.0f);
      continue;
    }
    EXPECT_EQ(s.Prove[1].TipoProva, c.tipo);
    EXPECT_EQ(s.Prove[1].MassimoScalaImposto, c.scala);
    EXPECT_FLOAT_EQ(s.Profilo[1].X, c.x);
    EXPECT_EQ(UBound(s.Prove[1].Stratigrafia), c.strati);
    // A row without strata has no Stratigrafia[1] to read.
    if (c.strati > 0) {
      EXPECT_FLOAT_EQ(s.Prove[1].Stratigrafia[1].Spessore, c.spessore);
    }
  }
}

TEST_F(SectionFile, DefaultColoursOfTheThirdAndTheTwoHundredthStratum) {
  // NUMERO DEGLI STRATI has to come before the thicknesses, since a layer ahead of its count is
  // left out.
  std::string testo = "NVE,1\nX,0\nY,0\nNUMERO DEGLI STRATI,200\n";
  for (int j = 1; j <= 200; ++j) testo += "SPESSORE DELLO STRATO,0.1\n";
  const SezioneESP s = Leggi(testo);
  const auto& st = s.Prove[1].Stratigrafia;
  ASSERT_EQ(UBound(st), 200);
  // The default colour runs with the stratum number: for 3 it is 255 - 6 = 249 and 6. For 200 the
  // same steps would give -145 and 400, which are held to the byte range as 0 and 255.
  EXPECT_EQ(st[3].Colore, 200 + 249 * 256 + 6 * 65536);
  EXPECT_EQ(st[200].Colore, 200 + 0 * 256 + 255 * 65536);
  // 200 layers of 0.1 make 20. As 0.1 has no exact float value, the sum gathers rounding errors,
  // hence the tolerance.
  EXPECT_NEAR(s.ProfonditaBedrock, 20.0f, 1e-3f);
}

TEST_F(SectionFile, RecordsLeftOutAreListedAndTheRestImported) {
  const SezioneESP s = Leggi(
      "NVE,2\n"
      "X,1\nY,1\n"
      "NUMERO DEGLI STRATI,1\n"
      "SPESSORE DELLO STRATO,2\n"
      "COLORE DELLO STRATO,rosso\n"  // not a whole number
      "SPESSORE DELLO STRATO,5\n"    // beyond the declared one
      "X,2\nY,2\n"
      "SPESSORE DELLO STRATO,3\nNCOLPI,4\n"  // before NUMERO DEGLI STRATI
      "X,3\n"                                // beyond NVE
      "PATH RETINI");                        // cut short
  // Fatal, because the loop below indexes six entries. Unlike the section's arrays, Scartati
  // starts at 0.
  ASSERT_EQ(s.Scartati.size(), 6u);
  // Records are numbered from 1 over the whole file, not per test: NVE is 1, the first X is 2 and
  // the colour "rosso" is 6. The X at 12 is a third vertex where NVE declares two.
  const long numeri[] = {6, 7, 10, 11, 12, 13};
  const char* chiavi[] = {
      "COLORE DELLO STRATO", "SPESSORE DELLO STRATO", "SPESSORE DELLO STRATO", "NCOLPI", "X",
      "PATH RETINI"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(s.Scartati[i].numero, numeri[i]);
    EXPECT_EQ(s.Scartati[i].chiave, chiavi[i]);
  }
  ASSERT_EQ(UBound(s.Prove), 2);
  // The thickness of 5 beyond the declared count must neither replace the 2 nor open another
  // layer.
  EXPECT_FLOAT_EQ(s.Prove[1].Stratigrafia[1].Spessore, 2.0f);
  // The second test never declared its strata: built without strata or readings, with its
  // position and the default colour.
  EXPECT_EQ(UBound(s.Prove[2].Stratigrafia), 0);
  EXPECT_EQ(s.Prove[2].Letture, std::vector<int16_t>{0});
  EXPECT_EQ(s.Prove[2].ColoreProva.numero, 65280);
  EXPECT_FLOAT_EQ(s.Prove[2].Posizione.X, 2.0f);
  // Only accepted layers count for the depth: 2, not 2 + 5 = 7, and not the 3 of the second test.
  EXPECT_FLOAT_EQ(s.ProfonditaBedrock, 2.0f);

  // The message carries the file name, and each record listed shows as its number followed by the
  // keyword in brackets.
  const std::string m = MessaggioScartatiSezione("a.esp", s.Scartati);
  EXPECT_NE(m.find("a.esp"), std::string::npos);
  EXPECT_NE(m.find(" 7 (SPESSORE DELLO STRATO)"), std::string::npos);
  EXPECT_NE(m.find("6"), std::string::npos);
}

// The records of one test, in the single test file and in the section file: a layer before the
// count is left out, listed, and begins no layer in either.
TEST_F(SectionFile, ALayerBeforeTheCountIsLeftOutAndCountsForNoLayerInBothReaders) {
  // The first thickness and its description both precede the count, so both are left out: two
  // entries. If the early layer were counted, "limo" would land in stratum 2 and "sabbia" would
  // find no place.
  const std::string strati =
      "SPESSORE DELLO STRATO,1.5\nDESCRIZIONE DELLO STRATO,prima\n"
      "NUMERO DEGLI STRATI,2\n"
      "SPESSORE DELLO STRATO,2\nDESCRIZIONE DELLO STRATO,limo\n"
      "SPESSORE DELLO STRATO,3\nDESCRIZIONE DELLO STRATO,sabbia\n";
  const SezioneESP sezione = Leggi("NVE,1\nX,0\nY,10\n" + strati);
  ASSERT_EQ(UBound(sezione.Prove), 1);
  RecordProvaPenetrometrica singola;
  // The single test file has no position records, so the call passes 0 and 10, the same numbers as
  // X and Y in the section file.
  const EsitoProvaPenetrometrica e =
      LeggiProvaPenetrometrica(Scrivi(strati, ".edp"), 0, 10, singola);
  ASSERT_TRUE(e.letto);
  EXPECT_EQ(sezione.Scartati.size(), 2u);
  EXPECT_EQ(e.scartati.size(), 2u);
  // as_const gives both addresses the same pointer-to-const type; with one const and one plain
  // pointer the braced list would have no single element type and the loop would not compile.
  for (const RecordProvaPenetrometrica* prova :
       {&std::as_const(sezione.Prove[1]), &std::as_const(singola)}) {
    ASSERT_EQ(UBound(prova->Stratigrafia), 2);
    EXPECT_FLOAT_EQ(prova->Stratigrafia[1].Spessore, 2.0f);
    EXPECT_EQ(prova->Stratigrafia[1].Descrizione, "limo");
    EXPECT_FLOAT_EQ(prova->Stratigrafia[2].Spessore, 3.0f);
    EXPECT_EQ(prova->Stratigrafia[2].Descrizione, "sabbia");
  }
}

TEST_F(SectionFile, TheMessageShowsTenRecordsAndTheCount) {
  std::vector<RecordSezioneScartato> scartati;
  // Twelve entries, two more than the message lists. The closing bracket in the searches below
  // keeps "(X1)" and "(X10)" apart.
  for (long i = 1; i <= 12; ++i) scartati.push_back({i, "X" + std::to_string(i), "m"});
  const std::string m = MessaggioScartatiSezione("f", scartati);
  EXPECT_NE(m.find("(X10)"), std::string::npos);
  EXPECT_EQ(m.find("(X11)"), std::string::npos);
  EXPECT_NE(m.find("12"), std::string::npos);
}

TEST_F(SectionFile, CountsAbove32767AndMissingFilesChangeNothing) {
  // One count too large for the vertices and one for the strata; 32768 is the first value above
  // the limit. The second file is refused although its earlier records are good.
  for (const char* testo : {"NVE,40000\nX,1\n", "NVE,1\nX,1\nNUMERO DEGLI STRATI,32768\n"}) {
    SezioneESP s;
    // Set to 7, which differs from the default of 4, so a reader that reset the section before
    // refusing the file would be noticed.
    s.ProfonditaBedrock = 7.0f;
    const EsitoSezione e = LeggiSezioneESP(Scrivi(testo), '.', s);
    EXPECT_FALSE(e.letto) << testo;
    EXPECT_NE(e.errore.find("32767"), std::string::npos);
    EXPECT_FLOAT_EQ(s.ProfonditaBedrock, 7.0f);
  }
  SezioneESP s;
  EXPECT_FALSE(LeggiSezioneESP(dir_.path().toStdString() + "/none.esp", '.', s).letto);
}

TEST_F(SectionFile, ASecondReadStartsClean) {
  // The same object is used for both reads. Kind 1, scale "50", the strata and the depth of 9 from
  // the first must all give way to the defaults, not mix with the second file.
  SezioneESP s = Leggi(kDueProve);
  ASSERT_TRUE(LeggiSezioneESP(Scrivi("NVE,1\nX,5\nY,6\n"), ',', s).letto);
  ASSERT_EQ(UBound(s.Prove), 1);
  EXPECT_EQ(UBound(s.Prove[1].Stratigrafia), 0);
  EXPECT_EQ(s.Prove[1].TipoProva, 0);
  EXPECT_EQ(s.Prove[1].MassimoScalaImposto, "");
  EXPECT_FLOAT_EQ(s.ProfonditaBedrock, 4.0f);
}

TEST_F(SectionFile, TheLayerColourFollowsTheUsersSeparators) {
  // With a decimal comma the point groups thousands; "1.5" is then no whole number.
  SezioneESP s;
  // The same two colours are read under both separators: "65.280" is grouped thousands with a
  // decimal comma and an ordinary decimal number with a point.
  const std::string testo =
      "NVE,1\nX,0\nNUMERO DEGLI STRATI,2\nSPESSORE DELLO STRATO,1\nCOLORE DELLO STRATO,65.280\n"
      "SPESSORE DELLO STRATO,1\nCOLORE DELLO STRATO,\"2,5\"\n";
  ASSERT_TRUE(LeggiSezioneESP(Scrivi(testo), ',', s).letto);
  EXPECT_EQ(s.Prove[1].Stratigrafia[1].Colore, 65280);
  EXPECT_EQ(s.Prove[1].Stratigrafia[2].Colore, 2);  // 2.5 to even
  ASSERT_TRUE(LeggiSezioneESP(Scrivi(testo), '.', s).letto);
  // One entry, not two: the list of the first read does not add to this one, and "65.280" is still
  // accepted as a number.
  EXPECT_EQ(s.Scartati.size(), 1u);  // "2,5" is no number with a decimal point
}

// ---- the text section file -----------------------------------------------------------------

std::string Rettangolo(float x, float y, float l, float h, float chiusura = 0.0f) {
  // to_string writes a point and six decimals, so 0.8 goes into the file as 0.800000.
  auto v = [](float a, float b) {
    return "VERTEXOBJ," + std::to_string(a) + "," + std::to_string(b) + "\n";
  };
  // Five vertices starting at the lower left corner and passing the lower right, so vertex 4 is
  // the upper left. The fifth falls on the first when chiusura is 0; otherwise it is shifted
  // sideways by that distance, which leaves the outline open.
  return "<BEGIN OBJ>,\"\",\"\"\nName,P,\"\"\nColor,255,\"\"\n" + v(x, y) + v(x + l, y) +
         v(x + l, y + h) + v(x, y + h) + v(x + chiusura, y);
}

// A cantilever wall of seven vertices: toe 1, stem base 2, ... back to 1. Empty fields are
// quoted: the item reader takes a comma before a line end as the end of one item only.
const char* kMuro =
    "<BEGIN OBJ>,\"\",\"\"\n"
    "VERTEXOBJ,0,0\nVERTEXOBJ,1,0\nVERTEXOBJ,1,4\nVERTEXOBJ,1.5,4\nVERTEXOBJ,1.5,0.6\n"
    "VERTEXOBJ,3.5,0.6\nVERTEXOBJ,0,0\n";

TEST_F(SectionFile, TextSectionOutlinesBecomeWorks) {
  // The outline's form decides the work: closed with five vertices a pile, closed with seven a
  // wall, open a block, closed with four nothing. Ends less than 0.1 apart count as closed.
  // Vertices ahead of any BEGIN OBJ belong to no object.
  const struct {
    const char* nome;
    std::string testo;
    long muri, pali, blocchi;
  } casi[] = {
      {"profile only", "VERTEXSEC,0,10\nVERTEXSEC,\"5,5\",10\nVERTEXSEC,20,5\n", 0, 0, 0},
      {"closed five: pile", Rettangolo(2, 3, 0.8f, 10), 0, 1, 0},
      {"closed seven: wall", kMuro, 1, 0, 0},
      {"0.09 apart: closed", Rettangolo(0, 3, 0.8f, 10, 0.09f), 0, 1, 0},
      {"0.1 apart: open", Rettangolo(0, 3, 0.8f, 10, 0.1f), 0, 0, 1},
      {"empty fields written as empty: wall",
       "<BEGIN OBJ>,,\nName,muro,\nColor,255,\n" +
           std::string(kMuro).substr(std::string(kMuro).find("VERTEXOBJ")),
       1, 0, 0},
      {"closed four: skipped",
       "<BEGIN OBJ>,,\"\"\nVERTEXOBJ,0,0\nVERTEXOBJ,1,0\nVERTEXOBJ,1,1\nVERTEXOBJ,0,0\n", 0, 0, 0},
      {"vertices before the first object",
       "VERTEXOBJ,0,0\nName,x,\"\"\nVERTEXOBJ,1,0\nVERTEXOBJ,1,1\n", 0, 0, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const SezioneTesto s = LeggiSec(c.testo);
    Progetto p;
    // Every work gets a type of its own, so both lists of a kind must grow together.
    CreaOpereSezione(p, s, 0.001f);
    EXPECT_EQ(UBound(p.Opere.MuriSezione), c.muri);
    EXPECT_EQ(UBound(p.Opere.TipiMuro), c.muri);
    EXPECT_EQ(UBound(p.Opere.PaliSezione), c.pali);
    EXPECT_EQ(UBound(p.Opere.TipiPalo), c.pali);
    EXPECT_EQ(UBound(p.OpereTerraRinforzata), c.blocchi);
    EXPECT_EQ(UBound(p.TerreRinforzate), c.blocchi);
  }
  // The first row again, to look at the vertices themselves: a quoted decimal comma gives 5.5 in
  // this format too.
  const SezioneTesto s = LeggiSec(casi[0].testo);
  ASSERT_EQ(UBound(s.Profilo), 3);
  EXPECT_FLOAT_EQ(s.Profilo[2].X, 5.5f);
}

TEST_F(SectionFile, PileWallAndBlockDimensions) {
  // One outline of each kind in a single file. Numbering runs per kind, so each of the three is
  // entry 1 of its own lists. The last rectangle ends 0.5 from its start and is therefore open: a
  // block.
  const SezioneTesto s =
      LeggiSec(Rettangolo(2, 3, 0.8f, 10) + kMuro + Rettangolo(40, 50, 6, 4, 0.5f));
  Progetto p;
  CreaOpereSezione(p, s, 0.001f);
  const RecordTipoPalo& tp = p.Opere.TipiPalo[1];
  EXPECT_EQ(tp.DescrizionePalo, "1");
  // Length and diameter come from the height and width of the rectangle, 10 and 0.8. Spacing,
  // inclination and shear resistance are not in the outline and take fixed values.
  EXPECT_FLOAT_EQ(tp.LunghezzaPalo, 10.0f);
  EXPECT_FLOAT_EQ(tp.DiametroPalo, 0.8f);
  EXPECT_FLOAT_EQ(tp.InterassePali, 1.0f);
  EXPECT_FLOAT_EQ(tp.InclinazionePalo, 0.0f);
  EXPECT_FLOAT_EQ(tp.ResistenzaTaglioPalo, 20.0f);
  EXPECT_EQ(p.Opere.PaliSezione[1].IndiceTipo, 1);
  EXPECT_EQ(p.Opere.PaliSezione[1].Attivo, kVero);
  // The head is the upper left corner: x = 2, y = 3 + 10 = 13.
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.X, 2.0f);  // vertex 4
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.Y, 13.0f);

  const RecordTipoMuro& tm = p.Opere.TipiMuro[1];
  EXPECT_EQ(tm.Descrizione, "1");
  EXPECT_EQ(tm.NumeroGradoni, 1);
  // The sizes agree with differences between vertices of kMuro: Hm = 4 - 0 from 2 to 3, Bv = 1 - 0
  // from 1 to 2, Bm = 3.5 - 1.5 from 5 to 6, St = 1.5 - 1 from 3 to 4, and Sf = 0.6 from the base
  // to 5.
  EXPECT_FLOAT_EQ(tm.Hm, 4.0f);
  EXPECT_FLOAT_EQ(tm.Bv, 1.0f);
  EXPECT_FLOAT_EQ(tm.Bm, 2.0f);
  EXPECT_FLOAT_EQ(tm.St, 0.5f);
  EXPECT_FLOAT_EQ(tm.Sb, 0.5f);
  EXPECT_FLOAT_EQ(tm.Sf, 0.6f);
  // The weight is 2.5 divided by the factor handed to CreaOpereSezione: 2.5 / 0.001 = 2500.
  EXPECT_FLOAT_EQ(tm.PesoSpecifico, 2500.0f);
  const RecordMuro& m = p.Opere.MuriSezione[1];
  EXPECT_EQ(m.IndiceTipo, 1);
  EXPECT_EQ(m.Attivo, kVero);
  EXPECT_EQ(m.Posizionato, kFalso);
  EXPECT_FLOAT_EQ(m.Posizione.X, 0.0f);

  const ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  // A block keeps all five vertices, relative to the first: the corner (46, 54) becomes (6, 4) and
  // the end (40.5, 50) has x = 0.5. The work holds the position (40, 50), so the type can be
  // placed elsewhere.
  ASSERT_EQ(UBound(t.Vertici), 5);
  EXPECT_FLOAT_EQ(t.Vertici[1].X, 0.0f);
  EXPECT_FLOAT_EQ(t.Vertici[3].X, 6.0f);
  EXPECT_FLOAT_EQ(t.Vertici[3].Y, 4.0f);
  EXPECT_FLOAT_EQ(t.Vertici[5].X, 0.5f);
  EXPECT_EQ(UBound(t.Rinforzi), 0);
  EXPECT_EQ(UBound(t.PuntiFalda), 0);
  EXPECT_EQ(UBound(t.Sovraccarichi), 0);
  const RecordOperaTerraRinforzata& b = p.OpereTerraRinforzata[1];
  EXPECT_FLOAT_EQ(b.X, 40.0f);
  EXPECT_FLOAT_EQ(b.Y, 50.0f);
  EXPECT_EQ(b.IndiceTipologia, 1);
  EXPECT_EQ(b.Attiva, kVero);

  // With kN units the unit weight is 2.5 t/m3 in kN/m3, not 2500.
  Progetto kn;
  CreaOpereSezione(kn, s, 1.0f / 9.80665f);
  // 2.5 * 9.80665 = 24.517, within the tolerance.
  EXPECT_NEAR(kn.Opere.TipiMuro[1].PesoSpecifico, 24.52f, 0.01f);
}

TEST_F(SectionFile, EachKindFoundReplacesItsListsOnly) {
  Progetto p;
  // Four elements are three entries, as element 0 is filler. Three old walls against two in the
  // file show that the lists are replaced, not extended.
  p.Opere.TipiMuro.resize(4);
  p.Opere.MuriSezione.resize(4);
  p.Opere.TipiPalo.resize(3);
  p.Opere.PaliSezione.resize(3);
  // The second BEGIN OBJ ends the first outline, so joined texts give two walls and not one of
  // fourteen vertices.
  CreaOpereSezione(p, LeggiSec(std::string(kMuro) + kMuro), 0.001f);
  EXPECT_EQ(UBound(p.Opere.MuriSezione), 2);
  EXPECT_EQ(UBound(p.Opere.TipiMuro), 2);
  EXPECT_EQ(p.Opere.MuriSezione[2].IndiceTipo, 2);
  EXPECT_EQ(p.Opere.TipiMuro[2].Descrizione, "2");
  EXPECT_EQ(UBound(p.Opere.PaliSezione), 2);  // no pile in the file: kept
}

TEST_F(SectionFile, TheProfileGoesBehindTheBuffersUpTo32767) {
  Progetto p;
  p.VerticiLineaX = {0.0f, 7.0f};
  p.VerticiLineaY = {0.0f, 8.0f};
  p.NumeroVerticiLinea = 1;
  // Returns how many vertices found no room; 0 means that all were added.
  EXPECT_EQ(AccodaProfiloSezione(p, LeggiSec("VERTEXSEC,1,2\nVERTEXSEC,3,4\n")), 0);
  EXPECT_EQ(p.NumeroVerticiLinea, 3);
  // The old vertex stays at 1 and the new ones follow from 2, with the filler untouched.
  EXPECT_EQ(p.VerticiLineaX, (std::vector<float>{0, 7, 1, 3}));
  EXPECT_EQ(p.VerticiLineaY, (std::vector<float>{0, 8, 2, 4}));

  std::string molti;
  for (int i = 0; i < 32770; ++i) molti += "VERTEXSEC,1,1\n";
  const SezioneTesto s = LeggiSec(molti);
  EXPECT_EQ(UBound(s.Profilo), 32767);
  // Three vertices are past the limit, but just the first of them, record 32768, is listed, so a
  // long file does not flood the list.
  ASSERT_EQ(s.Scartati.size(), 1u);
  EXPECT_EQ(s.Scartati[0].numero, 32768);
  // The buffers hold 3 vertices, which leaves room for 32767 - 3 = 32764. The profile has 32767,
  // so 3 are turned away.
  EXPECT_EQ(AccodaProfiloSezione(p, s), 3);
  EXPECT_EQ(p.NumeroVerticiLinea, 32767);
  EXPECT_EQ(UBound(p.VerticiLineaX), 32767);
}

TEST_F(SectionFile, ARecordCutShortIsListed) {
  // The last record ends before its second coordinate. It must not become a vertex with a made-up
  // y, and the vertex before it stays.
  const SezioneTesto s = LeggiSec("VERTEXSEC,1,2\nVERTEXSEC,3");
  EXPECT_EQ(UBound(s.Profilo), 1);
  ASSERT_EQ(s.Scartati.size(), 1u);
  EXPECT_EQ(s.Scartati[0].numero, 2);
}

}  // namespace
}  // namespace vardo

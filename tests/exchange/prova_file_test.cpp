// The penetrometric test file: keyword records in any order, the per-keyword number rules,
// the layer colours, the imposed scale, and the records a test cannot take.
#include <fstream>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/prova_penetrometrica.h"
#include "model/file_progetto.h"
#include "model/progetto.h"

namespace vardo {
namespace {

// Every text goes through a real file, because the reader takes a path. The directory belongs to
// the fixture object, so each test starts with an empty one and it is deleted when the test ends.
class FieldTestFile : public ::testing::Test {
 protected:
  // The number is raised before use, so the files are p1.edp, p2.edp and so on, and a second text
  // in one test does not overwrite the first. Binary mode keeps the line ends as written, and the
  // unnamed stream is closed at the end of its statement, before the path is returned.
  std::string Scrivi(const std::string& testo) {
    const std::string percorso = dir_.path().toStdString() + "/p" + std::to_string(++n_) + ".edp";
    std::ofstream(percorso, std::ios::binary) << testo;
    return percorso;
  }
  // The place 12.5, 30.0 is supplied by the caller and is not in the text. A failed read is
  // recorded without stopping the test, and the record is returned all the same; the outcome is
  // copied out only when the caller passes a pointer.
  RecordProvaPenetrometrica Leggi(const std::string& testo,
                                  EsitoProvaPenetrometrica* esito = nullptr) {
    RecordProvaPenetrometrica r;
    const EsitoProvaPenetrometrica e = LeggiProvaPenetrometrica(Scrivi(testo), 12.5f, 30.0f, r);
    EXPECT_TRUE(e.letto);
    if (esito) *esito = e;
    return r;
  }
  QTemporaryDir dir_;
  int n_ = 0;
};

const char* kDinamica =
    "FILE,DYNAMIC\nPASSO DELLE LETTURE,0.2\n[LETTURE "
    "STRUMENTALI],\"\"\nNCOLPI,3\nNCOLPI,5\nNCOLPI,8\n";

TEST_F(FieldTestFile, KindReadingsStepAndPlace) {
  const RecordProvaPenetrometrica r = Leggi(kDinamica);
  EXPECT_EQ(r.TipoProva, 0);
  // Element 0 is a 0 that no record supplies, so three NCOLPI records give four elements, with the
  // first reading at index 1.
  EXPECT_EQ(r.Letture, (std::vector<int16_t>{0, 3, 5, 8}));
  EXPECT_FLOAT_EQ(r.PassoLetture, 0.2f);
  EXPECT_FLOAT_EQ(r.Posizione.X, 12.5f);
  EXPECT_FLOAT_EQ(r.Posizione.Y, 30.0f);
  EXPECT_EQ(r.Nome, "");
  EXPECT_EQ(r.Selezionata, 0);
  EXPECT_EQ(r.MassimoScalaImposto, "");

  // Each row is a complete file. A letture of {0} means that no reading was taken, only the
  // leading element.
  const struct {
    const char* nome;
    std::string testo;
    int32_t tipo;
    std::vector<int16_t> letture;
    std::string scala;
  } casi[] = {
      {"STATIC", "FILE, STATIC \n", 1, {0}, ""},
      {"static in lower case", "FILE,static\n", 0, {0}, ""},
      {"halves to even", "NCOLPI,2.5\nNCOLPI,3.5\nNCOLPI,7abc\nNCOLPI,x\n", 0, {0, 2, 4, 7, 0}, ""},
      {"scale not imposed", "SCALA IMPOSTA,0\nVALORE MAX SCALA IMPOSTA,50\n", 0, {0}, ""},
      {"imposed scale", "VALORE MAX SCALA IMPOSTA,50\nSCALA IMPOSTA,-1\n", 0, {0}, "50"},
      {"imposed scale of 0", "SCALA IMPOSTA,-1\nVALORE MAX SCALA IMPOSTA,0\n", 0, {0}, ""},
  };
  // In the halves row 2.5 gives 2 and 3.5 gives 4, 7abc keeps its leading 7, and x still adds a
  // reading of 0. The two scale records count together in either order: 50 is kept only with the
  // switch at -1, and a maximum of 0 leaves the text empty.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const RecordProvaPenetrometrica p = Leggi(c.testo);
    EXPECT_EQ(p.TipoProva, c.tipo);
    EXPECT_EQ(p.Letture, c.letture);
    EXPECT_EQ(p.MassimoScalaImposto, c.scala);
  }
}

TEST_F(FieldTestFile, LayersThicknessColoursAndTextures) {
  const std::string retino = dir_.path().toStdString() + "/r.bmp";
  // One letter is enough: the layer colour depends on the texture file being there, not on its
  // being a readable image.
  std::ofstream(retino) << "x";
  EsitoProvaPenetrometrica e;
  const RecordProvaPenetrometrica r = Leggi(
      "COLORE PROVA,255\nNUMERO DEGLI STRATI,3\n"
      "SPESSORE DELLO STRATO,\"1,5\"\nDESCRIZIONE DELLO STRATO, Sabbia \nPATH RETINI,manca.bmp\n"
      "SPESSORE DELLO STRATO,2\nGAMMA,19\n"
      "SPESSORE DELLO STRATO,3\nPATH RETINI," +
          retino + "\nCOLORE DELLO STRATO,0\n",
      &e);
  // A texture path that leads to no file is not a refused record; it only affects the colour of
  // the layer.
  EXPECT_TRUE(e.scartati.empty());
  EXPECT_EQ(r.ColoreProva.tipo, Variante::Intero32);
  EXPECT_EQ(r.ColoreProva.numero, 255.0);
  // Three layers and the unused element 0.
  ASSERT_EQ(r.Stratigrafia.size(), 4u);
  EXPECT_FLOAT_EQ(r.Stratigrafia[1].Spessore, 1.5f) << "a quoted decimal comma";
  EXPECT_EQ(r.Stratigrafia[1].Descrizione, "Sabbia");
  // A layer without a colour gets one from its number: red 200, green 253 and blue 2 for layer 1,
  // then green 251 and blue 4 for layer 2.
  EXPECT_EQ(r.Stratigrafia[1].Colore, 200 + 253 * 256 + 2 * 65536) << "no colour, no texture file";
  EXPECT_EQ(r.Stratigrafia[2].Colore, 200 + 251 * 256 + 4 * 65536);
  EXPECT_EQ(r.Stratigrafia[3].Colore, 0) << "a texture file that exists keeps colour 0";
  EXPECT_EQ(r.Stratigrafia[3].FileTessitura, retino);

  // Unquoted, the comma ends the value and the rest pairs with the wrong partner.
  const RecordProvaPenetrometrica s =
      Leggi("NUMERO DEGLI STRATI,1\nSPESSORE DELLO STRATO,1,5\nNCOLPI,4\n");
  // The items pair up as SPESSORE DELLO STRATO with 1, then 5 with NCOLPI, so the 4 is left
  // without its keyword and no reading is added.
  EXPECT_FLOAT_EQ(s.Stratigrafia[1].Spessore, 1.0f);
  EXPECT_EQ(s.Letture, (std::vector<int16_t>{0})) << "\"5\" took NCOLPI as its value";
}

TEST_F(FieldTestFile, RecordsItCannotTakeAreListedAndTheTestStillMade) {
  EsitoProvaPenetrometrica e;
  const RecordProvaPenetrometrica r = Leggi(
      "SPESSORE DELLO STRATO,1\nNUMERO DEGLI STRATI,1\nSPESSORE DELLO STRATO,2\n"
      "COLORE DELLO STRATO,rosso\nNCOLPI,6\n",
      &e);
  // The layer before the count is left out and begins no layer: the one after the count is
  // layer 1, as the section file of tests reads it.
  ASSERT_EQ(e.scartati.size(), 2u);
  // Lines count from 1, and the list follows the order of the file.
  EXPECT_EQ(e.scartati[0].riga, 1);
  EXPECT_EQ(e.scartati[0].chiave, "SPESSORE DELLO STRATO");
  EXPECT_EQ(e.scartati[1].riga, 4);
  EXPECT_EQ(e.scartati[1].valore, "rosso");
  // The reading after the refused colour is still taken, so one bad value does not end the
  // reading.
  EXPECT_EQ(r.Letture, (std::vector<int16_t>{0, 6}));
  ASSERT_EQ(r.Stratigrafia.size(), 2u);
  EXPECT_FLOAT_EQ(r.Stratigrafia[1].Spessore, 2.0f);
  const std::string m = MessaggioRecordScartati("x.edp", e.scartati);
  EXPECT_NE(m.find("x.edp"), std::string::npos);
  EXPECT_NE(m.find("4: COLORE DELLO STRATO = rosso"), std::string::npos);

  // Called directly, since Leggi expects the read to succeed.
  RecordProvaPenetrometrica nessuna;
  EXPECT_FALSE(
      LeggiProvaPenetrometrica(dir_.path().toStdString() + "/manca.edp", 0, 0, nessuna).letto);
}

TEST_F(FieldTestFile, ASavedProjectKeepsTheTest) {
  Progetto p;
  AzzeraProgetto(p);
  // The text sets readings, a layer and an imposed scale, so the comparison after loading has more
  // than default values to work on.
  p.ModelloSezione.ProvePenetrometriche.push_back(
      Leggi(std::string(kDinamica) + "NUMERO DEGLI STRATI,1\nSPESSORE DELLO STRATO,2\n"
                                     "SCALA IMPOSTA,-1\nVALORE MAX SCALA IMPOSTA,40\n"));
  const std::string percorso = dir_.path().toStdString() + "/p.sta";
  ASSERT_TRUE(SalvaProgetto(p, percorso));
  Progetto q;
  ASSERT_TRUE(CaricaProgetto(q, percorso));
  EXPECT_EQ(q.ModelloSezione.ProvePenetrometriche, p.ModelloSezione.ProvePenetrometriche);
}

}  // namespace
}  // namespace vardo

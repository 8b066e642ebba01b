// The readers at their limits: a DXF cut short, files whose size tempts a reader into quadratic
// work (checked here for their result; their speed is the benchmark's), counts a file cannot
// back, and the DXF writer on a full disk and over a read-only file.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/disco_pieno.h"
#include "aiuto_dxf.h"
#include "exchange/cdxf.h"
#include "exchange/importa_sezioni.h"
#include "exchange/prova_penetrometrica.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

class ReaderLimits : public test::CartellaDxf {
 protected:
  std::string File(const std::string& nome, const std::string& testo) {
    const std::string f = Percorso(nome);
    test::ScriviByte(f, testo);
    return f;
  }
  RisponditoreTest porta_;
};

const char* kLinea = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n1\n";

TEST_F(ReaderLimits, ADxfWithoutItsEndIsReadAndToldAsEndedEarly) {
  const struct {
    const char* cosa;
    std::string coda;
    bool detto;
  } casi[] = {
      {"whole", "0\nENDSEC\n0\nEOF\n", false},
      {"no EOF", "0\nENDSEC\n", true},
      {"cut after an entity", "", true},
      {"blank lines instead of the end", "\n\n  \n", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cosa);
    porta_.messaggi.clear();
    cDxf d;
    const std::string f = File("t.dxf", kLinea + c.coda);
    ASSERT_TRUE(d.LoadDXF(f));
    EXPECT_EQ(d.DXFCount(), 1);
    ASSERT_EQ(porta_.messaggi.size(), c.detto ? 1u : 0u);
    if (c.detto) {
      EXPECT_NE(porta_.messaggi[0].find("ended early"), std::string::npos) << porta_.messaggi[0];
      EXPECT_NE(porta_.messaggi[0].find(f), std::string::npos);
    }
  }
}

TEST_F(ReaderLimits, ManyBlankLinesAndManyLayersReadAsFewDo) {
  // Blank lines before the last pairs of an entity and before the end.
  std::string t = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nP\n10\n0\n20\n0\n";
  for (int i = 0; i < 20000; ++i) t += "\r\n";
  t += "10\n5\n20\n1\n0\nENDSEC\n0\nEOF\n";
  for (int i = 0; i < 20000; ++i) t += "\r\n";
  cDxf d;
  ASSERT_TRUE(d.LoadDXF(File("vuote.dxf", t)));
  EXPECT_TRUE(porta_.messaggi.empty());

  // 4,000 layers, each named again in another case with a new colour: one entry each.
  std::string l = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (int i = 0; i < 4000; ++i) l += "0\nLAYER\n2\nstrato_" + std::to_string(i) + "\n62\n1\n";
  for (int i = 0; i < 4000; ++i) l += "0\nLAYER\n2\nSTRATO_" + std::to_string(i) + "\n62\n5\n";
  l += "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  cDxf m;
  ASSERT_TRUE(m.LoadDXF(File("layer.dxf", l)));
  ASSERT_EQ(m.LayerCount(), 4000);
  std::string nome;
  int32_t colore = 0;
  int16_t visibile = 0;
  ASSERT_TRUE(m.GetLayerProperties(4000, nome, colore, visibile));
  EXPECT_EQ(nome, "strato_3999");
  EXPECT_EQ(colore, cDxf::ColorePalette(cDxf::ConvColor(5)));
}

// A count of layers a small file cannot describe used to size every test's layers (12.8 GB for
// a 36 KB file); now it is refused with a message, while a count the file backs is read.
TEST_F(ReaderLimits, StrataCountsBeyondWhatTheFileHoldsAreRefused) {
  std::string esp = "NVE,200\n";
  for (int k = 1; k <= 200; ++k)
    esp += "X," + std::to_string(k) + "\nY,1\nNUMERO DEGLI STRATI,32767\n";
  SezioneESP s;
  const EsitoSezione e = LeggiSezioneESP(File("grande.esp", esp), '.', s);
  EXPECT_FALSE(e.letto);
  EXPECT_NE(e.errore.find("32767"), std::string::npos) << e.errore;

  RecordProvaPenetrometrica prova;
  const EsitoProvaPenetrometrica p = LeggiProvaPenetrometrica(
      File("grande.edp", "FILE,DYNAMIC\nNUMERO DEGLI STRATI,32767\n"), 0, 0, prova);
  EXPECT_FALSE(p.letto);
  EXPECT_NE(p.errore.find("32767"), std::string::npos) << p.errore;

  // Counts the file backs, declared again and again: the last one sizes the test, and each
  // declaration starts its layers afresh, so no layer record is refused.
  std::string buono =
      "NVE,1\nX,1\nY,1\nNUMERO DEGLI STRATI,2\nSPESSORE DELLO STRATO,1.5\nSPESSORE DELLO "
      "STRATO,2.5\n";
  for (int i = 0; i < 2000; ++i) buono += "NUMERO DEGLI STRATI,40\nSPESSORE DELLO STRATO,1\n";
  buono += "NUMERO DEGLI STRATI,2\n";
  SezioneESP b;
  const EsitoSezione eb = LeggiSezioneESP(File("buono.esp", buono), '.', b);
  ASSERT_TRUE(eb.letto) << eb.errore;
  ASSERT_EQ(b.Prove.size(), 2u);  // from element 0
  ASSERT_EQ(b.Prove[1].Stratigrafia.size(), 3u);
  EXPECT_EQ(b.Prove[1].Stratigrafia[2].Spessore, 0.0f);  // emptied by the declarations after it
  EXPECT_TRUE(b.Scartati.empty());
  // A test may declare a few layers it does not describe: they stay empty.
  RecordProvaPenetrometrica poche;
  ASSERT_TRUE(
      LeggiProvaPenetrometrica(File("poche.edp", "NUMERO DEGLI STRATI,5\n"), 0, 0, poche).letto);
  EXPECT_EQ(poche.Stratigrafia.size(), 6u);
}

TEST_F(ReaderLimits, TheDxfWriterRefusesAFullDiskAndAReadOnlyFile) {
  test::DiscoPieno disco;
  if (!disco.Pronto()) GTEST_SKIP() << disco.Motivo();
  disco.Scrivi("vecchio.dxf", "old");
  disco.Scrivi("sola.dxf", "old");
  ::chmod(disco.Percorso("sola.dxf").c_str(), 0444);
  disco.Riempi();
  cDxf w;
  if (w.Apri(disco.Percorso("vecchio.dxf"))) {
    for (int i = 0; i < 5000; ++i) w.Linea("1", 0, 0, static_cast<float>(i), 1, 0);
    EXPECT_FALSE(w.Chiudi());
  }
  EXPECT_EQ(disco.Leggi("vecchio.dxf"), "old");
  porta_.messaggi.clear();
  EXPECT_FALSE(w.Apri(disco.Percorso("sola.dxf")));
  ASSERT_EQ(porta_.messaggi.size(), 1u);
  EXPECT_NE(porta_.messaggi[0].find("read-only"), std::string::npos) << porta_.messaggi[0];
  EXPECT_EQ(disco.Leggi("sola.dxf"), "old");
  EXPECT_EQ(disco.Temporanei(), 0);
}

}  // namespace
}  // namespace vardo

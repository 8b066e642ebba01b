// The VKB keyword file and the Termola foundation file read into a fresh project, in metres
// and tonnes, with their faults: short profiles, missing water, a water table the analysis
// must use at once and files cut short.
#include <fstream>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/file_scambio.h"
#include "engine/modello_analisi.h"
#include "engine/servizi_sezione.h"
#include "exchange/importa_scambio.h"
#include "fixture_scambio.h"
#include "model/array_util.h"
#include "model/progetto.h"
#include "model/unita.h"

namespace vardo {
namespace {

using test::MetriTonnellate;

using test::FileTermola;
using test::FileVKB;
using test::kProfiloVKB;
using test::OpzioniTermola;

using KeysFile = test::FileScambio;

// The first match is replaced in a copy of the text. When da does not occur, find gives npos and
// replace throws std::out_of_range, so a case whose pattern has drifted from the fixture's text
// stops the test instead of quietly running on an unchanged file.
std::string Sostituito(std::string s, const std::string& da, const std::string& a) {
  return s.replace(s.find(da), da.size(), a);
}

TEST_F(KeysFile, VkbKeywordsProfileWaterAndGrid) {
  Progetto p = Nuovo();
  p.StratiTerreno[1].RocciaA = 7.0f;  // a field the file does not set stays
  p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
  ASSERT_TRUE(LeggiFileVKB(Scrivi("a.VKBTOVARDO", FileVKB()), p, MetriTonnellate()).riuscito);
  const RecordModelloSezione& m = p.ModelloSezione;
  EXPECT_EQ(m.IndiceNormativa, 5.0f);
  EXPECT_EQ(m.MetodoCalcolo, 2);
  EXPECT_EQ(m.TipoSuperficie, 1);
  EXPECT_EQ(m.SceltaAngoloAttrito, 1);
  EXPECT_FLOAT_EQ(m.AccelerazioneMaxSuG, 0.25f);
  EXPECT_FLOAT_EQ(m.CoefficienteSismicoKh, 0.1f);
  EXPECT_FLOAT_EQ(m.CoefficienteSismicoKv, 0.05f);
  ASSERT_EQ(m.LineeSezione.size(), 1u);
  ASSERT_EQ(m.LineeSezione[0].NumeroVertici, 4);
  // Slot 0 of Vertici is a placeholder, so point i of these arrays is compared with Vertici[i +
  // 1].
  const float xs[] = {50, 60, 70, 90}, ys[] = {50, 50, 60, 60};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(m.LineeSezione[0].Vertici[i + 1].X, xs[i]);
    EXPECT_FLOAT_EQ(m.LineeSezione[0].Vertici[i + 1].Y, ys[i]);
  }
  // The comparison takes in slot 0 as well: the terrain profile must be a full copy of the first
  // section line, not just the same points.
  EXPECT_EQ(m.ProfiloTerreno, m.LineeSezione[0].Vertici);
  // The expected grid is centred on the third vertex (70, 60) and is a third of the profile's
  // width: (90 - 50) / 3 = 13.333, so X runs from 70 - 6.667 to 70 + 6.667. Y starts 2 m above
  // that vertex, at 62, and rises by the same 13.333 to 75.333.
  EXPECT_NEAR(m.DatiMaglia.MagliaXMin, 63.333f, 1e-3);
  EXPECT_NEAR(m.DatiMaglia.MagliaXMax, 76.667f, 1e-3);
  EXPECT_NEAR(m.DatiMaglia.MagliaYMin, 62.0f, 1e-4);
  EXPECT_NEAR(m.DatiMaglia.MagliaYMax, 75.333f, 1e-3);

  ASSERT_EQ(p.StratiTerreno.size(), 2u);
  const RecordStrato& s = p.StratiTerreno[1];
  // 0.10197 turns kilonewtons into tonnes, so 18 becomes 1.83546. The tolerance of 1e-5 means the
  // numbers are kept here without rounding, unlike those of the Termola reader.
  EXPECT_NEAR(s.PesoUnita, 18 * 0.10197, 1e-5);
  EXPECT_NEAR(s.PesoSaturo, 20 * 0.10197, 1e-5);
  EXPECT_FLOAT_EQ(s.AngoloPicco, 30.0f) << "lower-case phi is no keyword";
  EXPECT_FLOAT_EQ(s.AngoloAttrito, 30.0f);
  EXPECT_NEAR(s.Coesione, 2.0394, 1e-5);
  EXPECT_NEAR(s.CoesioneNonDrenata, 50.5 * 0.10197, 1e-5) << "a decimal comma reads too";
  EXPECT_FLOAT_EQ(s.Permeabilita, 0.00002f) << "the later of PERKX and PERKY wins";
  EXPECT_FLOAT_EQ(s.RocciaA, 7.0f);
  EXPECT_EQ(s.Attivo, kVero);
  // The layer's values are also held as texts, which must follow the numbers: t[2] repeats
  // Coesione, t[4] the angle and t[7] Permeabilita. A reader that set just the numbers would leave
  // these stale.
  const auto& t = p.TestiStrati[1].Testi;
  EXPECT_EQ(t[2], "2.0394");
  EXPECT_EQ(t[4], "30");
  EXPECT_EQ(t[7], "2e-05");

  // Slot 0 is a placeholder here too, so a size of 2 means one water table, and FaldaAttiva holds
  // its index.
  ASSERT_EQ(p.Falde.size(), 2u);
  EXPECT_EQ(p.Falde[1].NumeroVertici, 2);
  EXPECT_FLOAT_EQ(p.Falde[1].Vertici[2].Y, 55.0f);
  EXPECT_EQ(p.FaldaAttiva, 1);

  // Read again into the same project: the file's vertices replace, they do not add up.
  const RecordModelloSezione prima = p.ModelloSezione;
  // Whole records are compared after the second read, so a second water table added to Falde would
  // fail as surely as doubled vertices.
  const auto falde = p.Falde;
  ASSERT_TRUE(LeggiFileVKB(Scrivi("a.VKBTOVARDO", FileVKB()), p, MetriTonnellate()).riuscito);
  EXPECT_EQ(p.ModelloSezione, prima);
  EXPECT_EQ(p.Falde, falde);
}

TEST_F(KeysFile, VkbWithoutWaterShortProfilesAndCutRecords) {
  {
    SCOPED_TRACE("no water records");
    Progetto p = Nuovo();
    ASSERT_TRUE(LeggiFileVKB(Scrivi("n.VKBTOVARDO", FileVKB(kProfiloVKB, "")), p, MetriTonnellate())
                    .riuscito);
    // An upper bound of 0 leaves just the placeholder slot, and FaldaAttiva 0 then stands for no
    // active water table.
    EXPECT_EQ(UBound(p.Falde), 0);
    EXPECT_EQ(p.FaldaAttiva, 0);
    // The default file, which has water records, leaves this same layer active in the test above;
    // without them it stays inactive.
    EXPECT_EQ(p.StratiTerreno[1].Attivo, kFalso);
  }
  {
    SCOPED_TRACE("a two-vertex profile puts the grid over its last vertex");
    Progetto p = Nuovo();
    ASSERT_TRUE(LeggiFileVKB(Scrivi("d.VKBTOVARDO", FileVKB("VERTEXSEC,0,0\nVERTEXSEC,30,6\n")), p,
                             MetriTonnellate())
                    .riuscito);
    // The expected values put the file's (30, 6) at (80, 56). A third of the 30 m width is 10, so
    // X runs from 75 to 85, and Y starts at 56 + 2 = 58.
    EXPECT_FLOAT_EQ(p.ModelloSezione.DatiMaglia.MagliaXMin, 75.0f);
    EXPECT_FLOAT_EQ(p.ModelloSezione.DatiMaglia.MagliaXMax, 85.0f);
    EXPECT_FLOAT_EQ(p.ModelloSezione.DatiMaglia.MagliaYMin, 58.0f);
  }
  {
    SCOPED_TRACE("the 2 m above the reference vertex in centimetres");
    Progetto p = Nuovo();
    UnitaVisualizzazione cm = MetriTonnellate();
    // Lengths are held in units of 0.01 m, so the 62 m of the default file's grid must come out as
    // 62 / 0.01 = 6200. Adding a bare 2 after the conversion would give 6002.
    cm.FattoreLunghezze = 0.01f;
    ASSERT_TRUE(LeggiFileVKB(Scrivi("c.VKBTOVARDO", FileVKB()), p, cm).riuscito);
    EXPECT_NEAR(p.ModelloSezione.DatiMaglia.MagliaYMin, 6200.0f, 0.1f);
  }
  const struct {
    const char* nome;
    std::string testo;
  } rifiuti[] = {
      {"a record cut short at the end", FileVKB() + "KH,0.3"},
      {"no profile vertex", FileVKB("")},
  };
  for (const auto& c : rifiuti) {
    SCOPED_TRACE(c.nome);
    Progetto p = Nuovo();
    const EsitoImportazione e = LeggiFileVKB(Scrivi("r.VKBTOVARDO", c.testo), p, MetriTonnellate());
    EXPECT_FALSE(e.riuscito);
    // rfind with position 0 can match at the start alone, so this checks that the reported
    // position begins with "item".
    EXPECT_EQ(e.posizione.rfind("item", 0), 0u) << e.posizione;
  }
}

TEST_F(KeysFile, TermolaLayersWaterOutlineLoadProfileAndGrid) {
  Progetto p = Nuovo();
  ASSERT_TRUE(
      LeggiFileTermola(Scrivi("a.TERMOLATOVARDO", FileTermola()), p, MetriTonnellate()).riuscito);
  ASSERT_EQ(p.StratiTerreno.size(), 3u);
  const RecordStrato& s = p.StratiTerreno[1];
  // The expected values are rounded to two decimals: 18 × 0.10197 = 1.83546 is stored as 1.84, and
  // a cohesion of 10 as 1.02. EXPECT_FLOAT_EQ allows a few units in the last place, so the
  // unrounded product would fail.
  EXPECT_FLOAT_EQ(s.PesoUnita, 1.84f);
  EXPECT_FLOAT_EQ(s.PesoSaturo, 2.04f);
  EXPECT_FLOAT_EQ(s.Coesione, 1.02f);
  EXPECT_FLOAT_EQ(s.CoesioneNonDrenata, 5.1f);
  EXPECT_FLOAT_EQ(s.AngoloPicco, 30.0f);
  EXPECT_FLOAT_EQ(s.AngoloAttrito, 30.0f);
  EXPECT_EQ(s.Colore, 255);
  EXPECT_EQ(s.Descrizione, "Sabbia");
  EXPECT_EQ(s.Attivo, kVero);
  EXPECT_EQ(p.StratiTerreno[2].FileTessitura, "r.bmp");
  const auto& t = p.TestiStrati[1].Testi;
  EXPECT_EQ(t[0], "1.84");
  EXPECT_EQ(t[2], "1.02");
  EXPECT_EQ(t[6], "30");
  EXPECT_EQ(t[7], "Sabbia");

  const RecordModelloSezione& m = p.ModelloSezione;
  ASSERT_EQ(m.LineeSezione.size(), 2u);
  EXPECT_EQ(m.LineeSezione[0].NumeroVertici, 3);
  EXPECT_FLOAT_EQ(m.LineeSezione[0].Vertici[3].Y, 4.0f);
  EXPECT_EQ(m.LineeSezione[1].NumeroVertici, 2);
  EXPECT_FLOAT_EQ(m.LineeSezione[1].Vertici[2].Y, -6.0f);
  EXPECT_EQ(m.ProfiloTerreno, m.LineeSezione[0].Vertici);
  EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaXMin, 5.0f);
  EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaXMax, 35.0f);
  EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaYMin, 4.0f);
  EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaYMax, 9.0f);

  // Three outline points follow the placeholder slot, (10, 0), (12, 0) and (12, -1), so index 3 is
  // the last of them.
  ASSERT_EQ(p.OperaImportataX.size(), 4u);
  EXPECT_FLOAT_EQ(p.OperaImportataX[3], 12.0f);
  EXPECT_FLOAT_EQ(p.OperaImportataY[3], -1.0f);
  // The load starts at the first outline point; its end lies along the profile held before
  // the file's own, which a new project does not have: B to the right at the same height.
  ASSERT_EQ(p.CarichiDistribuiti.size(), 2u);
  const RecordCaricoDistribuito& c = p.CarichiDistribuiti[1];
  EXPECT_FLOAT_EQ(c.Q, 10.2f);
  EXPECT_FLOAT_EQ(c.L, 2.0f);
  EXPECT_FLOAT_EQ(c.Inizio.X, 10.0f);
  EXPECT_FLOAT_EQ(c.Fine.X, 12.0f);
  EXPECT_FLOAT_EQ(c.Fine.Y, 0.0f);

  EXPECT_EQ(m.FaldaCorrente.NumeroVertici, 2);
  EXPECT_FLOAT_EQ(m.FaldaCorrente.Vertici[2].Y, -2.0f);
  ASSERT_EQ(p.Falde.size(), 2u);
  // The imported water is held twice, as the section's current table and as entry 1 of the
  // project's list. The two must agree, since FaldaAttiva points into the list.
  EXPECT_EQ(p.Falde[1], m.FaldaCorrente);
  EXPECT_EQ(p.FaldaAttiva, 1);
  EXPECT_EQ(m.MetodoCalcolo, Nuovo().ModelloSezione.MetodoCalcolo) << "the method is the project's";

  // The analysis runs on the imported water at once, not after a save and reload.
  p.ModelloSezione.DatiMaglia.MagliaNumX = p.ModelloSezione.DatiMaglia.MagliaNumY = 10;
  // The model is prepared straight from the imported project; the 10 by 10 grid count set above is
  // the one thing added by hand.
  Flag svaso = kFalso;
  ModelloAnalisi a;
  ASSERT_TRUE(PreparaModello(p, {}, {}, ServiziSezioneProgetto(), svaso, a));
  EXPECT_EQ(a.TipoAcquaModello, "F");
}

TEST_F(KeysFile, TermolaCountsLoadsAndRefusals) {
  {
    SCOPED_TRACE("one layer: no boundary, the heading still read");
    OpzioniTermola o;
    o.strati = "1\n18,20,30,10,50,255,\"\",\"Sabbia\"\n";
    o.confini = "[Confini]\n";
    Progetto p = Nuovo();
    ASSERT_TRUE(LeggiFileTermola(Scrivi("u.TERMOLATOVARDO", FileTermola(o)), p, MetriTonnellate())
                    .riuscito);
    EXPECT_EQ(p.ModelloSezione.LineeSezione.size(), 1u);
    // With the heading gone the read must fail, even though a single layer has no boundary to list
    // under it.
    o.confini = "";
    EXPECT_FALSE(LeggiFileTermola(Scrivi("u.TERMOLATOVARDO", FileTermola(o)), p, MetriTonnellate())
                     .riuscito);
  }
  for (const char* conto : {"0", "3"}) {
    SCOPED_TRACE(std::string("water count ") + conto);
    OpzioniTermola o;
    // Two points follow whatever the count says. A count of 0 must ignore them and still succeed,
    // and a count of 3 must settle for the two that are there.
    o.falda = std::string(conto) + "\n0,-3\n40,-2\n";
    Progetto p = Nuovo();
    p.ModelloSezione.FaldaCorrente.Vertici = {{}, {1, 1}};
    ASSERT_TRUE(LeggiFileTermola(Scrivi("f.TERMOLATOVARDO", FileTermola(o)), p, MetriTonnellate())
                    .riuscito);
    const RecordFalda& f = p.ModelloSezione.FaldaCorrente;
    if (std::string(conto) == "0") {
      EXPECT_EQ(f.NumeroVertici, 0);
      // After a count of 0, Vertici still holds old points, so code using the water table must go
      // by NumeroVertici and not by the vector's size.
      EXPECT_EQ(f.Vertici.size(), 2u) << "the former vertices stay";
      EXPECT_EQ(p.FaldaAttiva, 0);
    } else {
      EXPECT_EQ(f.NumeroVertici, 2) << "the count of the points stored";
      EXPECT_EQ(f.Vertici.size(), 3u);
    }
  }
  {
    SCOPED_TRACE("q = 0 keeps the former loads");
    OpzioniTermola o;
    o.carico = "0,2\n";
    Progetto p = Nuovo();
    // Redim takes the upper bound, so this makes slots 0 to 2, that is, two loads. A file with a
    // non-zero load leaves a size of 2 instead, as the test above shows.
    Redim(p.CarichiDistribuiti, 2);
    p.CarichiDistribuiti[2].Q = 3.0f;
    ASSERT_TRUE(LeggiFileTermola(Scrivi("q.TERMOLATOVARDO", FileTermola(o)), p, MetriTonnellate())
                    .riuscito);
    ASSERT_EQ(p.CarichiDistribuiti.size(), 3u);
    EXPECT_FLOAT_EQ(p.CarichiDistribuiti[2].Q, 3.0f);
  }
  {
    SCOPED_TRACE("the load's end follows the profile held before the file's");
    Progetto p = Nuovo();
    // This profile rises 10 over 20, a slope of 0.5. The load starts at (10, 0) and is 2 long, so
    // its end is at (12, 0 + 2 × 0.5) = (12, 1): it takes the slope of the profile, not its height
    // of 6 at x = 12. The file's own profile is flat there and would give 0.
    p.ModelloSezione.LineeSezione[0].Vertici = {{}, {0, 0}, {20, 10}};
    p.ModelloSezione.LineeSezione[0].NumeroVertici = 2;
    ASSERT_TRUE(
        LeggiFileTermola(Scrivi("l.TERMOLATOVARDO", FileTermola()), p, MetriTonnellate()).riuscito);
    EXPECT_FLOAT_EQ(p.CarichiDistribuiti[1].Fine.X, 12.0f);
    EXPECT_FLOAT_EQ(p.CarichiDistribuiti[1].Fine.Y, 1.0f);
  }
  // Four of the refused files differ from this accepted text by one change, so the refusal can be
  // laid to that change. The replaced passages must match the fixture's text to the letter, or
  // Sostituito throws.
  const std::string intero = FileTermola();
  const struct {
    const char* nome;
    std::string testo;
  } rifiuti[] = {
      {"cut in the boundaries", intero.substr(0, intero.size() - 6)},
      {"a text for a number", Sostituito(intero, "18,20", "\"x\",20")},
      {"no layer", "\"T\",\"S\"\n0\n"},
      {"a load with no outline point",
       Sostituito(intero, "[Opera]\n3\n10,0\n12,0\n12,-1\n", "[Opera]\n0\n")},
      {"a profile without vertices",
       Sostituito(intero, "[Profilo]\n3\n0,0\n20,0\n40,4\n", "[Profilo]\n0\n")},
  };
  for (const auto& c : rifiuti) {
    SCOPED_TRACE(c.nome);
    Progetto p = Nuovo();
    const EsitoImportazione e =
        LeggiFileTermola(Scrivi("r.TERMOLATOVARDO", c.testo), p, MetriTonnellate());
    EXPECT_FALSE(e.riuscito);
    EXPECT_EQ(e.posizione.rfind("item", 0), 0u) << e.posizione;
  }
}

}  // namespace
}  // namespace vardo

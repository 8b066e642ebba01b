/*
 * Checks the rock layer grid from loading to saving. Loading makes one row per layer behind a
 * heading row and notes in each row which stored layer it came from; delete, insert and paste then
 * move whole rows, and saving uses that note to fetch the fields the grid does not show. A save
 * returns 0 when it stored the grid, or the number of the first bad row when it stored nothing.
 * The last test covers the Hoek-Brown table, whose cells are texts that are split into values
 * again.
 */
#include "soils/salva_dati_roccia.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "fixture_roccia.h"
#include "model/array_util.h"
#include "model/numeri.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

// Loads with the usual number of spare rows and a decimal point, so the texts do not depend on the
// system's locale.
GrigliaRoccia Carica(const Progetto& p) { return CaricaGrigliaRoccia(p, kRigheScortaRoccia, '.'); }
// Row 0 is the heading, so row r is layer r as long as no row was moved.
std::string& Cella(GrigliaRoccia& g, int r, int c) {
  return g[static_cast<std::size_t>(r)].Testi[static_cast<std::size_t>(c)];
}

TEST(GrigliaRoccia, LoadingWritesEveryLayerInShortestFormAndKeepsSpareRows) {
  Progetto p = test::ProgettoTreStratiRoccia();
  p.StratiTerreno[2].FileTessitura = "/non/esiste/roccia.bmp";
  const GrigliaRoccia g = CaricaGrigliaRoccia(p, 20, ',');
  // The heading, three layers and 20 spare rows.
  ASSERT_EQ(g.size(), 1u + 3u + 20u);
  const RigaGrigliaRoccia& r = g[1];
  EXPECT_EQ(r.Testi[kRocNumero], "1");
  // Shortest form means that the float nearest 2.6 is not written out with its stray digits; the
  // comma comes from the last argument of the load.
  EXPECT_EQ(r.Testi[kRocPeso], "2,6");
  EXPECT_EQ(r.Testi[kRocA], "0,6");
  EXPECT_EQ(r.Testi[kRocT], "-0,01");
  EXPECT_EQ(r.Testi[kRocSigmaC], "1000");
  EXPECT_EQ(r.Testi[kRocDescrizione], "Sabbia");
  EXPECT_EQ(r.ColoreSfondo, 0x0080FF);
  // Names the stored layer behind the row. Saving relies on it once rows have been moved.
  EXPECT_EQ(r.StratoOrigine, 1);
  // A texture whose file is missing keeps its path; the swatch says it is missing.
  EXPECT_EQ(g[2].Testi[kRocTexture], "/non/esiste/roccia.bmp");
  EXPECT_EQ(g[2].Testi[kRocCampione], TestoTextureMancante());
  EXPECT_EQ(ContaStratiRoccia(g), 3);
  EXPECT_EQ(ContaRigheRoccia(g), 3);
  // Regression: opening and confirming dropped a texture whose file was not found.
  EXPECT_EQ(SalvaDatiRoccia(p, g), 0);
  EXPECT_EQ(p.StratiTerreno[2].FileTessitura, "/non/esiste/roccia.bmp");
}

// The layer count stops at the first row whose number reads as zero, here row 2, and text such as
// "x" would read as zero too. The row count goes by the text being there, so it runs through row
// 3.
TEST(GrigliaRoccia, TheTwoCountsDifferOnAZeroNumber) {
  GrigliaRoccia g(6);
  Cella(g, 1, kRocNumero) = "1";
  Cella(g, 2, kRocNumero) = "0";
  Cella(g, 3, kRocNumero) = "x";
  EXPECT_EQ(ContaStratiRoccia(g), 1);
  EXPECT_EQ(ContaRigheRoccia(g), 3);
}

// Each case edits row 2 of the three layers and saves.
struct CasoSalva {
  const char* nome;
  int colonna;
  const char* testo;
  int rigaErrata;  // 0: stored
};

// GoogleTest finds this by the namespace of the parameter's type and prints the case name instead
// of raw bytes, so it must stay in the same namespace as CasoSalva.
void PrintTo(const CasoSalva& c, std::ostream* os) { *os << c.nome; }

class RockSave : public ::testing::TestWithParam<CasoSalva> {};

TEST_P(RockSave, StoresSoundRowsAndStopsAtTheFirstBadOneStoringNothing) {
  const CasoSalva& c = GetParam();
  Progetto p = test::ProgettoTreStratiRoccia();
  const Progetto prima = p;
  GrigliaRoccia g = Carica(p);
  Cella(g, 2, c.colonna) = c.testo;
  // Row 1 is sound and comes before the edited row. When row 2 is refused, this change must not
  // have been stored either, which shows that the rows are checked before anything is written.
  Cella(g, 1, kRocDescrizione) = "  Calcare  ";
  EXPECT_EQ(SalvaDatiRoccia(p, g), c.rigaErrata) << c.nome;
  if (c.rigaErrata != 0) {
    EXPECT_TRUE(p.StratiTerreno == prima.StratiTerreno) << c.nome;
    EXPECT_EQ(p.ProgettoModificato, kFalso) << c.nome;
    return;
  }
  // Stops the test if the count is wrong, as the lines below index layers 1 to 3.
  ASSERT_EQ(UBound(p.StratiTerreno), 3);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(p.StratiTerreno[1].Descrizione, "Calcare");
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(p.StratiTerreno[static_cast<std::size_t>(k)].Attivo, kVero);
  const RecordStrato& s = p.StratiTerreno[2];
  // The expected value comes from the same number reading, so "2,7" and "2.7" share the check in
  // the switch.
  const float v = static_cast<float>(ValoreNumerico(c.testo));
  switch (c.colonna) {
    case kRocPeso:
      EXPECT_FLOAT_EQ(s.PesoUnita, v);
      break;
    case kRocA:
      EXPECT_FLOAT_EQ(s.RocciaA, v);
      break;
    case kRocB:
      EXPECT_FLOAT_EQ(s.RocciaB, v);
      break;
    case kRocT:
      EXPECT_FLOAT_EQ(s.RocciaT, v);
      break;
    case kRocSigmaC:
      EXPECT_FLOAT_EQ(s.RocciaSigmaC, v);
      break;
    default:
      break;
  }
  // Fields the grid does not show stay with the layer.
  EXPECT_FLOAT_EQ(s.Coesione, prima.StratiTerreno[2].Coesione);
}

// Weight, A, B and sigma have to be above zero, and text that is no number is refused like a zero.
// T may be zero or negative, as it is in rock with tension.
INSTANTIATE_TEST_SUITE_P(
    Cases, RockSave,
    ::testing::Values(CasoSalva{"comma", kRocPeso, "2,7", 0},
                      CasoSalva{"point", kRocPeso, "2.7", 0}, CasoSalva{"T zero", kRocT, "0", 0},
                      CasoSalva{"T negative", kRocT, "-0.5", 0}, CasoSalva{"A zero", kRocA, "0", 2},
                      CasoSalva{"B zero", kRocB, "0", 2}, CasoSalva{"A text", kRocA, "abc", 2},
                      CasoSalva{"weight zero", kRocPeso, "0", 2},
                      CasoSalva{"weight negative", kRocPeso, "-2.5", 2},
                      CasoSalva{"sigma zero", kRocSigmaC, "0", 2},
                      CasoSalva{"sigma negative", kRocSigmaC, "-10", 2}),
    [](const auto& i) {
      // GoogleTest accepts only letters, digits and underscores in a test name, so the blanks are
      // replaced.
      std::string n = i.param.nome;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(RockSave, AFirstRowWithoutNumberEmptiesTheListAndKeepsTheLines) {
  Progetto p = test::ProgettoTreStratiRoccia();
  GrigliaRoccia g = Carica(p);
  Cella(g, 1, kRocNumero) = "";
  // A grid without layers is a valid one, so this is no refusal: layers and texts shrink to their
  // unused element 0 while the two section lines stay.
  EXPECT_EQ(SalvaDatiRoccia(p, g), 0);
  EXPECT_EQ(UBound(p.StratiTerreno), 0);
  EXPECT_EQ(UBound(p.TestiStrati), 0);
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 2);
}

TEST(RockSave, TextureOrColourAndSixtyLayersRoundTrip) {
  Progetto p = test::ProgettoTreStratiRoccia();
  // Sixty layers behind the unused element 0. The texts run parallel to the layers and need the
  // same length.
  p.StratiTerreno.resize(61);
  p.TestiStrati.resize(61);
  for (int k = 4; k <= 60; ++k) {
    RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(k)];
    s = p.StratiTerreno[1];
    // A quarter is exact in a float, so the value survives the trip through text and tells the
    // layers apart.
    s.RocciaSigmaC = static_cast<float>(k) + 0.25f;
    s.Descrizione = "Strato " + std::to_string(k);
  }
  p.StratiTerreno[3].FileTessitura = VARDO_DATA_DIR "/Textures/Rocks/1_limestone.bmp";
  // Saving marks the layers active. They are set so beforehand, or the comparison of the whole
  // list would fail on that field alone.
  for (auto& s : p.StratiTerreno) s.Attivo = kVero;
  const auto prima = p.StratiTerreno;
  GrigliaRoccia g = Carica(p);
  ASSERT_EQ(ContaStratiRoccia(g), 60);
  EXPECT_EQ(SalvaDatiRoccia(p, g), 0);
  ASSERT_EQ(UBound(p.StratiTerreno), 60);
  EXPECT_TRUE(p.StratiTerreno == prima);
  // A line lies between two neighbouring layers, so there is one fewer than layers.
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 59);
  EXPECT_EQ(UBound(p.ModelloSezione.PoligoniStrati), 60);
  EXPECT_EQ(UBound(p.TestiStrati), 60);

  // A colour row forgets its texture; a texture row keeps its former colour.
  g = Carica(p);
  g[3].Testi[kRocTexture] = "";
  g[3].ColoreSfondo = 0x123456;
  g[1].Testi[kRocTexture] = " /tmp/x.bmp ";
  g[1].ColoreSfondo = 0x654321;
  // Row 3 has no texture any more, so its new colour is stored. Row 1 has one, so its path is
  // stored trimmed and the colour set in the row is ignored.
  EXPECT_EQ(SalvaDatiRoccia(p, g), 0);
  EXPECT_EQ(p.StratiTerreno[3].FileTessitura, "");
  EXPECT_EQ(p.StratiTerreno[3].Colore, 0x123456);
  EXPECT_EQ(p.StratiTerreno[1].FileTessitura, "/tmp/x.bmp");
  EXPECT_EQ(p.StratiTerreno[1].Colore, prima[1].Colore);
}

// Regression: rows moved by delete and insert left the hidden fields, texts and DEM data with
// the record position, so a layer took another layer's cohesion.
TEST(RockRows, DeleteMovesEverythingOfTheLayerAndTheLinesLoseTheirLast) {
  Progetto p = test::ProgettoTreStratiRoccia();
  const Progetto prima = p;
  GrigliaRoccia g = Carica(p);
  // Deletes one row from row 2 on. The third layer moves up and takes number 2, but its origin
  // still points to stored layer 3, from which the cohesion, texts and DEM data checked below are
  // fetched.
  CancellaStratiRoccia(g, 2, 1);
  EXPECT_EQ(Cella(g, 2, kRocNumero), "2");
  EXPECT_EQ(Cella(g, 2, kRocDescrizione), "Argilla");
  EXPECT_EQ(g[2].ColoreSfondo, 0xC08040);
  EXPECT_EQ(Cella(g, 3, kRocNumero), "");
  EXPECT_EQ(SalvaDatiRoccia(p, g), 0);
  ASSERT_EQ(UBound(p.StratiTerreno), 2);
  const RecordStrato& s = p.StratiTerreno[2];
  EXPECT_FLOAT_EQ(s.Coesione, prima.StratiTerreno[3].Coesione);
  EXPECT_FLOAT_EQ(s.PesoSaturo, prima.StratiTerreno[3].PesoSaturo);
  EXPECT_EQ(s.DatiAggiuntivi, prima.StratiTerreno[3].DatiAggiuntivi);
  EXPECT_FLOAT_EQ(s.RocciaSigmaC, 3000.0f);
  EXPECT_EQ(p.TestiStrati[2].Testi[9], "nota 3");
  EXPECT_FLOAT_EQ(p.ParametriDEMStrati[2].Coesione[1], 30.0f);
  ASSERT_EQ(UBound(p.ModelloSezione.LineeSezione), 1);
  EXPECT_TRUE(p.ModelloSezione.LineeSezione[1] == prima.ModelloSezione.LineeSezione[1]);
}

TEST(RockRows, InsertedRowsAreNumberedAndEmptySoASaveStopsAtTheFirst) {
  Progetto p = test::ProgettoTreStratiRoccia();
  GrigliaRoccia g = Carica(p);
  // Two rows go in at row 2, so Limo moves from 2 to 4 and Argilla from 3 to 5, keeping their
  // origins. The new rows have origin 0, meaning no stored layer.
  InserisciStratiRoccia(g, 2, 2);
  EXPECT_EQ(Cella(g, 2, kRocNumero), "2");
  EXPECT_EQ(Cella(g, 3, kRocPeso), "");
  EXPECT_EQ(Cella(g, 4, kRocDescrizione), "Limo");
  EXPECT_EQ(Cella(g, 5, kRocNumero), "5");
  EXPECT_EQ(g[4].StratoOrigine, 2);
  EXPECT_EQ(g[2].StratoOrigine, 0);
  // The new row 2 has a number but no weight, so it counts as a layer and is refused.
  EXPECT_EQ(SalvaDatiRoccia(p, g), 2);
  EXPECT_EQ(UBound(p.StratiTerreno), 3) << "nothing stored";

  // The grid grows past its spare rows rather than refusing.
  GrigliaRoccia piena = Carica(p);
  const std::size_t righe = piena.size();
  // Asks for as many new rows as the grid has in total, which the spare rows cannot take.
  InserisciStratiRoccia(piena, 1, static_cast<int>(righe));
  EXPECT_EQ(ContaRigheRoccia(piena), 3 + static_cast<int>(righe));
  EXPECT_GT(piena.size(), righe);
}

TEST(RockRows, PastingARememberedLayerTwiceCopiesItsTextsAndSwatch) {
  Progetto p = test::ProgettoTreStratiRoccia();
  GrigliaRoccia g = Carica(p);
  // Copies row 1 into row 4, the first free one; pasting into row 5 next keeps the numbering
  // without a gap, so both count as layers.
  IncollaStratoRoccia(g, 1, 4);
  IncollaStratoRoccia(g, 1, 5);
  for (int r : {4, 5}) {
    EXPECT_EQ(Cella(g, r, kRocNumero), std::to_string(r));
    EXPECT_EQ(Cella(g, r, kRocSigmaC), "1000");
    EXPECT_EQ(g[static_cast<std::size_t>(r)].ColoreSfondo, 0x0080FF);
    EXPECT_EQ(g[static_cast<std::size_t>(r)].StratoOrigine, 0) << "a new layer of its own";
  }
  EXPECT_EQ(SalvaDatiRoccia(p, g), 0);
  ASSERT_EQ(UBound(p.StratiTerreno), 5);
  EXPECT_FLOAT_EQ(p.StratiTerreno[5].RocciaSigmaC, 1000.0f);
  // Only what the grid shows is copied. With origin 0 there is no stored layer to take the hidden
  // cohesion from, so it stays 0.
  EXPECT_FLOAT_EQ(p.StratiTerreno[5].Coesione, 0.0f);
}

TEST(RockRows, CopiedStratigraphyHasEveryRowAndCell) {
  const GrigliaRoccia g = Carica(test::ProgettoTreStratiRoccia());
  const std::string t = TestoStratigrafiaRoccia(g);
  // A carriage return stands before each row and the heading is left out, hence one less than the
  // grid's size.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\r'), static_cast<long>(g.size()) - 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), '\t'),
            (static_cast<long>(g.size()) - 1) * kColonneGrigliaRoccia);
  // A search from the end limited to position 0 asks whether the text starts this way. The tab
  // right after the return belongs to the empty first column.
  EXPECT_EQ(t.rfind("\r\t1\t2.6\t\t0.6\t", 0), 0u);
}

TEST(HoekBrownTable, CellsGiveTheirThreeTextsAsWritten) {
  EXPECT_EQ(EtichettaClasseHoekBrown(1), "RMR=100\r\nQ=500");
  EXPECT_EQ(EtichettaClasseHoekBrown(6), "RMR=3\r\nQ=0.01");
  EXPECT_EQ(CellaHoekBrown(1, 1), "A=0.816\r\nB=0.658\r\nT=-0.140");
  // Element 0 is unused and A, B and T follow as texts, not numbers, so "-0.140" keeps its last
  // zero.
  EXPECT_EQ(SceltaDaCellaHoekBrown(CellaHoekBrown(1, 1)),
            (std::vector<std::string>{"", "0.816", "0.658", "-0.140"}));
  EXPECT_EQ(SceltaDaCellaHoekBrown(CellaHoekBrown(4, 5)),
            (std::vector<std::string>{"", "0.346", "0.700", "-0.0002"}));
  EXPECT_EQ(SceltaDaCellaHoekBrown(CellaHoekBrown(6, 3)),
            (std::vector<std::string>{"", "0.061", "0.546", "0"}));
  // A class label also has equals signs and two lines, but none of the three constants, so only
  // element 0 comes back.
  EXPECT_EQ(SceltaDaCellaHoekBrown(EtichettaClasseHoekBrown(2)), (std::vector<std::string>{""}));
  // Classes run from 1 to 6 and columns start at 1; outside that the text is empty, not an error.
  EXPECT_EQ(CellaHoekBrown(7, 1), "");
  EXPECT_EQ(CellaHoekBrown(1, 0), "");
}

}  // namespace
}  // namespace vardo

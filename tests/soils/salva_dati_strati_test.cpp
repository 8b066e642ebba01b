/*
 * Checks the soil layer grid and its way into the project. A load turns each layer into a row with
 * its texts, colour, permeability flag and the number of the stored layer it came from; rows are
 * then edited or moved, and a save writes them back and resizes the arrays that run parallel to
 * the layers. Saving counts layers from row 1 down to the first row without a number, so what lies
 * below a gap is ignored. Other tests cover the check of cells before OK, the exchange of values
 * with the DEM data, and the number texts that both directions rely on.
 */
#include "soils/salva_dati_strati.h"

#include <gtest/gtest.h>

#include "fixture_strati.h"
#include "model/array_util.h"
#include "model/lingua.h"

namespace vardo {
namespace {

using test::ProgettoTreStrati;

// Row 0 is the heading, so r counts layers from 1.
RigaGrigliaStrati& Riga(GrigliaStrati& g, int r) { return g[static_cast<std::size_t>(r)]; }

// A grid of `righe` rows (heading included) with layer rows 1..n numbered.
GrigliaStrati GrigliaNumerata(int righe, int n) {
  GrigliaStrati g(static_cast<std::size_t>(righe));
  for (int r = 1; r <= n; ++r) Riga(g, r).Testi[kColNumero] = std::to_string(r);
  return g;
}

struct CasoSalva {
  const char* nome;
  uint8_t scelta;
  int colonna;
  const char* testo;
  // A pointer to the member the cell is stored in, so one loop can check different fields.
  float RecordStrato::*campo;
  float atteso;
  float attritoInUso;  // < -1000: the friction angle in use is not checked
  const char* testo6;  // nullptr: text 6 is not checked
};

// One layer row typed as a person would, then saved.
TEST(SalvaDati, StoresEachCellByItsReadingAndTheFrictionAngleByTheChoice) {
  // Has to lie below -1000 to switch the check off. Zero would not do, as it is a real expected
  // angle in one of the cases.
  constexpr float kNo = -2000.0f;
  // Choice 1 uses the peak angle, 2 the residual and 3 the critical one, whose tangent is two
  // thirds of the peak's: for 30 degrees 0.5774 * 2 / 3 = 0.3849, which gives 21.05. With choice 0
  // the angle in use stays 30 although a peak of 40 is typed. A pair such as 30-25 gives its first
  // number while the text is kept whole.
  const CasoSalva casi[] = {
      {"critical of 30", 3, kColAttritoPicco, "30", &RecordStrato::AngoloPicco, 30.0f, 21.05f,
       "21.05"},
      {"critical of 35", 3, kColAttritoPicco, "35", &RecordStrato::AngoloPicco, 35.0f, 25.02f,
       "25.02"},
      {"critical of 36", 3, kColAttritoPicco, "36", &RecordStrato::AngoloPicco, 36.0f, 25.84f,
       "25.84"},
      {"critical of 0", 3, kColAttritoPicco, "0", &RecordStrato::AngoloPicco, 0.0f, 0.0f, "0"},
      {"peak pair", 1, kColAttritoPicco, "30-25", &RecordStrato::AngoloPicco, 30.0f, 30.0f,
       "30-25"},
      {"residual", 2, kColAttritoResiduo, "22,5", &RecordStrato::AngoloResiduo, 22.5f, 22.5f,
       "22,5"},
      {"no choice keeps the angle in use", 0, kColAttritoPicco, "40", &RecordStrato::AngoloPicco,
       40.0f, 30.0f, "30"},
      {"decimal comma", 1, kColCoesione, "1,5", &RecordStrato::Coesione, 1.5f, kNo, nullptr},
      {"decimal point", 1, kColCoesione, "1.5", &RecordStrato::Coesione, 1.5f, kNo, nullptr},
      {"cohesion pair takes the first", 1, kColCoesione, "0,2-0.4", &RecordStrato::Coesione, 0.2f,
       kNo, nullptr},
      {"no number", 1, kColCoesioneNonDrenata, "abc", &RecordStrato::CoesioneNonDrenata, 0.0f, kNo,
       nullptr},
      {"unit weight", 1, kColPeso, " 1850 ", &RecordStrato::PesoUnita, 1850.0f, kNo, nullptr},
      {"saturated weight", 1, kColPesoSaturo, "2050", &RecordStrato::PesoSaturo, 2050.0f, kNo,
       nullptr},
      {"permeability", 1, kColPermeabilita, "1E-05", &RecordStrato::Permeabilita, 1e-5f, kNo,
       nullptr},
  };
  for (const CasoSalva& c : casi) {
    SCOPED_TRACE(c.nome);
    // A fresh project for each case, since a save changes the angle in use that the next case
    // would start from.
    Progetto p = ProgettoTreStrati();
    p.ModelloSezione.SceltaAngoloAttrito = c.scelta;
    GrigliaStrati g = CaricaGrigliaStrati(p, 5);
    Riga(g, 1).Testi[static_cast<std::size_t>(c.colonna)] = c.testo;
    Salva_Dati(p, g);
    const RecordStrato& s = p.StratiTerreno[1];
    // Reads the field of this layer that the case points to.
    EXPECT_FLOAT_EQ(s.*c.campo, c.atteso);
    if (c.attritoInUso > -1000.0f) {
      EXPECT_FLOAT_EQ(s.AngoloAttrito, c.attritoInUso);
    }
    if (c.testo6) {
      EXPECT_EQ(p.TestiStrati[1].Testi[6], c.testo6);
    }
    // Texts are stored exactly as typed, blanks included, at the column's distance from the weight
    // column. Distance 6 is the exception: text 6 already holds the friction angle in use, so that
    // column goes to text 7.
    EXPECT_EQ(
        p.TestiStrati[1]
            .Testi[static_cast<std::size_t>(c.colonna - kColPeso == 6 ? 7 : c.colonna - kColPeso)],
        c.testo);
  }
}

TEST(SalvaDati, PermeableFlagTextureColourDescriptionAndRowHeight) {
  Progetto p = ProgettoTreStrati();
  GrigliaStrati g = CaricaGrigliaStrati(p, 5);
  // The flag is kept as text: "0" is stored as false and "-1" as true.
  Riga(g, 1).DatiPermeabile = "0";
  Riga(g, 2).DatiPermeabile = "-1";
  Riga(g, 1).Testi[kColTexture] = "  /tessiture/sabbia.bmp ";
  // Row 1 also has a texture, so this colour must be ignored; row 2 has none and its colour is
  // stored.
  Riga(g, 1).ColoreSfondo = 0x123456;
  Riga(g, 2).ColoreSfondo = 0x654321;
  Riga(g, 3).Testi[kColDescrizione] = "  Argilla limosa  ";
  Riga(g, 3).AltezzaRiga = 480;
  Salva_Dati(p, g);
  EXPECT_EQ(p.StratiTerreno[1].Attivo, kFalso);
  EXPECT_EQ(p.StratiTerreno[2].Attivo, kVero);
  EXPECT_EQ(p.StratiTerreno[1].FileTessitura, "/tessiture/sabbia.bmp");
  EXPECT_EQ(p.StratiTerreno[1].Colore, 0x0080FF) << "a texture keeps the colour the layer had";
  EXPECT_EQ(p.StratiTerreno[2].Colore, 0x654321);
  EXPECT_EQ(p.StratiTerreno[2].FileTessitura, "");
  EXPECT_EQ(p.StratiTerreno[3].Descrizione, "Argilla limosa");
  // The row height has no field of its own and travels as text 15, from which the next load takes
  // it back.
  EXPECT_EQ(p.TestiStrati[3].Testi[15], "480");
  EXPECT_EQ(CaricaGrigliaStrati(p, 5)[3].AltezzaRiga, 480);
  // What the save does not name stays with the layer.
  EXPECT_EQ(p.StratiTerreno[2].DatiAggiuntivi, "1|2|3|4|5|2|0");
  EXPECT_FLOAT_EQ(p.StratiTerreno[3].RocciaA, 3.0f);
  EXPECT_EQ(p.TestiStrati[2].Testi[9], "nota 2");
}

TEST(SalvaDati, LayerCountResizesTheParallelArrays) {
  struct Caso {
    const char* nome;
    int numerate;   // rows 1..numerate numbered
    int righeDopo;  // a row numbered after a gap, 0 none
    long strati;    // expected upper bound of the layers
    long linee;     // expected upper bound of the section lines
  };
  // With n layers there are n - 1 lines, so 5 layers give 4 and one gives none. No layers at all
  // is the exception: the lines stay at 2, so emptying the grid does not destroy the drawn
  // section.
  const Caso casi[] = {
      {"three of three", 3, 0, 3, 2},
      {"a row after a gap is not saved", 3, 5, 3, 2},
      {"down to five adds lines without vertices", 5, 0, 5, 4},
      {"one", 1, 0, 1, 0},
      {"none keeps the lines", 0, 0, 0, 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p = ProgettoTreStrati();
    GrigliaStrati g = GrigliaNumerata(8, c.numerate);
    // The count ends at the empty row 4, so the number in row 5 has no effect.
    if (c.righeDopo) Riga(g, c.righeDopo).Testi[kColNumero] = std::to_string(c.righeDopo);
    Salva_Dati(p, g);
    EXPECT_EQ(UBound(p.StratiTerreno), c.strati);
    EXPECT_EQ(UBound(p.TestiStrati), c.strati);
    EXPECT_EQ(UBound(p.ModelloSezione.PoligoniStrati), c.strati);
    EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), c.linee);
    for (long k = 3; k <= c.linee; ++k)
      EXPECT_EQ(p.ModelloSezione.LineeSezione[static_cast<std::size_t>(k)].NumeroVertici, 0);
    if (c.linee >= 1) {
      EXPECT_EQ(p.ModelloSezione.LineeSezione[1].NumeroVertici, 2);
    }
  }
  // Reducing 5 to 3 drops lines 3 and 4.
  Progetto p = ProgettoTreStrati();
  // Both saves act on the same project, so the second has to cut back what the first added.
  Salva_Dati(p, GrigliaNumerata(8, 5));
  Salva_Dati(p, GrigliaNumerata(8, 3));
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 2);
  // A grid numbered down to its last row.
  Salva_Dati(p, GrigliaNumerata(4, 3));
  EXPECT_EQ(UBound(p.StratiTerreno), 3);
}

TEST(SalvaDati, MarksTheProjectChangedAndTakesUndoSnapshotsBeforeAndAfter) {
  Progetto p = ProgettoTreStrati();
  std::vector<long> stratiFotografati;
  // The hook runs at each undo snapshot and notes how many layers the project has at that moment.
  // Saving two rows over three layers should give 3, then 2; the other order would leave undo
  // without the old state.
  InstallaFotografiaAnnulla(
      [&](Progetto& q) { stratiFotografati.push_back(UBound(q.StratiTerreno)); });
  Salva_Dati(p, GrigliaNumerata(6, 2));
  // The hook is global and refers to a local vector, so it has to be removed before the test ends.
  InstallaFotografiaAnnulla({});
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(stratiFotografati, (std::vector<long>{3, 2})) << "the state before storing, then after";
}

// Regression: a texture whose file is gone used to be dropped by merely opening and saving.
TEST(SalvaDati, AMissingTextureFileKeepsItsPathThroughOpenAndSave) {
  Progetto p = ProgettoTreStrati();
  p.StratiTerreno[2].FileTessitura = "/non/esiste/argilla.bmp";
  const GrigliaStrati g = CaricaGrigliaStrati(p, 5);
  EXPECT_EQ(g[2].Testi[kColTexture], "/non/esiste/argilla.bmp");
  // The colour cell says that the file is missing, while the path stays in its own column. Saving
  // reads only the path, so the notice does not get into the project.
  EXPECT_EQ(g[2].Testi[kColColore], TestoTextureMancante());
  EXPECT_EQ(g[1].Testi[kColColore], "");
  Salva_Dati(p, g);
  EXPECT_EQ(p.StratiTerreno[2].FileTessitura, "/non/esiste/argilla.bmp");
  EXPECT_EQ(p.StratiTerreno[2].Colore, 0x00C000);
}

// Regression: layers beyond a fixed 49 rows were dropped at the next save.
TEST(SalvaDati, MoreLayersThanFortyNineAreNeverDropped) {
  Progetto p = ProgettoTreStrati();
  // Sixty layers behind the unused element 0, well above the old limit.
  p.StratiTerreno.resize(61);
  p.TestiStrati.resize(61);
  p.StratiTerreno[60].Descrizione = "ultimo";
  const GrigliaStrati g = CaricaGrigliaStrati(p, 20);
  // The heading, 60 layers and the 20 spare rows asked for.
  EXPECT_GE(g.size(), 81u);
  EXPECT_EQ(ContaStratiGriglia(g), 60);
  Salva_Dati(p, g);
  EXPECT_EQ(UBound(p.StratiTerreno), 60);
  EXPECT_EQ(p.StratiTerreno[60].Descrizione, "ultimo");
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 59);
}

// Regression: insert and delete moved only the texts, so a row showed one layer while the save
// stored the colour, permeability, pore-pressure, rock and DEM data of another.
TEST(LayerRows, DeleteMovesEverythingOfTheRowWithIt) {
  Progetto p = ProgettoTreStrati();
  GrigliaStrati g = CaricaGrigliaStrati(p, 5);
  // Takes out one row at row 2, so Argilla moves from 3 to 2. Its origin stays 3, and the save
  // uses that to bring along the data the grid does not show.
  CancellaStratiGriglia(g, 2, 1);
  EXPECT_EQ(ContaStratiGriglia(g), 2);
  EXPECT_EQ(g[2].Testi[kColNumero], "2");
  EXPECT_EQ(g[2].Testi[kColDescrizione], "Argilla");
  EXPECT_EQ(g[3].Testi[kColNumero], "") << "the former last layer row is empty";
  Salva_Dati(p, g);
  ASSERT_EQ(UBound(p.StratiTerreno), 2);
  const RecordStrato& s = p.StratiTerreno[2];
  EXPECT_EQ(s.Descrizione, "Argilla");
  EXPECT_EQ(s.Colore, 0xC08040);
  EXPECT_EQ(s.Attivo, kVero);
  EXPECT_EQ(s.DatiAggiuntivi, "1|2|3|4|5|3|0");
  EXPECT_FLOAT_EQ(s.RocciaA, 3.0f);
  EXPECT_EQ(p.TestiStrati[2].Testi[9], "nota 3");
  EXPECT_FLOAT_EQ(p.ParametriDEMStrati[2].Coesione[1], 30.0f);
  EXPECT_EQ(UBound(p.ParametriDEMStrati), 3) << "the DEM list keeps its length";
  // The boundary lines stay where they are.
  EXPECT_FLOAT_EQ(p.ModelloSezione.LineeSezione[1].Vertici[1].Y, 15.0f);
}

TEST(LayerRows, InsertGivesEmptyNumberedLayersAndMovesTheOthersWhole) {
  Progetto p = ProgettoTreStrati();
  GrigliaStrati g = CaricaGrigliaStrati(p, 5);
  // Three rows go in at row 2: rows 2 to 4 are new, Limo moves to 5 and Argilla to 6.
  InserisciStratiGriglia(g, 2, 3);
  EXPECT_EQ(ContaStratiGriglia(g), 6);
  for (int r = 1; r <= 6; ++r)
    EXPECT_EQ(g[static_cast<std::size_t>(r)].Testi[kColNumero], std::to_string(r));
  for (int r = 2; r <= 4; ++r) {
    EXPECT_EQ(g[static_cast<std::size_t>(r)].Testi[kColDescrizione], "");
    // Origin 0 tells the save to begin with an empty layer instead of copying the hidden data of
    // the one stored at that position.
    EXPECT_EQ(g[static_cast<std::size_t>(r)].StratoOrigine, 0);
  }
  EXPECT_EQ(g[5].Testi[kColDescrizione], "Limo");
  Salva_Dati(p, g);
  ASSERT_EQ(UBound(p.StratiTerreno), 6);
  EXPECT_EQ(p.StratiTerreno[3].DatiAggiuntivi, "") << "a new layer has no pore-pressure data";
  EXPECT_EQ(p.StratiTerreno[3].Colore, kColoreSfondoPredefinito);
  EXPECT_EQ(p.StratiTerreno[5].DatiAggiuntivi, "1|2|3|4|5|2|0");
  // The impermeable flag moved along from stored layer 2.
  EXPECT_EQ(p.StratiTerreno[5].Attivo, kFalso);
  EXPECT_EQ(p.StratiTerreno[6].Colore, 0xC08040);
  EXPECT_EQ(UBound(p.ModelloSezione.LineeSezione), 5);
}

// A water table must act on a layer the user adds: inserted rows and rows typed into an empty
// grid start permeable, while a layer saved impermeable stays so.
TEST(LayerRows, NewLayersArePermeableAndASavedChoiceStays) {
  Progetto p = ProgettoTreStrati();
  GrigliaStrati g = CaricaGrigliaStrati(p, 5);
  // Needed for the last check: if layer 2 were permeable to begin with, finding it unchanged would
  // prove nothing.
  ASSERT_EQ(g[2].DatiPermeabile, "0");
  InserisciStratiGriglia(g, 2, 1);
  EXPECT_EQ(g[2].DatiPermeabile, "-1");
  EXPECT_EQ(g[2].Testi[kColPermeabile], TestoLingua(kTestoPermeabile, "Permeabile"));
  g[5].Testi[kColNumero] = "5";  // typed below the last layer, permeability never chosen
  Salva_Dati(p, g);
  ASSERT_EQ(UBound(p.StratiTerreno), 5);
  EXPECT_EQ(p.StratiTerreno[2].Attivo, kVero);
  // A row typed by hand has no flag yet, and the save treats that as permeable.
  EXPECT_EQ(p.StratiTerreno[5].Attivo, kVero);
  EXPECT_EQ(p.StratiTerreno[3].Attivo, kFalso) << "the impermeable layer moved down and stayed so";

  RigaGrigliaStrati scelta;
  scelta.DatiPermeabile = "0";
  // Only fills in a missing choice; a row that already says "0" is left alone.
  SegnaNuovoStratoPermeabile(scelta);
  EXPECT_EQ(scelta.DatiPermeabile, "0");
}

// OK refuses a cell that would be stored as a wrong number, naming the layer and the field.
TEST(SalvaDati, RefusesCellsThatAreNoValueForTheLayer) {
  struct Caso {
    int colonna;
    const char* testo;
    bool rifiutata;
  };
  // An empty cell is allowed, and so is a pair such as 10-20, but then both halves have to be
  // numbers, so 10-x is refused. A leading minus is a sign and not a pair, so -5 is a negative
  // weight. Friction angles must be at least 0 and below 90. A unit typed behind the number is
  // refused too.
  const Caso casi[] = {
      {kColPeso, "abc", true},        {kColPeso, "-5", true},
      {kColPeso, "1,8", false},       {kColPeso, " 18.5 ", false},
      {kColPeso, "", false},          {kColCoesione, "10-20", false},
      {kColCoesione, "10-x", true},   {kColCoesione, "5kPa", true},
      {kColAttritoPicco, "90", true}, {kColAttritoResiduo, "25-28", false},
      {kColAttritoPicco, "-1", true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.testo) + " in column " + std::to_string(c.colonna));
    GrigliaStrati g = GrigliaNumerata(6, 2);
    Riga(g, 2).Testi[static_cast<std::size_t>(c.colonna)] = c.testo;
    const auto r = CellaStratoNonValida(g);
    // Stops on a mismatch; otherwise the cell returned has to be the one that was edited.
    ASSERT_EQ(r.has_value(), c.rifiutata);
    if (r) {
      EXPECT_EQ(r->riga, 2);
      EXPECT_EQ(r->colonna, c.colonna);
    }
  }
  GrigliaStrati g = GrigliaNumerata(6, 1);
  Riga(g, 3).Testi[kColPeso] = "abc";  // below the layers: not a layer, not checked
  EXPECT_FALSE(CellaStratoNonValida(g));
  // The message needs both the field's caption in the current language and the row number, since
  // many rows share a caption.
  const std::string m = MessaggioCellaStrato({2, kColPesoSaturo});
  EXPECT_NE(m.find(TestoLingua(480, "Peso saturo")), std::string::npos) << m;
  EXPECT_NE(m.find(" 2"), std::string::npos) << m;
}

TEST(LayerRows, InsertIntoAFullGridGrowsItAndDeleteOnAFullGridEmptiesTheLastRow) {
  GrigliaStrati g = GrigliaNumerata(4, 3);  // numbered down to the last row
  InserisciStratiGriglia(g, 1, 2);
  EXPECT_EQ(ContaStratiGriglia(g), 5);
  // The heading and five layers take six rows, and at least one empty row must remain to type in.
  EXPECT_GE(g.size(), 7u);
  GrigliaStrati h = GrigliaNumerata(4, 3);
  h[3].Testi[kColDescrizione] = "ultimo";
  // The grid has no row below the last layer to move up, so row 3 has to be emptied on purpose, or
  // "ultimo" would appear twice.
  CancellaStratiGriglia(h, 1, 1);
  EXPECT_EQ(ContaStratiGriglia(h), 2);
  EXPECT_EQ(h[2].Testi[kColDescrizione], "ultimo");
  EXPECT_EQ(h[3].Testi[kColDescrizione], "");
  // Inserting below a gap inserts just under the last layer.
  GrigliaStrati k = GrigliaNumerata(10, 2);
  // Row 7 lies below the gap, and a number there would not be counted. The new layer goes to row 3
  // instead, giving a count of 3.
  InserisciStratiGriglia(k, 7, 1);
  EXPECT_EQ(ContaStratiGriglia(k), 3);
}

TEST(LayerRows, PasteLayerTakesItsRowNumberAndKeepsItsOwnSavedLayer) {
  Progetto p = ProgettoTreStrati();
  GrigliaStrati g = CaricaGrigliaStrati(p, 5);
  // Copies what row 1 shows into row 4 and numbers it 4. The origin becomes 0, so the copy is
  // saved as a new layer and does not take the hidden data of layer 1.
  IncollaStratoGriglia(g, 1, 4);
  EXPECT_EQ(g[4].Testi[kColNumero], "4");
  EXPECT_EQ(g[4].Testi[kColDescrizione], "Sabbia");
  EXPECT_EQ(g[4].DatiPermeabile, "-1");
  EXPECT_EQ(g[4].ColoreSfondo, 0x0080FF);
  EXPECT_EQ(g[4].StratoOrigine, 0);
  EXPECT_EQ(ContaStratiGriglia(g), 4);
  IncollaStratoGriglia(g, 1, 7);  // after a gap: the count stops at the gap
  EXPECT_EQ(ContaStratiGriglia(g), 4);
  // Copy row 2, delete row 1, paste: the paste takes what row 2 now holds.
  CancellaStratiGriglia(g, 1, 1);
  IncollaStratoGriglia(g, 2, 6);
  EXPECT_EQ(g[6].Testi[kColDescrizione], "Argilla");
}

TEST(LayerRows, PermeabilityFollowsAShownListEntry) {
  GrigliaStrati g = GrigliaNumerata(3, 1);
  // The user picks the text from a list and the flag has to follow. The texts come from the
  // language table, so the test holds in whichever language is loaded.
  g[1].Testi[kColPermeabile] = TestoLingua(kTestoPermeabile, "Permeabile");
  AllineaRiga(g[1]);
  EXPECT_EQ(g[1].DatiPermeabile, "-1");
  g[1].Testi[kColPermeabile] = TestoLingua(kTestoImpermeabile, "Impermeabile");
  AllineaRiga(g[1]);
  EXPECT_EQ(g[1].DatiPermeabile, "0");
  // A text that is in neither entry does not make the layer permeable.
  g[1].Testi[kColPermeabile] = "qualcosa";
  AllineaRiga(g[1]);
  EXPECT_EQ(g[1].DatiPermeabile, "0");
}

TEST(LayerRows, StratigraphyTextHasACarriageReturnBeforeEachRowAndATabAfterEachCell) {
  GrigliaStrati g(3);
  // The text of an empty row: a return, then one tab for each column. Three rows with the heading
  // give it twice.
  const std::string riga = "\r" + std::string(kColonneGrigliaStrati, '\t');
  EXPECT_EQ(TestoStratigrafia(g), riga + riga);
  g[1].Testi[kColNumero] = "1";
  g[1].Testi[kColDescrizione] = "Sabbia";
  const std::string t = TestoStratigrafia(g);
  // The tab before the number closes the empty first column.
  EXPECT_EQ(t.substr(0, 4), "\r\t1\t");
  EXPECT_NE(t.find("\tSabbia\t"), std::string::npos);
}

TEST(DemData, HandOverWritesTheFirstValuesBothWays) {
  Progetto p = ProgettoTreStrati();
  // With the unused element 0 this leaves records for layers 1 and 2, so the hand-over has to add
  // the third.
  p.ParametriDEMStrati.resize(3);  // layer 3 has no DEM record yet
  p.ParametriDEMStrati[2].Attrito.clear();
  p.StratiTerreno[1].Coesione = 0.5f;
  // Copies each layer's cohesion and friction into the first value of its DEM lists. A list
  // without values is left empty, as with layer 2's friction here and the new record of layer 3.
  const SemiDatiDEM semi = PreparaDatiDEM(p);
  ASSERT_EQ(UBound(p.ParametriDEMStrati), 3);
  EXPECT_FLOAT_EQ(p.ParametriDEMStrati[1].Coesione[1], 0.5f);
  EXPECT_FLOAT_EQ(p.ParametriDEMStrati[1].Attrito[1], 30.0f);
  EXPECT_TRUE(p.ParametriDEMStrati[2].Attrito.empty());
  EXPECT_TRUE(p.ParametriDEMStrati[3].Coesione.empty());

  // Stands for an edit made in the DEM data between the two calls.
  p.ParametriDEMStrati[1].Coesione[1] = 1.25f;
  p.ParametriDEMStrati[1].Attrito[1] = 28.5f;
  GrigliaStrati g = CaricaGrigliaStrati(p, 5);
  g[1].Testi[kColCoesione] = "typed, not saved";
  // Moves layer 1 away from row 1, so the values only arrive in the right place if the row is
  // found by its origin and not by its position.
  InserisciStratiGriglia(g, 1, 1);  // layer 1 now shows on row 2
  RiportaDatiDEM(p, semi, g);
  // The DEM value wins over the text typed but not saved.
  EXPECT_EQ(g[2].Testi[kColCoesione], "1.25");
  EXPECT_EQ(g[2].Testi[kColAttritoPicco], "28.5");
  // The inserted row comes from no stored layer and gets nothing.
  EXPECT_EQ(g[1].Testi[kColCoesione], "");
  EXPECT_EQ(g[3].Testi[kColCoesione], "0.1");
  EXPECT_EQ(g[3].Testi[kColAttritoPicco], "26") << "no friction values: passed over";
}

// The first reading takes the number at the start and stops at what does not fit, a comma
// included: "1,5" gives 1, unlike the cells of the grid, where a comma is a decimal sign. The
// second writes the fewest digits that give the same float back, so 21.05 does not show its binary
// remainder, and small values take an exponent of two digits.
TEST(LayerNumbers, LeadingNumberWithAPointAndSingleText) {
  EXPECT_DOUBLE_EQ(ValoreIniziale(" 12.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(ValoreIniziale("1,5"), 1.0);
  EXPECT_DOUBLE_EQ(ValoreIniziale("-1"), -1.0);
  EXPECT_DOUBLE_EQ(ValoreIniziale(""), 0.0);
  EXPECT_DOUBLE_EQ(ValoreIniziale("x1"), 0.0);
  EXPECT_EQ(TestoSingolo(17.65197f), "17.65197");
  EXPECT_EQ(TestoSingolo(21.05f), "21.05");
  EXPECT_EQ(TestoSingolo(30.0f), "30");
  EXPECT_EQ(TestoSingolo(1e-5f), "1E-05");
}

}  // namespace
}  // namespace vardo

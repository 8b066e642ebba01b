/*
 * Tests how reinforcement rows typed in a grid become project elements, how they get their place
 * on the slope profile, and how they are filled from a product or repeated up the face. Vertices,
 * grid rows and elements are used from index 1, with slot 0 as a placeholder, so UBound gives the
 * count. Save_Elementi reads the grid into the project and can snap elements to the profile, while
 * Load_Elementi writes them back as text. Distribuisci works on elements already in the project
 * and needs a profile to find the X of each new height.
 */
#include "works/rinforzi.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/array_util.h"

namespace vardo {
namespace {

std::vector<RecordVertice> Profilo(std::initializer_list<std::pair<float, float>> punti) {
  // Slot 0 stays a default vertex, so the first point given becomes vertex 1 and segment 1 runs
  // from vertex 1 to vertex 2.
  std::vector<RecordVertice> v(1);
  for (const auto& [x, y] : punti) v.push_back(RecordVertice{x, y, kFalso});
  return v;
}

void ImpostaProfilo(Progetto& p, const std::vector<RecordVertice>& profilo) {
  p.ModelloSezione.LineeSezione.resize(1);
  p.ModelloSezione.LineeSezione[0].Vertici = profilo;
  // The stored count leaves out slot 0: four points give 4, although the vector holds five
  // entries.
  p.ModelloSezione.LineeSezione[0].NumeroVertici = static_cast<int16_t>(UBound(profilo));
}

const double kTan30 = std::tan(30.0 * 3.14159265358979 / 180.0);

TEST(IntersezioneProfilo, VerticalAndHorizontalProbes) {
  const double c30 = std::cos(30.0 * 3.14159265358979 / 180.0), s30 = 0.5;
  struct Caso {
    const char* nome;
    std::vector<RecordVertice> profilo;
    bool orizzontale;
    float sonda;
    bool trovato;
    float x, y;
    int segmento;
    float direzione;
  };
  // The probe is an x for the vertical search and a height for the horizontal one. Segments
  // parallel to the probe are skipped since they have no single crossing point. When several
  // segments match, the lowest numbered wins: at x = 8 the overhang case meets segment 1 at y = 8
  // and segment 2 at y = 11, and the first is returned. Direction is in degrees, negative where
  // the profile falls.
  const Caso casi[] = {
      {"x on a shared vertex takes the earlier segment", Profilo({{0, 0}, {10, 5}, {20, 5}}), false,
       10, true, 10, 5, 1, 26.5651f},
      {"a vertical segment at x is skipped", Profilo({{5, 0}, {5, 3}, {10, 3}}), false, 5, true, 5,
       3, 2, 0},
      {"an overhang: the first in vertex order", Profilo({{0, 0}, {10, 10}, {6, 12}, {20, 12}}),
       false, 8, true, 8, 8, 1, 45},
      {"a face rising at 30 degrees",
       Profilo({{0, 0}, {static_cast<float>(10 * c30), static_cast<float>(10 * s30)}}), false, 2,
       true, 2, static_cast<float>(2 * kTan30), 1, 30},
      {"a falling face gives a negative direction", Profilo({{0, 10}, {10, 0}}), false, 4, true, 4,
       6, 1, -45},
      {"x outside the profile meets nothing", Profilo({{0, 0}, {10, 0}}), false, 12, false, 0, 0, 0,
       0},
      {"an empty profile meets nothing", Profilo({}), false, 0, false, 0, 0, 0, 0},
      {"the horizontal probe skips a horizontal segment", Profilo({{0, 0}, {10, 0}, {20, 10}}),
       true, 0, true, 10, 0, 2, 45},
      {"the horizontal probe on a face", Profilo({{0, 0}, {10, 0}, {14, 8}}), true, 3, true, 11.5f,
       3, 2, 63.4349f},
      {"a height above the profile meets nothing", Profilo({{0, 0}, {10, 0}, {14, 8}}), true, 9,
       false, 0, 0, 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto r = c.orizzontale ? IntersezioneProfiloOrizzontale(c.profilo, c.sonda)
                                 : IntersezioneProfilo(c.profilo, c.sonda);
    ASSERT_EQ(r.has_value(), c.trovato);
    // The expected values of a case that finds nothing are only fillers and must not be compared.
    if (!r) continue;
    EXPECT_NEAR(r->x, c.x, 1e-4);
    EXPECT_NEAR(r->y, c.y, 1e-4);
    EXPECT_EQ(r->segmento, c.segmento);
    EXPECT_NEAR(r->direzione, c.direzione, 1e-3);
  }
}

// Builds a row from column and text pairs; columns not named keep their default text. A colour of
// 0 leaves the choice to the scale when the row is saved.
RigaRinforzo Riga(std::initializer_list<std::pair<int, std::string>> celle, int32_t colore = 0) {
  RigaRinforzo r;
  for (const auto& [c, t] : celle) r.Testi[static_cast<std::size_t>(c)] = t;
  r.Colore = colore;
  return r;
}

ScalaColoriFs Scala() {
  ScalaColoriFs s{};
  // Each entry encodes its own index, so 1001 in a result shows that entry 1 was picked.
  for (std::size_t i = 1; i < s.size(); ++i) s[i] = static_cast<int32_t>(1000 + i);
  return s;
}

class ReinforcementElements : public ::testing::Test {
 protected:
  // The face from (10, 0) to (14, 8) rises 2 for each 1 across, at 63.4349 degrees. The fixture is
  // built anew for each test, so the project and grid start fresh.
  void SetUp() override { ImpostaProfilo(p, Profilo({{0, 0}, {10, 0}, {14, 8}, {30, 8}})); }
  Progetto p;
  GrigliaRinforzi g = GrigliaRinforziVuota();
};

TEST_F(ReinforcementElements, FieldsWrittenInOrderWithAndWithoutSnap) {
  // The cells mix decimal comma and point and pad the description with spaces, to check that both
  // separators are read and the text is trimmed.
  g[1] = Riga({{kRinNumero, "1"},
               {kRinDescrizione, "  Geo 40  "},
               {kRinX, "12"},
               {kRinY, "1,5"},
               {kRinLunghezza, "6"},
               {kRinFacciata, "0.5"},
               {kRinRipiegatura, "1"},
               {kRinInclinazione, "70"},
               {kRinTallow, "4.08"},
               {kRinAttrito, "32"},
               {kRinPullout, "0,9"},
               {kRinAttivato, "1-Attivato"}},
              0x00FF00);
  g[2] = Riga({{kRinNumero, "2"}, {kRinX, "40"}, {kRinAttivato, "0-Disattivato"}});
  // The same grid is saved twice into the same project, so the second save must replace the first
  // one's elements and not append to them.
  for (int16_t aggancia : {0, 1}) {
    SCOPED_TRACE(aggancia);
    const std::vector<int> nonAgganciati = Save_Elementi(g, p, aggancia, Scala());
    ASSERT_EQ(UBound(p.ElementiRinforzo), 2);
    const RecordElementoRinforzo& e = p.ElementiRinforzo[1];
    EXPECT_EQ(e.Numero, 1);
    EXPECT_EQ(e.Descrizione, "Geo 40");
    EXPECT_FLOAT_EQ(e.Lunghezza, 6);
    EXPECT_FLOAT_EQ(e.LunghezzaFacciata, 0.5f);
    EXPECT_FLOAT_EQ(e.LunghezzaRipiegatura, 1);
    EXPECT_FLOAT_EQ(e.Tallow, 4.08f);
    EXPECT_FLOAT_EQ(e.AttritoTerrenoRinforzo, 32);
    EXPECT_FLOAT_EQ(e.CoefficientePullout, 0.9f);
    EXPECT_EQ(e.Attivato, 1);
    EXPECT_EQ(e.Colore, 0x00FF00);
    EXPECT_EQ(p.ElementiRinforzo[2].Attivato, 0);
    // The second element lies beyond the profile: it keeps what was typed.
    EXPECT_FLOAT_EQ(p.ElementiRinforzo[2].X, 40);
    // Snapping keeps X and overwrites the typed Y and inclination: at X = 12 the face is at (12 -
    // 10) * 2 = 4, replacing 1.5, and its slope replaces 70. The returned list holds 2, the
    // element at X = 40, because the profile ends at 30.
    if (aggancia == 1) {
      EXPECT_FLOAT_EQ(e.X, 12);
      EXPECT_NEAR(e.Y, 4, 1e-5);
      EXPECT_NEAR(e.Inclinazione, 63.4349, 1e-3);
      EXPECT_NEAR(e.AngoloProfilo, 63.4349, 1e-3);
      EXPECT_EQ(e.SegmentoProfilo, 2);
      EXPECT_EQ(nonAgganciati, std::vector<int>{2});
    } else {
      EXPECT_FLOAT_EQ(e.X, 12);
      EXPECT_FLOAT_EQ(e.Y, 1.5f);
      EXPECT_FLOAT_EQ(e.Inclinazione, 70);
      EXPECT_EQ(e.SegmentoProfilo, 0);
      EXPECT_TRUE(nonAgganciati.empty());
    }
  }
}

TEST_F(ReinforcementElements, EndOfListAndScaleColours) {
  for (int r = 1; r <= 30; ++r)
    g[static_cast<std::size_t>(r)] = Riga({{kRinNumero, std::to_string(r)}});
  // A number of 0 ends the list, so row 32 is ignored although its own number is valid.
  g[31] = Riga({{kRinNumero, "0"}});
  g[32] = Riga({{kRinNumero, "32"}});
  Save_Elementi(g, p, 0, Scala());
  ASSERT_EQ(UBound(p.ElementiRinforzo), 30);
  EXPECT_EQ(p.ElementiRinforzo[1].Colore, 1001);
  EXPECT_EQ(p.ElementiRinforzo[22].Colore, 1022);
  // The scale wraps after 22 entries, so element 23 takes entry 1 again.
  EXPECT_EQ(p.ElementiRinforzo[23].Colore, 1001);
  // An inserted row: a number and nothing else is an inactive element of zeros.
  EXPECT_EQ(p.ElementiRinforzo[5].Attivato, 0);
  EXPECT_EQ(p.ElementiRinforzo[5].Lunghezza, 0);
  EXPECT_EQ(p.ElementiRinforzo[5].Descrizione, "");

  // The number cell is read with a decimal point only; a text or an empty cell ends the list.
  g[2].Testi[kRinNumero] = "abc";
  Save_Elementi(g, p, 0, Scala());
  EXPECT_EQ(UBound(p.ElementiRinforzo), 1);
  // An empty grid clears the earlier elements but leaves slot 0, hence a UBound of 0.
  Save_Elementi(GrigliaRinforziVuota(), p, 1, Scala());
  EXPECT_EQ(UBound(p.ElementiRinforzo), 0);
}

TEST_F(ReinforcementElements, GridLoadAndIdenticalRewrite) {
  g[1] = Riga({{kRinNumero, "1"},
               {kRinDescrizione, "G"},
               {kRinX, "11"},
               {kRinY, "2"},
               {kRinLunghezza, "6,25"},
               {kRinAttivato, "1-A"}},
              77);
  Save_Elementi(g, p, 0, Scala());
  GrigliaRinforzi letta = GrigliaRinforziVuota();
  Load_Elementi(p, letta, {"Attivato", "Disattivato"}, ',');
  EXPECT_EQ(letta[1].Testi[kRinNumero], "1");
  EXPECT_EQ(letta[1].Testi[kRinProdotto], "G");
  EXPECT_EQ(letta[1].Testi[kRinLunghezza], "6,25");
  // The label typed after the dash is not kept: "1-A" comes back with the text passed to
  // Load_Elementi for the active state.
  EXPECT_EQ(letta[1].Testi[kRinAttivato], "1-Attivato");
  EXPECT_EQ(letta[1].Colore, 77);
  const auto prima = p.ElementiRinforzo;
  Save_Elementi(letta, p, 0, Scala());
  // Saving the loaded text must reproduce the elements exactly, so the decimal comma written by
  // the load has to be readable by the save.
  EXPECT_EQ(p.ElementiRinforzo, prima);
}

TEST(RiempiProdotto, ProductFieldsInDisplayUnits) {
  ReinforcementProduct prodotto;
  prodotto.Id = 7;
  prodotto.Descrizione = "Griglia 40";
  prodotto.Lunghezza = 2;       // m
  prodotto.Altezza = 0.5f;      // m
  // Only index 2 of the strengths and colours is filled, so the row's Tallow and colour must come
  // from there.
  prodotto.Resistenza[2] = 40;  // kN/m
  prodotto.Colore[2] = 0x123456;
  struct Caso {
    float fattoreLunghezze, fattoreForze;
    std::string lunghezza, altezza, tallow;
  } casi[] = {
      {1.0f, 1.0f, "2", "0.5", "4.08"},    // metres, tonnes-force
      {0.01f, 1.0f, "200", "50", "4.08"},  // centimetres
      {1.0f, 0.10197f, "2", "0.5", "40"},  // kilonewtons
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.lunghezza + " " + c.tallow);
    // Position and inclination are typed beforehand to check that filling in a product leaves them
    // alone.
    RigaRinforzo riga = Riga({{kRinX, "3"}, {kRinY, "4"}, {kRinInclinazione, "80"}});
    RiempiProdotto(riga, 5, prodotto, c.fattoreLunghezze, c.fattoreForze,
                   {"Attivato", "Disattivato"}, '.');
    EXPECT_EQ(riga.Testi[kRinNumero], "5");
    EXPECT_EQ(riga.Testi[kRinDescrizione], "Griglia 40");
    EXPECT_EQ(riga.Testi[kRinLunghezza], c.lunghezza);
    EXPECT_EQ(riga.Testi[kRinFacciata], c.altezza);
    EXPECT_EQ(riga.Testi[kRinRipiegatura], "1");
    EXPECT_EQ(riga.Testi[kRinTallow], c.tallow);
    EXPECT_EQ(riga.Testi[kRinAttrito], "32");
    EXPECT_EQ(riga.Testi[kRinPullout], "1");
    EXPECT_EQ(riga.Testi[kRinAttivato], "1-Attivato");
    EXPECT_EQ(riga.Colore, 0x123456);
    EXPECT_EQ(riga.Testi[kRinX], "3");
    EXPECT_EQ(riga.Testi[kRinY], "4");
    EXPECT_EQ(riga.Testi[kRinInclinazione], "80");
  }
  // Slot 0 of the archive is a placeholder and gets no entry in the list, so an archive of size 1
  // gives an empty string.
  std::vector<ReinforcementProduct> archivio(2);
  archivio[1] = prodotto;
  EXPECT_EQ(ElencoProdottiRinforzo(archivio), "#7;Griglia 40|");
  EXPECT_EQ(ElencoProdottiRinforzo(std::vector<ReinforcementProduct>(1)), "");
}

class Distribution : public ::testing::Test {
 protected:
  void SetUp() override {
    // A face from (10, 0) up to (14, 8): x = 10 + h / 2 along it.
    ImpostaProfilo(p, Profilo({{0, 0}, {10, 0}, {14, 8}, {30, 8}}));
    // The starting element lies on the face: at height 2, x = 10 + 2 / 2 = 11.
    primo.X = 11;
    primo.Y = 2;
    primo.LunghezzaFacciata = 0.5f;
    primo.Lunghezza = 6;
    primo.Inclinazione = 63;
    primo.Descrizione = "G";
    p.ElementiRinforzo = {{}, primo};
  }
  Progetto p;
  RecordElementoRinforzo primo;
};

TEST_F(Distribution, ElementsRiseAlongTheFace) {
  const EsitoDistribuzione e = Distribuisci(p, 3);
  EXPECT_EQ(e.aggiunti, 3);
  EXPECT_FALSE(e.limiteRighe || e.fuoriProfilo);
  ASSERT_EQ(UBound(p.ElementiRinforzo), 4);
  const float quote[] = {2.5f, 3.0f, 3.5f};
  for (int i = 0; i < 3; ++i) {
    // Only X and Y may differ from the first element. Its inclination of 63 is copied as it is,
    // not replaced by the slope of the face.
    RecordElementoRinforzo atteso = primo;
    atteso.Y = quote[i];
    atteso.X = 10 + quote[i] / 2;
    EXPECT_EQ(p.ElementiRinforzo[static_cast<std::size_t>(i + 2)], atteso) << i;
  }
}

TEST_F(Distribution, ZeroFacingLimitAndProfileExceeded) {
  // Without a facing height there is no rise, so the new elements land on the same point as the
  // first.
  p.ElementiRinforzo[1].LunghezzaFacciata = 0;
  Distribuisci(p, 2);
  ASSERT_EQ(UBound(p.ElementiRinforzo), 3);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[3].X, 11);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[3].Y, 2);

  // The list holds at most 99 elements: with 97 present only 2 of the 5 requested fit, and the
  // next call adds none.
  p.ElementiRinforzo.assign(98, primo);  // 97 elements
  EsitoDistribuzione e = Distribuisci(p, 5);
  EXPECT_EQ(e.aggiunti, 2);
  EXPECT_TRUE(e.limiteRighe);
  EXPECT_EQ(UBound(p.ElementiRinforzo), 99);
  EXPECT_EQ(Distribuisci(p, 1).aggiunti, 0);

  // X is left at 11, which is not on the face at height 7. The added elements take X from their
  // own height alone: 10 + 8 / 2 = 14 for the last.
  primo.Y = 7;
  p.ElementiRinforzo = {{}, primo};
  e = Distribuisci(p, 3);  // 7.5 and 8 lie on the face, 8.5 is above the profile
  EXPECT_EQ(e.aggiunti, 2);
  // Running off the profile stops the additions but keeps the two already placed.
  EXPECT_TRUE(e.fuoriProfilo);
  ASSERT_EQ(UBound(p.ElementiRinforzo), 3);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[3].X, 14);

  EXPECT_EQ(Distribuisci(p, 0).aggiunti, 0);
  EXPECT_EQ(UBound(p.ElementiRinforzo), 3);
}

}  // namespace
}  // namespace vardo

/*
 * Follows the typed texts of the geometry, soils, water, surcharge and safety-factor pages into
 * the typology and back. Storing counts the numbered rows, reads numbers with a comma or a point
 * and fills lists that start at element 1; loading writes texts with the user's separator and
 * clears the rows left over. Some loads also write defaults into the typology, so they are not
 * plain reads. The generators turn a few typed values into an outline, which ScriviProfiloTR then
 * puts into the grid. Questions and refusals go to a RisponditoreTest, which has to exist, with
 * its answer queued, before the call.
 */
#include "reinforced/pagine_geometria_tr.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "reinforced/combinazioni_tr.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

// Row 0 and column 0 are headers, so the usable part of the grid starts at 1, 1.
TestiGriglia Griglia(int righe, int colonne) {
  return TestiGriglia(static_cast<std::size_t>(righe),
                      std::vector<std::string>(static_cast<std::size_t>(colonne)));
}

// Rows 1.. of a grid from (x, y) pairs, numbered.
TestiGriglia GrigliaPunti(const std::vector<std::pair<std::string, std::string>>& punti,
                          int righe = 20, int colonne = 5) {
  // Column 1 takes the row number, 2 the X and 3 the Y. The points must be fewer than righe,
  // because row 0 is not available.
  TestiGriglia g = Griglia(righe, colonne);
  for (std::size_t i = 0; i < punti.size(); ++i) {
    g[i + 1][1] = std::to_string(i + 1);
    g[i + 1][2] = punti[i].first;
    g[i + 1][3] = punti[i].second;
  }
  return g;
}

ReinforcedEarthTypology Nuova() {
  ReinforcedEarthTypology t;
  // The tests rely on the lists having an element 0 afterwards, so that the first push_back
  // becomes element 1.
  DimensionaNuovaTipologia(t);
  return t;
}

std::vector<std::pair<float, float>> Punti(const std::vector<VertexTR>& v) {
  std::vector<std::pair<float, float>> p;
  // Skips the placeholder at 0, so expected lists hold only the real points.
  for (std::size_t i = 1; i < v.size(); ++i) p.emplace_back(v[i].X, v[i].Y);
  return p;
}

using VP = std::vector<std::pair<float, float>>;

// ---- geometry page ----

TEST(PaginaGeometriaTR, StoreCountsTranslatesAndCloses) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> righe;
    Risposta risposta;
    VP attesi;
    bool ricarica;
  };
  // If the last point is higher than the first, a closing point is added below it: (4, 5) gets (4,
  // 0). If the outline does not start at X 0 the user is asked, and a yes subtracts the first X
  // from every point, so 2, 2, 6 becomes 0, 0, 4.
  const Caso casi[] = {
      {"closing vertex",
       {{"0", "0"}, {"0", "5"}, {"4", "5"}},
       Risposta::No,
       {{0, 0}, {0, 5}, {4, 5}, {4, 0}},
       true},
      {"last not above first",
       {{"0", "0"}, {"0", "5"}, {"4", "5"}, {"6", "0"}},
       Risposta::No,
       {{0, 0}, {0, 5}, {4, 5}, {6, 0}},
       false},
      {"moved on yes",
       {{"2", "0"}, {"2", "5"}, {"6", "0"}},
       Risposta::Si,
       {{0, 0}, {0, 5}, {4, 0}},
       true},
      {"kept on no",
       {{"2", "0"}, {"2", "5"}, {"6", "0"}},
       Risposta::No,
       {{2, 0}, {2, 5}, {6, 0}},
       false},
      {"decimal comma",
       {{"0", "0"}, {"1,5", "2.5"}, {"3", "0"}},
       Risposta::No,
       {{0, 0}, {1.5f, 2.5f}, {3, 0}},
       false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RisponditoreTest r;
    // Queued before the store, which asks its question while it runs. Where the outline starts at
    // 0 the answer is not used.
    r.Rispondi(c.risposta);
    ReinforcedEarthTypology t = Nuova();
    PaginaGeometriaTR p;
    p.Griglia = GrigliaPunti(c.righe);
    // True means that the stored outline differs from what the grid shows, so the page has to be
    // loaded again.
    EXPECT_EQ(SalvaGeometriaTR(p, t), c.ricarica);
    EXPECT_EQ(Punti(t.Vertici), c.attesi);
    EXPECT_EQ(r.domande.size(), c.righe[0].first == "0" ? 0u : 1u);
  }
}

TEST(PaginaGeometriaTR, CountStopsAtTheFirstUnnumberedRowAndReadsTheChecks) {
  RisponditoreTest r;
  ReinforcedEarthTypology t = Nuova();
  PaginaGeometriaTR p;
  p.Griglia = GrigliaPunti({{"0", "0"}, {"0", "1"}, {"1", "1"}, {"1", "0"}});
  // Row 5 has no number, so this row is beyond the end of the count although it is filled in.
  p.Griglia[6][1] = "6";
  p.Griglia[6][2] = "9";
  // The checks are indexed by grid row like the points, so the one on row 2 marks vertex 2.
  p.Caselle.assign(20, CasellaTR::Vuota);
  p.Caselle[2] = CasellaTR::Spuntata;
  SalvaGeometriaTR(p, t);
  ASSERT_EQ(UBound(t.Vertici), 4);
  EXPECT_EQ(t.Vertici[2].Blocco, kVero);
  EXPECT_EQ(t.Vertici[3].Blocco, kFalso);

  // A grid of only numbered rows counts them all; "0" and text stop the count.
  TestiGriglia g = GrigliaPunti({{"0", "0"}, {"1", "0"}}, 3);
  // No blank row follows here, so the count must stop at the end of the grid.
  EXPECT_EQ(RigheNumerateTR(g), 2);
  g[2][1] = "x";
  EXPECT_EQ(RigheNumerateTR(g), 1);
  g[1][1] = "0";
  EXPECT_EQ(RigheNumerateTR(g), 0);
  EXPECT_EQ(RigheNumerateTR(Griglia(1, 5)), 0);
}

TEST(PaginaGeometriaTR, TranslationMovesTheWholeTypology) {
  RisponditoreTest r;
  // The first vertex is at X 2, so a yes moves everything by -2.
  r.Rispondi(Risposta::Si);
  ReinforcedEarthTypology t = Nuova();
  t.PuntiFalda.push_back({3, 1, kFalso});
  t.Rinforzi.push_back(LayerTR{});
  t.Rinforzi[1].X = 2;
  t.Rinforzi[1].Y = 0.5f;
  SurchargeTR s;
  s.X = 2;
  s.Y = 5;
  s.X2 = 5;
  s.Y2 = 5;
  t.Sovraccarichi.push_back(s);
  PaginaGeometriaTR p;
  p.Griglia = GrigliaPunti({{"2", "0"}, {"2", "5"}, {"8", "0"}});
  SalvaGeometriaTR(p, t);
  EXPECT_EQ(Punti(t.PuntiFalda), (VP{{1, 1}}));
  EXPECT_EQ(t.Rinforzi[1].X, 0.0f);
  EXPECT_EQ(t.Rinforzi[1].Y, 0.5f);
  EXPECT_EQ(t.Sovraccarichi[1].X, 0.0f);
  // Both ends of the surcharge move, from 2 and 5 to 0 and 3, and so keep their distance. The Y
  // values do not change.
  EXPECT_EQ(t.Sovraccarichi[1].X2, 3.0f);
  EXPECT_EQ(t.Sovraccarichi[1].Y2, 5.0f);
}

TEST(PaginaGeometriaTR, WholeDegreesRoundToEvenAndOutOfRangeIsRefused) {
  RisponditoreTest r;
  ReinforcedEarthTypology t = Nuova();
  t.InclinazionePendio = 7;
  PaginaGeometriaTR p;
  p.Griglia = Griglia(5, 5);
  // The typology is shared by the cases, so their order matters: 70000 does not fit in 16 bits and
  // leaves the -4 of the case before. A text that is no number is stored as 0.
  for (const auto& [testo, atteso] : std::vector<std::pair<std::string, int>>{
           {"12,5", 12}, {"13,5", 14}, {"-3.5", -4}, {"70000", -4}, {"abc", 0}}) {
    SCOPED_TRACE(testo);
    p.Inclinazione = testo;
    p.GenAngolo = "70000";
    t.GenAngolo = 70;
    SalvaGeometriaTR(p, t);
    EXPECT_EQ(t.InclinazionePendio, atteso);
    EXPECT_EQ(t.GenAngolo, 70);
  }
  // Each refusal is told: six "70000" in all.
  EXPECT_EQ(r.messaggi.size(), 6u);
  EXPECT_EQ(UBound(t.Vertici), 0);  // an empty grid stores an empty list
}

TEST(PaginaGeometriaTR, LoadShowsOwnRowsAndWritesTheDefaults) {
  std::vector<RecordStrato> strati(2);
  // Layer 1 is element 1 of the list. Its angle of 30 leads to the default excavation angle of 35
  // checked below.
  strati[1].AngoloPicco = 30;
  ReinforcedEarthTypology t = Nuova();
  t.Vertici.push_back({0, 0, kFalso});
  t.Vertici.push_back({0, 2.5f, kVero});
  PaginaGeometriaTR p;
  // Four old rows against two vertices: the two left over must lose their number and texts, or the
  // next store would count them again.
  p.Griglia = GrigliaPunti({{"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}});
  CaricaGeometriaTR(t, strati, ',', p);
  EXPECT_EQ(RigheNumerateTR(p.Griglia), 2);
  EXPECT_EQ(p.Griglia[2][3], "2,5");
  EXPECT_EQ(p.Griglia[3][2], "");
  EXPECT_EQ(p.Caselle[2], CasellaTR::Spuntata);
  EXPECT_EQ(p.Caselle[1], CasellaTR::Vuota);
  EXPECT_EQ(t.GenAngoloScavo, "35");
  EXPECT_EQ(t.GenAngolo, 70);
  EXPECT_EQ(t.GenAltezza, 6.0f);
  EXPECT_EQ(t.GenLarghezza, 6.0f);
  EXPECT_EQ(p.GenAngoloScavo, "35");
  EXPECT_EQ(p.GenAltezza, "6");

  // Without a layer 1 the excavation angle stays; a positive one is never replaced.
  ReinforcedEarthTypology u = Nuova();
  // A list of one element holds only the placeholder, so there is no layer to take the angle from.
  CaricaGeometriaTR(u, std::vector<RecordStrato>(1), ',', p);
  EXPECT_EQ(u.GenAngoloScavo, "");
  u.GenAngoloScavo = "40";
  CaricaGeometriaTR(u, strati, ',', p);
  EXPECT_EQ(u.GenAngoloScavo, "40");
}

// ---- generators ----

VP Vertici(const ProfiloGeneratoTR& p) {
  VP v;
  for (std::size_t i = 0; i < p.X.size(); ++i)
    v.emplace_back(static_cast<float>(ArrotondaPari(p.X[i], 2)),
                   static_cast<float>(ArrotondaPari(p.Y[i], 2)));
  return v;
}

TEST(ReinforcedEarthGenerators, ConstantGradient) {
  struct Caso {
    const char* alfa;
    const char* beta;
    VP attesi;
  };
  // With 45 the top moves in by 6 / tan 45 = 6. With 60 at the back the foot is at 10 - 6 / tan 60
  // = 6.54. An angle of zero or below gives a vertical face.
  const Caso casi[] = {
      {"90", "0", {{0, 0}, {0, 6}, {4, 6}, {4, 0}}},
      {"45", "60", {{0, 0}, {6, 6}, {10, 6}, {6.54f, 0}}},
      {"0", "0", {{0, 0}, {0, 6}, {4, 6}, {4, 0}}},
      {"-10", "0", {{0, 0}, {0, 6}, {4, 6}, {4, 0}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.alfa);
    DatiGeneratoreTR d{c.alfa, c.beta, "4", "6", "30"};
    EXPECT_EQ(Vertici(PendenzaCostanteTR(d)), c.attesi);
  }
}

TEST(ReinforcedEarthGenerators, SteppedWall) {
  const CasellaTR S = CasellaTR::Spuntata, A = CasellaTR::Assente;
  struct Caso {
    const char* nome;
    DatiGeneratoreTR d;
    VP attesi;
    std::vector<CasellaTR> caselle;
  };
  // Back foot for an excavation at 60 degrees: 4 - 3 / tan 60 + 1 = 3.27, where the last 1 is the
  // depth of the block.
  const float piede60 =
      static_cast<float>(ArrotondaPari(4 - 3 / std::tan(GradiInRadianti(60.0)) + 1, 2));
  // Each whole block gives two points, and only the first of them has a check box. A height of 3,5
  // still makes three blocks, and 0,5 makes none. At 45 degrees each course of height 1 is set
  // back by 1 / tan 45 = 1.
  const Caso casi[] = {
      {"three blocks",
       {"0", "0", "4", "3", "0"},
       {{0, 0}, {0, 1}, {0, 1}, {0, 2}, {0, 2}, {0, 3}, {0, 3}, {4, 3}, {4, 0}},
       {S, A, S, A, S, A, A, A, A}},
      {"half block not built",
       {"0", "0", "4", "3,5", "0"},
       {{0, 0}, {0, 1}, {0, 1}, {0, 2}, {0, 2}, {0, 3}, {0, 3}, {4, 3}, {4, 0}},
       {S, A, S, A, S, A, A, A, A}},
      {"excavation 60",
       {"0", "60", "4", "3", "0"},
       {{0, 0}, {0, 1}, {0, 1}, {0, 2}, {0, 2}, {0, 3}, {0, 3}, {4, 3}, {piede60, 0}},
       {S, A, S, A, S, A, A, A, A}},
      {"below one block", {"0", "0", "4", "0,5", "45"}, {{0, 0}, {4, 4}, {4, 0}}, {A, A, A}},
      {"set back at 45",
       {"45", "0", "2", "2", "0"},
       {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {4, 2}, {4, 0}},
       {S, A, S, A, A, A, A}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto p = GradoniTR(c.d, 1, 1);
    // Ends the test if the generator refused, because the checks below dereference the result.
    ASSERT_TRUE(p);
    EXPECT_EQ(Vertici(*p), c.attesi);
    EXPECT_EQ(p->Caselle, c.caselle);
  }
  // 98 whole blocks fit the grid (199 vertices); 99 and a height that is no finite number do not.
  EXPECT_EQ(GradoniTR({"90", "0", "4", "98", "0"}, 1, 1)->X.size(), 199u);
  EXPECT_FALSE(GradoniTR({"90", "0", "4", "99", "0"}, 1, 1));
  // 1e30 / 0.001 is far beyond the range of an integer, so the number of blocks must be checked
  // before it is converted.
  EXPECT_FALSE(GradoniTR({"90", "0", "4", "1e30", "0"}, 1, 0.001f));
  // 1e39 is above the largest float, about 3.4e38, so as a float it is infinite.
  EXPECT_FALSE(GradoniTR({"90", "0", "4", "1e39", "0"}, 1, 1));
}

TEST(ReinforcedEarthGenerators, SteppedWallStoresTheBlocksAndRefusalChangesNothing) {
  RisponditoreTest r;
  ReinforcedEarthTypology t = Nuova();
  // Base and height are left empty. The generation takes 1 for both and writes it to the page as
  // well as to the typology.
  PaginaBlocchiTR b{"", "", "20", "30", "25", "5"};
  const auto p = GenerazioneGradoniTR({"0", "0", "4", "3", "0"}, b, t, ',');
  ASSERT_TRUE(p);
  EXPECT_EQ(b.Base, "1");
  EXPECT_EQ(b.Altezza, "1");
  EXPECT_EQ(t.AltezzaBlocco, 1.0f);
  EXPECT_EQ(t.PesoBlocco, 20.0f);
  EXPECT_EQ(t.ResistenzaTraBlocchi, 5.0f);

  PaginaGeometriaTR g;
  g.Griglia = GrigliaPunti({{"7", "7"},
                            {"7", "7"},
                            {"7", "7"},
                            {"7", "7"},
                            {"7", "7"},
                            {"7", "7"},
                            {"7", "7"},
                            {"7", "7"},
                            {"7", "7"},
                            {"7", "7"},
                            {"7", "7"}});
  // Eleven numbered rows shrink to the nine points of three blocks, so rows 10 and 11 must be
  // cleared.
  ScriviProfiloTR(*p, ',', g);
  EXPECT_EQ(RigheNumerateTR(g.Griglia), 9);
  EXPECT_EQ(g.Griglia[8][2], "4");
  EXPECT_EQ(g.Griglia[10][2], "");
  EXPECT_EQ(g.Caselle[1], CasellaTR::Spuntata);
  EXPECT_EQ(g.Caselle[2], CasellaTR::Assente);
  // A cleared row goes back to an empty check box, while a point of the outline that can have no
  // check is marked Assente.
  EXPECT_EQ(g.Caselle[10], CasellaTR::Vuota);

  ReinforcedEarthTypology u = Nuova();
  PaginaBlocchiTR c{"", "0,5", "", "", "", ""};
  // 60 / 0.5 makes 120 blocks, more than the 98 that fit. The refusal comes before anything is
  // written: the base stays empty on the page and the typology keeps its height of 0.
  EXPECT_FALSE(GenerazioneGradoniTR({"90", "0", "4", "60", "0"}, c, u, ','));
  EXPECT_EQ(c.Base, "");
  EXPECT_EQ(u.AltezzaBlocco, 0.0f);
  EXPECT_EQ(r.messaggi.size(), 1u);
}

// ---- soils page ----

TEST(PaginaTerreniTR, FbLinkFocusRulesAndStore) {
  struct Caso {
    const char* nome;
    const char* phi;
    const char* delta;
    const char* fb;
    int uscita;  // the box left; 0 for the link
    const char* deltaAtteso;
    const char* fbAtteso;
  };
  // fb is tan(delta) / tan(phi): for 20 and 30 that is 0.364 / 0.577 = 0.63. Leaving box 4 fills
  // fb only if it is empty, while the link recomputes it. Leaving box 2 copies phi to an empty
  // delta, which makes fb 1, and does nothing if delta is given. With phi 0 the division is
  // impossible and fb stays.
  const Caso casi[] = {
      {"link", "30", "20", "", 0, "20", "0,63"},
      {"leaving delta", "30", "20", "", 4, "20", "0,63"},
      {"phi with empty delta", "30", "", "", 2, "30", "1"},
      {"phi with delta 20", "30", "20", "", 2, "20", ""},
      {"fb kept on leaving delta", "30", "20", "0,8", 4, "20", "0,8"},
      {"link recomputes fb", "30", "20", "0,8", 0, "20", "0,63"},
      {"link with phi 0", "0", "20", "0,8", 0, "20", "0,8"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    PaginaTerreniTR p;
    p.Materiali[0].Attrito = c.phi;
    p.Materiali[0].Extra = c.delta;
    p.Fb = c.fb;
    if (c.uscita == 0)
      LinkFbTR(p, ',');
    else
      UscitaMaterialeRinforzoTR(c.uscita, p, ',');
    EXPECT_EQ(p.Materiali[0].Extra, c.deltaAtteso);
    EXPECT_EQ(p.Fb, c.fbAtteso);
  }
}

TEST(PaginaTerreniTR, FbNotAboveZeroIsOneAndFieldsRoundTrip) {
  ReinforcedEarthTypology t = Nuova();
  PaginaTerreniTR p;
  p.Materiali[0] = {"Fill", "19", "20", "32", "0", "21", 0x00FF00};
  p.Materiali[1] = {"Back", "18", "19", "28", "1,5", "18", 0x0000FF};
  p.Materiali[2] = {"Base", "20", "21", "30", "10", "", 0xFF0000};
  SalvaTerreniTR(p, t);
  // Fb was left empty on the page, and what is not above zero is stored as 1.
  EXPECT_EQ(t.TerrenoRinforzato.Extra3, 1.0f);
  // The Extra text of the page has no single target: for the reinforced soil it goes to Extra1,
  // for the backfill to Extra2.
  EXPECT_EQ(t.TerrenoRinforzato.Extra1, 21.0f);
  EXPECT_EQ(t.TerrenoRiempimento.Extra2, 18.0f);
  EXPECT_EQ(t.TerrenoRiempimento.Coesione, 1.5f);
  EXPECT_EQ(t.TerrenoFondazione.Colore, 0xFF0000);
  p.Fb = "0,7";
  p.Materiali[0].Colore = 0x123456;
  SalvaTerreniTR(p, t);
  // Loading after a store must give back the same texts, with the decimal comma asked for here.
  const PaginaTerreniTR q = CaricaTerreniTR(t, ',');
  EXPECT_EQ(q.Fb, "0,7");
  EXPECT_EQ(q.Materiali[1].Coesione, "1,5");
  EXPECT_EQ(q.Materiali[0].Colore, 0x123456);
  EXPECT_EQ(q.Materiali[1].Nome, "Back");

  t.TerrenoRinforzato.Extra3 = 0;
  // Loading does not only show 1 in place of the 0, it also writes it to the typology, as the next
  // line checks.
  EXPECT_EQ(CaricaTerreniTR(t, ',').Fb, "1");
  EXPECT_EQ(t.TerrenoRinforzato.Extra3, 1.0f);
}

// ---- water and surcharges on the profile (0,0), (0,5), (8,5), (8,0) ----

ReinforcedEarthTypology ConProfilo() {
  ReinforcedEarthTypology t = Nuova();
  for (const auto& [x, y] : VP{{0, 0}, {0, 5}, {8, 5}, {8, 0}}) t.Vertici.push_back({x, y, kFalso});
  return t;
}

TEST(ReinforcedEarthWaterPage, StoreAndShowRows) {
  ReinforcedEarthTypology t = ConProfilo();
  SalvaFaldaTR(GrigliaPunti({{"0", "2"}, {"4", "2,5"}, {"8", "3"}}, 50, 4), t);
  EXPECT_EQ(Punti(t.PuntiFalda), (VP{{0, 2}, {4, 2.5f}, {8, 3}}));
  ReinforcedEarthTypology u = Nuova();
  u.PuntiFalda.push_back({1, 1, kFalso});
  // Three rows are filled beforehand and only one point is loaded, so the other two must be
  // emptied.
  TestiGriglia g = GrigliaPunti({{"0", "2"}, {"4", "2,5"}, {"8", "3"}}, 50, 4);
  CaricaFaldaTR(u, ',', g);
  EXPECT_EQ(RigheNumerateTR(g), 1);
  EXPECT_EQ(g[2][2], "");
  // A grid without numbered rows replaces the stored points with an empty list, it does not leave
  // them in place.
  SalvaFaldaTR(Griglia(50, 4), t);
  EXPECT_EQ(UBound(t.PuntiFalda), 0);
}

TestiGriglia GrigliaCarichi(const std::vector<std::vector<std::string>>& righe) {
  TestiGriglia g = Griglia(50, 9);
  for (std::size_t i = 0; i < righe.size(); ++i) {
    // Column 1 holds the number and the values start at column 2: name, X, Y, length, a further
    // size and the load.
    g[i + 1][1] = std::to_string(i + 1);
    for (std::size_t c = 0; c < righe[i].size(); ++c) g[i + 1][c + 2] = righe[i][c];
  }
  return g;
}

TEST(ReinforcedEarthSurchargesPage, NamesSegmentsAndEndPoints) {
  ReinforcedEarthTypology t = ConProfilo();
  TestiGriglia g = GrigliaCarichi({{"Road", "2", "5", "3", "1", "20"},
                                   {"", "0", "5", "2", "1", "10"},
                                   {"Edge", "8", "5", "3", "1", "5"},
                                   {"Left", "-1", "0", "2", "1", "5"}});
  std::vector<int32_t> colori(50, 0);
  colori[1] = 0x00FFFF;
  // The grid is changed too: a surcharge without a name gets "Distr_" and its row number, in the
  // cell as well as in the typology.
  SalvaSovraccarichiTR(g, colori, t);
  ASSERT_EQ(UBound(t.Sovraccarichi), 4);
  EXPECT_EQ(g[2][2], "Distr_2");
  EXPECT_EQ(t.Sovraccarichi[2].Nome, "Distr_2");
  const SurchargeTR& a = t.Sovraccarichi[1];
  EXPECT_EQ(a.Angolo, 0.0f);
  // On level ground the end point is X plus the length: 2 + 3 = 5.
  EXPECT_FLOAT_EQ(a.X2, 5.0f);
  EXPECT_FLOAT_EQ(a.Y2, 5.0f);
  EXPECT_EQ(a.Q, 20.0f);
  EXPECT_EQ(a.Colore, 0x00FFFF);
  EXPECT_FLOAT_EQ(t.Sovraccarichi[2].X2, 2.0f);  // x = 0 lies on segment 2, not the vertical one
  // At the last vertex and left of the first: level ground.
  EXPECT_EQ(t.Sovraccarichi[3].Angolo, 0.0f);
  // There is no segment to the right of the last vertex, so the direction is horizontal: 8 + 3 =
  // 11. Left of the first vertex it is the same, -1 + 2 = 1.
  EXPECT_FLOAT_EQ(t.Sovraccarichi[3].X2, 11.0f);
  EXPECT_FLOAT_EQ(t.Sovraccarichi[3].Y2, 5.0f);
  EXPECT_FLOAT_EQ(t.Sovraccarichi[4].X2, 1.0f);

  // A sloping segment sets the direction along the ground.
  ReinforcedEarthTypology s = Nuova();
  for (const auto& [x, y] : VP{{0, 0}, {4, 4}, {8, 4}}) s.Vertici.push_back({x, y, kFalso});
  TestiGriglia h = GrigliaCarichi({{"Slope", "1", "1", "2", "1", "5"}});
  SalvaSovraccarichiTR(h, colori, s);
  EXPECT_NEAR(s.Sovraccarichi[1].Angolo, 45.0f, 1e-4);
  // The length 2 is measured along the slope, so X grows by 2 * cos 45, the square root of 2, and
  // not by 2.
  EXPECT_NEAR(s.Sovraccarichi[1].X2, 1 + std::sqrt(2.0f), 1e-5);

  // Shown again with the colour.
  TestiGriglia v = Griglia(50, 9);
  // Starts empty: loading has to size the list before a colour can be read from it by row.
  std::vector<int32_t> c;
  CaricaSovraccarichiTR(t, ',', v, c);
  EXPECT_EQ(RigheNumerateTR(v), 4);
  EXPECT_EQ(v[1][2], "Road");
  EXPECT_EQ(v[4][3], "-1");
  EXPECT_EQ(c[1], 0x00FFFF);
}

TEST(ReinforcedEarthSurchargesPage, ApplyHandsTheNamesToTheCombinations) {
  ReinforcedEarthTypology t = ConProfilo();
  t.Combinazioni.assign(3, CombinationTR{});
  // Leaves only element 0 in each combination, so what stands from 1 on was put there by the
  // surcharges.
  for (CombinationTR& c : t.Combinazioni) c.Azioni.assign(1, ActionTR{});
  auto azioniCarico = [&t](std::size_t c) {
    std::vector<std::string> nomi;
    for (std::size_t a = 1; a < t.Combinazioni[c].Azioni.size(); ++a)
      nomi.push_back(t.Combinazioni[c].Azioni[a].Descrizione);
    return nomi;
  };
  ASSERT_EQ(UBound(t.Combinazioni), 2);
  TestiGriglia g =
      GrigliaCarichi({{"Road", "2", "5", "3", "1", "20"}, {"", "4", "5", "2", "1", "10"}});
  // The store must come first: it gives the second row its name, and the apply step takes the
  // names from the typology. An empty colour list is accepted.
  SalvaSovraccarichiTR(g, {}, t);
  ApplicaSovraccarichiTR(t);
  const std::vector<std::string> attese{"Road", "Distr_2"};
  EXPECT_EQ(azioniCarico(1), attese);
  EXPECT_EQ(azioniCarico(2), attese);
  TestiGriglia vuota = Griglia(50, 9);
  SalvaSovraccarichiTR(vuota, {}, t);
  // With the surcharges gone, their actions must leave the combinations too, or old names would
  // still be there.
  ApplicaSovraccarichiTR(t);
  EXPECT_TRUE(azioniCarico(1).empty());
  EXPECT_TRUE(azioniCarico(2).empty());
}

// ---- safety factors ----

TEST(ReinforcedEarthSafetyFactorsPage, DefaultsWrittenAndStoredAsTyped) {
  ReinforcedEarthTypology t;
  // The typology starts with no factors set. The defaults shown on the page are also written into
  // it, so the checks below look at t and not only at the texts.
  const PaginaFattoriTR p = CaricaFattoriSicurezzaTR(t, ',');
  EXPECT_EQ(p, (PaginaFattoriTR{"1", "1", "1", "1", "1,5", "1,5", "3", "3"}));
  EXPECT_EQ(t.FsInterno1, 1.5f);
  EXPECT_EQ(t.FsInterno4, 3.0f);
  EXPECT_EQ(t.FsStabilitaGlobale, 1.0f);
  // A 0 is stored as typed. The next load takes it for a missing value and shows the default 3
  // again.
  SalvaFattoriSicurezzaTR({"1,3", "1,5", "2", "1,1", "1,6", "1,7", "2,5", "0"}, t);
  EXPECT_EQ(t.FsScorrimento, 1.3f);
  EXPECT_EQ(t.FsInterno4, 0.0f);
  EXPECT_EQ(CaricaFattoriSicurezzaTR(t, ',')[7], "3");
}

}  // namespace
}  // namespace vardo

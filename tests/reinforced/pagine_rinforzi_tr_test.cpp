/*
 * Checks the page logic for reinforced earth typologies: reinforcement layers, their automatic
 * layout, load combinations and analysis options. Project records are turned into grids or panels
 * of text, a test edits the text, and a save call parses it back into the same project. The three
 * fixtures build on one another and work on typology 1. Layers, vertices, surcharges, actions and
 * combinations all keep a placeholder at index 0, so sizes asserted on the vectors are one more
 * than the number of real entries. Replies to questions must be queued before the call that asks,
 * and the messages shown are read back from the shared test dialogs.
 */
#include "reinforced/pagine_rinforzi_tr.h"

#include <cmath>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "model/numeri.h"
#include "reinforced/combinazioni_tr.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

using test::ConTestiTR;

ReinforcementProduct Prodotto(int16_t id, const std::string& nome, int16_t tipo) {
  ReinforcementProduct p;
  p.Id = id;
  p.Descrizione = nome;
  p.Tipo = tipo;
  return p;
}

// Entry 0 is a placeholder. The ids differ from the list positions, so code that mixed up the two
// would fail: position 2 of the product list is id 33.
std::vector<ReinforcementProduct> Archivio() {
  return {{}, Prodotto(11, "Strip A", 0), Prodotto(22, "Grid B", 2), Prodotto(33, "Grid C", 2)};
}

// Only height and product vary between layers. The other values are exact in binary, so their grid
// text is short and predictable, such as "0.5" for X.
LayerTR Strato(float y, int16_t prodotto) {
  LayerTR s;
  s.X = 0.5f;
  s.Y = y;
  s.Lt = 4;
  s.Lf = 0.5f;
  s.Lrip = 1;
  s.Interasse = 1;
  s.Angolo = 90;
  s.Prodotto = prodotto;
  return s;
}

class ReinforcementsPage : public ConTestiTR {
 protected:
  // GoogleTest calls only this override, so the base set-up has to be called by hand, and first.
  // The typology must exist before T() is used, because T() indexes slot 1 without a check.
  void SetUp() override {
    ConTestiTR::SetUp();
    p.TerreRinforzate.resize(2);
    DimensionaNuovaTipologia(p.TerreRinforzate[1]);
    p.ArchivioRinforzi = Archivio();
  }
  ReinforcedEarthTypology& T() { return p.TerreRinforzate[1]; }
  // Replaces all layers. Layer i lands at index i with height 0.5 * i, so layer 3 lies at 1.5; the
  // tests use these heights to tell which layer moved where.
  void Strati(int n) {
    T().Rinforzi.assign(1, LayerTR{});
    for (int i = 1; i <= n; ++i) T().Rinforzi.push_back(Strato(0.5f * i, 22));
  }
  // Returns a separate grid of texts. Edits to it reach the typology only through SalvaRinforziTR.
  TestiGriglia Griglia() { return CaricaRinforziTR(T(), p.ArchivioRinforzi, '.'); }
  Progetto p;
};

// ---- layers ----

TEST_F(ReinforcementsPage, ProductListsAndAMissingIdKept) {
  ElenchiProdottiTR tutti = ElenchiProdotti(p.ArchivioRinforzi, 0);
  EXPECT_EQ(tutti.Colonna4, (std::vector<std::string>{"Strip A", "Grid B", "Grid C"}));
  EXPECT_EQ(tutti.Id, (std::vector<int16_t>{11, 22, 33}));
  EXPECT_EQ(tutti.Selezionato, 0);  // after the archive editor closes: the first entry
  // Mode 9 narrows Testi to the two products of Tipo 2, while Colonna4 still lists all three.
  ElenchiProdottiTR modo9 = ElenchiProdotti(p.ArchivioRinforzi, 9);
  EXPECT_EQ(modo9.Colonna4.size(), 3u);
  EXPECT_EQ(modo9.Testi, (std::vector<std::string>{"Grid B", "Grid C"}));
  // An archive holding nothing but its placeholder has no first entry to select, hence -1 instead
  // of 0.
  EXPECT_EQ(ElenchiProdotti({{}}, 0).Selezionato, -1);

  Strati(2);
  T().Rinforzi[2].Prodotto = 99;  // no such product
  T().Rinforzi[2].Le = 3.5f;      // a result the grid does not hold
  TestiGriglia g = Griglia();
  EXPECT_EQ(g[1][4], "Grid B");
  // The name in column 4 is looked up from the id, so an unknown id gives a blank. Column 10 still
  // holds the id itself, and that is what the save reads back.
  EXPECT_EQ(g[2][4], "");
  EXPECT_EQ(g[2][10], "99");
  EXPECT_EQ(g[2][3], "1");
  ASSERT_TRUE(SalvaRinforziTR(g, p, 1));
  ASSERT_EQ(T().Rinforzi.size(), 3u);
  EXPECT_EQ(T().Rinforzi[2].Prodotto, 99);
  // No cell carries Le, so its value can survive only if the save keeps it from the layer already
  // stored at that index.
  EXPECT_FLOAT_EQ(T().Rinforzi[2].Le, 3.5f);
  // The grid held what the typology holds: nothing marked; a changed height marks the project.
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  g[2][3] = "1.5";
  ASSERT_TRUE(SalvaRinforziTR(g, p, 1));
  EXPECT_FLOAT_EQ(T().Rinforzi[2].Y, 1.5f);
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

// The save takes rows from 1 on for as long as column 1 holds a positive number. With the number
// of row 3 emptied, only rows 1 and 2 are stored, although rows 4 and 5 still have their other
// cells filled.
TEST_F(ReinforcementsPage, StoreTakesTheNumberedRunAndGrowsPastTheOldLimit) {
  struct Caso {
    const char* nome;
    int strati;
    std::function<void(TestiGriglia&)> modifica;
    int attesi;
  };
  const Caso casi[] = {
      {"number of row 3 emptied", 5, [](TestiGriglia& g) { g[3][1] = ""; }, 2},
      {"number of row 1 reads 0", 5, [](TestiGriglia& g) { g[1][1] = "0"; }, 0},
      {"320 layers", 320, [](TestiGriglia&) {}, 320},
      {"comma decimals", 1, [](TestiGriglia& g) { g[1][3] = "2,25"; }, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Strati(c.strati);
    TestiGriglia g = Griglia();
    // The grid has the header row, one row per layer and at least kRigheRiservaFg3 spare rows, so
    // there is room to add layers by typing.
    EXPECT_GE(static_cast<int>(g.size()), c.strati + 1 + kRigheRiservaFg3);
    c.modifica(g);
    ASSERT_TRUE(SalvaRinforziTR(g, p, 1));
    EXPECT_EQ(static_cast<int>(T().Rinforzi.size()) - 1, c.attesi);
  }
  // Depends on the comma case being last in the table, since the typology still holds that case's
  // single layer.
  EXPECT_FLOAT_EQ(T().Rinforzi[1].Y, 2.25f);
  Strati(320);
  SalvaRinforziTR(Griglia(), p, 1);
  EXPECT_FLOAT_EQ(T().Rinforzi[320].Y, 160.0f);
}

// A product id must fit in 16 bits (-32768 to 32767) and a height in a float (up to about 3.4e38).
// One bad cell refuses the whole save: the layers and the modified flag stay as they were, and the
// message names row and column.
TEST_F(ReinforcementsPage, OutOfRangeValuesAreRefusedNamingTheCell) {
  Strati(3);
  const auto prima = T().Rinforzi;
  for (auto [col, testo] :
       {std::pair{10, "70000"}, std::pair{10, "-40000"}, std::pair{3, "1e39"}}) {
    TestiGriglia g = Griglia();
    g[2][col] = testo;
    p.ProgettoModificato = kFalso;
    EXPECT_FALSE(SalvaRinforziTR(g, p, 1)) << testo;
    EXPECT_EQ(T().Rinforzi, prima);
    EXPECT_EQ(p.ProgettoModificato, kFalso);
    // Must stop the test here, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(risposte.messaggi.empty());
    EXPECT_NE(risposte.messaggi.back().find("row 2, column " + std::to_string(col)),
              std::string::npos)
        << risposte.messaggi.back();
  }
  TestiGriglia g = Griglia();
  // Unlike values out of range, these are converted and the save succeeds. 12.5 lies midway
  // between 12 and 13 and goes to the even 12, which is stored even though the archive has no such
  // id.
  g[1][10] = "12.5";  // halves to even
  g[2][5] = "abc";    // not a number stores 0
  ASSERT_TRUE(SalvaRinforziTR(g, p, 1));
  EXPECT_EQ(T().Rinforzi[1].Prodotto, 12);
  EXPECT_FLOAT_EQ(T().Rinforzi[2].Lrip, 0.0f);
}

// Key code 45 is Insert and 46 is Delete. A selection lists first row, first column, last row,
// last column. The blocks call Strati again because the saves before them changed the layers.
TEST_F(ReinforcementsPage, KeysPickAndTooltips) {
  Strati(5);
  {
    SCOPED_TRACE("Insert on row 3, then Apply");
    TestiGriglia g = Griglia();
    SelezioneGriglia s{3, 2, 3, 2};
    EXPECT_FALSE(TastoRinforziTR(g, 45, s));
    EXPECT_EQ(g[3][1], "3");
    EXPECT_EQ(g[3][3], "");
    EXPECT_EQ(g[6][1], "6");
    ASSERT_TRUE(SalvaRinforziTR(g, p, 1));
    ASSERT_EQ(T().Rinforzi.size(), 7u);
    // The inserted row has a number but no other text, so it is stored as a layer of zeros. The
    // old layer 3, at height 1.5, moves to index 4.
    EXPECT_EQ(T().Rinforzi[3].Prodotto, 0);
    EXPECT_FLOAT_EQ(T().Rinforzi[3].Y, 0.0f);
    EXPECT_FLOAT_EQ(T().Rinforzi[4].Y, 1.5f);
  }
  Strati(5);
  {
    SCOPED_TRACE("Delete of rows 2-3 across columns");
    TestiGriglia g = Griglia();
    // A selection across several columns deletes whole rows. Heights 0.5, 1, 1.5, 2, 2.5 become
    // 0.5, 2, 2.5, and the remaining rows are renumbered 1 to 3, which keeps the run unbroken for
    // the save.
    SelezioneGriglia s{2, 1, 3, 5};
    EXPECT_TRUE(TastoRinforziTR(g, 46, s));
    ASSERT_TRUE(SalvaRinforziTR(g, p, 1));
    ASSERT_EQ(T().Rinforzi.size(), 4u);
    EXPECT_FLOAT_EQ(T().Rinforzi[2].Y, 2.0f);
    EXPECT_FLOAT_EQ(T().Rinforzi[3].Y, 2.5f);
    EXPECT_EQ(g[3][1], "3");
    EXPECT_EQ(g[4][1], "");
  }
  Strati(5);
  {
    SCOPED_TRACE("Delete of one cell");
    TestiGriglia g = Griglia();
    // With a single cell selected, Delete clears just that text. The row keeps its number, so all
    // five layers are stored and the emptied height becomes 0.
    SelezioneGriglia s{2, 3, 2, 3};
    EXPECT_TRUE(TastoRinforziTR(g, 46, s));
    EXPECT_EQ(g[2][3], "");
    EXPECT_EQ(g[2][2], "0.5");
    ASSERT_TRUE(SalvaRinforziTR(g, p, 1));
    EXPECT_EQ(T().Rinforzi.size(), 6u);
    EXPECT_FLOAT_EQ(T().Rinforzi[2].Y, 0.0f);
  }
  {
    SCOPED_TRACE("Insert at the bottom of a full grid keeps every layer");
    Strati(RigheNecessarieFg3(0) - 1);
    TestiGriglia g = Griglia();
    const int n = StratiNellaGriglia(g);
    // Two rows are selected, so one key press inserts two. The count of n + 2 shows that no layer
    // was pushed off the end of the grid.
    SelezioneGriglia s{1, 1, 2, 1};
    TastoRinforziTR(g, 45, s);
    EXPECT_EQ(StratiNellaGriglia(g), n + 2);
  }
  {
    SCOPED_TRACE("a pick in column 4 writes column 10 only");
    Strati(2);
    TestiGriglia g = Griglia();
    const TestiGriglia prima = g;
    // The pick is a zero-based list position: 2 means the third product, id 33. Position 3 is past
    // the end and is refused.
    EXPECT_TRUE(ScegliProdottoTR(g, 1, 2, p.ArchivioRinforzi));
    EXPECT_EQ(g[1][10], "33");
    // Putting the one expected change back lets the whole grid be compared, which proves that no
    // other cell was touched.
    g[1][10] = prima[1][10];
    EXPECT_EQ(g, prima);
    EXPECT_FALSE(ScegliProdottoTR(g, 1, 3, p.ArchivioRinforzi));
    EXPECT_EQ(T().Rinforzi[1].Prodotto, 22);
  }
  EXPECT_EQ(TooltipColonnaFg3(2), 1143);
  EXPECT_EQ(TooltipColonnaFg3(4), 2061);
  EXPECT_EQ(TooltipColonnaFg3(8), 777);
  EXPECT_EQ(TooltipColonnaFg3(9), std::nullopt);
}

// ---- automatic layout ----

class AutomaticGeneration : public ReinforcementsPage {
 protected:
  // Vertices are numbered from 1 behind a placeholder. The outlines start at the foot of the
  // facing.
  void Profilo(std::vector<std::pair<float, float>> punti) {
    T().Vertici.assign(1, VertexTR{});
    for (auto [x, y] : punti) T().Vertici.push_back({x, y});
  }
  // The values are matched to the panel's members by position. Nearly all are strings, so
  // reordering those members would still compile but would mix up the values.
  PannelloGenerazioneTR Pannello(std::string ai, std::string af, std::string h,
                                 std::string lf = "0.5") {
    return {ai, af, h, "1", lf, "4", "1", 0};
  }
  // Writes its results to g and marche, which persist between calls within a test, so a second run
  // also shows whether old marks are cleared.
  bool Genera(const PannelloGenerazioneTR& q, ProdottoGenerazioneTR pr = {22, "Grid B"}) {
    return GeneraRinforziTR(q, pr, T(), p.ArchivioRinforzi, ingombro, '.', g, marche);
  }
  // Reads only the numbered rows, leaving out the header and the spare rows.
  std::vector<std::string> Colonna(int c) {
    std::vector<std::string> v;
    for (int r = 1; r <= StratiNellaGriglia(g); ++r) v.push_back(g[r][c]);
    return v;
  }
  IngombroTR ingombro{-5, 10, -1, 8};
  TestiGriglia g;
  std::vector<PointTR> marche;
};

TEST_F(AutomaticGeneration, InvalidParametersChangeNothing) {
  Profilo({{0, 0}, {0, 6}, {4, 6}, {4, 0}});
  const std::pair<PannelloGenerazioneTR, float> casi[] = {
      {Pannello("1", "5", "0"), 8},
      {Pannello("1", "5", "-1"), 8},
      {Pannello("5", "1", "1"), 8},
      {Pannello("1", "9", "1"), 8},
      {Pannello("1", "5", "1", "0"), 8},
      {Pannello("1000", "1000", "1e-7"), 2000},  // the step no longer raises the level
      {Pannello("0", "5", "0.0001"), 8},         // 50,000 levels
  };
  for (const auto& [q, yMax] : casi) {
    SCOPED_TRACE(q.AI + " " + q.AF + " " + q.PassoY + " " + q.Lf);
    ingombro.YMax = yMax;
    // A one-cell marker shows that a refused run neither fills nor resizes the grid.
    g = {{"untouched"}};
    risposte.messaggi.clear();
    EXPECT_FALSE(Genera(q));
    EXPECT_EQ(g, TestiGriglia{{"untouched"}});
    EXPECT_EQ(risposte.messaggi, std::vector<std::string>{"Automatic layout not possible."});
  }
}

// A layer is kept if its level plus Lf stays within the wall. With the top at 6 and Lf 0.5, level
// 5.5 just reaches it and is kept, while 6 is dropped, leaving 11 levels from 0.5 to 5.5.
TEST_F(AutomaticGeneration, VerticalFacingFromHalfToFiveAndAHalf) {
  Profilo({{0, 0}, {0, 6}, {4, 6}, {4, 0}});
  PannelloGenerazioneTR q = Pannello("0.5", "6", "0.5");
  q.Interasse = "0";
  ASSERT_TRUE(Genera(q));
  const auto y = Colonna(3);
  ASSERT_EQ(y.size(), 11u);
  EXPECT_EQ(y.front(), "0.5");
  EXPECT_EQ(y.back(), "5.5");
  EXPECT_EQ(Colonna(2), std::vector<std::string>(11, "0"));
  EXPECT_EQ(Colonna(8), std::vector<std::string>(11, "0"));  // S = 0 accepted
  EXPECT_EQ(Colonna(9), std::vector<std::string>(11, "90"));
  EXPECT_EQ(Colonna(10), std::vector<std::string>(11, "22"));
  EXPECT_EQ(Colonna(4).front(), "Grid B");
  ASSERT_EQ(marche.size(), 11u);
  EXPECT_FLOAT_EQ(marche[3].Y, 2.0f);

  // Apply, then a second run adds nothing.
  ASSERT_TRUE(SalvaRinforziTR(g, p, 1));
  // The levels already stored in the typology are skipped. The grid still shows the 11 layers, but
  // marche holds only new ones and so ends up empty.
  ASSERT_TRUE(Genera(q));
  EXPECT_EQ(StratiNellaGriglia(g), 11);
  EXPECT_TRUE(marche.empty());
}

TEST_F(AutomaticGeneration, SharedVertexHorizontalSegmentsLeaningFacingAndNoProduct) {
  {
    SCOPED_TRACE("a level through a shared vertex gives one layer");
    // Level 3 is the end of one facing segment and the start of the next, so a plain crossing test
    // would find it twice. It also crosses the right side at x = 5, which gives no layer.
    Profilo({{0, 0}, {1, 3}, {1.5f, 6}, {5, 6}, {5, 0}});
    ASSERT_TRUE(Genera(Pannello("3", "3", "1")));
    EXPECT_EQ(Colonna(3), std::vector<std::string>{"3"});
    EXPECT_EQ(Colonna(2), std::vector<std::string>{"1"});
  }
  {
    SCOPED_TRACE("horizontal segments give none");
    Profilo({{0, 0}, {4, 0}, {4, 2}});
    // Level 0 runs along the bottom edge and has no single crossing point there. Finding no layer
    // still counts as success.
    ASSERT_TRUE(Genera(Pannello("0", "0", "1")));
    EXPECT_EQ(StratiNellaGriglia(g), 0);
  }
  {
    SCOPED_TRACE("a 70 degree facing");
    // Horizontal run of the facing over its height of 6, about 2.184. The angle is worked back
    // from these rounded coordinates, hence the tolerance below; at level 1 the facing lies at x6
    // / 6, about 0.364.
    const float x6 = 6.0f / std::tan(70.0f * 3.14159265f / 180.0f);
    Profilo({{0, 0}, {x6, 6}, {x6 + 4, 6}, {x6 + 4, 0}});
    ASSERT_TRUE(Genera(Pannello("1", "6", "1", "1")));
    // The wrap's test point at level 6 lies above the top; at 5 it reaches the top edge.
    EXPECT_EQ(Colonna(3), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    for (const std::string& a : Colonna(9)) EXPECT_NEAR(ValoreNumerico(a), 70.0, 1e-4);
    EXPECT_EQ(Colonna(2).front(), TestoArrotondatoPari(x6 / 6.0, 3, '.'));
  }
  {
    SCOPED_TRACE("a wrap that leaves the wall: a facing segment below a thin top");
    Profilo({{0, 0}, {0, 2}, {4, 2}, {4, 0}});
    // With Lf 1 and the top at 2, level 1 just fits, while 1.5 would reach 2.5 and is dropped.
    ASSERT_TRUE(Genera(Pannello("0.5", "2", "0.5", "1")));
    EXPECT_EQ(Colonna(3), (std::vector<std::string>{"0.5", "1"}));
  }
  {
    SCOPED_TRACE("no product");
    Profilo({{0, 0}, {0, 6}, {4, 6}, {4, 0}});
    ASSERT_TRUE(Genera(Pannello("1", "1", "1"), {}));
    EXPECT_EQ(Colonna(10), std::vector<std::string>{"0"});
    EXPECT_EQ(Colonna(4), std::vector<std::string>{""});
  }
}

// A stored zero appears in the panel as a default, here 4 for Lt and 7 for AF. Loading does not
// write that default back; GenLt becomes 4 only when the panel is saved.
TEST_F(AutomaticGeneration, PanelStoreAndShow) {
  T().GenLt = 0;
  T().GenAF = 0;
  T().GenProdotto = 1;
  PannelloGenerazioneTR q;
  CaricaGenerazioneTR(T(), 8.0f, 2, '.', q);
  EXPECT_EQ(q.Lt, "4");
  EXPECT_EQ(q.AF, "7");
  EXPECT_EQ(q.Prodotto, 1);
  EXPECT_FLOAT_EQ(T().GenLt, 0.0f);
  q.Prodotto = 0;
  T().GenProdotto = 5;  // beyond the list: the selection stays
  CaricaGenerazioneTR(T(), 8.0f, 2, '.', q);
  EXPECT_EQ(q.Prodotto, 0);

  q.AI = "0,5";
  q.Prodotto = -1;
  SalvaGenerazioneTR(q, p, 1);
  EXPECT_FLOAT_EQ(T().GenAI, 0.5f);
  EXPECT_FLOAT_EQ(T().GenLt, 4.0f);
  // No selection is stored as -1 and not replaced by the first product.
  EXPECT_FLOAT_EQ(T().GenProdotto, -1.0f);
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

// ---- load combinations ----

class CombinationsPage : public ReinforcementsPage {
 protected:
  // The surcharge names matter: they reappear as descriptions in the rows that follow the fixed
  // actions.
  void Carichi(int n) {
    T().Sovraccarichi.assign(1, SurchargeTR{});
    for (int i = 1; i <= n; ++i) {
      SurchargeTR s;
      s.Nome = "Load " + std::to_string(i);
      T().Sovraccarichi.push_back(s);
    }
  }
  // The root node comes first, so the name of combination k is at index k.
  std::vector<std::string> Nomi() {
    std::vector<std::string> nomi;
    for (const auto& n : AlberoCombinazioniTR(T())) nomi.push_back(n.Testo);
    return nomi;
  }
  PaginaCombinazioniTR pagina;
  OpzioniAnalisiTR opzioni;
  VariabiliFinestraTR v;
};

// Standard 0 gives one combination, standards 1 and 6 give four, and the root adds one node to
// each count. Every combination has five fixed actions plus one per surcharge, so two surcharges
// make 7 and the first is always in row 6.
TEST_F(CombinationsPage, DefaultsOfTheStandardsBuildTheTree) {
  struct Caso {
    int16_t normativa;
    int carichi;
    size_t nodi;
    size_t azioni;
  };
  for (const Caso& c : {Caso{0, 0, 2, 5}, Caso{0, 2, 2, 7}, Caso{1, 0, 5, 5}, Caso{1, 1, 5, 6},
                        Caso{6, 0, 5, 5}, Caso{6, 2, 5, 7}}) {
    SCOPED_TRACE(std::to_string(c.normativa) + " with " + std::to_string(c.carichi));
    T().Normativa = c.normativa;
    Carichi(c.carichi);
    ASSERT_TRUE(RigeneraCombinazioniTR(p, 1, true));
    const auto nodi = AlberoCombinazioniTR(T());
    ASSERT_EQ(nodi.size(), c.nodi);
    EXPECT_EQ(nodi[0].Chiave, "C0");
    EXPECT_EQ(nodi[0].Testo, "Combinations");
    EXPECT_TRUE(nodi[0].Grassetto);
    EXPECT_EQ(nodi[1].Chiave, "1COMB");
    EXPECT_EQ(nodi[1].Immagine, T().Combinazioni[1].IconaAlbero + 1);
    MostraCombinazioneTR(T(), "1COMB", '.', pagina, v);
    EXPECT_EQ(static_cast<size_t>(RigheCompilate(pagina.Fg22)), c.azioni);
    EXPECT_EQ(pagina.Fg22[1][4], "PPM");
    if (c.carichi > 0) {
      EXPECT_EQ(pagina.Fg22[6][2], "Load 1");
    }
  }
  T().Normativa = 1;
  Carichi(0);
  RigeneraCombinazioniTR(p, 1, true);
  EXPECT_EQ(Nomi()[1], T().Combinazioni[1].Nome);
  EXPECT_NE(Nomi()[1].find("(A1+M1)"), std::string::npos);
}

TEST_F(CombinationsPage, NodeClickLoadAndTheGridsStores) {
  T().Normativa = 1;
  Carichi(1);
  RigeneraCombinazioniTR(p, 1, true);
  T().Combinazioni[2].VerificaGEO = kVero;
  T().AngoloRotturaImposto = 45;
  T().MetodoCarico = 1;
  T().Condizione = "CU";

  // Loading fills the page from combination 1 but leaves the root selected. The saves below treat
  // that state differently: actions are refused, while factors go to combination 1.
  CaricaCombinazioniTR(T(), '.', pagina, opzioni, v);
  EXPECT_EQ(v.NodoSelezionato, "C0");
  EXPECT_EQ(pagina.Nome, T().Combinazioni[1].Nome);
  EXPECT_EQ(pagina.Fg22[2][3], TestoSingolo(T().Combinazioni[1].Azioni[2].Coefficiente));
  EXPECT_EQ(pagina.Fg33[2][1], "2");
  EXPECT_EQ(pagina.Fg33[2][3], TestoSingolo(T().Combinazioni[1].Coefficienti[2]));
  EXPECT_EQ(pagina.Fg44[1][3], "");  // not filled by the load
  EXPECT_EQ(opzioni.Angolo, "45");
  EXPECT_TRUE(opzioni.Hansen);
  EXPECT_FALSE(opzioni.Terzaghi);
  EXPECT_EQ(opzioni.Condizione, 1);

  // An actions edit with the root selected is refused.
  pagina.Fg22[1][3] = "9";
  EXPECT_FALSE(SalvaAzioniTR(pagina, p, 1, v));
  EXPECT_EQ(risposte.messaggi.back(), "Select a combination.");
  EXPECT_NE(T().Combinazioni[1].Azioni[1].Coefficiente, 9.0f);
  // Fg33 with the root selected in the tree writes combination 1.
  pagina.Fg33[1][3] = "1,25";
  ASSERT_TRUE(SalvaFattoriTR(pagina, false, p, 1, "C0"));
  EXPECT_FLOAT_EQ(T().Combinazioni[1].Coefficienti[1], 1.25f);
  // An empty key does not fall back to combination 1 as the root key does.
  EXPECT_FALSE(SalvaFattoriTR(pagina, false, p, 1, ""));

  MostraCombinazioneTR(T(), "2COMB", '.', pagina, v);
  EXPECT_EQ(v.NodoSelezionato, "2COMB");
  EXPECT_TRUE(pagina.GEO);
  EXPECT_FALSE(pagina.STR);
  // Fg44 carries on where Fg33 ends: its row r holds factor r + 5, so row 1 is factor 6 and row 3
  // is factor 8.
  EXPECT_EQ(pagina.Fg44[1][3], TestoSingolo(T().Combinazioni[2].Coefficienti[6]));
  // The name is trimmed before it is stored, and a comma is accepted as the decimal sign.
  pagina.Fg22[6][2] = "  Load 1  ";
  pagina.Fg22[6][3] = "0,5";
  ASSERT_TRUE(SalvaAzioniTR(pagina, p, 1, v));
  ASSERT_EQ(T().Combinazioni[2].Azioni.size(), 7u);
  EXPECT_EQ(T().Combinazioni[2].Azioni[6].Descrizione, "Load 1");
  EXPECT_FLOAT_EQ(T().Combinazioni[2].Azioni[6].Coefficiente, 0.5f);
  pagina.Fg44[3][3] = "1.4";
  ASSERT_TRUE(SalvaFattoriTR(pagina, true, p, 1, "2COMB"));
  EXPECT_FLOAT_EQ(T().Combinazioni[2].Coefficienti[8], 1.4f);

  // These setters take the combination from v.NodoSelezionato, which MostraCombinazioneTR set to
  // "2COMB" above. With the root selected the name setter refuses.
  EXPECT_TRUE(ImpostaNomeCombinazioneTR("Renamed", p, 1, v));
  EXPECT_TRUE(ImpostaVerificaTR(true, true, p, 1, v));
  EXPECT_TRUE(ImpostaColoreCombinazioneTR(255, p, 1, v));
  EXPECT_EQ(T().Combinazioni[2].Nome, "Renamed");
  EXPECT_EQ(T().Combinazioni[2].VerificaSTR, kVero);
  EXPECT_EQ(T().Combinazioni[2].Colore, 255);
  v.NodoSelezionato = "C0";
  EXPECT_FALSE(ImpostaNomeCombinazioneTR("x", p, 1, v));
}

TEST_F(CombinationsPage, NewCopiesTheLast) {
  // On none: an empty record.
  EXPECT_EQ(NuovaCombinazioneTR(p, 1), "1COMB");
  EXPECT_EQ(T().Combinazioni[1].Nome, "Combination 1");
  // Colours are packed as red + green * 256 + blue * 65536.
  EXPECT_EQ(T().Combinazioni[1].Colore, 128 * 65536);  // navy
  EXPECT_TRUE(T().Combinazioni[1].Azioni.empty());
  MostraCombinazioneTR(T(), "1COMB", '.', pagina, v);
  EXPECT_EQ(pagina.Fg33[1][3], "0");
  // On two: a whole copy of the second, results included.
  T().Combinazioni.resize(3);
  T().Combinazioni[2].Coefficienti[4] = 1.7f;
  T().Combinazioni[2].CoeffScorrimento = 2.5f;
  T().Combinazioni[2].IconaAlbero = 3;
  EXPECT_EQ(NuovaCombinazioneTR(p, 1), "3COMB");
  EXPECT_FLOAT_EQ(T().Combinazioni[3].Coefficienti[4], 1.7f);
  EXPECT_FLOAT_EQ(T().Combinazioni[3].CoeffScorrimento, 2.5f);
  // The tree icon is the exception to the whole copy: it starts again at 0 although the source had
  // 3.
  EXPECT_EQ(T().Combinazioni[3].IconaAlbero, 0);
  EXPECT_EQ(T().Combinazioni[3].Colore, 128 * 256 + 128 * 65536);  // teal
  // On thirteen: the copied colour stays.
  T().Combinazioni.resize(14);
  T().Combinazioni[13].Colore = 12345;
  EXPECT_EQ(NuovaCombinazioneTR(p, 1), "14COMB");
  EXPECT_EQ(T().Combinazioni[14].Colore, 12345);
  // The palette still has a colour at 13, whereas combination 14 above kept the colour it was
  // copied with.
  EXPECT_EQ(ColorePaletteCombinazione(13), 255 + 255 * 65536);
}

// The returned key names the node to show next. It is empty both when nothing was deleted and when
// nothing is left, so the optional rimossa flag tells these cases apart.
TEST_F(CombinationsPage, DeleteAsksAndShowsACombinationThatExists) {
  T().Normativa = 1;
  RigeneraCombinazioniTR(p, 1, true);  // four
  T().Combinazioni.resize(4);          // three
  const std::string seconda = T().Combinazioni[2].Nome;
  const std::string terza = T().Combinazioni[3].Nome;
  // Starts as true so that the check below proves the refused call really writes false.
  bool rimossa = true;
  v.NodoSelezionato = "C0";
  EXPECT_EQ(EliminaCombinazioneTR(p, 1, v, &rimossa), "");
  EXPECT_FALSE(rimossa);
  EXPECT_EQ(T().Combinazioni.size(), 4u);
  EXPECT_EQ(risposte.messaggi.back(), "Select a combination.");

  v.NodoSelezionato = "2COMB";
  risposte.Rispondi(Risposta::No);
  EXPECT_EQ(EliminaCombinazioneTR(p, 1, v), "");
  EXPECT_EQ(T().Combinazioni.size(), 4u);
  risposte.Rispondi(Risposta::Si);
  const std::string mostra = EliminaCombinazioneTR(p, 1, v, &rimossa);
  EXPECT_TRUE(rimossa);
  EXPECT_NE(risposte.domande.back().find("Delete the combination"), std::string::npos);
  EXPECT_NE(risposte.domande.back().find("(A2+M2)?"), std::string::npos) << seconda;
  // The former third combination moves into place 2, so the same key is returned but now stands
  // for another record.
  EXPECT_EQ(mostra, "2COMB");
  ASSERT_EQ(T().Combinazioni.size(), 3u);
  EXPECT_EQ(T().Combinazioni[2].Nome, terza);
  // The page shows what moved into the place, and an edit reaches that record.
  MostraCombinazioneTR(T(), mostra, '.', pagina, v);
  EXPECT_EQ(pagina.Nome, terza);
  pagina.Fg33[5][3] = "1.9";
  SalvaFattoriTR(pagina, false, p, 1, v.NodoSelezionato);
  EXPECT_FLOAT_EQ(T().Combinazioni[2].Coefficienti[5], 1.9f);

  // The last one deleted: the one before it is shown; the only one: nothing left.
  v.NodoSelezionato = "2COMB";
  risposte.Rispondi(Risposta::Si);
  EXPECT_EQ(EliminaCombinazioneTR(p, 1, v), "1COMB");
  v.NodoSelezionato = "1COMB";
  risposte.Rispondi(Risposta::Si);
  EXPECT_EQ(EliminaCombinazioneTR(p, 1, v), "");
  EXPECT_EQ(T().Combinazioni.size(), 1u);
  EXPECT_EQ(AlberoCombinazioniTR(T()).size(), 1u);
}

// Without force, an empty list gets the defaults, a valid one is left alone, and one with an
// invalid combination leads to a question. The return value says whether the list was rebuilt.
TEST_F(CombinationsPage, EnteringThePageRegeneratesOnlyWhatIsAskedFor) {
  T().Normativa = 1;
  // An empty list gets the defaults silently.
  EXPECT_TRUE(RigeneraCombinazioniTR(p, 1, false));
  EXPECT_EQ(T().Combinazioni.size(), 5u);
  EXPECT_TRUE(risposte.domande.empty());
  // A valid list is kept without a question.
  EXPECT_FALSE(RigeneraCombinazioniTR(p, 1, false));
  EXPECT_TRUE(risposte.domande.empty());

  // One invalid of three: asked, naming it.
  T().Combinazioni.resize(4);
  // All factors at zero make the combination invalid, which is what triggers the question.
  T().Combinazioni[2].Coefficienti.fill(0);
  T().Combinazioni[2].Nome = "Mine";
  T().Combinazioni[3].Nome = "Kept";
  risposte.Rispondi(Risposta::No);
  EXPECT_FALSE(RigeneraCombinazioniTR(p, 1, false));
  ASSERT_EQ(risposte.domande.size(), 1u);
  EXPECT_NE(risposte.domande[0].find("Mine"), std::string::npos);
  EXPECT_EQ(T().Combinazioni.size(), 4u);
  EXPECT_EQ(T().Combinazioni[3].Nome, "Kept");
  risposte.Rispondi(Risposta::Si);
  EXPECT_TRUE(RigeneraCombinazioniTR(p, 1, false));
  // Yes rebuilds the whole list instead of dropping the invalid entry: the three combinations
  // become the four defaults.
  EXPECT_EQ(T().Combinazioni.size(), 5u);

  // Regenerate (forced), then an edit of the last one shown.
  T().Combinazioni[4].Nome = "Edited";
  ASSERT_TRUE(RigeneraCombinazioniTR(p, 1, true));
  EXPECT_NE(T().Combinazioni[4].Nome, "Edited");
  // Selects the last rebuilt combination, so the rename that follows must reach the new record.
  MostraCombinazioneTR(T(), ChiaveCombinazione(4), '.', pagina, v);
  EXPECT_TRUE(ImpostaNomeCombinazioneTR("After", p, 1, v));
  EXPECT_EQ(T().Combinazioni[4].Nome, "After");
}

// ---- analysis options ----

TEST_F(CombinationsPage, AnalysisOptions) {
  T().MetodoCarico = 1;
  T().Condizione = "CD";
  // Condition index, angle text, then the Terzaghi and Hansen radios. Index 0 stands for "CD" and
  // 1 for "CU"; Terzaghi is stored as method 0 and Hansen as 1.
  OpzioniAnalisiTR o{1, "32.5", false, false};
  SalvaOpzioniAnalisiTR(o, p, 1);
  EXPECT_EQ(T().Condizione, "CU");
  EXPECT_EQ(T().AngoloRotturaImposto, 32);  // halves to even
  EXPECT_EQ(T().MetodoCarico, 1);           // neither radio: unchanged
  EXPECT_EQ(p.ProgettoModificato, kVero);
  o = {0, "33.5", true, false};
  SalvaOpzioniAnalisiTR(o, p, 1);
  EXPECT_EQ(T().Condizione, "CD");
  EXPECT_EQ(T().AngoloRotturaImposto, 34);
  EXPECT_EQ(T().MetodoCarico, 0);
  // With nothing selected the condition is stored as "CU", and an empty angle as 0. The previous
  // save left "CD" and 34, so both changes are visible.
  o = {-1, "", false, false};
  SalvaOpzioniAnalisiTR(o, p, 1);
  EXPECT_EQ(T().Condizione, "CU");
  EXPECT_EQ(T().AngoloRotturaImposto, 0);
  // Clicking a radio stores the method at once, without going through the options save.
  RadioMetodoCaricoTR(true, p, 1);
  EXPECT_EQ(T().MetodoCarico, 1);
  RadioMetodoCaricoTR(false, p, 1);
  EXPECT_EQ(T().MetodoCarico, 0);
}

}  // namespace
}  // namespace vardo

/*
 * Exercises the functions that find, add, place, move and delete canvas items, calling them
 * directly on hand-built lists and projects with no window open. The lists searched here keep a
 * blank element at index 0, so items count from 1 and a search answers 0 for "nothing there". The
 * searches differ in how they settle a double hit: loads and legend labels give the lower index,
 * penetrometer tests the higher one. Several cases sit exactly on a tolerance, an edge or a list
 * end, where a changed comparison would show.
 */
#include "editor/carichi_canvas.h"

#include <vector>

#include <gtest/gtest.h>

#include "editor/trascinamenti_canvas.h"

namespace vardo {
namespace {

RecordCaricoDistribuito Distribuito(float x, float y) {
  RecordCaricoDistribuito c;
  c.Inizio = {x, y};
  c.Fine = {x + 50, y + 50};  // far away: only the start counts
  return c;
}

RecordCaricoConcentrato Concentrato(float x, float y) {
  RecordCaricoConcentrato c;
  c.Punto = {x, y};
  return c;
}

TEST(LoadPicking, StrictToleranceAndTheLowerIndexWins) {
  // Items 1 and 2 both within 2 of (10, 10); item 3 at exactly 5 from (0, 0).
  const std::vector<Punto> punti{{11, 10}, {10, 10.5f}, {3, 4}};
  // One blank element comes first, so the points pushed below get indices 1, 2 and 3 in both
  // lists.
  std::vector<RecordCaricoDistribuito> d(1);
  std::vector<RecordCaricoConcentrato> c(1);
  for (const Punto& q : punti) {
    d.push_back(Distribuito(q.X, q.Y));
    c.push_back(Concentrato(q.X, q.Y));
  }
  struct Caso {
    float x, y, tolleranza;
    int16_t atteso;
  };
  // From (10, 10) item 1 is 1 away and item 2 only 0.5, yet 1 is expected: the search takes the
  // first load within tolerance, not the nearest. At (10, 10.5) item 1 is about 1.12 away, outside
  // 0.75. The point (3, 4) is 5 from the origin, so 5 misses it and 5.001 finds it.
  for (const Caso& k : {Caso{10, 10, 2, 1},         // two within: the first
                        Caso{10, 10.5f, 0.75f, 2},  // only the second within
                        Caso{0, 0, 5, 0},           // exactly at the tolerance
                        Caso{0, 0, 5.001f, 3}, Caso{10, 10, 0, 0}}) {
    EXPECT_EQ(CercaCaricoDistribuito(d, k.x, k.y, k.tolleranza), k.atteso)
        << k.x << " " << k.tolleranza;
    EXPECT_EQ(CercaCaricoConcentrato(c, k.x, k.y, k.tolleranza), k.atteso)
        << k.x << " " << k.tolleranza;
  }
  EXPECT_EQ(CercaCaricoDistribuito({RecordCaricoDistribuito{}}, 0, 0, 5), 0);
  EXPECT_EQ(CercaCaricoConcentrato({}, 0, 0, 5), 0);
}

TEST(PointLoad, TheFirstCopiesTheBlankElementEachFurtherOneThePreviousLast) {
  // A default project already holds element 0, so one addition makes the size 2.
  Progetto p;
  p.CarichiConcentrati[0].Fx = 0;  // element 0 stays blank
  AggiungiCaricoConcentrato(p, 5, 6);
  ASSERT_EQ(p.CarichiConcentrati.size(), 2u);
  EXPECT_EQ(p.CarichiConcentrati[1], Concentrato(5, 6));
  p.CarichiConcentrati[1].Fx = 10;
  p.CarichiConcentrati[1].Fy = -20;
  p.CarichiConcentrati[1].M = 3;
  AggiungiCaricoConcentrato(p, 7, 8);
  // Taken after the last addition, since growing the vector could leave an earlier reference
  // dangling.
  const RecordCaricoConcentrato& k = p.CarichiConcentrati[2];
  EXPECT_EQ(k.Punto, (Punto{7, 8}));
  EXPECT_EQ(k.Fx, 10);
  EXPECT_EQ(k.Fy, -20);
  EXPECT_EQ(k.M, 3);
  EXPECT_EQ(p.CarichiConcentrati[0], RecordCaricoConcentrato{});
}

TEST(EliminaElemento, OnlyAnIndexWithinTheListRemovesAndTheLaterOnesMoveDown) {
  std::vector<RecordCaricoConcentrato> c{
      {}, Concentrato(1, 1), Concentrato(2, 2), Concentrato(3, 3)};
  // 0 is the blank element, -1 lies below the list and 4 equals its size; the last removable index
  // is 3.
  for (int16_t fuori : {int16_t{0}, int16_t{-1}, int16_t{4}})
    EXPECT_FALSE(EliminaElemento(c, fuori));
  EXPECT_EQ(c.size(), 4u);
  EXPECT_TRUE(EliminaElemento(c, 2));
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[2].Punto, (Punto{3, 3}));
}

TEST(DistributedLoad, PlacedAlongTheGroundSlopeUnderItsStart) {
  Progetto p;
  RecordLineaSezione profilo;
  // Flat at 10 up to x 30, then 15 up over 30 across, a slope of 0.5.
  profilo.Vertici = {{}, {0, 10, kFalso}, {30, 10, kFalso}, {60, 25, kFalso}};
  profilo.NumeroVertici = 3;
  p.ModelloSezione.LineeSezione = {profilo};
  p.ModelloSezione.ProfiloTerreno = profilo.Vertici;
  p.CarichiDistribuiti.resize(2);
  // A click above the ground places the load on the ground under it, with the length drawn.
  PosaCaricoDistribuito(p, 1, 40, 21.33f, 4);
  const RecordCaricoDistribuito& c = p.CarichiDistribuiti[1];
  // The ground at x 40 is 10 + 10 * 0.5 = 15. The length 4 is laid off horizontally, not along the
  // slope, so the end is at x 44 and y 15 + 4 * 0.5 = 17; the click's height 21.33 plays no part.
  EXPECT_EQ(c.Inizio.X, 40.0f);
  EXPECT_NEAR(c.Inizio.Y, 15, 1e-4);
  EXPECT_NEAR(c.Fine.X, 44, 1e-4);
  EXPECT_NEAR(c.Fine.Y, 17, 1e-4);  // slope 0.5 on the second segment
  EXPECT_EQ(c.L, 4.0f);
  EXPECT_NEAR(QuotaSuolo(p, 10, 99), 10, 1e-6);
  EXPECT_EQ(QuotaSuolo(p, 70, 99), 99.0f) << "beyond the profile the pointer's height stays";
  // Index 2 is one past the last load and 0 is the blank element; both calls must leave the list
  // as it was.
  const auto prima = p.CarichiDistribuiti;
  PosaCaricoDistribuito(p, 2, 1, 1, 4);
  PosaCaricoDistribuito(p, 0, 1, 1, 4);
  EXPECT_EQ(p.CarichiDistribuiti, prima);
}

RecordProvaPenetrometrica Prova(float sinistra, float alto, float larghezza, float altezza) {
  RecordProvaPenetrometrica r;
  r.RiquadroSinistra = sinistra;
  r.RiquadroAlto = alto;
  r.RiquadroLarghezza = larghezza;
  r.RiquadroAltezza = altezza;
  return r;
}

TEST(FinDProva, HalfOpenColumnsAndTheLastHitWins) {
  // Test 1 from x 10 to 14, y 20 down to 12; test 2 overlaps it from x 12.
  const std::vector<RecordProvaPenetrometrica> prove{{}, Prova(10, 20, 4, 8), Prova(12, 20, 4, 8)};
  struct Caso {
    float x, y;
    int16_t atteso;
  };
  for (const Caso& k : {Caso{10, 20, 1},                       // left edge and top included
                        Caso{11, 12.01f, 1}, Caso{11, 12, 0},  // bottom excluded
                        Caso{11, 20.01f, 0}, Caso{13, 15, 2},  // inside both: the last
                        Caso{14, 15, 2},  // right edge of test 1 excluded, inside test 2
                        Caso{16, 15, 0},  // right edge of test 2 excluded
                        Caso{9.99f, 15, 0}}) {
    EXPECT_EQ(FinDProva(prove, k.x, k.y), k.atteso) << k.x << " " << k.y;
  }
  EXPECT_EQ(FinDProva({}, 0, 0), 0);
}

class Legenda : public ::testing::Test {
 protected:
  // Blank element plus three layers. The two lists run in parallel by index, so the label of layer
  // i is in polygon i.
  void SetUp() override {
    p_.StratiTerreno.assign(4, RecordStrato{});
    p_.ModelloSezione.PoligoniStrati.assign(4, RecordPoligonoStrato{});
  }
  void Etichetta(int i, float x, float y) {
    p_.ModelloSezione.PoligoniStrati[static_cast<std::size_t>(i)].LegendaX = x;
    p_.ModelloSezione.PoligoniStrati[static_cast<std::size_t>(i)].LegendaY = y;
  }
  Progetto p_;
};

TEST_F(Legenda, TheNearestLabelTheLowerIndexOnATieAndNoneWithoutLayers) {
  Etichetta(1, 0, 0);
  Etichetta(2, 10, 0);
  Etichetta(3, 20, 0);
  EXPECT_EQ(CercaLegendaStrato(p_, 12, 1), 2);
  // Squared distance 25 + 9 = 34 to both labels.
  EXPECT_EQ(CercaLegendaStrato(p_, 5, 3), 1);  // as far from 1 as from 2
  // The nearest label is still 399980 away: the search has a finite reach and does not return the
  // closest label at any distance.
  EXPECT_EQ(CercaLegendaStrato(p_, 400000, 0), 0);
  // Labels past the number of soil layers are not handled.
  p_.StratiTerreno.resize(3);
  // Label 3 lies exactly on the point, but only layers 1 and 2 remain, so the nearest of those
  // answers.
  EXPECT_EQ(CercaLegendaStrato(p_, 20, 0), 2);
  p_.StratiTerreno.resize(1);
  EXPECT_EQ(CercaLegendaStrato(p_, 0, 0), 0);
  p_.StratiTerreno.clear();
  EXPECT_EQ(CercaLegendaStrato(p_, 0, 0), 0);
}

TEST_F(Legenda, AStackedColumnMovesAsOneKeepingItsSpacing) {
  Etichetta(1, 50, 30);
  Etichetta(2, 60, 30);
  EXPECT_FALSE(LegendaImpilata(p_));
  Etichetta(2, 50, 27);
  Etichetta(3, 50, 22);
  EXPECT_TRUE(LegendaImpilata(p_));
  // The first label goes to (5, 40) and the others keep their offsets from it: 27 - 30 = -3 gives
  // 37, 22 - 30 = -8 gives 32.
  SpostaLegendaImpilata(p_, 5, 40);
  const auto& e = p_.ModelloSezione.PoligoniStrati;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(e[static_cast<std::size_t>(i)].LegendaX, 5);
  EXPECT_EQ(e[1].LegendaY, 40);
  EXPECT_EQ(e[2].LegendaY, 37);
  EXPECT_EQ(e[3].LegendaY, 32);
  // One layer is never a stack.
  p_.StratiTerreno.resize(2);
  EXPECT_FALSE(LegendaImpilata(p_));
}

TEST(SpostaMaglia, TheLowerLeftCornerComesToThePointAndTheSizeStays) {
  DatiMaglia m;
  m.MagliaNumX = 4;
  m.MagliaNumY = 0;
  // The size comes from the corners passed in, as the grid's own limits were not set: 70 - 40 = 30
  // wide and 60 - 40 = 20 high, hence 12 + 30 = 42 and -3 + 20 = 17.
  SpostaMaglia(m, 40, 40, 70, 60, 12, -3);
  EXPECT_EQ(m.MagliaXMin, 12);
  EXPECT_EQ(m.MagliaYMin, -3);
  EXPECT_EQ(m.MagliaXMax, 42);
  EXPECT_EQ(m.MagliaYMax, 17);
  EXPECT_EQ(m.MagliaNumX, 4);
  EXPECT_EQ(m.MagliaNumY, 0);
}

}  // namespace
}  // namespace vardo

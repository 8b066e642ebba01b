/*
 * Checks the helpers behind the pointer handlers on plain values, with no window and no mouse.
 * Three groups work on coordinate buffers, deleting points by index or by box and building the
 * lines that follow a dragged point; the others cover row text, the grid drawn by a drag, and when
 * the canvas menu opens. The buffers count points from 1 and carry their count separately from the
 * vectors. No state is shared: each test builds its own data, mostly as tables of cases.
 */
#include "editor/gestori_puntatore.h"

#include <gtest/gtest.h>

#include "editor/menu_canvas.h"

namespace vardo {
namespace {

// Points sit in slots 1 to n and slot 0 is a filler, so each vector is one longer than the count.
struct Buffer {
  int16_t n;
  std::vector<float> xs, ys;
};

// Returns a fresh buffer on each call, with points 0,5 10,6 20,7 30,8 and 40,9; the leading zeros
// are slot 0.
Buffer Cinque() { return {5, {0, 0, 10, 20, 30, 40}, {0, 5, 6, 7, 8, 9}}; }

TEST(BufferPunti, RemovalOfOnePointKeepsTheOthersInOrderAndRefusesAStaleIndex) {
  Buffer b = Cinque();
  ASSERT_TRUE(EliminaPuntoCoordinate(2, b.n, b.xs, b.ys));
  EXPECT_EQ(b.n, 4);
  EXPECT_EQ(b.xs, (std::vector<float>{0, 0, 20, 30, 40}));
  EXPECT_EQ(b.ys, (std::vector<float>{0, 5, 7, 8, 9}));

  // An index left over from an earlier hover: nothing moves and the count never goes below 0.
  for (int16_t i : {int16_t{0}, int16_t{5}, int16_t{-1}}) {
    Buffer c = Cinque();
    // The vectors still hold five points, so index 5 is a valid slot but past the count: the limit
    // must come from n and not from the vector's size.
    c.n = 4;
    EXPECT_FALSE(EliminaPuntoCoordinate(i, c.n, c.xs, c.ys)) << i;
    EXPECT_EQ(c.n, 4) << i;
    EXPECT_EQ(c.xs, Cinque().xs) << i;
  }
  Buffer vuoto{0, {0}, {0}};
  EXPECT_FALSE(EliminaPuntoCoordinate(1, vuoto.n, vuoto.xs, vuoto.ys));
  EXPECT_EQ(vuoto.n, 0);

  Buffer uno{1, {0, 7}, {0, 8}};
  ASSERT_TRUE(EliminaPuntoCoordinate(1, uno.n, uno.xs, uno.ys));
  EXPECT_EQ(uno.n, 0);
  EXPECT_EQ(uno.xs.size(), 1u);
  EXPECT_EQ(uno.ys.size(), 1u);
}

TEST(BufferPunti, BoxRemovalTakesWhatTheBoxShowsWhicheverWayItWasDragged) {
  // The box from x 5 to 25, y 5.5 to 7.5, holds points 2 and 3 of five; bounds included.
  const struct {
    float x1, y1, x2, y2;
  } casi[] = {{5, 7.5f, 25, 5.5f},
              {25, 5.5f, 5, 7.5f},
              {5, 5.5f, 25, 7.5f},
              {25, 7.5f, 5, 5.5f},
              {10, 7, 20, 6}};
  for (const auto& c : casi) {
    Buffer b = Cinque();
    EXPECT_EQ(EliminaPuntiRiquadro(c.x1, c.y1, c.x2, c.y2, b.n, b.xs, b.ys), 2);
    EXPECT_EQ(b.n, 3);
    EXPECT_EQ(b.xs, (std::vector<float>{0, 0, 30, 40})) << c.x1 << "," << c.y1;
  }
  Buffer tutto = Cinque();
  // Dragged from right to left around all five points; slot 0 survives, hence the size of 1.
  EXPECT_EQ(EliminaPuntiRiquadro(50, 0, -1, 10, tutto.n, tutto.xs, tutto.ys), 5);
  EXPECT_EQ(tutto.n, 0);
  EXPECT_EQ(tutto.xs.size(), 1u);
  Buffer nessuno = Cinque();
  EXPECT_EQ(EliminaPuntiRiquadro(1, 1, 2, 2, nessuno.n, nessuno.xs, nessuno.ys), 0);
  EXPECT_EQ(nessuno.n, 5);
}

TEST(BufferPunti, SegmentsOfADraggedPoint) {
  // The result is a line through the previous point, the dragged position 1, 1 and the next point.
  // An end point lacks one neighbour, and slot 0 must not stand in for it.
  const Buffer b = Cinque();
  const struct {
    int16_t i, n;
    std::vector<PuntoUtente> attesi;
  } casi[] = {
      {1, 5, {{1, 1}, {10, 6}}},
      {5, 5, {{30, 8}, {1, 1}}},
      {3, 5, {{10, 6}, {1, 1}, {30, 8}}},
      {1, 1, {{1, 1}}},  // the only point: no segment, yet it is dragged
  };
  for (const auto& c : casi)
    EXPECT_EQ(SegmentiVertice(c.i, 1, 1, c.n, b.xs, b.ys), c.attesi) << c.i;
}

TEST(BufferPunti, RowCoordinatesShowOneOrTwoDecimalsAfterABlank) {
  const struct {
    float v;
    const char* atteso;
  } casi[] = {{20, " 20.0"},    {20.5f, " 20.5"}, {20.25f, " 20.25"},
              {-2.5f, " -2.5"}, {0.004f, " 0.0"}, {-0.001f, " 0.0"}};
  for (const auto& c : casi) EXPECT_EQ(TestoCoordinataRiga(c.v), c.atteso) << c.v;
}

TEST(CentreGrid, DraggedRectangleGivesOrderedCornersAndCountsOfTenWhenOneIsZero) {
  DatiMaglia m;
  // One zero count resets both, so the 7 becomes 10 as well.
  m.MagliaNumX = 0;
  m.MagliaNumY = 7;
  ASSERT_TRUE(MagliaDaRiquadro(m, 80, 30, 60, 50));
  EXPECT_EQ(m.MagliaXMin, 60);
  EXPECT_EQ(m.MagliaYMin, 30);
  EXPECT_EQ(m.MagliaXMax, 80);
  EXPECT_EQ(m.MagliaYMax, 50);
  EXPECT_EQ(m.MagliaNumX, 10);
  EXPECT_EQ(m.MagliaNumY, 10);
  m.MagliaNumX = 4;
  m.MagliaNumY = 6;
  ASSERT_TRUE(MagliaDaRiquadro(m, 1, 2, 3, 4));
  EXPECT_EQ(m.MagliaNumX, 4);
  EXPECT_EQ(m.MagliaNumY, 6);
  // No width or no height: the grid stays as it was.
  const DatiMaglia prima = m;
  EXPECT_FALSE(MagliaDaRiquadro(m, 5, 5, 5, 5));
  EXPECT_FALSE(MagliaDaRiquadro(m, 5, 5, 9, 5));
  EXPECT_FALSE(MagliaDaRiquadro(m, 5, 5, 5, 9));
  EXPECT_EQ(m, prima);
}

TEST(MenuCanvas, ARightPressOpensItWithShiftAloneOrWithNoKeyInModeZero) {
  // Shift is 1 in the key mask and opens the menu even in mode 104, while 3 adds another key to it
  // and is refused.
  const struct {
    int pulsante, maiuscole;
    int32_t modo;
    bool apre;
  } casi[] = {{2, 0, 0, true},    {2, 1, 0, true},  {2, 1, 104, true},
              {2, 0, 104, false}, {2, 2, 0, false}, {2, 3, 0, false},
              {2, 4, 0, false},   {1, 0, 0, false}, {4, 1, 0, false}};
  for (const auto& c : casi)
    EXPECT_EQ(ApreMenuCanvas(c.pulsante, c.maiuscole, c.modo), c.apre)
        << c.pulsante << " " << c.maiuscole << " " << c.modo;
}

}  // namespace
}  // namespace vardo

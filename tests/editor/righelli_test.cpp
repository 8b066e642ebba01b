/*
 * Checks the ticks and labels of the canvas rulers as plain numbers, without a window.
 * PassoRighello chooses the step from the visible extent, TaccheRighello lists one ruler's ticks,
 * and CalcolaRighelli does this for both rulers of a view. Ticks come in an upward pass and then a
 * downward one; when both start at zero, zero is listed twice, so order and repeats are part of
 * the result.
 */
#include "editor/righelli.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

std::vector<double> Posizioni(const std::vector<TaccaRighello>& t) {
  std::vector<double> v;
  for (const auto& x : t) v.push_back(x.posizione);
  return v;
}
std::vector<std::string> Etichette(const std::vector<TaccaRighello>& t) {
  std::vector<std::string> v;
  for (const auto& x : t)
    if (x.maggiore) v.push_back(x.etichetta);
  return v;
}

TEST(PassoRighello, AboutFiftyTicksAcrossTheVisibleExtent) {
  // The steps agree with the extent divided by 50 and rounded up: 151 / 50 = 3.02 gives 4. An
  // extent below one half, zero or negative gives 0, which means no ticks.
  const struct {
    double estensione;
    int passo;
  } casi[] = {{10, 1},    {49, 1},  {60, 2},   {100, 2}, {149, 3}, {151, 4},
              {1000, 20}, {0.5, 1}, {0.49, 0}, {0, 0},   {-10, 0}};
  for (const auto& c : casi) EXPECT_EQ(PassoRighello(c.estensione), c.passo) << c.estensione;
}

TEST(TaccheRighello, HorizontalRulerFromMinus20To80WithCornerOfOne) {
  const TaccheRighelli r = CalcolaRighelli({-20, 50, 100, -60, 1}, 2);
  ASSERT_EQ(r.passoOrizzontale, 2);
  std::vector<double> attese;
  for (int x = 0; x <= 80; x += 2) attese.push_back(x);
  // The downward pass stops at -18, because -20 is the view's edge under the corner square. With a
  // step of 2 and a label on every second tick, labels are 4 apart.
  for (int x = 0; x >= -18; x -= 2) attese.push_back(x);
  EXPECT_EQ(Posizioni(r.orizzontale), attese);
  std::vector<std::string> etichette;
  for (int x = 0; x <= 80; x += 4) etichette.push_back(std::to_string(x));
  for (const char* e : {"0", "-4", "-8", "-12", "-16"}) etichette.push_back(e);
  EXPECT_EQ(Etichette(r.orizzontale), etichette);
}

TEST(TaccheRighello, ViewRightOfZeroStartsPastTheCornerAndHasNoDownwardPass) {
  const TaccheRighelli r = CalcolaRighelli({13, 50, 50, -40, 1}, 2);
  ASSERT_EQ(r.passoOrizzontale, 1);
  std::vector<double> attese;
  for (int x = 15; x <= 63; ++x) attese.push_back(x);
  EXPECT_EQ(Posizioni(r.orizzontale), attese);
  // The labels are counted from the first tick drawn, 15, and so fall on odd numbers.
  std::vector<std::string> etichette;
  for (int x = 15; x <= 63; x += 2) etichette.push_back(std::to_string(x));
  EXPECT_EQ(Etichette(r.orizzontale), etichette);
}

TEST(TaccheRighello, VerticalRulerReachesItsTopEdgeAndSkipsTheBottomEdge) {
  // y from 10 (top) down to -10: the corner square belongs to the horizontal ruler only.
  const TaccheRighelli r = CalcolaRighelli({0, 10, 20, -20, 5}, 2);
  ASSERT_EQ(r.passoVerticale, 1);
  const std::vector<double> v = Posizioni(r.verticale);
  EXPECT_EQ(v.front(), 0);
  EXPECT_EQ(v[10], 10);      // the top edge
  EXPECT_EQ(v.back(), -9);   // -10 is the bottom edge, not beyond it
  EXPECT_EQ(v.size(), 21u);  // 0..10 up, 0..-9 down
}

TEST(TaccheRighello, LabelPeriodOneLabelsEveryTick) {
  const auto t = TaccheRighello(-3, 3, -3, 1, 1);
  for (const auto& x : t) EXPECT_TRUE(x.maggiore) << x.posizione;
  EXPECT_EQ(Posizioni(t), (std::vector<double>{0, 1, 2, 3, 0, -1, -2}));
}

TEST(TaccheRighello, StepZeroDrawsNoTick) {
  // A step of 0 would never advance, so it has to give an empty list.
  EXPECT_TRUE(TaccheRighello(0, 0.4, -1, 0, 2).empty());
  EXPECT_TRUE(CalcolaRighelli({10, 10.3, 0.4, -0.3, 0.01}, 2).orizzontale.empty());
}

TEST(TaccheRighello, FarViewWalksOnlyTheVisibleMultiples) {
  const TaccheRighelli r = CalcolaRighelli({1.0e9, 0, 100, -100, 0}, 2);
  ASSERT_EQ(r.passoOrizzontale, 2);
  // The ticks run from 1e9 + 2 to 1e9 + 100, which is 50; the left edge itself is left out.
  EXPECT_EQ(r.orizzontale.size(), 50u);
  EXPECT_EQ(r.orizzontale.front().posizione, 1.0e9 + 2);
  EXPECT_EQ(r.orizzontale.front().etichetta, "1000000002");
}

TEST(EtichettaRighello, ShowsTheWholeNumber) {
  const struct {
    double valore;
    const char* testo;
  } casi[] = {{999, "999"},   {1000, "1000"}, {1250, "1250"}, {-99, "-99"},
              {-100, "-100"}, {0, "0"},       {-0.0, "0"}};
  for (const auto& c : casi) EXPECT_EQ(EtichettaRighello(c.valore), c.testo) << c.valore;
}

}  // namespace
}  // namespace vardo

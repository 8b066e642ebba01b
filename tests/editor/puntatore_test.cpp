#include "editor/puntatore.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

TEST(Puntatore, OrthoLockKeepsOneCoordinateOfTheReference) {
  const struct {
    double cx, cy;
    float attesoX, attesoY;
  } casi[] = {
      {10, 11, 0, 11},    // steeper than 45 degrees: vertical
      {10, 9, 10, 0},     // flatter: horizontal
      {-10, -11, 0, -11},
      {-10, 2, -10, 0},
      {0, -5, 0, -5},     // 270 degrees
      {10, 10, 0, 10},    // 45 degrees is a vertical lock
      {-10, 10, 0, 10},   // 135 degrees
      {0, 0, 0, 0},       // on the reference: horizontal
  };
  RecordVerticeOggetto p0;
  for (const auto& c : casi) {
    RecordVerticeOggetto p1;
    p1.x = c.cx;
    p1.y = c.cy;
    float x = static_cast<float>(c.cx), y = static_cast<float>(c.cy);
    BloccoOrtogonale(p0, p1, x, y);
    EXPECT_FLOAT_EQ(x, c.attesoX) << c.cx << "," << c.cy;
    EXPECT_FLOAT_EQ(y, c.attesoY) << c.cx << "," << c.cy;
  }
}

TEST(Puntatore, GridSnapRoundsHalfWayUpAndIgnoresAStepOfZero) {
  const struct {
    float v;
    int16_t passo;
    float atteso;
  } casi[] = {
      {2.4f, 5, 0.0f}, {2.5f, 5, 5.0f}, {7.4f, 5, 5.0f}, {-2.5f, 5, 0.0f},
      {-2.6f, 5, -5.0f}, {0.5f, 1, 1.0f}, {-0.5f, 1, 0.0f}, {123.7f, 10, 120.0f},
      {3.3f, 0, 3.3f}, {3.3f, -2, 3.3f},
  };
  for (const auto& c : casi)
    EXPECT_FLOAT_EQ(AgganciaGriglia(c.v, c.passo), c.atteso) << c.v << " / " << c.passo;
}

TEST(Puntatore, ShiftAloneLocksOtherwiseTheSnapApplies) {
  ImpostazioniPuntatore imp;
  imp.snap = true;
  imp.passoX = 10;
  imp.passoY = 4;
  imp.xInizio = 3.0f;
  imp.yInizio = 1.0f;
  const struct {
    int maiuscole;
    bool snap;
    float x, y;
  } casi[] = {
      {1, true, 3.0f, 21.7f},     // locked vertically, not snapped
      {0, true, 10.0f, 20.0f},    // snapped
      {3, true, 10.0f, 20.0f},    // Shift with Ctrl: no lock
      {0, false, 6.2f, 21.7f},    // neither
  };
  for (const auto& c : casi) {
    imp.snap = c.snap;
    const PosizionePuntatore p = PosizionaPuntatore(6.2, 21.7, c.maiuscole, imp);
    EXPECT_FLOAT_EQ(p.xGrezzo, 6.2f);
    EXPECT_FLOAT_EQ(p.yGrezzo, 21.7f);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.maiuscole;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.maiuscole;
  }
}

}  // namespace
}  // namespace vardo

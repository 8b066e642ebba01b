/*
 * Checks that the working arrays get the lengths that indexing by slice, layer and load number
 * needs, and that table access outside the bounds is absorbed.
 */
#include "engine/stato_lavoro.h"

#include <gtest/gtest.h>

namespace vardo {

TEST(StatoLavoro, SizingFollowsTheSliceSideAndLoadBounds) {
  StatoLavoro s;
  s.Dimensiona(5, 3, 2, 1, 4);
  EXPECT_EQ(s.XLatiConci.size(), 6u);      // sides 0..n
  EXPECT_EQ(s.LarghezzaConci.size(), 7u);  // 0..n+1
  EXPECT_EQ(s.CaricoConcentratoConcio.size(), 3u);
  EXPECT_EQ(s.ConcioTirante.size(), 5u);
  EXPECT_EQ(s.QuoteStratiConci.Righe(), 6);
  EXPECT_EQ(s.QuoteStratiConci.Colonne(), 4);
  // The writable access must yield a place even out of range, and the const read that follows must
  // not see the 7.
  s.QuoteStratiConci(99, 99) = 7.0f;  // out of range goes nowhere
  EXPECT_EQ(static_cast<const Tabella2D<float>&>(s.QuoteStratiConci)(99, 99), 0.0f);
  s.DimensionaTiranti(1);
  EXPECT_EQ(s.BraccioTiranti.size(), 2u);
}

}  // namespace vardo

#pragma once
// Shared pieces of the reinforced-earth tests: display units and the English language table.
#include <gtest/gtest.h>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"

namespace vardo::test {

// Display units with plain factors: metres, t/m³, t/m², t.
inline UnitaVisualizzazione UnitaMetri() {
  UnitaVisualizzazione u;
  u.FattoreLunghezze = 1.0f;
  u.FattorePesi = 1.0f;
  u.FattorePressioni = 1.0f;
  u.FattoreForze = 1.0f;
  return u;
}

// Feet and kilonewtons: every factor differs from 1, so a value left unconverted shows.
inline UnitaVisualizzazione UnitaPiediKN() {
  UnitaVisualizzazione u;
  u.FattoreLunghezze = 0.3048f;
  u.FattorePesi = 0.10197f;
  u.FattorePressioni = 0.10197f;
  u.FattoreForze = 0.10197f;
  return u;
}

// The English texts loaded, messages recorded.
class ConTestiTR : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3)); }
  void TearDown() override { ImpostaTabellaLingua({}); }
  RisponditoreTest risposte;
};

}  // namespace vardo::test

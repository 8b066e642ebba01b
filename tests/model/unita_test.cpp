/*
 * Checks how ImpostaUnita turns four unit codes (length, specific weight, pressure, force) into
 * display labels and conversion factors. The codes are passed by reference and may be replaced: a
 * known one stays, an unknown one becomes the default with a message, and 0 becomes the default
 * silently. RisponditoreTest collects the messages, so it is created before the calls.
 */
#include "model/unita.h"

#include <gtest/gtest.h>

#include "model/porta_utente.h"

namespace vardo {
namespace {

TEST(ImpostaUnita, EveryCodeGivesItsLabelAndFactor) {
  // Codes, labels and factors follow the argument order of ImpostaUnita.
  struct Caso {
    int32_t l, p, s, f;
    const char *el, *ep, *es, *ef;
    float fl, fp, fs, ff;
  };
  // A shown value times its factor gives the internal one, so 1 ft is 0.3048. Codes are read per
  // quantity: 5 is t/m³ as a weight but N/m² as a pressure.
  const Caso casi[] = {
      {11, 1, 8, 16, " m", " Kg/m³", "kg/cm²", " Kg", 1.0f, 0.001f, 10.0f, 0.001f},
      {12, 2, 5, 14, " ft", " kN/m³", "N/m²", " N", 0.3048f, 0.10197f, 0.00010197f, 0.00010197f},
      {13, 3, 6, 15, " in", " lb/ft³", "kN/m²", " kN", 0.0254f, 0.016018463f, 0.10197f, 0.10197f},
      {11, 4, 7, 17, " m", " Kip/ft³", "kg/m²", " kips", 1.0f, 16.018463f, 0.001f, 0.45359242f},
      {11, 5, 9, 18, " m", " t/m³", "Kip/ft²", " t", 1.0f, 1.0f, 4.88244f, 1.0f},
      {11, 1, 10, 19, " m", " Kg/m³", "lb/in²", " lb", 1.0f, 0.001f, 0.70307f, 0.00045359243f},
      {11, 1, 20, 16, " m", " Kg/m³", "t/m²", " Kg", 1.0f, 0.001f, 1.0f, 0.001f},
  };
  RisponditoreTest r;
  for (const Caso& c : casi) {
    // Working copies, since the call can overwrite its arguments; the table stays intact for
    // comparison.
    int32_t l = c.l, p = c.p, s = c.s, f = c.f;
    UnitaVisualizzazione u;
    ImpostaUnita(l, p, s, f, u);
    EXPECT_EQ(u.EtichettaLunghezze, c.el);
    EXPECT_EQ(u.EtichettaPesi, c.ep);
    EXPECT_EQ(u.EtichettaPressioni, c.es);
    EXPECT_EQ(u.EtichettaForze, c.ef);
    EXPECT_EQ(u.FattoreLunghezze, c.fl) << c.l;
    EXPECT_EQ(u.FattorePesi, c.fp) << c.p;
    EXPECT_EQ(u.FattorePressioni, c.fs) << c.s;
    EXPECT_EQ(u.FattoreForze, c.ff) << c.f;
    EXPECT_EQ(l, c.l);
    EXPECT_EQ(s, c.s);
  }
  EXPECT_TRUE(r.messaggi.empty());
}

TEST(ImpostaUnita, DefaultUnitsShowAnInternalCohesionOf2AsPoint2KgPerCm2) {
  int32_t l = 11, p = 1, s = 8, f = 16;
  // This overload stores its result for the global accessors read below.
  ImpostaUnita(l, p, s, f);
  // Display divides by the factor: 2 / 10 = 0.2.
  EXPECT_FLOAT_EQ(2.0f / FattorePressioni(), 0.2f);
  EXPECT_EQ(EtichettaPressioni(), "kg/cm²");
  EXPECT_EQ(FattoreLunghezze(), 1.0f);
}

// A damaged file or setting must never leave a factor of 0 that later divides a result.
TEST(ImpostaUnita, UnknownCodeIsReplacedByItsDefaultWithAMessage) {
  RisponditoreTest r;
  int32_t l = 99, p = 6, s = 11, f = -3;  // pressure 11 lies in the gap 11..19
  UnitaVisualizzazione u;
  ImpostaUnita(l, p, s, f, u);
  EXPECT_EQ(l, kUnitaLunghezzePredefinita);
  EXPECT_EQ(p, kUnitaPesiPredefinita);
  EXPECT_EQ(s, kUnitaPressioniPredefinita);
  EXPECT_EQ(f, kUnitaForzePredefinita);
  EXPECT_EQ(u.FattoreLunghezze, 1.0f);
  EXPECT_EQ(u.FattorePesi, 0.001f);
  EXPECT_EQ(u.FattorePressioni, 10.0f);
  EXPECT_EQ(u.FattoreForze, 0.001f);
  EXPECT_EQ(u.EtichettaPressioni, "kg/cm²");
  // One message for each of the four replaced codes.
  EXPECT_EQ(r.messaggi.size(), 4u);
}

TEST(ImpostaUnita, ZeroCodeMeansNotSetAndTakesTheDefaultSilently) {
  RisponditoreTest r;
  int32_t l = 0, p = 0, s = 0, f = 0;
  UnitaVisualizzazione u;
  ImpostaUnita(l, p, s, f, u);
  // Plain numbers pin the values of the default constants.
  EXPECT_EQ(l, 11);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(s, 8);
  EXPECT_EQ(f, 16);
  EXPECT_EQ(u.EtichettaForze, " Kg");
  EXPECT_TRUE(r.messaggi.empty());
}

}  // namespace
}  // namespace vardo

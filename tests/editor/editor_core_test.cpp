/*
 * Checks canvas placement, the default project data and the drawing of overlays and line vertices
 * without showing an editor window. Drawing goes to a SuperficieRegistrazione, whose registro
 * keeps the primitives in drawing order with their points, pens, fills and texts, so the tests
 * compare geometry instead of pixels. The registro accumulates over calls, so a test clears it
 * before a drawing whose result must stand alone. Project lists keep a filler at index 0, and a
 * size of 2 means one real element.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/dati_default.h"
#include "editor/layout_editor.h"
#include "editor/sovrapposizioni.h"
#include "editor/vertici_linea.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/superficie_registrazione.h"
#include "model/unita.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

// The client rectangle is left, top, right, bottom: {300, 10, 800, 600} gives the origin (300,
// 10), the width 800 - 300 = 500 and the height 600 - 10 = 590. An empty result means that the
// canvas keeps its place.
TEST(LayoutCanvas, TakesTheFreeRectangleOrKeepsThePlace) {
  const struct {
    const char* caso;
    bool minimizzata;
    double larghezza;
    RettangoloClient client;
    std::optional<GeometriaCanvas> atteso;
  } casi[] = {
      {"free rectangle", false, 800, {0, 0, 500, 400}, GeometriaCanvas{0, 0, 500, 400}},
      {"beside a pane", false, 800, {300, 10, 800, 600}, GeometriaCanvas{300, 10, 500, 590}},
      {"minimised", true, 800, {0, 0, 500, 400}, std::nullopt},
      {"inner width 0", false, 0, {0, 0, 500, 400}, std::nullopt},
      {"right < left", false, 640.4, {300, 50, 100, 480}, GeometriaCanvas{0, 0, 640, 480}},
      {"empty height", false, 800, {0, 100, 500, 100}, std::nullopt},
  };
  // A right edge left of the left one is not refused: the canvas falls back to the origin with the
  // inner width, 640.4 cut to 640, and the bottom edge 480 as height. Minimised, zero width and
  // empty height give no geometry.
  for (const auto& c : casi)
    EXPECT_EQ(LayoutCanvas(c.minimizzata, c.larghezza, 0.0, c.client), c.atteso) << c.caso;
}

TEST(ImpostaDatiDefault, OneLayerInDisplayUnitsAndTheSearchDefaults) {
  RisponditoreTest r;
  int32_t l = 12, pe = 2, pr = 6, f = 15;  // ft, kN/m³, kN/m²
  ImpostaUnita(l, pe, pr, f);
  Progetto p;
  // Old content is put in on purpose: the three extra strata and the seismic coefficient must be
  // gone after the defaults are set.
  p.StratiTerreno.resize(4);
  p.ModelloSezione.CoefficienteSismicoKh = 0.2f;
  ImpostaDatiDefault(p);

  ASSERT_EQ(p.StratiTerreno.size(), 2u);
  ASSERT_EQ(p.TestiStrati.size(), 2u);
  const RecordStrato& s = p.StratiTerreno[1];
  // Converted defaults in the display decimals, as their fields show them.
  EXPECT_FLOAT_EQ(s.PesoUnita, 17.65f);
  EXPECT_FLOAT_EQ(s.PesoSaturo, 20.59f);
  EXPECT_FLOAT_EQ(s.Coesione, 19.61f);
  EXPECT_EQ(s.AngoloAttrito, 36.0f);
  EXPECT_EQ(s.AngoloPicco, 36.0f);
  EXPECT_EQ(s.Colore, 0x80FFFF);
  const auto& t = p.TestiStrati[1].Testi;
  // The texts repeat the numbers as shown, with two decimals: entry 0 matches PesoUnita and entry
  // 6 the friction angle.
  EXPECT_EQ(t[0], "17.65");
  EXPECT_EQ(t[6], "36.00");
  EXPECT_EQ(t[3], "");

  const RecordModelloSezione& m = p.ModelloSezione;
  // 4 m is 13.12336 ft; the stored value is the rounded one, so it agrees with what the field
  // displays.
  EXPECT_FLOAT_EQ(m.ProfonditaBedrock, 13.12f);  // not 13.12336
  EXPECT_FLOAT_EQ(m.OpzioniVincolo.LarghezzaMinimaSuperficie, 13.12f);
  EXPECT_EQ(m.CoefficienteSismicoKh, 0.0f);
  EXPECT_EQ(m.FattoreCorrezioneJanbu, 1.0f);
  EXPECT_EQ(m.NumeroRaggi, 10);
  EXPECT_EQ(m.DatiMaglia.MagliaNumX, 10);
  // The upper bounds of both centre grids have to follow the grid count of 10, or loops over
  // MagliaNumX would leave the arrays.
  EXPECT_EQ(p.MagliaCentri.UBound1(), 10);
  EXPECT_EQ(p.MagliaCentriSfalsata.UBound2(), 10);
  EXPECT_EQ(m.SceltaAngoloAttrito, 1);
  EXPECT_EQ(m.ColoriOpere.ColoreMuri, 0xC0C000);
  ASSERT_EQ(p.StatoSuperfici.ElencoSuperfici.size(), 2u);
  // One slice element is only the filler, so the default surface has no slices yet.
  EXPECT_EQ(p.StatoSuperfici.ElencoSuperfici[1].Conci.size(), 1u);

  // ImpostaUnita takes no project: the units are shared state that outlives this test, so other
  // units are set again for the tests that follow.
  int32_t l0 = 11, p0 = 1, s0 = 8, f0 = 16;
  ImpostaUnita(l0, p0, s0, f0);
}

// ---- overlays -------------------------------------------------------------------------------

// A world window 0..100 by 0..50 (y up) on 1000 x 500 pixels.
struct Overlays : ::testing::Test {
  SuperficieRegistrazione s{1000, 500};
  Progetto p;
  DatiSovrapposizioni d;
  Overlays() {
    s.Scale(0, 50, 100, 0);
    d.LarghezzaSegno = 2.0;
  }
  // Copies the primitives of one kind in drawing order, which is why the tests can address them by
  // index.
  std::vector<SuperficieRegistrazione::Primitiva> Di(Tipo t) {
    std::vector<SuperficieRegistrazione::Primitiva> v;
    for (const auto& x : s.registro)
      if (x.tipo == t) v.push_back(x);
    return v;
  }
};

TEST_F(Overlays, ReferenceLinesWithTheirLabels) {
  // Entry 0 is the filler, so each axis has one line: x = 12.5 from top to bottom and y = 3 across
  // the full width.
  p.RiferimentiRighelli.RiferimentiX = {0.0f, 12.5f};
  p.RiferimentiRighelli.RiferimentiY = {0.0f, 3.0f};
  DisegnaSovrapposizioni(s, p, d);
  const auto linee = Di(Tipo::Linea);
  ASSERT_EQ(linee.size(), 2u);
  EXPECT_EQ(linee[0].punti, (std::vector<PuntoUtente>{{12.5, 50}, {12.5, 0}}));
  EXPECT_EQ(linee[1].punti, (std::vector<PuntoUtente>{{0, 3}, {100, 3}}));
  EXPECT_EQ(linee[0].penna.colore, kColoreRiferimentiPredefinito);
  const auto testi = Di(Tipo::Testo);
  ASSERT_EQ(testi.size(), 2u);
  EXPECT_EQ(testi[0].testo, "(12.50)");
  EXPECT_EQ(testi[0].punti[0].x, 12.5);
  EXPECT_GT(testi[0].punti[0].y, 0.0);  // one text line above the bottom edge
  EXPECT_EQ(testi[1].testo, "(3.00) ");
  EXPECT_EQ(testi[1].punti[0].y, 3.0);  // hangs below the line
  // The label is right aligned: its start plus its width, trailing blank included, ends at the
  // window's right edge, 100.
  EXPECT_NEAR(testi[1].punti[0].x + s.TextWidth("(3.00) "), 100.0, 1e-9);
  EXPECT_EQ(s.ForeColor, 0);
}

TEST_F(Overlays, DiscsOnEveryVertexOnlyInTheElevationMarkMode) {
  RecordLineaSezione profilo;
  profilo.Vertici = {{}, {0, 10, kFalso}, {50, 20, kFalso}};
  profilo.NumeroVertici = 2;
  RecordLineaSezione strato;
  strato.Vertici = {{}, {0, 5, kFalso}};
  strato.NumeroVertici = 1;
  p.ModelloSezione.LineeSezione = {profilo, strato};
  p.ModelloSezione.FaldaCorrente.Vertici = {{}, {0, 8, kFalso}, {50, 9, kFalso}};
  p.ModelloSezione.FaldaCorrente.NumeroVertici = 2;
  for (int32_t modo : {0, 131, kModoQuoteVertici}) {
    s.registro.clear();
    d.ModoComando = modo;
    DisegnaSovrapposizioni(s, p, d);
    const auto dischi = Di(Tipo::Cerchio);
    if (modo != kModoQuoteVertici) {
      EXPECT_TRUE(dischi.empty()) << modo;
      continue;
    }
    // Two vertices of the profile, one of the stratum and two of the water table, which is drawn
    // last.
    ASSERT_EQ(dischi.size(), 5u);
    for (const auto& c : dischi) {
      // The radius is half of LarghezzaSegno: 2.0 / 2 = 1.0.
      EXPECT_EQ(c.raggio, 1.0);
      EXPECT_TRUE(c.riempimento.presente);
      EXPECT_EQ(c.riempimento.colore, kColoreDischiVertici);
    }
    EXPECT_EQ(dischi[4].punti[0], (PuntoUtente{50, 9}));
    // The fill style is put back, or shapes drawn later on the same surface would be filled too.
    EXPECT_EQ(s.FillStyle, kFillTrasparente);
  }
}

TEST_F(Overlays, ExcavationOutlineNeedsTwoPointsAndItsFlag) {
  p.ScavoPresente = -1;
  // Besides the filler there is one point, which makes no segment; three points below make two.
  p.DatiScavo.ProfiloScavo = {{}, {10, 10, kFalso}};
  DisegnaSovrapposizioni(s, p, d);
  EXPECT_TRUE(Di(Tipo::Linea).empty());

  p.DatiScavo.ProfiloScavo = {{}, {10, 10, kFalso}, {20, 5, kFalso}, {30, 10, kFalso}};
  DisegnaSovrapposizioni(s, p, d);
  const auto linee = Di(Tipo::Linea);
  ASSERT_EQ(linee.size(), 2u);
  EXPECT_EQ(linee[1].penna.colore, kColoreScavo);

  s.registro.clear();
  p.ScavoPresente = 0;
  DisegnaSovrapposizioni(s, p, d);
  EXPECT_TRUE(Di(Tipo::Linea).empty());
}

// A zero in any of the three values counts as no circle, even a centre that really lies on an
// axis. Negative values pass, a negative radius included.
TEST_F(Overlays, ReferenceCircleOnlyWithCentreAndRadiusAllNonZero) {
  const struct {
    float x, y, r;
    bool disegnato;
  } casi[] = {{10, 20, 5, true},
              {0, 20, 5, false},
              {10, 0, 5, false},
              {10, 20, 0, false},
              {-10, -20, -5, true}};
  for (const auto& c : casi) {
    s.registro.clear();
    d.Cerchio = {c.x, c.y, c.r};
    DisegnaSovrapposizioni(s, p, d);
    const auto cerchi = Di(Tipo::Cerchio);
    EXPECT_EQ(cerchi.size(), c.disegnato ? 1u : 0u) << c.x << " " << c.y << " " << c.r;
    if (!cerchi.empty()) {
      EXPECT_EQ(cerchi[0].penna.colore, kColoreCerchioRiferimento);
    }
  }
}

TEST(DisegnaVerticiLinea, CrossAndNumberOnEachPoint) {
  SuperficieRegistrazione s;
  const std::vector<float> xs{0, 10, 20};
  const std::vector<float> ys{0, 5, 6};
  DisegnaVerticiLinea(s, xs, ys, 2, 0.5);
  // Each point gives three primitives: a vertical stroke, a horizontal stroke and its number. With
  // a half size of 0.5, point (10, 5) is crossed from 4.5 to 5.5 and its number stands at the
  // upper right end, (10.5, 5.5).
  ASSERT_EQ(s.registro.size(), 6u);
  EXPECT_EQ(s.registro[0].punti, (std::vector<PuntoUtente>{{10, 4.5}, {10, 5.5}}));
  EXPECT_EQ(s.registro[1].punti, (std::vector<PuntoUtente>{{9.5, 5}, {10.5, 5}}));
  EXPECT_EQ(s.registro[2].testo, "1");
  EXPECT_EQ(s.registro[2].punti[0], (PuntoUtente{10.5, 5.5}));
  EXPECT_EQ(s.registro[5].testo, "2");

  // A count beyond what the buffers hold marks only the points they have.
  s.registro.clear();
  DisegnaVerticiLinea(s, xs, ys, 9, 0.5);
  EXPECT_EQ(s.registro.size(), 6u);
}

}  // namespace
}  // namespace vardo

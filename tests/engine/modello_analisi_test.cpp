/*
 * Checks how a project is turned into the model that the calculation methods read. The tests start
 * from one three-strata project, change a few fields, run the preparation and compare the
 * resulting model with values worked out by hand. Some of them also look at the project
 * afterwards, because the preparation writes corrected settings back into it. Messages and
 * questions raised on the way are caught by a responder object that a test declares before the
 * call. The later tests run two of the building steps directly: the soil around a pile and the
 * reinforced earth blocks.
 */
#include "engine/modello_analisi.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/metodi.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// Strata hold their friction angles in degrees and the model holds them in radians, so expected
// angles go through this factor.
constexpr double kGrado = 3.14159265358979 / 180.0;

// Builds a section line whose vertices count from 1: the first resize leaves an empty slot 0,
// which NumeroVertici then leaves out. Two points give a vector of size 3 and a count of 2.
RecordLineaSezione Linea(std::initializer_list<std::pair<float, float>> v) {
  RecordLineaSezione l;
  l.Vertici.resize(1);
  for (auto [x, y] : v) l.Vertici.push_back({x, y, kFalso});
  l.NumeroVertici = static_cast<int16_t>(l.Vertici.size() - 1);
  return l;
}

// The corners start at index 1 from the lower left and run counter-clockwise, so Punti[1].Y is the
// base of the stratum. The polygon check in the first test relies on that order.
RecordPoligonoStrato Rettangolo(float x0, float y0, float x1, float y1) {
  RecordPoligonoStrato p;
  p.Punti = {{}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  p.NumeroVertici = 4;
  return p;
}

// Three strata under a flat ground at 20 between x 0 and 40: stratum 1 from 15 to 20,
// stratum 2 from 8 to 15, stratum 3 from 0 to 8.
Progetto TreStrati() {
  Progetto p;
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.NumeroConci = 20;
  ms.MetodoCalcolo = kMetodoBishop;
  ms.SceltaAngoloAttrito = 1;
  ms.DatiMaglia.MagliaNumX = 5;
  ms.DatiMaglia.MagliaNumY = 5;
  ms.DatiMaglia.MagliaXMin = 0;
  ms.DatiMaglia.MagliaXMax = 10;
  ms.DatiMaglia.MagliaYMin = 30;
  ms.DatiMaglia.MagliaYMax = 40;
  // Section lines count from 0, with the ground profile first and then the bases of strata 1 and
  // 2, while the polygons below count from 1. The base of stratum 3 has no line of its own.
  ms.LineeSezione = {Linea({{0, 20}, {40, 20}}), Linea({{0, 15}, {40, 15}}),
                     Linea({{0, 8}, {40, 8}})};
  ms.PoligoniStrati = {
      {}, Rettangolo(0, 15, 40, 20), Rettangolo(0, 8, 40, 15), Rettangolo(0, 0, 40, 8)};
  p.StratiTerreno.resize(4);
  p.TestiStrati.resize(4);
  // Entry 0 of each array is padding, so that the index is the stratum number. The zero cu of
  // stratum 2 is deliberate input: the undrained tests use it to reach the case of a stratum
  // without cu.
  const float peso[] = {0, 1.8f, 1.9f, 2.0f}, saturo[] = {0, 1.9f, 2.0f, 2.1f};
  const float c[] = {0, 1.0f, 2.0f, 3.0f}, cu[] = {0, 5.0f, 0.0f, 7.0f};
  const float picco[] = {0, 30.0f, 28.0f, 26.0f}, residuo[] = {0, 25.0f, 22.0f, 20.0f};
  for (int s = 1; s <= 3; ++s) {
    RecordStrato& st = p.StratiTerreno[s];
    // Only stratum 1 is switched off, so the tests can tell whether the flag follows the stratum's
    // polygon or its reversed layer number.
    st.Attivo = s == 1 ? kFalso : kVero;
    st.PesoUnita = peso[s];
    st.PesoSaturo = saturo[s];
    st.Coesione = c[s];
    st.CoesioneNonDrenata = cu[s];
    st.AngoloPicco = picco[s];
    st.AngoloResiduo = residuo[s];
    st.AngoloAttrito = picco[s];
  }
  // The texts hold value pairs for anisotropic strength: slot 2 for c', 3 for cu, 4 for the peak
  // angle and 5 for the residual angle. Stratum 1 gets a single number, which must not produce a
  // pair.
  p.TestiStrati[1].Testi[2] = "12";
  p.TestiStrati[2].Testi[2] = "12-8";
  p.TestiStrati[2].Testi[4] = "30-20";
  p.TestiStrati[2].Testi[5] = "24-16";
  p.TestiStrati[3].Testi[3] = "6-4";
  p.FattoriParziali.CoefficienteResistenza = 1.0f;
  return p;
}

// Keeps the model together with the returned flag, so that a test can inspect what a stopped run
// left behind.
struct Esito {
  ModelloAnalisi m;
  bool ok = false;
};

// The project is passed by reference because the preparation corrects it in place, and tests read
// those corrections. The drawdown flag is a local copy here, so a test that needs its final value
// has to call PreparaModello itself.
Esito Prepara(Progetto& p, const FattoriUnita& f = {}, const ServiziSezione& servizi = {},
              Flag svaso = kFalso) {
  Esito e;
  e.ok = PreparaModello(p, {}, f, servizi, svaso, e.m);
  return e;
}

// With three strata, layer = 4 − stratum: the deepest stratum becomes layer 1 for weights,
// cohesion and friction, while polygons keep the stratum number. Mixing the two numberings would
// give a slice the soil of another stratum.
TEST(PreparaModello, ThreeStrataKeepBothLayerNumberings) {
  Progetto p = TreStrati();
  Esito e = Prepara(p);
  ASSERT_TRUE(e.ok);
  const ModelloAnalisi& m = e.m;
  EXPECT_EQ(m.Fallimento, kFalso);
  EXPECT_EQ(m.NumeroStrati, 3);
  // Analysis layer 1 is stratum 3; polygon 1 is still stratum 1's.
  EXPECT_FLOAT_EQ(m.PesoUnitaStrati[1], 2.0f);
  EXPECT_FLOAT_EQ(m.PesoUnitaStrati[3], 1.8f);
  EXPECT_FLOAT_EQ(m.CoesioneStrati[1], 3.0f);
  EXPECT_NEAR(m.AttritoStrati[3], 30.0 * kGrado, 1e-6);
  EXPECT_FLOAT_EQ(m.PoligoniModello[1].Punti[1].Y, 15.0f);
  EXPECT_EQ(m.PoligoniModello[1].Attivo, kFalso);
  EXPECT_EQ(m.PoligoniModello[2].Attivo, kVero);
  // The saturated weights run two entries past the three layers, and both extra entries hold 1.
  EXPECT_FLOAT_EQ(m.PesoSaturoStrati[4], 1.0f);
  EXPECT_FLOAT_EQ(m.PesoSaturoStrati[5], 1.0f);
  // Line 1 is the deepest boundary (under stratum 2), line 2 the one under stratum 1.
  EXPECT_EQ(m.NumeroVerticiLineeStrati[1], 2);
  EXPECT_FLOAT_EQ(m.LineeStratiY(1, 1), 8.0f);
  EXPECT_FLOAT_EQ(m.LineeStratiY(1, 2), 15.0f);
  // Anisotropic cohesion only from a two-part text: "12" gives none, "12-8" gives the pair.
  EXPECT_EQ(m.CoesioneAnisotropaStrati(1, 3), 0.0f);
  // The first index picks the value of the pair and the second the layer. Stratum 2 is also layer
  // 2 here, since 4 − 2 = 2.
  EXPECT_FLOAT_EQ(m.CoesioneAnisotropaStrati(1, 2), 12.0f);
  EXPECT_FLOAT_EQ(m.CoesioneAnisotropaStrati(2, 2), 8.0f);
  EXPECT_NEAR(m.AttritoAnisotropoStrati(1, 2), 30.0 * kGrado, 1e-6);
  EXPECT_EQ(m.VerticiProfilo, 2);
  EXPECT_EQ(m.TipoAcquaModello, "");
  // The methods read their settings from this model.
  const ParametriMetodo pm = ParametriMetodoDaModello(m, 0, {});
  EXPECT_EQ(pm.NumeroStrati, 3);
  EXPECT_EQ(pm.ParametriRocciaModello.size(), m.ParametriRocciaModello.size());
}

// Covers the order of the angle steps. The partial factor divides the tangent: tan 30° / 1.25 =
// 0.462, which is 24.79°. The critical choice then takes two thirds of the tangent: 0.308, or
// 17.11°. The residual choice reads its pair from the residual text, hence 24, and the critical
// one starts from the peak pair. An unknown choice still gives the peak angle for the layer but
// leaves the pair at zero.
TEST(PreparaModello, FrictionAngleChoiceAndPartialFactors) {
  struct Caso {
    const char* nome;
    uint8_t scelta;
    uint8_t riduzione;
    double attrito3;  // layer 3 = stratum 1 (peak 30, residual 25), degrees
    double aniso2;    // first angle of stratum 2's pair, degrees
  } casi[] = {
      {"peak", 1, 0, 30.0, 30.0},
      {"residual", 2, 0, 25.0, 24.0},
      {"critical", 3, 0, std::atan(2.0 / 3.0 * std::tan(30 * kGrado)) / kGrado,
       std::atan(2.0 / 3.0 * std::tan(30 * kGrado)) / kGrado},
      {"critical of the reduced peak", 3, 1, 17.11, 17.11},
      {"reduced peak", 1, 1, 24.79, 24.79},
      {"other value: peak, no pair", 0, 0, 30.0, 0.0},
  };
  for (const Caso& c : casi) {
    Progetto p = TreStrati();
    p.ModelloSezione.SceltaAngoloAttrito = c.scelta;
    p.FattoriParziali.RiduzioneParametri = c.riduzione;
    p.FattoriParziali.FattoreTanPhi = 1.25f;
    p.FattoriParziali.FattoreCoesione = 1.25f;
    p.FattoriParziali.FattoreCoesioneNonDrenata = 1.4f;
    Esito e = Prepara(p);
    ASSERT_TRUE(e.ok) << c.nome;
    EXPECT_NEAR(e.m.AttritoStrati[3] / kGrado, c.attrito3, 0.01) << c.nome;
    EXPECT_NEAR(e.m.AttritoAnisotropoStrati(1, 2) / kGrado, c.aniso2, 0.01) << c.nome;
    // The factors count only when the reduction is switched on. In the drained condition cohesion
    // is divided by 1.25, not by the 1.4 meant for cu: 2 / 1.25 = 1.6 and 8 / 1.25 = 6.4.
    const float fc = c.riduzione == 1 ? 1.25f : 1.0f;
    EXPECT_NEAR(e.m.CoesioneStrati[2], 2.0f / fc, 1e-6) << c.nome;
    EXPECT_NEAR(e.m.CoesioneAnisotropaStrati(2, 2), 8.0f / fc, 1e-6) << c.nome;
  }
}

// Each stratum chooses its own source of cohesion. Stratum 3 has a cu, so its value and its text
// pair are divided by 1.4: 7 / 1.4 = 5. Stratum 2 has none and falls back to c' and the c' text
// with the factor 1.25, giving 1.6 and 9.6. Friction is zero even for the stratum that fell back.
TEST(PreparaModello, UndrainedUsesCuAndItsTextWhenGiven) {
  Progetto p = TreStrati();
  p.ModelloSezione.CondizioneDrenaggio = 1;
  p.FattoriParziali.RiduzioneParametri = 1;
  p.FattoriParziali.FattoreCoesione = 1.25f;
  p.FattoriParziali.FattoreCoesioneNonDrenata = 1.4f;
  p.FattoriParziali.FattoreTanPhi = -1.0f;  // not positive: 1
  Esito e = Prepara(p);
  ASSERT_TRUE(e.ok);
  EXPECT_NEAR(e.m.CoesioneStrati[1], 7.0f / 1.4f, 1e-5);  // stratum 3: cu
  EXPECT_NEAR(e.m.CoesioneAnisotropaStrati(1, 1), 6.0f / 1.4f, 1e-5);
  EXPECT_NEAR(e.m.CoesioneAnisotropaStrati(2, 1), 4.0f / 1.4f, 1e-5);
  EXPECT_NEAR(e.m.CoesioneStrati[2], 2.0f / 1.25f, 1e-5);  // stratum 2 has no cu: c'
  EXPECT_FLOAT_EQ(e.m.CoesioneAnisotropaStrati(1, 2), 12.0f / 1.25f);
  EXPECT_EQ(e.m.AttritoStrati[2], 0.0f);
  EXPECT_EQ(e.m.AttritoAnisotropoStrati(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(e.m.PesoUnitaStrati[1], 2.1f);  // saturated
  EXPECT_FLOAT_EQ(e.m.FattoreTanPhi, 1.0f);
}

// The four factors are for length, unit weight, stress and force in that order, and they differ so
// that a swapped one shows up. Cohesion is 3 × 0.2 = 0.6, and the distributed load, a stress, is 5
// × 0.2 = 1.
TEST(PreparaModello, UnitFactorsConvertEveryQuantity) {
  Progetto p = TreStrati();
  p.CarichiConcentrati = {{}, {{4, 20}, 1.0f, 2.0f, 3.0f, {}}};
  p.CarichiDistribuiti = {{}, {{1, 20}, {3, 20}, 5.0f, 2.0f, {}}};
  const FattoriUnita f{0.5f, 0.1f, 0.2f, 10.0f};
  Esito e = Prepara(p, f);
  ASSERT_TRUE(e.ok);
  EXPECT_FLOAT_EQ(e.m.ProfiloModelloX[2], 20.0f);
  EXPECT_FLOAT_EQ(e.m.PesoUnitaStrati[1], 0.2f);
  EXPECT_FLOAT_EQ(e.m.CoesioneStrati[1], 0.6f);
  EXPECT_FLOAT_EQ(e.m.MagliaModelloYMax, 20.0f);
  const RecordCaricoModello& q = e.m.CarichiConcentratiModello[1];
  EXPECT_FLOAT_EQ(q.X, 2.0f);
  // Per display length of width: a force over 0.5 m, a moment (force × length) over 0.5 m.
  EXPECT_FLOAT_EQ(q.Fy, 40.0f);
  // The length factor cancels out of the moment: 3 × 10 × 0.5 / 0.5 = 30.
  EXPECT_FLOAT_EQ(q.M, 30.0f);
  EXPECT_FLOAT_EQ(e.m.CarichiDistribuitiModello[1].Xf, 1.5f);
  EXPECT_FLOAT_EQ(e.m.CarichiDistribuitiModello[1].Q, 1.0f);
}

// Vertices 2, 3 and 4 share x = 10. Each vertex is compared with its predecessor as already moved:
// vertex 3 shifts to 10.05, and vertex 4 then no longer coincides with it. The bedrock level is
// measured from the lowest profile point, so the last vertex must take part in the search: 3 − 5 =
// −2.
TEST(PreparaModello, ProfileNudgeAndLowestPointOverEveryVertex) {
  Progetto p = TreStrati();
  p.ModelloSezione.LineeSezione[0] = Linea({{0, 20}, {10, 20}, {10, 15}, {10, 12}, {40, 3}});
  p.ModelloSezione.ProfonditaBedrock = 5.0f;
  Esito e = Prepara(p);
  ASSERT_TRUE(e.ok);
  EXPECT_FLOAT_EQ(e.m.ProfiloModelloX[3], 10.05f);
  EXPECT_FLOAT_EQ(e.m.ProfiloModelloX[4], 10.0f);         // 0.05 left of the moved vertex: stays
  EXPECT_FLOAT_EQ(e.m.QuotaBedrockModello, 3.0f - 5.0f);  // the last vertex is the lowest
}

// A resistance coefficient is kept when above 0 and up to 10 inclusive; zero, negative and larger
// values become 1.
TEST(PreparaModello, ScalarsAndTheirProjectCorrections) {
  struct Caso {
    float coefficiente, atteso;
  } casi[] = {{10.0f, 10.0f}, {1.2f, 1.2f}, {0.0f, 1.0f}, {-1.0f, 1.0f}, {10.5f, 1.0f}};
  for (const Caso& c : casi) {
    Progetto p = TreStrati();
    p.FattoriParziali.CoefficienteResistenza = c.coefficiente;
    Esito e = Prepara(p);
    EXPECT_FLOAT_EQ(e.m.CoefficienteResistenzaAnalisi, c.atteso) << c.coefficiente;
  }
  Progetto p = TreStrati();
  p.ModelloSezione.NumeroConci = 0;
  // A minimum width of zero becomes 2 in the model, whereas the slice count and the same-segment
  // option are corrected in the project itself.
  p.ModelloSezione.OpzioniVincolo.LarghezzaMinimaSuperficie = 0.0f;
  Esito e = Prepara(p);
  EXPECT_FLOAT_EQ(e.m.LarghezzaMinimaAnalisi, 2.0f);
  EXPECT_EQ(p.ModelloSezione.NumeroConci, 10);
  EXPECT_EQ(p.ModelloSezione.OpzioniVincolo.AmmettiStessoTratto, 1);  // two profile vertices
}

// The same zero-width grid is tried under two searches. It stops the run only when the search uses
// a centre grid, so the second call passes with the grid still unusable.
TEST(PreparaModello, AnUnusableCentreGridStopsWithItsMessage) {
  RisponditoreTest risposte;
  Progetto p = TreStrati();
  p.ModelloSezione.DatiMaglia.MagliaXMax = 0;  // equals MagliaXMin
  Esito e = Prepara(p);
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.m.Fallimento, kVero);
  EXPECT_EQ(risposte.messaggi.size(), 1u);
  p.ModelloSezione.TipoRicerca = kRicercaTrePunti;  // three points need no grid width
  EXPECT_TRUE(Prepara(p).ok);
}

TEST(PreparaModello, WaterTableAndPiezometricLines) {
  RisponditoreTest risposte;
  Progetto p = TreStrati();
  RecordFalda falda;
  falda.Vertici = {{}, {0, 17, 0}, {40, 12, 0}};
  falda.NumeroVertici = 2;
  // Water tables count from 1, so with this single table the valid active indices are 1, and 0 for
  // none.
  p.Falde = {{}, falda};
  p.FaldaAttiva = 1;
  Esito e = Prepara(p);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.m.TipoAcquaModello, "F");
  ASSERT_EQ(e.m.LineeAcquaModello.size(), 2u);
  EXPECT_FLOAT_EQ(e.m.LineeAcquaModello[1].Y[2], 12.0f);
  // The active table is copied into the section's working table, which is why the later switch to
  // index 0 has to empty it again.
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente, falda);

  // An active index out of range stops the run instead of reusing the previous water.
  p.FaldaAttiva = 2;
  e = Prepara(p);
  EXPECT_FALSE(e.ok);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], "Error in water table");

  // Index 0 empties the working table; without piezometric lines there is no water.
  p.FaldaAttiva = 0;
  e = Prepara(p);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.m.TipoAcquaModello, "");
  // Both a vector with no elements and one holding just the unused slot 0 count as an empty table.
  EXPECT_TRUE(p.ModelloSezione.FaldaCorrente.Vertici.empty() ||
              UBound(p.ModelloSezione.FaldaCorrente.Vertici) == 0);

  RecordFalda piezo;
  piezo.IndiceStrato = 2;
  piezo.Vertici = {{}, {0, 16, 0}, {20, 14, 0}, {40, 13, 0}};
  piezo.NumeroVertici = 3;
  p.ModelloSezione.LineePiezometriche = {{}, RecordFalda{}, piezo};
  e = Prepara(p);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.m.TipoAcquaModello, "P");
  ASSERT_EQ(e.m.LineeAcquaModello.size(), 3u);
  EXPECT_TRUE(e.m.LineeAcquaModello[1].X.size() <= 1);  // a line without vertices stays empty
  EXPECT_EQ(e.m.LineeAcquaModello[2].IndiceStrato, 2);
  EXPECT_EQ(e.m.LineeAcquaModello[2].NumeroVertici, 3);
  EXPECT_FLOAT_EQ(e.m.LineeAcquaModello[2].Y[3], 13.0f);
}

// The yes has to be queued before the run, because the question is asked during it. For the rock
// data, a zero SigmaC replaces all four parameters with defaults, and so does an A that rounds to
// 1 while T and B are zero.
TEST(PreparaModello, RapidDrawdownQuestionAndRockDefaults) {
  RisponditoreTest risposte;
  risposte.Rispondi(Risposta::Si);
  Progetto p = TreStrati();
  p.ModelloSezione.TipoTerreno = 1;
  p.StratiTerreno[1].RocciaSigmaC = 0;
  // The copy brings along the zero SigmaC, so stratum 2 needs its own value right after it, or it
  // would take the defaults too.
  p.StratiTerreno[2] = p.StratiTerreno[1];
  p.StratiTerreno[2].RocciaSigmaC = 20;
  p.StratiTerreno[2].RocciaA = 0.4f;  // nearest integer 0: kept
  p.StratiTerreno[3].RocciaSigmaC = 20;
  p.StratiTerreno[3].RocciaA = 1.4f;  // nearest integer 1 with T = B = 0: defaults
  Flag svaso = kVero;
  ModelloAnalisi m;
  ASSERT_TRUE(PreparaModello(p, {}, {}, {}, svaso, m));
  // The answer clears the flag in the caller's variable as well as in the model.
  EXPECT_EQ(svaso, kFalso);
  EXPECT_EQ(m.SvasoRapido, kFalso);
  ASSERT_EQ(risposte.domande.size(), 1u);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].RocciaSigmaC, 500.0f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].RocciaA, 0.816f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].RocciaB, 0.658f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].RocciaT, -0.14f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[2].RocciaA, 0.4f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[3].RocciaSigmaC, 500.0f);
  EXPECT_FLOAT_EQ(m.ParametriRocciaModello[3].Sigmac, 500.0f);  // stratum 1
}

TEST(PreparaModello, MaterialZonesAndTheRadiusLimitLine) {
  Progetto p = TreStrati();
  cObj zona;
  zona.ClassType = "POLY";
  zona.Height = 1;
  // Xpos and Ypos do not place the zone here: they carry its cohesion and its friction angle in
  // degrees, which come back as Coesione 3 and Attrito 20°.
  zona.Xpos = 3.0;
  zona.Ypos = 20.0;
  zona.AddVert(1, 1);
  zona.AddVert(5, 1);
  zona.AddVert(3, 4);
  p.CollezioneOggetti.Add(zona);
  // Two limit lines are added, and the model keeps just the one at 35, the second. Its size of 3
  // is the empty slot plus two vertices, so the lines are not joined.
  for (double y : {30.0, 35.0}) {
    cObj linea;
    linea.ClassType = "LINE";
    linea.Text = "V";
    linea.AddVert(0, y);
    linea.AddVert(40, y);
    p.CollezioneOggetti.Add(linea);
  }
  Esito e = Prepara(p);
  ASSERT_EQ(e.m.ZoneMaterialeModello.size(), 2u);
  const RecordZonaMateriale& z = e.m.ZoneMaterialeModello[1];
  // Three vertices become five entries: the empty slot 0, the three corners, and a copy of the
  // first corner that closes the outline.
  ASSERT_EQ(z.Vertici.size(), 5u);
  EXPECT_EQ(z.Vertici[4].x, 1.0);
  EXPECT_EQ(z.Vertici[4].y, 1.0);
  EXPECT_NEAR(z.Attrito, 20.0 * kGrado, 1e-6);
  EXPECT_FLOAT_EQ(z.Coesione, 3.0f);
  ASSERT_EQ(e.m.LineaLimiteRaggi.size(), 3u);
  EXPECT_EQ(e.m.LineaLimiteRaggi[1].y, 35.0);
}

int chiamateProfilo = 0, chiamatePoligoni = 0, chiamateMuro = 0;
void ProfiloProva(Progetto& p) {
  ++chiamateProfilo;
  p.ModelloSezione.LineeSezione[0] = Linea({{0, 20}, {20, 22}, {40, 20}});
}
void PoligoniProva(Progetto&) { ++chiamatePoligoni; }
// Returns simple geometry that can be checked by hand. For the wall type used below, the area is 3
// × (1 + 0.5) = 4.5, and the centroid is an offset from the wall's position rather than a section
// coordinate.
void MuroProva(float, float, int16_t, float H, float D1, float, float, float D4, float, float& area,
               float& xg, float& yg) {
  ++chiamateMuro;
  area = H * (D1 + D4);
  xg = -0.5f;
  yg = H / 2;
}

// The profile service replaces the flat ground with one that peaks at 22. Finding 22 in the model
// shows that the service ran before the profile was read.
TEST(PreparaModello, SectionServicesRunSoTheModelNeedsNoRedraw) {
  chiamateProfilo = chiamatePoligoni = 0;
  Progetto p = TreStrati();
  ServiziSezione servizi;
  servizi.ProfiloConMuri = ProfiloProva;
  servizi.PoligonoStrato = PoligoniProva;
  Esito e = Prepara(p, {}, servizi);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(chiamateProfilo, 1);
  EXPECT_EQ(chiamatePoligoni, 1);
  EXPECT_FLOAT_EQ(e.m.ProfiloModelloY[2], 22.0f);
}

TEST(PreparaModello, WorksSwitchedOnAndTypesThatExist) {
  RisponditoreTest risposte;
  chiamateMuro = 0;
  Progetto p = TreStrati();
  RecordTipoMuro tm;
  tm.Hm = 3;
  tm.Bv = 1;
  tm.Sb = 0.5f;
  tm.PesoSpecifico = 2.5f;
  tm.TensioneTangenziale = 100;
  p.Opere.TipiMuro = {{}, tm};
  // One wall is switched on, one is switched off, and the last names type 4, which does not exist.
  // Only the first may enter the model, and the last one raises the message.
  p.Opere.MuriSezione = {{},
                         {0, {5, 20}, 1, kVero, kVero},
                         {0, {8, 20}, 1, kFalso, kVero},
                         {0, {9, 20}, 4, kVero, kVero}};
  RecordTipoTirante tt;
  tt.InterasseTiranti = 2;
  tt.TiroTirante = 30;
  tt.InclinazioneTirante = 15;
  tt.LunghezzaLiberaTirante = 6;
  tt.LunghezzaBulboTirante = 4;
  tt.TipologiaTirante = 2;
  p.Opere.TipiTirante = {{}, tt};
  RecordTirante ti;
  ti.IndiceTipo = 1;
  ti.Posizione = {12, 20};
  // The works do not share one switch value: this anchor enters with −1, the pile below with 1,
  // and a reinforcement element with 1 alone.
  ti.Attivo = -1;
  RecordTirante spento = ti;
  spento.Attivo = 0;
  p.Opere.TirantiSezione = {{}, ti, spento};
  RecordTipoPalo tp;
  tp.MomentoRotturaPalo = 120;
  tp.MetodoPalo = 2;
  tp.InterassePali = 1.5f;
  tp.DiametroPalo = 0.6f;
  tp.LunghezzaPalo = 12;
  tp.InclinazionePalo = 90;
  p.Opere.TipiPalo = {{}, tp};
  RecordPalo pa;
  pa.IndiceTipo = 1;
  pa.Attivo = 1;
  pa.Testa = {20, 20};
  p.Opere.PaliSezione = {{}, pa};
  RecordElementoRinforzo el;
  el.X = 3;
  el.Y = 18;
  el.Lunghezza = 6;
  el.Tallow = 4;
  el.Attivato = 1;
  RecordElementoRinforzo el2 = el;
  el2.Attivato = kVero;  // only 1 switches an element on
  p.ElementiRinforzo = {{}, el, el2};
  // This value is out of the accepted range on purpose; the run must write 1 back into the
  // project.
  p.FattoriParziali.FattoreSicurezzaPali = 0.4f;
  // Water above the pile's mid-length in stratum 2 (which carries pore pressure).
  RecordFalda falda;
  falda.Vertici = {{}, {0, 19, 0}, {40, 19, 0}};
  falda.NumeroVertici = 2;
  p.Falde = {{}, falda};
  p.FaldaAttiva = 1;
  ServiziSezione servizi;
  servizi.AreaBaricentroMuro = MuroProva;
  Esito e = Prepara(p, {}, servizi);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(chiamateMuro, 2);  // the outline of the switched-off wall too, not of the typeless one
  ASSERT_EQ(e.m.MuriModello.size(), 2u);
  const RecordMuroModello& mu = e.m.MuriModello[1];
  EXPECT_FLOAT_EQ(mu.Peso, 2.5f * 4.5f);
  EXPECT_FLOAT_EQ(mu.SpintaMuro, 0.67f * mu.Peso);
  // The centroid offsets are added to the wall's position: 5 − 0.5 = 4.5 and 20 + 3 / 2 = 21.5.
  EXPECT_FLOAT_EQ(mu.XBaricentro, 4.5f);
  EXPECT_FLOAT_EQ(mu.YBaricentro, 21.5f);
  ASSERT_EQ(risposte.messaggi.size(), 1u);  // the typeless wall, once
  ASSERT_EQ(e.m.TirantiModello.size(), 2u);
  EXPECT_FLOAT_EQ(e.m.TirantiModello[1].LunghezzaTotale, 10.0f);
  // The force stays at 30 per anchor even though the spacing is 2, so any division by the spacing
  // is not done at this step. The total length is the free length plus the bulb, 6 + 4.
  EXPECT_FLOAT_EQ(e.m.TirantiModello[1].Forza, 30.0f);
  EXPECT_EQ(e.m.TirantiModello[1].TipoTirante, 2);
  ASSERT_EQ(e.m.PaliModello.size(), 2u);
  const RecordPaloModello& pm = e.m.PaliModello[1];
  // The head is shifted by half a diameter: 20 + 0.6 / 2.
  EXPECT_FLOAT_EQ(pm.X, 20.3f);
  EXPECT_EQ(pm.Metodo, 2);
  EXPECT_FLOAT_EQ(pm.MomentoPlastico, 120.0f);
  // Mid-length at y 14 lies in stratum 2, under the water: its submerged weight.
  EXPECT_FLOAT_EQ(pm.AngoloAttrito, 28.0f);
  EXPECT_NEAR(pm.PesoUnita, 1.0f, 1e-6);  // saturated 2.0 minus water
  EXPECT_FLOAT_EQ(p.FattoriParziali.FattoreSicurezzaPali, 1.0f);
  ASSERT_EQ(e.m.RinforziModello.size(), 2u);
  EXPECT_FLOAT_EQ(e.m.RinforziModello[1].ResistenzaTrazione, 4.0f);
}

// The soil is looked up at the pile's mid-length. At x = 50 no polygon contains that point, so
// stratum 3 supplies the values. The second call, undrained, has its mid-length at 20 − 12 / 2 =
// 14, inside stratum 2.
TEST(TerrenoPalo, AMidLengthOnNoPolygonTakesTheLowestStratum) {
  Progetto p = TreStrati();
  Esito e = Prepara(p);
  TerrenoAlPalo t = TerrenoPalo(p, e.m, {}, 50.0f, 20.0f, 10.0f);  // beyond the strata
  EXPECT_FLOAT_EQ(t.Angolo, 26.0f);
  EXPECT_FLOAT_EQ(t.Coesione, 3.0f);
  EXPECT_FLOAT_EQ(t.PesoUnita, 2.0f);  // no water
  p.ModelloSezione.CondizioneDrenaggio = 1;
  t = TerrenoPalo(p, e.m, {}, 20.0f, 20.0f, 12.0f);
  EXPECT_FLOAT_EQ(t.Angolo, 0.0f);
  // Unlike the layer cohesion in the model, there is no fallback to c' when cu is zero.
  EXPECT_FLOAT_EQ(t.Coesione, 0.0f);  // stratum 2's cu
}

// A level's position is relative to its block, so the two are added before the length factor
// applies: (10 + 1) × 0.5 = 5.5 and (12 + 2) × 0.5 = 7. The force factor of 2 is there to reveal
// any conversion of the strengths, which must not happen.
TEST(PreparaTerreRinforzate, BlocksEnterInInternalUnits) {
  Progetto p = TreStrati();
  ReinforcedEarthTypology tipo;
  LayerTR livello;
  livello.X = 1;
  livello.Y = 2;
  livello.Lt = 6;
  livello.ResistenzaSfilamento = 3;
  livello.ResistenzaUltima = 40;
  tipo.Rinforzi = {{}, livello};
  p.TerreRinforzate = {{}, tipo};
  RecordOperaTerraRinforzata blocco;
  blocco.X = 10;
  blocco.Y = 12;
  blocco.IndiceTipologia = 1;
  blocco.Attiva = kVero;
  RecordOperaTerraRinforzata spento = blocco;
  spento.Attiva = kFalso;
  RecordOperaTerraRinforzata senzaTipo = blocco;
  senzaTipo.IndiceTipologia = 9;
  p.OpereTerraRinforzata = {{}, blocco, spento, senzaTipo};
  ModelloAnalisi m;
  PreparaTerreRinforzate(p, {0.5f, 1.0f, 1.0f, 2.0f}, m);
  // The switched-off block is left out and the later ones close the gap, so the block without a
  // typology ends up at index 2 and not 3. It is kept, but with no levels.
  ASSERT_EQ(m.TerreRinforzateModello.size(), 3u);
  ASSERT_EQ(m.TerreRinforzateModello[1].Livelli.size(), 2u);
  const RecordLivelloRinforzoModello& l = m.TerreRinforzateModello[1].Livelli[1];
  EXPECT_FLOAT_EQ(l.X, 5.5f);
  EXPECT_FLOAT_EQ(l.Y, 7.0f);
  EXPECT_FLOAT_EQ(l.Lunghezza, 3.0f);
  // Stored by the design run in t/m and t, so read as they stand.
  EXPECT_FLOAT_EQ(l.ResistenzaUnitaria, 3.0f);
  EXPECT_FLOAT_EQ(l.ResistenzaMassima, 40.0f);
  EXPECT_EQ(m.TerreRinforzateModello[2].Livelli.size(), 1u);  // a typology that does not exist
}

// The run stops with a question until there is a DEM record for each stratum. Once the array has
// its four slots it goes on, even though strata 1 and 2 still hold default records.
TEST(PreparaModello, DemWithoutDataForEveryStratumAsksAndStops) {
  RisponditoreTest risposte;
  Progetto p = TreStrati();
  p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
  EXPECT_FALSE(Prepara(p).ok);
  EXPECT_EQ(risposte.domande.size(), 1u);
  p.ParametriDEMStrati.resize(4);
  p.ParametriDEMStrati[3].Coesione = {0, 10.0f};
  p.ParametriDEMStrati[3].RigidezzaNormale = {0, 1000.0f};
  Esito e = Prepara(p);
  ASSERT_TRUE(e.ok);
  ASSERT_EQ(e.m.ParametriDEMAnalisi.size(), 4u);
  EXPECT_FLOAT_EQ(e.m.ParametriDEMAnalisi[1].Coesione[1], 10.0f);  // stratum 3 is layer 1
  // The stiffness is divided by standard gravity, 1000 / 9.80665 ≈ 101.97, while the cohesion
  // above passes through unchanged.
  EXPECT_NEAR(e.m.ParametriDEMAnalisi[1].RigidezzaNormale[1], 101.97f, 1e-3);
}

}  // namespace
}  // namespace vardo

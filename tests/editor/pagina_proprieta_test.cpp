// The properties page's fill and apply, the strata-label placement and the drawing-aids
// dialog's load and OK, without widgets.
#include "editor/pagina_proprieta.h"

#include <optional>

#include <gtest/gtest.h>

#include "editor/aiuti_disegno.h"
#include "model/preferenze.h"
#include "model/progetto.h"

namespace vardo {
namespace {

// Each row is one round trip: stored values are filled into the state and the shown values
// checked, then the depth and perhaps the size are typed over them, and Apply's results are read
// back from the project and the preferences.
TEST(PaginaProprieta, FillAndApplyKeepTheStoredForms) {
  struct Caso {
    const char* nome;
    int16_t dimensione;              // stored legend size
    int16_t flagAttrito;             // stored friction flag
    const char* lato;                // stored side
    const char* profondita;          // typed depth
    const char* dimensioneDigitata;  // empty: as shown
    // expected
    const char* dimensioneMostrata;
    int16_t dimensioneSalvata;
    bool attritoMostrato;
    int16_t attritoSalvato;
    // Both are false for a stored side of "2". Apply then has no choice to write, so the stored
    // text must survive as it was.
    bool sinistra, destra;
    const char* latoSalvato;
    float profonditaSalvata;
  };
  // The size is stored in an int16_t, whose largest value is 32767. A typed 40000 therefore leaves
  // the stored 50, while a typed 0 does fit and is turned into 100.
  const Caso casi[] = {
      {"size 0 shows and stores 100", 0, 0, "0", "3", "", "100", 100, false, 0, true, false, "0",
       3.0f},
      {"flag of 1 shows checked, stored -1", 50, 1, "1", "3", "", "50", 50, true, -1, false, true,
       "1", 3.0f},
      {"decimal comma depth", 50, -1, "1", "0,5", "", "50", 50, true, -1, false, true, "1", 0.5f},
      {"depth no number gives 0", 50, 0, "0", "abc", "", "50", 50, false, 0, true, false, "0",
       0.0f},
      {"side 2 checks neither and is kept", 50, 0, "2", "3", "", "50", 50, false, 0, false, false,
       "2", 3.0f},
      {"typed 0 stores 100", 50, 0, "0", "3", "0", "50", 100, false, 0, true, false, "0", 3.0f},
      {"size outside 16 bits keeps the stored", 50, 0, "0", "3", "40000", "50", 50, false, 0, true,
       false, "0", 3.0f},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p;
    Preferenze pref;
    pref.Legenda.LegendaDimensione = c.dimensione;
    pref.Legenda.LegendaAttrito = c.flagAttrito;
    p.ModelloSezione.LatoScalaQuote = c.lato;
    // The same depth for every row, so the "2,5" expected after the fill checks that the separator
    // passed in is the one shown.
    p.ModelloSezione.ProfonditaBedrock = 2.5f;
    StatoPaginaProprieta s;
    RiempiPaginaProprieta(s, p, pref, ',');
    EXPECT_EQ(s.TxtBedRock, "2,5");
    EXPECT_EQ(s.TxtBoxLegenda, c.dimensioneMostrata);
    EXPECT_EQ(s.Check1[3], c.attritoMostrato);
    EXPECT_EQ(s.OptScalaL, c.sinistra);
    EXPECT_EQ(s.OptScalaR, c.destra);
    // The typed text replaces the shown "2,5". For "abc" the expected 0 thus proves that Apply
    // overwrites the stored 2.5 and does not keep it.
    s.TxtBedRock = c.profondita;
    // An empty entry leaves the filled text in place, so the first row also proves that the "100"
    // shown for a stored 0 is written back without any typing.
    if (*c.dimensioneDigitata) s.TxtBoxLegenda = c.dimensioneDigitata;
    ApplicaPaginaProprieta(s, p, pref);
    EXPECT_EQ(pref.Legenda.LegendaDimensione, c.dimensioneSalvata);
    EXPECT_EQ(pref.Legenda.LegendaAttrito, c.attritoSalvato);
    EXPECT_EQ(p.ModelloSezione.LatoScalaQuote, c.latoSalvato);
    EXPECT_FLOAT_EQ(p.ModelloSezione.ProfonditaBedrock, c.profonditaSalvata);
  }
}

// Apply's return value speaks for the project alone: preferences are written too, but a call that
// changes nothing else returns false.
TEST(PaginaProprieta, ApplyReportsOnlyProjectChanges) {
  Progetto p;
  Preferenze pref;
  p.ModelloSezione.LatoScalaQuote = "0";
  p.ModelloSezione.ProfonditaBedrock = 2.0f;
  p.AiutiDisegno.TolleranzaCursore = 0.5f;
  StatoPaginaProprieta s;
  RiempiPaginaProprieta(s, p, pref, '.');
  // Preferences only: the legend and display flags.
  s.ChkQuotaScala = true;
  s.ChkQuotaBedrock = true;
  s.Check1[6] = true;
  EXPECT_FALSE(ApplicaPaginaProprieta(s, p, pref));
  // The two preference flags have different true values, 1 here and -1 for the legend flag, so
  // they can't be compared with one common constant.
  EXPECT_EQ(pref.Generali.MostraBedrock, 1);
  EXPECT_EQ(pref.Legenda.LegendaDescrizione, -1);
  // The unary plus turns each captureless lambda into a plain function pointer. Without it the
  // three would have different types and the braced list could not be looped over.
  for (auto cambia : {+[](StatoPaginaProprieta& t) { t.TxtBedRock = "4"; },
                      +[](StatoPaginaProprieta& t) { t.OptScalaL = false, t.OptScalaR = true; },
                      +[](StatoPaginaProprieta& t) { t.TextTollCur = "1.5"; }}) {
    // The state is filled again from the project as the previous pass left it, so the one edit is
    // the sole difference: after the depth became 4, the second pass already starts from 4.
    StatoPaginaProprieta t;
    RiempiPaginaProprieta(t, p, pref, '.');
    cambia(t);
    EXPECT_TRUE(ApplicaPaginaProprieta(t, p, pref));
  }
  // The first call switches the flag on and reports a change; the second finds it on already and
  // reports none.
  EXPECT_TRUE(ApplicaRetinatura(true, p));
  EXPECT_FALSE(ApplicaRetinatura(true, p));
}

TEST(PaginaProprieta, FillValueOtherThan0And1LeavesTheBox) {
  Progetto p;
  Preferenze pref;
  StatoPaginaProprieta s;
  // Ticked beforehand, so that a fill which cleared the box for the value 7 would be noticed.
  s.ChKRetinaturaStrati = true;
  p.AiutiDisegno.RetinaturaStrati = 7;
  RiempiPaginaProprieta(s, p, pref, '.');
  EXPECT_TRUE(s.ChKRetinaturaStrati);
  // The same state is used again: a stored 0 is a valid value and must clear the tick that the 7
  // left alone.
  p.AiutiDisegno.RetinaturaStrati = 0;
  RiempiPaginaProprieta(s, p, pref, '.');
  EXPECT_FALSE(s.ChKRetinaturaStrati);
}

// Three layers under a window 0..100 x 0..50.
Progetto TreStrati(int poligoni) {
  Progetto p;
  p.FinestraXMin = 0.0f;
  p.FinestraXMax = 100.0f;
  p.FinestraYMin = 0.0f;
  p.FinestraYMax = 50.0f;
  // Index 0 does not stand for a layer, so four entries make three layers, 1 to 3. The polygon
  // entries below follow the same rule.
  p.StratiTerreno.resize(4);
  p.ModelloSezione.PoligoniStrati.resize(static_cast<std::size_t>(poligoni) + 1);
  auto& e = p.ModelloSezione.PoligoniStrati;
  for (std::size_t k = 0; k < e.size(); ++k) {
    // 7 is a marker outside the expected label positions. A label still at 7 after the call was
    // not moved.
    e[k].LegendaX = 7.0f;
    e[k].LegendaY = 7.0f;
    e[k].LegendaAltezza = k == 0 ? 0.0f : 2.0f;
    // Odd entries start visible and even ones hidden, so a uniform flag afterwards can't be a
    // leftover of the start values.
    e[k].LegendaVisibile = k % 2 ? kVero : kFalso;
  }
  return p;
}

// The x values follow from the window and the two distances passed: 0 - 12 = -12 to the left of
// it, 100 + 4 = 104 to the right. With a line height of 2 the step in y is 1.5 * 2 = 3, hence 50,
// 53, 56.
TEST(LayerLegend, PlacementModes) {
  struct Caso {
    const char* modo;
    int poligoni;
    std::optional<float> x;  // every placed label; nullopt: labels not moved
    std::vector<float> y;    // entries 1..
    Flag flag;               // of every entry 1..
  };
  const Caso casi[] = {
      // Entry 0 of height 0: label 1 at the top, 2 and 3 each 1.5 line heights further.
      {"A", 3, -12.0f, {50.0f, 53.0f, 56.0f}, kVero},
      {"AD", 3, 104.0f, {50.0f, 53.0f, 56.0f}, kVero},
      {"AR", 3, 104.0f, {50.0f, 53.0f, 56.0f}, kVero},
      {"R", 3, std::nullopt, {7.0f, 7.0f, 7.0f}, kFalso},
      // Fewer polygon entries than layers: the entries there are.
      {"A", 2, -12.0f, {50.0f, 53.0f}, kVero},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.modo) + " with " + std::to_string(c.poligoni));
    Progetto p = TreStrati(c.poligoni);
    EXPECT_TRUE(PosizionaEtichetteStrati(p, c.modo, 12.0f, 4.0f));
    const auto& e = p.ModelloSezione.PoligoniStrati;
    // Stops the test on a wrong size, because the loop below indexes the expected y values by
    // entry number.
    ASSERT_EQ(e.size(), c.y.size() + 1);
    for (std::size_t k = 1; k < e.size(); ++k) {
      EXPECT_FLOAT_EQ(e[k].LegendaX, c.x.value_or(7.0f)) << k;
      EXPECT_FLOAT_EQ(e[k].LegendaY, c.y[k - 1]) << k;
      EXPECT_EQ(e[k].LegendaVisibile, c.flag) << k;
    }
  }
  // An unknown mode must return false and leave the entries exactly as they were, which the copy
  // taken before the call shows.
  Progetto p = TreStrati(3);
  const Progetto prima = p;
  EXPECT_FALSE(PosizionaEtichetteStrati(p, "X", 12.0f, 4.0f));
  EXPECT_EQ(p.ModelloSezione.PoligoniStrati, prima.ModelloSezione.PoligoniStrati);
}

// ---- drawing aids -----------------------------------------------------------------------

Progetto NuovoProgetto() {
  Progetto p;
  p.FinestraXMin = 0.0f;
  p.FinestraXMax = 100.0f;
  p.FinestraYMin = 0.0f;
  p.FinestraYMax = 60.0f;
  p.ProgettoModificato = kFalso;
  return p;
}

TEST(DrawingAids, LoadProposesTheWindowAndRepairsTheShownFlag) {
  Progetto p = NuovoProgetto();
  // 2 is neither of the two values the flag is stored with in these tests, 0 and 1. The load
  // resets it to 0 and marks the project as modified.
  p.AiutiDisegno.GrigliaVisibile = 2.0f;
  p.AiutiDisegno.TolleranzaCursore = 0.25f;
  const RecordAiutiDisegno letto = p.AiutiDisegno;
  StatoAiutiDisegno s;
  RiempiAiutiDisegno(s, p, ',');
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(p.AiutiDisegno.GrigliaVisibile, 0.0f);
  EXPECT_FALSE(s.ChkVisualizzaGriglia);
  // Expected texts of boxes 6 to 14, so box i is compared with element i - 6: box 10 with "100"
  // and box 11 with "60", the window's upper limits.
  const char* attesi[] = {"5", "5", "0", "0", "100", "60", "5", "5", "0,25"};
  for (int i = 6; i <= 14; ++i) EXPECT_EQ(s.Text1[static_cast<std::size_t>(i)], attesi[i - 6]) << i;
  // Only the repaired flag reaches the record before OK (Cancel keeps the rest).
  RecordAiutiDisegno atteso = letto;
  atteso.GrigliaVisibile = 0.0f;
  EXPECT_EQ(p.AiutiDisegno, atteso);
}

TEST(DrawingAids, OkStoresTheFields) {
  struct Caso {
    const char* nome;
    const char* tolleranza;
    const char* passoX;
    float tolleranzaAttesa;
    int16_t passoXAtteso;
  };
  const Caso casi[] = {
      {"decimal comma", "0,5", "4", 0.5f, 4},
      {"zero becomes the x step", "0", "4", 4.0f, 4},
      {"negative becomes the x step", "-1", "4", 4.0f, 4},
      {"a step outside 16 bits keeps the stored", "1", "40000", 1.0f, 3},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p = NuovoProgetto();
    // Stored steps of 3 differ from the typed 4 and 8, so each result shows whether it came from
    // the record or from a box.
    p.AiutiDisegno.PassoGrigliaX = 3;
    p.AiutiDisegno.PassoGrigliaY = 3;
    p.AiutiDisegno.GrigliaXMax = 90;
    p.AiutiDisegno.GrigliaYMax = 40;
    StatoAiutiDisegno s;
    RiempiAiutiDisegno(s, p, '.');
    s.Text1[6] = c.passoX;
    s.Text1[7] = "8";  // typed steps never reach the hidden spacings
    s.Text1[14] = c.tolleranza;
    s.ChkVisualizzaGriglia = true;
    s.ChkSnap = true;
    s.CheckBoxStyle = false;
    ApplicaAiutiDisegno(s, p);
    const RecordAiutiDisegno& g = p.AiutiDisegno;
    EXPECT_EQ(g.PassoGrigliaX, c.passoXAtteso);
    EXPECT_EQ(g.PassoGrigliaY, 8);
    EXPECT_FLOAT_EQ(g.TolleranzaCursore, c.tolleranzaAttesa);
    EXPECT_EQ(g.Riservato16a, 3);
    EXPECT_EQ(g.Riservato16b, 3);
    EXPECT_EQ(g.GrigliaVisibile, 1.0f);
    EXPECT_EQ(g.SnapGriglia, kVero);
    EXPECT_EQ(g.StileGriglia.Testo(), "POINT");
    // A stored limit is shown and written back as it is: 90 here, not the window's 100.
    EXPECT_EQ(g.GrigliaXMax, 90);
  }
}

TEST(DrawingAids, OkWithADegenerateGridHidesItAndSnapOff) {
  Progetto p = NuovoProgetto();
  StatoAiutiDisegno s;
  RiempiAiutiDisegno(s, p, '.');
  s.Text1[8] = "20";
  s.Text1[10] = "20";  // start x = end x
  s.ChkVisualizzaGriglia = true;
  s.ChkSnap = true;
  s.CheckBoxStyle = true;
  ApplicaAiutiDisegno(s, p);
  // The grid has no width, 20 - 20 = 0, so both ticks are overruled. The style is still stored.
  EXPECT_EQ(p.AiutiDisegno.GrigliaVisibile, 0.0f);
  EXPECT_EQ(p.AiutiDisegno.SnapGriglia, kFalso);
  EXPECT_EQ(p.AiutiDisegno.StileGriglia.Testo(), "MESH");
}

}  // namespace
}  // namespace vardo

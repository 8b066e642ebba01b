/*
 * Checks the report window's rules as plain functions, with no window or document open. The text
 * table is loaded by language code and then searched by id. The remaining tests cover language
 * numbers, opening margins, and zoom from stored options, typed answers and slider commands. Most
 * use case tables placed on both sides of a limit, so a shifted bound shows up as a failing row.
 */
#include <limits>

#include <gtest/gtest.h>

#include "report/regole_finestra_relazione.h"
#include "report/testi_finestra_relazione.h"

namespace vardo {
namespace {

// An empty code becomes IT, and FR is served the English texts. A text found by id wins over the
// fallback; an id without one gives the fallback, or its own number when the fallback is empty.
TEST(TestiFinestraRelazione, ColumnCodeAndSearch) {
  struct Caso {
    std::string codice, codiceDopo;
    int32_t id;
    std::string fallback, atteso;
  };
  const Caso casi[] = {
      {"it", "IT", 3, "", "Nuovo"},
      {"", "IT", 3, "", "Nuovo"},
      {"FR", "FR", 3, "", "New"},
      {"de", "DE", 8, "", "Exit"},
      {"EN", "EN", 5, "", "Save &As..."},
      {"es", "ES", 5, "", "Guardar &como..."},
      {"RO", "RO", 55, "", "Aranjare paginã"},
      {"EN", "EN", 100, "", "100"},
      {"EN", "EN", 100, "Paragrafo", "Paragrafo"},
      {"EN", "EN", -4, "", "-4"},
      {"EN", "EN", 60, "Altro", "Paragraph"},
      {"IT", "IT", 31, "", "Allinea  sinistra"},
      {"RO", "RO", 52, "", "Document  PDF"},
      {"IT", "IT", 78, "", "Giustificato"},
  };
  for (const Caso& c : casi) {
    TestiFinestraRelazione t;
    // LoadResourcesTx rewrites its argument in upper case, so it needs a modifiable copy of the
    // constant case.
    std::string codice = c.codice;
    t.LoadResourcesTx(codice);
    EXPECT_EQ(codice, c.codiceDopo) << c.codice;
    EXPECT_EQ(t.LrTx(c.id, c.fallback), c.atteso) << c.codice << " " << c.id;
  }
}

TEST(TestiFinestraRelazione, WholeTableInIdOrder) {
  TestiFinestraRelazione t;
  EXPECT_EQ(t.LrTx(3, ""), "3");  // not built yet: the fallback
  std::string codice = "EN";
  t.LoadResourcesTx(codice);
  // Ids run without gaps from 2 to 78, hence 77 texts with id i + 2 at index i.
  ASSERT_EQ(t.NumeroTestiRibbon(), 77);
  for (int i = 0; i < 77; ++i) {
    EXPECT_EQ(t.Testi()[static_cast<std::size_t>(i)].id, i + 2);
    EXPECT_FALSE(t.Testi()[static_cast<std::size_t>(i)].testo.empty()) << i + 2;
  }
  codice = "IT";
  t.LoadResourcesTx(codice);  // rebuilt whole, not appended
  EXPECT_EQ(t.NumeroTestiRibbon(), 77);
  EXPECT_EQ(t.LrTx(40, ""), "Visualizza");
}

TEST(ReportWindowRules, LanguageNumbers) {
  EXPECT_EQ(LanguageToTextControl("DE"), 49);
  EXPECT_EQ(TextControlToLanguage(LanguageToTextControl("DE")), "DE");
  // These codes share number 0, which reads back as EN, so the round trip does not preserve them;
  // the lower-case "it" is not taken for IT.
  for (const char* c : {"EN", "RO", "it", ""}) {
    EXPECT_EQ(LanguageToTextControl(c), 0) << c;
    EXPECT_EQ(TextControlToLanguage(LanguageToTextControl(c)), "EN") << c;
  }
  // The language pane walks the known numbers and comes round, never past them.
  int n = 39;
  std::string visti;
  // Six steps over five languages, so DE must appear again at the end.
  for (int i = 0; i < 6; ++i) {
    n = LinguaSuccessiva(n);
    visti += TextControlToLanguage(n) + " ";
  }
  EXPECT_EQ(visti, "DE EN FR ES IT DE ");
  EXPECT_EQ(LinguaSuccessiva(40), 49);
}

TEST(ReportWindowRules, MarginsAndZoomOnOpening) {
  struct Caso {
    float sup, inf, sin, des;
    MarginiRelazione atteso;
  };
  // The defaults are 2.5 top, 3.0 bottom, 2.5 left and 2.0 right. A value bad on its own resets
  // only its side, whereas a pair that leaves too little body resets both. In the last row an A4
  // height of 29.7 less 27.68 leaves 2.02.
  const Caso casi[] = {
      {0.05f, 0.05f, 0.05f, 0.05f, {2.5, 3.0, 2.5, 2.0}},
      {0.1f, 0.1f, 0.1f, 0.1f, {0.1, 0.1, 0.1, 0.1}},
      {1.5f, 1.5f, 25.0f, 1.5f, {1.5, 1.5, 2.5, 2.0}},  // a pair too wide: both defaults
      {29.0f, 3.0f, 1.0f, 1.0f, {2.5, 3.0, 1.0, 1.0}},  // each alone fits, together not
      {-1.0f, 2.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), {2.5, 2.0, 2.0, 2.0}},
      {13.84f, 13.84f, 9.49f, 9.49f, {13.84, 13.84, 9.49, 9.49}},  // just over 2 cm of body left
  };
  for (const Caso& c : casi) {
    RecordOpzioniRelazione o;
    o.MargineSuperioreRelazione = c.sup;
    o.MargineInferioreRelazione = c.inf;
    o.MargineSinistroRelazione = c.sin;
    o.MargineDestroRelazione = c.des;
    const MarginiRelazione m = MarginiAllaApertura(o);
    // The options hold float and the results double, so 13.84f is not exactly 13.84; the tolerance
    // absorbs that.
    EXPECT_NEAR(m.superiore, c.atteso.superiore, 1e-5) << c.sup;
    EXPECT_NEAR(m.inferiore, c.atteso.inferiore, 1e-5) << c.inf;
    EXPECT_NEAR(m.sinistro, c.atteso.sinistro, 1e-5) << c.sin;
    EXPECT_NEAR(m.destro, c.atteso.destro, 1e-5) << c.des;
  }
  // Stored zooms from 1 to 400 are kept; values outside open at 100.
  for (auto [stored, opened] : {std::pair{0, 100}, {-5, 100}, {401, 100}, {400, 400}, {1, 1}}) {
    EXPECT_EQ(ZoomAllaApertura(stored), opened) << stored;
  }
}

TEST(ReportWindowRules, ZoomAndRibbonResponses) {
  EXPECT_EQ(ZoomDaRisposta("11"), 11);
  EXPECT_EQ(ZoomDaRisposta("399"), 399);
  // Both limits are excluded here, unlike the stored zoom, where 400 is accepted; text that is no
  // number gives no value.
  for (const char* r : {"10", "400", "abc", "", "-50"}) EXPECT_FALSE(ZoomDaRisposta(r)) << r;
  EXPECT_FALSE(ZoomSliderRibbonValido(10));
  EXPECT_TRUE(ZoomSliderRibbonValido(11));
  EXPECT_TRUE(ZoomSliderRibbonValido(299));
  EXPECT_FALSE(ZoomSliderRibbonValido(300));
}

TEST(ReportWindowRules, SliderSteps) {
  struct Caso {
    int comando, z, pos, atteso;
  };
  // Line steps from 105 end at 110 and 90, each ten away from 100 rather than from 105. Results
  // stay within 10 and 200, dragging takes the position instead of the old zoom, and command 4
  // leaves 130 unchanged.
  const Caso casi[] = {
      {kSliderRigaDestra, 105, 0, 110},   {kSliderRigaSinistra, 105, 0, 90},
      {kSliderRigaDestra, 200, 0, 200},   {kSliderPaginaDestra, 190, 0, 200},
      {kSliderPaginaSinistra, 15, 0, 10}, {kSliderTrascina, 100, 5, 10},
      {kSliderTrascina, 100, 150, 150},   {kSliderInizio, 100, 0, 10},
      {kSliderFine, 100, 0, 200},         {4, 130, 0, 130},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(ZoomDaSlider(c.comando, c.z, c.pos), c.atteso) << c.comando << " at " << c.z;
  }
  EXPECT_EQ(Minore(2, 2), 2);
  EXPECT_EQ(Maggiore(1.0, 3.0), 3.0);
  EXPECT_DOUBLE_EQ(MmInUnita(12.5), 708.75);
}

}  // namespace
}  // namespace vardo

/*
 * Checks how the centre-grid page and the analysis-options page turn a project into texts, check
 * boxes and list choices and back again, with the regional number reading they rest on. The usual
 * path is to build a project with known values, fill a page state from it, edit that state as a
 * user would, apply it and compare the project. The page states are plain structs, so no window is
 * opened. Where a table drives a page, the project is rebuilt for every row, so one row cannot
 * colour the next.
 */
#include "editor/pagine_analisi.h"

#include <string>

#include <gtest/gtest.h>

#include "model/numeri.h"
#include "model/preferenze.h"
#include "model/progetto.h"

namespace vardo {
namespace {

// A format is named by its decimal separator. With the comma, the point groups thousands, so
// "-1.234,5" reads as -1234.5.
constexpr char kItaliano = ',';
constexpr char kInglese = '.';

// The edges are exact in binary, so text and back gives the same float and the round trip can be
// compared with ==. The colour survives as a float too: RGB(10, 200, 30) is 10 + 200 * 256 + 30 *
// 65536 = 2017290, below 2^24, up to which a float holds every whole number.
Progetto ConMaglia() {
  Progetto p;
  DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  g.MagliaXMin = 40.25f;
  g.MagliaYMin = -3.5f;
  g.MagliaXMax = 70.0f;
  g.MagliaYMax = 60.0f;
  g.MagliaNumX = 10;
  g.MagliaNumY = 8;
  g.ColoreMaglia = static_cast<float>(RGB(10, 200, 30));
  return p;
}

// ---- regional numbers ----------------------------------------------------------------------

TEST(NumeroRegionale, ReadsTheWholeTextInTheUsersFormat) {
  // The same "1,5" is a number in one format and refused in the other. A refusal covers the whole
  // text: "12x" does not yield 12, and "inf" is turned down although the C library's strtod would
  // take it.
  const struct {
    const char* testo;
    char formato;
    bool numero;
    double valore;
  } casi[] = {
      {"1,5", kItaliano, true, 1.5},
      {" 2.500 ", kItaliano, true, 2500},
      {"-1.234,5", kItaliano, true, -1234.5},
      {"1E-05", kItaliano, true, 1e-5},
      {"1,5", kInglese, false, 0},
      {"1.5", kInglese, true, 1.5},
      {"abc", kItaliano, false, 0},
      {"", kItaliano, false, 0},
      {"12x", kItaliano, false, 0},
      {"1,2,3", kItaliano, false, 0},
      {"inf", kInglese, false, 0},
      {"-", kInglese, false, 0},
  };
  for (const auto& c : casi) {
    // The start value lies outside the table, so a refused text must leave it at -99. Callers can
    // therefore keep their old value without a copy.
    double v = -99;
    EXPECT_EQ(NumeroRegionale(c.testo, c.formato, v), c.numero) << c.testo;
    EXPECT_DOUBLE_EQ(v, c.numero ? c.valore : -99) << c.testo;
  }
  // A float is written with the digits a single needs: 1e-5f gives "1E-05", not the longer
  // expansion it has as a double.
  EXPECT_EQ(TestoSingoloRegionale(40.25f, kItaliano), "40,25");
  EXPECT_EQ(TestoSingoloRegionale(1e-5f, kItaliano), "1E-05");
}

// ---- centre grid ---------------------------------------------------------------------------

TEST(GridPage, FillShowsTheGridAndAnUnchangedApplyStoresItBack) {
  Progetto p = ConMaglia();
  RecordOpzioniVisualizzazione v;
  // Only one of the two display flags is set, so a fill that swapped their check boxes would fail
  // below.
  v.MostraQuoteMaglia = 1;
  StatoPaginaMaglia s;
  RiempiPaginaMaglia(s, p, v, kItaliano);
  EXPECT_EQ(s.TxtMagliaC[kCampoNumX], "10");
  EXPECT_EQ(s.TxtMagliaC[kCampoNumY], "8");
  EXPECT_EQ(s.TxtMagliaC[kCampoXMin], "40,25");
  EXPECT_EQ(s.TxtMagliaC[kCampoYMin], "-3,5");
  EXPECT_EQ(s.TxtMagliaC[kCampoXMax], "70");
  EXPECT_EQ(s.TxtMagliaC[kCampoYMax], "60");
  EXPECT_TRUE(s.ChKQuotaMaglia);
  EXPECT_FALSE(s.ChKQuotaFs);
  EXPECT_EQ(s.ColorPickerMaglia, RGB(10, 200, 30));

  // Taken after the fill and before the apply, so the comparison isolates what the apply writes.
  const Progetto prima = p;
  // The options are applied to a copy, and v stays as the reference for what must not change.
  RecordOpzioniVisualizzazione w = v;
  ASSERT_EQ(ApplicaPaginaMaglia(s, p, w), EsitoMaglia::Applicata);
  EXPECT_EQ(p.ModelloSezione, prima.ModelloSezione);
  EXPECT_EQ(w, v);
  // Applying marks the project as modified even when the values stored equal the old ones.
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

// The apply takes no format, so comma and point both count as the decimal sign whatever format
// filled the page. Counts go to the nearest whole number and ties to the even one: "12,5" gives
// 12, "13,5" gives 14 and "7,6" gives 8.
TEST(GridPage, TypedValuesAreReadWithCommaOrPointAndCountsRoundHalfToEven) {
  const struct {
    const char* numX;
    const char* xMin;
    int32_t attesoX;
    float attesoXMin;
  } casi[] = {
      {"12,5", "40,5", 12, 40.5f}, {"13,5", "40.5", 14, 40.5f}, {"12.5", "-2", 12, -2.0f},
      {"7,6", "1e1", 8, 10.0f},    {" 9 ", "0", 9, 0.0f},       {"+3", " -0,25 ", 3, -0.25f},
  };
  for (const auto& c : casi) {
    Progetto p = ConMaglia();
    RecordOpzioniVisualizzazione v;
    StatoPaginaMaglia s;
    RiempiPaginaMaglia(s, p, v, kInglese);
    s.TxtMagliaC[kCampoNumX] = c.numX;
    s.TxtMagliaC[kCampoXMin] = c.xMin;
    s.ChKQuotaFs = true;
    s.ColorPickerMaglia = RGB(255, 0, 0);
    ASSERT_EQ(ApplicaPaginaMaglia(s, p, v), EsitoMaglia::Applicata) << c.numX;
    EXPECT_EQ(p.ModelloSezione.DatiMaglia.MagliaNumX, c.attesoX) << c.numX;
    EXPECT_EQ(p.ModelloSezione.DatiMaglia.MagliaXMin, c.attesoXMin) << c.xMin;
    EXPECT_EQ(v.MostraValoriFsMaglia, 1);
    // Red sits in the lowest byte, so RGB(255, 0, 0) is stored as plain 255.
    EXPECT_EQ(p.ModelloSezione.DatiMaglia.ColoreMaglia, 255.0f);
  }
}

// A refusal names both the reason and the field to blame, and it is all or nothing: one bad text
// keeps the five good ones out of the project as well.
TEST(GridPage, AGridTheSearchCannotWalkIsRefusedAndNothingIsStored) {
  // Some rows fix which check speaks. 100000 by 100000 passes as two counts but makes 10^10 nodes,
  // and the X count gets the blame. When both pairs of edges are 0 to 0, the X edge is reported
  // before the Y edge. "1e50" is a valid number yet beyond a float's range of about 3.4e38, so it
  // counts as a bad edge, not as a bad text.
  const struct {
    const char *numX, *numY, *xMin, *yMin, *xMax, *yMax;
    EsitoMaglia esito;
    int campo;
  } casi[] = {
      {"0", "10", "0", "0", "10", "10", EsitoMaglia::ConteggiNonValidi, kCampoNumX},
      {"10", "-3", "0", "0", "10", "10", EsitoMaglia::ConteggiNonValidi, kCampoNumY},
      {"abc", "10", "0", "0", "10", "10", EsitoMaglia::NonNumerico, kCampoNumX},
      {"2,5 int", "10", "0", "0", "10", "10", EsitoMaglia::NonNumerico, kCampoNumX},
      {"", "10", "0", "0", "10", "10", EsitoMaglia::NonNumerico, kCampoNumX},
      {"0,5", "10", "0", "0", "10", "10", EsitoMaglia::ConteggiNonValidi,
       kCampoNumX},  // rounds to 0
      {"10", "1e12", "0", "0", "10", "10", EsitoMaglia::ConteggiNonValidi, kCampoNumY},
      {"100000", "100000", "0", "0", "10", "10", EsitoMaglia::TroppiNodi,
       kCampoNumX},  // nothing could hold it
      {"10", "10", "4o,5", "0", "10", "10", EsitoMaglia::NonNumerico, kCampoXMin},
      {"10", "10", "0", "0", "3 m", "10", EsitoMaglia::NonNumerico, kCampoXMax},
      {"10", "10", "0", "0", "10", "1,2,3", EsitoMaglia::NonNumerico, kCampoYMax},
      {"10", "10", "20", "0", "10", "10", EsitoMaglia::BordiNonValidi,
       kCampoXMax},  // left past right
      {"10", "10", "0", "10", "10", "10", EsitoMaglia::BordiNonValidi, kCampoYMax},  // bottom = top
      {"10", "10", "0", "0", "0", "0", EsitoMaglia::BordiNonValidi, kCampoXMax},  // a new project's
      {"10", "10", "0", "0", "1e50", "10", EsitoMaglia::BordiNonValidi, kCampoXMax},
  };
  for (const auto& c : casi) {
    Progetto p = ConMaglia();
    p.ProgettoModificato = kFalso;
    RecordOpzioniVisualizzazione v;
    // This state is not filled from the project; the six texts come from the row alone.
    StatoPaginaMaglia s;
    s.TxtMagliaC[kCampoNumX] = c.numX;
    s.TxtMagliaC[kCampoNumY] = c.numY;
    s.TxtMagliaC[kCampoXMin] = c.xMin;
    s.TxtMagliaC[kCampoYMin] = c.yMin;
    s.TxtMagliaC[kCampoXMax] = c.xMax;
    s.TxtMagliaC[kCampoYMax] = c.yMax;
    // The tick and the colour differ from what the project and options hold, so a store made
    // before the checks finish would show up below.
    s.ChKQuotaMaglia = true;
    s.ColorPickerMaglia = RGB(255, 0, 0);
    const Progetto prima = p;
    int campo = 0;
    EXPECT_EQ(ApplicaPaginaMaglia(s, p, v, &campo), c.esito) << c.numX << " " << c.xMin;
    EXPECT_EQ(campo, c.campo) << c.numX << " " << c.xMin;
    // The reported field must lead to a label, so that the message can name it to the user.
    EXPECT_NE(IdEtichettaCampoMaglia(campo), 0);
    EXPECT_EQ(p.ModelloSezione, prima.ModelloSezione);
    EXPECT_EQ(p.ProgettoModificato, kFalso);
    EXPECT_EQ(v.MostraQuoteMaglia, 0);
    EXPECT_GT(IdMessaggioMaglia(c.esito), 0);
    EXPECT_FALSE(MessaggioMaglia(c.esito).empty());
  }
}

TEST(GridPage, DraggedEdgesReachOnlyTheEdgeFieldsAndADamagedColourShowsBlack) {
  StatoPaginaMaglia s;
  // Not a number on purpose: a call that rewrote the counts along with the edges could not leave
  // this text behind.
  s.TxtMagliaC[kCampoNumX] = "typed";
  ScriviBordiPagina(s, 1.5f, 2, 30.25f, 40, kItaliano);
  EXPECT_EQ(s.TxtMagliaC[kCampoXMin], "1,5");
  EXPECT_EQ(s.TxtMagliaC[kCampoYMin], "2");
  EXPECT_EQ(s.TxtMagliaC[kCampoXMax], "30,25");
  EXPECT_EQ(s.TxtMagliaC[kCampoYMax], "40");
  EXPECT_EQ(s.TxtMagliaC[kCampoNumX], "typed");

  // Neither value is a colour. 3e9 also exceeds 2147483647, where a cast to a signed 32-bit
  // integer is undefined in C++, so the range has to be tested before the conversion.
  for (float colore : {-1.0f, 3e9f}) {
    Progetto p;
    p.ModelloSezione.DatiMaglia.ColoreMaglia = colore;
    RiempiPaginaMaglia(s, p, {}, kInglese);
    EXPECT_EQ(s.ColorPickerMaglia, 0) << colore;
  }
}

// ---- analysis options ----------------------------------------------------------------------

Progetto ConOpzioni() {
  // The option tests lean on these numbers: 2500 is what must survive an unreadable iteration
  // text, and 4.5 is neither 0 nor the replacement 5, so a width that was corrected can be told
  // from one that was kept.
  Progetto p;
  RecordModelloSezione& m = p.ModelloSezione;
  m.CondizioneDrenaggio = 1;
  m.OpzioneAnalisiFalda = 1;
  m.FunzioneInterconcioMP = 2;
  m.OpzioneAnalisiDEM = 1;
  m.OpzioniVincolo.AmmettiStessoTratto = 1;
  m.OpzioniVincolo.LarghezzaMinimaSuperficie = 4.5f;
  m.FattoreCorrezioneJanbu = 1.1f;
  m.OpzioneDEMNonLineare = kVero;
  m.VerificaFacceDEM = 1;
  m.MaxIterazioniDEM = 2500;
  m.TolleranzaDEM = 1e-5f;
  return p;
}

TEST(OptionsPage, FillShowsTheOptionsAndAnUnchangedApplyStoresThemBack) {
  Progetto p = ConOpzioni();
  StatoPaginaOpzioni s;
  RiempiPaginaOpzioni(s, p, "Larghezza minima", " m", kItaliano);
  // The label is built from the caption and the unit in brackets, with the blank before the unit
  // trimmed.
  EXPECT_EQ(s.LblOpzAEseg, "Larghezza minima (m)");
  EXPECT_EQ(s.CmbOpzioniAnalisiD, 1);
  EXPECT_EQ(s.CmbOpzioniAnalisiFalda, 1);
  EXPECT_EQ(s.CmbOpzioniAnalisiFunzMp, 2);
  EXPECT_EQ(s.CmbOpzioniAnalisiDEM, 1);
  // The check box is the reverse of the stored flag: AmmettiStessoTratto is 1 here, so the box is
  // clear.
  EXPECT_FALSE(s.ChkOpzAEsc);
  EXPECT_EQ(s.TextE, "4,5");
  EXPECT_EQ(s.CmbJanbu, "1,1");
  EXPECT_TRUE(s.Chkrid);
  EXPECT_TRUE(s.ChkridFacce);
  EXPECT_EQ(s.FlatEditDemMaxNumIteration, "2500");
  EXPECT_EQ(s.FlatEditDemToll, "1E-05");

  const Progetto prima = p;
  // The result tells whether the narrowest width had to be corrected, not whether the apply
  // worked. The format must be the one the page was filled with, or "4,5" would be read by other
  // rules.
  EXPECT_FALSE(ApplicaPaginaOpzioni(s, p, kItaliano));
  EXPECT_EQ(p.ModelloSezione, prima.ModelloSezione);
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

TEST(OptionsPage, TypedTextsAndStatesAsTheyAreStored) {
  // A row holds one edit and the check for it. The lambdas capture nothing, which is what lets
  // them convert to plain function pointers.
  struct Caso {
    const char* nome;
    void (*modifica)(StatoPaginaOpzioni&);
    bool corretta;
    void (*verifica)(const RecordModelloSezione&);
  };
  // Unreadable texts end differently by field: the width becomes 5 and is reported, the iterations
  // keep 2500, and the tolerance drops to 0. The point differs too: under the comma format "1.200"
  // iterations means 1200, while "1.2" for Janbu stays 1.2, as the list offers it.
  const Caso casi[] = {
      {"narrowest 0 becomes 5", [](StatoPaginaOpzioni& s) { s.TextE = "0"; }, true,
       [](const RecordModelloSezione& m) {
         EXPECT_EQ(m.OpzioniVincolo.LarghezzaMinimaSuperficie, 5.0f);
       }},
      {"narrowest not a number", [](StatoPaginaOpzioni& s) { s.TextE = "abc"; }, true,
       [](const RecordModelloSezione& m) {
         EXPECT_EQ(m.OpzioniVincolo.LarghezzaMinimaSuperficie, 5.0f);
       }},
      {"narrowest with a comma", [](StatoPaginaOpzioni& s) { s.TextE = "2,5"; }, false,
       [](const RecordModelloSezione& m) {
         EXPECT_EQ(m.OpzioniVincolo.LarghezzaMinimaSuperficie, 2.5f);
       }},
      {"Janbu with a comma", [](StatoPaginaOpzioni& s) { s.CmbJanbu = "1,15"; }, false,
       [](const RecordModelloSezione& m) { EXPECT_EQ(m.FattoreCorrezioneJanbu, 1.15f); }},
      {"Janbu from the list", [](StatoPaginaOpzioni& s) { s.CmbJanbu = "1.2"; }, false,
       [](const RecordModelloSezione& m) { EXPECT_EQ(m.FattoreCorrezioneJanbu, 1.2f); }},
      {"same segment ticked", [](StatoPaginaOpzioni& s) { s.ChkOpzAEsc = true; }, false,
       [](const RecordModelloSezione& m) { EXPECT_EQ(m.OpzioniVincolo.AmmettiStessoTratto, 0); }},
      {"same segment cleared", [](StatoPaginaOpzioni& s) { s.ChkOpzAEsc = false; }, false,
       [](const RecordModelloSezione& m) { EXPECT_EQ(m.OpzioniVincolo.AmmettiStessoTratto, 1); }},
      {"DEM iterations not a number keep their value",
       [](StatoPaginaOpzioni& s) { s.FlatEditDemMaxNumIteration = "abc"; }, false,
       [](const RecordModelloSezione& m) { EXPECT_EQ(m.MaxIterazioniDEM, 2500.0f); }},
      {"DEM iterations in the regional format",
       [](StatoPaginaOpzioni& s) { s.FlatEditDemMaxNumIteration = "1.200"; }, false,
       [](const RecordModelloSezione& m) { EXPECT_EQ(m.MaxIterazioniDEM, 1200.0f); }},
      {"tolerance not a number gives 0", [](StatoPaginaOpzioni& s) { s.FlatEditDemToll = "abc"; },
       false, [](const RecordModelloSezione& m) { EXPECT_EQ(m.TolleranzaDEM, 0.0f); }},
      {"DEM check boxes cleared", [](StatoPaginaOpzioni& s) { s.Chkrid = s.ChkridFacce = false; },
       false,
       [](const RecordModelloSezione& m) {
         EXPECT_EQ(m.OpzioneDEMNonLineare, kFalso);
         EXPECT_EQ(m.VerificaFacceDEM, 0);
       }},
      {"lists with nothing chosen",
       [](StatoPaginaOpzioni& s) {
         // -1 is a list with no choice. It is stored as it stands for these three, whereas the DEM
         // list leaves the old value alone.
         s.CmbOpzioniAnalisiD = s.CmbOpzioniAnalisiFalda = s.CmbOpzioniAnalisiFunzMp = -1;
         s.CmbOpzioniAnalisiDEM = -1;
       },
       false,
       [](const RecordModelloSezione& m) {
         EXPECT_EQ(m.CondizioneDrenaggio, -1);
         EXPECT_EQ(m.OpzioneAnalisiFalda, -1);
         EXPECT_EQ(m.FunzioneInterconcioMP, -1);
         EXPECT_EQ(m.OpzioneAnalisiDEM, 1);  // kept: its list chooses nothing
       }},
      {"drained, constant function",
       [](StatoPaginaOpzioni& s) { s.CmbOpzioniAnalisiD = s.CmbOpzioniAnalisiFunzMp = 0; }, false,
       [](const RecordModelloSezione& m) {
         EXPECT_EQ(m.CondizioneDrenaggio, 0);
         EXPECT_EQ(m.FunzioneInterconcioMP, 0);
       }},
  };
  for (const Caso& c : casi) {
    // The checks sit inside the lambdas, so without the trace a failure would not say which row
    // was running.
    SCOPED_TRACE(c.nome);
    Progetto p = ConOpzioni();
    StatoPaginaOpzioni s;
    RiempiPaginaOpzioni(s, p, "", "m", kItaliano);
    c.modifica(s);
    EXPECT_EQ(ApplicaPaginaOpzioni(s, p, kItaliano), c.corretta);
    c.verifica(p.ModelloSezione);
  }
}

// Filling also writes to the project: a width of 0 becomes 5 there and on the page, yet the
// project is not marked as modified.
TEST(OptionsPage, FillReplacesANarrowestOfZeroAndKeepsWhatAListCannotShow) {
  Progetto p = ConOpzioni();
  p.ModelloSezione.OpzioniVincolo.LarghezzaMinimaSuperficie = 0;
  p.ModelloSezione.OpzioniVincolo.AmmettiStessoTratto = 0;
  p.ModelloSezione.VerificaFacceDEM = 0;  // after a project whose value was 1
  p.ModelloSezione.OpzioneDEMNonLineare = kFalso;
  // 7 and -2 have no entry in their lists, so the fill must leave the choices made below, 0 and 1,
  // as they were.
  p.ModelloSezione.CondizioneDrenaggio = 7;
  p.ModelloSezione.FunzioneInterconcioMP = -2;
  StatoPaginaOpzioni s;
  s.CmbOpzioniAnalisiD = 0;
  s.CmbOpzioniAnalisiFunzMp = 1;
  // Both start ticked, so the fill has to clear them actively; skipping a zero value would leave
  // the previous project's ticks.
  s.ChkridFacce = s.Chkrid = true;
  RiempiPaginaOpzioni(s, p, "", "m", kInglese);
  EXPECT_EQ(p.ModelloSezione.OpzioniVincolo.LarghezzaMinimaSuperficie, 5.0f);
  EXPECT_EQ(s.TextE, "5");
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_TRUE(s.ChkOpzAEsc);
  EXPECT_FALSE(s.ChkridFacce);
  EXPECT_FALSE(s.Chkrid);
  EXPECT_EQ(s.CmbOpzioniAnalisiD, 0);
  EXPECT_EQ(s.CmbOpzioniAnalisiFunzMp, 1);
}

}  // namespace
}  // namespace vardo

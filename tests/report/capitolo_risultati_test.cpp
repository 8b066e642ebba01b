/*
 * Checks the results chapter of the report against a project filled by hand, so no analysis runs.
 * The Risultati fixture holds three surfaces with their slices and a report document. A test
 * adjusts the settings after building it, then either writes the whole chapter through Scrivi or
 * calls ReportSurfaceDetail for one surface. The outcome is read back from the Qt document as
 * paragraphs, tables, tab stops and character formats. The report index and the preferences are
 * shared by the program, so the fixture starts a new index and restores the reduced-report setting
 * when it ends.
 */
#include "report/capitolo_risultati.h"

#include <string>
#include <vector>

#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "capitoli_relazione_support.h"
#include "model/array_util.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "report/relazione_calcolo.h"

namespace vardo {
namespace {

using test::Conta;
using test::DocumentoRelazione;
using test::TabellaLetta;

// Values that grow with i let a test tell the rows apart. Neighbours agree: the right-hand forces
// of slice i are the left-hand ones of slice i + 1. Slice 2 has angle 0, weight 200, E from 10 to
// 20 and X from 1 to 2.
RecordConcio Concio(int i) {
  RecordConcio s;
  s.Larghezza = 1.5f;
  s.Alfa = -10.0f + 5.0f * static_cast<float>(i);
  s.LunghezzaBase = 1.6f;
  s.Peso = 100.0f * static_cast<float>(i);
  s.C = 12.5f;
  s.Phi = 28;
  s.ForzaNeutra = 3;
  s.ForzaNormale = 80;
  s.ForzaTangenziale = 40;
  s.ESinistro = 10.0f * static_cast<float>(i - 1);
  s.XSinistro = 1.0f * static_cast<float>(i - 1);
  s.EDestro = 10.0f * static_cast<float>(i);
  s.XDestro = 1.0f * static_cast<float>(i);
  s.XDem = 2.125f;
  s.YDem = 3.5f;
  s.UDem = 0.0012f;
  s.VDem = -0.0034f;
  return s;
}

// Three stored surfaces with slices, the second hidden by the display filter; surface i has
// its own number 10 + i and its centre at x = 10 + i; the third is the critical one, the first
// the current one.
struct Risultati {
  Progetto p;
  DocumentoRelazione r;
  // Saved while the members are initialised, before a test can change the preference; the
  // destructor puts it back even when an ASSERT ends the test early.
  uint8_t ridottaPrima = preferenze().Generali.RelazioneRidotta;
  explicit Risultati(int conci = 4) {
    RecordModelloSezione& m = p.ModelloSezione;
    m.MetodoCalcolo = kMetodoBishop;
    m.TipoSuperficie = kSuperficiCircolari;
    m.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
    m.NumeroConci = static_cast<int16_t>(conci);
    m.FattoreSicurezzaRichiesto = 1.3f;
    m.AnalisiEseguita = 1;
    // Surfaces are numbered from 1, so index 3 must exist and element 0 is left unused.
    Redim(p.StatoSuperfici.ElencoSuperfici, 3);
    for (int i = 1; i <= 3; ++i) {
      RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(i)];
      s.Visibile = i == 2 ? kFalso : kVero;
      s.Numero = static_cast<int16_t>(10 + i);
      s.Xc = 10.0f + static_cast<float>(i);
      s.Yc = 20;
      s.R = 15.25f;
      // Gives 1.4, 1.3 and 1.2, so the third surface has the lowest factor, in line with
      // SuperficieCritica below.
      s.Fs = 1.5f - 0.1f * static_cast<float>(i);
      s.Lambda = 0.25f;
      // One element more than the slices, because they too are counted from 1.
      s.Conci.resize(static_cast<std::size_t>(conci) + 1);
      for (int k = 1; k <= conci; ++k) s.Conci[static_cast<std::size_t>(k)] = Concio(k);
    }
    p.StatoSuperfici.SuperficieCritica = 3;
    p.StatoSuperfici.SuperficieCorrente = 1;
  }
  ~Risultati() { preferenze().Generali.RelazioneRidotta = ridottaPrima; }
  RecordSuperficie& S(int i) {
    return p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(i)];
  }
  std::string Scrivi() {
    // The chapter is reached through the table of chapter writers, under key 18, and not by a
    // direct call.
    scrittoriCapitoliRelazione().at(18)(p, r.c, {18, 0, 110});
    return r.Testo();
  }
};

// Which surfaces were written in detail, by the heading of their kind.
std::string Dettagliate(const std::string& t) {
  // The result is a string of surface indices: "13" means the first and third were detailed.
  // Circular surfaces are recognised by their centre, such as "xc = 11.00", the others by their
  // own number, such as "Nr...11 ".
  std::string s;
  for (int i = 1; i <= 3; ++i)
    if (t.find("xc = " + std::to_string(10 + i) + ".00") != std::string::npos ||
        t.find("Nr..." + std::to_string(10 + i) + " ") != std::string::npos)
      s += std::to_string(i);
  return s;
}

TEST(ResultsChapter, PresentationReducedAndSurfaceType) {
  // The expected pattern: presentation 1 details the visible surfaces 1 and 3, but for type 1 in a
  // reduced report it writes the list instead. Presentation 2 details the critical surface, 3 the
  // current one, 0 and 4 none. Only type 1 gets the summary, and type 3 gets no detail.
  struct Caso {
    int modo, ridotta, tipo;
    bool riepilogo, elenco;
    const char* dettagliate;
  };
  const Caso casi[] = {
      {1, 0, 1, true, false, "13"},  {1, 1, 1, true, true, ""},   {1, 0, 2, false, false, "13"},
      {1, 1, 2, false, false, "13"}, {2, 0, 1, true, false, "3"}, {2, 1, 1, true, false, "3"},
      {2, 1, 2, false, false, "3"},  {3, 0, 1, true, false, "1"}, {3, 1, 1, true, false, "1"},
      {3, 0, 2, false, false, "1"},  {0, 0, 1, true, false, ""},  {4, 1, 2, false, false, ""},
      {1, 0, 3, false, false, ""},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(testing::Message()
                 << "presentation " << k.modo << " reduced " << k.ridotta << " type " << k.tipo);
    // A new fixture for each case gives an empty index and document. The preference is set after
    // it is built, so that the value saved is the one from before the test.
    Risultati f;
    f.p.DatiProgetto.DescrizioneCalcolo = "A";
    f.p.ModelloSezione.ModoVisualizzazioneSuperfici = static_cast<int16_t>(k.modo);
    f.p.ModelloSezione.TipoSuperficie = static_cast<int16_t>(k.tipo);
    preferenze().Generali.RelazioneRidotta = static_cast<uint8_t>(k.ridotta);
    RisponditoreTest porta;
    const std::string t = f.Scrivi();
    EXPECT_TRUE(porta.messaggi.empty());
    const auto righe = f.r.Righe();
    // Compares whole paragraphs, not parts of them. No language table is loaded in this test and
    // the labels are expected empty, so a summary row begins with its tab.
    auto presente = [&righe](const std::string& s) {
      return std::find(righe.begin(), righe.end(), s) != righe.end();
    };
    // The summary always describes the critical surface (the third).
    EXPECT_EQ(presente("\t1.2"), k.riepilogo);
    EXPECT_EQ(presente("\t13.0\tm"), k.riepilogo);
    // The summary is the only part of the chapter that adds a contents entry.
    EXPECT_EQ(IndiceRelazione()->CountElenco(), k.riepilogo ? 1 : 0);
    // Every stored surface is listed, the hidden one too.
    EXPECT_EQ(t.find("....(3)") != std::string::npos, k.elenco);
    // The row starts with the position in the table, 2, not with the surface's own number, 12. The
    // radius 15.25 is rounded to 15.3.
    EXPECT_EQ(presente("\t2\t12.0\t20.0\t15.3\t1.30"), k.elenco);
    EXPECT_EQ(Dettagliate(t), k.dettagliate);
  }
}

TEST(ResultsChapter, SummaryTitleListAndABadCriticalIndex) {
  {
    // Lives only for this block; the earlier language table is back before the next one starts.
    test::LinguaProva it("IT");
    for (const char* descrizione : {"", "Sezione A"}) {
      Risultati f;
      f.p.DatiProgetto.DescrizioneCalcolo = descrizione;
      f.Scrivi();
      const std::string titolo =
          std::string("Risultati dell'analisi") + (*descrizione ? " [Sezione A]" : "");
      const auto righe = f.r.Righe();
      EXPECT_NE(std::find(righe.begin(), righe.end(), titolo), righe.end());
      ASSERT_EQ(IndiceRelazione()->CountElenco(), 1);
      EXPECT_EQ(IndiceRelazione()->GetTitolo(1), titolo);
      EXPECT_NE(std::find(righe.begin(), righe.end(), "Fattore di sicurezza minimo\t1.2"),
                righe.end());
      // The summary keeps both decimals of the radius, where the surface list shows 15.3.
      EXPECT_NE(std::find(righe.begin(), righe.end(), "Raggio Rc\t15.25\tm"), righe.end());
    }
  }
  {
    // The heading follows the standard chosen: a description left from another standard (the
    // general data keep it when EC7 Annex A is chosen) gives way, one the user typed stays.
    test::LinguaProva it("IT");
    struct Caso {
      float normativa;
      const char* descrizione;
      const char* titolo;
    };
    // With index 8 or 7 the left-over text is replaced by the name of the chosen standard, even
    // when spelt in lower case. With index 5 the bracketed text stays and gets the title's
    // brackets around its own. With -1 the same text that index 8 replaces is kept.
    for (const Caso& k :
         {Caso{8, "O.P.C.M.3274", " [EC7: SR EN 1997-1 Anexa A]"},
          Caso{7, "[a2+m1+r2]", " [EC7 - EC8]"}, Caso{5, "[A2+M1+R2]", " [[A2+M1+R2]]"},
          Caso{8, "Sezione A", " [Sezione A]"}, Caso{-1, "O.P.C.M.3274", " [O.P.C.M.3274]"}}) {
      Risultati f;
      f.p.ModelloSezione.IndiceNormativa = k.normativa;
      f.p.DatiProgetto.DescrizioneCalcolo = k.descrizione;
      f.Scrivi();
      EXPECT_EQ(IndiceRelazione()->GetTitolo(1), std::string("Risultati dell'analisi") + k.titolo)
          << k.descrizione;
    }
  }
  {
    Risultati f;
    f.p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCorrente;
    // Only three surfaces are stored, so 7 points past the table. One message is expected and no
    // ruled list, while the current surface is still detailed.
    f.p.StatoSuperfici.SuperficieCritica = 7;
    RisponditoreTest porta;
    const std::string t = f.Scrivi();
    EXPECT_EQ(porta.messaggi.size(), 1u);
    EXPECT_EQ(t.find(std::string(72, '=')), std::string::npos);
    EXPECT_EQ(Dettagliate(t), "1");  // the presentation still runs
  }
  {
    // The critical surface named for presentation 2 is missing too: still one message.
    Risultati f;
    f.p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
    // Surfaces count from 1, so 0 names none of them.
    f.p.StatoSuperfici.SuperficieCritica = 0;
    RisponditoreTest porta;
    f.Scrivi();
    EXPECT_EQ(porta.messaggi.size(), 1u);
  }
  {
    Risultati f;
    preferenze().Generali.RelazioneRidotta = 1;
    // The hidden surface now has the lowest factor, yet the list must stay in table order and show
    // it in second place.
    f.S(2).Fs = 0.5f;
    f.Scrivi();
    const auto righe = f.r.Righe();
    const std::vector<std::string> attese = {
        std::string(72, '='),          "\tN\u00B0\tXo\tYo\tRo\tFs",   std::string(72, '='),
        "\t1\t11.0\t20.0\t15.3\t1.40", "\t2\t12.0\t20.0\t15.3\t0.50", "\t3\t13.0\t20.0\t15.3\t1.20",
        std::string(72, '=')};
    const auto inizio = std::find(righe.begin(), righe.end(), "....(3)");
    ASSERT_NE(inizio, righe.end());
    EXPECT_EQ(std::vector<std::string>(inizio + 1, inizio + 1 + static_cast<long>(attese.size())),
              attese);
    EXPECT_EQ(f.r.d.PosizioneTabulazione(1), 567);
    // The stops are multiples of 567: the fifth is 13 times that, 7371.
    EXPECT_EQ(f.r.d.PosizioneTabulazione(5), 7371);
  }
}

// The format of the first character of the last paragraph that starts with `inizio`.
QTextCharFormat FormatoRiga(QTextDocument& d, const QString& inizio) {
  // Later matches overwrite earlier ones, and if no paragraph matches the default format is
  // returned.
  QTextCharFormat f;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
    if (b.text().startsWith(inizio)) {
      QTextCursor c(b);
      // charFormat describes the character before the cursor, so the cursor first steps over the
      // first character.
      c.movePosition(QTextCursor::NextCharacter);
      f = c.charFormat();
    }
  return f;
}
QColor ColoreRiga(QTextDocument& d, const QString& inizio) {
  return FormatoRiga(d, inizio).foreground().color();
}

// What the report writes next comes out in this size.
double DimensioneSeguente(DocumentoRelazione& r) {
  // The leading line break puts "dopo" at the start of a paragraph, where FormatoRiga looks for
  // it. This changes the document, so callers use it as their last check.
  AppendReportText(r.d, "\r\ndopo\r\n", false, 0);
  return FormatoRiga(r.d.Documento(), "dopo").fontPointSize();
}

TEST(ResultsChapter, LegendOnceAndTheHeadingColour) {
  Risultati f;
  f.S(1).Fs = 1.3f;      // equal to the required factor: black
  f.S(3).Fs = 1.29961f;  // just below, shown rounded as 1.30: red
  f.Scrivi();
  const std::string t = f.r.Testo();
  EXPECT_EQ(Conta(t, ".\n \n"), 1);  // the legend line, once, for two surfaces
  EXPECT_NE(t.find("xc = 11.00 yc = 20.00 Rc = 15.25   Fs=1.30\n"), std::string::npos);
  EXPECT_NE(t.find("xc = 13.00 yc = 20.00 Rc = 15.25   Fs=1.30\n"), std::string::npos);
  // The colour follows the stored factor, not the printed one: both headings read 1.30, but only
  // 1.29961 is below the required 1.3.
  EXPECT_EQ(ColoreRiga(f.r.d.Documento(), "xc = 11.00"), QColor(0, 0, 0));
  EXPECT_EQ(ColoreRiga(f.r.d.Documento(), "xc = 13.00"), QColor(255, 0, 0));
  // What follows the red heading is black again.
  EXPECT_EQ(ColoreRiga(f.r.d.Documento(), "4\t"), QColor(0, 0, 0));
  EXPECT_TRUE(FormatoRiga(f.r.d.Documento(), "xc = 13.00").fontWeight() == QFont::Bold);

  // A second report starts with the legend cleared.
  DocumentoRelazione seconda;
  // The project is the same as before, only the document and its context are new. The legend must
  // therefore come back with the first call and stay out of the second.
  ReportSurfaceDetail(f.p, seconda.c, 1);
  ReportSurfaceDetail(f.p, seconda.c, 3);
  EXPECT_EQ(Conta(seconda.Testo(), ".\n \n"), 1);
}

TEST(ResultsChapter, HeadingsAndLambdaByMethodAndSurfaceType) {
  test::LinguaProva it("IT");
  // The texts expected below are Italian, so without the table the test stops here.
  ASSERT_TRUE(it.ok);
  // The methods fall into three layouts: 1 to 4 write a ruled text block, 5 to 8 write tables, and
  // 9 writes neither. The legend is expected for all nine, and the Lambda line only for 7 and 8.
  for (int16_t metodo = 1; metodo <= 9; ++metodo) {
    SCOPED_TRACE(metodo);
    Risultati f;
    f.p.ModelloSezione.MetodoCalcolo = metodo;
    f.p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
    // Called directly, so no summary is written and the display filter plays no part.
    ReportSurfaceDetail(f.p, f.r.c, 3);
    const std::string t = f.r.Testo();
    EXPECT_EQ(t.find("Lambda = 0.25\n\n") != std::string::npos, metodo == 7 || metodo == 8);
    // Free-form: the surface's own number and FS with two decimals, not bold.
    EXPECT_NE(t.find("\nSuperficie Nr...13 Fattore di sicurezza=1.20\n"), std::string::npos);
    EXPECT_FALSE(FormatoRiga(f.r.d.Documento(), "Superficie Nr...13").fontWeight() == QFont::Bold);
    const bool tabelle = metodo >= 5 && metodo <= 8;
    EXPECT_EQ(!f.r.Tabelle().empty(), tabelle);
    EXPECT_EQ(t.find(std::string(140, '-')) != std::string::npos, metodo <= 4);
    // The legend's last two clauses follow the method's group.
    const std::size_t ultima = t.find(".\n \n");
    ASSERT_NE(ultima, std::string::npos);
    const std::string legenda = t.substr(0, ultima);
    // Eight separators make nine clauses, whatever the method; only the last two differ.
    EXPECT_EQ(Conta(legenda, "; "), 8);
    EXPECT_NE(legenda.find("B = larghezza del concio; Alfa ="), std::string::npos);
    EXPECT_EQ(legenda.find("Kh\u2022Wi, Kv\u2022Wi =") != std::string::npos, metodo <= 4);
    EXPECT_EQ(legenda.find("Ei-1, Xi-1 =") != std::string::npos, metodo >= 5);
  }
}

TEST(ResultsChapter, TextBlockOfMethodsOneToFour) {
  Risultati f(3);
  // With these coefficients the seismic columns can be worked out from the weight: slice 1 weighs
  // 100, giving 10.0 and 5.0, and slice 3 weighs 300, giving 30.0 and 15.0.
  f.p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
  f.p.ModelloSezione.CoefficienteSismicoKv = 0.05f;
  ReportSurfaceDetail(f.p, f.r.c, 1);
  const auto righe = f.r.Righe();
  const auto linea = std::find(righe.begin(), righe.end(), std::string(140, '-'));
  ASSERT_NE(linea, righe.end());
  // From the first rule onwards come the names, the units, a second rule and three slice rows.
  // Seven paragraphs must exist before linea[6] may be read.
  ASSERT_GE(righe.end() - linea, 7);
  EXPECT_EQ(linea[1], "Nr.\tB\tAlfa\tLi\tWi\tKh\u2022Wi\tKv\u2022Wi\tc \tFi\tUi\tN'i\tTi");
  EXPECT_EQ(linea[2],
            "\tm\t(\u00B0)\tm\t(kN)\t(kN)\t(kN)\t(kN/m\u00B2)\t(\u00B0)\t(kN)\t(kN)\t(kN)");
  EXPECT_EQ(linea[3], std::string(140, '-'));
  // The first row begins with a space and the third does not, so the spacing is part of the
  // expected text.
  EXPECT_EQ(linea[4], " 1\t1.5\t-5.0\t1.6\t100.0\t10.0\t5.0\t12.5\t28.0\t3.0\t80.0\t40.0");
  EXPECT_EQ(linea[6], "3\t1.5\t5.0\t1.6\t300.0\t30.0\t15.0\t12.5\t28.0\t3.0\t80.0\t40.0");
  // Eleven tabs separate twelve columns. Index 3 is left out because it is the rule, which has no
  // tabs.
  for (const int k : {1, 2, 4, 5, 6}) EXPECT_EQ(Conta(linea[k], "\t"), 11) << k;
  // The rows' stops are right-aligned; the font size after the block is 11.
  EXPECT_NEAR(f.r.d.PosizioneTabulazione(1), 1.3 * 567, 0.01);
  EXPECT_NEAR(f.r.d.PosizioneTabulazione(12), 17.3 * 567, 0.01);
  EXPECT_EQ(FormatoRiga(f.r.d.Documento(), " 1\t").fontPointSize(), 10);
  EXPECT_EQ(DimensioneSeguente(f.r), 11);
}

TEST(ResultsChapter, SliceTablesOfTheForceMethodsAndOfTheBlocks) {
  {
    SCOPED_TRACE("Spencer");
    test::LinguaProva it("IT");
    Risultati f(3);
    f.p.ModelloSezione.MetodoCalcolo = kMetodoSpencer;
    ReportSurfaceDetail(f.p, f.r.c, 1);
    const auto t = f.r.Tabelle();
    ASSERT_EQ(t.size(), 2u);
    // One heading row and three slices.
    EXPECT_EQ(t[0].righe, 4);
    // A heading cell holds the symbol and the unit as two paragraphs, which the reader joins with
    // a line break.
    EXPECT_EQ(t[0].celle[0],
              (std::vector<std::string>{"Nr.", "B\nm", "Alfa\n(\u00B0)", "Li\nm", "Wi\n(kN)"}));
    EXPECT_EQ(t[0].celle[1], (std::vector<std::string>{"1", "1.5", "-5.0", "1.6", "100.0"}));
    EXPECT_EQ(t[1].celle[0],
              (std::vector<std::string>{"Nr.", "Xi\n(kN)", "Ei\n(kN)", "Xi-1\n(kN)", "Ei-1\n(kN)",
                                        "N'i\n(kN)", "Ti\n(kN)", "Ui\n(kN)"}));
    // Row 2 is slice 2, and X comes before E: first the right-hand pair, 2.0 and 20.0, then the
    // left-hand pair, 1.0 and 10.0, which equals the right-hand pair of slice 1.
    EXPECT_EQ(t[1].celle[2],
              (std::vector<std::string>{"2", "2.0", "20.0", "1.0", "10.0", "80.0", "40.0", "3.0"}));
    EXPECT_NE(f.r.Testo().find("\nForze sui conci\n"), std::string::npos);
  }
  {
    SCOPED_TRACE("DEM");
    test::LinguaProva it("IT");
    Risultati f(2);
    f.p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
    ReportSurfaceDetail(f.p, f.r.c, 1);
    const auto t = f.r.Tabelle();
    ASSERT_EQ(t.size(), 2u);
    ASSERT_EQ(t[0].colonne, 6);
    EXPECT_EQ(t[0].celle[0], (std::vector<std::string>{"ConcioNr.", "Xg\n(m)", "Yg\n(m)", "Ux\n(m)",
                                                       "Uy\n(m)", "\u00DF\n(\u00B0)"}));
    // Coordinates and displacements keep their own decimals here, up to four, unlike the single
    // decimal of the force tables. The last column holds a dash pair instead of a number.
    EXPECT_EQ(t[0].celle[1],
              (std::vector<std::string>{"1", "2.125", "3.5", "0.0012", "-0.0034", "--"}));
    // This access counts from 1, unlike celle, so it reads the last column of slice 2, the last
    // row.
    EXPECT_EQ(t[0](3, 6), "--");
    ASSERT_EQ(t[1].colonne, 8);
    EXPECT_EQ(t[1](1, 1), "Wi\n(kN)");
    EXPECT_EQ(t[1](1, 7), "Ni\n(kN)");
    // This table has no slice number, so it starts with the weight. The tangential force, 40,
    // stands before the normal force, 80, the reverse of the Spencer table.
    EXPECT_EQ(t[1].celle[2], (std::vector<std::string>{"200.0", "2.0", "20.0", "1.0", "10.0",
                                                       "40.0", "80.0", "3.0"}));
    EXPECT_NE(f.r.Testo().find("\nPosizione e spostamento dei blocchi\n"), std::string::npos);
    // The size left behind differs by layout: 10 after these tables, 11 after the text block of
    // the first methods.
    EXPECT_EQ(DimensioneSeguente(f.r), 10);
  }
}

TEST(ResultsChapter, RowsFollowTheStoredSliceTable) {
  // Covers both layouts: 2 writes the text block, 7 and 5 write tables.
  for (const int16_t metodo : {2, 7, 5}) {
    SCOPED_TRACE(metodo);
    Risultati f(10);
    f.p.ModelloSezione.MetodoCalcolo = metodo;
    // The stored surfaces still have ten slices each, so a writer that trusted this number would
    // go past them.
    f.p.ModelloSezione.NumeroConci = 20;  // changed after the analysis
    RisponditoreTest porta;
    f.Scrivi();
    EXPECT_TRUE(porta.messaggi.empty());
    const auto t = f.r.Tabelle();
    if (metodo == 2) {
      const auto righe = f.r.Righe();
      // The row of slice 10: the angle is -10 + 5 * 10 = 40 and the weight 100 * 10 = 1000. The
      // seismic columns are 0.0, as this test sets no coefficients.
      EXPECT_NE(std::find(righe.begin(), righe.end(),
                          "10\t1.5\t40.0\t1.6\t1000.0\t0.0\t0.0\t12.5\t28.0\t3.0\t80.0\t40.0"),
                righe.end());
      // rfind from position 0 tests the start of the paragraph only, so this looks for a row
      // numbered 11.
      EXPECT_EQ(std::find_if(righe.begin(), righe.end(),
                             [](const std::string& s) { return s.rfind("11\t", 0) == 0; }),
                righe.end());
    } else {
      ASSERT_EQ(t.size(), 4u);  // two surfaces shown
      // One heading row and the ten stored slices, not the twenty of the setting.
      for (const TabellaLetta& x : t) EXPECT_EQ(x.righe, 11);
    }
  }
}

}  // namespace
}  // namespace vardo

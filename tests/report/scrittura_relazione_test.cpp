/*
 * Checks the text and layout helpers of the report against DocumentoFinto, an in-memory document
 * whose text, tab stops, tables and fields can be read back. Number formatting is tested on
 * returned strings alone, while the other tests call a helper on the document and then inspect
 * what it left there. Headings also write to the index behind IndiceRelazione(), which outlives a
 * single document, so their fixture clears it around each test.
 */
#include "report/scrittura_relazione.h"

#include <cmath>

#include <gtest/gtest.h>

#include "documento_finto.h"
#include "model/numeri.h"
#include "report/class_indice.h"

namespace vardo {
namespace {

using test::DocumentoFinto;

TEST(ReportNumbers, TabNumberAndGeneralForm) {
  EXPECT_EQ(TabNumber(3.0, '.'), "\t3.0");
  EXPECT_EQ(TabNumber(3.0, ','), "\t3,0");
  EXPECT_EQ(TabNumber(2.456, '.'), "\t2.46");
  // A value that rounds to zero drops its minus sign, so -0.001 gives 0.0 and not -0.0.
  EXPECT_EQ(TabNumber(-0.001, '.'), "\t0.0");
  EXPECT_EQ(TabNumber(std::string_view("n.d."), '.'), "\tn.d.");
  EXPECT_EQ(TabNumber(std::string_view("2,5"), ','), "\t2,5");
  // Text that reads as a number is rounded like a double, so 12.345 becomes 12.35, while n.d.
  // above passes through unchanged.
  EXPECT_EQ(TabNumber(std::string_view("12.345"), '.'), "\t12.35");

  struct Caso {
    double v;
    char sep;
    const char* atteso;
  };
  // The double 0.1 + 0.2 is 0.30000000000000004, so expecting 0.3 proves that the tail is rounded
  // away. Negative zero and NAN both come out as a plain 0.
  const Caso casi[] = {{0.1 + 0.2, '.', "0.3"}, {1e20, '.', "1E+20"},
                       {1e-20, '.', "1E-20"},   {-0.0, '.', "0"},
                       {1.5, ',', "1,5"},       {123456789012345.0, '.', "123456789012345"},
                       {NAN, ',', "0"}};
  for (const Caso& c : casi) EXPECT_EQ(TestoDoppioRegionale(c.v, c.sep), c.atteso) << c.atteso;
}

TEST(ScritturaRelazione, SetTabStopsClearsTheRest) {
  DocumentoFinto d;
  for (int t = 1; t <= kNumeroTabulazioni; ++t) d.tab[t] = 100.0 * t;
  ASSERT_EQ(SetTabStops(d, {{1.0f, 1}, {2.5f, 2}, {4.0f, 3}}), EsitoTesto::Ok);
  // Stops are given in centimetres and stored at 567 units each, so 2.5 cm becomes 1417.5.
  EXPECT_DOUBLE_EQ(d.tab[1], 567.0);
  EXPECT_DOUBLE_EQ(d.tab[2], 1417.5);
  EXPECT_EQ(d.tipoTab[3], TipoTabulazione::Centro);
  for (int t = 4; t <= kNumeroTabulazioni; ++t) EXPECT_EQ(d.tab[t], 0.0) << t;

  // Fifteen stops or a bad type are refused and leave the stops alone.
  EXPECT_EQ(SetTabStops(d, std::vector<TabulazioneCm>(15, {1.0f, 1})),
            EsitoTesto::TabulazioneFuori);
  EXPECT_EQ(SetTabStops(d, {{1.0f, 7}}), EsitoTesto::ValoreFuori);
  EXPECT_DOUBLE_EQ(d.tab[2], 1417.5);
}

TEST(ScritturaRelazione, StyleReportTableByRowCount) {
  // Zero rows covers a table without a header, and one row a table that is header only.
  for (int righe : {0, 1, 3}) {
    DocumentoFinto d;
    d.testo = "x\r\n";
    const int id = d.InserisciTabella(righe, 3, false, 7);
    d.tabellaAlCursore = id;
    StyleReportTable(d, 0x00FF00, 1, 0);
    const auto& t = d.tabelle[id];
    EXPECT_EQ(d.testo, "x\r\n  ") << righe;
    EXPECT_EQ(d.allineamento, AllineamentoParagrafo::Sinistra);
    EXPECT_EQ(t.bordo.size(), std::size_t(3 * righe));
    for (int r = 1; r <= righe; ++r)
      for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(t.bordo.at({r, c}), 1);
        EXPECT_EQ(t.sfondo.count({r, c}), r == 1 ? 1u : 0u);
        EXPECT_EQ(t.allineamento.at({r, c}),
                  int(r == 1 ? AllineamentoParagrafo::Centro : AllineamentoParagrafo::Destra));
      }
  }
  // No table at the caret: only the two blanks.
  DocumentoFinto d;
  StyleReportTable(d, 0, 1, 0);
  EXPECT_EQ(d.testo, "  ");
}

class ReportTitles : public ::testing::Test {
 protected:
  // The index is shared by the whole process, so entries left by an earlier test would change the
  // counts and positions checked here.
  void SetUp() override { IndiceRelazione().reset(); }
  void TearDown() override { IndiceRelazione().reset(); }
  DocumentoFinto d;
};

TEST_F(ReportTitles, HeadingsGoBeforeTheLastBreak) {
  // The text ends in CR LF because headings are inserted in front of that final break.
  AppendFormattedText(d, "Chapter\r\n", true, false, 0, 2, 0);
  AddReportHeading(d, "Chapter", 0);
  AddReportHeading(d, "Sub", 1);
  ASSERT_TRUE(IndiceRelazione());
  ASSERT_EQ(d.campi.size(), 4u);
  // Each heading: a blank field holding the title, then its bookmark, all before the CR LF.
  EXPECT_EQ(d.testo.substr(d.testo.size() - 2), "\r\n");
  EXPECT_EQ(d.testo.substr(0, 7), "Chapter");
  EXPECT_EQ(d.campi[0].dati, "Chapter");
  EXPECT_EQ(d.campi[1].tipo, TipoCampo::Segnalibro);
  EXPECT_EQ(d.campi[1].nome, "Chapter");
  EXPECT_EQ(d.campi[3].nome, "Sub");
  for (const auto& c : d.campi) EXPECT_LT(c.inizio, static_cast<int>(d.testo.size()) - 2);
  EXPECT_LT(d.campi[1].inizio, d.campi[2].inizio);
  EXPECT_EQ(IndiceRelazione()->CountElenco(), 2);
  EXPECT_EQ(IndiceRelazione()->GetFieldID(2), d.campi[3].id);
  EXPECT_EQ(IndiceRelazione()->GetIndent(2), 1);
}

TEST_F(ReportTitles, ShortDocumentAndEmptyTitle) {
  d.testo = "x";
  AddReportHeading(d, "", 0);
  // The blank field goes at position 0, never below; an empty title records nothing.
  ASSERT_EQ(d.campi.size(), 1u);
  EXPECT_EQ(d.campi[0].inizio, 0);
  EXPECT_EQ(d.testo, " x");
  EXPECT_EQ(IndiceRelazione()->CountElenco(), 0);
}

}  // namespace
}  // namespace vardo

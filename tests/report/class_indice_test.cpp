#include "report/class_indice.h"

#include <gtest/gtest.h>

#include "documento_finto.h"

namespace vardo {
namespace {

using test::DocumentoFinto;

// Headings written on a document, one page each, numbered.
class ReportIndex : public ::testing::Test {
 protected:
  void Titolo(const std::string& t, int16_t livello) {
    d.CursoreAllaFine();
    d.InserisciTesto(t + "\r\n");
    indice.AddBookmark(d, t, livello);
    d.InterruzionePagina();
  }
  // The table of contents' link fields, in order.
  std::vector<DocumentoFinto::Campo> Collegamenti() const {
    std::vector<DocumentoFinto::Campo> v;
    for (const auto& c : d.campi)
      if (c.tipo == TipoCampo::Collegamento) v.push_back(c);
    return v;
  }
  std::string TestoCampo(const DocumentoFinto::Campo& c) const {
    return d.testo.substr(c.inizio, c.lunghezza);
  }
  DocumentoFinto d;
  ClassIndice indice;
};

TEST_F(ReportIndex, ContentsNumberedByLevel) {
  Titolo("A", 0);
  Titolo("B", 1);
  Titolo("C", 1);
  Titolo("D\r\nE", 2);
  Titolo("F", 0);
  Titolo("G", 2);
  indice.ElencoNumerato(true);
  indice.StampaIndice(d, "Contents");

  const auto righe = Collegamenti();
  ASSERT_EQ(righe.size(), 7u);
  const char* attesi[] = {"1.A\t1", "   1.1.B\t2",    "   1.2.C\t3", "      1.2.1.DE\t4",
                          "2.F\t5", "      2.1.G\t6", "Contents\t8"};
  for (std::size_t i = 0; i < righe.size(); ++i) EXPECT_EQ(TestoCampo(righe[i]), attesi[i]) << i;
  // Links lose the line breaks of the title; the last line is the contents' own, on its page.
  EXPECT_EQ(righe[3].nome, "DE");
  EXPECT_EQ(indice.GetTitolo(7), "Contents");
  EXPECT_EQ(indice.GetIndent(7), -1);
  EXPECT_EQ(indice.GetPagina(7), "8");
  EXPECT_DOUBLE_EQ(d.tab[11], 14.5 * 567);
  EXPECT_EQ(d.tipoTab[11], TipoTabulazione::Destra);

  // Out-of-range getters.
  EXPECT_EQ(indice.GetTitolo(0), "");
  EXPECT_EQ(indice.GetPagina(8), "");
  EXPECT_EQ(indice.GetIndent(-1), 0);
  EXPECT_EQ(indice.GetFieldID(8), 0);
  EXPECT_EQ(indice.GetFieldIdByTitolo("C"), indice.GetFieldID(3));
  EXPECT_EQ(indice.GetFieldIdByTitolo("c"), 0);
}

TEST_F(ReportIndex, UnnumberedContentsAndEmptyTitle) {
  Titolo("A", 0);
  indice.AddBookmark(d, "", 0);
  EXPECT_EQ(indice.CountElenco(), 1);
  indice.StampaIndice(d, "Index");
  const auto righe = Collegamenti();
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(TestoCampo(righe[0]), "A\t1");
}

TEST_F(ReportIndex, TreeParentsAndRepeatedIds) {
  // A two-level jump hangs under the last entry one level above, from an earlier chapter,
  // or under the root when there is none.
  indice.Add("R", "1", 2, 10);  // no level 1 yet: under the root
  indice.Add("A", "1", 0, 11);
  indice.Add("A1", "1", 1, 12);
  indice.Add("B", "2", 0, 13);
  indice.Add("B2", "2", 2, 14);  // under A1
  indice.Add("Z", "2", 0, 0);    // field id 0 beside the root's "K0"
  indice.Add("Z2", "2", 1, 0);   // the same id again
  const auto nodi = indice.CreateTreeview("Report");
  ASSERT_EQ(nodi.size(), 8u);
  EXPECT_EQ(nodi[0].chiave, "K0");
  EXPECT_EQ(nodi[0].immagine, 1);
  const int genitori[] = {-1, 0, 0, 2, 0, 3, 0, 6};
  for (std::size_t i = 0; i < nodi.size(); ++i) EXPECT_EQ(nodi[i].genitore, genitori[i]) << i;
  // Every entry keeps its node with its own image.
  EXPECT_EQ(nodi[6].testo, "Z");
  EXPECT_EQ(nodi[6].immagine, 1);
  EXPECT_EQ(nodi[6].immagineAperta, 3);
  EXPECT_EQ(nodi[7].immagine, 2);
  EXPECT_EQ(nodi[5].immagine, 0);
  EXPECT_TRUE(indice.AlberoCollegato());
}

TEST_F(ReportIndex, JumpSelectsTheBookmarkOnce) {
  Titolo("A", 0);
  Titolo("B\r\nC", 1);
  int selezioni = 0, voce = -1;
  const auto voci = indice.CreateCombobox([&](int i) {
    ++selezioni;
    voce = i;
    // The box's own click while the jump runs is ignored.
    indice.SuClicElenco(indice.GetTitolo(1));
  });
  ASSERT_EQ(voci.size(), 2u);
  EXPECT_EQ(selezioni, 0);

  indice.SuClicNodo("B\r\nC");
  EXPECT_EQ(selezioni, 1);
  EXPECT_EQ(voce, 1);
  const auto* b = d.Trova(indice.GetFieldID(2));
  ASSERT_TRUE(b);
  EXPECT_EQ(d.cursore, b->inizio);
  EXPECT_EQ(d.selezione, b->lunghezza);
  EXPECT_EQ(d.fuochi, 1);

  // A link of the bound document jumps; a name that matches no title changes nothing.
  ASSERT_TRUE(d.collegamento);
  d.collegamento(0, TipoCampo::Collegamento, "A");
  EXPECT_EQ(d.cursore, d.Trova(indice.GetFieldID(1))->inizio);
  d.collegamento(0, TipoCampo::Collegamento, "BC");
  EXPECT_EQ(d.cursore, d.Trova(indice.GetFieldID(1))->inizio);
  EXPECT_EQ(selezioni, 2);
}

}  // namespace
}  // namespace vardo

/*
 * Fills a tree and a combo box from one bookmark index, then emits their signals by hand to see
 * the document's cursor move. The three headings are written and bookmarked before either widget
 * is linked, and a jump from the tree must also change the item the box shows.
 */
#include "report/legame_indice.h"

#include <QComboBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "documento_finto.h"
#include "report/class_indice.h"

namespace vardo {
namespace {

TEST(IndexLink, TreeAndBoxJumpInTheDocument) {
  test::DocumentoFinto d;
  ClassIndice indice;
  for (const auto& [t, l] : {std::pair{"A", 0}, {"A1", 1}, {"B", 0}}) {
    d.CursoreAllaFine();
    d.InserisciTesto(std::string(t) + "\r\n");
    indice.AddBookmark(d, t, static_cast<int16_t>(l));
  }
  QTreeWidget albero;
  CollegaAlbero(indice, albero, "Report", {});
  ASSERT_EQ(albero.topLevelItemCount(), 1);
  QTreeWidgetItem* radice = albero.topLevelItem(0);
  ASSERT_EQ(radice->childCount(), 2);
  EXPECT_EQ(radice->child(0)->child(0)->text(0), "A1");

  QComboBox elenco;
  d.ImpostaCursore(0);
  CollegaElenco(indice, elenco);
  EXPECT_EQ(elenco.count(), 3);
  EXPECT_EQ(elenco.currentIndex(), 0);
  EXPECT_EQ(d.cursore, 0);  // showing item 0 is no jump

  emit albero.itemClicked(radice->child(1), 0);
  EXPECT_EQ(d.cursore, d.Trova(indice.GetFieldID(3))->inizio);
  EXPECT_EQ(elenco.currentIndex(), 2);  // the box follows the jump

  // The box counts from 0 and the index from 1, so item 1 is field 2.
  emit elenco.activated(1);
  EXPECT_EQ(d.cursore, d.Trova(indice.GetFieldID(2))->inizio);
}

}  // namespace
}  // namespace vardo

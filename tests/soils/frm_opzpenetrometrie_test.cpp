/*
 * Checks the options window for field test graphs, which has no cancel: closing it by any route
 * tried here writes the shown values to the project. The tests set fields of ModelloSezione, open
 * the window on the project, change its inputs and close it, then read the same fields back. The
 * fixture counts undo snapshots, which separates a close that changed something from one that did
 * not.
 */
#include "soils/frm_opzpenetrometrie.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

class FieldTestOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallaFotografiaAnnulla([this](Progetto&) { ++fotografie; });
  }
  // The hook is shared beyond this test and points at the fixture, so it must go before the
  // fixture does.
  void TearDown() override { InstallaFotografiaAnnulla({}); }
  Progetto p;
  int fotografie = 0;
};

TEST_F(FieldTestOptions, TheCloseStoresTheShownValuesWithTheDefaultsForZeroOrLess) {
  struct Caso {
    // An empty larghezza or dimensione means that the field is left untouched, not that it is
    // cleared.
    const char* nome;
    QString larghezza, dimensione;
    float attesaLarghezza, attesaDimensione;
  } casi[] = {
      {"stored zeros, untouched", {}, {}, 0.6f, 6},
      {"a decimal comma", QStringLiteral("0,8"), QStringLiteral("9"), 0.8f, 9},
      {"a negative width", QStringLiteral("-1"), QStringLiteral("-2"), 0.6f, 6},
      {"a text", QStringLiteral("abc"), QStringLiteral("x"), 0.6f, 6},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each close stores usable values, so the zeros and the flag are put back before the next
    // case.
    p.ModelloSezione.LarghezzaGraficoProve = 0;
    p.ModelloSezione.DimensioneTestoProve = 0;
    p.ProgettoModificato = kFalso;
    FRM_OPZPENETROMETRIE f(p);
    EXPECT_EQ(p.ProgettoModificato, kVero);  // opening marks the project changed
    EXPECT_EQ(f.Text1[1]->text(), QStringLiteral("0"));
    if (!c.larghezza.isEmpty()) f.Text1[1]->setText(c.larghezza);
    if (!c.dimensione.isEmpty()) f.Text1[2]->setText(c.dimensione);
    f.close();
    // Zero, negative and unreadable input all end as 0.6 and 6, while "0,8" is read with its
    // decimal comma as 0.8.
    EXPECT_FLOAT_EQ(p.ModelloSezione.LarghezzaGraficoProve, c.attesaLarghezza);
    EXPECT_FLOAT_EQ(p.ModelloSezione.DimensioneTestoProve, c.attesaDimensione);
  }
}

TEST_F(FieldTestOptions, CheckBoxesAreStoredAsOneAndZeroAndAnUnchangedCloseTakesNoSnapshot) {
  // Both sizes are above zero, so the defaults do not step in and the first close has nothing to
  // change.
  p.ModelloSezione.LarghezzaGraficoProve = 1.5f;
  p.ModelloSezione.DimensioneTestoProve = 8;
  p.ModelloSezione.MostraProfonditaSondaggi = 1;
  p.ModelloSezione.MostraDescrizioneStratiProve = 1;
  {
    FRM_OPZPENETROMETRIE f(p);
    EXPECT_TRUE(f.Check1->isChecked());
    EXPECT_FALSE(f.Check2->isChecked());
    EXPECT_TRUE(f.Check3->isChecked());
    f.close();
  }
  EXPECT_EQ(fotografie, 0);
  {
    FRM_OPZPENETROMETRIE f(p);
    f.Check1->setChecked(false);
    f.Check2->setChecked(true);
    f.Check3->setChecked(false);
    f.reject();  // Escape stores too: the window has no cancel
  }
  EXPECT_EQ(p.ModelloSezione.MostraProfonditaSondaggi, 0);
  EXPECT_EQ(p.ModelloSezione.NascondiNomeProve, 1);
  EXPECT_EQ(p.ModelloSezione.MostraDescrizioneStratiProve, 0.0f);
  EXPECT_FLOAT_EQ(p.ModelloSezione.LarghezzaGraficoProve, 1.5f);
  // Three changed boxes make one snapshot, since they are stored together on closing.
  EXPECT_EQ(fotografie, 1);
}

TEST_F(FieldTestOptions, ScreenshotInBothLanguages) {
  p.ModelloSezione.LarghezzaGraficoProve = 0.6f;
  p.ModelloSezione.DimensioneTestoProve = 6;
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    FRM_OPZPENETROMETRIE f(p);
    f.show();
    // The picture is taken only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QString suffisso = std::string(lingua) == "IT" ? "" : "-en";
    EXPECT_FALSE(SalvaScreenshot(f, "test-graph-options" + suffisso).isEmpty());
  }
  // The language table outlives the loop, so it is emptied to keep English texts out of later
  // tests.
  ImpostaTabellaLingua({});
}

}  // namespace
}  // namespace vardo

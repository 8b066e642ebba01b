/*
 * Drives the piezometer editor with no user present: a test fills the project's current record,
 * builds the form on it, changes widgets or grid cells, calls the click and key handlers directly,
 * then reads the record back. The form works on the fixture's project, so what OK stores shows
 * there at once, while Cancel or a refused OK must leave the record as it was. Questions and
 * messages go to a scripted responder, whose answer has to be queued before the click that raises
 * the question. Unit and language settings outlive a form, so the test that changes them puts them
 * back.
 */
#include "soils/frm_piezometri.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

// The number counts days from 30 December 1899 and its fraction is the time of day, so 45000.25 is
// six in the morning of day 45000.
Variante Data(double giorni) {
  Variante v;
  v.tipo = Variante::Data;
  v.numero = giorni;
  return v;
}

// Readings count from 1 and element 0 stays unused, hence n + 1 elements. Each field is derived
// from k, so a reading that lands in a wrong row shows up in a comparison.
RecordPiezometro ConLetture(int n) {
  RecordPiezometro r;
  // The trailing blank is deliberate: the round trip compares whole records, so it fails if OK
  // trims the description.
  r.Descrizione = "PZ1 ";
  r.X = 12.5;
  r.Y = 30;
  r.Lunghezza = 15;
  r.Diametro = 0.05f;
  r.Nota = "tubo";
  // The quarter day matters too: the picker shows only a date, so writing its value back without
  // need would lose the time.
  r.Data = Data(45000.25);
  r.NumeroLetture = static_cast<int16_t>(n);
  r.Letture.resize(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) {
    RecordLetturaPiezometro& l = r.Letture[static_cast<std::size_t>(k)];
    l.ID = static_cast<int16_t>(k);
    l.Tempo = 10 * k;
    // Multiples of one half are exact in a float, so going through grid text and back gives an
    // equal value.
    l.Abbassamento = 0.5f * static_cast<float>(k);
    l.Nota = "L" + std::to_string(k);
  }
  return r;
}

class EditorPiezometri : public ::testing::Test {
 protected:
  // Types one reading into a grid row and leaves its note alone. The defaults are valid values, so
  // a test that overrides one cell checks that cell only.
  void Lettura(FRM_PIEZOMETRI& f, int riga, const QString& id,
               const QString& tempo = QStringLiteral("1"),
               const QString& abbassamento = QStringLiteral("1")) {
    f.FG2->SetTextMatrix(riga, kLetID, id);
    f.FG2->SetTextMatrix(riga, kLetTempo, tempo);
    f.FG2->SetTextMatrix(riga, kLetAbbassamento, abbassamento);
  }
  Progetto p;
  // Keeps the messages and questions raised so far and hands out the queued answers. It lasts for
  // the whole test, so loops over several forms must clear it themselves.
  RisponditoreTest risposte;
};

TEST_F(EditorPiezometri, ANewPiezometerOpensEmptyWithTodayAndStoresNoReading) {
  FRM_PIEZOMETRI f(p);
  for (QLineEdit* e : {f.TBX, f.TBY, f.TBZ, f.TBD, f.TBL})
    EXPECT_EQ(e->text(), QStringLiteral("0"));
  EXPECT_TRUE(f.TbDescription->text().isEmpty());
  EXPECT_EQ(f.DateTimePicker1->date(), QDate::currentDate());
  // The 50 rows include the heading.
  EXPECT_EQ(f.FG2->Rows(), 50);
  EXPECT_FALSE(f.mnuimporta->isEnabled());
  f.CmdOk_Click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(p.PiezometroCorrente.NumeroLetture, 0);
  // An upper bound of 0 means that just the unused element 0 is there.
  EXPECT_EQ(UBound(p.PiezometroCorrente.Letture), 0);
  EXPECT_EQ(p.PiezometroCorrente.Data.tipo, Variante::Data);
  // A record without a date takes the picker's day on OK, as a whole number with no time part.
  EXPECT_EQ(p.PiezometroCorrente.Data.numero, QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

TEST_F(EditorPiezometri, FieldsAndReadingsAreReadAsTheUserTypedThem) {
  // A system whose decimal separator is the comma still reads a point.
  struct Locale {
    // Initialised before the constructor body runs, so it holds the default locale from before the
    // switch. The destructor puts it back even when a failed assertion leaves the test early.
    QLocale prima;
    Locale() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    ~Locale() { QLocale::setDefault(prima); }
  } virgola;
  FRM_PIEZOMETRI f(p);
  f.TbDescription->setText(QStringLiteral(" P 1 "));
  f.TBX->setText(QStringLiteral("12.5"));
  f.TBY->setText(QStringLiteral("30,25"));
  f.TBD->setText(QStringLiteral("0,05"));
  f.TbNote->setText(QStringLiteral("  nota  "));
  // The halves tell the rounding apart: 2.5 and 3.5 become 2 and 4, while 7.5 and 8.5 both become
  // 8. Rounding half up would give 3, 4, 8 and 9. The typed IDs are stored as they are read, not
  // renumbered by row.
  Lettura(f, 1, QStringLiteral("2.5"), QStringLiteral("7.5"));
  Lettura(f, 2, QStringLiteral("3.5"), QStringLiteral("8,5"), QStringLiteral("1,25"));
  f.FG2->SetTextMatrix(2, kLetNota, QStringLiteral(" n2 "));
  f.CmdOk_Click();
  const RecordPiezometro& r = p.PiezometroCorrente;
  // The description keeps its outer blanks, whereas the two notes lose theirs.
  EXPECT_EQ(r.Descrizione, " P 1 ");
  EXPECT_EQ(r.X, 12.5);
  EXPECT_EQ(r.Y, 30.25);
  EXPECT_FLOAT_EQ(r.Diametro, 0.05f);
  EXPECT_EQ(r.Nota, "nota");
  // Stops here if the count is wrong, because the lines below index reading 2.
  ASSERT_EQ(r.NumeroLetture, 2);
  // Halves go to the even number.
  EXPECT_EQ(r.Letture[1].ID, 2);
  EXPECT_EQ(r.Letture[2].ID, 4);
  EXPECT_EQ(r.Letture[1].Tempo, 8);
  EXPECT_EQ(r.Letture[2].Tempo, 8);
  EXPECT_FLOAT_EQ(r.Letture[2].Abbassamento, 1.25f);
  EXPECT_EQ(r.Letture[2].Nota, "n2");
}

// The form starts with one good reading in row 1, so a bad row 2 also shows that the good row is
// not stored on its own. The limits are 32767 for the ID and 2147483647 for the time.
TEST_F(EditorPiezometri, RefusalsAndTheListEndStoreNothing) {
  p.PiezometroCorrente = ConLetture(1);
  const RecordPiezometro prima = p.PiezometroCorrente;
  struct Caso {
    const char* nome;
    int riga;
    QString id, tempo;
    // True where OK asks whether to go on without the later rows; false where it refuses with one
    // message.
    bool domanda;
  } casi[] = {
      {"an ID past the 16-bit range", 2, QStringLiteral("40000"), QStringLiteral("1"), false},
      {"a time past the 32-bit range", 2, QStringLiteral("2"), QStringLiteral("3000000000"), false},
      {"data after an empty row", 3, QStringLiteral("3"), QStringLiteral("1"), true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The responder is shared by the cases, so what the previous one left would spoil the counts
    // below.
    risposte.messaggi.clear();
    risposte.domande.clear();
    FRM_PIEZOMETRI f(p);
    Lettura(f, c.riga, c.id, c.tempo);
    // Queued before the click, since the question is asked and answered inside the OK handler.
    if (c.domanda) risposte.Rispondi(Risposta::No);
    f.CmdOk_Click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(p.PiezometroCorrente, prima);
    EXPECT_EQ(risposte.domande.size(), c.domanda ? 1u : 0u);
    if (!c.domanda) {
      ASSERT_EQ(risposte.messaggi.size(), 1u);
      // The message has to name the grid row, so that the user can find the bad cell.
      EXPECT_NE(risposte.messaggi[0].find(std::to_string(c.riga)), std::string::npos);
    }
  }
  // Yes leaves the rows after the gap out.
  FRM_PIEZOMETRI f(p);
  // Row 1 comes from the record, rows 2 and 3 follow it and row 4 stays empty, so the list ends at
  // 3 and row 5 is dropped.
  Lettura(f, 2, QStringLiteral("2"));
  Lettura(f, 3, QStringLiteral("3"));
  Lettura(f, 5, QStringLiteral("5"));
  risposte.Rispondi(Risposta::Si);
  f.CmdOk_Click();
  EXPECT_EQ(p.PiezometroCorrente.NumeroLetture, 3);
}

TEST_F(EditorPiezometri, DatesOkAndCancel) {
  // Cancel after a change of the picker keeps "no date".
  {
    FRM_PIEZOMETRI f(p);
    f.DateTimePicker1->setDate(QDate(2020, 5, 1));
    f.CmdCancel_Click();
    EXPECT_EQ(p.PiezometroCorrente.Data.tipo, Variante::Vuoto);
  }
  // A stored date (with its time of day) is shown and kept by OK; a new one is stored.
  p.PiezometroCorrente.Data = Data(45000.25);
  {
    FRM_PIEZOMETRI f(p);
    // The picker shows day 45000 without the quarter day.
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(1899, 12, 30).addDays(45000));
    f.CmdOk_Click();
    // OK leaves the stored number alone while the picker still shows its day; otherwise the result
    // would be 45000.
    EXPECT_EQ(p.PiezometroCorrente.Data.numero, 45000.25);
  }
  {
    FRM_PIEZOMETRI f(p);
    f.DateTimePicker1->setDate(QDate(1899, 12, 30).addDays(45010));
    f.CmdOk_Click();
    // A moved picker replaces the whole number, so the old time of day goes with the old date.
    EXPECT_EQ(p.PiezometroCorrente.Data.numero, 45010);
  }
}

// Sixty readings do not fit in the 50 rows of a new form, so the grid has to grow while loading.
TEST_F(EditorPiezometri, SixtyReadingsRoundTripAndADamagedCountReadsTheSmaller) {
  p.PiezometroCorrente = ConLetture(60);
  const RecordPiezometro prima = p.PiezometroCorrente;
  {
    FRM_PIEZOMETRI f(p);
    // The heading, 60 readings and at least one empty row to type in make 62.
    EXPECT_GE(f.FG2->Rows(), 61 + 1);
    EXPECT_EQ(f.FG2->TextMatrix(60, kLetNota), QStringLiteral("L60"));
    f.CmdOk_Click();
  }
  EXPECT_EQ(p.PiezometroCorrente, prima);

  // The record now claims 80 readings while its array ends at 60. Loading has to stop at the
  // smaller of the two, or it would read past the vector.
  p.PiezometroCorrente.NumeroLetture = 80;
  FRM_PIEZOMETRI f(p);
  EXPECT_EQ(f.FG2->TextMatrix(60, kLetID), QStringLiteral("60"));
  EXPECT_TRUE(f.FG2->TextMatrix(61, kLetID).isEmpty());
}

TEST_F(EditorPiezometri, DeleteInsertAndEnterInTheGrid) {
  p.PiezometroCorrente = ConLetture(5);
  FRM_PIEZOMETRI f(p);
  f.FG2->SetSelection(2, kLetID, 3, kLetNota);
  // Both selected rows go and the ones below move up two places. The notes show the move (L4 is
  // now in row 2), while the IDs are written anew as 1, 2, 3.
  f.FG2_KeyDown(Qt::Key_Delete);
  EXPECT_EQ(f.FG2->TextMatrix(2, kLetNota), QStringLiteral("L4"));
  EXPECT_EQ(f.FG2->TextMatrix(3, kLetNota), QStringLiteral("L5"));
  EXPECT_TRUE(f.FG2->TextMatrix(4, kLetID).isEmpty());
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(f.FG2->TextMatrix(r, kLetID), QString::number(r));

  f.FG2->SetSelection(2, kLetTempo, 2, kLetTempo);
  // The new row takes the selected place with a number and nothing else, pushing L4 and L5 down by
  // one.
  f.FG2_KeyDown(Qt::Key_Insert);
  EXPECT_EQ(f.FG2->TextMatrix(2, kLetID), QStringLiteral("2"));
  EXPECT_TRUE(f.FG2->TextMatrix(2, kLetNota).isEmpty());
  EXPECT_EQ(f.FG2->TextMatrix(3, kLetNota), QStringLiteral("L4"));
  EXPECT_EQ(f.FG2->TextMatrix(4, kLetNota), QStringLiteral("L5"));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(f.FG2->TextMatrix(r, kLetID), QString::number(r));

  f.FG2->SetRow(1);
  f.FG2->SetCol(kLetID);
  // Each Enter starts where the last one ended: from the ID to the time, then the lowering, then
  // the ID of the next row. The note column is passed over.
  const int attese[][2] = {{1, kLetTempo}, {1, kLetAbbassamento}, {2, kLetID}};
  for (const auto& a : attese) {
    f.FG2_KeyDown(Qt::Key_Return);
    EXPECT_EQ(f.FG2->Row(), a[0]);
    EXPECT_EQ(f.FG2->Col(), a[1]);
  }
  // Starting from the note column, Enter leaves the column unchanged.
  f.FG2->SetCol(kLetNota);
  f.FG2_KeyDown(Qt::Key_Return);
  EXPECT_EQ(f.FG2->Col(), kLetNota);
}

TEST_F(EditorPiezometri, CopyTakesEveryRowAndPasteStartsInRowOne) {
  p.PiezometroCorrente = ConLetture(1);
  FRM_PIEZOMETRI f(p);
  f.mnucopia_Click();
  const QString testo = QApplication::clipboard()->text();
  EXPECT_TRUE(testo.startsWith(QStringLiteral("1\t10\t")));
  // A tab closes each cell and a carriage return each row, so an empty row is four tabs and a
  // return.
  EXPECT_TRUE(testo.contains(QStringLiteral("\tL1\t\r\t\t\t\t\r")));
  // The heading row is not copied, hence one less than the row count.
  EXPECT_EQ(testo.count(QLatin1Char('\r')), f.FG2->Rows() - 1);
  EXPECT_FALSE(testo.contains(QLatin1Char('\n')));

  QApplication::clipboard()->setText(QStringLiteral("7\tnota\n8\tnota2"));
  // The selection starts in row 5, yet the paste fills from row 1. Only its column counts: 7 goes
  // to the lowering and the text after the tab to the note beside it.
  f.FG2->SetSelection(5, kLetAbbassamento, 6, kLetAbbassamento);
  f.mnuincolla_Click();
  EXPECT_EQ(f.FG2->TextMatrix(1, kLetAbbassamento), QStringLiteral("7"));
  EXPECT_EQ(f.FG2->TextMatrix(2, kLetNota), QStringLiteral("nota2"));
}

TEST_F(EditorPiezometri, ScreenshotInBothLanguages) {
  p.PiezometroCorrente = ConLetture(4);
  // In a feet project the tube and the lowering are in feet, as every length of the section.
  p.UnitaLunghezze = 12;
  // Puts the project's unit into force and has to come before the form is built, since the
  // captions checked below carry it.
  ImpostaUnita(p);
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    FRM_PIEZOMETRI f(p);
    f.show();
    // The picture is taken only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_TRUE(f.FG2->TextMatrix(0, kLetAbbassamento).endsWith("(ft)"))
        << f.FG2->TextMatrix(0, kLetAbbassamento).toStdString();
    EXPECT_EQ(f.Label6->text().trimmed(), "ft");
    const QString suffisso = std::string(lingua) == "IT" ? "" : "-en";
    EXPECT_FALSE(SalvaScreenshot(f, "piezometer-editor" + suffisso).isEmpty());
  }
  // The language table and the unit are shared by the whole program, so later tests would
  // otherwise find English captions and feet.
  ImpostaTabellaLingua({});
  p.UnitaLunghezze = 0;
  ImpostaUnita(p);
}

}  // namespace
}  // namespace vardo

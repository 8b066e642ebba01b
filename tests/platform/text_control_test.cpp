/*
 * Drives TextControl, a rich text control over a QTextDocument, together with the report helpers
 * that write tables, tab stops and headings into it. Each test builds its own control, acts
 * through its calls, then checks the result through its getters or by reading the QTextDocument
 * from Documento(). Two numbering schemes meet here: the control counts rows, columns and the
 * starts of cells and fields from 1, while Qt cells and cursor positions count from 0, hence the
 * -1 in many cursor moves. IndiceRelazione() is state shared between tests, so those that count or
 * read its entries replace or reset it first.
 */
#include "platform/text_control.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>
#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "report/class_indice.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// Fields are walked by id: passing 0 starts from the top of the document, and a result of 0 means
// there is no further field.
TEST(TextControl, FieldsInDocumentOrderThroughTables) {
  TextControl d;
  d.InserisciTesto("a ");
  ASSERT_TRUE(d.InserisciCampo("uno"));
  const int f1 = d.CampoCorrente();
  d.InserisciTesto("\r\n");
  const int t = d.InserisciTabella(2, 2, false);
  ASSERT_EQ(d.CursoreInCella(t, 1, 2), EsitoTesto::Ok);
  // This field has no visible text and sits inside a table cell, so the walk below must enter the
  // table and still stop at an empty field.
  d.InserisciCampo("");
  const int f2 = d.CampoCorrente();
  d.CursoreAllaFine();
  d.InserisciCampo("tre");
  const int f3 = d.CampoCorrente();
  // An empty field is one mark that the plain text drops.
  EXPECT_EQ(d.FineCampo() - d.InizioCampo() + 1, 3);
  EXPECT_FALSE(d.TestoSemplice().contains(QChar(0x2060)));

  EXPECT_EQ(d.CampoSuccessivo(0), f1);
  EXPECT_EQ(d.CampoSuccessivo(f1), f2);
  EXPECT_EQ(d.CampoSuccessivo(f2), f3);
  EXPECT_EQ(d.CampoSuccessivo(f3), 0);

  // Deleting a field keeps its text and loses the field.
  ASSERT_EQ(d.SelezionaCampo(f1), EsitoTesto::Ok);
  ASSERT_EQ(d.EliminaCampo(true), EsitoTesto::Ok);
  EXPECT_TRUE(d.TestoSemplice().startsWith("a uno"));
  EXPECT_EQ(d.SelezionaCampo(f1), EsitoTesto::CampoIgnoto);
  EXPECT_EQ(d.CampoSuccessivo(0), f2);
  // No field is current here: deleting f1 cleared it and the failed selection put no other in its
  // place, so a call that acts on the current field is refused.
  EXPECT_EQ(d.ImpostaTipoCampo(TipoCampo::Segnalibro), EsitoTesto::CampoIgnoto);
}

TEST(TextControl, BookmarksAndLinksSurviveHtml) {
  TextControl d;
  d.InserisciTesto("Title\r\n");
  // Inserting a field makes it the current one, and the type and name calls that follow act on it,
  // so they must come before the next insertion.
  d.InserisciCampo("");
  d.ImpostaTipoCampo(TipoCampo::Segnalibro);
  d.ImpostaNomeCollegamento("Chapter 1");
  d.InserisciTesto("\r\n");
  // The visible text differs from the name set below it, so the name read back after the reload
  // has to come from the link target and not from the text.
  d.InserisciCampo("Chapter 1\t1");
  d.ImpostaTipoCampo(TipoCampo::Collegamento);
  d.ImpostaNomeCollegamento("Chapter 1");
  const QString html = d.Documento().toHtml();
  EXPECT_TRUE(html.contains("<a name=\"Chapter 1\">")) << html.toStdString();
  EXPECT_TRUE(html.contains("<a href=\"#Chapter 1\">"));

  QTemporaryDir dir;
  const QString file = dir.filePath("r.html");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(html.toUtf8());
  f.close();
  TextControl e;
  ASSERT_EQ(e.Carica(file.toStdString(), PosizioneCaricamento::Sostituisci, FormatoDocumento::Html),
            EsitoTesto::Ok);
  // The second argument restricts the walk to one field type. Without it the first field of
  // whatever type would be returned.
  const int b = e.CampoSuccessivo(0, static_cast<int>(TipoCampo::Segnalibro));
  const int l = e.CampoSuccessivo(0, static_cast<int>(TipoCampo::Collegamento));
  ASSERT_GT(b, 0);
  ASSERT_GT(l, 0);
  e.SelezionaCampo(l);
  // The # belongs to the HTML form alone: the target is written as "#Chapter 1" and read back as
  // the bare name, equal to that of the bookmark.
  EXPECT_EQ(e.NomeCollegamento(), "Chapter 1");

  // The link of a view reaches the handler with its name.
  std::string cliccato;
  e.SuCollegamento([&](int, TipoCampo, const std::string& n) { cliccato = n; });
  e.CollegamentoCliccato(l);
  EXPECT_EQ(cliccato, "Chapter 1");
}

TEST(TextControl, RefusedInputChangesNothing) {
  RisponditoreTest porta;
  TextControl d;
  d.InserisciTesto("keep\r\n");
  // A requested id is granted if free; asking for 7 again gives 0, meaning no table was made.
  // Without a requested id the control picks one itself, here 1 and then 2 although 7 is already
  // taken. A table with zero rows is refused in the same way as a taken id.
  EXPECT_EQ(d.InserisciTabella(2, 2, false, 7), 7);
  EXPECT_EQ(d.InserisciTabella(2, 2, false, 7), 0);
  EXPECT_EQ(d.InserisciTabella(1, 1, false), 1);
  EXPECT_EQ(d.InserisciTabella(1, 1, false), 2);
  EXPECT_EQ(d.InserisciTabella(0, 3, false), 0);
  EXPECT_EQ(d.ImpostaTestoCella(7, 3, 1, "x"), EsitoTesto::CellaFuori);
  EXPECT_EQ(d.ImpostaTestoCella(9, 1, 1, "x"), EsitoTesto::TabellaIgnota);
  // Row 0 addresses a whole column, but the column is still checked: table 7 has two, so column 3
  // is outside it.
  EXPECT_EQ(d.ImpostaAttributoCella(7, 0, 3, AttributoCella::Bordo, 1), EsitoTesto::CellaFuori);
  EXPECT_EQ(d.ImpostaTabulazione(15, 100, TipoTabulazione::Sinistra), EsitoTesto::TabulazioneFuori);
  EXPECT_EQ(d.SelezionaCampo(42), EsitoTesto::CampoIgnoto);
  // 6000 + 5906 = 11906 twips, the full width of an A4 page, so no width would remain for the
  // body.
  EXPECT_EQ(d.ImpostaPagina(kLarghezzaA4, kAltezzaA4, {6000, 5906, 1000, 1000}),
            EsitoTesto::PaginaSenzaCorpo);
  // The refused page setup must not be applied in part: the left margin is still 1134 twips, which
  // is 2 cm at 567 twips per cm.
  EXPECT_EQ(d.Margini().sinistro, 1134);

  // The snapshot is taken after the tables above, so the comparison at the end covers just the two
  // failing loads.
  const QString prima = d.Documento().toHtml();
  EXPECT_EQ(
      d.Carica("/nonexistent/r.html", PosizioneCaricamento::Sostituisci, FormatoDocumento::Html),
      EsitoTesto::FileIllegibile);
  // This file does not exist either, yet the result names the format: an unavailable format is
  // reported ahead of an unreadable file.
  EXPECT_EQ(
      d.Carica("/nonexistent/r.docx", PosizioneCaricamento::AlCursore, FormatoDocumento::Docx),
      EsitoTesto::FormatoNonDisponibile);
  // The count spans the whole test. Two messages match the two failed loads, which leaves none for
  // the refusals before them.
  EXPECT_EQ(porta.messaggi.size(), 2u);
  EXPECT_EQ(d.Documento().toHtml(), prima);
}

TEST(TextControl, ReportHelpersOnTheDocument) {
  TextControl d;
  ASSERT_EQ(SetTabStops(d, {{1.0f, 1}, {2.0f, 2}, {3.0f, 3}}), EsitoTesto::Ok);
  // Positions are given to SetTabStops in cm and read back in twips: 2.0 * 567 = 1134. Stops that
  // were not set read as 0 and are absent from the paragraph's own list.
  EXPECT_DOUBLE_EQ(d.PosizioneTabulazione(2), 1134.0);
  for (int t = 4; t <= kNumeroTabulazioni; ++t) EXPECT_EQ(d.PosizioneTabulazione(t), 0.0);
  EXPECT_EQ(d.Documento().lastBlock().blockFormat().tabPositions().size(), 3);

  // With one row the heading row is also the last row; three rows add body rows, whose look is
  // checked separately below.
  for (int righe : {1, 3}) {
    d.CursoreAllaFine();
    const int t = d.InserisciTabella(righe, 2, false);
    StyleReportTable(d, 0xFF0000, 1, t);
    // After styling, the text ends in two spaces and the caret is in no table, so what the report
    // writes next does not land in a cell.
    EXPECT_TRUE(d.TestoSemplice().endsWith("  "));
    EXPECT_EQ(d.TabellaAlCursore(), 0);
    QTextTable* tab = nullptr;
    QTextCursor c(&d.Documento());
    // InizioCella counts from 1 and QTextCursor from 0, so the -1 puts the cursor at the very
    // start of the first cell.
    c.setPosition(d.InizioCella(t, 1, 1) - 1);
    tab = c.currentTable();
    ASSERT_TRUE(tab);
    const auto f1 = tab->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(f1.background().color(), QColor(255, 0, 0));
    EXPECT_EQ(f1.topBorder(), 1);
    EXPECT_TRUE(tab->cellAt(0, 1).firstCursorPosition().blockFormat().alignment() &
                Qt::AlignHCenter);
    if (righe == 3) {
      const auto f3 = tab->cellAt(2, 1).format().toTableCellFormat();
      // The heading colour must stop at row 1: a body cell carries no background brush at all, and
      // its second column is aligned right instead of centred.
      EXPECT_EQ(f3.background().style(), Qt::NoBrush);
      EXPECT_TRUE(tab->cellAt(2, 1).firstCursorPosition().blockFormat().alignment() &
                  Qt::AlignRight);
    }
  }
}

TEST(TextControl, HeadingRegisteredRightAfterATableStaysOutOfIt) {
  // The index outlives a single test, so a fresh one is needed for the count of 1 at the end to
  // mean this heading alone.
  IndiceRelazione() = std::make_unique<ClassIndice>();
  TextControl d;
  d.InserisciTesto("Table\r\n");
  const int t = d.InserisciTabella(2, 2, false);
  d.ImpostaTestoCella(t, 2, 2, "last");
  StyleReportTable(d, 0xC0C0C0, 1, t);
  // The heading is added while the table is the last thing written. The checks below show that the
  // last cell keeps its text and that the caret ends up in no table.
  AddReportHeading(d, "Next", 0);
  EXPECT_EQ(d.TestoCella(t, 2, 2), "last");
  d.CursorePrimaUltimaRiga();
  EXPECT_EQ(d.TabellaAlCursore(), 0);
  EXPECT_EQ(IndiceRelazione()->CountElenco(), 1);
}

TEST(TextControl, TabStopsAndCellAlignmentAroundAReportTable) {
  TextControl d;
  SetTabStops(d, {{14.0f, 2}, {14.1f, 1}});
  const int t = d.InserisciTabella(2, 1, false);
  // The line break inside the cell makes two paragraphs, and alignment belongs to a paragraph, so
  // centring just the first would leave "(m)" where it was.
  d.ImpostaTestoCella(t, 1, 1, "X \r\n(m)");
  d.ImpostaTestoCella(t, 2, 1, "1.0");
  StyleReportTable(d, 0xC0C0C0, 1, t);
  d.InserisciTesto("\r\nlabel\t2.0\tm");
  // What follows the table keeps the stops in force before it.
  const QList<QTextOption::Tab> stop = d.Documento().lastBlock().blockFormat().tabPositions();
  ASSERT_EQ(stop.size(), 2);
  // 14 cm is 14 * 567 = 7938 twips, converted to layout units. The tolerance absorbs the rounding
  // of the conversion.
  EXPECT_NEAR(stop[0].position, DaTwipCm(14.0 * 567), 0.1);
  EXPECT_EQ(stop[0].type, QTextOption::RightTab);
  // Both lines of a heading cell are centred.
  QTextCursor c(&d.Documento());
  c.setPosition(d.InizioCella(t, 1, 1) - 1);
  const QTextTableCell cella = c.currentTable()->cellAt(0, 0);
  QTextCursor fine = cella.lastCursorPosition();
  EXPECT_TRUE(fine.blockFormat().alignment() & Qt::AlignHCenter);
  // Without two distinct paragraphs the alignment check above would be looking at the first line
  // again and would prove nothing about the second.
  EXPECT_NE(fine.block(), cella.firstCursorPosition().block());
}

// The character format at 0-based position p (the format of the character after it).
QTextCharFormat FormatoA(TextControl& d, int p) {
  QTextCursor c(&d.Documento());
  // QTextCursor::charFormat describes the character before the cursor, so the cursor goes one past
  // p to report on the character at p.
  c.setPosition(p + 1);
  return c.charFormat();
}

TEST(TextControl, FormatsReachTheSelectionAndWhatFollows) {
  // One row per attribute: a name for the failure message, the call that sets the attribute, and a
  // test for it in a Qt character format. A new attribute needs just a new row.
  struct Caso {
    const char* nome;
    std::function<void(TextControl&)> imposta;
    std::function<bool(const QTextCharFormat&)> presente;
  };
  // Colours are 0xRRGGBB. The colour case has three different bytes, so swapping red and blue
  // would show: 0x123456 must come back as 0x12, 0x34, 0x56.
  const Caso casi[] = {
      {"font", [](TextControl& d) { d.ImpostaCarattere("Tahoma"); },
       [](const QTextCharFormat& f) {
         return f.fontFamilies().toStringList() == QStringList{"Tahoma"};
       }},
      {"size", [](TextControl& d) { d.ImpostaDimensione(17); },
       [](const QTextCharFormat& f) { return f.fontPointSize() == 17; }},
      {"colour", [](TextControl& d) { d.ImpostaColore(0x123456); },
       [](const QTextCharFormat& f) { return f.foreground().color() == QColor(0x12, 0x34, 0x56); }},
      {"highlight", [](TextControl& d) { d.ImpostaEvidenziazione(0xFFFF00); },
       [](const QTextCharFormat& f) {
         return f.background().style() != Qt::NoBrush &&
                f.background().color() == QColor(255, 255, 0);
       }},
      {"bold", [](TextControl& d) { d.ImpostaGrassetto(true); },
       [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
      {"italic", [](TextControl& d) { d.ImpostaCorsivo(true); },
       [](const QTextCharFormat& f) { return f.fontItalic(); }},
      {"underline", [](TextControl& d) { d.ImpostaSottolineato(true); },
       [](const QTextCharFormat& f) { return f.fontUnderline(); }},
  };
  for (const Caso& c : casi) {
    // On the selection only: "one" changes, "two" keeps its look.
    TextControl d;
    d.InserisciTesto("one two");
    d.ImpostaCursore(0);
    // Three characters from position 0 cover "one". Positions 0 and 2 are its two ends, and
    // position 4 is the "t" of "two", which must not change.
    d.ImpostaLunghezzaSelezione(3);
    c.imposta(d);
    EXPECT_TRUE(c.presente(FormatoA(d, 0))) << c.nome;
    EXPECT_TRUE(c.presente(FormatoA(d, 2))) << c.nome;
    EXPECT_FALSE(c.presente(FormatoA(d, 4))) << c.nome;
    // And on what is written next, in the header as in the body.
    d.SelezionaParte(ParteDocumento::Intestazione);
    // Once the header is chosen, the same calls act on it, so the attribute is set again with no
    // selection and has to carry over to the text inserted next.
    c.imposta(d);
    d.InserisciTesto("head");
    QTextCursor h(&d.DocumentoParte(ParteDocumento::Intestazione));
    h.setPosition(2);
    EXPECT_TRUE(c.presente(h.charFormat())) << c.nome;
  }

  // A size that is no size changes nothing.
  TextControl d;
  // A valid size is set first, so the 14 at the end shows that both 0 and -3 were ignored rather
  // than replaced by some default.
  d.ImpostaDimensione(14);
  d.ImpostaDimensione(0);
  d.ImpostaDimensione(-3);
  d.InserisciTesto("x");
  EXPECT_EQ(FormatoA(d, 0).fontPointSize(), 14);
}

TEST(TextControl, FrameLinesComeAndGoOnTheParagraph) {
  TextControl d;
  d.InserisciTesto("first\r\nsecond");
  d.ImpostaCornice(kCorniceSopra | kCorniceSotto, 1);
  // Block formats are returned by value, so the format is fetched anew at each check; a stored
  // copy would miss later changes.
  const auto ultimo = [&] { return d.Documento().lastBlock().blockFormat(); };
  EXPECT_TRUE(ultimo().hasProperty(kProprietaRegolaSopra));
  EXPECT_TRUE(ultimo().hasProperty(kProprietaRegolaSotto));
  EXPECT_FALSE(d.Documento().firstBlock().blockFormat().hasProperty(kProprietaRegolaSotto));
  // The removal codes take away one rule each.
  d.ImpostaCornice(kTogliCorniceSopra, 1);
  EXPECT_FALSE(ultimo().hasProperty(kProprietaRegolaSopra));
  EXPECT_TRUE(ultimo().hasProperty(kProprietaRegolaSotto));
  d.ImpostaCornice(kTogliCorniceSotto, 1);
  EXPECT_FALSE(ultimo().hasProperty(kProprietaRegolaSotto));
  // Width is kept in layout units.
  d.ImpostaCornice(kCorniceSotto, 30);
  EXPECT_NEAR(ultimo().doubleProperty(kProprietaRegolaSotto), DaTwipCm(30), 1e-9);
}

// Whole-table borders: each cell draws its top and left line, the last row and column their
// bottom and right; taking the borders off leaves no line property behind, so the table draws
// as one never bordered.
TEST(TextControl, TableBordersOnAndOffLeaveNoStaleLines) {
  const auto immagine = [](TextControl& d) {
    QImage im(400, 200, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels. Without this fill, two drawings of equal documents
    // could differ and the comparisons would be unreliable.
    im.fill(Qt::white);
    QPainter p(&im);
    d.Documento().drawContents(&p);
    return im;
  };
  TextControl d, pulito;
  for (TextControl* x : {&d, &pulito}) {
    const int t = x->InserisciTabella(3, 3, false, 2);
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) x->ImpostaTestoCella(t, r, c, "c" + std::to_string(r * 10 + c));
  }
  QTextCursor c(&d.Documento());
  // There is no -1 here, so the cursor stands one character into the cell. It is still inside the
  // table because the cell holds "c11".
  c.setPosition(d.InizioCella(2, 1, 1));
  QTextTable* tab = c.currentTable();
  ASSERT_TRUE(tab);
  // Row 0 with column 0 addresses the whole table.
  ASSERT_EQ(d.ImpostaAttributoCella(2, 0, 0, AttributoCella::Bordo, 1), EsitoTesto::Ok);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      const QTextTableCellFormat f = tab->cellAt(r, k).format().toTableCellFormat();
      EXPECT_EQ(f.topBorder(), 1);
      EXPECT_EQ(f.leftBorder(), 1);
      EXPECT_EQ(f.bottomBorder(), r == 2 ? 1 : 0) << r << k;
      EXPECT_EQ(f.rightBorder(), k == 2 ? 1 : 0) << r << k;
      EXPECT_EQ(f.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    }
  // This gives the last comparison its meaning: if borders drew nothing visible, the two images
  // would be equal even with stale lines left behind.
  EXPECT_NE(immagine(d), immagine(pulito));
  ASSERT_EQ(d.ImpostaAttributoCella(2, 0, 0, AttributoCella::Bordo, 0), EsitoTesto::Ok);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      // The property itself must be gone; a border stored with width 0 would still count as
      // present.
      const QTextFormat f = tab->cellAt(r, k).format();
      EXPECT_FALSE(f.hasProperty(QTextFormat::TableCellTopBorder));
      EXPECT_FALSE(f.hasProperty(QTextFormat::TableCellBottomBorderStyle));
    }
  EXPECT_EQ(immagine(d), immagine(pulito));
}

TEST(TextControl, RowsColumnsAndDeletedTables) {
  TextControl d;
  d.InserisciTesto("before\r\n");
  const int t = d.InserisciTabella(2, 2, false, 5);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c)
      d.ImpostaTestoCella(t, r, c, std::to_string(r) + std::to_string(c));
  d.CursoreAllaFine();
  d.InserisciTesto("after");

  // A new row goes in before the given one, so the row starting with "21" moves from 2 to 3. An
  // index one past the last appends, and columns follow the same rule.
  ASSERT_EQ(d.InserisciRiga(t, 2), EsitoTesto::Ok);
  EXPECT_EQ(d.Righe(t), 3);
  EXPECT_EQ(d.TestoCella(t, 2, 1), "");
  EXPECT_EQ(d.TestoCella(t, 3, 1), "21");
  ASSERT_EQ(d.InserisciRiga(t, 4), EsitoTesto::Ok);  // after the last row
  EXPECT_EQ(d.Righe(t), 4);
  EXPECT_EQ(d.TestoCella(t, 3, 2), "22");
  ASSERT_EQ(d.InserisciColonna(t, 1), EsitoTesto::Ok);
  EXPECT_EQ(d.Colonne(t), 3);
  EXPECT_EQ(d.TestoCella(t, 1, 2), "11");
  ASSERT_EQ(d.InserisciColonna(t, 4), EsitoTesto::Ok);
  EXPECT_EQ(d.Colonne(t), 4);

  struct Rifiuto {
    EsitoTesto esito, atteso;
  };
  // The calls run while the array is being built, from top to bottom. The table is now 4 by 4, so
  // 1 to 5 are valid insertion points and 0 and 6 are refused. The sizes checked afterwards show
  // that none of the calls took effect.
  const Rifiuto rifiuti[] = {
      {d.InserisciRiga(t, 0), EsitoTesto::CellaFuori},
      {d.InserisciRiga(t, 6), EsitoTesto::CellaFuori},
      {d.InserisciColonna(t, 0), EsitoTesto::CellaFuori},
      {d.InserisciColonna(t, 6), EsitoTesto::CellaFuori},
      {d.InserisciRiga(9, 1), EsitoTesto::TabellaIgnota},
      {d.InserisciColonna(9, 1), EsitoTesto::TabellaIgnota},
      {d.EliminaTabella(9), EsitoTesto::TabellaIgnota},
  };
  for (const Rifiuto& r : rifiuti) EXPECT_EQ(r.esito, r.atteso);
  EXPECT_EQ(d.Righe(t), 4);
  EXPECT_EQ(d.Colonne(t), 4);

  // Deleting the table leaves the text around it and frees its id.
  ASSERT_EQ(d.EliminaTabella(t), EsitoTesto::Ok);
  EXPECT_EQ(d.Righe(t), 0);
  EXPECT_EQ(d.ImpostaTestoCella(t, 1, 1, "x"), EsitoTesto::TabellaIgnota);
  EXPECT_EQ(d.EliminaTabella(t), EsitoTesto::TabellaIgnota);
  EXPECT_TRUE(d.TestoSemplice().startsWith("before")) << d.Testo();
  EXPECT_TRUE(d.TestoSemplice().endsWith("after")) << d.Testo();
  EXPECT_FALSE(d.TestoSemplice().contains("11"));
  EXPECT_EQ(d.InserisciTabella(1, 1, false, 5), 5);
}

// Writes `testo` to a new file of the folder and gives its path.
std::string ScriviFile(const QTemporaryDir& dir, const QString& nome, const QByteArray& testo) {
  QFile f(dir.filePath(nome));
  // A file that cannot be opened gives an empty path. The folder has to exist already, since
  // opening a file does not create it.
  if (!f.open(QIODevice::WriteOnly)) return {};
  // The local QFile is flushed and closed when it goes out of scope, so the content is on disk by
  // the time the caller uses the path.
  f.write(testo);
  return f.fileName().toStdString();
}

TEST(TextControl, LoadsAtTheCaretAndAsPlainText) {
  QTemporaryDir dir;
  const std::string html =
      ScriviFile(dir, "part.html",
                 "<html><body><p><b>inserted</b> <a name=\"Here\">mark</a></p>"
                 "<table><tr><td>c1</td><td>c2</td></tr></table></body></html>");
  const std::string txt = ScriviFile(dir, "plain.txt", "<b>one</b>\r\ntwo\r\n");

  // HTML at the caret: the text around it stays, the anchor becomes a bookmark, its table
  // gets an id of its own.
  TextControl d;
  d.InserisciTesto("start\r\nend");
  const int scritta = d.InserisciTabella(1, 1, false);
  // The break typed as CR LF takes one position, so 5 letters plus 1 makes 6, the start of "end".
  d.ImpostaCursore(6);
  ASSERT_EQ(d.Carica(html, PosizioneCaricamento::AlCursore, FormatoDocumento::Html),
            EsitoTesto::Ok);
  const QString t = d.TestoSemplice();
  EXPECT_TRUE(t.startsWith("start\ninserted mark")) << t.toStdString();
  EXPECT_TRUE(t.contains("end"));
  const int b = d.CampoSuccessivo(0, static_cast<int>(TipoCampo::Segnalibro));
  ASSERT_GT(b, 0);
  d.SelezionaCampo(b);
  EXPECT_EQ(d.NomeCollegamento(), "Here");
  QTextCursor c(&d.Documento());
  // Qt's toPlainText keeps one character per document position, so the index serves as a cursor
  // position. TestoSemplice drops the field marks, so an index into it would fall short after an
  // empty field.
  c.setPosition(d.Documento().toPlainText().indexOf("c2"));
  ASSERT_TRUE(c.currentTable());
  d.ImpostaCursore(c.position());
  const int caricata = d.TabellaAlCursore();
  EXPECT_GT(caricata, 0);
  EXPECT_NE(caricata, scritta);
  EXPECT_EQ(d.TestoCella(caricata, 1, 2), "c2");
  EXPECT_EQ(d.Righe(scritta), 1);

  // A text file is text: its marks stay literal and each CR LF is one break.
  TextControl p;
  ASSERT_EQ(p.Carica(txt, PosizioneCaricamento::Sostituisci, FormatoDocumento::Testo),
            EsitoTesto::Ok);
  EXPECT_EQ(p.TestoSemplice(), "<b>one</b>\ntwo\n");
  p.ImpostaCursore(0);
  // The loaded text ends with a break, so inserting it at position 0 pushes the old text down to a
  // line of its own.
  ASSERT_EQ(p.Carica(txt, PosizioneCaricamento::AlCursore, FormatoDocumento::Testo),
            EsitoTesto::Ok);
  EXPECT_EQ(p.TestoSemplice(), "<b>one</b>\ntwo\n<b>one</b>\ntwo\n");

  // Replacing forgets the tables and the field of what was there.
  d.SelezionaCampo(b);
  ASSERT_EQ(d.Carica(txt, PosizioneCaricamento::Sostituisci, FormatoDocumento::Testo),
            EsitoTesto::Ok);
  EXPECT_EQ(d.Righe(scritta), 0);
  EXPECT_EQ(d.CampoCorrente(), 0);
  EXPECT_EQ(d.InserisciTabella(1, 1, false, scritta), scritta);
}

TEST(TextControl, ImagesOfALoadFoundBesideItsFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
  const auto scriviImmagine = [&](const QString& nome, QColor colore) {
    QImage im(4, 4, QImage::Format_RGB32);
    im.fill(colore);
    return im.save(dir.filePath(nome));
  };
  ASSERT_TRUE(scriviImmagine("a/pic.png", Qt::red));
  ASSERT_TRUE(scriviImmagine("b/pic.png", Qt::blue));
  const QByteArray html = "<html><body><p><img src=\"pic.png\"></p></body></html>";
  const std::string a = ScriviFile(dir, "a/r.html", html);
  const std::string b = ScriviFile(dir, "b/r.html", html);

  // Two files from two folders, each with its own picture of one name.
  TextControl d;
  ASSERT_EQ(d.Carica(a, PosizioneCaricamento::Sostituisci, FormatoDocumento::Html), EsitoTesto::Ok);
  d.CursoreAllaFine();
  // The second load is added to the same document, and both pages name their image "pic.png". If
  // images were kept under that bare name, the two pictures could not both be found.
  ASSERT_EQ(d.Carica(b, PosizioneCaricamento::AlCursore, FormatoDocumento::Html), EsitoTesto::Ok);
  std::vector<QColor> colori;
  for (QTextBlock bl = d.Documento().begin(); bl.isValid(); bl = bl.next())
    for (auto it = bl.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (!f.isImageFormat()) continue;
      const QVariant r =
          d.Documento().resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
      const QImage im = r.value<QImage>();
      // A picture that was not found is recorded as an invalid colour, so the test fails on the
      // comparison instead of reading a pixel of a null image.
      colori.push_back(im.isNull() ? QColor() : im.pixelColor(0, 0));
    }
  ASSERT_EQ(colori.size(), 2u);
  EXPECT_EQ(colori[0], QColor(Qt::red));
  EXPECT_EQ(colori[1], QColor(Qt::blue));
}

TEST(TextControl, NestedTables) {
  TextControl d;
  d.InserisciTesto("x\r\n");
  const int esterna = d.InserisciTabella(2, 2, false);
  ASSERT_EQ(d.CursoreInCella(esterna, 2, 2), EsitoTesto::Ok);
  // The caret is in a cell of the outer table, and passing true lets the new table be nested
  // there.
  const int interna = d.InserisciTabella(2, 3, true);
  ASSERT_GT(interna, 0);
  EXPECT_EQ(d.TabellaAlCursore(), interna);
  d.ImpostaTestoCella(interna, 1, 1, "i11");
  d.ImpostaTestoCella(interna, 2, 3, "i23");
  d.ImpostaTestoCella(esterna, 1, 1, "e11");

  // Selecting the table at the caret takes the inner one, whole.
  ASSERT_EQ(d.CursoreInCella(interna, 1, 2), EsitoTesto::Ok);
  SelectCurrentTable(d);
  std::string sel = d.TestoSelezionato();
  EXPECT_NE(sel.find("i11"), std::string::npos) << sel;
  EXPECT_NE(sel.find("i23"), std::string::npos) << sel;
  EXPECT_EQ(sel.find("e11"), std::string::npos) << sel;
  // From the outer table's own cell it takes the outer one.
  ASSERT_EQ(d.CursoreInCella(esterna, 1, 1), EsitoTesto::Ok);
  EXPECT_EQ(d.TabellaAlCursore(), esterna);
  SelectCurrentTable(d);
  sel = d.TestoSelezionato();
  EXPECT_NE(sel.find("e11"), std::string::npos) << sel;
  EXPECT_NE(sel.find("i23"), std::string::npos) << sel;

  // Styling the inner table leaves the outer one alone, and the other way round.
  StyleReportTable(d, 0x00FF00, 1, interna);
  QTextCursor c(&d.Documento());
  c.setPosition(d.InizioCella(interna, 1, 1) - 1);
  QTextTable* ti = c.currentTable();
  ASSERT_TRUE(ti);
  // For a nested table Qt gives the enclosing table as the parent frame. The cast yields null if
  // the inner table had ended up outside the outer one.
  QTextTable* te = qobject_cast<QTextTable*>(ti->parentFrame());
  ASSERT_TRUE(te);
  EXPECT_EQ(ti->cellAt(0, 0).format().toTableCellFormat().background().color(), QColor(0, 255, 0));
  EXPECT_EQ(te->cellAt(0, 0).format().toTableCellFormat().background().style(), Qt::NoBrush);
  // The outer table is styled after the inner one, so a pass that also reached nested cells would
  // turn the inner green heading blue.
  StyleReportTable(d, 0x0000FF, 1, esterna);
  EXPECT_EQ(te->cellAt(0, 0).format().toTableCellFormat().background().color(), QColor(0, 0, 255));
  EXPECT_EQ(ti->cellAt(0, 0).format().toTableCellFormat().background().color(), QColor(0, 255, 0));
  // Row 1 of the inner table stays centred though its cell is in the outer table's row 2.
  EXPECT_TRUE(ti->cellAt(0, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(te->cellAt(1, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight);
  EXPECT_EQ(d.TestoCella(interna, 2, 3), "i23");

  // Deleting the outer table takes the inner one with it.
  ASSERT_EQ(d.EliminaTabella(esterna), EsitoTesto::Ok);
  EXPECT_EQ(d.Righe(interna), 0);
  EXPECT_EQ(d.InserisciTabella(1, 1, false, interna), interna);
}

TEST(TextControl, CellWidthIsSetPerCell) {
  TextControl d;
  const int t = d.InserisciTabella(3, 3, false);
  // Qt stores widths per column, so the constraints are read afresh after each change to see what
  // the cell widths add up to.
  const auto larghezze = [&] {
    QTextCursor c(&d.Documento());
    c.setPosition(d.InizioCella(t, 1, 1) - 1);
    return c.currentTable()->format().columnWidthConstraints();
  };
  // Row 1's cells at 3 cm: the columns take that width.
  for (int c = 1; c <= 3; ++c)
    ASSERT_EQ(d.ImpostaAttributoCella(t, 1, c, AttributoCella::Larghezza, 1701), EsitoTesto::Ok);
  ASSERT_EQ(larghezze().size(), 3);
  for (const QTextLength& l : larghezze()) {
    EXPECT_EQ(l.type(), QTextLength::FixedLength);
    EXPECT_NEAR(l.rawValue(), DaTwipCm(1701), 1e-9);
  }
  // A narrower cell further down its column does not squeeze the cell above.
  ASSERT_EQ(d.ImpostaAttributoCella(t, 3, 2, AttributoCella::Larghezza, 567), EsitoTesto::Ok);
  EXPECT_NEAR(larghezze()[1].rawValue(), DaTwipCm(1701), 1e-9);
  // A wider one widens its column only.
  ASSERT_EQ(d.ImpostaAttributoCella(t, 2, 3, AttributoCella::Larghezza, 2268), EsitoTesto::Ok);
  EXPECT_NEAR(larghezze()[2].rawValue(), DaTwipCm(2268), 1e-9);
  EXPECT_NEAR(larghezze()[0].rawValue(), DaTwipCm(1701), 1e-9);
  // Row 0 sets a column's every cell.
  ASSERT_EQ(d.ImpostaAttributoCella(t, 0, 1, AttributoCella::Larghezza, 1134), EsitoTesto::Ok);
  EXPECT_NEAR(larghezze()[0].rawValue(), DaTwipCm(1134), 1e-9);
  EXPECT_EQ(d.ImpostaAttributoCella(t, 4, 1, AttributoCella::Larghezza, 567),
            EsitoTesto::CellaFuori);
  EXPECT_EQ(d.ImpostaAttributoCella(t, 1, 1, AttributoCella::Larghezza, -1),
            EsitoTesto::ValoreFuori);
  EXPECT_NEAR(larghezze()[0].rawValue(), DaTwipCm(1134), 1e-9);
}

TEST(TextControl, HeadingAfterPageBreakRecordsItsPage) {
  // Starting without an index shows that adding a heading creates one; the reset at the end leaves
  // none behind for other tests.
  IndiceRelazione().reset();
  TextControl d;
  // The report is written in bulk mode, and the pages are read after the return to normal mode.
  // The heading after the page break must still be recorded on page 2.
  d.ImpostaModoAggiornamento(kModoMassivo);
  AppendFormattedText(d, "First\r\n", true, false, 0, 0, 0);
  AddReportHeading(d, "First", 0);
  d.InterruzionePagina();
  AppendFormattedText(d, "Second\r\n", true, false, 0, 0, 0);
  AddReportHeading(d, "Second", 0);
  d.ImpostaModoAggiornamento(kModoNormale);
  ASSERT_TRUE(IndiceRelazione());
  EXPECT_EQ(IndiceRelazione()->GetPagina(1), "1");
  EXPECT_EQ(IndiceRelazione()->GetPagina(2), "2");
  d.SelezionaCampo(IndiceRelazione()->GetFieldID(2));
  // The recorded page is checked against the layout by asking where the second heading's field
  // stands; PaginaDi takes a position counted from 0, hence the -1.
  EXPECT_EQ(d.PaginaDi(d.InizioCampo() - 1), 2);
  // Writing the report in this way leaves no undo steps in the document.
  EXPECT_FALSE(d.Documento().isUndoAvailable());
  IndiceRelazione().reset();
}

}  // namespace
}  // namespace vardo

#include "platform/text_control.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>

#include "model/porta_utente.h"
#include "report/class_indice.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

TEST(TextControl, FieldsInDocumentOrderThroughTables) {
  TextControl d;
  d.InserisciTesto("a ");
  ASSERT_TRUE(d.InserisciCampo("uno"));
  const int f1 = d.CampoCorrente();
  d.InserisciTesto("\r\n");
  const int t = d.InserisciTabella(2, 2, false);
  ASSERT_EQ(d.CursoreInCella(t, 1, 2), EsitoTesto::Ok);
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
  EXPECT_EQ(d.ImpostaTipoCampo(TipoCampo::Segnalibro), EsitoTesto::CampoIgnoto);
}

TEST(TextControl, BookmarksAndLinksSurviveHtml) {
  TextControl d;
  d.InserisciTesto("Title\r\n");
  d.InserisciCampo("");
  d.ImpostaTipoCampo(TipoCampo::Segnalibro);
  d.ImpostaNomeCollegamento("Chapter 1");
  d.InserisciTesto("\r\n");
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
  const int b = e.CampoSuccessivo(0, static_cast<int>(TipoCampo::Segnalibro));
  const int l = e.CampoSuccessivo(0, static_cast<int>(TipoCampo::Collegamento));
  ASSERT_GT(b, 0);
  ASSERT_GT(l, 0);
  e.SelezionaCampo(l);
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
  EXPECT_EQ(d.InserisciTabella(2, 2, false, 7), 7);
  EXPECT_EQ(d.InserisciTabella(2, 2, false, 7), 0);
  EXPECT_EQ(d.InserisciTabella(1, 1, false), 1);
  EXPECT_EQ(d.InserisciTabella(1, 1, false), 2);
  EXPECT_EQ(d.InserisciTabella(0, 3, false), 0);
  EXPECT_EQ(d.ImpostaTestoCella(7, 3, 1, "x"), EsitoTesto::CellaFuori);
  EXPECT_EQ(d.ImpostaTestoCella(9, 1, 1, "x"), EsitoTesto::TabellaIgnota);
  EXPECT_EQ(d.ImpostaAttributoCella(7, 0, 3, AttributoCella::Bordo, 1), EsitoTesto::CellaFuori);
  EXPECT_EQ(d.ImpostaTabulazione(15, 100, TipoTabulazione::Sinistra), EsitoTesto::TabulazioneFuori);
  EXPECT_EQ(d.SelezionaCampo(42), EsitoTesto::CampoIgnoto);
  EXPECT_EQ(d.ImpostaPagina(kLarghezzaA4, kAltezzaA4, {6000, 5906, 1000, 1000}),
            EsitoTesto::PaginaSenzaCorpo);
  EXPECT_EQ(d.Margini().sinistro, 1134);

  const QString prima = d.Documento().toHtml();
  EXPECT_EQ(d.Carica("/nonexistent/r.html", PosizioneCaricamento::Sostituisci,
                     FormatoDocumento::Html), EsitoTesto::FileIllegibile);
  EXPECT_EQ(d.Carica("/nonexistent/r.docx", PosizioneCaricamento::AlCursore,
                     FormatoDocumento::Docx), EsitoTesto::FormatoNonDisponibile);
  EXPECT_EQ(porta.messaggi.size(), 2u);
  EXPECT_EQ(d.Documento().toHtml(), prima);
}

TEST(TextControl, ReportHelpersOnTheDocument) {
  TextControl d;
  ASSERT_EQ(SetTabStops(d, {{1.0f, 1}, {2.0f, 2}, {3.0f, 3}}), EsitoTesto::Ok);
  EXPECT_DOUBLE_EQ(d.PosizioneTabulazione(2), 1134.0);
  for (int t = 4; t <= kNumeroTabulazioni; ++t) EXPECT_EQ(d.PosizioneTabulazione(t), 0.0);
  EXPECT_EQ(d.Documento().lastBlock().blockFormat().tabPositions().size(), 3);

  for (int righe : {1, 3}) {
    d.CursoreAllaFine();
    const int t = d.InserisciTabella(righe, 2, false);
    StyleReportTable(d, 0xFF0000, 1, t);
    EXPECT_TRUE(d.TestoSemplice().endsWith("  "));
    EXPECT_EQ(d.TabellaAlCursore(), 0);
    QTextTable* tab = nullptr;
    QTextCursor c(&d.Documento());
    c.setPosition(d.InizioCella(t, 1, 1) - 1);
    tab = c.currentTable();
    ASSERT_TRUE(tab);
    const auto f1 = tab->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(f1.background().color(), QColor(255, 0, 0));
    EXPECT_EQ(f1.topBorder(), 1);
    EXPECT_TRUE(tab->cellAt(0, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignHCenter);
    if (righe == 3) {
      const auto f3 = tab->cellAt(2, 1).format().toTableCellFormat();
      EXPECT_EQ(f3.background().style(), Qt::NoBrush);
      EXPECT_TRUE(tab->cellAt(2, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight);
    }
  }
}

TEST(TextControl, HeadingAfterPageBreakRecordsItsPage) {
  IndiceRelazione().reset();
  TextControl d;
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
  EXPECT_EQ(d.PaginaDi(d.InizioCampo() - 1), 2);
  EXPECT_FALSE(d.Documento().isUndoAvailable());
  IndiceRelazione().reset();
}

}  // namespace
}  // namespace vardo

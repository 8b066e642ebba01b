/*
 * Builds short report documents, paints single pages into images and checks by pixel that rules,
 * header, footer and page number fall where they belong. The expected places come from the
 * document's own margins and distances, converted from twips, so they follow the page layout. Both
 * tests search the image for a dark row with the same helper, which tells a rule from a line of
 * text. The report index is global, so the first test resets it before and after its work.
 */
#include "platform/disegna_pagina_relazione.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "platform/text_control.h"
#include "report/class_indice.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// Rows of the band [y0, y1) holding a dark line across most of the body width.
int RigaScura(const QImage& im, int y0, int y1, int x0, int x1) {
  for (int y = y0; y < y1; ++y) {
    int scuri = 0;
    for (int x = x0; x < x1; ++x) scuri += qGray(im.pixel(x, y)) < 128;
    // Over a width of 600 pixels at least 541 must be dark. Text leaves gaps between its letters
    // and stays below that, so only a rule counts.
    if (scuri > (x1 - x0) * 9 / 10) return y;
  }
  return -1;
}

TEST(ReportPage, HeaderFooterAndPageNumberOnEachPage) {
  // Entries left in the global index would shift entry 2, which is read below.
  IndiceRelazione().reset();
  TextControl d;
  d.AbilitaIntestazioni(5);
  d.SelezionaParte(ParteDocumento::Intestazione);
  d.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  d.InserisciTesto("Slope stability report");
  d.SelezionaParte(ParteDocumento::PiePagina);
  d.ImpostaAllineamento(AllineamentoParagrafo::Destra);
  d.InserisciTesto("Pag ");
  // The field goes in with the text "0" and is then made a page number, so what is painted depends
  // on the page.
  d.InserisciCampo("0");
  d.ImpostaTipoCampo(TipoCampo::NumeroPagina);
  // Text goes to the part selected last; without this line the report would be written into the
  // footer.
  d.SelezionaParte(ParteDocumento::Corpo);

  AppendFormattedText(d, "1. Data\r\n", true, false, 0, 0, 0);
  AddReportHeading(d, "Data", 0);
  AppendFormattedText(d, "Three soils, one surface.\r\n", false, false, 0, 0, 0);
  const int t = d.InserisciTabella(3, 3, false);
  const char* celle[3][3] = {
      {"Soil", "c\n(kPa)", "phi\n(deg)"}, {"A", "10.0", "30.0"}, {"B", "5.0", "28.5"}};
  // Table rows and columns count from 1, the array from 0.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) d.ImpostaTestoCella(t, r + 1, c + 1, celle[r][c]);
  StyleReportTable(d, 0xC0C0C0, 1, t);
  AppendFormattedText(d, "\r\n", false, false, 0, 0, 0);
  d.InterruzionePagina();
  AppendFormattedText(d, "2. Results\r\n", true, false, 0, 0, 0);
  AddReportHeading(d, "Results", 0);
  // Printed after both headings are registered. Entry 2 is "Results", which the page break has put
  // on page 2.
  IndiceRelazione()->StampaIndice(d, "Contents");
  ASSERT_EQ(IndiceRelazione()->GetPagina(2), "2");
  ASSERT_GE(d.NumeroPagine(), 3);

  const double scala = 1.0;
  const int w = static_cast<int>(DaTwipCm(d.LarghezzaPagina()));
  const int h = static_cast<int>(DaTwipCm(d.AltezzaPagina()));
  // Moved 2 pixels inwards at both ends, so rounding from twips cannot carry the scan past the end
  // of a rule.
  const int x0 = static_cast<int>(DaTwipCm(d.Margini().sinistro)) + 2;
  const int x1 = w - static_cast<int>(DaTwipCm(d.Margini().destro)) - 2;
  const int testa = static_cast<int>(DaTwipCm(d.DistanzaParte(ParteDocumento::Intestazione)));
  // The header distance counts from the top edge of the page, the footer distance from the bottom
  // edge.
  const int piede = h - static_cast<int>(DaTwipCm(d.DistanzaParte(ParteDocumento::PiePagina)));
  QImage numeri[2];
  for (int pagina : {1, 2}) {
    QImage im(w, h, QImage::Format_RGB32);
    // Grey at first, so the white corner checked below proves that the page background was
    // painted.
    im.fill(Qt::gray);
    {
      // The inner block ends the painter before the image is saved and read.
      QPainter p(&im);
      // Smoothing could spread a thin rule over two grey rows, neither dark enough for RigaScura.
      p.setRenderHint(QPainter::Antialiasing, false);
      DisegnaPaginaRelazione(d, pagina, p, scala);
    }
    SalvaScreenshot(im, QString("report-document-page-%1").arg(pagina));
    EXPECT_EQ(im.pixel(2, 2), qRgb(255, 255, 255));
    // The rule below the header and the one above the footer, each within the margin.
    const int sottoTesta = RigaScura(im, testa, testa + 60, x0, x1);
    // Also fails on -1, the answer when no row is found.
    EXPECT_GT(sottoTesta, testa) << pagina;
    const int sopraPiede = RigaScura(im, piede - 60, piede, x0, x1);
    EXPECT_GT(sopraPiede, 0) << pagina;
    // The number stands at the right end of the footer line.
    numeri[pagina - 1] = im.copy(x1 - 30, sopraPiede + 3, 30, piede - sopraPiede - 3);
    // The strip starts 3 rows below the rule, so the rule's own pixels are not taken for digits.
    int scuri = 0;
    for (int y = 0; y < numeri[pagina - 1].height(); ++y)
      for (int x = 0; x < numeri[pagina - 1].width(); ++x)
        scuri += qGray(numeri[pagina - 1].pixel(x, y)) < 128;
    EXPECT_GT(scuri, 5) << pagina;
  }
  // Both pages share one footer text, so the strips can differ only through the page number.
  EXPECT_NE(numeri[0], numeri[1]);
  IndiceRelazione().reset();
}

TEST(ReportPage, RulesAboveAndBelowParagraphs) {
  const auto pagina = [](TextControl& d) {
    QImage im(static_cast<int>(DaTwipCm(d.LarghezzaPagina())),
              static_cast<int>(DaTwipCm(d.AltezzaPagina())), QImage::Format_RGB32);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing, false);
    DisegnaPaginaRelazione(d, 1, p, 1.0);
    return im;
  };
  TextControl d;
  d.InserisciTesto("Intro\r\nTitle");
  // The width the reports pass, 1/567 cm, still shows as a rule.
  d.ImpostaCornice(kCorniceSopra | kCorniceSotto, 1);
  d.InserisciTesto("\r\n");
  // Taken off for the new paragraph, so that only the title carries rules.
  d.ImpostaCornice(kTogliCorniceSopra | kTogliCorniceSotto, 1);
  d.InserisciTesto("Body");

  QTextDocument& doc = d.Documento();
  // Blocks count from 0, so the title is number 1. The rectangle is relative to the document,
  // hence the top margin y0 added in the checks.
  const QRectF titolo = doc.documentLayout()->blockBoundingRect(doc.findBlockByNumber(1));
  const int x0 = static_cast<int>(DaTwipCm(d.Margini().sinistro)) + 2;
  const int x1 = static_cast<int>(DaTwipCm(d.LarghezzaPagina() - d.Margini().destro)) - 2;
  const int y0 = static_cast<int>(DaTwipCm(d.Margini().superiore));
  const QImage im = pagina(d);
  // The search is split at the title's centre, because a single scan would stop at the upper rule
  // and never reach the lower one.
  const int sopra = RigaScura(im, y0, y0 + static_cast<int>(titolo.center().y()), x0, x1);
  const int sotto = RigaScura(im, y0 + static_cast<int>(titolo.center().y()), y0 + 200, x0, x1);
  EXPECT_NEAR(sopra, y0 + titolo.top(), 2);
  EXPECT_NEAR(sotto, y0 + titolo.bottom(), 2);

  // Without the rules the body has no line across it.
  QTextCursor c(doc.findBlockByNumber(1));
  // The frame applies at the cursor, which has to go back from "Body" to the title first.
  d.ImpostaCursore(c.position());
  d.ImpostaCornice(kTogliCorniceSopra | kTogliCorniceSotto, 1);
  EXPECT_EQ(RigaScura(pagina(d), y0, y0 + 200, x0, x1), -1);
}

}  // namespace
}  // namespace vardo

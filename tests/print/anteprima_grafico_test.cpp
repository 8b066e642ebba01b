// The chart print preview: it draws the chart it is handed, prints it on the current printer and
// closes, and keeps its view filling the window.
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QToolBar>

#include "grafici_fixture.h"
#include "print/frm_preview.h"

namespace vardo {
namespace {

class ChartPreview : public StampaTest {
 protected:
  void SetUp() override {
    StampaTest::SetUp();
    GrigliaGrafico g(3, 2);
    for (int r = 1; r <= 3; ++r) {
      // Columns go in pairs of x and y, so this is one series through (1, 1), (2, 4) and (3, 9).
      g.Imposta(r, 1, r);
      g.Imposta(r, 2, r * r);
    }
    grafico_.ImpostaTitolo("Prova");
    grafico_.ImpostaDati(g);
    grafico_.resize(600, 400);
    grafico_.show();
    QApplication::processEvents();
  }
  Chart grafico_;
};

TEST_F(ChartPreview, DrawsThePageAndFillsTheWindow) {
  // QPointer turns null when the window is deleted, so the last check can see the deletion without
  // touching a dangling pointer.
  QPointer<frm_Preview> f = new frm_Preview(grafico_);
  f->show();
  QApplication::processEvents();
  EXPECT_EQ(f->windowTitle(), "Print preview");
  for (const QSize& s : {QSize(900, 700), QSize(500, 420)}) {
    f->resize(s);
    QApplication::processEvents();
    const QRect vista = f->PrintPreview->geometry();
    EXPECT_EQ(vista.left(), 0);
    EXPECT_EQ(vista.top(), f->CommandBars1->height());
    EXPECT_EQ(vista.width(), s.width());
    // QRect::bottom() is top + height - 1, so a view that reaches the edge of a window 700 pixels
    // high ends at 699.
    EXPECT_EQ(vista.bottom(), s.height() - 1);
  }
  f->resize(800, 700);
  f->PrintPreview->fitInView();
  QApplication::processEvents();
  EXPECT_EQ(f->PrintPreview->pageCount(), 1);
  EXPECT_EQ(f->PrintPreview->orientation(), QPageLayout::Landscape);
  // The chart's line is drawn on the page: a dark pixel inside the view.
  const QImage vista = f->PrintPreview->grab().toImage();
  int scuri = 0;
  // Every second pixel in both directions, about a quarter of the view, is enough to find the
  // line.
  for (int y = 0; y < vista.height(); y += 2)
    for (int x = 0; x < vista.width(); x += 2) scuri += qGray(vista.pixel(x, y)) < 80;
  EXPECT_GT(scuri, 20);
  SalvaScreenshot(*f, "chart-print-preview");
  f->RichiestaChiusura();
  // A deleteLater() waits in the event queue; sending the deferred deletes here carries it out
  // before the null check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

TEST_F(ChartPreview, PrintsOnTheCurrentPrinterAndCloses) {
  InstallaCatalogoFinto({});
  filePdf_ = cartella_.filePath("anteprima.pdf").toStdString();
  QPointer<frm_Preview> f = new frm_Preview(grafico_);
  f->show();
  QApplication::processEvents();
  bool nascosta = false;
  // The file name is asked for while the print is under way, so this answer can record whether the
  // preview is hidden by then.
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) {
    nascosta = !f->isVisible();
    return filePdf_;
  });
  f->RichiestaStampa();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(nascosta);
  EXPECT_TRUE(f.isNull());
  EXPECT_TRUE(risposte_.messaggi.empty());
  const QString info = Esegui("pdfinfo", {QString::fromStdString(filePdf_)});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts")))
      << info.toStdString();
  // The sheet is A4 on its side, yet the printer's own setting reads 1, upright, after the print.
  EXPECT_EQ(stampanteCorrente().Orientamento(), 1);
}

}  // namespace
}  // namespace vardo

#pragma once
// The chart print preview: a window of its own for each use, hosting the print-preview view
// that pages, zooms and draws the chart it is handed (on the current printer's landscape page).
// Its close command unloads it; its print command hides it, prints the page on the current
// printer and unloads it.
#include <QDialog>

class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace vardo {

class Chart;

class frm_Preview : public QDialog {
  Q_OBJECT
 public:
  frm_Preview(Chart& grafico, QWidget* parent = nullptr);
  ~frm_Preview() override;

  // The preview's two requests.
  void RichiestaChiusura();
  void RichiestaStampa();

  QPrintPreviewWidget* PrintPreview = nullptr;
  QToolBar* CommandBars1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Form_Resize();
  bool DisegnaPagina(QPrinter* stampante);

  Chart& grafico_;
  QPrinter* pagina_ = nullptr;  // the preview's own printer, which only lays the page out
};

// A new preview of the chart, shown modally; it has unloaded itself when this returns.
void MostraAnteprimaGrafico(Chart& grafico, QWidget* parent);

}  // namespace vardo

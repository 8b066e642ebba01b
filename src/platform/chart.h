#pragma once
// The program's XY chart: series from a data grid of column pairs, drawn as lines with point
// markers, with a title, axis titles and the legend at the bottom (in as many rows as its texts
// need, none cut). It tells the window which
// point was picked (the series' first column and the row) and when the right button was
// pressed, and it captures, copies, prints and exports its picture. The charting library
// behind it stays inside this adapter.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "platform/griglia_grafico.h"

class QPainter;
class QPrinter;
class QRectF;

namespace vardo {

class Chart : public QWidget {
  Q_OBJECT
 public:
  explicit Chart(QWidget* parent = nullptr);
  ~Chart() override;

  // The grid becomes the chart's data: one series per column pair, a row with both cells set
  // one point; a series without points still has its legend entry. The legend texts and
  // titles already given stay.
  void ImpostaDati(const GrigliaGrafico& griglia);
  const GrigliaGrafico& Dati() const { return griglia_; }
  // Series of the chart, one per column pair, with or without points.
  int SerieDisegnate() const;

  void ImpostaTitolo(const std::string& titolo);
  std::string Titolo() const;
  void ImpostaTitoloAsseX(const std::string& titolo);
  void ImpostaTitoloAsseY(const std::string& titolo);
  std::string TitoloAsseX() const;
  std::string TitoloAsseY() const;
  void MostraValoriAsseY(bool mostra);
  // Every value cell is plotted times this factor (1 until set), so that a grid of reduced
  // values reads in true values on the axis; the grid and the picked points stay as given.
  void ImpostaScalaValoriY(double scala);
  bool ValoriAsseYVisibili() const;
  // The legend text of the series whose first column is given; empty: "Series n".
  void ImpostaLegenda(int primaColonna, const std::string& testo);
  std::string Legenda(int primaColonna) const;
  // The legend entry shown for a series; empty when the series is not drawn.
  std::string LegendaMostrata(int primaColonna) const;
  // The colour of the series whose first column is given; an invalid colour: the kit's own.
  void ImpostaColore(int primaColonna, const QColor& colore);
  QColor Colore(int primaColonna) const;

  // A left press near a point: the series' first column and the point's row.
  std::function<void(int colonna, int riga)> PuntoSelezionato;
  // A right press anywhere on the chart, at the global position of the pointer.
  std::function<void(const QPoint& globale)> TastoDestro;

  // Where a point lies in this widget's coordinates; nothing when the cell pair gives none.
  std::optional<QPoint> PosizionePunto(int colonna, int riga) const;

  // The chart's look as a picture of its size.
  QImage Cattura();
  // The picture on the clipboard; false with the reason when the clipboard did not take it.
  static bool CopiaAppunti(const QImage& immagine, std::string& errore);
  // Prints the picture on one page of the printer at the page origin, at the size it has on
  // screen (shrunk to the page when larger); false with the reason when printing failed.
  static bool StampaImmagine(QPrinter& stampante, const QImage& immagine, std::string& errore);
  // Draws the chart into the area of a painter (the preview's and the printer's pages).
  void Disegna(QPainter& pittore, const QRectF& area);

  // Asks once, through the save dialog, for a PNG picture or a CSV of the plotted data (each
  // value column multiplied by `fattoreValori`, so that the file holds the true values) and
  // writes the one chosen: a name ending in ".csv" gets the data, any other the picture. The
  // file is replaced whole or not at all. A cancelled dialog writes nothing and returns false;
  // a failed write is told to the user.
  bool Esporta(const QImage& immagine, double fattoreValori, const std::string& nomeProposto,
               QWidget* parent);
  // The CSV text of the grid as Esporta writes it.
  std::string TestoCsv(double fattoreValori) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  class Vista;
  class Dettagli;
  void Ricostruisci();
  void CollocaLegenda();
  void Premuto(const QPoint& posizione, Qt::MouseButton tasto, const QPoint& globale);

  GrigliaGrafico griglia_;
  std::map<int, std::string> legende_;
  std::map<int, QColor> colori_;
  std::unique_ptr<Dettagli> d_;
};

// Text ids of the chart's messages.
inline constexpr int32_t kTestoGraficoNonEsportato = 96300;
inline constexpr int32_t kTestoGraficoNonCopiato = 96301;
inline constexpr int32_t kTestoSerie = 96302;
inline constexpr int32_t kTestoGraficoNonStampato = 96303;

}  // namespace vardo

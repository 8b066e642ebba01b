/*
 * Plots pairs of grid columns as line series on shared axes, with a legend that is laid out here,
 * and copies, prints or exports the result. New data, a new Y scale or a new colour rebuilds the
 * series from griglia_; titles and legend texts change the existing objects. Beside each Qt series
 * the grid rows of its points are kept, which lets a click on the plot be traced back to a grid
 * cell. Copying, printing and PNG export take a ready image, Disegna renders the live view, and
 * the CSV text is read from the grid itself.
 */
#include "platform/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "model/file_atomico.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/dialoghi_file.h"

namespace vardo {

namespace {

constexpr double kRaggioScelta = 12.0;  // pixels around a point that pick it
constexpr double kDpiSchermo = 96.0;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Fifteen significant digits keep 0.1 as "0.1", where seventeen would show its binary remainder.
// The longest result, such as -1.23456789012345e-308, has 22 characters and fits the buffer.
std::string Numero(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// A quote inside the text is doubled, as CSV readers expect: a"b becomes "a""b". Commas need no
// more than the outer quotes.
std::string Virgolettato(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

}  // namespace

// Hands mouse presses to the owning Chart instead of to the graphics scene. The Chart must be an
// ancestor of the viewport for mapTo to work, which the layout in its constructor ensures.
class Chart::Vista : public QChartView {
 public:
  Vista(QChart* grafico, Chart& padrone) : QChartView(grafico), padrone_(padrone) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The event is in viewport coordinates; Premuto compares it with PosizionePunto, which answers
    // in the Chart's own.
    const QPoint p = viewport()->mapTo(&padrone_, e->position().toPoint());
    padrone_.Premuto(p, e->button(), e->globalPosition().toPoint());
    e->accept();
  }
  // The right press has already been reported through Premuto; accepting here keeps a second menu
  // request from reaching the parent widgets.
  void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }

 private:
  Chart& padrone_;
};

constexpr int kMargineLegenda = 8;

// The legend under the plot: a coloured square and the text of each series, in as many rows as
// the width needs, each row centred.
class LegendaScena : public QGraphicsItem {
 public:
  struct Voce {
    QColor colore;
    QString testo;
  };
  explicit LegendaScena(QGraphicsItem* genitore) : QGraphicsItem(genitore) {}

  // Lays the entries out in the width; returns the height taken.
  double Disponi(std::vector<Voce> voci, double larghezza) {
    // Qt needs this call before the bounding rectangle changes, or the old area may stay painted.
    prepareGeometryChange();
    voci_ = std::move(voci);
    posizioni_.clear();
    const QFontMetricsF m(font_);
    const double alto = m.height() + 4, lato = m.height() * 0.7, passo = m.height();
    std::vector<std::pair<std::size_t, double>> riga;  // entry, its width
    double x = 0, y = 0;
    // Closes the current row: centres it, stores its positions and moves y down. Each width
    // includes a trailing gap, so the last one is taken off before centring. Rows close in entry
    // order, which keeps posizioni_[i] in step with voci_[i].
    auto chiudi = [&] {
      double usata = 0;
      for (const auto& [i, w] : riga) usata += w;
      usata -= riga.empty() ? 0 : passo;
      // A row wider than the space starts at the left edge, not at a negative position.
      double inizio = std::max(0.0, (larghezza - usata) / 2);
      for (const auto& [i, w] : riga) {
        posizioni_.push_back({inizio, y});
        inizio += w;
      }
      riga.clear();
      y += alto;
    };
    for (std::size_t i = 0; i < voci_.size(); ++i) {
      const double w = lato + 4 + m.horizontalAdvance(voci_[i].testo) + passo;
      // The gap after the last entry does not count. With a gap of 10, two entries of 60 fit a
      // width of 110, since 60 + 60 - 10 is not more than 110. An entry too wide by itself still
      // gets a row, because an empty row is not closed.
      if (!riga.empty() && x + w - passo > larghezza) {
        chiudi();
        x = 0;
      }
      riga.emplace_back(i, w);
      x += w;
    }
    if (!riga.empty()) chiudi();
    larghezza_ = larghezza;
    altezza_ = y;
    return y;
  }

  QRectF boundingRect() const override { return QRectF(0, 0, larghezza_, altezza_); }
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    const QFontMetricsF m(font_);
    // Must match the square's side used in Disponi, or the texts would no longer fit the widths
    // measured there.
    const double lato = m.height() * 0.7;
    p->setFont(font_);
    for (std::size_t i = 0; i < voci_.size() && i < posizioni_.size(); ++i) {
      const QPointF o = posizioni_[i];
      // A row is 4 taller than its text, hence 2 above; the square is centred on the text's
      // height.
      const QRectF quadro(o.x(), o.y() + (m.height() - lato) / 2 + 2, lato, lato);
      p->fillRect(quadro, voci_[i].colore);
      p->setPen(QColor(60, 60, 60));
      p->drawRect(quadro);
      // drawText takes the baseline, so the ascent is added to the top of the text.
      p->drawText(QPointF(o.x() + lato + 4, o.y() + 2 + m.ascent()), voci_[i].testo);
    }
  }
  const std::vector<Voce>& Voci() const { return voci_; }

 private:
  QFont font_;
  std::vector<Voce> voci_;
  std::vector<QPointF> posizioni_;
  double larghezza_ = 0, altezza_ = 0;
};

// One drawn series: its first column, its Qt series and the grid row of each point.
struct SerieDisegnata {
  int colonna = 0;
  QLineSeries* serie = nullptr;
  // Entry i belongs to point i of the series; rows that were not plotted are absent, so an index
  // here is not a row number.
  std::vector<int> righe;
};

class Chart::Dettagli {
 public:
  // The raw pointers are owned by Qt: the view owns the chart, and the chart its axes, series and
  // legend item.
  QChart* grafico = nullptr;
  Vista* vista = nullptr;
  QValueAxis* asseX = nullptr;
  QValueAxis* asseY = nullptr;
  bool valoriY = true;
  double scalaY = 1.0;
  LegendaScena* legenda = nullptr;
  std::vector<SerieDisegnata> serie;
};

Chart::Chart(QWidget* parent) : QWidget(parent), d_(std::make_unique<Dettagli>()) {
  d_->grafico = new QChart();
  // The chart's own legend keeps to one row and cuts its texts: ours wraps into rows.
  d_->grafico->legend()->hide();
  d_->legenda = new LegendaScena(d_->grafico);
  // The legend is placed by hand, so it has to follow when the chart gets another size.
  connect(d_->grafico, &QGraphicsWidget::geometryChanged, this, [this] { CollocaLegenda(); });
  d_->grafico->setBackgroundRoundness(0);
  d_->asseX = new QValueAxis();
  d_->asseY = new QValueAxis();
  d_->grafico->addAxis(d_->asseX, Qt::AlignBottom);
  d_->grafico->addAxis(d_->asseY, Qt::AlignLeft);
  d_->vista = new Vista(d_->grafico, *this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(d_->vista);
}

// Defined here because unique_ptr needs the full definition of Dettagli to delete it.
Chart::~Chart() = default;

void Chart::ImpostaDati(const GrigliaGrafico& griglia) {
  griglia_ = griglia;
  Ricostruisci();
}

// Builds all series anew, fits the axes to the points and places the legend last, since that reads
// the names and colours of the new series.
void Chart::Ricostruisci() {
  QChart* g = d_->grafico;
  // This deletes the series objects, so the list of pointers to them is emptied right after.
  g->removeAllSeries();
  d_->serie.clear();
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool primo = true;
  for (int k = 1; k <= griglia_.Serie(); ++k) {
    // Series k takes x from column 2k - 1 and y from the next: series 2 uses columns 3 and 4.
    const int colonna = 2 * k - 1;
    SerieDisegnata s;
    s.colonna = colonna;
    auto* serie = new QLineSeries();
    for (int r = 1; r <= griglia_.Righe(); ++r) {
      const std::optional<double> x = griglia_.Cella(r, colonna);
      std::optional<double> y = griglia_.Cella(r, colonna + 1);
      if (y) *y *= d_->scalaY;
      // Checked after scaling, so a value that overflows there is dropped too. The line then joins
      // the neighbours of the missing point. With row 3 blank, rows 1, 2 and 4 are plotted and
      // righe holds 1, 2, 4.
      if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) continue;
      serie->append(*x, *y);
      s.righe.push_back(r);
      // The first valid point sets both ends of the ranges; starting from 0 would force the origin
      // into every plot.
      if (primo) {
        xMin = xMax = *x;
        yMin = yMax = *y;
        primo = false;
      }
      xMin = std::min(xMin, *x);
      xMax = std::max(xMax, *x);
      yMin = std::min(yMin, *y);
      yMax = std::max(yMax, *y);
    }
    // A series without points keeps its legend entry.
    serie->setPointsVisible(true);
    serie->setName(Q(Legenda(colonna)));
    // A column without a colour gives an invalid one, and the chart's theme then chooses.
    if (const QColor c = Colore(colonna); c.isValid()) serie->setColor(c);
    // The series must be in the chart before the axes are attached to it.
    g->addSeries(serie);
    serie->attachAxis(d_->asseX);
    serie->attachAxis(d_->asseY);
    s.serie = serie;
    d_->serie.push_back(std::move(s));
  }
  // No valid point at all: the axes get the range 0 to 1 in place of an empty one.
  if (primo) {
    xMin = yMin = 0;
    xMax = yMax = 1;
  }
  // A little room round the points, so that the markers at the ends are whole.
  auto allarga = [](double& a, double& b) {
    // Five percent of the span on both sides. Equal ends have no span, so the value's size counts,
    // with at least 1: a lone 100 gives 95 to 105, a lone 0 gives -1 to 1.
    const double m = b - a > 0 ? (b - a) * 0.05 : std::max(1.0, std::fabs(a) * 0.05);
    a -= m;
    b += m;
  };
  allarga(xMin, xMax);
  allarga(yMin, yMax);
  d_->asseX->setRange(xMin, xMax);
  d_->asseY->setRange(yMin, yMax);
  // Rounds the range just set to even tick values, so it has to come after setRange.
  d_->asseX->applyNiceNumbers();
  d_->asseY->applyNiceNumbers();
  d_->asseY->setLabelsVisible(d_->valoriY);
  CollocaLegenda();
}

// Lays out the legend for the present width and reserves its height as the chart's bottom margin,
// so the plot ends above it. A height of 40.5 gives 41 + 16 = 57.
void Chart::CollocaLegenda() {
  QChart* g = d_->grafico;
  LegendaScena* l = d_->legenda;
  std::vector<LegendaScena::Voce> voci;
  for (const SerieDisegnata& v : d_->serie) voci.push_back({v.serie->color(), v.serie->name()});
  const double larghezza = g->size().width();
  const double altezza = l->Disponi(std::move(voci), larghezza - 2 * kMargineLegenda);
  QMargins m = g->margins();
  m.setBottom(static_cast<int>(std::ceil(altezza)) + 2 * kMargineLegenda);
  // Set only when different, since new margins make the chart lay itself out again and this method
  // also runs on its geometry changes.
  if (m != g->margins()) g->setMargins(m);
  l->setPos(kMargineLegenda, g->size().height() - altezza - kMargineLegenda);
}

void Chart::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  CollocaLegenda();
}

int Chart::SerieDisegnate() const { return static_cast<int>(d_->serie.size()); }

void Chart::ImpostaTitolo(const std::string& titolo) { d_->grafico->setTitle(Q(titolo)); }
std::string Chart::Titolo() const { return d_->grafico->title().toStdString(); }
void Chart::ImpostaTitoloAsseX(const std::string& titolo) { d_->asseX->setTitleText(Q(titolo)); }
void Chart::ImpostaTitoloAsseY(const std::string& titolo) { d_->asseY->setTitleText(Q(titolo)); }
std::string Chart::TitoloAsseX() const { return d_->asseX->titleText().toStdString(); }
std::string Chart::TitoloAsseY() const { return d_->asseY->titleText().toStdString(); }

void Chart::MostraValoriAsseY(bool mostra) {
  // Kept as well as applied, because Ricostruisci sets the labels' visibility again from it.
  d_->valoriY = mostra;
  d_->asseY->setLabelsVisible(mostra);
}
bool Chart::ValoriAsseYVisibili() const { return d_->valoriY; }

void Chart::ImpostaScalaValoriY(double scala) {
  // Zero, infinity and NaN fall back to 1, so the points stay finite and are not flattened to a
  // line.
  d_->scalaY = std::isfinite(scala) && scala != 0.0 ? scala : 1.0;
  Ricostruisci();
}

void Chart::ImpostaLegenda(int primaColonna, const std::string& testo) {
  legende_[primaColonna] = testo;
  // Renaming needs no rebuild, but a longer text may wrap differently, so the legend is placed
  // again.
  for (SerieDisegnata& s : d_->serie) {
    if (s.colonna == primaColonna) s.serie->setName(Q(Legenda(primaColonna)));
  }
  CollocaLegenda();
}

std::string Chart::Legenda(int primaColonna) const {
  const auto it = legende_.find(primaColonna);
  if (it != legende_.end() && !it->second.empty()) return it->second;
  // An unset or empty text falls back to the series number: column 3 gives (3 + 1) / 2 = 2.
  return TestoLingua(kTestoSerie, "Series") + " " + std::to_string((primaColonna + 1) / 2);
}

std::string Chart::LegendaMostrata(int primaColonna) const {
  for (const SerieDisegnata& s : d_->serie) {
    if (s.colonna == primaColonna) return s.serie->name().toStdString();
  }
  return {};
}

// Takes a series' first column and a grid row, and goes from the point's values to a chart
// position, then to the viewport and to this widget. The chart position is used as a scene
// position, which holds while the chart sits at the scene's origin. A row that was not plotted, or
// a second column, gives nullopt.
std::optional<QPoint> Chart::PosizionePunto(int colonna, int riga) const {
  for (const SerieDisegnata& s : d_->serie) {
    if (s.colonna != colonna) continue;
    for (std::size_t i = 0; i < s.righe.size(); ++i) {
      if (s.righe[i] != riga) continue;
      const QPointF scena = d_->grafico->mapToPosition(s.serie->at(static_cast<int>(i)), s.serie);
      const QPoint vista = d_->vista->mapFromScene(scena);
      return d_->vista->viewport()->mapTo(this, vista);
    }
  }
  return std::nullopt;
}

void Chart::Premuto(const QPoint& posizione, Qt::MouseButton tasto, const QPoint& globale) {
  if (tasto == Qt::RightButton) {
    if (TastoDestro) TastoDestro(globale);
    return;
  }
  if (tasto != Qt::LeftButton || !PuntoSelezionato) return;
  // The nearest point under the pointer; a press away from every point picks nothing.
  double migliore = kRaggioScelta * kRaggioScelta;
  int colonna = 0, riga = 0;
  for (const SerieDisegnata& s : d_->serie) {
    for (std::size_t i = 0; i < s.righe.size(); ++i) {
      const std::optional<QPoint> p = PosizionePunto(s.colonna, s.righe[i]);
      if (!p) continue;
      const double dx = p->x() - posizione.x(), dy = p->y() - posizione.y();
      const double d2 = dx * dx + dy * dy;
      // Squared distances are compared, so no root is needed. Offsets of 8 and 8 give 128, within
      // 144, and pick the point; 9 and 9 give 162 and do not. At equal distance the later point
      // wins, as it is drawn on top.
      if (d2 <= migliore) {
        migliore = d2;
        colonna = s.colonna;
        riga = s.righe[i];
      }
    }
  }
  // Columns start at 1, so 0 still means that no point was near enough.
  if (colonna > 0) PuntoSelezionato(colonna, riga);
}

QImage Chart::Cattura() { return grab().toImage(); }

bool Chart::CopiaAppunti(const QImage& immagine, std::string& errore) {
  if (immagine.isNull()) {
    errore =
        TestoLingua(kTestoGraficoNonCopiato, "The chart could not be copied to the clipboard.");
    return false;
  }
  QClipboard* appunti = QApplication::clipboard();
  if (appunti == nullptr) {
    errore =
        TestoLingua(kTestoGraficoNonCopiato, "The chart could not be copied to the clipboard.");
    return false;
  }
  appunti->clear();
  appunti->setImage(immagine);
  // Reading the image back shows whether the clipboard took it, as setImage reports nothing.
  if (appunti->image().isNull()) {
    errore =
        TestoLingua(kTestoGraficoNonCopiato, "The chart could not be copied to the clipboard.");
    return false;
  }
  return true;
}

bool Chart::StampaImmagine(QPrinter& stampante, const QImage& immagine, std::string& errore) {
  QPainter p;
  // The null test comes first, so no print job is begun for an empty image.
  if (immagine.isNull() || !p.begin(&stampante)) {
    errore = TestoLingua(kTestoGraficoNonStampato, "The chart could not be printed.");
    return false;
  }
  // The picture keeps the size it has on screen, converted to the printer's dots.
  const double dpiImmagine =
      immagine.dotsPerMeterX() > 0 ? immagine.dotsPerMeterX() * 0.0254 : kDpiSchermo;
  // At 96 dots per inch on screen and 600 on the printer the factor is 6.25: 800 pixels become
  // 5000 dots.
  const double scala = stampante.resolution() / dpiImmagine;
  QSizeF dimensione(immagine.width() * scala, immagine.height() * scala);
  const QRect pagina = stampante.pageLayout().paintRectPixels(stampante.resolution());
  const QSizeF spazio(pagina.width(), pagina.height());
  // Shrinks a picture too large for the printable area, keeping its proportions; a smaller one is
  // not enlarged.
  if (dimensione.width() > spazio.width() || dimensione.height() > spazio.height())
    dimensione = dimensione.scaled(spazio, Qt::KeepAspectRatio);
  p.drawImage(QRectF(QPointF(0, 0), dimensione), immagine);
  // Ending the painter closes the print job, so its result counts as the outcome.
  const bool finito = p.end();
  if (!finito) errore = TestoLingua(kTestoGraficoNonStampato, "The chart could not be printed.");
  return finito;
}

void Chart::Disegna(QPainter& pittore, const QRectF& area) {
  // The scene drawn at its proportions, centred in the area.
  const QRect sorgente = d_->vista->viewport()->rect();
  // A 400 by 300 view in an 800 by 800 area becomes 800 by 600, with 100 left free above and
  // below.
  QSizeF dimensione = QSizeF(sorgente.size()).scaled(area.size(), Qt::KeepAspectRatio);
  const QRectF bersaglio(area.left() + (area.width() - dimensione.width()) / 2,
                         area.top() + (area.height() - dimensione.height()) / 2, dimensione.width(),
                         dimensione.height());
  d_->vista->render(&pittore, bersaglio, sorgente);
}

// Reads the grid, not the plotted series, so rows missing from the plot still appear and the
// display scale of Y is not applied. A blank cell leaves its field empty between the commas, which
// keeps later columns in place.
std::string Chart::TestoCsv(double fattoreValori) const {
  std::string t;
  for (int k = 1; k <= griglia_.Serie(); ++k) {
    if (k > 1) t += ",";
    t += Virgolettato("x") + "," + Virgolettato(Legenda(2 * k - 1));
  }
  t += "\n";
  for (int r = 1; r <= griglia_.Righe(); ++r) {
    for (int c = 1; c <= 2 * griglia_.Serie(); ++c) {
      if (c > 1) t += ",";
      const std::optional<double> v = griglia_.Cella(r, c);
      // Even columns hold the y values, and the factor applies to those alone.
      if (v) t += Numero(c % 2 == 0 ? *v * fattoreValori : *v);
    }
    t += "\n";
  }
  return t;
}

bool Chart::Esporta(const QImage& immagine, double fattoreValori, const std::string& nomeProposto,
                    QWidget* parent) {
  RichiestaDialogoFile r;
  r.salva = true;
  r.filtro = "PNG (*.png)|*.png|CSV (*.csv)|*.csv";
  r.nomeFile = nomeProposto;
  r.suffissoPredefinito = "png";
  std::string nome = SalvaFileDialogo(parent, r);
  // An empty name ends the export without a message; false therefore does not by itself mean an
  // error was shown.
  if (nome.empty()) return false;
  // The ending of the chosen name decides the format, in any letter case.
  const QString fine = QString::fromStdString(nome).right(4).toLower();
  std::string errore;
  bool riuscito = false;
  if (fine == ".csv") {
    riuscito = ScriviFileAtomico(nome, TestoCsv(fattoreValori), errore);
  } else {
    // Any other ending is kept and extended: "a.jpg" becomes "a.jpg.png".
    if (fine != ".png") nome += ".png";
    QByteArray byte;
    // The PNG is encoded in memory first, so a failed encoding never gets as far as writing the
    // file.
    QBuffer buffer(&byte);
    riuscito =
        buffer.open(QIODevice::WriteOnly) && !immagine.isNull() && immagine.save(&buffer, "PNG");
    if (!riuscito) errore = "PNG";
    if (riuscito) riuscito = ScriviFileAtomico(nome, byte.toStdString(), errore);
  }
  if (!riuscito) {
    MostraMessaggio(
        TestoLingua(kTestoGraficoNonEsportato, "The chart could not be exported:") + " " + errore,
        {}, TipoMessaggio::Errore);
  }
  return riuscito;
}

}  // namespace vardo

namespace vardo {

void Chart::ImpostaColore(int primaColonna, const QColor& colore) {
  colori_[primaColonna] = colore;
  // The colour is applied while a series is built, so a rebuild shows it; an invalid colour gives
  // the choice back to the theme.
  Ricostruisci();
}

QColor Chart::Colore(int primaColonna) const {
  const auto i = colori_.find(primaColonna);
  return i == colori_.end() ? QColor() : i->second;
}

}  // namespace vardo

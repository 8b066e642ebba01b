/*
 * Draws lines, boxes, circles, texts, pictures and polygons on the painter that Pittore()
 * supplies. Non-finite points are rejected or skipped; the others normally become whole device
 * pixels in Dispositivo. The painter can still hold the pen, brush or mix of an earlier call, so
 * the methods set what they depend on before drawing. ImpostaPenna also sets the mix from the
 * pen's mode, so a method that wants another one must set it afterwards. Resolution enters twice:
 * FattorePenna scales pens and hatches, FontQt scales texts. DClip stores the clip in device
 * pixels, and PreparaPittore hands it to a newly opened painter.
 */
#include "platform/superficie_pittore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "platform/superficie_qimage.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

constexpr double kLimitePixel = 1e7;  // beyond this a coordinate is off any device anyway

// Points are tested with this before they reach Dispositivo, because std::clamp lets a NaN through
// unchanged and rounding it to an integer has no defined result.
bool Valido(PuntoUtente p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double Gradi(double radianti) { return radianti * 180.0 / std::numbers::pi; }

// Maps the stileTratteggio of a Pennello, whose numbering is separate from FillStyle: 0 and any
// value outside 1 to 5 give horizontal lines.
Qt::BrushStyle Tratteggio(int stile) {
  switch (stile) {
    case 1:
      return Qt::VerPattern;
    case 2:
      return Qt::FDiagPattern;
    case 3:
      return Qt::BDiagPattern;
    case 4:
      return Qt::CrossPattern;
    case 5:
      return Qt::DiagCrossPattern;
    default:
      return Qt::HorPattern;
  }
}

// The hatches of FillStyle 2..7.
Qt::BrushStyle TratteggioRiempimento(int16_t stile) {
  // kFillOrizzontale is served by the default; kFillSolido does not get here, as
  // PennelloRiempimento returns before the call.
  switch (stile) {
    case kFillVerticale:
      return Qt::VerPattern;
    case kFillDiagonaleSalente:
      return Qt::BDiagPattern;
    case kFillDiagonaleDiscendente:
      return Qt::FDiagPattern;
    case kFillCroce:
      return Qt::CrossPattern;
    case kFillCroceDiagonale:
      return Qt::DiagCrossPattern;
    default:
      return Qt::HorPattern;
  }
}

// Points become pixels at the given resolution: 12 points are 16 pixels at 96 dots per inch and 50
// at 300. The floor of 1 is needed because Qt refuses a pixel size of zero or less.
QFont FontQt(const SuperficieDisegno::Carattere& c, double dpi) {
  QFont f(QString::fromStdString(c.nome));
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(c.punti * dpi / 72.0))));
  f.setBold(c.grassetto);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// Accepts the two corners in any order; normalized() swaps the sides when width or height is
// negative.
QRectF Rettangolo(QPointF a, QPointF b) { return QRectF(a, b).normalized(); }

}  // namespace

void SuperficiePittore::PreparaPittore(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setBackgroundMode(Qt::TransparentMode);
  if (clip_) p.setClipPath(*clip_);
}

// Returns an int because the header only forward-declares QPainter and so cannot name its nested
// enum; callers cast it back. CopyPen, and every mode on a device without raster operations, ends
// in SourceOver.
int SuperficiePittore::Composizione(ModoDisegno m) const {
  if (OperazioniRaster()) {
    switch (m) {
      case ModoDisegno::XorPen:
        return QPainter::RasterOp_SourceXorDestination;
      case ModoDisegno::Inverti:
        return QPainter::RasterOp_NotDestination;
      case ModoDisegno::CopyPen:
        break;
    }
  }
  return QPainter::CompositionMode_SourceOver;
}

// Whole pixels, as the device drew them.
QPointF SuperficiePittore::Dispositivo(PuntoUtente p) const {
  // Clamping comes before rounding so that a huge value still fits the integer: 3e12 becomes 1e7.
  // Halves round away from zero, 10.5 to 11 and -10.5 to -11.
  const auto intero = [](double v) {
    return static_cast<double>(std::lround(std::clamp(v, -kLimitePixel, kLimitePixel)));
  };
  return {intero(Scala().XInPixel(p.x)), intero(Scala().YInPixel(p.y))};
}

// Width in pixels; above 1 always solid with round ends, as the classic pens were. Qt measures
// dashes in pen widths, so a scaled width scales the dashes with it.
void SuperficiePittore::ImpostaPenna(QPainter& p, const Penna& penna) {
  QPen pen(ColoreQt(penna.colore));
  const double fattore = FattorePenna();
  const auto larghezza = [fattore](int pixel) {
    // At 300 dots per inch the factor is 3.125, so a pen of 2 becomes 6.25 pixels; at 72 a pen of
    // 1 would be 0.75 and is held at 1.
    return fattore == 1.0 ? static_cast<double>(pixel) : std::max(1.0, pixel * fattore);
  };
  if (penna.larghezza > 1) {
    pen.setWidthF(larghezza(penna.larghezza));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else {
    pen.setWidthF(larghezza(1));
    pen.setCapStyle(Qt::FlatCap);
    switch (penna.stile) {
      case StileTratto::Tratteggio:
        // In pen widths: at 300 dots per inch the pen is 3.125 wide, giving dashes of 56.25 pixels
        // and gaps of 18.75. The flat cap keeps the dashes from growing into the gaps.
        pen.setDashPattern({18, 6});
        break;
      case StileTratto::Punto:
        pen.setDashPattern({3, 3});
        break;
      case StileTratto::TrattoPunto:
        pen.setDashPattern({9, 6, 3, 6});
        break;
      case StileTratto::Continuo:
        break;
    }
  }
  p.setPen(pen);
  p.setCompositionMode(static_cast<QPainter::CompositionMode>(Composizione(penna.modo)));
}

// A hatch keeps its spacing and line width on paper: eight pixels of 96 dots per inch between
// lines one such pixel wide. Qt's own hatches are eight device pixels whatever the device, so
// on another resolution the tile is drawn here (transparent between the lines).
QBrush SuperficiePittore::PennelloRiempimento(const Riempimento& f) const {
  const QColor colore = ColoreQt(f.colore);
  if (f.stile == kFillSolido) return QBrush(colore);
  const double fattore = FattorePenna();
  if (fattore == 1.0) return QBrush(colore, TratteggioRiempimento(f.stile));
  const int lato = std::max(2, static_cast<int>(std::lround(8 * fattore)));
  const int spessore = std::clamp(static_cast<int>(std::lround(fattore)), 1, lato / 2);
  QImage tessera(lato, lato, QImage::Format_ARGB32);
  tessera.fill(Qt::transparent);
  const QRgb c = colore.rgba();
  const bool orizzontale = f.stile == kFillOrizzontale || f.stile == kFillCroce;
  const bool verticale = f.stile == kFillVerticale || f.stile == kFillCroce;
  const bool salente = f.stile == kFillDiagonaleSalente || f.stile == kFillCroceDiagonale;
  const bool discendente = f.stile == kFillDiagonaleDiscendente || f.stile == kFillCroceDiagonale;
  for (int i = 0; i < lato; ++i) {
    for (int k = 0; k < spessore; ++k) {
      if (orizzontale) tessera.setPixel(i, k, c);
      if (verticale) tessera.setPixel(k, i, c);
      // The modulo wraps a thick diagonal round the tile edge so that neighbouring tiles join:
      // with lato 25, i 0 and k 2 the row is 26 % 25 = 1.
      if (salente) tessera.setPixel(i, (lato - 1 - i + k) % lato, c);
      if (discendente) tessera.setPixel(i, (i + k) % lato, c);
    }
  }
  return QBrush(tessera);
}

void SuperficiePittore::DLinea(PuntoUtente a, PuntoUtente b, const Penna& penna) {
  if (!Valido(a) || !Valido(b)) return;
  QPainter& p = Pittore();
  ImpostaPenna(p, penna);
  p.drawLine(Dispositivo(a), Dispositivo(b));
}

void SuperficiePittore::Polilinea(const std::vector<PuntoUtente>& punti,
                                  std::optional<Colore> colore) {
  QPolygonF poli;
  for (const auto& q : punti) {
    // A non-finite point is left out and its neighbours are joined directly, whereas DPoligono
    // drops the whole figure.
    if (Valido(q)) poli << Dispositivo(q);
  }
  if (poli.size() < 2) return;
  QPainter& p = Pittore();
  ImpostaPenna(p, {colore.value_or(ForeColor), DrawWidth > 0 ? DrawWidth : 1, DrawStyle, DrawMode});
  p.drawPolyline(poli);
}

void SuperficiePittore::DRiquadro(PuntoUtente a, PuntoUtente b, const Penna& penna,
                                  const Riempimento& f) {
  if (!Valido(a) || !Valido(b)) return;
  QPainter& p = Pittore();
  const QRectF r = Rettangolo(Dispositivo(a), Dispositivo(b));
  // Set before the fill because fillRect uses the painter's current mix, and ImpostaPenna runs
  // only after it.
  p.setCompositionMode(static_cast<QPainter::CompositionMode>(Composizione(penna.modo)));
  if (f.presente) {
    // Both corners included, as the box outline includes them.
    p.fillRect(QRectF(r.topLeft(), r.size() + QSizeF(1, 1)), PennelloRiempimento(f));
    // A thin outline of the fill's own colour adds nothing, and under XOR it would undo the
    // fill's edge.
    if (f.stile == kFillSolido && penna.larghezza <= 1 && f.colore == penna.colore) return;
  }
  ImpostaPenna(p, penna);
  // DCerchio leaves its brush on the painter; without this reset drawRect could fill the box
  // again.
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
}

void SuperficiePittore::DPunto(PuntoUtente a, const Penna& penna) {
  if (!Valido(a)) return;
  QPainter& p = Pittore();
  Penna piena = penna;
  piena.stile = StileTratto::Continuo;
  ImpostaPenna(p, piena);  // round ends above one pixel: a dot of the line width
  p.drawPoint(Dispositivo(a));
}

void SuperficiePittore::DCerchio(PuntoUtente c, double r, std::optional<double> inizio,
                                 std::optional<double> fine, const Penna& penna,
                                 const Riempimento& f) {
  if (!Valido(c) || !std::isfinite(r)) return;
  QPainter& p = Pittore();
  const QPointF centro = Dispositivo(c);
  // The radius is measured along x, so the circle is round on the device.
  const double raggio = std::min(std::abs(Scala().DxInPixel(r)), kLimitePixel);
  const QRectF box(centro.x() - raggio, centro.y() - raggio, 2 * raggio, 2 * raggio);
  ImpostaPenna(p, penna);
  p.setBrush(f.presente ? PennelloRiempimento(f) : QBrush(Qt::NoBrush));
  // Without both angles the figure is a full circle; a single angle is ignored.
  if (!inizio || !fine) {
    p.drawEllipse(centro, raggio, raggio);
    return;
  }
  // The angles are counter-clockwise as seen on the device, which is how the painter measures
  // them with an identity transform (y down on the device, angles still turning upward).
  const double a1 = std::abs(*inizio);
  const double a2 = std::abs(*fine);
  // The sweep runs counter-clockwise from start to end. From 270 to 90 degrees the difference is
  // -180, and adding a full turn gives 180; equal angles give 0 and so the whole circle.
  double ampiezza = std::fmod(a2 - a1, 2.0 * std::numbers::pi);
  if (ampiezza <= 0) ampiezza += 2.0 * std::numbers::pi;
  // Qt takes arc angles in sixteenths of a degree, so 180 degrees is 2880.
  const int inizio16 = static_cast<int>(std::lround(Gradi(a1) * 16));
  const int ampiezza16 = static_cast<int>(std::lround(Gradi(ampiezza) * 16));
  // The sign of an angle only asks for the radius at that end. Two negative angles make a closed
  // sector, filled with the brush; otherwise drawArc leaves the inside unfilled. Zero carries no
  // sign, so a radius there needs minus a full turn.
  if (*inizio < 0 && *fine < 0) {
    p.drawPie(box, inizio16, ampiezza16);
    return;
  }
  p.drawArc(box, inizio16, ampiezza16);
  const auto raggioA = [&](double t) {
    // The sine is subtracted because y grows downwards on the device: a quarter turn must end
    // above the centre.
    p.drawLine(centro, centro + QPointF(raggio * std::cos(t), -raggio * std::sin(t)));
  };
  if (*inizio < 0) raggioA(a1);
  if (*fine < 0) raggioA(a2);
}

void SuperficiePittore::DTesto(PuntoUtente angolo, const std::string& testo, const Carattere& c,
                               Colore colore) {
  if (!Valido(angolo)) return;
  QPainter& p = Pittore();
  const QFont font = FontQt(c, PuntiPerPollice());
  // An earlier ImpostaPenna may have left an XOR or invert mix on the painter, which would
  // otherwise apply to the text.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setFont(font);
  p.setPen(ColoreQt(colore));
  const QPointF punto = Dispositivo(angolo);
  // angolo is the top left corner of the text but drawText wants the baseline, hence the shift
  // down by the ascent.
  p.drawText(punto + QPointF(0, QFontMetricsF(font, DispositivoMisure()).ascent()),
             QString::fromStdString(testo));
}

// The result is in device pixels, not user units, despite its type. It uses the same font and
// measuring device as DTesto, so measured and drawn text agree.
PuntoUtente SuperficiePittore::DMisuraTesto(const std::string& testo, const Carattere& c) const {
  const QFontMetricsF m(FontQt(c, PuntiPerPollice()), DispositivoMisure());
  return {m.horizontalAdvance(QString::fromStdString(testo)), m.height()};
}

void SuperficiePittore::DImmagine(const vardo::Immagine& immagine, PuntoUtente a, PuntoUtente b,
                                  const Sorgente& s) {
  if (!Valido(a) || !Valido(b)) return;
  // The source is cut to the picture's bounds, and nothing is drawn when they do not overlap.
  const QRect sorgente = QRect(s.x, s.y, s.larghezza, s.altezza)
                             .intersected(QRect(0, 0, immagine.Larghezza, immagine.Altezza));
  if (sorgente.isEmpty()) return;
  QImage q = InQImage(immagine).copy(sorgente);
  const QPointF da = Dispositivo(a);
  const QPointF a2 = Dispositivo(b);
  // The test is on rounded pixels, so a target narrower or lower than a pixel can vanish here.
  if (da.x() == a2.x() || da.y() == a2.y()) return;
  // A negative device extent mirrors the picture along that axis.
  q = q.mirrored(a2.x() < da.x(), a2.y() < da.y());
  QPainter& p = Pittore();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Rettangolo discards the direction, so the pixels had to be flipped first: from x 100 to x 40
  // the mirrored picture fills 40 to 100.
  p.drawImage(Rettangolo(da, a2), q);
}

void SuperficiePittore::DPoligono(const std::vector<PuntoUtente>& vertici,
                                  std::optional<Colore> bordo, const Penna& pennaCorrente,
                                  const Pennello& pennello, const Riempimento& corrente,
                                  bool maschera) {
  QPolygonF poli;
  for (const auto& v : vertici) {
    // One non-finite vertex drops the whole polygon, since leaving out a corner would change the
    // filled shape.
    if (!Valido(v)) return;
    poli << Dispositivo(v);
  }
  QPainter& p = Pittore();
  if (bordo) {
    ImpostaPenna(p, {*bordo, 1, StileTratto::Continuo, ModoDisegno::CopyPen});
  } else {
    // The current pen keeps its colour, width and style but not its mode; the mix of the polygon
    // is chosen further down.
    ImpostaPenna(p, {pennaCorrente.colore, pennaCorrente.larghezza, pennaCorrente.stile,
                     ModoDisegno::CopyPen});
  }
  QBrush brush(Qt::NoBrush);
  switch (pennello.tipo) {
    case Pennello::Tipo::Solido:
      brush = QBrush(ColoreQt(pennello.colore));
      break;
    case Pennello::Tipo::Pattern:
      // With a null or empty pattern the brush stays NoBrush and only the outline is drawn.
      if (pennello.pattern && !pennello.pattern->Vuota()) {
        brush = QBrush(InQImage(*pennello.pattern));
      }
      break;
    case Pennello::Tipo::Tratteggio:
      brush = QBrush(ColoreQt(pennello.colore), Tratteggio(pennello.stileTratteggio));
      break;
    case Pennello::Tipo::Corrente:
      if (corrente.presente) brush = PennelloRiempimento(corrente);
      break;
  }
  p.setBrush(brush);
  // Must follow ImpostaPenna, which sets the mix itself. With AND, white parts of the source leave
  // the destination as it is and black parts turn it black.
  p.setCompositionMode(maschera && OperazioniRaster() ? QPainter::RasterOp_SourceAndDestination
                                                      : QPainter::CompositionMode_SourceOver);
  p.drawPolygon(poli);
  p.setBrush(Qt::NoBrush);
}

// A null pointer removes the clip. Otherwise the vertices are converted now, so a later change of
// the user map does not move the clip.
void SuperficiePittore::DClip(const std::vector<PuntoUtente>* vertici) {
  if (!vertici) {
    clip_.reset();
    if (QPainter* aperto = PittoreAperto()) aperto->setClipping(false);
    return;
  }
  QPolygonF poli;
  for (const auto& v : *vertici) {
    if (Valido(v)) poli << Dispositivo(v);
  }
  QPainterPath path;
  // With the winding rule, areas that a self-crossing outline goes round twice in the same
  // direction stay inside the clip; the odd-even rule would make holes there.
  path.setFillRule(Qt::WindingFill);
  path.addPolygon(poli);
  path.closeSubpath();
  // Kept for painters opened later, while one already open gets the path at once. PittoreAperto is
  // asked instead of Pittore so that setting a clip does not open a painter.
  clip_ = path;
  if (QPainter* aperto = PittoreAperto()) aperto->setClipPath(path);
}

void SuperficiePittore::DTestoRuotato(int angolo, PuntoUtente punto, const std::string& testo,
                                      const Carattere& c, Colore colore, int allineamento) {
  if (!Valido(punto)) return;
  QPainter& p = Pittore();
  // Sized in pixels of the surface's resolution, as every other text of the surface.
  const QFont font = FontQt(c, PuntiPerPollice());
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setPen(ColoreQt(colore));
  // The point is passed in user units together with the scale, not through Dispositivo as in
  // DTesto.
  vardo::TestoRuotato(angolo, Scala(), font, punto.x, punto.y, p, testo, allineamento);
}

void SuperficiePittore::DTestoACapo(PuntoUtente a, PuntoUtente b, const std::string& testo,
                                    AllineamentoTesto allineamento, const Carattere& c,
                                    Colore colore) {
  if (!Valido(a) || !Valido(b)) return;
  QPainter& p = Pittore();
  // Lines break at word boundaries and start at the top of the box; the switch adds only the
  // horizontal alignment.
  int flag = Qt::TextWordWrap | Qt::AlignTop;
  switch (allineamento) {
    case AllineamentoTesto::Sinistra:
      flag |= Qt::AlignLeft;
      break;
    case AllineamentoTesto::Centro:
      flag |= Qt::AlignHCenter;
      break;
    case AllineamentoTesto::Destra:
      flag |= Qt::AlignRight;
      break;
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setFont(FontQt(c, PuntiPerPollice()));
  p.setPen(ColoreQt(colore));
  p.drawText(Rettangolo(Dispositivo(a), Dispositivo(b)), flag, QString::fromStdString(testo));
}

}  // namespace vardo

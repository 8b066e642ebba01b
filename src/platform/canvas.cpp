/*
 * Turns Qt's widget events into signals in world units and shows the scene held in superficie_.
 * The owner draws the scene into that buffer, and a paint lays the overlay figures over it on a
 * second surface, composta_, so moving a figure needs no redraw of the scene. A change of size or
 * pixel ratio refits the buffer and then emits Ridimensionato, on which the owner has to draw
 * again. Key presses leave their modifiers in modificatoriPressione_ until the matching release
 * reads them.
 */
#include "platform/canvas.h"

#include <algorithm>

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QUrl>
#include <QWheelEvent>

namespace vardo {
// The flags add up: left and middle held together give 1 + 4 = 5. A single button converts to a
// one-flag set, so presses and moves share this mapping.
int PulsantiMouse(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? kPulsanteSinistro : 0) |
         (b & Qt::RightButton ? kPulsanteDestro : 0) |
         (b & Qt::MiddleButton ? kPulsanteCentrale : 0);
}

int ModificatoriTastiera(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? kTastoMaiuscole : 0) |
         (m & Qt::ControlModifier ? kTastoControllo : 0) | (m & Qt::AltModifier ? kTastoAlt : 0);
}

namespace {

int Pulsante(Qt::MouseButton b) { return PulsantiMouse(b); }
int Pulsanti(Qt::MouseButtons b) { return PulsantiMouse(b); }
int Maiuscole(Qt::KeyboardModifiers m) { return ModificatoriTastiera(m); }

Qt::CursorShape Forma(TipoCursore c) {
  switch (c) {
    case TipoCursore::Croce:
      return Qt::CrossCursor;
    case TipoCursore::Freccia:
      return Qt::ArrowCursor;
    case TipoCursore::Vertice:
      return Qt::PointingHandCursor;
    case TipoCursore::ZoomFinestra:
      return Qt::SizeFDiagCursor;
    case TipoCursore::ZoomDinamico:
      return Qt::SizeVerCursor;
    case TipoCursore::Panoramica:
      return Qt::OpenHandCursor;
    case TipoCursore::InserisciPalo:
      return Qt::UpArrowCursor;
    case TipoCursore::InserisciTirante:
      return Qt::SizeBDiagCursor;
    case TipoCursore::FattoreSicurezza:
      return Qt::WhatsThisCursor;
  }
  // Reached only by a value outside the enumeration, since the switch handles each enumerator.
  return Qt::CrossCursor;
}

}  // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends moves only while a button is down, and Mosso would miss the free
  // pointer.
  setMouseTracking(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::ClickFocus);  // the shortcuts reach the canvas once it was clicked
  // paintEvent covers the widget with the composed image, so Qt need not erase the background
  // first, which would flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Forma(cursore_));
  // A change reported by the surface schedules a repaint; Qt merges several update calls into one
  // paint, so drawing many items stays cheap.
  superficie_.ImpostaNotificaModifica([this] { update(); });
  AdattaBuffer();
}

// The user system survives; only its pixel size follows the widget.
void Canvas::AdattaBuffer() { superficie_.Ridimensiona(width(), height(), devicePixelRatioF()); }

void Canvas::ImpostaScala(const ScalaUtente& s) { superficie_.ImpostaScala(s); }

PuntoUtente Canvas::InMondo(QPointF pixel) const {
  return {Scala().XDaPixel(pixel.x()), Scala().YDaPixel(pixel.y())};
}

QPointF Canvas::InPixel(PuntoUtente mondo) const {
  return {Scala().XInPixel(mondo.x), Scala().YInPixel(mondo.y)};
}

void Canvas::Pulisci(Colore sfondo) {
  figure_.clear();
  superficie_.Pulisci(sfondo);
  // Laid down after the fill, which would otherwise cover it, and before the owner draws the scene
  // on top.
  if (!immagineSfondo_.isNull()) superficie_.DisegnaInAlto(immagineSfondo_);
  update();
}

void Canvas::ImpostaFigura(int chiave, FiguraSovrapposta figura) {
  figure_[chiave] = std::move(figura);
  update();
}

void Canvas::RimuoviFigura(int chiave) {
  if (figure_.erase(chiave) > 0) update();
}

void Canvas::RimuoviFigure() {
  if (figure_.empty()) return;
  figure_.clear();
  update();
}

// Without figures the back buffer is returned as it is. Otherwise the scene is put into composta_
// and the figures are drawn there, so the back buffer never receives them and a removed figure
// leaves no trace at the next paint.
QImage Canvas::Composizione() {
  const QImage& scena = superficie_.Immagine();
  if (figure_.empty()) return scena;
  composta_.ImpostaImmagine(scena);
  // Figures hold world coordinates; the same scale as the scene's puts them on the matching
  // pixels.
  composta_.ImpostaScala(superficie_.Scala());
  composta_.FillStyle = kFillTrasparente;
  for (const auto& [chiave, f] : figure_) {
    composta_.DrawMode = f.modo;
    composta_.ForeColor = f.colore;
    composta_.DrawStyle = f.stile;
    composta_.DrawWidth = f.larghezza;
    const auto& p = f.punti;
    switch (f.forma) {
      case FiguraSovrapposta::Forma::Linea:
        // A figure with too few points draws nothing, so an owner may set it before its second end
        // is known.
        if (p.size() >= 2) composta_.Line(p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case FiguraSovrapposta::Forma::Riquadro:
        if (p.size() >= 2) composta_.Line(p[0].x, p[0].y, p[1].x, p[1].y, {}, ModoLinea::Riquadro);
        break;
      case FiguraSovrapposta::Forma::Polilinea:
        composta_.Polilinea(p);
        break;
      case FiguraSovrapposta::Forma::Cerchio:
        if (!p.empty()) composta_.Circle(p[0].x, p[0].y, f.raggio);
        break;
    }
  }
  return composta_.Immagine();
}

void Canvas::ImpostaCursore(TipoCursore c) {
  cursore_ = c;
  // A picture set for the kind wins over the system shape.
  const auto it = disegniCursore_.find(c);
  if (it != disegniCursore_.end())
    setCursor(it->second);
  else
    setCursor(Forma(c));
}

void Canvas::ImpostaDisegnoCursore(TipoCursore c, const std::vector<std::string>& righe, int xCaldo,
                                   int yCaldo) {
  int larghezza = 0;
  // The longest row sets the width; shorter rows stay transparent to their right. Rows "#." and
  // "#" give a 2 by 2 picture whose lower right pixel is clear.
  for (const std::string& r : righe) larghezza = std::max(larghezza, static_cast<int>(r.size()));
  const int altezza = static_cast<int>(righe.size());
  if (larghezza == 0 || altezza == 0) {
    disegniCursore_.erase(c);
    return;
  }
  QImage immagine(larghezza, altezza, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it must be filled before the rows set some of them.
  immagine.fill(Qt::transparent);
  for (int y = 0; y < altezza; ++y) {
    const std::string& r = righe[static_cast<std::size_t>(y)];
    for (int x = 0; x < static_cast<int>(r.size()); ++x) {
      const char p = r[static_cast<std::size_t>(x)];
      if (p == '#') immagine.setPixelColor(x, y, Qt::black);
      if (p == '.') immagine.setPixelColor(x, y, Qt::white);
    }
  }
  disegniCursore_[c] = QCursor(QPixmap::fromImage(immagine), xCaldo, yCaldo);
  // The kind in use changes on screen at once; the others wait for ImpostaCursore.
  if (cursore_ == c) setCursor(disegniCursore_[c]);
}

void Canvas::paintEvent(QPaintEvent*) {
  // Moved to a screen of another pixel ratio: a sharp buffer needs a new one and a redraw.
  if (superficie_.Immagine().devicePixelRatio() != devicePixelRatioF()) {
    AdattaBuffer();
    // A directly connected owner redraws before emit returns, so the composition below already
    // shows the new scene.
    emit Ridimensionato();
  }
  QPainter p(this);
  p.drawImage(QPointF(0, 0), Composizione());
}

void Canvas::resizeEvent(QResizeEvent*) {
  AdattaBuffer();
  emit Ridimensionato();
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  const PuntoUtente m = InMondo(e->position());
  emit Premuto(Pulsante(e->button()), Maiuscole(e->modifiers()), m.x, m.y);
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  const PuntoUtente m = InMondo(e->position());
  // A move has no button of its own, so the set of held buttons is sent; a press or release sends
  // the one that changed.
  emit Mosso(Pulsanti(e->buttons()), Maiuscole(e->modifiers()), m.x, m.y);
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  const PuntoUtente m = InMondo(e->position());
  emit Rilasciato(Pulsante(e->button()), Maiuscole(e->modifiers()), m.x, m.y);
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
  const PuntoUtente m = InMondo(e->position());
  emit DoppioClic(Pulsante(e->button()), Maiuscole(e->modifiers()), m.x, m.y);
}

int CodiceTasto(int tastoQt) {
  if ((tastoQt >= Qt::Key_A && tastoQt <= Qt::Key_Z) ||
      (tastoQt >= Qt::Key_0 && tastoQt <= Qt::Key_9))
    return tastoQt;  // Qt's codes of these keys are their characters
  switch (tastoQt) {
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    default:
      return 0;
  }
}

void Canvas::keyPressEvent(QKeyEvent* e) {
  if (!Tasto(e, true)) QWidget::keyPressEvent(e);
}

void Canvas::keyReleaseEvent(QKeyEvent* e) {
  if (!Tasto(e, false)) QWidget::keyReleaseEvent(e);
}

bool Canvas::event(QEvent* e) {
  // A shortcut takes the press before keyPressEvent: its modifiers are noted here, so that
  // the release of its letter is known for a shortcut's.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Repeats are left out so that the modifiers noted are those of the real press.
    if (const int codice = CodiceTasto(k->key()); codice != 0 && !k->isAutoRepeat())
      modificatoriPressione_[codice] = Maiuscole(k->modifiers());
  }
  // The base class still gets the event, so noting the modifiers does not take the shortcut away.
  return QWidget::event(e);
}

// Code 0 returns false and the caller gives the key to QWidget. A repeated key is accepted but not
// signalled, so holding a key down yields one press.
bool Canvas::Tasto(QKeyEvent* e, bool premuto) {
  const int codice = CodiceTasto(e->key());
  if (codice == 0) return false;
  e->accept();
  if (e->isAutoRepeat()) return true;
  int maiuscole = Maiuscole(e->modifiers());
  if (premuto) {
    modificatoriPressione_[codice] = maiuscole;
    emit TastoPremuto(codice, maiuscole);
  } else {
    if (auto i = modificatoriPressione_.find(codice); i != modificatoriPressione_.end()) {
      // Only Ctrl and Alt are carried over, not Shift. For Ctrl+C with Ctrl let go first, the
      // press noted 2 and the release arrives with 0, so 0 | 2 sends 2. The entry is then erased,
      // so it cannot colour a later release.
      maiuscole |= i->second & (kTastoControllo | kTastoAlt);
      modificatoriPressione_.erase(i);
    }
    emit TastoRilasciato(codice, maiuscole);
  }
  return true;
}

void Canvas::wheelEvent(QWheelEvent* e) {
  const PuntoUtente m = InMondo(e->position());
  emit Rotella(e->angleDelta().y(), Maiuscole(e->modifiers()), m.x, m.y);
  e->accept();
}

namespace {

// The local files of a drop; remote addresses are no files to open.
QStringList FileLocali(const QMimeData* dati) {
  QStringList percorsi;
  if (dati == nullptr || !dati->hasUrls()) return percorsi;
  for (const QUrl& u : dati->urls())
    if (u.isLocalFile()) percorsi << u.toLocalFile();
  return percorsi;
}

}  // namespace

void Canvas::dragEnterEvent(QDragEnterEvent* e) {
  // Qt delivers moves and the drop only after the enter was accepted; a drag without local files
  // is left unaccepted.
  if (!FileLocali(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void Canvas::dragMoveEvent(QDragMoveEvent* e) {
  if (!FileLocali(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void Canvas::dropEvent(QDropEvent* e) {
  // Remote addresses are filtered out of a mixed drop, and the signal is sent only if a local file
  // remains.
  const QStringList percorsi = FileLocali(e->mimeData());
  if (percorsi.isEmpty()) return;
  e->acceptProposedAction();
  const PuntoUtente m = InMondo(e->position());
  emit FileRilasciati(percorsi, m.x, m.y);
}

}  // namespace vardo

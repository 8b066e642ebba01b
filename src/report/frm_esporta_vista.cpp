/*
 * Shows the report document in a scroll area and turns mouse, keyboard and input-method events
 * into moves and edits of the document's own cursor. Mostrato supplies the text that is laid out:
 * the document itself or, in the normal view, a copy wrapped to the window's width that the change
 * signals keep up to date. Copy and document share character positions, so carets and clicks pass
 * between them unconverted. DaLayout and ALayout translate between layout units and widget pixels,
 * and Ricalcola sizes the widget to match. Edits and caret moves end in DopoModifica, which brings
 * the caret into view and tells the listeners. The ruler takes its scale and page edge from the
 * view.
 */
#include "report/frm_esporta_vista.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>

#include "platform/disegna_pagina_relazione.h"
#include "platform/text_control.h"

namespace vardo {

namespace {

// The two modes the code tests for by name. Any other value shows the document's own layout as one
// continuous sheet, without page breaks or margins.
constexpr int kNormale = 0;
constexpr int kPagina = 2;

QTextDocument& Corpo(TextControl& d) { return d.Documento(); }

}  // namespace

// The widget starts without a parent because setWidget hands it to the scroll area, which belongs
// to `parent`. Destroying the area therefore destroys the view too.
VistaRelazione::VistaRelazione(TextControl& documento, QWidget* parent)
    : QWidget(nullptr), doc_(documento), area_(new QScrollArea(parent)) {
  area_->setWidget(this);
  // Ricalcola sets the size from the text and the zoom, so the area must not stretch the widget
  // itself.
  area_->setWidgetResizable(false);
  area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  area_->setBackgroundRole(QPalette::Dark);
  area_->setFocusProxy(this);
  area_->viewport()->installEventFilter(this);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setCursor(Qt::IBeamCursor);
  // Runs for each single change, with its position and lengths. The change is repeated in the copy
  // when that is up to date; otherwise, or if the repeat fails, the copy is marked stale and
  // Mostrato makes a new one when next asked.
  connect(&Corpo(doc_), &QTextDocument::contentsChange, this, [this](int da, int tolti, int messi) {
    cambioVisto_ = true;
    if (!normale_ || normaleVecchio_ || modo_ != kNormale || !CopiaNelMostrato(da, tolti, messi))
      normaleVecchio_ = true;
  });
  connect(&Corpo(doc_), &QTextDocument::contentsChanged, this, [this] {
    // Notice of a change that came without position or lengths leaves nothing to repeat, so the
    // copy has to be made anew.
    if (!cambioVisto_) normaleVecchio_ = true;
    cambioVisto_ = false;
    if (modo_ != kNormale) {
      Ricalcola();
      return;
    }
    // A change the normal view could not copy in place makes it copy the whole text: a writer's
    // many small changes are laid out once, on the next turn of the event loop.
    if (ricalcoloInAttesa_) return;
    // Further changes before the timer fires find the flag set and return, so a hundred insertions
    // in one turn cost one Ricalcola. With `this` as the timer's context, the call is dropped if
    // the view is destroyed first.
    ricalcoloInAttesa_ = true;
    QTimer::singleShot(0, this, [this] {
      ricalcoloInAttesa_ = false;
      Ricalcola();
    });
  });
  Ricalcola();
}

VistaRelazione::~VistaRelazione() = default;

// The whole sheet with its margins, in layout units. The document's own pageSize is the text area
// alone, which is why DaLayout and ALayout add and remove the margins.
QSizeF VistaRelazione::Pagina() const {
  return {DaTwipCm(doc_.LarghezzaPagina()), DaTwipCm(doc_.AltezzaPagina())};
}

void VistaRelazione::ImpostaZoom(int percento) {
  // The zoom sliders go down to 0, which becomes 1 here: ALayout divides by the scale, so the zoom
  // must not reach zero.
  zoom_ = std::clamp(percento, 1, 1000);
  Ricalcola();
}

void VistaRelazione::ImpostaModo(int modo) {
  modo_ = modo;
  // The normal view follows the window's width: no horizontal scrolling, and a vertical bar
  // always there, so its coming and going cannot change the width the text wraps at.
  area_->setHorizontalScrollBarPolicy(modo_ == kNormale ? Qt::ScrollBarAlwaysOff
                                                        : Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(modo_ == kNormale ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAsNeeded);
  // The copy serves the normal view alone, so it is released on leaving it. The stale mark below
  // makes Mostrato clone again on return.
  if (modo_ != kNormale) normale_.reset();
  normaleVecchio_ = true;
  Ricalcola();
}

bool VistaRelazione::eventFilter(QObject* o, QEvent* e) {
  // In the normal view the text wraps at the viewport's width, so a new width means a new layout.
  // The event is still passed on.
  if (o == area_->viewport() && e->type() == QEvent::Resize && modo_ == kNormale) Ricalcola();
  return QWidget::eventFilter(o, e);
}

QSize VistaRelazione::sizeHint() const { return size(); }

// Width of the text in layout units. In the normal view the visible width is divided by the scale,
// so doubling the zoom halves the units per line and the text still fits the window. The floor of
// 40 keeps a very narrow window from giving a zero or negative width.
double VistaRelazione::LarghezzaTesto() const {
  if (modo_ != kNormale) return Corpo(doc_).pageSize().width();
  return std::max(40.0, (area_->viewport()->width() - 2 * Intervallo()) / Scala());
}

// Left edge of the text in widget pixels: fixed in the normal view, otherwise centred but never
// closer to the edge than the gap.
double VistaRelazione::SinistraTesto() const {
  if (modo_ == kNormale) return Intervallo();
  return std::max(Intervallo(), (width() - LarghezzaTesto() * Scala()) / 2);
}

// Repeats one change in the copy. `da` and `tolti` describe the old text, which the copy still
// holds, while `messi` counts characters already in the document. A false result may come after
// the copy has been altered, so the caller must then treat it as stale.
bool VistaRelazione::CopiaNelMostrato(int da, int tolti, int messi) {
  QTextDocument& d = Corpo(doc_);
  QTextDocument& m = *normale_;
  // A cursor's last valid position is characterCount() - 1. Ranges beyond it, in the new text or
  // the old, cannot be selected and are left to a full copy.
  if (da < 0 || tolti < 0 || messi < 0 || da + messi >= d.characterCount() ||
      da + tolti >= m.characterCount())
    return false;
  QTextCursor nuovo(&d);
  nuovo.setPosition(da);
  nuovo.setPosition(da + messi, QTextCursor::KeepAnchor);
  QTextCursor vecchio(&m);
  vecchio.setPosition(da);
  vecchio.setPosition(da + tolti, QTextCursor::KeepAnchor);
  // Only a change inside one paragraph outside tables is copied in place; anything else (a new
  // or joined paragraph, a table, a paragraph format) copies the whole text again.
  auto unParagrafo = [](const QTextCursor& c) {
    const QTextDocument& doc = *c.document();
    return doc.findBlock(c.selectionStart()) == doc.findBlock(c.selectionEnd()) &&
           !c.currentTable();
  };
  if (!unParagrafo(nuovo) || !unParagrafo(vecchio) || nuovo.blockFormat() != vecchio.blockFormat())
    return false;
  vecchio.removeSelectedText();
  if (messi > 0) vecchio.insertFragment(nuovo.selection());
  // Confirms that positions still match: equal total length and equal text in the changed
  // paragraph. The caret depends on this, as its position is used in both documents.
  return m.characterCount() == d.characterCount() &&
         m.findBlock(da).text() == d.findBlock(da).text();
}

// Brings the copy up to date on demand, from const methods as well. The reference should not be
// kept: a later call may replace the copy, and ImpostaModo may release it.
QTextDocument& VistaRelazione::Mostrato() const {
  if (modo_ != kNormale) return Corpo(doc_);
  const double larghezza = LarghezzaTesto();
  if (!normale_ || normaleVecchio_) {
    // A copy has the same characters at the same positions, so the caret and the selection of
    // the document hold in it as they stand.
    normale_.reset(Corpo(doc_).clone());
    // Undo works on the real document; a history in the copy would merely take up memory.
    normale_->setUndoRedoEnabled(false);
    normaleVecchio_ = false;
  }
  // Setting the width lays the whole text out again, so it is skipped when nothing has changed.
  if (normale_->textWidth() != larghezza) normale_->setTextWidth(larghezza);
  return *normale_;
}

// Sizes the widget for the current mode, zoom and text. It must run after any of these changes,
// since scrolling and centring rely on the widget's size.
void VistaRelazione::Ricalcola() {
  const double s = Scala();
  QSize dimensione;
  if (modo_ == kPagina) {
    // Each page brings one gap with it and one more closes the column: three pages make three
    // sheets and four gaps. An empty document still counts as one page.
    const int pagine = std::max(1, Corpo(doc_).pageCount());
    dimensione =
        QSize(static_cast<int>(Pagina().width() * s + 2 * Intervallo()),
              static_cast<int>(pagine * (Pagina().height() * s + Intervallo()) + Intervallo()));
  } else {
    QTextDocument& d = Mostrato();
    const double alto = d.documentLayout()->documentSize().height();
    dimensione = QSize(static_cast<int>(LarghezzaTesto() * s + 2 * Intervallo()),
                       static_cast<int>(alto * s + 2 * Intervallo()));
  }
  // The normal view is a sheet as wide as the window, white down to its lower edge at least.
  if (modo_ == kNormale)
    dimensione = QSize(area_->viewport()->width(),
                       std::max(dimensione.height(), area_->viewport()->height()));
  // The repaint is requested in any case, because the text can change without changing the size.
  if (dimensione != size()) resize(dimensione);
  update();
}

// Left edge of the sheet in viewport pixels, scroll offset included, for the ruler. Without sheets
// it is placed one left margin before the text, so that the ruler's zero falls on the text's edge.
double VistaRelazione::BordoPagina() const {
  const double s = Scala();
  const QPoint nellaVista = mapTo(area_->viewport(), QPoint(0, 0));
  if (modo_ != kPagina)
    return nellaVista.x() + SinistraTesto() - DaTwipCm(doc_.Margini().sinistro) * s;
  const double x = std::max(Intervallo(), (width() - Pagina().width() * s) / 2);
  return nellaVista.x() + x;
}

QPointF VistaRelazione::DaLayout(const QPointF& lp) const {
  const double s = Scala();
  if (modo_ != kPagina) return {SinistraTesto() + lp.x() * s, Intervallo() + lp.y() * s};
  const double h = Corpo(doc_).pageSize().height();
  // The added unit puts a line that starts a hair above a page boundary on the next page. With a
  // text height of 900, y = 899.5 gives 900.5 / 900 and so page 1, counted from 0.
  const int k = std::max(0, static_cast<int>(std::floor((lp.y() + 1.0) / h)));
  const MarginiPagina m = doc_.Margini();
  const double x0 = std::max(Intervallo(), (width() - Pagina().width() * s) / 2);
  const double y0 = Intervallo() + k * (Pagina().height() * s + Intervallo());
  return {x0 + (lp.x() + DaTwipCm(m.sinistro)) * s,
          y0 + (lp.y() - k * h + DaTwipCm(m.superiore)) * s};
}

// The inverse of DaLayout, for mouse positions. Points outside the text still give a usable place:
// above the first page counts as page 0, below the last as the last.
QPointF VistaRelazione::ALayout(const QPointF& wp) const {
  const double s = Scala();
  if (modo_ != kPagina) return {(wp.x() - SinistraTesto()) / s, (wp.y() - Intervallo()) / s};
  const double h = Corpo(doc_).pageSize().height();
  const double passo = Pagina().height() * s + Intervallo();
  const int pagine = std::max(1, Corpo(doc_).pageCount());
  const int k =
      std::clamp(static_cast<int>(std::floor((wp.y() - Intervallo()) / passo)), 0, pagine - 1);
  const MarginiPagina m = doc_.Margini();
  const double x0 = std::max(Intervallo(), (width() - Pagina().width() * s) / 2);
  const double y0 = Intervallo() + k * passo;
  // Clicks in the top or bottom margin or in the gap move to the nearest text height of the same
  // page. The limit is h - 1 because h itself would be the start of the next page.
  const double y = std::clamp((wp.y() - y0) / s - DaTwipCm(m.superiore), 0.0, h - 1.0);
  return {(wp.x() - x0) / s - DaTwipCm(m.sinistro), k * h + y};
}

// Turns a widget point into a character position, valid in the document too. A fuzzy hit takes the
// nearest character; when there is none the result is the end of the text, one less than the count
// because that includes the final paragraph mark.
int VistaRelazione::PosizioneA(const QPoint& wp) const {
  QTextDocument& d = Mostrato();
  const int p = d.documentLayout()->hitTest(ALayout(wp), Qt::FuzzyHit);
  return p < 0 ? d.characterCount() - 1 : p;
}

// The caret's box in widget pixels, or an empty rectangle while the cursor belongs to another
// document. The paragraph is looked up in the shown text by the real cursor's position.
QRectF VistaRelazione::RettangoloCursore() const {
  const QTextCursor& c = doc_.CursoreDocumento();
  if (c.document() != &Corpo(doc_)) return {};
  QTextDocument& d = Mostrato();
  const QTextBlock b = d.findBlock(c.position());
  const int inBlocco = c.position() - b.position();
  const QRectF rb = d.documentLayout()->blockBoundingRect(b);
  // A provisional height from the font, used if the paragraph has no valid line yet; otherwise the
  // line's own height replaces it.
  double x = rb.left(), y = rb.top(), alto = QFontMetricsF(c.charFormat().font()).height();
  if (QTextLayout* l = b.layout()) {
    const QTextLine riga = l->lineForTextPosition(inBlocco);
    if (riga.isValid()) {
      x += riga.cursorToX(inBlocco);
      y += riga.y();
      alto = riga.height();
    }
  }
  const QPointF a = DaLayout({x, y});
  return {a.x(), a.y(), std::max(1.0, Scala()), alto * Scala()};
}

// Marks the selection line by line, since the lines of one paragraph may fall on different pages
// and DaLayout must place each one separately.
void VistaRelazione::DisegnaSelezione(QPainter& p, const QTextCursor& c) const {
  if (!c.hasSelection() || c.document() != &Corpo(doc_)) return;
  const int da = c.selectionStart(), a = c.selectionEnd();
  QTextDocument& d = Mostrato();
  QAbstractTextDocumentLayout* layout = d.documentLayout();
  QColor colore = palette().color(QPalette::Highlight);
  // The colour is laid over text already drawn, so it has to be translucent.
  colore.setAlpha(90);
  for (QTextBlock b = d.findBlock(da); b.isValid() && b.position() <= a; b = b.next()) {
    QTextLayout* l = b.layout();
    if (!l) continue;
    const QRectF rb = layout->blockBoundingRect(b);
    for (int i = 0; i < l->lineCount(); ++i) {
      const QTextLine riga = l->lineAt(i);
      const int inizio = b.position() + riga.textStart();
      const int fine = inizio + riga.textLength();
      if (fine < da || inizio > a) continue;
      // The layout counts from the start of the paragraph, so the paragraph's position is taken
      // off. The ends are cut to this line's share of the selection.
      const double x1 = riga.cursorToX(std::max(da, inizio) - b.position());
      double x2 = riga.cursorToX(std::min(a, fine) - b.position());
      if (a > fine) x2 += 4;  // the line break is selected too
      const QPointF p1 = DaLayout({rb.left() + x1, rb.top() + riga.y()});
      const QPointF p2 = DaLayout({rb.left() + x2, rb.top() + riga.y()});
      // At least two pixels wide, so that an empty stretch still shows as selected.
      p.fillRect(QRectF(p1.x(), p1.y(), std::max(2.0, p2.x() - p1.x()), riga.height() * Scala()),
                 colore);
    }
  }
}

void VistaRelazione::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(e->rect(), QColor(0xA0, 0xA0, 0xA0));
  const double s = Scala();
  if (modo_ == kPagina) {
    const double passo = Pagina().height() * s + Intervallo();
    const double x0 = std::max(Intervallo(), (width() - Pagina().width() * s) / 2);
    const int pagine = std::max(1, Corpo(doc_).pageCount());
    for (int k = 0; k < pagine; ++k) {
      const QRectF foglio(x0, Intervallo() + k * passo, Pagina().width() * s,
                          Pagina().height() * s);
      // Sheets outside the area to repaint are skipped; the extra 4 pixels take in the shadow,
      // which reaches beyond the sheet.
      if (!foglio.adjusted(0, 0, 4, 4).intersects(e->rect())) continue;
      p.fillRect(foglio.translated(4, 4), QColor(0x60, 0x60, 0x60));  // the page's shadow
      p.save();
      p.translate(foglio.topLeft());
      // Pages are numbered from 1 for this call, while the loop counts from 0. The painter's state
      // is saved around it, so the border is drawn in widget coordinates again.
      DisegnaPaginaRelazione(doc_, k + 1, p, s);
      p.restore();
      p.setPen(QColor(0x80, 0x80, 0x80));
      p.drawRect(foglio);
    }
  } else {
    QTextDocument& d = Mostrato();
    const double x0 = SinistraTesto();
    const double alto = d.documentLayout()->documentSize().height();
    // In the normal view the white sheet covers the whole widget; in the continuous view it
    // extends 6 pixels past the text on each side.
    const QRectF foglio(modo_ == kNormale ? 0.0 : x0 - 6, 0,
                        modo_ == kNormale ? width() : LarghezzaTesto() * s + 12,
                        modo_ == kNormale ? height() : alto * s + 2 * Intervallo());
    p.fillRect(foglio, Qt::white);
    p.save();
    p.translate(x0, Intervallo());
    p.scale(s, s);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // The sheet is white whatever the desktop's colours are; with a dark theme the default text
    // colour could be nearly invisible on it.
    ctx.palette.setColor(QPalette::Text, Qt::black);
    // The area to repaint, converted back to layout units so that lines outside it need not be
    // drawn. The 2 extra units cover rounding at the lower edge.
    ctx.clip = QRectF(0, (e->rect().top() - Intervallo()) / s, LarghezzaTesto(),
                      e->rect().height() / s + 2);
    d.documentLayout()->draw(&p, ctx);
    p.restore();
  }
  // Comes after the text, with the caret last. The caret appears only with keyboard focus and no
  // selection.
  DisegnaSelezione(p, doc_.CursoreDocumento());
  if (hasFocus() && !doc_.CursoreDocumento().hasSelection())
    p.fillRect(RettangoloCursore(), Qt::black);
}

// The common end of edits and caret moves. After an edit the size is recalculated at once, ahead
// of the delayed call in the normal view, because ensureVisible needs the widget's new size to
// scroll to the caret.
void VistaRelazione::DopoModifica(bool testoCambiato) {
  if (testoCambiato) {
    Ricalcola();
    emit TestoModificato();
  }
  update();
  const QRectF r = RettangoloCursore();
  area_->ensureVisible(static_cast<int>(r.center().x()), static_cast<int>(r.center().y()), 20,
                       static_cast<int>(r.height()) + 10);
  emit CursoreCambiato();
}

void VistaRelazione::mousePressEvent(QMouseEvent* e) {
  setFocus();
  if (e->button() != Qt::LeftButton) return;
  QTextCursor& c = doc_.CursoreDocumento();
  const bool estendi = e->modifiers() & Qt::ShiftModifier;
  // The cursor may belong to another document or to none; it must be bound to this one before a
  // position is set.
  if (c.document() != &Corpo(doc_)) c = QTextCursor(&Corpo(doc_));
  // Shift keeps the anchor, extending the selection from where it began; without it the anchor
  // moves too and any selection ends.
  c.setPosition(PosizioneA(e->pos()), estendi ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  trascina_ = true;
  DopoModifica(false);
}

void VistaRelazione::mouseMoveEvent(QMouseEvent* e) {
  // Set by a left press, so moves made with another button held do not select.
  if (!trascina_) return;
  doc_.CursoreDocumento().setPosition(PosizioneA(e->pos()), QTextCursor::KeepAnchor);
  DopoModifica(false);
}

void VistaRelazione::mouseReleaseEvent(QMouseEvent* e) {
  trascina_ = false;
  // A click (not a drag) on a link field is the document's link-clicked event.
  if (e->button() == Qt::LeftButton && !doc_.CursoreDocumento().hasSelection()) {
    // A separate cursor is used so that looking up the link does not move the user's caret.
    QTextCursor k(&Corpo(doc_));
    k.setPosition(PosizioneA(e->pos()));
    // A cursor reports the format of the character before it. Stepping over the clicked character
    // makes that character's format the one read.
    k.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextCharFormat f = k.charFormat();
    if (f.property(kProprietaTipoCampo).toInt() == static_cast<int>(TipoCampo::Collegamento)) {
      doc_.CollegamentoCliccato(f.property(kProprietaIdCampo).toInt());
      DopoModifica(false);
    }
  }
  // Codes passed on: 1 for the left button, 2 for the right, 4 for any other. It is sent after the
  // link has been handled.
  emit PulsanteRilasciato(e->button() == Qt::RightButton  ? 2
                          : e->button() == Qt::LeftButton ? 1
                                                          : 4);
}

void VistaRelazione::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  QTextCursor& c = doc_.CursoreDocumento();
  c.setPosition(PosizioneA(e->pos()));
  // The selected word also keeps the release that follows from counting as a click on a link.
  c.select(QTextCursor::WordUnderCursor);
  DopoModifica(false);
}

void VistaRelazione::inputMethodEvent(QInputMethodEvent* e) {
  // Only finished text is inserted; intermediate states of a composition arrive with an empty
  // commit string and change nothing.
  if (!e->commitString().isEmpty()) {
    doc_.CursoreDocumento().insertText(e->commitString());
    DopoModifica(true);
  }
  e->accept();
}

// Tries the key in a fixed order: standard shortcuts, caret moves, editing keys, then printable
// text. Shortcuts come first so that their letters are not typed. What none of them uses goes to
// the base class.
void VistaRelazione::keyPressEvent(QKeyEvent* e) {
  QTextCursor& c = doc_.CursoreDocumento();
  if (c.document() != &Corpo(doc_)) c = QTextCursor(&Corpo(doc_));
  QTextDocument& d = Corpo(doc_);
  // Puts the selection on the clipboard as HTML and as plain text, so the receiver can choose.
  // With no selection the clipboard keeps its content. The clipboard takes ownership of the data
  // object.
  auto copia = [&c] {
    if (!c.hasSelection()) return;
    auto* dati = new QMimeData;
    const QTextDocumentFragment f = c.selection();
    dati->setHtml(f.toHtml());
    dati->setText(f.toPlainText());
    QApplication::clipboard()->setMimeData(dati);
  };
  if (e == QKeySequence::Copy) {
    copia();
    return;
  }
  if (e == QKeySequence::Cut) {
    copia();
    c.removeSelectedText();
    DopoModifica(true);
    return;
  }
  if (e == QKeySequence::Paste) {
    const QMimeData* dati = QApplication::clipboard()->mimeData();
    // HTML is preferred because it keeps the formatting; plain text is the second choice.
    if (dati && dati->hasHtml())
      c.insertFragment(QTextDocumentFragment::fromHtml(dati->html()));
    else if (dati && dati->hasText())
      c.insertText(dati->text());
    DopoModifica(true);
    return;
  }
  if (e == QKeySequence::Undo) {
    // Given the cursor, undo also moves it to where the change was reversed, and DopoModifica then
    // scrolls there.
    d.undo(&c);
    DopoModifica(true);
    return;
  }
  if (e == QKeySequence::Redo) {
    d.redo(&c);
    DopoModifica(true);
    return;
  }
  if (e == QKeySequence::SelectAll) {
    c.select(QTextCursor::Document);
    DopoModifica(false);
    return;
  }

  const auto modo =
      e->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
  // Control widens the move: a word instead of a character, or the whole text instead of the line
  // for Home and End. Up and Down ignore it.
  const bool parola = e->modifiers() & Qt::ControlModifier;
  QTextCursor::MoveOperation mossa = QTextCursor::NoMove;
  switch (e->key()) {
    case Qt::Key_Left:
      mossa = parola ? QTextCursor::PreviousWord : QTextCursor::Left;
      break;
    case Qt::Key_Right:
      mossa = parola ? QTextCursor::NextWord : QTextCursor::Right;
      break;
    case Qt::Key_Up:
      mossa = QTextCursor::Up;
      break;
    case Qt::Key_Down:
      mossa = QTextCursor::Down;
      break;
    case Qt::Key_Home:
      mossa = parola ? QTextCursor::Start : QTextCursor::StartOfLine;
      break;
    case Qt::Key_End:
      mossa = parola ? QTextCursor::End : QTextCursor::EndOfLine;
      break;
    default:
      break;
  }
  if (mossa != QTextCursor::NoMove) {
    c.movePosition(mossa, modo);
    DopoModifica(false);
    return;
  }
  switch (e->key()) {
    case Qt::Key_Backspace:
      c.deletePreviousChar();
      DopoModifica(true);
      return;
    case Qt::Key_Delete:
      c.deleteChar();
      DopoModifica(true);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      c.insertBlock();
      DopoModifica(true);
      return;
    case Qt::Key_Tab:
      c.insertText(QStringLiteral("\t"));
      DopoModifica(true);
      return;
    default:
      break;
  }
  const QString t = e->text();
  // Keys such as Escape may carry a control character as text, which isPrint rejects. Combinations
  // with Control are left to the base class.
  if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
    c.insertText(t);
    DopoModifica(true);
    return;
  }
  QWidget::keyPressEvent(e);
}

RighelloRelazione::RighelloRelazione(TextControl& documento, VistaRelazione& vista, QWidget* parent)
    : QWidget(parent), doc_(documento), vista_(vista) {
  setFixedHeight(22);
}

// Draws the page's width in grey with the space between the margins in white, then the centimetre
// scale and the tab stops. The positions come from the view and the document on each repaint, so
// the ruler has to be repainted when either changes.
void RighelloRelazione::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xE8, 0xE8, 0xE8));
  const double s = vista_.Scala();
  const double x0 = vista_.BordoPagina();
  // A centimetre is about 567 twips (1440 / 2.54 = 566.9), converted here to pixels at the current
  // zoom.
  const double cm = DaTwipCm(567) * s;
  const double larghezza = DaTwipCm(doc_.LarghezzaPagina()) * s;
  const MarginiPagina m = doc_.Margini();
  const double sx = DaTwipCm(m.sinistro) * s, dx = DaTwipCm(m.destro) * s;
  const QRectF scala(x0, 3, larghezza, height() - 6);
  p.fillRect(scala, QColor(0xB4, 0xB4, 0xB4));
  p.fillRect(QRectF(x0 + sx, 3, larghezza - sx - dx, height() - 6), Qt::white);
  p.setPen(QColor(0x40, 0x40, 0x40));
  QFont f = font();
  f.setPixelSize(9);
  p.setFont(f);
  // Centimetres counted from the left margin, as word processors do.
  for (int i = -static_cast<int>(sx / cm); x0 + sx + i * cm <= x0 + larghezza; ++i) {
    // The count starts with the whole centimetres that fit in the left margin: a margin of 2.5 cm
    // starts at -2. The figures then read 2, 1, a blank at the text's edge, 1, 2 and so on.
    const double x = x0 + sx + i * cm;
    if (i != 0)
      p.drawText(QRectF(x - 10, 3, 20, height() - 6), Qt::AlignCenter,
                 QString::number(std::abs(i)));
    // A short tick marks each half centimetre, left out where it would fall beyond the sheet.
    const double mezzo = x + cm / 2;
    if (mezzo < x0 + larghezza)
      p.drawLine(QPointF(mezzo, height() / 2.0 - 2), QPointF(mezzo, height() / 2.0 + 2));
  }
  const QTextCursor& c = doc_.CursoreDocumento();
  p.setPen(QPen(Qt::black, 1.5));
  // The stops are those of the paragraph holding the caret, measured from the left margin in
  // layout units and scaled here.
  for (const QTextOption::Tab& t : c.blockFormat().tabPositions()) {
    const double x = x0 + sx + t.position * s;
    p.drawLine(QPointF(x, height() - 9), QPointF(x, height() - 3));
    // The foot of the mark points left for a right-aligned stop and right for the other kinds.
    p.drawLine(QPointF(x, height() - 3),
               QPointF(x + (t.type == QTextOption::RightTab ? -5 : 5), height() - 3));
  }
}

}  // namespace vardo

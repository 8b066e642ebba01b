#pragma once
// The report window's document view and ruler. The page view paints each A4 page through the
// page painter, at the zoom, and edits the body in place with the document's own caret; the
// draft and normal views show the body as one continuous text.
#include <functional>
#include <memory>

#include <QPointF>
#include <QRectF>
#include <QWidget>

class QScrollArea;
class QTextCursor;
class QTextDocument;

namespace vardo {

class TextControl;

class VistaRelazione : public QWidget {
  Q_OBJECT
 public:
  VistaRelazione(TextControl& documento, QWidget* parent);
  ~VistaRelazione() override;

  int Zoom() const { return zoom_; }
  void ImpostaZoom(int percento);
  int Modo() const { return modo_; }
  void ImpostaModo(int modo);
  QScrollArea* Scorrimento() const { return area_; }

  // Where the layout's point falls on the widget, and back; the page of a layout point.
  QPointF DaLayout(const QPointF& lp) const;
  QPointF ALayout(const QPointF& wp) const;
  // The page's left edge on the widget and the pixels per layout unit (for the ruler).
  double BordoPagina() const;
  double Scala() const { return zoom_ / 100.0; }
  // The caret's rectangle on the widget.
  QRectF RettangoloCursore() const;

  // Recomputes the size after the document or the margins changed.
  void Ricalcola();
  QSize sizeHint() const override;
  // The text as laid out on screen: the document itself in the page and draft views; in the
  // normal view a copy wrapped at the window's width, so the document keeps its pages.
  QTextDocument& Mostrato() const;

 signals:
  void CursoreCambiato();
  void PulsanteRilasciato(int pulsante);
  // The document's text or formats changed by typing, pasting or dropping in the view.
  void TestoModificato();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  int PosizioneA(const QPoint& wp) const;
  void DopoModifica(bool testoCambiato);
  void DisegnaSelezione(QPainter& p, const QTextCursor& c) const;
  QSizeF Pagina() const;
  double Intervallo() const { return 16; }
  // Where the continuous text starts on the widget, and the width it wraps at (layout units).
  double SinistraTesto() const;
  double LarghezzaTesto() const;
  // Copies a change of the document within one paragraph into the normal view's copy; false
  // when the copy has to be made anew.
  bool CopiaNelMostrato(int da, int tolti, int messi);

  TextControl& doc_;
  QScrollArea* area_;
  int zoom_ = 100;
  int modo_ = 2;
  bool trascina_ = false;
  mutable std::unique_ptr<QTextDocument> normale_;
  mutable bool normaleVecchio_ = true;
  bool ricalcoloInAttesa_ = false;
  bool cambioVisto_ = false;
};

// A cm scale over the page width: the margins greyed, the current paragraph's tab stops marked.
class RighelloRelazione : public QWidget {
  Q_OBJECT
 public:
  RighelloRelazione(TextControl& documento, VistaRelazione& vista, QWidget* parent);
  QSize sizeHint() const override { return {200, 22}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TextControl& doc_;
  VistaRelazione& vista_;
};

}  // namespace vardo

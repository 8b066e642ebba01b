#pragma once
// The editor canvas: a widget showing a back buffer that holds the scene, with figures that
// follow the pointer laid over it. Its user system is the world window (y up), set by the view
// routines; pointer events are handed on already in world units.
//
// The scene is drawn into the back buffer through Superficie(). Rubber bands, dragged outlines
// and the trial figure of a search are overlay figures: each is drawn over the back buffer at
// every paint with the XOR or invert mix, a handler replaces its figure rather than drawing it
// twice to erase it, and clearing the canvas for a redraw removes them all. Figures meant to
// stay until the next redraw are drawn into the back buffer itself.
#include <map>
#include <string>
#include <vector>

#include <QCursor>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include "model/superficie_disegno.h"
#include "platform/superficie_qimage.h"

namespace vardo {

// Masks of the pointer events: the button of a press or release, the buttons held during a
// move, and the modifiers, each the sum of its flags.
inline constexpr int kPulsanteSinistro = 1;
inline constexpr int kPulsanteDestro = 2;
inline constexpr int kPulsanteCentrale = 4;
inline constexpr int kTastoMaiuscole = 1;
inline constexpr int kTastoControllo = 2;
inline constexpr int kTastoAlt = 4;

// The masks of Qt's buttons and modifiers.
int PulsantiMouse(Qt::MouseButtons b);
int ModificatoriTastiera(Qt::KeyboardModifiers m);

// The key code of a Qt key: letters and digits their upper-case characters, Esc 27, Delete 46,
// Shift 16, Ctrl 17, Alt 18; 0 for a key that has none here.
int CodiceTasto(int tastoQt);

inline constexpr Colore kColoreXor = RGB(192, 192, 192);

enum class TipoCursore {
  Croce,
  Freccia,
  Vertice,
  ZoomFinestra,
  ZoomDinamico,
  Panoramica,
  InserisciPalo,
  InserisciTirante,
  FattoreSicurezza
};

struct FiguraSovrapposta {
  enum class Forma { Linea, Riquadro, Polilinea, Cerchio };
  Forma forma = Forma::Linea;
  std::vector<PuntoUtente> punti;  // world units: ends, corners, vertices, centre
  double raggio = 0.0;             // world units along x
  ModoDisegno modo = ModoDisegno::XorPen;
  Colore colore = kColoreXor;  // no meaning for the invert mix
  StileTratto stile = StileTratto::Continuo;
  int16_t larghezza = 1;
};

class Canvas : public QWidget {
  Q_OBJECT

 public:
  explicit Canvas(QWidget* parent = nullptr);

  // The back buffer, in world units once the view routines have set the user system.
  SuperficieQImage& Superficie() { return superficie_; }
  const ScalaUtente& Scala() const { return superficie_.Scala(); }
  // The world map; the pixel size stays the widget's (logical pixels).
  void ImpostaScala(const ScalaUtente& s);
  PuntoUtente InMondo(QPointF pixel) const;
  QPointF InPixel(PuntoUtente mondo) const;

  // The start of every redraw: the back buffer filled with the background colour, the
  // background picture laid over it, and every overlay figure removed.
  void Pulisci(Colore sfondo);
  // A picture at the top-left corner at its pixel size, under everything the redraw draws; a
  // null image removes it.
  void ImpostaImmagineSfondo(const QImage& immagine) { immagineSfondo_ = immagine; }
  const QImage& ImmagineSfondo() const { return immagineSfondo_; }

  // Sets or replaces the overlay figure kept under chiave; figures are drawn in key order.
  void ImpostaFigura(int chiave, FiguraSovrapposta figura);
  void RimuoviFigura(int chiave);
  void RimuoviFigure();
  const std::map<int, FiguraSovrapposta>& Figure() const { return figure_; }

  // What the widget shows: the back buffer with the overlay over it.
  QImage Composizione();

  TipoCursore Cursore() const { return cursore_; }
  void ImpostaCursore(TipoCursore c);

  // ---- cursors of the owner's own pictures ----
  // A picture for the kind, in place of the system shape: each row a string, '#' a black
  // pixel, '.' a white one, anything else transparent; (xCaldo, yCaldo) the hot spot.
  void ImpostaDisegnoCursore(TipoCursore c, const std::vector<std::string>& righe, int xCaldo,
                             int yCaldo);

 signals:
  void Premuto(int pulsante, int maiuscole, double x, double y);
  void Mosso(int pulsanti, int maiuscole, double x, double y);
  void Rilasciato(int pulsante, int maiuscole, double x, double y);
  // Comes in place of the second press of a double click.
  void DoppioClic(int pulsante, int maiuscole, double x, double y);
  // delta: the wheel's turn, positive away from the user.
  void Rotella(int delta, int maiuscole, double x, double y);
  // A key pressed or released while the canvas has the focus (auto-repeated presses are not
  // passed on): the key code and the modifiers. A release carries the modifiers held at the
  // key's press as well, so a key pressed with Ctrl or Alt (a shortcut of the main window
  // included) is released with that bit even when Ctrl went up first.
  void TastoPremuto(int codice, int maiuscole);
  void TastoRilasciato(int codice, int maiuscole);
  // The back buffer has the widget's new size and is blank; the owner refits and redraws.
  void Ridimensionato();
  // Local files dropped on the canvas, in the order of the drop, at the drop point.
  void FileRilasciati(const QStringList& percorsi, double x, double y);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void AdattaBuffer();
  // A key with a code is the canvas's: passed on unless auto-repeated; false for any other key.
  bool Tasto(QKeyEvent* e, bool premuto);

  SuperficieQImage superficie_;
  SuperficieQImage composta_;
  std::map<int, FiguraSovrapposta> figure_;
  TipoCursore cursore_ = TipoCursore::Croce;
  std::map<TipoCursore, QCursor> disegniCursore_;
  QImage immagineSfondo_;
  std::map<int, int> modificatoriPressione_;  // key code -> modifiers held at its press
};

}  // namespace vardo

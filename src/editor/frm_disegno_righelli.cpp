// The two rulers drawn from the canvas's view at every redraw.
#include <QFontDatabase>

#include "editor/frm_disegno.h"
#include "editor/righelli.h"
#include "model/unita.h"
#include "platform/canvas.h"

namespace vardo {
namespace {

// Paints both rulers so that their marks line up with what the canvas shows. DisegnaRighelli gives
// each ruler the canvas's range along its long axis, gets tick positions and labels from
// CalcolaRighelli, then clears each surface and draws on it in canvas coordinates. Termina closes
// each surface after its last drawing call.
constexpr Colore kColoreLineeRighello = RGB(226, 226, 226);
constexpr Colore kColoreTestoRighello = 0;  // the window-text colour

// A small sans face stands in for "Small Fonts".
const std::string& FontRighello() {
  // Looked up on the first call and kept, so a later change of the system font is not picked up.
  static const std::string nome =
      QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
  return nome;
}

// Must run before a ruler's drawing, since it clears the surface, and before its labels are
// measured, since it sets their font.
void Prepara(SuperficieQImage& r) {
  r.FontName = FontRighello();
  r.FontSize = 8.0;
  r.FontBold = false;
  r.DrawMode = ModoDisegno::CopyPen;
  r.DrawStyle = StileTratto::Continuo;
  r.FillStyle = kFillTrasparente;
  r.Pulisci(RGB(255, 255, 255));
  r.DrawWidth = 1;
  r.ForeColor = kColoreTestoRighello;
}

}  // namespace

void FRM_Disegno::DisegnaRighelli(int16_t periodo) {
  const ScalaUtente& c = Canvas->Scala();
  const double L = c.Left;
  const double T = c.Top;
  const double R = L + c.Width;
  const double B = T + c.Height;
  SuperficieQImage& h = HRUL->Superficie();
  SuperficieQImage& v = VRUL->Superficie();
  // Set before the conversions below, which depend on these scales.
  h.Scale(L, 0.0, R, kAltezzaHRUL);
  v.Scale(0.0, T, kLarghezzaVRUL, B);

  // The vertical ruler's thickness in pixels, then in the horizontal ruler's world units.
  const double pixelAngolo = v.ScaleX(kLarghezzaVRUL, UnitaScala::Utente, UnitaScala::Pixel);
  // Pixels link the two rulers' different units: 20 pixels on a ruler 800 pixels wide showing 40
  // units give 1 unit.
  const double Wc = h.ScaleX(pixelAngolo, UnitaScala::Pixel, UnitaScala::Utente);
  const TaccheRighelli tacche = CalcolaRighelli({L, T, c.Width, c.Height, Wc}, periodo);

  const double Hr = kAltezzaHRUL;
  Prepara(h);
  h.Line(L + Wc, Hr - 1, R, Hr - 1, kColoreLineeRighello);
  h.Line(L, 0, R, 0, kColoreLineeRighello);
  h.Line(L, 0, L, Hr, kColoreLineeRighello);
  for (const TaccaRighello& t : tacche.orizzontale) {
    if (t.maggiore) {
      // Centres the label on its tick: at position 10, a label 2 units wide starts at 9.
      h.CurrentX = t.posizione - h.TextWidth(t.etichetta) / 2;
      h.CurrentY = 0.05;
      h.Print(t.etichetta);
      h.Line(t.posizione, Hr, t.posizione, Hr - Hr / 3, kColoreLineeRighello);
    } else {
      h.Line(t.posizione, Hr, t.posizione, Hr - Hr / 4, kColoreLineeRighello);
    }
  }
  h.CurrentX = L;
  h.CurrentY = 2;
  h.Print(SegnoUnitaRighello(EtichettaLunghezze()));

  const double Wr = kLarghezzaVRUL;
  Prepara(v);
  v.Line(Wr - 0.1, T, Wr - 0.1, B, kColoreLineeRighello);
  v.Line(0, T, 0, B, kColoreLineeRighello);
  for (const TaccaRighello& t : tacche.verticale) {
    if (t.maggiore) {
      v.CurrentX = 0.1;
      v.CurrentY = t.posizione - v.TextHeight(t.etichetta);
      v.Print(t.etichetta);
      v.Line(Wr, t.posizione, Wr - Wr / 3, t.posizione, kColoreLineeRighello);
    } else {
      v.Line(Wr, t.posizione, Wr - Wr / 4, t.posizione, kColoreLineeRighello);
    }
  }
  v.Termina();
  h.Termina();
}

}  // namespace vardo

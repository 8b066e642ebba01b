/*
 * Keeps the scale and the drawing state of a surface and turns each public drawing call into one
 * call of a virtual D... method. On the way the pen, fill and font are resolved from the current
 * state, so an implementation receives complete values and user-unit points. Line, PSet, Circle
 * and Print also move the current point, which LineTo and Print start from. Text measures come
 * back from the implementation in pixels and are converted through the scale, so they carry the
 * sign of the axes.
 */
#include "model/superficie_disegno.h"

#include <array>

namespace vardo {
namespace {

// The classic desktop colours by system-colour index (scroll bar, desktop, captions, menus,
// windows, borders, buttons, tooltips ...).
constexpr std::array<ComponentiColore, 31> kColoriSistema{{
    {200, 200, 200}, {0, 0, 0},       {153, 180, 209}, {191, 205, 219}, {240, 240, 240},
    {255, 255, 255}, {100, 100, 100}, {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
    {180, 180, 180}, {244, 247, 252}, {171, 171, 171}, {0, 120, 215},   {255, 255, 255},
    {240, 240, 240}, {160, 160, 160}, {109, 109, 109}, {0, 0, 0},       {0, 0, 0},
    {255, 255, 255}, {105, 105, 105}, {227, 227, 227}, {0, 0, 0},       {255, 255, 225},
    {0, 0, 0},       {0, 102, 204},   {185, 209, 234}, {215, 228, 242}, {0, 120, 215},
    {240, 240, 240},
}};

}  // namespace

ComponentiColore Componenti(Colore c) {
  const auto u = static_cast<uint32_t>(c);
  // Tested on the unsigned value, since a system colour is a negative int32_t. 0x8000000F has low
  // byte 15 and gives {240, 240, 240}.
  if (u & 0x80000000u) {
    const uint32_t indice = u & 0xFFu;
    return indice < kColoriSistema.size() ? kColoriSistema[indice] : ComponentiColore{};
  }
  // Red sits in the lowest byte: 0xFF8000 gives r 0, g 128, b 255.
  return {static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
          static_cast<int>((u >> 16) & 0xFF)};
}

void SuperficieDisegno::ImpostaDimensioniPixel(int larghezza, int altezza) {
  scala_.PixelWidth = larghezza > 0 ? larghezza : 0;
  scala_.PixelHeight = altezza > 0 ? altezza : 0;
  // A measured mode has its extents derived from the pixel size, so they are computed again here.
  // In Utente mode the user window is kept and simply spreads over the new pixels.
  if (modo_ != UnitaScala::Utente) SetScaleMode(modo_);
}

void SuperficieDisegno::ImpostaScala(const ScalaUtente& s) {
  const int w = scala_.PixelWidth;
  const int h = scala_.PixelHeight;
  // The whole map is overwritten, pixel size included, so the surface's own size is saved before
  // and put back after. A map prepared for another surface therefore cannot change this one's
  // size.
  scala_ = s;
  scala_.PixelWidth = w;
  scala_.PixelHeight = h;
  modo_ = UnitaScala::Utente;
}

void SuperficieDisegno::SetScaleMode(UnitaScala u) {
  if (u == UnitaScala::Utente) {
    modo_ = u;
    return;
  }
  // At 96 dpi a twip is 96/1440 of a pixel, so 960 pixels become 14400 twips.
  // ImpostaPuntiPerPollice only stores the resolution: the extents follow it at the next call of
  // this method or of ImpostaDimensioniPixel.
  const double fx = PixelPerUnita(u, true);
  const double fy = PixelPerUnita(u, false);
  scala_.Left = 0.0;
  scala_.Top = 0.0;
  // A surface without pixels gets an extent of 1, so the scale never has a zero width or height
  // from here.
  scala_.Width = scala_.PixelWidth > 0 ? scala_.PixelWidth / fx : 1.0;
  scala_.Height = scala_.PixelHeight > 0 ? scala_.PixelHeight / fy : 1.0;
  modo_ = u;
}

// Pixels in one unit along an axis; for user units signed as the axis.
double SuperficieDisegno::PixelPerUnita(UnitaScala u, bool asseX) const {
  switch (u) {
    case UnitaScala::Utente:
      return asseX ? scala_.DxInPixel(1.0) : scala_.DyInPixel(1.0);
    case UnitaScala::Twip:
      return dpi_ / 1440.0;
    case UnitaScala::Punti:
      return dpi_ / 72.0;
    case UnitaScala::Pixel:
      return 1.0;
    case UnitaScala::Pollici:
      return dpi_;
    case UnitaScala::Millimetri:
      return dpi_ / 25.4;
    case UnitaScala::Centimetri:
      return dpi_ / 2.54;
    case UnitaScala::Himetric:
      return dpi_ / 2540.0;
  }
  return 1.0;
}

double SuperficieDisegno::ScaleX(double v, UnitaScala da, UnitaScala a) const {
  const double verso = PixelPerUnita(a, true);
  // Goes through pixels: 1440 twips at 96 dpi are 96 pixels, or 72 points. The guard returns 0
  // when the target unit has no pixel length, which would otherwise divide by zero.
  return verso != 0 ? v * PixelPerUnita(da, true) / verso : 0.0;
}

double SuperficieDisegno::ScaleY(double v, UnitaScala da, UnitaScala a) const {
  const double verso = PixelPerUnita(a, false);
  return verso != 0 ? v * PixelPerUnita(da, false) / verso : 0.0;
}

SuperficieDisegno::Penna SuperficieDisegno::PennaCorrente(std::optional<Colore> colore) const {
  // The colour is optional because 0 is a real colour, black, and cannot stand for "use
  // ForeColor". A width of zero or less becomes one pixel.
  return {colore.value_or(ForeColor), DrawWidth > 0 ? DrawWidth : 1, DrawStyle, DrawMode};
}

SuperficieDisegno::Riempimento SuperficieDisegno::RiempimentoCorrente() const {
  if (FillStyle == kFillSolido) return {true, FillColor, kFillSolido};
  if (FillStyle >= kFillOrizzontale && FillStyle <= kFillCroceDiagonale)
    return {true, FillColor, FillStyle};
  // kFillTrasparente and every number outside the known styles end here as no fill.
  return {false, FillColor, kFillSolido};
}

void SuperficieDisegno::Line(double x1, double y1, double x2, double y2,
                             std::optional<Colore> colore, ModoLinea modo) {
  const Penna p = PennaCorrente(colore);
  switch (modo) {
    case ModoLinea::Linea:
      DLinea({x1, y1}, {x2, y2}, p);
      break;
    case ModoLinea::Riquadro:
      DRiquadro({x1, y1}, {x2, y2}, p, RiempimentoCorrente());
      break;
    case ModoLinea::RiquadroPieno:
      // The inside takes the pen's colour, so FillStyle and FillColor have no effect on this box.
      DRiquadro({x1, y1}, {x2, y2}, p, {true, p.colore, kFillSolido});
      break;
  }
  CurrentX = x2;
  CurrentY = y2;
}

void SuperficieDisegno::LineTo(double x2, double y2, std::optional<Colore> colore, ModoLinea modo) {
  // The current point is passed by value, so Line still draws from the old point although it moves
  // it at the end.
  Line(CurrentX, CurrentY, x2, y2, colore, modo);
}

void SuperficieDisegno::PSet(double x, double y, std::optional<Colore> colore) {
  DPunto({x, y}, PennaCorrente(colore));
  CurrentX = x;
  CurrentY = y;
}

void SuperficieDisegno::Circle(double x, double y, double r, std::optional<Colore> colore,
                               std::optional<double> inizio, std::optional<double> fine) {
  // An arc needs both ends; one alone runs from 0 or to a full turn, as the classic method did.
  if (inizio || fine) {
    // With only fine given as 1.57 the arc runs from 0 to 1.57. When both are missing they stay
    // empty, which tells DCerchio to draw a full circle.
    if (!inizio) inizio = 0.0;
    if (!fine) fine = 2.0 * 3.14159265358979323846;
  }
  DCerchio({x, y}, r, inizio, fine, PennaCorrente(colore), RiempimentoCorrente());
  CurrentX = x;
  CurrentY = y;
}

void SuperficieDisegno::Print(const std::string& testo) {
  DTesto({CurrentX, CurrentY}, testo, CarattereCorrente(), ForeColor);
  CurrentX = scala_.Left;
  // TextHeight is negative on a y-up surface, so adding it moves down the screen on either kind of
  // axis.
  CurrentY += TextHeight(testo);
}

double SuperficieDisegno::TextWidth(const std::string& testo) const {
  return scala_.DxDaPixel(DMisuraTesto(testo, CarattereCorrente()).x);
}

double SuperficieDisegno::TextHeight(const std::string& testo) const {
  return scala_.DyDaPixel(DMisuraTesto(testo, CarattereCorrente()).y);
}

void SuperficieDisegno::PaintPicture(const Immagine& immagine, double x, double y,
                                     std::optional<double> w, std::optional<double> h,
                                     std::optional<Sorgente> sorgente) {
  if (immagine.Vuota()) return;
  Sorgente s = sorgente.value_or(Sorgente{0, 0, immagine.Larghezza, immagine.Altezza});
  // A source size of zero or less means up to the picture's edge: x = 30 in a picture 100 wide
  // gives 70. This must precede the default target size below, which is taken from the source
  // rectangle and not from the whole picture.
  if (s.larghezza <= 0) s.larghezza = immagine.Larghezza - s.x;
  if (s.altezza <= 0) s.altezza = immagine.Altezza - s.y;
  const double larghezza = w.value_or(scala_.DxDaPixel(s.larghezza));
  const double altezza = h.value_or(scala_.DyDaPixel(s.altezza));
  DImmagine(immagine, {x, y}, {x + larghezza, y + altezza}, s);
}

void SuperficieDisegno::RiempiPoligono(const std::vector<PuntoUtente>& vertici,
                                       std::optional<Colore> bordo, const Pennello& pennello,
                                       bool maschera) {
  if (vertici.empty()) return;
  // The surface's own pen and fill are always passed along; bordo and the brush type tell the
  // implementation whether to use them.
  DPoligono(vertici, bordo, PennaCorrente({}), pennello, RiempimentoCorrente(), maschera);
}

void SuperficieDisegno::ImpostaClipPoligono(const std::vector<PuntoUtente>& vertici) {
  // The pointer refers to the caller's vector, so an implementation that needs the polygon after
  // the call must copy it. An empty vector still arrives as non-null, distinct from removal.
  DClip(&vertici);
}

void SuperficieDisegno::RimuoviClip() { DClip(nullptr); }

void SuperficieDisegno::TestoRuotato(int angolo, double x, double y, const std::string& testo,
                                     int allineamento) {
  DTestoRuotato(angolo, {x, y}, testo, CarattereCorrente(), ForeColor, allineamento);
}

void SuperficieDisegno::TestoACapo(double x1, double y1, double x2, double y2,
                                   const std::string& testo, AllineamentoTesto allineamento) {
  DTestoACapo({x1, y1}, {x2, y2}, testo, allineamento, CarattereCorrente(), ForeColor);
}

}  // namespace vardo

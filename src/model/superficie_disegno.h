#pragma once
// The drawing surface: what every drawing routine of the program draws on (the editor canvas, a
// preview page, the printer, the recording surface of the tests). Core code draws through this
// port only, so the engine and the layer routines never see Qt.
//
// The surface holds a user coordinate system (ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight over
// the surface's pixels) and maps every point through it itself; on the canvas that system is the
// world window with y pointing up, so the height is negative and so are text heights measured on
// it. The drawing state (colours, pen, font, current point) lives here too; the implementations
// only turn the primitives into pixels or records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/vista.h"

namespace vardo {

// &HBBGGRR; a value with the top bit set names a system colour by its low byte.
using Colore = int32_t;

constexpr Colore RGB(int r, int g, int b) {
  return static_cast<Colore>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr Colore kColoreSistema = static_cast<Colore>(0x80000000u);
// The red, green and blue of a colour; a system colour is looked up in a fixed table of the
// classic desktop colours (an index outside the table gives black).
struct ComponentiColore {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const ComponentiColore&, const ComponentiColore&) = default;
};
ComponentiColore Componenti(Colore c);

// A point in user units, computed in double.
struct PuntoUtente {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const PuntoUtente&, const PuntoUtente&) = default;
};

// Line primitive: plain line, box outline (inside per FillStyle), box filled with the colour.
enum class ModoLinea { Linea, Riquadro, RiquadroPieno };

enum class StileTratto : int16_t { Continuo = 0, Tratteggio = 1, Punto = 2, TrattoPunto = 3 };

// The pen mixes of the graphics methods, by their classic numbers.
enum class ModoDisegno : int16_t { Inverti = 6, XorPen = 7, CopyPen = 13 };

// FillStyle values, by their classic numbers: solid, transparent, then the hatches drawn in
// FillColor with what lies beneath showing between their lines.
inline constexpr int16_t kFillSolido = 0;
inline constexpr int16_t kFillTrasparente = 1;
inline constexpr int16_t kFillOrizzontale = 2;
inline constexpr int16_t kFillVerticale = 3;
inline constexpr int16_t kFillDiagonaleSalente = 4;      // lines rising to the right
inline constexpr int16_t kFillDiagonaleDiscendente = 5;  // lines falling to the right
inline constexpr int16_t kFillCroce = 6;
inline constexpr int16_t kFillCroceDiagonale = 7;

// Units of ScaleMode, ScaleX and ScaleY, by their classic numbers.
enum class UnitaScala : int16_t {
  Utente = 0,
  Twip = 1,
  Punti = 2,
  Pixel = 3,
  Pollici = 5,
  Millimetri = 6,
  Centimetri = 7,
  Himetric = 8
};

// A picture as the surfaces paint it: Larghezza x Altezza pixels 0xAARRGGBB, rows from the top.
struct Immagine {
  int Larghezza = 0;
  int Altezza = 0;
  std::vector<uint32_t> Pixel;
  bool Vuota() const {
    return Larghezza <= 0 || Altezza <= 0 ||
           Pixel.size() != static_cast<std::size_t>(Larghezza) * static_cast<std::size_t>(Altezza);
  }
};

// The brush of a polygon fill.
struct Pennello {
  enum class Tipo {
    Solido,      // the colour
    Pattern,     // the picture repeated at its own pixel size
    Tratteggio,  // hatch of style 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward
                 // diagonal, 4 cross, 5 diagonal cross, in the colour
    Corrente     // none of its own: the surface's FillStyle and FillColor
  };
  Tipo tipo = Tipo::Solido;
  Colore colore = 0;
  int stileTratteggio = 0;
  const Immagine* pattern = nullptr;  // Tipo::Pattern; not owned, only read during the call
};

enum class AllineamentoTesto { Sinistra, Centro, Destra };

class SuperficieDisegno {
 public:
  virtual ~SuperficieDisegno() = default;

  // --- User coordinate system -------------------------------------------------------------
  double ScaleLeft() const { return scala_.Left; }
  double ScaleTop() const { return scala_.Top; }
  double ScaleWidth() const { return scala_.Width; }
  double ScaleHeight() const { return scala_.Height; }
  void SetScaleLeft(double v) {
    scala_.Left = v;
    modo_ = UnitaScala::Utente;
  }
  void SetScaleTop(double v) {
    scala_.Top = v;
    modo_ = UnitaScala::Utente;
  }
  void SetScaleWidth(double v) {
    scala_.Width = v;
    modo_ = UnitaScala::Utente;
  }
  void SetScaleHeight(double v) {
    scala_.Height = v;
    modo_ = UnitaScala::Utente;
  }
  // (x1, y1) the top-left corner, (x2, y2) the bottom-right one.
  void Scale(double x1, double y1, double x2, double y2) {
    scala_.Imposta(x1, y1, x2, y2);
    modo_ = UnitaScala::Utente;
  }
  UnitaScala ScaleMode() const { return modo_; }
  // A unit other than Utente puts the origin at the top-left pixel and measures the surface in
  // that unit, y downward; Utente keeps the system as it is.
  void SetScaleMode(UnitaScala u);
  // The whole map, for the view routines (AdattaScala and the like) and for the conversions.
  // The pixel size in it belongs to the surface; whoever sets the map keeps it.
  const ScalaUtente& Scala() const { return scala_; }
  void ImpostaScala(const ScalaUtente& s);
  int LarghezzaPixel() const { return scala_.PixelWidth; }
  int AltezzaPixel() const { return scala_.PixelHeight; }

  // A length between units, signed as the axis (ScaleY from user units of a y-up surface to
  // pixels is negative for a positive length).
  double ScaleX(double v, UnitaScala da, UnitaScala a) const;
  double ScaleY(double v, UnitaScala da, UnitaScala a) const;

  // --- Drawing state ------------------------------------------------------------------------
  double CurrentX = 0.0;
  double CurrentY = 0.0;
  Colore ForeColor = 0;
  Colore FillColor = 0;
  int16_t FillStyle = kFillTrasparente;
  int16_t DrawWidth = 1;  // pixels
  StileTratto DrawStyle = StileTratto::Continuo;
  ModoDisegno DrawMode = ModoDisegno::CopyPen;
  std::string FontName = "Arial";
  double FontSize = 8.0;  // points
  bool FontBold = false;

  // --- Primitives (user units) --------------------------------------------------------------
  // From (x1, y1) to (x2, y2); no colour = ForeColor. Afterwards the current point is (x2, y2).
  void Line(double x1, double y1, double x2, double y2, std::optional<Colore> colore = {},
            ModoLinea modo = ModoLinea::Linea);
  // From the current point.
  void LineTo(double x2, double y2, std::optional<Colore> colore = {},
              ModoLinea modo = ModoLinea::Linea);
  // A dot of DrawWidth; moves the current point.
  void PSet(double x, double y, std::optional<Colore> colore = {});
  // A circle of radius r (x-axis units) round on the device, filled per FillStyle; with angles
  // (radians, counter-clockwise from +x as seen on the device, so on a y-up surface as in the
  // world) an arc from inizio to fine, a negative angle also drawing the radius to its end.
  // The current point becomes the centre.
  void Circle(double x, double y, double r, std::optional<Colore> colore = {},
              std::optional<double> inizio = {}, std::optional<double> fine = {});
  // Writes the text with its top-left corner at the current point in the surface font and
  // ForeColor, then moves the current point to the start of the next line: the left edge,
  // one text height further (downward on the screen whichever way y points).
  void Print(const std::string& testo);
  // Measures of a text in the surface font, user units, signed as the axes.
  double TextWidth(const std::string& testo) const;
  double TextHeight(const std::string& testo) const;

  // The picture with its top-left corner at (x, y) and its opposite corner at (x + w, y + h);
  // the default size is the picture's natural pixel size. A negative device size mirrors the
  // picture. The source rectangle is in picture pixels (default: the whole picture).
  struct Sorgente {
    int x = 0;
    int y = 0;
    int larghezza = 0;
    int altezza = 0;
  };
  void PaintPicture(const Immagine& immagine, double x, double y, std::optional<double> w = {},
                    std::optional<double> h = {}, std::optional<Sorgente> sorgente = {});

  // A polygon (user units, taken to whole pixels) outlined with a solid one-pixel pen of the
  // border colour (no border colour: the surface's own pen, ForeColor and DrawWidth) and filled
  // with the brush. maschera: every pixel becomes the bitwise AND of what is there and the
  // fill, so light colours tint what lies beneath.
  void RiempiPoligono(const std::vector<PuntoUtente>& vertici, std::optional<Colore> bordo,
                      const Pennello& pennello, bool maschera);
  // Every primitive after this is clipped to the polygon (winding rule) until RimuoviClip.
  void ImpostaClipPoligono(const std::vector<PuntoUtente>& vertici);
  void RimuoviClip();

  // Text turned counter-clockwise by angolo degrees with its top-left corner at (x, y), in
  // the surface font and ForeColor; allineamento 2 adds the text height to x, 1 subtracts it
  // from y (signed heights: on a y-up surface 1 puts the text above the point).
  void TestoRuotato(int angolo, double x, double y, const std::string& testo, int allineamento);
  // Text broken into lines at word boundaries inside the rectangle of corners (x1, y1) and
  // (x2, y2), in the surface font and ForeColor.
  void TestoACapo(double x1, double y1, double x2, double y2, const std::string& testo,
                  AllineamentoTesto allineamento);

  // --- Nature of the surface ----------------------------------------------------------------
  virtual bool EStampante() const { return false; }
  // Whether the surface can do the XOR, invert and mask mixes exactly; one that cannot draws
  // those primitives in copy mode.
  virtual bool OperazioniRaster() const = 0;
  // Resolution used by ScaleX/ScaleY for points, twips, inches and HIMETRIC.
  double PuntiPerPollice() const { return dpi_; }

  // What the implementations turn into pixels or records. Points and lengths are in user
  // units; the pen, the fill and the font are resolved from the drawing state.
  struct Penna {
    Colore colore = 0;
    int larghezza = 1;  // pixels
    StileTratto stile = StileTratto::Continuo;
    ModoDisegno modo = ModoDisegno::CopyPen;
    friend bool operator==(const Penna&, const Penna&) = default;
  };
  struct Riempimento {
    bool presente = false;
    Colore colore = 0;
    // kFillSolido, or the hatch (kFillOrizzontale .. kFillCroceDiagonale) the inside is drawn
    // with; only read when presente.
    int16_t stile = kFillSolido;
    friend bool operator==(const Riempimento&, const Riempimento&) = default;
  };
  struct Carattere {
    std::string nome;
    double punti = 8.0;
    bool grassetto = false;
    friend bool operator==(const Carattere&, const Carattere&) = default;
  };

 protected:
  virtual void DLinea(PuntoUtente a, PuntoUtente b, const Penna& p) = 0;
  // Box of corners a and b: the outline with the pen, the inside with the fill.
  virtual void DRiquadro(PuntoUtente a, PuntoUtente b, const Penna& p, const Riempimento& f) = 0;
  virtual void DPunto(PuntoUtente a, const Penna& p) = 0;
  // Angles as given to Circle (signed radians); none for a full circle.
  virtual void DCerchio(PuntoUtente c, double r, std::optional<double> inizio,
                        std::optional<double> fine, const Penna& p, const Riempimento& f) = 0;
  virtual void DTesto(PuntoUtente angolo, const std::string& testo, const Carattere& c,
                      Colore colore) = 0;
  // Width and height of the text in pixels, both positive.
  virtual PuntoUtente DMisuraTesto(const std::string& testo, const Carattere& c) const = 0;
  // a: where the picture's top-left corner goes, b: the opposite corner.
  virtual void DImmagine(const Immagine& immagine, PuntoUtente a, PuntoUtente b,
                         const Sorgente& sorgente) = 0;
  // bordo: a one-pixel solid pen of that colour, or the surface's pen when absent;
  // corrente: the surface's own fill, for Pennello::Tipo::Corrente.
  virtual void DPoligono(const std::vector<PuntoUtente>& vertici, std::optional<Colore> bordo,
                         const Penna& pennaCorrente, const Pennello& pennello,
                         const Riempimento& corrente, bool maschera) = 0;
  virtual void DClip(const std::vector<PuntoUtente>* vertici) = 0;  // nullptr removes it
  virtual void DTestoRuotato(int angolo, PuntoUtente punto, const std::string& testo,
                             const Carattere& c, Colore colore, int allineamento) = 0;
  virtual void DTestoACapo(PuntoUtente a, PuntoUtente b, const std::string& testo,
                           AllineamentoTesto allineamento, const Carattere& c, Colore colore) = 0;

  // For the implementations: the pixel size of the surface and its resolution.
  void ImpostaDimensioniPixel(int larghezza, int altezza);
  void ImpostaPuntiPerPollice(double dpi) { dpi_ = dpi > 0 ? dpi : 96.0; }
  Carattere CarattereCorrente() const { return {FontName, FontSize, FontBold}; }

 private:
  double PixelPerUnita(UnitaScala u, bool asseX) const;
  Penna PennaCorrente(std::optional<Colore> colore) const;
  Riempimento RiempimentoCorrente() const;

  ScalaUtente scala_;
  UnitaScala modo_ = UnitaScala::Utente;
  double dpi_ = 96.0;
};

}  // namespace vardo

#pragma once
// The six text styles on a drawing surface: 1 soil legend, 2 elevation and distance table,
// 3 analysis results, 4 centre mesh, 5 loads and works, 6 free texts and the canvas base font.
// The table itself is the project's StiliTesto (slot k is element k - 1).
#include <cstdint>
#include <string>

#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

inline constexpr int kStileLegenda = 1;
inline constexpr int kStileQuoteDistanze = 2;
inline constexpr int kStileRisultati = 3;
inline constexpr int kStileMaglia = 4;
inline constexpr int kStileCarichiOpere = 5;
inline constexpr int kStileTestiLiberi = 6;

// The font the styles fall back on and get by default.
inline constexpr const char* kFontStilePredefinito = "Tahoma";
inline constexpr double kPuntiFontRiserva = 12.0;

// Style k (1..15) of the table; k outside gives an empty style (height 0: "not set").
const RecordStileTesto& StileTesto(const Progetto& p, int k);

// FontTestoBase, AltezzaTestoBase, ColoreTestoBase: the fields of style 6.
inline std::string& FontTestoBase(Progetto& p) { return p.StiliTesto[5].NomeFont; }
inline float& AltezzaTestoBase(Progetto& p) { return p.StiliTesto[5].Altezza; }
inline int32_t& ColoreTestoBase(Progetto& p) { return p.StiliTesto[5].Colore; }

// Text heights (styles, free texts) are kept in metres of the section, like the defaults; a
// section drawn in another length unit shows them at that unit's length (0.4 m is 1.31 ft).
// Without display units set the height stays as it is.
double AltezzaTestoSezione(double altezzaMetri);

// Applies a style: the font name when it has 1 to 199 characters and holds no "Swis"
// (case-sensitive); with a positive height the size of that height, in the section's length
// unit, / scala in points (2..50);
// the colour always. When the size cannot be worked out (a scale of 0) the surface gets
// "Tahoma" at 12 points instead and the colour is left alone.
void ImpostaFontTesto(SuperficieDisegno& s, const std::string& nomeFont, float altezza,
                      Colore colore, float scala);
inline void ImpostaFontTesto(SuperficieDisegno& s, const RecordStileTesto& stile, float scala) {
  ImpostaFontTesto(s, stile.NomeFont, stile.Altezza, stile.Colore, scala);
}

// The main window's two text boxes (font name, text height) that ImpostaFontBarra reads; the
// shell installs one once its ribbon is built.
class FontBarra {
 public:
  virtual ~FontBarra() = default;
  virtual std::string NomeFont() const = 0;
  virtual std::string TestoAltezza() const = 0;
  virtual void ImpostaTestoAltezza(const std::string& testo) = 0;
};
// Not owned; nullptr removes it. Returns the previous one.
FontBarra* InstallaFontBarra(FontBarra* f);

// Sets the surface to the main window's current text font: the name of the font box, the size
// the number of the height box as it stands (a box whose text is not above 0 is set to "0.25"
// first), black; an empty name becomes "Tahoma". Without the boxes nothing happens.
void ImpostaFontBarra(SuperficieDisegno& s);

}  // namespace vardo

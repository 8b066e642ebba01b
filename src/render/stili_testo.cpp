/*
 * Puts a text style or the main window's current font on a drawing surface. Style heights are
 * converted from metres to the section's unit, divided by the scale and turned into points. The
 * bar font is read through an installed pointer, and until one is installed ImpostaFontBarra
 * leaves the surface unchanged.
 */
#include "render/stili_testo.h"

#include <cmath>

#include "model/numeri.h"
#include "model/unita.h"
#include "render/riempimenti.h"

namespace vardo {
namespace {

FontBarra* fontBarra = nullptr;

// Characters of a UTF-8 text (continuation bytes are not counted).
std::size_t Caratteri(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so a two-byte accented letter counts once.
    if ((c & 0xC0u) != 0x80u) ++n;
  }
  return n;
}

}  // namespace

const RecordStileTesto& StileTesto(const Progetto& p, int k) {
  // Static because a reference to it is returned.
  static const RecordStileTesto kVuoto{};
  if (k < 1 || k > kNumeroStiliTesto) return kVuoto;
  return p.StiliTesto[static_cast<std::size_t>(k - 1)];
}

double AltezzaTestoSezione(double altezzaMetri) {
  const double fattore = FattoreLunghezze();
  return fattore > 0.0 ? altezzaMetri / fattore : altezzaMetri;
}

void ImpostaFontTesto(SuperficieDisegno& s, const std::string& nomeFont, float altezza,
                      Colore colore, float scala) {
  constexpr std::size_t kCaratteriMassimi = 199;
  const std::size_t n = Caratteri(nomeFont);
  if (n >= 1 && n <= kCaratteriMassimi && nomeFont.find("Swis") == std::string::npos) {
    s.FontName = nomeFont;
  }
  if (altezza > 0) {
    // A zero scale makes this infinite or NaN, which the next test catches before it reaches the
    // font size.
    const double altezzaSuperficie = AltezzaTestoSezione(altezza) / scala;
    if (scala == 0 || !std::isfinite(altezzaSuperficie)) {
      s.FontName = kFontStilePredefinito;
      s.FontSize = kPuntiFontRiserva;
      return;
    }
    s.FontSize = DimensioneTestoDaAltezza(s, altezzaSuperficie);
  }
  s.ForeColor = colore;
}

FontBarra* InstallaFontBarra(FontBarra* f) {
  FontBarra* precedente = fontBarra;
  fontBarra = f;
  return precedente;
}

void ImpostaFontBarra(SuperficieDisegno& s) {
  if (!fontBarra) return;
  s.FontName = fontBarra->NomeFont();
  // The box itself is corrected first, so the size read next is above 0.
  if (!(ValoreNumerico(fontBarra->TestoAltezza()) > 0)) fontBarra->ImpostaTestoAltezza("0.25");
  s.FontSize = ValoreNumerico(fontBarra->TestoAltezza());
  s.ForeColor = 0;
  if (s.FontName.empty()) s.FontName = kFontStilePredefinito;
}

}  // namespace vardo

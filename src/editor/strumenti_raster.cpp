/*
 * Finds and edits raster images and vertex marks under the pointer. For a drag,
 * TrovaManigliaImmagine packs image and handle into one number, ResizeBitmap applies each pointer
 * move to that image, and NormalizzaImmagine puts the rectangle right afterwards. SelectNodeQ is
 * separate and toggles vertex marks through Commuta. Element 0 of the image and vertex lists is
 * never tested.
 */
#include "editor/strumenti_raster.h"

#include <algorithm>

namespace vardo {
namespace {

bool Vicino(float v, double centro) {
  // The bounds are rounded to float like the pointer, so a pointer exactly on a bound still counts
  // as near.
  return v >= static_cast<float>(centro - kDistanzaManigliaImmagine) &&
         v <= static_cast<float>(centro + kDistanzaManigliaImmagine);
}

int32_t Risultato(std::size_t immagine, int16_t maniglia) {
  // Image 3 with handle 2 gives 3 x 65536 + 2 = 196610. The shift is done unsigned because a large
  // index would reach the sign bit.
  return static_cast<int32_t>((static_cast<uint32_t>(immagine) << 16) |
                              static_cast<uint16_t>(maniglia));
}

// Toggles the first hit among vertices 1..n; its index or 0.
int32_t Commuta(std::vector<RecordVertice>& v, int16_t numero, float x, float y, float h) {
  const int n = std::min<int>(numero, v.empty() ? 0 : static_cast<int>(v.size()) - 1);
  for (int i = 1; i <= n; ++i) {
    RecordVertice& r = v[static_cast<std::size_t>(i)];
    if (x - h <= r.X && r.X <= x + h && y - h <= r.Y && r.Y <= y + h) {
      // Inverting the bits swaps 0 and -1, so a flag holding either one toggles to the other.
      r.Selezionato = static_cast<Flag>(~r.Selezionato);
      return i;
    }
  }
  return 0;
}

}  // namespace

int32_t TrovaManigliaImmagine(int16_t& contatore, float x, float y,
                              const std::vector<RecordImmagineRaster>& immagini) {
  int32_t risultato = 0;
  for (contatore = 1; static_cast<std::size_t>(contatore) < immagini.size(); ++contatore) {
    const RecordImmagineRaster& r = immagini[static_cast<std::size_t>(contatore)];
    const double x0 = r.Ancoraggio.X, y0 = r.Ancoraggio.Y;
    const double x1 = x0 + r.Larghezza, y1 = y0 + r.Altezza;
    const double angoli[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    bool angolo = false;
    for (int16_t k = 0; k < 4; ++k) {
      // The search goes on after a hit: on an image smaller than 0.8 each way several corners can
      // match, and the last in the order wins.
      if (Vicino(x, angoli[k][0]) && Vicino(y, angoli[k][1])) {
        risultato = Risultato(static_cast<std::size_t>(contatore), static_cast<int16_t>(k + 1));
        angolo = true;
      }
    }
    if (!angolo && risultato == 0 && x >= static_cast<float>(x0) && x <= static_cast<float>(x1) &&
        y >= static_cast<float>(y0) && y <= static_cast<float>(y1))
      risultato = Risultato(static_cast<std::size_t>(contatore), kManigliaInterno);
    // Leaves before the increment, which would take the 16-bit counter out of its range.
    if (contatore == INT16_MAX) break;
  }
  return risultato;
}

int16_t FindImage(const std::vector<RecordImmagineRaster>& immagini, float x, float y) {
  for (std::size_t i = 1; i < immagini.size() && i <= static_cast<std::size_t>(INT16_MAX); ++i) {
    const RecordImmagineRaster& r = immagini[i];
    // A negative width or height leaves no point that passes both bounds, so an image must be
    // normalized to be found here.
    if (x >= r.Ancoraggio.X && x <= r.Ancoraggio.X + r.Larghezza && y >= r.Ancoraggio.Y &&
        y <= r.Ancoraggio.Y + r.Altezza)
      return static_cast<int16_t>(i);
  }
  return 0;
}

void ResizeBitmap(RecordImmagineRaster& r, int16_t maniglia, float px, float py, float& xPrecedente,
                  float& yPrecedente) {
  double& X = r.Ancoraggio.X;
  double& Y = r.Ancoraggio.Y;
  // The far edges are taken before X, Y or the sizes change. Dragging corner 1 of an image with X
  // 2 and width 6 to px 3 gives width 8 - 3 = 5 and X 3, so the right edge stays at 8.
  const float destra = static_cast<float>(X + r.Larghezza);
  const float alto = static_cast<float>(Y + r.Altezza);
  switch (maniglia) {
    case 1:
      r.Larghezza = destra - px;
      r.Altezza = alto - py;
      X = px;
      Y = py;
      break;
    case 2:
      r.Larghezza = px - X;
      r.Altezza = alto - py;
      Y = py;
      break;
    case 3:
      r.Larghezza = px - X;
      r.Altezza = py - Y;
      break;
    case 4:
      r.Larghezza = destra - px;
      X = px;
      r.Altezza = py - Y;
      break;
    case kManigliaInterno:
      X += px - xPrecedente;
      Y += py - yPrecedente;
      // The next call must add only the new travel; without this update the earlier travel would
      // be added again.
      xPrecedente = px;
      yPrecedente = py;
      break;
    default:
      break;
  }
}

void NormalizzaImmagine(RecordImmagineRaster& r) {
  if (r.Larghezza < 0) {
    // The anchor moves before the sign flips: X 8 with width -3 becomes X 5 with width 3, still
    // covering 5 to 8.
    r.Ancoraggio.X += r.Larghezza;
    r.Larghezza = -r.Larghezza;
  }
  if (r.Altezza < 0) {
    r.Ancoraggio.Y += r.Altezza;
    r.Altezza = -r.Altezza;
  }
}

int32_t SelectNodeQ(Progetto& p, float tolleranza, float x, float y) {
  if (tolleranza < 0) return 0;
  const float h = 0.5f * tolleranza;
  // Returns at the first hit, so one call toggles at most one vertex, and the index does not tell
  // which line it belongs to.
  for (RecordLineaSezione& l : p.ModelloSezione.LineeSezione)
    if (const int32_t i = Commuta(l.Vertici, l.NumeroVertici, x, y, h)) return i;
  RecordFalda& falda = p.ModelloSezione.FaldaCorrente;
  return Commuta(falda.Vertici, falda.NumeroVertici, x, y, h);
}

}  // namespace vardo

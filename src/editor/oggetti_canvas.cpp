/*
 * Builds drawing objects from clicked points, finds them again under the cursor, and moves,
 * resizes or removes texts. Picks return 1-based collection positions, which leaves 0 free for a
 * miss. A text box is stored by its top-left corner with y upward, so it extends from Ypos down to
 * Ypos - Height; creation, picking and resizing all rely on that. For a resize, CheckTextCorner
 * supplies the opposite corner that ResizeText then holds fixed.
 */
#include "editor/oggetti_canvas.h"

#include <algorithm>
#include <cmath>

namespace vardo {

namespace {

cObj Nuovo(const char* tipo, const PuntiOggettoBuffer& punti) {
  cObj o;
  o.ClassType = tipo;
  for (const RecordVerticeOggetto& p : punti) o.AddVert(p.x, p.y);
  return o;
}

}  // namespace

// Later points in the buffer are ignored, and the closing side is not stored as a fifth vertex.
std::optional<cObj> FormaRettangolo(const PuntiOggettoBuffer& punti, float x, float y) {
  if (punti.empty()) return std::nullopt;
  const double bx = punti.front().x;
  const double by = punti.front().y;
  cObj o;
  o.ClassType = "POLY";
  o.AddVert(bx, by);
  o.AddVert(x, by);
  o.AddVert(x, y);
  o.AddVert(bx, y);
  return o;
}

std::optional<cObj> FormaPoligono(const PuntiOggettoBuffer& punti) {
  if (punti.size() < 3) return std::nullopt;
  return Nuovo("POLY", punti);
}

std::optional<cObj> FormaPolilinea(const PuntiOggettoBuffer& punti) {
  if (punti.size() < 2) return std::nullopt;
  return Nuovo("LINE", punti);
}

std::optional<cObj> FormaCerchio(const PuntiOggettoBuffer& punti, float x, float /*y*/) {
  if (punti.empty()) return std::nullopt;
  cObj o;
  o.ClassType = "CIRCLE";
  o.AddVert(punti.front().x, punti.front().y);
  // A circle keeps its radius in Width: centre x 3 and pointer x -1 give 4.
  o.Width = std::abs(static_cast<double>(x) - punti.front().x);
  return o;
}

// The corners may come in any order: (2, 3) and (6, 5) give Xpos 2, Ypos 5, Width 4, Height 2.
cObj FormaTesto(float xAncora, float yAncora, double x, double y) {
  cObj o;
  o.ClassType = "TEXT";
  o.Xpos = std::min(static_cast<double>(xAncora), x);
  o.Ypos = std::max(static_cast<double>(yAncora), y);
  o.Width = std::abs(x - xAncora);
  o.Height = std::abs(y - yAncora);
  return o;
}

int32_t FindLine(const CollezioneOggetti& oggetti, double x, double y, double tolleranza) {
  // With tolerance 0.5 around (10, 10) the box runs from 9 to 11 on both axes.
  const double b = 2.0 * tolleranza;
  const double xl = x - b, xr = x + b, yb = y - b, yt = y + b;
  for (long i = 1; i <= oggetti.Count(); ++i) {
    const cObj& o = *oggetti.Item(i);
    if (o.ClassType != "LINE" && o.ClassType != "POLY") continue;
    if (o.vCount() < 2) continue;
    if (o.Intersect(xl, yb, xr, yb) || o.Intersect(xr, yb, xr, yt) || o.Intersect(xr, yt, xl, yt) ||
        o.Intersect(xl, yt, xl, yb)) {
      return static_cast<int32_t>(i);
    }
    // Crossing no side, the object may lie wholly inside the box.
    for (int32_t v = 1; v <= o.vCount(); ++v) {
      const RecordVerticeOggetto* p = o.VertRecord(v);
      if (p->x >= xl && p->x <= xr && p->y >= yb && p->y <= yt) return static_cast<int32_t>(i);
    }
  }
  return 0;
}

int32_t FindCircle(const CollezioneOggetti& oggetti, float x, float y) {
  for (long i = 1; i <= oggetti.Count(); ++i) {
    if (oggetti.Item(i)->IsInCircle(x, y)) return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t FindText(const CollezioneOggetti& oggetti, double x, double y, double tolleranza) {
  const double t = tolleranza;
  // The scan does not stop at a hit, so where texts overlap the highest position wins.
  int32_t trovato = 0;
  for (long i = 1; i <= oggetti.Count(); ++i) {
    const cObj& o = *oggetti.Item(i);
    if (o.ClassType != "TEXT") continue;
    if (o.Xpos - t <= x && x <= o.Xpos + o.Width + t && o.Ypos - o.Height - t <= y &&
        y <= o.Ypos + t) {
      trovato = static_cast<int32_t>(i);
    }
  }
  return trovato;
}

int16_t CheckTextCorner(const cObj& testo, double x, double y, double tolleranza, float& xOpposto,
                        float& yOpposto) {
  const double sinistra = testo.Xpos, destra = testo.Xpos + testo.Width;
  const double alto = testo.Ypos, basso = testo.Ypos - testo.Height;
  const double angoli[4][2] = {
      {sinistra, alto}, {destra, alto}, {destra, basso}, {sinistra, basso}};
  for (int k = 0; k < 4; ++k) {
    const double cx = angoli[k][0], cy = angoli[k][1];
    if (cx >= x - tolleranza && cx <= x + tolleranza && cy >= y - tolleranza &&
        cy <= y + tolleranza) {
      // The corners go round the box, so two steps on is the diagonal one: top-right (k = 1) gives
      // bottom-left (3).
      const double* opposto = angoli[(k + 2) % 4];
      xOpposto = static_cast<float>(opposto[0]);
      yOpposto = static_cast<float>(opposto[1]);
      return static_cast<int16_t>(k + 1);
    }
  }
  return 0;
}

// Adding the pointer's travel, not its position, keeps the text from jumping to the cursor. The
// text itself is left unchanged.
AngoloTesto TestoSpostato(const cObj& testo, float xPressione, float yPressione, float x, float y) {
  return {static_cast<double>(x - xPressione) + testo.Xpos,
          static_cast<double>(y - yPressione) + testo.Ypos};
}

// Fixed corner (6, 3) and pointer (8, 1) give Xpos 6, Ypos 3, Width 2, Height 2.
void ResizeText(cObj& testo, float xFisso, float yFisso, float x, float y) {
  const float xmin = std::min(xFisso, x), xmax = std::max(xFisso, x);
  const float ymin = std::min(yFisso, y), ymax = std::max(yFisso, y);
  testo.Xpos = xmin;
  testo.Width = static_cast<double>(xmax) - xmin;
  testo.Height = static_cast<double>(ymax) - ymin;
  testo.Ypos = static_cast<double>(ymin) + testo.Height;
}

long EliminaTesti(CollezioneOggetti& oggetti) {
  long tolti = 0;
  // Count is read once; going down keeps i within the shrinking collection.
  for (long i = oggetti.Count(); i >= 1; --i) {
    if (oggetti.Item(i)->ClassType == "TEXT") {
      oggetti.Remove(i);
      ++tolti;
    }
  }
  return tolti;
}

}  // namespace vardo

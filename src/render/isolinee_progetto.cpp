/*
 * Turns the safety factors of the valid mesh nodes into contour lines and into the colour classes
 * of the map. Both jobs collect their nodes through one shared visitor, so they agree on which
 * nodes count. The contour job corrects some of the project's settings, empties the old results
 * and only then calls the contouring component; the class job reads the project and writes only
 * the caller's classes.
 */
#include "render/isolinee_progetto.h"

#include <algorithm>
#include <cmath>

namespace vardo {

// The object is built at the first call and the same one is returned afterwards, so a change made
// through the reference reaches all callers.
DatiCurve& datiCurve() {
  static DatiCurve d;
  return d;
}

Colore ColorePalette(int i) {
  static constexpr Colore kPalette[16] = {
      RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
      RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
      RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};
  return i >= 0 && i < 16 ? kPalette[i] : 0;
}

namespace {

// The valid nodes of both meshes, rows outer, the plain node before the staggered one.
template <class F>
void PerNodiValidi(const Progetto& p, F&& f) {
  // The counts are intervals, so both loops include their upper end: 4 intervals have 5 nodes.
  const DatiMaglia& d = p.ModelloSezione.DatiMaglia;
  for (long riga = 0; riga <= d.MagliaNumY; ++riga) {
    for (long colonna = 0; colonna <= d.MagliaNumX; ++colonna) {
      for (const auto* maglia : {&p.MagliaCentri, &p.MagliaCentriSfalsata}) {
        const RecordNodoMaglia* n = maglia->Elemento(colonna, riga);
        if (n && n->Valido == 1) f(*n);
      }
    }
  }
}

}  // namespace

void CalcolaIsolinee(int16_t analisiEseguita, Progetto& p, std::vector<RecordPuntoCurva>& punti,
                     ComponenteCurve& componente) {
  // Done before the early return, so a project without analysis loses its old points; its stored
  // triangles and lines stay untouched.
  punti.assign(1, RecordPuntoCurva{});
  if (analisiEseguita == 0) return;
  float fsMin = 32000.0f;
  float fsMax = -32000.0f;
  PerNodiValidi(p, [&](const RecordNodoMaglia& n) {
    punti.push_back({n.Xc, n.Yc, n.Fs});
    fsMin = std::min(fsMin, n.Fs);
    fsMax = std::max(fsMax, n.Fs);
  });
  RecordImpostazioniMappa& m = p.ImpostazioniMappa;
  if (m.PassoIsolinee == 0.0f) m.PassoIsolinee = 0.1f;
  float zMin = fsMin;
  float zMax = fsMax;
  // The user's range replaces the node range as a whole or not at all: 1 to 2 is taken, 2 to 2 is
  // not.
  if (m.ValoreMassimoIsolinee > 0.0f && m.ValoreMassimoIsolinee > m.ValoreMinimoIsolinee) {
    zMin = m.ValoreMinimoIsolinee;
    zMax = m.ValoreMassimoIsolinee;
  }
  if (m.TensioneCurve < 1 || m.TensioneCurve > 20) m.TensioneCurve = 10;
  int32_t smussatura = kSmussaturaNessuna;
  if (m.ApprossimazioneCurve == 1) smussatura = kSmussaturaBezier;
  if (m.ApprossimazioneCurve == 2) smussatura = kSmussaturaSpline;
  p.Isolinee.TriangoliCurve.assign(1, RecordTriangoloCurve{});
  p.Isolinee.Isolinee.assign(1, RecordIsolinea{});
  // Only the placeholder is present, and fsMin and fsMax still hold their reversed starting
  // values.
  if (punti.size() <= 1) return;
  componente.CostruisciCurve(punti, zMin, zMax, m.PassoIsolinee, p.Isolinee.TriangoliCurve,
                             p.Isolinee.Isolinee, smussatura, m.TensioneCurve);
}

void ScalaColoriMappa(const Progetto& p, ClassiMappa& classi) {
  classi.Limiti.clear();
  classi.Colori.clear();
  if (p.ModelloSezione.IntervalliColoriAutomatici != 0) {
    float a = 32000.0f;
    float b = -32000.0f;
    PerNodiValidi(p, [&](const RecordNodoMaglia& n) {
      a = std::min(a, n.Fs);
      b = std::max(b, n.Fs);
    });
    // Nodes from 1.0 to 2.4 give a step of 0.1 and the limits 1.0, 1.1 up to 2.4.
    const float passo = static_cast<float>((static_cast<double>(b) - a) / 14.0);
    for (int i = 0; i <= 14; ++i) {
      classi.Limiti.push_back(a + static_cast<float>(i) * passo);
      classi.Colori.push_back(ColorePalette(i));
    }
    return;
  }
  const auto& intervalli = p.ModelloSezione.IntervalliColoriFs;
  const std::size_t u = intervalli.empty() ? 0 : intervalli.size() - 1;
  // Later limits come from FsMax alone, so 0 to 1.3 and 1.3 to 6 give 0, 1.3, 6.
  classi.Limiti.push_back(u >= 1 ? intervalli[1].FsMin : 0.0f);
  classi.Colori.push_back(0);
  for (std::size_t c = 1; c <= u; ++c) {
    classi.Limiti.push_back(intervalli[c].FsMax);
    const float colore = intervalli[c].Colore;
    // The range is tested before the cast, because converting a float the integer cannot hold is
    // undefined.
    classi.Colori.push_back(std::isfinite(colore) && colore >= 0.0f && colore <= 16777215.0f
                                ? static_cast<Colore>(colore)
                                : 0);
  }
}

}  // namespace vardo

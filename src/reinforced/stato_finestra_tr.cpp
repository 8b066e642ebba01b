/*
 * Keeps the design window's process-wide values and answers its canvas questions: the extent to
 * draw, the vertex or layer under a point, the angle a drag writes. Element 0 of the vertex and
 * layer lists is a placeholder, so the searches start at 1 and a pick of 0 means nothing found.
 * Positions are world units, not pixels.
 */
#include "reinforced/stato_finestra_tr.h"

#include <algorithm>
#include <cmath>

#include "model/archivio_rinforzi.h"
#include "model/costanti.h"
#include "model/geometria.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {

// Built on the first call and returned by reference, so callers share one object that lasts until
// the program ends.
StatoTerreRinforzate& statoTerreRinforzate() {
  static StatoTerreRinforzate s;
  return s;
}

VariabiliFinestraTR& variabiliFinestraTR() {
  static VariabiliFinestraTR v;
  return v;
}

// The position is the index: Victorian is 0 and Blue is 30, so inserting or sorting names would
// shift the others.
const std::vector<std::string>& NomiPaletteGrafici() {
  static const std::vector<std::string> nomi = {
      "Victorian", "Vibrant Pastel", "Vibrant",        "Tropical",   "Summer",       "Spring Time",
      "Rainbow",   "Purple",         "Primary Colors", "Postmodern", "Photodesign",  "Pastel",
      "Office",    "Orange Green",   "Nature",         "Natural",    "Impresionism", "Illustration",
      "Harvest",   "Green Brown",    "Green Blue",     "Green",      "Gray",         "Four Color",
      "Fire",      "Earth Tone",     "Danville",       "Caribbean",  "Cappuccino",   "Blue Gray",
      "Blue"};
  return nomi;
}

IngombroTR CercaIngombro(const std::vector<ReinforcedEarthTypology>& tipologie, int tipologia,
                         ImpostazioniDisegnoTR& imp) {
  // The minima start very high so that the first vertex lowers them; the maxima start at 0, so
  // before the margins they are never negative.
  IngombroTR e{3200000.0f, 0.0f, 3200000.0f, 0.0f};
  const ReinforcedEarthTypology* t = TipologiaValida(tipologie, tipologia);
  bool conVertici = false;
  if (t) {
    for (std::size_t i = 1; i < t->Vertici.size(); ++i) {
      const VertexTR& v = t->Vertici[i];
      e.XMax = std::max(e.XMax, v.X);
      e.YMax = std::max(e.YMax, v.Y);
      e.XMin = std::min(e.XMin, v.X);
      e.YMin = std::min(e.YMin, v.Y);
      conVertici = true;
    }
  }
  imp.MargineVerticaleTR = 2.0f;
  const float mv = std::max(t ? t->ProfonditaFondazione : 0.0f, imp.MargineVerticaleTR);
  const float mh = std::max(2.0f, imp.MargineOrizzontaleTR);
  // Vertices over X 0..5 and Y 0..6, a foundation depth of 0.5 and a horizontal margin of 0 give X
  // -2..7 and Y -2..8; a depth of 3 would widen Y to -3..9.
  e.YMin -= mv;
  e.YMax += mv;
  e.XMax += mh;
  e.XMin -= mh;
  if (!conVertici || e.XMax == 0.0f || e.YMax == 0.0f || e.XMax == e.XMin || e.YMax == e.YMin)
    e = {0.0f, 30.0f, 0.0f, 30.0f};
  return e;
}

// Takes the first match in list order, not the nearest: of two close vertices the lower index
// wins.
int CercaVertice(const std::vector<VertexTR>& punti, double x, double y) {
  for (std::size_t i = 1; i < punti.size(); ++i) {
    const double d = std::hypot(punti[i].X - x, punti[i].Y - y);
    if (d > 0.0 && d < 0.5) return static_cast<int>(i);
  }
  return 0;
}

int CercaRinforzo(const std::vector<ReinforcedEarthTypology>& tipologie, int tipologia, double x,
                  double y) {
  const ReinforcedEarthTypology* t = TipologiaValida(tipologie, tipologia);
  if (!t) return 0;
  for (std::size_t r = 1; r < t->Rinforzi.size(); ++r) {
    const LayerTR& l = t->Rinforzi[r];
    // Lt runs from X, while Lf is centred on Y: X 1, Lt 4, Y 2 and Lf 1 give a box of 1..5 by
    // 1.5..2.5, edges excluded.
    if (l.X < x && x < l.X + l.Lt && l.Y - l.Lf / 2 < y && y < l.Y + l.Lf / 2)
      return static_cast<int>(r);
  }
  return 0;
}

std::optional<double> AngoloScavoTrascinato(const std::vector<VertexTR>& vertici, int i) {
  const int n = static_cast<int>(vertici.size()) - 1;
  // An empty list gives n = -1 and leaves here; past this test n is at least 3, so both end
  // vertices exist.
  if (i <= 2 || i > n) return std::nullopt;
  const double gradi = 180.0 / kPi;
  const VertexTR& ultimo = vertici[static_cast<std::size_t>(n)];
  const VertexTR& penultimo = vertici[static_cast<std::size_t>(n - 1)];
  if (i == n) return AngoloVettore(ultimo.X, ultimo.Y, penultimo.X, penultimo.Y) * gradi;
  if (i == n - 1)
    return AngoloVettore(penultimo.X, penultimo.Y, ultimo.X, ultimo.Y) * gradi - 180.0;
  return std::nullopt;
}

int32_t ArgomentoGuidaPaginaTR(int pagina) {
  static constexpr int32_t argomenti[] = {1811, 1830, 1850, 0, 1870, 1890, 1910, 1930, 1950};
  if (pagina < 0 || pagina >= static_cast<int>(std::size(argomenti))) return 0;
  return argomenti[pagina];
}

// The pointer reaches into t itself and must not be kept once the list holding t is resized.
Flag* CampoPaneTR(ReinforcedEarthTypology& t, int32_t pane) {
  switch (pane) {
    case kPaneDatiTerreni:
      return &t.MostraDatiTerreni;
    case kPanePressioniRinforzi:
      return &t.MostraPressioniRinforzi;
    case kPaneEtichetteRinforzi:
      return &t.MostraEtichetteRinforzi;
    default:
      return nullptr;
  }
}

void SegnaModificaTR(Progetto& p) { p.ProgettoModificato = kVero; }

std::string PercorsoElencoGeogriglie(int32_t modo, const std::filesystem::path& cartellaDati,
                                     const std::string& cartellaUtente) {
  if (modo == kModoKVor) return {};
  return PercorsoFileUtenteODati("Archive geogrids.dat", cartellaDati, cartellaUtente).string();
}

}  // namespace vardo

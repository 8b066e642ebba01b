/*
 * Edits and hit-tests the vertices of a drawing object and reorders the collection that holds such
 * objects. Vertex and item numbers start at 1 and are shifted by one at each access to the
 * vectors; 0 or a null pointer reports that nothing was found. Since drawing follows collection
 * order, bringing an object to the front or back means taking it out and putting it in again at an
 * end.
 */
#include "model/cobj.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/geometria.h"

namespace vardo {

void cObj::AddVert(double x, double y) {
  RecordVerticeOggetto v;
  v.x = x;
  v.y = y;
  vertici_.push_back(v);
}

void cObj::TraslaObj(float dx, float dy) {
  for (auto& v : vertici_) {
    v.x += dx;
    v.y += dy;
  }
}

void cObj::ChangeVert(int32_t i, double x, double y) {
  if (i < 1 || i > vCount()) return;
  RecordVerticeOggetto& v = vertici_[static_cast<std::size_t>(i - 1)];
  v.x = x;
  v.y = y;
}

bool cObj::IsInCircle(float x, float y) const {
  if (ClassType != "CIRCLE" || vertici_.empty()) return false;
  const double dx = static_cast<double>(x) - vertici_[0].x;
  const double dy = static_cast<double>(y) - vertici_[0].y;
  return std::sqrt(dx * dx + dy * dy) <= Width;
}

void cObj::GetVert(int32_t i, double& x, double& y) const {
  if (i < 1 || i > vCount()) return;
  const RecordVerticeOggetto& v = vertici_[static_cast<std::size_t>(i - 1)];
  x = v.x;
  y = v.y;
}

int32_t cObj::GetVertAt(double x, double y, double tol) const {
  for (int32_t i = 1; i <= vCount(); ++i) {
    const RecordVerticeOggetto& v = vertici_[static_cast<std::size_t>(i - 1)];
    // The tolerance region is a square, not a circle: with tol 1, an offset of (0.9, 0.9) is a
    // hit.
    if (std::abs(x - v.x) <= tol && std::abs(y - v.y) <= tol) return i;
  }
  return 0;
}

bool cObj::Intersect(double x1, double y1, double x2, double y2) const {
  // A single vertex has no side; its closing "side" would be a point.
  if (vCount() < 2) return false;
  auto lato = [&](const RecordVerticeOggetto& a, const RecordVerticeOggetto& b) {
    return TestIntersezioneSegmenti(a.x, a.y, b.x, b.y, x1, y1, x2, y2) != kFalso;
  };
  for (std::size_t i = 0; i + 1 < vertici_.size(); ++i) {
    if (lato(vertici_[i], vertici_[i + 1])) return true;
  }
  // Only a POLY closes: with vertices 1, 2, 3 the side from 3 to 1 is tested last.
  if (ClassType == "POLY") return lato(vertici_.back(), vertici_.front());
  return false;
}

const RecordVerticeOggetto* cObj::VertRecord(int32_t i) const {
  if (i < 1 || i > vCount()) return nullptr;
  return &vertici_[static_cast<std::size_t>(i - 1)];
}

cObj* CollezioneOggetti::Item(long i) {
  return (i >= 1 && i <= Count()) ? &oggetti_[static_cast<std::size_t>(i - 1)] : nullptr;
}

const cObj* CollezioneOggetti::Item(long i) const {
  return (i >= 1 && i <= Count()) ? &oggetti_[static_cast<std::size_t>(i - 1)] : nullptr;
}

// The returned reference points into the vector, so a later insertion or removal can invalidate
// it.
cObj& CollezioneOggetti::Add(cObj o) {
  oggetti_.push_back(std::move(o));
  return oggetti_.back();
}

cObj& CollezioneOggetti::Insert(long i, cObj o) {
  // With three items, 0 becomes 1 and 9 becomes 4, which appends.
  const long posizione = std::clamp(i, 1L, Count() + 1);
  return *oggetti_.insert(oggetti_.begin() + (posizione - 1), std::move(o));
}

void CollezioneOggetti::Remove(long i) {
  if (i < 1 || i > Count()) return;
  oggetti_.erase(oggetti_.begin() + (i - 1));
}

void DeselezionaOggetti(CollezioneOggetti& oggetti) {
  for (long i = 1; i <= oggetti.Count(); ++i) oggetti.Item(i)->Selected = 0;
}

namespace {

long PrimoSelezionato(const CollezioneOggetti& oggetti) {
  for (long i = 1; i <= oggetti.Count(); ++i) {
    if (oggetti.Item(i)->Selected != 0) return i;
  }
  return 0;
}

}  // namespace

void PortaOggettoAvanti(CollezioneOggetti& oggetti) {
  const long i = PrimoSelezionato(oggetti);
  if (i == 0) return;
  // Moved out first, because Remove destroys the item. Its Selected flag travels with it, so the
  // object stays selected in its new place.
  cObj o = std::move(*oggetti.Item(i));
  oggetti.Remove(i);
  oggetti.Add(std::move(o));
}

void PortaOggettoDietro(CollezioneOggetti& oggetti) {
  const long i = PrimoSelezionato(oggetti);
  if (i == 0) return;
  cObj o = std::move(*oggetti.Item(i));
  oggetti.Remove(i);
  oggetti.Insert(1, std::move(o));
}

}  // namespace vardo

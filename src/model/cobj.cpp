#include "model/cobj.h"

namespace vardo {

void cObj::GetVert(int32_t i, double& x, double& y) const {
  if (i < 1 || i > vCount()) {
    x = 0.0;
    y = 0.0;
    return;
  }
  x = vertici_[static_cast<std::size_t>(i - 1)].first;
  y = vertici_[static_cast<std::size_t>(i - 1)].second;
}

void cObj::AddVert(double x, double y) { vertici_.emplace_back(x, y); }

void cObj::SetVert(int32_t i, double x, double y) {
  if (i < 1 || i > vCount()) return;
  vertici_[static_cast<std::size_t>(i - 1)] = {x, y};
}

cObj* CollezioneOggetti::Item(long i) {
  return (i >= 1 && i <= Count()) ? &oggetti_[static_cast<std::size_t>(i - 1)] : nullptr;
}

const cObj* CollezioneOggetti::Item(long i) const {
  return (i >= 1 && i <= Count()) ? &oggetti_[static_cast<std::size_t>(i - 1)] : nullptr;
}

cObj& CollezioneOggetti::Add(cObj o) {
  oggetti_.push_back(std::move(o));
  return oggetti_.back();
}

void CollezioneOggetti::Remove(long i) {
  if (i < 1 || i > Count()) return;
  oggetti_.erase(oggetti_.begin() + (i - 1));
}

}  // namespace vardo

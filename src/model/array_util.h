#pragma once
// The model's resizable arrays are std::vector with element 0 always present; the upper
// bound is size() - 1. These helpers keep that convention in one place.
#include <cstddef>
#include <vector>

namespace vardo {

template <class T>
inline long UBound(const std::vector<T>& v) {
  return static_cast<long>(v.size()) - 1;
}

// Reallocates with bounds 0..upper, discarding every element (element 0 included).
template <class T>
inline void Redim(std::vector<T>& v, long upper) {
  v.assign(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1, T{});
}

// Resizes to bounds 0..upper keeping the elements that fit.
template <class T>
inline void RedimPreserve(std::vector<T>& v, long upper) {
  v.resize(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1);
}

// Element i when it exists, else nullptr: for indexes that come from data.
template <class T>
inline T* Elemento(std::vector<T>& v, long i) {
  return (i >= 0 && i < static_cast<long>(v.size())) ? &v[static_cast<std::size_t>(i)] : nullptr;
}
template <class T>
inline const T* Elemento(const std::vector<T>& v, long i) {
  return (i >= 0 && i < static_cast<long>(v.size())) ? &v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace vardo

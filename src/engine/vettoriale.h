#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// The trial-circle loops compiled also for the wider vector units of newer x86-64 processors,
// the one for the processor running chosen when the program loads. The loops are compiled
// without contracting a product and a sum into one rounding (-ffp-contract=off on their files)
// and vectorised code keeps each sum's order, so every variant gives the same bits.
// VARDO_VARIANTI is defined where the variants exist; code that needs its own source per
// variant chooses among them by the same rule.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define VARDO_VARIANTI 1
#define VARDO_VETTORIALE \
  __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define VARDO_VETTORIALE
#endif

namespace vardo {

// Four slices side by side, one in each lane: GCC's vector types, which every variant compiles
// to its own vector unit. Every operation acts on each lane as on one value alone, so a lane
// holds the bits the slice's own arithmetic gives. The helpers are always inlined, so the
// warning on passing wide vectors by value does not apply (a file using them turns it off).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
typedef float Singoli4 __attribute__((vector_size(16)));
typedef int Interi4 __attribute__((vector_size(16)));
typedef double Doppi4 __attribute__((vector_size(32)));
typedef int64_t Maschera4 __attribute__((vector_size(32)));  // what comparing two Doppi4 gives
typedef unsigned char Byte4 __attribute__((vector_size(4)));

// The slices i..i+3 of v.
template <class V, class T>
[[gnu::always_inline]] inline V Quattro(const T* v, std::size_t i) {
  V r;
  std::memcpy(&r, v + i, sizeof r);
  return r;
}

template <class V, class T>
[[gnu::always_inline]] inline void Scrivi(T* v, std::size_t i, const V& x) {
  std::memcpy(v + i, &x, sizeof x);
}

// The widening conversions are written lane by lane: GCC turns that into one instruction,
// where __builtin_convertvector converts two halves and joins them. The mask's narrowing too.
[[gnu::always_inline]] inline Doppi4 InDoppi(Singoli4 x) { return Doppi4{x[0], x[1], x[2], x[3]}; }
[[gnu::always_inline]] inline Singoli4 InSingoli(Doppi4 x) {
  return __builtin_convertvector(x, Singoli4);
}
[[gnu::always_inline]] inline Maschera4 Larga(Interi4 m) {
  return Maschera4{m[0], m[1], m[2], m[3]};
}
[[gnu::always_inline]] inline Interi4 Stretta(Maschera4 m) {
  return Interi4{static_cast<int>(m[0]), static_cast<int>(m[1]), static_cast<int>(m[2]),
                 static_cast<int>(m[3])};
}
// Of a mask of four lanes (each 0 or all ones): no lane set, every lane set. Where SSE is there
// (every x86-64), from the lanes' sign bits in one instruction; otherwise as two halves.
#if defined(__SSE__)
[[gnu::always_inline]] inline bool Nessuna(Interi4 m) {
  return _mm_movemask_ps(reinterpret_cast<__m128>(m)) == 0;
}
[[gnu::always_inline]] inline bool Tutte(Interi4 m) {
  return _mm_movemask_ps(reinterpret_cast<__m128>(m)) == 0xF;
}
#else
[[gnu::always_inline]] inline bool Nessuna(Interi4 m) {
  uint64_t h[2];
  std::memcpy(h, &m, sizeof h);
  return (h[0] | h[1]) == 0;
}
[[gnu::always_inline]] inline bool Tutte(Interi4 m) {
  uint64_t h[2];
  std::memcpy(h, &m, sizeof h);
  return (h[0] & h[1]) == ~uint64_t{0};
}
#endif
// The square root of each lane (one instruction where the vector unit has it).
[[gnu::always_inline]] inline Doppi4 Radice(Doppi4 x) {
  return Doppi4{__builtin_sqrt(x[0]), __builtin_sqrt(x[1]), __builtin_sqrt(x[2]),
                __builtin_sqrt(x[3])};
}
// A mask of four lanes as four bytes, 1 for a lane set.
[[gnu::always_inline]] inline Byte4 InByte(Interi4 m) {
  typedef unsigned char Byte16 __attribute__((vector_size(16)));
  Byte16 b;
  std::memcpy(&b, &m, sizeof b);
  return __builtin_shufflevector(b, b, 0, 4, 8, 12) & 1;
}

#pragma GCC diagnostic pop

}  // namespace vardo

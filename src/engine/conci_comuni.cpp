#include "engine/conci_comuni.h"

#include <algorithm>

#include "engine/forze_conci.h"
#include "engine/geometria_motore.h"

namespace vardo {
namespace {

constexpr float kTolleranzaCarichi = 0.01f;  // a load this far left of a side is in the slice

template <class T>
T Leggi(const std::vector<T>& v, long i) {
  return (i >= 0 && i < static_cast<long>(v.size())) ? v[static_cast<std::size_t>(i)] : T{};
}

}  // namespace

void PressioniPiezometriche(ModelloAnalisi& m, StatoLavoro& s) {
  const int n = s.NumeroConci;
  for (std::size_t o = 1; o < m.LineeAcquaModello.size(); ++o) {
    RecordLineaAcquaModello& linea = m.LineeAcquaModello[o];
    if (linea.NumeroVertici <= 0) continue;
    // A mid line beyond the line's ends takes no height from it, not one left by another surface.
    std::fill(linea.QuoteConci.begin(), linea.QuoteConci.end(), 0.0f);
    QuotaPolilineaConci(n, linea.X, linea.Y, s.XMezzeriaConci, linea.QuoteConci);
  }
  const int ultimo = std::min<int>(n, static_cast<int>(s.PressioneNeutraConci.size()) - 1);
  for (int i = 1; i <= ultimo; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const float base = Leggi(s.YBaseMezzeriaConci, i);
    const int c = geometria_motore::PoligonoContenente(m.PoligoniModello, Leggi(s.XMezzeriaConci, i), base);
    s.PressioneNeutraConci[a] = 0.0f;
    if (c < 1 || m.PoligoniModello[static_cast<std::size_t>(c)].Attivo == 0) continue;
    for (std::size_t o = 1; o < m.LineeAcquaModello.size(); ++o) {
      const RecordLineaAcquaModello& linea = m.LineeAcquaModello[o];
      if (linea.NumeroVertici <= 0 || linea.IndiceStrato != c) continue;
      const float u = Leggi(linea.QuoteConci, i) - base;
      s.PressioneNeutraConci[a] = u > 0.0f ? u : 0.0f;
    }
  }
}

void CarichiOrizzontaliConci(const ModelloAnalisi& m, StatoLavoro& s) {
  const int ultimo = std::min<int>({s.NumeroConci, static_cast<int>(s.CarichiConcentratiConci.size()) - 1,
                                    static_cast<int>(s.XLatiConci.size()) - 1});
  for (int i = 1; i <= ultimo; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    double fx = 0.0;
    for (std::size_t c = 1; c < m.CarichiConcentratiModello.size(); ++c) {
      const float x = m.CarichiConcentratiModello[c].X;
      if (s.XLatiConci[a - 1] - kTolleranzaCarichi <= x && x < s.XLatiConci[a])
        fx += m.CarichiConcentratiModello[c].Fx;
    }
    s.CarichiConcentratiConci[a] = static_cast<float>(fx);
  }
}

}  // namespace vardo

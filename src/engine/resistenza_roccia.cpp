/*
 * Gives a slice base in rock the friction angle (radians) and cohesion of the line tangent to a
 * curved strength envelope at the base's normal stress, with fixed defaults where the curve yields
 * no usable values.
 */
#include <cmath>

#include "engine/metodi.h"
#include "model/array_util.h"
#include "model/costanti.h"

namespace vardo {

namespace {
constexpr double kAttritoRocciaDefault =
    kPi / 180.0 * 50.0;  // used where the envelope gives nothing
constexpr double kCoesioneRocciaDefault = 99.0;
}  // namespace

void ResistenzaRocciaBase(const ParametriMetodo& p, StatoLavoro& s, int i, float q) {
  if (i < 0 || i > UBound(s.AttritoBaseConci) || i > UBound(s.CoesioneBaseConci)) return;
  double phi = kAttritoRocciaDefault;
  double c = kCoesioneRocciaDefault;
  const auto scrivi = [&] {
    s.AttritoBaseConci[i] = static_cast<float>(phi);
    s.CoesioneBaseConci[i] = static_cast<float>(c);
  };

  const int16_t* strato = Elemento(s.StratoBaseConci, i);
  if (!strato || *strato < 1) {
    // Without a layer the defaults are stored whole, before any reduction.
    scrivi();
    return;
  }
  // Rock records run by analysis layer, the base layer is a polygon number.
  const ParametriRocciaStrato* r = Elemento(p.ParametriRocciaModello, p.NumeroStrati - *strato + 1);
  const float* W = Elemento(s.PesoConci, i);
  const float* alfa = Elemento(s.AlfaConci, i);
  const float* L = Elemento(s.LunghezzaBaseConci, i);
  if (r && W && alfa && L) {
    const double cosAlfa = std::cos(static_cast<double>(*alfa));
    const double b = *L * cosAlfa;
    if (b > 0 && r->Sigmac != 0) {
      const double sigmaN = *W * cosAlfa * cosAlfa / b - q;
      const double x = sigmaN / r->Sigmac - r->T;
      // At or below 0 the power has no usable slope, so the defaults stay.
      if (x > 0) {
        // With sigmaN 40, Sigmac 1000, T 0 and A and B 0.5, x is 0.04, the slope 1.25 and the
        // strength 100, so cI is 100 - 40 · 1.25 = 50.
        const double tanPhiI = r->A * r->B * std::pow(x, r->B - 1.0);
        const double phiI = std::atan(tanPhiI);
        const double cI = std::fabs(r->A * r->Sigmac * std::pow(x, r->B) - sigmaN * tanPhiI);
        if (std::isfinite(phiI) && std::isfinite(cI)) {
          phi = phiI;
          c = cI;
        }
      }
    }
  }
  // The defaults are reduced too when the layer is known; a factor of 0 or less leaves its
  // parameter unchanged.
  if (p.RiduzioneParametri == 1) {
    if (p.FattoreTanPhi > 0) phi = std::atan(std::tan(phi) / p.FattoreTanPhi);
    if (p.FattoreCoesione > 0) c = c / p.FattoreCoesione;
  }
  scrivi();
}

}  // namespace vardo

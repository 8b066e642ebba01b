/*
 * Turns a slice's weight, base length and pore force into the seismic excess pore pressure under
 * it. PreparaSovrapressione parses the layer texts once into a context, and
 * FunzioneSovrapressioneBase wraps that context as the callable handed to the methods. For each
 * slice SovrapressioneBase forms the stresses in kPa and the cyclic shear, picks the cohesive or
 * cohesionless correlation from the layer's behaviour code, and converts the result to t/m². Input
 * that gives no result ends as 0, not as an error.
 */
#include "engine/sovrapressione.h"

#include <array>
#include <cctype>
#include <cmath>

#include "model/numeri.h"
#include "model/progetto.h"

namespace vardo {
namespace {

constexpr double kG = 9.806;               // g of the acceleration, m/s²
constexpr double kTonnellataKN = 9.80665;  // t to kN for the stresses
constexpr double kKPaInTm2 = 0.10197;      // kPa back to t/m²
constexpr double kPi = 3.1415926535;

// Threshold-strain coefficients by plasticity index.
constexpr std::array<float, 5> kIpSoglia{0.0f, 20.0f, 40.0f, 55.0f, 100.0f};
// The threshold strain is (OCR - 1)·A + B, with A and B interpolated at the layer's Ip.
constexpr std::array<float, 5> kSogliaA{-0.0008f, 0.0004f, 0.0012f, 0.0025f, 0.0039f};
constexpr std::array<float, 5> kSogliaB{-0.0005f, 0.0006f, 0.0011f, 0.0012f, 0.0003f};

// Cycles to liquefaction: cyclic stress ratio reached at each cycle count, per relative density.
constexpr std::array<float, 6> kDrCurve{50.0f, 60.0f, 70.0f, 75.0f, 85.0f, 90.0f};
// Counts fall while the stress ratios in each row of the curves rise. Where a row repeats 0.25,
// the look-up stops at the first match: at density 85 a ratio of 0.25 gives 10 cycles, not 3.
constexpr std::array<float, 6> kCicliCurve{1000.0f, 300.0f, 100.0f, 30.0f, 10.0f, 3.0f};
constexpr std::array<std::array<float, 6>, 6> CurveCicliLiquefazione{{
    {0.0679f, 0.0766f, 0.0897f, 0.1131f, 0.1505f, 0.2223f},
    {0.0819f, 0.0922f, 0.1077f, 0.1374f, 0.1816f, 0.25f},
    {0.0958f, 0.1068f, 0.1252f, 0.1612f, 0.2117f, 0.25f},
    {0.1029f, 0.1157f, 0.1355f, 0.1733f, 0.2275f, 0.25f},
    {0.124f, 0.1384f, 0.1617f, 0.2066f, 0.25f, 0.25f},
    {0.1386f, 0.1536f, 0.181f, 0.2331f, 0.25f, 0.25f},
}};

std::string_view Rifila(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Reads the curve backwards, from stress ratio to cycles, and fails outside the row's range. On
// curve 0 a ratio of 0.07225, midway between 0.0679 and 0.0766, gives 650 cycles.
bool LeggiCurva(int curva, float csr, float& nl) {
  int stato = 1;
  InterpolaLineare(CurveCicliLiquefazione[static_cast<std::size_t>(curva)], kCicliCurve, csr, nl,
                   stato);
  return stato == 0;
}

// K = (1 - sin φ) / (1 + sin φ), φ in degrees; the mean stress factor (1 + 2K) / 3.
double FattoreTensioneMedia(float phiGradi) {
  const double s = std::sin(phiGradi * kPi / 180.0);
  // Guards the division below. For φ = 30°, K is 1/3 and the factor about 0.556.
  if (1.0 + s == 0.0) return 0.0;
  const double k = (1.0 - s) / (1.0 + s);
  return (1.0 + 2.0 * k) / 3.0;
}

// Δu of a cohesive layer (kPa); false when the threshold strain gives no result.
bool SovrapressioneCoesivi(const CampiPressioniNeutre& c, double tau, double sigmaV1,
                           double fattoreMedia, double& du) {
  float a = 0, b = 0;
  // An Ip outside the table leaves both coefficients at 0, so the threshold is 0 and the layer
  // gives no result.
  if (c.Ip >= 0.0f && c.Ip <= 100.0f) {
    int sa = 1, sb = 1;
    InterpolaLineare(kIpSoglia, kSogliaA, c.Ip, a, sa);
    InterpolaLineare(kIpSoglia, kSogliaB, c.Ip, b, sb);
    if (sa != 0) a = 0;
    if (sb != 0) b = 0;
  }
  if (c.OCR < 1.0f) return false;
  // With Ip 20 and OCR 2 this is 1 · 0.0004 + 0.0006 = 0.001. Low Ip can make it negative, which
  // the test below rejects before the logarithm.
  const double gammaT = (static_cast<double>(c.OCR) - 1.0) * a + b;  // DeformazioneSoglia
  const double gamma = tau / c.G;
  if (gammaT == 0.0 || gamma <= 0.0 || gammaT <= 0.0) return false;
  const double sigmaM = fattoreMedia * sigmaV1;
  // Negative when the strain stays below the threshold, zero when they are equal.
  du = 0.45 * sigmaM * std::log(gamma / gammaT);
  return true;
}

// Δu of a cohesionless layer (kPa). At or beyond Neq = NL the excess is the limit of the
// formula, the whole mean stress, rather than dropping back to nothing.
bool SovrapressioneIncoerenti(const CampiPressioniNeutre& c, double nl, double neq, double sigmaV,
                              double fattoreMedia, double& du) {
  if (c.Dr < 0.0f || nl <= 0.0) return false;
  const double e = 0.5 * 0.96 * std::pow(static_cast<double>(c.Dr), 0.83);
  const double sigmaM = fattoreMedia * sigmaV;
  const double x = std::pow(neq / nl, e);
  if (x < 1.0) {
    // This is arcsin x written through the arctangent; x < 1 keeps the root above zero. For x =
    // 0.5 the excess is a third of the mean stress.
    const double arcoSeno = std::atan(x / std::sqrt(1.0 - x * x));
    du = sigmaM * 2.0 / kPi * arcoSeno;
  } else {
    du = sigmaM;
  }
  return true;
}

}  // namespace

CampiPressioniNeutre LeggiDatiPressioniNeutre(std::string_view testo) {
  CampiPressioniNeutre c;
  testo = Rifila(testo);
  if (testo.size() < 2) return c;
  // The order here is the field order of the text; changing it assigns values to the wrong fields.
  float* campi[] = {&c.Go, &c.G, &c.Dr, &c.OCR, &c.Ip, &c.NL, &c.Comportamento};
  std::size_t inizio = 0;
  for (float* campo : campi) {
    // After a field with no bar behind it, inizio is one past the size and the remaining fields
    // keep 0. "80|20000" sets Go and G only.
    if (inizio > testo.size()) break;
    const std::size_t barra = testo.find('|', inizio);
    const std::size_t fine = barra == std::string_view::npos ? testo.size() : barra;
    *campo = static_cast<float>(ValoreNumerico(testo.substr(inizio, fine - inizio)));
    inizio = fine + 1;
  }
  return c;
}

ContestoSovrapressione PreparaSovrapressione(const ParametriSovrapressione& parametri,
                                             std::span<const StratoSovrapressione> strati) {
  ContestoSovrapressione d;
  d.Parametri = parametri;
  // Element 0 exists even with no layers and keeps its zero defaults.
  const std::size_t n = strati.empty() ? 1 : strati.size();
  d.Campi.assign(n, CampiPressioniNeutre{});
  d.AngoloAttrito.assign(n, 0.0f);
  for (std::size_t k = 1; k < strati.size(); ++k) {
    d.Campi[k] = LeggiDatiPressioniNeutre(strati[k].DatiAggiuntivi);
    d.AngoloAttrito[k] = strati[k].AngoloAttrito;
  }
  return d;
}

ContestoSovrapressione PreparaSovrapressione(const Progetto& p) {
  ParametriSovrapressione par;
  par.IncrementoPressioniNeutre = p.DatiAccelerogramma.IncrementoPressioniNeutre;
  par.AccelerazioneMaxSuG = p.ModelloSezione.AccelerazioneMaxSuG;
  par.IntensitaArias = p.DatiAccelerogramma.IntensitaArias;
  par.IntensitaIncroci = p.DatiAccelerogramma.IntensitaIncroci;
  par.DurataTrifunac = p.DatiAccelerogramma.DurataTrifunac;
  std::vector<StratoSovrapressione> strati(p.StratiTerreno.size());
  for (std::size_t k = 1; k < p.StratiTerreno.size(); ++k) {
    strati[k].AngoloAttrito = p.StratiTerreno[k].AngoloAttrito;
    strati[k].DatiAggiuntivi = p.StratiTerreno[k].DatiAggiuntivi;
  }
  return PreparaSovrapressione(par, strati);
}

FunzioneSovrapressione FunzioneSovrapressioneBase(const ContestoSovrapressione& c) {
  // Captured by pointer, so the vectors are not copied for the callable.
  const ContestoSovrapressione* contesto = &c;
  return [contesto](const DatiSovrapressione& d) {
    return SovrapressioneBase(*contesto, d.Strato, d.W, d.LunghezzaBase, d.U0, d.h);
  };
}

void InterpolaLineare(std::span<const float> x, std::span<const float> y, float p, float& valore,
                      int& stato) {
  stato = 1;
  if (x.size() != y.size()) return;
  // Exact matches come first because the intervals below exclude their upper end; without this
  // pass the last point would be unreachable. On failure valore is left untouched.
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] == p) {
      valore = y[i];
      stato = 0;
      return;
    }
  }
  for (std::size_t j = 0; j + 1 < x.size(); ++j) {
    if (x[j] <= p && p < x[j + 1]) {
      valore = x[j + 1] == x[j] ? y[j] : y[j] + (y[j + 1] - y[j]) / (x[j + 1] - x[j]) * (p - x[j]);
      stato = 0;
      return;
    }
  }
}

// Between two tabulated densities both neighbouring curves must cover the ratio. Density 65 at
// 0.0958 reads about 254 cycles on the 60 curve and 1000 on the 70 curve, giving about 627.
bool CicliLiquefazione(float csr, float dr, float& nl) {
  for (std::size_t k = 0; k < kDrCurve.size(); ++k)
    if (dr == kDrCurve[k]) return LeggiCurva(static_cast<int>(k), csr, nl);
  if (dr < kDrCurve.front() || dr > kDrCurve.back()) return false;
  for (std::size_t k = 0; k + 1 < kDrCurve.size(); ++k) {
    const float dr1 = kDrCurve[k], dr2 = kDrCurve[k + 1];
    if (dr1 <= dr && dr <= dr2) {
      float n1 = 0, n2 = 0;
      if (!LeggiCurva(static_cast<int>(k), csr, n1) ||
          !LeggiCurva(static_cast<int>(k + 1), csr, n2))
        return false;
      nl = n1 + (n2 - n1) / (dr2 - dr1) * (dr - dr1);
      return true;
    }
  }
  return false;
}

float SovrapressioneBase(const ContestoSovrapressione& dati, int strato, float W, float l, float U,
                         float h) {
  // The negated comparisons also turn away NaN.
  if (!(l > 0.0f) || !(U > 0.0f)) return 0.0f;
  const double sigmaV = kTonnellataKN * W / l;
  const double sigmaV1 = kTonnellataKN * (static_cast<double>(W) - U) / l;

  const ParametriSovrapressione& p = dati.Parametri;
  const double amax = p.AccelerazioneMaxSuG * kG;
  // These values go into logarithms further down, so each must be positive.
  if (!(p.IntensitaArias > 0.0f) || !(p.IntensitaIncroci > 0.0f) || !(p.DurataTrifunac > 0.0f) ||
      !(amax > 0.0))
    return 0.0f;

  // A base in no layer has no data to read.
  if (strato < 1 || static_cast<std::size_t>(strato) >= dati.Campi.size()) return 0.0f;
  const CampiPressioniNeutre& c = dati.Campi[static_cast<std::size_t>(strato)];
  // Tested before the behaviour is known, so a cohesionless layer without G also gives 0.
  if (!(c.G > 0.0f)) return 0.0f;

  // Dividing by kG restores the fraction of g. The depth factor is 0.85 at h = 10 m.
  const double tau = amax / kG * sigmaV * (1.0 - 0.015 * h);  // TensioneTaglioCiclica
  const double fattoreMedia =
      FattoreTensioneMedia(dati.AngoloAttrito[static_cast<std::size_t>(strato)]);

  double nl = c.NL;
  // A nonzero NL in the layer data takes precedence over the curves.
  if (c.Comportamento == 0.0f && c.NL == 0.0f) {
    // A zero effective stress gives ratio 0, below every curve, hence no cycles and no excess.
    const float csr = sigmaV1 == 0.0 ? 0.0f : static_cast<float>(0.65 * tau / sigmaV1);
    float calcolato = 0;
    nl = CicliLiquefazione(csr, c.Dr, calcolato) ? calcolato : 0.0;
  }

  double du = 0.0;
  bool risultato = false;
  // Behaviour 2 shares the cohesive route, which uses the effective stress; the cohesionless one
  // uses the total stress.
  if (c.Comportamento == 1.0f || c.Comportamento == 2.0f) {
    risultato = SovrapressioneCoesivi(c, tau, sigmaV1, fattoreMedia, du);
  } else if (c.Comportamento == 0.0f && nl > 0.0) {
    const double neq =
        std::exp(-1.629 - 2.493 * std::log(amax) + 1.239 * std::log(p.IntensitaArias) +
                 0.854 * std::log(p.IntensitaIncroci) - 0.307 * std::log(p.DurataTrifunac));
    risultato = SovrapressioneIncoerenti(c, nl, neq, sigmaV, fattoreMedia, du);
  }
  if (!risultato || !std::isfinite(du)) return 0.0f;
  return static_cast<float>(du * kKPaInTm2);
}

}  // namespace vardo

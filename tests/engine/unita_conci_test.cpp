// The slice table in display units holds together in every unit system: a slice weighs its
// unit weight times its area, its pore force is its pore pressure times its base, and its
// stresses are its base forces over the base length, the same stresses as in metres.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/superfici.h"

namespace vardo {
namespace {

TEST(SliceUnits, SliceForcesAndStressesAgreeInMetresAndFeet) {
  // One slice of a soil of 1.9 t/m³: 3 m wide, 4 m high on its mid line, base at 0.4 rad.
  const double gamma = 1.9, b = 3, h = 4, alfa = 0.4, L = b / std::cos(alfa), u0 = 1.5;
  const double N = 14.2, T = 7.3, R = 9.1;
  StatoLavoro s;
  UsciteConci u;
  s.Dimensiona(1, 1, 0, 0, 0);
  u.Dimensiona(1);
  s.XLatiConci = {0, static_cast<float>(b)};
  s.LarghezzaConci[1] = static_cast<float>(b);
  s.XMezzeriaConci[1] = static_cast<float>(b / 2);
  s.YProfiloMezzeriaConci[1] = static_cast<float>(h);
  s.AlfaConci[1] = static_cast<float>(alfa);
  s.LunghezzaBaseConci[1] = static_cast<float>(L);
  s.PesoConci[1] = static_cast<float>(gamma * b * h);
  s.PressioneNeutraConci[1] = static_cast<float>(u0);
  u.ForzaNeutraConci[1] = static_cast<float>(u0 * L);
  u.ForzaNormaleBase[1] = static_cast<float>(N);
  u.ForzaTangenzialeBase[1] = static_cast<float>(T);
  u.ResistenzaDisponibileConci[1] = static_cast<float>(R);

  struct Sistema {
    const char* nome;
    FattoriUnita f;
  };
  const Sistema sistemi[] = {
      {"m, t", FattoriUnita{}},
      {"m, kN", FattoriUnita{1.0f, 0.10197f, 0.10197f, 0.10197f}},
      {"ft, kips", FattoriUnita{0.3048f, 16.018463f, 4.88244f, 0.45359242f}},
  };
  for (const Sistema& c : sistemi) {
    SCOPED_TRACE(c.nome);
    RecordSuperficie r;
    RiempiSuperficie(OrigineSuperficie{s, u, c.f, true}, 0, r);
    const RecordConcio& k = r.Conci[1];
    const double gammaD = gamma / c.f.Pesi;
    EXPECT_NEAR(k.Peso, gammaD * k.Larghezza * h / c.f.Lunghezze, 1e-4 * k.Peso);
    EXPECT_NEAR(k.ForzaNeutra, k.PressioneNeutra * k.LunghezzaBase, 1e-4 * k.ForzaNeutra);
    EXPECT_NEAR(k.TensioneNormale, k.ForzaNormale / k.LunghezzaBase, 1e-4 * k.TensioneNormale);
    EXPECT_NEAR(k.TensioneTangenziale, k.ForzaTangenziale / k.LunghezzaBase,
                1e-4 * k.TensioneTangenziale);
    EXPECT_NEAR(k.ResistenzaTaglio * k.LunghezzaBase, R * c.f.Lunghezze / c.f.Forze,
                1e-4 * R / c.f.Forze);
    // The stresses themselves are the metric ones in the display unit of pressure.
    EXPECT_NEAR(k.TensioneNormale * c.f.Pressioni, N / L, 1e-4 * N / L);
    EXPECT_NEAR(k.TensioneTangenziale * c.f.Pressioni, T / L, 1e-4 * T / L);
  }
}

}  // namespace
}  // namespace vardo

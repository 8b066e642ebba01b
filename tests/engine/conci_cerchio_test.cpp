#include "engine/conci_cerchio.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/forze_conci.h"

namespace vardo {
namespace {

using Vertici = std::vector<std::pair<double, double>>;

// Every fixture slope rises with x: the toe is on the left, the crest on the right.
//
//   y=10                     ________________  crest
//                           /
//                          /
//   y=0  _________________/  toe
//        0              15  25              50
const Vertici kProfilo{{0, 0}, {15, 0}, {25, 10}, {50, 10}};

struct Strato {
  float gamma, saturo;
  Flag attivo;
};

// A model built by hand, strata from the top (project order), stratum lines from the top too
// (the boundary under project stratum 1 first), as the project keeps them.
ModelloAnalisi Modello(const Vertici& profilo, const std::vector<Vertici>& confini,
                       const std::vector<Strato>& strati, float fondo = -20.0f) {
  ModelloAnalisi m;
  const int n = static_cast<int>(strati.size());
  m.NumeroStrati = static_cast<int16_t>(n);
  m.LarghezzaMinimaAnalisi = 2.0f;
  m.VerticiProfilo = static_cast<int>(profilo.size());
  m.ProfiloModelloX.assign(profilo.size() + 1, 0.0f);
  m.ProfiloModelloY.assign(profilo.size() + 1, 0.0f);
  for (std::size_t v = 0; v < profilo.size(); ++v) {
    m.ProfiloModelloX[v + 1] = static_cast<float>(profilo[v].first);
    m.ProfiloModelloY[v + 1] = static_cast<float>(profilo[v].second);
  }
  int vm = static_cast<int>(profilo.size());
  for (const Vertici& c : confini) vm = std::max(vm, static_cast<int>(c.size()));
  m.LineeStratiX.Dimensiona(vm + 1, n + 1);
  m.LineeStratiY.Dimensiona(vm + 1, n + 1);
  m.PendenzaLineeStrati.Dimensiona(vm + 1, n + 1);
  m.IntercettaLineeStrati.Dimensiona(vm + 1, n + 1);
  m.NumeroVerticiLineeStrati.assign(static_cast<std::size_t>(n) + 2, 0);
  // Analysis line k is the boundary under project stratum n - k.
  for (int k = 1; k < n; ++k) {
    const Vertici& c = confini[static_cast<std::size_t>(n - k - 1)];
    m.NumeroVerticiLineeStrati[static_cast<std::size_t>(k)] = static_cast<int16_t>(c.size());
    for (std::size_t v = 0; v < c.size(); ++v) {
      m.LineeStratiX(static_cast<int>(v) + 1, k) = static_cast<float>(c[v].first);
      m.LineeStratiY(static_cast<int>(v) + 1, k) = static_cast<float>(c[v].second);
    }
  }
  // Layer polygons: each stratum between the line above it and the line below it.
  m.PoligoniModello.assign(static_cast<std::size_t>(n) + 1, PoligonoModello{});
  for (int s = 1; s <= n; ++s) {
    const Vertici& sopra = s == 1 ? profilo : confini[static_cast<std::size_t>(s - 2)];
    Vertici sotto = s == n ? Vertici{{profilo.front().first, fondo}, {profilo.back().first, fondo}}
                           : confini[static_cast<std::size_t>(s - 1)];
    std::reverse(sotto.begin(), sotto.end());
    PoligonoModello& p = m.PoligoniModello[static_cast<std::size_t>(s)];
    p.Attivo = strati[static_cast<std::size_t>(s - 1)].attivo;
    p.Punti.assign(1, Punto{});
    for (const auto& v : sopra)
      p.Punti.push_back(Punto{static_cast<float>(v.first), static_cast<float>(v.second)});
    for (const auto& v : sotto)
      p.Punti.push_back(Punto{static_cast<float>(v.first), static_cast<float>(v.second)});
    p.NumeroVertici = static_cast<int16_t>(p.Punti.size() - 1);
  }
  m.PesoUnitaStrati.assign(static_cast<std::size_t>(n) + 3, 0.0f);
  m.PesoSaturoStrati.assign(static_cast<std::size_t>(n) + 3, 1.0f);
  m.CoesioneStrati.assign(static_cast<std::size_t>(n) + 2, 0.0f);
  m.AttritoStrati.assign(static_cast<std::size_t>(n) + 2, 0.0f);
  m.CoesioneAnisotropaStrati.Dimensiona(2, n + 1);
  m.AttritoAnisotropoStrati.Dimensiona(2, n + 1);
  m.ParametriRocciaModello.assign(static_cast<std::size_t>(n) + 2, RecordParametriRoccia{});
  for (int k = 1; k <= n; ++k) {
    const Strato& st = strati[static_cast<std::size_t>(n - k)];
    m.PesoUnitaStrati[static_cast<std::size_t>(k)] = st.gamma;
    m.PesoSaturoStrati[static_cast<std::size_t>(k)] = st.saturo;
    m.AttritoStrati[static_cast<std::size_t>(k)] = 0.5f + 0.01f * static_cast<float>(k);
    m.CoesioneStrati[static_cast<std::size_t>(k)] = static_cast<float>(k);
  }
  m.LineeAcquaModello.assign(1, RecordLineaAcquaModello{});
  m.MuriModello.assign(1, RecordMuroModello{});
  m.TirantiModello.assign(1, RecordTiranteModello{});
  m.PaliModello.assign(1, RecordPaloModello{});
  m.RinforziModello.assign(1, RecordRinforzoModello{});
  m.TerreRinforzateModello.assign(1, RecordTerraRinforzataModello{});
  m.CarichiConcentratiModello.assign(1, RecordCaricoModello{});
  m.CarichiDistribuitiModello.assign(1, RecordCaricoDistribuitoModello{});
  return m;
}

void Falda(ModelloAnalisi& m, const Vertici& falda) {
  m.TipoAcquaModello = "F";
  m.LineeAcquaModello.assign(2, RecordLineaAcquaModello{});
  RecordLineaAcquaModello& l = m.LineeAcquaModello[1];
  l.X.assign(1, 0.0f);
  l.Y.assign(1, 0.0f);
  for (const auto& v : falda) {
    l.X.push_back(static_cast<float>(v.first));
    l.Y.push_back(static_cast<float>(v.second));
  }
  l.NumeroVertici = static_cast<int16_t>(falda.size());
}

// A run: the state sized for n slices, the slicer prepared, one circle set.
struct Prova {
  ModelloAnalisi m;
  StatoLavoro s;
  SpazioConciCerchio w;
  OpzioniConciCerchio o;

  Prova(ModelloAnalisi modello, int n) : m(std::move(modello)) {
    s.Dimensiona(n, m.NumeroStrati, static_cast<int>(m.CarichiConcentratiModello.size()) - 1,
                 static_cast<int>(m.CarichiDistribuitiModello.size()) - 1,
                 static_cast<int>(m.TirantiModello.size()) - 1);
    PreparaConciCerchio(m, s, w);
  }
  bool Cerchio(float xc, float yc, float r) {
    s.XcCorrente = xc;
    s.YcCorrente = yc;
    s.RcCorrente = r;
    s.DimensionaTiranti(static_cast<int>(m.TirantiModello.size()) - 1);
    return PreparaCerchio(m, w, o, s);
  }
};

// ---- The independent computation the whole-circle tests compare with ----

double SuPolilinea(const Vertici& p, double x) {
  for (std::size_t v = 1; v < p.size(); ++v) {
    if (x >= p[v - 1].first && x <= p[v].first) {
      const double t = (x - p[v - 1].first) / (p[v].first - p[v - 1].first);
      return p[v - 1].second + t * (p[v].second - p[v - 1].second);
    }
  }
  return 0.0;
}

// Crossings of the circle with each segment, parametrically along the segment.
std::vector<double> IncrociCerchio(const Vertici& p, double xc, double yc, double r) {
  std::vector<double> xs;
  for (std::size_t v = 1; v < p.size(); ++v) {
    const double x0 = p[v - 1].first, y0 = p[v - 1].second;
    const double dx = p[v].first - x0, dy = p[v].second - y0;
    const double a = dx * dx + dy * dy;
    const double b = 2 * (dx * (x0 - xc) + dy * (y0 - yc));
    const double c = (x0 - xc) * (x0 - xc) + (y0 - yc) * (y0 - yc) - r * r;
    const double d = b * b - 4 * a * c;
    if (d <= 0) continue;
    for (double t : {(-b - std::sqrt(d)) / (2 * a), (-b + std::sqrt(d)) / (2 * a)})
      if (t >= 0 && t < 1) xs.push_back(x0 + t * dx);
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

double Arco(double xc, double yc, double r, double x) {
  return yc - std::sqrt(r * r - (x - xc) * (x - xc));
}

struct ConcioAtteso {
  double b, xm, profilo, base, alfa, lunghezza;
};

std::vector<ConcioAtteso> Conci(const std::vector<double>& lati, double xc, double yc, double r) {
  std::vector<ConcioAtteso> c(lati.size());
  for (std::size_t i = 1; i < lati.size(); ++i) {
    ConcioAtteso& k = c[i];
    k.b = lati[i] - lati[i - 1];
    k.xm = (lati[i] + lati[i - 1]) / 2;
    k.profilo = SuPolilinea(kProfilo, k.xm);
    k.base = Arco(xc, yc, r, k.xm);
    k.alfa = std::atan((Arco(xc, yc, r, lati[i]) - Arco(xc, yc, r, lati[i - 1])) / k.b);
    k.lunghezza = k.b / std::cos(k.alfa);
  }
  return c;
}

void ConfrontaGeometria(const StatoLavoro& s, const std::vector<double>& lati,
                        const std::vector<ConcioAtteso>& atteso, double yc) {
  const int n = s.NumeroConci;
  for (int j = 0; j <= n; ++j)
    EXPECT_NEAR(s.XLatiConci[static_cast<std::size_t>(j)], lati[static_cast<std::size_t>(j)], 2e-4)
        << "side " << j;
  for (int i = 1; i <= n; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const ConcioAtteso& k = atteso[a];
    EXPECT_NEAR(s.LarghezzaConci[a], k.b, 2e-4) << "slice " << i;
    EXPECT_NEAR(s.XMezzeriaConci[a], k.xm, 2e-4) << "slice " << i;
    EXPECT_NEAR(s.YProfiloMezzeriaConci[a], k.profilo, 2e-4) << "slice " << i;
    EXPECT_NEAR(s.YBaseMezzeriaConci[a], k.base, 2e-4) << "slice " << i;
    EXPECT_NEAR(s.YBaseMezzeriaConciCopia[a], k.base, 2e-4) << "slice " << i;
    EXPECT_NEAR(s.DislivelloCentroBase[a], yc - k.base, 2e-4) << "slice " << i;
    EXPECT_NEAR(s.BraccioMezzeriaConci[a], yc - (k.profilo + k.base) / 2, 2e-4) << "slice " << i;
    EXPECT_NEAR(s.AlfaConci[a], k.alfa, 2e-5) << "slice " << i;
    EXPECT_NEAR(s.LunghezzaBaseConci[a], k.lunghezza, 2e-4) << "slice " << i;
  }
}

// Circle of the whole-circle tests: centre (20, 20), R 23. It enters the toe at
// 20 - sqrt(129) = 8.642 and leaves the crest at 20 + sqrt(429) = 40.712. The uniform sides
// are 3.207 apart. Vertex 25 lies 0.323 right of side 5, so side 5 moves onto it; vertex 15,
// 0.056 left of side 2, ends the flat toe and moves nothing.
constexpr double kXc = 20, kYc = 20, kR = 23;

std::vector<double> LatiAttesi(int n) {
  const std::vector<double> incroci = IncrociCerchio(kProfilo, kXc, kYc, kR);
  EXPECT_EQ(incroci.size(), 2u);
  std::vector<double> lati(static_cast<std::size_t>(n) + 1);
  for (int j = 0; j <= n; ++j)
    lati[static_cast<std::size_t>(j)] = incroci[0] + j * (incroci[1] - incroci[0]) / n;
  EXPECT_LT(lati[1], 15.0);
  EXPECT_GT(lati[2], 15.0);
  EXPECT_LT(lati[5], 25.0);
  EXPECT_GT(lati[6], 25.0);
  lati[5] = 25.0;
  return lati;
}

TEST(ConciCerchio, HomogeneousDrySlopeSliceBySlice) {
  Prova p(Modello(kProfilo, {}, {{1.8f, 2.0f, kVero}}), 10);
  ASSERT_TRUE(p.Cerchio(kXc, kYc, kR));
  const StatoLavoro& s = p.s;
  EXPECT_NEAR(s.XIntersezioniProfilo[1], 20 - std::sqrt(129.0), 2e-4);
  EXPECT_NEAR(s.XIntersezioniProfilo[2], 20 + std::sqrt(429.0), 2e-4);
  EXPECT_NEAR(s.YIntersezioniProfilo[1], 0.0, 1e-5);
  EXPECT_NEAR(s.YIntersezioniProfilo[2], 10.0, 1e-5);
  EXPECT_EQ(s.SegmentiIntersezioni[1], 1);
  EXPECT_EQ(s.SegmentiIntersezioni[2], 3);
  EXPECT_NEAR(s.LarghezzaConcio, (std::sqrt(429.0) + std::sqrt(129.0)) / 10, 1e-5);

  const std::vector<double> lati = LatiAttesi(10);
  const std::vector<ConcioAtteso> atteso = Conci(lati, kXc, kYc, kR);
  ConfrontaGeometria(s, lati, atteso, kYc);
  EXPECT_GT(s.AlfaConci[10], 0.0f);  // the base rises towards the crest
  EXPECT_LT(s.AlfaConci[1], 0.0f);   // and dips at the toe
  for (int i = 1; i <= 10; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const double peso = (atteso[a].profilo - atteso[a].base) * atteso[a].b * 1.8;
    EXPECT_NEAR(s.PesoConci[a], peso, 1e-4 * peso) << "slice " << i;
    EXPECT_EQ(s.PesoConciSisma[a], s.PesoConci[a]);
    EXPECT_EQ(s.PressioneNeutraConci[a], 0.0f);
    EXPECT_EQ(s.StratoBaseConci[a], 1);
    EXPECT_FLOAT_EQ(s.CoesioneBaseConci[a], 1.0f);
  }
  EXPECT_EQ(s.PrimoStratoConci, 1);
}

// Three strata; the water table at y 3 floods the toe (ground 0) and lies inside the slope
// under the crest. The deepest stratum carries no pore pressure.
//   stratum 1 (top):  γ 1.8, γsat 2.0, under the profile down to y = -1 + 0.04 x
//   stratum 2:        γ 1.9, γsat 2.1, down to y = -2
//   stratum 3:        γ 2.0, γsat 2.2, dry (no pore pressure in it)
const Vertici kConfine12{{0, -1}, {50, 1}};
const Vertici kConfine23{{0, -2}, {50, -2}};
const Vertici kFalda{{0, 3}, {50, 3}};

ModelloAnalisi TreStrati() {
  ModelloAnalisi m = Modello(kProfilo, {kConfine12, kConfine23},
                             {{1.8f, 2.0f, kVero}, {1.9f, 2.1f, kVero}, {2.0f, 2.2f, kFalso}});
  Falda(m, kFalda);
  return m;
}

// Weight and pore pressure of one slice by the layers above its base and the water table,
// worked out from the geometry alone: total weights, with the free water over the ground.
struct Acqua {
  double peso, u;
  bool sommerso;
};

Acqua PesoTreStrati(const ConcioAtteso& k) {
  const double w = SuPolilinea(kFalda, k.xm);
  const double tetti[4] = {0, SuPolilinea(kConfine23, k.xm), SuPolilinea(kConfine12, k.xm),
                           k.profilo};
  const double gamma[4] = {0, 2.0, 1.9, 1.8}, saturo[4] = {0, 2.2, 2.1, 2.0};
  const bool sommerso = w > k.profilo && w > k.base;
  double peso = 0;
  for (int l = 1; l <= 3; ++l) {
    const double sotto = std::max(l == 1 ? k.base : tetti[l - 1], k.base);
    const double sopra = std::max(tetti[l], k.base);
    const double spessore = sopra - sotto;
    if (spessore <= 0) continue;
    const double bagnato = std::clamp(w - sotto, 0.0, spessore);
    peso += (gamma[l] * spessore + (saturo[l] - gamma[l]) * bagnato) * k.b;
  }
  if (sommerso) peso += (w - k.profilo) * k.b;
  const bool strato3 = k.base < tetti[1];
  return {peso, strato3 ? 0.0 : std::max(w - k.base, 0.0), sommerso};
}

TEST(ConciCerchio, ThreeStrataWithWaterTableAndLoadsSliceBySlice) {
  ModelloAnalisi m = TreStrati();
  m.CarichiDistribuitiModello.push_back({30.0f, 10.0f, 45.0f, 10.0f, 2.0f});  // past the exit
  m.CarichiConcentratiModello.push_back({35.0f, 10.0f, 1.5f, 5.0f, 0.0f});
  Prova p(std::move(m), 10);
  ASSERT_TRUE(p.Cerchio(kXc, kYc, kR));
  const StatoLavoro& s = p.s;

  const std::vector<double> lati = LatiAttesi(10);
  const std::vector<ConcioAtteso> atteso = Conci(lati, kXc, kYc, kR);
  ConfrontaGeometria(s, lati, atteso, kYc);

  // Both stratum lines are cut; line 3 is the profile, entered and left at the ends.
  EXPECT_EQ(s.PrimoStratoConci, 1);
  EXPECT_NEAR(s.IntersezioniStrati(1, 1), 20 - std::sqrt(45.0), 2e-4);
  EXPECT_NEAR(s.IntersezioniStrati(2, 1), 20 + std::sqrt(45.0), 2e-4);
  const std::vector<double> linea2 = IncrociCerchio(kConfine12, kXc, kYc, kR);
  ASSERT_EQ(linea2.size(), 2u);
  EXPECT_NEAR(s.IntersezioniStrati(1, 2), linea2[0], 2e-4);
  EXPECT_NEAR(s.IntersezioniStrati(2, 2), linea2[1], 2e-4);
  EXPECT_EQ(s.IntersezioniStrati(1, 3), s.XLatiConci[0]);
  EXPECT_EQ(s.IntersezioniStrati(2, 3), s.XLatiConci[10]);

  const double fine = lati[10] - 0.1;  // the distributed load stops 0.1 inside the exit
  int sommersi = 0, asciutti = 0, bagnati = 0;
  for (int i = 1; i <= 10; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const ConcioAtteso& k = atteso[a];
    EXPECT_NEAR(s.QuoteStratiConci(i, 1), SuPolilinea(kConfine23, k.xm), 2e-4) << "slice " << i;
    EXPECT_NEAR(s.QuoteStratiConci(i, 2), SuPolilinea(kConfine12, k.xm), 2e-4) << "slice " << i;
    EXPECT_NEAR(s.QuoteStratiConci(i, 3), k.profilo, 2e-4) << "slice " << i;

    const Acqua acqua = PesoTreStrati(k);
    EXPECT_NEAR(s.PressioneNeutraConci[a], acqua.u, 2e-4) << "slice " << i;
    EXPECT_EQ(s.ConciSommersi[a], acqua.sommerso ? 1 : 0) << "slice " << i;
    EXPECT_NEAR(s.PesoConciSisma[a], acqua.peso, 1e-4 * acqua.peso) << "slice " << i;
    sommersi += acqua.sommerso;
    asciutti += acqua.u == 0.0;
    bagnati += acqua.u > 0.0 && !acqua.sommerso;

    const double caricato = std::max(0.0, std::min(lati[a], fine) - std::max(lati[a - 1], 30.0));
    double carichi = 2.0 * caricato;
    if (lati[a - 1] <= 35.0 && 35.0 < lati[a]) carichi += 5.0;
    EXPECT_NEAR(s.PesoConci[a], acqua.peso + carichi, 1e-4 * (acqua.peso + carichi))
        << "slice " << i;
    EXPECT_FLOAT_EQ(s.CarichiConcentratiConci[a],
                    lati[a - 1] - 0.01 <= 35.0 && 35.0 < lati[a] ? 1.5f : 0.0f);

    const int polig = k.base < SuPolilinea(kConfine23, k.xm)   ? 3
                      : k.base < SuPolilinea(kConfine12, k.xm) ? 2
                                                               : 1;
    EXPECT_EQ(s.StratoBaseConci[a], polig) << "slice " << i;
  }
  // The fixture reaches every water case: flooded toe, bases in the dry stratum, wet bases
  // under the crest and bases above the water table.
  EXPECT_GT(sommersi, 0);
  EXPECT_GT(asciutti, 0);
  EXPECT_GT(bagnati, 0);
}

// A search leaves out the arrays no later step reads; every other array of the circle is the
// same to the bit.
TEST(ConciCerchio, LeavingOutTheUnreadArraysChangesNoOther) {
  Prova tutti(TreStrati(), 10), parte(TreStrati(), 10);
  parte.o.TralasciaNonLetti = true;
  ASSERT_TRUE(tutti.Cerchio(kXc, kYc, kR));
  ASSERT_TRUE(parte.Cerchio(kXc, kYc, kR));
  for (auto campo :
       {&StatoLavoro::XLatiConci, &StatoLavoro::YSuperficieLatiConci,
        &StatoLavoro::YProfiloLatiConci, &StatoLavoro::LarghezzaConci, &StatoLavoro::XMezzeriaConci,
        &StatoLavoro::YBaseMezzeriaConci, &StatoLavoro::YProfiloMezzeriaConci,
        &StatoLavoro::AlfaConci, &StatoLavoro::LunghezzaBaseConci, &StatoLavoro::PesoConci,
        &StatoLavoro::PressioneNeutraConci})
    EXPECT_EQ(tutti.s.*campo, parte.s.*campo);
  EXPECT_EQ(tutti.s.XIntersezioniProfilo, parte.s.XIntersezioniProfilo);
}

TEST(ConciCerchio, PerLayerWeightsAddUpToTheDrySliceWeight) {
  Prova p(TreStrati(), 10);
  ASSERT_TRUE(p.Cerchio(kXc, kYc, kR));
  StatoLavoro& s = p.s;
  PesiPrimoStrato(p.m, s, s.PrimoStratoConci);
  PesiStratiSuperiori(p.m, s, s.PrimoStratoConci);
  const std::vector<ConcioAtteso> atteso = Conci(LatiAttesi(10), kXc, kYc, kR);
  for (int i = 1; i <= 10; ++i) {
    const ConcioAtteso& k = atteso[static_cast<std::size_t>(i)];
    const double tetti[4] = {k.base, SuPolilinea(kConfine23, k.xm), SuPolilinea(kConfine12, k.xm),
                             k.profilo};
    const double gamma[4] = {0, 2.0, 1.9, 1.8};
    for (int l = 1; l <= 3; ++l) {
      const double sotto = std::max(tetti[l - 1], k.base), sopra = std::max(tetti[l], k.base);
      const double peso = (sopra - sotto) * k.b * gamma[l];
      EXPECT_NEAR(s.PesoStratiConci(i, l), peso, 1e-4 * std::max(peso, 1.0))
          << "slice " << i << " layer " << l;
    }
  }
}

TEST(ConciCerchio, SubmergedSliceWeightFollowsTheDrainageCondition) {
  // One stratum, γsat 2.0; water 2 m above the toe. The first slice is flooded: it weighs
  // saturated with the water over it, save after a rapid drawdown, when the water is gone.
  struct Caso {
    const char* nome;
    int16_t drenaggio;
    Flag svaso;
    float gamma;  // the model holds γsat as the unit weight in undrained analysis
    float gammaSommerso;
    bool conAcquaLibera;
  };
  const Caso casi[] = {
      {"drained", 0, kFalso, 1.8f, 2.0f, true},
      {"rapid drawdown", 0, kVero, 1.8f, 2.0f, false},
      {"undrained", 1, kFalso, 2.0f, 2.0f, true},
  };
  for (const Caso& c : casi) {
    ModelloAnalisi m = Modello(kProfilo, {}, {{c.gamma, 2.0f, kVero}});
    Falda(m, {{0, 2}, {50, 2}});
    m.CondizioneDrenaggio = c.drenaggio;
    m.SvasoRapido = c.svaso;
    Prova p(std::move(m), 10);
    ASSERT_TRUE(p.Cerchio(kXc, kYc, kR));
    const std::vector<ConcioAtteso> atteso = Conci(LatiAttesi(10), kXc, kYc, kR);
    const ConcioAtteso& k = atteso[1];
    ASSERT_EQ(p.s.ConciSommersi[1], 1) << c.nome;
    double atteso1 = (k.profilo - k.base) * k.b * c.gammaSommerso;
    if (c.conAcquaLibera) atteso1 += (2.0 - k.profilo) * k.b;
    EXPECT_NEAR(p.s.PesoConciSisma[1], atteso1, 1e-4 * atteso1) << c.nome;
    EXPECT_NEAR(p.s.PressioneNeutraConci[1], 2.0 - k.base, 1e-4) << c.nome;
  }
}

TEST(ConciCerchio, PiezometricLinesGivePorePressureInTheirOwnLayer) {
  // Two strata; a piezometric line at y 5 belongs to stratum 1, none to stratum 2.
  ModelloAnalisi m = Modello(kProfilo, {kConfine23}, {{1.8f, 2.0f, kVero}, {2.0f, 2.2f, kVero}});
  Falda(m, {{0, 5}, {50, 5}});
  m.TipoAcquaModello = "P";
  m.LineeAcquaModello[1].IndiceStrato = 1;
  Prova p(std::move(m), 10);
  ASSERT_TRUE(p.Cerchio(kXc, kYc, kR));
  const std::vector<ConcioAtteso> atteso = Conci(LatiAttesi(10), kXc, kYc, kR);
  int nelSecondo = 0;
  for (int i = 1; i <= 10; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const ConcioAtteso& k = atteso[a];
    const bool secondo = k.base < -2.0;
    nelSecondo += secondo;
    EXPECT_NEAR(p.s.PressioneNeutraConci[a], secondo ? 0.0 : std::max(5.0 - k.base, 0.0), 2e-4)
        << "slice " << i;
    EXPECT_EQ(p.s.ConciSommersi[a], 0);
    EXPECT_EQ(p.s.PesoAcquaConci[a], 0.0f);
  }
  EXPECT_GT(nelSecondo, 0);
}

TEST(ConciCerchio, CrossingsWithTheProfile) {
  struct Caso {
    const char* nome;
    Vertici profilo;
    float xc, yc, r;
    bool stessoTratto;
    bool accettato;
    double ingresso, uscita;
  };
  const Caso casi[] = {
      // A flat ground cut twice by one circle: its segment holds both ends.
      {"one segment cut twice, allowed", {{0, 0}, {40, 0}}, 20, 6, 10, true, true, 12, 28},
      {"one segment cut twice, refused", {{0, 0}, {40, 0}}, 20, 6, 10, false, false, 0, 0},
      {"tangent circle", {{0, 0}, {40, 0}}, 20, 10, 10, true, false, 0, 0},
      {"circle missing the ground", kProfilo, 20, 40, 5, true, false, 0, 0},
      // It enters the toe and passes over the crest's end: only one crossing.
      {"one crossing only", kProfilo, 30, 30, 36, true, false, 30 - std::sqrt(396.0), 0},
      {"span below the minimum",
       {{0, 0}, {40, 0}},
       20,
       6,
       6.05f,
       true,
       false,
       20 - std::sqrt(0.6025),
       0},
  };
  for (const Caso& c : casi) {
    Prova p(Modello(c.profilo, {}, {{1.8f, 2.0f, kVero}}), 8);
    p.o.AmmettiStessoTratto = c.stessoTratto;
    EXPECT_EQ(p.Cerchio(c.xc, c.yc, c.r), c.accettato) << c.nome;
    EXPECT_NEAR(p.s.XIntersezioniProfilo[1], c.ingresso, 1e-4) << c.nome;
    EXPECT_NEAR(p.s.XIntersezioniProfilo[2], c.uscita, 1e-4) << c.nome;
  }
}

TEST(ConciCerchio, SameSegmentEndsTakeThatSegmentsLineAfterEarlierCrossings) {
  // A step on the slope: the circle (20, 5, 6) enters through the lower flank, leaves through
  // the riser and cuts the crest twice. The crest holds the entry and the exit, so both take
  // its height, not the lower flank's.
  const Vertici profilo{{0, 0}, {15, 4}, {16, 10}, {30, 10}};
  Prova p(Modello(profilo, {}, {{1.8f, 2.0f, kVero}}), 8);
  p.o.AmmettiStessoTratto = true;
  ASSERT_TRUE(p.Cerchio(20, 5, 6));
  EXPECT_NEAR(p.s.XIntersezioniProfilo[1], 20 - std::sqrt(11.0), 1e-4);
  EXPECT_NEAR(p.s.XIntersezioniProfilo[2], 20 + std::sqrt(11.0), 1e-4);
  EXPECT_NEAR(p.s.YIntersezioniProfilo[1], 10.0f, 1e-5);
  EXPECT_NEAR(p.s.YIntersezioniProfilo[2], 10.0f, 1e-5);
  EXPECT_NEAR(p.s.YProfiloLatiConci[0], 10.0f, 1e-5);
  EXPECT_EQ(p.s.SegmentiIntersezioni[1], 3);
}

TEST(CerchioAccettabile, NeedsBothEndsAWideEnoughSpanAndTheArcUnderTheGround) {
  struct Caso {
    const char* nome;
    float ingresso, uscita, minima;
    bool arcoSopra, sollevato, accettato;
  };
  const Caso casi[] = {
      {"ordinary", 10, 20, 2, false, false, true},
      {"no entry", 0, 20, 2, false, false, false},
      {"no exit", 10, 0, 2, false, false, false},
      {"span equal to the minimum", 10, 12, 2, false, false, false},
      {"minimum not set: 1 m", 10, 11.5f, 0, false, false, true},
      {"arc above the ground", 10, 20, 2, true, false, false},
      {"arc above the ground, test lifted", 10, 20, 2, true, true, true},
  };
  for (const Caso& c : casi) {
    StatoLavoro s;
    s.Dimensiona(3, 1, 0, 0, 0);
    s.XIntersezioniProfilo[1] = c.ingresso;
    s.XIntersezioniProfilo[2] = c.uscita;
    for (int i = 1; i <= 3; ++i) s.YProfiloMezzeriaConci[static_cast<std::size_t>(i)] = 5.0f;
    s.YBaseMezzeriaConci[2] = c.arcoSopra ? 5.5f : 1.0f;
    EXPECT_EQ(CerchioAccettabile(s, c.minima, c.sollevato), c.accettato) << c.nome;
  }
  // Fifty slices: one base above the ground anywhere is enough.
  StatoLavoro s;
  s.Dimensiona(50, 1, 0, 0, 0);
  s.XIntersezioniProfilo[1] = 10;
  s.XIntersezioniProfilo[2] = 60;
  for (int i = 1; i <= 50; ++i) s.YProfiloMezzeriaConci[static_cast<std::size_t>(i)] = 5.0f;
  EXPECT_TRUE(CerchioAccettabile(s, 2, false));
  for (int sopra = 1; sopra <= 50; ++sopra) {
    s.YBaseMezzeriaConci[static_cast<std::size_t>(sopra)] = 5.5f;
    EXPECT_FALSE(CerchioAccettabile(s, 2, false)) << "slice " << sopra;
    s.YBaseMezzeriaConci[static_cast<std::size_t>(sopra)] = 0.0f;
  }
}

TEST(AggiustaLatiConci, MovesTheNearerInnerSideOntoAVertex) {
  struct Caso {
    const char* nome;
    float vertice;
    float yPrecedente;  // y of the vertex before it (equal y: a horizontal segment ends there)
    std::vector<float> lati;
  };
  // Sides 0, 2, 4, 6, 8, 10 (entry 0, exit 10); the vertex before lies at x = -1.
  const Caso casi[] = {
      {"0.03 right of the entry", 0.03f, 1.0f, {0, 2, 4, 6, 8, 10}},
      {"nearer the left side", 4.5f, 1.0f, {0, 2, 4.5f, 6, 8, 10}},
      {"nearer the right side", 5.6f, 1.0f, {0, 2, 4, 5.6f, 8, 10}},
      {"first slice, nearer side 0", 0.5f, 1.0f, {0, 0.5f, 4, 6, 8, 10}},
      {"half-way", 5.0f, 1.0f, {0, 2, 4, 6, 8, 10}},
      {"end of a horizontal segment", 5.6f, 0.0f, {0, 2, 4, 6, 8, 10}},
      {"in the last slice", 9.5f, 1.0f, {0, 2, 4, 6, 8, 10}},
  };
  for (const Caso& c : casi) {
    StatoLavoro s;
    s.Dimensiona(5, 1, 0, 0, 0);
    for (int j = 0; j <= 5; ++j)
      s.XLatiConci[static_cast<std::size_t>(j)] = 2.0f * static_cast<float>(j);
    const std::vector<float> px{0, -1, c.vertice, 20}, py{0, c.yPrecedente, 0, 0};
    AggiustaLatiConci(5, px, py, 3, s);
    for (int j = 0; j <= 5; ++j)
      EXPECT_FLOAT_EQ(s.XLatiConci[static_cast<std::size_t>(j)],
                      c.lati[static_cast<std::size_t>(j)])
          << c.nome << " side " << j;
  }
}

// Regression: all angles were negated when the last one dipped, which turned the slices of a
// surface sliding towards higher x into a mass with its angles reversed but not its order.
// Many slices and vertices: two vertices in one slice (the second finds no pair left), a vertex
// just past a side that holds the vertex before, one half-way, one in the last slice; a falling
// ground gives the mirror image.
TEST(AggiustaLatiConci, ManyVerticesOverManySlicesAndTheMirror) {
  constexpr int n = 50;
  const std::vector<float> px{0, -1, 3.3f, 3.6f, 17.8f, 18.1f, 40.5f, 49.7f, 60},
      py{0, 0, 1, 2, 3, 4, 5, 6, 7};
  const int nv = 8;
  std::vector<float> atteso(n + 1);
  for (int j = 0; j <= n; ++j) atteso[static_cast<std::size_t>(j)] = static_cast<float>(j);
  atteso[3] = 3.3f;
  atteso[18] = 17.8f;  // the side on the vertex before stays: the next vertex takes the far side
  atteso[19] = 18.1f;
  StatoLavoro s;
  s.Dimensiona(n, 1, 0, 0, 0);
  for (int j = 0; j <= n; ++j) s.XLatiConci[static_cast<std::size_t>(j)] = static_cast<float>(j);
  AggiustaLatiConci(n, px, py, nv, s);
  for (int j = 0; j <= n; ++j)
    EXPECT_FLOAT_EQ(s.XLatiConci[static_cast<std::size_t>(j)], atteso[static_cast<std::size_t>(j)])
        << "side " << j;

  std::vector<float> pxm(px.size()), pym(py.size());
  for (int v = 1; v <= nv; ++v) {
    pxm[static_cast<std::size_t>(v)] = 50.0f - px[static_cast<std::size_t>(nv + 1 - v)];
    pym[static_cast<std::size_t>(v)] = py[static_cast<std::size_t>(nv + 1 - v)];
  }
  for (int j = 0; j <= n; ++j) s.XLatiConci[static_cast<std::size_t>(j)] = static_cast<float>(j);
  AggiustaLatiConci(n, pxm, pym, nv, s, true);
  for (int j = 0; j <= n; ++j)
    EXPECT_FLOAT_EQ(s.XLatiConci[static_cast<std::size_t>(j)],
                    50.0f - atteso[static_cast<std::size_t>(n - j)])
        << "mirrored side " << j;
}

TEST(AngoliBaseConci, EveryAngleKeepsItsOwnSign) {
  StatoLavoro s;
  s.Dimensiona(2, 1, 0, 0, 0);
  s.XIntersezioniProfilo[1] = 0;
  s.YIntersezioniProfilo[1] = 3;
  s.XIntersezioniProfilo[2] = 4;
  s.YIntersezioniProfilo[2] = 0;
  s.XLatiConci[1] = 2;
  s.YSuperficieLatiConci[1] = 2;
  s.LarghezzaConci[1] = 2;
  s.LarghezzaConci[2] = 2;
  AngoliBaseConci(s);
  EXPECT_NEAR(s.AlfaConci[1], -std::atan(0.5), 1e-6);
  EXPECT_NEAR(s.AlfaConci[2], -std::atan(1.0), 1e-6);
  EXPECT_NEAR(s.LunghezzaBaseConci[2], 2 * std::sqrt(2.0), 1e-5);
}

// The base angles come from a chain of small differences and cos, sin, tan from the base ends:
// every one must still be the angle of its own base, on fine and coarse slicings, with sides
// moved onto vertices, with every base dipping and after a routine sets an angle by itself.
void VerificaAngoliBase(const StatoLavoro& s, const char* nome) {
  const int n = s.NumeroConci;
  auto angolo = [&](int i) {
    const std::size_t a = static_cast<std::size_t>(i);
    return std::atan(
        (static_cast<double>(s.YSuperficieLatiConci[a]) - s.YSuperficieLatiConci[a - 1]) /
        (static_cast<double>(s.XLatiConci[a]) - s.XLatiConci[a - 1]));
  };
  for (int i = 1; i <= n; ++i) {
    const double alfa = angolo(i);
    EXPECT_NEAR(s.AlfaConci[static_cast<std::size_t>(i)], alfa, 1e-12 + 1.2e-7 * std::fabs(alfa))
        << nome << " slice " << i;
    double coseno = 0, seno = 0, tangente = 0;
    s.TrigonometriaAlfa(i, coseno, seno, tangente);
    EXPECT_NEAR(coseno, std::cos(alfa), 1e-12) << nome << " slice " << i;
    EXPECT_NEAR(seno, std::sin(alfa), 1e-12) << nome << " slice " << i;
    EXPECT_NEAR(tangente, std::tan(alfa), 1e-12 * (1 + tangente * tangente))
        << nome << " slice " << i;
  }
}

TEST(AngoliBaseConci, AnglesAndTheirCosinesAndSinesAreThoseOfEveryBase) {
  struct Caso {
    const char* nome;
    int n;
    float xc, yc, r;
  };
  const Caso casi[] = {
      {"two slices", 2, kXc, kYc, kR},    {"ten slices, a side on a vertex", 10, kXc, kYc, kR},
      {"fifty slices", 50, kXc, kYc, kR}, {"four hundred slices", 400, kXc, kYc, kR},
      {"deep circle", 50, 20, 35, 38},
  };
  for (const Caso& c : casi) {
    Prova p(Modello(kProfilo, {}, {{1.8f, 2.0f, kVero}}), c.n);
    ASSERT_TRUE(p.Cerchio(c.xc, c.yc, c.r)) << c.nome;
    VerificaAngoliBase(p.s, c.nome);
  }

  // Twenty sides on the lower left quarter of a circle: every base dips.
  StatoLavoro s;
  const int n = 20;
  s.Dimensiona(n, 1, 0, 0, 0);
  for (int j = 0; j <= n; ++j) {
    const double x = -9.0 + 8.0 * j / n;
    s.XLatiConci[static_cast<std::size_t>(j)] = static_cast<float>(x);
    s.YSuperficieLatiConci[static_cast<std::size_t>(j)] =
        static_cast<float>(-std::sqrt(100 - x * x));
  }
  s.XIntersezioniProfilo[1] = s.XLatiConci[0];
  s.YIntersezioniProfilo[1] = s.YSuperficieLatiConci[0];
  s.XIntersezioniProfilo[2] = s.XLatiConci[n];
  s.YIntersezioniProfilo[2] = s.YSuperficieLatiConci[n];
  for (int i = 1; i <= n; ++i) s.LarghezzaConci[static_cast<std::size_t>(i)] = 0.4f;
  AngoliBaseConci(s);
  EXPECT_LT(s.AlfaConci[1], -1.0f);
  VerificaAngoliBase(s, "every base dipping");

  s.AlfaConci[3] = 0.3f;
  double coseno = 0, seno = 0, tangente = 0;
  s.TrigonometriaAlfa(3, coseno, seno, tangente);
  EXPECT_EQ(coseno, std::cos(static_cast<double>(0.3f)));
  EXPECT_EQ(seno, std::sin(static_cast<double>(0.3f)));
  EXPECT_EQ(tangente, seno / coseno);
}

// Five slices of 2 m from x 10 to 20, for the assignment rules.
StatoLavoro CinqueConci(int carichi, int distribuiti, int tiranti) {
  StatoLavoro s;
  s.Dimensiona(5, 1, carichi, distribuiti, tiranti);
  s.XIntersezioniProfilo[1] = 10;
  s.XIntersezioniProfilo[2] = 20;
  for (int j = 0; j <= 5; ++j)
    s.XLatiConci[static_cast<std::size_t>(j)] = 10.0f + 2.0f * static_cast<float>(j);
  for (int i = 1; i <= 5; ++i) s.LarghezzaConci[static_cast<std::size_t>(i)] = 2.0f;
  return s;
}

TEST(LoadAssignment, ConcentratedLoadsGoToTheSliceOnTheRightOfTheirSide) {
  ModelloAnalisi m = Modello(kProfilo, {}, {{1.8f, 2.0f, kVero}});
  const float xs[] = {10.0f, 14.0f, 15.0f, 19.99f, 20.0f, 5.0f};
  const int16_t attesi[] = {0, 3, 3, 5, 0, 0};
  for (float x : xs) m.CarichiConcentratiModello.push_back({x, 0, 0, 0, 0});
  StatoLavoro s = CinqueConci(6, 0, 0);
  AssegnaCarichiConcentrati(m, s);
  for (std::size_t c = 0; c < 6; ++c)
    EXPECT_EQ(s.CaricoConcentratoConcio[c + 1], attesi[c]) << "load at " << xs[c];
}

TEST(LoadAssignment, DistributedLoadsStopInsideTheEnds) {
  struct Caso {
    const char* nome;
    float xi, xf;
    float lunghezza, iniziale, finale;
    int16_t primo, ultimo;
    float pesi[6];  // added weight per slice with q = 1
  };
  const Caso casi[] = {
      {"over the whole surface", 5, 25, 9.8f, 1.9f, 1.9f, 2, 4, {0, 1.9f, 2, 2, 2, 1.9f}},
      {"from one slice into the next", 13, 15, 2, 1, 1, 3, 2, {0, 0, 1, 1, 0, 0}},
      {"inside one slice", 12.5f, 13.5f, 1, 1.5f, 1.5f, 3, 1, {0, 0, 1, 0, 0, 0}},
  };
  for (const Caso& c : casi) {
    ModelloAnalisi m = Modello(kProfilo, {}, {{1.8f, 2.0f, kVero}});
    m.CarichiDistribuitiModello.push_back({c.xi, 0, c.xf, 0, 1.0f});
    StatoLavoro s = CinqueConci(0, 1, 0);
    AssegnaCarichiDistribuiti(m, s);
    EXPECT_NEAR(s.LunghezzaCaricoDistribuito[1], c.lunghezza, 1e-5) << c.nome;
    EXPECT_NEAR(s.TrattoInizialeCarico[1], c.iniziale, 1e-5) << c.nome;
    EXPECT_NEAR(s.TrattoFinaleCarico[1], c.finale, 1e-5) << c.nome;
    EXPECT_EQ(s.PrimoConcioCarico[1], c.primo) << c.nome;
    EXPECT_EQ(s.UltimoConcioCarico[1], c.ultimo) << c.nome;
    AggiungiCarichiPesoConci(m, s, 0);
    for (int i = 1; i <= 5; ++i)
      EXPECT_NEAR(s.PesoConci[static_cast<std::size_t>(i)], c.pesi[i], 1e-5)
          << c.nome << " slice " << i;
  }
}

TEST(AssegnaTiranti, TagsSlicesAndGathersTheirHorizontalTotals) {
  ModelloAnalisi m = Modello(kProfilo, {}, {{1.8f, 2.0f, kVero}});
  for (int a = 0; a < 4; ++a) m.TirantiModello.push_back(RecordTiranteModello{});
  m.TirantiModello[1].TipoTirante = 1;
  m.TirantiModello[3].Inclinazione = 30.0f;
  m.TirantiModello[3].Interasse = 0.0f;  // read as 1
  m.TirantiModello[4].Interasse = 2.0f;
  StatoLavoro s = CinqueConci(0, 0, 4);
  s.YcCorrente = 30;
  const double incroci[5][2] = {{0, 0}, {13.98, 5}, {15, 6}, {15.5, 6.5}, {0, 0}};
  for (int a = 1; a <= 4; ++a) {
    s.IncrociTiranti[static_cast<std::size_t>(a)] = {incroci[a][0], incroci[a][1]};
    s.ForzaTiranti[static_cast<std::size_t>(a)] = 10.0f;
  }
  SpazioConciCerchio w;
  ComponentiTiranti(m, s);
  EXPECT_NEAR(s.ComponenteOrizzontaleTiranti[3], 10 * std::cos(30 * M_PI / 180), 1e-5);
  EXPECT_NEAR(s.ComponenteVerticaleTiranti[3], 10 * std::sin(30 * M_PI / 180), 1e-5);
  EXPECT_FLOAT_EQ(m.TirantiModello[3].Inclinazione, 30.0f);  // the record keeps its degrees
  EXPECT_FLOAT_EQ(s.ComponenteOrizzontaleTiranti[4], 5.0f);
  AssegnaTiranti(m, w, s);
  // 0.02 left of side 2 (x 14): slice 3, and slice 3 only. Anchors 2 and 3 share it.
  EXPECT_EQ(s.ConcioTirante[1], 3);
  EXPECT_EQ(s.ConcioTirante[2], 3);
  EXPECT_EQ(s.ConcioTirante[3], 3);
  EXPECT_EQ(s.ConcioTirante[4], 0);  // misses the surface
  EXPECT_EQ(s.TiranteConcio[3], 3);  // the last anchor tagged carries the slice's total
  EXPECT_EQ(s.TipoTiranteConcio[3], 10);
  EXPECT_EQ(s.TipoTiranteConcio[2], 0);
  EXPECT_NEAR(s.ComponenteOrizzontaleTiranti[3], 10 + 10 + 10 * std::cos(30 * M_PI / 180), 1e-4);
  EXPECT_FLOAT_EQ(s.BraccioTiranti[2], 24.0f);
}

// A wall standing on the crest, foot from x 30 to 33, foundation at y 9.
RecordMuroModello Muro(float tipo) {
  RecordMuroModello w;
  w.Tipo = tipo;
  w.X = 31.0f;
  w.Y = 10.0f;
  w.SpessoreBase = 1.0f;
  w.LarghezzaFusto = 0.5f;
  w.LarghezzaPiede = 0.5f;
  w.LarghezzaTallone = 2.0f;
  w.AltezzaFusto = 4.0f;
  w.ResistenzaTaglio = 10.0f;
  w.XBaricentro = 31.5f;
  w.YBaricentro = 12.0f;
  w.Peso = 8.0f;
  w.SpintaMuro = 5.36f;
  return w;
}

TEST(ConciCerchio, WallsStopCutOrRideOnTheSlidingMass) {
  // Circles: A (20, 20, 23) passes well under the foundation; B (20, 20, sqrt 221) leaves the
  // crest at x 31, on the foot; C (20, 30, sqrt 596) enters the slope at 20.59, leaves the
  // crest at 34 and climbs to 9.34, above the foundation level 9, at the heel's end x 33.
  const float rB = std::sqrt(221.0f), rC = std::sqrt(596.0f);
  struct Caso {
    const char* nome;
    float tipo, xc, yc, r;
    bool accettato;
    std::size_t tagliati;
    float opere, spinta, peso;  // totals over the slices
  };
  const Caso casi[] = {
      {"kind 1 riding on the mass", 1, 20, 20, 23, true, 0, 0, 5.36f, 8},
      {"kind 1, exit on the foot", 1, 20, 20, rB, false, 0, 0, 0, 0},
      {"kind 1, arc above the foundation", 1, 20, 30, rC, false, 0, 0, 0, 0},
      // Cut: (0.5 + 0.5 + 2) × 10 resists in the stem's slice; the thrust stays in the slice
      // of the centroid, which is the next one.
      {"kind 0 cut through", 0, 20, 30, rC, true, 1, 30, 5.36f, 8},
      {"kind 2 is not tested", 2, 20, 30, rC, true, 0, 0, 5.36f, 8},
      {"kind 2, centroid past the exit", 2, 20, 20, rB, true, 0, 0, 0, 0},
  };
  for (const Caso& c : casi) {
    ModelloAnalisi m = Modello(kProfilo, {}, {{1.8f, 2.0f, kVero}});
    m.MuriModello.push_back(Muro(c.tipo));
    Prova p(std::move(m), 10);
    const bool ok = p.Cerchio(c.xc, c.yc, c.r);
    EXPECT_EQ(ok, c.accettato) << c.nome;
    if (!ok) {
      EXPECT_EQ(p.s.XIntersezioniProfilo[2], 0.0f) << c.nome;
      continue;
    }
    EXPECT_EQ(p.s.MuriAttraversati.size() - 1, c.tagliati) << c.nome;
    float opere = 0, spinta = 0, peso = 0;
    for (int i = 1; i <= 10; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      opere += p.s.ForzaOpereConci[a];
      spinta += p.s.ForzaMuriConci[a];
      peso += p.s.PesoMuriConci[a];
      if (p.s.PesoMuriConci[a] != 0.0f) {
        EXPECT_FLOAT_EQ(p.s.BraccioMuriConci[a], c.yc - 12.0f) << c.nome;
        EXPECT_LE(p.s.XLatiConci[a - 1], 31.5f);
        EXPECT_GT(p.s.XLatiConci[a], 31.5f);
      }
    }
    EXPECT_FLOAT_EQ(opere, c.opere) << c.nome;
    EXPECT_FLOAT_EQ(spinta, c.spinta) << c.nome;
    EXPECT_FLOAT_EQ(peso, c.peso) << c.nome;
  }
}

TEST(ConciCerchio, RegressionWallsCutByAnEarlierCircleAreNotCountedAgain) {
  ModelloAnalisi m = Modello(kProfilo, {}, {{1.8f, 2.0f, kVero}});
  m.MuriModello.push_back(Muro(0));
  Prova p(std::move(m), 10);
  ASSERT_TRUE(p.Cerchio(20, 30, std::sqrt(596.0f)));
  ASSERT_TRUE(p.Cerchio(20, 30, 24.5f));
  EXPECT_EQ(p.s.MuriAttraversati.size(), 2u);
  float totale = 0.0f;
  for (int i = 1; i <= 10; ++i) totale += p.s.ForzaOpereConci[static_cast<std::size_t>(i)];
  EXPECT_FLOAT_EQ(totale, 30.0f);
}

}  // namespace
}  // namespace vardo

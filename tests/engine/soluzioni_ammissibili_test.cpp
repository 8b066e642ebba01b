// A free-form search keeps only solutions the slope could follow: no real share of the mass
// pulled off its base, no tension across its body. Kept otherwise, such solutions ended the
// search on the ACADS 1(a) slope at half the circular critical factor; judged slice by slice,
// the slivers at the crest refused sound surfaces and left the minimum far too high.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analisi.h"
#include "engine/ricerca_qualsiasi.h"
#include "engine/superfici_qualsiasi.h"
#include "model/porta_utente.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

// ACADS 1(a): a 2:1 slope 10 m high in one soil, c' 3 kPa, φ' 19.6°, γ 20 kN/m³ (t units).
Progetto Acads(int16_t metodo) {
  Progetto p;
  prova::Impostazioni(p, metodo, 30);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.LineeSezione = {prova::Linea({{0, 25}, {20, 25}, {40, 35}, {70, 35}})};
  ms.PoligoniStrati = {{},
                       prova::Poligono({{0, 25}, {20, 25}, {40, 35}, {70, 35}, {70, 15}, {0, 15}})};
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  ms.ProfonditaBedrock = 10;
  ms.NumeroRaggi = 10;
  ms.DatiMaglia = {};
  ms.DatiMaglia.MagliaXMin = 20;
  ms.DatiMaglia.MagliaXMax = 40;
  ms.DatiMaglia.MagliaYMin = 38;
  ms.DatiMaglia.MagliaYMax = 58;
  ms.DatiMaglia.MagliaNumX = 8;
  ms.DatiMaglia.MagliaNumY = 8;
  prova::Strato(p, 1, 2.04f, 0.306f, 19.6f);
  RecordSuperficieQualsiasi s;
  s.Vertici = prova::Vertici({{12, 25}, {25, 19}, {48, 35}});
  s.NumeroVertici = 3;
  ms.SuperficiQualsiasi = {{}, s};
  return p;
}

RecordSuperficie CerchioCritico(int16_t metodo) {
  Progetto p = Acads(metodo);
  p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  SessioneRicerca r;
  r.Fattori = FattoriUnita{};
  EseguiAnalisi(p, r);
  const RecordStatoSuperfici& st = p.StatoSuperfici;
  if (st.SuperficieCritica < 1) return {};
  return st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
}

// Origin surfaces from entries and exits around those of the critical circle, 3 % of its span
// apart, on the ground: 25 surfaces, as a user would draw them about the critical zone.
std::vector<RecordSuperficieQualsiasi> OriginiAttorno(const Progetto& p,
                                                      const RecordSuperficie& c) {
  const auto& g = p.ModelloSezione.LineeSezione[0].Vertici;
  auto quota = [&](float x) {
    for (std::size_t k = 1; k + 1 < g.size(); ++k)
      if (g[k].X <= x && x <= g[k + 1].X)
        return g[k].Y + (g[k + 1].Y - g[k].Y) * (x - g[k].X) / (g[k + 1].X - g[k].X);
    return g.back().Y;
  };
  std::vector<RecordSuperficieQualsiasi> o(1);
  const float L = c.XUscita - c.XIngresso;
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      const float a = c.XIngresso + 0.03f * L * i, b = c.XUscita + 0.03f * L * j;
      RecordSuperficieQualsiasi s;
      s.Vertici = prova::Vertici(
          {{a, quota(a)}, {(a + b) / 2, std::min(quota(a), quota(b)) - 1}, {b, quota(b)}});
      s.NumeroVertici = 3;
      o.push_back(s);
    }
  }
  return o;
}

struct PendioOmogeneo {
  const char* nome;
  Progetto p;
};

// Homogeneous 2:1 slopes whose critical circles run from shallow to deep.
std::vector<PendioOmogeneo> PendiiOmogenei() {
  std::vector<PendioOmogeneo> v;
  v.push_back({"ACADS 1(a)", Acads(7)});
  Progetto coesivo = Acads(7);
  prova::Strato(coesivo, 1, 2.04f, 2.0f, 10.0f);
  v.push_back({"ACADS, c' 2 t/m2 phi' 10", coesivo});
  Progetto fk = prova::PendioFredlund(7, 30);
  DatiMaglia& g = fk.ModelloSezione.DatiMaglia;
  g = {};
  g.MagliaXMin = 40;
  g.MagliaXMax = 120;
  g.MagliaYMin = 70;
  g.MagliaYMax = 150;
  g.MagliaNumX = 8;
  g.MagliaNumY = 8;
  fk.ModelloSezione.NumeroRaggi = 10;
  v.push_back({"Fredlund & Krahn", fk});
  return v;
}

// The free-form search on a homogeneous slope is bounded by what its four-vertex trials can
// follow of the critical circle, not by the judgement of their solutions: a rule that reads a
// sliver's small pull at the crest, or any negative quantity, as a failed mechanism leaves the
// minimum far above the circle (on these slopes from 9 % to 80 % above). The best trial the
// 81 legs of each origin can draw lies some 3 to 5 % above the circle.
TEST(AdmissibleSolutions, FreeFormSearchComesCloseToTheCircularMinimum) {
  for (PendioOmogeneo& caso : PendiiOmogenei()) {
    for (int16_t metodo : {7, 8}) {
      SCOPED_TRACE(std::string(caso.nome) + " method " + std::to_string(metodo));
      Progetto circolare = caso.p;
      circolare.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
      circolare.ModelloSezione.MetodoCalcolo = metodo;
      SessioneRicerca r;
      r.Fattori = FattoriUnita{};
      EseguiAnalisi(circolare, r);
      const RecordStatoSuperfici& st = circolare.StatoSuperfici;
      ASSERT_GE(st.SuperficieCritica, 1);
      const RecordSuperficie c = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];

      Progetto p = caso.p;
      p.ModelloSezione.MetodoCalcolo = metodo;
      p.ModelloSezione.SuperficiQualsiasi = OriginiAttorno(p, c);
      StatoRicercaQualsiasi stato;
      LavoroQualsiasi w;
      int32_t origine = 1;
      ASSERT_GT(RicercaSuperficiQualsiasi(p, {}, {}, stato, origine, w), 0);
      const float libero = p.RisultatiRicerca[1].Fs;
      EXPECT_LT(libero, 1.05f * c.Fs);
      EXPECT_GT(libero, 0.97f * c.Fs);

      // The kept minimum, analysed again, bears on its bases and carries no tension across its
      // body beyond 1 % of the mass's weight; only its crest may pull, as a crack.
      float fs = 0;
      LavoroQualsiasi v;
      ASSERT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, p.RisultatiRicerca[1].Vertici, 0, fs, v,
                                           Avvisi::Taciuti),
                kQualsiasiAnalizzata);
      const int n = v.Stato.NumeroConci;
      double peso = 0;
      for (int i = 1; i <= n; ++i) peso += v.Stato.PesoConci[i];
      const FessuraTrazione& f = v.Fessura;
      for (int i = 1; i <= n; ++i) {
        EXPECT_GE(v.Uscite.ForzaNormaleBase[i], -0.01 * peso) << "slice " << i;
        if (i < n && !(f.Presente() && i + 1 >= f.Primo && i <= f.Ultimo)) {
          EXPECT_GE(v.Uscite.ForzaNormaleInterconcio[i], -0.01 * peso) << "side " << i;
        }
      }
    }
  }
}

// A mechanism that needs the soil to pull is still refused: a box of steep sides under the
// ACADS slope leaves its middle bases pulled off the ground and its body in tension, and a
// trial whose tension runs from the crest deep into the mass is no crack.
TEST(AdmissibleSolutions, TensionAcrossTheBodyStillRejects) {
  struct Caso {
    std::vector<RecordVertice> superficie;
    bool fessura;  // the crest also pulls, as a crack
  };
  const Caso casi[] = {
      {prova::Vertici({{18, 25}, {21.6f, 16}, {32.4f, 16}, {36, 33}}), false},
      {prova::Vertici({{12, 25}, {20.6f, 24}, {33.5f, 30}, {55, 35}}), true},
  };
  for (const Caso& caso : casi) {
    Progetto p = Acads(7);
    float fs = 0;
    LavoroQualsiasi w;
    ASSERT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, caso.superficie, 1, fs, w, Avvisi::Taciuti),
              kQualsiasiAnalizzata);
    ASSERT_NE(fs, kFsNessunRisultato);
    EXPECT_FALSE(w.ConciNonAmmissibili.empty());
    EXPECT_EQ(w.Fessura.Presente(), caso.fessura);
    double peso = 0, trazione = 0;
    for (int i = 1; i <= w.Stato.NumeroConci; ++i) peso += w.Stato.PesoConci[i];
    for (int i : w.ConciNonAmmissibili)
      trazione = std::min<double>(
          {trazione, w.Uscite.ForzaNormaleBase[i], w.Uscite.ForzaNormaleInterconcio[i]});
    EXPECT_LT(trazione, -0.01 * peso);
  }
}

// The critical circle traced as a free-form polyline of short chords: the same slope, the same
// factor to within the chords' approximation.
TEST(AdmissibleSolutions, FreeFormArcMatchesTheCircle) {
  for (int16_t metodo : {7, 9}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    const RecordSuperficie c = CerchioCritico(metodo);
    ASSERT_GT(c.Fs, 0.8f);
    Progetto p = Acads(metodo);
    const std::vector<RecordVertice> arco =
        prova::ArcoPoligonale(c.Xc, c.Yc, c.R, c.XIngresso - 0.3, c.XUscita + 0.3, 61);
    float fs = 0;
    LavoroQualsiasi w;
    ASSERT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, arco, 1, fs, w, Avvisi::Taciuti),
              kQualsiasiAnalizzata);
    EXPECT_NEAR(fs, c.Fs, 0.01f * c.Fs);
  }
}

TEST(AdmissibleSolutions, ASingleSurfaceShowsItsFactorAndNamesTheSlices) {
  Progetto p = Acads(7);
  const std::vector<RecordVertice> scatola =
      prova::Vertici({{18, 25}, {21.6f, 16}, {32.4f, 16}, {36, 33}});
  RisponditoreTest risposte;
  float fs = 0;
  LavoroQualsiasi w;
  ASSERT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, scatola, 1, fs, w, Avvisi::Mostrati),
            kQualsiasiAnalizzata);
  EXPECT_NE(fs, kFsNessunRisultato);
  const std::vector<int> conci = ConciNonAmmissibili(7, w.Stato, w.Uscite);
  ASSERT_FALSE(conci.empty());
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find(std::to_string(conci.front())), std::string::npos);
}

// The published circle of Fredlund & Krahn drawn as a polyline of 40 points: its crest slices
// pull a little, as a crack; the surface is accepted with the circle's factor and the crack is
// told with the result.
TEST(AdmissibleSolutions, TheFredlundKrahnCircleAsAPolylineIsAcceptedWithItsCrack) {
  for (int16_t metodo : {7, 8}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    Progetto p = prova::PendioFredlund(metodo, 50);
    RisponditoreTest risposte;
    float fs = 0;
    LavoroQualsiasi w;
    ASSERT_EQ(
        AnalisiSuperficieQualsiasi(p, {}, 0, 0, prova::ArcoPoligonale(80, 90, 80, 38, 157, 40), 1,
                                   fs, w, Avvisi::Mostrati),
        kQualsiasiAnalizzata);
    EXPECT_TRUE(w.ConciNonAmmissibili.empty());
    EXPECT_NEAR(fs, 2.073, 0.01 * 2.073);  // published Spencer factor of the circle
    ASSERT_TRUE(w.Fessura.Presente());
    EXPECT_EQ(w.Fessura.Ultimo, 50);  // the crest is the exit, on the right
    EXPECT_GT(w.Fessura.Profondita, 0.0f);
    // The crack is told, not held against the surface.
    ASSERT_EQ(risposte.messaggi.size(), 1u);
    EXPECT_EQ(risposte.messaggi[0], TestoFessuraTrazione(w.Fessura, 1.0f));
    EXPECT_NE(risposte.messaggi[0].find(std::to_string(w.Fessura.Primo) + "-50"),
              std::string::npos);
  }
}

// The search set up as a user would: trial surfaces digitised as ten points on circles through
// ground points near the critical circle's entry and exit, of its radius and 5 % either side.
// Analysed as drawn, they give the circle's factor and are accepted. The search takes only
// their two ends and builds its own four-vertex trials, which on these slopes come no closer
// than 3.7 to 5.4 % above the circle. Every trial it refuses below its minimum lies under the
// circle's own factor and pulls at the toe (its first few slices of 30): a tension across a
// side of 2.6 to 28 % of the mass's weight. Let through, they end the search at half the
// circle's factor; judged slice by slice, the sound arcs are refused and the minimum lies 10 to
// 84 % above the circle.
TEST(AdmissibleSolutions, DigitisedOriginSurfacesNearTheCriticalCircle) {
  for (PendioOmogeneo& caso : PendiiOmogenei()) {
    SCOPED_TRACE(caso.nome);
    Progetto circolare = caso.p;
    circolare.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
    SessioneRicerca r;
    r.Fattori = FattoriUnita{};
    EseguiAnalisi(circolare, r);
    const RecordStatoSuperfici& st = circolare.StatoSuperfici;
    ASSERT_GE(st.SuperficieCritica, 1);
    const RecordSuperficie c = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];

    Progetto p = caso.p;
    const auto& g = p.ModelloSezione.LineeSezione[0].Vertici;
    auto quota = [&](double x) {
      for (std::size_t k = 1; k + 1 < g.size(); ++k)
        if (g[k].X <= x && x <= g[k + 1].X)
          return g[k].Y + (g[k + 1].Y - g[k].Y) * (x - g[k].X) / (g[k + 1].X - g[k].X);
      return static_cast<double>(g.back().Y);
    };
    const double L = c.XUscita - c.XIngresso;
    std::vector<RecordSuperficieQualsiasi> origini(1);
    float arcoMinimo = kFsNessunRisultato;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        for (double k : {0.95, 1.0, 1.05}) {
          // The circle of radius k R through A and B, its centre above the chord.
          const double xa = c.XIngresso + 0.03 * L * i, ya = quota(xa);
          const double xb = c.XUscita + 0.03 * L * j, yb = quota(xb);
          const double R = k * c.R, dx = xb - xa, dy = yb - ya, d = std::hypot(dx, dy);
          ASSERT_LT(d, 2 * R);
          const double h = std::sqrt(R * R - d * d / 4);
          const double xc = (xa + xb) / 2 - h * dy / d, yc = (ya + yb) / 2 + h * dx / d;
          RecordSuperficieQualsiasi s;
          s.Vertici = prova::ArcoPoligonale(xc, yc, R, xa, xb, 10);
          s.NumeroVertici = 10;
          ASSERT_NEAR(s.Vertici[1].Y, ya, 1e-3);
          ASSERT_NEAR(s.Vertici[10].Y, yb, 1e-3);
          origini.push_back(s);
          float fs = 0;
          LavoroQualsiasi w;
          if (AnalisiSuperficieQualsiasi(p, {}, 0, 0, s.Vertici, 0, fs, w, Avvisi::Taciuti) !=
              kQualsiasiAnalizzata)
            continue;
          // A digitised circle near the critical one is a sound surface.
          if (fs < 1.1f * c.Fs) {
            EXPECT_TRUE(w.ConciNonAmmissibili.empty()) << i << " " << j << " " << k;
            arcoMinimo = std::min(arcoMinimo, fs);
          }
        }
      }
    }
    EXPECT_NEAR(arcoMinimo, c.Fs, 0.01f * c.Fs);

    p.ModelloSezione.SuperficiQualsiasi = origini;
    StatoRicercaQualsiasi stato;
    LavoroQualsiasi w;
    int32_t origine = 1;
    ASSERT_GT(RicercaSuperficiQualsiasi(p, {}, {}, stato, origine, w), 0);
    const float libero = p.RisultatiRicerca[1].Fs;
    // Not on the unsafe side of the circle, and not held far above it by refused sound trials.
    EXPECT_GT(libero, 0.97f * c.Fs);
    EXPECT_LT(libero, 1.06f * c.Fs);
  }
}

}  // namespace
}  // namespace vardo

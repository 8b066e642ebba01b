/*
 * Checks the forces that anchors and reinforcement develop where a surface, given as a polyline,
 * cuts them. The tests fill a model, size a StatoLavoro, run the calculation and read the forces
 * and crossings back from that state; two of them call the pull-out routine directly instead.
 * Vertices, anchors, reinforcements and layers count from 1, so slot 0 holds a filler throughout.
 * Anchor results are compared with hand figures and with a plain walk over the surface's segments,
 * reinforcement results with hand figures on one small flat section.
 */
#include "engine/forze_tiranti.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/geometria_motore.h"

namespace vardo {
namespace {

constexpr double kGradi20 = 20.0 * 3.14159265358979 / 180.0;

// A vertical surface at distance d along an anchor at 20° with head (10, 20).
void SuperficieVerticale(double d, std::vector<float>& sx, std::vector<float>& sy) {
  // Moving d along the anchor advances x by d·cos 20°, so the vertical meets the anchor exactly d
  // from its head.
  const float x = static_cast<float>(10.0 + d * std::cos(kGradi20));
  sx = {0, x, x};
  sy = {0, 100.0f, -100.0f};
}

// The force is the share of the bond beyond the surface times Forza. Cut at 9 m, 1 m of the 4 m
// bond remains: 1/4 × 40 = 10. Cut at 3 m, in the free length, the whole bond holds and gives 40.
TEST(CalcolaForzeTiranti, ForceByWhereTheSurfaceCutsTheAnchor) {
  ModelloAnalisi m;
  RecordTiranteModello t;
  t.X = 10.0f;
  t.Y = 20.0f;
  t.LunghezzaLibera = 6.0f;
  t.LunghezzaAncoraggio = 4.0f;
  t.LunghezzaTotale = 10.0f;
  t.Inclinazione = 20.0f;
  t.Forza = 40.0f;
  m.TirantiModello = {{}, t};
  struct Caso {
    const char* nome;
    double distanza;
    float forza;
  } casi[] = {
      {"free part cut: the whole bond lies beyond", 3.0, 40.0f},
      {"bond cut 1 m from its end", 9.0, 10.0f},
      {"anchor short of the surface", 12.0, 0.0f},
  };
  for (const Caso& c : casi) {
    StatoLavoro s;
    s.Dimensiona(4, 1, 0, 0, 1);
    std::vector<float> sx, sy;
    SuperficieVerticale(c.distanza, sx, sy);
    CalcolaForzeTiranti(m, sx, sy, 2, s);
    EXPECT_NEAR(s.ForzaTiranti[1], c.forza, 1e-3) << c.nome;
    if (c.forza == 0.0f) {
      // An anchor that stops short keeps the crossing (0, 0), which stands for no crossing.
      EXPECT_EQ(s.IncrociTiranti[1].x, 0.0);
      EXPECT_EQ(s.IncrociTiranti[1].y, 0.0);
    } else {
      EXPECT_NEAR(s.IncrociTiranti[1].x, sx[1], 1e-4) << c.nome;
      // A positive inclination points downwards, so y falls from the head: at 3 m it is 20 - 3·sin
      // 20° = 18.974.
      EXPECT_NEAR(s.IncrociTiranti[1].y, 20.0 - c.distanza * std::sin(kGradi20), 1e-4) << c.nome;
    }
  }
}

// The first crossing of P1P2 with the polyline, every segment tried in order.
bool IncrocioDiOgniTratto(float x1, float y1, float x2, float y2, const std::vector<float>& sx,
                          const std::vector<float>& sy, float& xc, float& yc) {
  for (std::size_t j = 1; j + 1 < sx.size(); ++j) {
    float x = 0, y = 0, t, u;
    IntersezioneLinee(x1, y1, x2, y2, sx[j], sy[j], sx[j + 1], sy[j + 1], x, y, t, u);
    // The intersection is that of the two infinite lines; t and u tell whether it lies within both
    // segments.
    if (geometria_motore::SuSegmenti(t, u)) {
      xc = x;
      yc = y;
      return true;
    }
  }
  // On a miss xc and yc keep the caller's values, so callers set them to 0 first to match an
  // anchor with no crossing.
  return false;
}

// The crossings and forces are those of trying every segment of the surface in order, on the
// surfaces an anchor meets: an arc of fine slices, a polyline that folds back on itself, one
// whose vertices the anchors pass through and one with a segment along an anchor. Anchors of
// every inclination, heads on and off the surface.
TEST(CalcolaForzeTiranti, CrossingsAreThoseOfTryingEverySegment) {
  struct Superficie {
    std::string nome;
    std::vector<float> x, y;
  };
  std::vector<Superficie> superfici;
  {
    Superficie arco{"arc of 50 slices", {0}, {0}};
    for (int j = 0; j <= 50; ++j) {
      // The angle runs from -1.2 to 0.8 rad, giving 51 vertices on the lower part of a circle of
      // radius 25 centred at (30, 30).
      const double a = -1.2 + 2.0 * j / 50.0;
      arco.x.push_back(static_cast<float>(30.0 + 25.0 * std::sin(a)));
      arco.y.push_back(static_cast<float>(30.0 - 25.0 * std::cos(a)));
    }
    superfici.push_back(arco);
  }
  superfici.push_back({"folded polyline", {0, 5, 20, 12, 30, 26, 45}, {0, 10, 2, -4, -3, 6, 12}});
  superfici.push_back(
      {"vertices on the anchors' lines", {0, 8, 14, 20, 40}, {0, 12, 6.8404f, 4.6567f, 12}});
  // The middle segment runs from (10, 20) for 10 m at 20° downwards, so it is collinear with the
  // 20° anchor whose head is fixed at that point below.
  superfici.push_back({"a segment along an anchor", {0, 10, 19.3969f, 30}, {0, 20, 16.5798f, 20}});
  // The fixed seed and the wrapping unsigned arithmetic give the same anchors on every run; the
  // top 24 bits fit a float exactly.
  uint32_t seme = 12345;
  auto caso = [&seme](float lo, float hi) {
    seme = seme * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seme >> 8) / static_cast<float>(1u << 24);
  };
  ModelloAnalisi m;
  m.TirantiModello.assign(1, {});
  for (float inclinazione : {0.0f, 20.0f, 45.0f, 90.0f, -10.0f}) {
    for (int k = 0; k < 40; ++k) {
      RecordTiranteModello t;
      t.X = k == 0 ? 10.0f : caso(-5, 50);
      t.Y = k == 0 ? 20.0f : caso(-5, 25);
      t.LunghezzaTotale = caso(2, 30);
      t.LunghezzaLibera = t.LunghezzaTotale * caso(0.2f, 0.8f);
      // The free part is at most about 0.8 of the total, so the bond stays above zero and can
      // divide the expected force.
      t.LunghezzaAncoraggio = t.LunghezzaTotale - t.LunghezzaLibera;
      t.Inclinazione = inclinazione;
      t.Forza = 40.0f;
      m.TirantiModello.push_back(t);
    }
  }
  for (const Superficie& sup : superfici) {
    SCOPED_TRACE(sup.nome);
    // Heads placed on vertices of this surface too.
    for (std::size_t v = 1; v < sup.x.size() && v < 6; ++v) {
      // Slots 1 to 5 hold anchors of inclination 0. The new heads stay in the model for later
      // surfaces, so the expected values are worked out from the model's current records.
      m.TirantiModello[v].X = sup.x[v];
      m.TirantiModello[v].Y = sup.y[v];
    }
    const int ultimo = static_cast<int>(sup.x.size()) - 1;
    StatoLavoro s;
    s.Dimensiona(4, 1, 0, 0, static_cast<int>(m.TirantiModello.size()) - 1);
    CalcolaForzeTiranti(m, sup.x, sup.y, ultimo, s);
    int incrociati = 0;
    for (std::size_t a = 1; a < m.TirantiModello.size(); ++a) {
      const RecordTiranteModello& t = m.TirantiModello[a];
      // Crossings and forces are compared with EXPECT_EQ, so the narrowing to float matters:
      // keeping these steps in double could change the last bit and fail the test.
      const double th = 3.14159265358979 * t.Inclinazione / 180.0;
      const float cx = static_cast<float>(std::cos(static_cast<float>(th))),
                  cy = -static_cast<float>(std::sin(static_cast<float>(th)));
      const float xf = t.X + t.LunghezzaTotale * cx, yf = t.Y + t.LunghezzaTotale * cy;
      float xc = 0, yc = 0;
      const bool incrocia = IncrocioDiOgniTratto(t.X, t.Y, xf, yf, sup.x, sup.y, xc, yc);
      EXPECT_EQ(s.IncrociTiranti[a].x, xc) << "anchor " << a;
      EXPECT_EQ(s.IncrociTiranti[a].y, yc) << "anchor " << a;
      float forza = 0.0f;
      // A crossing at exactly the origin counts as none, because (0, 0) is also the value for a
      // miss.
      if (incrocia && !(xc == 0.0f && yc == 0.0f)) {
        ++incrociati;
        float xp = 0, yp = 0;
        const float xa = t.X + t.LunghezzaLibera * cx, ya = t.Y + t.LunghezzaLibera * cy;
        // A second search covers the bond alone. If it finds a cut, the length from there to the
        // far end sets the share, even when the first crossing lay in the free part; otherwise the
        // full force applies.
        forza = IncrocioDiOgniTratto(xa, ya, xf, yf, sup.x, sup.y, xp, yp)
                    ? std::min(std::hypot(xp - xf, yp - yf) / t.LunghezzaAncoraggio, 1.0f) * t.Forza
                    : t.Forza;
      }
      EXPECT_EQ(s.ForzaTiranti[a], forza) << "anchor " << a;
    }
    // Guards against a comparison that passes merely because hardly any anchor meets the surface.
    EXPECT_GT(incrociati, 10);
  }
}

// Flat ground at 10; one stratum of unit weight 2 and cohesion 1 in a box; slices 0..10 m
// wide 2 m each; the surface is the vertical x = 5.
struct Pendio {
  ModelloAnalisi m;
  StatoLavoro s;
  std::vector<float> sx = {0, 5.0f, 5.0f}, sy = {0, 20.0f, -20.0f};
  Pendio() {
    m.NumeroStrati = 1;
    m.ProfiloModelloX = {0, -100.0f, 100.0f};
    m.ProfiloModelloY = {0, 10.0f, 10.0f};
    PoligonoModello p;
    p.NumeroVertici = 4;
    p.Punti = {{}, {-100, 0}, {100, 0}, {100, 10}, {-100, 10}};
    m.PoligoniModello = {{}, p};
    m.PesoUnitaStrati = {0, 2.0f, 0, 0};
    m.CoesioneStrati = {0, 1.0f, 0};
    s.Dimensiona(5, 1, 0, 0, 0);
    // Slice i lies between sides i-1 and i, so slice 3 spans 4 to 6 m and holds the surface at x =
    // 5.
    for (int i = 0; i <= 5; ++i) s.XLatiConci[i] = 2.0f * i;
  }
  RecordRinforzoModello Elemento(float y, float tensione, float coefficiente) {
    RecordRinforzoModello r;
    // Starting at x = 2 and 10 m long, the element ends at x = 12, which leaves 7 m beyond the
    // surface at x = 5.
    r.X = 2.0f;
    r.Y = y;
    r.Lunghezza = 10.0f;
    r.ResistenzaTrazione = tensione;
    r.CoefficienteSfilamento = coefficiente;
    r.AngoloInterfaccia = 30.0f;
    return r;
  }
};

TEST(CalcolaForzeRinforzi, PullOutAgainstAllowedTensionInTheCrossedSlice) {
  Pendio t;
  // Element at depth 4 (σv = 8): pull-out 2·7·(0.8·8·tan 30° + 1) = 65.7306 t.
  t.m.RinforziModello = {{}, t.Elemento(6.0f, 100.0f, 0.8f), t.Elemento(7.0f, 20.0f, 0.8f)};
  // The second element, at depth 3, has σv = 6 and a pull-out of 14·(0.8·6·tan 30° + 1) = 52.8,
  // above its allowed 20, so the tension governs.
  CalcolaForzeRinforzi(t.m, 2, t.sx, t.sy, t.s);
  // Both cross in slice 3 (4 <= 5 < 6): 65.7306 plus the second element's allowed 20.
  EXPECT_NEAR(t.s.ForzaRinforziConci[3], 65.7306f + 20.0f, 1e-3);
  for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(t.s.ForzaRinforziConci[i], 0.0f) << i;
}

TEST(CalcolaForzeRinforzi, AZeroPullOutCoefficientBecomesOneAndStays) {
  Pendio t;
  t.m.RinforziModello = {{}, t.Elemento(6.0f, 1000.0f, 0.0f)};
  float sigma = 0;
  // The arguments are the element's number, the crossing (5, 6) and the far end (12, 6); σv comes
  // back through sigma as 2 × 4 = 8. The replaced coefficient is written into the model, so later
  // calls see 1.
  const float r = ResistenzaSfilamentoRinforzo(t.m, 1, 5.0f, 6.0f, 12.0f, 6.0f, sigma);
  EXPECT_FLOAT_EQ(sigma, 8.0f);
  EXPECT_NEAR(r, 2.0 * 7.0 * (8.0 * std::tan(30.0 * 3.14159265358979 / 180.0) + 1.0), 1e-3);
  EXPECT_FLOAT_EQ(t.m.RinforziModello[1].CoefficienteSfilamento, 1.0f);
}

TEST(CalcolaForzeRinforzi, OutsideEveryPolygonTheDeepestLayerGivesTheSoil) {
  Pendio t;
  t.m.NumeroStrati = 2;
  t.m.PesoUnitaStrati = {0, 2.0f, 1.5f, 0, 0};
  t.m.CoesioneStrati = {0, 1.0f, 3.0f, 0};
  // With just the filler in the list, no polygon can contain the point. The two unit weights tell
  // the layers apart: at depth 4 layer 1 gives 8, layer 2 would give 6.
  t.m.PoligoniModello = {{}};
  t.m.RinforziModello = {{}, t.Elemento(6.0f, 1000.0f, 1.0f)};
  float sigma = 0;
  ResistenzaSfilamentoRinforzo(t.m, 1, 5.0f, 6.0f, 12.0f, 6.0f, sigma);
  EXPECT_FLOAT_EQ(sigma, 8.0f);  // γ of layer 1
}

TEST(CalcolaForzeRinforzi, ReinforcedEarthLayerEmbeddedBeyondTheSurface) {
  Pendio t;
  // As the expected forces show, a level lists its start x, height, length, resistance per metre
  // and upper limit.
  RecordTerraRinforzataModello blocco;
  // 5 m long, cut 2 m from its start: 3 m embedded.
  blocco.Livelli = {{}, {3.0f, 6.0f, 5.0f, 4.0f, 100.0f}, {3.0f, 7.0f, 5.0f, 4.0f, 10.0f}};
  t.m.TerreRinforzateModello = {{}, blocco};
  CalcolaForzeRinforzi(t.m, 2, t.sx, t.sy, t.s);
  EXPECT_NEAR(t.s.ForzaRinforziConci[3], 12.0f + 10.0f, 1e-4);  // 3 × 4, then capped at 10
}

TEST(CalcolaForzeRinforzi, ACrossingBeyondTheSlicesIsNotPlaced) {
  Pendio t;
  t.sx = {0, 10.0f, 10.0f};  // at the exit side: not below XLatiConci(n)
  // The element reaches x = 12 and so does cross the surface at 10; the zeros below come from no
  // slice taking the force.
  t.m.RinforziModello = {{}, t.Elemento(6.0f, 5.0f, 1.0f)};
  CalcolaForzeRinforzi(t.m, 2, t.sx, t.sy, t.s);
  for (float f : t.s.ForzaRinforziConci) EXPECT_EQ(f, 0.0f);
}

}  // namespace
}  // namespace vardo

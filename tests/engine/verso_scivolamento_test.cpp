// A section and its mirror image are the same slope: every method and every kind of search
// must give the same factors, on mirrored critical surfaces, whichever way the ground faces.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analisi.h"
#include "engine/ricerca_qualsiasi.h"
#include "engine/superfici_qualsiasi.h"
#include "model/linee_sezione.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

using prova::Linea;
using prova::Poligono;
using prova::Vertici;

// Holds its project by value; the tests copy it before changing the method or mirroring it, so one
// case cannot affect the next.
struct Pendio {
  const char* nome;
  Progetto p;
};

// The free-form origin runs from the toe flat to the crest.
Progetto ConRicerca(Progetto p, float xMin, float xMax, float yMin, float yMax,
                    std::initializer_list<std::pair<float, float>> origine) {
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.NumeroRaggi = 10;
  ms.NumeroConci = 30;
  ms.DatiMaglia.MagliaXMin = xMin;
  ms.DatiMaglia.MagliaXMax = xMax;
  ms.DatiMaglia.MagliaYMin = yMin;
  ms.DatiMaglia.MagliaYMax = yMax;
  ms.DatiMaglia.MagliaNumX = 6;
  ms.DatiMaglia.MagliaNumY = 6;
  // Specchio and Specchiato take the section width from the last point of this profile, so it must
  // be filled before either is called.
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  RecordSuperficieQualsiasi s;
  s.Vertici = Vertici(origine);
  // Slot 0 is not a vertex: three origin points give a list of four and a count of 3.
  s.NumeroVertici = static_cast<int16_t>(s.Vertici.size() - 1);
  ms.SuperficiQualsiasi = {{}, s};
  return p;
}

// Both slopes rise with x, so their mirror images cover the opposite facing.
std::vector<Pendio> Pendii() {
  Progetto fk = prova::PendioFredlund(7, 30);
  fk.ModelloSezione.ProfonditaBedrock = 20;
  Progetto acads;
  prova::Impostazioni(acads, 7, 30);
  acads.ModelloSezione.LineeSezione = {Linea({{0, 25}, {20, 25}, {40, 35}, {70, 35}})};
  acads.ModelloSezione.PoligoniStrati = {
      {}, Poligono({{0, 25}, {20, 25}, {40, 35}, {70, 35}, {70, 15}, {0, 15}})};
  acads.ModelloSezione.ProfonditaBedrock = 10;
  prova::Strato(acads, 1, 2.04f, 0.306f, 19.6f);
  return {{"Fredlund & Krahn", ConRicerca(fk, 50, 110, 80, 140, {{30, 20}, {90, 10}, {150, 60}})},
          {"ACADS 1(a)", ConRicerca(acads, 20, 40, 38, 58, {{15, 25}, {25, 20}, {45, 35}})}};
}

// Reflects x about the middle of a section that starts at x = 0. With the second slope, 70 wide,
// 30 maps to 40. Pass the unmirrored project, as the tests do.
float Specchio(const Progetto& p, float x) { return p.ModelloSezione.ProfiloTerreno.back().X - x; }

// The section mirrored by the editor's routine, and the layer polygons (rebuilt from the
// section lines by the editor) mirrored here alike.
Progetto Specchiato(Progetto p) {
  // Read before SpecchiaSezione changes the section, so the polygons are reflected about the
  // original width.
  const float L = p.ModelloSezione.ProfiloTerreno.back().X;
  SpecchiaSezione(p);
  for (RecordPoligonoStrato& poligono : p.ModelloSezione.PoligoniStrati) {
    for (std::size_t i = 1; i < poligono.Punti.size(); ++i)
      poligono.Punti[i].X = L - poligono.Punti[i].X;
    // Reflection turns the winding round, and reversing the points restores it. The second slope's
    // outline, from (0, 25) to (0, 15), becomes one from (70, 15) to (70, 25), still clockwise.
    // Slot 0 stays in place, and the size check keeps begin() + 1 valid for an empty list.
    if (poligono.Punti.size() > 1) std::reverse(poligono.Punti.begin() + 1, poligono.Punti.end());
  }
  return p;
}

struct Critico {
  float Fs = 0, Xc = 0, Yc = 0, R = 0;
};

// Works on its own copy of the project, so the surfaces found by one method never reach the next
// run.
Critico RicercaCircolare(Progetto p, int16_t metodo) {
  p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  p.ModelloSezione.MetodoCalcolo = metodo;
  SessioneRicerca r;
  r.Fattori = FattoriUnita{};
  const EsitoAnalisi e = EseguiAnalisi(p, r);
  EXPECT_EQ(e.Stato, StatoAnalisi::Eseguita) << metodo;
  const auto& st = p.StatoSuperfici;
  // Surfaces count from 1, so a lower index means that none is critical. The zeros returned then
  // fail the caller's check on the factor.
  if (st.SuperficieCritica < 1) return {};
  const RecordSuperficie& s = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
  return {s.Fs, s.Xc, s.Yc, s.R};
}

TEST(SlidingDirection, CircularSearchGivesTheSameFactorOnTheMirroredCircle) {
  for (const Pendio& pendio : Pendii()) {
    for (int16_t metodo : {1, 2, 3, 4, 6, 7, 8, 9}) {
      SCOPED_TRACE(std::string(pendio.nome) + " method " + std::to_string(metodo));
      const Critico a = RicercaCircolare(pendio.p, metodo);
      const Progetto specchiato = Specchiato(pendio.p);
      const Critico b = RicercaCircolare(specchiato, metodo);
      // Without this check, two searches that found nothing would agree on a factor of 0.
      ASSERT_GT(a.Fs, 0.5f);
      EXPECT_NEAR(b.Fs, a.Fs, 1e-4);
      // Only the abscissa is reflected; the centre's height and the radius must stay as they are.
      EXPECT_NEAR(b.Xc, Specchio(pendio.p, a.Xc), 1e-3);
      EXPECT_NEAR(b.Yc, a.Yc, 1e-3);
      EXPECT_NEAR(b.R, a.R, 1e-3);
    }
  }
}

TEST(SlidingDirection, FreeFormSearchAndSingleSurfaceGiveTheSameFactorMirrored) {
  for (const Pendio& pendio : Pendii()) {
    for (int16_t metodo : {3, 4, 6, 7, 8}) {
      SCOPED_TRACE(std::string(pendio.nome) + " method " + std::to_string(metodo));
      Progetto a = pendio.p, b = Specchiato(pendio.p);
      int16_t tenute[2] = {0, 0};
      // Pass 0 searches the original and pass 1 the mirror. The search state and work area are new
      // in each pass, so nothing carries over, while the results stay in a and b for the
      // comparison.
      for (int k = 0; k < 2; ++k) {
        Progetto& p = k == 0 ? a : b;
        p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
        p.ModelloSezione.MetodoCalcolo = metodo;
        StatoRicercaQualsiasi stato;
        LavoroQualsiasi w;
        int32_t origine = 1;
        tenute[k] = RicercaSuperficiQualsiasi(p, {}, {}, stato, origine, w);
      }
      // The cohesive slope leaves some methods no admissible trial: then none either way.
      ASSERT_EQ(tenute[1], tenute[0]);
      if (tenute[0] > 0) {
        const RecordRisultatoRicerca& ra = a.RisultatiRicerca[1];
        const RecordRisultatoRicerca& rb = b.RisultatiRicerca[1];
        EXPECT_NEAR(rb.Fs, ra.Fs, 1e-4);
        ASSERT_EQ(ra.Vertici.size(), rb.Vertici.size());
        const std::size_t nv = ra.Vertici.size() - 1;
        for (std::size_t i = 1; i <= nv; ++i) {
          // Vertices are paired from opposite ends, because mirroring reverses their order along
          // x: with nv = 3, vertex 1 meets 3 and vertex 2 meets itself.
          EXPECT_NEAR(rb.Vertici[nv + 1 - i].X, Specchio(pendio.p, ra.Vertici[i].X), 1e-3) << i;
          EXPECT_NEAR(rb.Vertici[nv + 1 - i].Y, ra.Vertici[i].Y, 1e-3) << i;
        }
      }

      // The origin surface itself, analysed alone, and its slice forces in mirrored order.
      float fa = 0, fb = 0;
      // Two work areas, because the slice forces of both analyses are compared afterwards. The
      // projects still carry the method and surface type set in the search loop.
      LavoroQualsiasi wa, wb;
      ASSERT_EQ(
          AnalisiSuperficieQualsiasi(a, {}, 0, 0, a.ModelloSezione.SuperficiQualsiasi[1].Vertici, 1,
                                     fa, wa, Avvisi::Taciuti),
          kQualsiasiAnalizzata);
      ASSERT_EQ(
          AnalisiSuperficieQualsiasi(b, {}, 0, 0, b.ModelloSezione.SuperficiQualsiasi[1].Vertici, 1,
                                     fb, wb, Avvisi::Taciuti),
          kQualsiasiAnalizzata);
      EXPECT_NEAR(fb, fa, 1e-4);
      const int n = wa.Stato.NumeroConci;
      // Equal slice counts must be established first, since the loop indexes both force lists with
      // n.
      ASSERT_EQ(wb.Stato.NumeroConci, n);
      // Slice i matches slice n + 1 - i of the mirror. The tolerance is near 0.001 for tiny forces
      // and grows with larger ones: a force of 200 allows 0.201.
      for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(wb.Uscite.ForzaNormaleBase[n + 1 - i], wa.Uscite.ForzaNormaleBase[i],
                    1e-3 * (1 + std::fabs(wa.Uscite.ForzaNormaleBase[i])))
            << i;
    }
  }
}

}  // namespace
}  // namespace vardo

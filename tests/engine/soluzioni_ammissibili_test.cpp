// A free-form search keeps only solutions the slope could follow: no base pulled off the
// ground, no slices pulling at each other. Kept otherwise, such solutions ended the search on
// the ACADS 1(a) slope at half the circular critical factor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  ms.PoligoniStrati = {{}, prova::Poligono({{0, 25}, {20, 25}, {40, 35}, {70, 35}, {70, 15}, {0, 15}})};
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
  p.ModelloSezione.TipoSuperficie = 1;
  SessioneRicerca r;
  r.Fattori = FattoriUnita{};
  EseguiAnalisi(p, r);
  const RecordStatoSuperfici& st = p.StatoSuperfici;
  if (st.SuperficieCritica < 1) return {};
  return st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
}

float CriticoCircolare(int16_t metodo) { return CerchioCritico(metodo).Fs; }

TEST(SoluzioniAmmissibili, FreeFormSearchKeepsOnlySolutionsTheSlopeCanFollow) {
  for (int16_t metodo : {4, 7, 8}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    const float circolare = CriticoCircolare(metodo);
    ASSERT_GT(circolare, 0.8f);
    Progetto p = Acads(metodo);
    StatoRicercaQualsiasi stato;
    LavoroQualsiasi w;
    std::vector<std::string> righe;
    ServiziRicercaQualsiasi servizi;
    servizi.Informazione = [&](const std::string& t) { righe.push_back(t); };
    int16_t origine = 1;
    ASSERT_GT(RicercaSuperficiQualsiasi(p, {}, servizi, stato, origine, w), 0);
    EXPECT_GT(p.RisultatiRicerca[1].Fs, 0.95f * circolare);

    // Every kept surface, analysed again, bears on its base and carries compression across
    // its sides.
    for (std::size_t k = 1; k < p.RisultatiRicerca.size(); ++k) {
      float fs = 0;
      LavoroQualsiasi v;
      ASSERT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, p.RisultatiRicerca[k].Vertici, 0, fs, v, true),
                kQualsiasiAnalizzata);
      for (int i = 1; i <= v.Stato.NumeroConci; ++i) {
        const double W = v.Stato.PesoConci[i];
        EXPECT_GE(v.Uscite.ForzaNormaleBase[i], -0.01 * W) << "surface " << k << " slice " << i;
        if (metodo != 4 && i < v.Stato.NumeroConci) {
          EXPECT_GE(v.Uscite.ForzaNormaleInterconcio[i], -0.01 * (W + v.Stato.PesoConci[i + 1]))
              << "surface " << k << " side " << i;
        }
      }
    }
  }
}

// The critical circle traced as a free-form polyline of short chords: the same slope, the same
// factor to within the chords' approximation.
TEST(SoluzioniAmmissibili, FreeFormArcMatchesTheCircle) {
  for (int16_t metodo : {7, 9}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    const RecordSuperficie c = CerchioCritico(metodo);
    ASSERT_GT(c.Fs, 0.8f);
    Progetto p = Acads(metodo);
    const std::vector<RecordVertice> arco =
        prova::ArcoPoligonale(c.Xc, c.Yc, c.R, c.XIngresso - 0.3, c.XUscita + 0.3, 61);
    float fs = 0;
    LavoroQualsiasi w;
    ASSERT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, arco, 1, fs, w, true), kQualsiasiAnalizzata);
    EXPECT_NEAR(fs, c.Fs, 0.01f * c.Fs);
  }
}

TEST(SoluzioniAmmissibili, ASingleSurfaceShowsItsFactorAndNamesTheSlices) {
  // A steep shallow wedge in weak soil: the crest slices hang on the cohesion.
  Progetto p = Acads(7);
  prova::Strato(p, 1, 2.04f, 3.0f, 5.0f);
  const std::vector<RecordVertice> cuneo = prova::Vertici({{18, 25}, {30, 22}, {38, 34}});
  RisponditoreTest risposte;
  float fs = 0;
  LavoroQualsiasi w;
  ASSERT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, cuneo, 1, fs, w, false), kQualsiasiAnalizzata);
  EXPECT_NE(fs, kFsNessunRisultato);
  const std::vector<int> conci = ConciNonAmmissibili(7, w.Stato, w.Uscite);
  ASSERT_FALSE(conci.empty());
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find(std::to_string(conci.front())), std::string::npos);
}

}  // namespace
}  // namespace vardo

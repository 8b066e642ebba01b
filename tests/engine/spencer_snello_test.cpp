// Spencer and Morgenstern-Price on the lean way through a circle: wherever it settles a circle,
// the full assembly and method must find a factor there too, within the method's tolerance of
// it; a circle the method finds no factor for must be left to the full way; and a search must
// keep the same circles with the same records, up to that tolerance. With works and loads the
// lean way runs the method's own iteration: every circle's outcome is the full way's, its factor
// and λ up to rounding.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../../bench/pendio_acads.h"
#include "../../bench/pendio_due_a_uno.h"
#include "../../bench/pendio_opere.h"
#include "engine/analisi.h"
#include "engine/cerchio_snello.h"
#include "engine/conci_cerchio.h"
#include "engine/ricerca_cerchi.h"
#include "model/unita.h"

namespace vardo {
namespace {

constexpr double kTolleranza = 0.001;  // the method's own, on F and on λ

struct Caso {
  const char* nome;
  std::function<Progetto()> progetto;
  float xMin, xMax, yMin, yMax, rMin, rMax;
};

Progetto ConMetodo(Progetto p, int metodo, int funzione = 0) {
  p.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
  p.ModelloSezione.FunzioneInterconcioMP = static_cast<int16_t>(funzione);
  return p;
}

std::vector<Caso> Casi() {
  auto pendio = [] { return PendioDueAUno(8, 8); };
  return {
      {"one dry soil", [] { return PendioAcads(8, 8); }, 10, 45, 12, 45, 8, 45},
      {"strata and a water table", pendio, 10, 45, 12, 45, 8, 45},
      {"strata, dry", [&] { return PendioAsciutto(pendio()); }, 10, 45, 12, 45, 8, 45},
      {"water standing over the toe", [&] { return PendioAcquaSulPiede(pendio()); }, 10, 45, 12, 45,
       8, 45},
      {"kh 0.2",
       [&] {
         Progetto p = pendio();
         p.ModelloSezione.CoefficienteSismicoKh = 0.2f;
         p.ModelloSezione.CoefficienteSismicoKv = 0.05f;
         return p;
       },
       10, 45, 12, 45, 8, 45},
      {"undrained, a resistance factor",
       [&] {
         Progetto p = pendio();
         p.ModelloSezione.CondizioneDrenaggio = 1;
         p.FattoriParziali.CoefficienteResistenza = 1.1f;
         return p;
       },
       10, 45, 12, 45, 8, 45},
      {"the built-in example", [] { return EsempioFredlundKrahn(); }, 18, 40, 24, 48, 9, 43},
      // Works and loads: the method's own iteration, whose factor can lie farther from the root
      // of the two equations than the tolerance.
      {"a wall, two anchors along the base and a distributed load",
       [] { return PendioConOpere(8, 8); }, 25, 50, 12, 45, 10, 50},
      {"anchors as horizontal forces, point loads, reinforcement elements, kh 0.1, a wall on the "
       "face",
       [] { return PendioOpereVarie(); }, 25, 50, 12, 45, 10, 50},
  };
}

bool ConOpere(const Progetto& p) {
  return p.Opere.MuriSezione.size() > 1 || p.Opere.TirantiSezione.size() > 1 ||
         p.CarichiConcentrati.size() > 1 || p.CarichiDistribuiti.size() > 1 ||
         p.ElementiRinforzo.size() > 1;
}

struct Bilancio {
  int snelli = 0, lasciati = 0, senzaFattore = 0;
  int lasciatiDallaSoluzione = 0, lasciatiConFattore = 0;
  double scartoF = 0, scartoLambda = 0;
  // Lean circles with a factor that an anchor, the wall, a load and a reinforcement act on.
  int conTiranti = 0, conMuri = 0, conCarichi = 0, conRinforzi = 0;
};

// The method's own outcome, up to rounding in the last places of F and λ.
constexpr double kArrotondamento = 1e-6;

// Every circle of a fan of centres and radii, the lean way against the full way.
Bilancio Confronta(Progetto p, const Caso& k) {
  ImpostaUnita(p);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  EXPECT_TRUE(PreparaCerchioDato(p, r));
  EXPECT_TRUE(r.Snello.Attivo);
  const float kh = r.Modello.CoefficienteSismicoKh, kv = r.Modello.CoefficienteSismicoKv;
  Bilancio b;
  const bool proprio = ConOpere(p);
  StatoLavoro& s = r.Stato;
  for (int a = 0; a <= 12; ++a)
    for (int c = 0; c <= 10; ++c)
      for (int j = 0; j <= 8; ++j) {
        s.XcCorrente = k.xMin + (k.xMax - k.xMin) * static_cast<float>(a) / 12.0f;
        s.YcCorrente = k.yMin + (k.yMax - k.yMin) * static_cast<float>(c) / 10.0f;
        s.RcCorrente = k.rMin + (k.rMax - k.rMin) * static_cast<float>(j) / 8.0f;
        AzzeraConci(s);
        std::fill(s.ForzaOpereConci.begin(), s.ForzaOpereConci.end(), 0.0f);
        if (!ConciCerchio(r.Modello, r.Spazio, r.Opzioni, s)) continue;
        if (!CerchioAccettabile(s, r.Modello.LarghezzaMinimaAnalisi, false)) continue;
        StatoLavoro lean = s;
        EsitoMetodo snello;
        const bool settled =
            FattoreSnello(r.Modello, r.Spazio, r.Parametri, kh, kv, lean, r.Snello, snello);
        AssemblaConciCerchio(r.Modello, r.Spazio, s);
        const EsitoMetodo pieno = EseguiMetodo(p, r, kh, kv);
        SCOPED_TRACE(::testing::Message() << "centre (" << s.XcCorrente << ", " << s.YcCorrente
                                          << ") radius " << s.RcCorrente);
        if (!pieno.HaRisultato) ++b.senzaFattore;
        if (!settled) {
          ++b.lasciati;
          // The lean way of Bishop, which starts the solution, serves the circle: the solution
          // itself left it.
          const int metodo = r.Modello.MetodoCalcolo;
          r.Modello.MetodoCalcolo = kMetodoBishop;
          StatoLavoro bishop = lean;
          EsitoMetodo e;
          if (FattoreSnello(r.Modello, r.Spazio, r.Parametri, kh, kv, bishop, r.Snello, e)) {
            ++b.lasciatiDallaSoluzione;
            if (pieno.HaRisultato) ++b.lasciatiConFattore;
          }
          r.Modello.MetodoCalcolo = static_cast<int16_t>(metodo);
          continue;
        }
        ++b.snelli;
        if (proprio) {
          // The method's own iteration: its outcome, cause and passes, its factor and λ.
          EXPECT_EQ(snello.HaRisultato, pieno.HaRisultato);
          EXPECT_EQ(snello.Causa, pieno.Causa);
          EXPECT_EQ(snello.Passate, pieno.Passate);
          EXPECT_NEAR(snello.FS, pieno.FS, kArrotondamento);
          EXPECT_NEAR(snello.Lambda, pieno.Lambda, kArrotondamento);
          b.scartoF = std::max(b.scartoF, std::fabs(static_cast<double>(snello.FS) - pieno.FS));
          b.scartoLambda = std::max(b.scartoLambda,
                                    std::fabs(static_cast<double>(snello.Lambda) - pieno.Lambda));
          if (!pieno.HaRisultato) continue;
          bool tirante = false, muro = false, carico = false, rinforzo = false;
          for (std::size_t i = 1; i <= static_cast<std::size_t>(s.NumeroConci); ++i) {
            tirante |= s.TipoTiranteConcio[i] != 0;
            muro |= s.PesoMuriConci[i] != 0.0f || s.ForzaMuriConci[i] != 0.0f ||
                    s.ForzaOpereConci[i] != 0.0f;
            carico |= s.CarichiConcentratiConci[i] != 0.0f;
            rinforzo |= s.ForzaRinforziConci[i] != 0.0f;
          }
          for (std::size_t l = 1; l < s.PrimoConcioCarico.size(); ++l)
            carico |= s.PrimoConcioCarico[l] != 0;
          b.conTiranti += tirante ? 1 : 0;
          b.conMuri += muro ? 1 : 0;
          b.conCarichi += carico ? 1 : 0;
          b.conRinforzi += rinforzo ? 1 : 0;
          continue;
        }
        EXPECT_TRUE(snello.HaRisultato);
        EXPECT_TRUE(pieno.HaRisultato)
            << "settled at " << snello.FS << " where the method finds no factor";
        if (!pieno.HaRisultato) continue;
        const double dF = std::fabs(static_cast<double>(snello.FS) - pieno.FS);
        const double dL = std::fabs(static_cast<double>(snello.Lambda) - pieno.Lambda);
        EXPECT_LE(dF, kTolleranza) << snello.FS << " against " << pieno.FS;
        EXPECT_LE(dL, kTolleranza) << "lambda " << snello.Lambda << " against " << pieno.Lambda;
        b.scartoF = std::max(b.scartoF, dF);
        b.scartoLambda = std::max(b.scartoLambda, dL);
      }
  return b;
}

TEST(SpencerSnello, EverySettledCircleHasTheMethodsFactorWithinItsTolerance) {
  int senzaFattore = 0;
  for (const Caso& k : Casi()) {
    SCOPED_TRACE(k.nome);
    for (auto [metodo, funzione] :
         {std::pair{kMetodoSpencer, 0}, std::pair{kMetodoMorgensternPrice, 1}}) {
      SCOPED_TRACE(::testing::Message() << "method " << metodo);
      const Bilancio b = Confronta(ConMetodo(k.progetto(), metodo, funzione), k);
      EXPECT_GT(b.snelli, 300);
      if (ConOpere(k.progetto())) {
        // Every circle the lean pass serves is settled, and the works act on many of them.
        EXPECT_EQ(b.lasciatiDallaSoluzione, 0);
        EXPECT_GT(b.conTiranti, 150);
        EXPECT_GT(b.conMuri, std::string(k.nome).find("on the face") != std::string::npos ? 10 : 0);
        EXPECT_GT(b.conCarichi, 150);
        EXPECT_GT(b.conRinforzi,
                  std::string(k.nome).find("reinforcement") != std::string::npos ? 100 : -1);
        std::printf(
            "%-32.32s method %d: %d with anchors, %d with the wall, %d with loads, %d with "
            "reinforcements\n",
            k.nome, metodo, b.conTiranti, b.conMuri, b.conCarichi, b.conRinforzi);
      }
      senzaFattore += b.senzaFattore;
      std::printf(
          "%-32s method %d: %d lean, %d full (%d by the solution, %d of them with a factor), %d "
          "without a "
          "factor; largest gaps F %.2g, lambda %.2g\n",
          k.nome, metodo, b.snelli, b.lasciati, b.lasciatiDallaSoluzione, b.lasciatiConFattore,
          b.senzaFattore, b.scartoF, b.scartoLambda);
    }
  }
  // Circles near the method's limits are among them.
  EXPECT_GT(senzaFattore, 0);
}

// Searches the one project by the lean way and the other by the full way; both keep the same
// number of surfaces and the same critical one.
void CercaPerLeDueVie(Progetto& snello, Progetto& pieno) {
  for (auto [p, via] : {std::pair{&snello, true}, std::pair{&pieno, false}}) {
    ImpostaUnita(*p);
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    r.Fili = 1;
    r.ViaSnella = via;
    ASSERT_EQ(EseguiAnalisi(*p, r).Stato, StatoAnalisi::Eseguita);
  }
  const RecordStatoSuperfici &a = snello.StatoSuperfici, &b = pieno.StatoSuperfici;
  ASSERT_EQ(a.ElencoSuperfici.size(), b.ElencoSuperfici.size());
  ASSERT_GT(b.ElencoSuperfici.size(), 20u);
  EXPECT_EQ(a.SuperficieCritica, b.SuperficieCritica);
}

// A whole search, the lean way against the full way: the same surfaces kept, the same critical
// circle, factors and λ within the tolerance, and the kept slices' forces close to the method's.
TEST(SpencerSnello, ASearchKeepsTheCirclesTheFullWayKeeps) {
  const std::vector<std::pair<const char*, std::function<Progetto()>>> casi = {
      {"one dry soil, Spencer", [] { return ConMetodo(PendioAcads(10, 9), kMetodoSpencer); }},
      {"strata and water, Spencer", [] { return ConMetodo(PendioDueAUno(10, 9), kMetodoSpencer); }},
      {"strata and water, half-sine Morgenstern-Price",
       [] { return ConMetodo(PendioDueAUno(10, 9), kMetodoMorgensternPrice, 2); }},
      {"the example, Morgenstern-Price",
       [] { return ConMetodo(EsempioFredlundKrahn(), kMetodoMorgensternPrice); }},
  };
  for (const auto& [nome, progetto] : casi) {
    SCOPED_TRACE(nome);
    Progetto snello = progetto(), pieno = progetto();
    ASSERT_NO_FATAL_FAILURE(CercaPerLeDueVie(snello, pieno));
    const RecordStatoSuperfici &a = snello.StatoSuperfici, &b = pieno.StatoSuperfici;
    int scambi = 0;
    for (std::size_t k = 1; k < a.ElencoSuperfici.size(); ++k) {
      const RecordSuperficie &x = a.ElencoSuperfici[k], &y = b.ElencoSuperfici[k];
      SCOPED_TRACE(::testing::Message() << "surface " << k);
      EXPECT_EQ(x.Xc, y.Xc);
      EXPECT_EQ(x.Yc, y.Yc);
      EXPECT_NEAR(x.Fs, y.Fs, kTolleranza);
      // Two radii of a centre whose factors lie within the tolerance of each other may trade
      // places as the centre's best; never the critical circle.
      if (x.R != y.R) {
        EXPECT_NE(static_cast<long>(k), b.SuperficieCritica);
        ++scambi;
        continue;
      }
      EXPECT_NEAR(x.Lambda, y.Lambda, kTolleranza);
      ASSERT_EQ(x.Conci.size(), y.Conci.size());
      // The method stops once the thrust left at the exit is within its tolerance of the
      // forces at play: the forces of its record lie within that of the root.
      float pesi = 0;
      for (const RecordConcio& c : y.Conci) pesi += c.Peso;
      const float scarto = 3 * static_cast<float>(kTolleranza) * pesi;
      for (std::size_t i = 1; i < x.Conci.size(); ++i) {
        const RecordConcio &u = x.Conci[i], &v = y.Conci[i];
        SCOPED_TRACE(::testing::Message() << "slice " << i);
        // What the slicer and the slice forces give is the full way's to the bit.
        EXPECT_EQ(u.Peso, v.Peso);
        EXPECT_EQ(u.Alfa, v.Alfa);
        EXPECT_EQ(u.ForzaNeutra, v.ForzaNeutra);
        EXPECT_EQ(u.Sovrapressione, v.Sovrapressione);
        EXPECT_EQ(u.YMezzeria, v.YMezzeria);
        EXPECT_NEAR(u.ForzaNormale, v.ForzaNormale, scarto);
        EXPECT_NEAR(u.ForzaTangenziale, v.ForzaTangenziale, scarto);
        EXPECT_NEAR(u.ESinistro, v.ESinistro, scarto);
        EXPECT_NEAR(u.EDestro, v.EDestro, scarto);
        EXPECT_NEAR(u.XSinistro, v.XSinistro, scarto);
        EXPECT_NEAR(u.XDestro, v.XDestro, scarto);
      }
      // The lean record closes: no thrust at the exit.
      EXPECT_NEAR(x.Conci.back().EDestro, 0.0f, 1e-5f * pesi);
    }
    EXPECT_LE(scambi, 3);
    std::printf("%s: %zu surfaces, %d kept at another radius\n", nome, a.ElencoSuperfici.size() - 1,
                scambi);
  }
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// With works a search by the lean way keeps what the full way keeps: the same circle at every
// centre, the same critical circle, the factors and λ, and the kept slices' forces up to
// rounding.
TEST(SpencerSnello, WithWorksASearchKeepsTheFullWaysCirclesAndRecords) {
  for (auto [metodo, funzione] :
       {std::pair{kMetodoSpencer, 0}, std::pair{kMetodoMorgensternPrice, 1}}) {
    SCOPED_TRACE(::testing::Message() << "method " << metodo);
    Progetto snello = ConMetodo(PendioConOpere(10, 9), metodo, funzione), pieno = snello;
    snello.ModelloSezione.CoefficienteSismicoKh = pieno.ModelloSezione.CoefficienteSismicoKh = 0.1f;
    ASSERT_NO_FATAL_FAILURE(CercaPerLeDueVie(snello, pieno));
    const RecordStatoSuperfici &a = snello.StatoSuperfici, &b = pieno.StatoSuperfici;
    for (std::size_t k = 1; k < a.ElencoSuperfici.size(); ++k) {
      const RecordSuperficie &x = a.ElencoSuperfici[k], &y = b.ElencoSuperfici[k];
      SCOPED_TRACE(::testing::Message() << "surface " << k);
      EXPECT_EQ(x.Xc, y.Xc);
      EXPECT_EQ(x.Yc, y.Yc);
      EXPECT_EQ(x.R, y.R);
      EXPECT_NEAR(x.Fs, y.Fs, kArrotondamento);
      EXPECT_NEAR(x.Lambda, y.Lambda, kArrotondamento);
      ASSERT_EQ(x.Conci.size(), y.Conci.size());
      float pesi = 0;
      for (const RecordConcio& c : y.Conci) pesi += c.Peso;
      const float scarto = static_cast<float>(kArrotondamento) * pesi;
      for (std::size_t i = 1; i < x.Conci.size(); ++i) {
        const RecordConcio &u = x.Conci[i], &v = y.Conci[i];
        SCOPED_TRACE(::testing::Message() << "slice " << i);
        EXPECT_EQ(u.Peso, v.Peso);
        EXPECT_NEAR(u.ForzaNormale, v.ForzaNormale, scarto);
        EXPECT_NEAR(u.ForzaTangenziale, v.ForzaTangenziale, scarto);
        EXPECT_NEAR(u.ESinistro, v.ESinistro, scarto);
        EXPECT_NEAR(u.EDestro, v.EDestro, scarto);
        EXPECT_NEAR(u.XSinistro, v.XSinistro, scarto);
        EXPECT_NEAR(u.XDestro, v.XDestro, scarto);
      }
    }
  }
}

}  // namespace
}  // namespace vardo

// Bell, Sarma and Zeng-Liang, circle by circle over fans of centres and radii: today's methods
// must give the outcome of the methods that tried every trial in turn (the same cause, a factor
// within the method's own tolerance), and the lean way the full way's outcome to the bit, works
// and loads included, down to the slice results of a circle a centre keeps; a whole search must
// save the same project by either way and on any number of threads.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../../bench/pendio_due_a_uno.h"
#include "../../bench/pendio_opere.h"
#include "../support/progetto_salvato.h"
#include "engine/analisi.h"
#include "engine/cerchio_snello.h"
#include "engine/conci_cerchio.h"
#include "engine/conci_comuni.h"
#include "engine/ricerca_cerchi.h"
#include "engine/servizi_sezione.h"
#include "engine/superfici.h"
#include "model/file_progetto.h"
#include "model/unita.h"
#include "riferimento_bell_sarma_zeng_liang.h"

namespace vardo {
namespace {

// The tolerance of each method's search on F: Bell's secant stops on a step of 1e-4, Sarma's
// bisection on a bracket of 1e-5; Zeng-Liang's scan must stop at the same trial.
double Tolleranza(int metodo) {
  switch (metodo) {
    case kMetodoBell:
      return 1e-4;
    case kMetodoSarma:
      return 1e-5;
    default:
      return 0.0;
  }
}

EsitoMetodo Riferimento(int metodo, const SessioneRicerca& r, float kh, float kv, StatoLavoro& s,
                        UsciteConci& u) {
  return NelVersoDiScivolamento(s, u, [&] {
    switch (metodo) {
      case kMetodoBell:
        return riferimento::Bell::MetodoBell(r.Parametri, kh, kv, s, u);
      case kMetodoSarma:
        return riferimento::Sarma::MetodoSarma(r.Parametri, kh, s, u);
      default:
        return riferimento::ZengLiang::MetodoZengLiang(r.Modello.PaliModello, r.ForzaBaseZengLiang,
                                                       kh, s, u);
    }
  });
}

struct Conteggi {
  int cerchi = 0;          // circles analysed the full way
  int conFattore = 0;      // of those, the ones with a factor
  int snelli = 0;          // circles the lean way settled
  double scarto = 0;       // the largest difference from the earlier method's factor
  int diversi = 0;         // circles whose factor is not the earlier method's
  double scartoForze = 0;  // where the factors agree, the largest difference of a slice force
  double scartoForzeSpostate = 0;  // the same where they differ within the tolerance
  // Lean circles with a factor that an anchor, a wall's thrust, a wall's shear where the circle
  // cuts through it, a horizontal load and a reinforcement element act on.
  int conTiranti = 0, conSpinteMuri = 0, conTagliMuri = 0, conCarichi = 0, conRinforzi = 0;
};

bool StessoFattore(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Conteggi Confronta(Progetto p, int metodo, bool snella, float xMin, float xMax, float yMin,
                   float yMax, float rMin, float rMax) {
  p.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
  ImpostaUnita(p);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  // The walls' shape, hence their weight and thrust, as the program draws them.
  r.Servizi = ServiziSezioneProgetto();
  EXPECT_TRUE(PreparaCerchioDato(p, r));
  EXPECT_EQ(r.Snello.Attivo, snella);
  const float kh = r.Modello.CoefficienteSismicoKh, kv = r.Modello.CoefficienteSismicoKv;
  Conteggi c;
  StatoLavoro& s = r.Stato;
  // The state and slice results a centre keeps its best circle in, from one circle to the next
  // as in a search.
  StatoLavoro tenuto;
  UsciteConci tenute;
  for (int a = 0; a <= 12; ++a) {
    for (int b = 0; b <= 10; ++b) {
      for (int k = 0; k <= 8; ++k) {
        s.XcCorrente = xMin + (xMax - xMin) * static_cast<float>(a) / 12.0f;
        s.YcCorrente = yMin + (yMax - yMin) * static_cast<float>(b) / 10.0f;
        s.RcCorrente = rMin + (rMax - rMin) * static_cast<float>(k) / 8.0f;
        AzzeraConci(s);
        std::fill(s.ForzaOpereConci.begin(), s.ForzaOpereConci.end(), 0.0f);
        if (!ConciCerchio(r.Modello, r.Spazio, r.Opzioni, s)) continue;
        if (!CerchioAccettabile(s, r.Modello.LarghezzaMinimaAnalisi, false)) continue;
        SCOPED_TRACE(::testing::Message() << "centre (" << s.XcCorrente << ", " << s.YcCorrente
                                          << ") radius " << s.RcCorrente);
        StatoLavoro lean = s;
        EsitoMetodo snello;
        const bool perSnella = r.Snello.Attivo && FattoreSnello(r.Modello, r.Spazio, r.Parametri,
                                                                kh, kv, lean, r.Snello, snello);
        AzzeraAssemblaggio(s);
        AssemblaConciCerchio(r.Modello, r.Spazio, s);
        if (BasiFuoriStrati(s)) continue;
        StatoLavoro prima = s;
        UsciteConci uPrima;
        const EsitoMetodo riferimento = Riferimento(metodo, r, kh, kv, prima, uPrima);
        const EsitoMetodo pieno = EseguiMetodo(p, r, kh, kv);
        ++c.cerchi;
        EXPECT_EQ(pieno.HaRisultato, riferimento.HaRisultato);
        EXPECT_EQ(pieno.Causa, riferimento.Causa);
        if (pieno.HaRisultato && riferimento.HaRisultato) {
          ++c.conFattore;
          const double d = std::fabs(static_cast<double>(pieno.FS) - riferimento.FS);
          c.scarto = std::max(c.scarto, d);
          if (d != 0) ++c.diversi;
          EXPECT_LE(d, Tolleranza(metodo) + 1e-6 * std::fabs(riferimento.FS))
              << pieno.FS << " against " << riferimento.FS;
          // The slice results follow the factor: where it is the same, they agree to the rounding
          // of the terms, relative to the largest force of the surface; where Sarma's root lies
          // elsewhere in its tolerance, they move with it by far less than a thousandth.
          {
            double massimo = 0, scarto = 0;
            for (auto campo :
                 {&UsciteConci::ForzaNormaleBase, &UsciteConci::ForzaTangenzialeBase,
                  &UsciteConci::ResistenzaDisponibileConci, &UsciteConci::ForzaNormaleInterconcio,
                  &UsciteConci::ForzaTaglioInterconcio, &UsciteConci::ForzaNeutraConci})
              for (int i = 1; i <= s.NumeroConci; ++i) {
                const std::size_t j = static_cast<std::size_t>(i);
                massimo = std::max(massimo, std::fabs(static_cast<double>((uPrima.*campo)[j])));
                scarto = std::max(scarto, std::fabs(static_cast<double>((r.Uscite.*campo)[j]) -
                                                    (uPrima.*campo)[j]));
              }
            if (d == 0) {
              c.scartoForze = std::max(c.scartoForze, scarto / std::max(massimo, 1e-30));
              EXPECT_LE(scarto, 1e-6 * massimo);
            } else {
              c.scartoForzeSpostate =
                  std::max(c.scartoForzeSpostate, scarto / std::max(massimo, 1e-30));
              EXPECT_LE(scarto, 1e-4 * massimo);
            }
          }
        }
        if (!perSnella) continue;
        ++c.snelli;
        EXPECT_EQ(snello.HaRisultato, pieno.HaRisultato);
        EXPECT_EQ(snello.Causa, pieno.Causa);
        EXPECT_EQ(snello.Passate, pieno.Passate);
        EXPECT_TRUE(StessoFattore(snello.FS, pieno.FS)) << snello.FS << " against " << pieno.FS;
        if (!snello.HaRisultato || !pieno.HaRisultato) continue;
        bool tirante = false, spinta = false, taglio = false, carico = false, rinforzo = false;
        for (int i = 1; i <= s.NumeroConci; ++i) {
          const std::size_t j = static_cast<std::size_t>(i);
          tirante |= s.TipoTiranteConcio[j] != 0;
          spinta |= s.ForzaMuriConci[j] != 0.0f;
          taglio |= s.ForzaOpereConci[j] != 0.0f;
          carico |= s.CarichiConcentratiConci[j] != 0.0f;
          rinforzo |= s.ForzaRinforziConci[j] != 0.0f;
        }
        c.conTiranti += tirante ? 1 : 0;
        c.conSpinteMuri += spinta ? 1 : 0;
        c.conTagliMuri += taglio ? 1 : 0;
        c.conCarichi += carico ? 1 : 0;
        c.conRinforzi += rinforzo ? 1 : 0;
        // Kept as a centre's best, the circle's slice results are worked out at the centre's end:
        // they and what the record reads of the state are the full way's to the bit.
        ConservaSnello(r.Snello, lean);
        CopiaPerSuperficie(lean, r.Snello.Metodi.Uscite, tenuto, tenute, true);
        CompletaSnello(r.Modello, r.Parametri, tenuto, tenute, r.Snello);
        auto uguali = [&](const auto& lati, const auto& pieni, const char* nome) {
          for (int i = 1; i <= s.NumeroConci; ++i) {
            const std::size_t j = static_cast<std::size_t>(i);
            ASSERT_LT(j, lati.size()) << nome;
            ASSERT_LT(j, pieni.size()) << nome;
            EXPECT_TRUE(std::memcmp(&lati[j], &pieni[j], sizeof lati[j]) == 0)
                << nome << ", slice " << i << ": " << lati[j] << " against " << pieni[j];
          }
        };
        for (auto [campo, nome] :
             {std::pair{&UsciteConci::ForzaNormaleBase, "base normal force"},
              {&UsciteConci::ForzaTangenzialeBase, "base shear force"},
              {&UsciteConci::ResistenzaDisponibileConci, "available strength"},
              {&UsciteConci::ForzaNeutraConci, "pore force"},
              {&UsciteConci::ForzaNormaleInterconcio, "interslice normal force"},
              {&UsciteConci::ForzaTaglioInterconcio, "interslice shear force"}})
          uguali(tenute.*campo, r.Uscite.*campo, nome);
        for (auto [campo, nome] : {std::pair{&StatoLavoro::PesoConci, "weight"},
                                   {&StatoLavoro::CoesioneBaseConci, "base cohesion"},
                                   {&StatoLavoro::AlfaConci, "base angle"},
                                   {&StatoLavoro::ForzaRinforziConci, "reinforcements' force"}})
          uguali(tenuto.*campo, s.*campo, nome);
      }
    }
  }
  return c;
}

// A row of piles down the middle of the 2:1 face, into the lower stratum: the full way only.
Progetto ConPali(Progetto p) {
  RecordTipoPalo tipo;
  tipo.MomentoRotturaPalo = 120;
  tipo.MetodoPalo = 2;
  tipo.InterassePali = 1.5f;
  tipo.DiametroPalo = 0.6f;
  tipo.LunghezzaPalo = 12;
  tipo.InclinazionePalo = 90;
  p.Opere.TipiPalo = {{}, tipo};
  RecordPalo palo;
  palo.IndiceTipo = 1;
  palo.Attivo = 1;
  palo.Testa = {30, 5};
  p.Opere.PaliSezione = {{}, palo};
  return p;
}

Progetto OpereVarie() { return PendioOpereVarie(); }

TEST(BellSarmaZengLiang, EveryCircleKeepsItsOutcomeOnEitherWay) {
  struct Caso {
    const char* nome;
    std::function<Progetto()> progetto;
    float xMin, xMax, yMin, yMax, rMin, rMax;
    bool snella = true;
    // The least number of lean circles with a factor that anchors, a wall's thrust, a wall's
    // shear, horizontal loads and reinforcement elements act on.
    int tiranti = 0, spinteMuri = 0, tagliMuri = 0, carichi = 0, rinforzi = 0;
  };
  auto pendio = [] { return PendioDueAUno(8, 8); };
  const std::vector<Caso> casi = {
      // In feet on the screen, in metres here.
      {"one soil, dry", [] { return EsempioFredlundKrahn(); }, 18, 40, 24, 48, 9, 43},
      {"two strata, dry", [&] { return PendioAsciutto(pendio()); }, 10, 45, 12, 45, 8, 45},
      {"two strata and a water table", pendio, 10, 45, 12, 45, 8, 45},
      {"water standing over the toe", [&] { return PendioAcquaSulPiede(pendio()); }, 10, 45, 12, 45,
       8, 45},
      {"seismic kh 0.2",
       [&] {
         Progetto p = pendio();
         p.ModelloSezione.CoefficienteSismicoKh = 0.2f;
         p.ModelloSezione.CoefficienteSismicoKv = -0.07f;
         return p;
       },
       10, 45, 12, 45, 8, 45},
      {"undrained",
       [&] {
         Progetto p = pendio();
         p.ModelloSezione.CondizioneDrenaggio = 1;
         return p;
       },
       10, 45, 12, 45, 8, 45},
      {"a row of piles", [&] { return ConPali(pendio()); }, 10, 45, 12, 45, 8, 45, false},
      // Walls, anchors and loads: their weights and forces from the full way's routines.
      {"a wall, two anchors along the base and a distributed load",
       [] { return PendioConOpere(8, 8); }, 25, 50, 12, 45, 10, 50, true, 100, 100, 3, 0, 0},
      {"anchors as horizontal forces, point loads, reinforcement elements, seismic, a wall on the "
       "face",
       OpereVarie, 25, 50, 12, 45, 10, 50, true, 50, 20, 10, 100, 50},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    for (int metodo : {kMetodoBell, kMetodoSarma, kMetodoZengLiang}) {
      SCOPED_TRACE(::testing::Message() << "method " << metodo);
      const Conteggi c =
          Confronta(k.progetto(), metodo, k.snella, k.xMin, k.xMax, k.yMin, k.yMax, k.rMin, k.rMax);
      EXPECT_GT(c.conFattore, 100);
      if (k.snella) {
        EXPECT_GT(c.snelli, 100);
      }
      EXPECT_GE(c.conTiranti, k.tiranti);
      EXPECT_GE(c.conSpinteMuri, k.spinteMuri);
      EXPECT_GE(c.conTagliMuri, k.tagliMuri);
      EXPECT_GE(c.conCarichi, k.carichi);
      EXPECT_GE(c.conRinforzi, k.rinforzi);
      std::printf(
          "%-30s method %d: %d circles, %d with a factor, %d lean; %d factors differ, by %.3g at "
          "most; "
          "slice forces by %.2g of the largest (%.2g where the factors differ); lean with a factor "
          "%d with "
          "anchors, %d with the wall's thrust, %d through the wall, %d with loads, %d with "
          "reinforcements\n",
          k.nome, metodo, c.cerchi, c.conFattore, c.snelli, c.diversi, c.scarto, c.scartoForze,
          c.scartoForzeSpostate, c.conTiranti, c.conSpinteMuri, c.conTagliMuri, c.conCarichi,
          c.conRinforzi);
    }
  }
}

std::string Salvato(Progetto p, bool snella, int fili) {
  ImpostaUnita(p);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  r.Servizi = ServiziSezioneProgetto();
  r.Fili = fili;
  r.ViaSnella = snella;
  EXPECT_EQ(EseguiAnalisi(p, r).Stato, StatoAnalisi::Eseguita);
  return ByteSalvati(p, snella ? "bsz_s" : "bsz_p");
}

// The kept circles' records, slice results included, come out alike whichever way the circles
// took and however many threads searched.
TEST(BellSarmaZengLiang, ASearchSavesTheSameProjectEitherWay) {
  const std::vector<std::pair<const char*, std::function<Progetto()>>> casi = {
      {"the example", [] { return EsempioFredlundKrahn(); }},
      {"strata and water", [] { return PendioDueAUno(10, 9); }},
      {"seismic, dry",
       [] {
         Progetto p = PendioAsciutto(PendioDueAUno(10, 9));
         p.ModelloSezione.CoefficienteSismicoKh = 0.2f;
         return p;
       }},
      {"a wall, two anchors and a distributed load", [] { return PendioConOpere(10, 9); }},
      {"horizontal anchors, point loads, reinforcements, a wall on the face", OpereVarie},
  };
  for (const auto& [nome, progetto] : casi) {
    SCOPED_TRACE(nome);
    for (int metodo : {kMetodoBell, kMetodoSarma, kMetodoZengLiang}) {
      SCOPED_TRACE(::testing::Message() << "method " << metodo);
      Progetto p = progetto();
      p.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
      const std::string pieno = Salvato(p, false, 1);
      EXPECT_FALSE(pieno.empty());
      EXPECT_TRUE(Salvato(p, true, 1) == pieno);
      EXPECT_TRUE(Salvato(p, true, 4) == pieno);
    }
  }
}

}  // namespace
}  // namespace vardo

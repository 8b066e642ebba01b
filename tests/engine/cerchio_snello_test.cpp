// The lean way through a circle must give, circle by circle, the outcome of the full assembly and
// method (Fellenius, Bishop, Janbu), with or without walls, anchors and loads: the same factor to
// the bit, the same cause when there is none, and it must leave to the full way the models and
// the circles it does not serve.
#include "engine/cerchio_snello.h"

#include <unistd.h>

#include <cstdio>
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
#include "engine/conci_cerchio.h"
#include "engine/ricerca_cerchi.h"
#include "engine/servizi_sezione.h"
#include "model/file_progetto.h"
#include "model/unita.h"

namespace vardo {
namespace {

struct Conteggi {
  int snelli = 0;            // circles the lean way settled
  int senzaFattore = 0;      // of those, the ones with no factor
  int lasciati = 0;          // circles it left to the full way
  int conBaseVerticale = 0;  // lean circles with two sides on one x
  // Lean circles with factors that an anchor, a wall's weight, its thrust, its shear where the
  // circle cuts through it, a load and a reinforcement element act on.
  int conTiranti = 0, conPesiMuri = 0, conSpinteMuri = 0, conTagliMuri = 0, conCarichi = 0,
      conRinforzi = 0;
};

constexpr float kLontano = 2300000.0f;

bool StessoFattore(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A section with walls gets the program's section services: without the walls' drawn shape
// they have no area, hence neither weight nor thrust.
void ServiziPerIMuri(const Progetto& p, SessioneRicerca& r) {
  if (p.Opere.MuriSezione.size() > 1) r.Servizi = ServiziSezioneProgetto();
}

// Every circle of a fan of centres and radii over the section, through the lean and the full way.
Conteggi Confronta(Progetto p, float xMin, float xMax, float yMin, float yMax, float rMin,
                   float rMax) {
  ImpostaUnita(p);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  ServiziPerIMuri(p, r);
  EXPECT_TRUE(PreparaCerchioDato(p, r));
  EXPECT_TRUE(r.Snello.Attivo);
  const float kh = r.Modello.CoefficienteSismicoKh, kv = r.Modello.CoefficienteSismicoKv;
  Conteggi c;
  StatoLavoro& s = r.Stato;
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
        StatoLavoro lean = s;
        EsitoMetodo snello;
        if (!FattoreSnello(r.Modello, r.Spazio, r.Parametri, kh, kv, lean, r.Snello, snello)) {
          ++c.lasciati;
          continue;
        }
        AssemblaConciCerchio(r.Modello, r.Spazio, s);
        const EsitoMetodo pieno = EseguiMetodo(p, r, kh, kv);
        SCOPED_TRACE(::testing::Message() << "centre (" << s.XcCorrente << ", " << s.YcCorrente
                                          << ") radius " << s.RcCorrente);
        ++c.snelli;
        for (int i = 1; i <= s.NumeroConci; ++i)
          if (s.XLatiConci[static_cast<std::size_t>(i)] ==
              s.XLatiConci[static_cast<std::size_t>(i - 1)]) {
            ++c.conBaseVerticale;
            break;
          }
        bool tirante = false, pesoMuro = false, spintaMuro = false, taglioMuro = false,
             carico = false, rinforzo = false;
        for (int i = 1; i <= s.NumeroConci; ++i) {
          const std::size_t a = static_cast<std::size_t>(i);
          tirante |= s.TipoTiranteConcio[a] != 0;
          pesoMuro |= s.PesoMuriConci[a] != 0.0f;
          spintaMuro |= s.ForzaMuriConci[a] != 0.0f;
          taglioMuro |= s.ForzaOpereConci[a] != 0.0f;
          carico |= s.CarichiConcentratiConci[a] != 0.0f;
          rinforzo |= s.ForzaRinforziConci[a] != 0.0f;
          // The works' weights and forces are the full way's own.
          EXPECT_EQ(lean.PesoConci[a], s.PesoConci[a]) << "slice " << i;
          EXPECT_EQ(lean.PesoMuriConci[a], s.PesoMuriConci[a]) << "slice " << i;
          EXPECT_EQ(lean.ForzaMuriConci[a], s.ForzaMuriConci[a]) << "slice " << i;
          EXPECT_EQ(lean.ForzaOpereConci[a], s.ForzaOpereConci[a]) << "slice " << i;
        }
        for (std::size_t c = 1; c < s.PrimoConcioCarico.size(); ++c)
          carico |= s.PrimoConcioCarico[c] != 0;
        if (snello.HaRisultato) {
          c.conTiranti += tirante ? 1 : 0;
          c.conPesiMuri += pesoMuro ? 1 : 0;
          c.conSpinteMuri += spintaMuro ? 1 : 0;
          c.conTagliMuri += taglioMuro ? 1 : 0;
          c.conCarichi += carico ? 1 : 0;
          c.conRinforzi += rinforzo ? 1 : 0;
        }
        EXPECT_EQ(snello.HaRisultato, pieno.HaRisultato);
        EXPECT_EQ(snello.Causa, pieno.Causa);
        EXPECT_EQ(snello.Passate, pieno.Passate);
        EXPECT_TRUE(StessoFattore(snello.FS, pieno.FS)) << snello.FS << " against " << pieno.FS;
        if (!snello.HaRisultato) ++c.senzaFattore;
      }
    }
  }
  return c;
}

// The slope's upper stratum parted again by level lines from the face to the right end, at the
// given heights above 4 and below 10, the new strata stiffer downwards.
Progetto PiuStrati(Progetto p, std::vector<float> quote) {
  RecordModelloSezione& ms = p.ModelloSezione;
  quote.insert(quote.begin(), 4.0f);
  quote.push_back(10.0f);
  auto faccia = [](float y) { return 20.0f + 2.0f * y; };  // where the 2:1 face is at height y
  std::vector<RecordPoligonoStrato> poligoni = {{}};
  // Top down, as the slope's own: the strata between one level and the next.
  for (std::size_t k = quote.size() - 1; k >= 1; --k) {
    RecordPoligonoStrato strato;
    const float sotto = quote[k - 1], sopra = quote[k];
    strato.Punti = {{}, {faccia(sotto), sotto}, {faccia(sopra), sopra}, {70, sopra}, {70, sotto}};
    strato.NumeroVertici = 4;
    poligoni.push_back(strato);
  }
  poligoni.push_back(ms.PoligoniStrati[2]);
  ms.PoligoniStrati = poligoni;
  for (std::size_t k = 1; k + 1 < quote.size(); ++k) {
    RecordLineaSezione linea;
    linea.Vertici = {{}, {faccia(quote[k]), quote[k], kFalso}, {70, quote[k], kFalso}};
    linea.NumeroVertici = 2;
    ms.LineeSezione.push_back(linea);
  }
  const RecordStrato basso = p.StratiTerreno[2];
  p.StratiTerreno.resize(poligoni.size());
  p.TestiStrati.resize(poligoni.size());
  for (std::size_t k = 2; k + 1 < poligoni.size(); ++k) {
    p.StratiTerreno[k] = p.StratiTerreno[1];
    p.StratiTerreno[k].Coesione += 0.3f * static_cast<float>(k);
    p.StratiTerreno[k].AngoloAttrito += static_cast<float>(k);
    p.StratiTerreno[k].PesoUnita += 0.02f * static_cast<float>(k);
  }
  p.StratiTerreno.back() = basso;
  return p;
}

Progetto MenoConci(Progetto p, int16_t conci) {
  p.ModelloSezione.NumeroConci = conci;
  return p;
}

TEST(LeanCircle, EveryCircleGetsTheFullWaysOutcome) {
  // The fewest lean circles with a factor that each kind of works must act on, so that their
  // terms are checked at all; -1 where the section has none of that kind.
  struct Opere {
    int tiranti = -1, pesiMuri = -1, spinteMuri = -1, tagliMuri = -1, carichi = -1, rinforzi = -1;
  };
  struct Caso {
    const char* nome;
    std::function<Progetto()> progetto;
    float xMin, xMax, yMin, yMax, rMin, rMax;
    Opere opere = {};
  };
  auto pendio = [] { return PendioDueAUno(8, 8); };
  const std::vector<Caso> casi = {
      {"strata and a water table", pendio, 10, 45, 12, 45, 8, 45},
      {"no water", [&] { return PendioAsciutto(pendio()); }, 10, 45, 12, 45, 8, 45},
      {"water standing over the toe", [&] { return PendioAcquaSulPiede(pendio()); }, 10, 45, 12, 45,
       8, 45},
      {"a lower layer that carries no pore pressure",
       [&] {
         Progetto p = pendio();
         p.StratiTerreno[2].Attivo = kFalso;
         return p;
       },
       10, 45, 12, 45, 8, 45},
      {"a bent stratum line with a vertical step",
       [&] {
         Progetto p = pendio();
         RecordModelloSezione& ms = p.ModelloSezione;
         ms.LineeSezione[1].Vertici = {{},
                                       {28, 4, kFalso},
                                       {40, 5, kFalso},
                                       {50, 5, kFalso},
                                       {50, 4.5f, kFalso},
                                       {70, 4.5f, kFalso}};
         ms.LineeSezione[1].NumeroVertici = 5;
         ms.PoligoniStrati[1].Punti = {{},         {28, 4},    {40, 10}, {70, 10},
                                       {70, 4.5f}, {50, 4.5f}, {50, 5},  {40, 5}};
         ms.PoligoniStrati[1].NumeroVertici = 7;
         ms.PoligoniStrati[2].Punti = {{},      {0, 0},     {20, 0},    {28, 4},   {40, 5},
                                       {50, 5}, {50, 4.5f}, {70, 4.5f}, {70, -10}, {0, -10}};
         ms.PoligoniStrati[2].NumeroVertici = 9;
         return p;
       },
       10, 45, 12, 45, 8, 45},
      // The water and weight loop has its own code for one, two and three strata and one for more.
      {"three strata", [&] { return PiuStrati(pendio(), {7}); }, 10, 45, 12, 45, 8, 45},
      {"five strata",
       [&] {
         return PiuStrati(pendio(), {5.5f, 7, 8.5f});
       },
       10, 45, 12, 45, 8, 45},
      // Four slices a step: a circle of a multiple of four, and ones whose last step takes one,
      // two (the 50 of the cases above) or three slices of the step before again.
      {"four slices", [&] { return MenoConci(pendio(), 4); }, 10, 45, 12, 45, 8, 45},
      {"five slices", [&] { return MenoConci(pendio(), 5); }, 10, 45, 12, 45, 8, 45},
      {"seven slices", [&] { return MenoConci(pendio(), 7); }, 10, 45, 12, 45, 8, 45},
      {"undrained",
       [&] {
         Progetto p = pendio();
         p.ModelloSezione.CondizioneDrenaggio = 1;
         return p;
       },
       10, 45, 12, 45, 8, 45},
      {"seismic coefficients",
       [&] {
         Progetto p = pendio();
         p.ModelloSezione.CoefficienteSismicoKh = 0.15f;
         p.ModelloSezione.CoefficienteSismicoKv = -0.07f;
         return p;
       },
       10, 45, 12, 45, 8, 45},
      // Walls, anchors and loads: their weights and forces from the full way's routines, their
      // terms as the methods add them.
      {"a wall, two anchors along the base and a distributed load",
       [] { return PendioConOpere(8, 8); },
       25,
       50,
       12,
       45,
       10,
       50,
       {.tiranti = 150, .pesiMuri = 150, .spinteMuri = 150, .tagliMuri = 0, .carichi = 150}},
      {"anchors as horizontal forces, point loads, reinforcement elements, seismic, a wall on the "
       "face",
       [] { return PendioOpereVarie(); },
       25,
       50,
       12,
       45,
       10,
       50,
       {.tiranti = 80,
        .pesiMuri = 20,
        .spinteMuri = 20,
        .tagliMuri = 10,
        .carichi = 150,
        .rinforzi = 50}},
      // In feet on the screen, in metres here.
      {"the built-in example", [] { return EsempioFredlundKrahn(); }, 18, 40, 24, 48, 9, 43},
      // At national-grid abscissas a float keeps quarters of a metre: the sides of a narrow
      // circle's slices fall on one another and leave vertical bases.
      {"far from the origin",
       [&] {
         Progetto p = pendio();
         auto sposta = [](auto& punti) {
           for (auto& v : punti) v.X += kLontano;
         };
         for (auto& l : p.ModelloSezione.LineeSezione) sposta(l.Vertici);
         sposta(p.ModelloSezione.ProfiloTerreno);
         for (auto& poligono : p.ModelloSezione.PoligoniStrati) sposta(poligono.Punti);
         sposta(p.Falde[1].Vertici);
         return p;
       },
       kLontano + 10, kLontano + 45, 12, 45, 8, 45},
  };
  for (std::size_t caso = 0; caso < casi.size(); ++caso) {
    const Caso& k = casi[caso];
    SCOPED_TRACE(k.nome);
    for (int metodo : {kMetodoFellenius, kMetodoBishop, kMetodoJanbu}) {
      SCOPED_TRACE(::testing::Message() << "method " << metodo);
      Progetto p = k.progetto();
      p.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
      // Janbu's correction factor given, or left at 0 for the run to set to 1, case by case.
      p.ModelloSezione.FattoreCorrezioneJanbu = caso % 2 == 0 ? 0.0f : 1.08f;
      const Conteggi c = Confronta(p, k.xMin, k.xMax, k.yMin, k.yMax, k.rMin, k.rMax);
      EXPECT_GT(c.snelli, 100);
      if (k.opere.tiranti >= 0) {
        EXPECT_GT(c.conTiranti, k.opere.tiranti);
        // The wall's weight and thrust on the slice under its centroid, its shear where the
        // circle cuts through it.
        EXPECT_GT(c.conPesiMuri, k.opere.pesiMuri);
        EXPECT_GT(c.conSpinteMuri, k.opere.spinteMuri);
        EXPECT_GT(c.conTagliMuri, k.opere.tagliMuri);
        EXPECT_GT(c.conCarichi, k.opere.carichi);
        EXPECT_GT(c.conRinforzi, k.opere.rinforzi);
        std::printf(
            "%s, method %d: %d lean, %d with anchors, %d with the wall's weight, %d with its "
            "thrust, %d "
            "through it, %d with loads, %d with reinforcements\n",
            k.nome, metodo, c.snelli, c.conTiranti, c.conPesiMuri, c.conSpinteMuri, c.conTagliMuri,
            c.conCarichi, c.conRinforzi);
      }
      if (k.xMin > kLontano) {
        EXPECT_GT(c.conBaseVerticale, 10);
      }
    }
  }
}

TEST(LeanCircle, ModelsAndMethodsItDoesNotServeKeepTheFullWay) {
  auto attivo = [](Progetto p) {
    ImpostaUnita(p);
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    EXPECT_TRUE(PreparaCerchioDato(p, r));
    return r.Snello.Attivo;
  };
  EXPECT_TRUE(attivo(PendioDueAUno(4, 4)));
  // It takes the slices four at a time.
  EXPECT_FALSE(attivo(MenoConci(PendioDueAUno(4, 4), 3)));
  // Every limit-equilibrium method of the circular search takes it.
  for (int metodo : {4, 6, 7, 8, 9}) {
    Progetto p = PendioDueAUno(4, 4);
    p.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
    EXPECT_TRUE(attivo(p)) << "method " << metodo;
  }
  // Walls, anchors and loads it serves; piles and reinforcements change more than a term per
  // slice and keep the full way.
  EXPECT_TRUE(attivo(PendioConOpere(4, 4)));
  Progetto pali = PendioConOpere(4, 4);
  pali.Opere.TipiPalo.resize(2);
  pali.Opere.TipiPalo[1].DiametroPalo = 0.6f;
  pali.Opere.TipiPalo[1].InterassePali = 2.0f;
  pali.Opere.TipiPalo[1].LunghezzaPalo = 12.0f;
  pali.Opere.TipiPalo[1].ResistenzaTaglioPalo = 30.0f;
  pali.Opere.PaliSezione.resize(2);
  pali.Opere.PaliSezione[1].IndiceTipo = 1;
  pali.Opere.PaliSezione[1].Attivo = kVero;
  pali.Opere.PaliSezione[1].Testa = {40, 10};
  EXPECT_FALSE(attivo(pali));
  // Spencer and Morgenstern-Price with works too, by the method's own iteration.
  for (int metodo : {kMetodoSpencer, kMetodoMorgensternPrice}) {
    Progetto p = PendioConOpere(4, 4);
    p.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
    EXPECT_TRUE(attivo(p)) << "method " << metodo;
  }
}

// A section that slides towards higher x is mirrored by the full way: the lean way leaves every
// such circle to it.
TEST(LeanCircle, ASlopeFacingTheOtherWayIsLeftToTheFullWay) {
  Progetto p = PendioDueAUno(4, 4);
  auto specchia = [](auto& punti) {
    for (auto& v : punti) v.X = 70.0f - v.X;
  };
  auto& ms = p.ModelloSezione;
  for (auto& l : ms.LineeSezione) {
    specchia(l.Vertici);
    std::reverse(l.Vertici.begin() + 1, l.Vertici.end());
  }
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  for (auto& poligono : ms.PoligoniStrati) {
    specchia(poligono.Punti);
    if (poligono.Punti.size() > 1) std::reverse(poligono.Punti.begin() + 1, poligono.Punti.end());
  }
  specchia(p.Falde[1].Vertici);
  std::reverse(p.Falde[1].Vertici.begin() + 1, p.Falde[1].Vertici.end());
  const Conteggi c = Confronta(p, 25, 60, 12, 45, 8, 45);
  EXPECT_EQ(c.snelli, 0);
  EXPECT_GT(c.lasciati, 100);
}

// The whole search: what a run saves and what the observer is shown must not depend on which
// way the circles took, the kept circles' records included.
struct Cerchi : OsservatoreRicerca {
  std::vector<std::vector<float>> visti;
  void CerchioProva(const StatoLavoro& s, float fs, float) override {
    std::vector<float> v = {s.XcCorrente, s.YcCorrente, s.RcCorrente, fs};
    for (int i = 0; i <= s.NumeroConci; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      v.insert(v.end(), {s.XLatiConci[a], s.YSuperficieLatiConci[a], s.YProfiloLatiConci[a]});
    }
    visti.push_back(std::move(v));
  }
  void Riepilogo(const std::string&) override {}
};

std::string Salvato(Progetto p, bool snella, Cerchi& cerchi) {
  ImpostaUnita(p);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  ServiziPerIMuri(p, r);
  r.Fili = 1;
  r.ViaSnella = snella;
  r.Osservatore = &cerchi;
  EXPECT_EQ(EseguiAnalisi(p, r).Stato, StatoAnalisi::Eseguita);
  return ByteSalvati(p, snella ? "snello_s" : "snello_p");
}

TEST(LeanCircle, ASearchSavesWhatTheFullWaySaves) {
  struct Caso {
    const char* nome;
    std::function<Progetto()> progetto;
  };
  auto pendio = [](int metodo) {
    Progetto p = PendioDueAUno(10, 9);
    p.ModelloSezione.MetodoCalcolo = static_cast<int16_t>(metodo);
    return p;
  };
  const std::vector<Caso> casi = {
      {"the example, Bishop", [] { return EsempioFredlundKrahn(); }},
      {"strata and water, Bishop", [&] { return pendio(kMetodoBishop); }},
      {"strata and water, Fellenius", [&] { return pendio(kMetodoFellenius); }},
      {"strata and water, Janbu with its correction factor left at 0",
       [&] {
         Progetto p = pendio(kMetodoJanbu);
         p.ModelloSezione.FattoreCorrezioneJanbu = 0.0f;
         return p;
       }},
      {"a wall, two anchors and a distributed load, Bishop",
       [] {
         Progetto p = PendioConOpere(10, 9);
         p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
         return p;
       }},
      {"a wall, two anchors and a distributed load, Fellenius",
       [] {
         Progetto p = PendioConOpere(10, 9);
         p.ModelloSezione.MetodoCalcolo = kMetodoFellenius;
         return p;
       }},
      {"horizontal anchors, a reinforcement element and a point load, Janbu",
       [] {
         Progetto p = PendioConOpere(10, 9);
         p.ModelloSezione.MetodoCalcolo = kMetodoJanbu;
         p.Opere.TipiTirante[1].TipologiaTirante = 1;
         RecordElementoRinforzo e;
         e.X = 30;
         e.Y = 5;
         e.Attivato = 1;
         e.Lunghezza = 12;
         e.Tallow = 4;
         e.AttritoTerrenoRinforzo = 25;
         e.CoefficientePullout = 0.8f;
         p.ElementiRinforzo.push_back(e);
         RecordCaricoConcentrato c;
         c.Punto = {44, 10};
         c.Fx = -3.0f;
         c.Fy = 6.0f;
         p.CarichiConcentrati = {{}, c};
         return p;
       }},
      {"through a point, water over the toe",
       [&] {
         Progetto p = PendioAcquaSulPiede(pendio(kMetodoBishop));
         p.ModelloSezione.TipoRicerca = kRicercaPunto;
         p.ModelloSezione.VincoliRicerca.PuntoVincoloX = 40;
         p.ModelloSezione.VincoliRicerca.PuntoVincoloY = 10;
         return p;
       }},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Cerchi snelli, pieni;
    const std::string snello = Salvato(k.progetto(), true, snelli);
    const std::string pieno = Salvato(k.progetto(), false, pieni);
    ASSERT_FALSE(pieno.empty());
    EXPECT_TRUE(snello == pieno) << "the saved projects differ";
    ASSERT_GT(pieni.visti.size(), 50u);
    EXPECT_TRUE(snelli.visti == pieni.visti) << "the observer was shown other circles";
  }
}

}  // namespace
}  // namespace vardo

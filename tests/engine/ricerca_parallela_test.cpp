// The circular search on several threads must leave exactly what the one-thread search leaves:
// the saved project byte for byte, and the trial circles shown to the observer in the same order.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../../bench/pendio_due_a_uno.h"
#include "../../bench/pendio_opere.h"
#include "../support/progetto_salvato.h"
#include "engine/analisi.h"
#include "engine/fili_ricerca.h"
#include "engine/ricerca_cerchi.h"
#include "engine/ricerca_qualsiasi.h"
#include "engine/servizi_sezione.h"
#include "model/file_progetto.h"
#include "model/porta_utente.h"
#include "model/superficie_registrazione.h"
#include "model/unita.h"

namespace vardo {
namespace {

// Every trial circle as the observer sees it, with the figure a canvas draws.
struct Registro : OsservatoreRicerca {
  struct Cerchio {
    float xc, yc, rc, fs, ingresso, uscita;
    int n;
    std::vector<float> x, arco, terreno;
    bool operator==(const Cerchio&) const = default;
  };
  std::vector<Cerchio> cerchi;
  std::vector<std::string> righe;
  void CerchioProva(const StatoLavoro& s, float fs, float) override {
    const auto lati = static_cast<std::ptrdiff_t>(s.NumeroConci) + 1;
    cerchi.push_back(
        {s.XcCorrente, s.YcCorrente, s.RcCorrente, fs, s.XIntersezioniProfilo[1],
         s.XIntersezioniProfilo[2], s.NumeroConci,
         std::vector<float>(s.XLatiConci.begin(), s.XLatiConci.begin() + lati),
         std::vector<float>(s.YSuperficieLatiConci.begin(), s.YSuperficieLatiConci.begin() + lati),
         std::vector<float>(s.YProfiloLatiConci.begin(), s.YProfiloLatiConci.begin() + lati)});
  }
  void Riepilogo(const std::string& t) override { righe.push_back(t); }
};

struct Esito {
  std::string file;  // the saved project
  Registro registro;
  long cerchi = 0;
  long senzaRisultato = 0;
};

// muriDisegnati: the walls get their drawn shape, and so their weight and thrust, as in the
// program (without the section's services they have no area).
Esito Analizza(Progetto p, int fili, bool muriDisegnati = false) {
  ImpostaUnita(p);
  Esito e;
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  if (muriDisegnati) r.Servizi = ServiziSezioneProgetto();
  r.Fili = fili;
  r.Osservatore = &e.registro;
  const EsitoAnalisi a = EseguiAnalisi(p, r);
  EXPECT_EQ(a.Stato, StatoAnalisi::Eseguita);
  e.cerchi = a.CerchiAnalizzati;
  e.senzaRisultato = r.CerchiSenzaRisultato;
  e.file = ByteSalvati(p, "fili_" + std::to_string(fili) + "_" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  return e;
}

Progetto Pendio(int16_t colonne, int16_t righe) { return PendioDueAUno(colonne, righe); }

TEST(ParallelSearch, ManyThreadsLeaveWhatOneThreadLeaves) {
  struct Caso {
    std::string nome;
    std::function<Progetto()> progetto;
    bool muriDisegnati = false;
  };
  std::vector<Caso> casi = {
      {"the example's grid, Bishop", [] { return EsempioFredlundKrahn(); }},
      {"strata and water, Spencer",
       [] {
         Progetto p = Pendio(12, 10);
         p.ModelloSezione.MetodoCalcolo = kMetodoSpencer;
         return p;
       }},
      {"strata and water, Janbu with its correction factor left at 0 (set to 1 by the run)",
       [] {
         Progetto p = Pendio(8, 8);
         p.ModelloSezione.MetodoCalcolo = kMetodoJanbu;
         p.ModelloSezione.FattoreCorrezioneJanbu = 0.0f;
         return p;
       }},
      {"through a point",
       [] {
         Progetto p = Pendio(12, 10);
         p.ModelloSezione.TipoRicerca = kRicercaPunto;
         p.ModelloSezione.VincoliRicerca.PuntoVincoloX = 40;
         p.ModelloSezione.VincoliRicerca.PuntoVincoloY = 10;
         return p;
       }},
      {"tangent to a line",
       [] {
         Progetto p = Pendio(12, 10);
         p.ModelloSezione.TipoRicerca = kRicercaTangente;
         p.ModelloSezione.VincoliRicerca.RettaVincolo[1] = {0, -3};
         p.ModelloSezione.VincoliRicerca.RettaVincolo[2] = {70, -3};
         return p;
       }},
      {"entry and exit zones",
       [] {
         Progetto p = Pendio(12, 10);
         p.ModelloSezione.TipoRicerca = kRicercaZone;
         auto& z = p.ModelloSezione.VincoliRicerca.ZoneVincolo;
         z[1] = {12, 0};
         z[2] = {19, 0};
         z[3] = {42, 10};
         z[4] = {50, 10};
         return p;
       }},
      {"two points",
       [] {
         Progetto p = Pendio(12, 10);
         p.ModelloSezione.TipoRicerca = kRicercaDuePunti;
         p.ModelloSezione.VincoliRicerca.DuePuntiVincolo[1] = {16, 0};
         p.ModelloSezione.VincoliRicerca.DuePuntiVincolo[2] = {46, 10};
         p.ModelloSezione.OpzioniVincolo.PassoAngoloVincolo = 2;
         p.ModelloSezione.OpzioniVincolo.AngoloMassimoVincolo = 40;
         return p;
       }},
      {"one centre: the circle through three points",
       [] {
         Progetto p = Pendio(4, 4);
         p.ModelloSezione.TipoRicerca = kRicercaTrePunti;
         auto& t = p.ModelloSezione.VincoliRicerca.TrePuntiVincolo;
         t[1] = {16, 0};
         t[2] = {30, -4};
         t[3] = {46, 10};
         return p;
       }},
      {"more threads than centres", [] { return Pendio(1, 1); }},
  };
  // Every circular method (Morgenstern-Price with the constant and the half-sine function), on
  // the section without works and on the one with them, the wall with its drawn shape, so its
  // weight and thrust are in; seismic, so that the methods' inertia terms are in. Bell, Sarma
  // and Zeng-Liang, whose kept circles take the works' forces along, also with horizontal
  // anchors, point loads with a push and reinforcement elements.
  for (auto [metodo, funzione] : {std::pair<int16_t, int16_t>{1, 0},
                                  {2, 0},
                                  {3, 0},
                                  {4, 0},
                                  {6, 0},
                                  {7, 0},
                                  {8, 0},
                                  {8, 1},
                                  {9, 0}}) {
    for (int opere : {0, 1, 2}) {
      if (opere == 2 && metodo != 4 && metodo != 6 && metodo != 9) continue;
      const char* nomi[] = {", strata and water", ", wall, anchors and load",
                            ", horizontal anchors, point loads, reinforcements"};
      casi.push_back(
          {"method " + std::to_string(metodo) + (funzione != 0 ? ", half-sine" : "") + nomi[opere],
           [metodo, funzione, opere] {
             Progetto p = opere > 0 ? PendioConOpere(6, 5) : Pendio(6, 5);
             p.ModelloSezione.MetodoCalcolo = metodo;
             p.ModelloSezione.FunzioneInterconcioMP = funzione;
             p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
             if (opere == 2) {
               p.Opere.TipiTirante[1].TipologiaTirante = 1;
               RecordCaricoConcentrato carico;
               carico.Punto = {44, 10};
               carico.Fx = -3.0f;
               carico.Fy = 6.0f;
               p.CarichiConcentrati = {{}, carico};
               RecordElementoRinforzo e;
               e.X = 26;  // on the face, into the slope
               e.Y = 3;
               e.Attivato = 1;
               e.Lunghezza = 12;
               e.Tallow = 4;
               e.AttritoTerrenoRinforzo = 25;
               e.CoefficientePullout = 0.8f;
               p.ElementiRinforzo = {{}, e};
             }
             return p;
           },
           opere > 0});
    }
  }
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const Esito uno = Analizza(k.progetto(), 1, k.muriDisegnati);
    ASSERT_GT(uno.cerchi, 0);
    ASSERT_FALSE(uno.file.empty());
    for (int fili : {3, 16}) {
      SCOPED_TRACE(fili);
      const Esito molti = Analizza(k.progetto(), fili, k.muriDisegnati);
      EXPECT_EQ(molti.cerchi, uno.cerchi);
      EXPECT_EQ(molti.senzaRisultato, uno.senzaRisultato);
      EXPECT_TRUE(molti.file == uno.file) << "the saved projects differ";
      // The observer is shown the same circles, figures included, in the one-thread order.
      ASSERT_EQ(molti.registro.cerchi.size(), uno.registro.cerchi.size());
      for (std::size_t c = 0; c < uno.registro.cerchi.size(); ++c)
        ASSERT_TRUE(molti.registro.cerchi[c] == uno.registro.cerchi[c]) << "circle " << c;
      EXPECT_EQ(molti.registro.righe, uno.registro.righe);
    }
  }
}

// One session runs search after search: the threads start from its state anew each time.
TEST(ParallelSearch, TheSearchIsRepeatableOnTheSameSession) {
  Progetto p = Pendio(10, 8);
  ImpostaUnita(p);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  r.Fili = 4;
  Progetto a = p, b = p;
  ASSERT_EQ(EseguiAnalisi(a, r).Stato, StatoAnalisi::Eseguita);
  const long primo = r.CerchiAnalizzati;
  ASSERT_EQ(EseguiAnalisi(b, r).Stato, StatoAnalisi::Eseguita);
  EXPECT_EQ(r.CerchiAnalizzati, 2 * primo);
  EXPECT_EQ(a.StatoSuperfici.ElencoSuperfici, b.StatoSuperfici.ElencoSuperfici);
  EXPECT_EQ(a.StatoSuperfici.SuperficieCritica, b.StatoSuperfici.SuperficieCritica);
}

// The search threads are kept from one search to the next. As the search does, the tasks
// take items until none is left and the owner waits for every item; a task runs at most once
// in a group, a thread the system wakes late may be left out, and once the group is over no
// task is still running.
TEST(ParallelSearch, KeptThreadsServeGroupsOfAnySize) {
  for (unsigned n : {3u, 8u, 2u, 8u, 1u}) {
    SCOPED_TRACE(n);
    constexpr int kVoci = 200;
    std::vector<std::atomic<int>> volte(n), voci(kVoci);
    std::atomic<int> prossima{0}, fatte{0}, inCorso{0};
    {
      GruppoFili g(n, [&](unsigned f) {
        ++inCorso;
        ++volte[f];
        for (int k; (k = prossima++) < kVoci; ++fatte) {
          std::this_thread::sleep_for(std::chrono::microseconds(50 * (f % 3)));
          ++voci[static_cast<std::size_t>(k)];
        }
        --inCorso;
      });
      while (fatte.load() < kVoci) std::this_thread::yield();
    }
    EXPECT_EQ(inCorso.load(), 0);
    for (unsigned f = 0; f < n; ++f) EXPECT_LE(volte[f].load(), 1) << "task " << f;
    for (int k = 0; k < kVoci; ++k)
      EXPECT_EQ(voci[static_cast<std::size_t>(k)].load(), 1) << "item " << k;
  }
}

// Two searches at once: one has the kept threads, the other starts its own; both leave what
// one thread leaves.
TEST(ParallelSearch, TwoSearchesAtOnceLeaveWhatOneThreadLeaves) {
  const Esito uno = Analizza(Pendio(12, 10), 1);
  Esito a, b;
  {
    std::jthread primo([&] { a = Analizza(Pendio(12, 10), 4); });
    std::jthread secondo([&] { b = Analizza(Pendio(12, 10), 5); });
  }
  EXPECT_TRUE(a.file == uno.file) << "the saved projects differ";
  EXPECT_TRUE(b.file == uno.file) << "the saved projects differ";
  EXPECT_EQ(a.registro.cerchi.size(), uno.registro.cerchi.size());
  EXPECT_EQ(b.registro.cerchi.size(), uno.registro.cerchi.size());
}

// The threads the program prepares at its start serve its searches, with what one thread
// leaves; preparing them again while they are kept changes nothing.
TEST(ParallelSearch, ThreadsPreparedAtStartServeTheSearches) {
  PreparaFiliRicerca();
  PreparaFiliRicerca(1u << 16);
  const Esito uno = Analizza(Pendio(8, 8), 1);
  EXPECT_TRUE(Analizza(Pendio(8, 8), 0).file == uno.file) << "the saved projects differ";
}

// Into file, the saved project of a search of Pendio(8, 8) on fili threads started from the
// merge of a 4-thread search, as a progress callback may start one.
void AnalisiAnnidata(int fili, std::string& file) {
  struct Annidato : OsservatoreRicerca {
    int fili = 0;
    std::string file;
    void CerchioProva(const StatoLavoro&, float, float) override {
      if (file.empty()) file = Analizza(Pendio(8, 8), fili).file;
    }
    void Riepilogo(const std::string&) override {}
  } annidato;
  annidato.fili = fili;
  Progetto p = Pendio(10, 8);
  ImpostaUnita(p);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  r.Fili = 4;
  r.Osservatore = &annidato;
  ASSERT_EQ(EseguiAnalisi(p, r).Stato, StatoAnalisi::Eseguita);
  file = annidato.file;
}

// A search started by the thread of another while that one merges, as a progress callback
// may start one, finds the kept threads taken and runs on its own.
TEST(ParallelSearch, ASearchStartedFromAnotherOnesMergeRunsOnItsOwnThreads) {
  const Esito uno = Analizza(Pendio(8, 8), 1);
  std::string annidato;
  AnalisiAnnidata(4, annidato);
  EXPECT_TRUE(annidato == uno.file) << "the saved projects differ";
}

// A thread the system cannot start leaves its share to the threads that could start, kept or
// a search's own: the search ends, with what one thread leaves.
TEST(ParallelSearch, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
  const Esito uno = Analizza(Pendio(8, 8), 1);
  // Four kept threads at least, before any start fails.
  ASSERT_TRUE(Analizza(Pendio(8, 8), 4).file == uno.file);
  struct Ripristina {
    ~Ripristina() { ProvaAvvioFilo = nullptr; }
  } ripristina;
  ProvaAvvioFilo = [](unsigned indice) {
    if (indice >= 2)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  // More kept threads than can be started.
  EXPECT_TRUE(Analizza(Pendio(8, 8), 64).file == uno.file) << "the saved projects differ";
  // A search of its own threads, two of the six it asks for started, from the merge of one
  // on the kept threads.
  std::string annidato;
  AnalisiAnnidata(6, annidato);
  EXPECT_TRUE(annidato == uno.file) << "the saved projects differ";
}

// The free-form search of a project: the saved project, every line the search tells, every
// segment it draws (its pen included) and the messages the user gets.
struct EsitoLibero {
  std::string file;
  std::vector<std::string> righe, messaggi;
  std::vector<std::pair<PuntoUtente, PuntoUtente>> segmenti;
  ConteggiRicercaQualsiasi conteggi;
  int32_t risultati = 0;
};

EsitoLibero AnalizzaLibera(Progetto p, int fili, int fermaDopo = -1) {
  RisponditoreTest porta;
  ImpostaUnita(p);
  EsitoLibero e;
  const FattoriUnita fattori = FattoriDaUnita(unitaVisualizzazione());
  ServiziQualsiasi servizi;
  servizi.Fattori = fattori;
  // Walls with their drawn shape, so their weight and thrust are in.
  if (p.Opere.MuriSezione.size() > 1) servizi.Sezione = ServiziSezioneProgetto();
  SuperficieRegistrazione disegno;
  StatoRicercaQualsiasi stato;
  ServiziRicercaQualsiasi ricerca;
  ricerca.Fili = fili;
  ricerca.Disegno = &disegno;
  ricerca.Informazione = [&](const std::string& t) {
    e.righe.push_back(t);
    if (fermaDopo > 0 && static_cast<int>(e.righe.size()) == fermaDopo)
      stato.InterrompiRicerca = kVero;
  };
  ricerca.MemorizzaSuperficie = [&](Progetto& q, LavoroQualsiasi& w) {
    MemorizzaSuperficieQualsiasi(q, w, fattori);
  };
  LavoroQualsiasi w;
  int32_t origine = 1;
  e.risultati = RicercaSuperficiQualsiasi(p, servizi, ricerca, stato, origine, w);
  e.conteggi = stato.Conteggi;
  e.messaggi = porta.messaggi;
  for (const auto& d : disegno.registro)
    if (d.punti.size() == 2) e.segmenti.push_back({d.punti[0], d.punti[1]});
  e.file = ByteSalvati(p, "fili_libera_" + std::to_string(fili));
  return e;
}

// 25 origin surfaces over the 2:1 slope: entries before the toe, exits past the crest.
Progetto ConOrigini(Progetto p, int16_t metodo) {
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  p.ModelloSezione.MetodoCalcolo = metodo;
  p.ModelloSezione.NumeroConci = 30;
  auto& origini = p.ModelloSezione.SuperficiQualsiasi;
  origini.assign(1, RecordSuperficieQualsiasi{});
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      RecordSuperficieQualsiasi o;
      const float a = 20.0f - 2.5f * static_cast<float>(i),
                  b = 40.0f + 2.5f * static_cast<float>(j);
      o.Vertici = {{}, {a, 0, kFalso}, {(a + b) / 2, 0, kFalso}, {b, 10, kFalso}};
      o.NumeroVertici = 3;
      origini.push_back(std::move(o));
    }
  }
  p.FinestraXMin = -5;
  p.FinestraXMax = 75;
  p.FinestraYMin = -15;
  p.FinestraYMax = 20;
  return p;
}

// The free-form search on several threads leaves what one thread leaves, for every method it
// runs: the saved project, the lines told and the trials drawn in the same order, the counts;
// and so it does when the user stops it, when an origin's trials stop cutting the profile, and
// when the analysis tells the user something (every trial is then analysed in order, as it
// told it).
TEST(ParallelSearch, TheFreeFormSearchOnManyThreadsLeavesWhatOneThreadLeaves) {
  struct Caso {
    std::string nome;
    Progetto progetto;
    int fermaDopo = -1;
    // What the one-thread run must show for the case to test what it names.
    std::function<bool(const EsitoLibero&)> mostra = [](const EsitoLibero&) { return true; };
  };
  std::vector<Caso> casi;
  for (int16_t metodo : {3, 4, 6, 7, 8, 9}) {
    casi.push_back({"method " + std::to_string(metodo), ConOrigini(PendioDueAUno(4, 4), metodo)});
    Progetto p = ConOrigini(PendioConOpere(4, 4), metodo);
    p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
    casi.push_back({"method " + std::to_string(metodo) + ", works, seismic", std::move(p)});
  }
  casi.push_back({"stopped by the user", ConOrigini(PendioDueAUno(4, 4), 7), 300,
                  [](const EsitoLibero& e) { return e.conteggi.Analizzate == 300; }});
  {
    // The third origin lies in the air: its first trial does not cut the profile twice.
    Progetto p = ConOrigini(PendioDueAUno(4, 4), 3);
    auto& v = p.ModelloSezione.SuperficiQualsiasi[3].Vertici;
    for (std::size_t k = 1; k < v.size(); ++k) v[k].Y += 50.0f;
    casi.push_back({"an origin whose trials miss the profile", std::move(p), -1,
                    [](const EsitoLibero& e) { return e.conteggi.NonTaglia == 1; }});
  }
  {
    // A wall of a type that does not exist: every model build tells the user.
    Progetto p = ConOrigini(PendioConOpere(4, 4), 3);
    p.Opere.MuriSezione[1].IndiceTipo = 7;
    casi.push_back({"the analysis tells the user", std::move(p), -1,
                    [](const EsitoLibero& e) { return e.messaggi.size() > 100; }});
  }
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    const EsitoLibero uno = AnalizzaLibera(k.progetto, 1, k.fermaDopo);
    ASSERT_GT(uno.conteggi.Analizzate, 0);
    ASSERT_TRUE(k.mostra(uno)) << "analysed " << uno.conteggi.Analizzate << ", missing the profile "
                               << uno.conteggi.NonTaglia << ", messages " << uno.messaggi.size();
    for (int fili : {4, 16}) {
      SCOPED_TRACE(fili);
      const EsitoLibero molti = AnalizzaLibera(k.progetto, fili, k.fermaDopo);
      EXPECT_EQ(molti.risultati, uno.risultati);
      EXPECT_EQ(molti.conteggi.Analizzate, uno.conteggi.Analizzate);
      EXPECT_EQ(molti.conteggi.NonTaglia, uno.conteggi.NonTaglia);
      EXPECT_EQ(molti.conteggi.GambeNelTerreno, uno.conteggi.GambeNelTerreno);
      EXPECT_TRUE(molti.file == uno.file) << "the saved projects differ";
      EXPECT_EQ(molti.righe, uno.righe);
      EXPECT_EQ(molti.messaggi, uno.messaggi);
      EXPECT_TRUE(molti.segmenti == uno.segmenti) << "the trials are drawn otherwise";
    }
  }
}

}  // namespace
}  // namespace vardo

#include "engine/ricerca_cerchi.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "engine/analisi.h"
#include "engine/superfici.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"

namespace vardo {
namespace {

// Records every trial circle the search reports.
struct Registro : OsservatoreRicerca {
  struct Cerchio {
    float xc, yc, rc, fs, ingresso;
  };
  std::vector<Cerchio> cerchi;
  std::vector<std::string> righe;
  void CerchioProva(const StatoLavoro& s, float fs, float) override {
    cerchi.push_back({s.XcCorrente, s.YcCorrente, s.RcCorrente, fs, s.XIntersezioniProfilo[1]});
  }
  void Riepilogo(const std::string& t) override { righe.push_back(t); }
};

// The example in metres and t/m³ (unit codes with factor 1), so that display and internal
// values agree in the checks below.
Progetto PendioInMetri() {
  Progetto p = EsempioFredlundKrahn();
  p.UnitaLunghezze = 11;
  p.UnitaPesi = 5;
  p.UnitaPressioni = 20;
  p.UnitaForze = 18;
  p.StratiTerreno[1].PesoUnita = 1.9f;
  p.StratiTerreno[1].Coesione = 3.0f;
  p.ModelloSezione.DatiMaglia.MagliaNumX = 2;
  p.ModelloSezione.DatiMaglia.MagliaNumY = 2;
  return p;
}

struct Corsa {
  Progetto p;
  SessioneRicerca r;
  Registro registro;
  EsitoAnalisi esito;
  explicit Corsa(Progetto progetto) : p(std::move(progetto)) {
    r.Osservatore = &registro;
    r.Fattori = FattoriUnita{};
  }
  // Factors chosen by a function of the circle instead of a method.
  std::function<EsitoMetodo(const StatoLavoro&)> metodo;
  void UsaMetodo(std::function<EsitoMetodo(const StatoLavoro&)> f) {
    metodo = std::move(f);
    r.DatiMetodoSostitutivo = &metodo;
    r.MetodoSostitutivo = [](const StatoLavoro& s, void* d) {
      return (*static_cast<std::function<EsitoMetodo(const StatoLavoro&)>*>(d))(s);
    };
  }
  EsitoAnalisi Esegui() { return esito = EseguiAnalisi(p, r); }
  // The search driver alone, past the data check, with the meshes the caller would size.
  EsitoRicerca Ricerca() {
    const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
    p.MagliaCentri.Redim(g.MagliaNumX, g.MagliaNumY);
    p.MagliaCentriSfalsata.Redim(g.MagliaNumX, g.MagliaNumY);
    return RicercaCerchi(p, r, 0, 0, 0, 0, p.ModelloSezione.NumeroConci, "0");
  }
  const std::vector<RecordSuperficie>& Superfici() const {
    return p.StatoSuperfici.ElencoSuperfici;
  }
};

EsitoMetodo Fs(float f) {
  EsitoMetodo e;
  e.HaRisultato = true;
  e.FS = f;
  e.Causa = CausaNessunRisultato::Nessuna;
  return e;
}

TEST(RicercaCerchi, GridVisitsMainThenStaggeredNodesRowByRowAndStoresOneSurfacePerCentre) {
  Corsa c(PendioInMetri());
  ASSERT_EQ(c.Esegui().Stato, StatoAnalisi::Eseguita);
  // The order in which the centres were visited, from the trial circles.
  std::vector<std::pair<float, float>> centri;
  for (const auto& k : c.registro.cerchi)
    if (centri.empty() || centri.back() != std::make_pair(k.xc, k.yc))
      centri.push_back({k.xc, k.yc});
  std::vector<std::pair<float, float>> attesi;
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j) {
      attesi.push_back({40.0f + 40.0f * j, 70.0f + 40.0f * i});
      if (i < 2 && j < 2) attesi.push_back({60.0f + 40.0f * j, 90.0f + 40.0f * i});
    }
  // The centres that had circles come in the walk's order; the one at (40, 150) has none.
  std::vector<std::pair<float, float>> conCerchi;
  for (const auto& a : attesi)
    if (std::find(centri.begin(), centri.end(), a) != centri.end()) conCerchi.push_back(a);
  ASSERT_EQ(centri, conCerchi);
  ASSERT_EQ(centri.size(), 12u);
  ASSERT_EQ(UBound(c.Superfici()), 12);
  // Each node with circles names its surface, stored in visiting order, with the node's centre
  // and FS; the node without circles stays invalid.
  int atteso = 0;
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j) {
      for (auto* maglia : {&c.p.MagliaCentri, &c.p.MagliaCentriSfalsata}) {
        if (maglia == &c.p.MagliaCentriSfalsata && (i == 2 || j == 2)) continue;
        const RecordNodoMaglia& n = (*maglia)(j, i);
        if (i == 2 && j == 0 && maglia == &c.p.MagliaCentri) {
          EXPECT_EQ(n.Valido, 0);
          continue;
        }
        ASSERT_EQ(n.Valido, 1);
        EXPECT_EQ(n.IndiceSuperficie, ++atteso);
        const RecordSuperficie& s = c.Superfici()[static_cast<std::size_t>(n.IndiceSuperficie)];
        EXPECT_EQ(s.Xc, n.Xc);
        EXPECT_EQ(s.Yc, n.Yc);
        EXPECT_EQ(s.Fs, n.Fs);
        EXPECT_EQ(s.Etichetta, "0");
        EXPECT_EQ(s.Numero, n.IndiceSuperficie);
        EXPECT_EQ(UBound(s.Conci), 50);
      }
    }
  // The critical surface is the smallest FS, its line is the run's summary.
  const int16_t critica = c.p.StatoSuperfici.SuperficieCritica;
  ASSERT_GE(critica, 1);
  float minimo = 1e9f;
  for (std::size_t k = 1; k < c.Superfici().size(); ++k)
    minimo = std::min(minimo, c.Superfici()[k].Fs);
  EXPECT_EQ(c.Superfici()[static_cast<std::size_t>(critica)].Fs, minimo);
  EXPECT_EQ(c.esito.FsMinimo, minimo);
  ASSERT_FALSE(c.registro.righe.empty());
  EXPECT_EQ(c.registro.righe.back().rfind("xc=", 0), 0u);
  EXPECT_EQ(c.p.ModelloSezione.ModoVisualizzazioneSuperfici, 2);
  EXPECT_EQ(c.p.ModelloSezione.AnalisiEseguita, 1);
}

// Flat ground at 0 from 0 to 100 over a deep base: every radius at a centre above its middle
// cuts the ground twice on its one segment.
Progetto PianoOrizzontale() {
  Progetto p = PendioInMetri();
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.LineeSezione[0].Vertici = {{}, {0, 0, kFalso}, {100, 0, kFalso}};
  ms.LineeSezione[0].NumeroVertici = 2;
  ms.PoligoniStrati[1].Punti = {{}, {0, 0}, {100, 0}, {100, -60}, {0, -60}};
  ms.PoligoniStrati[1].NumeroVertici = 4;
  ms.ProfonditaBedrock = 60;
  ms.DatiMaglia = {{}, 50, 10, 50.0001f, 10.0001f, 1, 1, 0, {}};
  return p;
}

TEST(RicercaCerchi, RadiusCountAndBounds) {
  struct Caso {
    const char* nome;
    int16_t raggi;
    std::size_t cerchi;  // 4 main and 1 staggered centre
  } casi[] = {{"10 radii give 9 circles a centre", 10, 45},
              {"0 behaves as 10", 0, 45},
              {"1 behaves as 10", 1, 45},
              {"4 radii give 3", 4, 15}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Progetto p = PianoOrizzontale();
    p.ModelloSezione.NumeroRaggi = k.raggi;
    Corsa c(std::move(p));
    c.UsaMetodo([](const StatoLavoro& s) { return Fs(s.RcCorrente); });
    c.Ricerca();
    EXPECT_EQ(c.registro.cerchi.size(), k.cerchi);
    // From the smallest bound (10, the ground's line) by (51 - 10) / raggi.
    ASSERT_FALSE(c.registro.cerchi.empty());
    const double dR = (std::hypot(50.0, 10.0) - 10.0) / (k.raggi > 1 ? k.raggi : 10);
    EXPECT_NEAR(c.registro.cerchi[0].rc, 10.0 + dR, 1e-3);
  }
  // Bounds at (80, 90): nearest profile line y = 60 at 30; the base at 0 at 90, the first
  // vertex at 106.3.
  Corsa c(PendioInMetri());
  c.Esegui();
  EXPECT_NEAR(RaggioMinimoCentro(c.r, 80, 90), 30.0f, 1e-4);
  EXPECT_NEAR(RaggioMassimoCentro(c.r, 80, 90), 90.0f, 1e-4);
  EXPECT_NEAR(RaggioMassimoCentro(c.r, 80, 200), std::hypot(80.0, 180.0), 1e-3);
}

TEST(RicercaCerchi, TieRulesAtACentreAndForTheRunMinimum) {
  Progetto p = PendioInMetri();
  p.ModelloSezione.DatiMaglia = {{}, 70, 90, 90, 110, 1, 1, 0, {}};
  Corsa c(std::move(p));
  // Every circle gives 1.5: each centre keeps its smallest radius, the run minimum names the
  // last circle, the critical surface is the first one stored.
  c.UsaMetodo([](const StatoLavoro&) { return Fs(1.5f); });
  ASSERT_EQ(c.Esegui().Stato, StatoAnalisi::Eseguita);
  const auto& k = c.registro.cerchi;
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(c.r.Stato.XcMinimo, k.back().xc);
  EXPECT_EQ(c.r.Stato.RcMinimo, k.back().rc);
  EXPECT_EQ(c.p.StatoSuperfici.SuperficieCritica, 1);
  const RecordSuperficie& prima = c.Superfici()[1];
  float piccolo = 1e9f;
  for (const auto& r : k)
    if (r.xc == k.front().xc && r.yc == k.front().yc) piccolo = std::min(piccolo, r.rc);
  EXPECT_FLOAT_EQ(prima.R, piccolo);
}

TEST(RicercaCerchi, NoResultNeverBecomesTheMinimumOrTheCriticalSurface) {
  Progetto p = PendioInMetri();
  Corsa c(std::move(p));
  // The smallest radius of each centre has no result; a non-finite and a negative factor too.
  c.UsaMetodo([](const StatoLavoro& s) {
    if (s.XcCorrente == 40.0f && s.YcCorrente == 70.0f) return Fs(-1.0f);
    if (s.XcCorrente == 60.0f && s.YcCorrente == 90.0f) return Fs(std::nanf(""));
    EsitoMetodo e = Fs(s.RcCorrente / 100.0f);
    if (s.RcCorrente < 40.0f) {
      e.HaRisultato = false;
      e.FS = 0.2f;
    }
    return e;
  });
  ASSERT_EQ(c.Esegui().Stato, StatoAnalisi::Eseguita);
  EXPECT_EQ(c.p.MagliaCentri(0, 0).Valido, 0);
  EXPECT_EQ(c.p.MagliaCentriSfalsata(0, 0).Valido, 0);
  EXPECT_GE(c.esito.FsMinimo, 0.4f);
  for (std::size_t k = 1; k < c.Superfici().size(); ++k) EXPECT_GE(c.Superfici()[k].Fs, 0.4f);
}

TEST(RicercaCerchi, RunWithoutValidCircleSaysSoInsteadOfASummary) {
  RisponditoreTest risposte;
  Corsa c(PendioInMetri());
  c.UsaMetodo([](const StatoLavoro&) {
    EsitoMetodo e;
    e.FS = kFsNessunRisultato;
    return e;
  });
  EXPECT_EQ(c.Esegui().Stato, StatoAnalisi::NessunaSuperficie);
  EXPECT_GT(c.esito.CerchiAnalizzati, 0);
  EXPECT_EQ(UBound(c.Superfici()), 0);
  EXPECT_EQ(c.p.StatoSuperfici.SuperficieCritica, 0);
  EXPECT_TRUE(c.registro.righe.empty());
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  // The message names the cause: circles were cut, the method gave no factor on them.
  const std::string nessunFattore = TestoLingua(
      kTestoCausaNessunFattore,
      "Il metodo non ha dato un fattore di sicurezza su nessuna delle superfici esaminate.");
  const std::string nessunIncrocio = TestoLingua(
      kTestoCausaNessunIncrocio, "Nessun cerchio taglia il profilo del terreno in due punti.");
  EXPECT_NE(risposte.messaggi[0].find(nessunFattore), std::string::npos);
  EXPECT_EQ(risposte.messaggi[0].find(nessunIncrocio), std::string::npos);
}

TEST(RicercaCerchi, ImportedModelsEncloseTheirOutlineAndRunWithoutOne) {
  RisponditoreTest risposte;
  Progetto p = PendioInMetri();
  p.ModoProgetto = kModoQLNEditor;
  // An import may carry no outline at all: the search then runs unbounded, as in mode 1.
  Corsa senza(p);
  EXPECT_NE(senza.Esegui().Stato, StatoAnalisi::ModelloNonCostruito);
  EXPECT_FALSE(senza.r.ContornoRichiesto);
  EXPECT_FALSE(senza.registro.cerchi.empty());
  EXPECT_TRUE(risposte.messaggi.empty());
  p.OperaImportataX = {0, 100, 110};
  p.OperaImportataY = {0, 50, 55};
  Corsa con(p);
  con.Esegui();
  EXPECT_NEAR(RaggioMinimoCentro(con.r, 100, 50), std::hypot(10.0, 5.0), 1e-4);
  for (const auto& k : con.registro.cerchi)
    EXPECT_GE(k.rc, std::hypot(k.xc - 110.0, k.yc - 55.0) - 1e-3);
  // A centre on the outline's only vertex: the bound is 0, never negative.
  con.r.ContornoImportato = {{40, 70}};
  EXPECT_EQ(RaggioMinimoCentro(con.r, 40, 70), 0.0f);
}

// Circles through a point, three points, two points, a tangent line, two segments, a series.
TEST(RicercaCerchi, EverySearchType) {
  struct Caso {
    const char* nome;
    std::function<void(Progetto&)> imposta;
    std::function<void(const Corsa&)> verifica;
  };
  const std::vector<Caso> casi = {
      {"through one point: every circle passes through it",
       [](Progetto& p) {
         p.ModelloSezione.TipoRicerca = kRicercaPunto;
         p.ModelloSezione.VincoliRicerca.PuntoVincoloX = 140;
         p.ModelloSezione.VincoliRicerca.PuntoVincoloY = 60;
       },
       [](const Corsa& c) {
         ASSERT_FALSE(c.registro.cerchi.empty());
         for (const auto& k : c.registro.cerchi)
           EXPECT_NEAR(std::hypot(k.xc - 140, k.yc - 60), k.rc, 1e-3);
       }},
      {"three points: one circle, node (0, 0) of the main mesh only",
       [](Progetto& p) {
         p.ModelloSezione.TipoRicerca = kRicercaTrePunti;
         auto& t = p.ModelloSezione.VincoliRicerca.TrePuntiVincolo;
         t[1] = {40, 20};
         t[2] = {110, 10};
         t[3] = {180, 60};
       },
       [](const Corsa& c) {
         ASSERT_EQ(c.registro.cerchi.size(), 1u);
         const auto& k = c.registro.cerchi[0];
         for (auto [x, y] : {std::pair{40.f, 20.f}, {110.f, 10.f}, {180.f, 60.f}})
           EXPECT_NEAR(std::hypot(k.xc - x, k.yc - y), k.rc, 1e-2);
         EXPECT_EQ(c.p.MagliaCentri(0, 0).Valido, 1);
         EXPECT_EQ(c.p.MagliaCentri(1, 0).Valido, 0);
         EXPECT_EQ(c.p.MagliaCentriSfalsata(0, 0).Valido, 0);
         EXPECT_EQ(UBound(c.Superfici()), 1);
       }},
      {"two points: three angles by default, written back, no mesh",
       [](Progetto& p) {
         p.ModelloSezione.TipoRicerca = kRicercaDuePunti;
         p.ModelloSezione.VincoliRicerca.DuePuntiVincolo[1] = {40, 20};
         p.ModelloSezione.VincoliRicerca.DuePuntiVincolo[2] = {160, 60};
       },
       [](const Corsa& c) {
         EXPECT_EQ(c.p.ModelloSezione.OpzioniVincolo.PassoAngoloVincolo, 10);
         EXPECT_EQ(c.p.ModelloSezione.OpzioniVincolo.AngoloMassimoVincolo, 35);
         ASSERT_EQ(UBound(c.r.ListaXc), 3);
         for (std::size_t k = 1; k <= 3; ++k) {
           const double xc = c.r.ListaXc[k], yc = c.r.ListaYc[k], r = c.r.ListaR[k];
           EXPECT_NEAR(std::hypot(xc - 40, yc - 20), r, 1e-2);
           EXPECT_NEAR(std::hypot(xc - 160, yc - 60), r, 1e-2);
           // The tangent at the first point has slope -tan θ: the radius there is normal to it.
           const double theta = 10.0 * static_cast<double>(k) / 57.35;
           EXPECT_NEAR((xc - 40) * std::cos(theta) - (yc - 20) * std::sin(theta), 0.0, 1e-2);
         }
         EXPECT_LE(c.registro.cerchi.size(), 3u);
         EXPECT_EQ(c.p.MagliaCentri(0, 0).Valido, 0);
       }},
      {"tangent to a line: the radius is the distance to it",
       [](Progetto& p) {
         p.ModelloSezione.TipoRicerca = kRicercaTangente;
         p.ModelloSezione.VincoliRicerca.RettaVincolo[1] = {0, 10};
         p.ModelloSezione.VincoliRicerca.RettaVincolo[2] = {200, 10};
       },
       [](const Corsa& c) {
         ASSERT_FALSE(c.registro.cerchi.empty());
         for (const auto& k : c.registro.cerchi) EXPECT_NEAR(k.yc - 10.0f, k.rc, 1e-3);
       }},
      {"entry and exit segments 2 m long: steps of 0.25, at most 8",
       [](Progetto& p) {
         p.ModelloSezione.TipoRicerca = kRicercaZone;
         auto& z = p.ModelloSezione.VincoliRicerca.ZoneVincolo;
         z[1] = {40, 20};
         z[2] = {42, 20};
         z[3] = {180, 60};
         z[4] = {182, 60};
       },
       [](const Corsa& c) {
         EXPECT_EQ(UBound(c.r.ListaXc), 8 * 3);
         // The first listed circle passes through the points one step inside each segment.
         EXPECT_NEAR(std::hypot(c.r.ListaXc[1] - 40.25, c.r.ListaYc[1] - 20), c.r.ListaR[1], 1e-2);
         EXPECT_NEAR(std::hypot(c.r.ListaXc[1] - 180.25, c.r.ListaYc[1] - 60), c.r.ListaR[1], 1e-2);
       }},
      {"series of points: one run per point, labelled series*point",
       [](Progetto& p) {
         p.ModelloSezione.TipoRicerca = kRicercaSeriePunti;
         RecordSerieVincolo s;
         s.Punti = {{}, {140, 60, kFalso}, {160, 60, kFalso}};
         p.SerieVincoli = {s};
       },
       [](const Corsa& c) {
         bool primo = false, secondo = false;
         for (std::size_t k = 1; k < c.Superfici().size(); ++k) {
           primo |= c.Superfici()[k].Etichetta == "0*1";
           secondo |= c.Superfici()[k].Etichetta == "0*2";
         }
         EXPECT_TRUE(primo);
         EXPECT_TRUE(secondo);
       }},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Progetto p = PendioInMetri();
    k.imposta(p);
    Corsa c(std::move(p));
    c.Esegui();
    k.verifica(c);
  }
}

TEST(RicercaCerchi, RefusalsChangeNothing) {
  struct Caso {
    const char* nome;
    std::function<void(Progetto&)> imposta;
  } casi[] = {
      {"point with a zero coordinate",
       [](Progetto& p) { p.ModelloSezione.TipoRicerca = kRicercaPunto; }},
      {"three points sharing x",
       [](Progetto& p) { p.ModelloSezione.TipoRicerca = kRicercaTrePunti; }},
      {"tangent line not left to right",
       [](Progetto& p) { p.ModelloSezione.TipoRicerca = kRicercaTangente; }},
      {"segments of no length", [](Progetto& p) { p.ModelloSezione.TipoRicerca = kRicercaZone; }},
      {"series without points",
       [](Progetto& p) { p.ModelloSezione.TipoRicerca = kRicercaSeriePunti; }},
      {"type 5", [](Progetto& p) { p.ModelloSezione.TipoRicerca = 5; }},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    RisponditoreTest risposte;
    Progetto p = PendioInMetri();
    p.StatoSuperfici.ElencoSuperfici.resize(3);
    k.imposta(p);
    Corsa c(std::move(p));
    EXPECT_EQ(c.Esegui().Stato, StatoAnalisi::Rifiutata);
    EXPECT_EQ(UBound(c.Superfici()), 0);  // the results reset comes before the check
    EXPECT_EQ(risposte.messaggi.size(), 1u);
  }
}

TEST(RicalcolaSuperficie, AppendsOverwritesOrKeepsTheSelectionWhenNotValid) {
  RisponditoreTest risposte;
  Corsa c(PendioInMetri());
  c.Esegui();
  const long dopoRicerca = UBound(c.Superfici());
  c.r.Stato.XcCorrente = 80;
  c.r.Stato.YcCorrente = 90;
  c.r.Stato.RcCorrente = 80;
  int16_t indice = 0;
  ASSERT_TRUE(RicalcolaSuperficie(c.p, c.r, indice));
  EXPECT_EQ(indice, dopoRicerca + 1);
  const RecordSuperficie nuova = c.Superfici()[static_cast<std::size_t>(indice)];
  EXPECT_EQ(nuova.Etichetta, "");
  EXPECT_EQ(nuova.R, 80.0f);
  EXPECT_EQ(c.p.StatoSuperfici.SuperficieCorrente, indice);
  EXPECT_EQ(c.p.ModelloSezione.ModoVisualizzazioneSuperfici, 3);
  EXPECT_EQ(c.registro.righe.back(), RiepilogoCerchio(80, 90, 80, nuova.Fs, 1));

  int16_t sopra = 1;
  ASSERT_TRUE(RicalcolaSuperficie(c.p, c.r, sopra));
  EXPECT_EQ(c.Superfici()[1].Fs, nuova.Fs);
  EXPECT_EQ(UBound(c.Superfici()), dopoRicerca + 1);

  // A circle that misses the slope.
  c.r.Stato.RcCorrente = 5;
  int16_t mancato = 2;
  EXPECT_FALSE(RicalcolaSuperficie(c.p, c.r, mancato));
  EXPECT_EQ(c.p.StatoSuperfici.SuperficieCorrente, 1);
  EXPECT_EQ(risposte.messaggi.size(), 1u);
}

// 201 × 201 main and 200 × 200 staggered centres pass the 32767 surfaces a list holds. The
// factor falls towards a centre of the last rows, visited after the list is full: the search
// still finds it, as a search of that region alone does, keeps it in the list, names it from its
// node and tells the user once how many surfaces it analysed and kept.
TEST(RicercaCerchi, AGridBeyondTheListKeepsTheCriticalSurfaceOfItsLastRows) {
  auto corsa = [](float xMin, float xMax, float yMin, float yMax, int nx, int ny) {
    auto c = std::make_unique<Corsa>(PendioInMetri());
    RecordModelloSezione& ms = c->p.ModelloSezione;
    ms.NumeroConci = 4;
    ms.NumeroRaggi = 2;  // one radius per centre
    ms.DatiMaglia.MagliaXMin = xMin;
    ms.DatiMaglia.MagliaXMax = xMax;
    ms.DatiMaglia.MagliaYMin = yMin;
    ms.DatiMaglia.MagliaYMax = yMax;
    ms.DatiMaglia.MagliaNumX = nx;
    ms.DatiMaglia.MagliaNumY = ny;
    c->r.Osservatore = nullptr;
    c->UsaMetodo([](const StatoLavoro& s) {
      const float dx = s.XcCorrente - 80.0f, dy = s.YcCorrente - 199.5f;
      return Fs(1.0f + (dx * dx + dy * dy) / 1000.0f);
    });
    return c;
  };
  RisponditoreTest risposte;
  auto tutta = corsa(40, 140, 100, 200, 200, 200);  // steps of 0.5
  ASSERT_EQ(tutta->Esegui().Stato, StatoAnalisi::Eseguita);
  auto zona = corsa(70, 90, 190, 200, 40, 20);  // the same nodes near the minimum
  ASSERT_EQ(zona->Esegui().Stato, StatoAnalisi::Eseguita);

  const Progetto& p = tutta->p;
  const auto& st = p.StatoSuperfici;
  ASSERT_EQ(UBound(st.ElencoSuperfici), kMassimoSuperfici);
  ASSERT_GT(tutta->esito.SuperficiAnalizzate, kMassimoSuperfici);
  EXPECT_EQ(tutta->esito.SuperficiScartate, tutta->esito.SuperficiAnalizzate - kMassimoSuperfici);
  const RecordSuperficie& critica =
      st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
  const auto& stZona = zona->p.StatoSuperfici;
  const RecordSuperficie& attesa =
      stZona.ElencoSuperfici[static_cast<std::size_t>(stZona.SuperficieCritica)];
  EXPECT_EQ(critica.Xc, 80.0f);
  EXPECT_EQ(critica.Yc, 199.5f);
  EXPECT_EQ(critica.Xc, attesa.Xc);
  EXPECT_EQ(critica.Yc, attesa.Yc);
  EXPECT_EQ(critica.R, attesa.R);
  EXPECT_EQ(critica.Fs, attesa.Fs);
  EXPECT_EQ(tutta->esito.FsMinimo, critica.Fs);
  EXPECT_EQ(p.MagliaCentri(80, 199).IndiceSuperficie, st.SuperficieCritica);

  // Every analysed node keeps its factor for the colour map; the kept surfaces are numbered in
  // the walk's order and named by their nodes, the dropped ones by none.
  long valide = 0, senzaSuperficie = 0;
  std::vector<int> nominata(st.ElencoSuperfici.size(), 0);
  for (const auto* maglia : {&p.MagliaCentri, &p.MagliaCentriSfalsata})
    for (const RecordNodoMaglia& n : maglia->Dati()) {
      if (n.Valido != 1) continue;
      ++valide;
      if (n.IndiceSuperficie == 0) {
        ++senzaSuperficie;
        continue;
      }
      const RecordSuperficie& s = st.ElencoSuperfici[static_cast<std::size_t>(n.IndiceSuperficie)];
      EXPECT_EQ(s.Xc, n.Xc);
      EXPECT_EQ(s.Yc, n.Yc);
      EXPECT_EQ(s.Fs, n.Fs);
      ++nominata[static_cast<std::size_t>(n.IndiceSuperficie)];
    }
  EXPECT_EQ(valide, tutta->esito.SuperficiAnalizzate);
  EXPECT_EQ(senzaSuperficie, tutta->esito.SuperficiScartate);
  for (std::size_t i = 1; i < nominata.size(); ++i) ASSERT_EQ(nominata[i], 1) << "surface " << i;
  for (std::size_t i = 1; i < st.ElencoSuperfici.size(); ++i)
    ASSERT_EQ(st.ElencoSuperfici[i].Numero, i);
  // The kept ones are the lowest factors: none dropped lies below the largest kept.
  float massimoTenuto = 0.0f;
  for (std::size_t i = 1; i < st.ElencoSuperfici.size(); ++i)
    massimoTenuto = std::max(massimoTenuto, st.ElencoSuperfici[i].Fs);
  for (const auto* maglia : {&p.MagliaCentri, &p.MagliaCentriSfalsata})
    for (const RecordNodoMaglia& n : maglia->Dati())
      if (n.Valido == 1 && n.IndiceSuperficie == 0) {
        ASSERT_GE(n.Fs, massimoTenuto);
      }

  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find(std::to_string(tutta->esito.SuperficiAnalizzate)),
            std::string::npos);
  EXPECT_NE(risposte.messaggi[0].find(std::to_string(kMassimoSuperfici)), std::string::npos);
}

TEST(RicalcolaSuperficie, AFullListRefusesAnAppendWithItsOwnReasonAndStillTakesAnOverwrite) {
  RisponditoreTest risposte;
  Corsa c(PendioInMetri());
  c.p.StatoSuperfici.ElencoSuperfici.resize(static_cast<std::size_t>(kMassimoSuperfici) + 1);
  c.r.Stato.XcCorrente = 80;
  c.r.Stato.YcCorrente = 90;
  c.r.Stato.RcCorrente = 80;
  int16_t indice = 0;
  EXPECT_FALSE(RicalcolaSuperficie(c.p, c.r, indice));
  EXPECT_EQ(UBound(c.Superfici()), kMassimoSuperfici);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find(
                TestoLingua(93506,
                            "L'elenco delle superfici è pieno: il cerchio ricalcolato "
                            "non può esservi aggiunto.")),
            std::string::npos);
  indice = kMassimoSuperfici;
  ASSERT_TRUE(RicalcolaSuperficie(c.p, c.r, indice));
  EXPECT_EQ(c.Superfici().back().R, 80.0f);
  EXPECT_EQ(risposte.messaggi.size(), 1u);
}

// The grid holds the centre of the published circle: the search finds a factor below it, or
// within 1 %, computed by the same engine.
TEST(RicercaCerchi, ExampleGridFindsTheFredlundKrahnCircleOrABetterOne) {
  Progetto p = EsempioFredlundKrahn();
  ImpostaUnita(p);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  ASSERT_EQ(EseguiAnalisi(p, r).Stato, StatoAnalisi::Eseguita);
  const auto& st = p.StatoSuperfici;
  const float critico = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)].Fs;
  EXPECT_EQ(p.MagliaCentri.UBound1(), 20);
  EXPECT_EQ(p.MagliaCentriSfalsata.UBound2(), 20);

  r.Stato.XcCorrente = kCentroFredlundX * r.Fattori.Lunghezze;
  r.Stato.YcCorrente = kCentroFredlundY * r.Fattori.Lunghezze;
  r.Stato.RcCorrente = kRaggioFredlund * r.Fattori.Lunghezze;
  int16_t indice = 0;
  ASSERT_TRUE(RicalcolaSuperficie(p, r, indice));
  const float pubblicato = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)].Fs;
  EXPECT_NEAR(pubblicato, 2.080f, 0.01f * 2.080f);
  EXPECT_LE(critico, pubblicato * 1.01f);
  EXPECT_GT(critico, 1.5f);
}

}  // namespace
}  // namespace vardo

// The soil ends at the bedrock: no trial surface that reaches below it is analysed, in any
// search mode, and a base that lies in no stratum is a fault of the strata, never a soil of no
// strength. Analysed with zero strength there, the Fredlund & Krahn circle under a bedrock 5
// below the toe gave about half its factor, and a search through the toe a third of it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/accelerazione_critica.h"
#include "engine/analisi.h"
#include "engine/back_analysis.h"
#include "engine/ricerca_cerchi.h"
#include "engine/ricerca_qualsiasi.h"
#include "engine/superfici_qualsiasi.h"
#include "model/file_progetto.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

constexpr float kBedrock = 15.0f;  // ft: 5 below the toe at 20

// The example project with its stratum ending at the bedrock 5 below the toe.
Progetto FredlundSuBedrock() {
  Progetto p;
  EXPECT_TRUE(CaricaProgetto(p, std::string(VARDO_DATA_DIR) + "/../examples/fredlund_krahn_1.sta"));
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.ProfonditaBedrock = 5.0f;
  std::vector<Punto> punti;
  EXPECT_EQ(PoligonoStrato(p, 1, punti), kVero);
  ms.PoligoniStrati[1].Punti = punti;
  ms.PoligoniStrati[1].NumeroVertici = static_cast<int16_t>(punti.size() - 1);
  ImpostaUnita(p);
  return p;
}

struct Corsa {
  EsitoAnalisi esito;
  std::vector<std::string> messaggi;
};

// fattori: the units of the project's own codes, as ImpostaUnita set them, unless given.
Corsa Analizza(Progetto& p, const FattoriUnita* fattori = nullptr) {
  RisponditoreTest utente;
  SessioneRicerca r;
  r.Fattori = fattori != nullptr ? *fattori : FattoriDaUnita(unitaVisualizzazione());
  Corsa c;
  c.esito = EseguiAnalisi(p, r);
  c.messaggi = utente.messaggi;
  return c;
}

bool Nomina(const std::vector<std::string>& messaggi, const std::string& testo) {
  for (const std::string& m : messaggi)
    if (m.find(testo) != std::string::npos) return true;
  return false;
}

// The cause lines of the notice, without their counts.
std::string CausaSottoBedrock() {
  const std::string t = TestoProveNonAnalizzate(1, 0);
  return t.substr(0, t.size() - 2);
}
std::string CausaFuoriStrati() {
  const std::string t = TestoProveNonAnalizzate(0, 1);
  return t.substr(0, t.size() - 2);
}

float CriticaFs(const Progetto& p) {
  const RecordStatoSuperfici& st = p.StatoSuperfici;
  if (st.SuperficieCritica < 1) return 0.0f;
  return st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)].Fs;
}

// The factor of a circle recomputed on the section whose stratum reaches the old base at 0.
float FsAPienaResistenza(const RecordSuperficie& c) {
  Progetto p = FredlundSuBedrock();
  p.ModelloSezione.ProfonditaBedrock = 20;
  std::vector<Punto> punti;
  PoligonoStrato(p, 1, punti);
  p.ModelloSezione.PoligoniStrati[1].Punti = punti;
  RisponditoreTest utente;
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  const float fl = r.Fattori.Lunghezze;
  r.Stato.XcCorrente = c.Xc * fl;
  r.Stato.YcCorrente = c.Yc * fl;
  r.Stato.RcCorrente = c.R * fl;
  int16_t indice = 0;
  if (!RicalcolaSuperficie(p, r, indice)) return 0.0f;
  return p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)].Fs;
}

TEST(Bedrock, NoSearchModeAnalysesACircleBelowTheBedrock) {
  struct Caso {
    const char* nome;
    int16_t tipo;
    void (*imposta)(Progetto&);
    bool nessuna;  // every circle of the mode reaches below the bedrock
  };
  const Caso casi[] = {
      {"the grid, which caps its radii", 0, [](Progetto&) {}, false},
      {"through the toe", 1,
       [](Progetto& p) {
         p.ModelloSezione.VincoliRicerca.PuntoVincoloX = 60;
         p.ModelloSezione.VincoliRicerca.PuntoVincoloY = 20;
       },
       false},
      {"a series through the toe and the slope", 9,
       [](Progetto& p) {
         p.SerieVincoli.assign(1, RecordSerieVincolo{});
         p.SerieVincoli[0].Punti = {{}, {60, 20, kFalso}, {80, 30, kFalso}};
       },
       false},
      {"tangent to a line above the bedrock", 6,
       [](Progetto& p) {
         p.ModelloSezione.VincoliRicerca.RettaVincolo = {Punto{}, Punto{0, 16}, Punto{260, 16}};
       },
       false},
      {"tangent to a line below the bedrock", 6,
       [](Progetto& p) {
         p.ModelloSezione.VincoliRicerca.RettaVincolo = {Punto{}, Punto{0, 12}, Punto{260, 12}};
       },
       true},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Progetto p = FredlundSuBedrock();
    p.ModelloSezione.TipoRicerca = caso.tipo;
    caso.imposta(p);
    const Corsa c = Analizza(p);
    if (caso.nessuna) {
      EXPECT_EQ(c.esito.Stato, StatoAnalisi::NessunaSuperficie);
      EXPECT_EQ(c.esito.CerchiAnalizzati, 0);
      EXPECT_GT(c.esito.SottoBedrock, 0);
      EXPECT_TRUE(Nomina(c.messaggi, CausaSottoBedrock()));
      continue;
    }
    ASSERT_EQ(c.esito.Stato, StatoAnalisi::Eseguita);
    EXPECT_EQ(c.esito.SottoBedrock > 0, caso.tipo != 0 && caso.tipo != 6);
    EXPECT_EQ(Nomina(c.messaggi, CausaSottoBedrock()), c.esito.SottoBedrock > 0);
    // Every circle kept stays above the bedrock, so the critical one owes nothing to the soil
    // below it: where the stratum ends plays no part in its factor.
    const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
    ASSERT_GT(elenco.size(), 1u);
    for (std::size_t k = 1; k < elenco.size(); ++k)
      EXPECT_GE(elenco[k].Yc - elenco[k].R, kBedrock - 1e-3f) << k;
    const RecordSuperficie& critica =
        elenco[static_cast<std::size_t>(p.StatoSuperfici.SuperficieCritica)];
    EXPECT_GT(critica.Fs, 1.9f);
    EXPECT_NEAR(FsAPienaResistenza(critica), critica.Fs, 1e-3);
  }
}

TEST(Bedrock, TheCircleThroughTheBedrockIsRefusedInEveryWayItIsGiven) {
  // Three points of the published circle, centre (80, 90), radius 80: it reaches 10.
  {
    Progetto p = FredlundSuBedrock();
    p.ModelloSezione.TipoRicerca = kRicercaTrePunti;
    p.ModelloSezione.VincoliRicerca.TrePuntiVincolo = {Punto{}, Punto{40, 20.7180f}, Punto{80, 10},
                                                       Punto{141.2836f, 38.5769f}};
    const Corsa c = Analizza(p);
    EXPECT_EQ(c.esito.Stato, StatoAnalisi::NessunaSuperficie);
    EXPECT_EQ(c.esito.SottoBedrock, 1);
    EXPECT_EQ(c.esito.CerchiAnalizzati, 0);
    EXPECT_TRUE(Nomina(c.messaggi, CausaSottoBedrock()));
    // With the stratum down to the old base at 0 and the bedrock there, the same circle is
    // analysed with its full strength: the published factor.
    Progetto pieno = p;
    pieno.ModelloSezione.ProfonditaBedrock = 20;
    std::vector<Punto> punti;
    PoligonoStrato(pieno, 1, punti);
    pieno.ModelloSezione.PoligoniStrati[1].Punti = punti;
    const Corsa d = Analizza(pieno);
    ASSERT_EQ(d.esito.Stato, StatoAnalisi::Eseguita);
    EXPECT_NEAR(CriticaFs(pieno), 2.08, 0.03);
  }
  // The same circle recomputed with its radius given.
  {
    Progetto p = FredlundSuBedrock();
    RisponditoreTest utente;
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    const float fl = r.Fattori.Lunghezze;
    r.Stato.XcCorrente = 80 * fl;
    r.Stato.YcCorrente = 90 * fl;
    r.Stato.RcCorrente = 80 * fl;
    int16_t indice = 0;
    EXPECT_FALSE(RicalcolaSuperficie(p, r, indice));
    EXPECT_EQ(r.CerchiSottoBedrock, 1);
    EXPECT_EQ(UBound(p.StatoSuperfici.ElencoSuperfici), 0);
    ASSERT_EQ(utente.messaggi.size(), 1u);
    EXPECT_NE(utente.messaggi[0].find(TestoCerchioSottoBedrock()), std::string::npos);
  }
  // As a given free-form polyline of 40 points, by Janbu.
  {
    Progetto p = FredlundSuBedrock();
    p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
    p.ModelloSezione.MetodoCalcolo = kMetodoJanbu;
    RecordSuperficieQualsiasi s;
    s.Vertici = prova::ArcoPoligonale(80, 90, 80, 38, 157, 40);
    s.NumeroVertici = 40;
    p.ModelloSezione.SuperficiQualsiasi = {{}, s};
    const Corsa c = Analizza(p);
    EXPECT_EQ(c.esito.Stato, StatoAnalisi::NessunaSuperficie);
    EXPECT_EQ(c.esito.SottoBedrock, 1);
    EXPECT_TRUE(Nomina(c.messaggi, TestoSuperficieSottoBedrock()));
    // A polyline that stays above the bedrock is analysed.
    s.Vertici = prova::ArcoPoligonale(80, 100, 80, 35, 157, 40);
    p.ModelloSezione.SuperficiQualsiasi = {{}, s};
    const Corsa d = Analizza(p);
    EXPECT_EQ(d.esito.Stato, StatoAnalisi::Eseguita);
    EXPECT_EQ(d.esito.SottoBedrock, 0);
  }
}

TEST(Bedrock, TheFreeFormSearchCountsTheTrialsBelowTheBedrockAndTellsThemOnce) {
  Progetto p = FredlundSuBedrock();
  RecordSuperficieQualsiasi o;
  o.Vertici = prova::Vertici({{50, 20}, {100, 10}, {160, 60}});
  o.NumeroVertici = 3;
  p.ModelloSezione.SuperficiQualsiasi = {{}, o};
  p.ModelloSezione.MetodoCalcolo = kMetodoSpencer;
  RisponditoreTest utente;
  StatoRicercaQualsiasi stato;
  LavoroQualsiasi w;
  int32_t origine = 1;
  ServiziQualsiasi servizi;
  servizi.Fattori = FattoriDaUnita(unitaVisualizzazione());
  ASSERT_GT(RicercaSuperficiQualsiasi(p, servizi, {}, stato, origine, w), 0);
  EXPECT_GT(stato.Conteggi.SottoBedrock, 0);
  ASSERT_EQ(utente.messaggi.size(), 1u);
  EXPECT_NE(utente.messaggi[0].find(CausaSottoBedrock()), std::string::npos);
  for (std::size_t k = 1; k < p.RisultatiRicerca.size(); ++k)
    for (std::size_t v = 1; v < p.RisultatiRicerca[k].Vertici.size(); ++v)
      EXPECT_GE(p.RisultatiRicerca[k].Vertici[v].Y, kBedrock - 1e-3f) << k;
}

// The stratum of the simple slope stops at -5 while the bedrock lies at -20: between the two
// there is no soil, which is a fault of the section, not a soil without strength.
TEST(Bedrock, ABaseOutsideEveryStratumIsAFaultOfTheStrata) {
  Progetto base = prova::PendioSemplice(1.8f, 1.0f, 25.0f, 3, 20);
  base.ModelloSezione.PoligoniStrati[1] =
      prova::Poligono({{0, 0}, {15, 0}, {25, 10}, {50, 10}, {50, -5}, {0, -5}});
  // A free-form surface dipping to -9.
  {
    Progetto p = base;
    RisponditoreTest utente;
    float fs = -1;
    LavoroQualsiasi w;
    EXPECT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, prova::Vertici({{5, 0}, {20, -9}, {40, 10}}),
                                         1, fs, w),
              kQualsiasiFuoriStrati);
    EXPECT_EQ(fs, -1);
    ASSERT_EQ(utente.messaggi.size(), 1u);
    EXPECT_NE(utente.messaggi[0].find(TestoSuperficieFuoriStrati()), std::string::npos);
    // Within the stratum it is analysed.
    EXPECT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, prova::Vertici({{5, 0}, {20, -4}, {40, 10}}),
                                         1, fs, w, Avvisi::Taciuti),
              kQualsiasiAnalizzata);
  }
  // A circle through three points reaching -9, by every method of the circle path.
  for (int16_t metodo : {1, 2, 3, 7}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    Progetto p = base;
    RecordModelloSezione& ms = p.ModelloSezione;
    ms.TipoSuperficie = kSuperficiCircolari;
    ms.MetodoCalcolo = metodo;
    ms.TipoRicerca = kRicercaTrePunti;
    ms.NumeroRaggi = 10;
    ms.VincoliRicerca.TrePuntiVincolo = {Punto{}, Punto{6, 0}, Punto{22, -9}, Punto{40, 10}};
    const FattoriUnita unitari;  // the slope's data are in the engine's own units
    const Corsa c = Analizza(p, &unitari);
    EXPECT_EQ(c.esito.Stato, StatoAnalisi::NessunaSuperficie);
    EXPECT_EQ(c.esito.FuoriStrati, 1);
    EXPECT_EQ(c.esito.SottoBedrock, 0);
    EXPECT_TRUE(Nomina(c.messaggi, CausaFuoriStrati()));
  }
}

// The back analysis and the critical acceleration slice the surface themselves: they too must
// refuse it, with the cause, rather than count on no strength below the bedrock or outside the
// strata. The published circle as a polyline reaches 10, the bedrock lies at 15.
TEST(Bedrock, TheBackAnalysisAndTheCriticalAccelerationRefuseWhatTheAnalysisRefuses) {
  struct Caso {
    const char* nome;
    Progetto (*progetto)();
    std::vector<RecordVertice> (*superficie)();
    EsitoRitroso ritroso;
    CausaNonAnalizzata causa;
    std::string (*testo)();
  };
  const Caso casi[] = {
      {"below the bedrock", FredlundSuBedrock,
       [] { return prova::ArcoPoligonale(80, 90, 80, 38, 157, 40); }, EsitoRitroso::SottoBedrock,
       CausaNonAnalizzata::SottoBedrock, TestoSuperficieSottoBedrock},
      {"above the bedrock", FredlundSuBedrock,
       [] { return prova::ArcoPoligonale(80, 100, 80, 35, 157, 40); }, EsitoRitroso::Eseguita,
       CausaNonAnalizzata::Nessuna, nullptr},
      // The simple slope's stratum stops at -5 over a bedrock at -20.
      {"below the last stratum",
       [] {
         Progetto p = prova::PendioSemplice(1.8f, 1.0f, 25.0f, 3, 20);
         p.ModelloSezione.PoligoniStrati[1] =
             prova::Poligono({{0, 0}, {15, 0}, {25, 10}, {50, 10}, {50, -5}, {0, -5}});
         return p;
       },
       [] {
         return prova::Vertici({{5, 0}, {20, -9}, {40, 10}});
       },
       EsitoRitroso::FuoriStrati, CausaNonAnalizzata::FuoriStrati, TestoSuperficieFuoriStrati},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Progetto p = caso.progetto();
    p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
    p.ModelloSezione.MetodoCalcolo = kMetodoSpencer;
    RecordSuperficieQualsiasi s;
    s.Vertici = caso.superficie();
    s.NumeroVertici = static_cast<int16_t>(s.Vertici.size() - 1);
    p.ModelloSezione.SuperficiQualsiasi = {{}, s};
    ServiziQualsiasi servizi;
    servizi.Fattori = FattoriDaUnita(unitaVisualizzazione());
    {
      RisponditoreTest utente;
      LavoroQualsiasi w;
      const RisultatoRitroso r = AnalisiARitroso(p, servizi, 1, w);
      EXPECT_EQ(r.Esito, caso.ritroso);
      if (caso.testo != nullptr) {
        EXPECT_EQ(r.Coppie.size(), 1u);
        ASSERT_EQ(utente.messaggi.size(), 1u);
        EXPECT_NE(utente.messaggi[0].find(caso.testo()), std::string::npos);
      } else {
        EXPECT_GT(r.Coppie.size(), 1u);
        EXPECT_TRUE(utente.messaggi.empty());
      }
    }
    RisponditoreTest utente;
    LavoroQualsiasi w;
    const AccelerazioneCriticaRisultato kc = AccelerazioneCriticaQualsiasi(p, servizi, 1, w);
    EXPECT_EQ(kc.Causa, caso.causa);
    if (caso.testo != nullptr) {
      EXPECT_EQ(kc.Esito, EsitoAccelerazione::NessunValore);
      EXPECT_EQ(TestoAccelerazioneCritica(kc, '.'), caso.testo());
    } else {
      // Spencer gives the slope about 2.07 statically: a real Kc, well above the first step.
      EXPECT_EQ(kc.Esito, EsitoAccelerazione::Valore);
      EXPECT_GT(kc.Kc, 0.1f);
    }
  }
  // The stored circle of the same arc, by the recompute's analysis.
  for (const float yc : {90.0f, 100.0f}) {
    SCOPED_TRACE(yc);
    Progetto p = FredlundSuBedrock();
    RecordSuperficie c;
    c.Xc = 80;
    c.Yc = yc;
    c.R = 80;
    p.StatoSuperfici.ElencoSuperfici = {{}, c};
    RisponditoreTest utente;
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    const AccelerazioneCriticaRisultato kc =
        AccelerazioneCritica(p, 1, r.Fattori, AnalisiCerchioSessione(r));
    if (yc == 90.0f) {
      EXPECT_EQ(kc.Esito, EsitoAccelerazione::NessunValore);
      EXPECT_EQ(kc.Causa, CausaNonAnalizzata::SottoBedrock);
      EXPECT_EQ(TestoAccelerazioneCritica(kc, '.'), TestoSuperficieSottoBedrock());
    } else {
      EXPECT_EQ(kc.Esito, EsitoAccelerazione::Valore);
      EXPECT_EQ(kc.Causa, CausaNonAnalizzata::Nessuna);
    }
  }
}

}  // namespace
}  // namespace vardo

#include "engine/accelerazione_critica.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "engine/analisi.h"
#include "engine/forze_conci.h"
#include "engine/ricerca_cerchi.h"
#include "fixture_fredlund.h"
#include "model/porta_utente.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

Progetto ConSuperficie(int16_t metodo) {
  Progetto p = prova::PendioSemplice(1.8f, 1.0f, 30.0f, metodo, 40);
  RecordSuperficieQualsiasi s;
  s.Vertici = prova::Vertici({{10, 1}, {20, -3}, {30, 1}, {45, 12}});
  p.ModelloSezione.SuperficiQualsiasi = {{}, s};
  p.ModelloSezione.CoefficienteSismicoKv = 0.2f;  // not used by the search
  return p;
}

TEST(AccelerazioneCriticaQualsiasi, MatchesAHandIterationOnTheSameMethod) {
  int conValore = 0;
  for (int16_t metodo : {3, 4, 6, 7, 8}) {
    Progetto p = ConSuperficie(metodo);
    LavoroQualsiasi w;
    const AccelerazioneCriticaRisultato r = AccelerazioneCriticaQualsiasi(p, {}, 1, w);
    // By hand: the surface sliced as the routine slices it, the method run at 0.01, 0.02, ...
    Progetto q = ConSuperficie(metodo);
    LavoroQualsiasi h;
    ASSERT_EQ(PreparaSuperficieQualsiasi(q, {}, q.ModelloSezione.SuperficiQualsiasi[1].Vertici, h),
              kQualsiasiAnalizzata);
    PesiStratiQualsiasi(h);
    ParametriBaseConci(h.Modello, h.Stato);
    float atteso = 0;
    bool senzaRisultato = false;
    for (int i = 1; i <= 101 && atteso == 0 && !senzaRisultato; ++i) {
      const EsitoMetodo e = MetodoQualsiasi(metodo, 0.01f * i, 0.0f, q, {}, 1, h);
      senzaRisultato = !e.HaRisultato;
      if (e.HaRisultato && e.FS < 1.0f) atteso = 0.01f * i;
    }
    if (senzaRisultato) {
      // A trial the method cannot solve ends the search without a value.
      EXPECT_EQ(r.Esito, EsitoAccelerazione::NessunValore) << metodo;
      continue;
    }
    if (atteso == 0.0f) {
      EXPECT_EQ(r.Esito, EsitoAccelerazione::OltreLimite) << metodo;
      continue;
    }
    EXPECT_EQ(r.Esito, EsitoAccelerazione::Valore) << metodo;
    EXPECT_NEAR(r.Kc, atteso, 1e-4) << metodo;
    EXPECT_GT(r.Kc, 0.01f) << metodo;
    if (metodo == 3) ++conValore;
  }
  EXPECT_EQ(conValore, 1);
}

TEST(AccelerazioneCriticaQualsiasi, FirstStepLimitAndNoValue) {
  {
    // Regression: already unstable without earthquake, Kc is 0 and said so, not the first step.
    Progetto p = ConSuperficie(3);
    p.StratiTerreno[1].Coesione = 0;
    p.StratiTerreno[1].AngoloPicco = 10;
    LavoroQualsiasi w;
    const AccelerazioneCriticaRisultato r = AccelerazioneCriticaQualsiasi(p, {}, 1, w);
    EXPECT_EQ(r.Esito, EsitoAccelerazione::Instabile);
    EXPECT_EQ(r.Kc, 0.0f);
    EXPECT_EQ(r.Prove, 0);
    const std::string testo = TestoAccelerazioneCritica(r, '.');
    EXPECT_NE(testo.find("Kc=0\n"), std::string::npos) << testo;
    EXPECT_EQ(std::count(testo.begin(), testo.end(), '\n'), 2)
        << "the reason on its own line: " << testo;
  }
  {
    // Regression: a factor that never drops below 1 is above the search limit, not a Kc. A
    // gently inclined wedge, strong enough to hold kh = 1.
    Progetto p = ConSuperficie(3);
    p.ModelloSezione.SuperficiQualsiasi[1].Vertici = prova::Vertici({{12, 0.5f}, {46, 10.7f}});
    p.StratiTerreno[1].Coesione = 5;
    p.StratiTerreno[1].AngoloPicco = 45;
    LavoroQualsiasi w;
    const AccelerazioneCriticaRisultato r = AccelerazioneCriticaQualsiasi(p, {}, 1, w);
    EXPECT_EQ(r.Esito, EsitoAccelerazione::OltreLimite);
    EXPECT_EQ(r.Prove, 101);
    EXPECT_NEAR(r.Kc, 1.01f, 1e-4);
  }
  // Regression: no method (Fellenius, Bishop, DEM, Zeng-Liang) or a surface that does not cut
  // the profile give no value rather than 0.01.
  for (int16_t metodo : {1, 2, 5, 9}) {
    Progetto p = ConSuperficie(metodo);
    p.ParametriDEMStrati.resize(2);
    LavoroQualsiasi w;
    EXPECT_EQ(AccelerazioneCriticaQualsiasi(p, {}, 1, w).Esito, EsitoAccelerazione::NessunValore)
        << metodo;
  }
  RisponditoreTest utente;
  Progetto p = ConSuperficie(3);
  LavoroQualsiasi w;
  EXPECT_EQ(AccelerazioneCriticaQualsiasi(p, {}, 2, w).Esito, EsitoAccelerazione::NessunValore);
  ASSERT_EQ(utente.messaggi.size(), 1u);
  EXPECT_EQ(utente.messaggi[0], TestoNonTaglia());
}

TEST(AccelerazioneCritica, StepsOfTheStoredCircleInInternalLengths) {
  Progetto p;
  p.StatoSuperfici.ElencoSuperfici.resize(2);
  RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[1];
  s.Xc = 100;
  s.Yc = 50;
  s.R = 40;
  const FattoriUnita piedi{0.3048f, 1, 1, 1};
  float xVisto = 0, kvVisto = -1;
  auto analisi = [&](float (*fs)(float)) {
    AnalisiCerchioDato a;
    a.Prepara = [](Progetto&) { return true; };
    a.Analizza = [&, fs](Progetto&, float xc, float, float, float kh, float kv) {
      xVisto = xc;
      kvVisto = kv;
      return fs(kh);
    };
    return a;
  };
  const AccelerazioneCriticaRisultato r =
      AccelerazioneCritica(p, 1, piedi, analisi([](float k) { return 1.3051f - 2.0f * k; }));
  EXPECT_EQ(r.Esito, EsitoAccelerazione::Valore);
  EXPECT_NEAR(r.Kc, 0.153f, 1e-4);
  EXPECT_EQ(r.Prove, 153);
  EXPECT_FLOAT_EQ(xVisto, 100 * 0.3048f);
  EXPECT_EQ(kvVisto, 0.0f);

  // Regression: below 1 at kh 0 (there is no smaller coefficient to find) is Kc 0, not 0.001.
  const AccelerazioneCriticaRisultato instabile =
      AccelerazioneCritica(p, 1, piedi, analisi([](float k) { return 0.95f - k; }));
  EXPECT_EQ(instabile.Esito, EsitoAccelerazione::Instabile);
  EXPECT_EQ(instabile.Kc, 0.0f);

  const AccelerazioneCriticaRisultato alto =
      AccelerazioneCritica(p, 1, piedi, analisi([](float) { return 3.0f; }));
  EXPECT_EQ(alto.Esito, EsitoAccelerazione::OltreLimite);
  EXPECT_EQ(alto.Prove, 501);
  EXPECT_NEAR(alto.Kc, 0.501f, 1e-3);

  // Regression: a circle the analysis rejects, a method without a result, an index outside the
  // list or a model that cannot be built give no value instead of 0.001 or 0.
  EXPECT_EQ(AccelerazioneCritica(p, 1, piedi, analisi([](float) { return -1.0f; })).Esito,
            EsitoAccelerazione::NessunValore);
  EXPECT_EQ(
      AccelerazioneCritica(p, 1, piedi, analisi([](float) { return kFsNessunRisultato; })).Esito,
      EsitoAccelerazione::NessunValore);
  EXPECT_EQ(AccelerazioneCritica(p, 2, piedi, analisi([](float) { return 0.5f; })).Esito,
            EsitoAccelerazione::NessunValore);
  AnalisiCerchioDato fallita = analisi([](float) { return 0.5f; });
  fallita.Prepara = [](Progetto&) { return false; };
  EXPECT_EQ(AccelerazioneCritica(p, 1, piedi, fallita).Esito, EsitoAccelerazione::NessunValore);
}

// The recompute's analysis of the critical circle of a real search: at kh 0 it gives the
// stored factor, and the Kc found brings the factor just below 1; nothing is stored.
TEST(AccelerazioneCritica, TheCriticalCircleOfASearchThroughTheRecomputeAnalysis) {
  RisponditoreTest utente;
  // The example with a stronger soil, so that the factor is above 1.
  Progetto p = EsempioFredlundKrahn();
  p.StratiTerreno[1].PesoUnita = 1.9f;
  p.StratiTerreno[1].Coesione = 3.0f;
  p.ModelloSezione.DatiMaglia.MagliaNumX = p.ModelloSezione.DatiMaglia.MagliaNumY = 2;
  SessioneRicerca ricerca;
  ASSERT_EQ(EseguiAnalisi(p, ricerca).Stato, StatoAnalisi::Eseguita);
  const int16_t critica = p.StatoSuperfici.SuperficieCritica;
  ASSERT_GE(critica, 1);
  const RecordSuperficie c = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(critica)];
  ASSERT_GT(c.Fs, 1.05f);
  const std::size_t superfici = p.StatoSuperfici.ElencoSuperfici.size();

  SessioneRicerca r;
  const AccelerazioneCriticaRisultato kc =
      AccelerazioneCritica(p, critica, FattoriUnita{}, AnalisiCerchioSessione(r));
  ASSERT_EQ(kc.Esito, EsitoAccelerazione::Valore);
  EXPECT_GT(kc.Kc, 0.01f);
  EXPECT_EQ(p.StatoSuperfici.ElencoSuperfici.size(), superfici);

  SessioneRicerca prova;
  const AnalisiCerchioDato a = AnalisiCerchioSessione(prova);
  ASSERT_TRUE(a.Prepara(p));
  EXPECT_NEAR(a.Analizza(p, c.Xc, c.Yc, c.R, 0, 0), c.Fs, 2e-3f);
  EXPECT_LT(a.Analizza(p, c.Xc, c.Yc, c.R, kc.Kc, 0), 1.0f);
  EXPECT_GE(a.Analizza(p, c.Xc, c.Yc, c.R, kc.Kc - 0.001f, 0), 1.0f);
  EXPECT_TRUE(utente.messaggi.empty());
}

// Each method on the Fredlund & Krahn circle: at Kc the factor has just reached 1 and a step
// of 0.01 before it is still above 1. Spencer and Morgenstern-Price once stopped early where the
// force factor of λ = 0 passed 1 on the way, some 25 % short of the true Kc.
TEST(AccelerazioneCritica, EveryMethodReachesFactorOneAtKc) {
  Progetto p;
  p.StatoSuperfici.ElencoSuperfici.resize(2);
  struct Caso {
    const char* nome;
    std::function<EsitoMetodo(StatoLavoro&, UsciteConci&, float kh)> metodo;
  };
  ParametriMetodo pm;
  ParametriMetodo mezzoSeno;
  mezzoSeno.FunzioneInterconcioMP = 1;
  float janbu = 1;
  const Caso casi[] = {
      {"Fellenius",
       [&](StatoLavoro& s, UsciteConci& u, float kh) { return MetodoFellenius(pm, kh, 0, s, u); }},
      {"Bishop",
       [&](StatoLavoro& s, UsciteConci& u, float kh) { return MetodoBishop(pm, kh, 0, s, u); }},
      {"Janbu", [&](StatoLavoro& s, UsciteConci& u,
                    float kh) { return MetodoJanbu(pm, kh, 0, s, u, janbu); }},
      {"Spencer", [&](StatoLavoro& s, UsciteConci& u,
                      float kh) { return MetodoSpencerMP(pm, kh, 0, 0, s, u); }},
      {"Morgenstern-Price", [&](StatoLavoro& s, UsciteConci& u,
                                float kh) { return MetodoSpencerMP(mezzoSeno, kh, 0, 1, s, u); }},
      {"Bell",
       [&](StatoLavoro& s, UsciteConci& u, float kh) { return MetodoBell(pm, kh, 0, s, u); }},
      {"Sarma",
       [&](StatoLavoro& s, UsciteConci& u, float kh) { return MetodoSarma(pm, kh, s, u); }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    StatoLavoro s = fixture_fredlund::CerchioFredlundKrahn();
    UsciteConci u;
    auto fs = [&](float kh) {
      const EsitoMetodo e = c.metodo(s, u, kh);
      return e.HaRisultato ? e.FS : kFsNessunRisultato;
    };
    AnalisiCerchioDato a;
    a.Prepara = [](Progetto&) { return true; };
    a.Analizza = [&](Progetto&, float, float, float, float kh, float) { return fs(kh); };
    const AccelerazioneCriticaRisultato r = AccelerazioneCritica(p, 1, FattoriUnita{}, a);
    ASSERT_EQ(r.Esito, EsitoAccelerazione::Valore);
    EXPECT_GT(r.Kc, 0.1f);
    EXPECT_NEAR(fs(r.Kc), 1.0f, 0.005f);
    EXPECT_GT(fs(r.Kc - 0.01f), 1.0f);
    EXPECT_LT(fs(r.Kc - 0.01f), 1.05f);
  }
}

TEST(DisplacementProgram, ArgumentListAndStart) {
  ValoriProgrammaSpostamenti v{0.25f, 2.4f, 0.3f, true, 0.123f, "IT"};
  EXPECT_EQ(ArgomentoProgrammaSpostamenti(v, '.'), "0.25*2.40*0.30*1.00*0.123*IT");
  EXPECT_EQ(ArgomentoProgrammaSpostamenti({0.25f, 0, 0, false, 0, "EN"}, ','),
            "0,25*0,00*0,00*0,00*0,000*EN");
  // Only a point or a comma separates the decimals: the argument holds digits, sign and separator.
  EXPECT_EQ(ArgomentoProgrammaSpostamenti({0.25f, 0, 0, false, -0.5f, "EN"}, ' '),
            "0.25*0.00*0.00*0.00*-0.500*EN");

  const std::filesystem::path cartella =
      std::filesystem::temp_directory_path() /
      ("vardo_fendra_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(cartella);
  std::filesystem::create_directories(cartella);
  std::vector<std::vector<std::string>> avvii;
  std::filesystem::path programma;
  auto avvia = [&](const std::filesystem::path& percorso, const std::vector<std::string>& a) {
    programma = percorso;
    avvii.push_back(a);
    return true;
  };
  AccelerazioneCriticaRisultato kc{EsitoAccelerazione::Valore, 0.2f, 200};
  {
    RisponditoreTest utente;
    EXPECT_FALSE(AvviaProgrammaSpostamenti(cartella, kc, v, '.', avvia));
    EXPECT_EQ(utente.messaggi.size(), 1u);  // the program is missing
    EXPECT_TRUE(avvii.empty());
  }
  std::filesystem::create_directories(cartella / "Fendra");
  std::ofstream(cartella / "Fendra" / "Fendra.exe") << "x";
  EXPECT_TRUE(AvviaProgrammaSpostamenti(cartella, kc, v, '.', avvia));
  ASSERT_EQ(avvii.size(), 1u);
  EXPECT_EQ(programma, cartella / "Fendra" / "Fendra.exe");
  // One argument holding the values, whatever characters the language code carries.
  EXPECT_EQ(avvii[0], (std::vector<std::string>{"0.25*2.40*0.30*1.00*0.200*IT"}));
  // No value: nothing is started.
  EXPECT_FALSE(AvviaProgrammaSpostamenti(cartella, {}, v, '.', avvia));
  EXPECT_EQ(avvii.size(), 1u);
  std::filesystem::remove_all(cartella);
}

}  // namespace
}  // namespace vardo

#include "engine/metodi.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/termini_concio.h"

namespace vardo {
namespace {

constexpr double kGradi = 3.14159265358979 / 180.0;

struct ConcioProva {
  double W, alfaGradi, b, c, phiGradi, u = 0;
};

// A surface made of the given slices, each 2 high on its mid line.
StatoLavoro Superficie(const std::vector<ConcioProva>& conci) {
  StatoLavoro s;
  const int n = static_cast<int>(conci.size());
  s.Dimensiona(n, 1, 0, 0, 1);
  for (int i = 1; i <= n; ++i) {
    const ConcioProva& k = conci[i - 1];
    s.PesoConci[i] = static_cast<float>(k.W);
    s.AlfaConci[i] = static_cast<float>(k.alfaGradi * kGradi);
    s.LunghezzaBaseConci[i] = static_cast<float>(k.b / std::cos(k.alfaGradi * kGradi));
    s.CoesioneBaseConci[i] = static_cast<float>(k.c);
    s.AttritoBaseConci[i] = static_cast<float>(k.phiGradi * kGradi);
    s.PressioneNeutraConci[i] = static_cast<float>(k.u);
    s.YBaseMezzeriaConci[i] = 0;
    s.YProfiloMezzeriaConci[i] = 2;
    s.StratoBaseConci[i] = 1;
  }
  return s;
}

// A plain slope surface: toe slices resisting, crest slices driving.
StatoLavoro Pendio(double c = 1.0, double phi = 30.0, double u = 0.0) {
  return Superficie({{10, -10, 2, c, phi, u},
                     {20, 5, 2, c, phi, u},
                     {25, 20, 2, c, phi, u},
                     {20, 35, 2, c, phi, u},
                     {10, 50, 2, c, phi, u}});
}

enum class Metodo { Fellenius, Bishop, Janbu, Spencer };

EsitoMetodo Esegui(Metodo m, const ParametriMetodo& p, StatoLavoro& s, UsciteConci& u, float kh = 0,
                   float kv = 0) {
  float f0 = 1;
  switch (m) {
    case Metodo::Fellenius:
      return MetodoFellenius(p, kh, kv, s, u);
    case Metodo::Bishop:
      return MetodoBishop(p, kh, kv, s, u);
    case Metodo::Janbu:
      return MetodoJanbu(p, kh, kv, s, u, f0);
    case Metodo::Spencer:
      return MetodoSpencerMP(p, kh, kv, 0, s, u);
  }
  return {};
}

const Metodo kTutti[] = {Metodo::Fellenius, Metodo::Bishop, Metodo::Janbu, Metodo::Spencer};

void AtteseNessunRisultato(const EsitoMetodo& e, CausaNessunRisultato causa) {
  EXPECT_FALSE(e.HaRisultato);
  EXPECT_EQ(e.FS, kFsNessunRisultato);  // exactly 20, whatever γR
  EXPECT_EQ(e.Causa, causa);
}

TEST(LimitEquilibriumMethods, EveryMethodGivesAPlausibleFactorAndDividesItByGammaR) {
  for (Metodo m : kTutti) {
    SCOPED_TRACE(static_cast<int>(m));
    ParametriMetodo p;
    UsciteConci u;
    StatoLavoro s = Pendio();
    const EsitoMetodo base = Esegui(m, p, s, u);
    ASSERT_TRUE(base.HaRisultato);
    EXPECT_GT(base.FS, 0.5f);
    EXPECT_LT(base.FS, 5.0f);
    p.CoefficienteResistenzaAnalisi = 1.25f;
    const EsitoMetodo ridotto = Esegui(m, p, s, u);
    ASSERT_TRUE(ridotto.HaRisultato);
    EXPECT_NEAR(ridotto.FS, base.FS / 1.25, 1e-5);
  }
}

TEST(LimitEquilibriumMethods, DegenerateSurfacesHaveNoResult) {
  for (Metodo m : kTutti) {
    SCOPED_TRACE(static_cast<int>(m));
    ParametriMetodo p;
    UsciteConci u;
    StatoLavoro vuota;
    AtteseNessunRisultato(Esegui(m, p, vuota, u), CausaNessunRisultato::DatiDegeneri);
    StatoLavoro corta = Pendio();
    corta.NumeroConci = 9;  // more slices than the arrays hold
    AtteseNessunRisultato(Esegui(m, p, corta, u), CausaNessunRisultato::DatiDegeneri);
  }
}

// No strength at all: the factor is 0, which is no result in every method.
TEST(LimitEquilibriumMethods, ZeroFactorIsNoResult) {
  for (Metodo m : kTutti) {
    SCOPED_TRACE(static_cast<int>(m));
    ParametriMetodo p;
    UsciteConci u;
    StatoLavoro s = Pendio(0.0, 0.0);
    AtteseNessunRisultato(Esegui(m, p, s, u), CausaNessunRisultato::FuoriIntervallo);
  }
}

// Very strong soil: a factor above 20 is no result, and it stays exactly 20 when γR ≠ 1
// (not 20/γR, which would look like a real factor).
TEST(LimitEquilibriumMethods, FactorAboveTwentyIsExactlyTwentyWhateverGammaR) {
  for (Metodo m : {Metodo::Fellenius, Metodo::Bishop, Metodo::Janbu}) {
    SCOPED_TRACE(static_cast<int>(m));
    ParametriMetodo p;
    p.CoefficienteResistenzaAnalisi = 1.5f;
    UsciteConci u;
    StatoLavoro s = Pendio(500.0, 30.0);
    AtteseNessunRisultato(Esegui(m, p, s, u), CausaNessunRisultato::FuoriIntervallo);
  }
}

// mα = cos α (1 + tan α tan φ / F) ≤ 0.2 at the toe: the pass used to stop there and report a
// factor formed from the slices before it (or the start value 30·f0/γR for Janbu). A toe base
// of -80° is that steep from the first pass; one of -60° only once F falls near 2, in a later
// pass, whose mα is scaled by the sum of the pass before.
TEST(LimitEquilibriumMethods, SteepToeSliceWithSmallMAlphaIsNoResult) {
  struct Caso {
    double alfaPiede;
    bool dallaPrima;
  };
  for (const Caso caso : {Caso{-80, true}, Caso{-60, false}}) {
    for (Metodo m : {Metodo::Bishop, Metodo::Janbu}) {
      SCOPED_TRACE(static_cast<int>(m));
      SCOPED_TRACE(caso.alfaPiede);
      ParametriMetodo p;
      p.CoefficienteResistenzaAnalisi = 1.3f;
      UsciteConci u;
      StatoLavoro s =
          Superficie({{5, caso.alfaPiede, 1, 0.2, 35}, {20, 20, 2, 0.2, 12}, {20, 40, 2, 0.2, 12}});
      const EsitoMetodo e = Esegui(m, p, s, u);
      AtteseNessunRisultato(e, CausaNessunRisultato::MAlfaTroppoPiccolo);
      if (caso.dallaPrima)
        EXPECT_EQ(e.Passate, 1);
      else
        EXPECT_GT(e.Passate, 1);
    }
  }
}

// Driving forces that cancel: Fellenius used to hand back the previous surface's value.
TEST(LimitEquilibriumMethods, FelleniusWithNoDrivingForceIsNoResult) {
  ParametriMetodo p;
  UsciteConci u;
  StatoLavoro s = Superficie({{10, -20, 2, 1, 30}, {10, 20, 2, 1, 30}});
  AtteseNessunRisultato(MetodoFellenius(p, 0, 0, s, u), CausaNessunRisultato::ForzeMotriciNulle);
}

TEST(LimitEquilibriumMethods, FelleniusCountsANegativeSliceResistanceAsZero) {
  ParametriMetodo p;
  UsciteConci u;
  // kh pushes the steep slice's normal force below zero.
  StatoLavoro s = Superficie({{10, 70, 2, 0, 30}, {20, 20, 2, 2, 30}});
  const EsitoMetodo e = MetodoFellenius(p, 0.5f, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);
  EXPECT_LT(u.ResistenzaDisponibileConci[1], 0);
  const double T1 = u.ForzaTangenzialeBase[1], T2 = u.ForzaTangenzialeBase[2];
  EXPECT_NEAR(e.FS, u.ResistenzaDisponibileConci[2] / (T1 + T2), 1e-5);
}

TEST(LimitEquilibriumMethods, JanbuAppliesAndRepairsTheCorrectionFactor) {
  ParametriMetodo p;
  UsciteConci u;
  StatoLavoro s = Pendio();
  float f0 = 0;
  const EsitoMetodo uno = MetodoJanbu(p, 0, 0, s, u, f0);
  EXPECT_EQ(f0, 1.0f);
  f0 = 1.1f;
  const EsitoMetodo corretto = MetodoJanbu(p, 0, 0, s, u, f0);
  ASSERT_TRUE(uno.HaRisultato && corretto.HaRisultato);
  EXPECT_NEAR(corretto.FS, 1.1 * uno.FS, 1e-5);
  f0 = -2;
  StatoLavoro vuota;
  MetodoJanbu(p, 0, 0, vuota, u, f0);
  EXPECT_EQ(f0, 1.0f);
}

// Bishop's fixed point on one slice can be checked by hand: F = (c b + W tan φ) / (mα W sin α).
TEST(LimitEquilibriumMethods, BishopConvergesToItsFixedPoint) {
  ParametriMetodo p;
  UsciteConci u;
  StatoLavoro s = Superficie({{30, 30, 3, 2, 25}});
  const EsitoMetodo e = MetodoBishop(p, 0, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);
  const double a = 30 * kGradi, tf = std::tan(25 * kGradi), F = e.FS;
  const double mAlfa = std::cos(a) * (1 + std::tan(a) * tf / F);
  EXPECT_NEAR(F, (2 * 3 + 30 * tf) / mAlfa / (30 * std::sin(a)), 2e-3);
  EXPECT_GT(e.Passate, 1);
}

// The resistance sum runs eight or four slices a step, in one register of four or in two pairs by
// processor: both must give the same bits for every count of slices (the tail included), agree
// with a plain sum, and see a steep slice wherever it lies, with mα as it is (scale 1 at 1 / F)
// and with mα scaled by the resistance sum of a pass before (at F = ΣR / ΣD).
TEST(LimitEquilibriumMethods, ResistanceSumIsTheSameInBothWidthsAndFindsASteepSliceAnywhere) {
  TerminiIterati c;
  const double F = 1.37, sommaD = 2.9e3;
  struct Forma {
    double scala, f;
  };
  for (const Forma forma : {Forma{1, 1 / F}, Forma{F * sommaD, sommaD}}) {
    const double minimo = 0.2 * forma.scala;
    for (int n = 1; n <= 19; ++n) {
      c.CosAlfa.assign(static_cast<std::size_t>(n) + 1, 0);
      c.TanProdotto = c.Numeratore = c.CosAlfa;
      double attesoB = 0, attesoJ = 0;
      for (int i = 1; i <= n; ++i) {
        const double a = (-20 + 3.7 * i) * kGradi;
        c.CosAlfa[i] = std::cos(a);
        c.TanProdotto[i] = std::tan(a) * std::tan((22 + i) * kGradi);
        c.Numeratore[i] = ((i - 1) % 4 < 2 ? 3.7e7 : 1.3) *
                          (1 + i / 7.0);  // magnitudes whose sum depends on its order
        attesoB += c.Numeratore[i] / c.MAlfa(i, 1 / F);
        attesoJ += c.Numeratore[i] / (c.MAlfa(i, 1 / F) * c.CosAlfa[i]);
      }
      bool r2 = true, r4 = true;
      const double b2 = SommaResistenze<false, 2>(c, n, forma.scala, forma.f, minimo, r2);
      const double b4 = SommaResistenze<false, 4>(c, n, forma.scala, forma.f, minimo, r4);
      EXPECT_EQ(std::memcmp(&b2, &b4, sizeof b2), 0) << n;
      EXPECT_FALSE(r2 || r4) << n;
      EXPECT_NEAR(b4 * forma.scala, attesoB, 1e-12 * std::fabs(attesoB)) << n;
      const double j2 = SommaResistenze<true, 2>(c, n, forma.scala, forma.f, minimo, r2);
      const double j4 = SommaResistenze<true, 4>(c, n, forma.scala, forma.f, minimo, r4);
      EXPECT_EQ(std::memcmp(&j2, &j4, sizeof j2), 0) << n;
      EXPECT_NEAR(j4 * forma.scala, attesoJ, 1e-12 * std::fabs(attesoJ)) << n;
      for (int ripida = 1; ripida <= n; ++ripida) {  // mα of 0.1 at one slice only
        TerminiIterati d = c;
        d.CosAlfa[ripida] = 0.1;
        d.TanProdotto[ripida] = 0;
        SommaResistenze<false, 2>(d, n, forma.scala, forma.f, minimo, r2);
        SommaResistenze<false, 4>(d, n, forma.scala, forma.f, minimo, r4);
        EXPECT_TRUE(r2 && r4) << n << " " << ripida;
      }
    }
  }
}

// Bishop and Janbu form their terms in one pass when the slicer's trigonometry covers every
// slice; with it cut short the general slice terms are formed. Both must give the same numbers,
// bit for bit, with every term of a slice in play.
TEST(LimitEquilibriumMethods, OnePassTermsOfBishopAndJanbuEqualTheGeneralTerms) {
  struct Caso {
    const char* nome;
    int16_t drenaggio;
    bool sovrapressione;
  };
  const Caso casi[] = {
      {"drained", 0, false}, {"undrained", 1, false}, {"excess pore pressure", 0, true}};
  for (const Metodo metodo : {Metodo::Bishop, Metodo::Janbu}) {
    for (const Caso& caso : casi) {
      SCOPED_TRACE(std::string(caso.nome) + (metodo == Metodo::Bishop ? ", Bishop" : ", Janbu"));
      ParametriMetodo p;
      p.CondizioneDrenaggio = caso.drenaggio;
      p.FattorePermanentiSfavorevoli = 1.3f;
      p.FattorePermanentiFavorevoli = 0.9f;
      if (caso.sovrapressione) {
        p.IncrementoPressioniNeutre = 1;
        p.AccelerazioneMaxSuG = 0.2f;
        p.SovrapressioneBase = [](const DatiSovrapressione& d) { return d.W > 15 ? 0.5f : -3.0f; };
      }
      StatoLavoro s = Superficie({{10, -10, 2, 1, 30, 0.5},
                                  {20, 5, 2, 1, 30, 1.0},
                                  {25, 20, 2, 2, 25, 1.5},
                                  {20, 35, 2, 2, 25, 1.0},
                                  {10, 50, 2, 0.5, 35, 0.0}});
      const int n = s.NumeroConci;
      for (int i = 1; i <= n; ++i) {
        const double a = s.AlfaConci[i];
        s.AlfaTrigonometria[i] = s.AlfaConci[i];
        s.CosAlfaConci[i] = std::cos(a);
        s.SinAlfaConci[i] = std::sin(a);
        s.TanAlfaConci[i] = std::sin(a) / std::cos(a);
      }
      s.DimensionaTiranti(2);
      s.ComponenteOrizzontaleTiranti[1] = 4;
      s.ComponenteOrizzontaleTiranti[2] = 6;
      s.TipoTiranteConcio[2] = 12;
      s.TiranteConcio[2] = 1;
      s.TipoTiranteConcio[4] = 11;
      s.TiranteConcio[4] = 2;
      s.CarichiConcentratiConci[3] = 5;
      s.ForzaMuriConci[3] = 1;
      s.ForzaRinforziConci[4] = 0.5f;
      s.ForzaOpereConci[2] = 0.25f;
      s.RcCorrente = 12;
      s.YcCorrente = 10;
      s.SpintaAcquaConci[5] = 3;
      s.QuotaSpintaAcquaConci[5] = 1;

      StatoLavoro generale = s;
      generale.AlfaTrigonometria.resize(static_cast<std::size_t>(n));
      UsciteConci uUnPasso, uGenerale;
      const EsitoMetodo unPasso = Esegui(metodo, p, s, uUnPasso, 0.1f, 0.05f);
      const EsitoMetodo attesa = Esegui(metodo, p, generale, uGenerale, 0.1f, 0.05f);
      ASSERT_TRUE(attesa.HaRisultato);
      EXPECT_EQ(unPasso.HaRisultato, attesa.HaRisultato);
      EXPECT_EQ(unPasso.FS, attesa.FS);
      EXPECT_EQ(unPasso.Passate, attesa.Passate);
      EXPECT_EQ(uUnPasso.ForzaNormaleBase, uGenerale.ForzaNormaleBase);
      EXPECT_EQ(uUnPasso.ForzaTangenzialeBase, uGenerale.ForzaTangenzialeBase);
      EXPECT_EQ(uUnPasso.ResistenzaDisponibileConci, uGenerale.ResistenzaDisponibileConci);
      EXPECT_EQ(uUnPasso.ForzaNeutraConci, uGenerale.ForzaNeutraConci);
      EXPECT_EQ(s.SovrapressioneConci, generale.SovrapressioneConci);
    }
  }
}

struct CasoPressione {
  const char* nome;
  int16_t drenaggio, svaso;
  uint8_t sommerso;
  bool pressioneInGioco;
};

// Where the pore force enters the equations; the slice table shows it in every case. A base
// under free water carries its pore pressure like any other: the water over it acts on its top.
TEST(LimitEquilibriumMethods, PoreForceFollowsDrainageAndDrawdownRules) {
  const CasoPressione casi[] = {
      {"drained", 0, 0, 0, true},
      {"undrained", 1, 0, 0, false},
      {"submerged, drawdown off", 0, 0, 1, true},
      {"submerged, drawdown on", 0, -1, 1, true},
  };
  for (Metodo m : kTutti) {
    for (const CasoPressione& c : casi) {
      SCOPED_TRACE(std::string(c.nome) + " method " + std::to_string(static_cast<int>(m)));
      ParametriMetodo p;
      p.CondizioneDrenaggio = c.drenaggio;
      p.SvasoRapido = c.svaso;
      UsciteConci u;
      StatoLavoro asciutto = Pendio();
      const float fsAsciutto = Esegui(m, p, asciutto, u).FS;
      StatoLavoro s = Pendio(1.0, 30.0, 1.5);
      for (int i = 1; i <= s.NumeroConci; ++i) s.ConciSommersi[i] = c.sommerso;
      const EsitoMetodo e = Esegui(m, p, s, u);
      ASSERT_TRUE(e.HaRisultato);
      if (c.pressioneInGioco)
        EXPECT_LT(e.FS, fsAsciutto - 0.05f);
      else
        EXPECT_NEAR(e.FS, fsAsciutto, 1e-5);
      const double l = m == Metodo::Fellenius ? s.LunghezzaBaseConci[3] : 2.0;
      EXPECT_NEAR(u.ForzaNeutraConci[3], 1.5 * l, 1e-4);
    }
  }
}

TEST(LimitEquilibriumMethods, ExcessPorePressureIsAskedOverTheMethodsLengthAndClippedAtZero) {
  for (Metodo m : kTutti) {
    SCOPED_TRACE(static_cast<int>(m));
    ParametriMetodo p;
    p.IncrementoPressioniNeutre = 1;
    p.AccelerazioneMaxSuG = 0.2f;
    std::vector<DatiSovrapressione> chiamate;
    p.SovrapressioneBase = [&](const DatiSovrapressione& d) {
      chiamate.push_back(d);
      return d.W > 15 ? 0.5f : -3.0f;
    };
    UsciteConci u;
    StatoLavoro s = Pendio(1.0, 30.0, 1.0);
    ASSERT_TRUE(Esegui(m, p, s, u).HaRisultato);
    ASSERT_EQ(chiamate.size(), 5u);
    const DatiSovrapressione& d = chiamate[2];
    EXPECT_EQ(d.Strato, 1);
    EXPECT_FLOAT_EQ(d.W, 25);
    EXPECT_FLOAT_EQ(d.h, 2);
    const double l = m == Metodo::Fellenius ? s.LunghezzaBaseConci[3] : 2.0;
    EXPECT_NEAR(d.Lunghezza, l, 1e-5);
    EXPECT_NEAR(d.U0, l, 1e-5);
    EXPECT_FLOAT_EQ(s.SovrapressioneConci[3], 0.5f);
    EXPECT_FLOAT_EQ(s.SovrapressioneConci[1], 0.0f);  // negative excess taken as 0
    EXPECT_NEAR(u.ForzaNeutraConci[3], 1.5 * l, 1e-4);
  }
}

TEST(TerminiConcio, AnchorsHorizontalForcesAndPartialFactorsOnWeight) {
  ParametriMetodo p;
  p.FattorePermanentiSfavorevoli = 1.3f;
  p.FattorePermanentiFavorevoli = 0.9f;
  StatoLavoro s = Superficie({{10, -10, 2, 1, 30}, {20, 30, 2, 1, 30}, {20, 30, 2, 1, 30}});
  s.DimensionaTiranti(2);
  s.ComponenteOrizzontaleTiranti[1] = 4;
  s.ComponenteOrizzontaleTiranti[2] = 6;
  s.TipoTiranteConcio[2] = 12;  // along the base
  s.TiranteConcio[2] = 1;
  s.TipoTiranteConcio[3] = 11;  // horizontal
  s.TiranteConcio[3] = 2;
  s.CarichiConcentratiConci[3] = 5;
  s.ForzaMuriConci[3] = 1;
  s.ForzaRinforziConci[3] = 0.5f;
  s.ForzaOpereConci[3] = 0.25f;

  const TerminiConcio t1 = CalcolaTerminiConcio(p, 0.1f, s, 1, LunghezzaPressione::LarghezzaB);
  EXPECT_NEAR(t1.Wd, 0.9 * 10, 1e-5);
  EXPECT_NEAR(t1.H, 0.1 * 10, 1e-5);
  const TerminiConcio t2 = CalcolaTerminiConcio(p, 0.1f, s, 2, LunghezzaPressione::LarghezzaB);
  EXPECT_NEAR(t2.Wd, 1.3 * 20, 1e-5);
  EXPECT_NEAR(t2.Ra, 4 / std::cos(30 * kGradi), 1e-5);
  EXPECT_EQ(t2.Ah, 0);
  const TerminiConcio t3 = CalcolaTerminiConcio(p, 0.1f, s, 3, LunghezzaPressione::LarghezzaB);
  EXPECT_EQ(t3.Ra, 0);
  EXPECT_NEAR(t3.H, 0.1 * 20 + 5 - 6 - 1 - 0.5 - 0.25, 1e-5);

  s.TiranteConcio[2] = 7;  // names no anchor: no force rather than a stray read
  EXPECT_EQ(CalcolaTerminiConcio(p, 0, s, 2, LunghezzaPressione::LarghezzaB).Ra, 0);
}

TEST(SpencerMorgensternPrice, FunctionEntryZeroIsSpencerAndEntriesOneAndTwoAgree) {
  ParametriMetodo p;
  UsciteConci u;
  StatoLavoro s = Pendio();
  const EsitoMetodo spencer = MetodoSpencerMP(p, 0, 0, 0, s, u);
  p.FunzioneInterconcioMP = 0;
  const EsitoMetodo mp0 = MetodoSpencerMP(p, 0, 0, 0, s, u);
  EXPECT_EQ(mp0.FS, spencer.FS);
  EXPECT_EQ(mp0.Lambda, spencer.Lambda);
  p.FunzioneInterconcioMP = 1;
  const EsitoMetodo mp1 = MetodoSpencerMP(p, 0, 0, 1, s, u);
  p.FunzioneInterconcioMP = 2;
  const EsitoMetodo mp2 = MetodoSpencerMP(p, 0, 0, 2, s, u);
  ASSERT_TRUE(mp1.HaRisultato && mp2.HaRisultato);
  EXPECT_EQ(mp1.FS, mp2.FS);
  EXPECT_NE(mp1.Lambda, spencer.Lambda);
  // Spencer with a setting other than 0 still uses f = 1.
  EXPECT_EQ(MetodoSpencerMP(p, 0, 0, 0, s, u).FS, spencer.FS);
}

TEST(SpencerMorgensternPrice, SingleSliceGivesResistingOverDrivingWithLambdaZero) {
  ParametriMetodo p;
  UsciteConci u;
  StatoLavoro s = Superficie({{30, 30, 3, 2, 25}});
  const EsitoMetodo e = MetodoSpencerMP(p, 0, 0, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);
  const double a = 30 * kGradi;
  const double R = 2 * 3 / std::cos(a) + 30 * std::cos(a) * std::tan(25 * kGradi);
  EXPECT_NEAR(e.FS, R / (30 * std::sin(a)), 1e-4);
  EXPECT_EQ(e.Lambda, 0);
  EXPECT_NEAR(u.ForzaNormaleInterconcio[1], 0, 1e-4);
  EXPECT_FLOAT_EQ(u.BaricentroBloccoY[1], 2);
}

TEST(SpencerMorgensternPrice, FactorAtOrBelowThePointThreeCutOffIsNoResult) {
  ParametriMetodo p;
  UsciteConci u;
  // One frictional slice: F = tan φ / tan α.
  StatoLavoro debole = Superficie({{30, 30, 3, 0, 8}});  // F ≈ 0.24
  AtteseNessunRisultato(MetodoSpencerMP(p, 0, 0, 0, debole, u),
                        CausaNessunRisultato::FuoriIntervallo);
  StatoLavoro s = Superficie({{30, 30, 3, 0, 20}});  // F ≈ 0.63
  const EsitoMetodo e = MetodoSpencerMP(p, 0, 0, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);
  EXPECT_NEAR(e.FS, std::tan(20 * kGradi) / std::tan(30 * kGradi), 1e-4);
  p.CoefficienteResistenzaAnalisi = 2.5f;  // F/γR ≈ 0.25
  AtteseNessunRisultato(MetodoSpencerMP(p, 0, 0, 0, s, u), CausaNessunRisultato::FuoriIntervallo);
}

struct CasoRoccia {
  const char* nome;
  int16_t strato;
  float sigmac;
  int16_t riduzione;
  double phiGradiAtteso;  // < 0: compute from the envelope
  double cAtteso;
};

TEST(ResistenzaRocciaBase, EnvelopeDefaultsAndPartialFactors) {
  // One slice, W = 100, α = 0, b = 2: σn = 50 − q.
  const double A = 0.816, B = 0.658, T = -0.14, sc = 500, sn = 50 - 10;
  const double x = sn / sc - T;
  const double tanPhi = A * B * std::pow(x, B - 1);
  const double cInv = std::fabs(A * sc * std::pow(x, B) - sn * tanPhi);
  const double phiRid = std::atan(std::tan(50 * kGradi) / 1.25) / kGradi;
  const CasoRoccia casi[] = {
      {"outside every layer", 0, 500, 1, 50, 99},  // no partial factors
      {"envelope", 1, 500, 0, std::atan(tanPhi) / kGradi, cInv},
      {"no compressive strength", 1, 0, 0, 50, 99},
      {"defaults reduced", 1, 0, 1, phiRid, 99 / 1.4},
  };
  for (const CasoRoccia& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriMetodo p;
    p.NumeroStrati = 2;
    p.RiduzioneParametri = c.riduzione;
    p.FattoreTanPhi = 1.25f;
    p.FattoreCoesione = 1.4f;
    p.ParametriRocciaModello.resize(4);
    // Polygon 1 is the top stratum, analysis layer 2.
    p.ParametriRocciaModello[2] = {static_cast<float>(A), static_cast<float>(B),
                                   static_cast<float>(T), c.sigmac};
    StatoLavoro s = Superficie({{100, 0, 2, 5, 10}});
    s.StratoBaseConci[1] = c.strato;
    ResistenzaRocciaBase(p, s, 1, 10);
    EXPECT_NEAR(s.AttritoBaseConci[1] / kGradi, c.phiGradiAtteso, 1e-3);
    EXPECT_NEAR(s.CoesioneBaseConci[1], c.cAtteso, 1e-3 * c.cAtteso);
  }
}

// On rock the methods replace the layer strength with the envelope under the base's own
// pore pressure (Bishop spreads it over b, so q = u·cos α).
TEST(ResistenzaRocciaBase, RockSlopeMethodsUseTheEnvelope) {
  ParametriMetodo p;
  p.TipoTerreno = 1;
  p.NumeroStrati = 1;
  p.ParametriRocciaModello.resize(3);
  p.ParametriRocciaModello[1] = {0.816f, 0.658f, -0.14f, 500};
  UsciteConci u;
  StatoLavoro s = Superficie({{100, 30, 2, 0, 0, 2.0}});
  ASSERT_TRUE(MetodoBishop(p, 0, 0, s, u).HaRisultato);
  StatoLavoro atteso = Superficie({{100, 30, 2, 0, 0, 2.0}});
  ResistenzaRocciaBase(p, atteso, 1, static_cast<float>(2.0 * std::cos(30 * kGradi)));
  EXPECT_FLOAT_EQ(s.AttritoBaseConci[1], atteso.AttritoBaseConci[1]);
  EXPECT_FLOAT_EQ(s.CoesioneBaseConci[1], atteso.CoesioneBaseConci[1]);
  EXPECT_GT(s.CoesioneBaseConci[1], 1);

  // Spencer keeps the layer's strength on rock.
  StatoLavoro sp = Superficie({{100, 30, 2, 3, 35, 2.0}});
  MetodoSpencerMP(p, 0, 0, 0, sp, u);
  EXPECT_FLOAT_EQ(sp.CoesioneBaseConci[1], 3);
}

}  // namespace
}  // namespace vardo

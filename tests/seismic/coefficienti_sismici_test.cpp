/*
 * Checks the seismic coefficients first as separate table functions, then through
 * CalcolaCoefficientiSismici, which combines them into amax, beta, kh and kv for each limit state
 * of a site record. Sito builds that record, the test adjusts the fields it cares about, and the
 * calculation writes its results back into the same record. Warnings go through the user port, so
 * a RisponditoreTest has to exist before the calculation for its messages to be counted. The last
 * two tests cover the record's life inside a project, when it is reset and when it is saved and
 * read again.
 */
#include "seismic/coefficienti_sismici.h"

#include <string>

#include <gtest/gtest.h>

#include "model/file_progetto.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/record_sottosistemi.h"

namespace vardo {
namespace {

// A site whose four states share one ag and F0, so each case reads state 3 (SLV).
RecordParametriSismiciSito Sito(const std::string& suolo, const std::string& topo, int tipo,
                                double ag, double f0 = 2.5) {
  // Limit states occupy elements 1 to 4. Element 0 keeps its defaults here, because the
  // calculation uses it for a result of its own, the alpha of a sheet pile.
  RecordParametriSismiciSito s;
  s.CategoriaSottosuolo = suolo;
  s.CategoriaTopografica = topo;
  s.TipoOperaSismica = static_cast<int16_t>(tipo);
  for (int i = 1; i <= 4; ++i) {
    s.StatiLimite[i].StatiLimiteAg = ag;
    s.StatiLimite[i].StatiLimiteF0 = f0;
  }
  return s;
}

TEST(SeismicCoefficients, BetaBandsOfTheGroundAcceleration) {
  struct Caso {
    double a;
    const char* suolo;
    int tipo;
    double beta;
  };
  // Each band includes its upper limit: 0.2 still belongs to the middle band, while 0.2001 moves
  // to the next one and soil B goes from 0.24 to 0.28. Above 0.4, and for work type 3, beta is 1.
  // Only a capital A counts as soil A, so a lower-case b gets the value of the other soils.
  const Caso casi[] = {
      {0.1, "A", 2, 0.20},   {0.1, "B", 1, 0.18},    {0.1001, "A", 2, 0.27}, {0.2, "C", 2, 0.24},
      {0.2, "A", 1, 0.29},   {0.2001, "B", 2, 0.28}, {0.4, "A", 2, 0.30},    {0.4, "D", 1, 0.31},
      {0.4001, "A", 2, 1.0}, {0.2, "B", 3, 1.0},     {0.2, "b", 2, 0.24},
  };
  for (const Caso& c : casi)
    EXPECT_DOUBLE_EQ(CoefficienteBeta(c.suolo, c.tipo, c.a * kGBande), c.beta)
        << c.a << " " << c.suolo << " " << c.tipo;
}

TEST(SeismicCoefficients, AmplificationAndSheetPileTables) {
  // x = F0 ag / 9.806: soil D clamps at 0.90 from x = 1 and at 1.80 up to x = 0.4.
  EXPECT_DOUBLE_EQ(CoefficienteSs("D", 9.806, 1.0), 0.90);
  EXPECT_DOUBLE_EQ(CoefficienteSs("D", 0.4 * 9.806, 1.0), 1.80);
  // Here x is 0.5, inside the sloping part of both curves, so neither result comes from a clamp.
  // For soil C it is 1.70 - 0.60 * 0.5 = 1.40.
  EXPECT_NEAR(CoefficienteSs("B", 0.5 * 9.806, 1.0), 1.20, 1e-12);
  EXPECT_NEAR(CoefficienteSs("C", 0.5 * 9.806, 1.0), 1.40, 1e-12);
  EXPECT_DOUBLE_EQ(CoefficienteSs("A", 5.0, 3.0), 1.0);
  // An unknown category, including a lower-case letter, gives 0 and not a neutral 1, which later
  // turns kh and kv into 0.
  for (const char* c : {"S1", "S2", "", "a"}) EXPECT_EQ(CoefficienteSs(c, 2.0, 2.5), 0.0) << c;
  EXPECT_EQ(CoefficienteSt("T1"), 1.0);
  EXPECT_EQ(CoefficienteSt("T3"), 1.2);
  EXPECT_EQ(CoefficienteSt("T4"), 1.4);
  EXPECT_EQ(CoefficienteSt("T5"), 0.0);

  EXPECT_DOUBLE_EQ(BetaParatia(0.0), 1.0);
  EXPECT_DOUBLE_EQ(BetaParatia(0.03), 0.55);
  EXPECT_DOUBLE_EQ(BetaParatia(0.30), 0.2);
  // Displacements outside 0 to 0.30 give 0, although the upper limit itself still gives 0.2.
  EXPECT_EQ(BetaParatia(0.31), 0.0);
  EXPECT_EQ(BetaParatia(-0.01), 0.0);
  EXPECT_DOUBLE_EQ(AlfaParatia("B", 50.0), 0.4);
  EXPECT_NEAR(AlfaParatia("B", 72.5), 0.0, 1e-12);  // no lower limit for soil B
  EXPECT_DOUBLE_EQ(AlfaParatia("C", 40.0), 0.3);
  EXPECT_DOUBLE_EQ(AlfaParatia("D", 4.375), 1.0);
  EXPECT_DOUBLE_EQ(AlfaParatia("E", 30.0), 1.0);
}

TEST(SeismicCoefficients, KhKvOfSlopesWallsAndSheetPiles) {
  RisponditoreTest porta;
  // A slope on soil C, T2, ag = 0.25 g: kh = beta amax / g with amax = Ss St ag.
  RecordParametriSismiciSito s = Sito("C", "T2", 2, 0.25 * 9.806, 2.4);
  CalcolaCoefficientiSismici(s);
  // With F0 = 2.4 and ag = 0.25 g, Ss is 1.70 - 0.36 = 1.34. Multiplied by St = 1.2, this gives
  // amax = 0.402 g.
  const double ss = 1.70 - 0.60 * 2.4 * 0.25;
  const double amax = ss * 1.2 * 0.25 * 9.806;
  const RecordStatoLimite& slv = s.StatiLimite[3];
  EXPECT_NEAR(slv.StatiLimiteAmax, amax, 1e-12);
  // The band is chosen from ag, not from amax: 0.25 g gives 0.28, whereas 0.402 g would fall above
  // the last band and give 1. So kh is 0.28 * 0.402 = 0.1126 and kv half of that.
  EXPECT_DOUBLE_EQ(slv.StatiLimiteBeta, 0.28);
  EXPECT_NEAR(slv.StatiLimiteKh, 0.28 * amax / 9.806, 1e-12);
  EXPECT_DOUBLE_EQ(slv.StatiLimiteKv, 0.5 * slv.StatiLimiteKh);
  EXPECT_EQ(s.StatiLimite[0].StatiLimiteAlfa, 0.0);
  EXPECT_TRUE(porta.messaggi.empty());

  // The rigid wall sets beta 1 for retaining walls only.
  s.MuroRigido = 1;
  CalcolaCoefficientiSismici(s);
  EXPECT_DOUBLE_EQ(s.StatiLimite[3].StatiLimiteBeta, 0.28);
  s.TipoOperaSismica = 1;
  CalcolaCoefficientiSismici(s);
  EXPECT_DOUBLE_EQ(s.StatiLimite[3].StatiLimiteBeta, 1.0);
  EXPECT_NEAR(s.StatiLimite[3].StatiLimiteKh, amax / 9.806, 1e-12);
}

TEST(SeismicCoefficients, SheetPileRuleAndItsWarning) {
  struct Caso {
    const char* suolo;
    double h, us;
    double alfaBeta;
    bool avviso;
  };
  // The warning limit is 0.005 times the height, so 0.05 m for a height of 10 m and 0.5 m for 100
  // m. That is why 0.31 m on the tall wall stays silent even though its beta is 0.
  const Caso casi[] = {
      {"A", 10.0, 0.05, 0.4625, false},   // us = 0.005 H: no warning
      {"A", 10.0, 0.0500001, 0.0, true},  // just above: one warning, still computed
      {"A", 10.0, 0.0, 1.0, false},
      {"A", 100.0, 0.30, 0.2, false},  // alpha beta = 0.2 takes the 0.2 branch
      {"A", 100.0, 0.31, 0.0, false},  // beta 0
      {"B", 72.5, 0.02, 0.0, false},   // alpha 0
  };
  for (const Caso& c : casi) {
    RisponditoreTest porta;
    RecordParametriSismiciSito s = Sito(c.suolo, "T1", 3, 0.2 * 9.806);
    s.AltezzaParatia = c.h;
    s.SpostamentoAmmissibile = c.us;
    CalcolaCoefficientiSismici(s);
    const RecordStatoLimite& sl = s.StatiLimite[2];
    const double ab = sl.StatiLimiteAlfa * sl.StatiLimiteBeta;
    // Products at or below 0.2 are not compared directly, since the table gives 0 for some rows
    // that only need the floor below.
    if (c.alfaBeta > 0.2) {
      EXPECT_NEAR(ab, c.alfaBeta, 1e-9) << c.h << " " << c.us;
    }
    // The product alpha beta never counts for less than 0.2. Soil A on T1 has amax = 0.2 g, so a
    // product of 0.4625 gives kh = 0.0925 and a product of 0 still gives 0.04.
    const double k = (ab > 0.2 ? ab : 0.2) * sl.StatiLimiteAmax / 9.806;
    EXPECT_NEAR(sl.StatiLimiteKh, k, 1e-12) << c.h << " " << c.us;
    EXPECT_EQ(s.StatiLimite[0].StatiLimiteAlfa, sl.StatiLimiteAlfa);
    ASSERT_EQ(porta.messaggi.size(), c.avviso ? 1u : 0u) << c.h << " " << c.us;
    if (c.avviso) {
      EXPECT_EQ(porta.messaggi[0], kAvvisoSpostamento);
    }
  }
}

TEST(SeismicCoefficients, CategoriesWithoutAmplificationAreNamedInAWarning) {
  struct Caso {
    const char* suolo;
    const char* topo;
    const char* nominato;
  };
  for (const Caso& c :
       {Caso{"S1", "T1", "\"S1\""}, Caso{"", "T1", "\"\""}, Caso{"A", "T5", "\"T5\""}}) {
    RisponditoreTest porta;
    RecordParametriSismiciSito s = Sito(c.suolo, c.topo, 2, 2.0);
    CalcolaCoefficientiSismici(s);
    EXPECT_EQ(s.StatiLimite[3].StatiLimiteKh, 0.0);
    EXPECT_EQ(s.StatiLimite[3].StatiLimiteKv, 0.0);
    // All four states share the category, yet the user is told once per calculation, not once per
    // state.
    ASSERT_EQ(porta.messaggi.size(), 1u) << c.suolo << c.topo;
    EXPECT_NE(porta.messaggi[0].find(c.nominato), std::string::npos) << porta.messaggi[0];
  }
}

// The reset must clear what belongs to the old site and still leave some fields alone. Values are
// planted in both groups first, so that a field cleared too eagerly shows up as well as one that
// was forgotten.
TEST(SeismicCoefficients, ANewProjectForgetsThePreviousSite) {
  Progetto p;
  RecordParametriSismiciSito& s = p.ParametriSismiciSito;
  s = Sito("B", "T2", 1, 2.5);
  s.DescrizioneSito = "Via Roma 1, Milano";
  s.LatitudineSito = 45.5;
  s.ClasseUso = 2;
  s.VitaNominale = 50;
  s.MuroRigido = 1;
  s.KhKvApplicati = {0.1, 0.05};
  s.ZonaSismicaSito = 3;
  s.StatoLimiteRiferimento = 2;
  s.Riservato1 = {1, 2, 3, 4, 5, 6, 7, 8};
  s.StatiLimite[7].StatiLimiteKh = 9.0;
  {
    RisponditoreTest porta;
    CalcolaCoefficientiSismici(s);
  }
  p.DatiSismiciZona.KhOpcm = 0.2f;

  AzzeraParametriSismici(p);
  for (int i = 0; i <= 4; ++i) {
    const RecordStatoLimite& sl = s.StatiLimite[i];
    for (double v : {sl.StatiLimiteKh, sl.StatiLimiteKv, sl.StatiLimiteBeta, sl.StatiLimiteAmax,
                     sl.StatiLimiteKhi, sl.StatiLimiteAlfa})
      EXPECT_EQ(v, 0.0) << i;
    if (i > 0) {
      EXPECT_EQ(sl.StatiLimiteAg + sl.StatiLimiteF0 + sl.StatiLimiteTR + sl.StatiLimiteTc, 0.0);
    }
  }
  EXPECT_EQ(s.KhKvApplicati, (std::array<double, 2>{0.0, 0.0}));
  EXPECT_EQ(s.MuroRigido, 0.0);
  EXPECT_TRUE(s.DescrizioneSito.empty() && s.CategoriaSottosuolo.empty());
  EXPECT_EQ(s.ClasseUso + s.TipoOperaSismica + s.StatoLimiteRiferimento, 0);
  EXPECT_EQ(s.DatiStruttura, std::vector<std::string>(5, "0"));
  EXPECT_EQ(s.ZonaSismicaSito, 3.0);  // kept, as the window keeps it
  EXPECT_EQ(s.Riservato1, (Riservato<8>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Only elements 0 to 4 are cleared; the value planted in element 7 has to survive.
  EXPECT_EQ(s.StatiLimite[7].StatiLimiteKh, 9.0);
  EXPECT_EQ(p.DatiSismiciZona.KhOpcm, 0.0f);
  EXPECT_EQ(p.DatiSismiciZona.CategoriaSuoloOpcm, 1);
  EXPECT_EQ(p.DatiSismiciZona.FattoreTopograficoOpcm, 1.0f);
}

TEST(SeismicCoefficients, AFilledRecordTravelsThroughTheProjectFile) {
  Progetto p;
  RecordParametriSismiciSito& s = p.ParametriSismiciSito;
  s = Sito("D", "T3", 3, 3.1, 2.6);
  s.DescrizioneSito = "Località Città";
  s.DatiStruttura = {"0", "3.5", "0.4", "0", "0"};
  s.AltezzaParatia = 8;
  s.SpostamentoAmmissibile = 0.03;
  {
    RisponditoreTest porta;
    // Calculating before saving puts derived coefficients in the record too, so the final
    // comparison covers inputs and results alike.
    CalcolaCoefficientiSismici(s);
  }
  std::string byte;
  ASSERT_TRUE(ByteProgetto(p, byte));
  Progetto q;
  ASSERT_TRUE(LeggiByteProgetto(byte, q).Riuscita);
  EXPECT_TRUE(q.ParametriSismiciSito == s);
}

}  // namespace
}  // namespace vardo

#include "works/risultati_pali.h"

#include <gtest/gtest.h>

#include "model/lingua.h"

namespace vardo {
namespace {

RecordSuperficie Superficie(float xc, float yc, float r, float fs,
                            std::vector<RecordPaloSuperficie> voci) {
  RecordSuperficie s;
  s.Xc = xc;
  s.Yc = yc;
  s.R = r;
  s.Fs = fs;
  s.Pali.assign(1, RecordPaloSuperficie{});
  s.Pali.insert(s.Pali.end(), voci.begin(), voci.end());
  return s;
}

// Two surfaces and three placed piles, the second inactive: the analysis took piles 1 and 3, so
// each surface's table has two entries.
Progetto DuePaliPresiSuTre(int16_t metodo = 1) {
  Progetto p;
  p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
  p.ModelloSezione.AnalisiEseguita = 1;
  RecordTipoPalo tipo;
  tipo.DescrizionePalo = "P60";
  tipo.MetodoPalo = metodo;
  p.Opere.TipiPalo.push_back(tipo);
  const float xs[] = {10.0f, 14.0f, 18.5f};
  for (int j = 0; j < 3; ++j) {
    RecordPalo palo;
    palo.IndiceTipo = 1;
    palo.Attivo = j == 1 ? 0 : 1;
    palo.Testa.X = xs[j];
    palo.Testa.Y = 20.0f + j;
    p.Opere.PaliSezione.push_back(palo);
  }
  auto& e = p.StatoSuperfici.ElencoSuperfici;
  e.push_back(Superficie(12.5f, 30.25f, 18.0f, 1.2345f, {{25.0f, 3.5f}, {40.0f, 2.0f}}));
  e.push_back(Superficie(11.0f, 29.0f, 17.0f, 1.5f, {{40.0f, 1.25f}, {0.0f, 0.0f}}));
  p.StatoSuperfici.SuperficieCorrente = 2;
  return p;
}

TEST(PileResults, RowsPairEachPileWithTheEntryTheAnalysisGaveIt) {
  ImpostaTabellaLingua({});
  const TabellaRisultatiPali t(DuePaliPresiSuTre(), '.', " kN ");
  ASSERT_TRUE(t.Riempita());
  ASSERT_EQ(t.Righe(), 7);
  EXPECT_EQ(t.Testo(1, 0), "1");
  EXPECT_EQ(t.Testo(1, 1), "xc = 12.50\tyc = 30.25\tRc = 18.00\tFs=1.2345");
  EXPECT_EQ(t.Testo(1, 2), "P60\tx=10.00\tY=20.00\tPlim=25.0 \tkN");
  EXPECT_EQ(t.Testo(1, 3), "3.50 ");
  // The inactive pile has its row with no force; pile 3 reads the second entry.
  EXPECT_EQ(t.Testo(2, 0), "");
  EXPECT_EQ(t.Testo(2, 1), "");
  EXPECT_EQ(t.Testo(2, 2), "P60\tx=14.00\tY=21.00\tPlim=\tkN");
  EXPECT_EQ(t.Testo(2, 3), "");
  EXPECT_EQ(t.Testo(3, 2), "P60\tx=18.50\tY=22.00\tPlim=40.0 \tkN");
  EXPECT_EQ(t.Testo(4, 0), "2");
  EXPECT_EQ(t.Testo(4, 2), "P60\tx=10.00\tY=20.00\tPlim=40.0 \tkN");
  // A force of 0 is shown; a length of 0 leaves its cell empty.
  EXPECT_EQ(t.Testo(6, 2), "P60\tx=18.50\tY=22.00\tPlim=0.0 \tkN");
  EXPECT_EQ(t.Testo(6, 3), "");
  // The largest force, 40, first reached on row 3 stays marked over the equal one of row 4.
  EXPECT_EQ(t.RigaMarcata(), 3);
  EXPECT_EQ(t.RigaSelezionata(), 4);
  EXPECT_EQ(t.SuperficieDellaRiga(3), 1);
  EXPECT_EQ(t.SuperficieDellaRiga(4), 2);
  EXPECT_EQ(t.SuperficieDellaRiga(0), 0);
  EXPECT_EQ(t.SuperficieDellaRiga(7), 0);
}

TEST(PileResults, CopyTextAndFreeFormSummary) {
  ImpostaTabellaLingua({});
  Progetto p = DuePaliPresiSuTre();
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  p.Opere.PaliSezione.resize(2);  // one pile, taken
  p.StatoSuperfici.ElencoSuperfici.resize(2);
  const TabellaRisultatiPali t(p, ',', "kN");
  ASSERT_EQ(t.Righe(), 2);
  EXPECT_EQ(t.Testo(1, 1), " Nr...1 =1,23\r\n");
  EXPECT_EQ(t.TestoCopia(),
            "\r1\t Nr...1 =1,23\r\n\tP60\tx=10,00\tY=20,00\tPlim=25,0 \tkN\t3,50 \t");
}

TEST(PileResults, EmptyRowsWithoutComputedForcesAndNoReadPastAShortTable) {
  ImpostaTabellaLingua({});
  {
    const TabellaRisultatiPali t(DuePaliPresiSuTre(0), '.', "kN");
    EXPECT_FALSE(t.Riempita());
    EXPECT_EQ(t.Righe(), 7);
    EXPECT_EQ(t.Testo(1, 0), "");
    EXPECT_EQ(t.RigaMarcata(), 0);
    std::string vuoto;
    for (int r = 1; r < 7; ++r) vuoto += "\r\t\t\t\t";
    EXPECT_EQ(t.TestoCopia(), vuoto);
  }
  {
    Progetto p = DuePaliPresiSuTre(0);
    p.ModelloSezione.MetodoCalcolo =
        kMetodoZengLiang;  // Zeng-Liang computes pile forces whatever the method
    EXPECT_TRUE(TabellaRisultatiPali(p, '.', "kN").Riempita());
  }
  {
    Progetto p = DuePaliPresiSuTre();
    p.ModelloSezione.AnalisiEseguita = 0;
    EXPECT_FALSE(TabellaRisultatiPali(p, '.', "kN").Riempita());
  }
  {
    // An old file whose surfaces carry one entry only: pile 3 has no force, nothing is read past.
    Progetto p = DuePaliPresiSuTre();
    for (std::size_t i = 1; i < p.StatoSuperfici.ElencoSuperfici.size(); ++i)
      p.StatoSuperfici.ElencoSuperfici[i].Pali.resize(2);
    const TabellaRisultatiPali t(p, '.', "kN");
    EXPECT_EQ(t.Testo(3, 2), "P60\tx=18.50\tY=22.00\tPlim=\tkN");
    EXPECT_EQ(t.RigaMarcata(), 4);
  }
  {
    // A pile whose type no longer exists was left out too: pile 3 then holds the first entry.
    Progetto p = DuePaliPresiSuTre();
    p.Opere.PaliSezione[1].IndiceTipo = 7;
    const TabellaRisultatiPali t(p, '.', "kN");
    EXPECT_EQ(t.Testo(1, 2), "\tx=10.00\tY=20.00\tPlim=\tkN");
    EXPECT_EQ(t.Testo(3, 2), "P60\tx=18.50\tY=22.00\tPlim=25.0 \tkN");
  }
}

}  // namespace
}  // namespace vardo

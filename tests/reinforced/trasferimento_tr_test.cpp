/*
 * Tests the hand-over of a wall typology to the slope section model in the same project, and the
 * window-closing steps that start it. The fixture clears a project and adds one wall; a test calls
 * the transfer and reads back the profile, strata, block, loads and mesh. Wall coordinates
 * reappear in the section shifted by 10 length units on both axes. The editor refresh and the
 * typology check are installed as callbacks outside the project, so the tests that set them must
 * also remove them.
 */
#include "reinforced/trasferimento_tr.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/porta_utente.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

struct P {
  float x, y;
};

VertexTR V(float x, float y) {
  VertexTR v;
  v.X = x;
  v.Y = y;
  return v;
}

// The saturated weight is kept 0.25 above the natural one so that a swap of the two fields would
// show in the tests.
SoilTR Terreno(const char* nome, float gamma, float phi, float c, int32_t colore) {
  SoilTR s;
  s.Nome = nome;
  s.PesoVolume = gamma;
  s.PesoSaturo = gamma + 0.25f;
  s.Attrito = phi;
  s.Coesione = c;
  s.Colore = colore;
  return s;
}

// The wall of the worked example: a block 4 wide and 6 high, toe at the origin.
ReinforcedEarthTypology Muro(std::vector<P> vertici = {{0, 0}, {0, 6}, {4, 6}, {4, 0}}) {
  ReinforcedEarthTypology t;
  // Must come before the vertices are added: it gives the list its filler at index 0, so the first
  // corner becomes vertex 1.
  DimensionaNuovaTipologia(t);
  for (const P& v : vertici) t.Vertici.push_back(V(v.x, v.y));
  t.TerrenoRinforzato = Terreno("Rilevato", 1.9f, 35.0f, 0.0f, 0x0000FF);
  t.TerrenoRiempimento = Terreno("Riempimento", 1.8f, 30.0f, 0.5f, 0x00FF00);
  t.TerrenoFondazione = Terreno("Fondazione", 2.0f, 28.0f, 1.5f, 0xFF0000);
  t.FsStabilitaGlobale = 1.3f;
  t.Kh = 0.12f;
  t.Kv = 0.06f;
  return t;
}

class ReinforcedEarthTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing leaves the filler at index 0 of the typology list, so the wall added next is
    // typology 1.
    AzzeraProgetto(p);
    p.TerreRinforzate.push_back(Muro());
  }
  // The callback of a test captures its local variables by reference, so it must not outlive that
  // test.
  void TearDown() override { InstallaAggiornaEditorTR(nullptr); }
  // Reads vertices 1 to NumeroVertici and leaves out slot 0, so the result counts from 0.
  std::vector<P> Linea(int k) const {
    std::vector<P> r;
    const RecordLineaSezione& l = p.ModelloSezione.LineeSezione[static_cast<std::size_t>(k)];
    for (long i = 1; i <= l.NumeroVertici; ++i) r.push_back({l.Vertici[i].X, l.Vertici[i].Y});
    return r;
  }
  Progetto p;
  AmbienteTrasferimentoTR metri{5.0f, 1.0f};
  RisponditoreTest risposte;
};

// What a hand-over writes, compared as a whole.
void StessoModello(const Progetto& a, const Progetto& b, const char* caso = "") {
  EXPECT_EQ(a.ModelloSezione, b.ModelloSezione) << caso;
  EXPECT_EQ(a.StratiTerreno, b.StratiTerreno) << caso;
  EXPECT_EQ(a.TestiStrati, b.TestiStrati) << caso;
  EXPECT_EQ(a.OpereTerraRinforzata, b.OpereTerraRinforzata) << caso;
  EXPECT_EQ(a.CarichiDistribuiti, b.CarichiDistribuiti) << caso;
  EXPECT_EQ(a.FattoriParziali, b.FattoriParziali) << caso;
  EXPECT_EQ(a.ProgettoModificato, b.ProgettoModificato) << caso;
}

void AttesoLinea(const std::vector<P>& trovata, const std::vector<P>& attesa, float scala = 1.0f) {
  // Protects the indexing below. A failure here leaves only this helper, and the calling test goes
  // on.
  ASSERT_EQ(trovata.size(), attesa.size());
  for (std::size_t i = 0; i < attesa.size(); ++i) {
    EXPECT_NEAR(trovata[i].x, attesa[i].x * scala, 1e-4) << "vertex " << i + 1;
    EXPECT_NEAR(trovata[i].y, attesa[i].y * scala, 1e-4) << "vertex " << i + 1;
  }
}

TEST_F(ReinforcedEarthTransfer, WorkedExampleBuildsTheSection) {
  int aggiornamenti = 0;
  InstallaAggiornaEditorTR([&] {
    ++aggiornamenti;
    p.ZoomVista = 0.8f;  // what the editor's fit computes
  });
  ASSERT_TRUE(TrasferisciTipologiaModello(p, 1, metri));
  const RecordModelloSezione& m = p.ModelloSezione;

  // The toe (0,0) lands on (10,10) and the wall top on 10 + 6 = 16. Behind the back at x = 14 the
  // ground runs on for 5 and then for 10 more, to 29.
  AttesoLinea(Linea(0), {{0, 10}, {10, 10}, {10, 16}, {14, 16}, {19, 16}, {29, 16}});
  ASSERT_EQ(UBound(m.ProfiloTerreno), 6);
  EXPECT_EQ(m.ProfiloTerreno[6].X, 29.0f);
  // The boundary under stratum 1 runs along the wall's base and up its back.
  const std::vector<P> l1 = Linea(1);
  auto posizione = [&](P q) {
    return std::find_if(l1.begin(), l1.end(), [&](P v) { return v.x == q.x && v.y == q.y; }) -
           l1.begin();
  };
  const long a = posizione({10, 10}), b = posizione({14, 10}), c = posizione({14, 16});
  // A missing point would get the size as its position. With c known to be present, a < b < c also
  // proves that the other two were found.
  ASSERT_LT(c, static_cast<long>(l1.size()));
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  // Line 2 is line 1 at the toe's height.
  const std::vector<P> l2 = Linea(2);
  // Both lines need the same number of vertices at the same x, since they are compared pair by
  // pair.
  ASSERT_EQ(l2.size(), l1.size());
  for (std::size_t i = 0; i < l2.size(); ++i) {
    EXPECT_EQ(l2[i].x, l1[i].x);
    EXPECT_EQ(l2[i].y, 10.0f);
  }
  ASSERT_EQ(UBound(p.OpereTerraRinforzata), 1);
  const RecordOperaTerraRinforzata& blocco = p.OpereTerraRinforzata[1];
  EXPECT_EQ(blocco.X, 10.0f);
  EXPECT_EQ(blocco.Y, 10.0f);
  EXPECT_EQ(blocco.IndiceTipologia, 1);
  EXPECT_EQ(blocco.Attiva, kVero);
  EXPECT_EQ(m.DatiMaglia.MagliaXMin, 0.0f);
  EXPECT_EQ(m.DatiMaglia.MagliaXMax, 29.0f);
  // The mesh starts 1 length unit above the wall top at 16 and spans the full width of the
  // section.
  EXPECT_EQ(m.DatiMaglia.MagliaYMin, 17.0f);
  EXPECT_EQ(m.DatiMaglia.MagliaYMax, 23.0f);
  EXPECT_EQ(m.TipoSuperficie, 1);
  EXPECT_EQ(m.MetodoCalcolo, 2);
  EXPECT_EQ(m.FattoreSicurezzaRichiesto, 1.3f);
  EXPECT_EQ(m.CoefficienteSismicoKh, 0.12f);
  EXPECT_EQ(m.CoefficienteSismicoKv, 0.06f);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  // The view window takes the new extents; the editor was refreshed once.
  EXPECT_EQ(p.FinestraXMin, 0.0f);
  EXPECT_EQ(p.FinestraXMax, 29.0f);
  EXPECT_EQ(aggiornamenti, 1);
  // The refresh callback sets the zoom to 0.8, so finding that value here proves that the previous
  // zoom is stored after the refresh, not before it.
  EXPECT_EQ(p.ZoomVistaPrecedente, 0.8f);
  EXPECT_TRUE(risposte.messaggi.empty());
}

TEST_F(ReinforcedEarthTransfer, StrataTakeTheWallSoilsAndKeepTheirOtherFields) {
  p.StratiTerreno[0].Descrizione = "zero";
  RecordStrato vecchio;
  vecchio.Permeabilita = 1e-5f;
  vecchio.CoesioneNonDrenata = 4.0f;
  // Starts with five old strata, more than the three of the wall, so that both the dropping of the
  // surplus and the reuse of the rest are tested. The braced list copies element 0 before assign
  // replaces the contents.
  p.StratiTerreno.assign({p.StratiTerreno[0], vecchio, vecchio, vecchio, vecchio, vecchio});
  ASSERT_TRUE(TrasferisciTipologiaModello(p, 1, metri));
  ASSERT_EQ(UBound(p.StratiTerreno), 3);
  ASSERT_EQ(UBound(p.TestiStrati), 3);
  ASSERT_EQ(UBound(p.ModelloSezione.PoligoniStrati), 3);
  EXPECT_EQ(p.StratiTerreno[0].Descrizione, "zero");
  const char* nomi[] = {"", "Rilevato", "Riempimento", "Fondazione"};
  const float attriti[] = {0, 35, 30, 28};
  for (std::size_t k = 1; k <= 3; ++k) {
    const RecordStrato& s = p.StratiTerreno[k];
    EXPECT_EQ(s.Descrizione, nomi[k]);
    EXPECT_EQ(s.AngoloAttrito, attriti[k]);
    EXPECT_EQ(s.AngoloPicco, attriti[k]);
    EXPECT_EQ(s.Attivo, kVero);
    // The wall soils carry neither permeability nor undrained cohesion, so the old values of the
    // stratum must survive.
    EXPECT_EQ(s.Permeabilita, 1e-5f);
    EXPECT_EQ(s.CoesioneNonDrenata, 4.0f);
  }
  EXPECT_EQ(p.StratiTerreno[2].Coesione, 0.5f);
  EXPECT_EQ(p.StratiTerreno[3].Colore, 0xFF0000);
  // The cell texts carry a decimal point, as the soil editor reads them.
  const RecordTestiStrato& t = p.TestiStrati[3];
  // The position fixes the meaning of each text: 0 unit weight, 1 saturated weight, 2 cohesion, 4
  // and 6 the friction angle, 7 the name.
  EXPECT_EQ(t.Testi[0], "2");
  EXPECT_EQ(t.Testi[1], "2.25");
  EXPECT_EQ(t.Testi[2], "1.5");
  EXPECT_EQ(t.Testi[4], "28");
  EXPECT_EQ(t.Testi[6], "28");
  EXPECT_EQ(t.Testi[7], "Fondazione");
}

TEST_F(ReinforcedEarthTransfer, FixedDistancesFollowTheLengthUnit) {
  const float f = 0.3048f;
  ASSERT_TRUE(TrasferisciTipologiaModello(p, 1, {5.0f, f}));
  // Only the fixed distances are converted: 10 m becomes 10 / 0.3048 = 32.81 ft. The wall's own 4
  // by 6 and the stretch of 5 behind it are used as they are.
  const float d = 10.0f / f;
  AttesoLinea(Linea(0),
              {{0, d}, {d, d}, {d, d + 6}, {d + 4, d + 6}, {d + 9, d + 6}, {2 * d + 9, d + 6}});
  EXPECT_NEAR(p.ModelloSezione.DatiMaglia.MagliaYMin, d + 6 + 1.0f / f, 1e-3);
  EXPECT_NEAR(p.OpereTerraRinforzata[1].X, d, 1e-4);
}

TEST_F(ReinforcedEarthTransfer, SurchargesBecomeDistributedLoads) {
  RecordCaricoDistribuito vecchio;
  vecchio.Q = 99.0f;
  p.CarichiDistribuiti = {RecordCaricoDistribuito{}, vecchio};
  ASSERT_TRUE(TrasferisciTipologiaModello(p, 1, metri));
  ASSERT_EQ(UBound(p.CarichiDistribuiti), 1);
  EXPECT_EQ(p.CarichiDistribuiti[1].Q, 99.0f) << "no surcharge: the loads stay";

  SurchargeTR s;
  s.X = 1;
  s.Y = 6;
  s.X2 = 3;
  s.Y2 = 6;
  s.Q = 2.0f;
  s.Ly = 1.5f;
  s.Lx = 2.0f;
  s.Colore = 0x123456;
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  t.Sovraccarichi.push_back(s);
  s.Q = 1.0f;
  t.Sovraccarichi.push_back(s);
  // Removes the lines drawn by the first transfer, so the second starts from an empty section
  // again.
  p.ModelloSezione.LineeSezione.assign(1, RecordLineaSezione{});
  ASSERT_TRUE(TrasferisciTipologiaModello(p, 1, metri));
  // The old load is replaced, not kept beside the new ones: two surcharges give exactly two loads.
  ASSERT_EQ(UBound(p.CarichiDistribuiti), 2);
  const RecordCaricoDistribuito& q = p.CarichiDistribuiti[1];
  EXPECT_EQ(q.Inizio.X, 11.0f);
  EXPECT_EQ(q.Inizio.Y, 16.0f);
  EXPECT_EQ(q.Fine.X, 13.0f);
  // The pressure is multiplied by the out-of-plane width Ly: 2 x 1.5 = 3, and for the second load
  // 1 x 1.5 = 1.5.
  EXPECT_EQ(q.Q, 3.0f);
  EXPECT_EQ(q.L, 2.0f);
  EXPECT_EQ(q.Colore, 0x123456);
  EXPECT_EQ(p.CarichiDistribuiti[2].Q, 1.5f);
}

TEST_F(ReinforcedEarthTransfer, NothingChangesForAMissingOrDegenerateWall) {
  const Progetto prima = p;
  EXPECT_FALSE(TrasferisciTipologiaModello(p, 2, metri));
  EXPECT_FALSE(TrasferisciTipologiaModello(p, 0, metri));
  // A wall without vertices is refused silently, unlike the single-vertex wall below, which
  // produces a message.
  p.TerreRinforzate[1] = Muro({});
  EXPECT_FALSE(TrasferisciTipologiaModello(p, 1, metri));
  EXPECT_TRUE(risposte.messaggi.empty());
  // One vertex: the toe and the top would coincide; the user is told why nothing came.
  p.TerreRinforzate[1] = Muro({{0, 0}});
  EXPECT_FALSE(TrasferisciTipologiaModello(p, 1, metri));
  EXPECT_EQ(risposte.messaggi.size(), 1u);
  StessoModello(p, prima);
}

// One row of the partial-factor table: the input combinations, then the expected reduction flag
// and the three factors of the slope model.
struct CasoFattori {
  const char* nome;
  std::vector<std::array<float, 4>> combinazioni;  // factors 1 to 4 of each combination
  uint8_t riduzione;
  float tanPhi, coesione, nonDrenata;
};

// Each factor takes its largest value over the combinations separately, so 1.25 may come from one
// and 1.4 from another. If all count as 1, the record is not touched. If any exceeds 1, even the
// unit-weight factor alone, the reduction is switched on and all three are written.
TEST(ReinforcedEarthPartialFactors, FromTheLargestCombinationFactors) {
  // The slope model starts with its own factors: 1.1 on everything, reduction off.
  const CasoFattori casi[] = {
      {"no combination leaves them", {}, 0, 1.1f, 1.1f, 1.1f},
      {"all ones leave them", {{1, 1, 1, 1}, {1, 1, 1, 1}}, 0, 1.1f, 1.1f, 1.1f},
      {"largest of each", {{1.25f, 1, 1, 1}, {1, 1.25f, 1.4f, 1}}, 1, 1.25f, 1.25f, 1.4f},
      {"a factor 3 of 0 counts as 1", {{1.25f, 1.25f, 0, 1}}, 1, 1.25f, 1.25f, 1.0f},
      {"factors at or below 0 count as 1", {{0, -2, 0, 0}}, 0, 1.1f, 1.1f, 1.1f},
      {"the unit-weight factor alone", {{1, 1, 1, 1.3f}}, 1, 1.0f, 1.0f, 1.0f},
  };
  for (const CasoFattori& c : casi) {
    ReinforcedEarthTypology t;
    DimensionaNuovaTipologia(t);
    for (const auto& f : c.combinazioni) {
      CombinationTR cb;
      // The coefficients count from 1, so the table's column k goes to slot k + 1.
      for (std::size_t k = 0; k < 4; ++k) cb.Coefficienti[k + 1] = f[k];
      t.Combinazioni.push_back(cb);
    }
    RecordFattoriParziali r;
    // Starting from 1.1 tells a factor left alone from one rewritten as 1.
    r.FattoreTanPhi = r.FattoreCoesione = r.FattoreCoesioneNonDrenata = 1.1f;
    FattoriParzialiDaTipologia(t, r);
    EXPECT_EQ(r.RiduzioneParametri, c.riduzione) << c.nome;
    EXPECT_EQ(r.FattoreTanPhi, c.tanPhi) << c.nome;
    EXPECT_EQ(r.FattoreCoesione, c.coesione) << c.nome;
    EXPECT_EQ(r.FattoreCoesioneNonDrenata, c.nonDrenata) << c.nome;
  }
}

// The close command, then the unload, as the window runs them.
struct CasoChiusura {
  const char* nome;
  int tipologie;  // how many, each the worked example
  bool profiloPresente;
  // The answer that the installed typology check will give for this case.
  bool ultimaNonValida;
  Risposta risposta;       // to question 2097
  std::vector<P> vertici;  // of every typology
  int tipologieDopo;
  // Whether the wall reaches the section at all, by the close command or by the unload.
  bool trasferita;
  std::size_t messaggi;
};

TEST(ReinforcedEarthClosing, CloseThenUnloadHandOverAtMostOnce) {
  const std::vector<P> muro = {{0, 0}, {0, 6}, {4, 6}, {4, 0}};
  const CasoChiusura casi[] = {
      {"one valid typology", 1, false, false, Risposta::No, muro, 1, true, 0},
      {"two typologies", 2, false, false, Risposta::No, muro, 2, false, 0},
      {"a profile already there", 1, true, false, Risposta::No, muro, 1, false, 0},
      {"invalid, Yes drops it", 1, false, true, Risposta::Si, muro, 0, false, 0},
      {"invalid, No: the unload hands it over", 1, false, true, Risposta::No, muro, 1, true, 0},
      {"one vertex: told once", 1, false, false, Risposta::No, {{0, 0}}, 1, false, 1},
  };
  for (const CasoChiusura& c : casi) {
    Progetto p;
    AzzeraProgetto(p);
    for (int i = 0; i < c.tipologie; ++i) p.TerreRinforzate.push_back(Muro(c.vertici));
    if (c.profiloPresente) {
      // Three records with the filler make a profile of two vertices, enough to stop the hand-over
      // from drawing over it.
      p.ModelloSezione.LineeSezione[0].Vertici = {RecordVertice{}, RecordVertice{},
                                                  RecordVertice{}};
      p.ModelloSezione.LineeSezione[0].NumeroVertici = 2;
    }
    std::vector<int16_t> controllate;
    InstallaErroreTipologiaTR([&](const Progetto&, int16_t n) {
      // Records each index checked, so the test can see both which typology was examined and how
      // often.
      controllate.push_back(n);
      return c.ultimaNonValida;
    });
    RisponditoreTest risposte;
    risposte.Rispondi(c.risposta);
    int aggiornamenti = 0;
    InstallaAggiornaEditorTR([&] { ++aggiornamenti; });
    const Progetto prima = p;

    // The window's unload skips what its close command already attempted.
    if (!PrimaDellaChiusuraTR(p, 1, {5.0f, 1.0f})) AllaChiusuraTR(p, 1, {5.0f, 1.0f});
    // A later unload finds the profile the hand-over drew.
    if (c.trasferita) AllaChiusuraTR(p, 1, {5.0f, 1.0f});

    // One check for the whole closing, on the last typology only: with two typologies the list is
    // just {2}.
    EXPECT_EQ(controllate, std::vector<int16_t>{static_cast<int16_t>(c.tipologie)}) << c.nome;
    EXPECT_EQ(risposte.domande.size(), c.ultimaNonValida ? 1u : 0u) << c.nome;
    EXPECT_EQ(UBound(p.TerreRinforzate), c.tipologieDopo) << c.nome;
    // The extra unload after a successful hand-over must not refresh the editor again, so the
    // count stays at 1.
    EXPECT_EQ(aggiornamenti, c.trasferita ? 1 : 0) << c.nome;
    // Six used vertices identify the profile drawn by the transfer, since the one already present
    // in the third case has two.
    EXPECT_EQ(VerticiUsati(p.ModelloSezione.LineeSezione[0]) == 6, c.trasferita) << c.nome;
    // Dropping an invalid typology changes the project too, so it sets the modified flag even
    // without a transfer.
    EXPECT_EQ(p.ProgettoModificato, c.trasferita || c.tipologieDopo != c.tipologie ? kVero : kFalso)
        << c.nome;
    EXPECT_EQ(risposte.messaggi.size(), c.messaggi) << c.nome;
    if (!c.trasferita) {
      EXPECT_EQ(p.ModelloSezione, prima.ModelloSezione) << c.nome;
      EXPECT_EQ(p.StratiTerreno, prima.StratiTerreno) << c.nome;
    }
  }
  // Both callbacks capture variables of the loop body, which no longer exist here, so they are
  // removed before another test can trigger them.
  InstallaErroreTipologiaTR(nullptr);
  InstallaAggiornaEditorTR(nullptr);
}

}  // namespace
}  // namespace vardo

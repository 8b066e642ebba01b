/*
 * Runs DisegnaTerraRinforzata on a recording surface and judges the drawing from the primitives
 * left in its register, told apart by kind, pen colour and pen width. The fixture holds one
 * project, one set of drawing settings and one combination index. A test changes what it needs,
 * calls Disegna, which empties the register and draws again, and then filters the result. A second
 * output, the DXF port, is replaced by a counter while a test runs and put back afterwards. Model
 * lists are read from index 1, so the data start with an empty entry.
 */
#include "render/terra_rinforzata.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"
#include "model/unita.h"
#include "render/annotazioni_tr.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

// Counts the lines echoed to DXF and, apart, those that break the expected form (layer "1", colour
// 0). The other calls add to altro, so a test can show that nothing but lines was sent.
class DxfLinee : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string& layer, float, float, float, float, int32_t colore) override {
    ++linee;
    if (layer != "1" || colore != 0) ++fuoriRegola;
  }
  void Box(const std::string&, float, float, float, float, int32_t) override { ++altro; }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override { ++altro; }
  void Cerchio(const std::string&, float, float, float) override { ++altro; }
  void ExpTesto(const std::string&, const std::string&, float, float, float, float, int32_t,
                int32_t) override {
    ++altro;
  }
  int linee = 0, fuoriRegola = 0, altro = 0;
};

// Builds a layer whose two safety factors are -100, a value that draws no cross, so a test gets
// crosses only from the factors it sets itself.
LayerTR Strato(int16_t prodotto, float y, float lt, float le) {
  LayerTR r;
  r.Prodotto = prodotto;
  r.Y = y;
  r.Lt = lt;
  r.Le = le;
  r.Lf = 0.6f;
  r.Lrip = 0.5f;
  r.Angolo = 90;
  r.FsSfilamento = -100;
  r.FsRottura = -100;
  return r;
}

// A four-vertex wall with a strip layer (product 1, red), a wrapped geosynthetic (product 2,
// green) and a layer whose product is not in the archive, on a y-up world of 20 pixels per unit.
class ReinforcedEarthDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Scale(-8, 12, 32, -18);
    int32_t l = kUnitaLunghezzePredefinita, w = kUnitaPesiPredefinita,
            q = kUnitaPressioniPredefinita, f = kUnitaForzePredefinita;
    ImpostaUnita(l, w, q, f);
    // Products are looked up by Id, not by position: the layers below name 11, 12 and 99, and the
    // archive has only the first two. In both products the colour sits in the slot of Colore that
    // equals Tipo, 0 for the strip and 2 for the geosynthetic.
    p.ArchivioRinforzi.resize(3);
    p.ArchivioRinforzi[1].Id = 11;
    p.ArchivioRinforzi[1].Tipo = 0;
    p.ArchivioRinforzi[1].Descrizione = "Strip A";
    p.ArchivioRinforzi[1].Colore[0] = 255;
    p.ArchivioRinforzi[2].Id = 12;
    p.ArchivioRinforzi[2].Tipo = 2;
    p.ArchivioRinforzi[2].Descrizione = "Grid B";
    p.ArchivioRinforzi[2].Colore[2] = 65280;
    // Sized before T() is called, because T() returns a reference into this list and a later
    // resize could leave it dangling.
    p.TerreRinforzate.resize(2);
    ReinforcedEarthTypology& t = T();
    t.Vertici = {{}, {0, 0}, {0, 6}, {4, 6}, {5, 7}};
    t.Rinforzi = {{}, Strato(11, 1, 4, 2), Strato(12, 3, 4, 2), Strato(99, 5, 4, 2)};
    t.AltezzaTesti = {0, 0.3f};
    t.TerrenoRinforzato.PesoVolume = 1800;
    // dxf is a member of the fixture, so TearDown has to restore the previous port before the
    // object goes.
    precedente_ = InstallaDxfEsportazione(&dxf);
  }
  void TearDown() override { InstallaDxfEsportazione(precedente_); }

  ReinforcedEarthTypology& T() { return p.TerreRinforzate[1]; }

  void Disegna(const std::string& stato, int16_t completo = -1, int evidenziato = 0,
               int16_t flagDxf = 0, int16_t tipologia = 1, float x0 = 0, float y0 = 0) {
    // Emptied on each call, so a test that draws twice reads only the last drawing. combinazione
    // is not reset: the drawing may change it, and a test that needs the starting value sets it to
    // 0 itself.
    s.registro.clear();
    int32_t slot = 0;
    DisegnaTerraRinforzata(s, p, imp, x0, y0, tipologia, combinazione, stato, slot, evidenziato,
                           flagDxf, 1, completo, '.');
  }
  std::vector<Primitiva> Linee(Colore c) const {
    std::vector<Primitiva> r;
    for (const auto& x : s.registro)
      if (x.tipo == Tipo::Linea && x.penna.colore == c) r.push_back(x);
    return r;
  }
  std::vector<Primitiva> DiTipo(Tipo t) const {
    std::vector<Primitiva> r;
    for (const auto& x : s.registro)
      if (x.tipo == t) r.push_back(x);
    return r;
  }
  std::vector<Primitiva> Sottili(Colore c) const {
    std::vector<Primitiva> r;
    for (const auto& x : Linee(c))
      if (x.penna.larghezza == 1) r.push_back(x);
    return r;
  }
  // The red strokes of failure crosses, told from the highlights by their length.
  std::vector<Primitiva> Croci() const {
    // 0.35355 is 0.5 divided by the square root of 2, the horizontal run of a stroke 0.5 long at
    // 45 degrees. One cross gives two such strokes, so the tests expect twice the number of
    // failing layers.
    std::vector<Primitiva> r;
    for (const auto& x : Linee(255))
      if (x.penna.larghezza == 2 &&
          std::abs(std::abs(x.punti[1].x - x.punti[0].x) - 0.35355) < 1e-3)
        r.push_back(x);
    return r;
  }
  bool HaTesto(const std::string& testo) const {
    for (const auto& x : s.registro)
      if (x.tipo == Tipo::Testo && x.testo == testo) return true;
    return false;
  }

  SuperficieRegistrazione s;
  Progetto p;
  ImpostazioniDisegnoTR imp;
  int16_t combinazione = 0;
  DxfLinee dxf;
  PortaDxf* precedente_ = nullptr;
};

TEST_F(ReinforcedEarthDrawing, AMissingIndexOrProfileDrawsNothing) {
  // Typology 0 is the empty entry and 2 is past the end of the list; the third call has a valid
  // typology without vertices. The font size is compared too, because an early return must leave
  // the surface as it was.
  const double carattere = s.FontSize;
  Disegna("I", -1, 0, 0, 0);
  Disegna("I", -1, 0, 0, 2);
  T().Vertici.resize(1);
  Disegna("I");
  EXPECT_TRUE(s.registro.empty());
  EXPECT_EQ(s.FontSize, carattere);
}

TEST_F(ReinforcedEarthDrawing, WallClosedAtTheLevelOfTheFirstVertex) {
  Disegna("X");
  auto poligoni = DiTipo(Tipo::Poligono);
  ASSERT_FALSE(poligoni.empty());
  // The fifth corner takes its x from the last vertex and its y from the first: (5, 7) and (0, 0)
  // give (5, 0).
  ASSERT_EQ(poligoni[0].punti.size(), 5u);
  EXPECT_EQ(poligoni[0].punti[4], (PuntoUtente{5, 0}));  // vertical edge down the back

  // With the last vertex already at the level of the first, the polygon still gets its fifth
  // point, now equal to the fourth.
  T().Vertici[4].Y = 0;
  Disegna("X");
  poligoni = DiTipo(Tipo::Poligono);
  EXPECT_EQ(poligoni[0].punti[4], poligoni[0].punti[3]);
}

TEST_F(ReinforcedEarthDrawing, LayersPerProductAndMissingProduct) {
  T().MostraEtichetteRinforzi = -1;
  Disegna("I");
  EXPECT_EQ(Sottili(255).size(), 2u);  // the strip
  // The wrapped geosynthetic, and the layer without product drawn as the one before it.
  EXPECT_EQ(Sottili(65280).size(), 4u + 4u);
  EXPECT_TRUE(HaTesto(" Lo=4.00 Strip A"));
  EXPECT_TRUE(HaTesto(" Lo=4.00 Grid B"));
  // The layer without product keeps the colour and kind of the one before, and no name.
  EXPECT_TRUE(HaTesto(" Lo=4.00 "));
}

TEST_F(ReinforcedEarthDrawing, CalculatedStateCombinationAndResults) {
  // No combinations: the input layers, and the caller's index raised to 1.
  T().MostraEtichetteRinforzi = -1;
  Disegna("C");
  EXPECT_EQ(combinazione, 1);
  EXPECT_TRUE(HaTesto(" Lo=4.00 Strip A"));

  T().Combinazioni.resize(2);
  CombinationTR& c = T().Combinazioni[1];
  Disegna("C");
  EXPECT_FALSE(HaTesto(" Lo=4.00 Strip A"));  // a combination without layers draws none

  c.Rinforzi = {
      {}, Strato(11, 1, 7, 3), Strato(12, 3, 6, 2), Strato(12, 5, 5, 1), Strato(11, 6, 2, 1.5f)};
  // One factor below 1 beside a valid one calls for a cross. Its centre is expected at x 1.5,
  // which is X 1 plus Lt 2 less Le 1.5, and at the layer's height 6.
  c.Rinforzi[4].FsSfilamento = 0.5f;
  c.Rinforzi[4].FsRottura = 2;
  c.Rinforzi[4].X = 1;
  combinazione = 0;
  Disegna("C");
  EXPECT_EQ(combinazione, 1);
  EXPECT_TRUE(HaTesto(" Lo=7.00 Strip A"));
  EXPECT_TRUE(HaTesto(" Lo=5.00 Grid B"));
  // Layer 4 has no input layer: not drawn, but its cross is, at X + Lr.
  EXPECT_FALSE(HaTesto(" Lo=2.00 Strip A"));
  const auto croci = Croci();
  ASSERT_EQ(croci.size(), 2u);
  for (const auto& l : croci) {
    EXPECT_NEAR((l.punti[0].x + l.punti[1].x) / 2, 1.5, 1e-6);
    EXPECT_NEAR((l.punti[0].y + l.punti[1].y) / 2, 6, 1e-6);
  }
}

TEST_F(ReinforcedEarthDrawing, FailureCrossRule) {
  // Both factors must be given and one of them must round to less than 1: 0.994 reads 0.99 and
  // gets a cross, -100 on either side suppresses it even beside 0.5, and 0 counts as a real factor
  // that fails.
  struct Caso {
    float sfilamento, rottura;
    bool croce;
  };
  // A factor is read as the grid shows it, to two decimals: 0.99999994 is "1" and passes.
  const Caso casi[] = {{0.8f, 1.5f, true},      {1.5f, 0.8f, true}, {-100, 0.5f, false},
                       {0.5f, -100, false},     {1, 1.2f, false},   {0.99999994f, 2, false},
                       {2, 0.99999994f, false}, {0.994f, 2, true},  {0, 2, true}};
  T().Combinazioni.resize(2);
  for (const Caso& k : casi) {
    SCOPED_TRACE(testing::Message() << k.sfilamento << "/" << k.rottura);
    T().Combinazioni[1].Rinforzi = {{}, Strato(12, 1, 4, 2)};
    T().Combinazioni[1].Rinforzi[1].FsSfilamento = k.sfilamento;
    T().Combinazioni[1].Rinforzi[1].FsRottura = k.rottura;
    Disegna("C");
    EXPECT_EQ(Croci().size(), k.croce ? 2u : 0u);
  }
}

// A 10 m wall whose failure line rises from the toe to (3, 10): each failing layer's cross
// stands on that line, where its non-effective length ends, with the wall moved or not.
TEST_F(ReinforcedEarthDrawing, CrossOnTheFailureLineWithTheWallOffset) {
  T().Vertici = {{}, {0, 0}, {0, 10}, {7, 10}, {7, 0}};
  T().Rinforzi = {{}, Strato(11, 2, 7, 6.4f), Strato(11, 9.5f, 7, 4.15f)};
  T().Combinazioni.resize(2);
  CombinationTR& c = T().Combinazioni[1];
  c.Rinforzi = T().Rinforzi;
  for (long i = 1; i <= 2; ++i) {
    LayerTR& r = c.Rinforzi[static_cast<std::size_t>(i)];
    // The line from (0, 0) to (3, 10) has x = 0.3 y, so the layer at height 2 has Lr 0.6 and Le
    // 6.4, and the one at 9.5 has Lr 2.85 and Le 4.15.
    r.Lr = r.Y * 0.3f;
    r.Le = r.Lt - r.Lr;
    r.FsSfilamento = 0.7f;
    r.FsRottura = 1.4f;
  }
  c.LineaRottura[1] = {0, 0};
  c.LineaRottura[2] = {3, 10};
  imp.MostraLineaRottura = -1;
  for (const auto& [x0, y0] : {std::pair{0.0f, 0.0f}, std::pair{12.5f, -3.0f}}) {
    SCOPED_TRACE(testing::Message() << "x0 " << x0 << " y0 " << y0);
    Disegna("C", -1, 0, 0, 1, x0, y0);
    const auto linea = Linee(16711680);
    ASSERT_EQ(linea.size(), 1u);
    EXPECT_NEAR(linea[0].punti[0].x, x0, 1e-5);
    EXPECT_NEAR(linea[0].punti[0].y, y0, 1e-5);
    EXPECT_NEAR(linea[0].punti[1].x, x0 + 3, 1e-5);
    EXPECT_NEAR(linea[0].punti[1].y, y0 + 10, 1e-5);
    const auto croci = Croci();
    ASSERT_EQ(croci.size(), 4u);
    for (const auto& l : croci) {
      // The offset is taken off again, so both positions of the wall are held to the same line: at
      // cy 2 the centre must be at cx 0.6.
      const double cx = (l.punti[0].x + l.punti[1].x) / 2 - x0;
      const double cy = (l.punti[0].y + l.punti[1].y) / 2 - y0;
      EXPECT_NEAR(cx, 0.3 * cy, 1e-4) << "cross off the failure line at y " << cy;
    }
  }
}

TEST_F(ReinforcedEarthDrawing, FailureLineOnlyWithAPositiveSecondPoint) {
  T().Combinazioni.resize(2);
  T().Combinazioni[1].LineaRottura[1] = {0, 0};
  T().Combinazioni[1].LineaRottura[2] = {3, 6};
  imp.MostraLineaRottura = -1;
  Disegna("C");
  ASSERT_EQ(Linee(16711680).size(), 1u);
  EXPECT_EQ(Linee(16711680)[0].penna.stile, StileTratto::Punto);
  T().Combinazioni[1].LineaRottura[2].X = 0;
  Disegna("C");
  EXPECT_TRUE(Linee(16711680).empty());
}

TEST_F(ReinforcedEarthDrawing, AHighlightedLayerLeavesWidthTwo) {
  // The water table line shows the pen width that the layers leave behind: 2 when layer 2 is
  // highlighted, 1 when none is.
  T().PuntiFalda = {{}, {-2, 2}, {8, 3}};
  Disegna("I", -1, 2);
  const auto falda = Linee(16711680);
  ASSERT_EQ(falda.size(), 1u);
  EXPECT_EQ(falda[0].penna.larghezza, 2);
  Disegna("I", -1, 0);
  EXPECT_EQ(Linee(16711680)[0].penna.larghezza, 1);
}

TEST_F(ReinforcedEarthDrawing, FoundationAndContactPressures) {
  T().Combinazioni.resize(2);
  ListaSingoli2D& d = T().Combinazioni[1].PressioniContatto;
  d.Dimensiona(2, 3);
  d.Imposta(1, 2, 10);
  d.Imposta(1, 3, 20);
  d.Imposta(2, 2, 0);
  d.Imposta(2, 3, 4);
  // The combination has no layers, so the green lines found below are the pressures and not the
  // geosynthetic. They start at minus ProfonditaFondazione, -0.5.
  T().MostraPressioniFondazione = -1;
  T().ProfonditaFondazione = 0.5f;
  Disegna("C");
  EXPECT_TRUE(DiTipo(Tipo::Riquadro).empty());  // no foundation of width 0
  EXPECT_FALSE(Linee(65280).empty());
  EXPECT_NEAR(Linee(65280)[0].punti[0].y, -0.5, 1e-6);

  // The box runs from minus SporgenzaFondazione, x -1, over the full width of 6 to x 5, and from 0
  // down to -0.5.
  T().LarghezzaFondazione = 6;
  T().SporgenzaFondazione = 1;
  Disegna("I");
  const auto box = DiTipo(Tipo::Riquadro);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].punti[0], (PuntoUtente{-1, 0}));
  EXPECT_EQ(box[0].punti[1], (PuntoUtente{5, -0.5}));
  // Outlined in the pen, its inside hatched in red with rising lines.
  EXPECT_EQ(box[0].riempimento, (SuperficieDisegno::Riempimento{true, 255, kFillDiagonaleSalente}));
  EXPECT_EQ(s.FillStyle, 0);
}

TEST_F(ReinforcedEarthDrawing, SectionDrawing) {
  T().Descrizione = "Wall A";
  T().BaseBlocco = 0.5f;
  T().AltezzaBlocco = 0.4f;
  T().Vertici[1].Blocco = kVero;
  Disegna("I", 0);
  EXPECT_TRUE(HaTesto("Wall A"));
  EXPECT_FALSE(HaTesto(" Lo=4.00 Strip A"));  // no labels on the section
  EXPECT_FALSE(Linee(65280).empty());

  // Outline-only mode drops the description and the wall polygon but keeps the layers, hence the
  // green lines, and the block of the vertex flagged above.
  p.TerraArmataSoloContorno = 1;
  Disegna("I", 0);
  EXPECT_FALSE(HaTesto("Wall A"));
  const auto poligoni = DiTipo(Tipo::Poligono);
  ASSERT_EQ(poligoni.size(), 1u);  // the facing block only
  EXPECT_TRUE(poligoni[0].maschera);
  EXPECT_FALSE(Linee(65280).empty());
  EXPECT_EQ(imp.MostraDatiTerreniTR, -1);
}

TEST_F(ReinforcedEarthDrawing, DxfEchoOfTheOutlineAndTheLayers) {
  // Soil data, water table and foundation are switched on to show that they are not echoed. Four
  // vertices give three outline lines, without the closing edge.
  T().MostraDatiTerreni = -1;
  T().PuntiFalda = {{}, {-2, 2}, {8, 3}};
  T().LarghezzaFondazione = 6;
  Disegna("I", -1, 0, -1);
  // Three outline lines, two for the strip, four for each wrapped layer (the one without
  // product takes the kind of the geosynthetic before it).
  EXPECT_EQ(dxf.linee, 3 + 2 + 4 + 4);
  EXPECT_EQ(dxf.fuoriRegola, 0);
  EXPECT_EQ(dxf.altro, 0);

  InstallaDxfEsportazione(nullptr);
  dxf.linee = 0;
  Disegna("I", -1, 0, -1);
  EXPECT_EQ(dxf.linee, 0);
}

TEST_F(ReinforcedEarthDrawing, RoutineForWorksAndPreview) {
  T().Descrizione = "Wall A";
  const DisegnoTerraRinforzata procedura = ProceduraTerraRinforzata(p, imp, ',');
  // The offset is divided by the scale: 10 / 2 and 2 / 2 put the first vertex, (0, 0), at (5, 1).
  ChiamataTerraRinforzata c;
  c.xOffset = 10;
  c.yOffset = 2;
  c.tipologia = 1;
  c.stato = "I";
  c.scala = 2;
  c.disegna = 0;
  procedura(s, c);
  bool etichetta = false;
  for (const auto& x : s.registro)
    if (x.tipo == Tipo::Testo && x.testo == "Wall A") {
      etichetta = true;
      EXPECT_EQ(x.punti[0], (PuntoUtente{5, 1}));  // the block's first vertex, offset and scaled
    }
  EXPECT_TRUE(etichetta);
}

}  // namespace
}  // namespace vardo

/*
 * Checks how strata, water tables, the centre grid and the benching thicknesses are drawn, by
 * comparing recorded primitives with expected ones. A test fills the project of a Banco, calls a
 * drawing function on its recording surface, then picks primitives out of the record by kind or
 * pen colour. Where the DXF echo matters, a fake writer is installed first and its text lines are
 * compared as well. The model's vertex, stratum and water table lists count from 1, so the helpers
 * put an unused element at index 0.
 */
#include "render/strati.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/lingua.h"
#include "model/superficie_registrazione.h"
#include "render/acqua.h"
#include "render/eco_dxf.h"
#include "render/maglia.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

const std::string kMattoni = std::string(VARDO_TEST_DATA) + "/mattoni.bmp";

// Gives numbers a short, stable text for the expected DXF lines. std::to_string writes six
// decimals, so 9.4f becomes "9.400000" and then "9.4". The trimming stops at the decimal point,
// which keeps the zeros of whole numbers: "100.000000" becomes "100." and then "100".
std::string N(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative value rounds to "-0.000000" and would be left as "-0", which no expected line
  // contains.
  return s == "-0" ? "0" : s;
}

// Turns what the echo sends into one string per entity, in call order, so a whole drawing is
// compared as a list. Layer names are dropped, and boxes, arcs and circles leave just their kind:
// a test that needs their coordinates must extend this class first.
class ScrittoreFinto : public PortaDxf {
 public:
  std::vector<std::string> entita;
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float x1, float y1, float x2, float y2, int32_t c) override {
    entita.push_back("LINE " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2) + " " + N(c));
  }
  void Box(const std::string&, float, float, float, float, int32_t) override {
    entita.push_back("BOX");
  }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override {
    entita.push_back("ARC");
  }
  void Cerchio(const std::string&, float, float, float) override { entita.push_back("CIRCLE"); }
  void ExpTesto(const std::string&, const std::string& t, float h, float x, float y, float, int32_t,
                int32_t c) override {
    entita.push_back("TEXT " + t + " " + N(h) + " " + N(x) + " " + N(y) + " " + N(c));
  }
};

// Installs the fake writer for the life of the test.
struct ConDxf {
  // The writer is declared before the saved port, so it exists when its address is installed. The
  // destructor body runs before the members are destroyed, so the previous port is back in place
  // while the writer is still alive.
  ScrittoreFinto scrittore;
  PortaDxf* precedente = InstallaDxfEsportazione(&scrittore);
  ~ConDxf() { InstallaDxfEsportazione(precedente); }
};

class BarraFinta : public FontBarra {
 public:
  // The grid test looks for this name in the surface's FontName to tell whether the drawing took
  // its font from the bar.
  std::string NomeFont() const override { return "Barra"; }
  std::string TestoAltezza() const override { return "9"; }
  void ImpostaTestoAltezza(const std::string&) override {}
};

// Saves and restores the font bar as ConDxf does the DXF port, and relies on the same member
// order.
struct ConBarra {
  BarraFinta barra;
  FontBarra* precedente = InstallaFontBarra(&barra);
  ~ConBarra() { InstallaFontBarra(precedente); }
};

// A project and a recording surface in world units, y up, ten pixels a unit.
constexpr double kPixelUnita = 10.0;
struct Banco {
  SuperficieRegistrazione s{800, 600};
  // 80 units over 800 pixels and 60 over 600 give the ten pixels a unit used in the text size
  // calculations. The larger y comes first because it belongs to the top edge.
  Banco() { s.Scale(0, 60, 80, 0); }
  Progetto p;
  ImpostazioniDisegno imp;
  // The DXF flag goes both into the context and into its echo, so the two can't disagree. Tests
  // look at the bench's own project after drawing to see what was changed through this context.
  ContestoDisegno Contesto(int16_t etichette, int16_t dxf) {
    return {s, p, imp, etichette, dxf, Trasformazione{}, EcoDxf(dxf, 0.6f)};
  }
  // Returns copies in the order of drawing. Tests index into the result, so that order is part of
  // what they check, and the copies stay valid after the record is cleared.
  std::vector<Primitiva> Di(Tipo tipo) const {
    std::vector<Primitiva> r;
    std::copy_if(s.registro.begin(), s.registro.end(), std::back_inserter(r),
                 [tipo](const Primitiva& q) { return q.tipo == tipo; });
    return r;
  }
  std::vector<std::string> Testi() const {
    std::vector<std::string> t;
    for (const auto& q : Di(Tipo::Testo)) t.push_back(q.testo);
    return t;
  }
};

// The vector starts with one default vertex, so the first given point lands at index 1 and size()
// is one more than the number of points.
std::vector<RecordVertice> Linea(std::initializer_list<std::pair<float, float>> punti) {
  std::vector<RecordVertice> v(1);
  for (const auto& [x, y] : punti) v.push_back({x, y, kFalso});
  return v;
}

void Profilo(Progetto& p, std::initializer_list<std::pair<float, float>> punti) {
  auto& l = p.ModelloSezione.LineeSezione[0];
  l.Vertici = Linea(punti);
  l.NumeroVertici = static_cast<int16_t>(l.Vertici.size() - 1);
}

// Stratum 1 with a square polygon (10,0)-(20,10) or a polygon of the given vertex count.
void Strato(Progetto& p, int vertici, int32_t colore, const std::string& tessitura = "") {
  p.StratiTerreno.resize(2);
  p.StratiTerreno[1].Colore = colore;
  p.StratiTerreno[1].FileTessitura = tessitura;
  auto& pol = p.ModelloSezione.PoligoniStrati;
  pol.assign(2, RecordPoligonoStrato{});
  // The corners are taken in order from this list of four, so vertici must be between 0 and 4.
  const std::vector<Punto> quadrato = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};
  pol[1].Punti.assign(1, Punto{});
  for (int i = 0; i < vertici; ++i) pol[1].Punti.push_back(quadrato[static_cast<std::size_t>(i)]);
  pol[1].NumeroVertici = static_cast<int16_t>(vertici);
  // A known label position outside the square, so that a move to the centroid can be told from a
  // label left alone.
  pol[1].LegendaX = 1;
  pol[1].LegendaY = 2;
}

// Runs one drawing per row of a table and checks both the recorded fill and what the drawing wrote
// back into the project: the stratum's colour and the label position.
TEST(RiempiStrato, FillsByTextureOrColourAndMovesTheLabelOnlyOnTheCanvas) {
  struct Caso {
    const char* nome;
    int vertici;
    int32_t colore;
    std::string tessitura;
    uint8_t retinatura;
    int16_t etichette;
    Flag legendaFuori;
    std::optional<Pennello::Tipo> riempimento;  // none: not filled
    Colore coloreRiempimento;
    bool maschera;
    int32_t coloreDopo;
    Punto etichettaDopo;
  };
  // With strata filling on, colour 0 is drawn as 0xFF00 and that value is stored in the stratum;
  // with it off, colour 0 stays. A readable texture fills even with filling off, while a missing
  // one gives no fill. The label moves just with the label flag set, enough vertices and the
  // legend not placed outside: the square from (10,0) to (20,10) then gives (15,5).
  const Caso casi[] = {
      {"2 vertices", 2, 255, "", 1, -1, kFalso, {}, 0, false, 255, {1, 2}},
      {"3 vertices", 3, 255, "", 1, 0, kFalso, Pennello::Tipo::Solido, 255, true, 255, {1, 2}},
      {"colour 0, filled strata",
       4,
       0,
       "",
       1,
       0,
       kFalso,
       Pennello::Tipo::Solido,
       0xFF00,
       true,
       0xFF00,
       {1, 2}},
      {"colour 0, unfilled strata", 4, 0, "", 0, 0, kFalso, {}, 0, false, 0, {1, 2}},
      {"texture, unfilled strata",
       4,
       0,
       kMattoni,
       0,
       0,
       kFalso,
       Pennello::Tipo::Pattern,
       0,
       false,
       0,
       {1, 2}},
      {"missing texture", 4, 255, "/nowhere/x.bmp", 0, 0, kFalso, {}, 0, false, 255, {1, 2}},
      {"label flag: centroid of the closed polygon",
       4,
       255,
       "",
       0,
       -1,
       kFalso,
       {},
       0,
       false,
       255,
       {15, 5}},
      {"legend placed beside the section", 4, 255, "", 0, -1, kVero, {}, 0, false, 255, {1, 2}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Banco b;
    Strato(b.p, c.vertici, c.colore, c.tessitura);
    b.p.AiutiDisegno.RetinaturaStrati = c.retinatura;
    b.p.ModelloSezione.PoligoniStrati[1].LegendaVisibile = c.legendaFuori;
    ContestoDisegno ctx = b.Contesto(c.etichette, 0);
    DisegnaStratiFalde(ctx, {});
    const auto poligoni = b.Di(Tipo::Poligono);
    // The count must hold before poligoni[0] is read. A failure here ends the whole test, so the
    // rows after it are not run.
    ASSERT_EQ(poligoni.size(), c.riempimento ? 1u : 0u);
    if (c.riempimento) {
      EXPECT_EQ(poligoni[0].pennello.tipo, *c.riempimento);
      if (*c.riempimento == Pennello::Tipo::Solido) {
        EXPECT_EQ(poligoni[0].pennello.colore, c.coloreRiempimento);
      }
      EXPECT_EQ(poligoni[0].maschera, c.maschera);
      EXPECT_EQ(poligoni[0].bordo, Colore{0});
      // The recorded polygon has exactly the given corners: neither the unused element 0 nor a
      // repeated closing point.
      EXPECT_EQ(poligoni[0].punti.size(), static_cast<std::size_t>(c.vertici));
    }
    EXPECT_EQ(b.p.StratiTerreno[1].Colore, c.coloreDopo);
    const auto& pol = b.p.ModelloSezione.PoligoniStrati[1];
    EXPECT_FLOAT_EQ(pol.LegendaX, c.etichettaDopo.X);
    EXPECT_FLOAT_EQ(pol.LegendaY, c.etichettaDopo.Y);
  }
}

TEST(RiempiStrato, APolygonWithoutItsStratumIsSkippedAndTheLayerGoesOn) {
  Banco b;
  Strato(b.p, 4, 255);
  b.p.StratiTerreno.resize(1);
  // Filling is on and the polygon has four vertices, so the missing stratum is the one reason left
  // for no fill. The single profile segment shows that drawing continued past it.
  b.p.AiutiDisegno.RetinaturaStrati = 1;
  Profilo(b.p, {{0, 10}, {30, 10}});
  ContestoDisegno ctx = b.Contesto(-1, 0);
  DisegnaStratiFalde(ctx, {});
  EXPECT_TRUE(b.Di(Tipo::Poligono).empty());
  EXPECT_EQ(b.Di(Tipo::Linea).size(), 1u);
}

// Three water tables with 1, 2 and 1 segments. The active one is the table with three vertices.
// NumeroVertici is not set here, so drawing has to go by the vertex lists.
void Falde(Progetto& p) {
  p.Falde.assign(4, RecordFalda{});
  p.Falde[1].Vertici = Linea({{0, 8}, {30, 7}});
  p.Falde[2].Vertici = Linea({{0, 9}, {10, 8}, {30, 6}});
  p.Falde[3].Vertici = Linea({{0, 5}, {30, 4}});
  p.FaldaAttiva = 2;
}

// Tells the kinds of line apart by pen colour alone, so a test that uses it needs a different
// colour for each kind it counts.
std::vector<Primitiva> LineeDi(const Banco& b, Colore colore) {
  std::vector<Primitiva> r;
  for (const auto& q : b.Di(Tipo::Linea)) {
    if (q.penna.colore == colore) r.push_back(q);
  }
  return r;
}

TEST(DisegnaStratiFalde, WaterTablesPiezometricLinesAndBedrockWithTheirColoursLabelsAndStyles) {
  TabellaLingua precedente = tabellaLingua();
  // Supplies the two words that the piezometric label is built from. The text wanted stands after
  // the third semicolon of each row, which matches the 3 passed here.
  ImpostaTabellaLingua(LeggiTabellaLingua("893;;;Piezo\n1035;;;Layer\n", 3));
  Banco b;
  Profilo(b.p, {{0, 12}, {15, 10}, {30, 14}});
  Falde(b.p);
  auto& piezo = b.p.ModelloSezione.LineePiezometriche;
  piezo.assign(3, RecordFalda{});
  piezo[1].Vertici = Linea({{0, 3}, {30, 2}});
  piezo[1].IndiceStrato = 2;
  piezo[2].Vertici = Linea({{0, 2}, {10, 2}, {30, 1}});
  piezo[2].IndiceStrato = 3;
  b.p.ModelloSezione.ProfonditaBedrock = 5;
  b.s.ForeColor = RGB(1, 2, 3);
  ContestoDisegno ctx = b.Contesto(-1, 0);
  DisegnaStratiFalde(ctx, {1, 0});
  // The language table is shared beyond this test. It is put back before the first check, so a
  // failing ASSERT can't leave the test's words behind.
  ImpostaTabellaLingua(precedente);

  EXPECT_EQ(b.Testi(),
            (std::vector<std::string>{"W.T. 1", "W.T. 2 (A)", "W.T. 3", "Piezo Nr...2 Layer3"}));
  const auto testi = b.Di(Tipo::Testo);
  // Labels sit on the last vertex of their line. The second piezometric line supplies testi[3], as
  // the first has two vertices and gets no label.
  EXPECT_EQ(testi[0].punti[0], (PuntoUtente{30, 7}));
  EXPECT_EQ(testi[1].punti[0], (PuntoUtente{30, 6}));
  EXPECT_EQ(testi[3].punti[0], (PuntoUtente{30, 1}));

  EXPECT_EQ(LineeDi(b, kColoreFalda).size(), 2u);
  // The active table's two segments and its symbol of four strokes under vertex 2 (10, 8).
  const auto attiva = LineeDi(b, kColoreFaldaAttiva);
  ASSERT_EQ(attiva.size(), 6u);
  // Each row holds y, left x and right x. The strokes are centred on x = 10 and go down by 0.2
  // from 7.8, with half widths 2, 1.5, 0.75 and 0.1875, that is, factors of 0.75, 0.5 and 0.25.
  const double tratti[4][3] = {
      {7.8, 8, 12}, {7.6, 8.5, 11.5}, {7.4, 9.25, 10.75}, {7.2, 9.8125, 10.1875}};
  for (int k = 0; k < 4; ++k) {
    // The table's two segments are recorded before its symbol, hence the offset of 2.
    const auto& q = attiva[static_cast<std::size_t>(k + 2)];
    EXPECT_NEAR(q.punti[0].y, tratti[k][0], 1e-6);
    EXPECT_NEAR(q.punti[1].y, tratti[k][0], 1e-6);
    EXPECT_NEAR(q.punti[0].x, tratti[k][1], 1e-6);
    EXPECT_NEAR(q.punti[1].x, tratti[k][2], 1e-6);
  }
  // Piezometric lines: dotted, no symbol even at 3 vertices, label only above 2 vertices.
  const auto piezometriche = LineeDi(b, kColoreLineaPiezometrica);
  ASSERT_EQ(piezometriche.size(), 3u);
  for (const auto& q : piezometriche) EXPECT_EQ(q.penna.stile, StileTratto::Punto);
  // Section line in the fore colour, solid.
  const auto profilo = LineeDi(b, RGB(1, 2, 3));
  ASSERT_EQ(profilo.size(), 2u);
  EXPECT_EQ(profilo[0].penna.stile, StileTratto::Continuo);
  // Bedrock: lowest vertex 10, depth 5: dashed at 5 from the first to the last profile x.
  const auto substrato = LineeDi(b, kColoreSubstrato);
  ASSERT_EQ(substrato.size(), 1u);
  EXPECT_EQ(substrato[0].punti, (std::vector<PuntoUtente>{{0, 5}, {30, 5}}));
  EXPECT_EQ(substrato[0].penna.stile, StileTratto::Tratteggio);
  // The dashed style of the bedrock must not leak into whatever is drawn next on the surface.
  EXPECT_EQ(b.s.DrawStyle, StileTratto::Continuo);
}

TEST(DisegnaStratiFalde, TheDxfEchoHoldsTheLinesButNoWaterTableLabelOrSymbol) {
  ConDxf dxf;
  Banco b;
  Profilo(b.p, {{0, 12}, {30, 14}});
  Falde(b.p);
  // Keeps tables 1 and 2. Both are echoed in colour 5, although the active one has its own colour
  // on the surface.
  b.p.Falde.resize(3);
  auto& piezo = b.p.ModelloSezione.LineePiezometriche;
  piezo.assign(2, RecordFalda{});
  piezo[1].Vertici = Linea({{0, 3}, {30, 2}});
  b.p.ModelloSezione.ProfonditaBedrock = 2;
  ContestoDisegno ctx = b.Contesto(-1, -1);
  DisegnaStratiFalde(ctx, {1, 0});
  // The whole list is compared, which also fixes the order: profile, water tables, piezometric
  // line, bedrock. The bedrock lies at the lowest profile vertex less the depth, 12 - 2 = 10.
  EXPECT_EQ(
      dxf.scrittore.entita,
      (std::vector<std::string>{"LINE 0 12 30 14 0", "LINE 0 8 30 7 5", "LINE 0 9 10 8 5",
                                "LINE 10 8 30 6 5", "LINE 0 3 30 2 34", "LINE 0 10 30 10 0"}));
}

TEST(DisegnaStratiFalde, StoredCountsThatDisagreeWithTheVerticesAndAStrayActiveIndex) {
  Banco b;
  Profilo(b.p, {{0, 12}, {30, 14}});
  // The stored counts are too high for the profile and table 2, and zero for table 1. Reading them
  // instead of the list sizes would run past the vertices or lose a line.
  b.p.ModelloSezione.LineeSezione[0].NumeroVertici = 9;
  Falde(b.p);
  b.p.Falde[2].NumeroVertici = 40;
  b.p.Falde[1].NumeroVertici = 0;
  b.p.FaldaAttiva = 7;
  ContestoDisegno ctx = b.Contesto(-1, 0);
  DisegnaStratiFalde(ctx, {1, 0});
  EXPECT_EQ(b.Testi(), (std::vector<std::string>{"W.T. 1", "W.T. 2", "W.T. 3"}));
  EXPECT_TRUE(LineeDi(b, kColoreFaldaAttiva).empty());
  // Table 2 is drawn as an ordinary one because index 7 matches no table, yet it keeps its symbol:
  // 2 segments plus 4 strokes make the 6.
  EXPECT_EQ(LineeDi(b, kColoreFalda).size(), 1u + 6u + 1u);
  EXPECT_EQ(LineeDi(b, kColoreSubstrato).size(), 1u);
}

// The zero before the separator is dropped, and so is the minus sign when the value rounds to
// zero: -0.04 gives ".0", while -5.06 gives "-5.1".
TEST(FormatoUnDecimale, OneDecimalNoLeadingZero) {
  const std::pair<double, const char*> casi[] = {{0.5, ".5"},    {12.34, "12.3"}, {-5.06, "-5.1"},
                                                 {1.5, "1.5"},   {0.04, ".0"},    {-0.04, ".0"},
                                                 {100, "100.0"}, {0.4f, ".4"}};
  for (const auto& [v, atteso] : casi) EXPECT_EQ(FormatoUnDecimale(v), atteso) << v;
  EXPECT_EQ(FormatoUnDecimale(12.34, ','), "12,3");
}

// A grid that passes the gates of the drawing, so that each case changes one field. (x1, y1) is
// the top left corner and (x2, y2) the bottom right. Ten intervals each way make 11 + 11 = 22
// lines, or 11 x 11 = 121 dots.
struct Maglia {
  int32_t nx = 10, ny = 10;
  int16_t superficie = 1, ricerca = 0, quotata = 1, senzaEtichette = 0;
  float x1 = 12.34f, y1 = 20, x2 = 30, y2 = -5.06f;
  char separatore = '.';
};

void DisegnaMaglia(Banco& b, const Maglia& m) {
  auto& dm = b.p.ModelloSezione.DatiMaglia;
  dm.MagliaNumX = m.nx;
  dm.MagliaNumY = m.ny;
  dm.MagliaXMin = m.x1;
  dm.MagliaYMax = m.y1;
  dm.MagliaXMax = m.x2;
  dm.MagliaYMin = m.y2;
  b.p.ModelloSezione.TipoSuperficie = m.superficie;
  b.p.ModelloSezione.TipoRicerca = m.ricerca;
  // The defaults must be set before the height, or they would overwrite it. Style numbers count
  // from 1 and the array from 0. The width 3 and the grey set below are values the drawing is
  // expected to replace, which makes its changes visible.
  ImpostaStiliTestoDefault(b.p);
  b.p.StiliTesto[kStileMaglia - 1].Altezza = 1.0f;
  b.s.DrawWidth = 3;
  b.s.ForeColor = RGB(9, 9, 9);
  DisegnaMagliaCentri(b.s, b.p, m.x1, m.y1, m.x2, m.y2, EcoDxf(-1, 0.6f), RGB(0, 0, 200),
                      m.senzaEtichette, Trasformazione{}, {m.quotata, 0.6f, m.separatore});
}

TEST(DisegnaMagliaCentri, GridLinesDotsAndCornerLabelsByTheirGates) {
  ConBarra barra;
  struct Caso {
    const char* nome;
    Maglia m;
    std::size_t linee, punti;
    std::vector<std::string> testi;
    bool fontBarra;
  };
  const std::vector<std::string> angoli = {"(12.3,-5.1)", "(30.0,-5.1)", "(12.3,20.0)",
                                           "(30.0,20.0)"};
  auto con = [](std::function<void(Maglia&)> f) {
    Maglia m;
    f(m);
    return m;
  };
  const Caso casi[] = {
      {"lines and labels", Maglia{}, 22, 0, angoli, true},
      {"dots", con([](Maglia& m) { m.quotata = 0; }), 0, 121, {}, true},
      {"free-form surfaces", con([](Maglia& m) { m.superficie = 2; }), 0, 0, {}, true},
      {"search type 3", con([](Maglia& m) { m.ricerca = 3; }), 0, 0, {}, true},
      {"search type 4", con([](Maglia& m) { m.ricerca = 4; }), 0, 0, {}, true},
      {"search type 8", con([](Maglia& m) { m.ricerca = 8; }), 0, 0, {}, true},
      {"no width", con([](Maglia& m) { m.x2 = m.x1; }), 0, 0, {}, true},
      {"dragged by the editor", con([](Maglia& m) { m.senzaEtichette = -1; }), 22, 0, {}, true},
      {"top right at x 0", con([](Maglia& m) { m.x2 = 0; }), 22, 0, {}, true},
      {"top right at y 0", con([](Maglia& m) { m.y1 = 0; }), 22, 0, {}, true},
      {"no intervals", con([](Maglia& m) { m.ny = 0; }), 0, 0, {}, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Banco b;
    DisegnaMaglia(b, c.m);
    EXPECT_EQ(b.Di(Tipo::Linea).size(), c.linee);
    EXPECT_EQ(b.Di(Tipo::Punto).size(), c.punti);
    EXPECT_EQ(b.Testi(), c.testi);
    // The bar's font and the black text colour are set even when a gate stops lines and labels. A
    // grid without intervals is the exception: it leaves before touching the surface.
    EXPECT_EQ(b.s.FontName == "Barra" && b.s.ForeColor == 0, c.fontBarra);
    if (c.punti > 0) {
      EXPECT_EQ(b.Di(Tipo::Punto)[0].penna.colore, kColorePuntiMaglia);
      EXPECT_EQ(b.Di(Tipo::Punto)[0].penna.larghezza, 2);
      EXPECT_EQ(b.s.DrawWidth, 1);
    }
    if (!c.fontBarra) {
      EXPECT_TRUE(b.s.registro.empty());
    }
  }
}

TEST(DisegnaMagliaCentri, RowsFromTheBottomCornersPlacedAndEchoed) {
  ConBarra barra;
  ConDxf dxf;
  Maglia m;
  m.nx = 2;
  m.ny = 2;
  m.x1 = 10;
  m.y1 = 20;
  m.x2 = 30;
  m.y2 = 10;
  Banco b;
  DisegnaMaglia(b, m);
  const auto linee = b.Di(Tipo::Linea);
  ASSERT_EQ(linee.size(), 6u);
  // Rows come first, from the bottom up, then columns from left to right, each drawn from top to
  // bottom. linee[4] is therefore the middle column.
  EXPECT_EQ(linee[0].punti, (std::vector<PuntoUtente>{{10, 10}, {30, 10}}));
  EXPECT_EQ(linee[2].punti, (std::vector<PuntoUtente>{{10, 20}, {30, 20}}));
  EXPECT_EQ(linee[4].punti, (std::vector<PuntoUtente>{{20, 20}, {20, 10}}));
  EXPECT_EQ(linee[0].penna.colore, RGB(0, 0, 200));

  const auto testi = b.Di(Tipo::Testo);
  ASSERT_EQ(testi.size(), 4u);
  const double punti = testi[0].carattere.punti;
  // Text style 4 (1 unit high: 10 pixels, 7.5 points) at 0.75 of its size.
  EXPECT_NEAR(punti, 0.75 * 7.5, 1e-9);
  // The font of 5.625 points is 7.5 pixels high, so 11 characters of 0.6 take 49.5 pixels, or 4.95
  // units, and the right-hand labels start at x = 25.05. The height comes to -0.9, which puts the
  // top labels at y = 20.9.
  const double larghezza = 0.6 * punti * 96.0 / 72.0 * 11 / kPixelUnita;  // "(30.0,10.0)"
  const double altezza = -1.2 * punti * 96.0 / 72.0 / kPixelUnita;        // signed, y up
  EXPECT_EQ(testi[0].punti[0], (PuntoUtente{10, 10}));
  EXPECT_NEAR(testi[1].punti[0].x, 30 - larghezza, 1e-9);
  EXPECT_NEAR(testi[2].punti[0].y, 20 - altezza, 1e-9);
  EXPECT_NEAR(testi[3].punti[0].x, 30 - larghezza, 1e-9);

  std::vector<std::string> attesi;
  for (std::string y : {"10", "15", "20"}) attesi.push_back("LINE 10 " + y + " 30 " + y + " 0");
  for (std::string x : {"10", "20", "30"}) attesi.push_back("LINE " + x + " 20 " + x + " 10 0");
  // The echo doesn't use the surface's text measures. Just the bottom left label is shifted, down
  // by the text height of 0.6 to 9.4; the others stand on their corners.
  attesi.insert(attesi.end(), {"TEXT (10.0,10.0) 0.6 10 9.4 0", "TEXT (30.0,10.0) 0.6 30 10 0",
                               "TEXT (10.0,20.0) 0.6 10 20 0", "TEXT (30.0,20.0) 0.6 30 20 0"});
  EXPECT_EQ(dxf.scrittore.entita, attesi);

  // The user's separator on the surface; the echo keeps its points.
  m.separatore = ',';
  b.s.registro.clear();
  dxf.scrittore.entita.clear();
  DisegnaMaglia(b, m);
  EXPECT_EQ(b.Di(Tipo::Testo).at(0).testo, "(10,0,10,0)");
  EXPECT_EQ(dxf.scrittore.entita, attesi);
}

TEST(DisegnaSpessoriStrati, TreadsAndRisersStrictlyInsideTheBenching) {
  ConDxf dxf;
  Banco b;
  // The risers at x = 5 and x = 10 lie on the limits and get no label. What remains is the tread
  // from 5 to 5.4, the riser from 11.5 to 13 and the tread from 5.4 to 10, hence .4, 1.5 and 4.6.
  b.p.ProfiloGradonato = {{},           {0, 10},    {5, 10},  {5, 11.5},
                          {5.4f, 11.5}, {5.4f, 13}, {10, 13}, {10, 14}};
  b.p.GradonaturaXInizio = 5;
  b.p.GradonaturaXFine = 10;
  b.s.FontSize = 10;
  DisegnaSpessoriStrati(b.s, b.p, Trasformazione{1, 2, 1}, 0);
  EXPECT_TRUE(b.s.registro.empty());

  DisegnaSpessoriStrati(b.s, b.p, Trasformazione{1, 2, 1}, 1);
  EXPECT_EQ(b.Testi(), (std::vector<std::string>{" .4", " 1.5", " 4.6"}));
  const auto testi = b.Di(Tipo::Testo);
  EXPECT_DOUBLE_EQ(testi[0].carattere.punti, 8.0);
  // Labels go to the middle of their step and are then moved by the transform, here +1 in x and -2
  // in y. The riser's label is also raised by half a character width: 3.2 pixels, or 0.32 units.
  EXPECT_NEAR(testi[0].punti[0].x, 5.2 + 1, 1e-5);
  EXPECT_NEAR(testi[0].punti[0].y, 11.5 - 2, 1e-5);
  const double w = 0.5 * 0.6 * 8.0 * 96.0 / 72.0 / kPixelUnita;
  EXPECT_NEAR(testi[1].punti[0].y, 12.25 + w - 2, 1e-5);
  // Labels are written at 8 points, 0.8 of the surface's size, and the caller's 10 points must be
  // back afterwards.
  EXPECT_DOUBLE_EQ(b.s.FontSize, 10.0);
  EXPECT_TRUE(dxf.scrittore.entita.empty());

  b.s.registro.clear();
  DisegnaSpessoriStrati(b.s, b.p, Trasformazione{1, 2, 1}, 1, ',');
  EXPECT_EQ(b.Testi(), (std::vector<std::string>{" ,4", " 1,5", " 4,6"}));
}

}  // namespace
}  // namespace vardo

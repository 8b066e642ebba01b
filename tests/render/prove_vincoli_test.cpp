/*
 * Checks how field tests (bars, profile, layer strips, stored box) and the markers of the search
 * constraint are drawn, by reading back the primitives that a recording surface collects. In the
 * fixture, Prepara builds a small project, Disegna runs DisegnaProve on it, and Barre and Strisce
 * sort the recorded rectangles by pen, while a counting port receives the DXF echo. The surface
 * keeps its records between passes, so a test that wants a fresh count clears the registro first.
 * Arrays of the project hold a placeholder at index 0 and count from 1.
 */
#include "render/prove_vincoli.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

// Counts calls by entity name and drops their coordinates. A name that was not written reads as 0
// through operator[]; arcs and circles are accepted but not counted.
class DxfContaBox : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float, float, float, float, int32_t) override { ++conta["LINE"]; }
  void Box(const std::string&, float, float, float, float, int32_t) override { ++conta["BOX"]; }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override {}
  void Cerchio(const std::string&, float, float, float) override {}
  void ExpTesto(const std::string&, const std::string&, float, float, float, float, int32_t,
                int32_t) override {
    ++conta["TEXT"];
  }
  std::map<std::string, int> conta;
};

// Keeps the order of recording, which the tests rely on when they index the result. The pointers
// refer into s.registro and are void once it is cleared or the surface goes away.
std::vector<const Primitiva*> DiTipo(const SuperficieRegistrazione& s, Tipo t) {
  std::vector<const Primitiva*> v;
  for (const auto& p : s.registro)
    if (p.tipo == t) v.push_back(&p);
  return v;
}

RecordStrato Strato(float spessore, Colore colore, const std::string& descrizione) {
  RecordStrato r;
  r.Spessore = spessore;
  r.Colore = colore;
  r.Descrizione = descrizione;
  return r;
}

// Two tests on a y-up world of 10 pixels per unit: a dynamic one with readings 10, 0, 5 and a
// static one with 20 and 10, each over two layers 1 and 2 deep; the width option left at 0.
class FieldTestsDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Scale(0, 60, 80, 0);
    precedente_ = InstallaDxfEsportazione(&dxf);
    Prepara();
  }
  // Starts from a fresh Progetto because DisegnaProve writes into it: the chart width, the text
  // size and the box of a test. A test may call it again between passes.
  void Prepara() {
    p = Progetto{};
    auto& prove = p.ModelloSezione.ProvePenetrometriche;
    prove.resize(3);
    prove[1].Posizione = {10, 40};
    prove[1].Letture = {0, 10, 0, 5};
    prove[1].PassoLetture = 0.5f;
    prove[1].Nome = "P1";
    prove[1].ColoreProva = Variante{Variante::Intero32, double(RGB(0, 0, 255)), {}};
    prove[2] = prove[1];
    prove[2].Posizione = {30, 40};
    prove[2].Letture = {0, 20, 10};
    prove[2].TipoProva = 1;
    prove[2].Nome = "P2";
    // These are thicknesses, not depths: from the top at y 40 the first layer ends at 39 and the
    // second at 37.
    for (auto* q : {&prove[1], &prove[2]})
      q->Stratigrafia = {{}, Strato(1, 0, "sabbia"), Strato(2, RGB(0, 200, 0), "argilla")};
  }
  // dxf is a member of the fixture, so the exporter must stop pointing at it before the fixture is
  // destroyed.
  void TearDown() override { InstallaDxfEsportazione(precedente_); }
  // With etichette at -1 it is a canvas pass, the kind that stores the box of a test; flagDxf at
  // -1 turns on the DXF echo. The context refers to s and p, so results are read from the fixture
  // afterwards.
  void Disegna(int16_t etichette = -1, int16_t flagDxf = 0) {
    ContestoDisegno c{s, p, imp, etichette, flagDxf, Trasformazione{}, EcoDxf(flagDxf, 0.5f)};
    DisegnaProve(c);
  }
  // The boxes of the dynamic test's readings: outlined in light grey.
  std::vector<const Primitiva*> Barre() const {
    std::vector<const Primitiva*> v;
    for (const Primitiva* r : DiTipo(s, Tipo::Riquadro))
      if (r->penna.colore == kColoreBordoBarre) v.push_back(r);
    return v;
  }
  // The layer rectangles: a solid pen in another colour than the bars. The selection frame is
  // dotted and so falls out.
  std::vector<const Primitiva*> Strisce() const {
    std::vector<const Primitiva*> v;
    for (const Primitiva* r : DiTipo(s, Tipo::Riquadro))
      if (r->penna.colore != kColoreBordoBarre && r->penna.stile == StileTratto::Continuo)
        v.push_back(r);
    return v;
  }

  SuperficieRegistrazione s{800, 600};
  Progetto p;
  ImpostazioniDisegno imp;
  DxfContaBox dxf;

 private:
  PortaDxf* precedente_ = nullptr;
};

TEST_F(FieldTestsDrawing, BarsScaledToTheLargestReadingOfAllTests) {
  Disegna();
  const RecordModelloSezione& m = p.ModelloSezione;
  EXPECT_FLOAT_EQ(m.LarghezzaGraficoProve, 0.6f);
  EXPECT_FLOAT_EQ(m.DimensioneTestoProve, 6.0f);
  const auto barre = Barre();
  ASSERT_EQ(barre.size(), 3u);
  // The largest reading is 20 (of the other test): 10 is half of 4 x 0.6, 0 has no length.
  EXPECT_NEAR(barre[0]->punti[1].x - barre[0]->punti[0].x, 1.2, 1e-6);
  EXPECT_NEAR(barre[1]->punti[1].x - barre[1]->punti[0].x, 0.0, 1e-12);
  EXPECT_EQ(barre[0]->riempimento.colore, RGB(0, 0, 255));
  // The first corner is the lower left one: the first reading spans y 40 to 39.5, one step of 0.5.
  EXPECT_EQ(barre[0]->punti[0], (PuntoUtente{10, 39.5}));
  // The static test: its profile reaches 4 x 0.6 at its largest reading, grey horizontals.
  int profilo = 0, orizzontali = 0;
  for (const Primitiva* l : DiTipo(s, Tipo::Linea)) {
    if (l->penna.colore == kColoreOrizzontaliProfilo) ++orizzontali;
    // Keeps the black segments that end to the right of x 30. The axis has both ends at 30 and
    // drops out.
    if (l->punti[0].x >= 30 && l->penna.colore == 0 && l->punti[1].x > 30) {
      ++profilo;
      if (profilo == 1) {
        EXPECT_NEAR(l->punti[1].x, 32.4, 1e-5);
      }
    }
  }
  EXPECT_EQ(profilo, 2);
  EXPECT_EQ(orizzontali, 2);
  const auto nomi = DiTipo(s, Tipo::TestoRuotato);
  ASSERT_EQ(nomi.size(), 2u);
  EXPECT_EQ(nomi[0]->testo, "P1");
  EXPECT_EQ(nomi[0]->angolo, 90);
  // Both strips: the layer of colour 0 filled black, outlined in the fore colour.
  const auto strisce = Strisce();
  ASSERT_EQ(strisce.size(), 4u);
  EXPECT_TRUE(strisce[0]->riempimento.presente);
  EXPECT_EQ(strisce[0]->riempimento.colore, 0);
  // The strip starts 1.2 chart widths left of the position: 10 - 0.72 = 9.28.
  EXPECT_NEAR(strisce[0]->punti[0].x, 10 - 1.2 * 0.6, 1e-6);
  EXPECT_NEAR(strisce[1]->punti[1].y, 37, 1e-6);
}

TEST_F(FieldTestsDrawing, WithoutReadingsOrWithHiddenNamesOnlyTheStripsAreDrawn) {
  // Case 0 leaves just the placeholder in the readings. Case 1 hides the names, which takes the
  // charts away with them.
  for (int caso = 0; caso < 2; ++caso) {
    Prepara();
    s.registro.clear();
    if (caso == 0)
      for (auto& q : p.ModelloSezione.ProvePenetrometriche) q.Letture = {0};
    else
      p.ModelloSezione.NascondiNomeProve = 1;
    Disegna();
    EXPECT_TRUE(Barre().empty()) << caso;
    EXPECT_TRUE(DiTipo(s, Tipo::TestoRuotato).empty()) << caso;
    EXPECT_TRUE(DiTipo(s, Tipo::Linea).empty()) << caso;
    EXPECT_EQ(Strisce().size(), 4u) << caso;
    // The box then reaches the bottom of the last layer.
    EXPECT_NEAR(p.ModelloSezione.ProvePenetrometriche[1].RiquadroAltezza, 3.0, 1e-6) << caso;
  }
}

TEST_F(FieldTestsDrawing, EveryReadingAndUntexturedLayerIsABoxInTheDxfWhateverTheKind) {
  Disegna(-1, -1);
  // Three and two readings, then two layers for both tests. The static test is a line profile on
  // the surface, but its readings are boxes in the DXF.
  EXPECT_EQ(dxf.conta["BOX"], 3 + 2 + 2 + 2);
  EXPECT_EQ(dxf.conta["LINE"], 2);  // the two axes
}

TEST_F(FieldTestsDrawing, TheBoxIsWrittenByACanvasPassOnlyAndFramedWhenSelected) {
  auto& prova = p.ModelloSezione.ProvePenetrometriche[1];
  prova.Selezionata = kVero;
  // A pass with etichette at 0 draws the test but leaves its stored box untouched.
  Disegna(0);
  EXPECT_EQ(prova.RiquadroLarghezza, 0.0f);
  Disegna(-1);
  EXPECT_NEAR(prova.RiquadroSinistra, 10 - 0.6, 1e-6);
  EXPECT_FLOAT_EQ(prova.RiquadroAlto, 40);
  // Four chart widths of 0.6; the height below is three steps of 0.5.
  EXPECT_NEAR(prova.RiquadroLarghezza, 2.4, 1e-6);
  EXPECT_NEAR(prova.RiquadroAltezza, 1.5, 1e-6);  // down to the last reading
  EXPECT_NEAR(prova.RiquadroScostamento, 0.6, 1e-6);
  int cornici = 0;
  for (const Primitiva* r : DiTipo(s, Tipo::Riquadro))
    if (r->penna.stile == StileTratto::Punto) ++cornici;
  EXPECT_EQ(cornici, 2);  // one per pass
}

TEST_F(FieldTestsDrawing, DepthsAndDescriptionsFollowTheirOptions) {
  p.ModelloSezione.MostraProfonditaSondaggi = 1;
  p.ModelloSezione.MostraDescrizioneStratiProve = 1;
  p.ModelloSezione.ProvePenetrometriche.resize(2);
  Disegna();
  std::vector<std::string> testi;
  for (const Primitiva* t : DiTipo(s, Tipo::Testo)) testi.push_back(t->testo);
  // Depths add up from the top, 1 and then 1 + 2 = 3. A description gets a leading space.
  EXPECT_EQ(testi, (std::vector<std::string>{"1.00", " sabbia", "3.00", " argilla"}));
}

// ---- the markers of the search constraint ----

struct CasoVincolo {
  int16_t superficie;
  int16_t ricerca;
  int linee;
  std::vector<std::string> etichette;
};

TEST(VincoliRicerca, MarkersBySearchType) {
  Progetto p;
  auto& m = p.ModelloSezione;
  VincoliRicerca& v = m.VincoliRicerca;
  v.TrePuntiVincolo = {Punto{}, Punto{1, 1}, Punto{2, 2}, Punto{3, 1}};
  v.DuePuntiVincolo = {Punto{}, Punto{1, 1}, Punto{5, 1}};
  v.RettaVincolo = {Punto{}, Punto{0, 0}, Punto{10, 5}};
  v.ZoneVincolo = {Punto{}, Punto{0, 10}, Punto{4, 12}, Punto{20, 2}, Punto{26, 3}};
  p.SerieVincoli.resize(2);
  // For search type 9 just the point at (3, 3) is labelled, with its index 3; neither the one
  // marked kFalso nor the one at (0, 0) gets a label.
  p.SerieVincoli[1].Punti = {{}, {1, 1, kFalso}, {0, 0, kVero}, {3, 3, kVero}};
  p.SerieVincoli[1].Colore = RGB(255, 0, 0);
  const double d = 0.5;
  const std::vector<CasoVincolo> casi{
      {1, 0, 0, {}},
      {1, 1, 0, {}},  // the point at (0, 0) is no point
      {1, 2, 0, {}},
      {1, 3, 9, {"1", "2", "3"}},
      {1, 4, 4, {"1", "2"}},
      {1, 5, 0, {}},
      {1, 6, 1, {"1", "2"}},
      {1, 7, 0, {}},
      {1, 8, 6, {"1", "2", "3", "4"}},
      {1, 9, 4, {"3"}},
      {2, 3, 0, {}},
  };
  for (const CasoVincolo& k : casi) {
    SuperficieRegistrazione s;
    s.Scale(0, 60, 80, 0);
    m.TipoSuperficie = k.superficie;
    m.TipoRicerca = k.ricerca;
    DisegnaVincoliRicerca(s, p, d);
    std::vector<std::string> etichette;
    for (const Primitiva* t : DiTipo(s, Tipo::Testo)) etichette.push_back(t->testo);
    EXPECT_EQ(DiTipo(s, Tipo::Linea).size(), static_cast<std::size_t>(k.linee)) << k.ricerca;
    EXPECT_EQ(etichette, k.etichette) << k.ricerca;
    // The row with surface type 2 must stop here: it has search type 3 but no labels, and t[0]
    // below would read an empty list.
    if (k.superficie != 1) continue;
    if (k.ricerca == 6) {
      const auto linee = DiTipo(s, Tipo::Linea);
      EXPECT_EQ(linee[0]->penna.larghezza, 4);
      EXPECT_EQ(DiTipo(s, Tipo::Punto).size(), 2u);
      EXPECT_EQ(s.DrawWidth, 1);
    }
    if (k.ricerca == 8) {
      // Both entry verticals from yA + t to yB - t (t = 2); the exit ones centred on their
      // points (g = 3).
      const auto linee = DiTipo(s, Tipo::Linea);
      // With yA = 10, yB = 12 and t = 2 the vertical runs from 12 down to 10, the same at x 0 and
      // x 4.
      EXPECT_EQ(linee[2]->punti[0], (PuntoUtente{0, 12}));
      EXPECT_EQ(linee[2]->punti[1], (PuntoUtente{0, 10}));
      EXPECT_EQ(linee[3]->punti[0], (PuntoUtente{4, 12}));
      EXPECT_EQ(linee[3]->punti[1], (PuntoUtente{4, 10}));
      EXPECT_EQ(linee[4]->punti[0], (PuntoUtente{20, 5}));
      EXPECT_EQ(linee[5]->punti[1], (PuntoUtente{26, 0}));
      EXPECT_EQ(linee[2]->penna.stile, StileTratto::Punto);
      EXPECT_EQ(s.DrawStyle, StileTratto::Continuo);
    }
    if (k.ricerca == 9) {
      EXPECT_EQ(DiTipo(s, Tipo::Linea)[0]->penna.colore, RGB(255, 0, 0));
    }
    if (k.ricerca == 3) {
      const auto t = DiTipo(s, Tipo::Testo);
      // The label stands d to the right of its point (1, 1).
      EXPECT_EQ(t[0]->punti[0], (PuntoUtente{1.5, 1}));
    }
  }
  // Type 1 off the origin: an X and its label left above it; type 6 vertical: nothing.
  SuperficieRegistrazione s;
  s.Scale(0, 60, 80, 0);
  m.TipoSuperficie = kSuperficiCircolari;
  m.TipoRicerca = kRicercaPunto;
  v.PuntoVincoloX = 5;
  v.PuntoVincoloY = 5;
  DisegnaVincoliRicerca(s, p, d);
  ASSERT_EQ(DiTipo(s, Tipo::Linea).size(), 2u);
  // From (5, 5) that is 1.5 d = 0.75 to the left and d = 0.5 up.
  EXPECT_EQ(DiTipo(s, Tipo::Testo)[0]->punti[0], (PuntoUtente{4.25, 5.5}));
  s.registro.clear();
  m.TipoRicerca = kRicercaTangente;
  v.RettaVincolo[2].X = 0;
  s.DrawWidth = 3;
  DisegnaVincoliRicerca(s, p, d);
  EXPECT_TRUE(s.registro.empty());
  // The width ends at 1 and is not put back to the 3 it had, even when nothing is drawn.
  EXPECT_EQ(s.DrawWidth, 1);
}

}  // namespace
}  // namespace vardo

// The imported structure over the section: its fills, guide lines and DXF outline, recorded on
// a surface and a DXF port, and a drawing that leaves the model's choices alone.
#include "render/struttura_importata.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/porta_dxf.h"
#include "model/array_util.h"
#include "model/progetto.h"
#include "model/superficie_registrazione.h"
#include "render/eco_dxf.h"
#include "render/mappa_colori.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

// Keeps lines with their layer and colour and merely counts the other entities, so one check on
// altro proves that nothing but lines was sent.
class DxfLinee : public PortaDxf {
 public:
  struct Linea_ {
    std::string layer;
    float x1, y1, x2, y2;
    int32_t colore;
  };
  bool Aperto() const override { return true; }
  void Linea(const std::string& l, float x1, float y1, float x2, float y2, int32_t c) override {
    linee.push_back({l, x1, y1, x2, y2, c});
  }
  void Box(const std::string&, float, float, float, float, int32_t) override { ++altro; }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override { ++altro; }
  void Cerchio(const std::string&, float, float, float) override { ++altro; }
  void ExpTesto(const std::string&, const std::string&, float, float, float, float, int32_t,
                int32_t) override {
    ++altro;
  }
  std::vector<Linea_> linee;
  int altro = 0;
};

// Returns pointers into the surface's record. They are no longer valid once the record is cleared
// or grows, so tests ask again after each new drawing.
std::vector<const SuperficieRegistrazione::Primitiva*> DiTipo(const SuperficieRegistrazione& s,
                                                              Tipo t) {
  std::vector<const SuperficieRegistrazione::Primitiva*> v;
  for (const auto& p : s.registro)
    if (p.tipo == t) v.push_back(&p);
  return v;
}

// Gives each test an empty project holding a three-vertex outline and sends the DXF output to its
// own port. The arrays count from 1: element 0 is unused and the vertices are (10,0), (20,0) and
// (20,5).
class ImportedStructure : public ::testing::Test {
 protected:
  void SetUp() override {
    precedente_ = InstallaDxfEsportazione(&dxf_);
    AzzeraProgetto(p_);
    p_.OperaImportataX = {0, 10, 20, 20};
    p_.OperaImportataY = {0, 0, 0, 5};
  }
  // Runs even when an ASSERT has ended the test body, so the installed port never outlives the
  // fixture that owns it.
  void TearDown() override { InstallaDxfEsportazione(precedente_); }
  // Takes the outline as arguments, as the drawing function does, so a test can pass one that
  // differs from the project's. The transform halves coordinates and adds 1 to x: (20,5) becomes
  // (11,2.5).
  void Disegna(int16_t flagDxf, const std::vector<float>& xs, const std::vector<float>& ys) {
    ContestoDisegno c{s_, p_, imp_, -1, flagDxf, Trasformazione{1, 0, 2}, EcoDxf(flagDxf, 0.5f)};
    DisegnaStrutturaImportata(c, xs, ys);
  }
  void Disegna(int16_t flagDxf = 0) { Disegna(flagDxf, p_.OperaImportataX, p_.OperaImportataY); }

  SuperficieRegistrazione s_{400, 300};
  Progetto p_;
  ImpostazioniDisegno imp_;
  DxfLinee dxf_;
  PortaDxf* precedente_ = nullptr;
};

// Polygons are recorded in a fixed order: outline, polygon, quadrilateral. An outline colour of 0
// is replaced by 65535, which is also stored in the project and used for the quadrilateral; the
// polygon keeps its own 0.
TEST_F(ImportedStructure, FillsTheOutlineYellowByDefaultThenThePolygonAndTheQuadrilateral) {
  p_.PoligonoImportatoX = {0, 2, 4, 4};
  p_.PoligonoImportatoY = {0, 2, 2, 4};
  p_.MostraQuadrilateroImportato = 1;
  for (std::size_t i = 1; i <= 4; ++i) p_.QuadrilateroImportato[i] = {0, static_cast<float>(i), 1};
  Disegna();
  EXPECT_EQ(p_.ColoreOperaImportata, 65535);
  const auto poligoni = DiTipo(s_, Tipo::Poligono);
  ASSERT_EQ(poligoni.size(), 3u);
  // The draw-all transform: X = x / scale + offsetX.
  ASSERT_EQ(poligoni[0]->punti.size(), 3u);
  EXPECT_EQ(poligoni[0]->punti[1], (PuntoUtente{11, 0}));
  EXPECT_EQ(poligoni[0]->pennello.colore, 65535);
  EXPECT_EQ(poligoni[1]->pennello.colore, 0) << "polygon colour 0 fills black";
  EXPECT_EQ(poligoni[1]->punti[2], (PuntoUtente{3, 2}));
  EXPECT_EQ(poligoni[2]->punti.size(), 4u);
  EXPECT_EQ(poligoni[2]->pennello.colore, 65535);
  EXPECT_TRUE(DiTipo(s_, Tipo::Linea).empty()) << "guide lines only when asked";

  // A colour already chosen is used as it stands, and without the quadrilateral two fills remain.
  p_.ColoreOperaImportata = 16711680;
  p_.MostraQuadrilateroImportato = 0;
  s_.registro.clear();
  Disegna();
  EXPECT_EQ(DiTipo(s_, Tipo::Poligono).size(), 2u);
  EXPECT_EQ(DiTipo(s_, Tipo::Poligono)[0]->pennello.colore, 16711680);
}

// The vertices land on (6,0), (11,2.5) and (16,4). Each has a horizontal guide to the x of vertex
// 2 and a vertical one to its y: the first guide ends at (11,0), the last at (16,2.5). For vertex
// 2 itself both shrink to a point.
TEST_F(ImportedStructure, GuideLinesRunToTheNextToLastVertex) {
  p_.LineeGuidaOperaImportata = 1;
  p_.OperaImportataX = {0, 10, 20, 30};
  p_.OperaImportataY = {0, 0, 5, 8};
  Disegna();
  const auto linee = DiTipo(s_, Tipo::Linea);
  ASSERT_EQ(linee.size(), 6u) << "2n guide lines";
  int nulle = 0;
  for (const auto* l : linee) {
    EXPECT_EQ(l->penna.colore, kColoreFacciaPulsante);
    if (l->punti[0] == l->punti[1]) ++nulle;
  }
  EXPECT_EQ(nulle, 2) << "the two of vertex n - 1 have zero length";
  EXPECT_EQ(linee[0]->punti[1], (PuntoUtente{11, 0}));
  EXPECT_EQ(linee[5]->punti[1], (PuntoUtente{16, 2.5}));

  s_.registro.clear();
  Disegna(0, {0, 10}, {0, 3});
  EXPECT_TRUE(DiTipo(s_, Tipo::Linea).empty()) << "one vertex: no guide line";
}

// Polygon, quadrilateral and guide lines are all switched on, so the two recorded lines show that
// these reach just the surface. The outline runs (6,0), (11,0), (11,2.5) and isn't closed back to
// its start.
TEST_F(ImportedStructure, DxfGetsTheOpenOutlineOnLayerZeroAndNothingElse) {
  p_.PoligonoImportatoX = {0, 2, 4, 4};
  p_.PoligonoImportatoY = {0, 2, 2, 4};
  p_.MostraQuadrilateroImportato = 1;
  p_.LineeGuidaOperaImportata = 1;
  Disegna(-1);
  ASSERT_EQ(dxf_.linee.size(), 2u) << "n - 1 lines, no closing segment";
  for (const auto& l : dxf_.linee) {
    EXPECT_EQ(l.layer, "0");
    EXPECT_EQ(l.colore, 0);
  }
  EXPECT_EQ(dxf_.linee[1].x2, 11.0f);
  EXPECT_EQ(dxf_.linee[1].y2, 2.5f);
  EXPECT_EQ(dxf_.altro, 0);

  dxf_.linee.clear();
  Disegna(0);
  EXPECT_TRUE(dxf_.linee.empty()) << "no echo without the DXF flag";
  s_.registro.clear();
  // With the polygon emptied and the quadrilateral off, a recorded polygon could come from the
  // outline alone. Cutting the X array is enough to stop the polygon.
  Redim(p_.PoligonoImportatoX, 0);
  p_.MostraQuadrilateroImportato = 0;
  Disegna(-1, {0}, {0});
  EXPECT_TRUE(dxf_.linee.empty()) << "an empty outline writes nothing";
  EXPECT_TRUE(DiTipo(s_, Tipo::Poligono).empty());
}

TEST_F(ImportedStructure, TheDrawAllDrawsTheSecondOutlineAndLeavesTheStandardAlone) {
  auto& profilo = p_.ModelloSezione.LineeSezione[0];
  profilo.Vertici = {{}, {0.0f, 10.0f}, {50.0f, 10.0f}};
  profilo.NumeroVertici = 2;
  p_.ModoProgetto = kModoQLN;
  p_.ModelloSezione.IndiceNormativa = 5.0f;
  p_.OperaImportataBisX = {0, 30, 40, 40};
  p_.OperaImportataBisY = {0, 0, 0, 5};
  p_.PoligonoImportatoX = {0, 2, 4, 4};
  p_.PoligonoImportatoY = {0, 2, 2, 4};
  p_.MostraQuadrilateroImportato = 1;
  // With just this layer set, the polygons counted below come from the imported structure. It runs
  // once for the first outline, set in SetUp, and once for the second, with outline, polygon and
  // quadrilateral each time: 2 x 3 = 6.
  StratiSezione solo;
  solo.StrutturaImportata = DisegnaStrutturaImportata;
  DisegnaSezione(s_, p_, imp_, 0, 0, 0, 0, 1, solo);
  EXPECT_EQ(DiTipo(s_, Tipo::Poligono).size(), 6u) << "polygon and quadrilateral filled twice";
  EXPECT_EQ(p_.ModelloSezione.IndiceNormativa, 5.0f) << "the drawing never picks the standard";
}

}  // namespace
}  // namespace vardo

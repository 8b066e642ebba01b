/*
 * Checks what surrounds the section drawing: raster images with their edit handles, the elevation
 * scale at the side, and the band of progressive distances below. Each test fills the project,
 * calls one drawing function with a context from the fixture and reads the result back from a
 * recording surface; the DXF port tells what was echoed. Expected places are computed from the
 * fixed character size of that surface, so changing the fixture's scale or font changes nearly
 * every number here. Image tests write real bitmaps to a temporary directory.
 */
#include "render/cornice_sezione.h"

#include <map>
#include <string>
#include <vector>

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

// Reports itself open so that the echo is delivered, counts entities by kind and keeps each text
// with its rotation.
class DxfRegistrato : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float, float, float, float, int32_t) override { ++conta["LINE"]; }
  void Box(const std::string&, float, float, float, float, int32_t) override { ++conta["BOX"]; }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override {
    ++conta["ARC"];
  }
  void Cerchio(const std::string&, float, float, float) override { ++conta["CIRCLE"]; }
  void ExpTesto(const std::string&, const std::string& testo, float, float, float, float rotazione,
                int32_t, int32_t) override {
    ++conta["TEXT"];
    testi.push_back({testo, rotazione});
  }
  std::map<std::string, int> conta;
  std::vector<std::pair<std::string, float>> testi;
};

std::vector<const Primitiva*> DiTipo(const SuperficieRegistrazione& s, Tipo t) {
  std::vector<const Primitiva*> v;
  for (const auto& p : s.registro)
    if (p.tipo == t) v.push_back(&p);
  return v;
}

// A y-up world of 10 pixels per unit, (0, 0)-(80, 60); texts of 8 points: a character is
// 0.64 units wide, a line 1.28 high.
class CorniceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Scale(0, 60, 80, 0);
    precedente_ = InstallaDxfEsportazione(&dxf);
  }
  // The port is a member of the fixture, so the previous one has to be back in place before the
  // fixture goes away.
  void TearDown() override { InstallaDxfEsportazione(precedente_); }

  // The scale divides world coordinates: at 2, a world x of 10 is drawn at 5. The DXF flag is 0
  // unless a test wants the echo.
  ContestoDisegno Contesto(int16_t flagDxf = 0, float scala = 1.0f) {
    return ContestoDisegno{
        s, p, imp, -1, flagDxf, Trasformazione{0, 0, scala}, EcoDxf(flagDxf, 0.5f)};
  }
  // Writes a plain bitmap of the given pixel size and returns its path. The file lasts as long as
  // dir, that is, for one test.
  std::string Figura(const char* nome, int larghezza, int altezza) {
    QImage q(larghezza, altezza, QImage::Format_RGB32);
    q.fill(Qt::green);
    const std::string percorso = dir.filePath(nome).toStdString();
    EXPECT_TRUE(q.save(QString::fromStdString(percorso), "BMP"));
    return percorso;
  }
  RecordImmagineRaster Raster(const std::string& percorso, double x, double y, double w, double h) {
    RecordImmagineRaster r;
    r.Percorso = percorso;
    r.Ancoraggio = {x, y};
    r.Larghezza = w;
    r.Altezza = h;
    return r;
  }

  SuperficieRegistrazione s{800, 600};
  Progetto p;
  ImpostazioniDisegno imp;
  DxfRegistrato dxf;
  QTemporaryDir dir;

 private:
  PortaDxf* precedente_ = nullptr;
};

TEST_F(CorniceTest, AMissingPictureIsSkippedAndTheLaterImagesAreDrawn) {
  p.ImmaginiRaster.push_back(Raster(Figura("a.bmp", 4, 4), 1, 2, 10, 5));
  // This file is not created, so loading it fails; the images after it must still appear.
  p.ImmaginiRaster.push_back(Raster(dir.filePath("missing.bmp").toStdString(), 0, 0, 3, 3));
  p.ImmaginiRaster.push_back(Raster(Figura("c.bmp", 4, 4), 20, 30, 6, 4));
  ContestoDisegno c = Contesto();
  DisegnaImmaginiRaster(c, 0);
  const auto figure = DiTipo(s, Tipo::Immagine);
  ASSERT_EQ(figure.size(), 2u);
  // From the top-left corner downward: (x, y + height) to (x + width, y).
  EXPECT_EQ(figure[0]->punti[0], (PuntoUtente{1, 7}));
  EXPECT_EQ(figure[0]->punti[1], (PuntoUtente{11, 2}));
  EXPECT_EQ(figure[1]->punti[0], (PuntoUtente{20, 34}));
  // No frame is drawn in place of the missing picture.
  EXPECT_TRUE(DiTipo(s, Tipo::Riquadro).empty());
}

TEST_F(CorniceTest, AnUnsizedImageKeepsItsNaturalSizeInWorldUnitsWhateverTheSurface) {
  const std::string percorso = Figura("natural.bmp", 20, 10);
  p.ImmaginiRaster.push_back(Raster(percorso, 0, 0, 0, 0));
  ContestoDisegno c = Contesto();
  DisegnaImmaginiRaster(c, 0);
  // 20 by 10 pixels at 10 pixels per unit are 2 by 1 units. The draw writes them into the record,
  // which is number 1 because the list already holds a placeholder at index 0.
  EXPECT_DOUBLE_EQ(p.ImmaginiRaster[1].Larghezza, 2.0);
  EXPECT_DOUBLE_EQ(p.ImmaginiRaster[1].Altezza, 1.0);
  // The second draw finds a size already stored and must leave it alone.
  DisegnaImmaginiRaster(c, 0);
  EXPECT_DOUBLE_EQ(p.ImmaginiRaster[1].Larghezza, 2.0);

  // A page of 20 pixels per unit drawn at scale 2 shows the same world size and stores it.
  SuperficieRegistrazione pagina{800, 600};
  pagina.Scale(0, 30, 40, 0);
  Progetto q;
  q.ImmaginiRaster.push_back(Raster(percorso, 0, 0, 0, 0));
  // 20 pixels are 1 unit on a page of 20 pixels per unit, and scale 2 turns that into 2 world
  // units, the same as on screen.
  ContestoDisegno cp{pagina, q, imp, 0, 0, Trasformazione{0, 0, 2.0f}, EcoDxf()};
  DisegnaImmaginiRaster(cp, 0);
  EXPECT_NEAR(q.ImmaginiRaster[1].Larghezza, 2.0, 1e-9);
  EXPECT_NEAR(q.ImmaginiRaster[1].Altezza, 1.0, 1e-9);
}

TEST_F(CorniceTest, HandlesOnlyOnTheSelectedImageWithTheEditFlag) {
  const std::string percorso = Figura("h.bmp", 4, 4);
  p.ImmaginiRaster.push_back(Raster(percorso, 10, 10, 8, 4));
  p.ImmaginiRaster.push_back(Raster(percorso, 30, 10, 8, 4));
  p.ImmaginiRaster[1].Selezionata = kVero;
  for (const int16_t modifica : {int16_t{0}, int16_t{-1}}) {
    s.registro.clear();
    ContestoDisegno c = Contesto(0, 2.0f);
    DisegnaImmaginiRaster(c, modifica);
    const auto riquadri = DiTipo(s, Tipo::Riquadro);
    if (modifica == 0) {
      EXPECT_TRUE(riquadri.empty());
      continue;
    }
    // One outline and four handles. The second image is not selected; with its own handles the
    // count would be 10.
    ASSERT_EQ(riquadri.size(), 5u);
    EXPECT_EQ(riquadri[0]->penna.stile, StileTratto::Punto);
    EXPECT_FALSE(riquadri[0]->riempimento.presente);
    // World corners (10, 14) and (18, 10) halved by the scale.
    EXPECT_EQ(riquadri[0]->punti[0], (PuntoUtente{5, 7}));
    EXPECT_EQ(riquadri[0]->punti[1], (PuntoUtente{9, 5}));
    for (int k = 1; k <= 4; ++k) {
      EXPECT_TRUE(riquadri[k]->riempimento.presente);
      EXPECT_EQ(riquadri[k]->penna.stile, StileTratto::Continuo);
      // The handle side is divided by the scale too: 0.8 / 2 = 0.4.
      EXPECT_NEAR(riquadri[k]->punti[1].x - riquadri[k]->punti[0].x, 0.8 / 2.0, 1e-12);
    }
    // A handle is centred on its corner, so half its side, 0.2, takes its left edge to x 5.
    EXPECT_NEAR(riquadri[1]->punti[0].x + 0.2, 5.0, 1e-12);
  }
}

TEST_F(CorniceTest, ElevationScaleBandsAndLabels) {
  struct Caso {
    float basso, alto;
    int16_t lato;
    double base;
    int bande;
  };
  // Bands are 4 high and go one beyond the first that reaches the top: from 5 the fourth ends at
  // 21, already past 20, yet a fifth runs to 25.
  for (const Caso& k : {Caso{5, 20, 1, 5, 5}, Caso{5, 20, 0, 5, 5}, Caso{-3, 2, 1, -5, 3},
                        Caso{0.5f, 9, 0, -1, 4}}) {
    s.registro.clear();
    ContestoDisegno c = Contesto();
    DisegnaScalaQuote(c, 10, k.basso, k.alto, k.lato);
    const auto bande = DiTipo(s, Tipo::Riquadro);
    ASSERT_EQ(bande.size(), static_cast<std::size_t>(k.bande)) << k.basso;
    // The scale stands one unit outside the given x 10: at 9 on side 1, at 11 on side 0.
    const double x1 = k.lato == 1 ? 9.0 : 11.0;
    for (int i = 0; i < k.bande; ++i) {
      EXPECT_EQ(bande[i]->punti[0], (PuntoUtente{x1, k.base + 4 * i}));
      EXPECT_EQ(bande[i]->punti[1], (PuntoUtente{x1 + 0.5, k.base + 4 * (i + 1)}));
      // Filled and empty bands alternate, starting with an empty one.
      EXPECT_EQ(bande[i]->riempimento.presente, i % 2 == 1) << i;
    }
    const auto testi = DiTipo(s, Tipo::Testo);
    // Every band edge has a label, so there is one more label than there are bands.
    ASSERT_EQ(testi.size(), static_cast<std::size_t>(k.bande + 1));
    for (int i = 0; i <= k.bande; ++i) {
      const Primitiva& t = *testi[i];
      char atteso[32];
      std::snprintf(atteso, sizeof atteso, " %.2f", k.base + 4 * i);
      EXPECT_EQ(t.testo, atteso);
      // Centred on the band edge: half a line above it on this y-up surface.
      EXPECT_NEAR(t.punti[0].y, k.base + 4 * i + 0.64, 1e-9);
      // On side 1 the text ends one character before the band: " 5.00" has 5 characters and starts
      // at 9 - 0.64 * 6 = 5.16. On the other side it starts at the band's right edge.
      const double atteso_x = k.lato == 1 ? x1 - 0.64 * (t.testo.size() + 1) : x1 + 0.5;
      EXPECT_NEAR(t.punti[0].x, atteso_x, 1e-9) << t.testo;
    }
  }
  // The labels of 5 .. 25 of the first case.
  s.registro.clear();
  ContestoDisegno c = Contesto();
  DisegnaScalaQuote(c, 10, 5, 20, 1);
  EXPECT_EQ(DiTipo(s, Tipo::Testo).back()->testo, " 25.00");
  EXPECT_EQ(dxf.conta.size(), 0u);
}

// A profile and a water table with marked vertices. Index 0 of both lists is a placeholder that
// the vertex counts leave out, and the profile's vertex at x 20 is unmarked on purpose.
class Distances : public CorniceTest {
 protected:
  void SetUp() override {
    CorniceTest::SetUp();
    p.FinestraXMin = 0;
    p.FinestraXMax = 40;
    p.FinestraYMin = 10;
    auto& profilo = p.ModelloSezione.LineeSezione[0];
    profilo.Vertici = {{}, {10, 20, kVero}, {10.5f, 21, kVero}, {13, 22, kVero}, {20, 25, kFalso}};
    profilo.NumeroVertici = 4;
    p.ModelloSezione.FaldaCorrente.Vertici = {{}, {5, 18, kVero}};
    p.ModelloSezione.FaldaCorrente.NumeroVertici = 1;
  }
  // The three rotated numbers of each mark, left to right.
  std::vector<std::string> Numeri() const {
    std::vector<std::string> v;
    for (const Primitiva* t : DiTipo(s, Tipo::TestoRuotato)) v.push_back(t->testo);
    return v;
  }
};

TEST_F(Distances, NothingWithoutAMarkedVertex) {
  for (auto& v : p.ModelloSezione.LineeSezione[0].Vertici) v.Selezionato = kFalso;
  p.ModelloSezione.FaldaCorrente.Vertici[1].Selezionato = kFalso;
  // The DXF is switched on here so that an empty count proves that nothing was echoed either.
  ContestoDisegno c = Contesto(-1);
  DisegnaDistanzeProgressive(c);
  EXPECT_TRUE(s.registro.empty());
  EXPECT_TRUE(dxf.conta.empty());
}

TEST_F(Distances, ACloseMarkIsSkippedAndTheNextPartialStartsAtIt) {
  ContestoDisegno c = Contesto();
  DisegnaDistanzeProgressive(c);
  // Sorted: 5 (water table), 10, 10.5 (0.5 from 10, under the width of "A": no mark), 13.
  EXPECT_EQ(Numeri(), (std::vector<std::string>{"18.00", "0.00", "0.00", "20.00", "5.00", "5.00",
                                                "22.00", "2.50", "8.00"}));
  const auto linee = DiTipo(s, Tipo::Linea);
  ASSERT_EQ(linee.size(), 5u);  // two dividers, three marks
  // The band starts 1.28 below the window's bottom, at 10 - 1.28 = 8.72, and each of its three
  // rows is seven characters high, 4.48.
  const double a = 2 * 0.64, r = 7 * 0.64, yTop = 10 - a;
  EXPECT_EQ(linee[2]->penna.stile, StileTratto::TrattoPunto);
  EXPECT_EQ(linee[2]->punti[0], (PuntoUtente{5, 18}));
  EXPECT_NEAR(linee[2]->punti[1].y, yTop, 1e-9);
  const auto rotati = DiTipo(s, Tipo::TestoRuotato);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(rotati[k]->angolo, 90);
    EXPECT_EQ(rotati[k]->allineamento, 2);
    EXPECT_NEAR(rotati[k]->punti[0].y, yTop - (k + 1) * r, 1e-9);
  }
  const auto box = DiTipo(s, Tipo::Riquadro);
  ASSERT_EQ(box.size(), 1u);
  // The caption column is 1.2 times 21 characters wide, 16.128, and lies left of the window; a
  // quarter of it is added on the right, which puts that edge at 44.032.
  const double cc = 1.2 * 0.64 * 21;
  EXPECT_NEAR(box[0]->punti[0].x, -cc, 1e-9);
  EXPECT_NEAR(box[0]->punti[1].x, 40 + 0.25 * cc, 1e-9);
  EXPECT_NEAR(box[0]->punti[1].y, yTop - 3 * r, 1e-9);
  // The marks use a dash-dot pen; the surface must have its solid style back for whatever is drawn
  // next.
  EXPECT_EQ(s.DrawStyle, StileTratto::Continuo);
}

TEST_F(Distances, TheDxfHoldsTheBandCaptionsAndEveryMark) {
  ContestoDisegno c = Contesto(-1);
  DisegnaDistanzeProgressive(c);
  EXPECT_EQ(dxf.conta["BOX"], 1);
  EXPECT_EQ(dxf.conta["LINE"], 2 + 3);
  // Three row captions and three numbers for each of the three marks.
  EXPECT_EQ(dxf.conta["TEXT"], 3 + 3 * 3);
  // The captions are written before the numbers and stay horizontal; the rest is turned by 90
  // degrees.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(dxf.testi[k].second, 0.0f);
  for (std::size_t k = 3; k < dxf.testi.size(); ++k) EXPECT_EQ(dxf.testi[k].second, 90.0f);
  EXPECT_EQ(dxf.testi.back().first, "8.00");
}

}  // namespace
}  // namespace vardo

/*
 * Checks the fill, text size and grid routines in two ways: by pixels of a QImage surface where
 * the look matters, and by recorded primitives where the calls matter. Mattone computes the
 * expected brick pattern without loading the bitmap, so a wrong tile origin or a stretched tile
 * shows up as a pixel mismatch. SuperficieStampante sends the same calls down the printer path.
 * Polygons are passed as arrays that count from 1, which Poligono builds, and pixel colours are
 * compared without their alpha byte.
 */
#include "render/riempimenti.h"

#include <fstream>

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"
#include "platform/superficie_qimage.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

const std::string kMattoni = std::string(VARDO_TEST_DATA) + "/mattoni.bmp";

// The 16 x 16 picture of tests/data/mattoni.bmp: courses of bricks, mortar on rows 0 and 8 and
// on column 0 of the upper course and column 8 of the lower one.
QRgb Mattone(int x, int y) {
  // Adding 16 before the second % brings negative coordinates into 0 to 15, because % keeps the
  // sign of its left operand: -1 gives 15.
  x = ((x % 16) + 16) % 16;
  y = ((y % 16) + 16) % 16;
  // In rows 1 to 7 the upright joint is at column 0, in rows 9 to 15 at column 8, so the courses
  // are offset by half a tile.
  const bool malta = y % 8 == 0 || (y < 8 && x == 0) || (y > 8 && x == 8);
  // qRgb sets alpha to 255; the mask drops it so that the value compares with what Pixel returns.
  return malta ? qRgb(230, 225, 210) & 0xFFFFFFu : qRgb(178, 84, 52) & 0xFFFFFFu;
}

QRgb Pixel(SuperficieQImage& s, int x, int y) { return s.Immagine().pixel(x, y) & 0xFFFFFFu; }
// Goes through the components because Colore and QRgb do not share a byte order: pure red is 255
// in the first and 0xFF0000 in the second.
QRgb Rgb(Colore c) {
  const auto k = Componenti(c);
  return qRgb(k.r, k.g, k.b) & 0xFFFFFFu;
}
constexpr QRgb kBianco = 0xFFFFFFu;

// x and y arrays from 1 of a polygon.
struct Poligono {
  // Index 0 holds a filler, so that the first vertex lands on index 1.
  std::vector<double> x{0.0};
  std::vector<double> y{0.0};
  Poligono(std::initializer_list<PuntoUtente> v) {
    for (const auto& p : v) {
      x.push_back(p.x);
      y.push_back(p.y);
    }
  }
};
const Poligono kQuadrato{{10, 10}, {50, 10}, {50, 50}, {10, 50}};

// Draws into an image like its base but reports itself as a printer, so the printer branch of the
// fill can be checked pixel by pixel.
class SuperficieStampante : public SuperficieQImage {
 public:
  using SuperficieQImage::SuperficieQImage;
  bool EStampante() const override { return true; }
};

TEST(RiempiPoligonoStile, MaskTintsWhatLiesBeneathInsteadOfHidingIt) {
  const Colore sotto = RGB(200, 100, 50);
  struct Caso {
    Colore riempimento;
    int16_t maschera;
    QRgb atteso;
  };
  // With maschera at -1 the fill acts per channel: 255 keeps what lies beneath and 0 clears it, so
  // (255, 0, 255) over (200, 100, 50) gives (200, 0, 50). With 0 the fill covers what was there.
  const Caso casi[] = {{RGB(255, 255, 255), -1, Rgb(sotto)},
                       {RGB(0, 0, 0), -1, 0u},
                       {RGB(255, 0, 255), -1, Rgb(RGB(200, 0, 50))},
                       {RGB(255, 255, 255), 0, kBianco}};
  for (const auto& c : casi) {
    SuperficieQImage s(60, 60);
    s.Line(0, 0, 59, 59, sotto, ModoLinea::RiquadroPieno);
    RiempiPoligonoStile(s, kQuadrato.x, kQuadrato.y, c.riempimento, RGB(0, 0, 255),
                        kRiempimentoSolido, "", 0, c.maschera);
    EXPECT_EQ(Pixel(s, 30, 30), c.atteso) << std::hex << c.riempimento << " " << c.maschera;
    EXPECT_EQ(Pixel(s, 55, 55), Rgb(sotto)) << "outside the polygon";
  }
}

TEST(RiempiPoligonoStile, AnUnknownFillTypeOutlinesWithTheSurfacesOwnFillInside) {
  for (const int16_t stile : {kFillSolido, kFillTrasparente}) {
    SuperficieQImage s(60, 60);
    s.FillStyle = stile;
    s.FillColor = RGB(0, 160, 0);
    // The red passed as fill colour is not used for type 3; FillStyle and FillColor, set just
    // above, decide the inside.
    RiempiPoligonoStile(s, kQuadrato.x, kQuadrato.y, RGB(255, 0, 0), RGB(0, 0, 255), 3, "", 0, 0);
    EXPECT_EQ(Pixel(s, 30, 30), stile == kFillSolido ? Rgb(RGB(0, 160, 0)) : kBianco);
    EXPECT_EQ(Pixel(s, 10, 30), Rgb(RGB(0, 0, 255))) << "outline in the border colour";
  }
}

TEST(RiempiPoligonoStile, PatternRepeatsThePictureFromTheDeviceOrigin) {
  SuperficieQImage s(80, 80);
  const Poligono p{{5, 5}, {69, 5}, {69, 69}, {5, 69}};
  RiempiPoligonoStile(s, p.x, p.y, RGB(255, 0, 0), 0, kRiempimentoImmagine, kMattoni, 0, 0);
  // Sampling starts at 7 to stay clear of the outline at 5. The steps 3 and 5 share no factor with
  // 16, so successive samples hit different rows and columns of the tile. Expecting Mattone(x, y)
  // and not Mattone(x - 5, y - 5) ties the pattern to the device and not to the polygon.
  for (int y = 7; y < 68; y += 3) {
    for (int x = 7; x < 68; x += 5) {
      ASSERT_EQ(Pixel(s, x, y), Mattone(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(Pixel(s, 5, 30), 0u) << "outline";
}

TEST(RiempiPoligonoStile, APatternFileThatGivesNoPictureFillsWithTheFillColour) {
  QTemporaryDir cartella;
  const std::string testo = cartella.filePath("not-a-picture.bmp").toStdString();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // fill opens the file.
  std::ofstream(testo) << "plain text";
  for (const std::string& file : {testo, cartella.filePath("missing.bmp").toStdString()}) {
    SuperficieQImage s(60, 60);
    RiempiPoligonoStile(s, kQuadrato.x, kQuadrato.y, RGB(255, 0, 0), RGB(0, 0, 255),
                        kRiempimentoImmagine, file, 0, 0);
    EXPECT_EQ(Pixel(s, 30, 30), Rgb(RGB(255, 0, 0))) << file;
    EXPECT_EQ(Pixel(s, 10, 30), Rgb(RGB(0, 0, 255))) << file;
  }
}

TEST(RiempiPoligonoStile, OnThePrinterThePictureIsTiledInsideThePolygonAndOutlinedInBlack) {
  // World units, y up: the triangle's corners are device pixels (10, 10), (90, 10), (10, 90).
  SuperficieStampante s(100, 100);
  s.Scale(0, 100, 100, 0);
  const UnitaScala modo = s.ScaleMode();
  const ScalaUtente mappa = s.Scala();
  const Poligono triangolo{{10, 90}, {90, 90}, {10, 10}};
  s.DrawWidth = 1;
  RiempiPoligonoStile(s, triangolo.x, triangolo.y, RGB(0, 0, 255), RGB(255, 0, 0),
                      kRiempimentoImmagine, kMattoni, 0, -1);
  // Tiles start at the polygon's top-left device corner.
  for (const auto& [x, y] : {std::pair{20, 20}, {33, 14}, {15, 60}, {45, 40}}) {
    // The points lie inside the slanted side x + y = 100. With the tile origin at (10, 10), pixel
    // (20, 20) shows tile pixel (10, 10).
    EXPECT_EQ(Pixel(s, x, y), Mattone(x - 10, y - 10)) << x << "," << y;
  }
  EXPECT_EQ(Pixel(s, 80, 80), kBianco) << "inside the bounding box, outside the polygon";
  EXPECT_EQ(Pixel(s, 50, 10), 0u) << "black outline whatever the border colour";
  EXPECT_EQ(Pixel(s, 10, 50), 0u);
  // The surface gets back its user system and loses the clip.
  EXPECT_EQ(s.ScaleMode(), modo);
  EXPECT_EQ(s.Scala(), mappa);
  // x 95 lies to the right of the triangle and its bounding box, so the line would not appear if
  // the clip were still set.
  s.Line(95, 0, 95, 99, RGB(0, 0, 255));
  EXPECT_EQ(Pixel(s, 95, 5), Rgb(RGB(0, 0, 255)));

  // On the printer a missing picture leaves the inside blank, whereas the screen path falls back
  // to the fill colour.
  SuperficieStampante senzaFile(100, 100);
  senzaFile.Scale(0, 100, 100, 0);
  RiempiPoligonoStile(senzaFile, triangolo.x, triangolo.y, RGB(0, 0, 255), RGB(255, 0, 0),
                      kRiempimentoImmagine, "/no/such/picture.bmp", 0, 0);
  EXPECT_EQ(Pixel(senzaFile, 20, 20), kBianco);
  EXPECT_EQ(Pixel(senzaFile, 50, 10), 0u) << "outlined even without the picture";
}

TEST(RiempiPoligonoStile, AnArrayWithNoVertexDrawsNothing) {
  SuperficieRegistrazione s;
  RiempiPoligonoStile(s, {0.0}, {0.0}, 0, 0, kRiempimentoSolido, "", 0, 0);
  RiempiPoligonoBitmapStampante(s, {0.0}, {0.0}, kMattoni);
  EXPECT_TRUE(s.registro.empty());
}

TEST(RiempiPoligonoGDI, PointZeroIsLeftOutAndTheHatchIsBackwardDiagonal) {
  const std::vector<Punto> punti{{99, 99}, {1, 1}, {5, 1}, {5, 4}};
  struct Caso {
    int16_t tratteggio;
    Pennello::Tipo tipo;
  };
  for (const Caso c : {Caso{-1, Pennello::Tipo::Tratteggio}, Caso{0, Pennello::Tipo::Solido}}) {
    SuperficieRegistrazione s;
    // The two calls together must leave one record: the second polygon has a point at index 0 and
    // nothing after it.
    RiempiPoligonoBlocco(s, punti, RGB(10, 20, 30), c.tratteggio);
    RiempiPoligonoGDI(s, {{1, 1}}, RGB(10, 20, 30), c.tratteggio);  // upper bound 0
    ASSERT_EQ(s.registro.size(), 1u);
    const auto& r = s.registro[0];
    EXPECT_EQ(r.punti, (std::vector<PuntoUtente>{{1, 1}, {5, 1}, {5, 4}}));
    EXPECT_EQ(r.pennello.tipo, c.tipo);
    if (c.tipo == Pennello::Tipo::Tratteggio) {
      EXPECT_EQ(r.pennello.stileTratteggio, 3);
    }
    EXPECT_EQ(r.pennello.colore, RGB(10, 20, 30));
    EXPECT_FALSE(r.bordo.has_value()) << "drawn with the surface's current pen";
  }
}

TEST(RiempiRettangoloImmagine, TheLastColumnAndRowShowTheCroppedPictureNotAStretchedOne) {
  // World = pixels, y up: the rectangle's top-left corner (10, 90) is device pixel (10, 10).
  SuperficieQImage s(60, 100);
  s.Scale(0, 100, 60, 0);
  const QImage q(QString::fromStdString(kMattoni));
  ASSERT_FALSE(q.isNull());
  // The rectangle is 35 x 40 pixels: two whole tiles and 3 columns across, two whole tiles and 8
  // rows down. The last argument 0 leaves out the outline, so the bricks reach the edge.
  RiempiRettangoloImmagine(s, 10, 90, 45, 50, DaQImage(q), 0);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      // The right and bottom edges are exclusive: columns 10 to 44 and rows 10 to 49 are filled.
      const bool dentro = x >= 10 && x < 45 && y >= 10 && y < 50;
      ASSERT_EQ(Pixel(s, x, y), dentro ? Mattone(x - 10, y - 10) : kBianco) << x << "," << y;
    }
  }
}

TEST(RiempiRettangoloImmagine, ARowOfAHundredthOrLessIsLeftOut) {
  // 100 pixels a unit, y up; the 16-pixel picture is 0.16 units a side.
  Immagine figura{16, 16, std::vector<uint32_t>(256, 0xFF000000u)};
  struct Caso {
    double resto;
    std::size_t tile;
  };
  for (const Caso c : {Caso{0.005, 2}, Caso{0.02, 3}, Caso{0.0, 2}}) {
    SuperficieRegistrazione s(1000, 1000);
    s.Scale(0, 10, 10, 0);
    // One tile wide and two tiles plus resto high. A rest of 0.02 gives a third row and 0.005 does
    // not; the 0.0 case shows that rounding in 1 + 0.32 adds no sliver.
    RiempiRettangoloImmagine(s, 1, 1 + 0.32 + c.resto, 1.16, 1, figura, -1);
    std::size_t tile = 0;
    for (const auto& r : s.registro) tile += r.tipo == Tipo::Immagine;
    EXPECT_EQ(tile, c.tile) << c.resto;
    ASSERT_FALSE(s.registro.empty());
    EXPECT_EQ(s.registro.back().tipo, Tipo::Riquadro) << "outline last";
  }
}

TEST(DisegnaLineaRiquadro, ModeIsUpperCasedInTheCallersTextAndPicksThePrimitive) {
  struct Caso {
    std::string modo;
    std::string dopo;
    Tipo tipo;
    bool pieno;
  };
  // Just the exact texts B and BF choose a rectangle, the F filling it; BX falls back to a line.
  const Caso casi[] = {{"bf", "BF", Tipo::Riquadro, true},
                       {"b", "B", Tipo::Riquadro, false},
                       {"", "", Tipo::Linea, false},
                       {"bx", "BX", Tipo::Linea, false}};
  for (const auto& c : casi) {
    SuperficieRegistrazione s;
    // The routine writes into the string it is given, so it gets a copy of the constant case.
    std::string modo = c.modo;
    // The last argument divides the coordinates: 2, 4, 6, 8 become (1, 2) and (3, 4).
    DisegnaLineaRiquadro(s, 2, 4, 6, 8, RGB(1, 2, 3), modo, 2);
    EXPECT_EQ(modo, c.dopo);
    ASSERT_EQ(s.registro.size(), 1u);
    const auto& r = s.registro[0];
    EXPECT_EQ(r.tipo, c.tipo) << c.modo;
    EXPECT_EQ(r.punti, (std::vector<PuntoUtente>{{1, 2}, {3, 4}}));
    EXPECT_EQ(r.penna.colore, RGB(1, 2, 3));
    if (c.tipo == Tipo::Riquadro) {
      EXPECT_EQ(r.riempimento.presente, c.pieno) << c.modo;
    }
  }
}

TEST(DimensioneTestoDaAltezza, PointsOfAnUpwardHeightWithinTwoToFifty) {
  SuperficieRegistrazione su(100, 100);
  su.Scale(0, 100, 100, 0);  // a pixel a unit, y up: 16 units = 16 px = 12 points
  const SuperficieRegistrazione giu(100, 100);
  struct Caso {
    const SuperficieDisegno* s;
    double altezza;
    double punti;
  };
  // At 0.75 points a pixel 66 gives 49.5, while 67 would give 50.25 and is cut to 50. The sign
  // counts with the direction of y: -16 gives the minimum 2 on the y-up surface but 12 on the
  // y-down one. Not a number ends at 2 as well.
  const Caso casi[] = {{&su, 0, 2},     {&su, 16, 12},         {&su, 1, 2},   {&su, 66.0, 49.5},
                       {&su, 67.0, 50}, {&su, 1000, 50},       {&su, -16, 2}, {&giu, 16, 2},
                       {&giu, -16, 12}, {&su, std::nan(""), 2}};
  for (const auto& c : casi) {
    EXPECT_DOUBLE_EQ(DimensioneTestoDaAltezza(*c.s, c.altezza), c.punti) << c.altezza;
  }
}

TEST(DisegnaBandeGriglia, BandsTwoStepsApartAndLinesOverBoundsPushedToWholeSteps) {
  SuperficieRegistrazione s;
  // With a step of 5 the bound 12 moves out to 15. The bands are one step wide, start at 0 and 10
  // and run over the full height; vertical lines are recorded before horizontal ones.
  DisegnaBandeGriglia(s, 0, 12, 0, 12, 5, 5, 1);
  std::vector<std::vector<PuntoUtente>> bande, linee;
  for (const auto& r : s.registro) {
    if (r.tipo == Tipo::Riquadro) {
      EXPECT_TRUE(r.riempimento.presente);
      EXPECT_EQ(r.penna.colore, kColoreBandaGriglia);
      bande.push_back(r.punti);
    } else {
      ASSERT_EQ(r.tipo, Tipo::Linea);
      EXPECT_EQ(r.penna.colore, kColoreLineaGriglia);
      linee.push_back(r.punti);
    }
  }
  using V = std::vector<std::vector<PuntoUtente>>;
  EXPECT_EQ(bande, (V{{{0, 0}, {5, 15}}, {{10, 0}, {15, 15}}}));
  EXPECT_EQ(linee, (V{{{0, 0}, {0, 15}},
                      {{5, 0}, {5, 15}},
                      {{10, 0}, {10, 15}},
                      {{15, 0}, {15, 15}},
                      {{0, 0}, {15, 0}},
                      {{0, 5}, {15, 5}},
                      {{0, 10}, {15, 10}},
                      {{0, 15}, {15, 15}}}));

  SuperficieRegistrazione fine;
  // A step of 0.01 on one axis is enough to stop the whole drawing, including the bands and the
  // lines of the other axis.
  DisegnaBandeGriglia(fine, 0, 12, 0, 12, 0.01, 5, 1);
  DisegnaBandeGriglia(fine, 0, 12, 0, 12, 5, 0.01, 1);
  SuperficieRegistrazione stampante;
  stampante.ImpostaStampante(true);
  DisegnaBandeGriglia(stampante, 0, 12, 0, 12, 5, 5, 1);
  EXPECT_TRUE(fine.registro.empty());
  EXPECT_TRUE(stampante.registro.empty());
}

}  // namespace
}  // namespace vardo

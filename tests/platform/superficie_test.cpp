/*
 * Checks the drawing surface from two sides: tests that paint into an in-memory image and read
 * pixels back, and tests that compare the list of primitives a recording surface keeps. The image
 * tests mostly share a fixture whose scale points y upward, so world (x, y) falls on pixel (2x,
 * 100 - 2y) and expected pixels can be worked out. Scale, pen, fill, draw mode, clip and current
 * point stay set between calls, so the order of statements inside a test matters.
 */
#include <cmath>
#include <numbers>

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "model/superficie_disegno.h"
#include "model/superficie_registrazione.h"
#include "platform/superficie_qimage.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

QRgb Pixel(SuperficieQImage& s, int x, int y) { return s.Immagine().pixel(x, y) & 0xFFFFFFu; }
QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b) & 0xFFFFFFu; }
constexpr QRgb kBianco = 0xFFFFFFu;

// 200 x 100 pixels over the world 0..100 x 0..50, y up: two pixels a unit.
class YUpSurface : public ::testing::Test {
 protected:
  // Top (50) is larger than bottom (0), which turns the y axis upward: world (10, 10) is pixel
  // (20, 80), since (50 - 10) * 2 = 80.
  YUpSurface() : s(200, 100) { s.Scale(0, 50, 100, 0); }
  SuperficieQImage s;
};

TEST(UserMap, WorldPointsRoundTripThroughPixelsOnEveryKindOfWindow) {
  struct Caso {
    const char* nome;
    double x1, y1, x2, y2;  // Scale corners: top-left, bottom-right
    int w, h;
    double px, py;  // pixel expected for the world point (xm, ym)
    double xm, ym;
  };
  // In "not square" the axes have different factors: 400 pixels over 40 units give 10 a unit, 100
  // over 40 give 2.5. The point (10, 10) is then at x = (10 + 10) * 10 = 200 and y = (20 - 10) *
  // 2.5 = 25.
  const Caso casi[] = {
      {"y up", 0, 50, 100, 0, 200, 100, 20, 80, 10, 10},
      {"y down", 0, 0, 100, 50, 200, 100, 20, 20, 10, 10},
      {"not square", -10, 20, 30, -20, 400, 100, 200, 25, 10, 10},
      {"negative world", -100, -10, -50, -60, 100, 100, 0, 0, -100, -10},
  };
  for (const auto& c : casi) {
    SuperficieQImage s(c.w, c.h);
    s.Scale(c.x1, c.y1, c.x2, c.y2);
    const ScalaUtente& m = s.Scala();
    EXPECT_DOUBLE_EQ(m.XInPixel(c.xm), c.px) << c.nome;
    EXPECT_DOUBLE_EQ(m.YInPixel(c.ym), c.py) << c.nome;
    EXPECT_DOUBLE_EQ(m.XDaPixel(m.XInPixel(c.xm)), c.xm) << c.nome;
    EXPECT_DOUBLE_EQ(m.YDaPixel(m.YInPixel(c.ym)), c.ym) << c.nome;
    // The device's top-left corner is the user system's (left, top).
    EXPECT_DOUBLE_EQ(m.XDaPixel(0), c.x1) << c.nome;
    EXPECT_DOUBLE_EQ(m.YDaPixel(0), c.y1) << c.nome;
    EXPECT_DOUBLE_EQ(m.XDaPixel(c.w), c.x2) << c.nome;
    EXPECT_DOUBLE_EQ(m.YDaPixel(c.h), c.y2) << c.nome;
  }
}

TEST_F(YUpSurface, LengthsConvertBetweenUnitsSignedAsTheAxes) {
  EXPECT_DOUBLE_EQ(s.ScaleX(10, UnitaScala::Utente, UnitaScala::Pixel), 20);
  // A length keeps the direction of its axis: 10 units up are 20 pixels toward row 0, hence the
  // minus. In points that is -20 * 72 / 96 = -15.
  EXPECT_DOUBLE_EQ(s.ScaleY(10, UnitaScala::Utente, UnitaScala::Pixel), -20);
  EXPECT_DOUBLE_EQ(s.ScaleY(10, UnitaScala::Utente, UnitaScala::Punti), -15);  // 96 dpi
  EXPECT_DOUBLE_EQ(s.ScaleX(2540, UnitaScala::Himetric, UnitaScala::Pixel), 96);
  EXPECT_DOUBLE_EQ(s.ScaleX(96, UnitaScala::Pixel, UnitaScala::Utente), 48);

  s.SetScaleMode(UnitaScala::Pixel);
  EXPECT_DOUBLE_EQ(s.ScaleLeft(), 0);
  EXPECT_DOUBLE_EQ(s.ScaleTop(), 0);
  EXPECT_DOUBLE_EQ(s.ScaleWidth(), 200);
  EXPECT_DOUBLE_EQ(s.ScaleHeight(), 100);
  s.SetScaleTop(5);  // setting an edge returns to a user system
  EXPECT_EQ(s.ScaleMode(), UnitaScala::Utente);
}

TEST(Colori, SystemColoursComeFromTheFixedTableNotFromTheirBits) {
  EXPECT_EQ(Componenti(RGB(1, 2, 3)), (ComponentiColore{1, 2, 3}));
  EXPECT_EQ(Componenti(kColoreSistema), (ComponentiColore{200, 200, 200}));      // scroll bar
  EXPECT_EQ(Componenti(kColoreSistema | 5), (ComponentiColore{255, 255, 255}));  // window
  // Index 0xFF comes out black. The XOR test below depends on it for a line that must change
  // nothing.
  EXPECT_EQ(Componenti(kColoreSistema | 0xFF), (ComponentiColore{0, 0, 0}));
}

TEST_F(YUpSurface, MaskFillTintsWhatLiesBeneathInsteadOfHidingIt) {
  s.Line(0, 50, 100, 0, RGB(100, 150, 200), ModoLinea::RiquadroPieno);
  const std::vector<PuntoUtente> quadrato{{10, 10}, {40, 10}, {40, 40}, {10, 40}};

  // Masking ANDs each channel with what is on the image. White is all ones and leaves (100, 150,
  // 200) as it was, black is all zeros and clears it. Pixel (50, 50) is world (25, 25), inside the
  // square.
  s.RiempiPoligono(quadrato, RGB(255, 255, 255), {Pennello::Tipo::Solido, RGB(255, 255, 255)},
                   true);
  EXPECT_EQ(Pixel(s, 50, 50), Rgb(100, 150, 200));

  s.RiempiPoligono(quadrato, RGB(0, 0, 0), {Pennello::Tipo::Solido, RGB(0, 0, 0)}, true);
  EXPECT_EQ(Pixel(s, 50, 50), Rgb(0, 0, 0));

  // A light blue tints: each channel is the AND of the two.
  s.Line(0, 50, 100, 0, RGB(0xF0, 0x0F, 0xFF), ModoLinea::RiquadroPieno);
  // Worked by channel: 0xF0 & 135 = 128, 0x0F & 206 = 14, 0xFF & 250 = 250.
  s.RiempiPoligono(quadrato, {}, {Pennello::Tipo::Solido, RGB(135, 206, 250)}, true);
  EXPECT_EQ(Pixel(s, 50, 50), Rgb(0xF0 & 135, 0x0F & 206, 0xFF & 250));
  // Without the mask the fill hides what is there.
  s.RiempiPoligono(quadrato, {}, {Pennello::Tipo::Solido, RGB(135, 206, 250)}, false);
  EXPECT_EQ(Pixel(s, 50, 50), Rgb(135, 206, 250));
}

TEST_F(YUpSurface, XorFiguresDrawnTwiceLeaveThePixelsAsTheyWere) {
  s.Line(20, 40, 60, 10, RGB(200, 0, 0), ModoLinea::RiquadroPieno);
  s.PSet(70, 20, RGB(0, 0, 255));
  const QImage prima = s.Immagine().copy();

  s.DrawMode = ModoDisegno::XorPen;
  s.DrawStyle = StileTratto::Punto;
  // XOR with the same value a second time restores the pixel. That needs both passes to touch
  // exactly the same pixels, so the dotted pen must place its dots alike in each.
  for (int volta = 0; volta < 2; ++volta) {
    s.Line(5, 45, 90, 5, kColoreSistema | 0xFF);  // any colour: black XOR changes nothing
    s.Line(5, 45, 90, 5, RGB(192, 192, 192), ModoLinea::Riquadro);
    s.Line(5, 5, 95, 45, RGB(192, 192, 192));
    s.Circle(50, 25, 15, RGB(192, 192, 192));
    if (volta == 0) {
      // Pixel (10, 10) is the box corner at world (5, 45): 0xFF ^ 0xC0 = 0x3F. A corner where two
      // sides both painted would cancel itself and stay white.
      EXPECT_EQ(Pixel(s, 10, 10), Rgb(0x3F, 0x3F, 0x3F));  // white XOR light grey
      // Rules out a pass that draws nothing, for which the final comparison would succeed too.
      EXPECT_NE(s.Immagine(), prima);
    }
  }
  EXPECT_EQ(s.Immagine(), prima);

  // Invert twice as well.
  s.DrawMode = ModoDisegno::Inverti;
  s.DrawStyle = StileTratto::Continuo;
  s.Line(10, 10, 80, 40, {}, ModoLinea::Riquadro);
  EXPECT_EQ(Pixel(s, 20, 20), Rgb(0, 0, 0));
  s.Line(10, 10, 80, 40, {}, ModoLinea::Riquadro);
  EXPECT_EQ(s.Immagine(), prima);
}

TEST_F(YUpSurface, AQuarterArcFromZeroToNinetyDegreesLiesUpAndRightOfItsCentre) {
  s.Circle(50, 25, 20, RGB(0, 0, 0), 0.0, std::numbers::pi / 2);
  const int cx = 100, cy = 50, r = 40;  // the centre in pixels, the radius
  int disegnati = 0;
  const QImage& img = s.Immagine();
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if ((img.pixel(x, y) & 0xFFFFFFu) == kBianco) continue;
      ++disegnati;
      // The arc has to stay right of and above the centre, with one pixel of slack for rounding.
      // The other three quarters would break one of these bounds.
      EXPECT_GE(x, cx - 1) << x << "," << y;
      EXPECT_LE(y, cy + 1) << x << "," << y;
    }
  }
  // A quarter of radius 40 is about 63 pixels long (40 * pi / 2). The loop alone would pass on an
  // empty image, so a minimum count is needed.
  EXPECT_GT(disegnati, 40);
  // Both ends of the quarter are drawn, to a pixel: straight right and straight up.
  const auto vicino = [&](int x0, int y0) {
    for (int y = y0 - 1; y <= y0 + 1; ++y)
      for (int x = x0 - 1; x <= x0 + 1; ++x)
        if (Pixel(s, x, y) != kBianco) return true;
    return false;
  };
  EXPECT_TRUE(vicino(cx + r, cy));
  EXPECT_TRUE(vicino(cx, cy - r));
}

TEST_F(YUpSurface, ADashedPenWiderThanOnePixelIsSolid) {
  const auto buchi = [&](int riga) {
    int n = 0;
    for (int x = 20; x < 180; ++x) n += Pixel(s, x, riga) == kBianco ? 1 : 0;
    return n;
  };
  s.DrawStyle = StileTratto::Tratteggio;
  s.Line(5, 40, 95, 40, RGB(0, 0, 0));  // row 20
  EXPECT_GT(buchi(20), 0);              // one pixel wide: dashed

  s.DrawWidth = 2;
  s.Line(5, 20, 95, 20, RGB(0, 0, 0));  // row 60
  EXPECT_EQ(buchi(60), 0);
}

TEST_F(YUpSurface, TextMeasuresAreSignedAsTheAxes) {
  s.FontSize = 12;
  const double h = s.TextHeight("Ag");
  EXPECT_LT(h, 0);
  EXPECT_GT(s.TextWidth("Ag"), 0);

  // Both scales give two pixels a unit, so the height keeps its size and loses its sign.
  s.Scale(0, 0, 100, 50);  // the same surface with y down
  EXPECT_DOUBLE_EQ(s.TextHeight("Ag"), -h);

  // Print moves to the next line, downward on the screen either way.
  s.Scale(0, 50, 100, 0);
  s.CurrentX = 30;
  s.CurrentY = 40;
  s.Print("Ag");
  EXPECT_DOUBLE_EQ(s.CurrentX, 0);
  // h is negative here, so adding it lowers CurrentY. CurrentX returns to 0, the left edge, and
  // not to the 30 where the text started.
  EXPECT_DOUBLE_EQ(s.CurrentY, 40 + h);
}

TEST_F(YUpSurface, AClipPolygonKeepsAFillInsideIt) {
  // The clip is given in world units and covers pixels 20..60 x 40..80. The fill after it spans
  // the whole surface, so a pixel that stays white was held back by the clip.
  s.ImpostaClipPoligono({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
  s.RiempiPoligono({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, RGB(255, 0, 0),
                   {Pennello::Tipo::Solido, RGB(255, 0, 0)}, false);
  EXPECT_EQ(Pixel(s, 40, 60), Rgb(255, 0, 0));  // inside (20, 20)
  EXPECT_EQ(Pixel(s, 100, 60), kBianco);        // (50, 20) is outside
  EXPECT_EQ(Pixel(s, 40, 20), kBianco);         // (20, 40) too

  // The clip holds across paintings of the image, until it is removed.
  (void)s.Immagine();
  s.Line(0, 50, 100, 0, RGB(0, 0, 255), ModoLinea::RiquadroPieno);
  EXPECT_EQ(Pixel(s, 100, 60), kBianco);
  s.RimuoviClip();
  s.Line(0, 50, 100, 0, RGB(0, 0, 255), ModoLinea::RiquadroPieno);
  EXPECT_EQ(Pixel(s, 100, 60), Rgb(0, 0, 255));
}

TEST_F(YUpSurface, HatchAndPatternBrushesFillOnlyTheirOwnPixels) {
  const std::vector<PuntoUtente> tutto{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  s.RiempiPoligono(tutto, RGB(255, 255, 255), {Pennello::Tipo::Tratteggio, RGB(0, 0, 0), 0}, false);
  int neri = 0;
  for (int y = 10; y < 90; ++y) neri += Pixel(s, 100, y) == 0 ? 1 : 0;
  EXPECT_GT(neri, 0);
  EXPECT_LT(neri, 80);  // horizontal lines with white between them

  Immagine tessera;
  tessera.Larghezza = 2;
  tessera.Altezza = 1;
  // Values are 0xAARRGGBB, left to right: green, then blue. Repeated across, the tile has a period
  // of two columns, so 50 and 52 agree while 51 differs.
  tessera.Pixel = {0xFF00FF00u, 0xFF0000FFu};
  s.RiempiPoligono(tutto, RGB(255, 255, 255), {Pennello::Tipo::Pattern, 0, 0, &tessera}, false);
  EXPECT_NE(Pixel(s, 50, 50), Pixel(s, 51, 50));
  EXPECT_EQ(Pixel(s, 50, 50), Pixel(s, 52, 50));
}

// Which ways the red lines of a hatch run inside the device rectangle: a run of eight red
// pixels along a row, a column, a rising and a falling diagonal (y down on the device).
struct DirezioniTratteggio {
  bool orizzontale = false, verticale = false, salente = false, discendente = false;
  int rossi = 0, altri = 0, bianchi = 0;
};

// The rectangle is half-open: x2 and y2 are not included. rosso turns down points outside it, so a
// run can't continue onto an outline drawn beyond the edge.
DirezioniTratteggio Direzioni(SuperficieQImage& s, int x1, int y1, int x2, int y2) {
  const QImage& img = s.Immagine();
  const auto rosso = [&](int x, int y) {
    return x >= x1 && x < x2 && y >= y1 && y < y2 &&
           (img.pixel(x, y) & 0xFFFFFFu) == Rgb(255, 0, 0);
  };
  const auto corsa = [&](int x, int y, int dx, int dy) {
    // Eight pixels is more than the thickness of a line, so a horizontal line isn't taken for a
    // vertical one by its own depth, nor the crossings of a cross hatch for diagonals.
    for (int k = 0; k < 8; ++k)
      if (!rosso(x + k * dx, y + k * dy)) return false;
    return true;
  };
  DirezioniTratteggio d;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      const QRgb c = img.pixel(x, y) & 0xFFFFFFu;
      d.rossi += c == Rgb(255, 0, 0);
      d.bianchi += c == kBianco;
      d.altri += c != Rgb(255, 0, 0) && c != kBianco;
      d.orizzontale = d.orizzontale || corsa(x, y, 1, 0);
      d.verticale = d.verticale || corsa(x, y, 0, 1);
      d.salente = d.salente || corsa(x, y, 1, -1);
      d.discendente = d.discendente || corsa(x, y, 1, 1);
    }
  }
  return d;
}

TEST_F(YUpSurface, HatchFillStylesDrawTheirLinesInTheFillColourOverWhatLiesBeneath) {
  struct Caso {
    int16_t stile;
    bool orizzontale, verticale, salente, discendente;
  };
  const Caso casi[] = {
      {kFillOrizzontale, true, false, false, false},
      {kFillVerticale, false, true, false, false},
      {kFillDiagonaleSalente, false, false, true, false},
      {kFillDiagonaleDiscendente, false, false, false, true},
      {kFillCroce, true, true, false, false},
      {kFillCroceDiagonale, false, false, true, true},
  };
  // Also at a printer's doubled resolution, where the surface draws the hatch tile itself.
  for (const double dpi : {96.0, 192.0}) {
    SCOPED_TRACE(dpi);
    s.ImpostaRisoluzione(dpi);
    for (const auto& c : casi) {
      s.Line(0, 0, 100, 50, RGB(0, 0, 255), ModoLinea::RiquadroPieno);
      s.FillStyle = c.stile;
      s.FillColor = RGB(255, 0, 0);
      s.Line(25, 40, 75, 10, RGB(0, 128, 0), ModoLinea::Riquadro);  // pixels 50..150 x 20..80
      // Two pixels inside the box on each side. With the green outline in the rectangle, altri
      // would be above 0 even if the blue were hidden.
      const DirezioniTratteggio d = Direzioni(s, 52, 22, 148, 78);
      EXPECT_GT(d.rossi, 0) << c.stile;
      EXPECT_GT(d.altri, 0) << c.stile;  // the blue beneath shows between the lines
      EXPECT_EQ(d.bianchi, 0) << c.stile;
      EXPECT_EQ(d.orizzontale, c.orizzontale) << c.stile;
      EXPECT_EQ(d.verticale, c.verticale) << c.stile;
      EXPECT_EQ(d.salente, c.salente) << c.stile;
      EXPECT_EQ(d.discendente, c.discendente) << c.stile;
      EXPECT_EQ(Pixel(s, 50, 50), Rgb(0, 128, 0)) << c.stile;  // the outline in the pen
    }
  }
  // Outside the box nothing changed.
  EXPECT_EQ(Pixel(s, 20, 50), Rgb(0, 0, 255));
}

TEST_F(YUpSurface, CirclesAndCurrentFillPolygonsTakeTheHatchToo) {
  s.FillStyle = kFillCroce;
  s.FillColor = RGB(255, 0, 0);
  s.Circle(50, 25, 20, RGB(255, 0, 0));  // pixels 60..140 x 10..90
  // The outline is red like the hatch, so the sample has to stay clear of it. The farthest corner
  // is 20 pixels across and 20 down from the centre, about 28, against a radius of 40.
  DirezioniTratteggio d = Direzioni(s, 80, 30, 120, 70);
  EXPECT_TRUE(d.orizzontale && d.verticale);
  EXPECT_GT(d.bianchi, 0);

  s.Pulisci(RGB(255, 255, 255));
  s.FillStyle = kFillDiagonaleSalente;
  // Pennello::Tipo::Corrente takes the fill from FillStyle and FillColor at the moment of the call
  // and needs no colour of its own.
  s.RiempiPoligono({{10, 10}, {90, 10}, {90, 40}, {10, 40}}, RGB(0, 0, 0),
                   {Pennello::Tipo::Corrente}, false);
  d = Direzioni(s, 30, 30, 170, 70);
  EXPECT_TRUE(d.salente);
  EXPECT_FALSE(d.orizzontale || d.verticale || d.discendente);
  EXPECT_GT(d.bianchi, 0);

  // Transparent and unknown styles leave the inside alone.
  for (const int16_t stile : {kFillTrasparente, int16_t{8}, int16_t{-1}}) {
    s.Pulisci(RGB(255, 255, 255));
    s.FillStyle = stile;
    s.Circle(50, 25, 20, RGB(255, 0, 0));
    EXPECT_EQ(Direzioni(s, 80, 30, 120, 70).rossi, 0) << stile;
  }
}

TEST(PrintSurface, AHatchKeepsItsSpacingOnPaperAtAHigherResolution) {
  // The distance between the first two lines of a horizontal hatch down one column.
  const auto passo = [](double dpi) {
    SuperficieQImage s(200, 200);
    s.ImpostaRisoluzione(dpi);
    s.FillStyle = kFillOrizzontale;
    s.FillColor = RGB(255, 0, 0);
    s.Line(0, 0, 199, 199, RGB(255, 255, 255), ModoLinea::Riquadro);
    std::vector<int> righe;
    // A line starts where red follows a pixel that isn't, so a line two pixels thick counts once.
    // Beginning at row 2 skips the outline, and the search stops at the second start.
    for (int y = 2; y < 198 && righe.size() < 2; ++y)
      if (Pixel(s, 100, y) == Rgb(255, 0, 0) && Pixel(s, 100, y - 1) != Rgb(255, 0, 0))
        righe.push_back(y);
    // Fewer than two lines gives 0, which fails both checks below.
    return righe.size() == 2 ? righe[1] - righe[0] : 0;
  };
  const int normale = passo(96);
  EXPECT_GT(normale, 1);
  EXPECT_EQ(passo(192), 2 * normale);
}

TEST_F(YUpSurface, APictureKeepsItsPixelSizeByDefaultAndGoesDownwardFromItsCorner) {
  Immagine img;
  img.Larghezza = 4;
  img.Altezza = 2;
  img.Pixel.assign(8, 0xFFFF0000u);
  // The 4 x 2 picture at pixel (20, 20) covers columns 20..23 and rows 20..21, so the last two
  // checks look just past its right and lower edges.
  img.Pixel[0] = 0xFF0000FFu;   // top-left pixel blue
  s.PaintPicture(img, 10, 40);  // pixel (20, 20)
  EXPECT_EQ(Pixel(s, 20, 20), Rgb(0, 0, 255));
  EXPECT_EQ(Pixel(s, 23, 21), Rgb(255, 0, 0));
  EXPECT_EQ(Pixel(s, 24, 20), kBianco);
  EXPECT_EQ(Pixel(s, 20, 22), kBianco);
}

TEST(SuperficieRegistrazione, FillStyleGivesBoxesCirclesAndPolygonsASolidAHatchedOrNoInside) {
  using R = SuperficieDisegno::Riempimento;
  struct Caso {
    int16_t stile;
    R atteso;
  };
  const Colore c = RGB(1, 2, 3);
  // Unfilled cases carry the fill colour all the same, but their style is reset to kFillSolido, so
  // two unfilled records compare equal whichever style led to them. Values outside the known
  // styles, 8 and -1, behave like kFillTrasparente.
  const Caso casi[] = {
      {kFillSolido, {true, c, kFillSolido}},
      {kFillTrasparente, {false, c, kFillSolido}},
      {kFillOrizzontale, {true, c, kFillOrizzontale}},
      {kFillDiagonaleSalente, {true, c, kFillDiagonaleSalente}},
      {kFillCroceDiagonale, {true, c, kFillCroceDiagonale}},
      {8, {false, c, kFillSolido}},
      {-1, {false, c, kFillSolido}},
  };
  for (const auto& k : casi) {
    SuperficieRegistrazione r;
    r.FillStyle = k.stile;
    r.FillColor = c;
    r.Line(0, 0, 5, 5, RGB(9, 9, 9), ModoLinea::Riquadro);
    r.Circle(1, 1, 1);
    r.RiempiPoligono({{0, 0}, {1, 0}, {1, 1}}, {}, {Pennello::Tipo::Corrente}, false);
    // A filled box is solid in the line's colour whatever the style.
    r.Line(0, 0, 5, 5, RGB(9, 9, 9), ModoLinea::RiquadroPieno);
    ASSERT_EQ(r.registro.size(), 4u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(r.registro[i].riempimento, k.atteso) << k.stile << " " << i;
    EXPECT_EQ(r.registro[3].riempimento, (R{true, RGB(9, 9, 9), kFillSolido})) << k.stile;
  }
}

TEST(SuperficieRegistrazione, PrimitivesComeBackInUserUnitsAndInDrawingOrder) {
  SuperficieRegistrazione r(200, 100);
  r.Scale(0, 50, 100, 0);
  r.DrawWidth = 3;
  r.ForeColor = RGB(1, 2, 3);
  r.Line(1, 2, 3, 4);
  // Line leaves the current point at its end, (3, 4), and LineTo begins there; swapping the two
  // calls would change the recorded corners.
  r.LineTo(5, 6, RGB(9, 9, 9), ModoLinea::RiquadroPieno);
  r.FillStyle = kFillSolido;
  r.FillColor = RGB(7, 7, 7);
  r.Circle(10, 20, 5);
  r.CurrentX = 11;
  r.CurrentY = 12;
  r.Print("abc");
  r.RiempiPoligono({{0, 0}, {1, 0}, {1, 1}}, {}, {Pennello::Tipo::Tratteggio, RGB(4, 4, 4), 3},
                   true);
  r.TestoRuotato(90, 7, 8, "v", 1);

  ASSERT_EQ(r.registro.size(), 6u);
  const auto& l = r.registro[0];
  EXPECT_EQ(l.tipo, Tipo::Linea);
  EXPECT_EQ(l.punti, (std::vector<PuntoUtente>{{1, 2}, {3, 4}}));
  EXPECT_EQ(l.penna.larghezza, 3);
  EXPECT_EQ(l.penna.colore, RGB(1, 2, 3));

  const auto& b = r.registro[1];
  EXPECT_EQ(b.tipo, Tipo::Riquadro);
  EXPECT_EQ(b.punti, (std::vector<PuntoUtente>{{3, 4}, {5, 6}}));  // from the current point
  EXPECT_EQ(b.riempimento, (SuperficieDisegno::Riempimento{true, RGB(9, 9, 9)}));

  const auto& c = r.registro[2];
  EXPECT_EQ(c.tipo, Tipo::Cerchio);
  EXPECT_DOUBLE_EQ(c.raggio, 5);
  EXPECT_EQ(c.riempimento, (SuperficieDisegno::Riempimento{true, RGB(7, 7, 7)}));

  const auto& t = r.registro[3];
  EXPECT_EQ(t.tipo, Tipo::Testo);
  EXPECT_EQ(t.punti[0], (PuntoUtente{11, 12}));
  EXPECT_EQ(t.testo, "abc");
  EXPECT_LT(r.CurrentY, 12);  // the next line lies below on a y-up surface

  EXPECT_EQ(r.registro[4].tipo, Tipo::Poligono);
  EXPECT_TRUE(r.registro[4].maschera);
  EXPECT_EQ(r.registro[4].pennello.stileTratteggio, 3);
  EXPECT_EQ(r.registro[5].tipo, Tipo::TestoRuotato);
  EXPECT_EQ(r.registro[5].angolo, 90);

  // Fixed text measures: 0.6 and 1.2 of the size, 96 dpi, here two pixels a unit.
  r.FontSize = 10;
  // For four characters: 4 * 0.6 * 10 = 24 points, 32 pixels at 96 dpi, 16 units. The height is 12
  // points, 16 pixels, 8 units, negative as y points up.
  EXPECT_NEAR(r.TextWidth("abcd"), 4 * 0.6 * 10 * 96 / 72 / 2, 1e-9);
  EXPECT_NEAR(r.TextHeight("abcd"), -1.2 * 10 * 96 / 72 / 2, 1e-9);
}

}  // namespace
}  // namespace vardo

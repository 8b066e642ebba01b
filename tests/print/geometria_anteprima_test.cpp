#include "print/geometria_anteprima.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vardo {
namespace {

TEST(PreviewGeometry, PortraitAndLandscapePage) {
  // Portrait: the height fills the window less the margins, whatever the width.
  const RettangoloPagina v = CalcolaRettangoloPagina(19.0, 27.7, 30.0, 16.0, 1.0);
  EXPECT_DOUBLE_EQ(v.Altezza, 14.0);
  EXPECT_NEAR(v.Larghezza, 14.0 * 19.0 / 27.7, 1e-9);
  // Landscape: the width swings about the fit for three passes.
  const RettangoloPagina o = CalcolaRettangoloPagina(28.7, 19.0, 30.0, 16.0, 1.0);
  EXPECT_NEAR(o.Larghezza, 20.28, 0.005);
  EXPECT_NEAR(o.Altezza, 13.43, 0.005);
  EXPECT_NEAR(o.Left, 4.86, 0.005);
  EXPECT_NEAR(o.Top, 1.67, 0.005);
  EXPECT_NEAR(o.OmbraLeft - o.Left, 0.1, 1e-12);
  EXPECT_NEAR(o.OmbraTop - o.Top, 0.1, 1e-12);
  // A wide page in a tall narrow window never fits by the swing: after eleven passes it takes
  // the height that is left.
  const RettangoloPagina l = CalcolaRettangoloPagina(40.0, 10.0, 12.0, 30.0, 1.0);
  EXPECT_LE(l.Altezza, 28.0 + 1e-9);
  EXPECT_GT(l.Altezza, 0.0);
}

TEST(PreviewGeometry, FittedScaleAndWindow) {
  struct Caso {
    double pw, ph;
    EstensioniModello e;
    float attesa;
  } casi[] = {
      {19.0, 27.7, {0, 100, 0, 100}, 6.67f},    // |100 / 15|
      {27.7, 19.0, {0, 100, 0, 30}, 4.22f},     // 100 / 23.7 = 4.219
      {27.7, 19.0, {0, 47.4, 0, 0}, 2.0f},      // exactly 2
      {27.7, 19.0, {0, 0, 0, 0}, 0.01f},        // no extent: the smallest scale, no division by 0
      {27.7, 19.0, {0, 0.05, 0, 0.05}, 0.01f},  // rounds to 0 without the floor
      {3.0, 3.5, {0, 6, 0, 3.5}, 2.0f},         // a page of 4 cm or less: the whole page
  };
  for (const Caso& c : casi) {
    float s = 0.0f;
    EXPECT_FLOAT_EQ(C_Scala(s, c.pw, c.ph, c.e), c.attesa) << c.pw << " x " << c.ph;
    EXPECT_FLOAT_EQ(s, c.attesa);
  }
  // A scale already set is returned as it stands.
  float gia = 2.5f;
  EXPECT_FLOAT_EQ(C_Scala(gia, 19.0, 27.7, {0, 1000, 0, 1000}), 2.5f);
  // Half to even on the second decimal: 12.125 gives 12.12.
  float pari = 0.0f;
  EXPECT_FLOAT_EQ(C_Scala(pari, 19.0, 27.7, {0, 12.125 * 15.0, 0, 1}), 12.12f);

  // The view's corner lands 1 cm right of the page's left edge and 3 cm above its bottom.
  const auto w = CalcolaFinestraPagina({0, 100, 0, 100}, 19.0, 27.7, 6.67f);
  ASSERT_TRUE(w);
  EXPECT_NEAR(0.0 - w->Sinistra(), 1.0, 1e-6);
  EXPECT_NEAR(0.0 - w->Basso(), 3.0, 1e-6);
  EXPECT_DOUBLE_EQ(w->Destra() - w->Sinistra(), 19.0);
  EXPECT_DOUBLE_EQ(w->Alto() - w->Basso(), 27.7);
  EXPECT_FALSE(CalcolaFinestraPagina({0, 1, 0, 1}, 19.0, 27.7, 0.0f));
}

TEST(PreviewGeometry, ZoomStepsAndScaleField) {
  float s = 1.0f;
  s = ScalaZoomFuori(ScalaZoomFuori(s));
  EXPECT_NEAR(s, 1.2f, 1e-6);
  EXPECT_EQ(TestoCampoScala(s), "120");
  EXPECT_NEAR(ScalaZoomDentro(0.55f), 0.45f, 1e-6);
  EXPECT_FLOAT_EQ(ScalaZoomDentro(ScalaZoomDentro(0.55f)), ScalaZoomDentro(0.55f));
  EXPECT_FLOAT_EQ(ScalaZoomDentro(0.5f), 0.5f);

  struct Campo {
    const char* testo;
    float scala;
  } campi[] = {{"1:100", 0.01f}, {"150", 1.5f}, {"200", 2.0f}, {" 2 50", 2.5f}, {"12.5", 0.125f},
               {"12,5", 0.12f},  {"abc", 0.0f}, {"0", 0.0f},   {"-50", 0.0f},   {"", 0.0f}};
  for (const Campo& c : campi) EXPECT_FLOAT_EQ(ScalaDaCampo(c.testo), c.scala) << c.testo;
}

TEST(PreviewGeometry, ReferenceGrid) {
  struct Caso {
    double ph;
    int passo;
    int linee;
    double oltreFondo;  // how far the last line lies below the bottom edge
  } casi[] = {{28.7, 2, 16, 1.3}, {21.0, 2, 12, 1.0}, {19.0, 1, 20, 0.0},
              {10.0, 1, 11, 0.0}, {9.9, 1, 11, 0.1},  {0.5, 1, 2, 0.5}};
  for (const Caso& c : casi) {
    EXPECT_EQ(PassoGrigliaRiferimento(c.ph), c.passo) << c.ph;
    const FinestraPagina w{-1.0, -3.0, 27.7, c.ph};
    const GrigliaRiferimento g = CalcolaGrigliaRiferimento(w);
    ASSERT_EQ(static_cast<int>(g.Orizzontali.size()), c.linee) << c.ph;
    EXPECT_EQ(g.Orizzontali.front().first, 1);
    EXPECT_DOUBLE_EQ(g.Orizzontali.front().second, w.Alto());
    EXPECT_NEAR(w.Basso() - g.Orizzontali.back().second, c.oltreFondo, 1e-9) << c.ph;
    ASSERT_EQ(g.Verticali.size(), 3u);
    EXPECT_DOUBLE_EQ(g.Verticali[0], 0.0);
    EXPECT_DOUBLE_EQ(g.Verticali[1], -1.0 + 27.7 / 2);
    EXPECT_DOUBLE_EQ(g.Verticali[2], 25.7);
  }
}

TEST(PreviewGeometry, FormatNames) {
  EXPECT_EQ(Papersize(9), "A4 (21 x 29,7 cm)");
  EXPECT_EQ(Papersize(10), "A4 ridotto (21 x 29,7 cm).");
  EXPECT_EQ(Papersize(2), Papersize(1));
  EXPECT_EQ(Papersize(1), "Letter (21,6 x 27,9 cm).");
  EXPECT_EQ(Papersize(41), "Uso bollo modulo continuo tedesco, 8 1/2 x 13");
  EXPECT_EQ(Papersize(42), "User");
  EXPECT_EQ(Papersize(256), "User");
  EXPECT_EQ(Papersize(0), "User");
}

}  // namespace
}  // namespace vardo

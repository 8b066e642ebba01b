#include "editor/strumenti_raster.h"

#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

RecordImmagineRaster Immagine(double x, double y, double w, double h) {
  RecordImmagineRaster r;
  r.Ancoraggio = {x, y};
  r.Larghezza = w;
  r.Altezza = h;
  return r;
}

TEST(ImageHandle, CornersWithinPointFourAndTheInside) {
  // Image 1 from (0, 0) to (10, 5); image 2 from (10.3, 5.2) to (20, 10), its corner 1 close to
  // image 1's corner 3.
  const std::vector<RecordImmagineRaster> immagini{
      {}, Immagine(0, 0, 10, 5), Immagine(10.3, 5.2, 9.7, 4.8)};
  struct Caso {
    float x, y;
    int16_t maniglia, immagine;
  };
  for (const Caso& k : {Caso{0.4f, -0.4f, 1, 1}, Caso{10, 0, 2, 1}, Caso{0, 5, 4, 1},
                        Caso{0.41f, 0, 5, 1}, Caso{5, 2, 5, 1}, Caso{-0.41f, 0, 0, 0},
                        Caso{10, 5, 1, 2},  // the later image's corner wins
                        Caso{15, 7, 5, 2}, Caso{20, 10, 3, 2}, Caso{30, 30, 0, 0}}) {
    int16_t contatore = 0;
    const int32_t r = TrovaManigliaImmagine(contatore, k.x, k.y, immagini);
    EXPECT_EQ(ManigliaDi(r), k.maniglia) << k.x << " " << k.y;
    EXPECT_EQ(ImmagineDi(r), k.immagine) << k.x << " " << k.y;
  }
  // Inside both: the first image gives the result and a later inside does not replace it.
  const std::vector<RecordImmagineRaster> sovrapposte{
      {}, Immagine(0, 0, 10, 10), Immagine(2, 2, 10, 10)};
  int16_t contatore = 0;
  EXPECT_EQ(ImmagineDi(TrovaManigliaImmagine(contatore, 5, 5, sovrapposte)), 1);
  EXPECT_EQ(FindImage(sovrapposte, 11, 11), 2);
  EXPECT_EQ(FindImage(sovrapposte, 10, 10), 1);
  EXPECT_EQ(FindImage(sovrapposte, 13, 13), 0);
}

TEST(ImageHandle, EachHandleMovesItsCornerAndKeepsTheOpposite) {
  struct Caso {
    int16_t maniglia;
    double x, y, w, h;
  };
  // From (2, 3) sized 10 x 6, the pointer at (4, 5) after starting at (1, 1).
  for (const Caso& k : {Caso{1, 4, 5, 8, 4}, Caso{2, 2, 5, 2, 4}, Caso{3, 2, 3, 2, 2},
                        Caso{4, 4, 3, 8, 2}, Caso{5, 5, 7, 10, 6}, Caso{6, 2, 3, 10, 6}}) {
    RecordImmagineRaster r = Immagine(2, 3, 10, 6);
    float xp = 1, yp = 1;
    ResizeBitmap(r, k.maniglia, 4, 5, xp, yp);
    EXPECT_DOUBLE_EQ(r.Ancoraggio.X, k.x) << k.maniglia;
    EXPECT_DOUBLE_EQ(r.Ancoraggio.Y, k.y) << k.maniglia;
    EXPECT_DOUBLE_EQ(r.Larghezza, k.w) << k.maniglia;
    EXPECT_DOUBLE_EQ(r.Altezza, k.h) << k.maniglia;
    if (k.maniglia == 5) {
      EXPECT_EQ(xp, 4.0f);
    }
  }
}

TEST(ImageHandle, ACornerDraggedPastItsOppositeIsTurnedBackAtTheRelease) {
  RecordImmagineRaster r = Immagine(2, 3, 10, 6);
  float xp = 0, yp = 0;
  ResizeBitmap(r, 3, -1, 0, xp, yp);
  EXPECT_DOUBLE_EQ(r.Larghezza, -3);
  EXPECT_DOUBLE_EQ(r.Altezza, -3);
  NormalizzaImmagine(r);
  EXPECT_DOUBLE_EQ(r.Ancoraggio.X, -1);
  EXPECT_DOUBLE_EQ(r.Ancoraggio.Y, 0);
  EXPECT_DOUBLE_EQ(r.Larghezza, 3);
  EXPECT_DOUBLE_EQ(r.Altezza, 3);
  // Now it can be grabbed inside again.
  const std::vector<RecordImmagineRaster> v{{}, r};
  int16_t c = 0;
  EXPECT_EQ(ManigliaDi(TrovaManigliaImmagine(c, 0.5f, 1.5f, v)), kManigliaInterno);
}

TEST(SelectNodeQ, TogglesTheFirstVertexInTheSquare) {
  Progetto p;
  auto& profilo = p.ModelloSezione.LineeSezione[0];
  profilo.Vertici = {{}, {0, 0, kFalso}, {10, 10, kFalso}};
  profilo.NumeroVertici = 2;
  p.ModelloSezione.FaldaCorrente.Vertici = {{}, {10, 10, kFalso}, {20, 5, kFalso}};
  p.ModelloSezione.FaldaCorrente.NumeroVertici = 2;
  auto& falda = p.ModelloSezione.FaldaCorrente.Vertici;

  EXPECT_EQ(SelectNodeQ(p, 1, 10.6f, 10), 0);    // 0.6 away
  EXPECT_EQ(SelectNodeQ(p, 1, 10.5f, 9.5f), 2);  // 0.5 away in x and y: the profile's vertex
  EXPECT_EQ(profilo.Vertici[2].Selezionato, kVero);
  EXPECT_EQ(falda[1].Selezionato, kFalso);
  EXPECT_EQ(SelectNodeQ(p, 1, 10, 10), 2);  // a second call unmarks it
  EXPECT_EQ(profilo.Vertici[2].Selezionato, kFalso);
  EXPECT_EQ(SelectNodeQ(p, 1, 20, 5), 2);  // the water table's own vertex
  EXPECT_EQ(falda[2].Selezionato, kVero);
  EXPECT_EQ(SelectNodeQ(p, -1, 0, 0), 0);  // a negative tolerance marks nothing
  EXPECT_EQ(profilo.Vertici[1].Selezionato, kFalso);
}

}  // namespace
}  // namespace vardo

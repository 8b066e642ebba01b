#include "editor/oggetti_canvas.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

PuntiOggettoBuffer Punti(std::initializer_list<std::pair<double, double>> xy) {
  PuntiOggettoBuffer b;
  for (auto [x, y] : xy) {
    RecordVerticeOggetto v;
    v.x = x;
    v.y = y;
    b.push_back(v);
  }
  return b;
}

std::vector<std::pair<double, double>> Vertici(const cObj& o) {
  std::vector<std::pair<double, double>> v;
  for (int32_t i = 1; i <= o.vCount(); ++i) v.emplace_back(o.VertRecord(i)->x, o.VertRecord(i)->y);
  return v;
}

cObj Linea(std::initializer_list<std::pair<double, double>> xy, const char* tipo = "LINE") {
  cObj o;
  o.ClassType = tipo;
  for (auto [x, y] : xy) o.AddVert(x, y);
  return o;
}

cObj Testo(double x, double y, double w, double h) {
  cObj o;
  o.ClassType = "TEXT";
  o.Xpos = x;
  o.Ypos = y;
  o.Width = w;
  o.Height = h;
  return o;
}

cObj Cerchio(double x, double y, double r) {
  cObj o = Linea({{x, y}}, "CIRCLE");
  o.Width = r;
  return o;
}

TEST(ObjectShapes, ShapesFromTheClickedPoints) {
  const auto rett = FormaRettangolo(Punti({{10, 5}}), 2, 8);
  ASSERT_TRUE(rett);
  EXPECT_EQ(rett->ClassType, "POLY");
  EXPECT_EQ(Vertici(*rett),
            (std::vector<std::pair<double, double>>{{10, 5}, {2, 5}, {2, 8}, {10, 8}}));

  const auto cerchio = FormaCerchio(Punti({{0, 0}}), 3, 4);
  ASSERT_TRUE(cerchio);
  EXPECT_EQ(cerchio->ClassType, "CIRCLE");
  EXPECT_DOUBLE_EQ(cerchio->Width, 3.0);  // horizontal distance, not 5
  EXPECT_EQ(Vertici(*cerchio), (std::vector<std::pair<double, double>>{{0, 0}}));

  // Too short for their shape: nothing made.
  EXPECT_FALSE(FormaRettangolo({}, 1, 1));
  EXPECT_FALSE(FormaCerchio({}, 1, 1));
  EXPECT_FALSE(FormaPoligono(Punti({{0, 0}, {1, 0}})));
  EXPECT_FALSE(FormaPolilinea(Punti({{0, 0}})));

  const auto poligono = FormaPoligono(Punti({{0, 0}, {1, 0}, {1, 1}}));
  ASSERT_TRUE(poligono);
  EXPECT_EQ(poligono->ClassType, "POLY");
  EXPECT_EQ(poligono->vCount(), 3);
  const auto polilinea = FormaPolilinea(Punti({{0, 0}, {2, 1}}));
  ASSERT_TRUE(polilinea);
  EXPECT_EQ(polilinea->ClassType, "LINE");
  EXPECT_EQ(Vertici(*polilinea), (std::vector<std::pair<double, double>>{{0, 0}, {2, 1}}));
  // New objects carry the values of construction.
  EXPECT_EQ(polilinea->Fontname, "Arial");
  EXPECT_EQ(polilinea->Selected, 0);

  const cObj testo = FormaTesto(10, 2, 4, 6);
  EXPECT_EQ(testo.ClassType, "TEXT");
  EXPECT_DOUBLE_EQ(testo.Xpos, 4);
  EXPECT_DOUBLE_EQ(testo.Ypos, 6);
  EXPECT_DOUBLE_EQ(testo.Width, 6);
  EXPECT_DOUBLE_EQ(testo.Height, 4);
}

TEST(ObjectPicking, LineByThePickBox) {
  // Tolerance 0.5, so the box has half side 1.
  CollezioneOggetti c;
  c.Add(Linea({{-10, 0}, {10, 0}}));
  struct Caso {
    double x, y;
    int32_t atteso;
  };
  for (const Caso& k : {Caso{0, 0.9, 1}, Caso{0, -1, 1}, Caso{3, 1, 1}, Caso{0, 1.01, 0},
                        Caso{10.9, 0, 1}, Caso{11.1, 0, 0}}) {
    EXPECT_EQ(FindLine(c, k.x, k.y, 0.5), k.atteso) << k.x << ", " << k.y;
  }

  // A short line wholly inside the box crosses no side: found all the same.
  CollezioneOggetti corta;
  corta.Add(Testo(-0.5, 0.5, 1, 1));
  corta.Add(Linea({{-0.2, 0}, {0.2, 0.1}}));
  EXPECT_EQ(FindLine(corta, 0, 0, 0.5), 2);
  EXPECT_EQ(FindLine(corta, 3, 0, 0.5), 0);

  // Of two overlapping lines the lower one wins; a POLY counts, its closing side too.
  CollezioneOggetti due;
  due.Add(Cerchio(0, 0, 5));
  due.Add(Linea({{5, -5}, {5, 5}, {-5, 5}}, "POLY"));
  due.Add(Linea({{5, -5}, {5, 5}}));
  EXPECT_EQ(FindLine(due, 5, 0, 0.5), 2);
  EXPECT_EQ(FindLine(due, 0, 0, 0.5), 2);  // the closing side (-5, 5)-(5, -5) passes here
  EXPECT_EQ(FindLine(due, -3, -3, 0.5), 0);

  // Impossible vertex counts are never found.
  CollezioneOggetti vuote;
  vuote.Add(Linea({}));
  vuote.Add(Linea({{0, 0}}, "POLY"));
  EXPECT_EQ(FindLine(vuote, 0, 0, 0.5), 0);
}

TEST(ObjectPicking, CirclesAndTextsOverlapping) {
  CollezioneOggetti c;
  c.Add(Cerchio(0, 0, 2));
  c.Add(Cerchio(1, 0, 2));
  c.Add(Testo(0, 5, 4, 2));
  c.Add(Testo(2, 6, 4, 2));
  c.Add(Linea({}, "CIRCLE"));         // no centre
  EXPECT_EQ(FindCircle(c, 1, 0), 1);  // the lower circle wins
  EXPECT_EQ(FindCircle(c, 2.5, 0), 2);
  EXPECT_EQ(FindCircle(c, 0, 2), 1);  // the edge counts
  EXPECT_EQ(FindCircle(c, 0, 2.1f), 0);
  EXPECT_EQ(FindText(c, 3, 4.5, 0.5), 4);  // the upper text wins
  EXPECT_EQ(FindText(c, 1, 3.5, 0.5), 3);
  EXPECT_EQ(FindText(c, -0.5, 2.5, 0.5), 3);  // widened by the tolerance, bounds included
  EXPECT_EQ(FindText(c, -0.6, 4, 0.5), 0);
  EXPECT_EQ(FindText(c, 0, 0, 0.5), 0);
}

TEST(TextCorners, CornerCodesAndTheOppositeCorner) {
  // Box from (0, 4) top-left to (6, 1) bottom-right.
  const cObj t = Testo(0, 4, 6, 3);
  struct Caso {
    double x, y;
    int16_t angolo;
    float ox, oy;
  };
  for (const Caso& k : {Caso{0.5, 3.5, 1, 6, 1},  // exactly one tolerance away in x and y
                        Caso{6, 4, 2, 0, 1}, Caso{5.6, 1.2, 3, 0, 4}, Caso{0, 1, 4, 6, 4},
                        Caso{0.51, 3.5, 0, -9, -9}, Caso{3, 2, 0, -9, -9}}) {
    float ox = -9, oy = -9;
    EXPECT_EQ(CheckTextCorner(t, k.x, k.y, 0.5, ox, oy), k.angolo) << k.x << ", " << k.y;
    EXPECT_EQ(ox, k.ox);
    EXPECT_EQ(oy, k.oy);
  }
  // A box smaller than the tolerance: the first corner in order wins.
  float ox = 0, oy = 0;
  EXPECT_EQ(CheckTextCorner(Testo(0, 0.2, 0.2, 0.2), 0.1, 0.1, 0.5, ox, oy), 1);
}

TEST(TextCorners, MoveAndResize) {
  const cObj t = Testo(5, 5, 2, 1);
  const AngoloTesto spostato = TestoSpostato(t, 1, 1, 3, 0);
  EXPECT_DOUBLE_EQ(spostato.x, 7);
  EXPECT_DOUBLE_EQ(spostato.y, 4);
  const AngoloTesto fermo = TestoSpostato(t, 1, 1, 1, 1);
  EXPECT_DOUBLE_EQ(fermo.x, 5);
  EXPECT_DOUBLE_EQ(fermo.y, 5);

  // Top-left corner of (0, 4)-(6, 1) dragged below and right of the bottom-right one: the
  // fixed corner (6, 1) becomes the new top-left.
  cObj r = Testo(0, 4, 6, 3);
  ResizeText(r, 6, 1, 8, -1);
  EXPECT_DOUBLE_EQ(r.Xpos, 6);
  EXPECT_DOUBLE_EQ(r.Ypos, 1);
  EXPECT_DOUBLE_EQ(r.Width, 2);
  EXPECT_DOUBLE_EQ(r.Height, 2);
  // An ordinary drag of the bottom-right corner.
  cObj s = Testo(0, 4, 6, 3);
  ResizeText(s, 0, 4, 3, 2);
  EXPECT_DOUBLE_EQ(s.Xpos, 0);
  EXPECT_DOUBLE_EQ(s.Ypos, 4);
  EXPECT_DOUBLE_EQ(s.Width, 3);
  EXPECT_DOUBLE_EQ(s.Height, 2);
}

TEST(EliminaTesti, AdjacentTextsAllGo) {
  CollezioneOggetti c;
  c.Add(Linea({{0, 0}, {1, 1}}));
  c.Add(Testo(0, 0, 1, 1));
  c.Add(Testo(1, 0, 1, 1));
  c.Add(Testo(2, 0, 1, 1));
  c.Add(Cerchio(0, 0, 1));
  c.Add(Testo(3, 0, 1, 1));
  EXPECT_EQ(EliminaTesti(c), 4);
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Item(1)->ClassType, "LINE");
  EXPECT_EQ(c.Item(2)->ClassType, "CIRCLE");
  EXPECT_EQ(EliminaTesti(c), 0);
}

}  // namespace
}  // namespace vardo

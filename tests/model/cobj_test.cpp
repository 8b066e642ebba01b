/*
 * Checks drawing objects by themselves and then in a collection. An object is a class name plus
 * vertices numbered from 1, and the class name decides which geometric tests apply: a polygon has
 * a closing side, and the circle test answers for circles alone. The collection part looks at
 * drawing order, where the last item is the front, and at how selection picks the object to move.
 */
#include "model/cobj.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

cObj Oggetto(const std::string& tipo, std::vector<std::pair<double, double>> vertici) {
  cObj o;
  o.ClassType = tipo;
  for (auto [x, y] : vertici) o.AddVert(x, y);
  return o;
}

TEST(Oggetti, NewObjectHasItsConstructionValues) {
  const cObj o;
  EXPECT_EQ(o.Fontname, "Arial");
  EXPECT_EQ(o.FontSize, 0.25f);
  EXPECT_EQ(o.DrawWidth, 1);
  EXPECT_EQ(o.DrawStyle, 0);
  EXPECT_EQ(o.Color, 0);
  EXPECT_EQ(o.FillColor, 0);
  EXPECT_EQ(o.LineMode, 0);
  EXPECT_EQ(o.vCount(), 0);
  EXPECT_EQ(o.Selected, 0);
}

TEST(Oggetti, IntersectTestsTheSidesAndTheClosingSideOfAPolygonOnly) {
  const cObj orizzontale = Oggetto("LINE", {{0, 0}, {10, 0}});
  const cObj quadrato = Oggetto("POLY", {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const cObj comeLinea = Oggetto("LINE", {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  struct Caso {
    const char* nome;
    // A reference is enough even for the objects built inside the table: a temporary bound to a
    // member in brace initialisation lives as long as the array.
    const cObj& o;
    double x1, y1, x2, y2;
    bool atteso;
  } casi[] = {
      {"vertical through the middle", orizzontale, 5, -1, 5, 1, true},
      {"both horizontal", orizzontale, 2, 0, 8, 0, false},
      {"touching the end point", orizzontale, 10, -1, 10, 1, true},
      {"beyond the end", orizzontale, 11, -1, 11, 1, false},
      {"through the closing side", quadrato, -1, 5, 1, 5, true},
      {"the same square as a line", comeLinea, -1, 5, 1, 5, false},
      {"inside, touching nothing", quadrato, 2, 2, 3, 3, false},
      {"one vertex", Oggetto("POLY", {{0, 0}}), -1, -1, 1, 1, false},
      {"no vertex", Oggetto("POLY", {}), -1, -1, 1, 1, false},
  };
  for (const Caso& c : casi) EXPECT_EQ(c.o.Intersect(c.x1, c.y1, c.x2, c.y2), c.atteso) << c.nome;
}

TEST(Oggetti, VertexAccessCircleTestAndNearestVertex) {
  cObj o = Oggetto("LINE", {{1, 2}, {3, 4}, {3.5, 4.5}});
  double x = -7, y = -8;
  // With three vertices, 0 and 4 are the nearest numbers outside the valid range on either side.
  for (int32_t fuori : {0, 4}) {
    o.ChangeVert(fuori, 99, 99);
    o.GetVert(fuori, x, y);
    EXPECT_EQ(x, -7) << fuori;  // outputs left as they were
    EXPECT_EQ(y, -8) << fuori;
  }
  o.GetVert(1, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  o.GetVert(3, x, y);
  EXPECT_EQ(x, 3.5);  // vertex 3 was not touched by the out-of-range change

  // Inclusive bounds, lowest index wins, 0 when nothing is near.
  EXPECT_EQ(o.GetVertAt(3.5, 4.5, 0.5), 2);
  // The distance is taken per axis: (4, 5) is 0.5 away from vertex 3 in x and in y, which passes,
  // though the straight distance is about 0.71. At 4.01 the x difference is 0.51 and nothing is
  // found.
  EXPECT_EQ(o.GetVertAt(4.0, 5.0, 0.5), 3);
  EXPECT_EQ(o.GetVertAt(4.01, 5.0, 0.5), 0);
  EXPECT_EQ(Oggetto("POLY", {}).GetVertAt(0, 0, 1), 0);

  cObj cerchio = Oggetto("CIRCLE", {{0, 0}});
  cerchio.Width = 5;
  // Width is the radius and vertex 1 the centre: 3 * 3 + 4 * 4 equals 5 * 5, and the edge counts
  // as inside.
  EXPECT_TRUE(cerchio.IsInCircle(3, 4));  // exactly on the circle
  EXPECT_FALSE(cerchio.IsInCircle(3, 4.01f));
  cObj poligono = Oggetto("POLY", {{-10, -10}, {10, -10}, {10, 10}});
  poligono.Width = 50;
  EXPECT_FALSE(poligono.IsInCircle(0, 0));
  cObj senzaCentro = Oggetto("CIRCLE", {});
  senzaCentro.Width = 5;
  EXPECT_FALSE(senzaCentro.IsInCircle(0, 0));

  // Translation moves the vertices only.
  cerchio.Xpos = 1;
  cerchio.Ypos = 2;
  cerchio.TraslaObj(1.5f, -2.0f);
  cerchio.GetVert(1, x, y);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, -2.0);
  EXPECT_EQ(cerchio.Xpos, 1);
  EXPECT_EQ(cerchio.Ypos, 2);
  EXPECT_EQ(cerchio.Width, 5);
}

std::string Ordine(const CollezioneOggetti& c) {
  std::string r;
  for (long i = 1; i <= c.Count(); ++i) r += c.Item(i)->Text;
  return r;
}

TEST(Oggetti, FrontAndBackMoveTheFirstSelectedObjectOnly) {
  // In "23" both 2 and 3 are selected but just 2 moves, giving "132" or "213". Selecting "1" and
  // moving it forward gives "231", so the object goes right to the end and not one place.
  struct Caso {
    const char* selezionati;
    void (*operazione)(CollezioneOggetti&);
    const char* atteso;
  } casi[] = {
      {"23", PortaOggettoAvanti, "132"}, {"23", PortaOggettoDietro, "213"},
      {"2", PortaOggettoDietro, "213"},  {"1", PortaOggettoAvanti, "231"},
      {"", PortaOggettoAvanti, "123"},   {"", PortaOggettoDietro, "123"},
  };
  for (const Caso& c : casi) {
    CollezioneOggetti oggetti;
    for (const char* t : {"1", "2", "3"}) {
      cObj o;
      o.Text = t;
      o.Selected = std::string(c.selezionati).find(t) != std::string::npos ? -1 : 0;
      oggetti.Add(o);
    }
    c.operazione(oggetti);
    EXPECT_EQ(Ordine(oggetti), c.atteso) << c.selezionati;
  }
  CollezioneOggetti vuota;
  PortaOggettoAvanti(vuota);
  PortaOggettoDietro(vuota);
  EXPECT_EQ(vuota.Count(), 0);

  CollezioneOggetti tutti;
  // Add returns a reference to the stored object, so the flag is set in the collection itself.
  for (int i = 0; i < 3; ++i) tutti.Add().Selected = -1;
  DeselezionaOggetti(tutti);
  for (long i = 1; i <= 3; ++i) EXPECT_EQ(tutti.Item(i)->Selected, 0);
}

}  // namespace
}  // namespace vardo

// The survey core: file lines, field extraction, points, triangles, crossings, profile, bounds.
#include "exchange/rilievo.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/frm_section.h"

namespace vardo {
namespace {

TEST(SurveyReading, LinesAreSplitIntoTheNamedFields) {
  // One reading of a survey text: the first row and the three columns count from 1, and x, y, z
  // hold the texts expected in each column, one for each row read.
  struct Caso {
    const char* nome;
    std::string contenuto;
    int separatore;  // item of the separator combo
    long prima, cx, cy, cz;
    std::vector<std::string> x, y, z;
  };
  std::string lunga;
  // Builds "1,2,...,150", where each field holds its own position, so the text that comes back
  // tells which field was taken.
  for (int i = 1; i <= 150; ++i) lunga += std::to_string(i) + (i < 150 ? "," : "");
  // Items 0 to 3 of the combo are the comma, the colon, the semicolon and the blank. Tabs have
  // become commas before the split, which is why item 0 reads a tabbed file and why item 4 leaves
  // "1,2" whole in column 1.
  const Caso casi[] = {
      {"tabs read with the comma",
       "1\t2\t3\n4\t5\t6\n",
       0,
       1,
       1,
       2,
       3,
       {"1", "4"},
       {"2", "5"},
       {"3", "6"}},
      {"two commas give an empty field", "1,2,,3", 0, 1, 1, 3, 4, {"1"}, {""}, {"3"}},
      {"first row 3 skips two headers",
       "x;y;z\r\n--\r\n7;8;9\r\n",
       2,
       3,
       1,
       2,
       3,
       {"7"},
       {"8"},
       {"9"}},
      {"a negative first row reads from the first",
       "1,2,3\n4,5,6",
       0,
       -1,
       1,
       2,
       3,
       {"1", "4"},
       {"2", "5"},
       {"3", "6"}},
      {"a first row of 0 reads from the first",
       "1,2,3\n4,5,6",
       0,
       0,
       3,
       2,
       1,
       {"3", "6"},
       {"2", "5"},
       {"1", "4"}},
      {"one blank", "10 20 30", 3, 1, 1, 2, 3, {"10"}, {"20"}, {"30"}},
      {"two blanks give an empty field", "10  20 30", 3, 1, 1, 2, 3, {"10"}, {""}, {"20"}},
      {"a field beyond the line or 0 is empty", "1:2:3", 1, 1, 0, 3, 5, {""}, {"3"}, {""}},
      {"fields beyond the 100th are dropped", lunga, 0, 1, 99, 100, 101, {"99"}, {"100"}, {""}},
      {"the tab item splits nothing", "1\t2", 4, 1, 1, 2, 1, {"1,2"}, {""}, {"1,2"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The three steps in the order a survey needs them: the text into lines, the combo item into a
    // separator, then the columns from the chosen first row on.
    const ColonneRilievo col = EstraiColonne(
        RigheRilievo(c.contenuto), SeparatoreRilievo(c.separatore), c.prima, c.cx, c.cy, c.cz);
    EXPECT_EQ(col.X, c.x);
    EXPECT_EQ(col.Y, c.y);
    EXPECT_EQ(col.Z, c.z);
  }
}

TEST(SurveyReading, TextIsUtf8WhenValidElseWindows1252AndTheGtmPresetIsLowerCaseOnly) {
  // The bytes C3 A8 are the UTF-8 form of an accented e. In the next line E8 alone is not valid
  // UTF-8, so it is read as Windows-1252 and comes out as the same two bytes.
  EXPECT_EQ(RigheRilievo("quota \xC3\xA8\n"), std::vector<std::string>{"quota \xC3\xA8"});
  EXPECT_EQ(RigheRilievo("quota \xE8\n"), std::vector<std::string>{"quota \xC3\xA8"});
  // CR, CR LF and LF each end one line. The LF after the CR LF therefore closes an empty line,
  // which is kept, while the last line needs no line end.
  EXPECT_EQ(RigheRilievo("a\rb\r\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_TRUE(PresetGtm("/tmp/rilievo.gtm"));
  EXPECT_FALSE(PresetGtm("/tmp/rilievo.GTM"));
  EXPECT_FALSE(PresetGtm("/tmp/rilievo.txt"));
  // A file that cannot be read must leave the caller's lines as they were.
  std::vector<std::string> righe{"kept"};
  EXPECT_FALSE(LeggiFileRilievo("/nonexistent/survey.txt", righe));
  EXPECT_EQ(righe, std::vector<std::string>{"kept"});
}

TEST(SurveyPoints, RunningNumbersInTheFirstColumnAreRefusedAndTextThatIsNoNumberIsZero) {
  std::vector<RecordPuntoCurva> punti;
  // The first column counts 1, 2, 3, 4, which marks it as point numbers and not coordinates.
  ColonneRilievo numerati{{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"1", "1", "1", "1"}};
  EXPECT_EQ(CostruisciPunti(numerati, punti), EsitoPunti::NumeroProgressivo);
  // Here the first column does not run on by ones. "2,5" reads as 2.5 with a decimal comma, and
  // both "abc" and an empty elevation become 0.
  ColonneRilievo rilievo{{"1", "2,5", "abc", "4"}, {"5", "6", "7", "8"}, {"1.5", "", "2", "3"}};
  EXPECT_EQ(CostruisciPunti(rilievo, punti), EsitoPunti::Costruiti);
  // Four points and the unused element 0, so the second row of the columns is punti[2].
  ASSERT_EQ(punti.size(), 5u);
  EXPECT_DOUBLE_EQ(punti[2].X, 2.5);
  EXPECT_DOUBLE_EQ(punti[3].X, 0.0);
  EXPECT_DOUBLE_EQ(punti[1].Z, 1.5);
  EXPECT_DOUBLE_EQ(punti[2].Z, 0.0);
}

TEST(SurveyTriangles, TheMeshIsDelaunayOverTheInputPointsAndALineOfPointsGivesNone) {
  // The first element is the unused one. Ten points follow, with no regular grid among them, so
  // that the triangulation does not hang on ties between points on one circle.
  const std::vector<RecordPuntoCurva> punti = {{},          {0, 0, 1},   {13, 1, 2},  {27, -2, 3},
                                               {4, 11, 4},  {17, 9, 5},  {29, 14, 6}, {-3, 22, 7},
                                               {11, 25, 8}, {24, 27, 9}, {8, 5, 10}};
  std::vector<RecordTriangoloCurve> t(1);
  ASSERT_TRUE(TriangolaRilievo(punti, t));
  // Six of the ten points lie on the outer hull, so a full triangulation has 2 * 10 - 2 - 6 = 12
  // triangles. The bound asks for less: at least 8 after element 0.
  ASSERT_GT(t.size(), 8u);
  for (std::size_t k = 1; k < t.size(); ++k) {
    const auto& v = t[k].Vertici;
    for (const RecordPuntoCurva& q : v) {
      bool ingresso = false;
      // Starts at 1 so that a corner cannot match the unused element.
      for (std::size_t i = 1; i < punti.size(); ++i) ingresso = ingresso || punti[i] == q;
      EXPECT_TRUE(ingresso) << q.X << " " << q.Y;
    }
    // No input point strictly inside the circumcircle.
    const double ax = v[0].X, ay = v[0].Y, bx = v[1].X, by = v[1].Y, cx = v[2].X, cy = v[2].Y;
    // Four times the signed area of the triangle. It is 0 when the corners are in line, and the
    // centre below is divided by it.
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    ASSERT_NE(d, 0.0);
    const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                       (cx * cx + cy * cy) * (ay - by)) /
                      d;
    const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                       (cx * cx + cy * cy) * (bx - ax)) /
                      d;
    // The centre is equally far from the three corners, so the distance to the first one is the
    // radius.
    const double r = std::hypot(ax - ux, ay - uy);
    // The corners are among the points tested and lie at distance r themselves; the factor 1 -
    // 1e-9 keeps rounding from failing them.
    for (std::size_t i = 1; i < punti.size(); ++i)
      EXPECT_GE(std::hypot(punti[i].X - ux, punti[i].Y - uy), r * (1 - 1e-9));
  }

  std::vector<RecordTriangoloCurve> invariata(1);
  // Points in line, one of them twice, enclose no area. The call reports failure and the caller's
  // list keeps its single element.
  const std::vector<RecordPuntoCurva> allineati = {{},        {0, 0, 1}, {1, 1, 1},
                                                   {2, 2, 1}, {3, 3, 1}, {3, 3, 1}};
  EXPECT_FALSE(TriangolaRilievo(allineati, invariata));
  EXPECT_EQ(invariata.size(), 1u);
}

// Two triangles over the square 0..10, split along the diagonal (0,0)-(10,10); z = 100 + x + 2y.
std::vector<RecordTriangoloCurve> Quadrato() {
  // The elevation is a plane, so a value interpolated on an edge is exact: at (5, 5) it is 100 + 5
  // + 10 = 115.
  auto p = [](double x, double y) { return RecordPuntoCurva{x, y, 100 + x + 2 * y}; };
  std::vector<RecordTriangoloCurve> t(3);
  t[1].Vertici = {p(0, 0), p(10, 0), p(10, 10)};
  t[2].Vertici = {p(0, 0), p(10, 10), p(0, 10)};
  return t;
}

TEST(SurveySection, CrossingsAndProfileOfATracedLine) {
  struct Caso {
    const char* nome;
    double x1, y1, x2, y2;  // press, then end point
    std::vector<PuntoProfilo> atteso;
  };
  // Distances start at the first crossing, not at the pressed point: from x = -1 the first profile
  // point is still at 0. The last line runs through (10, 0), where two edges meet but one point is
  // kept, then (5, 5), and ends inside the second triangle, which adds nothing.
  const Caso casi[] = {
      {"a line outside", 20, 20, 30, 35, {}},
      {"west to east", -1, 5, 11, 5, {{0, 110}, {5, 115}, {10, 120}}},
      {"east to west", 11, 5, -1, 5, {{0, 120}, {5, 115}, {10, 110}}},
      // Along the diagonal the line meets the other edges only at their ends.
      {"along an edge keeps its end vertices",
       -1,
       -1,
       11,
       11,
       {{0, 100}, {std::hypot(10, 10), 130}}},
      {"through a vertex", 15, -5, 4, 6, {{0, 110}, {std::hypot(5, 5), 115}}},
  };
  const std::vector<RecordTriangoloCurve> t = Quadrato();
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::vector<RecordPuntoCurva> incroci;
    // The end point is passed before the pressed point, whereas ProfiloSezione takes the pressed
    // point, from which it orders the crossings.
    Sezioni(c.x2, c.y2, c.x1, c.y1, t, incroci);
    std::vector<PuntoProfilo> profilo;
    // The count leaves out element 0; with no crossing at all it is 0 and the profile holds only
    // its own element 0.
    ProfiloSezione(c.x1, c.y1, static_cast<long>(incroci.size()) - 1, incroci, profilo);
    ASSERT_EQ(profilo.size(), c.atteso.size() + 1);
    for (std::size_t i = 0; i < c.atteso.size(); ++i) {
      EXPECT_NEAR(profilo[i + 1].Distanza, c.atteso[i].Distanza, 1e-4) << i;
      EXPECT_NEAR(profilo[i + 1].Z, c.atteso[i].Z, 1e-4) << i;
    }
  }
}

TEST(SurveySection, CrossingsCloserThanHalfAUnitInEveryCoordinateAreOne) {
  struct Caso {
    double dx, dz;
    std::size_t incroci;
  };
  // The limit is strict: 0.4 in both x and z merges the two crossings, and 0.5 in either one keeps
  // them apart.
  for (const Caso c :
       {Caso{0.4, 0.4, 1}, Caso{0.5, 0.5, 2}, Caso{0.4, 0.5, 2}, Caso{0.5, 0.4, 2}}) {
    SCOPED_TRACE(c.dx);
    // Two triangles whose near edges stand across the short line at x = 0 and x = dx.
    std::vector<RecordTriangoloCurve> t(3);
    // The far corners are placed so that the slanting edges meet y = 0 at x = -1 and x = dx + 1,
    // beyond the line from -0.2 to 0.8. Each triangle then gives one crossing.
    t[1].Vertici = {RecordPuntoCurva{0, -1, 0}, {0, 1, 0}, {-3, 2, 0}};
    t[2].Vertici = {RecordPuntoCurva{c.dx, -1, c.dz}, {c.dx, 1, c.dz}, {c.dx + 3, 2, c.dz}};
    std::vector<RecordPuntoCurva> incroci;
    Sezioni(0.8, 0, -0.2, 0, t, incroci);
    ASSERT_EQ(incroci.size(), c.incroci + 1);
    EXPECT_DOUBLE_EQ(incroci[1].X, 0.0);  // the first found is the one kept
  }
}

TEST(SurveySection, BoundsFollowTheRuleAndElseTheDataRange) {
  // Puts the unused element in front, so the tables below list only real points.
  auto profilo = [](std::vector<PuntoProfilo> v) {
    v.insert(v.begin(), PuntoProfilo{});
    return v;
  };
  const LimitiProfilo a = LimitiSezione(profilo({{0, 200}, {10, 250}, {30, 220}}));
  // Elevations from 200 to 250 give a window from 70 to 271, with far more room below the profile
  // than above it, while the distances are taken as they are.
  EXPECT_DOUBLE_EQ(a.QuotaMin, 70.0);
  EXPECT_DOUBLE_EQ(a.QuotaMax, 271.0);
  EXPECT_DOUBLE_EQ(a.DistanzaMin, 0.0);
  EXPECT_DOUBLE_EQ(a.DistanzaMax, 30.0);

  // Negative elevations: the rule would cut the lowest point off.
  const LimitiProfilo b = LimitiSezione(profilo({{0, -50}, {20, 10}}));
  EXPECT_LT(b.QuotaMin, -50.0);
  EXPECT_GT(b.QuotaMax, 10.0);

  // A flat survey at 0 still gets a window with height.
  const LimitiProfilo c = LimitiSezione(profilo({{0, 0}, {20, 0}}));
  EXPECT_LE(c.QuotaMin, 0.0);
  EXPECT_GE(c.QuotaMax, 0.0);
  EXPECT_GE(c.QuotaMax - c.QuotaMin, 1.0);
}

}  // namespace
}  // namespace vardo

/*
 * Exercises IntersezionePolilinea, which looks for the point where a segment meets a polyline and
 * returns it with a found flag, while the last argument receives the number of the polyline
 * segment met. Vertices start at index 1, and the lowest segment number wins.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/geometria.h"
#include "model/record_sottosistemi.h"

namespace vardo {
namespace {

TEST(IntersezionePolilinea, FirstMeetingInPolylineOrder) {
  // An L: along the x axis to (10, 0), then up to (10, 10).
  const std::vector<VertexTR> elle = {{}, {0, 0, kFalso}, {10, 0, kVero}, {10, 10, kFalso}};
  struct Caso {
    const char* nome;
    std::vector<VertexTR> polilinea;
    float x1, y1, x2, y2;
    RisultatoIntersezione atteso;
    int16_t segmento;
  };
  // From (8, -1) to (12, 3) the line is y = x - 9: it meets segment 1 at (9, 0) and segment 2 at
  // (10, 1), and the lower number is reported.
  const std::vector<Caso> casi = {
      {"crossing the first segment", elle, 5, -5, 5, 5, {5, 0, kVero}, 1},
      {"ending on the polyline", elle, 5, 5, 5, 0, {5, 0, kVero}, 1},
      {"starting on the polyline", elle, 10, 4, 14, 4, {10, 4, kVero}, 2},
      {"crossing both: the lower segment wins", elle, 8, -1, 12, 3, {9, 0, kVero}, 1},
      {"through the shared vertex: the lower segment", elle, 5, -5, 15, 5, {10, 0, kVero}, 1},
      {"only the second segment", elle, 8, 5, 12, 5, {10, 5, kVero}, 2},
      {"along a polyline segment", elle, 2, 0, 8, 0, {}, 42},
      {"short of the polyline", elle, 5, 1, 5, 3, {}, 42},
      {"a zero-length segment on the polyline", elle, 5, 0, 5, 0, {}, 42},
      {"a one-vertex polyline", {{}, {5, 0, kFalso}}, 5, -5, 5, 5, {}, 42},
      {"no vertices at all", {}, 5, -5, 5, 5, {}, 42},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // 42 is a marker: a search without a result must leave the caller's segment number alone.
    int16_t segmento = 42;
    const RisultatoIntersezione r =
        IntersezionePolilinea(c.polilinea, c.x1, c.y1, c.x2, c.y2, segmento);
    EXPECT_EQ(r.Trovato, c.atteso.Trovato);
    EXPECT_FLOAT_EQ(r.X, c.atteso.X);
    EXPECT_FLOAT_EQ(r.Y, c.atteso.Y);
    EXPECT_EQ(segmento, c.segmento);
  }
}

TEST(IntersezionePolilinea, PlainPointsServeAsWell) {
  // The two diagonals of a 4 by 4 square cross at (2, 2).
  const std::vector<Punto> linea = {{}, {0, 0}, {4, 4}};
  int16_t segmento = 0;
  const RisultatoIntersezione r = IntersezionePolilinea(linea, 0, 4, 4, 0, segmento);
  EXPECT_EQ(r, (RisultatoIntersezione{2, 2, kVero}));
  EXPECT_EQ(segmento, 1);
}

}  // namespace
}  // namespace vardo

/*
 * Builds DXF text from pairs of lines, a group code and its value, all made by CoppiaDxf. The
 * entity builders return plain strings, so a test can join several before DisegnoDxf wraps them
 * once and ScriviFileDxf stores the result.
 */
#pragma once
// Small DXF drawings for the typology's import: an ENTITIES section of the polylines and lines
// given, written to a file.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vardo::test {

using VerticiProva = std::vector<std::pair<double, double>>;

inline std::string CoppiaDxf(int codice, const std::string& valore) {
  return std::to_string(codice) + "\n" + valore + "\n";
}

// Gives six decimals, so 2.5 becomes "2.500000" and anything finer is rounded away.
inline std::string NumeroDxf(double v) {
  std::string s = std::to_string(v);
  return s;
}

// Code 90 announces the number of vertices and must match the pairs that follow; 70 with 0 leaves
// the polyline open.
inline std::string LwPolilinea(const VerticiProva& v) {
  std::string s = CoppiaDxf(0, "LWPOLYLINE") + CoppiaDxf(8, "0") +
                  CoppiaDxf(90, std::to_string(v.size())) + CoppiaDxf(70, "0");
  for (auto [x, y] : v) s += CoppiaDxf(10, NumeroDxf(x)) + CoppiaDxf(20, NumeroDxf(y));
  return s;
}

// A POLYLINE header with its VERTEX entities and SEQEND.
inline std::string PolilineaVertici(const VerticiProva& v) {
  // Code 66 set to 1 says that vertices follow as separate entities, up to SEQEND.
  std::string s =
      CoppiaDxf(0, "POLYLINE") + CoppiaDxf(8, "0") + CoppiaDxf(66, "1") + CoppiaDxf(70, "0");
  for (auto [x, y] : v)
    s += CoppiaDxf(0, "VERTEX") + CoppiaDxf(8, "0") + CoppiaDxf(10, NumeroDxf(x)) +
         CoppiaDxf(20, NumeroDxf(y));
  return s + CoppiaDxf(0, "SEQEND") + CoppiaDxf(8, "0");
}

inline std::string LineaDxf(double x1, double y1, double x2, double y2) {
  return CoppiaDxf(0, "LINE") + CoppiaDxf(8, "0") + CoppiaDxf(10, NumeroDxf(x1)) +
         CoppiaDxf(20, NumeroDxf(y1)) + CoppiaDxf(11, NumeroDxf(x2)) + CoppiaDxf(21, NumeroDxf(y2));
}

inline std::string DisegnoDxf(const std::string& entita) {
  return CoppiaDxf(0, "SECTION") + CoppiaDxf(2, "ENTITIES") + entita + CoppiaDxf(0, "ENDSEC") +
         CoppiaDxf(0, "EOF");
}

inline void ScriviFileDxf(const std::string& percorso, const std::string& contenuto) {
  // Binary mode keeps the line ends as written; an existing file is replaced.
  std::ofstream f(percorso, std::ios::binary);
  f << contenuto;
}

}  // namespace vardo::test

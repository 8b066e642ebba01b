#pragma once
// A free drawing object of the section (text, polyline, polygon, circle, ...), data side.
// Drawing it belongs to the renderer; the project file stores it as a RecordOggettoDisegno.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vardo {

class cObj {
 public:
  std::string ClassType;   // "POLY" polygon, "LINE" polyline, "TEXT", "CIRCLE", ...
  std::string Text;        // on a line: "V" when it is a constraint line
  double Xpos = 0.0;       // on a material polygon: cohesion (display pressure units)
  double Ypos = 0.0;       // on a material polygon: friction angle (degrees)
  double Width = 0.0;
  double Height = 0.0;     // on a polygon: 1 when it is a material polygon, else 0
  std::string Fontname;
  float FontSize = 0.0f;   // on a material polygon: unit weight (display units)
  int32_t Color = 0;       // RGB
  int32_t FillColor = 0;   // RGB
  std::string bitmap;
  int16_t Selected = 0;    // flag
  int32_t DrawStyle = 0;
  int32_t DrawWidth = 1;
  int32_t LineMode = 0;
  int32_t ArrowPos = 0;

  int32_t vCount() const { return static_cast<int32_t>(vertici_.size()); }
  // Vertex i (1..vCount) in world (display) length units; out of range leaves x, y as 0.
  void GetVert(int32_t i, double& x, double& y) const;
  void AddVert(double x, double y);
  // Replaces vertex i (1..vCount); out of range does nothing.
  void SetVert(int32_t i, double x, double y);
  void ClearVerts() { vertici_.clear(); }

  friend bool operator==(const cObj&, const cObj&) = default;

 private:
  std::vector<std::pair<double, double>> vertici_;
};

// The ordered collection of drawing objects, drawn in collection order. Items are numbered
// from 1. Held by value, so copying the project copies every object.
class CollezioneOggetti {
 public:
  long Count() const { return static_cast<long>(oggetti_.size()); }
  // Item i (1..Count); nullptr out of range.
  cObj* Item(long i);
  const cObj* Item(long i) const;
  cObj& Add(cObj o = {});
  // Removes item i (1..Count); out of range does nothing.
  void Remove(long i);
  void Clear() { oggetti_.clear(); }

  friend bool operator==(const CollezioneOggetti&, const CollezioneOggetti&) = default;

 private:
  std::vector<cObj> oggetti_;
};

}  // namespace vardo

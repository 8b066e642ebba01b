#pragma once
// A free drawing object of the section (text, polyline, polygon, circle), data side, and the
// operations on the ordered collection of them. Drawing them belongs to the renderer; the
// project file stores each as a RecordOggettoDisegno.
#include <cstdint>
#include <string>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

class cObj {
 public:
  std::string ClassType;  // "TEXT", "LINE", "POLY" or "CIRCLE", compared exactly
  std::string Text;       // TEXT: the text (lines joined by CR LF); LINE: "V" = constraint
  double Xpos = 0.0;      // TEXT: left of the box; material POLY: cohesion (display units)
  double Ypos = 0.0;      // TEXT: top of the box; material POLY: friction angle
  double Width = 0.0;     // TEXT: width of the box; CIRCLE: radius
  double Height = 0.0;    // TEXT: height of the box, downward; POLY: 1 = material body
  std::string Fontname = "Arial";
  float FontSize = 0.25f;  // TEXT: height in world units; material POLY: unit weight
  int32_t Color = 0;       // RGB
  int32_t FillColor = 0;   // RGB
  std::string bitmap;      // POLY: picture file of the fill pattern; empty = none
  int16_t Selected = 0;    // flag; a selected object is drawn with marks
  int32_t DrawStyle = 0;   // 0 solid, 1 dash, 2 dot, 3 dash-dot
  int32_t DrawWidth = 1;   // pixels
  int32_t LineMode = 0;    // POLY, CIRCLE: 10 = filled; LINE: 0 polyline, 1 Bezier
  int32_t ArrowPos = 0;    // LINE: 0 none, 1 start, 2 end, 3 both

  int32_t vCount() const { return static_cast<int32_t>(vertici_.size()); }

  // Appends (x, y) as vertex vCount + 1.
  void AddVert(double x, double y);
  // Moves every vertex; Xpos, Ypos and Width stay, so a TEXT does not move and a CIRCLE keeps
  // its radius.
  void TraslaObj(float dx, float dy);
  // Vertex i (1..vCount) becomes (x, y); out of range does nothing.
  void ChangeVert(int32_t i, double x, double y);
  // A CIRCLE whose centre is within Width of the point (on the circle counts as inside);
  // false for every other kind and for a circle without a centre.
  bool IsInCircle(float x, float y) const;
  // Vertex i (1..vCount) into x and y; out of range leaves both as they were.
  void GetVert(int32_t i, double& x, double& y) const;
  // The lowest index of a vertex within tol of the point in x and in y (bounds included),
  // or 0.
  int32_t GetVertAt(double x, double y, double tol) const;
  // Whether a side crosses or touches the segment: sides 1..vCount - 1 in order, then the
  // closing side of a POLY. False for an object of fewer than two vertices.
  bool Intersect(double x1, double y1, double x2, double y2) const;

  // The stored form of the vertices: x and y are the object's, the other fields are carried
  // as they were read, so a loaded object saves back the bytes it came with.
  void AddVertRecord(const RecordVerticeOggetto& v) { vertici_.push_back(v); }
  // Vertex record i (1..vCount), or nullptr.
  const RecordVerticeOggetto* VertRecord(int32_t i) const;
  void ClearVerts() { vertici_.clear(); }

  friend bool operator==(const cObj&, const cObj&) = default;

 private:
  std::vector<RecordVerticeOggetto> vertici_;  // vertex i at [i - 1]
};

// The ordered collection of drawing objects, drawn in collection order (item 1 lies
// underneath). Items are numbered from 1. Held by value, so copying the project copies every
// object.
class CollezioneOggetti {
 public:
  long Count() const { return static_cast<long>(oggetti_.size()); }
  // Item i (1..Count); nullptr out of range.
  cObj* Item(long i);
  const cObj* Item(long i) const;
  cObj& Add(cObj o = {});
  // Inserts the object before item i (1..Count + 1, clamped into that range).
  cObj& Insert(long i, cObj o);
  // Removes item i (1..Count); out of range does nothing.
  void Remove(long i);
  void Clear() { oggetti_.clear(); }

  friend bool operator==(const CollezioneOggetti&, const CollezioneOggetti&) = default;

 private:
  std::vector<cObj> oggetti_;
};

// Every object unselected.
void DeselezionaOggetti(CollezioneOggetti& oggetti);
// The first selected object (scanning from item 1) moves to the end, drawn on top; at most one
// object moves, none when none is selected.
void PortaOggettoAvanti(CollezioneOggetti& oggetti);
// The first selected object moves to position 1, drawn underneath; at most one moves.
void PortaOggettoDietro(CollezioneOggetti& oggetti);

}  // namespace vardo

#pragma once
// The ticks of the two editor rulers as a pure function of the view: the step chosen from the
// visible extent, the walks from world 0 up and down, the major ticks and their labels. The
// ruler widgets only paint what this computes.
#include <string>
#include <vector>

namespace vardo {

// Whole-number step for a visible extent (world units): about fifty ticks across. An extent
// below 0.5 (or not a number) gives 0, with which no tick is drawn.
int PassoRighello(double estensione);

// The label of a tick: its coordinate as a whole number, never cut ("1000", "-100").
std::string EtichettaRighello(double valore);

struct TaccaRighello {
  double posizione = 0.0;  // world units along the ruler
  bool maggiore = false;   // long tick with a label
  std::string etichetta;   // empty on a minor tick
  friend bool operator==(const TaccaRighello&, const TaccaRighello&) = default;
};

// The ticks of one ruler in drawing order: first the pass from 0 upward while the position is
// at most `massimo`, then the pass from 0 downward while it is at least `minimo`. A tick is
// drawn only beyond `soglia` (position > soglia). In each pass the first drawn tick and every
// `periodo`-th after it are major. World 0 belongs to both passes. A step of 0 gives nothing.
std::vector<TaccaRighello> TaccheRighello(double minimo, double massimo, double soglia, int passo,
                                          int periodo);

// What both rulers show for a view.
struct VistaRighelli {
  double L = 0, T = 0, W = 0, Hc = 0;  // the canvas's user scale, world units (Hc < 0, y up)
  double Wc = 0;                       // width of the corner square, world units along x
};
struct TaccheRighelli {
  int passoOrizzontale = 0;
  int passoVerticale = 0;
  std::vector<TaccaRighello> orizzontale;
  std::vector<TaccaRighello> verticale;
};
// The horizontal ruler leaves the corner square free of ticks; the vertical one does not.
TaccheRighelli CalcolaRighelli(const VistaRighelli& v, int periodo);

// Unit mark printed in the corner of the horizontal ruler: the display length unit (" m  ",
// " ft  ", " in  "), so that a feet section does not read as metres.
inline std::string SegnoUnitaRighello(const std::string& etichettaLunghezze) {
  const auto a = etichettaLunghezze.find_first_not_of(' ');
  const std::string u = a == std::string::npos ? "m" : etichettaLunghezze.substr(a);
  return " " + u + "  ";
}

}  // namespace vardo

#pragma once
// The measures behind the drawing print preview: where the page picture sits in the window, the
// print scale that fits the model on the page, the page's coordinate window, the zoom steps, the
// reference grid and the names of the paper sizes. Page and window measures are in centimetres;
// a print scale is in model units per centimetre of paper (1 draws 1 m as 1 cm, the ratio 1:100).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/superficie_disegno.h"

namespace vardo {

// The page picture and its shadow in window centimetres (top-left corners).
struct RettangoloPagina {
  double Left = 0.0;
  double Top = 0.0;
  double Larghezza = 0.0;
  double Altezza = 0.0;
  double OmbraLeft = 0.0;
  double OmbraTop = 0.0;
};

// pw, ph: the printable page; sw, sh: the window's client area; m: the command-bar band.
RettangoloPagina CalcolaRettangoloPagina(double pw, double ph, double sw, double sh, double m);

// The model extents of the source shown (model units).
struct EstensioniModello {
  double XMin = 0.0;
  double XMax = 0.0;
  double YMin = 0.0;
  double YMax = 0.0;
};

// The smallest scale the fit gives: a model of (almost) no extent still gets a page.
inline constexpr float kScalaMinima = 0.01f;

// The scale already set when not 0; otherwise the fit of the extents on the page, rounded to two
// decimals (a half to the even neighbour) and at least kScalaMinima, stored in scalaStampa. The
// fit keeps 4 cm free in each direction, or uses the whole page when it is 4 cm or less.
float C_Scala(float& scalaStampa, double pw, double ph, const EstensioniModello& e);

// The page's coordinate window in page centimetres, y up: left x0, bottom y0, right x0 + pw, top
// y0 + ph. A model point (x, y) lands at (x / s, y / s).
struct FinestraPagina {
  double X0 = 0.0;
  double Y0 = 0.0;
  double Larghezza = 0.0;
  double Altezza = 0.0;
  double Sinistra() const { return X0; }
  double Destra() const { return X0 + Larghezza; }
  double Basso() const { return Y0; }
  double Alto() const { return Y0 + Altezza; }
};
// Nothing for a scale that is not above 0 or not finite.
std::optional<FinestraPagina> CalcolaFinestraPagina(const EstensioniModello& e, double pw,
                                                    double ph, float s);

// Zoom out (601): s + 0.1. Zoom in (602): s - 0.1 when s is above 0.5, else s.
float ScalaZoomFuori(float s);
float ScalaZoomDentro(float s);
// The scale field (1076) shows the ratio of the paper to the ground, whatever the length unit:
// a scale s (model units per cm) is the ratio 1 : 100 x s x metriPerUnita, metriPerUnita being
// the metres of one model length unit (the length factor).
// Its leading number (decimal point only, blanks ignored) / (100 x metriPerUnita); 0 when the
// result is not above 0, which asks for the fit.
float ScalaDaCampo(std::string_view testo, float metriPerUnita = 1.0f);
// What the scale field shows for a scale: the ratio's denominator to one decimal at most.
std::string TestoCampoScala(float s, float metriPerUnita = 1.0f);

// Reference grid: the step of the horizontal lines in cm (at least 1), and the lines over a page
// of window w (y of each numbered line, from the top edge down, the last the first at or below
// the bottom edge).
int PassoGrigliaRiferimento(double ph);
struct GrigliaRiferimento {
  std::vector<double> Verticali;                    // x of the three dotted verticals
  std::vector<std::pair<int, double>> Orizzontali;  // number, y
};
GrigliaRiferimento CalcolaGrigliaRiferimento(const FinestraPagina& w);
// Draws the grid on a surface whose user system is the page window: dotted grey lines, numbers
// in a 6-point font; the font size is restored and the pen left solid black.
void DrawRif(SuperficieDisegno& s, const FinestraPagina& w);

// The name of a paper size on the preview's toolbar; "User" for any other code.
std::string Papersize(int codice);

}  // namespace vardo

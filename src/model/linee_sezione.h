#pragma once
// Section-line routines shared by the editors: a new stratum boundary fitted under the line
// above, the closed polygon of a stratum, a water table completed to the ends of the ground
// profile, the mirror of the section, works placed on the profile, the line-editing buffers,
// the model extents and the drawing grid. All lengths are display length units, world frame.
//
// Two services come from above the core and are installed by the layers that own them: the
// canvas redraw (the section editor) and the picture lookup of raster images (rendering).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// ---- services installed from above ----------------------------------------------------------

// The section editor's canvas redraw. Until one is installed a redraw request does nothing.
void InstallaRidisegno(std::function<void()> ridisegna);
void RidisegnaCanvas();

// Whether a raster image's picture can be shown: non-zero (the picture's index in the
// rendering layer's cache) or 0. The default answers 1 for an existing file that starts with
// a PNG, JPEG, BMP or GIF signature. nullptr restores the default.
void InstallaCercaImmagine(std::function<int32_t(const std::string& percorso)> cerca);
int32_t CercaImmagine(const std::string& percorso);

// Vertices 1..NumeroVertici of a line that its array actually holds.
int16_t VerticiUsati(const RecordLineaSezione& linea);

// ---- stratum lines and polygons -------------------------------------------------------------

// Reshapes the buffered line (xs, ys from 1, n points) so that it starts and ends on the line
// above stratum k, LineeSezione[k - 1], taking over that line's vertices beyond the two
// crossings. Works on a copy of the line above, which is never changed. k = 0 shows text 828;
// a line whose ends already lie on the first and last x of the line above is left as it is.
// Redraws the canvas when `ridisegna` is 1 and the line was reshaped.
void InserisciLineaStrato(Progetto& p, std::vector<float>& xs, std::vector<float>& ys, int16_t& n,
                          int16_t k, int16_t ridisegna);

// The closed polygon of stratum k (points from 1): its lower boundary LineeSezione[k] (or,
// for the lowest stratum or an empty line, the bedrock line ProfonditaBedrock below the lowest
// section point across the ground profile's width), then LineeSezione[k - 1] from last to
// first. kVero; kFalso and nothing changed when the ground profile has no vertex or k names
// no stratum.
Flag PoligonoStrato(Progetto& p, int16_t k, std::vector<Punto>& punti);

// Completes a water table (buffers xs, ys of n points) so that it reaches the ends of the
// ground profile: for an end more than 0.5 inside the profile the user is asked (texts 31080,
// 31081) and, on Yes, the end segment is prolonged to the vertical through the profile's end
// vertex. Then the target gets the n vertices (its records kept where they exist, so their
// selection flags stay), the buffers are emptied and n = 0.
void CompletaFalda(int16_t& n, const std::vector<RecordVertice>& profilo, std::vector<float>& xs,
                   std::vector<float>& ys, std::vector<RecordVertice>& destinazione,
                   int16_t& numeroDestinazione);

// Mirrors the section about the x L of the last vertex of ProfiloTerreno: every positioned
// datum (PercorriDatiPosizionati) gets x = L - x, the polylines also reversed in order (the
// selection flags staying at their indexes), the ranges with their bounds exchanged, a text
// box and the excavation base placed by their far edge, and the side-signed values (Fx and M
// of concentrated loads, offsets of piles and anchors from their walls) negated. Raster
// images stay. A project without a ground profile is left as it is.
void SpecchiaSezione(Progetto& p);

// Reverses vertices 1..upper bound (records and flags together); element 0 becomes empty.
void InvertiVertici(std::vector<RecordVertice>& vertici);

// ---- works on the ground profile ------------------------------------------------------------

// End of a load of horizontal length L from (x, y) along the slope of the segment of
// LineeSezione[0] under x (x_a <= x < x_a+1); slope 0 off the profile.
void PuntoLungoProfilo(const Progetto& p, float x, float y, float& xFine, float& yFine, float L);

// Wall k is placed at (x, y - profondita), y being the first crossing of the vertical through x
// (from -38000 to 38000) with the polyline. No crossing, or no wall k: nothing changes.
void PosizionaMuroSuProfilo(Progetto& p, const std::vector<RecordVertice>& vertici, float x,
                            float ignorato, int16_t k, float profondita);

// Pile k's head becomes (x, y), then the first crossing of the vertical through x with the
// polyline when there is one.
void PosizionaPaloSuProfilo(Progetto& p, const std::vector<RecordVertice>& vertici, int16_t k,
                            float x, float y);

// Anchor k's head becomes the first crossing of the horizontal from x - 1000 to x + 1000 at y
// with the polyline: kVero; kFalso and nothing changed when there is none.
Flag PosizionaTiranteSuProfilo(Progetto& p, const std::vector<RecordVertice>& vertici, int16_t k,
                               float x, float y);

// ---- line-editing buffers ---------------------------------------------------------------------

// The buffers become 0..n with vertices 1..n of the array (n is cut to what the array holds; a
// negative n becomes 0); numeroBuffer = n; then the canvas is redrawn.
void CaricaVerticiInBuffer(int16_t& n, const std::vector<RecordVertice>& vertici,
                           int16_t& numeroBuffer, std::vector<float>& xs, std::vector<float>& ys);

// Mouse pointer the section editor shows after a vertex search.
enum class PuntatoreMouse : int16_t { Croce = 2, Vertice = 99 };

// indice = the first profile vertex i with 0 < distance < tolleranza, else 0. Returns the
// pointer to show: the vertex icon when one is found, the cross otherwise.
PuntatoreMouse CercaVerticeProfilo(float x, float y, const std::vector<RecordVertice>& profilo,
                                   float tolleranza, int16_t& indice);

// ---- texts ----------------------------------------------------------------------------------

// The name of MetodoCalcolo 1..9 ("" otherwise); `didascalia` becomes text 782, " " and the
// name in parentheses.
std::string MostraNomeMetodo(const Progetto& p, std::string& didascalia);

// The text when it has 30 characters or fewer, else its first 15, "..." and its last 15
// (characters, not bytes).
std::string AbbreviaPercorso(const std::string& testo);

// The part after the last folder separator ("\" or "/"); the whole text when it has none.
std::string NomeFileSolo(const std::string& testo);

// ---- extents and grid -----------------------------------------------------------------------

// The extents of the raster images that can be shown and of every section vertex; ymin is
// lowered by ProfonditaBedrock and QuotaMassimaModello = ymax. With no vertex and no image at
// all the model is empty: (100, 100, 0, 0), and the drawing grid's limits become 0..100. For
// the centre-grid search (not type 8) ymax reaches at least MagliaYMax.
void EstensioneModello(Progetto& p, float& xmax, float& ymax, float& xmin, float& ymin);

// Checks and completes the drawing grid from the view window: steps and limits when unset or
// inverted, grid and snap off when the grid is degenerate, limits in order. The status-bar
// panes follow GrigliaVisibile and SnapGriglia; their caller shows them.
void ImpostaGriglia(Progetto& p);

}  // namespace vardo

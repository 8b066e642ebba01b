#pragma once
// Model management shared by the editors, the redraw and the analysis model: the edit
// buffers stored into section lines and free-form surfaces, a free-form surface fitted to the
// ground profile, the benched profile, the colour scale of safety factors, the vertex under
// the cursor, and the rebuild of the derived section geometry that every redraw runs.
// Display length units, world frame.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/linee_sezione.h"
#include "model/muri.h"
#include "model/progetto.h"

namespace vardo {

// ---- edit buffers ---------------------------------------------------------------------------

// Free-form surface k (the list grows to hold it) gets vertices 1..n of the arrays; the arrays
// are emptied and n = 0. A k below 1 stores nothing but still empties the arrays.
void MemorizzaSuperficieQualsiasi(Progetto& p, int16_t k, int16_t& n, std::vector<float>& xs,
                                  std::vector<float>& ys);

// Section line k (the list grows to hold it) gets the edit buffers VerticiLineaX/Y as its
// vertices, keeping the records it had (so their selection flags stay); the buffers are
// emptied and NumeroVerticiLinea = 0.
void MemorizzaLinea(Progetto& p, int16_t k);
// The same, then a canvas redraw when `ridisegna` is 1.
void MemorizzaLineaRidisegna(Progetto& p, int16_t k, int16_t ridisegna);

// numero = n; the arrays become 0..n with vertices 1..n of section line k (n cut to what the
// line holds); a canvas redraw when `ridisegna` is 1. No line k: the arrays are emptied.
void CaricaLineaInBuffer(Progetto& p, int16_t k, int16_t n, int16_t& numero, std::vector<float>& xs,
                         std::vector<float>& ys, int16_t ridisegna);

// Fits the polyline (xs, ys, n points) to the profile and stores it as free-form surface k:
// with more than two points, those outside the profile's x range are dropped (text 657), and
// each end whose prolongation meets the profile moves onto that crossing, then 0.1 away from
// it. The arrays are emptied and n = 0.
void MemorizzaSuperficieAdattata(Progetto& p, int16_t k, const std::vector<RecordVertice>& profilo,
                                 std::vector<float>& xs, std::vector<float>& ys, int16_t& n);

// ---- benching ---------------------------------------------------------------------------------

// Builds the benched profile from ProfiloTerreno into O (emptied first: element 0 only):
// benches from start x `a` to end x `b`, floors `c` below the level they start from, levels
// rising by `d`. Shows nothing; the result says what went wrong. A rise not above the drop
// (822), a start left of the profile (823) or an end right of it (824) also set
// GradonaturaPasso = 0, which switches the benching off until the user enters new values.
// Any other failure (825: no profile to bench, no crossing at the start, no progress)
// leaves O empty.
std::optional<AvvisoModello> CreaGradonature(Progetto& p, float a, float b, float c, float d,
                                             std::vector<Punto>& O);

// The refusals 822 to 824 of CreaGradonature for the values as typed, without touching the
// project, so that the benching window can keep its entries and say what is wrong. A step of
// 0 (benching off) is never refused.
std::optional<AvvisoModello> ControllaGradonatura(const Progetto& p, float a, float b, float c,
                                                  float d);

// ---- redraw ---------------------------------------------------------------------------------

// Kept by the canvas from one redraw to the next. The rebuild of the section runs inside every
// redraw, where no modal message may appear: a failure is reported once, through `Avvisi`,
// and the failing feature stays off while the data it failed on stay as they were.
//  - Benching: 822 to 824 switch it off in the project (GradonaturaPasso = 0); any other
//    failure is remembered with its data (the four benching values and the ground profile) and
//    the benching stays off, without a further notice, until one of them changes.
//  - Walls: a placed wall without a valid type is left out of the profile at every redraw; its
//    notice is given again only after the walls or the wall types change.
// The redraw shows new notices outside the paint (non-modal, e.g. in the information line) and
// clears `Avvisi`.
struct StatoRicostruzioneSezione {
  struct DatiGradonatura {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<RecordVertice> profilo;
    friend bool operator==(const DatiGradonatura&, const DatiGradonatura&) = default;
  };
  struct DatiMuri {
    std::vector<RecordMuro> muri;
    std::vector<RecordTipoMuro> tipi;
    friend bool operator==(const DatiMuri&, const DatiMuri&) = default;
  };
  std::optional<DatiGradonatura> GradonaturaFallita;
  std::optional<DatiMuri> MuriSegnalati;
  std::vector<AvvisoModello> Avvisi;
};

// The model part of every redraw: the benched profile rebuilt while GradonaturaPasso is not 0
// (else emptied); then line 0 rebuilt over the walls on it (when it has a vertex) with its
// vertex count refreshed; every stratum polygon rebuilt with its vertex count.
void RicostruisciSezione(Progetto& p, StatoRicostruzioneSezione& stato);

// ---- colour scale -----------------------------------------------------------------------------

// Entries 1..22 as red + 256 green + 65536 blue, from red to blue; entry 0 is 0.
using ScalaColoriFs = std::array<int32_t, 23>;
void InizializzaScalaColori(ScalaColoriFs& scala);
// The scale of the running program, filled at start-up.
ScalaColoriFs& ScalaColori();

// ---- vertex under the cursor -------------------------------------------------------------------

// risultato = the first vertex i of 1..n with a distance below `tolleranza` (not the nearest);
// with none it is 0; with n < 1 it keeps the caller's value. Returns the pointer to show: the
// vertex icon when one is found, the cross otherwise.
PuntatoreMouse Cercapuntov(float x, float y, const std::vector<float>& xs,
                           const std::vector<float>& ys, int16_t n, float tolleranza,
                           int16_t& risultato);

}  // namespace vardo

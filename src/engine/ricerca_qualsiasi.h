#pragma once
// Search of the critical free-form surface. From the first and last vertex of every origin
// surface it builds 81 four-vertex trials, a straight leg leaving each end downward at 10 to
// 74 degrees, analyses the admissible ones, keeps those with a usable factor in
// RisultatiRicerca sorted by FS, and stores the best as the analysed surface. Also the
// generation of origin surfaces over an interval and the drawing of a polygonal surface.
// Display length units throughout (the analysis converts).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/superfici_qualsiasi.h"
#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

// The flags the search shares with the editor: the canvas's Esc sets InterrompiRicerca, the
// search clears it before the first trial and stops at the next trial when it is set;
// RicercaQualsiasiInCorso is -1 while the search runs.
struct StatoRicercaQualsiasi {
  Flag InterrompiRicerca = kFalso;
  Flag RicercaQualsiasiInCorso = kFalso;
};
// The instance of the running program.
StatoRicercaQualsiasi& statoRicercaQualsiasi();

// Writes one LINE entity to the shared DXF output (layer, ends, colour).
using ScriviLineaDxf = std::function<void(const std::string& strato, float x1, float y1, float x2,
                                          float y2, int colore)>;

// Draws segments i, i+1 of the vertex list (1-based) at (x / scala + x0, y / scala - y0) with the
// given line width and colour, echoing each to the DXF writer when dxf is -1; the line width is
// set back to 1 afterwards.
void DisegnaSuperficieQualsiasi(SuperficieDisegno& superficie, const std::vector<RecordVertice>& vertici,
                                int16_t spessore, Colore colore, Flag dxf, float x0, float y0,
                                float scala, const ScriviLineaDxf& scriviDxf = {});

// What the search calls besides the analysis.
struct ServiziRicercaQualsiasi {
  SuperficieDisegno* Disegno = nullptr;  // the editor canvas; none: nothing is drawn
  int16_t SpessoreLineeSuperfici = 1;
  // The main window's information box; the interface then processes pending events.
  std::function<void(const std::string&)> Informazione;
  std::function<void()> Ridisegna;  // the editor canvas redraw
  // The store of analysed surfaces: fills the working record from the per-slice arrays and
  // appends it to ElencoSuperfici; then the pick of the critical surface.
  std::function<void(Progetto&, LavoroQualsiasi&)> MemorizzaSuperficie;
  std::function<void(Progetto&)> IndiceSuperficieCritica;
};

// Runs the search; returns the number of results kept (0 when it kept nothing, was declined or
// the analysis model could not be built). `origine` is the loop counter over the origin
// surfaces (the caller passes 1).
int16_t RicercaSuperficiQualsiasi(Progetto& p, const ServiziQualsiasi& servizi,
                                  const ServiziRicercaQualsiasi& ricerca,
                                  StatoRicercaQualsiasi& stato, int16_t& origine,
                                  LavoroQualsiasi& w);

// Replaces `origini` with the origin surfaces generated over the interval the user types
// ("xmin|xmax", asked through the user port's input box with the view's x range as default).
void GeneraSuperficiOrigine(const Progetto& p, std::vector<RecordSuperficieQualsiasi>& origini);

// Lowest level a trial may reach, display units: the lowest profile vertex (the last one
// excluded, as the analysis model takes it) less the bedrock depth.
float QuotaBedrockVisualizzata(const Progetto& p);

// Sorts the results 1..k by ascending FS with the exchange sort of the results list.
void OrdinaRisultatiRicerca(std::vector<RecordRisultatoRicerca>& risultati);

}  // namespace vardo

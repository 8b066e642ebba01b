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
// What a search did with its trials, counted by outcome.
struct ConteggiRicercaQualsiasi {
  long Analizzate = 0;       // trials a method ran on
  long Tenute = 0;           // of those, the ones with a usable factor and an admissible solution
  long NonAmmissibili = 0;   // of those, the ones whose solution cannot stand
  long SenzaRisultato = 0;   // of those, the ones without a usable factor (FS <= 0.5 or 20)
  long GambeNelTerreno = 0;  // not analysed: a leg crosses the ground profile
  long NonTaglia = 0;        // not analysed: the trial does not cut the profile twice
  long SottoBedrock = 0;     // not analysed: the trial reaches below the bedrock
  long FuoriStrati = 0;      // not analysed: a slice base lies outside every stratum
  long Scartate = 0;         // kept trials the full results list had no place for
};

struct StatoRicercaQualsiasi {
  Flag InterrompiRicerca = kFalso;
  Flag RicercaQualsiasiInCorso = kFalso;
  ConteggiRicercaQualsiasi Conteggi;  // of the last search
  FessuraTrazione FessuraCritica;     // the tension crack of the best trial, if any
};

// Largest number of results the list holds: their count is 16-bit in the project file.
inline constexpr long kMassimoRisultatiRicerca = 32767;
// The instance of the running program.
StatoRicercaQualsiasi& statoRicercaQualsiasi();

// Writes one LINE entity to the shared DXF output (layer, ends, colour).
using ScriviLineaDxf = std::function<void(const std::string& strato, float x1, float y1, float x2,
                                          float y2, int colore)>;

// Draws segments i, i+1 of the vertex list (1-based) at (x / scala + x0, y / scala - y0) with the
// given line width and colour, echoing each to the DXF writer when dxf is -1; the line width is
// set back to 1 afterwards.
void DisegnaSuperficieQualsiasi(SuperficieDisegno& superficie,
                                const std::vector<RecordVertice>& vertici, int16_t spessore,
                                Colore colore, Flag dxf, float x0, float y0, float scala,
                                const ScriviLineaDxf& scriviDxf = {});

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
  // Threads that analyse the trials; 0 takes the machine's cores. The outcome is the same for
  // any number: the trials are taken into the results in the one-thread order.
  int Fili = 0;
};

// Runs the search; returns the number of results kept (0 when it kept nothing, was declined or
// the analysis model could not be built). `origine` is the loop counter over the origin
// surfaces (the caller passes 1). The list keeps at most `limite` results (at most
// kMassimoRisultatiRicerca): once it is full a trial takes the place of the one with the largest
// factor, the later of equal ones, when its own is smaller, so the lowest factors and the
// critical trial are always kept. The counts by outcome are left in stato.Conteggi.
int32_t RicercaSuperficiQualsiasi(Progetto& p, const ServiziQualsiasi& servizi,
                                  const ServiziRicercaQualsiasi& ricerca,
                                  StatoRicercaQualsiasi& stato, int32_t& origine,
                                  LavoroQualsiasi& w, long limite = kMassimoRisultatiRicerca);

// Replaces `origini` with the origin surfaces generated over the interval the user types
// ("xmin|xmax", asked through the user port's input box with the view's x range as default).
void GeneraSuperficiOrigine(const Progetto& p, std::vector<RecordSuperficieQualsiasi>& origini);

// Sorts the results 1..k by ascending FS; equal factors stay in the order the trials were
// appended (their numbers), so the order never depends on where the other trials stood.
void OrdinaRisultatiRicerca(std::vector<RecordRisultatoRicerca>& risultati);

// The lines that report a search's counts: trials analysed, kept, and not kept by cause.
std::string TestoConteggiRicercaQualsiasi(const ConteggiRicercaQualsiasi& c);

}  // namespace vardo

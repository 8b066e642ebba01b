#pragma once
// The analysis as the section editor's analysis command runs it, without any window: the data
// check, then the circular search of the chosen search type (once per point for a series of
// points) or the free-form analysis. The editor shows the data-check list and repaints; a
// benchmark or a test reads the outcome.
#include <string>

#include "engine/ricerca_cerchi.h"
#include "model/progetto.h"

namespace vardo {

enum class StatoAnalisi {
  Eseguita,            // a search ran and found at least one valid surface
  DatiMancanti,        // the data check listed missing or inconsistent data: nothing ran
  Rifiutata,           // the search settings are unusable (the user was told why)
  NessunaSuperficie,   // the search ran but no circle gave a valid factor (the user was told)
  ModelloNonCostruito, // the analysis model could not be built (the user was told why)
  NonDisponibile,      // free-form surfaces: not available in this engine yet
};

struct EsitoAnalisi {
  StatoAnalisi Stato = StatoAnalisi::NonDisponibile;
  std::string ElencoDati;         // the data-check list when Stato is DatiMancanti
  bool MetodoCambiato = false;    // the check turned Fellenius or Bishop into Janbu
  long CerchiAnalizzati = 0;      // trial circles a method ran on
  float FsMinimo = kFsNonTrovato; // FsMinimoRicerca of the (last) search
};

// Language texts of the refusals.
inline constexpr int kTestoPuntoVincolo = 804;
inline constexpr int kTestoVincoliNonValidi = 805;
inline constexpr int kTestoRicercaNonPrevista = 806;
inline constexpr int kTestoSerieSenzaPunti = 30943;

// Runs the analysis of the project with the session's units, services and observer. Before a
// circular search it empties ElencoSuperfici and sizes both centre meshes to the grid; after it
// ModoVisualizzazioneSuperfici is 2.
EsitoAnalisi EseguiAnalisi(Progetto& p, SessioneRicerca& r);

}  // namespace vardo

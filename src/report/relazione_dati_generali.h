#pragma once
// The general-data chapter of the calculation report: method, site, standard, analysis
// settings, the centre grid, the seismic data and the accelerogram values.
#include <cstdint>
#include <functional>

#include "model/progetto.h"
#include "report/contesto_relazione.h"

namespace vardo {

// The seismic sections of the two standards, written by the seismic subsystem; each returns
// whether it wrote its section. Unset, nothing is written and the section counts as not written.
struct ScrittoriSismiciRelazione {
  std::function<bool(const Progetto&, ContestoRelazione&)> RelazioneSismicaOPCM;
  std::function<bool(const Progetto&, ContestoRelazione&, uint32_t colore, int valore,
                     bool separatore)>
      RelazioneSismicaNTC;
};
ScrittoriSismiciRelazione& scrittoriSismiciRelazione();

// Writes the chapter at the end of c.ControlloRelazione; its heading is only registered.
void ReportGeneralData(const Progetto& p, ContestoRelazione& c);

}  // namespace vardo

/*
 * Fills part of the table that maps a chapter number to its writer. Each lambda adapts the common
 * signature to one report function, passing the row's element or table id where that function
 * needs it. Assigning by key replaces a writer already registered under the same number.
 */
#include "report/capitoli_geometria_risultati.h"

#include "report/capitolo_fattori_strati.h"
#include "report/capitolo_geometria.h"
#include "report/capitolo_risultati.h"

namespace vardo {

void RegistraCapitoliGeometriaRisultati(std::map<int, ScrittoreCapitolo>& s) {
  s[2] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione&) {
    ScriviProfiloTerreno(p, c);
  };
  s[3] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione&) {
    ScriviFaldaAttiva(p, c);
  };
  s[4] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& k) {
    ScriviLineaPiezometrica(p, c, k.elemento);
  };
  s[5] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& k) {
    ScriviConfineStrati(p, c, k.elemento);
  };
  s[6] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& k) {
    ScriviSuperficieAssegnata(p, c, k.elemento);
  };
  // One row writes both factor tables, actions before soils.
  s[7] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione&) {
    ReportActionFactors(p, c);
    ReportSoilFactors(p, c);
  };
  s[8] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& k) {
    // The row is const, so the table id travels as a local copy that ends with the call.
    int16_t id = k.tabella;
    ReportSoilStrata(p, c, id);
  };
  s[18] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione&) {
    ReportResults(p, c);
  };
}

}  // namespace vardo

// The point and distributed loads, and the rows of the chapter table these chapters fill.
#include <string>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/unita.h"
#include "report/capitoli_opere_carichi.h"
#include "report/celle_capitolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// The heading line, bold, in the index and the bookmark tree (registered after its text, so that
// the bookmark ends the heading line), then a centred plain paragraph for the table.
void TitoloCarichi(ControlloTesto& t, const std::string& titolo) {
  // The title gets its own line by the breaks around it, which are stripped again for the index
  // entry.
  AppendReportText(t, "\r\n" + titolo + "\r\n", true, 0);
  AddReportHeading(t, SenzaACapo(titolo), 0);
  t.CursoreAllaFine();
  t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  t.ImpostaGrassetto(false);
}

}  // namespace

// Writes heading and table for the point loads. Both conditions are tested before the heading, so
// a project without such loads gets no empty chapter.
void ReportConcentratedLoads(const Progetto& p, ContestoRelazione& c, int16_t tabella) {
  const long n = UBound(p.CarichiConcentrati);
  if (!c.ControlloRelazione || n < 1) return;
  const char sep = c.separatoreDecimale;
  TitoloCarichi(*c.ControlloRelazione, TestoLingua(566, ""));
  const std::string& l = c.EtichettaLunghezzaRelazione;
  // The moment heading below joins this label with the length label: kN and m give "kN m".
  const std::string& f = EtichettaForze();
  // Force and length with a blank between, whatever form the shared labels are in.
  const std::string momento =
      SenzaBlanchiEsterni(f) + " " + SenzaBlanchiEsterni(EtichettaLunghezze());
  TabellaCapitolo(
      c, n, tabella,
      {"N°", IntestazioneConUnita("x ", l), IntestazioneConUnita("y ", l),
       IntestazioneConUnita("Fx", f), IntestazioneConUnita("Fy", f),
       IntestazioneConUnita("M", momento)},
      [&](long i) -> std::vector<std::string> {
        // Loads are 1-based, so the row number printed is also the index. The six cells must keep
        // the order of the six headings above.
        const RecordCaricoConcentrato& q = p.CarichiConcentrati[static_cast<std::size_t>(i)];
        return {std::to_string(i),      NumeroCella(q.Punto.X, sep), NumeroCella(q.Punto.Y, sep),
                NumeroCella(q.Fx, sep), NumeroCella(q.Fy, sep),      NumeroCella(q.M, sep)};
      });
}

// Same course as the point loads, but a row holds the start point, the end point and a single
// intensity Q for the whole stretch.
void ReportDistributedLoads(const Progetto& p, ContestoRelazione& c, int16_t tabella) {
  const long n = UBound(p.CarichiDistribuiti);
  if (!c.ControlloRelazione || n < 1) return;
  const char sep = c.separatoreDecimale;
  TitoloCarichi(*c.ControlloRelazione, TestoLingua(567, ""));
  // The length unit comes from the report context, whereas the pressure unit in the last heading
  // is the shared label.
  const std::string& l = c.EtichettaLunghezzaRelazione;
  TabellaCapitolo(
      c, n, tabella,
      {"N°", IntestazioneConUnita("xi", l), IntestazioneConUnita("yi", l),
       IntestazioneConUnita("xf", l), IntestazioneConUnita("yf", l),
       IntestazioneConUnita(TestoLingua(885, ""), EtichettaPressioni())},
      [&](long i) -> std::vector<std::string> {
        // Cells follow the headings: start x and y under xi and yi, end x and y under xf and yf,
        // then Q.
        const RecordCaricoDistribuito& q = p.CarichiDistribuiti[static_cast<std::size_t>(i)];
        return {
            std::to_string(i),          NumeroCella(q.Inizio.X, sep), NumeroCella(q.Inizio.Y, sep),
            NumeroCella(q.Fine.X, sep), NumeroCella(q.Fine.Y, sep),   NumeroCella(q.Q, sep)};
      });
}

// Connects chapter numbers to writers. Number 18 is skipped here because the results chapter is
// registered with the geometry rows; using it in both places would let the later registration win.
void RegistraCapitoliOpereCarichi(std::map<int, ScrittoreCapitolo>& s) {
  s[9] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& cap) {
    // The report function takes the id by reference and the row is const, so it gets a copy and
    // the row's own id stays unchanged.
    int16_t tabella = cap.tabella;
    ReportDynamicSoilData(p, c, tabella);
  };
  s[10] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& cap) {
    // A copy again: this function puts the id of each table it inserts into the variable, and the
    // last one is discarded when the lambda returns.
    int16_t tabella = cap.tabella;
    ReportDemData(p, c, tabella);
  };
  s[11] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione&) {
    ReportWalls(p, c);
  };
  s[12] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione&) {
    ReportPiles(p, c);
  };
  // The anchors take their table id by value, so no local copy is needed; walls and piles take
  // none at all.
  s[13] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& cap) {
    ReportAnchors(p, c, cap.tabella);
  };
  s[14] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione&) {
    ReportReinforcedEarthWorks(p, c);
  };
  s[15] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione&) {
    ReportReinforcementElements(p, c);
  };
  s[16] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& cap) {
    ReportConcentratedLoads(p, c, cap.tabella);
  };
  s[17] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& cap) {
    ReportDistributedLoads(p, c, cap.tabella);
  };
  // Here the row's element is the 1-based number of the slip surface whose reinforcement forces
  // are listed; a surface that is not stored writes nothing.
  s[19] = [](const Progetto& p, ContestoRelazione& c, const CapitoloRelazione& cap) {
    ReportReinforcementTension(p, c, cap.elemento);
  };
}

}  // namespace vardo

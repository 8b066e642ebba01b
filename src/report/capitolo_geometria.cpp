#include "report/capitolo_geometria.h"

#include <algorithm>
#include <string>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "report/capitoli_supporto.h"
#include "report/relazione_calcolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// How one member of the family lays out its table.
struct FormaTabellaVertici {
  const char* numero;    // heading of the number column
  bool parentesi;        // unit in brackets, or bare
  bool alCursore;        // at the caret, or at the end of the text
  bool centrato;         // in a centred paragraph
  bool cursoreAllaFine;  // caret to the end before styling
};

constexpr int kLarghezzaColonna = 1701;  // 3 cm

// The first n vertices of the list (fewer when the list is shorter than its count says).
int ScriviTabellaVertici(ContestoRelazione& c, const std::vector<RecordVertice>& vertici, long n,
                         const FormaTabellaVertici& forma, int idRichiesto) {
  ControlloTesto& t = *c.ControlloRelazione;
  // The stored count is not relied on alone: a count of 5 over 3 vertices gives 3 rows, and a
  // negative one gives none. The inner max also keeps the upper limit from falling below the
  // lower, which std::clamp requires.
  const long righe = std::clamp(n, 0L, std::max(UBound(vertici), 0L));
  // Bold is turned off because the titles before these tables are bold. Without centrato the
  // paragraph keeps the alignment it already has.
  t.ImpostaGrassetto(false);
  if (forma.centrato) t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  int id = t.InserisciTabella(static_cast<int>(righe) + 1, 3, forma.alCursore, idRichiesto);
  // An id already taken (a table of the theory text) gets a new one rather than no table.
  if (id == 0 && idRichiesto != 0)
    id = t.InserisciTabella(static_cast<int>(righe) + 1, 3, forma.alCursore, 0);
  // No table could be made even with a free id. The 0 goes back to the caller, and no cell is
  // written.
  if (id == 0) return 0;
  const std::string unita = forma.parentesi ? UnitaTraParentesi(c.EtichettaLunghezzaRelazione)
                                            : c.EtichettaLunghezzaRelazione;
  t.ImpostaTestoCella(id, 1, 1, forma.numero);
  t.ImpostaTestoCella(id, 1, 2, "X \r\n" + unita);
  t.ImpostaTestoCella(id, 1, 3, "y \r\n" + unita);
  const char sep = c.separatoreDecimale;
  // Vertices count from 1, and vertex i stands on row i + 1 below the headings. Element 0 of the
  // list is not printed.
  for (long i = 1; i <= righe; ++i) {
    const RecordVertice& v = vertici[static_cast<std::size_t>(i)];
    const int r = static_cast<int>(i) + 1;
    t.ImpostaTestoCella(id, r, 1, std::to_string(i));
    // The format keeps at least one decimal and at most two, so 12 prints as 12.0 and 3.25 as
    // 3.25.
    t.ImpostaTestoCella(id, r, 2, FormatoNumero(v.X, "####0.0#", sep));
    t.ImpostaTestoCella(id, r, 3, FormatoNumero(v.Y, "####0.0#", sep));
  }
  // Rows and columns count from 1, so 0, 0 names no single cell: one call sets the width for the
  // table.
  t.ImpostaAttributoCella(id, 0, 0, AttributoCella::Larghezza, kLarghezzaColonna);
  if (forma.cursoreAllaFine) t.CursoreAllaFine();
  StyleReportTable(t, c.ColoreIntestazioneRelazione, static_cast<int16_t>(c.StileCelleRelazione),
                   id);
  return id;
}

// A named list lets the conditional expressions below yield a reference on both sides. With a
// temporary in its place, the vertices of the polyline would be copied at each call.
const std::vector<RecordVertice> kNessunVertice;

}  // namespace

// Asks for a free id, so the value tableId comes in with plays no part; it only carries the result
// out.
void ReportGroundProfile(const Progetto& p, ContestoRelazione& c, int16_t& tableId) {
  const std::vector<RecordLineaSezione>& linee = p.ModelloSezione.LineeSezione;
  const RecordLineaSezione* profilo = Elemento(linee, 0);
  tableId = static_cast<int16_t>(ScriviTabellaVertici(
      c, profilo ? profilo->Vertici : kNessunVertice, profilo ? profilo->NumeroVertici : 0,
      {"Nr", true, true, false, false}, 0));
}

// Takes the number of rows from the list itself, as no separate count comes with it. tableId works
// both ways here: it goes in as the id wanted and comes out as the id obtained, which differs when
// the wanted one was taken.
void ReportVertexList(ContestoRelazione& c, const std::vector<RecordVertice>& vertici,
                      int16_t& tableId) {
  tableId = static_cast<int16_t>(ScriviTabellaVertici(c, vertici, UBound(vertici),
                                                      {"Nr.", true, false, false, true}, tableId));
}

void ReportGivenSurface(const Progetto& p, ContestoRelazione& c, int superficie, int16_t& tableId) {
  const RecordSuperficieQualsiasi* s = Elemento(p.ModelloSezione.SuperficiQualsiasi, superficie);
  tableId = static_cast<int16_t>(ScriviTabellaVertici(c, s ? s->Vertici : kNessunVertice,
                                                      s ? s->NumeroVertici : 0,
                                                      {"N", false, false, false, true}, 0));
}

// Index 0 is turned away because that line is the ground profile: asking for boundary 0 gives the
// heading row alone and not the profile's vertices. The id of the table is not passed back.
void ReportStratumBoundary(const Progetto& p, ContestoRelazione& c, int confine) {
  const RecordLineaSezione* l =
      confine >= 1 ? Elemento(p.ModelloSezione.LineeSezione, confine) : nullptr;
  ScriviTabellaVertici(c, l ? l->Vertici : kNessunVertice, l ? l->NumeroVertici : 0,
                       {"N", true, true, true, true}, 0);
}

void ScriviProfiloTerreno(const Progetto& p, ContestoRelazione& c) {
  ControlloTesto& t = *c.ControlloRelazione;
  const std::string titolo = TestoLingua(556, "") + "   ";
  AppendReportText(t, "\r\n" + titolo, true, 0);
  AppendReportText(t, " \r\n", false, 0);
  AddReportHeading(t, SenzaACapo(titolo), 0);
  int16_t id = 100;
  ReportGroundProfile(p, c, id);
}

void ScriviFaldaAttiva(const Progetto& p, ContestoRelazione& c) {
  ControlloTesto& t = *c.ControlloRelazione;
  const std::string titolo = TestoLingua(955, "");
  AddReportHeading(t, SenzaACapo(titolo), 0);
  AppendReportText(t, "\r\n" + titolo + "\r\n", true, 0);
  // No active table (0), or an index past the list: the heading row alone.
  const RecordFalda* f = p.FaldaAttiva >= 1 ? Elemento(p.Falde, p.FaldaAttiva) : nullptr;
  // Asks for table 101. If the text already has a table with that id, ScriviTabellaVertici takes a
  // free one and id changes accordingly.
  int16_t id = 101;
  ReportVertexList(c, f ? f->Vertici : kNessunVertice, id);
}

// The title goes into the text alone, with no entry in the index, unlike the other chapters here.
// A line number below 1 or past the list still gets its title and an empty table.
void ScriviLineaPiezometrica(const Progetto& p, ContestoRelazione& c, int linea) {
  ControlloTesto& t = *c.ControlloRelazione;
  AppendReportText(t, "\r\n" + TestoLingua(956, "") + " Nr.." + std::to_string(linea) + "\r\n",
                   true, 0);
  const RecordFalda* l =
      linea >= 1 ? Elemento(p.ModelloSezione.LineePiezometriche, linea) : nullptr;
  int16_t id = 0;
  ReportVertexList(c, l ? l->Vertici : kNessunVertice, id);
  // ReportVertexList sends the caret to the end before styling, so this break falls after the
  // table and what is written next starts clear of it.
  AppendReportText(t, "\r\n", true, 0);
}

void ScriviConfineStrati(const Progetto& p, ContestoRelazione& c, int confine) {
  ControlloTesto& t = *c.ControlloRelazione;
  const std::string titolo = TestoLingua(558, "") + "...." + std::to_string(confine);
  AddReportHeading(t, SenzaACapo(titolo), 0);
  AppendReportText(t, titolo + "\r\n", true, 0);
  ReportStratumBoundary(p, c, confine);
}

void ScriviSuperficieAssegnata(const Progetto& p, ContestoRelazione& c, int superficie) {
  ControlloTesto& t = *c.ControlloRelazione;
  const std::string titolo = TestoLingua(578, "") + " Nr..." + std::to_string(superficie);
  AddReportHeading(t, SenzaACapo(titolo), 0);
  AppendReportText(t, "\r\n" + titolo + "\r\n", true, 0);
  int16_t id = static_cast<int16_t>(800 + superficie);
  ReportGivenSurface(p, c, superficie, id);
  AppendReportText(t, "\r\n", true, 0);
}

}  // namespace vardo

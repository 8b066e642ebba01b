// The reinforced-earth blocks, the reinforcement elements and the reinforcement tension of a
// surface's slices.
#include <algorithm>
#include <string>
#include <vector>

#include "model/archivio_rinforzi.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/unita.h"
#include "report/capitoli_opere_carichi.h"
#include "report/celle_capitolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// A bold title line, the break after it plain.
void TitoloGrassetto(ControlloTesto& t, const std::string& titolo) {
  AppendReportText(t, titolo, true, 0);
  AppendReportText(t, "\r\n", false, 0);
}

// Puts the code before its word, so the cell reads "0-" or "1-" and then the text. Any other code
// gives an empty cell.
std::string TestoAttivazione(int16_t attivato) {
  switch (attivato) {
    case 0:
      return "0-" + TestoLingua(939, "");
    case 1:
      return "1-" + TestoLingua(938, "");
    default:
      return {};
  }
}

}  // namespace

// Writes one title and one table for each placed block, the table listing the layers of the
// block's typology. With no blocks it leaves before the index entry, so the index has no empty
// chapter.
void ReportReinforcedEarthWorks(const Progetto& p, ContestoRelazione& c) {
  if (!c.ControlloRelazione) return;
  ControlloTesto& t = *c.ControlloRelazione;
  const char sep = c.separatoreDecimale;
  const long n = UBound(p.OpereTerraRinforzata);
  if (n < 1) return;
  // The chapter's only index entry, at the line break that opens it (its title is not written).
  AppendReportText(t, "\r\n", false, 0);
  AddReportHeading(t, SenzaACapo(TestoLingua(686, "")), 0);
  const std::string tipo = TestoLingua(390, "Tipo");
  const std::string forze = EtichettaForze();
  // Stored strengths are divided by this to reach the unit named in the headings: with a factor of
  // 10, a stored 250 prints as 25. The label and the factor must therefore refer to the same unit.
  const float fattore = FattoreForze();
  for (long j = 1; j <= n; ++j) {
    const RecordOperaTerraRinforzata& b = p.OpereTerraRinforzata[static_cast<std::size_t>(j)];
    const ReinforcedEarthTypology* tr =
        b.IndiceTipologia >= 1 ? Elemento(p.TerreRinforzate, b.IndiceTipologia) : nullptr;
    // A block whose typology is not found is still listed with its position, kCellaVuota standing
    // where the code would be. It has no layers to show, so the loop then moves on without a
    // table.
    TitoloGrassetto(t, (tr ? tr->Codice : kCellaVuota) + " (x=" + NumeroDueDecimali(b.X, sep) +
                           " y= " + NumeroDueDecimali(b.Y, sep) + ")");
    if (!tr) continue;
    // A typology without layers asks for 0 rows, because the bound of an empty list may be
    // negative.
    TabellaCapitolo(c, std::max(0L, UBound(tr->Rinforzi)), 0,
                    {"No", tipo, IntestazioneConUnita("Tallow", forze),
                     IntestazioneConUnita(TestoLingua(2110, "Resistenza a sfilamento"), forze)},
                    [&](long i) -> std::vector<std::string> {
                      const LayerTR& l = tr->Rinforzi[static_cast<std::size_t>(i)];
                      // The layer names its product by a key, which is first turned into an index
                      // and then into a record. When that yields nothing only the description is
                      // lost: both strengths are kept in the layer itself and still print.
                      const ReinforcementProduct* prodotto =
                          Elemento(p.ArchivioRinforzi,
                                   IndiceProdottoRinforzo(p.ArchivioRinforzi, l.Prodotto));
                      return {std::to_string(i), prodotto ? prodotto->Descrizione : kCellaVuota,
                              NumeroCella(l.ResistenzaUltima / fattore, sep),
                              NumeroCella(l.ResistenzaSfilamento / fattore, sep)};
                    });
  }
}

// Lists the elements placed singly, one row each, with all the data taken from the element and no
// type to look up. Without elements neither title nor index entry is written.
void ReportReinforcementElements(const Progetto& p, ContestoRelazione& c) {
  if (!c.ControlloRelazione) return;
  const char sep = c.separatoreDecimale;
  const long n = UBound(p.ElementiRinforzo);
  if (n < 1) return;
  const std::string titolo = TestoLingua(31121, "Elemento rinforzo");
  TitoloGrassetto(*c.ControlloRelazione, "\r\n" + titolo);
  // In the index and the bookmark tree as the other chapters are.
  AddReportHeading(*c.ControlloRelazione, SenzaACapo(titolo), 0);
  // The caret returns to the end after the index entry, so that the table follows the title.
  c.ControlloRelazione->CursoreAllaFine();
  const std::string& l = EtichettaLunghezze();
  TabellaCapitolo(
      c, n, 0,
      {"Nr.", TestoLingua(944, "Descrizione"), IntestazioneConUnita("X", l),
       IntestazioneConUnita("Y", l), IntestazioneConUnita(TestoLingua(779, "Lunghezza"), l),
       IntestazioneConUnita(TestoLingua(2066, "Lunghezza Facciata"), l),
       IntestazioneConUnita(TestoLingua(2028, "Lunghezza Ripiegatura"), l),
       IntestazioneConUnita(TestoLingua(877, "Inclinazione"), "°"),
       IntestazioneConUnita("Tallow", EtichettaForze()),
       IntestazioneConUnita(TestoLingua(2149, "Attrito Terreno Rinforzo"), "°"),
       TestoLingua(31127, "Coefficiente di Pollout"), TestoLingua(938, "Attivato")},
      [&](long i) {
        const RecordElementoRinforzo& e = p.ElementiRinforzo[static_cast<std::size_t>(i)];
        // Number and description, nine values and the activation text make the twelve cells the
        // headings call for. The row is not padded, so a value added to the list below needs a
        // heading in the same place.
        std::vector<std::string> riga = {std::to_string(i), e.Descrizione};
        for (const float v :
             {e.X, e.Y, e.Lunghezza, e.LunghezzaFacciata, e.LunghezzaRipiegatura, e.Inclinazione,
              e.Tallow, e.AttritoTerrenoRinforzo, e.CoefficientePullout})
          riga.push_back(NumeroCella(v, sep));
        riga.push_back(TestoAttivazione(e.Attivato));
        return riga;
      });
}

// Writes the reinforcement force on each slice of one surface. All the conditions are checked
// before the title, so a surface that does not qualify leaves no title without a table. The
// chapter makes no entry in the index.
void ReportReinforcementTension(const Progetto& p, ContestoRelazione& c, int superficie) {
  if (!c.ControlloRelazione || p.ModoProgetto == kModoKVor) return;
  // Either kind of reinforcement is enough; the chapter is skipped when the project has neither
  // blocks nor single elements.
  if (UBound(p.OpereTerraRinforzata) <= 0 && UBound(p.ElementiRinforzo) <= 0) return;
  // Surfaces count from 1. A number below 1 or past the stored list gives null, and nothing is
  // written.
  const RecordSuperficie* s =
      superficie >= 1 ? Elemento(p.StatoSuperfici.ElencoSuperfici, superficie) : nullptr;
  if (!s) return;
  const char sep = c.separatoreDecimale;
  TitoloGrassetto(*c.ControlloRelazione, "\r\n" + TestoLingua(31125, "Tiro geogriglie"));
  // The rows follow the slices stored with the surface: the slice count of the model may have
  // changed since the analysis.
  TabellaCapitolo(c, std::max(0L, UBound(s->Conci)), 0,
                  {TestoLingua(896, "Nr. Concio"),
                   IntestazioneConUnita(TestoLingua(883, "Tiro"), EtichettaForze())},
                  [&](long i) -> std::vector<std::string> {
                    // Just a force above 0 is printed; a slice with 0 or a negative value gets
                    // kCellaVuota. The test looks at the stored value and not the rounded one, so
                    // 0.004 still prints, as zero with two decimals.
                    const float f = s->Conci[static_cast<std::size_t>(i)].ForzaRinforzi;
                    return {std::to_string(i), f > 0 ? NumeroDueDecimali(f, sep) : kCellaVuota};
                  });
}

}  // namespace vardo

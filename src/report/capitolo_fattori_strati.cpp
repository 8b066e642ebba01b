/*
 * Appends to the report the partial factors on actions, those on the soil's strength and the table
 * of the strata. The two factor chapters are lines of text between two rules, while the strata
 * chapter inserts a table, fills it cell by cell and styles it last. The project is only read; the
 * text control, the decimal separator and the table style come from the context. The control is
 * used without a test for null, so the context must already hold one when these functions are
 * called.
 */
#include "report/capitolo_fattori_strati.h"

#include <string>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "report/capitoli_supporto.h"
#include "report/relazione_calcolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {

void ReportActionFactors(const Progetto& p, ContestoRelazione& c) {
  ControlloTesto& t = *c.ControlloRelazione;
  const RecordFattoriAzioni& f = p.FattoriAzioni;
  const char sep = c.separatoreDecimale;
  // Joins two factors into one text with three spaces between them, so that both stand after a
  // single tab: 1.3 and 1.5 give "1.3   1.5", or "1,3   1,5" when the separator is a comma.
  auto coppia = [sep](float a, float b) {
    return FormatoNumero(a, "0.0", sep) + "   " + FormatoNumero(b, "0.0", sep);
  };
  const std::string titolo = TestoLingua(31159, "Coefficienti parziali azioni");
  AppendReportText(t, "\r\n", true, 0);
  AddReportHeading(t, SenzaACapo(titolo), 0);
  AppendReportText(t, titolo + "\r\n", true, 0);
  AppendReportText(t, RegolaCapitolo(), true, 0);
  // The permanent factor comes first and the variable one second, in the order the label names
  // them. The favourable line below keeps the same order.
  AppendReportText(t,
                   TestoLingua(31160, "Sfavorevoli: Permanenti, variabili") + "\t" +
                       coppia(f.FattorePermanentiSfavorevoli, f.FattoreVariabiliSfavorevoli) +
                       "\r\n",
                   false, 0);
  AppendReportText(t,
                   TestoLingua(31161, "Favorevoli: Permanenti, variabili") + "\t" +
                       coppia(f.FattorePermanentiFavorevoli, f.FattoreVariabiliFavorevoli) + "\r\n",
                   false, 0);
  AppendReportText(t, RegolaCapitolo(), false, 0);
}

// The three strength factors pass through inUso, whose test v > 0 is also false for a NaN, so that
// prints as 1 too, while a factor of 1.25 goes through unchanged. The flag on the last line is
// printed on its own and does not alter the factors shown.
void ReportSoilFactors(const Progetto& p, ContestoRelazione& c) {
  ControlloTesto& t = *c.ControlloRelazione;
  const RecordFattoriParziali& f = p.FattoriParziali;
  const char sep = c.separatoreDecimale;
  // The analysis reads a factor at or below 0 as 1 (engine/modello_analisi.cpp): the report
  // prints what is used and writes nothing into the project.
  auto inUso = [](float v) { return v > 0 ? static_cast<double>(v) : 1.0; };
  const std::string titolo =
      TestoLingua(30922, "Coefficienti parziali per i parametri geotecnici del terreno");
  AppendReportText(t, "\r\n", true, 0);
  AddReportHeading(t, SenzaACapo(titolo), 0);
  AppendReportText(t, titolo + "\r\n", true, 0);
  AppendReportText(t, RegolaCapitolo(), true, 0);
  AppendReportText(t,
                   TestoLingua(1127, "Tangente angolo di resistenza al taglio") +
                       TabNumber(inUso(f.FattoreTanPhi), sep) + "\r\n",
                   false, 0);
  AppendReportText(
      t, TestoLingua(1128, "Coesione efficace") + TabNumber(inUso(f.FattoreCoesione), sep) + "\r\n",
      false, 0);
  AppendReportText(t,
                   TestoLingua(1129, "Coesione non drenata") +
                       TabNumber(inUso(f.FattoreCoesioneNonDrenata), sep) + "\r\n",
                   false, 0);
  // Just the value 1 counts as yes here. Any other value, -1 included, prints as no.
  AppendReportText(
      t,
      TestoLingua(30923, "Riduzione parametri geotecnici terreno") + "\t" +
          (f.RiduzioneParametri == 1 ? TestoLingua(750, "Si") : TestoLingua(751, "No")) + "\r\n",
      false, 0);
  AppendReportText(t, RegolaCapitolo(), false, 0);
}

// Writes the title, then a table of eight columns whose meaning depends on the kind of ground,
// then a note on the impervious layers when there is something to say. The title stays in the text
// even if the table cannot be inserted.
void ReportSoilStrata(const Progetto& p, ContestoRelazione& c, int16_t& tableId) {
  ControlloTesto& t = *c.ControlloRelazione;
  const std::string titolo = TestoLingua(474, "");
  AddReportHeading(t, SenzaACapo(titolo), 0);
  AppendReportText(t, "\r\n" + titolo + "\r\n", true, 0);
  // Alignment and weight are set before the table goes in, because the title just written was
  // bold.
  t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  t.ImpostaGrassetto(false);
  // The bound of an empty list can be below 0. Held at 0, it gives a table with the heading row
  // alone, while 5 layers give 6 rows.
  const long n = std::max(UBound(p.StratiTerreno), 0L);
  const int id = t.InserisciTabella(static_cast<int>(n) + 1, 8, true, 0);
  tableId = static_cast<int16_t>(id);
  // An id of 0 means that no table was made. Leaving here keeps the cell writes from addressing it
  // and also leaves out the note on impervious layers; tableId has already received the 0.
  if (id == 0) return;
  const std::string pressioni = UnitaTraParentesi(EtichettaPressioni());
  const std::string pesi = UnitaTraParentesi(EtichettaPesi());
  auto cella = [&t, id](long r, int col, const std::string& s) {
    t.ImpostaTestoCella(id, static_cast<int>(r), col, s);
  };
  // Any kind other than 0 takes the rock layout. The same flag chooses the headings, the cells and
  // whether the note is written, so the three stay in step.
  const bool roccia = p.ModelloSezione.TipoTerreno != 0;
  if (!roccia) {
    cella(1, 1, TestoLingua(475, ""));
    cella(1, 2, TestoLingua(477, "Coesione") + "\r\n" + pressioni);
    cella(1, 3, TestoLingua(1141, "Coesione non drenata") + "\r\n" + pressioni);
    cella(1, 4, TestoLingua(30933, "Angolo resistenza al taglio") + "\r\n(\u00B0)");
    cella(1, 5, TestoLingua(476, "Peso unit\u00E0 volume") + "\r\n" + pesi);
    cella(1, 6, TestoLingua(480, "Peso saturo") + "\r\n" + pesi);
    cella(1, 7, TestoLingua(655, "Litologia"));
    cella(1, 8, " ");
  } else {
    cella(1, 1, TestoLingua(475, ""));
    cella(1, 2, TestoLingua(476, "") + "\r\n" + pesi);
    cella(1, 3, "A");
    cella(1, 4, "B");
    cella(1, 5, "T");
    cella(1, 6, TestoLingua(1063, "") + "\r\n" + pressioni);
    cella(1, 7, TestoLingua(481, ""));
    cella(1, 8, TestoLingua(581, ""));
  }
  const char sep = c.separatoreDecimale;
  for (long i = 1; i <= n; ++i) {
    const RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(i)];
    // Row 1 holds the headings, so layer i goes to row i + 1.
    const long r = i + 1;
    cella(r, 1, std::to_string(i));
    if (!roccia) {
      // A grid shorter than the layers leaves the layer's typed cells empty.
      const RecordTestiStrato* testi = Elemento(p.TestiStrati, i);
      if (testi) {
        // The grid keeps its texts in another order than the table: cohesion is at 2, undrained
        // cohesion at 3, the friction angle at 6, unit weight at 0 and saturated weight at 1. A
        // change to the headings must be matched in these indices.
        cella(r, 2, testi->Testi[2]);
        cella(r, 3, testi->Testi[3]);
        cella(r, 4, testi->Testi[6]);
        cella(r, 5, testi->Testi[0]);
        cella(r, 6, testi->Testi[1]);
      }
      // Description and colour belong to the layer and not to the grid, so they are written even
      // when the layer has no typed texts.
      cella(r, 7, s.Descrizione);
      t.ImpostaAttributoCella(id, static_cast<int>(r), 8, AttributoCella::Sfondo,
                              static_cast<int>(ColoreDocumento(s.Colore)));
    } else {
      // Unit weight and strength in the display decimals; the rock-mass constants, which can
      // be small fractions, as stored.
      cella(r, 2, TestoValore(s.PesoUnita, sep));
      cella(r, 3, TestoSingoloRegionale(s.RocciaA, sep));
      cella(r, 4, TestoSingoloRegionale(s.RocciaB, sep));
      cella(r, 5, TestoSingoloRegionale(s.RocciaT, sep));
      cella(r, 6, TestoValore(s.RocciaSigmaC, sep));
      // A colour of 0 leaves the rock layer's cell without a background, whereas the soil layout
      // paints its colour cell whatever the value.
      if (s.Colore != 0)
        t.ImpostaAttributoCella(id, static_cast<int>(r), 7, AttributoCella::Sfondo,
                                static_cast<int>(ColoreDocumento(s.Colore)));
      cella(r, 8, s.Descrizione);
    }
  }
  StyleReportTable(t, c.ColoreIntestazioneRelazione, static_cast<int16_t>(c.StileCelleRelazione),
                   id);
  // With water in the section, the layers whose slice bases took no water pressure are named.
  const bool acqua = UBound(p.Falde) >= 1 || UBound(p.ModelloSezione.LineePiezometriche) >= 1;
  std::string impermeabili;
  // The water and rock tests stand in the loop condition, so a dry section or a rock slope leaves
  // the list empty and no note follows. With layers 2 and 4 marked kFalso the text becomes " 2,
  // 4", its leading space parting it from the colon.
  for (long i = 1; i <= n && acqua && !roccia; ++i)
    if (p.StratiTerreno[static_cast<std::size_t>(i)].Attivo == kFalso)
      impermeabili += (impermeabili.empty() ? " " : ", ") + std::to_string(i);
  if (!impermeabili.empty())
    AppendReportText(t,
                     "\r\n" +
                         TestoLingua(108112,
                                     "Strati considerati impermeabili, senza pressione dell'acqua "
                                     "alla base dei conci:") +
                         impermeabili + "\r\n",
                     false, 0);
}

}  // namespace vardo

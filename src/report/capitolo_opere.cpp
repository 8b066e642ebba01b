// The walls, piles and anchors placed in the section, with the data of their types.
#include <string>
#include <vector>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/unita.h"
#include "report/capitoli_opere_carichi.h"
#include "report/celle_capitolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// The title in the text, bold, and in the index, then a centred plain paragraph for the table.
// The title is written first so that its bookmark ends the title line: registered before it,
// the bookmark would land in the last cell of the table written before.
void TitoloCapitolo(ControlloTesto& t, const std::string& titolo, const std::string& prima) {
  // The text in prima goes ahead of the title in the report but not into the index: a line break
  // for walls and anchors, nothing for piles.
  AppendReportText(t, prima + titolo + "\r\n", true, 0);
  AddReportHeading(t, SenzaACapo(titolo), 0);
  // The caret goes back to the end once the index entry is made, so that the centring and the
  // plain weight apply to the paragraph that will take the table.
  t.CursoreAllaFine();
  t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  t.ImpostaGrassetto(false);
}

// Names the stabilisation method in words. An unknown code gives an empty text and not
// kCellaVuota; as that text still takes its place in the row, the later padding does not replace
// it.
std::string TestoMetodoPalo(int16_t metodo) {
  switch (metodo) {
    case 0:
      return TestoLingua(839, "");
    case 1:
      return TestoLingua(840, "") + " Broms (1964)";
    case 2:
      return TestoLingua(840, "") + " T. Ito & T. Matsui (1975)";
    default:
      return {};
  }
}

}  // namespace

// Each row joins two records: the placed wall gives the number and position, and the type it
// points to gives the dimensions and unit weight. The title is written before the walls are
// counted, so it appears even when there are none.
void ReportWalls(const Progetto& p, ContestoRelazione& c) {
  if (!c.ControlloRelazione) return;
  const char sep = c.separatoreDecimale;
  const RecordOpere& o = p.Opere;
  TitoloCapitolo(*c.ControlloRelazione, TestoLingua(561, ""), "\r\n");
  const std::string& l = c.EtichettaLunghezzaRelazione;
  TabellaCapitolo(
      c, UBound(o.MuriSezione), 0,
      {"N°", IntestazioneConUnita("x ", l), IntestazioneConUnita("y ", l),
       IntestazioneConUnita(TestoLingua(462, ""), l), IntestazioneConUnita(TestoLingua(463, ""), l),
       IntestazioneConUnita(TestoLingua(461, ""), l), IntestazioneConUnita(TestoLingua(464, ""), l),
       IntestazioneConUnita(TestoLingua(465, ""), l),
       IntestazioneConUnita(TestoLingua(467, ""), EtichettaPesi())},
      [&](long i) {
        const RecordMuro& m = o.MuriSezione[static_cast<std::size_t>(i)];
        std::vector<std::string> riga = {std::to_string(i), NumeroDueDecimali(m.Posizione.X, sep),
                                         NumeroDueDecimali(m.Posizione.Y, sep)};
        // Types count from 1, so an index below 1 stands for no type, and one past the list gives
        // null as well. The six values must stay in the order of the last six headings.
        if (const RecordTipoMuro* k =
                m.IndiceTipo >= 1 ? Elemento(o.TipiMuro, m.IndiceTipo) : nullptr)
          for (const float v : {k->Bv, k->Bm, k->Hm, k->St, k->Sb, k->PesoSpecifico})
            riga.push_back(NumeroCella(v, sep));
        // Nine is the number of headings. A wall with a type already has 3 + 6 cells; one without
        // has 3 and gets kCellaVuota in the other six.
        riga.resize(9, kCellaVuota);
        return riga;
      });
}

// Built like the wall table, with position from the placed pile and the rest from its type. Two of
// the type's values treat 0 as not given, and the last column is a text.
void ReportPiles(const Progetto& p, ContestoRelazione& c) {
  if (!c.ControlloRelazione) return;
  const char sep = c.separatoreDecimale;
  const RecordOpere& o = p.Opere;
  TitoloCapitolo(*c.ControlloRelazione, TestoLingua(563, ""), "");
  const std::string& l = c.EtichettaLunghezzaRelazione;
  TabellaCapitolo(
      c, UBound(o.PaliSezione), 0,
      {"N°", IntestazioneConUnita("x ", l), IntestazioneConUnita("y ", l),
       IntestazioneConUnita(TestoLingua(875, ""), l), IntestazioneConUnita(TestoLingua(876, ""), l),
       IntestazioneConUnita(TestoLingua(877, ""), "°"),
       IntestazioneConUnita(TestoLingua(878, "Interasse"), l),
       IntestazioneConUnita(TestoLingua(781, "Resistenza a taglio"), EtichettaPressioni()),
       IntestazioneConUnita(TestoLingua(30868, "Momento rottura"), "kN*m"),
       TestoLingua(838, "Metodo di stabilizzazione")},
      [&](long i) {
        const RecordPalo& palo = o.PaliSezione[static_cast<std::size_t>(i)];
        std::vector<std::string> riga = {std::to_string(i), NumeroCella(palo.Testa.X, sep),
                                         NumeroCella(palo.Testa.Y, sep)};
        if (const RecordTipoPalo* k =
                palo.IndiceTipo >= 1 ? Elemento(o.TipiPalo, palo.IndiceTipo) : nullptr) {
          for (const float v :
               {k->DiametroPalo, k->LunghezzaPalo, k->InclinazionePalo, k->InterassePali})
            riga.push_back(NumeroCella(v, sep));
          // A shear strength of 0 shows as an empty cell, not as a number, and the breaking moment
          // below follows the same rule. The four geometric values above have no such test and go
          // to NumeroCella even when they are 0.
          riga.push_back(k->ResistenzaTaglioPalo == 0 ? kCellaVuota
                                                      : NumeroCella(k->ResistenzaTaglioPalo, sep));
          riga.push_back(k->MomentoRotturaPalo == 0 ? kCellaVuota
                                                    : std::to_string(k->MomentoRotturaPalo));
          riga.push_back(TestoMetodoPalo(k->MetodoPalo));
        }
        // A pile with a type has 3 position cells, 4 geometric ones, 2 strengths and the method,
        // 10 in all. Without a type the last seven are filled here, so the row still matches the
        // headings.
        riga.resize(10, kCellaVuota);
        return riga;
      });
}

// The table's id comes from the caller, whereas walls and piles pass 0. It is taken by value and
// the result of the insertion is dropped, so the caller learns nothing of what was obtained.
void ReportAnchors(const Progetto& p, ContestoRelazione& c, int16_t tabella) {
  if (!c.ControlloRelazione) return;
  const char sep = c.separatoreDecimale;
  const RecordOpere& o = p.Opere;
  TitoloCapitolo(*c.ControlloRelazione, TestoLingua(565, ""), "\r\n");
  const std::string& l = c.EtichettaLunghezzaRelazione;
  // The driver's id names the table whatever the insert gives back.
  TabellaCapitolo(
      c, UBound(o.TirantiSezione), tabella,
      {"N°", IntestazioneConUnita("x", l), IntestazioneConUnita("y", l),
       IntestazioneConUnita(TestoLingua(880, ""), l), IntestazioneConUnita(TestoLingua(881, ""), l),
       IntestazioneConUnita(TestoLingua(882, ""), l),
       IntestazioneConUnita(TestoLingua(877, ""), "°"),
       IntestazioneConUnita(TestoLingua(883, ""), EtichettaForze())},
      [&](long i) {
        const RecordTirante& a = o.TirantiSezione[static_cast<std::size_t>(i)];
        std::vector<std::string> riga = {std::to_string(i), NumeroCella(a.Posizione.X, sep),
                                         NumeroCella(a.Posizione.Y, sep)};
        // The type supplies free length, bulb length, bulb diameter, inclination and pull, in the
        // order of headings four to eight. An anchor whose type index is below 1 or past the list
        // skips them all.
        if (const RecordTipoTirante* k =
                a.IndiceTipo >= 1 ? Elemento(o.TipiTirante, a.IndiceTipo) : nullptr)
          for (const float v : {k->LunghezzaLiberaTirante, k->LunghezzaBulboTirante,
                                k->DiametroBulboTirante, k->InclinazioneTirante, k->TiroTirante})
            riga.push_back(NumeroCella(v, sep));
        // Three placement cells and five from the type make eight; a missing type leaves the last
        // five as kCellaVuota.
        riga.resize(8, kCellaVuota);
        return riga;
      });
}

}  // namespace vardo

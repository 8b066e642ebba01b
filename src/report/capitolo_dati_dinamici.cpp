// The soil's dynamic data and the DEM curves of each layer.
#include <string>
#include <vector>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/unita.h"
#include "report/capitoli_opere_carichi.h"
#include "report/celle_capitolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// A dynamic-data text that is blank or one character long holds no data.
bool HaDatiDinamici(const std::string& s) { return SenzaBlanchiEsterni(s).size() >= 2; }

// Splits the text at each bar and keeps empty fields, so that a field's position tells which
// quantity it is: "12||3" gives "12", "" and "3". The result holds at least one part, since a text
// without a bar comes back whole, and a bar at the end adds a last empty part.
std::vector<std::string> Parti(const std::string& s) {
  std::vector<std::string> parti;
  std::size_t inizio = 0;
  for (;;) {
    const std::size_t fine = s.find('|', inizio);
    parti.push_back(
        s.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio));
    if (fine == std::string::npos) return parti;
    // After a bar in last place this equals the text's length. The next find then gives npos and
    // substr an empty string, so the loop ends without reading past the end.
    inizio = fine + 1;
  }
}

}  // namespace

// Writes the legend and the table when at least one layer has dynamic data. The id in tabella is
// handed on to TabellaCapitolo, whose result is not stored, so the caller's variable keeps its
// value on every path.
void ReportDynamicSoilData(const Progetto& p, ContestoRelazione& c, int16_t& tabella) {
  if (!c.ControlloRelazione) return;
  ControlloTesto& t = *c.ControlloRelazione;
  const long n = UBound(p.StratiTerreno);
  bool dati = false;
  for (long i = 1; i <= n; ++i)
    dati = dati || HaDatiDinamici(p.StratiTerreno[static_cast<std::size_t>(i)].DatiAggiuntivi);
  // One layer with data is enough to go on, and the table then has a row for each layer, those
  // without data included.
  if (!dati) return;

  AppendReportText(t, "\r\n", false, 0);
  AppendReportText(t,
                   "G0: " + TestoLingua(30892, "Modulo di taglio dinamico a basse  deformazioni") +
                       "; G: " + TestoLingua(30893, "Modulo di taglio dinamico") +
                       "; Dr: " + TestoLingua(30894, "Densità relativa") +
                       "; OCR: " + TestoLingua(30895, "Grado di sovraconsolidazione") +
                       "; IP: " + TestoLingua(30896, "Indice di plasticità") + ".\r\n",
                   false, 0);
  t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
  t.ImpostaGrassetto(false);
  TabellaCapitolo(
      c, n, tabella,
      {TestoLingua(475, ""), IntestazioneConUnita("G0", "KPa"), IntestazioneConUnita("G", "KPa"),
       IntestazioneConUnita("Dr", "%"), "OCR", IntestazioneConUnita("IP", "%")},
      [&](long i) -> std::vector<std::string> {
        const std::string& s = p.StratiTerreno[static_cast<std::size_t>(i)].DatiAggiuntivi;
        // The test is repeated for each layer, so that a one-character text such as "-" leaves the
        // row blank instead of showing up under G0.
        std::vector<std::string> parti = HaDatiDinamici(s) ? Parti(s) : std::vector<std::string>();
        // A text may hold fewer fields than there are columns, and the padding makes the reads of
        // parti[0] to parti[4] valid: "85|40" fills G0 and G and leaves Dr, OCR and IP empty.
        // Fields after the fifth are not printed.
        parti.resize(7);
        return {std::to_string(i), parti[0], parti[1], parti[2], parti[3], parti[4]};
      });
}

// Gives each layer that has DEM values its own title and table. At the end tabella holds the id
// returned for the last table written, or its incoming value when no layer had values.
void ReportDemData(const Progetto& p, ContestoRelazione& c, int16_t& tabella) {
  if (!c.ControlloRelazione) return;
  const char sep = c.separatoreDecimale;
  for (long i = 1; i <= UBound(p.ParametriDEMStrati); ++i) {
    const RecordParametriDEM& d = p.ParametriDEMStrati[static_cast<std::size_t>(i)];
    const long coesioni = UBound(d.Coesione), attriti = UBound(d.Attrito),
               rigidezze = UBound(d.RigidezzaNormale);
    // The longest of the three lists sets the number of rows: 3 cohesions, 2 friction angles and
    // no stiffness make 3 rows. The displacement and tangential lists do not count here, so their
    // values past that row are not shown.
    const long m = Massimo(Massimo(coesioni, attriti), rigidezze);
    if (m <= 0) continue;

    AppendReportText(*c.ControlloRelazione,
                     "\r\nDEM " + TestoLingua(900, "Strato...") + std::to_string(i) + "\r\n", false,
                     0);
    const std::string spostamento = IntestazioneConUnita(TestoLingua(30934, "Spostamento"), "mm");
    // Each column follows its own list, so a pair stored at unequal lengths, or a list never
    // made, leaves empty cells and nothing else.
    const std::vector<float>* liste[] = {&d.Coesione,         &d.SpostamentiCoesione,
                                         &d.Attrito,          &d.SpostamentiAttrito,
                                         &d.RigidezzaNormale, &d.RigidezzaTangenziale};
    tabella = static_cast<int16_t>(TabellaCapitolo(
        c, m, 0,
        {TestoLingua(475, ""),
         IntestazioneConUnita(TestoLingua(477, "Coesione"), EtichettaPressioni()), spostamento,
         IntestazioneConUnita(TestoLingua(30933, "Angolo resistenza a taglio"), "°"), spostamento,
         IntestazioneConUnita(TestoLingua(30935, "Rigidezza normale"), "KN/m3"),
         IntestazioneConUnita(TestoLingua(30936, "Rigidezza tangenziale"), "KN/m3")},
        [&](long j) {
          // The row number follows the cohesion list like a column of its own: with 2 cohesions
          // and 4 friction angles, rows 3 and 4 have a blank first cell. The six cells added after
          // it must keep the order of the headings above.
          std::vector<std::string> riga = {j <= coesioni ? std::to_string(j) : std::string()};
          for (const std::vector<float>* l : liste)
            riga.push_back(j <= UBound(*l)
                               ? TestoSingoloRegionale((*l)[static_cast<std::size_t>(j)], sep)
                               : std::string());
          return riga;
        }));
  }
}

}  // namespace vardo

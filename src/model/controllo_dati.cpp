/*
 * Runs every test on the project before an analysis and gathers the faults as lines of one text,
 * in the order of the tests. ControllaDatiAnalisi does not stop at the first fault, so the user
 * sees them together; the helpers above it append a line and judge the size of the section. The
 * tests only read the project, except the last step, which may replace the calculation method. The
 * remaining functions turn the result into what the user reads, so they come after the check.
 */
#include "model/controllo_dati.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "model/file_progetto.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/unita.h"

namespace vardo {

namespace {

constexpr const char* kFineRiga = "\r\n";

// The tail goes between the text and the line end, which is why texts completed by a layer number
// end in a space.
void Aggiungi(std::string& elenco, int id, const char* predefinito, const std::string& coda = {}) {
  elenco += TestoLingua(id, predefinito);
  elenco += coda;
  elenco += kFineRiga;
}

// The engine takes the section's coordinates in single precision: its size must stand well
// above their last digit and above the engine's own small lengths (the end sides' 1 cm).
bool ScalaRisolta(const Progetto& p) {
  const VoceUnita* unita = VoceUnitaLunghezze(p.UnitaLunghezze);
  // Brings lengths to metres, the unit of the size bounds; an unknown unit or a factor not above
  // zero counts as metres already.
  const double fl = unita != nullptr && unita->fattore > 0.0f ? unita->fattore : 1.0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool primo = true;
  for (const RecordLineaSezione& l : p.ModelloSezione.LineeSezione) {
    for (int i = 1; i <= VerticiUsati(l); ++i) {
      const RecordVertice& v = l.Vertici[static_cast<std::size_t>(i)];
      // The first vertex seeds the box. Starting from zero would draw the origin into it: a
      // section from x = 1000 to 1050 would measure 1050 instead of 50.
      if (primo) {
        xmin = xmax = v.X;
        ymin = ymax = v.Y;
        primo = false;
      }
      xmin = std::min<double>(xmin, v.X);
      xmax = std::max<double>(xmax, v.X);
      ymin = std::min<double>(ymin, v.Y);
      ymax = std::max<double>(ymax, v.Y);
    }
  }
  // With no vertex there is no size to judge, so no fault is raised here.
  if (primo) return true;
  const double dimensione = std::max(xmax - xmin, ymax - ymin) * fl;
  const double distanza =
      std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)}) * fl;
  // Both bounds are inclusive. A section 50 m wide and 20 m high has size 50, so its coordinates
  // may reach 500,000 m from the origin; one at 600,000 m fails. The unit factor cancels in this
  // last comparison and matters only for the two bounds. Vertices that all coincide give size 0
  // and fail the lower one.
  return dimensione >= kDimensioneMinimaSezione && dimensione <= kDimensioneMassimaSezione &&
         distanza <= kDistanzaRelativaMassima * dimensione;
}

}  // namespace

// Takes the project by non-const reference because the final step can write the method back into
// it.
EsitoControlloDati ControllaDatiAnalisi(Progetto& p) {
  RecordModelloSezione& ms = p.ModelloSezione;
  EsitoControlloDati e;
  // An alias of the result's list: whatever is appended here is already in the value returned.
  std::string& t = e.Elenco;
  if (ms.TipoSuperficie == 0)
    Aggiungi(t, kTestoMancaTipoSuperficie, "Tipo di superficie non scelto");
  if (ms.MetodoCalcolo == kMetodoNessuno)
    Aggiungi(t, kTestoMancaMetodo, "Metodo di calcolo non scelto");
  // The DEM works on the blocks of a free-form surface; a circle would get no factor from it.
  if (ms.TipoSuperficie == kSuperficiCircolari && ms.MetodoCalcolo == kMetodoDEM)
    Aggiungi(t, kTestoDEMSoloQualsiasi,
             "Il metodo DEM analizza superfici di forma qualsiasi: scegliere superfici di forma "
             "qualsiasi "
             "o un altro metodo");
  const long strati = UBound(p.StratiTerreno);
  if (strati <= 0) Aggiungi(t, kTestoMancanoStrati, "Nessuno strato di terreno");
  if (ms.NumeroRaggi <= 0) Aggiungi(t, kTestoNumeroRaggi, "Numero di raggi per centro non valido");
  // A file can carry any 16-bit count, which the general-data window never lets through: the
  // search it would start is bounded here rather than left to run for hours.
  if (ms.TipoSuperficie == kSuperficiCircolari && ms.NumeroRaggi > kMassimoRaggiRicerca) {
    // The grid has one node more than its count on each axis, and a negative count is taken as 0.
    // The 64-bit type also carries the product with the radii below: a 10 by 10 grid has 121
    // nodes, and 200 radii give 24,200 circles.
    const int64_t nodi = (std::max<int64_t>(ms.DatiMaglia.MagliaNumX, 0) + 1) *
                         (std::max<int64_t>(ms.DatiMaglia.MagliaNumY, 0) + 1);
    std::string testo = TestoLingua(kTestoTroppiRaggi,
                                    "Numero di raggi per centro %1 oltre il massimo di %2: "
                                    "la ricerca analizzerebbe %3 cerchi");
    const std::pair<const char*, std::string> campi[] = {
        {"%1", std::to_string(ms.NumeroRaggi)},
        {"%2", std::to_string(kMassimoRaggiRicerca)},
        {"%3", std::to_string(nodi * ms.NumeroRaggi)}};
    // Replaces the first occurrence of each two-character marker; a text that lacks one is left as
    // it is. The values are plain numbers, so none can bring in a marker for a later pass.
    for (const auto& [segno, valore] : campi)
      if (const std::size_t i = testo.find(segno); i != std::string::npos)
        testo.replace(i, 2, valore);
    t += testo + kFineRiga;
  }
  if (ms.NumeroConci < kConciMinimi) Aggiungi(t, kTestoNumeroConci, "Numero di conci non valido");
  // Without a ground profile nothing else of the section can be checked: it is told first.
  const RecordLineaSezione* profilo = ms.LineeSezione.empty() ? nullptr : &ms.LineeSezione[0];
  // The stored vertex count is capped by the array's upper bound, since the two may disagree. The
  // null test must come first, and the scale is judged only once the profile has two vertices.
  if (profilo == nullptr || std::min<long>(profilo->NumeroVertici, UBound(profilo->Vertici)) < 2)
    Aggiungi(t, kTestoMancaProfilo, "Profilo del terreno non inserito");
  else if (!ScalaRisolta(p))
    Aggiungi(t, kTestoScalaSezione,
             "La sezione è troppo grande o troppo piccola per la precisione del calcolo: le sue "
             "dimensioni "
             "devono essere comprese tra 1 cm e 100 km e nessuna coordinata può distare "
             "dall'origine più di "
             "10.000 volte le dimensioni della sezione.");
  // The two meshes of the grid are saved with the project, whose file holds so many nodes.
  const DatiMaglia& g = ms.DatiMaglia;
  // Widening to 64 bits comes before adding 1, because a count at the 32-bit maximum would
  // overflow; the product is then at most 2^62, which still fits.
  if ((int64_t{std::max<int32_t>(g.MagliaNumX, 0)} + 1) *
          (int64_t{std::max<int32_t>(g.MagliaNumY, 0)} + 1) >
      kMassimoNodiMaglia)
    Aggiungi(
        t, kTestoMagliaTroppoGrande,
        "La maglia dei centri ha più nodi di quanti ne contenga un file di progetto (al massimo "
        "4.194.304): ridurre il numero di colonne o di righe.");
  // Layers count from 1, and the same number is shown to the user; with no layers the loop does
  // not run.
  for (long k = 1; k <= strati; ++k) {
    const RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(k)];
    const std::string numero = std::to_string(k);
    // Only an exact zero is caught here; a negative weight is reported by the field loop below.
    if (s.PesoUnita == 0.0f)
      Aggiungi(t, kTestoPesoStrato, "Peso di volume nullo nello strato ", numero);
    // One non-zero value among the four is enough to pass, and the test applies only when
    // TipoTerreno is 0.
    if (ms.TipoTerreno == 0 && s.AngoloPicco == 0.0f && s.AngoloResiduo == 0.0f &&
        s.Coesione == 0.0f && s.CoesioneNonDrenata == 0.0f)
      Aggiungi(t, kTestoResistenzaStrato, "Resistenza nulla nello strato ", numero);
    // A negative strength or weight is no soil: analysed, it gives factors near 0.
    const struct {
      float valore;
      int testo;
      const char* nome;
    } campi[] = {{s.PesoUnita, kTestoCampoPeso, "peso di volume"},
                 {s.PesoSaturo, kTestoCampoPesoSaturo, "peso di volume saturo"},
                 {s.Coesione, kTestoCampoCoesione, "coesione efficace"},
                 {s.CoesioneNonDrenata, kTestoCampoCoesioneNonDrenata, "coesione non drenata"},
                 {s.AngoloPicco, kTestoCampoAngoloPicco, "angolo di attrito di picco"},
                 {s.AngoloResiduo, kTestoCampoAngoloResiduo, "angolo di attrito residuo"}};
    // Each negative field gets its own line, so one layer may give several. With the default
    // texts, a negative effective cohesion in layer 2 reads "Valore negativo nello strato 2:
    // coesione efficace".
    for (const auto& c : campi)
      if (c.valore < 0.0f)
        Aggiungi(t, kTestoValoreNegativo, "Valore negativo nello strato",
                 " " + numero + ": " + TestoLingua(c.testo, c.nome));
  }
  // The comparison relies on the order of the method codes: no method, Fellenius and Bishop must
  // not exceed kMetodoBishop, and Janbu must lie above it.
  if (ms.TipoSuperficie == kSuperficiQualsiasi && ms.MetodoCalcolo <= kMetodoBishop) {
    // Must be read before the next line overwrites the method. With no method chosen the flag
    // stays false, and the line added above for the missing method remains in this list.
    e.MetodoCambiato = ms.MetodoCalcolo == kMetodoFellenius || ms.MetodoCalcolo == kMetodoBishop;
    ms.MetodoCalcolo = kMetodoJanbu;
  }
  return e;
}

std::string TestoMetodoCambiato() {
  return TestoLingua(kTestoMetodoCambiatoJanbu,
                     "Per le superfici di forma qualsiasi i metodi di Fellenius e Bishop non si "
                     "applicano: il calcolo usa il metodo di Janbu.");
}

std::string TestoElencoDati(const std::string& elenco) {
  if (!elenco.empty()) return elenco;
  return TestoLingua(kTestoDatiCompleti, "Nessun dato mancante") + kFineRiga;
}

std::string TitoloElencoDati() {
  std::string t = TestoLingua(kTestoTitoloElencoDati, "Controllo dati");
  // Removes every "&", not just the first: "&Controllo dati" becomes "Controllo dati".
  t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
  return t;
}

}  // namespace vardo

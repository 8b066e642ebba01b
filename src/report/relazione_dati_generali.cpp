/*
 * Writes the general-data chapter at the end of the report document; the order of the statements
 * is the order on the page. Labels fetched through TestoLingua carry an Italian default, and
 * values follow a tab. Small lookups turn the model's method and standard indices into names. Two
 * replaceable functions in one shared object write the standards' seismic sections, and their
 * result decides whether the seismic coefficients get a heading of their own here.
 */
#include "report/relazione_dati_generali.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "report/relazione_calcolo.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

const std::string kSeparatore(72, '=');

const char* NomeMetodo(int16_t metodo) {
  switch (metodo) {
    case 1:
      return "FELLENIUS (1936)";
    case 2:
      return "BISHOP (1955)";
    case 3:
      return "JANBU (1967)";
    case 4:
      return "BELL (1968)";
    case 5:
      return "DEM (1992)";
    case 6:
      return "SARMA (1973)";
    case 7:
      return "SPENCER (1967)";
    case 8:
      return "MORGENSTERN-PRICE (1965)";
    case 9:
      return "ZENG LIANG (1995)";
    default:
      return "";
  }
}

// Expects an index made whole by IndiceIntero; its -1 reaches the default and leaves the name
// empty. Only index 0 depends on the report language.
std::string NomeNormativa(int indice) {
  switch (indice) {
    case 0:
      return TestoLingua(30851, "Utente");
    case 1:
      return "OPCM 3274";
    case 2:
      return "[A1+M1+R1]";
    case 3:
      return "[A2+M2+R1]";
    case 4:
      return "[A2+M2+R2]";
    case 5:
      return "[A2+M1+R2]";
    case 6:
      return "British Standard";
    case 7:
      return "EC7 - EC8";
    case 8:
      return "EC7: SR EN 1997-1 Anexa A";
    default:
      return "";
  }
}

// Rounds to the nearest whole number, so 1.9999 gives 2 and is not cut to 1. Infinity and NaN give
// -1, which matches no standard.
int IndiceIntero(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : -1; }

}  // namespace

// The static local is built on the first call, so the functions can be assigned during start-up
// whatever the initialisation order.
ScrittoriSismiciRelazione& scrittoriSismiciRelazione() {
  static ScrittoriSismiciRelazione s;
  return s;
}

void ReportGeneralData(const Progetto& p, ContestoRelazione& c) {
  if (!c.ControlloRelazione) return;
  ControlloTesto& t = *c.ControlloRelazione;
  const RecordModelloSezione& m = p.ModelloSezione;
  const char sep = c.separatoreDecimale;
  auto riga = [&t](const std::string& s, bool grassetto = false) {
    AppendReportText(t, s + "\r\n", grassetto, 0);
  };
  auto numero = [&](int id, const std::string& predefinito, double v) {
    riga(TestoLingua(id, predefinito) + TabNumber(v, sep));
  };
  // A count is a whole number: "1", not "1.0".
  auto conteggio = [&](int id, const std::string& predefinito, long n) {
    riga(TestoLingua(id, predefinito) + "\t" + std::to_string(n));
  };

  // The chapter's heading stands in the text as every other chapter's does, not only in the
  // index and the bookmarks.
  const std::string titolo = TestoLingua(442, "Dati generali");
  // Must come before the title paragraph: the bookmark is set at the end of the text written so
  // far, which places it ahead of the title.
  AddReportHeading(t, titolo, 0);
  riga(titolo, true);
  // An unknown method still ends its line.
  riga(TestoLingua(538, "Metodo di calcolo") + ": " + NomeMetodo(m.MetodoCalcolo), true);
  riga(kSeparatore);

  const RecordParametriSismiciSito& sito = p.ParametriSismiciSito;
  if (!sito.DescrizioneSito.empty())
    riga("Zona" + TabNumber(std::string_view(sito.DescrizioneSito), sep));
  // The latitude alone decides: at 0 the pair is left out, whatever the longitude holds.
  if (sito.LatitudineSito != 0)
    riga("Lat./Long.\t" + TestoDoppioRegionale(sito.LatitudineSito, sep) + "/" +
         TestoDoppioRegionale(sito.LongitudineSito, sep));

  const int normativa = IndiceIntero(m.IndiceNormativa);
  riga(TestoLingua(2135, "Normativa sismica") + "\t" + NomeNormativa(normativa));
  // The upper bound serves as the count, held at 0 or above so that no negative number is printed.
  conteggio(539, "Numero strati", std::max(UBound(p.StratiTerreno), 0L));
  conteggio(540, "Numero dei conci", m.NumeroConci);
  numero(30930, "Grado di sicurezza ritenuto accettabile", m.FattoreSicurezzaRichiesto);
  if (p.FattoriParziali.CoefficienteResistenza != 0)
    numero(30928, "Coefficiente parziale verifica di sicurezza",
           p.FattoriParziali.CoefficienteResistenza);

  std::string attrito;
  // A choice outside 1 to 3 leaves the text empty; the label below is still written, with nothing
  // after its tab.
  switch (m.SceltaAngoloAttrito) {
    case 1:
      attrito = TestoLingua(1053, "Picco");
      break;
    case 2:
      attrito = TestoLingua(1051, "Residuo");
      break;
    case 3:
      attrito = TestoLingua(1052, "Critico");
      break;
    default:
      break;
  }
  riga(TestoLingua(1050, "Parametri geotecnici da usare. Angolo di attrito:") + "\t" + attrito);
  // The drainage condition is reported for soil type 0 only, and there each value other than 0
  // reads as undrained.
  if (m.TipoTerreno == 0)
    riga(TestoLingua(713, "Analisi") + "\t" +
         (m.CondizioneDrenaggio == 0 ? TestoLingua(1024, "Condizione drenata")
                                     : TestoLingua(1025, "Condizione non drenata")));
  if (m.TipoSuperficie == kSuperficiCircolari)
    riga(TestoLingua(576, "Superficie di forma circolare"));
  if (m.TipoSuperficie == kSuperficiQualsiasi)
    riga(TestoLingua(577, "Superficie di forma generica"));
  riga(kSeparatore + "\r\n");

  if (m.TipoSuperficie == kSuperficiCircolari) {
    const DatiMaglia& g = m.DatiMaglia;
    riga(TestoLingua(547, "Maglia dei centri"), true);
    riga(kSeparatore);
    const std::string& u = c.EtichettaLunghezzaRelazione;
    riga(TestoLingua(548, "Ascissa vertice sinistro inferiore xi") + TabNumber(g.MagliaXMin, sep) +
         "\t" + u);
    riga(TestoLingua(549, "Ordinata vertice sinistro inferiore yi") + TabNumber(g.MagliaYMin, sep) +
         "\t" + u);
    riga(TestoLingua(550, "Ascissa vertice destro superiore xs") + TabNumber(g.MagliaXMax, sep) +
         "\t" + u);
    riga(TestoLingua(551, "Ordinata vertice destro superiore ys") + TabNumber(g.MagliaYMax, sep) +
         "\t" + u);
    conteggio(552, "Numero di raggi", m.NumeroRaggi);
    conteggio(553, "Intervalli della maglia in x", g.MagliaNumX);
    conteggio(554, "Intervalli della maglia in y", g.MagliaNumY);
    riga(kSeparatore);
  }

  // The seismic section follows the standard's own seismic window: the zone method for index 1,
  // the 2008 standard for the combinations 2 to 6.
  bool sismica = false;
  const ScrittoriSismiciRelazione& scrittori = scrittoriSismiciRelazione();
  // Each function is tested before its call because calling an empty std::function throws. Index
  // 0, 7 or 8 reaches neither, so sismica stays false, just as when the chosen function reports
  // that it wrote nothing.
  if (normativa == 1 && scrittori.RelazioneSismicaOPCM)
    sismica = scrittori.RelazioneSismicaOPCM(p, c);
  else if (normativa >= 2 && normativa <= 6 && scrittori.RelazioneSismicaNTC)
    sismica = scrittori.RelazioneSismicaNTC(p, c, c.ColoreIntestazioneRelazione, 1, true);

  const float kh = m.CoefficienteSismicoKh;
  const float kv = m.CoefficienteSismicoKv;
  if (kh != 0 || kv != 0) {
    // After a standard's own section the coefficients continue below it; only without one do they
    // need a heading and the two rules.
    if (!sismica) {
      riga("\r\n" + TestoLingua(1091, "Sisma"), true);
      riga(kSeparatore);
    }
    // Up to four decimals are kept: 0.0725 prints in full, where the two decimals of TabNumber
    // would shorten it.
    if (kh > 0)
      riga(TestoLingua(970, "Coefficiente azione sismica orizzontale") + "\t" +
           FormatoNumero(kh, "####0.0###", sep));
    if (kv > 0)
      riga(TestoLingua(971, "Coefficiente azione sismica verticale") + "\t" +
           FormatoNumero(kv, "####0.0###", sep));
    if (!sismica) riga(kSeparatore);
  }

  const RecordDatiAccelerogramma& a = p.DatiAccelerogramma;
  // The three values appear together or not at all: a single 0 among them, or kh not above 0,
  // drops all three lines.
  if (kh > 0 && a.IntensitaArias != 0 && a.IntensitaIncroci != 0 && a.DurataTrifunac != 0) {
    riga(TestoLingua(30906, "Intensità di Arias") + "\t" +
         FormatoNumero(a.IntensitaArias, "0.000", sep) + "\tm/s");
    riga(TestoLingua(30907, "Intensità degli incroci con l'asse dei tempi accelerogramma") + "\t" +
         FormatoNumero(a.IntensitaIncroci, "0.000", sep) + "\t1/s");
    riga(TestoLingua(30908, "Durata accelerogramma Trifunac e Brady (1975)") + "\t" +
         FormatoNumero(a.DurataTrifunac, "0.000", sep) + "\ts");
  }
}

}  // namespace vardo

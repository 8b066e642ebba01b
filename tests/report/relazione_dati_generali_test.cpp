/*
 * Compares the general data chapter with its expected lines, using a fake document that holds its
 * text in a string. The fixture fills a project and swaps the two shared seismic writers for hooks
 * that log their calls, then restores the old ones when it is destroyed. A test adjusts the
 * project, has the chapter written through Righe, and checks the whole text, its tail or single
 * lines, along with the writers that were called.
 */
#include "report/relazione_dati_generali.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "documento_finto.h"
#include "model/array_util.h"
#include "report/class_indice.h"

namespace vardo {
namespace {

using test::DocumentoFinto;

const std::string kRiga(72, '=');

struct Capitolo {
  DocumentoFinto d;
  ContestoRelazione c;
  Progetto p;
  // Member initialisers run before the constructor's body, so this copy holds the writers as they
  // were before the hooks replace them. The hooks capture this object, so they must not stay in
  // place after it is gone.
  ScrittoriSismiciRelazione salvati = scrittoriSismiciRelazione();
  std::vector<std::string> chiamate;
  Capitolo() {
    // The chapter registers its heading in the shared index; starting a new one makes that heading
    // entry 1.
    IndiceRelazione() = std::make_unique<ClassIndice>();
    c.ControlloRelazione = &d;
    c.EtichettaLunghezzaRelazione = "m";
    p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
    p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
    p.ModelloSezione.NumeroConci = 20;
    p.ModelloSezione.FattoreSicurezzaRichiesto = 1.3f;
    p.ModelloSezione.SceltaAngoloAttrito = 1;
    Redim(p.StratiTerreno, 3);
    // Each hook writes one line, as the seismic subsystem's sections will.
    scrittoriSismiciRelazione().RelazioneSismicaOPCM = [this](const Progetto&,
                                                              ContestoRelazione& k) {
      chiamate.push_back("OPCM");
      k.ControlloRelazione->InserisciTesto("zone section\r\n");
      return true;
    };
    scrittoriSismiciRelazione().RelazioneSismicaNTC =
        [this](const Progetto&, ContestoRelazione& k, uint32_t, int valore, bool separatore) {
          // The log keeps the arguments too: "NTC 1 sep" means value 1 with the separator asked
          // for.
          chiamate.push_back("NTC " + std::to_string(valore) + (separatore ? " sep" : ""));
          k.ControlloRelazione->InserisciTesto("2008 section\r\n");
          return true;
        };
  }
  ~Capitolo() { scrittoriSismiciRelazione() = salvati; }
  // Writes the chapter and splits the document's text into lines, without the \x01 and \r
  // characters. Each call writes the chapter again into the same document, so a test calls it
  // once. A final newline adds no entry, which means that an empty last string stands for a blank
  // line really written.
  std::vector<std::string> Righe() {
    ReportGeneralData(p, c);
    std::vector<std::string> righe;
    std::string s;
    for (char ch : d.testo)
      if (ch != '\x01' && ch != '\r') s += ch;
    std::istringstream in(s);
    for (std::string r; std::getline(in, r);) righe.push_back(r);
    return righe;
  }
};

bool Contiene(const std::vector<std::string>& righe, const std::string& r) {
  for (const auto& x : righe)
    if (x == r) return true;
  return false;
}

TEST(GeneralDataReport, FreeFormSoilSlopeWithoutSeismicAction) {
  Capitolo k;
  // The zone is printed as a number with one decimal, so the text 12 comes out as 12.0.
  k.p.ParametriSismiciSito.DescrizioneSito = "12";
  const auto righe = k.Righe();
  const std::vector<std::string> attese = {
      " Dati generali",  // the heading, after its blank field, stands in the text
      "Metodo di calcolo: BISHOP (1955)",
      kRiga,
      "Zona\t12.0",
      "Normativa sismica\tUtente",
      "Numero strati\t3",  // counts as whole numbers
      "Numero dei conci\t20",
      "Grado di sicurezza ritenuto accettabile\t1.3",
      "Parametri geotecnici da usare. Angolo di attrito:\tPicco",
      "Analisi\tCondizione drenata",
      "Superficie di forma generica",
      kRiga,
      ""};
  EXPECT_EQ(righe, attese);
  EXPECT_EQ(IndiceRelazione()->GetTitolo(1), "Dati generali");
  // With no standard chosen and both coefficients at zero, neither seismic writer is called.
  EXPECT_TRUE(k.chiamate.empty());
}

TEST(GeneralDataReport, SeismicSectionByStandard) {
  struct Caso {
    float normativa, kh, kv;
    float arias;
    std::string chiamata;
    std::vector<std::string> coda;  // the lines after the surface block
  };
  // Standard 1 calls the OPCM writer, and 2, 5 and 6 the NTC one, the last two even with zero
  // coefficients. A coefficient gets its line only when above zero: -0.1 still brings the seismic
  // title, but no value under it. The accelerogram lines appear in the one case with an Arias
  // intensity above zero.
  const Caso casi[] = {
      // No section written: the chapter gives the seismic title and separators of its own.
      {0, -0.1f, 0, 0, "", {"", "Sisma", kRiga, kRiga}},
      {0,
       0.12f,
       0,
       0,
       "",
       {"", "Sisma", kRiga, "Coefficiente azione sismica orizzontale\t0.12", kRiga}},
      {2,
       0.1f,
       0.05f,
       0,
       "NTC 1 sep",
       {"2008 section", "Coefficiente azione sismica orizzontale\t0.1",
        "Coefficiente azione sismica verticale\t0.05"}},
      {1,
       0.1f,
       0,
       2.5f,
       "OPCM",
       {"zone section", "Coefficiente azione sismica orizzontale\t0.1",
        "Intensità di Arias\t2.500\tm/s",
        "Intensità degli incroci con l'asse dei tempi accelerogramma\t1.000\t1/s",
        "Durata accelerogramma Trifunac e Brady (1975)\t3.000\ts"}},
      {5, 0, 0, 0, "NTC 1 sep", {"2008 section"}},
      {6, 0, 0, 0, "NTC 1 sep", {"2008 section"}},
      {7, 0, 0, 0, "", {}},
  };
  for (const Caso& c : casi) {
    Capitolo k;
    k.p.ModelloSezione.IndiceNormativa = c.normativa;
    k.p.ModelloSezione.CoefficienteSismicoKh = c.kh;
    k.p.ModelloSezione.CoefficienteSismicoKv = c.kv;
    k.p.DatiAccelerogramma.IntensitaArias = c.arias;
    k.p.DatiAccelerogramma.IntensitaIncroci = 1;
    k.p.DatiAccelerogramma.DurataTrifunac = 3;
    const auto righe = k.Righe();
    std::size_t i = 0;
    while (i < righe.size() && righe[i] != "Superficie di forma generica") ++i;
    // The three lines skipped are the surface's name, the rule and a blank. If the name is not
    // found, i equals the size and the check stops the test before an iterator passes the end; i +
    // 3 equal to the size is allowed and gives an empty tail, as standard 7 expects.
    ASSERT_LT(i + 3, righe.size() + 1) << c.normativa;
    const std::vector<std::string> coda(righe.begin() + static_cast<long>(i) + 3, righe.end());
    EXPECT_EQ(coda, c.coda) << c.normativa << " kh " << c.kh;
    EXPECT_EQ(k.chiamate, c.chiamata.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{c.chiamata})
        << c.normativa;
  }
}

TEST(GeneralDataReport, CircularRockSlopeAndAnUnknownMethod) {
  Capitolo k;
  k.c.separatoreDecimale = ',';
  // A method number without a name leaves the title line in place with nothing after the colon.
  k.p.ModelloSezione.MetodoCalcolo = 12;
  k.p.ModelloSezione.TipoTerreno = 1;
  k.p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  k.p.ModelloSezione.NumeroRaggi = 5;
  k.p.ModelloSezione.DatiMaglia.MagliaXMin = 2.5f;
  k.p.ModelloSezione.DatiMaglia.MagliaNumX = 10;
  k.p.ParametriSismiciSito.LatitudineSito = 45.5;
  k.p.ParametriSismiciSito.LongitudineSito = 9.25;
  const auto righe = k.Righe();
  ASSERT_GT(righe.size(), 3u);
  EXPECT_EQ(righe[0], " Dati generali");
  EXPECT_EQ(righe[1], "Metodo di calcolo: ");
  EXPECT_EQ(righe[2], kRiga);
  EXPECT_TRUE(Contiene(righe, "Lat./Long.\t45,5/9,25"));
  EXPECT_FALSE(Contiene(righe, "Analisi\tCondizione drenata"));
  EXPECT_TRUE(Contiene(righe, "Superficie di forma circolare"));
  EXPECT_TRUE(Contiene(righe, "Maglia dei centri"));
  EXPECT_TRUE(Contiene(righe, "Ascissa vertice sinistro inferiore xi\t2,5\tm"));
  EXPECT_TRUE(Contiene(righe, "Numero di raggi\t5"));
  EXPECT_TRUE(Contiene(righe, "Intervalli della maglia in x\t10"));
  // The chapter ends on the rule here, whereas the free-form surface has a blank line after it.
  EXPECT_EQ(righe.back(), kRiga);
}

}  // namespace
}  // namespace vardo

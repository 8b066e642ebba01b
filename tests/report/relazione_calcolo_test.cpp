/*
 * Follows the calculation report from the list of its chapters to the finished PDF. Some tests
 * check the plan alone: which rows, elements and tables a project asks for, and which theory
 * sections its method selects. Others write real documents, partly through hooks put in the shared
 * table of chapter writers, and read back text, fields, markers and the bookmark tree. That table
 * outlives a test, so the tests that change it take a copy first and assign it back. Project lists
 * such as piles and surfaces are used from element 1, with slot 0 left idle.
 */
#include "report/relazione_calcolo.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "documento_finto.h"
#include "model/array_util.h"
#include "model/capitoli_teoria.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/programma_esterno.h"
#include "platform/salva_relazione.h"
#include "platform/text_control.h"
#include "report/capitoli_teoria_relazione.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// The chapters as "row:element:table" ("row" alone for element 0 and no table).
std::string Capitoli(const Progetto& p) {
  std::string s;
  for (const CapitoloRelazione& c : CapitoliRelazione(p)) {
    if (!s.empty()) s += ' ';
    s += std::to_string(c.riga);
    // Table 0 is not the same as no table: row 14 prints as 14:0:0, while row 7, with element 0
    // and no table, prints as a bare 7.
    if (c.elemento != 0 || c.tabella != kSenzaTabella)
      s += ":" + std::to_string(c.elemento) + ":" + std::to_string(c.tabella);
  }
  return s;
}

TEST(CalculationReport, ChapterTable) {
  // These six chapters appear in all the cases below; a case adds its own rows between or after
  // them.
  const std::string base = "1 2:0:100 7 8:0:103 9:0:200 15";
  auto progetto = [] {
    Progetto p;
    Redim(p.StratiTerreno, 1);
    p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
    return p;
  };
  // Two piles share type 1, so the method given to that one type decides for both.
  auto pali = [](Progetto& p, int16_t metodo) {
    Redim(p.Opere.TipiPalo, 1);
    p.Opere.TipiPalo[1].MetodoPalo = metodo;
    Redim(p.Opere.PaliSezione, 2);
    p.Opere.PaliSezione[1].IndiceTipo = 1;
    p.Opere.PaliSezione[2].IndiceTipo = 1;
  };
  // Surface 2 of 2 is made current, which is why row 19 carries element 2 in the cases that call
  // this.
  auto analisi = [](Progetto& p) {
    p.ModelloSezione.AnalisiEseguita = 1;
    Redim(p.StatoSuperfici.ElencoSuperfici, 2);
    p.StatoSuperfici.SuperficieCorrente = 2;
  };
  struct Caso {
    const char* cosa;
    std::function<void(Progetto&)> forma;
    std::string attesi;
  };
  const Caso casi[] = {
      {"no water, one stratum", [](Progetto&) {}, base},
      {"three water tables, two piezometric lines, three strata",
       [](Progetto& p) {
         Redim(p.Falde, 3);
         p.ModelloSezione.LineePiezometriche.resize(3);
         Redim(p.StratiTerreno, 3);
       },
       "1 2:0:100 3:0:101 4:1:0 4:2:0 5:1:-1 5:2:-1 7 8:0:103 9:0:200 15"},
      {"free-form surfaces",
       [](Progetto& p) {
         p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
         p.ModelloSezione.SuperficiQualsiasi.resize(3);
       },
       "1 2:0:100 6:1:801 6:2:802 7 8:0:103 9:0:200 15"},
      {"DEM", [](Progetto& p) { p.ModelloSezione.MetodoCalcolo = kMetodoDEM; },
       "1 2:0:100 7 8:0:103 9:0:200 10:0:200 15"},
      {"walls, Broms piles, anchors, blocks, loads, no analysis",
       [&](Progetto& p) {
         Redim(p.Opere.MuriSezione, 1);
         pali(p, 1);
         Redim(p.Opere.TirantiSezione, 1);
         Redim(p.OpereTerraRinforzata, 1);
         Redim(p.CarichiConcentrati, 1);
         Redim(p.CarichiDistribuiti, 2);
       },
       "1 2:0:100 7 8:0:103 9:0:200 11:0:104 12:0:106 13:0:107 14:0:0 15 16:0:108 17:0:109"},
      {"analysis, Broms piles",
       [&](Progetto& p) {
         pali(p, 1);
         analisi(p);
       },
       "1 2:0:100 7 8:0:103 9:0:200 12:0:106 15 18:0:110 19:2:-1 20"},
      {"analysis, Ito-Matsui piles",
       [&](Progetto& p) {
         pali(p, 2);
         analisi(p);
       },
       "1 2:0:100 7 8:0:103 9:0:200 12:0:106 15 18:0:110 19:2:-1"},
      {"analysis, current surface not stored",
       [&](Progetto& p) {
         analisi(p);
         p.StatoSuperfici.SuperficieCorrente = 3;
       },
       "1 2:0:100 7 8:0:103 9:0:200 15 18:0:110"},
  };
  for (const Caso& c : casi) {
    // A fresh project for each case keeps the changes of one case out of the next.
    Progetto p = progetto();
    c.forma(p);
    EXPECT_EQ(Capitoli(p), c.attesi) << c.cosa;
  }
}

// Pile lines are written for visible surfaces that have a pile table, and no further than that
// table goes. The section has two piles, but surface 1 stored results for one, so a single line is
// expected; surface 3 is visible without a table and adds nothing, not even its heading.
TEST(CalculationReport, PileChecksStopAtTheSurfacesPileTable) {
  Progetto p;
  p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  p.ModelloSezione.AnalisiEseguita = 1;
  Redim(p.Opere.TipiPalo, 1);
  p.Opere.TipiPalo[1].MetodoPalo = 1;
  p.Opere.TipiPalo[1].DescrizionePalo = "D600";
  Redim(p.Opere.PaliSezione, 2);
  for (long k = 1; k <= 2; ++k) {
    p.Opere.PaliSezione[static_cast<std::size_t>(k)].IndiceTipo = 1;
    p.Opere.PaliSezione[static_cast<std::size_t>(k)].Testa.X = 10.5f * static_cast<float>(k);
    p.Opere.PaliSezione[static_cast<std::size_t>(k)].Testa.Y = 3.0f;
  }
  Redim(p.StatoSuperfici.ElencoSuperfici, 3);
  p.StatoSuperfici.SuperficieCorrente = 1;
  // The references point into the surface list, so they are taken after Redim; resizing the list
  // later would leave them dangling.
  RecordSuperficie& s1 = p.StatoSuperfici.ElencoSuperfici[1];
  s1.Visibile = kVero;
  s1.Xc = 12.5f;
  s1.Yc = 30;
  s1.R = 20.125f;
  s1.Fs = 1.234567f;
  s1.Pali.resize(2);  // the analysis stored one pile only
  s1.Pali[1] = {153.46f, 2.5f};
  RecordSuperficie& s2 = p.StatoSuperfici.ElencoSuperfici[2];
  s2.Pali.resize(3);                                     // not shown
  p.StatoSuperfici.ElencoSuperfici[3].Visibile = kVero;  // no pile table

  test::DocumentoFinto d;
  ContestoRelazione c;
  c.ControlloRelazione = &d;
  c.separatoreDecimale = ',';
  ReportPileChecks(p, c, "kN", "m");
  // Each quantity has its own rounding: the centre has two decimals, the radius three and the
  // factor four, so 1.234567 becomes 1,2346. The limit load has one, so 153.46 becomes 153,5, and
  // the length has two. The head's coordinates are not padded: 10,5 and 3.
  EXPECT_EQ(d.testo,
            "\r\nRisultati pali\r\n\r\n"
            "xc = 12,50 yc = 30,00 Rc = 20,125   Fs=1,2346\r\n\r\n"
            "D600 x=10,5 Y=3 Plim=153,5 kN  Lunghezza nel volume instabile 2,50 m\r\n");

  // Without results nothing is written.
  p.ModelloSezione.AnalisiEseguita = 0;
  test::DocumentoFinto vuoto;
  c.ControlloRelazione = &vuoto;
  ReportPileChecks(p, c, "kN", "m");
  EXPECT_EQ(vuoto.testo, "");
}

// Stands in for the report window: it counts the requests for the bar and keeps a copy of the last
// tree shown, which replaces the one before.
struct FinestraProva : FinestraRelazioneCalcolo {
  int barre = 0;
  std::vector<NodoIndice> nodi;
  void CreaDialogBar() override { ++barre; }
  void MostraAlbero(const std::vector<NodoIndice>& n) override { nodi = n; }
};

// Runs the report twice, once with a usable language and once with one that gives no theory file.
// In both runs the chapter of row 8 throws, is returned as failed and is told in one message,
// while the rest of the report is still written.
TEST(CalculationReport, TheWholeReportWithHooksAFailingChapterAndTheTheory) {
  // The copy is taken before clear() because the function hands out the shared table itself; the
  // last line of the test assigns it back.
  auto salvati = scrittoriCapitoliRelazione();
  scrittoriCapitoliRelazione().clear();  // only the two hooks below
  scrittoriCapitoliRelazione()[2] = [](const Progetto&, ContestoRelazione& c,
                                       const CapitoloRelazione& cap) {
    // The text goes in before the heading is registered, and the heading is what gives the chapter
    // its node in the tree.
    AppendReportText(*c.ControlloRelazione, "Profile\r\n", true, 0);
    AddReportHeading(*c.ControlloRelazione, "Profile", 0);
    EXPECT_EQ(cap.tabella, 100);
  };
  scrittoriCapitoliRelazione()[8] = [](const Progetto&, ContestoRelazione& c,
                                       const CapitoloRelazione&) {
    // The line is written before the throw and no heading is registered, so the text stays in the
    // report but the tree gets no node for this chapter.
    AppendReportText(*c.ControlloRelazione, "Strata begun\r\n", false, 0);
    throw std::runtime_error("strata");
  };
  Progetto p;
  p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
  ImpostazioniRelazioneCalcolo imp;
  imp.cartellaDati = VARDO_DATA_DIR;
  imp.teoria = true;
  imp.lingua = "en";
  imp.etichettaLunghezze = " m ";

  // With "../x" the theory is left out without a message of its own: the count stays at one, for
  // row 8.
  for (const char* lingua : {"en", "../x"}) {
    imp.lingua = lingua;
    RisponditoreTest porta;
    TextControl d;
    ContestoRelazione c;
    FinestraProva f;
    const std::vector<int> falliti = CreateCalculationReport(p, d, imp, c, &f);
    EXPECT_EQ(falliti, std::vector<int>{8}) << lingua;
    ASSERT_EQ(porta.messaggi.size(), 1u) << lingua;
    EXPECT_NE(porta.messaggi[0].find("8"), std::string::npos);
    EXPECT_FALSE(porta.progressi.empty());
    // The label was given as " m " and arrives without its blanks.
    EXPECT_EQ(c.EtichettaLunghezzaRelazione, "m");
    EXPECT_EQ(c.ColoreIntestazioneRelazione, 0xFFFFFFu);

    const std::string t = d.TestoSemplice().toStdString();
    const bool teoria = std::string(lingua) == "en";
    EXPECT_EQ(t.find("Bishop's simplified method") != std::string::npos, teoria) << lingua;
    EXPECT_EQ(FindMarkerField(d, "Bishop") != kMarcatoreAssente, teoria);
    EXPECT_NE(t.find("Strata begun"), std::string::npos);  // what the failing chapter wrote stays
    const auto metodo = t.find("Metodo di calcolo: BISHOP (1955)");
    const auto profilo = t.find("Profile");
    // Searched from the end because the contents are expected after the chapters, and the word
    // could also occur earlier.
    const auto indice = t.rfind("Indice");
    ASSERT_NE(metodo, std::string::npos);
    EXPECT_LT(metodo, profilo);
    EXPECT_LT(profilo, indice);
    ASSERT_NE(indice, std::string::npos);
    EXPECT_EQ(f.barre, 1);
    ASSERT_EQ(f.nodi.size(), 4u);  // root, general data, profile, index
    // The root is the report's own title (the backfill's text once named it).
    EXPECT_EQ(f.nodi[0].testo, TestoLingua(302, "Relazione di calcolo"));
    EXPECT_EQ(f.nodi[1].testo, "Dati generali");
    EXPECT_EQ(f.nodi[2].testo, "Profile");
  }
  scrittoriCapitoliRelazione() = salvati;
}

// The language goes into the file name in capitals, so "it" gives Vardo_IT.htm, and the flag adds
// the Rock folder. An empty language is accepted and gives Vardo_.htm.
TEST(CalculationReport, TheoryTextPath) {
  const std::filesystem::path dati = "/opt/vardo/data";
  EXPECT_EQ(PercorsoTeoriaRelazione(dati, false, "it", ".htm"), dati / "Report" / "Vardo_IT.htm");
  EXPECT_EQ(PercorsoTeoriaRelazione(dati, true, "EN", ".doc"),
            dati / "Report" / "Rock" / "Vardo_EN.doc");
  EXPECT_EQ(PercorsoTeoriaRelazione(dati, false, "", ".htm"), dati / "Report" / "Vardo_.htm");
  // Path separators, a blank and a whole word in place of a short code each give an empty path;
  // the code is refused, not trimmed into shape.
  for (const char* cattivo : {"../x", "..\\..\\x", "IT/", "ITALIANO", "I T"})
    EXPECT_TRUE(PercorsoTeoriaRelazione(dati, false, cattivo, ".htm").empty()) << cattivo;
}

TEST(CalculationReport, HeaderAndFooter) {
  struct Caso {
    int superiore, inferiore, distanzaIntestazione, distanzaPiede;
  };
  // 709 and 850 are 2.5 cm and 3 cm; 709 / 2 and 851 / 2 round to the even neighbour.
  const Caso casi[] = {{709, 850, 354, 425}, {851, 1, 426, 0}};
  for (const Caso& c : casi) {
    TextControl d;
    MarginiPagina m;
    m.sinistro = m.destro = 1134;
    m.superiore = c.superiore;
    m.inferiore = c.inferiore;
    ASSERT_EQ(d.ImpostaPagina(kLarghezzaA4, kAltezzaA4, m), EsitoTesto::Ok);
    d.InserisciTesto("Body\r\n");
    SetReportHeaderFooter(d, "Studio Rossi<BR>Via Roma 1", "");
    EXPECT_TRUE(d.IntestazioniAbilitate(ParteDocumento::Intestazione));
    EXPECT_TRUE(d.IntestazioniAbilitate(ParteDocumento::PiePagina));
    // Each distance is half the margin on its side. A bottom margin of 1 gives 0.5, which goes to
    // 0, the even neighbour.
    EXPECT_EQ(d.DistanzaParte(ParteDocumento::Intestazione), c.distanzaIntestazione);
    EXPECT_EQ(d.DistanzaParte(ParteDocumento::PiePagina), c.distanzaPiede);
    // The <BR> reads as a single space in the header's plain text, so the two parts stand on one
    // line.
    EXPECT_EQ(d.DocumentoParte(ParteDocumento::Intestazione).toPlainText().toStdString(),
              "Studio Rossi Via Roma 1");

    // The footer ends in the page-number field; the body is written to again afterwards.
    d.SelezionaParte(ParteDocumento::PiePagina);
    // The search covers the selected part, so the footer is selected first. Starting from 0 finds
    // the first field of the type, and a result of 0 means there is none.
    const int pagina = d.CampoSuccessivo(0, static_cast<int>(TipoCampo::NumeroPagina));
    ASSERT_NE(pagina, 0);
    d.SelezionaCampo(pagina);
    EXPECT_EQ(d.TipoCampoCorrente(), TipoCampo::NumeroPagina);
    // Without going back to the body, the text inserted next would land in the footer.
    d.SelezionaParte(ParteDocumento::Corpo);
    d.CursoreAllaFine();
    d.InserisciTesto("More");
    EXPECT_EQ(d.TestoSemplice().toStdString(), "Body\nMore");
  }
}

TEST(CalculationReport, AutomaticTheorySections) {
  struct Caso {
    int16_t metodo;
    float kh, kv;
    bool rinforzi, opere, pali;
    std::size_t voci;
    std::string scelte;  // one mark per entry
  };
  // Entries are counted from 0. Methods 1, 2 and 4 mark the entry of their own number, 6, 8 and 9
  // the one before it, and 0 and 5 mark entry 0. Piles add entry 9, seismic coefficients entry 10,
  // and reinforcements or reinforced earth works entry 11. Method 9 with piles and seismic action
  // therefore marks 8, 9 and 10.
  const Caso casi[] = {
      {2, 0, 0, false, false, false, 12, "..X........."},
      {5, 0, 0, false, false, false, 12, "X..........."},
      {0, 0, 0, false, false, false, 12, "X..........."},
      {6, 0.1f, 0, false, false, false, 12, ".....X....X."},
      {9, -0.1f, 0.05f, false, false, true, 12, "........XXX."},
      {1, 0, 0, true, false, false, 12, ".X.........X"},
      {8, 0, 0, false, true, true, 12, ".......X.X.X"},
      // A short list: positions it lacks are skipped.
      {4, 0.2f, 0, true, false, true, 5, "....X"},
  };
  for (const Caso& c : casi) {
    Progetto p;
    p.CapitoliTeoria.assign(c.voci, RecordCapitoloTeoria{});
    // All entries start as included, so the dots show that the selection also clears what it does
    // not choose.
    for (auto& v : p.CapitoliTeoria) v.Incluso = kVero;
    p.ModelloSezione.MetodoCalcolo = c.metodo;
    p.ModelloSezione.CoefficienteSismicoKh = c.kh;
    p.ModelloSezione.CoefficienteSismicoKv = c.kv;
    if (c.rinforzi) p.ElementiRinforzo.resize(2);
    if (c.opere) p.OpereTerraRinforzata.resize(2);
    if (c.pali) p.Opere.PaliSezione.resize(3);
    SelectTheorySectionsAuto(p);
    std::string scelte;
    for (const auto& v : p.CapitoliTeoria) scelte += v.Incluso == kVero ? 'X' : '.';
    EXPECT_EQ(scelte, c.scelte) << "method " << c.metodo;
  }
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// Returns the visible text of a link field and puts the name of its target in nome. The field has
// to be made current first, because the calls after it work on the current field. The document is
// left with the field's text selected.
std::string Riga(TextControl& d, int idCampo, std::string* nome) {
  d.SelezionaCampo(idCampo);
  *nome = d.NomeCollegamento();
  d.SelezionaTestoCampo();
  return d.TestoSelezionato();
}

// Runs the full command with the theory loaded and one method selected. The sections left out must
// go together with their markers, and the contents must be right for the shortened document.
TEST(CalculationReport, TheCommandCutsTheSectionsLeftOutAndRenumbersTheContents) {
  auto salvati = scrittoriCapitoliRelazione();
  Progetto p;
  p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
  LoadTheorySections(p, std::filesystem::path(VARDO_DATA_DIR) / kFileCapitoliTeoria);
  SelectTheorySectionsAuto(p);  // Bishop alone
  ImpostazioniRelazioneCalcolo imp;
  imp.cartellaDati = VARDO_DATA_DIR;
  imp.teoria = true;
  imp.lingua = "en";
  TextControl d;
  ContestoRelazione c;
  FinestraProva f;
  RisponditoreTest porta;
  // A chapter that asks for a second report while this one is written.
  bool rifiutato = false;
  // Only row 2 is replaced here; the other writers stay as they were. From inside the running
  // report it asks for another, which must come back without a value and leave the second document
  // at length 0.
  scrittoriCapitoliRelazione()[2] = [&](const Progetto& q, ContestoRelazione& cc,
                                        const CapitoloRelazione&) {
    EXPECT_TRUE(RelazioneInScrittura());
    TextControl altro;
    ContestoRelazione c2;
    rifiutato = !ScriviRelazioneCalcolo(q, altro, imp, c2, nullptr, "x").has_value();
    EXPECT_EQ(altro.Lunghezza(), 0);
    AppendReportText(*cc.ControlloRelazione, "Profile\r\n", true, 0);
    AddReportHeading(*cc.ControlloRelazione, "Profile", 0);
  };
  const auto falliti = ScriviRelazioneCalcolo(p, d, imp, c, &f, "Studio Rossi<BR>Via Roma 1");
  // Put back straight after the report because the hook holds references to local variables of
  // this test and must not outlive them.
  scrittoriCapitoliRelazione() = salvati;
  // No value means the report was refused; an empty list means it was written and no chapter
  // failed.
  ASSERT_TRUE(falliti.has_value());
  EXPECT_TRUE(falliti->empty());
  EXPECT_TRUE(rifiutato);
  EXPECT_FALSE(RelazioneInScrittura());

  const std::string t = d.TestoSemplice().toStdString();
  EXPECT_NE(t.find("Bishop's simplified method"), std::string::npos);
  for (const char* via : {"Fellenius (ordinary) method", "Janbu's simplified method"})
    EXPECT_EQ(t.find(via), std::string::npos) << via;
  EXPECT_NE(FindMarkerField(d, "Bishop"), kMarcatoreAssente);
  for (const char* via : {"Fellenius", "Fellenius_end", "Janbu", "Rinforzi_end"})
    EXPECT_EQ(FindMarkerField(d, via), kMarcatoreAssente) << via;
  EXPECT_EQ(d.DocumentoParte(ParteDocumento::Intestazione).toPlainText().toStdString(),
            "Studio Rossi Via Roma 1");

  // The contents lines name the pages their bookmarks lie on after the cuts, and still jump.
  const int k = static_cast<int>(TipoCampo::Collegamento);
  int righe = 0;
  // The walk goes by field id and not by the cursor, so the selection that Riga changes does not
  // disturb it. It ends when the next id is 0.
  for (int id = d.CampoSuccessivo(0, k); id != 0; id = d.CampoSuccessivo(id, k)) {
    std::string nome;
    const std::string riga = Riga(d, id, &nome);
    const int posizione = FindMarkerField(d, nome);
    ASSERT_NE(posizione, kMarcatoreAssente) << nome;
    // The page number is whatever follows the last tab of the line, compared with the page where
    // the bookmark lies now.
    EXPECT_EQ(riga.substr(riga.rfind('\t') + 1), std::to_string(d.PaginaDi(posizione))) << nome;
    ++righe;
  }
  EXPECT_EQ(righe, IndiceRelazione()->CountElenco());
  // A document without any link would run the loop zero times and check nothing, so at least two
  // lines are required.
  EXPECT_GE(righe, 2);
}

// Edition 1 prints the text it is given, while 9 and 11 print a title of their own and ignore that
// text, be it filled or empty.
TEST(CalculationReport, HeaderTextOfTheClientEditions) {
  EXPECT_EQ(TestoIntestazioneRelazione(1, "Studio Rossi"), "Studio Rossi");
  EXPECT_EQ(TestoIntestazioneRelazione(9, "Studio Rossi"),
            TestoLingua(94400, "Vardo K-VOR - relazione di calcolo"));
  EXPECT_EQ(TestoIntestazioneRelazione(11, ""),
            TestoLingua(94401, "Vardo CALVOM - relazione di calcolo"));
  EXPECT_NE(TestoIntestazioneRelazione(9, ""), TestoIntestazioneRelazione(11, ""));
}

TEST(CalculationReport, ThePageNumberOnEveryPageOfAThreePageReport) {
  TextControl d;
  ASSERT_EQ(d.ImpostaPagina(kLarghezzaA4, kAltezzaA4, {1134, 1134, 709, 850}), EsitoTesto::Ok);
  for (int n = 1; n <= 3; ++n) {
    AppendReportText(d, "Chapter " + std::to_string(n) + "\r\n", true, 0);
    // The break stands between chapters only; one after the third would open a fourth page.
    if (n < 3) d.InterruzionePagina();
  }
  // Written twice, as a second report into the same window does: the second replaces the first.
  SetReportHeaderFooter(d, "Old header", "");
  SetReportHeaderFooter(d, "Studio Rossi<BR>Via Roma 1", "");
  ASSERT_EQ(d.NumeroPagine(), 3);
  EXPECT_EQ(d.DocumentoParte(ParteDocumento::Intestazione).toPlainText().toStdString(),
            "Studio Rossi Via Roma 1");
  QTemporaryDir cartella;
  const std::string pdf = cartella.filePath("report.pdf").toStdString();
  const EsitoSalvataggio e = SalvaRelazione(d, pdf);
  ASSERT_TRUE(e.riuscito) << e.errore;
  for (int n = 1; n <= 3; ++n) {
    RichiestaProgramma r;
    r.programma = "/usr/bin/pdftotext";
    // Asks for page n alone, with -layout to keep the text's position on the page and "-" to send
    // it to standard output.
    r.argomenti = {"-layout", "-f", std::to_string(n), "-l", std::to_string(n), pdf, "-"};
    const EsitoProgramma testo = EseguiProgramma(r);
    ASSERT_TRUE(testo.Riuscito()) << testo.descrizione;
    const QStringList righe =
        QString::fromStdString(testo.uscitaStandard).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(righe.size(), 3) << testo.uscitaStandard;
    EXPECT_EQ(righe.front().trimmed().toStdString(), "Studio Rossi Via Roma 1") << n;
    // This line is compared without trimming, so the chapter's title must start at the left edge
    // of the extracted text; the header and the page number may be indented.
    EXPECT_TRUE(righe.contains("Chapter " + QString::number(n))) << testo.uscitaStandard;
    // The footer is the last line: the page number alone, at the right.
    QString ultima;
    for (const QString& riga : righe)
      if (!riga.trimmed().isEmpty() && riga.trimmed() != "\f") ultima = riga;
    EXPECT_EQ(ultima.trimmed().toStdString(), std::to_string(n)) << testo.uscitaStandard;
  }
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// The data folder holds a good HTML theory and a .doc of the same name whose content is not a Word
// file. Both reports must contain the theory text from the HTML file, and only the first may
// complain.
TEST(CalculationReport, AnUnreadableWordTemplateIsToldOnceAndOurTheoryIsUsed) {
  QTemporaryDir cartella;
  const std::filesystem::path dati = cartella.path().toStdString();
  std::filesystem::create_directories(dati / "Report");
  std::filesystem::copy_file(std::filesystem::path(VARDO_DATA_DIR) / "Report" / "Vardo_EN.htm",
                             dati / "Report" / "Vardo_EN.htm");
  QFile doc(QString::fromStdString((dati / "Report" / "Vardo_EN.doc").string()));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.write("not a Word document");
  // Closed before the reports run, so that the bytes are on disk when the template is read.
  doc.close();
  Progetto p;
  p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
  ImpostazioniRelazioneCalcolo imp;
  imp.cartellaDati = dati;
  imp.teoria = true;
  imp.lingua = "en";
  RisponditoreTest porta;
  for (int volta = 1; volta <= 2; ++volta) {
    TextControl d;
    ContestoRelazione c;
    CreateCalculationReport(p, d, imp, c, nullptr);
    EXPECT_NE(d.TestoSemplice().toStdString().find("Bishop's simplified method"), std::string::npos)
        << volta;
  }
  // One responder collects the messages of both runs, so a total of one shows that the second
  // report kept silent.
  ASSERT_EQ(porta.messaggi.size(), 1u);
  EXPECT_NE(porta.messaggi[0].find("Word theory template"), std::string::npos) << porta.messaggi[0];
}

}  // namespace
}  // namespace vardo

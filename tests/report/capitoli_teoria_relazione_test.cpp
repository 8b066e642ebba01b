/*
 * Tests how theory sections are cut from a report document, first on a small template built in
 * memory, then on HTML theory texts from the data directory. A section lies between a bookmark
 * named with its title and a later one whose name adds "_end". The first two tests build a
 * Modello, which also replaces the shared report index, cut sections by title, and walk the
 * document's fields to compare bookmarks, links and contents pages with what is left. The last
 * test takes its titles from the section list loaded into a project.
 */
#include "report/capitoli_teoria_relazione.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/capitoli_teoria.h"
#include "platform/text_control.h"
#include "report/class_indice.h"
#include "report/scrittura_relazione.h"

namespace vardo {
namespace {

// The field goes in empty and is then typed and named, so these calls must keep their order.
// ASSERT_TRUE leaves only this helper: after a failed insertion the caller carries on.
void Segnalibro(TextControl& d, const std::string& nome) {
  d.CursoreAllaFine();
  ASSERT_TRUE(d.InserisciCampo(""));
  d.ImpostaTipoCampo(TipoCampo::Segnalibro);
  d.ImpostaNomeCollegamento(nome);
}

void Scrivi(TextControl& d, const std::string& s) {
  d.CursoreAllaFine();
  d.InserisciTesto(s);
}

// The field walk starts from id 0 and also ends on 0. NomeCollegamento takes no id, so each field
// is selected first, and the caller's selection is lost.
std::vector<std::string> NomiSegnalibri(TextControl& d) {
  std::vector<std::string> nomi;
  const int m = static_cast<int>(TipoCampo::Segnalibro);
  for (int id = d.CampoSuccessivo(0, m); id != 0; id = d.CampoSuccessivo(id, m)) {
    d.SelezionaCampo(id);
    nomi.push_back(d.NomeCollegamento());
  }
  return nomi;
}

// A template as the report loads it at position 0: a long first section that starts the
// document, one whose end comes first, one without end, one named in other case; then a chapter
// with its heading and the table of contents.
struct Modello {
  TextControl d;
  Modello() {
    // The index is shared by the program; without a new one, headings of an earlier test would
    // stay in the list and in the counts.
    IndiceRelazione() = std::make_unique<ClassIndice>();
    Segnalibro(d, "Fellenius");
    // These lines push the later heading beyond page 1, so that cutting them can lower its page
    // number.
    for (int i = 0; i < 120; ++i) Scrivi(d, "Fellenius text line " + std::to_string(i) + "\r\n");
    Segnalibro(d, "Fellenius_end");
    Scrivi(d, "Kept after Fellenius\r\n");
    Segnalibro(d, "Bishop_end");
    Scrivi(d, "Bishop body\r\n");
    Segnalibro(d, "Bishop");
    Segnalibro(d, "Janbu");
    Scrivi(d, "Janbu body\r\n");
    Segnalibro(d, "pali");
    Scrivi(d, "Piles body\r\n");
    // The start is "pali", the end "PALI_end" and the test asks for "Pali", so the cut works only
    // if case is ignored in both markers.
    Segnalibro(d, "PALI_end");
    Scrivi(d, "Tail\r\n");
    Scrivi(d, "General data\r\n");
    AddReportHeading(d, "General data", 0);
    Scrivi(d, "Chapter body\r\n");
    // Printed after the heading is registered, so that the contents have a line for it.
    IndiceRelazione()->StampaIndice(d, "Index");
  }
  std::string Testo() { return d.TestoSemplice().toStdString(); }
};

TEST(ReportTheoryChapters, WhatIsCutAndWhichMarkersStay) {
  Modello m;
  // Position 0 is a valid find, so absence needs its own value, kMarcatoreAssente.
  EXPECT_EQ(FindMarkerField(m.d, "fellenius"), 0);
  EXPECT_EQ(FindMarkerField(m.d, "Nessuno"), kMarcatoreAssente);
  const int legamiPrima = [&] {
    int n = 0;
    const int k = static_cast<int>(TipoCampo::Collegamento);
    for (int id = m.d.CampoSuccessivo(0, k); id != 0; id = m.d.CampoSuccessivo(id, k)) ++n;
    return n;
  }();

  // Only Fellenius and Pali have a start followed by its end. Bishop is reversed, Janbu has no end
  // and Assente has no marker, so these three must leave the text as it was.
  for (const char* nome : {"Fellenius", "Bishop", "Janbu", "Pali", "Assente"})
    RemoveTheorySection(m.d, nome);
  const std::string t = m.Testo();
  EXPECT_EQ(t.find("Fellenius text"), std::string::npos);
  EXPECT_NE(t.find("Kept after Fellenius"), std::string::npos);
  EXPECT_NE(t.find("Bishop body"), std::string::npos);
  EXPECT_NE(t.find("Janbu body"), std::string::npos);
  EXPECT_EQ(t.find("Piles body"), std::string::npos);
  EXPECT_NE(t.find("Tail"), std::string::npos);

  // Cut sections lose both markers, kept ones keep theirs; the search turned nothing else into
  // a bookmark, so the contents line is still a link.
  const std::vector<std::string> attesi = {"Bishop_end", "Bishop", "Janbu", "General data",
                                           "Index"};
  EXPECT_EQ(NomiSegnalibri(m.d), attesi);
  int legami = 0;
  const int k = static_cast<int>(TipoCampo::Collegamento);
  for (int id = m.d.CampoSuccessivo(0, k); id != 0; id = m.d.CampoSuccessivo(id, k)) {
    ++legami;
    m.d.SelezionaCampo(id);
    // A link carries the name of its target, so looking that name up must still find a bookmark.
    EXPECT_NE(FindMarkerField(m.d, m.d.NomeCollegamento()), kMarcatoreAssente);
  }
  EXPECT_EQ(legami, legamiPrima);
  EXPECT_EQ(EraseMarkerField(m.d, "Assente"), 0);
}

TEST(ReportTheoryChapters, ContentsPagesFollowTheBookmarksAfterTheCuts) {
  Modello m;
  const int paginaPrima = m.d.PaginaDi(FindMarkerField(m.d, "General data"));
  ASSERT_GT(paginaPrima, 1);
  RemoveTheorySection(m.d, "Fellenius");
  // The cut moves the heading up, so pages are worked out again afterwards, both in the index
  // entry and in the contents lines.
  AggiornaPagineIndice(m.d, *IndiceRelazione());
  const int pagina = m.d.PaginaDi(FindMarkerField(m.d, "General data"));
  EXPECT_LT(pagina, paginaPrima);
  EXPECT_EQ(IndiceRelazione()->GetPagina(1), std::to_string(pagina));

  // Every contents line names the page of its own bookmark.
  const int k = static_cast<int>(TipoCampo::Collegamento);
  int righe = 0;
  for (int id = m.d.CampoSuccessivo(0, k); id != 0; id = m.d.CampoSuccessivo(id, k)) {
    ++righe;
    m.d.SelezionaCampo(id);
    const std::string nome = m.d.NomeCollegamento();
    // The name is read with the field selected; only then is the selection changed to the field's
    // text, which is the whole contents line.
    m.d.SelezionaTestoCampo();
    const std::string riga = m.d.TestoSelezionato();
    EXPECT_EQ(riga, nome + "\t" + std::to_string(m.d.PaginaDi(FindMarkerField(m.d, nome))));
  }
  EXPECT_EQ(righe, IndiceRelazione()->CountElenco());
}

TEST(ReportTheoryChapters, ShippedTheoryTextsHoldEveryListedSection) {
  Progetto p;
  LoadTheorySections(p, std::filesystem::path(VARDO_DATA_DIR) / kFileCapitoliTeoria);
  for (const char* file : {"Report/Vardo_IT.htm", "Report/Vardo_EN.htm", "Report/Rock/Vardo_IT.htm",
                           "Report/Rock/Vardo_EN.htm"}) {
    TextControl d;
    const std::string percorso = (std::filesystem::path(VARDO_DATA_DIR) / file).string();
    ASSERT_EQ(d.Carica(percorso, PosizioneCaricamento::Sostituisci, FormatoDocumento::Html),
              EsitoTesto::Ok)
        << file;
    for (const RecordCapitoloTeoria& c : p.CapitoliTeoria) {
      // Order matters as well as presence: a section whose end comes first is not cut, as Bishop
      // shows above.
      const int a = FindMarkerField(d, c.Titolo);
      EXPECT_NE(a, kMarcatoreAssente) << file << " " << c.Titolo;
      EXPECT_LT(a, FindMarkerField(d, c.Titolo + "_end")) << file << " " << c.Titolo;
    }
    const std::size_t prima = d.TestoSemplice().size();
    for (const RecordCapitoloTeoria& c : p.CapitoliTeoria) RemoveTheorySection(d, c.Titolo);
    const std::string resto = d.TestoSemplice().toStdString();
    // The size before counts UTF-16 units and the size after UTF-8 bytes, which are never fewer
    // for the same text, so the limit is slightly stricter than one fifth.
    EXPECT_LT(resto.size(), prima / 5) << file;
    EXPECT_EQ(resto.find("Bishop"), std::string::npos) << file;
    // Comparing two truth values checks both directions: "Hoek-Brown" must survive in the Rock
    // files and must not appear in the others.
    EXPECT_EQ(resto.find("Hoek-Brown") != std::string::npos,
              std::string(file).find("Rock") != std::string::npos)
        << file;
  }
}

}  // namespace
}  // namespace vardo

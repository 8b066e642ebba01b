// The design window's report once the report window is up: a new index, both chapters, then
// the numbered contents and the bookmark tree only when a heading was registered; a chapter
// that fails is told and what was written stays.
#include "reinforced/relazione_comando_tr.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "capitoli_relazione_support.h"
#include "documento_finto.h"
#include "model/porta_utente.h"
#include "report/class_indice.h"

namespace vardo {
namespace {

class FinestraFinta : public FinestraRelazioneCalcolo {
 public:
  void CreaDialogBar() override { ++pannelli; }
  void MostraAlbero(const std::vector<NodoIndice>& n) override { nodi = n; }
  int pannelli = 0;
  std::vector<NodoIndice> nodi;
};

struct Esito {
  std::vector<std::string> chiamate;
  std::optional<std::string> fallito;
  FinestraFinta finestra;
  test::DocumentoFinto documento;
  int eventi = 0;
};

// Chapters that write a line and register `intestazioni` headings each; lancia names the one
// that throws after writing.
void Scrivi(Esito& e, int intestazioni, const std::string& lancia = {}) {
  Progetto p;
  ContestoRelazioneTR c;
  c.testo = &e.documento;
  auto capitolo = [&e, intestazioni, lancia](const std::string& nome) {
    return [&e, intestazioni, lancia, nome](ContestoRelazioneTR& ctx, const Progetto&, int16_t t) {
      e.chiamate.push_back(nome + ":" + std::to_string(t));
      ctx.testo->InserisciTesto(nome + " text\r\n");
      for (int i = 0; i < intestazioni; ++i)
        IndiceRelazione()->AddBookmark(*ctx.testo, nome + " " + std::to_string(i + 1), 0);
      if (nome == lancia) throw std::runtime_error("disk gone");
    };
  };
  CapitoliRelazioneTR cap{capitolo("data"), capitolo("results")};
  IndiceRelazione() = std::make_unique<ClassIndice>();
  IndiceRelazione()->Add("left over", "1", 0, 1);  // an earlier report's index is not kept
  e.fallito = ScriviRelazioneTR(c, p, 2, cap, &e.finestra, [&e] { ++e.eventi; });
}

TEST(ReinforcedEarthReportCommand, WithoutHeadingsBothChaptersRunAndNoContentsOrPanel) {
  test::LinguaProva lingua("EN");
  RisponditoreTest risposte;
  Esito e;
  Scrivi(e, 0);
  EXPECT_EQ(e.chiamate, (std::vector<std::string>{"data:2", "results:2"}));
  EXPECT_EQ(e.eventi, 2);
  EXPECT_FALSE(e.fallito);
  EXPECT_EQ(IndiceRelazione()->CountElenco(), 0);
  EXPECT_EQ(e.finestra.pannelli, 0);
  EXPECT_TRUE(e.finestra.nodi.empty());
  EXPECT_EQ(e.documento.testo.find("Index"), std::string::npos);
  EXPECT_TRUE(risposte.messaggi.empty());
}

TEST(ReinforcedEarthReportCommand, WithHeadingsNumberedContentsAndTheTreeUnderReinforcedEarth) {
  test::LinguaProva lingua("EN");
  RisponditoreTest risposte;
  Esito e;
  Scrivi(e, 2);
  ASSERT_EQ(IndiceRelazione()->CountElenco(), 5);  // four headings and the contents
  EXPECT_TRUE(IndiceRelazione()->ElencoNumerato());
  EXPECT_EQ(e.finestra.pannelli, 1);
  ASSERT_EQ(e.finestra.nodi.size(), 6u);
  EXPECT_EQ(e.finestra.nodi[0].testo, "Reinforced earth");
  EXPECT_EQ(e.finestra.nodi[1].testo, "data 1");
  // The contents come after both chapters, under their title.
  const std::size_t indice = e.documento.testo.find("Index");
  ASSERT_NE(indice, std::string::npos);
  EXPECT_GT(indice, e.documento.testo.find("results text"));
  EXPECT_NE(e.documento.testo.find("1.data 1", indice), std::string::npos);
  EXPECT_NE(e.documento.testo.find("4.results 2", indice), std::string::npos);
  EXPECT_TRUE(risposte.messaggi.empty());
}

TEST(ReinforcedEarthReportCommand, AFailingChapterIsToldAndWhatItWroteStays) {
  test::LinguaProva lingua("EN");
  for (const char* lancia : {"data", "results"}) {
    SCOPED_TRACE(lancia);
    RisponditoreTest risposte;
    Esito e;
    Scrivi(e, 1, lancia);
    ASSERT_TRUE(e.fallito);
    EXPECT_EQ(*e.fallito, std::string(lancia) == "data" ? "RelazioneDati" : "RelazioneRisultati");
    EXPECT_EQ(e.chiamate.size(), std::string(lancia) == "data" ? 1u : 2u);
    EXPECT_NE(e.documento.testo.find(std::string(lancia) + " text"), std::string::npos);
    ASSERT_EQ(risposte.messaggi.size(), 1u);
    EXPECT_NE(risposte.messaggi[0].find("could not be written"), std::string::npos);
    EXPECT_NE(risposte.messaggi[0].find("disk gone"), std::string::npos);
    EXPECT_EQ(e.finestra.pannelli, 0);
  }
}

}  // namespace
}  // namespace vardo

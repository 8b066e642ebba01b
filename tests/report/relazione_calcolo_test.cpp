#include "report/relazione_calcolo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text_control.h"

namespace vardo {
namespace {

TEST(RelazioneCalcolo, TheoryTextPath) {
  const std::filesystem::path dati = "/opt/vardo/data";
  EXPECT_EQ(PercorsoTeoriaRelazione(dati, false, "it", ".htm"), dati / "Report" / "Vardo_IT.htm");
  EXPECT_EQ(PercorsoTeoriaRelazione(dati, true, "EN", ".doc"), dati / "Report" / "Rock" / "Vardo_EN.doc");
  EXPECT_EQ(PercorsoTeoriaRelazione(dati, false, "", ".htm"), dati / "Report" / "Vardo_.htm");
  for (const char* cattivo : {"../x", "..\\..\\x", "IT/", "ITALIANO", "I T"})
    EXPECT_TRUE(PercorsoTeoriaRelazione(dati, false, cattivo, ".htm").empty()) << cattivo;
}

TEST(RelazioneCalcolo, HeaderAndFooter) {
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
    EXPECT_EQ(d.DistanzaParte(ParteDocumento::Intestazione), c.distanzaIntestazione);
    EXPECT_EQ(d.DistanzaParte(ParteDocumento::PiePagina), c.distanzaPiede);
    EXPECT_EQ(d.DocumentoParte(ParteDocumento::Intestazione).toPlainText().toStdString(),
              "Studio Rossi Via Roma 1");

    // The footer ends in the page-number field; the body is written to again afterwards.
    d.SelezionaParte(ParteDocumento::PiePagina);
    const int pagina = d.CampoSuccessivo(0, static_cast<int>(TipoCampo::NumeroPagina));
    ASSERT_NE(pagina, 0);
    d.SelezionaCampo(pagina);
    EXPECT_EQ(d.TipoCampoCorrente(), TipoCampo::NumeroPagina);
    d.SelezionaParte(ParteDocumento::Corpo);
    d.CursoreAllaFine();
    d.InserisciTesto("More");
    EXPECT_EQ(d.TestoSemplice().toStdString(), "Body\nMore");
  }
}

TEST(RelazioneCalcolo, AutomaticTheorySections) {
  struct Caso {
    int16_t metodo;
    float kh, kv;
    bool rinforzi, opere, pali;
    std::size_t voci;
    std::string scelte;  // one mark per entry
  };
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

/*
 * Tests the seismic calculations that need no window: return periods, the zone of an acceleration,
 * the address of the parameter page, the import of a text report and the keys and texts of the
 * comments. Plain functions are called with tables of inputs and expected results. The report
 * tests write a temporary file, import it into a record and compare the fields. They also hold the
 * import to all or nothing: when it fails, the record stays equal to its copy taken before.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "model/record_sottosistemi.h"
#include "seismic/commenti_sismici.h"
#include "seismic/periodi_sismici.h"
#include "seismic/report_sismico.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

TEST(SeismicPeriods, NominalLifeToReturnPeriods) {
  struct Caso {
    int classe;
    double vn;
    int tipo;
    double vr;
    double tr[4];
  };
  // Class 4 with VN 100 gives VR 200, twice the nominal life. Its SLC period would be 200 /
  // 0.051293 = 3899 years and is cut to 2475. At the other end VR 35 gives about 21 years for SLO,
  // raised to 30.
  const Caso casi[] = {
      {2, 50, 2, 50, {30, 50, 475, 975}}, {4, 100, 3, 200, {120, 201, 1898, 2475}},  // SLC bounded
      {1, 10, 1, 35, {30, 35, 332, 682}},                                   // VR at least 35 years
      {1, 25, 1, 35, {30, 35, 332, 682}}, {0, 50, 2, 0, {30, 30, 30, 30}},  // no class: no VR
      {1, 0, 1, 0, {30, 30, 30, 30}},                                       // VN not set
  };
  for (const Caso& c : casi) {
    const VitaRiferimento v = CalcolaVitaRiferimento(c.classe, c.vn, c.tipo);
    EXPECT_DOUBLE_EQ(v.vr, c.vr) << c.classe << " " << c.vn;
    EXPECT_FALSE(v.vnDelTipo);
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(CalcolaPeriodoRitorno(i, v.vr), c.tr[i - 1]) << c.classe << " " << c.vn << " " << i;
  }
  // A negative VN takes the construction type's.
  const VitaRiferimento meno = CalcolaVitaRiferimento(2, -5, 2);
  EXPECT_TRUE(meno.vnDelTipo);
  EXPECT_EQ(meno.vn, 50.0);
  EXPECT_EQ(meno.vr, 50.0);
  EXPECT_EQ(VitaNominaleTipo(1), 10.0);
  EXPECT_EQ(VitaNominaleTipo(3), 100.0);
  // A type outside 1 to 3 has no nominal life of its own.
  EXPECT_EQ(VitaNominaleTipo(4), 0.0);
}

TEST(SeismicPeriods, ZoneOfTheSlvAcceleration) {
  struct Caso {
    double ag;
    int zona;
  };
  // 1.47 / 9.806 = 0.1499 and 0.49 / 9.806 = 0.04997 lie just under 0.15 and 0.05 but still get
  // zones 2 and 3. An acceleration rounded to two decimals in m/s² must not drop a zone for that.
  for (const Caso& c :
       {Caso{2.4525, 1}, Caso{2.40, 2}, Caso{1.47, 2}, Caso{0.49, 3}, Caso{0.40, 4}})
    EXPECT_EQ(IndividuaZona(static_cast<float>(c.ag / 9.806)), c.zona) << c.ag;
}

TEST(SeismicPeriods, PageAddressKeepsSiteTextsInsideTheirValue) {
  const std::string host = "https://example.org";
  const std::string pagina = host + "/qulden/parametri_sismici.aspx";
  struct Caso {
    const char* sito;
    double lat, lon;
    std::string atteso;
  };
  // The four letters of Roma are too short to be sent, while the five of Città are enough.
  // Coordinates need both values to be nonzero. Reserved characters and the UTF-8 bytes of à are
  // percent-encoded, so a site text cannot end its own value or start another parameter.
  const Caso casi[] = {
      {"Roma", 0, 0, pagina},
      {"Via Roma 1, Milano", 0, 0, pagina + "?dest=Via%20Roma%201%2C%20Milano&zoom=12"},
      {"Piazza A&B?x=1#y", 0, 0, pagina + "?dest=Piazza%20A%26B%3Fx%3D1%23y&zoom=12"},
      {"", 45.5, 9.25, pagina + "?latlng=45.5%7C9.25&zoom=12"},
      {"", 45.5, 0, pagina},
      {"Città", 0, 0, pagina + "?dest=Citt%C3%A0&zoom=12"},
  };
  for (const Caso& c : casi) {
    RecordParametriSismiciSito s;
    s.DescrizioneSito = c.sito;
    s.LatitudineSito = c.lat;
    s.LongitudineSito = c.lon;
    EXPECT_EQ(IndirizzoPaginaParametriSismici(host, s), c.atteso) << c.sito;
  }
}

class SeismicReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the file name, so two tests do not share a file.
    file_ = fs::temp_directory_path() /
            ("vardo_report_sismico_" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
  }
  void TearDown() override { fs::remove(file_); }
  // Binary mode keeps line ends and Windows-1252 bytes as written. The stream is a temporary,
  // closed at the end of the statement, so the import finds the complete file; a second call
  // replaces the content.
  void Scrivi(const std::string& byte) { std::ofstream(file_, std::ios::binary) << byte; }
  fs::path file_;
};

// Follows the reader through its modes: general data up to "coefficiente cu", then blocks of tr,
// ag, fo and tc* filling states 1 to 4 in order, then general data again. Keys match whatever
// their case and the tabs around them.
TEST_F(SeismicReport, ReadsGeneralDataAndTheFourStates) {
  // Windows-1252 bytes: "STABILITÀ" with 0xC0, keys between tabs.
  Scrivi(
      "Report parametri sismici\r\n"
      "tr: 99\r\n"  // before "coefficiente cu": not a state
      "Tipo di elaborazione:\tSTABILIT\xC0 DEI PENDII\r\n"
      "\tLatitudine\t:\t45:30\r\n"
      "LONGITUDINE: 9,19\r\n"
      "Classe: 2.5\r\n"
      "Vita nominale: 30\r\n"
      "Categoria sottosuolo: c\r\n"
      "Categoria topografica: T2\r\n"
      "Coefficiente cu: 1\r\n"
      "TR: 30\r\nag: 0.25\r\nFo: 2.4\r\nTC*: 0.27\r\n"
      "tr: 50\r\nag: 0.1\r\nfo: 2.5\r\ntc *: 9\r\nTc*: 0.28\r\n"
      "tr: 475\r\nag: 0.2\r\nfo: 2.6\r\ntc*: 0.3\r\n"
      "tr: 975\r\nag: 0.3\r\nfo: 2.7\r\ntc*: 0.31\r\n"
      "tr: 1\r\n"  // back in general mode
      "Vita nominale: 100\r\n");
  RecordParametriSismiciSito s;
  // Set beforehand to be replaced: the last nominal life read, 100, makes it type 3. The
  // description is not in the report and must survive.
  s.TipoCostruzione = 2;
  s.DescrizioneSito = "kept";
  std::string errore;
  ASSERT_TRUE(ImportaReportSismico(file_.string(), s, errore)) << errore;
  EXPECT_EQ(s.TipoOperaSismica, 2);
  // The value ends at the next colon, so "45:30" gives 45.
  EXPECT_EQ(s.LatitudineSito, 45.0);
  EXPECT_EQ(s.LongitudineSito, 9.19);
  EXPECT_EQ(s.ClasseUso, 2);  // half to even
  EXPECT_EQ(s.VitaNominale, 100.0);
  EXPECT_EQ(s.TipoCostruzione, 3);
  EXPECT_EQ(s.CategoriaSottosuolo, "c");  // as written
  EXPECT_EQ(s.CategoriaTopografica, "T2");
  EXPECT_EQ(s.DescrizioneSito, "kept");
  // The report gives ag in g and the record holds m/s²: 0.25 · 9.80665 = 2.4516625.
  EXPECT_DOUBLE_EQ(s.StatiLimite[1].StatiLimiteAg, 0.25 * 9.80665);
  EXPECT_EQ(s.StatiLimite[1].StatiLimiteTR, 30.0);
  EXPECT_EQ(s.StatiLimite[2].StatiLimiteTc, 0.28);  // "tc *" is not the key
  EXPECT_EQ(s.StatiLimite[3].StatiLimiteF0, 2.6);
  EXPECT_EQ(s.StatiLimite[4].StatiLimiteTR, 975.0);
  EXPECT_EQ(s.StatiLimite[0].StatiLimiteTR, 0.0);
}

TEST_F(SeismicReport, ConstructionTypeAndClassFollowTheirBands) {
  struct Caso {
    const char* vn;
    int16_t tipo;
    const char* classe;
    int16_t uso;
  };
  // A life of 10, 50 or 100 years sets type 1, 2 or 3, while 30 fits none and keeps the 7 set
  // below. Class "3.5" rounds to 4, the even neighbour, and "2.4" to 2.
  for (const Caso& c : {Caso{"10", 1, "3.5", 4}, Caso{"30", 7, "1", 1}, Caso{"50", 2, "4", 4},
                        Caso{"100", 3, "2.4", 2}}) {
    Scrivi(std::string("vita nominale: ") + c.vn + "\nclasse: " + c.classe + "\n");
    RecordParametriSismiciSito s;
    s.TipoCostruzione = 7;
    std::string errore;
    ASSERT_TRUE(ImportaReportSismico(file_.string(), s, errore));
    EXPECT_EQ(s.TipoCostruzione, c.tipo) << c.vn;
    EXPECT_EQ(s.ClasseUso, c.uso) << c.classe;
  }
}

TEST_F(SeismicReport, AFailedImportLeavesTheRecordAsItWas) {
  // The latitude is valid and comes first, so the test fails if values reach the record before the
  // whole file has been accepted.
  Scrivi("latitudine: 41\ntipo di elaborazione: gallerie\n");
  RecordParametriSismiciSito s;
  s.LatitudineSito = 12;
  const RecordParametriSismiciSito prima = s;
  std::string errore;
  EXPECT_FALSE(ImportaReportSismico(file_.string(), s, errore));
  EXPECT_EQ(errore, kErroreLetturaReport);
  EXPECT_EQ(s, prima);

  EXPECT_FALSE(ImportaReportSismico((file_.string() + ".none"), s, errore));
  EXPECT_FALSE(errore.empty());
  EXPECT_EQ(s, prima);

  // An empty file is not an error: it succeeds and changes nothing.
  Scrivi("");
  EXPECT_TRUE(ImportaReportSismico(file_.string(), s, errore));
  EXPECT_EQ(s, prima);
}

TEST(SeismicComments, KeysAndTexts) {
  // Column 0 of either grid leads to the row's text under one shared key, which carries the other
  // grid's name. The corner cell and columns without a comment give an empty key.
  EXPECT_EQ(ChiaveCellaSismica("VSCoefficientiSismici", 4, 0), "row4VSParametriRiferimento");
  EXPECT_EQ(ChiaveCellaSismica("VSParametriRiferimento", 0, 0), "");
  EXPECT_EQ(ChiaveCellaSismica("VSCoefficientiSismici", 2, 5), "");
  EXPECT_EQ(*TestoCommentoSismico(ChiaveCellaSismica("VSParametriRiferimento", 4, 0), ""),
            "SLC -> SLU - stato limite di collasso.");
  const std::string beta =
      *TestoCommentoSismico(ChiaveCellaSismica("VSCoefficientiSismici", 0, 2), "");
  // rfind with position 0 can match only at the start, so it works as a "starts with" check.
  EXPECT_EQ(beta.rfind("Beta è un coefficiente", 0), 0u);
  EXPECT_NE(beta.find("spostamento massimo ammissibile Us."), std::string::npos);
  EXPECT_EQ(TestoCommentoSismico(ChiaveCellaSismica("VSParametriRiferimento", 2, 1), "")
                ->rfind("TR è", 0),
            0u);
  EXPECT_FALSE(TestoCommentoSismico("ComboBoxZona", "").has_value());
  // The index is the zone number; entry 0 is the heading.
  EXPECT_EQ(DescrizioniZona()[3], "Ag,475>= 0.05g (sismicità bassa)");
  EXPECT_EQ(DescrizioniZona()[0], "Zona simsica");
  EXPECT_NE(TestoCommentoSismico("CmbClasseDiUso", "")->find("publiche"), std::string::npos);
  EXPECT_NE(TestoCommentoSismico("PushBrennikPS", "https://example.org")
                ->find("all'indirizzo https://example.org/qulden\n"),
            std::string::npos);
  // With no host the first "indirizzo" must already be the one that explains the format, so no
  // sentence with an address comes before it.
  EXPECT_EQ(TestoCommentoSismico("PushBrennikPS", "")->find("indirizzo"),
            TestoCommentoSismico("PushBrennikPS", "")->find("indirizzo nel seguente formato"));
  EXPECT_EQ(TestoMuroRigido().rfind("Per i muri", 0), 0u);
}

}  // namespace
}  // namespace vardo

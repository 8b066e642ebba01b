// The typology's DXF helpers: the profile taken from the first polyline of a file, the texts
// of its coordinates and the export's proposed file name.
#include "reinforced/dxf_tr.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "dxf_prova.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

using test::VerticiProva;

std::string Percorso(const std::string& nome) {
  const std::filesystem::path d = std::filesystem::temp_directory_path() / "vardo_dxf_tr";
  std::filesystem::create_directories(d);
  return (d / nome).string();
}

// Turns the points into plain pairs, so one EXPECT_EQ compares their number, order and coordinates
// together.
VerticiProva Coppie(const std::vector<PuntoDxf>& v) {
  VerticiProva r;
  for (const PuntoDxf& p : v) r.emplace_back(p.x, p.y);
  return r;
}

TEST(ReinforcedEarthDxfProfile, FirstPolylineInFileOrderOrAToldRefusal) {
  VerticiProva lunga;
  // The points run from (0, 0) to (114.5, 5), 230 in all, so a reader that cut a long vertex list
  // short would fail the comparison.
  for (int i = 0; i < 230; ++i) lunga.emplace_back(i * 0.5, i % 7);
  struct Caso {
    const char* nome;
    std::string contenuto;
    std::optional<VerticiProva> atteso;
    int messaggi;
  };
  const Caso casi[] = {
      {"no_polyline", test::DisegnoDxf(test::LineaDxf(0, 0, 1, 1)), std::nullopt, 1},
      {"unreadable", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8", std::nullopt, 1},
      // A line before it and a second polyline after it are passed over.
      {"two",
       test::DisegnoDxf(test::LineaDxf(0, 0, 9, 9) +
                        test::PolilineaVertici({{0, 0}, {3, 1}, {5, 2}}) +
                        test::LwPolilinea({{7, 7}, {8, 8}})),
       VerticiProva{{0, 0}, {3, 1}, {5, 2}}, 0},
      {"long", test::DisegnoDxf(test::LwPolilinea(lunga)), lunga, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Constructed inside the loop and before the read, so each case counts its own messages from
    // zero.
    RisponditoreTest risposte;
    const std::string f = Percorso(std::string(c.nome) + ".dxf");
    test::ScriviFileDxf(f, c.contenuto);
    const auto v = LeggiProfiloDxfTR(f);
    // An ASSERT, because the comparison below dereferences c.atteso and that would be undefined if
    // a profile came back where none was expected.
    ASSERT_EQ(v.has_value(), c.atteso.has_value());
    if (v) {
      EXPECT_EQ(Coppie(*v), *c.atteso);
    }
    EXPECT_EQ(static_cast<int>(risposte.messaggi.size()), c.messaggi);
  }
  RisponditoreTest risposte;
  // The folder is not emptied between runs, so this name must stay one that no case writes.
  EXPECT_FALSE(LeggiProfiloDxfTR(Percorso("missing.dxf")));
  EXPECT_EQ(risposte.messaggi.size(), 1u);
}

TEST(ReinforcedEarthDxfProfile, CoordinatesRoundHalvesToEvenWithTheUsersSeparator) {
  // 12.125 and 12.375 are exact in binary and so are true halves: the first goes down to the even
  // 12.12, the second up to the even 12.38.
  EXPECT_EQ(TestoCoordinataDxfTR(12.125, '.'), "12.12");
  EXPECT_EQ(TestoCoordinataDxfTR(12.375, '.'), "12.38");
  EXPECT_EQ(TestoCoordinataDxfTR(12.375, ','), "12,38");
  EXPECT_EQ(TestoCoordinataDxfTR(-3.0, ','), "-3");
}

TEST(ReinforcedEarthDxfProfile, ExportProposesTheProjectNameOnlyWhenLongerThanFour) {
  EXPECT_EQ(NomeDxfPropostoTR("/lavori/muro.vrd"), "/lavori/muro.dxf");
  // Four characters are too few. With five, the last four are cut and the new ending is added:
  // "ab.vr" leaves "a" and gives "a.dxf".
  EXPECT_EQ(NomeDxfPropostoTR("a.vr"), "");
  EXPECT_EQ(NomeDxfPropostoTR(""), "");
  EXPECT_EQ(NomeDxfPropostoTR("ab.vr"), "a.dxf");
}

}  // namespace
}  // namespace vardo

// A section built from the polylines of named layers: one scenario table over small drawings.
#include "aiuto_dxf.h"
#include "exchange/sezione_dxf.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// One polyline of a test drawing, with points in drawing units before the import scale is applied.
struct Polilinea {
  std::string layer;
  std::vector<std::pair<double, double>> punti;
};

// Builds a small DXF text with bare group codes and LF endings, so the import is tested on a
// layout other than the writer's. FormatDXF keeps seven digits, enough for the largest scaled
// value here, 100000.
std::string Disegno(const std::vector<Polilinea>& pl) {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  for (const Polilinea& p : pl) {
    s += "0\nLWPOLYLINE\n8\n" + p.layer + "\n90\n" + std::to_string(p.punti.size()) + "\n";
    for (const auto& [x, y] : p.punti)
      s += "10\n" + FormatDXF(float(x)) + "\n20\n" + FormatDXF(float(y)) + "\n";
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

using Punti = std::vector<std::pair<float, float>>;
// The project's vertex lists start at index 1, so v needs at least n + 1 elements; slot 0 is
// skipped.
Punti Vertici(const std::vector<RecordVertice>& v, int n) {
  Punti r;
  for (int i = 1; i <= n; ++i) r.push_back({v[i].X, v[i].Y});
  return r;
}

// The profile and the boundaries span x from 0 to 100, and each boundary lies below the one
// before, so they need no fitting. Tests that compare exact points rely on this.
const Polilinea kProfilo{"TERRENO", {{0, 10}, {30, 10}, {60, 25}, {100, 25}}};
const Polilinea kConfine1{"1", {{0, 6}, {30, 6}, {60, 17}, {100, 18}}};
const Polilinea kConfine2{"2", {{0, 2}, {50, 3}, {100, 9}}};
const Polilinea kConfine3{"3", {{0, 1}, {100, 1}}};
const Polilinea kFalda{"W", {{0, 8}, {60, 19}, {100, 21}}};

// Works on a copy, as Scala does, so the shared constants stay as they are.
Polilinea Rovescia(Polilinea p) {
  std::reverse(p.punti.begin(), p.punti.end());
  return p;
}
Polilinea Scala(Polilinea p, double s) {
  for (auto& [x, y] : p.punti) x *= s, y *= s;
  return p;
}

// The cases fill this by position, so the field order matters. A case must spell out the defaulted
// names and scale to reach the expected values after them.
struct Scenario {
  const char* nome;
  std::vector<Polilinea> disegno;
  int strati;                        // N of the dialog
  std::vector<std::string> confini;  // layers 1..N-1
  std::string profilo = "TERRENO";
  std::string falda = "W";
  // Drawing units per project unit: with 1000, an x of 60000 is imported as 60.
  float scala = 1;
  // Expected
  int stratiAttesi;
  bool conFalda;
  // What the caller's scale variable holds after the import, since 0 and negative values are
  // replaced by 1.
  float scalaAttesa = 1;
  // A layer whose polylines the import did not take, told to the user.
  const char* ignorato = nullptr;
};

// Compares the parts of the project that an import fills, to show that a failed one left them
// alone.
bool Uguale(const Progetto& a, const Progetto& b) {
  return a.ModelloSezione.LineeSezione == b.ModelloSezione.LineeSezione &&
         a.ModelloSezione.ProfiloTerreno == b.ModelloSezione.ProfiloTerreno &&
         a.StratiTerreno == b.StratiTerreno && a.Falde == b.Falde &&
         a.FaldaAttiva == b.FaldaAttiva && a.TestiStrati == b.TestiStrati;
}

class SezioneDaDxfTest : public test::CartellaDxf {
 protected:
  void SetUp() override { AzzeraProgetto(p_); }
  Progetto p_;
  cDxf lettore_;
  RisponditoreTest risponditore_;
};

TEST_F(SezioneDaDxfTest, Scenarios) {
  // With layer 2 missing, the boundaries stop after layer 1: four strata asked for become two, and
  // layer 3 is reported as not taken. Layer names match without regard to case, so "terreno" as
  // water layer is the profile's own layer; no water table results and "W" is reported. A second
  // polyline on the profile layer is passed over without a message.
  const std::vector<Scenario> casi = {
      {"one stratum", {kProfilo, kFalda}, 1, {}, "TERRENO", "W", 1, 1, true},
      {"three strata",
       {kProfilo, kConfine1, kConfine2, kFalda},
       3,
       {"1", "2"},
       "TERRENO",
       "W",
       1,
       3,
       true},
      {"boundary 2 missing drops boundary 3",
       {kProfilo, kConfine1, kConfine3, kFalda},
       4,
       {"1", "2", "3"},
       "TERRENO",
       "W",
       1,
       2,
       true,
       1,
       "\"3\""},
      {"drawn right to left",
       {Rovescia(kProfilo), Rovescia(kConfine1), Rovescia(kFalda)},
       2,
       {"1"},
       "TERRENO",
       "W",
       1,
       2,
       true},
      {"water layer is the profile layer",
       {kProfilo, kFalda},
       1,
       {},
       "TERRENO",
       "terreno",
       1,
       1,
       false,
       1,
       "\"W\""},
      {"millimetres with scale 1000",
       {Scala(kProfilo, 1000), Scala(kConfine1, 1000), Scala(kFalda, 1000)},
       2,
       {"1"},
       "TERRENO",
       "W",
       1000,
       2,
       true,
       1000},
      {"scale 0 works as 1", {kProfilo}, 1, {}, "TERRENO", "W", 0, 1, false},
      {"negative scale works as 1", {kProfilo}, 1, {}, "TERRENO", "W", -1, 1, false},
      {"the first polyline of a layer wins",
       {kProfilo, Polilinea{"TERRENO", {{0, 50}, {100, 50}}}},
       1,
       {},
       "TERRENO",
       "W",
       1,
       1,
       false},
      {"names in lower case",
       {kProfilo, kConfine1, Polilinea{"W", kFalda.punti}},
       2,
       {"1"},
       "terreno",
       "w",
       1,
       2,
       true},
  };
  for (const Scenario& c : casi) {
    SCOPED_TRACE(c.nome);
    risponditore_.messaggi.clear();
    // The project and the reader are shared by the scenarios, so results of the previous one must
    // be cleared before importing.
    AzzeraProgetto(p_);
    const std::string f = Percorso("s.dxf");
    test::ScriviByte(f, Disegno(c.disegno));
    // Slot 0 is unused and boundary names start at 1. For three strata this gives four slots, with
    // names in 1 and 2 and the last left empty.
    std::vector<std::string> nomi(static_cast<std::size_t>(c.strati) + 1);
    for (std::size_t i = 0; i < c.confini.size(); ++i) nomi[i + 1] = c.confini[i];
    // A copy, because the import may correct the scale it is given.
    float scala = c.scala;
    // Stops on failure, as the checks below index into lists that a successful import fills.
    ASSERT_EQ(SezioneDaDxf(p_, lettore_, f, c.profilo, nomi, c.falda, scala),
              EsitoSezioneDxf::Importata);
    EXPECT_EQ(scala, c.scalaAttesa);
    const RecordModelloSezione& m = p_.ModelloSezione;
    // These lists count from 1, so their last index is the number of strata. LineeSezione counts
    // from 0 with the profile first, hence the check on its size.
    EXPECT_EQ(UBound(p_.StratiTerreno), c.stratiAttesi);
    EXPECT_EQ(UBound(m.PoligoniStrati), c.stratiAttesi);
    EXPECT_EQ(UBound(p_.TestiStrati), c.stratiAttesi);
    ASSERT_EQ(static_cast<int>(m.LineeSezione.size()), c.stratiAttesi);
    // The same points are expected for the reversed and the scaled drawings: the import turns
    // lines left to right and divides by the scale.
    EXPECT_EQ(Vertici(m.ProfiloTerreno, m.LineeSezione[0].NumeroVertici),
              (Punti{{0, 10}, {30, 10}, {60, 25}, {100, 25}}));
    EXPECT_EQ(m.ProfiloTerreno, m.LineeSezione[0].Vertici);
    if (c.stratiAttesi >= 2) {
      EXPECT_EQ(Vertici(m.LineeSezione[1].Vertici, m.LineeSezione[1].NumeroVertici),
                (Punti{{0, 6}, {30, 6}, {60, 17}, {100, 18}}));
    }
    EXPECT_EQ(p_.FaldaAttiva, c.conFalda ? 1 : 0);
    if (c.conFalda) {
      // Slot 0 plus the one imported water table.
      ASSERT_EQ(p_.Falde.size(), 2u);
      EXPECT_EQ(Vertici(p_.Falde[1].Vertici, p_.Falde[1].NumeroVertici),
                (Punti{{0, 8}, {60, 19}, {100, 21}}));
    }
    for (int i = 1; i <= c.stratiAttesi; ++i) {
      // Just the range of each colour byte is fixed, so the import may choose different colours
      // for the strata.
      const int32_t col = p_.StratiTerreno[i].Colore;
      EXPECT_GE(col & 0xFF, 10);
      EXPECT_LE(col & 0xFF, 20);
      EXPECT_GE((col >> 8) & 0xFF, 100);
      EXPECT_LE((col >> 8) & 0xFF, 200);
      EXPECT_GE((col >> 16) & 0xFF, 120);
      EXPECT_LE((col >> 16) & 0xFF, 240);
    }
    EXPECT_EQ(p_.NumeroVerticiLinea, 0);
    if (c.ignorato) {
      ASSERT_EQ(risponditore_.messaggi.size(), 1u);
      EXPECT_NE(risponditore_.messaggi[0].find(c.ignorato), std::string::npos)
          << risponditore_.messaggi[0];
    } else {
      // The streamed message is evaluated only when the check fails, so indexing the list is fine
      // although it is expected to be empty.
      EXPECT_TRUE(risponditore_.messaggi.empty()) << risponditore_.messaggi[0];
    }
  }
}

TEST_F(SezioneDaDxfTest, ABoundaryShorterThanTheProfileIsFittedUnderIt) {
  const std::string f = Percorso("s.dxf");
  // The boundary runs from x = 10 to 90 under a profile from 0 to 100, so it has to be extended at
  // both ends.
  test::ScriviByte(f, Disegno({kProfilo, Polilinea{"1", {{10, 5}, {90, 5}}}}));
  float scala = 1;
  ASSERT_EQ(SezioneDaDxf(p_, lettore_, f, "TERRENO", {"", "1", ""}, "W", scala),
            EsitoSezioneDxf::Importata);
  const RecordLineaSezione& l = p_.ModelloSezione.LineeSezione[1];
  // At least two vertices, so that the first and last checked below are different points.
  ASSERT_GE(l.NumeroVertici, 2);
  // The ends now lie on the profile's first and last x.
  EXPECT_FLOAT_EQ(l.Vertici[1].X, 0.0f);
  EXPECT_FLOAT_EQ(l.Vertici[l.NumeroVertici].X, 100.0f);
}

TEST_F(SezioneDaDxfTest, NoProfilePolylineOrAnUnreadableFileChangesNothing) {
  const std::string f = Percorso("s.dxf");
  // Layer 1 has two polylines, but the message must name it once, followed by W.
  test::ScriviByte(f, Disegno({kConfine1, kFalda, Polilinea{"1", {{0, 0}, {1, 1}}}}));
  // A full copy taken before both failing imports; each is compared with it.
  const Progetto prima = p_;
  float scala = 1;
  EXPECT_EQ(SezioneDaDxf(p_, lettore_, f, "TERRENO", {"", "1", ""}, "W", scala),
            EsitoSezioneDxf::SenzaProfilo);
  ASSERT_EQ(risponditore_.messaggi.size(), 1u);
  const std::string& m = risponditore_.messaggi[0];
  EXPECT_NE(m.find("\"TERRENO\""), std::string::npos) << m;
  EXPECT_NE(m.find("\"1\", \"W\""), std::string::npos) << m;
  EXPECT_TRUE(Uguale(p_, prima));

  // The first 35 characters end right after the group code 8 of the polyline, so its value and the
  // end of the file are missing.
  test::ScriviByte(f, Disegno({kProfilo}).substr(0, 35));
  // Without this the message from the first import would be counted with the second one's.
  risponditore_.messaggi.clear();
  EXPECT_EQ(SezioneDaDxf(p_, lettore_, f, "TERRENO", {"", ""}, "W", scala),
            EsitoSezioneDxf::FileIllegibile);
  EXPECT_EQ(risponditore_.messaggi.size(), 1u);
  EXPECT_TRUE(Uguale(p_, prima));
}

}  // namespace
}  // namespace vardo

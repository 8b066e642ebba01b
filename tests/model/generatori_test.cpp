// The slope template (geometry by kind and its dimension file), the excavation outline and the
// tower template.
#include "model/generatori.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/file_progetto.h"
#include "model/porta_utente.h"
#include "model/torre.h"

namespace vardo {
namespace {

using Punti = std::vector<std::pair<double, double>>;

// The project's vertex lists count from 1 and keep element 0 as an unused place, so n expected
// points need n + 1 elements and attesi[i] is compared with v[i + 1]. A wrong size ends just this
// helper, before the loop can read past the end; the calling test goes on.
void AttesiVertici(const std::vector<RecordVertice>& v, const Punti& attesi, double tol = 1e-3) {
  ASSERT_EQ(v.size(), attesi.size() + 1);
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_NEAR(v[i + 1].X, attesi[i].first, tol) << "vertex " << i + 1;
    EXPECT_NEAR(v[i + 1].Y, attesi[i].second, tol) << "vertex " << i + 1;
  }
}

// A project as a used one: two section lines, works of every kind.
Progetto ProgettoUsato() {
  Progetto p;
  RecordLineaSezione l;
  // Element 0 is the unused place, so two real vertices make three elements while NumeroVertici
  // says 2.
  l.Vertici = {{}, {0, 0, kFalso}, {50, 5, kFalso}};
  l.NumeroVertici = 2;
  // Two lines rather than one: a generator that merely overwrote the first would leave a size of 2
  // and fail the size check of the slope case.
  p.ModelloSezione.LineeSezione = {l, l};
  p.Opere.TipiMuro.push_back({});
  p.Opere.MuriSezione.push_back({});
  p.Opere.TipiPalo.push_back({});
  p.Opere.PaliSezione.push_back({});
  p.Opere.TipiTirante.push_back({});
  p.Opere.TirantiSezione.push_back({});
  return p;
}

// One row of the table: nome labels failures, tipo and d go to GeneraTemplate, and verifica
// examines the project that comes out.
struct CasoTemplate {
  const char* nome;
  int16_t tipo;
  DatiTemplate d;
  std::function<void(const Progetto&)> verifica;
};

TEST(SlopeTemplate, EachKindBuildsItsSection) {
  constexpr float kPesi = 0.1f, kPressioni = 10.0f;
  // Checks the corners of the grid and its 10 by 10 division. For the slope with H 6, toe (18, 6)
  // and crest (24, 12), the box runs from 6 left of the toe to 6 right of the crest, and from 2 to
  // 6 above the crest.
  const auto griglia = [](const Progetto& p, double x0, double y0, double x1, double y1) {
    const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
    EXPECT_NEAR(g.MagliaXMin, x0, 1e-3);
    EXPECT_NEAR(g.MagliaYMin, y0, 1e-3);
    EXPECT_NEAR(g.MagliaXMax, x1, 1e-3);
    EXPECT_NEAR(g.MagliaYMax, y1, 1e-3);
    EXPECT_EQ(g.MagliaNumX, 10);
    EXPECT_EQ(g.MagliaNumY, 10);
  };
  // Size 1 means "no works", because element 0 is just the unused place; the first real record
  // sits at index 1.
  const auto senzaOpere = [](const Progetto& p) {
    EXPECT_EQ(p.Opere.MuriSezione.size(), 1u);
    EXPECT_EQ(p.Opere.TipiMuro.size(), 1u);
    EXPECT_EQ(p.Opere.PaliSezione.size(), 1u);
    EXPECT_EQ(p.Opere.TipiPalo.size(), 1u);
    EXPECT_EQ(p.Opere.TirantiSezione.size(), 1u);
  };
  // Dimensions not named in a row keep the defaults of DatiTemplate. The checks that capture by
  // reference use the two lambdas above, which outlive the loop that runs them.
  const std::vector<CasoTemplate> casi = {
      {"slope H 6, alpha 45",
       1,
       {.H = 6, .Alfa = 45},
       [&](const Progetto& p) {
         const auto& m = p.ModelloSezione;
         ASSERT_EQ(m.LineeSezione.size(), 1u);  // the stratum lines are dropped
         EXPECT_EQ(m.LineeSezione[0].NumeroVertici, 4);
         // The ground starts at (6, 6) and runs flat for 12 to the toe at x 18. A rise of 6 at 45
         // degrees takes 6 / tan 45 = 6 across, so the crest is at 24, and another 12 of flat
         // ground ends at 36.
         AttesiVertici(m.LineeSezione[0].Vertici, {{6, 6}, {18, 6}, {24, 12}, {36, 12}});
         // The terrain profile must equal the whole list, element 0 included.
         EXPECT_EQ(m.ProfiloTerreno, m.LineeSezione[0].Vertici);
         EXPECT_EQ(m.TipoSuperficie, 1);
         griglia(p, 12, 14, 30, 18);
         senzaOpere(p);
       }},
      {"vertical face at alpha 90",
       1,
       {.H = 6, .Alfa = 90},
       [](const Progetto& p) {
         const auto& v = p.ModelloSezione.LineeSezione[0].Vertici;
         // At 90 degrees the run 6 / tan 90 may leave a rounding residue, hence the tolerance. The
         // next case asks for exactly 18: its raw run, 6 / tan 120 = -3.46, would tilt the face
         // back over the toe if it were used.
         EXPECT_NEAR(v[3].X, v[2].X, 1e-4);
       }},
      {"alpha above 90 gives a vertical face",
       1,
       {.H = 6, .Alfa = 120},
       [](const Progetto& p) { EXPECT_EQ(p.ModelloSezione.LineeSezione[0].Vertici[3].X, 18.0f); }},
      {"planar surface, S 6",
       2,
       {.H = 6, .Alfa = 45, .S = 6},
       [](const Progetto& p) {
         const auto& m = p.ModelloSezione;
         // The flat stretch behind the crest is S long here: 24 + 6 = 30, against 36 in the plain
         // slope.
         AttesiVertici(m.LineeSezione[0].Vertici, {{6, 6}, {18, 6}, {24, 12}, {30, 12}});
         ASSERT_EQ(m.SuperficiQualsiasi.size(), 2u);
         EXPECT_EQ(m.SuperficiQualsiasi[1].NumeroVertici, 3);
         // Both ends lie slightly above the ground, by 0.001 at the toe and 0.1 near the far end,
         // while the middle point is 3 below the crest, so the surface enters and leaves the soil.
         AttesiVertici(m.SuperficiQualsiasi[1].Vertici, {{17.999, 6.001}, {24, 9}, {29.9, 12.1}});
         EXPECT_EQ(m.TipoSuperficie, 2);
       }},
      {"wall, B1 0.5, S 1",
       3,
       {.H = 6, .Alfa = 45, .S = 1, .B1 = 0.5f, .B2 = 2},
       [&](const Progetto& p) {
         const auto& m = p.ModelloSezione;
         // Alfa 45 has no effect on a wall: the second and third vertices share x 18, which makes
         // the face vertical.
         AttesiVertici(m.LineeSezione[0].Vertici, {{6, 6}, {18, 6}, {18, 12}, {36, 12}});
         griglia(p, 12, 14, 27, 18);
         ASSERT_EQ(p.Opere.TipiMuro.size(), 2u);
         const RecordTipoMuro& t = p.Opere.TipiMuro[1];
         // The description carries the height, 6. Bv and Bm below hold the B1 and B2 of the row.
         EXPECT_EQ(t.Descrizione, "M 6");
         EXPECT_EQ(t.Tipo, 1.0f);
         EXPECT_EQ(t.NumeroGradoni, 1);
         EXPECT_EQ(t.Hm, 6.0f);
         EXPECT_EQ(t.Bv, 0.5f);
         EXPECT_EQ(t.Bm, 2.0f);
         EXPECT_EQ(t.St, 1.0f);
         EXPECT_EQ(t.Sb, 1.0f);
         EXPECT_EQ(t.Sf, 1.0f);
         EXPECT_NEAR(t.PesoSpecifico, 24.0, 1e-4);
         ASSERT_EQ(p.Opere.MuriSezione.size(), 2u);
         const RecordMuro& w = p.Opere.MuriSezione[1];
         // The index points into TipiMuro, where the new type is element 1; type and placed wall
         // have to be added together.
         EXPECT_EQ(w.IndiceTipo, 1);
         EXPECT_EQ(w.Attivo, kVero);
         EXPECT_EQ(w.Posizionato, kFalso);
         EXPECT_EQ(w.Posizione, (Punto{18, 6}));
         EXPECT_EQ(m.TipoRicerca, 1);
         // The constraint point is 0.5 left of the wall face at x 18 and 2 below its foot at y 6.
         EXPECT_NEAR(m.VincoliRicerca.PuntoVincoloX, 17.5, 1e-5);
         EXPECT_NEAR(m.VincoliRicerca.PuntoVincoloY, 4, 1e-5);
       }},
      {"pile, S 6, H1 1",
       4,
       {.H = 6, .Alfa = 45, .S = 6, .H1 = 1},
       [](const Progetto& p) {
         ASSERT_EQ(p.Opere.PaliSezione.size(), 2u);
         EXPECT_EQ(p.Opere.PaliSezione[1].Testa, (Punto{18, 12}));
         EXPECT_EQ(p.Opere.PaliSezione[1].Attivo, kVero);
         const RecordTipoPalo& t = p.Opere.TipiPalo[1];
         // Length is H + H1 = 6 + 1. From the head at y 12 the pile reaches down to y 5, and the
         // constraint point checked below lies half a unit deeper, at 4.5.
         EXPECT_EQ(t.LunghezzaPalo, 7.0f);
         EXPECT_EQ(t.MetodoPalo, 1);
         EXPECT_EQ(t.DescrizionePalo, "P 6");
         EXPECT_NEAR(t.ResistenzaTaglioPalo, 20.0, 1e-4);
         EXPECT_EQ(t.InterassePali, 1.0f);
         EXPECT_NEAR(p.ModelloSezione.VincoliRicerca.PuntoVincoloX, 21, 1e-5);
         EXPECT_NEAR(p.ModelloSezione.VincoliRicerca.PuntoVincoloY, 4.5, 1e-5);
       }},
      {"anchors every 2 up to the crest",
       5,
       {.H = 6, .Alfa = 45, .Alfa1 = 20, .S = 2},
       [&](const Progetto& p) {
         const auto& a = p.Opere.TirantiSezione;
         ASSERT_EQ(a.size(), 4u);
         // Rows climb from the toe (18, 6) in vertical steps of S = 2, and at 45 degrees x grows
         // by the same 2. The first row is one step above the toe, and the row that lands exactly
         // on the crest at y 12 still counts.
         const Punti attesi = {{20, 8}, {22, 10}, {24, 12}};
         for (std::size_t i = 1; i < a.size(); ++i) {
           EXPECT_NEAR(a[i].Posizione.X, attesi[i - 1].first, 1e-4);
           EXPECT_NEAR(a[i].Posizione.Y, attesi[i - 1].second, 1e-4);
           // The rows share a single type record, so a change to that type affects the whole
           // series.
           EXPECT_EQ(a[i].IndiceTipo, 1);
           EXPECT_EQ(a[i].Attivo, kVero);
         }
         const RecordTipoTirante& t = p.Opere.TipiTirante[1];
         EXPECT_EQ(t.DescrizioneTirante, "SN1");
         EXPECT_EQ(t.SerieTiranti, "4");
         EXPECT_EQ(t.InclinazioneTirante, 20.0f);
         EXPECT_EQ(t.LunghezzaLiberaTirante, 5.0f);
         EXPECT_EQ(t.TipologiaTirante, 2);
         EXPECT_EQ(t.ColoreTirante, 65535);
         griglia(p, 12, 14, 30, 18);
       }},
      {"anchors with S 0 stack nothing on the toe",
       5,
       {.H = 6, .Alfa = 45, .S = 0},
       [](const Progetto& p) {
         // A step of 0 would never climb from toe to crest, so no anchor is placed, yet the type
         // record is still added.
         EXPECT_EQ(p.Opere.TirantiSezione.size(), 1u);
         EXPECT_EQ(p.Opere.TipiTirante.size(), 2u);
       }},
      {"anchors with S below 0",
       5,
       {.H = 6, .Alfa = 45, .S = -1},
       [](const Progetto& p) { EXPECT_EQ(p.Opere.TirantiSezione.size(), 1u); }},
      {"benching, alpha 30",
       6,
       {.H = 6, .Alfa = 30, .H1 = 1},
       [](const Progetto& p) {
         // The benching profile has no flat ends. Each rise of 3 at 30 degrees takes 3 / tan 30 =
         // 5.196 across: 6, 11.196, 16.392.
         AttesiVertici(p.ModelloSezione.LineeSezione[0].Vertici,
                       {{6, 6}, {11.196, 9}, {16.392, 12}});
         EXPECT_EQ(p.ModelloSezione.ProfiloTerreno.size(), 4u);
         // Benching starts and stops 0.5 inside the ends of the slope: 6 + 0.5 and 16.392 - 0.5.
         EXPECT_NEAR(p.GradonaturaXInizio, 6.5, 1e-3);
         EXPECT_NEAR(p.GradonaturaXFine, 15.892, 1e-3);
         EXPECT_EQ(p.GradonaturaDislivello, 1.0f);
         EXPECT_EQ(p.GradonaturaPasso, 6.0f);
         EXPECT_EQ(p.ModelloSezione.TipoSuperficie, 0);  // as the new project left it
       }},
      {"item 9 gives the plain profile",
       9,
       {.H = 6, .Alfa = 45, .S = 3},
       [&](const Progetto& p) {
         // S 3 leaves no trace: the vertices are those of the first case, with the end still at
         // 36.
         AttesiVertici(p.ModelloSezione.LineeSezione[0].Vertici,
                       {{6, 6}, {18, 6}, {24, 12}, {36, 12}});
         senzaOpere(p);
         EXPECT_EQ(p.ModelloSezione.DatiMaglia.MagliaNumX, 0);
       }},
  };
  for (const CasoTemplate& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p = ProgettoUsato();
    // A refusal here stops the whole test, whereas a failed ASSERT inside verifica leaves just
    // that lambda and the later rows still run.
    ASSERT_TRUE(GeneraTemplate(p, c.tipo, c.d, kPesi, kPressioni));
    c.verifica(p);
  }
}

TEST(SlopeTemplate, NoHeightGeneratesNothing) {
  for (float h : {0.0f, -3.0f}) {
    Progetto p = ProgettoUsato();
    // The copy is compared in full afterwards: a refused template must not have cleared the lines
    // or works before giving up.
    const Progetto prima = p;
    EXPECT_FALSE(GeneraTemplate(p, 1, {.H = h, .Alfa = 45}, 1, 1));
    EXPECT_EQ(p.ModelloSezione, prima.ModelloSezione);
    EXPECT_EQ(p.Opere, prima.Opere);
  }
}

// Gives each test its own folder path. SetUp clears leftovers but does not create the folder, so a
// test that needs it makes it, and the round trip can show that the writer creates missing
// folders.
class FileTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs apart.
    cartella_ = std::filesystem::temp_directory_path() /
                ("vardo-template-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(cartella_);
  }
  void TearDown() override {
    // With an error code these calls report instead of throwing, so cleanup also gets through when
    // the folder was never made. Permissions come first, since a folder without write access could
    // not be emptied.
    std::error_code e;
    std::filesystem::permissions(cartella_, std::filesystem::perms::owner_all, e);
    std::filesystem::remove_all(cartella_, e);
  }
  std::filesystem::path cartella_;
};

TEST_F(FileTemplate, SixtyLittleEndianBytesRoundTripWithTheReservedOnes) {
  // The nine dimensions all differ, so two fields swapped on writing or reading break the final
  // equality.
  DatiTemplate d{
      .H = 6, .Alfa = 45, .Alfa1 = 20, .S = 1.5f, .B1 = 0.5f, .B2 = 2, .H1 = 1, .X1 = 7, .X2 = 8};
  for (std::size_t i = 0; i < d.Riservato.size(); ++i)
    d.Riservato[i] = static_cast<uint8_t>(200 + i);
  // Neither the base folder nor "sub" exists yet; the writer has to create both levels.
  const std::string percorso = PercorsoTemplate(cartella_.string() + "/sub");
  std::string errore;
  ASSERT_TRUE(ScriviFileTemplate(percorso, d, errore)) << errore;
  EXPECT_EQ(std::filesystem::file_size(percorso), 60u);
  std::ifstream f(percorso, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string byte((std::istreambuf_iterator<char>(f)), {});
  // H = 6.0f is 0x40C00000, written low byte first.
  EXPECT_EQ(byte.substr(0, 4), std::string("\x00\x00\xC0\x40", 4));
  DatiTemplate letto;
  EXPECT_EQ(LeggiFileTemplate(percorso, letto), LetturaTemplate::Letto);
  EXPECT_EQ(letto, d);
}

TEST_F(FileTemplate, AShortOrMissingFileLeavesTheValues) {
  std::filesystem::create_directories(cartella_);
  const std::string percorso = PercorsoTemplate(cartella_.string());
  // Values other than the defaults, so that a reader that reset the record on failure would be
  // caught as well.
  const DatiTemplate prima{.H = 3, .Alfa = 30};
  DatiTemplate d = prima;
  EXPECT_EQ(LeggiFileTemplate(percorso, d), LetturaTemplate::Mancante);
  {
    // The inner block closes the stream, so the 40 bytes are on disk before the read. They are
    // fewer than the 60 of a full file and not zero, so a partial copy into d would show.
    std::ofstream f(percorso, std::ios::binary);
    f << std::string(40, '\x11');
  }
  EXPECT_EQ(LeggiFileTemplate(percorso, d), LetturaTemplate::Illeggibile);
  EXPECT_EQ(d, prima);
}

TEST_F(FileTemplate, AFolderThatCannotBeMadeIsReported) {
  // A file where the folder should be: no one, not even root, writes below it.
  std::filesystem::create_directories(cartella_);
  const std::string cartella = cartella_.string() + "/vardo";
  // The temporary stream is closed at the end of the statement, which leaves a regular file at
  // that path.
  std::ofstream(cartella) << "x";
  std::string errore;
  EXPECT_FALSE(ScriviFileTemplate(PercorsoTemplate(cartella), DatiTemplate{.H = 1}, errore));
  EXPECT_FALSE(errore.empty());
}

// ---- excavation ----

std::vector<RecordVertice> Livello(float y) { return {{}, {-100, y, kFalso}, {200, y, kFalso}}; }

TEST(Excavation, OutlineMeetsTheGroundOrClimbsItsFullHeight) {
  std::vector<RecordVertice> o;
  // Floor from (10, 0) to (15, 0), then 3 up at 45 degrees to (18, 3), then 45 degrees again until
  // the ground at y 8 is met, 5 further on at (23, 8). The last vertex is marked selected when it
  // is a true meeting with the ground.
  CalcolaProfiloScavo(Livello(8), 10, 0, 5, 45, 3, 45, o);
  AttesiVertici(o, {{10, 0}, {15, 0}, {18, 3}, {23, 8}});
  EXPECT_EQ(o[4].Selezionato, kVero);

  // Ground below the berm, falling away: no crossing.
  CalcolaProfiloScavo({{}, {0, 2, kFalso}, {100, -5, kFalso}}, 10, 0, 5, 45, 3, 45, o);
  ASSERT_EQ(o.size(), 5u);
  // Without a crossing the second face stops at its fixed height; at 45 degrees x and y grow by
  // the same amount from (18, 3).
  EXPECT_NEAR(o[4].X, 18 + kAltezzaFacciaScavo, 0.1);
  EXPECT_NEAR(o[4].Y, 3 + kAltezzaFacciaScavo, 0.1);
  EXPECT_EQ(o[4].Selezionato, kFalso);

  // A face at 0 degrees never gains height, so either angle being 0 gives no outline. The vector
  // still holds the previous result here, so size 1 also shows that the call clears it.
  for (auto [a1, a2] : {std::pair{0.0f, 45.0f}, std::pair{45.0f, 0.0f}}) {
    CalcolaProfiloScavo(Livello(8), 10, 0, 5, a1, 3, a2, o);
    EXPECT_EQ(o.size(), 1u);
  }
}

TEST(Excavation, TheFlagFollowsTheOutlineAndComesBackWithTheProject) {
  Progetto p;
  // Reset first: it supplies the section line that receives the ground on the next line.
  AzzeraProgetto(p);
  p.ModelloSezione.LineeSezione[0].Vertici = Livello(8);
  p.ModelloSezione.LineeSezione[0].NumeroVertici = 2;
  RecordDatiScavo& d = p.DatiScavo;
  d.X = 10;
  d.Y = 0;
  d.Lunghezza = 5;
  d.Alfa1 = 45;
  d.H1 = 3;
  d.Alfa2 = 45;
  // Same ground and dimensions as the first outline of the previous test, hence four vertices plus
  // element 0.
  GeneraScavo(p);
  EXPECT_EQ(p.ScavoPresente, kVero);
  ASSERT_EQ(p.DatiScavo.ProfiloScavo.size(), 5u);

  std::string byte;
  ASSERT_TRUE(ByteProgetto(p, byte));
  Progetto letto;
  AzzeraProgetto(letto);
  RisponditoreTest risposte;
  ASSERT_TRUE(CaricaByteProgetto(letto, byte, "scavo.slp"));
  // Vertices are compared whole, so the selected mark on the last one must survive saving and
  // loading too.
  EXPECT_EQ(letto.DatiScavo.ProfiloScavo, p.DatiScavo.ProfiloScavo);
  EXPECT_EQ(letto.ScavoPresente, kVero);

  // The flag must also go down again: one angle set to 0 empties the outline, and a second run may
  // not leave the earlier one behind.
  p.DatiScavo.Alfa1 = 0;
  GeneraScavo(p);
  EXPECT_EQ(p.ScavoPresente, kFalso);
  EXPECT_EQ(p.DatiScavo.ProfiloScavo.size(), 1u);
}

// ---- tower ----

DatiTorre TorreProgetto() {
  // The insertion point is the lower left corner of the base. The axis is therefore at 80 + 4 / 2
  // = 82 and the top of the body at 86 + 1.5 + 10 = 97.5, numbers the tower tests below rely on.
  return {.Wp = 4,
          .Hp = 1.5,
          .Wt = 2,
          .Ht = 10,
          .Tipo = 1,
          .Colori = {4227327, 7715583, 12312063},
          .InsX = 80,
          .InsY = 86};
}

// Tower vertices count from 0, unlike the section vertices checked by AttesiVertici, so the sizes
// must match exactly.
void AttesiPunti(const std::vector<PuntoDoppio>& v, const Punti& attesi) {
  ASSERT_EQ(v.size(), attesi.size());
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_NEAR(v[i].X, attesi[i].first, 1e-3) << "vertex " << i + 1;
    EXPECT_NEAR(v[i].Y, attesi[i].second, 1e-3) << "vertex " << i + 1;
  }
}

TEST(TowerTemplate, DesignedRotorTower) {
  const DisegnoTorre t = CalcolaTorre(TorreProgetto());
  ASSERT_TRUE(t.Valido);
  ASSERT_EQ(t.Oggetti.size(), 6u);
  const char* tipi[] = {"POLY", "POLY", "POLY", "POLY", "POLY", "CIRCLE"};
  for (std::size_t i = 0; i < t.Oggetti.size(); ++i) EXPECT_EQ(t.Oggetti[i].ClassType, tipi[i]);
  // Base 4 wide and 1.5 high. The outline is closed by repeating its first vertex, which makes
  // five points for four corners.
  AttesiPunti(t.Oggetti[0].Vertici, {{80, 86}, {84, 86}, {84, 87.5}, {80, 87.5}, {80, 86}});
  EXPECT_EQ(t.Oggetti[0].Colore, 4227327);
  // The body is 2 wide at the foot and tapers to a third of that at the top: 82 plus and minus
  // 0.333.
  AttesiPunti(t.Oggetti[1].Vertici,
              {{81, 87.5}, {83, 87.5}, {82.333, 97.5}, {81.667, 97.5}, {81, 87.5}});
  EXPECT_EQ(t.Oggetti[1].Colore, 7715583);
  ASSERT_EQ(t.Oggetti[2].Vertici.size(), 5u);
  EXPECT_NEAR(t.Oggetti[2].Vertici[1].X, 82.2, 1e-3);
  EXPECT_NEAR(t.Oggetti[2].Vertici[1].Y, 90.833, 1e-3);
  EXPECT_EQ(t.Oggetti[2].Colore, 12312063);
  // The other blades are the first one's tip turned by 120 and 240 degrees about the hub.
  const double r = std::hypot(0.2, 20.0 / 3);
  for (int b = 1; b <= 2; ++b) {
    const PuntoDoppio& punta = t.Oggetti[2 + static_cast<std::size_t>(b)].Vertici[1];
    EXPECT_NEAR(std::hypot(punta.X - 82, punta.Y - 97.5), r, 1e-6);
  }
  EXPECT_NEAR(t.Oggetti[5].Width, 0.4, 1e-9);
  EXPECT_EQ(t.Oggetti[5].Colore, 0);
  // The circle repeats the points of the last blade, so a change to that blade reaches the circle
  // as well.
  EXPECT_EQ(t.Oggetti[5].Vertici, t.Oggetti[4].Vertici);
  EXPECT_TRUE(t.Mozzo);
}

TEST(TowerTemplate, BladeScaleDropsAt20_30And50) {
  // Pairs just below and exactly on each limit pin down which side the limit belongs to. 19.99
  // gives 19.99 / 10 = 1.999 and 29.99 gives 29.99 / 20 = 1.4995, while 9.99 gives 1 and not
  // 0.999.
  const std::vector<std::pair<double, double>> casi = {
      {9.99, 1},       {10, 1},      {19.99, 1.999},  {20, 1},
      {29.99, 1.4995}, {30, 1.3286}, {49.99, 3.2131}, {50, 2.5}};
  for (auto [ht, k] : casi) EXPECT_NEAR(ScalaPaleTorre(ht), k, 1e-4) << "Ht " << ht;
}

TEST(TowerTemplate, BracketArmsFollowTheTaper) {
  DatiTorre d = TorreProgetto();
  d.Tipo = 0;
  // Each side of the body moves in by 1 - 1/3 = 0.667 from foot to top; divided by Ht + Hp = 11.5
  // this gives about 0.058.
  EXPECT_NEAR(ScostamentoBracciTorre(d), (2.0 - 4.0 / 3) / 11.5, 1e-9);
  const DisegnoTorre t = CalcolaTorre(d);
  ASSERT_TRUE(t.Valido);
  ASSERT_EQ(t.Oggetti.size(), 5u);
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(t.Oggetti[i].ClassType, "LINE");
    EXPECT_EQ(t.Oggetti[i].Colore, 0);
  }
  const auto& destro = t.Oggetti[2].Vertici;
  ASSERT_EQ(destro.size(), 8u);
  // The last vertex is the body's top right corner; the first lies on the body's right side.
  EXPECT_NEAR(destro[7].X, t.Oggetti[1].Vertici[2].X, 1e-9);
  EXPECT_NEAR(destro[7].Y, t.Oggetti[1].Vertici[2].Y, 1e-9);
  EXPECT_NEAR(destro[0].X, 82 + 1.0 / 3 + 0.058, 1e-3);
  // The left arm mirrors the right one about the axis at x 82.
  EXPECT_NEAR(t.Oggetti[3].Vertici[0].X, 82 - (1.0 / 3 + 0.058), 1e-3);
  EXPECT_EQ(t.Oggetti[4].Vertici.size(), 5u);

  // Two ways to a degenerate tower: no body width, and Ht + Hp = 0, which is the divisor of the
  // arm offset. Base and body are still produced, and the preview must hold no infinite or
  // undefined coordinate.
  for (auto [wt, ht, hp] : {std::tuple{0.0, 10.0, 1.5}, std::tuple{2.0, -1.5, 1.5}}) {
    d.Wt = wt;
    d.Ht = ht;
    d.Hp = hp;
    const DisegnoTorre nullo = CalcolaTorre(d);
    EXPECT_FALSE(nullo.Valido);
    EXPECT_EQ(nullo.Oggetti.size(), 2u);
    for (const auto& l : nullo.Anteprima)
      for (const auto& q : l) EXPECT_TRUE(std::isfinite(q.X) && std::isfinite(q.Y));
  }
}

TEST(TowerTemplate, EachInsertionAppendsOneWholeTower) {
  CollezioneOggetti oggetti;
  oggetti.Add(cObj{});
  const DisegnoTorre t = CalcolaTorre(TorreProgetto());
  AggiungiTorre(oggetti, t);
  AggiungiTorre(oggetti, t);
  // One object was there before and each tower adds six: 1 + 6 + 6. Numbering starts at 1, so the
  // towers occupy 2 to 7 and 8 to 13, and item 13 is the second circle.
  ASSERT_EQ(oggetti.Count(), 13);
  const cObj* cerchio = oggetti.Item(13);
  EXPECT_EQ(cerchio->ClassType, "CIRCLE");
  EXPECT_EQ(cerchio->LineMode, 10);
  EXPECT_EQ(cerchio->vCount(), 5);
  EXPECT_EQ(oggetti.Item(2)->FillColor, 4227327);
  EXPECT_EQ(*oggetti.Item(2), *oggetti.Item(8));
}

}  // namespace
}  // namespace vardo

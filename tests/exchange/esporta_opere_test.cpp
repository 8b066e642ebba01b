// The section, works and finite-element files: their records byte for byte, the soil column in
// its variants, and the file naming and writing of the export.
#include "exchange/esporta_opere.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs as they are on disk. A file that cannot be opened gives an
// empty string rather than an error, so a comparison with a non-empty text is what reveals it.
std::string Leggi(const fs::path& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The last line gets its CR LF too, because the exported records are compared byte for byte up to
// the end of the text.
std::string Righe(std::initializer_list<const char*> righe) {
  std::string t;
  for (const char* r : righe) t += std::string(r) + "\r\n";
  return t;
}

RecordVertice V(float x, float y) { return {x, y, kFalso}; }

// A placeholder goes in front because the section's vertices count from 1, and NumeroVertici
// leaves it out: three points give a size of 4 and a count of 3. Linea({}) therefore gives a line
// with the placeholder and a count of 0, which stands for a missing profile.
RecordLineaSezione Linea(std::vector<RecordVertice> v) {
  RecordLineaSezione l;
  v.insert(v.begin(), RecordVertice{});
  l.Vertici = v;
  l.NumeroVertici = static_cast<int16_t>(v.size() - 1);
  return l;
}

// A profile flat to x = 10 then falling to (20, 0), one boundary falling from (0, 6) to
// (20, -4), two strata, one wall type and one pile type.
Progetto Sezione() {
  Progetto p;
  auto& m = p.ModelloSezione;
  m.LineeSezione = {Linea({V(0, 10), V(10, 10), V(20, 0)}), Linea({V(0, 6), V(20, -4)})};
  m.ProfiloTerreno = m.LineeSezione[0].Vertici;
  // The expected thicknesses put the bottom of the column 2 below the lowest vertex of the section
  // lines: -4 - 2 = -6 here. Changing this value or the boundary's end moves the last thickness in
  // both the wall and the pile file.
  m.ProfonditaBedrock = 2;
  m.CoefficienteSismicoKh = 0.1f;
  m.CoefficienteSismicoKv = 0.05f;
  m.SceltaAngoloAttrito = 1;
  m.ColoriOpere.ColoreMuri = 8421504;
  m.ColoriOpere.ColorePali = 16711680;
  RecordPoligonoStrato poligono;
  poligono.Punti = {{}, {0, 10}, {10, 10}, {20, 0}, {20, -4}, {0, 6}};
  poligono.NumeroVertici = 5;
  // The polygon list has an entry for the second stratum, but an empty one, so that the Korvex
  // text meets a stratum without vertices.
  m.PoligoniStrati = {{}, poligono, {}};
  RecordStrato argilla;
  argilla.PesoUnita = 1.8f;
  argilla.Coesione = 1;
  argilla.AngoloPicco = 30;
  argilla.AngoloResiduo = 25;
  argilla.CoesioneNonDrenata = 5;
  argilla.Colore = 255;
  argilla.Descrizione = "Clay";
  RecordStrato sabbia;
  sabbia.PesoUnita = 2;
  sabbia.Coesione = 0.5f;
  sabbia.AngoloPicco = 35;
  sabbia.AngoloResiduo = 32;
  sabbia.Colore = 65280;
  sabbia.Descrizione = "Sand";
  p.StratiTerreno = {{}, argilla, sabbia};
  // The factors are set while RiduzioneParametri is left alone. The golden files therefore list
  // 1.25, 1.4 and 1.6 in their RIDUZIONE records yet give FI and COESIONE unreduced; the variants
  // that test the reduction switch it on themselves.
  p.FattoriParziali.FattoreTanPhi = 1.25f;
  p.FattoriParziali.FattoreCoesione = 1.4f;
  p.FattoriParziali.FattoreCoesioneNonDrenata = 1.6f;
  RecordTipoMuro muro;
  muro.Descrizione = "W1";
  muro.NumeroGradoni = 2;
  muro.Hm = 4;
  muro.Bv = 1;
  muro.Bm = 2;
  muro.St = 0.4f;
  muro.Sb = 1;
  muro.Sf = 0.5f;
  muro.PesoSpecifico = 2.5f;
  p.Opere.TipiMuro = {{}, muro};
  RecordMuro m1;
  m1.IndiceTipo = 1;
  m1.Posizione = {5, 10};
  p.Opere.MuriSezione = {{}, m1};
  RecordTipoPalo palo;
  palo.DescrizionePalo = "P1";
  palo.LunghezzaPalo = 12;
  palo.DiametroPalo = 0.6f;
  palo.InterassePali = 1.5f;
  p.Opere.TipiPalo = {{}, palo};
  RecordPalo p1;
  p1.IndiceTipo = 1;
  // The pile's column is expected at x = 15, the head's 14.4 plus the diameter of 0.6, which lies
  // on the falling part of the profile. The wall at x = 5 stands on the flat part, so the two
  // files cover both profile inclinations.
  p1.Testa = {14.4f, 5};
  p.Opere.PaliSezione = {{}, p1};
  return p;
}

// These records come before anything read from the terrain, so they are the whole wall file when
// the section has no profile. The values are those of the type and the colour set in Sezione.
const std::string kTestaMuro =
    Righe({R"("EXPORT MURI DI SOSTEGNO","W1")", R"("NUMERODI GRADONI",2)", R"("ALTEZZA MURO",4)",
           R"("LARGHEZZA A VALLE",1)", R"("LARGHEZZA A MONTE",2)", R"("SPESSORE TESTA",0.4)",
           R"("SPESSORE BASE",1)", R"("SPESSORE FONDAZIONE",0.5)", R"("PESO SPECIFICO",2.5)",
           R"("COLORE MURO",8421504)"});

// EXPECT is used because ASSERT cannot stand in a function that returns a value. After a failure
// the text is still returned, and the caller's comparison will probably fail as well.
std::string Muro(const Progetto& p, const FattoriEsportazione& f = {}) {
  std::string t, errore;
  std::vector<SegnoColonna> segni;
  EXPECT_TRUE(TestoMuro(p, 1, f, t, segni, errore)) << errore;
  return t;
}

TEST(RecordTesto, ItemsFollowTheExportSyntax) {
  // A record must stay on one line and its quotes must stay paired: inner double quotes become
  // single ones, and CR and LF become a space each, hence the two spaces before "now".
  EXPECT_EQ(RecordTesto().S("A").S("say \"hi\"\r\nnow").S("").Riga(),
            "\"A\",\"say 'hi'  now\",\"\"\r\n");
  // Single precision is written with up to seven significant digits, so 0.1f gives 0.1 and not
  // 0.100000001. 1234567 still fits in plain form, while 1e8 goes over to an exponent.
  EXPECT_EQ(RecordTesto().F(0.1f).F(-2.5f).F(1234567.0f).F(1e8f).F(0.0f).Riga(),
            "0.1,-2.5,1234567,1E+08,0\r\n");
  // Doubles get up to fifteen significant digits: 333.43494882292237 is cut to 333.434948822922.
  EXPECT_EQ(RecordTesto().D(0.1).D(333.43494882292237).D(1e20).Riga(),
            "0.1,333.434948822922,1E+20\r\n");
  EXPECT_EQ(RecordTesto().I(-3).L(16777215).Riga(), "-3,16777215\r\n");
}

TEST(EsportaOpere, GoldenFilesOfASmallSection) {
  const Progetto p = Sezione();
  EXPECT_EQ(TestoSezione(p),
            Righe({R"("VERTEXSEC",0,10)", R"("VERTEXSEC",10,10)", R"("VERTEXSEC",20,0)"}));

  std::string muro, errore;
  std::vector<SegnoColonna> segni;
  ASSERT_TRUE(TestoMuro(p, 1, {}, muro, segni, errore)) << errore;
  // The column stands at x = 5.1. The profile there is at 10 and the boundary at 6 - 0.5 × 5.1 =
  // 3.45, so the first stratum is 6.55 thick and the second, down to -6, is 9.45. A stratum's
  // inclination is that of the boundary beneath it: a fall of 1 in 2 is 360 - 26.565 = 333.435
  // degrees, and the lowest stratum, with no boundary below, gets 0.
  EXPECT_EQ(muro, kTestaMuro + Righe({R"("INCLINAZIONE PROFILO",0)",
                                      R"("Kx",0.1)",
                                      R"("Ky",0.05)",
                                      R"("RIDUZIONE FI",1.25)",
                                      R"("RIDUZIONE C",1.4)",
                                      R"("RIDUZIONE CU",1.6)",
                                      R"("STRATO ","1")",
                                      R"("INCLINAZIONE STRATO",333.434949110098)",
                                      R"("SPESSORE",6.55)",
                                      R"("PESO",1.8)",
                                      R"("FI",30)",
                                      R"("COESIONE",1)",
                                      R"("COLORE",255)",
                                      R"("DESCRIZIONE","Clay")",
                                      R"("STRATO ","2")",
                                      R"("INCLINAZIONE STRATO",0)",
                                      R"("SPESSORE",9.45)",
                                      R"("PESO",2)",
                                      R"("FI",35)",
                                      R"("COESIONE",0.5)",
                                      R"("COLORE",65280)",
                                      R"("DESCRIZIONE","Sand")"}));
  ASSERT_EQ(segni.size(), 2u);
  // A mark sits at the top of its stratum on the column's vertical: the first on the profile at y
  // = 10, the second on the boundary at 3.45.
  EXPECT_FLOAT_EQ(segni[0].x, 5.1f);
  EXPECT_FLOAT_EQ(segni[0].y, 10.0f);
  EXPECT_FLOAT_EQ(segni[1].y, 3.45f);

  std::string palo;
  segni.clear();
  ASSERT_TRUE(TestoPalo(p, 1, {}, palo, segni, errore)) << errore;
  // At x = 15 the profile is at 5 and the boundary at 6 - 7.5 = -1.5, so the thicknesses are 6.5
  // and -1.5 + 6 = 4.5. The profile falls at 45 degrees, nominally 315; the digits
  // 314.999998747761 are part of the compared bytes, so even a more exact way of computing the
  // angle would fail here.
  EXPECT_EQ(palo, Righe({R"("EXPORT PALI","P1")",
                         R"("LUNGHEZZA",12)",
                         R"("DIAMETRO",0.6)",
                         R"("INTERASSE",1.5)",
                         R"("COLORE OPERA",16711680)",
                         R"("INCLINAZIONE PROFILO",314.999998747761)",
                         R"("Kx",0.1)",
                         R"("Ky",0.05)",
                         R"("RIDUZIONE FI",1.25)",
                         R"("RIDUZIONE C",1.4)",
                         R"("RIDUZIONE CU",1.6)",
                         R"("STRATO ","1")",
                         R"("INCLINAZIONE STRATO",333.434949110098)",
                         R"("SPESSORE",6.5)",
                         R"("PESO",1.8)",
                         R"("FI",30)",
                         R"("COESIONE",1)",
                         R"("COLORE",255)",
                         R"("DESCRIZIONE","Clay")",
                         R"("STRATO ","2")",
                         R"("INCLINAZIONE STRATO",0)",
                         R"("SPESSORE",4.5)",
                         R"("PESO",2)",
                         R"("FI",35)",
                         R"("COESIONE",0.5)",
                         R"("COLORE",65280)",
                         R"("DESCRIZIONE","Sand")"}));

  // The second stratum's polygon has no vertex: its LAYER record counts 0 and no VERTEX follows.
  EXPECT_EQ(TestoKorvex(p),
            Righe({R"("KORVEX FILE","","","")", R"("LAYER","1",5,"")", R"("VERTEX","1",0,10)",
                   R"("VERTEX","2",10,10)", R"("VERTEX","3",20,0)", R"("VERTEX","4",20,-4)",
                   R"("VERTEX","5",0,6)", R"("LAYER","2",0,"")"}));
}

// The strata records of the wall file after a change to the section: one string per stratum
// holding its FI, COESIONE, SPESSORE and INCLINAZIONE STRATO items.
std::vector<std::string> Strati(const std::string& testo) {
  std::vector<std::string> strati;
  std::istringstream in(testo);
  std::string riga, corrente;
  // The value is what follows the first comma, quotes included, which is why the expected strings
  // begin with "1" in quotes.
  auto valore = [](const std::string& r) { return r.substr(r.find(',') + 1); };
  while (std::getline(in, riga)) {
    // getline splits at LF and leaves the CR behind; kept, it would end up inside the compared
    // strings.
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    // The key has a space before its closing quote, and the match is tied to the start of the
    // line, so INCLINAZIONE STRATO does not open a new stratum.
    if (riga.rfind("\"STRATO \"", 0) == 0) {
      if (!corrente.empty()) strati.push_back(corrente);
      // A non-empty corrente also tells that a stratum has begun, so records before the first one,
      // such as INCLINAZIONE PROFILO, are passed over. Items are appended in file order, which
      // fixes the order in the expected strings.
      corrente = valore(riga);
    } else if (!corrente.empty() &&
               (riga.rfind("\"FI\"", 0) == 0 || riga.rfind("\"COESIONE\"", 0) == 0 ||
                riga.rfind("\"SPESSORE\"", 0) == 0 ||
                riga.rfind("\"INCLINAZIONE STRATO\"", 0) == 0)) {
      corrente += " " + valore(riga);
    }
  }
  // No further STRATO record follows the last stratum, so it is stored here. A text with the
  // header alone gives an empty list.
  if (!corrente.empty()) strati.push_back(corrente);
  return strati;
}

TEST(EsportaOpere, SoilColumnVariants) {
  struct Caso {
    const char* nome;
    std::function<void(Progetto&)> cambia;
    FattoriEsportazione fattori;
    std::vector<std::string> strati;  // "number" inclination thickness FI COESIONE
  };
  // Unless a case changes them, the thicknesses are the 6.55 and 9.45 of the golden wall file.
  // With the boundary removed, the lowest vertex is the profile's 0, so the bottom is at -2 and
  // the single stratum is 10 + 2 = 12 thick.
  const std::vector<Caso> casi = {
      {"one stratum runs from the profile to the bedrock with inclination 0",
       [](Progetto& p) { p.ModelloSezione.LineeSezione.resize(1); },
       {},
       {R"("1" 0 12 30 1)"}},
      {"undrained: friction 0, cu when positive, else c'",
       [](Progetto& p) { p.ModelloSezione.CondizioneDrenaggio = 1; },
       {},
       {R"("1" 333.434949110098 6.55 0 5)", R"("2" 0 9.45 0 0.5)"}},
      {"undrained with reduction divides cu and c' by their factors",
       [](Progetto& p) {
         // The first stratum has cu = 5, giving 5 / 1.6 = 3.125. The second has none, so its c' is
         // used with its own factor: 0.5 / 1.4 = 0.3571429.
         p.ModelloSezione.CondizioneDrenaggio = 1;
         p.FattoriParziali.RiduzioneParametri = 1;
       },
       {},
       {R"("1" 333.434949110098 6.55 0 3.125)", R"("2" 0 9.45 0 0.3571429)"}},
      {"residual angle",
       [](Progetto& p) { p.ModelloSezione.SceltaAngoloAttrito = 2; },
       {},
       {R"("1" 333.434949110098 6.55 25 1)", R"("2" 0 9.45 32 0.5)"}},
      {"reduction before the two-thirds rule",
       [](Progetto& p) {
         // Both steps work on the tangent, not on the angle: tan 30° / 1.25 = 0.46188, two thirds
         // of it is 0.30792, and its arctangent is 17.11465 degrees. Two thirds of the reduced
         // angle itself would give about 16.53.
         p.ModelloSezione.SceltaAngoloAttrito = 3;
         p.FattoriParziali.RiduzioneParametri = 1;
       },
       {},
       {R"("1" 333.434949110098 6.55 17.11465 0.7142857)", R"("2" 0 9.45 20.47784 0.3571429)"}},
      {"an unknown choice keeps the previous angle, 0 for the first",
       [](Progetto& p) { p.ModelloSezione.SceltaAngoloAttrito = 7; },
       {},
       {R"("1" 333.434949110098 6.55 0 1)", R"("2" 0 9.45 0 0.5)"}},
      {"a non-positive factor counts as 1",
       [](Progetto& p) {
         // With the cohesion factor at 0 the cohesions stay 1 and 0.5 instead of being divided by
         // zero, while the friction is still reduced by its own 1.25, from 30 to 24.79128 degrees.
         p.FattoriParziali.RiduzioneParametri = 1;
         p.FattoriParziali.FattoreCoesione = 0;
       },
       {},
       {R"("1" 333.434949110098 6.55 24.79128 1)", R"("2" 0 9.45 29.25607 0.5)"}},
      {"centimetres: lengths and pressures converted",
       [](Progetto&) {},
       {0.01f, 1.0f, 10.0f},
       {R"("1" 333.434949110098 0.0655 30 10)", R"("2" 0 0.0945 35 5)"}},
      {"a boundary the vertical misses gives no stratum measured from 0",
       [](Progetto& p) {
         // The boundary now starts at x = 10, to the right of the wall's column at 5.1. Its lowest
         // point of -4 still sets the bottom at -6, so the one stratum left is 10 + 6 = 16 thick.
         p.ModelloSezione.LineeSezione[1] = Linea({V(10, 6), V(20, -4)});
       },
       {},
       {R"("1" 0 16 30 1)"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p = Sezione();
    c.cambia(p);
    EXPECT_EQ(Strati(Muro(p, c.fattori)), c.strati);
  }
}

TEST(EsportaOpere, HeaderOnlyWithoutProfileAndConvertedHeader) {
  Progetto p = Sezione();
  // Just the section line is emptied; ProfiloTerreno keeps its vertices. The header-only wall and
  // the empty section text thus show that both go by LineeSezione.
  p.ModelloSezione.LineeSezione[0] = Linea({});
  EXPECT_EQ(Muro(p), kTestaMuro);
  EXPECT_EQ(TestoSezione(p), "");

  const std::string cm = Muro(Sezione(), {0.01f, 1.0f, 1.0f});
  // Lengths are multiplied by the first factor: 4 × 0.01 = 0.04, and below 0.5 × 0.01 = 0.005.
  EXPECT_NE(cm.find("\"ALTEZZA MURO\",0.04\r\n"), std::string::npos);
  EXPECT_NE(cm.find("\"SPESSORE FONDAZIONE\",0.005\r\n"), std::string::npos);
}

TEST(EsportaOpere, MissingTypeOrStratumIsAFailure) {
  std::string t, errore;
  std::vector<SegnoColonna> segni;
  Progetto p = Sezione();
  // There is one wall type, so index 4 points past the list. The export must refuse with a message
  // instead of reading beyond it.
  p.Opere.MuriSezione[1].IndiceTipo = 4;
  EXPECT_FALSE(TestoMuro(p, 1, {}, t, segni, errore));
  EXPECT_FALSE(errore.empty());
  p = Sezione();
  // A size of 2 leaves the placeholder and the first stratum, while the section's boundary still
  // calls for a second.
  p.StratiTerreno.resize(2);
  EXPECT_FALSE(TestoPalo(p, 1, {}, t, segni, errore));
  EXPECT_FALSE(TestoPalo(p, 2, {}, t, segni, errore));
}

TEST(EsportaOpere, NamesAreOneComponentAndTheBaseLosesOnlyItsExtension) {
  // In "../x/y" the two leading dots shrink to one underscore and each slash gives another, so the
  // name cannot lead out of the chosen folder. An empty name or a lone dot becomes "_", and long
  // names are cut at 100 characters.
  const std::vector<std::pair<std::string, std::string>> nomi = {
      {"W1", "W1"},
      {"../x/y", "__x_y"},
      {"a\\b:c", "a_b_c"},
      {"", "_"},
      {".", "_"},
      {"say \"x\"", "say _x_"},
      {std::string(150, 'a'), std::string(100, 'a')}};
  for (const auto& [nome, atteso] : nomi) EXPECT_EQ(ComponenteNomeFile(nome), atteso) << nome;

  // The .edc ending is dropped in either case of letters; another extension counts as part of the
  // name and stays.
  const std::vector<std::pair<std::string, std::string>> basi = {{"/d/job.edc", "/d/job"},
                                                                 {"/d/job.EDC", "/d/job"},
                                                                 {"/d/job", "/d/job"},
                                                                 {"/d/job.txt", "/d/job.txt"}};
  for (const auto& [nome, atteso] : basi) EXPECT_EQ(BaseEsportazione(nome), atteso) << nome;
}

class ExportFolder : public ::testing::Test {
 protected:
  fs::path Dir() const { return fs::path(dir_.path().toStdString()); }
  std::vector<std::string> File() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(Dir())) r.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before they are compared
    // with a list. The order is by byte, which puts "job_W" before "job__" and "job_s".
    std::sort(r.begin(), r.end());
    return r;
  }
  QTemporaryDir dir_;
};

TEST_F(ExportFolder, EveryWorkGetsItsOwnFileInTheChosenFolder) {
  Progetto p = Sezione();
  // The copy has the same type and so the same file name, which must make the second wall's file
  // job_W1_2.edc instead of overwriting the first.
  p.Opere.MuriSezione.push_back(p.Opere.MuriSezione[1]);
  // Moving the wall to x = 2 shifts its column to where the boundary is higher, so its thicknesses
  // differ and the two files can be told apart below.
  p.Opere.MuriSezione[2].Posizione.X = 2;
  p.Opere.TipiPalo[1].DescrizionePalo = "../x/\"y\"";
  const auto esito = EsportaOpere(p, (Dir() / "job").string(), {});
  EXPECT_TRUE(esito.Riuscita());
  EXPECT_EQ(File(), (std::vector<std::string>{"job_W1.edc", "job_W1_2.edc", "job___x__y_.edc",
                                              "job_section.sec"}));
  // The expected text comes from an unchanged section: adding a second wall and renaming the pile
  // must not alter the first wall's file.
  EXPECT_EQ(Leggi(Dir() / "job_W1.edc"), Muro(Sezione()));
  EXPECT_NE(Leggi(Dir() / "job_W1_2.edc"), Leggi(Dir() / "job_W1.edc"));
  // The file name has its separators replaced, but the record inside keeps the slashes and dots of
  // the description and changes just the double quotes.
  EXPECT_NE(Leggi(Dir() / "job___x__y_.edc").find("\"EXPORT PALI\",\"../x/'y'\"\r\n"),
            std::string::npos);
  // Three works, two walls and a pile, cross two strata each, and their marks are gathered in one
  // list: 3 × 2 = 6.
  EXPECT_EQ(esito.segni.size(), 6u);
}

TEST_F(ExportFolder, AFolderThatCannotBeWrittenListsEveryFile) {
  // A plain file in place of the folder: no one, root included, can create files under it.
  const fs::path falsa = Dir() / "ro";
  // The temporary stream is closed at the end of this statement, so the file exists before the
  // export starts.
  std::ofstream(falsa) << "x";
  const auto esito = EsportaOpere(Sezione(), (falsa / "job").string(), {});
  EXPECT_FALSE(esito.Riuscita());
  // The section, the wall and the pile are all listed: the export goes on to the remaining files
  // after one has failed.
  EXPECT_EQ(esito.falliti.size(), 3u);
  EXPECT_TRUE(esito.scritti.empty());
  EXPECT_EQ(File(), std::vector<std::string>{"ro"});

  std::string errore;
  // The folder "none" does not exist, and the writer must report that rather than create it.
  EXPECT_FALSE(ScriviFileKorvex(Sezione(), (Dir() / "none" / "k.txt").string(), errore));
  EXPECT_FALSE(errore.empty());
  ASSERT_TRUE(ScriviFileKorvex(Sezione(), (Dir() / "k.txt").string(), errore)) << errore;
  EXPECT_EQ(Leggi(Dir() / "k.txt"), TestoKorvex(Sezione()));
}

}  // namespace
}  // namespace vardo

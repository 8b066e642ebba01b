/*
 * Runs the commands on walls, piles, anchors, reinforced earth blocks, raster images and list
 * clearing directly on Progetto values, without an editor window. Builder functions set up small
 * projects, a command changes one in place, and the tests compare its lists, its modified flag
 * and, where undo matters, the history held by a StoriaAnnulla. The lists measured with UBound are
 * numbered from 1 over a blank element 0, so UBound is the count of real entries. LineeSezione
 * differs: its index 0 holds a real line.
 */
#include "editor/comandi_opere.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/array_util.h"

namespace vardo {
namespace {

const EtichetteOpere kEtichette{"MURO", "PALO", "TIRANTE", "TERRA RINFORZATA"};

// A private undo history under the test's temporary folder.
class StoriaAnnulla {
 public:
  // The process id keeps test processes running side by side apart, and the counter keeps apart
  // the histories made within one process, so no history finds another's snapshots in its folder.
  StoriaAnnulla()
      : base_(std::filesystem::temp_directory_path() /
              ("vardo-opere-" + std::to_string(::getpid()) + "-" + std::to_string(++usate_))),
        elenco_(base_.string()) {}
  // The overload taking an error_code reports a failed removal through e instead of throwing; an
  // exception leaving a destructor would end the test program.
  ~StoriaAnnulla() {
    std::error_code e;
    std::filesystem::remove_all(base_, e);
  }
  ElencoStatiAnnulla& operator*() { return elenco_; }

 private:
  static inline int usate_ = 0;
  // Must stay declared before elenco_: members are initialized in declaration order, and elenco_
  // is built from this path.
  std::filesystem::path base_;
  ElencoStatiAnnulla elenco_;
};

// Builds a project with one wall, one pile, one anchor and one block, each active and each landing
// at number 1 after the blank element. Undo is switched on because the callers count or restore
// snapshots.
Progetto ProgettoOpere() {
  Progetto p;
  p.UndoAttivo = kVero;
  RecordMuro m;
  m.Posizione = {1, 2};
  m.IndiceTipo = 1;
  m.Attivo = -1;
  m.Posizionato = -1;
  p.Opere.MuriSezione.push_back(m);
  RecordPalo q;
  q.IndiceTipo = 1;
  q.Attivo = -1;
  q.Testa = {5, 6};
  // Hooks the pile to wall 1, as the anchor is below; RemovingTheWallsUnhooksPilesAndAnchors
  // relies on both links being non-zero at the start.
  q.IndiceMuro = 1;
  p.Opere.PaliSezione.push_back(q);
  RecordTirante t;
  t.IndiceTipo = 1;
  t.Posizione = {7, 8};
  t.Attivo = -1;
  t.IndiceMuro = 1;
  p.Opere.TirantiSezione.push_back(t);
  RecordOperaTerraRinforzata o;
  o.X = 10;
  o.IndiceTipologia = 1;
  o.Attiva = -1;
  p.OpereTerraRinforzata.push_back(o);
  return p;
}

TEST(WorksPage, TheKindIsMatchedTrimmedAndUpperCased) {
  EXPECT_EQ(RiconosciOpera("  palo ", kEtichette), TipoOpera::Palo);
  EXPECT_EQ(RiconosciOpera("Terra rinforzata", kEtichette), TipoOpera::TerraRinforzata);
  // The whole label has to match, so a word that only shares its first letters with PALO names no
  // work.
  EXPECT_EQ(RiconosciOpera("pali", kEtichette), TipoOpera::Nessuna);
  // Equal labels: the order wall, anchor, pile decides.
  EXPECT_EQ(RiconosciOpera("x", {"X", "X", "X", "X"}), TipoOpera::Muro);
  // The wall label M does not match, so the anchor is tried next and wins over the pile with the
  // same label.
  EXPECT_EQ(RiconosciOpera("x", {"M", "X", "X", "T"}), TipoOpera::Tirante);
}

// A type with a description is listed by it, and one without gets the caption followed by its own
// number: the second pile type becomes "Wall type2" although the first one has a name. Piles share
// the caption passed for walls.
TEST(WorksPage, TypeListsFallBackOnTheirNumberedCaptions) {
  Progetto p;
  RecordTipoMuro m;
  p.Opere.TipiMuro.push_back(m);
  m.Descrizione = "Gravity";
  p.Opere.TipiMuro.push_back(m);
  RecordTipoPalo q;
  q.DescrizionePalo = "D600";
  p.Opere.TipiPalo.push_back(q);
  p.Opere.TipiPalo.push_back(RecordTipoPalo{});
  p.Opere.TipiTirante.push_back(RecordTipoTirante{});
  p.TerreRinforzate.push_back(ReinforcedEarthTypology{});
  const VociTipiOpere v = ElencaTipiOpere(p, "Wall type", "Reinforced earth");
  EXPECT_EQ(v.Muri, (std::vector<std::string>{"Wall type1", "Gravity"}));
  EXPECT_EQ(v.Pali, (std::vector<std::string>{"D600", "Wall type2"}));
  EXPECT_EQ(v.Tiranti, (std::vector<std::string>{""})) << "anchors are listed as written";
  EXPECT_EQ(v.TerreRinforzate, (std::vector<std::string>{"Reinforced earth Nr...1"}));
  EXPECT_TRUE(ElencaTipiOpere(Progetto{}, "x", "y").Muri.empty());
}

// A new wall carries only its type index and stays unplaced and inactive. Inserting it also clears
// AnalisiEseguita, since results computed before no longer describe the model.
TEST(WorksPage, EveryInsertAppendsAnUnplacedWall) {
  Progetto p;
  p.ModelloSezione.AnalisiEseguita = 1;
  InsertWall(p, 2);
  InsertWall(p, 3);
  ASSERT_EQ(UBound(p.Opere.MuriSezione), 2);
  EXPECT_EQ(p.Opere.MuriSezione[1].IndiceTipo, 2);
  EXPECT_EQ(p.Opere.MuriSezione[2].IndiceTipo, 3);
  EXPECT_EQ(p.Opere.MuriSezione[1].Posizionato, kFalso);
  EXPECT_EQ(p.Opere.MuriSezione[2].Attivo, kFalso);
  EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, 0);
}

TEST(WorksPage, ApplyWritesTheFrameIntoTheWorkItNames) {
  struct Caso {
    const char* nome;
    // The positional values are the work's number, its kind, X, Y, the type index for wall,
    // anchor, pile and block in that order, and the state: 0 active, 1 inactive, -1 leave as it
    // is.
    StatoOperaImmesso s;
    // The two flags differ on purpose: a number of 1 or more asks for a redraw even when no work
    // is found or no value differs, while the second flag needs a real change.
    bool ridisegna, modificata;
  };
  const std::vector<Caso> casi{
      {"number 0", {"0", "muro", "9", "9", 2, 0, 0, 0, 0}, false, false},
      {"number empty", {"", "muro", "9", "9", 2, 0, 0, 0, 0}, false, false},
      {"pile in lower case with blanks", {"1", " palo  ", "3,5", "4", 0, 0, 2, 0, 1}, true, true},
      {"number past the list", {"2", "PALO", "3", "4", 0, 0, 2, 0, 1}, true, false},
      {"kind naming nothing", {"1", "PALI", "3", "4", 0, 0, 2, 0, 1}, true, false},
      {"wall, state kept", {"1", "Muro", "11", "12", 2, 0, 0, 0, -1}, true, true},
      {"anchor made inactive", {"1", "tirante", "7", "8", 0, 3, 0, 0, 1}, true, true},
      {"block, first state", {"1", "terra rinforzata", "10", "0", 0, 0, 0, 2, 0}, true, true},
      {"same values change nothing", {"1", "muro", "1", "2", 1, 0, 0, 0, 0}, true, false},
  };
  // Each row gets a new project and a new history, so the snapshot count starts from zero and no
  // row sees what an earlier one wrote.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    StoriaAnnulla storia;
    Progetto p = ProgettoOpere();
    const Progetto prima = p;
    const EsitoApplica e = ApplicaOpera(p, c.s, kEtichette, *storia);
    EXPECT_EQ(e.Ridisegna, c.ridisegna);
    EXPECT_EQ(e.Modificata, c.modificata);
    EXPECT_EQ(p.ProgettoModificato, c.modificata ? kVero : kFalso);
    (*storia).Refresh();
    // A changed work leaves exactly one snapshot. A row that changes nothing must leave none, or
    // the user would have an undo step with no visible effect.
    EXPECT_EQ((*storia).ListCount(), c.modificata ? 1 : 0);
    if (!c.modificata) {
      EXPECT_TRUE(p.Opere == prima.Opere && p.OpereTerraRinforzata == prima.OpereTerraRinforzata);
    }
  }
  StoriaAnnulla storia;
  Progetto p = ProgettoOpere();
  // The decimal comma is accepted: "3,5" is stored as 3.5. Type index 2 replaces 1, and state 1
  // turns Attivo from -1 to 0.
  ApplicaOpera(p, {"1", " palo  ", "3,5", "4", 0, 0, 2, 0, 1}, kEtichette, *storia);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.X, 3.5f);
  EXPECT_EQ(p.Opere.PaliSezione[1].IndiceTipo, 2);
  EXPECT_EQ(p.Opere.PaliSezione[1].Attivo, 0);
  // State -1 keeps the Attivo value of -1 set by ProgettoOpere, while the type still goes from 1
  // to 2.
  ApplicaOpera(p, {"1", "muro", "11", "12", 2, 0, 0, 0, -1}, kEtichette, *storia);
  EXPECT_EQ(p.Opere.MuriSezione[1].Attivo, -1);
  EXPECT_EQ(p.Opere.MuriSezione[1].IndiceTipo, 2);
  ApplicaOpera(p, {"1", "terra rinforzata", "10", "0", 0, 0, 0, 2, 1}, kEtichette, *storia);
  EXPECT_EQ(p.OpereTerraRinforzata[1].Attiva, kFalso);
  EXPECT_EQ(p.OpereTerraRinforzata[1].IndiceTipologia, 2);
}

// A block at x0 = 10, y0 = 3 whose outline is (0,0), (2,5), (4,5), (3,0), on a profile with
// vertices at x = 0, 5, 10, 15, 20.
Progetto ProgettoRiprofilo(std::vector<VertexTR> outline) {
  Progetto p;
  RecordModelloSezione& m = p.ModelloSezione;
  // Element 0 is blank, and the first real vertex is marked selected so that a test can see the
  // reprofile clear the mark.
  m.ProfiloTerreno = {
      {}, {0, 1, kVero}, {5, 2, kFalso}, {10, 3, kFalso}, {15, 4, kFalso}, {20, 5, kFalso}};
  RecordLineaSezione linea0{m.ProfiloTerreno, 5};
  RecordLineaSezione strato{{{}, {0, -5, kFalso}, {20, -5, kFalso}}, 2};
  m.LineeSezione = {linea0, strato};
  ReinforcedEarthTypology t;
  t.Vertici = std::move(outline);
  p.TerreRinforzate.push_back(t);
  RecordOperaTerraRinforzata o;
  o.X = 10;
  o.Y = 3;
  o.IndiceTipologia = 1;
  p.OpereTerraRinforzata.push_back(o);
  return p;
}

// Drops the blank element 0 and keeps only the coordinates, so a comparison made through it
// ignores the selection marks.
std::vector<Punto> Vertici(const std::vector<RecordVertice>& v) {
  std::vector<Punto> r;
  for (std::size_t i = 1; i < v.size(); ++i) r.push_back({v[i].X, v[i].Y});
  return r;
}

TEST(ReinforcedEarthReprofile, TheOutlineReplacesTheProfileUpToItsRightmostPoint) {
  Progetto p = ProgettoRiprofilo({{}, {0, 0}, {2, 5}, {4, 5}, {3, 0}});
  const auto strato = p.ModelloSezione.LineeSezione[1];
  ASSERT_TRUE(RiprofilaTerraRinforzata(p, 1));
  // The outline is shifted by the block's position (10, 3): (0,0) falls on the profile vertex
  // (10,3), which appears once, (2,5) gives (12,8) and (4,5) gives (14,8). The point (3,0) comes
  // after the rightmost one and is dropped, and the profile goes on from x = 15.
  const std::vector<Punto> atteso{{0, 1}, {5, 2}, {10, 3}, {12, 8}, {14, 8}, {15, 4}, {20, 5}};
  EXPECT_EQ(Vertici(p.ModelloSezione.ProfiloTerreno), atteso);
  EXPECT_EQ(Vertici(p.ModelloSezione.LineeSezione[0].Vertici), atteso);
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].NumeroVertici, 7);
  EXPECT_EQ(p.ModelloSezione.ProfiloTerreno[1].Selezionato, kFalso);
  // The stratum line below is not part of the ground profile and must come through unchanged.
  EXPECT_EQ(p.ModelloSezione.LineeSezione[1], strato);

  // Two points share the greatest x: the outline stops at the first.
  Progetto q = ProgettoRiprofilo({{}, {0, 0}, {4, 5}, {4, 6}, {3, 0}});
  ASSERT_TRUE(RiprofilaTerraRinforzata(q, 1));
  // The point (4,5) gives (14,8) and ends the outline; going on to (4,6) would have added (14,9)
  // at the same x.
  EXPECT_EQ(Vertici(q.ModelloSezione.ProfiloTerreno),
            (std::vector<Punto>{{0, 1}, {5, 2}, {10, 3}, {14, 8}, {15, 4}, {20, 5}}));
}

TEST(ReinforcedEarthReprofile, NoBlockOrNoOutlineChangesNothing) {
  // Number 0 is the blank element and 2 is past the only block, so both must be refused before
  // anything is read or written.
  for (long k : {0L, 2L}) {
    Progetto p = ProgettoRiprofilo({{}, {0, 0}, {2, 5}});
    const auto prima = p.ModelloSezione;
    EXPECT_FALSE(RiprofilaTerraRinforzata(p, k));
    EXPECT_EQ(p.ModelloSezione, prima);
  }
  // Here the block exists, but the outline of its type holds only the blank element, so there are
  // no points to put in the profile.
  Progetto p = ProgettoRiprofilo({{}});
  const auto prima = p.ModelloSezione;
  EXPECT_FALSE(RiprofilaTerraRinforzata(p, 1));
  EXPECT_EQ(p.ModelloSezione, prima);
}

TEST(RasterImages, ImportThenCalibrate) {
  Progetto p;
  const long n = ImportaImmagine(p, "/dati/rilievo.JPG", 0, -5);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(p.ImmaginiRaster[1].Ancoraggio.X, 0.0);
  EXPECT_EQ(p.ImmaginiRaster[1].Ancoraggio.Y, -5.0);
  // A width of 0 stands for the natural size, so a newly imported image has no scale of its own
  // until it is calibrated.
  EXPECT_EQ(p.ImmaginiRaster[1].Larghezza, 0.0);

  struct Caso {
    const char* x;
    const char* misurata;
    const char* reale;
    double larghezza, altezza, xAtteso;
  };
  // The size is multiplied by real over measured: 100 x 10 / 50 gives 20 and 40 x 10 / 50 gives 8.
  // Text that is not a number counts as 0, so "abc" puts the anchor at x = 0.
  for (const Caso& c : {Caso{"12,5", "50", "10", 20, 8, 12.5},  // one fifth
                        Caso{"3", "0", "10", 100, 40, 3},       // measured 0 keeps the size
                        Caso{"3", "", "10", 100, 40, 3},
                        Caso{"3", "50", "0", 0, 0, 3},  // real 0: natural size again
                        Caso{"abc", "5", "", 0, 0, 0}}) {
    SCOPED_TRACE(std::string(c.x) + " " + c.misurata + " " + c.reale);
    // The size is set again for each row because calibration scales the current size, and the rows
    // would otherwise build on one another.
    p.ImmaginiRaster[1].Larghezza = 100;
    p.ImmaginiRaster[1].Altezza = 40;
    ASSERT_TRUE(CalibraImmagine(p, 1, "/dati/rilievo.JPG", c.x, "7", c.misurata, c.reale));
    EXPECT_NEAR(p.ImmaginiRaster[1].Larghezza, c.larghezza, 1e-5);
    EXPECT_NEAR(p.ImmaginiRaster[1].Altezza, c.altezza, 1e-5);
    EXPECT_EQ(p.ImmaginiRaster[1].Ancoraggio.X, c.xAtteso);
    EXPECT_EQ(p.ImmaginiRaster[1].Ancoraggio.Y, 7.0);
  }
  // With the picture's pixel size known, measured pixels become the real distance.
  p.ImmaginiRaster[1].Larghezza = 80;
  p.ImmaginiRaster[1].Altezza = 40;
  ASSERT_TRUE(
      CalibraImmagine(p, 1, "/dati/rilievo.JPG", "0", "0", "400", "100", std::pair(400, 200)));
  // The 400 measured pixels span the whole 400 pixel width, so the width becomes 100 and the
  // height 200 x 100 / 400 = 50. The earlier 80 by 40 plays no part; scaling it would have given a
  // width of 20.
  EXPECT_DOUBLE_EQ(p.ImmaginiRaster[1].Larghezza, 100);
  EXPECT_DOUBLE_EQ(p.ImmaginiRaster[1].Altezza, 50);
}

TEST(RasterImages, AnImageDeletedWhileTheDialogIsOpenIsNotTouched) {
  Progetto p;
  ImportaImmagine(p, "/a.bmp", 0, 0);
  ImportaImmagine(p, "/b.bmp", 1, 1);
  p.ImmaginiRaster[1].Larghezza = 10;
  // The dialog was opened for image 2; image 1 goes, and image 2 is now /b.bmp at number 1.
  int16_t immagine = 1, prova = 0;
  ASSERT_TRUE(EliminaOggettoScelto(p, immagine, prova));
  const auto prima = p.ImmaginiRaster;
  // Number 2 no longer exists. In the next call number 1 does, but it now holds another path, so
  // number and path must both agree before the image is changed.
  EXPECT_FALSE(CalibraImmagine(p, 2, "/b.bmp", "5", "5", "1", "2"));
  EXPECT_FALSE(CalibraImmagine(p, 1, "/a.bmp", "5", "5", "1", "2"));
  EXPECT_EQ(p.ImmaginiRaster, prima);
}

cObj Oggetto(bool scelto, const std::string& testo) {
  cObj o;
  o.Selected = scelto ? 1 : 0;
  o.Text = testo;
  return o;
}

TEST(DeleteChosen, ThePickedImageOrTestAndTheSelectedObjects) {
  Progetto p;
  for (const char* f : {"/1.bmp", "/2.bmp", "/3.bmp"}) ImportaImmagine(p, f, 0, 0);
  // Three elements make two real tests, numbers 1 and 2, after the blank one.
  p.ModelloSezione.ProvePenetrometriche.resize(3);
  p.ModelloSezione.ProvePenetrometriche[1].Nome = "P1";
  p.ModelloSezione.ProvePenetrometriche[2].Nome = "P2";
  // The selected objects b and c are neighbours: once b is removed, c takes its number, and a loop
  // that simply moved on would skip it.
  for (auto [s, t] : {std::pair{false, "a"}, {true, "b"}, {true, "c"}, {false, "d"}})
    p.CollezioneOggetti.Add(Oggetto(s, t));
  p.ProgettoModificato = kFalso;

  // A picked image and a picked test: only the image, and both adjacent selected objects.
  int16_t immagine = 2, prova = 1;
  EXPECT_TRUE(EliminaOggettoScelto(p, immagine, prova));
  // The picked image number is cleared once used, while the picked test stays at 1. That is why
  // the same call made again removes the test.
  EXPECT_EQ(immagine, 0);
  EXPECT_EQ(prova, 1);
  ASSERT_EQ(UBound(p.ImmaginiRaster), 2);
  EXPECT_EQ(p.ImmaginiRaster[2].Percorso, "/3.bmp");
  EXPECT_EQ(UBound(p.ModelloSezione.ProvePenetrometriche), 2);
  ASSERT_EQ(p.CollezioneOggetti.Count(), 2);
  EXPECT_EQ(p.CollezioneOggetti.Item(1)->Text, "a");
  EXPECT_EQ(p.CollezioneOggetti.Item(2)->Text, "d");
  EXPECT_EQ(p.ProgettoModificato, kVero);

  // Delete again: the test goes, the images stay.
  EXPECT_TRUE(EliminaOggettoScelto(p, immagine, prova));
  EXPECT_EQ(UBound(p.ImmaginiRaster), 2);
  ASSERT_EQ(UBound(p.ModelloSezione.ProvePenetrometriche), 1);
  EXPECT_EQ(p.ModelloSezione.ProvePenetrometriche[1].Nome, "P2");

  // Nothing picked and nothing selected, or a number past the list: nothing removed.
  p.ProgettoModificato = kFalso;
  // The picked test must have been cleared by the call before: P2 now has number 1 and would be
  // deleted here if prova were still 1.
  EXPECT_FALSE(EliminaOggettoScelto(p, immagine, prova));
  // A number past the two images removes nothing and leaves the project unmodified, yet the pick
  // itself is still reset to 0.
  immagine = 9;
  EXPECT_FALSE(EliminaOggettoScelto(p, immagine, prova));
  EXPECT_EQ(immagine, 0);
  EXPECT_EQ(UBound(p.ImmaginiRaster), 2);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
}

TEST(EmptyLists, EachCommandEmptiesItsListWithUndo) {
  Progetto base = ProgettoOpere();
  ImportaImmagine(base, "/1.bmp", 0, 0);
  base.CarichiConcentrati.resize(3);
  base.CarichiDistribuiti.resize(2);
  base.ModelloSezione.ProvePenetrometriche.resize(2);
  base.ModelloSezione.ProvePenetrometriche[1].Letture = {0, 4, 5};
  base.ModelloSezione.ProvePenetrometriche[1].Stratigrafia.resize(3);
  base.ProgettoModificato = kFalso;

  // Returns the list sizes in the same order as elenchi below, which lets the loop use one index
  // for both. The last value is -1 when there is no test whose column could be counted.
  auto conteggi = [](const Progetto& p) {
    const auto& prove = p.ModelloSezione.ProvePenetrometriche;
    return std::vector<long>{UBound(p.ImmaginiRaster),
                             UBound(p.Opere.MuriSezione),
                             UBound(p.OpereTerraRinforzata),
                             UBound(p.Opere.PaliSezione),
                             UBound(p.Opere.TirantiSezione),
                             UBound(p.CarichiDistribuiti),
                             UBound(p.CarichiConcentrati),
                             UBound(prove),
                             UBound(prove) >= 1 ? UBound(prove[1].Stratigrafia) : -1};
  };
  const std::vector<long> pieni = conteggi(base);
  ASSERT_EQ(pieni, (std::vector<long>{1, 1, 1, 1, 1, 1, 2, 1, 2}));
  const ElencoDaSvuotare elenchi[] = {ElencoDaSvuotare::Immagini,
                                      ElencoDaSvuotare::Muri,
                                      ElencoDaSvuotare::TerreRinforzate,
                                      ElencoDaSvuotare::Pali,
                                      ElencoDaSvuotare::Tiranti,
                                      ElencoDaSvuotare::CarichiDistribuiti,
                                      ElencoDaSvuotare::CarichiConcentrati,
                                      ElencoDaSvuotare::Prove,
                                      ElencoDaSvuotare::ColonneStratigrafiche};
  for (std::size_t i = 0; i < std::size(elenchi); ++i) {
    SCOPED_TRACE(i);
    StoriaAnnulla storia;
    Progetto p = base;
    SvuotaElenco(p, elenchi[i], *storia);
    std::vector<long> attesi = pieni;
    attesi[i] = 0;
    // The stratigraphic column belongs to the test, so it goes with it: its count becomes -1, not
    // 0.
    if (elenchi[i] == ElencoDaSvuotare::Prove) attesi[8] = -1;
    EXPECT_EQ(conteggi(p), attesi);
    EXPECT_EQ(p.ProgettoModificato, kVero);
    if (elenchi[i] == ElencoDaSvuotare::ColonneStratigrafiche) {
      // Emptying the columns removes the layers only; the readings of the test must survive.
      EXPECT_EQ(p.ModelloSezione.ProvePenetrometriche[1].Letture,
                base.ModelloSezione.ProvePenetrometriche[1].Letture);
    }
    // Undo can bring the counts back only if the snapshot was taken before the list was emptied.
    ASSERT_TRUE(AnnullaRipristina(*storia, p, "U"));
    EXPECT_EQ(conteggi(p), pieni);
  }
}

TEST(EmptyLists, RemovingTheWallsUnhooksPilesAndAnchors) {
  StoriaAnnulla storia;
  Progetto p = ProgettoOpere();
  SvuotaElenco(p, ElencoDaSvuotare::Muri, *storia);
  // An index left at 1 would point to a wall that is gone. The link goes to 0, while the pile and
  // the anchor keep their positions.
  EXPECT_EQ(p.Opere.PaliSezione[1].IndiceMuro, 0);
  EXPECT_EQ(p.Opere.TirantiSezione[1].IndiceMuro, 0);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.X, 5);
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.Y, 8);

  // An empty list stays empty.
  SvuotaElenco(p, ElencoDaSvuotare::Muri, *storia);
  EXPECT_EQ(UBound(p.Opere.MuriSezione), 0);
}

}  // namespace
}  // namespace vardo

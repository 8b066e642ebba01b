/*
 * Tests the state behind the reinforced-earth window: the defaults of a new typology, the extents
 * of the drawing, the picking of vertices and layers, the page and display-flag lookups, and the
 * choice of data files. Small helpers build typology lists whose element 0 is a filler, and the
 * tests pass the list with an index from 1. An index the list does not hold is answered with
 * false, 0 or default extents rather than an error. The path test works on real files in a
 * temporary folder.
 */
#include "reinforced/stato_finestra_tr.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "model/archivio_rinforzi.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Returns n + 1 elements. Element 0 stays as constructed, and the others get their inner lists
// sized, as InitTiplogia expects to find them here.
std::vector<ReinforcedEarthTypology> Tipologie(int n) {
  std::vector<ReinforcedEarthTypology> v(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) DimensionaNuovaTipologia(v[static_cast<std::size_t>(i)]);
  return v;
}

// Replaces the whole list and puts back the filler at index 0, so the first point given becomes
// vertex 1.
void Vertici(ReinforcedEarthTypology& t, std::initializer_list<std::pair<float, float>> punti) {
  t.Vertici.assign(1, VertexTR{});
  for (const auto& [x, y] : punti) t.Vertici.push_back({x, y, 0});
}

class NewTypology : public test::ConTestiTR {};

TEST_F(NewTypology, DefaultsReplaceOnlyExactZeroAndRoundHalvesToEven) {
  struct Caso {
    const char* nome;
    float fattorePesi, fattorePressioni;
    float attritoFill, fsInterno3;
    float pesoAtteso, attritoAtteso, fs3Atteso, coesioneAttesa;
  };
  // With factor 1 the unit weight 1.733 rounds to 2; with the factor 1.733 / 176.7 it becomes
  // 176.7 and rounds to 177. The cohesion is 10 divided by the pressure factor, so 0.04 gives 250.
  const Caso casi[] = {
      {"factor 1", 1.0f, 1.0f, 0.0f, 0.0f, 2.0f, 34.0f, 3.0f, 10.0f},
      {"176.7 rounds to 177", 1.733f / 176.7f, 0.04f, 0.0f, 0.0f, 177.0f, 34.0f, 3.0f, 250.0f},
      {"phi 30 kept, -1 becomes 3", 1.0f, 1.0f, 30.0f, -1.0f, 2.0f, 30.0f, 3.0f, 10.0f},
      {"negative phi kept, 0.5 kept", 1.0f, 1.0f, -5.0f, 0.5f, 2.0f, -5.0f, 0.5f, 10.0f},
      // 10 / 4 = 2.5: the half goes to the even neighbour.
      {"cohesion half to even", 1.0f, 4.0f, 0.0f, 0.0f, 2.0f, 34.0f, 3.0f, 2.0f},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto v = Tipologie(1);
    v[1].TerrenoRinforzato.Attrito = c.attritoFill;
    // The two fields treat negatives differently: -1 here is replaced by 3 just as 0 is, whereas a
    // friction angle of -5 is kept.
    v[1].FsInterno3 = c.fsInterno3;
    ASSERT_TRUE(InitTiplogia(v, 1, c.fattorePesi, c.fattorePressioni));
    const ReinforcedEarthTypology& t = v[1];
    for (const SoilTR* s : {&t.TerrenoRinforzato, &t.TerrenoRiempimento, &t.TerrenoFondazione})
      EXPECT_EQ(s->PesoVolume, c.pesoAtteso);
    EXPECT_EQ(t.TerrenoRinforzato.Attrito, c.attritoAtteso);
    // This soil's angle was left at 0, so it takes the default 34 whatever the reinforced fill was
    // given.
    EXPECT_EQ(t.TerrenoRiempimento.Attrito, 34.0f);
    EXPECT_EQ(t.FsInterno3, c.fs3Atteso);
    EXPECT_EQ(t.FsInterno1, 1.5f);
    EXPECT_EQ(t.FsInterno4, 3.0f);
    EXPECT_EQ(t.TerrenoFondazione.Coesione, c.coesioneAttesa);
    // Only the foundation soil gets a default cohesion; the reinforced fill stays at 0.
    EXPECT_EQ(t.TerrenoRinforzato.Coesione, 0.0f);
  }
}

TEST_F(NewTypology, CodeNamesColoursFlagsAndBadIndex) {
  // Seven typologies make index 7 the last valid one, which lets the same list serve for the
  // refused index 8.
  auto v = Tipologie(7);
  ASSERT_TRUE(InitTiplogia(v, 7, 1.0f, 1.0f));
  const ReinforcedEarthTypology& t = v[7];
  // The code ends with the index of the typology, so it depends on the position in the list.
  EXPECT_EQ(t.Codice, TestoLingua(390, "") + "...7");
  EXPECT_EQ(t.TerrenoRinforzato.Nome, "Reinforced fill");
  EXPECT_EQ(t.TerrenoFondazione.Nome, "Foundation soil");
  EXPECT_EQ(t.TerrenoRinforzato.Colore, 0xFFCEFF);
  EXPECT_EQ(t.TerrenoRiempimento.Colore, 0xA4FFD1);
  EXPECT_EQ(t.TerrenoFondazione.Colore, 0xFFE7CE);
  EXPECT_EQ(t.TerrenoRinforzato.Extra1, 24.0f);
  EXPECT_EQ(t.TerrenoRinforzato.Extra2, 24.0f);
  EXPECT_EQ(t.MostraEtichetteRinforzi, kVero);
  EXPECT_EQ(t.MostraDatiTerreni, kVero);
  EXPECT_EQ(t.MostraPressioniFondazione, kFalso);
  EXPECT_EQ(t.TipoCalcolo, 1);
  // The lists: element 0 alone, AltezzaTesti 0..1, the reserved lists not allocated.
  EXPECT_EQ(t.Vertici.size(), 1u);
  EXPECT_EQ(t.Combinazioni.size(), 1u);
  EXPECT_EQ(t.Combinazioni[0].Rinforzi.size(), 1u);
  EXPECT_EQ(t.AltezzaTesti.size(), 2u);
  EXPECT_TRUE(t.Riservato328.empty());

  EXPECT_FALSE(InitTiplogia(v, 0, 1.0f, 1.0f));
  EXPECT_FALSE(InitTiplogia(v, 8, 1.0f, 1.0f));
}

TEST(IngombroTR, ExtentsAndPicks) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<float, float>> punti;
    float profondita;
    IngombroTR atteso;
  };
  // With a horizontal margin of 5, a wall from x 0 to 4 gives -5 to 9. A foundation depth of 3
  // moves both vertical ends out by 3, to -3 and 9, where a depth of 0 leaves a margin of 2.
  // Without vertices the extents are a fixed 0 to 30.
  const std::vector<Caso> casi = {
      {"one vertex at the origin", {{0, 0}}, 0, {-5, 5, -2, 2}},
      {"0..4 by 0..6, depth 3", {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, 3, {-5, 9, -3, 9}},
      {"no vertex", {}, 0, {0, 30, 0, 30}},
      // The largest x of -5 stays below the starting 0: the extent keeps the wall in view.
      {"largest x -5", {{-10, 1}, {-5, 3}}, 0, {-15, 5, -1, 5}},
      {"flat at y 0 stays", {{1, 0}, {3, 0}}, 0, {-4, 8, -2, 2}},
  };
  ImpostazioniDisegnoTR imp;
  imp.MargineOrizzontaleTR = 5.0f;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    auto v = Tipologie(1);
    // Leaves only the filler; the points are then added one by one because the helper takes an
    // initializer list, which a vector cannot supply.
    Vertici(v[1], {});
    for (const auto& p : c.punti) v[1].Vertici.push_back({p.first, p.second, 0});
    v[1].ProfonditaFondazione = c.profondita;
    // Set to 7 before each call to show that CercaIngombro writes the settings as well as reading
    // them: the margin comes back as 2.
    imp.MargineVerticaleTR = 7.0f;
    const IngombroTR e = CercaIngombro(v, 1, imp);
    EXPECT_EQ(imp.MargineVerticaleTR, 2.0f);
    EXPECT_FLOAT_EQ(e.XMin, c.atteso.XMin);
    EXPECT_FLOAT_EQ(e.XMax, c.atteso.XMax);
    EXPECT_FLOAT_EQ(e.YMin, c.atteso.YMin);
    EXPECT_FLOAT_EQ(e.YMax, c.atteso.YMax);
  }
  // A list emptied by a reset or an index it does not hold.
  const IngombroTR vuoto = CercaIngombro({}, 1, imp);
  EXPECT_EQ(vuoto.XMax, 30.0f);
  EXPECT_EQ(CercaIngombro(Tipologie(1), 3, imp).YMax, 30.0f);

  // Vertex picks: strictly between 0 and 0.5.
  auto v = Tipologie(1);
  Vertici(v[1], {{0, 0}, {10, 0}});
  // A click exactly on a vertex has distance 0 and picks nothing, since the lower bound is strict
  // too.
  EXPECT_EQ(CercaVertice(v[1].Vertici, 0, 0), 0);
  EXPECT_EQ(CercaVertice(v[1].Vertici, 0.49, 0), 1);
  EXPECT_EQ(CercaVertice(v[1].Vertici, 0, 0.5), 0);
  // Offsets of 0.3 on both axes make a distance of about 0.42, still below 0.5.
  EXPECT_EQ(CercaVertice(v[1].Vertici, 10.3, 0.3), 2);
  EXPECT_EQ(CercaVertice({}, 0.1, 0), 0);

  // Layer picks: strict bounds on both axes.
  LayerTR l;
  l.X = 1.0f;
  l.Y = 2.0f;
  l.Lt = 4.0f;
  l.Lf = 1.0f;
  v[1].Rinforzi.push_back(l);
  EXPECT_EQ(CercaRinforzo(v, 1, 3.0, 2.0), 1);
  // The layer runs from x = 1 to 1 + 4 = 5. Both ends miss, and so does a click 0.5 above its
  // height, while 0.49 below still hits.
  EXPECT_EQ(CercaRinforzo(v, 1, 1.0, 2.0), 0);
  EXPECT_EQ(CercaRinforzo(v, 1, 5.0, 2.0), 0);
  EXPECT_EQ(CercaRinforzo(v, 1, 3.0, 2.5), 0);
  EXPECT_EQ(CercaRinforzo(v, 1, 3.0, 1.51), 1);
  EXPECT_EQ(CercaRinforzo(v, 2, 3.0, 2.0), 0);
}

TEST(IngombroTR, ExcavationAngleOfTheDraggedVertex) {
  std::vector<VertexTR> p(1);
  for (auto [x, y] : {std::pair{0.f, 0.f}, {4.f, 0.f}, {4.f, 6.f}, {0.f, 6.f}})
    p.push_back({x, y, 0});
  // Vertex 2 has no excavation angle and vertex 5 is not in the list; both give an empty optional,
  // so callers must test it before reading.
  EXPECT_FALSE(AngoloScavoTrascinato(p, 2).has_value());
  EXPECT_FALSE(AngoloScavoTrascinato(p, 5).has_value());
  // Vertex 4 towards vertex 3: along +x.
  ASSERT_TRUE(AngoloScavoTrascinato(p, 4).has_value());
  EXPECT_NEAR(*AngoloScavoTrascinato(p, 4), 0.0, 1e-9);
  // Vertex 3 towards vertex 4 (along -x, 180) less 180.
  EXPECT_NEAR(*AngoloScavoTrascinato(p, 3), 0.0, 1e-6);
}

TEST(IngombroTR, HelpTopicsTogglesAndModified) {
  EXPECT_EQ(ArgomentoGuidaPaginaTR(0), 1811);
  // Page 3 lies within the range but has no help topic, so it gives 0 just like the indexes 9 and
  // -1 outside it.
  EXPECT_EQ(ArgomentoGuidaPaginaTR(3), 0);
  EXPECT_EQ(ArgomentoGuidaPaginaTR(8), 1950);
  EXPECT_EQ(ArgomentoGuidaPaginaTR(9), 0);
  EXPECT_EQ(ArgomentoGuidaPaginaTR(-1), 0);
  ReinforcedEarthTypology t;
  // The result points at the flag inside the typology, so a caller can toggle it in place. A code
  // without a flag gives null and must be checked first.
  EXPECT_EQ(CampoPaneTR(t, kPaneDatiTerreni), &t.MostraDatiTerreni);
  EXPECT_EQ(CampoPaneTR(t, kPanePressioniRinforzi), &t.MostraPressioniRinforzi);
  EXPECT_EQ(CampoPaneTR(t, kPaneEtichetteRinforzi), &t.MostraEtichetteRinforzi);
  EXPECT_EQ(CampoPaneTR(t, 2), nullptr);
  Progetto p;
  SegnaModificaTR(p);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(NomiPaletteGrafici().size(), 31u);
  EXPECT_EQ(NomiPaletteGrafici()[30], "Blue");
}

TEST(IngombroTR, PathsByProgramMode) {
  const fs::path base = fs::temp_directory_path() / "vardo_percorsi_tr";
  // A user file left by an interrupted run would change the first expectation, so the folder is
  // emptied first.
  fs::remove_all(base);
  fs::create_directories(base / "dati");
  fs::create_directories(base / "utente");
  const std::string utente = (base / "utente").string();
  std::ofstream(base / "dati" / "Archive geogrids.dat") << "x";
  std::ofstream(base / "dati" / NomeFileArchivioRinforzi(11)) << "x";
  // The installed copy while the user has none, the user's own once it exists.
  EXPECT_EQ(PercorsoElencoGeogriglie(1, base / "dati", utente),
            (base / "dati" / "Archive geogrids.dat").string());
  // Mode 9 gets an empty path although the installed list exists.
  EXPECT_EQ(PercorsoElencoGeogriglie(9, base / "dati", utente), "");
  std::ofstream(base / "utente" / "Archive geogrids.dat") << "x";
  EXPECT_EQ(PercorsoElencoGeogriglie(1, base / "dati", utente),
            (base / "utente" / "Archive geogrids.dat").string());
  EXPECT_EQ(PercorsoArchivioRinforzi(11, base / "dati", utente),
            (base / "dati" / "Archive_Reinforcements_CALVOM.000").string());
  // Neither folder holds the archive of mode 9, and the answer is then the user's path, even
  // though no file is there yet.
  EXPECT_EQ(PercorsoArchivioRinforzi(9, base / "dati", utente),
            (base / "utente" / "Archive_Reinforcements_ZELT.000").string());
  fs::remove_all(base);
}

}  // namespace
}  // namespace vardo

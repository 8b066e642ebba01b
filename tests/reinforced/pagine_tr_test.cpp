/*
 * Exercises the logic behind the typology window without opening one: page changes, validation,
 * new typologies, the general data page, grid keys and column headings. The window is replaced by
 * a set of hooks that write to a Registro, so a test can compare which hooks ran and in what
 * order. Tests built on ConTestiTR also read the language texts and collect the shown messages in
 * risposte.messaggi, which has to be cleared between the cases of one test. The lists of
 * typologies, products and combinations keep slot 0 as a placeholder, so real entries start at
 * slot 1 and a list of size 2 holds one entry.
 */
#include "reinforced/pagine_tr.h"

#include <map>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "model/numeri.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

using test::ConTestiTR;

// ---- page change ----

struct Registro {
  // Hook names in the order they ran. The tests compare the whole vector, so a missing, extra or
  // swapped call fails.
  std::vector<std::string> chiamate;
  // Kept apart from chiamate, so the order of these calls relative to the named hooks is not
  // checked.
  std::vector<bool> tabDestro;
  std::vector<std::string> combinazioni;
  // Tells a call with an empty list from no call at all, which combinazioni alone cannot show.
  bool combinazioniRiempite = false;
};

// Fills the hooks with recorders that hold r by reference, so the Registro must outlive the
// returned object.
AgganciPagineTR AgganciRegistrati(Registro& r) {
  AgganciPagineTR a;
  // The inner lambda refers to the caller's Registro and copies the name pointer, so it stays
  // valid after nota goes out of scope. The names are string literals and live as long as the
  // program.
  auto nota = [&r](const char* nome) { return [&r, nome] { r.chiamate.push_back(nome); }; };
  a.ApplicaGenerale = nota("ApplicaGenerale");
  a.CaricaGeometria = nota("CaricaGeometria");
  a.ApplicaGeometria = nota("ApplicaGeometria");
  a.ApplicaSovraccarichi = nota("ApplicaSovraccarichi");
  a.ApplicaFalda = nota("ApplicaFalda");
  a.CaricaRinforzi = nota("CaricaRinforzi");
  a.ApplicaRinforzi = nota("ApplicaRinforzi");
  a.ApplicaTerreni = nota("ApplicaTerreni");
  a.CaricaFattoriSicurezza = nota("CaricaFattoriSicurezza");
  a.ApplicaFattoriSicurezza = nota("ApplicaFattoriSicurezza");
  a.RigeneraCombinazioni = nota("RigeneraCombinazioni");
  a.CaricaCombinazioni = nota("CaricaCombinazioni");
  a.CaricaElencoRinforzi = nota("CaricaElencoRinforzi");
  a.EditorArchivio = nota("EditorArchivio");
  a.RedrawTR = nota("RedrawTR");
  a.AggiornaComandi = nota("AggiornaComandi");
  a.SelezionaPagina = [&r](int k) { r.chiamate.push_back("Pagina" + std::to_string(k)); };
  a.GestioneTabDestro = [&r](bool b) { r.tabDestro.push_back(b); };
  a.RiempiCombinazioni = [&r](const std::vector<std::string>& n) {
    r.combinazioni = n;
    r.combinazioniRiempite = true;
  };
  return a;
}

// Puts one dimensioned typology in slot 1. With archivio set there is also one product in slot 1;
// otherwise the archive stays as Progetto builds it, which page 4 treats as empty.
Progetto ProgettoConTipologia(bool archivio) {
  Progetto p;
  p.TerreRinforzate.resize(2);
  DimensionaNuovaTipologia(p.TerreRinforzate[1]);
  if (archivio) p.ArchivioRinforzi.resize(2);
  return p;
}

// Leaving a page has no event of its own: entering page k first applies page k-1, then loads k.
// Page 4, for example, applies the water table of page 3 before it loads the reinforcements. Pages
// 0, 8 and 9 apply nothing, and AggiornaComandi closes the sequence in every row.
TEST(CambioPaginaTR, EachPageAppliesThePreviousOneAndLoadsItsOwn) {
  struct Caso {
    int k;
    std::vector<std::string> chiamate;
    int16_t scheda;
    std::vector<bool> tab;
  };
  const std::vector<Caso> casi = {
      {0, {"AggiornaComandi"}, 0, {false}},
      {1, {"ApplicaGenerale", "CaricaGeometria", "RedrawTR", "AggiornaComandi"}, 1, {false}},
      {2, {"ApplicaGeometria", "AggiornaComandi"}, 0, {false}},
      {3, {"ApplicaSovraccarichi", "AggiornaComandi"}, 3, {false}},
      {4, {"ApplicaFalda", "CaricaRinforzi", "RedrawTR", "AggiornaComandi"}, 0, {false}},
      {5, {"ApplicaRinforzi", "AggiornaComandi"}, 0, {false}},
      {6, {"ApplicaTerreni", "CaricaFattoriSicurezza", "AggiornaComandi"}, 0, {false}},
      {7,
       {"ApplicaFattoriSicurezza", "RigeneraCombinazioni", "CaricaCombinazioni", "AggiornaComandi"},
       0,
       {false}},
      {8, {"AggiornaComandi"}, 0, {false, true}},
      {9, {"AggiornaComandi"}, 0, {false}},
  };
  // SchedaAttivaTR starts at 3 and RinforzoEvidenziato at 4, so an expected 0 proves that the page
  // change reset the value instead of leaving it untouched.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.k);
    Progetto p = ProgettoConTipologia(true);
    VariabiliFinestraTR v;
    v.TipologiaCorrente = 1;
    v.RinforzoEvidenziato = 4;
    ImpostazioniDisegnoTR imp;
    imp.SchedaAttivaTR = 3;
    Registro r;
    CambioPaginaTR(c.k, p, v, imp, AgganciRegistrati(r));
    EXPECT_EQ(r.chiamate, c.chiamate);
    EXPECT_EQ(imp.SchedaAttivaTR, c.scheda);
    EXPECT_EQ(r.tabDestro, c.tab);
    EXPECT_EQ(v.RinforzoEvidenziato, 0);
  }
}

// With no product to choose from, page 4 opens the archive editor right after applying the
// previous page, refreshes the list and selects page 0. The rest of the page 4 sequence still runs
// afterwards. The selection hook just records here, so it does not start a second page change.
TEST(CambioPaginaTR, AnEmptyArchiveOpensTheEditorAndEndsOnTheGeneralPage) {
  Progetto p = ProgettoConTipologia(false);
  VariabiliFinestraTR v;
  v.TipologiaCorrente = 1;
  ImpostazioniDisegnoTR imp;
  Registro r;
  CambioPaginaTR(4, p, v, imp, AgganciRegistrati(r));
  EXPECT_EQ(r.chiamate,
            (std::vector<std::string>{"ApplicaFalda", "EditorArchivio", "CaricaElencoRinforzi",
                                      "Pagina0", "CaricaRinforzi", "RedrawTR", "AggiornaComandi"}));
}

// Covers two kinds of failing hook: one that throws and one that is an empty std::function.
// Neither may escape from CambioPaginaTR, and the redraw, the command update and the active tab
// must still follow.
TEST(CambioPaginaTR, AFailingStepDoesNotStopTheRest) {
  Progetto p = ProgettoConTipologia(true);
  VariabiliFinestraTR v;
  ImpostazioniDisegnoTR imp;
  Registro r;
  AgganciPagineTR a = AgganciRegistrati(r);
  a.ApplicaGenerale = [] { throw std::runtime_error("rotto"); };
  a.CaricaGeometria = {};
  CambioPaginaTR(1, p, v, imp, a);
  EXPECT_EQ(r.chiamate, (std::vector<std::string>{"RedrawTR", "AggiornaComandi"}));
  EXPECT_EQ(imp.SchedaAttivaTR, 1);
}

TEST(CambioPaginaTR, ResultsListTheCombinations) {
  Progetto p = ProgettoConTipologia(true);
  VariabiliFinestraTR v;
  v.TipologiaCorrente = 1;
  ImpostazioniDisegnoTR imp;
  {
    // The typology has no combination beyond slot 0 yet. The hook must be called even so, with an
    // empty list.
    Registro r;
    CambioPaginaTR(8, p, v, imp, AgganciRegistrati(r));
    EXPECT_TRUE(r.combinazioniRiempite);
    EXPECT_TRUE(r.combinazioni.empty());
    EXPECT_EQ(r.tabDestro, (std::vector<bool>{false, true}));
  }
  auto& c = p.TerreRinforzate[1].Combinazioni;
  // Three slots give two names, because slot 0 is skipped.
  c.resize(3);
  c[1].Nome = "A1";
  c[2].Nome = "SLV";
  Registro r;
  CambioPaginaTR(8, p, v, imp, AgganciRegistrati(r));
  EXPECT_EQ(r.combinazioni, (std::vector<std::string>{"A1", "SLV"}));
}

// An unknown tag gives no page instead of falling back to page 0, which is a valid result. Ribbon
// tabs 0 and 1 leave the page alone, while 2 and 3 both lead to page 7.
TEST(PagineTR, RibbonTagsAndTabs) {
  EXPECT_EQ(PaginaDelTagTR(442), 0);
  EXPECT_EQ(PaginaDelTagTR(2137), 8);
  EXPECT_EQ(PaginaDelTagTR(1234), std::nullopt);
  const std::map<int, std::optional<int>> schede = {
      {0, std::nullopt}, {1, std::nullopt}, {2, 7}, {3, 7}};
  for (const auto& [s, pagina] : schede) EXPECT_EQ(PaginaPerSchedaRibbonTR(s), pagina) << s;
}

// A typology without a code gets a generated caption ending in its slot number, so slot 2 becomes
// \"...2\" even though it is the second of three. Slot 0 yields no caption.
TEST_F(ConTestiTR, CaptionsWithAnEmptyCode) {
  std::vector<ReinforcedEarthTypology> l(4);
  l[1].Codice = "Muro A";
  l[3].Codice = "Muro C";
  EXPECT_EQ(DidascalieTabTR(l),
            (std::vector<std::string>{"Muro A", TestoLingua(390, "") + "...2", "Muro C"}));
  EXPECT_TRUE(DidascalieTabTR(std::vector<ReinforcedEarthTypology>(1)).empty());
}

// ---- validation and new typology ----

ReinforcedEarthTypology TipologiaCompleta() {
  ReinforcedEarthTypology t;
  DimensionaNuovaTipologia(t);
  // Gives what validation asks for: vertices, one layer in slot 1, and a unit weight and friction
  // angle above zero for both soils. Tests start from this and break one thing at a time.
  t.Vertici.resize(3);
  t.Rinforzi.resize(2);
  for (SoilTR* s : {&t.TerrenoRinforzato, &t.TerrenoRiempimento}) {
    s->PesoVolume = 1.9f;
    s->Attrito = 30.0f;
  }
  return t;
}

// The message is a heading with the typology number, followed by one line per fault in a fixed
// order: vertices (2083), the two soils (2082), then layers (2081). A complete typology gives an
// empty string.
TEST_F(ConTestiTR, TypologyErrorListsWhatIsMissingInOrder) {
  const std::string testa = TestoLingua(831, "") + " 1 " + TestoLingua(832, "") + "\n";
  const std::string l2081 = TestoLingua(2081, "") + "\n", l2082 = TestoLingua(2082, "") + "\n",
                    l2083 = TestoLingua(2083, "") + "\n";
  // If the texts were not loaded, the expected lines would shrink to bare newlines and the cases
  // could no longer tell one fault from another.
  ASSERT_FALSE(TestoLingua(2081, "").empty());
  struct Caso {
    const char* nome;
    std::function<void(ReinforcedEarthTypology&)> guasto;
    std::string messaggio;
  };
  const std::vector<Caso> casi = {
      {"completa", [](ReinforcedEarthTypology&) {}, ""},
      {"senza rinforzi", [](ReinforcedEarthTypology& t) { t.Rinforzi.resize(1); }, testa + l2081},
      {"tre mancanze",
       [](ReinforcedEarthTypology& t) {
         t.Vertici.clear();
         t.TerrenoRiempimento.PesoVolume = 0;
         t.TerrenoRinforzato.Attrito = 0;
       },
       testa + l2083 + l2082 + l2082},
      {"tutto vuoto", [](ReinforcedEarthTypology& t) { t = ReinforcedEarthTypology{}; },
       testa + l2083 + l2082 + l2082 + l2081},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::vector<ReinforcedEarthTypology> l(2);
    l[1] = TipologiaCompleta();
    c.guasto(l[1]);
    // The counts below belong to this case alone only if earlier messages are dropped first.
    risposte.messaggi.clear();
    EXPECT_EQ(MessaggioErroreTipologia(l, 1), c.messaggio);
    // The flag decides whether the message is shown; the return value is the same either way. The
    // count must therefore stay at 1 after the second call with false.
    EXPECT_EQ(ErroreTipologia(l, 1, true), c.messaggio.empty() ? 0 : -1);
    EXPECT_EQ(risposte.messaggi.size(), c.messaggio.empty() ? 0u : 1u);
    EXPECT_EQ(ErroreTipologia(l, 1, false), c.messaggio.empty() ? 0 : -1);
    EXPECT_EQ(risposte.messaggi.size(), c.messaggio.empty() ? 0u : 1u);
  }
  // Index 0 passes although its slot holds a default typology, which fails when it sits in slot 1,
  // as the last case above shows.
  std::vector<ReinforcedEarthTypology> vuota(1);
  EXPECT_EQ(ErroreTipologia(vuota, 0, true), 0);
  EXPECT_EQ(ErroreTipologia(vuota, 3, false), -1);  // a missing typology counts as empty
}

// Both existing typologies are faulty, but the check stops at number 1 and shows one message. The
// refusal returns 0 and leaves the list, the current typology and the modified flag as they were.
TEST_F(ConTestiTR, NewTypologyStopsAtTheFirstInvalidOne) {
  Progetto p;
  p.TerreRinforzate.resize(3);
  p.TerreRinforzate[1] = TipologiaCompleta();
  p.TerreRinforzate[1].Rinforzi.resize(1);
  p.TerreRinforzate[2] = ReinforcedEarthTypology{};
  VariabiliFinestraTR v;
  v.TipologiaCorrente = 2;
  EXPECT_EQ(NuovaTipologiaTR(p, v, 1.0f, 1.0f), 0);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  // The heading puts the typology number between two spaces, so this finds number 1 and not the 2
  // of the other faulty typology.
  EXPECT_NE(risposte.messaggi[0].find(" 1 "), std::string::npos);
  EXPECT_EQ(p.TerreRinforzate.size(), 3u);
  EXPECT_EQ(v.TipologiaCorrente, 2);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
}

// On success the return value is the slot of the new typology, 2 here, which also becomes the
// current one. The project is marked as modified and the existing typology is kept.
TEST_F(ConTestiTR, NewTypologyWithTheDefaultValues) {
  Progetto p;
  p.TerreRinforzate.resize(2);
  p.TerreRinforzate[1] = TipologiaCompleta();
  p.TerreRinforzate[1].Codice = "Muro 1";
  VariabiliFinestraTR v;
  v.TipologiaCorrente = 1;
  ASSERT_EQ(NuovaTipologiaTR(p, v, 1.0f, 1.0f), 2);
  EXPECT_TRUE(risposte.messaggi.empty());
  EXPECT_EQ(v.TipologiaCorrente, 2);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  ASSERT_EQ(p.TerreRinforzate.size(), 3u);
  EXPECT_EQ(p.TerreRinforzate[1].Codice, "Muro 1");
  // The expected defaults are built with the same two steps, dimension and then initialise, so the
  // test follows the defaults if they change instead of repeating their numbers.
  std::vector<ReinforcedEarthTypology> attesa(3);
  DimensionaNuovaTipologia(attesa[2]);
  InitTiplogia(attesa, 2, 1.0f, 1.0f);
  const ReinforcedEarthTypology& t = p.TerreRinforzate[2];
  EXPECT_EQ(t.Codice, TestoLingua(390, "") + "...2");
  EXPECT_EQ(t.Codice, attesa[2].Codice);
  EXPECT_EQ(t.TerrenoRinforzato.PesoVolume, attesa[2].TerrenoRinforzato.PesoVolume);
  EXPECT_EQ(t.FsScorrimento, attesa[2].FsScorrimento);
  // An upper bound of 0 means that just the placeholder slot exists, so the new typology starts
  // without vertices.
  EXPECT_EQ(UBound(t.Vertici), 0);
  EXPECT_EQ(t.AltezzaTesti.size(), 2u);
  ASSERT_EQ(t.Combinazioni.size(), 1u);
  EXPECT_EQ(t.Combinazioni[0].Rinforzi.size(), 1u);
}

TEST_F(ConTestiTR, TheHundredthTypologyIsRefused) {
  Progetto p;
  // Slot 0 plus kMassimoTipologieTR typologies fills the list exactly. They are complete, so the
  // refusal comes from the limit and not from validation.
  p.TerreRinforzate.assign(kMassimoTipologieTR + 1, TipologiaCompleta());
  VariabiliFinestraTR v;
  v.TipologiaCorrente = 5;
  EXPECT_EQ(NuovaTipologiaTR(p, v, 1.0f, 1.0f), 0);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(99100, ""));
  EXPECT_EQ(p.TerreRinforzate.size(), static_cast<std::size_t>(kMassimoTipologieTR + 1));
  EXPECT_EQ(v.TipologiaCorrente, 5);
}

// Spaces and tabs are cut at both ends while the inner space stays. Blank input becomes an empty
// code.
TEST(PagineTR, CodeWithoutSpaces) {
  EXPECT_EQ(CodiceDigitatoTR("  Muro 3 \t"), "Muro 3");
  EXPECT_EQ(CodiceDigitatoTR("   "), "");
}

// ---- general data page ----

PaginaGeneraleTR Pagina(int normativa, const char* kh) {
  PaginaGeneraleTR g;
  g.Codice = "C1";
  g.Descrizione = "Muro";
  g.Normativa = normativa;
  g.TipoOpera = 1;
  g.TipoCalcolo = 1;
  g.Kh = kh;
  // One value uses a point and the next a comma, so each save checks that both separators are
  // read.
  g.Kv = "0.05";
  g.Khi = "0,1";
  g.EffettiInerziali = true;
  return g;
}

// The safety factors follow the chosen standard. Changing it replaces them with that standard's
// defaults: going from 6 to 0 turns 1.4 into 1.3. Keeping it leaves the typed values, except those
// at zero or below: with standard 6, 0 becomes 1.0 and -1 becomes 1.1. A Kh above 0.8 shows a
// message but is still stored, and text that is not a number reads as 0.
TEST_F(ConTestiTR, SaveGeneralTable) {
  struct Caso {
    const char* nome;
    int16_t normativaSalvata;
    FattoriNormativaTR prima;
    int normativa;
    const char* kh;
    FattoriNormativaTR dopo;
    float khAtteso;
    bool messaggio;
  };
  const FattoriNormativaTR digitati{1.4f, 1.6f, 2.5f, 1.2f};
  const std::vector<Caso> casi = {
      {"kh 0.8 senza messaggio", 0, digitati, 0, "0.8", digitati, 0.8f, false},
      {"kh 0.81 con messaggio", 0, digitati, 0, "0,81", digitati, 0.81f, true},
      {"norma invariata tiene i fattori", 6, digitati, 6, "0.15", digitati, 0.15f, false},
      {"norma 0 cambiata", 6, digitati, 0, "0.15", {1.3f, 1.5f, 2.0f, 1.3f}, 0.15f, false},
      {"norma 6 cambiata", 0, digitati, 6, "0,15", {1.0f, 1.0f, 1.0f, 1.1f}, 0.15f, false},
      {"un fattore 0",
       6,
       {1.4f, 0.0f, 2.5f, -1.0f},
       6,
       "abc",
       {1.4f, 1.0f, 2.5f, 1.1f},
       0.0f,
       false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ReinforcedEarthTypology t;
    t.Normativa = c.normativaSalvata;
    t.FsScorrimento = c.prima.Scorrimento;
    t.FsRibaltamento = c.prima.Ribaltamento;
    t.FsCaricoLimite = c.prima.CaricoLimite;
    t.FsStabilitaGlobale = c.prima.StabilitaGlobale;
    risposte.messaggi.clear();
    // The result tells whether the typology changed. It is true here, and false when the identical
    // page is saved a second time at the end of the loop.
    EXPECT_TRUE(SalvaGeneraleTR(Pagina(c.normativa, c.kh), t));
    EXPECT_FLOAT_EQ(t.Kh, c.khAtteso);
    EXPECT_EQ(risposte.messaggi.size(), c.messaggio ? 1u : 0u);
    if (c.messaggio) {
      EXPECT_EQ(risposte.messaggi[0], TestoLingua(30875, ""));
    }
    EXPECT_FLOAT_EQ(t.FsScorrimento, c.dopo.Scorrimento);
    EXPECT_FLOAT_EQ(t.FsRibaltamento, c.dopo.Ribaltamento);
    EXPECT_FLOAT_EQ(t.FsCaricoLimite, c.dopo.CaricoLimite);
    EXPECT_FLOAT_EQ(t.FsStabilitaGlobale, c.dopo.StabilitaGlobale);
    EXPECT_EQ(t.Normativa, c.normativa);
    EXPECT_EQ(t.Codice, "C1");
    EXPECT_EQ(t.TipoOpera, 1);
    EXPECT_EQ(t.TipoCalcolo, 1);
    EXPECT_FLOAT_EQ(t.Kv, 0.05f);
    EXPECT_FLOAT_EQ(t.Khi, 0.1f);
    EXPECT_EQ(t.EffettiInerziali, kVero);
    EXPECT_FALSE(SalvaGeneraleTR(Pagina(c.normativa, c.kh), t)) << "the same page again";
  }
}

TEST(PagineTR, GeneralLoadFromTheModelAndWorkType) {
  struct Caso {
    float kh, kv;
    int16_t tipoOpera;
    const char* khMostrato;
    const char* kvMostrato;
    int tipoOperaPagina;
  };
  const std::vector<Caso> casi = {
      {0.0f, 0.0f, 2, "0,1", "0,05", 2},
      {-0.2f, 0.03f, 0, "0,1", "0,03", 0},
      {0.25f, 0.12f, 3, "0,25", "0,12", 1},  // kind 3 keeps the page's previous entry
  };
  for (const Caso& c : casi) {
    ReinforcedEarthTypology t;
    t.Kh = c.kh;
    t.Kv = c.kv;
    t.TipoOpera = c.tipoOpera;
    t.Khi = 0.5f;
    t.EffettiInerziali = kVero;
    PaginaGeneraleTR g;
    g.TipoOpera = 1;
    CaricaGeneraleTR(t, 0.1f, 0.05f, ',', g);
    EXPECT_EQ(g.Kh, c.khMostrato);
    EXPECT_EQ(g.Kv, c.kvMostrato);
    EXPECT_EQ(g.TipoOpera, c.tipoOperaPagina);
    EXPECT_EQ(t.TipoOpera, c.tipoOpera);
    // Loading also writes to the model: after a default is shown, t.Kh holds it too, so the page
    // and the typology agree.
    EXPECT_FLOAT_EQ(t.Kh, static_cast<float>(ValoreNumerico(c.khMostrato)));
    EXPECT_EQ(g.Khi, "0,5");
    EXPECT_TRUE(g.EffettiInerziali);
  }
}

// The preparation step sets the work type to 2 on a fresh record but respects a 1 that is already
// there.
TEST(PagineTR, SeismicButtonTakesTheReferenceLimitState) {
  RecordParametriSismiciSito s;
  PreparaParametriSismiciTR(s);
  EXPECT_EQ(s.TipoOperaSismica, 2);
  s.TipoOperaSismica = 1;
  PreparaParametriSismiciTR(s);
  EXPECT_EQ(s.TipoOperaSismica, 1);

  // The reference state counts from 0 and the array from 1, so state 3 reads entry 4. The texts
  // are rounded to four decimals, which turns 0.123456 into 0,1235.
  s.StatiLimite[4].StatiLimiteKh = 0.123456;
  s.StatiLimite[4].StatiLimiteKv = 0.5;
  s.StatiLimite[4].StatiLimiteAmax = 2.75;
  s.StatoLimiteRiferimento = 3;
  std::string kh = "x", kv = "y";
  EXPECT_TRUE(RiprendiParametriSismiciTR(s, ',', kh, kv));
  EXPECT_EQ(kh, "0,1235");
  EXPECT_EQ(kv, "0,5");
  EXPECT_DOUBLE_EQ(s.AmaxRiferimento, 2.75);
  // These values lie just outside the accepted states. The call must return false and leave the
  // caller's text alone, which the placeholder x makes visible.
  for (int16_t r : {-1, 4}) {
    s.StatoLimiteRiferimento = r;
    kh = "x";
    EXPECT_FALSE(RiprendiParametriSismiciTR(s, ',', kh, kv));
    EXPECT_EQ(kh, "x");
  }
}

TEST(PagineTR, InfoAndTextHeight) {
  EXPECT_EQ(TestoInfoTipoCalcoloTR(0), 2151);
  EXPECT_EQ(TestoInfoTipoCalcoloTR(1), 2152);
  EXPECT_EQ(TestoInfoTipoCalcoloTR(2), std::nullopt);

  // A height of zero is shown as 0.2 without changing the stored value. When the vector is too
  // short, it is resized to two slots and 0.2 is stored as well.
  ReinforcedEarthTypology t;
  t.AltezzaTesti = {0.0f, 0.0f};
  EXPECT_FLOAT_EQ(AltezzaTestiMostrataTR(t), 0.2f);
  EXPECT_FLOAT_EQ(t.AltezzaTesti[1], 0.0f);
  t.AltezzaTesti[1] = 0.35f;
  EXPECT_FLOAT_EQ(AltezzaTestiMostrataTR(t), 0.35f);
  t.AltezzaTesti.clear();
  EXPECT_FLOAT_EQ(AltezzaTestiMostrataTR(t), 0.2f);
  ASSERT_EQ(t.AltezzaTesti.size(), 2u);
  EXPECT_FLOAT_EQ(t.AltezzaTesti[1], 0.2f);
}

// Each load hook runs under its own protection, so the one that throws does not keep the seven
// others from running. No apply hook may run, because filling the boxes must not write back to the
// model; the name \"mai\" would show up in the list if one did.
TEST(PagineTR, FillsTheTextBoxesInOrderAndEachOnItsOwn) {
  std::vector<ReinforcedEarthTypology> l(2);
  std::vector<std::string> ordine;
  AgganciPagineTR a;
  auto nota = [&ordine](const char* n) { return [&ordine, n] { ordine.push_back(n); }; };
  a.CaricaGenerale = [] { throw std::runtime_error("guasto"); };
  a.CaricaGeometria = nota("Geometria");
  a.CaricaFalda = nota("Falda");
  a.CaricaGenerazioneAutomatica = nota("Generazione");
  a.CaricaRinforzi = nota("Rinforzi");
  a.CaricaTerreni = nota("Terreni");
  a.CaricaFattoriSicurezza = nota("Fattori");
  a.CaricaSovraccarichi = nota("Sovraccarichi");
  a.ApplicaGenerale = nota("mai");
  // The result is the text height to show, the same 0.2 default that AltezzaTestiMostrataTR gives.
  EXPECT_EQ(RiempiTextboxTR(l, 1, a), 0.2f);
  EXPECT_EQ(ordine, (std::vector<std::string>{"Geometria", "Falda", "Generazione", "Rinforzi",
                                              "Terreni", "Fattori", "Sovraccarichi"}));
  ordine.clear();
  // Slot 2 lies past the end of a list of size 2, so there is no height and no hook is called.
  EXPECT_EQ(RiempiTextboxTR(l, 2, a), std::nullopt);
  EXPECT_TRUE(ordine.empty());
}

// ---- grid keys ----

// A grid of `righe` rows and `colonne` columns with rows 1..n numbered and "rN cC" in the data.
TestiGriglia Griglia(int righe, int colonne, int n) {
  // The indexing below is unchecked, so n must be less than righe and colonne at least 2. Row 0 is
  // the heading row, and column 0 stays empty.
  TestiGriglia g(static_cast<std::size_t>(righe),
                 std::vector<std::string>(static_cast<std::size_t>(colonne)));
  g[0][1] = "Nr.";
  for (int r = 1; r <= n; ++r) {
    g[r][1] = std::to_string(r);
    for (int c = 2; c < colonne; ++c) g[r][c] = "r" + std::to_string(r) + "c" + std::to_string(c);
  }
  return g;
}

// Starts at row 1, so the heading is not part of the result.
std::vector<std::string> Colonna(const TestiGriglia& g, int c) {
  std::vector<std::string> v;
  for (std::size_t r = 1; r < g.size(); ++r) v.push_back(g[r][static_cast<std::size_t>(c)]);
  return v;
}

// The selection lists the anchor row and column, then the opposite corner, which may lie above or
// to the left. Delete (46) within one column clears just the anchor cell; across the full width it
// removes the rows, closes the gap and renumbers. Insert (45) adds as many blank rows as are
// selected: rows 2 to 3 push old row 2 down to row 4. Below the filled block the new rows join its
// end, and rows pushed past the last one are lost.
TEST(TastoGriglia, DeleteInsertAndEnter) {
  struct Caso {
    const char* nome;
    int n, tasto;
    SelezioneGriglia s;
    std::vector<std::string> numeri, dati;
  };
  const std::vector<Caso> casi = {
      {"Canc su una cella",
       5,
       46,
       {3, 2, 3, 2},
       {"1", "2", "3", "4", "5", "", ""},
       {"r1c2", "r2c2", "", "r4c2", "r5c2", "", ""}},
      {"Canc sul numero",
       5,
       46,
       {2, 1, 4, 1},
       {"1", "", "3", "4", "5", "", ""},
       {"r1c2", "r2c2", "r3c2", "r4c2", "r5c2", "", ""}},
      {"Canc righe 2-3",
       5,
       46,
       {3, 3, 2, 1},
       {"1", "2", "3", "", "", "", ""},
       {"r1c2", "r4c2", "r5c2", "", "", "", ""}},
      {"Ins due righe a 2",
       3,
       45,
       {2, 2, 3, 2},
       {"1", "2", "3", "4", "5", "", ""},
       {"r1c2", "", "", "r2c2", "r3c2", "", ""}},
      {"Ins sotto il blocco",
       2,
       45,
       {4, 2, 5, 3},
       {"1", "2", "3", "4", "", "", ""},
       {"r1c2", "r2c2", "", "", "", "", ""}},
      {"Ins oltre l'ultima riga",
       7,
       45,
       {6, 1, 7, 1},
       {"1", "2", "3", "4", "5", "6", "7"},
       {"r1c2", "r2c2", "r3c2", "r4c2", "r5c2", "", ""}},
      {"altro tasto",
       3,
       65,
       {2, 2, 3, 3},
       {"1", "2", "3", "", "", "", ""},
       {"r1c2", "r2c2", "r3c2", "", "", "", ""}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Eight rows and four columns leave seven data rows, with the number in column 1 and the data
    // in columns 2 and 3.
    TestiGriglia g = Griglia(8, 4, c.n);
    SelezioneGriglia s = c.s;
    TastoGriglia(g, c.tasto, s);
    EXPECT_EQ(Colonna(g, 1), c.numeri);
    EXPECT_EQ(Colonna(g, 2), c.dati);
    EXPECT_EQ(g[0][1], "Nr.");
  }

  // Enter moves one cell to the right and wraps from the last column to column 1 of the next row.
  // It stays put in the last cell and in column 0. It returns false because the texts are
  // untouched.
  const std::vector<std::pair<SelezioneGriglia, std::pair<int, int>>> invio = {
      {{2, 1, 2, 1}, {2, 2}},
      {{2, 2, 2, 2}, {2, 3}},
      {{2, 3, 2, 3}, {3, 1}},
      {{7, 3, 7, 3}, {7, 3}},
      {{2, 0, 2, 0}, {2, 0}}};
  for (const auto& [s0, atteso] : invio) {
    TestiGriglia g = Griglia(8, 4, 3);
    const TestiGriglia prima = g;
    SelezioneGriglia s = s0;
    EXPECT_FALSE(TastoGriglia(g, 13, s));
    EXPECT_EQ(std::pair(s.Row, s.Col), atteso);
    EXPECT_EQ(g, prima);
  }

  // A grid without rows has nothing to index, so both editing keys must return before touching a
  // cell.
  TestiGriglia vuota;
  SelezioneGriglia s;
  EXPECT_FALSE(TastoGriglia(vuota, 46, s));
  EXPECT_FALSE(TastoGriglia(vuota, 45, s));
}

// A row counts as filled even if its cells hold just a space. The cases with 5 use every data row
// of the grid, so the count must also stop at the last row by itself.
TEST(TastoGriglia, CellsWithASpaceCountAsFilled) {
  TestiGriglia g = Griglia(6, 3, 0);
  for (std::size_t r = 1; r < g.size(); ++r) g[r] = {" ", " ", " "};
  EXPECT_EQ(RigheCompilate(g), 5);
  EXPECT_EQ(RigheCompilate(Griglia(6, 3, 2)), 2);
  EXPECT_EQ(RigheCompilate(Griglia(6, 3, 5)), 5);
}

// A single cell is widened to the whole grid, headings included: 8 rows by 4 columns gives corners
// 0,0 and 7,3. A block spanning several columns is copied as selected.
TEST(TastoGriglia, CopyingAColumnTakesTheWholeGrid) {
  const SelezioneGriglia cella{3, 2, 3, 2};
  const SelezioneGriglia tutta = SelezioneDaCopiare(cella, 8, 4);
  EXPECT_EQ(std::tuple(tutta.Row, tutta.Col, tutta.RowSel, tutta.ColSel), std::tuple(0, 0, 7, 3));
  const SelezioneGriglia blocco{2, 2, 4, 3};
  const SelezioneGriglia b = SelezioneDaCopiare(blocco, 8, 4);
  EXPECT_EQ(std::tuple(b.Row, b.Col, b.RowSel, b.ColSel), std::tuple(2, 2, 4, 3));
}

// ---- unit headers ----

TEST_F(ConTestiTR, HeadingsInMetresAndFeet) {
  // The labels carry a leading space, which headings must drop to give \"(m)\" and not \"( m)\".
  // LabelResistenzatraBlocchi does keep it, so trimming has to work on a copy and leave the shared
  // labels as they are.
  UnitaVisualizzazione u = test::UnitaMetri();
  u.EtichettaLunghezze = " m";
  u.EtichettaPesi = " kN/m³";
  u.EtichettaPressioni = "kN/m²";
  u.EtichettaForze = " kN";
  const UnitaVisualizzazione copia = u;
  IntestazioniTR h = IntestazioniGriglieTR(u, 1);
  EXPECT_EQ(h.Fg2.Colonne[2].Intestazione, "x\r\n(m)");
  EXPECT_FALSE(h.Fg2.Colonne[4].Nascosta);
  EXPECT_EQ(h.FGCarichi.Colonne[7].Intestazione, "Q\r\n(kN/m²)");
  // This unit is built from two labels, force over length, with both trimmed before they are
  // joined.
  EXPECT_EQ(h.Fgout.Colonne[13].Intestazione, TestoLingua(2110, "") + "\r\n(kN/m)");
  EXPECT_EQ(h.Fgout.Colonne[12].Intestazione, TestoLingua(30977, "") + "\r\n(kN)");
  EXPECT_EQ(h.Fgout.Colonne[0].LarghezzaTwip, 1072);
  EXPECT_EQ(h.Fg3.Colonne[10].Intestazione, "Id");
  EXPECT_EQ(h.LblGeometriaPianoPosaProf, "m");
  EXPECT_EQ(h.LabelResistenzatraBlocchi, " kN");
  EXPECT_EQ(h.FrameGenerazioneAutomatica, TestoLingua(2068, "") + " (m)");
  // The shared labels stay as computed.
  EXPECT_EQ(u.EtichettaLunghezze, copia.EtichettaLunghezze);
  EXPECT_EQ(u.EtichettaForze, copia.EtichettaForze);

  // Only the length label changes, so the headings must be rebuilt from the labels passed in. The
  // second argument, 9 instead of 1, hides column 4 of Fg2 but does not remove it, so the grid
  // still has five columns.
  u.EtichettaLunghezze = " ft";
  h = IntestazioniGriglieTR(u, 9);
  EXPECT_EQ(h.Fg3.Colonne[2].Intestazione, "x\r\n(ft)");
  EXPECT_EQ(h.FGFalda.Colonne[3].Intestazione, "y\r\n(ft)");
  EXPECT_EQ(h.FrameGenerazioneAutomatica, TestoLingua(2068, "") + " (ft)");
  EXPECT_TRUE(h.Fg2.Colonne[4].Nascosta);
  EXPECT_EQ(h.Fg2.Colonne.size(), 5u);
  EXPECT_EQ(h.FGCarichi.Colonne.size(), 9u);
  EXPECT_EQ(h.FGFalda.Colonne.size(), 4u);
  EXPECT_EQ(h.Fg3.Colonne.size(), 11u);
  EXPECT_EQ(h.Fgout.Colonne.size(), 15u);
  EXPECT_FALSE(h.Fgout.Modificabile);
}

}  // namespace
}  // namespace vardo

/*
 * Checks the path of a computed surface: slice state and method outputs become a record in display
 * units, records are stored one by one or collected under a limit, and the list is then read to
 * pick the critical surface, colour the surfaces and choose the visible ones. Surface lists count
 * from 1 with a placeholder at element 0, so UBound is the number of surfaces. A surface without a
 * valid factor stays in the list but cannot be critical. Sorting of search results, map classes,
 * the circle text and the search for a grid node are checked on their own.
 */
#include "engine/superfici.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/visualizza_ricerca.h"

namespace vardo {
namespace {

// A working state of two slices with known values, and the methods' outputs.
struct DueConci {
  StatoLavoro s;
  UsciteConci u;
  // Both parts are sized before any value is set, because the assignments below write by index and
  // do not grow the arrays.
  DueConci() {
    s.Dimensiona(2, 1, 0, 0, 0);
    u.Dimensiona(2);
    s.FsCorrente = 1.25f;
    s.XcMigliore = 20;
    s.YcMigliore = 40;
    s.RcMigliore = 30;
    s.XIntersezioniProfilo[1] = 2;
    s.YIntersezioniProfilo[1] = 1;
    s.XIntersezioniProfilo[2] = 22;
    s.YIntersezioniProfilo[2] = 11;
    // Two slices have three sides: x is 2, 12 and 22, the ground 1, 6 and 11, the surface 1, -1
    // and 1.
    for (int i = 0; i <= 2; ++i) {
      s.XLatiConci[i] = 2.0f + 10.0f * i;
      s.YProfiloLatiConci[i] = 1.0f + 5.0f * i;
      s.YSuperficieLatiConci[i] = 1.0f - 2.0f * i * (2 - i);
    }
    for (int i = 1; i <= 2; ++i) {
      s.LarghezzaConci[i] = 10;
      s.XMezzeriaConci[i] = 7.0f + 10.0f * (i - 1);
      s.YProfiloMezzeriaConci[i] = 4;
      s.YBaseMezzeriaConci[i] = 0;
      s.AlfaConci[i] = 0.5f;
      // The base is the width measured along the slope, 10 / cos 0.5 or about 11.4; the expected
      // stresses are forces divided by this length.
      s.LunghezzaBaseConci[i] = 10.0f / std::cos(0.5f);
      s.PesoConci[i] = 50;
      s.CoesioneBaseConci[i] = 2;
      s.AttritoBaseConci[i] = 0.5f;
      s.PressioneNeutraConci[i] = 1;
      u.ForzaNormaleBase[i] = 40;
      u.ForzaTangenzialeBase[i] = 20;
      u.ResistenzaDisponibileConci[i] = 30;
      // These forces act on the right side of slice i, so E is 5 and then 10; the left force of
      // slice 2 is the one stored for slice 1.
      u.ForzaNormaleInterconcio[i] = 5.0f * i;
      u.ForzaTaglioInterconcio[i] = 1.0f * i;
    }
    // Element 0 is the placeholder, so the one pile sits at index 1 with force 8 and thickness 6.
    s.RisultatiPaliSuperficie.assign(2, RecordPaloSuperficie{});
    s.RisultatiPaliSuperficie[1] = {8, 6};
    u.LambdaInterconcio = 0.3f;
  }
};

TEST(MemorizzaSuperficie, FillsInDisplayUnitsThenAppendsAndOverwrites) {
  DueConci d;
  // Internal values are divided by these factors to get display units: 2 for lengths, 4 for
  // stresses and 10 for forces. They differ from each other so that a value converted with the
  // wrong one shows up.
  const FattoriUnita f{2.0f, 1.0f, 4.0f, 10.0f};
  const OrigineSuperficie o{d.s, d.u, f, true};
  Progetto p;
  RecordSuperficie lavoro;
  int16_t indice = 0;
  // Filling writes only to the working record, from the state behind o. The centre x of 20 becomes
  // 10 and the exit x of 22 becomes 11, while the safety factor has no unit and stays 1.25.
  ASSERT_TRUE(MemorizzaSuperficie(kMemorizzaRiempi, indice, kFalso, {}, o, lavoro, p));
  EXPECT_EQ(lavoro.Fs, 1.25f);
  EXPECT_EQ(lavoro.Xc, 10.0f);
  EXPECT_EQ(lavoro.R, 15.0f);
  EXPECT_EQ(lavoro.XUscita, 11.0f);
  EXPECT_EQ(lavoro.Lambda, 0.3f);
  ASSERT_EQ(UBound(lavoro.Conci), 2);
  const RecordConcio& c = lavoro.Conci[2];
  EXPECT_FLOAT_EQ(c.XLato, 11.0f);  // 22 / 2
  EXPECT_FLOAT_EQ(c.XLatoCerchio, c.XLato);
  EXPECT_FLOAT_EQ(c.YMezzeria, 1.0f);  // (4 + 0) / 2 / 2
  EXPECT_FLOAT_EQ(c.Peso, 10.0f);      // 50 × 2 / 10: per display unit of width
  EXPECT_FLOAT_EQ(c.C, 0.5f);          // 2 / 4
  EXPECT_NEAR(c.Alfa, 28.6479, 1e-3);
  // The force is spread over the base before the stress factor is applied: 40 / 11.4 / 4 is about
  // 0.878.
  EXPECT_NEAR(c.TensioneNormale, 40 / (10 / std::cos(0.5)) / 4, 1e-5);
  EXPECT_NEAR(c.ResistenzaTaglio, 30 / (10 / std::cos(0.5)) / 4, 1e-5);
  EXPECT_FLOAT_EQ(c.EDestro, 2.0f);    // E of slice 2 × 2 / 10
  EXPECT_FLOAT_EQ(c.ESinistro, 1.0f);  // E of slice 1 × 2 / 10
  // Piles are converted like the slices: force 8 / 10 gives 0.8, and on the next line thickness 6
  // / 2 gives 3.
  EXPECT_FLOAT_EQ(lavoro.Pali[1].Forza, 0.8f);
  EXPECT_FLOAT_EQ(lavoro.Pali[1].Spessore, 3.0f);

  // With the flag true a copy appends the working record and hands back its new place through
  // indice, whatever value came in: 0 becomes 1 here, and 1 becomes 2 on the next append.
  ASSERT_TRUE(MemorizzaSuperficie(kMemorizzaCopia, indice, kVero, "0*1", o, lavoro, p));
  EXPECT_EQ(indice, 1);
  ASSERT_TRUE(MemorizzaSuperficie(kMemorizzaCopia, indice, kVero, "0*2", o, lavoro, p));
  EXPECT_EQ(indice, 2);
  // This refers to the list itself and not to an element, so it still holds after later copies.
  const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  EXPECT_EQ(elenco[2].Numero, 2);
  EXPECT_EQ(elenco[2].Etichetta, "0*2");
  lavoro.Fs = 0.9f;
  // With the flag false the index is an input: place 1 takes the new factor 0.9 and keeps its
  // number 1.
  int16_t sopra = 1;
  ASSERT_TRUE(MemorizzaSuperficie(kMemorizzaCopia, sopra, kFalso, "", o, lavoro, p));
  EXPECT_EQ(elenco[1].Fs, 0.9f);
  EXPECT_EQ(elenco[1].Numero, 1);
  // Overwriting needs a place that exists. Index 7 in a list of two is refused and the list does
  // not grow.
  int16_t fuori = 7;
  EXPECT_FALSE(MemorizzaSuperficie(kMemorizzaCopia, fuori, kFalso, "", o, lavoro, p));
  EXPECT_EQ(UBound(elenco), 2);

  // A centre without a valid circle stores nothing.
  d.s.FsCorrente = kFsCentroNonValido;
  // The working record still has the factor 0.9, so the refusal comes from the factor in the state
  // that o refers to.
  int16_t niente = 0;
  EXPECT_FALSE(MemorizzaSuperficie(kMemorizzaCopia, niente, kVero, "", o, lavoro, p));
  EXPECT_EQ(UBound(elenco), 2);
}

TEST(MemorizzaSuperficie, ASliceWithoutBaseKeepsItsForcesAndTheLaterSlices) {
  DueConci d;
  // Stresses are forces over base length, so a zero length must be caught before the division. The
  // stress becomes 0 while the force itself is kept.
  d.s.LunghezzaBaseConci[1] = 0;
  RecordSuperficie lavoro;
  Progetto p;
  int16_t indice = 0;
  // Default unit factors leave values as they are, so 40 and 8 come back unchanged; the last
  // argument marks the surface as free-form.
  const OrigineSuperficie o{d.s, d.u, FattoriUnita{}, false};
  MemorizzaSuperficie(kMemorizzaRiempi, indice, kFalso, {}, o, lavoro, p);
  EXPECT_EQ(lavoro.Conci[1].ForzaNormale, 40.0f);
  EXPECT_EQ(lavoro.Conci[1].TensioneNormale, 0.0f);
  // Meeting a slice without base must not end the loop: the slice after it still gets its stress.
  EXPECT_GT(lavoro.Conci[2].TensioneNormale, 0.0f);
  EXPECT_EQ(lavoro.Pali[1].Forza, 8.0f);
  // Free-form surfaces carry no circle copy of the sides.
  EXPECT_EQ(lavoro.Conci[2].XLatoCerchio, 0.0f);
  EXPECT_EQ(lavoro.Xc, 0.0f);
}

// Rows of six slices, each value of its own, are filled four at a time where every array holds
// every slice and one at a time otherwise: both give the same rows, field by field, for
// circular and free-form surfaces, display units equal to the internal ones or not, and a
// slice without base among the four.
TEST(MemorizzaSuperficie, RowsFilledFourAtATimeEqualRowsFilledOneAtATime) {
  // Six is not a multiple of four, so one group of four leaves two slices over and the handling of
  // the remainder is covered too.
  constexpr int n = 6;
  StatoLavoro s;
  UsciteConci u;
  s.Dimensiona(n, 1, 0, 0, 0);
  u.Dimensiona(n);
  s.FsCorrente = 1.3f;
  int valore = 0;
  // The counter runs on from one array to the next, so no two places share a value (0.37, then
  // 0.75, and so on) and a row built from the wrong array or slice cannot match by chance.
  auto riempi = [&](std::vector<float>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      v[i] = 0.37f * static_cast<float>(++valore) + 0.01f * static_cast<float>(i);
  };
  for (std::vector<float>* v : {&s.YProfiloMezzeriaConci,
                                &s.YBaseMezzeriaConci,
                                &s.XLatiConci,
                                &s.YProfiloLatiConci,
                                &s.YSuperficieLatiConci,
                                &s.XMezzeriaConci,
                                &s.AlfaConci,
                                &s.LarghezzaConci,
                                &s.LunghezzaBaseConci,
                                &s.PesoConci,
                                &s.CoesioneBaseConci,
                                &s.AttritoBaseConci,
                                &s.ForzaRinforziConci,
                                &s.PressioneNeutraConci,
                                &s.SovrapressioneConci,
                                &u.ForzaNormaleBase,
                                &u.ForzaTangenzialeBase,
                                &u.ForzaNeutraConci,
                                &u.ResistenzaDisponibileConci,
                                &u.ForzaNormaleInterconcio,
                                &u.ForzaTaglioInterconcio,
                                &u.ValoriRiservatiConci})
    riempi(*v);
  for (std::size_t i = 0; i < s.ConciSommersi.size(); ++i)
    s.ConciSommersi[i] = static_cast<uint8_t>(i % 2);
  // Slice 2 falls inside the first group of four, so its neighbours must be divided normally while
  // its own stress is set to 0.
  s.LunghezzaBaseConci[2] = 0.0f;
  // The last slice's value read past a short array is 0: so it is here too.
  u.ValoriRiservatiConci[n] = 0.0f;
  // Cutting this one array to indices 0 to 5 leaves slice 6 without a value, which is enough to
  // send the whole surface down the one at a time path.
  UsciteConci corta = u;
  corta.ValoriRiservatiConci.resize(n);

  for (const FattoriUnita& f : {FattoriUnita{}, FattoriUnita{0.3048f, 1.0f, 4.788f, 4.448f}})
    for (bool circolare : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << "lengths " << f.Lunghezze << (circolare ? " circular" : " free-form"));
      RecordSuperficie quattro, uno;
      RiempiSuperficie(OrigineSuperficie{s, u, f, circolare}, 0, quattro);
      RiempiSuperficie(OrigineSuperficie{s, corta, f, circolare}, 0, uno);
      ASSERT_EQ(quattro.Conci.size(), static_cast<std::size_t>(n) + 1);
      ASSERT_EQ(uno.Conci.size(), quattro.Conci.size());
      // Row 0 is compared as well, since both paths must leave the placeholder alike.
      for (std::size_t i = 0; i <= n; ++i)
        EXPECT_TRUE(quattro.Conci[i] == uno.Conci[i]) << "slice " << i;
      EXPECT_EQ(quattro.Conci[2].TensioneNormale, 0.0f);
      EXPECT_NE(quattro.Conci[3].TensioneNormale, 0.0f);
      // Slices 2 and 3 share a side, so the force on it must be the same seen from either, even
      // next to the slice without base.
      EXPECT_EQ(quattro.Conci[3].ESinistro, quattro.Conci[2].EDestro);
    }
}

// Builds a project whose list holds one surface for each factor, numbered from 1 after the
// placeholder. There may be fewer labels than factors; the remaining surfaces keep the default
// label.
Progetto ConFs(std::vector<float> fs, std::vector<std::string> etichette = {}) {
  Progetto p;
  auto& e = p.StatoSuperfici.ElencoSuperfici;
  e.assign(1, RecordSuperficie{});
  for (std::size_t i = 0; i < fs.size(); ++i) {
    RecordSuperficie r;
    r.Fs = fs[i];
    r.Numero = static_cast<int16_t>(i + 1);
    if (i < etichette.size()) r.Etichetta = etichette[i];
    e.push_back(r);
  }
  return p;
}

// A full list keeps the surfaces that come first in the order of the critical pick (valid
// factor, smallest factor, first offered), back in the order offered, and every grid node names
// its surface or 0 once it is dropped.
TEST(RaccoltaSuperfici, AFullListKeepsTheLowestFactorsInTheOrderOffered) {
  struct Caso {
    const char* nome;
    long limite;
    std::vector<float> prima;  // already in the list (an earlier search of the run)
    std::vector<float> offerte;
    std::vector<float> tenute;  // the list afterwards
    int critica;
  };
  // In the second case seven surfaces compete for three places. The lowest factors are 1.0, 1.5
  // and 1.5, so 2.0, 3.0, 2.5 and the one without result go, and the rest stand as offered: 1.5,
  // 1.0, 1.5, with place 2 critical.
  const std::vector<Caso> casi = {
      {"room for all", 5, {}, {2.0f, 1.0f, 3.0f}, {2.0f, 1.0f, 3.0f}, 2},
      {"lowest kept, order kept",
       3,
       {},
       {2.0f, 1.5f, 3.0f, 1.0f, 2.5f, 1.5f, kFsNessunRisultato},
       {1.5f, 1.0f, 1.5f},
       2},
      // A later equal minimum never displaces the first one.
      {"ties", 2, {}, {1.0f, 3.0f, 1.0f, 1.0f}, {1.0f, 1.0f}, 1},
      {"no factor goes first", 2, {}, {kFsNessunRisultato, 1.2f, 1.1f}, {1.2f, 1.1f}, 2},
      {"earlier search takes part", 3, {2.0f, 1.0f}, {0.5f, 3.0f, 1.5f}, {1.0f, 0.5f, 1.5f}, 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p;
    for (float fs : c.prima) {
      RecordSuperficie s;
      s.Fs = fs;
      // A negative centre marks surfaces of the earlier search, as the offered ones get 0 or more.
      s.Xc = -1.0f;
      p.StatoSuperfici.ElencoSuperfici.push_back(s);
    }
    // Sized once, before the loop: the collection is given the address of each node and can change
    // its index later, so the vector must not reallocate while surfaces are offered.
    std::vector<RecordNodoMaglia> nodi(c.offerte.size());
    RaccoltaSuperfici raccolta(p, c.limite);
    for (std::size_t k = 0; k < c.offerte.size(); ++k) {
      RecordSuperficie s;
      s.Fs = c.offerte[k];
      s.Xc = static_cast<float>(k);  // tells the offered surfaces apart
      // The index returned is the place at this moment. A later offer may push the surface out or
      // shift it, and the node is then updated through its pointer.
      nodi[k].IndiceSuperficie = static_cast<int16_t>(raccolta.Offri(s, "0", &nodi[k]));
    }
    // Lists, nodes and factors are read only after this call, because places can still change
    // before it.
    raccolta.Concludi();
    const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
    std::vector<float> tenute;
    for (std::size_t i = 1; i < elenco.size(); ++i) {
      tenute.push_back(elenco[i].Fs);
      EXPECT_EQ(elenco[i].Numero, static_cast<int16_t>(i));
    }
    EXPECT_EQ(tenute, c.tenute);
    const long tutte = static_cast<long>(c.prima.size() + c.offerte.size());
    EXPECT_EQ(raccolta.Offerte(), static_cast<long>(c.offerte.size()));
    // Dropped surfaces include those of the earlier search, while offers count only the new ones.
    // In the last case 2 + 3 surfaces less 3 kept gives 2 dropped: the earlier 2.0 and the offered
    // 3.0.
    EXPECT_EQ(raccolta.Scartate(), tutte - UBound(elenco));
    for (std::size_t k = 0; k < nodi.size(); ++k) {
      const int16_t i = nodi[k].IndiceSuperficie;
      if (i == 0) continue;
      ASSERT_LE(i, UBound(elenco));
      // The centre x was set to the offer number, so this proves that the node names its own
      // surface and not another with an equal factor.
      EXPECT_EQ(elenco[static_cast<std::size_t>(i)].Xc, static_cast<float>(k)) << "node " << k;
    }
    // Every kept offered surface is named by its node, and no other node names one.
    long nominati = 0, offerteTenute = 0;
    for (const auto& n : nodi) nominati += n.IndiceSuperficie != 0;
    for (std::size_t i = 1; i < elenco.size(); ++i) offerteTenute += elenco[i].Xc >= 0.0f;
    EXPECT_EQ(nominati, offerteTenute);
    // The factors the collection keeps at hand are the list's own, place by place, and the
    // critical surface found from them is the one found from the list.
    const std::vector<float>& fattori = raccolta.Fattori();
    ASSERT_EQ(fattori.size(), elenco.size());
    for (std::size_t i = 0; i < elenco.size(); ++i)
      EXPECT_EQ(fattori[i], elenco[i].Fs) << "place " << i;
    IndiceSuperficieCritica(p, &fattori);
    EXPECT_EQ(p.StatoSuperfici.SuperficieCritica, c.critica);
    // Reset so that the second search, which reads the list itself, cannot pass on the result of
    // the first.
    p.StatoSuperfici.SuperficieCritica = 0;
    IndiceSuperficieCritica(p);
    EXPECT_EQ(p.StatoSuperfici.SuperficieCritica, c.critica);
  }
}

TEST(IndiceSuperficieCritica, FirstSmallestValidFactorAndAutomaticRanges) {
  // Places 2 and 4 tie at 1.0 and the first wins. The missing result, the negative factor and the
  // NaN must not be chosen, although -3.0 is the smallest number.
  Progetto p = ConFs({1.5f, 1.0f, 2.0f, 1.0f, kFsNessunRisultato, -3.0f, std::nanf("")});
  p.ModelloSezione.IntervalliColoriAutomatici = kVero;
  IndiceSuperficieCritica(p);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCritica, 2);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, 2);
  EXPECT_EQ(p.StatoSuperfici.ElencoSuperfici[2].Visibile, kVero);
  const auto& r = p.ModelloSezione.IntervalliColoriFs;
  // Six equal ranges cover 1.0 to 3.0, each 1/3 wide, starting at the critical factor. So 1.5
  // falls in range 2, from 1.33 to 1.67, and 2.0, on the border of ranges 3 and 4, takes the
  // colour of range 4.
  ASSERT_EQ(UBound(r), 6);
  EXPECT_FLOAT_EQ(r[1].FsMin, 1.0f);
  EXPECT_NEAR(r[1].FsMax, 1.0 + 2.0 / 6.0, 1e-6);
  EXPECT_FLOAT_EQ(r[6].FsMax, 3.0f);
  EXPECT_EQ(r[1].Colore, 255.0f);
  EXPECT_EQ(r[6].Colore, 32896.0f);
  EXPECT_EQ(p.StatoSuperfici.ElencoSuperfici[1].Colore, 0xFF0000);  // 1.5 in range 2
  EXPECT_EQ(p.StatoSuperfici.ElencoSuperfici[3].Colore, 65280);     // 2.0 in range 4

  Progetto vuoto = ConFs({});
  IndiceSuperficieCritica(vuoto);
  EXPECT_EQ(vuoto.StatoSuperfici.SuperficieCritica, 0);
  // A factor of 0 counts as not valid, so a list without any usable factor gives 0, just like an
  // empty one.
  Progetto senzaRisultati = ConFs({kFsNessunRisultato, 0.0f});
  IndiceSuperficieCritica(senzaRisultati);
  EXPECT_EQ(senzaRisultati.StatoSuperfici.SuperficieCritica, 0);
}

TEST(SuperficiVisibili, DisplayModes) {
  // The mode decides which argument counts: n is the number of surfaces for mode 3, k the range
  // for mode 4, and the label serves modes 6 and 7.
  struct Caso {
    const char* nome;
    int modo, n, k;
    std::string etichetta;
    std::vector<int> mostrate;
  } casi[] = {
      {"all", 1, 0, 0, "", {1, 2, 3, 4}},
      {"the two lowest, first on ties", 3, 2, 0, "", {2, 4}},
      {"five lowest of four", 3, 5, 0, "", {1, 2, 3, 4}},
      {"range 1", 4, 0, 1, "", {2, 4}},
      {"critical", 5, 0, 0, "", {2}},
      {"label", 6, 0, 0, "0*1", {1, 3}},
      {"last with label", 7, 0, 0, "0*1", {3}},
      {"no such label", 7, 0, 0, "9*9", {}},
      {"other", 2, 0, 0, "", {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p = ConFs({1.5f, 1.0f, 2.0f, 1.0f}, {"0*1", "0", "0*1", "0"});
    // The range from 0.5 to 1.2 takes in both factors of 1.0 and leaves out 1.5 and 2.0.
    p.ModelloSezione.IntervalliColoriFs = {{}, {0.5f, 1.2f, 255}};
    // The critical surface is found before the call, since mode 5 shows that one alone.
    IndiceSuperficieCritica(p);
    p.ModelloSezione.IntervalliColoriAutomatici = kFalso;
    SuperficiVisibili(p, c.modo, c.n, c.k, c.etichetta);
    std::vector<int> mostrate;
    for (int i = 1; i <= 4; ++i)
      if (p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(i)].Visibile == kVero)
        mostrate.push_back(i);
    EXPECT_EQ(mostrate, c.mostrate);
  }
  // Modes that change nothing.
  Progetto p = ConFs({1.5f, 1.0f});
  // Shown by hand, so that hiding everything first would be noticed. Asking for zero lowest
  // surfaces, or for range 3 when no ranges were set up here, must leave the flag alone.
  p.StatoSuperfici.ElencoSuperfici[1].Visibile = kVero;
  SuperficiVisibili(p, 3, 0, 0, "");
  SuperficiVisibili(p, 4, 0, 3, "");
  EXPECT_EQ(p.StatoSuperfici.ElencoSuperfici[1].Visibile, kVero);
}

TEST(OrdinaSuperfici, ByFactorEqualOnesInTheOrderTheyWereKept) {
  // Element 0 is a placeholder and must stay out of the sort, so four results need five elements.
  std::vector<RecordRisultatoRicerca> l(5);
  const float fs[] = {0, 2.0f, 1.0f, 2.0f, 0.5f};
  for (int i = 1; i <= 4; ++i) {
    l[static_cast<std::size_t>(i)].Fs = fs[i];
    l[static_cast<std::size_t>(i)].Numero = i;
  }
  OrdinaSuperfici(l);
  std::vector<double> numeri;
  for (int i = 1; i <= 4; ++i) numeri.push_back(l[static_cast<std::size_t>(i)].Numero);
  // The two results of 2.0 keep the order they were kept in, whatever stood between them.
  EXPECT_EQ(numeri, (std::vector<double>{4, 2, 1, 3}));
}

TEST(IndiceClasseMappa, FirstClassHoldingTheValue) {
  // Three limits make two classes, 1.0 to 1.5 and 1.5 to 2.0. A value on the shared limit goes to
  // the lower class, the top limit still belongs to the last one, and 0 means no class, as for an
  // empty list of limits.
  const std::vector<float> limiti{1.0f, 1.5f, 2.0f};
  EXPECT_EQ(IndiceClasseMappa(1.2f, limiti), 1);
  EXPECT_EQ(IndiceClasseMappa(1.5f, limiti), 1);
  EXPECT_EQ(IndiceClasseMappa(2.0f, limiti), 2);
  EXPECT_EQ(IndiceClasseMappa(0.9f, limiti), 0);
  EXPECT_EQ(IndiceClasseMappa(1.2f, std::vector<float>{}), 0);
}

TEST(RiepilogoCerchio, Formats) {
  // Coordinates and radius are rounded to two decimals and the factor to four. A whole xc prints
  // bare here, as 12, but as 12.0 in the last call. In the second call the factor shown is the
  // last argument, 2.0, and not the 9.0.
  EXPECT_EQ(RiepilogoCerchio(12.0f, 7.5f, 12.0f, 1.23456f, 1), "xc=12 yc=7.5 Rc=12.0 F=1.2346");
  EXPECT_EQ(RiepilogoCerchio(12.345f, -3.0f, 8.126f, 9.0f, 0, 2.0f),
            "xc=12.35 yc=-3.0 Rc=8.13 F=2.0000");
  EXPECT_EQ(RiepilogoCerchio(12.0f, 0.0f, 1.0f, 1.0f, 0, 1.0f).substr(0, 7), "xc=12.0");
}

TEST(TrovaCentroMaglia, StrictToleranceAndMainNodeFirst) {
  Progetto p;
  p.ModelloSezione.DatiMaglia.MagliaNumX = 1;
  p.ModelloSezione.DatiMaglia.MagliaNumY = 1;
  p.MagliaCentri.Redim(1, 1);
  p.MagliaCentriSfalsata.Redim(1, 1);
  // The values are centre x and y, factor, radius, valid flag and surface index.
  p.MagliaCentri(1, 0) = {10, 0, 1.5f, 20, 1, 3};
  // The first node found within the tolerance is taken, not the nearest: place (0, 0) is visited
  // before (1, 0), so this node, 0.3 from x 10.2, is returned although the main one is only 0.2
  // away.
  p.MagliaCentriSfalsata(0, 0) = {10.5f, 0, 1.2f, 21, 1, 4};
  std::string riga;
  // Both within tolerance: the main node; the staggered node sits at (0, 0), before it in
  // the walk, but only the main node passes the tolerance there.
  EXPECT_EQ(TrovaCentroMaglia(p, 10.2f, 0, 1, 1, &riga).Superficie, 4);
  // At 30 the staggered node is 19.8 away and out of reach, so the walk goes on to the main node
  // at (1, 0).
  p.MagliaCentriSfalsata(0, 0).Xc = 30;
  const NodoMagliaTrovato nodo = TrovaCentroMaglia(p, 10.2f, 0, 1, 1, &riga);
  EXPECT_EQ(nodo.Superficie, 3);
  EXPECT_EQ(nodo.Rc, 20.0f);
  EXPECT_EQ(riga, "xc=10 yc=0.0 Rc=20.0 F=1.5000");
  // A difference equal to the tolerance is not taken.
  EXPECT_EQ(TrovaCentroMaglia(p, 11.0f, 0, 1, 1).Superficie, 0);
  // A node that is not valid is passed over even when the point lies exactly on it, and surface 0
  // reports that nothing was found.
  p.MagliaCentri(1, 0).Valido = 0;
  EXPECT_EQ(TrovaCentroMaglia(p, 10.0f, 0, 1, 1).Superficie, 0);
}

}  // namespace
}  // namespace vardo

/*
 * Checks the general data without a window: loading turns a project into field texts and list
 * positions, confirmation reads them back into the project. Loading also writes defaults into the
 * project, so it is not a read-only step. Confirmation validates first, then stores, marks the
 * project as modified and adds an undo snapshot; a refusal leaves the project and the history as
 * they were. The decimal separator is passed to both steps and must be the same. The remaining
 * tests cover the small rules the open form uses and the values each design standard brings.
 */
#include "soils/dati_generali.h"

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "fixture_dati_generali.h"
#include "model/lingua.h"
#include "soils/normative.h"

namespace vardo {
namespace {

// Today's day number is handed to the load, so the result does not depend on the clock.
constexpr double kOggi = 46000.0;
constexpr float kMetri = 1.0f;
// Metres in one project length unit. Defaults fixed in metres are divided by it: a bedrock depth
// of 4 m becomes 4 / 0.3048 = 13.12 in feet.
constexpr float kPiedi = 0.3048f;

// ---- load ------------------------------------------------------------------------------------

TEST(CaricaDatiGenerali, WritesTheDefaultsIntoTheProjectAtOnce) {
  Progetto p = test::ProgettoDatiGeneraliAzzerati();
  // -1 marks a depth that was not given; a depth of 0 is a real value and would be kept.
  p.ModelloSezione.ProfonditaBedrock = -1.0f;
  const CampiDatiGenerali c = CaricaDatiGenerali(p, kOggi, kPiedi, ',');

  const RecordFattoriParziali& f = p.FattoriParziali;
  const RecordFattoriAzioni& a = p.FattoriAzioni;
  EXPECT_EQ(p.ModelloSezione.IndiceNormativa, 5.0f);
  EXPECT_EQ(c.Normativa, 5);
  EXPECT_FLOAT_EQ(p.ModelloSezione.FattoreSicurezzaRichiesto, 1.3f);
  EXPECT_NEAR(p.ModelloSezione.ProfonditaBedrock, 13.12f, 0.01f);
  EXPECT_FLOAT_EQ(f.FattoreTanPhi, 1.25f);
  EXPECT_FLOAT_EQ(f.FattoreCoesione, 1.25f);
  EXPECT_FLOAT_EQ(f.FattoreCoesioneNonDrenata, 1.4f);
  EXPECT_FLOAT_EQ(f.RiservatoF32a, 1.2f);
  EXPECT_FLOAT_EQ(f.CoefficienteResistenza, 1.0f);
  for (float v : {a.FattorePermanentiSfavorevoli, a.FattoreVariabiliSfavorevoli,
                  a.FattorePermanentiFavorevoli, a.FattoreVariabiliFavorevoli})
    EXPECT_FLOAT_EQ(v, 1.0f);
  // Shown in the locale's format; an empty date gives today.
  EXPECT_EQ(c.FattoreSicurezza, "1,3");
  EXPECT_EQ(c.CoesioneNonDrenata, "1,4");
  EXPECT_EQ(c.Kh, "0,0");
  EXPECT_EQ(c.Data, kOggi);
  EXPECT_EQ(c.TipoSuperficie, 0);
  // Filling in defaults does not count as a change by the user, so opening and cancelling the form
  // does not mark the project as modified.
  EXPECT_FALSE(p.ProgettoModificato == kVero);
}

// The conditions differ by datum. The required factor and tan phi are replaced when 0 but keep a
// negative value, while gamma R and the action factors are replaced when negative too. Using one
// common test for all of them would change stored projects.
TEST(CaricaDatiGenerali, DefaultsOnlyWhatTheRuleNames) {
  // {what the project holds before, what it holds after}, per datum.
  struct Caso {
    const char* nome;
    // Returns a reference into the project, so one accessor both plants the value before the load
    // and reads it afterwards.
    std::function<float&(Progetto&)> dato;
    float prima;
    float dopo;
  };
  const Caso casi[] = {
      {"required factor kept",
       [](Progetto& p) -> float& { return p.ModelloSezione.FattoreSicurezzaRichiesto; }, 1.5f,
       1.5f},
      {"negative required factor kept",
       [](Progetto& p) -> float& { return p.ModelloSezione.FattoreSicurezzaRichiesto; }, -1.0f,
       -1.0f},
      {"bedrock 0 stays 0",
       [](Progetto& p) -> float& { return p.ModelloSezione.ProfonditaBedrock; }, 0.0f, 0.0f},
      {"bedrock -1 in metres",
       [](Progetto& p) -> float& { return p.ModelloSezione.ProfonditaBedrock; }, -1.0f, 4.0f},
      {"negative tan phi kept",
       [](Progetto& p) -> float& { return p.FattoriParziali.FattoreTanPhi; }, -2.0f, -2.0f},
      {"gamma R negative",
       [](Progetto& p) -> float& { return p.FattoriParziali.CoefficienteResistenza; }, -2.0f, 1.0f},
      {"gamma R kept",
       [](Progetto& p) -> float& { return p.FattoriParziali.CoefficienteResistenza; }, 1.1f, 1.1f},
      {"action factor negative",
       [](Progetto& p) -> float& { return p.FattoriAzioni.FattoreVariabiliFavorevoli; }, -0.5f,
       1.0f},
      {"action factor kept",
       [](Progetto& p) -> float& { return p.FattoriAzioni.FattoreVariabiliSfavorevoli; }, 1.3f,
       1.3f},
  };
  for (const Caso& k : casi) {
    // A new project for each case, because the load changes the one it is given and its defaults
    // would leak into the next case.
    Progetto p = test::ProgettoDatiGeneraliAzzerati();
    k.dato(p) = k.prima;
    CaricaDatiGenerali(p, kOggi, kMetri, '.');
    EXPECT_FLOAT_EQ(k.dato(p), k.dopo) << k.nome;
  }
}

TEST(CaricaDatiGenerali, ShowsTheStoredSelectionsAndDate) {
  Progetto p = test::ProgettoDatiGeneraliAzzerati();
  // Stored surface kinds count from 1 and list positions from 0, so the stored 2 appears as item
  // 1. The soil kind needs no such shift.
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  p.ModelloSezione.TipoTerreno = 1;
  p.ModelloSezione.IndiceNormativa = 3.0f;
  p.ModelloSezione.CoefficienteSismicoKh = 0.12345f;
  p.DatiProgetto.DataProgetto = Variante{Variante::Data, 45000.0, {}};
  p.DatiAccelerogramma.IncrementoPressioniNeutre = 1;
  p.FattoriParziali.RiduzioneParametri = 1;
  const CampiDatiGenerali c = CaricaDatiGenerali(p, kOggi, kMetri, '.');
  EXPECT_EQ(c.TipoSuperficie, 1);
  EXPECT_EQ(c.TipoTerreno, 1);
  EXPECT_EQ(c.Normativa, 3);
  EXPECT_EQ(c.Kh, "0.123");
  EXPECT_EQ(c.Data, 45000.0);
  EXPECT_TRUE(c.IncrementoPressioniNeutre);
  EXPECT_TRUE(c.Riduzione);

  // A stored 0 falls one below the first item and gives -1, which is no selection.
  p.ModelloSezione.TipoSuperficie = 0;
  p.ModelloSezione.IndiceNormativa = 12.0f;  // names no entry
  const CampiDatiGenerali d = CaricaDatiGenerali(p, kOggi, kMetri, '.');
  EXPECT_EQ(d.TipoSuperficie, -1);
  EXPECT_EQ(d.Normativa, -1);
  // A standard that is out of range shows as no selection but is not replaced, unlike -1, which
  // loading turns into 5.
  EXPECT_EQ(p.ModelloSezione.IndiceNormativa, 12.0f);
}

// ---- confirmation ----------------------------------------------------------------------------

class DataConfirmation : public ::testing::Test {
 protected:
  void SetUp() override {
    p = test::ProgettoDatiGeneraliAzzerati();
    // The texts are written with the comma that Conferma passes on; with another separator the
    // plain fields would not read back.
    c = CaricaDatiGenerali(p, kOggi, kMetri, ',');
  }
  EsitoConfermaDatiGenerali Conferma() { return ConfermaDatiGenerali(p, c, ',', storia.Elenco()); }

  Progetto p;
  CampiDatiGenerali c;
  test::StoriaAnnullaTemporanea storia;
};

TEST_F(DataConfirmation, TolerantAndPlainFieldsReadTheirTextsAsTheRuleSays) {
  p.DatiAccelerogramma.IntensitaArias = 0.7f;
  // Tolerant fields take a comma or a point and store 0 for a non-number; plain fields take
  // the locale's number only and otherwise keep the stored value.
  struct Caso {
    const char* testo;
    float kh;
    float arias;
  };
  // With a comma locale "1.5" shows the difference: the tolerant field stores 1.5, the plain one
  // rejects the text and keeps 0.7. Surrounding blanks do no harm to either.
  const Caso casi[] = {
      {"1,5", 1.5f, 1.5f}, {"1.5", 1.5f, 0.7f},      {"abc", 0.0f, 0.7f},
      {"", 0.0f, 0.7f},    {" 0,25 ", 0.25f, 0.25f},
  };
  for (const Caso& k : casi) {
    // Set again for each case, because an earlier case may have stored its own number and "kept"
    // must mean 0.7.
    p.DatiAccelerogramma.IntensitaArias = 0.7f;
    c.Kh = k.testo;
    c.Arias = k.testo;
    ASSERT_TRUE(Conferma().accettata) << k.testo;
    EXPECT_FLOAT_EQ(p.ModelloSezione.CoefficienteSismicoKh, k.kh) << k.testo;
    EXPECT_FLOAT_EQ(p.DatiAccelerogramma.IntensitaArias, k.arias) << k.testo;
  }
}

TEST_F(DataConfirmation, StoresEveryFieldAndCopiesTheCoefficients) {
  // Trimming removes blanks but not line breaks: the leading blanks go, while the blank before the
  // newline stays because the newline ends the text.
  c.TitoloProgetto = "  Frana di via Roma \n";
  c.Progettista = " Ing. Rossi ";
  c.Data = 45123.0;
  c.DescrizioneCalcolo = " [A2+M1+R2] ";
  c.TipoSuperficie = 1;
  c.TipoTerreno = 1;
  c.Normativa = 3;
  c.FattoreSicurezza = "1,1";
  // Counts are rounded to the nearest whole number, not cut: 20.6 gives 21 slices.
  c.NumeroConci = "20,6";
  c.NumeroRaggi = "12";
  c.ProfonditaBedrock = "6,5";
  c.Kh = "0,2";
  c.Kv = "0,1";
  c.AmaxG = "0,25";
  c.Zona = " Roma ";
  c.Latitudine = "41,9";
  c.Longitudine = "12.5";
  c.IncrementoPressioniNeutre = true;
  c.Durata = "12,5";
  c.Riduzione = true;
  c.TanPhi = "1,3";
  c.CoefficienteResistenza = "1,1";
  c.PermanentiSfavorevoli = "1,35";
  const EsitoConfermaDatiGenerali e = Conferma();
  ASSERT_TRUE(e.accettata);

  const RecordModelloSezione& m = p.ModelloSezione;
  EXPECT_EQ(p.DatiProgetto.TitoloProgetto, "Frana di via Roma \n");
  EXPECT_EQ(p.DatiProgetto.Progettista, "Ing. Rossi");
  EXPECT_EQ(p.DatiProgetto.DescrizioneCalcolo, "[A2+M1+R2]");
  EXPECT_EQ(p.DatiProgetto.DataProgetto.tipo, Variante::Data);
  EXPECT_EQ(p.DatiProgetto.DataProgetto.numero, 45123.0);
  EXPECT_EQ(m.TipoSuperficie, 2);
  EXPECT_EQ(m.TipoTerreno, 1);
  EXPECT_EQ(m.IndiceNormativa, 3.0f);
  EXPECT_FLOAT_EQ(m.FattoreSicurezzaRichiesto, 1.1f);
  EXPECT_EQ(m.NumeroConci, 21);
  EXPECT_EQ(m.NumeroRaggi, 12);
  EXPECT_FLOAT_EQ(m.ProfonditaBedrock, 6.5f);
  EXPECT_FLOAT_EQ(m.AccelerazioneMaxSuG, 0.25f);
  EXPECT_EQ(p.ParametriSismiciSito.DescrizioneSito, "Roma");
  EXPECT_DOUBLE_EQ(p.ParametriSismiciSito.LatitudineSito, 41.9);
  EXPECT_DOUBLE_EQ(p.ParametriSismiciSito.LongitudineSito, 12.5);
  // The applied pair is copied from the stored floats, so it carries their rounding. Comparing
  // with the double 0.2 would fail, as 0.2f widened to double is slightly larger.
  EXPECT_DOUBLE_EQ(p.ParametriSismiciSito.KhKvApplicati[0], static_cast<double>(0.2f));
  EXPECT_DOUBLE_EQ(p.ParametriSismiciSito.KhKvApplicati[1], static_cast<double>(0.1f));
  EXPECT_EQ(p.DatiAccelerogramma.IncrementoPressioniNeutre, 1);
  EXPECT_FLOAT_EQ(p.DatiAccelerogramma.DurataTrifunac, 12.5f);
  EXPECT_EQ(p.FattoriParziali.RiduzioneParametri, 1);
  EXPECT_FLOAT_EQ(p.FattoriParziali.FattoreTanPhi, 1.3f);
  EXPECT_FLOAT_EQ(p.FattoriParziali.CoefficienteResistenza, 1.1f);
  EXPECT_FLOAT_EQ(p.FattoriAzioni.FattorePermanentiSfavorevoli, 1.35f);
  EXPECT_EQ(e.indicatore.immagine, 1);
  EXPECT_EQ(e.indicatore.icona, 30818);
}

// The surface and soil kinds survive an empty selection, but the standard does not: -1 is stored
// for it, and the next load then selects the default entry 5.
TEST_F(DataConfirmation, ListsWithNothingSelectedLeaveTheirData) {
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  p.ModelloSezione.TipoTerreno = 1;
  c.TipoSuperficie = -1;
  c.TipoTerreno = -1;
  c.Normativa = -1;
  ASSERT_TRUE(Conferma().accettata);
  EXPECT_EQ(p.ModelloSezione.TipoSuperficie, 2);
  EXPECT_EQ(p.ModelloSezione.TipoTerreno, 1);
  EXPECT_EQ(p.ModelloSezione.IndiceNormativa, -1.0f);
}

TEST_F(DataConfirmation, ClientEditionsAlwaysStoreCirclesOnSoil) {
  // Modes 9 and 11 are client editions, mode 1 is not. In those two the stored kinds are circles
  // (1) and soil (0) even though the fields ask for the other choice.
  for (int32_t modo : {1, 9, 11}) {
    p.ModoProgetto = modo;
    c.TipoSuperficie = 1;
    c.TipoTerreno = 1;
    ASSERT_TRUE(Conferma().accettata);
    const bool cliente = modo != 1;
    EXPECT_EQ(p.ModelloSezione.TipoSuperficie, cliente ? 1 : 2) << modo;
    EXPECT_EQ(p.ModelloSezione.TipoTerreno, cliente ? 0 : 1) << modo;
  }
}

TEST_F(DataConfirmation, SeismicIndicatorFollowsTheStoredCoefficients) {
  struct Caso {
    const char* kh;
    const char* kv;
    int immagine;
    int icona;
  };
  // One coefficient above zero is enough to switch the indicator on. The sign matters: -0.05
  // leaves it off, as do texts that are stored as 0.
  const Caso casi[] = {{"0", "0", 2, 30819},
                       {"0,1", "0", 1, 30818},
                       {"0", "0,05", 1, 30818},
                       {"0", "-0,05", 2, 30819},
                       {"abc", "", 2, 30819}};
  for (const Caso& k : casi) {
    c.Kh = k.kh;
    c.Kv = k.kv;
    const EsitoConfermaDatiGenerali e = Conferma();
    EXPECT_EQ(e.indicatore.immagine, k.immagine) << k.kh << " " << k.kv;
    EXPECT_EQ(e.indicatore.icona, k.icona) << k.kh << " " << k.kv;
  }
}

TEST_F(DataConfirmation, EveryStoredConfirmationMarksTheProjectAndTakesASnapshot) {
  ASSERT_EQ(storia.Fotografie(), 0);
  ASSERT_TRUE(Conferma().accettata);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(storia.Fotografie(), 1);
  // The fields are the same as in the first confirmation, so a snapshot is taken without comparing
  // old and new data.
  ASSERT_TRUE(Conferma().accettata);
  EXPECT_EQ(storia.Fotografie(), 2);
}

TEST_F(DataConfirmation, CountsTheSearchCannotUseAreRefusedAndNothingIsStored) {
  struct Caso {
    const char* conci;
    const char* raggi;
    int superficie;  // item of the surface list
    CampoRifiutato rifiutato;
  };
  // Usable counts are 4 to 50 slices and 1 to 100 radii, so 3, 51, 0 and 101 lie just outside. The
  // "1e9" row shows that slices are checked for free-form surfaces too. In the -1 row nothing is
  // selected, so the stored circles still apply and their radii are checked.
  const Caso casi[] = {
      {"3", "10", 0, CampoRifiutato::NumeroConci},    {"51", "10", 0, CampoRifiutato::NumeroConci},
      {"abc", "10", 0, CampoRifiutato::NumeroConci},  {"", "10", 0, CampoRifiutato::NumeroConci},
      {"1e9", "10", 1, CampoRifiutato::NumeroConci},  {"20", "0", 0, CampoRifiutato::NumeroRaggi},
      {"20", "101", -1, CampoRifiutato::NumeroRaggi}, {"20", "-5", 0, CampoRifiutato::NumeroRaggi},
  };
  for (const Caso& k : casi) {
    Progetto prima = p;
    c.NumeroConci = k.conci;
    c.NumeroRaggi = k.raggi;
    c.TipoSuperficie = k.superficie;
    // A valid title and coefficient are changed along with the bad count, so that storing field by
    // field before the check would show up here.
    c.TitoloProgetto = "changed";
    c.Kh = "0,3";
    const EsitoConfermaDatiGenerali e = Conferma();
    EXPECT_FALSE(e.accettata) << k.conci << " " << k.raggi;
    EXPECT_EQ(e.rifiutato, k.rifiutato) << k.conci << " " << k.raggi;
    EXPECT_FALSE(e.messaggio.empty());
    EXPECT_EQ(p.ModelloSezione.NumeroConci, prima.ModelloSezione.NumeroConci);
    EXPECT_EQ(p.ModelloSezione.NumeroRaggi, prima.ModelloSezione.NumeroRaggi);
    EXPECT_EQ(p.ModelloSezione.CoefficienteSismicoKh, 0.0f);
    EXPECT_EQ(p.DatiProgetto, prima.DatiProgetto);
    EXPECT_EQ(p.ProgettoModificato, kFalso);
  }
  EXPECT_EQ(storia.Fotografie(), 0);
}

// "abc" in the required factor was stored as 0 and shown as 1.3 next time, losing the 1.1.
TEST_F(DataConfirmation, ARequiredFactorThatIsNoPositiveNumberIsRefusedAndKept) {
  p.ModelloSezione.FattoreSicurezzaRichiesto = 1.1f;
  // The whole text has to be a number above zero: "1,2x" is refused, not read as 1.2. Unlike the
  // tolerant coefficients, a text that is no number does not become 0 here.
  for (const char* testo : {"abc", "", "0", "-1,2", "1,2x"}) {
    SCOPED_TRACE(testo);
    c.FattoreSicurezza = testo;
    const EsitoConfermaDatiGenerali e = Conferma();
    EXPECT_FALSE(e.accettata);
    EXPECT_EQ(e.rifiutato, CampoRifiutato::FattoreSicurezza);
    EXPECT_NE(e.messaggio.find(TestoLingua(30930, "Grado di sicurezza ritenuto accettabile")),
              std::string::npos);
    EXPECT_FLOAT_EQ(p.ModelloSezione.FattoreSicurezzaRichiesto, 1.1f);
  }
  // Both separators are accepted for this field although the locale uses the comma.
  for (const auto& [testo, valore] : {std::pair{"1,25", 1.25f}, std::pair{"1.4", 1.4f}}) {
    c.FattoreSicurezza = testo;
    ASSERT_TRUE(Conferma().accettata) << testo;
    EXPECT_FLOAT_EQ(p.ModelloSezione.FattoreSicurezzaRichiesto, valore);
  }
  // Two accepted values, two snapshots: the five refusals before them added none.
  EXPECT_EQ(storia.Fotografie(), 2);
}

TEST_F(DataConfirmation, FreeFormSurfacesDoNotNeedUsableRadii) {
  // The radii field is disabled for free-form surfaces: an unusable count is not stored, and
  // does not block the rest.
  c.TipoSuperficie = 1;
  c.NumeroRaggi = "0";
  c.NumeroConci = "30";
  ASSERT_TRUE(Conferma().accettata);
  EXPECT_EQ(p.ModelloSezione.NumeroRaggi, 10);
  EXPECT_EQ(p.ModelloSezione.NumeroConci, 30);
  // A client edition stores circles, so its radii must be usable.
  p.ModoProgetto = kModoKVor;
  EXPECT_EQ(Conferma().rifiutato, CampoRifiutato::NumeroRaggi);
}

// ---- rules of the open form ------------------------------------------------------------------

TEST(GeneralDataRules, AccelerogramFieldsApplyOnlyWithAmaxAndTheBoxTicked) {
  EXPECT_TRUE(DatiAccelerogrammaApplicabili("0,25", true));
  EXPECT_TRUE(DatiAccelerogrammaApplicabili("0.25", true));
  EXPECT_FALSE(DatiAccelerogrammaApplicabili("0,25", false));
  EXPECT_FALSE(DatiAccelerogrammaApplicabili("0", true));
  EXPECT_FALSE(DatiAccelerogrammaApplicabili("abc", true));
  EXPECT_FALSE(DatiAccelerogrammaApplicabili("", true));
}

TEST(GeneralDataRules, MapButtonNeedsTwoCharactersInOneSiteField) {
  EXPECT_FALSE(PulsanteZonaAbilitato("", "", ""));
  // Lengths are taken after trimming and for each field alone: " a " counts as one character, and
  // it does not add up with the "1" beside it.
  EXPECT_FALSE(PulsanteZonaAbilitato(" a ", "1", " "));
  EXPECT_TRUE(PulsanteZonaAbilitato("ab", "", ""));
  EXPECT_TRUE(PulsanteZonaAbilitato("", "", "12"));
}

TEST(GeneralDataRules, NumbersInTheLocaleForm) {
  EXPECT_EQ(TestoCoefficienteSismico(0.0f, ','), "0,0");
  EXPECT_EQ(TestoCoefficienteSismico(0.15f, '.'), "0.15");
  // At least one decimal is shown and at most three, rounded: 0.12351 becomes 0,124 and 12 becomes
  // 12.0. A tiny negative that rounds to zero loses its minus sign.
  EXPECT_EQ(TestoCoefficienteSismico(0.12351f, ','), "0,124");
  EXPECT_EQ(TestoCoefficienteSismico(-0.0001f, '.'), "0.0");
  EXPECT_EQ(TestoCoefficienteSismico(12.0f, '.'), "12.0");
  EXPECT_EQ(TestoNumeroDoppio(39.331689, ','), "39,331689");
  EXPECT_EQ(TestoNumero(4.0f / kPiedi, '.'), "13.12336");

  EXPECT_EQ(NumeroLocale("1,5", ','), 1.5);
  EXPECT_EQ(NumeroLocale(" -2 ", ','), -2.0);
  EXPECT_EQ(NumeroLocale("1E3", '.'), 1000.0);
  // The point passes here as a separator of three-digit groups. In "1.5" below it is no valid
  // group, so that text is refused and not read as 15.
  EXPECT_EQ(NumeroLocale("1.234,5", ','), 1234.5);  // the locale's thousands mark
  // A text must be a complete number: an exponent without digits before or after it, a second
  // comma or a blank in the middle gives no value.
  for (const char* t : {"", "abc", "1.5", "1,5,", "1,2,3", "e5", "1e", "--1", "1 2"})
    EXPECT_FALSE(NumeroLocale(t, ',')) << t;
}

// ---- design standards ------------------------------------------------------------------------

TEST(DesignCodes, ListAndInitialSelection) {
  const std::vector<std::string> voci = VociNormativa();
  ASSERT_EQ(voci.size(), 9u);
  EXPECT_EQ(voci[5], "[A2+M1+R2]");
  EXPECT_EQ(voci[8], "EC7: SR EN 1997-1 Anexa A");
  Progetto p;
  // Asking for the initial selection has a side effect: -1 is replaced in the project as well as
  // in the result. 0 is a valid entry, and 9 is one past the last, so nothing is selected.
  p.ModelloSezione.IndiceNormativa = -1.0f;
  EXPECT_EQ(SelezioneNormativaIniziale(p), 5);
  EXPECT_EQ(p.ModelloSezione.IndiceNormativa, 5.0f);
  p.ModelloSezione.IndiceNormativa = 0.0f;
  EXPECT_EQ(SelezioneNormativaIniziale(p), 0);
  p.ModelloSezione.IndiceNormativa = 9.0f;
  EXPECT_EQ(SelezioneNormativaIniziale(p), -1);
}

TEST(DesignCodes, EachSetFillsItsFactors) {
  // gamma R, required FS, the four action factors, the three material factors, reduction.
  struct Caso {
    int indice;
    float gammaR, fs, ps, vs, pf, vf, phi, c, cu;
    bool riduzione;
    const char* prefisso;
  };
  // Entry 2 raises the actions and leaves the materials at 1; entries 3 and 4 do the reverse for
  // the materials and tick the reduction. A factor of 0 for favourable variable actions is a value
  // to be written, not a missing one.
  const Caso casi[] = {
      {2, 1.0f, 1.0f, 1.3f, 1.5f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, false, "STR: "},
      {3, 1.0f, 1.0f, 1.0f, 1.3f, 1.0f, 0.0f, 1.25f, 1.25f, 1.4f, true, "GEO: "},
      {4, 1.1f, 1.0f, 1.0f, 1.3f, 1.0f, 0.0f, 1.25f, 1.25f, 1.4f, true, "GEO: "},
      {5, 1.1f, 1.0f, 1.0f, 1.3f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, false, "GEO: "},
  };
  for (const Caso& k : casi) {
    const ValoriNormativa v = ValoriPerNormativa(k.indice);
    SCOPED_TRACE(k.indice);
    EXPECT_TRUE(v.descrizioneDaLista);
    EXPECT_EQ(v.coefficienteResistenza, k.gammaR);
    EXPECT_EQ(v.fattoreSicurezza, k.fs);
    EXPECT_EQ(v.permanentiSfavorevoli, k.ps);
    EXPECT_EQ(v.variabiliSfavorevoli, k.vs);
    EXPECT_EQ(v.permanentiFavorevoli, k.pf);
    EXPECT_EQ(v.variabiliFavorevoli, k.vf);
    EXPECT_EQ(v.tanPhi, k.phi);
    EXPECT_EQ(v.coesione, k.c);
    EXPECT_EQ(v.coesioneNonDrenata, k.cu);
    EXPECT_EQ(v.riduzione, k.riduzione);
    ASSERT_TRUE(v.informazione);
    // rfind with start 0 matches at the beginning only, so this is a prefix test. The prefixes are
    // five characters long, and the size check below makes sure that text follows.
    EXPECT_EQ(v.informazione->rfind(k.prefisso, 0), 0u) << *v.informazione;
    EXPECT_GT(v.informazione->size(), 5u);
    EXPECT_TRUE(v.pulsanteSismico);
  }
}

TEST(DesignCodes, OtherEntriesTouchOnlyWhatTheyName) {
  for (int k : {0, 1, 6, 7}) {
    const ValoriNormativa v = ValoriPerNormativa(k);
    SCOPED_TRACE(k);
    EXPECT_TRUE(v.descrizioneDaLista);
    EXPECT_EQ(v.coefficienteResistenza, 1.0f);
    EXPECT_EQ(v.fattoreSicurezza, 1.1f);
    // A value the entry does not give tests as false here; the form then leaves the matching field
    // alone. That differs from giving 0 or false, which would overwrite it.
    EXPECT_FALSE(v.informazione || v.permanentiSfavorevoli || v.variabiliFavorevoli || v.tanPhi ||
                 v.coesioneNonDrenata || v.riduzione);
    // O.P.C.M. 3274 has its zone-method window; the user set, the British Standard and EC7-EC8
    // none.
    EXPECT_EQ(v.pulsanteSismico, k == 1);
  }
  // Entry 8 changes no factor and no description, yet it has a seismic window. The button
  // therefore cannot be derived from whether an entry brings values.
  const ValoriNormativa otto = ValoriPerNormativa(8);
  EXPECT_FALSE(otto.descrizioneDaLista || otto.informazione || otto.coefficienteResistenza ||
               otto.fattoreSicurezza || otto.tanPhi || otto.riduzione);
  EXPECT_TRUE(otto.pulsanteSismico);
  EXPECT_FALSE(ValoriPerNormativa(-1).pulsanteSismico);
}

TEST(DesignCodes, ReductionBoxWritesOrClearsItsDescription) {
  struct Caso {
    bool spuntata;
    const char* prima;
    const char* dopo;
  };
  // Ticking fills in an empty description only. Unticking clears it only when it is that same
  // text, compared without regard to case. The bracketed form from the standards' list is
  // different text and stays, as does anything the user wrote.
  const Caso casi[] = {{true, "", "A2+M2+R2"},
                       {false, "A2+M2+R2", ""},
                       {false, "a2+m2+r2", ""},
                       {true, "Mia verifica", "Mia verifica"},
                       {false, "Mia verifica", "Mia verifica"},
                       {false, "[A2+M2+R2]", "[A2+M2+R2]"},
                       {true, "a2+m2+r2", "a2+m2+r2"}};
  for (const Caso& k : casi)
    EXPECT_EQ(DescrizioneDopoRiduzione(k.spuntata, k.prima), k.dopo)
        << k.spuntata << " " << k.prima;
}

}  // namespace
}  // namespace vardo

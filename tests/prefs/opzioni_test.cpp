/*
 * Follows the option values from storage to the dialog and back. CaricaValoriOpzioni gathers
 * preferences, drawing aids and settings into ValoriOpzioni, mostly as text;
 * ControllaValoriOpzioni names the field it refuses, if there is one; ApplicaValoriOpzioni
 * converts the texts and stores them. The table test applies the values only after the check has
 * passed. Some bad inputs are refused, while others are accepted and replaced by a default or by
 * the old value, and the rows tell the two apart.
 */
#include "prefs/opzioni.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

// Keeps every write in order on top of the in-memory store.
class ImpostazioniRegistrate : public ImpostazioniMemoria {
 public:
  // Records key and value, without application and section, then passes the write on, so that a
  // later load finds it.
  void Scrivi(const std::string& a, const std::string& s, const std::string& k,
              const std::string& v) override {
    scritture.emplace_back(k, v);
    ImpostazioniMemoria::Scrivi(a, s, k, v);
  }
  std::vector<std::pair<std::string, std::string>> scritture;
};

// Preferences, drawing aids and settings for one test. The grid steps start at 5 and 7, so a test
// can see when one step is stored in both, and the DXF scale starts at 2, so a kept old value can
// be recognised.
struct Fixture {
  Preferenze pref;
  RecordAiutiDisegno aiuti;
  ImpostazioniRegistrate imp;
  Fixture() {
    aiuti.PassoGrigliaX = 5;
    aiuti.PassoGrigliaY = 7;
    aiuti.TolleranzaCursore = 0.5f;
    pref.Generali.ScalaDXF = 2.0f;
  }
  // sep is the decimal separator used for the numbers written as text.
  ValoriOpzioni Carica(const std::string& progetto = "", char sep = ',') {
    return CaricaValoriOpzioni(pref, aiuti, imp, "/dati", progetto, sep);
  }
};

TEST(Opzioni, LoadWritesNumbersRegionallyAndDefaultsTheSettings) {
  Fixture f;
  f.pref.Relazione.MargineSinistroRelazione = 2.5f;
  f.imp.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "Rocce", "/mie/rocce");
  const ValoriOpzioni v = f.Carica();
  EXPECT_EQ(v.MargineSinistro, "2,5");
  EXPECT_EQ(v.TolleranzaCursore, "0,5");
  // The dialog has one field for the grid step and shows the X step; the Y step of 7 is not shown.
  EXPECT_EQ(v.PassoGriglia, "5");
  EXPECT_EQ(v.RetiniIncoerenti, "/dati/Textures/Cohesionless");
  // A stored setting wins over the default folder under "/dati", which the cohesionless textures
  // above still get.
  EXPECT_EQ(v.RetiniRocce, "/mie/rocce");
  EXPECT_EQ(v.EditorTexture, "/dati/Textures");
  EXPECT_EQ(v.Riga1, "Brennik Software");
  EXPECT_EQ(v.Riga2, "");
  EXPECT_EQ(v.SalvaAutomaticamente, 0);
  EXPECT_EQ(v.SalvaOgni, "10");
  EXPECT_EQ(v.PercorsoDXF, "");
  EXPECT_EQ(v.DimensioneTexture, 60);
  f.imp.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "Retini Width", "45");
  EXPECT_EQ(f.Carica().DimensioneTexture, 45);
}

TEST(Opzioni, DxfFieldFollowsTheProjectName) {
  Fixture f;
  EXPECT_EQ(f.Carica("/p/pendio.sta").PercorsoDXF, "/p/pendio.dxf");
  // A name this short gives no DXF path, the same as having no project.
  EXPECT_EQ(f.Carica("a.s").PercorsoDXF, "");
  EXPECT_EQ(f.Carica("").PercorsoDXF, "");
}

// What OK refuses, and what it stores for what it takes.
TEST(Opzioni, OkChecksAndConvertsEachField) {
  // A row either names the field to be refused and has a null verifica, or leaves rifiutato empty
  // and checks what was stored.
  struct Caso {
    const char* nome;
    void (*modifica)(ValoriOpzioni&);
    std::optional<std::string> rifiutato;  // field refused
    void (*verifica)(const Preferenze&, const RecordAiutiDisegno&);
  };
  // A thickness is never refused in these rows: above 0 and up to 10 it is stored, and anything
  // else becomes 1.
  const Caso casi[] = {
      {"thickness 0", [](ValoriOpzioni& v) { v.SpessoreLinee = "0"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         EXPECT_EQ(p.Generali.SpessoreLinee, 1.0f);
       }},
      {"thickness -1", [](ValoriOpzioni& v) { v.SpessoreLinee = "-1"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         EXPECT_EQ(p.Generali.SpessoreLinee, 1.0f);
       }},
      {"thickness 10", [](ValoriOpzioni& v) { v.SpessoreLinee = "10"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         EXPECT_EQ(p.Generali.SpessoreLinee, 10.0f);
       }},
      {"thickness 10.5", [](ValoriOpzioni& v) { v.SpessoreLinee = "10,5"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         // Beyond the upper limit the value falls back to 1; it is not cut down to 10.
         EXPECT_EQ(p.Generali.SpessoreLinee, 1.0f);
       }},
      {"thickness abc", [](ValoriOpzioni& v) { v.SpessoreLinee = "abc"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         EXPECT_EQ(p.Generali.SpessoreLinee, 1.0f);
       }},
      {"thickness nan", [](ValoriOpzioni& v) { v.SpessoreLinee = "nan"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         // If the text were read as a NaN, every range comparison with it would be false, so this
         // row guards against a NaN slipping through.
         EXPECT_EQ(p.Generali.SpessoreLinee, 1.0f);
       }},
      {"margin 2,5", [](ValoriOpzioni& v) { v.MargineSinistro = "2,5"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         EXPECT_EQ(p.Relazione.MargineSinistroRelazione, 2.5f);
       }},
      {"margin empty", [](ValoriOpzioni& v) { v.MargineSuperiore = ""; }, "Text1(4)", nullptr},
      {"margins leave no page",
       [](ValoriOpzioni& v) {
         // The two side margins are raised together, and the refusal is reported on one field,
         // Text1(6).
         v.MargineSinistro = "10";
         v.MargineDestro = "10";
       },
       "Text1(6)", nullptr},
      {"grid abc", [](ValoriOpzioni& v) { v.PassoGriglia = "abc"; }, std::nullopt,
       [](const Preferenze&, const RecordAiutiDisegno& a) {
         // Unreadable text keeps the X step of 5, and Y receives it as well, losing its 7.
         EXPECT_EQ(a.PassoGrigliaX, 5);
         EXPECT_EQ(a.PassoGrigliaY, 5);
       }},
      {"grid 0,5", [](ValoriOpzioni& v) { v.PassoGriglia = "0,5"; }, "Text1(10)", nullptr},
      {"grid 2.5", [](ValoriOpzioni& v) { v.PassoGriglia = "2.5"; }, std::nullopt,
       [](const Preferenze&, const RecordAiutiDisegno& a) {
         // Halves go to the even neighbour: 2.5 gives 2 and 3,5 below gives 4. By the same rule
         // 0,5 gives 0, and that step is refused.
         EXPECT_EQ(a.PassoGrigliaX, 2);
         EXPECT_EQ(a.PassoGrigliaY, 2);
       }},
      {"grid 3,5", [](ValoriOpzioni& v) { v.PassoGriglia = "3,5"; }, std::nullopt,
       [](const Preferenze&, const RecordAiutiDisegno& a) { EXPECT_EQ(a.PassoGrigliaX, 4); }},
      {"grid 40000", [](ValoriOpzioni& v) { v.PassoGriglia = "40000"; }, "Text1(10)", nullptr},
      {"tolerance 0", [](ValoriOpzioni& v) { v.TolleranzaCursore = "0"; }, "Text1(11)", nullptr},
      {"tolerance 51", [](ValoriOpzioni& v) { v.TolleranzaCursore = "51"; }, "Text1(11)", nullptr},
      {"tolerance 50", [](ValoriOpzioni& v) { v.TolleranzaCursore = "50"; }, std::nullopt,
       [](const Preferenze&, const RecordAiutiDisegno& a) {
         // The upper limit of 50 is itself accepted, while 51 and 0 are refused.
         EXPECT_EQ(a.TolleranzaCursore, 50.0f);
       }},
      {"dxf scale 1.5", [](ValoriOpzioni& v) { v.ScalaDXF = "1.5"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         EXPECT_EQ(p.Generali.ScalaDXF, 1.5f);
       }},
      {"dxf scale 1,5", [](ValoriOpzioni& v) { v.ScalaDXF = " 1,5 "; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         EXPECT_EQ(p.Generali.ScalaDXF, 1.5f);
       }},
      {"dxf scale abc", [](ValoriOpzioni& v) { v.ScalaDXF = "abc"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         // Unreadable text keeps the scale of 2 from the fixture instead of taking a default.
         EXPECT_EQ(p.Generali.ScalaDXF, 2.0f);
       }},
      {"dxf height as typed", [](ValoriOpzioni& v) { v.AltezzaTestoDXF = "-3"; }, std::nullopt,
       [](const Preferenze& p, const RecordAiutiDisegno&) {
         // The text height has no range check, so a negative number is stored too.
         EXPECT_EQ(p.Generali.AltezzaTestoDXF, -3.0f);
       }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A new fixture for each row, so no row sees what an earlier one stored.
    Fixture f;
    ValoriOpzioni v = f.Carica();
    c.modifica(v);
    const auto rifiuto = ControllaValoriOpzioni(v);
    if (c.rifiutato) {
      ASSERT_TRUE(rifiuto);
      EXPECT_EQ(rifiuto->campo, *c.rifiutato);
      // The dialog needs the page to bring the refused field into view: grid step and tolerance
      // are on "grafica", the margins on "relazione".
      EXPECT_EQ(rifiuto->pagina, rifiuto->campo == "Text1(10)" || rifiuto->campo == "Text1(11)"
                                     ? "grafica"
                                     : "relazione");
      // Refused rows must stop here, because their verifica is null.
      continue;
    }
    // The streamed text is evaluated only when the assertion fails, and then rifiuto holds a
    // value.
    ASSERT_FALSE(rifiuto) << rifiuto->campo;
    ApplicaValoriOpzioni(v, f.pref, f.aiuti, f.imp);
    c.verifica(f.pref, f.aiuti);
  }
}

TEST(Opzioni, OkStoresColoursAndSettingsInOrder) {
  Fixture f;
  f.pref.Generali.ColoreLineeSecondario = 0x123456;
  ValoriOpzioni v = f.Carica();
  v.Sfondo = static_cast<Colore>(0x80000005u);
  v.LineePrimario = 0x0000FF;
  v.SalvaAutomaticamente = 1;
  // The save interval is stored as typed; nothing checks that it is a number.
  v.SalvaOgni = "ogni tanto";
  v.Riga2 = "via Roma";
  // Drops earlier writes, so the list compared below holds only those made by
  // ApplicaValoriOpzioni.
  f.imp.scritture.clear();
  ApplicaValoriOpzioni(v, f.pref, f.aiuti, f.imp);
  EXPECT_EQ(static_cast<uint32_t>(f.pref.Generali.ColoreSfondo), 0x80000005u);
  EXPECT_EQ(f.pref.Generali.ColoreLineePrimario, 0x0000FF);
  // The secondary colour takes the primary one on OK, so the 0x123456 set above is lost.
  EXPECT_EQ(f.pref.Generali.ColoreLineeSecondario, 0x0000FF);
  // The comparison covers the order as well as the values. Defaults filled in by the load, such as
  // the texture folders, are written too and are stored settings from then on.
  const std::vector<std::pair<std::string, std::string>> attese = {
      {"Terreni Incoerenti", "/dati/Textures/Cohesionless"},
      {"Terreni Coesivi", "/dati/Textures/Cohesive"},
      {"Rocce", "/dati/Textures/Rocks"},
      {"Altri Retini", "/dati/Textures/Others"},
      {"Editor Texture", "/dati/Textures"},
      {"Retini Width", ""},
      {"RIGA1", "Brennik Software"},
      {"RIGA2", "via Roma"},
      {"RIGA3", ""},
      {"Salvaautomaticamente", "1"},
      {"SALVAOGNI", "ogni tanto"},
  };
  EXPECT_EQ(f.imp.scritture, attese);
  // Loading again shows what was stored.
  const ValoriOpzioni di_nuovo = f.Carica();
  EXPECT_EQ(di_nuovo.SalvaAutomaticamente, 1);
  EXPECT_EQ(di_nuovo.Riga2, "via Roma");
}

// Unchanged fields store back the values they were loaded from.
TEST(Opzioni, LoadThenOkChangesNothing) {
  Fixture f;
  // 1.75 and 2.5 are exact in binary, so turning them into text and back cannot change them.
  f.pref.Relazione.MargineDestroRelazione = 1.75f;
  f.pref.Generali.SpessoreLinee = 2.5f;
  // OK copies the primary colour over the secondary and one grid step into both, so the pairs are
  // made equal first; otherwise the final comparison would fail.
  f.pref.Generali.ColoreLineeSecondario = f.pref.Generali.ColoreLineePrimario;
  f.aiuti.PassoGrigliaY = f.aiuti.PassoGrigliaX;
  const Preferenze prima = f.pref;
  const RecordAiutiDisegno aiutiPrima = f.aiuti;
  const ValoriOpzioni v = f.Carica();
  ASSERT_FALSE(ControllaValoriOpzioni(v));
  ApplicaValoriOpzioni(v, f.pref, f.aiuti, f.imp);
  EXPECT_EQ(f.pref, prima);
  EXPECT_EQ(f.aiuti, aiutiPrima);
}

}  // namespace
}  // namespace vardo

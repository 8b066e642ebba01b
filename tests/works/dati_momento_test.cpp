/*
 * Checks the data side of the plastic moment calculation: design strengths looked up by material
 * class, the default input record, and the list of missing fields. The second argument of
 * ControllaDatiMomento and the first of CalcolaMomento choose the section, 0 for reinforced
 * concrete and 1 for the steel tube.
 */
#include "works/dati_momento.h"

#include <gtest/gtest.h>

#include "model/lingua.h"
#include "works/momento_plastico.h"

namespace vardo {
namespace {

TEST(MomentData, MaterialStrengths) {
  ASSERT_EQ(ClassiCalcestruzzo().size(), 16u);
  EXPECT_EQ(ClassiCalcestruzzo().back(), "C90/105");
  struct Caso {
    const char* classe;
    double fcd;
  };
  // C8/10 gives 8 * 0.85 / 1.5 * 1000 = 4533.33. A steel name or an empty one gives 0.
  for (const Caso& c : {Caso{"C8/10", 4533.333}, Caso{"C25/30", 14166.667},
                        Caso{"C90/105", 51000.0}, Caso{"B450C", 0.0}, Caso{"", 0.0}})
    EXPECT_NEAR(FcdDaClasse(c.classe), c.fcd, 1e-3) << c.classe;
  // Both reinforcing steels have fyk 450.
  EXPECT_EQ(FydDaClasse("B450A"), FydDaClasse("B450C"));
  // Steel strengths come back a thousand times smaller than the unit used for fcd, so callers
  // multiply by 1000.
  EXPECT_NEAR(FydDaClasse("B450C") * 1000.0, 391304.35, 0.01);
  EXPECT_EQ(FydDaClasse("S355"), static_cast<float>(355 / 1.15));
  EXPECT_EQ(FydDaClasse("S235"), static_cast<float>(235 / 1.15));
  EXPECT_EQ(FydDaClasse("X"), 0.0f);
}

TEST(MomentData, DefaultsComputeAndChecksListMissingFieldsInOrder) {
  // With an empty language table the built-in Italian texts are used, which the literals below
  // expect.
  ImpostaTabellaLingua({});
  RecordDatiMomentoPlastico d;
  d.SforzoNormale = 100;
  DatiMomentoPredefiniti(d);
  // The defaults leave the axial force already in the record alone.
  EXPECT_EQ(d.SforzoNormale, 100.0f);
  EXPECT_EQ(d.EscludiContributoCalcestruzzo, 1.0f);
  EXPECT_NEAR(d.fcd, 4533.33f, 0.01f);
  EXPECT_EQ(ControllaDatiMomento(d, 0), "");
  EXPECT_EQ(ControllaDatiMomento(d, 1), "");
  EXPECT_FALSE(CalcolaMomento(0, d).Errore);
  EXPECT_FALSE(CalcolaMomento(1, d).Errore);

  RecordDatiMomentoPlastico e = d;
  e.NumeroBarre = 0;
  EXPECT_EQ(ControllaDatiMomento(e, 0), "Numero di barre\n");
  // The tube has no bars, so their absence matters to section 0 only.
  EXPECT_EQ(ControllaDatiMomento(e, 1), "");

  const RecordDatiMomentoPlastico zero;
  EXPECT_EQ(ControllaDatiMomento(zero, 0),
            "Diametro sezione\nDiametro barre\nNumero di barre\nCopriferro\nTensione di calcolo "
            "calcestruzzo\n"
            "Tensione di calcolo acciaio\n");
  // The tube's concrete diameter is asked for even when its concrete does not count.
  e = d;
  e.DiametroSezioneCLSTubolare = 0;
  // A negative strength is reported as missing, just like zero.
  e.fyd_Tubolare = -1;
  EXPECT_EQ(ControllaDatiMomento(e, 1), "Diametro sezione\nTensione di calcolo acciaio\n");
}

}  // namespace
}  // namespace vardo

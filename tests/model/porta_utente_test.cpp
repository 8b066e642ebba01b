/*
 * Checks the messages, questions and progress reports that the program sends to its user, using a
 * responder that records them and answers from a script. Constructing a responder puts it in
 * charge and destroying it hands control back, so scope decides who receives a message. The
 * helpers for arrays with an upper bound and the settings store in memory are checked here too.
 */
#include "model/porta_utente.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "model/archivio_impostazioni.h"
#include "model/array_util.h"

namespace vardo {

TEST(PortaUtente, ResponderRecordsTextsAndAnswersFromItsScript) {
  RisponditoreTest r;
  r.Rispondi(Risposta::Si);
  MostraMessaggio("first");
  EXPECT_TRUE(ChiediSiNo("really?"));
  EXPECT_FALSE(ChiediSiNo("and again?"));  // script exhausted: the default answer No
  // Of the arguments, the first number is what ends up in progressi.
  portaUtente().Progresso(3, 10, "");
  EXPECT_EQ(r.messaggi, std::vector<std::string>{"first"});
  EXPECT_EQ(r.domande, (std::vector<std::string>{"really?", "and again?"}));
  EXPECT_EQ(r.progressi, std::vector<long>{3});
}

// With no responder left in scope, a question is answered No.
TEST(PortaUtente, NestedRespondersRestoreTheOuterOneAndTheSilentPortNeverSaysYes) {
  {
    RisponditoreTest esterno;
    {
      RisponditoreTest interno;
      MostraMessaggio("inner");
      EXPECT_EQ(interno.messaggi.size(), 1u);
    }
    MostraMessaggio("outer");
    EXPECT_EQ(esterno.messaggi, std::vector<std::string>{"outer"});
  }
  EXPECT_FALSE(ChiediSiNo("nobody listens"));
}

TEST(PortaUtente, AFailingStepIsToldAndTheNextRuns) {
  RisponditoreTest r;
  std::vector<int> eseguiti;
  PassoRiportato([&] { eseguiti.push_back(1); });
  PassoRiportato([] { throw std::runtime_error("key added twice"); }, "Vardo");
  // A thrown int has no message of its own, so a fixed text is told instead.
  PassoRiportato([] { throw 3; });
  PassoRiportato([&] { eseguiti.push_back(4); });
  EXPECT_EQ(eseguiti, (std::vector<int>{1, 4}));
  EXPECT_EQ(r.messaggi, (std::vector<std::string>{"key added twice", "Unknown error"}));
}

// The bound is the last index, so RedimPreserve to 4 gives five elements and Redim to 0 leaves
// one, reset to 0.
TEST(ArrayUtilities, BoundsKeepElementZero) {
  std::vector<int> v{7, 8, 9};
  EXPECT_EQ(UBound(v), 2);
  RedimPreserve(v, 4);
  EXPECT_EQ(UBound(v), 4);
  EXPECT_EQ(v[2], 9);
  Redim(v, 0);
  EXPECT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(Elemento(v, 1), nullptr);
  EXPECT_EQ(Elemento(v, -1), nullptr);
  ASSERT_NE(Elemento(v, 0), nullptr);
}

TEST(ArchivioImpostazioni, MemoryStoreKeepsValuesPerApplicationAndSection) {
  ImpostazioniMemoria m;
  m.Scrivi("Vardo", "Settings", "language", "EN");
  EXPECT_EQ(m.Leggi("Vardo", "Settings", "language", "IT"), "EN");
  EXPECT_EQ(m.Leggi("Other", "Settings", "language", "IT"), "IT");
  EXPECT_EQ(m.Leggi("Vardo", "Other", "language", ""), "");
}

}  // namespace vardo

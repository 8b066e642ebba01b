/*
 * Takes one command through a fresh table: marked not available it refuses to run, a handler then
 * makes it run, a later mark leaves the handler in place, and an unknown id is refused.
 */
#include "shell/tabella_comandi.h"

#include <gtest/gtest.h>

namespace vardo {

TEST(TabellaComandi, HandlersReplaceNotYetAvailableEntriesAndNeverTheOtherWayRound) {
  TabellaComandi t;
  int eseguiti = 0;
  t.RegistraNonDisponibile(kComandoCalcola);
  EXPECT_TRUE(t.NonDisponibile(kComandoCalcola));
  EXPECT_FALSE(t.Esegui(kComandoCalcola));
  t.Registra(kComandoCalcola, [&] { ++eseguiti; });
  t.RegistraNonDisponibile(kComandoCalcola);  // a later mark does not hide the handler
  EXPECT_TRUE(t.HaGestore(kComandoCalcola));
  EXPECT_TRUE(t.Esegui(kComandoCalcola));
  EXPECT_EQ(eseguiti, 1);
  EXPECT_FALSE(t.Registrato(9999));
  EXPECT_FALSE(t.Esegui(9999));
}

}  // namespace vardo

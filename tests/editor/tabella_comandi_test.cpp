#include "shell/tabella_comandi.h"

#include <gtest/gtest.h>

namespace vardo {

TEST(TabellaComandi, HandlersReplaceNotYetAvailableEntriesAndNeverTheOtherWayRound) {
  TabellaComandi t;
  int eseguiti = 0;
  t.RegistraNonDisponibile(604);
  EXPECT_TRUE(t.NonDisponibile(604));
  EXPECT_FALSE(t.Esegui(604));
  t.Registra(604, [&] { ++eseguiti; });
  t.RegistraNonDisponibile(604);  // a later mark does not hide the handler
  EXPECT_TRUE(t.HaGestore(604));
  EXPECT_TRUE(t.Esegui(604));
  EXPECT_EQ(eseguiti, 1);
  EXPECT_FALSE(t.Registrato(9999));
  EXPECT_FALSE(t.Esegui(9999));
}

}  // namespace vardo

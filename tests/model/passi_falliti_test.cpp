/*
 * Checks that a step which throws is caught and recorded with its reason while the steps after it
 * still run. Failures collect in a list shared by the whole process, and are also written to a log
 * file when a path is set. A step is known either by a given name or, without one, by the routine
 * and source line it was called from.
 */
#include "model/passi_falliti.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

class FailedSteps : public ::testing::Test {
 protected:
  // The list outlives a single test, so it is cleared before as well as after; otherwise the
  // counts would depend on the order of the tests.
  void SetUp() override { AzzeraPassiFalliti(); }
  void TearDown() override {
    ImpostaFilePassiFalliti({});
    AzzeraPassiFalliti();
    std::remove(registro_.c_str());
  }
  std::vector<std::string> Righe() const {
    std::ifstream in(registro_);
    std::vector<std::string> r;
    for (std::string l; std::getline(in, l);) r.push_back(l);
    return r;
  }
  std::string registro_ = ::testing::TempDir() + "passi_falliti_test.log";
};

// Three calls fail but two records result: the same step with the same reason raises Volte to 2
// and adds no second log line.
TEST_F(FailedSteps, AFailingStepIsRecordedWithItsReasonOnceAndTheNextStepRuns) {
  std::remove(registro_.c_str());
  ImpostaFilePassiFalliti(registro_);
  std::vector<int> eseguiti;
  EXPECT_TRUE(EseguiPasso("primo", [&] { eseguiti.push_back(1); }));
  EXPECT_FALSE(EseguiPasso("strati", [] { throw std::runtime_error("indice fuori campo"); }));
  // An int carries no text, so the reason becomes "unknown".
  EXPECT_FALSE(EseguiPasso("griglia", [] { throw 3; }));
  EXPECT_FALSE(EseguiPasso("strati", [] { throw std::runtime_error("indice fuori campo"); }));
  EXPECT_TRUE(EseguiPasso("ultimo", [&] { eseguiti.push_back(4); }));
  EXPECT_EQ(eseguiti, (std::vector<int>{1, 4}));

  const std::vector<PassoFallito> f = PassiFalliti();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Passo, "strati");
  EXPECT_EQ(f[0].Motivo, "indice fuori campo");
  EXPECT_EQ(f[0].Volte, 2);
  EXPECT_EQ(f[1].Passo, "griglia");
  EXPECT_EQ(f[1].Motivo, "unknown");
  // The log holds each new failure once, with its step and reason after the time.
  const std::vector<std::string> righe = Righe();
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_NE(righe[0].find("\tstrati\tindice fuori campo"), std::string::npos) << righe[0];
  EXPECT_NE(righe[1].find("\tgriglia\tunknown"), std::string::npos) << righe[1];

  AzzeraPassiFalliti();
  EXPECT_TRUE(PassiFalliti().empty());
}

// A wrapper whose steps are not named one by one records where it was called from.
void PassoAnonimo(const std::function<void()>& f, LuogoSorgente dove = LuogoSorgente::current()) {
  try {
    f();
  } catch (...) {
    // This must run inside the handler: just the place is passed, and the reason comes from the
    // exception being handled.
    RegistraPassoFallito(dove);
  }
}

struct Finestra {
  int Ridisegna() {
    PassoAnonimo([] { throw std::logic_error("vuoto"); });
    // Must stay directly below the call, since the expected line is counted back from here.
    return __LINE__ - 1;
  }
  template <class T>
  int Riempi(const std::vector<T>&) {
    PassoAnonimo([] { throw std::logic_error("pieno"); });
    return __LINE__ - 1;
  }
};

TEST_F(FailedSteps, AnUnnamedStepIsTheRoutineAndLineItRunsAt) {
  Finestra w;
  const int riga = w.Ridisegna();
  const int rigaModello = w.Riempi(std::vector<std::pair<int, int>>{});
  const std::vector<PassoFallito> f = PassiFalliti();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Passo,
            "Finestra::Ridisegna (passi_falliti_test.cpp:" + std::to_string(riga) + ")");
  EXPECT_EQ(f[0].Motivo, "vuoto");
  // The compiler may add template arguments to the name of a template member, so just its
  // beginning is compared.
  EXPECT_EQ(f[1].Passo.rfind("Finestra::Riempi", 0), 0u) << f[1].Passo;
  EXPECT_NE(f[1].Passo.find("(passi_falliti_test.cpp:" + std::to_string(rigaModello) + ")"),
            std::string::npos)
      << f[1].Passo;
}

}  // namespace
}  // namespace vardo

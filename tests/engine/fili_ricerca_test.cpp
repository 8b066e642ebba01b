// The turns of a search on many threads, on tiny jobs: every job is done once, the outcomes come
// back in the jobs' order, and the threads are over when the merge ends, whatever way it ends.
#include "engine/fili_ricerca.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

struct Copia {
  long lavori = 0;
};

struct Fermata {};
struct GuastoLavoro : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr std::size_t kNessuno = static_cast<std::size_t>(-1);

long Valore(std::size_t k) { return static_cast<long>(k) * 7 + 3; }

class Prova final : public LavoriInOrdine<long, Copia> {
 public:
  explicit Prova(std::size_t n) : volte(n) {}

  std::size_t fermaA = kNessuno;   // the merge stops at this job
  std::size_t lanciaA = kNessuno;  // this job throws
  bool copieGuaste = false;        // no thread's copy can be made

  std::vector<std::atomic<int>> volte;  // per job, how many times it was done
  std::vector<std::size_t> uniti;       // the jobs merged, in the merge's order
  std::vector<long> valori;             // their outcomes
  std::atomic<int> inCorso{0};          // jobs running now
  std::atomic<long> suCopie{0};         // jobs counted by the copies handed back
  int daCopia = 0, daSolo = 0;

 private:
  void Fai(std::size_t k, long& e) {
    ++inCorso;
    ++volte[k];
    // A few longer jobs, so that the merge waits, helps, and the threads wait for room.
    if (k % 97 == 0) std::this_thread::sleep_for(std::chrono::microseconds(30));
    e = Valore(k);
    --inCorso;
    if (k == lanciaA) throw GuastoLavoro("job " + std::to_string(k));
  }
  void Solo(std::size_t k, long& e) override { Fai(k, e); }
  std::unique_ptr<Copia> NuovaCopia() override {
    if (copieGuaste) throw GuastoLavoro("copy");
    return std::make_unique<Copia>();
  }
  void Lavora(Copia& c, std::size_t k, long& e) override {
    ++c.lavori;
    Fai(k, e);
  }
  void Unisci(std::size_t k, long& e, bool copia) override {
    ++(copia ? daCopia : daSolo);
    uniti.push_back(k);
    valori.push_back(e);
    if (k == fermaA) throw Fermata{};
  }
  void Chiudi(unsigned, Copia& c) override { suCopie += c.lavori; }
};

// What Esegui threw: "" when nothing, "stop" for the merge's stop, else the job's message.
std::string Esegui(Prova& p, std::size_t n, unsigned fili) {
  try {
    p.Esegui(n, fili);
  } catch (const Fermata&) {
    return "stop";
  } catch (const GuastoLavoro& g) {
    return g.what();
  }
  return "";
}

// The merge saw exactly jobs 0 … fino − 1 with their outcomes, and no job was done twice or
// is running still.
void VerificaUniti(const Prova& p, std::size_t fino) {
  ASSERT_EQ(p.uniti.size(), fino);
  for (std::size_t k = 0; k < fino; ++k) {
    ASSERT_EQ(p.uniti[k], k) << "merged out of order";
    ASSERT_EQ(p.valori[k], Valore(k)) << "job " << k << " merged another job's outcome";
  }
  EXPECT_EQ(p.inCorso.load(), 0) << "a job still runs after the merge ended";
  for (std::size_t k = 0; k < p.volte.size(); ++k) {
    ASSERT_LE(p.volte[k].load(), 1) << "job " << k << " done twice";
    if (k < fino) {
      ASSERT_EQ(p.volte[k].load(), 1) << "job " << k;
    }
  }
}

TEST(LavoriInOrdine, EveryJobIsDoneOnceAndMergedInOrderOnAnyNumberOfThreads) {
  // Past 256 jobs a thread the window wraps: slots are reused and threads wait for room.
  for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{300}, std::size_t{20000}}) {
    for (unsigned fili : {1u, 2u, 3u, 8u, 16u}) {
      for (int giro = 0; giro < 3; ++giro) {
        SCOPED_TRACE(std::to_string(n) + " jobs, " + std::to_string(fili) + " threads");
        Prova p(n);
        EXPECT_EQ(Esegui(p, n, fili), "");
        VerificaUniti(p, n);
        if (fili == 1) {
          EXPECT_EQ(p.daSolo, static_cast<int>(n));
        } else {
          EXPECT_EQ(p.daCopia, static_cast<int>(n));
          // Every copy is handed back, with the jobs done on it.
          EXPECT_EQ(p.suCopie.load(), static_cast<long>(n));
        }
      }
    }
  }
}

// The merge stops midway, or reaches a job that threw: what it threw leaves Esegui, the jobs
// before are merged, none after, and the threads are over.
TEST(LavoriInOrdine, AStopOrAFailedJobEndsTheMergeThere) {
  constexpr std::size_t n = 20000;
  struct Caso {
    const char* nome;
    std::size_t fermaA, lanciaA;
    std::size_t uniti;
    std::string atteso;
  };
  const Caso casi[] = {
      {"stop after the first job", 0, kNessuno, 1, "stop"},
      {"stop midway", n / 2, kNessuno, n / 2 + 1, "stop"},
      {"a job throws midway", kNessuno, n / 3, n / 3, "job " + std::to_string(n / 3)},
      {"the last job throws", kNessuno, n - 1, n - 1, "job " + std::to_string(n - 1)},
  };
  for (const Caso& c : casi) {
    for (unsigned fili : {1u, 2u, 4u, 16u}) {
      SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(fili) + " threads");
      Prova p(n);
      p.fermaA = c.fermaA;
      p.lanciaA = c.lanciaA;
      EXPECT_EQ(Esegui(p, n, fili), c.atteso);
      VerificaUniti(p, c.uniti);
    }
  }
}

// A copy no thread can make fails the first job: nothing is merged.
TEST(LavoriInOrdine, CopiesThatCannotBeMadeFailTheFirstJob) {
  for (unsigned fili : {2u, 8u}) {
    SCOPED_TRACE(fili);
    Prova p(1000);
    p.copieGuaste = true;
    EXPECT_EQ(Esegui(p, 1000, fili), "copy");
    VerificaUniti(p, 0);
  }
}

}  // namespace
}  // namespace vardo

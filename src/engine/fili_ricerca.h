#pragma once
// The threads of the circular search, kept for the whole process: started by the first search
// that needs them, they spare every later one the start of its threads and the first touch of
// their memory, which on a small grid cost more than the circles themselves.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vardo {

class FiliRicercaComuni {
 public:
  static FiliRicercaComuni& Istanza();
  FiliRicercaComuni() = default;
  FiliRicercaComuni(const FiliRicercaComuni&) = delete;
  FiliRicercaComuni& operator=(const FiliRicercaComuni&) = delete;
  ~FiliRicercaComuni();

  // Runs compito(0), …, compito(n − 1) at once, each on a thread of its own, or as many of
  // them as there are threads when the system cannot start more (the tasks share their work,
  // so fewer of them do it all); throws when it could start none. false, with nothing started,
  // while the threads serve another search, which is then left to start threads of its own.
  bool Avvia(unsigned n, std::function<void(unsigned)> compito);
  // Returns once every task that began has returned; a task whose thread has not yet woken is
  // dropped (a woken thread that the system holds back would otherwise hold the search).
  void Attendi();

 private:
  void Ciclo(unsigned indice);

  std::atomic<bool> occupati_{false};  // from Avvia to Attendi
  std::mutex m_;
  std::condition_variable lavoro_, fatto_;
  std::vector<std::thread> fili_;
  std::function<void(unsigned)> compito_;
  unsigned richiesti_ = 0;  // threads of the current group
  unsigned attivi_ = 0;     // of those, the ones begun or still to begin that have not returned
  unsigned iniziati_ = 0;   // of those, the ones begun
  bool chiuso_ = false;     // no task of the group begins any more
  uint64_t gruppo_ = 0;
  bool fine_ = false;
};

// The threads of one search: the common ones when free, else its own; the destructor waits for
// every task begun to return. A thread the system cannot start leaves its task out, as the
// common ones do; with no thread at all the failure is thrown.
class GruppoFili {
 public:
  GruppoFili(unsigned n, const std::function<void(unsigned)>& compito);
  GruppoFili(const GruppoFili&) = delete;
  GruppoFili& operator=(const GruppoFili&) = delete;
  ~GruppoFili();

 private:
  bool comuni_ = false;
  std::vector<std::jthread> propri_;
};

// A search fills thousands of surface records, each thread in a heap of its own. A heap that
// grows by the page takes the process's memory-map lock for writing at every step, which stalls
// the page faults of all the other threads: in steps of 16 MB it seldom does. The records of a
// search are freed when the next one begins: kept by the heaps (up to 256 MB free at the top of
// each), their pages serve the next search as they are, where given back each would have to be
// faulted in and cleared again. Blocks up to 32 MB come from the heaps too. Set once.
void HeapAmpio();

// Starts the kept threads a search on every core takes and has each map `byte` of its heap,
// then returns: the program calls it once at start, so that its first search on many threads
// finds them running and their heaps' first pages in (some 2 ms of a search of 4 ms).
void PreparaFiliRicerca(std::size_t byte = 2u << 20);

// For the tests: called with its index before each search thread is started; what it throws
// stands for a thread the system could not start.
inline void (*ProvaAvvioFilo)(unsigned indice) = nullptr;

}  // namespace vardo

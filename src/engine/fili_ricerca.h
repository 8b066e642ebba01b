#pragma once
// The threads of the circular search, kept for the whole process: started by the first search
// that needs them, they spare every later one the start of its threads and the first touch of
// their memory, which on a small grid cost more than the circles themselves.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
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

// The turns of a search whose jobs 0 … n − 1 are shared among search threads while the calling
// thread, the merge, takes their outcomes back one by one in their order and, while the next one
// is not in, does jobs of its own. Each job goes into the slot k % Posti(), free once the merge
// is past the job a window before. The flags, the merged count, the job the merge waits for and
// the first job a thread waits to start are atomic, so that neither side takes the lock on its
// way: only one that waits, or that finds the other side waiting, does. The jobs and their
// outcomes are the caller's (see LavoriInOrdine).
class TurniInOrdine {
 public:
  // fili: the search threads and the calling thread, at least 2.
  TurniInOrdine(std::size_t n, unsigned fili);
  TurniInOrdine(const TurniInOrdine&) = delete;
  TurniInOrdine& operator=(const TurniInOrdine&) = delete;

  std::size_t Posti() const { return giro_; }

  // Search thread: the next run of jobs, [primo, fine); false when none is left.
  bool ProssimoRun(std::size_t& primo, std::size_t& fine);
  // Search thread: returns once job k may go into its slot; false once the search is stopped.
  bool AttendiPosto(std::size_t k);
  // Job k is in its slot.
  void Segna(std::size_t k);

  // Merge standing at job k: takes for the calling thread the next job not yet taken, when its
  // slot is free; false when there is none.
  bool PrendiProprio(std::size_t k, std::size_t& c);
  bool Pronto(std::size_t k) const { return pronti_[k % giro_].load() != 0; }
  // Merge: waits once for job k, or for one a few ahead when that one is not yet in.
  void AttendiPronto(std::size_t k);
  // Merge: job k is merged and its slot free.
  void Unito(std::size_t k);
  // No job starts any more; the threads waiting for room return.
  void Ferma();

 private:
  static constexpr std::size_t kNessuno = static_cast<std::size_t>(-1);
  void LiberaAttesi();

  const std::size_t n_;
  const unsigned fili_;
  const std::size_t giro_;
  std::unique_ptr<std::atomic<uint8_t>[]> pronti_;  // per slot: its job is in
  std::mutex guardia_;
  std::condition_variable pronto_, spazio_;
  std::atomic<std::size_t> prossimo_{0}, uniti_{0}, attesoDallUnione_{kNessuno},
      primoInAttesa_{kNessuno};
  std::atomic<bool> fermo_{false};
};

// The slots of a many-thread search, each made by the thread that first does a job into it and
// unmade by the merge once no later job can take it: made all at once, before the threads start,
// the slots of 15 threads took some 0.2 ms of a run of 25 ms with the other threads still
// waiting. A slot is reused only after the merge is past its last job, so the thread that takes
// it sees it made.
template <class Esito>
class PostiInOrdine {
 public:
  struct Posto {
    Esito esito;
    std::exception_ptr errore;  // what the job threw
  };

  explicit PostiInOrdine(std::size_t n)
      : fatti_(n, 0),
        memoria_(static_cast<Posto*>(
            ::operator new (n * sizeof(Posto), std::align_val_t{alignof(Posto)}))),
        n_(n) {}
  PostiInOrdine(const PostiInOrdine&) = delete;
  PostiInOrdine& operator=(const PostiInOrdine&) = delete;
  ~PostiInOrdine() {
    for (std::size_t i = 0; i < n_; ++i) Disfa(i);
    ::operator delete (memoria_, std::align_val_t{alignof(Posto)});
  }
  // The slot a thread does a job into, made if it is not yet.
  Posto& Prendi(std::size_t i) {
    if (fatti_[i] == 0) {
      new (memoria_ + i) Posto();
      fatti_[i] = 1;
    }
    return memoria_[i];
  }
  // The slot the merge reads, made by the thread that did its job.
  Posto& operator[](std::size_t i) { return memoria_[i]; }
  void Disfa(std::size_t i) {
    if (fatti_[i] == 0) return;
    memoria_[i].~Posto();
    fatti_[i] = 0;
  }

 private:
  std::vector<uint8_t>
      fatti_;  // per slot: made; written by the thread that makes it, then the merge
  Posto* memoria_;
  std::size_t n_;
};

// Jobs 0 … n − 1 whose outcomes are merged in their order, on one thread or many, with the same
// outcome: on one thread each job is done on the caller's own state and merged at once; on many,
// the search threads and the calling thread each do jobs on a copy of the state of their own,
// and the calling thread merges them as they come due, at most a window of jobs ahead. What a
// job throws is thrown by Esegui when the merge reaches it, after the jobs before it are merged;
// what the merge throws stops the threads, which are waited for before it leaves Esegui.
template <class Esito, class Copia>
class LavoriInOrdine {
 public:
  virtual ~LavoriInOrdine() = default;
  // fili: the threads to use, the calling one included.
  void Esegui(std::size_t n, unsigned fili);

 protected:
  // One thread: job k on the caller's state, into e (the same record for every job).
  virtual void Solo(std::size_t k, Esito& e) = 0;
  // Many threads: the copy of a thread, made on that thread before its first job. A copy that
  // cannot be made fails each job the thread takes.
  virtual std::unique_ptr<Copia> NuovaCopia() = 0;
  virtual void Lavora(Copia& c, std::size_t k, Esito& e) = 0;
  // On the calling thread in the order of k; daCopia: the job was done on a thread's copy.
  virtual void Unisci(std::size_t k, Esito& e, bool daCopia) = 0;
  // Thread filo (fili − 1: the calling thread) is done with its copy: a search thread once it
  // has no job left or the search is stopped, on that thread; the calling thread once the others
  // are over, and not when the merge throws.
  virtual void Chiudi(unsigned filo, Copia& c) = 0;
};

template <class Esito, class Copia>
void LavoriInOrdine<Esito, Copia>::Esegui(std::size_t n, unsigned fili) {
  if (fili <= 1) {
    Esito e;
    for (std::size_t k = 0; k < n; ++k) {
      Solo(k, e);
      Unisci(k, e, false);
    }
    return;
  }
  TurniInOrdine turni(n, fili);
  const std::size_t giro = turni.Posti();
  PostiInOrdine<Esito> posti(giro);
  // A thread's copy, made all at once into memory of its own.
  struct Propria {
    std::unique_ptr<Copia> copia;
    std::exception_ptr guasto;
  };
  auto fai = [this](Propria& s) {
    try {
      s.copia = NuovaCopia();
    } catch (...) {
      s.guasto = std::current_exception();
    }
  };
  // Job k into its slot, so that its outcome is written once, where the merge reads it.
  auto fa = [&](Propria& s, std::size_t k) {
    auto& posto = posti.Prendi(k % giro);
    try {
      if (s.guasto) std::rethrow_exception(s.guasto);
      Lavora(*s.copia, k, posto.esito);
    } catch (...) {
      posto.errore = std::current_exception();
    }
    turni.Segna(k);
  };
  auto lavora = [&](unsigned f) {
    Propria s;
    fai(s);
    std::size_t primo = 0, fine = 0;
    while (turni.ProssimoRun(primo, fine)) {
      std::size_t k = primo;
      for (; k < fine && turni.AttendiPosto(k); ++k) fa(s, k);
      if (k < fine) break;
    }
    if (s.copia) Chiudi(f, *s.copia);
  };
  Propria propria;
  {
    struct Ferma {
      TurniInOrdine& turni;
      ~Ferma() { turni.Ferma(); }
    };
    GruppoFili lavoratori(fili - 1, lavora);
    // Declared after the threads, so it stops them before they are waited for, whatever way the
    // merge ends.
    Ferma ferma{turni};
    for (std::size_t k = 0; k < n; ++k) {
      while (!turni.Pronto(k)) {
        std::size_t c = 0;
        if (turni.PrendiProprio(k, c)) {
          if (!propria.copia && !propria.guasto) fai(propria);
          fa(propria, c);
          continue;
        }
        turni.AttendiPronto(k);
      }
      auto& posto = posti[k % giro];
      if (posto.errore) std::rethrow_exception(posto.errore);
      Unisci(k, posto.esito, true);
      if (k + giro >= n) posti.Disfa(k % giro);
      turni.Unito(k);
    }
  }
  if (propria.copia) Chiudi(fili - 1, *propria.copia);
}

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

#include "engine/fili_ricerca.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

#include "model/passi_falliti.h"

namespace vardo {

void HeapAmpio() {
#ifdef __GLIBC__
  static std::once_flag fatto;
  std::call_once(fatto, [] {
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
  });
#endif
}

void PreparaFiliRicerca(std::size_t byte) {
  HeapAmpio();
  const unsigned macchina = std::max(1u, std::thread::hardware_concurrency());
  if (macchina < 2) return;
  // Taken and given back at once, the block stays in the thread's heap, mapped.
  auto mappa = [](std::size_t b) {
    void* p = std::malloc(b);
    if (p == nullptr) return;
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPagina = 4096;
    const auto inizio = (reinterpret_cast<std::uintptr_t>(p) + kPagina - 1) & ~(kPagina - 1);
    const auto fine = (reinterpret_cast<std::uintptr_t>(p) + b) & ~(kPagina - 1);
    if (fine > inizio) madvise(reinterpret_cast<void*>(inizio), fine - inizio, MADV_POPULATE_WRITE);
#endif
    std::free(p);
  };
  // The calling thread is one of a search's threads, and it merges them: the others are kept.
  // It holds besides the list of surfaces and the slots of the centres in flight.
  GruppoFili fili(macchina - 1, [&](unsigned) { mappa(byte); });
  mappa(2 * byte);
}

FiliRicercaComuni& FiliRicercaComuni::Istanza() {
  static FiliRicercaComuni fili;
  return fili;
}

FiliRicercaComuni::~FiliRicercaComuni() {
  {
    std::lock_guard<std::mutex> l(m_);
    fine_ = true;
  }
  lavoro_.notify_all();
  for (std::thread& f : fili_)
    if (f.joinable()) f.join();
}

bool FiliRicercaComuni::Avvia(unsigned n, std::function<void(unsigned)> compito) {
  // A flag, not a lock: the thread of a search may start another search while it merges (as
  // a progress callback can), and that one must find the threads taken, not wait for them.
  bool liberi = false;
  if (!occupati_.compare_exchange_strong(liberi, true)) return false;
  try {
    std::lock_guard<std::mutex> l(m_);
    // A thread that cannot be started leaves the work to the ones before it; they serve the
    // next search too.
    while (fili_.size() < n) {
      const unsigned indice = static_cast<unsigned>(fili_.size());
      try {
        if (ProvaAvvioFilo != nullptr) ProvaAvvioFilo(indice);
        fili_.emplace_back([this, indice] { Ciclo(indice); });
      } catch (...) {
        if (fili_.empty()) throw;
        RegistraPassoFallito("FiliRicercaComuni::Avvia: filo " + std::to_string(indice));
        break;
      }
    }
    const unsigned pronti = std::min(n, static_cast<unsigned>(fili_.size()));
    compito_ = std::move(compito);
    richiesti_ = pronti;
    attivi_ = pronti;
    iniziati_ = 0;
    chiuso_ = false;
    ++gruppo_;
  } catch (...) {
    occupati_.store(false);
    throw;
  }
  lavoro_.notify_all();
  return true;
}

void FiliRicercaComuni::Attendi() {
  {
    std::unique_lock<std::mutex> l(m_);
    chiuso_ = true;
    attivi_ -= richiesti_ - iniziati_;
    fatto_.wait(l, [this] { return attivi_ == 0; });
    compito_ = nullptr;
  }
  occupati_.store(false);
}

void FiliRicercaComuni::Ciclo(unsigned indice) {
  uint64_t visto = 0;
  for (;;) {
    const std::function<void(unsigned)>* compito = nullptr;
    {
      std::unique_lock<std::mutex> l(m_);
      lavoro_.wait(l,
                   [&] { return fine_ || (gruppo_ != visto && indice < richiesti_ && !chiuso_); });
      if (fine_) return;
      visto = gruppo_;
      ++iniziati_;
      compito = &compito_;
    }
    (*compito)(indice);
    std::lock_guard<std::mutex> l(m_);
    if (--attivi_ == 0) fatto_.notify_all();
  }
}

GruppoFili::GruppoFili(unsigned n, const std::function<void(unsigned)>& compito) {
  if (FiliRicercaComuni::Istanza().Avvia(n, compito)) {
    comuni_ = true;
    return;
  }
  propri_.reserve(n);
  for (unsigned f = 0; f < n; ++f) {
    try {
      if (ProvaAvvioFilo != nullptr) ProvaAvvioFilo(f);
      propri_.emplace_back(compito, f);
    } catch (...) {
      // The threads started take the whole work: none waits for one that is not there.
      if (propri_.empty()) throw;
      RegistraPassoFallito("GruppoFili: filo " + std::to_string(f));
      break;
    }
  }
}

GruppoFili::~GruppoFili() {
  if (comuni_) FiliRicercaComuni::Istanza().Attendi();
}

namespace {
// Jobs a merge waits for at once: a thread wakes it once for several, not once for each.
constexpr std::size_t kLavoriPerRisveglio = 16;
// The longest run of jobs a thread takes, and the runs left per thread towards the end.
constexpr std::size_t kLavoriPerRun = 16, kRunPerFilo = 4;
}  // namespace

// Room for many jobs per thread: a thread the system holds back stalls the merge, and with it
// the others, only once they are that far ahead. On a machine whose cores are busy with other
// work a thread is held back for milliseconds at a time: 32 centres a thread (some 8 ms of work)
// left 15 threads barely twice as fast as one, 256 keeps them going.
TurniInOrdine::TurniInOrdine(std::size_t n, unsigned fili)
    : n_(n),
      fili_(fili),
      giro_(std::min(256 * static_cast<std::size_t>(fili), n)),
      pronti_(new std::atomic<uint8_t>[giro_]) {
  for (std::size_t i = 0; i < giro_; ++i) pronti_[i].store(0);
}

bool TurniInOrdine::ProssimoRun(std::size_t& primo, std::size_t& fine) {
  // Jobs are taken a run at a time: neighbouring centres cut the section in nearly the same
  // places, so a thread that takes them one after another finds in its caches what the last one
  // used. The runs shorten towards the end, so that the threads finish together.
  const std::size_t visti = prossimo_.load();
  if (visti >= n_) return false;
  const std::size_t presa =
      std::clamp<std::size_t>((n_ - visti) / (kRunPerFilo * fili_), 1, kLavoriPerRun);
  primo = prossimo_.fetch_add(presa);
  if (primo >= n_) return false;
  fine = std::min(n_, primo + presa);
  return true;
}

bool TurniInOrdine::AttendiPosto(std::size_t k) {
  // A thread that found no room waits until half the window is free, so that the merge wakes
  // the waiting threads once for many jobs, not once for each.
  if (k >= uniti_.load() + giro_) {
    std::unique_lock<std::mutex> l(guardia_);
    while (!fermo_.load() && k >= uniti_.load() + giro_ / 2) {
      // Set under the lock: the merge looks at it under the lock before it waits itself.
      if (k < primoInAttesa_.load()) primoInAttesa_.store(k);
      spazio_.wait(l);
    }
  }
  return !fermo_.load();
}

void TurniInOrdine::Segna(std::size_t k) {
  pronti_[k % giro_].store(1);
  // Either the merge sees the flag before it waits, or this thread sees it waiting.
  if (attesoDallUnione_.load() == k) {
    { std::lock_guard<std::mutex> l(guardia_); }
    pronto_.notify_one();
  }
}

bool TurniInOrdine::PrendiProprio(std::size_t k, std::size_t& c) {
  c = prossimo_.load();
  do {
    if (c >= n_ || c >= k + giro_) return false;
  } while (!prossimo_.compare_exchange_weak(c, c + 1));
  return true;
}

void TurniInOrdine::AttendiPronto(std::size_t k) {
  std::size_t atteso = std::min(n_ - 1, k + kLavoriPerRisveglio);
  if (Pronto(atteso)) atteso = k;
  std::unique_lock<std::mutex> l(guardia_);
  attesoDallUnione_.store(atteso);
  // A thread waiting for room must not wait on a merge that waits for a job.
  LiberaAttesi();
  pronto_.wait(l, [&] { return Pronto(atteso); });
  attesoDallUnione_.store(kNessuno);
}

void TurniInOrdine::Unito(std::size_t k) {
  pronti_[k % giro_].store(0);
  uniti_.fetch_add(1);
  if (primoInAttesa_.load() != kNessuno) {
    std::lock_guard<std::mutex> l(guardia_);
    LiberaAttesi();
  }
}

void TurniInOrdine::Ferma() {
  {
    std::lock_guard<std::mutex> l(guardia_);
    fermo_.store(true);
  }
  spazio_.notify_all();
}

// Under the lock: wakes the threads waiting for room once the merge has freed half the window.
void TurniInOrdine::LiberaAttesi() {
  const std::size_t attesa = primoInAttesa_.load();
  if (attesa != kNessuno && attesa < uniti_.load() + giro_ / 2) {
    primoInAttesa_.store(kNessuno);
    spazio_.notify_all();
  }
}

}  // namespace vardo

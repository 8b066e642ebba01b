#include "engine/fili_ricerca.h"

#include <algorithm>
#include <utility>

namespace vardo {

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
      lavoro_.wait(l, [&] { return fine_ || (gruppo_ != visto && indice < richiesti_ && !chiuso_); });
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
      break;
    }
  }
}

GruppoFili::~GruppoFili() {
  if (comuni_) FiliRicercaComuni::Istanza().Attendi();
}

}  // namespace vardo

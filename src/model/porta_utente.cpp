/*
 * Routes the core's messages, questions, progress and input boxes to whichever port is installed.
 * One file-wide pointer holds the current port and starts at a silent one, so the shortcuts have
 * an object to call before the application sets anything up. The test responder puts itself behind
 * that pointer for its lifetime and answers from queues filled beforehand.
 */
#include "model/porta_utente.h"

#include <exception>

namespace vardo {
namespace {

class PortaSilenziosa : public PortaUtente {
 public:
  void Messaggio(const std::string&, const std::string&, TipoMessaggio) override {}
  Risposta Domanda(const std::string&, const std::string&, bool) override { return Risposta::No; }
  void Progresso(long, long, const std::string&) override {}
  std::optional<std::string> Immissione(const std::string&, const std::string&,
                                        const std::string&) override {
    return std::nullopt;
  }
};

PortaSilenziosa silenziosa;
PortaUtente* installata = &silenziosa;

}  // namespace

PortaUtente& portaUtente() { return *installata; }

// The silent port is reported as nullptr, so callers never see it, and passing the result back
// here restores exactly what was in use.
PortaUtente* InstallaPortaUtente(PortaUtente* p) {
  PortaUtente* prima = installata;
  installata = p ? p : &silenziosa;
  return prima == &silenziosa ? nullptr : prima;
}

void MostraMessaggio(const std::string& testo, const std::string& titolo, TipoMessaggio tipo) {
  portaUtente().Messaggio(testo, titolo, tipo);
}

bool ChiediSiNo(const std::string& testo, const std::string& titolo) {
  // Asks without a Cancel button; an answer other than Si, Annulla included, counts as no.
  return portaUtente().Domanda(testo, titolo, false) == Risposta::Si;
}

void PassoRiportato(const std::function<void()>& passo, const std::string& titolo) {
  try {
    passo();
  } catch (const std::exception& e) {
    MostraMessaggio(e.what(), titolo, TipoMessaggio::Informazione);
  } catch (...) {
    MostraMessaggio("Unknown error", titolo, TipoMessaggio::Informazione);
  }
}

RisponditoreTest::RisponditoreTest() : precedente_(InstallaPortaUtente(this)) {}

// Responders must end in the reverse order of their creation, as nested scopes do, or an outer
// one's pointer would be put back after it is gone.
RisponditoreTest::~RisponditoreTest() { InstallaPortaUtente(precedente_); }

void RisponditoreTest::Messaggio(const std::string& testo, const std::string&, TipoMessaggio) {
  messaggi.push_back(testo);
}

Risposta RisponditoreTest::Domanda(const std::string& testo, const std::string&, bool) {
  domande.push_back(testo);
  if (risposte_.empty()) return RispostaPredefinita;
  Risposta r = risposte_.front();
  risposte_.pop_front();
  return r;
}

void RisponditoreTest::Progresso(long fatto, long, const std::string&) {
  progressi.push_back(fatto);
}

std::optional<std::string> RisponditoreTest::Immissione(const std::string& prompt,
                                                        const std::string&, const std::string&) {
  immissioni.push_back(prompt);
  // An empty queue and a queued nullopt both cancel the box, but the second uses up one scripted
  // answer.
  if (immissioniRisposte_.empty()) return std::nullopt;
  std::optional<std::string> r = std::move(immissioniRisposte_.front());
  immissioniRisposte_.pop_front();
  return r;
}

}  // namespace vardo

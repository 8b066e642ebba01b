#pragma once
// The core's one way to tell or ask the user: a message, a Yes/No question, progress.
// The application installs the Qt implementation at start-up; tests install a responder,
// so core code never blocks on a dialog and never includes Qt.
#include <deque>
#include <string>
#include <vector>

namespace vardo {

enum class TipoMessaggio { Informazione, Avviso, Errore };
enum class Risposta { Si, No, Annulla };

class PortaUtente {
 public:
  virtual ~PortaUtente() = default;
  virtual void Messaggio(const std::string& testo, const std::string& titolo,
                         TipoMessaggio tipo) = 0;
  // Yes/No (or Yes/No/Cancel when conAnnulla) question; the default button is Yes.
  virtual Risposta Domanda(const std::string& testo, const std::string& titolo,
                           bool conAnnulla) = 0;
  // Progress of a long loop: done of total; an empty text keeps the previous one.
  virtual void Progresso(long fatto, long totale, const std::string& testo) = 0;
};

// The port in use. Before anything is installed a silent port is used that shows nothing
// and answers No, so that library code run without an application never waits.
PortaUtente& portaUtente();
// Installs p (not owned); nullptr restores the silent port. Returns the previous one.
PortaUtente* InstallaPortaUtente(PortaUtente* p);

// Shortcuts over the installed port.
void MostraMessaggio(const std::string& testo, const std::string& titolo = {},
                     TipoMessaggio tipo = TipoMessaggio::Informazione);
bool ChiediSiNo(const std::string& testo, const std::string& titolo = {});

// Test responder: records every text it is shown or asked and returns scripted answers
// (first in, first out; when the script is empty it answers RispostaPredefinita).
class RisponditoreTest : public PortaUtente {
 public:
  RisponditoreTest();   // installs itself
  ~RisponditoreTest() override;  // restores what was installed before

  void Messaggio(const std::string& testo, const std::string& titolo,
                 TipoMessaggio tipo) override;
  Risposta Domanda(const std::string& testo, const std::string& titolo,
                   bool conAnnulla) override;
  void Progresso(long fatto, long totale, const std::string& testo) override;

  void Rispondi(Risposta r) { risposte_.push_back(r); }

  std::vector<std::string> messaggi;   // texts of Messaggio, in order
  std::vector<std::string> domande;    // texts of Domanda, in order
  std::vector<long> progressi;         // every "fatto" reported
  Risposta RispostaPredefinita = Risposta::No;

 private:
  std::deque<Risposta> risposte_;
  PortaUtente* precedente_;
};

}  // namespace vardo

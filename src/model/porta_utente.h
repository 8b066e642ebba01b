#pragma once
// The core's one way to tell or ask the user: a message, a Yes/No question, progress.
// The application installs the Qt implementation at start-up; tests install a responder,
// so core code never blocks on a dialog and never includes Qt.
#include <deque>
#include <functional>
#include <optional>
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
  // Input box: the prompt, the title and the text it starts with; the text confirmed, or
  // nothing when the user cancels.
  virtual std::optional<std::string> Immissione(const std::string& prompt,
                                                const std::string& titolo,
                                                const std::string& predefinito) = 0;
};

// The port in use. Before anything is installed a silent port is used that shows nothing,
// answers No and cancels every input box, so that library code run without an application
// never waits.
PortaUtente& portaUtente();
// Installs p (not owned); nullptr restores the silent port. Returns the previous one.
PortaUtente* InstallaPortaUtente(PortaUtente* p);

// Shortcuts over the installed port.
void MostraMessaggio(const std::string& testo, const std::string& titolo = {},
                     TipoMessaggio tipo = TipoMessaggio::Informazione);
bool ChiediSiNo(const std::string& testo, const std::string& titolo = {});
// One step of a routine whose steps each go on after a failure: a step that throws is told in
// an information box with the error's description, and the caller runs the next one.
void PassoRiportato(const std::function<void()>& passo, const std::string& titolo = {});

// Test responder: records every text it is shown or asked and returns scripted answers
// (first in, first out; when the script is empty it answers RispostaPredefinita).
class RisponditoreTest : public PortaUtente {
 public:
  RisponditoreTest();            // installs itself
  ~RisponditoreTest() override;  // restores what was installed before

  void Messaggio(const std::string& testo, const std::string& titolo, TipoMessaggio tipo) override;
  Risposta Domanda(const std::string& testo, const std::string& titolo, bool conAnnulla) override;
  void Progresso(long fatto, long totale, const std::string& testo) override;
  // Scripted like Domanda; with the script empty the box is cancelled.
  std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                        const std::string& predefinito) override;

  void Rispondi(Risposta r) { risposte_.push_back(r); }
  // The next input box returns testo; std::nullopt cancels it.
  void RispondiImmissione(std::optional<std::string> testo) {
    immissioniRisposte_.push_back(std::move(testo));
  }

  std::vector<std::string> messaggi;    // texts of Messaggio, in order
  std::vector<std::string> domande;     // texts of Domanda, in order
  std::vector<long> progressi;          // every "fatto" reported
  std::vector<std::string> immissioni;  // prompts of Immissione, in order
  Risposta RispostaPredefinita = Risposta::No;

 private:
  std::deque<Risposta> risposte_;
  std::deque<std::optional<std::string>> immissioniRisposte_;
  PortaUtente* precedente_;
};

}  // namespace vardo

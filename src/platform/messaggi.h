#pragma once
// Qt side of the core's user port: message boxes, Yes/No questions, input boxes and progress.
#include <functional>

#include <QObject>

#include "model/porta_utente.h"

class QWidget;

namespace vardo {

class Messaggi : public PortaUtente {
 public:
  // parent: the window the boxes are modal to (may be null).
  explicit Messaggi(QWidget* parent = nullptr) : parent_(parent) {}

  void Messaggio(const std::string& testo, const std::string& titolo, TipoMessaggio tipo) override;
  Risposta Domanda(const std::string& testo, const std::string& titolo, bool conAnnulla) override;
  // Shows progress where the shell asked (status bar) and lets the event loop run.
  void Progresso(long fatto, long totale, const std::string& testo) override;
  std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                        const std::string& predefinito) override;

  void ImpostaGenitore(QWidget* parent) { parent_ = parent; }
  void ImpostaVistaProgresso(std::function<void(long, long, const std::string&)> f) {
    vista_ = std::move(f);
  }

 private:
  QWidget* parent_;
  std::function<void(long, long, const std::string&)> vista_;
};

}  // namespace vardo

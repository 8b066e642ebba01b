/*
 * Shows the program's message boxes, questions, text prompts and progress through Qt's modal
 * dialogs, converting between std::string and QString on the way. The boxes share one parent
 * window and one rule for titles, and each call returns only when its box is closed. Progress goes
 * to a callback instead of a box.
 */
#include "platform/messaggi.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/utilita_qt.h"

namespace vardo {
namespace {
// An empty title falls back to TitoloProgramma(), so callers may pass "".
QString Titolo(const std::string& titolo) {
  return QString::fromStdString(titolo.empty() ? TitoloProgramma() : titolo);
}
}  // namespace

void Messaggi::Messaggio(const std::string& testo, const std::string& titolo, TipoMessaggio tipo) {
  const QString t = QString::fromStdString(testo);
  switch (tipo) {
    case TipoMessaggio::Informazione:
      QMessageBox::information(parent_, Titolo(titolo), t);
      break;
    case TipoMessaggio::Avviso:
      QMessageBox::warning(parent_, Titolo(titolo), t);
      break;
    case TipoMessaggio::Errore:
      QMessageBox::critical(parent_, Titolo(titolo), t);
      break;
  }
}

Risposta Messaggi::Domanda(const std::string& testo, const std::string& titolo, bool conAnnulla) {
  QMessageBox::StandardButtons b = QMessageBox::Yes | QMessageBox::No;
  if (conAnnulla) b |= QMessageBox::Cancel;
  const auto r = QMessageBox::question(parent_, Titolo(titolo), QString::fromStdString(testo), b,
                                       QMessageBox::Yes);
  // Yes is the default button. Any result other than Yes or No counts as Annulla.
  if (r == QMessageBox::Yes) return Risposta::Si;
  if (r == QMessageBox::No) return Risposta::No;
  return Risposta::Annulla;
}

std::optional<std::string> Messaggi::Immissione(const std::string& prompt,
                                                const std::string& titolo,
                                                const std::string& predefinito) {
  bool ok = false;
  const QString testo =
      QInputDialog::getText(parent_, Titolo(titolo), QString::fromStdString(prompt),
                            QLineEdit::Normal, QString::fromStdString(predefinito), &ok);
  // ok separates Cancel from an accepted empty text: the first gives nullopt, the second an empty
  // string.
  if (!ok) return std::nullopt;
  return testo.toStdString();
}

void Messaggi::Progresso(long fatto, long totale, const std::string& testo) {
  if (vista_) vista_(fatto, totale, testo);
  // Repaints and timers run here, while clicks and keys stay queued until the long operation is
  // over.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vardo

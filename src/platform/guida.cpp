/*
 * Binds F1 in a window to a help topic and shows the guide page for it. ImpostaGuidaF1 keeps one
 * GuidaF1 shortcut per window, found again by its object name; pressing the key asks it for the
 * current topic and calls MostraGuida. That function resolves the page and passes it to the opener
 * in apriGuida, if set, or to the program's own guide window.
 */
#include "platform/guida.h"

#include <filesystem>

#include <QKeySequence>
#include <QObject>
#include <QShortcut>
#include <QWidget>

#include "model/guida_html.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/finestra_guida.h"

namespace vardo {
namespace {
std::function<bool(const QUrl&)> apriGuida;

constexpr const char* kNomeGuidaF1 = "GuidaF1";

// Lives in the window as the F1 shortcut and keeps the window's topic.
class GuidaF1 : public QShortcut {
 public:
  GuidaF1(QWidget* finestra, std::function<int32_t()> argomento)
      : QShortcut(QKeySequence(Qt::Key_F1), finestra), argomento_(std::move(argomento)) {
    setObjectName(kNomeGuidaF1);
    setContext(Qt::WindowShortcut);
    // The topic is asked for at each press, so it may change while the window is open.
    QObject::connect(this, &QShortcut::activated, finestra,
                     [this, finestra] { MostraGuida(finestra, Argomento(), ""); });
  }
  int32_t Argomento() const { return argomento_ ? argomento_() : 0; }
  void Imposta(std::function<int32_t()> argomento) { argomento_ = std::move(argomento); }

 private:
  std::function<int32_t()> argomento_;
};

GuidaF1* GuidaF1Di(const QWidget* finestra) {
  if (!finestra) return nullptr;
  // GuidaF1 has no Q_OBJECT macro, so the search goes by the Qt base class and name, and the cast
  // then confirms the type.
  return dynamic_cast<GuidaF1*>(
      finestra->findChild<QShortcut*>(kNomeGuidaF1, Qt::FindDirectChildrenOnly));
}
}  // namespace

void ImpostaGuidaF1(QWidget* finestra, std::function<int32_t()> argomento) {
  if (!finestra) return;
  // A second shortcut on the same key would make F1 ambiguous and activated would not fire, so an
  // existing one only gets the new topic. A new one belongs to the window, which deletes it.
  if (GuidaF1* g = GuidaF1Di(finestra))
    g->Imposta(std::move(argomento));
  else
    new GuidaF1(finestra, std::move(argomento));
}

void ImpostaGuidaF1(QWidget* finestra, int32_t argomento) {
  ImpostaGuidaF1(finestra, [argomento] { return argomento; });
}

int32_t ArgomentoGuidaF1(const QWidget* finestra) {
  const GuidaF1* g = GuidaF1Di(finestra);
  // -1 means the window has no F1 shortcut; 0 is what a shortcut with an empty function gives.
  return g ? g->Argomento() : -1;
}

void ImpostaApriGuida(std::function<bool(const QUrl&)> apri) { apriGuida = std::move(apri); }

bool MostraGuida(QWidget* proprietario, int32_t argomento, const std::string& pagina) {
  const std::filesystem::path& file = FileGuida();
  if (file.empty() || EsisteFile(file.string()) != kVero) {
    MostraMessaggio(TestoLingua(kTestoFileGuidaMancante, "File della guida non trovato:") + " " +
                        (file.empty() ? std::string("Help") : file.string()),
                    {}, TipoMessaggio::Informazione);
    return false;
  }
  if (!NomeFileGuida(file.filename().string())) return false;
  std::filesystem::path indirizzo = IndirizzoGuida(file, argomento, pagina);
  if (indirizzo.empty()) return false;
  // A missing page falls back to the guide file itself.
  if (EsisteFile(indirizzo.string()) != kVero) indirizzo = file;
  if (apriGuida) return apriGuida(QUrl::fromLocalFile(QString::fromStdString(indirizzo.string())));
  FinestraGuida* f = FinestraGuidaDi({}, proprietario);
  // The book must be open before a page can be shown, and the short circuit keeps that order.
  if (!f->ApriLibro(file) || !f->MostraPagina(indirizzo.filename().string())) return false;
  f->show();
  f->raise();
  f->activateWindow();
  return true;
}

}  // namespace vardo

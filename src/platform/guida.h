#pragma once
// Opens the help book chosen at start-up (see ImpostaFileGuida) at a topic, in the help viewer.
#include <cstdint>
#include <functional>
#include <string>

#include <QUrl>

class QWidget;

namespace vardo {

// Shows the help at the topic's page (or the page of that name) in the default help viewer,
// owned by proprietario; a book with no page for the topic opens at its start page. A help
// file that is unset or missing gives a message; a page name that leaves the book, or a help
// file that is no book, does nothing. True when the page was shown.
bool MostraGuida(QWidget* proprietario, int32_t argomento, const std::string& pagina);

// Topics of the pages on the main tasks; the others are the windows' own.
inline constexpr int32_t kGuidaEditor = 3100;
inline constexpr int32_t kGuidaRicerca = 3200;
inline constexpr int32_t kGuidaRisultati = 3300;
inline constexpr int32_t kGuidaRelazione = 3400;
inline constexpr int32_t kGuidaScambi = 3500;
inline constexpr int32_t kGuidaTrincee = 3600;
inline constexpr int32_t kGuidaSismica = 3700;
inline constexpr int32_t kGuidaOpzioni = 3800;

// The help key pressed anywhere in the window opens the help at the topic that `argomento` gives
// at that moment.
void ImpostaGuidaF1(QWidget* finestra, std::function<int32_t()> argomento);
void ImpostaGuidaF1(QWidget* finestra, int32_t argomento);
// The topic F1 opens in that window now; -1 when the window has no F1 help.
int32_t ArgomentoGuidaF1(const QWidget* finestra);

// Tests answer in place of the viewer with the page's local file URL (empty function restores
// the viewer).
void ImpostaApriGuida(std::function<bool(const QUrl&)> apri);

}  // namespace vardo

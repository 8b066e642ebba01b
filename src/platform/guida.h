#pragma once
// Opens the help book chosen at start-up (see ImpostaFileGuida) at a topic, in the help viewer.
#include <QUrl>
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace vardo {

// Shows the help at the topic's page (or the page of that name) in the default help viewer,
// owned by proprietario; a book with no page for the topic opens at its start page. A help
// file that is unset or missing gives a message; a page name that leaves the book, or a help
// file that is no book, does nothing. True when the page was shown.
bool MostraGuida(QWidget* proprietario, int32_t argomento, const std::string& pagina);

// Tests answer in place of the viewer with the page's local file URL (empty function restores
// the viewer).
void ImpostaApriGuida(std::function<bool(const QUrl&)> apri);

}  // namespace vardo

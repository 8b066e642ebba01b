#pragma once
// Opens the help file chosen at start-up (see ImpostaFileGuida) at a topic, through the
// desktop's viewer for the file: a local file URL, never a command line.
#include <QUrl>
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace vardo {

// Shows the help at the topic (or the page of that name). A help file that is unset or
// missing gives a message; a help file of another kind does nothing. True when the page was
// handed to the viewer.
bool MostraGuida(QWidget* proprietario, int32_t argomento, const std::string& pagina);

// Tests answer in place of the desktop (empty function restores it).
void ImpostaApriGuida(std::function<bool(const QUrl&)> apri);

}  // namespace vardo

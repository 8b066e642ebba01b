#pragma once
// Writes the report document to a file in the format its name's ending gives. A file is
// written whole or not at all: everything goes to a temporary file beside the target, renamed
// over it only when complete, so a failed save leaves the old file as it was.
#include <string>

#include <QString>

class QPrinter;
class QTextDocument;

namespace vardo {

class TextControl;

struct EsitoSalvataggio {
  bool riuscito = false;
  std::string errore;  // for the user, empty on success
};

EsitoSalvataggio SalvaRelazione(TextControl& documento, const std::string& percorso);

// Prints pages `da` to `a` (1-based, clamped to the document) `copie` times with the page
// painter, under the document name `nome`.
EsitoSalvataggio StampaRelazione(TextControl& documento, QPrinter& stampante, int da, int a,
                                 int copie, const QString& nome);

// The plain-text form: one line per paragraph ending in CR LF, a table row as one line of
// tab-separated cells, the marks of empty fields dropped.
QString TestoRelazione(const QTextDocument& d);

}  // namespace vardo

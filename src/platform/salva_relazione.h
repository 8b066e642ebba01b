#pragma once
// Writes the report document to a file in the format its name's ending gives. A file is
// written whole or not at all: everything goes to a temporary file beside the target, renamed
// over it only when complete, so a failed save leaves the old file as it was.
#include <QString>
#include <string>

class QTextDocument;

namespace vardo {

class TextControl;

struct EsitoSalvataggio {
  bool riuscito = false;
  std::string errore;  // for the user, empty on success
};

EsitoSalvataggio SalvaRelazione(TextControl& documento, const std::string& percorso);

// The plain-text form: one line per paragraph ending in CR LF, a table row as one line of
// tab-separated cells, the marks of empty fields dropped.
QString TestoRelazione(const QTextDocument& d);

}  // namespace vardo

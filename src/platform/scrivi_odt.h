#pragma once
// The report document as a flat OpenDocument text (one XML file, pictures embedded): the form
// saved as XML and handed to LibreOffice for DOCX, DOC and RTF. It carries the A4 page and its
// margins, a master page with the header, the footer, their rules and the page-number field,
// paragraph and character formats, tab stops, page breaks, bookmarks and "#name" links, tables
// with column widths, borders and backgrounds, lists and images.
//
// The style sheet of the document's HTML form comes from the same reading of the formats.
#include <QByteArray>

class QTextDocument;

namespace vardo {

class TextControl;

QByteArray OdtPiatto(TextControl& documento);

// A rule for the body, then one class per distinct paragraph format (.pN) and character
// format (.cN), in order of first use.
QByteArray FoglioStileRelazione(const QTextDocument& d);

}  // namespace vardo

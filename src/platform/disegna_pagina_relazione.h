#pragma once
// Paints one page of the report document: the sheet, the body slice of the paginated layout,
// the header and footer in the margins with their rules, the page number in place of its
// fields. The report view, the PDF export and printing all paint through it.
class QPainter;

namespace vardo {

class TextControl;

// Page `pagina` (1-based) at `scala` device pixels per layout unit, from the painter's origin.
void DisegnaPaginaRelazione(TextControl& documento, int pagina, QPainter& p, double scala);

}  // namespace vardo

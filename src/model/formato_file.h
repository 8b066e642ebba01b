#pragma once
// How the report window's file commands read a file name: the format follows the name's ending
// alone, never the dialog's filter entry.
#include <string>

#include "model/controllo_testo.h"

namespace vardo {

// The format of a file name from its upper-cased ending; a name with no known ending is text.
FormatoDocumento FormatoDaEstensione(const std::string& nomeFile);

// Save refuses this name (the part after the last folder separator, in any case): the report
// writer keeps a working file of that name.
inline constexpr const char* kNomeRifiutato = "Relazione.rtf";
bool NomeRifiutatoDaSalva(const std::string& nomeFile);

// The dialog filters, entries numbered from 1.
inline constexpr const char* kFiltroDocumenti =
    "Microsoft Word (*.docx)|*.docx|Microsoft Word 97-2003 (*.doc)|*.doc|"
    "Rich Text Format (*.rtf)|*.rtf|Hypertext Markup Language (*.htm)|*.htm|"
    "Text Documents (*.txt)|*.txt|OpenDocument Text (*.odt)|*.odt";
inline constexpr const char* kFiltroEsporta =
    "Portable Document Format (*.pdf)|*.pdf|Cascading Style Sheet (*.css)|*.css";

// Formats that only LibreOffice reads (ODT: Qt writes it, LibreOffice reads it).
bool FormatoViaLibreOffice(FormatoDocumento f);

}  // namespace vardo

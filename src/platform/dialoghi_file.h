#pragma once
// Every open/save file dialog goes through these two functions. A filter is written the old
// way, "Description (*.ext)|*.ext|..."; an empty result means the user cancelled.
// Tests set a hook that answers in place of the dialog.
#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace vardo {

struct RichiestaDialogoFile {
  bool salva = false;         // save dialog (else open)
  bool cartellaSola = false;  // folder chooser: the answer is a folder
  std::string titolo;
  std::string filtro;               // "Desc (*.a)|*.a|Desc2 (*.b)|*.b"
  std::string cartella;             // initial folder, may be empty
  std::string nomeFile;             // proposed file name, may be empty
  int voceFiltro = 0;               // filter entry to start on, from 1; 0 the first
  std::string suffissoPredefinito;  // added to a name typed without an ending ("doc", no dot)
};

std::string ApriFileDialogo(QWidget* parent, const RichiestaDialogoFile& r);
std::string SalvaFileDialogo(QWidget* parent, RichiestaDialogoFile r);
// A folder, starting from r.cartella; empty on cancel. The hook sees cartellaSola set.
std::string ScegliCartellaDialogo(QWidget* parent, RichiestaDialogoFile r);

// Installs a replacement for the dialogs (empty function restores the real ones).
void ImpostaRispostaDialogoFile(std::function<std::string(const RichiestaDialogoFile&)> f);

// The print dialog: it opens on the range and copies given and, when accepted, leaves the
// chosen ones here and the chosen printer in the QPrinter (whose own copy count is reset to 1:
// the caller prints each copy).
struct RichiestaStampa {
  int daPagina = 1, aPagina = 1;
  int minima = 1, massima = 1;
  int copie = 1;
};
// False when the user cancelled.
bool DialogoStampa(QWidget* parent, QPrinter& stampante, RichiestaStampa& r);
// Tests answer in place of the dialog: the hook may set the printer (a PDF file) and the range.
void ImpostaRispostaDialogoStampa(std::function<bool(QPrinter&, RichiestaStampa&)> f);

// "Desc (*.a)|*.a|Desc2 (*.b)|*.b" -> "Desc (*.a);;Desc2 (*.b)"
std::string FiltroQt(const std::string& filtro);

}  // namespace vardo

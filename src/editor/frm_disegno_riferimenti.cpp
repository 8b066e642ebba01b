// The reference lines laid from the rulers: the guide line while dragging, the coordinate
// prompt on release, the delete-all menu of a right release.
#include <cmath>
#include <limits>

#include <QAction>
#include <QMenu>

#include "editor/frm_disegno.h"
#include "editor/tastiera_canvas.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

// Turns ruler drags and releases into reference coordinates kept in the project. A left drag
// stores the pointer's coordinate in LineVX or LineHY and stretches a guide across the view; the
// release offers that value in a prompt, and an accepted number goes into the list for that axis.
// Changes to a list follow one order: save the undo state, alter the list, flag the project as
// modified, redraw.
constexpr Colore kColoreGuida = RGB(128, 128, 128);
constexpr int kTestoNonNumero = 94900;

void Guida(Canvas& c, int chiave, PuntoUtente da, PuntoUtente a) {
  FiguraSovrapposta linea;
  linea.modo = ModoDisegno::CopyPen;
  linea.colore = kColoreGuida;
  linea.punti = {da, a};
  c.ImpostaFigura(chiave, linea);
}

}  // namespace

// The horizontal ruler gives vertical lines: x is held while the guide spans the full height of
// the view.
void FRM_Disegno::HRUL_MouseMove(int pulsante, int, double x, double) {
  if (pulsante != kPulsanteSinistro) return;
  const ScalaUtente& s = Canvas->Scala();
  LineVX = static_cast<float>(x);
  Guida(*Canvas, kFiguraLineaV, {x, s.Top}, {x, s.Top + s.Height});
}

void FRM_Disegno::VRUL_MouseMove(int pulsante, int, double, double y) {
  if (pulsante != kPulsanteSinistro) return;
  const ScalaUtente& s = Canvas->Scala();
  LineHY = static_cast<float>(y);
  Guida(*Canvas, kFiguraLineaH, {s.Left, y}, {s.Left + s.Width, y});
}

void FRM_Disegno::HRUL_MouseUp(int pulsante, int, double, double) {
  RilascioRighello(true, pulsante);
}
void FRM_Disegno::VRUL_MouseUp(int pulsante, int, double, double) {
  RilascioRighello(false, pulsante);
}

// A right release over a ruler that has lines of its kind offers to delete them; any other
// release asks for a coordinate.
void FRM_Disegno::RilascioRighello(bool verticale, int pulsante) {
  const RecordRiferimentiRighelli& r = progetto().RiferimentiRighelli;
  // Index 0 is only a filler, so an upper bound of 0 means there are no lines, and a right release
  // then falls through to the prompt.
  if (pulsante == kPulsanteDestro && UBound(verticale ? r.RiferimentiX : r.RiferimentiY) > 0) {
    mnurifxdelete->setVisible(verticale);
    mnurifydelete->setVisible(!verticale);
    AttendiMenu(*mnurif);
    // Both entries are shown again, so the menu does not keep the one-axis state set for this
    // release.
    mnurifxdelete->setVisible(true);
    mnurifydelete->setVisible(true);
    return;
  }
  Riferimento(verticale);
}

void FRM_Disegno::RulersRiferimentoX() { Riferimento(true); }
void FRM_Disegno::RulersRiferimentoY() { Riferimento(false); }

void FRM_Disegno::Riferimento(bool verticale) {
  // A guide at 12.3456 is offered as 12.35. Without a new left drag, the value left by the last
  // one is offered again.
  const double guida = ArrotondaPari(verticale ? LineVX : LineHY, 2);
  const std::optional<std::string> risposta =
      portaUtente().Immissione(verticale ? "Ref. X" : "Ref. Y", TitoloProgramma(),
                               TestoArrotondatoPari(guida, 2, SeparatoreDecimaleUtente()));
  // Cancelling and a blank answer both leave quietly, with no message.
  if (!risposta || risposta->find_first_not_of(" \t") == std::string::npos) return;
  const std::optional<double> v = NumeroIniziale(*risposta, true);
  // The list holds floats: 1e39 fits a double but not a float, so it is refused before the
  // narrowing cast.
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) {
    MostraMessaggio(TestoLingua(kTestoNonNumero,
                                "The answer is not a number within range: nothing was changed."),
                    TitoloProgramma(), TipoMessaggio::Avviso);
    return;
  }
  Progetto& p = progetto();
  // Saved only after the answer is accepted, so a refused one adds no undo step.
  SalvaStatoAnnulla();
  RecordRiferimentiRighelli& r = p.RiferimentiRighelli;
  ImpostaRiferimento(verticale ? r.RiferimentiX : r.RiferimentiY, static_cast<float>(*v));
  p.ProgettoModificato = kVero;
  Canvas_Paint_redraw();
}

void FRM_Disegno::mnurifxdelete_Click() { CancellaRiferimenti(true); }
void FRM_Disegno::mnurifydelete_Click() { CancellaRiferimenti(false); }

void FRM_Disegno::CancellaRiferimenti(bool verticali) {
  Progetto& p = progetto();
  std::vector<float>& linee =
      verticali ? p.RiferimentiRighelli.RiferimentiX : p.RiferimentiRighelli.RiferimentiY;
  // With nothing to delete, the undo state and the modified flag stay untouched.
  if (UBound(linee) > 0) {
    SalvaStatoAnnulla();
    linee.assign(1, 0.0f);
    p.ProgettoModificato = kVero;
  }
  Canvas_Paint_redraw();
}

}  // namespace vardo

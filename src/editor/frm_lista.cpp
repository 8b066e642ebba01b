/*
 * Shows a read-only text of data problems in a window of fixed size. Both constructors share
 * Costruisci and differ only in whether elenco_ is set, which Form_Activate uses to choose between
 * the given list and a new check.
 */
#include "editor/frm_lista.h"

#include <utility>

#include <QEvent>
#include <QPlainTextEdit>

#include "model/controllo_dati.h"
#include "model/progetto.h"
#include "model/strati_asciutti.h"

namespace vardo {

namespace {
constexpr int kLarghezza = 624;
constexpr int kAltezza = 290;
constexpr int kMargine = 3;
}  // namespace

FRM_Lista::FRM_Lista(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) { Costruisci(); }

FRM_Lista::FRM_Lista(Progetto& p, std::string elenco, QWidget* parent)
    : QDialog(parent), p_(p), elenco_(std::move(elenco)) {
  Costruisci();
}

void FRM_Lista::Costruisci() {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromStdString(TitoloElencoDati()));
  setFixedSize(kLarghezza, kAltezza);
  Text1 = new QPlainTextEdit(this);
  Text1->setReadOnly(true);
  Text1->setFrameShape(QFrame::NoFrame);
  Text1->setGeometry(kMargine, kMargine, kLarghezza - 2 * kMargine, kAltezza - 2 * kMargine);
}

// Tests whether a list was given, not whether it has text: an empty given list is shown as it is
// and starts no new check.
void FRM_Lista::Form_Activate() {
  // The check asked for by itself also notes the layers that water stands over in vain.
  const std::string elenco = elenco_ ? *elenco_ : ControllaDatiAnalisi(p_).Elenco;
  const std::string nota = elenco_ ? std::string() : NotaStratiAsciutti(p_);
  Text1->setPlainText(QString::fromStdString(TestoElencoDati(elenco) + nota));
}

bool FRM_Lista::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(e);
}

// Filled before the base class handles the event, so the text is there even if the window is shown
// without being activated.
void FRM_Lista::showEvent(QShowEvent* e) {
  Form_Activate();
  QDialog::showEvent(e);
}

}  // namespace vardo

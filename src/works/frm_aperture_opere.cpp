/*
 * Opens the wall, anchor and pile type editors, the plastic-moment window and the pile results.
 * The three editors share one template that picks between a modal and a modeless life; the other
 * two have openers of their own. The way the plastic-moment window is shown can be replaced
 * through a stored function.
 */
#include "works/frm_aperture_opere.h"

#include <QDialog>

#include "model/array_util.h"
#include "works/frm_momentoplasticizzazione.h"
#include "works/frm_outpali.h"
#include "works/frm_tipologie_muri.h"
#include "works/frm_tipologie_pali.h"
#include "works/frm_tipologie_tiranti.h"

namespace vardo {
namespace {

// A static inside the function is built on first use, so the setter and the opener share one
// object whatever the order of start-up.
std::function<void(FRM_MomentoPlasticizzazione&)>& MostraMomento() {
  static std::function<void(FRM_MomentoPlasticizzazione&)> f;
  return f;
}

template <class Finestra>
QPointer<QDialog> Mostra(Progetto& p, QWidget* genitore, bool modale) {
  if (modale) {
    // The modal window lives on the stack and is gone on return, so the caller gets a null
    // pointer.
    Finestra f(p, genitore);
    f.exec();
    return {};
  }
  auto* f = new Finestra(p, genitore);
  // The modeless window frees itself on closing, and the QPointer held by the caller then turns
  // null instead of dangling.
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->show();
  return f;
}

}  // namespace

QPointer<QDialog> MostraTipologieMuri(Progetto& p, QWidget* genitore, bool modale) {
  return Mostra<FRM_TIPOLOGIE_MURI>(p, genitore, modale);
}

QPointer<QDialog> MostraTipologieTiranti(Progetto& p, QWidget* genitore, bool modale) {
  return Mostra<FRM_TIPOLOGIE_TIRANTI>(p, genitore, modale);
}

QPointer<QDialog> MostraTipologiePali(Progetto& p, QWidget* genitore, bool modale) {
  return Mostra<FRM_TIPOLOGIE_PALI>(p, genitore, modale);
}

void MostraMomentoPlasticizzazione(Progetto& p, QWidget* genitore) {
  FRM_MomentoPlasticizzazione f(p.DatiMomentoPlastico, genitore);
  if (MostraMomento())
    MostraMomento()(f);
  else
    f.exec();
}

void ImpostaMostraMomentoPlasticizzazione(
    std::function<void(FRM_MomentoPlasticizzazione&)> mostra) {
  // Storing an empty function brings back the modal loop, since the opener tests it before each
  // call.
  MostraMomento() = std::move(mostra);
}

bool MostraRisultatiPali(Progetto& p, QWidget* genitore, std::function<void()> ridisegna) {
  // Piles count from 1, so an upper bound below 1 means that none is placed.
  if (UBound(p.Opere.PaliSezione) < 1) return false;
  FRM_OUTPALI f(p, std::move(ridisegna), genitore);
  f.exec();
  return true;
}

}  // namespace vardo

#include "works/frm_aperture_opere.h"

#include <QDialog>

#include "works/frm_tipologie_muri.h"
#include "works/frm_tipologie_tiranti.h"

namespace vardo {
namespace {

template <class Finestra>
QPointer<QDialog> Mostra(Progetto& p, QWidget* genitore, bool modale) {
  if (modale) {
    Finestra f(p, genitore);
    f.exec();
    return {};
  }
  auto* f = new Finestra(p, genitore);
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

}  // namespace vardo

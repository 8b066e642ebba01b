/*
 * Copies the report index into two Qt widgets and wires their clicks back to it. Both functions
 * drop the old click connections, empty and refill the widget, then connect a new handler. The
 * handlers hold the index by reference and pass it the text of the clicked entry.
 */
#include "report/legame_indice.h"

#include <QComboBox>
#include <QTreeWidget>

#include "report/class_indice.h"

namespace vardo {

namespace {

QIcon Immagine(const std::vector<QIcon>& immagini, int i) {
  // Image numbers start at 1: with three icons, 3 takes immagini[2], while 0 or 4 gives an empty
  // icon.
  return i >= 1 && i <= static_cast<int>(immagini.size()) ? immagini[i - 1] : QIcon();
}

}  // namespace

void CollegaAlbero(ClassIndice& indice, QTreeWidget& albero, const QString& radice,
                   const std::vector<QIcon>& immagini) {
  QObject::disconnect(&albero, &QTreeWidget::itemClicked, nullptr, nullptr);
  albero.clear();
  const std::vector<NodoIndice> nodi = indice.CreateTreeview(radice.toStdString());
  std::vector<QTreeWidgetItem*> voci;
  voci.reserve(nodi.size());
  for (const NodoIndice& n : nodi) {
    // The parent is looked up among the items made so far, so the index must list a parent ahead
    // of its children.
    auto* v = n.genitore < 0 ? new QTreeWidgetItem(&albero) : new QTreeWidgetItem(voci[n.genitore]);
    v->setText(0, QString::fromStdString(n.testo));
    v->setData(0, Qt::UserRole, QString::fromStdString(n.chiave));
    const int img = n.espanso && n.immagineAperta ? n.immagineAperta : n.immagine;
    v->setIcon(0, Immagine(immagini, img));
    voci.push_back(v);
  }
  for (std::size_t i = 0; i < nodi.size(); ++i) voci[i]->setExpanded(nodi[i].espanso);
  QObject::connect(&albero, &QTreeWidget::itemClicked, &albero, [&indice](QTreeWidgetItem* v, int) {
    if (v) indice.SuClicNodo(v->text(0).toStdString());
  });
}

void CollegaElenco(ClassIndice& indice, QComboBox& elenco) {
  QObject::disconnect(&elenco, qOverload<int>(&QComboBox::activated), nullptr, nullptr);
  elenco.clear();
  for (const std::string& t :
       indice.CreateCombobox([&elenco](int i) { elenco.setCurrentIndex(i); }))
    elenco.addItem(QString::fromStdString(t));
  if (elenco.count() > 0) elenco.setCurrentIndex(0);
  QObject::connect(
      &elenco, qOverload<int>(&QComboBox::activated), &elenco,
      [&indice, &elenco](int i) { indice.SuClicElenco(elenco.itemText(i).toStdString()); });
}

}  // namespace vardo

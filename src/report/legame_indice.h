#pragma once
// Fills the bookmark tree and the heading box of the report window from the report index and
// sends their clicks back to it. The index must outlive the bindings: rebind after a new report.
#include <vector>

#include <QIcon>
#include <QString>

class QComboBox;
class QTreeWidget;

namespace vardo {

class ClassIndice;

// `immagini`: the tree's image list, indexes from 1 as the index gives them.
void CollegaAlbero(ClassIndice& indice, QTreeWidget& albero, const QString& radice,
                   const std::vector<QIcon>& immagini);
void CollegaElenco(ClassIndice& indice, QComboBox& elenco);

}  // namespace vardo

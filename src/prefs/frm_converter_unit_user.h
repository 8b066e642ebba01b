#pragma once
// The unit converter: a tree of quantities, a panel of unit pairs for each, and the value
// typed converted into the result box at every edit and every unit click. Its texts are
// fixed in every language. On close it records where an external converter would lie.
#include <array>
#include <optional>

#include <QDialog>

#include "prefs/clsmetricconvert.h"
#include "prefs/convertitore.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vardo {

class FRM_CONVERTER_UNIT_USER : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_CONVERTER_UNIT_USER(QWidget* parent = nullptr);

  // Gives the window its back colour and the listed kinds of control (group boxes, picture
  // labels, check and radio buttons, edit boxes, the fixed cells of grids) the same one.
  static void ColoraForm(QWidget* FormDaColorare, const QColor& ColorFace);

  // The node at a 1-based position in the tree's order made current.
  void SelezionaNodo(int posizione);
  // The option of one list of a family clicked.
  void ScegliUnita(FamigliaConvertitore f, bool sinistra, int indice);

  QTreeWidget* TreeView1;
  QLabel* Label4;
  std::array<QGroupBox*, kFamiglieConvertitore> Frame1{};
  QLineEdit* Text1;
  QLabel* Label1;
  QLineEdit* Text2;
  QLabel* Label2;
  QPushButton* CmdCancel;

 protected:
  void done(int r) override;

 private:
  void NodoScelto(QTreeWidgetItem* nodo);
  void Converti();
  int PosizioneNodo(const QTreeWidgetItem* nodo) const;

  std::array<QButtonGroup*, kFamiglieConvertitore> sinistra_{};
  std::array<QButtonGroup*, kFamiglieConvertitore> destra_{};
  std::optional<clsMetricConvert> conversione_;
  std::vector<QTreeWidgetItem*> nodi_;
  std::optional<FamigliaConvertitore> famigliaMostrata_;
};

}  // namespace vardo

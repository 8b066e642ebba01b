#pragma once
// The choice of the theory sections the report keeps: a check list of the project's sections and
// four buttons. Every change acts on the project's list at once; there is nothing to cancel.
#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vardo {

struct Progetto;

class FRM_ESPORTA_OPZ : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_ESPORTA_OPZ(Progetto& p, QWidget* parent = nullptr);

  QListWidget* ListBox1 = nullptr;
  QPushButton* PushButtonSelTutto = nullptr;
  QPushButton* PushButton1 = nullptr;
  QPushButton* PushSelectAuto = nullptr;
  QPushButton* PushButton2 = nullptr;

 private:
  void CaricaElencoCapitoli();
  void ImpostaTutti(bool inclusi);
  void ListBox1_ItemCheck(QListWidgetItem* voce);

  Progetto& progetto_;
  bool caricamento_ = false;
};

}  // namespace vardo

#pragma once
// FRM_OPZPENETROMETRIE: how the in-situ test columns are drawn on the section: the width of the
// stratigraphic column, the font size of its texts and three display switches. There is no
// cancel: closing the window stores what it shows.
#include <array>
#include <functional>

#include <QDialog>

#include "model/progetto.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vardo {

class FRM_OPZPENETROMETRIE : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_OPZPENETROMETRIE(Progetto& p, QWidget* parent = nullptr);

  // How the window is shown by the editor's command (tests drive it in place of the modal loop).
  static void ImpostaMostra(std::function<void(FRM_OPZPENETROMETRIE&)> mostra);
  static void Mostra(FRM_OPZPENETROMETRIE& finestra);

  // Items 1 and 2 (item 0 is not used).
  std::array<QLineEdit*, 3> Text1{};
  std::array<QLabel*, 3> Label1{};
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QGroupBox* Label4_panel = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void done(int risultato) override;

 private:
  void Form_Load();
  void Applica();

  Progetto& p_;
  bool applicato_ = false;
};

}  // namespace vardo

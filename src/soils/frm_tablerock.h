#pragma once
// FRM_TableRock: the table of typical Hoek-Brown constants A, B and T by rock-mass class and
// rock group. The rock-layer editor opens it modally and reads SceltaTabellaRoccia afterwards.
#include <string>
#include <vector>

#include <QDialog>

class QPushButton;

namespace vardo {

class FlexGrid;

class FRM_TableRock : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_TableRock(QWidget* parent = nullptr);

  void Form_Load();
  void Cmdassegna_Click();

  FlexGrid* Fg_Table = nullptr;
  QPushButton* Cmdassegna = nullptr;
  QPushButton* CmdAnnulla = nullptr;

  // The choice: element 0 empty, then the texts of A, B and T; the single empty element when
  // the window closed without one.
  std::vector<std::string> SceltaTabellaRoccia{std::string()};
};

}  // namespace vardo

#pragma once
// The DEM results window: for a chosen free-form surface of the last run, one row per block with
// the stresses, strength, displacement, yield state and local factor of a chosen face, and the
// global and mean safety factors below. Shown modally after a DEM run.
#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QAction;

namespace vardo {

class FlexGrid;
struct Progetto;

class FRM_DEMOUT : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_DEMOUT(const Progetto& p, QWidget* parent = nullptr);

  // The grid of the current surface, face 4 in every row.
  void Load_Fg3();
  // The totals and the two factors of surface j.
  void ScriviLabel(int j);
  // The text the copy puts on the clipboard.
  QString TestoCopia() const;
  void mnucopia_Click();

  int16_t SuperficieCorrente() const { return superficie_; }

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label20 = nullptr;
  FlexGrid* FG3 = nullptr;
  QLabel* Label1TauR = nullptr;
  QLabel* Label1TauF = nullptr;
  QLabel* LabelFs = nullptr;
  QLabel* LabelFsMed = nullptr;
  QLabel* Label23 = nullptr;
  QMenu* mnumodifica = nullptr;
  QAction* mnucopia = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ComboBox1_Click();
  void SceltaFaccia(int riga);
  void RigaFaccia(int riga, int f);
  void Grassetto(int f);

  const Progetto& p_;
  int16_t superficie_ = 1;
};

}  // namespace vardo

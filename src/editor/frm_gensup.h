#pragma once
// The surface generator: rotated copies of one origin surface about one of its vertices,
// appended after the existing surfaces, each fitted to the ground profile.
#include <functional>

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace vardo {

struct Progetto;

class FRM_GenSup : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_GenSup(Progetto& p, QWidget* parent = nullptr);

  // Shows the window modal (or hands it to the runner installed for tests).
  void Mostra();

  void cmdOK_Click();
  void cmdAnnulla_Click();
  // The vertex list follows the chosen origin surface.
  void cmbo_Click();

  QComboBox* cmbo = nullptr;   // origin surface
  QComboBox* Cmbnr = nullptr;  // number of new surfaces
  QComboBox* Cmbr = nullptr;   // rotation step, degrees
  QComboBox* Cmbra = nullptr;  // rotation vertex
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdAnnulla = nullptr;

  // Tests run the shown window through this instead of the modal loop; empty restores exec().
  static void ImpostaEsecuzione(std::function<void(FRM_GenSup&)> esegui);

 private:
  Progetto& p_;
};

}  // namespace vardo

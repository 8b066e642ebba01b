#pragma once
// FRM_PIEZOMETRI: one piezometer of the project, edited in the working copy PiezometroCorrente:
// description, position, date, tube, note and the readings grid. OK stores the window into the
// copy; the caller copies it back into Piezometri.
#include <functional>

#include <QDialog>

#include "model/progetto.h"

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vardo {

class FlexGrid;

// Grid columns of the readings.
enum ColonnaLettura { kLetID = 1, kLetTempo, kLetAbbassamento, kLetNota, kColonneLetture };
// Reading rows the grid shows at least, and the spare rows beyond the stored readings.
inline constexpr int kRigheLettureMinime = 49;
inline constexpr int kRigheLettureScorta = 10;

class FRM_PIEZOMETRI : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_PIEZOMETRI(Progetto& p, QWidget* parent = nullptr);

  // How the window is shown by the editor's command (tests drive it in place of the modal loop).
  static void ImpostaMostra(std::function<void(FRM_PIEZOMETRI&)> mostra);
  static void Mostra(FRM_PIEZOMETRI& finestra);

  void CaricaPiezometro(const RecordPiezometro& r);
  // False (the record untouched) when a reading is refused or the user keeps rows past the end.
  bool SalvaPiezometro(RecordPiezometro& r);
  void CaricaLetture(const RecordPiezometro& r);
  bool SalvaLetture(RecordPiezometro& r);

  void CmdOk_Click();
  void CmdCancel_Click();
  void mnucopia_Click();
  void mnuincolla_Click();
  void FG2_KeyDown(int tasto);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* TbDescription = nullptr;
  QLineEdit* TBX = nullptr;
  QLineEdit* TBY = nullptr;
  QLineEdit* TBZ = nullptr;
  QLineEdit* TBD = nullptr;
  QLineEdit* TBL = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  QLineEdit* TbNote = nullptr;
  FlexGrid* FG2 = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdCancel = nullptr;
  QMenu* mnu = nullptr;
  QAction* mnuincolla = nullptr;
  QAction* mnucopia = nullptr;
  QAction* mnuimporta = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Form_Load();
  int RigheUsate() const;

  Progetto& p_;
  Variante dataCaricata_;
};

}  // namespace vardo

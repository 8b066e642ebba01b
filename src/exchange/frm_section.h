#pragma once
// The point-survey window: a text file of surveyed points read line by line, the x, y and z
// columns extracted, the points triangulated and drawn in plan, a section line traced over the
// plan with the mouse and its ground profile drawn beside it, then handed to the model.
#include <functional>
#include <map>
#include <vector>

#include <QDialog>

#include "exchange/rilievo.h"
#include "model/record_sottosistemi.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;

namespace vardo {

class Canvas;
struct Progetto;

// Delaunay triangles of the survey points (slots 1..n) into triangoli (entry 0 empty, then
// 1..T); false, with triangoli left as it was, when the points give no triangle.
bool TriangolaRilievo(const std::vector<RecordPuntoCurva>& punti,
                      std::vector<RecordTriangoloCurve>& triangoli);

class FRM_SECTION : public QDialog {
  Q_OBJECT
 public:
  // What the hand-over needs of the section editor, which installs it.
  struct Agganci {
    // The new-project step with the save offer; false when the user cancelled it.
    std::function<bool()> NuovoConSalvataggio;
    // The vertex table of the ground profile over the edit buffers, shown modal, then the
    // model extents, the zoom, the refit and the redraw of the editor.
    std::function<void()> TabellaProfilo;
  };

  explicit FRM_SECTION(Progetto& p, QWidget* parent = nullptr);
  ~FRM_SECTION() override;

  Agganci Aggancio;

  QToolBar* CommandBars1 = nullptr;
  QListWidget* List1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Lblsep = nullptr;
  QComboBox* CmbSep = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* CmbR = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* CmbCX = nullptr;
  QComboBox* CmbCY = nullptr;
  QComboBox* CmbCZ = nullptr;
  QPushButton* PushButton1 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QListWidget* List2 = nullptr;
  QListWidget* List3 = nullptr;
  QListWidget* List4 = nullptr;
  QPushButton* PushButtonMesh = nullptr;
  Canvas* VD2D = nullptr;
  QCheckBox* Check_Sezione = nullptr;
  Canvas* CanvasSez = nullptr;

  // The toolbar command of the id; null for an id the toolbar does not hold.
  QAction* Comando(int id) const;
  // Runs a toolbar command as its button would (a disabled one does nothing).
  void Esegui(int id);

  void Leggifile_Ascii(int flag);
  void Visualizza();
  bool Esporta_Ascii();
  void Triangola();
  void Draw2D();
  void Nuovo();
  void ResetCommandBars();
  void Assegnavardo();

  // The tracing on the plan, in plan coordinates.
  void VD2D_MouseDown(double x, double y);
  void VD2D_MouseMove(int pulsanti, double x, double y);

  const std::vector<RecordPuntoCurva>& PuntiCurve() const { return punti_; }
  const std::vector<RecordTriangoloCurve>& Triangoli() const { return triangoli_; }
  const std::vector<RecordPuntoCurva>& Incroci() const { return incroci_; }
  const std::vector<PuntoProfilo>& Profilo() const { return profilo_; }
  const LimitiProfilo& Limiti() const { return limiti_; }
  const EstensioneRilievo& EstensionePiano() const { return estensione_; }

  // Enables the toolbar commands by the window's state.
  void AggiornaComandi();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Load();
  void DisegnaProfiloSezione();
  void SalvaImpostazioni();

  Progetto& p_;
  std::map<int, QAction*> comandi_;
  std::vector<RecordPuntoCurva> punti_ = std::vector<RecordPuntoCurva>(1);
  EstensioneRilievo estensione_;
  std::vector<RecordTriangoloCurve> triangoli_ = std::vector<RecordTriangoloCurve>(1);
  std::vector<RecordPuntoCurva> incroci_ = std::vector<RecordPuntoCurva>(1);
  std::vector<PuntoProfilo> profilo_ = std::vector<PuntoProfilo>(1);
  LimitiProfilo limiti_;
  double xInizio_ = 0.0;
  double yInizio_ = 0.0;
  double xFine_ = 0.0;
  double yFine_ = 0.0;
  double xFinePrecedente_ = 0.0;
  double yFinePrecedente_ = 0.0;
  bool tracciato_ = false;
};

}  // namespace vardo

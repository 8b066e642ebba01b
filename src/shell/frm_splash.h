#pragma once
// The splash of a normal start. Its timer does the work of the wait: the first tick shows the
// main window (whose whole load runs inside that tick), and the tick on which the counted time
// exceeds 2500 ms closes it. The count is of ticks, not of the clock, so a slow load lengthens
// the splash by as much. A click closes it at once. Closing clears AttesaSplash.
#include <functional>

#include <QWidget>

class QLabel;
class QTimer;

namespace vardo {

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  // mostraPrincipale loads (the first time) and shows the main window. intervalloMs is the
  // timer's period; the count always adds 500 per tick.
  explicit frmSplash(std::function<void()> mostraPrincipale, int intervalloMs = 500);

  // One tick of Timer1.
  void Timer1_Timer();

  QWidget* Picture1 = nullptr;
  QLabel* AlphaImgCtl1 = nullptr;
  QLabel* LabelCodiceArt = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* AlphaImgCtl2 = nullptr;
  QTimer* Timer1 = nullptr;
  double TempoTrascorso = 0;  // ms of ticks counted

 signals:
  void Chiuso();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Form_Load();

  std::function<void()> mostraPrincipale_;
};

// The artwork of the splash, ours: a slope with a trial slip circle and its slices.
QPixmap ArtworkSplash(int larghezza, int altezza);
// The small mark at the bottom: a row of slices.
QPixmap MarchioSplash(int larghezza, int altezza);

}  // namespace vardo

#pragma once
// The DEM soil-data window: per layer, the test points of cohesion and friction angle against
// tangential displacement and the spring stiffnesses, the two curves with a read-out at the
// cursor, and the Mohr-Coulomb envelope built from the read-out with its table and a live Mohr
// circle. Shown modally by the soil-layer editor; it stores into ParametriDEMStrati.
#include <vector>

#include <QDialog>
#include <QWidget>

#include "dem/grafico_dem.h"
#include "model/progetto.h"
#include "platform/superficie_qimage.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vardo {

class FlexGrid;

// A picture that keeps what was drawn on it and tells the window where the mouse is, in the
// graph's own abscissa.
class GraficoDEM : public QWidget {
  Q_OBJECT
 public:
  explicit GraficoDEM(QWidget* parent = nullptr);
  SuperficieQImage& Superficie() { return superficie_; }
  // Clears the picture to the window's background.
  void Pulisci();
  // Sizes the picture to the widget, which a hidden window does not do before it shows.
  void Dimensiona();
  // The abscissa of a pixel column in the graph's current scale.
  double XGrafico(double px) const { return superficie_.Scala().XDaPixel(px); }

 signals:
  void Movimento(double x);
  void Click();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  SuperficieQImage superficie_;
};

class FRM_GEOTECDEM : public QDialog {
  Q_OBJECT
 public:
  // stratoIniziale: the layer to show first, 0 when the opener names none (layer 1).
  explicit FRM_GEOTECDEM(Progetto& p, int16_t stratoIniziale = 0, QWidget* parent = nullptr);

  void carica_disegna();
  void Load_fg2();
  void Save_fg2();
  void CoordinateGrafico(FlexGrid& griglia, float C_X, float C_Y, std::vector<float>& X,
                         std::vector<float>& Y);
  void DrawTauSigma(GraficoDEM& Picture, float Coes, float fi, std::vector<float>& TensioneN,
                    std::vector<float>& tensioneT);
  void Load_Fg3();

  // Mouse over and clicks on the graphs, at an abscissa in the graph's units.
  void Picture1_MouseMove(double x);
  void Picture2_MouseMove(double x);
  void Picture3_MouseMove(double x);
  void Picture1_Click();
  void Picture3_Click();
  void CmdOk_Click();
  void CmdCancel_Click();

  const RecordParametriDEM& CopiaLavoro() const { return copia_; }
  const std::vector<float>& ListaSigma() const { return sigma_; }
  const std::vector<float>& ListaTau() const { return tau_; }
  int16_t Tracciamento() const { return tracciamento_; }

  int16_t indexstrato = 1;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  FlexGrid* fg2 = nullptr;
  GraficoDEM* Picture1 = nullptr;
  GraficoDEM* Picture2 = nullptr;
  QWidget* Picture4 = nullptr;
  QLabel* Label1 = nullptr;
  GraficoDEM* Picture3 = nullptr;
  FlexGrid* FG3 = nullptr;
  QPushButton* CmdOk = nullptr;
  QPushButton* CmdCancel = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  void ComboBox1_Click();
  void fg2_AfterEdit(int riga, int colonna);
  void DisegnaCurve(float Xcorr);
  void Memorizza();
  void Chiudi();
  AmbienteGrafico Ambiente(GraficoDEM& g) const;
  Colore Evidenziato() const;
  int RigheDati(const FlexGrid& griglia) const;

  Progetto& p_;
  std::vector<RecordParametriDEM> prima_;
  RecordParametriDEM copia_;
  std::vector<float> coesioneX_, coesioneY_, attritoX_, attritoY_;
  std::vector<float> sigma_, tau_;
  int16_t tracciamento_ = -1;
  bool chiusa_ = false;
};

}  // namespace vardo

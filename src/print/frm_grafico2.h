#pragma once
// The per-slice chart window: for one analysed surface, the stresses along its base slice by
// slice (or the interslice force for the Zeng-Liang method), and every force and stress of one
// chosen slice in the panel beside a sketch of a slice. Modeless; one instance, loaded on first
// show and unloaded by its Exit, its close box or the editor before a project is replaced.
#include <array>
#include <cstdint>

#include <QDialog>
#include <QImage>

#include "print/dati_grafico_conci.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vardo {

class Chart;

// The sketch of one slice with the forces acting on it.
class SchizzoConcio : public QWidget {
 public:
  explicit SchizzoConcio(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class grafico2 : public QDialog {
  Q_OBJECT
 public:
  explicit grafico2(QWidget* parent = nullptr);
  ~grafico2() override;

  // The window state.
  int16_t SuperficieGrafico = 0;
  int16_t ConcioCorrente = 0;
  int16_t ConcioSelezionato = 0;
  float FattoreRiduzioneDiagrammi = 1.0f;

  void Form_Load();
  void RiempiConcio(int n);
  void GrafT();
  void GrafTZEngLiang();
  void Ridisegna();

  // The events.
  void cmbsup_Click(int posizione);
  void CommandP_Click();
  void CommandM_Click();
  void PushButtonFind_Click();
  void PushButton1_Click();
  void Text1s_Invio();
  void PuntoSelezionato(int colonna, int riga);
  // Pop-up menu: 2 export, 3 print, 4 copy, 5 exit; mnu 6 redraw.
  void menu_Click(int indice);
  void mnu_Click(int indice);

  // The controls, for the commands and the tests.
  SchizzoConcio* Picture2 = nullptr;
  QFrame* Frminfo = nullptr;
  Chart* MSChart1 = nullptr;
  QLabel* Picture1 = nullptr;
  QMenu* mnupop = nullptr;
  QLabel* Label1 = nullptr;
  std::array<QLineEdit*, kCaselleConcio> Text1s{};
  std::array<QLabel*, 2> LabelDisplacement{};
  std::array<QLabel*, 6> LabelPressure{};
  std::array<QLabel*, 9> LabelForce{};
  QComboBox* cmbsup = nullptr;
  QPushButton* CommandM = nullptr;
  QPushButton* CommandP = nullptr;
  QPushButton* PushButtonFind = nullptr;
  QPushButton* PushButton1 = nullptr;

  // The chart drawn last.
  const DatiGraficoConci& Grafico() const { return grafico_; }
  // The picture of the last capture.
  const QImage& Catturata() const { return catturata_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Costruisci();
  void Form_Resize();
  void ColoriCaselle();
  void Disegna(const DatiGraficoConci& g);
  void Cattura();
  // The stepping buttons: text 826 when the charted surface is not in the list.
  bool SuperficiePresente();

  DatiGraficoConci grafico_;
  QImage catturata_;
};

// The loaded window; nullptr when not loaded.
grafico2* FinestraGrafico2();
// Loads the window when it is not loaded, then shows it and brings it to the front.
grafico2& MostraGrafico2(QWidget* parent);

// Text ids of the panel's tooltips.
inline constexpr int32_t kTestoSuggerimentoW = 96304;
inline constexpr int32_t kTestoSuggerimentoXi = 96305;
inline constexpr int32_t kTestoSuggerimentoEi = 96306;
inline constexpr int32_t kTestoSuggerimentoXi1 = 96307;
inline constexpr int32_t kTestoSuggerimentoEi1 = 96308;
inline constexpr int32_t kTestoSuggerimentoN = 96309;
inline constexpr int32_t kTestoSuggerimentoT = 96310;
inline constexpr int32_t kTestoSuggerimentoU = 96311;
inline constexpr int32_t kTestoMostraConcio = 96312;
inline constexpr int32_t kTestoVediConcio = 96313;
inline constexpr int32_t kTestoConcioPrecedente = 96314;
inline constexpr int32_t kTestoConcioSuccessivo = 96315;
inline constexpr int32_t kTestoSuggerimentoSF = 96316;

}  // namespace vardo

#pragma once
// The accelerogram window: reads a time-acceleration file into the window's copy, lists and
// plots the samples, and derives the Arias intensity, the zero-crossing intensity, the
// Trifunac-Brady duration and the peak velocity. "&Ok" hands everything to the project.
#include <string>

#include <QDialog>
#include <QWidget>

#include "model/record_sottosistemi.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vardo {

struct Progetto;
class ModelloCampioni;

// The plot of the samples: the time axis in red, the curve in blue, scaled to the height.
class GraficoAccelerogramma : public QWidget {
 public:
  explicit GraficoAccelerogramma(QWidget* parent = nullptr);
  // Draws the record's samples with the vertical factor k (not positive: 1).
  void Disegna(const RecordDatiAccelerogramma& r, float& k);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<float> t_, a_;
  float k_ = 1.0f;
};

class FRM_ARIAS : public QDialog {
 public:
  explicit FRM_ARIAS(Progetto& p, QWidget* parent = nullptr);

  void cmd_LetturaAccelerogramma_Click();
  void cmd_Calcolo_Click();
  void PushOk_Click();
  void PushAnnulla_Click();
  const RecordDatiAccelerogramma& Copia() const { return copia_; }

  QGroupBox* Frame1 = nullptr;
  QLineEdit* TbNomeAccelerogramma = nullptr;
  QLineEdit* txt_FattoreConversioneTempi = nullptr;
  QLineEdit* txt_FattoreConversioneAccelerazioni = nullptr;
  QComboBox* cmb_SeparatoreFile = nullptr;
  QPushButton* cmd_LetturaAccelerogramma = nullptr;
  QTableView* FgImportazioneAccelerogramma = nullptr;
  QTabWidget* TabControl1 = nullptr;
  GraficoAccelerogramma* Picture1 = nullptr;
  QLineEdit* txt_ScalaAsuT = nullptr;
  QLineEdit* txt_IntensitaArias = nullptr;
  QLineEdit* txt_IntensitaIncrociAsseTempi = nullptr;
  QLineEdit* txt_DurataTrifunac = nullptr;
  QLineEdit* Text_Vmax = nullptr;
  QPushButton* PushOk = nullptr;
  QPushButton* PushAnnulla = nullptr;

 private:
  void CaricaLingua();
  void CaricaSeparatori();
  void RiempiTabellaCampioni();
  void Ridisegna();
  void VelocitaMassima();

  Progetto& p_;
  RecordDatiAccelerogramma copia_;
  ModelloCampioni* modello_ = nullptr;
  char separatore_ = '.';
};

// The window's built-in captions: the text of id in Italian (colonna 0) or English (1); empty
// for an id the table lacks.
std::string LRB(int id, int colonna);

// Opens the window modally over genitore; true when it closed by "&Ok".
bool MostraAccelerogramma(QWidget* genitore);

}  // namespace vardo

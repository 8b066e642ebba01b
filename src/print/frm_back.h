#pragma once
// The back-analysis window: for every free-form surface of the project, the pairs of cohesion
// and friction angle at which the surface is at limit equilibrium, one curve per surface.
// Modal; the analysis runs at the first activation of each load, behind a waiting notice.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QImage>

#include "print/dati_ritroso.h"

class QLabel;
class QMenu;

namespace vardo {

class Chart;

class FRM_back : public QDialog {
  Q_OBJECT
 public:
  // The pairs of surface k (1-based), as the engine returns them (1-based); nothing when the
  // engine could not analyse the surface (it has told the user why).
  using SorgenteCoppie = std::function<std::optional<std::vector<CoppiaRitroso>>(int16_t k)>;

  FRM_back(int16_t superfici, SorgenteCoppie sorgente, QWidget* parent = nullptr);
  ~FRM_back() override;

  // Held while the surfaces are analysed (the editor keeps its commands away meanwhile).
  std::function<std::shared_ptr<void>()> Guardia;

  bool AnalisiAvviata = false;

  void Form_Load();
  void Form_Activate();
  void PuntoSelezionato(int colonna, int riga);
  void mnucopia_Click();
  void mnucopiaformato_Click();
  void mnustampa_Click();

  Chart* MSChart1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Picture1 = nullptr;
  QMenu* Mnuesporta = nullptr;

  const CoppieSuperfici& Coppie() const { return coppie_; }
  const QImage& Catturata() const { return catturata_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Resize();
  void Cattura();

  int16_t superfici_;
  SorgenteCoppie sorgente_;
  CoppieSuperfici coppie_;
  QImage catturata_;
};

}  // namespace vardo

#pragma once
// The compound checks: per point of the search series, the lowest safety factor of the
// surfaces through it against the required one. Modeless and single: opened again it comes
// forward as it stands; the end of every analysis run refills it while it is open. A row
// selection shows that row's surfaces on the section.
#include <cstdint>
#include <functional>

#include <QDialog>

#include "model/progetto.h"

class QMenu;
class QPushButton;

namespace vardo {

class FlexGrid;

class FRM_OUT_TERRARINFORZATA : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_OUT_TERRARINFORZATA(Progetto& p, QWidget* parent = nullptr);
  ~FRM_OUT_TERRARINFORZATA() override;

  // The work to show; every series is listed whatever it holds.
  void ImpostaIndiceTerraArmata(int16_t indice) { indiceTerraArmata_ = indice; }

  void Form_Load();
  // The grid from the series and the analysed surfaces, tick boxes cleared.
  void Riempi();
  // The current row's surfaces shown on the section (click, change of the current cell).
  void SelezionaRiga();
  // The whole grid to the clipboard: tabs between cells, a carriage return between rows.
  void Copia();

  FlexGrid* Fg3 = nullptr;
  QPushButton* CmdOk = nullptr;
  QMenu* mnuPopup = nullptr;

 private:
  void AdattaColonne();

  Progetto& p_;
  int16_t indiceTerraArmata_ = 0;
};

// Shows the dialog without waiting: built and filled when none is open (and handed to registra,
// when given, which registers it with the editor so that ScaricaForm closes it), else brought
// forward.
FRM_OUT_TERRARINFORZATA* MostraVerificheComposite(Progetto& p,
                                                  const std::function<void(QWidget*)>& registra,
                                                  QWidget* genitore);
// The dialog open now, null when none.
FRM_OUT_TERRARINFORZATA* VerificheCompositeAperte();

}  // namespace vardo

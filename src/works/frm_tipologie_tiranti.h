#pragma once
// FRM_TIPOLOGIE_TIRANTI: the anchor-type editor. One grid row per type of TipiTirante, filled
// when the window opens; OK replaces the whole list with the grid's types. A row's colour
// button picks the drawing colour and its strength button works out the allowable pull in the
// strength window.
#include <functional>

#include <QDialog>

#include "model/progetto.h"

class QPushButton;

namespace vardo {

class FlexGrid;
class FRM_STRENGCALCULATION;

// Grid columns.
enum ColonnaTirante {
  kTirNumero = 1,
  kTirDescrizione,
  kTirSerie,
  kTirPerforazione,
  kTirBulbo,
  kTirBarre,
  kTirLibera,
  kTirLunghezzaBulbo,
  kTirInclinazione,
  kTirInterasse,
  kTirTipologia,
  kTirTiro,
  kTirColore,
  kTirCalcola,
  kColonneTiranti
};

class FRM_TIPOLOGIE_TIRANTI : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_TIPOLOGIE_TIRANTI(Progetto& p, QWidget* parent = nullptr);

  // How the strength window is shown (tests drive it in place of the modal loop).
  static void ImpostaMostraResistenza(std::function<void(FRM_STRENGCALCULATION&)> mostra);

  // OK: stores the grid's types and closes; a No to a question keeps the window open, storing
  // nothing.
  void Cmdok_Click();
  void FG2_CellButtonClick(int riga, int colonna);

  FlexGrid* FG2 = nullptr;
  QPushButton* Cmdok = nullptr;
  QPushButton* Cmdcancel = nullptr;
  QPushButton* CmdHelp = nullptr;

 private:
  void Form_Load();
  void Colore(int riga);
  void Resistenza(int riga);

  Progetto& p_;
};

}  // namespace vardo

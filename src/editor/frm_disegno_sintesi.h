#pragma once
// The controls of the results page of the side panel (tab 7), named as the page's controls.
// FRM_Disegno::InstallaSintesi builds them into the tab's widget.
#include <array>

#include "engine/ricerca_cerchi.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vardo {

class FlexGrid;

struct PaginaSintesi {
  QWidget* Pict_Sintesi = nullptr;
  QGroupBox* Frame5 = nullptr;
  QLineEdit* TxtSupCalcolate = nullptr;
  QLineEdit* TxtSupFs = nullptr;
  QLineEdit* TxtSupFsmax = nullptr;
  QGroupBox* Frame18 = nullptr;
  QLineEdit* TxtRicalcolaXc = nullptr;
  QLineEdit* TxtRicalcolaYc = nullptr;
  QLineEdit* TxtRicalcolaRc = nullptr;
  QLineEdit* TxtRicalcolaFs = nullptr;
  QPushButton* Command3 = nullptr;
  QMenu* mnuricalcola = nullptr;
  QAction* mnuricalcolasup = nullptr;
  QAction* mnuricalcolaRapidoSvaso = nullptr;
  QGroupBox* Frame17 = nullptr;
  QButtonGroup* GruppoSuperfici = nullptr;   // OpSupVis and OpSupVisI exclude each other
  std::array<QRadioButton*, 4> OpSupVis{};   // 1..3
  std::array<QRadioButton*, 7> OpSupVisI{};  // 1..6
  QComboBox* CmbColoriSup = nullptr;
  QGroupBox* Frame20 = nullptr;
  QComboBox* ComboBoxSintesiVisualizza = nullptr;
  QLineEdit* TxtMappaLegendaX = nullptr;
  QLineEdit* TxtMappaLegendaY = nullptr;
  // Captions of the two legend fields, shown and hidden with them.
  QLabel* LblMappaLegendaX = nullptr;
  QLabel* LblMappaLegendaY = nullptr;
  QPushButton* PushIsolinee = nullptr;
  QCheckBox* ChkColoriIntervalli = nullptr;
  QLabel* LblColoriSupC = nullptr;
  QCheckBox* ChkRelazioneRidotta = nullptr;
  QWidget* PictureSintesiSearchSlip = nullptr;
  FlexGrid* FG2S = nullptr;
  // The recompute's own run state; the "Rapido svaso" item flips the editor's svasoRapido(),
  // which the recompute and F5 both read.
  SessioneRicerca Sessione;
  bool Riempimento = false;  // the page is being filled: the view routine changes no datum
};

// A new project's page: the legend fields empty and hidden, their captions in its unit.
void AzzeraLegendaMappaSintesi(PaginaSintesi& g);

}  // namespace vardo

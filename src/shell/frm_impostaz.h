#pragma once
// The international set-up: the interface language (among the language tables found in the
// data folder's Language/) and the display units of lengths, unit weights, pressures and
// forces. The language is stored at once and again on closing; the units only when the user
// clicked one of their options, and then the main window is closed (the program ends), since
// the units are read at start-up only.
#include <cstdint>
#include <filesystem>
#include <functional>

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vardo {

class FRM_Impostaz : public QDialog {
  Q_OBJECT
 public:
  // finestraPrincipale: the window closed after a change of units (none at start-up).
  FRM_Impostaz(const std::filesystem::path& cartellaDati, QWidget* finestraPrincipale);

  // The code of the group's selected option (the first in the group's order), 0 with none.
  int32_t FIndIndex(const QGroupBox& gruppo) const;
  // The option of a code in a group, for the tests' clicks; nullptr when the group has none.
  QRadioButton* Opzione(const QGroupBox& gruppo, int32_t codice) const;

  QComboBox* ComboBox1 = nullptr;
  QGroupBox* Optl = nullptr;  // lengths
  QGroupBox* OptP = nullptr;  // pressures
  QGroupBox* OptW = nullptr;  // unit weights
  QGroupBox* OptF = nullptr;  // forces
  QPushButton* Commandg = nullptr;
  QLabel* LabelLingua = nullptr;
  QLabel* LabelNota = nullptr;
  int16_t UnitaModificate = 0;  // -1 once the user clicked a unit option

  void done(int r) override;

 private:
  void Form_Load();
  QGroupBox* Gruppo(const char* nome, const char* caption,
                    std::initializer_list<std::pair<int32_t, const char*>> opzioni);
  void ScegliLingua(int indice);
  // The dialog's own captions, and Qt's, in the language of the code, from its table in the
  // data folder (the table in use is loaded later by the start-up); English when there is none.
  void TraduciInLingua(const std::string& codice);

  std::filesystem::path cartellaDati_;
  QWidget* principale_;
  bool chiuso_ = false;
};

// The data folder whose Language/ the dialog lists; the start-up sets it.
void ImpostaCartellaDatiImpostaz(const std::filesystem::path& cartellaDati);
const std::filesystem::path& CartellaDatiImpostaz();

// Shows the dialog modally; with a test answer installed the answer acts on the loaded dialog
// in place of the user, and the dialog is then closed as by "&OK".
void MostraImpostazioniInternazionali(QWidget* finestraPrincipale);
void ImpostaRispostaImpostaz(std::function<void(FRM_Impostaz&)> risposta);

}  // namespace vardo

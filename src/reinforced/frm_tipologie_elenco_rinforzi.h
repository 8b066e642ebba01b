#pragma once
// The products archive editor: the products as a tree, the fields of the selected one, the
// geogrid list. Every value reaches the product when its box is left; OK only closes, and the
// archive file is written only by "Assumi come default".
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include <QDialog>

#include "model/progetto.h"

class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vardo {

struct ServiziElencoRinforzi {
  std::filesystem::path cartellaDati;  // the installed archive and lists
  std::string cartellaUtente;          // where the user's copies live
  std::string percorsoGeogriglie;      // the geogrid list; empty in program mode 9
  std::string percorsoArchivio;        // the archive path last recorded
};

class FRM_TIPOLOGIE_ELENCO_RINFORZI : public QDialog {
  Q_OBJECT
 public:
  FRM_TIPOLOGIE_ELENCO_RINFORZI(Progetto& p, ServiziElencoRinforzi servizi,
                                QWidget* parent = nullptr);

  // The one open editor, if any.
  static FRM_TIPOLOGIE_ELENCO_RINFORZI* Aperta();
  // Test hooks: the colour dialog (starting colour in, chosen colour out, false on a cancel)
  // and the desktop's opener of a local file.
  static void ImpostaSceltaColore(std::function<bool(QWidget*, int32_t&)> scegli);
  static void ImpostaApriFile(std::function<bool(const std::string&)> apri);
  // How the reduction-factor dialog is shown modally (tests answer it); its result code.
  static void ImpostaMostraModale(std::function<int(QDialog&)> mostra);

  void Form_Load();
  void RinfrescaAlbero();
  void ShowProduct(QTreeWidgetItem* nodo);
  void TRV_NodeClick(QTreeWidgetItem* nodo);
  void mnunuovo_Click();
  void mnuelimina_Click();
  void CommandAssumiDefault_Click();
  void PushButton1_Click();
  void PushButton2_Click();
  void Cmbgeogriglia_Click(int indice);
  void Image1_Click();
  void Swatch_Click(int tipo);

  // The slot of the selected node; 0 for the root or none.
  int SlotSelezionato() const;
  const std::string& PercorsoArchivio() const { return servizi_.percorsoArchivio; }

  QMenuBar* BarraMenu = nullptr;
  QMenu* mnutipologie = nullptr;
  QAction* mnunuovo = nullptr;
  QAction* mnuelimina = nullptr;
  QTreeWidget* TRV = nullptr;
  QPlainTextEdit* TxtInfo = nullptr;
  QLineEdit* txtdescrizione = nullptr;
  QLineEdit* txtdescrizione2 = nullptr;
  QLabel* LabelTipo = nullptr;
  QComboBox* CmbTipologie = nullptr;
  QLineEdit* TxtID = nullptr;
  QGroupBox* frameStrisce = nullptr;
  std::array<QLineEdit*, 5> TxtStrutStrisce{};  // [1] width, [2] thickness, [4] strength
  QGroupBox* frameBarre = nullptr;
  std::array<QLineEdit*, 4> TxtStrutBarre{};  // [1] diameter, [3] strength
  QGroupBox* frameFogli = nullptr;
  QLineEdit* TxtStrutFogliNominale = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  std::array<QLineEdit*, 4> TxtFattRiduttivi{};  // [1] RFd, [2] RFid, [3] RFcr
  QPushButton* PushButton1 = nullptr;            // the reduction-factor dialog
  QPushButton* PushButton2 = nullptr;
  QLineEdit* TxtStrutFogli1 = nullptr;  // Tallow
  QComboBox* Cmbgeogriglia = nullptr;
  QToolButton* Image1 = nullptr;
  std::array<QToolButton*, 3> Swatch{};      // strips, bars, sheets
  std::array<QComboBox*, 3> CmbSicurezza{};  // kept out of sight
  QPushButton* CommandAssumiDefault = nullptr;
  QPushButton* cmdOK = nullptr;
  QTreeWidgetItem* NodoCorrente = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QGridLayout* grigliaComuni_ = nullptr;  // description, second description, kind
  void CostruisciControlli();
  void RiempiElenchi();
  void ImpostaInfo();
  // The kind list's change: Tipo, the node's icon, then the groups.
  void CambiaTipo(int posizione);
  // The groups' enabled and bold state for the kind shown; stores nothing.
  void AggiornaGruppi(int posizione);
  void Memorizza(QObject* campo);
  void AbilitaCampi();
  ReinforcementProduct* Selezionato();
  QTreeWidgetItem* NodoDelloSlot(int slot) const;
  std::string Numero(float v) const;

  Progetto& p_;
  ServiziElencoRinforzi servizi_;
  bool mostrando_ = false;
};

// The services of the program: the data folder beside it, the per-user folder, the paths of
// the program mode.
ServiziElencoRinforzi ServiziElencoRinforziProgramma(const Progetto& p);
// Installs the editor in the reinforcement-element window's products command (modeless; in
// program mode 11 the mesh products form instead).
void InstallaElencoRinforzi();

// Opens the editor modally; while it is open modelessly it is brought forward and waited for.
void ApriElencoRinforziModale(QWidget* parent, Progetto& p, const ServiziElencoRinforzi& servizi);
// Opens it modelessly (one instance).
FRM_TIPOLOGIE_ELENCO_RINFORZI* ApriElencoRinforzi(QWidget* parent, Progetto& p,
                                                  const ServiziElencoRinforzi& servizi);

}  // namespace vardo

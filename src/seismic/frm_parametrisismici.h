#pragma once
// The seismic parameter window of the 2008 standards: site, nominal life and use class, the
// reference-site parameters of the four limit states, the categories and the kind of work,
// and the coefficients kh and kv it computes. It edits the project's site record in place.
#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "model/record_sottosistemi.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vardo {

class FlexGrid;
struct Progetto;

class FRM_PARAMETRISISMICI : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_PARAMETRISISMICI(Progetto& p, QWidget* parent = nullptr);

  // True while an analysis runs: Calcola, Ok and the import then do nothing.
  std::function<bool()> Occupato;

  void Configura();
  void MostraCommento(const std::string& chiave);
  void PushCalcola_Click();
  void PushOk_Click();
  void PushButton1_Click();
  void PushImporta_Click();
  void PushBrennikPS_Click();
  // A double click on the coefficient grid's row-header column, row 0 the header row.
  void VSCoefficientiSismici_DblClickRiga(int riga);

  QPlainTextEdit* txtCommenti = nullptr;
  QLabel* Label2_panel = nullptr;
  QLabel* Label21_panel = nullptr;
  QLabel* Label22_panel = nullptr;
  QLineEdit* txtDescrizioneZona = nullptr;
  QLineEdit* txtLatitudine = nullptr;
  QLineEdit* txtLongitudine = nullptr;
  QComboBox* CmbTipoStruttura = nullptr;
  QComboBox* CmbClasseDiUso = nullptr;
  QLineEdit* txtVitaNominale = nullptr;
  QLineEdit* txtVitaRiferimento = nullptr;
  FlexGrid* VSParametriRiferimento = nullptr;
  QComboBox* ComboBoxZona = nullptr;
  QComboBox* cmbCategoriaSuolo = nullptr;
  QComboBox* CmbCategoriaTopografica = nullptr;
  QComboBox* CmbOpera = nullptr;
  QWidget* PictureTipoOpera = nullptr;
  QWidget* PictureMuri = nullptr;
  QCheckBox* CheckBoxMuriNoSpostamento = nullptr;
  QWidget* PictureParatie = nullptr;
  QLineEdit* txtAltezzaParatia = nullptr;
  QLineEdit* txtSpostamentoAmmissibile = nullptr;
  QLabel* LabelAlfa = nullptr;
  FlexGrid* VSCoefficientiSismici = nullptr;
  QComboBox* CMBStalimiterif = nullptr;
  QPushButton* PushBrennikPS = nullptr;
  QPushButton* PushImporta = nullptr;
  QPushButton* PushCalcola = nullptr;
  QPushButton* PushOk = nullptr;
  QPushButton* PushButton1 = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;

 private:
  void Costruisci();
  void Form_Load();
  void CaricaDati();
  void SalvaDati();
  void AggiornaCoefficienti();
  void AggiornaVitaRiferimento();
  void AggiornaPeriodiRitorno();
  void CmbTipoStruttura_Click();
  void CmbOpera_Click();
  void ZonaDaSlv(int riga, int colonna);
  void SegnaModifica(const RecordParametriSismiciSito& prima);
  void Chiusura();

  // The inputs of the coefficients, to tell whether Ok must compute again.
  struct Ingressi {
    std::string suolo, topo;
    int16_t tipo = 0;
    double rigido = 0, h = 0, us = 0;
    double ag[5]{}, f0[5]{};
    bool operator==(const Ingressi&) const = default;
  };
  Ingressi IngressiDi(const RecordParametriSismiciSito& s) const;

  Progetto& p_;
  RecordParametriSismiciSito& sito_;
  bool InCaricamento = false;
  bool BloccaTipoStruttura = false;
  bool chiuso_ = false;
  bool modificato_ = false;
  double q_ = 3.0, t_ = 0.25;
  Ingressi calcolati_;
  char separatore_ = '.';
};

// Opens the window over genitore: modal (the general data, the reinforced-earth window) or
// modeless (the command box), in which case the window is returned, alive until it closes.
FRM_PARAMETRISISMICI* MostraParametriSismici(QWidget* genitore, bool modale,
                                             std::function<bool()> occupato = {});

// The limit state whose kh, kv and amax the openers take over: 1..4, or none when the
// reference index names none.
std::optional<int> StatoLimiteConsegnato(const RecordParametriSismiciSito& s);

}  // namespace vardo

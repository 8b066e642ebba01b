#pragma once
// FRM_DATIGEN: the modal general-data form. Its load fills the fields from the project (and
// writes a few defaults into it at once); OK stores the fields back, Cancel stores nothing.
#include <array>
#include <functional>

#include <QDialog>

#include "model/progetto.h"
#include "seismic/frm_parametrisismici_ro.h"
#include "soils/dati_generali.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vardo {

class ElencoStatiAnnulla;

class FRM_DATIGEN : public QDialog {
  Q_OBJECT
 public:
  // The snapshot history taken after a stored confirmation (the program's own by default).
  FRM_DATIGEN(Progetto& p, ElencoStatiAnnulla& annulla, QWidget* parent = nullptr);
  explicit FRM_DATIGEN(Progetto& p, QWidget* parent = nullptr);

  // Shows the seismic indicator after a stored confirmation (the status bar installs it).
  static void ImpostaIndicatoreSismico(std::function<void(const IndicatoreSismico&)> mostra);

  // The windows the seismic and accelerogram buttons open modally (tests put fakes in; an
  // empty member opens the real window).
  struct FinestreSismiche {
    std::function<void(QWidget*)> MetodoZone;
    std::function<void(QWidget*)> Parametri2008;
    std::function<EsitoParametriSismiciRo(QWidget*)> MappaRomania;
    std::function<bool(QWidget*)> Accelerogramma;
  };
  static void ImpostaFinestreSismiche(FinestreSismiche f);

  void Form_Load();
  // OK: stores the fields and closes; a refused confirmation says why and keeps the form open.
  void Command1_Click(int indice);
  // The map button: the confirmation, then the site's map page in the map window.
  void PushButtonIndividuaZona_Click();
  // The seismic-parameter button: the window of the chosen standard, its results copied into
  // the kh, kv and amax/g fields.
  void PushButton1_Click();
  // The accelerogram button: the accelerogram window, then its three intensity values.
  void PushButton2_Click();
  // A double click on the background: the default site.
  void Form_DblClick();
  void AbilitaDatiAccelerogramma();
  void abilitapulsantezona();
  void CmbNormativaSismica_Click();
  void ChkRiduzione_Click();

  // What the fields hold, in the core's form.
  CampiDatiGenerali Campi() const;
  // The decimal separator of the user's locale, with which numbers are shown and read.
  static char SeparatoreDecimale();

  QPlainTextEdit* TxtInfo = nullptr;
  QPlainTextEdit* TBIntestazioneProgetto = nullptr;
  QLineEdit* TBProgettista = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  QLabel* lbltipomater = nullptr;
  QComboBox* Cbmtipoter = nullptr;
  QComboBox* CbmtipoSup = nullptr;
  std::array<QLineEdit*, 7> Text2{};  // 1 required factor, 3 kh, 4 kv, 5 radii, 6 slices
  QLabel* Lblprofbed = nullptr;
  QLineEdit* TxtPrBed = nullptr;
  QLineEdit* TXTDescrizioneCalcolo = nullptr;
  QComboBox* CmbNormativaSismica = nullptr;
  QLineEdit* TXTAmaxg = nullptr;
  QPushButton* PushButton1 = nullptr;  // seismic parameters
  QCheckBox* ChkIncrementoPs = nullptr;
  QLineEdit* TBIa = nullptr;
  QLineEdit* TBIntensitaIncroci = nullptr;
  QLineEdit* TbTd = nullptr;
  QPushButton* PushButton2 = nullptr;  // accelerogram
  QLineEdit* TextZona = nullptr;
  QLineEdit* TextWGS84Lat = nullptr;
  QLineEdit* TextWGS84Long = nullptr;
  QPushButton* PushButtonIndividuaZona = nullptr;
  QLineEdit* TbAzioniSfavorevoliPermanenti = nullptr;
  QLineEdit* TbAzioniSfavorevoliVariabili = nullptr;
  QLineEdit* TbAzioniFavorevoliPermanenti = nullptr;
  QLineEdit* TbAzioniFavorevoliVariabili = nullptr;
  QLineEdit* TSlufsfi = nullptr;
  QLineEdit* TSlufsC = nullptr;
  QLineEdit* TSlufscu = nullptr;
  QCheckBox* ChkRiduzione = nullptr;
  QLineEdit* TSlufsR = nullptr;
  std::array<QPushButton*, 5> Command1{};  // 3 OK, 4 Cancel
  QPushButton* Cmd_Help_Analisi = nullptr;

  // Up while the load fills and selects the design-standard list.
  bool CaricamentoNormativa = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void Costruisci();
  void Mostra(const CampiDatiGenerali& c);
  void CbmtipoSup_Click();
  void ChkIncrementoPs_Click();
  void Informazione(const std::string& testo);
  // The confirmation of OK: true when the fields were stored and the form closed.
  bool Conferma();
  void MostraSito();

  Progetto& p_;
  ElencoStatiAnnulla& annulla_;
  std::string testoAccelerogramma_;  // 30910, fetched at load
  std::string testoSismico_;         // 1089, fetched at load
};

}  // namespace vardo

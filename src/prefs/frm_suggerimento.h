#pragma once
// The suggestion dialog: the user writes a suggestion and sends it to the maker by the mail
// web service. It carries its own texts in six languages. The send is asynchronous: while it is
// pending Send, OK and Cancel are disabled and the window refuses to close.
#include <functional>
#include <memory>
#include <string>

#include <QDialog>
#include <QTemporaryDir>

#include "prefs/servizi_web.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vardo {

struct TestiSuggerimento {
  std::string Messaggio, Prompt, CheckBox, Invia, Grazie, NonInviato, File, Titolo, Annulla;
};

// The row of a language code ("IT", "EN", "ES", "RO", "BR"/"PT", "FR"; any other: English).
TestiSuggerimento TestiPerLingua(const std::string& codice);

class FRM_SUGGERIMENTO : public QDialog {
  Q_OBJECT
 public:
  explicit FRM_SUGGERIMENTO(QWidget* parent = nullptr);
  ~FRM_SUGGERIMENTO() override;

  // Reads the "language" setting, upper-cased ("IT" when empty), and picks the texts.
  void CaricaTesti();
  const TestiSuggerimento& TestiDialogo() const { return testi_; }
  const std::string& CodiceDialogo() const { return codice_; }

  // Status routines kept for the hidden rows.
  void MostraErroreInvio(const std::string& testo);
  void MostraInvioRiuscito();
  void MostraAvanzamento(int32_t percentuale);
  void AggiungiStato(const std::string& testo);

  bool MessaggioInviato() const { return inviato_; }
  bool InAttesa() const { return attesa_; }
  // The private folder of the project copy, kept until the dialog goes.
  void AdottaCartella(std::unique_ptr<QTemporaryDir> cartella) { cartella_ = std::move(cartella); }

  QLabel* LabelInvio;
  QLabel* LabelMessaggio;
  QLabel* LabelInserisciQui;
  QLabel* LabelNonImpostato;
  QLineEdit* FlatEdit2;
  QPlainTextEdit* TextBox1;
  QCheckBox* CheckBox1;
  QPushButton* PushButtonInvia;
  QPushButton* PushButtonoK;
  QPushButton* PushButtonCancel;
  // Hidden rows.
  QLabel* LabelNomeFile;
  QLineEdit* FlatEdit1;
  QPushButton* PushButton1;
  QListWidget* lstStatus;
  QLabel* lblProgress;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void TestoCambiato();
  void Invia();
  void Ok();
  void Sfoglia();
  void AggiornaPulsanti();

  TestiSuggerimento testi_;
  std::string codice_;
  ImpostazioniServizi servizi_;
  bool impostato_ = false;
  bool inviato_ = false;
  bool attesa_ = false;
  bool appuntiLetti_ = false;
  std::unique_ptr<QTemporaryDir> cartella_;
};

// The start-up's call: the dialog only when the mail service is set up.
void MostraSuggerimentoAvvio(QWidget* parent);
// Commands 1118 and 31079 (which first writes the project copy into a private folder).
void MostraSuggerimento(QWidget* parent);
void MostraSuggerimentoConProgetto(QWidget* parent);

// Tests see the dialog before it runs (nullptr restores the modal run).
void ImpostaEsecuzioneSuggerimento(std::function<void(FRM_SUGGERIMENTO&)> f);

}  // namespace vardo

/*
 * Runs a modal window in which the user writes a suggestion and sends it through the mail service.
 * The constructor builds the controls, picks the texts by the stored language and reads the
 * service settings once. After that three flags steer the window: impostato_ (service set up),
 * attesa_ (send pending) and inviato_ (a send succeeded). Invia raises attesa_, its callback
 * lowers it, and the ways out of the window test it first. MostraSuggerimento and
 * MostraSuggerimentoConProgetto create the dialog on the stack and hand it to Esegui.
 */
#include "prefs/frm_suggerimento.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/dialoghi_file.h"
#include "platform/servizio_web.h"
#include "shell/avvio.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

// One set of texts with the codes that share it, as BR and PT do.
struct RigaLingua {
  std::vector<const char*> codici;
  TestiSuggerimento testi;
};

// Built once, at the first call. Order matters twice: the strings of a row follow the member order
// of TestiSuggerimento, so a swapped string lands on the wrong control, and TestiPerLingua falls
// back on index 1, so English must stay the second row.
const std::vector<RigaLingua>& Righe() {
  static const std::vector<RigaLingua> r = {
      {{"IT"},
       {"Gentile utente possiamo rendere questo prodotto migliore con il tuo contributo. Invia i "
        "tuoi suggerimenti, provvederemo nel più breve tempo possibile alla loro integrazione.",
        "Inserisci qui il tuo suggerimento:", "Non mostrare questo messaggio in futuro.", "Invia",
        "Grazie della collaborazione.", "Messaggio non inviato.", "Upload file",
        "Invio suggerimento", "Annulla"}},
      {{"EN"},
       {"Dear user, we always want to improve this product and you, our customer, have a very "
        "important contribution in this process. Please send us your suggestions for improvements "
        "and we will integrate them in the shortest possible time.",
        "Insert here your suggestion:", "Don't show this message in the future", "Send",
        "Thank you for your collaboration!", "Message not sent", "Upload file", "Send suggestions",
        "Cancel"}},
      {{"ES"},
       {"Estimado usuario, con su participación podremos mejorar este producto. Envíenos sus "
        "sugerencias y trataremos de aplicarlas en el menor tiempo posible.",
        "Escriba aquí sus sugerencias:", "No volver a mostrar este mensaje.", "Enviar",
        "Gracias por su cooperación.", "El mensaje no ha sido enviado.", "Upload file",
        "Enviar sugerencias", "Deshacer"}},
      {{"RO"},
       {"Stimate utilizator, dorim mereu sa imbunatatim acest produs, iar ajutorul tau are un rol "
        "foarte important in acest proces. Trimite-ne sugestiile tale si le vom implementa in cel "
        "mai scurt timp posibil. ",
        "Insereaza aici sugestia:", "Nu afisa acest mesaj pe viitor", "Trimite",
        "Multumim pentru colaborare!", "Mesaj netrimis", "Upload file", "Trimite sugestii",
        "Anuleaza"}},
      {{"BR", "PT"},
       {"Prezado usuário, com suas sugestões podemos sempre melhorar nosso produto. Nos envie suas "
        "sugestões e vamos procurar aplica-las no menor tempo possível.",
        "Escreva aqui suas sugestões:", "Não mostrar novamente esta mensagem.", "Enviar",
        "Obrigado por sua cooperação.", "Mensagem não enviada.", "Upload file", "Enviar Sugestões",
        "Cancelar"}},
      {{"FR"},
       {"Cher utilisateur, nous voulons toujours améliorer ce produit et vous avez une "
        "contribution très importante dans ce processus. S'il vous plaît envoyez-nous vos "
        "suggestions d'améliorations et nous les intégrer dans les plus brefs délais.",
        "Insérez ici votre suggestion:", "Ne plus afficher ce message dans l'avenir.", "Envoyer",
        "Nous vous remercions de votre collaboration!", "Le message n'est pas envoyé.",
        "Upload file", "Envoi suggestion", "Annuler"}},
  };
  return r;
}

// Asked anew at each read and write, so a name changed in statoShell() takes effect at once.
std::string Applicazione() { return statoShell().NomeAppRegistro; }

std::string LeggiImpostazione(const std::string& chiave, const std::string& predefinito) {
  return archivioImpostazioni().Leggi(Applicazione(), kSezioneImpostazioni, chiave, predefinito);
}

// The local static exists before its first use whatever the initialisation order. It is returned
// by reference so that ImpostaEsecuzioneSuggerimento can assign to it.
std::function<void(FRM_SUGGERIMENTO&)>& esecuzione() {
  static std::function<void(FRM_SUGGERIMENTO&)> f;
  return f;
}

// A replacement takes over completely: exec() is not called then, and showEvent runs only if the
// replacement shows the dialog.
void Esegui(FRM_SUGGERIMENTO& d) {
  if (esecuzione()) return esecuzione()(d);
  d.exec();
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The match is exact and case-sensitive: "PT" finds the row it shares with "BR", while "it" in
// lower case or an unlisted "DE" gets English. CaricaTesti therefore upper-cases the code first.
TestiSuggerimento TestiPerLingua(const std::string& codice) {
  for (const RigaLingua& r : Righe())
    for (const char* c : r.codici)
      if (codice == c) return r.testi;
  return Righe()[1].testi;
}

FRM_SUGGERIMENTO::FRM_SUGGERIMENTO(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* icona1 = new QLabel(this);
  icona1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  LabelInvio = new QLabel(this);
  QFont grande = LabelInvio->font();
  grande.setBold(true);
  grande.setPointSizeF(grande.pointSizeF() * 1.3);
  LabelInvio->setFont(grande);
  LabelMessaggio = new QLabel(this);
  LabelMessaggio->setWordWrap(true);
  LabelInserisciQui = new QLabel(this);
  FlatEdit2 = new QLineEdit(this);
  auto* icona2 = new QLabel(this);
  icona2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
  icona2->setAlignment(Qt::AlignTop);
  TextBox1 = new QPlainTextEdit(this);
  TextBox1->setMinimumHeight(150);
  LabelNonImpostato = new QLabel(this);
  LabelNonImpostato->setWordWrap(true);
  CheckBox1 = new QCheckBox(this);
  PushButtonInvia = new QPushButton(this);
  PushButtonInvia->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  PushButtonoK = new QPushButton("Ok", this);
  PushButtonoK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  PushButtonCancel = new QPushButton(this);
  PushButtonCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  // Push buttons in a dialog are auto-default, so without these calls Enter in FlatEdit2 would
  // press one of them.
  PushButtonInvia->setAutoDefault(false);
  PushButtonoK->setAutoDefault(false);
  PushButtonCancel->setAutoDefault(false);

  LabelNomeFile = new QLabel(this);
  FlatEdit1 = new QLineEdit(this);
  PushButton1 = new QPushButton("...", this);
  lstStatus = new QListWidget(this);
  lblProgress = new QLabel(this);
  // These five stay out of the layouts below, but they must exist: Sfoglia, the status methods and
  // MostraSuggerimentoConProgetto write to them.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelNomeFile, FlatEdit1, PushButton1,
                                                    lstStatus, lblProgress})
    w->hide();

  auto* testa = new QHBoxLayout;
  testa->addWidget(icona1);
  testa->addWidget(LabelInvio, 1);
  auto* centro = new QHBoxLayout;
  centro->addWidget(icona2);
  centro->addWidget(TextBox1, 1);
  auto* fondo = new QHBoxLayout;
  fondo->addWidget(CheckBox1, 1);
  fondo->addWidget(PushButtonInvia);
  fondo->addWidget(PushButtonoK);
  fondo->addWidget(PushButtonCancel);
  auto* v = new QVBoxLayout(this);
  v->addLayout(testa);
  v->addWidget(LabelMessaggio);
  v->addWidget(LabelInserisciQui);
  v->addWidget(FlatEdit2);
  v->addLayout(centro, 1);
  v->addWidget(LabelNonImpostato);
  v->addLayout(fondo);
  setMinimumWidth(560);

  // Loading: the texts, the identification line, the check box.
  CaricaTesti();
  setWindowTitle(Q(testi_.Titolo));
  LabelInvio->setText(Q(testi_.Titolo));
  LabelMessaggio->setText(Q(testi_.Messaggio));
  LabelInserisciQui->setText(Q(testi_.Prompt));
  LabelNomeFile->setText(Q(testi_.File));
  CheckBox1->setText(Q(testi_.CheckBox));
  PushButtonInvia->setText(Q(testi_.Invia));
  PushButtonCancel->setText(Q(testi_.Annulla));
  FlatEdit2->setText(Q(TestoVersione() + " Code:" + statoAvvio().CodiceArticolo));
  // Any non-zero number ticks the box. Text that is not a number reads as 0 and leaves it clear.
  CheckBox1->setChecked(std::strtol(LeggiImpostazione("Tips", "0").c_str(), nullptr, 10) != 0);

  // Read once for the life of the dialog: settings changed while it is open are not picked up, and
  // Invia uses this same copy.
  servizi_ = LeggiImpostazioniServizi();
  impostato_ = MailImpostata(servizi_);
  LabelNonImpostato->setText(Q(TestoLingua(
      kTestoInvioNonImpostato,
      "Sending is not set up: fill the service settings in services.ini to send suggestions.")));
  LabelNonImpostato->setVisible(!impostato_);

  connect(TextBox1, &QPlainTextEdit::textChanged, this, [this] { TestoCambiato(); });
  // clicked, unlike toggled, does not fire for setChecked, so loading the box writes nothing back.
  // The choice is stored at the click itself; leaving by Cancel does not undo it.
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool b) {
    archivioImpostazioni().Scrivi(Applicazione(), kSezioneImpostazioni, "Tips", b ? "1" : "0");
  });
  connect(PushButtonInvia, &QPushButton::clicked, this, [this] { Invia(); });
  connect(PushButtonoK, &QPushButton::clicked, this, [this] { Ok(); });
  connect(PushButtonCancel, &QPushButton::clicked, this, [this] {
    if (!attesa_) QDialog::reject();
  });
  connect(PushButton1, &QPushButton::clicked, this, [this] { Sfoglia(); });
  // No textChanged has arrived yet, so the first state of the buttons is set by hand: with the box
  // empty, Send starts disabled.
  TestoCambiato();
}

FRM_SUGGERIMENTO::~FRM_SUGGERIMENTO() = default;

void FRM_SUGGERIMENTO::CaricaTesti() {
  std::string c = LeggiImpostazione("language", "");
  // The lambda takes an unsigned char because toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(c.begin(), c.end(), c.begin(),
                 [](unsigned char k) { return static_cast<char>(std::toupper(k)); });
  // A value of nothing but spaces and tabs counts as empty and gives Italian. Other values are not
  // trimmed: "it" becomes "IT" and matches, but " it" becomes " IT", matches no row and gets
  // English.
  if (c.find_first_not_of(" \t") == std::string::npos) c = "IT";
  // The program's own language code stays as the start-up set it.
  codice_ = c;
  testi_ = TestiPerLingua(codice_);
}

// The clipboard is looked at on the first showing only, so a later one cannot overwrite what the
// user has typed. Text holding the marker word replaces the content of the box, including a
// project title put there before the dialog ran.
void FRM_SUGGERIMENTO::showEvent(QShowEvent* e) {
  if (!appuntiLetti_) {
    appuntiLetti_ = true;
    const QString appunti = QGuiApplication::clipboard()->text();
    if (appunti.contains("brennik")) TextBox1->setPlainText(appunti);
  }
  QDialog::showEvent(e);
}

// Covers the window's close button. Ignoring the event keeps the window open until the send has
// been answered.
void FRM_SUGGERIMENTO::closeEvent(QCloseEvent* e) {
  if (attesa_) return e->ignore();
  QDialog::closeEvent(e);
}

// Escape arrives here, and so does QDialog's own close handling, so the pending test is needed in
// this method too.
void FRM_SUGGERIMENTO::reject() {
  if (!attesa_) QDialog::reject();
}

// The one place that derives the buttons' state from the text and the flags, so it must be called
// after each change of attesa_. The text has to be longer than 8 characters: 8 leave Send
// disabled, 9 enable it if the service is set up and no send is pending.
void FRM_SUGGERIMENTO::AggiornaPulsanti() {
  const bool lungo = TextBox1->toPlainText().size() > 8;
  PushButtonInvia->setEnabled(lungo && impostato_ && !attesa_);
  PushButton1->setEnabled(lungo);
  PushButtonoK->setEnabled(!attesa_);
  PushButtonCancel->setEnabled(!attesa_);
}

void FRM_SUGGERIMENTO::TestoCambiato() { AggiornaPulsanti(); }

void FRM_SUGGERIMENTO::Invia() {
  if (attesa_ || !impostato_) return;
  std::string corpo = TextBox1->toPlainText().toStdString();
  for (int k = 0; k < 8; ++k) corpo += "\r\n";
  // Raised before the request goes out, so that a second click returns at the top of Invia and the
  // window cannot be left meanwhile.
  attesa_ = true;
  AggiornaPulsanti();
  // The answer may come after the dialog has been destroyed. The callback holds this guarded
  // pointer instead of this, and gives up when it has turned null.
  QPointer<FRM_SUGGERIMENTO> io(this);
  InviaMailSuggerimento(servizi_, FlatEdit2->text().toStdString(), corpo,
                        servizi_.SuggestionsMailbox, [io](int16_t codice) {
                          if (!io) return;
                          io->attesa_ = false;
                          io->AggiornaPulsanti();
                          // Any other code only ends the wait: the text stays in the box, Send is
                          // enabled again and the user can retry. inviato_ is never lowered again,
                          // so after one success Ok closes the dialog whatever the box holds.
                          if (codice == kMailInviata) {
                            io->inviato_ = true;
                            MostraMessaggio(io->testi_.Grazie, io->testi_.Titolo,
                                            TipoMessaggio::Informazione);
                          }
                        });
}

// Text that has not been sent holds the dialog open with a notice, even a single character; Cancel
// is then the way out without sending. An empty box closes at once.
void FRM_SUGGERIMENTO::Ok() {
  if (attesa_) return;
  if (!TextBox1->toPlainText().isEmpty() && !inviato_) {
    MostraMessaggio(testi_.NonInviato, testi_.Titolo, TipoMessaggio::Informazione);
    return;
  }
  accept();
}

void FRM_SUGGERIMENTO::Sfoglia() {
  RichiestaDialogoFile r;
  r.titolo = testi_.File;
  const std::string scelto = ApriFileDialogo(this, r);
  // The field changes only for a file that exists, so any other answer leaves the earlier path in
  // place.
  if (EsisteFile(scelto) == kVero) FlatEdit1->setText(Q(scelto));
}

void FRM_SUGGERIMENTO::MostraErroreInvio(const std::string& testo) {
  MostraMessaggio("Your attempt to send mail failed for the following reason(s): \r\n" + testo,
                  testi_.Titolo, TipoMessaggio::Informazione);
  lblProgress->clear();
}

void FRM_SUGGERIMENTO::MostraInvioRiuscito() { lblProgress->setText("Send Successful!"); }

void FRM_SUGGERIMENTO::MostraAvanzamento(int32_t percentuale) {
  lblProgress->setText(QString::number(percentuale) + "% complete");
}

void FRM_SUGGERIMENTO::AggiungiStato(const std::string& testo) {
  lstStatus->addItem(Q(testo));
  // Making the new row current scrolls a visible list to it: with three rows, count() - 1 is row
  // 2. Clearing the selection afterwards removes the highlight.
  lstStatus->setCurrentRow(lstStatus->count() - 1);
  lstStatus->clearSelection();
}

void ImpostaEsecuzioneSuggerimento(std::function<void(FRM_SUGGERIMENTO&)> f) {
  esecuzione() = std::move(f);
}

void MostraSuggerimentoAvvio(QWidget* parent) {
  // Checked ahead of construction, so at start-up no window appears when sending is impossible.
  // MostraSuggerimento has no such test and opens with Send disabled and a note instead.
  if (!MailImpostata(LeggiImpostazioniServizi())) return;
  MostraSuggerimento(parent);
}

void MostraSuggerimento(QWidget* parent) {
  FRM_SUGGERIMENTO d(parent);
  Esegui(d);
}

void MostraSuggerimentoConProgetto(QWidget* parent) {
  // Declared before the dialog, so a folder that was not adopted is released after the dialog has
  // gone.
  auto cartella = std::make_unique<QTemporaryDir>();
  FRM_SUGGERIMENTO d(parent);
  if (cartella->isValid()) {
    // Access is narrowed to the owner before the project is written into the folder, so the copy
    // is at no time open to other users through it.
    QFile::setPermissions(cartella->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString file = cartella->filePath("0.sta");
    // A failed save is not fatal: FlatEdit1 stays empty and the dialog still opens.
    if (SalvaProgetto(file.toStdString())) {
      QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      d.FlatEdit1->setText(file);
    }
    // Ownership passes to the dialog whether or not the save worked. The QTemporaryDir deletes the
    // folder and its content when the dialog is destroyed.
    d.AdottaCartella(std::move(cartella));
  }
  // The title counts as typed text: "Muro nord" has 9 characters and is enough to enable Send,
  // "Muro" is not. Ok also asks for it to be sent or cleared.
  d.TextBox1->setPlainText(Q(progetto().DatiProgetto.TitoloProgetto));
  Esegui(d);
}

}  // namespace vardo

/*
 * Opens web pages named by a word and offers program updates for download. InstallaServiziOnline
 * has to run before updates can work: it builds the client, the view and the check in one static
 * state and hooks two callbacks onto the main window. InstallaAggiornamento then reads the result
 * the check holds, may probe an archive address, and goes on to Offri and Scarica. Probe and
 * download answer through callbacks, so windows are held in QPointer.
 */
#include "prefs/servizi_online_window.h"

#include <algorithm>

#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/classcheck.h"
#include "platform/dialoghi_file.h"
#include "platform/indirizzo_web.h"
#include "platform/ribbon.h"
#include "platform/servizio_web.h"
#include "shell/avvio.h"
#include "shell/barra_stato.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

// Opens a page of the settings, or says which setting to fill.
void ApriPagina(const std::string& indirizzo, const std::string& impostazione) {
  const std::string sicuro = IndirizzoSicuro(indirizzo);
  if (sicuro.empty()) {
    MostraMessaggio(
        TestoLingua(kTestoImpostazioneMancante,
                    "This page is not set up. Fill in the https address of the setting") +
            " " + impostazione + " (" + FileImpostazioniServizi().toStdString() + ").",
        {}, TipoMessaggio::Informazione);
    return;
  }
  ApriIndirizzoWeb(QUrl(QString::fromStdString(sicuro)));
}

// The status bar and the ribbon control of the main window, as the check writes them.
class VistaPrincipale : public PortaVistaAggiornamenti {
 public:
  explicit VistaPrincipale(MDIForm1& m) : m_(&m) {}
  void ScriviPrimoPane(const std::string& testo) override {
    if (m_ && m_->StatusBar && m_->StatusBar->PaneCount() > 0)
      m_->StatusBar->Pane(0)->SetText(testo);
  }
  void MostraAggiornamento(const std::string& testo) override {
    if (!m_) return;
    if (StatusBarPane* p = m_->PaneInformazioniVersione) {
      p->SetIcon(2);
      p->SetToolTip(testo);
      p->SetEnabled(true);
      p->setCursor(Qt::PointingHandCursor);
    }
    if (m_->CercaAggiornamenti) {
      m_->CercaAggiornamenti->SetToolTip(testo);
      m_->CercaAggiornamenti->SetEnabled(true);
    }
  }
  void MostraAvviso(const std::string& testo) override {
    if (m_ && m_->PaneInformazioniVersioneWarning)
      m_->PaneInformazioniVersioneWarning->SetText(testo);
  }
  void Concluso() override {
    if (m_) m_->VerificaAggiornamentiConclusa = -1;
  }

 private:
  // Becomes null when the main window is destroyed, so a late result is dropped instead of written
  // to it.
  QPointer<MDIForm1> m_;
};

// The check is built on the client and the view. Members are destroyed in reverse order, so
// controllo goes first; keep it declared last.
struct StatoServizi {
  std::shared_ptr<PortaClientAggiornamenti> client;
  std::unique_ptr<VistaPrincipale> vista;
  std::unique_ptr<ControlloAggiornamenti> controllo;
};

StatoServizi& stato() {
  static StatoServizi s;
  return s;
}

// Progress and result arrive in the two callbacks. The dialog deletes itself on close, so they
// reach it only through pd, which is null from then on.
void Scarica(QPointer<QWidget> finestra, const std::string& indirizzo, const QString& percorso) {
  auto* progresso = new QProgressDialog(
      QString::fromStdString(TestoLingua(kTestoScaricamento, "Downloading the update...")),
      QString::fromStdString(TestoLingua(kTestoAnnullaScaricamento, "Cancel")), 0, 100, finestra);
  progresso->setAttribute(Qt::WA_DeleteOnClose);
  progresso->setWindowModality(Qt::WindowModal);
  progresso->setMinimumDuration(0);
  QPointer<QProgressDialog> pd(progresso);
  QPointer<ChiamataWeb> chiamata = servizioWeb().Scarica(
      indirizzo, percorso, kLimiteScaricamento,
      [pd](qint64 ricevuti, qint64 totale) {
        if (!pd) return;
        // Without a known total there is no percentage, and a range of 0 to 0 makes the bar a busy
        // indicator. Otherwise 30 of 120 bytes gives 25; the product is taken in 64 bits before
        // the narrowing to int.
        if (totale > 0)
          pd->setValue(static_cast<int>(ricevuti * 100 / totale));
        else
          pd->setRange(0, 0);
      },
      [pd, percorso](const RispostaWeb& r) {
        if (pd) pd->close();
        if (r.esito == EsitoWeb::Annullata) return;
        // A completed transfer is not enough: an error page with status 404 can also arrive whole,
        // so the status must be 200.
        if (r.esito == EsitoWeb::Completa && r.statoHttp == 200) {
          MostraMessaggio(TestoLingua(kTestoScaricato, "The update was saved as:") + "\r\n" +
                              percorso.toStdString() + "\r\n" +
                              TestoLingua(kTestoInstallaPacchetti,
                                          "Install it with the system's package tools."),
                          {}, TipoMessaggio::Informazione);
        } else {
          MostraMessaggio(
              TestoLingua(kTestoScaricamentoFallito, "The update could not be downloaded."), {},
              TipoMessaggio::Avviso);
        }
      });
  // With progresso as context the connection ends with the dialog, and chiamata is tested because
  // the call may already be gone.
  QObject::connect(progresso, &QProgressDialog::canceled, progresso, [chiamata] {
    if (chiamata) chiamata->Annulla();
  });
  progresso->show();
}

// Asks, then saves the update where the user says; nothing downloaded is ever run.
void Offri(QPointer<QWidget> finestra, const std::string& descrizione,
           const std::string& indirizzo) {
  const std::string sicuro = IndirizzoSicuro(indirizzo);
  if (sicuro.empty()) {
    MostraMessaggio(TestoLingua(kTestoIndirizzoNonSicuro,
                                "The update's download address is not an https address:") +
                        "\r\n" + indirizzo,
                    {}, TipoMessaggio::Avviso);
    return;
  }
  if (!ChiediSiNo(TestoLingua(kTestoScaricaDomanda, "Download the update?") + "\r\n\r\n" +
                  descrizione + "\r\n" + sicuro))
    return;
  // Proposes the last part of the path: "/a/b.deb" gives "b.deb", while a path ending in a slash
  // gives nothing and falls back to "update".
  QString nome = QUrl(QString::fromStdString(sicuro)).fileName();
  if (nome.isEmpty()) nome = "update";
  RichiestaDialogoFile r;
  r.salva = true;
  r.titolo = TestoLingua(kTestoScaricaDomanda, "Download the update?");
  r.filtro = "*.*|*.*";
  r.cartella = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString();
  r.nomeFile = nome.toStdString();
  const std::string percorso = SalvaFileDialogo(finestra, r);
  if (percorso.empty()) return;
  Scarica(finestra, sicuro, QString::fromStdString(percorso));
}

}  // namespace

void ApriServizioOnline(QWidget* proprietario, std::string& parola) {
  // parola is an in-out argument: the caller gets the normalised word back, even when it matches
  // no page.
  parola = NormalizzaParola(parola);
  const ImpostazioniServizi s = LeggiImpostazioniServizi();
  switch (PaginaPerParola(parola)) {
    case PaginaServizio::Aggiornamenti:
      return ApriPagina(s.UpdatesPage, "UpdatesPage");
    case PaginaServizio::Supporto:
      return ApriPagina(s.SupportPage, "SupportPage");
    case PaginaServizio::Home:
      return ApriPagina(IndirizzoWebProduttore(statoShell().NomeAppRegistro), "IndirizzoWeb");
    case PaginaServizio::WebApp:
      return ApriPagina(s.WebAppPage, "WebAppPage");
    case PaginaServizio::Faq:
      return ApriPagina(s.FaqPage, "FaqPage");
    case PaginaServizio::AutoAggiornamento:
      return InstallaAggiornamento(proprietario);
    case PaginaServizio::Nessuna:
      return;
  }
}

std::string VersioneCorrente() {
  const std::string t = TestoVersione();
  std::size_t i = 0;
  while (i < t.size()) {
    const auto inizio = t.find_first_not_of(' ', i);
    if (inizio == std::string::npos) break;
    const auto fine = t.find(' ', inizio);
    const std::string parola =
        t.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio);
    if (std::count(parola.begin(), parola.end(), '.') == 3 &&
        parola.find_first_not_of("0123456789.") == std::string::npos)
      return parola;
    if (fine == std::string::npos) break;
    i = fine;
  }
  return {};
}

void InstallaServiziOnline(MDIForm1& principale, std::shared_ptr<PortaClientAggiornamenti> client) {
  StatoServizi& s = stato();
  // The old check goes first, as it was built on the client and view replaced below.
  s.controllo.reset();
  // A null client selects the service client, made with the settings and version read at this
  // moment.
  s.client = client ? std::move(client)
                    : std::make_shared<ClientAggiornamentiServizio>(LeggiImpostazioniServizi(),
                                                                    VersioneCorrente());
  s.vista = std::make_unique<VistaPrincipale>(principale);
  s.controllo = std::make_unique<ControlloAggiornamenti>(*s.client, *s.vista);
  // Looks the check up at each call instead of capturing it, so a later installation is picked up;
  // without a check it gives false.
  principale.ControllaAggiornamenti = [] {
    return stato().controllo && stato().controllo->ControllaAggiornamenti();
  };
  MDIForm1* m = &principale;
  principale.InstallaAggiornamento = [m] { InstallaAggiornamento(m); };
}

// Null until InstallaServiziOnline has run. The state keeps ownership, and the next installation
// invalidates the pointer.
ControlloAggiornamenti* controlloAggiornamenti() { return stato().controllo.get(); }

void InstallaAggiornamento(QWidget* finestra) {
  const ControlloAggiornamenti* c = controlloAggiornamenti();
  if (!c) return;
  // With no description there is no update to offer, and the check's own message, if it has one,
  // is shown instead.
  if (c->DescrizioneAggiornamento().empty()) {
    if (!c->MessaggioAggiornamenti().empty())
      MostraMessaggio(c->MessaggioAggiornamenti(), {}, TipoMessaggio::Informazione);
    return;
  }
  if (!c->ControlloAggiornamentiEseguito()) {
    MostraMessaggio("No updates avaible.", {}, TipoMessaggio::Informazione);
    return;
  }
  // Copied, because the probe's callback may run after the check has been replaced.
  const std::string descrizione = c->DescrizioneAggiornamento();
  const std::string indirizzo = c->Risposta().indirizzoDownload;
  QPointer<QWidget> w(finestra);
  // The archive candidate is offered only if the probe finds it, otherwise the original address.
  // The return inside keeps the offer below from being made a second time.
  if (c->Risposta().flagArchivio == -1) {
    const std::string candidato = CandidatoArchivio(indirizzo);
    if (!candidato.empty()) {
      VerificaIndirizzo(candidato, [w, descrizione, indirizzo, candidato](bool esiste) {
        Offri(w, descrizione, esiste ? candidato : indirizzo);
      });
      return;
    }
  }
  Offri(w, descrizione, indirizzo);
}

}  // namespace vardo

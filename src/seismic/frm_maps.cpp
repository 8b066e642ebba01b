/*
 * Shows the address of a site's map and hands it to the system browser. LocalizeArea puts an
 * address into the field and calls ApriCampo, which Enter in the field and the "Ricarica" action
 * use as well, so the field is the single source of what is opened. IndirizzoMappaSito builds such
 * an address from a site record without touching the window.
 */
#include "seismic/frm_maps.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/indirizzo_web.h"
#include "shell/icone_comandi.h"

namespace vardo {
namespace {

constexpr int kTestoMappaNelBrowser = 98804;
// The window deletes itself on closing, and a QPointer then becomes null by itself. A plain
// pointer would be left pointing at the deleted window.
QPointer<FRM_MAPS> istanza;

}  // namespace

FRM_MAPS& FRM_MAPS::Istanza(QWidget* principale) {
  // The parent counts just when a window is created; while one is open, another principale is
  // ignored.
  if (!istanza) istanza = new FRM_MAPS(principale);
  return *istanza;
}

FRM_MAPS* FRM_MAPS::Aperta() { return istanza.data(); }

FRM_MAPS::FRM_MAPS(QWidget* principale) : QWidget(principale, Qt::Window) {
  setObjectName("FRM_MAPS");
  setWindowTitle("Maps");
  setAttribute(Qt::WA_DeleteOnClose, true);
  auto* strato = new QVBoxLayout(this);
  strato->setContentsMargins(0, 0, 0, 0);
  auto* menu = new QMenuBar(this);
  QAction* ricarica = menu->addAction("Ricarica");
  ricarica->setObjectName("Mnuricarica");
  connect(ricarica, &QAction::triggered, this, [this] { ApriCampo(); });
  strato->setMenuBar(menu);

  Standard = new QToolBar("Standard", this);
  Standard->setObjectName("Standard");
  CampoIndirizzo = new QLineEdit(Standard);
  CampoIndirizzo->setObjectName("CampoIndirizzo");
  CampoIndirizzo->setFixedWidth(600);
  CampoIndirizzo->setToolTip(QString::fromStdString(TestoLingua(100, "")));
  Standard->addWidget(CampoIndirizzo);
  Standard->addSeparator();
  QAction* esci =
      Standard->addAction(IconaDelComando(222), QString::fromStdString(TestoLingua(222, "Esci")));
  esci->setObjectName("222");
  esci->setToolTip(esci->text());
  Standard->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(esci, &QAction::triggered, this, [this] { close(); });
  connect(CampoIndirizzo, &QLineEdit::returnPressed, this, [this] { ApriCampo(); });
  strato->addWidget(Standard);

  Stato = new QLabel(this);
  Stato->setObjectName("Stato");
  Stato->setAlignment(Qt::AlignCenter);
  Stato->setWordWrap(true);
  Stato->setText(QString::fromStdString(
      TestoLingua(kTestoMappaNelBrowser, "La mappa del sito si apre nel browser del sistema.")));
  strato->addWidget(Stato, 1);
  resize(906, 635);
  ImpostaGuidaF1(this, kGuidaSismica);
}

QUrl IndirizzoMappaSito(const std::string& host, const RecordParametriSismiciSito& sito) {
  QUrl u(QString::fromStdString(host + "/qulden/bingmaps.aspx"));
  QUrlQuery domanda;
  const QString descrizione = QString::fromStdString(sito.DescrizioneSito);
  // "Roma" has 4 characters and gives the coordinates, "Siena" has 5 and gives the text. The
  // coordinates are written by QString::number, which uses a decimal point in any locale, and the
  // "|" between them is encoded as %7C.
  if (descrizione.size() < 5)
    domanda.addQueryItem(
        QStringLiteral("latlng"),
        QUrl::toPercentEncoding(QString::number(sito.LatitudineSito, 'g', 15) + "|" +
                                QString::number(sito.LongitudineSito, 'g', 15)));
  else
    domanda.addQueryItem(QStringLiteral("dest"), QUrl::toPercentEncoding(descrizione));
  domanda.addQueryItem(QStringLiteral("zoom"), QStringLiteral("16"));
  u.setQuery(domanda);
  return u;
}

void FRM_MAPS::LocalizeArea(const std::string& indirizzo) {
  CampoIndirizzo->setText(QString::fromStdString(indirizzo));
  ApriCampo();
}

void FRM_MAPS::ApriCampo() {
  const QString testo = CampoIndirizzo->text().trimmed();
  // An empty or blank field opens nothing and leaves the status text as it is.
  if (testo.isEmpty()) return;
  // Only web pages open: anything else gets the opener's message.
  if (!ApriIndirizzoWeb(QUrl(testo, QUrl::StrictMode))) return;
  // Reached after the opener reported success. The text is built anew, so earlier addresses do not
  // pile up.
  Stato->setText(QString::fromStdString(TestoLingua(
                     kTestoMappaNelBrowser, "La mappa del sito si apre nel browser del sistema.")) +
                 "\n\n" + testo);
}

}  // namespace vardo

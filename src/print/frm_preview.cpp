/*
 * Shows one chart on a landscape page in a modal preview dialog and prints it on the current
 * printer. The preview view asks for its page through paintRequested, and the print command builds
 * a second printer, but both end in DisegnaPagina, so screen and paper share one drawing routine.
 * The current printer is shared with the rest of the program, so each switch to landscape is
 * bracketed by Istantanea and Ripristina.
 */
#include "print/frm_preview.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QToolBar>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/chart.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "print/frm_anteprima.h"
#include "print/icone_stampa.h"
#include "print/stampante_corrente.h"

namespace vardo {

namespace {

// The design size in 1/567 cm at the screen's 96 dots per inch.
constexpr int kLarghezza = 10050 * 96 / 1440;
// Integer arithmetic at 1440 units per inch gives a window of 670 by 713 pixels.
constexpr int kAltezza = 10695 * 96 / 1440;
constexpr int kOrizzontale = 2;
constexpr int kIcona = 24;

// A null pixmap for the id falls back to the desktop theme's icon of the given name.
QIcon Icona(int id, const char* tema) {
  const QPixmap p = IconaStampa(id, kIcona);
  return p.isNull() ? QIcon::fromTheme(QString::fromLatin1(tema)) : QIcon(p);
}

// The current printer's page, turned to landscape as the chart prints.
QPageLayout PaginaOrizzontale() {
  StampanteCorrente& st = stampanteCorrente();
  const StampanteCorrente::Stato prima = st.Istantanea();
  st.ImpostaOrientamento(kOrizzontale);
  // The page must be read before Ripristina, which puts the previous orientation back.
  const QPageLayout pagina = st.Pagina();
  st.Ripristina(prima);
  return pagina;
}

}  // namespace

frm_Preview::frm_Preview(Chart& grafico, QWidget* parent) : QDialog(parent), grafico_(grafico) {
  setObjectName("frm_Preview");
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(QFont("Tahoma"));
  // QPrintPreviewWidget does not take ownership of a printer handed to it, so the destructor
  // deletes this one.
  pagina_ = new QPrinter(QPrinter::ScreenResolution);
  pagina_->setPageLayout(PaginaOrizzontale());
  PrintPreview = new QPrintPreviewWidget(pagina_, this);
  PrintPreview->setObjectName("PrintPreview");
  connect(PrintPreview, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* p) { DisegnaPagina(p); });

  CommandBars1 = new QToolBar(this);
  CommandBars1->setObjectName("CommandBars1");
  CommandBars1->setIconSize(QSize(kIcona, kIcona));
  QAction* stampa =
      CommandBars1->addAction(Icona(708, "document-print"), TestoLingua(796, "Stampa").c_str());
  connect(stampa, &QAction::triggered, this, [this] { RichiestaStampa(); });
  CommandBars1->addSeparator();
  QAction* riduci = CommandBars1->addAction(Icona(601, "zoom-out"), "-");
  connect(riduci, &QAction::triggered, PrintPreview, [this] { PrintPreview->zoomOut(); });
  QAction* ingrandisci = CommandBars1->addAction(Icona(602, "zoom-in"), "+");
  connect(ingrandisci, &QAction::triggered, PrintPreview, [this] { PrintPreview->zoomIn(); });
  QAction* adatta = CommandBars1->addAction(Icona(603, "zoom-fit-best"), "[ ]");
  connect(adatta, &QAction::triggered, PrintPreview, [this] { PrintPreview->fitInView(); });
  CommandBars1->addSeparator();
  QAction* chiudi =
      CommandBars1->addAction(QIcon::fromTheme("window-close"), TestoLingua(222, "Esci").c_str());
  connect(chiudi, &QAction::triggered, this, [this] { RichiestaChiusura(); });

  TraduciForm(this, true);
  // Set after TraduciForm so that this title is the one that stays.
  setWindowTitle("Print preview");
  resize(kLarghezza, kAltezza);
  if (QScreen* schermo = QApplication::primaryScreen()) {
    const QRect libero = schermo->availableGeometry();
    move(libero.center() - rect().center());
  }
  // Qt delays the resize event of a hidden widget until it is shown, so the first layout is done
  // by hand.
  Form_Resize();
  ImpostaGuidaF1(this, kGuidaRelazione);
}

frm_Preview::~frm_Preview() { delete pagina_; }

void frm_Preview::Form_Resize() {
  const int barra = CommandBars1->sizeHint().height();
  CommandBars1->setGeometry(0, 0, width(), barra);
  // A window shorter than the toolbar gives the view height 0 instead of a negative one.
  PrintPreview->setGeometry(0, barra, width(), std::max(0, height() - barra));
}

void frm_Preview::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Form_Resize();
}

bool frm_Preview::DisegnaPagina(QPrinter* stampante) {
  QPainter p(stampante);
  if (!p.isActive()) return false;
  // The painter's origin is already the corner of the printable area, so only the size of this
  // rectangle is used.
  const QRect area = stampante->pageLayout().paintRectPixels(stampante->resolution());
  grafico_.Disegna(p, QRectF(0, 0, area.width(), area.height()));
  return p.end();
}

void frm_Preview::RichiestaChiusura() { close(); }

void frm_Preview::RichiestaStampa() {
  // Hiding asks the exec() loop to end, but it ends only after this handler returns, so the
  // members stay usable below.
  hide();
  StampanteCorrente& st = stampanteCorrente();
  const StampanteCorrente::Stato prima = st.Istantanea();
  st.ImpostaOrientamento(kOrizzontale);
  std::unique_ptr<QPrinter> stampante = st.CreaQPrinter(parentWidget());
  if (!stampante) {
    if (!st.EPdf())
      MostraMessaggio(TestoLingua(kTestoStampanteAssente, "The printer is no longer available."),
                      TitoloProgramma(), TipoMessaggio::Avviso);
  } else {
    if (!DisegnaPagina(stampante.get()))
      MostraMessaggio(TestoLingua(kTestoStampaNonAvviata, "The print could not be started."),
                      TitoloProgramma(), TipoMessaggio::Avviso);
  }
  // Reached whether or not a printer was created, so landscape lasts for this job only.
  st.Ripristina(prima);
  close();
}

void MostraAnteprimaGrafico(Chart& grafico, QWidget* parent) {
  auto* f = new frm_Preview(grafico, parent);
  // With WA_DeleteOnClose set, exec() deletes the dialog before returning, so f must not be used
  // afterwards.
  f->exec();
}

}  // namespace vardo

/*
 * Runs the supplied analysis once for each surface and plots the resulting pairs, with a waiting
 * notice on screen meanwhile. The constructor builds the widgets and calls Form_Load; showing or
 * activating the window then queues Form_Activate, which fills coppie_, turns it into the chart's
 * grid and reports the notices. Guardia is not a constructor argument, so it has to be set before
 * the window is shown. After that the chart drives the rest: a picked point changes the window
 * title, and the right button opens the menu to copy, export or print.
 */
#include "print/frm_back.h"

#include <algorithm>
#include <exception>

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/chart.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "print/stampa_grafico.h"

namespace vardo {

namespace {

// Integer conversion from units of 1440 to the inch to pixels at 96 to the inch: 10350 gives 690
// and 8685 gives 579.
constexpr int Pixel(int unita) { return unita * 96 / 1440; }
constexpr int kLarghezza = Pixel(10350);
constexpr int kAltezza = Pixel(8685);

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FRM_back::FRM_back(int16_t superfici, SorgenteCoppie sorgente, QWidget* parent)
    : QDialog(parent), superfici_(superfici), sorgente_(std::move(sorgente)) {
  setObjectName("FRM_back");
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty(kProprietaIdTesto, 790);
  setWindowTitle("Back Analysis");
  setModal(true);
  MSChart1 = new Chart(this);
  MSChart1->setObjectName("MSChart1");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setProperty(kProprietaIdTesto, 992);
  Label1->setText(Q(TestoLingua(992, "Attendere...")));
  QFont f("Times New Roman", 12);
  f.setBold(true);
  Label1->setFont(f);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Mnuesporta = new QMenu(this);
  struct Voce {
    int32_t id;
    const char* testo;
    void (FRM_back::*azione)();
  };
  for (const Voce& v : {Voce{225, "Copia", &FRM_back::mnucopia_Click},
                        Voce{797, "Esporta formato", &FRM_back::mnucopiaformato_Click},
                        Voce{796, "Stampa", &FRM_back::mnustampa_Click}}) {
    QAction* a = Mnuesporta->addAction(Q(TestoLingua(v.id, v.testo)));
    a->setProperty(kProprietaIdTesto, v.id);
    // The pointer is copied because v ends with the loop, while the connected lambda runs much
    // later.
    auto azione = v.azione;
    connect(a, &QAction::triggered, this, [this, azione] { (this->*azione)(); });
  }
  MSChart1->PuntoSelezionato = [this](int colonna, int riga) { PuntoSelezionato(colonna, riga); };
  MSChart1->TastoDestro = [this](const QPoint& globale) { Mnuesporta->popup(globale); };
  // The size has to be set before Form_Load, which centres both the notice and the window from the
  // current dimensions.
  resize(kLarghezza, kAltezza);
  Form_Load();
  ImpostaGuidaF1(this, kGuidaRisultati);
}

FRM_back::~FRM_back() = default;

void FRM_back::Form_Load() {
  TraduciForm(this, true);
  Label1->adjustSize();
  Label1->move((width() - Label1->width()) / 2, (height() - Label1->height()) / 2);
  Label1->raise();
  MSChart1->hide();
  Picture1->hide();
  if (QScreen* s = QApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FRM_back::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once the window is on screen with its notice, as its first activation would.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

bool FRM_back::event(QEvent* e) {
  const bool r = QDialog::event(e);
  // Both the first show and every activation, such as the return from a message box, queue
  // Form_Activate; AnalisiAvviata makes all but the first of these calls return at once.
  if (e->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, [this] { Form_Activate(); });
  return r;
}

void FRM_back::Form_Activate() {
  if (AnalisiAvviata) return;
  // Set before processEvents below, which may deliver another queued call while this one is still
  // running.
  AnalisiAvviata = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  coppie_.clear();
  {
    // The guard lives only in this block, so it is released before the message boxes appear.
    // Without a Guardia the pointer is null and nothing is held.
    std::shared_ptr<void> guardia = Guardia ? Guardia() : nullptr;
    for (int k = 1; k <= superfici_; ++k) {
      std::optional<std::vector<CoppiaRitroso>> l;
      // A surface whose analysis fails counts as one without pairs; the others go on.
      try {
        if (sorgente_) l = sorgente_(k);
      } catch (const std::exception&) {
        RegistraPassoFallito("FRM_back::Form_Activate: superficie " + std::to_string(k));
        l.reset();
      }
      // A surface without pairs still gets a vector of one default element, the unused place 0 of
      // the 1-based list. This keeps surface k at coppie_[k - 1]: if surface 2 of 3 fails, surface
      // 3 is still found at index 2.
      coppie_.push_back(l && !l->empty() ? std::move(*l) : std::vector<CoppiaRitroso>(1));
      portaUtente().Progresso(k, superfici_, {});
    }
  }
  Label1->hide();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const GrigliaGrafico griglia = GrigliaRitroso(coppie_, FattorePressioni());
  // The normal cursor returns before the loop below, which may stop at a message box for each
  // surface.
  QGuiApplication::restoreOverrideCursor();
  for (int k = 1; k <= static_cast<int>(coppie_.size()); ++k) {
    const std::string avviso = AvvisoRitroso(k, coppie_[static_cast<std::size_t>(k - 1)],
                                             FattorePressioni(), EtichettaPressioni());
    if (!avviso.empty()) MostraMessaggio(avviso, TitoloProgramma(), TipoMessaggio::Informazione);
  }
  MSChart1->ImpostaTitoloAsseX(TestoLingua(792, "Coesione") + "  " + EtichettaPressioni());
  MSChart1->ImpostaTitoloAsseY(TestoLingua(793, "Angolo di attrito"));
  // Legends go on odd columns only: surfaces 1, 2 and 3 label columns 1, 3 and 5.
  for (int k = 1; k <= static_cast<int>(coppie_.size()); ++k)
    MSChart1->ImpostaLegenda(2 * k - 1, TestoLingua(531, "Superficie") + "..." + std::to_string(k));
  // With no pair at all the chart keeps what it had.
  if (griglia.Righe() > 0) MSChart1->ImpostaDati(griglia);
  MSChart1->show();
  MSChart1->update();
}

// An empty reading leaves the title as it was, so the last valid point stays displayed.
void FRM_back::PuntoSelezionato(int colonna, int riga) {
  const std::string t = LetturaRitroso(MSChart1->Dati(), colonna, riga, EtichettaPressioni());
  if (!t.empty()) setWindowTitle(Q(t));
}

void FRM_back::Cattura() {
  catturata_ = CopiaGrafico(*MSChart1);
  Picture1->setPixmap(QPixmap::fromImage(catturata_));
}

void FRM_back::mnucopia_Click() { Cattura(); }

void FRM_back::mnucopiaformato_Click() {
  MSChart1->Esporta(MSChart1->Cattura(), 1.0, TestoLingua(790, "Analisi a ritroso") + ".png", this);
}

// The captured image is kept for Picture1 and Catturata(); the printing itself is given the chart,
// not this image.
void FRM_back::mnustampa_Click() {
  catturata_ = MSChart1->Cattura();
  Picture1->setPixmap(QPixmap::fromImage(catturata_));
  StampaGrafico(*MSChart1, this);
}

void FRM_back::Form_Resize() { MSChart1->setGeometry(0, 0, width(), height()); }

void FRM_back::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Form_Resize();
  if (Label1->isVisible())
    Label1->move((width() - Label1->width()) / 2, (height() - Label1->height()) / 2);
}

// WA_DeleteOnClose makes an accepted close delete the window too, so a caller must not use its
// pointer afterwards.
void FRM_back::closeEvent(QCloseEvent* e) {
  AnalisiAvviata = false;
  QDialog::closeEvent(e);
}

}  // namespace vardo

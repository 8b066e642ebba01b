// The report window: the one instance, its load in steps, the bookmark panel, the layout of
// ruler, document and status strip, and the unload that hands margins and zoom back.
#include "report/frm_esporta.h"

#include <cmath>
#include <exception>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "platform/guida.h"
#include "platform/ribbon.h"
#include "report/frm_esporta_vista.h"
#include "report/relazione_calcolo.h"
#include "shell/barra_stato.h"
#include "shell/stili_interfaccia.h"

namespace vardo {

namespace {

// One static pointer holds the open window; Istanza fills it, and Form_Unload or the destructor
// clears it. Loading is a chain of guarded steps in which later ones use what earlier ones made:
// the view must exist before zoom and margins are applied, and the ribbon before the context menu
// is built. Signals from the view and the document then keep the caret display, the ribbon and the
// hand-edit flag up to date. Closing may be refused; once accepted, it stores margins and zoom in
// the preferences and leaves the deletion to Qt.
FRM_ESPORTA*& Unica() {
  static FRM_ESPORTA* finestra = nullptr;
  return finestra;
}

// The tree's pictures: a closed book for a chapter, a page for an entry.
QPixmap Libro() {
  // The half-pixel coordinates centre the one-pixel pen on whole pixels, so straight edges stay
  // sharp at this small size despite antialiasing.
  QPixmap px(16, 16);
  px.fill(Qt::transparent);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x1F, 0x49, 0x7D));
  p.setBrush(QColor(0x4F, 0x81, 0xBD));
  p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 3.5, 7, 3));
  return px;
}

QPixmap Foglio() {
  QPixmap px(16, 16);
  px.fill(Qt::transparent);
  QPainter p(&px);
  p.setPen(QColor(0x60, 0x60, 0x60));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 1.5, 9, 13));
  // Draws four lines of "text", at y = 4, 6, 8 and 10; the next value, 12, ends the loop above the
  // sheet's lower edge at 14.5.
  for (int y = 4; y <= 11; y += 2) p.drawLine(5, y, 11, y);
  return px;
}

}  // namespace

FRM_ESPORTA* FRM_ESPORTA::Istanza(bool crea) {
  // f is a reference to the shared pointer, so the assignment below publishes the window before
  // Form_Load runs. Code that asks for the instance during the load gets this window and does not
  // start a second one.
  FRM_ESPORTA*& f = Unica();
  if (!f && crea) {
    f = new FRM_ESPORTA();
    f->Form_Load();
  }
  return f;
}

FRM_ESPORTA* FRM_ESPORTA::Mostra() {
  FRM_ESPORTA* f = Istanza();
  // Where the window manager does not maximise, the window still opens large, not at the
  // size of its first contents.
  if (const QScreen* schermo = f->screen()) {
    // The available area leaves out task bars and docks. An area of 1920 by 1040 gives a window of
    // 1728 by 936, centred before it is asked to maximise.
    const QRect area = schermo->availableGeometry();
    f->resize(area.width() * 9 / 10, area.height() * 9 / 10);
    f->move(area.center() - f->rect().center());
  }
  f->showMaximized();
  f->raise();
  f->activateWindow();
  return f;
}

FRM_ESPORTA::FRM_ESPORTA() : QMainWindow(nullptr) {
  // Qt deletes the window after an accepted close, and the private destructor keeps other code
  // from doing so directly. A pointer from Istanza must not be kept past the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(TestoLingua(31134, "Report")));
  setObjectName(QStringLiteral("FRM_ESPORTA"));
  ImpostaGuidaF1(this, kGuidaRelazione);
}

void FRM_ESPORTA::NuovaRelazione() {
  CmDialog1.nomeFile.clear();
  setWindowTitle(QString::fromStdString(TestoLingua(302, "Relazione di calcolo")));
  // Edits made before this call no longer count as unsaved.
  modificheAMano_ = false;
}

FRM_ESPORTA::~FRM_ESPORTA() {
  // The test matters because Qt defers the deletion: Form_Unload has then already cleared the
  // pointer, and a new window may have taken its place before this destructor runs.
  if (Unica() == this) Unica() = nullptr;
}

int16_t FRM_ESPORTA::LanguageToTextControl(const std::string& Language) {
  // The namespace qualifier selects the free function; without it the member would call itself
  // without end.
  return vardo::LanguageToTextControl(Language);
}

std::string FRM_ESPORTA::TextControlToLanguage(int numero) {
  return vardo::TextControlToLanguage(numero);
}

void FRM_ESPORTA::ImpostaPassoCaricamento(const std::string& descrizione,
                                          const std::function<void()>& passo) {
  // A failing step is reported under its description and the load goes on with the next one. What
  // the step did before it threw stays in place, so members such as vista_ or ribbon_ can still be
  // null afterwards, and several methods test for that.
  try {
    passo();
  } catch (const std::exception& e) {
    MostraMessaggio(descrizione + ": " + e.what(), "Report", TipoMessaggio::Informazione);
  } catch (...) {
    MostraMessaggio(descrizione, "Report", TipoMessaggio::Informazione);
  }
}

void FRM_ESPORTA::Form_Load() {
  ImpostaPassoCaricamento("Image list", [this] {
    ImageList1.clear();
    ImageList1.push_back(Libro());
    ImageList1.push_back(Foglio());
    ImageList1.push_back(Foglio());
  });
  ImpostaPassoCaricamento("Ribbon texts", [this] {
    // The load works on a local copy of the language code; if the two differ afterwards, the local
    // one becomes the program's. This must come before the Document step, which takes the
    // document's language from the same code.
    std::string codice = CodiceLingua();
    testi_.LoadResourcesTx(codice);
    if (codice != CodiceLingua()) ImpostaCodiceLingua(codice);
  });
  ImpostaPassoCaricamento("Bookmark tree", [this] {
    TreeView1 = new QTreeWidget(this);
    TreeView1->setHeaderHidden(true);
    TreeView1->setIconSize(QSize(16, 16));
    // Until the dock takes it, the tree is a child of the window outside any layout, so it stays
    // hidden while the rest is built.
    TreeView1->hide();
  });
  ImpostaPassoCaricamento("Document", [this] {
    area_ = new QWidget(this);
    auto* colonna = new QVBoxLayout(area_);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    // The ruler is given a reference to the view, so the view has to be created first. In the
    // column only the document area has a stretch factor and takes the spare height.
    vista_ = new VistaRelazione(TXTextControl1, area_);
    TXRuler1 = new RighelloRelazione(TXTextControl1, *vista_, area_);
    TXStatusBar1 = new QLabel(area_);
    TXStatusBar1->setObjectName(QStringLiteral("TXStatusBar1"));
    TXStatusBar1->setFixedHeight(24);
    TXStatusBar1->setContentsMargins(8, 0, 8, 0);
    TXStatusBar1->setFrameShape(QFrame::StyledPanel);
    TXStatusBar1->hide();
    colonna->addWidget(TXRuler1);
    colonna->addWidget(vista_->Scorrimento(), 1);
    colonna->addWidget(TXStatusBar1);
    setCentralWidget(area_);
    connect(vista_, &VistaRelazione::CursoreCambiato, this, [this] { CursoreSpostato(); });
    connect(vista_, &VistaRelazione::PulsanteRilasciato, this,
            [this](int pulsante) { RilascioPulsante(pulsante); });
    connect(vista_, &VistaRelazione::TestoModificato, this, [this] {
      // Typing counts as a hand edit unless it left the document empty.
      if (!TXTextControl1.Documento().isEmpty()) modificheAMano_ = true;
    });
    // A command's edits are hand edits; an emptied document has nothing left to lose.
    connect(&TXTextControl1.Documento(), &QTextDocument::contentsChanged, this, [this] {
      if (TXTextControl1.Documento().isEmpty())
        modificheAMano_ = false;
      else if (comandoInCorso_ > 0)
        modificheAMano_ = true;
    });
    // The page count reaches the page pane once the layout settles.
    auto pagine = std::make_shared<int>(1);
    // The queued connection runs the handler from the event loop, after the layout pass that sent
    // the signal, so the count is not read in the middle of that pass.
    connect(
        TXTextControl1.Documento().documentLayout(),
        &QAbstractTextDocumentLayout::documentSizeChanged, this,
        [this, pagine] {
          const int n = TXTextControl1.Documento().pageCount();
          // The last count lives in a shared integer owned by the lambda. Growing from 1 to 3
          // pages notifies, while further size changes within 3 pages stop here.
          if (n == *pagine) return;
          *pagine = n;
          NotificaPagine();
        },
        Qt::QueuedConnection);
    TXTextControl1.ImpostaLinguaDocumento(LanguageToTextControl(CodiceLingua()));
    TXTextControl1.Documento().setUndoRedoEnabled(true);
  });
  ImpostaPassoCaricamento("Margins and zoom", [this] {
    RecordOpzioniRelazione& o = preferenze().Relazione;
    margini_ = MarginiAllaApertura(o);
    RientroSinistra = RientroDestra = SpaziaturaPrima = SpaziaturaDopo = 0;
    vista_->ImpostaZoom(ZoomAllaApertura(o.ZoomRelazione));
  });
  ImpostaPassoCaricamento("Page set-up", [this] {
    // Depends on margini_ from the step before, since the page is laid out from it.
    ApplicaMargini();
    TXTextControl1.ImpostaCarattere("Times New Roman");
    TXTextControl1.ImpostaDimensione(10);
  });
  ImpostaPassoCaricamento("Command bars", [this] {
    ribbon_ = new Ribbon(this);
    ribbon_->setObjectName(QStringLiteral("The Ribbon"));
    setMenuWidget(ribbon_);
    ribbon_->SetIconProvider([](int id, int size) { return IconaRelazione(id, size); });
    connect(ribbon_, &Ribbon::Execute, this, [this](RibbonControl& c) { Execute(c); });
    connect(ribbon_, &Ribbon::Update, this, [this](RibbonControl& c) { Update(c); });
    connect(ribbon_, &Ribbon::ControlChanged, this,
            [this](RibbonControl& c, int n, int, bool& handled) {
              // The flag is raised but not lowered, so an answer already given by another receiver
              // stands.
              if (ControlloModificato(c, n)) handled = true;
            });
  });
  ImpostaPassoCaricamento("Ribbon", [this] { CreateRibbon(); });
  ImpostaPassoCaricamento("Status bar", [this] { CreaStatusBar(); });
  ImpostaPassoCaricamento("Context menu", [this] { CreaMenuContestuale(*ribbon_); });
  ImpostaPassoCaricamento("Interface style",
                          [this] { CaricaStileInterfaccia(*ribbon_, FileStileInterfaccia()); });
  ImpostaPassoCaricamento("Bookmark tree", [this] { TreeView1->show(); });
  AggiornaStatoDocumento();
  if (ribbon_) {
    // A report written into the document changes what the commands may do.
    connect(&TXTextControl1.Documento(), &QTextDocument::contentsChanged, ribbon_,
            [this] { ribbon_->RequestUpdate(); });
    ribbon_->RequestUpdate();
  }
}

void FRM_ESPORTA::ApplicaMargini() {
  // Margins are kept in centimetres and the page takes them at 567 units to the centimetre: 2 cm
  // gives 1134, and 2.5 cm gives 1417.5, rounded to 1418. The view is recalculated before the
  // ruler is repainted; both may be null if their load step failed.
  MarginiPagina m;
  m.sinistro = static_cast<int>(std::lround(567 * margini_.sinistro));
  m.destro = static_cast<int>(std::lround(567 * margini_.destro));
  m.superiore = static_cast<int>(std::lround(567 * margini_.superiore));
  m.inferiore = static_cast<int>(std::lround(567 * margini_.inferiore));
  TXTextControl1.ImpostaPagina(kLarghezzaA4, kAltezzaA4, m);
  if (vista_) vista_->Ricalcola();
  if (TXRuler1) TXRuler1->update();
}

void FRM_ESPORTA::CreaDialogBar() {
  // The dock is made once; later calls restore its features, title and tree and show it again.
  // setWidget makes the dock the tree's parent.
  if (!DialogBarIn) {
    DialogBarIn = new QDockWidget(this);
    DialogBarIn->setObjectName(QStringLiteral("TaskPanel"));
    addDockWidget(Qt::RightDockWidgetArea, DialogBarIn);
  }
  DialogBarIn->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                           QDockWidget::DockWidgetFloatable);
  DialogBarIn->setWindowTitle(QStringLiteral("BookMark"));
  DialogBarIn->setWidget(TreeView1);
  TreeView1->show();
  resizeDocks({DialogBarIn}, {250}, Qt::Horizontal);
  DialogBarIn->setMinimumHeight(180);
  DialogBarIn->show();
}

QWidget* FRM_ESPORTA::AreaDocumento() const { return vista_ ? vista_->Scorrimento() : nullptr; }

// isHidden reports an explicit hide, whereas isVisible would also be false while the window itself
// is not yet on screen.
bool FRM_ESPORTA::RighelloVisibile() const { return TXRuler1 && !TXRuler1->isHidden(); }
bool FRM_ESPORTA::StatoDocumentoVisibile() const {
  return TXStatusBar1 && !TXStatusBar1->isHidden();
}

// Without a view this gives 100, which is also what Form_Unload would then store.
int FRM_ESPORTA::Zoom() const { return vista_ ? vista_->Zoom() : 100; }

void FRM_ESPORTA::ImpostaZoom(int percento) {
  if (!vista_) return;
  vista_->ImpostaZoom(percento);
  if (TXRuler1) TXRuler1->update();
}

ModoVista FRM_ESPORTA::Vista() const {
  return vista_ ? static_cast<ModoVista>(vista_->Modo()) : kVistaPagina;
}

void FRM_ESPORTA::ImpostaVista(ModoVista m) {
  if (!vista_) return;
  vista_->ImpostaModo(m);
  if (TXRuler1) TXRuler1->update();
  if (ribbon_) ribbon_->RequestUpdate();
}

void FRM_ESPORTA::AggiornaStatoDocumento() {
  if (!TXStatusBar1) return;
  const QTextCursor& c = TXTextControl1.CursoreDocumento();
  const int pagina = TXTextControl1.PaginaDi(c.position());
  const int riga = c.block().layout()
                       ? c.block().layout()->lineForTextPosition(c.positionInBlock()).lineNumber()
                       : 0;
  const std::string t = TestoLingua(95700, "Page %1 of %2    Line %3    Column %4");
  // Each arg call fills the lowest-numbered marker left, so a translation may reorder %1 to %4 but
  // must keep their meaning.
  TXStatusBar1->setText(QString::fromStdString(t)
                            .arg(pagina)
                            .arg(TXTextControl1.NumeroPagine())
                            .arg(c.blockNumber() + riga + 1)
                            .arg(c.positionInBlock() + 1));
}

void FRM_ESPORTA::CursoreSpostato() {
  // Reached from the view's caret signal and from the end of Execute. The pane is null until the
  // status bar has been built.
  if (PanePagina)
    PanePagina->SetText(std::to_string(TXTextControl1.PaginaDi(TXTextControl1.Cursore())));
  AggiornaStatoDocumento();
  if (TXRuler1) TXRuler1->update();
  if (ribbon_) ribbon_->RequestUpdate();
}

void FRM_ESPORTA::RilascioPulsante(int pulsante) {
  if (pulsante != 2) return;
  raise();
  activateWindow();
  // An unset std::function throws when called, hence the test.
  if (MenuContestuale) MenuContestuale(*this);
}

void FRM_ESPORTA::Form_Unload() {
  // Runs while the widgets still exist, because Zoom() reads the view. Clearing the pointer here,
  // ahead of the deferred deletion, lets Istanza create a new window in the meantime.
  RecordOpzioniRelazione& o = preferenze().Relazione;
  o.MargineSuperioreRelazione = static_cast<float>(margini_.superiore);
  o.MargineInferioreRelazione = static_cast<float>(margini_.inferiore);
  o.MargineSinistroRelazione = static_cast<float>(margini_.sinistro);
  o.MargineDestroRelazione = static_cast<float>(margini_.destro);
  o.ZoomRelazione = static_cast<int16_t>(Zoom());
  if (Unica() == this) Unica() = nullptr;
}

void FRM_ESPORTA::closeEvent(QCloseEvent* e) {
  // The report being written still fills this document; hand edits are asked about.
  if (RelazioneInScrittura() || !ChiediSalvataggio()) {
    e->ignore();
    return;
  }
  Form_Unload();
  QMainWindow::closeEvent(e);
}

}  // namespace vardo

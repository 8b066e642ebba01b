/*
 * Shows a help book in a window with three tabs (contents, keyword index, search) beside a page
 * browser, and keeps one such window per name. ApriLibro loads the book and refills the lists, so
 * it has to succeed before a page can be shown. List entries carry their page name in
 * Qt::UserRole; opening one goes through ApriVoce to MostraPagina, which asks the book for the
 * path and sets the browser's source. Link clicks go to SeguiCollegamento, which applies its own
 * checks first. Pages and pictures are both read by BrowserGuida::loadResource, limited to the
 * book's folder.
 */
#include "platform/finestra_guida.h"

#include <map>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "platform/indirizzo_web.h"

namespace vardo {
namespace fs = std::filesystem;

namespace {

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Resolves symbolic links and ".." as far as the path exists, so that two spellings of one file
// compare equal. If the disk lookup fails, the path is only tidied as text.
fs::path Canonico(const fs::path& p) {
  std::error_code ec;
  const fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

// The local file a link or resource names, when it lies in the book's folder or below it.
std::optional<fs::path> FileNelLibro(const QUrl& url, const fs::path& cartella) {
  // An empty folder means that no book has been loaded yet, and then no file is accepted.
  if (cartella.empty() || !url.isLocalFile()) return std::nullopt;
  const fs::path p = Canonico(url.toLocalFile().toStdString());
  // The book's folder or one below it (the pictures live in img/).
  const fs::path relativo = p.lexically_relative(Canonico(cartella));
  // With the folder /g/libro, /g/libro/img/a.png becomes img/a.png and is accepted, while
  // /g/altro/a.html becomes ../altro/a.html and is refused. The result is empty when no relative
  // path exists, as between two drives.
  if (relativo.empty() || *relativo.begin() == "..") return std::nullopt;
  return p;
}

// A QPointer turns null when its window is destroyed, so an entry can outlive its window and must
// be tested before use.
std::map<std::string, QPointer<FinestraGuida>>& Finestre() {
  static std::map<std::string, QPointer<FinestraGuida>> finestre;
  return finestre;
}

// Trims spaces at both ends, so " Aiuto " and "Aiuto" share a window and a name of spaces alone
// becomes the empty, default one.
std::string NomeFinestra(const std::string& nome) {
  const auto a = nome.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return nome.substr(a, nome.find_last_not_of(' ') - a + 1);
}

}  // namespace

// QTextBrowser asks here for the page itself and for its pictures and style sheets. An invalid
// QVariant tells it that there is nothing to load.
QVariant BrowserGuida::loadResource(int type, const QUrl& name) {
  const QUrl url = name.isRelative() ? source().resolved(name) : name;
  const auto file = FileNelLibro(url, cartella_);
  if (!file) return {};
  QFile f(QString::fromStdString(file->string()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray dati = f.readAll();
  // Pages and style sheets are decoded as UTF-8 whatever charset they declare; other resources
  // stay as bytes for Qt to interpret.
  if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
    return QString::fromUtf8(dati);
  return dati;
}

FinestraGuida::FinestraGuida(QWidget* proprietario) : QWidget(proprietario, Qt::Window) {
  setObjectName("FinestraGuida");
  // Closing destroys the window instead of hiding it, which also empties its pointer in
  // Finestre().
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(T(kTestoGuidaTitolo, "Guida"));
  resize(1040, 680);

  // The order of the tabs matters: MostraSommario, MostraIndice and MostraRicerca select them as
  // 0, 1 and 2.
  Schede = new QTabWidget;
  Schede->setObjectName("Schede");

  ElencoSommario = new QTreeWidget;
  ElencoSommario->setObjectName("ElencoSommario");
  ElencoSommario->setHeaderHidden(true);
  // A long title widens the column and brings a scroll bar instead of being cut.
  ElencoSommario->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The single column is also the last one, and stretching would take precedence over the resize
  // mode set above.
  ElencoSommario->header()->setStretchLastSection(false);
  Schede->addTab(ElencoSommario, T(kTestoGuidaSommario, "Sommario"));

  auto* indice = new QWidget;
  auto* li = new QVBoxLayout(indice);
  li->addWidget(new QLabel(T(kTestoGuidaChiave, "Digitare la parola chiave da trovare:")));
  FiltroIndice = new QLineEdit;
  FiltroIndice->setObjectName("FiltroIndice");
  FiltroIndice->setClearButtonEnabled(true);
  li->addWidget(FiltroIndice);
  ElencoIndice = new QListWidget;
  ElencoIndice->setObjectName("ElencoIndice");
  li->addWidget(ElencoIndice, 1);
  CmdVisualizzaIndice = new QPushButton(T(kTestoGuidaVisualizza, "Visualizza"));
  CmdVisualizzaIndice->setObjectName("CmdVisualizzaIndice");
  li->addWidget(CmdVisualizzaIndice, 0, Qt::AlignRight);
  Schede->addTab(indice, T(kTestoGuidaIndice, "Indice"));

  auto* ricerca = new QWidget;
  auto* lr = new QVBoxLayout(ricerca);
  lr->addWidget(new QLabel(T(kTestoGuidaParole, "Digitare le parole da cercare:")));
  auto* riga = new QHBoxLayout;
  TestoRicerca = new QLineEdit;
  TestoRicerca->setObjectName("TestoRicerca");
  riga->addWidget(TestoRicerca, 1);
  CmdCerca = new QPushButton(T(kTestoGuidaElenca, "Elenca argomenti"));
  CmdCerca->setObjectName("CmdCerca");
  riga->addWidget(CmdCerca);
  lr->addLayout(riga);
  LblRicerca = new QLabel;
  LblRicerca->setObjectName("LblRicerca");
  LblRicerca->setWordWrap(true);
  lr->addWidget(LblRicerca);
  ElencoRicerca = new QListWidget;
  ElencoRicerca->setObjectName("ElencoRicerca");
  lr->addWidget(ElencoRicerca, 1);
  CmdVisualizzaRicerca = new QPushButton(T(kTestoGuidaVisualizza, "Visualizza"));
  CmdVisualizzaRicerca->setObjectName("CmdVisualizzaRicerca");
  lr->addWidget(CmdVisualizzaRicerca, 0, Qt::AlignRight);
  Schede->addTab(ricerca, T(kTestoGuidaRicerca, "Cerca"));

  auto pulsante = [](const char* nome, const char* icona, const QString& testo) {
    auto* b = new QToolButton;
    b->setObjectName(nome);
    b->setIcon(QIcon::fromTheme(icona));
    b->setText(testo);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
  };
  CmdIndietro = pulsante("CmdIndietro", "go-previous", T(kTestoGuidaIndietro, "Indietro"));
  CmdAvanti = pulsante("CmdAvanti", "go-next", T(kTestoGuidaAvanti, "Avanti"));
  CmdHome = pulsante("CmdHome", "go-home", T(kTestoGuidaHome, "Pagina iniziale"));
  // There is no history yet; later the browser's backwardAvailable and forwardAvailable signals
  // switch these two buttons.
  CmdIndietro->setEnabled(false);
  CmdAvanti->setEnabled(false);

  Browser = new BrowserGuida;
  Browser->setObjectName("Browser");
  // The browser must not navigate by itself: it then only emits anchorClicked, and
  // SeguiCollegamento decides what to do with the link.
  Browser->setOpenLinks(false);
  Browser->setOpenExternalLinks(false);

  auto* destra = new QWidget;
  auto* ld = new QVBoxLayout(destra);
  ld->setContentsMargins(0, 0, 0, 0);
  auto* barra = new QHBoxLayout;
  barra->addWidget(CmdIndietro);
  barra->addWidget(CmdAvanti);
  barra->addWidget(CmdHome);
  barra->addStretch(1);
  ld->addLayout(barra);
  ld->addWidget(Browser, 1);

  auto* divisore = new QSplitter(Qt::Horizontal);
  divisore->addWidget(Schede);
  divisore->addWidget(destra);
  divisore->setStretchFactor(1, 1);
  divisore->setSizes({340, 700});
  auto* l = new QVBoxLayout(this);
  l->addWidget(divisore);

  connect(Browser, &QTextBrowser::anchorClicked, this, &FinestraGuida::SeguiCollegamento);
  connect(Browser, &QTextBrowser::backwardAvailable, CmdIndietro, &QWidget::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, CmdAvanti, &QWidget::setEnabled);
  connect(CmdIndietro, &QToolButton::clicked, Browser, &QTextBrowser::backward);
  connect(CmdAvanti, &QToolButton::clicked, Browser, &QTextBrowser::forward);
  connect(CmdHome, &QToolButton::clicked, this, [this] { MostraPaginaIniziale(); });
  connect(ElencoSommario, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* v) { ApriVoce(v->data(0, Qt::UserRole).toString()); });
  // The click signal misses the keyboard; activation adds the Enter key.
  connect(ElencoSommario, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* v) { ApriVoce(v->data(0, Qt::UserRole).toString()); });
  connect(FiltroIndice, &QLineEdit::textChanged, this, &FinestraGuida::FiltraIndice);
  // There is no current item when the filter hides all the keywords, and then Enter and the button
  // do nothing.
  const auto apriIndice = [this] {
    if (QListWidgetItem* v = ElencoIndice->currentItem())
      ApriVoce(v->data(Qt::UserRole).toString());
  };
  connect(ElencoIndice, &QListWidget::itemActivated, this, apriIndice);
  connect(CmdVisualizzaIndice, &QPushButton::clicked, this, apriIndice);
  connect(FiltroIndice, &QLineEdit::returnPressed, this, apriIndice);
  const auto cerca = [this] { Cerca(TestoRicerca->text()); };
  connect(CmdCerca, &QPushButton::clicked, this, cerca);
  connect(TestoRicerca, &QLineEdit::returnPressed, this, cerca);
  const auto apriRicerca = [this] {
    if (QListWidgetItem* v = ElencoRicerca->currentItem())
      ApriVoce(v->data(Qt::UserRole).toString());
  };
  connect(ElencoRicerca, &QListWidget::itemActivated, this, apriRicerca);
  connect(CmdVisualizzaRicerca, &QPushButton::clicked, this, apriRicerca);
}

// Loads the book but shows no page: the caller follows with MostraPagina or MostraPaginaIniziale.
// On failure the previous book, its page and its lists stay in place.
bool FinestraGuida::ApriLibro(const fs::path& paginaIniziale) {
  // Comparing canonical paths keeps another spelling of the same start page from reloading the
  // book and losing the history.
  if (libro_ && Canonico(libro_->PaginaIniziale()) == Canonico(paginaIniziale)) return true;
  auto libro = LibroGuida::Apri(paginaIniziale);
  if (!libro) return false;
  libro_ = std::move(libro);
  // The folder has to change before any page of the new book is set, because loadResource checks
  // against it. The history goes too, or Back would lead to pages of the previous book.
  Browser->ImpostaCartella(libro_->Cartella());
  Browser->clearHistory();
  Browser->clear();
  setWindowTitle(libro_->Titolo().empty() ? T(kTestoGuidaTitolo, "Guida") : Q(libro_->Titolo()));
  // Both fill methods use libro_ without testing it, so they may run only once a book is in place.
  RiempiSommario();
  RiempiIndice();
  ElencoRicerca->clear();
  LblRicerca->clear();
  return true;
}

bool FinestraGuida::MostraPagina(const std::string& nome) {
  if (!libro_) return false;
  const fs::path p = libro_->Pagina(nome);
  if (p.empty()) return false;
  QUrl url = QUrl::fromLocalFile(Q(p.string()));
  // The anchor belongs in the URL's fragment, not in the file path: "uso.html#stampa" gives the
  // fragment "stampa", and the browser scrolls there after loading.
  if (const auto h = nome.find('#'); h != std::string::npos) url.setFragment(Q(nome.substr(h + 1)));
  Browser->setSource(url, QTextDocument::HtmlResource);
  return true;
}

bool FinestraGuida::MostraPaginaIniziale() {
  return libro_ && MostraPagina(libro_->PaginaIniziale().filename().string());
}

// Gives the bare file name: the folder is cut off, and the anchor is lost because toLocalFile
// leaves out the fragment.
std::string FinestraGuida::PaginaCorrente() const {
  const QUrl s = Browser->source();
  if (s.isEmpty()) return {};
  return QFileInfo(s.toLocalFile()).fileName().toStdString();
}

void FinestraGuida::MostraSommario() { Schede->setCurrentIndex(0); }

void FinestraGuida::MostraIndice() {
  Schede->setCurrentIndex(1);
  FiltroIndice->setFocus();
}

void FinestraGuida::MostraRicerca() {
  Schede->setCurrentIndex(2);
  TestoRicerca->setFocus();
}

void FinestraGuida::Cerca(const QString& parole) {
  // Words passed in by code are copied to the box; when they come from the box itself, it is left
  // alone and the cursor stays where it is.
  if (TestoRicerca->text() != parole) TestoRicerca->setText(parole);
  ElencoRicerca->clear();
  if (!libro_) return;
  const auto trovate = libro_->Cerca(parole.toStdString());
  for (const RisultatoRicercaGuida& r : trovate) {
    // Passing the list as parent appends the item and makes the list its owner.
    auto* v = new QListWidgetItem(Q(r.titolo), ElencoRicerca);
    v->setData(Qt::UserRole, Q(r.pagina));
  }
  // A blank search clears the label instead of reporting that nothing was found.
  if (trovate.empty())
    LblRicerca->setText(parole.trimmed().isEmpty() ? QString()
                                                   : T(kTestoGuidaNessunaPagina,
                                                       "Nessuna pagina contiene queste parole."));
  else
    LblRicerca->setText(T(kTestoGuidaTrovate, "Pagine trovate:") + " " +
                        QString::number(trovate.size()));
  // With a first row current, the Visualizza button works straight after the search.
  if (ElencoRicerca->count() > 0) ElencoRicerca->setCurrentRow(0);
}

// An https link is handed over even when no book is loaded. Other links must resolve to a local
// file in the book's folder that PaginaDelLibro accepts; http and mailto links stop at the
// local-file test.
void FinestraGuida::SeguiCollegamento(const QUrl& collegamento) {
  if (collegamento.scheme().compare("https", Qt::CaseInsensitive) == 0) {
    ApriIndirizzoWeb(collegamento);
    return;
  }
  if (!libro_) return;
  const QUrl url =
      collegamento.isRelative() ? Browser->source().resolved(collegamento) : collegamento;
  if (!url.isLocalFile()) return;
  const auto file = FileNelLibro(url, libro_->Cartella());
  if (!file) return;
  std::string nome = file->filename().string();
  if (url.hasFragment()) nome += "#" + url.fragment().toStdString();
  if (!PaginaDelLibro(nome)) return;
  // An anchor on the page already shown only scrolls the view, so it adds no step to Back. From
  // uso.html, a link to uso.html#stampa scrolls, while a plain link to uso.html goes through
  // MostraPagina.
  const QUrl attuale = Browser->source();
  if (!attuale.isEmpty() &&
      attuale.adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment) &&
      url.hasFragment()) {
    Browser->scrollToAnchor(url.fragment());
    return;
  }
  MostraPagina(nome);
}

// Builds the tree from a flat list whose levels count from 1. genitori holds the open branch:
// after an entry of level n it has n items, the last being that entry.
void FinestraGuida::RiempiSommario() {
  ElencoSommario->clear();
  std::vector<QTreeWidgetItem*> genitori;
  for (const VoceSommarioGuida& v : libro_->Sommario()) {
    if (static_cast<std::size_t>(v.livello) > genitori.size() + 1) continue;  // a level skipped
    // Cutting to livello - 1 leaves the parent last: after levels 1, 2, 3 a new level 2 keeps just
    // the level 1 item. The check above ensures that this resize never grows the vector, which
    // would add null parents.
    genitori.resize(v.livello - 1);
    auto* voce = genitori.empty() ? new QTreeWidgetItem(ElencoSommario)
                                  : new QTreeWidgetItem(genitori.back());
    voce->setText(0, Q(v.titolo));
    voce->setData(0, Qt::UserRole, Q(v.pagina));
    genitori.push_back(voce);
  }
  ElencoSommario->expandAll();
}

void FinestraGuida::RiempiIndice() {
  ElencoIndice->clear();
  for (const VoceChiaveGuida& v : libro_->Chiavi()) {
    auto* voce = new QListWidgetItem(Q(v.parola), ElencoIndice);
    voce->setData(Qt::UserRole, Q(v.pagina));
  }
  // The filter text survives a change of book, so it is applied again to the new keywords; this
  // also picks the current row.
  FiltraIndice(FiltroIndice->text());
}

void FinestraGuida::FiltraIndice(const QString& filtro) {
  const QString f = filtro.trimmed();
  QListWidgetItem* primo = nullptr;
  for (int i = 0; i < ElencoIndice->count(); ++i) {
    QListWidgetItem* v = ElencoIndice->item(i);
    const bool mostra = f.isEmpty() || v->text().contains(f, Qt::CaseInsensitive);
    v->setHidden(!mostra);
    if (mostra && !primo) primo = v;
  }
  // Enter and Visualizza open the current row, so it has to be a visible one; null leaves none
  // when nothing matches.
  ElencoIndice->setCurrentItem(primo);
}

void FinestraGuida::ApriVoce(const QString& pagina) {
  if (!pagina.isEmpty()) MostraPagina(pagina.toStdString());
}

// A new window is returned without a book and not yet shown. It is destroyed along with its owner,
// after which the next call creates another.
FinestraGuida* FinestraGuidaDi(const std::string& nome, QWidget* proprietario) {
  QPointer<FinestraGuida>& f = Finestre()[NomeFinestra(nome)];
  if (!f) {
    f = new FinestraGuida(proprietario);
  } else if (f->parentWidget() != proprietario) {
    const bool visibile = f->isVisible();
    // setParent hides the window, hence the show() afterwards. Without Qt::Window the viewer would
    // become a widget embedded in its owner.
    f->setParent(proprietario, Qt::Window);
    if (visibile) f->show();
  }
  return f;
}

FinestraGuida* FinestraGuidaAperta(const std::string& nome) {
  // find is used because operator[] would add an entry for each name asked about.
  const auto it = Finestre().find(NomeFinestra(nome));
  return it == Finestre().end() ? nullptr : it->second.data();
}

void ChiudiFinestreGuida() {
  for (auto& [nome, f] : Finestre())
    if (f) f->close();
  // Closed windows are deleted only later by the event loop, so their pointers are not null yet.
  // Emptying the map keeps FinestraGuidaDi from returning one that is about to go.
  Finestre().clear();
}

}  // namespace vardo

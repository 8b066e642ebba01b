/*
 * Edits the project's archive of reinforcement products: a tree picks the product, the fields
 * beside it show its values, and each field writes back when it loses the focus. ShowProduct
 * carries data from the product to the fields and Memorizza carries it back, with mostrando_
 * keeping the first from triggering the second. Handlers find their product through the tree's
 * selection, whose node key holds the archive slot; slot 0 means no product. A new dialog needs
 * Form_Load before it is shown, and the functions at the end do this while keeping to one open
 * editor. Changes go straight into the project and mark it modified, while the archive file is
 * written by a separate command.
 */
#include "reinforced/frm_tipologie_elenco_rinforzi.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "model/archivio_rinforzi.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "reinforced/frm_terrarinforzata_fattoririduttivi.h"
#include "reinforced/frm_tipologie_elenco_rinforzi_rete.h"
#include "reinforced/prodotti_rinforzo.h"
#include "reinforced/stato_finestra_tr.h"
#include "works/frm_rinforzo.h"

namespace vardo {

namespace {

// A QPointer clears itself when the dialog is destroyed, so Aperta() gives null again after a
// close and the next request builds a new editor.
QPointer<FRM_TIPOLOGIE_ELENCO_RINFORZI>& Istanza() {
  static QPointer<FRM_TIPOLOGIE_ELENCO_RINFORZI> f;
  return f;
}

// The colour travels as one integer with red in the low byte, green in the next and blue in the
// third. For example 33023 (0x80FF) opens the dialog on red 255, green 128, blue 0, and choosing
// the same colour packs back to 33023.
std::function<bool(QWidget*, int32_t&)>& SceltaColore() {
  static std::function<bool(QWidget*, int32_t&)> f = [](QWidget* parent, int32_t& colore) {
    const QColor c = QColorDialog::getColor(
        QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF), parent);
    // A cancelled colour dialog returns an invalid colour; leaving here keeps the caller's value
    // untouched.
    if (!c.isValid()) return false;
    colore = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
  };
  return f;
}

std::function<bool(const std::string&)>& ApriFile() {
  static std::function<bool(const std::string&)> f = [](const std::string& percorso) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(percorso)));
  };
  return f;
}

// Held as a replaceable function because exec() blocks until the user answers; a substitute can
// fill in the dialog and return a result code by itself.
std::function<int(QDialog&)>& MostraModale() {
  static std::function<int(QDialog&)> f = [](QDialog& d) { return d.exec(); };
  return f;
}

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// Tags an object with the number of its language text, kept as a dynamic property. The caption
// given when the widget is built is separate from this tag.
void ConId(QObject* o, int32_t id) { o->setProperty(kProprietaIdTesto, id); }

// Takes the product's Tipo plus one: 1 strips, 2 bars, 3 sheets. Other values give the folder,
// which the root gets by passing 10. The style's standard icon stands in when the desktop theme
// lacks the named one.
QIcon IconaTipo(QStyle* s, int icona) {
  switch (icona) {
    case 1:
      return QIcon::fromTheme("format-justify-fill", s->standardIcon(QStyle::SP_FileIcon));
    case 2:
      return QIcon::fromTheme("view-list-text", s->standardIcon(QStyle::SP_FileDialogDetailedView));
    case 3:
      return QIcon::fromTheme("view-grid", s->standardIcon(QStyle::SP_FileDialogListView));
    default:
      return QIcon::fromTheme("folder", s->standardIcon(QStyle::SP_DirIcon));
  }
}

// Unpacks the colour in the same byte order as SceltaColore: red lowest, blue highest. The two
// must change together or red and blue swap on the button.
void ColoraSwatch(QToolButton* b, int32_t colore) {
  b->setStyleSheet(QString("background-color: rgb(%1,%2,%3); border: 1px solid gray;")
                       .arg(colore & 0xFF)
                       .arg((colore >> 8) & 0xFF)
                       .arg((colore >> 16) & 0xFF));
}

float Valore(const QLineEdit* e) {
  return static_cast<float>(ValoreNumerico(e->text().toStdString()));
}
float Valore(const QComboBox* c) {
  return static_cast<float>(ValoreNumerico(c->currentText().toStdString()));
}

}  // namespace

FRM_TIPOLOGIE_ELENCO_RINFORZI* FRM_TIPOLOGIE_ELENCO_RINFORZI::Aperta() { return Istanza().data(); }

void FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaSceltaColore(std::function<bool(QWidget*, int32_t&)> f) {
  SceltaColore() = std::move(f);
}

// An empty function restores the normal exec(), so a caller can undo its replacement by passing
// nullptr.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaMostraModale(std::function<int(QDialog&)> f) {
  MostraModale() = f ? std::move(f) : [](QDialog& d) { return d.exec(); };
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaApriFile(std::function<bool(const std::string&)> f) {
  ApriFile() = std::move(f);
}

// The project is held by reference and must outlive the dialog. Since the dialog deletes itself on
// close, it has to be created with new, never on the stack. The constructor only builds the
// controls; the contents arrive with Form_Load.
FRM_TIPOLOGIE_ELENCO_RINFORZI::FRM_TIPOLOGIE_ELENCO_RINFORZI(Progetto& p,
                                                             ServiziElencoRinforzi servizi,
                                                             QWidget* parent)
    : QDialog(parent), p_(p), servizi_(std::move(servizi)) {
  setAttribute(Qt::WA_DeleteOnClose);
  Istanza() = this;
  CostruisciControlli();
  ImpostaGuidaF1(this, 1680);  // the page of reinforced earth
}

// Builds the widgets, tags captions with their text ids and connects the signals. The event filter
// installed on the editable fields is what later stores their values, so a new field needs it as
// well as a branch in Memorizza.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::CostruisciControlli() {
  ConId(this, 2063);
  auto* radice = new QVBoxLayout(this);
  BarraMenu = new QMenuBar(this);
  radice->setMenuBar(BarraMenu);
  mnutipologie = BarraMenu->addMenu("2061 Tipologie");
  ConId(mnutipologie->menuAction(), 2061);
  mnunuovo = mnutipologie->addAction("2058 Nuovo rinforzo");
  ConId(mnunuovo, 2058);
  mnuelimina = mnutipologie->addAction("2059 Elimina rinforzo");
  ConId(mnuelimina, 2059);
  connect(mnunuovo, &QAction::triggered, this, [this] { mnunuovo_Click(); });
  connect(mnuelimina, &QAction::triggered, this, [this] { mnuelimina_Click(); });

  auto* corpo = new QHBoxLayout;
  radice->addLayout(corpo, 1);
  TRV = new QTreeWidget(this);
  TRV->setHeaderHidden(true);
  TRV->setMinimumWidth(220);
  TRV->setContextMenuPolicy(Qt::CustomContextMenu);
  corpo->addWidget(TRV);
  // A click loads the product into the fields, while a change of current item merely refreshes
  // what is enabled. Code that moves the selection itself must therefore call ShowProduct too.
  connect(TRV, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TRV_NodeClick(n); });
  connect(TRV, &QTreeWidget::currentItemChanged, this, [this] { AbilitaCampi(); });
  // The menu bar's own menu doubles as the context menu. The delete command is hidden when no
  // product is selected, so the root offers just the new-product command.
  connect(TRV, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    mnuelimina->setVisible(SlotSelezionato() > 0);
    mnutipologie->popup(TRV->viewport()->mapToGlobal(pos));
  });

  auto* destra = new QVBoxLayout;
  corpo->addLayout(destra, 1);
  TxtInfo = new QPlainTextEdit(this);
  TxtInfo->setReadOnly(true);
  TxtInfo->setMaximumHeight(110);
  destra->addWidget(TxtInfo);

  auto* comuni = new QGridLayout;
  grigliaComuni_ = comuni;
  destra->addLayout(comuni);
  auto* lDesc = new QLabel("Descrizione", this);
  ConId(lDesc, 890);
  txtdescrizione = new QLineEdit(this);
  txtdescrizione2 = new QLineEdit(this);
  LabelTipo = new QLabel("Tipo", this);
  ConId(LabelTipo, 2062);
  CmbTipologie = new QComboBox(this);
  // Never visible; ShowProduct writes the product's id into it.
  TxtID = new QLineEdit(this);
  TxtID->setVisible(false);
  comuni->addWidget(lDesc, 0, 0);
  comuni->addWidget(txtdescrizione, 0, 1);
  comuni->addWidget(txtdescrizione2, 1, 1);
  comuni->addWidget(LabelTipo, 2, 0);
  comuni->addWidget(CmbTipologie, 2, 1);
  // currentIndexChanged also fires when code changes the list, which is why RiempiElenchi and
  // ShowProduct block the list's signals while they set it.
  connect(CmbTipologie, &QComboBox::currentIndexChanged, this, [this](int i) { CambiaTipo(i); });

  // Lays out one row: caption in column 0, symbol in 1, edit box in 2, unit in 3. An id of 0
  // leaves the caption untagged, and a null symbol or unit leaves its column empty. The event
  // filter makes the box store its value when left.
  auto riga = [this](QGridLayout* g, int r, int id, const char* testo, const char* simbolo,
                     const char* unita) {
    auto* l = new QLabel(testo, this);
    if (id > 0) ConId(l, id);
    g->addWidget(l, r, 0);
    if (simbolo) g->addWidget(new QLabel(simbolo, this), r, 1);
    auto* e = new QLineEdit(this);
    e->setMaximumWidth(110);
    g->addWidget(e, r, 2);
    if (unita) g->addWidget(new QLabel(unita, this), r, 3);
    e->installEventFilter(this);
    return e;
  };
  auto swatch = [this](QGridLayout* g, int r, int tipo) {
    auto* b = new QToolButton(this);
    b->setFixedSize(40, 20);
    g->addWidget(b, r, 2);
    Swatch[tipo] = b;
    connect(b, &QToolButton::clicked, this, [this, tipo] { Swatch_Click(tipo); });
  };
  // Each group's safety-factor list sits in its group, out of sight.
  auto sicurezza = [this](QGridLayout* g, int r, int tipo, int32_t id) {
    // Though hidden, the list still carries the product's safety factor: ShowProduct writes it
    // here, and Memorizza reads it back whenever a strip or bar box is stored.
    auto* c = new QComboBox(this);
    c->setEditable(true);
    c->setVisible(false);
    g->addWidget(c, r, 2);
    ConId(c, id);
    c->installEventFilter(this);
    CmbSicurezza[tipo] = c;
  };

  frameStrisce = new QGroupBox("Strisce", this);
  ConId(frameStrisce, 2038);
  auto* gs = new QGridLayout(frameStrisce);
  // Elements 0 and 3 of this array stay null, so a loop over the whole array would need a null
  // check. The bars array likewise fills just 1 and 3.
  TxtStrutStrisce[1] = riga(gs, 0, 2029, "Larghezza", nullptr, "mm");
  TxtStrutStrisce[2] = riga(gs, 1, 0, "", nullptr, "mm");  // the caption above names both
  TxtStrutStrisce[4] = riga(gs, 2, 2042, "Resistenza ammissibile", nullptr, "N/mm\u00b2");
  swatch(gs, 3, 0);
  sicurezza(gs, 4, 0, 2030);
  destra->addWidget(frameStrisce);

  frameBarre = new QGroupBox("Barre", this);
  ConId(frameBarre, 2039);
  auto* gb = new QGridLayout(frameBarre);
  TxtStrutBarre[1] = riga(gb, 0, 780, "Diametro", nullptr, "mm");
  TxtStrutBarre[3] = riga(gb, 1, 2042, "Resistenza (fa)", nullptr, "N/mm\u00b2");
  swatch(gb, 2, 1);
  sicurezza(gb, 3, 1, 2030);
  destra->addWidget(frameBarre);

  frameFogli = new QGroupBox("Geosintetici", this);
  auto* gf = new QGridLayout(frameFogli);
  TxtStrutFogliNominale = riga(gf, 0, 30993, "Resistenza nominale", "Tult", "kN/m");
  PushButton1 = new QPushButton("...", this);
  PushButton1->setFixedWidth(32);
  gf->addWidget(PushButton1, 0, 4);
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
  Cmbgeogriglia = new QComboBox(this);
  Cmbgeogriglia->setEditable(true);
  Cmbgeogriglia->installEventFilter(this);
  gf->addWidget(Cmbgeogriglia, 1, 0, 1, 3);
  Image1 = new QToolButton(this);
  Image1->setIcon(
      QIcon::fromTheme("document-edit", style()->standardIcon(QStyle::SP_FileDialogContentsView)));
  Image1->setAutoRaise(true);
  Image1->setCursor(Qt::PointingHandCursor);
  gf->addWidget(Image1, 1, 3);
  // activated fires on a choice by the user and not when code sets the index, so filling the list
  // or showing a product does not overwrite the nominal strength.
  connect(Cmbgeogriglia, &QComboBox::activated, this, [this](int i) { Cmbgeogriglia_Click(i); });
  connect(Image1, &QToolButton::clicked, this, [this] { Image1_Click(); });
  GroupBox1 = new QGroupBox("Fattori riduttivi: Durabilit\u00e0, Installazione, Creep", this);
  ConId(GroupBox1, 31035);
  auto* gr = new QGridLayout(GroupBox1);
  // Element 0 is a filler that lets the symbols share the indices 1 to 3 of TxtFattRiduttivi and
  // FattoriRiduttivi.
  const char* simboli[] = {"", "RFd", "RFid", "RFcr"};
  for (int k = 1; k <= 3; ++k) TxtFattRiduttivi[k] = riga(gr, k - 1, 0, "", simboli[k], nullptr);
  gf->addWidget(GroupBox1, 2, 0, 1, 4);
  PushButton2 = new QPushButton(this);
  PushButton2->setIcon(
      QIcon::fromTheme("accessories-calculator", style()->standardIcon(QStyle::SP_ArrowDown)));
  PushButton2->setToolTip("Tallow=Tult/(RFd*RFid*RFcr)");
  gf->addWidget(PushButton2, 3, 2);
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Click(); });
  TxtStrutFogli1 = riga(gf, 4, 2042, "Resistenza ", "Tallow", "kN/m");
  TxtStrutFogli1->setToolTip("Tallow=Tult/(RFd*RFid*RFcr)");
  swatch(gf, 5, 2);
  sicurezza(gf, 6, 2, 2030);
  destra->addWidget(frameFogli);
  destra->addStretch(1);

  for (QLineEdit* e : {txtdescrizione, txtdescrizione2}) e->installEventFilter(this);
  auto* pulsanti = new QHBoxLayout;
  CommandAssumiDefault = new QPushButton("&Assumi come default", this);
  ConId(CommandAssumiDefault, 31028);
  cmdOK = new QPushButton("&OK", this);
  ConId(cmdOK, 534);
  pulsanti->addStretch(1);
  pulsanti->addWidget(CommandAssumiDefault);
  pulsanti->addWidget(cmdOK);
  radice->addLayout(pulsanti);
  connect(CommandAssumiDefault, &QPushButton::clicked, this,
          [this] { CommandAssumiDefault_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });
  resize(760, 640);
}

// Prepares a newly built dialog: layout for the program mode, texts, lists, archive, tree, first
// selection. Run it once per dialog, because the safety-factor lists are appended to and a second
// run would double their entries.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::Form_Load() {
  const bool zelt = p_.ModoProgetto == kModoKVor;
  if (zelt) {
    mnutipologie->setEnabled(false);
    // Sheets only: the second description box grows over the kind list.
    const int alto = txtdescrizione2->sizeHint().height() +
                     std::max(0, grigliaComuni_->verticalSpacing()) +
                     CmbTipologie->sizeHint().height();
    CmbTipologie->setVisible(false);
    LabelTipo->setVisible(false);
    // The box is taken out of its cell and put back with a span of two rows, the second being the
    // one freed by the hidden kind list.
    grigliaComuni_->removeWidget(txtdescrizione2);
    grigliaComuni_->addWidget(txtdescrizione2, 1, 1, 2, 1);
    // The height adds the box, the row gap and the hidden list: 24 + 6 + 24 would give 54. The gap
    // is floored at 0 because a layout may report a negative spacing when its style has no single
    // value.
    txtdescrizione2->setFixedHeight(alto);
    txtdescrizione2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  ImpostaInfo();
  TraduciForm(this, true);
  RiempiElenchi();
  // Slot 0 is not a product, so a size of 1 still means an empty archive. The file is read just in
  // that case; products already in the project are kept and not replaced by those on disk.
  if (p_.ArchivioRinforzi.size() <= 1) {
    servizi_.percorsoArchivio =
        CaricaArchivioRinforzi(p_, servizi_.cartellaDati, servizi_.cartellaUtente);
    setWindowTitle(QString::fromStdString(servizi_.percorsoArchivio));
  }
  RinfrescaAlbero();
  // Size 3 is the first that holds two products, so with a single one nothing is selected at
  // opening. The child count is tested as well because the tree lists the slots chosen for the
  // program mode, which may be fewer.
  if (p_.ArchivioRinforzi.size() > 2 && TRV->topLevelItem(0)->childCount() >= 1) {
    QTreeWidgetItem* secondo = TRV->topLevelItem(0)->child(0);
    TRV->setCurrentItem(secondo);
    ShowProduct(secondo);
  }
  if (zelt) {
    frameStrisce->setVisible(false);
    frameBarre->setVisible(false);
  }
  // This group carries no text id, unlike the strips and bars groups, so its title is set by hand.
  frameFogli->setTitle(T(2040, "Geosintetici"));
  AbilitaCampi();
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaInfo() {
  TxtInfo->setPlainText("PULLOUT\r\n" + T(30978, "") + "\r\n\r\nDIRECT SLIDING\r\n" + T(30979, ""));
}

// Fills the kind, safety-factor and geogrid lists. The kind list's signals stay blocked
// throughout, so adding its first entry does not run CambiaTipo.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::RiempiElenchi() {
  const QSignalBlocker b(CmbTipologie);
  CmbTipologie->clear();
  CmbTipologie->addItems({T(2038, "Strisce"), T(2039, "Barre"), T(2040, "Geosintetici")});
  for (QComboBox* c : CmbSicurezza) c->addItems({"1.0", "1.3", "1.6"});
  Cmbgeogriglia->clear();
  const QString percorso = QString::fromStdString(servizi_.percorsoGeogriglie);
  Image1->setToolTip(percorso);
  for (const std::string& voce : VociElencoGeogriglie(servizi_.percorsoGeogriglie))
    Cmbgeogriglia->addItem(QString::fromStdString(voce));
  // Adding entries makes the first one current; -1 clears that, so the box does not suggest a
  // geogrid the product does not have.
  Cmbgeogriglia->setCurrentIndex(-1);
  QString suggerimento =
      T(31012,
        "L'archivio delle geogriglie \u00e8 contenuto nel file <b>. Per modificarlo o "
        "integrarlo aprirlo con un editor di testo.");
  // The placeholder must be replaced before the text is escaped, since escaping would turn "<b>"
  // into something this search no longer finds.
  suggerimento.replace("<b>", percorso);
  // Plain text: a path must not be read as markup.
  Cmbgeogriglia->setToolTip("<p style='white-space:pre'>" + suggerimento.toHtmlEscaped() + "</p>");
}

// Rebuilds the tree from the archive and leaves nothing selected. Clearing deletes the old items,
// so item pointers held by a caller become invalid; callers find their node again with
// NodoDelloSlot and select it.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::RinfrescaAlbero() {
  TRV->clear();
  auto* radice = new QTreeWidgetItem(TRV, {T(2071, "Elenco rinforzi")});
  radice->setData(0, Qt::UserRole, QString("A0"));
  radice->setIcon(0, IconaTipo(style(), 10));
  // The listed slots depend on the program mode, so a node's position says nothing about its slot.
  // The slot is kept in the node's key instead.
  for (int slot : SlotNelAlbero(p_.ArchivioRinforzi, p_.ModoProgetto)) {
    const auto& pr = p_.ArchivioRinforzi[slot];
    auto* n = new QTreeWidgetItem(radice, {QString::fromStdString(pr.Descrizione)});
    n->setData(0, Qt::UserRole, QString::fromStdString(ChiaveNodoProdotto(slot)));
    n->setIcon(0, IconaTipo(style(), pr.Tipo + 1));
  }
  radice->setExpanded(true);
  TRV->setCurrentItem(nullptr);
  TRV->clearSelection();
  // It pointed at an item that clear() has just deleted.
  NodoCorrente = nullptr;
  AbilitaCampi();
}

// Qt can keep a current item after its selection is cleared, so both are required. A slot beyond
// the archive's end counts as 0, the same as no product.
int FRM_TIPOLOGIE_ELENCO_RINFORZI::SlotSelezionato() const {
  QTreeWidgetItem* n = TRV->currentItem();
  if (!n || !n->isSelected()) return 0;
  const int slot = SlotDaChiaveNodo(n->data(0, Qt::UserRole).toString().toStdString());
  return slot < static_cast<int>(p_.ArchivioRinforzi.size()) ? slot : 0;
}

// The pointer leads into the archive itself. Fetch it again after anything that may add or remove
// products, as PushButton1_Click does once its dialog returns.
ReinforcementProduct* FRM_TIPOLOGIE_ELENCO_RINFORZI::Selezionato() {
  const int slot = SlotSelezionato();
  return slot > 0 ? &p_.ArchivioRinforzi[slot] : nullptr;
}

// Returns null when the slot is not listed in the current program mode or the tree has no root, so
// callers test the result before selecting it.
QTreeWidgetItem* FRM_TIPOLOGIE_ELENCO_RINFORZI::NodoDelloSlot(int slot) const {
  QTreeWidgetItem* radice = TRV->topLevelItem(0);
  const QString chiave = QString::fromStdString(ChiaveNodoProdotto(slot));
  for (int i = 0; radice && i < radice->childCount(); ++i)
    if (radice->child(i)->data(0, Qt::UserRole).toString() == chiave) return radice->child(i);
  return nullptr;
}

std::string FRM_TIPOLOGIE_ELENCO_RINFORZI::Numero(float v) const {
  return TestoSingoloRegionale(v, SeparatoreDecimaleUtente());
}

// The order matters: the loop first enables the three groups alike, then AggiornaGruppi narrows
// them to the one that matches the kind shown.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::AbilitaCampi() {
  const bool attivi = SlotSelezionato() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{txtdescrizione, txtdescrizione2, CmbTipologie,
                                                    frameStrisce, frameBarre, frameFogli})
    w->setEnabled(attivi);
  AggiornaGruppi(CmbTipologie->currentIndex());
}

// The root is remembered as well, which does no harm: ShowProduct and the delete command both
// ignore a node without a product slot.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::TRV_NodeClick(QTreeWidgetItem* nodo) {
  NodoCorrente = nodo;
  ShowProduct(nodo);
  AbilitaCampi();
}

// Copies a product into the fields. A null node, the root or a slot out of range returns early and
// leaves the old texts standing; AbilitaCampi is what disables them.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::ShowProduct(QTreeWidgetItem* nodo) {
  if (!nodo) return;
  const std::string chiave = nodo->data(0, Qt::UserRole).toString().toStdString();
  const int slot = SlotDaChiaveNodo(chiave);
  if (chiave.rfind("PE", 0) != 0 || slot <= 0 ||
      slot >= static_cast<int>(p_.ArchivioRinforzi.size()))
    return;
  // While this is set, a field losing the focus is not stored, so half-filled fields cannot be
  // written back to the product.
  mostrando_ = true;
  ReinforcementProduct& pr = p_.ArchivioRinforzi[slot];
  auto q = [this](float v) { return QString::fromStdString(Numero(v)); };
  TxtID->setText(QString::number(pr.Id));
  txtdescrizione->setText(QString::fromStdString(pr.Descrizione));
  txtdescrizione2->setText(QString::fromStdString(pr.Descrizione2));
  {
    const QSignalBlocker b(CmbTipologie);
    // A kind outside 0 to 2 is shown as strips without changing the product: a Tipo of 5 displays
    // position 0 and stays 5 until the user picks another kind.
    CmbTipologie->setCurrentIndex(pr.Tipo >= 0 && pr.Tipo <= 2 ? pr.Tipo : 0);
  }
  TxtStrutStrisce[1]->setText(q(pr.Larghezza));
  TxtStrutStrisce[2]->setText(q(pr.Spessore));
  TxtStrutStrisce[4]->setText(q(pr.Resistenza[0]));
  TxtStrutBarre[1]->setText(q(pr.Diametro));
  TxtStrutBarre[3]->setText(q(pr.Resistenza[1]));
  TxtStrutFogli1->setText(q(pr.Resistenza[2]));
  for (int k = 0; k < 3; ++k) {
    CmbSicurezza[k]->setEditText(QString::fromStdString(TestoSingolo(pr.FattoreSicurezza[k])));
    ColoraSwatch(Swatch[k], pr.Colore[k]);
  }
  Cmbgeogriglia->setEditText(QString::fromStdString(pr.Geogriglia));
  // Normalizing may alter the product itself, so merely showing it can modify the project. The
  // copy lets the project be marked only when a factor really changed.
  const auto prima = pr.FattoriRiduttivi;
  NormalizzaFattoriRiduttivi(pr);
  if (prima != pr.FattoriRiduttivi) SegnaModificaTR(p_);
  for (int k = 1; k <= 3; ++k) TxtFattRiduttivi[k]->setText(q(pr.FattoriRiduttivi[k]));
  TxtStrutFogliNominale->setText(q(pr.Resistenza[3]));
  mostrando_ = false;
  // The list's signals were blocked above, so CambiaTipo did not run and the groups have to be
  // updated here.
  AggiornaGruppi(CmbTipologie->currentIndex());
}

// A negative position means the list has no current entry and is ignored. Choosing the second
// entry on a strip stores Tipo 1 and gives the node icon 2; choosing the kind it already has
// stores nothing.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::CambiaTipo(int posizione) {
  if (posizione < 0) return;
  if (!mostrando_) {
    if (ReinforcementProduct* pr = Selezionato(); pr && pr->Tipo != posizione) {
      pr->Tipo = static_cast<int16_t>(posizione);
      SegnaModificaTR(p_);
      TRV->currentItem()->setIcon(0, IconaTipo(style(), posizione + 1));
    }
  }
  AggiornaGruppi(posizione);
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI::AggiornaGruppi(int posizione) {
  const bool attivi = SlotSelezionato() > 0;
  const std::array<QGroupBox*, 3> gruppi = {frameStrisce, frameBarre, frameFogli};
  for (int k = 0; k < 3; ++k) {
    gruppi[k]->setEnabled(attivi && k == posizione);
    QFont f = gruppi[k]->font();
    f.setBold(k == posizione);
    gruppi[k]->setFont(f);
    // A bold font on a group box is inherited by its children. Resetting each child keeps the
    // emphasis on the title alone.
    for (QWidget* figlio : gruppi[k]->findChildren<QWidget*>()) {
      QFont ff = figlio->font();
      ff.setBold(false);
      figlio->setFont(ff);
    }
  }
}

// Stores a field when it loses the focus, whatever took it, including a switch to another window.
// The event is then passed on, so the widget still does its own focus handling.
bool FRM_TIPOLOGIE_ELENCO_RINFORZI::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut && !mostrando_) Memorizza(o);
  // The selection is queued because the box handles the focus, and the mouse press that may have
  // caused it, after this filter; selecting at once would be undone by the click.
  if (e->type() == QEvent::FocusIn && o == txtdescrizione)
    QMetaObject::invokeMethod(txtdescrizione, &QLineEdit::selectAll, Qt::QueuedConnection);
  return QDialog::eventFilter(o, e);
}

// Writes the field just left into the selected product. Strip and bar boxes store their whole
// group together, hidden safety factor included, while each sheet field is stored alone; a new
// nominal strength or factor therefore leaves Tallow as it was.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::Memorizza(QObject* campo) {
  ReinforcementProduct* pr = Selezionato();
  if (!pr) return;
  // The copy is compared at the end, so tabbing through unchanged fields does not mark the project
  // as modified.
  const ReinforcementProduct prima = *pr;
  if (campo == txtdescrizione) {
    pr->Descrizione = txtdescrizione->text().toStdString();
    TRV->currentItem()->setText(0, txtdescrizione->text());
  } else if (campo == txtdescrizione2) {
    pr->Descrizione2 = txtdescrizione2->text().trimmed().toStdString();
  } else if (campo == TxtStrutStrisce[1] || campo == TxtStrutStrisce[2] ||
             campo == TxtStrutStrisce[4]) {
    pr->Larghezza = Valore(TxtStrutStrisce[1]);
    pr->Spessore = Valore(TxtStrutStrisce[2]);
    pr->Resistenza[0] = Valore(TxtStrutStrisce[4]);
    pr->FattoreSicurezza[0] = Valore(CmbSicurezza[0]);
  } else if (campo == TxtStrutBarre[1] || campo == TxtStrutBarre[3]) {
    pr->Diametro = Valore(TxtStrutBarre[1]);
    pr->Resistenza[1] = Valore(TxtStrutBarre[3]);
    pr->FattoreSicurezza[1] = Valore(CmbSicurezza[1]);
  } else if (campo == TxtStrutFogliNominale) {
    pr->Resistenza[3] = Valore(TxtStrutFogliNominale);
  } else if (campo == TxtStrutFogli1) {
    pr->Resistenza[2] = Valore(TxtStrutFogli1);
  } else if (campo == Cmbgeogriglia) {
    pr->Geogriglia = Cmbgeogriglia->currentText().trimmed().toStdString();
  } else {
    // The remaining cases are the reduction factors and the safety-factor lists. A widget that is
    // none of these, such as a button, matches nothing and changes nothing, so callers may pass
    // whatever has the focus.
    for (int k = 1; k <= 3; ++k)
      if (campo == TxtFattRiduttivi[k]) pr->FattoriRiduttivi[k] = Valore(TxtFattRiduttivi[k]);
    for (int k = 0; k < 3; ++k)
      if (campo == CmbSicurezza[k]) pr->FattoreSicurezza[k] = Valore(CmbSicurezza[k]);
  }
  if (!(*pr == prima)) SegnaModificaTR(p_);
}

// Computes Tallow from the texts on screen by the formula in the tooltip: a Tult of 120 with
// factors 1.0, 1.2 and 2.0 gives 120 / 2.4 = 50.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::PushButton2_Click() {
  ReinforcementProduct* pr = Selezionato();
  if (!pr) return;
  const double tallow = TallowDaFattori(Valore(TxtStrutFogliNominale), Valore(TxtFattRiduttivi[1]),
                                        Valore(TxtFattRiduttivi[2]), Valore(TxtFattRiduttivi[3]));
  TxtStrutFogli1->setText(
      QString::fromStdString(TestoDoppioRegionale(tallow, SeparatoreDecimaleUtente())));
  // Setting a text causes no focus event, so the value is stored here. Reading it back from the
  // box makes the stored strength equal to the one displayed.
  pr->Resistenza[2] = Valore(TxtStrutFogli1);
  SegnaModificaTR(p_);
}

// Opens the reduction-factor dialog with the nominal strength from the box. Only the allowable
// strength comes back: the nominal strength and the three factors of this window stay as they are,
// even if others were used there.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::PushButton1_Click() {
  if (!Selezionato()) return;
  FRM_TERRARINFORZATA_FATTORIRIDUTTIVI dialogo(
      PercorsoFattoriRiduttivi(servizi_.cartellaDati, servizi_.cartellaUtente),
      servizi_.cartellaUtente, this);
  dialogo.Form_Load();
  dialogo.txtResistenzaNominale->setText(TxtStrutFogliNominale->text());
  // The close box hands nothing back; only "Chiudi" does.
  if (MostraModale()(dialogo) != QDialog::Accepted) return;
  // The product is looked up again because the modal dialog ran its own event loop, during which
  // the selection could have changed.
  ReinforcementProduct* pr = Selezionato();
  if (!pr) return;
  TxtStrutFogli1->setText(QString::fromStdString(Numero(ResistenzaAmmissibileRidotta())));
  pr->Resistenza[2] = ResistenzaAmmissibileRidotta();
  SegnaModificaTR(p_);
}

// Takes the nominal strength out of the chosen entry's text. Tallow is not recalculated; it keeps
// its old value until one of the two calculation buttons is used or it is typed in.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::Cmbgeogriglia_Click(int indice) {
  ReinforcementProduct* pr = Selezionato();
  if (!pr || indice < 0) return;
  const std::string voce = Cmbgeogriglia->itemText(indice).toStdString();
  const auto forza = static_cast<float>(ResistenzaVoceGeogriglia(voce));
  TxtStrutFogliNominale->setText(QString::fromStdString(Numero(forza)));
  // Stored at once, so that OK cannot leave the new grid with the old strength.
  pr->Resistenza[3] = forza;
  // Trimmed as in Memorizza, so leaving the list afterwards finds the same name and records no
  // further change.
  pr->Geogriglia = Cmbgeogriglia->itemText(indice).trimmed().toStdString();
  SegnaModificaTR(p_);
}

// Opens the geogrid list for editing, or reports why no editable file could be had. The list on
// screen is read in Form_Load alone, so edits to the file appear the next time the editor is
// opened.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::Image1_Click() {
  if (servizi_.percorsoGeogriglie.empty()) return;
  std::string errore;
  const std::string file =
      ElencoGeogriglieModificabile(servizi_.percorsoGeogriglie, servizi_.cartellaUtente, errore);
  if (file.empty()) {
    portaUtente().Messaggio(errore, windowTitle().toStdString(), TipoMessaggio::Errore);
    return;
  }
  ApriFile()(file);
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI::Swatch_Click(int tipo) {
  ReinforcementProduct* pr = Selezionato();
  if (!pr) return;
  // The choice is made on a copy, so a cancel leaves both the product and its swatch as they were.
  int32_t colore = pr->Colore[tipo];
  if (!SceltaColore()(this, colore)) return;
  pr->Colore[tipo] = colore;
  ColoraSwatch(Swatch[tipo], colore);
  SegnaModificaTR(p_);
}

// Adds a product, as a sheet in the sheets-only mode and as a strip otherwise. A negative slot
// means that no id was free and nothing is refreshed. Rebuilding the tree drops the selection, so
// the new node is looked up by its slot and selected.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::mnunuovo_Click() {
  const int16_t tipo = p_.ModoProgetto == kModoKVor ? 2 : 0;
  const int slot = AggiungiProdotto(p_, tipo, TestoLingua(211, ""));
  if (slot < 0) {
    portaUtente().Messaggio(TestoLingua(kTestoTroppiProdotti, "No further product id is free."),
                            windowTitle().toStdString(), TipoMessaggio::Informazione);
    return;
  }
  SegnaModificaTR(p_);
  RinfrescaAlbero();
  if (QTreeWidgetItem* n = NodoDelloSlot(slot)) {
    TRV->setCurrentItem(n);
    NodoCorrente = n;
    ShowProduct(n);
  }
  AbilitaCampi();
}

// Deletes the product of the node last remembered in NodoCorrente, after a confirmation. Use by
// layers adds a warning to the question but does not prevent the deletion.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::mnuelimina_Click() {
  if (!NodoCorrente) return;
  const int slot = SlotDaChiaveNodo(NodoCorrente->data(0, Qt::UserRole).toString().toStdString());
  if (slot <= 0 || slot >= static_cast<int>(p_.ArchivioRinforzi.size())) return;
  // A reference into the archive, valid until EliminaProdotto runs; its description and id are
  // needed for the question before that.
  const ReinforcementProduct& pr = p_.ArchivioRinforzi[slot];
  std::string domanda = TestoLingua(kTestoEliminaProdotto, "Delete the product <b>?");
  // A translated text without the placeholder is shown as it stands.
  if (auto i = domanda.find("<b>"); i != std::string::npos) domanda.replace(i, 3, pr.Descrizione);
  if (const int usi = ContaUsiProdotto(p_, pr.Id); usi > 0) {
    std::string uso =
        TestoLingua(kTestoProdottoInUso, "It is still used by <n> layers of the typologies.");
    if (auto i = uso.find("<n>"); i != std::string::npos) uso.replace(i, 3, std::to_string(usi));
    domanda += "\n" + uso;
  }
  if (portaUtente().Domanda(domanda, windowTitle().toStdString(), false) != Risposta::Si) return;
  const int vicino = EliminaProdotto(p_.ArchivioRinforzi, slot);
  SegnaModificaTR(p_);
  RinfrescaAlbero();
  // The removed node is forgotten: a second Delete needs a node chosen again.
  NodoCorrente = nullptr;
  // The neighbour is selected and shown so the fields do not keep the deleted product's values. A
  // slot of 0 or less means there is none, and the fields end up disabled.
  if (QTreeWidgetItem* n = vicino > 0 ? NodoDelloSlot(vicino) : nullptr) {
    TRV->setCurrentItem(n);
    ShowProduct(n);
  }
  AbilitaCampi();
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI::CommandAssumiDefault_Click() {
  // A box that still has the focus has not stored its text yet, so this is done before saving. If
  // the focus is elsewhere, Memorizza recognizes no field and changes nothing.
  if (QWidget* f = QApplication::focusWidget()) Memorizza(f);
  const std::string percorso = SalvaArchivioRinforzi(p_, servizi_.cartellaUtente);
  // An empty path leaves the recorded archive and the window title as they were.
  if (percorso.empty()) return;
  servizi_.percorsoArchivio = percorso;
  setWindowTitle(QString::fromStdString(percorso));
}

// Stores the box being edited before the window goes, since its focus-out has not come yet. The OK
// button calls close() and so passes through here too.
void FRM_TIPOLOGIE_ELENCO_RINFORZI::closeEvent(QCloseEvent* e) {
  if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) Memorizza(f);
  QDialog::closeEvent(e);
}

// The geogrid and archive paths depend on the program mode, so this set is built for each opening
// and not kept between projects.
ServiziElencoRinforzi ServiziElencoRinforziProgramma(const Progetto& p) {
  ServiziElencoRinforzi s;
  s.cartellaDati = CartellaDati(QCoreApplication::applicationDirPath().toStdString());
  s.cartellaUtente = CartellaPreferenze();
  s.percorsoGeogriglie = PercorsoElencoGeogriglie(p.ModoProgetto, s.cartellaDati, s.cartellaUtente);
  s.percorsoArchivio = PercorsoArchivioRinforzi(p.ModoProgetto, s.cartellaDati, s.cartellaUtente);
  return s;
}

void InstallaElencoRinforzi() {
  FRM_RINFORZO::ImpostaApriArchivio([](QWidget* parent, Progetto& p) {
    if (p.ModoProgetto == kModoCalvom) {
      if (auto* f = FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::Aperta()) {
        f->raise();
        return false;
      }
      const ServiziElencoRinforzi s = ServiziElencoRinforziProgramma(p);
      auto* f = new FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE(p, s.cartellaDati, s.cartellaUtente,
                                                       s.percorsoArchivio, parent);
      f->Form_Load();
      f->show();
      return false;
    }
    // Must be read before ApriElencoRinforzi, after which an editor is open in any case. It keeps
    // repeated clicks from connecting the refresh below several times to the same editor.
    const bool giaAperta = FRM_TIPOLOGIE_ELENCO_RINFORZI::Aperta() != nullptr;
    FRM_TIPOLOGIE_ELENCO_RINFORZI* f =
        ApriElencoRinforzi(parent, p, ServiziElencoRinforziProgramma(p));
    // The editor stays open beside the window: the window lists the products again once it
    // closes.
    if (auto* w = qobject_cast<FRM_RINFORZO*>(parent); w && f && !giaAperta)
      QObject::connect(f, &QObject::destroyed, w, [w] { w->Load_Elenco_Rinforzi(); });
    return false;
  });
}

// When an editor is already open it is returned as it is, and the project and services passed in
// are not used.
FRM_TIPOLOGIE_ELENCO_RINFORZI* ApriElencoRinforzi(QWidget* parent, Progetto& p,
                                                  const ServiziElencoRinforzi& servizi) {
  if (auto* f = FRM_TIPOLOGIE_ELENCO_RINFORZI::Aperta()) {
    f->raise();
    f->activateWindow();
    return f;
  }
  auto* f = new FRM_TIPOLOGIE_ELENCO_RINFORZI(p, servizi, parent);
  f->Form_Load();
  f->show();
  return f;
}

// With an editor already open, a local event loop waits until that one is destroyed, which works
// because it deletes itself on close. Other windows stay usable during this wait, unlike with
// exec().
void ApriElencoRinforziModale(QWidget* parent, Progetto& p, const ServiziElencoRinforzi& servizi) {
  if (auto* f = FRM_TIPOLOGIE_ELENCO_RINFORZI::Aperta()) {
    QPointer<FRM_TIPOLOGIE_ELENCO_RINFORZI> aperta(f);
    f->raise();
    f->activateWindow();
    QEventLoop attesa;
    QObject::connect(f, &QObject::destroyed, &attesa, &QEventLoop::quit);
    attesa.exec();
    return;
  }
  auto* f = new FRM_TIPOLOGIE_ELENCO_RINFORZI(p, servizi, parent);
  f->Form_Load();
  // The dialog deletes itself once exec() ends, so f must not be used after this call.
  f->exec();
}

}  // namespace vardo

// The design window's analysis page: the load-combination tree and its partial-factor grids, and
// the analysis options. The rules live in pagine_rinforzi_tr; this file moves texts between them
// and the controls.
#include <cstdlib>
#include <map>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "platform/flex_grid.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {

namespace {

QString T(int32_t id, const std::string& predefinito = {}) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& q) { return q.toStdString(); }

// Copies page texts into a grid from row 1 and column 1, so the headings in row 0 and column 0
// stay as they are. The grid grows when the table is longer but is not shortened: with 8 grid rows
// and 6 table rows, rows 6 and 7 keep their text. Each row's own length is checked, so short or
// empty rows are accepted.
void Scrivi(FlexGrid& g, const TestiGriglia& t) {
  if (g.Rows() < static_cast<int>(t.size())) g.SetRows(static_cast<int>(t.size()));
  for (int r = 1; r < static_cast<int>(t.size()); ++r)
    for (int c = 1; c < g.Cols() && c < static_cast<int>(t[static_cast<std::size_t>(r)].size());
         ++c)
      g.SetTextMatrix(r, c, Q(t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
}

// The tree's images by IconaAlbero + 1.
QIcon ImmagineNodo(int immagine) {
  static const char* kImmagini[] = {"terra-rinforzata", "terra-rinforzata", "carico-distribuito",
                                    "sisma", "rinforzi"};
  // An index outside 0..4 falls back to the first image, so the array is not read past its end.
  const int i = immagine >= 0 && immagine < 5 ? immagine : 0;
  return QIcon(QStringLiteral(":/icone/%1.svg").arg(kImmagini[i]));
}

// The right-button release over the tree pops up the combinations menu.
class FiltroTrv : public QObject {
 public:
  // The filter is a child of genitore and is deleted with it; the menu is borrowed, not owned.
  FiltroTrv(QObject* genitore, QMenu* menu) : QObject(genitore), menu_(menu) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
      menu_->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    // Returning false lets the tree go on handling the same release, so its own mouse handling is
    // unaffected by the menu.
    return false;
  }

 private:
  QMenu* menu_;
};

// A long header on two lines, broken at the blank nearest its middle.
QString DueRighe(const QString& testo) {
  // Up to 14 characters the text is taken to fit on one line. Beyond that, "Coefficiente
  // resistenza [R]" has 27 characters and its middle at 13; the blanks stand at 12 and 23, so the
  // break goes to 12 and gives "Coefficiente" over "resistenza [R]". On a tie the earlier blank
  // wins, and a text without blanks comes back unchanged.
  if (testo.size() <= 14) return testo;
  int migliore = -1;
  for (int i = 0; i < testo.size(); ++i)
    if (testo[i] == ' ' &&
        (migliore < 0 || std::abs(i - testo.size() / 2) < std::abs(migliore - testo.size() / 2)))
      migliore = i;
  QString r = testo;
  if (migliore >= 0) r[migliore] = '\n';
  return r;
}

// The node's key is kept in its own data role, apart from the visible text, so that a node is
// found by key whatever its label says.
constexpr int kRuoloChiave = Qt::UserRole + 1;

// A null node gives an empty key, which covers a tree with no current item.
std::string ChiaveNodo(const QTreeWidgetItem* n) {
  return n ? S(n->data(0, kRuoloChiave).toString()) : std::string();
}

}  // namespace

// Needs page 7 with its vertical box layout, the three factor grids and the combinations menu with
// its entries already in place, since all of them are used here without a check. It also installs
// the colour dialog and the hooks that fill the page during the load.
void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciPaginaAnalisi() {
  QWidget* pagina = PagineDati[7];
  auto* colonna = static_cast<QVBoxLayout*>(pagina->layout());

  auto* riga = new QVBoxLayout;
  Trv = new QTreeWidget(pagina);
  Trv->setObjectName("Trv");
  Trv->setHeaderHidden(true);
  // The tree shows no context menu of its own; the pop-up comes from the FiltroTrv installed
  // further down.
  Trv->setContextMenuPolicy(Qt::NoContextMenu);
  Trv->setMinimumHeight(Trv->fontMetrics().height() * 7);
  riga->addWidget(Trv, 1);
  auto* campi = new QFormLayout;
  TxtNomeCombinazione = new QLineEdit(pagina);
  TxtNomeCombinazione->setObjectName("TxtNomeCombinazione");
  auto* lblNome = new QLabel(T(2112, "Combinazione"), pagina);
  lblNome->setProperty(kProprietaIdTesto, 2112);
  campi->addRow(lblNome, TxtNomeCombinazione);
  CmdColor = new QPushButton(pagina);
  CmdColor->setObjectName("CmdColor");
  CmdColor->setFixedWidth(CmdColor->sizeHint().height() * 2);
  CheckGEO = new QCheckBox(QStringLiteral("GEO"), pagina);
  CheckGEO->setObjectName("CheckGEO");
  CheckSTR = new QCheckBox(QStringLiteral("STR"), pagina);
  CheckSTR->setObjectName("CheckSTR");
  auto* verifiche = new QHBoxLayout;
  verifiche->addWidget(CmdColor);
  verifiche->addWidget(CheckGEO);
  verifiche->addWidget(CheckSTR);
  verifiche->addStretch(1);
  campi->addRow(verifiche);
  riga->addLayout(campi);
  // Position 0 puts the tree and the combination's fields above whatever the column already holds;
  // the analysis options and the button are appended below.
  colonna->insertLayout(0, riga, 1);

  auto* opzioni = new QFormLayout;
  ComboBoxOpzioniAnalisi = new QComboBox(pagina);
  ComboBoxOpzioniAnalisi->setObjectName("ComboBoxOpzioniAnalisi");
  opzioni->addRow(ComboBoxOpzioniAnalisi);
  FlatEditAngoloRottutaImposto = new QLineEdit(pagina);
  FlatEditAngoloRottutaImposto->setObjectName("FlatEditAngoloRottutaImposto");
  auto* lblAngolo = new QLabel(T(31036, "Angolo superficie rottura (0=Coulomb)"), pagina);
  lblAngolo->setProperty(kProprietaIdTesto, 31036);
  lblAngolo->setWordWrap(true);
  opzioni->addRow(lblAngolo, FlatEditAngoloRottutaImposto);
  auto* carico = new QGroupBox(T(2093, "Carico limite"), pagina);
  carico->setObjectName("FrameCaricoLimite");
  carico->setProperty(kProprietaIdTesto, 2093);
  auto* radio = new QHBoxLayout(carico);
  RdbCaricoLimiteTerzaghi = new QRadioButton(QStringLiteral("Terzaghi"), carico);
  RdbCaricoLimiteTerzaghi->setObjectName("RdbCaricoLimiteTerzaghi");
  RdBCaricoLimiteHansen = new QRadioButton(QStringLiteral("Brinch Hansen – Vesic"), carico);
  RdBCaricoLimiteHansen->setObjectName("RdBCaricoLimiteHansen");
  radio->addWidget(RdbCaricoLimiteTerzaghi);
  radio->addWidget(RdBCaricoLimiteHansen);
  opzioni->addRow(carico);
  colonna->addLayout(opzioni);
  // The design run: the page's button, command 278 of the ribbon.
  CmdCalcle_Design = new QPushButton(T(278, "Calcolo"), pagina);
  CmdCalcle_Design->setObjectName("CmdCalcle_Design");
  CmdCalcle_Design->setProperty(kProprietaIdTesto, 278);
  colonna->addWidget(CmdCalcle_Design);
  connect(CmdCalcle_Design, &QPushButton::clicked, this, [this] { CmdCalcle_Design_Click(); });

  // The menu's entries are made with the window; their actions are this page's.
  const std::map<int, const char*> nomiMenu = {
      {2114, "mnunuovo"}, {2115, "mnuelimina"}, {2138, "mnurigeneraComb"}};
  for (QAction* a : mnucombinazioni->actions()) {
    // The command id travels in the action's data and is captured by value, so one handler serves
    // all entries. An entry missing from the name table is still connected, and MenuCombinazioni
    // does nothing for ids it doesn't know.
    const int id = a->data().toInt();
    if (const auto n = nomiMenu.find(id); n != nomiMenu.end()) a->setObjectName(n->second);
    connect(a, &QAction::triggered, this, [this, id] { MenuCombinazioni(id); });
  }

  // itemClicked comes from the user's clicks and not from setCurrentItem. Code that selects a node
  // itself must therefore also call Trv_NodeClick to fill the fields.
  connect(Trv, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* n, int) { Trv_NodeClick(ChiaveNodo(n)); });
  // The filter goes on the viewport because a scroll area's mouse events are delivered there, not
  // to the tree widget itself.
  Trv->viewport()->installEventFilter(new FiltroTrv(this, mnucombinazioni));
  connect(Fg22, &FlexGrid::AfterEdit, this,
          [this](int, int) { Save_Combination1(variabiliFinestraTR().TipologiaCorrente); });
  connect(Fg33, &FlexGrid::AfterEdit, this, [this](int, int) { Fg33_AfterEdit(false); });
  connect(Fg44, &FlexGrid::AfterEdit, this, [this](int, int) { Fg33_AfterEdit(true); });
  // editingFinished comes on Enter and on loss of focus, so it can arrive with nothing changed;
  // the tree is rebuilt just when the setter reports true.
  connect(TxtNomeCombinazione, &QLineEdit::editingFinished, this, [this] {
    VariabiliFinestraTR& v = variabiliFinestraTR();
    if (ImpostaNomeCombinazioneTR(S(TxtNomeCombinazione->text()), p_, v.TipologiaCorrente, v))
      Genera_TRV(v.TipologiaCorrente);
  });
  // clicked is not emitted by setChecked, so showing another combination can set both boxes
  // without writing them back to the model. That is why no loading guard is needed here.
  for (QCheckBox* c : {CheckGEO, CheckSTR})
    connect(c, &QCheckBox::clicked, this, [this, c](bool on) {
      VariabiliFinestraTR& v = variabiliFinestraTR();
      ImpostaVerificaTR(c == CheckSTR, on, p_, v.TipologiaCorrente, v);
    });
  connect(CmdColor, &QPushButton::clicked, this, [this] {
    VariabiliFinestraTR& v = variabiliFinestraTR();
    const QColor prima = CmdColor->palette().button().color();
    // Colours are packed with red in the low byte, then green, then blue. Red 255, green 128, blue
    // 0 gives 255 + 256 * 128 = 33023; unpacking takes 33023 & 255 = 255, (33023 >> 8) & 255 = 128
    // and 33023 >> 16 = 0.
    const int32_t iniziale = prima.red() + 256 * prima.green() + 65536 * prima.blue();
    const auto scelto = ScegliColore ? ScegliColore(iniziale) : std::nullopt;
    // A cancelled dialog, or none installed, leaves both the button and the combination as they
    // were.
    if (!scelto) return;
    CmdColor->setStyleSheet(
        QStringLiteral("background-color: %1")
            .arg(QColor(*scelto & 255, (*scelto >> 8) & 255, (*scelto >> 16) & 255).name()));
    ImpostaColoreCombinazioneTR(*scelto, p_, v.TipologiaCorrente, v);
  });
  // Unlike clicked, currentIndexChanged also fires when code sets the index. The flag keeps
  // Load_Combination from saving the options while it is still filling them in.
  connect(ComboBoxOpzioniAnalisi, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!caricandoAnalisi_) Save_OpzioniAnalisi(variabiliFinestraTR().TipologiaCorrente);
  });
  // A change of choice toggles both buttons, one off and one on. Reacting to the one going on
  // gives a single write per change, and the flag stops the write during a load.
  for (QRadioButton* r : {RdbCaricoLimiteTerzaghi, RdBCaricoLimiteHansen})
    connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
      if (on && !caricandoAnalisi_)
        RadioMetodoCaricoTR(r == RdBCaricoLimiteHansen, p_,
                            variabiliFinestraTR().TipologiaCorrente);
    });

  ScegliColore = [this](int32_t iniziale) -> std::optional<int32_t> {
    const QColor c = QColorDialog::getColor(
        QColor(iniziale & 255, (iniziale >> 8) & 255, (iniziale >> 16) & 255), this);
    // QColorDialog returns an invalid colour when the user cancels; it becomes "no choice" for the
    // caller.
    if (!c.isValid()) return std::nullopt;
    return c.red() + 256 * c.green() + 65536 * c.blue();
  };

  // The order of the entries matters: the position in the list is what gets saved and reloaded as
  // the condition, 0 for drained and 1 for undrained. Clearing first keeps a second run from
  // doubling the list.
  Agganci.ListaCondizioni = [this] {
    ComboBoxOpzioniAnalisi->clear();
    ComboBoxOpzioniAnalisi->addItems(
        {T(1024, "Condizione drenata"), T(1025, "Condizione non drenata")});
  };
  Agganci.GriglieCoefficienti = [this] {
    for (FlexGrid* g : {Fg22, Fg33, Fg44}) {
      // At least five columns, 0 to 4, because column 4 is addressed and hidden just below.
      g->SetCols(std::max(g->Cols(), 5));
      for (int c = 1; c < g->Cols(); ++c) g->SetColAlignment(c, Qt::AlignCenter);
      g->SetColWidth(0, std::max(g->ColWidth(0), 12) * 2);
      g->SetTextMatrix(0, 1, QStringLiteral("Nr."));
      // The view counts its columns without the fixed ones, so grid column 4 is view column 3 when
      // one column is fixed. The column is hidden, not removed, and can still hold text.
      g->setColumnHidden(4 - g->FixedCols(), true);
      g->horizontalHeader()->setStretchLastSection(false);
    }
    Fg22->SetTextMatrix(0, 2, DueRighe(T(2104)));
    Fg22->SetTextMatrix(0, 3, DueRighe(T(2105) + " [A]"));
    // Six rows are the heading plus the five materials, whose text ids follow in row order: row 3
    // takes materiali[2], which is 962.
    Fg33->SetRows(std::max(Fg33->Rows(), 6));
    Fg33->SetTextMatrix(0, 2, DueRighe(T(2106)));
    Fg33->SetTextMatrix(0, 3, DueRighe(T(2107) + " [M]"));
    const int materiali[] = {2108, 2109, 962, 2111, 2149};
    for (int i = 1; i <= 5; ++i) Fg33->SetTextMatrix(i, 2, T(materiali[i - 1]));
    // Fg3 is not one of the factor grids prepared here; just its heading for column 4 is set.
    Fg3->SetTextMatrix(0, 4, T(2062));
    Fg44->SetRows(std::max(Fg44->Rows(), 4));
    Fg44->SetTextMatrix(0, 2, DueRighe(T(107000, "Verifica")));
    Fg44->SetTextMatrix(0, 3, DueRighe(T(30928, "Coefficiente resistenza") + " [R]"));
    const int resistenze[] = {2093, 107001, 30672};
    for (int i = 1; i <= 3; ++i) {
      Fg44->SetTextMatrix(i, 1, QString::number(i));
      Fg44->SetTextMatrix(i, 2, T(resistenze[i - 1]));
      // A factor of 1 stands in the grid until Trv_NodeClick shows a combination; Load_Combination
      // does not write Fg44 itself.
      Fg44->SetTextMatrix(i, 3, QStringLiteral("1"));
    }
    // Widths that fit the page: the description column takes what the others leave.
    for (FlexGrid* g : {Fg22, Fg33, Fg44}) {
      const int em = g->fontMetrics().averageCharWidth();
      g->setWordWrap(true);
      g->SetColWidth(1, em * 5);
      g->SetColWidth(2, em * 24);
      g->SetColWidth(3, em * 13);
      // Row heights depend on the wrapping and the column widths, so this must follow them. The
      // heading row is then set apart to two text lines, to hold what DueRighe breaks.
      g->resizeRowsToContents();
      g->SetRowHeight(0, g->horizontalHeader()->fontMetrics().height() * 2 + 6);
    }
    // Fg44 gets its own widths after the common ones, since its third heading is longer: 17 and 22
    // characters in place of 24 and 13.
    const int em = Fg44->fontMetrics().averageCharWidth();
    Fg44->SetColWidth(2, em * 17);
    Fg44->SetColWidth(3, em * 22);
  };
  // The typology is read when the hook runs, not when it is installed, so it follows the tab in
  // use. The tree is rebuilt just when the regeneration reports true.
  AgganciPagine.RigeneraCombinazioni = [this] {
    const int t = variabiliFinestraTR().TipologiaCorrente;
    if (RigeneraCombinazioniTR(p_, t, false)) Genera_TRV(t);
  };
  AgganciPagine.CaricaCombinazioni = [this] {
    Load_Combination(variabiliFinestraTR().TipologiaCorrente);
  };
}

// Rebuilds the tree with two levels: the first node of the list becomes the root and the others
// its children. AlberoCombinazioniTR must give at least one node for a valid typology, as the root
// is used afterwards without a test. The fields beside the tree are not refreshed; callers do that
// through Trv_NodeClick.
void FRM_TIPOLOGIE_TERRARINFORZATA::Genera_TRV(int indice) {
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  // Clearing and refilling move the current item, so the tree's signals are held until the
  // function ends. The clearing comes before the validity test, so an invalid index leaves an
  // empty tree.
  QSignalBlocker blocco(Trv);
  Trv->clear();
  if (!t) return;
  QTreeWidgetItem* radice = nullptr;
  for (const NodoAlberoTR& n : AlberoCombinazioniTR(*t)) {
    auto* nodo = radice ? new QTreeWidgetItem(radice) : new QTreeWidgetItem(Trv);
    nodo->setText(0, Q(n.Testo));
    nodo->setData(0, kRuoloChiave, Q(n.Chiave));
    if (n.Grassetto) {
      QFont f = nodo->font(0);
      f.setBold(true);
      nodo->setFont(0, f);
    } else {
      nodo->setIcon(0, ImmagineNodo(n.Immagine));
    }
    if (!radice) radice = nodo;
  }
  radice->setExpanded(true);
  if (radice->childCount() > 0) Trv->setCurrentItem(radice->child(0));
}

// Writes a prepared page to the controls. The colour is left to the caller, which paints the
// button itself.
void FRM_TIPOLOGIE_TERRARINFORZATA::MostraPaginaCombinazioni(const PaginaCombinazioniTR& pagina,
                                                             bool fg44) {
  TxtNomeCombinazione->setText(Q(pagina.Nome));
  CheckGEO->setChecked(pagina.GEO);
  CheckSTR->setChecked(pagina.STR);
  Scrivi(*Fg22, pagina.Fg22);
  Scrivi(*Fg33, pagina.Fg33);
  if (fg44) Scrivi(*Fg44, pagina.Fg44);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Trv_NodeClick(const std::string& chiave) {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, v.TipologiaCorrente);
  if (!t) return;
  // The page starts from the texts now in the grids, so cells that the call below leaves alone are
  // written back unchanged.
  PaginaCombinazioniTR pagina{
      "", false, false, 0, TestiDiGriglia(*Fg22), TestiDiGriglia(*Fg33), TestiDiGriglia(*Fg44)};
  MostraCombinazioneTR(*t, chiave, SeparatoreDecimaleUtente(), pagina, v);
  // Combinations are numbered from 1. With a vector of 4 elements, 1 to 3 are shown, while 0 or 4
  // leaves the controls untouched. MostraCombinazioneTR has already run by then, with the window
  // state at hand.
  if (NumeroCombinazioneNodo(chiave) == 0 ||
      NumeroCombinazioneNodo(chiave) >= static_cast<int>(t->Combinazioni.size()))
    return;
  MostraPaginaCombinazioni(pagina, true);
  CmdColor->setStyleSheet(
      QStringLiteral("background-color: %1")
          .arg(QColor(pagina.Colore & 255, (pagina.Colore >> 8) & 255, (pagina.Colore >> 16) & 255)
                   .name()));
}

// Fills the page for a typology, then rebuilds the tree and selects its root in place of the first
// child that Genera_TRV chose. An invalid index changes nothing on the page.
void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Combination(int indice) {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  PaginaCombinazioniTR pagina{
      S(TxtNomeCombinazione->text()), false, false, 0, TestiDiGriglia(*Fg22), TestiDiGriglia(*Fg33),
      TestiDiGriglia(*Fg44)};
  OpzioniAnalisiTR opzioni;
  CaricaCombinazioniTR(*t, SeparatoreDecimaleUtente(), pagina, opzioni, v);
  // From here until the flag is cleared, setting the radio buttons and the list would otherwise
  // trigger their handlers and write to the typology. Any early exit added in between must clear
  // it, or later edits by the user would be ignored.
  caricandoAnalisi_ = true;
  TxtNomeCombinazione->setText(Q(pagina.Nome));
  Scrivi(*Fg22, pagina.Fg22);
  Scrivi(*Fg33, pagina.Fg33);
  FlatEditAngoloRottutaImposto->setText(Q(opzioni.Angolo));
  (opzioni.Hansen ? RdBCaricoLimiteHansen : RdbCaricoLimiteTerzaghi)->setChecked(true);
  ComboBoxOpzioniAnalisi->setCurrentIndex(opzioni.Condizione);
  caricandoAnalisi_ = false;
  Genera_TRV(indice);
  if (Trv->topLevelItemCount() > 0) {
    Trv->setCurrentItem(Trv->topLevelItem(0));
    Trv_NodeClick("C0");
  }
}

// Just Fg22 is filled in the page handed over; the other fields stay at their defaults and do not
// reflect the screen.
void FRM_TIPOLOGIE_TERRARINFORZATA::Save_Combination1(int indice) {
  PaginaCombinazioniTR pagina;
  pagina.Fg22 = TestiDiGriglia(*Fg22);
  SalvaAzioniTR(pagina, p_, indice, variabiliFinestraTR());
}

// The combination to change is identified by the tree's current node, so the selected node and the
// fields shown must stay in step. Both grids are passed, and the flag tells which of them was
// edited.
void FRM_TIPOLOGIE_TERRARINFORZATA::Fg33_AfterEdit(bool resistenze) {
  PaginaCombinazioniTR pagina;
  pagina.Fg33 = TestiDiGriglia(*Fg33);
  pagina.Fg44 = TestiDiGriglia(*Fg44);
  SalvaFattoriTR(pagina, resistenze, p_, variabiliFinestraTR().TipologiaCorrente,
                 ChiaveNodo(Trv->currentItem()));
}

void FRM_TIPOLOGIE_TERRARINFORZATA::MenuCombinazioni(int id) {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  const int t = v.TipologiaCorrente;
  // Selects the node with the given key and fills the fields from it. The tree must have been
  // rebuilt first, or a new key would not be found; in that case "C0" is used and the selection
  // stays where it was.
  auto mostra = [this](const std::string& chiave) {
    for (QTreeWidgetItemIterator it(Trv); *it; ++it)
      if (ChiaveNodo(*it) == chiave) {
        Trv->setCurrentItem(*it);
        Trv_NodeClick(chiave);
        return;
      }
    Trv_NodeClick("C0");
  };
  if (id == 2114) {
    const std::string chiave = NuovaCombinazioneTR(p_, t);
    Genera_TRV(t);
    mostra(chiave);
  } else if (id == 2115) {
    bool rimossa = false;
    const std::string chiave = EliminaCombinazioneTR(p_, t, v, &rimossa);
    // With nothing removed, neither the tree nor the fields are touched.
    if (!rimossa) return;
    Genera_TRV(t);
    mostra(chiave.empty() ? std::string("C0") : chiave);
  } else if (id == 2138) {
    RigeneraCombinazioniTR(p_, t, true);
    Genera_TRV(t);
    // Looked up after the regeneration, so that the count is the new one. The last combination is
    // then shown: 4 elements give number 3, and a vector with just element 0 shows none.
    const ReinforcedEarthTypology* tip = TipologiaValida(p_.TerreRinforzate, t);
    if (tip && tip->Combinazioni.size() > 1)
      mostra(ChiaveCombinazione(static_cast<int>(tip->Combinazioni.size()) - 1));
  }
}

// The angle is passed on as typed, without conversion here, and both radio states are sent rather
// than one derived from the other.
void FRM_TIPOLOGIE_TERRARINFORZATA::Save_OpzioniAnalisi(int indice) {
  const OpzioniAnalisiTR o{
      ComboBoxOpzioniAnalisi->currentIndex(), S(FlatEditAngoloRottutaImposto->text()),
      RdbCaricoLimiteTerzaghi->isChecked(), RdBCaricoLimiteHansen->isChecked()};
  SalvaOpzioniAnalisiTR(o, p_, indice);
}

}  // namespace vardo

// The design window's page navigation, typology strip, general data page and the editing keys
// and unit headers of its grids. The rules live in pagine_tr; this file moves texts between
// them and the controls.
#include <algorithm>
#include <type_traits>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/appunti_griglia.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_elenco_rinforzi.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"
#include "seismic/frm_parametrisismici.h"

namespace vardo {

namespace {

QString T(int32_t id, const std::string& predefinito = {}) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

std::string S(const QString& q) { return q.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Keeps the text id on the widget as a property, beside the object name that findChild looks for.
// A group box has setTitle and no setText, so the branch must be chosen at compile time for the
// template to build with both kinds of widget.
template <class W>
W* ConId(W* w, int32_t id, const char* predefinito, const char* nome) {
  w->setObjectName(nome);
  w->setProperty(kProprietaIdTesto, id);
  if constexpr (std::is_same_v<W, QGroupBox>)
    w->setTitle(T(id, predefinito));
  else
    w->setText(T(id, predefinito));
  return w;
}

void Chiama(const std::function<void()>& f) {
  if (f) f();
}

// Grid keys and the results grid's mouse, seen before the grid handles them.
class FiltroGriglie : public QObject {
 public:
  // The window owns the filter as its QObject parent. The results viewport is remembered as a
  // plain pointer, so eventFilter can recognise it by comparison without calling Fgout.
  FiltroGriglie(FRM_TIPOLOGIE_TERRARINFORZATA& f)
      : QObject(&f), f_(f), risultati_(f.Fgout->viewport()) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      // Key events come from the grid itself and mouse events from the viewport inside it, which
      // is why the two branches test the object in different ways.
      if (auto* g = qobject_cast<FlexGrid*>(o)) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Qt keys are turned into the codes GridInsertDeleteKey passes on to TastoGriglia. Both
        // Return and the keypad Enter give 13; 0 stands for a key that is not handled here.
        const int codice = k == Qt::Key_Delete                           ? 46
                           : k == Qt::Key_Insert                         ? 45
                           : (k == Qt::Key_Return || k == Qt::Key_Enter) ? 13
                                                                         : 0;
        // The key is not cancelled: the grid's own handling follows.
        if (codice) f_.GridInsertDeleteKey(g, codice);
      }
    } else if (o == risultati_ &&
               (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease)) {
      // Only the pointer's events: while the window is taken down the grid is not asked.
      if (e->type() == QEvent::MouseMove && f_.Fgout->Col() == 9)
        f_.Fgout->setToolTip(T(2041, "Fattore sicurezza sfilamento."));
      if (e->type() == QEvent::MouseButtonRelease &&
          static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // The actions are enabled before the menu opens. popup returns at once, so the choice
        // arrives later through the triggered connections made in CostruisciPagine.
        for (QAction* a : f_.mnufile->actions()) a->setEnabled(true);
        f_.mnufile->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
      }
    }
    // False lets the event go on to its target, so the filter adds behaviour and takes none away.
    return false;
  }

 private:
  FRM_TIPOLOGIE_TERRARINFORZATA& f_;
  const QObject* risultati_;
};

// Writes back only the cells that changed, starting from row 1 and column 1 so that the headings
// are not touched. The two tables must have the same shape, because prima is read at the indices
// of dopo.
void ScriviGriglia(FlexGrid& g, const TestiGriglia& prima, const TestiGriglia& dopo) {
  for (std::size_t r = 1; r < dopo.size(); ++r)
    for (std::size_t c = 1; c < dopo[r].size(); ++c)
      if (dopo[r][c] != prima[r][c])
        g.SetTextMatrix(static_cast<int>(r), static_cast<int>(c), Q(dopo[r][c]));
}

Qt::Alignment Allineamento(AllineamentoTR a) {
  switch (a) {
    case AllineamentoTR::Sinistra:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case AllineamentoTR::Centro:
      return Qt::AlignCenter;
    default:
      return Qt::AlignRight | Qt::AlignVCenter;
  }
}

}  // namespace

// Builds the general data page, connects the controls and fills both sets of hooks, then has the
// reinforcement and analysis pages built. The tab widgets, the grids, the mnufile menu and the
// pages in PagineDati must already exist. The pages used here must have a QVBoxLayout, because the
// casts do not check it.
void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciPagine() {
  // ---- general data page ----
  QWidget* pagina = PagineDati[0];
  auto* colonna = static_cast<QVBoxLayout*>(pagina->layout());
  auto* modulo = new QFormLayout;
  modulo->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  TxtDescrCodice = new QLineEdit(pagina);
  TxtDescrCodice->setObjectName("TxtDescrCodice");
  TxtDescr = new QLineEdit(pagina);
  TxtDescr->setObjectName("TxtDescr");
  CmbDesignTipologia = new QComboBox(pagina);
  CmbDesignTipologia->setObjectName("CmbDesignTipologia");
  CmbDesignStandard = new QComboBox(pagina);
  CmbDesignStandard->setObjectName("CmbDesignStandard");
  CmbTipoCalcolo = new QComboBox(pagina);
  CmbTipoCalcolo->setObjectName("CmbTipoCalcolo");
  // The lists' long entries must not take the width their labels need.
  for (QComboBox* c : {CmbDesignTipologia, CmbDesignStandard, CmbTipoCalcolo}) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
  }
  auto etichetta = [pagina](int32_t id, const char* predefinito, const char* nome) {
    return ConId(new QLabel(pagina), id, predefinito, nome);
  };
  modulo->addRow(etichetta(30967, "Codice", "LblCodice"), TxtDescrCodice);
  modulo->addRow(etichetta(890, "Descrizione", "LblDescrizione"), TxtDescr);
  modulo->addRow(etichetta(390, "Tipologia", "LblTipologia"), CmbDesignTipologia);
  modulo->addRow(etichetta(2135, "Normativa", "LblNormativa"), CmbDesignStandard);
  modulo->addRow(etichetta(30968, "Tipo calcolo", "LblTipoCalcolo"), CmbTipoCalcolo);
  colonna->addLayout(modulo);

  auto* sisma = ConId(new QGroupBox(pagina), 1091, "Sisma", "FrameSisma");
  auto* moduloSisma = new QFormLayout(sisma);
  TxtGenKx = new QLineEdit(sisma);
  TxtGenKx->setObjectName("TxtGenKx");
  TxtGenKy = new QLineEdit(sisma);
  TxtGenKy->setObjectName("TxtGenKy");
  auto* lblKh = ConId(new QLabel(sisma), 970, "Coefficiente di intensità sismico Kh", "LblKh");
  auto* lblKv = ConId(new QLabel(sisma), 971, "Coefficiente di intensità sismico Kv", "LblKv");
  for (QLabel* l : {lblKh, lblKv}) l->setWordWrap(true);
  moduloSisma->addRow(lblKh, TxtGenKx);
  moduloSisma->addRow(lblKv, TxtGenKy);
  PushButton1 = new QPushButton(QStringLiteral("..."), sisma);
  PushButton1->setObjectName("PushButton1");
  auto* lblSismico =
      ConId(new QLabel(sisma), 30848, "Calcolo coefficienti sismici", "LblCalcoloSismico");
  moduloSisma->addRow(lblSismico, PushButton1);
  ChkEffettiInerziali =
      ConId(new QCheckBox(sisma), 31166, "Effetti inerziali in fondazione", "ChkEffettiInerziali");
  moduloSisma->addRow(ChkEffettiInerziali);
  LblKhi = new QLabel(QStringLiteral("Khi:"), sisma);
  LblKhi->setObjectName("LblKhi");
  TxtGenKhi = new QLineEdit(sisma);
  TxtGenKhi->setObjectName("TxtGenKhi");
  moduloSisma->addRow(LblKhi, TxtGenKhi);
  // The row starts hidden to match a check box that starts unchecked; ChkEffettiInerziali_Click
  // shows and hides the label and the box together from then on.
  LblKhi->hide();
  TxtGenKhi->hide();
  colonna->addWidget(sisma);

  auto* pulsanti = new QHBoxLayout;
  Command3 = ConId(new QPushButton(pagina), 2036, "Nuova tipologia", "Command3");
  CmdApplicaGeneral = ConId(new QPushButton(pagina), 662, "Applica", "CmdApplicaGeneral");
  pulsanti->addWidget(Command3);
  pulsanti->addStretch(1);
  pulsanti->addWidget(CmdApplicaGeneral);
  colonna->addLayout(pulsanti);
  colonna->addStretch(1);

  CmbCombinazioni = new QComboBox(PagineDati[8]);
  CmbCombinazioni->setObjectName("CmbCombinazioni");
  // Position 0 puts the combination list above whatever the page's layout already holds.
  static_cast<QVBoxLayout*>(PagineDati[8]->layout())->insertWidget(0, CmbCombinazioni);

  connect(CmdApplicaGeneral, &QPushButton::clicked, this, [this] { CmdApplicaGeneral_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
  // Filling the list fires this too: the first entry added to an empty combo box moves the index
  // from -1 to 0, so the state of PushButton1 is set without a user's click.
  connect(CmbDesignStandard, &QComboBox::currentIndexChanged, this,
          [this](int) { CmbDesignStandard_Click(); });
  connect(ChkEffettiInerziali, &QCheckBox::toggled, this,
          [this](bool) { ChkEffettiInerziali_Click(); });
  connect(TxtDescrCodice, &QLineEdit::textChanged, this, [this] { TxtDescrCodice_Change(); });

  // ---- navigation and the typology strip ----
  connect(TabControl2, &QTabWidget::currentChanged, this, [this](int k) { TabControl2_Click(k); });
  // The strip also emits currentChanged while PreparaTab removes and adds tabs. The flag keeps
  // those signals from being taken for the user choosing another typology.
  connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) {
    if (!preparandoTab_) TabStrip1_Click();
  });

  // ---- grids ----
  auto* filtro = new FiltroGriglie(*this);
  for (FlexGrid* g : {Fg2, FGCarichi, FGFalda, Fgout}) g->installEventFilter(filtro);
  // The viewport needs the filter as well, since a scroll area receives its mouse events there.
  Fgout->viewport()->installEventFilter(filtro);
  Fgout->setMouseTracking(true);
  for (QAction* a : mnufile->actions()) {
    // The id is copied into the lambda, so one handler serves the whole menu and MenuGriglia tells
    // the commands apart.
    const int id = a->data().toInt();
    connect(a, &QAction::triggered, this, [this, id] { MenuGriglia(id); });
  }

  // ---- the window's hooks ----
  Agganci.ListaTipiOpera = [this] {
    // The order of the entries matters: Save_General and Load_General exchange the list's index
    // with the typology's data, not its text.
    CmbDesignTipologia->clear();
    CmbDesignTipologia->addItems(
        {T(31128, "Terra armata"), T(686, "Terra rinforzata"), T(31129, "Muri a blocchi")});
  };
  Agganci.ListaTipiCalcolo = [this] {
    CmbTipoCalcolo->clear();
    CmbTipoCalcolo->addItems({T(2151), T(2152)});
  };
  Agganci.ListaNormative = [this] {
    CmbDesignStandard->clear();
    CmbDesignStandard->addItem(T(2119));
    CmbDesignStandard->addItem(T(2120) + " (NTC)");
    // The further standards come after the two common ones, so indices 0 and 1 mean the same in
    // both cases. Texts 2121 to 2124 take indices 2 to 5 and Eurocode 7 takes 6. Index 1 is the
    // entry that CmbDesignStandard_Click and PushButton1_Click test for.
    if (p_.ModoProgetto != kModoKVor) {
      for (int id = 2121; id <= 2124; ++id) CmbDesignStandard->addItem(T(id));
      CmbDesignStandard->addItem(QStringLiteral("Eurocode 7"));
    }
  };
  Agganci.IntestazioniUnita = [this] { ResetUnit_Load_Fg2_Fg3_Fgout(); };
  Agganci.PreparaTab = [this] { PreparaTab(); };
  // The current typology is read when the hook runs, not when it is set, so the hook follows later
  // changes of tab.
  Agganci.RiempiTextbox = [this] { RiempiTextbox(variabiliFinestraTR().TipologiaCorrente); };
  Agganci.InitPanelText = [this] { InitPanelText(variabiliFinestraTR().TipologiaCorrente); };

  AgganciPagine.ApplicaGenerale = [this] { CmdApplicaGeneral_Click(); };
  AgganciPagine.CaricaGenerale = [this] { Load_General(variabiliFinestraTR().TipologiaCorrente); };
  AgganciPagine.RedrawTR = [this] { RedrawTR(); };
  AgganciPagine.GestioneTabDestro = [this](bool b) { GestioneTabDestro(b); };
  AgganciPagine.EditorArchivio = [this] {
    MostraMessaggio(TestoLingua(2070, ""));
    Chiama(ApriArchivioRinforzi);
  };
  AgganciPagine.CaricaElencoRinforzi = [this] { Chiama(Agganci.CaricaElencoRinforzi); };
  AgganciPagine.SelezionaPagina = [this](int k) { TabControl2->setCurrentIndex(k); };
  AgganciPagine.RiempiCombinazioni = [this](const std::vector<std::string>& nomi) {
    CmbCombinazioni->clear();
    for (const std::string& n : nomi) CmbCombinazioni->addItem(Q(n));
    // An empty list has no entry to select, hence -1; otherwise the first combination becomes the
    // current one.
    CmbCombinazioni->setCurrentIndex(nomi.empty() ? -1 : 0);
  };
  AgganciPagine.AggiornaComandi = [this] { CommandBars->RequestUpdate(); };
  ApriArchivioRinforzi = [this] {
    ApriElencoRinforziModale(this, p_, ServiziElencoRinforziProgramma(p_));
  };
  ApriParametriSismici = [this] { MostraParametriSismici(this, true); };
  CostruisciPaginaRinforzi();
  CostruisciPaginaAnalisi();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::RegistraComandiPagine() {
  // Each page's tag doubles as its command id, so a command reaches its page through SelezionaTab.
  // The tag is captured by value because the loop variable is gone when the command runs.
  for (int tag : kTagPagineTR)
    Comandi.Registra(tag, [this, tag] { SelezionaTab(static_cast<int16_t>(tag)); });
  Comandi.Registra(2036, [this] { Command3_Click(); });
  // Finds the position of the selected ribbon tab by comparing pointers, then turns that position
  // into a page and the page into its tag. A ribbon tab without a page of its own changes nothing,
  // and neither does having no tab selected.
  Comandi.Registra(9604, [this] {
    const RibbonTab* scelta = CommandBars->SelectedTab();
    for (int i = 0; scelta && i < CommandBars->TabCount(); ++i)
      if (CommandBars->Tab(i) == scelta) {
        if (const auto k = PaginaPerSchedaRibbonTR(i))
          SelezionaTab(static_cast<int16_t>(kTagPagineTR[*k]));
        return;
      }
  });
}

// ---- navigation ----

void FRM_TIPOLOGIE_TERRARINFORZATA::SelezionaTab(int16_t id) {
  // Pages are found by their tag property and not by position, so the order of the tabs can differ
  // from that of the ids. An unknown id leaves the current page in place. A real change of page
  // goes on to TabControl2_Click through the signal.
  for (int k = 0; k < TabControl2->count(); ++k)
    if (TabControl2->widget(k)->property("tag").toInt() == id) {
      TabControl2->setCurrentIndex(k);
      return;
    }
}

void FRM_TIPOLOGIE_TERRARINFORZATA::TabControl2_Click(int k) {
  // The rules for a change of page get the hooks as an argument, and through them they call back
  // into this window to store, load or redraw.
  CambioPaginaTR(k, p_, variabiliFinestraTR(), impostazioniDisegnoTR(), AgganciPagine);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::PreparaTab() {
  // The flag must cover both the removal and the adding, because each can change the strip's
  // current index. It is cleared only when the strip is complete.
  preparandoTab_ = true;
  while (TabStrip1->count() > 0) TabStrip1->removeTab(0);
  for (const std::string& d : DidascalieTabTR(p_.TerreRinforzate)) TabStrip1->addTab(Q(d));
  preparandoTab_ = false;
}

// Shows the typology chosen on the strip. The first page is selected before TipologiaCorrente
// changes, so anything the change of page sets off still works on the typology being left and not
// on the new one.
void FRM_TIPOLOGIE_TERRARINFORZATA::TabStrip1_Click() {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  TabControl2->setCurrentIndex(0);
  // Tabs count from 0 and typologies from 1: the third tab has index 2 and selects typology 3.
  v.TipologiaCorrente = static_cast<int16_t>(TabStrip1->currentIndex() + 1);
  RiempiTextbox(v.TipologiaCorrente);
  // The fit is computed afresh; the window's own zoom stays.
  const float scala = v.ScalaDisegno;
  v.ScalaDisegno = 0.0f;
  AdattaAllIngombro();
  v.ScalaDisegno = scala;
  RedrawTR();
}

// ---- grids ----

void FRM_TIPOLOGIE_TERRARINFORZATA::ResetUnit_Load_Fg2_Fg3_Fgout() {
  // Lays out the five grids and writes the unit captions for the current units and project mode.
  // It can be run again, since it sets sizes and headings without clearing the data cells. The
  // tables below hold pointers into h, which must outlive both loops.
  const IntestazioniTR h = IntestazioniGriglieTR(unitaVisualizzazione(), p_.ModoProgetto);
  const std::pair<FlexGrid*, const LayoutGrigliaTR*> griglie[] = {{Fg2, &h.Fg2},
                                                                  {FGCarichi, &h.FGCarichi},
                                                                  {FGFalda, &h.FGFalda},
                                                                  {Fg3, &h.Fg3},
                                                                  {Fgout, &h.Fgout}};
  for (const auto& [g, l] : griglie) {
    // The sizes are the least a grid holds: one that grew for a long list keeps its rows.
    g->SetRows(std::max(g->Rows(), l->Righe));
    g->SetCols(std::max(g->Cols(), static_cast<int>(l->Colonne.size())));
    g->setWordWrap(true);
    g->setEditTriggers(l->Modificabile
                           ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setSectionResizeMode(
        l->ColonneRidimensionabili ? QHeaderView::Interactive : QHeaderView::Fixed);
    int altezza = 1;
    for (std::size_t c = 0; c < l->Colonne.size(); ++c) {
      const ColonnaTR& col = l->Colonne[c];
      const int ci = static_cast<int>(c);
      // The layout's width at the least: a header line wider than it widens the column, so no
      // caption is cut at our font.
      int larghezza = col.LarghezzaTwip * logicalDpiX() / 1440;
      // Layout widths are in twips, 1440 to the inch: 900 twips at 96 dpi give 900 * 96 / 1440 =
      // 60 pixels. The longest line of the caption plus 10 pixels can widen that. A width of 0 is
      // left at 0, so a column meant to take no room is not opened by its caption.
      if (ci > 0 && larghezza > 0)
        for (const QString& riga : Q(col.Intestazione).split('\n'))
          larghezza =
              std::max(larghezza,
                       g->horizontalHeader()->fontMetrics().horizontalAdvance(riga.trimmed()) + 10);
      g->SetColWidth(ci, larghezza);
      if (ci > 0) {
        g->SetColAlignment(ci, Allineamento(col.Allineamento));
        g->SetTextMatrix(0, ci, Q(col.Intestazione));
        // setColumnHidden counts only the columns after the fixed ones, while ci counts them all.
        // With one fixed column, grid column 3 is column 2 of the view.
        g->setColumnHidden(ci - g->FixedCols(), col.Nascosta);
      }
      // A caption has one line more than it has line breaks, so two breaks make three lines. The
      // tallest caption of the grid sets the height of the heading row.
      altezza = std::max(
          altezza,
          static_cast<int>(std::count(col.Intestazione.begin(), col.Intestazione.end(), '\n')) + 1);
    }
    g->SetRowHeight(0, g->horizontalHeader()->fontMetrics().height() * altezza + 6);
  }
  Fg3->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The labels beside the boxes of pages built later: written when their page holds them.
  const std::pair<const char*, const std::string*> etichette[] = {
      {"LabelPesoMuro", &h.LabelPesoMuro},
      {"LabelResistenzatraBlocchi", &h.LabelResistenzatraBlocchi},
      {"LblGeometriaPianoPosaProf", &h.LblGeometriaPianoPosaProf},
      {"LblGenCoordUnita", &h.LblGeometriaPianoPosaProf},
      {"LblPesoSpec1", &h.LblPesoSpec},
      {"LblPesoSpec2", &h.LblPesoSpec},
      {"LblPesoSpec3", &h.LblPesoSpec},
      {"LblCoesione1", &h.LblCoesione},
      {"LblCoesione2", &h.LblCoesione},
      {"LblCoesione3", &h.LblCoesione}};
  // Labels are looked up by object name, so renaming one stops its unit text from being written. A
  // name not found is passed over, and the next call fills it if the label exists by then.
  for (const auto& [nome, testo] : etichette)
    if (auto* l = findChild<QLabel*>(nome)) l->setText(Q(*testo));
  if (auto* frame = findChild<QGroupBox*>("FrameGenerazioneAutomatica"))
    frame->setTitle(Q(h.FrameGenerazioneAutomatica));
}

// Applies the Delete, Insert or Enter key to a copy of the grid's texts, and brings back only the
// differences. The copy includes the headings so that its indices are the same as the grid's.
void FRM_TIPOLOGIE_TERRARINFORZATA::GridInsertDeleteKey(FlexGrid* griglia, int tasto) {
  if (!griglia) return;
  const GridRange r = griglia->Selection();
  // The selection record takes the active cell first and the opposite corner second, so row2 and
  // col2 go before row1 and col1.
  SelezioneGriglia s{r.row2, r.col2, r.row1, r.col1};
  const TestiGriglia prima = TestiDiGriglia(*griglia, true);
  TestiGriglia dopo = prima;
  const SelezioneGriglia inizio = s;
  if (TastoGriglia(dopo, tasto, s)) ScriviGriglia(*griglia, prima, dopo);
  // The current cell is set only when the key moved it; setting it every time could disturb a
  // selected block that should stay.
  if (s.Row != inizio.Row || s.Col != inizio.Col) {
    griglia->SetRow(s.Row);
    griglia->SetCol(s.Col);
  }
}

FlexGrid* FRM_TIPOLOGIE_TERRARINFORZATA::GrigliaAttiva() const {
  // While a cell is being edited the focus is on the editor inside the grid, so the search climbs
  // through the parents. It gives null when it reaches this window without meeting a grid, and
  // also when the grid belongs to another window.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* g = qobject_cast<FlexGrid*>(w)) return g->window() == this ? g : nullptr;
    if (w == this) break;
  }
  return nullptr;
}

// Carries out the grid menu's commands on the grid that has the focus. Only the copy command has a
// use without one: it then puts a picture of the drawing on the clipboard.
void FRM_TIPOLOGIE_TERRARINFORZATA::MenuGriglia(int id) {
  FlexGrid* g = GrigliaAttiva();
  if (id == 225) {
    QClipboard* appunti = QGuiApplication::clipboard();
    if (!g) {
      appunti->clear();
      appunti->setPixmap(PicDraw->grab());
      return;
    }
    const GridRange r = g->Selection();
    // SelezioneDaCopiare is also given the grid's size and settles the block to copy. The corners
    // change places on the way in and again on the way out, because GridRange starts from the
    // opposite corner and the selection record from the active cell.
    const SelezioneGriglia s =
        SelezioneDaCopiare({r.row2, r.col2, r.row1, r.col1}, g->Rows(), g->Cols());
    const GridRange copia{s.RowSel, s.ColSel, s.Row, s.Col};
    AppuntiGriglia(*g, 1, &copia);
    return;
  }
  // From here on the commands act on cells, so without a focused grid there is nothing to do.
  if (!g) return;
  if (id == 226) {
    AppuntiGriglia(*g, 2);
  } else if (id == 227) {
    AppuntiGriglia(*g, 4);
  }
}

// ---- general data page ----

void FRM_TIPOLOGIE_TERRARINFORZATA::Save_General(int indice) {
  // The index counts from 1, and one that matches no typology gives null; the page is then left
  // unsaved.
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  PaginaGeneraleTR g;
  g.Codice = S(TxtDescrCodice->text());
  g.Descrizione = S(TxtDescr->text());
  g.Normativa = CmbDesignStandard->currentIndex();
  g.TipoOpera = CmbDesignTipologia->currentIndex();
  g.TipoCalcolo = CmbTipoCalcolo->currentIndex();
  g.Kh = S(TxtGenKx->text());
  g.Kv = S(TxtGenKy->text());
  g.Khi = S(TxtGenKhi->text());
  g.EffettiInerziali = ChkEffettiInerziali->isChecked();
  // The boxes are passed on as raw texts and list positions; SalvaGeneraleTR does the storing. The
  // project is marked as modified only when it returns true.
  if (SalvaGeneraleTR(g, *t)) SegnaModificaTR(p_);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_General(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  PaginaGeneraleTR g;
  // g is filled by reference, so the type now shown is put in first and stays selected if
  // CaricaGeneraleTR does not set another.
  g.TipoOpera = CmbDesignTipologia->currentIndex();
  CaricaGeneraleTR(*t, p_.ModelloSezione.CoefficienteSismicoKh,
                   p_.ModelloSezione.CoefficienteSismicoKv, SeparatoreDecimaleUtente(), g);
  // Each box on its own: a list without the entry leaves its box as it was.
  auto seleziona = [](QComboBox* c, int i) {
    if (i >= 0 && i < c->count()) c->setCurrentIndex(i);
  };
  {
    // Without the blocker setText would fire TxtDescrCodice_Change, which writes the code back
    // into the typology and marks the project as modified just for having been shown.
    const QSignalBlocker blocco(TxtDescrCodice);
    TxtDescrCodice->setText(Q(g.Codice));
  }
  TxtDescr->setText(Q(g.Descrizione));
  seleziona(CmbDesignStandard, g.Normativa);
  TxtGenKx->setText(Q(g.Kh));
  TxtGenKy->setText(Q(g.Kv));
  seleziona(CmbDesignTipologia, g.TipoOpera);
  seleziona(CmbTipoCalcolo, g.TipoCalcolo);
  TxtGenKhi->setText(Q(g.Khi));
  ChkEffettiInerziali->setChecked(g.EffettiInerziali);
  // Qt sends toggled and currentIndexChanged only when the value really changes. Calling both
  // handlers here keeps the Khi row and PushButton1 right even when the loaded values equal the
  // ones already shown.
  ChkEffettiInerziali_Click();
  CmbDesignStandard_Click();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::InitPanelText(int indice) {
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  // A calculation type without an information text leaves the panel as it was.
  if (const auto id = TestoInfoTipoCalcoloTR(t->TipoCalcolo)) TXTINFO->setText(T(*id));
}

void FRM_TIPOLOGIE_TERRARINFORZATA::RiempiTextbox(int indice) {
  // The hooks do the filling of the pages; what comes back is the typology's text height. Without
  // a value the ribbon box is not touched.
  const std::optional<float> altezza = RiempiTextboxTR(p_.TerreRinforzate, indice, AgganciPagine);
  if (!altezza) return;
  // The ribbon's text-height box, when the ribbon has it.
  if (RibbonControl* c = CommandBars->FindControl(0, 1104))
    c->SetText(TestoSingoloRegionale(*altezza, SeparatoreDecimaleUtente()));
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CmdApplicaGeneral_Click() {
  const int16_t i = variabiliFinestraTR().TipologiaCorrente;
  // Saving comes first because InitPanelText reads the calculation type from the stored typology,
  // not from the list on the page.
  Save_General(i);
  InitPanelText(i);
  // The last run's results go with the pages that show them: the drawing loses its marks
  // when the result tabs are disabled.
  std::string& stato = statoAnteprima().StatoDisegnoTR;
  // Only the state "C" is taken back. It becomes "I" before the tabs are disabled and the drawing
  // is redone, so both already work with the new state.
  if (stato == "C") {
    stato.assign(1, 'I');
    GestioneTabDestro(false);
    RedrawTR();
  }
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Command3_Click() {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  const int nuova = NuovaTipologiaTR(p_, v, FattorePesi(), FattorePressioni());
  // Zero means that no typology was added, and the window stays as it is.
  if (nuova == 0) return;
  // The range starts at row 1 and column 1, so the old typology's data goes and the headings stay.
  for (FlexGrid* g : {Fg2, Fg3}) g->ClearRange(1, 1, g->Rows() - 1, g->Cols() - 1);
  statoAnteprima().CombinazioneVisualizzata = 0;
  TabControl2->setCurrentIndex(0);
  Picture1->setCurrentIndex(0);
  InitPanelText(nuova);
  RiempiTextbox(nuova);
  PreparaTab();
  // The rebuilt strip stands on its first tab, so selecting the last one normally fires
  // TabStrip1_Click. With a single typology the index is already 0 and no signal comes; the boxes
  // and the panel are then right because they were filled above.
  if (TabStrip1->count() > 0) TabStrip1->setCurrentIndex(TabStrip1->count() - 1);
}

// Prepares the site's seismic record, opens the dialog through its hook and reads the same record
// as soon as the hook returns. When nothing is to be taken over, the two boxes keep their texts.
// New values go only into the boxes; the typology receives them when Save_General runs.
void FRM_TIPOLOGIE_TERRARINFORZATA::PushButton1_Click() {
  if (CmbDesignStandard->currentIndex() != 1) return;
  RecordParametriSismiciSito& s = p_.ParametriSismiciSito;
  PreparaParametriSismiciTR(s);
  Chiama(ApriParametriSismici);
  std::string kh, kv;
  if (RiprendiParametriSismiciTR(s, SeparatoreDecimaleUtente(), kh, kv)) {
    TxtGenKx->setText(Q(kh));
    TxtGenKy->setText(Q(kv));
  }
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CmbDesignStandard_Click() {
  // The factors are left alone here: the page's store sets them.
  PushButton1->setEnabled(CmbDesignStandard->currentIndex() == 1);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::ChkEffettiInerziali_Click() {
  const bool si = ChkEffettiInerziali->isChecked();
  // The text in the Khi box survives being hidden, and Save_General reads it whether the box is
  // visible or not.
  LblKhi->setVisible(si);
  TxtGenKhi->setVisible(si);
}

// Runs at every keystroke, so the code reaches the typology and the caption of its tab without
// waiting for CmdApplicaGeneral.
void FRM_TIPOLOGIE_TERRARINFORZATA::TxtDescrCodice_Change() {
  ReinforcedEarthTypology* t =
      TipologiaValida(p_.TerreRinforzate, variabiliFinestraTR().TipologiaCorrente);
  if (!t) return;
  // The tab shows the code as CodiceDigitatoTR returns it, while the box keeps what was typed, so
  // the cursor does not jump during typing.
  t->Codice = CodiceDigitatoTR(S(TxtDescrCodice->text()));
  const int tab = TabStrip1->currentIndex();
  if (tab >= 0) TabStrip1->setTabText(tab, Q(t->Codice));
  SegnaModificaTR(p_);
}

// The table has the full size of the grid in either case, so its indices can be used on the grid
// directly. Without headings, row 0 and column 0 are still there but hold empty strings.
TestiGriglia TestiDiGriglia(const FlexGrid& g, bool intestazioni) {
  TestiGriglia t(static_cast<std::size_t>(g.Rows()),
                 std::vector<std::string>(static_cast<std::size_t>(g.Cols())));
  const int primo = intestazioni ? 0 : 1;
  for (int r = primo; r < g.Rows(); ++r)
    for (int c = primo; c < g.Cols(); ++c)
      t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = S(g.TextMatrix(r, c));
  return t;
}

}  // namespace vardo

/*
 * Collects the data of a site and its work, and derives the seismic coefficients from them. Class
 * of use, nominal life and kind of work give the reference life, which in turn gives the return
 * periods in the first grid; signals drive this chain, also while loading. SalvaDati carries the
 * controls into sito_, the calculation works on that record and AggiornaCoefficienti shows its
 * results. calcolati_ remembers the inputs last calculated, so Ok can tell whether the results
 * still fit. Code that changes sito_ copies it first and passes the copy to SegnaModifica;
 * Chiusura saves one undo state at the end.
 */
#include "seismic/frm_parametrisismici.h"

#include <cmath>
#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "model/annulla.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/indirizzo_web.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "seismic/coefficienti_sismici.h"
#include "seismic/commenti_sismici.h"
#include "seismic/periodi_sismici.h"
#include "seismic/report_sismico.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

// Grid widths are given in twips, 1440 to the inch; at 96 pixels per inch that makes 15 to a
// pixel, so 960 twips become 64 pixels.
constexpr int kTwipPerPixel = 15;
// The order is shared by the grid rows 1 to 4, the elements 1 to 4 of StatiLimite and the entries
// of CMBStalimiterif. Changing it here alone would put values under the wrong heading.
const char* const kStati[] = {"SLO", "SLD", "SLV", "SLC"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
// The window's captions, written here in Italian, reach the user through the language table.
QString Q(const char* s) {
  // String literals select this overload, while a std::string goes through the one above
  // untranslated. The key must equal the literal character for character, down to the blank at the
  // end of "Classe d'uso "; a literal that is edited without its key stays Italian.
  static const std::map<std::string, int32_t> kTesti = {
      {"Calcolo coefficienti sismici", 108030},
      {"Dati Generali", 108031},
      {"Località", 108032},
      {"Indirizzo", 108033},
      {"Lat. Long.", 108034},
      {"Dati opera", 108035},
      {"Tipo opera", 108036},
      {"Classe d'uso ", 108037},
      {"V. Nominale", 108038},
      {"V. Rif.", 108039},
      {"Parametri sismici su sito di riferimento", 108040},
      {"TR\n[Anni]", 108041},
      {"Zona simica", 108042},
      {"Categoria sottosuolo", 108043},
      {"Categoria topografica", 108044},
      {"Coefficienti sismici orizzontali e verticali", 108045},
      {"Opera", 108046},
      {"Muri che non  siano in grado di subire spostamenti relativi rispetto al terreno.", 108047},
      {"Utile solo ai fini del calcolo di beta dell’azione sismica", 108048},
      {"Altezza paratia (complessiva)", 108049},
      {"Us [Spost. ammissibile]", 108050},
      {"Stato limite di riferimento", 108051},
      {"Calcolo parametri sismici [Brennik PS...]", 108052},
      {"Importa da Brennik PS", 108053},
      {"Calcola", 108054},
      {"Ok", 534},
      {"Annulla", 108056},
      {"Zona 1", 108057},
      {"Zona 2", 108058},
      {"Zona 3", 108059},
      {"Zona 4", 108094},
      {"Classe I", 108095},
      {"Classe II", 108096},
      {"Classe III", 108097},
      {"Classe IV", 108098},
      {"1 - Opere provvisorie", 108099},
      {"2 - Opere ordinarie", 108100},
      {"3 - Grandi opere", 108101},
      {"Opere di sostegno", 108102},
      {"Stabilità pendii e Fondazioni", 108103},
      {"Paratia", 108104},
  };
  const auto it = kTesti.find(s);
  // Texts outside the table, such as "SLO" or "[m]", are shown as written.
  if (it == kTesti.end()) return QString::fromUtf8(s);
  // A language text may hold a line break as the two characters backslash and n; these become a
  // real break, as the two-line grid headings need.
  return QString::fromStdString(TestoLingua(it->second, s))
      .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QLabel* Etichetta(QWidget* genitore, const char* testo, const char* nome = "") {
  auto* l = new QLabel(Q(testo), genitore);
  if (*nome) l->setObjectName(nome);
  return l;
}

QLabel* Pannello(QWidget* genitore, const char* nome, const char* testo) {
  // A "panel" title bar of a group, styled by the skin.
  QLabel* l = Etichetta(genitore, testo, nome);
  l->setAutoFillBackground(true);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setContentsMargins(4, 2, 4, 2);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, QColor(0xDD, 0xE4, 0xEE));
  l->setPalette(pal);
  return l;
}

QLineEdit* Campo(QWidget* genitore, const char* nome, int larghezza = 0) {
  auto* t = new QLineEdit(genitore);
  t->setObjectName(nome);
  if (larghezza) t->setMinimumWidth(larghezza);
  return t;
}

QComboBox* Elenco(QWidget* genitore, const char* nome) {
  auto* c = new QComboBox(genitore);
  c->setObjectName(nome);
  return c;
}

void Riempi(QComboBox* c, std::initializer_list<const char*> voci) {
  // Filling and clearing would otherwise run the change handlers with a half-filled list.
  const QSignalBlocker blocco(c);
  c->clear();
  // Lists read back by their index are translated; the categories are stored by their text.
  for (const char* v : voci) c->addItem(Q(v));
  // Adding the first entry to an empty combo box selects it, so the selection is removed again.
  // When CaricaDati later selects entry 0, that counts as a change and its handler runs.
  c->setCurrentIndex(-1);
}

// Gives both grids one heading row, one heading column and four limit-state rows. In FlexGrid's
// own methods row 0 and column 0 are the headings, so data starts at 1. twip needs one width per
// column, the heading column included.
void ImpostaGriglia(FlexGrid* g, int colonne, std::initializer_list<int> twip) {
  g->SetFixedRows(1);
  g->SetFixedCols(1);
  g->SetRows(5);
  g->SetCols(colonne);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setEditTriggers(QAbstractItemView::AllEditTriggers);
  // Widths are summed while they are set, since the grid has no scroll bars and must fit its
  // columns exactly. The first grid's 960, 855, 795, 810 and 795 twips give 64 + 57 + 53 + 54 + 53
  // = 281 pixels, plus the frame on both sides.
  int c = 0, larghezza = 2 * g->frameWidth();
  for (int w : twip) {
    const int px = w / kTwipPerPixel;
    g->SetColWidth(c++, px);
    larghezza += px;
  }
  g->SetRowHeight(0, 2 * g->fontMetrics().height() + 6);
  for (int r = 1; r < 5; ++r) g->SetTextMatrix(r, 0, Q(kStati[r - 1]));
  for (int k = 1; k < colonne; ++k) g->SetColAlignment(k, Qt::AlignCenter);
  // Summed after the heading row got its two-line height; earlier, the total would have used the
  // old height.
  int altezza = 2 * g->frameWidth() + g->RowHeight(0);
  for (int r = 1; r < 5; ++r) altezza += g->RowHeight(r);
  g->setFixedSize(larghezza, altezza);
}

}  // namespace

std::optional<int> StatoLimiteConsegnato(const RecordParametriSismiciSito& s) {
  // The record holds the combo box index, counted from 0, while the limit states are counted from
  // 1. A stored 2 (SLV) gives 3; a stored -1, no choice, gives 0 and therefore no value.
  const int i = s.StatoLimiteRiferimento + 1;
  if (i >= 1 && i <= 4) return i;
  return std::nullopt;
}

FRM_PARAMETRISISMICI::FRM_PARAMETRISISMICI(Progetto& p, QWidget* parent)
    : QDialog(parent), p_(p), sito_(p.ParametriSismiciSito) {
  setObjectName("FRM_PARAMETRISISMICI");
  setWindowTitle(Q("Calcolo coefficienti sismici"));
  // Needed before Form_Load, which formats the loaded numbers with it.
  separatore_ = SeparatoreDecimaleUtente();
  // Builds and connects the controls; Form_Load then fills them, so the loaded values pass through
  // the same handlers as typed ones.
  Costruisci();
  Form_Load();
  adjustSize();
  // Fixed after loading, because the size hint depends on the translated captions and the list
  // entries.
  setFixedSize(sizeHint());
  // Centres the window on the parent's screen, or on the primary screen without a parent. The
  // available area leaves out task bars and the like.
  if (QScreen* schermo = parent ? parent->screen() : QApplication::primaryScreen()) {
    const QRect area = schermo->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  ImpostaGuidaF1(this, kGuidaSismica);
}

void FRM_PARAMETRISISMICI::Costruisci() {
  auto* strato = new QVBoxLayout(this);
  strato->setContentsMargins(0, 0, 0, 8);

  // The white banner with the comment box.
  auto* banda = new QWidget(this);
  banda->setObjectName("Picture1");
  banda->setAutoFillBackground(true);
  QPalette pal = banda->palette();
  pal.setColor(QPalette::Window, Qt::white);
  banda->setPalette(pal);
  auto* rigaBanda = new QHBoxLayout(banda);
  auto* icona = new QLabel(banda);
  icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  rigaBanda->addWidget(icona, 0, Qt::AlignTop);
  txtCommenti = new QPlainTextEdit(banda);
  txtCommenti->setObjectName("txtCommenti");
  txtCommenti->setReadOnly(true);
  txtCommenti->setFrameShape(QFrame::NoFrame);
  txtCommenti->setFixedHeight(4 * txtCommenti->fontMetrics().lineSpacing() + 8);
  rigaBanda->addWidget(txtCommenti, 1);
  strato->addWidget(banda);

  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(8, 4, 8, 4);
  strato->addLayout(corpo);

  // General data: the site and the work.
  Label2_panel = Pannello(this, "Label2_panel", "Dati Generali");
  corpo->addWidget(Label2_panel);
  auto* generali = new QHBoxLayout;
  corpo->addLayout(generali);
  auto* localita = new QGroupBox(Q("Località"), this);
  auto* gl = new QGridLayout(localita);
  txtDescrizioneZona = Campo(localita, "txtDescrizioneZona", 220);
  txtLatitudine = Campo(localita, "txtLatitudine", 80);
  txtLongitudine = Campo(localita, "txtLongitudine", 80);
  gl->addWidget(Etichetta(localita, "Indirizzo"), 0, 0);
  gl->addWidget(txtDescrizioneZona, 0, 1, 1, 2);
  gl->addWidget(Etichetta(localita, "Lat. Long."), 1, 0);
  gl->addWidget(txtLatitudine, 1, 1);
  gl->addWidget(txtLongitudine, 1, 2);
  generali->addWidget(localita, 3);
  auto* opera = new QGroupBox(Q("Dati opera"), this);
  auto* go = new QGridLayout(opera);
  CmbTipoStruttura = Elenco(opera, "CmbTipoStruttura");
  CmbClasseDiUso = Elenco(opera, "CmbClasseDiUso");
  txtVitaNominale = Campo(opera, "txtVitaNominale", 50);
  txtVitaRiferimento = Campo(opera, "txtVitaRiferimento", 50);
  go->addWidget(Etichetta(opera, "Tipo opera"), 0, 0);
  go->addWidget(CmbTipoStruttura, 0, 1, 1, 3);
  go->addWidget(Etichetta(opera, "Classe d'uso "), 1, 0);
  go->addWidget(CmbClasseDiUso, 1, 1, 1, 3);
  go->addWidget(Etichetta(opera, "V. Nominale"), 2, 0);
  go->addWidget(txtVitaNominale, 2, 1);
  go->addWidget(Etichetta(opera, "V. Rif."), 2, 2);
  go->addWidget(txtVitaRiferimento, 2, 3);
  generali->addWidget(opera, 2);

  // Reference-site parameters and the categories.
  Label21_panel = Pannello(this, "Label21_panel", "Parametri sismici su sito di riferimento");
  corpo->addWidget(Label21_panel);
  auto* parametri = new QHBoxLayout;
  corpo->addLayout(parametri);
  VSParametriRiferimento = new FlexGrid(this);
  VSParametriRiferimento->setObjectName("VSParametriRiferimento");
  ImpostaGriglia(VSParametriRiferimento, 5, {960, 855, 795, 810, 795});
  VSParametriRiferimento->SetTextMatrix(0, 0, Q("SL"));
  VSParametriRiferimento->SetTextMatrix(0, 1, Q("TR\n[Anni]"));
  VSParametriRiferimento->SetTextMatrix(0, 2, Q("ag\n[m/s²]"));
  VSParametriRiferimento->SetTextMatrix(0, 3, Q("F0\n[-]"));
  VSParametriRiferimento->SetTextMatrix(0, 4, Q("TC*\n[sec]"));
  parametri->addWidget(VSParametriRiferimento, 0, Qt::AlignTop);
  auto* categorie = new QGridLayout;
  ComboBoxZona = Elenco(this, "ComboBoxZona");
  cmbCategoriaSuolo = Elenco(this, "cmbCategoriaSuolo");
  CmbCategoriaTopografica = Elenco(this, "CmbCategoriaTopografica");
  categorie->addWidget(Etichetta(this, "Zona simica"), 0, 0);
  categorie->addWidget(ComboBoxZona, 0, 1);
  categorie->addWidget(Etichetta(this, "Categoria sottosuolo"), 1, 0);
  categorie->addWidget(cmbCategoriaSuolo, 1, 1);
  categorie->addWidget(Etichetta(this, "Categoria topografica"), 2, 0);
  categorie->addWidget(CmbCategoriaTopografica, 2, 1);
  categorie->setRowStretch(3, 1);
  parametri->addLayout(categorie, 1);

  // Kind of work, its panel, the coefficients and the reference limit state.
  Label22_panel = Pannello(this, "Label22_panel", "Coefficienti sismici orizzontali e verticali");
  corpo->addWidget(Label22_panel);
  auto* rigaOpera = new QHBoxLayout;
  CmbOpera = Elenco(this, "CmbOpera");
  rigaOpera->addWidget(Etichetta(this, "Opera"));
  rigaOpera->addWidget(CmbOpera, 1);
  corpo->addLayout(rigaOpera);

  // Holds the panels for walls and for sheet piles in one place; CmbOpera_Click shows one of them
  // or neither.
  PictureTipoOpera = new QWidget(this);
  PictureTipoOpera->setObjectName("PictureTipoOpera");
  auto* posto = new QVBoxLayout(PictureTipoOpera);
  posto->setContentsMargins(0, 0, 0, 0);
  PictureMuri = new QWidget(PictureTipoOpera);
  PictureMuri->setObjectName("PictureMuri");
  auto* lm = new QVBoxLayout(PictureMuri);
  lm->setContentsMargins(0, 0, 0, 0);
  CheckBoxMuriNoSpostamento = new QCheckBox(
      Q("Muri che non  siano in grado di subire spostamenti relativi rispetto al terreno."),
      PictureMuri);
  CheckBoxMuriNoSpostamento->setObjectName("CheckBoxMuriNoSpostamento");
  lm->addWidget(CheckBoxMuriNoSpostamento);
  posto->addWidget(PictureMuri);
  PictureParatie = new QWidget(PictureTipoOpera);
  PictureParatie->setObjectName("PictureParatie");
  auto* lp = new QGridLayout(PictureParatie);
  lp->setContentsMargins(0, 0, 0, 0);
  txtAltezzaParatia = Campo(PictureParatie, "txtAltezzaParatia", 60);
  txtSpostamentoAmmissibile = Campo(PictureParatie, "txtSpostamentoAmmissibile", 60);
  const QString suggerimento = Q("Utile solo ai fini del calcolo di beta dell’azione sismica");
  lp->addWidget(Etichetta(PictureParatie, "Altezza paratia (complessiva)"), 0, 0);
  lp->addWidget(txtAltezzaParatia, 0, 1);
  lp->addWidget(Etichetta(PictureParatie, "[m]"), 0, 2);
  QLabel* etichettaUs = Etichetta(PictureParatie, "Us [Spost. ammissibile]");
  etichettaUs->setToolTip(suggerimento);
  lp->addWidget(etichettaUs, 1, 0);
  lp->addWidget(txtSpostamentoAmmissibile, 1, 1);
  lp->addWidget(Etichetta(PictureParatie, "[m]"), 1, 2);
  LabelAlfa = Etichetta(PictureParatie, "", "LabelAlfa");
  LabelAlfa->setToolTip(suggerimento);
  lp->addWidget(LabelAlfa, 0, 3, 2, 1);
  lp->setColumnStretch(3, 1);
  posto->addWidget(PictureParatie);
  // Both start hidden; the first selection in CmbOpera during loading shows the one that fits.
  PictureMuri->hide();
  PictureParatie->hide();
  // The place keeps the taller panel's height, so that the window does not jump.
  PictureTipoOpera->setFixedHeight(PictureParatie->sizeHint().height());
  corpo->addWidget(PictureTipoOpera);

  VSCoefficientiSismici = new FlexGrid(this);
  VSCoefficientiSismici->setObjectName("VSCoefficientiSismici");
  // The sixth width belongs to the Khi column. It is included in the fixed width set there and
  // taken off again below.
  ImpostaGriglia(VSCoefficientiSismici, 6, {780, 1005, 1005, 1005, 1005, 1005});
  VSCoefficientiSismici->SetTextMatrix(0, 0, Q("SL"));
  VSCoefficientiSismici->SetTextMatrix(0, 1, Q("amax\n[m/s²]"));
  VSCoefficientiSismici->SetTextMatrix(0, 2, Q("β\n[-]"));
  VSCoefficientiSismici->SetTextMatrix(0, 3, Q("khk\n[-]"));
  VSCoefficientiSismici->SetTextMatrix(0, 4, Q("kvk\n[-]"));
  VSCoefficientiSismici->SetTextMatrix(0, 5, Q("Khi\n[-]"));
  // Khi stays hidden (Configura): the grid is as wide as the columns shown.
  VSCoefficientiSismici->setFixedWidth(VSCoefficientiSismici->width() - 1005 / kTwipPerPixel);
  auto* rigaCoefficienti = new QHBoxLayout;
  rigaCoefficienti->addWidget(VSCoefficientiSismici, 0, Qt::AlignTop);
  auto* stato = new QVBoxLayout;
  stato->addWidget(Etichetta(this, "Stato limite di riferimento"));
  CMBStalimiterif = Elenco(this, "CMBStalimiterif");
  stato->addWidget(CMBStalimiterif);
  stato->addStretch(1);
  rigaCoefficienti->addLayout(stato, 1);
  corpo->addLayout(rigaCoefficienti);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->setContentsMargins(8, 4, 8, 0);
  // Takes the member pointer by reference, so the new button ends up in the window's own member.
  auto pulsante = [&](QPushButton*& b, const char* nome, const char* testo) {
    b = new QPushButton(Q(testo), this);
    b->setObjectName(nome);
    // With no auto-default button, Enter in a field does not press one of these, so it cannot
    // close the window by accident.
    b->setAutoDefault(false);
    pulsanti->addWidget(b);
  };
  pulsante(PushBrennikPS, "PushBrennikPS", "Calcolo parametri sismici [Brennik PS...]");
  pulsante(PushImporta, "PushImporta", "Importa da Brennik PS");
  pulsanti->addStretch(1);
  pulsante(PushCalcola, "PushCalcola", "Calcola");
  pulsante(PushOk, "PushOk", "Ok");
  pulsante(PushButton1, "PushButton1", "Annulla");
  strato->addLayout(pulsanti);

  // Comments: fields on focus lost, the displacement field on the pointer, combos and the
  // web button on focus gained, the grids on a press.
  for (QWidget* w : std::initializer_list<QWidget*>{
           txtDescrizioneZona, txtLatitudine, txtLongitudine, txtVitaNominale, txtVitaRiferimento,
           txtAltezzaParatia, txtSpostamentoAmmissibile, cmbCategoriaSuolo, CmbCategoriaTopografica,
           CmbClasseDiUso, CmbTipoStruttura, PushBrennikPS})
    w->installEventFilter(this);
  // Presses on cells arrive at the viewport, whereas the headings are widgets of their own and
  // report through signals. Their section numbers start at 0 for the first data row or column, so
  // 1 is added to reach the grid's numbering.
  for (FlexGrid* g : {VSParametriRiferimento, VSCoefficientiSismici}) {
    g->viewport()->installEventFilter(this);
    connect(g->horizontalHeader(), &QHeaderView::sectionPressed, this, [this, g](int s) {
      MostraCommento(ChiaveCellaSismica(g->objectName().toStdString(), 0, s + 1));
    });
    connect(g->verticalHeader(), &QHeaderView::sectionPressed, this, [this, g](int s) {
      MostraCommento(ChiaveCellaSismica(g->objectName().toStdString(), s + 1, 0));
    });
  }
  // A double click on a row heading makes that limit state the reference: section 2 becomes row 3,
  // which selects entry 2, SLV.
  connect(VSCoefficientiSismici->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int s) { VSCoefficientiSismici_DblClickRiga(s + 1); });
  if (auto* angolo = VSCoefficientiSismici->findChild<QAbstractButton*>())
    angolo->installEventFilter(this);

  // This connection and those that follow exist before the fields are loaded. CaricaDati relies on
  // that: it sets the nominal life and the class of use, but the reference life and the return
  // periods get their values from these handlers.
  connect(txtVitaNominale, &QLineEdit::textChanged, this, [this] { AggiornaVitaRiferimento(); });
  connect(CmbClasseDiUso, &QComboBox::currentIndexChanged, this,
          [this] { AggiornaVitaRiferimento(); });
  connect(CmbTipoStruttura, &QComboBox::currentIndexChanged, this,
          [this] { CmbTipoStruttura_Click(); });
  // Last link of the chain; it also runs when the reference life is typed directly.
  connect(txtVitaRiferimento, &QLineEdit::textChanged, this, [this] { AggiornaPeriodiRitorno(); });
  connect(CmbOpera, &QComboBox::currentIndexChanged, this, [this] { CmbOpera_Click(); });
  connect(txtSpostamentoAmmissibile, &QLineEdit::textChanged, this, [this](const QString& t) {
    // This field goes into the record at every change of its text, while the other text fields
    // wait for SalvaDati. The copy taken first lets SegnaModifica ignore a change that leaves the
    // number the same.
    const RecordParametriSismiciSito prima = sito_;
    sito_.SpostamentoAmmissibile = ValoreNumerico(t.toStdString());
    SegnaModifica(prima);
  });
  connect(ComboBoxZona, &QComboBox::currentIndexChanged, this, [this](int i) {
    const auto& d = DescrizioniZona();
    // The descriptions start with the one for no zone, hence the shift: no selection is -1 and
    // gives text 0, "Zona 3" is entry 2 and gives text 3.
    if (i + 1 >= 0 && i + 1 < static_cast<int>(d.size())) txtCommenti->setPlainText(Q(d[i + 1]));
  });
  connect(CheckBoxMuriNoSpostamento, &QCheckBox::clicked, this,
          [this] { txtCommenti->setPlainText(Q(TestoMuroRigido())); });
  connect(VSParametriRiferimento, &FlexGrid::AfterEdit, this,
          [this](int r, int c) { ZonaDaSlv(r, c); });
  connect(PushBrennikPS, &QPushButton::clicked, this, [this] { PushBrennikPS_Click(); });
  connect(PushImporta, &QPushButton::clicked, this, [this] { PushImporta_Click(); });
  connect(PushCalcola, &QPushButton::clicked, this, [this] { PushCalcola_Click(); });
  connect(PushOk, &QPushButton::clicked, this, [this] { PushOk_Click(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
}

void FRM_PARAMETRISISMICI::Form_Load() {
  TraduciForm(this, true);
  // ZonaDaSlv checks this flag, so filling the grid cannot replace the zone that was stored.
  InCaricamento = true;
  // Zone 0 is valid and means none; anything outside 0 to 4, such as 7, becomes zone 1 and counts
  // as a change of the record.
  if (!(sito_.ZonaSismicaSito >= 0 && sito_.ZonaSismicaSito <= 4)) {
    const RecordParametriSismiciSito prima = sito_;
    sito_.ZonaSismicaSito = 1;
    SegnaModifica(prima);
  }
  Riempi(ComboBoxZona, {"Zona 1", "Zona 2", "Zona 3", "Zona 4"});
  // Zone 0 gives index -1, which leaves the list without a selection.
  ComboBoxZona->setCurrentIndex(static_cast<int>(sito_.ZonaSismicaSito) - 1);
  if (ComboBoxZona->currentIndex() < 0) txtCommenti->setPlainText(Q("Zona simica"));
  Riempi(CMBStalimiterif, {"SLO", "SLD", "SLV", "SLC"});
  // Stored as the plain index, so no shift by one here, unlike the zone above.
  CMBStalimiterif->setCurrentIndex(sito_.StatoLimiteRiferimento);
  // Comes after the zone has been selected, so the window opens with this comment and not with the
  // zone's description.
  MostraCommento("PushBrennikPS");
  Riempi(cmbCategoriaSuolo, {"A", "B", "C", "D", "E", "S1", "S2"});
  Riempi(CmbCategoriaTopografica, {"T1", "T2", "T3", "T4"});
  Riempi(CmbClasseDiUso, {"Classe I", "Classe II", "Classe III", "Classe IV"});
  Riempi(CmbTipoStruttura, {"1 - Opere provvisorie", "2 - Opere ordinarie", "3 - Grandi opere"});
  Riempi(CmbOpera, {"Opere di sostegno", "Stabilità pendii e Fondazioni", "Paratia"});
  CaricaDati();
  AggiornaCoefficienti();
  Configura();
  // The stored coefficients are taken to belong to the stored inputs, so Ok need not calculate
  // again when nothing relevant differs. This must follow CaricaDati, whose handlers can change
  // sito_ themselves, for example when a kind of work of 0 is shown as the first entry and stored
  // as 1.
  calcolati_ = IngressiDi(sito_);
  InCaricamento = false;
}

void FRM_PARAMETRISISMICI::CaricaDati() {
  const auto valore = [&](std::size_t i) {
    // An entry missing from a short or empty list reads as 0, which leads to the defaults below.
    return i < sito_.DatiStruttura.size() ? ValoreNumerico(sito_.DatiStruttura[i]) : 0.0;
  };
  // Missing, zero and negative entries are replaced by 3 here and by 0.25 on the next line.
  // SalvaDati writes both back to the same positions, 1 and 2.
  q_ = valore(1) > 0 ? valore(1) : 3.0;
  t_ = valore(2) > 0 ? valore(2) : 0.25;

  txtDescrizioneZona->setText(Q(sito_.DescrizioneSito));
  txtLatitudine->setText(Q(TestoDoppioRegionale(sito_.LatitudineSito, separatore_)));
  txtLongitudine->setText(Q(TestoDoppioRegionale(sito_.LongitudineSito, separatore_)));
  txtVitaNominale->setText(Q(TestoDoppioRegionale(sito_.VitaNominale, separatore_)));
  // An exact comparison is enough, because SalvaDati stores exactly 1.0 or 0.0.
  CheckBoxMuriNoSpostamento->setChecked(sito_.MuroRigido == 1.0);

  const auto indice = [](int v, int conteggio) {
    // Stored choices count from 1. With 4 entries, 3 selects index 2, 0 (nothing stored yet)
    // selects the first entry, and 7 selects none.
    return v == 0 ? 0 : (v >= 1 && v <= conteggio ? v - 1 : -1);
  };
  CmbClasseDiUso->setCurrentIndex(indice(sito_.ClasseUso, 4));
  // Without this flag, showing the stored kind of work would run CmbTipoStruttura_Click, which
  // replaces the nominal life just loaded with the usual one of that kind.
  BloccaTipoStruttura = true;
  CmbTipoStruttura->setCurrentIndex(indice(sito_.TipoCostruzione, 3));
  BloccaTipoStruttura = false;

  const auto scegli = [](QComboBox* c, const std::string& testo, const char* vuoto) {
    // Categories are found by their exact text, capitals included. An empty text stands for the
    // first category; an unknown one leaves the selection as it was.
    const int i = c->findText(Q(testo.empty() ? std::string(vuoto) : testo),
                              Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) c->setCurrentIndex(i);
  };
  scegli(cmbCategoriaSuolo, sito_.CategoriaSottosuolo, "A");
  scegli(CmbCategoriaTopografica, sito_.CategoriaTopografica, "T1");

  // Fills columns 2 to 4 only. Column 1, the return period, is derived from the reference life and
  // not loaded from the record.
  for (int i = 1; i <= 4; ++i) {
    const RecordStatoLimite& sl = sito_.StatiLimite[i];
    VSParametriRiferimento->SetTextMatrix(i, 2,
                                          Q(FormatoNumero(sl.StatiLimiteAg, "0.00", separatore_)));
    VSParametriRiferimento->SetTextMatrix(i, 3,
                                          Q(FormatoNumero(sl.StatiLimiteF0, "0.00", separatore_)));
    VSParametriRiferimento->SetTextMatrix(i, 4,
                                          Q(FormatoNumero(sl.StatiLimiteTc, "0.00", separatore_)));
  }
  // Selecting the entry also shows its panel, through CmbOpera_Click.
  CmbOpera->setCurrentIndex(indice(sito_.TipoOperaSismica, 3));
  txtAltezzaParatia->setText(Q(FormatoNumero(sito_.AltezzaParatia, "0.00", separatore_)));
  txtSpostamentoAmmissibile->setText(
      Q(FormatoNumero(sito_.SpostamentoAmmissibile, "0.00", separatore_)));
}

void FRM_PARAMETRISISMICI::SalvaDati() {
  // One copy for the whole transfer, so many changed fields are judged in a single comparison at
  // the end.
  const RecordParametriSismiciSito prima = sito_;
  // Positions 1 and 2 are the ones CaricaDati reads. The numbers are written with TestoDoppio and
  // not in the regional form used for the fields.
  sito_.DatiStruttura = {"0", TestoDoppio(q_), TestoDoppio(t_), "0", "0"};
  // An empty selection is -1 and is stored as 0, "no zone". Class of use, kind of construction and
  // kind of work below follow the same rule.
  sito_.ZonaSismicaSito = ComboBoxZona->currentIndex() + 1;
  sito_.DescrizioneSito = txtDescrizioneZona->text().toStdString();
  sito_.LongitudineSito = ValoreNumerico(txtLongitudine->text().toStdString());
  sito_.LatitudineSito = ValoreNumerico(txtLatitudine->text().toStdString());
  sito_.VitaNominale = ValoreNumerico(txtVitaNominale->text().toStdString());
  sito_.VitaRiferimento = ValoreNumerico(txtVitaRiferimento->text().toStdString());
  // Stored without the shift by one; StatoLimiteConsegnato adds it when the value is handed on.
  sito_.StatoLimiteRiferimento = static_cast<int16_t>(CMBStalimiterif->currentIndex());
  for (int i = 1; i <= 4; ++i) {
    RecordStatoLimite& sl = sito_.StatiLimite[i];
    // Reads the text of the cell, so the record takes the number as it is shown or typed. Columns
    // count from 1, after the headings.
    const auto cella = [&](int c) {
      return ValoreNumerico(VSParametriRiferimento->TextMatrix(i, c).toStdString());
    };
    sl.StatiLimiteTR = cella(1);
    sl.StatiLimiteAg = cella(2);
    sl.StatiLimiteF0 = cella(3);
    sl.StatiLimiteTc = cella(4);
  }
  // The categories are stored as text, which is why their entries must not be translated.
  sito_.CategoriaSottosuolo = cmbCategoriaSuolo->currentText().toStdString();
  sito_.CategoriaTopografica = CmbCategoriaTopografica->currentText().toStdString();
  sito_.ClasseUso = static_cast<int16_t>(CmbClasseDiUso->currentIndex() + 1);
  sito_.TipoCostruzione = static_cast<int16_t>(CmbTipoStruttura->currentIndex() + 1);
  sito_.TipoOperaSismica = static_cast<int16_t>(CmbOpera->currentIndex() + 1);
  sito_.AltezzaParatia = ValoreNumerico(txtAltezzaParatia->text().toStdString());
  sito_.SpostamentoAmmissibile = ValoreNumerico(txtSpostamentoAmmissibile->text().toStdString());
  sito_.MuroRigido = CheckBoxMuriNoSpostamento->isChecked() ? 1.0 : 0.0;
  SegnaModifica(prima);
}

void FRM_PARAMETRISISMICI::AggiornaCoefficienti() {
  LabelAlfa->setText(
      Q(TestoLingua(17070, "Coefficiente deformabilità") + "  Alfa=" +
        TestoDoppioRegionale(ArrotondaPari(sito_.StatiLimite[0].StatiLimiteAlfa, 2), separatore_)));
  for (int i = 1; i <= 4; ++i) {
    const RecordStatoLimite& sl = sito_.StatiLimite[i];
    // The order must match the headings set in Costruisci: amax, β, khk, kvk, Khi. The format
    // writes one to four decimals, so 2 appears with one decimal and 0.1234 with four.
    const double v[] = {sl.StatiLimiteAmax, sl.StatiLimiteBeta, sl.StatiLimiteKh, sl.StatiLimiteKv,
                        sl.StatiLimiteKhi};
    for (int c = 1; c <= 5; ++c)
      VSCoefficientiSismici->SetTextMatrix(i, c, Q(FormatoNumero(v[c - 1], "0.0###", separatore_)));
  }
}

// The grid counts Khi as column 5 including the heading column, Qt's own method counts without it,
// hence 5 - 1. The column is hidden but still gets its values.
void FRM_PARAMETRISISMICI::Configura() { VSCoefficientiSismici->setColumnHidden(5 - 1, true); }

void FRM_PARAMETRISISMICI::AggiornaVitaRiferimento() {
  // Works from the controls and not from sito_, so the result follows the typing before anything
  // is saved. A list without a selection passes 0.
  const VitaRiferimento v = CalcolaVitaRiferimento(
      CmbClasseDiUso->currentIndex() + 1, ValoreNumerico(txtVitaNominale->text().toStdString()),
      CmbTipoStruttura->currentIndex() + 1);
  // The calculation has chosen the nominal life of the kind of work in place of the typed one. The
  // field must show that value, and the run caused by the new text then writes the reference life.
  if (v.vnDelTipo) {
    txtVitaNominale->setText(Q(FormatoNumero(v.vn, "0", separatore_)));
    return;  // the new text runs this again
  }
  // Whole years, halves away from zero.
  txtVitaRiferimento->setText(Q(TestoDoppioRegionale(std::round(v.vr), separatore_)));
}

void FRM_PARAMETRISISMICI::AggiornaPeriodiRitorno() {
  // Read from the field, so the periods follow the rounded years shown there or a value typed by
  // hand.
  const double vr = ValoreNumerico(txtVitaRiferimento->text().toStdString());
  for (int i = 1; i <= 4; ++i)
    VSParametriRiferimento->SetTextMatrix(
        i, 1, Q(FormatoNumero(CalcolaPeriodoRitorno(i, vr), "0.00", separatore_)));
}

void FRM_PARAMETRISISMICI::CmbTipoStruttura_Click() {
  if (BloccaTipoStruttura) return;
  // A newly chosen kind of work brings its own nominal life and replaces the typed one.
  txtVitaNominale->setText(
      Q(FormatoNumero(VitaNominaleTipo(CmbTipoStruttura->currentIndex() + 1), "0", separatore_)));
  // Needed for the case where the text stays the same: if the field already shows the kind's
  // value, setText emits no change and the reference life would not be updated.
  AggiornaVitaRiferimento();
}

void FRM_PARAMETRISISMICI::CmbOpera_Click() {
  const RecordParametriSismiciSito prima = sito_;
  const int i = CmbOpera->currentIndex();
  // Goes into the record at once and not just with SalvaDati. The first entry is stored as 1, no
  // selection as 0.
  sito_.TipoOperaSismica = static_cast<int16_t>(i + 1);
  SegnaModifica(prima);
  // Both panels are hidden first, so the one of the previous choice cannot stay. Entry 0 then
  // shows the wall panel, entry 2 the sheet-pile panel, and entry 1 neither.
  PictureMuri->hide();
  PictureParatie->hide();
  Configura();
  if (i == 0) PictureMuri->show();
  if (i == 2) PictureParatie->show();
}

void FRM_PARAMETRISISMICI::ZonaDaSlv(int riga, int colonna) {
  // Row 3, column 2 is the ag of SLV; edits of other cells do not touch the zone.
  if (InCaricamento || riga != 3 || colonna != 2) return;
  // The zone is derived when the cell's return period reads exactly 475. It is parsed from the
  // displayed text, so a shown "475" with zero decimals compares equal.
  if (ValoreNumerico(VSParametriRiferimento->TextMatrix(3, 1).toStdString()) != 475.0) return;
  const double x =
      ValoreNumerico(VSParametriRiferimento->TextMatrix(3, 2).toStdString()) / kGCoefficienti;
  // Zones count from 1 and entries from 0. Selecting the entry also puts the zone's description
  // into the comment box.
  ComboBoxZona->setCurrentIndex(IndividuaZona(static_cast<float>(x)) - 1);
}

void FRM_PARAMETRISISMICI::VSCoefficientiSismici_DblClickRiga(int riga) {
  // Rows 1 to 4 select entries 0 to 3. Row 0 comes from a double click on the grid's corner and
  // gives -1, which removes the choice of a reference state.
  if (riga >= 0 && riga <= 4) CMBStalimiterif->setCurrentIndex(riga - 1);
}

void FRM_PARAMETRISISMICI::MostraCommento(const std::string& chiave) {
  // The host is looked up for the one key whose text names it. A key without a text leaves the
  // current comment in place.
  const std::string host = chiave == "PushBrennikPS"
                               ? IndirizzoWebProduttore(statoShell().NomeAppRegistro)
                               : std::string();
  if (const std::optional<std::string> t = TestoCommentoSismico(chiave, host))
    txtCommenti->setPlainText(Q(*t));
}

// Gathers the inputs that decide whether stored coefficients are still valid. If the calculation
// comes to depend on another field, that field must be added here, or Ok would keep results of the
// old value. Fields left out, such as the address or the nominal life, can change without a new
// calculation.
FRM_PARAMETRISISMICI::Ingressi FRM_PARAMETRISISMICI::IngressiDi(
    const RecordParametriSismiciSito& s) const {
  Ingressi i;
  i.suolo = s.CategoriaSottosuolo;
  i.topo = s.CategoriaTopografica;
  i.tipo = s.TipoOperaSismica;
  i.rigido = s.MuroRigido;
  i.h = s.AltezzaParatia;
  i.us = s.SpostamentoAmmissibile;
  for (int k = 1; k <= 4; ++k) {
    i.ag[k] = s.StatiLimite[k].StatiLimiteAg;
    i.f0[k] = s.StatiLimite[k].StatiLimiteF0;
  }
  return i;
}

void FRM_PARAMETRISISMICI::SegnaModifica(const RecordParametriSismiciSito& prima) {
  // Equal records count as unchanged, so callers may call this after any step. A real change marks
  // the project at once, while the undo state waits for Chiusura.
  if (prima == sito_) return;
  modificato_ = true;
  p_.ProgettoModificato = kVero;
}

void FRM_PARAMETRISISMICI::PushCalcola_Click() {
  // The callback is optional. Calling an empty std::function throws, so its presence is tested
  // first.
  if (Occupato && Occupato()) return;
  SalvaDati();
  // Taken after SalvaDati, which has already judged the input changes; this comparison covers the
  // calculated values.
  const RecordParametriSismiciSito prima = sito_;
  CalcolaCoefficientiSismici(sito_);
  SegnaModifica(prima);
  // Must follow the calculation, so that Ok finds these inputs already dealt with.
  calcolati_ = IngressiDi(sito_);
  AggiornaCoefficienti();
}

void FRM_PARAMETRISISMICI::PushOk_Click() {
  if (Occupato && Occupato()) return;
  // Comes before the comparison below, which would otherwise miss edits still held by the
  // controls.
  SalvaDati();
  // The openers hand the stored coefficients to the analysis: they must belong to these inputs.
  if (!(IngressiDi(sito_) == calcolati_)) {
    const RecordParametriSismiciSito prima = sito_;
    CalcolaCoefficientiSismici(sito_);
    SegnaModifica(prima);
    calcolati_ = IngressiDi(sito_);
  }
  AggiornaCoefficienti();
  accept();
}

// Puts nothing back in sito_. Closing still goes through done, so changes already made get their
// undo state as they do with Ok.
void FRM_PARAMETRISISMICI::PushButton1_Click() { reject(); }

void FRM_PARAMETRISISMICI::PushImporta_Click() {
  if (Occupato && Occupato()) return;
  RichiestaDialogoFile r;
  r.filtro = "Report parametri sismici (*.txt)|*.txt";
  const std::string percorso = ApriFileDialogo(this, r);
  // A cancelled dialog and a missing file both end here, without a message.
  if (percorso.empty() || EsisteFile(percorso) != kVero) return;
  // The report is read into a copy, so a failed import leaves sito_ as it was. Starting from the
  // current record means that fields the import does not set keep their values.
  RecordParametriSismiciSito letto = sito_;
  std::string errore;
  if (!ImportaReportSismico(percorso, letto, errore)) {
    MostraMessaggio(errore, {}, TipoMessaggio::Errore);
    return;
  }
  VSParametriRiferimento->ClearRange(1, 1, 4, 4);
  // The old coefficients do not belong to the imported data. CaricaDati does not fill this grid,
  // so it stays blank until the next calculation.
  VSCoefficientiSismici->ClearRange(1, 1, 4, 5);
  // The other fields show their first entries again without their change handling, so the
  // kind of work, the zone and the reference state keep what the record holds.
  for (QComboBox* c :
       {cmbCategoriaSuolo, CmbCategoriaTopografica, CmbClasseDiUso, CmbTipoStruttura}) {
    const QSignalBlocker blocco(c);
    c->setCurrentIndex(0);
  }
  const RecordParametriSismiciSito prima = sito_;
  // After the move letto is no longer used. calcolati_ is left as it was, so Ok calculates again
  // when the imported inputs differ from it.
  sito_ = std::move(letto);
  SegnaModifica(prima);
  CaricaDati();
}

void FRM_PARAMETRISISMICI::PushBrennikPS_Click() {
  const std::string host = IndirizzoWebProduttore(statoShell().NomeAppRegistro);
  // Without a host there is no page to build an address for, so the user is told and nothing is
  // opened.
  if (host.empty()) {
    MostraMessaggio(TestoLingua(kTestoIndirizzoMancante, "Nessun indirizzo web impostato."), {},
                    TipoMessaggio::Informazione);
    return;
  }
  // Strict parsing rejects a malformed address, where the tolerant mode would try to repair it.
  ApriIndirizzoWeb(QUrl(Q(IndirizzoPaginaParametriSismici(host, sito_)), QUrl::StrictMode));
}

bool FRM_PARAMETRISISMICI::eventFilter(QObject* o, QEvent* e) {
  // The object name doubles as the key of the comment, so renaming a control also cuts it off from
  // its text.
  const std::string nome = o->objectName().toStdString();
  switch (e->type()) {
    case QEvent::FocusOut:
      // The displacement field is left out because its comment appears when the pointer enters it,
      // in the Enter case below.
      if (qobject_cast<QLineEdit*>(o) && o != txtSpostamentoAmmissibile) MostraCommento(nome);
      break;
    case QEvent::FocusIn:
      if (qobject_cast<QComboBox*>(o) || o == PushBrennikPS) MostraCommento(nome);
      break;
    case QEvent::Enter:
      if (o == txtSpostamentoAmmissibile) MostraCommento(nome);
      break;
    case QEvent::MouseButtonPress:
      for (FlexGrid* g : {VSParametriRiferimento, VSCoefficientiSismici})
        if (o == g->viewport()) {
          // The position is relative to the viewport, which is what indexAt expects.
          const QPoint punto = static_cast<QMouseEvent*>(e)->position().toPoint();
          const QModelIndex i = g->indexAt(punto);
          // A press beside the cells gives no valid index and changes nothing. The model counts
          // rows and columns without the headings, hence the added 1.
          if (i.isValid())
            MostraCommento(
                ChiaveCellaSismica(g->objectName().toStdString(), i.row() + 1, i.column() + 1));
        }
      break;
    case QEvent::MouseButtonDblClick:
      // The corner button is recognised by its parent, the coefficient grid.
      if (qobject_cast<QAbstractButton*>(o) && o->parent() == VSCoefficientiSismici)
        VSCoefficientiSismici_DblClickRiga(0);
      break;
    default:
      break;
  }
  // Events are observed and passed on, so the controls keep their normal behaviour.
  return QDialog::eventFilter(o, e);
}

void FRM_PARAMETRISISMICI::Chiusura() {
  // Closing by the title bar can come here twice, because QDialog's closeEvent calls reject and
  // that calls done. The flag keeps it to a single undo state.
  if (chiuso_) return;
  chiuso_ = true;
  // One undo step for everything the window changed.
  if (modificato_) SalvaStatoAnnulla();
}

void FRM_PARAMETRISISMICI::closeEvent(QCloseEvent* e) {
  Chiusura();
  QDialog::closeEvent(e);
}

// accept and reject both end in done, so Ok and Annulla need no call of their own.
void FRM_PARAMETRISISMICI::done(int r) {
  Chiusura();
  QDialog::done(r);
}

FRM_PARAMETRISISMICI* MostraParametriSismici(QWidget* genitore, bool modale,
                                             std::function<bool()> occupato) {
  Progetto& p = progetto();
  if (modale) {
    // The modal window lives on the stack and is gone when exec returns, so there is no pointer to
    // hand out.
    FRM_PARAMETRISISMICI f(p, genitore);
    f.Occupato = std::move(occupato);
    f.exec();
    return nullptr;
  }
  // The modeless window deletes itself on closing; the returned pointer is valid until then and
  // the caller must not delete it afterwards.
  auto* f = new FRM_PARAMETRISISMICI(p, genitore);
  f->setAttribute(Qt::WA_DeleteOnClose, true);
  // Set after construction, so the callback is available to the buttons but not while the window
  // loads.
  f->Occupato = std::move(occupato);
  f->show();
  return f;
}

}  // namespace vardo

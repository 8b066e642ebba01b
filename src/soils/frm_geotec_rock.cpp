/*
 * Lets the user edit rock layers in a grid whose row numbers double as indices into a snapshot, a
 * list of row records. Deleting, inserting and pasting a layer read the grid with Griglia, change
 * the snapshot and redraw it with MostraGriglia, while a colour, a table choice or pasted text
 * goes straight into the cells. The project is read in Form_Load and handed to SalvaDatiRoccia
 * when OK has passed its checks, so edits live in the grid until then. Keys, mouse and drops reach
 * these operations through eventFilter.
 */
#include "soils/frm_geotec_rock.h"

#include <cmath>

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/immagine_file.h"
#include "platform/scelta_colore.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "soils/frm_tablerock.h"
#include "soils/pannello_retini.h"

namespace vardo {
namespace {

constexpr int kArgomentoGuida = 2011;

// The function-local static is built on first use and shared by all windows of this class. While
// it is empty, the Hoek-Brown table runs its own modal loop.
std::function<void(FRM_TableRock&)>& MostraTabella() {
  static std::function<void(FRM_TableRock&)> f;
  return f;
}

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Red sits in the low byte and blue in the third. With red 255, green 128 and blue 0, ARgb gives
// 255 + 256 * 128 = 33023, and DaRgb splits that number back into the same three parts.
QColor DaRgb(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t ARgb(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

// The panel is told which columns of this grid hold the swatch, the description and the texture
// path, so these must stay the same constants the grid code uses.
OpzioniPannelloRetini OpzioniRoccia() {
  OpzioniPannelloRetini o;
  o.SchedaIniziale = 3;
  o.ColonnaCampione = kRocCampione;
  o.ColonnaDescrizione = kRocDescrizione;
  o.ColonnaPercorso = kRocTexture;
  return o;
}

}  // namespace

// Set it before the table button is pressed, as the hook is looked up at each press. Passing an
// empty function brings back the modal loop.
void FRM_GEOTEC_ROCK::ImpostaMostraTabellaRoccia(std::function<void(FRM_TableRock&)> mostra) {
  MostraTabella() = std::move(mostra);
}

FRM_GEOTEC_ROCK::FRM_GEOTEC_ROCK(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setProperty(kProprietaIdTesto, 474);

  Fg2 = new FlexGrid(this);
  Retini = new PannelloRetini(OpzioniRoccia(), this);
  Command2 = new QPushButton(this);
  Commandg3 = new QPushButton(this);
  Commandg4 = new QPushButton(this);
  Commandg3->setDefault(true);
  Command2->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  pulsanti->addWidget(Commandg3);
  pulsanti->addWidget(Commandg4);
  pulsanti->addWidget(Command2);
  auto* sinistra = new QVBoxLayout;
  sinistra->addWidget(Fg2, 1);
  sinistra->addLayout(pulsanti);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(sinistra, 1);
  layout->addWidget(Retini);

  connect(Commandg3, &QPushButton::clicked, this, &FRM_GEOTEC_ROCK::Commandg3_Click);
  connect(Commandg4, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command2, &QPushButton::clicked, this,
          [this] { MostraGuida(this, kArgomentoGuida, {}); });
  ImpostaGuidaF1(this, kArgomentoGuida);
  connect(Fg2, &FlexGrid::CellButtonClick, this, &FRM_GEOTEC_ROCK::Fg2_CellButtonClick);

  // A double click opens the row menu, so cells are edited by typing.
  Fg2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Both objects need the filter: key presses go to the grid itself, while mouse and drag events
  // arrive at its viewport. eventFilter tells them apart by the object.
  Fg2->installEventFilter(this);
  Fg2->viewport()->installEventFilter(this);
  Fg2->viewport()->setAcceptDrops(true);

  mnuriempimenti = new QMenu(T(1070, "Menu"), this);
  // Adds one menu entry tied to a member function and returns the action, so that the caller can
  // give it an object name.
  auto voce = [this](int id, const char* testo, const QKeySequence& tasto,
                     void (FRM_GEOTEC_ROCK::*f)()) {
    QAction* a = mnuriempimenti->addAction(T(id, testo));
    a->setProperty(kProprietaIdTesto, id);
    // With the widget context set below, the key shown in the menu does not act on the whole
    // window. A key changed here must therefore be changed in eventFilter too.
    if (!tasto.isEmpty()) a->setShortcut(tasto);
    a->setShortcutContext(Qt::WidgetShortcut);  // the grid's key handler acts on the keys
    connect(a, &QAction::triggered, this, f);
    return a;
  };
  auto separatore = [this] { mnuriempimenti->addSeparator()->setProperty(kProprietaIdTesto, 920); };
  voce(907, "Colore strato", {}, &FRM_GEOTEC_ROCK::mnucolore_Click)->setObjectName("mnucolore");
  separatore();
  voce(225, "Copia stratigrafia", {}, &FRM_GEOTEC_ROCK::mnucopia_Click)->setObjectName("mnucopia");
  voce(226, "Incolla ", {}, &FRM_GEOTEC_ROCK::mnupaste_Click)->setObjectName("mnupaste");
  separatore();
  voce(909, "Copia strato", QKeySequence(Qt::CTRL | Qt::Key_C),
       &FRM_GEOTEC_ROCK::mnucopiastrato_Click)
      ->setObjectName("mnucopiastrato");
  voce(910, "Incolla strato", QKeySequence(Qt::CTRL | Qt::Key_V),
       &FRM_GEOTEC_ROCK::mnuincolla_Click)
      ->setObjectName("mnuincolla");
  voce(912, "Cancella strato", QKeySequence(Qt::CTRL | Qt::Key_L), &FRM_GEOTEC_ROCK::Cancellastrato)
      ->setObjectName("mnudeletelayer");
  voce(913, "Inserisci strato", QKeySequence(Qt::CTRL | Qt::Key_I), &FRM_GEOTEC_ROCK::InsStrato)
      ->setObjectName("mnuinserisci");

  // Runs last because it fills and measures the grid and captions the buttons created above.
  Form_Load();
}

int FRM_GEOTEC_ROCK::Pixel(int twips) const {
  // There are 1440 twips to the inch, so at 96 dpi a width of 870 twips gives 870 * 96 / 1440 = 58
  // pixels.
  return static_cast<int>(std::lround(twips * Fg2->logicalDpiX() / 1440.0));
}

// ---- opening -------------------------------------------------------------------------------

void FRM_GEOTEC_ROCK::Form_Load() {
  TraduciForm(this, true);
  setWindowTitle(T(474, "Stratigrafia"));
  // The buttons were given no text id, so their captions are set here one by one.
  Commandg3->setText(T(534, "OK"));
  Commandg4->setText(T(533, "&Annulla"));
  Command2->setText(T(320, "Guida"));

  // Row 0 and column 0 are headings, so layers start at row 1 and fields at column 1. The
  // underlying table items do not count the headings, hence the r - 1 and c - 1 wherever an item
  // is fetched.
  Fg2->SetFixedRows(1);
  Fg2->SetFixedCols(1);
  Fg2->SetCols(kColonneGrigliaRoccia);
  for (int c = 1; c < kColonneGrigliaRoccia; ++c) {
    Fg2->SetColAlignment(c, Qt::AlignCenter);
    Fg2->SetColCursor(c, c == kRocTabella || c == kRocCampione ? Qt::ArrowCursor : Qt::IBeamCursor);
  }
  // Presses on the buttons of these two columns arrive in Fg2_CellButtonClick, which tells them
  // apart by column.
  Fg2->SetColButton(kRocTabella, true);
  Fg2->SetColButton(kRocCampione, true);
  Fg2->setWordWrap(true);
  ImpostaIntestazioni();
  MostraGriglia(CaricaGrigliaRoccia(p_, kRigheScortaRoccia, SeparatoreDecimaleUtente()));

  // The minimum width adds up the columns, both frame edges and the vertical scroll bar, so the
  // columns fit without sideways scrolling. It has to follow ImpostaIntestazioni, which sets the
  // column widths.
  int larghezza =
      Fg2->ColWidth(0) + 2 * Fg2->frameWidth() + Fg2->verticalScrollBar()->sizeHint().width();
  for (int c = 1; c < kColonneGrigliaRoccia; ++c) larghezza += Fg2->ColWidth(c);
  Fg2->setMinimumWidth(larghezza);
  // Room for the tall heading row and eight rows of default height.
  Fg2->setMinimumHeight(Fg2->RowHeight(0) + 8 * Fg2->verticalHeader()->defaultSectionSize());
  resize(sizeHint());
}

void FRM_GEOTEC_ROCK::ImpostaIntestazioni() {
  // The unit labels are shared: each header wraps a copy of its own.
  auto unita = [](std::string u) { return "\r\n" + RacchiudiInParentesi(u, "("); };
  struct Colonna {
    int twips;
    QString titolo;
  };
  // An entry's position is its column number, so the order must follow the kRoc constants: entry 3
  // is the table button and entry 8 the swatch.
  const Colonna colonne[kColonneGrigliaRoccia] = {
      {150, {}},
      {360, QStringLiteral("Nr.")},
      {870, T(476, "Peso di volume") + Q(unita(EtichettaPesi()))},
      {915, T(1064, "Tabella")},
      {675, QStringLiteral("A")},
      {615, QStringLiteral("B")},
      {765, QStringLiteral("T")},
      {1065, T(1063, "Resistenza a compressione") + Q(unita(EtichettaPressioni()))},
      {960, T(481, "Colore")},
      {1515, T(581, "Descrizione")},
      {180, {}},
  };
  // A column is at least as wide as the longest word of its caption, so wrapping never cuts one.
  const QFontMetrics metriche(Fg2->horizontalHeader()->font());
  for (int c = 0; c < kColonneGrigliaRoccia; ++c) {
    Fg2->SetTextMatrix(0, c, colonne[c].titolo);
    // The nominal width is a lower bound. At 96 dpi 1065 twips are 71 pixels, but a caption word
    // 80 pixels wide raises the column to 80 + 12 = 92.
    int larghezza = Pixel(colonne[c].twips);
    // Splitting on white space also cuts at the line break before the unit, so the unit is
    // measured as a word of its own. An untitled column yields one empty word and still gets the
    // 12-pixel margin.
    for (const QString& parola :
         QString(colonne[c].titolo).split(QRegularExpression(QStringLiteral("\\s+"))))
      larghezza = std::max(larghezza, metriche.horizontalAdvance(parola) + 12);
    Fg2->SetColWidth(c, larghezza);
  }
  // The captions are longer than the widths: they wrap within the tall heading row.
  Fg2->SetRowHeight(0, 4 * Fg2->verticalHeader()->defaultSectionSize());
  Fg2->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  Fg2->horizontalHeader()->setTextElideMode(Qt::ElideNone);
}

// ---- the grid and its snapshot -------------------------------------------------------------

GrigliaRoccia FRM_GEOTEC_ROCK::Griglia() const {
  // Entry 0 stands for the heading row and keeps its default values, which makes snapshot index
  // and grid row the same number. The lower bound of 1 keeps that entry even when the grid has no
  // rows.
  GrigliaRoccia g(static_cast<std::size_t>(std::max(1, Fg2->Rows())));
  for (int r = 1; r < Fg2->Rows(); ++r) {
    RigaGrigliaRoccia& riga = g[static_cast<std::size_t>(r)];
    for (int c = 0; c < kColonneGrigliaRoccia; ++c)
      riga.Testi[static_cast<std::size_t>(c)] = Fg2->TextMatrix(r, c).toStdString();
    // A swatch cell with no colour of its own counts as white.
    const QColor colore = Fg2->CellBackColor(r, kRocCampione);
    riga.ColoreSfondo = colore.isValid() ? ARgb(colore) : 0xFFFFFF;
    // The origin number is cell data rather than visible text. MostraGriglia writes it back, so it
    // survives the trip through a snapshot.
    riga.StratoOrigine = static_cast<int16_t>(Fg2->CellData(r, kRocNumero).toInt());
  }
  return g;
}

void FRM_GEOTEC_ROCK::MostraGriglia(const GrigliaRoccia& g) {
  // At least the heading and one layer row are kept. A snapshot of size 1 therefore gives two
  // rows, and row 1 is drawn from a default record.
  const int righe = std::max<int>(2, static_cast<int>(g.size()));
  if (Fg2->Rows() != righe) Fg2->SetRows(righe);
  for (int r = 1; r < righe; ++r) {
    const RigaGrigliaRoccia riga =
        r < static_cast<int>(g.size()) ? g[static_cast<std::size_t>(r)] : RigaGrigliaRoccia{};
    // Column 0 is read by Griglia but not written here.
    for (int c = 1; c < kColonneGrigliaRoccia; ++c)
      Fg2->SetTextMatrix(r, c, Q(riga.Testi[static_cast<std::size_t>(c)]));
    Fg2->SetCellData(r, kRocNumero, riga.StratoOrigine);
    MostraCampione(r, riga);
    // Since any key starts editing, these two cells would accept typed text if the flag stayed on.
    // It is cleared at each redraw, and the null check covers cells that have no item.
    for (int c : {kRocTabella, kRocCampione})
      if (QTableWidgetItem* it = Fg2->item(r - 1, c - 1))
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  }
}

// The texture picture when its file can be read, else the colour; the swatch's text says when
// the layer names a texture whose file is missing.
void FRM_GEOTEC_ROCK::MostraCampione(int r, const RigaGrigliaRoccia& riga) {
  // The colour is set even when a picture follows, so it is there to be seen if the file cannot be
  // read.
  Fg2->SetCellBackColor(r, kRocCampione, DaRgb(riga.ColoreSfondo));
  const QString file = Q(riga.Testi[kRocTexture]).trimmed();
  const QImage figura = file.isEmpty() ? QImage() : CaricaImmagineFile(file.toStdString());
  // An empty pixmap removes the picture that an earlier layer may have left in this cell after
  // rows have moved.
  Fg2->SetCellPicture(r, kRocCampione, figura.isNull() ? QPixmap() : QPixmap::fromImage(figura));
  if (QTableWidgetItem* it = Fg2->item(r - 1, kRocCampione - 1)) it->setToolTip(file);
}

// ---- saving --------------------------------------------------------------------------------

void FRM_GEOTEC_ROCK::Commandg3_Click() {
  // One snapshot serves the check, the question and the storing, so all three see the same data.
  // The window closes when none of them has stopped the sequence.
  const GrigliaRoccia g = Griglia();
  // The result is used directly as a grid row, because entry 0 is the heading. The cursor goes to
  // the unit weight of that row, whichever value was rejected.
  if (const int errata = RigaRocciaNonValida(g); errata > 0) {
    MostraMessaggio(TestoLingua(kTestoRocciaNonValida, "Dati della roccia non validi."),
                    kNomeApplicazione);
    Fg2->SetRow(errata);
    Fg2->SetCol(kRocPeso);
    return;
  }
  if (!ConfermaDatiOltreFine(*Fg2, ContaStratiRoccia(g), kRocNumero, kRocTexture)) return;
  // Any result other than 0 leaves the window open with the edits still in the grid.
  if (SalvaDatiRoccia(p_, g) != 0) return;
  accept();
}

// ---- cell buttons, colours and drops -------------------------------------------------------

void FRM_GEOTEC_ROCK::Fg2_CellButtonClick(int riga, int colonna) {
  if (riga < 1 || riga >= Fg2->Rows()) return;
  if (colonna == kRocCampione) {
    ColoreRiga(riga);
    return;
  }
  if (colonna != kRocTabella) return;
  FRM_TableRock tabella(this);
  if (MostraTabella())
    MostraTabella()(tabella);
  else
    tabella.exec();
  std::vector<std::string>& scelta = tabella.SceltaTabellaRoccia;
  // Entries 1, 2 and 3 go to A, B and T, and entry 0 is not used here. With fewer than four
  // entries the row keeps its constants.
  if (scelta.size() > 3) {
    Fg2->SetTextMatrix(riga, kRocA, Q(scelta[1]));
    Fg2->SetTextMatrix(riga, kRocB, Q(scelta[2]));
    Fg2->SetTextMatrix(riga, kRocT, Q(scelta[3]));
  }
  scelta.clear();
}

// A chosen colour replaces the picture, so the layer is stored with it; a cancel changes nothing.
void FRM_GEOTEC_ROCK::ColoreRiga(int riga) {
  const std::optional<QColor> c = SceltaColore(this, coloreScelto_);
  if (!c) return;
  // Remembered for the life of the window, so the next pick starts from this colour, whichever row
  // it is for.
  coloreScelto_ = *c;
  // The menu passes the selected row unchecked, so the range is tested here for both callers.
  if (riga < 1 || riga >= Fg2->Rows()) return;
  Fg2->SetCellPicture(riga, kRocCampione, QPixmap());
  Fg2->SetCellBackColor(riga, kRocCampione, *c);
  Fg2->SetTextMatrix(riga, kRocCampione, QString());
  Fg2->SetTextMatrix(riga, kRocTexture, QString());
}

// One row is coloured, the one in row2, even when the selection spans several.
void FRM_GEOTEC_ROCK::mnucolore_Click() { ColoreRiga(Fg2->Selection().row2); }

bool FRM_GEOTEC_ROCK::Fg2_DragDrop(int riga, const QMimeData& dati) {
  return Retini->RilasciaSuGriglia(*Fg2, riga, dati);
}

// ---- events --------------------------------------------------------------------------------

void FRM_GEOTEC_ROCK::MostraMenu() { mnuriempimenti->popup(QCursor::pos()); }

// Returning true ends the event here. The copy key is thus caught before the table's own copy of
// cell text can act on it.
bool FRM_GEOTEC_ROCK::eventFilter(QObject* o, QEvent* e) {
  if (o == Fg2 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Delete) {
      Cancellastrato();
      return true;
    }
    // The modifiers must be Control alone: Ctrl+Shift+C falls through to the grid. Delete, tested
    // above, works with any modifiers.
    if (k->modifiers() == Qt::ControlModifier) {
      switch (k->key()) {
        case Qt::Key_C:
          mnucopiastrato_Click();
          return true;
        case Qt::Key_V:
          mnuincolla_Click();
          return true;
        case Qt::Key_L:
          Cancellastrato();
          return true;
        case Qt::Key_I:
          InsStrato();
          return true;
        default:
          break;
      }
    }
  } else if (o == Fg2->viewport()) {
    switch (e->type()) {
      case QEvent::MouseButtonDblClick:
        MostraMenu();
        return true;
      case QEvent::MouseButtonRelease:
        // Releases of the other buttons go on to the grid, so ordinary selection with the left
        // button is unaffected.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
          MostraMenu();
          return true;
        }
        break;
      default:
        // The remaining viewport events are offered to the panel's drag filter, which gets
        // Fg2_DragDrop as its handler for a drop on a row.
        if (PannelloRetini::FiltraTrascinamento(e, *Fg2, [this](int riga, const QMimeData& dati) {
              return Fg2_DragDrop(riga, dati);
            }))
          return true;
        break;
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- row operations ------------------------------------------------------------------------

void FRM_GEOTEC_ROCK::Cancellastrato() {
  // A selection within one column empties the text of the current cell, while a wider one removes
  // layers. Rows 3 to 5 selected across several columns pass start 3 and count 5 - 3 + 1 = 3.
  const GridRange s = Fg2->SelectionOrdered();
  if (s.row1 < 1) return;
  if (s.col1 == s.col2) {
    Fg2->SetTextMatrix(Fg2->Row(), Fg2->Col(), QString());
    return;
  }
  GrigliaRoccia g = Griglia();
  CancellaStratiRoccia(g, s.row1, s.row2 - s.row1 + 1);
  MostraGriglia(g);
}

void FRM_GEOTEC_ROCK::InsStrato() {
  // As many layers are requested as rows are selected: rows 2 to 4 pass start 2 and count 3.
  // Unlike deletion, a single selected cell is enough.
  const GridRange s = Fg2->SelectionOrdered();
  if (s.row1 < 1) return;
  GrigliaRoccia g = Griglia();
  InserisciStratiRoccia(g, s.row1, s.row2 - s.row1 + 1);
  MostraGriglia(g);
}

void FRM_GEOTEC_ROCK::mnucopiastrato_Click() {
  const GridRange s = Fg2->Selection();
  // More than one column must be selected, as the sign that a whole layer is meant. A refused copy
  // also forgets the row copied before.
  if (s.col1 == s.col2) {
    MostraMessaggio(TestoLingua(908, "Selezionare l'intera riga dello strato da copiare."),
                    kNomeApplicazione);
    RigaCopiata = 0;
    return;
  }
  // A row number is kept, not the contents, so a paste takes that row as it stands at that moment,
  // with any edits or shifts made since.
  RigaCopiata = static_cast<int16_t>(s.row2);
}

void FRM_GEOTEC_ROCK::mnuincolla_Click() {
  // Zero can mean that nothing was copied because layer rows start at 1.
  if (RigaCopiata == 0) {
    MostraMessaggio(TestoLingua(919, "Nessuno strato copiato."), kNomeApplicazione);
    return;
  }
  GrigliaRoccia g = Griglia();
  IncollaStratoRoccia(g, RigaCopiata, Fg2->Row());
  MostraGriglia(g);
}

void FRM_GEOTEC_ROCK::mnucopia_Click() {
  QClipboard* appunti = QGuiApplication::clipboard();
  appunti->clear();
  // The text comes from the grid as it is now, including edits not yet stored in the project.
  appunti->setText(Q(TestoStratigrafiaRoccia(Griglia())));
}

// The text is laid from the header row and column 0, so a copied stratigraphy (which begins
// with a carriage return) falls back on its rows; the header row and the fixed column take
// nothing, cells without a field keep their text and nothing lands outside the grid.
void FRM_GEOTEC_ROCK::mnupaste_Click() {
  QString t = QGuiApplication::clipboard()->text();
  // The pair must be replaced before the lone carriage return, or each line end would become two
  // and leave blank rows between the layers.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace('\r', '\n');
  const QStringList righe = t.split('\n');
  for (int r = 1; r < righe.size() && r < Fg2->Rows(); ++r) {
    const QStringList celle = righe[r].split('\t');
    for (int c = 1; c < celle.size() && c < kColonneGrigliaRoccia; ++c)
      Fg2->SetTextMatrix(r, c, celle[c]);
  }
}

}  // namespace vardo

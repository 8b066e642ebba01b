/*
 * Edits one piezometer and its table of readings. The constructor builds the form, Form_Load sets
 * up the grid and CaricaPiezometro copies PiezometroCorrente into the fields. Ok goes back through
 * SalvaPiezometro and SalvaLetture, which work on a copy, so a refused reading leaves the record
 * unchanged and the window open. The ID column decides where the list of readings ends, both when
 * saving and when rows are inserted or deleted. Some grid keys and the right click arrive through
 * eventFilter.
 */
#include "soils/frm_piezometri.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/utilita_qt.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

constexpr int32_t kTestoIdFuoriIntervallo = 95303;
constexpr int32_t kTestoTempoFuoriIntervallo = 95304;

std::function<void(FRM_PIEZOMETRI&)>& MostraFinestra() {
  static std::function<void(FRM_PIEZOMETRI&)> f;
  return f;
}

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Day 0 of the stored dates, which count days from here: 36526 is 1 January 2000. The fraction of
// the number is the time of day.
const QDate kOrigineDate(1899, 12, 30);

QString Rifilato(const QString& s) { return s.trimmed(); }
double Numero(const QLineEdit* e) { return ValoreNumerico(e->text().toStdString()); }

// Puts the row number in place of the first "%1". A translated text without that mark is returned
// as it is.
std::string ConRiga(int32_t id, const char* predefinito, int riga) {
  std::string testo = TestoLingua(id, predefinito);
  if (const auto at = testo.find("%1"); at != std::string::npos)
    testo.replace(at, 2, std::to_string(riga));
  return testo;
}

}  // namespace

void FRM_PIEZOMETRI::ImpostaMostra(std::function<void(FRM_PIEZOMETRI&)> mostra) {
  MostraFinestra() = std::move(mostra);
}

void FRM_PIEZOMETRI::Mostra(FRM_PIEZOMETRI& finestra) {
  if (MostraFinestra())
    MostraFinestra()(finestra);
  else
    finestra.exec();
}

FRM_PIEZOMETRI::FRM_PIEZOMETRI(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  Label1 = new QLabel(this);
  Label2 = new QLabel(QStringLiteral("XYZ"), this);
  Label3 = new QLabel(T(31029, "Data"), this);
  Label4 = new QLabel(T(108021, "Note"), this);
  Label5 = new QLabel(this);
  // The tube's sizes are lengths of the section, in its display unit.
  Label6 = new QLabel(QString::fromStdString(EtichettaLunghezze()), this);
  TbDescription = new QLineEdit(this);
  TBX = new QLineEdit(this);
  TBY = new QLineEdit(this);
  TBZ = new QLineEdit(this);
  TBD = new QLineEdit(this);
  TBL = new QLineEdit(this);
  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setMinimumDate(QDate(1753, 1, 1));
  TbNote = new QLineEdit(this);
  FG2 = new FlexGrid(this);
  FG2->setObjectName(QStringLiteral("FG2"));
  CmdOk = new QPushButton(this);
  CmdCancel = new QPushButton(this);
  CmdOk->setDefault(true);
  mnu = new QMenu(this);
  mnuincolla = mnu->addAction(QString());
  mnuincolla->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  mnucopia = mnu->addAction(QString());
  mnucopia->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  mnu->addSeparator();
  mnuimporta = mnu->addAction(QString());
  // No file format is defined for an import: the entry is shown but does nothing.
  mnuimporta->setEnabled(false);

  auto* campi = new QGridLayout;
  campi->addWidget(Label1, 0, 0);
  campi->addWidget(TbDescription, 0, 1, 1, 3);
  campi->addWidget(Label2, 1, 0);
  campi->addWidget(TBX, 1, 1);
  campi->addWidget(TBY, 1, 2);
  campi->addWidget(TBZ, 1, 3);
  campi->addWidget(Label5, 2, 0);
  campi->addWidget(TBD, 2, 1);
  campi->addWidget(TBL, 2, 2);
  campi->addWidget(Label6, 2, 3);
  campi->addWidget(Label3, 3, 0);
  campi->addWidget(DateTimePicker1, 3, 1);
  campi->addWidget(Label4, 4, 0);
  campi->addWidget(TbNote, 4, 1, 1, 3);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  pulsanti->addWidget(CmdOk);
  pulsanti->addWidget(CmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(campi);
  layout->addWidget(FG2, 1);
  layout->addLayout(pulsanti);

  connect(CmdOk, &QPushButton::clicked, this, &FRM_PIEZOMETRI::CmdOk_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &FRM_PIEZOMETRI::CmdCancel_Click);
  connect(mnucopia, &QAction::triggered, this, &FRM_PIEZOMETRI::mnucopia_Click);
  connect(mnuincolla, &QAction::triggered, this, &FRM_PIEZOMETRI::mnuincolla_Click);
  // Both objects need the filter: key presses reach the grid itself, while mouse events reach its
  // viewport.
  FG2->installEventFilter(this);
  FG2->viewport()->installEventFilter(this);
  Form_Load();
  ImpostaGuidaF1(this, kGuidaEditor);
}

void FRM_PIEZOMETRI::Form_Load() {
  mnuincolla->setText(T(226, "Incolla"));
  mnucopia->setText(T(225, "Copia"));
  mnuimporta->setText(T(30949, "Importa"));
  CmdOk->setText(T(534, "&Ok"));
  CmdCancel->setText(T(533, "&Annulla"));
  Label1->setText(T(581, "Description"));
  Label5->setText(T(780, "Diametro") + QStringLiteral(", ") + T(779, "Lunghezza"));
  setWindowTitle(T(31106, "Piezometri"));

  const int px = FG2->logicalDpiX();
  // A twip is 1/1440 inch, so widths follow the screen resolution: at 96 dpi, 960 twips give 64
  // pixels and 270 give 18.
  auto pixel = [px](int twips) { return static_cast<int>(std::lround(twips * px / 1440.0)); };
  FG2->SetFixedRows(1);
  FG2->SetFixedCols(1);
  FG2->SetCols(kColonneLetture);
  FG2->SetTextMatrix(0, kLetID, QStringLiteral("ID"));
  FG2->SetTextMatrix(0, kLetTempo, T(108022, "Tempo"));
  std::string unita = EtichettaLunghezze();
  FG2->SetTextMatrix(0, kLetAbbassamento,
                     T(108023, "Abbassamento") + QStringLiteral(" \n") +
                         QString::fromStdString(RacchiudiInParentesi(unita, "(")));
  FG2->SetTextMatrix(0, kLetNota, T(108021, "Note"));
  FG2->SetColWidth(0, pixel(270));
  for (int c = 1; c < kColonneLetture; ++c) FG2->SetColWidth(c, pixel(960));
  // The heading row is two lines tall because the Abbassamento heading carries its unit on a
  // second line.
  FG2->SetRowHeight(0, 2 * FG2->verticalHeader()->defaultSectionSize());
  FG2->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  // The note takes the width the fields above leave.
  FG2->horizontalHeader()->setStretchLastSection(true);

  // The columns must exist before this call, which sets the number of rows and fills the cells.
  CaricaPiezometro(p_.PiezometroCorrente);

  // Adds the frame and the vertical scroll bar to the column widths, so that the columns fit side
  // by side at the minimum size.
  int larghezza = 2 * FG2->frameWidth() + FG2->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < kColonneLetture; ++c) larghezza += FG2->ColWidth(c);
  FG2->setMinimumWidth(larghezza);
  // Leaves room for the heading and ten reading rows; the others are reached by scrolling.
  FG2->setMinimumHeight(FG2->RowHeight(0) + 10 * FG2->verticalHeader()->defaultSectionSize());
  resize(sizeHint());
}

void FRM_PIEZOMETRI::CaricaPiezometro(const RecordPiezometro& r) {
  const char sep = SeparatoreDecimaleUtente();
  TbDescription->setText(Q(r.Descrizione));
  TBX->setText(Q(TestoDoppioRegionale(r.X, sep)));
  TBY->setText(Q(TestoDoppioRegionale(r.Y, sep)));
  TBZ->setText(Q(TestoDoppioRegionale(r.Z, sep)));
  TBD->setText(Q(TestoSingoloRegionale(r.Diametro, sep)));
  TBL->setText(Q(TestoSingoloRegionale(r.Lunghezza, sep)));
  // Kept so that SalvaPiezometro can tell whether the user moved the date.
  dataCaricata_ = r.Data;
  const bool conData = r.Data.tipo == Variante::Data;
  // The floor drops the time of day: 36526.75 shows 1 January 2000. A record whose Data holds no
  // date shows today instead.
  DateTimePicker1->setDate(
      conData ? kOrigineDate.addDays(static_cast<qint64>(std::floor(r.Data.numero)))
              : QDate::currentDate());
  TbNote->setText(Rifilato(Q(r.Nota)));
  CaricaLetture(r);
}

void FRM_PIEZOMETRI::CaricaLetture(const RecordPiezometro& r) {
  // The count is limited by the array's upper bound and never goes below 0, so a stored count that
  // disagrees with the array cannot index past its end.
  const long n = std::max<long>(std::min<long>(r.NumeroLetture, UBound(r.Letture)), 0);
  // One heading row plus at least 49 reading rows: 5 readings give 50 rows, 60 readings give 71.
  FG2->SetRows(1 + std::max<int>(kRigheLettureMinime, static_cast<int>(n) + kRigheLettureScorta));
  // Setting the number of rows does not replace this step: the grid may still hold the texts of a
  // record loaded earlier.
  FG2->ClearRange(1, 1, FG2->Rows() - 1, kColonneLetture - 1);
  const char sep = SeparatoreDecimaleUtente();
  // Readings count from 1, so element k goes to grid row k and element 0 is not shown.
  for (long k = 1; k <= n; ++k) {
    const RecordLetturaPiezometro& l = r.Letture[static_cast<std::size_t>(k)];
    const int riga = static_cast<int>(k);
    FG2->SetTextMatrix(riga, kLetID, QString::number(l.ID));
    FG2->SetTextMatrix(riga, kLetTempo, QString::number(l.Tempo));
    FG2->SetTextMatrix(riga, kLetAbbassamento, Q(TestoSingoloRegionale(l.Abbassamento, sep)));
    FG2->SetTextMatrix(riga, kLetNota, Q(l.Nota));
  }
}

bool FRM_PIEZOMETRI::SalvaPiezometro(RecordPiezometro& r) {
  // All changes go to this copy, which replaces r only after the readings are accepted.
  RecordPiezometro nuovo = r;
  nuovo.Descrizione = TbDescription->text().toStdString();
  nuovo.X = Numero(TBX);
  nuovo.Y = Numero(TBY);
  nuovo.Z = Numero(TBZ);
  const QDate mostrata = DateTimePicker1->date();
  // The stored value stays whole (time of day included) while the picker shows its date.
  const bool invariata =
      dataCaricata_.tipo == Variante::Data &&
      kOrigineDate.addDays(static_cast<qint64>(std::floor(dataCaricata_.numero))) == mostrata;
  // A record without a date also comes here, so Ok stores the date on show even if the user left
  // it alone. The new value is a whole number of days, with no time of day.
  if (!invariata) {
    nuovo.Data = Variante{};
    nuovo.Data.tipo = Variante::Data;
    nuovo.Data.numero = static_cast<double>(kOrigineDate.daysTo(mostrata));
  }
  nuovo.Nota = Rifilato(TbNote->text()).toStdString();
  nuovo.Diametro = static_cast<float>(Numero(TBD));
  nuovo.Lunghezza = static_cast<float>(Numero(TBL));
  if (!SalvaLetture(nuovo)) return false;
  r = std::move(nuovo);
  return true;
}

bool FRM_PIEZOMETRI::SalvaLetture(RecordPiezometro& r) {
  // Counts rows from the top until an ID reads as 0. IDs 1, 2, 0, 4 give n = 2, and the row with 4
  // lies past the end, where ConfermaDatiOltreFine looks.
  int n = 0;
  while (n + 1 < FG2->Rows() && ValoreIniziale(FG2->TextMatrix(n + 1, kLetID).toStdString()) != 0.0)
    ++n;
  // Starts from the stored readings and has one element more than n, because element 0 takes no
  // grid row and passes through as it was.
  std::vector<RecordLetturaPiezometro> letture = r.Letture;
  letture.resize(static_cast<std::size_t>(n) + 1);
  auto cella = [this](int riga, int c) { return FG2->TextMatrix(riga, c).toStdString(); };
  for (int j = 1; j <= n; ++j) {
    RecordLetturaPiezometro& l = letture[static_cast<std::size_t>(j)];
    // Under the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes
    // 4.
    const double id = std::nearbyint(ValoreNumerico(cella(j, kLetID)));
    // The range is checked before the cast, since converting a double that does not fit is
    // undefined. Written as a negation, the test also refuses NaN, which fails both comparisons.
    if (!(id >= INT16_MIN && id <= INT16_MAX)) {
      MostraMessaggio(ConRiga(kTestoIdFuoriIntervallo,
                              "Riga %1: l'ID deve essere un numero intero da -32768 a 32767. Non è "
                              "stato salvato nulla.",
                              j),
                      TitoloProgramma(), TipoMessaggio::Avviso);
      return false;
    }
    // The same check with 32-bit limits, which a double holds exactly, so both end values are
    // accepted.
    const double tempo = std::nearbyint(ValoreNumerico(cella(j, kLetTempo)));
    if (!(tempo >= INT32_MIN && tempo <= INT32_MAX)) {
      MostraMessaggio(
          ConRiga(
              kTestoTempoFuoriIntervallo,
              "Riga %1: il tempo deve essere un numero intero da -2147483648 a 2147483647. Non è "
              "stato salvato nulla.",
              j),
          TitoloProgramma(), TipoMessaggio::Avviso);
      return false;
    }
    l.ID = static_cast<int16_t>(id);
    l.Tempo = static_cast<int32_t>(tempo);
    l.Abbassamento = static_cast<float>(ValoreNumerico(cella(j, kLetAbbassamento)));
    l.Nota = Rifilato(FG2->TextMatrix(j, kLetNota)).toStdString();
  }
  // NumeroLetture is a 16-bit field, so a larger count refuses the save.
  if (n > INT16_MAX) return false;
  // From here on r is changed; a false answer must return first to keep the promise that a refused
  // save leaves it untouched.
  if (!ConfermaDatiOltreFine(*FG2, n, kLetID, kLetNota)) return false;
  r.NumeroLetture = static_cast<int16_t>(n);
  r.Letture = std::move(letture);
  return true;
}

void FRM_PIEZOMETRI::CmdOk_Click() {
  // On refusal the window stays open with the user's texts still in the fields.
  if (!SalvaPiezometro(p_.PiezometroCorrente)) return;
  accept();
}

void FRM_PIEZOMETRI::CmdCancel_Click() { reject(); }

// Copies the whole grid whatever is selected, without the heading row and column 0. Each cell ends
// with a tab and each row with a carriage return, so a row reads ID, tab, time, tab, lowering,
// tab, note, tab, return. Empty rows are copied too.
void FRM_PIEZOMETRI::mnucopia_Click() {
  QString testo;
  for (int r = 1; r < FG2->Rows(); ++r) {
    for (int c = 1; c < kColonneLetture; ++c) testo += FG2->TextMatrix(r, c) + QLatin1Char('\t');
    testo += QLatin1Char('\r');
  }
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(testo);
}

void FRM_PIEZOMETRI::mnuincolla_Click() {
  // Only the column follows the selection; the paste starts at the first reading row. The maximum
  // keeps it out of fixed column 0.
  const int colonna = std::max(FG2->Selection().col2, 1);
  FG2->PasteClip(1, colonna, QApplication::clipboard()->text());
}

// Counts rows up to the first blank ID. This differs from SalvaLetture, which stops at an ID that
// reads as 0: a typed "0" is counted here but ends the list there.
int FRM_PIEZOMETRI::RigheUsate() const {
  int u = 0;
  while (u + 1 < FG2->Rows() && !FG2->TextMatrix(u + 1, kLetID).isEmpty()) ++u;
  return u;
}

void FRM_PIEZOMETRI::FG2_KeyDown(int tasto) {
  // Enter moves from ID to time to lowering, then to the ID of the next row, skipping the note. In
  // the note column, or at the lowering of the last row, it stays put.
  if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
    const int r = FG2->Row(), c = FG2->Col();
    if (c == kLetID || c == kLetTempo)
      FG2->SetCol(c + 1);
    else if (c == kLetAbbassamento && r < FG2->Rows() - 1) {
      FG2->SetRow(r + 1);
      FG2->SetCol(kLetID);
    }
    return;
  }
  const GridRange s = FG2->SelectionOrdered();
  // A selection may include the heading row, which must not move. If it holds nothing else, righe
  // is below 1 and the key has no effect.
  const int primo = std::max(s.row1, 1);
  const int righe = s.row2 - primo + 1;
  if (righe < 1) return;
  const int u = RigheUsate();
  int ultima = FG2->Rows() - 1;
  // The grid grows rather than push readings out of it.
  if (tasto == Qt::Key_Insert && u + righe > ultima) {
    // The limit matches the 16-bit count of SalvaLetture. With 50 rows, 45 in use and 6 to insert,
    // 51 is more than 49, so the grid grows to 52 rows and ultima becomes 51.
    FG2->SetRows(std::min(u + righe, static_cast<int>(INT16_MAX)) + 1);
    ultima = FG2->Rows() - 1;
  }
  if (tasto == Qt::Key_Delete) {
    // Within a single column, Delete clears just the current cell; rows are removed only when the
    // selection spans several columns.
    if (s.col1 == s.col2) {
      FG2->SetTextMatrix(FG2->Row(), FG2->Col(), QString());
      return;
    }
    // Moves the rows below up by righe. With 5 used rows and rows 2 and 3 selected, row 2 takes
    // row 4, row 3 takes row 5, and rows 4 and 5 take rows 6 and 7, or blanks past the grid's end.
    for (int r = primo; r <= u; ++r)
      for (int c = 1; c < kColonneLetture; ++c)
        FG2->SetTextMatrix(r, c, r + righe <= ultima ? FG2->TextMatrix(r + righe, c) : QString());
    // The remaining IDs are replaced by their row numbers, including IDs the user typed.
    for (int r = 1; r <= u; ++r)
      if (!FG2->TextMatrix(r, kLetID).isEmpty()) FG2->SetTextMatrix(r, kLetID, QString::number(r));
  } else if (tasto == Qt::Key_Insert) {
    // Goes from the bottom up so that no row is overwritten before it has been moved. With 5 used
    // rows and rows 2 and 3 selected, 5 goes to 7, 4 to 6, 3 to 5 and 2 to 4. The minimum keeps
    // the target inside the grid when its size limit stopped it growing.
    for (int r = std::min(u, ultima - righe); r >= primo; --r)
      for (int c = 1; c < kColonneLetture; ++c)
        FG2->SetTextMatrix(r + righe, c, FG2->TextMatrix(r, c));
    FG2->ClearRange(primo, 1, std::min(primo + righe - 1, ultima), kColonneLetture - 1);
    // The inserted rows get an ID as well; a blank one would end the list there and cut off the
    // readings below.
    for (int r = 1; r <= std::min(u + righe, ultima); ++r)
      FG2->SetTextMatrix(r, kLetID, QString::number(r));
  }
}

bool FRM_PIEZOMETRI::eventFilter(QObject* o, QEvent* e) {
  if (o == FG2 && e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    if (tasto == Qt::Key_Delete || tasto == Qt::Key_Insert || tasto == Qt::Key_Return ||
        tasto == Qt::Key_Enter) {
      FG2_KeyDown(tasto);
      // Consuming the key matters for Enter: left unhandled, it could reach the dialog and press
      // its default button, Ok.
      return true;
    }
  } else if (o == FG2->viewport() && e->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    mnu->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace vardo

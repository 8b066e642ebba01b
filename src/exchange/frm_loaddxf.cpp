/*
 * Tells a DXF drawing from other files by its opening bytes, and runs the modal dialog that turns
 * drawing layers into a section. The constructor builds the widgets and has Form_Load fill them
 * before it connects the signals. Pressing the import button gathers layer names, water table
 * layer and scale, and hands them with NomeFileDXF to SezioneDaDxf. During that call two guards
 * change the cursor and the user port, and both are undone before the outcome decides whether the
 * dialog closes.
 */
#include "exchange/frm_loaddxf.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/traduzione.h"

namespace vardo {
namespace {

// Sets both the choices of the combo, 1 to 10, and the grid's rows, one heading plus ten, so every
// strata count that can be chosen has its row.
constexpr int kMassimoStrati = 10;

void Etichetta(QWidget* w, int id) { w->setProperty(kProprietaIdTesto, id); }

QString Lingua(int id) { return QString::fromStdString(TestoLingua(id, "")); }

// The hourglass for as long as the guard lives.
class CursoreAttesa {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore; that is why
  // copying is deleted.
  CursoreAttesa() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursoreAttesa() { QGuiApplication::restoreOverrideCursor(); }
  CursoreAttesa(const CursoreAttesa&) = delete;
  CursoreAttesa& operator=(const CursoreAttesa&) = delete;
};

// While the drawing is read, the dialog's title shows how far the reader got; everything else
// goes to the port that was installed.
class ProgressoNelTitolo : public PortaUtente {
 public:
  // The initialiser list takes the present title and port before the body installs this object;
  // taken later, precedente_ would point to this object and forwarding would call itself without
  // end.
  explicit ProgressoNelTitolo(QWidget& finestra)
      : finestra_(finestra), titolo_(finestra.windowTitle()), precedente_(&portaUtente()) {
    InstallaPortaUtente(this);
  }
  // Runs on every way out of the scope, exceptions included, so the installed port never refers to
  // a destroyed object.
  ~ProgressoNelTitolo() override {
    InstallaPortaUtente(precedente_);
    finestra_.setWindowTitle(titolo_);
  }
  ProgressoNelTitolo(const ProgressoNelTitolo&) = delete;
  ProgressoNelTitolo& operator=(const ProgressoNelTitolo&) = delete;

  void Messaggio(const std::string& testo, const std::string& titolo, TipoMessaggio tipo) override {
    precedente_->Messaggio(testo, titolo, tipo);
  }
  Risposta Domanda(const std::string& testo, const std::string& titolo, bool conAnnulla) override {
    return precedente_->Domanda(testo, titolo, conAnnulla);
  }
  std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                        const std::string& predefinito) override {
    return precedente_->Immissione(prompt, titolo, predefinito);
  }
  void Progresso(long fatto, long totale, const std::string& testo) override {
    // A total of zero or less has no percentage and would divide by zero: the title stays as it
    // is, but the call is still passed on.
    if (totale > 0) {
      // Computed in double because 100 * fatto could overflow a 32-bit long. The cast cuts the
      // fraction: 2 of 3 gives 66.
      const long percento =
          static_cast<long>(100.0 * static_cast<double>(fatto) / static_cast<double>(totale));
      // Built from the saved title each time, so percentages do not pile up one after another.
      finestra_.setWindowTitle(titolo_ + " - " + QString::number(percento) + "%");
    }
    precedente_->Progresso(fatto, totale, testo);
  }

 private:
  QWidget& finestra_;
  QString titolo_;
  PortaUtente* precedente_;
};

// Trims blanks and tabs at both ends, and at the back also the CR that getline leaves from a CR LF
// line: "  0\r" becomes "0". A line of blanks only becomes empty.
std::string Ripulita(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

}  // namespace

bool SembraFileDxf(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  if (!f) return false;
  std::string inizio(65536, '\0');
  f.read(inizio.data(), static_cast<std::streamsize>(inizio.size()));
  // A file shorter than the buffer would otherwise leave zero bytes at the end of the text.
  inizio.resize(static_cast<std::size_t>(f.gcount()));
  if (inizio.rfind("AutoCAD Binary DXF", 0) == 0) return true;
  // A UTF-8 byte order mark would stick to the first group code, and "0" would not be recognised.
  if (inizio.rfind("\xEF\xBB\xBF", 0) == 0) inizio.erase(0, 3);
  std::istringstream righe(inizio);
  std::string codice, valore;
  while (std::getline(righe, codice)) {
    codice = Ripulita(codice);
    // Blank lines are skipped only where a code is expected. A blank value, as in an empty
    // comment, is still consumed by the next getline, which keeps codes and values in step.
    if (codice.empty()) continue;
    if (!std::getline(righe, valore)) return false;
    if (codice == "999") continue;
    valore = Ripulita(valore);
    // The lambda takes unsigned char because toupper is undefined for negative char values, which
    // accented letters can give.
    std::transform(valore.begin(), valore.end(), valore.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return codice == "0" && valore == "SECTION";
  }
  return false;
}

// The project and the reader are held by reference and must outlive the dialog.
FRM_LoadDXF::FRM_LoadDXF(Progetto& p, cDxf& lettore, QWidget* parent)
    : QDialog(parent), p_(p), lettore_(lettore) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle("Load DXF");
  Etichetta(this, 1032);

  Label2 = new QLabel("Numero strati", this);
  Etichetta(Label2, 539);
  Cmbstrati = new QComboBox(this);
  Cmbstrati->setObjectName("Cmbstrati");

  Frame1 = new QGroupBox("Layer", this);
  Etichetta(Frame1, 1027);
  Label1 = new QLabel("Layer profilo topografico", Frame1);
  Etichetta(Label1, 1028);
  Textlayerprofilo = new QLineEdit("0", Frame1);
  Textlayerprofilo->setObjectName("Textlayerprofilo");
  Label3 = new QLabel("Falda", Frame1);
  Etichetta(Label3, 955);
  TextlayerFalda = new QLineEdit("W", Frame1);
  TextlayerFalda->setObjectName("TextlayerFalda");
  fg2 = new FlexGrid(Frame1);
  fg2->setObjectName("fg2");
  fg2->SetCols(3);
  fg2->SetRows(kMassimoStrati + 1);
  fg2->SetFixedRows(1);
  fg2->SetFixedCols(1);
  auto* g = new QGridLayout(Frame1);
  g->addWidget(Label1, 0, 0);
  g->addWidget(Textlayerprofilo, 0, 1);
  g->addWidget(Label3, 1, 0);
  g->addWidget(TextlayerFalda, 1, 1);
  g->addWidget(fg2, 2, 0, 1, 2);

  Label4 = new QLabel("Fattore di scala", this);
  Etichetta(Label4, 243);
  TbFattoreScala = new QLineEdit("1", this);
  TbFattoreScala->setObjectName("TbFattoreScala");
  Command1 = new QPushButton("Importa", this);
  Command1->setObjectName("Command1");
  Etichetta(Command1, 1030);

  auto* alto = new QHBoxLayout;
  alto->addWidget(Label2);
  alto->addWidget(Cmbstrati);
  alto->addStretch();
  auto* basso = new QHBoxLayout;
  basso->addWidget(Label4);
  basso->addWidget(TbFattoreScala);
  basso->addStretch();
  basso->addWidget(Command1);
  auto* principale = new QVBoxLayout(this);
  principale->addLayout(alto);
  principale->addWidget(Frame1);
  principale->addLayout(basso);
  principale->setSizeConstraint(QLayout::SetFixedSize);

  Form_Load();
  // Connected after Form_Load, so that filling the combo there does not call Cmbstrati_Click.
  connect(Cmbstrati, &QComboBox::currentIndexChanged, this, [this] { Cmbstrati_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  adjustSize();
  if (const QScreen* schermo = screen())
    move(schermo->availableGeometry().center() - rect().center());
  ImpostaGuidaF1(this, kGuidaScambi);
}

void FRM_LoadDXF::Form_Load() {
  TraduciForm(this, true);
  Cmbstrati->clear();
  for (int i = 1; i <= kMassimoStrati; ++i) Cmbstrati->addItem(QString::number(i));
  Cmbstrati->setCurrentIndex(0);
  for (int c = fg2->FixedCols(); c < fg2->Cols(); ++c) fg2->SetColAlignment(c, Qt::AlignCenter);
  fg2->SetTextMatrix(0, 1, Lingua(475) + " Nr.");
  fg2->SetTextMatrix(0, 2, Lingua(1031));
  fg2->resizeColumnsToContents();
  fg2->SetColWidth(0, fg2->ColWidth(0) * 2);
  // The rows are still empty here, so resizeColumnsToContents cannot allow for their labels; the
  // width is measured on the longest number, 10.
  fg2->SetColWidth(
      1, std::max(fg2->ColWidth(1), fontMetrics().horizontalAdvance(Lingua(475) + "...10") + 16));
  fg2->SetColWidth(2,
                   std::max(fg2->ColWidth(2), fontMetrics().horizontalAdvance(Lingua(1031)) + 24));
  fg2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the horizontal scroll bar off, the fixed width has to hold header, vertical scroll bar,
  // frame and all columns, or part of a column could not be reached.
  int larghezza = fg2->verticalHeader()->width() + fg2->verticalScrollBar()->sizeHint().width() +
                  2 * fg2->frameWidth();
  for (int c = 0; c < fg2->Cols(); ++c) larghezza += fg2->columnWidth(c);
  int altezza = fg2->horizontalHeader()->height() + 4;
  // Six row heights at most are counted; the remaining rows are reached by scrolling.
  for (int r = 0; r < std::min(fg2->Rows(), 6); ++r) altezza += fg2->rowHeight(r);
  fg2->setFixedSize(larghezza, altezza);
}

// Labels one row less than the number of strata and proposes the row number as layer name: with 4
// strata, rows 1 to 3 get "1", "2" and "3"; with 1 stratum no row is written. Names already typed
// in those rows are replaced.
void FRM_LoadDXF::Cmbstrati_Click() {
  const int n = Cmbstrati->currentIndex() + 1;
  for (int i = 1; i <= n - 1; ++i) {
    fg2->SetTextMatrix(i, 1, Lingua(475) + "..." + QString::number(i));
    fg2->SetTextMatrix(i, 2, QString::number(i));
  }
}

void FRM_LoadDXF::Command1_Click() {
  // The reader lets the window repaint while it reads: a second press must not start again.
  if (inCorso_ || lettore_.InLettura()) return;
  inCorso_ = true;
  Command1->setEnabled(false);
  const int n = Cmbstrati->currentIndex() + 1;
  // One element more than the strata, so that nomi[i] matches grid row i; element 0 stays empty.
  std::vector<std::string> nomi(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    nomi[static_cast<std::size_t>(i)] = i < fg2->Rows() ? fg2->TextMatrix(i, 2).toStdString() : "";
  }
  float scala = static_cast<float>(ValoreNumerico(TbFattoreScala->text().toStdString()));
  EsitoSezioneDxf esito;
  {
    // The inner block ends the guards before the outcome is handled: port and title come back
    // first, then the cursor, in reverse order of construction.
    CursoreAttesa attesa;
    ProgressoNelTitolo progresso(*this);
    esito = SezioneDaDxf(p_, lettore_, NomeFileDXF, Textlayerprofilo->text().toStdString(), nomi,
                         TextlayerFalda->text().toStdString(), scala);
  }
  importato_ = esito == EsitoSezioneDxf::Importata;
  // Released before the early return below, so the user can correct the layer and press again.
  inCorso_ = false;
  Command1->setEnabled(true);
  // A wrong profile layer can be corrected here; any other outcome ends the dialog.
  if (esito == EsitoSezioneDxf::SenzaProfilo) return;
  // The dialog is accepted after failures too, so a caller learns from Importato(), not from the
  // dialog's result, whether a section was built.
  accept();
}

}  // namespace vardo

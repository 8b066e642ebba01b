/*
 * Loads the project's pile types into a grid, lets the user edit them freely and puts them back in
 * one go on OK. The constructor builds the widgets and then calls Form_Load, which fills the grid,
 * the safety factor and the colour from the project. Edits then live in the cells, in TXTFSQ and
 * in colore_ until cmdOK_Click has run its checks, each of which can return with the window still
 * open. Type lists count from 1, so grid row k and tipi[k] are the same type.
 */
#include "works/frm_tipologie_pali.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/scelta_colore.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "works/frm_aperture_opere.h"
#include "works/frm_tipologie_comuni.h"
#include "works/servizi_opere.h"
#include "works/testi_opere.h"
#include "works/tipi_palo.h"

namespace vardo {
namespace {

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FRM_TIPOLOGIE_PALI::FRM_TIPOLOGIE_PALI(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  FG2 = new FlexGrid(this);
  FG2->setObjectName(QStringLiteral("FG2"));
  Frame1 = new QGroupBox(this);
  Label1 = new QLabel(Frame1);
  TXTFSQ = new QLineEdit(Frame1);
  TXTFSQ->setObjectName(QStringLiteral("TXTFSQ"));
  TXTFSQ->setMaximumWidth(90);
  ColorPicker1 = new QPushButton(Frame1);
  ColorPicker1->setObjectName(QStringLiteral("ColorPicker1"));
  ColorPicker1->setFixedSize(48, 24);
  Command1 = new QPushButton(this);
  cmdOK = new QPushButton(this);
  Cmdcancel = new QPushButton(this);
  cmdOK->setDefault(true);
  cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  Cmdcancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

  auto* riquadro = new QHBoxLayout(Frame1);
  riquadro->addWidget(Label1);
  riquadro->addWidget(TXTFSQ);
  riquadro->addSpacing(16);
  riquadro->addWidget(ColorPicker1);
  riquadro->addStretch(1);
  auto* sotto = new QHBoxLayout;
  sotto->addWidget(Frame1);
  sotto->addWidget(Command1);
  sotto->addStretch(1);
  sotto->addWidget(cmdOK);
  sotto->addWidget(Cmdcancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FG2, 1);
  layout->addLayout(sotto);

  connect(cmdOK, &QPushButton::clicked, this, &FRM_TIPOLOGIE_PALI::cmdOK_Click);
  // Closes without cmdOK_Click, so the edits in the cells, the colour in colore_ and the typed
  // factor are dropped.
  connect(Cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ColorPicker1, &QPushButton::clicked, this, &FRM_TIPOLOGIE_PALI::ColorPicker1_Click);
  connect(Command1, &QPushButton::clicked, this,
          [this] { MostraMomentoPlasticizzazione(p_, this); });
  connect(FG2, &FlexGrid::AfterEdit, this, &FRM_TIPOLOGIE_PALI::FG2_AfterEdit);
  // Has to follow the creation of the widgets: it writes to the grid, the text box and the
  // buttons, whose pointers are null until then.
  Form_Load();
  ImpostaGuidaF1(this, 1500);  // the page of the works
}

void FRM_TIPOLOGIE_PALI::Form_Load() {
  // A reference into the project: the 1 set below is stored at once, even if the window is then
  // cancelled. Written as !(x > 0), the test catches NaN as well as zero and negatives.
  float& fattore = p_.FattoriParziali.FattoreSicurezzaPali;
  if (!(fattore > 0) && !AnalisiOpereInCorso()) fattore = 1;
  TraduciForm(this, true);
  TXTFSQ->setText(NumeroTipo(fattore));
  cmdOK->setText(T(534, ""));
  Cmdcancel->setText(T(533, ""));
  Command1->setText(T(30868, "Momento rottura sezione"));
  Label1->setText(T(2030, "Fattore sicurezza"));
  setWindowTitle(T(941, "").replace(QLatin1Char(','), QLatin1Char('.')));

  const auto& tipi = p_.Opere.TipiPalo;
  // An empty list gives n = 0 instead of a negative row count; a vector of 4 elements gives 3
  // rows.
  const int n = static_cast<int>(std::max<long>(UBound(tipi), 0));
  PreparaGrigliaTipi(*FG2, kColonnePali, n);
  for (int c = 1; c < kColonnePali; ++c)
    FG2->SetColCursor(c, c == kPalMetodo ? Qt::ArrowCursor : Qt::IBeamCursor);

  auto unita = [](std::string u) { return QStringLiteral("\n") + Q(RacchiudiInParentesi(u, "(")); };
  const QString lunghezza = unita(EtichettaLunghezze());
  // One entry per column from 0 to kPalMomento, in the order of ColonnaPalo: a column added to the
  // enum needs its entry at the same place, or the headings after it shift.
  ImpostaColonneTipi(*FG2,
                     {
                         {120, {}},
                         {435, QStringLiteral("Nr.")},
                         {1200, T(944, "")},
                         {990, T(779, "") + lunghezza},
                         {960, T(780, "") + lunghezza},
                         {1095, T(777, "") + lunghezza},
                         {1035, T(776, "") + QStringLiteral("\n(°)")},
                         {1125, T(781, "") + unita(EtichettaPressioni())},
                         {1440, T(838, "")},
                         {1305, T(30868, "Momento rottura") + QStringLiteral("\n(kN*m)")},
                     },
                     4);
  // The keys are the method number plus one: method 0 has key 1, method 2 has key 3. FG2_AfterEdit
  // tests these keys, so the two must change together.
  FG2->SetColComboKeyed(kPalMetodo, QStringLiteral("#1;") + Q(TestoMetodoPalo(0)) +
                                        QStringLiteral("|#2;") + Q(TestoMetodoPalo(1)) +
                                        QStringLiteral("|#3;") + Q(TestoMetodoPalo(2)) +
                                        QStringLiteral("|"));
  // The method column is as wide as its longest item, so no method is cut.
  const QFontMetrics metriche(FG2->font());
  for (const QString& voce : FG2->ColComboList(kPalMetodo))
    FG2->SetColWidth(kPalMetodo,
                     std::max(FG2->ColWidth(kPalMetodo), metriche.horizontalAdvance(voce) + 16));

  for (int k = 1; k <= n; ++k) {
    const RecordTipoPalo& t = tipi[static_cast<std::size_t>(k)];
    FG2->SetTextMatrix(k, kPalNumero, QString::number(k));
    FG2->SetTextMatrix(k, kPalDescrizione, Q(t.DescrizionePalo));
    FG2->SetTextMatrix(k, kPalLunghezza, NumeroTipo(t.LunghezzaPalo));
    FG2->SetTextMatrix(k, kPalDiametro, NumeroTipo(t.DiametroPalo));
    FG2->SetTextMatrix(k, kPalInterasse, NumeroTipo(t.InterassePali));
    FG2->SetTextMatrix(k, kPalInclinazione, NumeroTipo(t.InclinazionePalo));
    FG2->SetTextMatrix(k, kPalResistenzaTaglio, NumeroTipo(t.ResistenzaTaglioPalo));
    FG2->SetTextMatrix(k, kPalMomento, QString::number(t.MomentoRotturaPalo));
    // The cell gets the method's text, not its key, and cmdOK_Click hands the cell's text on to
    // TipoPaloDaRiga.
    FG2->SetTextMatrix(k, kPalMetodo, Q(TestoMetodoPalo(t.MetodoPalo)));
  }
  MostraColore(p_.ModelloSezione.ColoriOpere.ColorePali);

  DimensionaGrigliaTipi(*FG2, 12);
  resize(sizeHint());
}

// Sets the kept value and the button together, so that what the picker shows is what OK stores.
void FRM_TIPOLOGIE_PALI::MostraColore(int32_t colore) {
  colore_ = colore;
  ColorPicker1->setStyleSheet(
      QStringLiteral("background-color: %1;").arg(ColoreDaRgb(colore).name()));
}

void FRM_TIPOLOGIE_PALI::ColorPicker1_Click() {
  if (const std::optional<QColor> scelto = SceltaColore(this, ColoreDaRgb(colore_)))
    MostraColore(RgbDaColore(*scelto));
}

void FRM_TIPOLOGIE_PALI::FG2_AfterEdit(int riga, int colonna) {
  if (colonna != kPalMetodo) return;
  setFocus();
  // Only a picked item carries its key; a text written at load changes nothing.
  const QString chiave = FG2->CellData(riga, kPalMetodo).toString();
  // setColumnHidden counts from the first column after the fixed ones, whereas the enum counts
  // from the grid's first column. With one fixed column, kPalMomento (9) is hidden as 8.
  const int fissa = FG2->FixedCols();
  // The choice is per column, not per row: picking key 2 in row 3 hides the shear strength of all
  // rows and shows the moment. Hidden cells keep their text, and OK still reads it.
  if (chiave == QLatin1String("1")) {
    FG2->setColumnHidden(kPalResistenzaTaglio - fissa, false);
    FG2->setColumnHidden(kPalMomento - fissa, true);
  } else if (chiave == QLatin1String("2")) {
    FG2->setColumnHidden(kPalResistenzaTaglio - fissa, true);
    FG2->setColumnHidden(kPalMomento - fissa, false);
  } else if (chiave == QLatin1String("3")) {
    FG2->setColumnHidden(kPalResistenzaTaglio - fissa, true);
    FG2->setColumnHidden(kPalMomento - fissa, true);
  }
}

void FRM_TIPOLOGIE_PALI::cmdOK_Click() {
  if (AnalisiOpereInCorso()) return;
  const int n = ContaTipiGriglia(*FG2, kPalNumero);
  // Rows after n are not read below, so data found there needs the user's consent to be left out.
  if (!ConfermaDatiOltreFine(*FG2, n, kPalNumero, kPalMomento)) return;

  // Every row is read before anything is stored, so that a refused one leaves the list whole.
  std::vector<RecordTipoPalo> tipi(static_cast<std::size_t>(n) + 1);
  auto cella = [this](int r, int c) { return FG2->TextMatrix(r, c).toStdString(); };
  for (int k = 1; k <= n; ++k) {
    // All eight values are strings, so two swapped here would compile unnoticed.
    const RigaTipoPalo riga{cella(k, kPalDescrizione),  cella(k, kPalLunghezza),
                            cella(k, kPalDiametro),     cella(k, kPalInterasse),
                            cella(k, kPalInclinazione), cella(k, kPalResistenzaTaglio),
                            cella(k, kPalMetodo),       cella(k, kPalMomento)};
    std::optional<RecordTipoPalo> tipo = TipoPaloDaRiga(riga);
    if (!tipo) {
      MostraMessaggio(
          "Nr. " + std::to_string(k) + ": " +
              TestoLingua(kTestoMomentoPaloFuoriIntervallo,
                          "il momento di rottura supera l'intervallo dei numeri interi "
                          "(-2147483648 .. 2147483647 kN*m): nulla è stato memorizzato."),
          TitoloProgramma());
      return;
    }
    tipi[static_cast<std::size_t>(k)] = std::move(*tipo);
  }

  // Gathers the type of each placed pile, with repeats, from element 1 on. The question has to
  // come before the list is replaced, because it needs the old upper bound too: going from 5 types
  // to 3 can leave a pile pointing at type 5.
  std::vector<int16_t> posti;
  for (std::size_t a = 1; a < p_.Opere.PaliSezione.size(); ++a)
    posti.push_back(p_.Opere.PaliSezione[a].IndiceTipo);
  if (!ConfermaTipiMancanti(
          posti, UBound(p_.Opere.TipiPalo), n, kTestoPaliSenzaTipo,
          "pali posti nella sezione si riferiscono a tipologie che l'elenco non contiene più "
          "(tipologie",
          kTestoPaliSenzaTipoFine, "). Restano posti e l'analisi li esclude. Continuare?"))
    return;

  // No check follows from here on. The snapshot comes after the stores, so it is taken with the
  // new list, colour and factor in the project.
  p_.Opere.TipiPalo = std::move(tipi);
  p_.ModelloSezione.ColoriOpere.ColorePali = colore_;
  p_.FattoriParziali.FattoreSicurezzaPali =
      FattoreSicurezzaPaliDaTesto(TXTFSQ->text().toStdString());
  p_.ProgettoModificato = kVero;
  FotografiaOpere(p_);
  accept();
}

}  // namespace vardo

/*
 * Edits the anchor types in a grid and stores the whole list on OK. Form_Load writes one row per
 * type; after that the cells are the working copy, even for the colour, which is kept as the
 * background of its cell. Two columns hold buttons: one picks the colour, the other runs the
 * strength calculation on the row's figures and writes the resulting force and bar diameter back
 * into it. Cmdok_Click asks its questions first, then reads the rows into a new list, replaces the
 * project's one and takes the snapshot. The calculation's data pass through
 * p_.DatiCalcoloResistenza, shared with its window.
 */
#include "works/frm_tipologie_tiranti.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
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
#include "works/frm_strengcalculation.h"
#include "works/frm_tipologie_comuni.h"
#include "works/resistenza_tirante.h"
#include "works/servizi_opere.h"

namespace vardo {
namespace {

constexpr int kArgomentoGuida = 1500;

// The one holder of the display hook, shared by all windows of this class. Returning the static by
// reference lets the setter assign to it; while it is empty, Resistenza opens the window with
// exec().
std::function<void(FRM_STRENGCALCULATION&)>& MostraResistenza() {
  static std::function<void(FRM_STRENGCALCULATION&)> f;
  return f;
}

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Numero(double v) { return NumeroTipo(v); }

// The kind a cell shows: the whole number its text begins with (digits only), else 0.
int16_t TipologiaDaTesto(const QString& testo) {
  const std::string s = testo.toStdString();
  long v = 0;
  for (char c : s) {
    // The cast is needed because isdigit is undefined for negative values, which the bytes of
    // accented letters can be where char is signed.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // Capping at each digit keeps v from overflowing on a long text and makes the final cast fit:
    // 40000 goes 4, 40, 400, 4000, then 32767.
    v = std::min(v * 10 + (c - '0'), 32767L);
  }
  return static_cast<int16_t>(v);
}

}  // namespace

// Whatever is passed in takes the place of exec(), so it must leave the window's result set:
// Resistenza reads result() right after the call. An empty function brings exec() back.
void FRM_TIPOLOGIE_TIRANTI::ImpostaMostraResistenza(
    std::function<void(FRM_STRENGCALCULATION&)> mostra) {
  MostraResistenza() = std::move(mostra);
}

FRM_TIPOLOGIE_TIRANTI::FRM_TIPOLOGIE_TIRANTI(Progetto& p, QWidget* parent)
    : QDialog(parent), p_(p) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  FG2 = new FlexGrid(this);
  FG2->setObjectName(QStringLiteral("FG2"));
  Cmdok = new QPushButton(this);
  Cmdcancel = new QPushButton(this);
  CmdHelp = new QPushButton(QStringLiteral("&Help"), this);
  CmdHelp->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));
  Cmdok->setDefault(true);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  pulsanti->addWidget(Cmdok);
  pulsanti->addWidget(Cmdcancel);
  pulsanti->addWidget(CmdHelp);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FG2, 1);
  layout->addLayout(pulsanti);

  connect(Cmdok, &QPushButton::clicked, this, &FRM_TIPOLOGIE_TIRANTI::Cmdok_Click);
  connect(Cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(CmdHelp, &QPushButton::clicked, this, [this] { MostraGuida(this, kArgomentoGuida, {}); });
  ImpostaGuidaF1(this, kArgomentoGuida);
  connect(FG2, &FlexGrid::CellButtonClick, this, &FRM_TIPOLOGIE_TIRANTI::FG2_CellButtonClick);
  Form_Load();
}

void FRM_TIPOLOGIE_TIRANTI::Form_Load() {
  TraduciForm(this, true);
  setWindowTitle(T(946, "").replace(QLatin1Char(','), QLatin1Char('.')));
  Cmdok->setText(T(534, ""));
  Cmdcancel->setText(T(533, ""));

  const auto& tipi = p_.Opere.TipiTirante;
  const int n = static_cast<int>(std::max<long>(UBound(tipi), 0));
  PreparaGrigliaTipi(*FG2, kColonneTiranti, n);
  for (int c = 1; c < kColonneTiranti; ++c) {
    const bool pulsante = c == kTirTipologia || c == kTirColore || c == kTirCalcola;
    FG2->SetColCursor(c, pulsante ? Qt::ArrowCursor : Qt::IBeamCursor);
  }

  auto unita = [](std::string u) { return QStringLiteral("\n") + Q(RacchiudiInParentesi(u, "(")); };
  const QString lunghezza = unita(EtichettaLunghezze());
  const std::vector<ColonnaTipi> colonne = {
      {450, {}},
      {495, QStringLiteral("Nr.")},
      {1200, T(944, "")},
      {795, T(30823, "")},
      {900, T(948, "") + lunghezza},
      {900, T(947, "") + lunghezza},
      {945, T(30854, "Diametro barre") + QStringLiteral("\n(mm)")},
      {945, T(773, "") + lunghezza},
      {945, T(774, "") + lunghezza},
      {945, T(776, "") + QStringLiteral("\n(°)")},
      {1005, T(777, "") + lunghezza},
      {1545, T(390, "")},
      {945, T(2031, "") + unita(EtichettaForze())},
      {705, T(907, "")},
      {705, T(30845, "Calcola")},
  };
  ImpostaColonneTipi(*FG2, colonne, 3);
  // Each item starts with the same digit as its key. TipologiaDaTesto later reads the kind from
  // that digit, so the prefix must stay whatever the translation.
  FG2->SetColComboKeyed(kTirTipologia, QStringLiteral("#0;0-") + T(30821, "") +
                                           QStringLiteral("|#1;1-") + T(30820, "") +
                                           QStringLiteral("|#2;2-") + T(30822, ""));
  FG2->SetColButton(kTirColore, true);
  FG2->SetColButton(kTirCalcola, true);

  const QString tipologie[3] = {QStringLiteral("0-") + T(30821, ""),
                                QStringLiteral("1-") + T(30820, ""),
                                QStringLiteral("2-") + T(30822, "")};
  for (int k = 1; k <= n; ++k) {
    const RecordTipoTirante& t = tipi[static_cast<std::size_t>(k)];
    FG2->SetTextMatrix(k, kTirNumero, QString::number(k));
    FG2->SetTextMatrix(k, kTirDescrizione, Q(t.DescrizioneTirante));
    FG2->SetTextMatrix(k, kTirSerie, Q(t.SerieTiranti));
    FG2->SetTextMatrix(k, kTirPerforazione, Numero(t.DiametroPerforazioneTirante));
    FG2->SetTextMatrix(k, kTirBulbo, Numero(t.DiametroBulboTirante));
    FG2->SetTextMatrix(k, kTirBarre, Numero(t.DiametroBarreTirante));
    FG2->SetTextMatrix(k, kTirLibera, Numero(t.LunghezzaLiberaTirante));
    FG2->SetTextMatrix(k, kTirLunghezzaBulbo, Numero(t.LunghezzaBulboTirante));
    FG2->SetTextMatrix(k, kTirInclinazione, Numero(t.InclinazioneTirante));
    FG2->SetTextMatrix(k, kTirInterasse, Numero(t.InterasseTiranti));
    FG2->SetTextMatrix(k, kTirTiro, Numero(t.TiroTirante));
    // The range check guards the three-element array. Any other kind leaves the cell without text,
    // which counts as kind 0 on OK.
    if (t.TipologiaTirante >= 0 && t.TipologiaTirante <= 2)
      FG2->SetTextMatrix(k, kTirTipologia, tipologie[t.TipologiaTirante]);
    // 0 means no colour: the cell is left unpainted, and on OK a cell without a valid colour goes
    // back to 0.
    if (t.ColoreTirante != 0) FG2->SetCellBackColor(k, kTirColore, ColoreDaRgb(t.ColoreTirante));
  }

  DimensionaGrigliaTipi(*FG2, 12);
  resize(sizeHint());
}

void FRM_TIPOLOGIE_TIRANTI::Cmdok_Click() {
  if (AnalisiOpereInCorso()) return;
  const int n = ContaTipiGriglia(*FG2, kTirNumero);
  if (!ConfermaDatiOltreFine(*FG2, n, kTirNumero, kTirTiro)) return;
  // Placed anchors refer to types by number, so shortening the list from 4 types to 2 can orphan
  // those of types 3 and 4. The old upper bound is needed for the question, so it comes before the
  // list is replaced.
  std::vector<int16_t> posti;
  for (std::size_t a = 1; a < p_.Opere.TirantiSezione.size(); ++a)
    posti.push_back(p_.Opere.TirantiSezione[a].IndiceTipo);
  if (!ConfermaTipiMancanti(
          posti, UBound(p_.Opere.TipiTirante), n, kTestoTirantiSenzaTipo,
          "tiranti posti nella sezione si riferiscono a tipologie che l'elenco non contiene più "
          "(tipologie",
          kTestoTirantiSenzaTipoFine, "). Restano posti e l'analisi li esclude. Continuare?"))
    return;

  // Reading can wait until the questions are answered, as no row is refused here. Element 0 stays
  // a default record, so n types take n + 1 elements.
  std::vector<RecordTipoTirante> tipi(static_cast<std::size_t>(n) + 1);
  auto numero = [this](int r, int c) {
    return static_cast<float>(ValoreNumerico(FG2->TextMatrix(r, c).toStdString()));
  };
  for (int k = 1; k <= n; ++k) {
    RecordTipoTirante& t = tipi[static_cast<std::size_t>(k)];
    t.DescrizioneTirante = FG2->TextMatrix(k, kTirDescrizione).toStdString();
    t.SerieTiranti = FG2->TextMatrix(k, kTirSerie).trimmed().toStdString();
    t.DiametroPerforazioneTirante = numero(k, kTirPerforazione);
    t.DiametroBulboTirante = numero(k, kTirBulbo);
    t.DiametroBarreTirante = numero(k, kTirBarre);
    t.LunghezzaLiberaTirante = numero(k, kTirLibera);
    t.LunghezzaBulboTirante = numero(k, kTirLunghezzaBulbo);
    t.InclinazioneTirante = numero(k, kTirInclinazione);
    t.InterasseTiranti = numero(k, kTirInterasse);
    t.TiroTirante = numero(k, kTirTiro);
    t.TipologiaTirante = TipologiaDaTesto(FG2->TextMatrix(k, kTirTipologia));
    const QColor colore = FG2->CellBackColor(k, kTirColore);
    t.ColoreTirante = colore.isValid() ? RgbDaColore(colore) : 0;
  }
  p_.Opere.TipiTirante = std::move(tipi);
  p_.ProgettoModificato = kVero;
  FotografiaOpere(p_);
  accept();
}

void FRM_TIPOLOGIE_TIRANTI::FG2_CellButtonClick(int riga, int colonna) {
  if (colonna == kTirColore)
    Colore(riga);
  else if (colonna == kTirCalcola)
    Resistenza(riga);
}

void FRM_TIPOLOGIE_TIRANTI::Colore(int riga) {
  const QColor attuale = FG2->CellBackColor(riga, kTirColore);
  const std::optional<QColor> scelto =
      SceltaColore(this, attuale.isValid() ? attuale : QColor(Qt::black));
  // Black is 0, which means no colour: it cannot be chosen.
  if (scelto && RgbDaColore(*scelto) > 0) FG2->SetCellBackColor(riga, kTirColore, *scelto);
}

void FRM_TIPOLOGIE_TIRANTI::Resistenza(int riga) {
  FG2->SetRow(riga);
  auto numero = [this, riga](int c) {
    return ValoreNumerico(FG2->TextMatrix(riga, c).toStdString());
  };
  RigaResistenzaTirante r;
  r.DiametroBarre = numero(kTirBarre);
  r.DiametroPerforazione = numero(kTirPerforazione);
  r.Inclinazione = numero(kTirInclinazione);
  r.LunghezzaBulbo = numero(kTirLunghezzaBulbo);
  // The cells hold display units, hence the unit argument. The record filled here is the one the
  // window is built on, and d below reads the results from it.
  ConsegnaDatiResistenza(p_, unitaVisualizzazione(), r, p_.DatiCalcoloResistenza);

  FRM_STRENGCALCULATION finestra(p_.DatiCalcoloResistenza, this);
  if (MostraResistenza())
    MostraResistenza()(finestra);
  else
    finestra.exec();
  // Only an OK with a usable force reaches the row.
  const RecordDatiCalcoloResistenza& d = p_.DatiCalcoloResistenza;
  // Written as !(x > 0), the test refuses NaN along with zero and negatives; isfinite then refuses
  // infinity. In those cases the row keeps its old force and diameter, as after a Cancel.
  if (finestra.result() != QDialog::Accepted || !(d.TBQlimite > 0.0f) ||
      !std::isfinite(d.TBQlimite))
    return;
  // The force is converted back to display units to match its column, while the bar diameter is
  // written as it is, its column being in mm whatever the units. Both reach the project's type
  // only when this window is closed with OK.
  FG2->SetTextMatrix(riga, kTirTiro,
                     Numero(TiroInUnitaVisualizzazione(d.TBQlimite, unitaVisualizzazione())));
  FG2->SetTextMatrix(riga, kTirBarre, Numero(d.DiameterBar));
}

}  // namespace vardo

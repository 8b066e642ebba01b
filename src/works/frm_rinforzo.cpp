/*
 * Edits the project's reinforcement elements as text in a grid, and the project gets them when
 * they are saved. Griglia reads the cells into records and ScriviRiga puts a record back, so
 * loading, choosing a product and saving work on records rather than on widgets. Apply, OK and
 * Distribute go through Save_Elementi first and stop if it refuses. Toolbar commands and buttons
 * share the same handlers, and CommandBars1_Update brings the toolbar in line with the grid and
 * the snap setting. The snap flag, the redraw and the row assignment belong to the caller and may
 * be absent, so they are tested before use.
 */
#include "works/frm_rinforzo.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "model/archivio_rinforzi.h"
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
#include "shell/icone_comandi.h"
#include "soils/salva_dati_strati.h"
#include "works/servizi_opere.h"
#include "works/testi_opere.h"

namespace vardo {
namespace {

constexpr int kArgomentoGuida = 1500;

// One opener shared by all the windows. Being a local static it is built at first use, so it can
// be set at any point of the program's start; until then it is empty and the archive command stays
// disabled.
std::function<bool(QWidget*, Progetto&)>& ApriArchivio() {
  static std::function<bool(QWidget*, Progetto&)> f;
  return f;
}

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Colours are stored as one integer with red in the lowest byte, then green and blue; ARgb is the
// inverse. Red 10, green 20, blue 30 is 10 + 256 * 20 + 65536 * 30 = 1971210.
QColor DaRgb(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t ARgb(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

// Numbers 2, 5 and 9 give "2, 5, 9"; an empty list gives an empty text.
std::string Elenco(const std::vector<int>& numeri) {
  std::string s;
  for (int n : numeri) s += (s.empty() ? "" : ", ") + std::to_string(n);
  return s;
}

}  // namespace

void FRM_RINFORZO::ImpostaApriArchivio(std::function<bool(QWidget*, Progetto&)> apri) {
  ApriArchivio() = std::move(apri);
}

FRM_RINFORZO::FRM_RINFORZO(Progetto& p, ServiziRinforzo servizi, QWidget* parent)
    : QDialog(parent), p_(p), servizi_(std::move(servizi)) {
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The window leaves the rest of the program usable, since the insertion point is picked with the
  // cursor outside it.
  setModal(false);
  CommandBars1 = new QToolBar(QStringLiteral("Standard"), this);
  CommandBars1->setIconSize(QSize(16, 16));
  CommandBars1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FG2 = new FlexGrid(this);
  FG2->setObjectName(QStringLiteral("FG2"));
  Label1 = new QLabel(this);
  Label1->setWordWrap(true);
  PushButtonApply = new QPushButton(this);
  Cmdok = new QPushButton(this);
  Cmdcancel = new QPushButton(this);
  CmdHelp = new QPushButton(QStringLiteral("&Help"), this);
  CmdHelp->hide();
  mnucomando = new QMenu(QStringLiteral("Comando"), this);
  mnudistribuisci = mnucomando->addAction(QString());

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(Label1, 1);
  pulsanti->addWidget(PushButtonApply);
  pulsanti->addWidget(Cmdok);
  pulsanti->addWidget(Cmdcancel);
  pulsanti->addWidget(CmdHelp);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(CommandBars1);
  layout->addWidget(FG2, 1);
  layout->addLayout(pulsanti);

  connect(PushButtonApply, &QPushButton::clicked, this, &FRM_RINFORZO::PushButtonApply_Click);
  connect(Cmdok, &QPushButton::clicked, this, &FRM_RINFORZO::Cmdok_Click);
  connect(Cmdcancel, &QPushButton::clicked, this, &FRM_RINFORZO::Cmdcancel_Click);
  connect(CmdHelp, &QPushButton::clicked, this, [this] { MostraGuida(this, kArgomentoGuida, {}); });
  ImpostaGuidaF1(this, kArgomentoGuida);
  connect(mnudistribuisci, &QAction::triggered, this, &FRM_RINFORZO::mnudistribuisci_Click);
  connect(FG2, &FlexGrid::CellButtonClick, this, [this](int r, int c) {
    if (c == kRinColore) Colore(r);
  });
  connect(FG2, &FlexGrid::AfterEdit, this, [this](int r, int c) {
    // The cell's data holds the key of the chosen product, not the text on screen, and the key is
    // what the archive is searched by.
    if (c == kRinProdotto) ScegliProdotto(r, FG2->CellData(r, c).toString());
    CommandBars1_Update();
  });
  connect(FG2, &QTableWidget::itemChanged, this, [this] { CommandBars1_Update(); });
  // Two filters are needed: key presses arrive at the grid itself, mouse releases at its viewport.
  FG2->installEventFilter(this);
  FG2->viewport()->installEventFilter(this);
  // Comes last because it fills the widgets created and connected above.
  Form_Load();
}

int FRM_RINFORZO::Pixel(int twips) const {
  return static_cast<int>(std::lround(twips * FG2->logicalDpiX() / 1440.0));
}

// The flag lives with the caller and is read through a pointer; without one, snapping counts as
// off.
int16_t FRM_RINFORZO::Aggancia() const { return servizi_.aggancia ? *servizi_.aggancia : 0; }

void FRM_RINFORZO::Form_Load() {
  RigaCorrente = 1;
  // The callback gets -1 when the window loads and 0 from closeEvent, so the two calls belong
  // together.
  if (servizi_.assegna) servizi_.assegna(-1);
  ResetCommandBars();
  setWindowTitle(T(31121, "Elemento rinforzo"));

  // Read before the list of states and the rows are built, because both use these two words.
  testi_ = {TestoLingua(938, "Attivato"), TestoLingua(939, "Disattivato")};
  FG2->SetFixedRows(1);
  FG2->SetFixedCols(1);
  FG2->SetCols(kColonneRinforzo);
  // One row more than the elements, for the header: element r sits in grid row r, from 1 to
  // kRigheRinforzi.
  FG2->SetRows(kRigheRinforzi + 1);
  for (int c = 1; c < kColonneRinforzo; ++c) {
    FG2->SetColAlignment(c, Qt::AlignCenter);
    // Cells filled from a list or a button show the arrow, cells for typing the text cursor.
    const bool freccia = c == kRinProdotto || c == kRinAttivato || c == kRinColore;
    FG2->SetColCursor(c, freccia ? Qt::ArrowCursor : Qt::IBeamCursor);
  }
  mnudistribuisci->setText(T(31118, "Distribuisci"));
  Cmdok->setText(T(534, ""));
  Cmdcancel->setText(T(533, ""));
  PushButtonApply->setText(T(662, ""));

  auto unita = [](std::string u) { return QStringLiteral("\n") + Q(RacchiudiInParentesi(u, "(")); };
  const QString lunghezza = unita(EtichettaLunghezze());
  const QString gradi = QStringLiteral("\n(°)");
  // The position in this array is the column index, so its order must follow the kRin column
  // constants.
  const struct {
    int twips;
    QString titolo;
  } colonne[kColonneRinforzo] = {
      {240, {}},
      {465, QStringLiteral("Nr")},
      {1710, QStringLiteral("D.B.")},
      {1305, T(944, "Descrizione")},
      {705, QStringLiteral("X") + lunghezza},
      {960, QStringLiteral("Y") + lunghezza},
      {960, T(779, "Lunghezza") + lunghezza},
      {960, T(2066, "Lunghezza Facciata") + lunghezza},
      {960, T(2028, "Lunghezza Ripiegatura") + lunghezza},
      {960, T(877, "Inclinazione") + gradi},
      {960, QStringLiteral("Tallow") + unita(EtichettaForze())},
      {960, T(2149, "Attrito Terreno Rinforzo") + gradi},
      {1035, T(31127, "Coefficiente di Pollout")},
      {1020, T(938, "Attivato")},
      {630, T(907, "")},
  };
  // A column is at least as wide as the longest word of its caption, so wrapping never cuts one.
  const QFontMetrics metriche(FG2->horizontalHeader()->font());
  for (int c = 0; c < kColonneRinforzo; ++c) {
    FG2->SetTextMatrix(0, c, colonne[c].titolo);
    // The starting width: 960 twips are 64 pixels at 96 dpi. The caption's words can then widen
    // it.
    int larghezza = Pixel(colonne[c].twips);
    for (const QString& parola :
         QString(colonne[c].titolo).split(QRegularExpression(QStringLiteral("\\s+"))))
      larghezza = std::max(larghezza, metriche.horizontalAdvance(parola) + 12);
    FG2->SetColWidth(c, larghezza);
  }
  FG2->SetRowHeight(0, 5 * FG2->verticalHeader()->defaultSectionSize());
  FG2->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  FG2->horizontalHeader()->setTextElideMode(Qt::ElideNone);
  // Each entry is a key after "#", a semicolon and the text shown: key 0 is off, key 1 is on.
  FG2->SetColComboKeyed(kRinAttivato, QStringLiteral("#0;0-") + Q(testi_.disattivato) +
                                          QStringLiteral("|#1;1-") + Q(testi_.attivato) +
                                          QStringLiteral("|"));
  FG2->SetColButton(kRinColore, true);

  Load_Elementi();
  Load_Elenco_Rinforzi();
  Label1->setText(T(31167,
                    "Selezionare una riga della griglia, spostare la finestra, posizionarsi con il "
                    "cursore nel punto inserimento"));

  int larghezza = 2 * FG2->frameWidth() + FG2->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < kColonneRinforzo; ++c) larghezza += FG2->ColWidth(c);
  FG2->setMinimumWidth(larghezza);
  FG2->setMinimumHeight(FG2->RowHeight(0) + 10 * FG2->verticalHeader()->defaultSectionSize());
  CommandBars1_Update();
  resize(sizeHint());
}

void FRM_RINFORZO::ResetCommandBars() {
  CommandBars1->clear();
  comandi_.clear();
  const struct {
    int id;
    bool spunta;
  } voci[] = {
      {kCmdArchivioRinforzi, false},
      {kCmdAgganciaProfilo, true},
      {kCmdDistribuisci, false},
      {kCmdApplica, false},
      {kCmdOk, false},
      {kCmdAnnulla, false},
  };
  CommandBars1->setWindowTitle(T(31114, "Standard"));
  for (const auto& v : voci) {
    if (!comandi_.empty()) CommandBars1->addSeparator();
    // The texts carry "&" as a shortcut mark for menus; here it is removed so that it does not
    // show in the tips.
    const QString testo = T(v.id, "").remove(QLatin1Char('&'));
    QAction* a = CommandBars1->addAction(IconaDelComando(v.id), testo);
    a->setData(v.id);
    a->setToolTip(testo);
    a->setStatusTip(testo);
    a->setCheckable(v.spunta);
    // Copied because the connection outlives the loop, while v refers to the local array.
    const int id = v.id;
    connect(a, &QAction::triggered, this, [this, id] { CommandBars1_Execute(id); });
    comandi_.push_back(a);
  }
}

QAction* FRM_RINFORZO::Comando(int id) const {
  // Gives null for an id that is not on the bar, and the callers test for it.
  for (QAction* a : comandi_)
    if (a->data().toInt() == id) return a;
  return nullptr;
}

void FRM_RINFORZO::CommandBars1_Execute(int id) {
  switch (id) {
    case kCmdArchivioRinforzi:
      // The opener runs first and the mode is looked at afterwards. The list is rebuilt if the
      // opener reports true and the project is not in the kModoCalvom mode.
      if (ApriArchivio() && ApriArchivio()(this, p_) && p_.ModoProgetto != kModoCalvom)
        Load_Elenco_Rinforzi();
      break;
    case kCmdAgganciaProfilo:
      // Turns 0 into 1 and any other value into 0. Qt has already flipped the action's tick by
      // now; the update below sets it again from the flag, so without a flag it goes back to
      // unticked.
      if (servizi_.aggancia) *servizi_.aggancia = *servizi_.aggancia == 0 ? 1 : 0;
      break;
    case kCmdDistribuisci:
      mnudistribuisci_Click();
      // This case and those below leave the toolbar to the handler they call, which may close the
      // window.
      return;
    case kCmdApplica:
      PushButtonApply_Click();
      return;
    case kCmdOk:
      Cmdok_Click();
      return;
    case kCmdAnnulla:
      Cmdcancel_Click();
      return;
    default:
      break;
  }
  CommandBars1_Update();
}

void FRM_RINFORZO::CommandBars1_Update() {
  if (QAction* a = Comando(kCmdArchivioRinforzi)) a->setEnabled(static_cast<bool>(ApriArchivio()));
  // The tick shows the flag as it is now, also after Distribute has turned it on.
  if (QAction* a = Comando(kCmdAgganciaProfilo)) a->setChecked(Aggancia() == 1);
  if (QAction* a = Comando(kCmdDistribuisci))
    a->setEnabled(ValoreIniziale(FG2->TextMatrix(1, kRinNumero).toStdString()) > 0.0);
}

// ---- grid and list -------------------------------------------------------------------------

GrigliaRinforzi FRM_RINFORZO::Griglia() const {
  // Entry 0 stays empty so that an entry and its grid row have the same number.
  GrigliaRinforzi g = GrigliaRinforziVuota();
  for (int r = 1; r <= kRigheRinforzi; ++r) {
    RigaRinforzo& riga = g[static_cast<std::size_t>(r)];
    for (int c = 1; c < kColonneRinforzo; ++c)
      riga.Testi[static_cast<std::size_t>(c)] = FG2->TextMatrix(r, c).toStdString();
    const QColor colore = FG2->CellBackColor(r, kRinColore);
    // A cell without a background gives an invalid colour, stored as 0, "no colour"; ScriviRiga
    // turns 0 back into an invalid colour.
    riga.Colore = colore.isValid() ? ARgb(colore) : 0;
  }
  return g;
}

void FRM_RINFORZO::ScriviRiga(int r, const RigaRinforzo& riga) {
  for (int c = 1; c < kColonneRinforzo; ++c) {
    const QString testo = Q(riga.Testi[static_cast<std::size_t>(c)]);
    // An equal text is not written again, which spares a change signal and the toolbar update tied
    // to it.
    if (FG2->TextMatrix(r, c) != testo) FG2->SetTextMatrix(r, c, testo);
  }
  FG2->SetCellBackColor(r, kRinColore, riga.Colore != 0 ? DaRgb(riga.Colore) : QColor());
}

void FRM_RINFORZO::Load_Elementi() {
  // Starts from the cells as they are, and just the rows of stored elements are written back: with
  // an upper bound of 5, rows 1 to 5 change and the rows below keep what they show.
  GrigliaRinforzi g = Griglia();
  // The qualifier is needed: inside the class the plain name would find this method and not the
  // free function.
  vardo::Load_Elementi(p_, g, testi_, SeparatoreDecimaleUtente());
  const long n = std::min<long>(UBound(p_.ElementiRinforzo), kRigheRinforzi);
  for (int r = 1; r <= n; ++r) ScriviRiga(r, g[static_cast<std::size_t>(r)]);
}

void FRM_RINFORZO::Load_Elenco_Rinforzi() {
  // The archive is read if the project has none yet; the drop-down list is rebuilt at each call,
  // so a changed archive shows up.
  if (UBound(p_.ArchivioRinforzi) < 1) CaricaArchivioRinforzi(p_, servizi_.cartellaDati);
  FG2->SetColComboKeyed(kRinProdotto, Q(ElencoProdottiRinforzo(p_.ArchivioRinforzi)));
}

void FRM_RINFORZO::ScegliProdotto(int riga, const QString& chiave) {
  // An unusable row or key leaves the grid untouched, as do the tests below for a key that is not
  // a number or not in the archive.
  if (riga < 1 || riga > kRigheRinforzi || chiave.isEmpty()) return;
  bool ok = false;
  const int id = chiave.toInt(&ok);
  // Checked before the cast to 16 bits: 70000 would otherwise wrap to 4464 and could match another
  // product.
  if (!ok || id < INT16_MIN || id > INT16_MAX) return;
  const int16_t indice = TrovaProdottoRinforzo(p_.ArchivioRinforzi, static_cast<int16_t>(id));
  if (indice < 1) return;
  // The current row is the starting point, so cells that the product does not set keep their typed
  // values.
  RigaRinforzo r = Griglia()[static_cast<std::size_t>(riga)];
  RiempiProdotto(r, riga, p_.ArchivioRinforzi[static_cast<std::size_t>(indice)], FattoreLunghezze(),
                 FattoreForze(), testi_, SeparatoreDecimaleUtente());
  ScriviRiga(riga, r);
}

bool FRM_RINFORZO::Save_Elementi() {
  // Returning false means that nothing was stored, and the callers stop there. Both tests
  // therefore come before the first write to the project.
  if (AnalisiOpereInCorso()) return false;
  const GrigliaRinforzi g = Griglia();
  if (!ConfermaDatiOltreFine(*FG2, FineElementi(g), kRinNumero, kRinAttivato)) return false;
  // The numbers returned are those of the elements that could not be snapped to the ground
  // profile. The save still stands: they are listed in a message and the method returns true.
  const std::vector<int> nonAgganciati = vardo::Save_Elementi(g, p_, Aggancia(), ScalaColori());
  p_.ProgettoModificato = kVero;
  if (!nonAgganciati.empty())
    MostraMessaggio(
        TestoLingua(kTestoRinforziNonAgganciati,
                    "Questi elementi non stanno sopra il profilo del terreno e non sono stati "
                    "agganciati:") +
            " " + Elenco(nonAgganciati),
        TitoloProgramma());
  return true;
}

void FRM_RINFORZO::AssegnaCoordinate(float x, float y) {
  // RigaCorrente is the row last clicked in the grid; the clamp keeps it on an element row.
  const int r = std::clamp<int>(RigaCorrente, 1, kRigheRinforzi);
  RigaRinforzo riga;
  AssegnaCoordinateRiga(riga, r, x, y, SeparatoreDecimaleUtente());
  // The record is otherwise empty, so just the number and the two coordinates are copied; writing
  // the whole row would wipe its product and lengths.
  for (int c : {kRinNumero, kRinX, kRinY})
    FG2->SetTextMatrix(r, c, Q(riga.Testi[static_cast<std::size_t>(c)]));
  CommandBars1_Update();
}

// ---- buttons -------------------------------------------------------------------------------

void FRM_RINFORZO::PushButtonApply_Click() {
  if (!Save_Elementi()) return;
  FotografiaOpere(p_);
  if (servizi_.ridisegna) servizi_.ridisegna();
  CommandBars1_Update();
}

void FRM_RINFORZO::Cmdok_Click() {
  // A refused save keeps the window open with the typed data.
  if (!Save_Elementi()) return;
  FotografiaOpere(p_);
  // The elements just stored are drawn as soon as the window has closed, not at some later
  // redraw; the copy of the routine outlives the window.
  if (servizi_.ridisegna)
    QTimer::singleShot(0, qApp, [ridisegna = servizi_.ridisegna] { ridisegna(); });
  close();
}

void FRM_RINFORZO::Cmdcancel_Click() { close(); }

void FRM_RINFORZO::closeEvent(QCloseEvent* e) {
  // OK and Cancel both arrive here through close(), so the callback is reset either way.
  if (servizi_.assegna) servizi_.assegna(0);
  QDialog::closeEvent(e);
}

void FRM_RINFORZO::mnudistribuisci_Click() {
  if (AnalisiOpereInCorso()) return;
  // Turned on before the save, which reads it, so the elements are snapped to the profile first.
  // It stays on afterwards.
  if (servizi_.aggancia) *servizi_.aggancia = 1;
  CommandBars1_Update();
  // The distribution works on the project and not on the cells, so the grid has to be stored
  // before it.
  if (!Save_Elementi()) return;
  const auto risposta = portaUtente().Immissione(
      TestoLingua(31119, "Numero di elementi da aggiungere."), TitoloProgramma(), "0");
  // A cancelled request counts as 0, and 2.6 is rounded to 3. The limit is applied while the value
  // is still a double, so a huge entry cannot overflow the conversion to int.
  const double valore = risposta ? std::nearbyint(ValoreIniziale(*risposta)) : 0.0;
  const int k = static_cast<int>(std::clamp(valore, 0.0, static_cast<double>(kRigheRinforzi)));
  if (k <= 0) {
    // The save above has already changed the project, so this call is made even when no element is
    // added.
    FotografiaOpere(p_);
    return;
  }
  const EsitoDistribuzione esito = Distribuisci(p_, k);
  FotografiaOpere(p_);
  const std::string aggiunti = " " + std::to_string(esito.aggiunti);
  // Both messages report how many elements were added before the stop; the grid is then reloaded
  // in either case.
  if (esito.fuoriProfilo)
    MostraMessaggio(
        TestoLingua(kTestoDistribuzioneFuoriProfilo,
                    "Il profilo del terreno non raggiunge la quota dell'elemento successivo. "
                    "Elementi aggiunti:") +
            aggiunti,
        TitoloProgramma());
  else if (esito.limiteRighe)
    MostraMessaggio(TestoLingua(kTestoDistribuzioneLimite,
                                "La griglia contiene al massimo 99 elementi. Elementi aggiunti:") +
                        aggiunti,
                    TitoloProgramma());
  Load_Elementi();
  if (servizi_.ridisegna) servizi_.ridisegna();
  CommandBars1_Update();
}

void FRM_RINFORZO::Colore(int riga) {
  const QColor attuale = FG2->CellBackColor(riga, kRinColore);
  // The dialog starts from the cell's colour, or from black if it has none; a cancelled choice
  // gives no value and changes nothing.
  const std::optional<QColor> scelto =
      SceltaColore(this, attuale.isValid() ? attuale : QColor(Qt::black));
  // Black is 0, which means no colour: it cannot be chosen.
  if (scelto && ARgb(*scelto) > 0) FG2->SetCellBackColor(riga, kRinColore, *scelto);
}

// ---- keys and mouse ------------------------------------------------------------------------

void FRM_RINFORZO::CopiaRiga(int da, int a) {
  // The number is copied along with the rest, so FG2_KeyDown renumbers the rows after moving them.
  for (int c = 1; c < kColonneRinforzo; ++c) FG2->SetTextMatrix(a, c, FG2->TextMatrix(da, c));
  FG2->SetCellBackColor(a, kRinColore, FG2->CellBackColor(da, kRinColore));
}

void FRM_RINFORZO::SvuotaRiga(int r) {
  for (int c = 1; c < kColonneRinforzo; ++c) FG2->SetTextMatrix(r, c, QString());
  FG2->SetCellBackColor(r, kRinColore, QColor());
}

void FRM_RINFORZO::FG2_KeyDown(int tasto) {
  // b counts the filled rows from the top and stops at the first one without a number; rows after
  // such a gap are not part of the block that Delete moves up.
  int b = 0;
  while (b < kRigheRinforzi && !FG2->TextMatrix(b + 1, kRinNumero).isEmpty()) ++b;
  const GridRange s = FG2->SelectionOrdered();
  // The header row is cut from the selection; if nothing remains below it, there is nothing to do.
  const int primo = std::max(s.row1, 1);
  const int righe = s.row2 - primo + 1;
  if (righe < 1) return;
  if (tasto == Qt::Key_Delete) {
    // With one column selected Delete empties the current cell; a wider selection removes whole
    // rows.
    if (s.col1 == s.col2) {
      FG2->SetTextMatrix(FG2->Row(), FG2->Col(), QString());
    } else {
      // Goes downwards so that a row is read before it is overwritten. With 5 filled rows and rows
      // 2 and 3 selected, 4 moves to 2, 5 to 3, and rows 4 and 5 are emptied.
      for (int r = primo; r <= b; ++r) {
        if (r + righe <= b)
          CopiaRiga(r + righe, r);
        else
          SvuotaRiga(r);
      }
      // Closes the gaps in the numbering: the three rows left in that example become 1, 2, 3.
      for (int r = 1; r <= b; ++r)
        if (!FG2->TextMatrix(r, kRinNumero).isEmpty())
          FG2->SetTextMatrix(r, kRinNumero, QString::number(r));
    }
  } else if (tasto == Qt::Key_Insert) {
    // Goes upwards from the bottom, or a row would be overwritten before its own copy. With 5
    // filled rows and rows 2 and 3 selected, 5 moves to 7, 4 to 6, 3 to 5 and 2 to 4. The start is
    // capped so that no target lies past the last row.
    for (int r = std::min(b, kRigheRinforzi - righe); r >= primo; --r) CopiaRiga(r, r + righe);
    for (int r = primo; r < primo + righe && r <= kRigheRinforzi; ++r) SvuotaRiga(r);
    // The inserted empty rows get numbers too, which keeps the filled block unbroken: 1 to 7 in
    // the example.
    for (int r = 1; r <= std::min(b + righe, kRigheRinforzi); ++r)
      FG2->SetTextMatrix(r, kRinNumero, QString::number(r));
  }
  CommandBars1_Update();
}

bool FRM_RINFORZO::eventFilter(QObject* o, QEvent* e) {
  if (o == FG2 && e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    if (tasto == Qt::Key_Delete || tasto == Qt::Key_Insert) {
      FG2_KeyDown(tasto);
      // Stops the event, so the grid does not act on the same key a second time.
      return true;
    }
  } else if (o == FG2->viewport() && e->type() == QEvent::MouseButtonRelease) {
    const auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::RightButton) {
      mnucomando->popup(m->globalPosition().toPoint());
      return true;
    }
    // Remembers the row that AssegnaCoordinate will fill. The right button has returned above, so
    // opening the menu does not change it.
    if (FG2->Row() >= 1) RigaCorrente = static_cast<int16_t>(FG2->Row());
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace vardo

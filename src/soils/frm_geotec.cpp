/*
 * Lets the user edit the project's soil layers in a grid. The grid is the working copy: an
 * operation reads it into a GrigliaStrati with Griglia(), changes that copy through a helper and
 * shows it again with MostraGriglia(), which also redraws the colour cells. The layers go back to
 * the project through Salva_Dati(), called by OK after its two checks. The friction-angle choice
 * and the anisotropy switch do not wait for OK: CommandBars1_Execute writes them into the project
 * at once. Construction creates and connects the widgets first and calls Form_Load last, since the
 * load fills what the constructor made.
 */
#include "soils/frm_geotec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/immagine_file.h"
#include "platform/indirizzo_web.h"
#include "platform/scelta_colore.h"
#include "platform/traduzione.h"
#include "soils/pannello_retini.h"

namespace vardo {
namespace {

constexpr int kRigheScorta = 20;
constexpr int kArgomentoGuida = 500;

// Shared by all windows of the class and set through the static functions below. An empty function
// makes its button show the "not yet available" message, and an empty folder means the default
// one.
std::function<void(QWidget*, Progetto&, int16_t)> apriSovrapressione;
std::function<void(QWidget*, Progetto&)> apriDatiDEM;
std::optional<std::filesystem::path> cartellaDati;

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Colours are packed with red in the lowest byte, then green, then blue, the reverse of the usual
// 0xRRGGBB. Red 10, green 20, blue 30 gives 10 + 256*20 + 65536*30 = 1971210, and DaRgb takes the
// same three bytes apart again.
QColor DaRgb(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t ARgb(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

void NonDisponibile() {
  MostraMessaggio(TestoLingua(91000, "Funzione non ancora disponibile."), kNomeApplicazione);
}

// Sets up the shared texture picker for this window. The three Colonna values tell it which grid
// columns take the sample, the description and the texture path, so they must follow the grid's
// column constants.
OpzioniPannelloRetini OpzioniTerreni() {
  OpzioniPannelloRetini o;
  o.SchedaIniziale = 1;
  o.RipiegaInglese = false;
  o.SvuotaCartellaMancante = false;
  o.AvvisaCartellaVuota = false;
  o.PulsanteCartelle = true;
  o.ColonnaCampione = kColColore;
  o.ColonnaDescrizione = kColDescrizione;
  o.ColonnaPercorso = kColTexture;
  return o;
}

// A folder set through ImpostaCartellaDati wins; otherwise the folder is worked out from the
// program's own directory.
std::filesystem::path CartellaDatiTerreni() {
  if (cartellaDati) return *cartellaDati;
  return CartellaDati(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace

void FRM_GEOTEC::ImpostaApriSovrapressione(std::function<void(QWidget*, Progetto&, int16_t)> apri) {
  apriSovrapressione = std::move(apri);
}
void FRM_GEOTEC::ImpostaApriDatiDEM(std::function<void(QWidget*, Progetto&)> apri) {
  apriDatiDEM = std::move(apri);
}
void FRM_GEOTEC::ImpostaCartellaDati(const std::filesystem::path& cartella) {
  cartellaDati = cartella;
}

FRM_GEOTEC::FRM_GEOTEC(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setModal(true);
  setProperty(kProprietaIdTesto, 474);

  CommandBars1 = new QToolBar(QStringLiteral("Standard"), this);
  Fg2 = new FlexGrid(this);
  cmd_dem = new QPushButton(this);
  Command2 = new QPushButton(QStringLiteral("&Help"), this);
  Commandg3 = new QPushButton(this);
  Commandg4 = new QPushButton(this);
  Commandg3->setDefault(true);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(cmd_dem);
  pulsanti->addStretch(1);
  pulsanti->addWidget(Command2);
  pulsanti->addWidget(Commandg3);
  pulsanti->addWidget(Commandg4);
  Retini = new PannelloRetini(OpzioniTerreni(), this);
  TxtInfo = new QLabel(this);
  TxtInfo->setObjectName(QStringLiteral("TxtInfo"));
  TxtInfo->setWordWrap(true);
  auto* griglia = new QVBoxLayout;
  griglia->addWidget(Fg2, 1);
  griglia->addWidget(TxtInfo);
  auto* centro = new QHBoxLayout;
  centro->addLayout(griglia, 1);
  centro->addWidget(Retini);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(CommandBars1);
  layout->addLayout(centro, 1);
  layout->addLayout(pulsanti);

  // OK passes two checks before it saves: the user must accept data found beyond the last layer,
  // then no cell may hold an invalid value. Either return leaves the window open with the grid as
  // typed and the project's layers unwritten.
  connect(Commandg3, &QPushButton::clicked, this, [this] {
    if (!ConfermaDatiOltreFine(*Fg2, ContaStratiGriglia(Griglia()), kColNumero,
                               kColonneGrigliaStrati - 1))
      return;
    // A value that is no number stays in its cell, shown, and nothing is saved.
    if (const auto rifiutata = CellaStratoNonValida(Griglia())) {
      Fg2->setCurrentCell(rifiutata->riga, rifiutata->colonna);
      MostraMessaggio(MessaggioCellaStrato(*rifiutata), kNomeApplicazione);
      return;
    }
    Salva_Dati();
    accept();
  });
  connect(Commandg4, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command2, &QPushButton::clicked, this,
          [this] { MostraGuida(this, kArgomentoGuida, {}); });
  ImpostaGuidaF1(this, kArgomentoGuida);
  connect(cmd_dem, &QPushButton::clicked, this, &FRM_GEOTEC::cmd_dem_Click);
  connect(Fg2, &FlexGrid::AfterEdit, this, &FRM_GEOTEC::Fg2_AfterEdit);
  connect(Fg2, &FlexGrid::CellButtonClick, this, &FRM_GEOTEC::Fg2_CellButtonClick);

  // Double click opens the row menu, so cells are edited by typing, F2 or a second click.
  Fg2->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
  // The grid itself receives the keys, while its viewport receives mouse and drag events, so both
  // need the filter. Mouse tracking makes move events arrive with no button pressed, which the
  // cursor shapes depend on, and without setAcceptDrops no drag would reach the viewport.
  Fg2->installEventFilter(this);
  Fg2->viewport()->installEventFilter(this);
  Fg2->viewport()->setMouseTracking(true);
  Fg2->viewport()->setAcceptDrops(true);
  // Picking a texture shows the hint on how to use it; when the list loses the focus, eventFilter
  // puts the general hint back.
  connect(Retini->LV, &QListWidget::itemClicked, this, [this] { TxtInfo->setText(T(2020, "")); });
  Retini->LV->installEventFilter(this);

  mnuriempimenti = new QMenu(T(1070, "Menu"), this);
  // Adds one entry to the row menu and returns its action, so that the caller can give it an
  // object name. The text id is also stored as a property beside the translated caption.
  auto voce = [this](int id, const char* testo, const QKeySequence& tasto,
                     void (FRM_GEOTEC::*f)()) {
    QAction* a = mnuriempimenti->addAction(T(id, testo));
    a->setProperty(kProprietaIdTesto, id);
    if (!tasto.isEmpty()) a->setShortcut(tasto);
    a->setShortcutContext(Qt::WidgetShortcut);  // the grid's key handler acts on the keys
    connect(a, &QAction::triggered, this, f);
    return a;
  };
  voce(907, "Colore strato", {}, &FRM_GEOTEC::mnucolore_Click)->setObjectName("mnucolore");
  mnuriempimenti->addSeparator();
  voce(225, "Copia stratigrafia", {}, &FRM_GEOTEC::mnucopia_Click)->setObjectName("mnucopia");
  voce(226, "Incolla ", {}, &FRM_GEOTEC::mnupaste_Click)->setObjectName("mnupaste");
  mnuriempimenti->addSeparator();
  voce(909, "Copia strato", QKeySequence(Qt::CTRL | Qt::Key_C), &FRM_GEOTEC::mnucopiastrato_Click)
      ->setObjectName("mnucopiastrato");
  voce(910, "Incolla strato", QKeySequence(Qt::CTRL | Qt::Key_V), &FRM_GEOTEC::mnuincolla_Click)
      ->setObjectName("mnuincolla");
  voce(912, "Cancella strato", QKeySequence(Qt::CTRL | Qt::Key_L), &FRM_GEOTEC::Cancellastrato)
      ->setObjectName("mnudeletelayer");
  voce(913, "Inserisci strato", QKeySequence(Qt::CTRL | Qt::Key_I), &FRM_GEOTEC::InsStrato)
      ->setObjectName("mnuinserisci");

  Form_Load();
  resize(1400, 580);  // the grid and the texture picker side by side
}

// There are 1440 twips to the inch: at 96 dpi, 900 twips become 900 * 96 / 1440 = 60 pixels.
// Twips() goes the other way, and both round to the nearest whole number.
int FRM_GEOTEC::Pixel(int twips) const {
  return static_cast<int>(std::lround(twips * Fg2->logicalDpiX() / 1440.0));
}
int FRM_GEOTEC::Twips(int pixel) const {
  return static_cast<int>(std::lround(pixel * 1440.0 / Fg2->logicalDpiY()));
}

// ---- opening -------------------------------------------------------------------------------

void FRM_GEOTEC::Form_Load() {
  TraduciForm(this, true);
  setWindowTitle(T(474, "Stratigrafia"));
  // Must be set before resetcommandbar(), which puts this prefix in front of the name of the
  // chosen friction angle.
  PrefissoAngoloAttrito = TestoLingua(kCmdAngoloAttrito, "Angolo di attrito") + ": ";
  resetcommandbar();

  cmd_dem->setText(T(30889, "Dati aggiuntivi") + QStringLiteral(" DEM..."));
  Commandg3->setText(T(534, "OK"));
  Commandg4->setText(T(533, "&Annulla"));

  // Row 0 holds the headings and column 0 is fixed, so layers start at row 1 and their data at
  // column 1. FlexGrid's own calls count this way, whereas Qt's item and column calls used here
  // count one lower.
  Fg2->SetFixedRows(1);
  Fg2->SetFixedCols(1);
  Fg2->SetCols(kColonneGrigliaStrati);
  for (int c = 1; c < kColonneGrigliaStrati; ++c) Fg2->SetColAlignment(c, Qt::AlignCenter);
  Fg2->SetColButton(kColDatiAggiuntivi, true);
  Fg2->SetColButton(kColColore, true);
  ImpostaIntestazioni();
  // setColumnHidden is a Qt call and leaves out the fixed column, hence the minus one.
  Fg2->setColumnHidden(kColPermeabilita - 1, true);

  // A failure is reported but does not stop the load: the window opens with whatever presets
  // MaterialiTerreno holds.
  const std::string errore =
      Open_FileMater(CartellaDatiTerreni(), CodiceLingua(), MaterialiTerreno);
  if (!errore.empty()) MostraMessaggio(errore, kNomeApplicazione);
  // Entry 0 of the materials is a placeholder and is skipped, so the list's first choice is
  // material 1. ApplicaPresetRiga relies on this shift; if entry 0 is all there is, the list stays
  // empty.
  QStringList preset;
  for (std::size_t i = 1; i < MaterialiTerreno.size(); ++i) preset << Q(MaterialiTerreno[i].name);
  Fg2->SetColComboList(kColPreset, preset);
  Fg2->SetColComboList(kColPermeabile,
                       {T(kTestoPermeabile, "Permeabile"), T(kTestoImpermeabile, "Impermeabile")});

  MostraGriglia(CaricaGrigliaStrati(p_, kRigheScorta));
  Retini->LV->setToolTip(T(2020, ""));
  TxtInfo->setVisible(p_.ModoProgetto != kModoSezioni);
  TxtInfo->setText(T(1095, ""));
  // With no textures to pick, the hint gives way to a message that says so, followed by the web
  // address when there is one.
  if (Retini->LV->count() == 0) {
    const std::string sito = IndirizzoWebProduttore(kNomeApplicazione);
    TxtInfo->setText(T(2054, "Nessun retino nella cartella.") +
                     (sito.empty() ? QString() : " " + Q(sito)));
  }
  cmd_dem->setVisible(p_.ModoProgetto == kModoStandard || p_.ModoProgetto == kModoProfessionale);
}

// Writes the captions and sets the column widths and the heading's height. It needs the column
// count already set, as Form_Load does before calling it.
void FRM_GEOTEC::ImpostaIntestazioni() {
  // Puts the unit in parentheses on a second line of the caption, so a change of the project's
  // units shows in the headings at the next load.
  auto unita = [](std::string u) { return "\r\n" + RacchiudiInParentesi(u, "("); };
  const std::string pesi = unita(EtichettaPesi());
  const std::string pressioni = unita(EtichettaPressioni());
  struct Colonna {
    int twips;
    QString titolo;
  };
  // One entry per grid column, in column order: the position in this table is the column number,
  // so a new column needs its entry at the same place as its constant.
  const Colonna colonne[kColonneGrigliaStrati] = {
      {75, {}},
      {345, QStringLiteral("Nr.")},
      {435, QStringLiteral("DB")},
      {900, T(476, "Peso") + Q(pesi)},
      {900, T(480, "Peso saturo") + Q(pesi)},
      {900, T(477, "Coesione") + Q(pressioni)},
      {825, T(962, "Coesione non drenata") + Q(pressioni)},
      {855, T(967, "Angolo di attrito di picco") + Q(unita("°"))},
      {855, T(966, "Angolo di attrito residuo") + Q(unita("°"))},
      {0, {}},
      {1095, T(963, "Permeabilità") + Q(unita("m/s"))},
      {960, T(30889, "Dati aggiuntivi") + QStringLiteral("\r\n...")},
      {945, T(481, "Colore") + QStringLiteral("\r\n...")},
      {1215, T(581, "Descrizione")},
      {330, {}},
  };
  // The given widths at the least: a column widens to its caption's longest word, and the
  // permeability column to its longer choice, so that at our font no word is cut.
  const QFontMetrics intestazione = Fg2->horizontalHeader()->fontMetrics();
  const QFontMetrics celle = Fg2->fontMetrics();
  // The width is the largest of the given one and the longest caption word plus a margin. At 96
  // dpi a 900-twip column starts at 60 pixels; a word 70 pixels wide raises it to 82.
  for (int c = 0; c < kColonneGrigliaStrati; ++c) {
    Fg2->SetTextMatrix(0, c, colonne[c].titolo);
    // A zero width leaves the column's size alone; its title has already been written.
    if (colonne[c].twips <= 0) continue;
    int larghezza = Pixel(colonne[c].twips);
    for (const QString& parola :
         colonne[c].titolo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      larghezza = std::max(larghezza, intestazione.horizontalAdvance(parola) + 12);
    // The choices are drawn in the cell font, not the heading font, and get a wider margin than
    // the captions.
    if (c == kColPermeabile)
      for (const QString& scelta :
           {T(kTestoPermeabile, "Permeabile"), T(kTestoImpermeabile, "Impermeabile")})
        larghezza = std::max(larghezza, celle.horizontalAdvance(scelta) + 24);
    Fg2->SetColWidth(c, larghezza);
  }
  // Five normal rows high, to leave room for captions that wrap over several lines plus the unit's
  // line.
  Fg2->SetRowHeight(0, 5 * Fg2->verticalHeader()->defaultSectionSize());
  // The captions are longer than the given widths: they wrap within the tall heading row.
  Fg2->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  Fg2->horizontalHeader()->setTextElideMode(Qt::ElideNone);
}

// ---- command bar ---------------------------------------------------------------------------

void FRM_GEOTEC::resetcommandbar() {
  // The action list is emptied together with the bar, so that Azione() finds the actions of the
  // new bar and not those of an earlier call.
  CommandBars1->clear();
  azioni_.clear();
  // Adds a command to the given menu, or to the bar itself when the menu is null. The id is kept
  // as the action's data: a click hands it to CommandBars1_Execute, and Azione() searches by it.
  auto azione = [this](int id, const QString& testo, QMenu* menu) {
    QAction* a = menu ? menu->addAction(testo) : CommandBars1->addAction(testo);
    a->setData(id);
    a->setToolTip(testo);
    a->setStatusTip(testo);
    connect(a, &QAction::triggered, this, [this, id] { CommandBars1_Execute(id); });
    azioni_.push_back(a);
    return a;
  };

  ComandoAngoloAttrito = new QToolButton(CommandBars1);
  ComandoAngoloAttrito->setPopupMode(QToolButton::InstantPopup);
  ComandoAngoloAttrito->setToolTip(T(kCmdAngoloAttrito, "Angolo di attrito"));
  auto* popup = new QMenu(ComandoAngoloAttrito);
  ComandoAngoloAttrito->setMenu(popup);
  CommandBars1->addWidget(ComandoAngoloAttrito);
  azione(kCmdPicco, T(kCmdPicco, "Picco"), popup)->setCheckable(true);
  azione(kCmdResiduo, T(kCmdResiduo, "Residuo"), popup)->setCheckable(true);
  QAction* critico = azione(kCmdCritico, T(kCmdCritico, "Critico"), popup);
  critico->setCheckable(true);
  critico->setToolTip(QStringLiteral("(2/3)") + T(967, "Angolo di attrito di picco"));
  CommandBars1->addSeparator();
  QAction* anisotropia = azione(kCmdAnisotropia, T(kCmdAnisotropia, "Anisotropia"), nullptr);
  anisotropia->setCheckable(true);
  anisotropia->setToolTip(
      T(31157,
        "Per l'analisi anisotropica inserire due valori dei parametri geotecnici "
        "orizzontale e verticale separati da -: ex: ch-cv"));
  CommandBars1->addSeparator();
  azione(kCmdGuida, T(kCmdGuida, "Guida"), nullptr);
  CommandBars1->addSeparator();
  azione(kCmdChiudi, T(kCmdChiudi, "Chiudi"), nullptr);

  // The button names the stored choice: 1 peak, 2 residual, 3 critical, which the tooltip
  // describes as two thirds of the peak angle, so 30° would count as 20°. With another value it
  // shows the bare caption and no entry is ticked.
  switch (p_.ModelloSezione.SceltaAngoloAttrito) {
    case 1:
      ComandoAngoloAttrito->setText(Q(PrefissoAngoloAttrito) + T(kCmdPicco, "Picco"));
      break;
    case 2:
      ComandoAngoloAttrito->setText(Q(PrefissoAngoloAttrito) + T(kCmdResiduo, "Residuo"));
      break;
    case 3:
      ComandoAngoloAttrito->setText(Q(PrefissoAngoloAttrito) + T(kCmdCritico, "Critico"));
      break;
    default:
      ComandoAngoloAttrito->setText(T(kCmdAngoloAttrito, "Angolo di attrito") + ":");
      break;
  }
  CommandBars1_Update();
}

// Returns null when no action has the id, which is why the callers test the pointer before using
// it.
QAction* FRM_GEOTEC::Azione(int id) const {
  for (QAction* a : azioni_)
    if (a->data().toInt() == id) return a;
  return nullptr;
}

// Carries out a command of the bar. The angle and anisotropy commands change the project and
// register the change at once, so a later Cancel leaves them in place.
void FRM_GEOTEC::CommandBars1_Execute(int id) {
  RecordModelloSezione& m = p_.ModelloSezione;
  auto scegli = [&](uint8_t scelta, int idTesto, const char* testo) {
    m.SceltaAngoloAttrito = scelta;
    ComandoAngoloAttrito->setText(Q(PrefissoAngoloAttrito) + T(idTesto, testo));
    RegistraModificaStrati(p_);
  };
  switch (id) {
    case kCmdPicco:
      scegli(1, kCmdPicco, "Picco");
      break;
    case kCmdResiduo:
      scegli(2, kCmdResiduo, "Residuo");
      break;
    case kCmdCritico:
      scegli(3, kCmdCritico, "Critico");
      MostraMessaggio("(2/3)x" + TestoLingua(967, "Angolo di attrito di picco"), kNomeApplicazione);
      break;
    case kCmdAnisotropia:
      // Any value other than zero counts as on and turns to kFalso; zero turns to kVero.
      p_.AnalisiAnisotropa = p_.AnalisiAnisotropa != 0 ? kFalso : kVero;
      RegistraModificaStrati(p_);
      break;
    case kCmdGuida:
      MostraGuida(this, kArgomentoGuida, {});
      break;
    // Closes as Cancel does, so the grid is not saved.
    case kCmdChiudi:
      reject();
      break;
    default:
      break;
  }
  // Qt flips a checkable action when it is clicked, so clicking the angle already in use would
  // clear its tick. Setting the ticks again from the project keeps one angle ticked.
  CommandBars1_Update();
}

void FRM_GEOTEC::CommandBars1_Update() {
  const uint8_t s = p_.ModelloSezione.SceltaAngoloAttrito;
  if (QAction* a = Azione(kCmdPicco)) a->setChecked(s == 1);
  if (QAction* a = Azione(kCmdResiduo)) a->setChecked(s == 2);
  if (QAction* a = Azione(kCmdCritico)) a->setChecked(s == 3);
  if (QAction* a = Azione(kCmdAnisotropia)) a->setChecked(p_.AnalisiAnisotropa != 0);
}

// ---- the grid and its snapshot -------------------------------------------------------------

GrigliaStrati FRM_GEOTEC::Griglia() const {
  // Entry 0 stands for the heading row and keeps its defaults, so that index r is grid row r. The
  // size is at least 1 even for an empty grid.
  GrigliaStrati g(static_cast<std::size_t>(std::max(1, Fg2->Rows())));
  for (int r = 1; r < Fg2->Rows(); ++r) {
    RigaGrigliaStrati& riga = g[static_cast<std::size_t>(r)];
    for (int c = 0; c < kColonneGrigliaStrati; ++c)
      riga.Testi[static_cast<std::size_t>(c)] = Fg2->TextMatrix(r, c).toStdString();
    // Some of a row's data is not visible as text: the permeability data and the number of the
    // project layer the row came from travel as cell data. They must be read here and written back
    // in MostraGriglia, or the next redraw would lose them.
    riga.DatiPermeabile = Fg2->CellData(r, kColPermeabile).toString().toStdString();
    const QColor colore = Fg2->CellBackColor(r, kColColore);
    // A cell with no background colour of its own gives an invalid QColor, which becomes the
    // default colour.
    riga.ColoreSfondo = colore.isValid() ? ARgb(colore) : kColoreSfondoPredefinito;
    riga.AltezzaRiga = Twips(Fg2->RowHeight(r));
    riga.StratoOrigine = static_cast<int16_t>(Fg2->CellData(r, kColNumero).toInt());
  }
  return g;
}

void FRM_GEOTEC::MostraGriglia(const GrigliaStrati& g) {
  // The grid keeps the heading and at least one layer row. A snapshot with only entry 0 still
  // gives two rows, and row 1 is then filled from a default RigaGrigliaStrati.
  const int righe = std::max<int>(2, static_cast<int>(g.size()));
  if (Fg2->Rows() != righe) Fg2->SetRows(righe);
  const int altezza = Fg2->verticalHeader()->defaultSectionSize();
  for (int r = 1; r < righe; ++r) {
    const RigaGrigliaStrati riga =
        r < static_cast<int>(g.size()) ? g[static_cast<std::size_t>(r)] : RigaGrigliaStrati{};
    for (int c = 1; c < kColonneGrigliaStrati; ++c)
      Fg2->SetTextMatrix(r, c, Q(riga.Testi[static_cast<std::size_t>(c)]));
    Fg2->SetCellData(r, kColNumero, riga.StratoOrigine);
    Fg2->SetCellData(r, kColPermeabile, Q(riga.DatiPermeabile));
    // The height comes before the colour cell, because MostraCellaColore scales the texture to the
    // row's height. A stored height of zero means the default one.
    Fg2->SetRowHeight(r, riga.AltezzaRiga > 0 ? Pixel(riga.AltezzaRiga) : altezza);
    MostraCellaColore(r, riga);
    // These two columns are changed through their buttons, so typing into them is switched off.
    // The item may not exist yet, hence the test.
    for (int c : {kColDatiAggiuntivi, kColColore})
      if (QTableWidgetItem* it = Fg2->item(r - 1, c - 1))
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  }
}

// The texture picture when its file exists, else the colour; the cell's text says when the
// layer names a texture whose file is missing.
void FRM_GEOTEC::MostraCellaColore(int r, const RigaGrigliaStrati& riga) {
  // The background is set even when a texture covers it, so Griglia() can always read the row's
  // colour back from the cell.
  Fg2->SetCellBackColor(r, kColColore, DaRgb(riga.ColoreSfondo));
  QTableWidgetItem* it = Fg2->item(r - 1, kColColore - 1);
  if (!it) return;
  const QString file = Q(riga.Testi[kColTexture]).trimmed();
  // Only a regular picture file within the loader's size limit is opened.
  QPixmap immagine;
  if (!file.isEmpty() && EsisteFile(file.toStdString()) == kVero)
    immagine = QPixmap::fromImage(CaricaImmagineFile(file.toStdString()));
  if (immagine.isNull()) {
    // An empty value removes the picture of an earlier texture, which would otherwise stay after
    // the path was cleared or its file could not be read.
    it->setData(Qt::DecorationRole, QVariant());
  } else {
    it->setData(Qt::DecorationRole, immagine.scaled(Pixel(600), Fg2->RowHeight(r) - 4,
                                                    Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
  // The tooltip gives the path whether or not the picture could be loaded; with no texture it is
  // empty.
  it->setToolTip(file);
}

// ---- saving --------------------------------------------------------------------------------

void FRM_GEOTEC::Salva_Dati() { ::vardo::Salva_Dati(p_, Griglia()); }

// ---- grid events ---------------------------------------------------------------------------

void FRM_GEOTEC::Fg2_AfterEdit(int riga, int colonna) {
  // Choosing a preset fills the row from the material, so it has its own path and skips the steps
  // below.
  if (colonna == kColPreset) {
    ApplicaPresetRiga(riga);
    return;
  }
  GrigliaStrati g = Griglia();
  if (riga < 1 || riga >= static_cast<int>(g.size())) return;
  RigaGrigliaStrati& r = g[static_cast<std::size_t>(riga)];
  // A row is new when it now counts among the layers but carries no permeability data yet. Other
  // edits, such as a new weight in an existing layer, need no realignment and leave the grid as
  // typed.
  const bool nuovo = riga <= ContaStratiGriglia(g) && r.DatiPermeabile.empty();
  if (colonna == kColPermeabile || colonna == kColTexture || nuovo) {
    AllineaRiga(r);
    // A layer typed into an empty row starts permeable, so a water table acts on it.
    if (riga <= ContaStratiGriglia(g)) SegnaNuovoStratoPermeabile(r);
    MostraGriglia(g);
  }
}

void FRM_GEOTEC::ApplicaPresetRiga(int riga) {
  // indexOf gives -1 for a text that is not in the list, which becomes 0 and is refused below. The
  // third choice has index 2 and becomes 3, the matching entry of MaterialiTerreno.
  const int v =
      static_cast<int>(Fg2->ColComboList(kColPreset).indexOf(Fg2->TextMatrix(riga, kColPreset))) +
      1;
  if (v < 1 || v >= static_cast<int>(MaterialiTerreno.size())) return;
  GrigliaStrati g = Griglia();
  if (riga < 1 || riga >= static_cast<int>(g.size())) return;
  QRandomGenerator* caso = QRandomGenerator::global();
  // Three independent values from 0 up to but not including 1, from which ColoreCasuale makes the
  // colour handed to the preset.
  const double r = caso->generateDouble();
  const double gr = caso->generateDouble();
  const double b = caso->generateDouble();
  ApplicaPreset(g[static_cast<std::size_t>(riga)], MaterialiTerreno[static_cast<std::size_t>(v)],
                p_.UnitaPesi, p_.UnitaPressioni, ColoreCasuale(r, gr, b));
  if (riga <= ContaStratiGriglia(g)) SegnaNuovoStratoPermeabile(g[static_cast<std::size_t>(riga)]);
  MostraGriglia(g);
}

// The last colour accepted is the one offered next time, whether the choice came from the cell
// button or from the menu. A cancel returns nothing and leaves it unchanged.
std::optional<QColor> FRM_GEOTEC::ScegliColore() {
  const std::optional<QColor> c = SceltaColore(this, coloreScelto_);
  if (c) coloreScelto_ = *c;
  return c;
}

void FRM_GEOTEC::Fg2_CellButtonClick(int riga, int colonna) {
  if (colonna == kColDatiAggiuntivi) {
    // The pore-pressure data belong to the saved layer the row carries.
    const int16_t o = static_cast<int16_t>(Fg2->CellData(riga, kColNumero).toInt());
    // A row with no layer in the project, its number below 1 or above the array's upper bound,
    // opens nothing.
    if (o < 1 || o > UBound(p_.StratiTerreno)) return;
    if (!apriSovrapressione) {
      NonDisponibile();
      return;
    }
    apriSovrapressione(this, p_, o);
  } else if (colonna == kColColore) {
    // A cancel changes nothing, and neither does black.
    const std::optional<QColor> c = ScegliColore();
    if (!c || ARgb(*c) == 0) return;
    GrigliaStrati g = Griglia();
    if (riga < 1 || riga >= static_cast<int>(g.size())) return;
    RigaGrigliaStrati& r = g[static_cast<std::size_t>(riga)];
    r.ColoreSfondo = ARgb(*c);
    // A path left in place would make MostraCellaColore draw the old texture over the new colour.
    r.Testi[kColTexture].clear();
    AllineaRiga(r);
    MostraGriglia(g);
  }
}

bool FRM_GEOTEC::Fg2_DragDrop(int riga, const QMimeData& dati) {
  // The picker writes the dropped texture or colour straight into the grid. When it refuses the
  // drop, nothing needs to be redrawn.
  if (!Retini->RilasciaSuGriglia(*Fg2, riga, dati)) return false;
  // The colour cell shows the picture of the row's texture path, as every other change does.
  Fg2->SetCellPicture(riga, kColColore, QPixmap());
  GrigliaStrati g = Griglia();
  if (riga < static_cast<int>(g.size())) AllineaRiga(g[static_cast<std::size_t>(riga)]);
  MostraGriglia(g);
  return true;
}

void FRM_GEOTEC::cmd_dem_Click() {
  if (!apriDatiDEM) {
    NonDisponibile();
    return;
  }
  // The state before the window opens is kept, so that RiportaDatiDEM can set it against the
  // project afterwards. The snapshot comes from the grid, not from the project, so edits not yet
  // saved survive the redraw.
  const SemiDatiDEM semi = PreparaDatiDEM(p_);
  apriDatiDEM(this, p_);
  GrigliaStrati g = Griglia();
  RiportaDatiDEM(p_, semi, g);
  MostraGriglia(g);
}

void FRM_GEOTEC::MostraMenu() { mnuriempimenti->popup(QCursor::pos()); }

// Handles the events of the grid, the texture list and the grid's viewport. Returning true stops
// the event there; what is not handled goes on to QDialog.
bool FRM_GEOTEC::eventFilter(QObject* o, QEvent* e) {
  // These are keys that reach the grid itself. While a cell is being edited, its editor has the
  // focus and gets them first, so Delete and Ctrl+C then work on the text.
  if (o == Fg2 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Delete) {
      Cancellastrato();
      return true;
    }
    // The modifiers must be exactly Ctrl: Ctrl+Shift+C, for one, falls through to the normal
    // handling.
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
  } else if (o == Retini->LV) {
    if (e->type() == QEvent::FocusOut) TxtInfo->setText(T(1095, ""));
  } else if (o == Fg2->viewport()) {
    // Drag events are offered to the picker first; a drop comes back through Fg2_DragDrop with the
    // row it fell on.
    if (PannelloRetini::FiltraTrascinamento(
            e, *Fg2, [this](int riga, const QMimeData& dati) { return Fg2_DragDrop(riga, dati); }))
      return true;
    if (e->type() == QEvent::MouseButtonDblClick) {
      MostraMenu();
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      MostraMenu();
      return true;
    }
    if (e->type() == QEvent::MouseMove) {
      // columnAt counts from 0 without the fixed column, hence the plus one. Beyond the last
      // column it gives -1, which becomes 0 and gets the text cursor like an ordinary cell.
      const int c = Fg2->columnAt(static_cast<QMouseEvent*>(e)->position().toPoint().x()) + 1;
      Qt::CursorShape forma = Qt::IBeamCursor;
      if (c == kColPermeabile || c == kColDatiAggiuntivi || c == kColColore)
        forma = Qt::ArrowCursor;
      if (c == kColPreset) forma = Qt::PointingHandCursor;
      if (c == kColTexture) {
        forma = Qt::PointingHandCursor;
        Fg2->setToolTip(Fg2->TextMatrix(Fg2->Row(), kColDescrizione));
      }
      Fg2->viewport()->setCursor(forma);
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- row operations ------------------------------------------------------------------------

void FRM_GEOTEC::Cancellastrato() {
  // The width of the selection decides: within one column the current cell alone is emptied, while
  // a selection across columns removes whole layers. With rows 2 to 4 selected,
  // CancellaStratiGriglia gets row 2 and the count 4 - 2 + 1 = 3.
  const GridRange s = Fg2->SelectionOrdered();
  if (s.row1 < 1) return;
  if (s.col1 == s.col2) {
    const int r = Fg2->Row();
    Fg2->SetTextMatrix(r, Fg2->Col(), QString());
    GrigliaStrati g = Griglia();
    if (r >= 1 && r < static_cast<int>(g.size())) AllineaRiga(g[static_cast<std::size_t>(r)]);
    MostraGriglia(g);
    return;
  }
  GrigliaStrati g = Griglia();
  CancellaStratiGriglia(g, s.row1, s.row2 - s.row1 + 1);
  MostraGriglia(g);
}

// Inserts as many rows as are selected, starting at the first of them: a selection of rows 2 and 3
// passes row 2 and the count 2. Here a selection within one column will do.
void FRM_GEOTEC::InsStrato() {
  const GridRange s = Fg2->SelectionOrdered();
  if (s.row1 < 1) return;
  GrigliaStrati g = Griglia();
  InserisciStratiGriglia(g, s.row1, s.row2 - s.row1 + 1);
  MostraGriglia(g);
}

// A selection within one column is not taken as a whole layer: the user is told so and any earlier
// copy is forgotten, so the next paste reports that nothing was copied.
void FRM_GEOTEC::mnucopiastrato_Click() {
  const GridRange s = Fg2->Selection();
  if (s.col1 == s.col2) {
    MostraMessaggio(TestoLingua(908, "Selezionare l'intera riga dello strato da copiare."),
                    kNomeApplicazione);
    StratoCopiato = 0;
    return;
  }
  // What is kept is the row's number, not its content. mnuincolla_Click reads that row from the
  // grid when pasting, so edits made in between are pasted too.
  StratoCopiato = static_cast<int16_t>(s.row2);
}

void FRM_GEOTEC::mnuincolla_Click() {
  // Zero means that no layer was copied, which works because layer rows start at 1.
  if (StratoCopiato == 0) {
    MostraMessaggio(TestoLingua(919, "Nessuno strato copiato."), kNomeApplicazione);
    return;
  }
  GrigliaStrati g = Griglia();
  IncollaStratoGriglia(g, StratoCopiato, Fg2->Row());
  MostraGriglia(g);
}

// Puts the whole stratigraphy on the clipboard as text, in contrast to mnucopiastrato_Click, which
// remembers a single row inside this window.
void FRM_GEOTEC::mnucopia_Click() {
  QClipboard* appunti = QGuiApplication::clipboard();
  appunti->clear();
  appunti->setText(Q(TestoStratigrafia(Griglia())));
  Fg2->setCurrentCell(Fg2->rowCount() - 1, Fg2->columnCount() - 1);
}

void FRM_GEOTEC::mnupaste_Click() {
  const int r = Fg2->Row();
  const int c = Fg2->Col();
  if (r < 1 || c < 1) return;
  Fg2->PasteClip(r, c, QGuiApplication::clipboard()->text());
  GrigliaStrati g = Griglia();
  // The pasted text can cover several rows, so all layer rows are realigned, not just the current
  // one. Entry 0 is the heading and is left out.
  for (std::size_t i = 1; i < g.size(); ++i) AllineaRiga(g[i]);
  MostraGriglia(g);
}

void FRM_GEOTEC::mnucolore_Click() {
  const std::optional<QColor> c = ScegliColore();
  // The row is read before SetCol moves the current cell to the colour column, which happens even
  // when the choice was cancelled. Unlike the cell button, this path accepts black.
  const int r = Fg2->Selection().row2;
  Fg2->SetCol(kColColore);
  if (!c) return;
  GrigliaStrati g = Griglia();
  if (r < 1 || r >= static_cast<int>(g.size())) return;
  RigaGrigliaStrati& riga = g[static_cast<std::size_t>(r)];
  riga.ColoreSfondo = ARgb(*c);
  // The colour replaces the texture, so that the row shows what the save will store.
  riga.Testi[kColTexture].clear();
  AllineaRiga(riga);
  MostraGriglia(g);
}

}  // namespace vardo

// The search-constraints page of the side panel (tab 5): the seven search kinds, the eight
// coordinate fields, the angle lists of the search through two points, the user's point series
// with its colour, and the commands of the reinforced-earth checks (2160, 2161, 2163, 30816).

#include "editor/frm_disegno_vincoli.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/frm_disegno.h"
#include "editor/pagina_vincoli.h"
#include "model/annulla.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/scelta_colore.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// Serves both as the page's index in TabControl and as its slot in RiempiPagina, so the two must
// number the tabs alike.
constexpr int kSchedaVincoli = 5;
constexpr int kIdApplica = 662;
// Column 0 is a narrow blank margin, 1 the number, 2 and 3 the coordinates, 4 a check box.
constexpr int kColonneSerie = 5;
constexpr int kColonnaNumerato = 4;

// One radio button of the page: its object name, the id of its caption, and the search kind it
// stands for. The kind is not the position: OptV2P is at position 3 and has kind 4.
struct Opzione {
  const char* nome;
  int idTesto;
  int tipo;
};
// In the page's order; the kinds of OpzionePerTipo.
constexpr Opzione kOpzioni[kOpzioniVincolo] = {
    {"OptVAutomatic", 286, 0}, {"OptV1P", 287, 1},  {"OptV3P", 289, 3},      {"OptV2P", 288, 4},
    {"OptVT", 290, 6},         {"OptV2PI", 291, 8}, {"OptV1PSerie", 2073, 9}};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QColor DaColore(Colore c) {
  const ComponentiColore k = Componenti(c);
  return QColor(k.r, k.g, k.b);
}

}  // namespace

// An empty answer from the chooser leaves the colour as it was. A new colour stays in the swatch
// until LeggiPagina collects it; nothing is written to the project here.
CampioneColore::CampioneColore(QWidget* genitore) : QPushButton(genitore) {
  setObjectName("PictPSerie");
  setFixedSize(28, 18);
  setFlat(true);
  connect(this, &QPushButton::clicked, this, [this] {
    if (const std::optional<QColor> c = SceltaColore(this, DaColore(colore_)))
      ImpostaColore(RGB(c->red(), c->green(), c->blue()));
  });
}

void CampioneColore::ImpostaColore(Colore c) {
  // Keeps the low 24 bits, the three colour components: 0x120000FF becomes 0x0000FF.
  colore_ = c & 0xFFFFFF;
  update();
}

// Replaces the button's own painting entirely, so no caption or pressed look appears.
void CampioneColore::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.fillRect(rect().adjusted(2, 2, -2, -2), DaColore(colore_));
  dc.setPen(Qt::darkGray);
  // A one-pixel outline covers one pixel more than its rectangle each way, hence -3 against the
  // fill's -2: in the 28 by 18 swatch both end up covering 24 by 14.
  dc.drawRect(rect().adjusted(2, 2, -3, -3));
}

namespace {

// The label is created empty; Didascalie finds it through the id property and gives it its text.
QLabel* Etichetta(QWidget* genitore, int idTesto) {
  auto* l = new QLabel(genitore);
  l->setProperty(kProprietaIdTesto, idTesto);
  l->setWordWrap(true);
  return l;
}

QComboBox* ListaAngoli(QWidget* genitore, const char* nome) {
  auto* c = new QComboBox(genitore);
  c->setObjectName(nome);
  c->setEditable(true);
  // A typed angle is kept as the current text, which LeggiPagina reads, but is not added to the
  // list.
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

// Creates the widgets and stores them in k. The Qt parents own them, so k's pointers hold only
// while the page lives. Captions are left empty here, with the text ids set as properties for
// Didascalie.
void Costruisci(ControlliVincoli& k, QWidget* pagina) {
  auto* strato = new QVBoxLayout(pagina);
  strato->setContentsMargins(4, 4, 4, 4);

  k.Frame10 = new QGroupBox(pagina);
  k.Frame10->setObjectName("Frame10");
  k.Frame10->setProperty(kProprietaIdTesto, 605);
  auto* opzioni = new QVBoxLayout(k.Frame10);
  k.GruppoOpzioni = new QButtonGroup(&k);
  for (std::size_t i = 0; i < std::size(kOpzioni); ++i) {
    auto* o = new QRadioButton(k.Frame10);
    o->setObjectName(kOpzioni[i].nome);
    o->setProperty(kProprietaIdTesto, kOpzioni[i].idTesto);
    k.Opzioni[i] = o;
    // The button's id in the group is the search kind, so idClicked hands OpzioneVincolo_Click the
    // kind with no lookup.
    k.GruppoOpzioni->addButton(o, kOpzioni[i].tipo);
    if (kOpzioni[i].tipo == 9) {
      auto* riga = new QHBoxLayout;
      riga->addWidget(o, 1);
      k.PictPSerie = new CampioneColore(k.Frame10);
      riga->addWidget(k.PictPSerie);
      opzioni->addLayout(riga);
    } else {
      opzioni->addWidget(o);
    }
  }

  k.FrameCoordinateVincoli = new QGroupBox(k.Frame10);
  k.FrameCoordinateVincoli->setObjectName("FrameCoordinateVincoli");
  auto* campi = new QGridLayout(k.FrameCoordinateVincoli);
  campi->setHorizontalSpacing(4);
  campi->addWidget(new QLabel("X", k.FrameCoordinateVincoli), 1, 0);
  campi->addWidget(new QLabel("Y", k.FrameCoordinateVincoli), 2, 0);
  for (int c = 1; c <= 4; ++c) {
    auto* l = new QLabel(QString::number(c), k.FrameCoordinateVincoli);
    l->setObjectName(QStringLiteral("LabelVincoli_%1").arg(c));
    l->setAlignment(Qt::AlignCenter);
    k.LabelVincoli[static_cast<std::size_t>(c)] = l;
    campi->addWidget(l, 0, c);
    for (int r = 0; r < 2; ++r) {
      // Odd fields hold X and even ones Y, numbered point by point: column 1 gives 1 and 2, column
      // 3 gives 5 and 6. Index 0 of both arrays stays null, so loops over them start at 1.
      const int i = 2 * c - 1 + r;
      auto* e = new QLineEdit(k.FrameCoordinateVincoli);
      e->setObjectName(QStringLiteral("TxtVincoli_%1").arg(i));
      e->setMinimumWidth(40);
      k.TxtVincoli[static_cast<std::size_t>(i)] = e;
      campi->addWidget(e, r + 1, c);
      campi->setColumnStretch(c, 1);
    }
  }
  k.CmdApplicaVincoli = new QPushButton(k.FrameCoordinateVincoli);
  k.CmdApplicaVincoli->setObjectName("CmdApplicaVincoli");
  k.CmdApplicaVincoli->setProperty(kProprietaIdTesto, kIdApplica);
  campi->addWidget(k.CmdApplicaVincoli, 3, 1, 1, 4, Qt::AlignRight);
  opzioni->addWidget(k.FrameCoordinateVincoli);
  strato->addWidget(k.Frame10);

  k.FrameOpzioniIntervallo = new QGroupBox(pagina);
  k.FrameOpzioniIntervallo->setObjectName("FrameOpzioniIntervallo");
  k.FrameOpzioniIntervallo->setProperty(kProprietaIdTesto, 786);
  auto* angoli = new QGridLayout(k.FrameOpzioniIntervallo);
  k.Cmbstep = ListaAngoli(k.FrameOpzioniIntervallo, "Cmbstep");
  k.Cmbmaxa = ListaAngoli(k.FrameOpzioniIntervallo, "Cmbmaxa");
  angoli->addWidget(Etichetta(k.FrameOpzioniIntervallo, 787), 0, 0);
  angoli->addWidget(k.Cmbstep, 0, 1);
  angoli->addWidget(Etichetta(k.FrameOpzioniIntervallo, 788), 1, 0);
  angoli->addWidget(k.Cmbmaxa, 1, 1);
  angoli->setColumnStretch(0, 1);
  strato->addWidget(k.FrameOpzioniIntervallo);

  auto* g = new FlexGrid(pagina);
  g->setObjectName("FGVincoloSerie");
  g->SetCols(kColonneSerie);
  g->SetRows(kRigheSerie);
  const char* titoli[] = {"", "No.", "X", "Y", "Q"};
  for (int c = 0; c < kColonneSerie; ++c) {
    g->SetTextMatrix(0, c, titoli[c]);
    if (c > 0) g->SetColAlignment(c, Qt::AlignCenter);
  }
  g->SetColWidth(0, 12);
  g->SetColWidth(1, 40);
  g->SetColWidth(2, 70);
  g->SetColWidth(3, 70);
  g->SetColWidth(4, 30);
  g->SetColCheckBox(kColonnaNumerato, true);
  g->setMinimumHeight(200);
  k.FGVincoloSerie = g;
  // The grid takes the spare height while it is shown; when it is hidden, the stretch below takes
  // it and keeps the groups at the top.
  strato->addWidget(g, 1);
  strato->addStretch(0);
}

// Collects the texts as they stand, hidden fields included, with no parsing: numbers are checked
// by whoever receives the state.
StatoPaginaVincoli LeggiPagina(const ControlliVincoli& k) {
  StatoPaginaVincoli s;
  for (int i = 1; i <= 8; ++i)
    s.TxtVincoli[static_cast<std::size_t>(i)] =
        S(k.TxtVincoli[static_cast<std::size_t>(i)]->text());
  s.Cmbstep = S(k.Cmbstep->currentText());
  s.Cmbmaxa = S(k.Cmbmaxa->currentText());
  // Sized for at least as many rows as the grid has, so that each row read below has its place.
  // Element 0 matches the heading row and stays blank.
  s.Serie.resize(static_cast<std::size_t>(std::max(kRigheSerie, k.FGVincoloSerie->Rows())));
  for (int r = 1; r < k.FGVincoloSerie->Rows(); ++r) {
    RigaSerie& riga = s.Serie[static_cast<std::size_t>(r)];
    riga.Numero = S(k.FGVincoloSerie->TextMatrix(r, 1));
    riga.X = S(k.FGVincoloSerie->TextMatrix(r, 2));
    riga.Y = S(k.FGVincoloSerie->TextMatrix(r, 3));
    riga.Numerato = k.FGVincoloSerie->CellChecked(r, kColonnaNumerato);
  }
  s.PictPSerie = k.PictPSerie->ColoreScelto();
  s.TitoloCoordinate = S(k.FrameCoordinateVincoli->title());
  return s;
}

// The inverse of LeggiPagina: the whole page is overwritten, so a caller that wants to keep a
// field must pass its present text in the state.
void MostraPagina(ControlliVincoli& k, const StatoPaginaVincoli& s) {
  for (int i = 1; i <= 8; ++i)
    k.TxtVincoli[static_cast<std::size_t>(i)]->setText(
        Q(s.TxtVincoli[static_cast<std::size_t>(i)]));
  k.Cmbstep->setEditText(Q(s.Cmbstep));
  k.Cmbmaxa->setEditText(Q(s.Cmbmaxa));
  k.FGVincoloSerie->SetRows(std::max<int>(kRigheSerie, static_cast<int>(s.Serie.size())));
  for (int r = 1; r < k.FGVincoloSerie->Rows(); ++r) {
    // Rows past the end of the series get a blank record, which wipes what an earlier, longer
    // series left there. The reference extends the life of the temporary to the end of the loop
    // turn.
    const RigaSerie& riga =
        r < static_cast<int>(s.Serie.size()) ? s.Serie[static_cast<std::size_t>(r)] : RigaSerie{};
    k.FGVincoloSerie->SetTextMatrix(r, 1, Q(riga.Numero));
    k.FGVincoloSerie->SetTextMatrix(r, 2, Q(riga.X));
    k.FGVincoloSerie->SetTextMatrix(r, 3, Q(riga.Y));
    k.FGVincoloSerie->SetCellChecked(r, kColonnaNumerato, riga.Numerato);
  }
  k.PictPSerie->ImpostaColore(s.PictPSerie);
  k.FrameCoordinateVincoli->setTitle(Q(s.TitoloCoordinate));
}

// No option chosen: the group is made non-exclusive for the moment it takes to clear them.
void NessunaOpzione(ControlliVincoli& k) {
  // setChecked does not emit idClicked, so clearing the options leaves the project's search kind
  // untouched.
  k.GruppoOpzioni->setExclusive(false);
  for (QRadioButton* o : k.Opzioni) o->setChecked(false);
  k.GruppoOpzioni->setExclusive(true);
}

// Sets the text of each widget below the page that carries a text id. Widgets without the property
// read as 0 and are skipped, which keeps the fixed captions X, Y and 1 to 4 and leaves the swatch
// without one.
void Didascalie(QWidget* pagina) {
  for (QWidget* w : pagina->findChildren<QWidget*>()) {
    const int id = w->property(kProprietaIdTesto).toInt();
    if (id <= 0) continue;
    const QString testo = Q(TestoLingua(id, ""));
    if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(testo);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(testo);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(testo);
  }
}

}  // namespace

// Builds the page and then ties it to the panel, the project and the commands. The controls come
// first because the functions stored below use Vincoli and Pict_Vincoli without checking them.
void FRM_Disegno::InstallaPaginaVincoli() {
  Vincoli = new ControlliVincoli(this);
  ControlliVincoli& k = *Vincoli;
  Pict_Vincoli = TabControl->widget(kSchedaVincoli);
  Costruisci(k, Pict_Vincoli);
  // The system colour of window backgrounds until a series or the user sets another.
  const QColor finestra = Pict_Vincoli->palette().color(QPalette::Window);
  k.PictPSerie->ImpostaColore(RGB(finestra.red(), finestra.green(), finestra.blue()));
  k.FGVincoloSerie->hide();
  k.FrameOpzioniIntervallo->hide();

  RiempiPagina[kSchedaVincoli] = [this] { Load_Vincoli(); };
  // idClicked comes only from a click, not from setChecked; Load_Vincoli therefore calls
  // OpzioneVincolo_Click itself.
  connect(k.GruppoOpzioni, &QButtonGroup::idClicked, this,
          [this](int tipo) { OpzioneVincolo_Click(tipo); });
  connect(k.CmdApplicaVincoli, &QPushButton::clicked, this, [this] { CmdApplicaVincoli_Click(); });
  // textActivated reports only the user's choice, so refilling the lists or MostraPagina's
  // setEditText does not write an angle to the project.
  connect(k.Cmbmaxa, &QComboBox::textActivated, this,
          [](const QString& t) { ScegliAngoloMassimo(progetto(), S(t)); });
  connect(k.Cmbstep, &QComboBox::textActivated, this,
          [](const QString& t) { ScegliPassoAngolo(progetto(), S(t)); });

  // Works on a blank state and copies only fields 1 and 2 to the page, so the other points keep
  // what was typed.
  ScriviVincoliPuntatore = [this](float x, float y) {
    StatoPaginaVincoli s;
    ScriviPuntoVincoli(s, x, y, SeparatoreDecimaleUtente());
    Vincoli->TxtVincoli[1]->setText(Q(s.TxtVincoli[1]));
    Vincoli->TxtVincoli[2]->setText(Q(s.TxtVincoli[2]));
  };

  // The function already installed is kept and runs first; assigning over it would drop the work
  // of the other pages. The lists are cleared before filling because a second call would otherwise
  // double their entries.
  auto altre = std::move(Agganci.CombiPagine);
  Agganci.CombiPagine = [this, altre] {
    if (altre) altre();
    Didascalie(Pict_Vincoli);
    Vincoli->Cmbstep->clear();
    Vincoli->Cmbstep->addItems({"5", "10", "15", "20", "25", "0"});
    Vincoli->Cmbmaxa->clear();
    Vincoli->Cmbmaxa->addItems({"25", "35", "45", "50", "55", "65"});
  };

  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoVerificheStabilitaGlobale, [this] { VerificaPuntiRinforzi(); });
  t.Registra(kComandoVerificheComposte, [this] { VerificheCompound(); });
  t.Registra(kComandoCancellaVincoli, [this] { AzzeraSerieVincoli(); });
  t.Registra(kComandoRisultatiVerificheComposte, [this] {
    if (MostraVerificheComposite) MostraVerificheComposite();
  });
}

// Starts from what the page shows, lets RiempiPaginaVincoli change it from the project, and writes
// it all back: whatever that function leaves alone stays as typed.
void FRM_Disegno::Load_Vincoli() {
  ControlliVincoli& k = *Vincoli;
  StatoPaginaVincoli s = LeggiPagina(k);
  RiempiPaginaVincoli(s, progetto(), TestoLingua(1143, ""), EtichettaLunghezze(),
                      SeparatoreDecimaleUtente());
  MostraPagina(k, s);
  // Hidden before the option is applied, because a view may leave these parts as they are and
  // would then show those of the previous kind.
  k.FrameOpzioniIntervallo->hide();
  NessunaOpzione(k);
  k.FGVincoloSerie->hide();
  const int tipo = progetto().ModelloSezione.TipoRicerca;
  const int opzione = OpzionePerTipo(tipo);
  // A kind with no option on the page ends here, with no button checked and the project unchanged.
  if (opzione < 0) return;
  k.Opzioni[static_cast<std::size_t>(opzione)]->setChecked(true);
  OpzioneVincolo_Click(tipo);
}

// Stores the kind in the project at once, without waiting for the apply button, then adapts the
// page to it. In the view a negative value means leave that part as it is.
void FRM_Disegno::OpzioneVincolo_Click(int tipo) {
  ControlliVincoli& k = *Vincoli;
  ImpostaTipoRicerca(progetto(), tipo);
  const VistaVincolo v = VistaPerTipo(tipo);
  // With Campi equal to 4, fields 1 to 4 are shown and 5 to 8 hidden, that is points 1 and 2; the
  // headings follow their own count, Colonne.
  if (v.Campi >= 0)
    for (int i = 1; i <= 8; ++i)
      k.TxtVincoli[static_cast<std::size_t>(i)]->setVisible(i <= v.Campi);
  if (v.Colonne >= 0)
    for (int c = 1; c <= 4; ++c)
      k.LabelVincoli[static_cast<std::size_t>(c)]->setVisible(c <= v.Colonne);
  if (v.Angoli >= 0) k.FrameOpzioniIntervallo->setVisible(v.Angoli == 1);
  if (v.Griglia >= 0) k.FGVincoloSerie->setVisible(v.Griglia == 1);
  if (v.Ridisegna) Canvas_Paint_redraw();
}

// Hands the page to ApplicaPaginaVincoli and acts on the outcome. The canvas is redrawn whatever
// that outcome is.
void FRM_Disegno::CmdApplicaVincoli_Click() {
  const EsitoVincoli esito = ApplicaPaginaVincoli(LeggiPagina(*Vincoli), progetto());
  if (esito == EsitoVincoli::TipoSenzaDati)
    MostraMessaggio(TestoLingua(kTestoTipoSenzaDati, ""), TestoLingua(0, "Vardo"),
                    TipoMessaggio::Informazione);
  // Only an applied page adds an undo state; the other outcomes add none.
  if (esito == EsitoVincoli::Applicati) SalvaStatoAnnulla();
  Canvas_Paint_redraw();
}

// The series is generated into the project and drawn before the analysis starts, so the canvas
// already shows the points it is about to use.
void FRM_Disegno::VerificaPuntiRinforzi() {
  GeneraSerieRinforzi(progetto());
  Canvas_Paint_redraw();
  AnalisiID();
}

// Replaces the search kind chosen on the page and does not put it back after the analysis.
void FRM_Disegno::VerificheCompound() {
  ImpostaTipoRicerca(progetto(), kRicercaMaglia);
  SelezionaScheda(0);
  AnalisiID();
}

void FRM_Disegno::AzzeraSerieVincoli() {
  // The qualifier is needed: inside the class the bare name finds this method, which takes no
  // argument, and hides the free function.
  vardo::AzzeraSerieVincoli(progetto());
  Canvas_Paint_redraw();
}

}  // namespace vardo

/*
 * Turns a text survey of x, y, z points into the ground profile of the project. Data moves through
 * fixed stages: file lines in List1, columns in List2 to List4, punti_, triangoli_, then the
 * crossings and the profile along a line dragged on the plan, which Assegnavardo copies to the
 * project. The point, triangle and profile vectors are used from index 1, so a size of 1 means
 * empty. AggiornaComandi derives from these lists and sizes which commands are enabled, and has to
 * run after whatever changes them.
 */
#include "exchange/frm_section.h"

#include <cmath>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/triangolazione.h"
#include "platform/utilita_qt.h"
#include "shell/icone_comandi.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

constexpr Colore kBianco = RGB(255, 255, 255);
constexpr Colore kGrigio = RGB(192, 192, 192);
// Draw2D, the mouse press and the drag all address the section line on the plan by this one id.
constexpr int kFiguraSezione = 1;
constexpr int kTestoNessunTriangolo = 97000;
constexpr int kTestoFileNonLeggibile = 97001;
constexpr int kIdSeparatoreSpazio = 111300;

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// Returns 0 for a value that is not finite or is beyond a thousand million. The test comes before
// lround, whose result is unspecified when it does not fit a long, and long may have 32 bits.
// Fractions round to the nearest whole: 2.6 gives 3.
long NumeroCombo(const QComboBox* c) {
  const double v = ValoreNumerico(c->currentText().trimmed().toStdString());
  if (!std::isfinite(v) || std::fabs(v) > 1e9) return 0;
  return std::lround(v);
}

// The list offers 1 to 20, but the box is editable, so a larger number can be typed; NoInsert
// keeps typed numbers out of the list.
void RiempiNumeri(QComboBox* c) {
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  for (int i = 1; i <= 20; ++i) c->addItem(QString::number(i));
  c->setMinimumContentsLength(3);
}

// A list whose selected item shows whole as its tooltip.
QListWidget* Lista(QWidget* parent, const QString& suggerimento) {
  auto* l = new QListWidget(parent);
  l->setToolTip(suggerimento);
  // The item is null when no current one is left, for instance after the list is emptied; the
  // tooltip then keeps its last text.
  QObject::connect(l, &QListWidget::currentItemChanged, l, [l](QListWidgetItem* voce) {
    if (voce) l->setToolTip(voce->text());
  });
  return l;
}

}  // namespace

// Expects punti filled from index 1, so fewer than two elements means no points. Writes triangoli
// only on success; on false the caller's list is untouched.
bool TriangolaRilievo(const std::vector<RecordPuntoCurva>& punti,
                      std::vector<RecordTriangoloCurve>& triangoli) {
  // Also guards the subspan below, which requires at least one element to skip.
  if (punti.size() < 2) return false;
  const MagliaTriangoli maglia =
      TriangolaDelaunay(std::span<const RecordPuntoCurva>(punti).subspan(1));
  if (maglia.Triangoli.empty()) return false;
  triangoli = ListaTriangoli(maglia);
  return true;
}

// Builds a modeless window that keeps a reference to the project, which must outlive it. Form_Load
// runs last because it translates, fills and clears the widgets created here.
FRM_SECTION::FRM_SECTION(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setProperty(kProprietaIdTesto, 30956);
  setWindowTitle(QStringLiteral("Leggi file ascii"));

  CommandBars1 = new QToolBar(QStringLiteral("Standard"), this);
  CommandBars1->setObjectName(QStringLiteral("Standard"));
  CommandBars1->setMovable(false);
  CommandBars1->setFloatable(false);
  CommandBars1->setIconSize(QSize(16, 16));
  CommandBars1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  List1 = Lista(this, {});
  List1->setMinimumSize(220, 420);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setProperty(kProprietaIdTesto, 30957);
  Lblsep = new QLabel(GroupBox1);
  Lblsep->setProperty(kProprietaIdTesto, 30962);
  CmbSep = new QComboBox(GroupBox1);
  Label3 = new QLabel(GroupBox1);
  Label3->setProperty(kProprietaIdTesto, 30958);
  CmbR = new QComboBox(GroupBox1);
  Label4 = new QLabel(QStringLiteral("X,Y,Z"), GroupBox1);
  CmbCX = new QComboBox(GroupBox1);
  CmbCY = new QComboBox(GroupBox1);
  CmbCZ = new QComboBox(GroupBox1);
  PushButton1 = new QPushButton(GroupBox1);
  PushButton1->setProperty(kProprietaIdTesto, 30955);
  auto* estrazione = new QGridLayout(GroupBox1);
  estrazione->addWidget(Lblsep, 0, 0);
  estrazione->addWidget(CmbSep, 0, 1, 1, 3);
  estrazione->addWidget(Label3, 1, 0);
  estrazione->addWidget(CmbR, 1, 1, 1, 3);
  estrazione->addWidget(Label4, 2, 0);
  estrazione->addWidget(CmbCX, 2, 1);
  estrazione->addWidget(CmbCY, 2, 2);
  estrazione->addWidget(CmbCZ, 2, 3);
  estrazione->addWidget(PushButton1, 3, 0, 1, 4);

  Label7 = new QLabel(QStringLiteral("[x]"), this);
  Label8 = new QLabel(QStringLiteral("[y]"), this);
  Label9 = new QLabel(QStringLiteral("[z]"), this);
  List2 = Lista(this, QStringLiteral("x"));
  List3 = Lista(this, QStringLiteral("y"));
  List4 = Lista(this, QStringLiteral("z"));
  for (QListWidget* l : {List2, List3, List4}) l->setFixedWidth(90);
  PushButtonMesh = new QPushButton(this);
  PushButtonMesh->setProperty(kProprietaIdTesto, 30960);

  VD2D = new Canvas(this);
  VD2D->setFixedSize(460, 320);
  Check_Sezione = new QCheckBox(this);
  Check_Sezione->setProperty(kProprietaIdTesto, 30951);
  CanvasSez = new Canvas(this);
  CanvasSez->setFixedSize(460, 180);
  CanvasSez->ImpostaCursore(TipoCursore::Freccia);

  auto* colonne = new QGridLayout;
  colonne->addWidget(Label7, 0, 0);
  colonne->addWidget(Label8, 0, 1);
  colonne->addWidget(Label9, 0, 2);
  colonne->addWidget(List2, 1, 0);
  colonne->addWidget(List3, 1, 1);
  colonne->addWidget(List4, 1, 2);
  colonne->addWidget(PushButtonMesh, 2, 0, 1, 3);
  auto* centro = new QVBoxLayout;
  centro->addWidget(GroupBox1);
  centro->addLayout(colonne, 1);
  auto* destra = new QVBoxLayout;
  destra->addWidget(VD2D);
  destra->addWidget(Check_Sezione);
  destra->addWidget(CanvasSez);
  destra->addStretch(1);
  auto* corpo = new QHBoxLayout;
  corpo->addWidget(List1, 1);
  corpo->addLayout(centro);
  corpo->addLayout(destra);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(CommandBars1);
  layout->addLayout(corpo);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(PushButton1, &QPushButton::clicked, this, [this] {
    Visualizza();
    AggiornaComandi();
  });
  connect(PushButtonMesh, &QPushButton::clicked, this, [this] {
    // More than 3 rows is the same limit of four points that AggiornaComandi sets for command
    // 30960; this button does not pass through Esegui, so it tests for itself.
    if (List2->count() > 3) Triangola();
    AggiornaComandi();
  });
  connect(Check_Sezione, &QCheckBox::toggled, this, [this] { AggiornaComandi(); });
  connect(VD2D, &Canvas::Premuto, this,
          [this](int, int, double x, double y) { VD2D_MouseDown(x, y); });
  connect(VD2D, &Canvas::Mosso, this,
          [this](int pulsanti, int, double x, double y) { VD2D_MouseMove(pulsanti, x, y); });
  // The plan and the profile are redrawn from the stored triangles and profile, with the scale set
  // again for the new size.
  connect(VD2D, &Canvas::Ridimensionato, this, [this] { Draw2D(); });
  connect(CanvasSez, &Canvas::Ridimensionato, this, [this] { DisegnaProfiloSezione(); });

  Form_Load();
  ImpostaGuidaF1(this, kGuidaScambi);
}

FRM_SECTION::~FRM_SECTION() = default;

void FRM_SECTION::Form_Load() {
  // One filler element stands at index 0, so the tests on size() > 1 read as empty until real data
  // arrive.
  triangoli_.assign(1, RecordTriangoloCurve{});
  profilo_.assign(1, PuntoProfilo{});
  TraduciForm(this, true);
  // Fallback for a translation that leaves the button without text.
  if (PushButton1->text().isEmpty()) PushButton1->setText(T(30955, "Estrai"));
  PushButton1->setToolTip(T(30955, "Estrai"));
  ResetCommandBars();
  for (QComboBox* c : {CmbR, CmbCX, CmbCY, CmbCZ}) RiempiNumeri(c);
  // The blank separator is named: a bare blank reads as an empty entry.
  for (const char* s : {",", ":", ";"}) CmbSep->addItem(QString::fromUtf8(s));
  // SeparatoreRilievo receives the position in this list, not the text: 0 comma, 1 colon, 2
  // semicolon, 3 blank, 4 tab. Labels can be translated freely, but a change of order would change
  // the meaning, also of the index set in Leggifile_Ascii.
  CmbSep->addItem(T(kIdSeparatoreSpazio, "Spazio"));
  CmbSep->addItem(QStringLiteral("Tab"));
  CmbSep->setCurrentIndex(0);
  ArchivioImpostazioni& a = archivioImpostazioni();
  const std::string& app = statoShell().NomeAppRegistro;
  // Works for any stored text because RiempiNumeri has made the boxes editable: a stored 25,
  // absent from the list, is still shown. On a fixed list setCurrentText would ignore it.
  CmbR->setCurrentText(QString::fromStdString(a.Leggi(app, kSezioneImpostazioni, "PR", "1")));
  CmbCX->setCurrentText(QString::fromStdString(a.Leggi(app, kSezioneImpostazioni, "Cx", "1")));
  CmbCY->setCurrentText(QString::fromStdString(a.Leggi(app, kSezioneImpostazioni, "CY", "2")));
  CmbCZ->setCurrentText(QString::fromStdString(a.Leggi(app, kSezioneImpostazioni, "Cz", "3")));
  VD2D->Pulisci(kBianco);
  CanvasSez->Pulisci(kBianco);
  AggiornaComandi();
  // The size is settled first, since centring on the parent's window uses this window's own
  // rectangle.
  if (parentWidget()) {
    adjustSize();
    const QRect w = parentWidget()->window()->frameGeometry();
    move(w.center() - rect().center());
  }
}

// Rebuilds the bar and the map from command id to action together, so that the map holds no action
// of the former bar.
void FRM_SECTION::ResetCommandBars() {
  CommandBars1->clear();
  comandi_.clear();
  struct Voce {
    int id;
    bool spunta;
  };
  bool primo = true;
  for (const Voce v :
       {Voce{211, false}, Voce{212, false}, Voce{30927, false}, Voce{30955, false},
        Voce{30960, false}, Voce{30951, true}, Voce{30961, false}, Voce{222, false}}) {
    // Placed before each entry but the first, so the bar neither begins nor ends with a separator.
    if (!primo) CommandBars1->addSeparator();
    primo = false;
    const QString testo = QString::fromStdString(TestoLingua(v.id, ""));
    QAction* a = CommandBars1->addAction(IconaDelComando(v.id), testo);
    a->setProperty(kProprietaIdTesto, v.id);
    a->setToolTip(testo);
    a->setStatusTip(testo);
    a->setCheckable(v.spunta);
    // Captured by value: the loop variable is gone by the time the action is triggered.
    const int id = v.id;
    connect(a, &QAction::triggered, this, [this, id] { Esegui(id); });
    comandi_[v.id] = a;
  }
}

// Gives null for an id that is not on the bar; callers must test for it.
QAction* FRM_SECTION::Comando(int id) const {
  const auto it = comandi_.find(id);
  return it == comandi_.end() ? nullptr : it->second;
}

// Single place for the enabling rules. Triangulation needs four points, while sizes above 1 mean
// at least one triangle or profile point after the filler: with triangoli_ of size 1 the section
// command is off, with size 2 it is on.
void FRM_SECTION::AggiornaComandi() {
  auto abilita = [this](int id, bool si) {
    if (QAction* a = Comando(id)) a->setEnabled(si);
  };
  abilita(30955, List1->count() > 0);
  abilita(30960, List2->count() >= 4);
  abilita(30951, triangoli_.size() > 1);
  abilita(30961, profilo_.size() > 1);
  // The check box holds the state and the action copies it. setChecked does not emit triggered, so
  // this cannot start Esegui again.
  if (QAction* a = Comando(30951)) a->setChecked(Check_Sezione->isChecked());
}

// Entry point of all the toolbar commands; ids not on the bar are ignored.
void FRM_SECTION::Esegui(int id) {
  QAction* a = Comando(id);
  if (!a) return;
  // Refreshes the enabled states before testing them, so a command whose data have gone since the
  // last refresh is refused.
  AggiornaComandi();
  if (!a->isEnabled()) return;
  switch (id) {
    case 211:
      Nuovo();
      break;
    case 212:
      Leggifile_Ascii(0);
      break;
    case 30927:
      Leggifile_Ascii(-1);
      break;
    case 30955:
      Visualizza();
      break;
    case 30960:
      Triangola();
      break;
    case 30951:
      // The click has already flipped the action's own tick, and the refresh above has set it back
      // to the box's state. Flipping the box then updates the action through the toggled signal:
      // with the box off, the action goes on, off, and on again with the box.
      Check_Sezione->setChecked(!Check_Sezione->isChecked());
      break;
    case 30961:
      Assegnavardo();
      return;  // the hand-over may close the window
    case 222:
      hide();
      break;
    default:
      break;
  }
  AggiornaComandi();
}

// Replaces the lines in List1 only once the file has been read; a cancelled dialog or an
// unreadable file leaves the earlier lines. The columns are not touched until Visualizza runs.
void FRM_SECTION::Leggifile_Ascii(int) {
  RichiestaDialogoFile r;
  r.titolo = TestoLingua(212, "Apri");
  r.filtro = "All Files (*.txt;*.dat;*.gtm)|*.txt;*.dat;*.gtm";
  r.cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  const std::string nome = ApriFileDialogo(this, r);
  if (nome.empty()) return;
  std::vector<std::string> righe;
  if (!LeggiFileRilievo(std::filesystem::u8path(nome), righe)) {
    MostraMessaggio(
        TestoLingua(kTestoFileNonLeggibile, "Il file del rilievo non può essere letto:") + " " +
            nome,
        TitoloProgramma(), TipoMessaggio::Avviso);
    return;
  }
  // For a name PresetGtm accepts, the extraction is set to first row 1, columns 1, 2, 3 and index
  // 2 of the separators, the semicolon.
  if (PresetGtm(nome)) {
    CmbR->setCurrentText(QStringLiteral("1"));
    CmbCX->setCurrentText(QStringLiteral("1"));
    CmbCY->setCurrentText(QStringLiteral("2"));
    CmbCZ->setCurrentText(QStringLiteral("3"));
    CmbSep->setCurrentIndex(2);
  }
  List1->clear();
  for (const std::string& riga : righe) List1->addItem(QString::fromStdString(riga));
  AggiornaComandi();
}

// Extracts the three columns again from List1 with the present settings, so it can be repeated
// after changing separator, row or columns.
void FRM_SECTION::Visualizza() {
  List2->clear();
  List3->clear();
  List4->clear();
  const std::string separatore = SeparatoreRilievo(CmbSep->currentIndex());
  long prima = NumeroCombo(CmbR);
  // A negative row becomes 1, and the box is changed too so that it shows the row really used.
  if (prima < 0) {
    prima = 1;
    CmbR->setCurrentText(QStringLiteral("1"));
  }
  std::vector<std::string> righe;
  righe.reserve(static_cast<std::size_t>(List1->count()));
  for (int i = 0; i < List1->count(); ++i) righe.push_back(List1->item(i)->text().toStdString());
  const ColonneRilievo c = EstraiColonne(righe, separatore, prima, NumeroCombo(CmbCX),
                                         NumeroCombo(CmbCY), NumeroCombo(CmbCZ));
  // One index serves all three lists, so Y and Z must be at least as long as X.
  for (std::size_t i = 0; i < c.X.size(); ++i) {
    List2->addItem(QString::fromStdString(c.X[i]));
    List3->addItem(QString::fromStdString(c.Y[i]));
    List4->addItem(QString::fromStdString(c.Z[i]));
  }
  AggiornaComandi();
}

// Rebuilds punti_ from the texts in the lists. Only the running-number outcome is reported and
// returns false; others return true, so Triangola still has to check how many points there are.
bool FRM_SECTION::Esporta_Ascii() {
  ColonneRilievo c;
  for (int i = 0; i < List2->count(); ++i) {
    c.X.push_back(List2->item(i)->text().toStdString());
    // Missing y or z entries become empty strings, which keeps the three columns equally long.
    c.Y.push_back(i < List3->count() ? List3->item(i)->text().toStdString() : std::string());
    c.Z.push_back(i < List4->count() ? List4->item(i)->text().toStdString() : std::string());
  }
  if (CostruisciPunti(c, punti_) == EsitoPunti::NumeroProgressivo) {
    MostraMessaggio(TestoLingua(31108,
                                "I dati non sono stati estratti correttamente. Probabilmente la "
                                "prima colonna contiene un numero progressivo del punto. Non può "
                                "essere eseguita la triangolazione."),
                    TitoloProgramma(), TipoMessaggio::Informazione);
    return false;
  }
  return true;
}

// Goes from lists to points to triangles. The order in the test matters: Esporta_Ascii fills
// punti_, whose size is read next, and 5 elements are the filler plus four points.
void FRM_SECTION::Triangola() {
  if (!Esporta_Ascii() || punti_.size() < 5) return;
  // The result goes to a separate list, so a failed triangulation leaves the former triangles and
  // their drawing in place.
  std::vector<RecordTriangoloCurve> nuovi = std::vector<RecordTriangoloCurve>(1);
  if (!TriangolaRilievo(punti_, nuovi)) {
    MostraMessaggio(TestoLingua(kTestoNessunTriangolo,
                                "I punti non formano alcun triangolo: sono allineati o ripetuti."),
                    TitoloProgramma(), TipoMessaggio::Avviso);
    AggiornaComandi();
    return;
  }
  triangoli_ = std::move(nuovi);
  // Must be updated before Draw2D, which scales the plan to it.
  estensione_ = Estensione(punti_);
  Draw2D();
  AggiornaComandi();
}

// Redraws the whole plan from stored data, so it serves both a new triangulation and a resize;
// without triangles it just leaves the canvas blank.
void FRM_SECTION::Draw2D() {
  VD2D->Pulisci(kBianco);
  if (triangoli_.size() < 2) return;
  ScalaUtente s = VD2D->Scala();
  s.Imposta(estensione_.XMin, estensione_.YMin, estensione_.XMax, estensione_.YMax);
  // Set before any line is drawn, because the vertices are passed in survey coordinates.
  VD2D->ImpostaScala(s);
  SuperficieDisegno& d = VD2D->Superficie();
  for (std::size_t t = 1; t < triangoli_.size(); ++t) {
    const auto& v = triangoli_[t].Vertici;
    d.Line(v[0].X, v[0].Y, v[1].X, v[1].Y);
    d.Line(v[1].X, v[1].Y, v[2].X, v[2].Y);
    d.Line(v[2].X, v[2].Y, v[0].X, v[0].Y);
  }
  // True only after a drag has given the line an end point; before that xFine_ and yFine_ are not
  // those of the present line.
  if (tracciato_) {
    FiguraSovrapposta f;
    f.punti = {{xInizio_, yInizio_}, {xFine_, yFine_}};
    f.modo = ModoDisegno::CopyPen;
    f.colore = kGrigio;
    VD2D->ImpostaFigura(kFiguraSezione, f);
  }
}

// Returns to the empty state, filler elements included. punti_ and estensione_ can stay: Triangola
// rebuilds them, and Draw2D stops before using the extent when there are no triangles.
void FRM_SECTION::Nuovo() {
  List1->clear();
  List2->clear();
  List3->clear();
  List4->clear();
  CanvasSez->Pulisci(kBianco);
  VD2D->Pulisci(kBianco);
  triangoli_.assign(1, RecordTriangoloCurve{});
  incroci_.assign(1, RecordPuntoCurva{});
  profilo_.assign(1, PuntoProfilo{});
  tracciato_ = false;
  AggiornaComandi();
}

// Starts a new section line, only while section mode is ticked. Both ends begin at the pressed
// point, and the old line and its crossings are dropped.
void FRM_SECTION::VD2D_MouseDown(double x, double y) {
  if (!Check_Sezione->isChecked()) return;
  incroci_.assign(1, RecordPuntoCurva{});
  CanvasSez->Pulisci(kBianco);
  VD2D->RimuoviFigura(kFiguraSezione);
  tracciato_ = false;
  xInizio_ = x;
  yInizio_ = y;
  xFinePrecedente_ = x;
  yFinePrecedente_ = y;
}

// Recomputes the whole section at each move with the left button held, so the profile follows the
// pointer and the last move before release is the result.
void FRM_SECTION::VD2D_MouseMove(int pulsanti, double x, double y) {
  if (!Check_Sezione->isChecked() || (pulsanti & kPulsanteSinistro) == 0) return;
  // The line from the start point follows the pointer over the kept plan.
  FiguraSovrapposta f;
  f.punti = {{xInizio_, yInizio_}, {x, y}};
  f.modo = ModoDisegno::CopyPen;
  f.colore = kGrigio;
  VD2D->ImpostaFigura(kFiguraSezione, f);
  tracciato_ = true;
  xFine_ = x;
  yFine_ = y;
  // The order is binding: the crossings feed ProfiloSezione, the profile feeds LimitiSezione, and
  // the drawing reads both profile and limits.
  Sezioni(xFine_, yFine_, xInizio_, yInizio_, triangoli_, incroci_);
  // Leaves out the filler element: a list of 7 holds 6 crossings.
  const long n = static_cast<long>(incroci_.size()) - 1;
  ProfiloSezione(xInizio_, yInizio_, n, incroci_, profilo_);
  limiti_ = LimitiSezione(profilo_);
  DisegnaProfiloSezione();
  xFinePrecedente_ = xFine_;
  yFinePrecedente_ = yFine_;
  AggiornaComandi();
}

void FRM_SECTION::DisegnaProfiloSezione() {
  // A segment needs two points, so with the filler at least three elements; with fewer, the canvas
  // is not touched.
  if (profilo_.size() < 3) return;
  CanvasSez->Pulisci(kBianco);
  ScalaUtente s = CanvasSez->Scala();
  float zoom = 0.0f;
  AdattaScala(s, static_cast<float>(limiti_.DistanzaMax), static_cast<float>(limiti_.DistanzaMin),
              static_cast<float>(limiti_.QuotaMax), static_cast<float>(limiti_.QuotaMin), zoom,
              0.0f);
  CanvasSez->ImpostaScala(s);
  SuperficieDisegno& d = CanvasSez->Superficie();
  // Each point is joined to the one before it, starting from the second: a size of 4 means three
  // points and two segments.
  for (std::size_t i = 2; i < profilo_.size(); ++i) {
    d.Line(profilo_[i - 1].Distanza, profilo_[i - 1].Z, profilo_[i].Distanza, profilo_[i].Z,
           kGrigio);
  }
}

// Hands the profile to the project as its ground line, from index 1. The project stays unchanged
// when the profile is empty or when the new-project step is refused or not provided.
void FRM_SECTION::Assegnavardo() {
  if (profilo_.size() < 2) return;
  // The new-project step unloads this window: what the hand-over needs is taken first.
  const std::vector<PuntoProfilo> profilo = profilo_;
  const Agganci aggancio = Aggancio;
  Progetto& p = p_;
  const auto& linee = p.ModelloSezione.LineeSezione;
  // Only a project whose first line already has vertices goes through the new-project step; an
  // empty one is filled directly.
  if (!linee.empty() && linee[0].NumeroVertici > 0) {
    if (!aggancio.NuovoConSalvataggio || !aggancio.NuovoConSalvataggio()) return;
  }
  // The vertex count is stored as int16_t, whose maximum is 32767; of a longer profile only the
  // first 32767 points are taken. A profile of size 6 gives n = 5 and arrays of 6 with element 0
  // at zero.
  const std::size_t n = std::min<std::size_t>(profilo.size() - 1, 32767);
  p.VerticiLineaX.assign(n + 1, 0.0f);
  p.VerticiLineaY.assign(n + 1, 0.0f);
  for (std::size_t i = 1; i <= n; ++i) {
    p.VerticiLineaX[i] = static_cast<float>(profilo[i].Distanza);
    p.VerticiLineaY[i] = static_cast<float>(profilo[i].Z);
  }
  p.NumeroVerticiLinea = static_cast<int16_t>(n);
  // Called last, when arrays and count agree, through the local copy of the hooks because the
  // window may be gone.
  if (aggancio.TabellaProfilo) aggancio.TabellaProfilo();
}

// Uses the same keys that Form_Load reads, and stores the boxes' text as typed, without checking
// it as a number.
void FRM_SECTION::SalvaImpostazioni() {
  ArchivioImpostazioni& a = archivioImpostazioni();
  const std::string& app = statoShell().NomeAppRegistro;
  a.Scrivi(app, kSezioneImpostazioni, "PR", CmbR->currentText().toStdString());
  a.Scrivi(app, kSezioneImpostazioni, "Cx", CmbCX->currentText().toStdString());
  a.Scrivi(app, kSezioneImpostazioni, "CY", CmbCY->currentText().toStdString());
  a.Scrivi(app, kSezioneImpostazioni, "Cz", CmbCZ->currentText().toStdString());
}

// The choices are stored before QDialog handles the event, so they are kept whatever then happens
// to the window.
void FRM_SECTION::closeEvent(QCloseEvent* e) {
  SalvaImpostazioni();
  QDialog::closeEvent(e);
}

}  // namespace vardo

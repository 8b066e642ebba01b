/*
 * Edits the DEM test data of one soil layer at a time on a working copy, copia_, and shows it as
 * two curves and a Mohr-Coulomb envelope. Loading fills the grid from the copy, and the curve
 * arrays are then read back from the grid, so the curves follow what the grid shows. Moving over
 * the first picture refreshes the cohesion and friction read-outs, and a click there turns them
 * into the envelope arrays sigma_ and tau_. Grid edits reach the project only through Save_fg2
 * followed by Memorizza, which OK and a change of layer both run in that order.
 */
#include "dem/frm_geotecdem.h"

#include <cmath>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

constexpr int kRigheProve = 50;  // the heading and 49 test rows
constexpr int kColonneProve = 8;
constexpr int kRigheInviluppo = 500;
constexpr Colore kMagenta = RGB(255, 0, 255);
constexpr Colore kGiallo = RGB(255, 255, 0);
constexpr Colore kVerde = RGB(0, 255, 0);
constexpr Colore kAzzurroInviluppo = RGB(51, 204, 204);

Colore DaQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// Puts the unit on a line of its own under the caption; the heading rows are made three text lines
// high to leave room for a caption that wraps as well.
QString ConUnita(const QString& testo, std::string unita) {
  return testo + QLatin1Char('\n') + QString::fromStdString(RacchiudiInParentesi(unita, "("));
}

// Reads a cell as a number. RigheDati takes a result of 0 in column 1 to mean that the row has no
// number.
double Cella(const FlexGrid& g, int riga, int colonna) {
  return ValoreNumerico(g.TextMatrix(riga, colonna).toStdString());
}

QString Testo(float v) {
  return QString::fromStdString(TestoSingoloRegionale(v, SeparatoreDecimaleUtente()));
}

// Here m is the highest index and not the count: the callers use elements 1 to m, as the test
// points are numbered from 1.
template <class T>
void Ridimensiona(std::vector<T>& v, int m) {
  RedimPreserve(v, m);
}

}  // namespace

// ---- the picture ----------------------------------------------------------------------------

GraficoDEM::GraficoDEM(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Qt then skips erasing the background, which is fine because paintEvent covers the whole widget
  // with the stored image.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Drawing on the surface only schedules a repaint, so the drawing code never has to call update
  // itself.
  superficie_.ImpostaNotificaModifica([this] { update(); });
}

void GraficoDEM::Pulisci() { superficie_.Pulisci(DaQColor(palette().color(QPalette::Window))); }

void GraficoDEM::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.drawImage(rect(), superficie_.Immagine());
}

void GraficoDEM::resizeEvent(QResizeEvent*) { Dimensiona(); }

void GraficoDEM::Dimensiona() {
  // An unchanged size returns early because a resize ends in Pulisci, which would wipe the
  // drawing. The window draws its curves in the constructor, and this test keeps them when the
  // first resize event arrives with the same size.
  if (superficie_.LarghezzaPixel() == width() && superficie_.AltezzaPixel() == height()) return;
  superficie_.Ridimensiona(width(), height(), devicePixelRatioF());
  Pulisci();
}

// The signal carries graph units and not pixels, so the window's handlers can pass the value
// straight on to the drawing routine.
void GraficoDEM::mouseMoveEvent(QMouseEvent* e) { emit Movimento(XGrafico(e->position().x())); }

void GraficoDEM::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit Click();
}

// ---- the window -----------------------------------------------------------------------------

FRM_GEOTECDEM::FRM_GEOTECDEM(Progetto& p, int16_t stratoIniziale, QWidget* parent)
    : QDialog(parent), p_(p), prima_(p.ParametriDEMStrati) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setProperty(kProprietaIdTesto, 559);
  // The layout below is fixed in twips: its texts keep the window's own small font.
  QFont carattere(QStringLiteral("Tahoma"));
  carattere.setPointSizeF(8.25);
  setFont(carattere);

  // The layout in twips, 15 to a pixel at 96 dots per inch.
  const double fattore = logicalDpiX() / 96.0 / 15.0;
  // Converts twips to pixels at the screen's resolution: 180 twips give 12 pixels at 96 dots per
  // inch and 18 at 144.
  const auto tw = [fattore](int twip) { return static_cast<int>(std::lround(twip * fattore)); };
  const auto colloca = [&](QWidget* w, int x, int y, int larghezza, int altezza) {
    w->setGeometry(tw(x), tw(y), tw(larghezza), tw(altezza));
  };

  Label2 = new QLabel(this);
  Label2->setProperty(kProprietaIdTesto, 475);
  colloca(Label2, 180, 180, 1100, 300);
  ComboBox1 = new QComboBox(this);
  colloca(ComboBox1, 1320, 120, 2655, 330);

  fg2 = new FlexGrid(this);
  fg2->SetRows(kRigheProve);
  fg2->SetCols(kColonneProve);
  fg2->SetFixedRows(1);
  fg2->SetFixedCols(1);
  fg2->setWordWrap(true);
  fg2->horizontalHeader()->setStretchLastSection(true);
  // The flags come from two different Qt enums, alignment and text, so they are joined as an
  // integer and converted back to the type the header expects.
  fg2->horizontalHeader()->setDefaultAlignment(
      Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
  colloca(fg2, 180, 570, 7755, 1755);
  // The widths of the original layout, with the displacement columns wide enough for their
  // caption and the friction angle's narrower, as its caption wraps.
  const int larghezze[kColonneProve] = {135, 420, 960, 1200, 1050, 1200, 1125, 960};
  for (int c = 0; c < kColonneProve; ++c) fg2->SetColWidth(c, tw(larghezze[c]));

  Picture1 = new GraficoDEM(this);
  colloca(Picture1, 180, 2460, 7755, 1500);
  Picture2 = new GraficoDEM(this);
  colloca(Picture2, 180, 4080, 7755, 1500);
  Picture4 = new QWidget(this);
  colloca(Picture4, 180, 5700, 5175, 3075);
  Label1 = new QLabel(Picture4);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  colloca(Label1, 135, 135, 1150, 2900);
  Picture3 = new GraficoDEM(Picture4);
  colloca(Picture3, 1320, 120, 3600, 2760);
  // The surfaces need their final size now, since carica_disegna draws on them further down,
  // before the window has been shown.
  for (GraficoDEM* g : {Picture1, Picture2, Picture3}) g->Dimensiona();

  FG3 = new FlexGrid(this);
  FG3->SetRows(kRigheInviluppo);
  FG3->SetCols(3);
  FG3->SetFixedRows(1);
  FG3->SetFixedCols(1);
  FG3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FG3->horizontalHeader()->setDefaultAlignment(
      Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
  colloca(FG3, 5520, 5700, 2415, 3015);
  FG3->SetColWidth(0, tw(135));
  FG3->SetColWidth(1, tw(900));
  FG3->SetColWidth(2, tw(1000));
  // Lets this window's eventFilter see the key presses of the table before the table does, for
  // Ctrl+C.
  FG3->installEventFilter(this);

  CmdOk = new QPushButton(this);
  CmdOk->setProperty(kProprietaIdTesto, 534);
  colloca(CmdOk, 4740, 8880, 1005, 360);
  CmdCancel = new QPushButton(this);
  CmdCancel->setProperty(kProprietaIdTesto, 533);
  colloca(CmdCancel, 5790, 8880, 1245, 360);
  setFixedSize(tw(8160), tw(9345));

  // Load: the texts, the layers, the start layer.
  TraduciForm(this, true);
  Label1->setText(T(30937,
                    "Fare click con il mouse su uno dei grafici per la costruzione automatica del "
                    "criterio di rottura di Mohr Coulomb."));
  const std::string pressione = EtichettaPressioni();
  fg2->SetTextMatrix(0, 1, QStringLiteral("Nr"));
  fg2->SetTextMatrix(0, 2, ConUnita(T(477, "Coesione"), pressione));
  fg2->SetTextMatrix(0, 3, ConUnita(T(30934, "Spostamento"), "mm"));
  fg2->SetTextMatrix(0, 4, ConUnita(T(30933, "Angolo resistenza a taglio"), "\u00B0"));
  fg2->SetTextMatrix(0, 5, ConUnita(T(30934, "Spostamento"), "mm"));
  fg2->SetTextMatrix(0, 6, ConUnita(T(30935, "Rigidezza normale"), "KN/m3"));
  fg2->SetTextMatrix(0, 7, ConUnita(T(30936, "Rigidezza tangenziale"), "KN/m3"));
  fg2->SetRowHeight(0, 3 * fontMetrics().height() + 6);
  FG3->SetTextMatrix(0, 1, ConUnita(T(30696, "Tensione"), pressione));
  FG3->SetTextMatrix(0, 2, ConUnita(T(469, "Tensione"), pressione));
  FG3->SetRowHeight(0, 3 * fontMetrics().height() + 6);

  ComboBox1->clear();
  const long strati = UBound(p_.StratiTerreno);
  for (long i = 1; i <= strati; ++i) {
    RecordStrato& s = p_.StratiTerreno[static_cast<std::size_t>(i)];
    // An unnamed layer takes its number as its description. This is written through the reference
    // into the project itself, not just into the list.
    if (s.Descrizione.empty()) s.Descrizione = std::to_string(i);
    ComboBox1->addItem(QString::fromStdString(s.Descrizione));
  }

  connect(fg2, &FlexGrid::AfterEdit, this, [this](int r, int c) { fg2_AfterEdit(r, c); });
  connect(Picture1, &GraficoDEM::Movimento, this, [this](double x) { Picture1_MouseMove(x); });
  connect(Picture2, &GraficoDEM::Movimento, this, [this](double x) { Picture2_MouseMove(x); });
  connect(Picture3, &GraficoDEM::Movimento, this, [this](double x) { Picture3_MouseMove(x); });
  connect(Picture1, &GraficoDEM::Click, this, [this] { Picture1_Click(); });
  connect(Picture3, &GraficoDEM::Click, this, [this] { Picture3_Click(); });
  connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
  connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });

  sigma_.assign(1, 0.0f);
  tau_.assign(1, 0.0f);
  // A start layer outside 1 to strati, including the default 0, falls back to layer 1.
  indexstrato = stratoIniziale >= 1 && stratoIniziale <= strati ? stratoIniziale : int16_t{1};
  // A layer with no stored DEM record leaves copia_ at its default values.
  if (const RecordParametriDEM* d = Elemento(p_.ParametriDEMStrati, indexstrato)) copia_ = *d;
  carica_disegna();
  ComboBox1->setCurrentIndex(indexstrato - 1);
  // The activated signal answers to the user's choice and not to setCurrentIndex, so selecting the
  // start layer above does not trigger a save and reload.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1_Click(); });

  if (QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
  ImpostaGuidaF1(this, 500);  // the page of the soil layers
}

// The clearing callback holds a reference to g, so the returned object must not outlive that
// picture.
AmbienteGrafico FRM_GEOTECDEM::Ambiente(GraficoDEM& g) const {
  AmbienteGrafico a;
  a.Pulisci = [&g] { g.Pulisci(); };
  a.ColoreFacciaPulsante = DaQColor(palette().color(QPalette::Button));
  a.SeparatoreDecimale = SeparatoreDecimaleUtente();
  return a;
}

Colore FRM_GEOTECDEM::Evidenziato() const { return DaQColor(palette().color(QPalette::Highlight)); }

// Gives the number of test points. With numbers in rows 1 to 3 and none in row 4 the result is 3,
// even if later rows hold values; a grid with only its heading gives 0.
int FRM_GEOTECDEM::RigheDati(const FlexGrid& griglia) const {
  // Rows count up to the first one without a number in "Nr"; a grid numbered to its last row
  // holds that many.
  const int ultima = griglia.Rows() - 1;
  for (int i = 1; i <= ultima; ++i)
    if (Cella(griglia, i, 1) == 0) return i - 1;
  return std::max(0, ultima);
}

// Shows the layer held in copia_. Load_fg2 has to run first because CoordinateGrafico takes its
// points from the grid, and the tracking flag goes back to -1 so that the circle follows the mouse
// again for the new layer.
void FRM_GEOTECDEM::carica_disegna() {
  Load_fg2();
  CoordinateGrafico(*fg2, 3, 2, coesioneX_, coesioneY_);
  CoordinateGrafico(*fg2, 5, 4, attritoX_, attritoY_);
  tracciamento_ = -1;
  DisegnaCurve(0);
  if (copia_.CoesioneGrafico != 0 || copia_.AttritoGrafico != 0) {
    DrawTauSigma(*Picture3, copia_.CoesioneGrafico, copia_.AttritoGrafico, sigma_, tau_);
    Load_Fg3();
  } else {
    // A layer without read-outs has no envelope: the previous layer's must not stay on show.
    sigma_.assign(1, 0.0f);
    // With one element each, the upper bound is 0, so the Load_Fg3 call below clears the table and
    // adds no rows.
    tau_.assign(1, 0.0f);
    Picture3->Pulisci();
    Load_Fg3();
  }
}

void FRM_GEOTECDEM::Load_fg2() {
  const RecordParametriDEM& d = copia_;
  // The row count follows the longest of the three leading lists; the displacements and tangential
  // stiffnesses are only shown as far as their partner list reaches. With 60 points the grid grows
  // to 62 rows: heading, points and the spare row. It never shrinks again.
  const long u = std::max({UBound(d.Coesione), UBound(d.Attrito), UBound(d.RigidezzaNormale), 0L});
  // Every stored point gets its row, with a spare one after the last.
  if (u + 2 > fg2->Rows()) fg2->SetRows(static_cast<int>(u + 2));
  // Clearing first removes the rows of a previous layer that had more points than this one.
  fg2->ClearRange(1, 1, fg2->Rows() - 1, kColonneProve - 1);
  // Only this loop fills the number column, and RigheDati counts the rows by that column.
  for (long i = 1; i <= UBound(d.Coesione); ++i) {
    const int r = static_cast<int>(i);
    fg2->SetTextMatrix(r, 1, QString::number(i));
    fg2->SetTextMatrix(r, 2, Testo(d.Coesione[static_cast<std::size_t>(i)]));
    if (i <= UBound(d.SpostamentiCoesione))
      fg2->SetTextMatrix(r, 3, Testo(d.SpostamentiCoesione[static_cast<std::size_t>(i)]));
  }
  for (long i = 1; i <= UBound(d.Attrito); ++i) {
    const int r = static_cast<int>(i);
    fg2->SetTextMatrix(r, 4, Testo(d.Attrito[static_cast<std::size_t>(i)]));
    if (i <= UBound(d.SpostamentiAttrito))
      fg2->SetTextMatrix(r, 5, Testo(d.SpostamentiAttrito[static_cast<std::size_t>(i)]));
  }
  for (long i = 1; i <= UBound(d.RigidezzaNormale); ++i) {
    const int r = static_cast<int>(i);
    fg2->SetTextMatrix(r, 6, Testo(d.RigidezzaNormale[static_cast<std::size_t>(i)]));
    if (i <= UBound(d.RigidezzaTangenziale))
      fg2->SetTextMatrix(r, 7, Testo(d.RigidezzaTangenziale[static_cast<std::size_t>(i)]));
  }
}

// Copies the grid into copia_, without touching the project. All six lists get the same upper
// bound m, so they stay parallel, and points beyond the first unnumbered row are dropped.
void FRM_GEOTECDEM::Save_fg2() {
  const int m = RigheDati(*fg2);
  RecordParametriDEM& d = copia_;
  for (auto* v : {&d.Coesione, &d.SpostamentiCoesione, &d.Attrito, &d.SpostamentiAttrito,
                  &d.RigidezzaNormale, &d.RigidezzaTangenziale})
    Ridimensiona(*v, m);
  for (int j = 1; j <= m; ++j) {
    const auto k = static_cast<std::size_t>(j);
    d.Coesione[k] = static_cast<float>(Cella(*fg2, j, 2));
    d.SpostamentiCoesione[k] = static_cast<float>(Cella(*fg2, j, 3));
    d.Attrito[k] = static_cast<float>(Cella(*fg2, j, 4));
    d.SpostamentiAttrito[k] = static_cast<float>(Cella(*fg2, j, 5));
    d.RigidezzaNormale[k] = static_cast<float>(Cella(*fg2, j, 6));
    d.RigidezzaTangenziale[k] = static_cast<float>(Cella(*fg2, j, 7));
  }
}

// Builds one curve from two grid columns, with C_X and C_Y as column numbers. Elements 1 to n are
// the test points and element 0 is an added start.
void FRM_GEOTECDEM::CoordinateGrafico(FlexGrid& griglia, float C_X, float C_Y,
                                      std::vector<float>& X, std::vector<float>& Y) {
  const int n = RigheDati(griglia);
  const int cx = static_cast<int>(C_X), cy = static_cast<int>(C_Y);
  Redim(X, n);
  Redim(Y, n);
  for (int i = 1; i <= n; ++i) {
    X[static_cast<std::size_t>(i)] = static_cast<float>(Cella(griglia, i, cx));
    Y[static_cast<std::size_t>(i)] = static_cast<float>(Cella(griglia, i, cy));
  }
  // The curve starts at displacement 0 with the first point's value, so it runs level up to that
  // point: (2, 15) and (4, 20) give X = 0, 2, 4 and Y = 15, 15, 20. Without points there is no
  // Y[1] to copy.
  if (n > 0) {
    X[0] = 0;
    Y[0] = Y[1];
  }
}

// Fills the two arrays with the line tau = c + sigma * tan(phi), taking fi in degrees, and draws
// it. The arrays are overwritten, and the window passes sigma_ and tau_ so that the table and the
// circle use the same line.
void FRM_GEOTECDEM::DrawTauSigma(GraficoDEM& Picture, float Coes, float fi,
                                 std::vector<float>& TensioneN, std::vector<float>& tensioneT) {
  const double phi = GradiInRadianti(fi);
  const bool kg = EtichettaPressioni().find("kg") != std::string::npos;
  // The range depends on the pressure unit: 16 steps of 0.5, up to 8, for a label containing "kg",
  // otherwise 10 steps of 10, up to 100. With cohesion 10 and 45 degrees, a normal stress of 50
  // gives 60.
  const float passo = kg ? 0.5f : 10.0f;
  const int k = kg ? 16 : 10;
  Redim(TensioneN, k);
  Redim(tensioneT, k);
  for (int i = 0; i <= k; ++i) {
    const auto j = static_cast<std::size_t>(i);
    TensioneN[j] = passo * static_cast<float>(i);
    tensioneT[j] = static_cast<float>(Coes + TensioneN[j] * std::tan(phi));
  }
  float x = 0, y = 0;
  Draw(Picture.Superficie(), TensioneN, tensioneT, kAzzurroInviluppo, kVerde, -1, "s", "t", false,
       0, x, y, false, false, Ambiente(Picture));
}

// Lists the envelope from index 1, so the point at zero normal stress is drawn but not tabulated.
// The shorter array and the height of the grid both limit the loop.
void FRM_GEOTECDEM::Load_Fg3() {
  FG3->ClearRange(1, 1, FG3->Rows() - 1, 2);
  const long k = std::min(UBound(sigma_), UBound(tau_));
  for (long i = 1; i <= k && i < FG3->Rows(); ++i) {
    const int r = static_cast<int>(i);
    const auto j = static_cast<std::size_t>(i);
    const char sep = SeparatoreDecimaleUtente();
    FG3->SetTextMatrix(r, 1, QString::fromStdString(TestoArrotondato(sigma_[j], 2, sep)));
    FG3->SetTextMatrix(r, 2, QString::fromStdString(TestoArrotondato(tau_[j], 2, sep)));
  }
}

// Draws both curves at the same abscissa Xcorr, so that cohesion and friction angle belong to one
// displacement. Draw is handed the read-out fields of copia_ directly, and Picture1_Click later
// builds the envelope from them.
void FRM_GEOTECDEM::DisegnaCurve(float Xcorr) {
  float scarto = 0;
  Draw(Picture1->Superficie(), coesioneX_, coesioneY_, kMagenta, kGiallo, -1, "d", "c", true, Xcorr,
       scarto, copia_.CoesioneGrafico, false, false, Ambiente(*Picture1));
  Draw(Picture2->Superficie(), attritoX_, attritoY_, Evidenziato(), kGiallo, -1, "d", "f", true,
       Xcorr, scarto, copia_.AttritoGrafico, false, false, Ambiente(*Picture2));
}

// With three numbered rows, a value typed in row 4 gives that row its number, while one typed in
// row 6 leaves it unnumbered and outside the count.
void FRM_GEOTECDEM::fg2_AfterEdit(int riga, int colonna) {
  // Only numbered rows are test points: a value typed in the first row without a number
  // numbers it, so that what the user typed is stored and drawn.
  if (colonna >= 2 && colonna <= 7 && riga >= 1 && riga == RigheDati(*fg2) + 1 &&
      !fg2->TextMatrix(riga, colonna).trimmed().isEmpty())
    fg2->SetTextMatrix(riga, 1, QString::number(riga));
  // The row is numbered before this point because CoordinateGrafico counts numbered rows; the
  // other way round, a new point would be missing from its curve. Columns 6 and 7 hold
  // stiffnesses, which no curve shows.
  if (colonna == 2 || colonna == 3) CoordinateGrafico(*fg2, 3, 2, coesioneX_, coesioneY_);
  if (colonna == 4 || colonna == 5) CoordinateGrafico(*fg2, 5, 4, attritoX_, attritoY_);
  if (colonna >= 2 && colonna <= 5) DisegnaCurve(0);
}

// Clears the old read-outs before the curves are drawn at the new abscissa, and lets the circle on
// the envelope picture follow the mouse again.
void FRM_GEOTECDEM::Picture1_MouseMove(double x) {
  tracciamento_ = -1;
  copia_.CoesioneGrafico = 0;
  copia_.AttritoGrafico = 0;
  DisegnaCurve(static_cast<float>(x));
}

void FRM_GEOTECDEM::Picture2_MouseMove(double x) { DisegnaCurve(static_cast<float>(x)); }

// Redraws the envelope for the mouse position while tracciamento_ is -1. Picture3_Click sets it to
// 0, which freezes the picture until the mouse moves over Picture1 or a layer is loaded.
void FRM_GEOTECDEM::Picture3_MouseMove(double x) {
  if (tracciamento_ != -1) return;
  float px = 0, py = 0;
  Draw(Picture3->Superficie(), sigma_, tau_, Evidenziato(), kGiallo, -1, "s", "t", false,
       static_cast<float>(x), px, py, true, true, Ambiente(*Picture3));
}

// If both read-outs are zero the existing envelope stays, and the table is simply refilled from
// it.
void FRM_GEOTECDEM::Picture1_Click() {
  if (copia_.CoesioneGrafico != 0 || copia_.AttritoGrafico != 0)
    DrawTauSigma(*Picture3, copia_.CoesioneGrafico, copia_.AttritoGrafico, sigma_, tau_);
  Load_Fg3();
}

void FRM_GEOTECDEM::Picture3_Click() { tracciamento_ = 0; }

// Stores copia_ as the record of layer indexstrato, growing the list first if it ends before that
// layer. Save_fg2 must have run, or the latest grid edits are left out.
void FRM_GEOTECDEM::Memorizza() {
  if (UBound(p_.ParametriDEMStrati) < indexstrato)
    RedimPreserve(p_.ParametriDEMStrati, indexstrato);
  p_.ParametriDEMStrati[static_cast<std::size_t>(indexstrato)] = copia_;
  p_.ProgettoModificato = kVero;
}

// The old layer is saved while indexstrato still points to it; changing the index first would
// store its data under the new layer. List entries count from 0 and layers from 1, so entry 2 is
// layer 3.
void FRM_GEOTECDEM::ComboBox1_Click() {
  Save_fg2();
  Memorizza();
  indexstrato = static_cast<int16_t>(ComboBox1->currentIndex() + 1);
  const RecordParametriDEM* d = Elemento(p_.ParametriDEMStrati, indexstrato);
  copia_ = d != nullptr ? *d : RecordParametriDEM{};
  carica_disegna();
}

// Runs at most once per window, guarded by chiusa_, so one session registers no more than one undo
// step. The comparison with prima_, copied when the window opened, skips the step when nothing
// differs.
void FRM_GEOTECDEM::Chiudi() {
  if (chiusa_) return;
  chiusa_ = true;
  // Layers stored by OK or by a switch of layer can be undone as one step.
  if (p_.ParametriDEMStrati != prima_) RegistraModificaStrati(p_);
}

void FRM_GEOTECDEM::CmdOk_Click() {
  Save_fg2();
  Memorizza();
  Chiudi();
  accept();
}

void FRM_GEOTECDEM::CmdCancel_Click() { reject(); }

// Cancel, Esc and the title bar's close button all end here. Edits to the current layer since it
// was loaded are dropped with copia_, but layers already stored by a switch of layer stay in the
// project, so Chiudi still has to register them.
void FRM_GEOTECDEM::reject() {
  Chiudi();
  QDialog::reject();
}

bool FRM_GEOTECDEM::eventFilter(QObject* o, QEvent* e) {
  if (o == FG3 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The modifiers must be exactly Ctrl, so a combination such as Ctrl+Shift+C goes on to the
    // default handling.
    if (k->key() == Qt::Key_C && k->modifiers() == Qt::ControlModifier) {
      QClipboard* a = QGuiApplication::clipboard();
      a->clear();
      // The copy starts at the first data row and ends at the selection's row2, over both stress
      // columns: with row2 at 6, rows 1 to 6 are copied wherever the selection begins.
      a->setText(FG3->ClipText(1, 1, FG3->Selection().row2, FG3->Cols() - 1));
      // Returning true stops the event here, so the grid does not process the same key press too.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace vardo

/*
 * Shows the computed values of one slice of a surface beside a fixed sketch of its forces and a
 * chart along the whole surface. MostraGrafico2 creates the single window and calls Form_Load,
 * which reads the project, draws the chart and fills the panel with slice 1. SuperficieGrafico
 * selects the surface for both chart and panel, while ConcioCorrente is the position from which
 * the arrow buttons step. The data last plotted stay in grafico_, so that a click on the chart can
 * be traced back to a slice. Chart and panel are refreshed separately, through Ridisegna and
 * RiempiConcio.
 */
#include "print/frm_grafico2.h"

#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/chart.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "print/stampa_grafico.h"
#include "render/mappa_colori.h"

namespace vardo {

namespace {

// Sizes of the design in 1/567 cm, at the screen's 96 dots per inch.
constexpr int Pixel(int unita) { return unita * 96 / 1440; }
// By the integer conversion above, the window side is 800 pixels, the sketch 302 by 184 and the
// surface list 192 wide.
constexpr int kLatoFinestra = Pixel(12000);
constexpr int kLarghezzaSchizzo = Pixel(4530);
constexpr int kAltezzaSchizzo = Pixel(2760);
constexpr int kLarghezzaElenco = Pixel(2880);

constexpr int32_t kTestoSuperficieMancante = 826;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A QPointer becomes null by itself when its object is destroyed, so after the window closes and
// deletes itself the next request builds a new one.
QPointer<grafico2>& istanza() {
  static QPointer<grafico2> g;
  return g;
}

// Chooses which array of unit labels a row draws from; Nessuna leaves the third column empty.
enum class Unita { Nessuna, Forza, Pressione, Spostamento };

// One row of the panel. casella is the index in Text1s and indiceUnita the index in the label
// array chosen by unita, so the order of rows on screen is independent of the box numbers used by
// the code. Two rows must not name the same box or the same unit label, since a widget can occupy
// only one place in the grid.
struct RigaPannello {
  const char* etichetta;  // shown as it stands unless idEtichetta names a text
  int32_t idEtichetta;
  int32_t idSuggerimento;
  const char* suggerimento;  // the default of the tooltip
  int casella;
  Unita unita;
  int indiceUnita;
};

// The panel from top to bottom, after the slice number.
constexpr RigaPannello kRighe[] = {
    {"Fi° c ", 0, 0, "", 0, Unita::Pressione, 4},
    {"W", 0, kTestoSuggerimentoW,
     "Forza verticale agente sul concio J (Peso proprio + altri carichi)", 1, Unita::Forza, 0},
    {"Xi", 0, kTestoSuggerimentoXi, "Sforzo di taglio agente sulla faccia sinistra", 2,
     Unita::Forza, 1},
    {"Ei", 0, kTestoSuggerimentoEi, "Sforzo normale agente sulla faccia sinistra", 3, Unita::Forza,
     2},
    {"Ri", 0, kTestoSuggerimentoEi, "Sforzo normale agente sulla faccia sinistra", 17, Unita::Forza,
     8},
    {"Xi-1", 0, kTestoSuggerimentoXi1, "Sforzo di taglio agente sulla faccia destra", 4,
     Unita::Forza, 3},
    {"Ei-1", 0, kTestoSuggerimentoEi1, "Sforzo normale agente sulla faccia destra", 5, Unita::Forza,
     4},
    {"Ri-1", 0, kTestoSuggerimentoEi1, "Sforzo normale agente sulla faccia destra", 16,
     Unita::Forza, 7},
    {"N'i", 0, kTestoSuggerimentoN, "Sforzo normale totale agente alla base", 6, Unita::Forza, 5},
    {"T", 0, kTestoSuggerimentoT, "Sforzo di taglio agente alla base", 7, Unita::Forza, 6},
    {"σ'", 0, 0, "", 13, Unita::Pressione, 0},
    {"τ", 0, 0, "", 14, Unita::Pressione, 1},
    {"τ<sub>f</sub>", 0, 0, "", 18, Unita::Pressione, 5},
    {"Pressioni neutre", 411, kTestoSuggerimentoU, "Pressione neutra", 8, Unita::Pressione, 2},
    {"Incr. pressioni neutre sisma", 30890, kTestoSuggerimentoU, "Pressione neutra", 15,
     Unita::Pressione, 3},
    {"Ux", 0, 0, "", 9, Unita::Spostamento, 0},
    {"Uy", 0, 0, "", 10, Unita::Spostamento, 1},
    {"SF", 0, kTestoSuggerimentoSF, "Fattore di sicurezza della superficie", 12, Unita::Nessuna, 0},
};

// Draws a line with a filled head at a, 7 pixels long and 3.5 to each side, in the pen's colour.
// From (0,0) to (10,0), u is (1,0) and n is (0,1), which puts the rear corners of the head at
// (3,3.5) and (3,-3.5).
void Freccia(QPainter& p, QPointF da, QPointF a) {
  p.drawLine(da, a);
  const QPointF d = a - da;
  const double l = std::hypot(d.x(), d.y());
  // A zero length has no direction, and the division below would fail to give one.
  if (l <= 0) return;
  const QPointF u = d / l, n(-u.y(), u.x());
  QPainterPath punta;
  punta.moveTo(a);
  punta.lineTo(a - u * 7 + n * 3.5);
  punta.lineTo(a - u * 7 - n * 3.5);
  punta.closeSubpath();
  p.fillPath(punta, p.pen().color());
}

}  // namespace

// ---- the sketch ------------------------------------------------------------------------------

SchizzoConcio::SchizzoConcio(QWidget* parent) : QWidget(parent) {
  // The painting uses absolute coordinates chosen for this size, so the widget must not be
  // stretched by a layout.
  setFixedSize(kLarghezzaSchizzo, kAltezzaSchizzo);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

void SchizzoConcio::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPointSizeF(8);
  p.setFont(f);
  // The slice: vertical faces at xs and xd, the ground above, the base inclined by α.
  const double xs = 95, xd = 185, ys = 28, yd = 18, bs = 128, bd = 100;
  // Widget coordinates grow downwards: the left face runs from y 28 to 128 and the right one from
  // 18 to 100, so both the ground and the base rise to the right.
  const QPolygonF concio({{xs, ys}, {xd, yd}, {xd, bd}, {xs, bs}});
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(QColor(235, 222, 190));
  p.drawPolygon(concio);
  p.setBrush(Qt::NoBrush);
  const QColor forze(180, 30, 30), acqua(30, 80, 190);
  p.setPen(QPen(forze, 1.4));
  // The middle of the slice is x 140, and ym is 30 pixels below the middle of the top edge: 23 +
  // 30 = 53.
  const double xm = (xs + xd) / 2, ym = (ys + yd) / 2 + 30;
  // Weight and seismic force at the centre.
  Freccia(p, {xm, ym - 10}, {xm, ym + 30});
  p.drawText(QPointF(xm + 4, ym + 26), "W");
  Freccia(p, {xm, ym + 4}, {xm - 34, ym + 4});
  p.drawText(QPointF(xm - 40, ym - 2), "kW");
  // Interslice forces at heights z on both faces.
  const double zs = bs - 32, zd = bd - 28;
  // The horizontal arrows stop 2 pixels short of the faces, at y 96 on the left and 72 on the
  // right, and both point into the slice.
  Freccia(p, {xs - 40, zs}, {xs - 2, zs});
  p.drawText(QPointF(xs - 40, zs - 4), "E");
  Freccia(p, {xs - 6, zs + 24}, {xs - 6, zs + 2});
  p.drawText(QPointF(xs - 32, zs + 36), "λfE");
  Freccia(p, {xd + 40, zd}, {xd + 2, zd});
  p.drawText(QPointF(xd + 26, zd + 14), "E");
  Freccia(p, {xd + 6, zd - 22}, {xd + 6, zd - 2});
  p.drawText(QPointF(xd + 12, zd - 16), "λfE");
  p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  p.drawLine(QPointF(xs - 50, bs), QPointF(xs - 50, zs));
  p.drawLine(QPointF(xd + 52, bd), QPointF(xd + 52, zd));
  p.setPen(Qt::black);
  p.drawText(QPointF(xs - 60, (bs + zs) / 2 + 4), "z");
  p.drawText(QPointF(xd + 56, (bd + zd) / 2 + 4), "z");
  // Base: normal, shear and pore force, and the angle α.
  const QPointF base((xs + xd) / 2, (bs + bd) / 2);
  // The base rises 28 pixels over 90, an angle of about 17.3 degrees. The signs of t and n allow
  // for the downward y axis: t runs up the base to the right, and n is perpendicular to it,
  // pointing up into the slice. Subtracting n therefore starts the arrows of N and U below the
  // base.
  const double alfa = std::atan2(bs - bd, xd - xs);
  const QPointF t(std::cos(alfa), -std::sin(alfa)), n(-std::sin(alfa), -std::cos(alfa));
  p.setPen(QPen(forze, 1.4));
  Freccia(p, base - n * 42, base - n * 2);
  p.drawText(base - n * 46 + QPointF(4, 4), "N");
  // Moved 4 pixels along n, so that the shear arrow does not lie on the base line itself.
  Freccia(p, base - t * 22 + n * 4, base + t * 22 + n * 4);
  p.drawText(base + t * 24 + n * 6, "S");
  p.setPen(QPen(acqua, 1.4));
  // Moved 16 pixels along the base to keep the arrow of U apart from that of N, which is parallel
  // to it.
  Freccia(p, base - n * 40 + t * 16, base - n * 2 + t * 16);
  p.drawText(base - n * 40 + t * 22, "U");
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(QPointF(xs, bs), QPointF(xd + 20, bs));
  // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock, so about 17.3
  // degrees becomes a span of about 276. The rectangle is centred on the lower left corner of the
  // slice.
  p.drawArc(QRectF(xs - 30, bs - 30, 60, 60), 0, static_cast<int>(alfa * 180 / 3.14159265 * 16));
  p.drawText(QPointF(xs + 32, bs - 2), "α");
  // Width and height.
  p.drawText(QPointF(xm - 3, bs + 14), "b");
  p.drawText(QPointF(xd - 12, (yd + bd) / 2), "h");
  // The two base forces.
  p.drawText(QPointF(6, height() - 22), "S = (N tanφ + c b secα) / F");
  p.drawText(QPointF(6, height() - 8), "U = u b secα");
}

// ---- the window ------------------------------------------------------------------------------

grafico2::grafico2(QWidget* parent) : QDialog(parent) {
  setObjectName("grafico2");
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty(kProprietaIdTesto, 1018);
  setSizeGripEnabled(true);
  Costruisci();
  ImpostaGuidaF1(this, kGuidaRisultati);
}

grafico2::~grafico2() = default;

// Builds the widgets and connections without reading the project; Form_Load supplies the values.
// The boxes and unit labels must exist before the loop over kRighe, which only places them in the
// grid by index.
void grafico2::Costruisci() {
  Picture2 = new SchizzoConcio(this);
  Picture2->setObjectName("Picture2");
  Frminfo = new QFrame(this);
  Frminfo->setObjectName("Frminfo");
  Frminfo->setFrameShape(QFrame::NoFrame);
  auto* g = new QGridLayout(Frminfo);
  g->setContentsMargins(4, 4, 4, 4);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(2);
  g->setColumnStretch(0, 1);

  for (std::size_t i = 0; i < Text1s.size(); ++i) {
    auto* t = new QLineEdit(Frminfo);
    t->setObjectName(QString("Text1s_%1").arg(i));
    t->setAlignment(Qt::AlignRight);
    // Box 11 takes the slice number and is the only one the user can edit. The event filter is
    // installed on every box, so Enter works in the read-only ones too.
    t->setReadOnly(i != 11);
    t->installEventFilter(this);
    Text1s[i] = t;
  }
  for (auto& l : LabelDisplacement) l = new QLabel(Frminfo);
  for (auto& l : LabelPressure) l = new QLabel(Frminfo);
  for (auto& l : LabelForce) l = new QLabel(Frminfo);

  // The slice number between its two buttons.
  Label1 = new QLabel(Frminfo);
  Label1->setObjectName("Label1");
  Label1->setFrameShape(QFrame::Box);
  PushButtonFind =
      new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), {}, Frminfo);
  PushButtonFind->setObjectName("PushButtonFind");
  PushButtonFind->setToolTip(Q(TestoLingua(kTestoMostraConcio, "Mostra il concio indicato")));
  PushButton1 = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), {}, Frminfo);
  PushButton1->setObjectName("PushButton1");
  PushButton1->setToolTip(
      Q(TestoLingua(kTestoVediConcio, "Mostra il concio senza spostare la posizione")));
  auto* numero = new QHBoxLayout();
  numero->setSpacing(2);
  numero->addWidget(PushButtonFind);
  numero->addWidget(Text1s[11], 1);
  numero->addWidget(PushButton1);
  g->addWidget(Label1, 0, 0);
  g->addLayout(numero, 0, 1, 1, 2);

  // Row 0 holds the slice number. After the 18 rows of the table r is 19, where the surface list
  // and arrows go, and row 20 takes the spare height.
  int r = 1;
  for (const RigaPannello& riga : kRighe) {
    auto* l = new QLabel(
        riga.idEtichetta ? Q(TestoLingua(riga.idEtichetta, riga.etichetta)) : Q(riga.etichetta),
        Frminfo);
    l->setWordWrap(true);
    if (riga.idEtichetta) l->setProperty(kProprietaIdTesto, riga.idEtichetta);
    QLineEdit* t = Text1s[static_cast<std::size_t>(riga.casella)];
    if (riga.idSuggerimento) {
      const QString s = Q(TestoLingua(riga.idSuggerimento, riga.suggerimento));
      l->setToolTip(s);
      t->setToolTip(s);
    }
    g->addWidget(l, r, 0);
    g->addWidget(t, r, 1);
    QLabel* u = nullptr;
    const auto k = static_cast<std::size_t>(riga.indiceUnita);
    switch (riga.unita) {
      case Unita::Forza:
        u = LabelForce[k];
        break;
      case Unita::Pressione:
        u = LabelPressure[k];
        break;
      case Unita::Spostamento:
        u = LabelDisplacement[k];
        break;
      case Unita::Nessuna:
        break;
    }
    // A row without a unit, such as SF, leaves u null and its third cell empty.
    if (u != nullptr) g->addWidget(u, r, 2);
    ++r;
  }
  cmbsup = new QComboBox(Frminfo);
  cmbsup->setObjectName("cmbsup");
  cmbsup->setFixedWidth(kLarghezzaElenco);
  CommandM = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), {}, Frminfo);
  CommandM->setObjectName("CommandM");
  CommandM->setToolTip(Q(TestoLingua(kTestoConcioPrecedente, "Concio precedente")));
  CommandP = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), {}, Frminfo);
  CommandP->setObjectName("CommandP");
  CommandP->setToolTip(Q(TestoLingua(kTestoConcioSuccessivo, "Concio successivo")));
  auto* fondo = new QHBoxLayout();
  fondo->setSpacing(2);
  fondo->addWidget(cmbsup);
  fondo->addWidget(CommandM);
  fondo->addWidget(CommandP);
  fondo->addStretch(1);
  g->addLayout(fondo, r, 0, 1, 3);
  g->setRowStretch(r + 1, 1);

  MSChart1 = new Chart(this);
  MSChart1->setObjectName("MSChart1");
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->hide();

  mnupop = new QMenu(this);
  struct Voce {
    int indice;
    int32_t id;
    const char* testo;
  };
  for (const Voce& v :
       {Voce{2, 797, "&Esporta formato"}, Voce{3, 796, "&Stampa grafico"},
        Voce{4, 225, "Copia grafico"}, Voce{5, 222, "&Esci"}, Voce{6, 230, "Ridisegna"}}) {
    QAction* a = mnupop->addAction(Q(TestoLingua(v.id, v.testo)));
    a->setProperty(kProprietaIdTesto, v.id);
    const int indice = v.indice;
    // The index is captured by value because the loop variable is gone when the action fires.
    // Redrawing goes through mnu_Click, and the other entries through menu_Click.
    connect(a, &QAction::triggered, this, [this, indice] {
      if (indice == 6)
        mnu_Click(indice);
      else
        menu_Click(indice);
    });
  }

  // activated is emitted only for a choice by the user, so filling the list and setting its index
  // in Form_Load does not start another redraw.
  connect(cmbsup, &QComboBox::activated, this, [this](int i) { cmbsup_Click(i); });
  connect(CommandP, &QPushButton::clicked, this, [this] { CommandP_Click(); });
  connect(CommandM, &QPushButton::clicked, this, [this] { CommandM_Click(); });
  connect(PushButtonFind, &QPushButton::clicked, this, [this] { PushButtonFind_Click(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
  MSChart1->PuntoSelezionato = [this](int colonna, int riga) { PuntoSelezionato(colonna, riga); };
  MSChart1->TastoDestro = [this](const QPoint& globale) { mnupop->popup(globale); };
}

// Loads the state from the project into the built window. The surface number must be set before
// the list selection and the chart, which both depend on it.
void grafico2::Form_Load() {
  TraduciForm(this, true);
  const Progetto& p = progetto();
  SuperficieGrafico = p.StatoSuperfici.SuperficieCorrente;
  cmbsup->clear();
  const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  // Surfaces are counted from 1 and element 0 is skipped, so surface 1 is at list position 0.
  for (long i = 1; i <= UBound(elenco); ++i)
    cmbsup->addItem(Q(VoceSuperficie(static_cast<int>(i), elenco[static_cast<std::size_t>(i)].Fs)));
  // If the current surface is 0 the index becomes -1, which leaves the list with no selection.
  cmbsup->setCurrentIndex(SuperficieGrafico - 1);
  Ridisegna();
  auto tra = [](const std::string& etichetta) {
    std::string e = etichetta;
    return Q(RacchiudiInParentesi(e, "["));
  };
  for (QLabel* l : LabelDisplacement) l->setText(tra(EtichettaLunghezze()));
  for (QLabel* l : LabelPressure) l->setText(tra(EtichettaPressioni()));
  for (QLabel* l : LabelForce) l->setText(tra(EtichettaForze()));
  // The size comes before the positioning, because centring on the screen reads rect().
  resize(kLatoFinestra, kLatoFinestra);
  if (parentWidget() != nullptr) {
    CentraForm(*this, *parentWidget()->window());
  } else if (QScreen* s = QApplication::primaryScreen()) {
    move(s->availableGeometry().center() - rect().center());
  }
  ColoriCaselle();
  // Fills the panel without touching ConcioCorrente; only the arrows and the search button move
  // that position.
  RiempiConcio(1);
}

// Marks boxes by calculation method: boxes 1 to 10 first get the button colour, then the method
// adjusts them. From Fellenius to Bell, boxes 1, 6, 7, 8, 13 and 14 get the normal background. DEM
// puts the button colour on 1 to 14, and Sarma to Morgenstern-Price adds it to 13 and 14. The
// range tests rely on the numeric order of the method constants, so a new method must be numbered
// with this in mind.
void grafico2::ColoriCaselle() {
  // A temporary line edit supplies the standard colours, unaffected by the palettes already
  // changed on the panel.
  const QPalette normale = QLineEdit().palette();
  const QColor faccia = normale.color(QPalette::Button);
  const QColor sfondo = normale.color(QPalette::Base);
  auto colora = [&](int i, const QColor& c) {
    QLineEdit* t = Text1s[static_cast<std::size_t>(i)];
    QPalette pal = t->palette();
    pal.setColor(QPalette::Base, c);
    t->setPalette(pal);
  };
  for (int i = 1; i <= 10; ++i) colora(i, faccia);
  const int16_t m = progetto().ModelloSezione.MetodoCalcolo;
  if (m >= kMetodoFellenius && m <= kMetodoBell) {
    for (int i : {1, 6, 7, 8, 13, 14}) colora(i, sfondo);
  } else if (m == kMetodoDEM) {
    for (int i = 1; i <= 14; ++i) colora(i, faccia);
  } else if (m >= kMetodoSarma && m <= kMetodoMorgensternPrice) {
    for (int i : {13, 14}) colora(i, faccia);
  }
}

// Shows slice n of the plotted surface. If the surface or the slice's values are not available,
// the whole panel keeps its previous content.
void grafico2::RiempiConcio(int n) {
  const RecordSuperficie* s = SuperficieGraficata(progetto(), SuperficieGrafico);
  if (s == nullptr) return;
  const std::optional<PannelloConcio> v =
      ValoriConcio(*s, n, progetto().ModelloSezione.MetodoCalcolo, SeparatoreDecimaleUtente());
  if (!v) return;
  Label1->setText(Q(v->Etichetta));
  for (std::size_t i = 0; i < Text1s.size(); ++i) {
    // A box for which there is no value keeps its old text, rather than being emptied.
    if (v->Caselle[i]) Text1s[i]->setText(Q(*v->Caselle[i]));
  }
}

// Puts a prepared set of data on the chart. With g.Disegna false nothing changes, not even the
// stored data; with g.Mostra false the data and factor are stored but the chart stays hidden.
void grafico2::Disegna(const DatiGraficoConci& g) {
  if (!g.Disegna) return;
  // Stored together with what is plotted, since PuntoSelezionato interprets column and row numbers
  // against these data.
  grafico_ = g;
  // Kept for the export, which receives the factor along with the image.
  FattoreRiduzioneDiagrammi = g.Fattore;
  MSChart1->hide();
  if (!g.Mostra) return;
  MSChart1->ImpostaTitolo(g.Titolo);
  MSChart1->ImpostaTitoloAsseY({});
  std::string lunghezze = EtichettaLunghezze();
  MSChart1->ImpostaTitoloAsseX("x " + RacchiudiInParentesi(lunghezze, "["));
  // The ticks read the true values, not the reduced ones plotted.
  MSChart1->ImpostaScalaValoriY(g.Fattore);
  MSChart1->MostraValoriAsseY(true);
  // Columns 1, 3, 5, 7 and 9 are cleared first, so that a legend from the previous surface or
  // method does not survive when the new data have fewer.
  for (int c = 1; c <= 9; c += 2) MSChart1->ImpostaLegenda(c, {});
  for (const auto& [colonna, testo] : g.Legende) MSChart1->ImpostaLegenda(colonna, testo);
  MSChart1->ImpostaDati(g.Griglia);
  MSChart1->show();
  MSChart1->update();
}

void grafico2::GrafT() { Disegna(GraficoTensioni(progetto(), SuperficieGrafico)); }

void grafico2::GrafTZEngLiang() { Disegna(GraficoZengLiang(progetto(), SuperficieGrafico)); }

// The one place that chooses the chart for the method, used by loading, surface selection and the
// redraw commands.
void grafico2::Ridisegna() {
  if (progetto().ModelloSezione.MetodoCalcolo == kMetodoZengLiang)
    GrafTZEngLiang();
  else
    GrafT();
}

void grafico2::cmbsup_Click(int posizione) {
  // The list counts from 0 and surfaces from 1: position 2 selects surface 3.
  SuperficieGrafico = static_cast<int16_t>(posizione + 1);
  Ridisegna();
}

// Tells the user when the surface is missing. The arrow handlers call it first because they then
// dereference the result of SuperficieGraficata without testing it.
bool grafico2::SuperficiePresente() {
  if (SuperficieGraficata(progetto(), SuperficieGrafico) != nullptr) return true;
  MostraMessaggio(TestoLingua(kTestoSuperficieMancante, "Superficie non disponibile."),
                  TitoloProgramma(), TipoMessaggio::Informazione);
  return false;
}

void grafico2::CommandP_Click() {
  if (!SuperficiePresente()) return;
  const RecordSuperficie* s = SuperficieGraficata(progetto(), SuperficieGrafico);
  // The step works on an int copy, and whatever c holds after the call is narrowed back into
  // ConcioCorrente.
  int c = ConcioCorrente;
  RiempiConcio(ConcioSuccessivo(c, NumeroConciSuperficie(*s)));
  ConcioCorrente = static_cast<int16_t>(c);
}

void grafico2::CommandM_Click() {
  if (!SuperficiePresente()) return;
  const RecordSuperficie* s = SuperficieGraficata(progetto(), SuperficieGrafico);
  int c = ConcioCorrente;
  RiempiConcio(ConcioPrecedente(c, NumeroConciSuperficie(*s)));
  ConcioCorrente = static_cast<int16_t>(c);
}

// Shows the typed slice and makes it the current one, so the arrows go on from there. Text that
// yields no number is ignored.
void grafico2::PushButtonFind_Click() {
  const std::optional<int> n = ConcioDigitato(Text1s[11]->text().toStdString());
  if (!n) return;
  ConcioCorrente = static_cast<int16_t>(*n);
  RiempiConcio(*n);
}

void grafico2::Text1s_Invio() { PushButtonFind_Click(); }

// Shows the typed slice but leaves ConcioCorrente alone. With the position at 3 and 8 typed, slice
// 8 appears and the arrows still step from 3; after PushButtonFind they would step from 8. The
// chart is redrawn even when no number can be read.
void grafico2::PushButton1_Click() {
  if (const std::optional<int> n = ConcioDigitato(Text1s[11]->text().toStdString()))
    RiempiConcio(*n);
  Ridisegna();
}

void grafico2::PuntoSelezionato(int colonna, int riga) {
  const LetturaPunto l =
      LeggiPunto(grafico_, SuperficieGraficata(progetto(), SuperficieGrafico), colonna, riga);
  // A point with no data behind it changes nothing.
  if (l.Didascalia.empty()) return;
  setWindowTitle(Q(l.Didascalia));
  // The slice picked on the chart is kept apart from ConcioCorrente, so a click does not move the
  // arrows' position. A value of 0 or less changes the title only.
  ConcioSelezionato = static_cast<int16_t>(l.Concio);
  if (ConcioSelezionato > 0) RiempiConcio(ConcioSelezionato);
}

void grafico2::Cattura() {
  catturata_ = CopiaGrafico(*MSChart1);
  Picture1->setPixmap(QPixmap::fromImage(catturata_));
}

void grafico2::menu_Click(int indice) {
  switch (indice) {
    case 2: {
      const QImage immagine = MSChart1->Cattura();
      // The reduction factor goes with the image, because the plotted values are reduced by it;
      // the back-analysis window passes 1.0 here.
      MSChart1->Esporta(immagine, FattoreRiduzioneDiagrammi,
                        TestoLingua(1018, "Grafico dei conci") + ".png", this);
      break;
    }
    case 3:
      catturata_ = MSChart1->Cattura();
      Picture1->setPixmap(QPixmap::fromImage(catturata_));
      StampaGrafico(*MSChart1, this);
      break;
    case 4:
      Cattura();
      break;
    case 5:
      // Closing also deletes the window, but Qt defers the deletion to the event loop, so this
      // handler can still return normally.
      close();
      break;
    default:
      break;
  }
}

void grafico2::mnu_Click(int indice) {
  if (indice == 6) Ridisegna();
}

bool grafico2::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    // Accepts Enter from both the main keys and the keypad. Returning true stops the key here;
    // otherwise the dialog could treat it as a click on its default button.
    if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) &&
        qobject_cast<QLineEdit*>(o) != nullptr) {
      Text1s_Invio();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// The sketch keeps its size at the top left, the panel takes the height below it and the chart the
// rest. In an 800 by 800 window the panel is 302 by 616 and the chart 498 by 800.
void grafico2::Form_Resize() {
  Picture2->move(0, 0);
  const int alto = Picture2->height();
  Frminfo->setGeometry(0, alto, Picture2->width(), std::max(0, height() - alto));
  // In a window narrower than the panel the chart keeps its last geometry, as the width computed
  // here would be negative.
  if (width() >= Frminfo->width())
    MSChart1->setGeometry(Frminfo->width(), 0, width() - Frminfo->width(), height());
}

void grafico2::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Form_Resize();
}

grafico2* FinestraGrafico2() { return istanza().data(); }

// Form_Load runs only when the window is created. A window already open is just brought to the
// front, with its surface, slice and chart unchanged.
grafico2& MostraGrafico2(QWidget* parent) {
  QPointer<grafico2>& g = istanza();
  if (!g) {
    g = new grafico2(parent);
    g->Form_Load();
  }
  g->show();
  g->raise();
  g->activateWindow();
  return *g;
}

}  // namespace vardo

// The works page of the side panel (tab 3): the label flags and the links to the type editors,
// the four type lists, the works toolbar that picks the canvas tool, and the state frame of the
// work picked on the canvas with its Apply and the re-profile over a reinforced-earth block.

#include "editor/frm_disegno_pagina_opere.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/comandi_opere.h"
#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "shell/tabella_comandi.h"
#include "works/frm_aperture_opere.h"

namespace vardo {
namespace {

// Builds the controls of the works tab and turns its clicks into canvas modes and project changes.
// InstallaPaginaOpere comes first: it creates PaginaOpere, which the other methods use, connects
// the signals and stores the hooks for refresh, translation and reset. Load_Tipologie then refills
// the lists from the project and decides which tools are enabled. A tool click goes through
// Toolbar_Opere_ButtonClick, which sets ModoComando and opens the state frame; Apply gathers that
// frame and the list selections and hands them to ApplicaOpera. The table kPulsanti ties it
// together, since a button's index gives both its kind and its action.
constexpr int kSchedaOpere = 3;
constexpr int kIdApplica = 662;
constexpr int kIdNonDisponibile = 91000;
constexpr int kTestoRiprofila = 94100;
constexpr int kSuggerimentoRiprofila = 94101;
// Side of a toolbar icon in logical pixels; IconaPulsante multiplies it by the screen's pixel
// ratio.
constexpr int kLatoIcona = 22;

// The order matters: the value is used as an index into the picture names in IconaPulsante and
// into the label array in Toolbar_Opere_ButtonClick, so a new or moved kind must be changed in
// both.
enum class Genere { Muro, Palo, Tirante, Terra };

// One toolbar button. The key doubles as the widget's object name and as the argument of
// Toolbar_Opere_ButtonClick, and its last letter C marks a delete tool.
struct Pulsante {
  const char* chiave;
  ModoStrumento modo;
  Genere genere;
  int suggerimento;  // the hint shown under the toolbar, 0 none
  int tooltip;       // the hover hint set at load
  int didascalia;    // insert, modify, delete
};

// Rows come in threes per kind, always insert, modify, delete, so index / 3 is the group and index
// % 3 the action. Index 7 is TIRANTE_M: group 2, action 1. RiempiGenere, LimitiModo9, the icons
// and the grid layout all count on this order.
constexpr Pulsante kPulsanti[kPulsantiOpere] = {
    {"MURO_I", kModoMuroInserisci, Genere::Muro, 2008, 391, 1145},
    {"MURO_M", kModoMuroModifica, Genere::Muro, 2008, 392, 1146},
    {"MURO_C", kModoMuroCancella, Genere::Muro, 0, 393, 1147},
    {"PALO_I", kModoPaloInserisci, Genere::Palo, 0, 403, 1145},
    {"PALO_M", kModoPaloModifica, Genere::Palo, 0, 404, 1146},
    {"PALO_C", kModoPaloCancella, Genere::Palo, 0, 405, 1147},
    {"TIRANTE_I", kModoTiranteInserisci, Genere::Tirante, 0, 394, 1145},
    {"TIRANTE_M", kModoTiranteModifica, Genere::Tirante, 0, 395, 1146},
    {"TIRANTE_C", kModoTiranteCancella, Genere::Tirante, 0, 396, 1147},
    {"TERRA_I", kModoTerraInserisci, Genere::Terra, 2009, 721, 1145},
    {"TERRA_M", kModoTerraModifica, Genere::Terra, 2009, 722, 1146},
    {"TERRA_C", kModoTerraCancella, Genere::Terra, 2009, 723, 1147},
};

// Both conversions go through UTF-8, so accented letters survive the trip between the model's
// strings and the controls.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The kind's picture with a small badge of the action in its lower-right corner.
QIcon IconaPulsante(Genere g, int azione) {
  static const char* const kGeneri[] = {"muro", "pali", "tirante", "terra-rinforzata"};
  static const char* const kAzioni[] = {"opera-inserisci", "opera-sposta", "opera-cancella"};
  const qreal scala = qApp ? qApp->devicePixelRatio() : 1.0;
  // The pixmap holds physical pixels while the drawing below uses logical ones: at ratio 2 it is
  // 44 by 44 pixels but still painted as 22 by 22, which keeps the icon sharp on dense screens.
  QPixmap pm(QSize(kLatoIcona, kLatoIcona) * scala);
  pm.setDevicePixelRatio(scala);
  pm.fill(Qt::transparent);
  QPainter dc(&pm);
  dc.setRenderHint(QPainter::Antialiasing);
  const QString genere = QStringLiteral(":/icone/%1.svg").arg(kGeneri[static_cast<int>(g)]);
  const QString badge = QStringLiteral(":/icone/%1.svg").arg(kAzioni[azione]);
  QIcon(genere).paint(&dc, QRect(0, 0, kLatoIcona - 4, kLatoIcona - 4));
  // With a side of 22 the badge is 12 wide and starts at 10, while the picture covers 0 to 18, so
  // the two overlap and the badge, painted last, stays on top.
  const int lato = kLatoIcona / 2 + 1;
  QIcon(badge).paint(&dc, QRect(kLatoIcona - lato, kLatoIcona - lato, lato, lato));
  // Painting has to end before the pixmap is copied into the icon.
  dc.end();
  return QIcon(pm);
}

QLabel* Etichetta(QWidget* genitore, const char* nome, int idTesto) {
  auto* l = new QLabel(genitore);
  l->setObjectName(nome);
  // A label made with id 0 gets no property, so TraduciPagina skips it and leaves the text set at
  // run time, as for LblX, LblY and LabelInfoOpere.
  if (idTesto > 0) l->setProperty(kProprietaIdTesto, idTesto);
  return l;
}

QComboBox* Lista(QWidget* genitore, const char* nome) {
  auto* c = new QComboBox(genitore);
  c->setObjectName(nome);
  // The width follows the minimum length below instead of the longest entry, so a long type name
  // cannot widen the side panel.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(8);
  return c;
}

QCheckBox* CasellaQuota(QWidget* genitore, const char* nome) {
  auto* c = new QCheckBox(genitore);
  c->setObjectName(nome);
  c->setProperty(kProprietaIdTesto, 231);
  // Created hidden; Load_Tipologie still sets its tick from the preferences.
  c->setVisible(false);
  return c;
}

QLineEdit* Campo(QWidget* genitore, const char* nome) {
  auto* t = new QLineEdit(genitore);
  t->setObjectName(nome);
  return t;
}

QGroupBox* Gruppo(QWidget* genitore, const char* nome, int idTesto) {
  auto* g = new QGroupBox(genitore);
  g->setObjectName(nome);
  g->setProperty(kProprietaIdTesto, idTesto);
  return g;
}

void Sottolinea(QLabel* l, bool si) {
  QFont f = l->font();
  // Called on every mouse move over the frame or a link, so an unchanged font returns early and
  // spares a needless layout and repaint.
  if (f.underline() == si) return;
  f.setUnderline(si);
  l->setFont(f);
}

void Costruisci(ControlliOpere& k, QWidget* pagina) {
  auto* strato = new QVBoxLayout(pagina);
  strato->setContentsMargins(4, 4, 4, 4);

  k.Frame7 = Gruppo(pagina, "Frame7", 942);
  // Without tracking Qt reports moves only while a button is held, and the frame's filter needs
  // them all to clear the underlines.
  k.Frame7->setMouseTracking(true);
  auto* definizione = new QGridLayout(k.Frame7);
  k.ChKQuotaMuri = CasellaQuota(k.Frame7, "ChKQuotaMuri");
  k.ChKQuotaPali = CasellaQuota(k.Frame7, "ChKQuotaPali");
  k.ChKQuotaTiranti = CasellaQuota(k.Frame7, "ChKQuotaTiranti");
  k.ChKQuotaTerra = CasellaQuota(k.Frame7, "ChKQuotaTerra");
  // Slot 0 is a filler, because the links are numbered 1 to 4: walls, reinforced earth, piles,
  // anchors. LblTipologieOpere_Click switches on the same numbers, which do not follow the order
  // of Genere.
  constexpr int kLink[5] = {0, 256, 695, 941, 275};
  constexpr const char* kNomiLink[5] = {"", "LblTipologieOpere_1", "LblTipologieOpere_2",
                                        "LblTipologieOpere_3", "LblTipologieOpere_4"};
  for (int i = 1; i <= 4; ++i) {
    QLabel* l = Etichetta(k.Frame7, kNomiLink[i], kLink[i]);
    l->setCursor(Qt::PointingHandCursor);
    QPalette colori = l->palette();
    // Link blue while enabled; a disabled link keeps the greyed text.
    for (auto gruppo : {QPalette::Active, QPalette::Inactive})
      colori.setColor(gruppo, QPalette::WindowText, colori.color(gruppo, QPalette::Link));
    l->setPalette(colori);
    k.LblTipologieOpere[static_cast<std::size_t>(i)] = l;
  }
  // Walls and piles on the left, reinforced earth and anchors on the right.
  definizione->addWidget(k.ChKQuotaMuri, 0, 0);
  definizione->addWidget(k.LblTipologieOpere[1], 0, 1);
  definizione->addWidget(k.ChKQuotaTerra, 0, 2);
  definizione->addWidget(k.LblTipologieOpere[2], 0, 3);
  definizione->addWidget(k.ChKQuotaPali, 1, 0);
  definizione->addWidget(k.LblTipologieOpere[3], 1, 1);
  definizione->addWidget(k.ChKQuotaTiranti, 1, 2);
  definizione->addWidget(k.LblTipologieOpere[4], 1, 3);
  definizione->setColumnStretch(1, 1);
  definizione->setColumnStretch(3, 1);
  strato->addWidget(k.Frame7);

  k.FrameTipologieMuri = Gruppo(pagina, "FrameTipologieMuri", 526);
  auto* tipi = new QGridLayout(k.FrameTipologieMuri);
  k.CmbMuri = Lista(k.FrameTipologieMuri, "CmbMuri");
  k.CmbPali = Lista(k.FrameTipologieMuri, "CmbPali");
  k.CmbTiranti = Lista(k.FrameTipologieMuri, "CmbTiranti");
  k.CmbTerraMesh = Lista(k.FrameTipologieMuri, "CmbTerraMesh");
  k.CheckBox1 = new QCheckBox(k.FrameTipologieMuri);
  k.CheckBox1->setObjectName("CheckBox1");
  int riga = 0;
  // Each kind takes two grid rows, label then list, so the lists land on rows 1, 3, 5 and 7. The
  // reinforced-earth list spans one column instead of two, to leave room for CheckBox1 beside it.
  for (auto [lista, nome, id] : {std::tuple{k.CmbMuri, "LabelCmbMuri", 390},
                                 {k.CmbPali, "LabelCmbPali", 943},
                                 {k.CmbTiranti, "LabelCmbTiranti", 946},
                                 {k.CmbTerraMesh, "LabelCmbTerraMesh", 720}}) {
    tipi->addWidget(Etichetta(k.FrameTipologieMuri, nome, id), riga, 0, 1, 2);
    tipi->addWidget(lista, riga + 1, 0, 1, lista == k.CmbTerraMesh ? 1 : 2);
    riga += 2;
  }
  // After the loop riga is 8, so this is row 7, the row of the reinforced-earth list; the toolbar
  // then takes row 8 and the hint row 9.
  tipi->addWidget(k.CheckBox1, riga - 1, 1);
  tipi->setColumnStretch(0, 1);

  k.Toolbar_Opere = new QWidget(k.FrameTipologieMuri);
  k.Toolbar_Opere->setObjectName("Toolbar_Opere");
  auto* barra = new QGridLayout(k.Toolbar_Opere);
  barra->setContentsMargins(0, 4, 0, 0);
  barra->setHorizontalSpacing(2);
  barra->setVerticalSpacing(2);
  for (int i = 0; i < kPulsantiOpere; ++i) {
    auto* b = new QToolButton(k.Toolbar_Opere);
    b->setObjectName(kPulsanti[i].chiave);
    b->setCheckable(true);
    b->setProperty(kProprietaIdTesto, kPulsanti[i].didascalia);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    // The remainder picks the badge: 0 insert, 1 modify, 2 delete.
    b->setIcon(IconaPulsante(kPulsanti[i].genere, i % 3));
    b->setIconSize(QSize(kLatoIcona, kLatoIcona));
    k.Pulsanti[static_cast<std::size_t>(i)] = b;
    // Two rows: walls and piles, then anchors and reinforced earth, a gap between kinds.
    const int gruppo = i / 3;
    // Index 4 is group 1: row 0, column 4 + 1 = 5. Index 7 is group 2: row 1, column 1. Column 3
    // stays empty and forms the gap between kinds.
    barra->addWidget(b, gruppo / 2, (gruppo % 2) * 4 + i % 3);
  }
  barra->setColumnMinimumWidth(3, 12);
  // The empty last column takes the spare width, so the buttons stay packed to the left.
  barra->setColumnStretch(7, 1);
  tipi->addWidget(k.Toolbar_Opere, riga, 0, 1, 2);
  k.LabelInfoOpere = Etichetta(k.FrameTipologieMuri, "LabelInfoOpere", 0);
  k.LabelInfoOpere->setWordWrap(true);
  k.LabelInfoOpere->setVisible(false);
  tipi->addWidget(k.LabelInfoOpere, riga + 1, 0, 1, 2);
  strato->addWidget(k.FrameTipologieMuri);

  k.FrameStatoOpera = Gruppo(pagina, "FrameStatoOpera", 31024);
  auto* stato = new QGridLayout(k.FrameStatoOpera);
  k.TxtNropere = Campo(k.FrameStatoOpera, "TxtNropere");
  k.TxtOpera = Campo(k.FrameStatoOpera, "TxtOpera");
  k.LblX = Etichetta(k.FrameStatoOpera, "LblX", 0);
  k.TxtXopere = Campo(k.FrameStatoOpera, "TxtXopere");
  k.LblY = Etichetta(k.FrameStatoOpera, "LblY", 0);
  k.TxtyOpere = Campo(k.FrameStatoOpera, "TxtyOpere");
  k.CmbAttivazioneOpera = Lista(k.FrameStatoOpera, "CmbAttivazioneOpera");
  stato->addWidget(Etichetta(k.FrameStatoOpera, "Label4", 923), 0, 0);
  stato->addWidget(k.TxtNropere, 0, 1);
  stato->addWidget(k.TxtOpera, 0, 2, 1, 2);
  stato->addWidget(k.LblX, 1, 0);
  stato->addWidget(k.TxtXopere, 1, 1);
  stato->addWidget(k.LblY, 1, 2);
  stato->addWidget(k.TxtyOpere, 1, 3);
  stato->addWidget(Etichetta(k.FrameStatoOpera, "Label5", 945), 2, 0);
  stato->addWidget(k.CmbAttivazioneOpera, 2, 1, 1, 3);
  k.PushButtonRiprofila = new QPushButton(k.FrameStatoOpera);
  k.PushButtonRiprofila->setObjectName("PushButtonRiprofila");
  k.PushButtonRiprofila->setProperty(kProprietaIdTesto, kTestoRiprofila);
  k.PushButtonRiprofila->setVisible(false);
  k.CmdApplicaOpere = new QPushButton(k.FrameStatoOpera);
  k.CmdApplicaOpere->setObjectName("CmdApplicaOpere");
  k.CmdApplicaOpere->setProperty(kProprietaIdTesto, kIdApplica);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(k.PushButtonRiprofila);
  pulsanti->addStretch(1);
  pulsanti->addWidget(k.CmdApplicaOpere);
  stato->addLayout(pulsanti, 3, 0, 1, 4);
  stato->setColumnStretch(1, 1);
  stato->setColumnStretch(3, 1);
  // Stays hidden until a tool is picked; Toolbar_Opere_ButtonClick shows it and ToolbarOpere_G
  // hides it again.
  k.FrameStatoOpera->setVisible(false);
  strato->addWidget(k.FrameStatoOpera);
  strato->addStretch(1);
}

// The texts of the page's controls by their ids (group titles, labels, buttons, check boxes).
void TraduciPagina(QWidget* pagina) {
  for (QWidget* w : pagina->findChildren<QWidget*>()) {
    const int id = w->property(kProprietaIdTesto).toInt();
    // A widget without the property reads as 0 and is left alone, which also covers the inner
    // widgets Qt creates for its own controls.
    if (id <= 0) continue;
    const QString testo = Q(TestoLingua(id, ""));
    // Check boxes, push buttons and tool buttons all derive from QAbstractButton, so this one
    // branch serves the three.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(testo);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(testo);
    else if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(testo);
  }
}

// Each step of the refresh runs; a failing one is told with its description.
void PassoRiempimento(const std::function<void()>& passo) {
  // A throw ends only the step passed in, so a fault while filling one list still lets the
  // following steps run.
  try {
    passo();
  } catch (const std::exception& e) {
    MostraMessaggio(e.what(), TitoloProgramma(), TipoMessaggio::Informazione);
  } catch (...) {
    MostraMessaggio("Unknown error", TitoloProgramma(), TipoMessaggio::Informazione);
  }
}

void Riempi(QComboBox& c, const std::vector<std::string>& voci) {
  c.clear();
  // Each entry carries its 1-based position as data; InsertWall and CmdApplicaOpere_Click read it
  // back as the type number. The third entry has index 2 and data 3.
  for (std::size_t i = 0; i < voci.size(); ++i) c.addItem(Q(voci[i]), static_cast<int>(i + 1));
  // A refill drops the user's earlier choice and goes back to the first entry; an empty list stays
  // at index -1.
  if (c.count() > 0) c.setCurrentIndex(0);
}

// A kind's list, and its three buttons enabled exactly when the list has entries.
void RiempiGenere(ControlliOpere& k, QComboBox& c, const std::vector<std::string>& voci,
                  int primo) {
  Riempi(c, voci);
  // primo is the kind's first index in kPulsanti: 0 walls, 3 piles, 6 anchors, 9 reinforced earth.
  for (int i = primo; i < primo + 3; ++i)
    k.Pulsanti[static_cast<std::size_t>(i)]->setEnabled(c.count() > 0);
}

// Program mode 9 keeps only the reinforced-earth tools: the wall, pile and anchor buttons, lists
// and links are disabled.
void LimitiModo9(ControlliOpere& k) {
  // Must run after RiempiGenere, which enables buttons from the list contents alone and would undo
  // these limits.
  if (progetto().ModoProgetto != kModoKVor) return;
  // Indexes 0 to 8 are walls, piles and anchors; 9 to 11, the reinforced-earth buttons, keep the
  // state their list gave them.
  for (int i = 0; i < 9; ++i) k.Pulsanti[static_cast<std::size_t>(i)]->setEnabled(false);
  for (QComboBox* c : {k.CmbMuri, k.CmbTiranti, k.CmbPali}) c->setEnabled(false);
  // Link numbers for piles, walls and anchors; link 2, reinforced earth, stays usable.
  for (int i : {3, 1, 4}) k.LblTipologieOpere[static_cast<std::size_t>(i)]->setEnabled(false);
}

// Callers pass list positions, so the value fits as long as a list has no more than 32767 entries.
int16_t Intero(int v) { return static_cast<int16_t>(v); }

}  // namespace

void FRM_Disegno::InstallaPaginaOpere() {
  // Set before anything else, because the handlers and hooks stored below reach the controls
  // through this pointer.
  PaginaOpere = new ControlliOpere(this);
  ControlliOpere& k = *PaginaOpere;
  Pict_Opere = TabControl->widget(kSchedaOpere);
  Costruisci(k, Pict_Opere);

  // The page's refill also hides the hint, since Load_Tipologie unchecks the tool that the hint
  // belonged to.
  RiempiPagina[kSchedaOpere] = [this] {
    Load_Tipologie();
    PaginaOpere->LabelInfoOpere->setVisible(false);
  };
  for (int i = 0; i < kPulsantiOpere; ++i)
    connect(k.Pulsanti[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
            [this, i] { Toolbar_Opere_ButtonClick(kPulsanti[i].chiave); });
  connect(k.CmdApplicaOpere, &QPushButton::clicked, this, [this] { CmdApplicaOpere_Click(); });
  connect(k.PushButtonRiprofila, &QPushButton::clicked, this,
          [this] { PushButtonRiprofila_Click(); });

  // The label flags are display settings: stored, drawn from the next redraw on.
  auto quota = [this](QCheckBox* c, int16_t RecordOpzioniVisualizzazione::*flag) {
    // The clicked signal fires for the user's clicks but not for setChecked, so Load_Tipologie can
    // show the stored flags without writing them back.
    connect(c, &QCheckBox::clicked, this,
            [c, flag] { preferenze().Visualizzazione.*flag = c->isChecked() ? 1 : 0; });
  };
  quota(k.ChKQuotaMuri, &RecordOpzioniVisualizzazione::MostraQuoteMuri);
  quota(k.ChKQuotaPali, &RecordOpzioniVisualizzazione::MostraQuotePali);
  quota(k.ChKQuotaTiranti, &RecordOpzioniVisualizzazione::MostraQuoteTiranti);
  quota(k.ChKQuotaTerra, &RecordOpzioniVisualizzazione::MostraQuoteTerreRinforzate);
  connect(k.CheckBox1, &QCheckBox::clicked, this, [this] {
    Progetto& p = progetto();
    // The stored value counts as a check box of the files: 0 clear, 1 ticked, 2 greyed.
    const Qt::CheckState c = PaginaOpere->CheckBox1->checkState();
    const int16_t valore = c == Qt::Unchecked ? 0 : c == Qt::Checked ? 1 : 2;
    // The project is marked as modified only when the value really changes, and the comparison has
    // to come before the assignment below.
    if (p.TerraArmataSoloContorno != valore) p.ProgettoModificato = kVero;
    p.TerraArmataSoloContorno = valore;
    Canvas_Paint_redraw();
  });

  // The links: a click opens the editor; the pointer over one underlines it, over the frame
  // outside them clears every underline.
  for (int i = 1; i <= 4; ++i) {
    QLabel* l = k.LblTipologieOpere[static_cast<std::size_t>(i)];
    l->setMouseTracking(true);
    l->installEventFilter(new FiltroEventi(l, [this, l, i](QObject*, QEvent* e) {
      if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        if (l->isEnabled()) Sottolinea(l, true);
      } else if (e->type() == QEvent::MouseButtonRelease && l->isEnabled() &&
                 static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
                 l->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        // Reached only when the left button is released inside an enabled link, so sliding off the
        // text before letting go cancels the click.
        LblTipologieOpere_Click(i);
        return true;
      }
      return false;
    }));
  }
  k.Frame7->installEventFilter(new FiltroEventi(k.Frame7, [this](QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Leave)
      for (int i = 1; i <= 4; ++i)
        Sottolinea(PaginaOpere->LblTipologieOpere[static_cast<std::size_t>(i)], false);
    return false;
  }));

  Agganci.CasellaRiempimento = [this] {
    // CheckBox1 has no text id, so TraduciPagina does not touch it and its caption comes from
    // here.
    PaginaOpere->CheckBox1->setText(Q(TestoLingua(30825, "Riempimento")));
  };
  Agganci.SuggerimentiOpere = [this] {
    for (int i = 0; i < kPulsantiOpere; ++i)
      PaginaOpere->Pulsanti[static_cast<std::size_t>(i)]->setToolTip(
          Q(TestoLingua(kPulsanti[i].tooltip, "")));
    // Applied here as well as at the end of Load_Tipologie, so the mode's limits also hold after
    // the hints are set.
    LimitiModo9(*PaginaOpere);
  };
  Agganci.ToolbarOpere_G = [this] { ToolbarOpere_G(); };
  // The hook is shared: the handler already stored is kept and called first, otherwise installing
  // this page would cut off whoever set it before. It may be empty, hence the test inside.
  auto altre = std::move(Agganci.CombiPagine);
  Agganci.CombiPagine = [this, altre] {
    if (altre) altre();
    TraduciPagina(Pict_Opere);
    PaginaOpere->PushButtonRiprofila->setToolTip(Q(TestoLingua(kSuggerimentoRiprofila, "")));
    QComboBox* c = PaginaOpere->CmbAttivazioneOpera;
    c->clear();
    // The order of the two entries counts, because Apply passes the selected index itself, 0 or 1,
    // as the state.
    c->addItem(Q(TestoLingua(938, "")));
    c->addItem(Q(TestoLingua(939, "")));
    // Starts with no choice, which Apply passes on as state -1.
    c->setCurrentIndex(-1);
  };

  tabellaComandi().Registra(kComandoOpere, [this] { PaginaPannello(kSchedaOpere, true); });
}

void FRM_Disegno::Load_Tipologie() {
  ControlliOpere& k = *PaginaOpere;
  Progetto& p = progetto();
  const VociTipiOpere voci = ElencaTipiOpere(p, TestoLingua(460, ""), TestoLingua(686, ""));
  PassoRiempimento([&] {
    const RecordOpzioniVisualizzazione& v = preferenze().Visualizzazione;
    k.ChKQuotaMuri->setChecked(v.MostraQuoteMuri != 0);
    k.ChKQuotaPali->setChecked(v.MostraQuotePali != 0);
    k.ChKQuotaTiranti->setChecked(v.MostraQuoteTiranti != 0);
    k.ChKQuotaTerra->setChecked(v.MostraQuoteTerreRinforzate != 0);
  });
  PassoRiempimento([&] {
    // All buttons start off and each list step below turns its own three back on, so a kind whose
    // list fails to fill keeps its tools disabled.
    for (QToolButton* b : k.Pulsanti) {
      b->setEnabled(false);
      b->setChecked(false);
    }
  });
  PassoRiempimento([&] { RiempiGenere(k, *k.CmbMuri, voci.Muri, 0); });
  PassoRiempimento([&] {
    RiempiGenere(k, *k.CmbTerraMesh, voci.TerreRinforzate, 9);
    const int16_t v = p.TerraArmataSoloContorno;
    // A stored value other than 0 and 2 shows as ticked. Setting the state in code does not fire
    // clicked, so the project is not marked as modified.
    k.CheckBox1->setCheckState(v == 0   ? Qt::Unchecked
                               : v == 2 ? Qt::PartiallyChecked
                                        : Qt::Checked);
  });
  PassoRiempimento([&] { RiempiGenere(k, *k.CmbPali, voci.Pali, 3); });
  PassoRiempimento([&] { RiempiGenere(k, *k.CmbTiranti, voci.Tiranti, 6); });
  PassoRiempimento([&] {
    std::string unita = EtichettaLunghezze();
    const std::string tra = RacchiudiInParentesi(unita, "(");
    // These captions carry the length unit, so they are rebuilt at each refresh instead of being
    // translated by id.
    k.LblX->setText(Q("X " + tra));
    k.LblY->setText(Q("Y " + tra));
  });
  // Last on purpose, since the steps above have just enabled buttons by list contents.
  LimitiModo9(k);
}

void FRM_Disegno::Toolbar_Opere_ButtonClick(const std::string& chiave) {
  ControlliOpere& k = *PaginaOpere;
  int i = 0;
  while (i < kPulsantiOpere && chiave != kPulsanti[i].chiave) ++i;
  // An unknown key or a disabled button changes nothing, not even the current mode; the check also
  // covers calls that do not come from a click.
  if (i == kPulsantiOpere || !k.Pulsanti[static_cast<std::size_t>(i)]->isEnabled()) return;
  const Pulsante& b = kPulsanti[i];
  k.FrameStatoOpera->setVisible(true);
  k.LabelInfoOpere->setVisible(false);
  // The buttons are in no exclusive group, so exclusivity is made here. Clicking the active tool
  // makes Qt uncheck it first, and this loop checks it again.
  for (int j = 0; j < kPulsantiOpere; ++j)
    k.Pulsanti[static_cast<std::size_t>(j)]->setChecked(j == i);
  k.PushButtonRiprofila->setVisible(false);

  // Another button, or this one again: the wall not yet placed gives way.
  ModoComando = kModoNessuno;
  // Runs while the mode is none and before InsertWall, which overwrites MuroInPosa with the index
  // of the new wall.
  AbbandonaMuroInPosa();
  if (b.modo == kModoMuroInserisci) InsertWall();
  // Set only after InsertWall has recorded the wall, so the insert mode never starts with the
  // index of the previous one.
  ModoComando = b.modo;
  // Same order as Genere: TIRANTE_M has kind 2 and so shows EtichettaTirante.
  const std::string* etichette[] = {&EtichettaMuro, &EtichettaPalo, &EtichettaTirante,
                                    &EtichettaTerraRinforzata};
  k.TxtOpera->setText(Q(*etichette[static_cast<int>(b.genere)]));
  // Picking a reinforced-earth tool is enough to clear this flag, even if nothing is edited
  // afterwards.
  if (b.genere == Genere::Terra) progetto().ModelloSezione.AnalisiEseguita = 0;
  if (b.modo == kModoTerraModifica) k.PushButtonRiprofila->setVisible(true);

  // Id 0 gives an empty text, and an empty text hides the label: MURO_I shows hint 2008, PALO_I
  // shows none.
  const std::string suggerimento =
      b.suggerimento > 0 ? TestoLingua(b.suggerimento, "") : std::string();
  if (!suggerimento.empty()) k.LabelInfoOpere->setText(Q("\u2022 " + suggerimento));
  k.LabelInfoOpere->setVisible(!suggerimento.empty());
  // The delete tools, whose keys end in C, have no use for the state frame, so it is closed again
  // after the common steps opened it.
  if (chiave.back() == 'C') k.FrameStatoOpera->setVisible(false);
}

void FRM_Disegno::InsertWall() {
  QComboBox* c = PaginaOpere->CmbMuri;
  // With no wall type selected nothing is inserted and MuroInPosa keeps its value.
  if (c->currentIndex() < 0) return;
  // The namespace is needed because this method's own name hides the free function.
  vardo::InsertWall(progetto(), Intero(c->currentData().toInt()));
  // Takes the highest index of the section's walls as the one being placed, which relies on the
  // new wall being added at the end. The cap keeps the index within 16 bits.
  MuroInPosa = static_cast<int16_t>(std::min<long>(UBound(progetto().Opere.MuriSezione), 32767));
}

void FRM_Disegno::ToolbarOpere_G() {
  // Makes the reset harmless when it is called before the page is installed.
  if (!PaginaOpere) return;
  for (QToolButton* b : PaginaOpere->Pulsanti) b->setChecked(false);
  PaginaOpere->FrameStatoOpera->setVisible(false);
}

void FRM_Disegno::CmdApplicaOpere_Click() {
  ControlliOpere& k = *PaginaOpere;
  StatoOperaImmesso s;
  s.Numero = S(k.TxtNropere->text());
  s.Opera = S(k.TxtOpera->text());
  s.X = S(k.TxtXopere->text());
  s.Y = S(k.TxtyOpere->text());
  // Index + 1 is the 1-based type number, and no selection (-1) becomes 0. The pile number below
  // is read from the item data instead, which Riempi sets to the same numbering.
  s.PosizioneMuro = Intero(k.CmbMuri->currentIndex() + 1);
  s.PosizioneTirante = Intero(k.CmbTiranti->currentIndex() + 1);
  s.ValorePalo = k.CmbPali->currentIndex() < 0 ? 0 : Intero(k.CmbPali->currentData().toInt());
  s.PosizioneTerra = Intero(k.CmbTerraMesh->currentIndex() + 1);
  // Unlike the type numbers this one is the plain 0-based index, -1 when nothing is chosen.
  s.Stato = k.CmbAttivazioneOpera->currentIndex();
  const EtichetteOpere etichette{EtichettaMuro, EtichettaPalo, EtichettaTirante,
                                 EtichettaTerraRinforzata};
  // The undo states are handed over with the input, so unlike the re-profile this method saves
  // none itself; the canvas is redrawn only if the result asks for it.
  if (ApplicaOpera(progetto(), s, etichette, statiAnnulla()).Ridisegna) Canvas_Paint_redraw();
}

void FRM_Disegno::PushButtonRiprofila_Click() {
  Progetto& p = progetto();
  const double n = ValoreNumerico(S(PaginaOpere->TxtNropere->text()));
  // One undo state is saved before the change and one after it, so both sides of the re-profile
  // are recorded.
  SalvaStatoAnnulla();
  // The range is tested before the cast, because converting NaN or a number too large for long is
  // undefined. The cast drops decimals, so 2.7 addresses number 2. The project is marked as
  // modified only if the re-profile reports success.
  if (std::isfinite(n) && std::fabs(n) < 1e9 && RiprofilaTerraRinforzata(p, static_cast<long>(n)))
    p.ProgettoModificato = kVero;
  // Cleared whether or not the re-profile succeeded, and before the second undo state is saved.
  p.NumeroVerticiLinea = 0;
  SalvaStatoAnnulla();
  Canvas_Paint_redraw();
}

void FRM_Disegno::LblTipologieOpere_Click(int indice) {
  Progetto& p = progetto();
  switch (indice) {
    case 1:
      MostraTipologieMuri(p, this, true);
      Canvas_Paint_redraw();
      break;
    case 2:
      // The reinforced-earth editor is opened through a hook that may be empty; in that case the
      // user gets a message instead.
      if (FinestraTerraRinforzata)
        FinestraTerraRinforzata();
      else
        MostraMessaggio(TestoLingua(kIdNonDisponibile, "Funzione non ancora disponibile."),
                        TitoloProgramma(), TipoMessaggio::Informazione);
      Canvas_Paint_redraw();
      break;
    case 3:
      MostraTipologiePali(p, this, true);
      Canvas_Paint_redraw();
      break;
    case 4:
      MostraTipologieTiranti(p, this, true);
      Canvas_Paint_redraw();
      break;
    default:
      // An unknown number leaves at once, without refilling the lists.
      return;
  }
  // Lets the pending events, such as repaints after the editor, be handled before the lists are
  // rebuilt.
  QApplication::processEvents();
  // The editor may have added, removed or renamed types, so lists and buttons are rebuilt;
  // selections go back to the first entry and no tool stays checked.
  Load_Tipologie();
}

}  // namespace vardo

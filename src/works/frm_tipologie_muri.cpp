/*
 * Edits the project's wall types one at a time beside a sketch of the current one. AssegnaTipi
 * copies the record at TipoCorrente into the fields, MemorizzaTipo copies the fields back, and
 * DisegnaTipoCorrente draws from the stored record, so an edit reaches the sketch after it has
 * been stored. Storing happens when a field loses focus, when a kind or colour is picked and when
 * stepping to the next type. Caricamento keeps half-filled fields from being stored, and
 * MemorizzaTipo also refuses while AnalisiOpereInCorso holds. Edits go straight into the project,
 * and closeEvent compares it with the values kept by Form_Load.
 */
#include "works/frm_tipologie_muri.h"

#include <cmath>
#include <limits>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/scelta_colore.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "works/frm_tipologie_comuni.h"
#include "works/servizi_opere.h"
#include "works/testi_opere.h"

namespace vardo {
namespace {

// Indexes into Text1; 1 to 6 are the six measures. The constructor makes no field for index 9,
// since the kind is picked in CmbTipo, so code that walks Text1 has to test for null.
constexpr int kDescrizione = 0;
constexpr int kGradoni = 7;
constexpr int kPeso = 8;
constexpr int kTaglio = 10;

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Numero(float v) { return NumeroTipo(v); }
double Letto(const QLineEdit* e) { return ValoreNumerico(e->text().toStdString()); }
QString Unita(std::string etichetta) { return Q(RacchiudiInParentesi(etichetta, "[")); }

}  // namespace

// ---- the sketch picture -----------------------------------------------------------------------

PicSchizzoMuro::PicSchizzoMuro(QWidget* parent) : QWidget(parent) {
  QFont f = font();
  f.setPointSizeF(6);
  setFont(f);
  // Needed for the white Window colour to be painted at all; paintEvent draws just lines and text.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setMinimumSize(260, 280);
}

// Keeps a copy, so a repaint at any later time does not depend on the caller's sketch.
void PicSchizzoMuro::Imposta(const SchizzoMuro& s) {
  schizzo_ = s;
  update();
}

void PicSchizzoMuro::paintEvent(QPaintEvent*) {
  const SchizzoMuro& s = schizzo_;
  // An extent of zero would divide by zero in the scales below.
  if (s.Vuoto || s.XMax <= s.XMin || s.YMax <= s.YMin) return;
  QPainter dc(this);
  dc.setRenderHint(QPainter::Antialiasing);
  dc.setPen(QPen(Qt::black, 1));
  dc.setFont(font());
  // Each axis has its own scale, so the sketch fills the widget and does not keep the wall's
  // proportions. With X from 0 to 10 and Y from 0 to 5 on 260 x 280 pixels, sx is 26 and sy is 56.
  // Y is turned over because Qt counts it downwards: point (5, 5) lands at (130, 0).
  const double sx = width() / static_cast<double>(s.XMax - s.XMin);
  const double sy = height() / static_cast<double>(s.YMax - s.YMin);
  auto px = [&](float x, float y) { return QPointF((x - s.XMin) * sx, (s.YMax - y) * sy); };
  auto linea = [&](float x1, float y1, float x2, float y2) { dc.drawLine(px(x1, y1), px(x2, y2)); };
  const QFontMetricsF m(font());

  for (std::size_t i = 1; i + 1 < s.Contorno.size(); ++i)
    linea(s.Contorno[i].X, s.Contorno[i].Y, s.Contorno[i + 1].X, s.Contorno[i + 1].Y);
  for (const EtichettaVertice& v : s.Vertici) {
    const QPointF a = px(v.Posizione.X, v.Posizione.Y);
    // drawText wants the baseline; adding the ascent puts the top of the text at the vertex.
    dc.drawText(QPointF(a.x(), a.y() + m.ascent()), Q(v.Testo));
  }

  // The same pixel radius is used for both axes, so the end marks stay round although sx and sy
  // differ.
  const double raggio = kRaggioQuota * sx;
  for (const QuotaSchizzo& q : s.Quote) {
    linea(q.Da.X, q.Da.Y, q.A.X, q.A.Y);
    const QString testo = Q(q.Etichetta);
    if (q.Verticale) {
      for (float y : {q.Da.Y, q.A.Y}) linea(q.Da.X - kTaccaQuota, y, q.Da.X + kTaccaQuota, y);
      const QPointF mezzo = px(q.Da.X + kScostamentoQuota, (q.Da.Y + q.A.Y) / 2.0f);
      // Centres the text on the middle of the line: with ascent 8 and descent 2 the baseline goes
      // 3 pixels below it, leaving 5 pixels of text on either side.
      dc.drawText(QPointF(mezzo.x(), mezzo.y() + (m.ascent() - m.descent()) / 2.0), testo);
    } else {
      for (float x : {q.Da.X, q.A.X}) linea(x, q.Da.Y - kTaccaQuota, x, q.Da.Y + kTaccaQuota);
      const QPointF base = px((q.Da.X + q.A.X) / 2.0f, q.Da.Y + kScostamentoQuota);
      // Centred sideways on the line, with the lowest part of the text resting at the offset
      // height.
      dc.drawText(QPointF(base.x() - m.horizontalAdvance(testo) / 2.0, base.y() - m.descent()),
                  testo);
    }
    dc.drawEllipse(px(q.Da.X, q.Da.Y), raggio, raggio);
    dc.drawEllipse(px(q.A.X, q.A.Y), raggio, raggio);
  }
}

// ---- the window ---------------------------------------------------------------------------

FRM_TIPOLOGIE_MURI::FRM_TIPOLOGIE_MURI(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setProperty(kProprietaIdTesto, 460);

  // Registers each field in Text1 and routes its events through eventFilter, which does the
  // storing and the key checks; a field made any other way would be saved by neither route.
  auto campo = [this](int i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Text1_%1").arg(i));
    e->installEventFilter(this);
    e->setMinimumWidth(i == kDescrizione ? 160 : 80);
    Text1[static_cast<std::size_t>(i)] = e;
    return e;
  };
  auto etichetta = [this](int id, const char* testo) {
    auto* l = new QLabel(T(id, testo), this);
    l->setProperty(kProprietaIdTesto, id);
    return l;
  };

  auto* tipologia = new QGroupBox(T(390, "Tipologia  "), this);
  tipologia->setProperty(kProprietaIdTesto, 390);
  auto* g1 = new QGridLayout(tipologia);
  g1->addWidget(etichetta(944, "Descrizione"), 0, 0);
  g1->addWidget(campo(kDescrizione), 0, 1, 1, 2);
  // The order must match the measure arrays in AssegnaTipi and MemorizzaTipo (Hm, Bv, Bm, St, Sb,
  // Sf). Entry i uses field and grid row i + 1, as 0 is the description: i = 3, the top thickness,
  // is Text1[4].
  const struct {
    int id;
    const char* testo;
  } misure[6] = {{461, "Altezza muro "},        {462, "Base mensola a valle"},
                 {463, "Base mensola a monte"}, {464, "Spessore in testa"},
                 {465, "Spessore alla base"},   {466, "Altezza della fondazione"}};
  for (int i = 0; i < 6; ++i) {
    QLabel* l = etichetta(misure[i].id, misure[i].testo);
    if (i == 3) {
      // The note is fixed text beside the caption.
      auto* riga = new QHBoxLayout;
      riga->addWidget(l);
      riga->addWidget(
          new QLabel(QString::fromStdString(TestoLingua(108111, "(St>0 o St<0)")), this));
      riga->addStretch(1);
      g1->addLayout(riga, i + 1, 0);
    } else {
      g1->addWidget(l, i + 1, 0);
    }
    g1->addWidget(campo(i + 1), i + 1, 1);
    LblMisuraMetri[static_cast<std::size_t>(i)] = new QLabel(this);
    g1->addWidget(LblMisuraMetri[static_cast<std::size_t>(i)], i + 1, 2);
  }
  g1->addWidget(etichetta(667, "Numero di gradoni"), 7, 0);
  g1->addWidget(campo(kGradoni), 7, 1);

  auto* caratteristiche = new QGroupBox(T(31140, "Caratteristiche"), this);
  caratteristiche->setProperty(kProprietaIdTesto, 31140);
  auto* g2 = new QGridLayout(caratteristiche);
  g2->addWidget(etichetta(467, "Peso specifico muro"), 0, 0);
  g2->addWidget(campo(kPeso), 0, 1);
  LblMisuraPeso = new QLabel(this);
  g2->addWidget(LblMisuraPeso, 0, 2);
  CmbTipo = new QComboBox(this);
  CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
  g2->addWidget(CmbTipo, 1, 0, 1, 3);
  g2->addWidget(etichetta(469, "Tensione tangenziale"), 2, 0);
  g2->addWidget(campo(kTaglio), 2, 1);
  LblMisuraPress = new QLabel(this);
  g2->addWidget(LblMisuraPress, 2, 2);
  g2->addWidget(etichetta(907, "Colore muri"), 3, 0);
  cColor1 = new QPushButton(this);
  cColor1->setObjectName(QStringLiteral("cColor1"));
  cColor1->installEventFilter(this);
  g2->addWidget(cColor1, 3, 1);

  Check1 = new QCheckBox(T(795, "Modifica automatica del profilo"), this);
  Check1->setProperty(kProprietaIdTesto, 795);
  Check2 = new QCheckBox(T(31137, "Escludere spinta orizzontale"), this);
  Check2->setProperty(kProprietaIdTesto, 31137);
  Command2 = new QPushButton(T(211, "&Nuovo"), this);
  Command2->setProperty(kProprietaIdTesto, 211);
  Command1 = new QPushButton(T(473, "Prossimo >>"), this);
  Command1->setProperty(kProprietaIdTesto, 473);
  Command6 = new QPushButton(T(536, "Chiudi"), this);
  Command6->setProperty(kProprietaIdTesto, 536);
  // Keeps Enter in a field from pressing one of these buttons.
  for (QPushButton* b : {Command1, Command2, Command6}) b->setAutoDefault(false);
  Pic = new PicSchizzoMuro(this);
  Pic->setObjectName(QStringLiteral("Pic"));

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(Command2);
  pulsanti->addWidget(Command1);
  pulsanti->addStretch(1);
  pulsanti->addWidget(Command6);
  auto* sinistra = new QVBoxLayout;
  sinistra->addWidget(tipologia);
  sinistra->addWidget(caratteristiche);
  sinistra->addWidget(Check1);
  sinistra->addWidget(Check2);
  sinistra->addStretch(1);
  sinistra->addLayout(pulsanti);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(sinistra);
  layout->addWidget(Pic, 1);

  connect(Command1, &QPushButton::clicked, this, &FRM_TIPOLOGIE_MURI::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FRM_TIPOLOGIE_MURI::Command2_Click);
  connect(Command6, &QPushButton::clicked, this, &FRM_TIPOLOGIE_MURI::Command6_Click);
  // activated and clicked come from the user's action and not from setCurrentIndex or setChecked,
  // so filling the window stores nothing through them. Check1 has no handler; closeEvent reads it.
  connect(CmbTipo, &QComboBox::activated, this, &FRM_TIPOLOGIE_MURI::CmbTipo_Click);
  connect(Check2, &QCheckBox::clicked, this, &FRM_TIPOLOGIE_MURI::Check2_Click);
  connect(cColor1, &QPushButton::clicked, this, &FRM_TIPOLOGIE_MURI::cColor_Click);

  Form_Load();
  ImpostaGuidaF1(this, 1500);  // the page of the works
}

void FRM_TIPOLOGIE_MURI::Form_Load() {
  Caricamento = true;
  TraduciForm(this, true);
  setWindowTitle(T(460, "Tipologia muro"));
  CmbTipo->clear();
  CmbTipo->addItem(T(31014, "Deformabile"));
  CmbTipo->addItem(T(31015, "Indeformabile"));
  CmbTipo->setCurrentIndex(0);
  CmbTipo->setToolTip(
      T(31016,
        "Per il tipo indeformabile: Muri in gabbioni o in pietra occorre inserire la "
        "resistenza tangenziale."));
  for (QLabel* l : LblMisuraMetri) l->setText(Unita(EtichettaLunghezze()));
  LblMisuraPeso->setText(Unita(EtichettaPesi()));
  LblMisuraPress->setText(Unita(EtichettaPressioni()));
  // Opening the window is enough to mark the project as modified.
  p_.ProgettoModificato = kVero;
  Check1->setChecked(p_.ModelloSezione.RiprofilaMuri == kVero);
  Check2->setChecked(p_.EscludiForzaMuro == kVero);
  // These copies are taken before the first showing. A type added by PrimaAttivazione, or a step
  // count corrected by AssegnaTipi, therefore counts as a change when the window closes.
  tipiIniziali_ = p_.Opere.TipiMuro;
  riprofilaIniziale_ = p_.ModelloSezione.RiprofilaMuri;
  escludiIniziale_ = p_.EscludiForzaMuro;
  coloreMuriIniziale_ = p_.ModelloSezione.ColoriOpere.ColoreMuri;
  Caricamento = false;
}

void FRM_TIPOLOGIE_MURI::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs at the first showing only, so showing the window again keeps the type the user was on.
  if (!GiaAttivato) PrimaAttivazione();
}

void FRM_TIPOLOGIE_MURI::PrimaAttivazione() {
  GiaAttivato = true;
  // Types count from 1, so an upper bound below 1 means there are none. One is created to have
  // something to edit, and the window then opens on the last type.
  if (UBound(p_.Opere.TipiMuro) < 1) Redim(p_.Opere.TipiMuro, 1);
  TipoCorrente = static_cast<int16_t>(UBound(p_.Opere.TipiMuro));
  AssegnaTipi(TipoCorrente);
  DisegnaTipoCorrente();
}

void FRM_TIPOLOGIE_MURI::AssegnaTipi(int16_t k) {
  // Index 0 is refused along with those past the end, and the fields then stay as they are.
  if (k < 1 || k > UBound(p_.Opere.TipiMuro)) return;
  Caricamento = true;
  RecordTipoMuro& t = p_.Opere.TipiMuro[static_cast<std::size_t>(k)];
  // Corrects the project's record itself, not just the display: a count of 0 or less becomes 1.
  if (t.NumeroGradoni <= 0) t.NumeroGradoni = 1;
  setWindowTitle(T(460, "Tipologia muro") + QString::number(k));
  Text1[kDescrizione]->setText(Q(t.Descrizione));
  const float misure[6] = {t.Hm, t.Bv, t.Bm, t.St, t.Sb, t.Sf};
  for (int i = 0; i < 6; ++i) Text1[static_cast<std::size_t>(i + 1)]->setText(Numero(misure[i]));
  Text1[kGradoni]->setText(QString::number(t.NumeroGradoni));
  Text1[kPeso]->setText(Numero(t.PesoSpecifico));
  Text1[kTaglio]->setText(Numero(t.TensioneTangenziale));
  if (t.Tipo == 0.0f)
    CmbTipo->setCurrentIndex(0);
  else if (t.Tipo == 1.0f)
    CmbTipo->setCurrentIndex(1);
  // Has to follow both the shear text and the kind, since it decides by the combo's index and
  // empties the shear field for any index but 0.
  AbilitaTaglio();
  MostraColore(t.Colore);
  Caricamento = false;
}

void FRM_TIPOLOGIE_MURI::AbilitaTaglio() {
  const bool deformabile = CmbTipo->currentIndex() == 0;
  if (!deformabile) Text1[kTaglio]->clear();
  Text1[kTaglio]->setEnabled(deformabile);
}

// Remembers the colour for the window alone; it reaches the type through the next MemorizzaTipo.
void FRM_TIPOLOGIE_MURI::MostraColore(int32_t colore) {
  colore_ = colore;
  // 0 is no colour chosen: the button keeps its own look.
  cColor1->setStyleSheet(
      colore == 0 ? QString()
                  : QStringLiteral("background-color: %1;").arg(ColoreDaRgb(colore).name()));
}

// Returns false while loading or during an analysis, for an index out of range, and for a refused
// step count. The last case alone shows a message, so a caller that must tell them apart has to
// test the first two itself, as Command1_Click does.
bool FRM_TIPOLOGIE_MURI::MemorizzaTipo(int16_t k) {
  if (Caricamento || AnalisiOpereInCorso()) return false;
  if (k < 1 || k > UBound(p_.Opere.TipiMuro)) return false;
  // Every value is read before any is stored, so that a refused one leaves the type whole.
  const double gradoni = std::nearbyint(Letto(Text1[kGradoni]));
  // The count was rounded first, so 2.6 passes as 3 while 32768 is refused. Converting a value
  // outside the range to int16_t would have no defined result.
  if (gradoni < std::numeric_limits<int16_t>::min() ||
      gradoni > std::numeric_limits<int16_t>::max()) {
    MostraMessaggio(TestoLingua(667, "Numero di gradoni") + ": " +
                        TestoLingua(kTestoGradoniFuoriIntervallo,
                                    "deve essere un numero intero da -32768 a 32767: "
                                    "nulla è stato memorizzato."),
                    TitoloProgramma());
    return false;
  }
  // Starts from a copy of the stored record, so members without a field here keep their values,
  // and the record is replaced in one assignment at the end.
  RecordTipoMuro t = p_.Opere.TipiMuro[static_cast<std::size_t>(k)];
  t.Descrizione = Text1[kDescrizione]->text().trimmed().toStdString();
  float* misure[6] = {&t.Hm, &t.Bv, &t.Bm, &t.St, &t.Sb, &t.Sf};
  for (int i = 0; i < 6; ++i)
    *misure[i] = static_cast<float>(Letto(Text1[static_cast<std::size_t>(i + 1)]));
  t.NumeroGradoni = static_cast<int16_t>(gradoni);
  t.PesoSpecifico = static_cast<float>(Letto(Text1[kPeso]));
  if (CmbTipo->currentIndex() == 0)
    t.Tipo = 0.0f;
  else if (CmbTipo->currentIndex() == 1)
    t.Tipo = 1.0f;
  t.TensioneTangenziale = static_cast<float>(Letto(Text1[kTaglio]));
  t.Colore = colore_;
  p_.Opere.TipiMuro[static_cast<std::size_t>(k)] = t;
  p_.ProgettoModificato = kVero;
  return true;
}

void FRM_TIPOLOGIE_MURI::DisegnaTipoCorrente() {
  if (TipoCorrente < 1 || TipoCorrente > UBound(p_.Opere.TipiMuro)) return;
  // A non-const reference, because the step count is handed on by reference to DisegnaSchizzoMuro
  // and so refers to the project's own value.
  RecordTipoMuro& t = p_.Opere.TipiMuro[static_cast<std::size_t>(TipoCorrente)];
  DisegnaSchizzoMuro(t.NumeroGradoni, t.Hm, t.Bv, t.Bm, t.St, t.Sb, t.Sf);
}

void FRM_TIPOLOGIE_MURI::DisegnaSchizzoMuro(int16_t& numeroGradoni, float Hm, float Bv, float Bm,
                                            float St, float Sb, float Sf) {
  const SchizzoMuro s = CostruisciSchizzoMuro(numeroGradoni, Hm, Bv, Bm, St, Sb, Sf);
  // A height of 0 leaves the picture as it was.
  if (!s.Vuoto) Pic->Imposta(s);
}

// ---- events -------------------------------------------------------------------------------

void FRM_TIPOLOGIE_MURI::Command1_Click() {
  const long n = UBound(p_.Opere.TipiMuro);
  if (n < 1) {
    MostraMessaggio(TestoLingua(756, ""), TitoloProgramma());
    return;
  }
  // Steps round the list: with 3 types, 2 leads to 3 and 3 leads back to 1. A store that fails
  // because the window is loading or an analysis is running does not stop the browsing.
  int16_t prossimo = static_cast<int16_t>(TipoCorrente + 1);
  if (prossimo > n) {
    prossimo = 1;
  } else if (!MemorizzaTipo(TipoCorrente) && !Caricamento && !AnalisiOpereInCorso()) {
    return;  // a refused value keeps its type shown
  }
  TipoCorrente = prossimo;
  AssegnaTipi(TipoCorrente);
  DisegnaTipoCorrente();
}

void FRM_TIPOLOGIE_MURI::Command2_Click() {
  if (AnalisiOpereInCorso()) return;
  const RecordTipoMuro* t = Elemento(p_.Opere.TipiMuro, TipoCorrente);
  if (t == nullptr) return;
  // The test looks at the stored record, not at the fields. Height, both thicknesses and weight
  // must differ from 0; a negative St passes, and the two base projections and the footing height
  // may be 0.
  if (t->Hm == 0.0f || t->St == 0.0f || t->Sb == 0.0f || t->PesoSpecifico == 0.0f) {
    MostraMessaggio(
        TestoLingua(755, "") + " " + std::to_string(TipoCorrente) + " " + TestoLingua(747, ""),
        TitoloProgramma());
    return;
  }
  // push_back may move the records, so t must not be used from here on.
  p_.Opere.TipiMuro.push_back({});
  p_.ProgettoModificato = kVero;
  TipoCorrente = static_cast<int16_t>(UBound(p_.Opere.TipiMuro));
  AssegnaTipi(TipoCorrente);
}

void FRM_TIPOLOGIE_MURI::Command6_Click() {
  // Set before close(), so that the comparison in closeEvent sees the new colour. Closing the
  // window by its title bar does not pass through here and leaves the project's wall colour alone.
  if (!AnalisiOpereInCorso()) p_.ModelloSezione.ColoriOpere.ColoreMuri = colore_;
  close();
}

void FRM_TIPOLOGIE_MURI::closeEvent(QCloseEvent* e) {
  if (!AnalisiOpereInCorso()) {
    // Check1 reaches the project here, before the comparison; Check2 was already written by its
    // own handler.
    p_.ModelloSezione.RiprofilaMuri = Check1->isChecked() ? kVero : kFalso;
    // Compares contents, so a value changed and then put back does not count, and FotografiaOpere
    // runs at most once per close.
    if (p_.Opere.TipiMuro != tipiIniziali_ ||
        p_.ModelloSezione.RiprofilaMuri != riprofilaIniziale_ ||
        p_.EscludiForzaMuro != escludiIniziale_ ||
        p_.ModelloSezione.ColoriOpere.ColoreMuri != coloreMuriIniziale_)
      FotografiaOpere(p_);
  }
  QDialog::closeEvent(e);
}

void FRM_TIPOLOGIE_MURI::CmbTipo_Click() {
  // The field is emptied first, so that a rigid type stores a shear resistance of 0 at once.
  AbilitaTaglio();
  MemorizzaTipo(TipoCorrente);
}

void FRM_TIPOLOGIE_MURI::Check2_Click() {
  // During an analysis the box may change on screen, but the project keeps its value.
  if (AnalisiOpereInCorso()) return;
  p_.EscludiForzaMuro = Check2->isChecked() ? kVero : kFalso;
  p_.ProgettoModificato = kVero;
}

void FRM_TIPOLOGIE_MURI::cColor_Click() {
  const std::optional<QColor> scelto = SceltaColore(this, ColoreDaRgb(colore_));
  // Leaving the colour picker without a choice gives no value, and nothing is stored.
  if (!scelto) return;
  MostraColore(RgbDaColore(*scelto));
  // The new colour is already in colore_ at this point, so the whole type is stored with it.
  MemorizzaTipo(TipoCorrente);
  DisegnaTipoCorrente();
}

bool FRM_TIPOLOGIE_MURI::eventFilter(QObject* o, QEvent* e) {
  if (o == cColor1) {
    if (e->type() == QEvent::FocusOut) {
      MemorizzaTipo(TipoCorrente);
      DisegnaTipoCorrente();
    }
    return QDialog::eventFilter(o, e);
  }
  for (int i = 0; i < static_cast<int>(Text1.size()); ++i) {
    QLineEdit* campo = Text1[static_cast<std::size_t>(i)];
    if (campo == nullptr || o != campo) continue;
    switch (e->type()) {
      case QEvent::FocusIn:
        campo->selectAll();
        break;
      case QEvent::FocusOut:
        // Storing comes first because the sketch is drawn from the record. After a refused value
        // the field keeps what was typed while the sketch still shows the old type.
        MemorizzaTipo(TipoCorrente);
        DisegnaTipoCorrente();
        break;
      case QEvent::KeyPress:
        // True swallows the key before the field sees it; false lets the field handle it.
        return TastoCampo(i, static_cast<QKeyEvent*>(e));
      default:
        break;
    }
    break;
  }
  return QDialog::eventFilter(o, e);
}

// Arrow moves between the fields, and the characters a number field takes: digits, "-", ".",
// "/", and "," with the user's decimal separator, which the reading of the number accepts.
bool FRM_TIPOLOGIE_MURI::TastoCampo(int indice, QKeyEvent* e) {
  // verso is the index of the target field, not a direction. A missing or disabled target leaves
  // the focus where it is, yet the arrow key still counts as handled.
  auto sposta = [this](int verso) {
    QLineEdit* altro = Text1[static_cast<std::size_t>(verso)];
    if (altro != nullptr && altro->isEnabled()) altro->setFocus(Qt::TabFocusReason);
    return true;
  };
  // Down works from fields 0 to 7 and Up from 1 to 8. Field 8 is the last stop because index 9 has
  // no field, so the arrows do not lead to the shear field at 10.
  if (e->key() == Qt::Key_Down && indice <= kGradoni) return sposta(indice + 1);
  if (e->key() == Qt::Key_Up && indice >= 1 && indice <= kPeso) return sposta(indice - 1);
  // The description takes any character; the check below is for the number fields.
  if (indice == kDescrizione) return false;
  const QString testo = e->text();
  // Keys without printable text, such as Backspace or Tab, must pass, or the number fields could
  // not be edited or left.
  if (testo.isEmpty() || testo.at(0).isNonCharacter() ||
      testo.at(0).category() == QChar::Other_Control)
    return false;
  const QChar c = testo.at(0);
  // The range from "-" to "9" is one run in the character table: "-", ".", "/" and the ten digits.
  // A plus sign or a letter such as "e" falls outside and is swallowed.
  const bool ammesso = (c >= QLatin1Char('-') && c <= QLatin1Char('9')) || c == QLatin1Char(',') ||
                       c == QLatin1Char(SeparatoreDecimaleUtente());
  return !ammesso;
}

}  // namespace vardo

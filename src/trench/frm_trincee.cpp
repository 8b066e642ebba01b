/*
 * Builds the drainage-trench window, fills it from the project's DatiTrincea and writes it back.
 * MostraTrincee keeps a single window; its constructor creates the widgets, connects them and then
 * runs Form_Load, which sets defaults and loads the record. Edits live in the widgets until
 * SalvaDati copies them into the project, which Chiudi does before closing. A change of Hs/Ht
 * rebuilds the h/Ht list, and that or a change of Hs or h/Ht derives Ht and D again. A small
 * sketch widget draws a fixed picture of the section beside the fields.
 */
#include "trench/frm_trincee.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "shell/icone_comandi.h"
#include "trench/calcolo_trincea.h"

namespace vardo {

namespace {

// The QPointer turns null by itself when the window is deleted, so a window destroyed on closing
// never leaves a dangling pointer here. MostraTrincee sets it; the constructor does not.
QPointer<FRM_Trincee>& Unica() {
  static QPointer<FRM_Trincee> f;
  return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The text id stays on the label as a property; an id of 0 marks a caption without a language text
// and sets none.
QLabel* Etichetta(int32_t id, const char* predefinito, QWidget* genitore) {
  auto* l = new QLabel(Q(TestoLingua(id, predefinito)), genitore);
  if (id > 0) l->setProperty(kProprietaIdTesto, id);
  return l;
}

// The trench section: ground, water table, trench, slip surface and the impermeable base.
class SchizzoTrincea : public QWidget {
 public:
  // The captions are child labels lying over the painted picture, so paintEvent draws only the
  // shapes. The picture takes nothing from the window's fields.
  explicit SchizzoTrincea(QWidget* genitore) : QWidget(genitore) {
    setObjectName("SchizzoTrincea");
    setMinimumSize(300, 190);
    falda_ = Etichetta(955, "Falda", this);
    impermeabile_ = Etichetta(965, "Impermeabile", this);
    scorrimento_ = Etichetta(2091, "Scorrimento", this);
    // Mouse events pass through the captions to the sketch beneath.
    for (QLabel* l : {falda_, impermeabile_, scorrimento_})
      l->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Colloca(); }
  // Placing again on show takes in captions whose text or size changed since the last resize.
  void showEvent(QShowEvent*) override { Colloca(); }

  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    g.fillRect(rect(), palette().base());
    // Coordinates are fractions of the widget, x to the right and y downwards, so the whole
    // picture scales with its size.
    auto P = [&](double x, double y) { return QPointF(x * w, y * h); };
    // Soil below the sloping ground.
    QPainterPath terreno;
    // The ground falls by 0.22 of the height from left to right. The water table and the slip
    // surface use the same fall, which keeps the three lines parallel; change them together.
    terreno.moveTo(P(0, 0.12));
    terreno.lineTo(P(1, 0.34));
    terreno.lineTo(P(1, 0.86));
    terreno.lineTo(P(0, 0.86));
    terreno.closeSubpath();
    g.fillPath(terreno, QColor(222, 200, 160));
    g.setPen(QPen(QColor(90, 60, 30), 2));
    g.drawLine(P(0, 0.12), P(1, 0.34));
    // Impermeable base, hatched.
    g.fillRect(QRectF(P(0, 0.86), P(1, 1)), QBrush(QColor(120, 120, 120), Qt::BDiagPattern));
    g.setPen(QPen(Qt::black, 1.5));
    g.drawLine(P(0, 0.86), P(1, 0.86));
    // Water table, a little below the ground.
    g.setPen(QPen(QColor(20, 90, 220), 2));
    g.drawLine(P(0, 0.2), P(1, 0.42));
    // Slip surface parallel to the ground.
    g.setPen(QPen(QColor(200, 30, 30), 2, Qt::DashLine));
    g.drawLine(P(0, 0.5), P(1, 0.72));
    // Two trenches filled with gravel, height Ht from the ground.
    for (double x : {0.3, 0.62}) {
      // The trench top lies on the ground line: at x 0.3 it is 0.12 + 0.066 = 0.186, and the
      // bottom 0.586, just below the slip surface at 0.566.
      const double yt = 0.12 + 0.22 * x;
      const QRectF r(P(x - 0.025, yt), P(x + 0.025, yt + 0.4));
      g.fillRect(r, QBrush(QColor(150, 150, 150), Qt::Dense5Pattern));
      g.setPen(QPen(Qt::black, 1));
      g.drawRect(r);
    }
  }

 private:
  void Colloca() {
    const int w = width(), h = height();
    // x is the caption's left edge and y its bottom edge. The size is adjusted first because the
    // height is subtracted from y.
    auto metti = [&](QLabel* l, double x, double y) {
      l->adjustSize();
      l->move(static_cast<int>(x * w), static_cast<int>(y * h) - l->height());
    };
    metti(falda_, 0.70, 0.36);
    metti(scorrimento_, 0.70, 0.64);
    metti(impermeabile_, 0.04, 0.84);
  }
  QLabel *falda_, *impermeabile_, *scorrimento_;
};

}  // namespace

// Fields and both ratio lists use this text, and Valr accepts either decimal separator, so what is
// shown here can be read back as a number.
QString TestoCampoTrincea(float v) {
  return Q(TestoSingoloRegionale(v, SeparatoreDecimaleUtente()));
}

FRM_Trincee* FRM_Trincee::Aperta() { return Unica().data(); }

// The project is held by reference and must outlive the window. The connections are made once
// every widget exists and before Form_Load, so filling the fields there already triggers the
// derivations, except where signals are blocked.
FRM_Trincee::FRM_Trincee(Progetto& p, std::function<void()> traslaFalda, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      p_(p),
      traslaFalda_(std::move(traslaFalda)) {
  setObjectName("FRM_Trincee");
  // Closing destroys the window, so a later MostraTrincee builds a new one from the project's
  // record.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(TestoLingua(31150, "Trincee drenanti")));
  setWindowIcon(IconaDelComando(31150));
  CartellaDatiRelazione = CartellaDati(QCoreApplication::applicationDirPath().toStdString());

  auto campo = [this](const char* nome, bool solaLettura = false) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setReadOnly(solaLettura);
    e->setMinimumWidth(80);
    e->setMaximumWidth(110);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  auto fisso = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };

  // Description and position.
  auto* gruppoDescrizione = new QGroupBox(this);
  auto* gd = new QGridLayout(gruppoDescrizione);
  txtdesrizione = new QLineEdit(this);
  txtdesrizione->setObjectName("txtdesrizione");
  TxtPos = campo("TxtPos");
  gd->addWidget(Etichetta(98500, "Descrizione", this), 0, 0);
  gd->addWidget(txtdesrizione, 0, 1, 1, 3);
  gd->addWidget(Etichetta(98501, "Posizione sezione rispetto all'origine", this), 1, 0, 1, 2);
  gd->addWidget(TxtPos, 1, 2);
  // A position in the section, so in the section's length unit like every coordinate of it.
  gd->addWidget(new QLabel(QString::fromStdString(EtichettaLunghezze()), this), 1, 3);

  // A group of rows: label, symbol, field, unit.
  struct Riga {
    int32_t id;
    const char* testo;
    const char* simbolo;
    QLineEdit* campo;
    const char* unita;
  };
  // Adds rows to a group, reusing its grid when it already has one, so that a group can be filled
  // in several calls. primaRiga is the first grid row to write; an empty symbol or unit leaves its
  // cell free.
  auto gruppo = [&](QGroupBox* g, std::initializer_list<Riga> righe, int primaRiga = 0) {
    auto* l = qobject_cast<QGridLayout*>(g->layout());
    if (!l) l = new QGridLayout(g);
    int r = primaRiga;
    for (const Riga& x : righe) {
      // An id above 0 takes the caption from the language texts, and 0 shows the given text as it
      // stands.
      l->addWidget(x.id > 0 ? Etichetta(x.id, x.testo, this) : fisso(x.testo), r, 0);
      if (*x.simbolo) l->addWidget(fisso(x.simbolo), r, 1);
      l->addWidget(x.campo, r, 2);
      if (*x.unita) l->addWidget(fisso(x.unita), r, 3);
      ++r;
    }
    l->setColumnStretch(0, 1);
    return l;
  };

  auto* gruppoTerreno = new QGroupBox(Q(TestoLingua(257, "Proprietà geotecniche")), this);
  gruppoTerreno->setProperty(kProprietaIdTesto, 257);
  TxtGamma = campo("TxtGamma");
  TxtCoe = campo("TxtCoe");
  txtAttr = campo("txtAttr");
  txtK = campo("txtK");
  TxtYoung = campo("TxtYoung");
  TxtNi = campo("TxtNi");
  gruppo(gruppoTerreno, {{476, "Peso per unità di volume", "", TxtGamma, "kN/m3"},
                         {477, "Coesione efficace", "", TxtCoe, "kPa"},
                         {31097, "Angolo di attrito", "", txtAttr, "°"},
                         {963, "Coefficiente di permeabilità", "", txtK, "m/s"},
                         {0, "Young", "", TxtYoung, "kPa"},
                         {0, "Poisson", "", TxtNi, ""}});

  auto* gruppoPendio = new QGroupBox(Q(TestoLingua(98502, "Pendio")), this);
  gruppoPendio->setProperty(kProprietaIdTesto, 98502);
  TxtBeta = campo("TxtBeta");
  TxtZ = campo("TxtZ");
  txtZW = campo("txtZW");
  TxtHs = campo("TxtHs");
  TxtFs = campo("TxtFs");
  gruppo(gruppoPendio, {{31117, "Inclinazione del pendio", "β", TxtBeta, "°"},
                        {31147, "Profondità superficie di scorrimento", "Z", TxtZ, "m"},
                        {955, "Altezza pelo libero", "Zw", txtZW, "m"},
                        {31148, "Profondità superficie impermeabile", "Hs", TxtHs, "m"},
                        {972, "Coefficiente di sicurezza a regime", "", TxtFs, ""}});

  auto* gruppoDreni = new QGroupBox(Q(TestoLingua(31149, "Dreni")), this);
  gruppoDreni->setProperty(kProprietaIdTesto, 31149);
  txtbase = campo("txtbase");
  // Ht and D are read-only because DerivaHtD computes them from Hs and the two ratios.
  TxtHt = campo("TxtHt", true);
  TxtD = campo("TxtD", true);
  cmb_n = new QComboBox(this);
  cmb_n->setObjectName("cmb_n");
  cmbd_h = new QComboBox(this);
  cmbd_h->setObjectName("cmbd_h");
  // Row 0 is the base, rows 1 and 2 hold the two lists placed by hand, and the second call
  // continues from row 3. A row added here must shift those numbers.
  QGridLayout* ld = gruppo(gruppoDreni, {{31151, "Base", "B", txtbase, "m"}});
  ld->addWidget(fisso("Hs/Ht"), 1, 0);
  ld->addWidget(cmb_n, 1, 2);
  ld->addWidget(fisso("h/Ht"), 2, 0);
  ld->addWidget(cmbd_h, 2, 2);
  gruppo(gruppoDreni,
         {{31153, "Altezza trincea", "Ht", TxtHt, "m"},
          {31154, "Piano di verifica h rispetto alla trincea (0 - Ht)  ", "", TxtD, "m"}},
         3);

  auto* sinistra = new QVBoxLayout;
  for (QGroupBox* g : {gruppoDescrizione, gruppoTerreno, gruppoPendio, gruppoDreni})
    sinistra->addWidget(g);
  sinistra->addStretch(1);

  auto* destra = new QVBoxLayout;
  destra->addWidget(fisso("Layout"));
  destra->addWidget(new SchizzoTrincea(this), 1);
  destra->addWidget(fisso("Output"));
  VistaRisultati = new QTextEdit(this);
  VistaRisultati->setObjectName("TXTextControl1");
  // The view shows the document owned by TXTextControl1, so text put into the control appears here
  // without copying. The destructor has to detach it.
  VistaRisultati->setDocument(&TXTextControl1.Documento());
  VistaRisultati->setMinimumHeight(150);
  destra->addWidget(VistaRisultati, 1);

  auto pulsante = [this](int32_t id, const char* testo, const char* nome, const char* icona) {
    auto* b = new QPushButton(Q(TestoLingua(id, testo)), this);
    b->setObjectName(nome);
    if (id > 0) b->setProperty(kProprietaIdTesto, id);
    b->setIcon(QIcon::fromTheme(icona));
    return b;
  };
  CmdTrova = pulsante(593, "Trova", "CmdTrova", "edit-find");
  CmdCalcola = pulsante(30845, "Calcola", "CmdCalcola", "accessories-calculator");
  CmdTrasla = pulsante(630, "Trasla Falda", "CmdTrasla", "go-down");
  CmdRelazione = pulsante(0, "R...", "CmdRelazione", "x-office-document");
  CmdChiudi = pulsante(536, "&Close", "CmdChiudi", "window-close");
  auto* pulsanti = new QHBoxLayout;
  for (QPushButton* b : {CmdTrova, CmdCalcola, CmdTrasla, CmdRelazione, CmdChiudi})
    pulsanti->addWidget(b);
  destra->addLayout(pulsanti);

  auto* tutto = new QHBoxLayout(this);
  tutto->addLayout(sinistra);
  tutto->addLayout(destra, 1);

  // CompilaHHt ends in DerivaHtD, so a new Hs/Ht needs no second connection to refresh Ht and D.
  connect(cmb_n, &QComboBox::currentIndexChanged, this, [this] { CompilaHHt(); });
  connect(cmbd_h, &QComboBox::currentIndexChanged, this, [this] { DerivaHtD(); });
  connect(TxtHs, &QLineEdit::textChanged, this, [this] { DerivaHtD(); });
  connect(CmdTrova, &QPushButton::clicked, this, [this] { Trova(); });
  connect(CmdCalcola, &QPushButton::clicked, this, [this] { Calcola(); });
  connect(CmdTrasla, &QPushButton::clicked, this, [this] { TraslaFalda(); });
  connect(CmdRelazione, &QPushButton::clicked, this, [this] { Relazione(); });
  connect(CmdChiudi, &QPushButton::clicked, this, [this] { Chiudi(); });

  Form_Load();
  ImpostaGuidaF1(this, kGuidaTrincee);
}

FRM_Trincee::~FRM_Trincee() {
  // TXTextControl1 is a member and goes before the base class deletes the child widgets, so the
  // view must let go of its document first.
  VistaRisultati->setDocument(nullptr);
  // The shared pointer is cleared only when it refers to this window, so destroying another
  // instance leaves it alone.
  if (Unica() == this) Unica() = nullptr;
}

void FRM_Trincee::Form_Load() {
  TraduciForm(this, true);
  // Signals are held back while the list fills; otherwise the first item added would already
  // rebuild the h/Ht list. CompilaHHt is called once afterwards instead.
  cmb_n->blockSignals(true);
  for (float v : RapportiHsHt()) cmb_n->addItem(TestoCampoTrincea(v));
  cmb_n->setCurrentIndex(0);
  cmb_n->blockSignals(false);
  CompilaHHt();
  // The defaults go straight into the project's record, and must come before CaricaDati, which
  // shows that record.
  ImpostaDatiTrincea(p_.DatiTrincea, p_.StratiTerreno, FattorePesi(), FattorePressioni());
  InizializzaGrafici();
  CaricaDati();
  // The border is fixed at the size the captions of the language in use need.
  adjustSize();
  setFixedSize(sizeHint());
  // Matches the centres: an available area of 1920 by 1080 at the origin has its centre at (959,
  // 539) and a window of 800 by 600 at (399, 299), so the window moves to (560, 240).
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void FRM_Trincee::InizializzaGrafici() { Grafici = GraficiTrincea(); }

// Refills the h/Ht list for the chosen Hs/Ht and goes back to its first entry, so a stored h/Ht
// index must be set after this call. With signals blocked, Ht and D are derived once at the end
// and not from a half-filled list.
void FRM_Trincee::CompilaHHt() {
  cmbd_h->blockSignals(true);
  cmbd_h->clear();
  for (float v : RapportiHHt(cmb_n->currentIndex())) cmbd_h->addItem(TestoCampoTrincea(v));
  cmbd_h->setCurrentIndex(0);
  cmbd_h->blockSignals(false);
  DerivaHtD();
}

// Works from the shown texts, the list entries included, so the ratios pass through the same
// reading as typed numbers.
void FRM_Trincee::DerivaHtD() {
  AltezzeTrincea a;
  if (DerivaAltezzeTrincea(TxtHs->text().toStdString(), cmb_n->currentText().toStdString(),
                           cmbd_h->currentText().toStdString(), a)) {
    TxtHt->setText(TestoCampoTrincea(a.Ht));
    TxtD->setText(TestoCampoTrincea(a.D));
  } else {
    TxtHt->clear();
    TxtD->clear();
  }
}

// The qualified name is needed: a plain Valr would find this member and call itself without end.
float FRM_Trincee::Valr(std::string_view testo) { return vardo::Valr(testo); }

// Loading and saving both walk this one table, so a field and its record member stay paired in
// both directions. A new numeric field needs one entry here; Ht and D are left out because they
// are derived.
std::vector<std::pair<QLineEdit*, float RecordDatiTrincea::*>> FRM_Trincee::CampiNumerici() const {
  using R = RecordDatiTrincea;
  return {{TxtPos, &R::Posizione}, {TxtGamma, &R::Gamma},    {TxtCoe, &R::Coesione},
          {txtAttr, &R::Attrito},  {txtK, &R::Permeabilita}, {TxtBeta, &R::Beta},
          {TxtZ, &R::Z},           {txtZW, &R::Zw},          {TxtYoung, &R::Young},
          {TxtNi, &R::Poisson},    {TxtHs, &R::Hs},          {TxtFs, &R::FsRegime},
          {txtbase, &R::Base}};
}

void FRM_Trincee::CaricaDati() {
  const RecordDatiTrincea& d = p_.DatiTrincea;
  txtdesrizione->setText(Q(d.DescrizioneTrincea));
  for (auto [campo, membro] : CampiNumerici()) campo->setText(TestoCampoTrincea(d.*membro));
  // A stored index outside its list opens at the list's nearest end.
  cmb_n->setCurrentIndex(std::clamp<int>(d.IndiceHsHt, 0, cmb_n->count() - 1));
  // Called directly because setCurrentIndex sends no signal when the index does not change. It has
  // to run before the h/Ht index is set, since the length of that list depends on Hs/Ht.
  CompilaHHt();
  cmbd_h->setCurrentIndex(std::clamp<int>(d.IndiceHHt, 0, cmbd_h->count() - 1));
  // Needed for the same reason: an unchanged h/Ht index would send no signal.
  DerivaHtD();
  TXTextControl1.ImpostaTesto("");
  TXTextControl1.InserisciTesto(d.TestoRisultati);
}

// Starts from a copy of the project's record, so members without a field keep their values. A
// numeric field left blank is read as 0. The project itself is not touched.
RecordDatiTrincea FRM_Trincee::DatiDallaFinestra() const {
  RecordDatiTrincea d = p_.DatiTrincea;
  d.DescrizioneTrincea = txtdesrizione->text().trimmed().toStdString();
  for (auto [campo, membro] : CampiNumerici()) d.*membro = Valr(campo->text().toStdString());
  d.IndiceHsHt = static_cast<int16_t>(cmb_n->currentIndex());
  d.IndiceHHt = static_cast<int16_t>(cmbd_h->currentIndex());
  // The box's paragraphs are stored with the CR LF the results text is written with.
  d.TestoRisultati = TXTextControl1.Testo();
  // Puts a CR before each LF and steps over both: "a", LF, "b" has its LF at 1, which moves to 2,
  // and the search resumes at 3. A step of 1 would find the same LF again without end. The text
  // must come with bare LFs, as an existing CR would be doubled.
  for (std::size_t i = 0; (i = d.TestoRisultati.find('\n', i)) != std::string::npos; i += 2)
    d.TestoRisultati.insert(i, 1, '\r');
  return d;
}

void FRM_Trincee::SalvaDati() { p_.DatiTrincea = DatiDallaFinestra(); }

void FRM_Trincee::Chiudi() {
  // Saving comes first because it reads the widgets, and closing leads to their destruction.
  SalvaDati();
  close();
}

FRM_Trincee* MostraTrincee(Progetto& p, QWidget* parent, std::function<void()> traslaFalda) {
  QPointer<FRM_Trincee>& f = Unica();
  // While a window is open the arguments of a later call are not used: it keeps the project, the
  // parent and the shift routine it was created with.
  if (!f) f = new FRM_Trincee(p, std::move(traslaFalda), parent);
  f->show();
  f->raise();
  f->activateWindow();
  return f.data();
}

}  // namespace vardo

/*
 * Shows the project's zone-method record in a modal dialog and writes it back when the user
 * confirms. The constructor builds the widgets, then Form_Load fills them from the record; from
 * then until Ok the working values live in the text fields, which the handlers both write and read
 * back. A pick in a list recomputes the coefficients from the list entries, while the Calcola
 * button recomputes them from the numbers in the fields. Cmdok_Click copies the fields into the
 * record; the other ways out leave it as it was.
 */
#include "seismic/frm_parametrisismici_opcm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/annulla.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/utilita_qt.h"
#include "seismic/zona_sismica.h"

namespace vardo {
namespace {

constexpr int kArgomentoGuida = 1130;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* Campo(QWidget* genitore, const char* nome) {
  auto* t = new QLineEdit(genitore);
  t->setObjectName(nome);
  t->setAlignment(Qt::AlignRight);
  return t;
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const char* testo) {
  auto* b = new QPushButton(QString::fromUtf8(testo), genitore);
  b->setObjectName(nome);
  // Enter in a field must not press a button.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Keeps a reference to the project's own record, so the project must outlive the dialog and a
// write to zona_ is a write to the project.
FRM_PARAMETRISISMICI_OPCM::FRM_PARAMETRISISMICI_OPCM(Progetto& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      p_(p),
      zona_(p.DatiSismiciZona) {
  setObjectName("FRM_PARAMETRISISMICI_OPCM");
  setWindowTitle("Parametri sismici OPCM");
  // Must be read before Form_Load, whose formatted numbers use it.
  separatore_ = SeparatoreDecimaleUtente();
  Costruisci();
  Form_Load();
  adjustSize();
  setFixedSize(sizeHint());
  if (parent) {
    const QRect o = parent->window()->geometry();
    // The size is already final here: with a parent centre of (500, 400) and a dialog of 300 x 200
    // the corner goes to (350, 300).
    move(o.center() - QPoint(width() / 2, height() / 2));
  }
  ImpostaGuidaF1(this, kArgomentoGuida);
}

void FRM_PARAMETRISISMICI_OPCM::Costruisci() {
  auto* strato = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  strato->addLayout(g);
  int r = 0;
  auto riga = [&](QLabel* l, QWidget* w, QWidget* w2 = nullptr) {
    g->addWidget(l, r, 0);
    g->addWidget(w, r, 1);
    if (w2) g->addWidget(w2, r, 2);
    ++r;
  };
  auto etichetta = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };

  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  riga(etichetta("Zona Sismica"), Combo1);
  TbAccelerazioneMax = Campo(this, "TbAccelerazioneMax");
  riga(etichetta("Accelerazione massima / g"), TbAccelerazioneMax);
  Cmmst = new QComboBox(this);
  Cmmst->setObjectName("Cmmst");
  // Editable, since the factor may be a number that is not listed; NoInsert keeps typed values out
  // of the entries.
  Cmmst->setEditable(true);
  Cmmst->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& v : VociFattoreTopografico()) Cmmst->addItem(Q(v));
  LabelCmmst = etichetta("Coefficiente amplificazione topografica");
  riga(LabelCmmst, Cmmst);
  Cmbsuolo = new QComboBox(this);
  Cmbsuolo->setObjectName("Cmbsuolo");
  for (const std::string& v : VociCategoriaSuolo()) Cmbsuolo->addItem(Q(v));
  TextS = Campo(this, "TextS");
  TextS->setMaximumWidth(70);
  LabelCmbsuolo = etichetta("Categoria profilo stratigrafico ");
  riga(LabelCmbsuolo, Cmbsuolo, TextS);

  auto coefficiente = [&](const char* testo, const char* simbolo, const char* nome) {
    QLineEdit* t = Campo(this, nome);
    riga(etichetta(testo), t, etichetta(simbolo));
    return t;
  };
  Text2_3 = coefficiente("Coefficiente di intensità sismico oriz.", "Kh", "Text2(3)");
  Text2_4 = coefficiente("Coefficiente di intensità sismico vert.", "Kv", "Text2(4)");
  g->setColumnMinimumWidth(1, 170);

  auto* pulsanti = new QHBoxLayout;
  strato->addSpacing(6);
  strato->addLayout(pulsanti);
  PushButtonCalcola = Pulsante(this, "PushButtonCalcola", "&Calcola");
  Cmdok = Pulsante(this, "Cmdok", "&Ok");
  CmdAnnulla = Pulsante(this, "CmdAnnulla", "&Annulla");
  Cmd_Help_Analisi = Pulsante(this, "Cmd_Help_Analisi", "?");
  Cmd_Help_Analisi->setMaximumWidth(32);
  pulsanti->addWidget(PushButtonCalcola);
  pulsanti->addStretch();
  pulsanti->addWidget(Cmdok);
  pulsanti->addWidget(CmdAnnulla);
  pulsanti->addWidget(Cmd_Help_Analisi);

  // Only the user's clicks on an entry run the picks; the opening runs them itself.
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(Cmbsuolo, &QComboBox::activated, this, [this] { Cmbsuolo_Click(); });
  connect(Cmmst, &QComboBox::activated, this, [this] { Cmmst_Click(); });
  connect(PushButtonCalcola, &QPushButton::clicked, this, [this] { PushButtonCalcola_Click(); });
  connect(Cmdok, &QPushButton::clicked, this, [this] { Cmdok_Click(); });
  connect(CmdAnnulla, &QPushButton::clicked, this, [this] { CmdAnnulla_Click(); });
  connect(Cmd_Help_Analisi, &QPushButton::clicked, this, [this] { Cmd_Help_Analisi_Click(); });
}

// Runs the stored zone and category through the same code as the picks, then puts the stored
// numbers over the results. setCurrentIndex does not emit activated, hence the direct calls.
void FRM_PARAMETRISISMICI_OPCM::Form_Load() {
  Combo1->clear();
  for (const std::string& v : VociZonaSismica()) Combo1->addItem(Q(v));
  const int zona = zona_.ZonaSismicaOpcm;
  // Zone 0, -1 or a number beyond the list leaves nothing selected and the soil and topographic
  // lists enabled.
  if (zona >= 1 && zona <= kUltimaZona) {
    Combo1->setCurrentIndex(zona);
    // What lasts of this call is the enabled state of the soil and topographic lists; the numbers
    // it writes are replaced below.
    SceltaZona(zona);
  } else {
    Combo1->setCurrentIndex(-1);
  }

  float amax = zona_.AmaxOpcm;
  float kh = zona_.KhOpcm;
  if (zona == kZonaNtc4) {
    // With this zone a missing value is shown as 0.03, and the record takes it only on Ok. The
    // negated test also catches NaN.
    if (!(amax > 0)) amax = 0.03f;
    if (!(kh > 0)) kh = 0.03f;
  }

  Cmmst->setEditText(Semplice(zona_.FattoreTopograficoOpcm));
  const int categoria = zona_.CategoriaSuoloOpcm;
  if (categoria >= 0 && categoria <= kUltimaCategoriaSuolo) {
    Cmbsuolo->setCurrentIndex(categoria);
    Cmbsuolo_Click();
  } else {
    Cmbsuolo->setCurrentIndex(-1);
  }

  // The stored values replace what the picks computed.
  TextS->setText(Semplice(zona_.FattoreSuoloOpcm));
  TbAccelerazioneMax->setText(Semplice(amax));
  Text2_3->setText(Semplice(kh));
  Text2_4->setText(Semplice(zona_.KvOpcm));
}

double FRM_PARAMETRISISMICI_OPCM::Numero(const QLineEdit* campo) const {
  return ValoreNumerico(campo->text().toStdString());
}

// currentText gives the edited text, so a factor typed by hand counts as much as a listed one.
double FRM_PARAMETRISISMICI_OPCM::FattoreTopografico() const {
  return ValoreNumerico(Cmmst->currentText().toStdString());
}

QString FRM_PARAMETRISISMICI_OPCM::Generale(double v) const {
  return Q(TestoDoppioRegionale(v, separatore_));
}

// Record values stay in single precision up to the text: 0.03f widened to double is 0.0299999993.
QString FRM_PARAMETRISISMICI_OPCM::Semplice(float v) const {
  return Q(TestoSingoloRegionale(v, separatore_));
}

void FRM_PARAMETRISISMICI_OPCM::AbilitaSuolo(bool si) {
  for (QWidget* w : {static_cast<QWidget*>(Cmmst), static_cast<QWidget*>(Cmbsuolo),
                     static_cast<QWidget*>(LabelCmmst), static_cast<QWidget*>(LabelCmbsuolo)})
    w->setEnabled(si);
}

// Applies a zone to the fields. S comes from the category selected in the list, not from TextS, so
// an S typed by hand does not enter kh here; PushButtonCalcola_Click is the path that uses it.
void FRM_PARAMETRISISMICI_OPCM::SceltaZona(int zona) {
  // Enabled first, so that leaving a fixed-coefficient zone gives the lists back.
  AbilitaSuolo(true);
  if (zona == kZonaSeparatore) {
    // The separator is no zone: the dashes stay because the return skips the kv line at the end.
    for (QLineEdit* t : {Text2_3, Text2_4, TbAccelerazioneMax}) t->setText("--");
    return;
  }
  if (ZonaACoefficienteFisso(zona)) {
    AbilitaSuolo(false);
    Text2_3->setText(Generale(ValoreZona(zona)));
    TbAccelerazioneMax->setText(Text2_3->text());
    Text2_4->setText(Generale(0));
    return;
  }
  if (zona >= 0 && zona <= 4) {
    const double s = FattoreSuoloCategoria(Cmbsuolo->currentIndex());
    Text2_3->setText(Generale(KhZona(zona, s, FattoreTopografico())));
    if (ZonaConAccelerazione(zona)) TbAccelerazioneMax->setText(Generale(ValoreZona(zona)));
  }
  // kv is half of kh as shown, read back from the text: 0.25 gives 0.125. An entry that no branch
  // above handled keeps its kh.
  Text2_4->setText(Generale(0.5 * Numero(Text2_3)));
}

void FRM_PARAMETRISISMICI_OPCM::Combo1_Click() { SceltaZona(Combo1->currentIndex()); }

// Refreshes S and the coefficients after a change of soil. In a zone that neither branch covers,
// kh stays as shown and kv is still recomputed from it.
void FRM_PARAMETRISISMICI_OPCM::Cmbsuolo_Click() {
  const double s = FattoreSuoloCategoria(Cmbsuolo->currentIndex());
  TextS->setText(Generale(s));
  const int zona = Combo1->currentIndex();
  // One to three decimals, so a kh of 0.2624 shows as 0.262 and kv, taken from that text, is
  // 0.131.
  const char* formato = "####0.0##";
  if (zona == kZonaNessuna)
    Text2_3->setText(Q(FormatoNumero(0, formato, separatore_)));
  else if (ZonaConAccelerazione(zona))
    Text2_3->setText(Q(FormatoNumero(KhZona(zona, s, FattoreTopografico()), formato, separatore_)));
  Text2_4->setText(Q(FormatoNumero(0.5 * Numero(Text2_3), formato, separatore_)));
}

void FRM_PARAMETRISISMICI_OPCM::Cmmst_Click() {
  const int zona = Combo1->currentIndex();
  SceltaZona(zona);
  if (zona == kZonaSeparatore) Text2_3->setText(Generale(0));
  Text2_4->setText(Generale(0.5 * Numero(Text2_3)));
}

void FRM_PARAMETRISISMICI_OPCM::CalcolaKhKv(float& kh, float& kv) const {
  // The qualifier is needed: the member of the same name hides the free function.
  vardo::CalcolaKhKv(static_cast<float>(Numero(TbAccelerazioneMax)),
                     static_cast<float>(Numero(TextS)), static_cast<float>(FattoreTopografico()),
                     kh, kv);
}

void FRM_PARAMETRISISMICI_OPCM::PushButtonCalcola_Click() {
  float kh = 0, kv = 0;
  CalcolaKhKv(kh, kv);
  Text2_3->setText(Semplice(kh));
  Text2_4->setText(Semplice(kv));
}

void FRM_PARAMETRISISMICI_OPCM::Cmdok_Click() {
  // Copied before the writes, since zona_ is the project's record and the old values are gone
  // after them.
  const RecordDatiSismiciZona prima = zona_;
  // No selection is stored as -1, which Form_Load turns back into no selection.
  zona_.ZonaSismicaOpcm = static_cast<int16_t>(Combo1->currentIndex());
  zona_.FattoreTopograficoOpcm = static_cast<float>(FattoreTopografico());
  zona_.CategoriaSuoloOpcm = static_cast<int16_t>(Cmbsuolo->currentIndex());
  zona_.AmaxOpcm = static_cast<float>(Numero(TbAccelerazioneMax));
  zona_.KhOpcm = static_cast<float>(Numero(Text2_3));
  zona_.KvOpcm = static_cast<float>(Numero(Text2_4));
  zona_.FattoreSuoloOpcm = static_cast<float>(Numero(TextS));
  // A confirmed change is a change of the project, to be saved and undone like any other.
  if (!(zona_ == prima)) {
    p_.ProgettoModificato = kVero;
    // Called last, when the record and the modified flag already hold their new values.
    SalvaStatoAnnulla(statiAnnulla(), p_);
  }
  accept();
}

void FRM_PARAMETRISISMICI_OPCM::CmdAnnulla_Click() { reject(); }

void FRM_PARAMETRISISMICI_OPCM::Cmd_Help_Analisi_Click() { MostraGuida(this, kArgomentoGuida, {}); }

void MostraParametriSismiciOpcm(QWidget* genitore) {
  // Lives on the stack, so it is destroyed with its widgets on return instead of staying behind as
  // a child of genitore.
  FRM_PARAMETRISISMICI_OPCM f(progetto(), genitore);
  f.exec();
}

}  // namespace vardo

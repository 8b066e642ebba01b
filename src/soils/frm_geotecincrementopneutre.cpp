/*
 * Edits the additional data of one soil layer, held in the project as a single text that is parsed
 * on opening and rebuilt on OK. The constructor creates the widgets and calls Form_Load, which
 * turns the moduli from kPa into the display unit; CmdOk_Click turns them back. In between, the
 * event filter follows the focus to change the hint line and to propose G from Go. The chosen
 * behaviour decides whether relative density and number of cycles can be edited.
 */
#include "soils/frm_geotecincrementopneutre.h"

#include <array>
#include <cmath>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/sovrapressione.h"
#include "model/dati_sovrapressione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/superficie_qimage.h"
#include "platform/traduzione.h"

namespace vardo {

namespace {

constexpr int32_t kCodiceKPa = 6;  // kN/m²

constexpr int32_t kArgomentoGuida = 52223;
constexpr int kCoesivo = 1;
// Percent limits of relative density, both included, outside which the red hint appears.
constexpr float kDensitaMin = 50.0f;
constexpr float kDensitaMax = 90.0f;
constexpr float kRapportoGGo = 0.75f;

void Etichetta(QWidget* w, int id) { w->setProperty(kProprietaIdTesto, id); }

// A field as the user reads and types it: the display decimals, the user's decimal separator.
// Display pressure units in one kPa: 1 when the project shows kN/m², never 0.
double ModuliDaKPa() {
  // The result multiplies a kPa value for display and divides a typed one for storing. If the
  // factors were 1000 for kPa and 1000000 for the shown unit, it would be 0.001, and 50000 kPa
  // would show as 50. An unknown unit or a factor that is not positive leaves the values
  // unconverted.
  const VoceUnita* kpa = VoceUnitaPressioni(kCodiceKPa);
  const float f = FattorePressioni();
  if (kpa == nullptr || !(f > 0.0f) || kpa->fattore == f) return 1.0;
  return static_cast<double>(kpa->fattore) / f;
}

QString TestoCampo(float v) {
  const QString punto = QLocale().decimalPoint();
  return QString::fromStdString(TestoValore(v, punto.isEmpty() ? '.' : punto.front().toLatin1()));
}

float ValoreCampo(const QLineEdit* e) {
  return static_cast<float>(ValoreNumerico(e->text().toStdString()));
}

}  // namespace

FRM_GEOTECINCREMENTOPNEUTRE::FRM_GEOTECINCREMENTOPNEUTRE(Progetto& p, int16_t indice,
                                                         QWidget* parent)
    : QDialog(parent), IndexMater(indice), p_(p) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle("Dati aggiuntivi");
  Etichetta(this, 30889);

  GroupBox1 = new QGroupBox("Incremento pressioni neutre sisma", this);
  Etichetta(GroupBox1, 30890);
  // The box is watched for mouse events and the input widgets for focus changes; eventFilter
  // handles both.
  GroupBox1->installEventFilter(this);
  auto* griglia = new QGridLayout(GroupBox1);

  struct RigaCampo {
    const char* nome;
    int id;
    const char* testo;
    const char* unita;
  };
  CmbCorportamentoGeo = new QComboBox(GroupBox1);
  auto* Label5 = new QLabel("Comportamento geotecnico", GroupBox1);
  Label5->setObjectName("Label5");
  Etichetta(Label5, 30891);
  griglia->addWidget(Label5, 0, 0);
  griglia->addWidget(CmbCorportamentoGeo, 0, 1, 1, 2);

  const std::array<RigaCampo, 6> righe = {{
      {"Label1", 30892, "Modulo di taglio dinamico a basse  deformazioni", ""},
      {"Label8", 30893, "Modulo di taglio dinamico", ""},
      {"Label3", 30894, "Densità relativa", "%"},
      {"Label6", 30895, "Grado di sovraconsolidazione", ""},
      {"Label12", 30896, "Indice di plasticità", "%"},
      {"Label14", 30897, "Numero di cicli di carico neccessari per produrre liquefazione", ""},
  }};
  // These arrays run in parallel with the rows above, so a new field needs an entry in all three
  // at the same position. Pointers to the members let the loop fill them in.
  std::array<QLineEdit**, 6> campi = {&TBGo, &TBG, &TBDr, &TBOCR, &TbIp, &TbNL};
  const std::array<const char*, 6> nomiCampi = {"TBGo", "TBG", "TBDr", "TBOCR", "TbIp", "TbNL"};
  for (std::size_t k = 0; k < righe.size(); ++k) {
    auto* l = new QLabel(QString::fromUtf8(righe[k].testo), GroupBox1);
    l->setObjectName(righe[k].nome);
    l->setWordWrap(true);
    l->setMinimumWidth(300);
    Etichetta(l, righe[k].id);
    auto* e = new QLineEdit(GroupBox1);
    e->setObjectName(nomiCampi[k]);
    e->setFixedWidth(110);
    e->installEventFilter(this);
    *campi[k] = e;
    // Layout row 0 holds the behaviour list, so field k goes to row k + 1: relative density, k =
    // 2, is in row 3.
    const int r = static_cast<int>(k) + 1;
    griglia->addWidget(l, r, 0);
    griglia->addWidget(e, r, 1);
    // The moduli are pressures and show in the project's pressure unit.
    griglia->addWidget(new QLabel(k < 2 ? QString::fromStdString(EtichettaPressioni())
                                        : QString::fromUtf8(righe[k].unita),
                                  GroupBox1),
                       r, 2);
  }
  CmbCorportamentoGeo->installEventFilter(this);

  LblInfo = new QLabel(this);
  LblInfo->setWordWrap(true);
  LblInfo->setMinimumHeight(48);
  LblInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);

  CmdOk = new QPushButton("&Ok", this);
  Etichetta(CmdOk, 534);
  CmdOk->setDefault(true);
  CmdAnnulla = new QPushButton("&Annulla", this);
  Etichetta(CmdAnnulla, 533);
  Cmd_Help = new QPushButton("&Help", this);
  auto* bottoni = new QHBoxLayout;
  bottoni->addWidget(Cmd_Help);
  bottoni->addStretch();
  bottoni->addWidget(CmdOk);
  bottoni->addWidget(CmdAnnulla);

  auto* principale = new QVBoxLayout(this);
  principale->addWidget(GroupBox1);
  principale->addWidget(LblInfo);
  principale->addLayout(bottoni);
  // The window takes its size from the layout and cannot be resized by hand.
  principale->setSizeConstraint(QLayout::SetFixedSize);

  connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
  connect(CmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });
  connect(Cmd_Help, &QPushButton::clicked, this,
          [this] { MostraGuida(this, kArgomentoGuida, ""); });
  ImpostaGuidaF1(this, kArgomentoGuida);

  // Loading comes before the connection below, so filling the list does not call the handler.
  // Form_Load calls it once itself when the values are in place.
  Form_Load();
  connect(CmbCorportamentoGeo, &QComboBox::currentIndexChanged, this,
          [this] { CmbCorportamentoGeo_Click(); });
}

void FRM_GEOTECINCREMENTOPNEUTRE::Form_Load() {
  // The hints are fetched once and kept, as they are shown again each time the focus moves.
  hintComportamento_ = TestoLingua(
      30898,
      "Le correlazioni da usare per il calcolo delle pressioni neutre dipendono dal tipo di "
      "terreno: coesivo o incoerente");
  hintG_ = TestoLingua(
      30899,
      "Il modulo G viene  calcolato in automatico dal programma sulla base di Go come: G=0.75Go");
  hintGo_ = TestoLingua(
      30900, "Esistono numerose correlazioni per il calcolo di Go in funzione di: Vs, Nspt, Qc.");
  hintGuida_ = TestoLingua(30902, "Vedere l'help in linea per maggiori dettagli.");
  hintDensita_ = TestoLingua(
      30911,
      "Attenzione: per i valori assegnati di densità relativa non è possibile calcolare NL "
      "automaticamente.");
  TraduciForm(this, true);
  MostraSuggerimento(hintComportamento_, false);

  const std::string incoerente = TestoLingua(30903, "Incoerente");
  const std::string coesivo = TestoLingua(30904, "Coesivo");
  CmbCorportamentoGeo->clear();
  // The position in the list is the code that is stored: 0 incoherent, 1 cohesive, which must
  // match kCoesivo, and 2 mixed.
  for (const std::string& voce : {incoerente, coesivo, incoerente + "-" + coesivo})
    CmbCorportamentoGeo->addItem(QString::fromStdString(voce));

  std::string testo;
  // Layers are counted from 1, so entry 0 is refused along with anything past the end. The text
  // then stays empty and is parsed like any other.
  if (IndexMater >= 1 && IndexMater < static_cast<int>(p_.StratiTerreno.size()))
    testo = p_.StratiTerreno[IndexMater].DatiAggiuntivi;
  const CampiPressioniNeutre c = LeggiDatiPressioniNeutre(testo);
  // The record keeps the moduli in kPa, which the pore-pressure computation reads.
  const double r = ModuliDaKPa();
  // Both the value read and the text shown are kept, because CmdOk_Click compares the field with
  // that text to see whether the user changed it.
  GoLetto_ = c.Go;
  GLetto_ = c.G;
  GoMostrato_ = TestoCampo(static_cast<float>(c.Go * r));
  GMostrato_ = TestoCampo(static_cast<float>(c.G * r));
  TBGo->setText(GoMostrato_);
  TBG->setText(GMostrato_);
  TBDr->setText(TestoCampo(c.Dr));
  // A ratio of zero or less is shown as 1, and OK then stores 1.
  TBOCR->setText(TestoCampo(c.OCR > 0 ? c.OCR : 1.0f));
  TbIp->setText(TestoCampo(c.Ip));
  TbNL->setText(TestoCampo(c.NL));
  // The behaviour is rounded to the nearest whole number. A code outside the list, such as 7,
  // selects nothing, and the density and cycle fields then stay enabled.
  const long indice = std::lround(c.Comportamento);
  CmbCorportamentoGeo->setCurrentIndex(
      indice >= 0 && indice < CmbCorportamentoGeo->count() ? static_cast<int>(indice) : -1);
  CmbCorportamentoGeo_Click();
}

void FRM_GEOTECINCREMENTOPNEUTRE::CmbCorportamentoGeo_Click() {
  // Cohesive layers have no Dr and NL road; their values stay and are stored all the same.
  const bool coesivo = CmbCorportamentoGeo->currentIndex() == kCoesivo;
  const QColor sfondo = coesivo ? ColoreQt(kColoreSistema) : palette().color(QPalette::Window);
  for (QLineEdit* e : {TBDr, TbNL}) {
    e->setEnabled(!coesivo);
    // The palette is changed on a copy and set back, so the field's other colours are kept.
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, sfondo);
    e->setPalette(pal);
  }
}

// A G of zero is filled in when the field gets the focus: with Go at 80 it becomes 0.75 * 80 = 60.
// Both are in the display unit, so no conversion is needed. Any other G is left alone, even if Go
// has changed since.
void FRM_GEOTECINCREMENTOPNEUTRE::TBG_GotFocus() {
  MostraSuggerimento(hintG_, false);
  if (ValoreCampo(TBG) == 0) TBG->setText(TestoCampo(kRapportoGGo * ValoreCampo(TBGo)));
}

void FRM_GEOTECINCREMENTOPNEUTRE::ControllaDensita() {
  // A hint only: the value is kept whatever it is.
  const float dr = ValoreCampo(TBDr);
  // 50 and 90 pass, while 49.9 and 90.1 bring up the red hint. An unreadable text counts as 0 and
  // brings it up too.
  if (dr < kDensitaMin || dr > kDensitaMax)
    MostraSuggerimento(hintDensita_, true);
  else
    MostraSuggerimento(hintComportamento_, false);
}

void FRM_GEOTECINCREMENTOPNEUTRE::MostraSuggerimento(const std::string& testo, bool rosso) {
  LblInfo->setText(QString::fromStdString(testo));
  QPalette pal = LblInfo->palette();
  // The colour is set on each call, so the next ordinary hint also clears the red of a warning.
  pal.setColor(QPalette::WindowText, rosso ? QColor(255, 0, 0) : QColor(0, 0, 0));
  LblInfo->setPalette(pal);
}

// Watches without consuming: events go on to the base class after the hint has changed, so focus
// and typing work as usual.
bool FRM_GEOTECINCREMENTOPNEUTRE::eventFilter(QObject* oggetto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::FocusIn) {
    if (oggetto == CmbCorportamentoGeo)
      MostraSuggerimento(hintComportamento_, false);
    else if (oggetto == TBGo)
      MostraSuggerimento(hintGo_, false);
    else if (oggetto == TBG)
      TBG_GotFocus();
    else if (oggetto == TbNL)
      ControllaDensita();
  } else if (tipo == QEvent::FocusOut && oggetto == TBDr) {
    // Focus leaves the old field before it enters the new one. Moving from density to Go therefore
    // replaces this message at once, while the ratio and plasticity fields have no hint of their
    // own and let it stand.
    ControllaDensita();
  } else if (oggetto == GroupBox1 &&
             (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseMove)) {
    MostraSuggerimento(hintGuida_, false);
  }
  return QDialog::eventFilter(oggetto, evento);
}

void FRM_GEOTECINCREMENTOPNEUTRE::CmdOk_Click() {
  // Nothing is refused: a text that is not a number is stored as 0.
  if (IndexMater >= 1 && IndexMater < static_cast<int>(p_.StratiTerreno.size())) {
    const double r = ModuliDaKPa();
    // An unchanged text returns the value as it was read. If 1234.567 were shown as 1234.57 and
    // left alone, 1234.567 would be stored; a changed text is divided by the factor, so with 0.001
    // a typed 60 becomes 60000 kPa.
    const auto modulo = [r](const QLineEdit* e, const QString& mostrato, float letto) {
      return e->text() == mostrato ? letto : static_cast<float>(ValoreCampo(e) / r);
    };
    // The values are told apart by position alone: Go, G, relative density, over-consolidation
    // ratio, plasticity index, cycles.
    const std::array<float, kCampiNumericiPressioniNeutre> valori = {
        modulo(TBGo, GoMostrato_, GoLetto_),
        modulo(TBG, GMostrato_, GLetto_),
        ValoreCampo(TBDr),
        ValoreCampo(TBOCR),
        ValoreCampo(TbIp),
        ValoreCampo(TbNL)};
    // The layer's whole text is replaced, and the behaviour goes in as the list position, which is
    // -1 when nothing is selected.
    p_.StratiTerreno[IndexMater].DatiAggiuntivi = FormattaDatiPressioniNeutre(
        valori, static_cast<int16_t>(CmbCorportamentoGeo->currentIndex()));
  }
  accept();
}

}  // namespace vardo

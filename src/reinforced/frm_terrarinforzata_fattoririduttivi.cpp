/*
 * Lets the user choose one of three approaches to reduction factors, edit its values and compute
 * the allowable strength. The fields are only a view of set_: ShowReductionFormula writes the
 * chosen group into them and ReadReductionFactors takes it back. Calcola reads, computes and shows
 * again; Chiudi reads, stores the choice and saves. Form_Load must run after construction, as it
 * loads the set and fills the rows.
 */
#include "reinforced/frm_terrarinforzata_fattoririduttivi.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {

// One value for the whole program, 0 until ReadReductionFactors first sets it. The reference lets
// callers write it as well as read it.
float& ResistenzaAmmissibileRidotta() {
  static float valore = 0.0f;
  return valore;
}

namespace {

// One factor row: the language id of its description, the text used as its default, and the symbol
// shown beside it.
struct RigaFattore {
  int32_t id;
  const char* predefinito;
  const char* simbolo;
};

// Rows 1 to 7 of each approach; an id of 0 leaves the row empty.
constexpr RigaFattore kRighe[3][7] = {
    {{30996, "Fattore di danneggiamento a seguito dell' installazione del prodotto", "FSID"},
     {30997, "Fattore di danneggiamento per effetto del creep", "FSCR"},
     {30998, "Fattore di danneggiamento per effetto dell' aggressivit\u00e0 chimica del suolo",
      "FSCD"},
     {30999, "Fattore di danneggiamento per effetto dell' aggressivit\u00e0 biologica del suolo",
      "FSBD"},
     {31000, "Fattore di danneggiamento per effetto delle sovrapposizioni", "FSJNT"},
     {0, "", ""},
     {0, "", ""}},
    {{31002, "Fattore di sicurezza sul processo produttivo", "fm111"},
     {31003, "Fattore di sicurezza relativamente a imperfezioni dimensionali", "fm112"},
     {31004, "Fattore di sicurezza sul livello di sperimentazione condotta", "fm121"},
     {31005, "Fattore di sicurezza sul processo di estrapolazione dei dati", "fm122"},
     {31006, "Fattore di sicurezza relativamente al danneggiamento in fase di posa (breve periodo)",
      "fm211"},
     {31007, "Fattore di sicurezza relativamente al danneggiamento in fase di posa (lungo periodo)",
      "fm212"},
     {31008, "Fattore di sicurezza relativamente a fattori ambientali", "fm22"}},
    {{30998, "Fattore di danneggiamento per effetto dell' aggressivit\u00e0 chimica del suolo",
      "FSD"},
     {30996, "Fattore di danneggiamento a seguito dell' installazione del prodotto", "FSID"},
     {30997, "Fattore di danneggiamento per effetto del creep", "FSCR"},
     {0, "", ""},
     {0, "", ""},
     {0, "", ""},
     {0, "", ""}}};

// In the order of the radio buttons and of kRighe, so approach n uses index n - 1 in all three.
// The strings carry markup, which is why the label is set to rich text.
const char* kFormule[3] = {
    "T<sub>allow</sub> = T<sub>ult</sub> / (FS<sub>ID</sub> &middot; FS<sub>CR</sub> &middot; "
    "FS<sub>CD</sub> &middot; FS<sub>BD</sub> &middot; FS<sub>JNT</sub>)",
    "T<sub>allow</sub> = T<sub>ult</sub> / (f<sub>m111</sub> &middot; f<sub>m112</sub> &middot; "
    "f<sub>m121</sub> &middot; f<sub>m122</sub> &middot; f<sub>m211</sub> &middot; "
    "f<sub>m212</sub> "
    "&middot; f<sub>m22</sub>)",
    "T<sub>allow</sub> = T<sub>ult</sub> / (F<sub>D</sub> &middot; F<sub>ID</sub> &middot; "
    "F<sub>CR</sub>)"};

}  // namespace

FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::FRM_TERRARINFORZATA_FATTORIRIDUTTIVI(
    std::string percorso, std::string cartellaUtente, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      percorso_(std::move(percorso)),
      cartellaUtente_(std::move(cartellaUtente)) {
  // The Italian texts given here are starting values; the ids stored as properties let TraduciForm
  // replace them.
  setProperty(kProprietaIdTesto, 30988);
  setWindowTitle("Fattori riduttivi");
  auto* radice = new QVBoxLayout(this);
  auto* gruppo = new QGroupBox("Approccio di calcolo", this);
  gruppo->setProperty(kProprietaIdTesto, 30989);
  auto* lg = new QVBoxLayout(gruppo);
  const char* nomi[3] = {
      "GRI( Geosynthetic Research Institute) ",
      "BS8006/1995 ( Code of pratice for strengthened/reinforced soils and other fills ) ",
      "FHWA ( Federal Highway Administration ) "};
  for (int i = 0; i < 3; ++i) {
    Approccio[i] = new QRadioButton(nomi[i], gruppo);
    lg->addWidget(Approccio[i]);
    // Reacts to the user's click only: setChecked from code does not send clicked, so Form_Load
    // has to refresh the rows itself.
    connect(Approccio[i], &QRadioButton::clicked, this, [this] { ShowReductionFormula(); });
  }
  Formula = new QLabel(gruppo);
  Formula->setTextFormat(Qt::RichText);
  Formula->setAutoFillBackground(true);
  Formula->setStyleSheet("background: white; padding: 6px;");
  Formula->setMinimumHeight(44);
  lg->addWidget(Formula);
  radice->addWidget(gruppo);

  auto* righe = new QGridLayout;
  // Nine rows serve every approach: 0 to 6 are the factors, 7 the nominal strength and 8 the
  // allowable one. ShowReductionFormula hides those an approach does not need.
  for (int k = 0; k < 9; ++k) {
    Descrizione[k] = new QLabel(this);
    Descrizione[k]->setWordWrap(true);
    Descrizione[k]->setMinimumWidth(430);
    Simbolo[k] = new QLabel(this);
    Valore[k] = new QLineEdit("1.00", this);
    Valore[k]->setMaximumWidth(90);
    Unita[k] = new QLabel(this);
    righe->addWidget(Descrizione[k], k, 0);
    righe->addWidget(Simbolo[k], k, 1);
    righe->addWidget(Valore[k], k, 2);
    righe->addWidget(Unita[k], k, 3);
  }
  txtResistenzaNominale = Valore[7];
  radice->addLayout(righe);
  auto* linea = new QFrame(this);
  linea->setFrameShape(QFrame::HLine);
  radice->addWidget(linea);
  auto* pulsanti = new QHBoxLayout;
  Calcola = new QPushButton("Calcola", this);
  Calcola->setProperty(kProprietaIdTesto, 30845);
  Chiudi = new QPushButton("Chiudi", this);
  Chiudi->setProperty(kProprietaIdTesto, 536);
  pulsanti->addStretch(1);
  pulsanti->addWidget(Calcola);
  pulsanti->addWidget(Chiudi);
  radice->addLayout(pulsanti);
  connect(Calcola, &QPushButton::clicked, this, [this] { ComputeAllowableStrength(); });
  connect(Chiudi, &QPushButton::clicked, this, [this] { Chiudi_Click(); });
  // Keeps the window at the layout's size hint, so it shrinks and grows as rows are hidden and
  // shown.
  radice->setSizeConstraint(QLayout::SetFixedSize);
  ImpostaGuidaF1(this, 1680);  // the page of reinforced earth
}

void FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::Form_Load() {
  TraduciForm(this, true);
  // Starts from a fresh set, so that nothing of an earlier load remains under what the file gives.
  set_ = ReductionFactorSet();
  OpenFile();
  ShowReductionFormula();
  // The stored choice counts from 1 and is used as an index, hence the range test. A value outside
  // 1 to 3 checks no button, and the rows shown just before remain.
  if (set_.SelectedStandard >= 1 && set_.SelectedStandard <= 3) {
    Approccio[set_.SelectedStandard - 1]->setChecked(true);
    ShowReductionFormula();
  }
}

void FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::OpenFile() { CaricaFattoriRiduttivi(percorso_, set_); }

// Writes under the user's folder, whereas OpenFile reads from percorso_. A failure is told to the
// user here, so the caller has nothing to report.
bool FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::SaveFile() {
  std::string errore;
  if (SalvaFattoriRiduttivi(set_, cartellaUtente_, errore)) return true;
  portaUtente().Messaggio(errore, windowTitle().toStdString(), TipoMessaggio::Errore);
  return false;
}

// Gives 1 to 3 and falls back to 3 when no button is checked, so the result minus 1 is a valid
// index into the tables.
int FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::Scelto() const {
  if (Approccio[0]->isChecked()) return 1;
  if (Approccio[1]->isChecked()) return 2;
  return 3;
}

// Overwrites all the fields from set_, so typed values must be read first if they are to be kept,
// as ComputeAllowableStrength does.
void FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::ShowReductionFormula() {
  const int scelto = Scelto();
  Formula->setText(kFormule[scelto - 1]);
  int fattori = 0;
  // The group is one array: its factors come first, then the nominal and the allowable strength.
  // The call also sets fattori, the number of factors.
  float* g = GruppoFattori(set_, scelto, fattori);
  for (int k = 0; k < 9; ++k) {
    const bool resistenza = k >= 7;
    // The strengths have the same texts in every approach. The condition also keeps k below 7 when
    // it indexes kRighe.
    const RigaFattore r =
        resistenza ? RigaFattore{k == 7 ? 30993 : 30994,
                                 k == 7 ? "Resistenza nominale" : "Resistenza ammissibile",
                                 k == 7 ? "Tult" : "Tall"}
                   : kRighe[scelto - 1][k];
    const bool descritta = r.id > 0;
    Descrizione[k]->setText(descritta ? QString::fromStdString(TestoLingua(r.id, r.predefinito))
                                      : QString());
    Simbolo[k]->setText(r.simbolo);
    Unita[k]->setText(!descritta ? QString() : resistenza ? "[kN/m]" : "[-]");
    // Maps a row to its place in the array. With five factors, row 7 shows g[5] and row 8 shows
    // g[6], while rows 0 to 4 show the element of their own number.
    const int indice = k == 7 ? fattori : k == 8 ? fattori + 1 : k;
    Valore[k]->setText(descritta ? QString::fromStdString(
                                       FormatoNumero(g[indice], "0.00", SeparatoreDecimaleUtente()))
                                 : QString());
    // Rows 0 to 2 and the two strengths stay visible; rows 3 to 6 depend on the approach. The
    // first hides rows 5 and 6, the second none, the third all four.
    const bool visibile = descritta || k < 3;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Descrizione[k], Simbolo[k], Valore[k], Unita[k]})
      w->setVisible(visibile);
  }
}

// Changes only the group of the chosen approach; the other two keep their values in set_. The row
// numbers used here must match those of ShowReductionFormula.
void FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::ReadReductionFactors() {
  int fattori = 0;
  float* g = GruppoFattori(set_, Scelto(), fattori);
  auto leggi = [this](int k) {
    return static_cast<float>(ValoreNumerico(Valore[k]->text().toStdString()));
  };
  for (int k = 0; k < fattori; ++k) g[k] = leggi(k);
  g[fattori] = leggi(7);
  g[fattori + 1] = leggi(8);
  // Publishes what row 8 shows at this moment. A newly computed strength gets here with the next
  // read, such as the one in Chiudi_Click.
  ResistenzaAmmissibileRidotta() = leggi(8);
}

void FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::ComputeAllowableStrength() {
  // Reading comes first so that the calculation uses what was typed; showing comes last to bring
  // the result into row 8.
  ReadReductionFactors();
  CalcolaResistenzaAmmissibile(set_, Scelto());
  ShowReductionFormula();
}

void FRM_TERRARINFORZATA_FATTORIRIDUTTIVI::Chiudi_Click() {
  for (int i = 0; i < 3; ++i)
    if (Approccio[i]->isChecked()) set_.SelectedStandard = static_cast<int16_t>(i + 1);
  ReadReductionFactors();
  SaveFile();
  accept();
}

}  // namespace vardo

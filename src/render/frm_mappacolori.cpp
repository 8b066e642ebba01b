/*
 * Edits the safety factor intervals of a project together with the gradient and isoline settings.
 * Form_Load fills the window from a local copy of the settings, supplying defaults where values
 * are unset. Cmdgenera_Click can then overwrite the grid from the gradient fields. The grid's
 * texts are the working state: the edit handlers change them, Righe reads them out and
 * MostraCampione redraws a colour swatch from them. SalvaDati is the one way the fields get back
 * into the project, and PushApplica_Click calls it before it rebuilds the derived data and redraws
 * the canvas; PushOk_Click does the same and then closes the window.
 */
#include "render/frm_mappacolori.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/superficie_qimage.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "render/isolinee_progetto.h"
#include "render/proprieta_oggetti.h"

namespace vardo {

namespace {

constexpr int kColonnaMinimo = 0;
constexpr int kColonnaMassimo = 1;
constexpr int kColonnaColore = 2;
constexpr int kLarghezzaColonnaFs =
    70;  // pixels of the upper FS column; the lower one is twice as wide
constexpr int kLarghezzaColonnaColore = 150;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A factor or an isoline value as the fields show values: in the display decimals.
QString Singolo(float v) { return Q(TestoValore(v, SeparatoreDecimaleUtente())); }
float Numero(const QLineEdit* c) { return static_cast<float>(ValoreNumerico(S(c->text()))); }

// Rounds and limits before the cast, since converting a double outside the range of int16_t is
// undefined: 40000 gives 32767 and NaN gives 0. In the default rounding mode 2.5 gives 2.
int16_t Intero16(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

// Each step of the fill goes on after a failure of the one before.
void Passo(const std::function<void()>& f, LuogoSorgente dove = LuogoSorgente::current()) {
  // What the step set before it threw stays set, and the rest of that step is skipped. An
  // exception not derived from std::exception passes through.
  try {
    f();
  } catch (const std::exception&) {
    RegistraPassoFallito(dove);
  }
}

QLineEdit* Campo(QWidget* genitore, const char* nome) {
  auto* c = new QLineEdit(genitore);
  c->setObjectName(nome);
  return c;
}

QComboBox* Combo(QWidget* genitore, const char* nome, bool modificabile) {
  auto* c = new QComboBox(genitore);
  c->setObjectName(nome);
  c->setEditable(modificabile);
  return c;
}

// An index outside the list selects the first entry, so a stored 7 in a list of three shows entry
// 0.
void ImpostaIndice(QComboBox* c, int indice) {
  c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : 0);
}

}  // namespace

FRM_MAPPACOLORI::FRM_MAPPACOLORI(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setObjectName("FRM_MAPPACOLORI");
  setModal(true);
  setWindowTitle("Mappa fattore di sicurezza");
  Etichetta(this, 30881);

  Frame1 = new QGroupBox("Superfici visualizzate", this);
  Frame1->setObjectName("Frame1");
  Etichetta(Frame1, 456);
  fg2 = new FlexGrid(Frame1);
  fg2->setObjectName("fg2");
  fg2->SetFixedCols(0);
  fg2->SetFixedRows(1);
  fg2->SetCols(3);
  // Row 0 is the heading and interval i sits in row i, hence one row more than the largest number
  // of intervals.
  fg2->SetRows(kRigheGriglia);
  fg2->SetColWidth(kColonnaMinimo, 2 * kLarghezzaColonnaFs);
  fg2->SetColWidth(kColonnaMassimo, kLarghezzaColonnaFs);
  fg2->SetColWidth(kColonnaColore, kLarghezzaColonnaColore);
  fg2->SetColButton(kColonnaColore, true);
  fg2->setMinimumWidth(2 * kLarghezzaColonnaFs + kLarghezzaColonnaFs + kLarghezzaColonnaColore +
                       60);
  fg2->setMinimumHeight(300);
  fg2->installEventFilter(this);
  (new QVBoxLayout(Frame1))->addWidget(fg2);

  Frame2 = new QGroupBox("Gradiente", this);
  Frame2->setObjectName("Frame2");
  Etichetta(Frame2, 1163);
  TxtFattoreMinimo = Campo(Frame2, "TxtFattoreMinimo");
  TxtFattoreMassimo = Campo(Frame2, "TxtFattoreMassimo");
  Txtcolor = Campo(Frame2, "Txtcolor");
  Pic1_1 = new PulsanteColore(QString(), Frame2);
  Pic1_1->setObjectName("Pic1_1");
  Pic1_2 = new PulsanteColore(QString(), Frame2);
  Pic1_2->setObjectName("Pic1_2");
  ChkVistaMeshGradiente = new QCheckBox("Contorno celle", Frame2);
  ChkVistaMeshGradiente->setObjectName("ChkVistaMeshGradiente");
  Etichetta(ChkVistaMeshGradiente, 30883);
  Cmdgenera = new QPushButton("Genera", Frame2);
  Cmdgenera->setObjectName("Cmdgenera");
  Etichetta(Cmdgenera, 94500);
  {
    auto* l = new QGridLayout(Frame2);
    l->addWidget(Didascalia("Minimo", 1164, Frame2), 0, 0);
    l->addWidget(TxtFattoreMinimo, 0, 1);
    l->addWidget(Pic1_1, 0, 2);
    l->addWidget(Didascalia("Massimo", 1165, Frame2), 1, 0);
    l->addWidget(TxtFattoreMassimo, 1, 1);
    l->addWidget(Pic1_2, 1, 2);
    l->addWidget(Didascalia("Intervalli", 30882, Frame2), 2, 0);
    l->addWidget(Txtcolor, 2, 1);
    l->addWidget(ChkVistaMeshGradiente, 3, 0, 1, 3);
    l->addWidget(Cmdgenera, 4, 0, 1, 3);
  }

  Frame3 = new QGroupBox("Isolinee", this);
  Frame3->setObjectName("Frame3");
  Etichetta(Frame3, 294);
  TxtValMin = Campo(Frame3, "TxtValMin");
  TxtValMax = Campo(Frame3, "TxtValMax");
  CmBPasso = Combo(Frame3, "CmBPasso", true);
  CmbApprossimazioneCurve = Combo(Frame3, "CmbApprossimazioneCurve", false);
  CmbEtichetta = Combo(Frame3, "CmbEtichetta", false);
  CmbtensioneCurva = Combo(Frame3, "CmbtensioneCurva", true);
  ColorPickerCurve = new PulsanteColore("Colore", Frame3);
  ColorPickerCurve->setObjectName("ColorPickerCurve");
  Etichetta(ColorPickerCurve, 907);
  CmbVistaMesh = Combo(Frame3, "CmbVistaMesh", false);
  ColorPickerMesh = new PulsanteColore("Colore", Frame3);
  ColorPickerMesh->setObjectName("ColorPickerMesh");
  Etichetta(ColorPickerMesh, 907);
  {
    auto* l = new QGridLayout(Frame3);
    int r = 0;
    l->addWidget(Didascalia("Minimo", 1164, Frame3), r, 0);
    l->addWidget(TxtValMin, r++, 1);
    l->addWidget(Didascalia("Massimo", 1165, Frame3), r, 0);
    l->addWidget(TxtValMax, r++, 1);
    l->addWidget(Didascalia("Passo", 1041, Frame3), r, 0);
    l->addWidget(CmBPasso, r++, 1);
    l->addWidget(Didascalia("Approssimazione", 30878, Frame3), r, 0);
    l->addWidget(CmbApprossimazioneCurve, r++, 1);
    l->addWidget(Didascalia("Etichette", 30879, Frame3), r, 0);
    l->addWidget(CmbEtichetta, r++, 1);
    l->addWidget(Didascalia("Tensione", 30880, Frame3), r, 0);
    l->addWidget(CmbtensioneCurva, r++, 1);
    l->addWidget(ColorPickerCurve, r++, 1);
    l->addWidget(Didascalia("Visualizza", 229, Frame3), r, 0);
    l->addWidget(CmbVistaMesh, r++, 1);
    l->addWidget(ColorPickerMesh, r++, 1);
  }

  PushApplica = new QPushButton("&Applica", this);
  PushApplica->setObjectName("PushApplica");
  Etichetta(PushApplica, 662);
  PushOk = new QPushButton("Conferma", this);
  PushOk->setObjectName("PushOk");
  PushOk->setDefault(true);
  Etichetta(PushOk, 534);
  PushCancel = new QPushButton("&Annulla", this);
  PushCancel->setObjectName("PushCancel");
  Etichetta(PushCancel, 533);

  auto* destra = new QVBoxLayout;
  destra->addWidget(Frame2);
  destra->addWidget(Frame3);
  destra->addStretch(1);
  auto* corpo = new QHBoxLayout;
  corpo->addWidget(Frame1, 1);
  corpo->addLayout(destra);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch(1);
  bottoni->addWidget(PushApplica);
  bottoni->addWidget(PushOk);
  bottoni->addWidget(PushCancel);
  auto* principale = new QVBoxLayout(this);
  principale->addLayout(corpo, 1);
  principale->addLayout(bottoni);

  connect(Cmdgenera, &QPushButton::clicked, this, [this] { Cmdgenera_Click(); });
  connect(PushApplica, &QPushButton::clicked, this, [this] { PushApplica_Click(); });
  connect(PushOk, &QPushButton::clicked, this, [this] { PushOk_Click(); });
  connect(PushCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(fg2, &FlexGrid::AfterEdit, this, [this](int r, int c) { fg2_AfterEdit(r, c); });
  connect(fg2, &FlexGrid::CellButtonClick, this,
          [this](int r, int c) { fg2_CellButtonClick(r, c); });
  connect(Txtcolor, &QLineEdit::editingFinished, this, [this] {
    // Checked when the field is left or Enter is pressed, not at each keystroke; a count at or
    // above the limit is replaced by the limit.
    if (ValoreNumerico(S(Txtcolor->text())) >= kMassimoIntervalliGradiente)
      Txtcolor->setText(QString::number(kMassimoIntervalliGradiente));
  });

  Form_Load();
  adjustSize();
  if (QWidget* w = parentWidget()) move(w->window()->geometry().center() - rect().center());
  ImpostaGuidaF1(this, kGuidaRisultati);
}

// The order matters: Fmin and Fmax are found first, because both the isoline range and the
// gradient limits fall back on them. Each Passo stands alone, so a failure in one group of fields
// leaves the others to be filled.
void FRM_MAPPACOLORI::Form_Load() {
  Passo([&] { TraduciForm(this, false); });
  Passo([&] { ValoriLimiteFS(p_, Fmin, Fmax); });
  // A copy: the defaults filled in below reach the project only through SalvaDati.
  RecordImpostazioniMappa m = p_.ImpostazioniMappa;
  Passo([&] { CompletaIntervalloIsolinee(m, Fmin, Fmax); });
  Passo([&] {
    CmBPasso->clear();
    CmBPasso->addItems({"Auto", "0.1", "0.2", "0.4", "0.6", "0.8", "1"});
    CmbApprossimazioneCurve->clear();
    CmbApprossimazioneCurve->addItems(
        {Q(TestoLingua(31030, "Nessuna interpolazione")), "Bezier", "Spiline"});
    CmbEtichetta->clear();
    CmbEtichetta->addItems({Q(TestoLingua(751, "No")), Q(TestoLingua(750, "Si"))});
    CmbtensioneCurva->clear();
    for (int i = 1; i <= 10; ++i) CmbtensioneCurva->addItem(QString::number(i));
    CmbVistaMesh->clear();
    CmbVistaMesh->addItems({"No", Q(TestoLingua(750, "Si"))});
  });
  Passo([&] {
    TxtValMax->setText(Singolo(m.ValoreMassimoIsolinee));
    TxtValMin->setText(Singolo(m.ValoreMinimoIsolinee));
    ColorPickerCurve->ImpostaValore(m.ColoreIsolinee);
    ImpostaIndice(CmbEtichetta, m.EtichetteIsolinee);
    // The box is editable, so a step that is not in the list is shown as typed text; 0 or less
    // selects Auto.
    if (m.PassoIsolinee > 0.0f)
      CmBPasso->setCurrentText(Q(TestoSingolo(m.PassoIsolinee)));
    else
      CmBPasso->setCurrentIndex(0);
    ImpostaIndice(CmbApprossimazioneCurve, m.ApprossimazioneCurve);
    ImpostaIndice(CmbVistaMesh, m.VistaMeshIsolinee);
    ColorPickerMesh->ImpostaValore(m.ColoreMeshIsolinee);
    CmbtensioneCurva->setCurrentText(QString::number(m.TensioneCurve));
  });
  // Intervals start at element 1 and element 0 is not shown, so a vector of one element or none
  // holds no interval and the predefined set is taken.
  std::vector<RecordIntervalloColore> intervalli = p_.ModelloSezione.IntervalliColoriFs;
  if (intervalli.size() <= 1) intervalli = IntervalliPredefiniti();
  Passo([&] {
    fg2->SetTextMatrix(0, kColonnaMinimo, Q(TestoLingua(977, "FS min")));
    fg2->SetTextMatrix(0, kColonnaMassimo, Q(TestoLingua(978, "FS max")));
    fg2->SetTextMatrix(0, kColonnaColore, Q(TestoLingua(907, "Colore")));
    fg2->ClearRange(1, 0, fg2->Rows() - 1, fg2->Cols() - 1);
    for (std::size_t i = 1; i < intervalli.size() && static_cast<int>(i) < fg2->Rows(); ++i) {
      const int r = static_cast<int>(i);
      fg2->SetTextMatrix(r, kColonnaMinimo, Singolo(intervalli[i].FsMin));
      fg2->SetTextMatrix(r, kColonnaMassimo, Singolo(intervalli[i].FsMax));
      // The colour is held as a float; a value that is not finite becomes 0, as its conversion to
      // an integer would be undefined.
      const float c = intervalli[i].Colore;
      fg2->SetTextMatrix(r, kColonnaColore,
                         Q(FormatColor(std::isfinite(c) ? static_cast<int32_t>(c) : 0)));
    }
    MostraCampioni();
  });
  Passo([&] {
    // 0 means not set here, for each limit by itself: a stored minimum of 0.8 with a maximum of 0
    // keeps 0.8 and takes Fmax.
    if (m.FattoreMinimoGradiente == 0.0f) m.FattoreMinimoGradiente = Fmin;
    if (m.FattoreMassimoGradiente == 0.0f) m.FattoreMassimoGradiente = Fmax;
    TxtFattoreMinimo->setText(Singolo(m.FattoreMinimoGradiente));
    TxtFattoreMassimo->setText(Singolo(m.FattoreMassimoGradiente));
    // Defaults come in only when both colours are 0; with one of them set, the other stays 0.
    if (m.ColoreGradiente1 == 0 && m.ColoreGradiente2 == 0) {
      m.ColoreGradiente1 = kColoreGradiente1Predefinito;
      m.ColoreGradiente2 = kColoreGradiente2Predefinito;
    }
    Pic1_1->ImpostaValore(m.ColoreGradiente1);
    Pic1_2->ImpostaValore(m.ColoreGradiente2);
    Txtcolor->setText(QString::number(m.NumeroIntervalliGradiente));
    ChkVistaMeshGradiente->setChecked(m.VistaMeshGradiente != 0);
  });
}

void FRM_MAPPACOLORI::Cmdgenera_Click() {
  const std::string testo = S(Txtcolor->text());
  const double richiesti = std::nearbyint(ValoreNumerico(testo));
  const int n = NumeroIntervalliDaTesto(testo);
  // The field shows the count made when the typed one was not usable as it stood.
  if (!(richiesti > 0.0) || richiesti >= kMassimoIntervalliGradiente)
    Txtcolor->setText(QString::number(n));
  // IntervalliGradiente works on these two variables, and the buttons are set from them afterwards
  // so that they show the colours as the call left them.
  Colore primo = Pic1_1->Valore();
  Colore ultimo = Pic1_2->Valore();
  const std::vector<RecordIntervalloColore> intervalli =
      IntervalliGradiente(n, Numero(TxtFattoreMinimo), Numero(TxtFattoreMassimo), primo, ultimo);
  Pic1_1->ImpostaValore(primo);
  Pic1_2->ImpostaValore(ultimo);
  const char separatore = SeparatoreDecimaleUtente();
  // Cleared first, or a shorter result would leave old rows beneath it: 5 intervals after 10 would
  // keep rows 6 to 10. The headings in row 0 stay.
  fg2->ClearRange(1, 0, fg2->Rows() - 1, fg2->Cols() - 1);
  for (std::size_t i = 1; i < intervalli.size() && static_cast<int>(i) < fg2->Rows(); ++i) {
    const int r = static_cast<int>(i);
    fg2->SetTextMatrix(r, kColonnaMinimo, Q(TestoValore(intervalli[i].FsMin, separatore)));
    fg2->SetTextMatrix(r, kColonnaMassimo, Q(TestoValore(intervalli[i].FsMax, separatore)));
    fg2->SetTextMatrix(r, kColonnaColore,
                       Q(FormatColor(static_cast<int32_t>(intervalli[i].Colore))));
  }
  MostraCampioni();
}

bool FRM_MAPPACOLORI::SalvaDati() {
  const LetturaIntervalli lettura = LeggiIntervalli(Righe());
  // RigaNera is a grid row; 0, the heading's row, can therefore stand for no such interval.
  if (lettura.RigaNera != 0) {
    MostraMessaggio(
        TestoLingua(kTestoColoreNero, "Il colore di un intervallo non può essere nero."), {},
        TipoMessaggio::Informazione);
    fg2->SetRow(lettura.RigaNera);
    fg2->SetCol(kColonnaColore);
    fg2->setFocus();
    return false;
  }
  RecordImpostazioniMappa& m = p_.ImpostazioniMappa;
  m.ValoreMassimoIsolinee = Numero(TxtValMax);
  m.ValoreMinimoIsolinee = Numero(TxtValMin);
  m.ColoreIsolinee = ColorPickerCurve->Valore();
  m.EtichetteIsolinee = static_cast<int16_t>(std::max(0, CmbEtichetta->currentIndex()));
  m.PassoIsolinee = static_cast<float>(ValoreNumerico(S(CmBPasso->currentText())));
  m.ApprossimazioneCurve =
      static_cast<int16_t>(std::max(0, CmbApprossimazioneCurve->currentIndex()));
  m.VistaMeshIsolinee = static_cast<int16_t>(std::max(0, CmbVistaMesh->currentIndex()));
  m.ColoreMeshIsolinee = ColorPickerMesh->Valore();
  m.TensioneCurve = Intero16(ValoreNumerico(S(CmbtensioneCurva->currentText())));
  p_.ModelloSezione.IntervalliColoriFs = lettura.Intervalli;
  m.ColoreGradiente1 = Pic1_1->Valore();
  m.ColoreGradiente2 = Pic1_2->Valore();
  m.NumeroIntervalliGradiente = Intero16(ValoreNumerico(S(Txtcolor->text())));
  m.VistaMeshGradiente = ChkVistaMeshGradiente->isChecked() ? 1 : 0;
  m.FattoreMinimoGradiente = Numero(TxtFattoreMinimo);
  m.FattoreMassimoGradiente = Numero(TxtFattoreMassimo);
  return true;
}

// Stores first, because the contour lines and the colour classes are calculated from the project,
// and redraws last. Each calculation is a step of its own, so if the contours fail the classes are
// still rebuilt and the project is still marked as modified. False means SalvaDati refused and
// nothing was calculated.
bool FRM_MAPPACOLORI::PushApplica_Click() {
  if (!SalvaDati()) return false;
  Passo([&] { CalcolaIsolinee(p_.ModelloSezione.AnalisiEseguita, p_, datiCurve().PuntiCurve); });
  Passo([&] { ScalaColoriMappa(p_, datiCurve().ClassiMappaColori); });
  p_.ProgettoModificato = kVero;
  RidisegnaCanvas();
  return true;
}

void FRM_MAPPACOLORI::PushOk_Click() {
  if (PushApplica_Click()) accept();
}

bool FRM_MAPPACOLORI::eventFilter(QObject* o, QEvent* e) {
  // While a cell is being edited its editor has the keys: Delete then edits the text.
  if (o == fg2 && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    // Returning true consumes the key even when the deletion failed, so the grid does not act on
    // it as well.
    Passo([&] { fg2_Delete(); });
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// Keeps neighbouring intervals joined: a maximum of 1.5 typed in row 3 becomes the minimum of row
// 4. The last row has no successor, and editing a minimum does not change the row above.
void FRM_MAPPACOLORI::fg2_AfterEdit(int riga, int colonna) {
  if (colonna == kColonnaMassimo && riga + 1 < fg2->Rows())
    fg2->SetTextMatrix(riga + 1, kColonnaMinimo, fg2->TextMatrix(riga, colonna));
  if (colonna == kColonnaColore) MostraCampione(riga);
}

void FRM_MAPPACOLORI::fg2_CellButtonClick(int riga, int colonna) {
  if (colonna != kColonnaColore || riga < 1 || riga >= fg2->Rows()) return;
  // A cell that holds no colour in 0 to 0xFFFFFF opens the chooser on 0; cancelling leaves the
  // cell unchanged.
  const double attuale = ValoreCellaColore(S(fg2->TextMatrix(riga, colonna)));
  const std::optional<QColor> c = ScegliColoreOggetto(
      this, ColoreQt(attuale >= 0 && attuale <= 0xFFFFFF ? static_cast<Colore>(attuale) : 0));
  if (!c) return;
  fg2->SetTextMatrix(riga, colonna, Q(FormatColor(DaQColor(*c))));
  MostraCampione(riga);
}

// A selection within one column empties just the current cell, while one across columns removes
// whole rows: rows 3 to 5 give 5 - 3 + 1 = 3 rows from row 3. The swatches are then redrawn for
// the whole grid, because the colour codes may have moved to other rows.
void FRM_MAPPACOLORI::fg2_Delete() {
  const GridRange s = fg2->SelectionOrdered();
  if (s.col1 == s.col2) {
    fg2->SetTextMatrix(fg2->Row(), fg2->Col(), QString());
    MostraCampione(fg2->Row());
    return;
  }
  std::vector<RigaIntervallo> righe = Righe();
  EliminaRigheIntervalli(righe, s.row1, s.row2 - s.row1 + 1);
  ScriviRighe(righe);
  MostraCampioni();
}

// The swatch of a colour cell over the cell's width: the colour is shown as a colour, never as
// its code; the cell's own text (the code) is kept for editing but not drawn.
void FRM_MAPPACOLORI::MostraCampione(int riga) {
  if (riga < 1 || riga >= fg2->Rows()) return;
  const QString testo = fg2->TextMatrix(riga, kColonnaColore);
  const double v = ValoreCellaColore(S(testo));
  // Written as a negation so that NaN also ends here. A code of 0, below it or above 0xFFFFFF gets
  // an empty picture and an unset text colour, which takes back an earlier swatch.
  if (!(v > 0.0) || v > 0xFFFFFF) {
    fg2->SetCellPicture(riga, kColonnaColore, QPixmap());
    fg2->SetCellForeColor(riga, kColonnaColore, QColor());
    return;
  }
  const QRect cella = fg2->CellButtonRect(riga, kColonnaColore);
  // The swatch leaves room for the cell's button and 3 pixels more; without a button rectangle 22
  // pixels are assumed, so a column of 150 gives 150 - 22 - 3 = 125. The lower limit of 20 keeps
  // the pixmap valid in a very narrow column.
  const int larghezza =
      std::max(20, fg2->ColWidth(kColonnaColore) - (cella.isEmpty() ? 22 : cella.width()) - 3);
  const int altezza = std::max(8, fg2->RowHeight(riga) - 2);
  QPixmap figura(larghezza, altezza);
  figura.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the pixmap before the grid
    // receives it.
    QPainter dc(&figura);
    dc.setPen(Qt::black);
    dc.setBrush(ColoreQt(static_cast<Colore>(v)));
    // With the one-pixel pen the outline covers one pixel more than the size given: at a width of
    // 125 it runs from column 1 to 123, leaving one free at each side.
    dc.drawRect(1, 1, larghezza - 3, altezza - 5);
  }
  fg2->SetCellPicture(riga, kColonnaColore, figura);
  fg2->SetCellForeColor(riga, kColonnaColore, QColor(Qt::transparent));
}

void FRM_MAPPACOLORI::MostraCampioni() {
  for (int r = 1; r < fg2->Rows(); ++r) MostraCampione(r);
}

// Element r is grid row r and element 0 stays empty, which is why row numbers from LeggiIntervalli
// and from the selection can be used on either without an offset.
std::vector<RigaIntervallo> FRM_MAPPACOLORI::Righe() const {
  std::vector<RigaIntervallo> righe(static_cast<std::size_t>(fg2->Rows()));
  for (int r = 1; r < fg2->Rows(); ++r)
    for (int c = 0; c < 3; ++c)
      righe[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = S(fg2->TextMatrix(r, c));
  return righe;
}

// The counterpart of Righe; it skips element 0, so the headings survive, and rows beyond the end
// of the vector keep their text.
void FRM_MAPPACOLORI::ScriviRighe(const std::vector<RigaIntervallo>& righe) {
  for (int r = 1; r < fg2->Rows() && r < static_cast<int>(righe.size()); ++r)
    for (int c = 0; c < 3; ++c)
      fg2->SetTextMatrix(r, c, Q(righe[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
}

}  // namespace vardo

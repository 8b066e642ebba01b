// The centre-grid page and the analysis-options page of the side panel: their controls, the
// fill each time the tab is selected, and the write-back of the Apply buttons.

#include "editor/frm_disegno_maglia.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

// Moves the values of two side-panel pages between their controls and the project. Plain state
// structures stand in the middle: a page is read into one, the fill or apply functions work on it,
// and the fill result is shown again. InstallaPagineAnalisi must run first, since it creates the
// controls that the other methods dereference. Captions and list entries arrive later, when the
// CombiPagine hook runs. Editing a control changes nothing in the project until the page's Apply
// button is clicked.
constexpr int kSchedaMaglia = 2;
// Both constants are zero-based tab positions and also index RiempiPagina, so moving a tab means
// changing its constant here.
constexpr int kSchedaOpzioni = 6;
constexpr int kIdApplica = 662;
// Captions of frames no routine sets.
constexpr int kIdFrameDEM = 92202;
constexpr int kIdFrameCondizioni = 92203;
constexpr int kIdFrameMetodi = 92204;
constexpr int kIdFunzioneMP = 92205;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Creates a control under its parent, which owns it. With the default idTesto of 0 no caption
// property is stored, and Didascalie then passes the control over; the edit fields and combos are
// made this way.
template <class W>
W* Controllo(QWidget* genitore, const char* nome, int idTesto = 0) {
  auto* w = new W(genitore);
  w->setObjectName(nome);
  if (idTesto > 0) w->setProperty(kProprietaIdTesto, idTesto);
  return w;
}

// The label starts empty and carries only its text id; Didascalie turns the id into words.
QLabel* Etichetta(QWidget* genitore, int idTesto) {
  auto* l = new QLabel(genitore);
  l->setProperty(kProprietaIdTesto, idTesto);
  l->setWordWrap(true);
  return l;
}

// The caption of a check box, wrapped to the pane's width; a click on it clicks the box.
class EtichettaCasella : public QLabel {
 public:
  EtichettaCasella(QCheckBox* casella, QWidget* genitore) : QLabel(genitore), casella_(casella) {
    setWordWrap(true);
    // The buddy link lets a keyboard mnemonic in the caption reach the box, as it would with the
    // box's own text.
    setBuddy(casella);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Calling click() rather than setChecked() makes the box behave as if it had been pressed
    // itself, including its clicked signal. Other mouse buttons and a disabled box have no effect.
    if (e->button() == Qt::LeftButton && casella_->isEnabled()) casella_->click();
    QLabel::mouseReleaseEvent(e);
  }

 private:
  QCheckBox* casella_;
};

// A check box with its wrapped caption, as one row.
QWidget* Casella(QWidget* genitore, QCheckBox*& casella, const char* nome, int idTesto) {
  auto* riga = new QWidget(genitore);
  auto* h = new QHBoxLayout(riga);
  h->setContentsMargins(0, 0, 0, 0);
  // The casella argument is an output: the caller's pointer is set here, and it must be set before
  // the caption below takes it.
  casella = Controllo<QCheckBox>(riga, nome);
  auto* didascalia = new EtichettaCasella(casella, riga);
  didascalia->setProperty(kProprietaIdTesto, idTesto);
  // Top alignment keeps the box level with the first line when the caption wraps over several.
  h->addWidget(casella, 0, Qt::AlignTop);
  h->addWidget(didascalia, 1);
  return riga;
}

// A long caption goes above its field rather than squeezing it in a narrow pane.
QFormLayout* Modulo(QWidget* riquadro) {
  auto* f = new QFormLayout(riquadro);
  f->setRowWrapPolicy(QFormLayout::WrapLongRows);
  return f;
}

QColor DaColore(Colore c) {
  const ComponentiColore k = Componenti(c);
  return QColor(k.r, k.g, k.b);
}

void Riempi(QComboBox* c, std::initializer_list<int> ids) {
  // Clearing first makes a second fill replace the entries instead of doubling them. The selection
  // is lost, and Qt selects entry 0 again when the first item is added to a combo that is not
  // editable.
  c->clear();
  for (int id : ids) c->addItem(Q(TestoLingua(id, "")));
}

// The captions of a page by the text ids its controls carry (the editor is not a window of its
// own, so the form translation does not reach into its panel).
void Didascalie(QWidget* pagina) {
  for (QWidget* w : pagina->findChildren<QWidget*>()) {
    // A control without the property yields an invalid variant, which converts to 0 and is skipped
    // on the next line.
    const int id = w->property(kProprietaIdTesto).toInt();
    if (id <= 0) continue;
    const QString testo = Q(TestoLingua(id, ""));
    if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(testo);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(testo);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(testo);
  }
}

void MostraPosizione(QComboBox* c, int posizione) {
  // An empty combo reports -1, so a page read and shown again before its lists are filled passes
  // through here without a change.
  if (c->currentIndex() != posizione) c->setCurrentIndex(posizione);
}

// The fields are copied as raw text and nothing is parsed here, so a half-typed number survives
// reading and showing the page.
StatoPaginaMaglia LeggiPaginaMaglia(const ControlliPagineAnalisi& k) {
  StatoPaginaMaglia s;
  for (int i : {kCampoNumX, kCampoNumY, kCampoXMin, kCampoYMin, kCampoXMax, kCampoYMax})
    s.TxtMagliaC[static_cast<std::size_t>(i)] =
        S(k.TxtMagliaC[static_cast<std::size_t>(i)]->text());
  s.ChKQuotaMaglia = k.ChKQuotaMaglia->isChecked();
  s.ChKQuotaFs = k.ChKQuotaFs->isChecked();
  s.ColorPickerMaglia = k.ColorPickerMaglia->ColoreScelto();
  return s;
}

// The counterpart of LeggiPaginaMaglia: a field added to the state has to be handled in both, or
// its value is lost on the way.
void MostraPaginaMaglia(ControlliPagineAnalisi& k, const StatoPaginaMaglia& s) {
  for (int i : {kCampoNumX, kCampoNumY, kCampoXMin, kCampoYMin, kCampoXMax, kCampoYMax})
    k.TxtMagliaC[static_cast<std::size_t>(i)]->setText(
        Q(s.TxtMagliaC[static_cast<std::size_t>(i)]));
  k.ChKQuotaMaglia->setChecked(s.ChKQuotaMaglia);
  k.ChKQuotaFs->setChecked(s.ChKQuotaFs);
  k.ColorPickerMaglia->ImpostaColore(s.ColorPickerMaglia);
}

StatoPaginaOpzioni LeggiPaginaOpzioni(const ControlliPagineAnalisi& k) {
  StatoPaginaOpzioni s;
  // The four combos of this kind are kept by position, so the order in which Riempi lists their
  // entries is part of the value's meaning.
  s.CmbOpzioniAnalisiD = k.CmbOpzioniAnalisiD->currentIndex();
  s.CmbOpzioniAnalisiFalda = k.CmbOpzioniAnalisiFalda->currentIndex();
  s.CmbOpzioniAnalisiFunzMp = k.CmbOpzioniAnalisiFunzMp->currentIndex();
  s.CmbOpzioniAnalisiDEM = k.CmbOpzioniAnalisiDEM->currentIndex();
  s.ChkOpzAEsc = k.ChkOpzAEsc->isChecked();
  s.LblOpzAEseg = S(k.LblOpzAEseg->text());
  s.TextE = S(k.TextE->text());
  // This combo is editable, so its text is read instead of its index; a typed value need not match
  // an entry.
  s.CmbJanbu = S(k.CmbJanbu->currentText());
  s.Chkrid = k.Chkrid->isChecked();
  s.ChkridFacce = k.ChkridFacce->isChecked();
  s.FlatEditDemMaxNumIteration = S(k.FlatEditDemMaxNumIteration->text());
  s.FlatEditDemToll = S(k.FlatEditDemToll->text());
  return s;
}

void MostraPaginaOpzioni(ControlliPagineAnalisi& k, const StatoPaginaOpzioni& s) {
  // This caption is part of the state because the fill is given the length unit along with its
  // text.
  k.LblOpzAEseg->setText(Q(s.LblOpzAEseg));
  MostraPosizione(k.CmbOpzioniAnalisiD, s.CmbOpzioniAnalisiD);
  MostraPosizione(k.CmbOpzioniAnalisiFalda, s.CmbOpzioniAnalisiFalda);
  MostraPosizione(k.CmbOpzioniAnalisiFunzMp, s.CmbOpzioniAnalisiFunzMp);
  MostraPosizione(k.CmbOpzioniAnalisiDEM, s.CmbOpzioniAnalisiDEM);
  k.ChkOpzAEsc->setChecked(s.ChkOpzAEsc);
  k.TextE->setText(Q(s.TextE));
  // A value outside the list is shown as it stands: 1.15 appears in the edit field while the
  // entries stay 1, 1.1 and 1.2.
  k.CmbJanbu->setEditText(Q(s.CmbJanbu));
  k.Chkrid->setChecked(s.Chkrid);
  k.ChkridFacce->setChecked(s.ChkridFacce);
  k.FlatEditDemMaxNumIteration->setText(Q(s.FlatEditDemMaxNumIteration));
  k.FlatEditDemToll->setText(Q(s.FlatEditDemToll));
}

void CostruisciPaginaMaglia(ControlliPagineAnalisi& k, QWidget* pagina) {
  auto* strato = new QVBoxLayout(pagina);
  strato->setContentsMargins(4, 4, 4, 4);
  k.FrameMaglia = Controllo<QGroupBox>(pagina, "FrameMaglia", 451);
  auto* campi = Modulo(k.FrameMaglia);
  // Each row pairs a field's index with the text id of its label; the order here is the order on
  // the page.
  const struct {
    int indice;
    int idEtichetta;
  } righe[] = {{kCampoNumX, 447}, {kCampoNumY, 448}, {kCampoXMin, 452},
               {kCampoYMin, 453}, {kCampoXMax, 454}, {kCampoYMax, 455}};
  for (const auto& r : righe) {
    auto* e = new QLineEdit(k.FrameMaglia);
    e->setObjectName(QStringLiteral("TxtMagliaC_%1").arg(r.indice));
    // The same index picks the array slot and ends the object name, so index 3 would give
    // TxtMagliaC_3. All six slots must be set, because reading the page dereferences each of them.
    k.TxtMagliaC[static_cast<std::size_t>(r.indice)] = e;
    campi->addRow(Etichetta(k.FrameMaglia, r.idEtichetta), e);
  }
  strato->addWidget(k.FrameMaglia);
  strato->addWidget(Casella(pagina, k.ChKQuotaMaglia, "ChKQuotaMaglia", 434));
  strato->addWidget(Casella(pagina, k.ChKQuotaFs, "ChKQuotaFs", 296));
  auto* colore = new QHBoxLayout;
  k.ColorPickerMaglia = new PulsanteColore(pagina);
  k.ColorPickerMaglia->setObjectName("ColorPickerMaglia");
  colore->addWidget(Etichetta(pagina, 907), 1);
  colore->addWidget(k.ColorPickerMaglia);
  strato->addLayout(colore);
  k.CmdOkMaglia = Controllo<QPushButton>(pagina, "CmdOkMaglia", kIdApplica);
  strato->addWidget(k.CmdOkMaglia);
  // The stretch takes up the spare height, keeping the controls together at the top.
  strato->addStretch(1);
}

// Builds the page group by group and stores the controls that are read or written later in k; the
// group boxes stay local, since their parent owns them.
void CostruisciPaginaOpzioni(ControlliPagineAnalisi& k, QWidget* pagina) {
  auto* strato = new QVBoxLayout(pagina);
  strato->setContentsMargins(4, 4, 4, 4);

  auto* condizioni = Controllo<QGroupBox>(pagina, "Frame16", kIdFrameCondizioni);
  auto* c = new QVBoxLayout(condizioni);
  k.CmbOpzioniAnalisiD = Controllo<QComboBox>(condizioni, "CmbOpzioniAnalisiD");
  k.CmbOpzioniAnalisiFalda = Controllo<QComboBox>(condizioni, "CmbOpzioniAnalisiFalda");
  c->addWidget(k.CmbOpzioniAnalisiD);
  c->addWidget(k.CmbOpzioniAnalisiFalda);
  strato->addWidget(condizioni);

  auto* superfici = Controllo<QGroupBox>(pagina, "FrameSuperfici", 783);
  auto* s = Modulo(superfici);
  // A row given as one widget spans both columns of the form, which leaves the wrapped caption the
  // full width.
  s->addRow(Casella(superfici, k.ChkOpzAEsc, "ChkOpzAEsc", 784));
  k.LblOpzAEseg = Etichetta(superfici, 785);
  k.LblOpzAEseg->setObjectName("LblOpzAEseg");
  k.TextE = Controllo<QLineEdit>(superfici, "TextE");
  s->addRow(k.LblOpzAEseg, k.TextE);
  strato->addWidget(superfici);

  auto* metodi = Controllo<QGroupBox>(pagina, "GroupBox1", kIdFrameMetodi);
  auto* m = Modulo(metodi);
  k.CmbJanbu = Controllo<QComboBox>(metodi, "CmbJanbu");
  k.CmbJanbu->setEditable(true);
  // Without this policy, pressing Enter on a typed value would add it to the list.
  k.CmbJanbu->setInsertPolicy(QComboBox::NoInsert);
  k.CmbJanbu->addItems({"1", "1.1", "1.2"});
  m->addRow(Etichetta(metodi, 982), k.CmbJanbu);
  k.CmbOpzioniAnalisiFunzMp = Controllo<QComboBox>(metodi, "CmbOpzioniAnalisiFunzMp");
  auto* label12 = Etichetta(metodi, kIdFunzioneMP);
  label12->setObjectName("Label12");
  m->addRow(label12, k.CmbOpzioniAnalisiFunzMp);
  strato->addWidget(metodi);

  auto* dem = Controllo<QGroupBox>(pagina, "Frame12", kIdFrameDEM);
  auto* d = Modulo(dem);
  d->addRow(Casella(dem, k.Chkrid, "Chkrid", 1045));
  d->addRow(Casella(dem, k.ChkridFacce, "ChkridFacce", 30973));
  k.FlatEditDemMaxNumIteration = Controllo<QLineEdit>(dem, "FlatEditDemMaxNumIteration");
  d->addRow(Etichetta(dem, 30971), k.FlatEditDemMaxNumIteration);
  k.FlatEditDemToll = Controllo<QLineEdit>(dem, "FlatEditDemToll");
  d->addRow(Etichetta(dem, 30972), k.FlatEditDemToll);
  // Saved with the project and shown again, but nothing reads it: kept out of sight.
  auto* etichettaDEM = Etichetta(dem, 1055);
  k.CmbOpzioniAnalisiDEM = Controllo<QComboBox>(dem, "CmbOpzioniAnalisiDEM");
  etichettaDEM->hide();
  // The hidden combo still has to exist: reading, showing and filling the page all dereference it,
  // and its position travels with the rest of the state.
  k.CmbOpzioniAnalisiDEM->hide();
  strato->addWidget(dem);

  k.CmdApplicaOpzioniAnalisi =
      Controllo<QPushButton>(pagina, "CmdApplicaOpzioniAnalisi", kIdApplica);
  strato->addWidget(k.CmdApplicaOpzioniAnalisi);
  strato->addStretch(1);
}

}  // namespace

PulsanteColore::PulsanteColore(QWidget* parent) : QPushButton(parent) {
  // The icon size comes first because ImpostaColore makes its pixmap in that size.
  setIconSize(QSize(28, 12));
  ImpostaColore(0);
  connect(this, &QPushButton::clicked, this, [this] { Scegli(); });
}

void PulsanteColore::ImpostaColore(Colore c) {
  // Only the low 24 bits are kept, so 0x01FF8000 is stored as 0xFF8000 and ColoreScelto deals with
  // colour components alone.
  colore_ = c & 0xFFFFFF;
  QPixmap pm(iconSize());
  pm.fill(DaColore(colore_));
  QPainter dc(&pm);
  dc.setPen(Qt::darkGray);
  // A one-pixel pen draws one pixel past the rectangle's width and height. Shrinking 28 by 12 to
  // 27 by 11 keeps the right and bottom edges inside the pixmap.
  dc.drawRect(pm.rect().adjusted(0, 0, -1, -1));
  // Painting must be finished before the pixmap is copied into the icon.
  dc.end();
  setIcon(QIcon(pm));
}

void PulsanteColore::Scegli() {
  const QColor scelto = QColorDialog::getColor(DaColore(colore_), this);
  // Cancelling the dialog returns an invalid colour, and the present one then stays.
  if (scelto.isValid()) ImpostaColore(RGB(scelto.red(), scelto.green(), scelto.blue()));
}

// Meant to run once, with the tabs already in place. A second call would build the controls again
// on the same pages.
void FRM_Disegno::InstallaPagineAnalisi() {
  ControlliAnalisi = new ControlliPagineAnalisi(this);
  ControlliPagineAnalisi& k = *ControlliAnalisi;
  Pict_Maglia = TabControl->widget(kSchedaMaglia);
  Pict_OpzioniAnalisi = TabControl->widget(kSchedaOpzioni);
  CostruisciPaginaMaglia(k, Pict_Maglia);
  CostruisciPaginaOpzioni(k, Pict_OpzioniAnalisi);

  RiempiPagina[kSchedaMaglia] = [this] { Load_Maglia_Centri(); };
  RiempiPagina[kSchedaOpzioni] = [this] { Load_Opzioni_Analisi(); };
  connect(k.CmdOkMaglia, &QPushButton::clicked, this, [this] { CmdOkMaglia_Click(); });
  connect(k.CmdApplicaOpzioniAnalisi, &QPushButton::clicked, this,
          [this] { CmdApplicaOpzioniAnalisi_Click(); });

  // Puts new grid bounds into the page's fields. The whole page is read first, so that the other
  // values on it go through the state and back rather than being reset.
  ScriviBordiMaglia = [this](float xMin, float yMin, float xMax, float yMax) {
    StatoPaginaMaglia s = LeggiPaginaMaglia(*ControlliAnalisi);
    ScriviBordiPagina(s, xMin, yMin, xMax, yMax, SeparatoreDecimaleUtente());
    MostraPaginaMaglia(*ControlliAnalisi, s);
  };

  // Captions and lists are set once, at the editor's load, after the project defaults are set; the
  // other pages' lists keep their own step.
  auto altre = std::move(Agganci.CombiPagine);
  // The earlier hook is kept in the closure and runs first, so the installers of other pages can
  // chain their steps in the same way.
  Agganci.CombiPagine = [this, altre] {
    if (altre) altre();
    Didascalie(Pict_Maglia);
    Didascalie(Pict_OpzioniAnalisi);
    ControlliPagineAnalisi& c = *ControlliAnalisi;
    Riempi(c.CmbOpzioniAnalisiD, {1024, 1025});
    Riempi(c.CmbOpzioniAnalisiFalda, {960, 961});
    Riempi(c.CmbOpzioniAnalisiFunzMp, {985, 986, 987});
    Riempi(c.CmbOpzioniAnalisiDEM, {1046, 1047});
    const int16_t funzione = progetto().ModelloSezione.FunzioneInterconcioMP;
    // The lists were just refilled, so the project's choice is selected again. A value out of
    // range, such as -1, is ignored and the first entry stays selected.
    if (funzione >= 0 && funzione < kVociFunzioneMP)
      c.CmbOpzioniAnalisiFunzMp->setCurrentIndex(funzione);
  };
}

void FRM_Disegno::Load_Maglia_Centri() {
  // The fill starts from what the controls show now, so anything it leaves alone is shown again
  // unchanged.
  StatoPaginaMaglia s = LeggiPaginaMaglia(*ControlliAnalisi);
  RiempiPaginaMaglia(s, progetto(), preferenze().Visualizzazione, SeparatoreDecimaleUtente());
  MostraPaginaMaglia(*ControlliAnalisi, s);
}

void FRM_Disegno::CmdOkMaglia_Click() {
  int campo = 0;
  // On failure, campo receives the index of the field concerned, which selects both the label in
  // the message and the edit field to focus.
  const EsitoMaglia esito = ApplicaPaginaMaglia(LeggiPaginaMaglia(*ControlliAnalisi), progetto(),
                                                preferenze().Visualizzazione, &campo);
  if (esito != EsitoMaglia::Applicata) {
    // The message names the field at fault and the focus goes there.
    MostraMessaggio(TestoLingua(IdEtichettaCampoMaglia(campo), "") + ": " +
                    TestoLingua(IdMessaggioMaglia(esito), MessaggioMaglia(esito)));
    // The index is checked against the array before use, so a value outside it still gives the
    // message but moves no focus.
    if (campo >= 0 && campo < static_cast<int>(ControlliAnalisi->TxtMagliaC.size()))
      if (QLineEdit* e = ControlliAnalisi->TxtMagliaC[static_cast<std::size_t>(campo)])
        e->setFocus();
    return;
  }
  // A refused page has returned by now, so it leaves no undo state and causes no redraw.
  SalvaStatoAnnulla();
  Canvas_Paint_redraw();
}

void FRM_Disegno::Load_Opzioni_Analisi() {
  StatoPaginaOpzioni s = LeggiPaginaOpzioni(*ControlliAnalisi);
  // The caption text and the unit label are fetched at each fill, so a change of language or unit
  // reaches the page when its tab is next selected.
  RiempiPaginaOpzioni(s, progetto(), TestoLingua(785, ""), EtichettaLunghezze(),
                      SeparatoreDecimaleUtente());
  MostraPaginaOpzioni(*ControlliAnalisi, s);
}

void FRM_Disegno::CmdApplicaOpzioniAnalisi_Click() {
  // A true result only brings up a notice about the minimum width. It does not end the method, and
  // the undo state is saved in both cases.
  if (ApplicaPaginaOpzioni(LeggiPaginaOpzioni(*ControlliAnalisi), progetto(),
                           SeparatoreDecimaleUtente()))
    MostraMessaggio(TestoLingua(kIdTestoLarghezzaMinima, ""));
  SalvaStatoAnnulla();
}

}  // namespace vardo

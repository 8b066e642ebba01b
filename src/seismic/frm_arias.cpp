/*
 * Shows, measures and replaces the accelerogram of a project. The window works on copia_, a copy
 * of the project's record: a file that is read puts new samples into the copy, and the table model
 * and the plot take copies of their own from there. The measures are computed from copia_ but stay
 * in the text fields until Ok reads the fields back, compares the copy with the project's record
 * and stores it if they differ. Samples are numbered from 1 in the record, so element 0 of both
 * vectors is skipped wherever they are shown.
 */
#include "seismic/frm_arias.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/dialoghi_file.h"
#include "platform/guida.h"
#include "platform/utilita_qt.h"
#include "seismic/accelerogramma.h"

namespace vardo {
namespace {

// Limits the rows of the table, not the data: with 6000 samples the table lists the first 4999,
// while the plot and the calculations still get all 6000.
constexpr int kRigheElenco = 4999;
constexpr int kTestoNessunCampione = 98802;
constexpr int kTestoLetturaInterrotta = 98803;

// One caption in both languages. The id links it to the "Tag" property of a widget or to the
// number at the start of a tab's text.
struct Didascalia {
  int id;
  const char* it;
  const char* en;
};
// LRB returns the first entry with a matching id, so ids must stay unique. A tagged label, button
// or group box whose id is absent here ends up with an empty text.
constexpr Didascalia kDidascalie[] = {
    {30906, "Intensità di Arias", "Arias Intensity"},
    {30907, "Intensità degli incroci con l'asse dei tempi accelerogramma",
     "Intensity of the intersections with the axis of the accelerogram rates"},
    {30908, "Durata accelerogramma Trifunac e Brady (1975)",
     "Duration of Trifunac's accelerogram (1975)"},
    {30913, "Lettura Accelerogramma", "Reading Accelerogram"},
    {30914, "Fattore conversione tempi", "Time conversion factor"},
    {30915, "Fattore conversione accelerazioni", "Acceleration conversion factor"},
    {30916, "Separatore utilizzato nel file", "Separator used in the file"},
    {30917, "Accelerogramma", "Accelerogram"},
    {30918, "Parametri", "Parameters"},
    {30919, "Nome accelerogramma", "Accelerogram name"},
    {30920, "Accelerogramma", "Accelerograms"},
    {30921, "Velocità massima dell'accelerogramma", "Peak ground velocity"},
    {30922, "Annulla", "Cancel"},
    {30923, "Apri", "Open"},
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A caption of the built-in table, carried by the widget's "Tag" like the other windows' ids.
template <class W>
W* ConId(W* w, int id) {
  // Widgets can be created without a text because CaricaLingua finds this property later and sets
  // the caption. A widget without the property reads as id 0 and is left alone.
  w->setProperty("Tag", id);
  return w;
}

float Numero(const QLineEdit* campo) {
  // The parsed value is narrowed to float, the type of the samples and of the calculators'
  // results, so a typed number can be compared with a stored one at the same precision.
  return static_cast<float>(ValoreNumerico(campo->text().toStdString()));
}

}  // namespace

std::string LRB(int id, int colonna) {
  // A colonna other than 0 selects English, so a caller has to pass 0 explicitly to get Italian.
  for (const Didascalia& d : kDidascalie)
    if (d.id == id) return colonna == 0 ? d.it : d.en;
  return {};
}

// The samples as a read-only table: "#", "t [s]", "a [m/s²]", at most 4999 rows.
class ModelloCampioni : public QAbstractTableModel {
 public:
  explicit ModelloCampioni(QObject* parent) : QAbstractTableModel(parent) {}
  // Takes copies of the samples, so later changes to the record do not show until this is called
  // again. The reset pair tells the view to drop its old rows and ask for the new count.
  void Imposta(const RecordDatiAccelerogramma& r, char separatore) {
    beginResetModel();
    t_ = r.TempiCampioni;
    a_ = r.AccelerazioniCampioni;
    // With element 0 unused, a vector of 101 elements holds 100 samples. The smallest of the three
    // counts wins, so a record with NumeroCampioni 120 and vectors of 101 and 91 elements gives 90
    // rows. An empty vector would give -1, which the outer max turns into 0; the casts to int come
    // before the subtraction because an unsigned size would wrap around instead.
    const int n = std::max(0, std::min<int>({r.NumeroCampioni, static_cast<int>(t_.size()) - 1,
                                             static_cast<int>(a_.size()) - 1}));
    righe_ = std::min(n, kRigheElenco);
    separatore_ = separatore;
    endResetModel();
  }
  int rowCount(const QModelIndex& = {}) const override { return righe_; }
  int columnCount(const QModelIndex& = {}) const override { return 3; }
  QVariant data(const QModelIndex& i, int ruolo) const override {
    if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (ruolo != Qt::DisplayRole) return {};
    // Row 0 shows sample 1, hence the shift by one. The index stays inside the vectors because
    // Imposta bounded righe_ by their sizes.
    const std::size_t k = static_cast<std::size_t>(i.row()) + 1;
    if (i.column() == 0) return QString::number(i.row() + 1);
    return Q(FormatoNumero(i.column() == 1 ? t_[k] : a_[k], "0.000", separatore_));
  }
  QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override {
    if (o != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
    // Indexed by section, so the array needs as many titles as columnCount reports. The line
    // breaks in the titles are why the window gives the header a height of two text lines.
    static const char* const titoli[] = {"#", "t\n[s]", "a\n[m/s²]"};
    return QString::fromUtf8(titoli[sezione]);
  }

 private:
  std::vector<float> t_, a_;
  int righe_ = 0;
  char separatore_ = '.';
};

GraficoAccelerogramma::GraficoAccelerogramma(QWidget* parent) : QWidget(parent) {
  // Qt fills the background from the palette before paintEvent, which draws nothing but the axis
  // and the curve.
  setAutoFillBackground(true);
  setMinimumSize(420, 180);
}

void GraficoAccelerogramma::Disegna(const RecordDatiAccelerogramma& r, float& k) {
  // Written as a negated comparison so that a NaN is replaced too, not just zero and negative
  // factors. The replacement goes back to the caller through the reference.
  if (!(k > 0.0f)) k = 1.0f;
  const int n =
      std::max(0, std::min<int>({r.NumeroCampioni, static_cast<int>(r.TempiCampioni.size()) - 1,
                                 static_cast<int>(r.AccelerazioniCampioni.size()) - 1}));
  if (n == 0) return;  // no sample: the plot stays as it was
  // Drops the unused element 0: with n = 3 the record's elements 1 to 3 become 0 to 2 here. From
  // this point the plot counts from 0, unlike the record.
  t_.assign(r.TempiCampioni.begin() + 1, r.TempiCampioni.begin() + 1 + n);
  a_.assign(r.AccelerazioniCampioni.begin() + 1, r.AccelerazioniCampioni.begin() + 1 + n);
  k_ = k;
  // Schedules a repaint; paintEvent then works from the widget's own copies and does not need the
  // record any more.
  update();
}

void GraficoAccelerogramma::paintEvent(QPaintEvent*) {
  if (t_.empty()) return;
  // The largest |k a| sets the scale, so a larger negative peak is drawn whole; positive
  // accelerations above the axis.
  float m = 0.0f;
  for (float a : a_) m = std::max(m, std::fabs(k_ * a));
  const float tn = t_.back();
  // Both values are divisors below. A record of zero accelerations, or one whose last time is 0,
  // leaves the plot blank.
  if (m == 0.0f || tn == 0.0f) return;
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing, true);
  // The last time falls on the right edge and time 0 on the left edge, whatever the first sample's
  // time is. At a width of 420 pixels and a last time of 21 s, one second takes 20 pixels.
  const double sx = width() / static_cast<double>(tn);
  // Half the height belongs to the largest amplitude. With a height of 180 and m = 3, one unit
  // takes 30 pixels, so a scaled value of -3 lands at 90 + 90 = 180, the lower edge.
  const double sy = (height() / 2.0) / m;
  const auto punto = [&](float t, float a) {
    // The amplitude is subtracted because y grows downwards in widget coordinates.
    return QPointF(t * sx, height() / 2.0 - k_ * a * sy);
  };
  g.setPen(QPen(QColor(255, 0, 0), 1));
  g.drawLine(punto(t_.front(), 0), punto(tn, 0));
  QPainterPath curva(punto(t_[0], a_[0]));
  for (std::size_t i = 1; i < t_.size(); ++i) curva.lineTo(punto(t_[i], a_[i]));
  g.setPen(QPen(QColor(0, 0, 255), 1));
  g.drawPath(curva);
}

// The project's record is copied here and stays untouched until PushOk_Click, so closing in
// another way discards what was read or typed.
FRM_ARIAS::FRM_ARIAS(Progetto& p, QWidget* parent)
    : QDialog(parent), p_(p), copia_(p.DatiAccelerogramma) {
  setObjectName("FRM_ARIAS");
  // Set before any number is formatted: the table and the fields below all write their values with
  // this separator.
  separatore_ = SeparatoreDecimaleUtente();
  ConId(this, 30920);
  auto* strato = new QVBoxLayout(this);

  Frame1 = ConId(new QGroupBox(this), 30913);
  auto* riga = new QHBoxLayout(Frame1);
  auto* campi = new QGridLayout;
  // The label gets an id but no text; CaricaLingua supplies it once the window is built.
  const auto etichetta = [&](int id, int r) {
    auto* l = ConId(new QLabel(Frame1), id);
    campi->addWidget(l, r, 0);
  };
  etichetta(30919, 0);
  TbNomeAccelerogramma = new QLineEdit(Frame1);
  campi->addWidget(TbNomeAccelerogramma, 0, 1);
  etichetta(30914, 1);
  txt_FattoreConversioneTempi = new QLineEdit(Frame1);
  campi->addWidget(txt_FattoreConversioneTempi, 1, 1);
  etichetta(30915, 2);
  txt_FattoreConversioneAccelerazioni = new QLineEdit(Frame1);
  campi->addWidget(txt_FattoreConversioneAccelerazioni, 2, 1);
  etichetta(30916, 3);
  cmb_SeparatoreFile = new QComboBox(Frame1);
  // Editable, so a separator outside the list can be typed. The file is read with the text shown
  // here, while the record keeps an index into the list.
  cmb_SeparatoreFile->setEditable(true);
  campi->addWidget(cmb_SeparatoreFile, 3, 1);
  cmd_LetturaAccelerogramma = ConId(new QPushButton(Frame1), 30923);
  // A QDialog passes the Enter key to an auto-default button, so without this Enter in a field
  // could open the file dialog.
  cmd_LetturaAccelerogramma->setAutoDefault(false);
  campi->addWidget(cmd_LetturaAccelerogramma, 4, 1, Qt::AlignRight);
  campi->setRowStretch(5, 1);
  riga->addLayout(campi, 1);
  FgImportazioneAccelerogramma = new QTableView(Frame1);
  modello_ = new ModelloCampioni(this);
  FgImportazioneAccelerogramma->setModel(modello_);
  FgImportazioneAccelerogramma->verticalHeader()->hide();
  FgImportazioneAccelerogramma->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FgImportazioneAccelerogramma->horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() +
                                                                     6);
  FgImportazioneAccelerogramma->setColumnWidth(0, 56);
  FgImportazioneAccelerogramma->setColumnWidth(1, 80);
  FgImportazioneAccelerogramma->setColumnWidth(2, 80);
  FgImportazioneAccelerogramma->setFixedSize(240, 190);
  riga->addWidget(FgImportazioneAccelerogramma);
  strato->addWidget(Frame1);

  TabControl1 = new QTabWidget(this);
  auto* pagina0 = new QWidget(TabControl1);
  auto* p0 = new QGridLayout(pagina0);
  Picture1 = new GraficoAccelerogramma(pagina0);
  p0->addWidget(Picture1, 1, 0, 1, 3);
  p0->addWidget(new QLabel("a/t", pagina0), 0, 1, Qt::AlignRight);
  txt_ScalaAsuT = new QLineEdit("1.00", pagina0);
  txt_ScalaAsuT->setFixedWidth(60);
  p0->addWidget(txt_ScalaAsuT, 0, 2);
  p0->setColumnStretch(0, 1);
  // A tab is not a widget of its own that could carry a "Tag", so its id travels as the leading
  // number of its text until CaricaLingua replaces it.
  TabControl1->addTab(pagina0, "30917 Accelerogramma");
  auto* pagina1 = new QWidget(TabControl1);
  auto* p1 = new QGridLayout(pagina1);
  // Describes one line of the measures page. campo points to the member pointer itself, which lets
  // the loop create the field and store it in the right member.
  struct Misura {
    int id;
    const char* simbolo;
    QLineEdit** campo;
    const char* unita;
  };
  const Misura misure[] = {
      {30906, "Ia", &txt_IntensitaArias, "[m/s]"},
      {30907, "n<sub>0</sub>", &txt_IntensitaIncrociAsseTempi, "[1/s]"},
      {30908, "TD", &txt_DurataTrifunac, "[s]"},
      {30921, "Vmax", &Text_Vmax, "[m/s]"},
  };
  int r = 0;
  for (const Misura& m : misure) {
    p1->addWidget(ConId(new QLabel(pagina1), m.id), r, 0);
    auto* simbolo = new QLabel(QString::fromUtf8(m.simbolo), pagina1);
    simbolo->setTextFormat(Qt::RichText);
    p1->addWidget(simbolo, r, 1, Qt::AlignRight);
    *m.campo = new QLineEdit(pagina1);
    (*m.campo)->setFixedWidth(110);
    p1->addWidget(*m.campo, r, 2);
    p1->addWidget(new QLabel(m.unita, pagina1), r, 3);
    ++r;
  }
  // The object name has an accented letter that the member's name lacks; a search by object name
  // must use the accented form.
  txt_IntensitaIncrociAsseTempi->setObjectName(QString::fromUtf8("txt_IntensitàIncrociAsseTempi"));
  p1->setRowStretch(r, 1);
  p1->setColumnStretch(0, 1);
  TabControl1->addTab(pagina1, "30918 Parametri");
  strato->addWidget(TabControl1, 1);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  PushOk = new QPushButton("&Ok", this);
  PushAnnulla = ConId(new QPushButton(this), 30922);
  pulsanti->addWidget(PushOk);
  pulsanti->addWidget(PushAnnulla);
  strato->addLayout(pulsanti);

  connect(cmd_LetturaAccelerogramma, &QPushButton::clicked, this,
          [this] { cmd_LetturaAccelerogramma_Click(); });
  // Opening the second page recomputes the measures from copia_, which also overwrites values
  // typed there before.
  connect(TabControl1, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) cmd_Calcolo_Click();
  });
  connect(txt_ScalaAsuT, &QLineEdit::returnPressed, this, [this] { Ridisegna(); });
  connect(PushOk, &QPushButton::clicked, this, [this] { PushOk_Click(); });
  connect(PushAnnulla, &QPushButton::clicked, this, [this] { PushAnnulla_Click(); });

  // Opening: captions, separators, list, stored measures, factors and separator, plot.
  CaricaLingua();
  // The list has to be filled before the stored index is selected further down, because a combo
  // box without entries cannot take it.
  CaricaSeparatori();
  RiempiTabellaCampioni();
  txt_IntensitaArias->setText(Q(TestoSingoloRegionale(copia_.IntensitaArias, separatore_)));
  txt_IntensitaIncrociAsseTempi->setText(
      Q(TestoSingoloRegionale(copia_.IntensitaIncroci, separatore_)));
  txt_DurataTrifunac->setText(Q(TestoSingoloRegionale(copia_.DurataTrifunac, separatore_)));
  Text_Vmax->setText(Q(TestoSingoloRegionale(copia_.VelocitaMassima, separatore_)));
  // The defaults go into the copy, so a record with a factor of 0 opens with 1, and Ok then stores
  // the 1 as a change.
  if (!(copia_.FattoreConversioneTempi > 0.0f)) copia_.FattoreConversioneTempi = 1.0f;
  if (!(copia_.FattoreConversioneAccelerazioni > 0.0f))
    copia_.FattoreConversioneAccelerazioni = 1.0f;
  // An index outside 0 to 4 falls back to the first entry. This covers the -1 that Ok stores when
  // the typed separator is not in the list.
  if (copia_.IndiceSeparatore < 0 || copia_.IndiceSeparatore > 4) copia_.IndiceSeparatore = 0;
  TbNomeAccelerogramma->setText(Q(copia_.NomeAccelerogramma));
  txt_FattoreConversioneTempi->setText(
      Q(TestoSingoloRegionale(copia_.FattoreConversioneTempi, separatore_)));
  txt_FattoreConversioneAccelerazioni->setText(
      Q(TestoSingoloRegionale(copia_.FattoreConversioneAccelerazioni, separatore_)));
  cmb_SeparatoreFile->setCurrentIndex(copia_.IndiceSeparatore);
  if (copia_.NumeroCampioni > 0) Ridisegna();
  TabControl1->setCurrentIndex(0);
  resize(720, 560);
  ImpostaGuidaF1(this, kGuidaSismica);
}

void FRM_ARIAS::CaricaLingua() {
  const QString codice =
      QString::fromStdString(CodiceLinguaImpostato(archivioImpostazioni())).toUpper();
  // An absent setting leaves the program's language as it is.
  if (!codice.isEmpty()) ImpostaCodiceLingua(codice.toStdString());
  // Languages other than Italian get the English column, since the built-in table has just these
  // two.
  const int colonna = QString::fromStdString(CodiceLingua()).toUpper() == "IT" ? 0 : 1;
  // The search goes through all nested children but leaves out the window itself, which is why its
  // title is set separately at the end.
  for (QWidget* w : findChildren<QWidget*>()) {
    const int id = w->property("Tag").toInt();
    if (id <= 0) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(Q(LRB(id, colonna)));
    if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(Q(LRB(id, colonna)));
    if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(Q(LRB(id, colonna)));
  }
  // The caption replaces the whole tab text, number included, so the ids can be read from the tabs
  // on the first call alone.
  for (int i = 0; i < TabControl1->count(); ++i)
    TabControl1->setTabText(i,
                            Q(LRB(IdDaEtichetta(TabControl1->tabText(i).toStdString()), colonna)));
  TabControl1->setCurrentIndex(0);
  setWindowTitle(Q(LRB(30920, colonna)));
}

void FRM_ARIAS::CaricaSeparatori() {
  cmb_SeparatoreFile->clear();
  // The record stores the position in this list, so another order of entries would change what an
  // already stored index selects.
  for (const std::string& v : VociSeparatori()) cmb_SeparatoreFile->addItem(Q(v));
  cmb_SeparatoreFile->setCurrentIndex(0);
}

void FRM_ARIAS::RiempiTabellaCampioni() { modello_->Imposta(copia_, separatore_); }

void FRM_ARIAS::Ridisegna() {
  float k = Numero(txt_ScalaAsuT);
  Picture1->Disegna(copia_, k);
}

void FRM_ARIAS::VelocitaMassima() {
  // Without samples the field keeps its text, which may be the velocity loaded from the record.
  // Otherwise the acceleration is integrated over time from a start value of 0, and the result
  // goes to the field alone; Ok carries it into the record.
  if (copia_.NumeroCampioni <= 0) return;
  const std::vector<float> v =
      IntegraleCumulato(copia_.AccelerazioniCampioni, copia_.TempiCampioni, 0.0f);
  Text_Vmax->setText(Q(TestoSingoloRegionale(MassimoAssolutoArrotondato(v), separatore_)));
}

void FRM_ARIAS::cmd_LetturaAccelerogramma_Click() {
  RichiestaDialogoFile r;
  r.filtro = "Files (*.txt;*.csv)|*.txt;*.csv";
  r.cartella = QCoreApplication::applicationDirPath().toStdString();
  const std::string percorso = ApriFileDialogo(this, r);
  if (!percorso.empty()) {
    if (EsisteFile(percorso) != kVero) {
      MostraMessaggio("File inestistente!", TitoloProgramma(), TipoMessaggio::Avviso);
      return;
    }
    // Factors and separator are taken from the fields as they stand at the click. They do not have
    // to be confirmed with Ok first.
    float ft = Numero(txt_FattoreConversioneTempi),
          fa = Numero(txt_FattoreConversioneAccelerazioni);
    const LetturaAccelerogramma l = LeggiAccelerogramma(
        percorso, SeparatoreDaTesto(cmb_SeparatoreFile->currentText().toStdString()), ft, fa);
    // Returning before copia_ is touched keeps the old samples, plot and measures together.
    if (l.errore != 0) {
      MostraMessaggio(
          TestoLingua(kTestoNessunCampione,
                      "Nessun campione letto: nessuna riga del file contiene il separatore scelto. "
                      "L'accelerogramma non è cambiato."),
          {}, TipoMessaggio::Avviso);
      return;
    }
    // The count is stored in 16 bits, whose largest value is the 32767 named in the limit message
    // below.
    copia_.NumeroCampioni = static_cast<int16_t>(l.Campioni());
    copia_.TempiCampioni = l.tempi;
    copia_.AccelerazioniCampioni = l.accelerazioni;
    RiempiTabellaCampioni();
    // A reading that stopped early is still kept: the samples read so far are already in the copy,
    // and the message gives their number and the reason.
    if (l.fine != FineLettura::Completa) {
      const char* motivo = l.fine == FineLettura::Limite             ? "limite di 32767 campioni"
                           : l.fine == FineLettura::NumeroFuoriScala ? "numero fuori scala"
                                                                     : "errore di lettura";
      MostraMessaggio(TestoLingua(kTestoLetturaInterrotta, "Lettura interrotta: campioni letti") +
                          " " + std::to_string(l.Campioni()) + " (" + motivo + ").",
                      {}, TipoMessaggio::Avviso);
    }
  }
  // Also reached when the file dialog was cancelled; the plot and the peak velocity are then
  // renewed from the samples already held.
  Ridisegna();
  VelocitaMassima();
  // The measures follow the samples at once, so Ok cannot store the old record's beside them.
  if (!percorso.empty()) cmd_Calcolo_Click();
}

// Each result is written when its own calculation reports 0; otherwise the field keeps its earlier
// text. The record is not changed here.
void FRM_ARIAS::cmd_Calcolo_Click() {
  float ia = 0, nu0 = 0, td = 0, t5 = 0, t95 = 0;
  int16_t errore = 1;
  CalcolaIntensitaArias(copia_, ia, errore);
  if (errore == 0)
    txt_IntensitaArias->setText(Q(FormatoNumero(ia, "0.000000", separatore_)));
  else
    ia = 0;
  CalcolaIntensitaIncroci(copia_, nu0, errore);
  if (errore == 0)
    txt_IntensitaIncrociAsseTempi->setText(Q(FormatoNumero(nu0, "0.000000", separatore_)));
  // Needs the Arias intensity, so it must follow that calculation. After a failure there ia has
  // been set to 0, so no half-finished value is passed on.
  CalcolaDurataTrifunac(copia_, ia, td, t5, t95, errore);
  if (errore == 0) txt_DurataTrifunac->setText(Q(FormatoNumero(td, "0.000000", separatore_)));
}

// The samples are already in copia_; this adds what is held by the fields. Measures are read from
// their text, so they are stored with the decimals shown, and a value typed by hand is stored as
// typed.
void FRM_ARIAS::PushOk_Click() {
  copia_.NomeAccelerogramma = TbNomeAccelerogramma->text().trimmed().toStdString();
  copia_.FattoreConversioneTempi = Numero(txt_FattoreConversioneTempi);
  copia_.FattoreConversioneAccelerazioni = Numero(txt_FattoreConversioneAccelerazioni);
  copia_.IndiceSeparatore = static_cast<int16_t>(cmb_SeparatoreFile->findText(
      cmb_SeparatoreFile->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive));
  copia_.IntensitaArias = Numero(txt_IntensitaArias);
  copia_.IntensitaIncroci = Numero(txt_IntensitaIncrociAsseTempi);
  copia_.DurataTrifunac = Numero(txt_DurataTrifunac);
  copia_.VelocitaMassima = Numero(Text_Vmax);
  // Ok without a difference neither marks the project as modified nor adds an undo state. When
  // there is one, the undo state is saved after the project has received the new record.
  if (!(copia_ == p_.DatiAccelerogramma)) {
    p_.DatiAccelerogramma = copia_;
    p_.ProgettoModificato = kVero;
    SalvaStatoAnnulla();
  }
  accept();
}

void FRM_ARIAS::PushAnnulla_Click() { reject(); }

bool MostraAccelerogramma(QWidget* genitore) {
  // The window lives on the stack and its copy ends with it; what Ok wrote to the project is all
  // that remains.
  FRM_ARIAS f(progetto(), genitore);
  return f.exec() == QDialog::Accepted;
}

}  // namespace vardo

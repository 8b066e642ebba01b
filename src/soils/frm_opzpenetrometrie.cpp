/*
 * Fills a small modal dialog from five drawing settings in p_.ModelloSezione and writes them back
 * when it closes. The constructor builds the widgets and then calls Form_Load, which sets captions
 * and values. Applica makes the return trip; both closeEvent and done call it, and applicato_ lets
 * only the first call store. RegistraModificaStrati runs only if the record differs from its state
 * before storing.
 */
#include "soils/frm_opzpenetrometrie.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

// Used whenever the stored value is 0 or less.
constexpr float kLarghezzaPredefinita = 0.6f;
constexpr float kDimensionePredefinita = 6.0f;

// The function lives in a local static, so it is created on first use and shared by all windows of
// this class. While it is empty, Mostra falls back to the modal loop.
std::function<void(FRM_OPZPENETROMETRIE&)>& MostraFinestra() {
  static std::function<void(FRM_OPZPENETROMETRIE&)> f;
  return f;
}

void Id(QObject* o, int id) { o->setProperty(kProprietaIdTesto, id); }

}  // namespace

void FRM_OPZPENETROMETRIE::ImpostaMostra(std::function<void(FRM_OPZPENETROMETRIE&)> mostra) {
  MostraFinestra() = std::move(mostra);
}

void FRM_OPZPENETROMETRIE::Mostra(FRM_OPZPENETROMETRIE& finestra) {
  if (MostraFinestra())
    MostraFinestra()(finestra);
  else
    finestra.exec();
}

FRM_OPZPENETROMETRIE::FRM_OPZPENETROMETRIE(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  Label4_panel = new QGroupBox(this);
  auto* campi = new QFormLayout;
  // Index 0 is skipped and stays null, so a loop over these arrays must start at 1.
  for (int i = 1; i <= 2; ++i) {
    Text1[static_cast<std::size_t>(i)] = new QLineEdit(Label4_panel);
    Label1[static_cast<std::size_t>(i)] = new QLabel(Label4_panel);
    campi->addRow(Label1[static_cast<std::size_t>(i)], Text1[static_cast<std::size_t>(i)]);
  }
  Check1 = new QCheckBox(Label4_panel);
  Check2 = new QCheckBox(Label4_panel);
  Check3 = new QCheckBox(Label4_panel);
  auto* gruppo = new QVBoxLayout(Label4_panel);
  gruppo->addLayout(campi);
  gruppo->addWidget(Check1);
  gruppo->addWidget(Check2);
  gruppo->addWidget(Check3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label4_panel);
  // Form_Load dereferences the widgets and sizes the window from its layout, so it must come after
  // both are built.
  Form_Load();
  ImpostaGuidaF1(this, kGuidaEditor);
}

void FRM_OPZPENETROMETRIE::Form_Load() {
  p_.ProgettoModificato = kVero;
  const struct {
    QObject* o;
    int id;
    const char* testo;
  } testi[] = {
      {this, 1101, "Opzioni grafici sondaggi"},
      {Label1[1], 1103, "Larghezza colonna stratigrafica"},
      {Label1[2], 1104, "Dimensione font "},
      {Check1, 1105, "Quote colonna stratigrafica"},
      {Check2, 1106, "Visualizza solo la colonna stratigrafica"},
      {Check3, 581, "Descrizione"},
      {Label4_panel, 1107, "Colonna stratigrafica"},
  };
  // The dialog itself is in the table: as it matches none of the three casts, its text becomes the
  // window title. An entry of another widget type would need its own branch, or it would overwrite
  // that title.
  for (const auto& t : testi) {
    Id(t.o, t.id);
    const QString testo = QString::fromStdString(TestoLingua(t.id, t.testo));
    if (auto* w = qobject_cast<QLabel*>(t.o))
      w->setText(testo);
    else if (auto* c = qobject_cast<QCheckBox*>(t.o))
      c->setText(testo);
    else if (auto* g = qobject_cast<QGroupBox*>(t.o))
      g->setTitle(testo);
    else
      setWindowTitle(testo);
  }
  TraduciForm(this, true);
  const RecordModelloSezione& m = p_.ModelloSezione;
  const char sep = SeparatoreDecimaleUtente();
  Text1[1]->setText(QString::fromStdString(TestoSingoloRegionale(m.LarghezzaGraficoProve, sep)));
  Text1[2]->setText(QString::fromStdString(TestoSingoloRegionale(m.DimensioneTestoProve, sep)));
  Check1->setChecked(m.MostraProfonditaSondaggi != 0);
  Check2->setChecked(m.NascondiNomeProve != 0);
  // This switch is stored as a float and only exactly 1 ticks the box; a stored 0.5 shows as
  // cleared and is written back as 0.
  Check3->setChecked(m.MostraDescrizioneStratiProve == 1.0f);
  resize(sizeHint().expandedTo(QSize(360, 0)));
}

void FRM_OPZPENETROMETRIE::Applica() {
  // Closing a visible dialog by its title bar gets here twice, since QDialog::closeEvent rejects
  // the dialog and so calls done. The flag is not reset, so one window object stores once.
  if (applicato_) return;
  applicato_ = true;
  RecordModelloSezione& m = p_.ModelloSezione;
  const RecordModelloSezione prima = m;
  m.LarghezzaGraficoProve = static_cast<float>(ValoreNumerico(Text1[1]->text().toStdString()));
  m.DimensioneTestoProve = static_cast<float>(ValoreNumerico(Text1[2]->text().toStdString()));
  m.MostraProfonditaSondaggi = Check1->isChecked() ? 1 : 0;
  m.NascondiNomeProve = Check2->isChecked() ? 1 : 0;
  // The defaults go in before the comparison below: a stored width of 0 becomes 0.6 and counts as
  // a change even if nothing was typed.
  if (m.DimensioneTestoProve <= 0.0f) m.DimensioneTestoProve = kDimensionePredefinita;
  if (m.LarghezzaGraficoProve <= 0.0f) m.LarghezzaGraficoProve = kLarghezzaPredefinita;
  m.MostraDescrizioneStratiProve = Check3->isChecked() ? 1.0f : 0.0f;
  if (!(m == prima)) RegistraModificaStrati(p_);
}

void FRM_OPZPENETROMETRIE::closeEvent(QCloseEvent* e) {
  Applica();
  QDialog::closeEvent(e);
}

void FRM_OPZPENETROMETRIE::done(int risultato) {
  // Escape closes the window too, and every close stores the values shown.
  Applica();
  QDialog::done(risultato);
}

}  // namespace vardo

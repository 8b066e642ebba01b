// The display-properties page of the side panel (tab 0): its controls, the fill each time the
// tab is selected, the write-back of its Apply button, the strata-fill box that applies at once
// and the placement of the strata labels.

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/frm_disegno.h"
#include "editor/pagina_proprieta.h"
#include "model/annulla.h"
#include "model/lingua.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {

// The page's controls; a child of the editor, which frees it.
struct PaginaProprieta : QObject {
  using QObject::QObject;
  QGroupBox* Frame1 = nullptr;  // 238
  QLineEdit* TextTollCur = nullptr;
  QCheckBox* ChkQuotaBedrock = nullptr;
  QLineEdit* TxtBedRock = nullptr;
  QCheckBox* ChkQuotaScala = nullptr;
  QRadioButton* OptScalaL = nullptr;
  QRadioButton* OptScalaR = nullptr;
  QGroupBox* Frame2 = nullptr;  // 1133
  QCheckBox* ChKQuotaStratigrafia = nullptr;
  // Slot 0 stays null: the page builds, reads and shows indices 1 to 6, so a loop starting at 0
  // would dereference a null pointer.
  std::array<QCheckBox*, 7> Check1{};
  QLineEdit* TxtBoxLegenda = nullptr;
  QCheckBox* ChKRetinaturaStrati = nullptr;
  QComboBox* ComboBoxLegendaStrati = nullptr;
  QPushButton* CmdLegende = nullptr;
};

namespace {

constexpr int kSchedaProprieta = 0;
// Captions the page's own controls carry where no text was given them.
constexpr int kIdBedrock = 94202;
constexpr int kIdSinistra = 94203;
constexpr int kIdDestra = 94204;

// Creates a named control owned by genitore. The text id is only stored as a property, for
// Didascalie to turn into a caption later; 0 means the control has no caption, as with
// TextTollCur.
template <class W>
W* Controllo(QWidget* genitore, const char* nome, int idTesto = 0) {
  auto* w = new W(genitore);
  w->setObjectName(nome);
  if (idTesto > 0) w->setProperty(kProprietaIdTesto, idTesto);
  return w;
}

QLabel* Etichetta(QWidget* genitore, int idTesto) {
  auto* l = new QLabel(genitore);
  l->setProperty(kProprietaIdTesto, idTesto);
  l->setWordWrap(true);
  return l;
}

// The page is not a window of its own, so the form translation does not reach into it.
void Didascalie(QWidget* pagina) {
  // findChildren goes down through all levels, so the controls inside the two group boxes are
  // reached from the page.
  for (QWidget* w : pagina->findChildren<QWidget*>()) {
    // A widget without the property yields 0 here and is skipped.
    const int id = w->property(kProprietaIdTesto).toInt();
    if (id <= 0) continue;
    const QString testo = QString::fromStdString(TestoLingua(id, ""));
    // Check boxes, option buttons and push buttons all pass through the QAbstractButton branch. A
    // widget of another kind, such as a line edit, would keep its text even with an id.
    if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(testo);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(testo);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(testo);
  }
}

// Builds the controls and layouts without captions or values: the texts come from Didascalie and
// the values from Mostra. Each pointer in k must be set here, because Leggi and Mostra use them
// without a check.
void CostruisciPagina(PaginaProprieta& k, QWidget* pagina) {
  auto* strato = new QVBoxLayout(pagina);
  strato->setContentsMargins(4, 4, 4, 4);

  k.Frame1 = Controllo<QGroupBox>(pagina, "Frame1", 238);
  auto* f1 = new QFormLayout(k.Frame1);
  f1->setRowWrapPolicy(QFormLayout::WrapLongRows);
  k.TextTollCur = Controllo<QLineEdit>(k.Frame1, "TextTollCur");
  f1->addRow(Etichetta(k.Frame1, 427), k.TextTollCur);
  k.ChkQuotaBedrock = Controllo<QCheckBox>(k.Frame1, "ChkQuotaBedrock", kIdBedrock);
  k.TxtBedRock = Controllo<QLineEdit>(k.Frame1, "TxtBedRock");
  f1->addRow(k.ChkQuotaBedrock, k.TxtBedRock);
  k.ChkQuotaScala = Controllo<QCheckBox>(k.Frame1, "ChkQuotaScala", 1076);
  auto* lati = new QHBoxLayout;
  k.OptScalaL = Controllo<QRadioButton>(k.Frame1, "OptScalaL", kIdSinistra);
  // Both options have Frame1 as parent, which makes them one auto-exclusive pair for the user's
  // clicks.
  k.OptScalaR = Controllo<QRadioButton>(k.Frame1, "OptScalaR", kIdDestra);
  lati->addWidget(k.OptScalaL);
  lati->addWidget(k.OptScalaR);
  lati->addStretch(1);
  f1->addRow(k.ChkQuotaScala, lati);
  strato->addWidget(k.Frame1);

  k.Frame2 = Controllo<QGroupBox>(pagina, "Frame2", 1133);
  auto* f2 = new QVBoxLayout(k.Frame2);
  k.ChKQuotaStratigrafia = Controllo<QCheckBox>(k.Frame2, "ChKQuotaStratigrafia", 435);
  f2->addWidget(k.ChKQuotaStratigrafia);
  // The leading 0 pads the table so that the index is the number of the box: i = 3 gives id 1137
  // to Check1_3.
  constexpr int ids[7] = {0, 1136, 1135, 1137, 1138, 1141, 581};
  for (int i = 1; i <= 6; ++i) {
    auto* c = new QCheckBox(k.Frame2);
    c->setObjectName(QStringLiteral("Check1_%1").arg(i));
    c->setProperty(kProprietaIdTesto, ids[i]);
    k.Check1[static_cast<std::size_t>(i)] = c;
    auto* riga = new QHBoxLayout;
    // The left margin of 16 sets the six boxes in under ChKQuotaStratigrafia.
    riga->setContentsMargins(16, 0, 0, 0);
    riga->addWidget(c);
    f2->addLayout(riga);
  }
  auto* dimensione = new QFormLayout;
  dimensione->setRowWrapPolicy(QFormLayout::WrapLongRows);
  k.TxtBoxLegenda = Controllo<QLineEdit>(k.Frame2, "TxtBoxLegenda");
  dimensione->addRow(Etichetta(k.Frame2, 1139), k.TxtBoxLegenda);
  f2->addLayout(dimensione);
  k.ChKRetinaturaStrati = Controllo<QCheckBox>(k.Frame2, "ChKRetinaturaStrati", 239);
  f2->addWidget(k.ChKRetinaturaStrati);
  k.ComboBoxLegendaStrati = Controllo<QComboBox>(k.Frame2, "ComboBoxLegendaStrati");
  f2->addWidget(k.ComboBoxLegendaStrati);
  strato->addWidget(k.Frame2);

  k.CmdLegende = Controllo<QPushButton>(pagina, "CmdLegende", 662);
  strato->addWidget(k.CmdLegende);
  strato->addStretch(1);
}

// Copies the controls into a plain state. Texts are taken as typed, with no number check, and the
// legend combo is not part of the state because its entries are actions.
StatoPaginaProprieta Leggi(const PaginaProprieta& k) {
  StatoPaginaProprieta s;
  s.ChkQuotaScala = k.ChkQuotaScala->isChecked();
  s.OptScalaL = k.OptScalaL->isChecked();
  s.OptScalaR = k.OptScalaR->isChecked();
  s.ChkQuotaBedrock = k.ChkQuotaBedrock->isChecked();
  s.TxtBedRock = k.TxtBedRock->text().toStdString();
  s.TextTollCur = k.TextTollCur->text().toStdString();
  s.ChKQuotaStratigrafia = k.ChKQuotaStratigrafia->isChecked();
  for (int i = 1; i <= 6; ++i)
    s.Check1[static_cast<std::size_t>(i)] = k.Check1[static_cast<std::size_t>(i)]->isChecked();
  s.TxtBoxLegenda = k.TxtBoxLegenda->text().toStdString();
  s.ChKRetinaturaStrati = k.ChKRetinaturaStrati->isChecked();
  return s;
}

// Neither option may be checked: the exclusive group would keep one.
void Opzione(QRadioButton* r, bool valore) {
  r->setAutoExclusive(false);
  r->setChecked(valore);
  r->setAutoExclusive(true);
}

// setChecked does not send clicked, the signal InstallaProprieta listens to, so filling the page
// applies nothing to the project. For the same reason the visibility of the two scale options has
// to be set here as well.
void Mostra(PaginaProprieta& k, const StatoPaginaProprieta& s) {
  k.ChkQuotaScala->setChecked(s.ChkQuotaScala);
  k.OptScalaL->setVisible(s.ChkQuotaScala);
  k.OptScalaR->setVisible(s.ChkQuotaScala);
  k.ChkQuotaBedrock->setChecked(s.ChkQuotaBedrock);
  k.TxtBedRock->setText(QString::fromStdString(s.TxtBedRock));
  k.TextTollCur->setText(QString::fromStdString(s.TextTollCur));
  Opzione(k.OptScalaL, s.OptScalaL);
  Opzione(k.OptScalaR, s.OptScalaR);
  k.ChKQuotaStratigrafia->setChecked(s.ChKQuotaStratigrafia);
  for (int i = 1; i <= 6; ++i)
    k.Check1[static_cast<std::size_t>(i)]->setChecked(s.Check1[static_cast<std::size_t>(i)]);
  k.TxtBoxLegenda->setText(QString::fromStdString(s.TxtBoxLegenda));
  k.ChKRetinaturaStrati->setChecked(s.ChKRetinaturaStrati);
}

}  // namespace

// Builds the page in tab 0 and links it to the panel: the Load_Prop hook set here is what the
// panel calls when that tab is selected.
void FRM_Disegno::InstallaProprieta() {
  Proprieta = new PaginaProprieta(this);
  PaginaProprieta& k = *Proprieta;
  Pict_Proprieta = TabControl->widget(kSchedaProprieta);
  CostruisciPagina(k, Pict_Proprieta);
  Agganci.Load_Prop = [this] { Load_Prop(); };

  connect(k.CmdLegende, &QPushButton::clicked, this, [this] { CmdLegende_Click(); });
  // Only shows or hides the two side options; the value itself reaches the project through
  // CmdLegende.
  connect(k.ChkQuotaScala, &QCheckBox::clicked, this, [this](bool acceso) {
    Proprieta->OptScalaL->setVisible(acceso);
    Proprieta->OptScalaR->setVisible(acceso);
  });
  // Unlike the other boxes this one applies at once. The project is marked and a snapshot taken
  // only if ApplicaRetinatura reports a change; the redraw comes either way.
  connect(k.ChKRetinaturaStrati, &QCheckBox::clicked, this, [this](bool acceso) {
    if (ApplicaRetinatura(acceso, progetto())) {
      progetto().ProgettoModificato = kVero;
      SalvaStatoAnnulla();
    }
    Canvas_Paint_redraw();
  });
  // activated is sent only for a choice by the user, also when the same entry is chosen again, and
  // not for the setCurrentIndex(0) of the fill. The numbers must match the order of the addItem
  // calls below.
  connect(k.ComboBoxLegendaStrati, &QComboBox::activated, this, [this](int voce) {
    if (voce == 0)
      Mnu_Legenda("R");
    else if (voce == 1)
      Mnu_Legenda("A");
    else if (voce == 2)
      ModoComando = kModoLegendaStrati;
  });

  // The legend combo is filled with the results-view combo, at the editor's load.
  auto altre = std::move(Agganci.CombiVistaLegenda);
  // The hook set before is kept in altre and called first, so both fillers run. Replacing it
  // without that call would lose the earlier one.
  Agganci.CombiVistaLegenda = [this, altre] {
    if (altre) altre();
    Didascalie(Pict_Proprieta);
    QComboBox* c = Proprieta->ComboBoxLegendaStrati;
    // Emptied first, so that a second run does not double the three entries.
    c->clear();
    c->addItem(QString::fromStdString(TestoLingua(631, "Riposiziona legenda strati")));
    c->addItem(QString::fromStdString(TestoLingua(632, "Allinea legenda strati")));
    c->addItem(QString::fromStdString(TestoLingua(240, "Sposta legenda strati")));
    c->setCurrentIndex(0);
  };
}

// Starts from what the controls show, so a field that RiempiPaginaProprieta does not touch keeps
// its present value on the page.
void FRM_Disegno::Load_Prop() {
  StatoPaginaProprieta s = Leggi(*Proprieta);
  RiempiPaginaProprieta(s, progetto(), preferenze(), SeparatoreDecimaleUtente());
  Mostra(*Proprieta, s);
}

// Writes the page back to project and preferences. When nothing is reported as changed, the
// project is not marked and no snapshot is taken, but the canvas is still redrawn.
void FRM_Disegno::CmdLegende_Click() {
  if (ApplicaPaginaProprieta(Leggi(*Proprieta), progetto(), preferenze())) {
    // The bedrock depth is read by the analysis: a change must reach the save question.
    progetto().ProgettoModificato = kVero;
    SalvaStatoAnnulla();
  }
  Canvas_Paint_redraw();
}

// Measures the widest strata description with the canvas surface and passes it on as the label
// width. Widths of 12, 30 and 18 give 30; a list with nothing from index 1 on gives 0. The loop
// starts at 1 because element 0 is not a stratum.
void FRM_Disegno::Mnu_Legenda(const std::string& modo) {
  const Progetto& p = progetto();
  double w = 0.0;
  const SuperficieQImage& s = Canvas->Superficie();
  for (std::size_t i = 1; i < p.StratiTerreno.size(); ++i)
    w = std::max(w, std::fabs(s.TextWidth(p.StratiTerreno[i].Descrizione)));
  const double trattini = std::fabs(s.TextWidth(kTrattiniLegenda));
  PosizionaEtichetteStrati(progetto(), modo, static_cast<float>(w), static_cast<float>(trattini));
  Canvas_Paint_redraw();
}

}  // namespace vardo

// The results page of the side panel (tab 7): the counts and factors of the analysed surfaces,
// which of them are drawn, the results view of the centre grid, the colour-map legend, the
// recompute of a typed circle, the reduced-report box, and over the whole page the list of the
// free-form search results. Every choice acts at once; the rules live in sintesi_risultati.

#include "editor/frm_disegno_sintesi.h"

#include <memory>
#include <string>
#include <utility>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/frm_disegno.h"
#include "editor/progetto_comandi.h"
#include "editor/sintesi_risultati.h"
#include "engine/servizi_sezione.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "render/frm_mappacolori.h"
#include "render/isolinee_progetto.h"
#include "shell/mdiform1.h"

namespace vardo {

namespace {

// Builds the results page, fills it from the project and turns the user's choices into changes of
// the project. InstallaSintesi creates the controls before it connects them, because the hooks and
// handlers use the pointers stored in the page record. A choice goes through a rule function and
// ends in a redraw of the canvas. RiempiSintesi works the other way, from project to controls, and
// raises Riempimento so that the changes it causes are not taken for the user's. Circular surfaces
// fill the counts and views; free-form search results fill a grid laid over them.
constexpr int kSchedaSintesi = 7;
// The header row is counted, so 50 leaves 49 rows for results until RiempiSintesi asks for more.
constexpr int kRigheFG2S = 50;
constexpr int kColonneFG2S = 5;
// Grid columns are counted with the fixed one: this is the last of the five, headed "Sel", and
// becomes item column 3 once the fixed column is taken off.
constexpr int kColonnaSpunta = 4;

QString Testo(int id, const char* predefinito = "") {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kIdLegendaMappaX = 111303;
constexpr int kIdLegendaMappaY = 111304;

// The legend is placed in the section's coordinates, so in its length unit.
void DidascalieLegendaMappa(PaginaSintesi& g) {
  // Trimmed so that blanks around the unit label do not end up inside the brackets of the
  // captions.
  const QString unita = QString::fromStdString(EtichettaLunghezze()).trimmed();
  g.LblMappaLegendaX->setText(Testo(kIdLegendaMappaX, "Legenda x") + " (" + unita + ")");
  g.LblMappaLegendaY->setText(Testo(kIdLegendaMappaY, "Legenda y") + " (" + unita + ")");
}

// Owns the page's controls record for the life of the editor.
class TitolareSintesi : public QObject {
 public:
  // The parent deletes this holder and the record goes with it. The editor keeps just a raw
  // pointer to the record, so nothing else may free it.
  TitolareSintesi(QObject* genitore)
      : QObject(genitore), pagina(std::make_unique<PaginaSintesi>()) {}
  std::unique_ptr<PaginaSintesi> pagina;
};

QLineEdit* Campo(QWidget* genitore, const char* nome, bool soloLettura) {
  auto* c = new QLineEdit(genitore);
  c->setObjectName(nome);
  c->setReadOnly(soloLettura);
  return c;
}

QString Numero(float v) { return Q(TestoValore(v, SeparatoreDecimaleUtente())); }

// The row counts the fixed rows while table items do not, so both indexes are shifted: with one
// fixed row and one fixed column, grid row 1 is item (0, 3). A missing item is created and handed
// to the table, which then owns it, so the result is never null.
QTableWidgetItem* CellaSpunta(FlexGrid& g, int riga) {
  QTableWidgetItem* i = g.item(riga - g.FixedRows(), kColonnaSpunta - g.FixedCols());
  if (i == nullptr) {
    i = new QTableWidgetItem();
    g.setItem(riga - g.FixedRows(), kColonnaSpunta - g.FixedCols(), i);
  }
  // The cell can be ticked but takes no typed text; its other flags stay as they were.
  i->setFlags((i->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
  return i;
}

}  // namespace

void FRM_Disegno::InstallaSintesi() {
  auto* titolare = new TitolareSintesi(this);
  Sintesi = titolare->pagina.get();
  PaginaSintesi& g = *Sintesi;
  // The tab must exist already: widget() gives null for an index out of range, and the whole page
  // is built inside this one.
  g.Pict_Sintesi = TabControl->widget(kSchedaSintesi);
  // The controls scroll when the panel is shorter than they are.
  auto* esterno = new QVBoxLayout(g.Pict_Sintesi);
  esterno->setContentsMargins(0, 0, 0, 0);
  auto* scorrimento = new QScrollArea(g.Pict_Sintesi);
  scorrimento->setObjectName("ScorrimentoSintesi");
  scorrimento->setWidgetResizable(true);
  scorrimento->setFrameShape(QFrame::NoFrame);
  esterno->addWidget(scorrimento);
  QWidget* pagina = new QWidget(scorrimento);
  scorrimento->setWidget(pagina);
  auto* colonna = new QVBoxLayout(pagina);
  CostruisciConteggiSintesi(g, pagina, colonna);
  CostruisciVisteSintesi(g, pagina, colonna);
  CostruisciRisultatiRicercaSintesi(g);
  // This must follow the three building steps, since it sets properties on their widgets and fills
  // the view list at once.
  AgganciaSintesi(g);
  CollegaVisteSintesi(g);
  CollegaRicalcoloSintesi(g);
  CollegaRisultatiRicercaSintesi(g);
}

// The counts and factors of the analysed surfaces, and the recompute of a typed circle.
void FRM_Disegno::CostruisciConteggiSintesi(PaginaSintesi& g, QWidget* pagina,
                                            QVBoxLayout* colonna) {
  g.Frame5 = new QGroupBox(Testo(293), pagina);
  g.Frame5->setObjectName("Frame5");
  {
    auto* l = new QGridLayout(g.Frame5);
    g.TxtSupCalcolate = Campo(g.Frame5, "TxtSupCalcolate", true);
    g.TxtSupFs = Campo(g.Frame5, "TxtSupFs", true);
    g.TxtSupFsmax = Campo(g.Frame5, "TxtSupFsmax", true);
    auto* calcolate = new QLabel(Testo(298), g.Frame5);
    // This label has no field in the page record, so it gets its text id here and not in the table
    // of AgganciaSintesi.
    calcolate->setProperty(kProprietaIdTesto, 298);
    l->addWidget(calcolate, 0, 0);
    l->addWidget(g.TxtSupCalcolate, 0, 1);
    l->addWidget(new QLabel("Fs min", g.Frame5), 1, 0);
    l->addWidget(g.TxtSupFs, 1, 1);
    l->addWidget(new QLabel("Fs max", g.Frame5), 2, 0);
    l->addWidget(g.TxtSupFsmax, 2, 1);
  }
  colonna->addWidget(g.Frame5);

  g.Frame18 = new QGroupBox(Testo(292, "Ricalcola"), pagina);
  g.Frame18->setObjectName("Frame18");
  {
    auto* l = new QGridLayout(g.Frame18);
    g.TxtRicalcolaXc = Campo(g.Frame18, "TxtRicalcolaXc", false);
    g.TxtRicalcolaYc = Campo(g.Frame18, "TxtRicalcolaYc", false);
    g.TxtRicalcolaRc = Campo(g.Frame18, "TxtRicalcolaRc", false);
    g.TxtRicalcolaFs = Campo(g.Frame18, "TxtRicalcolaFs", true);
    const char* etichette[] = {"xc", "yc", "Rc", "FS"};
    QLineEdit* campi[] = {g.TxtRicalcolaXc, g.TxtRicalcolaYc, g.TxtRicalcolaRc, g.TxtRicalcolaFs};
    // Two label and field pairs go on each row: i = 2 (Rc) gives row 1 with columns 0 and 1, i = 3
    // (FS) gives row 1 with columns 2 and 3.
    for (int i = 0; i < 4; ++i) {
      l->addWidget(new QLabel(etichette[i], g.Frame18), i / 2, (i % 2) * 2);
      l->addWidget(campi[i], i / 2, (i % 2) * 2 + 1);
    }
    g.Command3 = new QPushButton(Testo(92300, "Ricalcola..."), g.Frame18);
    g.Command3->setObjectName("Command3");
    l->addWidget(g.Command3, 2, 0, 1, 4);
  }
  colonna->addWidget(g.Frame18);
  // The menu belongs to the editor and stands outside the layout; Command3 opens it at the
  // pointer.
  g.mnuricalcola = new QMenu(Testo(292, "Ricalcola"), this);
  g.mnuricalcola->setObjectName("mnuricalcola");
  g.mnuricalcolasup = g.mnuricalcola->addAction(Testo(292, "Ricalcola"));
  g.mnuricalcolasup->setObjectName("mnuricalcolasup");
  g.mnuricalcolaRapidoSvaso = g.mnuricalcola->addAction(Testo(31132, "Rapido svaso"));
  g.mnuricalcolaRapidoSvaso->setObjectName("mnuricalcolaRapidoSvaso");
  g.mnuricalcolaRapidoSvaso->setCheckable(true);
}

// Which surfaces are drawn, the results view of the grid with the legend, the reduced report.
void FRM_Disegno::CostruisciVisteSintesi(PaginaSintesi& g, QWidget* pagina, QVBoxLayout* colonna) {
  g.Frame17 = new QGroupBox(Testo(456), pagina);
  g.Frame17->setObjectName("Frame17");
  // One group spans the three main options and the six class options, so that choosing any of them
  // releases the one chosen before.
  g.GruppoSuperfici = new QButtonGroup(g.Frame17);
  {
    auto* l = new QGridLayout(g.Frame17);
    // Entry 0 is a filler that keeps the text ids in step with the option numbers 1 to 3.
    const int didascalie[] = {0, 974, 298, 764};
    for (int i = 1; i <= 3; ++i) {
      g.OpSupVis[static_cast<std::size_t>(i)] = new QRadioButton(Testo(didascalie[i]), g.Frame17);
      g.OpSupVis[static_cast<std::size_t>(i)]->setObjectName(QString("OpSupVis%1").arg(i));
      g.OpSupVis[static_cast<std::size_t>(i)]->setSizePolicy(QSizePolicy::Preferred,
                                                             QSizePolicy::Fixed);
      g.GruppoSuperfici->addButton(g.OpSupVis[static_cast<std::size_t>(i)]);
      l->addWidget(g.OpSupVis[static_cast<std::size_t>(i)], i - 1, 0);
    }
    g.CmbColoriSup = new QComboBox(g.Frame17);
    g.CmbColoriSup->setObjectName("CmbColoriSup");
    g.CmbColoriSup->hide();
    // Row 2 is the row of option 3, the one choice that shows this list.
    l->addWidget(g.CmbColoriSup, 2, 1);
    // The class options stay hidden until RiempiSintesi has classes to show. They start under
    // option 3: i = 1 goes to row 3 and i = 6 to row 8.
    for (int i = 1; i <= 6; ++i) {
      auto* o = new QRadioButton(g.Frame17);
      o->setObjectName(QString("OpSupVisI%1").arg(i));
      o->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
      o->hide();
      g.OpSupVisI[static_cast<std::size_t>(i)] = o;
      g.GruppoSuperfici->addButton(o);
      // One per row: two side by side made the page wider than the panel.
      l->addWidget(o, 2 + i, 0, 1, 2);
    }
  }
  colonna->addWidget(g.Frame17);

  g.Frame20 = new QGroupBox(Testo(229, "Visualizza"), pagina);
  g.Frame20->setObjectName("Frame20");
  {
    auto* l = new QGridLayout(g.Frame20);
    g.ComboBoxSintesiVisualizza = new QComboBox(g.Frame20);
    g.ComboBoxSintesiVisualizza->setObjectName("ComboBoxSintesiVisualizza");
    l->addWidget(g.ComboBoxSintesiVisualizza, 0, 0, 1, 2);
    g.TxtMappaLegendaX = Campo(g.Frame20, "TxtMappaLegendaX", false);
    g.TxtMappaLegendaY = Campo(g.Frame20, "TxtMappaLegendaY", false);
    g.TxtMappaLegendaX->hide();
    g.TxtMappaLegendaY->hide();
    g.LblMappaLegendaX = new QLabel(g.Frame20);
    g.LblMappaLegendaX->setObjectName("LblMappaLegendaX");
    g.LblMappaLegendaY = new QLabel(g.Frame20);
    g.LblMappaLegendaY->setObjectName("LblMappaLegendaY");
    // Each caption follows its field, whichever step shows or hides the field.
    for (auto [campo, etichetta] : {std::pair(g.TxtMappaLegendaX, g.LblMappaLegendaX),
                                    std::pair(g.TxtMappaLegendaY, g.LblMappaLegendaY)}) {
      // The fields were hidden before their filters existed, so the captions have to be hidden by
      // hand this once.
      etichetta->hide();
      // These two events follow an explicit show or hide even while the page itself is out of
      // sight. For the same reason the test is isHidden(), since isVisible() would be false for a
      // shown field on a tab that is not in front. Returning false lets the event go on to the
      // field.
      campo->installEventFilter(new FiltroEventi(campo, [campo, etichetta](QObject*, QEvent* e) {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
          etichetta->setVisible(!campo->isHidden());
        return false;
      }));
    }
    DidascalieLegendaMappa(g);
    l->addWidget(g.LblMappaLegendaX, 1, 0);
    l->addWidget(g.TxtMappaLegendaX, 1, 1, 1, 2);
    l->addWidget(g.LblMappaLegendaY, 2, 0);
    l->addWidget(g.TxtMappaLegendaY, 2, 1, 1, 2);
    g.PushIsolinee = new QPushButton("...", g.Frame20);
    g.PushIsolinee->setObjectName("PushIsolinee");
    g.PushIsolinee->hide();
    l->addWidget(g.PushIsolinee, 0, 2);
    g.ChkColoriIntervalli = new QCheckBox(Testo(979), g.Frame20);
    g.ChkColoriIntervalli->setObjectName("ChkColoriIntervalli");
    l->addWidget(g.ChkColoriIntervalli, 3, 0, 1, 3);
    g.LblColoriSupC = new QLabel(Testo(1149), g.Frame20);
    g.LblColoriSupC->setObjectName("LblColoriSupC");
    g.LblColoriSupC->setCursor(Qt::PointingHandCursor);
    l->addWidget(g.LblColoriSupC, 4, 0, 1, 3);
  }
  colonna->addWidget(g.Frame20);

  g.ChkRelazioneRidotta = new QCheckBox(Testo(1159), pagina);
  g.ChkRelazioneRidotta->setObjectName("ChkRelazioneRidotta");
  colonna->addWidget(g.ChkRelazioneRidotta);
  colonna->addStretch(1);
}

void FRM_Disegno::CostruisciRisultatiRicercaSintesi(PaginaSintesi& g) {
  // The search results lie over the whole page, outside its layout.
  g.PictureSintesiSearchSlip = new QWidget(g.Pict_Sintesi);
  g.PictureSintesiSearchSlip->setObjectName("PictureSintesiSearchSlip");
  // A plain child widget paints no background of its own; without this the controls underneath
  // would show through.
  g.PictureSintesiSearchSlip->setAutoFillBackground(true);
  {
    auto* l = new QVBoxLayout(g.PictureSintesiSearchSlip);
    l->setContentsMargins(0, 0, 0, 0);
    g.FG2S = new FlexGrid(g.PictureSintesiSearchSlip);
    g.FG2S->setObjectName("FG2S");
    g.FG2S->SetCols(kColonneFG2S);
    g.FG2S->SetRows(kRigheFG2S);
    g.FG2S->SetFixedRows(1);
    g.FG2S->SetFixedCols(1);
    const char* intestazioni[] = {"", "Nr", "ID", "FS", "Sel"};
    for (int c = 0; c < kColonneFG2S; ++c) g.FG2S->SetTextMatrix(0, c, intestazioni[c]);
    const int larghezze[] = {0, 40, 70, 60, 40};
    for (int c = 1; c < kColonneFG2S; ++c) g.FG2S->SetColWidth(c, larghezze[c]);
    // This stops text editing only. The tick still toggles with a click, because the check box
    // does not depend on the edit triggers.
    g.FG2S->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each row under the header gets its tick cell now, empty rows included, so the user can see
    // and use the boxes before any result arrives.
    for (int r = 1; r < kRigheFG2S; ++r) CellaSpunta(*g.FG2S, r);
    l->addWidget(g.FG2S);
  }
  g.PictureSintesiSearchSlip->hide();
}

void FRM_Disegno::AgganciaSintesi(PaginaSintesi& g) {
  // The page is built before start-up loads the language table: the editor's translation sets
  // the captions by these ids.
  const std::pair<QObject*, int> didascalie[] = {{g.Frame5, 293},
                                                 {g.Frame18, 292},
                                                 {g.Command3, 92300},
                                                 {g.Frame17, 456},
                                                 {g.OpSupVis[1], 974},
                                                 {g.OpSupVis[2], 298},
                                                 {g.OpSupVis[3], 764},
                                                 {g.Frame20, 229},
                                                 {g.ChkColoriIntervalli, 979},
                                                 {g.LblColoriSupC, 1149},
                                                 {g.ChkRelazioneRidotta, 1159},
                                                 {g.mnuricalcolasup, 292},
                                                 {g.mnuricalcolaRapidoSvaso, 31132}};
  // The table holds QObject pointers so that widgets and menu actions can share it; the property
  // is set the same way on both.
  for (const auto& [oggetto, id] : didascalie) oggetto->setProperty(kProprietaIdTesto, id);
  // A hidden overlay is skipped, because it gets its geometry when it is shown.
  g.Pict_Sintesi->installEventFilter(new FiltroEventi(this, [this](QObject*, QEvent* e) {
    if (e->type() == QEvent::Resize && Sintesi->PictureSintesiSearchSlip->isVisible())
      Sintesi->PictureSintesiSearchSlip->setGeometry(Sintesi->Pict_Sintesi->rect());
    return false;
  }));

  RiempiPagina[kSchedaSintesi] = [this] { RiempiSintesi(); };
  // The reduced-report preference may have changed while another window was in front, so the box
  // is read again each time the editor's window becomes active.
  installEventFilter(new FiltroEventi(this, [this](QObject* o, QEvent* e) {
    if (o == this && e->type() == QEvent::WindowActivate) AggiornaRelazioneRidotta();
    return false;
  }));
  // Kept as a hook so that the list can be filled again, for example with other captions. The
  // order of the entries matters because their index is what ApplicaVistaSintesi receives: 0 for
  // the centre grid, 1 for the factor map, 2 for the isolines. Refilling puts the selection back
  // on the first entry without sending activated, so no view is applied.
  Agganci.CombiVistaLegenda = [this] {
    QComboBox* c = Sintesi->ComboBoxSintesiVisualizza;
    c->clear();
    c->addItem(Testo(451, "Maglia centri"));
    c->addItem(Testo(348, "Mappa fattori"));
    c->addItem(Testo(294, "Isolinee"));
    c->addItem(Testo(349, "Mappa colori"));
  };
  Agganci.CombiVistaLegenda();
  Agganci.SuggerimentoRicalcolo = [this] {
    Sintesi->Command3->setToolTip(Testo(92301, "Ricalcola il cerchio indicato"));
  };
}

void FRM_Disegno::CollegaVisteSintesi(PaginaSintesi& g) {
  // ---- surfaces to draw ----
  auto ridisegna = [this] { Canvas_Paint_redraw(); };
  // The clicked signal comes from the user's click and not from setChecked, so filling the page
  // does not choose surfaces again.
  for (int i = 1; i <= 3; ++i) {
    connect(g.OpSupVis[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            [this, i, ridisegna] {
              PaginaSintesi& s = *Sintesi;
              // Hidden first and shown again just for option 3, so that the other two options
              // leave no number list behind.
              TentaPasso([&] { s.CmbColoriSup->hide(); });
              if (i == 3) TentaPasso([&] { s.CmbColoriSup->show(); });
              // The list position goes along with each of the three options; it is -1 while the
              // list is empty.
              TentaPasso([&] { ScegliSuperfici(progetto(), i, s.CmbColoriSup->currentIndex()); });
              ridisegna();
            });
  }
  for (int i = 1; i <= 6; ++i) {
    connect(g.OpSupVisI[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            [this, i, ridisegna] {
              TentaPasso([&] { Sintesi->CmbColoriSup->hide(); });
              TentaPasso([&] { ScegliClasse(progetto(), i); });
              ridisegna();
            });
  }
  // The activated signal is also sent when the same entry is picked again, and not when the list
  // is filled by code. The text returned for the chosen number becomes the tip of the list.
  connect(g.CmbColoriSup, &QComboBox::activated, this, [this, ridisegna](int posizione) {
    TentaPasso([&] {
      Sintesi->CmbColoriSup->setToolTip(Q(ScegliNumeroSuperfici(progetto(), posizione)));
    });
    ridisegna();
  });

  // ---- results view and legend ----
  connect(g.ComboBoxSintesiVisualizza, &QComboBox::activated, this,
          [this](int posizione) { ApplicaVistaSintesi(posizione); });
  // Both legend fields use textEdited, which is sent for typing alone. With textChanged, the
  // setText and clear calls of this page would write their values back into the project.
  connect(g.TxtMappaLegendaY, &QLineEdit::textEdited, this, [this, ridisegna](const QString& t) {
    TentaPasso([&] { ScriviLegendaY(progetto(), t.toStdString()); });
    ridisegna();
  });
  connect(g.TxtMappaLegendaX, &QLineEdit::textEdited, this, [this, ridisegna](const QString& t) {
    TentaPasso([&] { ScriviLegendaX(progetto(), t.toStdString(), SeparatoreDecimaleUtente()); });
    ridisegna();
  });

  // ---- classes ----
  connect(g.ChkColoriIntervalli, &QCheckBox::clicked, this, [this, ridisegna](bool spuntata) {
    TentaPasso([&] { ImpostaClassiAutomatiche(progetto(), spuntata); });
    // With automatic classes the label is disabled, and its click filter then refuses to open the
    // colour map window.
    Sintesi->LblColoriSupC->setEnabled(!spuntata);
    ridisegna();
  });
  // A QLabel has no clicked signal, so the mouse release is caught here. A disabled label opens
  // nothing and lets the event pass; a handled release is consumed.
  g.LblColoriSupC->installEventFilter(new FiltroEventi(this, [this](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease || !Sintesi->LblColoriSupC->isEnabled())
      return false;
    FinestraMappaColori();
    Canvas_Paint_redraw();
    return true;
  }));
  connect(g.PushIsolinee, &QPushButton::clicked, this, [this] { FinestraMappaColori(); });

  // ---- reduced report ----
  connect(g.ChkRelazioneRidotta, &QCheckBox::clicked, this,
          [](bool spuntata) { preferenze().Generali.RelazioneRidotta = spuntata ? 1 : 0; });
}

void FRM_Disegno::CollegaRicalcoloSintesi(PaginaSintesi& g) {
  connect(g.Command3, &QPushButton::clicked, this, [this] {
    PaginaSintesi& s = *Sintesi;
    // Whether the quick entry is offered, and its mark, are worked out at each opening, as the
    // project and the flag can change in between.
    s.mnuricalcolaRapidoSvaso->setVisible(OffriSvasoRapido(progetto()));
    s.mnuricalcolaRapidoSvaso->setChecked(svasoRapido() == kVero);
    // popup() returns at once; the work is done later by the triggered handlers of the entries.
    s.mnuricalcola->popup(QCursor::pos());
  });
  connect(g.mnuricalcolaRapidoSvaso, &QAction::triggered, this, [this] {
    // A reference to the shared flag, so the assignment changes the setting itself, and it stays
    // for later recomputes. The mark is then set from the flag, whatever the click did to it.
    Flag& f = svasoRapido();
    f = f == kVero ? kFalso : kVero;
    Sintesi->mnuricalcolaRapidoSvaso->setChecked(f == kVero);
  });
  connect(g.mnuricalcolasup, &QAction::triggered, this, [this] { RicalcolaSup(); });
  const std::pair<QLineEdit*, void (FRM_Disegno::*)()> fuochi[] = {
      {g.TxtRicalcolaXc, &FRM_Disegno::TxtRicalcolaXc_GotFocus},
      {g.TxtRicalcolaYc, &FRM_Disegno::TxtRicalcolaYc_GotFocus},
      {g.TxtRicalcolaRc, &FRM_Disegno::TxtRicalcolaRc_GotFocus}};
  // The three editable boxes share one filter body and differ in the handler called through a
  // member pointer. The handler is captured under a new initializer because a structured binding
  // cannot be captured directly in C++17. Each filter belongs to its box and goes away with it.
  for (const auto& [casella, gestore] : fuochi)
    casella->installEventFilter(
        new FiltroEventi(casella, [this, gestore = gestore](QObject*, QEvent* e) {
          if (e->type() == QEvent::FocusIn) (this->*gestore)();
          return false;
        }));
  // The factor box is read-only, so its text changes through code; textChanged reports that, while
  // textEdited would not.
  connect(g.TxtRicalcolaFs, &QLineEdit::textChanged, this, [this] { TxtRicalcolaFs_Change(); });
}

void FRM_Disegno::CollegaRisultatiRicercaSintesi(PaginaSintesi& g) {
  // ---- free-form search results ----
  auto spunte = [this] {
    FlexGrid& f = *Sintesi->FG2S;
    // Indexed by grid row with the header counted: 50 rows give 50 entries, where entry 0 stays
    // false and 1 to 49 follow the ticks. All the ticks are read again at each click, so the
    // surfaces shown do not depend on the order of the clicks.
    std::vector<bool> v(static_cast<std::size_t>(f.Rows()), false);
    for (int r = 1; r < f.Rows(); ++r) {
      const QTableWidgetItem* i = f.item(r - f.FixedRows(), kColonnaSpunta - f.FixedCols());
      v[static_cast<std::size_t>(r)] = i != nullptr && i->checkState() == Qt::Checked;
    }
    TentaPasso([&] { MostraDaSpunte(progetto(), v); });
    Canvas_Paint_redraw();
  };
  // Expects a grid row with the header counted and passes the text of column 1 with it.
  auto evidenzia = [this](int riga) {
    TentaPasso(
        [&] { EvidenziaRiga(progetto(), riga, Sintesi->FG2S->TextMatrix(riga, 1).toStdString()); });
    Canvas_Paint_redraw();
  };
  // cellClicked arrives on release, after the tick has toggled, so the new state is the one read.
  connect(g.FG2S, &QTableWidget::cellClicked, this, [spunte](int, int) { spunte(); });
  // The signal counts rows from the first free one, hence the shift: its row 0 is grid row 1.
  connect(g.FG2S, &QTableWidget::cellPressed, this,
          [this, evidenzia](int r, int) { evidenzia(r + Sintesi->FG2S->FixedRows()); });
  // itemChanged is sent for text, flags and ticks alike, also when code sets them. The filling
  // flag and the column test let through just the changes made to the tick column outside a fill.
  connect(g.FG2S, &QTableWidget::itemChanged, this, [this, evidenzia](QTableWidgetItem* i) {
    if (Sintesi->Riempimento || i == nullptr ||
        i->column() != kColonnaSpunta - Sintesi->FG2S->FixedCols())
      return;
    evidenzia(i->row() + Sintesi->FG2S->FixedRows());
  });
  // A press on the column headings stands for grid row 0.
  connect(g.FG2S->horizontalHeader(), &QHeaderView::sectionPressed, this,
          [evidenzia](int) { evidenzia(0); });
}

// clear() does not send textEdited, so the legend position in the project is left alone. The
// captions hide together with the fields through their filters, and their text is set again for
// the length unit in use.
void AzzeraLegendaMappaSintesi(PaginaSintesi& g) {
  for (QLineEdit* c : {g.TxtMappaLegendaX, g.TxtMappaLegendaY}) {
    c->clear();
    c->hide();
  }
  DidascalieLegendaMappa(g);
}

// Each group of controls is filled in a step of its own, and a return inside a step leaves that
// group alone, not the whole fill. A project that is neither circular nor free-form with results
// leaves the controls as they were.
void FRM_Disegno::RiempiSintesi() {
  PaginaSintesi& g = *Sintesi;
  Progetto& p = progetto();
  const RecordModelloSezione& ms = p.ModelloSezione;
  // Raised until the end of the fill. The grid's itemChanged handler and ApplicaVistaSintesi read
  // it to tell a refresh from a choice of the user.
  g.Riempimento = true;
  if (ms.TipoSuperficie == kSuperficiCircolari) {
    TentaPasso([&] { g.PictureSintesiSearchSlip->hide(); });
    TentaPasso([&] {
      const RiepilogoRisultati r = RiepilogoSuperfici(p);
      g.TxtSupCalcolate->setText(QString::number(r.Superfici));
      // Without results the factors of an earlier run are not shown.
      g.TxtSupFs->setText(Q(r.FsCritica));
      g.TxtSupFsmax->setText(Q(r.FsMassima));
      g.CmbColoriSup->clear();
      // Positions start at 0 and numbers at 1: with 3 surfaces the list reads 1, 2, 3 at positions
      // 0 to 2.
      for (long i = 1; i <= r.Superfici; ++i) g.CmbColoriSup->addItem(QString::number(i));
    });
    TentaPasso([&] {
      // All six are hidden first, so that a shorter list of classes leaves no option from the last
      // fill on show.
      for (int i = 1; i <= 6; ++i) g.OpSupVisI[static_cast<std::size_t>(i)]->hide();
      const std::vector<OpzioneClasse> classi = OpzioniClassi(p);
      for (std::size_t i = 0; i < classi.size(); ++i) {
        // Class 0 goes to option 1. Options 1 to 6 are the ones built, so there may be at most six
        // classes.
        QRadioButton* o = g.OpSupVisI[i + 1];
        o->setText(Q(classi[i].Didascalia));
        const int32_t c = classi[i].Colore;
        // The colour keeps red in its lowest byte, then green, then blue: 0xFF8000 gives rgb(0,
        // 128, 255).
        o->setStyleSheet(QString("color: rgb(%1, %2, %3)")
                             .arg(c & 0xFF)
                             .arg((c >> 8) & 0xFF)
                             .arg((c >> 16) & 0xFF));
        o->show();
      }
    });
    TentaPasso([&] {
      const auto& el = p.StatoSuperfici.ElencoSuperfici;
      const long k = p.StatoSuperfici.SuperficieCorrente;
      // Surfaces are numbered from 1. A current number outside the list, as when there are no
      // surfaces, empties the four boxes instead of reading past the end.
      if (k < 1 || k > UBound(el)) {
        for (QLineEdit* t :
             {g.TxtRicalcolaXc, g.TxtRicalcolaYc, g.TxtRicalcolaRc, g.TxtRicalcolaFs})
          t->clear();
        return;
      }
      const RecordSuperficie& s = el[static_cast<std::size_t>(k)];
      g.TxtRicalcolaXc->setText(Numero(s.Xc));
      g.TxtRicalcolaYc->setText(Numero(s.Yc));
      g.TxtRicalcolaRc->setText(Numero(s.R));
      g.TxtRicalcolaFs->setText(Numero(s.Fs));
    });
    TentaPasso([&] {
      g.TxtMappaLegendaX->hide();
      g.TxtMappaLegendaY->hide();
      const int posizione = PosizioneDaVista(ms.VistaRisultati);
      // A view without an entry gives a negative position, which leaves the list with nothing
      // selected. Setting the index does not send activated, so the view has to be applied by the
      // call below.
      g.ComboBoxSintesiVisualizza->setCurrentIndex(posizione);
      // The view of the new results is rebuilt as when it is chosen.
      if (posizione >= 0) ApplicaVistaSintesi(posizione);
      DidascalieLegendaMappa(g);
      // The section is held by reference, so these are the coordinates as they stand after the
      // view was applied.
      g.TxtMappaLegendaX->setText(Numero(ms.LegendaMappaX));
      g.TxtMappaLegendaY->setText(Numero(ms.LegendaMappaY));
      // This comes after ApplicaVistaSintesi and overrides the visibility set there: a coordinate
      // of exactly zero hides its field, and each field is judged on its own.
      g.TxtMappaLegendaX->setVisible(ms.LegendaMappaX != 0.0f);
      g.TxtMappaLegendaY->setVisible(ms.LegendaMappaY != 0.0f);
    });
    TentaPasso([&] {
      g.ChkColoriIntervalli->setChecked(ms.IntervalliColoriAutomatici != 0);
      g.LblColoriSupC->setEnabled(ms.IntervalliColoriAutomatici == 0);
    });
    TentaPasso([&] {
      const bool scelta = VistaScelta(ms.TipoRicerca);
      g.ComboBoxSintesiVisualizza->setEnabled(scelta);
      g.PushIsolinee->setEnabled(scelta);
    });
    TentaPasso([&] {
      const int opzione = OpzioneDaModoVisualizzazione(ms.ModoVisualizzazioneSuperfici);
      if (opzione > 0) {
        g.OpSupVis[static_cast<std::size_t>(opzione)]->setChecked(true);
        return;
      }
      // An exclusive group does not let its checked button be released, so the rule is lifted
      // while the three options are cleared and then restored.
      g.GruppoSuperfici->setExclusive(false);
      for (int i = 1; i <= 3; ++i) g.OpSupVis[static_cast<std::size_t>(i)]->setChecked(false);
      g.GruppoSuperfici->setExclusive(true);
    });
  } else if (ms.TipoSuperficie == kSuperficiQualsiasi && UBound(p.RisultatiRicerca) >= 1) {
    TentaPasso([&] {
      g.PictureSintesiSearchSlip->setGeometry(g.Pict_Sintesi->rect());
      g.PictureSintesiSearchSlip->raise();
      g.PictureSintesiSearchSlip->show();
    });
    TentaPasso([&] {
      FlexGrid& f = *g.FG2S;
      const long n = UBound(p.RisultatiRicerca);
      const int righe = RigheGrigliaRicerca(f.Rows(), n);
      // The grid grows when the results need more rows and is not shrunk here.
      if (righe > f.Rows()) f.SetRows(righe);
      // Rows just added have no tick cell yet, and CellaSpunta creates it. Old ticks are cleared
      // because they belonged to the previous results.
      for (int r = 1; r < f.Rows(); ++r) CellaSpunta(f, r)->setCheckState(Qt::Unchecked);
      const std::vector<RigaRicerca> righeRicerca = RigheRicerca(p);
      // Results are numbered from 1 and the header takes row 0, so result i lands on grid row i
      // with no shift.
      for (long i = 1; i <= n; ++i) {
        const RigaRicerca& r = righeRicerca[static_cast<std::size_t>(i)];
        f.SetTextMatrix(static_cast<int>(i), 1, Q(r.Nr));
        f.SetTextMatrix(static_cast<int>(i), 2, Q(r.Id));
        f.SetTextMatrix(static_cast<int>(i), 3, Q(r.Fs));
      }
    });
  }
  g.Riempimento = false;
}

// The common entry for the view list, the four Mostra methods and the page fill. ApplicaVista
// changes the project and returns what is left to do; this method carries that out on the
// controls, the curve data and the canvas.
void FRM_Disegno::ApplicaVistaSintesi(int posizione) {
  PaginaSintesi& g = *Sintesi;
  Progetto& p = progetto();
  // Filling the page rebuilds the chosen view for the results in hand, but is no edit.
  const Flag modificato = p.ProgettoModificato;
  const EffettoVista e = ApplicaVista(p, posizione);
  if (!e.Valida) return;
  if (g.Riempimento) p.ProgettoModificato = modificato;
  TentaPasso([&] {
    g.TxtMappaLegendaX->setVisible(e.LegendaVisibile);
    g.TxtMappaLegendaY->setVisible(e.LegendaVisibile);
  });
  TentaPasso([&] {
    // The button is shown for one outcome, released for each outcome but the unchanged one, and
    // not hidden here.
    if (e.Pulsante == PulsanteIsolinee::Mostrato) g.PushIsolinee->show();
    if (e.Pulsante != PulsanteIsolinee::Invariato) g.PushIsolinee->setDown(false);
  });
  // The canvas goes into legend placing only after a real choice; a mere refresh of the page must
  // not change the command in progress.
  if (e.ModoLegenda && !g.Riempimento) ModoComando = kModoLegendaMappa;
  // Curves and classes are rebuilt in the shared curve data before the redraw at the end, so that
  // the canvas is not drawn ahead of them.
  if (e.RicostruisciIsolinee)
    TentaPasso(
        [&] { CalcolaIsolinee(p.ModelloSezione.AnalisiEseguita, p, datiCurve().PuntiCurve); });
  if (e.RicostruisciClassi) TentaPasso([&] { ScalaColoriMappa(p, datiCurve().ClassiMappaColori); });
  Canvas_Paint_redraw();
}

// These four apply a view as the list does but leave the entry selected in the list unchanged.
void FRM_Disegno::MostraMagliaCentri() { ApplicaVistaSintesi(0); }
void FRM_Disegno::MostraMappaFattori() { ApplicaVistaSintesi(1); }
void FRM_Disegno::MostraIsolinee() { ApplicaVistaSintesi(2); }
void FRM_Disegno::MostraMappaColori() { ApplicaVistaSintesi(kPosizioneMappaColori); }

void FRM_Disegno::RicalcolaSup() {
  PaginaSintesi& g = *Sintesi;
  Progetto& p = progetto();
  SessioneRicerca& r = g.Sessione;
  // The session outlives the call, so units, services and the quick flag are loaded again before
  // each run. The summary is emptied so that any text found afterwards comes from this run.
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  r.Servizi = ServiziSezioneProgetto();
  r.SvasoRapido = svasoRapido();
  r.TestoRiepilogo.clear();
  const auto leggi = [](QLineEdit* c) {
    return static_cast<float>(ValoreNumerico(c->text().toStdString()));
  };
  const EsitoRicalcolo e = RicalcolaCerchio(p, r, leggi(g.TxtRicalcolaXc), leggi(g.TxtRicalcolaYc),
                                            leggi(g.TxtRicalcolaRc), FsSuperficieCorrente(p));
  // Storing and analysing are reported separately: a stored circle adds an undo state and may
  // update the summary, while an analysed one is enough for a redraw.
  if (e.Memorizzato) {
    SalvaStatoAnnulla();
    // There may be no main window or no information box; the summary kept by the editor changes
    // only together with the one displayed.
    if (MDIForm1* m = Principale();
        m != nullptr && m->TxtInfo != nullptr && !r.TestoRiepilogo.empty()) {
      TestoRiepilogo = r.TestoRiepilogo;
      m->TxtInfo->setText(Q(r.TestoRiepilogo));
    }
  }
  if (e.Analizzato) Canvas_Paint_redraw();
  // The boxes are written from the result whatever its flags say. The factor comes last, so its
  // change handler finds the new radius in place.
  g.TxtRicalcolaXc->setText(Numero(e.Xc));
  g.TxtRicalcolaYc->setText(Numero(e.Yc));
  g.TxtRicalcolaRc->setText(Numero(e.R));
  g.TxtRicalcolaFs->setText(Numero(e.Fs));
}

void FRM_Disegno::FinestraMappaColori() {
  FRM_MAPPACOLORI finestra(progetto(), this);
  // exec() returns when the dialog is closed, so a caller that redraws next does so with the final
  // settings.
  finestra.exec();
}

// The tip takes the text held when the box gets the focus, so the earlier value can still be read
// while a new one is typed. The next two handlers do the same for their boxes.
void FRM_Disegno::TxtRicalcolaXc_GotFocus() {
  Sintesi->TxtRicalcolaXc->setToolTip(Sintesi->TxtRicalcolaXc->text());
}
void FRM_Disegno::TxtRicalcolaYc_GotFocus() {
  Sintesi->TxtRicalcolaYc->setToolTip(Sintesi->TxtRicalcolaYc->text());
}
void FRM_Disegno::TxtRicalcolaRc_GotFocus() {
  Sintesi->TxtRicalcolaRc->setToolTip(Sintesi->TxtRicalcolaRc->text());
}
// A new factor refreshes the tip of the radius box. RicalcolaSup and RiempiSintesi both write the
// radius before the factor, so the tip gets the matching radius.
void FRM_Disegno::TxtRicalcolaFs_Change() {
  Sintesi->TxtRicalcolaRc->setToolTip(Sintesi->TxtRicalcolaRc->text());
}

void FRM_Disegno::AggiornaRelazioneRidotta() {
  // The record exists once InstallaSintesi has run; window activation can call this before then.
  if (Sintesi == nullptr) return;
  // Only the value 1 counts as on. setChecked does not send clicked, so the preference is not
  // written back.
  Sintesi->ChkRelazioneRidotta->setChecked(preferenze().Generali.RelazioneRidotta == 1);
}

}  // namespace vardo

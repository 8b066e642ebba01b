// The design window's geometry and block page with the two profile generators, and the soils,
// water, surcharges and safety-factor pages. The rules live in pagine_geometria_tr; this file
// moves texts, check states and colours between them and the controls.
#include "reinforced/frm_tipologie_terrarinforzata_dati.h"

#include <QCursor>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/array_util.h"
#include "model/lingua.h"
#include "platform/flex_grid.h"
#include "platform/scelta_colore.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/pagine_geometria_tr.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {

namespace {

QString T(int32_t id, const char* predefinito = "") {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
// Both conversions go through UTF-8, so accented letters survive the trip between the controls and
// the model.
std::string S(const QString& q) { return q.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The parent widget owns the box, so no caller deletes it.
QLineEdit* Casella(QWidget* genitore, const QString& nome) {
  auto* e = new QLineEdit(genitore);
  e->setObjectName(nome);
  return e;
}

// A caption the window's translation rewrites from its text id.
QLabel* Etichetta(QWidget* genitore, int32_t id, const char* predefinito,
                  const QString& nome = {}) {
  auto* l = new QLabel(T(id, predefinito), genitore);
  l->setProperty(kProprietaIdTesto, id);
  if (!nome.isEmpty()) l->setObjectName(nome);
  l->setWordWrap(true);
  // A caption wrapped on two lines keeps both: the form would give it one box's height.
  l->setMinimumHeight(2 * l->fontMetrics().lineSpacing() + 2);
  return l;
}

// The object name matters beyond lookup: FiltroDati recognises the frame \"Frame1\" by it.
QGroupBox* Riquadro(QWidget* genitore, int32_t id, const char* predefinito, const char* nome) {
  auto* g = new QGroupBox(T(id, predefinito), genitore);
  g->setProperty(kProprietaIdTesto, id);
  g->setObjectName(nome);
  return g;
}

// Every Apply button shares text 662 and is told apart by its object name.
QPushButton* Applica(QWidget* genitore, const char* nome) {
  auto* b = new QPushButton(T(662, "Applica"), genitore);
  b->setProperty(kProprietaIdTesto, 662);
  b->setObjectName(nome);
  return b;
}

// A row of boxes with an optional unit label after them.
QWidget* Riga(QWidget* genitore, std::initializer_list<QWidget*> caselle, QLabel* unita = nullptr) {
  // Adding a widget to the layout makes it a child of this row, whatever parent it was created
  // with. Lookups by name must therefore search recursively, as Qt's findChild does by default.
  auto* w = new QWidget(genitore);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  for (QWidget* c : caselle) h->addWidget(c);
  if (unita) h->addWidget(unita);
  return w;
}

// An Apply button at the right of its own row.
QWidget* RigaApplica(QWidget* genitore, QPushButton* b) {
  auto* w = new QWidget(genitore);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->addStretch(1);
  h->addWidget(b);
  return w;
}

QLabel* Unita(QWidget* genitore, const QString& testo, const QString& nome = {}) {
  auto* l = new QLabel(testo, genitore);
  if (!nome.isEmpty()) l->setObjectName(nome);
  // The minimum width keeps the boxes aligned even while a label is blank, as the named unit
  // labels are when created.
  l->setMinimumWidth(40);
  return l;
}

// The program's colours are 0x00BBGGRR.
QColor DaColore(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// Inverse of DaColore, with the alpha dropped. Red 255, green 128, blue 0 gives 255 + 128 * 256 =
// 33023, that is 0x0080FF.
int32_t AColore(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The property holds the colour that ColoreDi reads back, and the style sheet only shows it.
// Setting the style alone would change the look but not the value that gets saved.
void ColoreBottone(QPushButton* b, int32_t c) {
  b->setProperty("colore", c);
  b->setStyleSheet(QStringLiteral("background-color: %1").arg(DaColore(c).name()));
}
// A button that never went through ColoreBottone has no such property and reads as 0, which is
// black.
int32_t ColoreDi(const QPushButton* b) { return b->property("colore").toInt(); }

// Copies texts into the data cells, from row 1 and column 1, up to the smaller of the two sizes.
// Cells outside the given texts keep what they show, and equal cells are not written again.
void Scrivi(FlexGrid& g, const TestiGriglia& t) {
  for (int r = 1; r < g.Rows() && r < static_cast<int>(t.size()); ++r)
    for (int c = 1; c < g.Cols() && c < static_cast<int>(t[static_cast<std::size_t>(r)].size());
         ++c) {
      const QString testo = Q(t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      if (g.TextMatrix(r, c) != testo) g.SetTextMatrix(r, c, testo);
    }
}

// The pointer shapes, the right-release menus, the link and the focus rules.
class FiltroDati : public QObject {
 public:
  // The window is the parent, so the filter lives as long as the controls it watches. It reads
  // Dati on each event, so it may be installed only once Dati exists.
  explicit FiltroDati(FRM_TIPOLOGIE_TERRARINFORZATA& f) : QObject(&f), f_(f) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    ControlliDatiTR& d = *f_.Dati;
    // A scrolling grid receives its mouse events on the viewport, so the comparison is with that
    // and not with the grid itself.
    if (o == f_.Fg2->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      for (QAction* a : f_.mnufile->actions()) a->setEnabled(true);
      f_.mnufile->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    } else if (o == f_.FGCarichi->viewport() && e->type() == QEvent::MouseMove) {
      // The tip shows the text of the grid's current cell, which need not be the one under the
      // pointer.
      f_.FGCarichi->setToolTip(f_.FGCarichi->TextMatrix(f_.FGCarichi->Row(), f_.FGCarichi->Col()));
    } else if (o == d.Label80 && e->type() == QEvent::Enter) {
      QFont font = d.Label80->font();
      font.setBold(true);
      font.setUnderline(true);
      d.Label80->setFont(font);
    } else if (o == d.Label80 && e->type() == QEvent::MouseButtonRelease) {
      // A label has no click signal, so the release of the mouse button stands in for it.
      f_.Label80_Click();
    } else if ((o->objectName() == QLatin1String("Frame1") ||
                o->objectName() == QLatin1String("FrameSisma")) &&
               e->type() == QEvent::MouseMove) {
      // The bold put on by entering the label comes off when the pointer moves over a frame near
      // it, not through a leave event. This needs mouse tracking on the frame, since otherwise
      // moves arrive only with a button held.
      QFont font = d.Label80->font();
      font.setBold(false);
      d.Label80->setFont(font);
    } else if (e->type() == QEvent::FocusOut) {
      // Boxes 2 and 4 of the reinforced material are the friction angle and the angle between soil
      // and reinforcement, and leaving either one may update the values linked to them.
      if (o == d.TxtMat1[2]) f_.TxtMat1_LostFocus(2);
      if (o == d.TxtMat1[4]) f_.TxtMat1_LostFocus(4);
    }
    // The filter only observes: returning false lets each event go on to its control.
    return false;
  }

 private:
  FRM_TIPOLOGIE_TERRARINFORZATA& f_;
};

}  // namespace

// Dati comes first because the builders store their controls in it, and the wiring comes last
// because it dereferences them. The pages with their layouts, the grids and the two menus must
// already exist when this runs.
void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciPagineDati() {
  Dati = new ControlliDatiTR(this);
  ControlliDatiTR& d = *Dati;
  CostruisciPaginaGeometria(d);

  // ---- surcharges and water ----
  d.CmdApplicaSurcharge = Applica(PagineDati[2], "CmdApplicaSurcharge");
  PagineDati[2]->layout()->addWidget(RigaApplica(PagineDati[2], d.CmdApplicaSurcharge));
  d.CmdApplicaFaldaW = Applica(PagineDati[3], "CmdApplicaFaldaW");
  PagineDati[3]->layout()->addWidget(RigaApplica(PagineDati[3], d.CmdApplicaFaldaW));
  // Without tracking the grid would report moves only while a button is pressed, and the cell tip
  // in FiltroDati would not follow the pointer.
  FGCarichi->viewport()->setMouseTracking(true);

  CostruisciPaginaTerreni(d);
  CostruisciPaginaFattori(d);
  CollegaPagineDati(d);
  AgganciaPagineDati();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciPaginaGeometria(ControlliDatiTR& d) {
  QWidget* pg = PagineDati[1];
  // The cast is unchecked, so the page must have been given a vertical box layout. The soils and
  // safety-factor pages rely on the same.
  auto* colonna = static_cast<QVBoxLayout*>(pg->layout());
  // This box was created on the page before the call. It is taken out of the column here so that
  // it can move into the generator's frame below.
  colonna->removeWidget(FlatEditGenAngoloScavo);
  // The grid gives up height first: the frames below keep their two-line captions whole.
  Fg2->setMinimumHeight(100);
  // The grid gets the spare height, while the frames further down are given a fixed vertical size.
  colonna->setStretchFactor(Fg2, 1);
  auto* modulo = new QFormLayout;
  d.FlatEditInclinazionePendio = Casella(pg, "FlatEditInclinazionePendio");
  modulo->addRow(Etichetta(pg, 31117, "Inclinazione pendio"),
                 Riga(pg, {d.FlatEditInclinazionePendio}, Unita(pg, QStringLiteral("°"))));
  colonna->addLayout(modulo);

  d.Frame5 = Riquadro(pg, 2158, "Fondazione", "Frame5");
  auto* fondazione = new QFormLayout(d.Frame5);
  d.TxtFondazioneB = Casella(d.Frame5, "TxtFondazioneB");
  d.TxtFondazioneSporgenza = Casella(d.Frame5, "TxtFondazioneSporgenza");
  d.TxtFondazioneD = Casella(d.Frame5, "TxtFondazioneD");
  d.TxtFondazioneLunghezza = Casella(d.Frame5, "TxtFondazioneLunghezza");
  fondazione->addRow(Etichetta(d.Frame5, 31037, "Base, Sporgenza a valle"),
                     Riga(d.Frame5, {d.TxtFondazioneB, d.TxtFondazioneSporgenza}));
  fondazione->addRow(
      Etichetta(d.Frame5, 2154, "Profondità piano di posa"),
      Riga(d.Frame5, {d.TxtFondazioneD}, Unita(d.Frame5, QString(), "LblGeometriaPianoPosaProf")));
  fondazione->addRow(Etichetta(d.Frame5, 779, "Lunghezza"),
                     Riga(d.Frame5, {d.TxtFondazioneLunghezza}));
  colonna->addWidget(d.Frame5);

  d.GroupBox3 = Riquadro(pg, 2068, "Generazione automatica profilo", "GroupBox3");
  auto* generatore = new QGridLayout(d.GroupBox3);
  // Created blank and without a text id, because its caption joins several texts. The
  // EtichetteGeneratore hook writes it, and Label69 below works the same way.
  d.Label76 = new QLabel(d.GroupBox3);
  d.Label76->setObjectName("Label76");
  d.FlatEditGenCoordAngolo = Casella(d.GroupBox3, "FlatEditGenCoordAngolo");
  FlatEditGenAngoloScavo->setParent(d.GroupBox3);
  d.FlatEditGenCoorLarghezza = Casella(d.GroupBox3, "FlatEditGenCoorLarghezza");
  d.FlatEditGenCoordAltezza = Casella(d.GroupBox3, "FlatEditGenCoordAltezza");
  d.PushButton3 = new QPushButton(QStringLiteral("..."), d.GroupBox3);
  d.PushButton3->setObjectName("PushButton3");
  // The caption spans the top row, above the angle boxes, the size boxes and the menu button that
  // sit side by side in the second row.
  generatore->addWidget(d.Label76, 0, 0, 1, 5);
  generatore->addWidget(Riga(d.GroupBox3, {d.FlatEditGenCoordAngolo, FlatEditGenAngoloScavo},
                             Unita(d.GroupBox3, QStringLiteral("°"))),
                        1, 0);
  generatore->addWidget(Riga(d.GroupBox3, {d.FlatEditGenCoorLarghezza, d.FlatEditGenCoordAltezza},
                             Unita(d.GroupBox3, QString(), "LblGenCoordUnita")),
                        1, 1);
  generatore->addWidget(d.PushButton3, 1, 2);
  colonna->addWidget(d.GroupBox3);

  d.GroupBox2 = Riquadro(pg, 31110, "Blocco", "GroupBox2");
  auto* blocco = new QFormLayout(d.GroupBox2);
  d.Label69 = new QLabel(d.GroupBox2);
  d.Label69->setObjectName("Label69");
  d.FlatEditBloccoBase = Casella(d.GroupBox2, "FlatEditBloccoBase");
  d.FlatEditBloccoAltezza = Casella(d.GroupBox2, "FlatEditBloccoAltezza");
  d.FlatEditBloccoPeso = Casella(d.GroupBox2, "FlatEditBloccoPeso");
  d.FlatEditBloccoAttritoParete = Casella(d.GroupBox2, "FlatEditBloccoAttritoParete");
  d.FlatEditBloccoAttritoFondazione = Casella(d.GroupBox2, "FlatEditBloccoAttritoFondazione");
  d.FlatEditBloccoResistenzaTraBlocchi = Casella(d.GroupBox2, "FlatEditBloccoResistenzaTraBlocchi");
  blocco->addRow(d.Label69, Riga(d.GroupBox2, {d.FlatEditBloccoBase, d.FlatEditBloccoAltezza}));
  blocco->addRow(
      Etichetta(d.GroupBox2, 467, "Peso Specifico"),
      Riga(d.GroupBox2, {d.FlatEditBloccoPeso}, Unita(d.GroupBox2, QString(), "LabelPesoMuro")));
  blocco->addRow(
      Etichetta(d.GroupBox2, 31111, "Attrito parete, fondazione "),
      Riga(d.GroupBox2, {d.FlatEditBloccoAttritoParete, d.FlatEditBloccoAttritoFondazione},
           Unita(d.GroupBox2, QStringLiteral("°"))));
  blocco->addRow(Etichetta(d.GroupBox2, 31112, "Resistenza tra i blocchi"),
                 Riga(d.GroupBox2, {d.FlatEditBloccoResistenzaTraBlocchi},
                      Unita(d.GroupBox2, QString(), "LabelResistenzatraBlocchi")));
  colonna->addWidget(d.GroupBox2);

  // A fixed vertical policy keeps the layout from squeezing or stretching these frames, so changes
  // in window height fall on the grid.
  for (QGroupBox* g : {d.Frame5, d.GroupBox3, d.GroupBox2})
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* pulsanti = new QHBoxLayout;
  d.PushButton_Importa_File = new QPushButton(QStringLiteral("DXF..."), pg);
  d.PushButton_Importa_File->setObjectName("PushButton_Importa_File");
  d.CmdApplicaCoordinateTR = Applica(pg, "CmdApplicaCoordinateTR");
  pulsanti->addWidget(d.PushButton_Importa_File);
  pulsanti->addStretch(1);
  pulsanti->addWidget(d.CmdApplicaCoordinateTR);
  colonna->addLayout(pulsanti);
}

// Builds the three material frames from one table. The first four boxes mean the same in each:
// description, weight, friction angle and cohesion. The fifth and sixth exist only where the
// table's count allows them.
void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciPaginaTerreni(ControlliDatiTR& d) {
  QWidget* ps = PagineDati[5];
  auto* colonnaS = static_cast<QVBoxLayout*>(ps->layout());
  struct Materiale {
    int32_t id;
    const char* titolo;
    const char* nome;
    // Number of boxes in the numbered series, not counting the saturated weight, which is created
    // apart.
    int caselle;
  };
  const Materiale materiali[] = {{2074, "Materiale rinforzo", "Frame1", 6},
                                 {2075, "Materiale riempimento", "FrameRiempimento", 5},
                                 {2076, "Materiale fondazione", "FrameFondazione", 4}};
  for (int m = 0; m < 3; ++m) {
    const Materiale& k = materiali[m];
    QGroupBox* frame = Riquadro(ps, k.id, k.titolo, k.nome);
    auto* f = new QFormLayout(frame);
    const QString n = QString::number(m + 1);
    // Entries past the material's count stay null, so the branches below must not use more boxes
    // than the table gives.
    QLineEdit* box[6] = {};
    for (int i = 0; i < k.caselle; ++i)
      box[i] = Casella(frame, QStringLiteral("TxtMat%1_%2").arg(n).arg(i));
    // Both markers take the same number, so the first material gives TxtMat11 and the third
    // TxtMat33. The numbered boxes use an underscore instead, as in TxtMat1_2.
    QLineEdit* saturo = Casella(frame, QStringLiteral("TxtMat%1%1").arg(n));
    auto* colore = new QPushButton(QStringLiteral("..."), frame);
    colore->setObjectName(QStringLiteral("cColor%1").arg(n));
    colore->setFixedWidth(32);
    // The colour buttons are indexed from 1, while the loop counts from 0.
    d.cColor[static_cast<std::size_t>(m) + 1] = colore;
    // White is a starting value that MostraTerreni replaces with the material's own colour.
    ColoreBottone(colore, 0xFFFFFF);
    f->addRow(Etichetta(frame, 581, "Descrizione"), Riga(frame, {box[0], colore}));
    f->addRow(Etichetta(frame, 2035, "Peso: specifico/saturo"),
              Riga(frame, {box[1], saturo}, Unita(frame, QString(), "LblPesoSpec" + n)));
    f->addRow(Etichetta(frame, 1137, "Angolo di attrito"),
              Riga(frame, {box[2]}, Unita(frame, QStringLiteral("°"))));
    f->addRow(Etichetta(frame, 1138, "Coesione"),
              Riga(frame, {box[3]}, Unita(frame, QString(), "LblCoesione" + n)));
    // The fifth box differs by material: the soil to reinforcement angle here, the soil to wall
    // angle for the fill, and none for the foundation soil. Only the reinforced material has the
    // fb box.
    if (m == 0) {
      f->addRow(Etichetta(frame, 2149, "Angolo attrito terreno rinforzo"),
                Riga(frame, {box[4]}, Unita(frame, QStringLiteral("°"))));
      d.Label80 = new QLabel(QStringLiteral("fb"), frame);
      d.Label80->setObjectName("Label80");
      d.Label80->setCursor(Qt::PointingHandCursor);
      f->addRow(d.Label80, Riga(frame, {box[5]}));
      for (int i = 0; i < 6; ++i) d.TxtMat1[static_cast<std::size_t>(i)] = box[i];
      d.TxtMat11 = saturo;
    } else if (m == 1) {
      f->addRow(Etichetta(frame, 2153, "Angolo di attrito terra muro"),
                Riga(frame, {box[4]}, Unita(frame, QStringLiteral("°"))));
      for (int i = 0; i < 5; ++i) d.TxtMat2[static_cast<std::size_t>(i)] = box[i];
      d.TxtMat22 = saturo;
    } else {
      for (int i = 0; i < 4; ++i) d.TxtMat3[static_cast<std::size_t>(i)] = box[i];
      d.TxtMat33 = saturo;
    }
    colonnaS->addWidget(frame);
    // Lets the frame report moves with no button pressed, which FiltroDati needs to take the bold
    // off the fb label.
    frame->setMouseTracking(true);
  }
  d.CmdSalvaMater = Applica(ps, "CmdSalvaMater");
  colonnaS->addWidget(RigaApplica(ps, d.CmdSalvaMater));
  colonnaS->addStretch(1);
}

// The three groups of factors share one builder. Its box array is a generic parameter, so each
// group can pass its own.
void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciPaginaFattori(ControlliDatiTR& d) {
  QWidget* pf = PagineDati[6];
  auto* colonnaF = static_cast<QVBoxLayout*>(pf->layout());
  auto fattori = [&](QGroupBox* frame, auto& caselle,
                     std::initializer_list<std::pair<int32_t, const char*>> righe,
                     const char* prefisso) {
    auto* f = new QFormLayout(frame);
    // Boxes are stored and named from 1, so the first global factor is TxtMatFsG[1] with the name
    // TxtMatFsG1. Load_Factors_Safety and Save_Factors_Safety use the same indices.
    int i = 1;
    for (const auto& [id, testo] : righe) {
      caselle[static_cast<std::size_t>(i)] =
          Casella(frame, QStringLiteral("%1%2").arg(prefisso).arg(i));
      f->addRow(Etichetta(frame, id, testo), caselle[static_cast<std::size_t>(i)]);
      ++i;
    }
    colonnaF->addWidget(frame);
  };
  fattori(Riquadro(pf, 2090, "Fattori di sicurezza verifiche globali", "FrameFsGlobali"),
          d.TxtMatFsG, {{107001, "Scorrimento"}, {2092, "Ribaltamento"}, {2093, "Carico limite"}},
          "TxtMatFsG");
  fattori(Riquadro(pf, 2094, "Coefficienti di sicurezza verifiche composte", "FrameFsComposte"),
          d.TxtMatFsC, {{2095, "Stabilità globale interna "}}, "TxtMatFsC");
  d.TxtMatFsC[1]->setToolTip(QStringLiteral("Tieback & Compound"));
  d.FrameFsInterni = Riquadro(pf, 2085, "Fattori di sicurezza verifiche interne", "FrameFsInterni");
  fattori(d.FrameFsInterni, d.TxtMatFsI,
          {{2086, "Scorrimento (rinforzi)"},
           {2087, "Scorrimento (fondazione)"},
           {2088, "Sfilamento rinforzi"},
           {2089, "Sfilamento fondazione"}},
          "TxtMatFsI");
  // The frame is hidden, not left out: its four boxes are still filled on load and read on save,
  // so their values pass through the page.
  d.FrameFsInterni->hide();
  d.CmdApplicaFs = Applica(pf, "CmdApplicaFs");
  colonnaF->addWidget(RigaApplica(pf, d.CmdApplicaFs));
  colonnaF->addStretch(1);
}

// The pages' clicks, the filter of their pointer and focus events, the generator's menu.
void FRM_TIPOLOGIE_TERRARINFORZATA::CollegaPagineDati(ControlliDatiTR& d) {
  // One filter object serves all the watched controls and tells them apart by comparing pointers
  // or names.
  auto* filtro = new FiltroDati(*this);
  Fg2->viewport()->installEventFilter(filtro);
  FGCarichi->viewport()->installEventFilter(filtro);
  d.Label80->installEventFilter(filtro);
  // Takes every group box found on the soils page, so the material frames must be built before
  // this runs.
  for (QGroupBox* g : PagineDati[5]->findChildren<QGroupBox*>()) g->installEventFilter(filtro);
  // The result is used without a test, so the first page must already contain a group box named
  // FrameSisma.
  PagineDati[0]->findChild<QGroupBox*>("FrameSisma")->installEventFilter(filtro);
  d.TxtMat1[2]->installEventFilter(filtro);
  d.TxtMat1[4]->installEventFilter(filtro);
  connect(d.CmdApplicaCoordinateTR, &QPushButton::clicked, this,
          [this] { CmdApplicaCoordinateTR_Click(); });
  connect(d.PushButton_Importa_File, &QPushButton::clicked, this,
          [this] { PushButton_Importa_File_Click(); });
  connect(d.PushButton3, &QPushButton::clicked, this,
          [this] { mnugenautomatica->popup(QCursor::pos()); });
  // Each menu action carries its command number in its data. The numbers decide which generator is
  // connected, and actions with other numbers are left alone.
  for (QAction* a : mnugenautomatica->actions()) {
    if (a->data().toInt() == 985)
      connect(a, &QAction::triggered, this, [this] {
        // The generator only fills the grid, so the apply step after it is what saves the profile
        // and redraws. The stepped generator below has no such step.
        GeneraGeometriaPendenzaCostante();
        CmdApplicaCoordinateTR_Click();
      });
    else if (a->data().toInt() == 31116)
      connect(a, &QAction::triggered, this, [this] { GenerazioneAutomaticaGradoni(); });
  }
  connect(d.CmdSalvaMater, &QPushButton::clicked, this, [this] { CmdSalvaMater_Click(); });
  for (int i = 1; i <= 3; ++i)
    connect(d.cColor[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { cColor_Click(i); });
  connect(d.CmdApplicaFaldaW, &QPushButton::clicked, this, [this] { CmdApplicaFaldaW_Click(); });
  connect(d.CmdApplicaSurcharge, &QPushButton::clicked, this,
          [this] { CmdApplicaSurcharge_Click(); });
  connect(FGCarichi, &FlexGrid::CellButtonClick, this,
          [this](int r, int c) { FGCarichi_CellButtonClick(r, c); });
  connect(d.CmdApplicaFs, &QPushButton::clicked, this, [this] { CmdApplicaFs_Click(); });
}

// The window's load steps and the page hooks.
void FRM_TIPOLOGIE_TERRARINFORZATA::AgganciaPagineDati() {
  Agganci.TooltipPullout = [this] {
    Dati->TxtMat1[5]->setToolTip(T(31127, "Coefficiente di Pollout") + " fb=Tan(Fi)/tan(d)");
  };
  Agganci.EtichetteGeneratore = [this] {
    Dati->Label76->setText(T(31025, "Angolo") + "," + T(31025, "Angolo") + " " + T(31042, "scavo") +
                           ", " + T(690, "Larghezza base") + ", " + T(31040, "Altezza"));
    Dati->Label69->setText(T(690, "Larghezza base") + ", " + T(31040, "Altezza"));
  };
  Agganci.TooltipImportaDxf = [this] {
    Dati->PushButton_Importa_File->setToolTip(T(30986,
                                                "Il file DXF deve avere come unico elemento una "
                                                "Polilinea aperta numerata da Sinistra e Destra."));
  };
  Agganci.GrigliaCarichi = [this] {
    // Column 8 of the surcharge grid holds the colour. FGCarichi_CellButtonClick, Save_Surcharge
    // and Load_Surcharge rely on the same number.
    FGCarichi->SetColButton(8, true);
    // The grids have their columns from the unit headers on: the profile's block boxes too.
    Fg2->SetColCheckBox(4, true);
    Fg2->viewport()->setCursor(Qt::IBeamCursor);
    // The check-box column shows an arrow, since no text is typed there, while the rest of the
    // grid has the text cursor.
    Fg2->SetColCursor(4, Qt::ArrowCursor);
  };
  Agganci.PaginaGeometriaModo9 = [this] {
    Dati->Frame5->hide();
    Dati->GroupBox2->hide();
  };
  // The index is read on each call, so the load hooks follow the current typology instead of the
  // one current when they were installed.
  auto corrente = [] { return static_cast<int>(variabiliFinestraTR().TipologiaCorrente); };
  AgganciPagine.CaricaGeometria = [this, corrente] { Load_Geometry(corrente()); };
  AgganciPagine.ApplicaGeometria = [this] { CmdApplicaCoordinateTR_Click(); };
  AgganciPagine.ApplicaSovraccarichi = [this] { CmdApplicaSurcharge_Click(); };
  AgganciPagine.ApplicaFalda = [this] { CmdApplicaFaldaW_Click(); };
  AgganciPagine.ApplicaTerreni = [this] { CmdSalvaMater_Click(); };
  AgganciPagine.CaricaFattoriSicurezza = [this, corrente] { Load_Factors_Safety(corrente()); };
  AgganciPagine.ApplicaFattoriSicurezza = [this] { CmdApplicaFs_Click(); };
  AgganciPagine.CaricaFalda = [this, corrente] { Load_Water(corrente()); };
  AgganciPagine.CaricaTerreni = [this, corrente] { Load_SoilData(corrente()); };
  AgganciPagine.CaricaSovraccarichi = [this, corrente] { Load_Surcharge(corrente()); };
}

void FRM_TIPOLOGIE_TERRARINFORZATA::AdattaERidisegna() {
  // The fit is computed afresh at zoom 0; the window's own zoom stays.
  VariabiliFinestraTR& v = variabiliFinestraTR();
  const float scala = v.ScalaDisegno;
  v.ScalaDisegno = 0.0f;
  AdattaAllIngombro();
  v.ScalaDisegno = scala;
  // The redraw comes after the zoom is back in place, so it does not run with the temporary 0.
  RedrawTR();
}

// ---- geometry page ----

namespace {

// Collects the page as plain texts and check states. Numbers are not parsed here, so an empty or
// malformed box passes through as typed to the code that saves it.
PaginaGeometriaTR LeggiPaginaGeometria(const FRM_TIPOLOGIE_TERRARINFORZATA& f) {
  const ControlliDatiTR& d = *f.Dati;
  PaginaGeometriaTR p;
  p.Griglia = TestiDiGriglia(*f.Fg2);
  // One state per grid row, the heading included, so both lists share the row index. Row 0 stays
  // empty because the loop starts at 1.
  p.Caselle.assign(p.Griglia.size(), CasellaTR::Vuota);
  for (int r = 1; r < f.Fg2->Rows(); ++r)
    if (f.Fg2->CellChecked(r, 4)) p.Caselle[static_cast<std::size_t>(r)] = CasellaTR::Spuntata;
  p.Inclinazione = S(d.FlatEditInclinazionePendio->text());
  p.FondazioneB = S(d.TxtFondazioneB->text());
  p.FondazioneSporgenza = S(d.TxtFondazioneSporgenza->text());
  p.FondazioneD = S(d.TxtFondazioneD->text());
  p.FondazioneLunghezza = S(d.TxtFondazioneLunghezza->text());
  p.GenAngolo = S(d.FlatEditGenCoordAngolo->text());
  p.GenAngoloScavo = S(f.FlatEditGenAngoloScavo->text());
  p.GenLarghezza = S(d.FlatEditGenCoorLarghezza->text());
  p.GenAltezza = S(d.FlatEditGenCoordAltezza->text());
  return p;
}

void ScriviGrigliaGeometria(FlexGrid& g, const PaginaGeometriaTR& p) {
  Scrivi(g, p.Griglia);
  // A row without a box shows an empty one: the grid's boxes are the column's.
  for (int r = 1; r < g.Rows() && r < static_cast<int>(p.Caselle.size()); ++r)
    g.SetCellChecked(r, 4, p.Caselle[static_cast<std::size_t>(r)] == CasellaTR::Spuntata);
}

// The values are matched by position and are all strings, so the order must follow the fields of
// PaginaBlocchiTR. A swapped pair would still compile and put one quantity in place of another.
PaginaBlocchiTR LeggiBlocchi(const ControlliDatiTR& d) {
  return {S(d.FlatEditBloccoBase->text()),
          S(d.FlatEditBloccoAltezza->text()),
          S(d.FlatEditBloccoPeso->text()),
          S(d.FlatEditBloccoAttritoParete->text()),
          S(d.FlatEditBloccoAttritoFondazione->text()),
          S(d.FlatEditBloccoResistenzaTraBlocchi->text())};
}

void MostraBlocchi(ControlliDatiTR& d, const PaginaBlocchiTR& b) {
  d.FlatEditBloccoBase->setText(Q(b.Base));
  d.FlatEditBloccoAltezza->setText(Q(b.Altezza));
  d.FlatEditBloccoPeso->setText(Q(b.Peso));
  d.FlatEditBloccoAttritoParete->setText(Q(b.AttritoParete));
  d.FlatEditBloccoAttritoFondazione->setText(Q(b.AttritoFondazione));
  d.FlatEditBloccoResistenzaTraBlocchi->setText(Q(b.Resistenza));
}

// Also filled by position. The last value, the slope inclination, comes from the box above the
// foundation frame and not from the generator's own group.
DatiGeneratoreTR LeggiGeneratore(const FRM_TIPOLOGIE_TERRARINFORZATA& f) {
  const ControlliDatiTR& d = *f.Dati;
  return {S(d.FlatEditGenCoordAngolo->text()), S(f.FlatEditGenAngoloScavo->text()),
          S(d.FlatEditGenCoorLarghezza->text()), S(d.FlatEditGenCoordAltezza->text()),
          S(d.FlatEditInclinazionePendio->text())};
}

}  // namespace

// Saves by comparing: a copy taken first is checked against the result, and the project is marked
// as modified only if something differs. Applying an unchanged page therefore leaves no mark. The
// other save methods of these pages follow the same pattern.
void FRM_TIPOLOGIE_TERRARINFORZATA::Save_Geometry(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  const ReinforcedEarthTypology prima = *t;
  const bool ricarica = SalvaGeometriaTR(LeggiPaginaGeometria(*this), *t);
  if (!(*t == prima)) SegnaModificaTR(p_);
  // A true result asks for the page to be filled again from what was just stored.
  if (ricarica) Load_Geometry(indice);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Geometry(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  // The page is read before it is filled, so the grid texts have the right size and whatever
  // CaricaGeometriaTR does not set is written back as it was.
  PaginaGeometriaTR p = LeggiPaginaGeometria(*this);
  CaricaGeometriaTR(*t, p_.StratiTerreno, SeparatoreDecimaleUtente(), p);
  ScriviGrigliaGeometria(*Fg2, p);
  ControlliDatiTR& d = *Dati;
  d.FlatEditInclinazionePendio->setText(Q(p.Inclinazione));
  d.TxtFondazioneB->setText(Q(p.FondazioneB));
  d.TxtFondazioneSporgenza->setText(Q(p.FondazioneSporgenza));
  d.TxtFondazioneD->setText(Q(p.FondazioneD));
  d.TxtFondazioneLunghezza->setText(Q(p.FondazioneLunghezza));
  d.FlatEditGenCoordAngolo->setText(Q(p.GenAngolo));
  FlatEditGenAngoloScavo->setText(Q(p.GenAngoloScavo));
  d.FlatEditGenCoorLarghezza->setText(Q(p.GenLarghezza));
  d.FlatEditGenCoordAltezza->setText(Q(p.GenAltezza));
  // The block boxes are on the same page, so they are refreshed with it. This call uses the
  // current typology, not the index passed in.
  Load_Blocchi();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Save_Blocchi(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  const ReinforcedEarthTypology prima = *t;
  SalvaBlocchiTR(LeggiBlocchi(*Dati), *t);
  if (!(*t == prima)) SegnaModificaTR(p_);
}

// Takes no index and always works on the current typology. If that is not valid, the boxes keep
// their texts.
void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Blocchi() {
  const ReinforcedEarthTypology* t =
      TipologiaValida(p_.TerreRinforzate, variabiliFinestraTR().TipologiaCorrente);
  if (t) MostraBlocchi(*Dati, CaricaBlocchiTR(*t, SeparatoreDecimaleUtente()));
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CmdApplicaCoordinateTR_Click() {
  // The index is read once so that both saves go to the same typology.
  const int16_t i = variabiliFinestraTR().TipologiaCorrente;
  Save_Geometry(i);
  Save_Blocchi(i);
  // New coordinates can change the extent of the drawing, so it is fitted again and not just
  // redrawn.
  AdattaERidisegna();
}

// Works on the page alone: the generated points become texts in the user's decimal format and go
// into the grid. The typology changes only when the page is applied.
void FRM_TIPOLOGIE_TERRARINFORZATA::GeneraGeometriaPendenzaCostante() {
  PaginaGeometriaTR p = LeggiPaginaGeometria(*this);
  ScriviProfiloTR(PendenzaCostanteTR(LeggiGeneratore(*this)), SeparatoreDecimaleUtente(), p);
  ScriviGrigliaGeometria(*Fg2, p);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::GenerazioneAutomaticaGradoni() {
  ReinforcedEarthTypology* t =
      TipologiaValida(p_.TerreRinforzate, variabiliFinestraTR().TipologiaCorrente);
  if (!t) return;
  PaginaBlocchiTR blocchi = LeggiBlocchi(*Dati);
  // The block values go in as a local copy, which is shown again afterwards, and the typology
  // itself is passed too. This is why the project is marked as modified once a profile comes back.
  const auto profilo =
      GenerazioneGradoniTR(LeggiGeneratore(*this), blocchi, *t, SeparatoreDecimaleUtente());
  // Without a profile the method stops here, leaving the grid, the block boxes and the modified
  // mark as they were.
  if (!profilo) return;
  SegnaModificaTR(p_);
  MostraBlocchi(*Dati, blocchi);
  PaginaGeometriaTR p = LeggiPaginaGeometria(*this);
  ScriviProfiloTR(*profilo, SeparatoreDecimaleUtente(), p);
  ScriviGrigliaGeometria(*Fg2, p);
}

// ---- soils page ----

namespace {

// One helper reads the three materials, whose box arrays differ in length. Materials are indexed
// from 0 here while controls count from 1, so Materiali[0] takes TxtMat1 and cColor[1].
PaginaTerreniTR LeggiTerreni(const ControlliDatiTR& d) {
  PaginaTerreniTR p;
  auto leggi = [](MaterialeTR& m, const auto& box, const QLineEdit* saturo,
                  const QPushButton* colore) {
    m.Nome = S(box[0]->text());
    m.Peso = S(box[1]->text());
    m.PesoSaturo = S(saturo->text());
    m.Attrito = S(box[2]->text());
    m.Coesione = S(box[3]->text());
    // The foundation soil has no fifth box, so the size test skips it and its Extra keeps the
    // default value.
    if (box.size() > 4) m.Extra = S(box[4]->text());
    m.Colore = ColoreDi(colore);
  };
  leggi(p.Materiali[0], d.TxtMat1, d.TxtMat11, d.cColor[1]);
  leggi(p.Materiali[1], d.TxtMat2, d.TxtMat22, d.cColor[2]);
  leggi(p.Materiali[2], d.TxtMat3, d.TxtMat33, d.cColor[3]);
  // The fb value exists only for the reinforced material, so it is read outside the shared helper.
  p.Fb = S(d.TxtMat1[5]->text());
  return p;
}

// Mirror of LeggiTerreni: a box added to one has to be added to the other, or saving would store a
// value the page never showed.
void MostraTerreni(ControlliDatiTR& d, const PaginaTerreniTR& p) {
  auto mostra = [](const MaterialeTR& m, auto& box, QLineEdit* saturo, QPushButton* colore) {
    box[0]->setText(Q(m.Nome));
    box[1]->setText(Q(m.Peso));
    saturo->setText(Q(m.PesoSaturo));
    box[2]->setText(Q(m.Attrito));
    box[3]->setText(Q(m.Coesione));
    if (box.size() > 4) box[4]->setText(Q(m.Extra));
    ColoreBottone(colore, m.Colore);
  };
  mostra(p.Materiali[0], d.TxtMat1, d.TxtMat11, d.cColor[1]);
  mostra(p.Materiali[1], d.TxtMat2, d.TxtMat22, d.cColor[2]);
  mostra(p.Materiali[2], d.TxtMat3, d.TxtMat33, d.cColor[3]);
  d.TxtMat1[5]->setText(Q(p.Fb));
}

}  // namespace

void FRM_TIPOLOGIE_TERRARINFORZATA::Save_SoilData(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  const ReinforcedEarthTypology prima = *t;
  SalvaTerreniTR(LeggiTerreni(*Dati), *t);
  if (!(*t == prima)) SegnaModificaTR(p_);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_SoilData(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (t) MostraTerreni(*Dati, CaricaTerreniTR(*t, SeparatoreDecimaleUtente()));
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CmdSalvaMater_Click() {
  Save_SoilData(variabiliFinestraTR().TipologiaCorrente);
  // A plain redraw, without the new fit that the geometry, water and surcharge pages ask for.
  RedrawTR();
}

// The index runs from 1 to 3. The chosen colour stays on the button and reaches the typology with
// the next Save_SoilData, while a dismissed dialog keeps the old one.
void FRM_TIPOLOGIE_TERRARINFORZATA::cColor_Click(int indice) {
  QPushButton* b = Dati->cColor[static_cast<std::size_t>(indice)];
  if (const auto c = SceltaColore(this, DaColore(ColoreDi(b)))) ColoreBottone(b, AColore(*c));
  RedrawTR();
}

// Computes on a reading of the whole page but writes back only the fb box. If LinkFbTR returns
// false, that box keeps its text.
void FRM_TIPOLOGIE_TERRARINFORZATA::Label80_Click() {
  PaginaTerreniTR p = LeggiTerreni(*Dati);
  if (LinkFbTR(p, SeparatoreDecimaleUtente())) Dati->TxtMat1[5]->setText(Q(p.Fb));
}

void FRM_TIPOLOGIE_TERRARINFORZATA::TxtMat1_LostFocus(int indice) {
  PaginaTerreniTR p = LeggiTerreni(*Dati);
  // Focus also leaves a box that was not edited, so the rule decides whether there is anything to
  // do. When it returns true, both the soil to reinforcement angle and fb are rewritten, since
  // either box can affect them.
  if (!UscitaMaterialeRinforzoTR(indice, p, SeparatoreDecimaleUtente())) return;
  Dati->TxtMat1[4]->setText(Q(p.Materiali[0].Extra));
  Dati->TxtMat1[5]->setText(Q(p.Fb));
}

// ---- water ----

void FRM_TIPOLOGIE_TERRARINFORZATA::Save_Water(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  const ReinforcedEarthTypology prima = *t;
  // The grid's texts are handed over as they stand, heading row included, and the rows keep their
  // grid numbering.
  SalvaFaldaTR(TestiDiGriglia(*FGFalda), *t);
  if (!(*t == prima)) SegnaModificaTR(p_);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Water(int indice) {
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  // Starts from the grid's present texts, so they have its size and the cells that CaricaFaldaTR
  // does not set stay as they are.
  TestiGriglia g = TestiDiGriglia(*FGFalda);
  CaricaFaldaTR(*t, SeparatoreDecimaleUtente(), g);
  Scrivi(*FGFalda, g);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CmdApplicaFaldaW_Click() {
  Save_Water(variabiliFinestraTR().TipologiaCorrente);
  // The water line can alter the extent of the drawing, so the view is fitted again.
  AdattaERidisegna();
}

// ---- surcharges ----

void FRM_TIPOLOGIE_TERRARINFORZATA::Save_Surcharge(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  const ReinforcedEarthTypology prima = *t;
  TestiGriglia g = TestiDiGriglia(*FGCarichi);
  // Colours share the grid's row numbers and begin as white, so a row whose cell was never
  // coloured is saved as white.
  std::vector<int32_t> colori(g.size(), 0xFFFFFF);
  for (int r = 1; r < FGCarichi->Rows(); ++r) {
    const QColor c = FGCarichi->CellBackColor(r, 8);
    if (c.isValid()) colori[static_cast<std::size_t>(r)] = AColore(c);
  }
  SalvaSovraccarichiTR(g, colori, *t);
  // The texts go back to the grid after saving. Scrivi touches only the cells that differ, so this
  // shows just what SalvaSovraccarichiTR changed.
  Scrivi(*FGCarichi, g);
  if (!(*t == prima)) SegnaModificaTR(p_);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Surcharge(int indice) {
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  TestiGriglia g = TestiDiGriglia(*FGCarichi);
  std::vector<int32_t> colori;
  CaricaSovraccarichiTR(*t, SeparatoreDecimaleUtente(), g, colori);
  Scrivi(*FGCarichi, g);
  // Rows beyond the typology's last surcharge get an invalid colour, which clears what a former
  // typology left there. With an upper bound of 3 and 10 grid rows, rows 1 to 3 are coloured and
  // rows 4 to 9 are cleared.
  for (int r = 1; r < FGCarichi->Rows(); ++r)
    FGCarichi->SetCellBackColor(
        r, 8,
        r <= UBound(t->Sovraccarichi) ? DaColore(colori[static_cast<std::size_t>(r)]) : QColor());
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CmdApplicaSurcharge_Click() {
  const int16_t i = variabiliFinestraTR().TipologiaCorrente;
  Save_Surcharge(i);
  // Runs after the save so that it works on the values just stored. The typology is looked up
  // again because the save returns nothing.
  if (ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, i))
    ApplicaSovraccarichiTR(*t);
  AdattaERidisegna();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::FGCarichi_CellButtonClick(int riga, int colonna) {
  // Only the colour column opens the picker.
  if (colonna != 8) return;
  const QColor attuale = FGCarichi->CellBackColor(riga, colonna);
  // An uncoloured cell opens the picker on white, the same colour Save_Surcharge assumes for it.
  // The choice stays in the cell until the page is applied, and a dismissed dialog changes
  // nothing.
  if (const auto c = SceltaColore(this, attuale.isValid() ? attuale : QColor(Qt::white)))
    FGCarichi->SetCellBackColor(riga, colonna, *c);
}

// ---- safety factors ----

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Factors_Safety(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  const PaginaFattoriTR p = CaricaFattoriSicurezzaTR(*t, SeparatoreDecimaleUtente());
  ControlliDatiTR& d = *Dati;
  // The order ties each box to its place in the page: 0 to 2 are the global factors, 3 the
  // composite one and 4 to 7 the internal ones. Thus p[3] goes to TxtMatFsC[1] and p[4] to
  // TxtMatFsI[1].
  QLineEdit* caselle[8] = {d.TxtMatFsG[1], d.TxtMatFsG[2], d.TxtMatFsG[3], d.TxtMatFsC[1],
                           d.TxtMatFsI[1], d.TxtMatFsI[2], d.TxtMatFsI[3], d.TxtMatFsI[4]};
  for (std::size_t k = 0; k < 8; ++k) caselle[k]->setText(Q(p[k]));
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Save_Factors_Safety(int indice) {
  ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  if (!t) return;
  const ReinforcedEarthTypology prima = *t;
  const ControlliDatiTR& d = *Dati;
  // Must list the boxes in the same order as Load_Factors_Safety. A difference would store a
  // factor under another check without any error.
  const QLineEdit* caselle[8] = {d.TxtMatFsG[1], d.TxtMatFsG[2], d.TxtMatFsG[3], d.TxtMatFsC[1],
                                 d.TxtMatFsI[1], d.TxtMatFsI[2], d.TxtMatFsI[3], d.TxtMatFsI[4]};
  PaginaFattoriTR p;
  for (std::size_t k = 0; k < 8; ++k) p[k] = S(caselle[k]->text());
  SalvaFattoriSicurezzaTR(p, *t);
  if (!(*t == prima)) SegnaModificaTR(p_);
}

// Saves without fitting or redrawing, unlike the other pages' apply commands.
void FRM_TIPOLOGIE_TERRARINFORZATA::CmdApplicaFs_Click() {
  Save_Factors_Safety(variabiliFinestraTR().TipologiaCorrente);
}

}  // namespace vardo

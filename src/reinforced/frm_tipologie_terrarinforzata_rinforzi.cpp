// The design window's reinforcement page: the layers grid Fg3 with its product lists, keys and
// pointer, and the automatic-layout panel. The rules live in pagine_rinforzi_tr; this file moves
// texts between them and the controls.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {

namespace {

// Shorthands for the border between Qt and the model: T fetches a text in the current language as
// a QString, Q and S convert to and from std::string.
QString T(int32_t id, const std::string& predefinito = {}) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& q) { return q.toStdString(); }

// Writes the texts, growing the grid to hold them; cells that did not change are not touched.
void Scrivi(FlexGrid& g, const TestiGriglia& t) {
  // The grid grows but never shrinks. With 5 rows of text and a grid of 20, rows 1 to 4 are
  // written and 5 to 19 are emptied, so an empty table clears everything. Row 0 and column 0 are
  // left alone, and the column bound kColonneFg3 keeps the reads inside a text row.
  if (g.Rows() < static_cast<int>(t.size())) g.SetRows(static_cast<int>(t.size()));
  for (int r = 1; r < g.Rows(); ++r)
    for (int c = 1; c < g.Cols() && c < kColonneFg3; ++c) {
      const QString nuovo = r < static_cast<int>(t.size())
                                ? Q(t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                                : QString();
      if (g.TextMatrix(r, c) != nuovo) g.SetTextMatrix(r, c, nuovo);
    }
}

// The reinforcement grid's keys and pointer, seen before the grid handles them.
class FiltroFg3 : public QObject {
 public:
  // The form is passed as the parent, so it owns the filter and the reference f_ stays valid for
  // as long as the filter lives.
  explicit FiltroFg3(FRM_TIPOLOGIE_TERRARINFORZATA& f) : QObject(&f), f_(f) {}
  // Returning true swallows the event, false lets the grid have it too. Keys arrive on the grid
  // itself and mouse events on its viewport, hence the two separate tests on the sender.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == f_.Fg3 && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      const bool ctrl = k->modifiers() & Qt::ControlModifier;
      // Translates the Qt key into the numeric codes Fg3_KeyDown expects. V counts only with Ctrl;
      // a plain V gives 0 and reaches the grid, so the letter can still be typed.
      const int codice = k->key() == Qt::Key_Delete                                  ? 46
                         : k->key() == Qt::Key_Insert                                ? 45
                         : (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? 13
                         : (k->key() == Qt::Key_V && ctrl)                           ? 86
                                                                                     : 0;
      if (!codice) return false;
      f_.Fg3_KeyDown(codice, ctrl);
      return true;
    }
    if (o == f_.Fg3->viewport()) {
      if (e->type() == QEvent::MouseMove) {
        const QPoint punto = static_cast<QMouseEvent*>(e)->position().toPoint();
        // columnAt gives -1 to the right of the last column. Column 4 holds the product list, so
        // it shows an arrow where the other columns show a text cursor.
        const int colonna = f_.Fg3->columnAt(punto.x());
        f_.Fg3->viewport()->setCursor(colonna == 4 ? Qt::ArrowCursor : Qt::IBeamCursor);
        // A column without a help text sets an empty tooltip, which removes the one left by the
        // column the pointer came from.
        const auto id = TooltipColonnaFg3(colonna);
        f_.Fg3->setToolTip(id ? T(*id) : QString());
      } else if (e->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // The menu's actions are switched on or off at each opening: those whose data is 226 or
        // 227 are enabled, all others disabled. An action without data reads as 0 and is disabled.
        for (QAction* a : f_.mnufile->actions()) {
          const int id = a->data().toInt();
          a->setEnabled(id == 226 || id == 227);
        }
        f_.mnufile->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
      }
    }
    return false;
  }

 private:
  FRM_TIPOLOGIE_TERRARINFORZATA& f_;
};

}  // namespace

// Creates the controls, wires their signals and fills the hooks through which other pages reach
// this one. Fg3 and pages 0 and 4 must exist beforehand, each page with a QVBoxLayout, because the
// casts below are unchecked.
void FRM_TIPOLOGIE_TERRARINFORZATA::CostruisciPaginaRinforzi() {
  QWidget* pagina = PagineDati[4];
  auto* colonna = static_cast<QVBoxLayout*>(pagina->layout());

  FrameGenerazioneAutomatica = new QGroupBox(pagina);
  FrameGenerazioneAutomatica->setObjectName("FrameGenerazioneAutomatica");
  auto* griglia = new QGridLayout(FrameGenerazioneAutomatica);
  auto casella = [this](const char* nome) {
    auto* e = new QLineEdit(FrameGenerazioneAutomatica);
    e->setObjectName(nome);
    return e;
  };
  TxtGenAI = casella("TxtGenAI");
  TxtGenAF = casella("TxtGenAF");
  TxtGenPassoY = casella("TxtGenPassoY");
  TxtGenLr = casella("TxtGenLr");
  TxtGenLf = casella("TxtGenLf");
  TxtGenLt1 = casella("TxtGenLt1");
  TxtGenInterasse = casella("TxtGenInterasse");
  // The order here decides the position in the panel, and the last entry is the one whose label
  // gets an object name below.
  const std::pair<QString, QLineEdit*> caselle[] = {{"Yi", TxtGenAI},
                                                    {"Yf", TxtGenAF},
                                                    {"h", TxtGenPassoY},
                                                    {"Lrip", TxtGenLr},
                                                    {"Lf", TxtGenLf},
                                                    {"Lt", TxtGenLt1},
                                                    {T(777, "Interasse") + " S", TxtGenInterasse}};
  // Four pairs per line, each label directly above its box. Index 5 gives 5 / 4 * 2 = 2, so its
  // label is at row 2, column 1 and its box at row 3. Seven pairs fill rows 0 to 3, which is why
  // the product list starts at row 4.
  for (int i = 0; i < 7; ++i) {
    auto* l = new QLabel(caselle[i].first, FrameGenerazioneAutomatica);
    if (i == 6) l->setObjectName("LblGenInterasse");
    griglia->addWidget(l, i / 4 * 2, i % 4);
    griglia->addWidget(caselle[i].second, i / 4 * 2 + 1, i % 4);
  }
  auto* lblProdotti = new QLabel(T(2071, "Elenco rinforzi"), FrameGenerazioneAutomatica);
  lblProdotti->setObjectName("LblElencoRinforzi");
  // The text id is stored on the control next to its text, as is done for the other translated
  // captions here.
  lblProdotti->setProperty(kProprietaIdTesto, 2071);
  CmbTiplogie = new QComboBox(FrameGenerazioneAutomatica);
  CmbTiplogie->setObjectName("CmbTiplogie");
  CmdGenera = new QPushButton(T(1043, "Genera"), FrameGenerazioneAutomatica);
  CmdGenera->setObjectName("CmdGenera");
  CmdGenera->setProperty(kProprietaIdTesto, 1043);
  griglia->addWidget(lblProdotti, 4, 0, 1, 4);
  griglia->addWidget(CmbTiplogie, 5, 0, 1, 3);
  griglia->addWidget(CmdGenera, 5, 3);
  colonna->addWidget(FrameGenerazioneAutomatica);

  auto* pulsanti = new QHBoxLayout;
  CmdApplicaStrutturaRinforzi = new QPushButton(T(662, "Applica"), pagina);
  CmdApplicaStrutturaRinforzi->setObjectName("CmdApplicaStrutturaRinforzi");
  CmdApplicaStrutturaRinforzi->setProperty(kProprietaIdTesto, 662);
  pulsanti->addStretch(1);
  pulsanti->addWidget(CmdApplicaStrutturaRinforzi);
  colonna->addLayout(pulsanti);

  // The archive button sits on the general page, after its own rows.
  QWidget* generale = PagineDati[0];
  auto* rigaArchivio = new QHBoxLayout;
  auto* Label27 = new QLabel(T(2063, "Archivio tipologie rinforzi"), generale);
  Label27->setObjectName("Label27");
  Label27->setProperty(kProprietaIdTesto, 2063);
  Command6 = new QPushButton(QStringLiteral("..."), generale);
  Command6->setObjectName("Command6");
  rigaArchivio->addWidget(Label27);
  rigaArchivio->addStretch(1);
  rigaArchivio->addWidget(Command6);
  auto* colonnaGenerale = static_cast<QVBoxLayout*>(generale->layout());
  // Inserts before the last two items: with 5 items the index is 3. The lower bound of 0 matters
  // because Qt takes a negative index as "append at the end".
  colonnaGenerale->insertLayout(std::max(0, colonnaGenerale->count() - 2), rigaArchivio);

  connect(CmdApplicaStrutturaRinforzi, &QPushButton::clicked, this,
          [this] { CmdApplicaStrutturaRinforzi_Click(); });
  connect(CmdGenera, &QPushButton::clicked, this, [this] { GenerateReinforcementLayers(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(CmbTiplogie, &QComboBox::currentIndexChanged, this,
          [this](int) { CmbTiplogie->setToolTip(CmbTiplogie->currentText()); });
  // The signal's own arguments are ignored and the row is read back from the grid.
  connect(Fg3, &QTableWidget::currentCellChanged, this,
          [this](int, int, int, int) { Fg3_RowColChange(Fg3->Row()); });
  // The choice is worked out on a copy of the grid's texts, and only column 10 of the chosen row
  // is written back, and only when ScegliProdottoTR returns true.
  connect(Fg3, &FlexGrid::ComboChange, this, [this](int riga, int col, int indice) {
    if (col != 4) return;
    TestiGriglia g = TestiDiGriglia(*Fg3);
    if (ScegliProdottoTR(g, riga, indice, p_.ArchivioRinforzi))
      Fg3->SetTextMatrix(riga, 10, Q(g[static_cast<std::size_t>(riga)][10]));
  });
  // One filter serves both objects: the grid for keys, the viewport for the mouse. Without mouse
  // tracking, move events would come only while a button is held, and the cursor and tooltip would
  // not follow the pointer.
  auto* filtro = new FiltroFg3(*this);
  Fg3->installEventFilter(filtro);
  Fg3->viewport()->installEventFilter(filtro);
  Fg3->setMouseTracking(true);

  // These hooks capture the form by pointer, so they must not be called after it is destroyed.
  Agganci.CaricaElencoRinforzi = [this] { CaricaElencoRinforzi(); };
  AgganciPagine.CaricaRinforzi = [this] {
    Load_Structura_Reinforced(variabiliFinestraTR().TipologiaCorrente);
  };
  AgganciPagine.ApplicaRinforzi = [this] { CmdApplicaStrutturaRinforzi_Click(); };
  AgganciPagine.CaricaGenerazioneAutomatica = [this] {
    Load_GenerazioneAutomatica(variabiliFinestraTR().TipologiaCorrente);
  };
}

void FRM_TIPOLOGIE_TERRARINFORZATA::CaricaElencoRinforzi() {
  // One archive feeds two lists: the drop-down of grid column 4 and the panel's combo. Each combo
  // item carries its product id as data, read back by GenerateReinforcementLayers, so Testi and Id
  // must run in parallel.
  const ElenchiProdottiTR e = ElenchiProdotti(p_.ArchivioRinforzi, p_.ModoProgetto);
  QStringList colonna4;
  for (const std::string& d : e.Colonna4) colonna4 << Q(d);
  Fg3->SetColComboList(4, colonna4);
  CmbTiplogie->clear();
  for (std::size_t i = 0; i < e.Testi.size(); ++i) CmbTiplogie->addItem(Q(e.Testi[i]), e.Id[i]);
  CmbTiplogie->setCurrentIndex(e.Selezionato);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_Structura_Reinforced(int indice) {
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  // An index that is not valid leaves the table empty, and writing it clears the grid, so no
  // layers of another typology remain on show.
  TestiGriglia g;
  if (t) g = CaricaRinforziTR(*t, p_.ArchivioRinforzi, SeparatoreDecimaleUtente());
  Scrivi(*Fg3, g);
}

bool FRM_TIPOLOGIE_TERRARINFORZATA::Save_Structura_Reinforced(int indice) {
  return SalvaRinforziTR(TestiDiGriglia(*Fg3), p_, indice);
}

// Stores the panel first, then the layers, and redraws last so that the picture shows what was
// just saved. The highlighted layer is reset to 0 before that redraw. The result of saving the
// layers is not used here.
void FRM_TIPOLOGIE_TERRARINFORZATA::CmdApplicaStrutturaRinforzi_Click() {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  statoAnteprima().StatoDisegnoTR.assign(1, 'I');
  Save_GenerazioneAutomatica(v.TipologiaCorrente);
  Save_Structura_Reinforced(v.TipologiaCorrente);
  v.RinforzoEvidenziato = 0;
  RedrawTR();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Save_GenerazioneAutomatica(int indice) {
  // Fields are filled by position, so this order must match the struct;
  // GenerateReinforcementLayers builds the same value from the same boxes.
  const PannelloGenerazioneTR q{S(TxtGenAI->text()),        S(TxtGenAF->text()),
                                S(TxtGenPassoY->text()),    S(TxtGenLr->text()),
                                S(TxtGenLf->text()),        S(TxtGenLt1->text()),
                                S(TxtGenInterasse->text()), CmbTiplogie->currentIndex()};
  SalvaGenerazioneTR(q, p_, indice);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Load_GenerazioneAutomatica(int indice) {
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, indice);
  // Unlike the grid's loader, an index that is not valid leaves the boxes as they are.
  if (!t) return;
  PannelloGenerazioneTR q;
  // The current choice goes in first, so it survives if CaricaGenerazioneTR does not replace it.
  q.Prodotto = CmbTiplogie->currentIndex();
  CaricaGenerazioneTR(*t, statoAnteprima().IngombroTerraArmataYMax, CmbTiplogie->count(),
                      SeparatoreDecimaleUtente(), q);
  const std::pair<QLineEdit*, const std::string*> caselle[] = {
      {TxtGenAI, &q.AI}, {TxtGenAF, &q.AF},  {TxtGenPassoY, &q.PassoY},      {TxtGenLr, &q.Lr},
      {TxtGenLf, &q.Lf}, {TxtGenLt1, &q.Lt}, {TxtGenInterasse, &q.Interasse}};
  for (const auto& [e, testo] : caselle) e->setText(Q(*testo));
  CmbTiplogie->setCurrentIndex(q.Prodotto);
}

// Proposes layers from the panel and puts them in the grid only. The typology is read, not
// changed; the proposal is stored when CmdApplicaStrutturaRinforzi_Click runs.
void FRM_TIPOLOGIE_TERRARINFORZATA::GenerateReinforcementLayers() {
  const ReinforcedEarthTypology* t =
      TipologiaValida(p_.TerreRinforzate, variabiliFinestraTR().TipologiaCorrente);
  if (!t) return;
  ProdottoGenerazioneTR prodotto;
  // With nothing selected the index is -1 and the product keeps its default id and text.
  if (CmbTiplogie->currentIndex() >= 0) {
    prodotto.Id = static_cast<int16_t>(CmbTiplogie->currentData().toInt());
    prodotto.Testo = S(CmbTiplogie->currentText());
  }
  const PannelloGenerazioneTR q{S(TxtGenAI->text()),        S(TxtGenAF->text()),
                                S(TxtGenPassoY->text()),    S(TxtGenLr->text()),
                                S(TxtGenLf->text()),        S(TxtGenLt1->text()),
                                S(TxtGenInterasse->text()), CmbTiplogie->currentIndex()};
  const StatoAnteprima& a = statoAnteprima();
  // The extents come from the preview state, not from the typology.
  const IngombroTR ingombro{a.IngombroTerraArmataXMin, a.IngombroTerraArmataXMax,
                            a.IngombroTerraArmataYMin, a.IngombroTerraArmataYMax};
  TestiGriglia g;
  std::vector<PointTR> marche;
  // On failure neither the grid nor the picture is touched.
  if (!GeneraRinforziTR(q, prodotto, *t, p_.ArchivioRinforzi, ingombro, SeparatoreDecimaleUtente(),
                        g, marche))
    return;
  Scrivi(*Fg3, g);
  // The proposals are marked on the picture; the marks stay until the next redraw.
  SuperficieQImage& s = PicDraw->Superficie();
  // The fill settings belong to the shared surface, so they are put back to black and transparent
  // after the loop; otherwise later shapes would come out filled in blue.
  s.FillColor = RGB(0, 0, 255);
  s.FillStyle = kFillSolido;
  for (const PointTR& m : marche) s.Circle(m.X, m.Y, 0.1, RGB(255, 0, 0));
  s.FillColor = RGB(0, 0, 0);
  s.FillStyle = kFillTrasparente;
  PicDraw->update();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Command6_Click() {
  // The opener is a callback that may be unset. The lists are reloaded in either case, because the
  // archive may have changed while it was open.
  if (ApriArchivioRinforzi) ApriArchivioRinforzi();
  CaricaElencoRinforzi();
  RedrawTR();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Fg3_RowColChange(int riga) {
  VariabiliFinestraTR& v = variabiliFinestraTR();
  // A row of -1, meaning no current cell, becomes 0. The highlight is stored even when the row has
  // no layer and nothing is drawn below.
  v.RinforzoEvidenziato = static_cast<int16_t>(std::max(riga, 0));
  const ReinforcedEarthTypology* t = TipologiaValida(p_.TerreRinforzate, v.TipologiaCorrente);
  // Entry 0 of Rinforzi is not a grid layer: with 4 entries, rows 1 to 3 are drawn. The size is
  // cast to int before subtracting, so an empty list gives -1 and not a huge unsigned value.
  if (!t || riga < 1 || riga > static_cast<int>(t->Rinforzi.size()) - 1) return;
  // The drawing keeps the combination chosen on the results page.
  DisegnaTipologia(statoAnteprima().CombinazioneVisualizzata, v.RinforzoEvidenziato);
}

// Takes the codes produced by the filter. Paste is handled alone; the other keys go through
// TastoRinforziTR, which works on a copy of the texts.
void FRM_TIPOLOGIE_TERRARINFORZATA::Fg3_KeyDown(int tasto, bool ctrl) {
  if (tasto == 86) {
    // The whole clipboard text goes into the current cell, without being split over rows or
    // columns, and nothing is applied yet.
    if (ctrl) Fg3->SetTextMatrix(Fg3->Row(), Fg3->Col(), QApplication::clipboard()->text());
    return;
  }
  const GridRange r = Fg3->Selection();
  // The corners are passed with the second one first. Enter reads its new position back from this
  // same object.
  SelezioneGriglia s{r.row2, r.col2, r.row1, r.col1};
  TestiGriglia g = TestiDiGriglia(*Fg3);
  const bool applica = TastoRinforziTR(g, tasto, s);
  // The texts are written before the cursor moves, because the grid may have to grow to contain
  // the target row.
  Scrivi(*Fg3, g);
  if (tasto == 13) {
    Fg3->SetRow(s.Row);
    Fg3->SetCol(s.Col);
  }
  if (applica) {
    // Back to combination 0 before applying, since applying also redraws.
    statoAnteprima().CombinazioneVisualizzata = 0;
    CmdApplicaStrutturaRinforzi_Click();
  }
}

}  // namespace vardo
